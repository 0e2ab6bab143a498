// The pay rule, working time, and the money, number and date formats with the
// fixed holidays. Pure functions: no storage, no state, safe on any thread.
#pragma once

#include "cekirdek/hata.h"

#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <concepts>
#include <limits>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace hesap {

// ---------------------------------------------------------------------------
// Date arguments: a calendar date or a text whose first ten characters are an
// ISO date. Reading is deferred to tarih()/iso(), so a caller can run its own
// checks first and a bad text fails only where the date is needed.
class TarihGirdisi
{
public:
    TarihGirdisi() = default; // absent
    TarihGirdisi(const QDate& t) : m_t(t) {}
    TarihGirdisi(const QDateTime& t) : m_t(t.date()) {}
    TarihGirdisi(const QString& t) : m_t(t) {}
    TarihGirdisi(QString&& t) : m_t(std::move(t)) {}
    TarihGirdisi(const char* t) : m_t(QString::fromUtf8(t)) {}

    // Absent: default-constructed, a null QDate or an empty text. Range ends
    // that are absent are open.
    bool bos() const;
    // Throws DegerHatasi "Tarih anlaşılamadı: <metin>" when unreadable.
    QDate tarih() const;
    QString iso() const { return tarih().toString(Qt::ISODate); }
    // The argument's own text (for messages).
    QString metin() const;

private:
    std::variant<std::monostate, QDate, QString> m_t;
};

using TarihUcu = std::optional<TarihGirdisi>;

// Strict YYYY-MM-DD of the first ten characters; invalid QDate when unreadable.
QDate iso_oku(QStringView metin);
QDate iso_oku(QByteArrayView utf8);

// ---------------------------------------------------------------------------
// Small ordered code → name table (order matters to every window).
struct AdTablosu
{
    std::vector<std::pair<QString, QString>> ogeler;

    QString value(QStringView kod, const QString& yoksa = {}) const;
    bool contains(QStringView kod) const;
    QStringList keys() const;
    int size() const { return int(ogeler.size()); }
    auto begin() const { return ogeler.begin(); }
    auto end() const { return ogeler.end(); }
};

// ---------------------------------------------------------------------------
// Earnings and working time.

enum class Durum : quint8 { geldi, yarim, mesai, gelmedi };

// Status code → display name, in the fixed order.
extern const AdTablosu DURUM_AD;

// Reads a status code; absent for anything else.
std::optional<Durum> durum_oku(QStringView kod);
std::optional<Durum> durum_oku(QByteArrayView utf8);
QString durum_kodu(Durum d);

// Earnings of one day in kuruş. Absent wage counts as 0. Throws
// "Günlük çalışma süresi sıfır olamaz." for overtime with gunluk_dk <= 0 and
// "Bilinmeyen durum: <durum>" for an unknown code.
qint64 hak_edis(const QString& durum, std::optional<qint64> yevmiye, qint64 mesai_dk = 0, qint64 gunluk_dk = 480);
qint64 hak_edis(Durum durum, std::optional<qint64> yevmiye, qint64 mesai_dk = 0, qint64 gunluk_dk = 480);
// Hot path for pricing many stored rows (defined below).
qint64 hak_edis(Durum durum, qint64 yevmiye, qint64 mesai_dk = 0, qint64 gunluk_dk = 480);
// The overtime rule on its own, for any width of its operands.
qint64 _mesai_hak(qint64 yevmiye, qint64 mesai_dk, qint64 gunluk_dk);
// Its form for compilers without 128-bit integers: the same result while
// 2·yevmiye·mesai_dk fits in 64 bits, the amount refused past that. Always
// compiled, so it is tested everywhere.
qint64 _mesai_hak_64(qint64 yevmiye, qint64 mesai_dk, qint64 gunluk_dk);

// Day weight: 1.0 geldi/mesai, 0.5 yarim, 0.0 otherwise.
double gun_degeri(const QString& durum);
double gun_degeri(Durum durum);

// "HH:MM" → minutes since midnight; "Saat hatalı: <saat>" otherwise.
int dakika(const QString& saat);

// Working minutes of one day. The break may be a number, a text of digits, or
// absent/empty (0); a negative one or one that is no whole number is
// "Mola süresi hatalı: <mola>", one that leaves no working time
// "Mola süresi çalışma süresinden uzun olamaz.".
int gunluk_dk(const QString& baslangic, const QString& bitis, std::optional<qint64> mola_dk);
int gunluk_dk(const QString& baslangic, const QString& bitis, const QString& mola_dk);
inline int gunluk_dk(const QString& baslangic, const QString& bitis, const char* mola_dk)
{
    return gunluk_dk(baslangic, bitis, QString::fromUtf8(mola_dk));
}

// ---------------------------------------------------------------------------
// Money, numbers, dates.

extern const QStringList AYLAR;    // index month - 1
extern const QStringList GUNLER;   // index weekday, Monday = 0
extern const QStringList GUN_KISA; // index weekday, Monday = 0

struct SabitTatil
{
    int ay;
    int gun;
    QString ad;
};
extern const std::array<SabitTatil, 7> SABIT_TATIL;
// The holiday's name for (month, day), or absent.
std::optional<QString> sabit_tatil(int ay, int gun);

// Weekday number, Monday = 0 .. Sunday = 6.
inline int hafta_gunu(const QDate& t)
{
    return t.dayOfWeek() - 1;
}

// Lira → kuruş. A whole number is whole lira (no sign test); a fractional
// number is read from its shortest text; text follows the Turkish reading
// rules. Value errors: "Tutar boş.", "Tutar anlaşılamadı: <metin>",
// "Tutar eksi olamaz.".
qint64 kurus(const QString& metin);
inline qint64 kurus(const char* metin)
{
    return kurus(QString::fromUtf8(metin));
}
qint64 kurus(double sayi);
qint64 kurus_tamsayi(qint64 lira);
template <std::integral T>
requires(!std::same_as<T, bool>) qint64 kurus(T lira)
{
    return kurus_tamsayi(qint64(lira));
}
// The same readings without an error: absent wherever those raise.
std::optional<qint64> kurus_varsa(const QString& metin);
std::optional<qint64> kurus_varsa(double sayi);
std::optional<qint64> kurus_tamsayi_varsa(qint64 lira);

// Signed lira text → kuruş ("-", "−" or leading "+"). A number goes through
// its text form; zero counts as empty, as the dialogs hand over text.
qint64 kurus_isaretli(const QString& metin);
inline qint64 kurus_isaretli(const char* metin)
{
    return kurus_isaretli(QString::fromUtf8(metin));
}
qint64 kurus_isaretli(double sayi);
qint64 kurus_isaretli_tamsayi(qint64 sayi);
template <std::integral T>
requires(!std::same_as<T, bool>) qint64 kurus_isaretli(T sayi)
{
    return kurus_isaretli_tamsayi(qint64(sayi));
}

// The limit on what the program takes in: 1.000.000.000,00 ₺ is the largest
// amount, in size, a form or an imported workbook may give. The readers above
// take anything that fits in 64 bits; this keeps every sum the program makes
// of such amounts (a thousand people's days, payments and corrections over
// fifty years) far inside them.
inline constexpr qint64 EN_BUYUK_TUTAR = 100'000'000'000;

// The refusal of a larger amount, naming the limit.
QString tutar_siniri_yazisi();

// An amount read under that limit.
struct SinirliTutar
{
    std::optional<qint64> kurus; // absent wherever the plain reading refuses, or beyond the limit
    bool cok_buyuk = false;      // a number beyond the limit (also one beyond 64 bits)
    bool operator==(const SinirliTutar&) const = default;
};
// kurus, kurus_tamsayi and kurus_isaretli under the limit. Text that is no
// amount (empty, unreadable, negative where no sign is taken) only gives no
// kuruş; a number whose size exceeds EN_BUYUK_TUTAR after rounding also sets
// cok_buyuk.
SinirliTutar kurus_sinirli(const QString& metin);
SinirliTutar kurus_sinirli(double sayi);
SinirliTutar kurus_sinirli_tamsayi(qint64 lira);
SinirliTutar kurus_isaretli_sinirli(const QString& metin);

// Kuruş → "2.000,50 ₺" (or without the sign).
QString bicim(std::optional<qint64> k, bool simge = true);

// Day counts: %g with six significant digits and a decimal comma.
QString sayi(double x);

// Minutes → "45 dk" or "8,5 saat".
QString sure_yazi(std::optional<qint64> dk);

// A date argument as a date; "Tarih anlaşılamadı: <metin>" when unreadable.
QDate tarih(const TarihGirdisi& t);
// ISO text of a range end, or absent when the end is open.
std::optional<QString> aralik_ucu(const TarihUcu& t);

// "25 Ekim 2026, Pazar" (or without the weekday).
QString tarih_yazi(const TarihGirdisi& t, bool gun_adi = true);

// "Resmî tatil: <ad>", "Pazar" or absent.
std::optional<QString> tatil(const TarihGirdisi& t);

// The days from bas to bit, both included, ascending; empty when bit < bas.
// Both ends are read (and checked) at the call.
class GunAraligi
{
public:
    class Yineleyici
    {
    public:
        using value_type = QDate;
        using difference_type = qint64;
        Yineleyici() = default;
        explicit Yineleyici(qint64 jd) : m_jd(jd) {}
        QDate operator*() const { return QDate::fromJulianDay(m_jd); }
        Yineleyici& operator++()
        {
            ++m_jd;
            return *this;
        }
        Yineleyici operator++(int)
        {
            auto k = *this;
            ++m_jd;
            return k;
        }
        bool operator==(const Yineleyici& o) const { return m_jd == o.m_jd; }

    private:
        qint64 m_jd = 0;
    };

    GunAraligi(const QDate& bas, const QDate& bit);
    Yineleyici begin() const { return Yineleyici(m_bas); }
    Yineleyici end() const { return Yineleyici(m_son); }
    qint64 size() const { return m_son - m_bas; }
    bool empty() const { return m_son == m_bas; }

private:
    qint64 m_bas;
    qint64 m_son; // one past the last day
};
GunAraligi gunler(const TarihGirdisi& bas, const TarihGirdisi& bit);

// ---------------------------------------------------------------------------
// Texts counted in characters: a character is a code point, so a surrogate
// pair counts once and a cut never splits one (a lone surrogate counts alone).

qsizetype karakter_sayisi(QStringView s);
// The first n characters of s (all of it when it has no more, none for n <= 0).
QString ilk_karakterler(const QString& s, qsizetype n);
// The last n characters of s.
QString son_karakterler(const QString& s, qsizetype n);

// ---------------------------------------------------------------------------
// Checked 64-bit arithmetic for kuruş and minutes: refuse rather than wrap.
// The *_sigarsa forms give the exact result, or absent when it does not fit;
// topla/cikar/carp throw tutar_cok_buyuk() instead.

// Throws DegerHatasi "Hak ediş hesaplanamadı: tutar çok büyük.".
[[noreturn]] void tutar_cok_buyuk();

// Plain comparisons for compilers without the overflow built-ins; always
// compiled, so they are tested on every build.
namespace tasinabilir {

inline constexpr qint64 EN_BUYUK = std::numeric_limits<qint64>::max();
inline constexpr qint64 EN_KUCUK = std::numeric_limits<qint64>::min();

constexpr std::optional<qint64> topla_sigarsa(qint64 a, qint64 b)
{
    if ((b > 0 && a > EN_BUYUK - b) || (b < 0 && a < EN_KUCUK - b))
        return std::nullopt;
    return a + b;
}

constexpr std::optional<qint64> cikar_sigarsa(qint64 a, qint64 b)
{
    if ((b < 0 && a > EN_BUYUK + b) || (b > 0 && a < EN_KUCUK + b))
        return std::nullopt;
    return a - b;
}

constexpr std::optional<qint64> carp_sigarsa(qint64 a, qint64 b)
{
    if (a > 0) {
        if (b > 0 ? a > EN_BUYUK / b : b < EN_KUCUK / a)
            return std::nullopt;
    } else if (a < 0) {
        if (b > 0 ? a < EN_KUCUK / b : b < EN_BUYUK / a)
            return std::nullopt;
    }
    return a * b;
}

} // namespace tasinabilir

#if defined(__GNUC__) || defined(__clang__)
constexpr std::optional<qint64> topla_sigarsa(qint64 a, qint64 b)
{
    qint64 s = 0;
    if (__builtin_add_overflow(a, b, &s))
        return std::nullopt;
    return s;
}
constexpr std::optional<qint64> cikar_sigarsa(qint64 a, qint64 b)
{
    qint64 s = 0;
    if (__builtin_sub_overflow(a, b, &s))
        return std::nullopt;
    return s;
}
constexpr std::optional<qint64> carp_sigarsa(qint64 a, qint64 b)
{
    qint64 s = 0;
    if (__builtin_mul_overflow(a, b, &s))
        return std::nullopt;
    return s;
}
#else
constexpr std::optional<qint64> topla_sigarsa(qint64 a, qint64 b)
{
    return tasinabilir::topla_sigarsa(a, b);
}
constexpr std::optional<qint64> cikar_sigarsa(qint64 a, qint64 b)
{
    return tasinabilir::cikar_sigarsa(a, b);
}
constexpr std::optional<qint64> carp_sigarsa(qint64 a, qint64 b)
{
    return tasinabilir::carp_sigarsa(a, b);
}
#endif

// The result of a *_sigarsa form, or tutar_cok_buyuk() when it is absent.
inline qint64 sigmali(std::optional<qint64> s)
{
    if (!s)
        tutar_cok_buyuk();
    return *s;
}
inline qint64 topla(qint64 a, qint64 b)
{
    return sigmali(topla_sigarsa(a, b));
}
inline qint64 cikar(qint64 a, qint64 b)
{
    return sigmali(cikar_sigarsa(a, b));
}
inline qint64 carp(qint64 a, qint64 b)
{
    return sigmali(carp_sigarsa(a, b));
}

// Floor division (C++ '/' truncates toward zero); b > 0.
constexpr qint64 taban_bol(qint64 a, qint64 b)
{
    qint64 q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

inline qint64 hak_edis(Durum durum, qint64 y, qint64 m, qint64 gunluk_dk)
{
    switch (durum) {
    case Durum::geldi:
        return y;
    case Durum::yarim:
        // y + 1 only overflows at the very top; y / 2 + 1 is the same floor there.
        return y == std::numeric_limits<qint64>::max() ? y / 2 + 1 : taban_bol(y + 1, 2);
    case Durum::mesai:
        // Real wages and minutes keep 2·y·m far inside 64 bits; anything larger
        // goes the exact 128-bit way.
        if (gunluk_dk > 0 && y > -(qint64(1) << 31) && y < (qint64(1) << 31) && m > -(qint64(1) << 30) &&
            m < (qint64(1) << 30) && gunluk_dk < (qint64(1) << 30))
            return y + taban_bol(2 * y * m + gunluk_dk, 2 * gunluk_dk);
        return _mesai_hak(y, m, gunluk_dk);
    case Durum::gelmedi:
        return 0;
    }
    return 0;
}

} // namespace hesap

namespace H = hesap;
