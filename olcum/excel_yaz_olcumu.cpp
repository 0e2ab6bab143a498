// The yearly export and the daily backup on the large file.
#include "olcum/olcum.h"

#include "cekirdek/excel_yaz.h"
#include "cekirdek/puantaj.h"
#include "cekirdek/yedek.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Resident memory of the process in kB ("VmRSS" or the peak "VmHWM"), 0
// where the system does not tell.
qint64 bellek_kb(const char* alan)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray ad = QByteArray(alan) + ':';
    for (const QByteArray& satir : f.readAll().split('\n'))
        if (satir.startsWith(ad))
            return satir.mid(ad.size()).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// Starts a new peak for VmHWM (Linux); false where that is not offered.
bool tepeyi_sifirla()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

const int kayit = olcum::kaydet(30, "excel_yaz", [](olcum::Ortam& o) {
    const QString yol = QDir(o.klasor).filePath(QStringLiteral("olcum_disa.xlsx"));
    const double disa = olcum::medyan_ms(5, [&] { excel::disa_aktar(o.v, yol, o.son.year()); });
    olcum::yaz(QStringLiteral("disa_aktar: bir yıl, herkes (%1 KB)").arg(QFileInfo(yol).size() / 1024), disa, 600);
    // Where an export's time goes: the all-time balances, the year's own
    // reads, then building and saving the workbook.
    olcum::yaz(QStringLiteral("  tüm zamanların bakiyeleri (puantaj::ozetler)"),
               olcum::medyan_ms(5, [&] { puantaj::ozetler(o.v); }));
    {
        // The two halves of a year: reading (the backup's thread) and building
        // and saving the workbook (a helper thread, alongside the next read).
        excel::YillarYazicisi yazici(o.v);
        yazici.hazirla(yol, o.son.year()); // the once-only reads
        std::function<void()> is;
        olcum::yaz(QStringLiteral("  okuma (bir yıl)"),
                   olcum::medyan_ms(5, [&] { is = yazici.hazirla(yol, o.son.year()); }));
        // a job runs once: each run gets its own, read outside the figure
        std::vector<double> sureler;
        for (int i = 0; i < 5; ++i) {
            is = yazici.hazirla(yol, o.son.year());
            QElapsedTimer t;
            t.start();
            is();
            sureler.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        std::sort(sureler.begin(), sureler.end());
        olcum::yaz(QStringLiteral("  kitap yazma (bir yıl)"), sureler[sureler.size() / 2]);
    }

    // The backup folder goes under the scratch folder for the figure.
    const QByteArray eski = qgetenv("ZELVORANT_RIREVOR_VERI");
    const bool vardi = qEnvironmentVariableIsSet("ZELVORANT_RIREVOR_VERI");
    qputenv("ZELVORANT_RIREVOR_VERI", QFile::encodeName(QDir(o.klasor).filePath(QStringLiteral("veri"))));
    qsizetype dosya = 0;
    const bool tepe = tepeyi_sifirla();
    const qint64 once_kb = bellek_kb("VmRSS");
    const double al = olcum::medyan_ms(3, [&] { dosya = yedek::al(o.v, o.son).size(); });
    olcum::yaz(QStringLiteral("yedek al: %1 dosya (yıl kitapları ve kopya)").arg(dosya), al, 2500);
    if (tepe)
        std::printf("  yedek al, bellek: önce %lld MB, tepe %lld MB, artış %lld MB (hedef <= 150 MB)\n", once_kb / 1024,
                    bellek_kb("VmHWM") / 1024, (bellek_kb("VmHWM") - once_kb) / 1024);
    if (vardi)
        qputenv("ZELVORANT_RIREVOR_VERI", eski);
    else
        qunsetenv("ZELVORANT_RIREVOR_VERI");
});

} // namespace
