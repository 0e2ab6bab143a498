// The version check: version order, the safe download address, the record
// built from a feed, and fetching the feed from a local server that answers
// well or badly.
#include "arayuz/ortak/pencere_kiti.h"
#include "guncelleme.h"
#include "yapilandirma.h"
#include "yerel_sunucu.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QMutex>

using guncelleme::SurumBilgisi;

namespace {

// Feeds are written with ' for " to keep them readable.
QByteArray j(QByteArray metin)
{
    // Replaces every single quote, so feed text passed through here cannot contain an apostrophe.
    // The parameter is taken by value, which leaves the caller's bytes unchanged.
    return metin.replace('\'', '"');
}
QByteArray j(const char* metin)
{
    return j(QByteArray(metin));
}

// Wraps the text in an array before parsing, so bare values such as 3 or "x" can be read as well
// as objects: 3 becomes [3] and element 0 is the number. Text that does not parse gives an empty
// array, and at(0) then returns an undefined value. Passing text that already went through j() is
// harmless.
QJsonValue json(const QByteArray& metin)
{
    return QJsonDocument::fromJson("[" + j(metin) + "]").array().at(0);
}

// QStringLiteral needs a string literal, so both macros must expand to quoted text, not to a
// variable.
const QString ALAN = QStringLiteral(ZELVORANT_ALAN_ADI);
const QString KOK = QStringLiteral(ZELVORANT_SITE_KOKU);

// A complete, valid feed in which only the version varies. The notes exist only under the Turkish
// key, so a reader must ask for "tr" to get them.
QByteArray besleme(const QByteArray& surum)
{
    return j("{'destek': 'd@x', 'rirevor': {'surum': '" + surum + "', 'indir': 'https://" + ALAN.toUtf8() +
             "/indir', 'notlar_tr': 'yenilikler'}}");
}

} // namespace

// One local server lives as long as the test object: initTestCase fills its routes once and the
// later tests only pick a path. Two things carry over between tests, the server's last request and
// the last record kept by guncelleme, so a test that checks either one first makes its own
// request.
class GuncellemeTesti : public QObject
{
    Q_OBJECT

    YerelSunucu m_sunucu;

private slots:
    // Qt Test calls this after each test function, and after each row of a data-driven one.
    void cleanup() { KANCA_BOS(); }

    // Runs once before the other tests. Each route gives a status, a body, extra header lines and
    // two flags; the first flag is set for the server that stays silent, the second for the one
    // that drips bytes.
    void initTestCase()
    {
        QVERIFY(m_sunucu.isListening());
        m_sunucu.ayarla("/iyi", {200, besleme("1.4"), {}, false, false});
        m_sunucu.ayarla("/ayni", {200, besleme("1.3"), {}, false, false});
        // The target is relative, so the fetch has to follow the redirect and resolve it against
        // the same server to reach the good feed.
        m_sunucu.ayarla("/yonlendir", {302, "", "Location: /iyi\r\n", false, false});
        m_sunucu.ayarla("/bos", {204, "", {}, false, false});
        // The same body as /iyi behind a byte order mark, so the mark alone accounts for a
        // different result.
        m_sunucu.ayarla("/bom", {200, "\xEF\xBB\xBF" + besleme("1.4"), {}, false, false});
        // The byte C3 opens a two-byte UTF-8 sequence, but "(" cannot continue it. The version
        // beside it is fine, so only the encoding can spoil this feed.
        m_sunucu.ayarla("/bozuk", {200, j("{'rirevor': {'surum': '1.4', 'notlar': '\xC3('}}"), {}, false, false});
        m_sunucu.ayarla("/liste", {200, QByteArray("[1, 2]"), {}, false, false});
        m_sunucu.ayarla("/metin", {200, QByteArray("\"1.4\""), {}, false, false});
        m_sunucu.ayarla("/sessiz", {200, "", {}, true, false});
        m_sunucu.ayarla("/damla", {200, "", {}, false, true});
        // Well-formed JSON with a usable version; 70000 characters of notes put it over the 65536
        // byte limit, so only its size can get it refused.
        QByteArray buyuk = j("{'rirevor': {'surum': '1.4', 'notlar': '" + QByteArray(70000, 'n') + "'}}");
        m_sunucu.ayarla("/buyuk", {200, buyuk, {}, false, false});
        QByteArray tam = j("{'rirevor': {'surum': '1.4'}}");
        // Exactly at the limit: 29 bytes of JSON and 65507 spaces make 65536. JSON allows trailing
        // white space, so the feed stays valid and shows that the limit itself is still accepted.
        m_sunucu.ayarla("/tam", {200, tam + QByteArray(65536 - tam.size(), ' '), {}, false, false});
    }

    void surum_sirasi_data()
    {
        QTest::addColumn<QString>("mevcut");
        QTest::addColumn<QString>("uzak");
        QTest::addColumn<int>("sira"); // uzak compared with mevcut: -1, 0, 1
        QTest::newRow("0.29 < 0.30") << "0.29"
                                     << "0.30" << 1;
        QTest::newRow("1.0 < 1.0.1") << "1.0"
                                     << "1.0.1" << 1;
        // Missing parts are not filled with zeros: when one version is the beginning of the other,
        // the longer one is newer.
        QTest::newRow("1 < 1.0") << "1"
                                 << "1.0" << 1;
        QTest::newRow("v1.2 = 1.2") << "1.2"
                                    << "v1.2" << 0;
        // Only the first four numbers count, so a fifth cannot make a version newer.
        QTest::newRow("beşinci sayı sayılmaz") << "1.2.3.4"
                                               << "1.2.3.4.5" << 0;
        // Parts compare as numbers. As plain text "1.10" would sort before "1.9".
        QTest::newRow("1.10 > 1.9") << "1.9"
                                    << "1.10" << 1;
        QTest::newRow("eski") << "1.3"
                              << "1.2.9" << -1;
        QTest::newRow("007 = 7") << "7"
                                 << "007" << 0;
        QTest::newRow("rakamsız = 0") << "abc"
                                      << "0.1" << 1;
        QTest::newRow("boş = 0") << ""
                                 << "0" << 0;
        // Empty text reads as the single number 0. It therefore equals "0" in the row above, but
        // is older than "0.0", which has a second part.
        QTest::newRow("boş < 0.0") << ""
                                   << "0.0" << 1;
        // A beta suffix ranks above the plain version here, unlike semantic versioning, where a
        // pre-release comes before its release.
        QTest::newRow("beta") << "1.3"
                              << "1.3-beta2" << 1;
        // Both leading numbers are too large for a 64-bit integer, so the key must compare them
        // without overflow. The larger first number wins although the other version has a second
        // part.
        QTest::newRow("sınırsız") << "99999999999999999999999.1"
                                  << "100000000000000000000000" << 1;
    }

    void surum_sirasi()
    {
        QFETCH(QString, mevcut);
        QFETCH(QString, uzak);
        QFETCH(int, sira);
        // The remote version is the left operand, so a positive order means an update. The result
        // of <=> is an ordering type, not an int, and is mapped to -1, 0 or 1 for the comparison.
        const auto k = guncelleme::surum_anahtari(uzak) <=> guncelleme::surum_anahtari(mevcut);
        QCOMPARE(k < 0 ? -1 : k > 0 ? 1 : 0, sira);
        // yeni_mi takes the installed version first, the reverse of the line above. Equal versions
        // are not an update.
        QCOMPARE(guncelleme::yeni_mi(mevcut, uzak), sira > 0);
    }

    void guvenli_adres_data()
    {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<bool>("guvenli");
        const QString a = ALAN;
        QTest::newRow("alan") << "https://" + a + "/indir" << true;
        QTest::newRow("alt alan") << "https://indir." + a + "/x?y#z" << true;
        QTest::newRow("büyük harf") << "HTTPS://" + a.toUpper() + "/x" << true;
        // A single trailing dot is the fully qualified form of the same host name, so it is
        // accepted.
        QTest::newRow("sondaki nokta") << "https://" + a.toUpper() + "./x" << true;
        // Qt cannot hold an empty label, and we only open what Qt parsed.
        QTest::newRow("iki sondaki nokta") << "https://" + a + "../x" << false;
        QTest::newRow("port") << "https://" + a + ":8443/x" << true;
        QTest::newRow("http") << "http://" + a + "/x" << false;
        QTest::newRow("kullanıcı") << "https://u@" + a + "/x" << false;
        QTest::newRow("parola") << "https://:p@" + a + "/x" << false;
        // The host ends with the right letters but has no dot before them. A bare "ends with" test
        // would accept it; a subdomain needs the dot.
        QTest::newRow("harfleri aynı son") << "https://kotu" + a + "/x" << false;
        QTest::newRow("başı aynı") << "https://" + a + ".kotu.example/x" << false;
        // Everything before the @ is user information, so the real host is kotu.example.
        QTest::newRow("kullanıcı gibi alan") << "https://" + a + "@kotu.example/x" << false;
        // The string holds one backslash. Browsers read it as a slash and would go to
        // kotu.example, while another parser may take the part after @ as the host.
        QTest::newRow("ters bölü") << "https://kotu.example\\@" + a + "/x" << false;
        QTest::newRow("denetim karakteri") << "https://" + a + "/x\n" << false;
        QTest::newRow("sekme") << "https://" + a + "\t/x" << false;
        // The bracket opens an IPv6 address that is never closed.
        QTest::newRow("bozuk köşeli") << "https://[" + a + "/x" << false;
        // Without // there is no host part; the domain name is only a path.
        QTest::newRow("yolsuz") << "https:" + a << false;
        QTest::newRow("boş") << "" << false;
        QTest::newRow("IDN benzeri") << QStringLiteral("https://zelvorаnt.example/x") << false; // Cyrillic а
    }

    void guvenli_adres()
    {
        QFETCH(QString, adres);
        QFETCH(bool, guvenli);
        QCOMPARE(guncelleme::guvenli_adres(adres), guvenli);
        // guvenli_url is dereferenced only for accepted addresses, and must yield the same URL as
        // Qt's strict parser.
        if (guvenli)
            QCOMPARE(*guncelleme::guvenli_url(adres), QUrl(adres, QUrl::StrictMode));
    }

    // Rows with kayit false leave indir and notlar empty; bilgi() returns before it looks at them.
    void bilgi_data()
    {
        QTest::addColumn<QString>("besleme");
        QTest::addColumn<QString>("dil");
        QTest::addColumn<bool>("kayit");
        QTest::addColumn<QString>("indir");
        QTest::addColumn<QString>("notlar");
        const QString a = ALAN;
        const QString s = "https://" + a + "/s";
        const QString t = "https://" + a + "/t";
        const QString e = "https://" + a + "/e";
        QTest::newRow("liste") << "[1]"
                               << "tr" << false << ""
                               << "";
        QTest::newRow("metin") << "\"x\""
                               << "tr" << false << ""
                               << "";
        QTest::newRow("sayı") << "3"
                              << "tr" << false << ""
                              << "";
        QTest::newRow("ürün yok") << "{'baska': {'surum': '2'}}"
                                  << "tr" << false << ""
                                  << "";
        QTest::newRow("giriş metin") << "{'rirevor': '2'}"
                                     << "tr" << false << ""
                                     << "";
        QTest::newRow("sürüm boş") << "{'rirevor': {'surum': ''}}"
                                   << "tr" << false << ""
                                   << "";
        // The number 0 gives no record, whereas the text '0' does, as bilgi_alanlari() shows.
        QTest::newRow("sürüm 0") << "{'rirevor': {'surum': 0}}"
                                 << "tr" << false << ""
                                 << "";
        // Without a download address the record points to the site root.
        QTest::newRow("adres yok") << "{'rirevor': {'surum': '2'}}"
                                   << "tr" << true << KOK << "";
        // There is no indir_en, so English falls back to the shared address and not to the Turkish
        // one.
        QTest::newRow("en, ortak adres")
            << QString("{'rirevor': {'surum': '2', 'indir': '%1', 'indir_tr': '%2'}}").arg(s, t) << "en" << true << s
            << "";
        // The Turkish address is chosen first and then refused for being http. The result is the
        // site root, even though the shared address would have passed.
        QTest::newRow("tr http")
            << QString("{'rirevor': {'surum': '2', 'indir': '%1', 'indir_tr': 'http://%2/t'}}").arg(s, a) << "tr"
            << true << KOK << "";
        // The language code is matched exactly: "EN" is not "en" and gets the Turkish fields.
        // "en-US" in the next row likewise passes over notlar_en and ends at the shared notes.
        QTest::newRow("EN büyük harf Türkçe okur")
            << QString("{'rirevor': {'surum': '2', 'indir_en': '%1', 'indir_tr': '%2', 'notlar_en': 'E', "
                       "'notlar_tr': 'T'}}")
                   .arg(e, t)
            << "EN" << true << t << "T";
        QTest::newRow("en-US Türkçe okur") << "{'rirevor': {'surum': '2', 'notlar': 'O', 'notlar_en': 'E'}}"
                                           << "en-US" << true << KOK << "O";
        QTest::newRow("en notlar") << "{'rirevor': {'surum': '2', 'notlar': 'O', 'notlar_en': 'E'}}"
                                   << "en" << true << KOK << "E";
        // Notes are cut to 600 characters; the next row shows that exactly 600 pass whole.
        QTest::newRow("700 karakter not")
            << QString("{'rirevor': {'surum': '2', 'notlar': '%1'}}").arg(QString(700, QLatin1Char('n'))) << "tr"
            << true << KOK << QString(600, QLatin1Char('n'));
        QTest::newRow("600 karakter not")
            << QString("{'rirevor': {'surum': '2', 'notlar': '%1'}}").arg(QString(600, QLatin1Char('n'))) << "tr"
            << true << KOK << QString(600, QLatin1Char('n'));
    }

    void bilgi()
    {
        QFETCH(QString, besleme);
        QFETCH(QString, dil);
        QFETCH(bool, kayit);
        QFETCH(QString, indir);
        QFETCH(QString, notlar);
        // std::nullopt for the installed version means this program's own, which the check below
        // expects to be 1.3. The /ayni route relies on the same number.
        const std::optional<SurumBilgisi> b = guncelleme::bilgi(json(besleme.toUtf8()), std::nullopt, dil);
        QCOMPARE(b.has_value(), kayit);
        if (!b)
            return;
        QCOMPARE(b->mevcut, QStringLiteral("1.3"));
        QCOMPARE(b->son, QStringLiteral("2"));
        QVERIFY(b->yeni);
        QCOMPARE(b->indir, indir);
        QCOMPARE(b->notlar, notlar);
    }

    void bilgi_alanlari()
    {
        // The version is a JSON number here and must come out as the text "1.4".
        const QJsonValue v = json("{'destek': 'd@x', 'rirevor': {'surum': 1.4}}");
        const std::optional<SurumBilgisi> b = guncelleme::bilgi(v);
        QVERIFY(b);
        QCOMPARE(b->son, QStringLiteral("1.4"));
        QCOMPARE(b->destek, QStringLiteral("d@x"));
        // An empty installed version stays empty and reads as 0.
        const std::optional<SurumBilgisi> bos = guncelleme::bilgi(json("{'rirevor': {'surum': '0'}}"), QString());
        // An empty QString is a given value, unlike std::nullopt, so the program's own version
        // does not replace it. "0" equals it and is no update; "0.0" below is.
        QVERIFY(bos && bos->mevcut.isEmpty() && !bos->yeni);
        QVERIFY(guncelleme::bilgi(json("{'rirevor': {'surum': '0.0'}}"), QString())->yeni);
        // An empty product key falls back to this program's.
        QVERIFY(guncelleme::bilgi(v, std::nullopt, QStringLiteral("tr"), QString()));
        // Unlike bilgi(), cozumle() yields a record only for a newer version: 1.3 is the installed
        // one, 1.3.1 is above it.
        QVERIFY(!guncelleme::cozumle(json("{'rirevor': {'surum': '1.3'}}")));
        QVERIFY(guncelleme::cozumle(json("{'rirevor': {'surum': '1.3.1'}}")));
    }

    void besleme_sonuclari_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<bool>("kayit");
        QTest::newRow("iyi") << "/iyi" << true;
        QTest::newRow("yönlendirme") << "/yonlendir" << true;
        // No route is registered under this path, which is what produces the 404.
        QTest::newRow("404") << "/yok" << false;
        QTest::newRow("204") << "/bos" << false;
        QTest::newRow("BOM") << "/bom" << false;
        QTest::newRow("bozuk UTF-8") << "/bozuk" << false;
        QTest::newRow("65536 baytı aşan") << "/buyuk" << false;
        QTest::newRow("tam 65536 bayt") << "/tam" << true;
        QTest::newRow("liste") << "/liste" << false;
    }

    void besleme_sonuclari()
    {
        QFETCH(QString, yol);
        QFETCH(bool, kayit);
        const std::optional<SurumBilgisi> b =
            guncelleme::denetle(std::nullopt, QStringLiteral("tr"), std::nullopt, m_sunucu.adres(yol));
        QCOMPARE(b.has_value(), kayit);
        // The fields are checked for the plain feed only; for the other paths it is enough that a
        // record exists or not.
        if (b && yol == QLatin1String("/iyi")) {
            QCOMPARE(b->son, QStringLiteral("1.4"));
            QCOMPARE(b->indir, QStringLiteral("https://") + ALAN + QStringLiteral("/indir"));
            QCOMPARE(b->notlar, QStringLiteral("yenilikler"));
            QVERIFY(b->yeni);
        }
    }

    void istek_basliklari()
    {
        QVERIFY(guncelleme::oku(m_sunucu.adres(QStringLiteral("/iyi"))));
        // Must be read before the next fetch, since the server hands back its latest request.
        const QByteArray istek = m_sunucu.son_istek();
        QVERIFY2(istek.startsWith("GET /iyi HTTP/1.1\r\n"), istek.constData());
        QVERIFY(istek.contains("\r\nUser-Agent: Zelvorant-rirevor\r\n"));
        QVERIFY(istek.contains("\r\nCache-Control: no-cache\r\n"));
        QVERIFY(!istek.contains("Cookie"));
        // oku() returns any valid JSON value, even a bare string. Insisting on an object with a
        // product entry is left to the later steps.
        QCOMPARE(guncelleme::oku(m_sunucu.adres(QStringLiteral("/metin"))),
                 std::optional<QJsonValue>(QJsonValue("1.4")));
    }

    void ulasilamayan()
    {
        // Listening on port 0 lets the system pick a free port. Closing the server again leaves a
        // port number with nobody behind it, so the connection fails.
        QTcpServer kapali;
        QVERIFY(kapali.listen(QHostAddress::LocalHost, 0));
        const quint16 port = kapali.serverPort();
        kapali.close();
        QCOMPARE(guncelleme::oku(QStringLiteral("http://127.0.0.1:%1/surum.json").arg(port)), std::nullopt);
        // No answer at all: the wait for data gives up.
        QCOMPARE(guncelleme::oku(m_sunucu.adres(QStringLiteral("/sessiz")), 0.3), std::nullopt);
    }

    void damlatan_sunucu()
    {
        // A byte every 100 ms never trips a 1 s wait; only the deadline of the whole check ends it.
        QElapsedTimer sure;
        sure.start();
        QCOMPARE(guncelleme::oku(m_sunucu.adres(QStringLiteral("/damla")), 1.0, 800), std::nullopt);
        // The bound is far above the 800 ms deadline: it shows that the call ends, not how
        // precisely.
        QVERIFY2(sure.elapsed() < 20000, qPrintable(QString::number(sure.elapsed())));
    }

    void son_kayit_kalir()
    {
        const std::optional<SurumBilgisi> b = guncelleme::denetle(std::nullopt, QStringLiteral("tr"), std::nullopt,
                                                                  m_sunucu.adres(QStringLiteral("/iyi")));
        QVERIFY(b);
        QVERIFY(!guncelleme::denetle(std::nullopt, QStringLiteral("tr"), std::nullopt,
                                     m_sunucu.adres(QStringLiteral("/yok"))));
        // The failed check in between must not clear or replace the stored record. The first check
        // puts a known one there, whatever earlier tests left behind.
        QCOMPARE(guncelleme::son(), b);
    }

    void arka_planda_data()
    {
        QTest::addColumn<bool>("hepsi");
        QTest::addColumn<bool>("kayit");
        // /ayni serves the installed version, so there is no update. The callback still runs in
        // both rows: with an empty optional here, and with a record whose yeni is false when hepsi
        // is set.
        QTest::newRow("güncel, hepsi değil") << false << false;
        QTest::newRow("güncel, hepsi") << true << true;
    }

    void arka_planda()
    {
        QFETCH(bool, hepsi);
        QFETCH(bool, kayit);
        // Guards gelen and baska_is, which the callback writes on another thread while this one
        // reads.
        QMutex kilit;
        QList<std::optional<SurumBilgisi>> gelen;
        QThread* ana = QThread::currentThread();
        bool baska_is = false;
        guncelleme::arka_planda(
            std::nullopt, QStringLiteral("tr"),
            [&](const std::optional<SurumBilgisi>& b) {
                QMutexLocker k(&kilit);
                baska_is = QThread::currentThread() != ana;
                gelen << b;
            },
            m_sunucu.adres(QStringLiteral("/ayni")), std::nullopt, hepsi);
        // Polls while events keep running. The lock is taken afresh for each look and released
        // between them, so the callback can get in.
        QTRY_VERIFY([&] {
            QMutexLocker k(&kilit);
            return !gelen.isEmpty();
        }());
        // The lock is not held during this wait; otherwise a second call would block instead of
        // being counted.
        QTest::qWait(50); // exactly once: nothing follows
        QMutexLocker k(&kilit);
        QCOMPARE(gelen.size(), 1);
        QVERIFY(baska_is);
        QCOMPARE(gelen.first().has_value(), kayit);
        if (kayit)
            QVERIFY(!gelen.first()->yeni);
    }
};

ZELVORANT_PENCERE_TESTI(GuncellemeTesti)
#include "guncelleme_testi.moc"
