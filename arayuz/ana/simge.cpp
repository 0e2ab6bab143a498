#include "arayuz/ana/simge.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstring>
#include <utility>

namespace ana {

namespace {

// An application-modal window (the forced question, the opening window, a
// box over them) blocks the window Qt draws the icon in on an XEmbed tray (X11
// without a StatusNotifierItem host) like any other top-level window: its
// clicks and its menu would not reach the program, so "Çıkış" could not be
// chosen while days are asked. Qt leaves a window unblocked when the newest
// modal window is its ancestor, transient ones included; so the tray window is
// made a transient of the newest modal window each time a modal window comes
// (it blocks the tray window with the others, also one Qt made afresh because
// the tray host came back) or goes. The hint reaches no window manager (the
// tray window is embedded and never shown again), and the modal windows keep
// blocking every other window of the program.
class TepsiKilitCozucu : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o->isWindowType() && (e->type() == QEvent::WindowBlocked ||
                                  (e->type() == QEvent::Hide && static_cast<QWindow*>(o)->modality() != Qt::NonModal)))
            sirala();
        return false;
    }

private:
    // Once Qt has finished the showing or hiding at hand: its list of modal
    // windows is up to date by then.
    void sirala()
    {
        if (!std::exchange(m_sirada, true))
            QTimer::singleShot(0, this, [this] {
                m_sirada = false;
                bagla();
            });
    }

    static void bagla()
    {
        QWindow* modal = QGuiApplication::modalWindow();
        if (!modal)
            return;
        const QWidgetList ustler = QApplication::topLevelWidgets();
        for (const QWidget* u : ustler)
            if (std::strcmp(u->metaObject()->className(), "QSystemTrayIconSys") == 0)
                if (QWindow* w = u->windowHandle(); w && w->transientParent() != modal)
                    w->setTransientParent(modal); // Qt works out the blocked state again
    }

    bool m_sirada = false;
};

SimgeYapici& yapici()
{
    static SimgeYapici y;
    return y;
}

} // namespace

TepsiSimgesi::TepsiSimgesi(QObject* ust) : Simge(ust), tepsi(new QSystemTrayIcon(this))
{
    // Qt makes the tray window afresh each time the tray host comes back: the
    // filter watches the whole application, not one window.
    if (qApp)
        qApp->installEventFilter(new TepsiKilitCozucu(this));
    connect(tepsi, &QSystemTrayIcon::activated, this, &Simge::etkinlesti);
}

void TepsiSimgesi::simge_ayarla(const QIcon& ikon)
{
    tepsi->setIcon(ikon);
}

void TepsiSimgesi::ipucu_ayarla(const QString& ipucu)
{
    tepsi->setToolTip(ipucu);
}

void TepsiSimgesi::menu_ayarla(QMenu* menu)
{
    tepsi->setContextMenu(menu);
}

void TepsiSimgesi::goster()
{
    tepsi->show();
}

void TepsiSimgesi::gizle()
{
    tepsi->hide();
}

bool TepsiSimgesi::gorunur() const
{
    return tepsi->isVisible();
}

void TepsiSimgesi::balon(const QString& baslik, const QString& metin, QSystemTrayIcon::MessageIcon tur, int sure_ms)
{
    tepsi->showMessage(baslik, metin, tur, sure_ms);
}

Simge* simge_yap(QObject* ust)
{
    if (const SimgeYapici& y = yapici())
        return y(ust);
    // Always the system's icon, also while no tray is there yet (a start with
    // Windows may come before the task bar): Qt adds it once the tray appears.
    return new TepsiSimgesi(ust);
}

SimgeYapici simge_yapici_ayarla(SimgeYapici yeni)
{
    return std::exchange(yapici(), std::move(yeni));
}

} // namespace ana
