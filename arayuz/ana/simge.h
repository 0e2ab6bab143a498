// The notification-area icon as the controller sees it: the system's tray icon
// in the program, an in-memory one where there is no tray (tests, offscreen).
#pragma once

#include <QIcon>
#include <QList>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QSystemTrayIcon>

#include <functional>

namespace ana {

class Simge : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void simge_ayarla(const QIcon& ikon) = 0;
    virtual void ipucu_ayarla(const QString& ipucu) = 0;
    // The context menu; the icon does not own it.
    virtual void menu_ayarla(QMenu* menu) = 0;
    virtual void goster() = 0;
    virtual void gizle() = 0;
    virtual bool gorunur() const = 0;
    // A balloon message beside the icon for sure_ms.
    virtual void balon(const QString& baslik, const QString& metin, QSystemTrayIcon::MessageIcon tur, int sure_ms) = 0;

signals:
    // A click on the icon, with the system's reason (click, double click, context menu, ...).
    void etkinlesti(QSystemTrayIcon::ActivationReason neden);
};

// The system's tray icon. Its clicks and its menu reach the program also
// while an application-modal window waits (the forced question, the opening
// window), on an XEmbed tray too.
class TepsiSimgesi : public Simge
{
    Q_OBJECT
public:
    explicit TepsiSimgesi(QObject* ust = nullptr);

    void simge_ayarla(const QIcon& ikon) override;
    void ipucu_ayarla(const QString& ipucu) override;
    void menu_ayarla(QMenu* menu) override;
    void goster() override;
    void gizle() override;
    bool gorunur() const override;
    void balon(const QString& baslik, const QString& metin, QSystemTrayIcon::MessageIcon tur, int sure_ms) override;

    QSystemTrayIcon* const tepsi;
};

// An icon that only remembers what it was told; its menu's actions and its
// activations are driven by hand.
class BellekSimgesi : public Simge
{
    Q_OBJECT
public:
    using Simge::Simge;

    struct Balon
    {
        QString baslik;
        QString metin;
        QSystemTrayIcon::MessageIcon tur = QSystemTrayIcon::NoIcon;
        int sure_ms = 0;
    };

    void simge_ayarla(const QIcon& i) override { ikon = i; }
    void ipucu_ayarla(const QString& i) override { ipucu = i; }
    void menu_ayarla(QMenu* m) override { menu = m; }
    void goster() override { acik = true; }
    void gizle() override { acik = false; }
    bool gorunur() const override { return acik; }
    void balon(const QString& baslik, const QString& metin, QSystemTrayIcon::MessageIcon tur, int sure_ms) override
    {
        balonlar.append({baslik, metin, tur, sure_ms});
    }

    QIcon ikon;
    QString ipucu;
    QPointer<QMenu> menu;
    bool acik = false;
    QList<Balon> balonlar;
};

// Makes the controller's icon, parented to ust.
using SimgeYapici = std::function<Simge*(QObject* ust)>;
// The system's tray icon (or what the maker set below gives).
Simge* simge_yap(QObject* ust);
// Tests put another maker in place and get the previous one back; an empty
// function restores simge_yap's own choice.
SimgeYapici simge_yapici_ayarla(SimgeYapici yeni);

} // namespace ana
