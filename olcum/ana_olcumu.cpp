// Figures of the main window on the large data file: building it with its
// first refresh, selecting another person, a refresh that keeps the selection;
// and the controller's check when nothing is pending.
#include "olcum/olcum.h"

#include "arayuz/ana/ana_pencere.h"
#include "arayuz/ana/denetleyici.h"
#include "arayuz/ana/simge.h"
#include "cekirdek/veri.h"

#include <QApplication>
#include <QListWidget>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

void olc(olcum::Ortam& o)
{
    // The window reads its stored geometry: not the user's own.
    QStandardPaths::setTestModeEnabled(true);
    // The day after the data ends, before the question hour: nothing pending.
    const QDateTime an(o.son.addDays(1), QTime(10, 0));
    veri::saat_ayarla([an] { return an; });

    std::unique_ptr<ana::AnaPencere> w;
    olcum::yaz(QStringLiteral("AnaPencere kurulumu ve ilk yenile (300 kişi)"),
               olcum::medyan_ms(5,
                                [&] {
                                    w.reset();
                                    w = std::make_unique<ana::AnaPencere>(o.v, nullptr);
                                }),
               300);
    w->resize(1480, 820);
    w->show();
    QCoreApplication::processEvents();

    const int n = w->liste->count();
    int i = 0;
    olcum::yaz(QStringLiteral("başka kişiyi seçmek (panelin tümü)"),
               olcum::medyan_ms(21,
                                [&] {
                                    i = (i + 37) % n;
                                    w->liste->setCurrentRow(i);
                                }),
               30);

    const auto secili = w->pid;
    olcum::yaz(QStringLiteral("yenile, seçim korunarak"), olcum::medyan_ms(11, [&] { w->yenile(); }), 150);
    if (w->pid != secili)
        std::printf("  uyarı: seçim korunmadı\n");

    w.reset();

    // The controller in the background, its timers stopped: the check alone.
    // The day's backup counts as taken, as after the first check of a day.
    ana::simge_yapici_ayarla([](QObject* ust) { return new ana::BellekSimgesi(ust); });
    {
        ana::Denetleyici d(o.v, true);
        d.zaman->stop();
        d._yedek_gun = an.date();
        olcum::yaz(QStringLiteral("kontrol, bekleyen gün yok"), olcum::medyan_ms(51, [&] { d.kontrol(); }), 5);
        if (QApplication::activeModalWidget())
            std::printf("  uyarı: bir pencere açıldı\n");
    }
    ana::simge_yapici_ayarla({});
    veri::saat_ayarla({});
}

const int kayit = olcum::kaydet(40, "ana", olc);

} // namespace
