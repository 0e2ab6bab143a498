// The yearly export and the daily backup on the large file.
#include "olcum/olcum.h"

#include "cekirdek/excel_yaz.h"
#include "cekirdek/yedek.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

namespace {

const int kayit = olcum::kaydet(30, "excel_yaz", [](olcum::Ortam& o) {
    const QString yol = QDir(o.klasor).filePath(QStringLiteral("olcum_disa.xlsx"));
    const double disa = olcum::medyan_ms(5, [&] { excel::disa_aktar(o.v, yol, o.son.year()); });
    olcum::yaz(QStringLiteral("disa_aktar: bir yıl, herkes (%1 KB)").arg(QFileInfo(yol).size() / 1024), disa, 1000);
    {
        // The two halves of a year: reading (the backup's thread) and building
        // and saving the workbook (its helper thread, alongside the next read).
        excel::YillarYazicisi yazici(o.v);
        std::function<void()> is = yazici.hazirla(yol, o.son.year()); // the once-only reads
        olcum::yaz(QStringLiteral("  okuma (bir yıl)"),
                   olcum::medyan_ms(5, [&] { is = yazici.hazirla(yol, o.son.year()); }));
        olcum::yaz(QStringLiteral("  kitap yazma (bir yıl)"), olcum::medyan_ms(5, [&] { is(); }));
    }

    // The backup folder goes under the scratch folder for the figure.
    const QByteArray eski = qgetenv("ZELVORANT_RIREVOR_VERI");
    const bool vardi = qEnvironmentVariableIsSet("ZELVORANT_RIREVOR_VERI");
    qputenv("ZELVORANT_RIREVOR_VERI", QFile::encodeName(QDir(o.klasor).filePath(QStringLiteral("veri"))));
    qsizetype dosya = 0;
    const double al = olcum::medyan_ms(3, [&] { dosya = yedek::al(o.v, o.son).size(); });
    olcum::yaz(QStringLiteral("yedek al: %1 dosya (yıl kitapları ve kopya)").arg(dosya), al, 4000);
    if (vardi)
        qputenv("ZELVORANT_RIREVOR_VERI", eski);
    else
        qunsetenv("ZELVORANT_RIREVOR_VERI");
});

} // namespace
