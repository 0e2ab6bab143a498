// The daily question: the person row's states, the window's texts and sizes,
// its three modes, the save with its refusals, and the guards that keep a
// forced window open and in front.
#include "arayuz/sade.h"
#include "arayuz/soru.h"

#include "arayuz/ortak/pencere_kiti.h"
#include "arayuz/tema.h"
#include "cekirdek/hata.h"
#include "cekirdek/personel.h"
#include "cekirdek/puantaj.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTimer>
#include <QToolTip>

#include <sqlite3.h>

using soru::GunlukSoru;
using soru::Satir;

namespace {

// The window titles turn on this date: a window opened for BUGUN is headed "Bugün kim çalıştı?",
// one for another date "Bu gün kim çalıştı?". The roll, the saved rows and the time stamp
// "2026-03-04 10:00:00" checked in kaydet() hang on it too, so it has to stay in step with the
// fixture's clock.
const QDate BUGUN(2026, 3, 4);   // the fixture's today, a Wednesday
const QDate PAZAR(2026, 3, 8);   // a Sunday
const QDate TATIL(2026, 4, 23);  // a fixed-date public holiday, a Thursday
const QDate BAYRAM(2026, 3, 20); // a movable feast, a Friday: no notice

// Deliberately not sorted, and with Turkish letters at the start of several names. A window that
// kept the order of insertion or sorted by plain code points would therefore show its rows in an
// order the tests reject.
const QStringList ADLAR = {
    QStringLiteral("Zeynep Arslan"), QStringLiteral("Çağrı Demir"),  QStringLiteral("Ali Kaya"),
    QStringLiteral("İbrahim Şahin"), QStringLiteral("Ümit Yıldız"),  QStringLiteral("Şerife Öztürk"),
    QStringLiteral("Osman Çelik"),   QStringLiteral("Elif Doğan"),   QStringLiteral("Hasan Aydın"),
    QStringLiteral("Gülsüm Kılıç"),  QStringLiteral("Mehmet Aslan"), QStringLiteral("Işıl Çetin"),
};

// n persons on the roll from 1 January 2026; their ids in the window's (Turkish name) order.
QList<qint64> kisiler_ekle(veri::Veri& v, int n)
{
    // The names are taken by index, so n may be at most 12, the length of ADLAR. With n = 0 the
    // loop does nothing and the returned list is empty, which the tests for an empty roll use.
    for (int i = 0; i < n; ++i)
        P::ekle(v, ADLAR.at(i), 100000 + 1000 * i, QStringLiteral("2026-01-01"));
    QList<qint64> sira;
    // The ids are read back from the roll instead of being collected from P::ekle, because the two
    // orders differ. With n = 2, Zeynep is added first and Çağrı second, yet Çağrı's id comes
    // first here. That makes id[i] the person of satirlar[i] in the window tests.
    for (const auto& k : P::o_gun_calisanlar(v, BUGUN))
        sira << k.id;
    return sira;
}

// Every row of every table: what "nothing was written" is compared against.
QStringList dokum(veri::Veri& v)
{
    // Builds one line per row, as table name, a colon and the values joined by "|". Tables come in
    // name order and rows in rowid order, so two dumps of an unchanged database are equal lists.
    // The table names come from sqlite_master, so a table added to the schema later is covered
    // without a change here. The rowid order needs tables that have one: a WITHOUT ROWID table
    // would make the query fail.
    QStringList d;
    for (const auto& t : v.q(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"))) {
        const QString ad = t[0].metin();
        for (const auto& s : v.q(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(ad))) {
            QStringList alan;
            // NULL is written out as a word so that a value changing between NULL and an empty
            // text still shows up as a difference between two dumps.
            for (const auto& deger : s)
                alan << (deger.bos() ? QStringLiteral("NULL") : deger.metin());
            d << ad + u':' + alan.join(u'|');
        }
    }
    return d;
}

// Makes a record in memory alone, with no database behind it. The row tests use it because a Satir
// can be built from a record and an optional earlier answer, without a window around it.
personel::PersonelKaydi kisi(const QString& ad, qint64 id = 1)
{
    personel::PersonelKaydi k;
    k.id = id;
    k.ad = ad;
    k.ise_giris = QStringLiteral("2026-01-01");
    return k;
}

// Gives null when no button with that text is found, as qobject_cast passes a null pointer
// through. The tests rely on that to check that "Vazgeç" or "Kimse çalışmadı" is absent, so a
// caller that goes on to click must expect the button to exist.
QPushButton* dugme(QWidget* kok, const QString& yazi)
{
    return qobject_cast<QPushButton*>(test::dugme(kok, yazi));
}

// Returns the text of the first matching label in findChildren order. The name "etiket" is carried
// both by the information line and by the status label s.mesaj, so looking it up here yields the
// information line only as long as that one comes first among the window's children. "<yok>" tells
// a missing label from one that is there but empty.
QString metin_of(QWidget* kok, const QString& nesne_adi)
{
    for (QLabel* l : kok->findChildren<QLabel*>())
        if (l->objectName() == nesne_adi)
            return l->text();
    return QStringLiteral("<yok>");
}

// The %1 takes the number of unfinished rows through arg(). Overtime without hours counts as
// unfinished, so that number can be higher than the number of rows without a chosen button.
const QString EKSIK_METNI = QStringLiteral("<span style='color:#DC2626'>%1 personel eksik</span> — herkes "
                                           "işaretlenmeden kaydedilemez.");

// Shows the window and waits until it can take input.
bool goster(QWidget* w)
{
    // show() returns before the window system has exposed the window, so focus, activation and
    // pixel checks made straight after it could fail by chance. The result is false when the wait
    // runs out; callers wrap it in QVERIFY to stop there.
    w->show();
    return QTest::qWaitForWindowExposed(w);
}

} // namespace

// Qt Test runs the private slots; a slot named like a test with _data added supplies that test's
// rows. Windows are local variables of the tests and hold on to the fixture's database, so they
// are destroyed before cleanup() drops the fixture. Some tests call underscore members such as
// _hepsi and _one_getir or read _one and _kaydedildi, so renaming those in GunlukSoru breaks this
// class.
class SoruTesti : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::Fikstur> f;

private slots:
    // Qt Test calls init() and cleanup() around each data row, not just around each test function.
    // Every row therefore begins with a new fixture, and persons or settings written for one row
    // cannot reach the next.
    void init() { f = std::make_unique<test::Fikstur>(); }
    void cleanup()
    {
        // The fixture is torn down before KANCA_BOS runs, so the hook is looked at after the
        // destruction as well. A test that provokes a hook message on purpose takes it out with
        // test::kanca_al() beforehand.
        f.reset();
        KANCA_BOS();
    }

    // ---- the answer choices and the style sheet ----

    void secenekler()
    {
        // The size and the order are both fixed, since the tests address the answers by position:
        // 0 geldi, 1 yarim, 2 mesai, 3 gelmedi. The button bar of a row follows the same order, so
        // moving an entry also moves a button and changes which ends are rounded.
        QCOMPARE(soru::SECENEK.size(), size_t(4));
        const QStringList kodlar = {QStringLiteral("geldi"), QStringLiteral("yarim"), QStringLiteral("mesai"),
                                    QStringLiteral("gelmedi")};
        const QStringList yazilar = {QStringLiteral("Geldi"), QStringLiteral("Yarım gün"), QStringLiteral("Mesai"),
                                     QStringLiteral("Gelmedi")};
        for (int i = 0; i < 4; ++i) {
            const auto& [kod, s] = soru::SECENEK[size_t(i)];
            QCOMPARE(kod, kodlar[i]);
            QCOMPARE(s.yazi, yazilar[i]);
            // The sheets' day cells carry the same colours.
            const hucre::HucreStili* h = hucre::stil(hucre::HUCRE, kod);
            // The pointer has to be checked before the comparisons below, because they dereference
            // it. QVERIFY leaves the test function on failure, so a code unknown to hucre::stil
            // ends in a readable failure instead of a crash.
            QVERIFY(h);
            QCOMPARE(s.renk, h->renk);
            QCOMPARE(s.zemin, h->zemin);
        }
        // The loop above only compares two tables with each other and would pass if both changed
        // together. These literals pin the actual colours of the two middle answers.
        QCOMPARE(soru::SECENEK[1].second.renk, QStringLiteral("#B45309"));
        QCOMPARE(soru::SECENEK[1].second.zemin, QStringLiteral("#FEF3C7"));
        QCOMPARE(soru::SECENEK[2].second.renk, QStringLiteral("#1D4ED8"));
        QCOMPARE(soru::SECENEK[2].second.zemin, QStringLiteral("#DBEAFE"));
        // The waits further down are computed from this constant: a fifth of it, 500 ms, for
        // undoing a minimise and twice it, 5000 ms, for coming back to the front. Another value
        // shifts those limits with it.
        QCOMPARE(soru::ONE_GETIR_MS, 2500);
    }

    void stil()
    {
        // The whole sheet is compared character by character, spaces and the final line break
        // included. The names after # must match the object names set in the widgets; satir and
        // satir_eksik are the two names a row switches between, and the switch is what changes the
        // card's look.
        const QString beklenen =
            QStringLiteral("QPushButton#secenek { border: 1px solid #DDE3EE; border-radius: 0; padding: 7px 12px; "
                           "min-width: 70px; background: white; font-weight: 500; }\n"
                           "QPushButton#secenek:hover { background: #F5F7FC; }\n"
                           "QLabel#eksik { color: #DC2626; font-weight: 800; font-size: 13pt; }\n"
                           "QFrame#satir { background: white; border: 1px solid #E3E8F0; border-radius: 10px; }\n"
                           "QFrame#satir_eksik { background: #FFF7F7; border: 1px solid #F5B5B5; border-radius: "
                           "10px; }\n"
                           "QLabel#tarih { font-size: 17pt; font-weight: 700; }\n"
                           "QFrame#tatil { background: #FFEDD5; border: 1px solid #FBC99A; border-radius: 10px; }\n");
        QCOMPARE(soru::STIL, beklenen);
    }

    // ---- the person row ----

    void satir_yapisi()
    {
        // The name contains markup on purpose. A label left to guess its text format would show
        // "Kaya" in bold and swallow the tags; the PlainText check further down rules that out.
        Satir s(kisi(QStringLiteral("Ayşe <b>Kaya</b>")));
        QCOMPARE(s.kisi.ad, QStringLiteral("Ayşe <b>Kaya</b>"));
        QVERIFY(s.grup->exclusive());
        QCOMPARE(s.grup->buttons().size(), 4);
        QCOMPARE(s.dugmeler.size(), size_t(4));
        for (size_t i = 0; i < 4; ++i) {
            // The pairs in dugmeler must come in the order of SECENEK, because code, caption and
            // colours are compared by index. Satir::dugme(code), used by most tests, gives access
            // to these same buttons by code.
            const auto& [kod, b] = s.dugmeler[i];
            QCOMPARE(kod, soru::SECENEK[i].first);
            QCOMPARE(b->text(), soru::SECENEK[i].second.yazi);
            QCOMPARE(b->objectName(), QStringLiteral("secenek"));
            QVERIFY(b->isCheckable());
            QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
            // Outer ends rounded, the chosen one in its answer's colours.
            const QString sol = i == 0 ? QStringLiteral("8px") : QStringLiteral("0");
            // Worked through: button 0 has 8px on the left and 0 on the right, buttons 1 and 2
            // have 0 on both sides, button 3 has 0 on the left and 8px on the right. Together the
            // four look like one bar.
            const QString sag = i == 3 ? QStringLiteral("8px") : QStringLiteral("0");
            QVERIFY(b->styleSheet().contains(QStringLiteral("border-top-left-radius: ") + sol + u';'));
            QVERIFY(b->styleSheet().contains(QStringLiteral("border-bottom-left-radius: ") + sol + u';'));
            QVERIFY(b->styleSheet().contains(QStringLiteral("border-top-right-radius: ") + sag + u';'));
            QVERIFY(b->styleSheet().contains(QStringLiteral("border-bottom-right-radius: ") + sag + u';'));
            const auto& renk = soru::SECENEK[i].second;
            // This is a substring match on the exact rule text, so the order of the properties and
            // the spacing count too. The checked border is 1.5px against 1px normally, and the
            // weight rises to 700; onceki_cevaplar() checks that the bold caption still fits.
            QVERIFY(b->styleSheet().contains(QStringLiteral("QPushButton#secenek:checked { background: ") + renk.zemin +
                                             QStringLiteral("; color: ") + renk.renk +
                                             QStringLiteral("; font-weight: 700; border: 1.5px solid ") + renk.renk +
                                             QStringLiteral("; }")));
        }
        // The minimum carries a meaning: QDoubleSpinBox shows specialValueText whenever the value
        // equals the minimum. That is how 0 comes to read "süre?", a prompt for hours not yet
        // given. Raising the minimum to 0.5 would turn half an hour into the prompt.
        QCOMPARE(s.mesai->minimum(), 0.0);
        QCOMPARE(s.mesai->maximum(), 16.0);
        QCOMPARE(s.mesai->singleStep(), 0.5);
        QCOMPARE(s.mesai->decimals(), 1);
        QCOMPARE(s.mesai->suffix(), QStringLiteral(" saat"));
        QCOMPARE(s.mesai->specialValueText(), QStringLiteral("süre?"));
        QCOMPARE(s.mesai->width(), 96);
        // The holder around the box has the same fixed width as the box. When the box is hidden
        // the holder keeps the space, and the answer buttons of different rows stay in line.
        QCOMPARE(s.mesai->parentWidget()->minimumWidth(), 96);
        QCOMPARE(s.mesai->parentWidget()->maximumWidth(), 96);
        QCOMPARE(s.mesai->toolTip(), QStringLiteral("Mesai süresi (çalışma saatlerinin dışında çalışılan süre)"));
        QCOMPARE(s.eksik->objectName(), QStringLiteral("eksik"));
        QCOMPARE(s.eksik->minimumWidth(), 14);
        QCOMPARE(s.eksik->maximumWidth(), 14);
        // The name: as written, never markup.
        bool ad_var = false;
        // The label is found by its text, so the checks inside the loop would be skipped without a
        // sound if no label matched. ad_var turns that case into a failure.
        for (QLabel* l : s.findChildren<QLabel*>())
            if (l->text() == s.kisi.ad) {
                ad_var = true;
                QCOMPARE(l->textFormat(), Qt::PlainText);
                QCOMPARE(l->minimumWidth(), 190);
                QCOMPARE(l->font().pointSize(), 11);
                QCOMPARE(l->font().weight(), QFont::DemiBold);
            }
        QVERIFY(ad_var);
        QCOMPARE(s.layout()->contentsMargins(), QMargins(12, 8, 12, 8));
        QCOMPARE(s.layout()->spacing(), 10);
    }

    // The row's states, from its earlier answer and after clicks, hours and
    // bulk answers. Steps: tik:<code> clicks a button, saat:<h> sets the
    // hours, ayarla:<code>, odak:dis moves the focus away. odak: -1 do not
    // care, 0 the hours box lacks the focus, 1 it has it.
    void satir_durumlari_data()
    {
        // The first two columns are the earlier answer given to the constructor, the third the
        // steps to play. The others are expectations: answer, minutes, whether the row is
        // finished, whether the hours box shows, its text, the mark, the mark's tooltip, the focus
        // and the number of degisti signals.
        QTest::addColumn<QString>("onceki");
        QTest::addColumn<int>("onceki_dk");
        QTest::addColumn<QStringList>("adimlar");
        QTest::addColumn<QString>("durum");
        QTest::addColumn<int>("dk");
        QTest::addColumn<bool>("tamam");
        QTest::addColumn<bool>("kutu");
        QTest::addColumn<QString>("kutu_yazi");
        QTest::addColumn<QString>("isaret");
        QTest::addColumn<QString>("ipucu");
        QTest::addColumn<int>("odak");
        QTest::addColumn<int>("sinyal");

        // Both strings are empty and differ only in how the rows read: yok stands for no answer,
        // bos for no mark or tooltip text. The test turns an empty answer into std::nullopt, both
        // for the constructor and for the expected state.
        const QString yok;
        const QString bos;
        const QString ise = QStringLiteral("Bu personel işaretlenmedi");
        const QString sure = QStringLiteral("Mesai süresini girin");
        QTest::newRow("cevapsız") << yok << 0 << QStringList() << yok << 0 << false << false << "süre?"
                                  << "!" << ise << -1 << 0;
        QTest::newRow("önceki geldi") << "geldi" << 0 << QStringList() << "geldi" << 0 << true << false << "süre?"
                                      << bos << bos << -1 << 0;
        QTest::newRow("önceki yarım") << "yarim" << 0 << QStringList() << "yarim" << 0 << true << false << "süre?"
                                      << bos << bos << -1 << 0;
        QTest::newRow("önceki gelmedi") << "gelmedi" << 0 << QStringList() << "gelmedi" << 0 << true << false << "süre?"
                                        << bos << bos << -1 << 0;
        // Minutes belong to an overtime answer alone. The 90 given here with "geldi" must not
        // reach the hours box, so the row reports 0 minutes and the box still holds its prompt.
        QTest::newRow("önceki geldi, dakikası yok sayılır")
            << "geldi" << 90 << QStringList() << "geldi" << 0 << true << false << "süre?" << bos << bos << -1 << 0;
        // 90 minutes are 1.5 hours, and the box shows them with a decimal comma. No signal is
        // expected, since the spy is attached after the constructor has filled the row.
        QTest::newRow("önceki mesai 90") << "mesai" << 90 << QStringList() << "mesai" << 90 << true << true
                                         << "1,5 saat" << bos << bos << -1 << 0;
        // The box keeps one decimal, so stored minutes need not survive unchanged: 100 / 60 =
        // 1.666..., shown as 1.7, and 1.7 × 60 = 102. mesai_dk() is read back from the box, which
        // is why 102 and not 100 is expected.
        QTest::newRow("önceki mesai 100")
            << "mesai" << 100 << QStringList() << "mesai" << 102 << true << true << "1,7 saat" << bos << bos << -1 << 0;
        // A click on Mesai moves the focus into the empty hours box so that the hours can be typed
        // at once. The row stays unfinished until they are given: a chosen answer alone does not
        // make tamam() true here.
        QTest::newRow("Mesai seçildi") << yok << 0 << QStringList{"odak:dis", "tik:mesai"} << "mesai" << 0 << false
                                       << true << "süre?"
                                       << "!" << sure << 1 << 1;
        // Two signals, one from the click and one from the change of hours. The window can
        // therefore refresh its status line after either of them.
        QTest::newRow("Mesai 0,5") << yok << 0 << QStringList{"tik:mesai", "saat:0.5"} << "mesai" << 30 << true << true
                                   << "0,5 saat" << bos << bos << 1 << 2;
        QTest::newRow("Mesai 1,3") << yok << 0 << QStringList{"tik:mesai", "saat:1.3"} << "mesai" << 78 << true << true
                                   << "1,3 saat" << bos << bos << -1 << 2;
        // This value shows why the minutes must be rounded and not cut off: in binary floating
        // point 4.1 × 60 comes out just below 246, and truncation would give 245.
        QTest::newRow("Mesai 4,1") << yok << 0 << QStringList{"tik:mesai", "saat:4.1"} << "mesai" << 246 << true << true
                                   << "4,1 saat" << bos << bos << -1 << 2;
        // The upper end of the box: 16 hours × 60 = 960 minutes.
        QTest::newRow("Mesai 16") << yok << 0 << QStringList{"tik:mesai", "saat:16"} << "mesai" << 960 << true << true
                                  << "16,0 saat" << bos << bos << -1 << 2;
        // Hours put back to 0 take a finished row back to unfinished, with the mark and its
        // tooltip shown again. The answer stays "mesai"; it does not fall back to none.
        QTest::newRow("Mesai süresi geri 0")
            << "mesai" << 90 << QStringList{"saat:0"} << "mesai" << 0 << false << true << "süre?"
            << "!" << sure << -1 << 1;
        // Leaving Mesai hides the box but does not clear it, so mesai_dk() still says 120 while
        // the answer is "geldi". Code that saves must look at the answer before using the minutes;
        // hepsi_geldi() checks that it does.
        QTest::newRow("Mesai 2, sonra Geldi") << yok << 0 << QStringList{"tik:mesai", "saat:2", "tik:geldi"} << "geldi"
                                              << 120 << true << false << "2,0 saat" << bos << bos << -1 << 3;
        // The kept 2 hours return with the second click on Mesai, so the row is finished at once.
        // The focus is not moved this time, because there is nothing left to type.
        QTest::newRow("Mesai 2, Geldi, yine Mesai")
            << yok << 0 << QStringList{"tik:mesai", "saat:2", "tik:geldi", "odak:dis", "tik:mesai"} << "mesai" << 120
            << true << true << "2,0 saat" << bos << bos << 0 << 4;
        // In an exclusive group a click on the checked button leaves it checked, but the click
        // still counts: a signal is sent, and with the hours still missing the focus goes into the
        // box again.
        QTest::newRow("seçili Mesai yeniden")
            << yok << 0 << QStringList{"tik:mesai", "odak:dis", "tik:mesai"} << "mesai" << 0 << false << true << "süre?"
            << "!" << sure << 1 << 2;
        QTest::newRow("seçili Geldi yeniden") << yok << 0 << QStringList{"tik:geldi", "tik:geldi"} << "geldi" << 0
                                              << true << false << "süre?" << bos << bos << -1 << 2;
        QTest::newRow("ayarla Gelmedi, mesai satırında")
            << yok << 0 << QStringList{"tik:mesai", "saat:1", "odak:dis", "ayarla:gelmedi"} << "gelmedi" << 60 << true
            << false << "1,0 saat" << bos << bos << 0 << 3;
        // ayarla() sets the same state as a click but leaves the focus alone, unlike "Mesai
        // seçildi" above. A bulk answer running over many rows would otherwise drag the focus from
        // box to box.
        QTest::newRow("ayarla Mesai, süre yok")
            << yok << 0 << QStringList{"odak:dis", "ayarla:mesai"} << "mesai" << 0 << false << true << "süre?"
            << "!" << sure << 0 << 1;
        // Setting the answer a row already has still sends one signal, so a listener must cope
        // with a signal that brings no change.
        QTest::newRow("ayarla aynı") << "geldi" << 0 << QStringList{"ayarla:geldi"} << "geldi" << 0 << true << false
                                     << "süre?" << bos << bos << -1 << 1;
    }
    void satir_durumlari()
    {
        QFETCH(QString, onceki);
        QFETCH(int, onceki_dk);
        QFETCH(QStringList, adimlar);
        QFETCH(QString, durum);
        QFETCH(int, dk);
        QFETCH(bool, tamam);
        QFETCH(bool, kutu);
        QFETCH(QString, kutu_yazi);
        QFETCH(QString, isaret);
        QFETCH(QString, ipucu);
        QFETCH(int, odak);
        QFETCH(int, sinyal);

        // kap owns both the line edit and the row, which is why the row is created with new and
        // never deleted here. The line edit exists to give the focus somewhere to go in the
        // odak:dis step, and the row is moved to y = 40 to keep it clear of that field.
        QWidget kap;
        auto* dis = new QLineEdit(&kap);
        std::optional<puantaj::Cevap> o;
        if (!onceki.isEmpty())
            o = puantaj::Cevap{onceki, onceki_dk};
        auto* s = new Satir(kisi(QStringLiteral("Ayşe Kaya")), o, &kap);
        s->move(0, 40);
        kap.resize(800, 120);
        QVERIFY(goster(&kap));
        // hasFocus() is true only inside the active window, so the focus columns would mean
        // nothing without waiting for the activation first.
        kap.activateWindow();
        QTRY_VERIFY(kap.isActiveWindow());

        // Attached after construction on purpose: signals sent while the earlier answer is filled
        // in are not part of the expected count.
        QSignalSpy degisti(s, &Satir::degisti);
        for (const QString& adim : adimlar) {
            const QString ne = adim.section(u':', 0, 0);
            const QString ne_ile = adim.section(u':', 1);
            if (ne == QLatin1String("tik"))
                s->dugme(ne_ile)->click();
            else if (ne == QLatin1String("saat"))
                s->mesai->setValue(ne_ile.toDouble());
            else if (ne == QLatin1String("ayarla"))
                s->ayarla(ne_ile);
            else if (ne == QLatin1String("odak"))
                dis->setFocus();
        }

        QCOMPARE(s->durum(), durum.isEmpty() ? std::nullopt : std::optional<QString>(durum));
        QCOMPARE(s->mesai_dk(), dk);
        QCOMPARE(s->tamam(), tamam);
        // The box must be disabled whenever it is hidden, and enabled whenever it is shown.
        // isVisibleTo(s) asks about the box relative to the row, independent of whether the window
        // itself is on screen.
        QCOMPARE(s->mesai->isVisibleTo(s), kutu);
        QCOMPARE(s->mesai->isEnabled(), kutu);
        QCOMPARE(s->mesai->text(), kutu_yazi);
        QCOMPARE(s->eksik->text(), isaret);
        QCOMPARE(s->eksik->toolTip(), ipucu);
        // The object name is the switch for the card rule of the style sheet, so it has to follow
        // tamam() in both directions, including when hours are put back to 0.
        QCOMPARE(s->objectName(), tamam ? QStringLiteral("satir") : QStringLiteral("satir_eksik"));
        // With the focus in a box that has no hours, the prompt must be selected as well. The
        // first digit typed then replaces "süre?" instead of being added to it, which
        // enter_gunu_cevaplamaz() depends on when it types "2".
        if (odak >= 0) {
            QCOMPARE(s->mesai->hasFocus(), odak == 1);
            if (odak == 1 && s->mesai_dk() == 0)
                QCOMPARE(s->mesai->findChild<QLineEdit*>()->selectedText(), QStringLiteral("süre?"));
        }
        QCOMPARE(degisti.count(), sinyal);
        // At most one answer; and once answered, never back to none.
        int secili = 0;
        for (QAbstractButton* b : s->grup->buttons())
            secili += b->isChecked();
        QCOMPARE(secili, durum.isEmpty() ? 0 : 1);
        // The holder keeps its width with the box hidden: the rows line up.
        QCOMPARE(s->mesai->parentWidget()->width(), 96);
        QVERIFY(s->mesai->parentWidget()->isVisible());
        test::resim_kaydet(&kap, QStringLiteral("satir"));
    }

    // The card rule follows the object name at once: the restyle is not left
    // for later.
    void satir_kart_rengi()
    {
        QWidget kap;
        // The sheet is put on the container because the card rules live in soru::STIL, which the
        // window normally supplies. The row inherits it from its parent.
        kap.setStyleSheet(soru::STIL);
        auto* s = new Satir(kisi(QStringLiteral("Ayşe Kaya")), std::nullopt, &kap);
        kap.resize(800, 70);
        s->resize(800, 60);
        QVERIFY(goster(&kap));
        // A point 4 px from the right edge lies inside the 1px border yet within the 12 px content
        // margin, so it shows bare card background and not a child widget.
        const QPoint ic(s->width() - 4, s->height() / 2);
        QVERIFY(test::renk_yakin(test::resim(s).pixel(ic), tema::EKSIK_ZEMIN, 2));
        // The picture is taken right after ayarla(), with no wait for the event loop in between. A
        // row that only renamed itself and left the restyling to a later event would still have
        // its pink background here.
        s->ayarla(QStringLiteral("geldi"));
        QVERIFY(test::renk_yakin(test::resim(s).pixel(ic), QStringLiteral("#FFFFFF"), 2));
        // The chosen button in its answer's colours.
        QPushButton* b = s->dugme(QStringLiteral("geldi"));
        // Three pixels below the top edge is past the 1.5px border and still within the 7px
        // padding above the caption, so the pixel is plain background. The tolerance of 6 is wider
        // than the 2 used for the card.
        const QImage r = test::resim(b);
        QVERIFY(test::renk_yakin(r.pixel(r.width() / 2, 3), tema::YESIL_ACIK, 6));
    }

    void satir_bilinmeyen_durum()
    {
        Satir s(kisi(QStringLiteral("Ayşe Kaya")));
        // "izinli" is no code of SECENEK. The lookup throws std::out_of_range, and the next check
        // makes sure this happens before the row's state has been touched.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, s.ayarla(QStringLiteral("izinli")));
        QCOMPARE(s.durum(), std::nullopt);
    }

    // ---- the window: texts, sizes, modes ----

    // Height 200 + 58 per person (at least one) + 64 with the holiday notice,
    // at most 760; width at least 860. The badge only for a queue of days.
    void pencere_data()
    {
        QTest::addColumn<QDate>("tarih");
        QTest::addColumn<int>("kisi");
        QTest::addColumn<int>("sira");
        QTest::addColumn<int>("toplam");
        QTest::addColumn<int>("yukseklik");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("rozet");
        QTest::addColumn<QString>("tatil");
        // Height worked out: 200 + 3 × 58 = 374. No notice and no badge, as the day is a Wednesday
        // and the queue is one day long.
        QTest::newRow("bugün, 3 kişi") << BUGUN << 3 << 1 << 1 << 374 << "Bugün kim çalıştı?"
                                       << ""
                                       << "";
        // A Sunday adds the notice: 200 + 2 × 58 + 64 = 380. The text names both ways to finish
        // the day, by marking people or through the extra button.
        QTest::newRow("pazar, 2 kişi") << PAZAR << 2 << 1 << 1 << 380 << "Bu gün kim çalıştı?"
                                       << ""
                                       << "<b>Pazar.</b> Çalışan olduysa işaretleyin; olmadıysa “Kimse çalışmadı”ya "
                                          "basın. Ücret normal gün gibi hesaplanır.";
        // 200 + 58 + 64 = 322. For a public holiday the notice names the holiday instead of the
        // weekday; the rest of the sentence is the same.
        QTest::newRow("resmî tatil, 1 kişi")
            << TATIL << 1 << 1 << 1 << 322 << "Bu gün kim çalıştı?"
            << ""
            << "<b>Resmî tatil: Ulusal Egemenlik ve Çocuk Bayramı.</b> Çalışan olduysa işaretleyin; olmadıysa "
               "“Kimse çalışmadı”ya basın. Ücret normal gün gibi hesaplanır.";
        QTest::newRow("hareketli bayram") << BAYRAM << 3 << 1 << 1 << 374 << "Bu gün kim çalıştı?"
                                          << ""
                                          << "";
        // The last size below the limit: 200 + 9 × 58 = 722. One person more would make 780, which
        // the next row expects to be cut to 760.
        QTest::newRow("9 kişi") << BUGUN << 9 << 1 << 1 << 722 << "Bugün kim çalıştı?"
                                << ""
                                << "";
        QTest::newRow("10 kişi") << BUGUN << 10 << 1 << 1 << 760 << "Bugün kim çalıştı?"
                                 << ""
                                 << "";
        // The limit applies after the notice has been added: 200 + 12 × 58 + 64 = 960 becomes 760,
        // and the rows that do not fit are reached through the scroll area.
        QTest::newRow("12 kişi, pazar") << PAZAR << 12 << 1 << 1 << 760 << "Bu gün kim çalıştı?"
                                        << ""
                                        << "<b>Pazar.</b> Çalışan olduysa işaretleyin; olmadıysa “Kimse çalışmadı”ya "
                                           "basın. Ücret normal gün gibi hesaplanır.";
        // An empty roll is given the room of one person, 200 + 58 = 258, so the window does not
        // collapse.
        QTest::newRow("kimse yok") << BUGUN << 0 << 1 << 1 << 258 << "Bugün kim çalıştı?"
                                   << ""
                                   << "";
        // The badge depends on the length of the queue, not on the position: it appears when
        // toplam is above 1. The date is two days before BUGUN, so the heading changes to "Bu gün"
        // as well.
        QTest::newRow("3 günden 2.") << BUGUN.addDays(-2) << 3 << 2 << 3 << 374 << "Bu gün kim çalıştı?"
                                     << "Bekleyen 3 günden 2."
                                     << "";
        QTest::newRow("9 günden 6.") << BUGUN.addDays(-1) << 2 << 6 << 9 << 316 << "Bu gün kim çalıştı?"
                                     << "Bekleyen 9 günden 6."
                                     << "";
        QTest::newRow("12 günden 12.") << PAZAR << 4 << 12 << 12 << 496 << "Bu gün kim çalıştı?"
                                       << "Bekleyen 12 günden 12."
                                       << "<b>Pazar.</b> Çalışan olduysa işaretleyin; olmadıysa “Kimse çalışmadı”ya "
                                          "basın. Ücret normal gün gibi hesaplanır.";
    }
    void pencere()
    {
        QFETCH(QDate, tarih);
        QFETCH(int, kisi);
        QFETCH(int, sira);
        QFETCH(int, toplam);
        QFETCH(int, yukseklik);
        QFETCH(QString, baslik);
        QFETCH(QString, rozet);
        QFETCH(QString, tatil);
        // The int kisi fetched above hides the helper function of the same name inside this test;
        // a record cannot be made with kisi() here.
        kisiler_ekle(f->v(), kisi);

        GunlukSoru s(f->v(), tarih, sira, toplam);
        // Sizes are checked before and after showing. The constructor has to set them, and neither
        // the layout nor the centring on show may change them. The width is only a lower bound,
        // since longer texts may ask for more.
        QCOMPARE(s.height(), yukseklik);
        QVERIFY(s.width() >= 860);
        QVERIFY(goster(&s));
        QCOMPARE(s.height(), yukseklik);
        QVERIFY(s.width() >= 860);

        QCOMPARE(metin_of(&s, QStringLiteral("alt_baslik")), baslik);
        QCOMPARE(metin_of(&s, QStringLiteral("tarih")), hesap::tarih_yazi(tarih));
        QCOMPARE(metin_of(&s, QStringLiteral("rozet")), rozet.isEmpty() ? QStringLiteral("<yok>") : rozet);
        if (!rozet.isEmpty()) {
            for (QLabel* l : s.findChildren<QLabel*>())
                if (l->objectName() == QLatin1String("rozet"))
                    QCOMPARE(l->styleSheet(),
                             QStringLiteral("background:#FFEDD5; color:#C2410C; border: 1px solid #FFEDD5;"));
        }
        auto* kart = s.findChild<QFrame*>(QStringLiteral("tatil"));
        // The notice and the "Kimse çalışmadı" button appear together or not at all. On an
        // ordinary working day there is no such shortcut.
        QCOMPARE(kart != nullptr, !tatil.isEmpty());
        QCOMPARE(dugme(&s, QStringLiteral("Kimse çalışmadı")) != nullptr, !tatil.isEmpty());
        if (kart) {
            auto* yazi = kart->findChild<QLabel*>();
            QCOMPARE(yazi->text(), tatil);
            QVERIFY(yazi->wordWrap());
            QCOMPARE(kart->layout()->contentsMargins(), QMargins(12, 8, 8, 8));
        }
        // The fixture's settings give 08:00 to 17:00, 540 minutes, less a 60 minute break: 480
        // minutes, shown as 8 hours. The person count in front is the size of the roll, so it
        // reads 0 for an empty one.
        QCOMPARE(metin_of(&s, QStringLiteral("etiket")),
                 QString::number(kisi) + QStringLiteral(" personel · günlük çalışma 8 saat (08:00–17:00, mola 60 dk)"));
        QCOMPARE(int(s.satirlar.size()), kisi);
        QCOMPARE(s.kisiler.size(), kisi);
        test::resim_kaydet(&s, QStringLiteral("pencere"));
    }

    void yerlesim()
    {
        // Added as Zeynep, then Çağrı; the checks at the end of this test expect them the other
        // way round. Sorting by code point would put Ç after Z and fail.
        kisiler_ekle(f->v(), 2);
        GunlukSoru s(f->v(), BUGUN, 1, 1, nullptr, false);
        QCOMPARE(s.windowIcon().isNull(), false);
        QCOMPARE(s.styleSheet(), soru::STIL);
        // The window is not modal when built; exec() is what makes a dialog modal.
        QVERIFY(!s.isModal());
        QCOMPARE(s.layout()->contentsMargins(), QMargins(24, 20, 24, 18));
        QCOMPARE(s.layout()->spacing(), 10);
        auto* alan = s.findChild<QScrollArea*>();
        QVERIFY(alan);
        QVERIFY(alan->widgetResizable());
        QCOMPARE(alan->frameShape(), QFrame::NoFrame);
        QCOMPARE(alan->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // The rows must be children of this inner widget and not of the window, otherwise they
        // would not scroll. Its background is set by object name so that the rule does not spread
        // to the cards inside it.
        QWidget* icerik = alan->widget();
        QCOMPARE(icerik->objectName(), QStringLiteral("merkez"));
        QCOMPARE(icerik->styleSheet(), QStringLiteral("QWidget#merkez { background: #FFFFFF; }"));
        QCOMPARE(icerik->layout()->contentsMargins(), QMargins(0, 0, 4, 0));
        QCOMPARE(icerik->layout()->spacing(), 6);
        for (Satir* r : s.satirlar)
            QCOMPARE(r->parentWidget(), icerik);
        QCOMPARE(s.kaydet_b->text(), QStringLiteral("Kaydet"));
        QCOMPARE(s.kaydet_b->objectName(), QStringLiteral("birincil"));
        QCOMPARE(s.kaydet_b->minimumWidth(), 130);
        QCOMPARE(s.mesaj->objectName(), QStringLiteral("etiket"));
        QCOMPARE(dugme(&s, QStringLiteral("Hepsi geldi"))->toolTip(),
                 QStringLiteral("Tüm satırları 'Geldi' yapar; gelmeyenleri sonra tek tek değiştirin."));
        // In Turkish name order.
        QCOMPARE(s.satirlar[0]->kisi.ad, QStringLiteral("Çağrı Demir"));
        QCOMPARE(s.satirlar[1]->kisi.ad, QStringLiteral("Zeynep Arslan"));
    }

    // A name the row has no room for is cut with "…" and shown whole in its
    // tooltip; given room, it is whole again and the tooltip goes.
    void uzun_ad_kisaltilir()
    {
        // Long enough to overflow the name column at the window's normal width. In the window "Ali
        // Kaya" sorts first, so satirlar[0] is the short name used for comparison and satirlar[1]
        // the long one under test.
        const QString uzun = QStringLiteral("Muhammed Abdurrahman Karaosmanoğlu Yıldırımoğulları Beşiktaşlıgil");
        P::ekle(f->v(), uzun, 100000, QStringLiteral("2026-01-01"));
        P::ekle(f->v(), QStringLiteral("Ali Kaya"), 100000, QStringLiteral("2026-01-01"));
        GunlukSoru s(f->v(), BUGUN);
        QVERIFY(goster(&s));
        test::resim_kaydet(&s, QStringLiteral("uzun_ad"));
        QCOMPARE(s.satirlar.size(), size_t(2));
        sade::KisaEtiket* kisa = s.satirlar[0]->ad;
        sade::KisaEtiket* a = s.satirlar[1]->ad;
        // The tooltip the name shows when the mouse rests on it.
        const auto ipucu = [](QWidget* w) {
            // A help event is sent directly instead of resting the mouse and waiting for the
            // tooltip delay. The text counts only while a tooltip is visible, so a label without
            // one yields an empty string. The old tooltip is then hidden and waited out, or the
            // next call could read it by mistake.
            const QPoint yer(5, 5);
            QHelpEvent soru(QEvent::ToolTip, yer, w->mapToGlobal(yer));
            QApplication::sendEvent(w, &soru);
            const QString t = QToolTip::isVisible() ? QToolTip::text() : QString();
            QToolTip::hideText();
            if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
                qWarning("ipucu kapanmadı");
            return t;
        };
        // text() keeps returning the whole name while gorunen() returns what is drawn. Code that
        // looks for a row's name through text() is therefore not affected by the cutting.
        QCOMPARE(a->text(), uzun);
        QCOMPARE(kisa->gorunen(), QStringLiteral("Ali Kaya"));
        QCOMPARE(ipucu(kisa), QString());

        const auto kesik = [&] {
            // Cut means three things together: the drawn text differs from the name, ends with an
            // ellipsis in either form, and fits the label's inner width. The last part catches a
            // label that adds the ellipsis but still runs over its edge.
            const QString g = a->gorunen();
            return g != uzun && (g.endsWith(u'…') || g.endsWith(QStringLiteral("..."))) &&
                   a->fontMetrics().horizontalAdvance(g) <= a->contentsRect().width();
        };
        QTRY_VERIFY(kesik());
        QCOMPARE(ipucu(a), uzun);
        // The first width is remembered so that the window can be brought back to it after 1700
        // px. That exercises both directions: the whole name returns with no tooltip, then the cut
        // and the tooltip come back.
        const int genislik = s.width();
        s.resize(1700, s.height());
        QTRY_COMPARE(a->gorunen(), uzun);
        QCOMPARE(ipucu(a), QString());
        s.resize(genislik, s.height());
        QTRY_VERIFY(kesik());
        QCOMPARE(ipucu(a), uzun);
    }

    // Settings shown as stored; the working time from them.
    void bilgi_satiri()
    {
        kisiler_ekle(f->v(), 1);
        // Written before the window is built, because the line is composed from the settings read
        // at that point. 07:30 to 16:45 is 555 minutes; less 45 that is 510, or 8,5 hours.
        f->v().ayar_yaz(QStringLiteral("is_baslangic"), QStringLiteral("07:30"));
        f->v().ayar_yaz(QStringLiteral("is_bitis"), QStringLiteral("16:45"));
        f->v().ayar_yaz(QStringLiteral("mola_dk"), QStringLiteral("45"));
        GunlukSoru s(f->v(), BUGUN);
        QCOMPARE(metin_of(&s, QStringLiteral("etiket")),
                 QStringLiteral("1 personel · günlük çalışma 8,5 saat (07:30–16:45, mola 45 dk)"));
    }

    void ayar_hatasi_pencereyi_kurdurmaz()
    {
        kisiler_ekle(f->v(), 1);
        // A break of 600 minutes exceeds the 540 between 08:00 and 17:00. The error leaves the
        // constructor, so the caller gets an exception and no half-built window.
        f->v().ayar_yaz(QStringLiteral("mola_dk"), QStringLiteral("600"));
        QVERIFY(test::hata_metni([&] { GunlukSoru s(f->v(), BUGUN); },
                                 QStringLiteral("Mola süresi çalışma süresinden uzun olamaz.")));
    }

    // The three modes; a forced window with nobody on the roll is not forced,
    // since nothing could ever finish it.
    void modlar_data()
    {
        // The columns zorla and deneme are what the caller asks for; etkin_zorla is what the
        // window makes of it. The two differ when test mode is on or the roll is empty, so code
        // elsewhere must ask s.zorla and not remember what it passed.
        QTest::addColumn<int>("kisi");
        QTest::addColumn<bool>("zorla");
        QTest::addColumn<bool>("deneme");
        QTest::addColumn<bool>("etkin_zorla");
        QTest::addColumn<QString>("baslik");
        const QString b = QStringLiteral("Zelvorant Vodeder — günlük puantaj");
        QTest::newRow("zorla") << 2 << true << false << true << b;
        QTest::newRow("zorlamasız") << 2 << false << false << false << b;
        QTest::newRow("deneme") << 2 << false << true << false << b + QStringLiteral("  (DENEME — kaydedilmez)");
        // Test mode wins over the forced mode: the window can be closed, does not stay on top and
        // has no running timer.
        QTest::newRow("deneme, zorla verildi")
            << 2 << true << true << false << b + QStringLiteral("  (DENEME — kaydedilmez)");
        QTest::newRow("zorla, kimse yok") << 0 << true << false << false << b;
    }
    void modlar()
    {
        QFETCH(int, kisi);
        QFETCH(bool, zorla);
        QFETCH(bool, deneme);
        QFETCH(bool, etkin_zorla);
        QFETCH(QString, baslik);
        kisiler_ekle(f->v(), kisi);
        GunlukSoru s(f->v(), BUGUN, 1, 1, nullptr, zorla, deneme);
        QCOMPARE(s.zorla, etkin_zorla);
        QCOMPARE(s.deneme, deneme);
        QVERIFY(!s._kaydedildi);
        QCOMPARE(s.windowTitle(), baslik);
        // Qt adds the system menu wherever there is a close button.
        const Qt::WindowFlags f = s.windowFlags();
        QCOMPARE(f & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(f.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(f.testFlag(Qt::WindowTitleHint));
        QCOMPARE(f.testFlag(Qt::WindowStaysOnTopHint), etkin_zorla);
        QCOMPARE(f.testFlag(Qt::WindowCloseButtonHint), !etkin_zorla);
        QVERIFY(!f.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!f.testFlag(Qt::WindowMaximizeButtonHint));
        // Compared as a whole for the forced window, so that an extra hint fails the test too. For
        // the other modes the flags are checked one by one, since Qt adds the system menu there.
        if (etkin_zorla)
            QCOMPARE(f, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
        QCOMPARE(dugme(&s, QStringLiteral("Vazgeç")) != nullptr, !etkin_zorla);
        // The timer already runs when the constructor is done, before the window is first shown,
        // and only in the forced mode. It repeats, and as a child of the window it is deleted with
        // it.
        QCOMPARE(s._one->isActive(), etkin_zorla);
        QCOMPARE(s._one->interval(), 2500);
        QCOMPARE(s._one->parent(), &s);
        QVERIFY(!s._one->isSingleShot());
        QVERIFY(goster(&s));
        test::resim_kaydet(&s, QStringLiteral("pencere"));
    }

    // ---- earlier answers, the status line and the bulk answer ----

    void onceki_cevaplar_data()
    {
        QTest::addColumn<bool>("herkes");
        QTest::newRow("herkes kayıtlı") << true;
        QTest::newRow("biri eksik") << false;
    }
    void onceki_cevaplar()
    {
        QFETCH(bool, herkes);
        veri::Veri& v = f->v();
        const auto id = kisiler_ekle(v, 4);
        // Whatever the origin: changed by hand, imported, an earlier save.
        PU::tek_degistir(v, id[0], BUGUN, QStringLiteral("mesai"), 90, QStringLiteral("elle"));
        PU::tek_degistir(v, id[1], BUGUN, QStringLiteral("yarim"), 0, QStringLiteral("excel"));
        PU::tek_degistir(v, id[2], BUGUN, QStringLiteral("gelmedi"), 0, QStringLiteral("soru"));
        if (herkes)
            PU::tek_degistir(v, id[3], BUGUN, QStringLiteral("geldi"));
        GunlukSoru s(v, BUGUN);
        QCOMPARE(s.satirlar[0]->durum(), std::optional<QString>(QStringLiteral("mesai")));
        QCOMPARE(s.satirlar[0]->mesai_dk(), 90);
        QCOMPARE(s.satirlar[0]->mesai->text(), QStringLiteral("1,5 saat"));
        QCOMPARE(s.satirlar[1]->durum(), std::optional<QString>(QStringLiteral("yarim")));
        QCOMPARE(s.satirlar[2]->durum(), std::optional<QString>(QStringLiteral("gelmedi")));
        QCOMPARE(s.satirlar[3]->durum(),
                 herkes ? std::optional<QString>(QStringLiteral("geldi")) : std::optional<QString>());
        // Saving is enabled from the start when the earlier answers are complete; no click is
        // needed first. With one person missing the status line counts exactly 1.
        QCOMPARE(s.kaydet_b->isEnabled(), herkes);
        QCOMPARE(s.mesaj->text(), herkes ? QStringLiteral("Herkes işaretlendi.") : EKSIK_METNI.arg(1));
        QVERIFY(goster(&s));
        if (!herkes)
            s.satirlar[3]->dugme(QStringLiteral("yarim"))->click();
        test::resim_kaydet(&s, QStringLiteral("pencere"));

        // Chosen before or after the window was shown, the bars line up and a
        // chosen (bold) label keeps room inside its thicker border.
        for (const auto& [kod, ilk] : s.satirlar[0]->dugmeler) {
            // Positions are mapped to the window, as each button's own position is relative to its
            // row. The first row is the yardstick: for each answer the other rows must have the
            // same left edge and width.
            const QRect yer(ilk->mapTo(&s, QPoint(0, 0)), ilk->size());
            for (Satir* r : s.satirlar) {
                QPushButton* b = r->dugme(kod);
                QCOMPARE(QRect(b->mapTo(&s, QPoint(0, 0)), b->size()).left(), yer.left());
                QCOMPARE(b->width(), yer.width());
                QFont kalin = b->font();
                kalin.setWeight(QFont::Bold);
                // From the button's width 12 px padding on either side and 2 px border on either
                // side are taken off, the 1.5px border being rounded up. What remains must hold
                // the caption in bold, the weight a chosen button gets, even when this button is
                // not chosen.
                QVERIFY2(b->width() - 2 * 12 - 2 * 2 >= QFontMetrics(kalin).horizontalAdvance(b->text()),
                         qPrintable(b->text()));
            }
        }
    }

    void yeni_gun_ve_durum_satiri()
    {
        kisiler_ekle(f->v(), 3);
        GunlukSoru s(f->v(), BUGUN);
        QCOMPARE(s.mesaj->text(), EKSIK_METNI.arg(3));
        QVERIFY(!s.kaydet_b->isEnabled());
        s.satirlar[0]->dugme(QStringLiteral("geldi"))->click();
        QCOMPARE(s.mesaj->text(), EKSIK_METNI.arg(2));
        s.satirlar[1]->dugme(QStringLiteral("mesai"))->click(); // overtime without hours still counts as missing
        QCOMPARE(s.mesaj->text(), EKSIK_METNI.arg(2));
        s.satirlar[2]->dugme(QStringLiteral("gelmedi"))->click();
        QCOMPARE(s.mesaj->text(), EKSIK_METNI.arg(1));
        QVERIFY(!s.kaydet_b->isEnabled());
        // Giving the hours is what finishes the last open row, and the button follows at once.
        // Setting them to 0 below disables it again, so the state is worked out anew on each
        // change and not kept once reached.
        s.satirlar[1]->mesai->setValue(1.5);
        QCOMPARE(s.mesaj->text(), QStringLiteral("Herkes işaretlendi."));
        QVERIFY(s.kaydet_b->isEnabled());
        s.satirlar[1]->mesai->setValue(0);
        QVERIFY(!s.kaydet_b->isEnabled());
        QVERIFY(goster(&s));
        test::resim_kaydet(&s, QStringLiteral("pencere"));
    }

    // "Hepsi geldi" overwrites every answer, overtime included; the save then
    // stores the minutes only for overtime (none is left).
    void hepsi_geldi()
    {
        veri::Veri& v = f->v();
        const auto id = kisiler_ekle(v, 3);
        PU::tek_degistir(v, id[0], BUGUN, QStringLiteral("mesai"), 120);
        PU::tek_degistir(v, id[1], BUGUN, QStringLiteral("gelmedi"));
        GunlukSoru s(v, BUGUN);
        // The third row has no earlier answer. One signal shows that the bulk button sets each row
        // once, through the same path as ayarla().
        QSignalSpy degisti(s.satirlar[2], &Satir::degisti);
        dugme(&s, QStringLiteral("Hepsi geldi"))->click();
        QCOMPARE(degisti.count(), 1);
        for (Satir* r : s.satirlar)
            QCOMPARE(r->durum(), std::optional<QString>(QStringLiteral("geldi")));
        QCOMPARE(s.satirlar[0]->mesai_dk(), 120); // held by the hidden box
        QCOMPARE(s.mesaj->text(), QStringLiteral("Herkes işaretlendi."));
        QVERIFY(s.kaydet_b->isEnabled());
        // The window was never shown; click() works on it all the same and result() tells how it
        // ended. The first row's box still holds 120 minutes at this moment, yet the stored row
        // must have 0.
        s.kaydet_b->click();
        QCOMPARE(s.result(), int(QDialog::Accepted));
        for (qint64 pid : id) {
            const auto k = PU::kayitlar(v, pid, BUGUN, BUGUN);
            QCOMPARE(k.size(), 1);
            QCOMPARE(k[0].durum, QStringLiteral("geldi"));
            QCOMPARE(k[0].mesai_dk, qint64(0));
            QCOMPARE(k[0].kaynak, QStringLiteral("soru"));
        }
    }

    // ---- saving ----

    void kaydet()
    {
        veri::Veri& v = f->v();
        const auto id = kisiler_ekle(v, 4);
        GunlukSoru s(v, BUGUN);
        QVERIFY(goster(&s));
        s.satirlar[0]->dugme(QStringLiteral("geldi"))->click();
        s.satirlar[1]->dugme(QStringLiteral("yarim"))->click();
        s.satirlar[2]->dugme(QStringLiteral("mesai"))->click();
        s.satirlar[2]->mesai->setValue(1.5);
        s.satirlar[3]->dugme(QStringLiteral("gelmedi"))->click();
        test::resim_kaydet(&s, QStringLiteral("pencere"));
        // The constructor's defaults make a forced window, so its timer is running here. Saving
        // has to stop it, or the finished window would be fetched back to the front.
        QVERIFY(s._one->isActive());
        s.kaydet_b->click();
        QVERIFY(!s.isVisible());
        QCOMPARE(s.result(), int(QDialog::Accepted));
        QVERIFY(s._kaydedildi);
        QVERIFY(!s._one->isActive());

        const QStringList durumlar = {QStringLiteral("geldi"), QStringLiteral("yarim"), QStringLiteral("mesai"),
                                      QStringLiteral("gelmedi")};
        for (int i = 0; i < 4; ++i) {
            const auto k = PU::kayitlar(v, id[i], BUGUN, BUGUN);
            QCOMPARE(k.size(), 1);
            QCOMPARE(k[0].durum, durumlar[i]);
            // Only the third person has overtime: 1.5 hours × 60 = 90 minutes; the others get 0.
            // gunluk_dk keeps the day's working time with the row, 480 minutes from the settings.
            QCOMPARE(k[0].mesai_dk, i == 2 ? qint64(90) : qint64(0));
            QCOMPARE(k[0].gunluk_dk, qint64(480));
            QCOMPARE(k[0].kaynak, QStringLiteral("soru"));
            QCOMPARE(k[0].kayit, std::optional<QString>(QStringLiteral("2026-03-04 10:00:00")));
        }
        QVERIFY(PU::cevaplandi_mi(v, BUGUN));
        QVERIFY(!PU::bekleyen_gunler(v, QDateTime(BUGUN, QTime(18, 0))).contains(BUGUN));
    }

    // exec() returns what the table of endings says.
    void exec_sonucu_data()
    {
        QTest::addColumn<bool>("zorla");
        QTest::addColumn<QString>("nasil");
        QTest::addColumn<int>("sonuc");
        QTest::newRow("zorla, Kaydet") << true << "Kaydet" << int(QDialog::Accepted);
        QTest::newRow("zorlamasız, Kaydet") << false << "Kaydet" << int(QDialog::Accepted);
        QTest::newRow("zorlamasız, Vazgeç") << false << "Vazgeç" << int(QDialog::Rejected);
        QTest::newRow("zorlamasız, kapat") << false << "kapat" << int(QDialog::Rejected);
        QTest::newRow("zorlamasız, Escape") << false << "Escape" << int(QDialog::Rejected);
    }
    void exec_sonucu()
    {
        QFETCH(bool, zorla);
        QFETCH(QString, nasil);
        QFETCH(int, sonuc);
        kisiler_ekle(f->v(), 2);
        GunlukSoru s(f->v(), BUGUN, 1, 1, nullptr, zorla);
        // Registered before exec(), because exec() does not return until the window closes. The
        // callback runs inside its event loop and does there what a user would do.
        test::sonraki_kutu([&](QWidget* w) {
            QCOMPARE(w, static_cast<QWidget*>(&s));
            // Both rows are answered whatever the ending. "Kaydet" needs that to be enabled, and
            // for the three other endings it shows that finished answers are dropped, not stored,
            // when the window is left.
            s.satirlar[0]->dugme(QStringLiteral("geldi"))->click();
            s.satirlar[1]->dugme(QStringLiteral("gelmedi"))->click();
            if (nasil == QLatin1String("kapat"))
                s.close();
            else if (nasil == QLatin1String("Escape"))
                QTest::keyClick(&s, Qt::Key_Escape);
            else
                dugme(&s, nasil)->click();
        });
        QCOMPARE(s.exec(), sonuc);
        QCOMPARE(PU::cevaplandi_mi(f->v(), BUGUN), sonuc == int(QDialog::Accepted));
        QCOMPARE(PU::kayitlar(f->v(), s.satirlar[0]->kisi.id).size(), sonuc == int(QDialog::Accepted) ? 1 : 0);
    }

    // A save the rules refuse: the warning with their text, every answer kept,
    // nothing stored, and a forced window still forced and in front.
    void kaydedilemedi_data()
    {
        QTest::addColumn<QString>("bozan");
        QTest::addColumn<QString>("metin");
        QTest::newRow("sonradan eklenen kişi") << "kisi"
                                               << "1 personel işaretlenmedi.";
        QTest::newRow("bozuk çalışma saati") << "saat"
                                             << "Saat hatalı: 25:00";
        QTest::newRow("uzun mola") << "mola"
                                   << "Mola süresi çalışma süresinden uzun olamaz.";
    }
    void kaydedilemedi()
    {
        QFETCH(QString, bozan);
        QFETCH(QString, metin);
        veri::Veri& v = f->v();
        kisiler_ekle(v, 2);
        GunlukSoru s(v, BUGUN);
        QVERIFY(goster(&s));
        s.satirlar[0]->dugme(QStringLiteral("mesai"))->click();
        s.satirlar[0]->mesai->setValue(2);
        s.satirlar[1]->dugme(QStringLiteral("yarim"))->click();
        // The roll and the settings were read when the window was built.
        qint64 yeni = 0;
        // The new person started on 1 March and so belongs to the roll of 4 March, but the open
        // window has no row for them. The save checks the roll as it is now, finds one person
        // without an answer and refuses.
        if (bozan == QLatin1String("kisi"))
            yeni = P::ekle(v, QStringLiteral("Yeni Gelen"), 100000, QStringLiteral("2026-03-01"));
        else if (bozan == QLatin1String("saat"))
            v.ayar_yaz(QStringLiteral("is_bitis"), QStringLiteral("25:00"));
        else
            v.ayar_yaz(QStringLiteral("mola_dk"), QStringLiteral("600"));
        // Taken after the change above, so the comparison further down covers the refused save
        // alone.
        const QStringList once = dokum(v);

        test::KutuBilgisi b;
        // The answer to the warning is prepared first, since the click does not return while the
        // box is open. bekleyen_kutu() being false afterwards proves that the box really came.
        test::sonraki_kutu_yanitla(QMessageBox::Ok, &b);
        s.kaydet_b->click();
        QVERIFY(!test::bekleyen_kutu());
        QCOMPARE(b.baslik, QStringLiteral("Kaydedilemedi"));
        QCOMPARE(b.metin, metin);
        QCOMPARE(b.simge, QMessageBox::Warning);

        QVERIFY(s.isVisible());
        QVERIFY(!s._kaydedildi);
        QVERIFY(s._one->isActive());
        QCOMPARE(s.satirlar[0]->durum(), std::optional<QString>(QStringLiteral("mesai")));
        QCOMPARE(s.satirlar[0]->mesai_dk(), 120);
        QCOMPARE(s.satirlar[1]->durum(), std::optional<QString>(QStringLiteral("yarim")));
        QVERIFY(s.kaydet_b->isEnabled());
        QCOMPARE(dokum(v), once);
        QVERIFY(!s.close()); // still forced

        // Mended, the same window saves.
        if (bozan == QLatin1String("kisi"))
            P::pasif_yap(v, yeni, QStringLiteral("2026-02-28"));
        else
            v.ayar_yaz(bozan == QLatin1String("saat") ? QStringLiteral("is_bitis") : QStringLiteral("mola_dk"),
                       bozan == QLatin1String("saat") ? QStringLiteral("17:00") : QStringLiteral("60"));
        // The cause has been removed: the person is made passive from 28 February, before the day
        // asked about, or the setting has its old value back. No answer is entered again, so this
        // shows that the refused save left the rows usable.
        s.kaydet_b->click();
        QCOMPARE(s.result(), int(QDialog::Accepted));
        QVERIFY(PU::cevaplandi_mi(v, BUGUN));
    }

    // Errors other than the rules' value errors are not the window's: they
    // reach the error hook and the window stays open, unfinished.
    void veritabani_hatasi_kancaya()
    {
        kisiler_ekle(f->v(), 1);
        GunlukSoru s(f->v(), BUGUN);
        QVERIFY(goster(&s));
        s._hepsi(QStringLiteral("geldi"));
        // Closing the database under the open window makes the save fail with a database error,
        // which the window does not turn into its "Kaydedilemedi" warning.
        f->v().kapat();
        // mouseClick() sends events through the application, as a real click does, while click()
        // would call the slot directly from the test. The error has to take the event path to
        // arrive at the hook.
        QTest::mouseClick(s.kaydet_b, Qt::LeftButton);
        const QStringList kanca = test::kanca_al();
        QCOMPARE(kanca.size(), 1);
        QVERIFY(s.isVisible());
        QVERIFY(!s._kaydedildi);
        QVERIFY(s._one->isActive());
        s.hide(); // the handle is closed: let the fixture go
    }

    // A full disk: the hook gets the Turkish sentence with SQLite's own text,
    // the forced window stays open, and once there is room the same window saves.
    void dolu_disk()
    {
        veri::Veri& v = f->v();
        const qint64 ali = kisiler_ekle(v, 1).at(0);
        // The file may not grow, and attendance rows smaller than a day's save
        // fill what it has until not one more fits.
        v.q(QStringLiteral("PRAGMA max_page_count = ") + v.deger(QStringLiteral("PRAGMA page_count"))->metin());
        // The loop has no end condition of its own: it stops when an insert fails. Each round uses
        // the next day, so the person does not get two rows for one date, and the error code makes
        // sure it was lack of room that ended it.
        for (QDate g(2020, 1, 1);; g = g.addDays(1)) {
            try {
                v.yaz(QStringLiteral("INSERT INTO puantaj (personel_id, tarih, durum, gunluk_dk, kaynak) "
                                     "VALUES (?, ?, 'gelmedi', 480, 'e')"),
                      {ali, g});
            } catch (const hata::VeritabaniHatasi& e) {
                QCOMPARE(e.temelKod(), SQLITE_FULL);
                break;
            }
        }
        GunlukSoru s(v, BUGUN, 1, 1, nullptr, true);
        QVERIFY(goster(&s));
        s._hepsi(QStringLiteral("geldi"));
        QTest::mouseClick(s.kaydet_b, Qt::LeftButton);
        const QStringList kanca = test::kanca_al();
        QCOMPARE(kanca.size(), 1);
        // Only the end of the message is compared, as the hook may put other text in front of it.
        // Both parts matter: the Turkish sentence for the user and SQLite's own words in brackets.
        QVERIFY2(kanca.value(0).endsWith(QStringLiteral("hata::VeritabaniHatasi: Diskte yer kalmadı; değişiklikler "
                                                        "kaydedilemedi (database or disk is full)\n")),
                 qPrintable(kanca.join(QString())));
        QVERIFY(s.isVisible());
        QVERIFY(!s._kaydedildi);
        QVERIFY(!PU::cevaplandi_mi(v, BUGUN));

        // The higher cap gives the file room again. The same button is then clicked without
        // answering anew, so the failed attempt must have left both the rows and the database
        // connection ready for use.
        v.q(QStringLiteral("PRAGMA max_page_count = 1000000"));
        QTest::mouseClick(s.kaydet_b, Qt::LeftButton);
        QTRY_VERIFY(s._kaydedildi);
        QVERIFY(PU::cevaplandi_mi(v, BUGUN));
    }

    // "Kimse çalışmadı": No changes nothing; Yes sets everybody to "gelmedi"
    // and saves (in test mode: the test notice, nothing saved).
    void kimse_calismadi_data()
    {
        QTest::addColumn<int>("kisi");
        QTest::addColumn<bool>("evet");
        QTest::addColumn<bool>("deneme");
        QTest::addColumn<bool>("enter"); // answered with Enter, not a click
        QTest::newRow("hayır") << 3 << false << false << false;
        // Return is sent to the box without choosing a button, so the default one answers. That
        // has to be No, or a stray Enter would mark everybody absent.
        QTest::newRow("Enter: hayır") << 3 << false << false << true;
        QTest::newRow("evet") << 3 << true << false << false;
        QTest::newRow("deneme, evet") << 3 << true << true << false;
        // Even with nobody on the roll this button finishes the day: cevaplandi_mi() becomes true
        // with 0 stored answers. "Kaydet" is disabled for an empty roll, so on a Sunday or holiday
        // this is the way to close such a day.
        QTest::newRow("kimse yok, evet") << 0 << true << false << false;
    }
    void kimse_calismadi()
    {
        QFETCH(int, kisi);
        QFETCH(bool, evet);
        QFETCH(bool, deneme);
        QFETCH(bool, enter);
        veri::Veri& v = f->v();
        const auto id = kisiler_ekle(v, kisi);
        GunlukSoru s(v, PAZAR, 1, 1, nullptr, true, deneme);
        QVERIFY(goster(&s));
        if (kisi > 0)
            s.satirlar[0]->dugme(QStringLiteral("geldi"))->click();
        const QStringList once = dokum(v);

        test::KutuBilgisi soru_b;
        test::KutuBilgisi deneme_b;
        test::sonraki_kutu([&](QWidget* w) {
            auto* k = qobject_cast<QMessageBox*>(w);
            QVERIFY(k);
            soru_b = test::kutu_bilgisi(k);
            // In test mode a second box opens while the click on Yes is still being handled. Its
            // answer has to be registered here, inside the first callback and before that click,
            // or nothing would close it.
            if (evet && deneme)
                test::sonraki_kutu_yanitla(QMessageBox::Ok, &deneme_b);
            if (enter)
                QTest::keyClick(k, Qt::Key_Return);
            else
                k->button(evet ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        dugme(&s, QStringLiteral("Kimse çalışmadı"))->click();
        QVERIFY(!test::bekleyen_kutu());
        QCOMPARE(soru_b.baslik, QStringLiteral("Kimse çalışmadı"));
        QCOMPARE(soru_b.metin, QStringLiteral("8 Mart 2026, Pazar için tüm personel “Gelmedi” olarak kaydedilsin mi?"));
        QCOMPARE(soru_b.simge, QMessageBox::Question);
        QCOMPARE(soru_b.dugmeler.size(), 2);
        // The default button is checked on the box itself as well, so all data rows cover it and
        // not just the one answered with Enter.
        QCOMPARE(soru_b.varsayilan, QMessageBox::No);

        if (!evet) {
            QVERIFY(s.isVisible());
            QCOMPARE(s.satirlar[0]->durum(), std::optional<QString>(QStringLiteral("geldi")));
            QCOMPARE(s.satirlar[1]->durum(), std::nullopt);
            QCOMPARE(dokum(v), once);
            return;
        }
        // The window was opened as forced, and still it closes without a refusal: the answer to
        // the question counts as finishing it.
        QVERIFY(!s.isVisible());
        QCOMPARE(s.result(), int(QDialog::Accepted));
        for (Satir* r : s.satirlar)
            QCOMPARE(r->durum(), std::optional<QString>(QStringLiteral("gelmedi")));
        if (deneme) {
            QCOMPARE(deneme_b.baslik, QStringLiteral("Deneme"));
            QCOMPARE(dokum(v), once);
            return;
        }
        QVERIFY(PU::cevaplandi_mi(v, PAZAR));
        QCOMPARE(PU::gun_cevaplari(v, PAZAR).size(), size_t(kisi));
        for (qint64 pid : id)
            QCOMPARE(PU::gun_cevaplari(v, PAZAR).at(pid).durum, QStringLiteral("gelmedi"));
    }

    // Enter in an hours box only takes the hours: no button of the window is a
    // default one, so no bulk answer and no "Kimse çalışmadı" question follows.
    void enter_gunu_cevaplamaz_data()
    {
        QTest::addColumn<QDate>("tarih");
        QTest::addColumn<int>("tus");
        QTest::newRow("hafta içi, Return") << BUGUN << int(Qt::Key_Return);
        QTest::newRow("hafta içi, Enter") << BUGUN << int(Qt::Key_Enter);
        QTest::newRow("tatil, Return") << PAZAR << int(Qt::Key_Return);
        QTest::newRow("tatil, Enter") << PAZAR << int(Qt::Key_Enter);
    }
    void enter_gunu_cevaplamaz()
    {
        QFETCH(QDate, tarih);
        QFETCH(int, tus);
        veri::Veri& v = f->v();
        kisiler_ekle(v, 3);
        const QStringList once = dokum(v);
        GunlukSoru s(v, tarih);
        QVERIFY(goster(&s));
        QTRY_VERIFY(s.isActiveWindow());
        // Both properties need checking. In a QDialog a push button is autoDefault unless told
        // otherwise, and such a button can become the default one and be pressed by Enter although
        // isDefault() was false at first.
        for (QPushButton* b : s.findChildren<QPushButton*>())
            QVERIFY2(!b->isDefault() && !b->autoDefault(), qPrintable(b->text()));

        // Watches for boxes opened from here on and notes them in acilan. Without it an unexpected
        // question would block the test, since no callback has been registered to answer it.
        test::BeklenmeyenKutu b(&s);
        QTest::mouseClick(s.satirlar[0]->dugme(QStringLiteral("mesai")), Qt::LeftButton);
        QDoubleSpinBox* saat = s.satirlar[0]->mesai;
        QTRY_COMPARE(QApplication::focusWidget(), saat);
        // Typing works without clearing the box, because the prompt "süre?" is selected when the
        // focus arrives. The 2 becomes 2 hours, the 120 minutes expected below.
        QTest::keyClicks(saat, QStringLiteral("2"));
        // Key_Enter is the key on the number pad, and a real press carries the keypad modifier.
        // Key_Return comes without one.
        const auto kip = tus == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        QTest::keyClick(saat, Qt::Key(tus), kip);
        QTest::keyClick(saat, Qt::Key(tus), kip); // a second one changes nothing either
        QCOMPARE(b.acilan, QStringList());
        QCOMPARE(QApplication::focusWidget(), saat);

        QCOMPARE(s.satirlar[0]->durum(), std::optional<QString>(QStringLiteral("mesai")));
        QCOMPARE(s.satirlar[0]->mesai_dk(), 120);
        QCOMPARE(s.satirlar[1]->durum(), std::nullopt);
        QCOMPARE(s.satirlar[2]->durum(), std::nullopt);
        QVERIFY(s.isVisible());
        QVERIFY(!s._kaydedildi);
        QCOMPARE(dokum(v), once);
        // Nor did any key press make a button the default on the way.
        for (QPushButton* d : s.findChildren<QPushButton*>())
            QVERIFY2(!d->isDefault(), qPrintable(d->text()));
    }

    // Enter on a button the keyboard is on presses that one button and nothing else.
    void enter_odaktaki_dugme()
    {
        veri::Veri& v = f->v();
        const auto id = kisiler_ekle(v, 3);
        GunlukSoru s(v, BUGUN, 1, 1, nullptr, true);
        QVERIFY(goster(&s));
        QTRY_VERIFY(s.isActiveWindow());
        test::BeklenmeyenKutu b(&s);
        QPushButton* geldi = s.satirlar[1]->dugme(QStringLiteral("geldi"));
        geldi->setFocus();
        // autoDefault is off, so a plain QPushButton need not react to Enter by itself. This test
        // demands that the focused button does, which keeps the window usable from the keyboard.
        QTest::keyClick(geldi, Qt::Key_Return);
        QTRY_COMPARE(s.satirlar[1]->durum(), std::optional<QString>(QStringLiteral("geldi")));
        QCOMPARE(s.satirlar[0]->durum(), std::nullopt);
        QCOMPARE(s.satirlar[2]->durum(), std::nullopt);
        QVERIFY(!PU::cevaplandi_mi(v, BUGUN));

        s.satirlar[0]->dugme(QStringLiteral("gelmedi"))->click();
        s.satirlar[2]->dugme(QStringLiteral("yarim"))->click();
        s.kaydet_b->setFocus();
        QTest::keyClick(s.kaydet_b, Qt::Key_Enter, Qt::KeypadModifier);
        QTRY_VERIFY(s._kaydedildi);
        QCOMPARE(b.acilan, QStringList());
        // Person 1 was answered by Enter alone and person 2 by a click; the stored answers confirm
        // that the second Enter pressed "Kaydet" and did not alter a row.
        QCOMPARE(PU::gun_cevaplari(v, BUGUN).at(id[1]).durum, QStringLiteral("geldi"));
        QCOMPARE(PU::gun_cevaplari(v, BUGUN).at(id[2]).durum, QStringLiteral("yarim"));
    }

    // Test mode: looks like the question, writes nothing at all.
    void deneme_yazmaz()
    {
        veri::Veri& v = f->v();
        const auto id = kisiler_ekle(v, 3);
        // A real earlier answer is stored first, so the dump below would also show it being
        // changed or removed, not only new rows being added.
        PU::tek_degistir(v, id[0], BUGUN, QStringLiteral("yarim"));
        const QStringList once = dokum(v);
        GunlukSoru s(v, BUGUN, 1, 1, nullptr, false, true);
        QVERIFY(goster(&s));
        s.satirlar[1]->dugme(QStringLiteral("mesai"))->click();
        s.satirlar[1]->mesai->setValue(3);
        s.satirlar[2]->dugme(QStringLiteral("gelmedi"))->click();
        test::resim_kaydet(&s, QStringLiteral("pencere"));
        test::KutuBilgisi b;
        test::sonraki_kutu_yanitla(QMessageBox::Ok, &b);
        s.kaydet_b->click();
        QVERIFY(!test::bekleyen_kutu());
        QCOMPARE(b.baslik, QStringLiteral("Deneme"));
        QCOMPARE(b.metin, QStringLiteral("Deneme penceresiydi, hiçbir şey kaydedilmedi.\nSoru her gün ayarlanan "
                                         "saatte bu şekilde açılır."));
        QCOMPARE(b.simge, QMessageBox::Information);
        QCOMPARE(s.result(), int(QDialog::Accepted));
        // _kaydedildi is true although nothing was stored. The flag means that the window is
        // finished, as vazgec_yazmaz() confirms for "Vazgeç"; whether a day has been saved must be
        // asked of PU::cevaplandi_mi().
        QVERIFY(s._kaydedildi);
        QCOMPARE(dokum(v), once);
    }

    void vazgec_yazmaz()
    {
        veri::Veri& v = f->v();
        kisiler_ekle(v, 3);
        const QStringList once = dokum(v);
        GunlukSoru s(v, BUGUN, 1, 1, nullptr, false);
        QVERIFY(goster(&s));
        s._hepsi(QStringLiteral("geldi"));
        dugme(&s, QStringLiteral("Vazgeç"))->click();
        QCOMPARE(s.result(), int(QDialog::Rejected));
        QVERIFY(s._kaydedildi);
        QVERIFY(!s.isVisible());
        QCOMPARE(dokum(v), once);
    }

    // ---- the forced guards ----

    void zorla_kapanmaz()
    {
        kisiler_ekle(f->v(), 2);
        GunlukSoru s(f->v(), BUGUN, 2, 3);
        QVERIFY(goster(&s));
        test::resim_kaydet(&s, QStringLiteral("zorla"));
        // close() returns false when the close event is refused. Escape and reject() are tried
        // separately, because in a QDialog they end the window without a close event, so refusing
        // that event alone would not hold it.
        QVERIFY(!s.close());
        QVERIFY(s.isVisible());
        QTest::keyClick(&s, Qt::Key_Escape);
        QVERIFY(s.isVisible());
        // Escape is sent to a button inside a row this time. A key the child does not use travels
        // up to the window, so this route must be blocked as well.
        QTest::keyClick(s.satirlar[0]->dugme(QStringLiteral("geldi")), Qt::Key_Escape);
        QVERIFY(s.isVisible());
        s.reject();
        QVERIFY(s.isVisible());
        QVERIFY(!s._kaydedildi);
        QVERIFY(s._one->isActive());

        // Saved, it is finished: nothing brings it back, and closing is let through.
        s._hepsi(QStringLiteral("gelmedi"));
        s.kaydet_b->click();
        QCOMPARE(s.result(), int(QDialog::Accepted));
        QVERIFY(!s._one->isActive());
        // Calling the timer's function directly stands for a late tick. It must do nothing once
        // the window is finished.
        s._one_getir();
        QVERIFY(!s.isVisible());
        // Escape stays dropped once finished: it cannot turn the result into Rejected.
        QTest::keyClick(&s, Qt::Key_Escape);
        QCOMPARE(s.result(), int(QDialog::Accepted));
        QVERIFY(s.close());
    }

    // Not forced or in test: close, Escape and reject() all end it with Rejected.
    void zorlamasiz_kapanir_data()
    {
        QTest::addColumn<bool>("deneme");
        QTest::addColumn<QString>("nasil");
        // Two modes times three ways of leaving make six rows, named for example "deneme, Escape".
        // Each must give the same result, so there is no expected-value column.
        for (const bool d : {false, true})
            for (const char* n : {"close", "Escape", "reject"})
                QTest::addRow("%s, %s", d ? "deneme" : "zorlamasız", n) << d << QString::fromLatin1(n);
    }
    void zorlamasiz_kapanir()
    {
        QFETCH(bool, deneme);
        QFETCH(QString, nasil);
        kisiler_ekle(f->v(), 1);
        GunlukSoru s(f->v(), BUGUN, 1, 1, nullptr, false, deneme);
        QVERIFY(goster(&s));
        if (nasil == QLatin1String("close"))
            QVERIFY(s.close());
        else if (nasil == QLatin1String("Escape"))
            QTest::keyClick(&s, Qt::Key_Escape);
        else
            s.reject();
        QVERIFY(!s.isVisible());
        QCOMPARE(s.result(), int(QDialog::Rejected));
        QVERIFY(!PU::cevaplandi_mi(f->v(), BUGUN));
    }

    // A forced window with nobody on the roll could never be saved: it can
    // be left, and the day stays pending.
    void kimse_yok_zorla_birakilir()
    {
        GunlukSoru s(f->v(), BUGUN);
        QVERIFY(!s.zorla);
        QVERIFY(!s.kaydet_b->isEnabled());
        // Nobody on the roll means nobody is missing, hence the reassuring text. The save button
        // stays disabled all the same, so an empty roll needs a condition of its own beside the
        // count of unfinished rows.
        QCOMPARE(s.mesaj->text(), QStringLiteral("Herkes işaretlendi."));
        QVERIFY(goster(&s));
        test::resim_kaydet(&s, QStringLiteral("pencere"));
        QVERIFY(s.close());
        QCOMPARE(s.result(), int(QDialog::Rejected));
        QVERIFY(!PU::cevaplandi_mi(f->v(), BUGUN));
    }

    // A minimised forced window comes back as soon as control returns to the
    // event loop; the others stay minimised.
    void simge_durumu_data()
    {
        QTest::addColumn<bool>("zorla");
        QTest::newRow("zorla") << true;
        QTest::newRow("zorlamasız") << false;
    }
    void simge_durumu()
    {
        QFETCH(bool, zorla);
        kisiler_ekle(f->v(), 1);
        GunlukSoru s(f->v(), BUGUN, 1, 1, nullptr, zorla);
        QVERIFY(goster(&s));
        if (zorla)
            s._one->start(); // a full interval ahead: only the undo itself can restore it in time
        s.showMinimized();
        QVERIFY(s.isMinimized()); // not undone inside the state change
        if (zorla) {
            // The limit is 2500 / 5 = 500 ms, and the timer was restarted just before with its
            // full 2500 ms. If the window is back within that time, the reaction to the minimise
            // did it and not the timer.
            QTRY_VERIFY_WITH_TIMEOUT(!s.isMinimized(), soru::ONE_GETIR_MS / 5);
            QVERIFY(s.isVisible());
        } else {
            QTest::qWait(50);
            QVERIFY(s.isMinimized());
        }
    }

    // Shown, the window is centred on its screen's available area, raised and
    // activated; shown again after being moved, it is centred again. (The
    // offscreen platform's frame shifts the result by a pixel or two.)
    void ortalanir()
    {
        kisiler_ekle(f->v(), 3);
        GunlukSoru s(f->v(), BUGUN, 1, 1, nullptr, false);
        const auto uzaklik = [&s] {
            // The distance is the sum of the horizontal and vertical offsets between the two
            // centres. The frame is measured, not the content, so the title bar counts towards the
            // centring.
            return (s.frameGeometry().center() - s.screen()->availableGeometry().center()).manhattanLength();
        };
        const auto ortada = [&] { return uzaklik() <= 8; };
        s.move(0, 0);
        QVERIFY(goster(&s));
        QVERIFY(ortada());
        QTRY_VERIFY(s.isActiveWindow());
        s.hide();
        // Moved while hidden, and checked to be off centre first; otherwise the second showing
        // would prove nothing.
        s.move(5, 5);
        QVERIFY(!ortada());
        QVERIFY(goster(&s));
        QVERIFY(ortada());
    }

    // The timer brings a forced window back to the front after the user
    // switched away; a window that is not forced stays behind.
    void one_getirir_data()
    {
        QTest::addColumn<bool>("zorla");
        QTest::newRow("zorla") << true;
        QTest::newRow("zorlamasız") << false;
    }
    void one_getirir()
    {
        QFETCH(bool, zorla);
        kisiler_ekle(f->v(), 1);
        GunlukSoru s(f->v(), BUGUN, 1, 1, nullptr, zorla);
        QVERIFY(goster(&s));
        QTRY_VERIFY(s.isActiveWindow());
        QWidget baska;
        baska.resize(200, 100);
        QVERIFY(goster(&baska));
        baska.activateWindow();
        QTRY_VERIFY(baska.isActiveWindow());
        QVERIFY(!s.isActiveWindow());
        if (zorla) {
            // Two full intervals, 5000 ms, are allowed: the next tick can be up to one interval
            // away, and the rest is room for the activation to take effect.
            QTRY_VERIFY_WITH_TIMEOUT(s.isActiveWindow(), soru::ONE_GETIR_MS * 2);
        } else {
            // The stopped timer is the real evidence here. The 100 ms wait is far shorter than an
            // interval and would not notice a running timer.
            QVERIFY(!s._one->isActive());
            QTest::qWait(100);
            QVERIFY(baska.isActiveWindow());
        }
    }

    // With its own warning or question open, the forced window does not push
    // itself over that box.
    void one_getir_kutunun_ustune_cikmaz()
    {
        kisiler_ekle(f->v(), 1);
        GunlukSoru s(f->v(), PAZAR);
        QVERIFY(goster(&s));
        QTRY_VERIFY(s.isActiveWindow());
        bool bakildi = false;
        test::sonraki_kutu([&](QWidget* w) {
            QTRY_VERIFY(w->isActiveWindow());
            // Called directly, so the test need not wait 2500 ms with the box open. The short wait
            // afterwards lets a wrongly requested activation take effect before the check.
            s._one_getir();
            QTest::qWait(50);
            QVERIFY(w->isActiveWindow());
            QVERIFY(!s.isActiveWindow());
            bakildi = true;
            qobject_cast<QMessageBox*>(w)->button(QMessageBox::No)->click();
        });
        dugme(&s, QStringLiteral("Kimse çalışmadı"))->click();
        // A failed check inside the callback leaves only the callback, not this function. bakildi
        // is set after the last of them, so this line shows that the box opened and the checks
        // were passed.
        QVERIFY(bakildi);
        QVERIFY(s.isVisible());
    }
};

// The class is declared in a .cpp with Q_OBJECT, so the moc output for it has to be included after
// the declaration, at the end here. Without it the slots would not be known to Qt and the program
// would not link.
ZELVORANT_PENCERE_TESTI(SoruTesti)
#include "soru_testi.moc"
