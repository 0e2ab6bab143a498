// Figures of the daily question window: building and showing it for 30 and
// for 300 persons, and one answer for all 300 rows.
#include "olcum/olcum.h"

#include "arayuz/soru.h"
#include "cekirdek/personel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Pencere = std::unique_ptr<soru::GunlukSoru>;

// Median of `tekrar` runs, timing only olculen; hazirla and birak run around it untimed.
double medyan(int tekrar, const std::function<void()>& hazirla, const std::function<void()>& olculen,
              const std::function<void()>& birak)
{
    std::vector<double> sureler;
    for (int i = 0; i < tekrar; ++i) {
        hazirla();
        QElapsedTimer t;
        t.start();
        olculen();
        sureler.push_back(double(t.nsecsElapsed()) / 1e6);
        birak();
    }
    std::sort(sureler.begin(), sureler.end());
    return sureler[sureler.size() / 2];
}

// Shown means laid out, polished and painted once: what the user first sees.
void goster(soru::GunlukSoru& s)
{
    s.show();
    QApplication::processEvents();
}

void kur_ve_goster(veri::Veri& v, const QDate& gun, const QString& ad, int tekrar, double hedef)
{
    Pencere p;
    const auto sayi = personel::o_gun_calisanlar(v, gun).size();
    olcum::yaz(ad + QStringLiteral(" (") + QString::number(sayi) + QStringLiteral(" kişi)"),
               medyan(
                   tekrar, [] {},
                   [&] {
                       p = std::make_unique<soru::GunlukSoru>(v, gun);
                       goster(*p);
                   },
                   [&] { p.reset(); }),
               hedef);
}

void olc(olcum::Ortam& o)
{
    // The offscreen platform cannot raise a window nor pass on its size hints,
    // and says so at every showing.
    static QtMessageHandler onceki = nullptr;
    onceki = qInstallMessageHandler([](QtMsgType tur, const QMessageLogContext& yer, const QString& ileti) {
        if (!ileti.startsWith(QLatin1String("This plugin does not support ")) && onceki)
            onceki(tur, yer, ileti);
    });
    struct Geri
    {
        ~Geri() { qInstallMessageHandler(onceki); }
    } geri;

    // A day after the big file's last one: nobody answered yet, no holiday.
    const QDate yeni_gun = o.son.addDays(2);

    {
        veri::Veri kucuk(o.klasor + QStringLiteral("/soru_30.zvrk"));
        kucuk.islem([&] {
            for (int i = 0; i < 30; ++i)
                personel::ekle(kucuk, QStringLiteral("Kişi %1").arg(i + 1, 2, 10, QLatin1Char('0')), 80000, o.ilk);
        });
        kur_ve_goster(kucuk, yeni_gun, QStringLiteral("GunlukSoru kur ve göster, yeni gün"), 21, 40);
        kucuk.kapat();
    }

    kur_ve_goster(o.v, yeni_gun, QStringLiteral("GunlukSoru kur ve göster, yeni gün"), 11, 250);
    kur_ve_goster(o.v, o.son, QStringLiteral("GunlukSoru kur ve göster, cevaplı gün"), 11, 0);

    // Every row goes from unanswered to answered: each one restyles its card.
    Pencere p;
    olcum::yaz(QStringLiteral("_hepsi(\"geldi\"), 300 satır"),
               medyan(
                   11,
                   [&] {
                       p = std::make_unique<soru::GunlukSoru>(o.v, yeni_gun);
                       goster(*p);
                   },
                   [&] {
                       p->_hepsi(QStringLiteral("geldi"));
                       QApplication::processEvents();
                   },
                   [&] {
                       if (!p->kaydet_b->isEnabled())
                           std::printf("  uyarı: satırlar tamamlanmadı\n");
                       p.reset();
                   }));
}

const int kayit = olcum::kaydet(40, "soru", olc);

} // namespace
