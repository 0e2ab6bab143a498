// Start with Windows, driven through the in-memory registry.
#include "cekirdek/baslangic.h"
#include "cekirdek/hata.h"
#include "cekirdek/yollar.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {

// Checks how start with Windows is switched on and off, and which command gets registered. init
// installs a fresh in-memory registry and makes the program count as packaged; cleanup takes both
// back, so tests share no state. The executable also serves as its own helper: with this variable
// set, main prints the command instead of running the tests.
const char* KOMUT_YAZ = "ZELVORANT_TEST_KOMUT_YAZ";

// The path in double quotes, then the argument: /opt/t gives "/opt/t" --arka.
QString beklenen_komut()
{
    return u'"' + QDir::toNativeSeparators(QCoreApplication::applicationFilePath()) + QStringLiteral("\" --arka");
}

} // namespace

class BaslangicTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<B::BellekKayitDefteri> defter;

    // A missing key and an empty one both give an empty map, so a test that must tell them apart
    // asks anahtarlar itself.
    QMap<QString, B::BellekKayitDefteri::Deger> degerler() const { return defter->anahtarlar.value(B::ANAHTAR); }

private slots:
    void init()
    {
        defter = std::make_unique<B::BellekKayitDefteri>();
        defter->anahtarlar[B::ANAHTAR]; // the Run key exists, empty
        // Only a bare pointer is handed over; defter keeps ownership and must outlive its use,
        // hence the nullptr in cleanup.
        B::kayit_defteri_ayarla(defter.get());
        yollar::paketli_ayarla(true);
    }
    void cleanup()
    {
        QCOMPARE(defter->acik_anahtar, 0); // every key opened was closed
        B::kayit_defteri_ayarla(nullptr);
        yollar::paketli_ayarla(std::nullopt);
    }

    void kaynak_agacindan_kayit_defterine_dokunulmaz()
    {
        // Unpackaged, both directions return false before a key is opened, while komut still gives
        // the full command.
        yollar::paketli_ayarla(false);
        QVERIFY(!B::destekleniyor());
        QVERIFY(!B::ayarla(true));
        QVERIFY(!B::ayarla(false));
        QCOMPARE(defter->acilis_sayisi, 0);
        QVERIFY(degerler().isEmpty());
        QCOMPARE(B::komut(), beklenen_komut());
    }

    void kayit_defteri_olmayan_sistem()
    {
        B::kayit_defteri_ayarla(nullptr);
#ifndef Q_OS_WIN
        QVERIFY(!B::kayit_defteri());
        QVERIFY(!B::destekleniyor());
        QVERIFY(!B::ayarla(true));
        QVERIFY(!B::acik_mi());
#endif
        QCOMPARE(defter->acilis_sayisi, 0);
    }

    void ac_ve_kapat()
    {
        QVERIFY(B::destekleniyor());
        QVERIFY(B::ayarla(true));
        QCOMPARE(degerler().size(), 1);
        QCOMPARE(degerler().value(B::AD).tur, QStringLiteral("REG_SZ"));
        QCOMPARE(degerler().value(B::AD).veri, beklenen_komut());
        QVERIFY(B::acik_mi());

        // an older start left another path: it is replaced, still one value
        defter->anahtarlar[B::ANAHTAR][B::AD].veri = QStringLiteral("\"C:\\eski\\yer.exe\" --arka");
        QVERIFY(B::ayarla(true));
        QCOMPARE(degerler().size(), 1);
        QCOMPARE(degerler().value(B::AD).veri, beklenen_komut());

        QVERIFY(B::ayarla(false));
        QVERIFY(degerler().isEmpty());
        QVERIFY(!B::acik_mi());
        // removing what is not there is no error
        QVERIFY(B::ayarla(false));
    }

    void baska_degerlere_dokunulmaz()
    {
        // A foreign value under the same key must survive switching on and then off.
        defter->anahtarlar[B::ANAHTAR].insert(QStringLiteral("Başka Program"), {QStringLiteral("REG_SZ"), "x.exe"});
        QVERIFY(B::ayarla(true));
        QVERIFY(B::ayarla(false));
        QCOMPARE(degerler().keys(), QStringList{"Başka Program"});
    }

    void komut_calisan_dosyanin_mutlak_yoludur()
    {
        const QString k = B::komut();
        QVERIFY(k.startsWith(u'"'));
        QVERIFY(k.endsWith(QStringLiteral("\" --arka")));
        // Cuts the opening quote and the 8 characters of the tail. For "/a/b" --arka, 13
        // characters long, that is mid(1, 4), or /a/b.
        const QString yol = k.mid(1, k.size() - 1 - int(qstrlen("\" --arka")));
        QVERIFY(QDir::isAbsolutePath(yol));
        QVERIFY(QFileInfo(yol).isExecutable());
        // A quote inside the path would end the quoted part too early.
        QVERIFY(!yol.contains(u'"'));
    }

    void komut_goreli_baslatmada_ve_bosluklu_yolda_dogrudur()
    {
        // Run a copy of this program from a folder with blanks, by a relative
        // path: the command must still name it absolutely, in one pair of quotes.
        QTemporaryDir d;
        const QString klasor = d.filePath(QStringLiteral("Program Dosyaları/Zelvorant Vodeder"));
        QVERIFY(QDir().mkpath(klasor));
        const QString kopya = klasor + QStringLiteral("/zelvorant vodeder");
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), kopya));
        QProcess p;
        p.setWorkingDirectory(d.path());
        QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
        // Without this the copy would run the whole suite, this test included, and start further
        // copies.
        ortam.insert(QString::fromLatin1(KOMUT_YAZ), QStringLiteral("1"));
        p.setProcessEnvironment(ortam);
        p.start(QStringLiteral("./Program Dosyaları/Zelvorant Vodeder/zelvorant vodeder"), {});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        const QString k = QString::fromUtf8(p.readAllStandardOutput());
        // The temporary folder may lie behind a symbolic link, so the expected path is resolved
        // first.
        const QString mutlak = QFileInfo(kopya).canonicalFilePath();
        QCOMPARE(k, u'"' + QDir::toNativeSeparators(mutlak) + QStringLiteral("\" --arka"));
    }

    void kayit_defteri_reddederse_data()
    {
        QTest::addColumn<bool>("acik");
        QTest::addColumn<bool>("anahtar_var");
        QTest::addColumn<int>("acma");
        QTest::addColumn<int>("yazma");
        QTest::addColumn<int>("silme");
        QTest::addColumn<int>("beklenen"); // 0: no error
        // Switching on must not create a missing key; it reports the error instead.
        QTest::newRow("anahtar yok, aç") << true << false << 0 << 0 << 0 << B::BULUNAMADI;
        QTest::newRow("anahtar yok, kapat") << false << false << 0 << 0 << 0 << B::BULUNAMADI;
        QTest::newRow("açma reddi") << true << true << B::ERISIM_REDDEDILDI << 0 << 0 << B::ERISIM_REDDEDILDI;
        QTest::newRow("yazma reddi") << true << true << 0 << B::ERISIM_REDDEDILDI << 0 << B::ERISIM_REDDEDILDI;
        QTest::newRow("silme reddi") << false << true << 0 << 0 << B::ERISIM_REDDEDILDI << B::ERISIM_REDDEDILDI;
        // The one injected error that is swallowed: the value is already gone, so switching off
        // succeeds.
        QTest::newRow("silinecek değer yok") << false << true << 0 << 0 << B::BULUNAMADI << 0;
    }
    void kayit_defteri_reddederse()
    {
        QFETCH(bool, acik);
        QFETCH(bool, anahtar_var);
        QFETCH(int, acma);
        QFETCH(int, yazma);
        QFETCH(int, silme);
        QFETCH(int, beklenen);
        // init has already created the key, so it is taken away again here.
        if (!anahtar_var)
            defter->anahtarlar.clear();
        // Zero injects nothing; the error field then stays unset.
        if (acma)
            defter->acma_hatasi = acma;
        if (yazma)
            defter->yazma_hatasi = yazma;
        if (silme)
            defter->silme_hatasi = silme;
        try {
            QVERIFY(B::ayarla(acik));
            // Reached only when nothing was thrown, so a row that expects an error fails here. A
            // throw in the row expecting 0 fails in the catch block.
            QCOMPARE(beklenen, 0);
        } catch (const hata::SistemHatasi& e) {
            QCOMPARE(e.kod(), beklenen);
        }
        // nothing created on the way
        QCOMPARE(defter->anahtarlar.contains(B::ANAHTAR), anahtar_var);
        // No row starts with a value, so a refused write must not leave one behind.
        QVERIFY(degerler().isEmpty());
    }

    void acik_mi_yalnizca_degerin_varligina_bakar()
    {
        // Neither the type nor the data matches what ayarla writes, yet the value counts as on.
        defter->anahtarlar[B::ANAHTAR].insert(B::AD, {QStringLiteral("REG_DWORD"), QStringLiteral("1")});
        QVERIFY(B::acik_mi());
        yollar::paketli_ayarla(false); // it asks the registry even from the source tree
        QVERIFY(B::acik_mi());
        // Empty data still counts, because the value itself exists.
        defter->anahtarlar[B::ANAHTAR][B::AD].veri.clear();
        QVERIFY(B::acik_mi());
        // A refused open reads as off and does not throw, unlike in ayarla; a missing key, below,
        // reads the same way.
        defter->acma_hatasi = B::ERISIM_REDDEDILDI;
        QVERIFY(!B::acik_mi());
        defter->acma_hatasi.reset();
        defter->anahtarlar.clear();
        QVERIFY(!B::acik_mi());
    }
};

int main(int argc, char** argv)
{
    // Must exist before komut is called, since applicationFilePath needs the application object.
    QCoreApplication uygulama(argc, argv);
    // The copy started by komut_goreli_baslatmada_ve_bosluklu_yolda_dogrudur only reports its command.
    if (qEnvironmentVariableIsSet(KOMUT_YAZ)) {
        // fputs adds no line break, and the parent compares the output exactly.
        std::fputs(B::komut().toUtf8().constData(), stdout);
        return 0;
    }
    BaslangicTesti t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "baslangic_testi.moc"
