// Hand-made workbook packages for the reader's tests: what a spreadsheet writer
// library cannot be made to produce (inline strings, shared formulas with
// cached values, strict namespaces, missing attributes, broken archives).
#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace test {

using Girdiler = std::vector<std::pair<QString, QByteArray>>;

// Zips the entries into the file at yol (deflated, or stored when sikistir is
// false, which keeps the bytes findable for corruption tests).
void zip_yaz(const QString& yol, const Girdiler& girdiler, bool sikistir = true);
QByteArray zip_bayt(const Girdiler& girdiler, bool sikistir = true);

// <worksheet> around the given <sheetData> content; boyut "" leaves out
// <dimension>.
QByteArray sayfa_xml(const QByteArray& satirlar, const QByteArray& boyut = "A1:BH200");
// <sst> of plain texts.
QByteArray metinler_xml(const std::vector<QString>& metinler);
// <styleSheet> whose cellXfs are the given number format ids, with custom
// formats (id, code) declared.
QByteArray stiller_xml(const std::vector<int>& xf_bicimleri, const std::vector<std::pair<int, QString>>& ozel = {});

struct ElSayfa
{
    QString ad;
    QByteArray xml;      // worksheet (or chartsheet) XML
    QString durum;       // "", "hidden", "veryHidden"
    bool grafik = false; // a chart sheet
};

// A minimal package: content types, package relationships, workbook, its
// relationships, the sheets, and the optional shared strings and styles.
struct ElKitap
{
    std::vector<ElSayfa> sayfalar;
    QByteArray paylasilan; // whole sharedStrings.xml, or empty for none
    QByteArray stiller;    // whole styles.xml, or empty for none
    bool tarih1904 = false;
    bool strict = false;       // the ISO strict namespaces
    bool mutlak_hedef = false; // sheet targets as "/xl/worksheets/..."
    bool onekli = false;       // every element with an "x:" prefix
    QString kitap_girdisi = QStringLiteral("xl/workbook.xml");

    Girdiler girdiler() const;
    void yaz(const QString& yol) const { zip_yaz(yol, girdiler()); }
};

// A workbook as R's openxlsx writes them: every sheet declares the range
// "A1", whatever it stores. "Ali Veli 2024" and "Ayşe 2025" are wage sheets
// (headings in row 1, days 1..31 in row 2 from C, month rows, payments in
// rows 3 and 40 of the first), "Notlar" holds one cell.
ElKitap a1_kitabi();

// libxlsxwriter prints numbers with printf, which follows LC_NUMERIC: the
// tests run under a Turkish locale and would get "2,5". Holds the C numbers
// for this thread while it lives.
class CSayilari
{
public:
    CSayilari();
    ~CSayilari();
    CSayilari(const CSayilari&) = delete;
    CSayilari& operator=(const CSayilari&) = delete;

private:
    void* m_c;
    void* m_eski;
};

// Open file descriptors of this process (to show nothing is left open).
int acik_dosya_sayisi();

} // namespace test
