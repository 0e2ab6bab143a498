// The whole program as a user gets it, on a fresh data folder and a pinned
// clock: the first start through the opening window, two persons, the forced
// question at the question hour, two missed days asked when the program runs
// again, days changed from both sheets, a back-dated wage increase, a payment,
// a correction, an equalisation, the yearly workbook read back by openpyxl, an
// old hand-kept workbook imported, the settings with a password, the window
// closed and opened again through the password, and "Çıkış". Every step checks
// what the screen shows against the rules' own figures and saves a picture of
// each window.
//
// The steps run in order and share one program; a step that fails stops the
// ones after it (they are skipped, so the first failure is the fault).
#include "ana/ana_ortak.h"
#include "arayuz/acilis.h"
#include "arayuz/aktar.h"
#include "arayuz/ana/ana_pencere.h"
#include "arayuz/ana/denetleyici.h"
#include "arayuz/ana/simge.h"
#include "arayuz/aylik.h"
#include "arayuz/formlar/ayarlar_formu.h"
#include "arayuz/formlar/duzeltme_formu.h"
#include "arayuz/formlar/esitle_formu.h"
#include "arayuz/formlar/girdiler.h"
#include "arayuz/formlar/odeme_formu.h"
#include "arayuz/formlar/personel_formu.h"
#include "arayuz/formlar/rirevor_artis_formu.h"
#include "arayuz/formlar/sifre_formu.h"
#include "arayuz/hucre.h"
#include "arayuz/kutular.h"
#include "arayuz/ortak/pencere_kiti.h"
#include "arayuz/soru.h"
#include "baslat/baslat_adimlari.h"
#include "cekirdek/duzeltme.h"
#include "cekirdek/hesap.h"
#include "cekirdek/odeme.h"
#include "cekirdek/personel.h"
#include "cekirdek/puantaj.h"
#include "cekirdek/sifre.h"
#include "cekirdek/yedek.h"
#include "cekirdek/yollar.h"

#include "ortak/xlsx_fikstur.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMetaMethod>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeEdit>
#include <QTimer>

#include <cmath>

using ana::Denetleyici;

using test::menu_girdisi;
using test::rozet;
using test::simgesi;

namespace {

// A check every 25 ms, the extra one 10 ms after the showing: a day passes in moments.
const ana::Araliklar HIZLI{25, 10};

// Monday 2 March 2026: the first start. The rest of the week follows.
const QDate PAZARTESI(2026, 3, 2), SALI(2026, 3, 3), CARSAMBA(2026, 3, 4);
// Pure ASCII, so yaz() can send it as key presses. The ayarlar step sets it, and the reopening
// step first tries it with a different letter case and then as it stands.
const QString SIFRE = QStringLiteral("Defter-2026");

// Ends the step at once when a check inside the helper failed.
#define DENETLE(x)                                                                                                     \
    do {                                                                                                               \
        x;                                                                                                             \
        if (QTest::currentTestFailed())                                                                                \
            return;                                                                                                    \
    } while (false)

// What a day cell of either sheet shows for a record.
QString gun_yazisi(const PU::GunKaydi& g)
{
    // Overtime has no fixed text, since the cell shows its length: 90 minutes appear as "+1½" and
    // 120 as "+2". The other states take their text from the style table.
    if (g.durum == QLatin1String("mesai"))
        return aylik::kisa_saat(g.mesai_dk);
    const hucre::HucreStili* s = hucre::stil(hucre::HUCRE, g.durum);
    // A state without a style yields "?" and its code, so the comparison fails with a message that
    // names the state.
    return s ? s->yazi : QStringLiteral("?") + g.durum;
}

// What the export workbook shows for it: x, ½, -, x+1,5s, x+45 dk.
QString kitap_yazisi(const PU::GunKaydi& g)
{
    if (g.durum == QLatin1String("geldi"))
        return QStringLiteral("x");
    if (g.durum == QLatin1String("yarim"))
        return QStringLiteral("½");
    if (g.durum == QLatin1String("gelmedi"))
        return QStringLiteral("-");
    // For 90 minutes H::sure_yazi gives "1,5 saat", and shortening " saat" leaves "x+1,5s". A
    // length written in minutes contains no " saat" and passes through unchanged.
    return QStringLiteral("x+") + H::sure_yazi(g.mesai_dk).replace(QStringLiteral(" saat"), QStringLiteral("s"));
}

QString yil_bas(int yil)
{
    // Both year limits are ISO texts and are passed to PU::ozet as the first and last day of the
    // range.
    return QString::number(yil) + QStringLiteral("-01-01");
}
QString yil_son(int yil)
{
    return QString::number(yil) + QStringLiteral("-12-31");
}

void tikla(QTableWidget* t, int r, int c)
{
    // QVERIFY2 returns from this helper alone, so callers wrap it in DENETLE to stop their own
    // step as well.
    QVERIFY2(t->item(r, c), qPrintable(QStringLiteral("hücre yok: %1,%2").arg(r).arg(c)));
    const QRect alan = t->visualItemRect(t->item(r, c));
    // A cell scrolled out of sight still has a rectangle, but a click at its centre would land
    // outside the viewport. The check turns that into a clear failure.
    QVERIFY2(t->viewport()->rect().contains(alan.center()), "hücre görünmüyor");
    // Item views take mouse events on their viewport, and visualItemRect() is in viewport
    // coordinates, so the click goes there and not to the table itself.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, alan.center());
}

void sekmeye_gec(QTabWidget* s, int i)
{
    QTabBar* b = s->tabBar();
    QTest::mouseClick(b, Qt::LeftButton, {}, b->tabRect(i).center());
    // Confirms that the click really switched the page, so later checks do not read a tab that was
    // not reached.
    QCOMPARE(s->currentIndex(), i);
}

// Selects the whole text of a box and types over it, as a user would.
void yaz(QWidget* kutu, const QString& metin)
{
    // Selecting the old content makes the typed text replace it. A widget of another type is typed
    // into without a selection.
    if (auto* s = qobject_cast<QAbstractSpinBox*>(kutu))
        s->selectAll();
    else if (auto* l = qobject_cast<QLineEdit*>(kutu))
        l->selectAll();
    // keyClicks sends Latin-1 characters; the rest go in as a whole.
    bool latin = true;
    // The limit is 0x80, so Turkish letters take the other path even where Latin-1 has them:
    // "Kaynakçı" is inserted, "avans" is typed.
    for (const QChar c : metin)
        latin = latin && c.unicode() < 0x80;
    if (latin) {
        QTest::keyClicks(kutu, metin);
    } else if (auto* l = qobject_cast<QLineEdit*>(kutu)) {
        // insert() replaces the selection made above, so the result is the same as typing over the
        // old text.
        l->insert(metin);
    } else {
        QFAIL("ASCII dışı yazı yalnız metin kutusuna");
    }
}

// Answers one person's row of a question window as a user would: the status
// button, then for overtime the hours typed into the box.
void isaretle(soru::GunlukSoru* s, const QString& ad, const QString& durum, const QString& saat = {})
{
    // The row is looked up by the person's name, so the helper does not depend on the order in the
    // question window. The names in this scenario are distinct.
    soru::Satir* satir = nullptr;
    for (soru::Satir* r : s->satirlar)
        if (r->kisi.ad == ad)
            satir = r;
    QVERIFY2(satir, qPrintable(ad));
    QPushButton* d = satir->dugme(durum);
    QVERIFY2(d, qPrintable(durum));
    // The state is chosen before the hours are typed, because the hours belong to the overtime
    // state.
    d->click();
    if (!saat.isEmpty())
        yaz(satir->mesai, saat);
    // The row itself has to report that it is complete before the caller goes on to press
    // "Kaydet".
    QVERIFY(satir->tamam());
}

// ---- the old hand-kept workbook ----

QByteArray sutun_adi(int c)
{
    QByteArray s;
    // Column letters have no zero digit, so one is taken off before each division. Column 34: 33 %
    // 26 = 7 gives H, 33 / 26 = 1 gives A, hence "AH". Columns count from 1.
    for (; c > 0; c = (c - 1) / 26)
        s.prepend(char('A' + (c - 1) % 26));
    return s;
}

QByteArray hucre_adi(int r, int c)
{
    // Row comes first in the arguments and last in the name: (2, 3) gives "C2".
    return sutun_adi(c) + QByteArray::number(r);
}

QByteArray metin_hucresi(int r, int c, const QString& metin)
{
    // An inline string keeps the text in the cell, so the sheet needs no shared string table.
    // Escaping protects characters such as & and < in the XML.
    return "<c r=\"" + hucre_adi(r, c) + "\" t=\"inlineStr\"><is><t>" + metin.toHtmlEscaped().toUtf8() +
           "</t></is></c>";
}

QByteArray sayi_hucresi(int r, int c, double x)
{
    // QByteArray::number writes at most six significant digits by default. The values used here,
    // such as 1800, fit; a longer number would be rounded.
    return "<c r=\"" + hucre_adi(r, c) + "\"><v>" + QByteArray::number(x) + "</v></c>";
}

// The usual layout of a hand-kept wage sheet: headings in row 1, the day
// numbers from C2, the months in column A from row 3, the name in B3, the
// month's wage beside its row, the payments from row 3 on. Hasan came on the
// first three days of December 2025 at 1.800 a day and got 2.000 on the 5th.
constexpr int GUN1 = 3, YEV = 34, TAR = 35, ODE = 36, SEK = 37;

void eski_defter_yaz(const QString& yol)
{
    static const char* const aylar[] = {"OCAK",   "ŞUBAT",   "MART",  "NİSAN", "MAYIS", "HAZİRAN",
                                        "TEMMUZ", "AĞUSTOS", "EYLÜL", "EKİM",  "KASIM", "ARALIK"};
    QByteArray xml = "<row r=\"1\">" + metin_hucresi(1, YEV, QStringLiteral("GÜNLÜK YEVMİYE")) +
                     metin_hucresi(1, TAR, QStringLiteral("TARİH")) + metin_hucresi(1, ODE, QStringLiteral("ÖDEME")) +
                     metin_hucresi(1, SEK, QStringLiteral("ÖDEME ŞEKLİ")) + "</row><row r=\"2\">";
    // Day g stands in column GUN1 + g - 1, so day 1 is in C and day 31 in AG, directly before the
    // wage column AH.
    for (int g = 1; g <= 31; ++g)
        xml += sayi_hucresi(2, GUN1 + g - 1, g);
    xml += "</row>";
    for (int a = 1; a <= 12; ++a) {
        // January is in row 3 and December in row 14.
        const int r = 2 + a;
        xml += "<row r=\"" + QByteArray::number(r) + "\">" + metin_hucresi(r, 1, QString::fromUtf8(aylar[a - 1]));
        // The payment is in the January row although its date is in December: payments are listed
        // from the first data row down and carry their own date, so a row's month says nothing
        // about them.
        if (a == 1)
            xml += metin_hucresi(r, 2, QStringLiteral("HASAN ÇELİK")) +
                   metin_hucresi(r, TAR, QStringLiteral("05.12.2025")) + sayi_hucresi(r, ODE, 2000) +
                   metin_hucresi(r, SEK, QStringLiteral("nakit"));
        // The three days and the wage stand in the same month row, which ties the 1.800 to
        // December.
        if (a == 12) {
            for (int g = 1; g <= 3; ++g)
                xml += metin_hucresi(r, GUN1 + g - 1, QStringLiteral("x"));
            xml += sayi_hucresi(r, YEV, 1800);
        }
        xml += "</row>";
    }
    test::ElKitap k;
    // No cell gives the year of the day marks; it stands in the sheet's name.
    k.sayfalar.push_back({QStringLiteral("Hasan 2025"), test::sayfa_xml(xml), {}});
    k.yaz(yol);
}

} // namespace

// The steps share these members, so state left by one step is the starting point of the next. The
// controller works on the open data file, so m_d is reset before m_v is closed wherever a run
// ends.
class SenaryoTesti : public QObject
{
    Q_OBJECT

    // The run's world: the clock, the data folder, the files the user picks.
    std::unique_ptr<test::SabitSaat> m_saat;
    // Outlives the separate runs of the program, so a later run finds what an earlier one stored.
    QTemporaryDir m_veri_klasoru;
    QTemporaryDir m_dosyalar;
    QByteArray m_onceki_klasor;
    QString m_gunluk;
    // The requests that reached the replaced file picker during the current step; init() empties
    // the list, so a count of 1 means one request in this step.
    QList<kutular::DosyaIstegi> m_istekler;
    // What the replaced picker answers. A step sets it before pressing the button that asks for a
    // file; init() clears it.
    QString m_secilecek;

    // The running program.
    std::unique_ptr<veri::Veri> m_v;
    // Declared after m_v, so it is destroyed first if a failed step leaves both alive.
    std::unique_ptr<Denetleyici> m_d;

    qint64 m_ayse = 0, m_mehmet = 0, m_hasan = 0;
    QString m_cikti;

    // Steps that passed; a step runs only after all before it passed.
    int m_gecen = 0;

    // Valid only while a run is open: between a run's end and the next opening m_v is null. The
    // same holds for w() and m_d.
    veri::Veri& v() { return *m_v; }
    ana::AnaPencere& w() { return *m_d->pencere; }

    void saat(const QDate& gun, const QTime& an) { m_saat->ayarla(QDateTime(gun, an)); }

    // The order of a step among the test functions.
    int adim_sirasi(const char* ad) const
    {
        // Counts the private slots in declaration order and leaves out the four that QtTest calls
        // by itself: acilis is 0, personel_ekleme 1, soru_saati 2. A new step therefore takes its
        // place from where it is declared.
        int i = 0;
        const QMetaObject* m = metaObject();
        for (int k = m->methodOffset(); k < m->methodCount(); ++k) {
            const QMetaMethod y = m->method(k);
            if (y.methodType() != QMetaMethod::Slot || y.access() != QMetaMethod::Private)
                continue;
            const QByteArray n = y.name();
            if (n == "initTestCase" || n == "cleanupTestCase" || n == "init" || n == "cleanup")
                continue;
            if (n == ad)
                return i;
            ++i;
        }
        // An unknown name matches no count of passed steps, so init() would skip it.
        return -1;
    }

    // A picture of the main window (when shown) for the step's record.
    void resim(const QString& ad)
    {
        // m_d is tested first, because w() dereferences it.
        if (m_d && w().isVisible())
            test::resim_kaydet(&w(), ad);
    }

    // Makes the person current in the personnel list by clicking the name.
    void kisi_sec(qint64 pid)
    {
        // The list is on the second main tab and has to be showing before it can be clicked. The
        // person is found by the id stored in the item, not by row, because a new person shifts
        // the rows.
        ana::AnaPencere& p = w();
        if (p.ana_sekme->currentIndex() != 1)
            DENETLE(sekmeye_gec(p.ana_sekme, 1));
        QListWidgetItem* it = nullptr;
        for (int i = 0; i < p.liste->count(); ++i)
            if (p.liste->item(i)->data(Qt::UserRole).toLongLong() == pid)
                it = p.liste->item(i);
        QVERIFY2(it, "kişi listede yok");
        QTest::mouseClick(p.liste->viewport(), Qt::LeftButton, {}, p.liste->visualItemRect(it).center());
        // The click must have changed both the window's current person and the heading, as the
        // checks that follow read their figures for p.pid.
        QCOMPARE(p.pid, std::optional<qint64>(pid));
        QCOMPARE(p.kisi_ad->text(), P::getir(v(), pid)->ad);
    }

    // ---- the screen against the rules ----

    // The three cards of the shown person: this year's earnings, all payments,
    // the remaining balance.
    void kartlari_denetle()
    {
        ana::AnaPencere& p = w();
        QVERIFY(p.pid);
        // The year comes from the pinned clock and not from the year box, so the card stays on the
        // current year even while the sheet shows another one.
        const int yil = veri::su_an().date().year();
        const PU::AlacakOzeti yillik = PU::ozet(v(), *p.pid, yil_bas(yil), yil_son(yil));
        // Without a range the summary covers the whole history. For the imported person the year's
        // card is 0 while 3.400 remain, since the days belong to the year before.
        const PU::AlacakOzeti tum = PU::ozet(v(), *p.pid);
        QCOMPARE(p.k_yil->deger->text(), H::bicim(yillik.hak));
        QVERIFY2(p.k_yil->alt->text().startsWith(QString::number(yil) + QStringLiteral(": ") + H::sayi(yillik.gun) +
                                                 QStringLiteral(" gün")),
                 qPrintable(p.k_yil->alt->text()));
        QCOMPARE(p.k_odenen->deger->text(), H::bicim(tum.odenen));
        QCOMPARE(p.k_kalan->deger->text(), H::bicim(tum.kalan));
    }

    // Every day cell and every month total of the shown person's yearly sheet.
    void yillik_denetle()
    {
        // Rows are months and columns 0 to 30 are days; columns 31, 32 and 33 hold the month's
        // days, overtime and earnings. The year is the one chosen in the box.
        ana::AnaPencere& p = w();
        QVERIFY(p.pid);
        QVERIFY(p.yil->currentData().isValid());
        const int yil = p.yil->currentData().toInt();
        const PU::YilCizelgesi c = PU::yil_cizelgesi(v(), *p.pid, yil);
        for (int ay = 1; ay <= 12; ++ay) {
            for (int gun = 1; gun <= 31; ++gun) {
                // Dates such as 30 February are passed over; what their cells hold is not checked.
                if (!QDate(yil, ay, gun).isValid())
                    continue;
                const auto k = c.hucre.find({ay, gun});
                const QString beklenen = k == c.hucre.end() ? QString() : gun_yazisi(k->second);
                const QTableWidgetItem* it = p.tablo->item(ay - 1, gun - 1);
                // A day without a record still needs an item, because its empty text is compared
                // as well.
                QVERIFY(it);
                QVERIFY2(it->text() == beklenen,
                         qPrintable(QStringLiteral("yıllık çizelge %1.%2.%3: \"%4\", beklenen \"%5\"")
                                        .arg(gun)
                                        .arg(ay)
                                        .arg(yil)
                                        .arg(it->text(), beklenen)));
            }
            const PU::AyOzeti& o = c.aylar[size_t(ay - 1)];
            // A zero total is expected as an empty cell, not as "0", so months without work stay
            // blank.
            const QStringList beklenen{o.gun != 0 ? H::sayi(o.gun) : QString(),
                                       o.mesai_dk != 0 ? H::sure_yazi(o.mesai_dk) : QString(),
                                       o.hak != 0 ? H::bicim(o.hak) : QString()};
            const QStringList olan{p.tablo->item(ay - 1, 31)->text(), p.tablo->item(ay - 1, 32)->text(),
                                   p.tablo->item(ay - 1, 33)->text()};
            QVERIFY2(olan == beklenen, qPrintable(QStringLiteral("%1 toplamları: %2, beklenen %3")
                                                      .arg(H::AYLAR[ay - 1], olan.join(u'|'), beklenen.join(u'|'))));
        }
    }

    // Every row of the monthly sheet: names, day cells, totals, the head count
    // per day and the footer.
    void aylik_denetle()
    {
        aylik::AylikGorunum* a = w().aylik;
        const PU::AyCizelgesi c = PU::ay_cizelgesi(v(), a->yil, a->ay);
        const int n = int(c.kisiler.size());
        // The day count moves the total columns: in March, with 31 days, they are at 31, 32 and
        // 33, and in a month of 30 days one place further left.
        const int gs = aylik::gun_sayisi(a->yil, a->ay);
        // One row more than there are persons, for the head count at the bottom.
        QCOMPARE(a->tablo->rowCount(), n + 1);
        QCOMPARE(a->tablo->columnCount(), gs + 3);
        // Summed from the persons' own totals, so the footer and the subtitle are checked against
        // the rows above them.
        qint64 ay_hak = 0;
        for (int r = 0; r < n; ++r) {
            const P::PersonelKaydi& k = c.kisiler[r];
            QCOMPARE(a->tablo->verticalHeaderItem(r)->text(), k.ad);
            for (int g = 1; g <= gs; ++g) {
                const auto kayit = c.hucre.find({k.id, g});
                const QString beklenen = kayit == c.hucre.end() ? QString() : gun_yazisi(kayit->second);
                const QString olan = a->tablo->item(r, g - 1)->text();
                QVERIFY2(olan == beklenen,
                         qPrintable(QStringLiteral("aylık çizelge %1, %2. gün: \"%3\", beklenen \"%4\"")
                                        .arg(k.ad)
                                        .arg(g)
                                        .arg(olan, beklenen)));
            }
            const PU::KisiToplami t = c.toplam.at(k.id);
            ay_hak += t.hak;
            QCOMPARE(a->tablo->item(r, gs)->text(), t.gun != 0 ? H::sayi(t.gun) : QString());
            QCOMPARE(a->tablo->item(r, gs + 1)->text(), t.mesai_dk != 0 ? H::sure_yazi(t.mesai_dk) : QString());
            QCOMPARE(a->tablo->item(r, gs + 2)->text(), t.hak != 0 ? H::bicim(t.hak) : QString());
        }
        QCOMPARE(a->tablo->verticalHeaderItem(n)->text(), QStringLiteral("Gelen kişi"));
        for (int g = 1; g <= gs; ++g) {
            // An optional without a value means an empty cell, while a count of zero is expected
            // as a written number.
            const auto gelen = c.gelen_sayisi(g);
            QCOMPARE(a->tablo->item(n, g - 1)->text(), gelen ? H::sayi(*gelen) : QString());
        }
        QCOMPARE(a->tablo->item(n, gs + 2)->text(), ay_hak != 0 ? H::bicim(ay_hak) : QString());
        const QString ay_adi = H::AYLAR[a->ay - 1] + u' ' + QString::number(a->yil);
        QCOMPARE(a->baslik->text(), ay_adi);
        QCOMPARE(a->alt->text(), n ? QString::number(n) + QStringLiteral(" personel · ") + ay_adi +
                                         QStringLiteral(" toplam hak ediş ") + H::bicim(ay_hak)
                                   : QStringLiteral("Bu ay kadroda personel yok."));
    }

    // The payments, wage-history and corrections tables of the shown person.
    void tablolari_denetle()
    {
        // Each table is compared with the stored records of the shown person, row count first, so
        // the loops below do not ask for rows that are missing.
        ana::AnaPencere& p = w();
        QVERIFY(p.pid);
        const QList<O::OdemeKaydi> odemeler = O::liste(v(), *p.pid);
        QCOMPARE(p.odemeler->rowCount(), int(odemeler.size()));
        for (int i = 0; i < odemeler.size(); ++i) {
            // The record's id is kept in the first column, so this also proves that the row
            // belongs to that payment and not to another of the same amount.
            QCOMPARE(p.odemeler->item(i, 0)->data(Qt::UserRole).toLongLong(), odemeler[i].id);
            QCOMPARE(p.odemeler->item(i, 1)->text(), H::bicim(odemeler[i].tutar));
        }
        QList<P::UcretKaydi> ucretler = P::ucretler(v(), *p.pid);
        QCOMPARE(p.yevmiyeler->rowCount(), int(ucretler.size()));
        // The stored wages come oldest first, so the index is turned round: with two wages, row 0
        // must show entry 1.
        for (int i = 0; i < ucretler.size(); ++i) // newest on top
            QCOMPARE(p.yevmiyeler->item(i, 1)->text(), H::bicim(ucretler[ucretler.size() - 1 - i].rirevor));
        const QList<D::DuzeltmeKaydi> duzeltmeler = D::liste(v(), *p.pid);
        QCOMPARE(p.duzeltmeler->rowCount(), int(duzeltmeler.size()));
        // The formatted amount has its own minus sign; the plus of a positive correction is added
        // by the table and so has to be added here.
        for (int i = 0; i < duzeltmeler.size(); ++i)
            QCOMPARE(p.duzeltmeler->item(i, 2)->text(),
                     (duzeltmeler[i].tutar > 0 ? QStringLiteral("+") : QString()) + H::bicim(duzeltmeler[i].tutar));
        QCOMPARE(p.kisi_bilgi->text().contains(QStringLiteral("rirevor ") +
                                               H::bicim(P::rirevor(v(), *p.pid, veri::su_an().date()))),
                 true);
    }

    // All of the above, and the personnel counter.
    void ekrani_denetle()
    {
        // The counter, the list and the monthly sheet concern everybody and are checked even when
        // no person is shown; the cards and the person's tables need one.
        ana::AnaPencere& p = w();
        QCOMPARE(p.sayac->text(), QString::number(P::aktif_sayisi(v())) + QStringLiteral(" kişi"));
        QCOMPARE(p.liste->count(), int(P::liste(v(), true).size()));
        DENETLE(aylik_denetle());
        if (!p.pid)
            return;
        DENETLE(kartlari_denetle());
        DENETLE(yillik_denetle());
        DENETLE(tablolari_denetle());
    }

    // Every person in turn, then back to the one shown before.
    void herkesi_denetle()
    {
        // Taken as a copy, because kisi_sec() changes the window's person. Going back at the end
        // leaves the next check with the person the step had chosen.
        const std::optional<qint64> once = w().pid;
        for (const P::PersonelKaydi& k : P::liste(v(), true)) {
            DENETLE(kisi_sec(k.id));
            DENETLE(ekrani_denetle());
        }
        if (once)
            DENETLE(kisi_sec(*once));
    }

    // Reads the workbook with openpyxl: sheet names and every cell with a value.
    QJsonObject kitabi_oku(const QString& yol)
    {
        // A missing script, a failed start, a timeout or an error code gives an empty object,
        // which the caller has to test before reading cells.
        const QString betik = QFINDTESTDATA("senaryo_oku.py");
        if (betik.isEmpty())
            return {};
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"), {betik, yol});
        // Waits up to 60 seconds. A crash and a non-zero exit code are told apart from a good run,
        // and the script's error output goes into the test log.
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            qWarning().noquote() << p.readAllStandardError();
            return {};
        }
        return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    }

private slots:
    void initTestCase()
    {
        // The clock is pinned before the data file is opened, since the file stores its first day.
        // Nine in the morning is before the question hour, so the first start asks nothing.
        m_saat = std::make_unique<test::SabitSaat>(QDateTime(PAZARTESI, QTime(9, 0)));
        QVERIFY(m_veri_klasoru.isValid() && m_dosyalar.isValid());
        m_onceki_klasor = qgetenv(yollar::VERI_DEGISKENI.toUtf8().constData());
        // Points the program at the scenario's own folder. The previous value was read just before
        // and is restored in cleanupTestCase().
        qputenv(yollar::VERI_DEGISKENI.toUtf8().constData(), QFile::encodeName(m_veri_klasoru.path()));
        m_gunluk = m_dosyalar.filePath(QStringLiteral("hata.log"));
        baslat::gunluk_kur(m_gunluk);
        // The in-memory icon stands in for the system tray, so balloons and menu entries can be
        // read where no tray exists.
        ana::simge_yapici_ayarla([](QObject* ust) { return new ana::BellekSimgesi(ust); });
        // The picker returns at once instead of opening a dialog. It captures this, so
        // cleanupTestCase() replaces it before the object goes.
        kutular::secici_ayarla([this](const kutular::DosyaIstegi& i) {
            m_istekler << i;
            return m_secilecek;
        });
    }

    void cleanupTestCase()
    {
        // Open boxes are closed first, then the controller goes, then the data file it works on.
        // After a full run m_d and m_v are already null, which is why m_v is tested.
        test::kutulari_kapat();
        m_d.reset();
        if (m_v)
            m_v->kapat();
        m_v.reset();
        kutular::secici_ayarla({});
        ana::simge_yapici_ayarla({});
        baslat::gunluk_kapat();
        qputenv(yollar::VERI_DEGISKENI.toUtf8().constData(), m_onceki_klasor);
        // Released last, so the pinned time holds while the controller and the data file shut
        // down.
        m_saat.reset();
    }

    void init()
    {
        // m_gecen equals the index of the step whose turn it is. If step 3 fails it stays at 3, so
        // step 4 is skipped. Running one later step alone skips it too, because nothing before it
        // has passed.
        if (adim_sirasi(QTest::currentTestFunction()) != m_gecen)
            QSKIP("Önceki adımlardan biri geçmedi ya da çalışmadı; senaryo orada durdu.");
        // Empties the error record, so the check in cleanup() concerns this step alone.
        test::kanca_al();
        m_istekler.clear();
        m_secilecek.clear();
    }

    void cleanup()
    {
        // A box still awaited must not act on the next step's windows.
        const bool bekleyen = test::bekleyenleri_birak();
        test::kutulari_kapat();
        // The check macros return from the function they stand in. The small lambdas keep that
        // return local, so the checks and the count below are still reached.
        [&] { QVERIFY2(!bekleyen, "Beklenen kutu hiç açılmadı."); }();
        [] { KANCA_BOS(); }();
        // Comes after the checks above, so an error text in the hook or a box that did not open
        // also stops the scenario.
        if (!QTest::currentTestFailed())
            ++m_gecen;
    }

    // ---- run 1: Monday ----

    // The first start: the data file is made, the opening window asks only for
    // "Giriş", the main window shows the empty state, the day's backup is taken.
    void acilis()
    {
        // The data file is opened before the controller exists, because the controller is built on
        // it.
        m_v = baslat::veriyi_ac(yollar::veri_dosyasi());
        QVERIFY(m_v);
        QCOMPARE(QFileInfo(yollar::veri_dosyasi()).dir().absolutePath(), QDir(m_veri_klasoru.path()).absolutePath());
        QCOMPARE(v().meta(QStringLiteral("ilk_gun")), std::optional<QString>(QStringLiteral("2026-03-02")));

        // Starts as true, so the later check fails if the action did not run, not only if a
        // password field was present.
        bool sifre_sordu = true;
        test::sonraki_kutu([&](QWidget* g) {
            auto* giris = qobject_cast<acilis::GirisPenceresi*>(g);
            QVERIFY2(giris, g->metaObject()->className());
            sifre_sordu = giris->sifre != nullptr;
            test::bas(g, QStringLiteral("Giriş"));
        });
        // The constructor runs the opening window itself, so the wait has to be registered before
        // it. false means a start by the user; the later background start passes true.
        m_d = std::make_unique<Denetleyici>(v(), false, HIZLI);
        baslat::windows_ile_baslat(v());
        // The constructor came back, so the opening window must have been found and answered by
        // now; no further waiting is needed.
        QVERIFY(!test::bekleyen_kutu());
        QVERIFY(!sifre_sordu);
        QVERIFY(simgesi(*m_d)->acik);
        QVERIFY(w().isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(&w()));

        // The extra check after the showing: the day's backup, the status line.
        QTRY_VERIFY(m_d->_yedek_gun);
        // The file name carries the pinned day. The line above waits for the controller to note
        // that day's backup, and by then the file has to exist.
        QVERIFY(QFile::exists(QDir(Y::klasor()).filePath(QStringLiteral("Rirevor_yedek_2026-03-02.xlsx"))));
        QCOMPARE(w().durum_yazi->text(), QStringLiteral("Personel eklenince günlük soru başlar."));
        QCOMPARE(w().alt_baslik->text(), QStringLiteral("Günlük soru saati 17:30 · günlük çalışma 8 saat"));
        // Nobody is shown yet, so ekrani_denetle() below leaves out the cards and the person's
        // tables.
        QVERIFY(!w().pid);
        QVERIFY(w().liste->count() == 0);
        DENETLE(sekmeye_gec(w().ana_sekme, 1));
        QVERIFY(w().bos->isVisible());
        QVERIFY(!w().sag->isVisible());
        DENETLE(ekrani_denetle());
        resim(QStringLiteral("bos"));
    }

    // Two persons through "Yeni personel": one with a daily wage only, one who
    // brings a balance from the old notebook (asked and confirmed).
    void personel_ekleme()
    {
        test::sonraki_kutu([&](QWidget* k) {
            auto* f = qobject_cast<F::PersonelFormu*>(k);
            QVERIFY2(f, k->metaObject()->className());
            QCOMPARE(f->windowTitle(), QStringLiteral("Yeni personel"));
            yaz(f->ad, QStringLiteral("Ayşe Yılmaz"));
            yaz(f->gorev, QStringLiteral("Kaynakçı"));
            f->giris->setDate(QDate(2026, 2, 2));
            // The dot groups thousands in Turkish, so this is two thousand lira, not two. It is
            // stored in hundredths, as 200000.
            yaz(f->rirevor, QStringLiteral("2.000"));
            test::resim_kaydet(f, QStringLiteral("PersonelFormu_dolu"));
            test::bas(f, QStringLiteral("Kaydet"));
        });
        QVERIFY(test::bas(&w(), QStringLiteral("Yeni personel")));
        QVERIFY(!test::bekleyen_kutu());
        const QList<P::PersonelKaydi> ilk = P::liste(v());
        QCOMPARE(ilk.size(), 1);
        // Ids are kept from here on, because the position in the list changes when persons are
        // added.
        m_ayse = ilk[0].id;
        QCOMPARE(ilk[0].ise_giris, QStringLiteral("2026-02-02"));
        QCOMPARE(P::ucretler(v(), m_ayse).size(), 1);
        QCOMPARE(P::ucretler(v(), m_ayse)[0].rirevor, qint64(200000));
        QCOMPARE(w().pid, std::optional<qint64>(m_ayse));
        QVERIFY(w().sag->isVisible());
        resim(QStringLiteral("ayse"));

        test::KutuBilgisi devir;
        test::sonraki_kutu([&](QWidget* k) {
            auto* f = qobject_cast<F::PersonelFormu*>(k);
            QVERIFY2(f, k->metaObject()->className());
            yaz(f->ad, QStringLiteral("Mehmet Demir"));
            yaz(f->gorev, QStringLiteral("Çırak"));
            f->giris->setDate(PAZARTESI);
            yaz(f->rirevor, QStringLiteral("1.500"));
            yaz(f->devir, QStringLiteral("14.000"));
            test::resim_kaydet(f, QStringLiteral("PersonelFormu_devirli"));
            // Registered before "Kaydet" is pressed: the click opens the confirmation inside the
            // form's own handler and returns after it was answered. The form is the active window
            // now, so this wait passes over it.
            test::sonraki_kutu_yanitla(QMessageBox::Yes, &devir);
            test::bas(f, QStringLiteral("Kaydet"));
        });
        QVERIFY(test::bas(&w(), QStringLiteral("Yeni personel")));
        QVERIFY(!test::bekleyen_kutu());
        QCOMPARE(devir.baslik, QStringLiteral("Devreden alacak"));
        QCOMPARE(devir.metin, QStringLiteral("Mehmet Demir için 14.000,00 ₺ devreden alacak 02.03.2026 tarihiyle "
                                             "kaydedilecek. Doğru mu?"));

        const QList<P::PersonelKaydi> iki = P::liste(v());
        QCOMPARE(iki.size(), 2);
        // The list is ordered by name here, not by id; a person imported later lands between these
        // two.
        QCOMPARE(iki[0].ad, QStringLiteral("Ayşe Yılmaz"));
        QCOMPARE(iki[1].ad, QStringLiteral("Mehmet Demir"));
        m_mehmet = iki[1].id;
        // The new person is the one shown; the balance stands as a carried-over correction.
        QCOMPARE(w().pid, std::optional<qint64>(m_mehmet));
        QCOMPARE(w().liste->currentItem()->text(), QStringLiteral("Mehmet Demir"));
        QCOMPARE(w().sayac->text(), QStringLiteral("2 kişi"));
        QCOMPARE(w().k_kalan->deger->text(), QStringLiteral("14.000,00 ₺"));
        QCOMPARE(w().duzeltmeler->rowCount(), 1);
        QCOMPARE(w().duzeltmeler->item(0, 0)->text(), QStringLiteral("02.03.2026"));
        QCOMPARE(w().duzeltmeler->item(0, 1)->text(), QStringLiteral("Devreden alacak"));
        QCOMPARE(w().duzeltmeler->item(0, 2)->text(), QStringLiteral("+14.000,00 ₺"));
        // The status line is written by the controller's periodic check, so the test waits for it
        // instead of reading it at once.
        QTRY_COMPARE(w().durum_yazi->text(), QStringLiteral("Bugünün sorusu 17:30'de açılacak."));
        DENETLE(herkesi_denetle());
        resim(QStringLiteral("iki_kisi"));
    }

    // 17:30: the forced question for today opens by itself, without a parent,
    // and is answered: Ayşe worked 1,5 hours overtime, Mehmet came.
    void soru_saati()
    {
        QStringList adlar;
        // A starting value that the badge does not have, so an empty badge read from the window
        // differs from an action that did not run.
        QString rozet_yazisi = QStringLiteral("yok");
        bool ustsuz = false, zorla = false;
        test::sonraki_kutu([&](QWidget* k) {
            auto* s = qobject_cast<soru::GunlukSoru*>(k);
            QVERIFY2(s, k->metaObject()->className());
            ustsuz = !s->parentWidget();
            zorla = s->zorla;
            rozet_yazisi = rozet(s);
            // Inside an action a failed check returns from the lambda and leaves the question
            // open; the kit then closes it after its time limit.
            QCOMPARE(s->tarih, PAZARTESI);
            for (const soru::Satir* r : s->satirlar)
                adlar << r->kisi.ad;
            DENETLE(isaretle(s, QStringLiteral("Ayşe Yılmaz"), QStringLiteral("mesai"), QStringLiteral("1,5")));
            DENETLE(isaretle(s, QStringLiteral("Mehmet Demir"), QStringLiteral("geldi")));
            test::resim_kaydet(s, QStringLiteral("GunlukSoru_dolu"));
            test::bas(s, QStringLiteral("Kaydet"));
        });
        // Moving the clock is the whole trigger: the next periodic check sees the question hour
        // and opens the window. The wait must already be registered.
        saat(PAZARTESI, QTime(17, 30));
        QTRY_VERIFY(PU::cevaplandi_mi(v(), PAZARTESI));
        // The answers are stored before the question window has fully ended, so its closing is
        // awaited separately from the stored day.
        QTRY_VERIFY(!m_d->soru_acik);
        QVERIFY(!test::bekleyen_kutu());
        QVERIFY(ustsuz);
        QVERIFY(zorla);
        // A single pending day has no place in a queue, hence the empty badge.
        QCOMPARE(rozet_yazisi, QString());
        QCOMPARE(adlar, (QStringList{"Ayşe Yılmaz", "Mehmet Demir"}));
        // The whole day is compared, so an answer too many fails as well. The 1,5 typed into the
        // hour box is stored as 90 minutes.
        QCOMPARE(PU::gun_cevaplari(v(), PAZARTESI),
                 (PU::GunCevaplari{{m_ayse, {QStringLiteral("mesai"), 90}}, {m_mehmet, {QStringLiteral("geldi"), 0}}}));

        // The window was refreshed keeping Mehmet; the status line says today is done.
        QCOMPARE(w().pid, std::optional<qint64>(m_mehmet));
        QTRY_COMPARE(w().durum_yazi->text(),
                     QStringLiteral("✓ Bugün (02.03.2026) işaretlendi. Yarın 17:30'de tekrar sorulacak."));
        // Row 2 is March and column 1 the second day; both indexes start at 0.
        QCOMPARE(w().tablo->item(2, 1)->text(), QStringLiteral("✓"));
        // 14.000 carried over and 1.500 for the day: a carried-over balance dated this year counts
        // in the year's card.
        QCOMPARE(w().k_yil->deger->text(), QStringLiteral("15.500,00 ₺"));
        DENETLE(kisi_sec(m_ayse));
        // 2.000 for the day and 2.000 × 90 / 480 for the overtime.
        QCOMPARE(w().tablo->item(2, 1)->text(), QStringLiteral("+1½"));
        QCOMPARE(w().tablo->item(2, 33)->text(), QStringLiteral("2.375,00 ₺"));
        QCOMPARE(w().k_yil->deger->text(), QStringLiteral("2.375,00 ₺"));
        QCOMPARE(w().k_yil->alt->text(), QStringLiteral("2026: 1 gün, 1,5 saat mesai"));
        // 2.375 for Ayşe and 1.500 for Mehmet. The 14.000 carried over is not part of the month's
        // earnings.
        QCOMPARE(w().aylik->alt->text(), QStringLiteral("2 personel · Mart 2026 toplam hak ediş 3.875,00 ₺"));
        DENETLE(herkesi_denetle());

        // The backup written after the answers holds them.
        const QString kopya = m_dosyalar.filePath(QStringLiteral("yedek_kopyasi.zvrk"));
        // A copy is opened in place of the backup, so the file the program wrote stays untouched.
        // Its name is used once, because QFile::copy() does not overwrite.
        QVERIFY(QFile::copy(QDir(Y::klasor()).filePath(QStringLiteral("Rirevor_yedek_2026-03-02.zvrk")), kopya));
        {
            veri::Veri yedek(kopya);
            QVERIFY(PU::cevaplandi_mi(yedek, PAZARTESI));
            yedek.kapat();
        }
        resim(QStringLiteral("cevaplandi"));
    }

    // ---- Tuesday: the computer stays off ----
    // ---- run 2: Wednesday evening, started with Windows ----

    // The program ends with the computer; on Wednesday after the question hour
    // it starts in the background and asks Tuesday first, then Wednesday, each
    // with its place in the queue. The window opened from the icon shows them.
    void kacirilan_gunler()
    {
        // Ends the first run as the computer would: the controller first, then the data file.
        // Until the file is opened again below, v() and w() must not be used.
        m_d.reset();
        m_v->kapat();
        m_v.reset();

        // The clock jumps while nothing is running, so Tuesday passes without a check and has to
        // be found from the stored data.
        saat(CARSAMBA, QTime(18, 0));
        m_v = baslat::veriyi_ac(yollar::veri_dosyasi());
        QVERIFY(m_v);
        // The oldest day stands first, and the questions are expected in that order.
        QCOMPARE(PU::bekleyen_gunler(v()), (QList<QDate>{SALI, CARSAMBA}));

        QList<QPair<QDate, QString>> sorulan;
        test::sonraki_kutu([&](QWidget* k) {
            auto* s = qobject_cast<soru::GunlukSoru*>(k);
            QVERIFY2(s, k->metaObject()->className());
            sorulan << qMakePair(s->tarih, rozet(s));
            // The second wait is set while the first question is still open, because the second
            // one may follow before the test gets control back. Passing s as haric makes the wait
            // ignore the first window.
            test::sonraki_kutu(
                [&](QWidget* k2) {
                    auto* s2 = qobject_cast<soru::GunlukSoru*>(k2);
                    QVERIFY2(s2, k2->metaObject()->className());
                    sorulan << qMakePair(s2->tarih, rozet(s2));
                    DENETLE(isaretle(s2, QStringLiteral("Ayşe Yılmaz"), QStringLiteral("geldi")));
                    DENETLE(isaretle(s2, QStringLiteral("Mehmet Demir"), QStringLiteral("gelmedi")));
                    test::resim_kaydet(s2, QStringLiteral("GunlukSoru_ikinci"));
                    test::bas(s2, QStringLiteral("Kaydet"));
                },
                10000, s);
            // One press answers both persons, so no row is marked by hand for this day.
            test::bas(s, QStringLiteral("Hepsi geldi"));
            test::resim_kaydet(s, QStringLiteral("GunlukSoru_birinci"));
            test::bas(s, QStringLiteral("Kaydet"));
        });
        // true starts in the background: no opening window comes first, and the main window stays
        // hidden until the icon is used.
        m_d = std::make_unique<Denetleyici>(v(), true, HIZLI);
        // Both answers are awaited through the list they fill; the two checks after it wait for
        // the last window to end.
        QTRY_COMPARE(sorulan.size(), 2);
        QTRY_VERIFY(!m_d->soru_acik);
        QVERIFY(!test::bekleyen_kutu());
        QCOMPARE(sorulan[0], qMakePair(SALI, QStringLiteral("Bekleyen 2 günden 1.")));
        QCOMPARE(sorulan[1], qMakePair(CARSAMBA, QStringLiteral("Bekleyen 2 günden 2.")));
        QVERIFY(PU::bekleyen_gunler(v()).isEmpty());
        QCOMPARE(PU::gun_cevaplari(v(), SALI),
                 (PU::GunCevaplari{{m_ayse, {QStringLiteral("geldi"), 0}}, {m_mehmet, {QStringLiteral("geldi"), 0}}}));
        QCOMPARE(PU::gun_cevaplari(v(), CARSAMBA), (PU::GunCevaplari{{m_ayse, {QStringLiteral("geldi"), 0}},
                                                                     {m_mehmet, {QStringLiteral("gelmedi"), 0}}}));
        QVERIFY(!w().isVisible());

        // The icon: the first showing of the run passes the opening window.
        test::sonraki_kutu([](QWidget* g) {
            QVERIFY2(qobject_cast<acilis::GirisPenceresi*>(g), g->metaObject()->className());
            test::bas(g, QStringLiteral("Giriş"));
        });
        // The opening window runs inside this signal and has been answered when emit returns, so
        // the checks below need no waiting.
        emit simgesi(*m_d)->etkinlesti(QSystemTrayIcon::Trigger);
        QVERIFY(!test::bekleyen_kutu());
        QVERIFY(w().isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(&w()));
        QTRY_COMPARE(w().durum_yazi->text(),
                     QStringLiteral("✓ Bugün (04.03.2026) işaretlendi. Yarın 17:30'de tekrar sorulacak."));
        DENETLE(kisi_sec(m_ayse));
        QCOMPARE(w().tablo->item(2, 2)->text(), QStringLiteral("✓"));
        QCOMPARE(w().tablo->item(2, 3)->text(), QStringLiteral("✓"));
        // 2.375 for Monday and 2.000 each for Tuesday and Wednesday.
        QCOMPARE(w().k_yil->deger->text(), QStringLiteral("6.375,00 ₺"));
        DENETLE(herkesi_denetle());
        resim(QStringLiteral("iki_gun_sonra"));
    }

    // Tuesday was a half day for Ayşe: changed by a click on its cell in her
    // yearly sheet and the day menu.
    void yillik_cizelgeden_gun()
    {
        // The sheet must show Ayşe and be the visible tab before the click, since tikla() needs
        // the cell on screen.
        DENETLE(kisi_sec(m_ayse));
        DENETLE(sekmeye_gec(w().sekme, 0));
        QCOMPARE(w().yil->currentData().toInt(), 2026);
        QStringList ogeler;
        // The entries are copied before one is chosen, because the menu closes with the choice.
        test::sonraki_menu_sec(QStringLiteral("Yarım gün"), &ogeler);
        // Row 2 and column 2 are March and its third day. The click opens the menu and returns
        // after the choice was carried out.
        DENETLE(tikla(w().tablo, 2, 2));
        QVERIFY(!test::bekleyen_kutu());
        // The first entry is a heading with person and day, which proves that the click hit the
        // intended cell.
        QCOMPARE(ogeler.value(0), QStringLiteral("Ayşe Yılmaz — 3 Mart 2026, Salı"));
        QCOMPARE(PU::gun_cevaplari(v(), SALI).at(m_ayse), (PU::Cevap{QStringLiteral("yarim"), 0}));
        // A day changed by hand is marked as such in its record, apart from answers given in the
        // question window.
        QCOMPARE(PU::kayitlar(v(), m_ayse, SALI, SALI).value(0).kaynak, QStringLiteral("elle"));
        // Cards, yearly sheet and monthly sheet refreshed: 2.375 + 1.000 + 2.000.
        QCOMPARE(w().tablo->item(2, 2)->text(), QStringLiteral("½"));
        QCOMPARE(w().k_yil->deger->text(), QStringLiteral("5.375,00 ₺"));
        QCOMPARE(w().aylik->tablo->item(0, 2)->text(), QStringLiteral("½"));
        DENETLE(ekrani_denetle());
        resim(QStringLiteral("yarim_gun"));
    }

    // Wednesday Mehmet did come after all, with 2 hours of overtime: changed
    // from the monthly sheet's cell, the day menu and the overtime prompt.
    void aylik_cizelgeden_gun()
    {
        DENETLE(sekmeye_gec(w().ana_sekme, 0));
        aylik::AylikGorunum* a = w().aylik;
        // The row is looked up by id in the sheet's own list, so the test does not rely on the
        // order of the persons.
        int r = -1;
        for (int i = 0; i < a->kisiler.size(); ++i)
            if (a->kisiler[i].id == m_mehmet)
                r = i;
        QVERIFY(r >= 0);
        QString sure_basligi;
        test::sonraki_kutu([&](QWidget* m) {
            test::menu_sec(m, QStringLiteral("Mesai…"));
            // This wait can follow the choice because Return merely ends the menu: the overtime
            // prompt opens after this action has returned. With the menu closed, the prompt counts
            // as the next window.
            test::sonraki_kutu([&](QWidget* k) {
                auto* d = qobject_cast<QDialog*>(k);
                QVERIFY2(d, k->metaObject()->className());
                sure_basligi = d->windowTitle();
                auto* sure = d->findChild<QDoubleSpinBox*>();
                QVERIFY(sure);
                yaz(sure, QStringLiteral("2"));
                // Makes sure that the typed text became the number before it is accepted.
                QCOMPARE(sure->value(), 2.0);
                test::resim_kaydet(d, QStringLiteral("mesai_suresi"));
                test::bas(d, QStringLiteral("Tamam"));
            });
        });
        DENETLE(tikla(a->tablo, r, 3));
        // The click may return while the prompt's wait is still pending, so it is awaited here.
        QTRY_VERIFY(!test::bekleyen_kutu());
        QCOMPARE(sure_basligi, QStringLiteral("Mesai süresi"));
        QCOMPARE(PU::gun_cevaplari(v(), CARSAMBA).at(m_mehmet), (PU::Cevap{QStringLiteral("mesai"), 120}));
        const int gs = aylik::gun_sayisi(2026, 3);
        // 1.500 + 1.500 + 1.500 × (1 + 120 / 480).
        QCOMPARE(a->tablo->item(r, 3)->text(), QStringLiteral("+2"));
        // The total columns begin right after the last day, so with 31 days gs is 31. Overtime
        // does not add to the day count: three days stay 3.
        QCOMPARE(a->tablo->item(r, gs)->text(), QStringLiteral("3"));
        QCOMPARE(a->tablo->item(r, gs + 1)->text(), QStringLiteral("2 saat"));
        QCOMPARE(a->tablo->item(r, gs + 2)->text(), QStringLiteral("4.875,00 ₺"));
        // 5.375 for Ayşe after her half day and 4.875 for Mehmet.
        QCOMPARE(a->alt->text(), QStringLiteral("2 personel · Mart 2026 toplam hak ediş 10.250,00 ₺"));
        DENETLE(ekrani_denetle());
        resim(QStringLiteral("aylik_mesai"));
        // The same record has to appear in the person's yearly sheet, although it was changed from
        // the monthly one.
        DENETLE(kisi_sec(m_mehmet));
        QCOMPARE(w().tablo->item(2, 3)->text(), QStringLiteral("+2"));
        DENETLE(ekrani_denetle());
    }

    // Ayşe's wage goes up to 2.200 from two weeks back: the dialog shows what
    // the three recorded days gain, the confirmation repeats it, the wage tab
    // and the status bar show the new wage.
    void geriye_donuk_artis()
    {
        DENETLE(kisi_sec(m_ayse));
        DENETLE(sekmeye_gec(w().sekme, 2));
        // Two weeks back reaches 18 February, before the first recorded day, so the three recorded
        // days all fall under the new wage.
        const QDate baslangic = CARSAMBA.addDays(-14);
        // Worked out from the rules before the dialog opens, while the old wage still holds, and
        // later compared with the dialog's text.
        const P::ZamEtkisi etki = P::zam_etkisi(v(), m_ayse, baslangic, 220000);
        QCOMPARE(etki.gun, qint64(3));
        // The raise is 200 a day, and the days weigh 1 + 90 / 480, 0,5 and 1. The sum is 537,50,
        // in hundredths 53750.
        QCOMPARE(etki.fark, qint64(53750)); // 237,50 + 100 + 200
        QString etki_yazisi;
        test::KutuBilgisi onay;
        test::sonraki_kutu([&](QWidget* k) {
            auto* f = qobject_cast<F::RirevorArtisFormu*>(k);
            QVERIFY2(f, k->metaObject()->className());
            QCOMPARE(f->windowTitle(), QStringLiteral("Vodeder artışı — Ayşe Yılmaz"));
            f->t->setDate(baslangic);
            yaz(f->y, QStringLiteral("2.200"));
            // Read after both date and wage are entered, since the effect depends on the two of
            // them.
            etki_yazisi = f->etki->text();
            test::resim_kaydet(f, QStringLiteral("RirevorArtisFormu_dolu"));
            test::sonraki_kutu_yanitla(QMessageBox::Yes, &onay);
            test::bas(f, QStringLiteral("Artışı kaydet"));
        });
        QVERIFY(test::bas(&w(), QStringLiteral("Vodeder artışı yap")));
        QVERIFY(!test::bekleyen_kutu());
        QVERIFY2(etki_yazisi.contains(QStringLiteral("<b>") + QString::number(etki.gun) + QStringLiteral(" gün</b>")) &&
                     etki_yazisi.contains(QStringLiteral("<b>+") + H::bicim(etki.fark) + QStringLiteral("</b>")),
                 qPrintable(etki_yazisi));
        QCOMPARE(onay.baslik, QStringLiteral("Vodeder artışını onaylayın"));
        QCOMPARE(onay.metin, QStringLiteral("Ayşe Yılmaz: 18.02.2026 tarihinden itibaren yevmiye 2.000,00 ₺ → "
                                            "2.200,00 ₺.\n\nBu tarihten bugüne kayıtlı 3 günün hak edişi +537,50 ₺ "
                                            "değişecek.\n\nOnaylıyor musunuz?"));
        // The new wage applies from its starting day on, that day included.
        QCOMPARE(P::rirevor(v(), m_ayse, baslangic), qint64(220000));
        QCOMPARE(w().sekme->currentIndex(), 2);
        QCOMPARE(w().durum->currentMessage(),
                 QStringLiteral("Vodeder 18.02.2026 tarihinden itibaren 2.200,00 ₺ oldu."));
        QCOMPARE(w().yevmiyeler->rowCount(), 2);
        QCOMPARE(w().yevmiyeler->item(0, 0)->text(), QStringLiteral("18.02.2026"));
        // 200 on top of 2.000 is ten per cent.
        QCOMPARE(w().yevmiyeler->item(0, 2)->text(), QStringLiteral("+200,00 ₺ (%10,0)"));
        QCOMPARE(w().yevmiyeler->item(0, 3)->text(), QStringLiteral("devam ediyor"));
        // The earlier wage ends on the day before the new one begins, so the periods neither
        // overlap nor leave a gap.
        QCOMPARE(w().yevmiyeler->item(1, 3)->text(), QStringLiteral("17.02.2026"));
        // 5.375 before the raise and 537,50 from it; the monthly sheet must arrive at the same
        // figure, as the recorded days are all in March.
        QCOMPARE(w().k_yil->deger->text(), QStringLiteral("5.912,50 ₺"));
        QCOMPARE(w().aylik->tablo->item(0, aylik::gun_sayisi(2026, 3) + 2)->text(), QStringLiteral("5.912,50 ₺"));
        DENETLE(ekrani_denetle());
        resim(QStringLiteral("artis"));
    }

    // A payment of 3.000 to Ayşe from a click on her "Kalan alacak" card.
    void odeme()
    {
        // The step starts on the first tab, so the check for tab 1 below proves that saving a
        // payment switches to the payments.
        DENETLE(kisi_sec(m_ayse));
        DENETLE(sekmeye_gec(w().sekme, 0));
        QString kalan_satiri;
        test::sonraki_kutu([&](QWidget* k) {
            auto* f = qobject_cast<F::OdemeFormu*>(k);
            QVERIFY2(f, k->metaObject()->className());
            QCOMPARE(f->windowTitle(), QStringLiteral("Ödeme — Ayşe Yılmaz"));
            // The line is found by how it begins. If no label matches, kalan_satiri stays empty
            // and the comparison after the dialog fails.
            for (const QLabel* l : f->findChildren<QLabel*>())
                if (l->text().startsWith(QStringLiteral("Kalan alacak: ")))
                    kalan_satiri = l->text();
            // The date is left as proposed: the day of the pinned clock, not of the machine.
            QCOMPARE(F::tarih_al(f->t), CARSAMBA);
            yaz(f->y, QStringLiteral("3.000"));
            // findText() gives -1 for an unknown text, which would clear the choice; the stored
            // form of payment is compared below and would show it.
            f->s->setCurrentIndex(f->s->findText(QStringLiteral("Nakit")));
            yaz(f->a, QStringLiteral("avans"));
            test::resim_kaydet(f, QStringLiteral("OdemeFormu_dolu"));
            test::bas(f, QStringLiteral("Kaydet"));
        });
        // The card itself is clicked, as it opens the payment form without a button.
        QTest::mouseClick(w().k_kalan, Qt::LeftButton);
        QVERIFY(!test::bekleyen_kutu());
        QCOMPARE(kalan_satiri, QStringLiteral("Kalan alacak: <b>5.912,50 ₺</b>"));
        const QList<O::OdemeKaydi> odemeler = O::liste(v(), m_ayse);
        QCOMPARE(odemeler.size(), 1);
        QCOMPARE(odemeler[0].tutar, qint64(300000));
        QCOMPARE(odemeler[0].sekil, QStringLiteral("Nakit"));
        QCOMPARE(w().sekme->currentIndex(), 1);
        QCOMPARE(w().durum->currentMessage(), QStringLiteral("3.000,00 ₺ ödeme kaydedildi."));
        QCOMPARE(w().odemeler->rowCount(), 1);
        QStringList satir_yazisi;
        for (int c = 0; c < 4; ++c)
            satir_yazisi << w().odemeler->item(0, c)->text();
        QCOMPARE(satir_yazisi, (QStringList{"04.03.2026", "3.000,00 ₺", "Nakit", "avans"}));
        QCOMPARE(w().k_odenen->deger->text(), QStringLiteral("3.000,00 ₺"));
        // 5.912,50 earned less 3.000 paid. The year's card does not change through a payment.
        QCOMPARE(w().k_kalan->deger->text(), QStringLiteral("2.912,50 ₺"));
        DENETLE(ekrani_denetle());
        resim(QStringLiteral("odeme"));
    }

    // Mehmet broke a tool: his balance goes down by 250 through a correction.
    void duzeltme()
    {
        DENETLE(kisi_sec(m_mehmet));
        DENETLE(sekmeye_gec(w().sekme, 3));
        test::sonraki_kutu([&](QWidget* k) {
            auto* f = qobject_cast<F::DuzeltmeFormu*>(k);
            QVERIFY2(f, k->metaObject()->className());
            QCOMPARE(f->windowTitle(), QStringLiteral("Düzeltme — Mehmet Demir"));
            // The direction gives the sign: the amount is typed as a positive 250 and stored as
            // -25000 hundredths.
            f->yon->setCurrentIndex(f->yon->findText(QStringLiteral("Alacağı azalt (−)")));
            yaz(f->y, QStringLiteral("250"));
            yaz(f->a, QStringLiteral("kırılan alet"));
            test::resim_kaydet(f, QStringLiteral("DuzeltmeFormu_dolu"));
            test::bas(f, QStringLiteral("Kaydet"));
        });
        QVERIFY(test::bas(&w(), QStringLiteral("Düzeltme ekle")));
        QVERIFY(!test::bekleyen_kutu());
        const QList<D::DuzeltmeKaydi> d = D::liste(v(), m_mehmet);
        // The carried-over balance is a correction too, so this is the second one. The list comes
        // newest first, which puts the new record at index 0.
        QCOMPARE(d.size(), 2);
        QCOMPARE(d[0].tutar, qint64(-25000));
        QCOMPARE(d[0].tur, QStringLiteral("duzeltme"));
        QCOMPARE(w().sekme->currentIndex(), 3);
        QCOMPARE(w().duzeltmeler->item(0, 1)->text(), QStringLiteral("Düzeltme"));
        QCOMPARE(w().duzeltmeler->item(0, 2)->text(), QStringLiteral("-250,00 ₺"));
        QCOMPARE(w().duzeltmeler->item(0, 3)->text(), QStringLiteral("kırılan alet"));
        // 4.875 earned, 14.000 carried over, 250 taken off.
        QCOMPARE(w().k_kalan->deger->text(), QStringLiteral("18.625,00 ₺"));
        // Both cards agree because Mehmet has had no payment and his records are all from this
        // year.
        QCOMPARE(w().k_yil->deger->text(), QStringLiteral("18.625,00 ₺"));
        DENETLE(ekrani_denetle());
        resim(QStringLiteral("duzeltme"));
    }

    // Mehmet's notebook says 18.500: the balance is equalised to it, the
    // difference stored as a correction after a confirmation.
    void esitleme()
    {
        DENETLE(kisi_sec(m_mehmet));
        DENETLE(sekmeye_gec(w().sekme, 3));
        QString fark;
        qint64 simdiki = 0;
        test::KutuBilgisi onay;
        test::sonraki_kutu([&](QWidget* k) {
            auto* f = qobject_cast<F::EsitleFormu*>(k);
            QVERIFY2(f, k->metaObject()->className());
            // The balance the dialog starts from is copied out now, because the form is gone when
            // it is compared.
            simdiki = f->simdiki;
            yaz(f->g, QStringLiteral("18.500"));
            // The difference is recomputed as the amount is typed, so it is read after the input:
            // 18.500 less 18.625 gives -125.
            fark = f->fark->text();
            yaz(f->a, QStringLiteral("defterle karşılaştırıldı"));
            test::resim_kaydet(f, QStringLiteral("EsitleFormu_dolu"));
            test::sonraki_kutu_yanitla(QMessageBox::Yes, &onay);
            test::bas(f, QStringLiteral("Eşitle"));
        });
        QVERIFY(test::bas(&w(), QStringLiteral("Alacağı eşitle")));
        QVERIFY(!test::bekleyen_kutu());
        // In hundredths, so 18.625,00 is 1862500.
        QCOMPARE(simdiki, qint64(1862500));
        QVERIFY2(fark.contains(QStringLiteral("-125,00 ₺")), qPrintable(fark));
        QCOMPARE(onay.baslik, QStringLiteral("Alacağı eşitle"));
        QCOMPARE(onay.metin, QStringLiteral("Mehmet Demir: kalan alacak 18.625,00 ₺ → 18.500,00 ₺.\n-125,00 ₺ düzeltme "
                                            "kaydedilsin mi?"));
        QCOMPARE(PU::ozet(v(), m_mehmet).kalan, qint64(1850000));
        QCOMPARE(w().sekme->currentIndex(), 3);
        // The carried-over balance, the broken tool and this difference. Equalising adds a record
        // and leaves the earlier ones as they are.
        QCOMPARE(w().duzeltmeler->rowCount(), 3);
        QCOMPARE(w().duzeltmeler->item(0, 2)->text(), QStringLiteral("-125,00 ₺"));
        QCOMPARE(w().duzeltmeler->item(0, 3)->text(), QStringLiteral("defterle karşılaştırıldı"));
        QCOMPARE(w().k_kalan->deger->text(), QStringLiteral("18.500,00 ₺"));
        DENETLE(herkesi_denetle());
        resim(QStringLiteral("esitleme"));
    }

    // "Excel'e çıktı": the year's workbook, read back by openpyxl, holds the
    // same figures as the rules: the summary, every day and month, the totals,
    // the payments and the corrections.
    void excel_cikti()
    {
        m_cikti = m_dosyalar.filePath(QStringLiteral("Rirevor_2026.xlsx"));
        // Set before the press, because the replaced picker answers within the click.
        m_secilecek = m_cikti;
        // Success is told in the status bar and not in a box, so a message box here would be an
        // error and fails with its text.
        QVERIFY(test::bas_kutusuz(&w(), QStringLiteral("Excel'e çıktı")));
        QCOMPARE(m_istekler.size(), 1);
        QCOMPARE(m_istekler[0].tur, kutular::DosyaIstegi::Tur::Kaydet);
        // The cast makes both sides the same pointer type, which QCOMPARE needs.
        QCOMPARE(m_istekler[0].ust, static_cast<QWidget*>(&w()));
        QCOMPARE(m_istekler[0].baslik, QStringLiteral("Excel'e çıktı"));
        QCOMPARE(m_istekler[0].yol, QStringLiteral("Rirevor_2026.xlsx"));
        QCOMPARE(m_istekler[0].suzgec, QStringLiteral("Excel (*.xlsx)"));
        QCOMPARE(w().durum->currentMessage(), QStringLiteral("Kaydedildi: ") + m_cikti);
        QVERIFY(QFile::exists(m_cikti));
        resim(QStringLiteral("cikti"));

        const QJsonObject kitap = kitabi_oku(m_cikti);
        QVERIFY2(!kitap.isEmpty(), "openpyxl kitabı okuyamadı");
        QCOMPARE(kitap[QStringLiteral("sayfalar")].toArray().toVariantList(),
                 (QVariantList{"Özet 2026", "Ayşe Yılmaz", "Mehmet Demir"}));
        const QJsonObject hucreler = kitap[QStringLiteral("hucreler")].toObject();
        // A missing or non-numeric cell becomes NaN, which differs from the finite expected
        // values; a default of 0 would let an absent cell pass as a zero total.
        const auto sayi = [](const QJsonObject& s, const QString& ref) { return s[ref].toDouble(NAN); };
        const auto lira = [](qint64 k) { return double(k) / 100.0; };

        const QJsonObject oz = hucreler[QStringLiteral("Özet 2026")].toObject();
        QCOMPARE(oz[QStringLiteral("A1")].toString(), QStringLiteral("Zelvorant Vodeder — 2026 özeti"));
        const QList<qint64> kisiler{m_ayse, m_mehmet};
        // The summary's persons begin in row 4, in the same order as the sheets.
        for (int i = 0; i < kisiler.size(); ++i) {
            const QString r = QString::number(4 + i);
            const PU::AlacakOzeti y = PU::ozet(v(), kisiler[i], yil_bas(2026), yil_son(2026));
            QCOMPARE(oz[u'A' + r].toString(), P::getir(v(), kisiler[i])->ad);
            QCOMPARE(sayi(oz, u'B' + r), y.gun);
            // The workbook holds overtime in hours, so 90 stored minutes are expected as 1.5.
            QCOMPARE(sayi(oz, u'C' + r), double(y.mesai_dk) / 60.0);
            QCOMPARE(sayi(oz, u'D' + r), lira(y.hak));
            QCOMPARE(sayi(oz, u'E' + r), lira(y.odenen));
            // The remaining balance covers the whole history, unlike the columns before it, which
            // are limited to the year.
            QCOMPARE(sayi(oz, u'F' + r), lira(PU::ozet(v(), kisiler[i]).kalan));
        }
        // Fixed figures beside the computed ones: a mistake in the rules would appear on both
        // sides of the comparisons above and go unnoticed there.
        QCOMPARE(sayi(oz, QStringLiteral("D4")), 5912.5);
        QCOMPARE(sayi(oz, QStringLiteral("F5")), 18500.0);

        for (const qint64 k : kisiler) {
            const P::PersonelKaydi kisi = *P::getir(v(), k);
            const QJsonObject s = hucreler[kisi.ad].toObject();
            const PU::YilCizelgesi c = PU::yil_cizelgesi(v(), k, 2026);
            for (int ay = 1; ay <= 12; ++ay) {
                // January is in row 3, so March is in row 5.
                const QString r = QString::number(2 + ay);
                for (int gun = 1; gun <= 31; ++gun) {
                    const auto kayit = c.hucre.find({ay, gun});
                    // Column A holds the month, so day n is in column n + 1: the second day of
                    // March is C5.
                    const QString ref = QString::fromLatin1(hucre_adi(2 + ay, 1 + gun));
                    // A cell left out of the workbook reads as an empty text, which is what a day
                    // without a record expects.
                    const QString olan = s[ref].toString();
                    const QString beklenen = kayit == c.hucre.end() ? QString() : kitap_yazisi(kayit->second);
                    QVERIFY2(
                        olan == beklenen,
                        qPrintable(QStringLiteral("%1 %2: \"%3\", beklenen \"%4\"").arg(kisi.ad, ref, olan, beklenen)));
                }
                const PU::AyOzeti& o = c.aylar[size_t(ay - 1)];
                QCOMPARE(sayi(s, QStringLiteral("AG") + r), o.gun);
                QCOMPARE(sayi(s, QStringLiteral("AH") + r), double(o.mesai_dk) / 60.0);
                // The month's wage is written beside its earnings; for Ayşe's March it is the
                // raised one, checked as 2200 below.
                QCOMPARE(sayi(s, QStringLiteral("AI") + r), lira(o.rirevor));
                QCOMPARE(sayi(s, QStringLiteral("AJ") + r), lira(o.hak));
            }
            const PU::AlacakOzeti y = PU::ozet(v(), k, yil_bas(2026), yil_son(2026));
            QCOMPARE(s[QStringLiteral("A16")].toString(), QStringLiteral("Toplam"));
            QCOMPARE(sayi(s, QStringLiteral("AG16")), y.gun);
            QCOMPARE(sayi(s, QStringLiteral("AH16")), double(y.mesai_dk) / 60.0);
            QCOMPARE(sayi(s, QStringLiteral("AJ16")), lira(y.hak));

            // The payments under their heading, then the corrections, oldest first.
            QCOMPARE(s[QStringLiteral("A18")].toString(), QStringLiteral("Ödemeler"));
            const QList<O::OdemeKaydi> odemeler = O::liste(v(), k); // newest first
            // Two rows below the heading in row 18, which leaves room for the column titles.
            int r = 20;
            // The list is newest first and the workbook oldest first, so it is walked from the
            // end.
            for (qsizetype i = odemeler.size() - 1; i >= 0; --i) {
                const O::OdemeKaydi& o = odemeler[i];
                const QString n = QString::number(r++);
                QCOMPARE(s[u'A' + n].toString(), o.tarih);
                QCOMPARE(sayi(s, u'B' + n), lira(o.tutar));
                QCOMPARE(s[u'C' + n].toString(), o.sekil);
            }
            const QList<D::DuzeltmeKaydi> duzeltmeler = D::liste(v(), k); // newest first
            if (!duzeltmeler.isEmpty()) {
                // r is the first row after the payments; one row is left empty before the heading.
                // Mehmet has no payments, so his heading is in row 21 and his first correction in
                // row 23.
                r += 1;
                QCOMPARE(s[u'A' + QString::number(r)].toString(), QStringLiteral("Düzeltmeler"));
                r += 2;
                for (qsizetype i = duzeltmeler.size() - 1; i >= 0; --i) {
                    const D::DuzeltmeKaydi& d = duzeltmeler[i];
                    const QString n = QString::number(r++);
                    QCOMPARE(s[u'A' + n].toString(), d.tarih);
                    QCOMPARE(sayi(s, u'B' + n), lira(d.tutar));
                    // The sheet shows the readable name of the kind, while the record holds its
                    // code.
                    QCOMPARE(s[u'C' + n].toString(), D::TURLER.value(d.tur));
                    QCOMPARE(s[u'D' + n].toString(), d.aciklama);
                }
            }
        }
        const QJsonObject ayse = hucreler[QStringLiteral("Ayşe Yılmaz")].toObject();
        QCOMPARE(ayse[QStringLiteral("C5")].toString(), QStringLiteral("x+1,5s"));
        QCOMPARE(ayse[QStringLiteral("D5")].toString(), QStringLiteral("½"));
        QCOMPARE(sayi(ayse, QStringLiteral("AI5")), 2200.0);
    }

    // An old hand-kept workbook brought in through "Excel'den aktar" into a
    // new person, who is then shown with the imported days and payment.
    void excel_aktarma()
    {
        const QString defter = m_dosyalar.filePath(QStringLiteral("eski defter.xlsx"));
        eski_defter_yaz(defter);
        // The file must exist and be chosen before the window's file button is pressed.
        m_secilecek = defter;
        QStringList sayfalar;
        bool hedef_bos = false;
        test::KutuBilgisi sonuc;
        test::sonraki_kutu([&](QWidget* k) {
            auto* a = qobject_cast<aktar::AktarPenceresi*>(k);
            QVERIFY2(a, k->metaObject()->className());
            // The import starts without a target person, so one has to be chosen on purpose.
            hedef_bos = !a->kisi->currentData().isValid();
            test::bas(a, QStringLiteral("Dosya seç…"));
            for (int i = 0; i < a->liste->count(); ++i)
                sayfalar << a->liste->item(i)->text();
            QCOMPARE(a->liste->count(), 1);
            // A sheet is imported only if its box is ticked, and the target is the entry for a new
            // person.
            a->liste->item(0)->setCheckState(Qt::Checked);
            a->kisi->setCurrentIndex(a->kisi->findData(aktar::YENI));
            test::resim_kaydet(a, QStringLiteral("AktarPenceresi_dolu"));
            // The result box opens within the press of "Aktar", so its wait comes first; the
            // import window is active now and is passed over.
            test::sonraki_kutu_yanitla(QMessageBox::Ok, &sonuc);
            test::bas(a, QStringLiteral("Aktar"));
        });
        QVERIFY(test::bas(&w(), QStringLiteral("Excel'den aktar")));
        QVERIFY(!test::bekleyen_kutu());
        QVERIFY(hedef_bos);
        QCOMPARE(m_istekler.size(), 1);
        QCOMPARE(m_istekler[0].tur, kutular::DosyaIstegi::Tur::Ac);
        QCOMPARE(sayfalar.size(), 1);
        QVERIFY2(sayfalar[0].startsWith(QStringLiteral("Hasan 2025")) &&
                     sayfalar[0].endsWith(QStringLiteral("2025: 3 gün, 1 ödeme")),
                 qPrintable(sayfalar[0]));
        QCOMPARE(sonuc.baslik, QStringLiteral("Aktarıldı"));
        QCOMPARE(sonuc.metin, QStringLiteral("3 gün ve 1 ödeme aktarıldı."));

        const QList<P::PersonelKaydi> kisiler = P::liste(v());
        QCOMPARE(kisiler.size(), 3);
        // Written in capitals in the sheet and stored with capital initials. By name the person
        // falls between the other two, hence index 1.
        QCOMPARE(kisiler[1].ad, QStringLiteral("Hasan Çelik"));
        m_hasan = kisiler[1].id;
        // The sheet has no hiring date; the first day worked is taken.
        QCOMPARE(kisiler[1].ise_giris, QStringLiteral("2025-12-01"));
        QCOMPARE(P::ucretler(v(), m_hasan).size(), 1);
        QCOMPARE(P::ucretler(v(), m_hasan)[0].rirevor, qint64(180000));
        // The new person is selected and shown.
        QCOMPARE(w().pid, std::optional<qint64>(m_hasan));
        QCOMPARE(w().liste->currentItem()->text(), QStringLiteral("Hasan Çelik"));
        QCOMPARE(w().sayac->text(), QStringLiteral("3 kişi"));
        // The imported days belong to the year before, so this year's card stays at zero while the
        // other two cards show the history.
        QCOMPARE(w().k_yil->deger->text(), QStringLiteral("0,00 ₺"));
        QCOMPARE(w().k_odenen->deger->text(), QStringLiteral("2.000,00 ₺"));
        // Three days at 1.800 make 5.400, less the 2.000 paid.
        QCOMPARE(w().k_kalan->deger->text(), QStringLiteral("3.400,00 ₺"));
        QCOMPARE(w().odemeler->rowCount(), 1);
        QCOMPARE(w().odemeler->item(0, 0)->text(), QStringLiteral("05.12.2025"));
        DENETLE(ekrani_denetle());

        // December 2025 in the yearly sheet of that year.
        QStringList yillar;
        for (int i = 0; i < w().yil->count(); ++i)
            yillar << w().yil->itemText(i);
        // The newest year stands first, so index 1 below selects the imported one.
        QCOMPARE(yillar, (QStringList{"2026", "2025"}));
        DENETLE(sekmeye_gec(w().sekme, 0));
        w().yil->setCurrentIndex(1);
        // Row 11 is December; columns 0 and 2 are the first and third day, and column 3, the
        // fourth, has to be empty.
        QCOMPARE(w().tablo->item(11, 0)->text(), QStringLiteral("✓"));
        QCOMPARE(w().tablo->item(11, 2)->text(), QStringLiteral("✓"));
        QCOMPARE(w().tablo->item(11, 3)->text(), QString());
        QCOMPARE(w().tablo->item(11, 33)->text(), QStringLiteral("5.400,00 ₺"));
        // Checks the whole sheet for the year chosen in the box, where the earlier calls covered
        // the current one.
        DENETLE(yillik_denetle());
        resim(QStringLiteral("aktarilan_2025"));
        // Returns to the current year before going through everybody.
        w().yil->setCurrentIndex(0);
        DENETLE(herkesi_denetle());
    }

    // "Ayarlar": the question hour moves to 18:00 and a program password is
    // set; today was answered, so the dialog says the next question comes
    // tomorrow. The subtitle and the status line show the new hour at once.
    void ayarlar()
    {
        QString sifre_bilgisi;
        test::KutuBilgisi gunluk;
        test::sonraki_kutu([&](QWidget* k) {
            auto* f = qobject_cast<F::AyarlarFormu*>(k);
            QVERIFY2(f, k->metaObject()->className());
            // The hour is changed first but not saved yet; it takes effect together with the
            // password at "Kaydet".
            f->soru->setTime(QTime(18, 0));
            test::sonraki_kutu([&](QWidget* k2) {
                auto* s = qobject_cast<F::SifreFormu*>(k2);
                QVERIFY2(s, k2->metaObject()->className());
                // No password is set so far, so the form must not ask for an old one.
                QVERIFY(!s->eski);
                yaz(s->yeni, SIFRE);
                yaz(s->tekrar, SIFRE);
                test::bas(s, QStringLiteral("Tamam"));
            });
            f->sifre_acik->click();
            QVERIFY(!test::bekleyen_kutu());
            // Read before saving, because the text says that the password is still waiting for
            // "Kaydet".
            sifre_bilgisi = f->sifre_bilgi->text();
            test::resim_kaydet(f, QStringLiteral("AyarlarFormu_dolu"));
            // Registered after the password form has closed, so the next box is the one that
            // "Kaydet" brings up.
            test::sonraki_kutu_yanitla(QMessageBox::Ok, &gunluk);
            test::bas(f, QStringLiteral("Kaydet"));
        });
        QVERIFY(test::bas(&w(), QStringLiteral("Ayarlar")));
        QVERIFY(!test::bekleyen_kutu());
        QCOMPARE(sifre_bilgisi, QStringLiteral("Yeni şifre Kaydet'e basınca geçerli olur."));
        QCOMPARE(gunluk.baslik, QStringLiteral("Günlük soru"));
        // Only the beginning is compared; the text may go on after it.
        QVERIFY2(gunluk.metin.startsWith(QStringLiteral("Bugün (04.03.2026) zaten işaretlendi; bugün tekrar sorulmaz.\n"
                                                        "İlk soru yarın 18:00'de gelecek.")),
                 qPrintable(gunluk.metin));
        QCOMPARE(v().ayar(QStringLiteral("soru_saati")), std::optional<QString>(QStringLiteral("18:00")));
        QVERIFY(S::acik_mi(v()));
        QVERIFY(S::dogru_mu(v(), SIFRE));
        QCOMPARE(w().alt_baslik->text(), QStringLiteral("Günlük soru saati 18:00 · günlük çalışma 8 saat"));
        // Read without waiting: saving the settings has to refresh the line itself, not leave it
        // to the next periodic check.
        QCOMPARE(w().durum_yazi->text(),
                 QStringLiteral("✓ Bugün (04.03.2026) işaretlendi. Yarın 18:00'de tekrar sorulacak."));
        resim(QStringLiteral("ayarlar"));
    }

    // The window closed: it hides, keeps its place, the icon says the program
    // goes on; opened again from the icon it asks for the password first.
    void kapatip_sifreyle_acma()
    {
        // The stored place is removed first, so the value found after closing can only have been
        // written by the closing.
        QSettings(ana::AYAR_KURULUS, ana::AYAR_UYGULAMA).remove(ana::AYAR_PENCERE);
        // Taken while the window is still shown, as the reference for what closing stores.
        const QByteArray geometri = w().saveGeometry();
        w().close();
        QVERIFY(!w().isVisible());
        QCOMPARE(QSettings(ana::AYAR_KURULUS, ana::AYAR_UYGULAMA).value(ana::AYAR_PENCERE).toByteArray(), geometri);
        // Closing ends the login as well; without that the icon would bring the window back
        // without a password.
        QVERIFY(!m_d->_giris_yapildi);
        QCOMPARE(simgesi(*m_d)->balonlar.size(), 1);
        QCOMPARE(simgesi(*m_d)->balonlar[0].baslik, QStringLiteral("Zelvorant Vodeder çalışıyor"));
        QCOMPARE(simgesi(*m_d)->balonlar[0].metin,
                 QStringLiteral("Program saatin yanında açık kalır; her gün 18:00'de puantajı soracak. Kapatmak için "
                                "simgeye sağ tıklayıp Çıkış'ı seçin."));

        QString hata_yazisi;
        bool ilk_deneme_reddedildi = false;
        test::sonraki_kutu([&](QWidget* k) {
            auto* g = qobject_cast<acilis::GirisPenceresi*>(k);
            QVERIFY2(g, k->metaObject()->className());
            QVERIFY(g->sifre);
            // Differs from the right password in the case of one letter, which also shows that
            // case counts.
            yaz(g->sifre, QStringLiteral("defter-2026"));
            test::bas(g, QStringLiteral("Giriş"));
            // Both conditions are read inside the action: the opening window must have stayed and
            // the main window must not have appeared behind it.
            ilk_deneme_reddedildi = g->isVisible() && !w().isVisible();
            hata_yazisi = g->hata->text();
            test::resim_kaydet(g, QStringLiteral("GirisPenceresi_yanlis"));
            // After a wrong try the button is disabled for a while, and pressing it then would do
            // nothing. Waiting runs a nested event loop, which works because the kit dropped this
            // wait before calling the action.
            QTRY_VERIFY_WITH_TIMEOUT(g->giris_b->isEnabled(), 5000);
            yaz(g->sifre, SIFRE);
            test::bas(g, QStringLiteral("Giriş"));
        });
        // Returns after the second, accepted try, since the opening window runs inside the signal.
        emit simgesi(*m_d)->etkinlesti(QSystemTrayIcon::Trigger);
        QVERIFY(!test::bekleyen_kutu());
        QVERIFY(ilk_deneme_reddedildi);
        QCOMPARE(hata_yazisi, QStringLiteral("Şifre yanlış."));
        QVERIFY(w().isVisible());
        QVERIFY(m_d->_giris_yapildi);
        DENETLE(herkesi_denetle());
        resim(QStringLiteral("yeniden_acildi"));
    }

    // "Çıkış" from the icon's menu, confirmed: the run ends, and what the
    // user entered is all in the data file when it is opened again.
    void cikis()
    {
        test::KutuBilgisi bilgi;
        // A real event loop is needed here, because ending the program means leaving exec().
        const int sonuc = test::olay_dongusu([&] {
            // Registered inside the running loop and before the entry is triggered, as the
            // confirmation opens within trigger().
            test::sonraki_kutu_yanitla(QMessageBox::Yes, &bilgi);
            menu_girdisi(*m_d, QStringLiteral("Çıkış"))->trigger();
        });
        // 0 comes from the program's own exit; the kit's time limit would have ended the loop with
        // 99.
        QCOMPARE(sonuc, 0);
        QCOMPARE(bilgi.metin,
                 QStringLiteral("Program kapatılırsa günlük soru penceresi açılmaz.\nYine de çıkılsın mı?"));
        // The ended state is read while the controller still exists: its checks have stopped, the
        // icon is gone and the window is hidden.
        QVERIFY(!m_d->zaman->isActive());
        QVERIFY(!simgesi(*m_d)->acik);
        QVERIFY(m_d->pencere->cikiyor);
        QVERIFY(!w().isVisible());
        m_d.reset();
        m_v->kapat();
        m_v.reset();

        // Nothing went wrong on the way: no backup or status error was logged.
        QFile gunluk(m_gunluk);
        // If the log cannot be opened there is nothing to read, and the check is passed over.
        if (gunluk.open(QIODevice::ReadOnly)) {
            const QString kayit = QString::fromUtf8(gunluk.readAll());
            QVERIFY2(!kayit.contains(QStringLiteral(" ERROR ")), qPrintable(kayit));
        }

        // Opened from disk by its path after the run has closed it, so the figures come from what
        // was stored and not from memory.
        veri::Veri son(yollar::veri_dosyasi());
        // The balances in hundredths, as last seen on the screen: 2.912,50 for Ayşe, 18.500 for
        // Mehmet and 3.400 for Hasan.
        QCOMPARE(PU::ozet(son, m_ayse).kalan, qint64(291250));
        QCOMPARE(PU::ozet(son, m_mehmet).kalan, qint64(1850000));
        QCOMPARE(PU::ozet(son, m_hasan).kalan, qint64(340000));
        QVERIFY(S::acik_mi(son));
        son.kapat();
    }
};

// Expands to main(), which hands the test object to pencere_testi_calistir. The moc file is
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
ZELVORANT_PENCERE_TESTI(SenaryoTesti)

#include "senaryo_testi.moc"
