// The payments list: filters and quick ranges, count and sum, a new payment
// through the payment dialog, the deletion question, the change flag.
#include "arayuz/odemeler.h"

#include "arayuz/formlar/girdiler.h"
#include "arayuz/formlar/odeme_formu.h"
#include "arayuz/ortak/pencere_kiti.h"
#include "arayuz/tema.h"

#include "cekirdek/odeme.h"
#include "cekirdek/personel.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>

namespace {

// Ids of the people and payments that kur() inserts, kept so that tests can name rows without
// assuming id values. They are zero until filled; the quick-range row without payments relies on
// that, as p5 then matches no listed payment.
struct Veriler
{
    qint64 ali = 0, ayse = 0, zeki = 0; // Zeki has left
    qint64 p1 = 0, p2 = 0, p3 = 0, p4 = 0, p5 = 0, p6 = 0;
};

// Today is Wednesday 4 March 2026 (the fixture's clock).
Veriler kur(veri::Veri& v)
{
    Veriler d;
    d.ali = P::ekle(v, QStringLiteral("Ali Can"), 100000, QStringLiteral("2024-01-01"));
    d.ayse = P::ekle(v, QStringLiteral("Ayşe Kaya"), 100000, QStringLiteral("2024-01-01"));
    d.zeki = P::ekle(v, QStringLiteral("Zeki Çınar"), 100000, QStringLiteral("2024-01-01"));
    // The leaving date falls after this person's payment of 10 February, so a person who has left
    // still has a row in this year's list.
    P::pasif_yap(v, d.zeki, QStringLiteral("2026-02-28"));
    // Amounts are whole kuruş: 150000 is displayed as 1.500,00 ₺. This payment and the next share
    // a date, so their order in the table shows the tie-break by entry.
    d.p1 = O::ekle(v, d.ali, QStringLiteral("2026-03-02"), 150000, QStringLiteral("Nakit"), QStringLiteral("avans"));
    d.p2 = O::ekle(v, d.ayse, QStringLiteral("2026-03-02"), 50000, QStringLiteral("EFT"));
    d.p3 = O::ekle(v, d.zeki, QStringLiteral("2026-02-10"), 200050, QStringLiteral("Nakit"), QStringLiteral("son"));
    d.p4 = O::ekle(v, d.ali, QStringLiteral("2025-12-31"), 30000, QStringLiteral("Elden"), QStringLiteral("yıl sonu"));
    d.p5 = O::ekle(v, d.ali, QStringLiteral("2026-03-10"), 10000, QStringLiteral("Nakit")); // after today
    // The oldest payment, and not Ali's. It fixes the start that the "Tümü" button must find even
    // while the list is filtered to Ali.
    d.p6 = O::ekle(v, d.ayse, QStringLiteral("2024-06-01"), 1000, QStringLiteral("Diğer"));
    return d;
}

// Collects the displayed texts of one row from left to right. Every cell must hold an item,
// because the pointer is used without a null check.
QStringList satir(const QTableWidget* t, int r)
{
    QStringList s;
    for (int c = 0; c < t->columnCount(); ++c)
        s << t->item(r, c)->text();
    return s;
}

// Reads the payment id stored under the user role of the first column, row by row. Comparing the
// result with an expected list checks the contents and the order together.
QList<qint64> idler(const QTableWidget* t)
{
    QList<qint64> l;
    for (int r = 0; r < t->rowCount(); ++r)
        l << t->item(r, 0)->data(Qt::UserRole).toLongLong();
    return l;
}

// Finds the entry for a person id, or -1 if there is none. The type is tested before the value
// because an entry without data converts to 0 and would otherwise match an id of 0.
int sira(const QComboBox* k, qint64 pid)
{
    for (int i = 0; i < k->count(); ++i)
        if (k->itemData(i).typeId() == QMetaType::LongLong && k->itemData(i).toLongLong() == pid)
            return i;
    return -1;
}

} // namespace

// Tests the payments window against a real store with a fixed clock. Most tests fill the store
// with kur(), build the window, act through its widgets or buttons, and then compare the table's
// ids, the total text and the change flag. Where an action opens a dialog or a question, the
// handler for it is registered before the button is pressed, since the press does not return until
// that window closes. Data has to be in the store before the window is built, because the table is
// filled during construction.
class OdemelerTesti : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::Fikstur> f;

private slots:
    // Qt Test runs init and cleanup around each data row as well as each test, so payments added
    // or deleted in one row do not reach the next.
    void init() { f = std::make_unique<test::Fikstur>(); }
    void cleanup()
    {
        f.reset();
        KANCA_BOS();
    }

    void pencere()
    {
        const Veriler d = kur(f->v());
        odemeler::OdemelerPenceresi w(f->v());
        QCOMPARE(w.windowTitle(), QStringLiteral("Ödemeler — tüm personel"));
        QCOMPARE(w.size(), QSize(900, 560));
        QCOMPARE(w.layout()->contentsMargins(), QMargins(20, 16, 20, 14));
        QCOMPARE(w.layout()->spacing(), 10);
        QVERIFY(!w.degisti);

        // Filter: "Tümü" without data, then everybody with an integer id.
        QCOMPARE(w.kisi->count(), 4);
        QCOMPARE(w.kisi->itemText(0), QStringLiteral("Tümü"));
        // The missing data is what separates "everybody" from a person; sira() also depends on it
        // to pass over this entry.
        QVERIFY(!w.kisi->itemData(0).isValid());
        const QStringList adlar{QStringLiteral("Ali Can"), QStringLiteral("Ayşe Kaya"),
                                QStringLiteral("Zeki Çınar (ayrıldı)")};
        const QList<qint64> kisiler{d.ali, d.ayse, d.zeki};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(w.kisi->itemText(i + 1), adlar[i]);
            // The exact type is checked because toLongLong() would also accept an int or a numeric
            // string, whereas sira() accepts only LongLong.
            QCOMPARE(w.kisi->itemData(i + 1).typeId(), int(QMetaType::LongLong));
            QCOMPARE(w.kisi->itemData(i + 1).toLongLong(), kisiler[i]);
        }
        QCOMPARE(w.kisi->minimumWidth(), 200);
        // The window opens on 1 January of the current year up to the fixture's today, which
        // leaves out the payments of 31 December and 10 March.
        QCOMPARE(F::tarih_al(w.bas), QDate(2026, 1, 1));
        QCOMPARE(F::tarih_al(w.bit), QDate(2026, 3, 4));

        for (const char* ad : {"Bu ay", "Bu yıl", "Tümü"})
            QCOMPARE(test::dugme(&w, QString::fromUtf8(ad))->objectName(), tema::sinif::DUZ);
        auto* yeni = qobject_cast<QPushButton*>(test::dugme(&w, QStringLiteral("Yeni ödeme")));
        QCOMPARE(yeni->objectName(), tema::sinif::YESIL);
        QVERIFY(!yeni->icon().isNull());
        QCOMPARE(test::dugme(&w, QStringLiteral("Seçili ödemeyi sil"))->objectName(), tema::sinif::TEHLIKE);
        QVERIFY(test::dugme(&w, QStringLiteral("Seçili ödemeyi sil"))->icon().isNull());
        QCOMPARE(test::dugme(&w, QStringLiteral("Kapat"))->objectName(), QString());
        QCOMPARE(w.toplam->objectName(), tema::sinif::BOLUM);

        QTableWidget* t = w.tablo;
        QCOMPARE(t->columnCount(), 5);
        QStringList basliklar;
        for (int c = 0; c < 5; ++c)
            basliklar << t->horizontalHeaderItem(c)->text();
        QCOMPARE(basliklar, (QStringList{"Tarih", "Personel", "Tutar", "Şekil", "Açıklama"}));
        QVERIFY(t->verticalHeader()->isHidden());
        QCOMPARE(t->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(t->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(t->selectionMode(), QAbstractItemView::SingleSelection);
        QVERIFY(t->alternatingRowColors());
        const QHeaderView::ResizeMode kipler[] = {QHeaderView::ResizeToContents, QHeaderView::Stretch,
                                                  QHeaderView::ResizeToContents, QHeaderView::ResizeToContents,
                                                  QHeaderView::Stretch};
        for (int c = 0; c < 5; ++c)
            QCOMPARE(t->horizontalHeader()->sectionResizeMode(c), kipler[c]);

        // This year up to today, newest first, the later-entered first within a
        // day; the payment after today and last year's are not listed.
        QCOMPARE(idler(t), (QList<qint64>{d.p2, d.p1, d.p3}));
        QCOMPARE(satir(t, 0), (QStringList{"02.03.2026", "Ayşe Kaya", "500,00 ₺", "EFT", ""}));
        QCOMPARE(satir(t, 1), (QStringList{"02.03.2026", "Ali Can", "1.500,00 ₺", "Nakit", "avans"}));
        // The "(ayrıldı)" suffix belongs to the filter entry; the table shows the plain name.
        QCOMPARE(satir(t, 2), (QStringList{"10.02.2026", "Zeki Çınar", "2.000,50 ₺", "Nakit", "son"}));
        QCOMPARE(t->item(0, 0)->data(Qt::UserRole).typeId(), int(QMetaType::LongLong));
        QCOMPARE(t->item(0, 2)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
        // Compared with a fresh item, so the name column must keep the default alignment while the
        // amount column is set to the right.
        QCOMPARE(t->item(0, 1)->textAlignment(), QTableWidgetItem().textAlignment());
        // 50000 + 150000 + 200050 = 400050 kuruş, shown as 4.000,50 ₺.
        QCOMPARE(w.toplam->text(), QStringLiteral("3 ödeme · toplam 4.000,50 ₺"));

        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.tablo->selectRow(1);
        test::resim_kaydet(&w, QStringLiteral("liste"));
    }

    void suzgec_data()
    {
        // This is an index into the filter box, so the numbers depend on the order in which the
        // window lists the people from kur().
        QTest::addColumn<int>("kisi"); // 0 Tümü, 1 Ali, 2 Ayşe, 3 Zeki
        QTest::addColumn<QDate>("bas");
        QTest::addColumn<QDate>("bit");
        // The numbers stand in the expected display order, newest first, so {5, 2, 1} means 10
        // March followed by the two payments of 2 March with the later entry on top.
        QTest::addColumn<QList<int>>("odemeler"); // p numbers
        QTest::addColumn<QString>("toplam");
        QTest::newRow("hepsi, tum zaman") << 0 << QDate(2000, 1, 1) << QDate(2030, 1, 1) << QList<int>{5, 2, 1, 3, 4, 6}
                                          << "6 ödeme · toplam 4.410,50 ₺";
        QTest::newRow("ali") << 1 << QDate(2025, 1, 1) << QDate(2026, 3, 4) << QList<int>{1, 4}
                             << "2 ödeme · toplam 1.800,00 ₺";
        QTest::newRow("ayrilan") << 3 << QDate(2026, 1, 1) << QDate(2026, 3, 4) << QList<int>{3}
                                 << "1 ödeme · toplam 2.000,50 ₺";
        // The range starts on the date of p4 and ends on the date of p3. Losing either end would
        // drop a payment from the sum 200050 + 30000 = 230050 kuruş.
        QTest::newRow("iki uc dahil") << 0 << QDate(2025, 12, 31) << QDate(2026, 2, 10) << QList<int>{3, 4}
                                      << "2 ödeme · toplam 2.300,50 ₺";
        // A start later than the end gives an empty list and a zero total; the dates are not
        // swapped.
        QTest::newRow("ters aralik") << 0 << QDate(2026, 3, 4) << QDate(2026, 1, 1) << QList<int>{}
                                     << "0 ödeme · toplam 0,00 ₺";
        // A payment dated after today is left out by the default range alone: with the end set by
        // hand to 31 March, p5 appears and the sum is 10000 + 150000 = 160000 kuruş.
        QTest::newRow("bugun sonrasi elle")
            << 1 << QDate(2026, 3, 1) << QDate(2026, 3, 31) << QList<int>{5, 1} << "2 ödeme · toplam 1.600,00 ₺";
    }
    void suzgec()
    {
        QFETCH(int, kisi);
        QFETCH(QDate, bas);
        QFETCH(QDate, bit);
        QFETCH(QList<int>, odemeler);
        QFETCH(QString, toplam);
        const Veriler d = kur(f->v());
        // The leading zero is padding, so that payment number n sits at index n.
        const qint64 p[] = {0, d.p1, d.p2, d.p3, d.p4, d.p5, d.p6};
        odemeler::OdemelerPenceresi w(f->v());
        // Each of these three changes must refresh the list by itself, as no button is pressed.
        // Ranges that arise between the two date changes do not matter, because the comparison
        // comes after the last one.
        w.kisi->setCurrentIndex(kisi);
        w.bas->setDate(bas);
        w.bit->setDate(bit);
        QList<qint64> beklenen;
        for (int i : odemeler)
            beklenen << p[i];
        QCOMPARE(idler(w.tablo), beklenen);
        QCOMPARE(w.toplam->text(), toplam);
    }

    // Quick ranges end today; "Tümü" starts at the earliest payment of
    // everybody whatever the filter shows, or today without payments. Both
    // dates change silently and the table is refilled once.
    void hizli_aralik_data()
    {
        QTest::addColumn<bool>("odemeli");
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<QDate>("bas");
        QTest::newRow("bu ay") << true << "Bu ay" << QDate(2026, 3, 1);
        QTest::newRow("bu yil") << true << "Bu yıl" << QDate(2026, 1, 1);
        // 1 June 2024 is the date of Ayşe's payment, while the test filters on Ali, whose earliest
        // is 31 December 2025. A start computed from the filtered list would fail here.
        QTest::newRow("tumu") << true << "Tümü" << QDate(2024, 6, 1);
        // With no payment to start from, the range shrinks to the single day of today.
        QTest::newRow("tumu, odeme yok") << false << "Tümü" << QDate(2026, 3, 4);
    }
    void hizli_aralik()
    {
        QFETCH(bool, odemeli);
        QFETCH(QString, dugme);
        QFETCH(QDate, bas);
        Veriler d;
        if (odemeli)
            d = kur(f->v());
        else
            d.ali = P::ekle(f->v(), QStringLiteral("Ali Can"), 100000, QStringLiteral("2024-01-01"));
        odemeler::OdemelerPenceresi w(f->v());
        w.kisi->setCurrentIndex(sira(w.kisi, d.ali));
        // Neither date matches an expected one, so the button has to change both. The wide range
        // also lists p5, and its absence afterwards shows that the table was really refilled.
        w.bas->setDate(QDate(2020, 5, 5));
        w.bit->setDate(QDate(2030, 5, 5));
        // The spies are created after the dates are set by hand, so they count just what the
        // button causes.
        QSignalSpy bas_sinyal(w.bas, &QDateEdit::dateChanged);
        QSignalSpy bit_sinyal(w.bit, &QDateEdit::dateChanged);
        QVERIFY(test::bas(&w, dugme));
        QCOMPARE(F::tarih_al(w.bas), bas);
        QCOMPARE(F::tarih_al(w.bit), QDate(2026, 3, 4));
        // With no change signal sent, the refill cannot come from the date fields; the button's
        // own handler has to do it.
        QCOMPARE(bas_sinyal.size(), 0);
        QCOMPARE(bit_sinyal.size(), 0);
        QList<qint64> beklenen;
        // The expected ids come from the core query for the same person and range, so this
        // compares the window with the store and works for the row without payments too.
        for (const auto& o : O::tum_liste(f->v(), d.ali, bas, QDate(2026, 3, 4)))
            beklenen << o.id;
        QCOMPARE(idler(w.tablo), beklenen);
        QVERIFY(!idler(w.tablo).contains(d.p5));
        QCOMPARE(w.kisi->currentIndex(), sira(w.kisi, d.ali));
    }

    // The quick range reads today when pressed, not when the window was built.
    void hizli_aralik_bugun()
    {
        kur(f->v());
        odemeler::OdemelerPenceresi w(f->v());
        // The clock moves after the window is built; a date remembered from construction would
        // still give March.
        f->saat(QDateTime(QDate(2026, 4, 2), QTime(9, 0)));
        QVERIFY(test::bas(&w, QStringLiteral("Bu ay")));
        QCOMPARE(F::tarih_al(w.bas), QDate(2026, 4, 1));
        QCOMPARE(F::tarih_al(w.bit), QDate(2026, 4, 2));
        // 1 to 2 April holds no payment, although the window listed three before the press.
        QCOMPARE(w.toplam->text(), QStringLiteral("0 ödeme · toplam 0,00 ₺"));
        QVERIFY(test::bas(&w, QStringLiteral("Bu yıl")));
        // The payment of 10 March now lies in the past and joins the other three of the year:
        // 400050 + 10000 = 410050 kuruş.
        QCOMPARE(w.toplam->text(), QStringLiteral("4 ödeme · toplam 4.100,50 ₺"));
    }

    void personel_yok_data()
    {
        QTest::addColumn<bool>("ayrilan_var");
        QTest::newRow("hic personel yok") << false;
        QTest::newRow("yalniz ayrilan") << true;
    }
    void personel_yok()
    {
        QFETCH(bool, ayrilan_var);
        if (ayrilan_var) {
            const qint64 z = P::ekle(f->v(), QStringLiteral("Zeki"), 100000, QStringLiteral("2026-01-01"));
            // The payment lies within the window's opening range, so the list has a row even
            // though nobody active is left to pay.
            O::ekle(f->v(), z, QStringLiteral("2026-02-01"), 5000, QStringLiteral("Nakit"));
            P::pasif_yap(f->v(), z, QStringLiteral("2026-02-28"));
        }
        odemeler::OdemelerPenceresi w(f->v());
        QCOMPARE(w.kisi->count(), ayrilan_var ? 2 : 1);
        if (ayrilan_var)
            QCOMPARE(w.kisi->itemText(1), QStringLiteral("Zeki (ayrıldı)"));
        QCOMPARE(w.tablo->rowCount(), ayrilan_var ? 1 : 0);
        QCOMPARE(w.toplam->text(),
                 ayrilan_var ? QStringLiteral("1 ödeme · toplam 50,00 ₺") : QStringLiteral("0 ödeme · toplam 0,00 ₺"));
        test::KutuBilgisi b;
        // Both data rows must end in this message: a person who has left can be filtered on but
        // does not count as someone to pay.
        test::sonraki_kutu_yanitla(QMessageBox::Ok, &b);
        QVERIFY(test::bas(&w, QStringLiteral("Yeni ödeme")));
        QCOMPARE(b.baslik, QStringLiteral("Personel yok"));
        QCOMPARE(b.metin, QStringLiteral("Önce personel ekleyin."));
        QCOMPARE(b.simge, QMessageBox::Information);
        QVERIFY(!w.degisti);
    }

    // The dialog lists the active personnel and starts on the filtered person
    // (on "— seçin —" for one who left); an accepted payment is stored even
    // when the filter hides it, and the flag stays set after closing.
    void yeni_odeme_data()
    {
        QTest::addColumn<int>("suzgec"); // 0 Tümü, 1 Ali, 3 Zeki
        QTest::addColumn<QString>("secili");
        QTest::addColumn<QString>("tarih");
        QTest::addColumn<bool>("listede");
        QTest::newRow("tumu") << 0 << "— seçin —"
                              << "2026-03-03" << true;
        QTest::newRow("filtreli kisi") << 1 << "Ali Can"
                                       << "2026-03-03" << true;
        // The payment is entered for Ali while the list shows Zeki, so it must be stored without
        // appearing. The row after this one hides it by date instead, as 1 June 2025 lies before
        // the opening range.
        QTest::newRow("ayrilan filtrede") << 3 << "— seçin —"
                                          << "2026-03-03" << false;
        QTest::newRow("aralik disinda") << 1 << "Ali Can"
                                        << "2025-06-01" << false;
    }
    void yeni_odeme()
    {
        QFETCH(int, suzgec);
        QFETCH(QString, secili);
        QFETCH(QString, tarih);
        QFETCH(bool, listede);
        const Veriler d = kur(f->v());
        odemeler::OdemelerPenceresi w(f->v());
        w.kisi->setCurrentIndex(suzgec);
        // Taken after the filter is set, so the later comparison measures the effect of the new
        // payment alone.
        const int once = w.tablo->rowCount();
        QString baslik;
        QStringList secenekler;
        QString gorulen;
        test::sonraki_kutu([&](QWidget* k) {
            auto* form = qobject_cast<F::OdemeFormu*>(k);
            // If some other window comes up instead of the form, it is closed, so that the blocked
            // button press can return and the comparisons below fail with a clear difference.
            if (!form) {
                test::kutulari_kapat();
                return;
            }
            baslik = form->windowTitle();
            for (int i = 0; i < form->k->count(); ++i)
                secenekler << form->k->itemText(i);
            // Read before the selection is changed, because this is the person the dialog chose
            // from the filter.
            gorulen = form->k->currentText();
            form->k->setCurrentIndex(sira(form->k, d.ali));
            form->t->setDate(QDate::fromString(tarih, Qt::ISODate));
            // Typed in Turkish notation, with a dot for thousands and a comma for the fraction; it
            // must be stored as 123450 kuruş.
            form->y->setText(QStringLiteral("1.234,50"));
            form->s->setCurrentIndex(2); // EFT
            // The surrounding spaces must be gone in the stored note, which is compared with
            // "not".
            form->a->setText(QStringLiteral("  not  "));
            // Accepting comes last: the form has to be filled in by then, and a successful accept
            // ends the dialog.
            form->_tamam();
        });
        QVERIFY(test::bas(&w, QStringLiteral("Yeni ödeme")));
        QCOMPARE(baslik, QStringLiteral("Yeni ödeme"));
        QCOMPARE(secenekler, (QStringList{"— seçin —", "Ali Can", "Ayşe Kaya"}));
        QCOMPARE(gorulen, secili);
        QVERIFY(w.degisti);
        const auto liste = O::liste(f->v(), d.ali);
        // Ali had p1, p4 and p5; the new payment makes four.
        QCOMPARE(liste.size(), 4);
        // The newest entry is picked by highest id, since its date may be older than others, as
        // with 1 June 2025.
        const auto yeni =
            *std::max_element(liste.begin(), liste.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
        QCOMPARE(yeni.tarih, tarih);
        QCOMPARE(yeni.tutar, qint64(123450));
        QCOMPARE(yeni.sekil, QStringLiteral("EFT"));
        QCOMPARE(yeni.aciklama.value_or(QString()), QStringLiteral("not"));
        QCOMPARE(idler(w.tablo).contains(yeni.id), listede);
        QCOMPARE(w.tablo->rowCount(), once + (listede ? 1 : 0));

        // Closing through reject() must not clear the flag, which is still read after the window
        // has closed.
        w.reject();
        QVERIFY(w.degisti);
    }

    void yeni_odeme_vazgec()
    {
        kur(f->v());
        odemeler::OdemelerPenceresi w(f->v());
        test::sonraki_kutu([](QWidget* k) { qobject_cast<QDialog*>(k)->reject(); });
        QVERIFY(test::bas(&w, QStringLiteral("Yeni ödeme")));
        QVERIFY(!w.degisti);
        // Counted in the database itself, because the table lists a part of the payments and could
        // miss a row stored outside the range.
        QCOMPARE(f->v().deger(QStringLiteral("SELECT COUNT(*) FROM odeme"))->tamsayi(), qint64(6));
    }

    // The question names the row as shown; only Yes deletes. The current row
    // survives a refresh, so the next deletion asks about what stands there now.
    void silme()
    {
        const Veriler d = kur(f->v());
        odemeler::OdemelerPenceresi w(f->v());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        // Removes the current cell, so the delete button has no row to act on and must return
        // without asking.
        w.tablo->setCurrentCell(-1, -1);
        bool kutu_acildi = false;
        // This detects a box that should not appear. If one opened, its event loop would fire the
        // timer, which notes and closes it; otherwise the timer fires in processEvents() below and
        // finds no modal window.
        QTimer::singleShot(0, this, [&] {
            if (QApplication::activeModalWidget()) {
                kutu_acildi = true;
                test::kutulari_kapat();
            }
        });
        QVERIFY(test::bas(&w, QStringLiteral("Seçili ödemeyi sil")));
        QCoreApplication::processEvents();
        QVERIFY(!kutu_acildi);
        QVERIFY(!w.degisti);

        // Row 1 is p1, the second of the two payments of 2 March. The question must carry that
        // row's name, date and amount.
        w.tablo->setCurrentCell(1, 0);
        test::KutuBilgisi b;
        test::sonraki_kutu_yanitla(QMessageBox::No, &b);
        QVERIFY(test::bas(&w, QStringLiteral("Seçili ödemeyi sil")));
        QCOMPARE(b.baslik, QStringLiteral("Ödemeyi sil"));
        QCOMPARE(b.metin, QStringLiteral("Ali Can — 02.03.2026 tarihli 1.500,00 ₺ ödeme silinsin mi?"));
        QCOMPARE(b.simge, QMessageBox::Question);
        QCOMPARE(b.dugmeler.size(), 2);
        QVERIFY(!w.degisti);
        // Answering No leaves the same three rows, so the next press asks about the same payment.
        QCOMPARE(idler(w.tablo), (QList<qint64>{d.p2, d.p1, d.p3}));

        test::sonraki_kutu_yanitla(QMessageBox::Yes, &b);
        QVERIFY(test::bas(&w, QStringLiteral("Seçili ödemeyi sil")));
        QVERIFY(w.degisti);
        QCOMPARE(idler(w.tablo), (QList<qint64>{d.p2, d.p3}));
        // 400050 - 150000 = 250050 kuruş, so the total is recomputed after the deletion.
        QCOMPARE(w.toplam->text(), QStringLiteral("2 ödeme · toplam 2.500,50 ₺"));
        // Ali keeps p4 and p5, which the current range does not show; the deletion took the one
        // selected payment and nothing else of his.
        QVERIFY(O::liste(f->v(), d.ali).size() == 2);

        // Row 1 now holds Zeki's payment.
        QCOMPARE(w.tablo->currentRow(), 1);
        test::sonraki_kutu_yanitla(QMessageBox::Yes, &b);
        QVERIFY(test::bas(&w, QStringLiteral("Seçili ödemeyi sil")));
        QCOMPARE(b.metin, QStringLiteral("Zeki Çınar — 10.02.2026 tarihli 2.000,50 ₺ ödeme silinsin mi?"));
        QCOMPARE(idler(w.tablo), (QList<qint64>{d.p2}));
        test::resim_kaydet(&w, QStringLiteral("silindi"));
    }

    // The window catches nothing: a failing read reaches the error hook and
    // the window stays open.
    void veritabani_hatasi()
    {
        kur(f->v());
        odemeler::OdemelerPenceresi w(f->v());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Closed after the window has filled its table, so the next read is the first one to fail.
        f->v().kapat();
        // As the button would, from the event loop (a click's own frames would
        // not survive the error crossing them).
        QMetaObject::invokeMethod(
            &w, [&w] { w._aralik(QStringLiteral("ay")); }, Qt::QueuedConnection);
        // The call above is merely queued; this macro keeps the event loop running until the error
        // has been recorded or the wait times out.
        QTRY_COMPARE(test::kanca_kaydi().size(), 1);
        test::kanca_al();
        QVERIFY(w.isVisible());
        // The three rows from the first fill must remain, so the table may not be emptied before
        // the read has succeeded.
        QCOMPARE(w.tablo->rowCount(), 3);
        QVERIFY(!w.degisti);
    }
};

ZELVORANT_PENCERE_TESTI(OdemelerTesti)
#include "odemeler_testi.moc"
