// Reads each input with the byte scanner and with the XML stream reader alone
// and aborts when the two differ in anything a reader of the book sees: the
// sheets, their rows and cells, the parsed wage sheets, the error texts.
// The input modes are those of fuzz_girdisi.h (packages only), so the two
// targets share their corpus.
#include "cekirdek/excel_oku.h"
#include "cekirdek/xlsx_tarama.h"

#include "fuzz_girdisi.h"

#include <cstdio>
#include <cstdlib>

namespace {

QString dokum(const QByteArray& paket)
{
    QString d;
    try {
        auto kitap = excel::xlsx::Kitap::bellekten(paket);
        for (int i = 0; i < int(kitap.sayfalar().size()); ++i) {
            d += kitap.sayfalar()[size_t(i)].ad + u'\n';
            try {
                auto ws = kitap.ac(i);
                d += QString::number(ws.son_satir().value_or(-1)) + u'\n';
                excel::Satir satir;
                for (int n = 0; n < 300 && ws.sonraki(satir); ++n) {
                    for (const auto& h : satir)
                        d += QString::number(h.index()) + excel::duz_metin(h) + u'|';
                    d += u'\n';
                }
            } catch (const hata::Hata& h) {
                d += h.metin() + u'\n';
            }
        }
        try {
            for (const auto& s : excel::dosya_oku(kitap)) {
                d += s.ad + u'|' + s.kisi + u'|' + QString::number(s.yil.value_or(-1)) + u'|';
                for (const auto& g : s.gunler)
                    d += g.toString(Qt::ISODate);
                for (const auto& [ay, u] : s.rirevor)
                    d += QString::number(ay) + u'=' + QString::number(u);
                for (const auto& o : s.odemeler)
                    d += o.tarih.toString(Qt::ISODate) + QString::number(o.tutar) + o.sekil + o.notu;
                d += s.uyarilar.join(u'|') + u'\n';
            }
        } catch (const hata::Hata& h) {
            d += h.metin() + u'\n';
        }
    } catch (const hata::Hata& h) {
        d += h.metin() + u'\n';
    }
    return d;
}

void karsilastir(const QByteArray& paket)
{
    excel::xlsx::ic::tarama_ac(false);
    const QString kapali = dokum(paket);
    excel::xlsx::ic::tarama_ac(true);
    const QString acik = dokum(paket);
    if (acik != kapali) {
        std::fprintf(stderr, "tarayıcı:\n%s\nXML okuyucu:\n%s\n", acik.toUtf8().constData(),
                     kapali.toUtf8().constData());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t boyut)
{
    QByteArray girdi;
    if (girdi_coz(veri, boyut, girdi) == Kip::Paket)
        karsilastir(girdi);
    return 0;
}
