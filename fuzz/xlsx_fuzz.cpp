// Feeds arbitrary bytes to the workbook reader and the sheet parser. Any error
// other than the reader's own (hata::Hata) is a finding, as is every crash,
// leak or undefined behaviour the sanitizers see. The input modes are in
// fuzz_girdisi.h.
#include "cekirdek/excel_oku.h"

#include "fuzz_girdisi.h"

#include <cstdlib>

namespace {

void kitabi_oku(const QByteArray& paket)
{
    try {
        auto kitap = excel::xlsx::Kitap::bellekten(paket);
        const auto sayfalar = excel::dosya_oku(kitap);
        for (const auto& s : sayfalar) {
            for (const auto& u : s.uyarilar)
                if (u.isEmpty())
                    std::abort();
            for (const auto& o : s.odemeler)
                if (o.tutar <= 0 || !o.tarih.isValid() || o.sekil.isEmpty())
                    std::abort();
            for (const auto& [ay, ucret] : s.rirevor)
                if (ay < 1 || ay > 12 || ucret <= 0)
                    std::abort();
        }
        // The raw rows too, beyond what the parser looks at.
        for (int i = 0; i < int(kitap.sayfalar().size()); ++i) {
            auto ws = kitap.ac(i);
            excel::Satir satir;
            for (int n = 0; n < 300 && ws.sonraki(satir); ++n)
                for (const auto& h : satir)
                    (void)excel::duz_metin(h);
        }
    } catch (const hata::Hata&) {
    }
}

void metni_dene(const QString& s)
{
    const excel::HucreDegeri d = s;
    (void)excel::_metin(d);
    (void)excel::_ay(d);
    (void)excel::_tarih(d);
    (void)excel::_tutar(d);
    (void)excel::xlsx::bicim_turu(s);
    (void)excel::xlsx::formul_kaydir(s, 5, 5, 1, 1);
    (void)excel::xlsx::formul_kaydir(s, 1, 1, 1048576, 16384);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t boyut)
{
    QByteArray girdi;
    switch (girdi_coz(veri, boyut, girdi)) {
    case Kip::Paket:
        kitabi_oku(girdi);
        break;
    case Kip::Metin:
        metni_dene(QString::fromUtf8(girdi));
        break;
    case Kip::Yok:
        break;
    }
    return 0;
}
