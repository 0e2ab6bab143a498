// Message boxes and file choosers: plain text, the Yes/No answer, the
// replaceable chooser.
#include "arayuz/kutular.h"
#include "arayuz/ortak/pencere_kiti.h"

#include <QLabel>

// Exercises the dialog helpers and the modal-window kit they are tested with. Because a modal call
// blocks its caller, each test that opens a window first registers what to do with the next one,
// then makes the call, and afterwards checks both the returned value and what the handler
// recorded. The chooser test opens no window: it swaps in a function that records the requests and
// answers them.
class KutularTesti : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { KANCA_BOS(); }

    void evet_mi_data()
    {
        QTest::addColumn<int>("yanit");
        QTest::addColumn<bool>("beklenen");
        QTest::newRow("evet") << int(QMessageBox::Yes) << true;
        QTest::newRow("hayir") << int(QMessageBox::No) << false;
        QTest::newRow("kacis") << int(QMessageBox::NoButton) << false;
    }
    void evet_mi()
    {
        QFETCH(int, yanit);
        QFETCH(bool, beklenen);
        test::KutuBilgisi b;
        // The NoButton row stands for Escape, since no such button can be clicked. With Yes and No
        // alone, Qt takes No as the escape button, so the key closes the box and the helper must
        // return false.
        if (yanit == QMessageBox::NoButton)
            test::sonraki_kutu([&](QWidget* w) {
                b = test::kutu_bilgisi(qobject_cast<QMessageBox*>(w));
                QTest::keyClick(w, Qt::Key_Escape);
            });
        else
            test::sonraki_kutu_yanitla(QMessageBox::StandardButton(yanit), &b);
        QCOMPARE(kutular::evet_mi(nullptr, QStringLiteral("Personeli sil"), QStringLiteral("<b>Ali</b> silinsin mi?"),
                                  QMessageBox::No, QMessageBox::Warning),
                 beklenen);
        QCOMPARE(b.baslik, QStringLiteral("Personeli sil"));
        QCOMPARE(b.metin, QStringLiteral("<b>Ali</b> silinsin mi?"));
        QCOMPARE(b.simge, QMessageBox::Warning);
        QCOMPARE(b.varsayilan, QMessageBox::No);
        QCOMPARE(b.dugmeler.size(), 2);
        // Qt's own buttons speak Turkish.
        QVERIFY2(b.dugmeler.contains(QStringLiteral("Evet")) && b.dugmeler.contains(QStringLiteral("Hayır")),
                 qPrintable(b.dugmeler.join(u',')));
    }

    // Names and error texts are never read as markup.
    void duz_metin()
    {
        QLabel* etiket = nullptr;
        // The handler copies the label pointer out so that the check after the call can tell
        // whether the handler ran at all. Out there it is compared with null and not dereferenced,
        // as the label belongs to the box.
        test::sonraki_kutu([&](QWidget* w) {
            etiket = w->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(etiket);
            QCOMPARE(etiket->textFormat(), Qt::PlainText);
            QVERIFY(!etiket->openExternalLinks());
            qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
        });
        // The text is a complete link, so a label left on automatic format detection would render
        // it as markup.
        kutular::uyari(nullptr, kutular::BASLIK, QStringLiteral("<a href=\"x\">bağlantı</a>"));
        QVERIFY(etiket);
    }

    void secici()
    {
        QList<kutular::DosyaIstegi> istekler;
        // The replaced chooser is kept and put back further down, because this lambda refers to a
        // local list that is gone once the test ends.
        const auto onceki = kutular::secici_ayarla([&](const kutular::DosyaIstegi& i) {
            istekler << i;
            // A save gets a path and an open gets an empty string, so each helper must hand on its
            // own answer.
            return i.tur == kutular::DosyaIstegi::Tur::Kaydet ? QStringLiteral("/tmp/a.xlsx") : QString();
        });
        QWidget ust;
        QCOMPARE(kutular::dosya_kaydet(&ust, QStringLiteral("Excel'e çıktı"), QStringLiteral("Rirevor_2026.xlsx"),
                                       QStringLiteral("Excel (*.xlsx)")),
                 QStringLiteral("/tmp/a.xlsx"));
        QCOMPARE(kutular::dosya_ac(&ust, QStringLiteral("Eski yevmiye çizelgesi"), QString(),
                                   QStringLiteral("Excel (*.xlsx *.xlsm)")),
                 QString());
        kutular::secici_ayarla(onceki);
        QCOMPARE(istekler.size(), 2);
        QCOMPARE(istekler[0].tur, kutular::DosyaIstegi::Tur::Kaydet);
        QCOMPARE(istekler[0].ust, &ust);
        QCOMPARE(istekler[0].yol, QStringLiteral("Rirevor_2026.xlsx"));
        QCOMPARE(istekler[1].tur, kutular::DosyaIstegi::Tur::Ac);
        QCOMPARE(istekler[1].suzgec, QStringLiteral("Excel (*.xlsx *.xlsm)"));
    }

    // The kit itself: the next modal window is found and acted on once.
    void kit_sonraki_kutu()
    {
        QVERIFY(!test::bekleyen_kutu());
        QDialog d;
        // Registered before exec(), whose own event loop gives the handler its chance to run.
        test::sonraki_kutu([](QWidget* w) { qobject_cast<QDialog*>(w)->accept(); });
        QCOMPARE(d.exec(), int(QDialog::Accepted));
        QVERIFY(!test::bekleyen_kutu());
    }
};

ZELVORANT_PENCERE_TESTI(KutularTesti)
#include "kutular_testi.moc"
