// The personnel commands of the main window: add, edit, retire, reactivate and
// delete, against the stored records and what the list and panel show after.
#include "ana_ortak.h"
#include "arayuz/ana/ana_pencere.h"
#include "arayuz/aylik.h"
#include "arayuz/formlar/girdiler.h"
#include "arayuz/formlar/personel_formu.h"
#include "arayuz/ortak/pencere_kiti.h"
#include "arayuz/tema.h"
#include "cekirdek/duzeltme.h"
#include "cekirdek/odeme.h"
#include "cekirdek/personel.h"
#include "cekirdek/puantaj.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

using ana::AnaPencere;

using test::satirlar;
using test::secili_id;

namespace {

// The day the tests take as today. The literal 04.03.2026 in the checks on a new person's hire
// date and on the prefilled departure date is this same day written out, so they must change
// together.
const QDate BUGUN(2026, 3, 4);

// Selects by the id each list item carries under Qt::UserRole, not by row, so a test does not
// depend on the list's order. An id that is not listed leaves the selection alone, and the closing
// compare then fails unless that person was already selected.
void sec(AnaPencere& w, qint64 kisi)
{
    for (int i = 0; i < w.liste->count(); ++i)
        if (w.liste->item(i)->data(Qt::UserRole).toLongLong() == kisi)
            w.liste->setCurrentRow(i);
    // Ties the list to the window: picking a row must also have moved pid, which the later checks
    // start from. A failing QCOMPARE returns from this helper only, so the calling test still runs
    // on.
    QCOMPARE(w.pid, kisi);
}

// The entry of the person panel's "Diğer" menu, triggered as a user would.
bool menuden(AnaPencere& w, const QString& yazi)
{
    // A missing entry gives false instead of a crash, so the QVERIFY around the call reports it.
    QAction* a = test::menu_ogesi(w.diger_menu, yazi);
    if (!a)
        return false;
    // trigger() runs the connected command before it returns, so a dialog handler has to be
    // registered before menuden() is called.
    a->trigger();
    return true;
}

// Ali Kaya and Veli Can, hired 05.01.2026 at 1.000 ₺.
struct Iki
{
    // The ids of the two stored people, for selecting them and reading their records back.
    qint64 ali = 0, veli = 0;
    explicit Iki(veri::Veri& v)
    {
        // Amounts are whole hundredths of a lira: 100000 here is what the panel shows as 1.000,00
        // ₺.
        ali = P::ekle(v, QStringLiteral("Ali Kaya"), 100000, QStringLiteral("2026-01-05"));
        veli = P::ekle(v, QStringLiteral("Veli Can"), 100000, QStringLiteral("2026-01-05"));
    }
};

} // namespace

// Qt Test runs the private slots one by one, and a slot ending in _data supplies the rows of the
// slot it is named after. Each test builds its own fixture and window, so no records carry over
// from row to row. Tests that expect a dialog follow one order: register the handler, trigger the
// command, check that no handler is still waiting, then compare the records and the window.
class KisiKomutlariTesti : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each row of each test, failed ones included, so what one row leaves
    // behind does not reach the next.
    void cleanup() { KANCA_BOS(); }

    // Without a selected person the commands on it end at once, silently. The
    // one stored person has left and is not listed, so there is somebody to
    // act on wrongly.
    void kisi_secili_degilken_data()
    {
        // Rows carry the command as text, which also names it in a failure; the map in the test
        // turns it into a member function pointer.
        QTest::addColumn<QString>("komut");
        QTest::newRow("düzenle") << "personel_duzenle";
        QTest::newRow("pasif yap") << "pasif_yap";
        QTest::newRow("aktif yap") << "aktif_yap";
        QTest::newRow("sil") << "personel_sil";
    }
    void kisi_secili_degilken()
    {
        QFETCH(QString, komut);
        test::Fikstur f;
        const qint64 p = P::ekle(f.v(), QStringLiteral("Ali Kaya"), 100000, QStringLiteral("2026-01-05"));
        // Departed before today, so the window opens with an empty list and nobody selected.
        P::pasif_yap(f.v(), p, QStringLiteral("2026-03-01"));
        AnaPencere w(f.v(), nullptr);
        QVERIFY(!w.pid);
        // Taken after the window is built, so that a difference later can only come from the
        // command itself.
        const QStringList once = test::tablolar(f.v());
        // Each name used in the data rows needs an entry here, since at() throws on an unknown
        // one.
        const std::map<QString, void (AnaPencere::*)()> komutlar{
            {QStringLiteral("personel_duzenle"), &AnaPencere::personel_duzenle},
            {QStringLiteral("pasif_yap"), &AnaPencere::pasif_yap},
            {QStringLiteral("aktif_yap"), &AnaPencere::aktif_yap},
            {QStringLiteral("personel_sil"), &AnaPencere::personel_sil}};
        QVERIFY(test::kutusuz([&] { (w.*komutlar.at(komut))(); }));
        QCOMPARE(test::tablolar(f.v()), once);
        QVERIFY(!w.pid);
        // A successful departure ticks this box. Here it has to stay off, or the departed person
        // would appear in the list.
        QVERIFY(!w.pasif_goster->isChecked());
        // This window is never shown, so isVisible() would be false for any child. isVisibleTo()
        // asks whether the placeholder would show once its parent does.
        QVERIFY(w.bos->isVisibleTo(w.sag_yigin));
    }

    // ---- new person ----

    void yeni_personel_data()
    {
        // kaydet chooses between saving and cancelling, devir is the text typed as the
        // carried-over balance, and kalan is the balance expected in the panel. The cancelled row
        // leaves kalan empty because its test returns before reading it.
        QTest::addColumn<bool>("kaydet");
        QTest::addColumn<QString>("devir");
        QTest::addColumn<QString>("kalan");
        QTest::newRow("kaydedilir") << true << ""
                                    << "0,00 ₺";
        QTest::newRow("devreden alacakla") << true << "-2.000"
                                           << "-2.000,00 ₺";
        QTest::newRow("vazgeçilir") << false << ""
                                    << "";
    }
    void yeni_personel()
    {
        QFETCH(bool, kaydet);
        QFETCH(QString, devir);
        QFETCH(QString, kalan);
        test::Fikstur f;
        const Iki k(f.v());
        AnaPencere w(f.v(), nullptr);
        w.show();
        w.ana_sekme->setCurrentIndex(1);
        // Veli is not first in the list, so a cancel that fell back to the first row would be
        // noticed.
        sec(w, k.veli);
        const QStringList once = test::tablolar(f.v());

        QWidget* ust = nullptr;
        QString baslik;
        test::sonraki_kutu([&](QWidget* d) {
            auto* p = qobject_cast<formlar::PersonelFormu*>(d);
            // A failed check leaves only this handler, not the test. The message names the class
            // of the dialog that opened instead, and p can be used freely below.
            QVERIFY2(p, d->metaObject()->className());
            // Copied out because the compares on them run after the dialog has closed.
            ust = p->parentWidget();
            baslik = p->windowTitle();
            p->ad->setText(QStringLiteral("Zeynep Ak"));
            // The dot is the Turkish thousands separator: 1.200 is read as 1200 ₺ and stored as
            // 120000.
            p->rirevor->setText(QStringLiteral("1.200"));
            p->devir->setText(devir);
            if (!kaydet) {
                test::bas(p, QStringLiteral("Vazgeç"));
                return;
            }
            // Saving with a carried-over balance brings up a second box, so its answer is
            // registered before Kaydet is pressed. Without a balance no box is expected, and an
            // answer registered anyway would still be waiting at the check after the click.
            if (!devir.isEmpty())
                test::sonraki_kutu_yanitla(QMessageBox::Yes);
            test::bas(p, QStringLiteral("Kaydet"));
        });
        QVERIFY(test::bas(&w, QStringLiteral("Yeni personel")));
        // No handler may be left waiting: each box that was expected has really opened.
        QVERIFY(!test::bekleyen_kutu());
        QCOMPARE(ust, &w);
        QCOMPARE(baslik, QStringLiteral("Yeni personel"));

        if (!kaydet) {
            QCOMPARE(test::tablolar(f.v()), once);
            QCOMPARE(satirlar(w.liste), (QStringList{"Ali Kaya", "Veli Can"}));
            QCOMPARE(w.pid, k.veli);
            QCOMPARE(secili_id(w), k.veli);
            return;
        }
        const QList<P::PersonelKaydi> hepsi = P::liste(f.v());
        QCOMPARE(hepsi.size(), 3);
        // Zeynep Ak comes last both by name and by order of entry, so last() is the new record.
        // Another test name might break that.
        const qint64 yeni = hepsi.last().id;
        QCOMPARE(hepsi.last().ad, QStringLiteral("Zeynep Ak"));
        QCOMPARE(P::rirevor(f.v(), yeni, BUGUN), 120000);
        // The new person is selected and shown, though last in the list.
        QCOMPARE(satirlar(w.liste), (QStringList{"Ali Kaya", "Veli Can", "Zeynep Ak"}));
        QCOMPARE(w.pid, yeni);
        QCOMPARE(secili_id(w), yeni);
        QCOMPARE(w.kisi_ad->text(), QStringLiteral("Zeynep Ak"));
        // The form's hire date was never touched, so this also checks that it starts at today.
        QCOMPARE(w.kisi_bilgi->text(), QStringLiteral("işe giriş 04.03.2026  ·  rirevor 1.200,00 ₺"));
        QCOMPARE(w.sayac->text(), QStringLiteral("3 kişi"));
        QCOMPARE(w.k_kalan->deger->text(), kalan);
        // A carried-over balance is kept as one correction record. No day has been worked yet, so
        // the -2.000 typed in is the whole balance; left blank, there is no record and the balance
        // is 0,00 ₺.
        QCOMPARE(w.duzeltmeler->rowCount(), devir.isEmpty() ? 0 : 1);
        QCOMPARE(D::liste(f.v(), yeni).size(), devir.isEmpty() ? 0 : 1);
        test::resim_kaydet(&w, QStringLiteral("sonra"));
    }

    // ---- edit ----

    // Saved or cancelled, the list and panel are rebuilt, the person kept
    // selected even where the new name moves them in the list.
    void personel_duzenle_data()
    {
        QTest::addColumn<bool>("kaydet");
        QTest::addColumn<QStringList>("liste");
        // Ahmet Veli sorts before Ali Kaya, so the edited person moves from the second row to the
        // first. A selection kept by row number would end up on Ali Kaya.
        QTest::newRow("kaydedilir") << true << QStringList{"Ahmet Veli", "Ali Kaya"};
        QTest::newRow("vazgeçilir") << false << QStringList{"Ali Kaya", "Veli Can"};
    }
    void personel_duzenle()
    {
        QFETCH(bool, kaydet);
        QFETCH(QStringList, liste);
        test::Fikstur f;
        const Iki k(f.v());
        AnaPencere w(f.v(), nullptr);
        w.show();
        w.ana_sekme->setCurrentIndex(1);
        sec(w, k.veli);

        QWidget* ust = nullptr;
        // Stays empty if the handler never reaches the form, so the compare with Veli's id fails
        // then too.
        std::optional<qint64> duzenlenen;
        QStringList once;
        test::sonraki_kutu([&](QWidget* d) {
            auto* p = qobject_cast<formlar::PersonelFormu*>(d);
            QVERIFY2(p, d->metaObject()->className());
            ust = p->parentWidget();
            duzenlenen = p->pid;
            // Stored while the dialog is open: seen only when the window refreshes afterwards.
            O::ekle(f.v(), k.veli, QStringLiteral("2026-03-02"), 50000, QStringLiteral("Nakit"), {});
            // Taken after the payment above, so that payment does not count as a change made by
            // the cancelled dialog.
            once = test::tablolar(f.v());
            p->ad->setText(QStringLiteral("Ahmet Veli"));
            test::bas(p, kaydet ? QStringLiteral("Kaydet") : QStringLiteral("Vazgeç"));
        });
        QVERIFY(test::bas(&w, QStringLiteral("Düzenle")));
        QVERIFY(!test::bekleyen_kutu());
        QCOMPARE(ust, &w);
        QCOMPARE(duzenlenen, k.veli);

        QCOMPARE(P::getir(f.v(), k.veli)->ad, kaydet ? QStringLiteral("Ahmet Veli") : QStringLiteral("Veli Can"));
        if (!kaydet)
            QCOMPARE(test::tablolar(f.v()), once);
        QCOMPARE(satirlar(w.liste), liste);
        QCOMPARE(w.pid, k.veli);
        QCOMPARE(secili_id(w), k.veli);
        QCOMPARE(w.kisi_ad->text(), P::getir(f.v(), k.veli)->ad);
        // The 50000 stored while the dialog was open, shown as 500,00 ₺ and as one table row. Both
        // rows expect it, so a cancel has to refresh the panel as well.
        QCOMPARE(w.k_odenen->deger->text(), QStringLiteral("500,00 ₺"));
        QCOMPARE(w.odemeler->rowCount(), 1);
    }

    // ---- departure ----

    void pasif_yap_data()
    {
        QTest::addColumn<QDate>("gun"); // chosen in the dialog; invalid: today as it opens
        QTest::addColumn<bool>("isaretliydi");
        // The rows cover today's date left as it is, a day after today and a day before the hire
        // date of 05.01.2026. In each case the chosen day is expected in the record unchanged.
        QTest::newRow("bugün") << QDate() << false;
        QTest::newRow("ileri tarih, kutu işaretli") << QDate(2026, 4, 15) << true;
        QTest::newRow("işe girişten önce") << QDate(2025, 12, 1) << false;
    }
    void pasif_yap()
    {
        QFETCH(QDate, gun);
        QFETCH(bool, isaretliydi);
        test::Fikstur f;
        const Iki k(f.v());
        AnaPencere w(f.v(), nullptr);
        w.show();
        w.ana_sekme->setCurrentIndex(1);
        // One row starts with the box ticked and the others without. All must end with it ticked,
        // so the command may turn it on but must not toggle it.
        w.pasif_goster->setChecked(isaretliydi);
        sec(w, k.veli);
        const QDate beklenen = gun.isValid() ? gun : BUGUN;

        QWidget* ust = nullptr;
        QString baslik, soru, etiket, tarih_yazisi;
        QStringList dugmeler;
        test::sonraki_kutu([&](QWidget* d) {
            ust = d->parentWidget();
            baslik = d->windowTitle();
            // The dialog's parts are reached by their place in the form: the question in row 0,
            // the date with its label in row 1, the buttons in row 2. The row count is checked
            // first, so an added row fails there and not in a cast further down.
            auto* form = qobject_cast<QFormLayout*>(d->layout());
            QVERIFY(form);
            QCOMPARE(form->rowCount(), 3);
            soru = qobject_cast<QLabel*>(form->itemAt(0, QFormLayout::SpanningRole)->widget())->text();
            etiket = qobject_cast<QLabel*>(form->itemAt(1, QFormLayout::LabelRole)->widget())->text();
            auto* kutu = qobject_cast<formlar::TarihKutusu*>(form->itemAt(1, QFormLayout::FieldRole)->widget());
            QVERIFY(kutu);
            // Read before setDate() below, so it is the date the dialog opened with.
            tarih_yazisi = kutu->text();
            auto* bb = qobject_cast<QDialogButtonBox*>(form->itemAt(2, QFormLayout::SpanningRole)->widget());
            QVERIFY(bb);
            dugmeler << bb->button(QDialogButtonBox::Ok)->text() << bb->button(QDialogButtonBox::Cancel)->text();
            if (gun.isValid())
                kutu->setDate(gun);
            test::bas(d, QStringLiteral("Pasif yap"));
        });
        QVERIFY(menuden(w, QStringLiteral("İşten ayrıldı (pasif yap)…")));
        QVERIFY(!test::bekleyen_kutu());
        QCOMPARE(ust, &w);
        QCOMPARE(baslik, QStringLiteral("İşten ayrıldı"));
        QCOMPARE(soru,
                 QStringLiteral("Veli Can hangi gün ayrıldı? Bu günden sonra soru sorulmaz; kayıtları silinmez."));
        QCOMPARE(etiket, QStringLiteral("Son çalıştığı gün"));
        QCOMPARE(tarih_yazisi, QStringLiteral("04.03.2026"));
        QCOMPARE(dugmeler, (QStringList{"Pasif yap", "Vazgeç"}));

        const auto kayit = P::getir(f.v(), k.veli);
        // The person counts as departed at once, even with 15.04.2026 as the last day, six weeks
        // after today.
        QCOMPARE(kayit->aktif, 0);
        // Stored in ISO form, such as 2026-04-15, while the panel check below expects the same day
        // as 15.04.2026.
        QCOMPARE(kayit->cikis, beklenen.toString(Qt::ISODate));
        QCOMPARE(P::getir(f.v(), k.ali)->aktif, 1);
        // Listed as departed and still selected.
        QVERIFY(w.pasif_goster->isChecked());
        QCOMPARE(satirlar(w.liste), (QStringList{"Ali Kaya", "Veli Can  (ayrıldı)"}));
        QCOMPARE(w.pid, k.veli);
        QCOMPARE(secili_id(w), k.veli);
        QCOMPARE(w.liste->currentItem()->foreground().color(), QColor(tema::SOLUK));
        QVERIFY(w.kisi_bilgi->text().endsWith(QStringLiteral("  ·  ayrıldı ") +
                                              beklenen.toString(QStringLiteral("dd.MM.yyyy"))));
        // The first menu entry follows the person's state: reactivation for a departed one,
        // departure for an active one.
        QCOMPARE(w.diger_menu->actions().first()->text(), QStringLiteral("Yeniden aktif yap"));
        // The counter covers active people only: two are listed, one is counted.
        QCOMPARE(w.sayac->text(), QStringLiteral("1 kişi"));
        test::resim_kaydet(&w, QStringLiteral("sonra"));
    }

    void pasif_yap_vazgec_data()
    {
        QTest::addColumn<QString>("nasil");
        QTest::newRow("Vazgeç") << "Vazgeç";
        QTest::newRow("Esc") << "Esc";
        QTest::newRow("kapatma düğmesi") << "kapat";
    }
    void pasif_yap_vazgec()
    {
        QFETCH(QString, nasil);
        test::Fikstur f;
        const Iki k(f.v());
        AnaPencere w(f.v(), nullptr);
        sec(w, k.veli);
        const QStringList once = test::tablolar(f.v());
        // The button, the Esc key and closing the window take different routes out of a dialog,
        // and each must leave the records and the window as they were.
        test::sonraki_kutu([&](QWidget* d) {
            if (nasil == QStringLiteral("Vazgeç"))
                test::bas(d, QStringLiteral("Vazgeç"));
            else if (nasil == QStringLiteral("Esc"))
                QTest::keyClick(d, Qt::Key_Escape);
            else
                d->close();
        });
        QVERIFY(menuden(w, QStringLiteral("İşten ayrıldı (pasif yap)…")));
        QVERIFY(!test::bekleyen_kutu());
        QCOMPARE(test::tablolar(f.v()), once);
        // The box may be ticked only once the departure is confirmed, not when the dialog opens.
        QVERIFY(!w.pasif_goster->isChecked());
        QCOMPARE(satirlar(w.liste), (QStringList{"Ali Kaya", "Veli Can"}));
        QCOMPARE(w.pid, k.veli);
    }

    // ---- reactivation ----

    void aktif_yap()
    {
        test::Fikstur f;
        const Iki k(f.v());
        P::pasif_yap(f.v(), k.veli, QStringLiteral("2026-02-27"));
        AnaPencere w(f.v(), nullptr);
        // Must come before sec(): departed people are listed only while this box is ticked.
        w.pasif_goster->setChecked(true);
        sec(w, k.veli);
        // The starting count, so the 2 kişi further down proves the counter was refreshed.
        QCOMPARE(w.sayac->text(), QStringLiteral("1 kişi"));

        // At once: no question, no message.
        QVERIFY(test::kutusuz([&] { QVERIFY(menuden(w, QStringLiteral("Yeniden aktif yap"))); }));
        const auto kayit = P::getir(f.v(), k.veli);
        QCOMPARE(kayit->aktif, 1);
        // The departure date has to be cleared along with the flag, or the panel would have a day
        // to show for somebody active.
        QVERIFY(!kayit->cikis);
        QCOMPARE(satirlar(w.liste), (QStringList{"Ali Kaya", "Veli Can"}));
        QCOMPARE(w.pid, k.veli);
        QCOMPARE(secili_id(w), k.veli);
        QCOMPARE(w.sayac->text(), QStringLiteral("2 kişi"));
        QCOMPARE(w.kisi_bilgi->text(), QStringLiteral("işe giriş 05.01.2026  ·  rirevor 1.000,00 ₺"));
        QCOMPARE(w.diger_menu->actions().first()->text(), QStringLiteral("İşten ayrıldı (pasif yap)…"));
    }

    // ---- deletion ----

    void personel_sil_data()
    {
        QTest::addColumn<bool>("yalniz");  // Veli is the only person
        QTest::addColumn<int>("odeme");    // payments of 250 ₺ each
        QTest::addColumn<qint64>("devir"); // carried-over balance
        QTest::addColumn<QString>("ozet"); // the counted payments and the balance in the warning
        // Veli has two worked days at 1.000 ₺, which makes 2.000 ₺. Two payments of 250 ₺ leave
        // 1.500,00 ₺, and the single payment of the last row leaves 1.750,00 ₺.
        QTest::newRow("iki ödeme") << false << 2 << qint64(0)
                                   << "2 ödeme, yevmiye geçmişi) kalıcı olarak "
                                      "silinecek. Kalan alacak: 1.500,00 ₺.";
        // 2.000 ₺ earned less 4.000 ₺ carried over gives -2.000,00 ₺. The carried-over amount is
        // not counted as a payment, hence 0 ödeme.
        QTest::newRow("ödemesiz, personel borçlu") << false << 0 << qint64(-400000)
                                                   << "0 ödeme, yevmiye geçmişi) kalıcı olarak silinecek. Kalan "
                                                      "alacak: -2.000,00 ₺.";
        QTest::newRow("son kişi") << true << 1 << qint64(0)
                                  << "1 ödeme, yevmiye geçmişi) kalıcı olarak silinecek. Kalan alacak: 1.750,00 ₺.";
    }
    void personel_sil()
    {
        QFETCH(bool, yalniz);
        QFETCH(int, odeme);
        QFETCH(qint64, devir);
        QFETCH(QString, ozet);
        test::Fikstur f;
        qint64 ali = 0;
        // Ali's own payment and worked day would show a deletion that reaches too far. They would
        // also spoil the warning if it counted everybody's payments: 3 instead of 2 in the first
        // row.
        if (!yalniz) {
            ali = P::ekle(f.v(), QStringLiteral("Ali Kaya"), 100000, QStringLiteral("2026-01-05"));
            O::ekle(f.v(), ali, QStringLiteral("2026-03-02"), 10000, QStringLiteral("Nakit"), {});
            PU::tek_degistir(f.v(), ali, QStringLiteral("2026-03-02"), QStringLiteral("geldi"));
        }
        const qint64 veli =
            P::ekle(f.v(), QStringLiteral("Veli Can"), 100000, QStringLiteral("2026-01-05"), {}, {}, {}, devir);
        PU::tek_degistir(f.v(), veli, QStringLiteral("2026-03-02"), QStringLiteral("geldi"));
        PU::tek_degistir(f.v(), veli, QStringLiteral("2026-03-03"), QStringLiteral("geldi"));
        for (int i = 0; i < odeme; ++i)
            O::ekle(f.v(), veli, QStringLiteral("2026-03-03"), 25000, QStringLiteral("Nakit"), {});
        AnaPencere w(f.v(), nullptr);
        w.show();
        w.ana_sekme->setCurrentIndex(1);
        sec(w, veli);

        test::KutuBilgisi b;
        // Yes has to be given explicitly because No is the default button, as checked below;
        // pressing Enter on the warning keeps the person.
        test::sonraki_kutu_yanitla(QMessageBox::Yes, &b);
        QVERIFY(menuden(w, QStringLiteral("Personeli ve tüm kayıtlarını sil…")));
        QVERIFY(!test::bekleyen_kutu());
        QCOMPARE(b.baslik, QStringLiteral("Personeli sil"));
        QCOMPARE(b.metin, QStringLiteral("Veli Can ve tüm kayıtları (puantaj, ") + ozet +
                              QStringLiteral("\n\nİşten ayrılan personel için silmek yerine “İşten ayrıldı” "
                                             "seçeneğini kullanın.\n\nYine de silinsin mi?"));
        QCOMPARE(b.simge, QMessageBox::Warning);
        QCOMPARE(b.varsayilan, QMessageBox::No);
        QCOMPARE(b.dugmeler, (QStringList{"Evet", "Hayır"}));
        QCOMPARE(b.ust, &w);

        // The person and every record of theirs are gone; the others stay.
        QVERIFY(!P::getir(f.v(), veli));
        QVERIFY(P::ucretler(f.v(), veli).isEmpty());
        QVERIFY(O::liste(f.v(), veli).isEmpty());
        QVERIFY(D::liste(f.v(), veli).isEmpty());
        // Only Veli had an answer on 03.03., so the day must be empty now. On 02.03. both had one,
        // and the check further down expects a single answer left, Ali's.
        QVERIFY(PU::gun_cevaplari(f.v(), QStringLiteral("2026-03-03")).empty());
        // With nobody left the window must drop its selection and swap the panel for the
        // placeholder; otherwise the selection moves on to the remaining person.
        if (yalniz) {
            QCOMPARE(w.liste->count(), 0);
            QVERIFY(!w.pid);
            QVERIFY(w.bos->isVisibleTo(w.sag_yigin));
            QVERIFY(!w.sag->isVisibleTo(w.sag_yigin));
        } else {
            QCOMPARE(satirlar(w.liste), QStringList{"Ali Kaya"});
            QCOMPARE(w.pid, ali);
            QCOMPARE(secili_id(w), ali);
            QCOMPARE(w.kisi_ad->text(), QStringLiteral("Ali Kaya"));
            QCOMPARE(O::liste(f.v(), ali).size(), 1);
            QCOMPARE(P::ucretler(f.v(), ali).size(), 1);
            QCOMPARE(PU::gun_cevaplari(f.v(), QStringLiteral("2026-03-02")).size(), 1);
        }
        // The monthly view keeps its own list of people, so it has to be refreshed by the deletion
        // too.
        QCOMPARE(w.aylik->kisiler.size(), yalniz ? 0 : 1);
        test::resim_kaydet(&w, QStringLiteral("sonra"));
    }

    void personel_sil_vazgec_data()
    {
        QTest::addColumn<QString>("nasil");
        QTest::newRow("Hayır") << "Hayır";
        QTest::newRow("Esc") << "Esc";
        QTest::newRow("kapatma düğmesi") << "kapat";
    }
    void personel_sil_vazgec()
    {
        QFETCH(QString, nasil);
        test::Fikstur f;
        const Iki k(f.v());
        // Gives Veli a record besides the person's own, so the table comparison would also notice
        // a partial deletion.
        O::ekle(f.v(), k.veli, QStringLiteral("2026-03-03"), 25000, QStringLiteral("Nakit"), {});
        AnaPencere w(f.v(), nullptr);
        sec(w, k.veli);
        const QStringList once = test::tablolar(f.v());
        // Esc and close() dismiss a QMessageBox only if it has an escape button. With Yes and No,
        // Qt takes No for that, so all three ways come out as a refusal.
        test::sonraki_kutu([&](QWidget* m) {
            if (nasil == QStringLiteral("Hayır"))
                qobject_cast<QMessageBox*>(m)->button(QMessageBox::No)->click();
            else if (nasil == QStringLiteral("Esc"))
                QTest::keyClick(m, Qt::Key_Escape);
            else
                m->close();
        });
        QVERIFY(menuden(w, QStringLiteral("Personeli ve tüm kayıtlarını sil…")));
        QVERIFY(!test::bekleyen_kutu());
        QCOMPARE(test::tablolar(f.v()), once);
        QCOMPARE(satirlar(w.liste), (QStringList{"Ali Kaya", "Veli Can"}));
        QCOMPARE(w.pid, k.veli);
    }
};

// The class is declared in a .cpp file, so the moc output for its Q_OBJECT is included after it,
// at the end.
ZELVORANT_PENCERE_TESTI(KisiKomutlariTesti)

#include "kisi_komutlari_testi.moc"
