/*
 * Tests the Excel export by writing real workbooks into a temporary folder and reading them back,
 * either cell by cell through the reader or as raw XML taken out of the zip archive. Before each
 * test and each data row, init rebuilds the clock object and the sample data, so what one test
 * records cannot reach the next. The small helpers for sheet names, cell texts, day marks and
 * error messages are called directly with tables of input and expected output. The whole run
 * depends on a C locale with a decimal comma, set once at the start, because that is what would
 * spoil numbers in the XML.
 */
#include "excel_ornek.h"
#include "ortak/yardimci.h"

#include "cekirdek/excel_yaz.h"
#include "cekirdek/hata.h"
#include "cekirdek/xlsx_okuyucu.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <xlsxwriter.h>
#include <zip.h>

#include <cerrno>

#include <clocale>
#include <cmath>
#include <limits>
#include <map>

namespace {

// One archive entry of a written workbook.
QByteArray girdi(const QString& yol, const char* ad)
{
    int kod = 0;
    zip_t* z = zip_open(QFile::encodeName(yol).constData(), ZIP_RDONLY, &kod);
    // A file that cannot be opened and an entry that does not exist both give an empty array, so
    // callers that must tell the difference check for content first.
    if (!z)
        return {};
    QByteArray sonuc;
    if (zip_file_t* f = zip_fopen(z, ad, 0)) {
        char tampon[65536];
        zip_int64_t n;
        // zip_fread returns 0 at the end and a negative value on an error; both end the loop, and
        // an error leaves what was read so far.
        while ((n = zip_fread(f, tampon, sizeof tampon)) > 0)
            sonuc.append(tampon, qsizetype(n));
        zip_fclose(f);
    }
    // Closes the archive without writing anything back, which is enough for one opened read-only.
    zip_discard(z);
    return sonuc;
}

// All entries by name, unpacked. A map compares with ==, so two workbooks can be checked for equal
// contents regardless of entry order or zip timestamps. A file that will not open gives an empty
// map, which is why the callers check the size before they loop or compare.
std::map<QByteArray, QByteArray> girdiler(const QString& yol)
{
    QList<QByteArray> adlar;
    int kod = 0;
    if (zip_t* z = zip_open(QFile::encodeName(yol).constData(), ZIP_RDONLY, &kod)) {
        // The name pointer belongs to the open archive, so it is copied into a QByteArray before
        // zip_discard. The contents are read afterwards by girdi, which opens the archive again
        // for each entry.
        for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
            adlar << QByteArray(zip_get_name(z, zip_uint64_t(i), 0));
        zip_discard(z);
    }
    std::map<QByteArray, QByteArray> m;
    for (const QByteArray& ad : adlar)
        m[ad] = girdi(yol, ad.constData());
    return m;
}

// A workbook held in memory after reading. The two lists run in parallel: adlar[i] is the name of
// the sheet whose rows are in sayfalar[i]. Sheet 0 is the summary and the person sheets follow
// from 1, while rows and columns count from 1 as in Excel.
struct OkunanKitap
{
    QStringList adlar;
    std::vector<std::vector<excel::Satir>> sayfalar;

    // (row, column), both 1-based; empty beyond the stored rows.
    excel::HucreDegeri hucre(int sayfa, int satir, int sutun) const
    {
        // A sheet index that does not exist throws here. The column is not checked further down,
        // so it has to lie within the stored width of the row.
        const auto& s = sayfalar.at(size_t(sayfa));
        if (satir > int(s.size()))
            return {};
        return s[size_t(satir - 1)][size_t(sutun - 1)];
    }
    // Number of the last row with content, since oku drops empty rows at the end; empty rows in
    // between still count. A summary without persons gives 3: title, empty row, headers.
    int satir_sayisi(int sayfa) const { return int(sayfalar.at(size_t(sayfa)).size()); }
};

// Read back through the program's own reader, which shares no code with the writer.
OkunanKitap oku(const QString& yol)
{
    OkunanKitap o;
    excel::xlsx::Kitap k(yol);
    for (int i = 0; i < int(k.sayfalar().size()); ++i) {
        o.adlar << k.sayfalar()[size_t(i)].ad;
        excel::xlsx::Sayfa s = k.ac(i);
        std::vector<excel::Satir> satirlar;
        excel::Satir satir;
        // The same row object is filled again on each pass, so push_back has to store a copy.
        while (s.sonraki(satir))
            satirlar.push_back(satir);
        // the reader pads to the declared dimension; drop empty trailing rows
        while (!satirlar.empty() && std::all_of(satirlar.back().begin(), satirlar.back().end(), excel::bos_mu))
            satirlar.pop_back();
        o.sayfalar.push_back(std::move(satirlar));
    }
    return o;
}

// Takes a whole number as well as a fraction, so a test need not care whether the reader returned
// 8 or 8.0. Text, dates and empty cells give NaN, which matches no finite expected value and so
// fails the comparison.
double sayi(const excel::HucreDegeri& d)
{
    if (const auto* x = std::get_if<double>(&d))
        return *x;
    if (const auto* x = std::get_if<qint64>(&d))
        return double(*x);
    return qQNaN();
}

// For a cell that is not text the result is a marker holding its plain value, so a failed
// comparison shows what stood there instead of an empty string.
QString metin(const excel::HucreDegeri& d)
{
    const auto* x = std::get_if<QString>(&d);
    return x ? *x : QStringLiteral("<metin değil: %1>").arg(excel::duz_metin(d));
}

// Drops the time of day when the reader returns a date with time. Other values give an invalid
// QDate, which equals no real date.
QDate tarih(const excel::HucreDegeri& d)
{
    if (const auto* x = std::get_if<QDate>(&d))
        return *x;
    if (const auto* x = std::get_if<QDateTime>(&d))
        return x->date();
    return {};
}

// Decimal point of the process's current C locale. Checked before and after exports to prove that
// an export leaves the locale as it found it.
char ondalik_isareti()
{
    return *std::localeconv()->decimal_point;
}

} // namespace

// The output folder lives as long as the test object and is shared by its tests, so file names
// must differ unless overwriting is intended. The clock and the data are replaced for each test.
class ExcelYazTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::SabitSaat> m_saat;
    // Declared after the clock so that it is also destroyed before it, the same order cleanup
    // uses.
    std::unique_ptr<test::GeciciVeri> m_v;
    QTemporaryDir m_cikti;
    // Ids of the sample persons, valid only for the data built by the latest init.
    ornek::Kisiler m_k;

    // Usable only between init and cleanup, while m_v holds an object.
    veri::Veri& v() { return m_v->v(); }
    QString yol(const char* ad) const { return m_cikti.filePath(QString::fromLatin1(ad)); }

private slots:
    void initTestCase()
    {
        // The program runs under the user's locale, Turkish here: printf would
        // write "2000,5".
        std::setlocale(LC_ALL, "");
        // The empty name above takes the locale from the environment. If that one has no decimal
        // comma, the failure here stops the run, since the number checks would then pass without
        // proving anything.
        QCOMPARE(ondalik_isareti(), ',');
    }

    void init()
    {
        // The clock comes first so that it is in place while the sample data is created.
        m_saat = std::make_unique<test::SabitSaat>(QStringLiteral("2026-12-20 10:00:00"));
        m_v = std::make_unique<test::GeciciVeri>();
        m_k = ornek::kur(v());
    }

    // Releases in the reverse order of init: the data goes while the clock still exists.
    void cleanup()
    {
        m_v.reset();
        m_saat.reset();
    }

    // Each row gives names in the order they are asked for within one workbook, so a later result
    // depends on the earlier ones. The expected values fix the order of the steps: clean, cut to
    // 25 characters, trim the ends, fall back to "Personel" when nothing is left, then number the
    // duplicates.
    void sayfa_adi_data()
    {
        QTest::addColumn<QStringList>("adlar");
        QTest::addColumn<QStringList>("beklenen");
        const QString y25 = QStringLiteral("Abdurrahman Şerefettin Ka"); // 25 characters
        QTest::newRow("düz") << QStringList{"Ayşe Yılmaz"} << QStringList{"Ayşe Yılmaz"};
        // The seven characters Excel forbids each become a space and trimming then leaves nothing,
        // so both names take the fallback and the second is numbered.
        QTest::newRow("yalnız yasak karakterler")
            << QStringList{"[]:*?/\\", " / ? "} << QStringList{"Personel", "Personel (2)"};
        // One space per forbidden character, and neighbouring spaces are not merged: "Can [ Cem"
        // ends up with three spaces in the middle.
        QTest::newRow("arada yasak karakter")
            << QStringList{"Ali/Veli", "Can [ Cem"} << QStringList{"Ali Veli", "Can   Cem"};
        // "Abdurrahman Şerefettin K" has 24 characters and the space after it is the 25th. The cut
        // keeps that space, so trimming has to come after the cut.
        QTest::newRow("25. karakter boşluk")
            << QStringList{"Abdurrahman Şerefettin K Yılmaz"} << QStringList{"Abdurrahman Şerefettin K"};
        // The suffix is added after the cut. Excel allows 31 characters, so cutting at 25 leaves 6
        // for it, enough up to " (999)".
        QTest::newRow("ilk 25 aynı") << QStringList{y25 + "ya", y25 + "yb", y25 + "yc"}
                                     << QStringList{y25, y25 + " (2)", y25 + " (3)"};
        // The emoji is one code point but two UTF-16 units. It counts as the 25th character and
        // stays whole, and only the "b" is dropped.
        QTest::newRow("kod noktası sayılır") << QStringList{QString(24, u'a') + QStringLiteral("😀b")}
                                             << QStringList{QString(24, u'a') + QStringLiteral("😀")};
        // Excel treats names that differ only in case as the same. "Ali Veli" moves on to (3)
        // because "Ali Veli (2)" would collide with "ALI VELI (2)".
        QTest::newRow("harf büyüklüğü farkı") << QStringList{"ali veli", "ALI VELI", "Ali Veli"}
                                              << QStringList{"ali veli", "ALI VELI (2)", "Ali Veli (3)"};
        // Collides with the summary sheet, whose name sayfa_adi puts in the list first. The case
        // rule has to cover ö and Ö too, not just ASCII letters.
        QTest::newRow("özet sayfasının adı") << QStringList{"özet 2026"} << QStringList{"özet 2026 (2)"};
        // Excel reserves this name for itself, so even the first use needs a suffix.
        QTest::newRow("History") << QStringList{"History", "history"} << QStringList{"History (2)", "history (3)"};
        // Excel refuses an apostrophe at either end of a sheet name but accepts one inside. In "'
        // Veli '" spaces lie behind the apostrophes, so both kinds have to be stripped from the
        // ends.
        QTest::newRow("uçta kesme işareti")
            << QStringList{"'Ali'", "' Veli '", "O'Brien", "''"} << QStringList{"Ali", "Veli", "O'Brien", "Personel"};
        // The apostrophe is the 25th character, so it reaches the end only through the cut and
        // must be stripped after it.
        QTest::newRow("kesimden sonra kesme işareti")
            << QStringList{QString(24, u'b') + QStringLiteral("'c")} << QStringList{QString(24, u'b')};
        QTest::newRow("uçlarda boşluk") << QStringList{"  Ali \t"} << QStringList{"Ali"};
        // what XML cannot hold in an attribute goes, before the cut
        QTest::newRow("denetim karakterleri")
            << QStringList{QStringLiteral("Ali\u0001Veli\u007F"), QStringLiteral("Ali\u0002veli")}
            << QStringList{"AliVeli", "Aliveli (2)"};
        // The length is given because the text holds a NUL: ş takes two bytes, which makes 10
        // bytes in all. Without it the conversion would stop after "Ayşe".
        QTest::newRow("NUL") << QStringList{QString::fromUtf8("Ayşe\0Kaya", 10)} << QStringList{"AyşeKaya"};
        // The lone surrogate is appended as a QChar because a string literal cannot hold one. The
        // valid pair of the emoji has to survive the same filter.
        QTest::newRow("C1 ve yazılamayanlar")
            << QStringList{QStringLiteral("A\u0085B\uFFFEC\uFFFFD") + QChar(0xD800) + QStringLiteral("E😀")}
            << QStringList{"ABCDE😀"};
        // Tab, carriage return and line feed count as white space, not as characters to delete.
        // Each becomes one space, so "\r\n" leaves two.
        QTest::newRow("sekme ve satır sonları") << QStringList{"Ali\tVeli\r\nCan"} << QStringList{"Ali Veli  Can"};
        QTest::newRow("yalnız denetim karakterleri") << QStringList{"\u0001\u001F\u007F"} << QStringList{"Personel"};
        // The two control characters go before counting, so "d" is the 25th character and stays
        // while "e" is cut.
        QTest::newRow("denetim karakterleri sayılmaz")
            << QStringList{QString(24, u'c') + QStringLiteral("\u0001\u0001de")}
            << QStringList{QString(24, u'c') + QStringLiteral("d")};
    }

    // The list of names in use starts with the summary sheet, as in an export, and the function
    // itself appends each name it hands out. The last comparison checks that, since duplicates are
    // found only through this list.
    void sayfa_adi()
    {
        QFETCH(QStringList, adlar);
        QFETCH(QStringList, beklenen);
        QStringList verilen{QStringLiteral("Özet 2026")};
        QStringList sonuc;
        for (const QString& ad : adlar)
            sonuc << excel::_sayfa_adi(ad, verilen);
        QCOMPARE(sonuc, beklenen);
        QCOMPARE(verilen, QStringList{QStringLiteral("Özet 2026")} + beklenen);
    }

    // What libxlsxwriter gets for a text cell.
    void hucre_metni_data()
    {
        // Both columns are bytes rather than QString, because some rows hold broken UTF-8 that a
        // QString could not carry.
        QTest::addColumn<QByteArray>("metin");
        QTest::addColumn<QByteArray>("beklenen");
        const QByteArray emoji = "\xF0\x9F\x98\x80"; // two UTF-16 units
        QTest::newRow("düz") << QByteArray("Ayşe ½ x+1,5s") << QByteArray("Ayşe ½ x+1,5s");
        // In a workbook _x0041_ stands for the character with that hex code. A text that literally
        // contains it needs its first underscore written as _x005F_, or it would read back as "kod
        // A".
        QTest::newRow("kaçışa benzeyen") << QByteArray("kod _x0041_") << QByteArray("kod _x005F_x0041_");
        QTest::newRow("küçük harfli") << QByteArray("_x00e9_") << QByteArray("_x005F_x00e9_");
        // None of these is an escape: a digit that is not hex, a capital X, three digits instead
        // of four, no closing underscore. They must pass unchanged.
        QTest::newRow("kaçış olmayanlar")
            << QByteArray("_x004G_ _X0041_ _x041_ _x0041 a_b _") << QByteArray("_x004G_ _X0041_ _x041_ _x0041 a_b _");
        // The middle underscore closes the first sequence and opens the second, so a search that
        // skips past a whole match would miss the second one.
        QTest::newRow("kapanış açılışın alt çizgisi")
            << QByteArray("_x0041_x0042_") << QByteArray("_x005F_x0041_x005F_x0042_");
        // libxlsxwriter turns the control character into _x0001_, and its leading underscore would
        // close the open "_x0041". The text therefore has to be escaped before that happens.
        QTest::newRow("kaçışlı karakterden önce") << QByteArray("_x0041\x01") << QByteArray("_x005F_x0041\x01");
        // The library takes a C string, which would end at the NUL, so this one character is
        // escaped beforehand. The other control characters are passed on for the library to
        // handle.
        QTest::newRow("NUL") << QByteArray("a\0b", 3) << QByteArray("a_x0000_b");
        QTest::newRow("NUL'dan önce") << QByteArray("_x0041\0", 7) << QByteArray("_x005F_x0041_x0000_");
        QTest::newRow("denetim karakterleri libxlsxwriter'a")
            << QByteArray("a\x01\t\n\r\x1F\x7F") << QByteArray("a\x01\t\n\r\x1F\x7F");
        // The first two characters, U+FFFE and U+FFFF, are not allowed in XML and are written as
        // escapes. The third, U+FFFD, is allowed and stays as it is.
        QTest::newRow("XML dışı") << QByteArray("\xEF\xBF\xBE\xEF\xBF\xBF\xEF\xBF\xBD")
                                  << QByteArray("_xFFFE__xFFFF_\xEF\xBF\xBD");
        // One replacement character for each invalid byte: two before the bracket and three for
        // the encoded surrogate after it.
        QTest::newRow("bozuk UTF-8") << QByteArray("a\xFF\xC3(\xED\xA0\x80")
                                     << QByteArray("a\xEF\xBF\xBD\xEF\xBF\xBD(\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
        QTest::newRow("sınırda") << QByteArray(32767, 'a') << QByteArray(32767, 'a');
        QTest::newRow("uzun") << QByteArray(40000, 'a') << QByteArray(32767, 'a');
        // The limit counts characters, not bytes: 32,767 times ş is 65,534 bytes, all of which
        // stay.
        QTest::newRow("uzun, çok baytlı") << QString(40000, u'ş').toUtf8() << QString(32767, u'ş').toUtf8();
        // UTF-16 units, as Excel counts: a pair never split
        QTest::newRow("vekil çifti sınırda") << QByteArray(32765, 'a') + emoji + "b" << QByteArray(32765, 'a') + emoji;
        // The pair would take units 32,767 and 32,768. Since half a pair is not a character, the
        // text ends one unit below the limit.
        QTest::newRow("vekil çifti sınırı aşar") << QByteArray(32766, 'a') + emoji + "b" << QByteArray(32766, 'a');
        // libxlsxwriter counts the escapes added here
        QTest::newRow("kaçış sınırı aşar")
            << QByteArray(32760, 'a') + QByteArray("\0\0", 2) << QByteArray(32760, 'a') + "_x0000_";
        // ... and what the cut leaves opens no escape
        QTest::newRow("kesimden sonra kaçış yok") << QByteArray(32760, 'a') + "_x0041_" << QByteArray(32760, 'a') + "_";
    }

    void hucre_metni()
    {
        QFETCH(QByteArray, metin);
        QFETCH(QByteArray, beklenen);
        const QByteArray sonuc = excel::_hucre_metni(metin);
        // For long texts the lengths are compared first, so a wrong cut is reported as two numbers
        // instead of thousands of equal letters.
        if (sonuc.size() > 80 || beklenen.size() > 80)
            QCOMPARE(sonuc.size(), beklenen.size());
        QCOMPARE(sonuc, beklenen);
    }

    // From 60 minutes on, overtime is shown in hours with at most two decimals and no trailing
    // zeros: 100 / 60 = 1.666… becomes "1,67s", while 60 gives "1s". The comma is wanted here
    // because this is text for the reader, not a numeric cell.
    void gun_yazisi_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<qint64>("dk");
        QTest::addColumn<QString>("yazi");
        QTest::newRow("geldi") << "geldi" << qint64(0) << "x";
        QTest::newRow("yarım") << "yarim" << qint64(0) << "½";
        QTest::newRow("gelmedi") << "gelmedi" << qint64(0) << "-";
        QTest::newRow("45 dk") << "mesai" << qint64(45) << "x+45 dk";
        QTest::newRow("60 dk") << "mesai" << qint64(60) << "x+1s";
        QTest::newRow("90 dk") << "mesai" << qint64(90) << "x+1,5s";
        QTest::newRow("100 dk") << "mesai" << qint64(100) << "x+1,67s";
        QTest::newRow("480 dk") << "mesai" << qint64(480) << "x+8s";
    }

    void gun_yazisi()
    {
        QFETCH(QString, durum);
        QFETCH(qint64, dk);
        QFETCH(QString, yazi);
        QCOMPARE(excel::_gun_yazisi(durum, dk), yazi);
    }

    // The sample workbook read back: layout, figures, dates, and numbers
    // written with a decimal point under the Turkish locale.
    void ornek_kitap()
    {
        const QString f = yol("ornek.xlsx");
        excel::disa_aktar(v(), f, 2026);
        QCOMPARE(ondalik_isareti(), ','); // the process locale is back

        const OkunanKitap k = oku(f);
        // The sheets follow the order of the summary rows, with the suffix going to the later of
        // two equal names.
        QCOMPARE(k.adlar,
                 (QStringList{"Özet 2026", "Ayşe Yılmaz", "Bekir Boş", "Personel", "Personel (2)", "Zeki Çınar"}));

        // summary: title, empty row, headers, one row per person, no totals
        QCOMPARE(metin(k.hucre(0, 1, 1)), QStringLiteral("Zelvorant Vodeder — 2026 özeti"));
        QVERIFY(excel::bos_mu(k.hucre(0, 2, 1)));
        QCOMPARE(metin(k.hucre(0, 3, 6)), QStringLiteral("Toplam kalan alacak (tüm yıllar)"));
        QCOMPARE(metin(k.hucre(0, 4, 1)), QStringLiteral("Ayşe Yılmaz"));
        QCOMPARE(sayi(k.hucre(0, 4, 2)), 8.0);
        QCOMPARE(sayi(k.hucre(0, 4, 3)), 10.25);
        QCOMPARE(sayi(k.hucre(0, 4, 4)), 22337.67);
        QCOMPARE(sayi(k.hucre(0, 4, 5)), 1600.5);
        QCOMPARE(sayi(k.hucre(0, 4, 6)), 22687.17);                      // lowered by the payment of 2027
        QCOMPARE(metin(k.hucre(0, 8, 1)), QStringLiteral("Zeki Çınar")); // the leaver last
        QCOMPARE(k.satir_sayisi(0), 8);
        // every summary row holds the balance rules' own figures
        const QList<personel::PersonelKaydi> kisiler = personel::liste(v());
        // Person i stands in summary row 4 + i, below the title, the empty row and the headers.
        for (int i = 0; i < kisiler.size(); ++i) {
            const auto yil =
                puantaj::ozet(v(), kisiler[i].id, QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"));
            const auto hep = puantaj::ozet(v(), kisiler[i].id);
            const int r = 4 + i;
            QCOMPARE(metin(k.hucre(0, r, 1)), kisiler[i].ad);
            QCOMPARE(sayi(k.hucre(0, r, 2)), yil.gun);
            // Minutes become hours rounded to two decimals: 615 minutes give 10.25. Money is kept
            // in kuruş and only divided by 100.
            QCOMPARE(sayi(k.hucre(0, r, 3)), std::round(double(yil.mesai_dk) / 60 * 100) / 100);
            QCOMPARE(sayi(k.hucre(0, r, 4)), double(yil.hak) / 100);
            QCOMPARE(sayi(k.hucre(0, r, 5)), double(yil.odenen) / 100);
            // The last column uses the balance of all years, unlike the four before it, which are
            // limited to 2026.
            QCOMPARE(sayi(k.hucre(0, r, 6)), double(hep.kalan) / 100);
        }

        // person sheet
        QCOMPARE(metin(k.hucre(1, 1, 1)), QStringLiteral("Ayşe Yılmaz — 2026 puantajı"));
        // Day d stands in column d + 1 and month m in row m + 2, so column 32 is the 31st and row
        // 6 is April.
        QCOMPARE(sayi(k.hucre(1, 2, 32)), 31.0);
        QCOMPARE(metin(k.hucre(1, 6, 1)), QStringLiteral("NISAN"));
        QCOMPARE(metin(k.hucre(1, 5, 3)), QStringLiteral("x"));
        QCOMPARE(metin(k.hucre(1, 5, 5)), QStringLiteral("x+1,5s"));
        QVERIFY(excel::bos_mu(k.hucre(1, 4, 31))); // 30 February
        QVERIFY(excel::bos_mu(k.hucre(1, 6, 32))); // 31 April
        // Four columns follow the 31st. For March they hold 3.5 days, 1.5 hours of overtime, the
        // wage and the month's earnings. April has a different wage, so each month must show its
        // own.
        QCOMPARE(sayi(k.hucre(1, 5, 33)), 3.5);
        QCOMPARE(sayi(k.hucre(1, 5, 34)), 1.5);
        QCOMPARE(sayi(k.hucre(1, 5, 35)), 2000.0);
        QCOMPARE(sayi(k.hucre(1, 5, 36)), 7875.5);
        QCOMPARE(sayi(k.hucre(1, 6, 35)), 2500.5);
        QCOMPARE(sayi(k.hucre(1, 3, 36)), 0.0);
        QCOMPARE(metin(k.hucre(1, 16, 1)), QStringLiteral("Toplam"));
        // The total row leaves the wage column empty, as wages of different months do not add up
        // to anything.
        QVERIFY(excel::bos_mu(k.hucre(1, 16, 35)));
        QCOMPARE(sayi(k.hucre(1, 16, 36)), 22337.67); // the months plus the year's corrections
        // the corrections (+1000,50 on 1 January, -25 on 1 June) are in no month
        qint64 aylar_kurus = 0;
        // Each amount goes back to whole kuruş before adding, so the sum is exact. The twelve
        // months give 2,136,217 and the corrections add 97,550, which makes the total of
        // 2,233,767.
        for (int r = 3; r <= 14; ++r)
            aylar_kurus += std::llround(sayi(k.hucre(1, r, 36)) * 100);
        QCOMPARE(aylar_kurus + 100050 - 2500, qint64(2233767));
        // days that do not exist: 29 February of 2026, the 31st of the short months
        QVERIFY(excel::bos_mu(k.hucre(1, 4, 30)));
        for (int ay : {4, 6, 9, 11})
            QVERIFY2(excel::bos_mu(k.hucre(1, ay + 2, 32)), qPrintable(QString::number(ay)));
        QCOMPARE(metin(k.hucre(1, 18, 1)), QStringLiteral("Ödemeler"));
        // The payment rows start two rows below the block's title, in row 20.
        QCOMPARE(tarih(k.hucre(1, 20, 1)), QDate(2026, 3, 6));
        QCOMPARE(sayi(k.hucre(1, 20, 2)), 1500.5);
        QCOMPARE(tarih(k.hucre(1, 21, 1)), QDate(2026, 12, 31));
        // A payment without a note leaves the cell empty.
        QVERIFY(excel::bos_mu(k.hucre(1, 21, 4)));
        // This block has no fixed place: its title stands two rows below the last payment and its
        // first entry four rows below, here 21 + 4 = 25.
        QCOMPARE(metin(k.hucre(1, 23, 1)), QStringLiteral("Düzeltmeler"));
        QCOMPARE(metin(k.hucre(1, 25, 3)), QStringLiteral("Devreden alacak"));
        QCOMPARE(sayi(k.hucre(1, 26, 2)), -25.0);
        QCOMPARE(k.satir_sayisi(1), 26);

        // a person without records: wages shown, zeros, no corrections block
        QCOMPARE(sayi(k.hucre(2, 9, 35)), 1000.0);
        QCOMPARE(sayi(k.hucre(2, 16, 33)), 0.0);
        // Without payments the sheet ends at row 19, directly above where the first payment would
        // stand.
        QCOMPARE(k.satir_sayisi(2), 19);

        // the stored text itself: decimal points, and solid fills in fgColor
        const QByteArray xml = girdi(f, "xl/worksheets/sheet2.xml");
        // Looks at the raw XML of the first person sheet, because this is where a decimal comma
        // from the locale would show up. The column width is a second fraction written as text.
        QVERIFY(xml.contains("<v>7875.5</v>"));
        QVERIFY(xml.contains("width=\"4.85546875\""));
        // Catches a comma in any numeric cell of the sheet, not just in those read above.
        QVERIFY(!QRegularExpression(QStringLiteral("<v>-?\\d+,\\d")).match(QString::fromUtf8(xml)).hasMatch());
        const QString stil = QString::fromUtf8(girdi(f, "xl/styles.xml"));
        for (const char* renk : {"D1FAE5", "FEF3C7", "DBEAFE", "FEE2E2"})
            QVERIFY2(stil.contains(QStringLiteral("<patternFill patternType=\"solid\"><fgColor rgb=\"FF%1\"/>")
                                       .arg(QLatin1String(renk))),
                     renk);
    }

    // Names and texts with control characters, a NUL, a literal escape:
    // every part of the workbook is XML that parses, the sheet names lose
    // what XML cannot hold, and the cells read back exactly as stored.
    void denetim_karakterleri()
    {
        const QString ali = QStringLiteral("Ali\u0001Veli\u007F");
        const QString ayse = QStringLiteral("Ayşe") + QChar(0) + QStringLiteral("Kaya\u001F");
        const QString aciklama =
            QStringLiteral("kod _x0041_") + QChar(0) + QStringLiteral("_x0042\u0002 ve \r _x005F_");
        const qint64 a = personel::ekle(v(), ali, 100000, QStringLiteral("2026-01-01"));
        const qint64 b = personel::ekle(v(), ayse, 100000, QStringLiteral("2026-01-01"));
        QCOMPARE(personel::getir(v(), b)->ad, ayse); // stored whole
        odeme::ekle(v(), a, QStringLiteral("2026-02-02"), 1000, QStringLiteral("Nakit"), aciklama);
        const QString f = yol("denetim.xlsx");
        excel::disa_aktar(v(), f, 2026, QList{*personel::getir(v(), a), *personel::getir(v(), b)});

        const auto parcalar = girdiler(f);
        // An unreadable file would give an empty map, and the loop below would then pass without
        // parsing anything.
        QVERIFY(parcalar.size() > 5);
        for (const auto& [ad, xml] : parcalar) {
            QXmlStreamReader r(xml);
            // atEnd also becomes true after a parse error, so the loop ends on broken XML and the
            // check after it tells the two cases apart.
            while (!r.atEnd())
                r.readNext();
            QVERIFY2(!r.hasError(), qPrintable(QString::fromLatin1(ad) + QStringLiteral(": ") + r.errorString()));
        }
        QVERIFY(parcalar.at("docProps/app.xml").contains("<vt:lpstr>AliVeli</vt:lpstr><vt:lpstr>AyşeKaya</vt:lpstr>"));

        const OkunanKitap k = oku(f);
        QCOMPARE(k.adlar, (QStringList{"Özet 2026", "AliVeli", "AyşeKaya"}));
        // Cells can carry control characters as escapes, which sheet names cannot. The same person
        // therefore appears in full here and shortened on the sheet tab.
        QCOMPARE(metin(k.hucre(0, 4, 1)), ali);
        QCOMPARE(metin(k.hucre(0, 5, 1)), ayse);
        QCOMPARE(metin(k.hucre(1, 1, 1)), ali + QStringLiteral(" — 2026 puantajı"));
        QCOMPARE(metin(k.hucre(1, 20, 4)), aciklama);
    }

    // Texts longer than a cell holds are cut to Excel's 32,767 UTF-16 units,
    // never inside a character; the data file keeps them whole.
    void uzun_metinler()
    {
        const qint64 p = personel::ekle(v(), QStringLiteral("Cem"), 100000, QStringLiteral("2026-01-01"));
        const QString uzun = QString(40000, u'ş');
        const QString ciftli = QString(32766, u'a') + QStringLiteral("😀b");
        odeme::ekle(v(), p, QStringLiteral("2026-02-02"), 1000, QStringLiteral("Nakit"), uzun);
        duzeltme::ekle(v(), p, QStringLiteral("2026-03-03"), 500, ciftli);
        const QString f = yol("uzun.xlsx");
        excel::disa_aktar(v(), f, 2026, QList{*personel::getir(v(), p)});
        const OkunanKitap k = oku(f);
        QCOMPARE(metin(k.hucre(1, 20, 4)), uzun.left(32767));
        // 32,766 letters plus the pair would be 32,768 units, so the emoji and the "b" both go.
        // With one payment in row 20, the first correction stands in row 24.
        QCOMPARE(metin(k.hucre(1, 24, 4)), QString(32766, u'a'));
        QCOMPARE(odeme::liste(v(), p).front().aciklama, std::optional<QString>(uzun));
    }

    // Oldest first; on one date in the order they were recorded; the year's
    // first and last day belong to it, the days around them do not.
    void odeme_sirasi()
    {
        const qint64 p = personel::ekle(v(), QStringLiteral("Cem"), 100000, QStringLiteral("2025-01-01"));
        // Recorded out of date order on purpose, and the two payments of 5 May have falling
        // amounts, so sorting by amount or by id alone would give a different sequence.
        odeme::ekle(v(), p, QStringLiteral("2026-05-05"), 300, QStringLiteral("EFT"), QStringLiteral("ilk"));
        odeme::ekle(v(), p, QStringLiteral("2026-05-05"), 100, QStringLiteral("Nakit"), QStringLiteral("ikinci"));
        odeme::ekle(v(), p, QStringLiteral("2026-12-31"), 200, QStringLiteral("Elden"));
        odeme::ekle(v(), p, QStringLiteral("2026-01-01"), 400, QStringLiteral("Nakit"));
        odeme::ekle(v(), p, QStringLiteral("2025-12-31"), 500, QStringLiteral("Nakit"));
        odeme::ekle(v(), p, QStringLiteral("2027-01-01"), 600, QStringLiteral("Nakit"));
        const QString f = yol("odeme.xlsx");
        excel::disa_aktar(v(), f, 2026, QList{*personel::getir(v(), p)});
        const OkunanKitap k = oku(f);
        // Four payments in rows 20 to 23 and no corrections block. A payment from a neighbouring
        // year would add a row.
        QCOMPARE(k.satir_sayisi(1), 23);
        const QList<std::pair<QDate, double>> beklenen = {
            {QDate(2026, 1, 1), 4.0}, {QDate(2026, 5, 5), 3.0}, {QDate(2026, 5, 5), 1.0}, {QDate(2026, 12, 31), 2.0}};
        for (int i = 0; i < beklenen.size(); ++i) {
            QCOMPARE(tarih(k.hucre(1, 20 + i, 1)), beklenen[i].first);
            QCOMPARE(sayi(k.hucre(1, 20 + i, 2)), beklenen[i].second);
        }
        QCOMPARE(metin(k.hucre(1, 21, 4)), QStringLiteral("ilk"));
        // 4 + 3 + 1 + 2, so the summary column uses the same year limits as the payment list.
        QCOMPARE(sayi(k.hucre(0, 4, 5)), 10.0);
    }

    // A person given twice gets two sheets, each with the year's payments, and
    // two equal summary rows.
    void ayni_kisi_iki_kez()
    {
        const QString f = yol("iki_kez.xlsx");
        const personel::PersonelKaydi ayse = *personel::getir(v(), m_k.ayse);
        excel::disa_aktar(v(), f, 2026, QList{ayse, ayse});
        const OkunanKitap k = oku(f);
        QCOMPARE(k.adlar, (QStringList{"Özet 2026", "Ayşe Yılmaz", "Ayşe Yılmaz (2)"}));
        for (int sayfa : {1, 2}) {
            // Sheet 1 belongs to summary row 4 and sheet 2 to row 5. The amount is 1500.50 +
            // 100.00 and must not be doubled or split between the two.
            QCOMPARE(sayi(k.hucre(0, 3 + sayfa, 5)), 1600.5);
            QCOMPARE(tarih(k.hucre(sayfa, 20, 1)), QDate(2026, 3, 6));
            QCOMPARE(sayi(k.hucre(sayfa, 21, 2)), 100.0);
            QCOMPARE(k.satir_sayisi(sayfa), 26);
        }
    }

    // An empty list means no persons at all, whereas leaving the argument out exports the persons
    // on record. The result is still a valid workbook with the summary title and headers.
    void bos_liste()
    {
        const QString f = yol("bos.xlsx");
        excel::disa_aktar(v(), f, 2026, QList<personel::PersonelKaydi>{});
        const OkunanKitap k = oku(f);
        QCOMPARE(k.adlar, QStringList{QStringLiteral("Özet 2026")});
        QCOMPARE(k.satir_sayisi(0), 3);
        QCOMPARE(metin(k.hucre(0, 3, 1)), QStringLiteral("Ad soyad"));
    }

    // A given list keeps its order. Without one, Zeki would come last, as in the sample workbook.
    void verilen_liste_sirasi()
    {
        const QString f = yol("iki.xlsx");
        excel::disa_aktar(v(), f, 2026, QList{*personel::getir(v(), m_k.zeki), *personel::getir(v(), m_k.ayse)});
        const OkunanKitap k = oku(f);
        QCOMPARE(k.adlar, (QStringList{"Özet 2026", "Zeki Çınar", "Ayşe Yılmaz"}));
        QCOMPARE(metin(k.hucre(0, 4, 1)), QStringLiteral("Zeki Çınar"));
        QCOMPARE(metin(k.hucre(2, 1, 1)), QStringLiteral("Ayşe Yılmaz — 2026 puantajı"));
    }

    // The all-time balance fits; the year's part of the corrections alone
    // does not, and the export refuses rather than writing a wrapped figure.
    void yil_toplami_tasmaz()
    {
        // About half the range: minus one half plus three halves is 2 * yarim, one below the
        // maximum, so the all-time sum fits. The three corrections of 2026 alone add up to 3 *
        // yarim, which does not.
        const qint64 yarim = std::numeric_limits<qint64>::max() / 2;
        const qint64 p = personel::ekle(v(), QStringLiteral("Cem"), 100000, QStringLiteral("2025-01-01"));
        duzeltme::ekle(v(), p, QStringLiteral("2025-06-01"), -yarim, QStringLiteral("eski"));
        for (const char* t : {"2026-02-01", "2026-03-01", "2026-04-01"})
            duzeltme::ekle(v(), p, QString::fromLatin1(t), yarim, QStringLiteral("yeni"));
        QCOMPARE(puantaj::ozet(v(), p).duzeltme, 2 * yarim);
        const QList kisi{*personel::getir(v(), p)};
        // The same person exports without trouble for 2025, whose only correction is -yarim, so
        // the refusal depends on the year and not on the person.
        excel::disa_aktar(v(), yol("2025.xlsx"), 2025, kisi);
        QVERIFY(test::hata_metni([&] { excel::disa_aktar(v(), yol("2026.xlsx"), 2026, kisi); },
                                 QStringLiteral("Hak ediş hesaplanamadı: tutar çok büyük.")));
    }

    // A figure that cannot be read stops the export before the file is
    // touched, also when only the all-time balances read it (they are read
    // while the workbook is already being written).
    void okuma_hatasi_dosyaya_dokunmaz_data()
    {
        QTest::addColumn<QString>("tarih");
        QTest::newRow("yılın günü") << QStringLiteral("2026-02-30");
        QTest::newRow("başka yılın günü") << QStringLiteral("2024-02-30");
    }

    void okuma_hatasi_dosyaya_dokunmaz()
    {
        QFETCH(QString, tarih);
        const QString f = yol("eski.xlsx");
        {
            // The inner block closes the file before the export runs, so the old text is on disk
            // by then.
            QFile d(f);
            QVERIFY(d.open(QIODevice::WriteOnly));
            d.write("önceki dosya");
        }
        // Written with plain SQL so that a date which does not exist, 30 February, ends up in the
        // table.
        v().yaz(QStringLiteral("INSERT INTO puantaj (personel_id, tarih, durum, mesai_dk, gunluk_dk, kaynak) "
                               "VALUES (?, ?, 'geldi', 0, 480, 'elle')"),
                {m_k.bos, tarih});
        QVERIFY_THROWS_EXCEPTION(hata::Hata, excel::disa_aktar(v(), f, 2026));
        // Opened afresh after the failure: the old text must still be there in full, neither
        // emptied nor replaced.
        QFile d(f);
        QVERIFY(d.open(QIODevice::ReadOnly));
        QCOMPARE(d.readAll(), QByteArray("önceki dosya"));
    }

    void yazilamayan_yol()
    {
        const QString f = yol("olmayan/klasor/a.xlsx");
        // Has to be set before the export. Qt Test also fails if the announced warning does not
        // come, so this proves that the library's own text reaches the log.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                               "^libxlsxwriter, .*/a\\.xlsx: Error creating .* \\[.+\\]$")));
        try {
            excel::disa_aktar(v(), f, 2026);
            QFAIL("disa_aktar hatasız döndü");
        } catch (const hata::SistemHatasi& e) {
            QCOMPARE(e.metin(), QStringLiteral("Klasör bulunamadı: ") + f);
        }
        // The locale has to be restored on the way out through an exception as well.
        QCOMPARE(ondalik_isareti(), ',');
    }

    // libxlsxwriter calls a full disk a generic zip error; the user reads
    // Turkish, the log keeps the library's text.
    void dolu_disk()
    {
        // On Linux each write to this device fails with ENOSPC, which imitates a full disk without
        // filling one. Systems that lack it skip the test.
        if (!QFileInfo(QStringLiteral("/dev/full")).exists())
            QSKIP("/dev/full yok");
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QStringLiteral("^libxlsxwriter, /dev/full: Zip generic error ZIP_ERRNO")));
        try {
            excel::disa_aktar(v(), QStringLiteral("/dev/full"), 2026);
            QFAIL("disa_aktar hatasız döndü");
        } catch (const hata::SistemHatasi& e) {
            QCOMPARE(e.metin(), QStringLiteral("Diskte yer kalmadı; dosya kaydedilemedi: /dev/full"));
            // The exception keeps the system's error number, not the library's code.
            QCOMPARE(e.kod(), ENOSPC);
        }
    }

    // Pairs a libxlsxwriter code with an errno value. The same code can lead to different
    // messages: a zip error with ENOSPC names the full disk, with EIO or no errno it gives the
    // general text.
    void yazici_hatasi_metni_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<int>("sistem");
        QTest::addColumn<QString>("metin");
        // Starts with the space that follows the colon in each message.
        const QString d = QStringLiteral(" /a/b.xlsx");
        QTest::newRow("zip, disk dolu") << int(LXW_ERROR_ZIP_FILE_OPERATION) << ENOSPC
                                        << QStringLiteral("Diskte yer kalmadı; dosya kaydedilemedi:") + d;
        QTest::newRow("zip kapanışı, disk dolu")
            << int(LXW_ERROR_ZIP_CLOSE) << ENOSPC << QStringLiteral("Diskte yer kalmadı; dosya kaydedilemedi:") + d;
        QTest::newRow("geçici dosya, disk dolu") << int(LXW_ERROR_CREATING_TMPFILE) << ENOSPC
                                                 << QStringLiteral("Diskte yer kalmadı; dosya kaydedilemedi:") + d;
        QTest::newRow("zip, başka") << int(LXW_ERROR_ZIP_FILE_OPERATION) << EIO
                                    << QStringLiteral("Dosya yazılamadı:") + d;
        QTest::newRow("zip, sistem hatası yok")
            << int(LXW_ERROR_ZIP_BAD_ZIP_FILE) << 0 << QStringLiteral("Dosya yazılamadı:") + d;
        QTest::newRow("bellek") << int(LXW_ERROR_MEMORY_MALLOC_FAILED) << 0
                                << QStringLiteral("Bellek yetmedi; dosya kaydedilemedi:") + d;
        QTest::newRow("izin yok") << int(LXW_ERROR_CREATING_XLSX_FILE) << EACCES
                                  << QStringLiteral("Bu konuma yazma izni yok:") + d;
        QTest::newRow("salt okunur") << int(LXW_ERROR_CREATING_XLSX_FILE) << EROFS
                                     << QStringLiteral("Bu konuma yazma izni yok:") + d;
        QTest::newRow("klasör yok") << int(LXW_ERROR_CREATING_XLSX_FILE) << ENOENT
                                    << QStringLiteral("Klasör bulunamadı:") + d;
        QTest::newRow("adı klasör") << int(LXW_ERROR_CREATING_XLSX_FILE) << EISDIR
                                    << QStringLiteral("Bu adda bir klasör var:") + d;
        QTest::newRow("oluşturulamadı") << int(LXW_ERROR_CREATING_XLSX_FILE) << 0
                                        << QStringLiteral("Dosya oluşturulamadı:") + d;
        QTest::newRow("geçici dosya") << int(LXW_ERROR_READING_TMPFILE) << EIO
                                      << QStringLiteral("Geçici dosya yazılamadı; dosya kaydedilemedi:") + d;
        // For this code and the sheet name codes the library's code alone decides, so errno is 0.
        QTest::newRow("uzun metin") << int(LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED) << 0
                                    << QStringLiteral("Hücre metni 32.767 karakterden uzun olamaz:") + d;
        QTest::newRow("sayfa adı uzun") << int(LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED) << 0
                                        << QStringLiteral("Sayfa adı 31 karakterden uzun olamaz:") + d;
        QTest::newRow("sayfa adı kullanılmış")
            << int(LXW_ERROR_SHEETNAME_ALREADY_USED) << 0 << QStringLiteral("Bu sayfa adı zaten kullanılıyor:") + d;
        // Lies beyond the library's highest code, so it must reach the general message instead of
        // a missing case.
        QTest::newRow("bilinmeyen kod") << int(LXW_MAX_ERRNO) + 7 << 0 << QStringLiteral("Dosya yazılamadı:") + d;
    }

    void yazici_hatasi_metni()
    {
        QFETCH(int, kod);
        QFETCH(int, sistem);
        QFETCH(QString, metin);
        // Needs no file on disk, because the path is only inserted into the text.
        QCOMPARE(excel::_yazici_hatasi_metni(kod, sistem, QStringLiteral("/a/b.xlsx")), metin);
    }

    // The backup's writer reads the year-independent figures once; its
    // workbooks hold exactly what disa_aktar writes.
    void yillar_yazicisi_ayni_kitabi_yazar()
    {
        // One writer serves all three years, so figures kept from one year must not show up in the
        // next. disa_aktar starts fresh each time and gives the expected result.
        excel::YillarYazicisi yazici(v());
        for (int yil : {2025, 2026, 2027}) {
            // Both files are overwritten on each pass, so they are read and compared before the
            // next year.
            const QString a = yol("a.xlsx"), b = yol("b.xlsx");
            yazici.yaz(a, yil);
            excel::disa_aktar(v(), b, yil);
            auto ga = girdiler(a), gb = girdiler(b);
            // Two unreadable files would give two empty maps, which compare as equal.
            QVERIFY(ga.size() > 5);
            // the creation time is the only thing that may differ
            ga.erase("docProps/core.xml");
            gb.erase("docProps/core.xml");
            QVERIFY2(ga == gb, qPrintable(QString::number(yil)));
        }
    }
};

// Runs with a QCoreApplication, so no display is needed. The include after it brings in the code
// moc generates for a Q_OBJECT class defined in a source file.
QTEST_GUILESS_MAIN(ExcelYazTesti)
#include "excel_yaz_testi.moc"
