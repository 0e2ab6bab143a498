// What both fuzz targets share: the input modes and the package they build.
// The first byte picks the mode:
//   0: the rest is the package itself (a zip archive);
//   1: the rest is split at the byte 0x1E into the worksheet, shared strings,
//      styles and workbook parts of an otherwise well-formed package, so the
//      fuzzer works on the XML and not on zip checksums;
//   2: the rest is one text for the cell readers, the number format test and
//      the shared-formula mover.
// Each target includes this once.
#pragma once

#include <QByteArray>
#include <QList>
#include <QLoggingCategory>

#include <zip.h>

#include <cstdint>
#include <vector>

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

// A stored (uncompressed) zip of the given parts, in memory.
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

enum class Kip { Yok, Paket, Metin };

// The package (modes 0 and 1) or the text (mode 2) of one input.
Kip girdi_coz(const uint8_t* veri, size_t boyut, QByteArray& cikti)
{
    if (boyut < 1)
        return Kip::Yok;
    const QByteArray govde(reinterpret_cast<const char*>(veri + 1), qsizetype(boyut - 1));
    switch (veri[0] % 3) {
    case 0:
        cikti = govde;
        return Kip::Paket;
    case 1: {
        const QList<QByteArray> parcalar = govde.split('\x1e');
        auto parca = [&](int i, const char* yoksa) { return i < parcalar.size() ? parcalar[i] : QByteArray(yoksa); };
        cikti = paketle({{"_rels/.rels", KOK},
                         {"xl/workbook.xml", parca(3, KITAP)},
                         {"xl/_rels/workbook.xml.rels", ILISKI},
                         {"xl/worksheets/sheet1.xml", parca(0, "")},
                         {"xl/sharedStrings.xml", parca(1, "<sst/>")},
                         {"xl/styles.xml", parca(2, "<styleSheet/>")}});
        return Kip::Paket;
    }
    default:
        cikti = govde;
        return Kip::Metin;
    }
}

} // namespace

// The reader logs libzip's own texts; millions of runs need no log.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    QLoggingCategory::setFilterRules(QStringLiteral("zelvorant.*=false"));
    return 0;
}
