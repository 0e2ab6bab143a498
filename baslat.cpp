// Zelvorant Vodeder: the program's start, step by step.
#include "arayuz/tema.h"
#include "baslat/baslat_adimlari.h"
#include "cekirdek/yollar.h"

#include <QLocale>

int main(int argc, char* argv[])
{
    baslat::standart_akislari_onar(); // before the log takes a descriptor
    baslat::uygulama_kimligini_ayarla();
    baslat::gunluk_kur();

    baslat::kancayi_kur();                                           // 1
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); // 2
    baslat::Uygulama app(argc, argv);                                // 3
    try {
        baslat::ceviri_yukle(app); // Qt's own buttons in Turkish from the first box on

        const QString ad = baslat::_sunucu_adi(yollar::veri_dosyasi()); // 4
        if (baslat::devret(ad))                                         // 5
            return 0;

        tema::uygula(app); // 6
        app.setWindowIcon(tema::uygulama_ikonu());

        std::unique_ptr<veri::Veri> v = baslat::veriyi_ac(yollar::veri_dosyasi()); // 7
        if (!v)
            return 1;

        // Steps 8 to 12 arrive with the background controller:
        //   8  ana::Denetleyici d(*v, baslat::arka_mi(app.arguments()));
        //   9  baslat::windows_ile_baslat(*v);
        //  10  auto sunucu = baslat::dinlemeye_basla(ad, [&d] { d.goster(); });
        //  11  guncelleme_qt::baslat(d.pencere, baslat::yaz);
        //  12  const int sonuc = app.exec();
        const int sonuc = 0;

        v->kapat();   // 13
        return sonuc; // 14
    } catch (...) {
        baslat::_hata_kancasi(std::current_exception(), QStringLiteral("Yakalanmayan hata (başlangıç)"));
        return 1;
    }
}
