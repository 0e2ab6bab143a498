// The few operating-system services the error reports and the update notices
// need: the system's own description, and handing an address to the desktop
// (a "mailto:" draft, a local folder, a web page).
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace platform {

// The operating system as the error report names it.
struct Sistem
{
    QString ad;        // "Windows", "Linux"
    QString surum;     // release: "10", "6.1.0-18-amd64"
    QString tam_surum; // full version: "10.0.19045", "#1 SMP PREEMPT_DYNAMIC Debian …"
    QString makine;    // "AMD64", "x86_64"
};
Sistem sistem();

// Every address the program hands to the desktop goes through one opener, so
// the tests can see what would have been opened. Returns the opener's answer.
bool ac(const QUrl& adres);

using Acici = std::function<bool(const QUrl& adres)>;
// Replaces the opener and returns the previous one; an empty function restores
// the desktop's own (QDesktopServices::openUrl).
Acici acici_ayarla(Acici yeni);

} // namespace platform
