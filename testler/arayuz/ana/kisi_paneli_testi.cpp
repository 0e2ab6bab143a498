// The person panel against the rules' own figures: header, menu, year list,
// the summary cards, the yearly sheet and the three record tables.
#include "arayuz/ana/ana_pencere.h"
#include "arayuz/aylik.h"
#include "arayuz/hucre.h"
#include "arayuz/ortak/pencere_kiti.h"
#include "arayuz/sade.h"
#include "arayuz/tema.h"
#include "cekirdek/duzeltme.h"
#include "cekirdek/hesap.h"
#include "cekirdek/odeme.h"
#include "cekirdek/personel.h"
#include "cekirdek/puantaj.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <QToolTip>

using ana::AnaPencere;

namespace {

// Ayşe: hired 01.01.2025 at 1.000 ₺, 1.100 ₺ from 01.07.2025, 1.045 ₺ from
// 01.01.2026; days in both years, two payments on one day, a carried-over
// balance and a correction of this year.
struct Ayse
{
    // Row ids handed back by the add calls. Tests compare them with the ids stored in table rows,
    // which proves a row stands for the right record and not just for one with the same text.
    qint64 id = 0;
    qint64 odeme1 = 0, odeme2 = 0, odeme3 = 0;
    qint64 devir = 0, duzeltme = 0;

    // Entry order matters: odeme2 and odeme3 share the date 01.03.2026, and the payments test
    // expects the one entered last to stand above the other.
    explicit Ayse(veri::Veri& v)
    {
        id =
            P::ekle(v, QStringLiteral("Ayşe Yılmaz"), 100000, QStringLiteral("2025-01-01"), {}, QStringLiteral("Usta"));
        P::ucret_ekle(v, id, QStringLiteral("2025-07-01"), 110000);
        P::ucret_ekle(v, id, QStringLiteral("2026-01-01"), 104500);
        PU::tek_degistir(v, id, QStringLiteral("2025-12-31"), QStringLiteral("geldi"));
        PU::tek_degistir(v, id, QStringLiteral("2026-02-27"), QStringLiteral("mesai"), 90);
        PU::tek_degistir(v, id, QStringLiteral("2026-03-02"), QStringLiteral("geldi"), 0, QStringLiteral("soru"));
        PU::tek_degistir(v, id, QStringLiteral("2026-03-03"), QStringLiteral("yarim"));
        // An absence earns nothing, yet it gives January a record. The totals test uses it to see
        // that such a month still gets empty total cells.
        PU::tek_degistir(v, id, QStringLiteral("2026-01-10"), QStringLiteral("gelmedi"), 0, QStringLiteral("excel"));
        odeme1 = O::ekle(v, id, QStringLiteral("2026-02-15"), 50000, QStringLiteral("Nakit"),
                         QStringLiteral("şubat avansı"));
        odeme2 = O::ekle(v, id, QStringLiteral("2026-03-01"), 20000, QStringLiteral("EFT"));
        odeme3 = O::ekle(v, id, QStringLiteral("2026-03-01"), 30000, QStringLiteral("Elden"));
        // Dated before the hiring day and in a year with no day records, so it raises the all-time
        // claim by 250 ₺ while the year list must not gain a 2024.
        devir =
            D::ekle(v, id, QStringLiteral("2024-12-31"), 25000, QStringLiteral("eski defter"), QStringLiteral("devir"));
        // The three spaces in the reason are deliberate: the corrections table is expected to show
        // "eksik gün" with a single one.
        duzeltme = D::ekle(v, id, QStringLiteral("2026-02-01"), -15000, QStringLiteral("eksik   gün"));
    }
};

// One table row as texts. A cell without an item gives "<yok>", so a comparison with "" passes
// only when the item exists and is empty.
QStringList satir(const QTableWidget* t, int r)
{
    QStringList s;
    for (int c = 0; c < t->columnCount(); ++c)
        s << (t->item(r, c) ? t->item(r, c)->text() : QStringLiteral("<yok>"));
    return s;
}

// Text colour of a cell, or an invalid colour when none was set. The null check matters because a
// default QBrush reports black, which would make an unset colour look like a chosen one.
QColor on_renk(const QTableWidgetItem* it)
{
    const QVariant v = it->data(Qt::ForegroundRole);
    return v.isNull() ? QColor() : v.value<QBrush>().color();
}

// Works like on_renk for the background: an invalid colour means the cell keeps the table's own
// background, which the sheet test writes as an empty string.
QColor zemin_rengi(const QTableWidgetItem* it)
{
    const QVariant v = it->data(Qt::BackgroundRole);
    return v.isNull() ? QColor() : v.value<QBrush>().color();
}

// Menu entries in order, with "—" for a separator, so one list comparison checks the texts, their
// order and where the line falls.
QStringList menu_yazilari(const QMenu* m)
{
    QStringList s;
    for (const QAction* a : m->actions())
        s << (a->isSeparator() ? QStringLiteral("—") : a->text());
    return s;
}

QStringList yillar(const QComboBox* c)
{
    QStringList s;
    for (int i = 0; i < c->count(); ++i) {
        // The number stored with an entry must equal the year it shows. A mismatch puts an extra
        // string in the list, so the caller's comparison fails and the text says why.
        if (c->itemData(i).toInt() != c->itemText(i).toInt())
            s << QStringLiteral("veri farklı");
        s << c->itemText(i);
    }
    return s;
}

// A tooltip as Qt shows it: rich text when it looks like markup.
QString gorunen_ipucu(const QString& ipucu)
{
    // Plain text must skip the document below: setHtml would fold its line breaks into spaces and
    // the day tooltips with "\n" would no longer match.
    if (!Qt::mightBeRichText(ipucu))
        return ipucu;
    QTextDocument d;
    d.setHtml(ipucu);
    return d.toPlainText();
}

// Picks a person through the list widget, as a user would, so the window's own reaction to a row
// change fills the panel. The id sits in the item's user role; an id that is not listed leaves the
// current row alone.
void sec(AnaPencere& w, qint64 kisi)
{
    for (int i = 0; i < w.liste->count(); ++i)
        if (w.liste->item(i)->data(Qt::UserRole).toLongLong() == kisi)
            w.liste->setCurrentRow(i);
}

} // namespace

// Each test writes its records first and then opens the window, because the constructor already
// reads the data and shows a person. Later writes go straight to the data, so a refresh, a new
// selection or a toggled box has to follow before the widgets are compared. A slot ending in _data
// supplies the rows for the slot of the same name.
class KisiPaneliTesti : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this after each test function and each data row, even when a check failed and
    // the test returned early.
    void cleanup() { KANCA_BOS(); }

    void bir_ondalik_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("yazi");
        // 2.25 and 0.75 have exact binary forms, so both are true ties and go to the even digit:
        // 2.25 gives 2,2 and 0.75 gives 0,8. Rounding halves up would give 2,3 for the first.
        QTest::newRow("çift yöne") << 2.25 << "2,2";
        QTest::newRow("tek yöne") << 0.75 << "0,8";
        QTest::newRow("ikili açılım") << 3.3333333333333335 << "3,3";
        QTest::newRow("eksi") << -5.0 << "-5,0";
        QTest::newRow("tam") << 150.0 << "150,0";
        QTest::newRow("sıfır") << 0.0 << "0,0";
    }
    void bir_ondalik()
    {
        QFETCH(double, x);
        QFETCH(QString, yazi);
        QCOMPARE(ana::bir_ondalik(x), yazi);
    }

    void tablo_fabrikasi_data()
    {
        QTest::addColumn<QStringList>("basliklar");
        QTest::addColumn<int>("genis");
        QTest::addColumn<int>("esneyen"); // -1: none
        QTest::newRow("üçüncü sütun") << QStringList{"A", "B", "C", "D"} << 2 << 2;
        // A stretch column outside the table, too high or negative, must be ignored: every column
        // then sizes to its contents.
        QTest::newRow("geçersiz sütun") << QStringList{"A", "B"} << 5 << -1;
        QTest::newRow("eksi sütun") << QStringList{"A", "B"} << -1 << -1;
        QTest::newRow("başlıksız") << QStringList{} << 0 << -1;
    }
    void tablo_fabrikasi()
    {
        QFETCH(QStringList, basliklar);
        QFETCH(int, genis);
        QFETCH(int, esneyen);
        // The factory returns a table without a parent, so the pointer owns it and frees it on an
        // early return from a failed check as well.
        std::unique_ptr<QTableWidget> t(ana::_tablo(basliklar, genis));
        QVERIFY(!t->parent());
        QCOMPARE(t->rowCount(), 0);
        QCOMPARE(t->columnCount(), basliklar.size());
        QVERIFY(t->verticalHeader()->isHidden());
        QCOMPARE(t->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(t->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(t->selectionMode(), QAbstractItemView::SingleSelection);
        QVERIFY(t->alternatingRowColors());
        for (int c = 0; c < t->columnCount(); ++c) {
            QCOMPARE(t->horizontalHeaderItem(c)->text(), basliklar.at(c));
            QCOMPARE(t->horizontalHeader()->sectionResizeMode(c),
                     c == esneyen ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
        }
        // The clicks below need a cell in column 1, so the row without headers ends here after its
        // property checks.
        if (t->columnCount() < 2)
            return;
        // A click selects the whole row, and only one.
        t->setRowCount(2);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < t->columnCount(); ++c)
                t->setItem(r, c, new QTableWidgetItem(QStringLiteral("x")));
        t->resize(400, 200);
        t->show();
        QVERIFY(QTest::qWaitForWindowExposed(t.get()));
        // The two clicks hit different rows and different columns. selectedRows() lists a row only
        // when all its columns are selected, so a size of 1 with row 1 proves both whole-row and
        // single selection.
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(0, 1)).center());
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(1, 0)).center());
        QCOMPARE(t->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(t->selectionModel()->selectedRows().first().row(), 1);
        // A double click is the usual way into editing. Qt's default editor for text is a line
        // edit inside the table, so finding none shows that no editor opened.
        QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(1, 0)).center());
        QVERIFY(!t->findChild<QLineEdit*>());
    }

    // ---- header ----

    void baslik_ve_menu()
    {
        test::Fikstur f;
        // The fixture is declared before the window in these tests, so the window is destroyed
        // first and never outlives the data it works on.
        Ayse a(f.v());
        AnaPencere w(f.v(), nullptr);
        // Nobody has been selected by the test: the constructor itself has to show the only person
        // there is.
        QCOMPARE(w.pid, a.id);
        QCOMPARE(w.kisi_ad->text(), QStringLiteral("Ayşe Yılmaz"));
        QCOMPARE(w.kisi_bilgi->text(), QStringLiteral("Usta  ·  işe giriş 01.01.2025  ·  rirevor 1.045,00 ₺"));
        QCOMPARE(menu_yazilari(w.diger_menu), (QStringList{"İşten ayrıldı (pasif yap)…", "Excel'den bu kişiye aktar…",
                                                           "—", "Personeli ve tüm kayıtlarını sil…"}));
        // Index 3 is the delete entry, since the separator counts as an action and takes index 2.
        QVERIFY(!w.diger_menu->actions().at(3)->icon().isNull());

        // Refreshing the same person does not pile up entries.
        w.yenile();
        // The menu is filled again for the person on each refresh, so entries left from the
        // previous filling would show up here as more than four.
        QCOMPARE(w.diger_menu->actions().size(), 4);

        // The change goes to the data only. Ticking the box afterwards is the one step that makes
        // the window read again and show a person who has left.
        P::pasif_yap(f.v(), a.id, QStringLiteral("2026-03-02"));
        w.pasif_goster->setChecked(true);
        QCOMPARE(w.kisi_bilgi->text(),
                 QStringLiteral("Usta  ·  işe giriş 01.01.2025  ·  rirevor 1.045,00 ₺  ·  ayrıldı 02.03.2026"));
        // Only the first entry depends on the person's state: leaving becomes reactivating, while
        // the other entries and the separator stay in place.
        QCOMPARE(menu_yazilari(w.diger_menu), (QStringList{"Yeniden aktif yap", "Excel'den bu kişiye aktar…", "—",
                                                           "Personeli ve tüm kayıtlarını sil…"}));
    }

    void bilgi_satiri_data()
    {
        QTest::addColumn<QString>("gorev");
        QTest::addColumn<QString>("zam"); // a wage from this date, or none
        QTest::addColumn<QString>("beklenen");
        // Without a duty the line starts at the hiring date; no empty part and no leading "·" may
        // remain.
        QTest::newRow("görevsiz") << ""
                                  << ""
                                  << "işe giriş 05.01.2026  ·  rirevor 800,00 ₺";
        // Today is 04.03.2026, so a wage from 01.04.2026 is stored but not in force, and the
        // header keeps 800,00 ₺.
        QTest::newRow("ileri tarihli zam") << "Kalfa"
                                           << "2026-04-01"
                                           << "Kalfa  ·  işe giriş 05.01.2026  ·  rirevor 800,00 ₺";
        // The start date itself counts: a wage from 04.03.2026 applies on that day, so 250050
        // kuruş shows as 2.500,50 ₺.
        QTest::newRow("bugün başlayan zam") << "Kalfa"
                                            << "2026-03-04"
                                            << "Kalfa  ·  işe giriş 05.01.2026  ·  rirevor 2.500,50 ₺";
    }
    void bilgi_satiri()
    {
        QFETCH(QString, gorev);
        QFETCH(QString, zam);
        QFETCH(QString, beklenen);
        test::Fikstur f;
        const qint64 p = P::ekle(f.v(), QStringLiteral("Veli Can"), 80000, QStringLiteral("2026-01-05"), {}, gorev);
        if (!zam.isEmpty())
            P::ucret_ekle(f.v(), p, zam, 250050);
        AnaPencere w(f.v(), nullptr);
        QCOMPARE(w.kisi_bilgi->text(), beklenen);
    }

    // A name or duty that looks like markup shows as typed, in the header, its
    // tooltip, the list and the monthly sheet; a long one is cut with "…" in a
    // narrow window and shown whole where there is room.
    void ad_duz_yazi()
    {
        // Tags and entities together catch both mistakes: read as markup, the name would lose
        // "<b>" and turn "&amp;" into "&"; escaped once too often, it would gain extra entities.
        const QString ad = QStringLiteral("<b>Ali</b> &amp; <img src=x> Abdülkadiroğlu-Karaosmanoğulları Yıldırım");
        const QString gorev = QStringLiteral("<i>usta</i> &lt;");
        test::Fikstur f;
        const qint64 p = P::ekle(f.v(), ad, 100000, QStringLiteral("2026-01-05"), {}, gorev);
        // One recorded day gives the monthly sheet a cell whose tooltip carries the name, which is
        // checked further down.
        PU::tek_degistir(f.v(), p, QStringLiteral("2026-03-02"), QStringLiteral("geldi"));
        AnaPencere w(f.v(), nullptr);
        w.resize(1250, 770);
        // Index 1 is the page with the person panel, index 0 the monthly sheet. The page must be
        // the current one for its labels to be laid out at the window's width.
        w.ana_sekme->setCurrentIndex(1);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        test::resim_kaydet(&w, QStringLiteral("dar"));

        QStringList adli;
        for (QLabel* l : w.findChildren<QLabel*>())
            if (l->text().contains(ad) || l->text().contains(gorev)) {
                adli << l->text();
                QCOMPARE(l->textFormat(), Qt::PlainText);
            }
        // Exactly two labels carry the raw text, the name and the info line. The count also keeps
        // the loop above from passing because it found nothing.
        QCOMPARE(adli.size(), 2);
        QCOMPARE(w.kisi_ad->text(), ad);

        // text() still returns the full name even when it is cut, so the cast is needed to reach
        // what the label really paints.
        auto* baslik = qobject_cast<sade::KisaEtiket*>(w.kisi_ad);
        QVERIFY(baslik);
        QVERIFY(baslik->kisaldi());
        QVERIFY(baslik->gorunen().endsWith(u'…'));
        // With the "…" removed, what is left must be the beginning of the name as typed, so the
        // cut falls at the end and alters no character.
        QVERIFY(ad.startsWith(baslik->gorunen().chopped(1)));
        const QPoint yer(5, 5);
        // The help event is sent by hand, so the test depends neither on the mouse position nor on
        // the hover delay.
        QHelpEvent soru(QEvent::ToolTip, yer, w.kisi_ad->mapToGlobal(yer));
        QApplication::sendEvent(w.kisi_ad, &soru);
        QTRY_VERIFY(QToolTip::isVisible());
        // QToolTip::text() returns the string as it was set, which may be escaped markup. Only the
        // form a reader sees has to equal the name.
        QCOMPARE(gorunen_ipucu(QToolTip::text()), ad);
        QToolTip::hideText();
        // Hiding takes effect after a delay. The wait makes sure this tooltip is gone, or the last
        // check of the test could see it and fail.
        QTRY_VERIFY(!QToolTip::isVisible());

        QCOMPARE(gorunen_ipucu(w.liste->item(0)->toolTip()), ad);
        const int r = 0;
        QCOMPARE(w.aylik->kisiler.at(r).id, p);
        QCOMPARE(gorunen_ipucu(w.aylik->tablo->verticalHeaderItem(r)->toolTip()),
                 ad + QStringLiteral(" — sayfasını açmak için çift tıklayın"));
        // Column 1 is the 2nd of the month, as columns count from 0, and the clock puts the sheet
        // on March 2026. Only the beginning is compared because more text follows the status.
        QVERIFY(gorunen_ipucu(w.aylik->tablo->item(r, 1)->data(Qt::ToolTipRole).toString())
                    .startsWith(ad + QStringLiteral(" — 2 Mart 2026, Pazartesi\nGeldi")));

        // Room enough: the whole name, and no tooltip of it.
        w.resize(1900, 820);
        // The label works out its cut when it is resized, and the layout may need a few rounds of
        // events, hence the repeated check instead of a single one.
        QTRY_VERIFY(!baslik->kisaldi());
        QCOMPARE(baslik->gorunen(), ad);
        QApplication::sendEvent(w.kisi_ad, &soru);
        QVERIFY(!QToolTip::isVisible());
    }

    void yil_listesi()
    {
        test::Fikstur f;
        Ayse a(f.v());
        const qint64 yeni = P::ekle(f.v(), QStringLiteral("Veli Can"), 80000, QStringLiteral("2026-02-01"));
        AnaPencere w(f.v(), nullptr);
        // Newest year first. 2025 is there through the day of 31.12.2025, while the balance dated
        // 31.12.2024 brings no 2024.
        QCOMPARE(yillar(w.yil), (QStringList{"2026", "2025"}));
        QCOMPARE(w.yil->currentIndex(), 0);

        // The chosen year carries over while the next person has it, and back.
        w.yil->setCurrentIndex(1);
        // Veli has no 2025, so the choice falls to the first entry, 2026. Going back to Ayşe then
        // keeps 2026: the year last shown is carried over, not remembered for each person.
        sec(w, yeni);
        QCOMPARE(yillar(w.yil), (QStringList{"2026"}));
        QCOMPARE(w.yil->currentText(), QStringLiteral("2026"));
        sec(w, a.id);
        QCOMPARE(w.yil->currentText(), QStringLiteral("2026"));
        w.yil->setCurrentIndex(1);
        // A refresh rebuilds the list, and the chosen 2025 has to survive it although the first
        // entry is 2026.
        w.yenile();
        QCOMPARE(w.yil->currentText(), QStringLiteral("2025"));

        // A payment in a later year heads the list; corrections and wages add no year.
        O::ekle(f.v(), yeni, QStringLiteral("2027-01-02"), 1000, QStringLiteral("Nakit"));
        D::ekle(f.v(), yeni, QStringLiteral("2023-05-05"), 1000, QStringLiteral("eski"));
        P::ucret_ekle(f.v(), yeni, QStringLiteral("2028-01-01"), 90000);
        // Ayşe was last shown with 2025, which Veli lacks, so his first entry is taken. That is
        // now 2027, a year after the current one.
        sec(w, yeni);
        QCOMPARE(yillar(w.yil), (QStringList{"2027", "2026"}));
        QCOMPARE(w.yil->currentText(), QStringLiteral("2027"));
    }

    // ---- cards ----

    void kartlar()
    {
        test::Fikstur f;
        Ayse a(f.v());
        AnaPencere w(f.v(), nullptr);
        // With two dates the summary covers that range, both ends being the calendar year here;
        // without dates it covers all records.
        const PU::AlacakOzeti yil = PU::ozet(f.v(), a.id, QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"));
        const PU::AlacakOzeti tum = PU::ozet(f.v(), a.id);
        // 1.045 × (1 + 90/480) + 1.045 + 522,50, less the 150 ₺ correction.
        QCOMPARE(yil.gun_hak, 104500 + 19594 + 104500 + 52250);
        // Two checks of one text: the first ties the card to the summary function, the second to a
        // fixed figure, so a mistake shared by card and function is still noticed.
        QCOMPARE(w.k_yil->deger->text(), H::bicim(yil.hak));
        QCOMPARE(w.k_yil->deger->text(), QStringLiteral("2.658,44 ₺"));
        // The day count weighs the records: overtime day 1, full day 1, half day 0,5 and absence 0
        // make 2,5.
        QCOMPARE(w.k_yil->alt->text(), QStringLiteral("2026: 2,5 gün, 1,5 saat mesai, düzeltme -150,00 ₺"));
        QCOMPARE(w.k_odenen->deger->text(), H::bicim(tum.odenen));
        QCOMPARE(w.k_odenen->deger->text(), QStringLiteral("1.000,00 ₺"));
        QCOMPARE(w.k_odenen->alt->text(), QStringLiteral("tüm zamanlar"));
        // The 2025 day at 1.100 ₺ and the carried-over 250 ₺ count in all time only.
        QCOMPARE(tum.hak, yil.hak + 110000 + 25000);
        QCOMPARE(w.k_kalan->deger->text(), H::bicim(tum.kalan));
        QCOMPARE(w.k_kalan->alt->text(),
                 QStringLiteral("toplam hak ediş ") + H::bicim(tum.hak) + QStringLiteral("  ·  ödeme için tıklayın"));

        // Another year in the list leaves the cards on this calendar year.
        w.yil->setCurrentIndex(1);
        QCOMPARE(w.k_yil->alt->text(), QStringLiteral("2026: 2,5 gün, 1,5 saat mesai, düzeltme -150,00 ₺"));
    }

    void kart_alt_satirlari_data()
    {
        QTest::addColumn<QStringList>("kayitlar"); // "g:<date>:<status>[:<min>]", "o:<kuruş>", "d:<date>:<kuruş>"
        QTest::addColumn<QString>("yil_alt");
        QTest::addColumn<QString>("kalan");
        QTest::addColumn<QString>("kalan_alt");
        const QString tik = "  ·  ödeme için tıklayın";
        QTest::newRow("kayıtsız") << QStringList{} << "2026: 0 gün"
                                  << "0,00 ₺"
                                  << "toplam hak ediş 0,00 ₺" + tik;
        // One day at 1.000 ₺ against 1.500 ₺ paid leaves -500,00 ₺. Below zero the line under the
        // figure changes from the total claim to a note that the person owes money.
        QTest::newRow("fazla ödeme") << QStringList{"g:2026-03-02:geldi", "o:150000"} << "2026: 1 gün"
                                     << "-500,00 ₺"
                                     << "fazla ödeme (personel borçlu)" + tik;
        // 510 minutes are 8,5 hours, and pay is 1.000 × (1 + 510/480) = 2.062,50 ₺. Overtime
        // longer than a full working day is not capped.
        QTest::newRow("510 dk mesai") << QStringList{"g:2026-03-02:mesai:510"} << "2026: 1 gün, 8,5 saat mesai"
                                      << "2.062,50 ₺"
                                      << "toplam hak ediş 2.062,50 ₺" + tik;
        // Under one hour the time is given in minutes instead of as a fraction of an hour. Pay is
        // 1.000 × 45/480 = 93,75 ₺ on top of the day.
        QTest::newRow("45 dk mesai") << QStringList{"g:2026-03-02:mesai:45"} << "2026: 1 gün, 45 dk mesai"
                                     << "1.093,75 ₺"
                                     << "toplam hak ediş 1.093,75 ₺" + tik;
        QTest::newRow("artı düzeltme") << QStringList{"d:2026-02-01:15000"} << "2026: 0 gün, düzeltme +150,00 ₺"
                                       << "150,00 ₺"
                                       << "toplam hak ediş 150,00 ₺" + tik;
        // The line follows the sum of the corrections, not their number: +150 and -150 cancel out,
        // so the correction part disappears.
        QTest::newRow("birbirini götüren") << QStringList{"d:2026-02-01:15000", "d:2026-02-02:-15000"} << "2026: 0 gün"
                                           << "0,00 ₺"
                                           << "toplam hak ediş 0,00 ₺" + tik;
        QTest::newRow("beş yarım gün") << QStringList{"g:2026-02-23:yarim", "g:2026-02-24:yarim", "g:2026-02-25:yarim",
                                                      "g:2026-02-26:yarim", "g:2026-02-27:yarim"}
                                       << "2026: 2,5 gün"
                                       << "2.500,00 ₺"
                                       << "toplam hak ediş 2.500,00 ₺" + tik;
        // The last day of 2025 lies just outside the year's range. The amount therefore counts in
        // the remaining claim but leaves the 2026 line untouched.
        QTest::newRow("geçen yılın devri") << QStringList{"d:2025-12-31:40000"} << "2026: 0 gün"
                                           << "400,00 ₺"
                                           << "toplam hak ediş 400,00 ₺" + tik;
    }
    void kart_alt_satirlari()
    {
        QFETCH(QStringList, kayitlar);
        QFETCH(QString, yil_alt);
        QFETCH(QString, kalan);
        QFETCH(QString, kalan_alt);
        test::Fikstur f;
        const qint64 p = P::ekle(f.v(), QStringLiteral("Veli Can"), 100000, QStringLiteral("2025-06-01"));
        // Splits each short code at ":". The minutes are optional and default to 0, a payment gets
        // a fixed date because only its amount matters, and whatever is neither "g" nor "o" is
        // taken as a correction.
        for (const QString& k : kayitlar) {
            const QStringList s = k.split(u':');
            if (s[0] == u"g")
                PU::tek_degistir(f.v(), p, s[1], s[2], s.size() > 3 ? s[3].toLongLong() : 0);
            else if (s[0] == u"o")
                O::ekle(f.v(), p, QStringLiteral("2026-03-01"), s[1].toLongLong(), QStringLiteral("Nakit"));
            else
                D::ekle(f.v(), p, s[1], s[2].toLongLong(), QStringLiteral("neden"));
        }
        AnaPencere w(f.v(), nullptr);
        QCOMPARE(w.k_yil->alt->text(), yil_alt);
        QCOMPARE(w.k_kalan->deger->text(), kalan);
        QCOMPARE(w.k_kalan->alt->text(), kalan_alt);
    }

    void kalan_karti_tiklamasi_data()
    {
        QTest::addColumn<int>("tus");
        QTest::addColumn<int>("sayi");
        QTest::newRow("sol") << int(Qt::LeftButton) << 1;
        QTest::newRow("sağ") << int(Qt::RightButton) << 0;
        QTest::newRow("orta") << int(Qt::MiddleButton) << 0;
    }
    void kalan_karti_tiklamasi()
    {
        QFETCH(int, tus);
        QFETCH(int, sayi);
        // The card stands alone without a window, so the test shows it itself and deletes it at
        // the end. A fresh card has "—" as its figure until one is set.
        auto* k = ana::_kart(QStringLiteral("Kalan alacak"), QStringLiteral("kirmizi"));
        QCOMPARE(k->deger->text(), QStringLiteral("—"));
        QVERIFY(k->alt->text().isEmpty());
        QSignalSpy basildi(k, &ana::Kart::basildi);
        k->resize(200, 80);
        k->show();
        QVERIFY(QTest::qWaitForWindowExposed(k));
        // Press and release fall on the same point inside the 200 × 80 card, a complete click, so
        // the button is the only thing that differs between the rows.
        QTest::mousePress(k, Qt::MouseButton(tus), {}, QPoint(20, 20));
        QTest::mouseRelease(k, Qt::MouseButton(tus), {}, QPoint(20, 20));
        QCOMPARE(basildi.size(), sayi);
        delete k;
    }

    // ---- yearly sheet ----

    void cizelge_kurulumu()
    {
        test::Fikstur f;
        AnaPencere w(f.v(), nullptr);
        QCOMPARE(w.tablo->rowCount(), 12);
        // 31 day columns and 3 totals make 34. A day sits in the column of its number minus one, a
        // month in the row of its number minus one, and the totals begin at column 31.
        QCOMPARE(w.tablo->columnCount(), 34);
        QCOMPARE(w.tablo->horizontalHeaderItem(0)->text(), QStringLiteral("1"));
        QCOMPARE(w.tablo->horizontalHeaderItem(30)->text(), QStringLiteral("31"));
        QCOMPARE(w.tablo->horizontalHeaderItem(31)->text(), QStringLiteral("Gün"));
        QCOMPARE(w.tablo->horizontalHeaderItem(32)->text(), QStringLiteral("Mesai"));
        QCOMPARE(w.tablo->horizontalHeaderItem(33)->text(), QStringLiteral("Hak ediş"));
        QCOMPARE(w.tablo->verticalHeaderItem(0)->text(), QStringLiteral("Ocak"));
        QCOMPARE(w.tablo->verticalHeaderItem(11)->text(), QStringLiteral("Aralık"));
        QCOMPARE(w.tablo->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(w.tablo->selectionMode(), QAbstractItemView::NoSelection);
        QCOMPARE(w.tablo->focusPolicy(), Qt::NoFocus);
        QVERIFY(!w.tablo->showGrid());
        QVERIFY(qobject_cast<hucre::HucreCizici*>(w.tablo->itemDelegate()));
        // As a child of the table the delegate is freed with it; setItemDelegate alone does not
        // take ownership.
        QCOMPARE(w.tablo->itemDelegate()->parent(), w.tablo);
        QCOMPARE(w.tablo->styleSheet(), QStringLiteral("QHeaderView::section { padding: 4px 0px; }"));
        QHeaderView* h = w.tablo->horizontalHeader();
        QCOMPARE(h->sectionResizeMode(0), QHeaderView::Stretch);
        QCOMPARE(h->sectionResizeMode(30), QHeaderView::Stretch);
        QCOMPARE(h->sectionResizeMode(31), QHeaderView::ResizeToContents);
        QCOMPARE(h->sectionResizeMode(33), QHeaderView::ResizeToContents);
        QCOMPARE(h->minimumSectionSize(), 22);
        QCOMPARE(w.tablo->verticalHeader()->defaultSectionSize(), 30);
        QCOMPARE(w.tablo->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
        // No person: the cells stay without items.
        QVERIFY(!w.tablo->item(0, 0));

        // The legend: four swatches with their names, in the table's order.
        QWidget* sayfa = w.sekme->widget(0);
        QStringList yazilar;
        for (auto* l : sayfa->findChildren<QLabel*>())
            yazilar << l->text();
        // The labels are compared in the order the page holds them, so any label added to this
        // page, or moved, changes this list and the index used below.
        QCOMPARE(yazilar, (QStringList{"Yıl", " ✓ ", "Geldi", " ½ ", "Yarım gün", " +2 ", "Mesai  (+saat)", " ✗ ",
                                       "Gelmedi", "Düzeltmek için güne tıklayın"}));
        // Index 3 is the "½" swatch. Its background is the #FEF3C7 that the cell test expects for
        // a half day, so legend and sheet agree.
        QCOMPARE(sayfa->findChildren<QLabel*>().at(3)->styleSheet(),
                 QStringLiteral("background:#FEF3C7; color:#B45309; border-radius:4px; font-weight:700;"));
    }

    void cizelge_hucreleri_data()
    {
        // Clock 2026-03-04; the person is hired 05.01.2026 and, in "ayrilan", left 20.02.2026.
        QTest::addColumn<int>("yil");
        // A QDate cannot hold 31 April, so rows for days that do not exist pass an invalid date
        // and name their cell through ay and gun_no.
        QTest::addColumn<QDate>("gun"); // the cell (an invalid date: row, column from ay, gun_no)
        QTest::addColumn<int>("ay");
        QTest::addColumn<int>("gun_no");
        QTest::addColumn<QString>("kayit"); // "<status>[:<min>[:<source>]]" or empty
        QTest::addColumn<bool>("ayrilan");
        QTest::addColumn<QString>("yazi");
        QTest::addColumn<QString>("zemin");
        QTest::addColumn<QString>("ipucu");
        QTest::addColumn<bool>("etkin");
        const QString yok;
        // Short names for true and false that keep the table below readable; they fill both the
        // "has left" and the "enabled" column.
        const bool E = true, H_ = false;
        // Cells past the end of a month get a darker grey of their own, no tooltip and no click,
        // unlike real days outside the employment.
        QTest::newRow("31 Nisan") << 2026 << QDate() << 4 << 31 << yok << H_ << ""
                                  << "#E9ECF2"
                                  << "" << H_;
        QTest::newRow("30 Şubat") << 2026 << QDate() << 2 << 30 << yok << H_ << ""
                                  << "#E9ECF2"
                                  << "" << H_;
        QTest::newRow("29 Şubat artık yıl değil") << 2026 << QDate() << 2 << 29 << yok << H_ << ""
                                                  << "#E9ECF2"
                                                  << "" << H_;
        // The same cell as in the row before, but 2024 is a leap year, so it is a real day. It
        // lies before the hiring day: grey, yet enabled and with its date as tooltip.
        QTest::newRow("29 Şubat artık yıl") << 2024 << QDate(2024, 2, 29) << 2 << 29 << yok << H_ << ""
                                            << "#F1F3F7"
                                            << "29 Şubat 2024, Perşembe" << E;
        QTest::newRow("geldi") << 2026 << QDate(2026, 3, 2) << 0 << 0 << "geldi:0:soru" << H_ << "✓"
                               << "#D1FAE5"
                               << "2 Mart 2026, Pazartesi\nGeldi · hak ediş 1.000,00 ₺" << E;
        QTest::newRow("yarım") << 2026 << QDate(2026, 3, 3) << 0 << 0 << "yarim" << H_ << "½"
                               << "#FEF3C7"
                               << "3 Mart 2026, Salı\nYarım gün · hak ediş 500,00 ₺" << E;
        // Half hours get a "½" in the narrow cell, while the tooltip writes 1,5. Pay is 1.000 +
        // 1.000 × 90/480 = 1.187,50 ₺.
        QTest::newRow("mesai 90 dk") << 2026 << QDate(2026, 2, 27) << 0 << 0 << "mesai:90" << H_ << "+1½"
                                     << "#DBEAFE"
                                     << "27 Şubat 2026, Cuma\nMesai 1,5 saat · hak ediş 1.187,50 ₺" << E;
        QTest::newRow("mesai 120 dk") << 2026 << QDate(2026, 2, 26) << 0 << 0 << "mesai:120" << H_ << "+2"
                                      << "#DBEAFE"
                                      << "26 Şubat 2026, Perşembe\nMesai 2 saat · hak ediş 1.250,00 ₺" << E;
        // 80 minutes are 1,333… hours: one decimal in the cell, two in the tooltip. Pay comes from
        // the minutes, 1.000 × (1 + 80/480) = 1.166,67 ₺, not from the rounded hours.
        QTest::newRow("mesai 80 dk") << 2026 << QDate(2026, 2, 25) << 0 << 0 << "mesai:80" << H_ << "+1,3"
                                     << "#DBEAFE"
                                     << "25 Şubat 2026, Çarşamba\nMesai 1,33 saat · hak ediş 1.166,67 ₺" << E;
        QTest::newRow("gelmedi, Excel'den")
            << 2026 << QDate(2026, 2, 24) << 0 << 0 << "gelmedi:0:excel" << H_ << "✗"
            << "#FEE2E2"
            << "24 Şubat 2026, Salı\nGelmedi · hak ediş 0,00 ₺ · Excel'den aktarıldı" << E;
        // A record's colour wins over the Sunday colour, and the day is paid like any other; the
        // tooltip still names the Sunday.
        QTest::newRow("pazar kaydı") << 2026 << QDate(2026, 3, 1) << 0 << 0 << "geldi" << H_ << "✓"
                                     << "#D1FAE5"
                                     << "1 Mart 2026, Pazar — Pazar\nGeldi · hak ediş 1.000,00 ₺" << E;
        // A record before the hiring day of 05.01.2026 is still priced, with the first wage.
        QTest::newRow("giriş öncesi kaydı") << 2026 << QDate(2026, 1, 2) << 0 << 0 << "geldi" << H_ << "✓"
                                            << "#D1FAE5"
                                            << "2 Ocak 2026, Cuma\nGeldi · hak ediş 1.000,00 ₺" << E;
        // A record dated after today keeps its text, colour and pay but the cell is disabled, so
        // being in the future decides about clicking even when the day is filled.
        QTest::newRow("ileri tarihli kayıt")
            << 2026 << QDate(2026, 3, 9) << 0 << 0 << "geldi:0:excel" << H_ << "✓"
            << "#D1FAE5"
            << "9 Mart 2026, Pazartesi\nGeldi · hak ediş 1.000,00 ₺ · Excel'den aktarıldı" << H_;
        // Today is the last enabled day. Together with the row for tomorrow this fixes the border
        // between past and future.
        QTest::newRow("boş gün") << 2026 << QDate(2026, 3, 4) << 0 << 0 << yok << H_ << ""
                                 << ""
                                 << "4 Mart 2026, Çarşamba" << E;
        QTest::newRow("boş pazar") << 2026 << QDate(2026, 2, 22) << 0 << 0 << yok << H_ << ""
                                   << "#FFF7ED"
                                   << "22 Şubat 2026, Pazar — Pazar" << E;
        QTest::newRow("resmî tatil") << 2026 << QDate(2026, 1, 1) << 0 << 0 << yok << H_ << ""
                                     << "#F1F3F7"
                                     << "1 Ocak 2026, Perşembe — Resmî tatil: Yılbaşı" << E;
        QTest::newRow("giriş günü") << 2026 << QDate(2026, 1, 5) << 0 << 0 << yok << H_ << ""
                                    << ""
                                    << "5 Ocak 2026, Pazartesi" << E;
        QTest::newRow("yarın") << 2026 << QDate(2026, 3, 5) << 0 << 0 << yok << H_ << ""
                               << "#F1F3F7"
                               << "5 Mart 2026, Perşembe" << H_;
        // For an empty day the grey of the future wins over the Sunday colour, though the tooltip
        // keeps the word.
        QTest::newRow("ileri pazar") << 2026 << QDate(2026, 3, 8) << 0 << 0 << yok << H_ << ""
                                     << "#F1F3F7"
                                     << "8 Mart 2026, Pazar — Pazar" << H_;
        QTest::newRow("ileri tatil") << 2026 << QDate(2026, 4, 23) << 0 << 0 << yok << H_ << ""
                                     << "#F1F3F7"
                                     << "23 Nisan 2026, Perşembe — Resmî tatil: Ulusal Egemenlik ve Çocuk Bayramı"
                                     << H_;
        // 30 August 2026 is a Sunday as well as a holiday; the tooltip then gives the holiday
        // instead of the Sunday.
        QTest::newRow("pazara denk tatil") << 2026 << QDate(2026, 8, 30) << 0 << 0 << yok << H_ << ""
                                           << "#F1F3F7"
                                           << "30 Ağustos 2026, Pazar — Resmî tatil: Zafer Bayramı" << H_;
        // The leaving date itself is still a normal working day. The next row shows that later
        // days turn grey but stay enabled, so a forgotten record can be entered.
        QTest::newRow("son iş günü") << 2026 << QDate(2026, 2, 20) << 0 << 0 << yok << E << ""
                                     << ""
                                     << "20 Şubat 2026, Cuma" << E;
        QTest::newRow("ayrıldıktan sonra") << 2026 << QDate(2026, 2, 23) << 0 << 0 << yok << E << ""
                                           << "#F1F3F7"
                                           << "23 Şubat 2026, Pazartesi" << E;
    }
    void cizelge_hucreleri()
    {
        QFETCH(int, yil);
        QFETCH(QDate, gun);
        QFETCH(int, ay);
        QFETCH(int, gun_no);
        QFETCH(QString, kayit);
        QFETCH(bool, ayrilan);
        QFETCH(QString, yazi);
        QFETCH(QString, zemin);
        QFETCH(QString, ipucu);
        QFETCH(bool, etkin);
        test::Fikstur f;
        const qint64 p = P::ekle(f.v(), QStringLiteral("Veli Can"), 100000, QStringLiteral("2026-01-05"));
        // A record in the shown year puts it in the year list.
        PU::tek_degistir(f.v(), p, QDate(yil, 6, 1), QStringLiteral("gelmedi"));
        if (!kayit.isEmpty()) {
            // Missing parts fall back to 0 minutes and the source "elle". With "gelmedi:0:excel"
            // all three parts are given, and only then does the tooltip mention Excel.
            const QStringList s = kayit.split(u':');
            PU::tek_degistir(f.v(), p, gun, s[0], s.size() > 1 ? s[1].toLongLong() : 0,
                             s.size() > 2 ? s[2] : QStringLiteral("elle"));
        }
        if (ayrilan)
            P::pasif_yap(f.v(), p, QStringLiteral("2026-02-20"));
        AnaPencere w(f.v(), nullptr);
        // A person who has left is not in the list until the box is ticked, so without this the
        // "ayrilan" rows would have no sheet to look at.
        w.pasif_goster->setChecked(true);
        w.yil->setCurrentIndex(w.yil->findData(yil));
        // findData returns -1 for a year that is not listed. This check stops the test there
        // instead of letting it read cells of another year.
        QCOMPARE(w.yil->currentData().toInt(), yil);

        const int r = gun.isValid() ? gun.month() - 1 : ay - 1;
        const int c = gun.isValid() ? gun.day() - 1 : gun_no - 1;
        const QTableWidgetItem* it = w.tablo->item(r, c);
        QVERIFY(it);
        QCOMPARE(it->text(), yazi);
        // A cell without a background is compared as an empty string, which keeps "no colour set"
        // apart from a white one.
        QCOMPARE(zemin_rengi(it).isValid() ? zemin_rengi(it).name().toUpper() : QString(), zemin);
        QCOMPARE(it->toolTip(), ipucu);
        QCOMPARE(it->textAlignment(), int(Qt::AlignCenter));
        QCOMPARE(it->flags() != Qt::NoItemFlags, etkin);
        if (!kayit.isEmpty()) {
            // The text colour is looked up by status in the same style table the cells use, while
            // background and text are fixed in the rows above.
            const hucre::HucreStili* s = hucre::stil(hucre::HUCRE, kayit.section(u':', 0, 0));
            QCOMPARE(on_renk(it), QColor(s->renk));
            QVERIFY(it->font().bold());
            QCOMPARE(it->font().pointSize(), 9);
        } else {
            QVERIFY(on_renk(it) == QColor());
            QVERIFY(it->data(Qt::FontRole).isNull());
        }
    }

    void cizelge_toplamlari()
    {
        test::Fikstur f;
        Ayse a(f.v());
        AnaPencere w(f.v(), nullptr);
        // aylar counts from 0, so aylar[1] is February, the same index as its row in the table.
        const PU::YilCizelgesi c = PU::yil_cizelgesi(f.v(), a.id, 2026);
        QCOMPARE(satir(w.tablo, 1).mid(31), (QStringList{"1", "1,5 saat", H::bicim(c.aylar[1].hak)}));
        // 2 March is a full day and 3 March a half: 1,5 days and 1.045 + 522,50 = 1.567,50 ₺. With
        // no overtime that cell stays blank instead of showing a zero.
        QCOMPARE(satir(w.tablo, 2).mid(31), (QStringList{"1,5", "", "1.567,50 ₺"}));
        // Only "gelmedi" in January, nothing in April: empty but present totals.
        QCOMPARE(satir(w.tablo, 0).mid(31), (QStringList{"", "", ""}));
        QCOMPARE(satir(w.tablo, 3).mid(31), (QStringList{"", "", ""}));
        for (int s = 31; s < 34; ++s) {
            const QTableWidgetItem* it = w.tablo->item(2, s);
            QCOMPARE(it->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
            QCOMPARE(it->flags(), Qt::ItemIsEnabled);
            QVERIFY(it->toolTip().isEmpty());
            QCOMPARE(it->font().bold(), s == 33);
        }

        // Another year refills the sheet alone.
        w.k_odenen->deger->setText(QStringLiteral("işaret"));
        w.yil->setCurrentIndex(1);
        // Row 11, column 30 is 31 December, Ayşe's one recorded day of 2025. The empty 2 March
        // after it shows that nothing of 2026 was left behind.
        QCOMPARE(w.tablo->item(11, 30)->text(), QStringLiteral("✓"));
        QCOMPARE(w.tablo->item(2, 1)->text(), QString());
        QCOMPARE(satir(w.tablo, 11).mid(31), (QStringList{"1", "", "1.100,00 ₺"}));
        QCOMPARE(w.k_odenen->deger->text(), QStringLiteral("işaret"));
    }

    // ---- record tables ----

    void odemeler_ve_duzeltmeler()
    {
        test::Fikstur f;
        Ayse a(f.v());
        // The clock is set just before the entry so that its recording time is known. It is shown
        // as 14:07: the seconds are cut off, not rounded up to 14:08.
        f.saat(QStringLiteral("2026-03-05 14:07:59"));
        const qint64 son = D::ekle(f.v(), a.id, QStringLiteral("2026-03-05"), 25000, QStringLiteral("prim"));
        // Moving the clock on before the window opens shows that the table gives the stored time
        // and not the current one.
        f.saat(QStringLiteral("2026-03-05 15:00:00"));
        AnaPencere w(f.v(), nullptr);

        QCOMPARE(w.odemeler->rowCount(), 3);
        // Newest date first, and within one date the last entered first: 300 ₺ was added after 200
        // ₺.
        QCOMPARE(satir(w.odemeler, 0), (QStringList{"01.03.2026", "300,00 ₺", "Elden", ""}));
        QCOMPARE(satir(w.odemeler, 1), (QStringList{"01.03.2026", "200,00 ₺", "EFT", ""}));
        QCOMPARE(satir(w.odemeler, 2), (QStringList{"15.02.2026", "500,00 ₺", "Nakit", "şubat avansı"}));
        const QList<qint64> odeme_kimlik{a.odeme3, a.odeme2, a.odeme1};
        for (int r = 0; r < 3; ++r) {
            QCOMPARE(w.odemeler->item(r, 0)->data(Qt::UserRole).toLongLong(), odeme_kimlik.at(r));
            // The record id lives in the first column only. Code that needs it must read column 0,
            // whichever cell was clicked.
            QVERIFY(w.odemeler->item(r, 1)->data(Qt::UserRole).isNull());
            QCOMPARE(w.odemeler->item(r, 1)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
        }

        QCOMPARE(w.duzeltmeler->rowCount(), 3);
        QCOMPARE(satir(w.duzeltmeler, 0),
                 (QStringList{"05.03.2026", "Düzeltme", "+250,00 ₺", "prim", "05.03.2026 14:07"}));
        QCOMPARE(satir(w.duzeltmeler, 1),
                 (QStringList{"01.02.2026", "Düzeltme", "-150,00 ₺", "eksik gün", "04.03.2026 10:00"}));
        QCOMPARE(satir(w.duzeltmeler, 2),
                 (QStringList{"31.12.2024", "Devreden alacak", "+250,00 ₺", "eski defter", "04.03.2026 10:00"}));
        QCOMPARE(w.duzeltmeler->item(0, 0)->data(Qt::UserRole).toLongLong(), son);
        QCOMPARE(w.duzeltmeler->item(1, 0)->data(Qt::UserRole).toLongLong(), a.duzeltme);
        QCOMPARE(w.duzeltmeler->item(2, 0)->data(Qt::UserRole).toLongLong(), a.devir);
        QCOMPARE(on_renk(w.duzeltmeler->item(0, 2)), QColor(tema::YESIL));
        QCOMPARE(on_renk(w.duzeltmeler->item(1, 2)), QColor(tema::KIRMIZI));
        QCOMPARE(on_renk(w.duzeltmeler->item(1, 4)), QColor(tema::SOLUK));
        QCOMPARE(w.duzeltmeler->item(1, 2)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));

        // Switching to a person with fewer records leaves none of Ayşe's rows.
        const qint64 veli = P::ekle(f.v(), QStringLiteral("Veli Can"), 80000, QStringLiteral("2026-02-01"));
        const qint64 vo = O::ekle(f.v(), veli, QStringLiteral("2026-03-02"), 1000, QStringLiteral("Nakit"));
        // The window is already open and does not know Veli yet. Passing his id reloads the list
        // and selects him in one call.
        w.yenile(veli);
        QCOMPARE(w.odemeler->rowCount(), 1);
        QCOMPARE(w.odemeler->item(0, 0)->data(Qt::UserRole).toLongLong(), vo);
        QCOMPARE(w.duzeltmeler->rowCount(), 0);
        QCOMPARE(w.yevmiyeler->rowCount(), 1);
        QCOMPARE(satir(w.yevmiyeler, 0), (QStringList{"01.02.2026", "800,00 ₺", "ilk yevmiye", "devam ediyor"}));
        QCOMPARE(on_renk(w.yevmiyeler->item(0, 2)), QColor(tema::SOLUK));

        // A deleted payment is gone; the remaining ids still match.
        O::sil(f.v(), a.odeme2);
        w.yenile(a.id);
        QCOMPARE(w.odemeler->rowCount(), 2);
        // Row 1 now holds another payment than before. An id that did not move with its row would
        // make a later delete hit the wrong record.
        QCOMPARE(w.odemeler->item(0, 0)->data(Qt::UserRole).toLongLong(), a.odeme3);
        QCOMPARE(w.odemeler->item(1, 0)->data(Qt::UserRole).toLongLong(), a.odeme1);
    }

    void yevmiye_gecmisi()
    {
        test::Fikstur f;
        Ayse a(f.v());
        AnaPencere w(f.v(), nullptr);
        QCOMPARE(w.yevmiyeler->rowCount(), 3);
        // From 1.100 to 1.045 ₺ is -55 ₺, and 55 / 1.100 = 5 %. The change is measured against the
        // wage before it, which stands one row lower.
        QCOMPARE(satir(w.yevmiyeler, 0), (QStringList{"01.01.2026", "1.045,00 ₺", "-55,00 ₺ (%-5,0)", "devam ediyor"}));
        // A wage has no end date of its own: the day before the next start is shown, here
        // 31.12.2025 for a successor from 01.01.2026.
        QCOMPARE(satir(w.yevmiyeler, 1), (QStringList{"01.07.2025", "1.100,00 ₺", "+100,00 ₺ (%10,0)", "31.12.2025"}));
        QCOMPARE(satir(w.yevmiyeler, 2), (QStringList{"01.01.2025", "1.000,00 ₺", "ilk yevmiye", "30.06.2025"}));
        QCOMPARE(on_renk(w.yevmiyeler->item(0, 2)), QColor(tema::KIRMIZI));
        QCOMPARE(on_renk(w.yevmiyeler->item(1, 2)), QColor(tema::YESIL));
        QCOMPARE(on_renk(w.yevmiyeler->item(2, 2)), QColor(tema::SOLUK));
        const QList<P::UcretKaydi> u = P::ucretler(f.v(), a.id);
        for (int r = 0; r < 3; ++r) {
            // P::ucretler returns the oldest wage first while the table shows the newest first, so
            // row r matches index 2 - r.
            QCOMPARE(w.yevmiyeler->item(r, 0)->data(Qt::UserRole).toLongLong(), u.at(2 - r).id);
            QCOMPARE(w.yevmiyeler->item(r, 1)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
            QCOMPARE(w.yevmiyeler->item(r, 2)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
            QVERIFY(w.yevmiyeler->item(r, 1)->font().bold());
            QCOMPARE(w.yevmiyeler->item(r, 1)->font().pointSize(), 10);
        }
    }

    void yevmiye_degisimi_data()
    {
        QTest::addColumn<QString>("ilk_tarih");
        QTest::addColumn<qint64>("ilk");
        QTest::addColumn<QString>("sonraki_tarih");
        QTest::addColumn<qint64>("sonraki");
        QTest::addColumn<QString>("degisim");
        QTest::addColumn<QString>("bitis");
        QTest::newRow("binlik ayraçlı artış")
            << "2025-01-01" << qint64(100000) << "2025-06-01" << qint64(250000) << "+1.500,00 ₺ (%150,0)"
            << "31.05.2025";
        // No change carries no plus sign, since only a real rise gets one.
        QTest::newRow("değişmeyen") << "2025-01-01" << qint64(100000) << "2025-06-01" << qint64(100000)
                                    << "0,00 ₺ (%0,0)"
                                    << "31.05.2025";
        QTest::newRow("yuvarlama") << "2025-01-01" << qint64(300000) << "2025-06-01" << qint64(310000)
                                   << "+100,00 ₺ (%3,3)"
                                   << "31.05.2025";
        // 9000 / 400000 is exactly 2,25 %, a tie that goes to the even digit: 2,2, the same rule
        // as in bir_ondalik.
        QTest::newRow("tam yarıda çifte")
            << "2025-01-01" << qint64(400000) << "2025-06-01" << qint64(409000) << "+90,00 ₺ (%2,2)"
            << "31.05.2025";
        // The day before 01.03.2024 is 29 February, so the end date has to come from calendar
        // arithmetic and not from fixed month lengths.
        QTest::newRow("artık yılda şubat sonu")
            << "2023-01-01" << qint64(100000) << "2024-03-01" << qint64(110000) << "+100,00 ₺ (%10,0)"
            << "29.02.2024";
        QTest::newRow("yıl sonu") << "2025-01-01" << qint64(100000) << "2026-01-01" << qint64(90000)
                                  << "-100,00 ₺ (%-10,0)"
                                  << "31.12.2025";
    }
    void yevmiye_degisimi()
    {
        QFETCH(QString, ilk_tarih);
        QFETCH(qint64, ilk);
        QFETCH(QString, sonraki_tarih);
        QFETCH(qint64, sonraki);
        QFETCH(QString, degisim);
        QFETCH(QString, bitis);
        test::Fikstur f;
        const qint64 p = P::ekle(f.v(), QStringLiteral("Veli Can"), ilk, ilk_tarih);
        P::ucret_ekle(f.v(), p, sonraki_tarih, sonraki);
        AnaPencere w(f.v(), nullptr);
        QCOMPARE(w.yevmiyeler->item(0, 2)->text(), degisim);
        // Only a rise is green. An unchanged wage takes the same colour as a cut.
        QCOMPARE(on_renk(w.yevmiyeler->item(0, 2)), QColor(sonraki > ilk ? tema::YESIL : tema::KIRMIZI));
        QCOMPARE(w.yevmiyeler->item(1, 3)->text(), bitis);
    }

    // A raise entered ahead is not in force: it says when it starts, and the
    // wage in force before it keeps its end date. Today is 04.03.2026.
    void ileri_tarihli_yevmiye_data()
    {
        QTest::addColumn<QStringList>("baslangiclar"); // the first is the hiring day
        QTest::addColumn<QStringList>("bitisler");     // top to bottom
        // On 04.03.2026 the wage in force is the one from 01.01.2026. It already shows its end,
        // 31.03.2026, and "devam ediyor" appears nowhere because a successor is known.
        QTest::newRow("ileri tarihli zam")
            << QStringList{"2025-01-01", "2026-01-01", "2026-04-01"}
            << QStringList{"01.04.2026 tarihinde başlayacak", "31.03.2026", "31.12.2025"};
        QTest::newRow("iki ileri tarihli zam")
            << QStringList{"2025-01-01", "2026-04-01", "2026-07-01"}
            << QStringList{"01.07.2026 tarihinde başlayacak", "01.04.2026 tarihinde başlayacak", "31.03.2026"};
        QTest::newRow("yarın başlayan") << QStringList{"2025-01-01", "2026-03-05"}
                                        << QStringList{"05.03.2026 tarihinde başlayacak", "04.03.2026"};
        QTest::newRow("bugün başlayan") << QStringList{"2025-01-01", "2026-03-04"}
                                        << QStringList{"devam ediyor", "03.03.2026"};
        // The first wage also prices the days before it, so it is never "ahead".
        QTest::newRow("ileride işe giren") << QStringList{"2026-04-01"} << QStringList{"devam ediyor"};
        QTest::newRow("ileride işe giren, zamlı")
            << QStringList{"2026-04-01", "2026-06-01"} << QStringList{"01.06.2026 tarihinde başlayacak", "31.05.2026"};
    }
    void ileri_tarihli_yevmiye()
    {
        QFETCH(QStringList, baslangiclar);
        QFETCH(QStringList, bitisler);
        test::Fikstur f;
        const qint64 p = P::ekle(f.v(), QStringLiteral("Veli Can"), 100000, baslangiclar.at(0));
        // The steps of 100 ₺ only keep the wages apart; this test looks at dates alone.
        for (int i = 1; i < baslangiclar.size(); ++i)
            P::ucret_ekle(f.v(), p, baslangiclar.at(i), 100000 + 10000 * i);
        AnaPencere w(f.v(), nullptr);
        QStringList s;
        for (int r = 0; r < w.yevmiyeler->rowCount(); ++r)
            s << w.yevmiyeler->item(r, 3)->text();
        QCOMPARE(s, bitisler);
    }

    // A row chosen in a record table is not chosen for the next person shown,
    // nor after a refresh: its delete button then does nothing.
    void secim_temizlenir_data()
    {
        QTest::addColumn<int>("sekme");
        QTest::addColumn<QString>("sil");
        QTest::newRow("ödemeler") << 1 << QStringLiteral("Seçili ödemeyi sil");
        QTest::newRow("yevmiyeler") << 2 << QStringLiteral("Seçili yevmiye kaydını sil");
        QTest::newRow("düzeltmeler") << 3 << QStringLiteral("Seçili düzeltmeyi sil");
    }
    void secim_temizlenir()
    {
        QFETCH(int, sekme);
        QFETCH(QString, sil);
        test::Fikstur f;
        QList<qint64> kisiler;
        for (const QString& ad : {QStringLiteral("Ali Kaya"), QStringLiteral("Veli Can")}) {
            const qint64 p = P::ekle(f.v(), ad, 100000, QStringLiteral("2025-01-01"));
            for (int i = 1; i <= 2; ++i) {
                // Gives wages from 01.04.2025 and 01.07.2025 beside the one from hiring, three in
                // all. Payments and corrections get a third entry after the loop, so one expected
                // row count fits all three tables.
                P::ucret_ekle(f.v(), p, QDate(2025, 1 + 3 * i, 1), 100000 + 10000 * i);
                O::ekle(f.v(), p, QDate(2026, 1, i), 1000 * i, QStringLiteral("Nakit"));
                D::ekle(f.v(), p, QDate(2026, 2, i), 1000 * i, QStringLiteral("fark"));
            }
            O::ekle(f.v(), p, QDate(2026, 1, 3), 3000, QStringLiteral("Nakit"));
            D::ekle(f.v(), p, QDate(2026, 2, 3), 3000, QStringLiteral("fark"));
            kisiler << p;
        }
        AnaPencere w(f.v(), nullptr);
        w.ana_sekme->setCurrentIndex(1);
        w.sekme->setCurrentIndex(sekme);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* t = qobject_cast<QTableWidget*>(w.sekme->widget(sekme)->findChild<QTableWidget*>());
        QVERIFY(t);
        QCOMPARE(t->rowCount(), 3);
        // A copy of the stored tables before any click. Comparing it again at the end shows that
        // pressing the delete button without a selection removed nothing.
        const QStringList once = test::tablolar(f.v());

        // Current row and selection are separate in Qt: a row can stay current with nothing
        // selected, and code asking currentRow() would still act on it. Both must be cleared.
        const auto secili_yok = [&] { return t->currentRow() == -1 && t->selectedItems().isEmpty(); };
        sec(w, kisiler.at(0));
        // Both people have three rows, so row 2 exists for the next person too and a leftover
        // choice would point at a record of theirs.
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(2, 0)).center());
        QCOMPARE(t->currentRow(), 2);
        sec(w, kisiler.at(1));
        QCOMPARE(w.pid, kisiler.at(1));
        QVERIFY(secili_yok());
        QVERIFY(test::bas_kutusuz(w.sekme->widget(sekme), sil));

        t->selectRow(1);
        // The panel's own refresh and the refresh of the whole window further down are tried
        // separately, with a new selection before each.
        w._kisi_yenile();
        QVERIFY(secili_yok());
        t->selectRow(1);
        w.yenile();
        QVERIFY(secili_yok());
        QVERIFY(test::bas_kutusuz(w.sekme->widget(sekme), sil));
        QCOMPARE(test::tablolar(f.v()), once);
    }

    // ---- a picture for a person to look at ----

    void resimler()
    {
        test::Fikstur f;
        Ayse a(f.v());
        P::ekle(f.v(), QStringLiteral("Veli Can"), 80000, QStringLiteral("2026-02-01"), {}, QStringLiteral("Kalfa"));
        // P::ekle returns the new id, which goes straight to pasif_yap, so the list in the picture
        // also contains someone who has left.
        P::pasif_yap(f.v(), P::ekle(f.v(), QStringLiteral("Hasan Demir"), 90000, QStringLiteral("2025-03-01")),
                     QStringLiteral("2026-01-31"));
        AnaPencere w(f.v(), nullptr);
        w.resize(1480, 820);
        w.pasif_goster->setChecked(true);
        w.ana_sekme->setCurrentIndex(1);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.pid, a.id);
        test::resim_kaydet(&w, QStringLiteral("yillik"));
        // Tab 0, the yearly sheet, is already saved above, so the loop covers the record tables
        // only.
        for (int i = 1; i < 4; ++i) {
            w.sekme->setCurrentIndex(i);
            test::resim_kaydet(&w, QStringLiteral("sekme_%1").arg(i));
        }
        w.ana_sekme->setCurrentIndex(0);
        QCoreApplication::processEvents(); // the tab bar lays out the new current tab
        test::resim_kaydet(&w, QStringLiteral("aylik"));

        // The painter draws the recorded day in its colours.
        w.ana_sekme->setCurrentIndex(1);
        w.sekme->setCurrentIndex(0);
        // visualItemRect answers in viewport coordinates, which is why the viewport is grabbed and
        // not the whole table with its headers.
        const QRect hucre = w.tablo->visualItemRect(w.tablo->item(2, 1));
        const QImage r = w.tablo->viewport()->grab().toImage();
        // Three pixels in from the corner lies inside the painted area but away from the centred
        // "✓", so the sample hits the background of the recorded 2 March.
        QVERIFY(test::renk_yakin(r.pixel(hucre.left() + 3, hucre.top() + 3), tema::YESIL_ACIK));
    }
};

ZELVORANT_PENCERE_TESTI(KisiPaneliTesti)

#include "kisi_paneli_testi.moc"
