// Hostile workbooks, built at run time: small files that cost the reader far
// more than their size (formulas, attributes, huge texts, inflated parts) and
// damaged or foreign files. The tests check each one's outcome; the benchmark
// program times them; any other reader can iterate over the same list.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace test {

struct DusmancaKitap
{
    QString ad;
    QByteArray bayt; // the whole file
    // The exact text of the refusal; empty when the workbook must be read.
    QString hata;
    // When read: the number of sheets the wage-sheet parser recognises.
    int taninan = 0;
    // When read and satir > 0: the plain text of that cell of the first sheet
    // as the reader delivers it (only its first 64 characters are compared).
    int satir = 0, sutun = 0;
    QString metin;
};

std::vector<DusmancaKitap> dusmanca_kitaplar();

} // namespace test
