// Figures of reading old wage workbooks: a 24-sheet workbook (12 persons × 2
// years, 200 rows × 60 columns filled on every sheet) read with dosya_oku, and
// its sheets imported into one person.
#include "olcum/olcum.h"

#include "cekirdek/excel_oku.h"
#include "cekirdek/personel.h"
#include "cekirdek/xlsx_tarama.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <locale.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Indexed by r - 2, because the month rows are rows 2 to 13 of the sheet.
const char* const AYLAR[] = {"OCAK",   "ŞUBAT",   "MART",  "NİSAN", "MAYIS", "HAZİRAN",
                             "TEMMUZ", "AĞUSTOS", "EYLÜL", "EKİM",  "KASIM", "ARALIK"};

// Day 1 in C, the wage, payment date, amount and method columns after day 31.
constexpr int GUN1 = 2, YEV = 33, TAR = 34, ODE = 35, SEK = 36; // 0-based

} // namespace

// Writes one sheet per person and year: a header row, a row of day numbers, twelve month rows,
// then filler down to row 199. Returns false when the book could not be saved.
bool olcum::eski_kitap_yaz(const QString& yol)
{
    // libxlsxwriter prints numbers through printf, which follows LC_NUMERIC.
    locale_t c = newlocale(LC_NUMERIC_MASK, "C", duplocale(uselocale(locale_t(nullptr))));
    // Changes the locale of this thread only. A decimal comma in the numbers would spoil the sheet
    // XML.
    locale_t eski = uselocale(c);
    lxw_workbook* wb = workbook_new(yol.toUtf8().constData());
    lxw_format* tarih = workbook_add_format(wb);
    format_set_num_format(tarih, "DD.MM.YYYY");
    for (int kisi = 0; kisi < 12; ++kisi)
        for (int yil = 2023; yil <= 2024; ++yil) {
            // The year keeps the sheet names distinct, as a workbook requires: "Personel 1 2023",
            // "Personel 1 2024".
            const QByteArray ad = QStringLiteral("Personel %1 %2").arg(kisi + 1).arg(yil).toUtf8();
            lxw_worksheet* ws = workbook_add_worksheet(wb, ad.constData());
            for (int c = 0; c < 60; ++c)
                worksheet_write_string(ws, 0, lxw_col_t(c),
                                       c == YEV   ? "GÜNLÜK YEVMİYE"
                                       : c == TAR ? "TARİH"
                                       : c == ODE ? "ÖDEME"
                                       : c == SEK ? "ÖDEME ŞEKLİ"
                                                  : "not",
                                       nullptr);
            for (int c = 0; c < 60; ++c) {
                // Column 2 gives day 1 and column 32 gives day 31; column 33 would be 32, which is
                // where the wage column starts.
                const int gun = c - GUN1 + 1;
                if (gun >= 1 && gun <= 31)
                    worksheet_write_number(ws, 1, lxw_col_t(c), gun, nullptr);
                else
                    worksheet_write_string(ws, 1, lxw_col_t(c), "-", nullptr);
            }
            for (int r = 2; r < 200; ++r) {
                const bool ay_satiri = r < 14;
                for (int c = 0; c < 60; ++c) {
                    const int gun = c - GUN1 + 1;
                    // The first matching branch wins, so the special cells have to stand before
                    // the filler at the end of the chain.
                    if (c == 0 && ay_satiri) {
                        worksheet_write_string(ws, lxw_row_t(r), 0, AYLAR[r - 2], nullptr);
                    } else if (c == 1 && r == 2) {
                        worksheet_write_string(ws, lxw_row_t(r), 1, ad.constData(), nullptr);
                    } else if (ay_satiri && gun >= 1 && gun <= 31) {
                        // Six days a week worked; the rest blank-looking "-".
                        worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), (gun + r) % 7 ? "x" : "-", nullptr);
                    } else if (c == YEV && ay_satiri) {
                        // From 1500 for the first person in the first month up to 1500 + 550 + 11
                        // = 2061 for the last person in the twelfth.
                        worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), 1500 + 50 * (r - 2) + kisi, nullptr);
                    } else if (c == TAR && r % 4 == 0) {
                        // Every fourth row from 4 to 196 holds a payment, 49 per sheet. Row 4
                        // gives 5 February and row 48 gives 21 January; the day never exceeds 28,
                        // so the date exists in every month.
                        lxw_datetime t = {yil, 1 + (r / 4) % 12, 1 + r % 28, 0, 0, 0};
                        worksheet_write_datetime(ws, lxw_row_t(r), lxw_col_t(c), &t, tarih);
                    } else if (c == ODE && r % 4 == 0) {
                        worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), 500 + r + 0.5 * kisi, nullptr);
                    } else if (c == SEK && r % 4 == 0) {
                        // Row 4 is "nakit" and row 8 is "havale", so the two methods alternate
                        // from payment to payment.
                        worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), r % 8 ? "nakit" : "havale", nullptr);
                    } else if (c == YEV || c == TAR || c == ODE || c == SEK) {
                        // Keeps filler out of the wage and payment columns, where a stray number
                        // could be taken for a wage or an amount.
                        worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), "-", nullptr);
                    } else if (c % 3 == 0) {
                        worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), "açıklama", nullptr);
                    } else {
                        // Filler that varies by row and column: row 14, column 1 holds 3.5 + 1 =
                        // 4.5.
                        worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), r * 0.25 + c, nullptr);
                    }
                }
            }
        }
    // Closing is what writes the sheets out and frees the workbook, so the C locale has to stay in
    // force until here.
    const bool tamam = workbook_close(wb) == LXW_NO_ERROR;
    uselocale(eski);
    // Only after the old locale is back, since a locale in use must not be freed.
    freelocale(c);
    return tamam;
}

namespace {

// The floor of reading: every entry of the package inflated and thrown away,
// on as many threads as dosya_oku uses, each with its own archive handle.
void yalniz_ac(const QString& yol, int is_parcacigi)
{
    const QByteArray ad = QFile::encodeName(yol);
    int hata = 0;
    zip_t* z = zip_open(ad.constData(), ZIP_RDONLY, &hata);
    if (!z)
        return;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    // Shared by the threads: fetch_add hands each entry index to exactly one of them, and a thread
    // stops once its index reaches n. A thread that gets a large entry therefore does not hold up
    // the others.
    std::atomic<zip_int64_t> sira{0};
    auto calis = [&](zip_t* k) {
        std::vector<char> tampon(64 * 1024);
        for (zip_int64_t i; (i = sira.fetch_add(1)) < n;) {
            zip_file_t* f = zip_fopen_index(k, zip_uint64_t(i), 0);
            if (!f)
                continue;
            // The loop body is empty because only the inflating counts; it ends at 0 for the end
            // of the entry and at a negative value for an error.
            while (zip_fread(f, tampon.data(), tampon.size()) > 0) {
            }
            zip_fclose(f);
        }
    };
    std::vector<std::thread> isciler;
    // Starts at 1 because the calling thread works too, through its own handle z; with
    // is_parcacigi 1 no thread is started.
    for (int i = 1; i < is_parcacigi; ++i)
        isciler.emplace_back([&] {
            int h = 0;
            if (zip_t* k = zip_open(ad.constData(), ZIP_RDONLY, &h)) {
                calis(k);
                // Closes the archive without writing anything back.
                zip_discard(k);
            }
        });
    calis(z);
    // The threads use ad, sira and calis by reference, so they must end before this function
    // returns.
    for (auto& t : isciler)
        t.join();
    zip_discard(z);
}

// openpyxl's read-only mode on the same workbook, the same rows and columns,
// in milliseconds (median); absent when python3 or openpyxl is missing.
std::optional<double> openpyxl_ms(const QString& yol, int tekrar)
{
    // Takes the path and the number of runs as arguments and prints the median alone, so the whole
    // output can be parsed as one number.
    static const char* const BETIK = R"(
import statistics, sys, time
import openpyxl
def oku():
    wb = openpyxl.load_workbook(sys.argv[1], read_only=True, data_only=False)
    for ws in wb.worksheets:
        for _ in ws.iter_rows(min_row=1, max_row=min(ws.max_row or 200, 200), max_col=60, values_only=True):
            pass
    wb.close()
s = []
for _ in range(int(sys.argv[2])):
    t = time.perf_counter()
    oku()
    s.append((time.perf_counter() - t) * 1000)
print(statistics.median(s))
)";
    for (const QString& python : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        QProcess p;
        p.start(python, {QStringLiteral("-c"), QString::fromUtf8(BETIK), yol, QString::number(tekrar)});
        // Waits at most ten minutes. A missing interpreter, a missing module or a timeout moves on
        // to the next candidate.
        if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            continue;
        bool tamam = false;
        const double ms = p.readAllStandardOutput().trimmed().toDouble(&tamam);
        if (tamam && ms > 0)
            return ms;
    }
    return std::nullopt;
}

void olc(olcum::Ortam& o)
{
    const QString yol = QDir(o.klasor).filePath(QStringLiteral("eski_yevmiye.xlsx"));
    if (!olcum::eski_kitap_yaz(yol)) {
        std::printf("  uyarı: ölçüm kitabı yazılamadı\n");
        return;
    }
    QList<excel::OkunanSayfa> sayfalar;
    // The last run's sheets are kept in sayfalar, for the totals and the import below.
    const double okuma = olcum::medyan_ms(15, [&] { sayfalar = excel::dosya_oku(yol); });
    olcum::yaz(QStringLiteral("dosya_oku (24 sayfa, 200 × 60 hücre)"), okuma, 30);
    // The floor in the same run, on the threads dosya_oku takes (at most 8,
    // one per sheet).
    const int is_parcacigi = int(std::min({24u, std::max(1u, std::thread::hardware_concurrency()), 8u}));
    // The thread count is at least 1 even where hardware_concurrency reports 0, and 8 on a machine
    // with 16.
    const double taban = olcum::medyan_ms(15, [&] { yalniz_ac(yol, is_parcacigi); });
    const double taban1 = olcum::medyan_ms(15, [&] { yalniz_ac(yol, 1); });
    std::printf("  taban, yalnız açma (aynı girdiler, %d iş parçacığı): %s ms; dosya_oku bunun %s katı\n", is_parcacigi,
                olcum::sayi_yazi(taban, 1).c_str(), olcum::sayi_yazi(okuma / taban, 1).c_str());
    std::printf("  taban, yalnız açma (tek iş parçacığı): %s ms\n", olcum::sayi_yazi(taban1, 1).c_str());
    // The switch outlives the call, so it has to be set back to true right after this figure or
    // later readings would also use the XML reader alone.
    excel::xlsx::ic::tarama_ac(false);
    const double xml = olcum::medyan_ms(15, [&] { (void)excel::dosya_oku(yol); });
    excel::xlsx::ic::tarama_ac(true);
    std::printf("  aynı kitap yalnız XML okuyucuyla: %s ms\n", olcum::sayi_yazi(xml, 1).c_str());
    if (const auto py = openpyxl_ms(yol, 5))
        std::printf("  openpyxl salt okunur: %s ms; dosya_oku bundan %s kat hızlı (hedef >= 50)\n",
                    olcum::sayi_yazi(*py, 1).c_str(), olcum::sayi_yazi(*py / okuma, 1).c_str());
    std::fflush(stdout);
    // Totals of what was read, printed at the end beside what the import wrote and skipped. The 24
    // sheets cover just two years, so the same dates come up on twelve of them.
    qsizetype gun = 0, odeme = 0;
    for (const auto& s : sayfalar) {
        gun += s.gunler.size();
        odeme += s.odemeler.size();
    }
    if (sayfalar.size() != 24)
        std::printf("  uyarı: %lld sayfa tanındı\n", static_cast<long long>(sayfalar.size()));

    // Each run imports into a fresh data file, so every run writes the same;
    // only the import itself is timed.
    excel::AktarimSonucu sonuc;
    std::vector<double> sureler;
    for (int i = 0; i < 7; ++i) {
        // A file of its own for each run, from aktar_0 to aktar_6.
        veri::Veri v(QDir(o.klasor).filePath(QStringLiteral("aktar_%1.zvrk").arg(i)));
        const qint64 pid = personel::ekle(v, QStringLiteral("Personel 1"), 150000, QStringLiteral("2023-01-01"));
        QElapsedTimer t;
        t.start();
        sonuc = excel::aktar(v, pid, sayfalar);
        // Taken before kapat, so closing the file is not part of the figure.
        sureler.push_back(double(t.nsecsElapsed()) / 1e6);
        v.kapat();
    }
    std::sort(sureler.begin(), sureler.end());
    // Seven sorted times, so index 3 is the median.
    olcum::yaz(QStringLiteral("aktar (24 sayfa bir kişiye)"), sureler[sureler.size() / 2], 50);
    std::printf("  %lld gün, %lld ödeme okundu; yazılan %lld gün, %lld ödeme, atlanan %lld gün, %lld ödeme\n",
                static_cast<long long>(gun), static_cast<long long>(odeme), static_cast<long long>(sonuc.gun),
                static_cast<long long>(sonuc.odeme), static_cast<long long>(sonuc.atlanan_gun),
                static_cast<long long>(sonuc.atlanan_odeme));
}

const int kayit = olcum::kaydet(20, "excel_oku", olc);

} // namespace
