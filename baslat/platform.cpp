/*
 * Describes the running operating system and passes addresses to the desktop through one
 * replaceable opener. The description is built afresh on each call, from QSysInfo on Windows and
 * from uname elsewhere. The opener sits in a function-local static behind a single mutex:
 * acici_ayarla swaps it under the lock, and ac uses it when set or falls back to QDesktopServices.
 */
#include "baslat/platform.h"

#include <QDesktopServices>
#include <QMutex>
#include <QSysInfo>

#ifndef Q_OS_WIN
#include <sys/utsname.h>
#endif

namespace platform {

namespace {

QMutex acici_kilidi;
Acici& acici()
{
    static Acici a;
    return a;
}

} // namespace

Sistem sistem()
{
    Sistem s;
#ifdef Q_OS_WIN
    // The names the Windows tools use: "Windows", "10", "10.0.19045", "AMD64".
    s.ad = QStringLiteral("Windows");
    s.surum = QSysInfo::productVersion();
    s.tam_surum = QSysInfo::kernelVersion();
    const QString mimari = QSysInfo::currentCpuArchitecture();
    // An architecture without a case here keeps Qt's own name for it.
    s.makine = mimari == QLatin1String("x86_64")  ? QStringLiteral("AMD64")
               : mimari == QLatin1String("arm64") ? QStringLiteral("ARM64")
                                                  : mimari;
#else
    struct utsname u;
    if (uname(&u) == 0) {
        s.ad = QString::fromLocal8Bit(u.sysname);
        s.surum = QString::fromLocal8Bit(u.release);
        s.tam_surum = QString::fromLocal8Bit(u.version);
        s.makine = QString::fromLocal8Bit(u.machine);
    } else {
        s.ad = QSysInfo::kernelType();
        s.surum = QSysInfo::kernelVersion();
        s.tam_surum = QSysInfo::prettyProductName();
        s.makine = QSysInfo::currentCpuArchitecture();
    }
#endif
    return s;
}

bool ac(const QUrl& adres)
{
    Acici a;
    {
        // The lock covers the copy alone. The mutex is not recursive, so an opener that called ac
        // or acici_ayarla while it was held would deadlock.
        QMutexLocker kilit(&acici_kilidi);
        a = acici();
    }
    if (a)
        return a(adres);
    return QDesktopServices::openUrl(adres);
}

Acici acici_ayarla(Acici yeni)
{
    QMutexLocker kilit(&acici_kilidi);
    Acici onceki = std::move(acici());
    acici() = std::move(yeni);
    return onceki;
}

} // namespace platform
