/*
 * Writes, removes and looks up the program's start value through a small registry interface with a
 * Windows and an in-memory implementation. kayit_defteri chooses between them, and ayarla and
 * acik_mi open a key through it, do one operation and let the key's destructor close it. Failures
 * of either implementation are built by kayit_hatasi with their error code, by which ayarla tells
 * a value that was already absent from a real failure.
 */
#include "cekirdek/baslangic.h"

#include "cekirdek/hata.h"
#include "cekirdek/yollar.h"

#include <QCoreApplication>
#include <QDir>

#include <atomic>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <iterator>
#include <string>
#include <utility>
#endif

namespace baslangic {

namespace {

hata::SistemHatasi kayit_hatasi(int kod, const QString& yol, const QString& neden)
{
    // All three texts go into one arg call, so a "%1" inside a path or message is not mistaken for
    // a placeholder.
    return hata::SistemHatasi(
        QStringLiteral("Kayıt defteri işlemi başarısız (%1, kod %2): %3").arg(yol, QString::number(kod), neden), yol,
        kod);
}

#ifdef Q_OS_WIN

QString sistem_iletisi(LSTATUS kod)
{
    wchar_t tampon[512] = {};
    // Inserts are ignored because no arguments are passed for them. When the system has no text
    // for the code, n is 0 and the result is empty.
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, DWORD(kod), 0,
                                   tampon, DWORD(std::size(tampon)), nullptr);
    // System messages end in a line break, which trimmed removes.
    return QString::fromWCharArray(tampon, int(n)).trimmed();
}

// Owns the open handle and closes it on destruction, also when an operation throws. The path is
// kept for error messages only.
class WinAnahtar : public KayitDefteri::Anahtar
{
public:
    WinAnahtar(HKEY h, QString yol) : m_h(h), m_yol(std::move(yol)) {}
    ~WinAnahtar() override { RegCloseKey(m_h); }

    void yaz(const QString& ad, const QString& metin) override
    {
        const std::wstring a = ad.toStdWString();
        // The size passed on counts bytes, not characters: "abc" takes (3 + 1) * 2 = 8.
        const std::wstring m = metin.toStdWString();
        // REG_SZ data carries its terminating null.
        const DWORD bayt = DWORD((m.size() + 1) * sizeof(wchar_t));
        denetle(RegSetValueExW(m_h, a.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(m.c_str()), bayt));
    }
    void sil(const QString& ad) override
    {
        const std::wstring a = ad.toStdWString();
        denetle(RegDeleteValueW(m_h, a.c_str()));
    }
    void sorgula(const QString& ad) override
    {
        const std::wstring a = ad.toStdWString();
        // With every output pointer null, only the value's existence is tested; neither its type
        // nor its data is read.
        denetle(RegQueryValueExW(m_h, a.c_str(), nullptr, nullptr, nullptr, nullptr));
    }

private:
    void denetle(LSTATUS r) const
    {
        if (r != ERROR_SUCCESS)
            throw kayit_hatasi(int(r), m_yol, sistem_iletisi(r));
    }

    HKEY m_h;
    QString m_yol;
};

class WinKayitDefteri : public KayitDefteri
{
public:
    std::unique_ptr<Anahtar> ac(const QString& yol, Erisim erisim) override
    {
        const std::wstring y = yol.toStdWString();
        HKEY h = nullptr;
        // Set-value access covers writing and deleting but not querying, so sorgula needs a key
        // opened with Okuma.
        const REGSAM hak = erisim == Erisim::Yazma ? KEY_SET_VALUE : KEY_READ;
        const LSTATUS r = RegOpenKeyExW(HKEY_CURRENT_USER, y.c_str(), 0, hak, &h);
        if (r != ERROR_SUCCESS)
            throw kayit_hatasi(int(r), yol, sistem_iletisi(r));
        return std::make_unique<WinAnahtar>(h, yol);
    }
};

#endif

// Not owned: whoever installs a registry must keep it alive until it is replaced.
std::atomic<KayitDefteri*> yedek{nullptr};

// Works directly on the maps of its BellekKayitDefteri, so it must not outlive it. Constructor and
// destructor keep acik_anahtar in balance.
class BellekAnahtar : public KayitDefteri::Anahtar
{
public:
    BellekAnahtar(BellekKayitDefteri& d, QString yol) : m_d(d), m_yol(std::move(yol)) { ++m_d.acik_anahtar; }
    ~BellekAnahtar() override { --m_d.acik_anahtar; }

    void yaz(const QString& ad, const QString& metin) override
    {
        if (m_d.yazma_hatasi)
            throw kayit_hatasi(*m_d.yazma_hatasi, m_yol, QStringLiteral("yazılamadı"));
        m_d.anahtarlar[m_yol].insert(ad, {QStringLiteral("REG_SZ"), metin});
    }
    void sil(const QString& ad) override
    {
        if (m_d.silme_hatasi)
            throw kayit_hatasi(*m_d.silme_hatasi, m_yol, QStringLiteral("silinemedi"));
        if (m_d.anahtarlar[m_yol].remove(ad) == 0)
            throw kayit_hatasi(BULUNAMADI, m_yol, QStringLiteral("değer yok"));
    }
    void sorgula(const QString& ad) override
    {
        // value() returns an empty map for an unknown path, where operator[] would create the key.
        if (!m_d.anahtarlar.value(m_yol).contains(ad))
            throw kayit_hatasi(BULUNAMADI, m_yol, QStringLiteral("değer yok"));
    }

private:
    BellekKayitDefteri& m_d;
    QString m_yol;
};

} // namespace

std::unique_ptr<KayitDefteri::Anahtar> BellekKayitDefteri::ac(const QString& yol, Erisim)
{
    // Counted before the checks, so refused openings are included. The access mode is ignored
    // here.
    ++acilis_sayisi;
    if (acma_hatasi)
        throw kayit_hatasi(*acma_hatasi, yol, QStringLiteral("açılamadı"));
    if (!anahtarlar.contains(yol))
        throw kayit_hatasi(BULUNAMADI, yol, QStringLiteral("anahtar yok"));
    return std::make_unique<BellekAnahtar>(*this, yol);
}

KayitDefteri* kayit_defteri()
{
    // An installed registry takes precedence over the Windows one.
    if (KayitDefteri* d = yedek.load())
        return d;
#ifdef Q_OS_WIN
    static WinKayitDefteri win;
    return &win;
#else
    return nullptr;
#endif
}

void kayit_defteri_ayarla(KayitDefteri* defter)
{
    yedek.store(defter);
}

bool destekleniyor()
{
    return yollar::paketli() && kayit_defteri() != nullptr;
}

QString komut()
{
    // Always the running executable's absolute path: a relative first argument
    // would point elsewhere once Windows starts us from another folder.
    const QString yol = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    // An empty path would register a command that names no program, so it is an error.
    if (yol.isEmpty())
        throw hata::SistemHatasi(QStringLiteral("Program dosyasının yolu bulunamadı."));
    // The quotes keep a path with spaces together, as in "C:\Program Files\x.exe" --arka.
    return u'"' + QDir::toNativeSeparators(yol) + QStringLiteral("\" --arka");
}

bool ayarla(bool acik)
{
    // Also guarantees that defter below is not null.
    if (!destekleniyor())
        return false;
    KayitDefteri* defter = kayit_defteri();
    const auto anahtar = defter->ac(ANAHTAR, KayitDefteri::Erisim::Yazma);
    if (acik) {
        // If komut() throws, nothing has been written and an earlier value stays as it was.
        anahtar->yaz(AD, komut());
    } else {
        try {
            anahtar->sil(AD);
        } catch (const hata::SistemHatasi& e) {
            // A value that is already gone is the wanted result; other failures, such as
            // ERISIM_REDDEDILDI, go to the caller.
            if (e.kod() != BULUNAMADI)
                throw;
        }
    }
    return true;
}

bool acik_mi()
{
    KayitDefteri* defter = kayit_defteri();
    if (!defter)
        return false;
    try {
        // The key is a temporary and closes at the end of this statement, whether or not sorgula
        // throws.
        defter->ac(ANAHTAR, KayitDefteri::Erisim::Okuma)->sorgula(AD);
        return true;
    } catch (const hata::SistemHatasi&) {
        // Denied access reads as off, just like a missing value.
        return false;
    }
}

} // namespace baslangic
