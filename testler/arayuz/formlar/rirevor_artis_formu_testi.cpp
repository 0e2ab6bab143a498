// The wage increase dialog: the live effect against the rules' own effect,
// the checks, the confirmation and the one wage record it writes.
#include "arayuz/formlar/rirevor_artis_formu.h"

#include "arayuz/formlar/girdiler.h"
#include "arayuz/ortak/pencere_kiti.h"
#include "arayuz/tema.h"
#include "cekirdek/personel.h"
#include "cekirdek/puantaj.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Serves twice in etki: as the expected line, and as a sign that the row has no effect to be
// computed.
const QString KIRMIZI_ISTEM =
    QStringLiteral("<span style='color:#DC2626'>Artışın geçerli olacağı tarihi seçin.</span>");
const QString YEVMIYE_YOK = QStringLiteral("Yeni yevmiyeyi yazın.");
// The preview line and the warning at saving use this same text. For an unreadable wage the two
// differ, the preview saying it in fewer words.
const QString SINIR = QStringLiteral("Tutar çok büyük: en çok 1.000.000.000,00 ₺ yazılabilir.");

} // namespace

// The dialog does two things that must agree: the live line in etki, backed by _etki(), and the
// save, which repeats the figures in a question. Both are measured against P::zam_etkisi or
// against amounts worked out by hand, and the table dumps show that nothing is written before Yes.
class RirevorArtisFormuTesti : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::Fikstur> f;
    // Set anew by init, since each data row has its own database. The 0 is a placeholder until
    // then.
    qint64 pid = 0;

    // Days from 1 March on, all at 2.000 ₺ from the hire date.
    void gunler(const QStringList& durumlar, const QDate& ilk = QDate(2026, 3, 1))
    {
        QDate t = ilk;
        for (const QString& d : durumlar) {
            // A "-" writes nothing, but the date below still moves on, which leaves a gap between
            // recorded days. Overtime days get 90 minutes, the other kinds 0.
            if (d != QStringLiteral("-"))
                PU::tek_degistir(f->v(), pid, t, d, d == QStringLiteral("mesai") ? 90 : 0);
            t = t.addDays(1);
        }
    }

private slots:
    void init()
    {
        // Today is 20 March 2026: the increase can reach back over recorded days.
        f = std::make_unique<test::Fikstur>(QDateTime(QDate(2026, 3, 20), QTime(10, 0)));
        // The person's first wage record is 2.000,00 ₺ from 5 January 2026. The tests below build
        // on this amount and this start.
        pid = P::ekle(f->v(), QStringLiteral("Zeynep Kaya"), 200000, QStringLiteral("2026-01-05"));
    }
    void cleanup()
    {
        f.reset();
        KANCA_BOS();
    }

    void yapi()
    {
        // A second wage that started ten days before today, so the current wage and the first one
        // differ and the label shows which of them was taken.
        P::ucret_ekle(f->v(), pid, QStringLiteral("2026-03-10"), 210000);
        F::RirevorArtisFormu d(f->v(), pid);
        d.show();
        test::resim_kaydet(&d, QStringLiteral("acilis"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Vodeder artışı — Zeynep Kaya"));
        auto* lay = qobject_cast<QVBoxLayout*>(d.layout());
        QCOMPARE(lay->contentsMargins(), QMargins(22, 18, 22, 16));
        QCOMPARE(lay->spacing(), 10);
        auto* form = d.findChild<QFormLayout*>();
        QCOMPARE(form->verticalSpacing(), 9);
        QStringList etiket;
        // Each row is expected to have a label here, so the item is used without a check for null.
        for (int i = 0; i < form->rowCount(); ++i)
            etiket << qobject_cast<QLabel*>(form->itemAt(i, QFormLayout::LabelRole)->widget())->text();
        QCOMPARE(etiket, (QStringList{"Şu anki yevmiye", "Hangi tarihten itibaren? *", "Yeni günlük yevmiye (₺) *"}));
        // The wage in force today, not on the hire date.
        QCOMPARE(qobject_cast<QLabel*>(form->itemAt(0, QFormLayout::FieldRole)->widget())->text(),
                 QStringLiteral("<b>2.100,00 ₺</b>"));
        // The date box opens without a choice. The increase date is not preset to today, so the
        // user has to pick it.
        QCOMPARE(d.t->text(), QStringLiteral("— tarih seçin —"));
        QCOMPARE(d.y->text(), QString());
        QCOMPARE(d.y->placeholderText(), QStringLiteral("örn. 2.200"));
        QCOMPARE(d.etki->text(), KIRMIZI_ISTEM);
        QCOMPARE(d.etki->objectName(), tema::sinif::ETIKET);
        QVERIFY(d.etki->wordWrap());
        // The warning is the first item of the outer layout, above the form.
        auto* uyari = qobject_cast<QLabel*>(lay->itemAt(0)->widget());
        QVERIFY(uyari->text().startsWith(QStringLiteral("⚠ Yeni yevmiye <b>seçtiğiniz tarihten itibaren</b>")));
        QCOMPARE(uyari->styleSheet(),
                 QStringLiteral("background:#FFEDD5; border:1px solid #FBC99A; border-radius:10px; padding:10px;"));
        // Checks the drawn picture, as a style sheet can be set and still not take effect. The
        // point 4 pixels down lies below the 1 pixel border and inside the 10 pixel padding, so
        // neither border nor text can cover the background colour.
        QVERIFY(test::renk_yakin(test::resim(uyari).pixel(uyari->width() / 2, 4), tema::TURUNCU_ACIK));
        auto* kutu = d.findChild<QDialogButtonBox*>();
        QCOMPARE(kutu->button(QDialogButtonBox::Save)->text(), QStringLiteral("Artışı kaydet"));
        QCOMPARE(kutu->button(QDialogButtonBox::Save)->objectName(), tema::sinif::BIRINCIL);
        QCOMPARE(kutu->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Vazgeç"));
        QCOMPARE(d.minimumWidth(), 500);
    }

    // The example of the design: twelve full days since 1 March, 2.000 → 2.200.
    void ornek()
    {
        // Twelve days from 1 to 12 March, each worth 200,00 ₺ more: 12 × 200 = 2.400,00 ₺.
        gunler(QStringList(12, QStringLiteral("geldi")));
        F::RirevorArtisFormu d(f->v(), pid);
        d.show();
        d.t->setDate(QDate(2026, 3, 1));
        d.y->setText(QStringLiteral("2.200"));
        test::resim_kaydet(&d, QStringLiteral("etki"));
        QCOMPARE(d.etki->text(),
                 QStringLiteral("01.03.2026 tarihinden itibaren: 2.000,00 ₺ → <b>2.200,00 ₺</b>. Bu tarihten bugüne "
                                "kayıtlı <b>12 gün</b> yeniden hesaplanacak; hak ediş <b>+2.400,00 ₺</b> değişecek."));
    }

    // The live line follows every change and carries the rules' own figures.
    void etki_data()
    {
        QTest::addColumn<QStringList>("durumlar"); // from 1 March; "-" a day without record
        QTest::addColumn<QString>("ek_ucret");     // "YYYY-MM-DD=kuruş", a later record
        QTest::addColumn<QDate>("tarih");
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<QString>("etki"); // the exact line, or "*" for a line checked against zam_etkisi
        const QStringList uc{"geldi", "geldi", "geldi"};
        // The date is asked for first, even when the amount is already good.
        QTest::newRow("tarih yok, tutar var") << uc << "" << QDate() << "2.200" << KIRMIZI_ISTEM;
        QTest::newRow("tutar boş") << uc << "" << QDate(2026, 3, 1) << "" << YEVMIYE_YOK;
        QTest::newRow("tutar harf") << uc << "" << QDate(2026, 3, 1) << "abc" << YEVMIYE_YOK;
        QTest::newRow("tutar eksi") << uc << "" << QDate(2026, 3, 1) << "-5" << YEVMIYE_YOK;
        QTest::newRow("tutar sıfır") << uc << "" << QDate(2026, 3, 1) << "0" << YEVMIYE_YOK;
        QTest::newRow("yarım kuruştan az") << uc << "" << QDate(2026, 3, 1) << "0,004" << YEVMIYE_YOK;
        QTest::newRow("kuruşu taşan") << uc << "" << QDate(2026, 3, 1) << "99999999999999999999" << SINIR;
        // 5 × 10^16 ₺ is 5 × 10^18 kuruş, which still fits in a signed 64-bit number. This row
        // therefore meets the limit itself, while the one above is too large for the number type.
        QTest::newRow("sınırı aşan") << uc << "" << QDate(2026, 3, 1) << "50.000.000.000.000.000" << SINIR;
        // One kuruş over the limit, but without a date the prompt for the date still comes first.
        QTest::newRow("sınırı aşan, tarih yok") << uc << "" << QDate() << "1.000.000.000,01" << KIRMIZI_ISTEM;
        // An amount without a thousands dot and with one decimal is read as 220050 kuruş.
        QTest::newRow("kuruşlu") << uc << "" << QDate(2026, 3, 1) << "2200,5"
                                 << "*";
        // With an unchanged wage no day counts as repriced. The line therefore says that there are
        // no recorded days, although three are stored.
        QTest::newRow("aynı yevmiye")
            << uc << "" << QDate(2026, 3, 1) << "2.000"
            << "01.03.2026 tarihinden itibaren: 2.000,00 ₺ → <b>2.000,00 ₺</b>. Bu tarihten sonra kayıtlı gün yok; "
               "artış bundan sonraki günlere uygulanır.";
        // 3 × (1.800 - 2.000) = -600,00 ₺. A lower wage is previewed like a rise.
        QTest::newRow("düşük yevmiye")
            << uc << "" << QDate(2026, 3, 1) << "1.800"
            << "01.03.2026 tarihinden itibaren: 2.000,00 ₺ → <b>1.800,00 ₺</b>. Bu tarihten bugüne kayıtlı <b>3 "
               "gün</b> yeniden hesaplanacak; hak ediş <b>-600,00 ₺</b> değişecek.";
        // The recorded days end on 3 March, so the increase has nothing to reprice.
        QTest::newRow("son günden sonra") << uc << "" << QDate(2026, 3, 10) << "2.200"
                                          << "*";
        // A rise of one kuruş makes the rounding of half days and overtime visible. The figures
        // themselves are worked out in etki_rakamlari.
        QTest::newRow("yarım, mesai, gelmedi")
            << QStringList{"yarim", "mesai", "gelmedi", "-", "geldi"} << "" << QDate(2026, 3, 1) << "2.000,01"
            << "*";
        // A wage of 2.500 ₺ already starts on 6 March. The new one holds up to the day before, so
        // of the ten days those from 2 to 5 March are repriced.
        QTest::newRow("sonraki kayıt sınırlar")
            << QStringList(10, QStringLiteral("geldi")) << "2026-03-06=250000" << QDate(2026, 3, 2) << "2.200"
            << "*";
        // The increase starts before the first wage record of 5 January. The old wage in the line
        // is whatever zam_etkisi gives for such a date.
        QTest::newRow("ilk kayıttan önce") << QStringList{"geldi"} << "" << QDate(2025, 12, 1) << "2.200"
                                           << "*";
        // The chosen date is itself the start of a stored wage, 2.300 ₺ from 2 March.
        QTest::newRow("kayıtlı başlangıç") << uc << "2026-03-02=230000" << QDate(2026, 3, 2) << "2.200"
                                           << "*";
    }
    void etki()
    {
        QFETCH(QStringList, durumlar);
        QFETCH(QString, ek_ucret);
        QFETCH(QDate, tarih);
        QFETCH(QString, tutar);
        QFETCH(QString, etki);
        gunler(durumlar);
        // Splits "2026-03-06=250000" at the equals sign into the start date and the wage in kuruş.
        if (!ek_ucret.isEmpty())
            P::ucret_ekle(f->v(), pid, ek_ucret.section(u'=', 0, 0), ek_ucret.section(u'=', 1).toLongLong());
        const QStringList once = test::tablolar(f->v());
        F::RirevorArtisFormu d(f->v(), pid);
        d.show();
        // The amount goes in first and the date second, so it is the date's change that has to
        // bring the line up to date. In ornek the order is the other way round.
        d.y->setText(tutar);
        if (tarih.isValid())
            d.t->setDate(tarih);
        // Stays unset for the rows that end in a message. _etki() must then be unset as well, so
        // the text and the figures cannot drift apart.
        std::optional<P::ZamEtkisi> beklenen;
        if (etki != KIRMIZI_ISTEM && etki != YEVMIYE_YOK && etki != SINIR)
            beklenen = P::zam_etkisi(f->v(), pid, tarih, H::kurus(tutar));
        if (etki == QStringLiteral("*")) {
            const qint64 yeni = H::kurus(tutar);
            QString e = tarih.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" tarihinden itibaren: ") +
                        H::bicim(beklenen->eski) + QStringLiteral(" → <b>") + H::bicim(yeni) + QStringLiteral("</b>.");
            // The plus sign is put in by hand for a gain, while a loss brings its minus from
            // H::bicim. With no days the sentence about the coming days takes its place.
            if (beklenen->gun)
                e += QStringLiteral(
                         " Bu tarihten bugüne kayıtlı <b>%1 gün</b> yeniden hesaplanacak; hak ediş <b>%2%3</b> "
                         "değişecek.")
                         .arg(beklenen->gun)
                         .arg(beklenen->fark > 0 ? QStringLiteral("+") : QString(), H::bicim(beklenen->fark));
            else
                e += QStringLiteral(" Bu tarihten sonra kayıtlı gün yok; artış bundan sonraki günlere uygulanır.");
            etki = e;
        }
        test::resim_kaydet(&d, QStringLiteral("etki"));
        QCOMPARE(d.etki->text(), etki);
        QCOMPARE(d._etki(), beklenen);
        // The preview never writes.
        QCOMPARE(test::tablolar(f->v()), once);
    }

    // The figures the rules give for the harder cases, so the table above is not only self-consistent.
    void etki_rakamlari()
    {
        // Half a day, overtime, absence, a gap and a full day on 1 to 5 March. The wage record
        // added next starts on the 5th and takes that last day out of the count.
        gunler({"yarim", "mesai", "gelmedi", "-", "geldi"});
        P::ucret_ekle(f->v(), pid, QStringLiteral("2026-03-05"), 250000);
        F::RirevorArtisFormu d(f->v(), pid);
        // The dialog is not shown here: _etki() reads the boxes and does not depend on a visible
        // window.
        d.t->setDate(QDate(2026, 3, 1));
        d.y->setText(QStringLiteral("2.000,01"));
        // Half day: (200001 + 1) / 2 - (200000 + 1) / 2 = 1; overtime 90 of 480: 200001 + 37500 - 237500 = 1
        // (rounded each); the absent day and the later record's day do not count.
        QCOMPARE(d._etki(), (P::ZamEtkisi{2, 1 + 1, 200000}));
    }

    void tarih_geri_bos()
    {
        F::RirevorArtisFormu d(f->v(), pid);
        d.t->setDate(QDate(2026, 3, 1));
        d.y->setText(QStringLiteral("2.200"));
        QVERIFY(d.etki->text().startsWith(QStringLiteral("01.03.2026")));
        // BOS_TARIH is the value that stands for "no date chosen". Going back to it must remove
        // the old figures although the amount is still there.
        d.t->setDate(F::BOS_TARIH);
        QCOMPARE(d.etki->text(), KIRMIZI_ISTEM);
    }

    void ret_data()
    {
        QTest::addColumn<QDate>("tarih");
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<QString>("ileti");
        // Saving has its own, fuller messages, different from the short ones in the preview line.
        const QString tarih = QStringLiteral("Artışın hangi tarihten itibaren geçerli olacağını seçin.");
        const QString yev = QStringLiteral("Yeni günlük yevmiyeyi yazın (örn. 2.200).");
        QTest::newRow("hiçbiri") << QDate() << "" << tarih;
        QTest::newRow("tarih yok") << QDate() << "2.200" << tarih;
        QTest::newRow("tutar boş") << QDate(2026, 3, 1) << "" << yev;
        QTest::newRow("tutar harf") << QDate(2026, 3, 1) << "abc" << yev;
        QTest::newRow("tutar sıfır") << QDate(2026, 3, 1) << "0,00" << yev;
        QTest::newRow("tutar eksi") << QDate(2026, 3, 1) << "-5" << yev;
        QTest::newRow("kuruşu taşan") << QDate(2026, 3, 1) << "99999999999999999999" << SINIR;
        QTest::newRow("sınırı aşan") << QDate(2026, 3, 1) << "50.000.000.000.000.000" << SINIR;
    }
    void ret()
    {
        QFETCH(QDate, tarih);
        QFETCH(QString, tutar);
        QFETCH(QString, ileti);
        gunler({"geldi", "mesai", "geldi"});
        const QStringList once = test::tablolar(f->v());
        F::RirevorArtisFormu d(f->v(), pid);
        d.show();
        // Without a valid date the box is left as it opened, which is the state the user would be
        // in.
        if (tarih.isValid())
            d.t->setDate(tarih);
        d.y->setText(tutar);
        const auto b = test::bas_yanitla(&d, QStringLiteral("Artışı kaydet"));
        QCOMPARE(b.metin, ileti);
        QCOMPARE(b.simge, QMessageBox::Warning);
        QVERIFY(d.isVisible());
        QCOMPARE(d.y->text(), tutar);
        // tarih_veya_none turns the empty state into nullopt, so this one line covers rows with
        // and without a date.
        QCOMPARE(F::tarih_veya_none(d.t), tarih.isValid() ? std::optional<QDate>(tarih) : std::nullopt);
        QCOMPARE(test::tablolar(f->v()), once);
    }

    // The question repeats the figures; No writes nothing and asks again next time; Yes writes one record.
    void onay_data()
    {
        QTest::addColumn<int>("gun");
        QTest::addColumn<QString>("soru");
        // 3 × 200,00 ₺ = 600,00 ₺. The amount carries the same plus sign as the preview line.
        QTest::newRow("günlerle") << 3
                                  << "Zeynep Kaya: 01.03.2026 tarihinden itibaren yevmiye 2.000,00 ₺ → 2.200,00 ₺.\n\n"
                                     "Bu tarihten bugüne kayıtlı 3 günün hak edişi +600,00 ₺ değişecek.\n\n"
                                     "Onaylıyor musunuz?";
        // With no recorded days the middle paragraph is left out, and no "0 days" is shown.
        QTest::newRow("gün yok") << 0
                                 << "Zeynep Kaya: 01.03.2026 tarihinden itibaren yevmiye 2.000,00 ₺ → 2.200,00 ₺.\n\n"
                                    "Onaylıyor musunuz?";
    }
    void onay()
    {
        QFETCH(int, gun);
        QFETCH(QString, soru);
        // A count of 0 gives an empty list, and gunler then stores nothing.
        gunler(QStringList(gun, QStringLiteral("geldi")));
        const QStringList once = test::tablolar(f->v());
        F::RirevorArtisFormu d(f->v(), pid);
        d.show();
        d.t->setDate(QDate(2026, 3, 1));
        d.y->setText(QStringLiteral("2.200"));

        // The first press is answered with No. The dialog must stay open with its amount and the
        // tables unchanged, so that the second press can ask the same question again.
        test::KutuBilgisi b = test::bas_yanitla(&d, QStringLiteral("Artışı kaydet"), QMessageBox::No);
        QCOMPARE(b.baslik, QStringLiteral("Vodeder artışını onaylayın"));
        QCOMPARE(b.metin, soru);
        QCOMPARE(b.simge, QMessageBox::Question);
        QVERIFY(d.isVisible());
        QCOMPARE(d.y->text(), QStringLiteral("2.200"));
        QCOMPARE(test::tablolar(f->v()), once);

        b = test::bas_yanitla(&d, QStringLiteral("Artışı kaydet"), QMessageBox::Yes);
        QCOMPARE(b.metin, soru);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.tarih, QDate(2026, 3, 1));
        QCOMPARE(d.tutar, qint64(220000));
        // The first wage of 5 January stays in place and the new one follows it, which makes two
        // records.
        const auto u = P::ucretler(f->v(), pid);
        QCOMPARE(u.size(), 2);
        QCOMPARE(u[1].baslangic, QStringLiteral("2026-03-01"));
        QCOMPARE(u[1].rirevor, qint64(220000));
    }

    // A date that already starts a record replaces that record's wage.
    void ayni_baslangic()
    {
        F::RirevorArtisFormu d(f->v(), pid);
        d.show();
        // The start of the person's first wage record. The save overwrites its amount, so one
        // record is left and there are not two with the same start.
        d.t->setDate(QDate(2026, 1, 5));
        d.y->setText(QStringLiteral("2.100"));
        test::bas_yanitla(&d, QStringLiteral("Artışı kaydet"), QMessageBox::Yes);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        const auto u = P::ucretler(f->v(), pid);
        QCOMPARE(u.size(), 1);
        QCOMPARE(u[0].rirevor, qint64(210000));
    }

    void vazgec()
    {
        const QStringList once = test::tablolar(f->v());
        F::RirevorArtisFormu d(f->v(), pid);
        // Date and amount would be accepted as they are. That nothing is stored and tutar stays 0
        // is due to Vazgeç alone.
        d.t->setDate(QDate(2026, 3, 1));
        d.y->setText(QStringLiteral("2.200"));
        test::sonraki_kutu([](QWidget* w) { test::bas_kutusuz(w, QStringLiteral("Vazgeç")); });
        QCOMPARE(d.exec(), int(QDialog::Rejected));
        QCOMPARE(d.tutar, qint64(0));
        QCOMPARE(test::tablolar(f->v()), once);
    }

    // A wage within the limit whose repriced days still leave 64 bits (a day
    // stored with absurd overtime) is one the dialog cannot take: no preview,
    // the wage message at saving, nothing written.
    void hak_edisi_tasan()
    {
        PU::tek_degistir(f->v(), pid, QDate(2026, 3, 2), QStringLiteral("mesai"), 100'000'000'000);
        const QStringList once = test::tablolar(f->v());
        F::RirevorArtisFormu d(f->v(), pid);
        d.show();
        d.t->setDate(QDate(2026, 3, 1));
        // Exactly the limit, so the limit check lets it through and the failure comes from the
        // repricing.
        d.y->setText(QStringLiteral("1.000.000.000"));
        QCOMPARE(d.etki->text(), YEVMIYE_YOK);
        const auto b = test::bas_yanitla(&d, QStringLiteral("Artışı kaydet"));
        QCOMPARE(b.metin, QStringLiteral("Yeni günlük yevmiyeyi yazın (örn. 2.200)."));
        QVERIFY(d.isVisible());
        QCOMPARE(test::tablolar(f->v()), once);
    }

    // A fault in the stored days is no amount error: it is not turned into the
    // wage message but leaves the preview (and so reaches the error hook).
    void kayit_hatasi_gecer()
    {
        gunler({"mesai"});
        // Written past the rules, straight into the table: a working day of zero minutes, by which
        // overtime cannot be divided.
        f->v().yaz(QStringLiteral("UPDATE puantaj SET gunluk_dk=0"));
        F::RirevorArtisFormu d(f->v(), pid);
        {
            // Typed without the signal: the error is to come out of _etki here, not out of Qt's signal code.
            const QSignalBlocker engel(d.y);
            // The date box is not blocked, so its change does refresh the preview. It is set while
            // the amount is still empty, which ends in the request for a wage before any day is
            // repriced. In the opposite order the error would come up here.
            d.t->setDate(QDate(2026, 3, 1));
            d.y->setText(QStringLiteral("2.200"));
        }
        // The error has to leave _etki() with its own text. If it were handled like the overflow
        // above, the user would be told to correct a wage that is right.
        QVERIFY(test::hata_metni([&] { d._etki(); }, QStringLiteral("Günlük çalışma süresi sıfır olamaz.")));
    }
};

// As the class is defined in a .cpp file, its moc output is included right after it.
ZELVORANT_PENCERE_TESTI(RirevorArtisFormuTesti)
#include "rirevor_artis_formu_testi.moc"
