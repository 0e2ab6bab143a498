// Figures of the attendance rules on the large data file.
#include "olcum/olcum.h"

#include "cekirdek/personel.h"
#include "cekirdek/puantaj.h"

#include <cstdio>

namespace {

void olc(olcum::Ortam& o)
{
    veri::Veri& v = o.v;
    const auto kisiler = personel::liste(v);
    const qint64 pid = kisiler.at(kisiler.size() / 2).id;

    // Fully answered: the whole span is walked and nothing is left.
    const QDateTime an(o.son, QTime(18, 0));
    qsizetype bekleyen = -1;
    olcum::yaz(QStringLiteral("bekleyen_gunler (10 yıl, hepsi cevaplı)"),
               olcum::medyan_ms(21, [&] { bekleyen = puantaj::bekleyen_gunler(v, an).size(); }), 10);
    if (bekleyen != 0)
        std::printf("  uyarı: %lld gün bekliyor\n", static_cast<long long>(bekleyen));

    olcum::yaz(QStringLiteral("ay_cizelgesi (300 kişi, bir ay)"),
               olcum::medyan_ms(11, [&] { puantaj::ay_cizelgesi(v, o.son.year(), o.son.month()); }), 20);

    olcum::yaz(QStringLiteral("yil_cizelgesi (bir kişi, bir yıl)"),
               olcum::medyan_ms(51, [&] { puantaj::yil_cizelgesi(v, pid, o.son.year()); }), 2);

    qint64 kalan = 0;
    olcum::yaz(QStringLiteral("ozet (300 kişi, tüm zamanlar)"),
               olcum::medyan_ms(7,
                                [&] {
                                    kalan = 0;
                                    for (const auto& k : kisiler)
                                        kalan += puantaj::ozet(v, k.id).kalan;
                                }),
               150);

    qint64 kalan_hepsi = 0;
    olcum::yaz(QStringLiteral("ozetler (300 kişi birlikte, tüm zamanlar)"),
               olcum::medyan_ms(7,
                                [&] {
                                    kalan_hepsi = 0;
                                    for (const auto& [id, oz] : puantaj::ozetler(v))
                                        kalan_hepsi += oz.kalan;
                                }),
               150);
    if (kalan_hepsi != kalan)
        std::printf("  uyarı: ozetler ile ozet farklı (%lld / %lld)\n", static_cast<long long>(kalan_hepsi),
                    static_cast<long long>(kalan));

    const QDate bes_yil_once = o.son.addYears(-5);
    const qint64 yeni = personel::rirevor(v, pid, bes_yil_once) + 5000;
    olcum::yaz(QStringLiteral("zam_etkisi (5 yıl geriye)"),
               olcum::medyan_ms(21, [&] { personel::zam_etkisi(v, pid, bes_yil_once, yeni); }));
}

const int kayit = olcum::kaydet(10, "puantaj", olc);

} // namespace
