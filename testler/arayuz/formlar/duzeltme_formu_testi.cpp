// The correction dialog: direction, unsigned amount and reason checked in form
// order; the signed result its opener stores.
#include "arayuz/formlar/duzeltme_formu.h"

#include "arayuz/formlar/girdiler.h"
#include "arayuz/ortak/pencere_kiti.h"
#include "arayuz/tema.h"
#include "cekirdek/duzeltme.h"
#include "cekirdek/personel.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Drives the correction dialog through its own widgets (t, yon, y, a) and then reads the results
// it leaves in tarih, tutar and aciklama. The dialog is built from a name alone and gets no
// database, so kabul plays the opener and passes those results to D::ekle itself. Refusals run on
// a shown dialog that has to stay open, while acceptance and cancelling run inside exec(). The
// fixture is rebuilt around each case, so no stored record carries over from one row to the next.
class DuzeltmeFormuTesti : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::Fikstur> f;

private slots:
    void init() { f = std::make_unique<test::Fikstur>(); }
    void cleanup()
    {
        f.reset();
        KANCA_BOS();
    }

    void yapi()
    {
        F::DuzeltmeFormu d(QStringLiteral("Zeynep Kaya"));
        d.show();
        test::resim_kaydet(&d, QStringLiteral("duzeltme"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Düzeltme — Zeynep Kaya"));
        auto* lay = qobject_cast<QVBoxLayout*>(d.layout());
        QCOMPARE(lay->contentsMargins(), QMargins(22, 18, 22, 16));
        // The label is found by its position, so the explanatory text has to remain the first item
        // of the layout.
        auto* etiket = qobject_cast<QLabel*>(lay->itemAt(0)->widget());
        QCOMPARE(etiket->objectName(), tema::sinif::ETIKET);
        QVERIFY(etiket->wordWrap());
        QCOMPARE(etiket->text(),
                 QStringLiteral("Hangi günlerin eksik ya da yanlış işlendiğini bilmiyorsanız farkı tutar olarak girin. "
                                "Çizelgedeki günler değişmez; düzeltme Düzeltmeler sekmesinde nedeniyle birlikte "
                                "görünür."));
        auto* form = d.findChild<QFormLayout*>();
        QCOMPARE(form->verticalSpacing(), 9);
        QStringList etiketler;
        // Reading the labels row by row pins their order as well as their wording, and it needs a
        // QLabel in the label column of each row.
        for (int i = 0; i < form->rowCount(); ++i)
            etiketler << qobject_cast<QLabel*>(form->itemAt(i, QFormLayout::LabelRole)->widget())->text();
        QCOMPARE(etiketler, (QStringList{"Tarih", "Yön *", "Tutar (₺) *", "Açıklama (neden) *"}));
        // Nothing has set the box yet, so this is the date the dialog opens with. The expected day
        // is a constant, which ties it to the fixture's clock and not to the day the test runs.
        QCOMPARE(F::tarih_al(d.t), QDate(2026, 3, 4));
        QCOMPARE(d.yon->count(), 3);
        QCOMPARE(d.yon->currentIndex(), 0);
        QCOMPARE(d.yon->itemText(0), QStringLiteral("— seçin —"));
        // The placeholder carries no data at all, while the two real choices carry the factors 1
        // and -1. An invalid QVariant turns into 0 with toInt(), so it can't be mistaken for
        // either sign.
        QVERIFY(!d.yon->itemData(0).isValid());
        QCOMPARE(d.yon->itemText(1), QStringLiteral("Alacağı artır (+)"));
        QCOMPARE(d.yon->itemData(1).toInt(), 1);
        QCOMPARE(d.yon->itemText(2), QStringLiteral("Alacağı azalt (−)"));
        QCOMPARE(d.yon->itemData(2).toInt(), -1);
        QCOMPARE(d.y->placeholderText(), QStringLiteral("örn. 2.000"));
        QCOMPARE(d.a->placeholderText(), QStringLiteral("örn. Eylül'de 2 gün eksik işlenmiş"));
        QCOMPARE(d.minimumWidth(), 460);
        auto* kutu = d.findChild<QDialogButtonBox*>();
        QCOMPARE(kutu->button(QDialogButtonBox::Save)->text(), QStringLiteral("Kaydet"));
        QCOMPARE(kutu->button(QDialogButtonBox::Save)->objectName(), tema::sinif::BIRINCIL);
        QCOMPARE(kutu->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Vazgeç"));
    }

    // The yon column is the index in the combo box, not the sign: 0 is the placeholder, 1
    // increases, 2 decreases. Several rows leave more than one field wrong, and the expected
    // message then names the earliest one, which fixes the order direction, amount, reason.
    void ret_data()
    {
        QTest::addColumn<int>("yon");
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<QString>("neden");
        QTest::addColumn<QString>("ileti");
        const QString yon = QStringLiteral("Düzeltmenin yönünü seçin (alacağı artır / azalt).");
        const QString tutar = QStringLiteral("Tutarı yazın (örn. 4.000).");
        const QString neden = QStringLiteral("Düzeltmenin nedenini yazın.");
        const QString sinir = QStringLiteral("Tutar çok büyük: en çok 1.000.000.000,00 ₺ yazılabilir.");
        QTest::newRow("hiçbiri: yalnız yön") << 0 << ""
                                             << "" << yon;
        QTest::newRow("yön yok, gerisi var") << 0 << "1.500"
                                             << "neden" << yon;
        // Amount and reason are both empty here, and the amount is the one reported.
        QTest::newRow("tutar boş") << 1 << ""
                                   << "" << tutar;
        QTest::newRow("tutar sıfır") << 1 << "0"
                                     << "neden" << tutar;
        QTest::newRow("tutar 0,00") << 2 << "0,00"
                                    << "neden" << tutar;
        QTest::newRow("eksi") << 2 << "-500"
                              << "neden" << tutar;
        // The typographic minus U+2212 is refused just like the ASCII hyphen in the row above; the
        // direction is chosen in the combo box and can't be typed.
        QTest::newRow("eksi U+2212") << 1 << "−500"
                                     << "neden" << tutar;
        // 0,004 lira is 0.4 kuruş, which rounds to 0 and is therefore refused like a typed zero.
        // The accepting counterpart is 0,005 in kabul_data.
        QTest::newRow("yarım kuruştan az") << 1 << "0,004"
                                           << "neden" << tutar;
        QTest::newRow("harf") << 1 << "dört bin"
                              << "neden" << tutar;
        // About 10^20 lira is 10^22 kuruş, beyond the 9.2 × 10^18 that a qint64 holds. It must
        // still get the sentence about the limit, not the one for a missing amount.
        QTest::newRow("kuruşu taşan") << 2 << "99999999999999999999"
                                      << "neden" << sinir;
        QTest::newRow("neden boş") << 1 << "1.500"
                                   << "" << neden;
        // A reason made of spaces counts as empty.
        QTest::newRow("neden boşluk") << 2 << "1.500"
                                      << "   " << neden;
    }
    void ret()
    {
        QFETCH(int, yon);
        QFETCH(QString, tutar);
        QFETCH(QString, neden);
        QFETCH(QString, ileti);
        F::DuzeltmeFormu d(QStringLiteral("Zeynep Kaya"));
        d.show();
        d.yon->setCurrentIndex(yon);
        d.y->setText(tutar);
        d.a->setText(neden);
        const auto b = test::bas_yanitla(&d, QStringLiteral("Kaydet"));
        QCOMPARE(b.metin, ileti);
        QCOMPARE(b.baslik, QStringLiteral("Zelvorant Vodeder"));
        QCOMPARE(b.simge, QMessageBox::Warning);
        QVERIFY(d.isVisible());
        // Rejected is 0, which is also the result of a dialog that was never closed, so this line
        // shows that accept() didn't run; the visibility check above shows that the dialog wasn't
        // closed either.
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(d.yon->currentIndex(), yon);
        QCOMPARE(d.y->text(), tutar);
        QCOMPARE(d.a->text(), neden);
        // The amount stays 0 after a refusal, even in the rows where the text itself was a valid
        // amount, such as 1.500 with an empty reason.
        QCOMPARE(d.tutar, qint64(0));
    }

    // The sign comes from the direction alone; the opener stores what the dialog leaves.
    void kabul_data()
    {
        QTest::addColumn<int>("yon");
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<QDate>("tarih");
        QTest::addColumn<qint64>("kurus");
        QTest::newRow("artır") << 1 << "1.500" << QDate(2026, 3, 4) << qint64(150000);
        QTest::newRow("azalt") << 2 << "1.500" << QDate(2026, 3, 4) << qint64(-150000);
        QTest::newRow("lira işaretli") << 1 << "2.000,50 ₺" << QDate(2025, 9, 30) << qint64(200050);
        // Outer spaces, a space as thousands separator and the TL suffix are all tolerated: the
        // text reads as 2000,50 lira or 200050 kuruş, and index 2 turns it negative.
        QTest::newRow("TL ve boşluklu, azalt") << 2 << " 2 000,50 TL " << QDate(2027, 1, 1) << qint64(-200050);
        // Half a kuruş rounds up, so 0,005 becomes 1 kuruş and passes the check for a zero amount.
        QTest::newRow("yarım kuruş yukarı") << 1 << "0,005" << QDate(2026, 3, 4) << qint64(1);
    }
    void kabul()
    {
        QFETCH(int, yon);
        QFETCH(QString, tutar);
        QFETCH(QDate, tarih);
        QFETCH(qint64, kurus);
        F::DuzeltmeFormu d(QStringLiteral("Zeynep Kaya"));
        d.yon->setCurrentIndex(yon);
        d.y->setText(tutar);
        d.a->setText(QStringLiteral("  Eylül'de 2 gün eksik  "));
        d.t->setDate(tarih);
        // exec() blocks until the dialog closes, so the button press has to be arranged before it
        // is called.
        test::sonraki_kutu([](QWidget* w) { test::bas_kutusuz(w, QStringLiteral("Kaydet")); });
        QCOMPARE(d.exec(), int(QDialog::Accepted));
        QCOMPARE(d.tarih, tarih);
        QCOMPARE(d.tutar, kurus);
        // The reason was typed with two spaces on either side; the dialog hands it over trimmed.
        QCOMPARE(d.aciklama, QStringLiteral("Eylül'de 2 gün eksik"));

        // As the correction command stores it: the store's own checks pass.
        const qint64 pid = P::ekle(f->v(), QStringLiteral("Zeynep Kaya"), 150000, QStringLiteral("2025-01-06"));
        D::ekle(f->v(), pid, d.tarih, d.tutar, d.aciklama);
        const auto l = D::liste(f->v(), pid);
        // The person was added without an opening balance, so the correction is the one entry in
        // the list.
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].tutar, kurus);
        // D::ekle was given no kind; an entry stored this way is filed as "duzeltme".
        QCOMPARE(l[0].tur, QStringLiteral("duzeltme"));
        // The dialog hands over a QDate, while the stored record holds ISO text.
        QCOMPARE(l[0].tarih, tarih.toString(Qt::ISODate));
    }

    // The fields hold input that would pass the checks, so the empty results show that cancelling
    // fills nothing in, not that the input was refused.
    void vazgec()
    {
        F::DuzeltmeFormu d(QStringLiteral("Zeynep Kaya"));
        d.yon->setCurrentIndex(1);
        d.y->setText(QStringLiteral("1.500"));
        d.a->setText(QStringLiteral("neden"));
        test::sonraki_kutu([](QWidget* w) { test::bas_kutusuz(w, QStringLiteral("Vazgeç")); });
        QCOMPARE(d.exec(), int(QDialog::Rejected));
        QCOMPARE(d.tutar, qint64(0));
        QVERIFY(d.aciklama.isEmpty());
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included after
// it; without that include its meta-object code would be missing.
ZELVORANT_PENCERE_TESTI(DuzeltmeFormuTesti)
#include "duzeltme_formu_testi.moc"
