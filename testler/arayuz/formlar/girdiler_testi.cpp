// The dialogs' shared inputs: date boxes with and without a date, the amount
// box, the warning box.
#include "arayuz/formlar/girdiler.h"
#include "arayuz/ortak/pencere_kiti.h"

#include "arayuz/tema.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

class GirdilerTesti : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::Fikstur> f;

private slots:
    void init() { f = std::make_unique<test::Fikstur>(QDateTime(QDate(2026, 10, 25), QTime(9, 0))); }
    void cleanup()
    {
        f.reset();
        KANCA_BOS();
    }

    void tarih_kutusu_data()
    {
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("gorunen");
        QTest::newRow("yok") << QString() << "25.10.2026";
        QTest::newRow("iso") << "2026-03-07"
                             << "07.03.2026";
        QTest::newRow("saatli") << "2026-03-07 14:03:00"
                                << "07.03.2026";
    }
    void tarih_kutusu()
    {
        QFETCH(QString, girdi);
        QFETCH(QString, gorunen);
        std::unique_ptr<F::TarihKutusu> k(F::tarih_kutusu(girdi));
        QCOMPARE(k->text(), gorunen);
        QCOMPARE(F::tarih_al(k.get()), QDate::fromString(gorunen, QStringLiteral("dd.MM.yyyy")));
        QVERIFY(k->calendarPopup());
        QCOMPARE(k->toolTip(), QStringLiteral("Tarih seçmek için tıklayın"));
        QCOMPARE(k->calendarWidget()->minimumSize(), QSize(300, 230));
    }

    // At its natural width the box holds its text beside the calendar button
    // (26 px) and the style sheet's padding (8 px each side).
    void dogal_genislik()
    {
        std::unique_ptr<F::TarihKutusu> k(F::tarih_kutusu(QDate(2026, 12, 28)));
        k->show();
        k->adjustSize();
        QVERIFY(QTest::qWaitForWindowExposed(k.get()));
        QVERIFY2(k->width() >= k->fontMetrics().horizontalAdvance(k->text()) + 26 + 16,
                 qPrintable(QString::number(k->width())));
    }

    void tarih_kutusu_tarihle()
    {
        std::unique_ptr<F::TarihKutusu> k(F::tarih_kutusu(QDate(2024, 2, 29)));
        QCOMPARE(F::tarih_al(k.get()), QDate(2024, 2, 29));
        QVERIFY(test::hata_metni([] { delete F::tarih_kutusu(QStringLiteral("25.10.2026")); },
                                 QStringLiteral("Tarih anlaşılamadı: 25.10.2026")));
    }

    void bos_tarih_kutusu()
    {
        std::unique_ptr<F::TarihKutusu> k(F::bos_tarih_kutusu());
        QCOMPARE(k->text(), QStringLiteral("— tarih seçin —"));
        QCOMPARE(F::tarih_veya_none(k.get()), std::nullopt);
        QCOMPARE(F::tarih_al(k.get()), QDate(2000, 1, 1));
        QCOMPARE(k->calendarWidget()->yearShown(), 2026);
        QCOMPARE(k->calendarWidget()->monthShown(), 10);
        QCOMPARE(k->maximumDate(), QDateEdit().maximumDate());

        k->setDate(QDate(2026, 10, 20));
        QCOMPARE(F::tarih_veya_none(k.get()), QDate(2026, 10, 20));
        k->setDate(QDate(1999, 12, 31)); // below the minimum: held at the minimum
        QCOMPARE(k->date(), F::BOS_TARIH);
        k->setDate(QDate(2026, 10, 20));
        k->setDate(F::BOS_TARIH);
        QCOMPARE(k->text(), QStringLiteral("— tarih seçin —"));
        QCOMPARE(F::tarih_veya_none(k.get()), std::nullopt);

        // A plain box showing 01.01.2000 reads as "no date" too.
        std::unique_ptr<F::TarihKutusu> d(F::tarih_kutusu(QDate(2000, 1, 1)));
        QCOMPARE(F::tarih_veya_none(d.get()), std::nullopt);
    }

    // A left click anywhere on the box opens the calendar; a right click does not.
    void tiklama_data()
    {
        QTest::addColumn<int>("dugme");
        QTest::addColumn<int>("x");
        QTest::addColumn<bool>("acilir");
        QTest::newRow("sol, yazi") << int(Qt::LeftButton) << 10 << true;
        QTest::newRow("sol, orta") << int(Qt::LeftButton) << 60 << true;
        QTest::newRow("sag") << int(Qt::RightButton) << 10 << false;
    }
    void tiklama()
    {
        QFETCH(int, dugme);
        QFETCH(int, x);
        QFETCH(bool, acilir);
        std::unique_ptr<F::TarihKutusu> k(F::tarih_kutusu());
        k->resize(140, 30);
        k->show();
        QVERIFY(QTest::qWaitForWindowExposed(k.get()));
        QTest::mouseClick(k.get(), Qt::MouseButton(dugme), {}, QPoint(x, 15));
        if (acilir) {
            QTRY_VERIFY(k->calendarWidget()->isVisible());
            test::resim_kaydet(k->calendarWidget()->window(), QStringLiteral("takvim"));
            k->calendarWidget()->window()->close();
        } else {
            QVERIFY(!k->calendarWidget()->isVisible());
        }
    }

    // The re-sent press lands 10 pixels inside the right edge, half-way down
    // with the remainder dropped.
    void ok_noktasi_data()
    {
        QTest::addColumn<QSize>("boyut");
        QTest::addColumn<QPoint>("nokta");
        QTest::newRow("120 × 26") << QSize(120, 26) << QPoint(110, 13);
        QTest::newRow("120 × 25") << QSize(120, 25) << QPoint(110, 12);
        QTest::newRow("200 × 31") << QSize(200, 31) << QPoint(190, 15);
    }
    void ok_noktasi()
    {
        QFETCH(QSize, boyut);
        QFETCH(QPoint, nokta);
        QCOMPARE(F::TarihKutusu::_ok_noktasi(boyut), nokta);
        // And that point is the arrow: a box of that size opens its calendar there.
        std::unique_ptr<F::TarihKutusu> k(F::tarih_kutusu());
        k->resize(boyut);
        k->show();
        QVERIFY(QTest::qWaitForWindowExposed(k.get()));
        QTest::mouseClick(k.get(), Qt::LeftButton, {}, QPoint(3, boyut.height() / 2));
        QTRY_VERIFY(k->calendarWidget()->isVisible());
        k->calendarWidget()->window()->close();
    }

    void tutar_kutusu()
    {
        std::unique_ptr<QLineEdit> k(F::_tutar_kutusu());
        QCOMPARE(k->text(), QString());
        QCOMPARE(k->placeholderText(), QStringLiteral("örn. 2.000"));
        QVERIFY(k->alignment() & Qt::AlignRight);
        QVERIFY(!k->validator());
        QCOMPARE(k->maxLength(), QLineEdit().maxLength());
    }

    void hata()
    {
        QWidget ust;
        test::KutuBilgisi b;
        test::sonraki_kutu_yanitla(QMessageBox::Ok, &b);
        F::_hata(&ust, QStringLiteral("Tutar anlaşılamadı: abc"));
        QCOMPARE(b.baslik, QStringLiteral("Zelvorant Vodeder"));
        QCOMPARE(b.metin, QStringLiteral("Tutar anlaşılamadı: abc"));
        QCOMPARE(b.simge, QMessageBox::Warning);
        QCOMPARE(b.dugmeler.size(), 1);
    }

    // The dialog frame: the accepting button runs the dialog's check, which
    // alone decides; Cancel rejects. The primary button really gets its look.
    void cerceve_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("yazi");
        QTest::addColumn<QString>("gorunen");
        QTest::addColumn<bool>("birincil");
        QTest::newRow("kaydet") << int(F::Dugmeler::KaydetVazgec) << ""
                                << "Kaydet" << true;
        QTest::newRow("kendi yazısı") << int(F::Dugmeler::KaydetVazgec) << "Eşitle"
                                      << "Eşitle" << true;
        QTest::newRow("tamam") << int(F::Dugmeler::TamamVazgec) << ""
                               << "Tamam" << true;
        QTest::newRow("tamam, düz") << int(F::Dugmeler::TamamVazgec) << ""
                                    << "Tamam" << false;
    }
    void cerceve()
    {
        QFETCH(int, tur);
        QFETCH(QString, yazi);
        QFETCH(QString, gorunen);
        QFETCH(bool, birincil);
        QDialog d;
        QVBoxLayout* lay = F::dikey_duzen(&d);
        QCOMPARE(d.layout(), lay);
        QCOMPARE(lay->contentsMargins(), QMargins(22, 18, 22, 16));
        QLabel* e = F::aciklama_etiketi(QStringLiteral("Uzun bir açıklama satırı"));
        QCOMPARE(e->objectName(), tema::sinif::ETIKET);
        QVERIFY(e->wordWrap());
        lay->addWidget(e);
        QFormLayout* form = F::form_duzeni();
        QCOMPARE(form->verticalSpacing(), 9);
        lay->addLayout(form);
        int denetim = 0;
        bool gecer = false;
        QDialogButtonBox* kutu = F::dugme_kutusu(
            &d,
            [&] {
                ++denetim;
                if (gecer)
                    d.accept();
            },
            yazi, F::Dugmeler(tur), birincil);
        lay->addWidget(kutu);
        const auto evet_turu =
            F::Dugmeler(tur) == F::Dugmeler::KaydetVazgec ? QDialogButtonBox::Save : QDialogButtonBox::Ok;
        QPushButton* evet = kutu->button(evet_turu);
        QVERIFY(evet);
        QCOMPARE(evet->text(), gorunen);
        QCOMPARE(kutu->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Vazgeç"));
        QCOMPARE(evet->objectName(), birincil ? tema::sinif::BIRINCIL : QString());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        test::resim_kaydet(&d, QStringLiteral("cerceve"));
        // The primary look is the accent gradient; a plain button is light grey or white.
        const QImage r = test::resim(evet);
        const QColor orta = r.pixelColor(r.width() / 2, 3);
        QCOMPARE(orta.blue() > orta.red() + 60, birincil);

        evet->click();
        QCOMPARE(denetim, 1);
        QVERIFY(d.isVisible());
        gecer = true;
        evet->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));

        d.show();
        kutu->button(QDialogButtonBox::Cancel)->click();
        QCOMPARE(denetim, 2);
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }

    void dialog_formu()
    {
        QDialog d;
        QFormLayout* form = F::dialog_formu(&d);
        QCOMPARE(d.layout(), form);
        QCOMPARE(form->contentsMargins(), QMargins(20, 16, 20, 14));
        QCOMPARE(form->verticalSpacing(), 9);
    }
};

ZELVORANT_PENCERE_TESTI(GirdilerTesti)
#include "girdiler_testi.moc"
