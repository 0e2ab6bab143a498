// The pay rule, working time, money/number/date formats and holidays.
#include "cekirdek/hesap.h"

#include "ortak/yardimci.h"
#include <QLocale>

#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

namespace {
// The marker is an ordinary qint64, so a column built on it cannot also carry the smallest 64-bit
// value as real data. The lowest amount in bicim_data is min() + 1 for that reason. Tables that
// skip yok_mu, such as denetli_islem_data, may use min() as a number.
const qint64 YOK = std::numeric_limits<qint64>::min(); // table stand-in for an absent value

// Turns the marker back into an empty optional just before the call under test. The second branch
// names its optional type because the conditional operator needs a common type, which nullopt and
// a bare qint64 do not have.
std::optional<qint64> yok_mu(qint64 d)
{
    return d == YOK ? std::nullopt : std::optional<qint64>(d);
}

using test::hata_metni;
} // namespace

// Qt Test runs the private slots of this class by name. A slot x with a partner x_data is run once
// per row of the table that x_data builds; a slot without a partner runs once. QFETCH looks a
// column up by the name of the local variable, so a renamed column must be renamed in both
// functions, and its type must match as well.
class HesapTesti : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot once, before the first test. The default locale is process-wide and
    // stays in force for the tests that follow, so expected texts with a decimal comma or point
    // must hold under it.
    void initTestCase()
    {
        // The program runs under a Turkish locale; number text must not care.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    }

    // Wages and results are in kuruş, the other two numbers in minutes. The overtime rows follow
    // wage + wage × overtime / daily minutes, with halves rounded up: 600 × 90 / 480 = 112.5, so
    // the pay is 712.5, rounded to 713.
    void hak_edis_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<qint64>("yevmiye");
        QTest::addColumn<qint64>("mesai");
        QTest::addColumn<qint64>("gunluk");
        QTest::addColumn<qint64>("sonuc");
        // The LL suffix is needed because a value streamed into a row must have exactly the type
        // of its column; a plain int literal would be rejected at run time. The bare string
        // literal is accepted because Qt stores it as a QString.
        QTest::newRow("geldi") << "geldi" << 600LL << 0LL << 480LL << 600LL;
        // Half of 601 is 300.5, and the half kuruş goes up to 301. The next row shows the same at
        // the bottom of the range: half of 1 is 0.5, which becomes 1.
        QTest::newRow("yarım tek kuruş yukarı") << "yarim" << 601LL << 0LL << 480LL << 301LL;
        QTest::newRow("yarım 1 kuruş") << "yarim" << 1LL << 0LL << 480LL << 1LL;
        QTest::newRow("yarım 0") << "yarim" << 0LL << 0LL << 480LL << 0LL;
        QTest::newRow("mesai 112,5 yukarı") << "mesai" << 600LL << 90LL << 480LL << 713LL;
        // The overtime part is 101 × 240 / 480 = 50.5, an exact half, so the total 151.5 becomes
        // 152. The two rows below stay under the half: 100 / 480 is about 0.21 and 457 × 75 / 480
        // about 71.41.
        QTest::newRow("mesai tam yarım yukarı") << "mesai" << 101LL << 240LL << 480LL << 152LL;
        QTest::newRow("mesai 0,21 aşağı") << "mesai" << 100LL << 1LL << 480LL << 100LL;
        QTest::newRow("mesai 71,41 aşağı") << "mesai" << 457LL << 75LL << 480LL << 528LL;
        QTest::newRow("mesai 0 dk") << "mesai" << 600LL << 0LL << 480LL << 600LL;
        // An absent wage earns 0 even with overtime minutes present; it is not an error.
        QTest::newRow("mesai yevmiye yok") << "mesai" << YOK << 90LL << 480LL << 0LL;
        QTest::newRow("gelmedi") << "gelmedi" << 600LL << 0LL << 480LL << 0LL;
        // The divisor is the daily minutes passed in, not a fixed 480: 120 × 45 / 450 = 12, giving
        // 132.
        QTest::newRow("450 dakikalık gün") << "mesai" << 120LL << 45LL << 450LL << 132LL;
        // Zero daily minutes are accepted here because a plain full day divides by nothing. The
        // same zero with "mesai" is an error, as hak_edis_hatalari checks.
        QTest::newRow("geldi gün 0 dk") << "geldi" << 600LL << 0LL << 0LL << 600LL;
        QTest::newRow("yevmiye yok geldi") << "geldi" << YOK << 0LL << 480LL << 0LL;
        QTest::newRow("yevmiye yok yarım") << "yarim" << YOK << 0LL << 480LL << 0LL;
        // A cut wage from the preview may be negative: floor, not truncation.
        QTest::newRow("eksi yarım tabana") << "yarim" << -3LL << 0LL << 480LL << -1LL;
        // The overtime part is about -0.21, which rounds to 0 and leaves -100.
        QTest::newRow("eksi mesai tabana") << "mesai" << -100LL << 1LL << 480LL << -100LL;
        // The overtime part is exactly -50.5. Adding a half and taking the floor gives -50, so the
        // total is -151; rounding away from zero would give -152.
        QTest::newRow("eksi mesai yarım") << "mesai" << -101LL << 240LL << 480LL << -151LL;
        // 2 × wage × minutes does not fit in 64 bits here; the result does.
        QTest::newRow("büyük çarpım") << "mesai" << 4'000'000'000'000'000'000LL << 4LL << 480LL
                                      << 4'033'333'333'333'333'333LL;
    }
    // Runs each row through both forms of the rule: the one taking the state as text with an
    // optional wage, and the one taking the parsed state with a plain wage. They must agree, so a
    // change to one that misses the other fails here.
    void hak_edis()
    {
        QFETCH(QString, durum);
        QFETCH(qint64, yevmiye);
        QFETCH(qint64, mesai);
        QFETCH(qint64, gunluk);
        QFETCH(qint64, sonuc);
        QCOMPARE(H::hak_edis(durum, yok_mu(yevmiye), mesai, gunluk), sonuc);
        const auto d = H::durum_oku(QStringView(durum));
        QVERIFY(d);
        // The form with the parsed state has no absent wage, so 0 stands in for it; both must then
        // give 0. The QVERIFY above returns from the test on an unknown state, which keeps this
        // dereference valid.
        QCOMPARE(H::hak_edis(*d, yevmiye == YOK ? 0 : yevmiye, mesai, gunluk), sonuc);
    }

    // Errors are checked by their exact text, so a reworded message in the calculation code breaks
    // these tests. The call is wrapped in a lambda so that hata_metni can run it and compare what
    // it throws.
    void hak_edis_hatalari()
    {
        QVERIFY(hata_metni([] { H::hak_edis(u"mesai"_s, 600, 30, 0); }, u"Günlük çalışma süresi sıfır olamaz."_s));
        // The daily minutes are tested before the overtime minutes are looked at.
        QVERIFY(hata_metni([] { H::hak_edis(u"mesai"_s, 600, 0, -5); }, u"Günlük çalışma süresi sıfır olamaz."_s));
        // An unknown state is refused with the text as given, quoted after the colon. For a null
        // string the message simply ends after the colon and its space.
        QVERIFY(hata_metni([] { H::hak_edis(u"izinli"_s, 600); }, u"Bilinmeyen durum: izinli"_s));
        QVERIFY(hata_metni([] { H::hak_edis(QString(), 600); }, u"Bilinmeyen durum: "_s));
        // With 480 overtime minutes in a 480-minute day the overtime equals the wage, so the
        // result would be twice the 64-bit maximum. It must be refused, not wrapped to a negative
        // amount.
        QVERIFY(hata_metni([] { H::hak_edis(H::Durum::mesai, std::numeric_limits<qint64>::max(), 480, 480); },
                           u"Hak ediş hesaplanamadı: tutar çok büyük."_s));
    }

    // The share of a day that a state counts for. An empty or unknown state gives 0 here, where
    // hak_edis throws for the same input. Matching is case-sensitive, so "Geldi" counts as
    // unknown.
    void gun_degeri()
    {
        QCOMPARE(H::gun_degeri(u"geldi"_s), 1.0);
        QCOMPARE(H::gun_degeri(u"mesai"_s), 1.0);
        QCOMPARE(H::gun_degeri(u"yarim"_s), 0.5);
        QCOMPARE(H::gun_degeri(u"gelmedi"_s), 0.0);
        QCOMPARE(H::gun_degeri(QString()), 0.0);
        QCOMPARE(H::gun_degeri(u"Geldi"_s), 0.0);
    }

    void durum_ad()
    {
        // Comparing lists also fixes the order of the keys, not just their presence. The extra
        // parentheses keep the preprocessor from taking the commas in the braces as separators
        // between macro arguments.
        QCOMPARE(H::DURUM_AD.keys(), (QStringList{u"geldi"_s, u"yarim"_s, u"mesai"_s, u"gelmedi"_s}));
        QCOMPARE(H::DURUM_AD.value(u"yarim"), u"Yarım gün"_s);
        QCOMPARE(H::DURUM_AD.value(u"gelmedi"), u"Gelmedi"_s);
    }

    // Times are read as hours × 60 + minutes, so "08:30" is 510. Single digits and spaces around
    // either part are accepted, while a second colon, an empty part, an hour of 24 or a minute of
    // 60 is not.
    void dakika_data()
    {
        QTest::addColumn<QString>("saat");
        QTest::addColumn<int>("sonuc"); // -1: "Saat hatalı: <saat>"
        QTest::newRow("08:30") << u"08:30"_s << 510;
        QTest::newRow("8:5") << u"8:5"_s << 485;
        QTest::newRow("boşluklu") << u"  17:00 "_s << 1020;
        QTest::newRow("gece yarısı") << u"00:00"_s << 0;
        QTest::newRow("son dakika") << u"23:59"_s << 1439;
        QTest::newRow("parça boşluklu") << u"8 : 05"_s << 485;
        QTest::newRow("24:00") << u"24:00"_s << -1;
        QTest::newRow("12:60") << u"12:60"_s << -1;
        QTest::newRow("eksi saat") << u"-1:30"_s << -1;
        QTest::newRow("iki nokta yok") << u"0830"_s << -1;
        QTest::newRow("saniyeli") << u"08:30:00"_s << -1;
        QTest::newRow("harf") << u"ab:cd"_s << -1;
        QTest::newRow("boş parça") << u"08:"_s << -1;
        // The hour here is beyond the range of any built-in integer, so this must end as an
        // ordinary reading error.
        QTest::newRow("çok uzun sayı") << u"99999999999999999999999:00"_s << -1;
    }
    void dakika()
    {
        QFETCH(QString, saat);
        QFETCH(int, sonuc);
        // The macros can stand unbraced between if and else because Qt defines them as single
        // do-while statements. The error text repeats the input unchanged.
        if (sonuc >= 0)
            QCOMPARE(H::dakika(saat), sonuc);
        else
            QVERIFY(hata_metni([&] { H::dakika(saat); }, u"Saat hatalı: "_s + saat));
    }

    // An end time not later than the start is taken to be on the next day: 22:00 to 06:00 is 480
    // minutes, less a 30-minute break gives 450. Equal times therefore mean a full 1440 minutes,
    // not zero.
    void gunluk_dk_data()
    {
        QTest::addColumn<QString>("bas");
        QTest::addColumn<QString>("bit");
        QTest::addColumn<QString>("mola"); // text form of the break; "-" = absent
        QTest::addColumn<int>("sonuc");    // -1: the break error
        QTest::newRow("varsayılan") << u"08:00"_s << u"17:00"_s << u"60"_s << 480;
        QTest::newRow("gece vardiyası") << u"22:00"_s << u"06:00"_s << u"30"_s << 450;
        QTest::newRow("tam gün") << u"08:00"_s << u"08:00"_s << u"0"_s << 1440;
        QTest::newRow("mola yok") << u"08:00"_s << u"12:30"_s << u"-"_s << 270;
        QTest::newRow("mola boş metin") << u"08:00"_s << u"12:30"_s << QString() << 270;
        QTest::newRow("17-17 molasız") << u"17:00"_s << u"17:00"_s << u"-"_s << 1440;
        // The break may not use up the whole span: 60 minutes of work less 60 of break leaves 0,
        // and that is refused. The next row shows the same for a full day with a 1440-minute
        // break.
        QTest::newRow("mola her şeyi yer") << u"08:00"_s << u"09:00"_s << u"60"_s << -1;
        QTest::newRow("mola 1440") << u"17:00"_s << u"17:00"_s << u"1440"_s << -1;
    }
    void gunluk_dk()
    {
        QFETCH(QString, bas);
        QFETCH(QString, bit);
        QFETCH(QString, mola);
        QFETCH(int, sonuc);
        // One text column drives both forms of the break. For the numeric form "-" becomes an
        // absent value and an empty text becomes 0.
        const std::optional<qint64> molaSayi =
            mola == u"-" ? std::nullopt : std::optional<qint64>(mola.isEmpty() ? 0 : mola.toLongLong());
        // In the text form "-" and the empty text both arrive as an empty string, so an absent
        // break, a zero break and an empty text must give the same minutes.
        const QString molaMetin = mola == u"-" ? QString() : mola;
        if (sonuc >= 0) {
            QCOMPARE(H::gunluk_dk(bas, bit, molaSayi), sonuc);
            QCOMPARE(H::gunluk_dk(bas, bit, molaMetin), sonuc);
        } else {
            const QString m = u"Mola süresi çalışma süresinden uzun olamaz."_s;
            QVERIFY(hata_metni([&] { H::gunluk_dk(bas, bit, molaSayi); }, m));
            QVERIFY(hata_metni([&] { H::gunluk_dk(bas, bit, molaMetin); }, m));
        }
    }

    // Fixes which error wins when several inputs are bad: the times are read before the break, and
    // the end time before the start time. Reordering the reads in gunluk_dk would change the
    // message a user sees.
    void gunluk_dk_hatalari()
    {
        // Both times bad: the end time's error is reported.
        QVERIFY(hata_metni([] { H::gunluk_dk(u"25:00"_s, u"99:00"_s, 0); }, u"Saat hatalı: 99:00"_s));
        QVERIFY(hata_metni([] { H::gunluk_dk(u"25:00"_s, u"17:00"_s, 0); }, u"Saat hatalı: 25:00"_s));
        QVERIFY(hata_metni([] { H::gunluk_dk(u"08:00"_s, u"17:00"_s, u"altmış"_s); }, u"Mola süresi hatalı: altmış"_s));
        // A break so negative that the minutes leave the int range is refused, not wrapped.
        QVERIFY(hata_metni([] { H::gunluk_dk(u"08:00"_s, u"17:00"_s, -3'000'000'000LL); },
                           u"Mola süresi hatalı: -3000000000"_s));
        QVERIFY(hata_metni([] { H::gunluk_dk(u"08:00"_s, u"17:00"_s, std::numeric_limits<qint64>::min()); },
                           u"Mola süresi hatalı: -9223372036854775808"_s));
        // This number does not fit in 64 bits, so the message has to be built from the original
        // text rather than from a parsed value.
        QVERIFY(hata_metni([] { H::gunluk_dk(u"08:00"_s, u"17:00"_s, u"-99999999999999999999"_s); },
                           u"Mola süresi hatalı: -99999999999999999999"_s));
        // A negative break is refused like any other bad break, as number and as text.
        QVERIFY(hata_metni([] { H::gunluk_dk(u"08:00"_s, u"17:00"_s, -60); }, u"Mola süresi hatalı: -60"_s));
        QVERIFY(hata_metni([] { H::gunluk_dk(u"08:00"_s, u"17:00"_s, u"-30"_s); }, u"Mola süresi hatalı: -30"_s));
        // The break is quoted untrimmed, hence the two spaces after the colon: one belongs to the
        // message, the other to the input.
        QVERIFY(hata_metni([] { H::gunluk_dk(u"08:00"_s, u"17:00"_s, u" -1 "_s); }, u"Mola süresi hatalı:  -1 "_s));
        // The times are still read first.
        QVERIFY(hata_metni([] { H::gunluk_dk(u"08:00"_s, u"24:00"_s, u"-30"_s); }, u"Saat hatalı: 24:00"_s));
        // Minus zero is zero, not a negative break, so the full 9 hours remain: 540 minutes.
        QCOMPARE(H::gunluk_dk(u"08:00"_s, u"17:00"_s, u"-0"_s), 540);
    }

    // The rows pin down how dots and commas are told apart. With a comma present, the comma is the
    // decimal sign and dots are grouping. Without one, several dots are grouping, and a single dot
    // is grouping when exactly three digits follow, otherwise decimal: "2.675" is 2675 lira,
    // "1.50" is one and a half.
    void kurus_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<qint64>("sonuc"); // YOK: refused, text in "hata"
        QTest::addColumn<QString>("hata");
        // These helpers fill the column that a row does not use, and their typed parameters turn
        // plain int literals into the qint64 that the column demands.
        auto ok = [](const char* ad, const QString& m, qint64 k) { QTest::newRow(ad) << m << k << QString(); };
        auto no = [](const char* ad, const QString& m, const QString& h) { QTest::newRow(ad) << m << YOK << h; };
        ok("binlik ve virgül", u"2.000,50"_s, 200050);
        ok("ondalık nokta", u"2000.5"_s, 200050);
        ok("iki binlik", u"2.000.000"_s, 200000000);
        ok("1.234,5", u"1.234,5"_s, 123450);
        ok("TL ve boşluk", u"  1 500,00 TL "_s, 150000);
        ok("lira işareti", u"₺1.500"_s, 150000);
        ok("virgülle başlar", u",5"_s, 50);
        // 1.005 lira is 100.5 kuruş and the half goes up to 101. The next row has 0.49 kuruş,
        // which falls to 0.
        ok("yarım kuruş yukarı", u"1,005"_s, 101);
        ok("aşağı", u"0,0049"_s, 0);
        ok("1.500,555", u"1.500,555"_s, 150056);
        // The comma makes this text Turkish, so its dot is dropped as grouping and the value is
        // 100 lira, not a hundred thousand.
        ok("virgül Türkçe yapar", u"100,000.00"_s, 10000);
        ok("tek nokta üç hane binlik", u"2.675"_s, 267500);
        ok("1.500", u"1.500"_s, 150000);
        ok("1.50 ondalık", u"1.50"_s, 150);
        ok("1.5000 ondalık", u"1.5000"_s, 150);
        // A leading zero does not change the three-digit rule: the dot is grouping, so this reads
        // as 5 lira, or 500 kuruş. The same digits with a comma, one row below, are half a kuruş
        // and round up to 1.
        ok("0.005 binlik", u"0.005"_s, 500);
        ok("0,005 yarım", u"0,005"_s, 1);
        ok("noktayla biter", u"12."_s, 1200);
        ok("noktayla başlar", u".5"_s, 50);
        ok("üs", u"1e3"_s, 100000);
        ok("eksi üs", u"25E-1"_s, 250);
        ok("artı işareti", u"+5"_s, 500);
        ok("eksi sıfır", u"-0"_s, 0);
        // Exponents too long for an integer must still be handled: a tiny number rounds to 0, and
        // a zero mantissa stays 0 whatever its exponent.
        ok("çok küçük üs", u"1e-999999999999999999999"_s, 0);
        ok("sıfır büyük üs", u"0e999999999999999999"_s, 0);
        ok("64 bit sınırı", u"92233720368547758,07"_s, std::numeric_limits<qint64>::max());
        // Rounding comes before the range check: the amount ends in 806.49 kuruş, one below the
        // maximum after rounding. The refused row further down ends in 807.5, which rounds up to
        // 808 and no longer fits.
        ok("sınırda yuvarlama", u"92233720368547758,0649"_s, std::numeric_limits<qint64>::max() - 1);
        no("boş", QString(), u"Tutar boş."_s);
        no("yalnız boşluk ve TL", u"  TL ₺ "_s, u"Tutar boş."_s);
        no("iki virgül", u"12,5,5"_s, u"Tutar anlaşılamadı: 12,5,5"_s);
        no("üç grup virgül", u"1,234,567"_s, u"Tutar anlaşılamadı: 1,234,567"_s);
        no("küçük tl", u"5 tl"_s, u"Tutar anlaşılamadı: 5 tl"_s);
        no("harf", u"abc"_s, u"Tutar anlaşılamadı: abc"_s);
        no("nan", u"nan"_s, u"Tutar anlaşılamadı: nan"_s);
        no("sonsuz", u"inf"_s, u"Tutar anlaşılamadı: inf"_s);
        no("yalnız nokta", u"."_s, u"Tutar anlaşılamadı: ."_s);
        no("üssü eksik", u"1e"_s, u"Tutar anlaşılamadı: 1e"_s);
        // Spaces inside an amount are dropped, but a tab there makes it unreadable.
        no("sekme içeride", u"1\t5"_s, u"Tutar anlaşılamadı: 1\t5"_s);
        no("eksi", u"-5"_s, u"Tutar eksi olamaz."_s);
        // The sign is tested on the value before rounding: this amount would round to 0 kuruş and
        // is still refused as negative. "-0" above passes because its value really is zero.
        no("eksi küçük", u"-0,001"_s, u"Tutar eksi olamaz."_s);
        no("64 biti aşar", u"92233720368547758,08"_s, u"Tutar anlaşılamadı: 92233720368547758,08"_s);
        no("yuvarlayınca aşar", u"92233720368547758,075"_s, u"Tutar anlaşılamadı: 92233720368547758,075"_s);
        no("dev üs", u"1e999999999999999999999"_s, u"Tutar anlaşılamadı: 1e999999999999999999999"_s);
    }
    // Checks two readers against the same row: kurus, which throws, and kurus_varsa, which returns
    // an empty optional. The "hata" column is compared just for the refused rows.
    void kurus()
    {
        QFETCH(QString, metin);
        QFETCH(qint64, sonuc);
        QFETCH(QString, hata);
        if (sonuc != YOK)
            QCOMPARE(H::kurus(metin), sonuc);
        else
            QVERIFY(hata_metni([&] { H::kurus(metin); }, hata));
        // The reading without an error: absent exactly where the other throws.
        QCOMPARE(H::kurus_varsa(metin), sonuc != YOK ? std::optional<qint64>(sonuc) : std::nullopt);
    }

    // Numbers follow other rules than text. Whole numbers are multiplied by 100 with an overflow
    // check and may be negative, while doubles may not be.
    void kurus_sayilar()
    {
        QCOMPARE(H::kurus(2000), 200000LL);
        QCOMPARE(H::kurus(-5), -500LL); // a whole number has no sign test
        QCOMPARE(H::kurus(1500.5), 150050LL);
        QCOMPARE(H::kurus(2.675), 268LL); // the shortest text of the double, not its binary value
        // The sum is slightly above 0.3 in binary, and rounding to whole kuruş removes the excess.
        QCOMPARE(H::kurus(0.1 + 0.2), 30LL);
        QCOMPARE(H::kurus(1e-5), 0LL);
        QVERIFY(hata_metni([] { H::kurus(-2.5); }, u"Tutar eksi olamaz."_s));
        QVERIFY(hata_metni([] { H::kurus(std::numeric_limits<double>::quiet_NaN()); }, u"Tutar anlaşılamadı: nan"_s));
        QVERIFY(hata_metni([] { H::kurus(std::numeric_limits<double>::infinity()); }, u"Tutar anlaşılamadı: inf"_s));
        QVERIFY(hata_metni([] { H::kurus(1e300); }, u"Tutar anlaşılamadı: 1e+300"_s));
        // The number fits in 64 bits as lira, but multiplied by 100 it does not, so it is refused
        // with the lira value in the message.
        QVERIFY(hata_metni([] { H::kurus(std::numeric_limits<qint64>::max()); },
                           u"Tutar anlaşılamadı: 9223372036854775807"_s));
        QCOMPARE(H::kurus_varsa(1500.5), std::optional<qint64>(150050));
        QCOMPARE(H::kurus_varsa(-2.5), std::nullopt);
        QCOMPARE(H::kurus_varsa(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
        QCOMPARE(H::kurus_tamsayi_varsa(-5), std::optional<qint64>(-500));
        QCOMPARE(H::kurus_tamsayi_varsa(std::numeric_limits<qint64>::max()), std::nullopt);
    }

    // One leading sign is taken off and the rest goes through the rules of the plain reading,
    // whose messages therefore show the text without that sign: "-x" is reported as "x".
    void kurus_isaretli_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<qint64>("sonuc");
        QTest::addColumn<QString>("hata");
        QTest::newRow("eksi binlik") << u"-1.500"_s << -150000LL << QString();
        // U+2212 is the typographic minus sign, a different character from the keyboard hyphen.
        // Both must be read as a minus, and a space after it is allowed.
        QTest::newRow("eksi işareti boşluk") << u"\u2212 1.500"_s << -150000LL << QString();
        QTest::newRow("artı") << u"+1.500"_s << 150000LL << QString();
        QTest::newRow("çok artı") << u"++7"_s << 700LL << QString();
        QTest::newRow("eksi TL") << u" -2,50 TL"_s << -250LL << QString();
        QTest::newRow("işaretsiz") << u"2.000,50"_s << 200050LL << QString();
        QTest::newRow("yalnız eksi") << u"-"_s << YOK << u"Tutar boş."_s;
        QTest::newRow("yalnız artı") << u"+"_s << YOK << u"Tutar boş."_s;
        // The first minus is the sign. What remains is "-5", which the plain reading refuses as
        // negative, so a double minus does not turn into a plus.
        QTest::newRow("çift eksi") << u"--5"_s << YOK << u"Tutar eksi olamaz."_s;
        QTest::newRow("boş") << u""_s << YOK << u"Tutar boş."_s;
        QTest::newRow("okunmaz") << u"-x"_s << YOK << u"Tutar anlaşılamadı: x"_s;
    }
    void kurus_isaretli()
    {
        QFETCH(QString, metin);
        QFETCH(qint64, sonuc);
        QFETCH(QString, hata);
        if (sonuc != YOK)
            QCOMPARE(H::kurus_isaretli(metin), sonuc);
        else
            QVERIFY(hata_metni([&] { H::kurus_isaretli(metin); }, hata));
    }

    void kurus_isaretli_sayilar()
    {
        // A number goes through its text form here.
        QCOMPARE(H::kurus_isaretli(2.675), 267500LL);
        QCOMPARE(H::kurus_isaretli(-5), -500LL);
        QCOMPARE(H::kurus_isaretli(-1500.5), -150050LL);
    }

    // The limit on amounts taken in: the limit itself is read, anything larger
    // after rounding is too large (also beyond 64 bits, which the plain
    // reading calls unreadable); what is no amount stays that, not too large.
    void kurus_sinirli_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("isaretli");
        QTest::addColumn<qint64>("sonuc"); // YOK: no amount
        QTest::addColumn<bool>("cok_buyuk");
        // The limit in kuruş: the first row reads one billion lira as exactly this value, that is
        // 100,000,000,000.
        const qint64 s = H::EN_BUYUK_TUTAR;
        auto satir = [](const char* ad, const QString& m, bool i, qint64 k, bool b) {
            QTest::newRow(ad) << m << i << k << b;
        };
        satir("sınırda", u"1.000.000.000,00"_s, false, s, false);
        // The excess is 0.4 kuruş, which rounds away and leaves the limit itself. The next row has
        // 0.5, which rounds up to one kuruş over and is refused.
        satir("aşağı yuvarlanıp sınırda", u"1.000.000.000,004"_s, false, s, false);
        satir("yukarı yuvarlanıp aşar", u"1.000.000.000,005"_s, false, YOK, true);
        satir("bir kuruş fazla", u"1000000000.01"_s, false, YOK, true);
        satir("üslü fazla", u"1e10"_s, false, YOK, true);
        satir("64 biti aşar", u"92233720368547758,08"_s, false, YOK, true);
        satir("dev üs", u"1e999999999999999999999"_s, false, YOK, true);
        // The sign is judged before the size: without sign handling this is no amount at all, so
        // the too-large flag stays false. The last row gets the same answer for its second minus.
        satir("eksi, işaretsiz", u"-1e30"_s, false, YOK, false);
        satir("harf", u"abc"_s, false, YOK, false);
        satir("boş", QString(), false, YOK, false);
        satir("eksi sınırda", u"-1.000.000.000"_s, true, -s, false);
        satir("eksi işareti, bir kuruş fazla", u"\u2212 1.000.000.000,01"_s, true, YOK, true);
        satir("artı, bir kuruş fazla", u"+1.000.000.000,01"_s, true, YOK, true);
        satir("eksi, 64 biti aşar", u"-99999999999999999999"_s, true, YOK, true);
        satir("çift eksi", u"--1e30"_s, true, YOK, false);
    }
    void kurus_sinirli()
    {
        QFETCH(QString, metin);
        QFETCH(bool, isaretli);
        QFETCH(qint64, sonuc);
        QFETCH(bool, cok_buyuk);
        const H::SinirliTutar t = isaretli ? H::kurus_isaretli_sinirli(metin) : H::kurus_sinirli(metin);
        // The pair has three outcomes: a value with the flag false, no value with the flag true
        // for too large, and no value with the flag false for a text that is no amount.
        QCOMPARE(t, (H::SinirliTutar{sonuc != YOK ? std::optional<qint64>(sonuc) : std::nullopt, cok_buyuk}));
        // Within the limit the plain reading agrees.
        if (sonuc != YOK)
            QCOMPARE(isaretli ? H::kurus_isaretli(metin) : H::kurus(metin), sonuc);
    }

    void kurus_sinirli_sayilar()
    {
        const qint64 s = H::EN_BUYUK_TUTAR;
        QCOMPARE(H::kurus_sinirli_tamsayi(1'000'000'000), (H::SinirliTutar{s, false}));
        QCOMPARE(H::kurus_sinirli_tamsayi(-1'000'000'000), (H::SinirliTutar{-s, false})); // no sign test
        QCOMPARE(H::kurus_sinirli_tamsayi(1'000'000'001), (H::SinirliTutar{std::nullopt, true}));
        // Multiplying this by 100 overflows, and the overflow is reported as too large rather than
        // as unreadable.
        QCOMPARE(H::kurus_sinirli_tamsayi(std::numeric_limits<qint64>::min()), (H::SinirliTutar{std::nullopt, true}));
        QCOMPARE(H::kurus_sinirli(1e9), (H::SinirliTutar{s, false}));
        QCOMPARE(H::kurus_sinirli(1000000000.01), (H::SinirliTutar{std::nullopt, true}));
        QCOMPARE(H::kurus_sinirli(1e300), (H::SinirliTutar{std::nullopt, true}));
        // Infinity is no amount, so it gives the default pair, with no value and the flag false.
        // The finite 1e300 above is an amount and is too large, while the negative one below fails
        // the sign test first.
        QCOMPARE(H::kurus_sinirli(std::numeric_limits<double>::infinity()), (H::SinirliTutar{}));
        QCOMPARE(H::kurus_sinirli(-1e300), (H::SinirliTutar{}));
        QCOMPARE(H::tutar_siniri_yazisi(), u"Tutar çok büyük: en çok 1.000.000.000,00 ₺ yazılabilir."_s);
    }

    // Checked arithmetic at the 64-bit edges; the portable form, compiled
    // everywhere, must give what the compiler's built-ins give.
    void denetli_islem_data()
    {
        // When "sigar" is false the row's result is a filler 0 that is not compared.
        QTest::addColumn<char>("islem");
        QTest::addColumn<qint64>("a");
        QTest::addColumn<qint64>("b");
        QTest::addColumn<bool>("sigar");
        QTest::addColumn<qint64>("sonuc");
        const qint64 ust = std::numeric_limits<qint64>::max();
        const qint64 alt = std::numeric_limits<qint64>::min();
        // Its square is the largest perfect square that fits; the square of 3,037,000,500 is
        // already above the 64-bit maximum. The rows using it test both sides of that edge.
        const qint64 kok = 3'037'000'499; // floor(sqrt(max))
        QTest::newRow("en büyük + 0") << '+' << ust << 0LL << true << ust;
        QTest::newRow("en büyük + 1") << '+' << ust << 1LL << false << 0LL;
        QTest::newRow("1 + en büyük") << '+' << 1LL << ust << false << 0LL;
        QTest::newRow("en küçük + -1") << '+' << alt << -1LL << false << 0LL;
        QTest::newRow("en küçük + en büyük") << '+' << alt << ust << true << -1LL;
        QTest::newRow("en küçük + en küçük") << '+' << alt << alt << false << 0LL;
        QTest::newRow("en küçük - 1") << '-' << alt << 1LL << false << 0LL;
        QTest::newRow("en büyük - -1") << '-' << ust << -1LL << false << 0LL;
        QTest::newRow("0 - en küçük") << '-' << 0LL << alt << false << 0LL;
        // The negative range reaches one further than the positive one, so -1 minus the smallest
        // value is exactly the largest, while 0 minus the smallest does not fit.
        QTest::newRow("-1 - en küçük") << '-' << -1LL << alt << true << ust;
        QTest::newRow("0 - en büyük") << '-' << 0LL << ust << true << alt + 1;
        QTest::newRow("en küçük - en küçük") << '-' << alt << alt << true << 0LL;
        // The true product is 2^63, one above the maximum. Both operand orders are tested because
        // a check by division can itself overflow when it divides the smallest value by -1.
        QTest::newRow("-1 * en küçük") << '*' << -1LL << alt << false << 0LL;
        QTest::newRow("en küçük * -1") << '*' << alt << -1LL << false << 0LL;
        QTest::newRow("en küçük * 1") << '*' << alt << 1LL << true << alt;
        QTest::newRow("en büyük * -1") << '*' << ust << -1LL << true << alt + 1;
        QTest::newRow("en küçük * 0") << '*' << alt << 0LL << true << 0LL;
        QTest::newRow("0 * en küçük") << '*' << 0LL << alt << true << 0LL;
        QTest::newRow("2 * yarısı") << '*' << 2LL << ust / 2 << true << ust - 1;
        QTest::newRow("2 * yarısı + 1") << '*' << 2LL << ust / 2 + 1 << false << 0LL;
        // The product is exactly -2^63, the smallest value, and must be accepted. With both
        // factors negative, two rows below, it is +2^63 and must be refused.
        QTest::newRow("-2 * 2^62") << '*' << -2LL << (qint64(1) << 62) << true << alt;
        QTest::newRow("2^62 * -2") << '*' << (qint64(1) << 62) << -2LL << true << alt;
        QTest::newRow("-2 * -2^62") << '*' << -2LL << -(qint64(1) << 62) << false << 0LL;
        QTest::newRow("-3 * en küçük / 3") << '*' << -3LL << alt / 3 << true << -3 * (alt / 3);
        QTest::newRow("kök * kök") << '*' << kok << kok << true << kok * kok;
        QTest::newRow("kök+1 * kök+1") << '*' << kok + 1 << kok + 1 << false << 0LL;
        QTest::newRow("-(kök+1) * kök+1") << '*' << -(kok + 1) << kok + 1 << false << 0LL;
        QTest::newRow("lira → kuruş sınırı") << '*' << ust / 100 << 100LL << true << ust / 100 * 100;
        QTest::newRow("lira → kuruş taşar") << '*' << ust / 100 + 1 << 100LL << false << 0LL;
    }
    // Runs three forms of one operation: the optional result, its portable twin, and the form that
    // throws. The first two must match even when the answer is "does not fit".
    void denetli_islem()
    {
        QFETCH(char, islem);
        QFETCH(qint64, a);
        QFETCH(qint64, b);
        QFETCH(bool, sigar);
        QFETCH(qint64, sonuc);
        std::optional<qint64> derleyici, tasinabilir;
        // The throwing forms share this signature, so the switch picks one and the checks after it
        // are written once. The default branch serves the '*' rows and makes sure that the pointer
        // is set.
        qint64 (*atan)(qint64, qint64) = nullptr;
        switch (islem) {
        case '+':
            derleyici = H::topla_sigarsa(a, b);
            tasinabilir = H::tasinabilir::topla_sigarsa(a, b);
            atan = H::topla;
            break;
        case '-':
            derleyici = H::cikar_sigarsa(a, b);
            tasinabilir = H::tasinabilir::cikar_sigarsa(a, b);
            atan = H::cikar;
            break;
        default:
            derleyici = H::carp_sigarsa(a, b);
            tasinabilir = H::tasinabilir::carp_sigarsa(a, b);
            atan = H::carp;
            break;
        }
        const std::optional<qint64> beklenen = sigar ? std::optional<qint64>(sonuc) : std::nullopt;
        QCOMPARE(derleyici, beklenen);
        QCOMPARE(tasinabilir, beklenen);
        if (sigar)
            QCOMPARE(atan(a, b), sonuc);
        else
            QVERIFY(hata_metni([&] { atan(a, b); }, u"Hak ediş hesaplanamadı: tutar çok büyük."_s));
    }

    void bicim_data()
    {
        QTest::addColumn<qint64>("k");
        QTest::addColumn<bool>("simge");
        QTest::addColumn<QString>("sonuc");
        QTest::newRow("binlik") << 200050LL << true << u"2.000,50 ₺"_s;
        QTest::newRow("sıfır") << 0LL << true << u"0,00 ₺"_s;
        QTest::newRow("yok") << YOK << true << u"0,00 ₺"_s;
        QTest::newRow("5 kuruş") << 5LL << true << u"0,05 ₺"_s;
        // The lira part of -5 kuruş is 0, which has no sign of its own, so the minus must be
        // carried over separately.
        QTest::newRow("eksi 5 kuruş") << -5LL << true << u"-0,05 ₺"_s;
        QTest::newRow("eksi binlik") << -150000LL << true << u"-1.500,00 ₺"_s;
        QTest::newRow("milyon") << 123456789LL << true << u"1.234.567,89 ₺"_s;
        QTest::newRow("simgesiz") << 200050LL << false << u"2.000,50"_s;
        QTest::newRow("99") << 99LL << true << u"0,99 ₺"_s;
        QTest::newRow("milyar") << 100000000000LL << true << u"1.000.000.000,00 ₺"_s;
        QTest::newRow("en küçük") << std::numeric_limits<qint64>::min() + 1 << false << u"-92.233.720.368.547.758,07"_s;
    }
    void bicim()
    {
        QFETCH(qint64, k);
        QFETCH(bool, simge);
        QFETCH(QString, sonuc);
        QCOMPARE(H::bicim(yok_mu(k), simge), sonuc);
    }

    // Numbers are written with six significant digits, a decimal comma and no trailing zeros.
    // Seven digits therefore switch to exponent form: 1234567 becomes "1,23457e+06".
    void sayi_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("sonuc");
        QTest::newRow("22") << 22.0 << u"22"_s;
        QTest::newRow("3,5") << 3.5 << u"3,5"_s;
        QTest::newRow("0,5") << 0.5 << u"0,5"_s;
        QTest::newRow("0") << 0.0 << u"0"_s;
        QTest::newRow("22,25") << 22.25 << u"22,25"_s;
        QTest::newRow("üslü") << 1234567.0 << u"1,23457e+06"_s;
        QTest::newRow("altı hane") << 123456.0 << u"123456"_s;
        QTest::newRow("küçük") << 0.00001 << u"1e-05"_s;
        QTest::newRow("yuvarlanır") << 2.0 / 3.0 << u"0,666667"_s;
    }
    void sayi()
    {
        QFETCH(double, x);
        QFETCH(QString, sonuc);
        QCOMPARE(H::sayi(x), sonuc);
    }

    // The overtime rule without 128-bit integers agrees with the exact one
    // wherever it answers, and refuses rather than wraps.
    void mesai_64_data()
    {
        QTest::addColumn<qint64>("y");
        QTest::addColumn<qint64>("m");
        QTest::addColumn<qint64>("g");
        QTest::addColumn<bool>("sigar");
        QTest::newRow("yarim kurus yukari") << 200000LL << 90LL << 480LL << true;
        QTest::newRow("eksi ucret") << -200001LL << 45LL << 480LL << true;
        QTest::newRow("eksi sure") << 200000LL << -7LL << 510LL << true;
        // The intermediate 2 × y × m is 2^61 here and fits in 64 bits. In the next row it is 2^64
        // and is refused, although the quotient alone would fit.
        QTest::newRow("buyuk ama sigar") << (qint64(1) << 40) << (qint64(1) << 20) << 1440LL << true;
        QTest::newRow("2ym tasar") << (qint64(1) << 40) << (qint64(1) << 23) << 1440LL << false;
    }
    // The table holds no expected amount: the exact form supplies it, so this test shows agreement
    // between the two and not that either is right. The fixed amounts in hak_edis_data cover that.
    void mesai_64()
    {
        QFETCH(qint64, y);
        QFETCH(qint64, m);
        QFETCH(qint64, g);
        QFETCH(bool, sigar);
        if (sigar)
            QCOMPARE(H::_mesai_hak_64(y, m, g), H::_mesai_hak(y, m, g));
        else
            QVERIFY(test::hata_metni([&] { H::_mesai_hak_64(y, m, g); },
                                     QStringLiteral("Hak ediş hesaplanamadı: tutar çok büyük.")));
    }

    // Below 60 the text is in minutes, from 60 on in hours with up to two decimals: 100 / 60 =
    // 1.667 gives "1,67" and 90 gives "1,5". Zero is the exception, written as "0 saat", and an
    // absent value reads the same.
    void sure_yazi_data()
    {
        QTest::addColumn<qint64>("dk");
        QTest::addColumn<QString>("sonuc");
        QTest::newRow("30") << 30LL << u"30 dk"_s;
        QTest::newRow("1") << 1LL << u"1 dk"_s;
        QTest::newRow("59") << 59LL << u"59 dk"_s;
        QTest::newRow("0") << 0LL << u"0 saat"_s;
        QTest::newRow("yok") << YOK << u"0 saat"_s;
        QTest::newRow("60") << 60LL << u"1 saat"_s;
        QTest::newRow("61") << 61LL << u"1,02 saat"_s;
        QTest::newRow("90") << 90LL << u"1,5 saat"_s;
        QTest::newRow("100") << 100LL << u"1,67 saat"_s;
        QTest::newRow("125") << 125LL << u"2,08 saat"_s;
        QTest::newRow("480") << 480LL << u"8 saat"_s;
        QTest::newRow("510") << 510LL << u"8,5 saat"_s;
        QTest::newRow("599") << 599LL << u"9,98 saat"_s;
        QTest::newRow("1440") << 1440LL << u"24 saat"_s;
        QTest::newRow("eksi dakika") << -90LL << u"-90 dk"_s; // below 60, as the rule reads
        // The result has 18 digits before the comma, more than a double can hold exactly, so the
        // hours must be worked out in integers.
        QTest::newRow("dev") << std::numeric_limits<qint64>::max() << u"153722867280912930,12 saat"_s;
    }
    void sure_yazi()
    {
        QFETCH(qint64, dk);
        QFETCH(QString, sonuc);
        QCOMPARE(H::sure_yazi(yok_mu(dk)), sonuc);
    }

    // Dates come in as QDate, QDateTime or text, and a time after the date is ignored. Month and
    // day need two digits each, and the day must exist: 30 February is refused.
    void tarih()
    {
        const QDate beklenen(2026, 10, 25);
        QCOMPARE(H::tarih(beklenen), beklenen);
        QCOMPARE(H::tarih(u"2026-10-25"_s), beklenen);
        QCOMPARE(H::tarih("2026-10-25 17:30:00"), beklenen);
        QCOMPARE(H::tarih(QDateTime(beklenen, QTime(9, 0))), beklenen);
        for (const QString& kotu :
             {u"2026-02-30"_s, u"2026-1-05"_s, u"25.10.2026"_s, u""_s, u"2026-10-2"_s, u"abcd-ef-gh"_s})
            QVERIFY2(hata_metni([&] { H::tarih(kotu); }, u"Tarih anlaşılamadı: "_s + kotu), qPrintable(kotu));
        QVERIFY(hata_metni([] { H::tarih(QDate()); }, u"Tarih anlaşılamadı: "_s));
        // Nothing is read before it is needed.
        const H::TarihGirdisi ertelenen(u"bozuk"_s);
        // Building the input from bad text must not throw; bos reports just whether something was
        // given, not whether it is readable.
        QVERIFY(!ertelenen.bos());
        QVERIFY(H::TarihGirdisi(QString()).bos());
        QVERIFY(H::TarihGirdisi(QDate()).bos());
        // An empty input and an absent one both mean that the range has no bound on this side. A
        // given bound comes back as plain date text, with the time cut off.
        QCOMPARE(H::aralik_ucu(H::TarihGirdisi(u""_s)), std::nullopt);
        QCOMPARE(H::aralik_ucu(std::nullopt), std::nullopt);
        QCOMPARE(H::aralik_ucu(H::TarihGirdisi("2026-03-01 08:15:00")), std::optional<QString>(u"2026-03-01"_s));
    }

    void tarih_yazi()
    {
        QCOMPARE(H::tarih_yazi(u"2026-10-25"_s), u"25 Ekim 2026, Pazar"_s);
        QCOMPARE(H::tarih_yazi(QDate(2026, 1, 5), false), u"5 Ocak 2026"_s);
        QCOMPARE(H::tarih_yazi(QDate(2026, 10, 26)), u"26 Ekim 2026, Pazartesi"_s);
        QCOMPARE(H::tarih_yazi(QDate(2026, 8, 1)), u"1 Ağustos 2026, Cumartesi"_s);
        // Ties the weekday index to the table of short names: 28 October 2026 is a Wednesday. If
        // the index started on another day or at 1, this would pick the wrong name.
        QCOMPARE(H::GUN_KISA[H::hafta_gunu(QDate(2026, 10, 28))], u"Çar"_s);
    }

    void tatil()
    {
        // This date is also a Sunday, so the row shows that a public holiday takes precedence over
        // the weekday.
        QCOMPARE(H::tatil(u"2026-08-30"_s), std::optional<QString>(u"Resmî tatil: Zafer Bayramı"_s));
        QCOMPARE(H::tatil(QDate(2026, 10, 25)), std::optional<QString>(u"Pazar"_s));
        QCOMPARE(H::tatil(QDate(2026, 10, 26)), std::nullopt);
        QCOMPARE(H::tatil(QDate(2027, 10, 29)), std::optional<QString>(u"Resmî tatil: Cumhuriyet Bayramı"_s));
        QCOMPARE(H::tatil(QDate(2026, 7, 15)),
                 std::optional<QString>(u"Resmî tatil: Demokrasi ve Millî Birlik Günü"_s));
    }

    // Both ends belong to the range, and they may be given in different forms. The first range
    // crosses a leap day, a reversed range is empty rather than an error, and equal ends give one
    // day.
    void gunler()
    {
        QList<QDate> g;
        for (const QDate& d : H::gunler(u"2024-02-27"_s, QDate(2024, 3, 1)))
            g << d;
        QCOMPARE(g, (QList<QDate>{{2024, 2, 27}, {2024, 2, 28}, {2024, 2, 29}, {2024, 3, 1}}));
        QVERIFY(H::gunler(u"2026-05-02"_s, u"2026-05-01"_s).empty());
        QCOMPARE(H::gunler(u"2026-05-02"_s, u"2026-05-02"_s).size(), 1);
        QCOMPARE(*H::gunler(u"2025-12-31"_s, u"2026-01-01"_s).begin(), QDate(2025, 12, 31));
        // The range is not iterated here, so the bad start date has to be reported by the call
        // itself.
        QVERIFY(hata_metni([] { H::gunler(u"x"_s, u"2026-01-01"_s); }, u"Tarih anlaşılamadı: x"_s));
    }
    // Cuts counted in code points: a surrogate pair is one character and is
    // never split; a lone surrogate counts as one.
    void karakterler_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<qsizetype>("n");
        QTest::addColumn<QString>("ilk");
        QTest::addColumn<QString>("son");
        QTest::addColumn<qsizetype>("sayi");
        const QString gulen = u"😀"_s; // U+1F600, two UTF-16 units
        // A high surrogate without its partner: not valid text, but a QString can hold it, so the
        // functions must cope with it.
        const QString yalniz = QString(QChar(0xD83D));
        QTest::newRow("BMP") << u"Çağrı"_s << qsizetype(3) << u"Çağ"_s << u"ğrı"_s << qsizetype(5);
        // The first three characters take four UTF-16 units here. Cutting by units would split the
        // pair after its first half.
        QTest::newRow("çift kesimde") << u"ab"_s + gulen + u"c"_s << qsizetype(3) << u"ab"_s + gulen
                                      << u"b"_s + gulen + u"c"_s << qsizetype(4);
        QTest::newRow("çift kesimin ardında")
            << u"ab"_s + gulen + u"c"_s << qsizetype(2) << u"ab"_s << gulen + u"c"_s << qsizetype(4);
        QTest::newRow("n = 0") << u"abc"_s << qsizetype(0) << QString() << QString() << qsizetype(3);
        // A negative count behaves like 0, and a count beyond the length, further down, returns
        // the whole text.
        QTest::newRow("n eksi") << u"abc"_s << qsizetype(-1) << QString() << QString() << qsizetype(3);
        QTest::newRow("n = uzunluk") << u"a"_s + gulen << qsizetype(2) << u"a"_s + gulen << u"a"_s + gulen
                                     << qsizetype(2);
        QTest::newRow("n uzunluktan büyük")
            << u"a"_s + gulen << qsizetype(3) << u"a"_s + gulen << u"a"_s + gulen << qsizetype(2);
        QTest::newRow("yalnız vekil") << u"a"_s + yalniz + u"b"_s << qsizetype(2) << u"a"_s + yalniz << yalniz + u"b"_s
                                      << qsizetype(3);
        QTest::newRow("boş") << QString() << qsizetype(4) << QString() << QString() << qsizetype(0);
    }
    void karakterler()
    {
        QFETCH(QString, metin);
        QFETCH(qsizetype, n);
        QFETCH(QString, ilk);
        QFETCH(QString, son);
        QFETCH(qsizetype, sayi);
        QCOMPARE(H::ilk_karakterler(metin, n), ilk);
        QCOMPARE(H::son_karakterler(metin, n), son);
        QCOMPARE(H::karakter_sayisi(metin), sayi);
    }
};

// This main creates no QCoreApplication, so a test added here that needs an event loop or
// application object would need a different macro. The moc include after it is required because a
// Q_OBJECT class is defined in a source file.
QTEST_APPLESS_MAIN(HesapTesti)
#include "hesap_testi.moc"
