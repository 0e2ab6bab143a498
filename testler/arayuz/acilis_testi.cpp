// The opening window: with and without the program password, wrong attempts,
// the ways out and the forgotten-password notice.
#include "arayuz/acilis.h"
#include "arayuz/ortak/pencere_kiti.h"
#include "cekirdek/sifre.h"
#include "cekirdek/yedek.h"
#include "cekirdek/yollar.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using acilis::GirisPenceresi;

namespace {

const QString SIFRE = QStringLiteral("gizli1");

// Counts the running timers under the window that carry the re-enable name. Each refused attempt
// starts one, so the count tells how many password checks a single key press or click caused.
int yeniden_etkin_sayisi(const GirisPenceresi& p)
{
    int n = 0;
    for (const QTimer* t : p.findChildren<QTimer*>())
        n += t->objectName() == acilis::YENIDEN_ETKIN && t->isActive();
    return n;
}

} // namespace

// Every test opens the window on a new data file made in init. A test that needs a password sets
// it before constructing the window, because the password field and the error line are created
// only when one is set and are null otherwise.
class AcilisTesti : public QObject
{
    Q_OBJECT

    // The data file, and the data folder the backup folder lives under.
    std::unique_ptr<test::Fikstur> vt;

private slots:
    void initTestCase()
    {
        // No resource images: the drawn logo.
        yollar::paketli_ayarla(true);
    }
    // The forced setting belongs to the process, not to the fixture, so it is withdrawn once after
    // the last test.
    void cleanupTestCase() { yollar::paketli_ayarla(std::nullopt); }
    void init() { vt = std::make_unique<test::Fikstur>(); }
    void cleanup()
    {
        // The tests hold their window on the stack, so it is already destroyed when the data file
        // it refers to goes.
        vt.reset();
        KANCA_BOS();
    }

    void duzen_sifresiz()
    {
        GirisPenceresi p(vt->v());
        QVERIFY(!p.sifreli);
        QVERIFY(!p.sifre && !p.hata);
        QVERIFY(p.findChildren<QLineEdit*>().isEmpty());
        QCOMPARE(p.windowTitle(), QStringLiteral("Zelvorant Vodeder"));
        // A title bar with a close button only (Qt adds the system menu that carries it).
        const Qt::WindowFlags f = p.windowFlags();
        // The window type shares its bits with other types, so it is compared through the mask
        // instead of being tested as a single flag.
        QCOMPARE(f & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(f.testFlags(Qt::WindowTitleHint | Qt::WindowCloseButtonHint));
        QVERIFY(!(f & (Qt::WindowContextHelpButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(p.minimumWidth(), 400);
        const auto etiketler = p.findChildren<QLabel*>();
        // The checks by index below rely on the logo label being found before the version label.
        QCOMPARE(etiketler.size(), 2);
        QCOMPARE(etiketler.at(0)->pixmap().size(), QSize(96, 96)); // the drawn mark at 48
        QCOMPARE(etiketler.at(1)->text(), QStringLiteral("Sürüm 1.3"));
        QCOMPARE(etiketler.at(1)->objectName(), QStringLiteral("etiket"));
        QCOMPARE(p.giris_b->objectName(), QStringLiteral("birincil"));
        QVERIFY(p.giris_b->isDefault());
        QCOMPARE(p.giris_b->minimumWidth(), 150);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        // Focus arrives through the event loop after the window is shown, so the check polls
        // instead of reading it once.
        QTRY_COMPARE(p.focusWidget(), p.giris_b);
        test::resim_kaydet(&p, QStringLiteral("sifresiz"));
    }

    void duzen_sifreli()
    {
        S::belirle(vt->v(), SIFRE);
        GirisPenceresi p(vt->v());
        QVERIFY(p.sifreli);
        QVERIFY(p.sifre && p.hata);
        QCOMPARE(p.sifre->echoMode(), QLineEdit::Password);
        QCOMPARE(p.sifre->placeholderText(), QStringLiteral("Şifrenizi yazın"));
        QVERIFY(p.hata->text().isEmpty());
        QCOMPARE(p.hata->styleSheet(), QStringLiteral("color:#DC2626;"));
        auto* bolum = p.findChild<QLabel*>(QStringLiteral("bolum"));
        // Stops the test here if the label is missing, before the pointer is used.
        QVERIFY(bolum);
        QCOMPARE(bolum->text(), QStringLiteral("Program şifresi"));
        auto* unuttum = p.findChild<QPushButton*>(QStringLiteral("duz"));
        QVERIFY(unuttum);
        QCOMPARE(unuttum->text(), QStringLiteral("Şifremi unuttum"));
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QTRY_COMPARE(p.focusWidget(), p.sifre);
        test::resim_kaydet(&p, QStringLiteral("sifreli"));
    }

    // Ten rows: five ways out, each with and without a password. Only the button and Enter accept;
    // the other three reject.
    void cikis_yollari_data()
    {
        QTest::addColumn<bool>("sifreli");
        QTest::addColumn<QString>("eylem");
        QTest::addColumn<int>("sonuc");
        for (const bool s : {false, true}) {
            const char* on = s ? "şifreli " : "şifresiz ";
            QTest::newRow(QByteArray(on).append("Giriş")) << s << "giris" << int(QDialog::Accepted);
            QTest::newRow(QByteArray(on).append("Enter")) << s << "enter" << int(QDialog::Accepted);
            QTest::newRow(QByteArray(on).append("Çıkış")) << s << "cikis" << int(QDialog::Rejected);
            QTest::newRow(QByteArray(on).append("Escape")) << s << "escape" << int(QDialog::Rejected);
            QTest::newRow(QByteArray(on).append("kapat")) << s << "kapat" << int(QDialog::Rejected);
        }
    }
    void cikis_yollari()
    {
        QFETCH(bool, sifreli);
        QFETCH(QString, eylem);
        QFETCH(int, sonuc);
        if (sifreli)
            S::belirle(vt->v(), SIFRE);
        GirisPenceresi p(vt->v());
        // The right password is filled in for the rejecting rows too, so their result comes from
        // the way out taken and not from a refused password.
        if (p.sifre)
            p.sifre->setText(SIFRE);
        // exec blocks until the window closes, so the action has to be arranged beforehand and
        // runs while exec is waiting.
        test::sonraki_kutu([&](QWidget*) {
            // Keys go to the widget that has the focus in real use: the password field, or the
            // login button where there is no field.
            QWidget* odak = p.sifre ? static_cast<QWidget*>(p.sifre) : p.giris_b;
            if (eylem == QLatin1String("giris"))
                QTest::mouseClick(p.giris_b, Qt::LeftButton);
            else if (eylem == QLatin1String("enter"))
                QTest::keyClick(odak, Qt::Key_Return);
            else if (eylem == QLatin1String("cikis"))
                QTest::mouseClick(test::dugme(&p, QStringLiteral("Çıkış")), Qt::LeftButton);
            else if (eylem == QLatin1String("escape"))
                QTest::keyClick(odak, Qt::Key_Escape);
            else
                p.close();
        });
        QCOMPARE(p.exec(), sonuc);
    }

    void yanlis_sifre_dugmeyi_bekletir()
    {
        S::belirle(vt->v(), SIFRE);
        GirisPenceresi p(vt->v());
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        p.sifre->setText(QStringLiteral("yanlis"));
        QElapsedTimer sure;
        // Started before Enter is pressed, so the measured time covers the whole period in which
        // the button is disabled.
        sure.start();
        QTest::keyClick(p.sifre, Qt::Key_Return);
        QCOMPARE(p.hata->text(), QStringLiteral("Şifre yanlış."));
        QVERIFY(p.sifre->text().isEmpty());
        QVERIFY(!p.giris_b->isEnabled());
        QVERIFY(p.isVisible());
        // One Enter, one check: the default button is not pressed on top of it.
        QCOMPARE(yeniden_etkin_sayisi(p), 1);
        QTRY_VERIFY_WITH_TIMEOUT(p.giris_b->isEnabled(), 5000);
        // The button must stay disabled for at least 1100 ms: 900 fails and 1250 passes. The 5000
        // above only limits how long the test waits for it.
        QVERIFY2(sure.elapsed() >= 1100, qPrintable(QString::number(sure.elapsed())));
        // The error line stays until the next attempt.
        QTest::keyClicks(p.sifre, QStringLiteral("ab"));
        QCOMPARE(p.hata->text(), QStringLiteral("Şifre yanlış."));
    }

    // An empty entry is refused like a wrong one, here through a click on the button instead of
    // Enter in the field.
    void bos_sifre_giris_dugmesi()
    {
        S::belirle(vt->v(), SIFRE);
        GirisPenceresi p(vt->v());
        p.show();
        QTest::mouseClick(p.giris_b, Qt::LeftButton);
        QCOMPARE(p.hata->text(), QStringLiteral("Şifre yanlış."));
        QVERIFY(!p.giris_b->isEnabled());
        // A click on the disabled button does nothing.
        QTest::mouseClick(p.giris_b, Qt::LeftButton);
        // A second check would have started a second timer, so a count of 1 shows that the click
        // on the disabled button was ignored.
        QCOMPARE(yeniden_etkin_sayisi(p), 1);
        QTRY_VERIFY_WITH_TIMEOUT(p.giris_b->isEnabled(), 5000);
    }

    // The delay after a wrong attempt holds back the button but not Enter in the field, so a
    // correct password gets in at once.
    void yanlis_sonra_dogru_enter_ile()
    {
        S::belirle(vt->v(), SIFRE);
        GirisPenceresi p(vt->v());
        test::sonraki_kutu([&](QWidget*) {
            p.sifre->setText(QStringLiteral("olmaz"));
            QTest::keyClick(p.sifre, Qt::Key_Return);
            QVERIFY(!p.giris_b->isEnabled());
            // keyClicks adds to the text already there, so this attempt succeeds only because the
            // wrong one emptied the field.
            QTest::keyClicks(p.sifre, SIFRE);
            QTest::keyClick(p.sifre, Qt::Key_Return); // while "Giriş" is still disabled
        });
        QCOMPARE(p.exec(), int(QDialog::Accepted));
        // The button is still disabled after acceptance, which shows that the second Enter was
        // taken during the delay and not after it.
        QVERIFY(!p.giris_b->isEnabled());
    }

    void bozuk_kayit_her_sifreyi_reddeder()
    {
        // Both settings are written directly instead of through S::belirle, so that the switch is
        // on while the stored record is malformed. The window must still ask for a password.
        vt->v().ayar_yaz(QStringLiteral("sifre_acik"), QStringLiteral("1"));
        vt->v().ayar_yaz(QStringLiteral("sifre_ozet"), QStringLiteral("pbkdf2_sha256$abc$zz$00"));
        GirisPenceresi p(vt->v());
        QVERIFY(p.sifreli);
        p.show();
        // An empty entry is the one most likely to pass if a malformed record were treated as no
        // password at all.
        p.sifre->setText(QString());
        QTest::keyClick(p.sifre, Qt::Key_Return);
        QVERIFY(p.isVisible());
        QCOMPARE(p.hata->text(), QStringLiteral("Şifre yanlış."));
    }

    void sifremi_unuttum()
    {
        S::belirle(vt->v(), SIFRE);
        const QString yedekler = QDir(vt->klasor()).filePath(QStringLiteral("Yedekler"));
        // Removed first, so that finding the folder after the click proves that opening the notice
        // created it.
        QDir(yedekler).removeRecursively();
        GirisPenceresi p(vt->v());
        p.show();
        p.sifre->setText(QStringLiteral("yanlis"));
        QTest::keyClick(p.sifre, Qt::Key_Return);
        // Leaves an error line and a half-typed entry in place; the end of the test checks that
        // the notice disturbs neither.
        p.sifre->setText(QStringLiteral("yarim"));

        test::KutuBilgisi kutu;
        // Arranged before the click, because the message box waits for an answer once it is open.
        test::sonraki_kutu_yanitla(QMessageBox::Ok, &kutu);
        QTest::mouseClick(p.findChild<QPushButton*>(QStringLiteral("duz")), Qt::LeftButton);
        // The details in kutu are compared only after the box has been answered.
        QTRY_VERIFY(!test::bekleyen_kutu());
        QCOMPARE(kutu.simge, QMessageBox::Information);
        QCOMPARE(kutu.ust, &p);
        QCOMPARE(kutu.baslik, QStringLiteral("Şifremi unuttum"));
        QVERIFY(QFileInfo(yedekler).isDir());
        // The path comes from Y::klasor(), so the message must name the backup folder in use and
        // not a fixed text.
        QCOMPARE(kutu.metin,
                 QStringLiteral("Program şifresi kurtarılamaz (şifrenin kendisi hiçbir yerde saklanmaz).\n\n"
                                "Verileriniz kaybolmaz: her gün alınan Excel yedekleri şu klasörde durur:\n") +
                     Y::klasor() +
                     QStringLiteral("\n\nŞifreyi sıfırlatmak için Zelvorant destek ile iletişime geçin."));
        QCOMPARE(p.sifre->text(), QStringLiteral("yarim"));
        QCOMPARE(p.hata->text(), QStringLiteral("Şifre yanlış."));
        QVERIFY(p.isVisible());
    }
};

ZELVORANT_PENCERE_TESTI(AcilisTesti)
#include "acilis_testi.moc"
