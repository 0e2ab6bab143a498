// Takes the backup of one day over and over until it is killed; the backup
// test kills it at random moments and then inspects what it left behind.
// Arguments: the backup day (ISO). The data folder comes from the environment.
#include "cekirdek/veri.h"
#include "cekirdek/yedek.h"
#include "cekirdek/yollar.h"

#include <QCoreApplication>
#include <QDate>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "kullanım: yedek_dongusu <gün>\n");
        return 2;
    }
    const QDate gun = QDate::fromString(QString::fromLatin1(argv[1]), Qt::ISODate);
    try {
        veri::Veri v(yollar::veri_dosyasi());
        std::printf("hazir\n");
        std::fflush(stdout);
        for (;;) {
            yedek::al(v, gun);
            std::printf("tur\n");
            std::fflush(stdout);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hata: %s\n", e.what());
        return 1;
    }
}
