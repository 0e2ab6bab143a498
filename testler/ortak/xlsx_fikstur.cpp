/*
 * Builds small workbook packages for tests from hand-written XML. The XML helpers produce single
 * parts, ElKitap::girdiler joins them with the workbook, its relationships and the content types
 * into named entries, and zip_yaz or zip_bayt packs those into an archive. Parts are written with
 * the transitional namespaces and rewritten during assembly when the book asks for strict ones or
 * for prefixed elements. A thread-local number locale guard and a counter of open descriptors
 * complete the helpers.
 */
#include "xlsx_fikstur.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <zip.h>

#include <locale.h>
#include <stdexcept>

namespace test {

namespace {

const QByteArray ANA = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const QByteArray ILISKI = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const QByteArray ANA_S = "http://purl.oclc.org/ooxml/spreadsheetml/main";
const QByteArray ILISKI_S = "http://purl.oclc.org/ooxml/officeDocument/relationships";

// Escapes the double quote as well as the angle brackets and ampersand, so the result fits both
// element text and double-quoted attributes.
QByteArray xml_kacis(const QString& s)
{
    return s.toHtmlEscaped().toUtf8();
}

// Puts every element of a spreadsheet part under the prefix x: (ns0-style
// writers do this).
QByteArray onekle(QByteArray xml)
{
    QString s = QString::fromUtf8(xml);
    // Turns "<c r=" into "<x:c r=" and "</row>" into "</x:row>". Escaped text holds no raw "<" and
    // is left alone, and so are attributes such as r:id.
    s.replace(QRegularExpression(QStringLiteral("<(/?)([A-Za-z][A-Za-z0-9]*)([ />])")), QStringLiteral("<\\1x:\\2\\3"));
    s.replace(QStringLiteral("<x:?xml"), QStringLiteral("<?xml"));
    // The default namespace becomes the one bound to x, matching the renamed elements; xmlns:r
    // does not match and stays as it is.
    s.replace(QStringLiteral("xmlns=\""), QStringLiteral("xmlns:x=\""));
    return s.toUtf8();
}

} // namespace

void zip_yaz(const QString& yol, const Girdiler& girdiler, bool sikistir)
{
    int hata = 0;
    zip_t* z = zip_open(QFile::encodeName(yol).constData(), ZIP_CREATE | ZIP_TRUNCATE, &hata);
    if (!z)
        throw std::runtime_error("zip_open");
    for (const auto& [ad, veri] : girdiler) {
        // The final 0 leaves the bytes with the caller: libzip reads them only in zip_close, so
        // girdiler must stay unchanged until then.
        zip_source_t* k = zip_source_buffer(z, veri.constData(), zip_uint64_t(veri.size()), 0);
        const zip_int64_t i = zip_file_add(z, ad.toUtf8().constData(), k, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (i < 0) {
            // A source that could not be added still belongs to the caller, so it is freed before
            // the archive is discarded.
            zip_source_free(k);
            zip_discard(z);
            throw std::runtime_error("zip_file_add");
        }
        zip_set_file_compression(z, zip_uint64_t(i), sikistir ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
    }
    // A failed zip_close leaves the archive open; it has to be discarded to be released.
    if (zip_close(z) != 0) {
        zip_discard(z);
        throw std::runtime_error("zip_close");
    }
}

QByteArray zip_bayt(const Girdiler& girdiler, bool sikistir)
{
    // The directory is deleted with its file on return, after the contents have been read into the
    // result.
    QTemporaryDir klasor;
    const QString yol = klasor.filePath(QStringLiteral("k.zip"));
    zip_yaz(yol, girdiler, sikistir);
    QFile f(yol);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

QByteArray sayfa_xml(const QByteArray& satirlar, const QByteArray& boyut)
{
    // The rows are inserted as they come, so the caller must pass finished, escaped markup. An
    // empty boyut leaves out the dimension element altogether.
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet xmlns=\"" + ANA +
                   "\" xmlns:r=\"" + ILISKI + "\">";
    if (!boyut.isEmpty())
        x += "<dimension ref=\"" + boyut + "\"/>";
    x += "<sheetViews><sheetView workbookViewId=\"0\"/></sheetViews><sheetData>" + satirlar +
         "</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
         "footer=\"0.3\"/></worksheet>";
    return x;
}

QByteArray metinler_xml(const std::vector<QString>& metinler)
{
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst xmlns=\"" + ANA + "\" count=\"" +
                   QByteArray::number(qulonglong(metinler.size())) + "\">";
    // A text's position is the number that cells of type "s" refer to, so order matters and
    // duplicates keep separate numbers. The space attribute preserves leading and trailing blanks.
    for (const auto& m : metinler)
        x += "<si><t xml:space=\"preserve\">" + xml_kacis(m) + "</t></si>";
    return x + "</sst>";
}

QByteArray stiller_xml(const std::vector<int>& xf_bicimleri, const std::vector<std::pair<int, QString>>& ozel)
{
    // A cell's s attribute is an index into xf_bicimleri, not a format id: with {0, 14}, s="1"
    // selects number format 14. The ids in ozel are declared before the cell formats that may use
    // them.
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><styleSheet xmlns=\"" + ANA + "\">";
    if (!ozel.empty()) {
        x += "<numFmts count=\"" + QByteArray::number(qulonglong(ozel.size())) + "\">";
        for (const auto& [id, kod] : ozel)
            x += "<numFmt numFmtId=\"" + QByteArray::number(id) + "\" formatCode=\"" + xml_kacis(kod) + "\"/>";
        x += "</numFmts>";
    }
    // cellStyleXfs comes first in real files; its xf entries must not count.
    x += "<fonts count=\"1\"><font><sz val=\"11\"/></font></fonts><cellStyleXfs count=\"2\"><xf numFmtId=\"14\"/>"
         "<xf numFmtId=\"14\"/></cellStyleXfs><cellXfs count=\"" +
         QByteArray::number(qulonglong(xf_bicimleri.size())) + "\">";
    for (int id : xf_bicimleri)
        x += "<xf numFmtId=\"" + QByteArray::number(id) + "\" fontId=\"0\" applyNumberFormat=\"1\"/>";
    return x + "</cellXfs></styleSheet>";
}

Girdiler ElKitap::girdiler() const
{
    const QByteArray ana = strict ? ANA_S : ANA;
    const QByteArray iliski = strict ? ILISKI_S : ILISKI;
    const QByteArray tur_koku = strict ? "http://purl.oclc.org/ooxml/officeDocument/relationships/"
                                       : "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    // Applied to the sheets, shared texts, styles and workbook, but not to the content types or
    // relationship parts, whose package namespaces are the same in both variants. The namespaces
    // are swapped before the prefix is added.
    auto ad_alani = [&](QByteArray xml) {
        if (strict) {
            xml.replace(ANA, ANA_S);
            xml.replace(ILISKI, ILISKI_S);
        }
        return onekli ? onekle(xml) : xml;
    };

    Girdiler g;
    // No part is listed by name here, so what a part is can be told only from the type of the
    // relationship leading to it.
    QByteArray ct =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>";
    g.emplace_back(QStringLiteral("[Content_Types].xml"), ct);
    g.emplace_back(QStringLiteral("_rels/.rels"),
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                   "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
                   "Type=\"" +
                       tur_koku + "officeDocument\" Target=\"" + kitap_girdisi.toUtf8() + "\"/></Relationships>");

    // Keeps the trailing slash: "xl/workbook.xml" gives "xl/", while a workbook at the package
    // root gives an empty folder, so plain concatenation works for both.
    const QString klasor =
        kitap_girdisi.contains(u'/') ? kitap_girdisi.left(kitap_girdisi.lastIndexOf(u'/') + 1) : QString();
    QByteArray kitap = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook xmlns=\"" + ana + "\" xmlns:r=\"" + iliski +
                       "\"><workbookPr" + (tarih1904 ? QByteArray(" date1904=\"1\"") : QByteArray()) + "/><sheets>";
    QByteArray rels = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                      "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    // One counter supplies the relationship id, the sheetId and the file number, across both kinds
    // of sheet: a chart in second place becomes chartsheets/sheet2.xml.
    int no = 0;
    for (const auto& s : sayfalar) {
        ++no;
        const QByteArray rid = "rId" + QByteArray::number(no);
        kitap += "<sheet name=\"" + xml_kacis(s.ad) + "\" sheetId=\"" + QByteArray::number(no) + "\"";
        if (!s.durum.isEmpty())
            kitap += " state=\"" + s.durum.toUtf8() + "\"";
        kitap += " r:id=\"" + rid + "\"/>";
        const QString yerel =
            (s.grafik ? QStringLiteral("chartsheets/sheet%1.xml") : QStringLiteral("worksheets/sheet%1.xml")).arg(no);
        // A relative target is resolved from the workbook's folder, an absolute one from the
        // package root: "worksheets/sheet1.xml" against "/xl/worksheets/sheet1.xml".
        const QByteArray hedef = mutlak_hedef ? ("/" + (klasor + yerel).toUtf8()) : yerel.toUtf8();
        rels += "<Relationship Id=\"" + rid + "\" Type=\"" + tur_koku + (s.grafik ? "chartsheet" : "worksheet") +
                "\" Target=\"" + hedef + "\"/>";
        g.emplace_back(klasor + yerel, ad_alani(s.xml));
    }
    kitap += "</sheets></workbook>";
    // Without shared texts, both the part and its relationship are left out, so no target dangles;
    // styles are handled likewise.
    if (!paylasilan.isEmpty()) {
        rels += "<Relationship Id=\"rIdS\" Type=\"" + tur_koku + "sharedStrings\" Target=\"sharedStrings.xml\"/>";
        g.emplace_back(klasor + QStringLiteral("sharedStrings.xml"), ad_alani(paylasilan));
    }
    if (!stiller.isEmpty()) {
        rels += "<Relationship Id=\"rIdT\" Type=\"" + tur_koku + "styles\" Target=\"styles.xml\"/>";
        g.emplace_back(klasor + QStringLiteral("styles.xml"), ad_alani(stiller));
    }
    rels += "</Relationships>";
    g.emplace_back(kitap_girdisi, ad_alani(kitap));
    // The relationships of "xl/workbook.xml" must be named "xl/_rels/workbook.xml.rels" to be
    // found.
    const QString rels_adi =
        klasor + QStringLiteral("_rels/") + kitap_girdisi.mid(klasor.size()) + QStringLiteral(".rels");
    g.emplace_back(rels_adi, rels);
    return g;
}

ElKitap a1_kitabi()
{
    // The cells below refer to these texts by position, so inserting one in the middle would shift
    // their meaning; new ones belong at the end.
    const std::vector<QString> metinler{
        QStringLiteral("GÜNLÜK YEVMİYE"), QStringLiteral("TARİH"), QStringLiteral("ÖDEME"),
        QStringLiteral("ÖDEME ŞEKLİ"),    QStringLiteral("OCAK"),  QStringLiteral("ŞUBAT"),
        QStringLiteral("MART"),           QStringLiteral("x"),     QStringLiteral("Ali Veli"),
        QStringLiteral("Nakit"),          QStringLiteral("not")};
    const auto m = [](const char* r, int no) {
        return "<c r=\"" + QByteArray(r) + "\" t=\"s\"><v>" + QByteArray::number(no) + "</v></c>";
    };
    const auto n = [](const char* r, const char* v) {
        return "<c r=\"" + QByteArray(r) + "\"><v>" + QByteArray(v) + "</v></c>";
    };
    const auto ust = [&] {
        QByteArray x = "<row r=\"1\">" + m("AH1", 0) + m("AI1", 1) + m("AJ1", 2) + m("AK1", 3) + "</row><row r=\"2\">";
        for (int k = 1; k <= 31; ++k) {
            const int c = 2 + k; // C..AG
            // Day 24 falls in column 26, "Z"; day 25 in column 27 becomes "AA", and day 31 in
            // column 33 becomes "AG".
            const QByteArray ad = c <= 26 ? QByteArray(1, char('A' + c - 1)) : "A" + QByteArray(1, char('A' + c - 27));
            x += "<c r=\"" + ad + "2\"><v>" + QByteArray::number(k) + "</v></c>";
        }
        return x + "</row>";
    };
    ElKitap ek;
    ek.paylasilan = metinler_xml(metinler);
    ek.stiller = stiller_xml({0, 14});
    // The declared range is only A1 although cells reach AK and row 40. Dates come in two forms:
    // AI3 is the serial 45296 with format 14, 5 January 2024 in the 1900 date system, and AI40 is
    // inline text. Rows 5 to 39 are absent.
    ek.sayfalar.push_back({QStringLiteral("Ali Veli 2024"),
                           sayfa_xml(ust() + "<row r=\"3\">" + m("A3", 4) + m("B3", 8) + m("C3", 7) + m("D3", 7) +
                                         n("AH3", "1500") + "<c r=\"AI3\" s=\"1\"><v>45296</v></c>" + n("AJ3", "2000") +
                                         m("AK3", 9) + "</row><row r=\"4\">" + m("A4", 5) + m("E4", 7) +
                                         "</row><row r=\"40\"><c r=\"AI40\" t=\"inlineStr\"><is><t>"
                                         "01.03.2024</t></is></c>" +
                                         n("AJ40", "500") + "</row>",
                                     "A1"),
                           {}});
    // The mark in L3 stands under day 10, since day k is in column k + 2.
    ek.sayfalar.push_back({QStringLiteral("Ayşe 2025"),
                           sayfa_xml(ust() + "<row r=\"3\">" + m("A3", 6) + m("L3", 7) + "</row>", "A1"),
                           {}});
    // Has neither the headings nor the row of days that the other two sheets share.
    ek.sayfalar.push_back({QStringLiteral("Notlar"), sayfa_xml("<row r=\"1\">" + m("A1", 10) + "</row>", "A1"), {}});
    return ek;
}

CSayilari::CSayilari()
{
    // newlocale may modify or consume its base, so it gets a duplicate of the thread's current
    // locale. Only the numeric category becomes "C"; the others carry over.
    locale_t c = newlocale(LC_NUMERIC_MASK, "C", duplocale(uselocale(locale_t(nullptr))));
    m_c = c;
    // uselocale affects the calling thread alone, so the object must be destroyed on the thread
    // that created it, and nested ones in reverse order.
    m_eski = uselocale(c);
}

CSayilari::~CSayilari()
{
    // The old locale is restored first, because a locale still in use must not be freed.
    uselocale(static_cast<locale_t>(m_eski));
    freelocale(static_cast<locale_t>(m_c));
}

int acik_dosya_sayisi()
{
    // QDir::System is needed because links to sockets and pipes point to no real path and would
    // otherwise be dropped. The descriptor opened for this listing may be counted too, so compare
    // two results rather than rely on one.
    return int(
        QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System).size());
}

} // namespace test
