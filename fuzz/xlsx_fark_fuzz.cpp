// Reads each input with the byte scanner and with the XML stream reader alone
// and aborts when the two differ in anything a reader of the book sees: the
// sheets, their rows and cells, the parsed wage sheets, the error texts.
// The input modes are those of xlsx_fuzz.cpp (0: a package, 1: the XML parts
// of one, split at 0x1E), so the two targets share their corpus.
#include "cekirdek/excel_oku.h"
#include "cekirdek/xlsx_tarama.h"

#include <zip.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const char* const KITAP = "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
                          "<sheet name=\"Ali 2024\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
const char* const KOK =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"xl/workbook.xml\"/></Relationships>";
const char* const ILISKI =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
    "Target=\"worksheets/sheet1.xml\"/>"
    "<Relationship Id=\"rId2\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
    "Target=\"sharedStrings.xml\"/>"
    "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
    "Target=\"styles.xml\"/></Relationships>";

QByteArray paketle(const std::vector<std::pair<const char*, QByteArray>>& girdiler)
{
    zip_error_t h;
    zip_error_init(&h);
    zip_source_t* kaynak = zip_source_buffer_create(nullptr, 0, 0, &h);
    zip_source_keep(kaynak);
    zip_t* z = zip_open_from_source(kaynak, ZIP_TRUNCATE, &h);
    for (const auto& [ad, veri] : girdiler) {
        zip_source_t* k = zip_source_buffer(z, veri.constData(), zip_uint64_t(veri.size()), 0);
        const zip_int64_t i = zip_file_add(z, ad, k, ZIP_FL_OVERWRITE);
        zip_set_file_compression(z, zip_uint64_t(i), ZIP_CM_STORE, 0);
    }
    zip_close(z);
    QByteArray sonuc;
    zip_stat_t st;
    if (zip_source_stat(kaynak, &st) == 0 && zip_source_open(kaynak) == 0) {
        sonuc.resize(qsizetype(st.size));
        zip_source_read(kaynak, sonuc.data(), st.size);
        zip_source_close(kaynak);
    }
    zip_source_free(kaynak);
    zip_error_fini(&h);
    return sonuc;
}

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
    if (boyut < 1)
        return 0;
    const QByteArray govde(reinterpret_cast<const char*>(veri + 1), qsizetype(boyut - 1));
    switch (veri[0] % 3) {
    case 0:
        karsilastir(govde);
        break;
    case 1: {
        const QList<QByteArray> parcalar = govde.split('\x1e');
        auto parca = [&](int i, const char* yoksa) { return i < parcalar.size() ? parcalar[i] : QByteArray(yoksa); };
        karsilastir(paketle({{"_rels/.rels", KOK},
                             {"xl/workbook.xml", parca(3, KITAP)},
                             {"xl/_rels/workbook.xml.rels", ILISKI},
                             {"xl/worksheets/sheet1.xml", parca(0, "")},
                             {"xl/sharedStrings.xml", parca(1, "<sst/>")},
                             {"xl/styles.xml", parca(2, "<styleSheet/>")}}));
        break;
    }
    default:
        break;
    }
    return 0;
}
