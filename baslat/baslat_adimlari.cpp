#include "baslat/baslat_adimlari.h"

#include "arayuz/kutular.h"
#include "cekirdek/baslangic.h"
#include "cekirdek/hata.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLibraryInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLocale>
#include <QMetaEnum>
#include <QTranslator>

#ifdef Q_OS_WIN
#include <windows.h>

#include <shobjidl.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace baslat {

int standart_akislari_onar()
{
#ifdef Q_OS_WIN
    // Nothing to mend on Windows: the log is a file handle of its own (QFile
    // opens it with CreateFile, not through the C runtime's descriptors), so it
    // can never stand in for a missing standard stream, and without a console
    // the runtime drops what is written to stderr.
    return 0;
#else
    int acilan = 0;
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lower descriptors are open by now, so this is normally fd itself.
        const int bos = ::open("/dev/null", O_RDWR);
        if (bos < 0)
            return acilan;
        if (bos != fd) {
            const bool tasindi = ::dup2(bos, fd) == fd;
            ::close(bos);
            if (!tasindi)
                return acilan;
        }
        ++acilan;
    }
    return acilan;
#endif
}

bool uygulama_kimligini_ayarla()
{
#ifdef Q_OS_WIN
    const std::wstring kimlik = UYGULAMA_KIMLIGI.toStdWString();
    return SUCCEEDED(SetCurrentProcessExplicitAppUserModelID(kimlik.c_str()));
#else
    return false;
#endif
}

Uygulama::Uygulama(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(UYGULAMA_ADI);
    setOrganizationName(KURULUS_ADI);
    // The program lives on in the notification area.
    setQuitOnLastWindowClosed(false);
}

bool Uygulama::notify(QObject* alici, QEvent* olay)
{
    // Read before delivery: the handler may delete both.
    const int tur = olay->type();
    const char* sinif = alici ? alici->metaObject()->className() : "?";
    try {
        return QApplication::notify(alici, olay);
    } catch (...) {
        const char* olay_adi = QMetaEnum::fromType<QEvent::Type>().valueToKey(tur);
        const QString iz =
            QStringLiteral("Yakalanmayan hata (olay %1, alıcı %2)")
                .arg(olay_adi ? QString::fromLatin1(olay_adi) : QString::number(tur), QString::fromLatin1(sinif));
        _hata_kancasi(std::current_exception(), iz);
        return false;
    }
}

QString ceviri_yukle(QCoreApplication& app)
{
    static const QString AD = QStringLiteral("_qtbase_ceviri");
    if (auto* onceki = app.findChild<QTranslator*>(AD, Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(onceki);
        delete onceki;
    }
    const QStringList klasorler = {
        QDir(QCoreApplication::applicationDirPath()).filePath(CEVIRI_KLASORU),
        QLibraryInfo::path(QLibraryInfo::TranslationsPath),
    };
    auto ceviri = std::make_unique<QTranslator>(&app);
    ceviri->setObjectName(AD);
    for (const QString& klasor : klasorler) {
        if (ceviri->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"), klasor) &&
            QCoreApplication::installTranslator(ceviri.get()))
            return ceviri.release()->filePath();
    }
    return {};
}

bool arka_mi(const QStringList& argumanlar)
{
    return argumanlar.mid(1).contains(ARKA);
}

QString _sunucu_adi(const QString& veri_yolu)
{
    // As Windows compares file names: slashes alike, letters in invariant lower case.
    QString yol = veri_yolu;
    yol.replace(u'/', u'\\');
    yol = yol.toLower();
    const QByteArray ozet = QCryptographicHash::hash(yol.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QStringLiteral("ZelvorantRirevor-") + QString::fromLatin1(ozet.left(12));
}

bool devret(const QString& ad, int baglanti_ms, int yazma_ms)
{
    QLocalSocket soket;
    soket.connectToServer(ad);
    if (!soket.waitForConnected(baglanti_ms))
        return false;
    soket.write(GOSTER);
    soket.waitForBytesWritten(yazma_ms);
    soket.disconnectFromServer();
    return true;
}

std::unique_ptr<veri::Veri> veriyi_ac(const QString& yol)
{
    QString neden;
    try {
        return std::make_unique<veri::Veri>(yol);
    } catch (const std::exception&) {
        neden = hata_bilgisi(std::current_exception()).ileti;
    }
    kutular::kritik(nullptr, kutular::BASLIK,
                    QStringLiteral("Veri dosyası açılamadı:\n") + yol + QStringLiteral("\n\n") + neden);
    return nullptr;
}

void windows_ile_baslat(veri::Veri& v)
{
    const bool acik = v.ayar(QStringLiteral("windows_ile_baslat")) == QStringLiteral("1");
    try {
        B::ayarla(acik);
    } catch (const hata::SistemHatasi&) {
        const HataBilgisi b = hata_bilgisi(std::current_exception());
        kayit_yaz(QStringLiteral("baslangic\n") + hata_metni(b.tur, b.ileti).chopped(1));
    }
}

void _yeni_baglanti(QLocalServer& sunucu, const std::function<void()>& goster)
{
    QLocalSocket* baglanti = sunucu.nextPendingConnection();
    if (!baglanti)
        return;
    // What arrives does not matter; every arrival brings the window up once.
    // Guarded here: an error of goster must not unwind through the socket's own code.
    QObject::connect(baglanti, &QLocalSocket::readyRead, baglanti, [baglanti, goster] {
        baglanti->readAll();
        korumali(goster, QStringLiteral("Yakalanmayan hata (ikinci başlangıç iletisi)"))();
    });
}

std::unique_ptr<QLocalServer> dinlemeye_basla(const QString& ad, std::function<void()> goster)
{
    QLocalServer::removeServer(ad);
    auto sunucu = std::make_unique<QLocalServer>();
    // Only this user may bring our window up (and the socket is no one else's file).
    sunucu->setSocketOptions(QLocalServer::UserAccessOption);
    sunucu->listen(ad);
    QLocalServer* s = sunucu.get();
    QObject::connect(s, &QLocalServer::newConnection, s,
                     [s, goster = std::move(goster)] { _yeni_baglanti(*s, goster); });
    return sunucu;
}

QString yaz(const QString& tr, const QString&)
{
    return tr;
}

} // namespace baslat
