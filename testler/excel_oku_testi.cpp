// Old wage workbooks: cell readers, the sheet parser and the import.
#include "cekirdek/excel_oku.h"
#include "cekirdek/odeme.h"
#include "cekirdek/personel.h"

#include "ortak/xlsx_fikstur.h"
#include "ortak/yardimci.h"

#include <QtTest>

#include <sys/resource.h>
#include <xlsxwriter.h>

using namespace excel;

// Tests the reading of wage workbooks from single cells up to the import into the database. Parser
// tests fill a BellekSayfa by 1-based row and column and pass a copy to sayfa_oku through oku().
// File tests write an .xlsx with libxlsxwriter or ElKitap and read it back with dosya_oku. Import
// tests give OkunanSayfa values, built by hand or parsed, to aktar() and then query a temporary
// database. The declaration here lets HucreDegeri serve as a column type in the data tables.
Q_DECLARE_METATYPE(excel::HucreDegeri)

namespace {

// Text cell. The literals hold Turkish letters, so they are decoded as UTF-8.
HucreDegeri M(const char* s)
{
    return QString::fromUtf8(s);
}
// Integer cell. It is kept apart from R because the readers tell the two apart: 5 reads as "5" and
// 5.0 as "5.0".
HucreDegeri T(qint64 n)
{
    return n;
}
HucreDegeri R(double x)
{
    return x;
}
// Date and time cell, given as year, month, day, hour, minute. UTC keeps the local time zone and
// its clock changes out of the comparisons.
HucreDegeri TS(int y, int a, int g, int s = 0, int d = 0)
{
    return QDateTime(QDate(y, a, g), QTime(s, d), Qt::UTC);
}

// Columns of the usual layout: day 1 in C, then wage, date, amount, method.
constexpr int GUN1 = 3, YEV = 34, TAR = 35, ODE = 36, SEK = 37;

// A worksheet held in memory, handed out row by row like the reader does.
class BellekSayfa : public SatirKaynagi
{
public:
    // son is the last row the sheet claims to have. It is independent of the rows really stored,
    // and nullopt means that the sheet claims none.
    explicit BellekSayfa(QString ad = QStringLiteral("Ali Veli 2024"), std::optional<int> son = 200)
        : m_ad(std::move(ad)), m_son(son)
    {
    }

    // The usual top: headings in row 1 and day numbers in row 2 from C.
    static BellekSayfa olagan(const QString& ad = QStringLiteral("Ali Veli 2024"))
    {
        BellekSayfa s(ad);
        s.koy(1, YEV, M("GÜNLÜK RİREVOR"));
        s.koy(1, TAR, M("TARİH"));
        s.koy(1, ODE, M("ÖDEME"));
        s.koy(1, SEK, M("ÖDEME ŞEKLİ"));
        s.gun_satiri(2, GUN1);
        return s;
    }

    // Row and column count from 1, and the column must lie within a Satir. Missing rows are added
    // empty up to the wanted one: koy(10, 1, ...) on a one-row sheet creates rows 2 to 10.
    void koy(int satir, int sutun, HucreDegeri d)
    {
        while (int(m_satirlar.size()) < satir)
            m_satirlar.emplace_back();
        m_satirlar[size_t(satir - 1)][size_t(sutun - 1)] = std::move(d);
    }
    // Writes 1 to 31 into neighbouring columns starting at sutun, as integers or, with gercek, as
    // reals.
    void gun_satiri(int satir, int sutun, bool gercek = false)
    {
        for (int k = 1; k <= 31; ++k)
            koy(satir, sutun + k - 1, gercek ? R(k) : T(k));
    }
    // Day g sits in column GUN1 + g - 1, so day 1 is column 3 and day 31 is column 33, right
    // before the wage column 34.
    void isaretle(int satir, std::initializer_list<int> gunler, const char* isaret = "x")
    {
        for (int g : gunler)
            koy(satir, GUN1 + g - 1, M(isaret));
    }
    // Overwrites all three payment cells; an argument left empty clears its cell.
    void odeme(int satir, HucreDegeri tarih, HucreDegeri tutar, HucreDegeri sekil = {})
    {
        koy(satir, TAR, std::move(tarih));
        koy(satir, ODE, std::move(tutar));
        koy(satir, SEK, std::move(sekil));
    }

    QString ad() const override { return m_ad; }
    std::optional<int> son_satir() const override { return m_son; }
    // Copies the next row out and moves on. At the end it returns false and leaves satir as it
    // was.
    bool sonraki(Satir& satir) override
    {
        if (m_i >= m_satirlar.size())
            return false;
        satir = m_satirlar[m_i++];
        return true;
    }

    // The read position is a member and travels with a copy, so a sheet that was read directly
    // must be rewound before it is read again.
    void bastan() { m_i = 0; }

private:
    QString m_ad;
    std::optional<int> m_son;
    std::vector<Satir> m_satirlar;
    size_t m_i = 0;
};

// Takes the sheet by value: the parser advances the copy's read position, and the caller can go on
// changing its own sheet and read it again.
std::optional<OkunanSayfa> oku(BellekSayfa s)
{
    return sayfa_oku(s);
}

// Keeps the given order and any repeats, since the parser's day lists are compared in reading
// order.
QList<QDate> tarihler(int yil, int ay, std::initializer_list<int> gunler)
{
    QList<QDate> l;
    for (int g : gunler)
        l << QDate(yil, ay, g);
    return l;
}

// A workbook written by a real writer with the usual layout.
void olagan_sayfa(lxw_workbook* wb, const char* ad, int yil_tarih_format_seri, lxw_format* tarih)
{
    // libxlsxwriter counts rows and columns from 0 while the layout constants count from 1, hence
    // the - 1 throughout.
    lxw_worksheet* ws = workbook_add_worksheet(wb, ad);
    worksheet_write_string(ws, 0, YEV - 1, "GÜNLÜK RİREVOR", nullptr);
    worksheet_write_string(ws, 0, TAR - 1, "TARİH", nullptr);
    worksheet_write_string(ws, 0, ODE - 1, "ÖDEME", nullptr);
    worksheet_write_string(ws, 0, SEK - 1, "ÖDEME ŞEKLİ", nullptr);
    for (int k = 1; k <= 31; ++k)
        worksheet_write_number(ws, 1, lxw_col_t(GUN1 - 1 + k - 1), k, nullptr);
    static const char* const aylar[] = {"OCAK",   "ŞUBAT",   "MART",  "NİSAN", "MAYIS", "HAZİRAN",
                                        "TEMMUZ", "AĞUSTOS", "EYLÜL", "EKİM",  "KASIM", "ARALIK"};
    // The months fill sheet rows 3 to 14, so Ocak is row 3 and Mart is row 5.
    for (int a = 0; a < 12; ++a)
        worksheet_write_string(ws, lxw_row_t(2 + a), 0, aylar[a], nullptr);
    // The name goes into B3, directly left of the column of day 1.
    worksheet_write_string(ws, 2, 1, "Ayşe Yılmaz", nullptr);
    // Ocak: days 2, 3; Mart: day 31 with a wage; a payment in row 4.
    worksheet_write_string(ws, 2, lxw_col_t(GUN1 - 1 + 1), "x", nullptr);
    // Upper case and surrounding blanks must still count as a mark.
    worksheet_write_string(ws, 2, lxw_col_t(GUN1 - 1 + 2), " X ", nullptr);
    worksheet_write_number(ws, 2, YEV - 1, 1500, nullptr);
    worksheet_write_string(ws, 4, lxw_col_t(GUN1 - 1 + 30), "x", nullptr);
    // The wage is given as text with Turkish separators and a currency, and must read as 175050
    // kuruş.
    worksheet_write_string(ws, 4, YEV - 1, "1.750,50 TL", nullptr);
    // Excel stores a date as a day number; the cell format is what makes it a date. 45356 is 5
    // March 2024, and the payment keeps that date although it stands in the row of Nisan.
    worksheet_write_number(ws, 3, TAR - 1, yil_tarih_format_seri, tarih);
    worksheet_write_number(ws, 3, ODE - 1, 2000.5, nullptr);
    worksheet_write_string(ws, 3, SEK - 1, "havale", nullptr);
    // The formula carries a stored result of 4001. A reader that took stored results would report
    // a second payment here.
    worksheet_write_formula_num(ws, 5, ODE - 1, "=AJ4*2", nullptr, 4001);
}

// For queries that are sure to give one value, such as COUNT or COALESCE: the result is
// dereferenced without a check.
qint64 say(veri::Veri& v, const char* sql, const veri::Parametreler& p = {})
{
    return v.deger(QString::fromUtf8(sql), p)->tamsayi();
}

// Builds a parser result by hand, so that import tests do not depend on the parser. ucret maps a
// month from 1 to 12 to a wage in kuruş; kisi and uyarilar stay at their defaults.
OkunanSayfa el_sayfa(std::optional<int> yil, QList<QDate> gunler = {}, std::map<int, qint64> ucret = {},
                     QList<OkunanOdeme> odemeler = {})
{
    OkunanSayfa s;
    s.ad = QStringLiteral("Sayfa");
    s.yil = yil;
    s.gunler = std::move(gunler);
    s.rirevor = std::move(ucret);
    s.odemeler = std::move(odemeler);
    return s;
}

// Puts the wage history into comparable lines of start date and kuruş, for example
// "2024-03-01=120000".
QStringList ucretler(veri::Veri& v, qint64 pid)
{
    QStringList l;
    for (const auto& u : P::ucretler(v, pid))
        l << u.baslangic + u'=' + QString::number(u.rirevor);
    return l;
}

// This is the highest resident size the process has reached, in kilobytes on Linux. It never
// falls, so a difference of two readings shows growth beyond the earlier peak.
long tepe_bellek_kb()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss;
}

} // namespace

// The slots go from cell readers over the sheet parser and workbook files to the import. They
// share one temporary folder, so the file names must differ between tests, and no test may create
// yok.xlsx, which stands for a missing file.
class ExcelOkuTesti : public QObject
{
    Q_OBJECT

    QTemporaryDir m_klasor;
    QString yol(const char* ad) const { return m_klasor.filePath(QString::fromUtf8(ad)); }

private slots:
    // -----------------------------------------------------------------------
    // Cell readers.

    void metin_data()
    {
        QTest::addColumn<HucreDegeri>("d");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("bos") << HucreDegeri() << "";
        // A tab and a no-break space count as blanks too, so nothing is left of this cell.
        QTest::newRow("bosluklar") << M(" \t\u00a0 ") << "";
        QTest::newRow("satir sonlu") << M("  GÜNLÜK \n  RIREVOR ") << "GÜNLÜK RIREVOR";
        QTest::newRow("degismez") << M("Ali Veli") << "Ali Veli";
        QTest::newRow("tamsayi") << T(5) << "5";
        QTest::newRow("gercek") << R(5.0) << "5.0";
        // A formula arrives as text starting with an equals sign; this reader passes it through,
        // while the date and amount readers give nothing for it.
        QTest::newRow("formul") << M("=A1*2") << "=A1*2";
        QTest::newRow("dogruluk") << HucreDegeri(true) << "True";
        QTest::newRow("tarih") << TS(2024, 3, 5) << "2024-03-05 00:00:00";
        QTest::newRow("saat") << HucreDegeri(QTime(9, 30)) << "09:30:00";
    }
    void metin()
    {
        QFETCH(HucreDegeri, d);
        QFETCH(QString, beklenen);
        QCOMPARE(_metin(d), beklenen);
    }

    void ay_data()
    {
        QTest::addColumn<HucreDegeri>("d");
        QTest::addColumn<int>("ay"); // 0: none
        QTest::newRow("OCAK") << M("OCAK") << 1;
        QTest::newRow("Ocak") << M("Ocak") << 1;
        QTest::newRow("bosluklu") << M("  ocak \n") << 1;
        QTest::newRow("ARALIK") << M("ARALIK") << 12;
        QTest::newRow("ŞUBAT") << M("ŞUBAT") << 2;
        QTest::newRow("NİSAN") << M("NİSAN") << 4;
        // By the same casing NISAN becomes nısan, with a dotless ı, and that is not the month
        // nisan. Such spellings must give no month.
        QTest::newRow("NISAN latin I") << M("NISAN") << 0;
        QTest::newRow("HAZIRAN latin I") << M("HAZIRAN") << 0;
        QTest::newRow("EKIM latin I") << M("EKIM") << 0;
        QTest::newRow("kisaltma") << M("Oca") << 0;
        // The whole cell must be the month's name; neither a shortened name nor one with a year
        // added is accepted.
        QTest::newRow("yilli") << M("Ocak 2024") << 0;
        // A number is not taken as a month, even when it lies between 1 and 12.
        QTest::newRow("sayi") << T(1) << 0;
        QTest::newRow("bos") << HucreDegeri() << 0;
        QTest::newRow("SUBAT") << M("SUBAT") << 0;
    }
    void ay()
    {
        QFETCH(HucreDegeri, d);
        QFETCH(int, ay);
        QCOMPARE(_ay(d).value_or(0), ay);
    }

    void tarih_data()
    {
        QTest::addColumn<HucreDegeri>("d");
        QTest::addColumn<QDate>("beklenen"); // null: none
        const QDate t(2024, 3, 5);
        QTest::newRow("noktali") << M("5.3.2024") << t;
        QTest::newRow("egik") << M("05/03/2024") << t;
        // The two separators may differ within one date.
        QTest::newRow("karisik") << M("5/3.2024") << t;
        QTest::newRow("bosluklu") << M(" 5.3.2024 ") << t;
        // Nisan has 30 days. A well-formed text that names no calendar day gives no date and is
        // not moved to the next month.
        QTest::newRow("31 nisan") << M("31.04.2024") << QDate();
        QTest::newRow("29 subat 2023") << M("29.02.2023") << QDate();
        // Years need four digits; the century is not guessed.
        QTest::newRow("iki haneli yil") << M("05.03.24") << QDate();
        // A time is refused after the dotted form but accepted after the ISO form below.
        QTest::newRow("saatli noktali") << M("05.03.2024 10:00") << QDate();
        QTest::newRow("iso") << M("2024-03-05") << t;
        QTest::newRow("iso saatli") << M("2024-03-05 10:00") << t;
        QTest::newRow("iso temel") << M("20240305") << t;
        // ISO week 10 of 2024 begins on Monday 4 March, so its day 2 is Tuesday 5 March.
        QTest::newRow("iso hafta") << M("2024-W10-2") << t;
        QTest::newRow("iso gecersiz") << M("2024-02-30") << QDate();
        QTest::newRow("tarihsaat") << TS(2024, 3, 5, 14, 30) << t;
        QTest::newRow("tarih") << HucreDegeri(t) << t;
        QTest::newRow("bos") << HucreDegeri() << QDate();
        // 45356 is the day number of 5 March 2024, but a plain number without a date type is not
        // read as a date.
        QTest::newRow("seri sayi") << R(45356.0) << QDate();
        QTest::newRow("formul") << M("=TODAY()") << QDate();
        QTest::newRow("yil sifir") << M("1.1.0000") << QDate();
    }
    void tarih()
    {
        QFETCH(HucreDegeri, d);
        QFETCH(QDate, beklenen);
        QCOMPARE(_tarih(d).value_or(QDate()), beklenen);
    }

    void tutar_data()
    {
        QTest::addColumn<HucreDegeri>("d");
        QTest::addColumn<qint64>("beklenen"); // 0: none
        QTest::newRow("bos") << HucreDegeri() << qint64(0);
        // A formula gives no amount, whatever it would compute.
        QTest::newRow("formul") << M("=A1*2") << qint64(0);
        QTest::newRow("bosluklu formul") << M("  =A1") << qint64(0);
        QTest::newRow("sifir") << T(0) << qint64(0);
        QTest::newRow("eksi") << T(-5) << qint64(0);
        // The dot is a thousands separator, so this is -1500 lira. Negative amounts give nothing.
        QTest::newRow("eksi metin") << M("-1.500") << qint64(0);
        QTest::newRow("harfler") << M("bin lira") << qint64(0);
        QTest::newRow("bos metin") << M("") << qint64(0);
        QTest::newRow("tarihsaat") << TS(2024, 3, 5) << qint64(0);
        // Cells hold lira and results are kuruş: 1500 becomes 150000.
        QTest::newRow("tamsayi") << T(1500) << qint64(150000);
        QTest::newRow("gercek") << R(1500.5) << qint64(150050);
        QTest::newRow("turkce metin") << M("1.500,50") << qint64(150050);
        QTest::newRow("TL") << M("2.000 TL") << qint64(200000);
        // A true cell counts as the number 1, hence 100 kuruş; a false one is zero and gives
        // nothing.
        QTest::newRow("dogru") << HucreDegeri(true) << qint64(100);
        QTest::newRow("yanlis") << HucreDegeri(false) << qint64(0);
        // The number fits into 64 bits as lira, but multiplied by 100 it is about ten times too
        // large. It must give no amount and not wrap around.
        QTest::newRow("tasan tamsayi") << T(std::numeric_limits<qint64>::max() / 10) << qint64(0);
        QTest::newRow("tasan gercek") << R(1e300) << qint64(0);
        QTest::newRow("tasan metin") << M("99999999999999999999") << qint64(0);
    }
    void tutar()
    {
        QFETCH(HucreDegeri, d);
        QFETCH(qint64, beklenen);
        // An empty result and an amount of 0 look the same in this comparison.
        QCOMPARE(_tutar(d).value_or(0), beklenen);
    }

    void ayAdlari()
    {
        QCOMPARE(AY_ADLARI.tablo().size(), 12);
        QCOMPARE(AY_ADLARI.bul(QStringLiteral("ağustos")), std::optional<int>(8));
        QCOMPARE(AY_ADLARI.bul(QStringLiteral("Ağustos")), std::nullopt); // keys are lower case
    }

    // -----------------------------------------------------------------------
    // Sheet parser.

    // The usual layout, written by a real writer and read from the file.
    void olaganKitap()
    {
        const QString y = yol("olagan.xlsx");
        {
            test::CSayilari c;
            lxw_workbook* wb = workbook_new(y.toUtf8().constData());
            lxw_format* tarih = workbook_add_format(wb);
            format_set_num_format(tarih, "DD.MM.YYYY");
            olagan_sayfa(wb, "Ayşe 2024", 45356, tarih);
            // libxlsxwriter writes the file when the workbook is closed, so this must succeed
            // before anything is read.
            QCOMPARE(int(workbook_close(wb)), int(LXW_NO_ERROR));
        }
        const auto l = dosya_oku(y);
        QCOMPARE(l.size(), 1);
        const auto& s = l[0];
        QCOMPARE(s.ad, QStringLiteral("Ayşe 2024"));
        QCOMPARE(s.kisi, QStringLiteral("Ayşe Yılmaz"));
        QCOMPARE(s.yil, std::optional<int>(2024));
        // Days come in row order: two marks from Ocak, then the one in Mart.
        QCOMPARE(s.gunler, tarihler(2024, 1, {2, 3}) + tarihler(2024, 3, {31}));
        // The wages are keyed by month: 1500 lira for month 1 and the text 1.750,50 TL for month
        // 3. Months without a wage cell get no entry.
        QCOMPARE(s.rirevor, (std::map<int, qint64>{{1, 150000}, {3, 175050}}));
        QCOMPARE(s.odemeler.size(), 1);
        // "havale" is stored under the name EFT, and 2000.5 lira becomes 200050 kuruş. The last
        // field, the note, stays empty because the payment has a date of its own.
        QCOMPARE(s.odemeler[0], (OkunanOdeme{QDate(2024, 3, 5), 200050, QStringLiteral("EFT"), QString()}));
        QCOMPARE(s.uyarilar, QStringList());
    }

    void gunSatiri_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<int>("satir"); // 0: not recognised
        QTest::addColumn<int>("sutun");
        QTest::newRow("olagan") << 0 << 2 << GUN1;
        QTest::newRow("metin gunler") << 1 << 0 << 0;
        QTest::newRow("tarih gunler") << 2 << 0 << 0;
        // The search for the day numbers ends above row 7; row 4, in the last case, is still
        // found.
        QTest::newRow("yedinci satir") << 3 << 0 << 0;
        QTest::newRow("iki satir") << 4 << 0 << 0;
        QTest::newRow("2 ile baslar") << 5 << 0 << 0;
        QTest::newRow("atlanan sayi") << 6 << 0 << 0;
        QTest::newRow("gercekler") << 7 << 2 << GUN1;
        QTest::newRow("iki dizi ust kazanir") << 8 << 1 << 5;
        QTest::newRow("soldan ilk tutan") << 9 << 3 << 2;
        QTest::newRow("ilk sutunda") << 10 << 4 << 1;
    }
    // durum picks the sheet to build; satir and sutun say where the run from 1 to 31 must be
    // found. Since the parser does not return that position, the test places a mark relative to it
    // and checks which day comes out.
    void gunSatiri()
    {
        QFETCH(int, durum);
        QFETCH(int, satir);
        QFETCH(int, sutun);
        BellekSayfa s;
        s.koy(1, 1, M("başlık"));
        switch (durum) {
        case 0:
            s.gun_satiri(2, GUN1);
            break;
        case 1:
            // Digits stored as text do not form a day row.
            for (int k = 1; k <= 31; ++k)
                s.koy(2, GUN1 + k - 1, HucreDegeri(QString::number(k)));
            break;
        case 2:
            // Ocak has 31 days, so all of these dates exist; still, date cells do not count as day
            // numbers.
            for (int k = 1; k <= 31; ++k)
                s.koy(2, GUN1 + k - 1, TS(2024, 1, k));
            break;
        case 3:
            s.gun_satiri(7, GUN1);
            break;
        // This sheet declares 100 rows but holds two, with nothing below the day numbers, and must
        // not be recognised.
        case 4:
            s = BellekSayfa(QStringLiteral("Ali 2024"), 100);
            s.koy(1, 1, M("başlık"));
            s.gun_satiri(2, GUN1);
            break;
        case 5:
            // The run is 2 to 32 and has no 1 to start from.
            for (int k = 1; k <= 31; ++k)
                s.koy(2, GUN1 + k - 1, T(k + 1));
            break;
        case 6:
            s.gun_satiri(2, GUN1);
            // Column GUN1 + 9 should hold day 10. With 12 there the run breaks after 9.
            s.koy(2, GUN1 + 9, T(12));
            break;
        case 7:
            s.gun_satiri(2, GUN1, true);
            s.koy(2, GUN1 + 4, R(5.9)); // the integer part counts
            break;
        case 8:
            // Two complete runs: the one in the upper row wins, although the other starts further
            // left.
            s.gun_satiri(1, 5);
            s.gun_satiri(3, 2);
            break;
        case 9:
            s.koy(3, 1, T(1)); // 1, then 1..31: the run from column 1 breaks at once
            s.gun_satiri(3, 2);
            break;
        case 10:
            s.gun_satiri(4, 1);
            break;
        }
        // Gives the sheets a row below the day numbers. Case 4 is left out because having no such
        // row is its point.
        if (durum != 4)
            s.koy(10, 1, M("OCAK"));
        const auto o = oku(s);
        QCOMPARE(o.has_value(), satir != 0);
        if (!o)
            return;
        // The found position shows through the marks read: day 2 of the row below.
        BellekSayfa t = s;
        // The mark goes one column right of the expected day 1. Had the parser settled on another
        // start column, the mark would come out as another day or not at all. When the run starts
        // in column 1, the month's name shares the cell of day 1.
        t.koy(satir + 1, 1, M("OCAK"));
        t.koy(satir + 1, sutun + 1, M("x"));
        t.bastan();
        const auto ot = oku(t);
        QVERIFY(ot);
        QCOMPARE(ot->gunler.value(0), QDate(2024, 1, 2));
    }

    void basliklar_data()
    {
        QTest::addColumn<QStringList>("basliklar"); // row 1 from column YEV - 2 on
        QTest::addColumn<QList<int>>("roller");     // columns of wage, date, amount, method (0 none)
        // The candidates start two columns left of the usual wage column, above the columns of
        // days 30 and 31.
        const int b = YEV - 2;
        QTest::newRow("olagan") << QStringList{{}, {}, "GÜNLÜK RİREVOR", "TARİH", "ÖDEME", "ÖDEME ŞEKLİ"}
                                << QList<int>{b + 2, b + 3, b + 4, b + 5};
        QTest::newRow("yevmiye basligi") << QStringList{{}, {}, "GÜNLÜK YEVMİYE", "TARİH", "ÖDEME", "ÖDEME ŞEKLİ"}
                                         << QList<int>{b + 2, b + 3, b + 4, b + 5};
        QTest::newRow("latin I yevmiye") << QStringList{{}, {}, "GÜNLÜK YEVMIYE", "TARİH", "ÖDEME", "ÖDEME ŞEKLİ"}
                                         << QList<int>{0, b + 3, b + 4, b + 5};
        QTest::newRow("latin I rirevor") << QStringList{{}, {}, "RIREVOR", "TARİH", "ÖDEME", "ÖDEME ŞEKLİ"}
                                         << QList<int>{0, b + 3, b + 4, b + 5};
        // The leftmost heading containing the word takes the role, even when it is really a title;
        // the proper wage heading further right is then ignored.
        QTest::newRow("soldaki baslik kazanir")
            << QStringList{"2024 yevmiye defteri", {}, "GÜNLÜK RİREVOR", "TARİH", "ÖDEME", "ÖDEME ŞEKLİ"}
            << QList<int>{b, b + 3, b + 4, b + 5};
        // A heading with both the payment and the date word is taken for neither role. Without a
        // date column the payment has no date and must be dropped.
        QTest::newRow("odeme tarihi rol almaz")
            << QStringList{{}, {}, "GÜNLÜK RİREVOR", "ÖDEME TARİHİ", "ÖDEME", "ŞEKİL"}
            << QList<int>{b + 2, 0, b + 4, 0};
        // Once the wage role is taken, a second heading with that word can still become the method
        // column.
        QTest::newRow("ikinci rol") << QStringList{{}, "yevmiye", "yevmiye şekli", "tarih", "ödeme", {}}
                                    << QList<int>{b + 1, b + 3, b + 4, b + 2};
    }
    void basliklar()
    {
        QFETCH(QStringList, basliklar);
        QFETCH(QList<int>, roller);
        BellekSayfa s;
        for (int i = 0; i < basliklar.size(); ++i)
            if (!basliklar[i].isEmpty())
                s.koy(1, YEV - 2 + i, HucreDegeri(basliklar[i]));
        s.gun_satiri(2, GUN1);
        // Row 3 holds a distinct value in every candidate column; the wage,
        // amount, date and method read show which column took which role.
        s.koy(3, 1, M("MART"));
        // The number before the first dot identifies the column: column 32 holds 3.3.2024 and
        // column 37 holds 8.3.2024. The same text can be read as an amount, a date or a method, so
        // one row serves all roles.
        for (int c = YEV - 2; c < YEV + 4; ++c)
            s.koy(3, c, HucreDegeri(QStringLiteral("%1.3.2024").arg(c - YEV + 5)));
        const auto o = oku(s);
        QVERIFY(o);
        const int yev = roller[0], tar = roller[1], ode = roller[2], sek = roller[3];
        // A cell "d.3.2024" is also an amount: "1.3.2024" reads as 132024 lira.
        const auto tutar_of = [&](int c) { return _tutar(HucreDegeri(QStringLiteral("%1.3.2024").arg(c - YEV + 5))); };
        // The row is labelled MART, so the wage is expected under month 3.
        if (yev)
            QCOMPARE(o->rirevor.at(3), *tutar_of(yev));
        else
            QVERIFY(o->rirevor.empty());
        if (!ode) {
            QVERIFY(o->odemeler.isEmpty());
            return;
        }
        if (!tar) {
            QVERIFY(o->odemeler.isEmpty()); // the first payment without a date is dropped
            return;
        }
        QCOMPARE(o->odemeler.size(), 1);
        QCOMPARE(o->odemeler[0].tarih, QDate(2024, 3, tar - YEV + 5));
        QCOMPARE(o->odemeler[0].tutar, *tutar_of(ode));
        // A method text that is not a known name is kept as written; without a method column the
        // payment becomes Diğer.
        QCOMPARE(o->odemeler[0].sekil, sek ? QStringLiteral("%1.3.2024").arg(sek - YEV + 5) : QStringLiteral("Diğer"));
    }

    void sayfaAdlari_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<int>("yil"); // 0: none
        QTest::addColumn<QString>("kisi");
        // With two years in the name the later one counts. Both are cut out of the person's name,
        // which leaves the dash.
        QTest::newRow("aralik") << "Ali 2023-2024" << 2024 << "Ali -";
        // The number in brackets, as a copied sheet carries it, does not become part of the name.
        QTest::newRow("kopya") << "Ali Veli 2024 (2)" << 2024 << "Ali Veli";
        QTest::newRow("yilsiz") << "Ali Veli" << 0 << "Ali Veli";
        QTest::newRow("yalniz yil") << "2025" << 2025 << "";
        // The year is found inside the longer run of digits, and the remaining 12 is left as the
        // name.
        QTest::newRow("rakam dizisi") << "202412" << 2024 << "12";
    }
    void sayfaAdlari()
    {
        QFETCH(QString, ad);
        QFETCH(int, yil);
        QFETCH(QString, kisi);
        // Row 3 holds no name cell, so the person's name must come from the sheet's name.
        BellekSayfa s = BellekSayfa::olagan(ad);
        s.koy(3, 1, M("OCAK"));
        s.isaretle(3, {1});
        s.koy(3, YEV, T(1000));
        s.odeme(3, M("2.1.2024"), T(50), M("nakit"));
        const auto o = oku(s);
        QVERIFY(o);
        QCOMPARE(o->yil.value_or(0), yil);
        QCOMPARE(o->kisi, kisi);
        // Wage and payment do not need the year from the sheet's name: a wage is kept by month,
        // and a payment has a full date.
        QCOMPARE(o->rirevor.at(1), qint64(100000));
        QCOMPARE(o->odemeler.size(), 1);
        QCOMPARE(o->odemeler[0].sekil, QStringLiteral("Nakit"));
        if (yil) {
            QCOMPARE(o->gunler, QList<QDate>{QDate(yil, 1, 1)});
            QCOMPARE(o->uyarilar, QStringList());
        } else {
            // A mark gives just a day and a month, so without a year no day can be formed and a
            // single warning says so.
            QVERIFY(o->gunler.isEmpty());
            QCOMPARE(o->uyarilar, QStringList{QStringLiteral("Sayfa adında yıl bulunamadı; günler aktarılamaz.")});
        }
    }

    void isaretler()
    {
        BellekSayfa s = BellekSayfa::olagan(QStringLiteral("Ali 2023"));
        s.koy(3, 2, M("Ali Veli"));
        s.koy(3, 1, M("OCAK"));
        s.isaretle(3, {1, 2});
        // Day 3, with a capital letter, a blank and a line break, still counts as marked.
        s.koy(3, GUN1 + 2, M(" X\n"));
        // This 1 and the ½ in the next cell are the two cells of the Ocak warning: they are filled
        // but are not an x.
        s.koy(3, GUN1 + 3, T(1));
        s.koy(3, GUN1 + 4, M("½"));
        s.koy(4, 1, M("ŞUBAT"));
        // 2023 is no leap year, so day 28 is taken and days 29, 30 and 31 give a warning line
        // apiece.
        s.isaretle(4, {28, 29, 30, 31});
        s.koy(5, 1, M("SUBAT")); // misspelt: no month
        s.isaretle(5, {1, 2});
        // This cell does not raise the count in the warning for row 5, which speaks of two marked
        // days.
        s.koy(5, GUN1 + 5, M("?"));
        // A payment is read even from a row without a month, because its date stands in its own
        // cell.
        s.odeme(5, M("01.02.2023"), T(100));
        // A second row for the same month. Its day 1 is listed again and its wage replaces the one
        // from row 3.
        s.koy(6, 1, M("ocak"));
        s.isaretle(6, {1});
        s.koy(3, YEV, T(1000));
        s.koy(6, YEV, T(1200));
        s.koy(7, 1, M("Mart"));
        // A formula gives no wage, so Mart must be missing from the map, and no warning is
        // expected for it.
        s.koy(7, YEV, M("=AH6*2"));
        const auto o = oku(s);
        QVERIFY(o);
        // The name in the cell left of day 1 goes before the shorter one in the sheet's name.
        QCOMPARE(o->kisi, QStringLiteral("Ali Veli"));
        // The list follows the rows and keeps 1 Ocak twice; the parser does not remove repeats,
        // the import passes over them.
        QCOMPARE(o->gunler, tarihler(2023, 1, {1, 2, 3}) + tarihler(2023, 2, {28}) + tarihler(2023, 1, {1}));
        QCOMPARE(o->rirevor, (std::map<int, qint64>{{1, 120000}}));
        QCOMPARE(o->uyarilar, (QStringList{
                                  QStringLiteral("Ocak: 2 hücrede 'x' dışında bir şey yazıyor, aktarılmadı."),
                                  QStringLiteral("29 Şubat 2023 diye bir gün yok; atlandı."),
                                  QStringLiteral("30 Şubat 2023 diye bir gün yok; atlandı."),
                                  QStringLiteral("31 Şubat 2023 diye bir gün yok; atlandı."),
                                  QStringLiteral("5. satırda ay adı yok; 2 işaretli gün aktarılmadı."),
                              }));
        QCOMPARE(o->odemeler.size(), 1);
        QCOMPARE(o->odemeler[0].tarih, QDate(2023, 2, 1));

        // The counterpart in a leap year: 29 Şubat 2024 exists and gives no warning.
        BellekSayfa artik = BellekSayfa::olagan(QStringLiteral("Ali 2024"));
        artik.koy(3, 1, M("ŞUBAT"));
        artik.isaretle(3, {29});
        const auto a = oku(artik);
        QCOMPARE(a->gunler, tarihler(2024, 2, {29}));
        QVERIFY(a->uyarilar.isEmpty());
    }

    void odemeler()
    {
        BellekSayfa s = BellekSayfa::olagan();
        s.odeme(3, {}, M("1.500,00"), M("nakit"));               // no date and nothing before
        s.odeme(4, TS(2024, 1, 10, 9, 0), T(2000), M("Havale")); // dated
        s.odeme(5, M(""), R(250.5), M("  elden   verildi "));    // takes the previous date
        s.odeme(6, M("yarın"), T(300), {});                      // again: previous (taken) date
        s.odeme(7, M("3.2.2024"), M("=AJ6"), M("EFT"));          // formula amount: nothing
        s.odeme(8, M("4.2.2024"), T(0), M("EFT"));               // zero: nothing
        s.odeme(9, M("5.2.2024"), T(10), M("çek  ile"));
        // The number 0 in the method cell is not taken as a method, so the payment becomes Diğer.
        s.odeme(10, M("6.2.2024"), T(11), T(0));
        const auto o = oku(s);
        QVERIFY(o);
        // This note marks payments whose date was borrowed from the payment before, so that they
        // can be told apart later.
        const QString n = NOT_ONCEKI_TARIH;
        // Rows 3, 7 and 8 give no payment. Rows 5 and 6 both take 10 January from row 4, so a
        // borrowed date is passed on to the next undated row.
        QCOMPARE(o->odemeler, (QList<OkunanOdeme>{
                                  {QDate(2024, 1, 10), 200000, QStringLiteral("EFT"), {}},
                                  {QDate(2024, 1, 10), 25050, QStringLiteral("Elden"), n},
                                  {QDate(2024, 1, 10), 30000, QStringLiteral("Diğer"), n},
                                  {QDate(2024, 2, 5), 1000, QStringLiteral("çek ile"), {}},
                                  {QDate(2024, 2, 6), 1100, QStringLiteral("Diğer"), {}},
                              }));
        QCOMPARE(o->uyarilar,
                 (QStringList{
                     QStringLiteral("3. satırdaki 1.500,00 ₺ ödemenin tarihi yok; aktarılmadı."),
                     QStringLiteral("5. satırdaki 250,50 ₺ ödemenin tarihi yok; 10.01.2024 (önceki ödeme) yazıldı."),
                     QStringLiteral("6. satırdaki 300,00 ₺ ödemenin tarihi yok; 10.01.2024 (önceki ödeme) yazıldı."),
                 }));

        // Without a method column every payment is "Diğer".
        BellekSayfa y = BellekSayfa::olagan();
        // Just the heading is cleared. The method cell below is still filled, but without a
        // heading it has no role.
        y.koy(1, SEK, {});
        y.odeme(3, M("1.1.2024"), T(5), M("havale"));
        QCOMPARE(oku(y)->odemeler.value(0).sekil, QStringLiteral("Diğer"));
    }

    // ---- the limit on amounts ----
    // A wage or payment cell beyond the program's limit on amounts is passed
    // over like any cell that gives no amount, and says so in a warning line;
    // the limit itself is taken, and the import stores what the sheet gave.
    void tutarSiniri_data()
    {
        QTest::addColumn<bool>("yevmiye"); // the wage cell; otherwise the payment cell
        QTest::addColumn<HucreDegeri>("d");
        QTest::addColumn<qint64>("kurus"); // 0: passed over
        QTest::addColumn<QString>("uyari");
        // The limit is in kuruş, while the cells below hold lira: 1,000,000,000 lira are
        // 100,000,000,000 kuruş.
        const qint64 s = hesap::EN_BUYUK_TUTAR;
        const QString yev =
            QStringLiteral("3. satırdaki Ocak yevmiyesi 1.000.000.000,00 ₺ sınırını aşıyor; aktarılmadı.");
        const QString ode = QStringLiteral("3. satırdaki ödeme 1.000.000.000,00 ₺ sınırını aşıyor; aktarılmadı.");
        QTest::newRow("yevmiye sınırda") << true << T(1'000'000'000) << s << QString();
        QTest::newRow("yevmiye bir lira fazla") << true << T(1'000'000'001) << qint64(0) << yev;
        QTest::newRow("yevmiye metni bir kuruş fazla") << true << M("1.000.000.000,01") << qint64(0) << yev;
        // The conversion to kuruş would overflow here. The cell must be reported as over the limit
        // and not pass silently as unreadable.
        QTest::newRow("yevmiye 64 biti aşan") << true << T(std::numeric_limits<qint64>::max() / 10) << qint64(0) << yev;
        QTest::newRow("yevmiye dev gerçek") << true << R(1e300) << qint64(0) << yev;
        // A negative number gives no amount in the first place, so its size brings no warning.
        QTest::newRow("yevmiye dev eksi") << true << T(-5'000'000'000'000) << qint64(0) << QString();
        QTest::newRow("ödeme metni sınırda") << false << M("1.000.000.000,00 ₺") << s << QString();
        QTest::newRow("ödeme gerçek sınırda") << false << R(1e9) << s << QString();
        QTest::newRow("ödeme gerçek bir kuruş fazla") << false << R(1000000000.01) << qint64(0) << ode;
        QTest::newRow("ödeme metni 64 biti aşan") << false << M("99999999999999999999") << qint64(0) << ode;
        // A formula is no amount either, so the large number inside it is not compared with the
        // limit.
        QTest::newRow("ödeme formülü") << false << M("=99999999999999") << qint64(0) << QString();
    }
    void tutarSiniri()
    {
        QFETCH(bool, yevmiye);
        QFETCH(HucreDegeri, d);
        QFETCH(qint64, kurus);
        QFETCH(QString, uyari);
        BellekSayfa s = BellekSayfa::olagan();
        s.koy(3, 1, M("OCAK"));
        if (yevmiye)
            s.koy(3, YEV, d);
        else
            s.odeme(3, M("5.1.2024"), d, M("Nakit"));
        const auto o = oku(s);
        QVERIFY(o);
        std::map<int, qint64> ucret;
        QList<OkunanOdeme> odemeler;
        // With kurus at 0 both expectations stay empty; otherwise the value is expected as the
        // wage of month 1 or as a payment on 5 January.
        if (kurus && yevmiye)
            ucret[1] = kurus;
        else if (kurus)
            odemeler << OkunanOdeme{QDate(2024, 1, 5), kurus, QStringLiteral("Nakit"), {}};
        QCOMPARE(o->uyarilar, uyari.isEmpty() ? QStringList() : QStringList{uyari});
        QCOMPARE(o->rirevor, ucret);
        QCOMPARE(o->odemeler, odemeler);

        test::GeciciVeri v;
        const qint64 pid = P::ekle(v.v(), QStringLiteral("Ali"), 100000, QStringLiteral("2024-01-01"));
        // The parsed sheet goes on to the import, which must store the limit itself without
        // refusing it. The sheet has no marked day, so the payment count alone can differ from 0.
        QCOMPARE(aktar(v.v(), pid, {*o}), (AktarimSonucu{0, qint64(odemeler.size()), 0, 0}));
        // An imported wage for January starts on the same day as the person's first wage and
        // replaces it; otherwise the 100000 from P::ekle stays.
        QCOMPARE(ucretler(v.v(), pid),
                 QStringList{QStringLiteral("2024-01-01=") + QString::number(ucret.count(1) ? ucret.at(1) : 100000)});
        // SUM over no rows is NULL in SQL, hence the COALESCE.
        QCOMPARE(say(v.v(), "SELECT COALESCE(SUM(tutar), 0) FROM odeme"), yevmiye ? 0 : kurus);
    }

    void birinciSutundaGun()
    {
        BellekSayfa s(QStringLiteral("Ayşe 2024"));
        // The days start in column B, so the month's column is also the cell left of day 1.
        s.gun_satiri(2, 2);
        s.koy(3, 1, M("OCAK"));
        s.koy(3, 2, M("x"));
        const auto o = oku(s);
        // With no separate name column, the month's text is read as the person's name too.
        QCOMPARE(o->kisi, QStringLiteral("OCAK"));
        QCOMPARE(o->gunler, tarihler(2024, 1, {1}));
    }

    // The declared last row bounds the rows read, and never more than 200.
    void satirSiniri_data()
    {
        QTest::addColumn<int>("bildirilen"); // 0: none
        QTest::addColumn<int>("odeme_satiri");
        QTest::addColumn<bool>("okunur");
        QTest::newRow("bildirilen icinde") << 10 << 10 << true;
        QTest::newRow("bildirilen disinda") << 9 << 10 << false;
        // The sheet declares 300 rows, but reading stops after row 200, so row 201 in the next
        // case is lost.
        QTest::newRow("200") << 300 << 200 << true;
        QTest::newRow("201") << 300 << 201 << false;
        // Without a declared last row the limit of 200 does not apply, and row 250 is read.
        QTest::newRow("bildirimsiz") << 0 << 250 << true;
    }
    void satirSiniri()
    {
        QFETCH(int, bildirilen);
        QFETCH(int, odeme_satiri);
        QFETCH(bool, okunur);
        BellekSayfa s = BellekSayfa::olagan();
        // Both the name and the declared row are set at construction, so the sheet is made anew
        // and its headings and day numbers have to be written again.
        s = BellekSayfa(s.ad(), bildirilen ? std::optional<int>(bildirilen) : std::nullopt);
        s.koy(1, TAR, M("TARİH"));
        s.koy(1, ODE, M("ÖDEME"));
        s.gun_satiri(2, GUN1);
        s.odeme(odeme_satiri, M("1.1.2024"), T(5));
        QCOMPARE(oku(s)->odemeler.size(), okunur ? 1 : 0);
    }

    // A sheet that declares no last row is read to its end, one row at a time.
    void milyonSatir()
    {
        QByteArray satirlar = "<row r=\"1\"><c r=\"AI1\" t=\"inlineStr\"><is><t>TARİH</t></is></c>"
                              "<c r=\"AJ1\" t=\"inlineStr\"><is><t>ÖDEME</t></is></c></row><row r=\"2\">";
        // Cells without a reference take the column after the one before, so the days run from
        // column A to AE.
        for (int k = 1; k <= 31; ++k)
            satirlar += "<c><v>" + QByteArray::number(k) + "</v></c>";
        satirlar += "</row>";
        const int n = 1000000;
        satirlar.reserve(satirlar.size() + qsizetype(n) * 40);
        // These rows carry no number and are counted by their order. The last row must therefore
        // arrive as row 1000000, which its AI reference names.
        for (int r = 3; r < n; ++r)
            satirlar += "<row><c><v>" + QByteArray::number(r) + "</v></c></row>";
        // The amount has no reference and falls into AJ, right after AI, below the heading ÖDEME.
        satirlar += "<row><c r=\"AI1000000\" t=\"inlineStr\"><is><t>1.1.2024</t></is></c><c><v>7</v></c></row>";
        test::ElKitap ek;
        ek.sayfalar.push_back({QStringLiteral("Ali 2024"), test::sayfa_xml(satirlar, ""), {}});
        ek.yaz(yol("milyon.xlsx"));
        // Frees the XML text, about 31 bytes for each of a million rows, so that it is not held
        // during the read.
        satirlar = QByteArray();
        const long once = tepe_bellek_kb();
        const auto l = dosya_oku(yol("milyon.xlsx"));
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].odemeler.size(), 1);
        QCOMPARE(l[0].odemeler[0].tutar, qint64(700));
        // 10^6 rows of 60 cells would take gigabytes; streaming takes next to nothing
        // (AddressSanitizer's shadow memory and quarantine triple the figure).
#if defined(__SANITIZE_ADDRESS__)
        const long sinir_kb = 600 * 1024;
#else
        const long sinir_kb = 200 * 1024;
#endif
        QVERIFY2(tepe_bellek_kb() - once < sinir_kb, qPrintable(QString::number(tepe_bellek_kb() - once)));
    }

    // -----------------------------------------------------------------------
    // Workbook file.

    void kitapSayfalari()
    {
        test::ElKitap ek;
        // Builds a sheet whose day 1 is in column B, with one mark in row 3 under the given
        // column. B therefore means day 1, C day 2 and D day 3, which tells the three sheets
        // apart.
        auto olagan = [](const QByteArray& gun) {
            QByteArray r = "<row r=\"2\"><c r=\"B2\"><v>1</v></c>";
            for (int k = 2; k <= 31; ++k)
                r += "<c><v>" + QByteArray::number(k) + "</v></c>";
            return test::sayfa_xml(r +
                                   "</row><row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>OCAK</t></is></c>"
                                   "<c r=\"" +
                                   gun + "3\" t=\"inlineStr\"><is><t>x</t></is></c></row>");
        };
        ek.sayfalar.push_back({QStringLiteral("Ali 2023"), olagan("B"), {}});
        // A sheet without day numbers is passed over without an error, and so is the chart sheet
        // after it.
        ek.sayfalar.push_back({QStringLiteral("Notlar"), test::sayfa_xml(""), {}});
        ek.sayfalar.push_back({QStringLiteral("Grafik"), "<chartsheet/>", {}, true});
        // A hidden sheet is still read.
        ek.sayfalar.push_back({QStringLiteral("Veli 2024"), olagan("C"), QStringLiteral("hidden")});
        ek.sayfalar.push_back({QStringLiteral("Ayşe 2025"), olagan("D"), {}});
        ek.yaz(yol("kitap.xlsx"));
        const auto l = dosya_oku(yol("kitap.xlsx"));
        // Three of the five sheets remain, and they keep the order of the workbook.
        QCOMPARE(l.size(), 3);
        QCOMPARE(l[0].ad, QStringLiteral("Ali 2023"));
        QCOMPARE(l[1].ad, QStringLiteral("Veli 2024"));
        QCOMPARE(l[2].ad, QStringLiteral("Ayşe 2025"));
        QCOMPARE(l[0].gunler, tarihler(2023, 1, {1}));
        QCOMPARE(l[1].gunler, tarihler(2024, 1, {2}));
        QCOMPARE(l[2].gunler, tarihler(2025, 1, {3}));

        test::ElKitap hic;
        hic.sayfalar.push_back({QStringLiteral("Notlar"), test::sayfa_xml("<row r=\"1\"><c><v>1</v></c></row>"), {}});
        hic.yaz(yol("hic.xlsx"));
        // A valid workbook in which no sheet is recognised gives an empty list and does not throw.
        QVERIFY(dosya_oku(yol("hic.xlsx")).isEmpty());
    }

    // R's openxlsx declares the range A1 on every sheet, whatever it stores:
    // such sheets are read as sheets that declare none.
    void a1Kitabi()
    {
        test::a1_kitabi().yaz(yol("a1.xlsx"));
        const auto l = dosya_oku(yol("a1.xlsx"));
        // Were the declared range A1 taken at its word, reading would end after row 1 and neither
        // sheet would be recognised.
        QCOMPARE(l.size(), 2);
        QCOMPARE(l[0].ad, QStringLiteral("Ali Veli 2024"));
        QCOMPARE(l[0].kisi, QStringLiteral("Ali Veli"));
        QCOMPARE(l[0].gunler, tarihler(2024, 1, {1, 2}) + tarihler(2024, 2, {3}));
        QCOMPARE(l[0].rirevor, (std::map<int, qint64>{{1, 150000}}));
        QCOMPARE(l[0].odemeler, (QList<OkunanOdeme>{{QDate(2024, 1, 5), 200000, QStringLiteral("Nakit"), {}},
                                                    {QDate(2024, 3, 1), 50000, QStringLiteral("Diğer"), {}}}));
        QCOMPARE(l[0].uyarilar, QStringList());
        QCOMPARE(l[1].ad, QStringLiteral("Ayşe 2025"));
        QCOMPARE(l[1].gunler, tarihler(2025, 3, {10}));
    }

    // Many sheets are read in parallel; the error of the first broken sheet in
    // workbook order is the one reported, and no file stays open.
    void kitapHatalari()
    {
        test::ElKitap ek;
        // The shared text table has the single entry 0, so the index 5 written into sheets 4 and 9
        // below points past its end.
        ek.paylasilan = test::metinler_xml({QStringLiteral("x")});
        for (int i = 1; i <= 12; ++i) {
            QByteArray r = "<row r=\"2\">";
            for (int k = 1; k <= 31; ++k)
                r += "<c><v>" + QByteArray::number(k) + "</v></c>";
            r += "</row><row r=\"3\"><c t=\"s\"><v>" + QByteArray(i == 4 || i == 9 ? "5" : "0") + "</v></c></row>";
            ek.sayfalar.push_back({QStringLiteral("K %1 2024").arg(i), test::sayfa_xml(r), {}});
        }
        ek.yaz(yol("hatali.xlsx"));
        const int acik = test::acik_dosya_sayisi();
        // Parallel reads can finish in a different order from run to run. The repeats make it
        // likely that sheet 9 fails before sheet 4 at some point; sheet 4 must be named all the
        // same.
        for (int tekrar = 0; tekrar < 5; ++tekrar) {
            try {
                dosya_oku(yol("hatali.xlsx"));
                QFAIL("hata beklenirdi");
            } catch (const hata::BicimHatasi& h) {
                QVERIFY2(h.metin().contains(u"sheet4.xml"), qPrintable(h.metin()));
            }
        }
        // The count is compared after five failed reads, so a file left open by any of them would
        // show.
        QCOMPARE(test::acik_dosya_sayisi(), acik);

        for (const char* ad : {"yok.xlsx", "bozuk.xlsx"}) {
            // yok.xlsx is deliberately not created. bozuk.xlsx gets the signature of a ZIP entry
            // and then ends, so it looks like a workbook but cannot be read as one.
            if (QByteArray(ad) == "bozuk.xlsx") {
                QFile f(yol(ad));
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write("PK\x03\x04 yarım");
            }
            try {
                dosya_oku(yol(ad));
                QFAIL("hata beklenirdi");
            } catch (const hata::Hata& h) {
                QVERIFY(!h.metin().isEmpty());
            }
            QCOMPARE(test::acik_dosya_sayisi(), acik);
        }
    }

    // -----------------------------------------------------------------------
    // Import.

    void aktarBos()
    {
        test::GeciciVeri v;
        const qint64 pid = P::ekle(v.v(), QStringLiteral("Ali"), 100000, QStringLiteral("2024-03-15"));
        // With no sheets and no earlier attendance nothing changes, not even the start date.
        QCOMPARE(aktar(v.v(), pid, {}), AktarimSonucu{});
        QCOMPARE(P::getir(v.v(), pid)->ise_giris, QStringLiteral("2024-03-15"));
        // Puts an attendance record five days before the person's start date.
        v->yaz(QStringLiteral("INSERT INTO puantaj (personel_id, tarih, durum, mesai_dk, gunluk_dk, kaynak, kayit) "
                              "VALUES (?, '2024-03-10', 'gelmedi', 0, 480, 'soru', '2024-03-10 17:30:00')"),
               {pid});
        QCOMPARE(aktar(v.v(), pid, {}), AktarimSonucu{});
        // Even an empty import moves the start date back when an earlier record exists: from 15
        // March to the first day of the month of 10 March. The first wage moves along with it,
        // while the returned counts stay 0.
        QCOMPARE(P::getir(v.v(), pid)->ise_giris, QStringLiteral("2024-03-01"));
        QCOMPARE(ucretler(v.v(), pid), QStringList{QStringLiteral("2024-03-01=100000")});
    }

    void aktarGunlerVeOdemeler()
    {
        test::GeciciVeri v;
        // With this start of work the imported days are expected to hold 420 minutes a day, unlike
        // the 480 of the record entered below.
        v->ayar_yaz(QStringLiteral("is_baslangic"), QStringLiteral("09:00"));
        const qint64 pid = P::ekle(v.v(), QStringLiteral("Ali"), 100000, QStringLiteral("2024-01-01"));
        v->yaz(QStringLiteral("INSERT INTO puantaj (personel_id, tarih, durum, mesai_dk, gunluk_dk, kaynak, kayit) "
                              "VALUES (?, '2024-01-03', 'gelmedi', 0, 480, 'soru', '2024-01-03 17:30:00')"),
               {pid});
        // Date and amount alone decide whether a payment is already there: the imported one
        // differs in method and note and still counts as the same.
        O::ekle(v.v(), pid, QStringLiteral("2024-01-10"), 5000, QStringLiteral("Nakit"), QStringLiteral("eski"));
        const auto a = el_sayfa(2024, tarihler(2024, 1, {2, 3, 4}), {},
                                {{QDate(2024, 1, 10), 5000, QStringLiteral("EFT"), QStringLiteral("başka not")},
                                 {QDate(2024, 1, 10), 6000, QStringLiteral("EFT"), {}},
                                 {QDate(2024, 1, 20), 7000, QStringLiteral("Elden"), NOT_ONCEKI_TARIH}});
        const auto b =
            el_sayfa(2024, tarihler(2024, 1, {4, 5}), {}, {{QDate(2024, 1, 20), 7000, QStringLiteral("Nakit"), {}}});
        const auto s = aktar(v.v(), pid, {a, b});
        // The fields are days added, payments added, days passed over and payments passed over. Of
        // the days 2, 3, 4 and 4, 5, the days 2, 4 and 5 are new, while 3 was recorded before and
        // the second 4 is a repeat. Of four payments, 6000 and the first 7000 are new.
        QCOMPARE(s, (AktarimSonucu{3, 2, 2, 2}));
        // An existing record wins over the sheet: the person stays absent on 3 January although
        // the sheet marks that day.
        QCOMPARE(v->deger(QStringLiteral("SELECT durum || kaynak FROM puantaj WHERE tarih='2024-01-03'"))->metin(),
                 QStringLiteral("gelmedisoru"));
        QCOMPARE(say(v.v(), "SELECT COUNT(*) FROM puantaj WHERE kaynak='excel' AND durum='geldi' AND mesai_dk=0 "
                            "AND gunluk_dk=420 AND kayit LIKE '____-__-__ __:__:__'"),
                 qint64(3));
        QCOMPARE(say(v.v(), "SELECT COUNT(*) FROM soru"), qint64(0));
        // When two sheets give the same payment the first one is stored, with its own note and its
        // method Elden.
        QCOMPARE(v->deger(QStringLiteral("SELECT aciklama FROM odeme WHERE tutar=7000"))->metin(), NOT_ONCEKI_TARIH);
        QCOMPARE(v->deger(QStringLiteral("SELECT sekil FROM odeme WHERE tutar=7000"))->metin(),
                 QStringLiteral("Elden"));
        QCOMPARE(say(v.v(), "SELECT COUNT(*) FROM odeme"), qint64(3));
    }

    void aktarUcretler()
    {
        test::GeciciVeri v;
        const qint64 pid = P::ekle(v.v(), QStringLiteral("Ali"), 100000, QStringLiteral("2024-01-01"));
        // Equal years keep the caller's order: the later sheet's wage stays.
        const auto a = el_sayfa(2024, {}, {{1, 100000}, {3, 120000}, {5, 120000}});
        const auto b = el_sayfa(2024, {}, {{3, 130000}});
        // Without a year a wage cannot be dated, so 999900 must not appear in the history. The day
        // has a full date and is imported.
        const auto yilsiz = el_sayfa(std::nullopt, tarihler(2023, 12, {30}), {{1, 999900}});
        // For March b brings 130000 and then a brings 120000, which stays. January repeats the
        // running 100000 and May repeats March, so neither adds an entry. The day of 30 December
        // 2023 moves the first wage back to 2023-12-01.
        const auto s = aktar(v.v(), pid, {b, a, yilsiz});
        QCOMPARE(s, (AktarimSonucu{1, 0, 0, 0}));
        // Order by year: yilsiz (0) first, then b and a as given.
        QCOMPARE(ucretler(v.v(), pid),
                 (QStringList{QStringLiteral("2023-12-01=100000"), QStringLiteral("2024-03-01=120000")}));
    }

    void aktarBaslangic_data()
    {
        QTest::addColumn<QString>("giris");
        QTest::addColumn<QDate>("en_erken");
        QTest::addColumn<QString>("yeni_giris");
        QTest::addColumn<QStringList>("ucretler");
        // The start moves to the first day of the month of the earliest imported day: 4 November
        // 2024 gives 2024-11-01.
        QTest::newRow("onceki yil") << "2025-03-10" << QDate(2024, 11, 4) << "2024-11-01"
                                    << QStringList{"2024-11-01=100000"};
        QTest::newRow("ayni ay") << "2024-03-15" << QDate(2024, 3, 10) << "2024-03-01"
                                 << QStringList{"2024-03-01=100000"};
        // A day equal to the start date is not earlier, so the start is not rounded down to the
        // first of the month.
        QTest::newRow("sonra") << "2024-03-15" << QDate(2024, 3, 15) << "2024-03-15"
                               << QStringList{"2024-03-15=100000"};
    }
    void aktarBaslangic()
    {
        QFETCH(QString, giris);
        QFETCH(QDate, en_erken);
        QFETCH(QString, yeni_giris);
        QFETCH(QStringList, ucretler);
        test::GeciciVeri v;
        const qint64 pid = P::ekle(v.v(), QStringLiteral("Ali"), 100000, giris);
        // The second day, 40 days later, must have no influence, since the earliest day decides.
        aktar(v.v(), pid, {el_sayfa(en_erken.year(), {en_erken, en_erken.addDays(40)})});
        QCOMPARE(P::getir(v.v(), pid)->ise_giris, yeni_giris);
        // The fetched variable of the same name hides the helper function, hence the leading
        // colons.
        QCOMPARE(::ucretler(v.v(), pid), ucretler);
    }

    // A 2025 person importing 2024 with the same wage every month.
    void aktarAyniUcretliOncekiYil()
    {
        test::GeciciVeri v;
        const qint64 pid = P::ekle(v.v(), QStringLiteral("Ali"), 100000, QStringLiteral("2025-01-01"));
        std::map<int, qint64> ucret;
        // Twelve equal wages must not become twelve entries. The earliest day is 5 February, so
        // history and start date both begin on 2024-02-01, although January has a wage too.
        for (int a = 1; a <= 12; ++a)
            ucret[a] = 100000;
        const auto s = aktar(v.v(), pid, {el_sayfa(2024, tarihler(2024, 2, {5, 6}) + tarihler(2024, 12, {2}), ucret)});
        QCOMPARE(s.gun, qint64(3));
        QCOMPARE(P::getir(v.v(), pid)->ise_giris, QStringLiteral("2024-02-01"));
        QCOMPARE(ucretler(v.v(), pid), QStringList{QStringLiteral("2024-02-01=100000")});
    }

    // Nothing of a failed import remains.
    void aktarGeriAlinir()
    {
        test::GeciciVeri v;
        const qint64 pid = P::ekle(v.v(), QStringLiteral("Ali"), 100000, QStringLiteral("2024-05-01"));
        // The last payment has a blank method and is refused. It stands behind a good sheet as
        // well as good days, a wage and a payment, so there is earlier work that has to be undone.
        const auto bozuk = el_sayfa(
            2024, tarihler(2024, 1, {2}), {{1, 150000}},
            {{QDate(2024, 1, 3), 100, QStringLiteral("EFT"), {}}, {QDate(2024, 1, 4), 100, QStringLiteral("  "), {}}});
        try {
            aktar(v.v(), pid, {el_sayfa(2023, tarihler(2023, 5, {2})), bozuk});
            QFAIL("hata beklenirdi");
        } catch (const DegerHatasi& h) {
            QCOMPARE(h.metin(), QStringLiteral("Ödeme şeklini seçin."));
        }
        // Days, payments, wages and the start date are checked one by one, because the import
        // changes all four.
        QCOMPARE(say(v.v(), "SELECT COUNT(*) FROM puantaj"), qint64(0));
        QCOMPARE(say(v.v(), "SELECT COUNT(*) FROM odeme"), qint64(0));
        QCOMPARE(ucretler(v.v(), pid), QStringList{QStringLiteral("2024-05-01=100000")});
        QCOMPARE(P::getir(v.v(), pid)->ise_giris, QStringLiteral("2024-05-01"));

        // A break of 600 minutes is longer than the working day, so the daily minutes cannot be
        // computed and the import must fail without storing a day.
        v->ayar_yaz(QStringLiteral("mola_dk"), QStringLiteral("600"));
        try {
            aktar(v.v(), pid, {el_sayfa(2024, tarihler(2024, 1, {2}))});
            QFAIL("hata beklenirdi");
        } catch (const DegerHatasi& h) {
            QCOMPARE(h.metin(), QStringLiteral("Mola süresi çalışma süresinden uzun olamaz."));
        }
        QCOMPARE(say(v.v(), "SELECT COUNT(*) FROM puantaj"), qint64(0));
        // The setting is put back so that the next failure comes from the unknown person and not
        // from the break.
        v->ayar_yaz(QStringLiteral("mola_dk"), QStringLiteral("60"));

        try {
            aktar(v.v(), pid + 100, {el_sayfa(2024, tarihler(2024, 1, {2}))});
            QFAIL("hata beklenirdi");
        } catch (const hata::VeritabaniHatasi&) {
        }
        QCOMPARE(say(v.v(), "SELECT COUNT(*) FROM puantaj"), qint64(0));
        // With nothing to import, the unknown person brings no error.
        QCOMPARE(aktar(v.v(), pid + 100, {}), AktarimSonucu{});
    }

    // The whole way: a workbook file parsed and imported.
    void dosyadanAktar()
    {
        const QString y = yol("butun.xlsx");
        {
            test::CSayilari c;
            lxw_workbook* wb = workbook_new(y.toUtf8().constData());
            lxw_format* tarih = workbook_add_format(wb);
            format_set_num_format(tarih, "dd.mm.yyyy");
            // The newer year is written first, so the import gets the sheets out of order and has
            // to arrange the years itself.
            olagan_sayfa(wb, "Ayşe 2024", 45356, tarih);
            // 44990 is 5 March 2023, the same day as in the other sheet but one year earlier.
            olagan_sayfa(wb, "Ayşe 2023", 44990, tarih);
            QCOMPARE(int(workbook_close(wb)), int(LXW_NO_ERROR));
        }
        test::GeciciVeri v;
        const auto l = dosya_oku(y);
        QCOMPARE(l.size(), 2);
        // l[1] is the 2023 sheet. The person starts with its January wage, so that month adds no
        // further entry to the history.
        const qint64 pid = P::ekle(v.v(), l[1].kisi, l[1].rirevor.at(1), QStringLiteral("2023-01-01"));
        const auto s = aktar(v.v(), pid, l);
        // Each sheet brings three marked days and one payment.
        QCOMPARE(s, (AktarimSonucu{6, 2, 0, 0}));
        QCOMPARE(ucretler(v.v(), pid),
                 (QStringList{QStringLiteral("2023-01-01=150000"), QStringLiteral("2023-03-01=175050"),
                              QStringLiteral("2024-01-01=150000"), QStringLiteral("2024-03-01=175050")}));
        // Importing the same workbook again adds nothing: all six days and both payments are found
        // and passed over.
        QCOMPARE(aktar(v.v(), pid, l), (AktarimSonucu{0, 0, 6, 2}));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc output has to be
// included after the class because Q_OBJECT stands in a source file.
QTEST_GUILESS_MAIN(ExcelOkuTesti)
#include "excel_oku_testi.moc"
