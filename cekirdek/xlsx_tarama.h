// The fast path for sheet parts and shared strings: a scanner over the
// inflated bytes that knows only what those parts hold in practice (elements,
// attributes, the five predefined entities, character references, comments,
// processing instructions, the UTF-8 declaration). The moment it meets
// anything else the part is read again from its start by XmlAkis, which skips
// what was already handed out, so results and errors are those of
// QXmlStreamReader on every input. Private to the reader.
#pragma once

#include "cekirdek/xlsx_ic.h"

#include <QVarLengthArray>

#include <memory>

namespace excel {
namespace xlsx {
namespace ic {

// Whether the scanner is used (on unless ZELVORANT_XML_TARAMA=0); the tests
// that compare both paths switch it.
bool tarama_acik();
void tarama_ac(bool acik);
// How many parts the scanner gave up to XmlAkis so far, in this process.
qint64 tarama_yedekleri();

// One attribute of the last start tag, as QXmlStreamAttribute shows it.
struct OzGorunumu
{
    QStringView onek, ad_, deger;
    QStringView prefix() const { return onek; }
    QStringView name() const { return ad_; }
    QStringView value() const { return deger; }
};

// The attributes of the last start tag, whichever path read it; valid until
// the next ilerle().
class Ozler
{
public:
    const OzGorunumu* begin() const { return m_liste.cbegin(); }
    const OzGorunumu* end() const { return m_liste.cend(); }
    bool isEmpty() const { return m_liste.isEmpty(); }
    // By qualified name, like QXmlStreamAttributes::value; empty when absent.
    QStringView value(QLatin1StringView ad) const;

private:
    friend class TaramaAkisi;
    QXmlStreamAttributes m_qt;
    QVarLengthArray<OzGorunumu, 8> m_liste;
};

class Tarayici;

// XmlAkis's interface over the scanner, falling back to XmlAkis itself.
class TaramaAkisi
{
public:
    using Tur = XmlAkis::Tur;

    TaramaAkisi(const std::shared_ptr<Arsiv>& arsiv, const QString& ad);
    ~TaramaAkisi();
    TaramaAkisi(const TaramaAkisi&) = delete;
    TaramaAkisi& operator=(const TaramaAkisi&) = delete;

    Tur ilerle();
    QStringView ad() const;
    Ozler ozler() const;
    QStringView oz(QLatin1StringView ad) const;
    QString oz_metin(QLatin1StringView ad) const { return oz(ad).toString(); }
    // The values of the unprefixed attributes named in adlar, in one pass and
    // without a copy of the list; empty where absent.
    void oz_degerleri(const QLatin1StringView* adlar, QStringView* degerler, int n) const;
    void atla();
    void metin(QString& hedef);
    // Reads the rest of the entry unparsed, so that libzip checks its CRC.
    void kalanini_oku();

    // Whether the part is read by XmlAkis by now (for the tests).
    bool yedekte() const { return m_yedek != nullptr; }
    XmlAkis* yedek() { return m_yedek.get(); }

private:
    // The scanner's next token; false when it gave the part up, XmlAkis then
    // stands where the scanner stood.
    bool taranan(Tur& t);
    void yedege_gec();

    std::shared_ptr<Arsiv> m_arsiv;
    QString m_ad;
    std::unique_ptr<Tarayici> m_tarayici;
    std::unique_ptr<XmlAkis> m_yedek;
    qint64 m_etiketler = 0;   // start and end tags handed out by the scanner
    bool m_son_metin = false; // and text after the last of them
};

QString zengin_metin(TaramaAkisi& a);

} // namespace ic
} // namespace xlsx
} // namespace excel
