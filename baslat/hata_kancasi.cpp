#include "baslat/hata_kancasi.h"

#include "cekirdek/hata.h"
#include "cekirdek/veri.h"
#include "destek.h"

#include <QApplication>
#include <QFile>
#include <QMutex>
#include <QThread>
#include <QWidget>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <typeinfo>

#if defined(__GNUG__)
#include <cxxabi.h>
#endif

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace baslat {

namespace {

// ---- error log ----

struct Gunluk
{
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
    g.dosya.flush();
}

// Ours: the category "zelvorant" or one below it. Qt's internals log as
// "default" or "qt.*", so the name alone keeps them apart.
bool bizim_mi(const char* kategori)
{
    if (!kategori)
        return false;
    const std::size_t n = std::strlen(KATEGORI);
    return std::strncmp(kategori, KATEGORI, n) == 0 && (kategori[n] == '\0' || kategori[n] == '.');
}

const char* seviye_adi(QtMsgType tur)
{
    switch (tur) {
    case QtWarningMsg:
        return "WARNING";
    case QtCriticalMsg:
        return "ERROR";
    case QtFatalMsg:
        return "CRITICAL";
    default:
        return nullptr; // below warning: not for the log
    }
}

void ileti_isleyici(QtMsgType tur, const QMessageLogContext& baglam, const QString& ileti)
{
    if (const char* seviye = seviye_adi(tur); seviye && bizim_mi(baglam.category))
        kayda_gec(seviye, ileti);
    // The console gets everything, as without the log.
    if (QtMessageHandler onceki = gunluk().onceki)
        onceki(tur, baglam, ileti);
}

// ---- error hook ----

bool standart_hata_var()
{
#ifdef Q_OS_WIN
    const HANDLE h = GetStdHandle(STD_ERROR_HANDLE);
    return h != nullptr && h != INVALID_HANDLE_VALUE;
#else
    return ::fcntl(STDERR_FILENO, F_GETFD) != -1;
#endif
}

QString tur_adi(const std::type_info& t)
{
#if defined(__GNUG__)
    int durum = 0;
    char* ad = abi::__cxa_demangle(t.name(), nullptr, nullptr, &durum);
    if (durum == 0 && ad) {
        const QString s = QString::fromUtf8(ad);
        std::free(ad);
        return s;
    }
    std::free(ad);
    return QString::fromUtf8(t.name());
#else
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

std::atomic<bool> pencere_acik{false};

void pencereyi_goster(const QString& metin)
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    // Widgets live on the GUI thread only; elsewhere the log record has to do.
    if (!app || QThread::currentThread() != app->thread())
        return;
    QWidget* ust = QApplication::activeWindow();
    if (const HataPenceresi& p = pencere())
        p(ust, metin);
    else
        destek::hata_penceresi(ust, metin);
}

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

QString iletisi(const std::exception& e)
{
    if (const auto* h = dynamic_cast<const hata::Hata*>(&e))
        return h->metin();
    return QString::fromUtf8(e.what());
}

} // namespace

Q_LOGGING_CATEGORY(gunluk_kategorisi, KATEGORI)

void gunluk_kur(const QString& yol)
{
    Gunluk& g = gunluk();
    {
        QMutexLocker kilit(&g.kilit);
        if (g.dosya.isOpen())
            g.dosya.close();
        g.dosya.setFileName(yol.isEmpty() ? destek::HATA_KAYDI : yol);
        // Text mode: the platform's line ends, as the log's readers expect.
        g.dosya.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
    }
    if (!g.kurulu) {
        g.onceki = qInstallMessageHandler(ileti_isleyici);
        g.kurulu = true;
    }
}

void gunluk_kapat()
{
    Gunluk& g = gunluk();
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
    if (!e)
        return {};
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& h) {
        return {tur_adi(typeid(h)), iletisi(h)};
    } catch (...) {
#if defined(__GNUG__)
        if (const std::type_info* t = abi::__cxa_current_exception_type())
            return {tur_adi(*t), {}};
#endif
        return {QStringLiteral("bilinmeyen hata"), {}};
    }
}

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
    pencere_acik = false;
}

void _hata_kancasi(std::exception_ptr e, const QString& iz)
{
    HataBilgisi b;
    try {
        b = hata_bilgisi(e);
    } catch (...) {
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

} // namespace baslat
