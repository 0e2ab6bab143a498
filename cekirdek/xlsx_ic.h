// What the files of the workbook reader share: the archive, the XML stream
// over one of its entries, the attribute readers and the reading of stored
// cell text. Private to the reader; its interface is xlsx_okuyucu.h.
#pragma once

#include "cekirdek/xlsx_okuyucu.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>
#include <QXmlStreamReader>

#include <zip.h>

#include <atomic>
#include <charconv>
#include <cstring>
#include <memory>
#include <optional>

namespace excel {
namespace xlsx {

namespace ic {

// What all entries of one workbook may inflate to together.
inline constexpr qint64 EN_BUYUK_KITAP = qint64(512) * 1024 * 1024;

[[noreturn]] void bicim_hatasi(const QString& metin);
QString bozuk(const QString& neden);

struct ZipKapat
{
    void operator()(zip_t* z) const
    {
        if (z)
            zip_discard(z);
    }
};

} // namespace ic

// What one workbook may cost, counted across the book, its twins and all
// their sheets: a small file must not keep the reader busy for minutes.
struct KitapButcesi
{
    std::atomic<qint64> sisen{0};      // bytes inflated from all entries
    std::atomic<qint64> kaydirilan{0}; // characters of shared formulas moved
};

// Shared by the book and its open sheets, so the archive closes only after the
// last sheet reading from it is gone.
struct Arsiv
{
    QByteArray bellek; // the package's bytes when opened from memory
    std::unique_ptr<zip_t, ic::ZipKapat> zip;
    std::shared_ptr<KitapButcesi> butce = std::make_shared<KitapButcesi>();
};

namespace ic {

// ---------------------------------------------------------------------------
// The archive.

std::shared_ptr<Arsiv> dosyadan_ac(const QString& yol);
std::shared_ptr<Arsiv> bellekten_ac(const QByteArray& veri);
bool girdi_var(const Arsiv& a, const QString& ad);
// The entry's index in the archive, -1 when there is none.
zip_int64_t girdi_sirasi(const Arsiv& a, const QString& ad);
// The inflated size the entry's header declares (0 when it gives none).
qint64 bildirilen_boyut(const Arsiv& a, zip_int64_t sira);

// A libzip error as a Turkish sentence about the entry (or the whole file when
// girdi is empty); the library's own text goes to the error log only.
QString zip_hatasi(int kod, const QString& girdi, const char* kutuphane_metni);

// One archive entry, inflated as it is read.
class Girdi
{
public:
    // Refuses an entry that is missing, unreadable or declared too large.
    Girdi(const std::shared_ptr<Arsiv>& arsiv, const QString& ad);
    ~Girdi();
    Girdi(const Girdi&) = delete;
    Girdi& operator=(const Girdi&) = delete;

    const QString& ad() const { return m_ad; }

    // Up to n bytes; 0 at the end of the entry. The CRC is checked by libzip
    // when the end is reached.
    qint64 oku(char* hedef, qint64 n);
    // Takes back from the workbook's budget what this entry counted so far:
    // its bytes are about to be inflated once more from the start.
    void butceden_dus();

private:
    [[noreturn]] void cok_buyuk() const;

    std::shared_ptr<Arsiv> m_arsiv;
    QString m_ad;
    zip_file_t* m_dosya = nullptr;
    qint64 m_toplam = 0;
    qint64 m_bildirilen = -1; // the size the entry's header gives
    qint64 m_butcede = 0;     // what it added to the workbook's budget
};

// No element of a spreadsheet part has more than a few dozen attributes;
// QXmlStreamReader checks them for repeats pair by pair, so a tag with hundreds
// of thousands would keep it busy for minutes. Counts the attributes ("="
// outside quotes) of every start tag in the bytes before any parser sees
// them; comments, declarations and end tags are passed over up to their first
// ">". Both XML paths count the same chunks, so they refuse at the same place.
class OznitelikSayaci
{
public:
    static constexpr int EN_COK = 512;

    // False once a start tag has more than EN_COK attributes.
    bool say(const char* c, const char* son)
    {
        while (c < son) {
            if (m_etiket == 0) {
                c = static_cast<const char*>(std::memchr(c, '<', size_t(son - c)));
                if (!c)
                    return true;
                ++c;
                m_etiket = 1;
                m_esit = 0;
                m_tirnak = 0;
                m_etiket_basi = true;
                continue;
            }
            if (m_etiket_basi) {
                m_etiket_basi = false;
                const char k = *c;
                if (k == '!' || k == '?' || k == '/') {
                    ++c;
                    m_etiket = 2;
                    continue;
                }
            }
            // Runs without a byte of interest are passed over whole.
            if (m_tirnak) {
                c = ilk(c, son, m_tirnak);
                if (!c)
                    return true;
                ++c;
                m_tirnak = 0;
            } else if (m_etiket == 2) {
                c = ilk(c, son, '>');
                if (!c)
                    return true;
                ++c;
                m_etiket = 0;
            } else {
                for (;; ++c) {
                    if (c == son)
                        return true;
                    const char k = *c;
                    if (k == '>') {
                        m_etiket = 0;
                        break;
                    }
                    if (k == '"' || k == '\'') {
                        m_tirnak = k;
                        break;
                    }
                    if (k == '=' && ++m_esit > EN_COK)
                        return false;
                }
                ++c;
            }
        }
        return true;
    }

private:
    // The first k in [c, son), or nullptr; the spans are mostly a few bytes.
    static const char* ilk(const char* c, const char* son, char k)
    {
        for (int i = 0; i < 16 && c < son; ++i, ++c)
            if (*c == k)
                return c;
        return c < son ? static_cast<const char*>(std::memchr(c, k, size_t(son - c))) : nullptr;
    }

    int m_etiket = 0; // 0 outside markup, 1 in a start tag, 2 in other markup
    int m_esit = 0;
    char m_tirnak = 0;
    bool m_etiket_basi = false;
};

// ---------------------------------------------------------------------------
// XML: QXmlStreamReader fed from the inflating entry one chunk at a time, so a
// sheet is never held whole. Names are local names, so prefixed and
// strict-namespace documents read alike.

class XmlAkis
{
public:
    enum Tur { Bas, Son, Metin, Bitti };

    XmlAkis(const std::shared_ptr<Arsiv>& arsiv, const QString& ad) : m_girdi(arsiv, ad) {}

    Tur ilerle()
    {
        if (m_bitti)
            return Bitti;
        for (;;) {
            switch (m_r.readNext()) {
            case QXmlStreamReader::StartElement:
                m_beslenen = 0;
                m_kok_goruldu = true;
                ++m_derinlik;
                return Bas;
            case QXmlStreamReader::EndElement:
                m_beslenen = 0;
                --m_derinlik;
                return Son;
            case QXmlStreamReader::Characters:
                m_beslenen = 0;
                if (m_derinlik > 0)
                    return Metin;
                break;
            case QXmlStreamReader::EndDocument:
                // The reader ends at the root's end tag; the rest of the entry
                // is still read through so that libzip checks its CRC.
                m_bitti = true;
                sona_kadar_oku();
                return Bitti;
            case QXmlStreamReader::DTD:
                // Refused as soon as it is seen, before anything it declares
                // could be expanded (Qt's entity expansion limit never comes
                // into play).
                hata("belge tanımı (DTD) desteklenmiyor");
            case QXmlStreamReader::EntityReference:
                hata("bilinmeyen varlık başvurusu");
            case QXmlStreamReader::Invalid:
                if (m_r.error() == QXmlStreamReader::PrematureEndOfDocumentError && besle())
                    break;
                okuyucu_hatasi();
            default: // the declaration, comments, processing instructions
                m_beslenen = 0;
                break;
            }
        }
    }

    // Local name of the element of the last Bas or Son.
    QStringView ad() const { return m_r.name(); }

    // The attributes of the last Bas; they and the views below stay valid
    // until the next ilerle().
    QXmlStreamAttributes ozler() const { return m_r.attributes(); }
    // An unprefixed attribute's value (entities resolved), empty when absent.
    QStringView oz(QLatin1StringView ad) const { return m_r.attributes().value(ad); }
    QString oz_metin(QLatin1StringView ad) const { return oz(ad).toString(); }

    // Skips the rest of the element whose start tag was just read.
    void atla()
    {
        int derinlik = 1;
        while (derinlik > 0) {
            switch (ilerle()) {
            case Bas:
                ++derinlik;
                break;
            case Son:
                --derinlik;
                break;
            case Bitti:
                return;
            case Metin:
                break;
            }
        }
    }

    // Appends the text of the element whose start tag was just read; nested
    // elements are passed over.
    void metin(QString& hedef)
    {
        int derinlik = 1;
        while (derinlik > 0) {
            switch (ilerle()) {
            case Bas:
                ++derinlik;
                break;
            case Son:
                --derinlik;
                break;
            case Metin:
                if (derinlik == 1) {
                    const QStringView t = m_r.text();
                    if (hedef.size() + t.size() > EN_BUYUK_OGE)
                        hata("tek bir öğe çok büyük");
                    hedef.append(t);
                }
                break;
            case Bitti:
                return;
            }
        }
    }

    // Reads the rest of the entry unparsed, so that libzip checks its CRC.
    void kalanini_oku() { sona_kadar_oku(); }

    [[noreturn]] void hata(const char* neden) const { hata(QString::fromUtf8(neden)); }
    [[noreturn]] void hata(const QString& neden) const
    {
        bicim_hatasi(bozuk(QStringLiteral("%1 okunamadı (XML hatası: %2).").arg(m_girdi.ad(), neden)));
    }

private:
    static constexpr qint64 PARCA = 64 * 1024;
    static constexpr qsizetype EN_BUYUK_OGE = qsizetype(32) * 1024 * 1024;
    // One more chunk for the reader; false at the end of the entry.
    bool besle()
    {
        if (m_son)
            return false;
        // The reader holds an unfinished token whole; no token of a
        // spreadsheet part comes near this.
        if (m_beslenen > EN_BUYUK_OGE)
            hata("tek bir öğe çok büyük");
        QByteArray parca(PARCA, Qt::Uninitialized);
        const qint64 n = m_girdi.oku(parca.data(), PARCA);
        if (n == 0) {
            m_son = true;
            return false;
        }
        parca.truncate(qsizetype(n));
        if (!m_oznitelikler.say(parca.constData(), parca.constData() + n))
            hata("bir öğede çok fazla öznitelik var");
        m_beslenen += n;
        m_toplam += n;
        m_r.addData(parca);
        return true;
    }

    void sona_kadar_oku()
    {
        if (m_son)
            return;
        QByteArray tampon(PARCA, Qt::Uninitialized);
        while (m_girdi.oku(tampon.data(), PARCA) > 0) {
        }
        m_son = true;
    }

    [[noreturn]] void okuyucu_hatasi() const
    {
        if (m_r.error() == QXmlStreamReader::PrematureEndOfDocumentError)
            hata(m_kok_goruldu || m_toplam > 0 ? "belge bitmeden sona erdi" : "kök öğe yok");
        hata(QStringLiteral("biçim bozuk, satır %1, sütun %2").arg(m_r.lineNumber()).arg(m_r.columnNumber()));
    }

    Girdi m_girdi;
    QXmlStreamReader m_r;
    qint64 m_beslenen = 0; // bytes fed since the last token
    qint64 m_toplam = 0;
    int m_derinlik = 0;
    bool m_son = false;
    bool m_bitti = false;
    bool m_kok_goruldu = false;
    OznitelikSayaci m_oznitelikler;
};

// ---------------------------------------------------------------------------
// Attribute and text readers.

inline bool bosluk(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// Equality for the short names and values of a sheet, without a call into Qt
// for every tag.
inline bool ayni(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

inline QStringView kirp(QStringView s)
{
    while (!s.isEmpty() && bosluk(s.front()))
        s = s.sliced(1);
    while (!s.isEmpty() && bosluk(s.back()))
        s.chop(1);
    return s;
}

using Karakterler = QVarLengthArray<char, 64>;

// The text as bytes for std::from_chars; false when it is not ASCII.
inline bool ascii(QStringView s, Karakterler& hedef)
{
    hedef.resize(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c >= 0x80)
            return false;
        hedef[i] = char(c);
    }
    return true;
}

inline bool dogru_mu(QStringView s)
{
    s = kirp(s);
    return s == u"1" || s == u"true";
}

template <typename T> std::optional<T> tamsayi(QStringView s)
{
    Karakterler k;
    if (s.isEmpty() || !ascii(s, k))
        return std::nullopt;
    T d = 0;
    auto [p, e] = std::from_chars(k.data(), k.data() + k.size(), d);
    if (e != std::errc() || p != k.data() + k.size())
        return std::nullopt;
    return d;
}

inline int tamsayi_oku(QStringView s, int yoksa)
{
    return tamsayi<int>(kirp(s)).value_or(yoksa);
}

// Text escapes of the spreadsheet XML: _x000D_ stands for a carriage return,
// _x005F_ for the underscore itself.
QString kacislari_coz(QString s);
// Text of <si> or <is>: plain <t>, or the runs' <t> joined; phonetic runs
// (<rPh>) are the reading aid of East Asian text and are left out. Read from
// either XML path (XmlAkis, or the byte scanner's stream).
template <typename Akis> QString zengin_metin(Akis& a)
{
    QString s;
    int derinlik = 1;
    while (derinlik > 0) {
        switch (a.ilerle()) {
        case XmlAkis::Bas:
            if (a.ad() == u"t")
                a.metin(s);
            else if (a.ad() == u"rPh" || a.ad() == u"phoneticPr")
                a.atla();
            else
                ++derinlik;
            break;
        case XmlAkis::Son:
            --derinlik;
            break;
        case XmlAkis::Bitti:
            derinlik = 0;
            break;
        case XmlAkis::Metin:
            break;
        }
    }
    return kacislari_coz(std::move(s));
}

// ---------------------------------------------------------------------------
// Stored numbers as cell values.

// Serial day number → a date-time (or a time of day for 0 <= x < 1), the way
// the old sheets' tools read them.
std::optional<HucreDegeri> seri_tarih(double x, bool tarih1904);
std::optional<HucreDegeri> seri_sure(double x);
// The stored text of a number: an integer without point or exponent, else a
// real. Absent when it is no finite number.
std::optional<HucreDegeri> sayi_oku(QStringView s);

} // namespace ic
} // namespace xlsx
} // namespace excel
