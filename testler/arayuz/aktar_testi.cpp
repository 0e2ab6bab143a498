// The import dialog: reading a workbook into its sheet list, the preview with
// its warnings, and importing into an existing or a new person.
#include "arayuz/aktar.h"
#include "arayuz/kutular.h"
#include "arayuz/ortak/pencere_kiti.h"
#include "arayuz/sade.h"
#include "arayuz/tema.h"

#include "cekirdek/odeme.h"
#include "cekirdek/personel.h"
#include "cekirdek/puantaj.h"

#include "ortak/xlsx_fikstur.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <xlsxwriter.h>

using test::satirlar;

namespace {

// The usual layout of a hand-kept sheet: headings in row 1, day numbers from
// C2, month names in column A from row 3, the name in B3, payments below.
constexpr int GUN1 = 3, YEV = 34, TAR = 35, ODE = 36, SEK = 37;

// A payment as the workbook writer puts it down. The amount is in lira, while the database calls
// further down take hundredths as integers: 100.0 here matches 10000 there. The defaults let a
// test give just a date and an amount.
struct Odeme
{
    QDate tarih;
    double lira = 0;
    // Held as a bare pointer, so whatever is assigned has to outlive the Odeme; the tests use
    // string literals.
    const char* sekil = "nakit";
};

// Description of one worksheet for kitap_yaz. The tests fill it by position in braces, so moving
// or inserting a field changes the meaning of those initialisers without the compiler necessarily
// noticing. An empty container simply leaves its cells blank.
struct Sayfa
{
    // Also the carrier of the year: "Ayşe 2024" is read as 2024, while "Eski defter" counts as a
    // sheet without a year. There is no separate year field, so a test picks the year through this
    // text.
    QString ad;
    QString kisi;                         // B3; empty leaves it blank
    // Not checked against the calendar. That is deliberate use in alti_sayfa, where (2, 30) puts a
    // mark under a day February does not have, so that the dialog's warning can be tested.
    std::vector<std::pair<int, int>> gun; // (month, day) marked "x"
    // Written into the row of its month, so the order in which a test lists the pairs has no
    // effect on the sheet: {9, 1900} before {7, 1800} still puts July above September.
    std::map<int, double> ucret;          // month → daily wage in lira
    std::vector<Odeme> odeme;
    bool yevmiye_sayfasi = true; // false: a sheet without day numbers
};

// Writes a real .xlsx for the dialog to read. libxlsxwriter counts rows and columns from 0,
// whereas the layout constants count from 1 as the spreadsheet does, hence the "- 1" at each use.
// The result is false when the file could not be produced; oku turns that into a test failure.
bool kitap_yaz(const QString& yol, const std::vector<Sayfa>& sayfalar)
{
    static const char* const aylar[] = {"OCAK",   "ŞUBAT",   "MART",  "NİSAN", "MAYIS", "HAZİRAN",
                                        "TEMMUZ", "AĞUSTOS", "EYLÜL", "EKİM",  "KASIM", "ARALIK"};
    test::CSayilari c;
    lxw_workbook* wb = workbook_new(yol.toUtf8().constData());
    lxw_format* tarih = workbook_add_format(wb);
    // A spreadsheet stores a date as a plain serial number and only the cell's number format marks
    // it as a date. Without this format a reader would have nothing to tell the payment date from
    // an ordinary number.
    format_set_num_format(tarih, "DD.MM.YYYY");
    for (const Sayfa& s : sayfalar) {
        lxw_worksheet* ws = workbook_add_worksheet(wb, s.ad.toUtf8().constData());
        // The sheet still exists in the workbook, but with one text cell and no day numbers it is
        // not recognised. It therefore gets no row in the dialog, which shifts the rows of the
        // sheets after it.
        if (!s.yevmiye_sayfasi) {
            worksheet_write_string(ws, 0, 0, "Notlar", nullptr);
            continue;
        }
        worksheet_write_string(ws, 0, YEV - 1, "GÜNLÜK YEVMİYE", nullptr);
        worksheet_write_string(ws, 0, TAR - 1, "TARİH", nullptr);
        worksheet_write_string(ws, 0, ODE - 1, "ÖDEME", nullptr);
        worksheet_write_string(ws, 0, SEK - 1, "ÖDEME ŞEKLİ", nullptr);
        // Day k lands in 0-based column k + 1: day 1 in column 2 (C) and day 31 in column 32 (AG).
        // The wage column, 34 counted from 1, is AH, so the days end directly before it.
        for (int k = 1; k <= 31; ++k)
            worksheet_write_number(ws, 1, lxw_col_t(GUN1 - 1 + k - 1), k, nullptr);
        // Index 0 goes to 0-based row 2, the spreadsheet's row 3. Marks and wages below use 1 +
        // month for the same row, because their months start at 1: January gives 1 + 1 = 2 in
        // both.
        for (int a = 0; a < 12; ++a)
            worksheet_write_string(ws, lxw_row_t(2 + a), 0, aylar[a], nullptr);
        if (!s.kisi.isEmpty())
            worksheet_write_string(ws, 2, 1, s.kisi.toUtf8().constData(), nullptr);
        // The pair (3, 31) becomes row 4, column 32. All twelve month rows have 31 day columns, so
        // an impossible date also has a cell to go into.
        for (const auto& [ay, gun] : s.gun)
            worksheet_write_string(ws, lxw_row_t(1 + ay), lxw_col_t(GUN1 - 1 + gun - 1), "x", nullptr);
        for (const auto& [ay, lira] : s.ucret)
            worksheet_write_number(ws, lxw_row_t(1 + ay), YEV - 1, lira, nullptr);
        // Payments fill consecutive rows from the January row down and are not tied to the month
        // beside them. In "Ayşe 2023 " the payment of 10 April is the second one and so stands in
        // the February row; its own date cell is what counts.
        for (size_t i = 0; i < s.odeme.size(); ++i) {
            const Odeme& o = s.odeme[i];
            lxw_datetime t = {o.tarih.year(), o.tarih.month(), o.tarih.day(), 0, 0, 0};
            worksheet_write_datetime(ws, lxw_row_t(2 + i), TAR - 1, &t, tarih);
            worksheet_write_number(ws, lxw_row_t(2 + i), ODE - 1, o.lira, nullptr);
            worksheet_write_string(ws, lxw_row_t(2 + i), SEK - 1, o.sekil, nullptr);
        }
    }
    // libxlsxwriter assembles and writes the file in this call and frees the workbook, so an
    // unwritable path shows up here and wb, its sheets and its formats must not be used
    // afterwards.
    return workbook_close(wb) == LXW_NO_ERROR;
}

// Six sheets and one that is no wage sheet, for the list, the preview and the
// same-year warning. Rows: 0 "Ayşe 2023 ", 1 "Ayşe 2024", 2 "Eski defter",
// 3 "Veli 2023", 4 "Veli 2024", 5 "Can 2024".
std::vector<Sayfa> alti_sayfa()
{
    // "Notlar" takes an index here but no row in the dialog, so from there on the two differ:
    // "Veli 2023" is element 4 of this vector and row 3 of the list. The first sheet bundles the
    // special cases: a trailing space in its name, a mark on 30 February, a wage that occurs twice
    // and a payment with a fraction.
    return {
        {QStringLiteral("Ayşe 2023 "),
         QStringLiteral("Ayşe Yılmaz"),
         {{1, 2}, {1, 3}, {2, 30}, {3, 31}},
         {{1, 1500}, {3, 1750.5}, {4, 1500}},
         {{QDate(2023, 3, 5), 2000.5, "havale"}, {QDate(2023, 4, 10), 500}}},
        {QStringLiteral("Ayşe 2024"), QStringLiteral("Ayşe Yılmaz"), {{5, 6}}, {}, {}},
        {QStringLiteral("Notlar"), {}, {}, {}, {}, false},
        {QStringLiteral("Eski defter"), QStringLiteral("Ali"), {{1, 1}}, {{2, 900}}, {}},
        {QStringLiteral("Veli 2023"), {}, {{6, 1}}, {}, {}},
        {QStringLiteral("Veli 2024"), {}, {}, {}, {}},
        {QStringLiteral("Can 2024"), QStringLiteral("Can"), {}, {}, {}},
    };
}

// Adds checks and leaves the other rows as they are, so calls accumulate. The rows must exist,
// since item() gives a null pointer for one out of range. The parameter's trailing underscore
// keeps it apart from test::satirlar, which the using-declaration brings in.
void isaretle(aktar::AktarPenceresi& w, const QList<int>& satirlar_)
{
    for (int i : satirlar_)
        w.liste->item(i)->setCheckState(Qt::Checked);
}

// Renders each wage as "start=amount", for example "2024-01-01=100000" for 1000 lira a day. One
// list comparison then covers the number of wages, their order, their start dates and their
// amounts.
QStringList ucretler(veri::Veri& v, qint64 pid)
{
    QStringList l;
    for (const auto& u : P::ucretler(v, pid))
        l << u.baslangic + u'=' + QString::number(u.rirevor);
    return l;
}

} // namespace

// Makes std::vector<Sayfa> usable as a test data column, which yeni_kisi_data needs. It stands
// outside the unnamed namespace because the macro specialises a Qt template and has to be expanded
// at global scope.
Q_DECLARE_METATYPE(std::vector<Sayfa>)

class AktarTesti : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::Fikstur> f;
    // Lives as long as the test object, not for a single test: a later test that writes
    // "kitap.xlsx" replaces the file of the one before. The folder is removed with the object.
    QTemporaryDir m_klasor;
    // Each request the dialog makes of the file chooser, in order, so that a test can check its
    // title, filter and parent. Emptied by init.
    QList<kutular::DosyaIstegi> m_istekler;
    // Read at the moment the chooser is asked, so a test can change the answer between two presses
    // without installing the chooser again.
    QString m_secilecek;

    QString yol(const QString& ad) const { return m_klasor.filePath(ad); }

    // The file chooser answers with m_secilecek (empty: cancelled).
    void secici()
    {
        // The lambda keeps a pointer to this test object, which is why cleanup puts an empty
        // function in its place.
        kutular::secici_ayarla([this](const kutular::DosyaIstegi& i) {
            m_istekler << i;
            return m_secilecek;
        });
    }

    // Writes the workbook and reads it into the dialog through "Dosya seç…".
    void oku(aktar::AktarPenceresi& w, const std::vector<Sayfa>& sayfalar, const QString& ad = "kitap.xlsx")
    {
        // A failing QVERIFY in a helper returns from the helper alone: the test is marked as
        // failed, but the calling function carries on with its next line. The same holds for
        // hedef_sec.
        QVERIFY(kitap_yaz(yol(ad), sayfalar));
        m_secilecek = yol(ad);
        QVERIFY(test::bas(&w, QStringLiteral("Dosya seç…")));
    }

    // Chooses the target person. Any text picks entry 1, the "new person" entry, whatever the text
    // says; a number is looked up as an id. Ids are passed as qlonglong, the type that
    // yeni_pencere checks on the entries.
    void hedef_sec(aktar::AktarPenceresi& w, const QVariant& veri)
    {
        const int i = veri.isValid() && veri.typeId() == QMetaType::QString
                          ? 1
                          : w.kisi->findData(veri.isValid() ? veri : QVariant());
        // findData gives -1 for an id that is not listed. Passing that on would silently clear the
        // selection, and the test would go on to exercise the "no person chosen" path instead.
        QVERIFY(i >= 0);
        w.kisi->setCurrentIndex(i);
    }

private slots:
    // Qt Test runs this before each test function and again before each data row, so every row
    // starts with a new fixture and with a chooser that answers "cancelled" until the test sets a
    // path.
    void init()
    {
        f = std::make_unique<test::Fikstur>();
        m_istekler.clear();
        m_secilecek.clear();
        secici();
    }
    // Runs after the test function has returned, when the dialog, a local variable there, is
    // already gone. It therefore does not outlive the fixture whose database it was given.
    void cleanup()
    {
        kutular::secici_ayarla({});
        f.reset();
        KANCA_BOS();
    }

    void tr_baslik_data()
    {
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("noktasiz ve noktali") << QStringLiteral("  ılık   İNCİR ") << QStringLiteral("Ilık İncir");
        QTest::newRow("buyuk I") << QStringLiteral("ISPANAK") << QStringLiteral("Ispanak");
        QTest::newRow("kucuk i") << QStringLiteral("istasyon") << QStringLiteral("İstasyon");
        // Words are split at white space alone, so the part after a hyphen stays small. In the
        // same way "(usta)" is unchanged: its first character is the bracket, which has no
        // capital.
        QTest::newRow("tire") << QStringLiteral("çarşı-pazar") << QStringLiteral("Çarşı-pazar");
        QTest::newRow("parantez") << QStringLiteral("(usta)") << QStringLiteral("(usta)");
        QTest::newRow("iki kelime") << QStringLiteral("usta yardımcısı") << QStringLiteral("Usta Yardımcısı");
        // A no-break space, a tab and an ideographic space all separate words, and each run of
        // them comes out as one ordinary space.
        QTest::newRow("bolunmez bosluk") << QStringLiteral("ali\u00a0\tVELİ\u3000x") << QStringLiteral("Ali Veli X");
        // The capital of ß is two letters, so the result is longer than the input. Code that
        // replaces the first character in place by a single one would fail here.
        QTest::newRow("birden cok harf") << QStringLiteral("ßa") << QStringLiteral("SSa");
        // These letters lie outside the basic plane and take two UTF-16 units each. The first
        // letter has to be handled as a whole pair; converting a single unit would leave it as it
        // was.
        QTest::newRow("BMP disi") << QStringLiteral("𐐨𐐨 AB") << QStringLiteral("𐐀𐐨 Ab");
        QTest::newRow("bos") << QString() << QString();
        // QCOMPARE treats a null and an empty QString as equal, so this row fixes that nothing is
        // left, not which of the two comes back.
        QTest::newRow("yalniz bosluk") << QStringLiteral(" \u00a0 ") << QString();
    }
    void tr_baslik()
    {
        QFETCH(QString, girdi);
        QFETCH(QString, beklenen);
        QCOMPARE(aktar::_tr_baslik(girdi), beklenen);
    }

    // Fixes the state of the dialog before a file is chosen. The person who has left is added in
    // the middle, yet expected at the end of the list.
    void yeni_pencere()
    {
        const qint64 ayse = P::ekle(f->v(), QStringLiteral("Ayşe"), 100000, QStringLiteral("2026-01-01"));
        const qint64 zeki = P::ekle(f->v(), QStringLiteral("Zeki"), 100000, QStringLiteral("2026-01-01"));
        P::pasif_yap(f->v(), zeki, QStringLiteral("2026-02-01"));
        const qint64 can = P::ekle(f->v(), QStringLiteral("Can"), 100000, QStringLiteral("2026-01-01"));

        aktar::AktarPenceresi w(f->v());
        QCOMPARE(w.windowTitle(), QStringLiteral("Excel'den aktar"));
        QCOMPARE(w.dosya->text(), QStringLiteral("Dosya seçilmedi"));
        QCOMPARE(w.liste->count(), 0);
        QCOMPARE(w.uyari->toPlainText(), QString());
        QVERIFY(w.uyari->isReadOnly());
        QCOMPARE(w.tamam_b->text(), QStringLiteral("Aktar"));
        QCOMPARE(w.tamam_b->objectName(), tema::sinif::BIRINCIL);
        QVERIFY(!w.tamam_b->isEnabled());
        QVERIFY(test::dugme(&w, QStringLiteral("Vazgeç")));
        QCOMPARE(w.minimumSize(), QSize(600, 560));
        // This member is the outcome of an import, not the preset person: it stays empty until an
        // import has succeeded. The preset goes in through the constructor and is visible only in
        // the combo box, as secili_pid shows.
        QCOMPARE(w.pid, std::nullopt);
        QVERIFY(w.sayfalar.isEmpty());
        QCOMPARE(w.layout()->contentsMargins(), QMargins(22, 18, 22, 16));
        QCOMPARE(w.liste->minimumHeight(), 130);
        QCOMPARE(w.uyari->minimumHeight(), 130);
        QVERIFY(!test::dugme(&w, QStringLiteral("Dosya seç…"))->icon().isNull());
        // Labels without an object name are passed over, which is why the form's own label is
        // looked up separately further down. Joining name and text pins both, and the list
        // comparison also pins their order.
        QStringList etiketler;
        for (QLabel* l : w.findChildren<QLabel*>())
            if (!l->objectName().isEmpty())
                etiketler << l->objectName() + u'=' + l->text();
        QCOMPARE(etiketler,
                 (QStringList{QStringLiteral("etiket=Eski yevmiye çizelgenizi (ay satırları, 1–31 gün sütunları, "
                                             "çalışılan günde “x”) seçin. Her sayfa bir yıl olarak okunur. Var olan "
                                             "gün kayıtları değişmez; aynı tarih ve tutardaki ödeme ikinci kez "
                                             "eklenmez."),
                              QStringLiteral("bolum=Aktarılacak sayfalar")}));

        // Entries: the placeholder without data, "yeni" as a text, then every
        // person (those who left after the others, unmarked) with an integer id.
        QCOMPARE(w.kisi->count(), 5);
        QCOMPARE(w.kisi->itemText(0), QStringLiteral("— seçin —"));
        QVERIFY(!w.kisi->itemData(0).isValid());
        QCOMPARE(w.kisi->itemText(1), QStringLiteral("➕ Yeni personel oluştur (sayfadaki adla)"));
        QCOMPARE(w.kisi->itemData(1).typeId(), int(QMetaType::QString));
        QCOMPARE(w.kisi->itemData(1).toString(), QStringLiteral("yeni"));
        const QList<std::pair<QString, qint64>> kisiler = {
            {QStringLiteral("Ayşe"), ayse}, {QStringLiteral("Can"), can}, {QStringLiteral("Zeki"), zeki}};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(w.kisi->itemText(2 + i), kisiler[i].first);
            // The stored type matters as well as the value, since the entry for a new person
            // carries a text and a real person an integer. hedef_sec relies on the same
            // distinction.
            QCOMPARE(w.kisi->itemData(2 + i).typeId(), int(QMetaType::LongLong));
            QCOMPARE(w.kisi->itemData(2 + i).toLongLong(), kisiler[i].second);
        }
        QCOMPARE(w.kisi->currentIndex(), 0);
        auto* form = w.findChild<QFormLayout*>();
        QVERIFY(form);
        auto* etiket = qobject_cast<QLabel*>(form->itemAt(0, QFormLayout::LabelRole)->widget());
        QVERIFY(etiket);
        QCOMPARE(etiket->text(), QStringLiteral("Hangi personele?"));
    }

    void secili_pid_data()
    {
        // The ids cannot stand in the table, because Qt Test calls the data function before init
        // has built the row's database. The row therefore names a case, and the test turns it into
        // an id after adding the people.
        QTest::addColumn<int>("hangisi"); // 0 none, 1 zero, 2 unknown, 3 active, 4 departed
        QTest::addColumn<QString>("gorunen");
        QTest::newRow("yok") << 0 << QStringLiteral("— seçin —");
        QTest::newRow("sifir") << 1 << QStringLiteral("— seçin —");
        QTest::newRow("bilinmeyen") << 2 << QStringLiteral("— seçin —");
        QTest::newRow("calisan") << 3 << QStringLiteral("Ayşe");
        QTest::newRow("ayrilan") << 4 << QStringLiteral("Zeki");
    }
    void secili_pid()
    {
        QFETCH(int, hangisi);
        QFETCH(QString, gorunen);
        const qint64 ayse = P::ekle(f->v(), QStringLiteral("Ayşe"), 100000, QStringLiteral("2026-01-01"));
        const qint64 zeki = P::ekle(f->v(), QStringLiteral("Zeki"), 100000, QStringLiteral("2026-01-01"));
        P::pasif_yap(f->v(), zeki, QStringLiteral("2026-02-01"));
        // zeki + 100 lies beyond the two ids just handed out, so nobody has it. An id of zero and
        // an unknown id are expected to fall back to the placeholder, just like no id at all;
        // somebody who has left can still be preselected.
        const std::optional<qint64> pid = hangisi == 0   ? std::nullopt
                                          : hangisi == 1 ? std::optional<qint64>(0)
                                          : hangisi == 2 ? std::optional<qint64>(zeki + 100)
                                          : hangisi == 3 ? std::optional<qint64>(ayse)
                                                         : std::optional<qint64>(zeki);
        aktar::AktarPenceresi w(f->v(), nullptr, pid);
        QCOMPARE(w.kisi->currentText(), gorunen);
    }

    void dosya_okuma()
    {
        aktar::AktarPenceresi w(f->v());
        oku(w, alti_sayfa());
        QCOMPARE(m_istekler.size(), 1);
        QCOMPARE(m_istekler[0].tur, kutular::DosyaIstegi::Tur::Ac);
        QCOMPARE(m_istekler[0].ust, &w);
        QCOMPARE(m_istekler[0].baslik, QStringLiteral("Eski yevmiye çizelgesi"));
        QCOMPARE(m_istekler[0].yol, QString());
        QCOMPARE(m_istekler[0].suzgec, QStringLiteral("Excel (*.xlsx *.xlsm)"));

        QCOMPARE(w.dosya->text(), yol("kitap.xlsx"));
        // Seven sheets were written; "Notlar" is dropped from the vector too, so an index into
        // sayfalar and a row of the list mean the same sheet.
        QCOMPARE(w.sayfalar.size(), 6);
        // The trailing space of "Ayşe 2023 " is gone. Where B3 is blank the name comes from the
        // sheet name without its year, so "Veli 2023" gives "Veli". "Eski defter" has a mark on 1
        // January but shows 0 days, since a mark needs a year to become a date.
        QCOMPARE(satirlar(w.liste), (QStringList{
                                        QStringLiteral("Ayşe 2023  —  Ayşe Yılmaz, 2023: 3 gün, 2 ödeme"),
                                        QStringLiteral("Ayşe 2024  —  Ayşe Yılmaz, 2024: 1 gün, 0 ödeme"),
                                        QStringLiteral("Eski defter  —  Ali, yıl yok: 0 gün, 0 ödeme"),
                                        QStringLiteral("Veli 2023  —  Veli, 2023: 1 gün, 0 ödeme"),
                                        QStringLiteral("Veli 2024  —  Veli, 2024: 0 gün, 0 ödeme"),
                                        QStringLiteral("Can 2024  —  Can, 2024: 0 gün, 0 ödeme"),
                                    }));
        for (int i = 0; i < w.liste->count(); ++i) {
            QVERIFY(w.liste->item(i)->flags() & Qt::ItemIsUserCheckable);
            QCOMPARE(w.liste->item(i)->checkState(), Qt::Unchecked);
        }
        QCOMPARE(w.liste->currentRow(), 0);
        // The numbers follow from the sheet: four marks less the impossible 30 February make 3
        // days, 2000.50 + 500 makes 2.500,50, and 1500, which stands in both January and April, is
        // listed once.
        QCOMPARE(w.uyari->toPlainText(), QStringLiteral("“Ayşe 2023” sayfası:\n"
                                                        "  3 çalışılan gün, 2 ödeme (toplam 2.500,50 ₺)\n"
                                                        "  Vodeder: 1.500,00 ₺, 1.750,50 ₺\n"
                                                        "  ⚠ 30 Şubat 2023 diye bir gün yok; atlandı."));
        QVERIFY(!w.tamam_b->isEnabled());

        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Both rows are sheets of 2023, so the saved picture shows the same-year warning along
        // with the preview.
        isaretle(w, {0, 3});
        test::resim_kaydet(&w, QStringLiteral("onizleme"));
    }

    // An ordinary long path is cut in its middle, so that the file's own name
    // stays in sight, without widening the dialog; the whole path is the
    // tooltip, and a wider dialog shows more of it.
    void uzun_yol()
    {
        const QString klasor = QStringLiteral("Belgeler/Zelvorant Vodeder eski kayıtlar/2019-2024 arası yevmiye "
                                              "defterleri/Şantiye ekibi ve taşeronlar");
        QVERIFY(QDir(m_klasor.path()).mkpath(klasor));
        const QString ad = klasor + QStringLiteral("/Yevmiye çizelgesi 2023 son hali.xlsx");
        aktar::AktarPenceresi w(f->v());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.dosya->toolTip(), QString());
        oku(w, alti_sayfa(), ad);
        // Changing the label's text posts a layout request. Delivering it now lets the layout
        // settle; otherwise the width and the button's position could be measured before the long
        // path had any effect on them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        test::resim_kaydet(&w, QStringLiteral("uzun_yol"));

        auto* etiket = qobject_cast<sade::KisaEtiket*>(w.dosya);
        QVERIFY(etiket);
        QCOMPARE(w.dosya->text(), yol(ad));
        QCOMPARE(w.dosya->toolTip(), yol(ad));
        // 600 is the dialog's minimum width, so the dialog has not grown to make room for the
        // path.
        QCOMPARE(w.width(), 600);
        QVERIFY(etiket->kisaldi());
        const QString gorunen = etiket->gorunen();
        // The beginning, the complete file name and an ellipsis must all be present, which
        // together mean that the cut lies in between. text() above still returns the whole path;
        // the shortening affects what is displayed.
        QVERIFY2(gorunen.endsWith(QStringLiteral("Yevmiye çizelgesi 2023 son hali.xlsx")) &&
                     gorunen.startsWith(yol(ad).left(4)) && gorunen.contains(u'…'),
                 qPrintable(gorunen));
        QVERIFY(w.rect().contains(test::dugme(&w, QStringLiteral("Dosya seç…"))->geometry()));

        w.resize(1900, 560);
        // The new width reaches the label through the event loop, so the condition is polled. The
        // comparison with the full path follows once the text has grown.
        QTRY_VERIFY(etiket->gorunen().size() > gorunen.size());
        QCOMPARE(etiket->gorunen(), yol(ad));
    }

    // The preview follows the current row, checked or not.
    void onizleme_data()
    {
        // A row of the dialog's list, not a position in the workbook: row 2 is "Eski defter", the
        // fourth sheet written.
        QTest::addColumn<int>("satir");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("odemesiz, ucretsiz") << 1
                                            << QStringLiteral("“Ayşe 2024” sayfası:\n"
                                                              "  1 çalışılan gün, 0 ödeme (toplam 0,00 ₺)");
        QTest::newRow("yilsiz") << 2
                                << QStringLiteral("“Eski defter” sayfası:\n"
                                                  "  0 çalışılan gün, 0 ödeme (toplam 0,00 ₺)\n"
                                                  "  Vodeder: 900,00 ₺\n"
                                                  "  ⚠ Sayfa adında yıl bulunamadı; günler aktarılamaz.");
    }
    void onizleme()
    {
        QFETCH(int, satir);
        QFETCH(QString, beklenen);
        aktar::AktarPenceresi w(f->v());
        oku(w, alti_sayfa());
        w.liste->setCurrentRow(satir);
        QCOMPARE(w.uyari->toPlainText(), beklenen);
        QVERIFY(!w.tamam_b->isEnabled());
    }

    // The same-year block follows the checks; sheets without a year never count.
    void ayni_yil_data()
    {
        // Rows in ascending order. ayni_yil compares them with what _secili() returns, which
        // follows the list from top to bottom. Rows 0 and 3 are sheets of 2023, rows 1, 4 and 5 of
        // 2024, and row 2 has no year; a year with three checked sheets is still named once.
        QTest::addColumn<QList<int>>("isaretli");
        QTest::addColumn<QString>("blok");
        QTest::newRow("hicbiri") << QList<int>{} << QString();
        QTest::newRow("iki yil ikiser") << QList<int>{0, 1, 3, 4} << QStringLiteral("2023, 2024");
        QTest::newRow("biri yilsiz") << QList<int>{0, 2} << QString();
        QTest::newRow("yilsiz tek") << QList<int>{2} << QString();
        QTest::newRow("uc sayfa bir yil") << QList<int>{1, 4, 5} << QStringLiteral("2024");
        QTest::newRow("farkli yillar") << QList<int>{0, 4} << QString();
    }
    void ayni_yil()
    {
        QFETCH(QList<int>, isaretli);
        QFETCH(QString, blok);
        aktar::AktarPenceresi w(f->v());
        oku(w, alti_sayfa());
        // Keeps the preview on "Veli 2024" in all data rows, so that whatever differs in the text
        // comes from the checks.
        w.liste->setCurrentRow(4);
        isaretle(w, isaretli);
        const QString onizleme = QStringLiteral("“Veli 2024” sayfası:\n  0 çalışılan gün, 0 ödeme (toplam 0,00 ₺)");
        const QString uyari =
            blok.isEmpty() ? QString()
                           : QStringLiteral("\n\n⚠ Aynı yıl için birden çok sayfa seçtiniz (") + blok +
                                 QStringLiteral("). İşaretli günler birleştirilir; doğru olan tek sayfayı seçmeniz "
                                                "önerilir.");
        QCOMPARE(w.uyari->toPlainText(), onizleme + uyari);
        QCOMPARE(w.tamam_b->isEnabled(), !isaretli.isEmpty());
        QList<QString> adlar;
        for (const auto& s : w._secili())
            adlar << s.ad;
        QList<QString> beklenen;
        for (int i : isaretli)
            beklenen << w.sayfalar[i].ad;
        QCOMPARE(adlar, beklenen);

        // Without a current row only the block is left, with its empty line first.
        w.liste->setCurrentRow(-1);
        // The expected block starts with two line breaks, one ending the preview and one making
        // the empty line. With no preview the first disappears, so mid(1) drops it; for an empty
        // block the result stays empty.
        QCOMPARE(w.uyari->toPlainText(), uyari.mid(1));

        // Unchecking the last checked row disables "Aktar" again.
        for (int i : isaretli)
            w.liste->item(i)->setCheckState(Qt::Unchecked);
        QVERIFY(!w.tamam_b->isEnabled());
        QCOMPARE(w.uyari->toPlainText(), QString());
    }

    // A second workbook drops every check; a failed read or a cancelled choice
    // changes nothing; a workbook without a wage sheet leaves the not-found line.
    void yeniden_okuma()
    {
        const qint64 ayse = P::ekle(f->v(), QStringLiteral("Ayşe"), 100000, QStringLiteral("2026-01-01"));
        aktar::AktarPenceresi w(f->v());
        oku(w, alti_sayfa());
        isaretle(w, {0, 1});
        hedef_sec(w, QVariant::fromValue<qlonglong>(ayse));
        QVERIFY(w.tamam_b->isEnabled());

        // The same two sheets in swapped order: element 4 is "Veli 2023", which now comes first.
        // Row 1, checked before, exists here as well, so a check carried over by row number would
        // be noticed.
        oku(w, {alti_sayfa()[4], alti_sayfa()[0]}, QStringLiteral("ikinci.xlsx"));
        QCOMPARE(w.dosya->text(), yol("ikinci.xlsx"));
        QCOMPARE(w.liste->count(), 2);
        QCOMPARE(w.sayfalar[0].ad, QStringLiteral("Veli 2023"));
        QCOMPARE(w.liste->item(0)->checkState(), Qt::Unchecked);
        QCOMPARE(w.liste->item(1)->checkState(), Qt::Unchecked);
        QCOMPARE(w.liste->currentRow(), 0);
        QVERIFY(!w.tamam_b->isEnabled());
        QCOMPARE(w.kisi->currentText(), QStringLiteral("Ayşe"));
        // Gives the coming failed read something to lose. The current row is still 0, so the
        // preview shows "Veli 2023" although the other sheet is the checked one.
        isaretle(w, {1});
        const QString onizleme = w.uyari->toPlainText();
        QCOMPARE(onizleme, QStringLiteral("“Veli 2023” sayfası:\n  1 çalışılan gün, 0 ödeme (toplam 0,00 ₺)"));

        // Not a workbook: the box, and the earlier state untouched.
        {
            // Starts with the signature of a zip archive, which an .xlsx is, and then breaks off,
            // so it can pass a look at the first bytes but not be opened. The enclosing braces
            // close the file, which gets the bytes to disk before the dialog reads it.
            QFile bozuk(yol("bozuk.xlsx"));
            QVERIFY(bozuk.open(QIODevice::WriteOnly));
            bozuk.write("PK\x03\x04 yarım");
        }
        m_secilecek = yol("bozuk.xlsx");
        test::KutuBilgisi b;
        // The answer is arranged before the press because the box opens and is answered while the
        // press is still being handled; b is filled by the time bas returns.
        test::sonraki_kutu_yanitla(QMessageBox::Ok, &b);
        QVERIFY(test::bas(&w, QStringLiteral("Dosya seç…")));
        QCOMPARE(b.baslik, QStringLiteral("Okunamadı"));
        QCOMPARE(b.simge, QMessageBox::Warning);
        QCOMPARE(b.dugmeler.size(), 1);
        // The reason after the heading comes from the reader, so the test asks for some text there
        // without fixing its wording.
        QVERIFY2(b.metin.startsWith(QStringLiteral("Dosya okunamadı:\n")) &&
                     b.metin.size() > QStringLiteral("Dosya okunamadı:\n").size(),
                 qPrintable(b.metin));
        QCOMPARE(w.dosya->text(), yol("ikinci.xlsx"));
        QCOMPARE(w.liste->count(), 2);
        QCOMPARE(w.liste->item(1)->checkState(), Qt::Checked);
        QCOMPARE(w.uyari->toPlainText(), onizleme);
        QVERIFY(w.tamam_b->isEnabled());

        // Cancelled: nothing changes.
        m_secilecek.clear();
        QVERIFY(test::bas(&w, QStringLiteral("Dosya seç…")));
        QCOMPARE(w.dosya->text(), yol("ikinci.xlsx"));
        QCOMPARE(w.liste->count(), 2);
        QVERIFY(w.tamam_b->isEnabled());

        // No wage sheet at all.
        oku(w, {{QStringLiteral("Notlar"), {}, {}, {}, {}, false}}, QStringLiteral("bos.xlsx"));
        QCOMPARE(w.dosya->text(), yol("bos.xlsx"));
        QCOMPARE(w.liste->count(), 0);
        QVERIFY(w.sayfalar.isEmpty());
        QCOMPARE(w.uyari->toPlainText(), QStringLiteral("Bu dosyada tanınan bir yevmiye sayfası bulunamadı."));
        QVERIFY(!w.tamam_b->isEnabled());
    }

    void hedef_yok()
    {
        aktar::AktarPenceresi w(f->v());
        oku(w, alti_sayfa());
        isaretle(w, {0});
        test::KutuBilgisi b;
        test::sonraki_kutu_yanitla(QMessageBox::Ok, &b);
        QVERIFY(test::bas(&w, QStringLiteral("Aktar")));
        QCOMPARE(b.baslik, QStringLiteral("Personel seçin"));
        QCOMPARE(b.metin, QStringLiteral("Aktarılacak personeli seçin."));
        QCOMPARE(b.simge, QMessageBox::Warning);
        // Rejected is also the value a QDialog starts with, so this says that the dialog was not
        // accepted; it does not show that it was closed.
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QCOMPARE(w.pid, std::nullopt);
        QVERIFY(P::liste(f->v()).isEmpty());
        QCOMPARE(f->v().deger(QStringLiteral("SELECT COUNT(*) FROM puantaj"))->tamsayi(), qint64(0));
    }

    // The result box lists what was written and what was already there; the
    // dialog closes accepted whatever the counts.
    void var_olana_data()
    {
        QTest::addColumn<int>("once_gun");   // days of the sheet already recorded
        QTest::addColumn<int>("once_odeme"); // payments of the sheet already recorded
        QTest::addColumn<int>("gun");        // marked days on the sheet
        QTest::addColumn<int>("odeme");      // payments on the sheet
        QTest::addColumn<QString>("metin");
        // In each row the written count is what the sheet holds minus what was recorded before: 3
        // payments with 1 known give 2. The sentence about existing days or payments appears just
        // when its count is not zero. The earlier counts must not exceed those of the sheet, as
        // the test records them from the sheet's own entries.
        QTest::newRow("hepsi yeni") << 0 << 0 << 12 << 3 << QStringLiteral("12 gün ve 3 ödeme aktarıldı.");
        QTest::newRow("hepsi kayitli") << 5 << 1 << 5 << 1
                                       << QStringLiteral("0 gün ve 0 ödeme aktarıldı.\n"
                                                         "5 gün zaten kayıtlıydı, değiştirilmedi.\n"
                                                         "1 ödeme zaten kayıtlıydı, tekrar eklenmedi.");
        QTest::newRow("odeme atlandi") << 0 << 1 << 0 << 3
                                       << QStringLiteral("0 gün ve 2 ödeme aktarıldı.\n"
                                                         "1 ödeme zaten kayıtlıydı, tekrar eklenmedi.");
        QTest::newRow("gun atlandi") << 1 << 0 << 2 << 0
                                     << QStringLiteral("1 gün ve 0 ödeme aktarıldı.\n"
                                                       "1 gün zaten kayıtlıydı, değiştirilmedi.");
    }
    void var_olana()
    {
        QFETCH(int, once_gun);
        QFETCH(int, once_odeme);
        QFETCH(int, gun);
        QFETCH(int, odeme);
        QFETCH(QString, metin);
        const qint64 pid = P::ekle(f->v(), QStringLiteral("Ayşe"), 100000, QStringLiteral("2024-01-01"));
        Sayfa s{QStringLiteral("Ayşe 2024"), QStringLiteral("ayşe"), {}, {}, {}};
        for (int i = 0; i < gun; ++i) {
            s.gun.emplace_back(2, i + 1);
            // "gelmedi" is the opposite of what an "x" is imported as, so overwriting an existing
            // day would be visible in the status check at the end.
            if (i < once_gun)
                PU::tek_degistir(f->v(), pid, QDate(2024, 2, i + 1), QStringLiteral("gelmedi"));
        }
        for (int i = 0; i < odeme; ++i) {
            s.odeme.push_back({QDate(2024, 3, i + 1), 100.0 + i});
            // The same payment in the database's unit: for i = 1 the sheet has 101.0 lira and this
            // stores 10100. Date and amount have to agree for the import to recognise it as a
            // repeat.
            if (i < once_odeme)
                O::ekle(f->v(), pid, QDate(2024, 3, i + 1), 10000 + 100 * i, QStringLiteral("Nakit"));
        }
        aktar::AktarPenceresi w(f->v());
        oku(w, {s});
        isaretle(w, {0});
        hedef_sec(w, QVariant::fromValue<qlonglong>(pid));
        test::KutuBilgisi b;
        test::sonraki_kutu_yanitla(QMessageBox::Ok, &b);
        QVERIFY(test::bas(&w, QStringLiteral("Aktar")));
        QCOMPARE(b.baslik, QStringLiteral("Aktarıldı"));
        QCOMPARE(b.simge, QMessageBox::Information);
        QCOMPARE(b.metin, metin);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(w.pid, std::optional<qint64>(pid));
        QCOMPARE(P::liste(f->v()).size(), 1);
        // What was recorded beforehand is part of the sheet, so the total equals the sheet's
        // count; a duplicate would make it larger. The payments below follow the same reasoning.
        QCOMPARE(PU::kayitlar(f->v(), pid).size(), qsizetype(gun));
        QCOMPARE(O::liste(f->v(), pid).size(), qsizetype(odeme));
        // A day already recorded keeps its status.
        for (const auto& k : PU::kayitlar(f->v(), pid))
            QCOMPARE(k.durum, k.tarih < QStringLiteral("2024-02-%1").arg(once_gun + 1, 2, 10, QChar(u'0'))
                                  ? QStringLiteral("gelmedi")
                                  : QStringLiteral("geldi"));
    }

    // An existing person takes sheets without a year or without wages: there
    // is no wage check, and the wages of a sheet without a year are ignored.
    void var_olana_ucretsiz()
    {
        const qint64 pid = P::ekle(f->v(), QStringLiteral("Ali"), 100000, QStringLiteral("2024-01-01"));
        aktar::AktarPenceresi w(f->v());
        // The second sheet has no year, so its day and its wage of 5000 are left out, but its
        // payment carries a full date and is taken. That makes 2 days from the first sheet and 1
        // payment from the second.
        oku(w, {{QStringLiteral("Ali 2024"), {}, {{2, 1}, {2, 2}}, {}, {}},
                {QStringLiteral("Eski defter"), {}, {{1, 1}}, {{1, 5000}}, {{QDate(2024, 5, 1), 300}}}});
        isaretle(w, {0, 1});
        hedef_sec(w, QVariant::fromValue<qlonglong>(pid));
        test::KutuBilgisi b;
        test::sonraki_kutu_yanitla(QMessageBox::Ok, &b);
        QVERIFY(test::bas(&w, QStringLiteral("Aktar")));
        QCOMPARE(b.metin, QStringLiteral("2 gün ve 1 ödeme aktarıldı."));
        QCOMPARE(ucretler(f->v(), pid), QStringList{QStringLiteral("2024-01-01=100000")});
        QCOMPARE(w.pid, std::optional<qint64>(pid));
    }

    // A new person: name from the top checked sheet, first wage and start date
    // from the earliest sheet with both a year and a wage.
    void yeni_kisi_data()
    {
        QTest::addColumn<std::vector<Sayfa>>("sayfalar");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("ise_giris");
        QTest::addColumn<qint64>("ucret");
        // Name and wage come from different sheets: the upper one supplies the name, the 2023 one
        // the wage. Within that sheet the earliest month counts, so July's 1800 lira (180000) wins
        // over September, although September is listed first.
        QTest::newRow("erken yil asagida")
            << std::vector<Sayfa>{{QStringLiteral("Usta 2024"),
                                   QStringLiteral("usta yardımcısı"),
                                   {},
                                   {{3, 2000}, {4, 2100}},
                                   {}},
                                  {QStringLiteral("Usta 2023"),
                                   QStringLiteral("başka ad"),
                                   {},
                                   {{9, 1900}, {7, 1800}},
                                   {}}}
            << QStringLiteral("Usta Yardımcısı") << QStringLiteral("2023-07-01") << qint64(180000);
        // Both sheets are of the same year, but the upper one has no wage and is passed over for
        // it, while still giving the name. May comes before June, and 1250.5 lira is stored as
        // 125050.
        QTest::newRow("ayni yil, ustte ucret yok")
            << std::vector<Sayfa>{{QStringLiteral("A 2023"), QStringLiteral("ÜST SAYFA"), {}, {}, {}},
                                  {QStringLiteral("B 2023"), QStringLiteral("alt"), {}, {{5, 1250.5}, {6, 1300}}, {}}}
            << QStringLiteral("Üst Sayfa") << QStringLiteral("2023-05-01") << qint64(125050);
        // Taking the year out of "2025" leaves no name and B3 is blank, so the fallback "Personel"
        // is used. The lower sheet's January wage has no year to be dated by, which leaves
        // December 2025 with 1000 lira.
        QTest::newRow("adsiz, yilsiz ucret sayilmaz")
            << std::vector<Sayfa>{{QStringLiteral("2025"), {}, {}, {{12, 1000}}, {}},
                                  {QStringLiteral("Defter"), QStringLiteral("x"), {}, {{1, 5000}}, {}}}
            << QStringLiteral("Personel") << QStringLiteral("2025-12-01") << qint64(100000);
    }
    void yeni_kisi()
    {
        QFETCH(std::vector<Sayfa>, sayfalar);
        QFETCH(QString, ad);
        QFETCH(QString, ise_giris);
        QFETCH(qint64, ucret);
        aktar::AktarPenceresi w(f->v());
        oku(w, sayfalar);
        // Fits the data table, where each row has exactly two sheets; a row with a different
        // number would need another list here.
        isaretle(w, {0, 1});
        hedef_sec(w, aktar::YENI);
        test::KutuBilgisi b;
        test::sonraki_kutu_yanitla(QMessageBox::Ok, &b);
        QVERIFY(test::bas(&w, QStringLiteral("Aktar")));
        QCOMPARE(b.baslik, QStringLiteral("Aktarıldı"));
        QCOMPARE(w.result(), int(QDialog::Accepted));
        const auto kisiler = P::liste(f->v());
        QCOMPARE(kisiler.size(), 1);
        QCOMPARE(w.pid, std::optional<qint64>(kisiler[0].id));
        QCOMPARE(kisiler[0].ad, ad);
        QCOMPARE(kisiler[0].ise_giris, ise_giris);
        // The sheets contain later wages too, so just the first entry is compared. Its start has
        // to match the person's start date, or the first days worked would have no wage.
        QCOMPARE(P::ucretler(f->v(), kisiler[0].id).first().baslangic, ise_giris);
        QCOMPARE(P::ucretler(f->v(), kisiler[0].id).first().rirevor, ucret);
        QCOMPARE(f->v().deger(QStringLiteral("SELECT COUNT(*) FROM duzeltme"))->tamsayi(), qint64(0));
    }

    // The import may move the new person's start back to its earliest day.
    void yeni_kisi_erken_gun()
    {
        aktar::AktarPenceresi w(f->v());
        // The one wage is for August, so by the rule tested in yeni_kisi the person would start on
        // 2023-08-01. The mark on 3 February is earlier, and the start ends up on the first of
        // that month, 2023-02-01. The wage's start moves with it and no second wage is added, so
        // the days from February on are covered.
        oku(w, {{QStringLiteral("Ali 2023"), QStringLiteral("ali"), {{2, 3}, {8, 1}}, {{8, 1500}}, {}}});
        isaretle(w, {0});
        hedef_sec(w, aktar::YENI);
        test::sonraki_kutu_yanitla(QMessageBox::Ok);
        QVERIFY(test::bas(&w, QStringLiteral("Aktar")));
        const auto k = P::getir(f->v(), *w.pid);
        QVERIFY(k);
        QCOMPARE(k->ad, QStringLiteral("Ali"));
        QCOMPARE(k->ise_giris, QStringLiteral("2023-02-01"));
        QCOMPARE(ucretler(f->v(), k->id), QStringList{QStringLiteral("2023-02-01=150000")});
    }

    void vodeder_yok()
    {
        aktar::AktarPenceresi w(f->v());
        // A wage without a year on one sheet and a year without a wage on the other: the two are
        // not combined. The check comes before the person is created, which the empty list at the
        // end confirms.
        oku(w, {{QStringLiteral("Defter"), QStringLiteral("ali"), {{1, 1}}, {{1, 5000}}, {}},
                {QStringLiteral("Ali 2024"), QStringLiteral("ali"), {{1, 2}}, {}, {}}});
        isaretle(w, {0, 1});
        hedef_sec(w, aktar::YENI);
        test::KutuBilgisi b;
        test::sonraki_kutu_yanitla(QMessageBox::Ok, &b);
        QVERIFY(test::bas(&w, QStringLiteral("Aktar")));
        QCOMPARE(b.baslik, QStringLiteral("Vodeder yok"));
        QCOMPARE(b.metin, QStringLiteral("Sayfada yevmiye bulunamadı; önce personeli elle ekleyip sonra aktarın."));
        QCOMPARE(b.simge, QMessageBox::Warning);
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QCOMPARE(w.pid, std::nullopt);
        QVERIFY(P::liste(f->v()).isEmpty());
    }

    // A value error of the import: shown unchanged, the dialog stays as it was,
    // the person made in the same press stays stored; pressing again makes one more.
    void deger_hatasi()
    {
        // An unreadable working-hours setting makes the import fail after the person has been
        // added. The message quotes the stored text, which is how the test recognises this error.
        f->v().ayar_yaz(QStringLiteral("is_baslangic"), QStringLiteral("bozuk"));
        aktar::AktarPenceresi w(f->v());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        oku(w, {{QStringLiteral("Ali 2024"), QStringLiteral("ali"), {{1, 2}}, {{1, 1000}}, {}}});
        isaretle(w, {0});
        hedef_sec(w, aktar::YENI);
        const QString onizleme = w.uyari->toPlainText();
        // Two presses show that the dialog can be used again after the failure and that each press
        // adds a person, so the number stored equals the number of presses.
        for (int basis = 1; basis <= 2; ++basis) {
            test::KutuBilgisi b;
            test::sonraki_kutu_yanitla(QMessageBox::Ok, &b);
            QVERIFY(test::bas(&w, QStringLiteral("Aktar")));
            QCOMPARE(b.baslik, QStringLiteral("Aktarılamadı"));
            QCOMPARE(b.metin, QStringLiteral("Saat hatalı: bozuk"));
            QCOMPARE(b.simge, QMessageBox::Warning);
            QVERIFY(w.isVisible());
            // Stays empty although a person has been stored, so a caller that looks at pid sees no
            // finished import.
            QCOMPARE(w.pid, std::nullopt);
            QCOMPARE(w.kisi->currentIndex(), 1);
            QCOMPARE(w.liste->item(0)->checkState(), Qt::Checked);
            QCOMPARE(w.uyari->toPlainText(), onizleme);
            const auto kisiler = P::liste(f->v());
            QCOMPARE(kisiler.size(), basis);
            // No day of the failed import is left behind, while the wage from creating the person,
            // checked next, remains.
            QCOMPARE(PU::kayitlar(f->v(), kisiler.last().id).size(), 0);
            QCOMPARE(ucretler(f->v(), kisiler.last().id), QStringList{QStringLiteral("2024-01-01=100000")});
        }
    }

    // Anything but a value error is not caught here: it reaches the error hook
    // and the dialog stays open.
    void veritabani_hatasi()
    {
        const qint64 pid = P::ekle(f->v(), QStringLiteral("Ali"), 100000, QStringLiteral("2024-01-01"));
        aktar::AktarPenceresi w(f->v());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        oku(w, {{QStringLiteral("Ali 2024"), QStringLiteral("ali"), {{1, 2}}, {}, {}}});
        isaretle(w, {0});
        hedef_sec(w, QVariant::fromValue<qlonglong>(pid));
        // Closed only after the workbook has been read and the person chosen, so that the import
        // itself is the step that hits the database error.
        f->v().kapat();
        // As the button would, from the event loop (a click's own frames would
        // not survive the error crossing them).
        QMetaObject::invokeMethod(
            &w, [&w] { w._aktar(); }, Qt::QueuedConnection);
        // Waiting here runs the event loop, which is what executes the queued call; without it
        // _aktar would not have run yet.
        QTRY_COMPARE(test::kanca_kaydi().size(), 1);
        // Takes the expected error out inside the test, ahead of the KANCA_BOS with which cleanup
        // ends.
        test::kanca_al();
        QVERIFY(w.isVisible());
        QCOMPARE(w.pid, std::nullopt);
        QCOMPARE(w.result(), int(QDialog::Rejected));
    }
};

// The moc include that follows is needed because a Q_OBJECT class is defined in this .cpp; it has
// to come after the class, as the generated code refers to its full definition.
ZELVORANT_PENCERE_TESTI(AktarTesti)
#include "aktar_testi.moc"
