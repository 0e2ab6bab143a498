// Figures of the attendance rules on the large data file.
#include "olcum/olcum.h"

#include "cekirdek/personel.h"
#include "cekirdek/puantaj.h"

#include <QMutexLocker>

#include <sqlite3.h>

#include <charconv>
#include <cstdio>
#include <map>
#include <string>

namespace {

// Steps a statement to its end without reading a value.
void yalin_tarama(veri::Veri& v, const char* sql)
{
    QMutexLocker kilit(&v.kilit());
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(v.db(), sql, -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW) {
        }
    sqlite3_finalize(st);
}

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
               olcum::medyan_ms(11, [&] { puantaj::ay_cizelgesi(v, o.son.year(), o.son.month()); }), 10);

    olcum::yaz(QStringLiteral("yil_cizelgesi (bir kişi, bir yıl)"),
               olcum::medyan_ms(51, [&] { puantaj::yil_cizelgesi(v, pid, o.son.year()); }), 2);

    std::map<qint64, puantaj::AlacakOzeti> tek_tek;
    olcum::yaz(QStringLiteral("ozet (300 kişi, tüm zamanlar)"),
               olcum::medyan_ms(7,
                                [&] {
                                    tek_tek.clear();
                                    for (const auto& k : kisiler)
                                        tek_tek.emplace(k.id, puantaj::ozet(v, k.id));
                                }),
               150);

    std::map<qint64, puantaj::AlacakOzeti> hepsi;
    const double ozetler_ms = olcum::medyan_ms(7, [&] { hepsi = puantaj::ozetler(v); });
    olcum::yaz(QStringLiteral("ozetler (300 kişi birlikte, tüm zamanlar, %1 dilim)").arg(puantaj::_ozetler_son_dilim()),
               ozetler_ms, 150);
    if (hepsi != tek_tek)
        std::printf("  uyarı: ozetler ile ozet farklı\n");
    // Its floor in the same run: SQLite alone stepping one column of every row
    // of the table to the end, on one thread, on the same file.
    const double taban_ms = olcum::medyan_ms(7, [&] { yalin_tarama(v, "SELECT durum FROM puantaj"); });
    olcum::yaz(QStringLiteral("  taban: SELECT durum FROM puantaj, sonuna dek"), taban_ms);
    std::printf("  ozetler / taban: %s (hedef <= 1.50)\n", olcum::sayi_yazi(ozetler_ms / taban_ms).c_str());
    puantaj::_ozetler_dilim_ayarla(1);
    std::map<qint64, puantaj::AlacakOzeti> tek_gecis;
    olcum::yaz(QStringLiteral("  ozetler tek geçişte"), olcum::medyan_ms(7, [&] { tek_gecis = puantaj::ozetler(v); }));
    puantaj::_ozetler_dilim_ayarla(0);
    if (tek_gecis != hepsi)
        std::printf("  uyarı: dilimli ile tek geçiş farklı\n");

    // What SQLite alone takes to hand over the columns ozetler reads: the
    // floor of any pass over the table on one thread.
    qint64 satir = 0;
    olcum::yaz(QStringLiteral("  yalnız tarama (puantaj, 5 sütun)"), olcum::medyan_ms(7, [&] {
                   satir = 0;
                   v.her_satir(QStringLiteral("SELECT personel_id, tarih, durum, mesai_dk, gunluk_dk FROM puantaj"), {},
                               [&](const veri::SatirOkuyucu& s) { satir += s.tamsayi(0) > 0; });
               }));

    const QDate bes_yil_once = o.son.addYears(-5);
    const qint64 yeni = personel::rirevor(v, pid, bes_yil_once) + 5000;
    olcum::yaz(QStringLiteral("zam_etkisi (5 yıl geriye)"),
               olcum::medyan_ms(21, [&] { personel::zam_etkisi(v, pid, bes_yil_once, yeni); }));
}

const int kayit = olcum::kaydet(10, "puantaj", olc);

} // namespace
