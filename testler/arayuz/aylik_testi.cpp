// The monthly sheet: month bar and legend, the cells of a month with persons
// joining and leaving, holidays, totals and head counts, month steps, clicks.
#include "arayuz/aylik.h"
#include "arayuz/ortak/pencere_kiti.h"
#include "arayuz/tema.h"

#include "cekirdek/hesap.h"
#include "cekirdek/personel.h"
#include "cekirdek/puantaj.h"

#include <QDialog>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

// Wednesday 20 May 2026: 1 and 19 May are public holidays, the 3rd, 10th,
// 17th, 24th and 31st Sundays; from the 21st on the month lies ahead.
const QDateTime AN(QDate(2026, 5, 20), QTime(10, 0));

// Ids handed out by P::ekle for the three persons listed in May 2026. kur also adds Cemil and
// Deniz, but they have no field here; tests that need them find them by name or by count.
struct Kisiler
{
    qint64 ayse = 0;  // the whole month, every kind of day
    qint64 bekir = 0; // started on the 10th
    qint64 zeki = 0;  // left on the 12th
};

// Fills the fixture's database and returns the ids. The view reads the database when it is built,
// so a test calls this before gorunum, or calls doldur afterwards. Wages are in hundredths of a
// lira per day: 100000 appears on the sheet as 1.000,00 ₺ for a full day.
Kisiler kur(veri::Veri& v)
{
    Kisiler k;
    k.ayse = P::ekle(v, QStringLiteral("Ayşe Yılmaz"), 100000, QStringLiteral("2026-01-01"));
    PU::tek_degistir(v, k.ayse, QStringLiteral("2026-05-01"), QStringLiteral("geldi"));
    PU::tek_degistir(v, k.ayse, QStringLiteral("2026-05-04"), QStringLiteral("geldi"));
    PU::tek_degistir(v, k.ayse, QStringLiteral("2026-05-05"), QStringLiteral("yarim"));
    // The last argument is the overtime in minutes. 90 gives "+1½" in the cell and "1,5 saat" in
    // the totals.
    PU::tek_degistir(v, k.ayse, QStringLiteral("2026-05-06"), QStringLiteral("mesai"), 90);
    PU::tek_degistir(v, k.ayse, QStringLiteral("2026-05-07"), QStringLiteral("gelmedi"));

    // The start date falls inside the month, so his row has days both outside and inside the
    // employment. The record on the 10th itself shows that the first day counts as inside.
    k.bekir = P::ekle(v, QStringLiteral("Bekir"), 80000, QStringLiteral("2026-05-10"));
    PU::tek_degistir(v, k.bekir, QStringLiteral("2026-05-10"), QStringLiteral("geldi"));
    PU::tek_degistir(v, k.bekir, QStringLiteral("2026-05-05"), QStringLiteral("geldi")); // before the start

    k.zeki = P::ekle(v, QStringLiteral("Zeki Çınar"), 120000, QStringLiteral("2025-06-01"));
    PU::tek_degistir(v, k.zeki, QStringLiteral("2026-05-04"), QStringLiteral("geldi"));
    PU::tek_degistir(v, k.zeki, QStringLiteral("2026-05-15"), QStringLiteral("geldi")); // after leaving
    // The leaving date is set after the record for the 15th is written, which leaves a record
    // beyond the employment. The 12th is still his last day inside it and the 13th is the first
    // one outside.
    P::pasif_yap(v, k.zeki, QStringLiteral("2026-05-12"));

    // Not on the roll in May: left in April, starts in June.
    const qint64 eski = P::ekle(v, QStringLiteral("Cemil"), 100000, QStringLiteral("2025-01-01"));
    // 30 April and 1 June are the nearest days on either side of May, so an off-by-one in the
    // roll's date limits would bring Cemil or Deniz into the list and break the count of three.
    P::pasif_yap(v, eski, QStringLiteral("2026-04-30"));
    P::ekle(v, QStringLiteral("Deniz"), 100000, QStringLiteral("2026-06-01"));
    return k;
}

// Builds a view with the standard look. The factory passed as the last argument counts its calls
// in yapilan and stores the parent it was given in ust; either may be null. The pointers are
// copied into the lambda, so their targets must live at least as long as the view may call it. The
// constructor fills the sheet for the clock's month, so no doldur is needed after it.
std::unique_ptr<aylik::AylikGorunum> gorunum(veri::Veri& v, int* yapilan = nullptr, QObject** ust = nullptr)
{
    return std::make_unique<aylik::AylikGorunum>(v, hucre::HUCRE, hucre::GRI, hucre::TATIL_ZEMIN,
                                                 [=](QObject* u) -> QStyledItemDelegate* {
                                                     if (yapilan)
                                                         ++*yapilan;
                                                     if (ust)
                                                         *ust = u;
                                                     return new hucre::HucreCizici(u);
                                                 });
}

// Colour stored under a role as upper-case #RRGGBB, or an empty string when the item has no value
// for that role. The empty result lets a test tell "no colour set" from a real colour, for example
// an ordinary day without a background.
QString renk(const QTableWidgetItem* o, int rol)
{
    const QVariant d = o->data(rol);
    return d.isValid() ? d.value<QBrush>().color().name(QColor::HexRgb).toUpper() : QString();
}

// Pixels of a section that are clearly orange (red well above green and blue).
int turuncu_piksel(const QImage& resim, const QRect& alan)
{
    int n = 0;
    // QRect's bottom() and right() are the last pixels inside the rectangle, hence <= in both
    // loops. The area must lie within the image.
    for (int y = alan.top(); y <= alan.bottom(); ++y)
        for (int x = alan.left(); x <= alan.right(); ++x) {
            const QColor c = resim.pixelColor(x, y);
            // Both differences are 0 for a grey, so the sheet's normal header text is never
            // counted, however dark. Blended edge pixels of thin letters may fall short, which is
            // why the callers ask for a minimum number and not an exact one.
            if (c.red() - c.green() > 60 && c.red() - c.blue() > 80)
                ++n;
        }
    return n;
}

// A real click in the middle of a cell, as the user would make it.
void hucreye_tikla(QTableWidget* t, int r, int c)
{
    // visualRect answers in viewport coordinates, so the click goes to the viewport and not to the
    // table itself. The cell must be in view for the point to hit it, hence the wide windows in
    // the click tests.
    const QRect alan = t->visualRect(t->model()->index(r, c));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, alan.center());
}

// Runs f; a modal window or popup that opens meanwhile is closed and reported.
bool pencere_acmadan(const std::function<void()>& f)
{
    // The result depends on the order of events. If f opens a menu or dialog that blocks, the
    // timer fires inside that window's own event loop, sets acildi and closes it, so f can return.
    // If nothing opens, the timer is still waiting when f ends.
    bool acildi = false;
    QTimer::singleShot(0, qApp, [&] {
        // A QMenu shows up as the active popup and a message box or dialog as the active modal
        // widget, so both have to be asked.
        if (QApplication::activePopupWidget() || QApplication::activeModalWidget()) {
            acildi = true;
            test::kutulari_kapat();
        }
    });
    f();
    // Lets the timer run when f opened nothing. It also has to happen before the return, because
    // the timer's lambda refers to the local acildi.
    QCoreApplication::processEvents();
    return !acildi;
}

} // namespace

// Each test builds its own view on the fixture's database, drives it through its public members,
// its buttons or real mouse events, and compares cells, labels and stored records. The functions
// ending in _data supply the rows for the test of the same name. Column numbers are zero-based and
// days are not: day g sits in column g - 1, and the three totals follow the last day.
class AylikTesti : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::Fikstur> f;

private slots:
    // Runs before each test and before each data row, so nothing written by one row reaches the
    // next. The fixed clock makes "today" 20 May 2026 whatever the real date is.
    void init() { f = std::make_unique<test::Fikstur>(AN); }
    // Runs after each test and data row, even a failed one. The views hold a reference to the
    // fixture's database, but they are locals of the tests and are gone before the fixture is
    // released here.
    void cleanup()
    {
        f.reset();
        KANCA_BOS();
    }

    // Whole hours have no decimals and exact halves use ½; the rest get one decimal. 80 minutes is
    // 1.33 hours, so "+1,3". Ties go to the even digit: 75 minutes is 1.25 and gives "+1,2", while
    // 105 is 1.75 and gives "+1,8". Only exact values take the short forms, so 59 minutes is
    // "+1,0" but 60 is "+1", and 1 minute is "+0,0" but 0 is "+0".
    void kisa_saat_data()
    {
        QTest::addColumn<qint64>("dk");
        QTest::addColumn<QString>("metin");
        const std::pair<qint64, const char*> tablo[] = {
            {0, "+0"},     {30, "+½"},    {60, "+1"},   {80, "+1,3"},  {90, "+1½"},   {120, "+2"},
            {125, "+2,1"}, {150, "+2½"},  {600, "+10"}, {750, "+12½"}, {1, "+0,0"},   {59, "+1,0"},
            {75, "+1,2"},  {105, "+1,8"}, {45, "+0,8"}, {15, "+0,2"},  {165, "+2,8"}, {195, "+3,2"},
            {10, "+0,2"},  {20, "+0,3"},  {50, "+0,8"}, {100, "+1,7"}, {6000, "+100"}};
        for (const auto& [dk, metin] : tablo)
            QTest::newRow(qPrintable(QString::number(dk))) << dk << QString::fromUtf8(metin);
    }
    void kisa_saat()
    {
        QFETCH(qint64, dk);
        QFETCH(QString, metin);
        QCOMPARE(aylik::kisa_saat(dk), metin);
    }

    // The February rows cover the Gregorian rule: 2024 is a leap year, 2100 is not because it
    // divides by 100 but not by 400, and 2000 is because it divides by 400.
    void gun_sayisi_data()
    {
        QTest::addColumn<int>("yil");
        QTest::addColumn<int>("ay");
        QTest::addColumn<int>("gun");
        QTest::newRow("subat artik") << 2024 << 2 << 29;
        QTest::newRow("subat") << 2026 << 2 << 28;
        QTest::newRow("subat 2100") << 2100 << 2 << 28;
        QTest::newRow("subat 2000") << 2000 << 2 << 29;
        QTest::newRow("nisan") << 2026 << 4 << 30;
        QTest::newRow("aralik") << 2026 << 12 << 31;
        QTest::newRow("ocak") << 2027 << 1 << 31;
    }
    void gun_sayisi()
    {
        QFETCH(int, yil);
        QFETCH(int, ay);
        QFETCH(int, gun);
        auto w = gorunum(f->v());
        w->yil = yil;
        w->ay = ay;
        // The count follows the yil and ay fields at once, while the table keeps its old columns
        // until doldur rebuilds them. The checks after doldur therefore test the rebuild.
        QCOMPARE(w->gun_sayisi(), gun);
        w->doldur();
        QCOMPARE(w->tablo->columnCount(), gun + 3);
        // A day header is the weekday, a line break and the number, as in "Pzt\n4"; section picks
        // the part after the break. The last day is in column gun - 1, and column gun right after
        // it is the first total.
        QCOMPARE(w->tablo->horizontalHeaderItem(gun - 1)->text().section(u'\n', 1), QString::number(gun));
        QCOMPARE(w->tablo->horizontalHeaderItem(gun)->text(), QStringLiteral("Gün"));
    }

    void cerceve()
    {
        int yapilan = 0;
        QObject* ust = nullptr;
        auto w = gorunum(f->v(), &yapilan, &ust);
        // The constructor has already asked the factory for its delegate, with the table as
        // parent. The table therefore owns it, and the same delegate has to serve every later
        // fill; the count is checked again after three refills.
        QCOMPARE(yapilan, 1);
        QCOMPARE(ust, w->tablo);
        QVERIFY(qobject_cast<hucre::HucreCizici*>(w->tablo->itemDelegate()));
        QCOMPARE(w->tablo->itemDelegate()->parent(), w->tablo);
        w->doldur();
        // One month forward and one back returns to May 2026, which the title checks below depend
        // on.
        w->kaydir(1);
        w->kaydir(-1);
        QCOMPARE(yapilan, 1);

        QCOMPARE(w->yil, 2026);
        QCOMPARE(w->ay, 5);
        QCOMPARE(w->layout()->contentsMargins(), QMargins(0, 10, 0, 0));
        QCOMPARE(w->layout()->spacing(), 8);
        QCOMPARE(w->baslik->text(), QStringLiteral("Mayıs 2026"));
        QCOMPARE(w->baslik->font().family(), tema::FONT_AILE);
        QCOMPARE(w->baslik->font().pointSize(), 13);
        QVERIFY(w->baslik->font().bold());
        QCOMPARE(w->baslik->minimumWidth(), 150);
        QCOMPARE(w->baslik->alignment(), Qt::AlignCenter);
        QVERIFY(!w->degisti);

        auto* geri = qobject_cast<QPushButton*>(test::dugme(w.get(), QStringLiteral("◀")));
        auto* ileri = qobject_cast<QPushButton*>(test::dugme(w.get(), QStringLiteral("▶")));
        auto* bu = qobject_cast<QPushButton*>(test::dugme(w.get(), QStringLiteral("Bu ay")));
        // Stops the test if a button is missing, before the pointers are used.
        QVERIFY(geri && ileri && bu);
        QCOMPARE(geri->toolTip(), QStringLiteral("Önceki ay"));
        QCOMPARE(ileri->toolTip(), QStringLiteral("Sonraki ay"));
        // Equal minimum and maximum widths mean a fixed width of 40.
        QCOMPARE(geri->minimumWidth(), 40);
        QCOMPARE(geri->maximumWidth(), 40);
        QCOMPARE(ileri->maximumWidth(), 40);
        QCOMPARE(bu->objectName(), tema::sinif::DUZ);

        // Legend in the look's order, the empty symbol as "+2", then the hint.
        QStringList yazilar, stiller;
        // The title and the summary line are also QLabels in this view, so they are left out. The
        // rest is compared in order, which makes the sequence of the legend part of the test.
        for (QLabel* l : w->findChildren<QLabel*>()) {
            if (l == w->baslik || l == w->alt)
                continue;
            yazilar << l->text();
            stiller << l->styleSheet();
        }
        QCOMPARE(yazilar, (QStringList{QStringLiteral(" ✓ "), QStringLiteral("Geldi"), QStringLiteral(" ½ "),
                                       QStringLiteral("Yarım gün"), QStringLiteral(" +2 "), QStringLiteral("Mesai"),
                                       QStringLiteral(" ✗ "), QStringLiteral("Gelmedi"),
                                       QStringLiteral("Düzeltmek için güne tıklayın · kişinin sayfası için adına "
                                                      "çift tıklayın")}));
        // Symbols and names alternate, so even indexes are coloured symbols and odd ones plain
        // names up to the hint. Index 0 is the symbol for "Geldi", 4 the one for "Mesai", and 1 is
        // the word "Geldi", which has no style of its own.
        QCOMPARE(stiller[0], QStringLiteral("background:#D1FAE5; color:#059669; border-radius:4px; font-weight:700;"));
        QCOMPARE(stiller[4], QStringLiteral("background:#DBEAFE; color:#1D4ED8; border-radius:4px; font-weight:700;"));
        QCOMPARE(stiller[1], QString());
        QCOMPARE(w->findChildren<QLabel*>().last()->objectName(), tema::sinif::ETIKET);
        QCOMPARE(w->alt->objectName(), tema::sinif::ETIKET);

        QTableWidget* t = w->tablo;
        QVERIFY(!t->showGrid());
        QCOMPARE(t->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(t->selectionMode(), QAbstractItemView::NoSelection);
        QCOMPARE(t->focusPolicy(), Qt::NoFocus);
        QCOMPARE(t->styleSheet(), QStringLiteral("QHeaderView::section { padding: 4px 0px; }"));
        QCOMPARE(aylik::BASLIK_QSS, t->styleSheet());
        QCOMPARE(t->verticalHeader()->defaultSectionSize(), 32);
        // Row 0 exists even though this database has no persons: the head-count row is always
        // there.
        QCOMPARE(t->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
        QCOMPARE(t->horizontalHeader()->minimumSectionSize(), 26);
        // Row r of the table stands for kisiler[r]. Sorting by a column would move the items and
        // leave the list behind, so a row would no longer match its person.
        QVERIFY(!t->isSortingEnabled());
    }

    // A legend from another look follows that look's order and colours.
    void baska_gorunus()
    {
        // The standard look has overtime before absence; here the order is reversed, and "gelmedi"
        // has a letter for its symbol. Labels that come out in the old order or with the old
        // symbols would show that the legend ignores the table passed in.
        const hucre::HucreTablosu tablo = {{QStringLiteral("gelmedi"), {QStringLiteral("G"), "#111111", "#222222"}},
                                           {QStringLiteral("mesai"), {QString(), "#333333", "#444444"}}};
        aylik::AylikGorunum w(f->v(), tablo, QStringLiteral("#010101"), QStringLiteral("#020202"),
                              hucre::cizici_yapici());
        QStringList yazilar;
        for (QLabel* l : w.findChildren<QLabel*>())
            if (l != w.baslik && l != w.alt)
                yazilar << l->text();
        // Only the two symbol and name pairs are compared; the label after them is the hint, which
        // does not depend on the look.
        QCOMPARE(yazilar.mid(0, 4), (QStringList{QStringLiteral(" G "), QStringLiteral("Gelmedi"),
                                                 QStringLiteral(" +2 "), QStringLiteral("Mesai")}));
        QCOMPARE(w.GRI, QStringLiteral("#010101"));
        QCOMPARE(w.TATIL, QStringLiteral("#020202"));
    }

    void ay_icerigi()
    {
        const Kisiler k = kur(f->v());
        auto w = gorunum(f->v());
        QTableWidget* t = w->tablo;
        // The same month computed straight from the database. The head counts further down are
        // checked against it as well as against fixed texts.
        const auto c = PU::ay_cizelgesi(f->v(), 2026, 5);

        QCOMPARE(w->kisiler.size(), 3);
        QCOMPARE(w->kisiler[0].id, k.ayse);
        QCOMPARE(w->kisiler[1].id, k.bekir);
        QCOMPARE(w->kisiler[2].id, k.zeki);
        // Three persons and the head-count row; the 34 columns are 31 days and 3 totals.
        QCOMPARE(t->rowCount(), 4);
        QCOMPARE(t->columnCount(), 34);

        // Headers.
        QCOMPARE(t->horizontalHeaderItem(0)->text(), QStringLiteral("Cum\n1"));
        QCOMPARE(t->horizontalHeaderItem(0)->toolTip(),
                 QStringLiteral("1 Mayıs 2026, Cuma — Resmî tatil: Emek ve Dayanışma Günü"));
        QCOMPARE(renk(t->horizontalHeaderItem(0), Qt::ForegroundRole), tema::TURUNCU);
        // The first "Pazar" is the weekday and the second the reason the day is marked. A public
        // holiday has its name in that second place, as on the 1st.
        QCOMPARE(t->horizontalHeaderItem(2)->toolTip(), QStringLiteral("3 Mayıs 2026, Pazar — Pazar"));
        QCOMPARE(renk(t->horizontalHeaderItem(2), Qt::ForegroundRole), tema::TURUNCU);
        QCOMPARE(t->horizontalHeaderItem(3)->text(), QStringLiteral("Pzt\n4"));
        QCOMPARE(t->horizontalHeaderItem(3)->toolTip(), QStringLiteral("4 Mayıs 2026, Pazartesi"));
        QCOMPARE(renk(t->horizontalHeaderItem(3), Qt::ForegroundRole), QString());
        // Column 18 is 19 May, a public holiday on a Tuesday, and column 30 is Sunday the 31st,
        // which still lies ahead. Headers are coloured by the calendar alone; the grey for coming
        // days applies to cells.
        QCOMPARE(renk(t->horizontalHeaderItem(18), Qt::ForegroundRole), tema::TURUNCU);
        QCOMPARE(renk(t->horizontalHeaderItem(30), Qt::ForegroundRole), tema::TURUNCU);
        QStringList toplam_basliklari;
        for (int i = 31; i < 34; ++i) {
            toplam_basliklari << t->horizontalHeaderItem(i)->text();
            QCOMPARE(t->horizontalHeaderItem(i)->toolTip(), QString());
            // The totals take the width of their text and the day columns share what is left, so
            // long sums do not get cut when the window is narrow.
            QCOMPARE(t->horizontalHeader()->sectionResizeMode(i), QHeaderView::ResizeToContents);
        }
        QCOMPARE(toplam_basliklari,
                 (QStringList{QStringLiteral("Gün"), QStringLiteral("Mesai"), QStringLiteral("Hak ediş")}));
        QCOMPARE(t->horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch);
        QCOMPARE(t->horizontalHeader()->sectionResizeMode(30), QHeaderView::Stretch);

        QCOMPARE(t->verticalHeaderItem(0)->text(), QStringLiteral("Ayşe Yılmaz"));
        QCOMPARE(t->verticalHeaderItem(0)->toolTip(),
                 QStringLiteral("Ayşe Yılmaz — sayfasını açmak için çift tıklayın"));
        QCOMPARE(t->verticalHeaderItem(2)->text(), QStringLiteral("Zeki Çınar (ayrıldı)"));
        // The "(ayrıldı)" mark is only in the visible header text; the tooltip uses the bare name.
        QCOMPARE(t->verticalHeaderItem(2)->toolTip(),
                 QStringLiteral("Zeki Çınar — sayfasını açmak için çift tıklayın"));
        QCOMPARE(t->verticalHeaderItem(3)->text(), QStringLiteral("Gelen kişi"));
        QCOMPARE(t->verticalHeaderItem(3)->toolTip(), QString());

        // Takes the day of the month and turns it into the zero-based column.
        const auto hucre = [&](int r, int g) { return t->item(r, g - 1); };
        // The flags of a fresh item, taken from Qt rather than spelled out. A day open for entry
        // must keep exactly these.
        const Qt::ItemFlags olagan = QTableWidgetItem().flags();
        // Recorded days of Ayşe.
        struct Kayitli
        {
            int g;
            const char* yazi;
            const char* renk;
            const char* zemin;
            const char* ipucu;
        };
        // Ayşe earns 1.000,00 ₺ a day. A half day is 500,00 and an absence 0,00. Overtime counts
        // as a full day plus the extra time: 90 minutes add 187,50, which is 125,00 an hour, so
        // the 6th comes to 1.187,50. On the 1st, a recorded holiday, the colours of the record win
        // over the holiday background.
        const Kayitli kayitlilar[] = {
            {1, "✓", "#059669", "#D1FAE5",
             "Ayşe Yılmaz — 1 Mayıs 2026, Cuma — Resmî tatil: Emek ve Dayanışma Günü\nGeldi · hak ediş 1.000,00 ₺"},
            {4, "✓", "#059669", "#D1FAE5", "Ayşe Yılmaz — 4 Mayıs 2026, Pazartesi\nGeldi · hak ediş 1.000,00 ₺"},
            {5, "½", "#B45309", "#FEF3C7", "Ayşe Yılmaz — 5 Mayıs 2026, Salı\nYarım gün · hak ediş 500,00 ₺"},
            {6, "+1½", "#1D4ED8", "#DBEAFE",
             "Ayşe Yılmaz — 6 Mayıs 2026, Çarşamba\nMesai 1,5 saat · hak ediş 1.187,50 ₺"},
            {7, "✗", "#DC2626", "#FEE2E2", "Ayşe Yılmaz — 7 Mayıs 2026, Perşembe\nGelmedi · hak ediş 0,00 ₺"},
        };
        for (const Kayitli& e : kayitlilar) {
            const QTableWidgetItem* o = hucre(0, e.g);
            QCOMPARE(o->text(), QString::fromUtf8(e.yazi));
            QCOMPARE(renk(o, Qt::ForegroundRole), QString::fromUtf8(e.renk));
            QCOMPARE(renk(o, Qt::BackgroundRole), QString::fromUtf8(e.zemin));
            QCOMPARE(o->toolTip(), QString::fromUtf8(e.ipucu));
            QCOMPARE(o->font().family(), tema::FONT_AILE);
            QCOMPARE(o->font().pointSize(), 9);
            QCOMPARE(o->font().weight(), QFont::Bold);
            QCOMPARE(o->textAlignment(), int(Qt::AlignCenter));
            QCOMPARE(o->flags(), olagan);
        }
        // Unrecorded days: a Sunday, a holiday, an ordinary day, today, tomorrow.
        struct Bos
        {
            int r, g;
            const char* zemin;
            bool bayraksiz;
            const char* ipucu;
        };
        // Grey wins over the holiday background: Sunday the 24th is ahead of today, so it is grey,
        // although its tooltip still names the Sunday. An empty zemin means no background is set.
        // The limits are inclusive: today, the 20th, can be clicked and the 21st cannot; Zeki's
        // 12th can and his 13th cannot.
        const Bos boslar[] = {
            {0, 3, "#FFF7ED", false, "Ayşe Yılmaz — 3 Mayıs 2026, Pazar — Pazar"},
            {0, 19, "#FFF7ED", false,
             "Ayşe Yılmaz — 19 Mayıs 2026, Salı — Resmî tatil: Atatürk'ü Anma, Gençlik ve Spor Bayramı"},
            {0, 8, "", false, "Ayşe Yılmaz — 8 Mayıs 2026, Cuma"},
            {0, 20, "", false, "Ayşe Yılmaz — 20 Mayıs 2026, Çarşamba"},
            {0, 21, "#F1F3F7", true, "Ayşe Yılmaz — 21 Mayıs 2026, Perşembe"},
            {0, 24, "#F1F3F7", true, "Ayşe Yılmaz — 24 Mayıs 2026, Pazar — Pazar"},
            {1, 3, "#F1F3F7", true, "Bekir — 3 Mayıs 2026, Pazar — Pazar"}, // before the start
            {1, 9, "#F1F3F7", true, "Bekir — 9 Mayıs 2026, Cumartesi"},
            {1, 11, "", false, "Bekir — 11 Mayıs 2026, Pazartesi"},
            {1, 17, "#FFF7ED", false, "Bekir — 17 Mayıs 2026, Pazar — Pazar"},
            {2, 12, "", false, "Zeki Çınar — 12 Mayıs 2026, Salı"},
            {2, 13, "#F1F3F7", true, "Zeki Çınar — 13 Mayıs 2026, Çarşamba"}, // after leaving
            {2, 17, "#F1F3F7", true, "Zeki Çınar — 17 Mayıs 2026, Pazar — Pazar"},
        };
        for (const Bos& e : boslar) {
            const QTableWidgetItem* o = hucre(e.r, e.g);
            QVERIFY2(o->text().isEmpty(), qPrintable(QString::number(e.g)));
            QCOMPARE(renk(o, Qt::BackgroundRole), QString::fromUtf8(e.zemin));
            QCOMPARE(o->flags(), e.bayraksiz ? Qt::ItemFlags(Qt::NoItemFlags) : olagan);
            QCOMPARE(o->toolTip(), QString::fromUtf8(e.ipucu));
            QCOMPARE(o->textAlignment(), int(Qt::AlignCenter));
            // Empty days carry no font of their own, unlike recorded ones.
            QCOMPARE(o->data(Qt::FontRole), QVariant());
        }
        // The start and the leaving day are inside the employment; records
        // outside it keep their look but take no clicks' flags.
        QCOMPARE(hucre(1, 10)->text(), QStringLiteral("✓"));
        QCOMPARE(hucre(1, 10)->flags(), olagan);
        QCOMPARE(hucre(1, 5)->text(), QStringLiteral("✓"));
        QCOMPARE(hucre(1, 5)->flags(), Qt::ItemFlags(Qt::NoItemFlags));
        // The 15th is both after Zeki's leaving and before today, so the missing flags can only
        // come from the employment. The green of the record stays instead of the grey.
        QCOMPARE(hucre(2, 15)->text(), QStringLiteral("✓"));
        QCOMPARE(renk(hucre(2, 15), Qt::BackgroundRole), QStringLiteral("#D1FAE5"));
        QCOMPARE(hucre(2, 15)->flags(), Qt::ItemFlags(Qt::NoItemFlags));

        // Person totals: days, overtime, earnings; empty when zero.
        const auto toplamlar = [&](int r) {
            return QStringList{t->item(r, 31)->text(), t->item(r, 32)->text(), t->item(r, 33)->text()};
        };
        // Days: 1 + 1 + 0,5 + 1 + 0 = 3,5; the overtime day counts as one and the absence as none.
        // Earnings: 1.000 + 1.000 + 500 + 1.187,50 + 0 = 3.687,50 ₺.
        QCOMPARE(toplamlar(0), (QStringList{"3,5", "1,5 saat", "3.687,50 ₺"}));
        // Records outside the employment are counted too. Bekir's two days are the 5th, before his
        // start, and the 10th, at 800,00 each; Zeki's are the 4th and the 15th, at 1.200,00 each.
        // His empty overtime cell is the zero case.
        QCOMPARE(toplamlar(1), (QStringList{"2", "", "1.600,00 ₺"}));
        QCOMPARE(toplamlar(2), (QStringList{"2", "", "2.400,00 ₺"}));
        for (int r = 0; r < 3; ++r)
            for (int i = 31; i < 34; ++i) {
                const QTableWidgetItem* o = t->item(r, i);
                QCOMPARE(o->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
                QCOMPARE(o->flags(), Qt::ItemFlags(Qt::ItemIsEnabled));
                QCOMPARE(o->toolTip(), QString());
                QCOMPARE(renk(o, Qt::BackgroundRole), QString());
                QCOMPARE(renk(o, Qt::ForegroundRole), QString());
                // Only the earnings column, 33, sets a font; the other two use the table's
                // default.
                QCOMPARE(o->data(Qt::FontRole).isValid(), i == 33);
            }
        QCOMPARE(t->item(0, 33)->font().weight(), QFont::Bold);

        // Head counts: 4th Ayşe and Zeki, 5th a half and Bekir's day before his
        // start, 7th records but nobody came, 8th no record at all.
        const std::pair<int, const char*> sayilar[] = {{1, "1"}, {4, "2"}, {5, "1,5"}, {6, "1"},
                                                       {7, "0"}, {8, ""},  {10, "1"},  {15, "1"}};
        // Zero and "no record" are different results. On the 7th Ayşe's absence is a record, so
        // the count is "0"; on the 8th nobody has one, gelen_sayisi returns no value and the cell
        // stays empty. On the 5th her half day and Bekir's full one make 1,5.
        for (const auto& [g, metin] : sayilar) {
            const QTableWidgetItem* o = hucre(3, g);
            QCOMPARE(o->text(), QString::fromUtf8(metin));
            QCOMPARE(o->text(), c.gelen_sayisi(g) ? H::sayi(*c.gelen_sayisi(g)) : QString());
            QCOMPARE(renk(o, Qt::ForegroundRole), tema::SOLUK);
            QCOMPARE(renk(o, Qt::BackgroundRole), QStringLiteral("#F7F9FC"));
            QCOMPARE(o->flags(), Qt::ItemFlags(Qt::ItemIsEnabled));
            QCOMPARE(o->textAlignment(), int(Qt::AlignCenter));
        }
        // Month totals: the days and the earnings of everybody; no overtime sum.
        QCOMPARE(toplamlar(3), (QStringList{"7,5", "", "7.687,50 ₺"}));
        for (int i = 31; i < 34; ++i) {
            QCOMPARE(t->item(3, i)->font().weight(), QFont::Bold);
            QCOMPARE(renk(t->item(3, i), Qt::BackgroundRole), QStringLiteral("#F7F9FC"));
            QCOMPARE(t->item(3, i)->flags(), Qt::ItemFlags(Qt::ItemIsEnabled));
        }
        // Repeats the sum from the last row: 3.687,50 + 1.600,00 + 2.400,00 = 7.687,50 ₺. The days
        // above it add up the same way, 3,5 + 2 + 2 = 7,5.
        QCOMPARE(w->alt->text(), QStringLiteral("3 personel · Mayıs 2026 toplam hak ediş 7.687,50 ₺"));

        w->resize(1500, 420);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        test::resim_kaydet(w.get(), QStringLiteral("mayis"));
    }

    // The style sheet gives header sections one colour; holiday headers must
    // still show theirs.
    void tatil_baslik_rengi()
    {
        kur(f->v());
        auto w = gorunum(f->v());
        w->resize(1500, 300);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QHeaderView* b = w->tablo->horizontalHeader();
        // Works on the painted header. The foreground stored in the item is already covered by
        // ay_icerigi, but a style sheet can override it when drawing, and only the pixels show
        // that.
        const QImage resim = test::resim(b);
        test::resim_kaydet(b, QStringLiteral("baslik"));
        // A section's area in header coordinates, cut to the image so that no pixel outside it is
        // read.
        const auto bolum = [&](int i) {
            return QRect(b->sectionViewportPosition(i), 0, b->sectionSize(i), b->height()).intersected(resim.rect());
        };
        // Columns 0, 2, 9, 16, 18, 23 and 30 are the 1st, 3rd, 10th, 17th, 19th, 24th and 31st:
        // the two holidays and the five Sundays. The failure message prints the day, hence i + 1.
        for (int i : {0, 2, 9, 16, 18, 23, 30})
            QVERIFY2(turuncu_piksel(resim, bolum(i)) > 10, qPrintable(QString::number(i + 1)));
        // Ordinary days from both sides of today, and two of the totals columns.
        for (int i : {1, 3, 4, 19, 29, 31, 33})
            QCOMPARE(turuncu_piksel(resim, bolum(i)), 0);
        // The other headers keep the sheet's grey text: some dark pixels there.
        int koyu = 0;
        for (int y = 0; y < resim.height(); ++y)
            for (int x = bolum(3).left(); x <= bolum(3).right(); ++x)
                koyu += qGray(resim.pixel(x, y)) < 170;
        // Without this, a header that painted no text at all would pass the zero-orange checks
        // above.
        QVERIFY(koyu > 10);
    }

    void bos_ay()
    {
        kur(f->v());
        auto w = gorunum(f->v());
        // February 2025 comes before Ayşe's, Bekir's and Zeki's start dates but after Cemil's on 1
        // January 2025.
        w->yil = 2025;
        w->ay = 2;
        w->doldur();
        QCOMPARE(w->kisiler.size(), 1); // only Cemil, who left later
        w->yil = 2024;
        w->doldur();
        QCOMPARE(w->kisiler.size(), 0);
        // The month is still February and 2024 is a leap year, so 29 days and 3 totals make 32
        // columns. The only row left is the head-count row, now at index 0.
        QCOMPARE(w->tablo->columnCount(), 32);
        QCOMPARE(w->tablo->rowCount(), 1);
        QCOMPARE(w->tablo->verticalHeaderItem(0)->text(), QStringLiteral("Gelen kişi"));
        for (int c = 0; c < 32; ++c)
            QCOMPARE(w->tablo->item(0, c)->text(), QString());
        QCOMPARE(w->alt->text(), QStringLiteral("Bu ay kadroda personel yok."));
        QCOMPARE(w->baslik->text(), QStringLiteral("Şubat 2024"));
    }

    void ileri_ay()
    {
        kur(f->v());
        auto w = gorunum(f->v());
        w->kaydir(2);
        QCOMPARE(w->baslik->text(), QStringLiteral("Temmuz 2026"));
        // Zeki left in May and is no longer listed; Deniz, who starts in June, takes the third
        // place.
        QCOMPARE(w->kisiler.size(), 3); // Ayşe, Bekir, Deniz
        QCOMPARE(w->kisiler[2].ad, QStringLiteral("Deniz"));
        for (int r = 0; r < 3; ++r)
            for (int g = 0; g < 31; ++g) {
                const QTableWidgetItem* o = w->tablo->item(r, g);
                // The whole of July is after today, so each day cell is grey and closed, Sundays
                // included.
                QCOMPARE(renk(o, Qt::BackgroundRole), hucre::GRI);
                QCOMPARE(o->flags(), Qt::ItemFlags(Qt::NoItemFlags));
            }
        for (int c = 0; c < 34; ++c)
            QCOMPARE(w->tablo->item(3, c)->text(), QString());
        for (int c = 31; c < 34; ++c)
            QCOMPARE(w->tablo->item(0, c)->text(), QString());
        // The summary line writes a zero sum as "0,00 ₺", while the totals cells of the sheet stay
        // empty.
        QCOMPARE(w->alt->text(), QStringLiteral("3 personel · Temmuz 2026 toplam hak ediş 0,00 ₺"));
    }

    // Steps of more than a year and in both directions. From May 2026, -29 is two years back to
    // May 2024 and five months more to December 2023; from November 2026, +25 is two years on and
    // one month more, December 2028. The January and December rows matter because a step across
    // the year's end must never leave month 0 or 13.
    void kaydir_data()
    {
        QTest::addColumn<int>("yil");
        QTest::addColumn<int>("ay");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("yeni_yil");
        QTest::addColumn<int>("yeni_ay");
        QTest::newRow("ocaktan geri") << 2026 << 1 << -1 << 2025 << 12;
        QTest::newRow("araliktan ileri") << 2026 << 12 << 1 << 2027 << 1;
        QTest::newRow("marttan -13") << 2026 << 3 << -13 << 2025 << 2;
        QTest::newRow("12 ileri") << 2026 << 3 << 12 << 2027 << 3;
        QTest::newRow("-12") << 2026 << 3 << -12 << 2025 << 3;
        QTest::newRow("-24 ocaktan") << 2026 << 1 << -24 << 2024 << 1;
        QTest::newRow("-29") << 2026 << 5 << -29 << 2023 << 12;
        QTest::newRow("+25 kasimdan") << 2026 << 11 << 25 << 2028 << 12;
        QTest::newRow("0") << 2026 << 5 << 0 << 2026 << 5;
    }
    void kaydir()
    {
        QFETCH(int, yil);
        QFETCH(int, ay);
        QFETCH(int, n);
        QFETCH(int, yeni_yil);
        QFETCH(int, yeni_ay);
        auto w = gorunum(f->v());
        w->yil = yil;
        w->ay = ay;
        w->kaydir(n);
        QCOMPARE(w->yil, yeni_yil);
        QCOMPARE(w->ay, yeni_ay);
        // AYLAR starts at index 0 for January, so month 12 is entry 11. The title and the column
        // count show that kaydir refilled the sheet and did not just change the fields.
        QCOMPARE(w->baslik->text(), H::AYLAR[yeni_ay - 1] + u' ' + QString::number(yeni_yil));
        QCOMPARE(w->tablo->columnCount(), aylik::gun_sayisi(yeni_yil, yeni_ay) + 3);
    }

    // The buttons step the month across year ends; "Bu ay" refills also when
    // today's month is shown; doldur keeps the shown month.
    void dugmeler()
    {
        const Kisiler k = kur(f->v());
        auto w = gorunum(f->v());
        // Five steps back from May 2026: April, March, February, January, then December 2025.
        for (int i = 0; i < 5; ++i)
            QVERIFY(test::bas(w.get(), QStringLiteral("◀")));
        QCOMPARE(w->baslik->text(), QStringLiteral("Aralık 2025"));
        QVERIFY(test::bas(w.get(), QStringLiteral("▶")));
        QCOMPARE(w->baslik->text(), QStringLiteral("Ocak 2026"));
        w->doldur();
        QCOMPARE(w->baslik->text(), QStringLiteral("Ocak 2026"));
        QVERIFY(test::bas(w.get(), QStringLiteral("Bu ay")));
        QCOMPARE(w->baslik->text(), QStringLiteral("Mayıs 2026"));
        QVERIFY(w->tablo->item(0, 7)->text().isEmpty());
        // Written straight to the database, behind the view's back. The sheet does not notice
        // until something refills it, which is what the next press of "Bu ay" must do although the
        // month stays the same.
        PU::tek_degistir(f->v(), k.ayse, QStringLiteral("2026-05-08"), QStringLiteral("geldi"));
        QVERIFY(test::bas(w.get(), QStringLiteral("Bu ay")));
        QCOMPARE(w->tablo->item(0, 7)->text(), QStringLiteral("✓"));

        // Across midnight the shown month stays until a button moves it.
        f->saat(QDateTime(QDate(2026, 6, 1), QTime(0, 5)));
        // The clock now reads 1 June, but doldur uses the view's own yil and ay. "Bu ay" asks the
        // clock again and moves on to June.
        w->doldur();
        QCOMPARE(w->baslik->text(), QStringLiteral("Mayıs 2026"));
        QVERIFY(test::bas(w.get(), QStringLiteral("Bu ay")));
        QCOMPARE(w->baslik->text(), QStringLiteral("Haziran 2026"));
    }

    // A click on a person's day opens the day menu; what it wrote refills the
    // sheet, and only then the owner hears of it. A dismissed menu changes nothing.
    void gun_tiklama_data()
    {
        QTest::addColumn<int>("gun");
        QTest::addColumn<QString>("secim"); // empty: the menu is dismissed
        QTest::addColumn<QString>("yazi");  // the cell afterwards
        QTest::addColumn<int>("degisti");   // how often the hook ran
        QTest::newRow("bos gune geldi") << 8 << "Geldi"
                                        << "✓" << 1;
        QTest::newRow("yarim") << 8 << "Yarım gün"
                               << "½" << 1;
        // Choosing the status the day already has is still handled as a change, so the hook runs
        // once.
        QTest::newRow("ayni durum") << 4 << "Geldi"
                                    << "✓" << 1;
        QTest::newRow("kaydi sil") << 4 << "Kaydı sil (boş bırak)"
                                   << "" << 1;
        QTest::newRow("vazgecildi") << 4 << ""
                                    << "✓" << 0;
        // Today is the last day that opens the menu; menusuz_tiklama covers a day beyond it.
        QTest::newRow("bugun") << 20 << "Gelmedi"
                               << "✗" << 1;
    }
    void gun_tiklama()
    {
        QFETCH(int, gun);
        QFETCH(QString, secim);
        QFETCH(QString, yazi);
        QFETCH(int, degisti);
        const Kisiler k = kur(f->v());
        auto w = gorunum(f->v());
        w->resize(1500, 400);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        int cagri = 0;
        QString o_an;
        // The hook copies the cell's text at the moment it runs. Comparing that copy later proves
        // the order: if the refill came after the hook, o_an would hold the old text.
        w->degisti = [&] {
            ++cagri;
            o_an = w->tablo->item(0, gun - 1)->text();
        };
        QStringList ogeler;
        // Has to be set up before the click, because the open menu holds up the code that follows.
        test::sonraki_menu_sec(secim, &ogeler);
        hucreye_tikla(w->tablo, 0, gun - 1);
        QTRY_VERIFY(!test::bekleyen_kutu());
        // The first entry of the menu is its heading, with the person and the date. It proves that
        // the clicked row and column were turned into the right person and day.
        QCOMPARE(ogeler.value(0), QStringLiteral("Ayşe Yılmaz — ") + H::tarih_yazi(QDate(2026, 5, gun)));
        QCOMPARE(cagri, degisti);
        QCOMPARE(w->tablo->item(0, gun - 1)->text(), yazi);
        if (degisti)
            QCOMPARE(o_an, yazi); // the sheet was refilled before the hook ran
        // Asks for a range of a single day. The cell and the database must agree: no record
        // exactly when the cell is empty, as after "Kaydı sil".
        const auto kayitlar = PU::kayitlar(f->v(), k.ayse, QDate(2026, 5, gun), QDate(2026, 5, gun));
        QCOMPARE(kayitlar.isEmpty(), yazi.isEmpty());
        QCOMPARE(w->kisiler.size(), 3);
    }

    // Overtime through the menu: the duration prompt, then the compact text.
    void mesai_tiklama()
    {
        kur(f->v());
        auto w = gorunum(f->v());
        w->resize(1500, 400);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        int cagri = 0;
        w->degisti = [&] { ++cagri; };
        // Two windows follow each other, so the handlers are nested. The one for the prompt is set
        // up before the entry is chosen, since choosing it opens the prompt at once.
        test::sonraki_kutu([](QWidget* menu) {
            test::sonraki_kutu(
                [](QWidget* d) {
                    auto* kutu = d->findChild<QDoubleSpinBox*>();
                    QVERIFY(kutu);
                    // 90 minutes / 60 = 1.5 hours. The prompt works in hours, and the new 2.5 is
                    // 150 minutes, shown as "+2½" in the cell.
                    QCOMPARE(kutu->value(), 1.5); // the stored 90 minutes
                    kutu->setValue(2.5);
                    qobject_cast<QDialog*>(d)->accept();
                },
                10000, menu);
            test::menu_sec(menu, QStringLiteral("Mesai…"));
        });
        hucreye_tikla(w->tablo, 0, 5);
        QTRY_VERIFY(!test::bekleyen_kutu());
        QCOMPARE(cagri, 1);
        QCOMPARE(w->tablo->item(0, 5)->text(), QStringLiteral("+2½"));
        // The totals are refilled together with the day, so Ayşe's overtime column goes from 1,5
        // to 2,5 hours.
        QCOMPARE(w->tablo->item(0, 32)->text(), QStringLiteral("2,5 saat"));
        test::resim_kaydet(w.get(), QStringLiteral("mesai"));
    }

    // A grey day outside the employment has no flags and still reaches the day
    // menu, which answers with its box; nothing changes and the hook stays quiet.
    void kadro_disi_tiklama()
    {
        kur(f->v());
        auto w = gorunum(f->v());
        w->resize(1500, 400);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        int cagri = 0;
        w->degisti = [&] { ++cagri; };
        // Row 1, column 2 is Bekir on 3 May, a week before his start. It is a past day, so only
        // the employment closes it.
        QCOMPARE(w->tablo->item(1, 2)->flags(), Qt::ItemFlags(Qt::NoItemFlags));
        test::KutuBilgisi b;
        test::sonraki_kutu_yanitla(QMessageBox::Ok, &b);
        hucreye_tikla(w->tablo, 1, 2);
        QTRY_VERIFY(!test::bekleyen_kutu());
        QCOMPARE(b.baslik, QStringLiteral("Kadro dışı gün"));
        QCOMPARE(b.metin, QStringLiteral("Bekir bu tarihte kadroda değil (işe giriş 10.05.2026)."));
        QCOMPARE(cagri, 0);
    }

    // Nothing opens for a day after today, the head-count row, the totals
    // columns or a sheet that lists nobody.
    void menusuz_tiklama()
    {
        kur(f->v());
        auto w = gorunum(f->v());
        w->resize(1500, 400);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        int cagri = 0;
        w->degisti = [&] { ++cagri; };
        // In order: 25 May, which is ahead; two cells of the head-count row; then the totals
        // columns in each person's row and in the last row.
        const std::pair<int, int> yerler[] = {{0, 24}, {3, 3}, {3, 0}, {0, 31}, {1, 32}, {2, 33}, {3, 33}};
        for (const auto& [r, c] : yerler)
            QVERIFY2(pencere_acmadan([&] { hucreye_tikla(w->tablo, r, c); }),
                     qPrintable(QStringLiteral("%1, %2").arg(r).arg(c)));
        // Calls the slot directly, so its own checks are tested even where the table might not
        // pass a click on.
        QVERIFY(pencere_acmadan([&] { w->_tik(3, 3); }));
        QVERIFY(pencere_acmadan([&] { w->_tik(0, 31); }));
        w->yil = 2024;
        w->doldur();
        QCOMPARE(w->kisiler.size(), 0);
        // With nobody listed, row 0 is the head-count row and kisiler is empty. The slot must
        // compare the row with the list's size before it looks up a person.
        QVERIFY(pencere_acmadan([&] { hucreye_tikla(w->tablo, 0, 3); }));
        QVERIFY(pencere_acmadan([&] { w->_tik(0, 3); }));
        QCOMPARE(cagri, 0);
    }

    // Without a hook a change still refills the sheet.
    void degisti_yok()
    {
        kur(f->v());
        auto w = gorunum(f->v());
        test::sonraki_menu_sec(QStringLiteral("Geldi"));
        // degisti is left empty here, so the slot has to check it before calling. Column 7 is 8
        // May, a day without a record.
        w->_tik(0, 7);
        QTRY_VERIFY(!test::bekleyen_kutu());
        QCOMPARE(w->tablo->item(0, 7)->text(), QStringLiteral("✓"));
    }

    // The sheet catches nothing: an error of the day menu's save reaches the
    // error hook, and the sheet is neither refilled nor reported as changed.
    void hata_kancaya()
    {
        kur(f->v());
        auto w = gorunum(f->v());
        w->resize(1500, 400);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        int cagri = 0;
        w->degisti = [&] { ++cagri; };
        // An hour of 25 cannot be read as a time, so saving the record fails after the menu
        // choice. The setting is written only after the view is built and shown, and the error
        // belongs to the save alone.
        f->v().ayar_yaz(QStringLiteral("is_baslangic"), QStringLiteral("25:00"));
        test::sonraki_menu_sec(QStringLiteral("Geldi"));
        // As the click would, from the event loop (a click's own frames would
        // not survive the error crossing them).
        QMetaObject::invokeMethod(
            w.get(), [&w] { w->_tik(0, 7); }, Qt::QueuedConnection);
        // The call was queued, so it runs while this line waits and handles events. The hook must
        // have received exactly one error.
        QTRY_COMPARE(test::kanca_kaydi().size(), 1);
        QVERIFY(test::kanca_al().first().contains(QStringLiteral("Saat hatalı: 25:00")));
        QCOMPARE(cagri, 0);
        // Still the old empty text: the error left the slot before it reached the refill or the
        // hook.
        QCOMPARE(w->tablo->item(0, 7)->text(), QString());
    }

    // A double click on a person's row header asks for that person's page, also
    // for one who left; the head-count row asks for nothing.
    void ad_tik()
    {
        const Kisiler k = kur(f->v());
        auto w = gorunum(f->v());
        w->resize(1500, 400);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QSignalSpy kisi(w.get(), &aylik::AylikGorunum::kisi_ac);
        QHeaderView* dikey = w->tablo->verticalHeader();
        const auto cift = [&](int r) {
            // Half of the 32 pixel row height puts the point in the middle of the row.
            const QPoint p(dikey->width() / 2, dikey->sectionViewportPosition(r) + 16);
            QTest::mouseDClick(dikey->viewport(), Qt::LeftButton, {}, p);
        };
        cift(2);
        cift(0);
        cift(3);
        // Three double clicks give two signals, in the order of the clicks: Zeki, who has left,
        // then Ayşe. Row 3 is the head-count row.
        QCOMPARE(kisi.size(), 2);
        QCOMPARE(kisi[0][0].value<qint64>(), k.zeki);
        QCOMPARE(kisi[1][0].value<qint64>(), k.ayse);
        // 3 is one past the end of kisiler and -1 is no row; the slot must reject both without
        // touching the list.
        w->_ad_tik(3);
        w->_ad_tik(-1);
        QCOMPARE(kisi.size(), 2);
    }

    // A very long name is cut at the name column's limit, so the month's
    // totals stay in view as wide as the main window gives the sheet on a
    // 1280 px screen; short names keep their width.
    void uzun_ad()
    {
        kur(f->v());
        auto w = gorunum(f->v());
        w->resize(1212, 400);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QHeaderView* dikey = w->tablo->verticalHeader();
        // Checks the starting point: if the short names already filled the limit, the comparison
        // after the long one would prove nothing.
        QVERIFY(dikey->width() < aylik::AD_SUTUNU_EN_GENIS);
        const int kisa = dikey->width();

        const QString ad = QStringLiteral("Mehmet Çelik Uzunadlıoğulları Büyükşahinbeyoğlu Karadenizli");
        P::ekle(f->v(), ad, 100000, QStringLiteral("2026-01-01"));
        w->doldur();
        // The new header width may only be applied once pending events are handled, so the check
        // waits for it.
        QTRY_COMPARE(dikey->width(), aylik::AD_SUTUNU_EN_GENIS);
        QVERIFY(dikey->sizeHint().width() > aylik::AD_SUTUNU_EN_GENIS); // the name would need more
        QVERIFY(kisa < dikey->width());
        // The row is looked up by name, because kisiler has its own order and a person added last
        // need not be in the last row.
        const int r = int(std::find_if(w->kisiler.begin(), w->kisiler.end(),
                                       [&](const personel::PersonelKaydi& k) { return k.ad == ad; }) -
                          w->kisiler.begin());
        // The visible name is cut, so the tooltip must hold it in full.
        QVERIFY(w->tablo->verticalHeaderItem(r)->toolTip().startsWith(ad));
        // The last total column ends inside the view.
        const int son = w->gun_sayisi() + 2;
        QVERIFY(w->tablo->columnViewportPosition(son) + w->tablo->columnWidth(son) <= w->tablo->viewport()->width());
        test::resim_kaydet(w.get(), QStringLiteral("uzun_ad"));
    }
};

// The Q_OBJECT class is defined in this source file and not in a header, so its moc output has to
// be included here, after the class.
ZELVORANT_PENCERE_TESTI(AylikTesti)
#include "aylik_testi.moc"
