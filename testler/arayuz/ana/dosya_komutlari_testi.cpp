// The main window's day click on the yearly sheet, the export of a year, the
// two imports and the manual version check: what each opens, what it writes,
// what it refreshes, and the clicks that are no real day.
#include "ana_ortak.h"
#include "arayuz/aktar.h"
#include "arayuz/ana/ana_pencere.h"
#include "arayuz/aylik.h"
#include "arayuz/kutular.h"
#include "arayuz/ortak/pencere_kiti.h"
#include "cekirdek/excel_yaz.h"
#include "cekirdek/hata.h"
#include "cekirdek/hesap.h"
#include "cekirdek/odeme.h"
#include "cekirdek/personel.h"
#include "cekirdek/puantaj.h"
#include "cekirdek/xlsx_okuyucu.h"
#include "guncelleme.h"
#include "guncelleme_qt.h"

#include "arayuz/yerel_sunucu.h"
#include "ortak/xlsx_fikstur.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QNetworkProxy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include <xlsxwriter.h>

using ana::AnaPencere;

using test::isaretle;
using test::isaretli;

namespace {

// Ayşe (shown first): hired 01.06.2023 at 1.000 ₺, days in 2024 to 2026 and a
// payment in 2025 and 2026. Veli: hired 01.02.2026, nothing recorded. Zeki
// worked one day in January 2026 and left on 31.01.2026.
struct Kayitlar
{
    // Each id stays 0 until the constructor has inserted that person, so tests read them from a
    // built Kayitlar.
    qint64 ayse = 0, veli = 0, zeki = 0;

    // The constructor writes straight into the database. The tests here build the records before
    // the AnaPencere, so the window finds them when it first fills its list and year combo.
    explicit Kayitlar(veri::Veri& v)
    {
        // Money is passed in kuruş: 100000 is the wage of 1.000 ₺, and the 50000 and 30000 below
        // are payments of 500 ₺ and 300 ₺.
        ayse = P::ekle(v, QStringLiteral("Ayşe Yılmaz"), 100000, QStringLiteral("2023-06-01"));
        PU::tek_degistir(v, ayse, QStringLiteral("2024-02-28"), QStringLiteral("geldi"));
        PU::tek_degistir(v, ayse, QStringLiteral("2025-05-05"), QStringLiteral("geldi"));
        PU::tek_degistir(v, ayse, QStringLiteral("2026-03-02"), QStringLiteral("geldi"));
        O::ekle(v, ayse, QStringLiteral("2025-06-02"), 50000, QStringLiteral("Nakit"));
        O::ekle(v, ayse, QStringLiteral("2026-03-01"), 30000, QStringLiteral("EFT"));
        veli = P::ekle(v, QStringLiteral("Veli Can"), 80000, QStringLiteral("2026-02-01"));
        zeki = P::ekle(v, QStringLiteral("Zeki Çınar"), 90000, QStringLiteral("2025-06-01"));
        PU::tek_degistir(v, zeki, QStringLiteral("2026-01-05"), QStringLiteral("geldi"));
        // Zeki's one day is recorded before he is marked as having left, and 5 January lies before
        // the leaving date. He therefore has figures for 2026 while the list can hide him.
        P::pasif_yap(v, zeki, QStringLiteral("2026-01-31"));
    }
};

// Picks the list row whose UserRole data is the person's id, which makes the window show that
// person. If the id is not in the list the selection stays as it was, and the comparison with pid
// fails unless that person was already shown.
void sec(AnaPencere& w, qint64 kisi)
{
    for (int i = 0; i < w.liste->count(); ++i)
        if (w.liste->item(i)->data(Qt::UserRole).toLongLong() == kisi)
            w.liste->setCurrentRow(i);
    QCOMPARE(w.pid, kisi);
}

// A year missing from the combo gives findData -1, which clears the selection. The data then reads
// as 0 and the comparison fails here, not later in the test.
void yil_sec(AnaPencere& w, int yil)
{
    w.yil->setCurrentIndex(w.yil->findData(yil));
    QCOMPARE(w.yil->currentData().toInt(), yil);
}

// The window after a command, laid out as the event loop would before painting.
void sonraki_resim(AnaPencere& w)
{
    QCoreApplication::processEvents();
    test::resim_kaydet(&w, QStringLiteral("sonra"));
}

// Brings the yearly sheet to the front at a fixed size and waits until the window is on screen.
// The tests that click need this, because they aim at visualItemRect, which is useful only for a
// table that is laid out and visible.
void pencere_ac(AnaPencere& w)
{
    w.resize(1480, 820);
    w.ana_sekme->setCurrentIndex(1);
    w.sekme->setCurrentIndex(0);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
}

// The stored status of a person's day, or the empty text.
QString durum(veri::Veri& v, qint64 pid, const QDate& t)
{
    // The lookup goes through the stored year and not through the table on screen, so a test can
    // compare the database and the display separately. Cells are keyed by month and day, both
    // counted from 1.
    const PU::YilCizelgesi c = PU::yil_cizelgesi(v, pid, t.year());
    const auto it = c.hucre.find({t.month(), t.day()});
    return it == c.hucre.end() ? QString() : it->second.durum;
}

// QStatusBar runs a timed message on a child QTimer. The interval is the full duration that was
// asked for, not the time left; 0 means no timed message is running.
int mesaj_suresi(const QStatusBar* d)
{
    const auto* z = d->findChild<QTimer*>();
    return z && z->isActive() ? z->interval() : 0;
}

// Every row of every sheet, as the core's reader gives them.
std::vector<std::vector<excel::Satir>> kitap_oku(const QString& yol)
{
    excel::xlsx::Kitap k(yol);
    std::vector<std::vector<excel::Satir>> sayfalar;
    for (int i = 0; i < int(k.sayfalar().size()); ++i) {
        excel::xlsx::Sayfa s = k.ac(i);
        std::vector<excel::Satir> satirlar;
        excel::Satir satir;
        // The same satir is filled again on each pass, so push_back has to store a copy of it.
        while (s.sonraki(satir))
            satirlar.push_back(satir);
        sayfalar.push_back(std::move(satirlar));
    }
    return sayfalar;
}

// A number may come back from the reader as a double or as a whole number. Text and empty cells
// become NaN, which equals no expected figure, so a wrong cell type fails the comparison.
double sayi(const excel::HucreDegeri& d)
{
    if (const auto* x = std::get_if<double>(&d))
        return *x;
    if (const auto* x = std::get_if<qint64>(&d))
        return double(*x);
    return qQNaN();
}

// The workbook holds lira while the program's figures are whole kuruş. Rounding is needed because
// 19.99 * 100 is slightly below 1999 in binary floating point and a plain cast would give 1998.
qint64 kurus(const excel::HucreDegeri& d)
{
    return qRound64(sayi(d) * 100);
}

// The names keep the workbook's sheet order, so comparing them with a list also checks that order.
QStringList sayfa_adlari(const QString& yol)
{
    excel::xlsx::Kitap k(yol);
    QStringList s;
    for (const auto& b : k.sayfalar())
        s << b.ad;
    return s;
}

// A hand-kept wage workbook of one sheet "Deniz 2026": the person "DENİZ KAYA",
// days 2 and 3 February, a daily wage of 1.200 ₺ in February and a payment of
// 400 ₺ on 10.02.2026.
QString eski_kitap(const QString& klasor)
{
    const QString yol = QDir(klasor).filePath(QStringLiteral("eski_defter.xlsx"));
    test::CSayilari c;
    // These are column numbers counted from 1, while libxlsxwriter counts from 0, hence the "- 1"
    // at each use. Day k lands in zero-based column 2 + k - 1, so day 31 is in column 32 and the
    // wage follows directly in column 33.
    constexpr int GUN1 = 3, YEV = 34, TAR = 35, ODE = 36, SEK = 37;
    static const char* const aylar[] = {"OCAK",   "ŞUBAT",   "MART",  "NİSAN", "MAYIS", "HAZİRAN",
                                        "TEMMUZ", "AĞUSTOS", "EYLÜL", "EKİM",  "KASIM", "ARALIK"};
    lxw_workbook* wb = workbook_new(yol.toUtf8().constData());
    lxw_format* tarih = workbook_add_format(wb);
    format_set_num_format(tarih, "DD.MM.YYYY");
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Deniz 2026");
    worksheet_write_string(ws, 0, YEV - 1, "GÜNLÜK YEVMİYE", nullptr);
    worksheet_write_string(ws, 0, TAR - 1, "TARİH", nullptr);
    worksheet_write_string(ws, 0, ODE - 1, "ÖDEME", nullptr);
    worksheet_write_string(ws, 0, SEK - 1, "ÖDEME ŞEKLİ", nullptr);
    for (int k = 1; k <= 31; ++k)
        worksheet_write_number(ws, 1, lxw_col_t(GUN1 - 1 + k - 1), k, nullptr);
    // January is on zero-based row 2, below the headings and the row of day numbers, so February
    // is row 3.
    for (int a = 0; a < 12; ++a)
        worksheet_write_string(ws, lxw_row_t(2 + a), 0, aylar[a], nullptr);
    worksheet_write_string(ws, 2, 1, "DENİZ KAYA", nullptr);
    // Row 3 is February, and the added 1 and 2 are offsets from day 1, so the two marks stand on
    // days 2 and 3.
    worksheet_write_string(ws, 3, GUN1 - 1 + 1, "x", nullptr);
    worksheet_write_string(ws, 3, GUN1 - 1 + 2, "x", nullptr);
    worksheet_write_number(ws, 3, YEV - 1, 1200, nullptr);
    lxw_datetime t = {2026, 2, 10, 0, 0, 0};
    // The payment stands on the January row although its date is 10 February. Its month is
    // therefore given by the date cell and not by the row it shares. The cell needs the date
    // format, since xlsx stores a date as a plain number.
    worksheet_write_datetime(ws, 2, TAR - 1, &t, tarih);
    worksheet_write_number(ws, 2, ODE - 1, 400, nullptr);
    worksheet_write_string(ws, 2, SEK - 1, "nakit", nullptr);
    // The file is written only on closing, so this is where a failure shows. The empty path tells
    // the caller that there is no workbook to import.
    return workbook_close(wb) == LXW_NO_ERROR ? yol : QString();
}

} // namespace

// Each test builds its own fixture, then the records, then the window, so no database state passes
// from one data row to the next. What the tests do share is m_istekler and the installed file
// chooser, which secici and cleanup reset.
class DosyaKomutlariTesti : public QObject
{
    Q_OBJECT

    QList<kutular::DosyaIstegi> m_istekler;

    // The file chooser answers every request with yanit and records it.
    void secici(const QString& yanit)
    {
        // The list is a member and outlives a data row. Without clearing it, the checks for
        // exactly one request would also count requests from earlier rows.
        m_istekler.clear();
        // The answer is captured by value because the chooser is called long after secici has
        // returned.
        kutular::secici_ayarla([this, yanit](const kutular::DosyaIstegi& i) {
            m_istekler << i;
            return yanit;
        });
    }

private slots:
    // Qt Test runs this after each data row, also after a failed one, so a chooser left installed
    // cannot answer a request in the next test.
    void cleanup()
    {
        kutular::secici_ayarla({});
        KANCA_BOS();
    }

    // ---- a day of the yearly sheet ----

    // Cells that are no real day, and a day the menu itself refuses at once:
    // no menu, no box, nothing written, nothing refreshed.
    void hucre_sessiz_data()
    {
        QTest::addColumn<bool>("kisisiz");
        QTest::addColumn<int>("yil");
        // The row is the month minus 1 and the column the day minus 1, so row 3 with column 30
        // means 31 April. Columns 0 to 30 are days; 31 to 33 are the totals to their right.
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("c");
        QTest::newRow("kişi yok") << true << 0 << 2 << 1;
        QTest::newRow("Gün sütunu") << false << 2026 << 2 << 31;
        QTest::newRow("Mesai sütunu") << false << 2026 << 2 << 32;
        QTest::newRow("Hak ediş sütunu") << false << 2025 << 4 << 33;
        QTest::newRow("31 Nisan") << false << 2025 << 3 << 30;
        QTest::newRow("31 Eylül") << false << 2025 << 8 << 30;
        // Row 1 with column 29 is 30 February, which does not exist even in the leap year 2024.
        // The next row takes column 28, 29 February, in 2025, where that day is missing too.
        QTest::newRow("30 Şubat artık yılda") << false << 2024 << 1 << 29;
        QTest::newRow("29 Şubat artık olmayan yılda") << false << 2025 << 1 << 28;
        // Row 2 with column 4 is 5 March 2026, one day after the date these tests treat as today.
        QTest::newRow("yarın") << false << 2026 << 2 << 4;
        QTest::newRow("gelecek ay") << false << 2026 << 3 << 0;
    }
    void hucre_sessiz()
    {
        QFETCH(bool, kisisiz);
        QFETCH(int, yil);
        QFETCH(int, r);
        QFETCH(int, c);
        test::Fikstur f;
        // Building Kayitlar already writes to the database, so the optional leaves it out entirely
        // for the row without people.
        std::optional<Kayitlar> k;
        if (!kisisiz)
            k.emplace(f.v());
        AnaPencere w(f.v(), nullptr);
        pencere_ac(w);
        // With nobody recorded the year combo is empty, and yil_sec would fail on it.
        if (!kisisiz)
            yil_sec(w, yil);
        const QStringList once = test::tablolar(f.v());
        // The marks put on the views here vanish from a view when it is rewritten. An unchanged
        // list of remaining marks afterwards therefore shows that nothing was refreshed.
        const QStringList isaretler = isaretle(w);
        // The slot is called directly with the row and column, so the test does not depend on a
        // clickable item existing at that place.
        QVERIFY(test::kutusuz([&] { w._hucre_tik(r, c); }));
        QCOMPARE(test::tablolar(f.v()), once);
        QCOMPARE(isaretli(w), isaretler);
    }

    // A click on a real day opens the day menu for the shown person; a change
    // refreshes the cards, the yearly sheet and the monthly sheet, and
    // nothing else; a dismissed menu refreshes nothing.
    void hucre_tik_data()
    {
        QTest::addColumn<QDate>("gun");
        QTest::addColumn<QString>("secim"); // a menu entry; empty dismisses the menu
        QTest::addColumn<QString>("sonra"); // the stored status afterwards
        QTest::addColumn<QString>("yazi");  // the cell afterwards
        QTest::newRow("boş güne Geldi") << QDate(2026, 3, 3) << "Geldi"
                                        << "geldi"
                                        << "✓";
        QTest::newRow("kayıtlı güne Yarım gün") << QDate(2026, 3, 2) << "Yarım gün"
                                                << "yarim"
                                                << "½";
        QTest::newRow("kaydı sil") << QDate(2026, 3, 2) << "Kaydı sil (boş bırak)"
                                   << ""
                                   << "";
        QTest::newRow("bugün, Gelmedi") << QDate(2026, 3, 4) << "Gelmedi"
                                        << "gelmedi"
                                        << "✗";
        // The sheet is switched to 2024 here while the yearly card keeps showing 2026, so this row
        // also checks that the card does not follow the combo.
        QTest::newRow("artık yılın 29 Şubatı") << QDate(2024, 2, 29) << "Geldi"
                                               << "geldi"
                                               << "✓";
        QTest::newRow("menü kapatıldı") << QDate(2026, 3, 2) << ""
                                        << "geldi"
                                        << "✓";
    }
    void hucre_tik()
    {
        QFETCH(QDate, gun);
        QFETCH(QString, secim);
        QFETCH(QString, sonra);
        QFETCH(QString, yazi);
        test::Fikstur f;
        Kayitlar k(f.v());
        AnaPencere w(f.v(), nullptr);
        pencere_ac(w);
        yil_sec(w, gun.year());
        const QStringList once = test::tablolar(f.v());
        const QStringList isaretler = isaretle(w);

        QStringList ogeler;
        // The menu's answer has to be arranged before the click, because the menu opens while the
        // click is being handled.
        test::sonraki_menu_sec(secim, &ogeler);
        QTableWidgetItem* hucre = w.tablo->item(gun.month() - 1, gun.day() - 1);
        // visualItemRect gives viewport coordinates, so the click is sent to the viewport and not
        // to the table itself.
        QTest::mouseClick(w.tablo->viewport(), Qt::LeftButton, {}, w.tablo->visualItemRect(hucre).center());
        QVERIFY(!test::bekleyen_kutu());
        // The first menu entry carries the person and the date, which proves that the click was
        // mapped to the right day. value(0) gives an empty text if no menu opened, so the
        // comparison fails without an out-of-range access.
        QCOMPARE(ogeler.value(0), QStringLiteral("Ayşe Yılmaz — ") + H::tarih_yazi(gun));

        QCOMPARE(durum(f.v(), k.ayse, gun), sonra);
        // The item is fetched again instead of reusing hucre, since the refresh rewrites the sheet
        // and may have replaced its items.
        QCOMPARE(w.tablo->item(gun.month() - 1, gun.day() - 1)->text(), yazi);
        if (secim.isEmpty()) {
            QCOMPARE(test::tablolar(f.v()), once);
            QCOMPARE(isaretli(w), isaretler);
            return;
        }
        // Only the cards and both sheets are rewritten: the list and the record tables keep their marks.
        QStringList kalan = isaretler;
        kalan.removeAll(QStringLiteral("kartlar"));
        kalan.removeAll(QStringLiteral("cizelge"));
        kalan.removeAll(QStringLiteral("aylik"));
        // Makes sure the list carried a mark at all; otherwise the comparison below could pass
        // without saying anything about the list.
        QVERIFY(kalan.contains(QStringLiteral("liste")));
        QCOMPARE(isaretli(w), kalan);
        // The range is fixed to 2026 whatever year is clicked. The balance card below is compared
        // with the summary without a range, which covers all dates.
        const PU::AlacakOzeti yillik =
            PU::ozet(f.v(), k.ayse, QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"));
        QCOMPARE(w.k_yil->deger->text(), H::bicim(yillik.hak));
        QCOMPARE(w.k_kalan->deger->text(), H::bicim(PU::ozet(f.v(), k.ayse).kalan));
        // Refreshing must not throw the user back to another year or tab.
        QCOMPARE(w.yil->currentData().toInt(), gun.year());
        QCOMPARE(w.sekme->currentIndex(), 0);
        sonraki_resim(w);
    }

    // A day before the start of work: the menu's notice, and nothing else.
    void kadro_disi_gun()
    {
        test::Fikstur f;
        Kayitlar k(f.v());
        AnaPencere w(f.v(), nullptr);
        pencere_ac(w);
        // Veli is chosen because he starts on 01.02.2026. Row 0 with column 14 is 15 January, a
        // real and past day that lies before his start.
        sec(w, k.veli);
        const QStringList once = test::tablolar(f.v());
        const QStringList isaretler = isaretle(w);

        test::KutuBilgisi b;
        test::sonraki_kutu_yanitla(QMessageBox::Ok, &b);
        QTest::mouseClick(w.tablo->viewport(), Qt::LeftButton, {},
                          w.tablo->visualItemRect(w.tablo->item(0, 14)).center());
        QVERIFY(!test::bekleyen_kutu());
        QCOMPARE(b.baslik, QStringLiteral("Kadro dışı gün"));
        QCOMPARE(b.metin, QStringLiteral("Veli Can bu tarihte kadroda değil (işe giriş 01.02.2026)."));
        QCOMPARE(b.ust, &w);
        QCOMPARE(test::tablolar(f.v()), once);
        QCOMPARE(isaretli(w), isaretler);
    }

    // ---- the export ----

    // The year of the combo (the current year when it is empty) names the
    // proposed file; the workbook holds the people the list shows.
    void excel_cikti_data()
    {
        QTest::addColumn<QDateTime>("an");
        QTest::addColumn<bool>("kisiler");
        QTest::addColumn<int>("yil"); // 0: the combo as it is
        QTest::addColumn<bool>("ayrilanlar");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QStringList>("sayfalar");
        const QDateTime simdi(QDate(2026, 3, 4), QTime(10, 0));
        QTest::newRow("bu yıl, ayrılanlar gizli") << simdi << true << 0 << false << "Rirevor_2026.xlsx"
                                                  << QStringList{"Özet 2026", "Ayşe Yılmaz", "Veli Can"};
        QTest::newRow("bu yıl, ayrılanlar da") << simdi << true << 0 << true << "Rirevor_2026.xlsx"
                                               << QStringList{"Özet 2026", "Ayşe Yılmaz", "Veli Can", "Zeki Çınar"};
        // Veli has a sheet in the 2025 export although he was hired in 2026: the people come from
        // the shown list, not from who worked in that year.
        QTest::newRow("2025 seçili") << simdi << true << 2025 << false << "Rirevor_2025.xlsx"
                                     << QStringList{"Özet 2025", "Ayşe Yılmaz", "Veli Can"};
        // The fixture's clock is set to 2027 here, so the proposed name shows where the year comes
        // from when the combo offers none.
        QTest::newRow("kimse yok, yıl kutusu boş") << QDateTime(QDate(2027, 2, 1), QTime(9, 0)) << false << 0 << false
                                                   << "Rirevor_2027.xlsx" << QStringList{"Özet 2027"};
    }
    void excel_cikti()
    {
        QFETCH(QDateTime, an);
        QFETCH(bool, kisiler);
        QFETCH(int, yil);
        QFETCH(bool, ayrilanlar);
        QFETCH(QString, ad);
        QFETCH(QStringList, sayfalar);
        test::Fikstur f(an);
        std::optional<Kayitlar> k;
        if (kisiler)
            k.emplace(f.v());
        AnaPencere w(f.v(), nullptr);
        pencere_ac(w);
        w.pasif_goster->setChecked(ayrilanlar);
        if (yil != 0)
            yil_sec(w, yil);
        QCOMPARE(w.yil->count() == 0, !kisiler);
        // "Rirevor_" has 8 characters, so the four after it are the year: "Rirevor_2025.xlsx"
        // gives 2025.
        const int beklenen_yil = ad.mid(8, 4).toInt();
        const QStringList once = test::tablolar(f.v());

        // The chosen path differs from the proposed name and has a space and Turkish letters. The
        // export must use the chooser's answer as it is, and the file name must survive the
        // conversion.
        const QString yol = QDir(f.klasor()).filePath(QStringLiteral("çıktı ") + ad);
        secici(yol);
        QVERIFY(test::bas_kutusuz(&w, QStringLiteral("Excel'e çıktı")));
        QCOMPARE(m_istekler.size(), 1);
        const kutular::DosyaIstegi& i = m_istekler.first();
        QCOMPARE(i.tur, kutular::DosyaIstegi::Tur::Kaydet);
        QCOMPARE(i.ust, &w);
        QCOMPARE(i.baslik, QStringLiteral("Excel'e çıktı"));
        QCOMPARE(i.yol, ad);
        QCOMPARE(i.suzgec, QStringLiteral("Excel (*.xlsx)"));
        QCOMPARE(w.durum->currentMessage(), QStringLiteral("Kaydedildi: ") + yol);
        QCOMPARE(mesaj_suresi(w.durum), 8000);
        QCOMPARE(test::tablolar(f.v()), once);

        // Read back: the sheets, each person's row of the summary against the
        // rules' figures, and the marked days of each person's sheet.
        const std::vector<std::vector<excel::Satir>> kitap = kitap_oku(yol);
        QCOMPARE(sayfa_adlari(yol), sayfalar);
        const auto& ozet = kitap.at(0);
        // Three rows come before the people, and the first of sayfalar is the summary itself. With
        // two people there are 3 + 3 - 1 = 5 rows, the people being at indexes 3 and 4.
        QCOMPARE(int(ozet.size()), 3 + int(sayfalar.size()) - 1);
        const QString ys = QString::number(beklenen_yil);
        // Called without its second argument, the list also has to contain those who left, since
        // Zeki is looked up in it below.
        const QList<P::PersonelKaydi> herkes = P::liste(f.v());
        for (int i = 1; i < sayfalar.size(); ++i) {
            const excel::Satir& satir = ozet.at(size_t(2 + i));
            QCOMPARE(excel::duz_metin(satir[0]), sayfalar.at(i));
            const auto kisi = std::find_if(herkes.begin(), herkes.end(),
                                           [&](const P::PersonelKaydi& p) { return p.ad == sayfalar.at(i); });
            QVERIFY(kisi != herkes.end());
            // Days, earnings and payments are those of the exported year, but the balance in
            // column 5 is compared with the summary over all dates. A 2025 export therefore still
            // shows today's balance.
            const PU::AlacakOzeti y =
                PU::ozet(f.v(), kisi->id, ys + QStringLiteral("-01-01"), ys + QStringLiteral("-12-31"));
            QCOMPARE(sayi(satir[1]), y.gun);
            QCOMPARE(kurus(satir[3]), y.hak);
            QCOMPARE(kurus(satir[4]), y.odenen);
            QCOMPARE(kurus(satir[5]), PU::ozet(f.v(), kisi->id).kalan);

            // Rows 2 to 13 are the months and columns 1 to 31 the days. Each filled cell counts
            // once and the total must equal the stored days of the year: 1 for Ayşe in 2026, 0 for
            // Veli.
            int isaretli_gun = 0;
            const auto& sayfa = kitap.at(size_t(i));
            for (size_t r = 2; r < 14 && r < sayfa.size(); ++r)
                for (size_t c = 1; c <= 31; ++c)
                    isaretli_gun += excel::bos_mu(sayfa[r][c]) ? 0 : 1;
            QCOMPARE(isaretli_gun, int(PU::yil_cizelgesi(f.v(), kisi->id, beklenen_yil).hucre.size()));
        }
        // The checks above compare the export with the program's own summary. This one uses fixed
        // amounts, 500 ₺ for 2025 and 300 ₺ for 2026, so an error common to both sides would still
        // be noticed.
        if (kisiler)
            QCOMPARE(kurus(ozet.at(3)[4]), beklenen_yil == 2025 ? 50000 : 30000); // Ayşe's payment of the year
        sonraki_resim(w);
    }

    // Cancelled: nothing written, nothing shown. A target that cannot be
    // written (a folder stands there): the warning with the system's reason,
    // no status message.
    void excel_cikti_yazilmaz_data()
    {
        QTest::addColumn<bool>("klasor"); // false: the chooser is cancelled
        QTest::newRow("vazgeçildi") << false;
        QTest::newRow("yerinde klasör var") << true;
    }
    void excel_cikti_yazilmaz()
    {
        QFETCH(bool, klasor);
        test::Fikstur f;
        Kayitlar k(f.v());
        AnaPencere w(f.v(), nullptr);
        pencere_ac(w);
        // The target gets its own directory, so any file found there at the end must come from the
        // export.
        QTemporaryDir hedef;
        const QString yol = hedef.filePath(QStringLiteral("Rirevor_2026.xlsx"));
        QString neden;
        if (klasor) {
            QVERIFY(QDir().mkdir(yol));
            // The same failure is provoked directly first, to learn the reason the system gives.
            // Its wording depends on the platform and cannot be written into the test.
            try {
                X::disa_aktar(f.v(), yol, 2026, P::liste(f.v(), true));
            } catch (const hata::SistemHatasi& e) {
                neden = e.metin();
            }
            QVERIFY(!neden.isEmpty());
        }
        const QStringList once = test::tablolar(f.v());
        // An empty path is how the chooser reports that the user cancelled.
        secici(klasor ? yol : QString());

        if (klasor) {
            const test::KutuBilgisi b = test::bas_yanitla(&w, QStringLiteral("Excel'e çıktı"));
            QCOMPARE(b.baslik, QStringLiteral("Kaydedilemedi"));
            QCOMPARE(b.metin, QStringLiteral("Dosya kaydedilemedi (Excel'de açık olabilir):\n") + neden);
            QCOMPARE(b.simge, QMessageBox::Warning);
            QCOMPARE(b.ust, &w);
            QVERIFY(QFileInfo(yol).isDir());
        } else {
            QVERIFY(test::bas_kutusuz(&w, QStringLiteral("Excel'e çıktı")));
        }
        QCOMPARE(m_istekler.size(), 1);
        // Folders are left out of the listing, so the blocking folder does not count, while a
        // partly written or temporary file would.
        QCOMPARE(QDir(hedef.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{});
        QCOMPARE(w.durum->currentMessage(), QString());
        QCOMPARE(test::tablolar(f.v()), once);
    }

    // ---- the imports ----

    // The header button opens the dialog with no target, the "Diğer" entry
    // with the shown person; an import selects the person who got the data,
    // a cancelled dialog changes nothing.
    void excel_aktar_data()
    {
        QTest::addColumn<bool>("menuden");
        QTest::addColumn<QString>("hedef"); // "yeni", "secili"; empty: cancelled
        QTest::newRow("başlıktan, yeni kişiye") << false << "yeni";
        QTest::newRow("başlıktan, seçilen kişiye") << false << "secili";
        QTest::newRow("menüden, seçili kişiye") << true << "secili";
        QTest::newRow("başlıktan, vazgeçildi") << false << "";
        QTest::newRow("menüden, vazgeçildi") << true << "";
    }
    void excel_aktar()
    {
        QFETCH(bool, menuden);
        QFETCH(QString, hedef);
        test::Fikstur f;
        Kayitlar k(f.v());
        const QString kitap = eski_kitap(f.klasor());
        QVERIFY(!kitap.isEmpty());
        AnaPencere w(f.v(), nullptr);
        pencere_ac(w);
        // Veli is not the person shown at first, so finding him preselected proves that the dialog
        // got the current person. He also has no records, so the counts after the import are
        // exactly those of the workbook.
        sec(w, k.veli);
        const QStringList once = test::tablolar(f.v());
        const QStringList isaretler = isaretle(w);

        // These are filled while the dialog is open and checked after it has closed, when the
        // dialog's own widgets can no longer be relied on.
        QVariant onsecim;
        QWidget* ust = nullptr;
        test::KutuBilgisi sonuc;
        // The handler must be in place before the command is triggered, since it works the dialog
        // while that command is still running. A failed check inside it leaves only the handler,
        // not the test.
        test::sonraki_kutu([&](QWidget* k_) {
            auto* d = qobject_cast<aktar::AktarPenceresi*>(k_);
            QVERIFY(d);
            // The preselection is read before the handler touches the combo, otherwise it would
            // see its own choice.
            onsecim = d->kisi->currentData();
            ust = d->parentWidget();
            if (hedef.isEmpty()) {
                test::bas(d, QStringLiteral("Vazgeç"));
                return;
            }
            secici(kitap);
            test::bas(d, QStringLiteral("Dosya seç…"));
            QCOMPARE(d->liste->count(), 1);
            d->liste->item(0)->setCheckState(Qt::Checked);
            d->kisi->setCurrentIndex(d->kisi->findData(hedef == u"yeni" ? QVariant(aktar::YENI) : QVariant(k.veli)));
            // The result box appears while the press on "Aktar" is still being handled, so its
            // answer is arranged first.
            test::sonraki_kutu_yanitla(QMessageBox::Ok, &sonuc);
            test::bas(d, QStringLiteral("Aktar"));
        });
        if (menuden)
            test::menu_ogesi(w.diger_menu, QStringLiteral("Excel'den bu kişiye aktar…"))->trigger();
        else
            test::bas(&w, QStringLiteral("Excel'den aktar"));
        QVERIFY(!test::bekleyen_kutu());
        QCOMPARE(ust, &w);
        // From the menu the dialog starts on Veli. From the header no person is chosen, which
        // shows as invalid data and not as an id of 0.
        if (menuden)
            QCOMPARE(onsecim.toLongLong(), k.veli);
        else
            QVERIFY(!onsecim.isValid());

        if (hedef.isEmpty()) {
            QCOMPARE(test::tablolar(f.v()), once);
            QCOMPARE(isaretli(w), isaretler);
            QCOMPARE(w.pid, k.veli);
            return;
        }
        QCOMPARE(sonuc.baslik, QStringLiteral("Aktarıldı"));
        qint64 alan = k.veli;
        if (hedef == u"yeni") {
            const QList<P::PersonelKaydi> herkes = P::liste(f.v());
            // The workbook spells the name "DENİZ KAYA", but the new person is looked up as "Deniz
            // Kaya", so the import must also adjust the letter case, including the Turkish İ.
            const auto yeni = std::find_if(herkes.begin(), herkes.end(),
                                           [](const P::PersonelKaydi& p) { return p.ad == u"Deniz Kaya"; });
            QVERIFY(yeni != herkes.end());
            alan = yeni->id;
            QVERIFY(alan != k.veli);
        }
        QCOMPARE(durum(f.v(), alan, QDate(2026, 2, 3)), QStringLiteral("geldi"));
        QCOMPARE(O::liste(f.v(), alan).size(), 1);
        // The whole list, the monthly sheet and the panel of that person.
        QCOMPARE(isaretli(w), QStringList{});
        QCOMPARE(w.pid, alan);
        QCOMPARE(w.liste->currentItem()->data(Qt::UserRole).toLongLong(), alan);
        // Row 1 with column 2 is 3 February, one of the two days marked in the workbook.
        QCOMPARE(w.tablo->item(1, 2)->text(), QStringLiteral("✓"));
        QCOMPARE(w.k_odenen->deger->text(), QStringLiteral("400,00 ₺"));
        sonraki_resim(w);
    }

    // ---- the manual version check ----

    // It returns at once and reports over the main window later, in Turkish.
    // All traffic goes to a local proxy that refuses it: the program's own
    // feed address is asked for and nothing leaves the machine.
    void guncelleme_denetle()
    {
        YerelSunucu vekil;
        QVERIFY(vekil.isListening());
        // The application proxy applies to the whole process. The guard puts it back even when a
        // failed check returns early, so later tests do not send their requests to a server that
        // is gone.
        const QNetworkProxy onceki = QNetworkProxy::applicationProxy();
        QNetworkProxy::setApplicationProxy(
            QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), vekil.serverPort()));
        const auto geri = qScopeGuard([&] { QNetworkProxy::setApplicationProxy(onceki); });

        test::Fikstur f;
        AnaPencere w(f.v(), nullptr);
        pencere_ac(w);
        test::KutuBilgisi b;
        QVERIFY(test::bas_kutusuz(&w, QStringLiteral("Güncellemeleri denetle…")));
        // The named child of the window shows that the check is under way although the button
        // press has already returned.
        QVERIFY(w.findChild<guncelleme_qt::Kopru*>(guncelleme_qt::ELLE_KOPRU_ADI));
        // The answer is arranged after the press, which had to finish without a box. The report
        // arrives later, while the next line runs the event loop for up to 15 seconds.
        test::sonraki_kutu_yanitla(QMessageBox::Ok, &b);
        QTRY_VERIFY_WITH_TIMEOUT(!test::bekleyen_kutu(), 15000);
        QCOMPARE(b.metin, QStringLiteral("Sürüm bilgisi alınamadı (internet bağlantısını denetleyin)."));
        QCOMPARE(b.baslik, QStringLiteral("Zelvorant Vodeder"));
        QCOMPARE(b.ust, &w);
        const QUrl adres(guncelleme::ADRES);
        // For an https address the client first asks the proxy for a tunnel with "CONNECT
        // host:port". The host is taken from the program's own constant and the port is not
        // compared.
        QVERIFY2(vekil.son_istek().startsWith("CONNECT " + adres.host().toUtf8() + ':'), vekil.son_istek().constData());
    }
};

ZELVORANT_PENCERE_TESTI(DosyaKomutlariTesti)

#include "dosya_komutlari_testi.moc"
