/*
 * Drives modal boxes and popup menus from timers, because a test that opens one is blocked inside
 * its exec() until something acts on the box. A wait sits in g_bekleyenler with a 5 ms timer; the
 * tick that finds a new active window drops the wait, runs the test's action on it and, if the
 * window stays open, starts a second timer that bounds its life. Failures are recorded first and
 * the boxes closed afterwards, so nested loops return. The test main prepares folders, locale and
 * error recorder before running the tests, and a Fikstur resets that recorder.
 */
#include "arayuz/ortak/pencere_kiti.h"

#include "arayuz/tema.h"
#include "baslat/baslat_adimlari.h"
#include "cekirdek/yollar.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <list>

#if defined(__SANITIZE_ADDRESS__)
// Some window tests press buttons whose handlers throw on purpose (the error
// must reach the hook), through QtGui and QtWidgets, which are built without
// exceptions: the locals of QApplication::notify (the mapped mouse event, a
// QPointer to the receiver) are never destroyed. That is Qt's; everything else
// still counts. Qt has no frame pointers, so only the slow unwinder sees the
// frames these rules match: the build turns it on for the tests that need it
// (it makes every allocation slow).
extern "C" __attribute__((used, visibility("default"))) const char* __lsan_default_suppressions()
{
    return "leak:QSinglePointEvent::QSinglePointEvent\n"
           "leak:QAccessibleObject::QAccessibleObject\n"
           "leak:QMutableEventPoint::detach\n";
}
#endif

namespace test {

namespace {

// Filled by the handler that pencere_testi_calistir installs. The Fikstur constructor resets this
// list together with the two globals below, so one test's errors do not count in the next.
QStringList g_kanca;
// The QPointer becomes null when the widget is destroyed, so kanca_ustu() cannot hand out a
// dangling parent.
QPointer<QWidget> g_kanca_ustu;
std::function<void()> g_kanca_sirasinda;

// The waits that have not found their box yet.
struct Bekleyen
{
    // Null once birak() has let the timer go; that is how a second release is recognised.
    QTimer* zaman = nullptr;
};
std::list<std::shared_ptr<Bekleyen>> g_bekleyenler;

// A menu opened from a dialog leaves that dialog as the active modal widget, so the popup is asked
// for first; otherwise a wait would keep seeing the dialog and miss the menu.
QWidget* etkin()
{
    if (QWidget* p = QApplication::activePopupWidget())
        return p;
    return QApplication::activeModalWidget();
}

void birak(const std::shared_ptr<Bekleyen>& b)
{
    g_bekleyenler.remove(b);
    if (b->zaman) {
        b->zaman->stop();
        // sonraki_kutu releases the wait from inside this timer's own timeout, where a direct
        // delete would destroy the lambda that is still running.
        b->zaman->deleteLater();
        b->zaman = nullptr;
    }
}

void basarisiz(const QString& neden)
{
    // qFail is called directly because the QFAIL macro also returns, and callers still have to
    // close boxes after reporting. The reported location is this line, so the text itself has to
    // tell what went wrong.
    QTest::qFail(qPrintable(neden), __FILE__, __LINE__);
}

QString dosya_adi_parcasi(QString s)
{
    // A whole run of other characters becomes one underscore: "Kutu açık" gives "Kutu_a_k".
    static const QRegularExpression kotu(QStringLiteral("[^A-Za-z0-9_.-]+"));
    s.replace(kotu, QStringLiteral("_"));
    return s;
}

// A box that its action left open must close within sure_ms (a failed check
// inside the action leaves it so); otherwise the test fails and every box is
// closed, so the exec() that runs it returns.
void kapanmasini_bekle(const QPointer<QWidget>& kutu, int sure_ms)
{
    auto* zaman = new QTimer(qApp);
    auto saat = std::make_shared<QElapsedTimer>();
    saat->start();
    zaman->setInterval(5);
    QObject::connect(zaman, &QTimer::timeout, qApp, [zaman, kutu, saat, sure_ms] {
        // A destroyed box makes the QPointer null and a hidden one has already left its exec();
        // both count as closed.
        if (!kutu || !kutu->isVisible()) {
            zaman->stop();
            zaman->deleteLater();
            return;
        }
        if (saat->elapsed() > sure_ms) {
            zaman->stop();
            zaman->deleteLater();
            basarisiz(QStringLiteral("Kutu %1 ms içinde kapanmadı.").arg(sure_ms));
            // The timer is stopped and the failure recorded before this call, so the failure is
            // reported once even if closing the boxes runs further events.
            kutulari_kapat();
        }
    });
    zaman->start();
}

} // namespace

QStringList& kanca_kaydi()
{
    return g_kanca;
}

QStringList kanca_al()
{
    return std::exchange(g_kanca, {});
}

QWidget* kanca_ustu()
{
    return g_kanca_ustu.data();
}

void kanca_sirasinda(std::function<void()> f)
{
    g_kanca_sirasinda = std::move(f);
}

int pencere_testi_calistir(int argc, char** argv, const std::function<int(int, char**)>& calistir)
{
    // Nothing of the run may reach the user's own folders: settings, data, backups.
    QStandardPaths::setTestModeEnabled(true);
    // Both folders are declared before the application object, so they are destroyed after it and
    // still exist while its windows are torn down.
    QTemporaryDir ayar_klasoru;
    QTemporaryDir veri_klasoru;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(ayar_klasoru.path()));
    qputenv(yollar::AYAR_DEGISKENI.toUtf8().constData(), QFile::encodeName(ayar_klasoru.path()));
    qputenv(yollar::VERI_DEGISKENI.toUtf8().constData(), QFile::encodeName(veri_klasoru.path()));
    // Test mode alone puts every test program's settings in one shared
    // ~/.qttest folder: programs run side by side would read each other's
    // window geometry. Each run gets a folder of its own.
    for (const QSettings::Format f : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(f, QSettings::UserScope, ayar_klasoru.path());

    // As the program's own start: the locale before any widget exists.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // Set before the application object exists; with a fixed 96 DPI, font sizes in pixels do not
    // depend on the screen of the machine that runs the tests.
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    baslat::Uygulama app(argc, argv);
    baslat::ceviri_yukle(app); // Qt's own buttons as the user sees them: "Evet", "Hayır", "İptal"
    tema::uygula(app);
    baslat::hata_penceresi_ayarla([](QWidget* ust, const QString& metin) {
        g_kanca << metin;
        g_kanca_ustu = ust;
        // A copy is called, so the function may itself replace or empty g_kanca_sirasinda through
        // kanca_sirasinda() without destroying the code that is running.
        if (const std::function<void()> f = g_kanca_sirasinda)
            f();
    });

    const int sonuc = calistir(argc, argv);

    baslat::hata_penceresi_ayarla({});
    return sonuc;
}

Fikstur::Fikstur(const QDateTime& an) : m_saat(an)
{
    // m_vt is already built when this body runs, so its folder exists. The old value is read
    // before it is overwritten, and the destructor puts it back.
    m_onceki_klasor = qgetenv(yollar::VERI_DEGISKENI.toUtf8().constData());
    qputenv(yollar::VERI_DEGISKENI.toUtf8().constData(), QFile::encodeName(m_vt.klasor()));
    g_kanca.clear();
    g_kanca_ustu = nullptr;
    g_kanca_sirasinda = {};
}

Fikstur::~Fikstur()
{
    // A box the test waited for and never got must not leak into the next test.
    if (bekleyenleri_birak())
        basarisiz(QStringLiteral("Beklenen kutu hiç açılmadı."));
    // Runs before the members are destroyed, so a box that is still open closes while the data
    // file behind it is there.
    kutulari_kapat();
    g_kanca_sirasinda = {};
    qputenv(yollar::VERI_DEGISKENI.toUtf8().constData(), m_onceki_klasor);
}

// Copies everything out of the box, since a test usually reads the result after the box has closed
// and may be gone.
KutuBilgisi kutu_bilgisi(QMessageBox* kutu)
{
    KutuBilgisi b;
    b.baslik = kutu->windowTitle();
    b.metin = kutu->text();
    b.simge = kutu->icon();
    b.bilgi = kutu->informativeText();
    b.ayrinti = kutu->detailedText();
    b.ust = kutu->parentWidget();
    for (QAbstractButton* d : kutu->buttons())
        b.dugmeler << yalin(d->text());
    // A default button that is not a standard one also leaves NoButton here, just as a box without
    // a default does.
    if (QPushButton* v = kutu->defaultButton())
        b.varsayilan = kutu->standardButton(v);
    return b;
}

void sonraki_kutu(std::function<void(QWidget*)> eylem, int sure_ms, QWidget* haric)
{
    auto b = std::make_shared<Bekleyen>();
    g_bekleyenler.push_back(b);
    // The window active now does not count as the next one. As a QPointer it turns null when that
    // window is destroyed, so a new window at the same address is still recognised as new.
    const QPointer<QWidget> onceki = haric ? haric : etkin();
    auto saat = std::make_shared<QElapsedTimer>();
    saat->start();
    b->zaman = new QTimer(qApp);
    b->zaman->setInterval(5);
    QObject::connect(b->zaman, &QTimer::timeout, qApp, [b, onceki, saat, sure_ms, eylem = std::move(eylem)] {
        QWidget* w = etkin();
        if (w && w != onceki.data() && w->isVisible()) {
            // The wait is dropped before the action runs: the action may enter a nested event
            // loop, where this timer would fire again on the same box. It also lets the action
            // register the next wait.
            birak(b);
            resim_kaydet(w, QString::fromLatin1(w->metaObject()->className()));
            // The action usually closes the box and may delete it, so w must not be touched
            // afterwards except through this pointer.
            const QPointer<QWidget> kutu = w;
            eylem(w);
            if (kutu && kutu->isVisible())
                kapanmasini_bekle(kutu, sure_ms);
            return;
        }
        if (saat->elapsed() > sure_ms) {
            birak(b);
            basarisiz(QStringLiteral("Beklenen kutu %1 ms içinde açılmadı.").arg(sure_ms));
            kutulari_kapat();
        }
    });
    b->zaman->start();
}

namespace {

// Shared by both answering helpers: bul picks the button and ne names it in the failure text. A
// window of another type, or a box without that button, fails the test and is closed.
void kutuya_bas(QWidget* w, KutuBilgisi* bilgi, const std::function<QAbstractButton*(QMessageBox*)>& bul,
                const QString& ne)
{
    auto* k = qobject_cast<QMessageBox*>(w);
    if (!k) {
        basarisiz(QStringLiteral("İleti kutusu beklenirken %1 açıldı.")
                      .arg(QString::fromLatin1(w->metaObject()->className())));
        kutulari_kapat();
        return;
    }
    // Read before the click, because the click ends the box's exec().
    if (bilgi)
        *bilgi = kutu_bilgisi(k);
    QAbstractButton* d = bul(k);
    if (!d) {
        basarisiz(QStringLiteral("Kutuda %1 düğmesi yok: %2").arg(ne, kutu_bilgisi(k).dugmeler.join(u',')));
        kutulari_kapat();
        return;
    }
    d->click();
}

} // namespace

void sonraki_kutu_yanitla(QMessageBox::StandardButton dugme, KutuBilgisi* bilgi)
{
    // The lambda copies the bare pointer bilgi, so the caller's record has to outlive the wait.
    sonraki_kutu([=](QWidget* w) {
        kutuya_bas(
            w, bilgi, [dugme](QMessageBox* k) { return k->button(dugme); }, QString::number(int(dugme)));
    });
}

void sonraki_kutu_bas(const QString& dugme_yazisi, KutuBilgisi* bilgi)
{
    sonraki_kutu([=](QWidget* w) {
        kutuya_bas(
            w, bilgi, [dugme_yazisi](QMessageBox* k) { return test::dugme(k, dugme_yazisi); }, dugme_yazisi);
    });
}

bool bekleyen_kutu()
{
    return !g_bekleyenler.empty();
}

bool bekleyenleri_birak()
{
    const bool vardi = !g_bekleyenler.empty();
    while (!g_bekleyenler.empty())
        birak(g_bekleyenler.front());
    return vardi;
}

KutuBilgisi bas_yanitla(QWidget* kok, const QString& yazi, QMessageBox::StandardButton yanit)
{
    KutuBilgisi b;
    sonraki_kutu_yanitla(yanit, &b);
    // The wait just added is the last one; keeping its pointer tells it apart from waits that an
    // outer action registered earlier.
    const std::shared_ptr<Bekleyen> bu = g_bekleyenler.back();
    bas(kok, yazi);
    // A click that opens a box with exec() returns after the box was answered, and by then the
    // wait has left the list. If it is still there, no box came up during the click.
    if (std::find(g_bekleyenler.begin(), g_bekleyenler.end(), bu) != g_bekleyenler.end()) {
        birak(bu);
        basarisiz(QStringLiteral("%1 düğmesi kutu açmadı.").arg(yazi));
    }
    return b;
}

bool bas_kutusuz(QWidget* kok, const QString& yazi)
{
    bool basildi = false;
    // kutusuz() runs first and sets basildi, so the right operand sees the outcome of the press.
    return kutusuz([&] { basildi = bas(kok, yazi); }) && basildi;
}

bool kutusuz(const std::function<void()>& f)
{
    const QPointer<QWidget> onceki = etkin();
    QString beklenmeyen;
    QTimer bekci;
    bekci.setInterval(5);
    QObject::connect(&bekci, &QTimer::timeout, [&] {
        QWidget* w = etkin();
        if (!w || w == onceki.data() || !w->isVisible())
            return;
        // The first window found names the failure; windows that follow from closing it are closed
        // too but not named.
        if (beklenmeyen.isEmpty()) {
            auto* k = qobject_cast<QMessageBox*>(w);
            beklenmeyen = k ? k->text() : QString::fromLatin1(w->metaObject()->className());
        }
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else
            w->close();
        // A window that refuses (a forced question) still ends its exec() when hidden.
        if (w->isVisible())
            w->hide();
    });
    // The timer can fire only while f runs a nested event loop, which is the situation where an
    // unexpected box would hang the test.
    bekci.start();
    f();
    bekci.stop();
    if (!beklenmeyen.isEmpty()) {
        basarisiz(QStringLiteral("Beklenmeyen kutu: %1").arg(beklenmeyen));
        return false;
    }
    return true;
}

QStringList tablolar(veri::Veri& v)
{
    QStringList satirlar;
    for (const char* t : {"meta", "ayar", "personel", "ucret", "puantaj", "soru", "odeme", "duzeltme"}) {
        const QString tablo = QString::fromLatin1(t);
        // Ordering by rowid keeps two snapshots comparable line by line, whatever order SQLite
        // would pick by itself.
        for (const auto& s : v.q(QStringLiteral("SELECT * FROM ") + tablo + QStringLiteral(" ORDER BY rowid"))) {
            QStringList hucre;
            for (const auto& d : s)
                hucre << (d.bos() ? QStringLiteral("NULL") : d.metin());
            satirlar << tablo + u'|' + hucre.join(u'|');
        }
    }
    return satirlar;
}

void kutulari_kapat()
{
    // The bound stops the loop when closing one window keeps opening another, or when a popup
    // refuses to close.
    for (int i = 0; i < 50; ++i) {
        if (QWidget* p = QApplication::activePopupWidget()) {
            p->close();
            continue;
        }
        QWidget* m = QApplication::activeModalWidget();
        if (!m)
            break;
        if (auto* d = qobject_cast<QDialog*>(m))
            d->reject();
        // A window that refuses to be rejected (a forced question) still ends
        // its exec() when hidden.
        if (m->isVisible())
            m->hide();
    }
}

QAction* menu_ogesi(QMenu* m, const QString& yazi)
{
    const QString aranan = yalin(yazi);
    for (QAction* a : m->actions())
        if (!a->isSeparator() && yalin(a->text()) == aranan)
            return a;
    return nullptr;
}

void menu_sec(QWidget* w, const QString& yazi)
{
    auto* m = qobject_cast<QMenu*>(w);
    if (!m) {
        basarisiz(QStringLiteral("Menü beklenirken %1 açıldı.").arg(QString::fromLatin1(w->metaObject()->className())));
        kutulari_kapat();
        return;
    }
    // Escape closes the menu without a choice, so the code that opened it goes on as after a
    // user's dismissal.
    if (yazi.isEmpty()) {
        QTest::keyClick(m, Qt::Key_Escape);
        return;
    }
    QAction* a = menu_ogesi(m, yazi);
    // A disabled entry is refused here because Return on it would choose nothing.
    if (!a || !a->isEnabled()) {
        basarisiz(QStringLiteral("Menüde seçilebilir \"%1\" yok.").arg(yazi));
        kutulari_kapat();
        return;
    }
    m->setActiveAction(a);
    QTest::keyClick(m, Qt::Key_Return);
}

void sonraki_menu_sec(const QString& yazi, QStringList* ogeler)
{
    sonraki_kutu([=](QWidget* w) {
        if (auto* m = qobject_cast<QMenu*>(w); m && ogeler) {
            ogeler->clear();
            for (QAction* a : m->actions())
                *ogeler << (a->isSeparator() ? QString() : yalin(a->text()));
        }
        menu_sec(w, yazi);
    });
}

int olay_dongusu(const std::function<void()>& baslangic, int sure_ms)
{
    QTimer bekci;
    bekci.setSingleShot(true);
    QObject::connect(&bekci, &QTimer::timeout, [] {
        kutulari_kapat();
        QCoreApplication::exit(99);
    });
    bekci.start(sure_ms);
    // The start function runs as the loop's first work, since QCoreApplication::exit() called
    // before exec() has no effect.
    QTimer::singleShot(0, qApp, baslangic);
    return QCoreApplication::exec();
}

// Looks at modal windows but not at popup menus. The timer is a member, so the connection that
// uses this ends with the object.
BeklenmeyenKutu::BeklenmeyenKutu(std::function<bool(QWidget*)> izinli)
{
    QObject::connect(&m_zaman, &QTimer::timeout, [this, izinli = std::move(izinli)] {
        QWidget* m = QApplication::activeModalWidget();
        if (!m || !m->isVisible() || izinli(m))
            return;
        acilan << QString::fromLatin1(m->metaObject()->className());
        if (auto* d = qobject_cast<QDialog*>(m))
            d->reject();
        m->hide();
    });
    m_zaman.start(5);
}

BeklenmeyenKutu::BeklenmeyenKutu(QWidget* izinli) : BeklenmeyenKutu([izinli](QWidget* m) { return m == izinli; }) {}

QStringList satirlar(const QListWidget* liste)
{
    QStringList s;
    for (int i = 0; i < liste->count(); ++i)
        s << liste->item(i)->text();
    return s;
}

QString yalin(const QString& yazi)
{
    QString s;
    s.reserve(yazi.size());
    for (qsizetype i = 0; i < yazi.size(); ++i) {
        if (yazi.at(i) == u'&') {
            // A doubled ampersand stands for one real ampersand: "Kes && &Sil" becomes "Kes &
            // Sil". Searched texts pass through here too, so a caller has to double a literal
            // ampersand as well.
            if (i + 1 < yazi.size() && yazi.at(i + 1) == u'&')
                s += u'&', ++i;
            continue;
        }
        s += yazi.at(i);
    }
    return s;
}

QAbstractButton* dugme(QWidget* kok, const QString& yazi)
{
    if (!kok)
        return nullptr;
    const QString aranan = yalin(yazi);
    // findChildren() leaves out kok itself, so kok is tested separately first.
    if (auto* b = qobject_cast<QAbstractButton*>(kok); b && yalin(b->text()) == aranan)
        return b;
    for (QAbstractButton* b : kok->findChildren<QAbstractButton*>())
        if (yalin(b->text()) == aranan)
            return b;
    return nullptr;
}

bool bas(QWidget* kok, const QString& yazi)
{
    QAbstractButton* b = dugme(kok, yazi);
    if (!b) {
        basarisiz(QStringLiteral("Düğme yok: %1").arg(yazi));
        return false;
    }
    // The true result means that the button was found; click() on a disabled button has no effect.
    b->click();
    return true;
}

QImage resim(QWidget* w)
{
    return w->grab().toImage();
}

bool renk_yakin(const QColor& a, const QColor& b, int tolerans)
{
    // Alpha is left out of the comparison. With a tolerance of 3, channel values 250 and 253 match
    // while 250 and 254 do not.
    return std::abs(a.red() - b.red()) <= tolerans && std::abs(a.green() - b.green()) <= tolerans &&
           std::abs(a.blue() - b.blue()) <= tolerans;
}

bool renk_yakin(QRgb a, const QString& b, int tolerans)
{
    return renk_yakin(QColor::fromRgb(a), QColor(b), tolerans);
}

void resim_kaydet(QWidget* w, const QString& ad)
{
    if (w && !qEnvironmentVariableIsEmpty("ZELVORANT_EKRAN_KLASORU")) {
        // The layouts a change asked for are done first: grab() paints the
        // widgets where they stand, and a tab bar or a table still waiting for
        // its layout would look broken in the picture though it is not on screen.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        resim_kaydet(w->grab().toImage(), ad);
    }
}

void resim_kaydet(const QImage& r, const QString& ad)
{
    const QString klasor = qEnvironmentVariable("ZELVORANT_EKRAN_KLASORU");
    if (klasor.isEmpty())
        return;
    QDir().mkpath(klasor);
    QString kok = QFileInfo(QCoreApplication::applicationFilePath()).baseName();
    if (const char* f = QTest::currentTestFunction())
        kok += u'_' + QString::fromLatin1(f);
    if (const char* e = QTest::currentDataTag())
        kok += u'_' + QString::fromUtf8(e);
    kok += u'_' + ad;
    kok = dosya_adi_parcasi(kok);
    static QHash<QString, int> kullanilan;
    // Counted after the name was cleaned, so two names that clean to the same text still get
    // separate files: "a_b.png", then "a_b_2.png". The count lives as long as the process, so a
    // new run writes over the old pictures.
    const int n = ++kullanilan[kok];
    const QString dosya = n == 1 ? kok : kok + u'_' + QString::number(n);
    r.save(QDir(klasor).filePath(dosya + QStringLiteral(".png")), "PNG");
}

} // namespace test
