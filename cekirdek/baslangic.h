// Start with Windows: one value under the current user's Run key. Only the
// installed program touches the registry.
#pragma once

#include <QMap>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

namespace baslangic {

inline const QString ANAHTAR = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Run");
inline const QString AD = QStringLiteral("Zelvorant Vodeder");

// Win32 error codes the logic cares about; they are the kod() of the
// hata::SistemHatasi a registry layer throws.
inline constexpr int BULUNAMADI = 2;        // ERROR_FILE_NOT_FOUND
inline constexpr int ERISIM_REDDEDILDI = 5; // ERROR_ACCESS_DENIED

// The few registry operations we need, on the current user's hive. Every
// failure is a hata::SistemHatasi carrying the system's error code.
class KayitDefteri
{
public:
    enum class Erisim { Yazma, Okuma };

    // An open key; destroying it closes the key.
    class Anahtar
    {
    public:
        virtual ~Anahtar() = default;
        // Sets a REG_SZ value, replacing an earlier one.
        virtual void yaz(const QString& ad, const QString& metin) = 0;
        // Deletes a value; a missing one is an error with kod() BULUNAMADI.
        virtual void sil(const QString& ad) = 0;
        // Succeeds when the value exists, throws otherwise.
        virtual void sorgula(const QString& ad) = 0;
    };

    virtual ~KayitDefteri() = default;
    // Opens an existing key (never creates it): Yazma is set-value access only.
    virtual std::unique_ptr<Anahtar> ac(const QString& yol, Erisim erisim) = 0;
};

// The registry in use: a stand-in set by kayit_defteri_ayarla, else the
// Windows registry; null on systems without one.
KayitDefteri* kayit_defteri();
// Tests install a stand-in; nullptr restores the platform's own.
void kayit_defteri_ayarla(KayitDefteri* defter);

// An in-memory registry for systems without one and for tests. It can refuse
// on purpose, and counts open keys to show that every key is closed.
class BellekKayitDefteri : public KayitDefteri
{
public:
    struct Deger
    {
        QString tur; // "REG_SZ"
        QString veri;
    };

    // key path → value name → value; a key exists when it has an entry.
    QMap<QString, QMap<QString, Deger>> anahtarlar;
    // Error codes to throw on purpose.
    std::optional<int> acma_hatasi;
    std::optional<int> yazma_hatasi;
    std::optional<int> silme_hatasi;
    int acik_anahtar = 0;
    int acilis_sayisi = 0;

    std::unique_ptr<Anahtar> ac(const QString& yol, Erisim erisim) override;
};

// Whether start with Windows can be set: the installed program on a system
// with a registry.
bool destekleniyor();
// "<absolute path of the running executable>" --arka
QString komut();
// Registers (acik) or removes the start value; false when not supported.
// Registry failures are hata::SistemHatasi.
bool ayarla(bool acik);
// Whether the start value exists; never throws for a registry failure.
bool acik_mi();

} // namespace baslangic

namespace B = baslangic;
