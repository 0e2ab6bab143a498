// Figures of the main window on the large data file: building it with its
// first refresh, selecting another person, a refresh that keeps the selection.
#include "olcum/olcum.h"

#include "arayuz/ana/ana_pencere.h"
#include "cekirdek/veri.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QStandardPaths>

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
    veri::saat_ayarla({});
}

const int kayit = olcum::kaydet(40, "ana", olc);

} // namespace
