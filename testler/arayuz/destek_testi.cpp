// Error reports: the folder and its text with the home folder hidden, the
// support drafts, the manual lookup and the error window's buttons.
#include "arayuz/ortak/pencere_kiti.h"
#include "baslat/platform.h"
#include "destek.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {

// Reads without the Text flag, so line ends arrive as they are on disk and a stray CR would show
// in the comparisons. A file that cannot be opened gives an empty string, the same as an empty
// file; the calling test then fails on the content it expected.
QString oku(const QString& yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// Replaces what the file held. The parent folder must exist, since QFile does not create it. A
// failed QVERIFY leaves just this helper and the calling test runs on, though it is already marked
// failed. The file closes on return, so the next reader finds the bytes on disk.
void yaz(const QString& yol, const QByteArray& bayt)
{
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bayt);
}

// Qt's own details button, in Turkish.
const QString AYRINTI = QStringLiteral("Ayrıntıları Göster...");

// The buttons we added; Qt's own details button is left out.
QStringList yazilar(const test::KutuBilgisi& k)
{
    // Sorting makes the comparison independent of the button order, which the platform's style
    // decides. The expected lists therefore stand in code point order: "Kapat" before "Klasörü
    // aç".
    QStringList s = k.dugmeler;
    s.removeAll(AYRINTI);
    s.sort();
    return s;
}

} // namespace

// The tests share one temporary home folder, but each run of a test gets its own report folder and
// log path from init(). Opened addresses land in m_acilan instead of reaching the desktop. HOME
// belongs to the whole process, so a test that changes it has to put it back.
class DestekTesti : public QObject
{
    Q_OBJECT

    QTemporaryDir m_ev;
    // A path that init() chooses but does not create; klasor_yazilamaz and hata_penceresi_raporsuz
    // rely on that to put a plain file there.
    QString m_kok;
    QString m_kayit;
    QList<QUrl> m_acilan;

    QString ev() const { return QDir::toNativeSeparators(m_ev.path()); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_ev.isValid());
        // The expected texts show "~" for this folder, so Qt has to take the home path from HOME.
        // Where it does not, the comparison fails here and QtTest runs none of the tests.
        qputenv("HOME", m_ev.path().toLocal8Bit());
        QCOMPARE(QDir::homePath(), m_ev.path());
        // Stands in for the desktop and keeps the addresses in the order they were opened.
        // Returning true reports success, so the code under test takes its normal path.
        platform::acici_ayarla([this](const QUrl& u) {
            m_acilan << u;
            return true;
        });
    }

    void init()
    {
        // init() runs before each data row too, so the number moves on per row: the first gets
        // raporlar1 and kayit1.log. Without it, rows would find the reports and the log of earlier
        // ones. m_kok comes first because that line raises the number both names share.
        static int n = 0;
        m_kok = m_ev.filePath(QStringLiteral("raporlar%1").arg(++n));
        m_kayit = m_ev.filePath(QStringLiteral("kayit%1.log").arg(n));
        destek::yollari_ayarla(m_kok, m_kayit);
        m_acilan.clear();
    }

    void cleanup() { KANCA_BOS(); }

    void cleanupTestCase() { destek::yollari_ayarla({}, {}); }

    void rapor_metni()
    {
        // The fixture holds the clock still, which makes the folder name predictable: 17 December
        // 2026, 00:24:11 becomes rapor_20261217_002411.
        test::Fikstur f(QDateTime(QDate(2026, 12, 17), QTime(0, 24, 11)));
        QByteArray kayit;
        // More lines than the report keeps, numbered so that the kept ones can be told apart. Each
        // also carries the home path and a CRLF end, so hiding and line-end handling are checked
        // in the log part as well as in the error text.
        for (int i = 1; i <= 500; ++i)
            kayit += "satir " + QByteArray::number(i) + " " + m_ev.path().toUtf8() + "/x\r\n";
        yaz(m_kayit, kayit);
        // The two leading spaces and the blank lines at the end should go, while the indent of the
        // inner "dosya" line stays. The summary is the last line with text, here the one that
        // starts with "DegerHatasi".
        const QString metin =
            QStringLiteral("  Traceback:\n  dosya ") + m_ev.path() + QStringLiteral("/a.cpp\nDegerHatasi: olmadı\n\n");

        const destek::HataRaporu r = destek::rapor_olustur(metin);

        QCOMPARE(r.klasor, QDir::toNativeSeparators(m_kok + QStringLiteral("/rapor_20261217_002411")));
        QCOMPARE(r.metin_yolu, r.klasor + QStringLiteral("/hata_raporu.txt"));
        // No window was passed, so there must be neither a picture path in the result nor a file
        // on disk.
        QVERIFY(!r.resim_yolu);
        QVERIFY(!QFile::exists(r.klasor + QStringLiteral("/ekran.png")));
        QCOMPARE(r.ozet, QStringLiteral("DegerHatasi: olmadı"));

        const QStringList s = oku(r.metin_yolu).split(QLatin1Char('\n'));
        QCOMPARE(s.at(0), QStringLiteral("Zelvorant Vodeder 1.3 — hata raporu"));
        QCOMPARE(s.at(1), QStringLiteral("Zaman: 2026-12-17 00:24:11"));
        QVERIFY(s.at(2).startsWith(QStringLiteral("Sistem: ")));
        // The Qt minor version and the packaged flag depend on the build that runs the test, so
        // the pattern leaves them open and fixes the rest of the line.
        QVERIFY2(QRegularExpression(QStringLiteral("^Qt: 6\\.\\S+  ·  paketli: (True|False)  ·  dil: tr$"))
                     .match(s.at(3))
                     .hasMatch(),
                 qPrintable(s.at(3)));
        QCOMPARE(s.at(4), QString());
        QCOMPARE(s.at(5), QStringLiteral("== Hata =="));
        QCOMPARE(s.mid(6, 3), (QStringList{QStringLiteral("Traceback:"), QStringLiteral("  dosya ~/a.cpp"),
                                           QStringLiteral("DegerHatasi: olmadı")}));
        QCOMPARE(s.at(9), QString());
        QCOMPARE(s.at(10), QStringLiteral("== Son kayıtlar =="));
        // Of 500 log lines the last 120 are kept, 381 to 500. They fill indexes 11 to 130, and the
        // empty piece after the last line end makes 11 + 120 + 1 = 132.
        QCOMPARE(s.at(11), QStringLiteral("satir 381 ~/x"));
        QCOMPARE(s.at(130), QStringLiteral("satir 500 ~/x"));
        QCOMPARE(s.size(), 132); // the final line end
        QCOMPARE(s.last(), QString());
        QVERIFY(!oku(r.metin_yolu).contains(m_ev.path()));
    }

    // A lone CR, a CRLF and a lone LF each end a line, so "a\rb\r\nc\n" gives three lines and no
    // empty fourth. A byte that is not valid UTF-8 becomes U+FFFD. The space after \xff also ends
    // the escape; a hex digit there would be read into it.
    void kayit_kuyrugu_data()
    {
        QTest::addColumn<QByteArray>("kayit");
        QTest::addColumn<QString>("kuyruk");
        QTest::newRow("yok") << QByteArray() << QString();
        QTest::newRow("uc satir, CR") << QByteArray("a\rb\r\nc\n") << QStringLiteral("a\nb\nc");
        QTest::newRow("bozuk bayt") << QByteArray("x\xff y\n") << QStringLiteral("x\uFFFD y");
    }

    void kayit_kuyrugu()
    {
        QFETCH(QByteArray, kayit);
        QFETCH(QString, kuyruk);
        // The empty row writes no file at all, so it tests a missing log and not an empty one.
        if (!kayit.isEmpty())
            yaz(m_kayit, kayit);
        const QString metin = oku(destek::rapor_olustur(QString()).metin_yolu);
        // The empty error text still takes its own line, and a separating blank line follows it,
        // hence the two empty lines between the headings. The comparison starts at the first
        // heading because the system lines above it vary.
        QVERIFY2(metin.endsWith(QStringLiteral("== Hata ==\n\n\n== Son kayıtlar ==\n") + kuyruk + QLatin1Char('\n')),
                 qPrintable(metin));
    }

    // The summary is the last line that has text once trimmed, or "hata" when there is none. It is
    // cut at 160 characters: 200 letters come back as 160.
    void ozet_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("ozet");
        const QString ev = m_ev.path();
        QTest::newRow("bos") << QString() << QStringLiteral("hata");
        QTest::newRow("bos satirlar") << QStringLiteral("\n  \n\t\n") << QStringLiteral("hata");
        QTest::newRow("son satir") << QStringLiteral("a\nb: c\n  \n") << QStringLiteral("b: c");
        QTest::newRow("200 karakter") << QString(200, QLatin1Char('y')) << QString(160, QLatin1Char('y'));
        // The cut falls inside the home path: hidden first, no piece of the user's name stays.
        QTest::newRow("kesik ev yolu") << QString(150, QLatin1Char('y')) + ev + QStringLiteral("/dosya")
                                       << QString(150, QLatin1Char('y')) + QStringLiteral("~/dosya");
        // The emoji takes two UTF-16 units, so 159 letters and the emoji are 161 units but 160
        // characters. The limit counts characters: the emoji stays whole and the "z" after it
        // goes. A cut by units would leave half a surrogate pair.
        QTest::newRow("vekil cift") << QString(159, QLatin1Char('y')) + QStringLiteral("😀z")
                                    << QString(159, QLatin1Char('y')) + QStringLiteral("😀");
    }

    void ozet()
    {
        QFETCH(QString, metin);
        QFETCH(QString, ozet);
        QCOMPARE(destek::rapor_olustur(metin).ozet, ozet);
    }

    void ayni_saniyede_iki_rapor()
    {
        // With the clock held still both reports would take the same folder name, so the second
        // has to pick another. Reading both texts afterwards shows that neither overwrote the
        // other.
        test::Fikstur f(QDateTime(QDate(2026, 12, 17), QTime(0, 24, 11)));
        const destek::HataRaporu a = destek::rapor_olustur(QStringLiteral("birinci"));
        const destek::HataRaporu b = destek::rapor_olustur(QStringLiteral("ikinci"));
        QVERIFY(a.klasor != b.klasor);
        QVERIFY(oku(a.metin_yolu).contains(QStringLiteral("\nbirinci\n")));
        QVERIFY(oku(b.metin_yolu).contains(QStringLiteral("\nikinci\n")));
    }

    void klasor_yazilamaz()
    {
        // A folder cannot be made below a plain file whatever rights the user has, so this fails
        // even where a permission setting would be ignored.
        yaz(m_kok, "dosya, klasör değil");
        QVERIFY_THROWS_EXCEPTION(hata::SistemHatasi, destek::rapor_olustur(QStringLiteral("x")));
    }

    void ekran_resmi()
    {
        QWidget w;
        w.resize(120, 80);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const destek::HataRaporu r = destek::rapor_olustur(QStringLiteral("x"), &w);
        QVERIFY(r.resim_yolu);
        QCOMPARE(*r.resim_yolu, r.klasor + QStringLiteral("/ekran.png"));
        // Decoding the file as PNG proves more than its existence would: an empty or broken
        // picture gives a null image.
        QImage resim(*r.resim_yolu, "PNG");
        QVERIFY(!resim.isNull());
    }

    // The home path is replaced at the end of the text as well as before a slash, and its letter
    // case must match. A home path as short as "/ab" is left alone.
    void gizle_data()
    {
        QTest::addColumn<QString>("ev");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("sonuc");
        QTest::newRow("ev") << QStringLiteral("/home/kullanici")
                            << QStringLiteral("a /home/kullanici/x b /home/kullanici") << QStringLiteral("a ~/x b ~");
        QTest::newRow("harf buyuklugu") << QStringLiteral("/home/kullanici") << QStringLiteral("/HOME/kullanici/x")
                                        << QStringLiteral("/HOME/kullanici/x");
        QTest::newRow("kisa ev") << QStringLiteral("/ab") << QStringLiteral("/ab/x") << QStringLiteral("/ab/x");
    }

    void gizle()
    {
        QFETCH(QString, ev);
        QFETCH(QString, metin);
        QFETCH(QString, sonuc);
        qputenv("HOME", ev.toLocal8Bit());
        const QString s = destek::_gizle(metin);
        // HOME goes back before the comparison, because a failing QCOMPARE returns at once and
        // would leave the later tests with the wrong home folder.
        qputenv("HOME", m_ev.path().toLocal8Bit());
        QCOMPARE(s, sonuc);
    }

    void eposta_taslagi()
    {
        // Filled in by hand, since the draft needs no report on disk. The space and the backslash
        // in the folder name show up as %20 and %5C, while "~" and "/" stay readable. Of the 100
        // letters of the summary, the subject takes 80.
        destek::HataRaporu r;
        r.klasor = m_ev.path() + QStringLiteral("/R a\\b");
        r.ozet = QString(100, QLatin1Char('o'));
        const QString govde = QStringLiteral(
            "Merhaba%2C%0A%0AZelvorant%20Vodeder%27de%20bir%20hata%20oldu.%20Hata%20raporu%20ektedir.%0A%0A"
            "Ne%20yap%C4%B1yordum%20%28k%C4%B1saca%29%3A%0A%0A%0ARapor%20klas%C3%B6r%C3%BC%3A%20~/R%20a%5Cb%0A"
            "%28hata_raporu.txt%20dosyas%C4%B1n%C4%B1%20bu%20e-postaya%20ekleyin%29%0A");
        QCOMPARE(destek::eposta_baglantisi(r, QStringLiteral("a@b.example")),
                 QStringLiteral("mailto:a@b.example?subject=Zelvorant%20Vodeder%201.3%20hata%20raporu%3A%20") +
                     QString(80, QLatin1Char('o')) + QStringLiteral("&body=") + govde);

        // With the picture on disk the draft names it.
        QDir().mkpath(m_ev.filePath(QStringLiteral("R")));
        r.resim_yolu = m_ev.filePath(QStringLiteral("R/ekran.png"));
        yaz(*r.resim_yolu, "png");
        const QString resimli = QUrl::fromPercentEncoding(destek::eposta_baglantisi(r).toUtf8());
        QVERIFY(resimli.startsWith(QStringLiteral("mailto:") + destek::DESTEK_EPOSTA + QLatin1Char('?')));
        QVERIFY(resimli.contains(QStringLiteral("Hata raporu ve ekran görüntüsü ektedir.")));
        QVERIFY(resimli.contains(QStringLiteral("(hata_raporu.txt ve ekran.png dosyalarını bu e-postaya ekleyin)")));
    }

    void eposta_adresi()
    {
        QCOMPARE(destek::eposta_adresi(), destek::DESTEK_EPOSTA);
        QCOMPARE(destek::eposta_adresi(QStringLiteral("x@y.example")), QStringLiteral("x@y.example"));
        // The comparison above would also hold for an empty constant, so that is ruled out
        // separately.
        QVERIFY(!destek::DESTEK_EPOSTA.isEmpty());
    }

    void talep_taslagi()
    {
        // The question is trimmed to "nasıl?", a missing reply address becomes "-", and without a
        // report the body ends after the question.
        QCOMPARE(destek::talep_baglantisi(QStringLiteral("Soru"), QStringLiteral("  nasıl?\n "), QString()),
                 QStringLiteral("mailto:") + destek::DESTEK_EPOSTA +
                     QStringLiteral("?subject=Zelvorant%20Vodeder%201.3%20%E2%80%94%20Soru&body="
                                    "Konu%3A%20Soru%0AD%C3%B6n%C3%BC%C5%9F%20e-postas%C4%B1%3A%20-%0A"
                                    "Program%3A%20Zelvorant%20Vodeder%201.3%0A%0Anas%C4%B1l%3F%0A"));
        destek::HataRaporu r;
        r.klasor = m_ev.path() + QStringLiteral("/R");
        const QString s = QUrl::fromPercentEncoding(destek::talep_baglantisi(QStringLiteral("K"), QString(),
                                                                             QStringLiteral("ben@x.example"), r,
                                                                             QStringLiteral("o@z.example"))
                                                        .toUtf8());
        QVERIFY(s.startsWith(QStringLiteral("mailto:o@z.example?")));
        // Four line ends follow the program line here: two before the question, one after the
        // empty question itself, and one for the blank line above the report folder.
        QVERIFY(s.endsWith(QStringLiteral("Dönüş e-postası: ben@x.example\nProgram: Zelvorant Vodeder 1.3\n\n\n\n"
                                          "Rapor klasörü: ~/R\n(hata_raporu.txt dosyasını bu e-postaya ekleyin)")));
    }

    void kitapcik()
    {
        const QString a = m_ev.filePath(QStringLiteral("A"));
        const QString b = m_ev.filePath(QStringLiteral("B"));
        QVERIFY(QDir().mkpath(a + QStringLiteral("/Kitapcik")));
        QVERIFY(QDir().mkpath(b + QStringLiteral("/kitapcik")));
        // Both folders exist but hold no manual yet, so finding a folder is not enough. Later the
        // file in the second folder is found although the first is searched too, under either
        // spelling of the subfolder, and "de" gets the same file as "tr".
        QCOMPARE(destek::kitapcik_yolu(QStringLiteral("tr"), QStringList{a, b}), std::nullopt);
        const QString dosya = b + QStringLiteral("/kitapcik/Zelvorant_Rirevor_Kullanim_Kitapcigi.pdf");
        yaz(dosya, "%PDF");
        QCOMPARE(destek::kitapcik_yolu(QStringLiteral("de"), QStringList{a, b}), QDir::toNativeSeparators(dosya));
        // A folder of that name is not the manual.
        QVERIFY(QDir().mkpath(a + QStringLiteral("/Kitapcik/Zelvorant_Rirevor_Kullanim_Kitapcigi.pdf")));
        QCOMPARE(destek::kitapcik_yolu(QStringLiteral("tr"), QStringList{a, b}), QDir::toNativeSeparators(dosya));
    }

    void hata_penceresi_dugmeleri_data()
    {
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<int>("acilan"); // 0 nothing, 1 folder, 2 draft then folder
        QTest::newRow("Destek'e gönder") << QStringLiteral("Destek'e gönder") << 2;
        QTest::newRow("Klasörü aç") << QStringLiteral("Klasörü aç") << 1;
        QTest::newRow("Kapat") << QStringLiteral("Kapat") << 0;
        // An empty button text stands for closing the box with the Escape key, which must act like
        // "Kapat".
        QTest::newRow("Escape") << QString() << 0;
    }

    void hata_penceresi_dugmeleri()
    {
        QFETCH(QString, dugme);
        QFETCH(int, acilan);
        // Different letters at the two ends show which end is kept. The details pane takes the
        // last 1500 characters as they were passed, so the home path stays written out there,
        // whereas the report line above it hides it.
        const QString metin = QString(4000, QLatin1Char('a')) + QString(1000, QLatin1Char('b')) +
                              QStringLiteral("\nHata: ") + m_ev.path();
        test::KutuBilgisi kutu;
        // The box blocks inside hata_penceresi until it is closed, so its answer has to be
        // arranged before the call. What it showed is copied into kutu while it is still open.
        if (dugme.isEmpty()) {
            test::sonraki_kutu([&](QWidget* w) {
                kutu = test::kutu_bilgisi(qobject_cast<QMessageBox*>(w));
                QTest::keyClick(w, Qt::Key_Escape);
            });
        } else {
            test::sonraki_kutu_bas(dugme, &kutu);
        }
        const std::optional<destek::HataRaporu> r = destek::hata_penceresi(nullptr, metin);
        QVERIFY(!test::bekleyen_kutu());
        const QString &baslik = kutu.baslik, &yazi = kutu.metin, &bilgi = kutu.bilgi, &ayrinti = kutu.ayrinti;
        const QStringList dugmeler = yazilar(kutu);
        const bool ayrinti_dugmesi = kutu.dugmeler.contains(AYRINTI);
        QVERIFY(r);
        QCOMPARE(kutu.simge, QMessageBox::Critical);
        QCOMPARE(baslik, QStringLiteral("Zelvorant Vodeder — hata"));
        QCOMPARE(yazi, QStringLiteral("Beklenmeyen bir hata oldu. Çalışmanızı kaydetmeniz önerilir."));
        // No window, no picture: the box does not claim one.
        QCOMPARE(bilgi, QStringLiteral("Hata raporu hazırlandı. \"Destek'e gönder\" e-posta taslağı açar; rapor "
                                       "dosyalarını e-postaya ekleyip gönderin.\n\nRapor: ") +
                            destek::_gizle(r->klasor));
        QVERIFY(bilgi.contains(QStringLiteral("Rapor: ~/")));
        QCOMPARE(ayrinti, metin.right(1500));
        QCOMPARE(dugmeler, (QStringList{QStringLiteral("Destek'e gönder"), QStringLiteral("Kapat"),
                                        QStringLiteral("Klasörü aç")}));
        QVERIFY(ayrinti_dugmesi);
        // The order matters: the mail draft opens first, then the folder with the files to attach.
        QList<QUrl> beklenen;
        if (acilan == 2)
            beklenen << QUrl(destek::eposta_baglantisi(*r));
        if (acilan >= 1)
            beklenen << QUrl::fromLocalFile(r->klasor);
        QCOMPARE(m_acilan, beklenen);
        // The expected address comes from the same function, and QUrl turns text it cannot parse
        // into an empty URL, so two broken ones would compare equal. The scheme rules that out.
        if (acilan == 2)
            QCOMPARE(m_acilan.first().scheme(), QStringLiteral("mailto"));
    }

    void hata_penceresi_ekranli_ve_elle()
    {
        QWidget ana;
        // The child is passed instead of the window, to check that the box takes exactly the
        // widget it was given as its parent. The child is deleted together with ana.
        auto* cocuk = new QWidget(&ana);
        ana.resize(200, 100);
        ana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ana));
        test::KutuBilgisi kutu;
        test::sonraki_kutu_bas(QStringLiteral("Kapat"), &kutu);
        // The last argument marks a report the user asked for, which changes the icon, the title
        // and the main text from an error to a support request. "Kapat" still opens nothing, even
        // with a support address given.
        const std::optional<destek::HataRaporu> r =
            destek::hata_penceresi(cocuk, QStringLiteral("x"), QStringLiteral("o@z.example"), true);
        QVERIFY(!test::bekleyen_kutu());
        QVERIFY(r && r->resim_yolu);
        QCOMPARE(kutu.ust, cocuk);
        QCOMPARE(kutu.simge, QMessageBox::Information);
        QCOMPARE(kutu.baslik, QStringLiteral("Zelvorant Vodeder — destek"));
        QCOMPARE(kutu.metin, QStringLiteral("Destek için rapor hazırlandı."));
        QVERIFY(kutu.bilgi.startsWith(QStringLiteral("Hata raporu ve ekran görüntüsü hazırlandı. ")));
        QVERIFY(m_acilan.isEmpty());
    }

    void hata_penceresi_raporsuz()
    {
        yaz(m_kok, "klasör yerine dosya");
        test::KutuBilgisi kutu;
        // A marker, so that the empty text checked below has to come from the box and not from a
        // kutu nobody filled.
        kutu.bilgi = QStringLiteral("?");
        test::sonraki_kutu_bas(QStringLiteral("Kapat"), &kutu);
        QCOMPARE(destek::hata_penceresi(nullptr, QStringLiteral("iz")), std::nullopt);
        QVERIFY(!test::bekleyen_kutu());
        QCOMPARE(kutu.bilgi, QString());
        // Without a report there is nothing to send or open, so those two buttons are missing. The
        // error text still reaches the user in the details.
        QCOMPARE(yazilar(kutu), QStringList{QStringLiteral("Kapat")});
        QCOMPARE(kutu.ayrinti, QStringLiteral("iz"));
        QVERIFY(m_acilan.isEmpty());
    }
};

ZELVORANT_PENCERE_TESTI(DestekTesti)
#include "destek_testi.moc"
