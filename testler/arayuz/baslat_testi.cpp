// The start steps: channel name, hand-over to a running instance, the listener,
// the database box, start with Windows, the error log and the error hook; and
// the real program started twice.
#include "arayuz/ortak/pencere_kiti.h"
#include "baslat/baslat_adimlari.h"
#include "cekirdek/baslangic.h"
#include "cekirdek/yollar.h"

#include <QDirIterator>
#include <QLibraryInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <cstdio>
#include <stdexcept>
#include <sys/stat.h>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

QString program()
{
    return QStringLiteral(ZELVORANT_PROGRAM);
}

QByteArray oku(const QString& yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Whether a listener accepts a connection on the channel (nothing is sent).
bool baglanir(const QString& kanal)
{
    QLocalSocket s;
    s.connectToServer(kanal);
    const bool tamam = s.waitForConnected(1000);
    s.abort();
    return tamam;
}

// The text the error window was given last.
QString son_kanca()
{
    const QStringList& k = test::kanca_kaydi();
    return k.isEmpty() ? QString() : k.last();
}

// A data folder, a home folder and a private runtime folder for a child process.
struct Ortam
{
    QTemporaryDir kok;
    QString veri() const { return kok.filePath(QStringLiteral("veri")); }
    QString ev() const { return kok.filePath(QStringLiteral("ev")); }
    QString calisma() const { return kok.filePath(QStringLiteral("calisma")); }
    Ortam()
    {
        QDir().mkpath(ev());
        QDir().mkpath(calisma());
        QFile::setPermissions(calisma(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QProcessEnvironment ortam() const
    {
        QProcessEnvironment o = QProcessEnvironment::systemEnvironment();
        o.insert(QStringLiteral("ZELVORANT_RIREVOR_VERI"), veri());
        o.insert(QStringLiteral("HOME"), ev());
        o.insert(QStringLiteral("XDG_RUNTIME_DIR"), calisma());
        o.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return o;
    }
    // The channel name the child computes for its data file.
    QString kanal() const
    {
        const QByteArray eski = qgetenv("ZELVORANT_RIREVOR_VERI");
        qputenv("ZELVORANT_RIREVOR_VERI", QFile::encodeName(veri()));
        const QString ad = baslat::_sunucu_adi(yollar::veri_dosyasi());
        qputenv("ZELVORANT_RIREVOR_VERI", eski);
        return ad;
    }
    QString gunluk() const { return ev() + QStringLiteral("/.zelvorant_rirevor_hata.log"); }
    // The child's daily database backups.
    QStringList yedekler() const
    {
        return QDir(veri() + QStringLiteral("/Yedekler"))
            .entryList({QStringLiteral("Rirevor_yedek_*.zvrk")}, QDir::Files);
    }
    // The child's error reports.
    QStringList raporlar() const
    {
        QStringList l;
        QDirIterator it(ev() + QStringLiteral("/Zelvorant_Rirevor_hata_raporlari"), {QStringLiteral("hata_raporu.txt")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            l << it.next();
        return l;
    }
};

} // namespace

class BaslatTesti : public QObject
{
    Q_OBJECT

    QTemporaryDir gecici;
    QString gunlukYolu;

    void gunlugu_ac()
    {
        gunlukYolu = gecici.filePath(QStringLiteral("hata_%1.log").arg(QTest::currentTestFunction()));
        QFile::remove(gunlukYolu);
        baslat::gunluk_kur(gunlukYolu);
    }

private slots:
    void cleanup()
    {
        baslat::gunluk_kapat();
        test::kanca_sirasinda({});
        KANCA_BOS();
    }

    void sunucu_adi_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("ad");
        QTest::newRow("windows") << R"(C:\Users\Ali\Documents\Zelvorant Vodeder\rirevor.zvrk)"
                                 << "ZelvorantRirevor-ec2ca6e88b4c";
        QTest::newRow("harf ve egik cizgi farki") << "c:/users/ali/documents/zelvorant vodeder/RIREVOR.ZVRK"
                                                  << "ZelvorantRirevor-ec2ca6e88b4c";
        QTest::newRow("baska klasor") << "D:/Veri/rirevor.zvrk"
                                      << "ZelvorantRirevor-4a534a9e46d1";
        QTest::newRow("turkce harfler") << "/home/ayşe/Şirket/rirevor.zvrk"
                                        << "ZelvorantRirevor-cd947b60aa0b";
        // Invariant lower case: "I" is "i", never the dotless "ı".
        QTest::newRow("buyuk I") << "/HOME/IŞIK/rirevor.zvrk"
                                 << "ZelvorantRirevor-3bb16e63c56d";
    }
    void sunucu_adi()
    {
        QFETCH(QString, yol);
        QFETCH(QString, ad);
        QCOMPARE(baslat::_sunucu_adi(yol), ad);
        QCOMPARE(ad.size(), 29);
    }

    void arka_mi_data()
    {
        QTest::addColumn<QStringList>("argumanlar");
        QTest::addColumn<bool>("arka");
        QTest::newRow("yalniz program") << QStringList{"zv"} << false;
        QTest::newRow("arka") << QStringList{"zv", "--arka"} << true;
        QTest::newRow("sonda") << QStringList{"zv", "-platform", "offscreen", "--arka"} << true;
        QTest::newRow("buyuk harf") << QStringList{"zv", "--Arka"} << false;
        QTest::newRow("ek karakter") << QStringList{"zv", "--arka="} << false;
        QTest::newRow("program yolu sayilmaz") << QStringList{"--arka"} << false;
    }
    void arka_mi()
    {
        QFETCH(QStringList, argumanlar);
        QFETCH(bool, arka);
        QCOMPARE(baslat::arka_mi(argumanlar), arka);
    }

    void kucuk_sabitler()
    {
        QCOMPARE(baslat::yaz(QStringLiteral("Yeni sürüm"), QStringLiteral("New version")),
                 QStringLiteral("Yeni sürüm"));
#ifndef Q_OS_WIN
        QVERIFY(!baslat::uygulama_kimligini_ayarla());
#endif
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Zelvorant Vodeder"));
        QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Zelvorant"));
        QVERIFY(!QGuiApplication::quitOnLastWindowClosed());
    }

    // Qt's own texts in Turkish: the program's own copy first, then Qt's.
    void ceviri()
    {
        const QString qt =
            QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).filePath(QStringLiteral("qtbase_tr.qm"));
        QVERIFY2(QFileInfo(qt).isFile(), "qt6-translations-l10n yok");
        const QDir yani(QDir(QCoreApplication::applicationDirPath()).filePath(baslat::CEVIRI_KLASORU));
        QVERIFY(!yani.exists());
        QCOMPARE(baslat::ceviri_yukle(*qApp), qt);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Evet"));
        QCOMPARE(QCoreApplication::translate("QMessageBox", "Show Details..."),
                 QStringLiteral("Ayrıntıları Göster..."));

        QVERIFY(yani.mkpath(QStringLiteral(".")));
        const QString kopya = yani.filePath(QStringLiteral("qtbase_tr.qm"));
        QVERIFY(QFile::copy(qt, kopya));
        const QString yuklenen = baslat::ceviri_yukle(*qApp);
        QVERIFY(QDir(yani.path()).removeRecursively());
        QCOMPARE(yuklenen, kopya);
        // One catalogue at a time.
        QCOMPARE(qApp->findChildren<QTranslator*>().size(), 1);

        // A language without a catalogue: Qt's English, and nothing said.
        QLocale::setDefault(QLocale(QLocale::Icelandic, QLocale::Iceland));
        const QString yok = baslat::ceviri_yukle(*qApp);
        const QString evet = QCoreApplication::translate("QPlatformTheme", "&Yes");
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        QCOMPARE(baslat::ceviri_yukle(*qApp), qt);
        QCOMPARE(yok, QString());
        QCOMPARE(evet, QStringLiteral("&Yes"));
    }

    void devir_ve_dinleyici()
    {
        const QString ad = QStringLiteral("ZelvorantRirevor-test%1").arg(QCoreApplication::applicationPid());
        QVERIFY(!baslat::devret(ad));

        int gosterilen = 0;
        auto sunucu = baslat::dinlemeye_basla(ad, [&] { ++gosterilen; });
        QVERIFY(sunucu->isListening());
#ifdef Q_OS_UNIX
        // Only this user may connect.
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(sunucu->fullServerName()).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 077), 0);
#endif
        QVERIFY(baslat::devret(ad));
        QTRY_COMPARE(gosterilen, 1);

        // Any data shows the window once per arrival; a silent connection does nothing.
        QLocalSocket sessiz, konuskan;
        sessiz.connectToServer(ad);
        konuskan.connectToServer(ad);
        QVERIFY(sessiz.waitForConnected(1000) && konuskan.waitForConnected(1000));
        konuskan.write("x");
        QVERIFY(konuskan.waitForBytesWritten(1000));
        QTRY_COMPARE(gosterilen, 2);
        QTest::qWait(50);
        QCOMPARE(gosterilen, 2);

        // A stale listener of the same name is replaced.
        auto ikinci = baslat::dinlemeye_basla(ad, [&] { gosterilen += 10; });
        QVERIFY(ikinci->isListening());
        QVERIFY(baslat::devret(ad));
        QTRY_COMPARE(gosterilen, 12);
    }

    void veri_acilamaz_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("neden");
        QTest::newRow("veritabani degil") << "bozuk" << QString();
        QTest::newRow("yeni surum") << "yeni"
                                    << "Bu veri dosyası programın daha yeni bir sürümüyle oluşturulmuş. Programı "
                                       "güncelleyin.";
    }
    void veri_acilamaz()
    {
        QFETCH(QString, durum);
        QFETCH(QString, neden);
        test::Fikstur f;
        const QString yol = QDir(f.klasor()).filePath(QStringLiteral("acilamayan.zvrk"));
        if (durum == QLatin1String("bozuk")) {
            QFile f(yol);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, 'z'));
        } else {
            veri::Veri v(yol);
            v.yaz(QStringLiteral("UPDATE meta SET deger='3' WHERE anahtar='sema_surum'"));
            v.kapat();
        }
        test::KutuBilgisi kutu;
        test::sonraki_kutu_yanitla(QMessageBox::Ok, &kutu);
        QVERIFY(!baslat::veriyi_ac(yol));
        const QString baslik = kutu.baslik, metin = kutu.metin;
        QCOMPARE(baslik, QStringLiteral("Zelvorant Vodeder"));
        QCOMPARE(kutu.simge, QMessageBox::Critical);
        // Qt's own button, in Turkish.
        QCOMPARE(kutu.dugmeler, QStringList{QStringLiteral("Tamam")});
        const QString bas = QStringLiteral("Veri dosyası açılamadı:\n") + yol + QStringLiteral("\n\n");
        QVERIFY2(metin.startsWith(bas), qPrintable(metin));
        QVERIFY(metin.size() > bas.size());
        if (!neden.isEmpty())
            QCOMPARE(metin.mid(bas.size()), neden);
    }

    void windows_ile_baslat_data()
    {
        QTest::addColumn<QString>("ayar");
        QTest::addColumn<bool>("hata");
        QTest::addColumn<bool>("kayitli");
        QTest::newRow("varsayilan yazar") << "" << false << true;
        QTest::newRow("kapali siler") << "0" << false << false;
        QTest::newRow("hata gunluge") << "1" << true << false;
    }
    void windows_ile_baslat()
    {
        QFETCH(QString, ayar);
        QFETCH(bool, hata);
        QFETCH(bool, kayitli);
        gunlugu_ac();
        test::Fikstur vt; // 2026-03-04 10:00
        if (!ayar.isEmpty())
            vt->ayar_yaz(QStringLiteral("windows_ile_baslat"), ayar);
        B::BellekKayitDefteri defter;
        defter.anahtarlar[B::ANAHTAR].insert(B::AD, {QStringLiteral("REG_SZ"), QStringLiteral("eski")});
        if (hata)
            defter.acma_hatasi = B::ERISIM_REDDEDILDI;
        B::kayit_defteri_ayarla(&defter);
        yollar::paketli_ayarla(true);
        baslat::windows_ile_baslat(vt.v());
        yollar::paketli_ayarla(std::nullopt);
        B::kayit_defteri_ayarla(nullptr);

        QCOMPARE(defter.anahtarlar.value(B::ANAHTAR).contains(B::AD), kayitli || hata);
        const QString gunluk = QString::fromUtf8(oku(gunlukYolu));
        if (hata) {
            QVERIFY2(gunluk.startsWith(QStringLiteral("2026-03-04 10:00:00,000 ERROR baslangic\nhata::SistemHatasi: ")),
                     qPrintable(gunluk));
            QCOMPARE(gunluk.count(u'\n'), 2);
        } else {
            QCOMPARE(gunluk, QString());
        }
        QVERIFY(test::kanca_kaydi().isEmpty());
    }

    void gunluk_bicimi_ve_ekleme()
    {
        gunlukYolu = gecici.filePath(QStringLiteral("ekleme.log"));
        {
            QFile f(gunlukYolu);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("önceki kayıt\n");
        }
        baslat::gunluk_kur(gunlukYolu);
        test::Fikstur f(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 67)));
        // The program's own records, through its category: below warning they are dropped.
        QTest::ignoreMessage(QtDebugMsg, "hata ayıklama iletisi");
        QTest::ignoreMessage(QtInfoMsg, "bilgi iletisi");
        QTest::ignoreMessage(QtWarningMsg, "uyarı iletisi");
        QTest::ignoreMessage(QtCriticalMsg, "kritik ileti");
        qCDebug(baslat::gunluk_kategorisi, "hata ayıklama iletisi");
        qCInfo(baslat::gunluk_kategorisi, "bilgi iletisi");
        qCWarning(baslat::gunluk_kategorisi, "uyarı iletisi");
        qCCritical(baslat::gunluk_kategorisi, "kritik ileti");
        baslat::kayit_yaz(QStringLiteral("yedek\nhata::SistemHatasi: disk dolu"));
        QCOMPARE(QString::fromUtf8(oku(gunlukYolu)), QStringLiteral("önceki kayıt\n"
                                                                    "2026-01-02 03:04:05,067 WARNING uyarı iletisi\n"
                                                                    "2026-01-02 03:04:05,067 ERROR kritik ileti\n"
                                                                    "2026-01-02 03:04:05,067 ERROR yedek\n"
                                                                    "hata::SistemHatasi: disk dolu\n"));
    }

    // Qt's own diagnostics stay on the console; only the program's own
    // category reaches the log, whatever the level of the message.
    void gunluk_yalniz_programin_kayitlari_data()
    {
        QTest::addColumn<QByteArray>("kategori");
        QTest::addColumn<bool>("kayitta");
        QTest::newRow("qWarning, Qt'nin içinden") << QByteArray("default") << false;
        QTest::newRow("qt kategorisi") << QByteArray("qt.network.ssl") << false;
        QTest::newRow("qt alt kategorisi") << QByteArray("qt.widgets.gestures") << false;
        QTest::newRow("benzer ad") << QByteArray("zelvorantx") << false;
        QTest::newRow("programin kategorisi") << QByteArray("zelvorant") << true;
        QTest::newRow("programin alt kategorisi") << QByteArray("zelvorant.yedek") << true;
    }
    void gunluk_yalniz_programin_kayitlari()
    {
        QFETCH(QByteArray, kategori);
        QFETCH(bool, kayitta);
        gunlugu_ac();
        test::Fikstur f; // 2026-03-04 10:00
        const QLoggingCategory kat(kategori.constData());
        // The console (here: Qt Test's handler) still gets every message.
        QTest::ignoreMessage(QtWarningMsg, "QStandardPaths: XDG_RUNTIME_DIR not set");
        QTest::ignoreMessage(QtCriticalMsg, "propagateSizeHints() yok");
        if (kategori == "default") {
            qWarning("QStandardPaths: XDG_RUNTIME_DIR not set");
            qCritical("propagateSizeHints() yok");
        } else {
            qCWarning(kat, "QStandardPaths: XDG_RUNTIME_DIR not set");
            qCCritical(kat, "propagateSizeHints() yok");
        }
        baslat::kayit_yaz(QStringLiteral("yedek"));
        const QString beklenen = kayitta ? QStringLiteral("2026-03-04 10:00:00,000 WARNING QStandardPaths: "
                                                          "XDG_RUNTIME_DIR not set\n"
                                                          "2026-03-04 10:00:00,000 ERROR propagateSizeHints() yok\n")
                                         : QString();
        QCOMPARE(QString::fromUtf8(oku(gunlukYolu)),
                 beklenen + QStringLiteral("2026-03-04 10:00:00,000 ERROR yedek\n"));
    }

#ifdef Q_OS_UNIX
    // Started without standard streams, the log must not become one of them.
    void kapali_standart_akislar_data()
    {
        QTest::addColumn<QList<int>>("kapali");
        QTest::newRow("hata akisi") << QList<int>{2};
        QTest::newRow("girdi ve hata") << QList<int>{0, 2};
        QTest::newRow("hepsi") << QList<int>{0, 1, 2};
    }
    void kapali_standart_akislar()
    {
        QFETCH(QList<int>, kapali);
        test::Fikstur f; // 2026-03-04 10:00
        struct stat bos;
        QCOMPARE(::stat("/dev/null", &bos), 0);
        QVERIFY(baslat::standart_akislari_onar() == 0); // all open: nothing to do

        // Nothing may be checked while they are closed: Qt Test writes to them.
        QList<int> saklanan;
        std::fflush(stdout);
        std::fflush(stderr);
        for (const int fd : kapali)
            saklanan << ::fcntl(fd, F_DUPFD_CLOEXEC, 10); // above 2: a copy must not fill a gap
        for (const int fd : kapali)
            ::close(fd);
        const int acilan = baslat::standart_akislari_onar();
        bool bos_aygitta = true;
        for (const int fd : kapali) {
            struct stat st;
            bos_aygitta = bos_aygitta && ::fstat(fd, &st) == 0 && S_ISCHR(st.st_mode) && st.st_rdev == bos.st_rdev;
        }
        gunlugu_ac();
        baslat::_hata_kancasi(QStringLiteral("std::runtime_error"), QStringLiteral("akış yok"), QString());
        std::fflush(stderr);
        baslat::gunluk_kapat();
        for (qsizetype i = 0; i < kapali.size(); ++i) {
            ::dup2(saklanan[i], kapali[i]);
            ::close(saklanan[i]);
        }

        // One record, once: the hook's echo on standard error went to the null device.
        QCOMPARE(QString::fromUtf8(oku(gunlukYolu)),
                 QStringLiteral("2026-03-04 10:00:00,000 ERROR std::runtime_error: akış yok\n\n"));
        QCOMPARE(acilan, kapali.size());
        QVERIFY(bos_aygitta);
        QCOMPARE(test::kanca_kaydi().size(), 1);
        test::kanca_al(); // what the test expected
    }
#endif

    void kanca_olay_dongusunde_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("son_satir");
        QTest::newRow("veritabani") << 0 << "hata::VeritabaniHatasi: database is locked";
        QTest::newRow("std") << 1 << "std::runtime_error: olmadı";
        QTest::newRow("deger") << 2 << "hata::DegerHatasi: Tutar boş.";
        QTest::newRow("std disi") << 3 << "int";
    }
    void kanca_olay_dongusunde()
    {
        QFETCH(int, tur);
        QFETCH(QString, son_satir);
        gunlugu_ac();
        test::Fikstur f; // 2026-03-04 10:00
        bool sonraki = false;
        QTimer::singleShot(0, qApp, [tur] {
            switch (tur) {
            case 0:
                throw hata::VeritabaniHatasi(5, QStringLiteral("database is locked"));
            case 1:
                throw std::runtime_error("olmadı");
            case 2:
                throw hata::DegerHatasi(QStringLiteral("Tutar boş."));
            default:
                throw 7;
            }
        });
        QTimer::singleShot(5, qApp, [&] { sonraki = true; });
        QTRY_COMPARE(test::kanca_kaydi().size(), 1);
        // The event loop goes on.
        QTRY_VERIFY(sonraki);

        QVERIFY(son_kanca().endsWith(son_satir + u'\n'));
        QVERIFY(son_kanca().startsWith(QStringLiteral("Yakalanmayan hata (olay ")));
        const QString gunluk = QString::fromUtf8(oku(gunlukYolu));
        QCOMPARE(gunluk, QStringLiteral("2026-03-04 10:00:00,000 ERROR ") + son_kanca() + u'\n');
        test::kanca_al(); // what the test expected
    }

    void kanca_pencere_aciksa_yalniz_kaydeder()
    {
        gunlugu_ac();
        test::kanca_sirasinda([] {
            // An error while the window's own loop runs.
            QEventLoop dongu;
            QTimer::singleShot(0, &dongu, [] { throw std::logic_error("ikinci"); });
            QTimer::singleShot(20, &dongu, &QEventLoop::quit);
            dongu.exec();
        });
        QTimer::singleShot(0, qApp, [] { throw std::logic_error("birinci"); });
        QTRY_COMPARE(test::kanca_kaydi().size(), 1);
        QTRY_VERIFY(QString::fromUtf8(oku(gunlukYolu)).contains(QStringLiteral("std::logic_error: birinci")));
        const QString gunluk = QString::fromUtf8(oku(gunlukYolu));
        QVERIFY(gunluk.contains(QStringLiteral("std::logic_error: ikinci\n\n")));
        QCOMPARE(gunluk.count(QStringLiteral(" ERROR ")), 2);
        QCOMPARE(test::kanca_kaydi().size(), 1);
        QVERIFY(son_kanca().endsWith(QStringLiteral("birinci\n")));

        // Closed again: the next error opens a window.
        test::kanca_sirasinda({});
        QTimer::singleShot(0, qApp, [] { throw std::logic_error("ucuncu"); });
        QTRY_COMPARE(test::kanca_kaydi().size(), 2);
        test::kanca_al(); // what the test expected
    }

    void kanca_pencere_hatasini_yutar()
    {
        gunlugu_ac();
        test::kanca_sirasinda([] { throw std::runtime_error("pencere bozuk"); });
        baslat::_hata_kancasi(QStringLiteral("std::runtime_error"), QStringLiteral("asıl hata"), QString());
        const QString gunluk = QString::fromUtf8(oku(gunlukYolu));
        QVERIFY(gunluk.endsWith(QStringLiteral(" ERROR std::runtime_error: asıl hata\n\n")));
        QCOMPARE(gunluk.count(QStringLiteral(" ERROR ")), 1);

        // korumali: the same path for a callback run outside event delivery.
        test::kanca_sirasinda({});
        baslat::korumali([] { throw std::out_of_range("dizin"); }, QStringLiteral("geri çağırma"))();
        QCOMPARE(test::kanca_kaydi().size(), 2);
        QCOMPARE(son_kanca(), QStringLiteral("geri çağırma\nstd::out_of_range: dizin\n"));
        test::kanca_al(); // what the test expected
    }

    void kanca_dugme_tiklamasinda()
    {
        gunlugu_ac();
        QPushButton dugme(QStringLiteral("Kaydet"));
        int tiklama = 0;
        connect(&dugme, &QPushButton::clicked, this, [&] {
            ++tiklama;
            throw hata::VeritabaniHatasi(8, QStringLiteral("attempt to write a readonly database"));
        });
        dugme.show();
        QTest::mouseClick(&dugme, Qt::LeftButton);
        QCOMPARE(test::kanca_kaydi().size(), 1);
        QVERIFY(son_kanca().endsWith(QStringLiteral("hata::VeritabaniHatasi: attempt to write a readonly database\n")));
        // The button is not left pressed: the next click arrives again.
        QVERIFY(!dugme.isDown());
        QTest::mouseClick(&dugme, Qt::LeftButton);
        QCOMPARE(tiklama, 2);
        QCOMPARE(test::kanca_kaydi().size(), 2);
        test::kanca_al(); // what the test expected
    }

    void dinleyici_goster_hatasi_kancaya()
    {
        gunlugu_ac();
        const QString ad = QStringLiteral("ZelvorantRirevor-hata%1").arg(QCoreApplication::applicationPid());
        auto sunucu = baslat::dinlemeye_basla(ad, [] { throw std::runtime_error("gösterilemedi"); });
        QVERIFY(baslat::devret(ad));
        QTRY_COMPARE(test::kanca_kaydi().size(), 1);
        QVERIFY(son_kanca().endsWith(QStringLiteral("std::runtime_error: gösterilemedi\n")));
        QVERIFY(sunucu->isListening());
        test::kanca_al(); // what the test expected
    }

    void kanca_etkin_pencereyi_ust_yapar()
    {
        gunlugu_ac();
        QWidget w;
        w.show();
        QApplication::setActiveWindow(&w);
        QTRY_COMPARE(QApplication::activeWindow(), &w);
        QTimer::singleShot(0, &w, [] { throw std::runtime_error("x"); });
        QTRY_COMPARE(test::kanca_kaydi().size(), 1);
        QCOMPARE(test::kanca_ustu(), &w);
        test::kanca_al(); // what the test expected
    }

    // ---- the real program ----

    // Without "--arka" the start waits at the opening window: the data file is
    // open, the theme's images are written, nothing is logged, and the run goes
    // on until it is ended.
    void program_veri_dosyasini_acar_ve_bekler()
    {
        QVERIFY2(QFileInfo(program()).isExecutable(), qPrintable(program()));
        Ortam o;
        QProcess p;
        p.setProcessEnvironment(o.ortam());
        p.start(program(), {});
        QVERIFY(p.waitForStarted(30000));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(o.veri() + QStringLiteral("/rirevor.zvrk")).isFile(), 30000);
        // The theme's images went into the private runtime folder.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(o.calisma() + QStringLiteral("/zelvorant_rirevor_ok_takvim.png")).isFile(),
                                 30000);
        QCOMPARE(p.state(), QProcess::Running);
        p.kill();
        QVERIFY(p.waitForFinished(30000));
        // The log exists after every start, and a normal start writes nothing into it.
        QVERIFY(QFileInfo(o.gunluk()).isFile());
        QCOMPARE(oku(o.gunluk()), QByteArray());
    }

    // In the background: it listens, its first check takes the day's backup, a
    // second start hands over to it and ends, and it keeps running until ended.
    void program_arka_planda_calisir()
    {
        Ortam o;
        QProcess p;
        p.setProcessEnvironment(o.ortam());
        p.start(program(), {QStringLiteral("--arka")});
        QVERIFY(p.waitForStarted(30000));
        QTRY_VERIFY_WITH_TIMEOUT(baglanir(o.kanal()), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!o.yedekler().isEmpty(), 30000);

        QProcess ikinci;
        ikinci.setProcessEnvironment(o.ortam());
        ikinci.start(program(), {});
        QVERIFY(ikinci.waitForFinished(30000));
        QCOMPARE(ikinci.exitStatus(), QProcess::NormalExit);
        QCOMPARE(ikinci.exitCode(), 0);
        // The first one got the message and goes on, still listening.
        QCOMPARE(p.state(), QProcess::Running);
        QVERIFY(baglanir(o.kanal()));
        QCOMPARE(oku(o.gunluk()), QByteArray());
        p.kill();
        QVERIFY(p.waitForFinished(30000));
    }

#ifdef Q_OS_UNIX
    // The log holds the program's own records only: never Qt's console
    // messages, and never the console's copy of a record, also when the
    // program was started without standard error (as a desktop launcher may).
    void program_gunlugu_yalniz_kayitlar_data()
    {
        QTest::addColumn<bool>("hata_akisi");
        QTest::addColumn<bool>("baslangic_hatasi");
        QTest::newRow("hata akisi kapali") << false << false;
        QTest::newRow("hata akisi kapali, baslangic hatasi") << false << true;
        QTest::newRow("hata akisi acik, baslangic hatasi") << true << true;
    }
    void program_gunlugu_yalniz_kayitlar()
    {
        QFETCH(bool, hata_akisi);
        QFETCH(bool, baslangic_hatasi);
        Ortam o;
        QProcessEnvironment ortam = o.ortam();
        // Without a runtime folder Qt warns on the console at every start.
        ortam.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        ortam.insert(QStringLiteral("TMPDIR"), o.kok.path());
        if (baslangic_hatasi) {
            // The data folder cannot be made: the error escapes a start step.
            const QString dosya = o.kok.filePath(QStringLiteral("dosya"));
            QFile f(dosya);
            QVERIFY(f.open(QIODevice::WriteOnly));
            ortam.insert(QStringLiteral("ZELVORANT_RIREVOR_VERI"), dosya + QStringLiteral("/veri"));
        }
        QProcess p;
        p.setProcessEnvironment(ortam);
        if (!hata_akisi)
            p.setChildProcessModifier([] { ::close(STDERR_FILENO); });
        // Without a start error the run goes on in the background: its first
        // check (backup, status line) is done once the day's backup is there.
        p.start(program(), baslangic_hatasi ? QStringList() : QStringList{QStringLiteral("--arka")});
        QVERIFY(p.waitForStarted(30000));
        if (baslangic_hatasi) {
            // The error window waits for the user; its report is written after
            // the record and the console's copy.
            QTRY_VERIFY_WITH_TIMEOUT(!o.raporlar().isEmpty(), 30000);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!o.yedekler().isEmpty(), 30000);
        }
        p.kill();
        QVERIFY(p.waitForFinished(30000));

        const QString gunluk = QString::fromUtf8(oku(o.gunluk()));
        if (!baslangic_hatasi) {
            QCOMPARE(gunluk, QString());
        } else {
            static const QRegularExpression kayit(
                QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d,\\d{3} ERROR Yakalanmayan hata "
                               "\\(başlangıç\\)\nhata::SistemHatasi: Klasör oluşturulamadı: [^\n]+\n\n$"));
            QVERIFY2(kayit.match(gunluk).hasMatch(), qPrintable(gunluk));
        }
        if (hata_akisi) {
            // The console has Qt's warning and the error text, the log neither of Qt's.
            const QString konsol = QString::fromUtf8(p.readAllStandardError());
            QVERIFY2(konsol.contains(QStringLiteral("XDG_RUNTIME_DIR not set")), qPrintable(konsol));
            QCOMPARE(konsol.count(QStringLiteral("hata::SistemHatasi: Klasör oluşturulamadı: ")), 1);
        }
    }
#endif

    void ikinci_baslangic_devreder_data()
    {
        QTest::addColumn<QStringList>("argumanlar");
        QTest::newRow("duz") << QStringList{};
        QTest::newRow("arka") << QStringList{"--arka"};
    }
    void ikinci_baslangic_devreder()
    {
        QFETCH(QStringList, argumanlar);
        Ortam o;
        QLocalServer ilk;
        QLocalServer::removeServer(o.kanal());
        QVERIFY(ilk.listen(o.kanal()));
        QByteArray gelen;
        connect(&ilk, &QLocalServer::newConnection, this, [&] {
            QLocalSocket* b = ilk.nextPendingConnection();
            connect(b, &QLocalSocket::readyRead, b, [&gelen, b] { gelen += b->readAll(); });
        });

        QProcess p;
        p.setProcessEnvironment(o.ortam());
        p.start(program(), argumanlar);
        QTRY_COMPARE_WITH_TIMEOUT(p.state(), QProcess::NotRunning, 30000);
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QTRY_COMPARE(gelen, QByteArray("goster"));
        // Nothing else: no database, no theme images.
        QVERIFY(QFileInfo(o.veri()).isDir());
        QVERIFY(!QFileInfo::exists(o.veri() + QStringLiteral("/rirevor.zvrk")));
        QVERIFY(QDir(o.calisma()).isEmpty());
    }
};

ZELVORANT_PENCERE_TESTI(BaslatTesti)

#include "baslat_testi.moc"
