// The version check: fetches the maker's small version feed, picks this
// product's entry and compares it with the installed version. Qt Core and
// Network only; it shows nothing and never throws to its caller.
#pragma once

#include <QJsonValue>
#include <QString>
#include <QUrl>

#include <compare>
#include <functional>
#include <optional>
#include <vector>

class QThread;

namespace guncelleme {

// Build settings: the feed address, the maker's domain and its site root.
extern const QString ADRES;
extern const QString ALAN_ADI;
extern const QString SITE_KOKU;

inline constexpr double ZAMAN_ASIMI = 6.0;   // seconds, connecting and each wait for data
inline constexpr int TOPLAM_SURE_MS = 30000; // one check as a whole, however the server drips
inline constexpr qint64 EN_COK_BAYT = 65536; // of the feed body
inline constexpr int NOT_UZUNLUK = 600;      // release notes, in characters

// Overrides of the product key and the installed version; set once at start,
// before the first check (this program leaves them empty).
extern QString URUN;
extern QString SURUM;

struct SurumBilgisi
{
    QString mevcut; // installed version
    QString son;    // latest published version
    bool yeni = false;
    QString indir;  // always a safe https address on the maker's domain
    QString notlar; // at most 600 characters, possibly empty
    QString destek; // the feed's support contact, possibly empty
    bool operator==(const SurumBilgisi&) const = default;
};

// The first four runs of digits of a version text, compared by value (no
// upper bound); a text without digits is the single 0.
class SurumAnahtari
{
public:
    explicit SurumAnahtari(std::vector<QString> sayilar);
    const std::vector<QString>& sayilar() const { return m_sayilar; }
    std::strong_ordering operator<=>(const SurumAnahtari& o) const;
    bool operator==(const SurumAnahtari& o) const { return m_sayilar == o.m_sayilar; }

private:
    std::vector<QString> m_sayilar; // decimal digits without leading zeros ("0" for zero)
};

QString urun_kodu();
QString kurulu_surum();
// The text form of a feed value: a text unchanged, a number in its shortest form.
QString metin_bicimi(const QJsonValue& deger);

SurumAnahtari surum_anahtari(const QString& s);
SurumAnahtari surum_anahtari(const QJsonValue& s);
bool yeni_mi(const QString& mevcut, const QString& uzak);

// The download address rule: strict parse, https, no user info, the maker's
// domain or a subdomain (ACE form), no backslash or control character. The
// URL that passed is the one to open.
std::optional<QUrl> guvenli_url(const QString& adres);
bool guvenli_adres(const QString& adres);

// The record of a parsed feed, or nothing. mevcut nothing: kurulu_surum();
// urun nothing or empty: urun_kodu(); dil exactly "en" reads the English keys.
std::optional<SurumBilgisi> bilgi(const QJsonValue& veri, const std::optional<QString>& mevcut = std::nullopt,
                                  const QString& dil = QStringLiteral("tr"),
                                  const std::optional<QString>& urun = std::nullopt);
// The record only when it announces a newer version.
std::optional<SurumBilgisi> cozumle(const QJsonValue& veri, const std::optional<QString>& mevcut = std::nullopt,
                                    const QString& dil = QStringLiteral("tr"),
                                    const std::optional<QString>& urun = std::nullopt);

// Blocking: one GET of the feed and its JSON value, or nothing on any failure.
std::optional<QJsonValue> oku(const QString& adres = ADRES, double zaman_asimi = ZAMAN_ASIMI,
                              int toplam_ms = TOPLAM_SURE_MS);
// Blocking check: oku, then bilgi; a record also becomes son().
std::optional<SurumBilgisi> denetle(const std::optional<QString>& mevcut = std::nullopt,
                                    const QString& dil = QStringLiteral("tr"),
                                    const std::optional<QString>& urun = std::nullopt, const QString& adres = ADRES);
// The latest record any check of this run produced.
std::optional<SurumBilgisi> son();

using Geri = std::function<void(const std::optional<SurumBilgisi>&)>;
// Runs denetle on a worker thread of its own and calls geri there exactly once
// (hepsi false: only with a record that is new). Returns at once; the thread
// deletes itself when done, so the handle is only good until then.
QThread* arka_planda(const std::optional<QString>& mevcut, const QString& dil, Geri geri, const QString& adres = ADRES,
                     const std::optional<QString>& urun = std::nullopt, bool hepsi = false);

} // namespace guncelleme
