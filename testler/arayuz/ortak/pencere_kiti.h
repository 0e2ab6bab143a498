// The window-test kit: the program's own application object under a test
// main, a fixture with a fresh data file and a pinned clock, a record of what
// reached the error hook, and helpers that drive modal boxes and popups
// without ever hanging the suite.
#pragma once

#include "ortak/yardimci.h"

#include <QAbstractButton>
#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QListWidget;
class QWidget;

namespace test {

// ---- the error hook ----

// The error texts that reached the program's error hook since the last clear.
QStringList& kanca_kaydi();
// Takes the record and empties it.
QStringList kanca_al();
// The parent the error window was given last (the active window, or null).
QWidget* kanca_ustu();
// Runs inside the error window's stand-in, after the text is recorded: what
// happens while the window is open. The fixture empties it; so does an empty
// function.
void kanca_sirasinda(std::function<void()> f);

// In cleanup(): nothing may have reached the hook unless the test took it.
#define KANCA_BOS()                                                                                                    \
    do {                                                                                                               \
        const QStringList kanca_ = test::kanca_al();                                                                   \
        QVERIFY2(kanca_.isEmpty(), qPrintable(kanca_.join(QStringLiteral("\n----\n"))));                               \
    } while (false)

// ---- the test main ----

// Builds the program's application object (its notify hands escaping errors
// to the hook), sets the Turkish default locale before any widget, loads Qt's
// Turkish texts as the program does ("Evet", "Hayır", "İptal"), isolates the
// per-user settings and the data folder, applies the theme, points the error
// window at kanca_kaydi, then runs the test object.
int pencere_testi_calistir(int argc, char** argv, const std::function<int(int, char**)>& calistir);

#define ZELVORANT_PENCERE_TESTI(Sinif)                                                                                 \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        return test::pencere_testi_calistir(argc, argv, [](int c, char** a) {                                          \
            Sinif t;                                                                                                   \
            return QTest::qExec(&t, c, a);                                                                             \
        });                                                                                                            \
    }

// ---- the fixture ----

// A fresh data file in a temporary folder that is also the data folder of
// the run (backups land beside it), the clock pinned, the hook record empty.
class Fikstur
{
public:
    // Default moment: Wednesday 4 March 2026, 10:00.
    explicit Fikstur(const QDateTime& an = QDateTime(QDate(2026, 3, 4), QTime(10, 0)));
    ~Fikstur();
    Fikstur(const Fikstur&) = delete;
    Fikstur& operator=(const Fikstur&) = delete;

    veri::Veri& v() { return m_vt.v(); }
    veri::Veri* operator->() { return &m_vt.v(); }
    QString klasor() const { return m_vt.klasor(); }
    QString yol() const { return m_vt.yol(); }
    void yeniden_ac() { m_vt.yeniden_ac(); }

    // Moves the pinned clock.
    void saat(const QDateTime& an) { m_saat.ayarla(an); }
    void saat(const QString& iso)
    {
        m_saat.ayarla(QDateTime::fromString(QString(iso).replace(u' ', u'T'), Qt::ISODate));
    }

private:
    GeciciVeri m_vt;
    SabitSaat m_saat;
    QByteArray m_onceki_klasor;
};

// ---- modal boxes and popups ----

// What a message box showed.
struct KutuBilgisi
{
    QString baslik;
    QString metin;
    QMessageBox::Icon simge = QMessageBox::NoIcon;
    QStringList dugmeler;                                           // texts, mnemonics removed
    QMessageBox::StandardButton varsayilan = QMessageBox::NoButton; // the default button, when standard
    QString bilgi;                                                  // the informative text
    QString ayrinti;                                                // the detailed text
    QWidget* ust = nullptr;                                         // the parent widget, for comparing only
};
KutuBilgisi kutu_bilgisi(QMessageBox* kutu);

// Waits for the next modal window or popup menu that is not the one active
// now (or, with haric, not that one), saves its picture and runs eylem on it
// once. When none appears within sure_ms, or eylem left it open and nothing
// else closes it within sure_ms, the test fails and every modal window and
// popup is closed, so exec() returns instead of hanging.
void sonraki_kutu(std::function<void(QWidget*)> eylem, int sure_ms = 10000, QWidget* haric = nullptr);

// The next message box: records what it showed into *bilgi (when given) and
// presses the standard button (or, with a text, the button of that text).
void sonraki_kutu_yanitla(QMessageBox::StandardButton dugme, KutuBilgisi* bilgi = nullptr);
void sonraki_kutu_bas(const QString& dugme_yazisi, KutuBilgisi* bilgi = nullptr);

// Whether a box the kit waits for is still pending (for QTRY_VERIFY(!test::bekleyen_kutu())).
bool bekleyen_kutu();
// Drops every wait that has not found its box yet, so that it cannot act on a
// later test's window; true when there was one. The fixture does it when it
// ends; a test without a fixture calls it in cleanup().
bool bekleyenleri_birak();

// Presses the button yazi under kok, which must open a message box at once
// (inside the click); answers it with yanit and returns what it showed. When
// no box opened the test fails and the wait is dropped.
KutuBilgisi bas_yanitla(QWidget* kok, const QString& yazi, QMessageBox::StandardButton yanit = QMessageBox::Ok);
// Presses the button yazi under kok, which must open no modal window: one that
// opens anyway is closed and fails the test with its text.
bool bas_kutusuz(QWidget* kok, const QString& yazi);
// Runs f, which must open no modal window or popup: one that opens anyway is
// closed and fails the test with its text. For commands no button reaches.
bool kutusuz(const std::function<void()>& f);

// Rejects or closes every open modal window and popup, innermost first.
void kutulari_kapat();

// ---- popup menus ----

// The action of m whose text (mnemonics removed) is yazi, or nullptr.
QAction* menu_ogesi(QMenu* m, const QString& yazi);
// On a popup found by sonraki_kutu: chooses the entry of that text as a user
// would (Return on it), or dismisses the menu (Escape) when yazi is empty. Fails
// the test and closes the menu when w is no menu or has no such enabled entry.
void menu_sec(QWidget* w, const QString& yazi);
// The next popup menu: its entry texts into *ogeler (when given; mnemonics
// removed, a separator as the empty text), then menu_sec.
void sonraki_menu_sec(const QString& yazi, QStringList* ogeler = nullptr);

// Runs the application's own event loop, as the program does, until something
// calls QCoreApplication::exit; after sure_ms every box is closed and the loop
// ends with 99.
int olay_dongusu(const std::function<void()>& baslangic, int sure_ms = 15000);

// While it lives, closes every visible modal window that izinli refuses and
// names it in acilan: a window that must not open fails the test instead of
// hanging it.
class BeklenmeyenKutu
{
public:
    explicit BeklenmeyenKutu(std::function<bool(QWidget*)> izinli);
    // Every modal window but izinli.
    explicit BeklenmeyenKutu(QWidget* izinli);
    QStringList acilan;

private:
    QTimer m_zaman;
};

// ---- finding and pressing ----

// The first visible-or-not button under kok whose text (mnemonic '&' removed)
// is yazi: push buttons, tool buttons, message-box and button-box buttons.
QAbstractButton* dugme(QWidget* kok, const QString& yazi);
// Clicks it; fails the test (returns false) when there is none.
bool bas(QWidget* kok, const QString& yazi);
// A text without its '&' mnemonics.
QString yalin(const QString& yazi);
// The texts of a list's items, in order.
QStringList satirlar(const QListWidget* liste);

// ---- stored data ----

// Every row of every table of the data file (settings and metadata included),
// as text, table by table in a fixed order: compare before and after to show
// that nothing was stored.
QStringList tablolar(veri::Veri& v);

// ---- pixels and pictures ----

QImage resim(QWidget* w);
// Channel-wise difference of at most tolerans.
bool renk_yakin(const QColor& a, const QColor& b, int tolerans = 3);
bool renk_yakin(QRgb a, const QString& b, int tolerans = 3);

// When ZELVORANT_EKRAN_KLASORU is set: grab() of w written there as
// "<program>_<test function>_<ad>.png" for a person to look at.
void resim_kaydet(QWidget* w, const QString& ad);
void resim_kaydet(const QImage& r, const QString& ad);

} // namespace test
