// Number formats, stored numbers as dates and durations, and the plain text
// form of a cell.
#include "cekirdek/xlsx_ic.h"

#include <charconv>
#include <cmath>
#include <string>

namespace excel {

// ---------------------------------------------------------------------------
// Plain text forms.

namespace {

// Writes two digits, so 7 gives "07" and 42 gives "42". n must lie in 0..99, as the tens digit is
// added straight to '0': 100 would come out as ":0".
void iki_hane(QString& s, int n)
{
    s += QChar(u'0' + n / 10);
    s += QChar(u'0' + n % 10);
}

void tarih_yaz(QString& s, const QDate& t)
{
    int y = t.year();
    // The sign goes out before the padding, so that the padding counts digits only: year -44 gives
    // "-0044", year 987 gives "0987".
    if (y < 0) {
        s += u'-';
        y = -y;
    }
    QString yil = QString::number(y);
    if (yil.size() < 4)
        s += QString(4 - yil.size(), u'0');
    s += yil;
    s += u'-';
    iki_hane(s, t.month());
    s += u'-';
    iki_hane(s, t.day());
}

void saat_yaz(QString& s, const QTime& t)
{
    iki_hane(s, t.hour());
    s += u':';
    iki_hane(s, t.minute());
    s += u':';
    iki_hane(s, t.second());
}

} // namespace

// Takes the digits and the exponent from std::to_chars and places the point itself. 1234.5 comes
// as "1.2345e+03", which becomes the digits 12345 with exponent 3 and then "1234.5".
QString gercek_metin(double x)
{
    // These two must leave before the layout below: their text has no exponent to split off, and
    // std::stoi would throw on it.
    if (std::isnan(x))
        return QStringLiteral("nan");
    if (std::isinf(x))
        return x < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    // Shortest digits first, then laid out the way the old sheets' tools print
    // a float: fixed for 1e-4 <= |x| < 1e16, otherwise d.ddde±XX.
    char tampon[64];
    // Without a precision, to_chars writes the fewest digits that read back as the same double.
    // That stays well under 64 characters, so the call cannot run out of room and its error code
    // is dropped.
    auto [son, hata] = std::to_chars(tampon, tampon + sizeof tampon, x, std::chars_format::scientific);
    (void)hata;
    std::string bilimsel(tampon, son);
    const auto e = bilimsel.find('e');
    std::string mantis = bilimsel.substr(0, e);
    const int us = std::stoi(bilimsel.substr(e + 1));
    bool eksi = false;
    if (!mantis.empty() && mantis[0] == '-') {
        eksi = true;
        mantis.erase(0, 1);
    }
    // Without the point, the value is the digits with the point after us + 1 of them; the three
    // fixed layouts below differ only in where that falls.
    std::string rakamlar;
    for (char c : mantis)
        if (c != '.')
            rakamlar += c;
    std::string sonuc;
    if (us >= -4 && us < 16) {
        if (us < 0) {
            // Point before all digits: 0.00123 has digits 123 and us = -3, so two zeros go in
            // between.
            sonuc = "0." + std::string(size_t(-us - 1), '0') + rakamlar;
        } else if (int(rakamlar.size()) <= us + 1) {
            // Point at or after the last digit: 1500 has digits 15 and us = 3, so two zeros are
            // added. The ".0" keeps a real apart from an integer, which prints without a point.
            sonuc = rakamlar + std::string(size_t(us + 1 - int(rakamlar.size())), '0') + ".0";
        } else {
            sonuc = rakamlar.substr(0, size_t(us + 1)) + "." + rakamlar.substr(size_t(us + 1));
        }
    } else {
        sonuc = rakamlar.substr(0, 1);
        if (rakamlar.size() > 1)
            sonuc += "." + rakamlar.substr(1);
        sonuc += us < 0 ? "e-" : "e+";
        const int mutlak = us < 0 ? -us : us;
        // The exponent has at least two digits: 1.5e-7 gives "1.5e-07".
        if (mutlak < 10)
            sonuc += '0';
        sonuc += std::to_string(mutlak);
    }
    if (eksi)
        sonuc.insert(0, 1, '-');
    return QString::fromLatin1(sonuc.data(), qsizetype(sonuc.size()));
}

// Picks the text by the type held, not by the value: the integer 3 gives "3", the real 3 gives
// "3.0", and an empty cell gives an empty string. The visitor needs an overload for every type
// HucreDegeri can hold.
QString duz_metin(const HucreDegeri& d)
{
    struct Ziyaretci
    {
        QString operator()(std::monostate) const { return {}; }
        QString operator()(const QString& s) const { return s; }
        QString operator()(qint64 n) const { return QString::number(n); }
        QString operator()(double x) const { return gercek_metin(x); }
        QString operator()(bool b) const { return b ? QStringLiteral("True") : QStringLiteral("False"); }
        QString operator()(const QDateTime& t) const
        {
            QString s;
            // 19 is the length of "2024-01-31 08:05:00"; milliseconds are not written.
            s.reserve(19);
            tarih_yaz(s, t.date());
            s += u' ';
            saat_yaz(s, t.time());
            return s;
        }
        QString operator()(const QDate& t) const
        {
            QString s;
            tarih_yaz(s, t);
            return s;
        }
        QString operator()(const QTime& t) const
        {
            QString s;
            saat_yaz(s, t);
            return s;
        }
        QString operator()(const Sure& sure) const
        {
            QString s;
            // Cutting to whole seconds comes before the sign test, so -500 ms gives "0:00:00"
            // without a minus. Hours are not wrapped at 24: 93784000 ms gives "26:03:04".
            qint64 sn = sure.ms / 1000;
            if (sn < 0) {
                s += u'-';
                sn = -sn;
            }
            s += QString::number(sn / 3600);
            s += u':';
            iki_hane(s, int(sn / 60 % 60));
            s += u':';
            iki_hane(s, int(sn % 60));
            return s;
        }
    };
    return std::visit(Ziyaretci{}, d);
}

namespace xlsx {

// ---------------------------------------------------------------------------
// Number formats.

BicimTuru yerlesik_bicim_turu(int id)
{
    // Asked only for ids the styles part does not define itself; a numFmt with the same id takes
    // precedence in stiller_oku.
    if ((id >= 14 && id <= 22) || id == 45 || id == 47)
        return BicimTuru::Tarih;
    if (id == 46)
        return BicimTuru::Sure;
    return BicimTuru::Sayi;
}

// Looks for date and time letters outside literal text. "yyyy-mm-dd" is Tarih, "[h]:mm" is Sure,
// and 0.00" gün/adet" stays Sayi because its letters are quoted.
BicimTuru bicim_turu(QStringView kod)
{
    bool tarih = false;
    bool sure = false;
    const qsizetype n = kod.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = kod[i];
        switch (c.unicode()) {
        case u'"': {
            const auto j = kod.indexOf(u'"', i + 1);
            // Lands on the closing quote, which the loop's own step then passes. With no closing
            // quote the rest counts as text and the scan ends.
            i = j < 0 ? n : j;
            break;
        }
        case u'\\':
        case u'_':
        case u'*':
            ++i; // the next character is literal (or a padding width)
            break;
        case u'[': {
            const auto j = kod.indexOf(u']', i + 1);
            const QStringView ic = kod.mid(i + 1, (j < 0 ? n : j) - i - 1);
            // [h], [mm], [ss]: elapsed time. Anything else in brackets is a
            // colour, a condition or a locale tag.
            if (!ic.isEmpty()) {
                const QChar ilk = ic[0].toLower();
                // All characters must equal the first, ignoring case: "[HH]" passes, while
                // "[Magenta]" starts with m but fails at its second letter.
                bool ayni = ilk == u'h' || ilk == u'm' || ilk == u's';
                for (QChar k : ic)
                    ayni = ayni && k.toLower() == ilk;
                if (ayni)
                    sure = true;
            }
            i = j < 0 ? n : j;
            break;
        }
        default:
            switch (c.toLower().unicode()) {
            case u'd':
            case u'y':
            case u'm':
            case u'h':
            case u's':
                tarih = true;
                break;
            default:
                break;
            }
        }
    }
    // Elapsed time is tested first because a code such as "[h]:mm" sets both flags, the second
    // through its plain minutes.
    if (sure)
        return BicimTuru::Sure;
    return tarih ? BicimTuru::Tarih : BicimTuru::Sayi;
}

// ---------------------------------------------------------------------------
// Stored numbers as cell values.

namespace ic {

// Serial day number → a date-time (or a time of day for 0 <= x < 1), the way
// the old sheets' tools read them.
std::optional<HucreDegeri> seri_tarih(double x, bool tarih1904)
{
    // Written as a negation so that NaN is refused too. In the 1900 count, 2958465 is 31 December
    // 9999, the last day accepted.
    if (!(x >= 0) || x >= 2958466.0)
        return std::nullopt;
    double gun = std::floor(x);
    qint64 ms = std::llround((x - gun) * 86400000.0);
    // A fraction just under 1 can round up to a full day, which is no valid time of day.
    // 0.9999999999 therefore goes on to the carry below and becomes midnight of serial 1.
    if (x < 1 && ms < 86400000)
        return QTime::fromMSecsSinceStartOfDay(int(ms));
    if (ms >= 86400000) {
        gun += 1;
        ms -= 86400000;
    }
    QDate t;
    if (tarih1904) {
        t = QDate(1904, 1, 1).addDays(qint64(gun));
    } else {
        // Day 60 is the 29 February 1900 that never was; the days before it
        // are one off from a plain count.
        if (x < 60)
            gun += 1;
        // Serial 1 is moved to 2 and gives 1 January 1900; 59 and 60 both give 28 February, and 61
        // gives 1 March.
        t = QDate(1899, 12, 30).addDays(qint64(gun));
    }
    return QDateTime(t, QTime::fromMSecsSinceStartOfDay(int(ms)), Qt::UTC);
}

std::optional<HucreDegeri> seri_sure(double x)
{
    // Refuses NaN as well, and keeps the product below within 64 bits: 1e11 days are 8.64e18 ms,
    // under the limit of about 9.22e18. Negative durations are allowed.
    if (!(std::fabs(x) < 1e11))
        return std::nullopt;
    return HucreDegeri(Sure{std::llround(x * 86400000.0)});
}

// The stored text of a number: an integer without point or exponent, else a
// real. Absent when it is no finite number.
std::optional<HucreDegeri> sayi_oku(QStringView s)
{
    s = kirp(s);
    if (s.isEmpty())
        return std::nullopt;
    bool gercek = false;
    // Letters other than e are turned away here, so words like "inf" never reach from_chars. What
    // passes is pure ASCII, which is why the result of ascii() needs no check.
    for (const QChar c : s) {
        if (c >= u'0' && c <= u'9')
            continue;
        if (c == u'.' || c == u'e' || c == u'E')
            gercek = true;
        else if (c != u'-' && c != u'+')
            return std::nullopt;
    }
    Karakterler k;
    ascii(s, k);
    const char* bas = k.data();
    const char* son = k.data() + k.size();
    // std::from_chars takes a leading minus but no plus.
    if (*bas == '+')
        ++bas;
    if (!gercek) {
        qint64 d = 0;
        auto [p, h] = std::from_chars(bas, son, d);
        if (h == std::errc() && p == son)
            return HucreDegeri(d);
        // Only an integer too large for 64 bits goes on to be read as a real, such as
        // 9223372036854775808. Malformed text like "1-2" is absent.
        if (h != std::errc::result_out_of_range)
            return std::nullopt;
    }
    double x = 0;
    auto [p, h] = std::from_chars(bas, son, x);
    // The whole text must be used up: "1.2.3" stops at its second point and is absent, as is
    // "1e999", which no double can hold.
    if (h != std::errc() || p != son || !std::isfinite(x))
        return std::nullopt;
    return HucreDegeri(x);
}

} // namespace ic
} // namespace xlsx
} // namespace excel
