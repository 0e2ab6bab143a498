// The small data file both the export test and the openpyxl check read: one
// person with every kind of day, payments around the year's ends, an opening
// balance and a correction, a leaver, and names the sheet-name rule has to mend.
#pragma once

#include "cekirdek/duzeltme.h"
#include "cekirdek/odeme.h"
#include "cekirdek/personel.h"
#include "cekirdek/puantaj.h"
#include "cekirdek/veri.h"

namespace ornek {

struct Kisiler
{
    qint64 ayse = 0;   // the person with everything
    qint64 zeki = 0;   // left the company; exported last
    qint64 bos = 0;    // no record in the year
    qint64 tuhaf = 0;  // "[Ç]:*?/\" only: sheet "Personel"
    qint64 tuhaf2 = 0; // the same again: "Personel (2)"
};

inline Kisiler kur(veri::Veri& v)
{
    Kisiler k;
    k.ayse = personel::ekle(v, QStringLiteral("Ayşe Yılmaz"), 200000, QStringLiteral("2026-01-01"), {}, {}, {}, 100050);
    personel::ucret_ekle(v, k.ayse, QStringLiteral("2026-03-15"), 250050);
    const auto gun = [&](const char* t, const char* d, qint64 dk = 0) {
        puantaj::tek_degistir(v, k.ayse, QString::fromUtf8(t), QString::fromUtf8(d), dk);
    };
    gun("2025-12-31", "geldi"); // the year before: not in 2026
    gun("2026-02-28", "geldi");
    gun("2026-03-02", "geldi");
    gun("2026-03-03", "yarim");
    gun("2026-03-04", "mesai", 90);
    gun("2026-03-05", "gelmedi");
    gun("2026-03-16", "geldi");
    gun("2026-04-06", "mesai", 45);
    gun("2026-05-04", "mesai", 480);
    gun("2026-06-30", "geldi");
    gun("2026-12-31", "yarim");
    odeme::ekle(v, k.ayse, QStringLiteral("2026-03-06"), 150050, QStringLiteral("Nakit"), QStringLiteral("avans"));
    odeme::ekle(v, k.ayse, QStringLiteral("2026-12-31"), 10000, QStringLiteral("EFT"));
    odeme::ekle(v, k.ayse, QStringLiteral("2027-01-01"), 5000, QStringLiteral("Elden"), QStringLiteral("sonraki yıl"));
    duzeltme::ekle(v, k.ayse, QStringLiteral("2026-06-01"), -2500, QStringLiteral("fazla ödeme"));

    k.zeki = personel::ekle(v, QStringLiteral("Zeki Çınar"), 150000, QStringLiteral("2025-06-01"));
    puantaj::tek_degistir(v, k.zeki, QStringLiteral("2026-01-05"), QStringLiteral("geldi"));
    personel::pasif_yap(v, k.zeki, QStringLiteral("2026-01-31"));

    k.bos = personel::ekle(v, QStringLiteral("Bekir Boş"), 100000, QStringLiteral("2026-01-01"));
    k.tuhaf = personel::ekle(v, QStringLiteral("[]:*?/\\"), 100000, QStringLiteral("2026-01-01"));
    k.tuhaf2 = personel::ekle(v, QStringLiteral("' ? '"), 100000, QStringLiteral("2026-01-01"));
    return k;
}

} // namespace ornek
