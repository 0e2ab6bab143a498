#include "arayuz/ana/simge.h"

#include <QMenu>

namespace ana {

namespace {

SimgeYapici& yapici()
{
    static SimgeYapici y;
    return y;
}

} // namespace

TepsiSimgesi::TepsiSimgesi(QObject* ust) : Simge(ust), tepsi(new QSystemTrayIcon(this))
{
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
