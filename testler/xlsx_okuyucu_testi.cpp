/*
 * Exercises the XLSX reader and its pure helpers with Qt Test. Plain text, number-format kinds and
 * formula shifting are checked by calling the function on a table of inputs. The reader itself is
 * checked end to end: a package is written by libxlsxwriter or put together from raw XML and zip
 * bytes, then opened as a Kitap whose sheets are read row by row until sonraki() returns false.
 * Cells are compared as kind plus text through HUCRE. Damaged packages must end in a Hata with a
 * fitting message and leave the count of open files unchanged.
 */
#include "cekirdek/xlsx_okuyucu.h"

#include "ortak/akan_paket.h"
#include "ortak/xlsx_fikstur.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <xlsxwriter.h>
#include <zip.h>

#include <cstring>

using namespace excel;
namespace xl = excel::xlsx;

// Lets addColumn() and QFETCH carry a cell value. The macro has to stand outside any namespace, so
// it comes before the anonymous one.
Q_DECLARE_METATYPE(excel::HucreDegeri)

namespace {

// Kind and text, so a failing comparison says what arrived.
QString tanim(const HucreDegeri& d)
{
    // Subscripted by index(), so the names must stay in the order of the alternatives in
    // HucreDegeri, and a new alternative needs its name added here.
    static const char* const turler[] = {"bos",       "metin", "tamsayi", "gercek", "dogruluk",
                                         "tarihsaat", "tarih", "saat",    "sure"};
    // The kind matters because duz_metin() alone loses it: the text "5" and the integer 5 both
    // print as 5, and only the prefix tells them apart.
    return QString::fromLatin1(turler[d.index()]) + u':' + duz_metin(d);
}

// A macro rather than a function, so that a failing QCOMPARE reports the line of the test and
// returns from the test itself.
#define HUCRE(a, b) QCOMPARE(tanim(a), tanim(b))

// Decodes the literal as UTF-8 first, so Turkish letters survive and the value holds the text
// alternative.
HucreDegeri M(const char* s)
{
    return QString::fromUtf8(s);
}
// The qint64 parameter makes a plain int literal land in the integer alternative instead of
// competing with the real and boolean ones.
HucreDegeri T(qint64 n)
{
    return n;
}
// Year, month and day, then hour, minute and second. UTC keeps the expected clock time independent
// of the time zone and daylight saving of the machine.
HucreDegeri TS(int y, int a, int g, int s = 0, int d = 0, int sn = 0)
{
    return QDateTime(QDate(y, a, g), QTime(s, d, sn), Qt::UTC);
}

// Copy of what the tests check about a sheet, so it stays usable after the workbook is closed.
struct OkunanSayfaVerisi
{
    QString ad;
    bool gizli = false;
    // The answer of son_satir() before the first row was read; bildirilenAralik shows that the
    // answer can change during reading.
    std::optional<int> son;
    std::vector<Satir> satirlar;
};

// Reads the sheets one after another to the end. An exception from the reader passes straight
// through, which the tests for damaged files depend on.
std::vector<OkunanSayfaVerisi> hepsini_oku(xl::Kitap& k)
{
    std::vector<OkunanSayfaVerisi> sonuc;
    for (int i = 0; i < int(k.sayfalar().size()); ++i) {
        // ac() takes the same index as sayfalar(), so name, hidden flag and rows belong to one
        // sheet.
        auto s = k.ac(i);
        // Braced initializers are evaluated from left to right and before the loop below, so
        // son_satir() is asked while no row has been read yet.
        OkunanSayfaVerisi o{s.ad(), k.sayfalar()[size_t(i)].gizli, s.son_satir(), {}};
        Satir satir;
        // One Satir is reused for the whole sheet and copied on push_back. A cell left over from
        // an earlier row would therefore show up where a test expects an empty one.
        while (s.sonraki(satir))
            o.satirlar.push_back(satir);
        sonuc.push_back(std::move(o));
    }
    return sonuc;
}

// The Kitap lives only for this call. On return or on an exception it is destroyed, and
// bozukDosyalar counts open files after that point.
std::vector<OkunanSayfaVerisi> hepsini_oku(const QString& yol)
{
    xl::Kitap k(yol);
    return hepsini_oku(k);
}

// One sheet's rows of a hand-made package.
std::vector<Satir> satirlar(const test::ElKitap& ek, const QString& yol)
{
    // Writes the package under the given path, reads it back and keeps the first sheet only; a
    // workbook without worksheets gives no rows.
    ek.yaz(yol);
    auto s = hepsini_oku(yol);
    return s.empty() ? std::vector<Satir>{} : s.front().satirlar;
}

// Row and column count from 1 as in cell addresses, so hucre(s, 3, 2) is B3. A row that was not
// delivered gives an empty value, the same as an empty cell, so tests that care about the
// difference also compare the number of rows. The column must lie within the row.
HucreDegeri hucre(const std::vector<Satir>& s, int satir, int sutun)
{
    if (satir < 1 || size_t(satir) > s.size())
        return {};
    return s[size_t(satir - 1)][size_t(sutun - 1)];
}

// Replaces the first occurrence only. When the bytes are a finished zip, old and new text need the
// same length, or the offsets and sizes recorded in the archive no longer fit.
void degistir(QByteArray& bayt, const QByteArray& eski, const QByteArray& yeni)
{
    const auto i = bayt.indexOf(eski);
    QVERIFY2(i >= 0, eski.constData());
    bayt.replace(i, eski.size(), yeni);
}

// WriteOnly truncates an existing file, and the QFile closes at the end of the function, so the
// content is complete before the reader opens it.
void yaz(const QString& yol, const QByteArray& bayt)
{
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bayt);
}

// Overwrites four bytes in place, lowest byte first, as zip headers store numbers. For example,
// 1000 is 0x3E8 and becomes E8 03 00 00. The array keeps its length, so later offsets stay valid.
void le32(QByteArray& b, qsizetype i, quint32 d)
{
    for (int k = 0; k < 4; ++k)
        b[i + k] = char((d >> (8 * k)) & 0xFF);
}

// A shared-strings part that inflates to n bytes: a root start tag and then
// comments, tiny well-formed tokens that keep the reader going.
test::AkisGirdisi sisme(qint64 n)
{
    const QByteArray bas =
        "<?xml version=\"1.0\"?><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    const QByteArray yorum = "<!-- -->";
    // The content is given as pieces with repeat counts, so the long text is never built here. A
    // comment is 8 bytes and the division rounds down, which leaves the total at most 7 bytes
    // short of n. The root element stays open.
    return {QStringLiteral("xl/sharedStrings.xml"), {{bas, 1}, {yorum, (n - bas.size()) / yorum.size()}}};
}

// Smallest row with a value, for tests where the sheet content itself is not the point.
const QByteArray SATIR1 = "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>";

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the table, and its partner
// runs once per row and picks the columns up by name with QFETCH.
class XlsxOkuyucuTesti : public QObject
{
    Q_OBJECT

    QTemporaryDir m_klasor;
    // The directory is deleted together with the test object. Rows of one table may reuse a file
    // name, since the file is rewritten before it is read.
    QString yol(const char* ad) const { return m_klasor.filePath(QString::fromUtf8(ad)); }

private slots:
    void duzMetin_data()
    {
        QTest::addColumn<HucreDegeri>("d");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("bos") << HucreDegeri() << "";
        QTest::newRow("metin") << M(" a  b ") << " a  b ";
        QTest::newRow("tamsayi") << T(-1500) << "-1500";
        // A real number keeps its ".0", which sets it apart from the integer 2.
        QTest::newRow("gercek tam") << HucreDegeri(2.0) << "2.0";
        QTest::newRow("gercek") << HucreDegeri(2.5) << "2.5";
        QTest::newRow("kisa") << HucreDegeri(0.1) << "0.1";
        QTest::newRow("uzun") << HucreDegeri(1234567.891) << "1234567.891";
        // Exponent form starts at 1e16. The value two rows further down is the nearest double
        // below that and is still written out in full.
        QTest::newRow("buyuk") << HucreDegeri(1e16) << "1e+16";
        QTest::newRow("buyuk kesirli") << HucreDegeri(1.5e17) << "1.5e+17";
        QTest::newRow("neredeyse buyuk") << HucreDegeri(9999999999999998.0) << "9999999999999998.0";
        QTest::newRow("kucuk") << HucreDegeri(1.5e-05) << "1.5e-05";
        // The lower switch: 0.0001 stays in plain notation, while 1.5e-05 in the row above already
        // has an exponent.
        QTest::newRow("kucuk sinir") << HucreDegeri(0.0001) << "0.0001";
        QTest::newRow("eksi") << HucreDegeri(-0.5) << "-0.5";
        QTest::newRow("dogru") << HucreDegeri(true) << "True";
        QTest::newRow("yanlis") << HucreDegeri(false) << "False";
        QTest::newRow("tarihsaat") << TS(2024, 3, 5, 14, 30) << "2024-03-05 14:30:00";
        QTest::newRow("tarih") << HucreDegeri(QDate(2024, 3, 5)) << "2024-03-05";
        QTest::newRow("saat") << HucreDegeri(QTime(7, 5, 9)) << "07:05:09";
        // Sure counts milliseconds: 36 hours plus 90000 ms, which is 1 minute 30 seconds. Hours
        // run on past 24 instead of turning into days.
        QTest::newRow("sure") << HucreDegeri(Sure{qint64(36) * 3600000 + 90000}) << "36:01:30";
        // The sign stands once in front of the whole duration, and the hours are not padded,
        // unlike the minutes and seconds.
        QTest::newRow("eksi sure") << HucreDegeri(Sure{-90000}) << "-0:01:30";
    }
    void duzMetin()
    {
        QFETCH(HucreDegeri, d);
        QFETCH(QString, beklenen);
        QCOMPARE(duz_metin(d), beklenen);
    }

    // A format is a date only if its date letters stand as real codes. The number rows hide such
    // letters in quotes, after a backslash, after a fill star or in brackets, and must not be
    // taken for dates.
    void bicimTuru_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<int>("tur");
        const int S = int(xl::BicimTuru::Sayi), T = int(xl::BicimTuru::Tarih), U = int(xl::BicimTuru::Sure);
        QTest::newRow("genel") << "General" << S;
        QTest::newRow("sayi") << "#,##0.00" << S;
        QTest::newRow("bilimsel") << "0.00E+00" << S;
        QTest::newRow("metin") << "@" << S;
        // Colour names sit in brackets; the d in [Red] is not a day.
        QTest::newRow("renk") << "[Red]0.00;[Blue]-0.00" << S;
        QTest::newRow("tirnakli") << "0 \"gün\"" << S;
        // The backslash makes the next character literal, so this d is printed text.
        QTest::newRow("kacisli") << "0\\d" << S;
        QTest::newRow("muhasebe") << "_-* #,##0.00 \"TL\"_-;\\-* #,##0.00 \"TL\"_-;_-* \"-\"?? \"TL\"_-;_-@_-" << S;
        // The star repeats the character after it to fill the cell, so this s does not mean
        // seconds.
        QTest::newRow("dolgu") << "0*s" << S;
        QTest::newRow("tarih") << "DD.MM.YYYY" << T;
        // The bracketed locale tag is passed over, and the day, month and year codes behind it
        // decide.
        QTest::newRow("yerel etiketli") << "[$-41F]d mmmm yyyy;@" << T;
        QTest::newRow("saat") << "hh:mm" << T;
        QTest::newRow("ay") << "mmm" << T;
        QTest::newRow("tirnak icinde tarih degil") << "\"yy\"0" << S;
        // Brackets around the hour or minute code mean elapsed time, which gives a duration; the
        // same letters without brackets, as in hh:mm, give a clock time.
        QTest::newRow("gecen saat") << "[h]:mm:ss" << U;
        QTest::newRow("gecen dakika") << "[mm]:ss" << U;
        // A bracketed condition is neither a date nor an elapsed-time code.
        QTest::newRow("kosul") << "[>=100]0;0" << S;
    }
    void bicimTuru()
    {
        QFETCH(QString, kod);
        QFETCH(int, tur);
        QCOMPARE(int(xl::bicim_turu(kod)), tur);
    }

    void yerlesikBicimler()
    {
        // Runs past the built-in ids into the range from 164 where custom formats begin; an id
        // without a built-in date or time meaning counts as a number.
        for (int id = 0; id < 200; ++id) {
            // Ids 45 to 47 lie side by side but differ in kind: 46 is the elapsed [h]:mm:ss, while
            // 45 and 47 are clock times.
            const auto beklenen = (id >= 14 && id <= 22) || id == 45 || id == 47 ? xl::BicimTuru::Tarih
                                  : id == 46                                     ? xl::BicimTuru::Sure
                                                                                 : xl::BicimTuru::Sayi;
            QCOMPARE(xl::yerlesik_bicim_turu(id), beklenen);
        }
    }

    // satir and sutun name the target cell, so the shift is their distance from B2. In the first
    // row the target is row 4, column 3: two rows down and one column right, which turns A2 into
    // B4.
    void formulKaydir_data()
    {
        QTest::addColumn<QString>("formul");
        QTest::addColumn<int>("satir");
        QTest::addColumn<int>("sutun");
        QTest::addColumn<QString>("beklenen");
        // Master at B2 in every row.
        QTest::newRow("basit") << "A2*2" << 4 << 3 << "B4*2";
        // A dollar sign pins its own half only: $A$1 stays, A$1 moves one column to B$1, and $A1
        // moves two rows to $A3.
        QTest::newRow("sabitler") << "$A$1+A$1+$A1" << 4 << 3 << "$A$1+B$1+$A3";
        QTest::newRow("aralik") << "SUM(A2:A10)" << 3 << 2 << "SUM(A3:A11)";
        QTest::newRow("sayfali") << "Veri!A2+'Eski Yıl'!C2" << 3 << 2 << "Veri!A3+'Eski Yıl'!C3";
        // Text inside double quotes is data, even if it looks like an address.
        QTest::newRow("metin dokunulmaz") << "\"A2\"&A2" << 3 << 2 << "\"A2\"&A3";
        // LOG10 has the shape of column LOG, row 10, but is a function name and must not move.
        QTest::newRow("islev adi") << "LOG10(A2)+ATAN2(A2,1)" << 3 << 2 << "LOG10(A3)+ATAN2(A3,1)";
        // Whole-column ranges move sideways only. The target is column 4 in the master's own row,
        // so A:B moves two columns to C:D.
        QTest::newRow("sutun araligi") << "SUM(A:B)" << 2 << 4 << "SUM(C:D)";
        // Whole-row ranges move down only: from row 2 to row 4, 2:3 becomes 4:5.
        QTest::newRow("satir araligi") << "SUM(2:3)" << 4 << 2 << "SUM(4:5)";
        QTest::newRow("sayi ve ad") << "A2*1.5+TRUE+Oran" << 3 << 2 << "A3*1.5+TRUE+Oran";
        // One row up and one column left of B2 would push A2 to the left of column A, so the
        // reference becomes an error value.
        QTest::newRow("sayfa disi") << "A2" << 1 << 1 << "#REF!";
        // B2 in the square brackets is a column name of the table and stays, while the plain A2
        // behind it moves.
        QTest::newRow("tablo adi") << "Tablo1[[#This Row],[B2]]+A2" << 3 << 2 << "Tablo1[[#This Row],[B2]]+A3";
    }
    void formulKaydir()
    {
        QFETCH(QString, formul);
        QFETCH(int, satir);
        QFETCH(int, sutun);
        QFETCH(QString, beklenen);
        // The fixed 2, 2 is the row and column of the master cell B2.
        QCOMPARE(xl::formul_kaydir(formul, 2, 2, satir, sutun), beklenen);
    }

    // What a real writer produces: values, styles, formulas, sheet kinds.
    void yazarKitabi()
    {
        const QString y = yol("yazar.xlsx");
        test::CSayilari c_sayilari;
        lxw_workbook* wb = workbook_new(y.toUtf8().constData());
        lxw_format* tarih = workbook_add_format(wb);
        format_set_num_format(tarih, "dd.mm.yyyy hh:mm");
        lxw_format* saat = workbook_add_format(wb);
        format_set_num_format(saat, "hh:mm");
        lxw_format* sure = workbook_add_format(wb);
        format_set_num_format(sure, "[h]:mm");
        lxw_format* gun = workbook_add_format(wb);
        // Set by built-in id instead of a format string, so the reader has to know the meaning of
        // id 14 by itself.
        format_set_num_format_index(gun, 14);

        lxw_worksheet* bir = workbook_add_worksheet(wb, "Bir");
        worksheet_write_string(bir, 0, 0, "GÜNLÜK\nYEVMİYE", nullptr);
        worksheet_write_number(bir, 0, 1, 5, nullptr);
        worksheet_write_number(bir, 0, 2, 2.5, nullptr);
        worksheet_write_number(bir, 0, 3, 3.0, nullptr);
        worksheet_write_boolean(bir, 0, 4, 1, nullptr);
        lxw_datetime dt = {2024, 3, 5, 14, 30, 0};
        worksheet_write_datetime(bir, 0, 5, &dt, tarih);
        // Serial values count days: 0.75 is 18:00 as a clock time, and 1.5 under [h]:mm in the
        // next line is 36 hours.
        worksheet_write_number(bir, 0, 6, 0.75, saat);
        worksheet_write_number(bir, 0, 7, 1.5, sure);
        // The 10 is the cached result. The reader is expected to deliver the formula text instead.
        worksheet_write_formula_num(bir, 0, 8, "=B1*2", nullptr, 10);
        // The range is J1:J2. The expected formula has no braces and appears in both cells, not
        // just the first.
        worksheet_write_array_formula(bir, 0, 9, 1, 9, "{=B1:B2*2}", nullptr);
        worksheet_write_number(bir, 0, 10, 45356, gun);
        worksheet_write_string(bir, 0, 62, "BK1", nullptr); // past column 60
        worksheet_write_string(bir, 3, 0, "son", nullptr);  // rows 3 and 4 missing in between
        lxw_worksheet* gizli = workbook_add_worksheet(wb, "Gizli");
        worksheet_write_string(gizli, 0, 0, "g", nullptr);
        worksheet_hide(gizli);
        // The chart sheet sits between two worksheets, so the reader has to leave it out without
        // mixing up the names and contents that follow.
        lxw_chart* grafik = workbook_add_chart(wb, LXW_CHART_COLUMN);
        chart_add_series(grafik, nullptr, "=Bir!$B$1:$C$1");
        lxw_chartsheet* gs = workbook_add_chartsheet(wb, "Grafik");
        chartsheet_set_chart(gs, grafik);
        lxw_worksheet* uc = workbook_add_worksheet(wb, "Üç");
        (void)uc;
        // workbook_close() writes the file and frees the workbook with its sheets and formats, so
        // none of those pointers may be used after this line.
        QCOMPARE(int(workbook_close(wb)), int(LXW_NO_ERROR));

        const auto s = hepsini_oku(y);
        // Four tabs were written, but only the three worksheets are listed.
        QCOMPARE(int(s.size()), 3);
        QCOMPARE(s[0].ad, QStringLiteral("Bir"));
        QCOMPARE(s[1].ad, QStringLiteral("Gizli"));
        QCOMPARE(s[2].ad, QStringLiteral("Üç"));
        QVERIFY(!s[0].gizli);
        QVERIFY(s[1].gizli);
        // The last write went to zero-based row 3, which is sheet row 4.
        QCOMPARE(s[0].son, std::optional<int>(4));
        QCOMPARE(int(s[0].satirlar.size()), 4);
        const auto& r = s[0].satirlar;
        HUCRE(r[0][0], M("GÜNLÜK\nYEVMİYE"));
        HUCRE(r[0][1], T(5));
        HUCRE(r[0][2], HucreDegeri(2.5));
        HUCRE(r[0][3], T(3)); // stored as "3": no point, so an integer
        HUCRE(r[0][4], HucreDegeri(true));
        HUCRE(r[0][5], TS(2024, 3, 5, 14, 30));
        HUCRE(r[0][6], HucreDegeri(QTime(18, 0)));
        HUCRE(r[0][7], HucreDegeri(Sure{36 * 3600000}));
        HUCRE(r[0][8], M("=B1*2"));
        HUCRE(r[0][9], M("=B1:B2*2"));
        HUCRE(r[1][9], M("=B1:B2*2"));
        HUCRE(r[0][10], TS(2024, 3, 5));
        // Sheet row 3 is not stored in the file but is still delivered, empty, so that position in
        // the list and row number stay in step. Row 4 holds only its first cell.
        for (int c = 0; c < SUTUN_SAYISI; ++c) {
            QVERIFY(bos_mu(r[2][size_t(c)]));
            if (c > 0)
                QVERIFY(bos_mu(r[3][size_t(c)]));
        }
        HUCRE(r[3][0], M("son"));
        // An untouched sheet still declares one row, although none is delivered.
        QCOMPARE(s[2].son, std::optional<int>(1));
        QVERIFY(s[2].satirlar.empty());
    }

    void metinTurleri()
    {
        test::ElKitap ek;
        // Four entries, indexes 0 to 3. The first joins its rich-text runs and drops the phonetic
        // text. The second has _x000D_ for a carriage return and _x005F_ for an underscore; that
        // underscore must not start a new escape with the x0041_ behind it. The third mixes
        // entities, character references and CDATA.
        ek.paylasilan =
            "<?xml version=\"1.0\"?><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
            "<si><r><t>GÜN</t></r><r><rPr><b/></rPr><t xml:space=\"preserve\">LÜK </t></r>"
            "<rPh sb=\"0\" eb=\"1\"><t>ギュン</t></rPh><phoneticPr fontId=\"1\"/></si>"
            "<si><t>a_x000D_b_x005F_x0041_</t></si>"
            "<si><t>A &amp; B &#x130;&#305;<![CDATA[<x>]]></t></si>"
            "<si><t>_x+041_ _x 41_ _x0x41_ _x004G_ _x00e9_ _x0041__x005F_x0042__x0000_</t></si></sst>";
        ek.sayfalar.push_back({QStringLiteral("S"),
                               test::sayfa_xml("<row r=\"1\">"
                                               "<c r=\"A1\" t=\"s\"><v>0</v></c>"
                                               "<c r=\"B1\" t=\"s\"><v>1</v></c>"
                                               "<c r=\"C1\" t=\"s\"><v> 2 </v></c>"
                                               "<c r=\"D1\" t=\"inlineStr\"><is><t>satır içi</t></is></c>"
                                               "<c r=\"E1\" t=\"inlineStr\"><is><r><t>zen</t></r><r><t>gin</t></r>"
                                               "<rPh><t>x</t></rPh></is></c>"
                                               "<c r=\"F1\" t=\"str\"><v>sonuç</v></c>"
                                               "<c r=\"G1\" t=\"e\"><v>#DIV/0!</v></c>"
                                               "<c r=\"H1\" t=\"b\"><v>0</v></c>"
                                               "<c r=\"I1\" t=\"d\"><v>2024-03-05T14:30:00</v></c>"
                                               "<c r=\"J1\" t=\"d\"><v>2024-03-05</v></c>"
                                               "<c r=\"K1\" t=\"str\"><f>CONCAT(\"a\",\"b\")</f><v>ab</v></c>"
                                               "<c r=\"L1\" s=\"0\"/>"
                                               "<c r=\"M1\"><v>1e3</v></c>"
                                               "<c r=\"N1\"><v>99999999999999999999</v></c>"
                                               "<c r=\"O1\"><v>012</v></c>"
                                               "<c r=\"P1\" t=\"s\"><v>3</v></c>"
                                               "</row>"),
                               {}});
        const auto s = satirlar(ek, yol("metin.xlsx"));
        QCOMPARE(int(s.size()), 1);
        HUCRE(hucre(s, 1, 1), M("GÜNLÜK "));
        HUCRE(hucre(s, 1, 2), M("a\rb_x0041_"));
        // C1 stores its index with spaces around it, and they do not disturb the lookup.
        HUCRE(hucre(s, 1, 3), M("A & B İı<x>"));
        HUCRE(hucre(s, 1, 4), M("satır içi"));
        HUCRE(hucre(s, 1, 5), M("zengin"));
        HUCRE(hucre(s, 1, 6), M("sonuç"));
        HUCRE(hucre(s, 1, 7), M("#DIV/0!"));
        HUCRE(hucre(s, 1, 8), HucreDegeri(false));
        HUCRE(hucre(s, 1, 9), TS(2024, 3, 5, 14, 30));
        // A cell of type d with a date alone still becomes a date-time, at midnight.
        HUCRE(hucre(s, 1, 10), TS(2024, 3, 5));
        // A stored formula wins over its cached result, here "ab".
        HUCRE(hucre(s, 1, 11), M("=CONCAT(\"a\",\"b\")"));
        // A cell with a style but no value counts as empty.
        HUCRE(hucre(s, 1, 12), HucreDegeri());
        // An exponent makes the number a real even though its value is whole.
        HUCRE(hucre(s, 1, 13), HucreDegeri(1000.0));
        // Twenty digits do not fit into 64 bits, so the number falls back to a real instead of
        // overflowing.
        HUCRE(hucre(s, 1, 14), HucreDegeri(1e20));
        // Leading zeros are dropped and the rest is read as decimal, not octal.
        HUCRE(hucre(s, 1, 15), T(12));
        // only four hexadecimal digits make an escape
        HUCRE(hucre(s, 1, 16), HucreDegeri(QStringLiteral("_x+041_ _x 41_ _x0x41_ _x004G_ é A_x0042_") + QChar(0)));
    }

    void paylasilanFormul()
    {
        test::ElKitap ek;
        // The master of a shared formula carries the text and a group number si; later cells of
        // the group carry only the number and get the text shifted by their distance from the
        // master. An array formula is stored once with its range, and the reader repeats it
        // unshifted over that range.
        ek.sayfalar.push_back(
            {QStringLiteral("S"),
             test::sayfa_xml("<row r=\"2\">"
                             "<c r=\"B2\"><f t=\"shared\" ref=\"B2:D3\" si=\"0\">A2*2+$A$1</f><v>4</v></c>"
                             "<c r=\"C2\"><f t=\"shared\" si=\"0\"/><v>6</v></c>"
                             "<c r=\"D2\"><f t=\"shared\" si=\"7\"/><v>6</v></c>"
                             "</row><row r=\"3\">"
                             "<c r=\"B3\"><f t=\"shared\" si=\"0\"/><v>8</v></c>"
                             "<c r=\"D3\"><f t=\"shared\" si=\"0\"/><v>8</v></c>"
                             "<c r=\"E3\"><f t=\"array\" ref=\"E3:F4\">A1:B2*2</f><v>1</v></c>"
                             "<c r=\"F3\"><v>2</v></c>"
                             "</row><row r=\"4\"><c r=\"E4\"><v>3</v></c><c r=\"G4\"><v>4</v></c></row>"
                             "<row r=\"5\"><c r=\"E5\"><v>5</v></c></row>"
                             // A range after a finished one in the same column;
                             // one over cells another range holds.
                             "<row r=\"6\"><c r=\"E6\"><f t=\"array\" ref=\"E6:E7\">X1</f></c>"
                             "<c r=\"F6\"><f t=\"array\" ref=\"F6:G7\">Y1</f></c></row>"
                             "<row r=\"7\"><c r=\"E7\"/><c r=\"F7\"/><c r=\"G7\"/></row>"
                             "<row r=\"8\"><c r=\"A8\"><f t=\"array\" ref=\"A8:B9\">P1</f></c>"
                             "<c r=\"B8\"><f t=\"array\" ref=\"B8:C9\">Q1</f></c></row>"
                             "<row r=\"9\"><c r=\"A9\"/><c r=\"B9\"/><c r=\"C9\"/></row>"
                             // A cell written twice: the last one counts.
                             "<row r=\"10\"><c r=\"B10\"><f t=\"shared\" ref=\"B10:D10\" si=\"1\">A10+1</f></c>"
                             "<c r=\"C10\"><f t=\"shared\" si=\"1\"/></c><c r=\"C10\"><v>9</v></c>"
                             "<c r=\"D10\"><v>9</v></c><c r=\"D10\"><f t=\"shared\" si=\"1\"/></c></row>"
                             // A master longer than Excel allows is not moved.
                             "<row r=\"11\"><c r=\"A11\"><f t=\"shared\" ref=\"A11:B11\" si=\"2\">" +
                             QByteArray("1+").repeated(4096) +
                             "1</f></c><c r=\"B11\"><f t=\"shared\" si=\"2\"/></c></row>"),
             {}});
        const auto s = satirlar(ek, yol("formul.xlsx"));
        HUCRE(hucre(s, 2, 2), M("=A2*2+$A$1"));
        // C2 is one column right of the master B2: A2 becomes B2 and $A$1 stays.
        HUCRE(hucre(s, 2, 3), M("=B2*2+$A$1"));
        HUCRE(hucre(s, 2, 4), M("=")); // its master was never seen
        HUCRE(hucre(s, 3, 2), M("=A3*2+$A$1"));
        // D3 is one row down and two columns right of B2, so A2 becomes C3.
        HUCRE(hucre(s, 3, 4), M("=C3*2+$A$1"));
        HUCRE(hucre(s, 3, 5), M("=A1:B2*2"));
        // F3 stores the value 2 but lies in E3:F4, so the array formula takes its place.
        HUCRE(hucre(s, 3, 6), M("=A1:B2*2"));
        HUCRE(hucre(s, 4, 5), M("=A1:B2*2"));
        // Column G is outside E3:F4, so the cell keeps its own value.
        HUCRE(hucre(s, 4, 7), T(4));
        HUCRE(hucre(s, 5, 5), T(5)); // below the array's range
        // E6:E7 begins in a column where E3:F4 has already ended; the old range must not block or
        // replace the new one.
        HUCRE(hucre(s, 7, 5), M("=X1"));
        HUCRE(hucre(s, 7, 6), M("=Y1"));
        HUCRE(hucre(s, 7, 7), M("=Y1"));
        HUCRE(hucre(s, 9, 1), M("=P1"));
        // B9 is claimed by A8:B9 and by B8:C9. The range opened first keeps it, and the second
        // still supplies C9.
        HUCRE(hucre(s, 9, 2), M("=P1"));
        HUCRE(hucre(s, 9, 3), M("=Q1"));
        HUCRE(hucre(s, 10, 3), T(9));
        // D10 is two columns right of the master B10, so A10 becomes C10. The formula came after
        // the value 9 and replaces it, the reverse of C10.
        HUCRE(hucre(s, 10, 4), M("=C10+1"));
        // 4096 times two characters, the closing 1 and the leading equals sign: 8192 + 1 + 1. The
        // master itself is delivered whole, and only its follower B11 is left with a bare equals
        // sign.
        QCOMPARE(duz_metin(hucre(s, 11, 1)).size(), 8194);
        HUCRE(hucre(s, 11, 2), M("="));
    }

    // The serial is passed as text, so the test decides exactly which digits stand in the file.
    void tarihSayilari_data()
    {
        QTest::addColumn<bool>("t1904");
        QTest::addColumn<QString>("seri");
        QTest::addColumn<int>("stil");
        QTest::addColumn<HucreDegeri>("beklenen");
        // cellXfs: 0 General, 1 id 14, 2 custom date, 3 custom [h], 4 custom
        // time, 5 custom number with quoted letters, 6 id 46, 7 id 45.
        QTest::newRow("genel") << false << "45356" << 0 << T(45356);
        QTest::newRow("tarih") << false << "45356" << 1 << TS(2024, 3, 5);
        // The fraction is a hair below 14:30, so cutting it off instead of rounding would give
        // 14:29:59.
        QTest::newRow("tarih ve saat") << false << "45356.604166666664" << 2 << TS(2024, 3, 5, 14, 30);
        QTest::newRow("1") << false << "1" << 1 << TS(1900, 1, 1);
        QTest::newRow("59") << false << "59" << 1 << TS(1900, 2, 28);
        // Serial 60 is 29 February 1900, a day that never existed. It falls back to the 28th like
        // 59, and 61 is 1 March, so dates from there on need a different offset than those before.
        QTest::newRow("60 olmayan gun") << false << "60" << 1 << TS(1900, 2, 28);
        QTest::newRow("61") << false << "61" << 1 << TS(1900, 3, 1);
        QTest::newRow("gun kesri saat") << false << "0.25" << 4 << HucreDegeri(QTime(6, 0));
        // Below 1 there is no day part, so even a pure date format yields a time.
        QTest::newRow("tarih bicimli kesir") << false << "0.5" << 1 << HucreDegeri(QTime(12, 0));
        // A date format cannot turn a negative serial into a date, so the number is kept.
        QTest::newRow("eksi tarih sayi kalir") << false << "-1" << 1 << T(-1);
        QTest::newRow("sure") << false << "1.25" << 3 << HucreDegeri(Sure{30 * 3600000});
        QTest::newRow("yerlesik sure") << false << "0.5" << 6 << HucreDegeri(Sure{12 * 3600000});
        // Same value as the row above, but id 45 reads it as noon while id 46 reads it as twelve
        // hours.
        QTest::newRow("yerlesik dakika") << false << "0.5" << 7 << HucreDegeri(QTime(12, 0));
        QTest::newRow("tirnakli harf") << false << "5" << 5 << T(5);
        // The table has only eight styles; an index past its end is treated as no date format.
        QTest::newRow("bilinmeyen stil") << false << "5" << 40 << T(5);
        // In the 1904 system day 0 is 1 January 1904, so 1 is the second.
        QTest::newRow("1904 sifir") << true << "1" << 1 << TS(1904, 1, 2);
        // The same day as 45356 above: the two systems are 1462 days apart.
        QTest::newRow("1904") << true << "43894" << 1 << TS(2024, 3, 5);
        QTest::newRow("1904 saatli") << true << "43894.5" << 2 << TS(2024, 3, 5, 12);
    }
    void tarihSayilari()
    {
        QFETCH(bool, t1904);
        QFETCH(QString, seri);
        QFETCH(int, stil);
        QFETCH(HucreDegeri, beklenen);
        test::ElKitap ek;
        ek.tarih1904 = t1904;
        // The s attribute of a cell is a position in the first list, and that entry is a format
        // id: s="3" leads to id 165 and so to [h]:mm. The second list defines the custom ids.
        ek.stiller =
            test::stiller_xml({0, 14, 164, 165, 166, 167, 46, 45}, {{164, QStringLiteral("dd/mm/yyyy\\ hh:mm")},
                                                                    {165, QStringLiteral("[h]:mm")},
                                                                    {166, QStringLiteral("hh:mm")},
                                                                    {167, QStringLiteral("0\" d/m/y\"")}});
        ek.sayfalar.push_back({QStringLiteral("S"),
                               test::sayfa_xml("<row r=\"1\"><c r=\"A1\" s=\"" + QByteArray::number(stil) + "\"><v>" +
                                               seri.toUtf8() + "</v></c></row>"),
                               {}});
        const auto s = satirlar(ek, yol("tarih.xlsx"));
        HUCRE(hucre(s, 1, 1), beklenen);
    }

    // Rows and cells without r are counted in order; no <dimension> means no
    // declared last row; reading ends at the last stored row.
    void eksikAdresler()
    {
        test::ElKitap ek;
        // Row 1 and its cells are placed by counting. After C4 the cell without an address becomes
        // D4, and after row 4 the one without a number becomes row 5. The empty last argument
        // leaves the dimension out.
        ek.sayfalar.push_back({QStringLiteral("S"),
                               test::sayfa_xml("<row><c><v>1</v></c><c><v>2</v></c></row>"
                                               "<row r=\"4\"><c r=\"C4\"><v>3</v></c><c><v>4</v></c></row>"
                                               "<row><c r=\"B5\"><v>5</v></c></row>"
                                               "<row r=\"3\"><c><v>9</v></c></row>",
                                               ""),
                               {}});
        ek.yaz(yol("adres.xlsx"));
        const auto o = hepsini_oku(yol("adres.xlsx"));
        QCOMPARE(o[0].son, std::nullopt);
        const auto& s = o[0].satirlar;
        QCOMPARE(int(s.size()), 5);
        HUCRE(hucre(s, 1, 1), T(1));
        HUCRE(hucre(s, 1, 2), T(2));
        HUCRE(hucre(s, 2, 1), HucreDegeri());
        HUCRE(hucre(s, 3, 1), HucreDegeri()); // the late row 3 cannot go back
        HUCRE(hucre(s, 4, 3), T(3));
        HUCRE(hucre(s, 4, 4), T(4));
        HUCRE(hucre(s, 5, 2), T(5));
    }

    // The declared range is advice: once the reader has handed out the
    // declared last row it looks for a stored row past it, and if there is
    // one the sheet declares none. Rows that cannot be placed do not count;
    // an error past the declared end waits for the next call.
    void bildirilenAralik_data()
    {
        QTest::addColumn<QByteArray>("boyut");
        QTest::addColumn<QByteArray>("satirlar");
        QTest::addColumn<int>("bildirilen"); // -1: none
        QTest::addColumn<int>("sonra");      // after the declared rows were read
        QTest::addColumn<int>("toplam");     // rows delivered; -1: an error after them
        // Builds a row whose only cell holds its own row number.
        const auto satir = [](int r) {
            return "<row r=\"" + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r) + "\"><v>" +
                   QByteArray::number(r) + "</v></c></row>";
        };
        const QByteArray uc = satir(1) + satir(2) + satir(3);
        QTest::newRow("A1, ötesi var") << QByteArray("A1") << uc << 1 << -1 << 3;
        QTest::newRow("A1, yalnız A1") << QByteArray("A1") << satir(1) << 1 << 1 << 1;
        QTest::newRow("doğru") << QByteArray("A1:C3") << uc << 3 << 3 << 3;
        // A declaration that is too large is left standing, yet only the three stored rows are
        // delivered.
        QTest::newRow("büyük bildirilen") << QByteArray("A1:C10") << uc << 10 << 10 << 3;
        QTest::newRow("bildirimsiz") << QByteArray() << uc << -1 << -1 << 3;
        // Row 3 is not stored but is delivered empty as the declared last one. Then row 7 is found
        // and the declaration dropped; with the gap filled, seven rows come out.
        QTest::newRow("boşluktan sonra ötesi") << QByteArray("A1:C3") << satir(1) + satir(2) + satir(7) << 3 << -1 << 7;
        QTest::newRow("geç gelen satır") << QByteArray("A1:C3") << uc + satir(2) << 3 << 3 << 3;
        // Row 2000000 is beyond the 1048576 rows of a sheet, so it is skipped and does not
        // unsettle the declared end.
        QTest::newRow("sayfa dışı satır") << QByteArray("A1:C3") << uc + satir(2000000) << 3 << 3 << 3;
        QTest::newRow("ötesi bozuk") << QByteArray("A1:C3") << uc + "<b></c>" << 3 << 3 << -1;
    }
    void bildirilenAralik()
    {
        QFETCH(QByteArray, boyut);
        QFETCH(QByteArray, satirlar);
        QFETCH(int, bildirilen);
        QFETCH(int, sonra);
        QFETCH(int, toplam);
        test::ElKitap ek;
        ek.sayfalar.push_back({QStringLiteral("S"), test::sayfa_xml(satirlar, boyut), {}});
        // Opened from memory, so these cases need no file.
        auto kitap = xl::Kitap::bellekten(test::zip_bayt(ek.girdiler()));
        auto s = kitap.ac(0);
        QCOMPARE(s.son_satir().value_or(-1), bildirilen);
        Satir satir;
        int n = 0;
        // Reads exactly the declared rows, or three if none are declared. The count is tested
        // first, because one call too many would already deliver a row past the declared end or
        // raise the waiting error.
        while (n < (bildirilen > 0 ? bildirilen : 3) && s.sonraki(satir))
            ++n;
        QCOMPARE(s.son_satir().value_or(-1), sonra);
        if (toplam < 0) {
            // The rows before the damage have arrived intact, and the error comes with the next
            // call. It is raised once; after it the sheet is simply at its end.
            QVERIFY_THROWS_EXCEPTION(hata::BicimHatasi, s.sonraki(satir));
            QVERIFY(!s.sonraki(satir));
            return;
        }
        while (s.sonraki(satir))
            ++n;
        QCOMPARE(n, toplam);
        // Once the declared end has been passed, further reading does not change the answer.
        QCOMPARE(s.son_satir().value_or(-1), sonra);
    }

    // Strict namespaces, prefixed elements, absolute targets, a workbook
    // elsewhere: all the same to the reader.
    void paketCesitleri_data()
    {
        QTest::addColumn<bool>("strict");
        QTest::addColumn<bool>("onekli");
        QTest::addColumn<bool>("mutlak");
        QTest::addColumn<QString>("kitap");
        QTest::addColumn<QString>("dosya");
        QTest::newRow("olagan") << false << false << false << "xl/workbook.xml"
                                << "a.xlsx";
        QTest::newRow("strict") << true << false << false << "xl/workbook.xml"
                                << "b.xlsx";
        QTest::newRow("onekli") << false << true << false << "xl/workbook.xml"
                                << "c.xlsx";
        QTest::newRow("strict onekli mutlak") << true << true << true << "xl/workbook.xml"
                                              << "d.xlsx";
        QTest::newRow("baska yerde") << false << false << true << "kitap/ana.xml"
                                     << "e.xlsx";
        QTest::newRow("makrolu") << false << false << false << "xl/workbook.xml"
                                 << "f.xlsm";
    }
    void paketCesitleri()
    {
        QFETCH(bool, strict);
        QFETCH(bool, onekli);
        QFETCH(bool, mutlak);
        QFETCH(QString, kitap);
        QFETCH(QString, dosya);
        test::ElKitap ek;
        ek.strict = strict;
        ek.onekli = onekli;
        ek.mutlak_hedef = mutlak;
        ek.kitap_girdisi = kitap;
        ek.paylasilan = test::metinler_xml({QStringLiteral("bir"), QStringLiteral("iki")});
        ek.stiller = test::stiller_xml({0, 14});
        // A chart sheet comes first, so the worksheet is not the first entry in the workbook and
        // must still be the only one listed.
        ek.sayfalar.push_back({QStringLiteral("Grafik"), "<chartsheet xmlns=\"x\"/>", {}, true});
        ek.sayfalar.push_back({QStringLiteral("Ana"),
                               test::sayfa_xml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c><c r=\"B1\" s=\"1\">"
                                               "<v>45356</v></c></row>"),
                               QStringLiteral("veryHidden")});
        auto girdiler = ek.girdiler();
        // A macro workbook carries one more part, which the reader has to pass over.
        if (dosya.endsWith(u"m"))
            girdiler.emplace_back(QStringLiteral("xl/vbaProject.bin"), QByteArray("\xD0\xCF\x11\xE0 makro", 10));
        test::zip_yaz(yol(dosya.toUtf8().constData()), girdiler);
        const auto o = hepsini_oku(yol(dosya.toUtf8().constData()));
        QCOMPARE(int(o.size()), 1);
        QCOMPARE(o[0].ad, QStringLiteral("Ana"));
        // veryHidden counts as hidden too.
        QVERIFY(o[0].gizli);
        HUCRE(hucre(o[0].satirlar, 1, 1), M("iki"));
        HUCRE(hucre(o[0].satirlar, 1, 2), TS(2024, 3, 5));
    }

    // The sheet reaches the reader in chunks: a long one has characters of
    // several bytes cut at chunk boundaries.
    void kodlamalar_data()
    {
        QTest::addColumn<bool>("utf16");
        QTest::addColumn<int>("satir");
        QTest::newRow("utf-16 kisa") << true << 1;
        QTest::newRow("utf-8 uzun") << false << 7000;
        QTest::newRow("utf-16 uzun") << true << 7000;
    }
    void kodlamalar()
    {
        QFETCH(bool, utf16);
        QFETCH(int, satir);
        // The text mixes characters of one to four UTF-8 bytes, and the last symbol is a surrogate
        // pair in UTF-16. The growing row number changes the row length, so chunk boundaries fall
        // at different places within a character.
        QByteArray satirlar;
        for (int i = 1; i <= satir; ++i)
            satirlar += "<row r=\"" + QByteArray::number(i) + "\"><c r=\"A" + QByteArray::number(i) +
                        "\" t=\"inlineStr\"><is><t>Şük ğİı€𝄞 " + QByteArray::number(i) + "</t></is></c></row>";
        test::ElKitap ek;
        // Only a placeholder: the sheet part is replaced below, after the package entries have
        // been listed.
        ek.sayfalar.push_back({QStringLiteral("S"), SATIR1, {}});
        auto g = ek.girdiler();
        for (auto& [ad, veri] : g)
            if (ad.endsWith(u"sheet1.xml")) {
                veri = test::sayfa_xml(satirlar);
                if (utf16) {
                    QString s = QString::fromUtf8(veri);
                    // The XML declaration has to name the encoding that the bytes really have.
                    s.replace(QStringLiteral("UTF-8"), QStringLiteral("UTF-16"));
                    // FF FE marks little-endian order, which is what utf16() yields on a
                    // little-endian machine. size() counts 16-bit units, hence twice as many
                    // bytes.
                    veri =
                        QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
                }
                // Keeps the long cases meaningful: if the rows ever shrink to 262144 bytes or
                // less, the test fails instead of quietly no longer crossing chunk boundaries.
                QVERIFY(satir == 1 || veri.size() > 4 * 64 * 1024);
            }
        test::zip_yaz(yol("kodlama.xlsx"), g);
        const auto o = hepsini_oku(yol("kodlama.xlsx"));
        QCOMPARE(int(o[0].satirlar.size()), satir);
        for (int i = 1; i <= satir; ++i)
            QCOMPARE(duz_metin(hucre(o[0].satirlar, i, 1)), QStringLiteral("Şük ğİı€𝄞 %1").arg(i));
    }

    // Every broken input ends in an error with a text to show, and leaves no
    // file open.
    void bozukDosyalar_data()
    {
        // parca is a piece of the expected message, so the wording around it may change. The files
        // are made here, once, before the first row runs.
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<QString>("parca");

        const QString k = m_klasor.path() + u'/';
        QTest::newRow("yok") << k + "yok.xlsx"
                             << "Dosya bulunamadı";
        {
            // The inner block closes the file, so its text is on disk before the test reads it.
            QFile f(k + "metin.xlsx");
            f.open(QIODevice::WriteOnly);
            f.write("bu bir tablo değil\n");
        }
        QTest::newRow("zip degil") << k + "metin.xlsx"
                                   << "Excel çalışma kitabı değil";
        // A proper zip archive that merely has no workbook in it.
        test::zip_yaz(k + "bos.xlsx", {{QStringLiteral("okubeni.txt"), "merhaba"}});
        QTest::newRow("kitapsiz zip") << k + "bos.xlsx"
                                      << "çalışma kitabı yok";

        test::ElKitap ek;
        ek.paylasilan = test::metinler_xml({QStringLiteral("İŞARET1234")});
        ek.sayfalar.push_back(
            {QStringLiteral("S"), test::sayfa_xml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"), {}});
        // Stored without compression, so the marker text can be found and changed in the raw
        // bytes.
        QByteArray saglam = test::zip_bayt(ek.girdiler(), false);
        {
            QByteArray b = saglam;
            // Only the last digit differs and the length stays the same, so the checksum alone
            // gives the change away.
            degistir(b, "İŞARET1234", "İŞARET1235");
            yaz(k + "crc.xlsx", b);
        }
        QTest::newRow("crc") << k + "crc.xlsx"
                             << "CRC";
        // The central directory of a zip stands at its end and is lost with the cut, so the rest
        // no longer opens as an archive.
        yaz(k + "kesik.xlsx", saglam.left(saglam.size() * 2 / 3));
        QTest::newRow("kesik") << k + "kesik.xlsx"
                               << "değil";
        {
            QByteArray b = test::zip_bayt(ek.girdiler(), true);
            // Garble the middle of the deflated workbook part.
            const auto yerel = b.indexOf("xl/workbook.xml") - 30;
            // The data follow the 30 fixed header bytes, the 15 characters of the name and an
            // extra field whose length is stored low byte first at offsets 28 and 29. The casts
            // keep bytes above 127 from counting as negative.
            const auto veri = yerel + 30 + 15 + quint8(b[yerel + 28]) + 256 * quint8(b[yerel + 29]);
            // XOR with a non-zero value changes each of the 20 bytes, and the sizes in the headers
            // still fit.
            for (int j = 10; j < 30; ++j)
                b[veri + j] = char(b[veri + j] ^ 0x5A);
            yaz(k + "sikisik.xlsx", b);
        }
        QTest::newRow("bozuk sikistirma") << k + "sikisik.xlsx"
                                          << "bozuk";

        // Makes a one-sheet workbook from raw sheet bytes, so the damage is in the XML while the
        // zip around it is sound.
        auto ek_bozuk = [&](const char* ad, const QByteArray& sayfa, const QByteArray& metinler = {}) {
            test::ElKitap e;
            e.paylasilan = metinler;
            e.sayfalar.push_back({QStringLiteral("S"), sayfa, {}});
            e.yaz(k + QString::fromUtf8(ad));
        };
        ek_bozuk("xml1.xlsx", test::sayfa_xml("<row r=\"1\"><c r=\"A1\"><v>1</v></row>"));
        QTest::newRow("kapanmayan etiket") << k + "xml1.xlsx"
                                           << "XML hatası";
        ek_bozuk("xml2.xlsx", test::sayfa_xml("<row r=\"1\"><c r=\"A1\" t=s><v>1</v></c></row>"));
        QTest::newRow("tirnaksiz oznitelik") << k + "xml2.xlsx"
                                             << "XML hatası";
        ek_bozuk("xml3.xlsx", test::sayfa_xml("<row r=\"1\"><c r=\"A1\" t=\"str\"><v>&bilinmez;</v></c></row>"));
        QTest::newRow("bilinmeyen varlik") << k + "xml3.xlsx"
                                           << "XML hatası";
        ek_bozuk("xml4.xlsx", test::sayfa_xml(SATIR1).left(300));
        QTest::newRow("yarida biten") << k + "xml4.xlsx"
                                      << "XML hatası";
        // The declaration alone is enough for the refusal, even though the entity is not used.
        ek_bozuk("xml5.xlsx", "<!DOCTYPE x [<!ENTITY a \"aaaa\">]><worksheet/>");
        QTest::newRow("dtd") << k + "xml5.xlsx"
                             << "DTD";
        // One text past 32 MiB: refused before the reader buffers more.
        ek_bozuk("xml6.xlsx", test::sayfa_xml("<row r=\"1\"><c r=\"A1\" t=\"str\"><v>" + QByteArray(33 << 20, 'x') +
                                              "</v></c></row>"));
        QTest::newRow("dev metin") << k + "xml6.xlsx"
                                   << "çok büyük";
        // The table holds one text, index 0, and the cell asks for index 3.
        ek_bozuk("paylasilan.xlsx", test::sayfa_xml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>3</v></c></row>"),
                 test::metinler_xml({QStringLiteral("tek")}));
        QTest::newRow("paylasilan metin disi") << k + "paylasilan.xlsx"
                                               << "paylaşılan metne";
        {
            test::ElKitap e;
            e.sayfalar.push_back({QStringLiteral("S"), test::sayfa_xml(SATIR1), {}});
            auto g = e.girdiler();
            // Gives the sheet list a wrong closing tag; the message then has to name the workbook
            // part instead of a sheet.
            for (auto& [ad, veri] : g)
                if (ad == u"xl/workbook.xml")
                    veri.replace("</sheets>", "</sheet>");
            test::zip_yaz(k + "kitapxml.xlsx", g);
        }
        QTest::newRow("bozuk kitap") << k + "kitapxml.xlsx"
                                     << "xl/workbook.xml okunamadı";
        {
            // A declared size above the limit.
            QByteArray b = test::zip_bayt(ek.girdiler(), false);
            const QByteArray ad = "xl/sharedStrings.xml";
            const auto yerel = b.indexOf(ad) - 30;
            // The last occurrence of the name belongs to the central directory, where 46 fixed
            // bytes come before it and the uncompressed size stands at offset 24.
            const auto merkez = b.lastIndexOf(ad) - 46;
            le32(b, yerel + 22, 300u << 20);
            // Claims 314572800 bytes for a part that is really tiny, so the refusal has to come
            // from the declared number alone.
            le32(b, merkez + 24, 300u << 20);
            yaz(k + "buyukbildirim.xlsx", b);
        }
        QTest::newRow("bildirilen boyut") << k + "buyukbildirim.xlsx"
                                          << "çok büyük";
    }
    void bozukDosyalar()
    {
        QFETCH(QString, dosya);
        QFETCH(QString, parca);
        // Counted before the file is opened, to compare with the count after the failure.
        const int acik = test::acik_dosya_sayisi();
        try {
            hepsini_oku(dosya);
            QFAIL("hata beklenirdi");
        } catch (const hata::Hata& h) {
            // Catches the common base type, since the cases end in different kinds of error. By
            // now the Kitap has been destroyed by unwinding, which the count below relies on.
            QVERIFY2(h.metin().contains(parca), qPrintable(h.metin()));
        }
        QCOMPARE(test::acik_dosya_sayisi(), acik);
    }

    // A part that inflates past the limit while declaring a small size: the
    // reader stops as soon as it passes the declared size, instead of filling
    // memory.
    void sismeSiniri()
    {
        const QString y = yol("bomba.xlsx");
        test::ElKitap ek;
        ek.paylasilan = test::metinler_xml({QStringLiteral("a")});
        ek.sayfalar.push_back({QStringLiteral("S"), test::sayfa_xml(SATIR1), {}});
        QByteArray b = test::paketle(ek, {sisme(EN_BUYUK_SISME)});
        const QByteArray ad = "xl/sharedStrings.xml";
        const auto yerel = b.indexOf(ad) - 30;
        const auto merkez = b.lastIndexOf(ad) - 46;
        // Confirms by their signatures that both positions are real header starts before anything
        // is overwritten; a wrong hit would damage other bytes and raise a different error.
        QCOMPARE(b.mid(yerel, 4), QByteArray("PK\x03\x04", 4));
        QCOMPARE(b.mid(merkez, 4), QByteArray("PK\x01\x02", 4));
        // Both headers get the same false size, so they agree with each other and only the
        // inflated data contradict them.
        le32(b, yerel + 22, 1000);
        le32(b, merkez + 24, 1000);
        yaz(y, b);
        const int acik = test::acik_dosya_sayisi();
        try {
            hepsini_oku(y);
            QFAIL("hata beklenirdi");
        } catch (const hata::Hata& h) {
            // The full message is compared, because it shows which check stopped the reading: the
            // one against the declared size, not the one for parts that are too large.
            QCOMPARE(h.metin(),
                     QStringLiteral("Çalışma kitabı bozuk: xl/sharedStrings.xml bildirdiği boyuttan büyük."));
        }
        QCOMPARE(test::acik_dosya_sayisi(), acik);
    }

private:
    // One MiB above the reader's limit for a part, so the few bytes that sisme() rounds away
    // cannot bring it back under.
    static constexpr qint64 EN_BUYUK_SISME = xl::EN_BUYUK_GIRDI + 1024 * 1024;
};

// Supplies main() with a core application and no GUI. The class with Q_OBJECT is defined in this
// source file, so its moc output has to be included below it.
QTEST_GUILESS_MAIN(XlsxOkuyucuTesti)
#include "xlsx_okuyucu_testi.moc"
