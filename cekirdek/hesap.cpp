/*
 * Reads dates, clock times, breaks and lira amounts from text or numbers, prices days, and writes
 * the results back as Turkish text. Every lira amount takes the same path: tamsayidan, sayidan or
 * metinden yields a kuruş value and a TutarSorunu code, and thin public wrappers turn that code
 * into an exception, an absent value or a limit check. Fractional amounts are worked out on
 * decimal digits, not in floating point, so rounding stays exact. The only shared data are
 * constant tables, filled during static initialisation.
 */
#include "cekirdek/hesap.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

namespace hesap {

namespace {

// Being noreturn, it lets callers dereference an optional right after the failed check, and lets
// the cases in tutar_ya_da_hata end without a break.
[[noreturn]] void deger_hatasi(const QString& metin)
{
    throw DegerHatasi(metin);
}

// Decimal text of a 64-bit integer, without any locale.
QString tamsayi_yazi(qint64 n)
{
    return QString::number(n);
}

// Shortest round-trip text of a double ("2.675", "1e+16", "nan").
QString kisa_yazi(double x)
{
    // The shortest text of a double takes at most 24 characters, so the buffer always suffices and
    // the error code in r needs no look.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, x);
    return QString::fromLatin1(buf, int(r.ptr - buf));
}

// A whole decimal number with optional blanks around and a sign; absent when
// it is not one. Very long digit runs saturate (callers only range-check).
std::optional<qint64> tamsayi_oku(QStringView s)
{
    s = s.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    bool eksi = false;
    qsizetype i = 0;
    if (s[0] == u'+' || s[0] == u'-') {
        eksi = s[0] == u'-';
        i = 1;
    }
    if (i >= s.size())
        return std::nullopt;
    qint64 n = 0;
    // Leaves room for one more digit: any n below it can take n * 10 + 9 without overflow. From
    // there on further digits are still checked but no longer added, so the value only stays huge.
    // n is never negative, so -n cannot overflow.
    constexpr qint64 TAVAN = std::numeric_limits<qint64>::max() / 10 - 10;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        if (n < TAVAN)
            n = n * 10 + (c - u'0');
    }
    return eksi ? -n : n;
}

} // namespace

// Outside the unnamed namespace because the inline topla, cikar and carp of the header reach it
// through sigmali.
void tutar_cok_buyuk()
{
    deger_hatasi(QStringLiteral("Hak ediş hesaplanamadı: tutar çok büyük."));
}

// ---------------------------------------------------------------------------
// Dates

QDate iso_oku(QStringView metin)
{
    // Anything after the tenth character is ignored: "2026-10-25T08:00" reads as 25 October 2026.
    // Leading blanks are not skipped, so they make the text unreadable.
    if (metin.size() < 10)
        return {};
    int parca[3] = {0, 0, 0};
    const int bas[3] = {0, 5, 8};
    const int uz[3] = {4, 2, 2};
    if (metin[4] != u'-' || metin[7] != u'-')
        return {};
    for (int p = 0; p < 3; ++p) {
        for (int k = bas[p]; k < bas[p] + uz[p]; ++k) {
            const char16_t c = metin[k].unicode();
            if (c < u'0' || c > u'9')
                return {};
            parca[p] = parca[p] * 10 + (c - u'0');
        }
    }
    // The digits may still name no real day, such as 2026-02-30; QDate is then invalid and the
    // caller gets a null date.
    QDate t(parca[0], parca[1], parca[2]);
    return t.isValid() ? t : QDate();
}

QDate iso_oku(QByteArrayView utf8)
{
    if (utf8.size() < 10)
        return {};
    // Widening byte by byte needs no UTF-8 decoding: the bytes of a non-ASCII character become
    // 0x80 to 0xFF, which are neither digits nor hyphens, so the other overload refuses them.
    char16_t tampon[10];
    for (int k = 0; k < 10; ++k)
        tampon[k] = char16_t(static_cast<unsigned char>(utf8[k]));
    return iso_oku(QStringView(tampon, 10));
}

// Only a text of length zero is absent. One made of blanks is not, so as a range end it goes on to
// iso() and throws instead of leaving the range open.
bool TarihGirdisi::bos() const
{
    if (std::holds_alternative<std::monostate>(m_t))
        return true;
    if (auto* t = std::get_if<QDate>(&m_t))
        return t->isNull();
    return std::get<QString>(m_t).isEmpty();
}

QString TarihGirdisi::metin() const
{
    if (auto* t = std::get_if<QDate>(&m_t))
        return t->toString(Qt::ISODate);
    if (auto* s = std::get_if<QString>(&m_t))
        return *s;
    return {};
}

// An absent argument leaves t null and so throws like an unreadable one; metin() is then empty and
// the message ends after the colon.
QDate TarihGirdisi::tarih() const
{
    QDate t;
    if (auto* d = std::get_if<QDate>(&m_t))
        t = *d;
    else if (auto* s = std::get_if<QString>(&m_t))
        t = iso_oku(QStringView(*s));
    if (!t.isValid())
        deger_hatasi(QStringLiteral("Tarih anlaşılamadı: ") + metin());
    return t;
}

QDate tarih(const TarihGirdisi& t)
{
    return t.tarih();
}

// Going through iso() also normalises: a text with a time behind the date comes back as its ten
// date characters alone.
std::optional<QString> aralik_ucu(const TarihUcu& t)
{
    if (!t || t->bos())
        return std::nullopt;
    return t->iso();
}

// ---------------------------------------------------------------------------
// Tables

QString AdTablosu::value(QStringView kod, const QString& yoksa) const
{
    for (const auto& [k, ad] : ogeler)
        if (k == kod)
            return ad;
    return yoksa;
}

bool AdTablosu::contains(QStringView kod) const
{
    return std::any_of(ogeler.begin(), ogeler.end(), [&](const auto& o) { return o.first == kod; });
}

QStringList AdTablosu::keys() const
{
    QStringList k;
    for (const auto& o : ogeler)
        k << o.first;
    return k;
}

// The codes must match those spelled out in both durum_oku overloads and in durum_kodu. A new
// status also needs its case in gun_degeri and in the inline hak_edis.
const AdTablosu DURUM_AD{{{QStringLiteral("geldi"), QStringLiteral("Geldi")},
                          {QStringLiteral("yarim"), QStringLiteral("Yarım gün")},
                          {QStringLiteral("mesai"), QStringLiteral("Mesai")},
                          {QStringLiteral("gelmedi"), QStringLiteral("Gelmedi")}}};

// tarih_yazi indexes AYLAR and GUNLER without a bounds check, so the twelve and seven entries and
// their order must stay.
const QStringList AYLAR = {QStringLiteral("Ocak"),   QStringLiteral("Şubat"),   QStringLiteral("Mart"),
                           QStringLiteral("Nisan"),  QStringLiteral("Mayıs"),   QStringLiteral("Haziran"),
                           QStringLiteral("Temmuz"), QStringLiteral("Ağustos"), QStringLiteral("Eylül"),
                           QStringLiteral("Ekim"),   QStringLiteral("Kasım"),   QStringLiteral("Aralık")};

const QStringList GUNLER = {QStringLiteral("Pazartesi"), QStringLiteral("Salı"), QStringLiteral("Çarşamba"),
                            QStringLiteral("Perşembe"),  QStringLiteral("Cuma"), QStringLiteral("Cumartesi"),
                            QStringLiteral("Pazar")};

const QStringList GUN_KISA = {QStringLiteral("Pzt"), QStringLiteral("Sal"), QStringLiteral("Çar"),
                              QStringLiteral("Prş"), QStringLiteral("Cum"), QStringLiteral("Cmt"),
                              QStringLiteral("Paz")};

// The count is part of the type and is repeated in the header, so a new holiday changes both
// places. An entry left out of the list would be filled with month 0 and day 0 and match no date.
const std::array<SabitTatil, 7> SABIT_TATIL = {{
    {1, 1, QStringLiteral("Yılbaşı")},
    {4, 23, QStringLiteral("Ulusal Egemenlik ve Çocuk Bayramı")},
    {5, 1, QStringLiteral("Emek ve Dayanışma Günü")},
    {5, 19, QStringLiteral("Atatürk'ü Anma, Gençlik ve Spor Bayramı")},
    {7, 15, QStringLiteral("Demokrasi ve Millî Birlik Günü")},
    {8, 30, QStringLiteral("Zafer Bayramı")},
    {10, 29, QStringLiteral("Cumhuriyet Bayramı")},
}};

std::optional<QString> sabit_tatil(int ay, int gun)
{
    for (const auto& t : SABIT_TATIL)
        if (t.ay == ay && t.gun == gun)
            return t.ad;
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// Earnings and working time

std::optional<Durum> durum_oku(QStringView kod)
{
    // The match is exact: "Geldi" or a code with a blank around it is absent.
    if (kod == u"geldi")
        return Durum::geldi;
    if (kod == u"yarim")
        return Durum::yarim;
    if (kod == u"mesai")
        return Durum::mesai;
    if (kod == u"gelmedi")
        return Durum::gelmedi;
    return std::nullopt;
}

std::optional<Durum> durum_oku(QByteArrayView utf8)
{
    // Compares the raw bytes, so no QString is built for each stored code. Keep the codes in step
    // with the overload above.
    if (utf8 == "geldi")
        return Durum::geldi;
    if (utf8 == "yarim")
        return Durum::yarim;
    if (utf8 == "mesai")
        return Durum::mesai;
    if (utf8 == "gelmedi")
        return Durum::gelmedi;
    return std::nullopt;
}

QString durum_kodu(Durum d)
{
    switch (d) {
    case Durum::geldi:
        return QStringLiteral("geldi");
    case Durum::yarim:
        return QStringLiteral("yarim");
    case Durum::mesai:
        return QStringLiteral("mesai");
    case Durum::gelmedi:
        return QStringLiteral("gelmedi");
    }
    return {};
}

// The day's wage plus y·m/gunluk_dk rounded half up, done in whole numbers as floor((2·y·m +
// gunluk_dk) / (2·gunluk_dk)). With y = 100004, m = 60 and gunluk_dk = 480 the exact extra is
// 12500.5; 12000960 / 960 gives 12501, so the day earns 112505 kuruş.
qint64 _mesai_hak(qint64 y, qint64 m, qint64 gunluk_dk)
{
    if (gunluk_dk <= 0)
        deger_hatasi(QStringLiteral("Günlük çalışma süresi sıfır olamaz."));
#if defined(__SIZEOF_INT128__)
    // 2·y·m may not fit in 64 bits; 128-bit intermediates keep the rule exact.
    const __int128 pay = __int128(2) * y * m + gunluk_dk;
    const __int128 payda = __int128(2) * gunluk_dk;
    __int128 ek = pay / payda;
    // '/' truncates toward zero, so a negative quotient with a remainder is stepped down to the
    // floor. With y = 1, m = -2 and gunluk_dk = 2, pay is -2 and payda 4: the division gives 0 and
    // this makes it -1.
    if (pay % payda != 0 && pay < 0)
        --ek;
    const __int128 sonuc = __int128(y) + ek;
    // The sum is formed in 128 bits and tested before the cast, which would otherwise cut it
    // silently.
    if (sonuc > std::numeric_limits<qint64>::max() || sonuc < std::numeric_limits<qint64>::min())
        tutar_cok_buyuk();
    return qint64(sonuc);
#else
    return _mesai_hak_64(y, m, gunluk_dk);
#endif
}

qint64 _mesai_hak_64(qint64 y, qint64 m, qint64 gunluk_dk)
{
    if (gunluk_dk <= 0)
        deger_hatasi(QStringLiteral("Günlük çalışma süresi sıfır olamaz."));
    // carp and topla throw where a step leaves 64 bits, so nothing wraps. taban_bol needs a
    // positive divisor, which the check above ensures.
    const qint64 pay = topla(carp(carp(2, y), m), gunluk_dk);
    return topla(y, taban_bol(pay, carp(2, gunluk_dk)));
}

qint64 hak_edis(Durum durum, std::optional<qint64> yevmiye, qint64 mesai_dk, qint64 gunluk_dk)
{
    // value_or gives a plain qint64, which selects the inline overload of the header and not this
    // function again.
    return hak_edis(durum, yevmiye.value_or(0), mesai_dk, gunluk_dk);
}

qint64 hak_edis(const QString& durum, std::optional<qint64> yevmiye, qint64 mesai_dk, qint64 gunluk_dk)
{
    const auto d = durum_oku(QStringView(durum));
    if (!d)
        deger_hatasi(QStringLiteral("Bilinmeyen durum: ") + durum);
    return hak_edis(*d, yevmiye.value_or(0), mesai_dk, gunluk_dk);
}

// An overtime day weighs the same as a full one: overtime raises the pay, not the number of days.
double gun_degeri(Durum durum)
{
    switch (durum) {
    case Durum::geldi:
    case Durum::mesai:
        return 1.0;
    case Durum::yarim:
        return 0.5;
    case Durum::gelmedi:
        return 0.0;
    }
    return 0.0;
}

// An unknown code weighs 0 here, while hak_edis refuses it with an error.
double gun_degeri(const QString& durum)
{
    const auto d = durum_oku(QStringView(durum));
    return d ? gun_degeri(*d) : 0.0;
}

// The result is 0 to 1439: "08:30" gives 8 * 60 + 30 = 510. Blanks around either part and single
// digits are accepted, so "8 : 5" is 485; "24:00" and "08:30:00" are refused.
int dakika(const QString& saat)
{
    const QStringView s = QStringView(saat).trimmed();
    const auto parcalar = s.split(u':');
    if (parcalar.size() != 2)
        deger_hatasi(QStringLiteral("Saat hatalı: ") + saat);
    const auto sa = tamsayi_oku(parcalar[0]);
    const auto dk = tamsayi_oku(parcalar[1]);
    if (!sa || !dk || *sa < 0 || *sa >= 24 || *dk < 0 || *dk >= 60)
        deger_hatasi(QStringLiteral("Saat hatalı: ") + saat);
    return int(*sa * 60 + *dk);
}

namespace {

// mola_metni names the break in the message when it is negative.
int gunluk_dk_(const QString& baslangic, const QString& bitis, std::optional<qint64> mola_dk, const QString& mola_metni)
{
    const int son = dakika(bitis); // the end is read first: its error wins
    const int bas = dakika(baslangic);
    // A negative break would lengthen the day and cheapen every overtime hour.
    if (mola_dk.value_or(0) < 0)
        deger_hatasi(QStringLiteral("Mola süresi hatalı: ") + mola_metni);
    qint64 fark = son - bas;
    // An end at or before the start belongs to the next day: 22:00 to 06:00 is 360 - 1320 = -960,
    // plus 1440 gives 480. Equal times therefore mean a full 24 hours.
    if (fark <= 0)
        fark += 1440;
    // fark is 1 to 1440 and the break not negative: no overflow either way.
    const qint64 sonuc = fark - mola_dk.value_or(0);
    // A break as long as the whole day is refused too, so the result is at least 1 and can serve
    // as the divisor in the overtime rule.
    if (sonuc <= 0)
        deger_hatasi(QStringLiteral("Mola süresi çalışma süresinden uzun olamaz."));
    return int(sonuc);
}

} // namespace

int gunluk_dk(const QString& baslangic, const QString& bitis, std::optional<qint64> mola_dk)
{
    return gunluk_dk_(baslangic, bitis, mola_dk, mola_dk ? tamsayi_yazi(*mola_dk) : QString());
}

int gunluk_dk(const QString& baslangic, const QString& bitis, const QString& mola_dk)
{
    std::optional<qint64> mola;
    if (!mola_dk.trimmed().isEmpty()) {
        // A digit run too long for 64 bits still reads, as a saturated value, and so ends in the
        // message about a break longer than the working time, not in the one below.
        mola = tamsayi_oku(mola_dk);
        if (!mola) {
            // Read the times first so their error keeps precedence.
            dakika(bitis);
            // Both calls are made only for the error they may throw; their results are dropped.
            dakika(baslangic);
            deger_hatasi(QStringLiteral("Mola süresi hatalı: ") + mola_dk);
        }
    }
    return gunluk_dk_(baslangic, bitis, mola, mola_dk);
}

// ---------------------------------------------------------------------------
// Texts

namespace {

// True only for a complete pair starting at i, which must be a valid index. A high surrogate at
// the very end, or one without its partner, is stepped over as a single character by the callers.
bool cift_basi(QStringView s, qsizetype i)
{
    return s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate();
}

} // namespace

qsizetype karakter_sayisi(QStringView s)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < s.size(); i += cift_basi(s, i) ? 2 : 1)
        ++n;
    return n;
}

QString ilk_karakterler(const QString& s, qsizetype n)
{
    qsizetype i = 0;
    // i counts UTF-16 units and sayi characters: for "a😀b" and n = 2 the walk ends at i = 3,
    // behind the whole pair.
    for (qsizetype sayi = 0; i < s.size() && sayi < n; ++sayi)
        i += cift_basi(s, i) ? 2 : 1;
    return s.left(i);
}

QString son_karakterler(const QString& s, qsizetype n)
{
    qsizetype i = s.size();
    // Walks back from the end and looks two units behind i, so a pair is taken whole. The test i
    // >= 2 keeps that index inside the text.
    for (qsizetype sayi = 0; i > 0 && sayi < n; ++sayi)
        i -= (i >= 2 && cift_basi(s, i - 2)) ? 2 : 1;
    return s.mid(i);
}

// ---------------------------------------------------------------------------
// Money

namespace {

constexpr qint64 EN_BUYUK = std::numeric_limits<qint64>::max();

// An exact decimal: digits (no leading zeros) × 10^us, with its sign.
struct Ondalik
{
    // Also set for "-0"; ondaliktan disregards it when there are no significant digits.
    bool eksi = false;
    std::string rakamlar; // significant digits, empty for zero
    // The power of ten of the last digit: "12.50" is held as 1250 with -2, "1e3" as 1 with 3.
    qint64 us = 0;
};

// sign, digits with at most one point (digits on at least one side), optional
// exponent. Nothing else: no words, no blanks, no separators.
std::optional<Ondalik> ondalik_oku(QStringView s)
{
    Ondalik o;
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (i < n && (s[i] == u'+' || s[i] == u'-')) {
        o.eksi = s[i] == u'-';
        ++i;
    }
    std::string tam, kesir;
    bool nokta = false;
    for (; i < n; ++i) {
        const char16_t c = s[i].unicode();
        if (c >= u'0' && c <= u'9')
            (nokta ? kesir : tam).push_back(char(c));
        else if (c == u'.' && !nokta)
            nokta = true;
        else
            break;
    }
    // A lone point or sign is no number, while ".5" and "5." are.
    if (tam.empty() && kesir.empty())
        return std::nullopt;
    qint64 us = 0;
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        bool ueksi = false;
        if (i < n && (s[i] == u'+' || s[i] == u'-')) {
            ueksi = s[i] == u'-';
            ++i;
        }
        const qsizetype ubas = i;
        for (; i < n; ++i) {
            const char16_t c = s[i].unicode();
            if (c < u'0' || c > u'9')
                break;
            // Saturate: a huge exponent only needs to stay huge, not exact.
            if (us < 1'000'000'000'000LL)
                us = us * 10 + (c - u'0');
        }
        if (i == ubas)
            return std::nullopt;
        if (ueksi)
            us = -us;
    }
    // Whatever is left over, such as a second point, a letter or a blank, makes the whole text
    // unreadable rather than being cut off.
    if (i != n)
        return std::nullopt;
    std::string r = tam + kesir;
    const auto ilk = r.find_first_not_of('0');
    if (ilk == std::string::npos) {
        o.rakamlar.clear();
        o.us = 0;
        return o;
    }
    r.erase(0, ilk);
    // Each digit behind the point lowers the exponent by one. Leading zeros do not matter to it:
    // "0.05" collects "005", keeps "5" and gets -2.
    o.us = us - qint64(kesir.size());
    o.rakamlar = std::move(r);
    return o;
}

// amount × 100 rounded half up; absent when it does not fit in 64 bits.
std::optional<qint64> kurusa(const Ondalik& o)
{
    if (o.rakamlar.empty())
        return 0;
    const qint64 basamak = qint64(o.rakamlar.size());
    const qint64 kaydir = o.us + 2; // value × 100 = digits × 10^kaydir
    qint64 tutulan;                 // how many leading digits make the integer part
    if (kaydir >= 0) {
        // The first digit is not zero, so basamak + kaydir is the length of the result, and 64
        // bits hold at most 19 digits. This also keeps the multiplying loop below short when the
        // exponent is huge.
        if (basamak + kaydir > 19)
            return std::nullopt;
        tutulan = basamak;
    } else {
        // The digits from this index on are dropped. "2.675" has digits 2675 and kaydir -1, so 267
        // is kept and the dropped 5 rounds it to 268. "0.005" keeps nothing, but its 5 still
        // rounds up to 1. A negative index means less than a tenth of a kuruş, which gives 0.
        tutulan = basamak + kaydir; // may be <= 0
    }
    quint64 n = 0;
    for (qint64 k = 0; k < std::max<qint64>(tutulan, 0); ++k) {
        const unsigned r = unsigned(o.rakamlar[size_t(k)] - '0');
        // The test n * 10 + r <= EN_BUYUK, rearranged so that it cannot overflow itself.
        if (n > (quint64(EN_BUYUK) - r) / 10)
            return std::nullopt;
        n = n * 10 + r;
    }
    if (kaydir > 0) {
        for (qint64 k = 0; k < kaydir; ++k) {
            if (n > quint64(EN_BUYUK) / 10)
                return std::nullopt;
            n *= 10;
        }
    } else if (tutulan >= 0 && tutulan < basamak && o.rakamlar[size_t(tutulan)] >= '5') {
        // The first dropped digit decides: >= 5 means at least half a kuruş.
        if (n == quint64(EN_BUYUK))
            return std::nullopt;
        ++n;
    }
    if (n > quint64(EN_BUYUK))
        return std::nullopt;
    return qint64(n);
}

// Tasiyor: a well-formed number beyond 64 bits. The plain readings call it
// unreadable; under the input limit it is too large.
enum class TutarSorunu { Yok, Bos, Anlasilamadi, Eksi, Tasiyor };

TutarSorunu ondaliktan(const Ondalik& o, qint64& k)
{
    // The sign is tested before the size, so a huge negative amount is reported as Eksi and not as
    // Tasiyor. "-0,00" passes as zero.
    if (o.eksi && !o.rakamlar.empty())
        return TutarSorunu::Eksi;
    const auto r = kurusa(o);
    if (!r)
        return TutarSorunu::Tasiyor;
    k = *r;
    return TutarSorunu::Yok;
}

// The readings themselves; what is wrong comes back instead of being thrown,
// so that the sheet reader's unreadable cells cost no exception.
TutarSorunu tamsayidan(qint64 lira, qint64& k)
{
    // Negative lira pass here unrefused, unlike in the text and fraction readings. k is written
    // only on success.
    const auto sonuc = carp_sigarsa(lira, 100);
    if (!sonuc)
        return TutarSorunu::Tasiyor;
    k = *sonuc;
    return TutarSorunu::Yok;
}

TutarSorunu sayidan(const QString& yazi, qint64& k)
{
    // The shortest text is what gets rounded: the double nearest to 2.675 lies slightly below it
    // and its exact value would round to 267, but the text gives 268.
    const auto o = ondalik_oku(yazi); // "nan" and "inf" do not read
    if (!o)
        return TutarSorunu::Anlasilamadi;
    return ondaliktan(*o, k);
}

TutarSorunu metinden(const QString& metin, qint64& k)
{
    QString s = metin.trimmed();
    s.remove(QStringLiteral("₺"));
    s.remove(QStringLiteral("TL"));
    s.remove(u' ');
    if (s.isEmpty())
        return TutarSorunu::Bos;
    // A comma settles the reading: it is the decimal mark and the points only group, so "1.234,56"
    // becomes 1234.56. Two commas turn into two points, which ondalik_oku refuses.
    if (s.contains(u',')) {
        s.remove(u'.');
        s.replace(u',', u'.');
    } else {
        const qsizetype noktalar = s.count(u'.');
        // Without a comma, a point groups when there are several or when exactly three characters
        // follow it: "1.500" is 1500 lira, while "1.5" and "1.50" are one and a half.
        if (noktalar > 1 || (noktalar == 1 && karakter_sayisi(QStringView(s).mid(s.indexOf(u'.') + 1)) == 3))
            s.remove(u'.');
    }
    const auto o = ondalik_oku(s);
    if (!o)
        return TutarSorunu::Anlasilamadi;
    return ondaliktan(*o, k);
}

qint64 tutar_ya_da_hata(TutarSorunu sorun, qint64 k, const QString& asil)
{
    // asil is the text before blanks and currency marks were removed, so the message shows the
    // input as it was given.
    switch (sorun) {
    case TutarSorunu::Yok:
        break;
    case TutarSorunu::Bos:
        deger_hatasi(QStringLiteral("Tutar boş."));
    case TutarSorunu::Anlasilamadi:
    case TutarSorunu::Tasiyor:
        deger_hatasi(QStringLiteral("Tutar anlaşılamadı: ") + asil);
    case TutarSorunu::Eksi:
        deger_hatasi(QStringLiteral("Tutar eksi olamaz."));
    }
    return k;
}

std::optional<qint64> varsa(TutarSorunu sorun, qint64 k)
{
    if (sorun != TutarSorunu::Yok)
        return std::nullopt;
    return k;
}

SinirliTutar sinirli(TutarSorunu sorun, qint64 k)
{
    // The limit itself is still allowed. The lower bound is needed because tamsayidan lets
    // negative lira through.
    if (sorun == TutarSorunu::Tasiyor || (sorun == TutarSorunu::Yok && (k > EN_BUYUK_TUTAR || k < -EN_BUYUK_TUTAR)))
        return {std::nullopt, true};
    return {varsa(sorun, k), false};
}

// The sign of a signed amount text: true after a leading "-" or "−", with the
// rest in kalan; leading "+" are dropped. Blanks are removed first.
bool isaret_ayir(const QString& metin, QString& kalan)
{
    QString s = metin.trimmed();
    s.remove(u' ');
    // Only one minus is taken: "--5" leaves "-5", which the unsigned reading then refuses as
    // negative. The same happens to "+-5".
    if (s.startsWith(u'-') || s.startsWith(QChar(0x2212))) {
        kalan = s.mid(1);
        return true;
    }
    qsizetype i = 0;
    while (i < s.size() && s[i] == u'+')
        ++i;
    kalan = s.mid(i);
    return false;
}

} // namespace

qint64 kurus_tamsayi(qint64 lira)
{
    qint64 k = 0;
    const auto sorun = tamsayidan(lira, k);
    // The text of the number is built only when there is an error to report.
    return tutar_ya_da_hata(sorun, k, sorun == TutarSorunu::Yok ? QString() : tamsayi_yazi(lira));
}

qint64 kurus(double sayi)
{
    const QString yazi = kisa_yazi(sayi);
    qint64 k = 0;
    const auto sorun = sayidan(yazi, k);
    return tutar_ya_da_hata(sorun, k, yazi);
}

qint64 kurus(const QString& metin)
{
    qint64 k = 0;
    const auto sorun = metinden(metin, k);
    return tutar_ya_da_hata(sorun, k, metin);
}

std::optional<qint64> kurus_varsa(const QString& metin)
{
    qint64 k = 0;
    const auto sorun = metinden(metin, k);
    return varsa(sorun, k);
}

std::optional<qint64> kurus_varsa(double sayi)
{
    qint64 k = 0;
    const auto sorun = sayidan(kisa_yazi(sayi), k);
    return varsa(sorun, k);
}

std::optional<qint64> kurus_tamsayi_varsa(qint64 lira)
{
    qint64 k = 0;
    const auto sorun = tamsayidan(lira, k);
    return varsa(sorun, k);
}

qint64 kurus_isaretli(const QString& metin)
{
    QString kalan;
    // -kurus(...) cannot overflow: kurus never returns a negative value.
    return isaret_ayir(metin, kalan) ? -kurus(kalan) : kurus(kalan);
}

qint64 kurus_isaretli(double sayi)
{
    // -0.0 compares equal to 0.0, so it counts as empty as well.
    return kurus_isaretli(sayi == 0.0 ? QString() : kisa_yazi(sayi));
}

qint64 kurus_isaretli_tamsayi(qint64 sayi)
{
    return kurus_isaretli(sayi == 0 ? QString() : tamsayi_yazi(sayi));
}

QString tutar_siniri_yazisi()
{
    return QStringLiteral("Tutar çok büyük: en çok ") + bicim(EN_BUYUK_TUTAR) + QStringLiteral(" yazılabilir.");
}

SinirliTutar kurus_sinirli(const QString& metin)
{
    qint64 k = 0;
    const auto sorun = metinden(metin, k);
    return sinirli(sorun, k);
}

SinirliTutar kurus_sinirli(double sayi)
{
    qint64 k = 0;
    const auto sorun = sayidan(kisa_yazi(sayi), k);
    return sinirli(sorun, k);
}

SinirliTutar kurus_sinirli_tamsayi(qint64 lira)
{
    qint64 k = 0;
    const auto sorun = tamsayidan(lira, k);
    return sinirli(sorun, k);
}

SinirliTutar kurus_isaretli_sinirli(const QString& metin)
{
    QString kalan;
    const bool eksi = isaret_ayir(metin, kalan);
    SinirliTutar t = kurus_sinirli(kalan);
    // The limit was tested on the unsigned rest, so it holds for the size on both sides of zero.
    // Beyond it t.kurus is absent and there is nothing to negate, but cok_buyuk stays set.
    if (eksi && t.kurus)
        *t.kurus = -*t.kurus;
    return t;
}

// An absent amount is written as zero, "0,00 ₺".
QString bicim(std::optional<qint64> k, bool simge)
{
    const qint64 d = k.value_or(0);
    // Unsigned magnitude, so the most negative value has one too.
    const quint64 mutlak = d < 0 ? quint64(0) - quint64(d) : quint64(d);
    const quint64 lira = mutlak / 100;
    const unsigned kr = unsigned(mutlak % 100);

    char rakam[24];
    auto r = std::to_chars(rakam, rakam + sizeof rakam, lira);
    const int n = int(r.ptr - rakam);

    QString s;
    s.reserve(n + n / 3 + 8);
    // The sign is written on its own because the lira part may be 0 and carry none: -5 kuruş gives
    // "-0,05 ₺".
    if (d < 0)
        s += u'-';
    for (int i = 0; i < n; ++i) {
        // A point goes before a digit when the number of digits still to come is a multiple of
        // three: 1234567 gets one at i = 1 and i = 4, giving "1.234.567". The test i > 0 prevents
        // a leading point for six digits.
        if (i > 0 && (n - i) % 3 == 0)
            s += u'.';
        s += QLatin1Char(rakam[i]);
    }
    s += u',';
    s += QLatin1Char(char('0' + kr / 10));
    s += QLatin1Char(char('0' + kr % 10));
    if (simge)
        s += QStringLiteral(" ₺");
    return s;
}

QString sayi(double x)
{
    char buf[64];
    // Trailing zeros are dropped, so 24.0 is "24" and 12.5 is "12,5". From seven digits before the
    // point on the exponent form appears: 1000000 gives "1e+06".
    auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 6);
    QString s = QString::fromLatin1(buf, int(r.ptr - buf));
    s.replace(u'.', u',');
    return s;
}

QString sure_yazi(std::optional<qint64> dk_)
{
    const qint64 dk = dk_.value_or(0);
    // Negative durations of any size end here, so -90 is "-90 dk" and the unsigned arithmetic
    // below sees no negative remainder. Zero is left to the next test and becomes "0 saat".
    if (dk != 0 && dk < 60)
        return tamsayi_yazi(dk) + QStringLiteral(" dk");
    if (dk % 60 == 0)
        return tamsayi_yazi(dk / 60) + QStringLiteral(" saat");
    // Only 60 minutes and more get here. Hundredths of an hour, nearest: the
    // r remaining minutes give (10·r + 3) / 6, since r·100/60 never ends in an
    // exact half.
    const qint64 tam = dk / 60;
    // 90 minutes leave r = 30, and 303 / 6 = 50 is written "1,5 saat" without its last zero; 65
    // leave r = 5, and 53 / 6 = 8 gives "1,08 saat". The largest r, 59, gives 98, so there is no
    // carry into the hours.
    const unsigned kesir = unsigned((dk % 60) * 10 + 3) / 6;
    QString s;
    s += QString::number(tam);
    s += u',';
    s += QLatin1Char(char('0' + kesir / 10));
    if (kesir % 10 != 0)
        s += QLatin1Char(char('0' + kesir % 10));
    return s + QStringLiteral(" saat");
}

// ---------------------------------------------------------------------------
// Calendar

QString tarih_yazi(const TarihGirdisi& t, bool gun_adi)
{
    const QDate d = t.tarih();
    QString s = QString::number(d.day()) + u' ' + AYLAR[d.month() - 1] + u' ' + QString::number(d.year());
    if (gun_adi)
        s += QStringLiteral(", ") + GUNLER[hafta_gunu(d)];
    return s;
}

std::optional<QString> tatil(const TarihGirdisi& t)
{
    const QDate d = t.tarih();
    // The fixed holiday is looked up first, so one that falls on a Sunday is shown by its name and
    // not as "Pazar".
    if (auto ad = sabit_tatil(d.month(), d.day()))
        return QStringLiteral("Resmî tatil: ") + *ad;
    if (hafta_gunu(d) == 6)
        return QStringLiteral("Pazar");
    return std::nullopt;
}

// The maximum makes an end before the start give m_son == m_bas. The iterator compares only for
// equality, so a loop starting beyond its end would never meet it. For bas == bit the range holds
// one day.
GunAraligi::GunAraligi(const QDate& bas, const QDate& bit)
    : m_bas(bas.toJulianDay()), m_son(std::max(bas.toJulianDay(), bit.toJulianDay() + 1))
{
}

GunAraligi gunler(const TarihGirdisi& bas, const TarihGirdisi& bit)
{
    // Reading the ends in separate statements fixes which error comes first, that of bas; the
    // order in which call arguments are evaluated is not fixed in C++.
    const QDate b = bas.tarih();
    const QDate s = bit.tarih();
    return GunAraligi(b, s);
}

} // namespace hesap
