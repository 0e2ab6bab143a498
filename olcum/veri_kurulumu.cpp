// The large data file every figure runs on: 300 persons answered every day for
// ten years, a raise per person per year, weekly payments, a few corrections.
#include "olcum/olcum.h"

#include "cekirdek/duzeltme.h"
#include "cekirdek/hesap.h"
#include "cekirdek/odeme.h"
#include "cekirdek/personel.h"
#include "cekirdek/puantaj.h"

#include <QStringList>

#include <vector>

namespace olcum {

namespace {

// A small deterministic generator: the same file on every run.
struct Zar
{
    quint64 durum = 0x9E3779B97F4A7C15ull;
    quint32 at()
    {
        durum = durum * 6364136223846793005ull + 1442695040888963407ull;
        // Dropping the low 33 bits leaves 31, and the higher bits of such a generator vary better
        // than its lowest ones.
        return quint32(durum >> 33);
    }
    // Gives 0 to n - 1 for a positive n. Each call advances the one shared state, so adding or
    // moving a draw changes all the data generated after it.
    int aralik(int n) { return int(at() % quint32(n)); }
};

const QStringList ADLAR = {
    QStringLiteral("Ahmet"),   QStringLiteral("Mehmet"), QStringLiteral("Ayşe"),    QStringLiteral("Fatma"),
    QStringLiteral("Mustafa"), QStringLiteral("Emine"),  QStringLiteral("Ali"),     QStringLiteral("Hatice"),
    QStringLiteral("Hüseyin"), QStringLiteral("Zeynep"), QStringLiteral("İbrahim"), QStringLiteral("Elif"),
    QStringLiteral("Hasan"),   QStringLiteral("Şerife"), QStringLiteral("Osman"),   QStringLiteral("Gülsüm"),
    QStringLiteral("Çağrı"),   QStringLiteral("Özlem"),  QStringLiteral("Ümit"),    QStringLiteral("Işıl")};
const QStringList SOYADLAR = {QStringLiteral("Yılmaz"),   QStringLiteral("Kaya"),   QStringLiteral("Demir"),
                              QStringLiteral("Şahin"),    QStringLiteral("Çelik"),  QStringLiteral("Yıldız"),
                              QStringLiteral("Yıldırım"), QStringLiteral("Öztürk"), QStringLiteral("Aydın"),
                              QStringLiteral("Özdemir"),  QStringLiteral("Arslan"), QStringLiteral("Doğan"),
                              QStringLiteral("Kılıç"),    QStringLiteral("Aslan"),  QStringLiteral("Çetin")};
const QStringList GOREVLER = {QStringLiteral("Usta"), QStringLiteral("Kalfa"), QStringLiteral("Çırak"),
                              QStringLiteral("İşçi")};

} // namespace

void buyuk_dosya_kur(veri::Veri& v, QDate& ilk, QDate& son)
{
    ilk = QDate(2016, 1, 1);
    son = QDate(2025, 12, 31);
    constexpr int KISI = 300;
    Zar zar;

    // One transaction for the whole file; every call below joins it.
    v.islem([&] {
        v.meta_yaz(QStringLiteral("ilk_gun"), ilk);

        std::vector<qint64> kimlik;
        std::vector<qint64> yevmiye; // each person's current wage, for the payments
        for (int i = 0; i < KISI; ++i) {
            // The surname moves on once per 20 first names, and 20 × 15 gives 300 different full
            // names: person 0 is Ahmet Yılmaz, person 20 is Ahmet Kaya.
            const QString ad = ADLAR[i % ADLAR.size()] + u' ' + SOYADLAR[(i / ADLAR.size()) % SOYADLAR.size()];
            const qint64 ucret = 50000 + 500 * zar.aralik(100); // 500–1000 ₺ a day
            // Every tenth person gets an opening balance between -500000 and 500000, which is
            // -5000 to 5000 ₺; the draw can also give zero.
            const qint64 devir = i % 10 == 0 ? 100000 * (zar.aralik(11) - 5) : 0;
            kimlik.push_back(personel::ekle(v, ad, ucret, ilk, QStringLiteral("0532 000 00 00"),
                                            GOREVLER[i % GOREVLER.size()], QString(), devir));
            yevmiye.push_back(ucret);
        }

        std::vector<std::vector<std::pair<QDate, qint64>>> zamlar(KISI);
        for (int i = 0; i < KISI; ++i) {
            qint64 u = yevmiye[size_t(i)];
            for (int yil = ilk.year() + 1; yil <= son.year(); ++yil) {
                // A raise of 5 to 24 percent on the previous wage, in whole numbers: 60000 with a
                // draw of 7 adds 12 percent, 7200, and becomes 67200.
                u += u * (5 + zar.aralik(20)) / 100;
                // Days stop at 28 so that the date is valid in every month. One raise a year,
                // added year by year, keeps the list in date order, which the daily walk below
                // depends on.
                zamlar[size_t(i)].push_back({QDate(yil, 1 + zar.aralik(12), 1 + zar.aralik(28)), u});
                personel::ucret_ekle(v, kimlik[size_t(i)], zamlar[size_t(i)].back().first, u);
            }
        }
        // Index of each person's next raise not yet in force; it only moves forward as the days
        // pass.
        std::vector<size_t> sonraki_zam(KISI, 0);
        std::vector<qint64> hafta_hak(KISI, 0);

        // Reused from day to day: every person's entry is overwritten before the day is saved, so
        // no answer carries over.
        puantaj::GunCevaplari cevaplar;
        for (const QDate& g : hesap::gunler(ilk, son)) {
            const bool pazar = g.dayOfWeek() == 7;
            for (int i = 0; i < KISI; ++i) {
                auto& z = zamlar[size_t(i)];
                size_t& s = sonraki_zam[size_t(i)];
                // A raise counts from its own date on, so it must be applied before that day's
                // wage is added.
                while (s < z.size() && z[s].first <= g)
                    yevmiye[size_t(i)] = z[s++].second;

                // Sundays are 90 percent gelmedi. Other days split into 84 geldi, 5 yarim, 7 mesai
                // and 4 gelmedi out of 100.
                const int r = zar.aralik(100);
                puantaj::Cevap c;
                if (pazar)
                    c.durum = r < 90 ? QStringLiteral("gelmedi") : QStringLiteral("geldi");
                else if (r < 84)
                    c.durum = QStringLiteral("geldi");
                else if (r < 89)
                    c.durum = QStringLiteral("yarim");
                else if (r < 96) {
                    c.durum = QStringLiteral("mesai");
                    // Overtime comes in half hours, from 30 to 240 minutes.
                    c.mesai_dk = 30 * (1 + zar.aralik(8));
                } else
                    c.durum = QStringLiteral("gelmedi");
                cevaplar[kimlik[size_t(i)]] = c;
                // One full current wage is added for yarim and mesai as well; the sum only sets
                // the size of the weekly payment.
                if (c.durum != QLatin1String("gelmedi"))
                    hafta_hak[size_t(i)] += yevmiye[size_t(i)];
            }
            puantaj::gunu_kaydet(v, g, cevaplar);

            // Paid every Saturday, rounded down to whole hundreds of lira.
            if (g.dayOfWeek() == 6) {
                for (int i = 0; i < KISI; ++i) {
                    // 437500 becomes 430000. The remainder is not carried over, since the sum
                    // restarts at zero below, and days after the last Saturday get no payment.
                    const qint64 tutar = hafta_hak[size_t(i)] / 10000 * 10000;
                    if (tutar > 0)
                        odeme::ekle(v, kimlik[size_t(i)], g, tutar,
                                    zar.aralik(3) == 0 ? QStringLiteral("EFT") : QStringLiteral("Nakit"),
                                    QStringLiteral("Haftalık"));
                    hafta_hak[size_t(i)] = 0;
                }
            }
        }

        for (int k = 0; k < 40; ++k) {
            const qint64 pid = kimlik[size_t(zar.aralik(KISI))];
            // The offset stays below the number of days between the two dates, so the last day
            // itself is never drawn.
            const QDate g = ilk.addDays(zar.aralik(int(ilk.daysTo(son))));
            // The added 1 keeps the amount from being zero: a draw of 100 gives 1, and the range
            // is -99999 to 99001.
            duzeltme::ekle(v, pid, g, 1000 * (zar.aralik(200) - 100) + 1, QStringLiteral("Eksik yazılan gün"));
        }
    });
}

} // namespace olcum
