// The day menu: which days get a menu, what it lists, and what each choice
// leaves in the database and returns.
#include "arayuz/formlar/gun_menusu.h"
#include "arayuz/ortak/pencere_kiti.h"
#include "cekirdek/personel.h"
#include "cekirdek/puantaj.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace {

// Fails the test when any popup or modal box shows up while it lives (and closes it).
class KutuAcilmaz
{
public:
    // The constructor only starts a poll that records what it sees. The object fails nothing by
    // itself, so a test has to check acildi after the calls it guards.
    KutuAcilmaz()
    {
        m_zaman.setInterval(5);
        // The timer fires only while an event loop runs. A menu or message box run with its own
        // loop supplies one, so the lambda gets its turn inside the blocked call, closes the box
        // and lets that call return. Capturing this is sound because the timer is a member and
        // dies with the object.
        QObject::connect(&m_zaman, &QTimer::timeout, [this] {
            // Qt tracks popups such as QMenu apart from modal dialogs such as QMessageBox, so both
            // have to be asked.
            if (QApplication::activePopupWidget() || QApplication::activeModalWidget()) {
                acildi = true;
                test::kutulari_kapat();
            }
        });
        m_zaman.start();
    }
    // Once true it stays true, so a box that was opened and closed again still shows up in the
    // check at the end.
    bool acildi = false;

private:
    QTimer m_zaman;
};

std::optional<puantaj::PuantajKaydi> kayit(veri::Veri& v, qint64 pid, const QDate& t)
{
    // The same date serves as start and end, which narrows the range query to one day.
    const auto k = puantaj::kayitlar(v, pid, t, t);
    // front() on an empty list is undefined, so a day without a record leaves here as nullopt.
    if (k.isEmpty())
        return std::nullopt;
    return k.front();
}

// What the overtime prompt showed.
struct IstemBilgisi
{
    // Stays false if the prompt never runs; secim() compares it with whether the row expects a
    // prompt.
    bool acildi = false;
    QString baslik;
    QString gorunen;
    // Kept for comparing the address with the expected parent, not for use after the prompt.
    QWidget* ust = nullptr;
};

// Answers the prompt that the menu's overtime entry opens.
void istemi_yanitla(QDialogButtonBox::StandardButton dugme, IstemBilgisi* bilgi)
{
    // The handler runs after this function has returned, so dugme and the pointer are captured by
    // value. The object behind bilgi belongs to the caller and must live until the prompt is
    // answered.
    test::sonraki_kutu([=](QWidget* w) {
        auto* saat = w->findChild<QDoubleSpinBox*>();
        auto* dugmeler = w->findChild<QDialogButtonBox*>();
        // QVERIFY returns from the lambda only, not from the test. Here that happens before acildi
        // is set, so the caller's own check notices it too.
        QVERIFY(saat && dugmeler);
        bilgi->acildi = true;
        // text() includes the suffix, so the expected strings read like "1,5 saat" rather than a
        // bare number.
        bilgi->gorunen = saat->text();
        bilgi->ust = w->parentWidget();
        // The prompt's heading is recognised by the spaced dash between name and date; a label
        // without it is passed over.
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->text().contains(QStringLiteral(" — ")))
                bilgi->baslik = l->text();
        // The click ends the prompt, so everything worth recording has to be read before it.
        dugmeler->button(dugme)->click();
    });
}

} // namespace

// Each test function gets a fresh database and two employees from init(), and a function with a
// _data partner gets them once per row. Since menus and boxes block the call that opens them, a
// test registers its handler first, then calls gun_menusu, then checks the return value and the
// stored records.
class GunMenusuTesti : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::Fikstur> f;
    // Filled in by init(), which Qt Test runs after the _data functions. Rows therefore carry the
    // names "ayse" and "bora", and the test body turns them into ids.
    qint64 ayse = 0; // hired 05.01.2026, still employed
    qint64 bora = 0; // 01.02.2026 to 20.02.2026
    // Must stay the same day as the fixture's clock, because the tests use it as the last day that
    // still gets a menu.
    const QDate bugun{2026, 3, 4};

private slots:
    void init()
    {
        // The fixture comes first because the employees below are written into its database.
        f = std::make_unique<test::Fikstur>(); // Wednesday 4 March 2026, 10:00
        ayse = P::ekle(f->v(), QStringLiteral("Ayşe Kaya"), 150000, QStringLiteral("2026-01-05"));
        bora = P::ekle(f->v(), QStringLiteral("Bora Şen"), 120000, QStringLiteral("2026-02-01"));
        // Bora is added as employed and then given a leaving date, which leaves an employment with
        // two bounds to test against.
        P::pasif_yap(f->v(), bora, QStringLiteral("2026-02-20"));
    }
    void cleanup()
    {
        f.reset();
        KANCA_BOS();
    }

    void gelecek_gun()
    {
        QWidget ust;
        // Created before the calls, since it can only notice boxes that open during its lifetime.
        KutuAcilmaz yok;
        // Tomorrow is the nearest day that must be refused; the date in 2027 covers a later year.
        QVERIFY(!F::gun_menusu(&ust, f->v(), ayse, bugun.addDays(1)));
        QVERIFY(!F::gun_menusu(&ust, f->v(), ayse, QDate(2027, 1, 1)));
        QVERIFY(!yok.acildi);
        QVERIFY(PU::kayitlar(f->v(), ayse).isEmpty());
    }

    // Outside the employment: a notice instead of the menu, and nothing written.
    // The leaving date is named whenever one is stored.
    void kadro_disi_data()
    {
        QTest::addColumn<QString>("kim");
        QTest::addColumn<QDate>("tarih");
        QTest::addColumn<QString>("metin");
        // The dates in these rows lie one day outside the employment: 4 January against a start on
        // the 5th, 21 February against an end on the 20th, 31 January against a start on 1
        // February. An off-by-one in either bound would show here.
        QTest::newRow("girişten önce") << "ayse" << QDate(2026, 1, 4)
                                       << "Ayşe Kaya bu tarihte kadroda değil (işe giriş 05.01.2026).";
        QTest::newRow("ayrılıştan sonra")
            << "bora" << QDate(2026, 2, 21)
            << "Bora Şen bu tarihte kadroda değil (işe giriş 01.02.2026, ayrılış 20.02.2026).";
        QTest::newRow("ayrılanın girişinden önce")
            << "bora" << QDate(2026, 1, 31)
            << "Bora Şen bu tarihte kadroda değil (işe giriş 01.02.2026, ayrılış 20.02.2026).";
    }
    void kadro_disi()
    {
        QFETCH(QString, kim);
        QFETCH(QDate, tarih);
        QFETCH(QString, metin);
        const qint64 pid = kim == QLatin1String("ayse") ? ayse : bora;
        QWidget ust;
        test::KutuBilgisi b;
        // Registered before the call, because gun_menusu does not return until the notice is
        // closed. Capturing locals by reference works since the handler runs inside that call.
        test::sonraki_kutu([&](QWidget* w) {
            auto* k = qobject_cast<QMessageBox*>(w);
            QVERIFY(k);
            // Copied out while the box exists; the comparisons after the call work on this copy.
            b = test::kutu_bilgisi(k);
            QCOMPARE(k->parentWidget(), &ust);
            k->button(QMessageBox::Ok)->click();
        });
        QVERIFY(!F::gun_menusu(&ust, f->v(), pid, tarih));
        // Had no notice appeared, b would still be in its initial state and this comparison would
        // fail.
        QCOMPARE(b.baslik, QStringLiteral("Kadro dışı gün"));
        QCOMPARE(b.metin, metin);
        QCOMPARE(b.simge, QMessageBox::Information);
        QVERIFY(PU::kayitlar(f->v(), pid).isEmpty());
    }

    // Today and both bounds of the employment get the menu; dismissed, it writes nothing.
    void menu_data()
    {
        QTest::addColumn<QString>("kim");
        QTest::addColumn<QDate>("tarih");
        QTest::addColumn<QString>("baslik");
        QTest::newRow("bugün") << "ayse" << QDate(2026, 3, 4) << "Ayşe Kaya — 4 Mart 2026, Çarşamba";
        // The two employment bounds are the first and last days that count as inside. Together
        // with the rows of kadro_disi_data() they pin the edge from both sides.
        QTest::newRow("işe giriş günü") << "ayse" << QDate(2026, 1, 5) << "Ayşe Kaya — 5 Ocak 2026, Pazartesi";
        QTest::newRow("ayrılış günü") << "bora" << QDate(2026, 2, 20) << "Bora Şen — 20 Şubat 2026, Cuma";
        QTest::newRow("ayrılanın giriş günü") << "bora" << QDate(2026, 2, 1) << "Bora Şen — 1 Şubat 2026, Pazar";
    }
    void menu()
    {
        QFETCH(QString, kim);
        QFETCH(QDate, tarih);
        QFETCH(QString, baslik);
        const qint64 pid = kim == QLatin1String("ayse") ? ayse : bora;
        QWidget ust;
        // Set near the end of the handler, so it stays false both when no menu opens and when a
        // check inside the lambda returns early.
        bool bakildi = false;
        test::sonraki_kutu([&](QWidget* w) {
            auto* m = qobject_cast<QMenu*>(w);
            QVERIFY(m);
            QCOMPARE(m->parentWidget(), &ust);
            QStringList ogeler;
            for (QAction* a : m->actions()) {
                // Separators are noted as empty strings, so one list comparison covers texts,
                // order and grouping.
                ogeler << (a->isSeparator() ? QString() : a->text());
                QVERIFY(!a->isCheckable());
                QVERIFY(a->icon().isNull());
                QVERIFY(a->shortcut().isEmpty());
                QVERIFY(!a->font().bold());
            }
            QCOMPARE(ogeler, (QStringList{baslik, QString(), QStringLiteral("Geldi"), QStringLiteral("Yarım gün"),
                                          QStringLiteral("Mesai…"), QStringLiteral("Gelmedi"), QString(),
                                          QStringLiteral("Kaydı sil (boş bırak)")}));
            // The first entry is a heading with name and date; being disabled, it cannot be
            // chosen.
            QVERIFY(!m->actions().at(0)->isEnabled());
            // Starts at 2 to pass over the heading and the separator below it.
            for (int i = 2; i < m->actions().size(); ++i)
                QVERIFY(m->actions().at(i)->isSeparator() || m->actions().at(i)->isEnabled());
            bakildi = true;
            test::menu_sec(w, QString());
        });
        QVERIFY(!F::gun_menusu(&ust, f->v(), pid, tarih));
        QVERIFY(bakildi);
        QVERIFY(PU::kayitlar(f->v(), pid).isEmpty());
    }

    // Each choice on a day with and without a record: what it returns and what
    // the record then holds. A stored record keeps its working minutes (480,
    // from when it was written); a new one takes today's settings (510). A
    // write stamps the record with the time of the change (11:00).
    void secim_data()
    {
        // The columns fall into three groups: the record before, the choice made, and the outcome.
        // An empty durum means no record is expected, and the columns after it are then not
        // compared.
        QTest::addColumn<QString>("onceki");    // status stored before, empty: no record
        QTest::addColumn<int>("onceki_dk");     // its overtime
        QTest::addColumn<QString>("kaynak");    // its origin: soru (through the day's save), excel
        QTest::addColumn<QString>("secilen");   // the menu entry
        QTest::addColumn<int>("istem");         // the prompt's button; NoButton when none opens
        QTest::addColumn<QString>("istem_ilk"); // what the prompt showed
        QTest::addColumn<bool>("sonuc");
        QTest::addColumn<QString>("durum"); // stored afterwards, empty: no record
        QTest::addColumn<int>("mesai");
        QTest::addColumn<QString>("kaynak_sonra");
        QTest::addColumn<int>("gunluk");
        QTest::addColumn<QString>("zaman");

        // The buttons travel through an int column and are cast back to StandardButton in secim().
        const int yok = int(QDialogButtonBox::NoButton);
        const int tamam = int(QDialogButtonBox::Ok);
        const int vazgec = int(QDialogButtonBox::Cancel);
        // The fixture's starting time, which is the stamp a seeded record carries until something
        // rewrites it.
        const QString once = QStringLiteral("2026-03-04 10:00:00");
        const QString sonra = QStringLiteral("2026-03-04 11:00:00");
        QTest::newRow("boş gün, Geldi") << "" << 0 << ""
                                        << "Geldi" << yok << "" << true << "geldi" << 0 << "elle" << 510 << sonra;
        // Leaving the overtime status also clears its minutes: 90 before, 0 after.
        QTest::newRow("mesai, Geldi") << "mesai" << 90 << "soru"
                                      << "Geldi" << yok << "" << true << "geldi" << 0 << "elle" << 480 << sonra;
        QTest::newRow("geldi, Yarım gün") << "geldi" << 0 << "excel"
                                          << "Yarım gün" << yok << "" << true << "yarim" << 0 << "elle" << 480 << sonra;
        QTest::newRow("mesai, Gelmedi") << "mesai" << 120 << "excel"
                                        << "Gelmedi" << yok << "" << true << "gelmedi" << 0 << "elle" << 480 << sonra;
        // Choosing the status already stored still counts as a write: the origin turns from soru
        // to elle and the stamp moves to 11:00.
        QTest::newRow("aynı durum yeniden") << "geldi" << 0 << "soru"
                                            << "Geldi" << yok << "" << true << "geldi" << 0 << "elle" << 480 << sonra;
        // The stored 90 minutes appear as 1,5 saat, and accepting them unchanged gives 90 back.
        QTest::newRow("mesai 90, Mesai") << "mesai" << 90 << "soru"
                                         << "Mesai…" << tamam << "1,5 saat" << true << "mesai" << 90 << "elle" << 480
                                         << sonra;
        // With no overtime stored the prompt starts at one hour, so accepting it writes 60
        // minutes.
        QTest::newRow("boş gün, Mesai") << "" << 0 << ""
                                        << "Mesai…" << tamam << "1,0 saat" << true << "mesai" << 60 << "elle" << 510
                                        << sonra;
        QTest::newRow("geldi, Mesai") << "geldi" << 0 << "soru"
                                      << "Mesai…" << tamam << "1,0 saat" << true << "mesai" << 60 << "elle" << 480
                                      << sonra;
        // Cancelling the prompt returns false and leaves origin, minutes and stamp as they were.
        QTest::newRow("Mesai, Vazgeç") << "mesai" << 90 << "soru"
                                       << "Mesai…" << vazgec << "1,5 saat" << false << "mesai" << 90 << "soru" << 480
                                       << once;
        QTest::newRow("sil") << "yarim" << 0 << "soru"
                             << "Kaydı sil (boş bırak)" << yok << "" << true << "" << 0 << "" << 0 << "";
        // Deleting where nothing is stored still returns true, so the result does not tell whether
        // a record existed.
        QTest::newRow("boş gün, sil") << "" << 0 << ""
                                      << "Kaydı sil (boş bırak)" << yok << "" << true << "" << 0 << "" << 0 << "";
    }
    void secim()
    {
        QFETCH(QString, onceki);
        QFETCH(int, onceki_dk);
        QFETCH(QString, kaynak);
        QFETCH(QString, secilen);
        QFETCH(int, istem);
        QFETCH(QString, istem_ilk);
        QFETCH(bool, sonuc);
        QFETCH(QString, durum);
        QFETCH(int, mesai);
        QFETCH(QString, kaynak_sonra);
        QFETCH(int, gunluk);
        QFETCH(QString, zaman);

        veri::Veri& v = f->v();
        // A row with origin soru is seeded through the save of the day, other records through the
        // single change. A row with no previous status seeds nothing.
        if (kaynak == QLatin1String("soru"))
            PU::gunu_kaydet(v, bugun, {{ayse, {onceki, onceki_dk}}});
        else if (!onceki.isEmpty())
            PU::tek_degistir(v, ayse, bugun, onceki, onceki_dk, kaynak);
        // Read after seeding and before the menu, so the last check compares against the state the
        // row started from.
        const bool cevapli = PU::cevaplandi_mi(v, bugun);
        // Changed only after seeding: a record written earlier keeps 480, while one created by the
        // menu picks up the new break and gets 510.
        v.ayar_yaz(QStringLiteral("mola_dk"), QStringLiteral("30"));
        // Moves the clock an hour on, so a rewritten record can be told from an untouched one by
        // its stamp.
        f->saat(QStringLiteral("2026-03-04 11:00:00"));

        QWidget ust;
        IstemBilgisi ib;
        test::sonraki_kutu([&](QWidget* w) {
            // The prompt's handler has to be registered before the entry is chosen, because the
            // prompt follows from that choice. Rows without a prompt register none.
            if (istem != int(QDialogButtonBox::NoButton))
                istemi_yanitla(QDialogButtonBox::StandardButton(istem), &ib);
            test::menu_sec(w, secilen);
        });
        QCOMPARE(F::gun_menusu(&ust, v, ayse, bugun), sonuc);
        QVERIFY(!test::bekleyen_kutu());

        QCOMPARE(ib.acildi, istem != int(QDialogButtonBox::NoButton));
        if (ib.acildi) {
            QCOMPARE(ib.gorunen, istem_ilk);
            QCOMPARE(ib.baslik, QStringLiteral("Ayşe Kaya — 4 Mart 2026, Çarşamba"));
            // The prompt hangs on the widget passed to gun_menusu, not on the menu it was chosen
            // from.
            QCOMPARE(ib.ust, &ust);
        }
        const auto k = kayit(v, ayse, bugun);
        if (durum.isEmpty()) {
            QVERIFY(!k);
        } else {
            QVERIFY(k);
            QCOMPARE(k->durum, durum);
            // The cast gives both sides the same type, which QCOMPARE expects.
            QCOMPARE(k->mesai_dk, qint64(mesai));
            QCOMPARE(k->kaynak, kaynak_sonra);
            QCOMPARE(k->gunluk_dk, qint64(gunluk));
            QCOMPARE(k->kayit, std::optional<QString>(zaman));
        }
        // Only the one record: the day's answered mark stays as it was.
        QCOMPARE(PU::cevaplandi_mi(v, bugun), cevapli);
    }

    // The menu catches nothing: a new record under working hours that do not
    // compute raises the rules' error to the caller, and nothing is written.
    void hata_gecer()
    {
        veri::Veri& v = f->v();
        // Set before the menu opens, so the hour that cannot be computed is met when the new
        // record is written.
        v.ayar_yaz(QStringLiteral("is_baslangic"), QStringLiteral("25:00"));
        QWidget ust;
        test::sonraki_menu_sec(QStringLiteral("Geldi"));
        QVERIFY(test::hata_metni([&] { F::gun_menusu(&ust, v, ayse, bugun); }, QStringLiteral("Saat hatalı: 25:00")));
        QVERIFY(PU::kayitlar(v, ayse).isEmpty());
    }

    // A name with '&' is shown as written, not as a shortcut mark.
    void ampersand()
    {
        const qint64 pid = P::ekle(f->v(), QStringLiteral("Öz & Kardeş"), 100000, QStringLiteral("2026-01-05"));
        QStringList ogeler;
        test::sonraki_menu_sec(QString(), &ogeler);
        QWidget ust;
        QVERIFY(!F::gun_menusu(&ust, f->v(), pid, bugun));
        // value(0) gives an empty string if no entries were collected, so the test fails on the
        // comparison instead of reading past the list.
        QCOMPARE(ogeler.value(0), QStringLiteral("Öz & Kardeş — 4 Mart 2026, Çarşamba"));
    }
};

// The Q_OBJECT class lives in a .cpp file, so the moc output has to be included below it.
ZELVORANT_PENCERE_TESTI(GunMenusuTesti)
#include "gun_menusu_testi.moc"
