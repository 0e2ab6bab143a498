// The benchmark program's registry: every olcum/*.cpp registers its figures.
#pragma once

#include "cekirdek/veri.h"

#include <QString>

#include <functional>
#include <string>

namespace olcum {

// The shared large data file: 300 persons, 10 years of daily answers.
struct Ortam
{
    veri::Veri& v;
    QString klasor; // a scratch folder for files the figures write
    QDate ilk;      // first day of the data
    QDate son;      // last day of the data (all answered)
};

using Olcum = std::function<void(Ortam&)>;

// Registers a group of figures; groups run in the order of `sira`.
int kaydet(int sira, const char* ad, Olcum olcum);

// Median of `tekrar` runs of f, in milliseconds.
double medyan_ms(int tekrar, const std::function<void()>& f);

// A figure with `hane` decimals and a point, whatever the process's locale
// (it runs under tr_TR), like every figure line.
std::string sayi_yazi(double x, int hane = 2);

// Prints one figure line: "<ad>: <ms> ms" (with the target when given).
void yaz(const QString& ad, double ms, double hedef_ms = 0);

// Writes the 24-sheet old wage workbook of the reading figures (12 persons ×
// 2 years, 200 rows × 60 columns on every sheet); false when it fails.
bool eski_kitap_yaz(const QString& yol);

// Builds the large data file (olcum/veri_kurulumu.cpp) and returns its first/last day.
void buyuk_dosya_kur(veri::Veri& v, QDate& ilk, QDate& son);

} // namespace olcum
