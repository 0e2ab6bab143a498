// Writes the sample workbook of excel_ornek.h for the openpyxl check, under
// the process locale of the test environment (Turkish).
#include "excel_ornek.h"
#include "ortak/yardimci.h"

#include "cekirdek/excel_yaz.h"

#include <QCoreApplication>
#include <QLocale>

#include <clocale>
#include <cstdio>

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "");
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "kullanım: excel_ornegi <dosya.xlsx>\n");
        return 2;
    }
    try {
        test::SabitSaat saat(QStringLiteral("2026-12-20 10:00:00"));
        test::GeciciVeri v;
        ornek::kur(v.v());
        excel::disa_aktar(v.v(), QString::fromLocal8Bit(argv[1]), 2026);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hata: %s\n", e.what());
        return 1;
    }
    return 0;
}
