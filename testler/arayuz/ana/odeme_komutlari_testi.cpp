// The main window's payment and correction commands and the payments list of
// everybody: what they store, what they refresh, the sub-tab they bring to the
// front, and the silent ends without a person or a row.
#include "ana_ortak.h"
#include "arayuz/ana/ana_pencere.h"
#include "arayuz/aylik.h"
#include "arayuz/formlar/duzeltme_formu.h"
#include "arayuz/formlar/girdiler.h"
#include "arayuz/formlar/odeme_formu.h"
#include "arayuz/odemeler.h"
#include "arayuz/ortak/pencere_kiti.h"
#include "cekirdek/duzeltme.h"
#include "cekirdek/hesap.h"
#include "cekirdek/odeme.h"
#include "cekirdek/personel.h"
#include "cekirdek/puantaj.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

using ana::AnaPencere;

using test::isaretle;
using test::isaretli;

namespace {

// Ayşe (shown first): hired 01.01.2025 at 1.000 ₺, a full and a half day this
// month, three payments, a carried-over balance of 2024 and a correction.
// Her all-time balance: 1.500 + 250 − 150 − 1.000 = 600 ₺. Veli: one payment.
struct Kayitlar
{
    // The ids the store returned for two people, four payments and two corrections; the tests
    // recognise table rows and stored records by them rather than by position.
    qint64 ayse = 0, veli = 0;
    qint64 o1 = 0, o2 = 0, o3 = 0, vo = 0;
    qint64 devir = 0, duz = 0;

    // Amounts are in kuruş, so 100000 is a daily wage of 1.000 ₺. The expected figures further
    // down rest on these records: 1,5 days give 1.500 ₺, and the payments 500 + 200 + 300 give the
    // 1.000 ₺ taken off. A changed amount or date here changes the dialog texts, questions and row
    // orders that the data tables expect.
    explicit Kayitlar(veri::Veri& v)
    {
        ayse = P::ekle(v, QStringLiteral("Ayşe Yılmaz"), 100000, QStringLiteral("2025-01-01"));
        veli = P::ekle(v, QStringLiteral("Veli Can"), 80000, QStringLiteral("2026-02-01"));
        PU::tek_degistir(v, ayse, QStringLiteral("2026-03-02"), QStringLiteral("geldi"));
        PU::tek_degistir(v, ayse, QStringLiteral("2026-03-03"), QStringLiteral("yarim"));
        o1 = O::ekle(v, ayse, QStringLiteral("2026-02-15"), 50000, QStringLiteral("Nakit"),
                     QStringLiteral("şubat avansı"));
        o2 = O::ekle(v, ayse, QStringLiteral("2026-03-01"), 20000, QStringLiteral("EFT"));
        // Same day as the payment before it, on purpose useful for the order: the later entry
        // comes first in the lists, so Ayşe's rows read o3, o2, o1.
        o3 = O::ekle(v, ayse, QStringLiteral("2026-03-01"), 30000, QStringLiteral("Elden"));
        vo = O::ekle(v, veli, QStringLiteral("2026-03-02"), 10000, QStringLiteral("Nakit"));
        devir = D::ekle(v, ayse, QStringLiteral("2024-12-31"), 25000, QStringLiteral("eski defter"),
                        QStringLiteral("devir"));
        // The run of three blanks is expected to be gone when the deletion question quotes this
        // text as "eksik gün".
        duz = D::ekle(v, ayse, QStringLiteral("2026-02-01"), -15000, QStringLiteral("eksik   gün"));
    }
};

// The shown texts of one row. A cell without an item reads "<yok>", so it can't pass for a cell
// that exists and is empty, such as a payment without a note.
QStringList satir(const QTableWidget* t, int r)
{
    QStringList s;
    for (int c = 0; c < t->columnCount(); ++c)
        s << (t->item(r, c) ? t->item(r, c)->text() : QStringLiteral("<yok>"));
    return s;
}

// The record ids from top to bottom, read from the user data of column 0. That column needs an
// item in each row, since the pointer is used unchecked.
QList<qint64> kimlikler(const QTableWidget* t)
{
    QList<qint64> l;
    for (int r = 0; r < t->rowCount(); ++r)
        l << t->item(r, 0)->data(Qt::UserRole).toLongLong();
    return l;
}

// Goes through the list as a user would, so the window's own reaction to the new current row has
// to set pid. For a person not in the list nothing is chosen and the comparison fails. A failed
// comparison in a helper leaves the helper, while the calling test runs on.
void sec(AnaPencere& w, qint64 kisi)
{
    for (int i = 0; i < w.liste->count(); ++i)
        if (w.liste->item(i)->data(Qt::UserRole).toLongLong() == kisi)
            w.liste->setCurrentRow(i);
    QCOMPARE(w.pid, kisi);
}

// How long the status bar's message stays: the interval of its running timer.
int mesaj_suresi(const QStatusBar* d)
{
    // QStatusBar starts a child timer for a message with a time limit. A message without one, or
    // no message, therefore gives 0 here.
    const auto* z = d->findChild<QTimer*>();
    return z && z->isActive() ? z->interval() : 0;
}

// The command by the text of its button, or the remaining-balance card.
void baslat(AnaPencere& w, const QString& komut)
{
    // The card is no button and can't be found by a button text, so it gets a real mouse click at
    // a point inside it, in the card's own coordinates.
    if (komut == u"Kalan alacak kartı")
        QTest::mouseClick(w.k_kalan, Qt::LeftButton, {}, QPoint(20, 20));
    else
        test::bas(&w, komut);
}

// Answers the next Yes/No box: a standard button, or Escape when tus is 0.
void yanitla(int tus, test::KutuBilgisi* bilgi)
{
    // 0 equals QMessageBox::NoButton, which is no answer a user could press, so it is free to
    // stand for Escape. The answer must be set up before the command runs, because the command
    // returns after its box is closed. The target of bilgi has to live until then.
    if (tus != 0) {
        test::sonraki_kutu_yanitla(QMessageBox::StandardButton(tus), bilgi);
        return;
    }
    test::sonraki_kutu([bilgi](QWidget* k) {
        // The box is read before the key is sent, as Escape closes it and its texts and buttons
        // are needed for the later comparisons.
        if (auto* m = qobject_cast<QMessageBox*>(k))
            *bilgi = test::kutu_bilgisi(m);
        QTest::keyClick(k, Qt::Key_Escape);
    });
}

// The window after a command, laid out as the event loop would before painting.
void sonraki_resim(AnaPencere& w)
{
    // Layout and repaint requests still wait in the event queue when a command returns; without
    // this the picture could show the old arrangement.
    QCoreApplication::processEvents();
    test::resim_kaydet(&w, QStringLiteral("sonra"));
}

void pencere_ac(AnaPencere& w)
{
    // The size is fixed so that the pictures are comparable, and the wait makes sure that the
    // tables have their real geometry before a test clicks at a position. The main tab is chosen
    // before the window is shown.
    w.resize(1480, 820);
    w.ana_sekme->setCurrentIndex(1);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
}

} // namespace

class OdemeKomutlariTesti : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this after each data row, also after one that failed, so each row is checked on
    // its own.
    void cleanup() { KANCA_BOS(); }

    // Without a person or without a row every command ends at once: no box,
    // nothing stored, nothing refreshed, the sub-tab and the status bar as before.
    void sessiz_sonlar_data()
    {
        QTest::addColumn<QString>("durum"); // "kisisiz", "satirsiz", "gizli" (shown, then hidden from the list)
        QTest::addColumn<QString>("komut");
        QTest::newRow("kişi yok: Ödeme yap") << "kisisiz"
                                             << "Ödeme yap";
        QTest::newRow("kişi yok: kalan kartı") << "kisisiz"
                                               << "Kalan alacak kartı";
        QTest::newRow("kişi yok: Ödeme ekle") << "kisisiz"
                                              << "Ödeme ekle";
        QTest::newRow("kişi yok: Düzeltme ekle") << "kisisiz"
                                                 << "Düzeltme ekle";
        QTest::newRow("satır yok: ödeme sil") << "satirsiz"
                                              << "Seçili ödemeyi sil";
        QTest::newRow("satır yok: düzeltme sil") << "satirsiz"
                                                 << "Seçili düzeltmeyi sil";
        QTest::newRow("gizlenen kişi: Ödeme yap") << "gizli"
                                                  << "Ödeme yap";
        QTest::newRow("gizlenen kişi: Düzeltme ekle") << "gizli"
                                                      << "Düzeltme ekle";
        QTest::newRow("gizlenen kişinin ödeme satırı") << "gizli"
                                                       << "Seçili ödemeyi sil";
        QTest::newRow("gizlenen kişinin düzeltme satırı") << "gizli"
                                                          << "Seçili düzeltmeyi sil";
    }
    void sessiz_sonlar()
    {
        QFETCH(QString, durum);
        QFETCH(QString, komut);
        test::Fikstur f;
        // Stays empty for "kisisiz", where the store has no people at all. The other two states
        // read the ids through it.
        std::optional<Kayitlar> k;
        if (durum != u"kisisiz")
            k.emplace(f.v());
        // The window comes after the records because it fills its views while it is built; what is
        // stored later needs a refresh to be seen.
        AnaPencere w(f.v(), nullptr);
        pencere_ac(w);
        if (durum == u"satirsiz") {
            // Three rows are there to delete, so the silent end comes from the missing current row
            // and not from an empty table.
            QCOMPARE(w.odemeler->rowCount(), 3);
            QCOMPARE(w.odemeler->currentRow(), -1);
            QCOMPARE(w.duzeltmeler->currentRow(), -1);
        } else if (durum == u"gizli") {
            // Both leave; the list shows only active people and empties, the
            // panel hides, the tables keep Ayşe's rows and current rows.
            w.odemeler->setCurrentCell(0, 0);
            // Both tables get a current row while Ayşe is still shown. These rows outlive her
            // disappearance, so a deletion that looked at the current row alone would remove a
            // record of somebody no longer on the screen.
            w.duzeltmeler->setCurrentCell(0, 0);
            P::pasif_yap(f.v(), k->ayse);
            P::pasif_yap(f.v(), k->veli);
            // The two people were made inactive directly in the store, which the window doesn't
            // notice by itself.
            w.yenile();
            QVERIFY(!w.pid);
            QCOMPARE(w.odemeler->currentRow(), 0);
            QCOMPARE(w.duzeltmeler->currentRow(), 0);
        } else {
            QVERIFY(!w.pid);
        }
        // Sub-tab 2 belongs to none of these commands: after a success payments bring up 1 and
        // corrections 3. Staying on 2 therefore shows that no command got that far.
        w.sekme->setCurrentIndex(2);
        const QStringList once = test::tablolar(f.v());
        // Marks the contents of the views; isaretli later names those whose mark is still there,
        // which means they were not refilled. The marks have to come after the preparation, since
        // a refresh during it would wipe them.
        const QStringList isaretler = isaretle(w);

        // The command runs inside the check, which fails if a box appears at all.
        QVERIFY(test::kutusuz([&] { baslat(w, komut); }));
        QCOMPARE(test::tablolar(f.v()), once);
        QCOMPARE(isaretli(w), isaretler);
        QCOMPARE(w.sekme->currentIndex(), 2);
        QCOMPARE(w.durum->currentMessage(), QString());
    }

    // A payment for the shown person from each place that starts it: the
    // dialog names the person and the all-time balance; afterwards the
    // payments tab is in front with the new row, the cards are new, the
    // sheets are not refilled.
    void odeme_ekle_data()
    {
        // The starting sub-tabs run from 0 to 3, so the payments tab must come to the front from
        // elsewhere and also stay there when it is already shown. Typed amounts use the dot for
        // thousands and the comma for kuruş: "2.000,50" becomes 200050 and "0,01" becomes 1.
        QTest::addColumn<QString>("komut");
        QTest::addColumn<int>("sekme_once");
        QTest::addColumn<bool>("fazla_odenmis"); // a payment of 1.000 ₺ more beforehand
        QTest::addColumn<QString>("tutar");      // typed; empty: the dialog is cancelled
        QTest::addColumn<QString>("kalan_yazisi");
        QTest::addColumn<qint64>("kurus");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("Ödeme yap, çizelgeden")
            << "Ödeme yap" << 0 << false << "1.500"
            << "Kalan alacak: <b>600,00 ₺</b>" << qint64(150000) << "1.500,00 ₺ ödeme kaydedildi.";
        QTest::newRow("kalan kartı, Vodeder sekmesinden")
            << "Kalan alacak kartı" << 2 << false << "2.000,50"
            << "Kalan alacak: <b>600,00 ₺</b>" << qint64(200050) << "2.000,50 ₺ ödeme kaydedildi.";
        QTest::newRow("Ödeme ekle, ödemeler sekmesinden")
            << "Ödeme ekle" << 1 << false << "0,01"
            << "Kalan alacak: <b>600,00 ₺</b>" << qint64(1) << "0,01 ₺ ödeme kaydedildi.";
        // The extra 1.000 ₺ turns the balance of 600 ₺ into -400 ₺. The dialog has to show the
        // minus and still accept a further payment.
        QTest::newRow("fazla ödenmiş kişi")
            << "Ödeme yap" << 3 << true << "100"
            << "Kalan alacak: <b>-400,00 ₺</b>" << qint64(10000) << "100,00 ₺ ödeme kaydedildi.";
        // An empty amount makes the test press Vazgeç, so kurus and mesaj are not looked at in
        // this row.
        QTest::newRow("vazgeçildi") << "Kalan alacak kartı" << 3 << false << ""
                                    << "Kalan alacak: <b>600,00 ₺</b>" << qint64(0) << "";
    }
    void odeme_ekle()
    {
        QFETCH(QString, komut);
        QFETCH(int, sekme_once);
        QFETCH(bool, fazla_odenmis);
        QFETCH(QString, tutar);
        QFETCH(QString, kalan_yazisi);
        QFETCH(qint64, kurus);
        QFETCH(QString, mesaj);
        test::Fikstur f;
        Kayitlar k(f.v());
        // Dated before the other payments, so it sinks to the end of the list and the payment made
        // through the dialog is still the first.
        if (fazla_odenmis)
            O::ekle(f.v(), k.ayse, QStringLiteral("2026-01-10"), 100000, QStringLiteral("Nakit"));
        AnaPencere w(f.v(), nullptr);
        pencere_ac(w);
        w.sekme->setCurrentIndex(sekme_once);
        const QStringList once = test::tablolar(f.v());
        const QStringList isaretler = isaretle(w);

        // The dialog's facts are copied out and compared after the command. A failed check inside
        // the lambda would leave the lambda alone, and the dialog is gone by the time the command
        // returns.
        QString baslik, kalan;
        QWidget* ust = nullptr;
        bool kisi_satiri = true;
        test::sonraki_kutu([&](QWidget* k_) {
            auto* d = qobject_cast<F::OdemeFormu*>(k_);
            QVERIFY(d);
            baslik = d->windowTitle();
            ust = d->parentWidget();
            // The form has a person box when the payer is still open, as in the payments list of
            // everybody. Here the shown person is fixed and the pointer must be null.
            kisi_satiri = d->k != nullptr;
            for (const QLabel* l : d->findChildren<QLabel*>())
                if (l->text().startsWith(QStringLiteral("Kalan alacak")))
                    kalan = l->text();
            if (tutar.isEmpty()) {
                test::bas(d, QStringLiteral("Vazgeç"));
                return;
            }
            d->y->setText(tutar);
            // Chosen by the stored value, so the order of the entries in the box doesn't matter.
            d->s->setCurrentIndex(d->s->findData(QStringLiteral("Nakit")));
            // The outer blanks are there to be trimmed: the record and the table must both read
            // "avans".
            d->a->setText(QStringLiteral("  avans "));
            test::bas(d, QStringLiteral("Kaydet"));
        });
        baslat(w, komut);
        // An answer still waiting would mean that the dialog never came up, and the comparisons
        // below would then look at empty variables.
        QVERIFY(!test::bekleyen_kutu());
        QCOMPARE(baslik, QStringLiteral("Ödeme — Ayşe Yılmaz"));
        QCOMPARE(ust, &w);
        QVERIFY(!kisi_satiri);
        QCOMPARE(kalan, kalan_yazisi);

        // Cancelling has to leave the four traces of a success untouched: the records, the views,
        // the sub-tab and the status bar.
        if (tutar.isEmpty()) {
            QCOMPARE(test::tablolar(f.v()), once);
            QCOMPARE(isaretli(w), isaretler);
            QCOMPARE(w.sekme->currentIndex(), sekme_once);
            QCOMPARE(w.durum->currentMessage(), QString());
            return;
        }
        // The list runs from the newest date back, and the new payment carries the test clock's
        // day, 04.03.2026, later than the prepared ones. That is why first() is the new record.
        const QList<O::OdemeKaydi> liste = O::liste(f.v(), k.ayse);
        const O::OdemeKaydi& yeni = liste.first();
        // Three prepared payments and the new one make 4; with the earlier overpayment they are 5.
        QCOMPARE(liste.size(), fazla_odenmis ? 5 : 4);
        QCOMPARE(yeni.tarih, QStringLiteral("2026-03-04"));
        QCOMPARE(yeni.tutar, kurus);
        QCOMPARE(yeni.sekil, QStringLiteral("Nakit"));
        QCOMPARE(yeni.aciklama, QStringLiteral("avans"));
        // Veli had one payment and must still have one, so the new record went to the shown person
        // alone.
        QCOMPARE(O::liste(f.v(), k.veli).size(), 1);

        QCOMPARE(satir(w.odemeler, 0), (QStringList{"04.03.2026", H::bicim(kurus), "Nakit", "avans"}));
        QCOMPARE(w.odemeler->item(0, 0)->data(Qt::UserRole).toLongLong(), yeni.id);
        // The cards are compared with a fresh calculation from the store, not with a literal. In
        // the first row 600 - 1.500 leaves -900 ₺ to be shown as the remaining balance.
        const PU::AlacakOzeti ozet = PU::ozet(f.v(), k.ayse);
        QCOMPARE(w.k_odenen->deger->text(), H::bicim(ozet.odenen));
        QCOMPARE(w.k_kalan->deger->text(), H::bicim(ozet.kalan));
        // These four kept their marks, so they were not refilled; the payments table and the cards
        // are missing from the list because they were. A view added to the window's refresh after
        // a payment has to leave this list too.
        QCOMPARE(isaretli(w), (QStringList{"cizelge", "duzeltmeler", "aylik", "liste"}));
        QCOMPARE(w.sekme->currentIndex(), 1);
        QCOMPARE(w.durum->currentMessage(), mesaj);
        // In milliseconds, so the message goes away by itself after six seconds.
        QCOMPARE(mesaj_suresi(w.durum), 6000);
        sonraki_resim(w);
    }

    void odeme_sil_data()
    {
        // Row 0 is 300 ₺, row 1 is 200 ₺, both of 01.03.2026, and row 2 is 500 ₺ of 15.02.2026.
        // Deleting row 1 shows that the record is found by its id, as the date fits two payments.
        QTest::addColumn<int>("satir_no");
        QTest::addColumn<int>("tus"); // a standard button; 0 is Escape
        QTest::addColumn<QString>("soru");
        QTest::newRow("evet") << 1 << int(QMessageBox::Yes) << "01.03.2026 tarihli 200,00 ₺ ödeme silinsin mi?";
        QTest::newRow("evet, açıklamalı satır")
            << 2 << int(QMessageBox::Yes) << "15.02.2026 tarihli 500,00 ₺ ödeme silinsin mi?";
        QTest::newRow("hayır") << 2 << int(QMessageBox::No) << "15.02.2026 tarihli 500,00 ₺ ödeme silinsin mi?";
        QTest::newRow("Esc") << 0 << 0 << "01.03.2026 tarihli 300,00 ₺ ödeme silinsin mi?";
    }
    void odeme_sil()
    {
        QFETCH(int, satir_no);
        QFETCH(int, tus);
        QFETCH(QString, soru);
        test::Fikstur f;
        Kayitlar k(f.v());
        AnaPencere w(f.v(), nullptr);
        pencere_ac(w);
        // The payments tab must be in front, or the click below would land on a table that is not
        // visible.
        w.sekme->setCurrentIndex(1);
        QCOMPARE(kimlikler(w.odemeler), (QList<qint64>{k.o3, k.o2, k.o1}));
        const qint64 secilen = kimlikler(w.odemeler).at(satir_no);
        // A click in column 2, while the id is kept in column 0: the deletion has to work from the
        // row, whichever cell was hit.
        QTest::mouseClick(w.odemeler->viewport(), Qt::LeftButton, {},
                          w.odemeler->visualItemRect(w.odemeler->item(satir_no, 2)).center());
        QCOMPARE(w.odemeler->currentRow(), satir_no);
        const QStringList once = test::tablolar(f.v());
        const QStringList isaretler = isaretle(w);

        test::KutuBilgisi b;
        yanitla(tus, &b);
        test::bas(&w, QStringLiteral("Seçili ödemeyi sil"));
        QVERIFY(!test::bekleyen_kutu());
        QCOMPARE(b.baslik, QStringLiteral("Ödemeyi sil"));
        QCOMPARE(b.metin, soru);
        QCOMPARE(b.simge, QMessageBox::Question);
        // The question names no default button, so neither answer is favoured by the code.
        QCOMPARE(b.varsayilan, QMessageBox::NoButton);
        QCOMPARE(b.dugmeler.size(), 2);
        QVERIFY(b.dugmeler.contains(QStringLiteral("Evet")) && b.dugmeler.contains(QStringLiteral("Hayır")));
        QCOMPARE(b.ust, &w);
        QCOMPARE(w.sekme->currentIndex(), 1);
        QCOMPARE(w.durum->currentMessage(), QString());

        // No and Escape share this end: the same records as before and no view refilled.
        if (tus != int(QMessageBox::Yes)) {
            QCOMPARE(test::tablolar(f.v()), once);
            QCOMPARE(isaretli(w), isaretler);
            return;
        }
        // The expected ids keep their order, so the comparisons also notice a list that is
        // reordered after the deletion. With row 1 gone, o3 and o1 remain.
        QList<qint64> kalanlar{k.o3, k.o2, k.o1};
        kalanlar.removeOne(secilen);
        QList<qint64> kayitli;
        for (const O::OdemeKaydi& o : O::liste(f.v(), k.ayse))
            kayitli << o.id;
        QCOMPARE(kayitli, kalanlar);
        QCOMPARE(O::liste(f.v(), k.veli).size(), 1);
        QCOMPARE(kimlikler(w.odemeler), kalanlar);
        QCOMPARE(w.k_odenen->deger->text(), H::bicim(PU::ozet(f.v(), k.ayse).odenen));
        QCOMPARE(w.k_kalan->deger->text(), H::bicim(PU::ozet(f.v(), k.ayse).kalan));
        // The same set as after a new payment: adding and deleting refill the same views.
        QCOMPARE(isaretli(w), (QStringList{"cizelge", "duzeltmeler", "aylik", "liste"}));
    }

    // A correction: the dialog hands back the signed amount, the command
    // stores it as "duzeltme"; the whole panel and the monthly sheet are
    // refilled and the corrections tab comes to the front.
    void duzeltme_ekle_data()
    {
        // The amount is typed without a sign and the direction supplies it: -1 with "2.000,50 ₺"
        // is stored as -200050. The second row also types the currency sign, which must be
        // accepted. The table shows a plus in front of raises.
        QTest::addColumn<int>("yon"); // 1 raise, -1 lower, 0 cancel the dialog
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<qint64>("kurus");
        QTest::addColumn<QString>("tablo_yazisi");
        QTest::newRow("alacağı artır") << 1 << "1.500" << qint64(150000) << "+1.500,00 ₺";
        QTest::newRow("alacağı azalt") << -1 << "2.000,50 ₺" << qint64(-200050) << "-2.000,50 ₺";
        QTest::newRow("vazgeçildi") << 0 << "" << qint64(0) << "";
    }
    void duzeltme_ekle()
    {
        QFETCH(int, yon);
        QFETCH(QString, tutar);
        QFETCH(qint64, kurus);
        QFETCH(QString, tablo_yazisi);
        test::Fikstur f;
        Kayitlar k(f.v());
        AnaPencere w(f.v(), nullptr);
        pencere_ac(w);
        // Starts away from the corrections tab, so that arriving at sub-tab 3 after saving, or
        // staying at 0 after Escape, tells the two ends apart.
        w.sekme->setCurrentIndex(0);
        const QStringList once = test::tablolar(f.v());
        const QStringList isaretler = isaretle(w);

        QString baslik;
        QWidget* ust = nullptr;
        test::sonraki_kutu([&](QWidget* k_) {
            auto* d = qobject_cast<F::DuzeltmeFormu*>(k_);
            QVERIFY(d);
            baslik = d->windowTitle();
            ust = d->parentWidget();
            if (yon == 0) {
                QTest::keyClick(d, Qt::Key_Escape);
                return;
            }
            d->yon->setCurrentIndex(d->yon->findData(yon));
            d->y->setText(tutar);
            // Blanks at both ends and three in the middle: the stored text must be trimmed and
            // have single blanks, "Eylül'de 2 gün eksik". The apostrophe has to come through
            // storage unchanged.
            d->a->setText(QStringLiteral("  Eylül'de 2 gün   eksik "));
            test::bas(d, QStringLiteral("Kaydet"));
        });
        test::bas(&w, QStringLiteral("Düzeltme ekle"));
        QVERIFY(!test::bekleyen_kutu());
        QCOMPARE(baslik, QStringLiteral("Düzeltme — Ayşe Yılmaz"));
        QCOMPARE(ust, &w);
        // Unlike a payment, a correction gives no message in the status bar, whether it is saved
        // or cancelled.
        QCOMPARE(w.durum->currentMessage(), QString());

        if (yon == 0) {
            QCOMPARE(test::tablolar(f.v()), once);
            QCOMPARE(isaretli(w), isaretler);
            QCOMPARE(w.sekme->currentIndex(), 0);
            return;
        }
        const QList<D::DuzeltmeKaydi> liste = D::liste(f.v(), k.ayse);
        // The two prepared corrections and the new one. Its date is the latest of the three, so it
        // stands first.
        QCOMPARE(liste.size(), 3);
        const D::DuzeltmeKaydi& yeni = liste.first();
        QCOMPARE(yeni.tarih, QStringLiteral("2026-03-04"));
        QCOMPARE(yeni.tutar, kurus);
        QCOMPARE(yeni.tur, QStringLiteral("duzeltme"));
        QCOMPARE(yeni.aciklama, QStringLiteral("Eylül'de 2 gün eksik"));
        // The last column holds the moment of entry, here 10:00 on the test clock; it is separate
        // from the correction's own date in the first column.
        QCOMPARE(satir(w.duzeltmeler, 0),
                 (QStringList{"04.03.2026", "Düzeltme", tablo_yazisi, "Eylül'de 2 gün eksik", "04.03.2026 10:00"}));
        QCOMPARE(w.duzeltmeler->item(0, 0)->data(Qt::UserRole).toLongLong(), yeni.id);
        QCOMPARE(w.k_kalan->deger->text(), H::bicim(PU::ozet(f.v(), k.ayse).kalan));
        // A literal check next to the calculated one, starting from the 600 ₺ known beforehand:
        // 60000 + 150000 is shown as 2.100,00 ₺, and 60000 - 200050 as -1.400,50 ₺.
        QCOMPARE(w.k_kalan->deger->text(), H::bicim(60000 + kurus));
        // Everything of the panel and the monthly sheet; the list stays.
        QCOMPARE(isaretli(w), QStringList{"liste"});
        QCOMPARE(w.sekme->currentIndex(), 3);
        sonraki_resim(w);
    }

    void duzeltme_sil_data()
    {
        // The question quotes the signed amount and the note, so a raise is written with its plus.
        // The carried-over balance is deleted in the same way as an ordinary correction.
        QTest::addColumn<int>("satir_no");
        QTest::addColumn<int>("tus"); // a standard button; 0 is Escape
        QTest::addColumn<QString>("soru");
        QTest::newRow("evet, eksi tutar")
            << 0 << int(QMessageBox::Yes) << "01.02.2026 tarihli -150,00 ₺ (eksik gün) silinsin mi?";
        QTest::newRow("evet, devir") << 1 << int(QMessageBox::Yes)
                                     << "31.12.2024 tarihli +250,00 ₺ (eski defter) silinsin mi?";
        QTest::newRow("hayır") << 1 << int(QMessageBox::No)
                               << "31.12.2024 tarihli +250,00 ₺ (eski defter) silinsin mi?";
        QTest::newRow("Esc") << 0 << 0 << "01.02.2026 tarihli -150,00 ₺ (eksik gün) silinsin mi?";
    }
    void duzeltme_sil()
    {
        QFETCH(int, satir_no);
        QFETCH(int, tus);
        QFETCH(QString, soru);
        test::Fikstur f;
        Kayitlar k(f.v());
        AnaPencere w(f.v(), nullptr);
        pencere_ac(w);
        QCOMPARE(kimlikler(w.duzeltmeler), (QList<qint64>{k.duz, k.devir}));
        const qint64 secilen = kimlikler(w.duzeltmeler).at(satir_no);
        // Set by call and not by a click, because the corrections tab is not in front here. Column
        // 4 is again a cell without the id.
        w.duzeltmeler->setCurrentCell(satir_no, 4);
        // Moves off to the payments tab: a deletion must bring up sub-tab 3, a refusal must leave
        // 1.
        w.sekme->setCurrentIndex(1);
        const QStringList once = test::tablolar(f.v());
        const QStringList isaretler = isaretle(w);

        test::KutuBilgisi b;
        yanitla(tus, &b);
        test::bas(&w, QStringLiteral("Seçili düzeltmeyi sil"));
        QVERIFY(!test::bekleyen_kutu());
        QCOMPARE(b.baslik, QStringLiteral("Düzeltmeyi sil"));
        QCOMPARE(b.metin, soru);
        QCOMPARE(b.simge, QMessageBox::Question);
        QCOMPARE(b.varsayilan, QMessageBox::NoButton);
        QCOMPARE(b.dugmeler.size(), 2);
        QCOMPARE(b.ust, &w);
        QCOMPARE(w.durum->currentMessage(), QString());

        if (tus != int(QMessageBox::Yes)) {
            QCOMPARE(test::tablolar(f.v()), once);
            QCOMPARE(isaretli(w), isaretler);
            QCOMPARE(w.sekme->currentIndex(), 1);
            return;
        }
        const QList<D::DuzeltmeKaydi> liste = D::liste(f.v(), k.ayse);
        // One of two is left. Without the -150 ₺ the balance rises from 600 to 750 ₺; without the
        // 250 ₺ carried over it falls to 350 ₺.
        QCOMPARE(liste.size(), 1);
        QVERIFY(liste.first().id != secilen);
        QCOMPARE(kimlikler(w.duzeltmeler), QList<qint64>{liste.first().id});
        QCOMPARE(w.k_kalan->deger->text(), H::bicim(PU::ozet(f.v(), k.ayse).kalan));
        QCOMPARE(isaretli(w), QStringList{"liste"});
        QCOMPARE(w.sekme->currentIndex(), 3);
    }

    // The payments of everybody: whatever is shown; the window's change flag
    // alone decides the refresh, which keeps the shown person.
    void tum_odemeler_data()
    {
        // Rows that delete or add need kisiler to be true, since their steps read the ids of the
        // prepared people.
        QTest::addColumn<bool>("kisiler");
        QTest::addColumn<QString>("eylem"); // "kapat", "sil", "ekle"
        QTest::addColumn<bool>("yenilenir");
        QTest::newRow("değişiklik yok") << true << "kapat" << false;
        QTest::newRow("bir silme, Kapat") << true << "sil" << true;
        QTest::newRow("bir ekleme, Esc") << true << "ekle" << true;
        QTest::newRow("kimse seçili değil") << false << "kapat" << false;
    }
    void tum_odemeler()
    {
        QFETCH(bool, kisiler);
        QFETCH(QString, eylem);
        QFETCH(bool, yenilenir);
        test::Fikstur f;
        std::optional<Kayitlar> k;
        if (kisiler)
            k.emplace(f.v());
        AnaPencere w(f.v(), nullptr);
        pencere_ac(w);
        // Veli is not the person shown at the start. A refresh that fell back to the first in the
        // list would show Ayşe and be noticed.
        if (k)
            sec(w, k->veli);
        w.sekme->setCurrentIndex(2);
        const QStringList isaretler = isaretle(w);

        QString baslik;
        QWidget* ust = nullptr;
        // The steps run while the payments window is open, and that window opens boxes of its own.
        // Each inner answer is therefore set up inside this handler, just before the button that
        // needs it.
        test::sonraki_kutu([&](QWidget* k_) {
            auto* p = qobject_cast<odemeler::OdemelerPenceresi*>(k_);
            QVERIFY(p);
            baslik = p->windowTitle();
            ust = p->parentWidget();
            if (eylem == u"sil") {
                // Ayşe's payment of 15.02.2026, the last row.
                p->tablo->setCurrentCell(p->tablo->rowCount() - 1, 0);
                test::sonraki_kutu_yanitla(QMessageBox::Yes);
                test::bas(p, QStringLiteral("Seçili ödemeyi sil"));
                test::bas(p, QStringLiteral("Kapat"));
            } else if (eylem == u"ekle") {
                test::sonraki_kutu([&](QWidget* d_) {
                    auto* d = qobject_cast<F::OdemeFormu*>(d_);
                    QVERIFY(d);
                    // The list of everybody has no fixed person, so the form offers the person box
                    // and the payer must be chosen in it.
                    d->k->setCurrentIndex(d->k->findData(k->veli));
                    d->y->setText(QStringLiteral("50"));
                    d->s->setCurrentIndex(d->s->findData(QStringLiteral("EFT")));
                    test::bas(d, QStringLiteral("Kaydet"));
                });
                test::bas(p, QStringLiteral("Yeni ödeme"));
                // Closed with Escape, while the deletion closes with Kapat: the change must count
                // however the window is left.
                QTest::keyClick(p, Qt::Key_Escape);
            } else {
                test::bas(p, QStringLiteral("Kapat"));
            }
        });
        test::bas(&w, QStringLiteral("Ödemeler"));
        QVERIFY(!test::bekleyen_kutu());
        QCOMPARE(baslik, QStringLiteral("Ödemeler — tüm personel"));
        QCOMPARE(ust, &w);
        QCOMPARE(w.sekme->currentIndex(), 2);
        QCOMPARE(w.durum->currentMessage(), QString());

        if (!yenilenir) {
            QCOMPARE(isaretli(w), isaretler);
            // Without people there is no selection before or after, so the expected value is an
            // empty optional and not an id of 0.
            QCOMPARE(w.pid, k ? std::optional<qint64>(k->veli) : std::nullopt);
            return;
        }
        // No mark is left, so the people list was refilled as well. That is why the next two
        // checks ask for the selection again, in pid and in the list's current item.
        QCOMPARE(isaretli(w), QStringList{});
        QCOMPARE(w.pid, k->veli);
        QCOMPARE(w.liste->currentItem()->data(Qt::UserRole).toLongLong(), k->veli);
        if (eylem == u"sil") {
            QCOMPARE(O::liste(f.v(), k->ayse).size(), 2);
            // The record of 15.02.2026 was the oldest of Ayşe's three; with it gone, o2 is the
            // last.
            QCOMPARE(O::liste(f.v(), k->ayse).last().id, k->o2);
        } else {
            QCOMPARE(O::liste(f.v(), k->veli).size(), 2);
            QCOMPARE(satir(w.odemeler, 0), (QStringList{"04.03.2026", "50,00 ₺", "EFT", ""}));
            // Veli's 100 ₺ from the preparation plus the 50 ₺ just added.
            QCOMPARE(w.k_odenen->deger->text(), QStringLiteral("150,00 ₺"));
        }
    }
};

ZELVORANT_PENCERE_TESTI(OdemeKomutlariTesti)

#include "odeme_komutlari_testi.moc"
