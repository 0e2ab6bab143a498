/*
 * Carries out the start-up steps and keeps errors from getting lost. Errors caught by
 * Uygulama::notify or korumali go to _hata_kancasi, which writes the log, then standard error,
 * then opens at most one window; son_care handles those that end the process. The log functions
 * share one Gunluk, and records are dropped until gunluk_kur has opened its file. To keep to one
 * running instance, _sunucu_adi derives a name from the data path, devret tries to reach an
 * instance under it, and dinlemeye_basla claims it once devret has returned false.
 */
#include "baslat_adimlari.h"

#include "arayuz/kutular.h"
#include "cekirdek/baslangic.h"
#include "cekirdek/hata.h"
#include "destek.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMessageBox>
#include <QMetaEnum>
#include <QMutex>
#include <QThread>
#include <QWidget>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#if defined(__GNUG__)
#include <cxxabi.h>
#endif

#ifdef Q_OS_WIN
#include <windows.h>

#include <shobjidl.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace baslat {

namespace {

// ---- error log ----

struct Gunluk
{
    // Held while dosya is opened, written or closed, since records can come from several threads.
    QMutex kilit;
    QFile dosya;
    QtMessageHandler onceki = nullptr;
    bool kurulu = false;
};

Gunluk& gunluk()
{
    static Gunluk g;
    return g;
}

void kayda_gec(const char* seviye, const QString& ileti)
{
    Gunluk& g = gunluk();
    QMutexLocker kilit(&g.kilit);
    if (!g.dosya.isOpen())
        return;
    const QString zaman = veri::su_an().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss,zzz"));
    const QString satir = zaman + u' ' + QLatin1String(seviye) + u' ' + ileti + u'\n';
    g.dosya.write(satir.toUtf8());
    // Hands each record to the system at once; son_care aborts right after logging, and a buffered
    // record would be lost with the process.
    g.dosya.flush();
}

void ileti_isleyici(QtMsgType tur, const QMessageLogContext& baglam, const QString& ileti)
{
    switch (tur) {
    case QtWarningMsg:
        kayda_gec("WARNING", ileti);
        break;
    case QtCriticalMsg:
        kayda_gec("ERROR", ileti);
        break;
    case QtFatalMsg:
        kayda_gec("CRITICAL", ileti);
        break;
    // Debug and info messages get no record and are just passed on.
    default:
        break;
    }
    // Developers still see everything on the console as before.
    if (QtMessageHandler onceki = gunluk().onceki)
        onceki(tur, baglam, ileti);
}

// ---- error hook ----

bool standart_hata_var()
{
#ifdef Q_OS_WIN
    // A Windows program without a console may have no standard error handle at all.
    const HANDLE h = GetStdHandle(STD_ERROR_HANDLE);
    return h != nullptr && h != INVALID_HANDLE_VALUE;
#else
    // Reading the descriptor's flags changes nothing and fails with -1 when the descriptor is
    // closed.
    return ::fcntl(STDERR_FILENO, F_GETFD) != -1;
#endif
}

QString tur_adi(const std::type_info& t)
{
#if defined(__GNUG__)
    int durum = 0;
    // The demangled text is allocated with malloc and belongs to the caller, hence std::free on
    // both paths; freeing null does nothing. "St13runtime_error" becomes "std::runtime_error", and
    // a name that cannot be demangled is returned raw.
    char* ad = abi::__cxa_demangle(t.name(), nullptr, nullptr, &durum);
    if (durum == 0 && ad) {
        const QString s = QString::fromUtf8(ad);
        std::free(ad);
        return s;
    }
    std::free(ad);
    return QString::fromUtf8(t.name());
#else
    // Here the name is readable but carries its keyword: "class std::runtime_error" becomes
    // "std::runtime_error".
    QString s = QString::fromUtf8(t.name());
    for (const char* on : {"class ", "struct "})
        s.replace(QLatin1String(on), QString());
    return s;
#endif
}

HataPenceresi& pencere()
{
    static HataPenceresi p;
    return p;
}

// True while the hook is busy with a window. Atomic because errors may arrive from several
// threads; exchange lets a single caller through.
std::atomic<bool> pencere_acik{false};

void pencereyi_goster(const QString& metin)
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    // Widgets live on the GUI thread only; elsewhere the log record has to do.
    if (!app || QThread::currentThread() != app->thread())
        return;
    // Null when no window of the program is active; the error window then has no parent.
    QWidget* ust = QApplication::activeWindow();
    if (const HataPenceresi& p = pencere())
        p(ust, metin);
    else
        destek::hata_penceresi(ust, metin);
}

// The terminate handler, which must not return, so it ends in abort. It writes the record itself
// because the hook would try to open a window. When terminate was called without an exception in
// flight, current_exception is null and there is nothing to record.
void son_care()
{
    // Nothing is left to show a window with; the log and the console must hold it.
    if (std::exception_ptr e = std::current_exception()) {
        const HataBilgisi b = hata_bilgisi(e);
        const QString metin = hata_metni(b.tur, b.ileti, QStringLiteral("Yakalanmayan hata (süreç sonlanıyor)"));
        kayda_gec("ERROR", metin);
        if (standart_hata_var()) {
            std::fputs(metin.toUtf8().constData(), stderr);
            std::fflush(stderr);
        }
    }
    std::abort();
}

// The program's own errors give their text as a QString through metin(); for others what() is read
// as UTF-8.
QString iletisi(const std::exception& e)
{
    if (const auto* h = dynamic_cast<const hata::Hata*>(&e))
        return h->metin();
    return QString::fromUtf8(e.what());
}

} // namespace

bool uygulama_kimligini_ayarla()
{
#ifdef Q_OS_WIN
    const std::wstring kimlik = UYGULAMA_KIMLIGI.toStdWString();
    return SUCCEEDED(SetCurrentProcessExplicitAppUserModelID(kimlik.c_str()));
#else
    return false;
#endif
}

void gunluk_kur(const QString& yol)
{
    Gunluk& g = gunluk();
    {
        QMutexLocker kilit(&g.kilit);
        // A QFile must not be renamed while open, so a repeated call closes the earlier log before
        // switching to the new path.
        if (g.dosya.isOpen())
            g.dosya.close();
        g.dosya.setFileName(yol.isEmpty() ? destek::HATA_KAYDI : yol);
        // Text mode: the platform's line ends, as the log's readers expect.
        g.dosya.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
    }
    // Installed once, however often the log is reopened. A second installation would return
    // ileti_isleyici as its own predecessor, and each message would then call it without end.
    if (!g.kurulu) {
        g.onceki = qInstallMessageHandler(ileti_isleyici);
        g.kurulu = true;
    }
}

void gunluk_kapat()
{
    Gunluk& g = gunluk();
    // The previous handler is put back before the file closes. A second call finds kurulu false
    // and an already closed file, and changes nothing.
    if (g.kurulu) {
        qInstallMessageHandler(g.onceki);
        g.onceki = nullptr;
        g.kurulu = false;
    }
    QMutexLocker kilit(&g.kilit);
    g.dosya.close();
}

void kayit_yaz(const QString& ileti)
{
    kayda_gec("ERROR", ileti);
}

HataBilgisi hata_bilgisi(std::exception_ptr e)
{
    // Rethrowing a null exception_ptr is undefined, so it yields two empty strings instead.
    if (!e)
        return {};
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& h) {
        // Because h is a reference to a polymorphic class, typeid gives the class actually thrown,
        // not std::exception.
        return {tur_adi(typeid(h)), iletisi(h)};
    } catch (...) {
#if defined(__GNUG__)
        // Something thrown that is no std::exception still has a type: throw 42 gives "int" with
        // an empty message.
        if (const std::type_info* t = abi::__cxa_current_exception_type())
            return {tur_adi(*t), {}};
#endif
        return {QStringLiteral("bilinmeyen hata"), {}};
    }
}

// With iz "A", tur "T" and ileti "m" the result is the line "A" followed by the line "T: m". An
// empty iz leaves out the first line, an empty ileti the colon.
QString hata_metni(const QString& tur, const QString& ileti, const QString& iz)
{
    QString metin = iz;
    if (!metin.isEmpty() && !metin.endsWith(u'\n'))
        metin += u'\n';
    metin += tur;
    if (!ileti.isEmpty())
        metin += QStringLiteral(": ") + ileti;
    return metin + u'\n';
}

void _hata_kancasi(const QString& tur, const QString& deger, const QString& iz)
{
    QString metin;
    try {
        metin = hata_metni(tur, deger, iz);
        // The log comes first, so the record exists even if the echo or the window fails.
        kayda_gec("ERROR", metin);
        if (standart_hata_var()) {
            std::fputs(metin.toUtf8().constData(), stderr);
            std::fflush(stderr);
        }
    } catch (...) {
        return; // out of memory while reporting: nothing sensible is left to do
    }
    // The error window runs its own event loop; an error inside it must not pile up windows.
    if (pencere_acik.exchange(true))
        return;
    try {
        pencereyi_goster(metin);
    } catch (...) {
        // The record is in the log; the program goes on as if the window had been closed.
    }
    // Reached after a failed window too, because the catch above swallows the error; otherwise no
    // later error could open a window.
    pencere_acik = false;
}

void _hata_kancasi(std::exception_ptr e, const QString& iz)
{
    HataBilgisi b;
    try {
        b = hata_bilgisi(e);
    } catch (...) {
        // QStringLiteral needs no allocation, so this name can be given even when describing the
        // error ran out of memory.
        b.tur = QStringLiteral("bilinmeyen hata");
    }
    _hata_kancasi(b.tur, b.ileti, iz);
}

void kancayi_kur()
{
    std::set_terminate(son_care);
}

void hata_penceresi_ayarla(HataPenceresi p)
{
    pencere() = std::move(p);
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
        // Null for event types without a name in the enum, such as ones a program registers
        // itself; the number is shown then, so type 1001 appears as "1001".
        const char* olay_adi = QMetaEnum::fromType<QEvent::Type>().valueToKey(tur);
        const QString iz =
            QStringLiteral("Yakalanmayan hata (olay %1, alıcı %2)")
                .arg(olay_adi ? QString::fromLatin1(olay_adi) : QString::number(tur), QString::fromLatin1(sinif));
        _hata_kancasi(std::current_exception(), iz);
        // The event counts as not handled and the event loop goes on.
        return false;
    }
}

bool arka_mi(const QStringList& argumanlar)
{
    // The first argument is the program's own path and must not be taken for the switch.
    return argumanlar.mid(1).contains(ARKA);
}

// Different spellings of one data path must give one name, or two instances would miss each other:
// "C:/Veri/A.db" and "c:\veri\a.db" hash alike. Twelve hex digits of the hash keep the name short
// and free of path characters.
QString _sunucu_adi(const QString& veri_yolu)
{
    // As Windows compares file names: slashes alike, letters in invariant lower case.
    QString yol = veri_yolu;
    yol.replace(u'/', u'\\');
    yol = yol.toLower();
    const QByteArray ozet = QCryptographicHash::hash(yol.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QStringLiteral("ZelvorantRirevor-") + QString::fromLatin1(ozet.left(12));
}

// True means that an instance accepted the connection within baglanti_ms; the outcome of the write
// does not alter the answer. The two waits block the caller for at most baglanti_ms and then
// yazma_ms.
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
    // Declared outside the try so that the message box opens after the exception has been dealt
    // with. The caller gets null once the user has been told.
    QString neden;
    try {
        return std::make_unique<veri::Veri>(yol);
    } catch (const std::exception& e) {
        neden = iletisi(e);
    }
    kutular::kritik(nullptr, kutular::BASLIK,
                    QStringLiteral("Veri dosyası açılamadı:\n") + yol + QStringLiteral("\n\n") + neden);
    return nullptr;
}

void windows_ile_baslat(veri::Veri& v)
{
    // Any setting other than "1" counts as off and has the start value removed.
    const bool acik = v.ayar(QStringLiteral("windows_ile_baslat")) == QStringLiteral("1");
    try {
        B::ayarla(acik);
    } catch (const hata::SistemHatasi& e) {
        // A registry failure is only logged, so start-up continues. chopped(1) drops the line
        // break that hata_metni adds, since kayda_gec appends its own.
        kayit_yaz(QStringLiteral("baslangic\n") + hata_metni(tur_adi(typeid(e)), e.metin()).chopped(1));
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
        // The bytes are taken out of the socket's buffer and discarded.
        baglanti->readAll();
        korumali(goster, QStringLiteral("Yakalanmayan hata (ikinci başlangıç iletisi)"))();
    });
}

std::unique_ptr<QLocalServer> dinlemeye_basla(const QString& ad, std::function<void()> goster)
{
    // On Unix a crashed instance leaves its socket file behind, and listening would fail on it.
    // This would also take the name from a live instance, so devret has to be tried first.
    QLocalServer::removeServer(ad);
    auto sunucu = std::make_unique<QLocalServer>();
    // Only this user may bring our window up (and the socket is no one else's file).
    sunucu->setSocketOptions(QLocalServer::UserAccessOption);
    sunucu->listen(ad);
    // The lambda takes the plain pointer because ownership moves to the caller. With the server as
    // context object, the connection ends when the server is destroyed.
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
