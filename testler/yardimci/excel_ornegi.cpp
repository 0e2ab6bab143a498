// Writes the sample workbook of excel_ornek.h for the openpyxl check, under
// the process locale of the test environment (Turkish). With --denetim it
// writes instead, into the given folder, the export and the daily backup of a
// data file whose names and texts hold control characters, a NUL, a literal
// escape and a text longer than a cell holds.
#include "excel_ornek.h"
#include "ortak/yardimci.h"

#include "cekirdek/excel_yaz.h"
#include "cekirdek/yedek.h"
#include "cekirdek/yollar.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>

#include <clocale>
#include <cstdio>

namespace {

void denetim_karakterleri(const QString& klasor)
{
    qputenv("ZELVORANT_RIREVOR_VERI", QFile::encodeName(klasor));
    veri::Veri v(yollar::veri_dosyasi());
    const qint64 ali = personel::ekle(v, QStringLiteral("Ali\u0001Veli\u007F"), 100000, QStringLiteral("2025-06-01"));
    personel::ekle(v, QStringLiteral("Ayşe") + QChar(0) + QStringLiteral("Kaya"), 100000, QStringLiteral("2025-06-01"));
    puantaj::tek_degistir(v, ali, QStringLiteral("2025-06-02"), QStringLiteral("geldi"));
    const QString aciklamalar[] = {QStringLiteral("kod _x0041_"), QStringLiteral("a\u0002b"),
                                   QStringLiteral("x") + QChar(0) + QStringLiteral("y"), QString(40000, u'a')};
    for (int i = 0; i < 4; ++i)
        odeme::ekle(v, ali, QDate(2026, 3, 1 + i), 1000, QStringLiteral("Nakit"), aciklamalar[i]);
    excel::disa_aktar(v, QDir(klasor).filePath(QStringLiteral("disa_aktarim.xlsx")), 2026);
    yedek::al(v);
}

} // namespace

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "");
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    QCoreApplication app(argc, argv);
    const bool denetim = argc == 3 && QByteArray(argv[1]) == "--denetim";
    if (argc != 2 && !denetim) {
        std::fprintf(stderr, "kullanım: excel_ornegi <dosya.xlsx> | excel_ornegi --denetim <klasör>\n");
        return 2;
    }
    try {
        test::SabitSaat saat(QStringLiteral("2026-12-20 10:00:00"));
        if (denetim) {
            denetim_karakterleri(QString::fromLocal8Bit(argv[2]));
            return 0;
        }
        test::GeciciVeri v;
        ornek::kur(v.v());
        excel::disa_aktar(v.v(), QString::fromLocal8Bit(argv[1]), 2026);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hata: %s\n", e.what());
        return 1;
    }
    return 0;
}
