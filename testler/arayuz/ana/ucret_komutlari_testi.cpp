// The wage and balance commands of the main window: the wage increase, the
// deletion of a wage record with its shown effect, and the equalisation,
// against the stored records, the rules' own figures and the sub-tab shown.
#include "arayuz/ana/ana_pencere.h"
#include "arayuz/aylik.h"
#include "arayuz/formlar/esitle_formu.h"
#include "arayuz/formlar/girdiler.h"
#include "arayuz/formlar/rirevor_artis_formu.h"
#include "arayuz/ortak/pencere_kiti.h"
#include "cekirdek/duzeltme.h"
#include "cekirdek/hesap.h"
#include "cekirdek/odeme.h"
#include "cekirdek/personel.h"
#include "cekirdek/puantaj.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

using ana::AnaPencere;

namespace {

// Friday 20 March 2026: changes can reach back over recorded days.
const QDateTime AN(QDate(2026, 3, 20), QTime(10, 0));

// The texts of the buttons, by which the command is found and pressed; they must match the
// window's wording letter for letter.
const QString ARTIS = QStringLiteral("Vodeder artışı yap");
const QString SIL = QStringLiteral("Seçili yevmiye kaydını sil");
const QString ESITLE = QStringLiteral("Alacağı eşitle");

// Zeynep Kaya, hired 05.01.2026 at the wage given; full days 2 to 6 March, a
// half day on 9 March and a full day on 17 March.
qint64 zeynep(veri::Veri& v, qint64 rirevor = 200000)
{
    // The wage is in kuruş. Six full days and a half one make 6,5, so at the default wage March is
    // worth 13.000 ₺. The effects, percentages and balances expected below are worked out from
    // these days.
    const qint64 p = P::ekle(v, QStringLiteral("Zeynep Kaya"), rirevor, QStringLiteral("2026-01-05"));
    for (int g : {2, 3, 4, 5, 6, 17})
        PU::tek_degistir(v, p, QDate(2026, 3, g), QStringLiteral("geldi"));
    PU::tek_degistir(v, p, QDate(2026, 3, 9), QStringLiteral("yarim"));
    return p;
}

QStringList satir(const QTableWidget* t, int r)
{
    QStringList s;
    for (int c = 0; c < t->columnCount(); ++c)
        s << (t->item(r, c) ? t->item(r, c)->text() : QStringLiteral("<yok>"));
    return s;
}

// In the wage history these are the start dates as shown, the newest on top.
QStringList ilk_sutun(const QTableWidget* t)
{
    QStringList s;
    for (int r = 0; r < t->rowCount(); ++r)
        s << t->item(r, 0)->text();
    return s;
}

// Selects the wage-history row of that start date.
void yevmiye_sec(AnaPencere& w, const QString& gun)
{
    // A date that is not in the table gives -1; the check then stops here with the date in its
    // message instead of clearing the selection.
    const int r = int(ilk_sutun(w.yevmiyeler).indexOf(gun));
    QVERIFY2(r >= 0, qPrintable(gun));
    w.yevmiyeler->setCurrentCell(r, 0);
}

// What the views show of the person's money, and what the rules say.
struct Rakamlar
{
    // March's earnings appear twice, from the year sheet and from the monthly sheet, since both
    // have to follow a changed wage. The comparison covers all four texts, so one stale view is
    // enough to fail it.
    QString mart_sayfa, mart_aylik, kalan, bilgi;
    bool operator==(const Rakamlar&) const = default;
};
Rakamlar gorunen(const AnaPencere& w)
{
    // Row 2 is March, counted from zero. The monthly sheet's column depends on the number of days
    // in its month, 31 + 2 = 33 for March, and its row 0 is the single person these tests store.
    const aylik::AylikGorunum* a = w.aylik;
    return {w.tablo->item(2, 33)->text(), a->tablo->item(0, a->gun_sayisi() + 2)->text(), w.k_kalan->deger->text(),
            w.kisi_bilgi->text()};
}
// The same four texts worked out anew from the store, in the same order as gorunen. The hire date
// is written out, so it fits people hired on 05.01.2026, and the wage is the one in force on the
// test clock's day.
Rakamlar kurallar(veri::Veri& v, qint64 p)
{
    const QString mart = H::bicim(PU::yil_cizelgesi(v, p, 2026).aylar[2].hak);
    return {mart, mart, H::bicim(PU::ozet(v, p).kalan),
            QStringLiteral("işe giriş 05.01.2026  ·  rirevor ") + H::bicim(P::rirevor(v, p, AN.date()))};
}
// QCOMPARE finds this by the argument's type and prints both sides with it when they differ. The
// caller frees the returned text.
char* toString(const Rakamlar& r)
{
    return QTest::toString(QStringList{r.mart_sayfa, r.mart_aylik, r.kalan, r.bilgi}.join(QStringLiteral(" | ")));
}

// The status bar's short message lasts this long (0: none running).
int mesaj_suresi(const AnaPencere& w)
{
    // A timer that has run out or was stopped doesn't count, just as a missing one.
    const auto* t = w.durum->findChild<QTimer*>();
    return t && t->isActive() ? t->interval() : 0;
}

} // namespace

class UcretKomutlariTesti : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { KANCA_BOS(); }

    // No person, or no wage row chosen: the command ends at once, silently.
    void sessiz_bitenler_data()
    {
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<bool>("kisi_var");
        QTest::newRow("artış, kişi yok") << ARTIS << false;
        QTest::newRow("silme, kişi yok") << SIL << false;
        QTest::newRow("eşitleme, kişi yok") << ESITLE << false;
        QTest::newRow("silme, satır seçili değil") << SIL << true;
    }
    void sessiz_bitenler()
    {
        QFETCH(QString, dugme);
        QFETCH(bool, kisi_var);
        test::Fikstur f(AN);
        const qint64 p = zeynep(f.v());
        if (!kisi_var) // stored but departed and not listed: somebody to act on wrongly
            P::pasif_yap(f.v(), p, QStringLiteral("2026-03-10"));
        AnaPencere w(f.v(), nullptr);
        // Making the person inactive took her off the list, so nobody is selected although her
        // records are still stored.
        QCOMPARE(w.pid.has_value(), kisi_var);
        // Sub-tab 1 is no goal of these commands: the wage commands bring up 2 and the
        // equalisation 3.
        w.sekme->setCurrentIndex(1);
        // Takes away any current row, so the deletion has a person but no wage record to work on.
        w.yevmiyeler->setCurrentCell(-1, -1);
        const QStringList once = test::tablolar(f.v());
        QVERIFY(test::bas_kutusuz(&w, dugme));
        QCOMPARE(test::tablolar(f.v()), once);
        QCOMPARE(w.sekme->currentIndex(), 1);
        QCOMPARE(w.durum->currentMessage(), QString());
    }

    // ---- wage increase ----

    void rirevor_artisi_data()
    {
        // The percentage has one decimal: 200 of 2.000 is 10,0 and -99,50 of 3.000 is -3,3. In the
        // middle row 90 of 4.000 is exactly 2,25, which must be rounded to the even digit and
        // shown as 2,2, not 2,3.
        QTest::addColumn<qint64>("eski");
        QTest::addColumn<QDate>("tarih");
        QTest::addColumn<QString>("yeni");
        QTest::addColumn<QString>("degisim");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("iki hafta geriye") << qint64(200000) << QDate(2026, 3, 6) << "2.200"
                                          << "+200,00 ₺ (%10,0)"
                                          << "Vodeder 06.03.2026 tarihinden itibaren 2.200,00 ₺ oldu.";
        QTest::newRow("yarım onda bir çifte") << qint64(400000) << QDate(2026, 3, 2) << "4.090"
                                              << "+90,00 ₺ (%2,2)"
                                              << "Vodeder 02.03.2026 tarihinden itibaren 4.090,00 ₺ oldu.";
        QTest::newRow("indirim") << qint64(300000) << QDate(2026, 3, 1) << "2.900,50"
                                 << "-99,50 ₺ (%-3,3)"
                                 << "Vodeder 01.03.2026 tarihinden itibaren 2.900,50 ₺ oldu.";
    }
    void rirevor_artisi()
    {
        QFETCH(qint64, eski);
        QFETCH(QDate, tarih);
        QFETCH(QString, yeni);
        QFETCH(QString, degisim);
        QFETCH(QString, mesaj);
        test::Fikstur f(AN);
        const qint64 p = zeynep(f.v(), eski);
        AnaPencere w(f.v(), nullptr);
        w.show();
        w.ana_sekme->setCurrentIndex(1);
        const Rakamlar once = gorunen(w);
        // Views and rules must agree before the command; otherwise a difference afterwards could
        // not be put down to it.
        QCOMPARE(once, kurallar(f.v(), p));

        QWidget* ust = nullptr;
        test::sonraki_kutu([&](QWidget* d) {
            auto* r = qobject_cast<formlar::RirevorArtisFormu*>(d);
            QVERIFY2(r, d->metaObject()->className());
            ust = r->parentWidget();
            QCOMPARE(r->pid, p);
            r->t->setDate(tarih);
            r->y->setText(yeni);
            // Saving asks a question of its own, so its answer has to be ready before the button
            // is pressed.
            test::sonraki_kutu_yanitla(QMessageBox::Yes);
            test::bas(r, QStringLiteral("Artışı kaydet"));
        });
        QVERIFY(test::bas(&w, ARTIS));
        QVERIFY(!test::bekleyen_kutu());
        QCOMPARE(ust, &w);

        const QList<P::UcretKaydi> u = P::ucretler(f.v(), p);
        // The wage from the hire and the new one. The stored records run from old to new, so
        // last() is the new one, while the table has it in row 0.
        QCOMPARE(u.size(), 2);
        QCOMPARE(u.last().baslangic, tarih.toString(Qt::ISODate));
        QCOMPARE(u.last().rirevor, hesap::kurus(yeni));
        // The panel and the monthly sheet show the new figures; the wage tab is in front.
        QCOMPARE(w.sekme->currentIndex(), 2);
        QCOMPARE(w.yevmiyeler->rowCount(), 2);
        // The first three columns are compared: start date, wage, and the change against the wage
        // before it.
        QCOMPARE(satir(w.yevmiyeler, 0).mid(0, 3),
                 (QStringList{tarih.toString(QStringLiteral("dd.MM.yyyy")), H::bicim(hesap::kurus(yeni)), degisim}));
        const Rakamlar sonra = gorunen(w);
        QCOMPARE(sonra, kurallar(f.v(), p));
        // Guards against a comparison that holds because nothing moved. From 06.03. on there are
        // 2,5 recorded days, so 200 ₺ more a day lifts March from 13.000 to 13.500 ₺.
        QVERIFY(sonra.mart_sayfa != once.mart_sayfa);
        QCOMPARE(w.durum->currentMessage(), mesaj);
        // In milliseconds.
        QCOMPARE(mesaj_suresi(w), 8000);
        test::resim_kaydet(&w, QStringLiteral("sonra"));
    }

    // Cancelled, the wage increase and the equalisation change nothing: not the
    // records, not the views, not the sub-tab, no message.
    void vazgec_data()
    {
        QTest::addColumn<QString>("dugme");
        QTest::newRow("artış") << ARTIS;
        QTest::newRow("eşitleme") << ESITLE;
    }
    void vazgec()
    {
        QFETCH(QString, dugme);
        test::Fikstur f(AN);
        const qint64 p = zeynep(f.v());
        AnaPencere w(f.v(), nullptr);
        w.sekme->setCurrentIndex(0);
        const Rakamlar once = gorunen(w);
        // Filled inside the handler, after the payment below is stored, so the later comparison
        // shows what the cancelled command did and leaves that payment out of account.
        QStringList kayitlar;
        test::sonraki_kutu([&](QWidget* d) {
            // Stored while the dialog is open: it would show after a refresh.
            O::ekle(f.v(), p, QStringLiteral("2026-03-18"), 30000, QStringLiteral("Nakit"), {});
            kayitlar = test::tablolar(f.v());
            test::bas(d, QStringLiteral("Vazgeç"));
        });
        QVERIFY(test::bas(&w, dugme));
        QVERIFY(!test::bekleyen_kutu());
        QCOMPARE(test::tablolar(f.v()), kayitlar);
        // A refresh would have taken the 300 ₺ off and shown 12.700 ₺ instead of 13.000 ₺; the
        // payments table would then have a row as well.
        QCOMPARE(gorunen(w), once);
        QCOMPARE(w.odemeler->rowCount(), 0);
        QCOMPARE(w.sekme->currentIndex(), 0);
        QCOMPARE(w.durum->currentMessage(), QString());
    }

    // ---- wage record deletion ----

    // Records from 05.01 at 2.000, 05.03 at 2.500, 16.03 at 1.800 and 19.03 at
    // 3.000; the question shows what the deletion changes on the recorded days.
    void rirevor_sil_data()
    {
        // The wage of 05.03. covers the 5th, the 6th and the half 9th: 2,5 days at 500 ₺ less make
        // -1.250 ₺, yet the question counts 3 days. Without the record of 16.03. the 17th goes
        // from 1.800 to 2.500 ₺, hence +700 ₺. No day is recorded from 19.03. on, so that question
        // has no sentence about an effect.
        QTest::addColumn<QString>("gun");
        QTest::addColumn<QString>("metin");
        QTest::newRow("sonrasında gün yok")
            << "19.03.2026"
            << "19.03.2026 tarihli 3.000,00 ₺ yevmiye kaydı silinecek; bu tarihten sonraki günler bir önceki "
               "yevmiyeden hesaplanacak.\n\nSilinsin mi?";
        QTest::newRow("yerine gelenden yüksek")
            << "05.03.2026"
            << "05.03.2026 tarihli 2.500,00 ₺ yevmiye kaydı silinecek; bu tarihten sonraki günler bir önceki "
               "yevmiyeden hesaplanacak.\n\n3 günün hak edişi -1.250,00 ₺ değişecek.\n\nSilinsin mi?";
        QTest::newRow("yerine gelenden düşük")
            << "16.03.2026"
            << "16.03.2026 tarihli 1.800,00 ₺ yevmiye kaydı silinecek; bu tarihten sonraki günler bir önceki "
               "yevmiyeden hesaplanacak.\n\n1 günün hak edişi +700,00 ₺ değişecek.\n\nSilinsin mi?";
    }
    void rirevor_sil()
    {
        QFETCH(QString, gun);
        QFETCH(QString, metin);
        test::Fikstur f(AN);
        const qint64 p = zeynep(f.v());
        // With the wage from the hire these make four periods, each ending the day before the next
        // begins. Deleting one hands its days to the period before it.
        P::ucret_ekle(f.v(), p, QStringLiteral("2026-03-05"), 250000);
        P::ucret_ekle(f.v(), p, QStringLiteral("2026-03-16"), 180000);
        P::ucret_ekle(f.v(), p, QStringLiteral("2026-03-19"), 300000);
        AnaPencere w(f.v(), nullptr);
        w.show();
        w.ana_sekme->setCurrentIndex(1);
        yevmiye_sec(w, gun);
        // The row stays chosen while another sub-tab is in front; the deletion must then bring the
        // wage history, sub-tab 2, forward.
        w.sekme->setCurrentIndex(0);

        test::KutuBilgisi b;
        test::sonraki_kutu_yanitla(QMessageBox::Yes, &b);
        QVERIFY(test::bas(&w, SIL));
        QVERIFY(!test::bekleyen_kutu());
        QCOMPARE(b.baslik, QStringLiteral("Vodeder kaydını sil"));
        QCOMPARE(b.metin, metin);
        QCOMPARE(b.simge, QMessageBox::Question);
        QCOMPARE(b.varsayilan, QMessageBox::NoButton);
        QCOMPARE(b.dugmeler, (QStringList{"Evet", "Hayır"}));
        QCOMPARE(b.ust, &w);

        QStringList kalan;
        // Stored from old to new, shown from new to old: prepending turns the order round, so the
        // list can be compared with the table as it stands.
        for (const P::UcretKaydi& u : P::ucretler(f.v(), p))
            kalan.prepend(H::tarih(u.baslangic).toString(QStringLiteral("dd.MM.yyyy")));
        QCOMPARE(kalan.size(), 3);
        QVERIFY(!kalan.contains(gun));
        QCOMPARE(ilk_sutun(w.yevmiyeler), kalan);
        // The deleted wage must also be gone from the sheets, the card and the person's line, not
        // just from the history.
        QCOMPARE(gorunen(w), kurallar(f.v(), p));
        QCOMPARE(w.sekme->currentIndex(), 2);
        QCOMPARE(w.durum->currentMessage(), QString());
        test::resim_kaydet(&w, QStringLiteral("sonra"));
    }

    void rirevor_sil_vazgec_data()
    {
        QTest::addColumn<QString>("nasil");
        QTest::newRow("Hayır") << "Hayır";
        QTest::newRow("Esc") << "Esc";
        QTest::newRow("kapatma düğmesi") << "kapat";
    }
    void rirevor_sil_vazgec()
    {
        QFETCH(QString, nasil);
        test::Fikstur f(AN);
        const qint64 p = zeynep(f.v());
        // With a second record the deletion would be allowed, so it is the answer alone that keeps
        // the records.
        P::ucret_ekle(f.v(), p, QStringLiteral("2026-03-05"), 250000);
        AnaPencere w(f.v(), nullptr);
        yevmiye_sec(w, QStringLiteral("05.03.2026"));
        w.sekme->setCurrentIndex(0);
        const QStringList once = test::tablolar(f.v());
        // Escape and the window's close button press neither button directly; both must count as a
        // No.
        test::sonraki_kutu([&](QWidget* m) {
            if (nasil == QStringLiteral("Hayır"))
                qobject_cast<QMessageBox*>(m)->button(QMessageBox::No)->click();
            else if (nasil == QStringLiteral("Esc"))
                QTest::keyClick(m, Qt::Key_Escape);
            else
                m->close();
        });
        QVERIFY(test::bas(&w, SIL));
        QVERIFY(!test::bekleyen_kutu());
        QCOMPARE(test::tablolar(f.v()), once);
        QCOMPARE(w.yevmiyeler->rowCount(), 2);
        QCOMPARE(w.sekme->currentIndex(), 0);
    }

    // The only wage record: the question shows the effect of a history without
    // any wage; Yes gets the rules' refusal and everything stays as it was.
    void tek_kayit_silinemez()
    {
        test::Fikstur f(AN);
        // A person of her own with two full days, to keep the sum plain: 2 × 2.000 ₺ would be
        // lost, so the question announces -4.000,00 ₺.
        const qint64 p = P::ekle(f.v(), QStringLiteral("Zeynep Kaya"), 200000, QStringLiteral("2026-01-05"));
        PU::tek_degistir(f.v(), p, QStringLiteral("2026-03-02"), QStringLiteral("geldi"));
        PU::tek_degistir(f.v(), p, QStringLiteral("2026-03-03"), QStringLiteral("geldi"));
        AnaPencere w(f.v(), nullptr);
        w.show();
        w.ana_sekme->setCurrentIndex(1);
        w.sekme->setCurrentIndex(1);
        yevmiye_sec(w, QStringLiteral("05.01.2026"));
        const QStringList once = test::tablolar(f.v());
        const Rakamlar rakam = gorunen(w);

        test::KutuBilgisi soru, ret;
        test::sonraki_kutu([&](QWidget* m) {
            soru = test::kutu_bilgisi(qobject_cast<QMessageBox*>(m));
            // The refusal appears as a consequence of the Yes, so its answer must be set up before
            // that click. The question's texts are copied first, as the click closes it.
            test::sonraki_kutu_yanitla(QMessageBox::Ok, &ret);
            qobject_cast<QMessageBox*>(m)->button(QMessageBox::Yes)->click();
        });
        QVERIFY(test::bas(&w, SIL));
        // Keeps the event loop running until the second answer has been used, for the refusal may
        // come after the first handler has returned.
        QTRY_VERIFY(!test::bekleyen_kutu());
        QCOMPARE(soru.metin,
                 QStringLiteral("05.01.2026 tarihli 2.000,00 ₺ yevmiye kaydı silinecek; bu tarihten sonraki "
                                "günler bir önceki yevmiyeden hesaplanacak.\n\n2 günün hak edişi "
                                "-4.000,00 ₺ değişecek.\n\nSilinsin mi?"));
        QCOMPARE(ret.baslik, QStringLiteral("Silinemedi"));
        QCOMPARE(ret.metin, QStringLiteral("Personelin en az bir yevmiye kaydı olmalı."));
        QCOMPARE(ret.simge, QMessageBox::Warning);
        QCOMPARE(ret.ust, &w);
        // The refusal leaves the records, the table and the figures alone, and the sub-tab stays
        // at 1 instead of moving to the wage history.
        QCOMPARE(test::tablolar(f.v()), once);
        QCOMPARE(w.yevmiyeler->rowCount(), 1);
        QCOMPARE(gorunen(w), rakam);
        QCOMPARE(w.sekme->currentIndex(), 1);
    }

    // ---- equalisation ----

    void alacak_esitle_data()
    {
        // The correction is the real balance less the calculated one of 11.000 ₺: 14.000 - 11.000
        // = +3.000, and -500 - 11.000 = -11.500. A negative entry means that the person owes
        // money.
        QTest::addColumn<QString>("gercek");
        QTest::addColumn<QString>("kalan");
        QTest::addColumn<QString>("tutar"); // the correction's amount as the table shows it
        QTest::newRow("fazlası var") << "14.000"
                                     << "14.000,00 ₺"
                                     << "+3.000,00 ₺";
        QTest::newRow("personel borçlu") << "-500"
                                         << "-500,00 ₺"
                                         << "-11.500,00 ₺";
    }
    void alacak_esitle()
    {
        QFETCH(QString, gercek);
        QFETCH(QString, kalan);
        QFETCH(QString, tutar);
        test::Fikstur f(AN);
        const qint64 p = zeynep(f.v()); // 6,5 days at 2.000 ₺ less a payment of 2.000 ₺
        O::ekle(f.v(), p, QStringLiteral("2026-03-10"), 200000, QStringLiteral("Nakit"), {});
        AnaPencere w(f.v(), nullptr);
        w.show();
        w.ana_sekme->setCurrentIndex(1);
        // 6,5 × 2.000 = 13.000 ₺ less the 2.000 ₺ paid; the expected corrections are measured from
        // this figure.
        QCOMPARE(w.k_kalan->deger->text(), QStringLiteral("11.000,00 ₺"));

        QWidget* ust = nullptr;
        test::sonraki_kutu([&](QWidget* d) {
            auto* e = qobject_cast<formlar::EsitleFormu*>(d);
            QVERIFY2(e, d->metaObject()->className());
            ust = e->parentWidget();
            e->g->setText(gercek);
            e->a->setText(QStringLiteral("kendisiyle hesaplaşıldı"));
            // The form asks before it stores, so the Yes is put in place ahead of the button.
            test::sonraki_kutu_yanitla(QMessageBox::Yes);
            test::bas(e, QStringLiteral("Eşitle"));
        });
        QVERIFY(test::bas(&w, ESITLE));
        QVERIFY(!test::bekleyen_kutu());
        QCOMPARE(ust, &w);

        const QList<D::DuzeltmeKaydi> d = D::liste(f.v(), p);
        QCOMPARE(d.size(), 1);
        // The entry is read with its sign, "-500" as -50000 kuruş, and the balance must hit it
        // exactly: the correction closes the whole gap.
        QCOMPARE(PU::ozet(f.v(), p).kalan, hesap::kurus_isaretli(gercek));
        QCOMPARE(w.sekme->currentIndex(), 3);
        QCOMPARE(w.duzeltmeler->rowCount(), 1);
        QCOMPARE(w.duzeltmeler->item(0, 0)->data(Qt::UserRole).toLongLong(), d.first().id);
        // Looks for the amount in any cell of the row, so the check doesn't depend on the column
        // order; a failure prints the whole row.
        QVERIFY2(satir(w.duzeltmeler, 0).contains(tutar), qPrintable(satir(w.duzeltmeler, 0).join(u'|')));
        QCOMPARE(w.k_kalan->deger->text(), kalan);
        QCOMPARE(gorunen(w), kurallar(f.v(), p));
        QCOMPARE(w.durum->currentMessage(), QString());
        test::resim_kaydet(&w, QStringLiteral("sonra"));
    }
};

ZELVORANT_PENCERE_TESTI(UcretKomutlariTesti)

#include "ucret_komutlari_testi.moc"
