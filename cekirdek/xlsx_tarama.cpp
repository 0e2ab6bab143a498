// The byte scanner for sheet parts and shared strings, and its fallback to
// XmlAkis.
//
// The scanner reads the entry in the same chunks XmlAkis would feed to
// QXmlStreamReader and refuses ("yedek") everything it is not sure of, before
// it hands out anything that depends on it. A refusal always comes right
// after a start or end tag was handed out (text is handed out only once the
// tag behind it has been read), so XmlAkis takes over by reading the entry
// again and passing over that many tags.
#include "cekirdek/xlsx_tarama.h"

#include "cekirdek/utf8.h"

#include <array>
#include <atomic>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace excel {
namespace xlsx {
namespace ic {

namespace {

std::atomic<int> tarama_durumu{-1};
std::atomic<qint64> yedek_sayisi{0};

// Byte classes: a table, as these are asked for every byte of a tag.
enum : quint8 { BOSLUK = 1, AD_BASI = 2, AD_ICI = 4, SADE = 8 };

constexpr std::array<quint8, 256> siniflar()
{
    std::array<quint8, 256> t{};
    for (int c = 0; c < 256; ++c) {
        quint8 k = 0;
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
            k |= BOSLUK;
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_')
            k |= AD_BASI | AD_ICI;
        if ((c >= '0' && c <= '9') || c == '-' || c == '.')
            k |= AD_ICI;
        // Taken as it is in text and attribute values.
        if (c >= 0x20 && c < 0x80 && c != '&' && c != '<')
            k |= SADE;
        t[size_t(c)] = k;
    }
    return t;
}
constexpr std::array<quint8, 256> SINIF = siniflar();

inline bool bosluk_bayti(char c)
{
    return SINIF[static_cast<unsigned char>(c)] & BOSLUK;
}

inline bool ad_basi(unsigned char c)
{
    return SINIF[c] & AD_BASI;
}

inline bool ad_ici(unsigned char c)
{
    return SINIF[c] & AD_ICI;
}

// The first c in [p, e): values and texts are mostly a few bytes, shorter
// than a call to memchr is worth.
inline const unsigned char* bul(const unsigned char* p, const unsigned char* e, unsigned char c)
{
    for (int i = 0; i < 16 && p < e; ++i, ++p)
        if (*p == c)
            return p;
    return p < e ? static_cast<const unsigned char*>(std::memchr(p, c, size_t(e - p))) : nullptr;
}

// Code points QXmlStreamReader takes without a question; the non-characters
// it also takes are left to it.
inline bool kesin_gecerli(char32_t k)
{
    if (k < 0x20)
        return k == 0x9 || k == 0xA || k == 0xD;
    if (k >= 0xD800 && k <= 0xDFFF)
        return false;
    if (k >= 0xFDD0 && k <= 0xFDEF)
        return false;
    if ((k & 0xFFFE) == 0xFFFE)
        return false;
    return k <= 0x10FFFF;
}

// The same, and 0 also for what the scanner does not take itself.
inline int utf8_oku(const unsigned char* p, const unsigned char* e, char32_t& k)
{
    const int n = utf8::kodu(p, e, k);
    if (!n)
        return 0;
    if (k < 0xA0) // C1 controls: left to the reader
        return 0;
    return kesin_gecerli(k) ? n : 0;
}

inline char16_t* yaz(char16_t* o, char32_t k)
{
    if (k < 0x10000) {
        *o++ = char16_t(k);
    } else {
        k -= 0x10000;
        *o++ = char16_t(0xD800 + (k >> 10));
        *o++ = char16_t(0xDC00 + (k & 0x3FF));
    }
    return o;
}

// The reference after '&' at p; the position after its ';', or nullptr.
const unsigned char* varlik_oku(const unsigned char* p, const unsigned char* e, char32_t& k)
{
    const auto* s = static_cast<const unsigned char*>(std::memchr(p, ';', size_t(std::min<qsizetype>(e - p, 12))));
    if (!s)
        return nullptr;
    const std::string_view ad(reinterpret_cast<const char*>(p), size_t(s - p));
    if (ad == "lt")
        k = '<';
    else if (ad == "gt")
        k = '>';
    else if (ad == "amp")
        k = '&';
    else if (ad == "quot")
        k = '"';
    else if (ad == "apos")
        k = '\'';
    else if (ad.size() >= 2 && ad[0] == '#') {
        const bool onaltili = ad[1] == 'x';
        const size_t bas = onaltili ? 2 : 1;
        if (ad.size() <= bas || ad.size() - bas > 8)
            return nullptr;
        char32_t d = 0;
        for (size_t i = bas; i < ad.size(); ++i) {
            const char c = ad[i];
            int r;
            if (c >= '0' && c <= '9')
                r = c - '0';
            else if (onaltili && c >= 'a' && c <= 'f')
                r = c - 'a' + 10;
            else if (onaltili && c >= 'A' && c <= 'F')
                r = c - 'A' + 10;
            else
                return nullptr;
            d = d * (onaltili ? 16 : 10) + char32_t(r);
        }
        if (!kesin_gecerli(d))
            return nullptr;
        k = d;
    } else {
        return nullptr;
    }
    return s + 1;
}

// A growing UTF-16 buffer: QString's resize and append cost a call and a
// detach test on every tag.
struct Tampon16
{
    std::unique_ptr<char16_t[]> v;
    size_t kap = 0, n = 0;

    char16_t* yer(size_t ek)
    {
        if (n + ek > kap) {
            const size_t yeni = std::max(n + ek, kap * 2 + 64);
            auto w = std::make_unique<char16_t[]>(yeni);
            if (n)
                std::memcpy(w.get(), v.get(), n * sizeof(char16_t));
            v = std::move(w);
            kap = yeni;
        }
        return v.get() + n;
    }
    void latin1(const char* p, size_t k)
    {
        char16_t* o = yer(k);
        for (size_t i = 0; i < k; ++i)
            o[i] = char16_t(static_cast<unsigned char>(p[i]));
        n += k;
    }
    QStringView gorunum(size_t bas, size_t uz) const { return QStringView(v.get() + bas, qsizetype(uz)); }
    QStringView gorunum() const { return gorunum(0, n); }
};

// Text or an attribute value (between its quotes) appended to hedef; false where
// the reader would do more than the scanner knows (line ends to normalise)
// or would refuse.
bool coz(const unsigned char* p, const unsigned char* e, Tampon16& hedef, bool oz)
{
    char16_t* const bas = hedef.yer(size_t(e - p));
    char16_t* o = bas;
    while (p < e) {
        // Runs of plain ASCII straight through.
        while (p < e && (SINIF[*p] & SADE))
            *o++ = *p++;
        if (p == e)
            break;
        const unsigned char c = *p;
        if (c >= 0x20 && c < 0x80) {
            if (c == '&') {
                char32_t k;
                p = varlik_oku(p + 1, e, k);
                if (!p)
                    return false;
                o = yaz(o, k);
                continue;
            }
            if (c == '<')
                return false;
            *o++ = c;
            ++p;
        } else if (c == '\t' || c == '\n') {
            *o++ = oz ? u' ' : char16_t(c);
            ++p;
        } else if (c >= 0x80) {
            char32_t k;
            const int n = utf8_oku(p, e, k);
            if (!n)
                return false;
            o = yaz(o, k);
            p += n;
        } else {
            return false; // '\r' and the other controls
        }
    }
    // "]]>" in text, however its characters were written, stops the reader.
    if (!oz && o - bas >= 3 && std::u16string_view(bas, size_t(o - bas)).find(u"]]>") != std::u16string_view::npos)
        return false;
    hedef.n += size_t(o - bas);
    return true;
}

// Only checks that a comment's or instruction's bytes would pass.
bool gecerli(const unsigned char* p, const unsigned char* e)
{
    while (p < e) {
        const unsigned char c = *p;
        if (c >= 0x20 && c < 0x80) {
            ++p;
        } else if (c == '\t' || c == '\n' || c == '\r') {
            ++p;
        } else if (c >= 0x80) {
            char32_t k;
            const int n = utf8_oku(p, e, k);
            if (!n)
                return false;
            p += n;
        } else {
            return false;
        }
    }
    return true;
}

// As XmlAkis bounds the text of one element.
constexpr qsizetype EN_BUYUK_OGE = qsizetype(32) * 1024 * 1024;

bool yasak_ad_alani(QStringView uri)
{
    return uri.contains(u"w3.org/XML/1998/namespace") || uri.contains(u"w3.org/2000/xmlns");
}

// Names are short: compared here, not through a call into Qt.
inline bool ayni_ad(QStringView a, QLatin1StringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].unicode() != char16_t(static_cast<unsigned char>(b[i].toLatin1())))
            return false;
    return true;
}

} // namespace

bool tarama_acik()
{
    int d = tarama_durumu.load(std::memory_order_relaxed);
    if (d < 0) {
        d = qEnvironmentVariable("ZELVORANT_XML_TARAMA") == u"0" ? 0 : 1;
        tarama_durumu.store(d, std::memory_order_relaxed);
    }
    return d == 1;
}

void tarama_ac(bool acik)
{
    tarama_durumu.store(acik ? 1 : 0, std::memory_order_relaxed);
}

qint64 tarama_yedekleri()
{
    return yedek_sayisi.load(std::memory_order_relaxed);
}

QStringView Ozler::value(QLatin1StringView ad) const
{
    for (const auto& o : m_liste)
        if (o.onek.isEmpty() && o.ad_ == ad)
            return o.deger;
    return {};
}

// ---------------------------------------------------------------------------
// The scanner.

class Tarayici
{
public:
    enum Sonuc { Bas, Son, Metin, Bitti, Yedek, Yok };

    Tarayici(const std::shared_ptr<Arsiv>& arsiv, const QString& ad) : m_girdi(arsiv, ad) {}

    Sonuc ilerle();
    // The rest of the entry unparsed, so that libzip checks its CRC.
    void kalanini_oku()
    {
        if (m_dosya_sonu)
            return;
        std::vector<char> tampon(static_cast<size_t>(PARCA));
        while (m_girdi.oku(tampon.data(), PARCA) > 0) {
        }
        m_dosya_sonu = true;
    }
    // Before XmlAkis inflates the entry again from its start.
    void butceden_dus() { m_girdi.butceden_dus(); }
    QStringView ad() const { return m_yigin16.gorunum(m_ad_bas, m_ad_n); }
    QStringView metin() const { return m_metin.gorunum(); }
    qsizetype oz_sayisi() const { return qsizetype(m_ozler.size()); }
    OzGorunumu oz(qsizetype i) const
    {
        const Oz& o = m_ozler[size_t(i)];
        const QStringView m = m_oz_metni.gorunum();
        return {m.sliced(o.ad, o.onek_n), m.sliced(o.ad + (o.onek_n ? o.onek_n + 1 : 0), o.yerel_n),
                m.sliced(o.deger, o.deger_n)};
    }

private:
    static constexpr qint64 PARCA = 64 * 1024; // as XmlAkis feeds its reader
    static constexpr qsizetype EN_BUYUK_ETIKET = 1 << 20;
    static constexpr qsizetype EN_BUYUK_METIN = 16 << 20;

    enum Adim { Tamam, Eksik, Kotu };
    enum Durum { Baslangic, Icerik, Sonra };

    struct Oz
    {
        qsizetype ad, ad_n, onek_n, yerel_n, deger, deger_n; // into m_oz_metni
        size_t b_ad;                                         // the name in the buffer
        bool gorunur;
    };
    // The tag read last and not yet applied.
    struct Etiket
    {
        bool son = false, kendi_kapanan = false;
        size_t ad = 0, ad_n = 0, iki_nokta = 0; // into the buffer; iki_nokta 0 without prefix
        size_t bitis = 0;
    };

    const unsigned char* veri() const { return reinterpret_cast<const unsigned char*>(m_tampon.data()); }
    bool doldur();
    bool utf8_dogrula();
    Adim adim(Sonuc& s);
    Adim baslangic();
    Adim bildirim(size_t son);
    Adim etiket_oku(size_t p, Etiket& e);
    Adim etiket_coz(size_t p, Etiket& e);
    Adim ad_oku(size_t& p, size_t& iki_nokta) const;
    Adim yorum_ya_da_yonerge(size_t p, size_t& bitis) const;
    bool onek_bildirilmis(std::string_view onek) const;
    Sonuc uygula();
    Sonuc kapat();

    Girdi m_girdi;
    OznitelikSayaci m_oznitelikler;
    std::vector<char> m_tampon;
    size_t m_bas = 0, m_son = 0;
    size_t m_ara = 0;        // from m_bas: where the search for '<' goes on
    size_t m_dogrulanan = 0; // bytes up to here are well-formed UTF-8
    bool m_dosya_sonu = false;
    bool m_bitti = false;
    bool m_bekleyen = false;     // m_etiket is read, to be handed out next
    bool m_bekleyen_son = false; // the end of a self-closing element is next
    Durum m_durum = Baslangic;
    int m_derinlik = 0;
    Etiket m_etiket;
    std::string m_yigin; // qualified names of the open elements, back to back
    struct Acik
    {
        size_t ad, n;        // into m_yigin
        size_t ad16, ad16_n; // the local name in m_yigin16
    };
    std::vector<Acik> m_acik;
    struct Bildirim
    {
        std::string onek;
        int derinlik;
    };
    std::vector<Bildirim> m_onekler;
    std::vector<Bildirim> m_yeni_onekler;
    Tampon16 m_yigin16; // local names of the open elements, widened
    size_t m_ad_bas = 0, m_ad_n = 0;
    Tampon16 m_metin, m_oz_metni;
    std::vector<Oz> m_ozler;
};

bool Tarayici::doldur()
{
    if (m_bas > 0) {
        std::memmove(m_tampon.data(), m_tampon.data() + m_bas, m_son - m_bas);
        m_son -= m_bas;
        m_dogrulanan -= std::min(m_dogrulanan, m_bas);
        m_bas = 0;
    }
    if (m_tampon.size() < m_son + size_t(PARCA))
        m_tampon.resize(m_son + size_t(PARCA));
    qint64 n = 0;
    try {
        n = m_girdi.oku(m_tampon.data() + m_son, PARCA);
    } catch (const hata::BicimHatasi&) {
        return false; // XmlAkis meets the same and reports it in its place
    }
    if (n == 0) {
        m_dosya_sonu = true;
        return true;
    }
    // XmlAkis refuses a chunk with too many attributes on one tag before its
    // reader sees it; it does so again in its place.
    if (!m_oznitelikler.say(m_tampon.data() + m_son, m_tampon.data() + m_son + n))
        return false;
    m_son += size_t(n);
    // The reader decodes each chunk as it is fed and stops at a bad byte
    // before it hands out anything of that chunk.
    return utf8_dogrula();
}

bool Tarayici::utf8_dogrula()
{
    const unsigned char* b = veri();
    size_t i = m_dogrulanan;
    while (i < m_son) {
        if (b[i] < 0x80) {
            ++i;
            // Eight bytes at a time through plain ASCII.
            while (i + 8 <= m_son) {
                quint64 w;
                std::memcpy(&w, b + i, 8);
                if (w & 0x8080808080808080ULL)
                    break;
                i += 8;
            }
            continue;
        }
        const unsigned char c = b[i];
        const size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        if (i + n > m_son) {
            // Cut at the chunk's end: judged with the next chunk, unless a
            // byte already present is wrong.
            for (size_t j = i + 1; j < m_son; ++j)
                if ((b[j] & 0xC0) != 0x80)
                    return false;
            if (c < 0xC2 || c > 0xF4)
                return false;
            if (i + 1 < m_son) {
                const unsigned char d = b[i + 1];
                if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d > 0x9F) || (c == 0xF0 && d < 0x90) ||
                    (c == 0xF4 && d > 0x8F))
                    return false;
            }
            break;
        }
        char32_t k;
        if (!utf8::kodu(b + i, b + m_son, k))
            return false;
        i += n;
    }
    m_dogrulanan = i;
    return true;
}

Tarayici::Sonuc Tarayici::ilerle()
{
    if (m_bekleyen_son) {
        m_bekleyen_son = false;
        return kapat();
    }
    if (m_bekleyen) {
        m_bekleyen = false;
        return uygula();
    }
    if (m_bitti)
        return Bitti;
    for (;;) {
        Sonuc s = Yok;
        const Adim a = adim(s);
        if (a == Tamam) {
            if (s != Yok)
                return s;
            continue;
        }
        if (a == Kotu || m_dosya_sonu)
            return Yedek;
        if (qsizetype(m_son - m_bas) > EN_BUYUK_METIN)
            return Yedek;
        if (!doldur())
            return Yedek;
    }
}

Tarayici::Adim Tarayici::adim(Sonuc& s)
{
    if (m_durum == Baslangic)
        return baslangic();
    const unsigned char* b = veri();
    if (m_durum == Sonra) {
        // What follows the root in the bytes read so far is checked by the
        // reader too; only blanks pass here.
        for (size_t i = m_bas; i < m_son; ++i)
            if (!bosluk_bayti(char(b[i])))
                return Kotu;
        try {
            if (!m_dosya_sonu) {
                std::vector<char> tampon(static_cast<size_t>(PARCA));
                while (m_girdi.oku(tampon.data(), PARCA) > 0) {
                }
            }
        } catch (const hata::BicimHatasi&) {
            return Kotu;
        }
        m_dosya_sonu = true;
        m_bitti = true;
        s = Bitti;
        return Tamam;
    }
    if (m_bas == m_son)
        return Eksik;
    if (b[m_bas] != '<') {
        if (m_derinlik == 0) {
            while (m_bas < m_son && bosluk_bayti(char(b[m_bas])))
                ++m_bas;
            if (m_bas == m_son)
                return Eksik;
            return b[m_bas] == '<' ? Tamam : Kotu;
        }
        // Text: handed out only with the tag behind it read.
        const unsigned char* lt = bul(b + m_bas + m_ara, b + m_son, '<');
        if (!lt) {
            m_ara = m_son - m_bas;
            return Eksik;
        }
        const size_t p = size_t(lt - b);
        m_ara = p - m_bas;
        const Adim a = etiket_oku(p, m_etiket);
        if (a != Tamam)
            return a;
        m_metin.n = 0;
        if (!coz(b + m_bas, b + p, m_metin, false))
            return Kotu;
        m_bas = m_etiket.bitis;
        m_ara = 0;
        m_bekleyen = true;
        s = Metin;
        return Tamam;
    }
    if (m_son - m_bas < 4)
        return Eksik;
    if (b[m_bas + 1] == '!' || b[m_bas + 1] == '?') {
        size_t bitis = 0;
        const Adim a = yorum_ya_da_yonerge(m_bas, bitis);
        if (a == Tamam)
            m_bas = bitis;
        return a;
    }
    const Adim a = etiket_oku(m_bas, m_etiket);
    if (a != Tamam)
        return a;
    m_bas = m_etiket.bitis;
    s = uygula();
    return Tamam;
}

Tarayici::Adim Tarayici::baslangic()
{
    const unsigned char* b = veri();
    const size_t n = m_son - m_bas;
    if (n < 6 && !m_dosya_sonu)
        return Eksik;
    if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
        m_bas = 3;
    if (m_son - m_bas >= 6 && std::memcmp(b + m_bas, "<?xml", 5) == 0 && bosluk_bayti(char(b[m_bas + 5]))) {
        const void* son = nullptr;
        for (size_t i = m_bas + 5; i + 1 < m_son; ++i)
            if (b[i] == '?' && b[i + 1] == '>') {
                son = b + i;
                break;
            }
        if (!son)
            return m_son - m_bas > 4096 ? Kotu : Eksik;
        const Adim a = bildirim(size_t(static_cast<const unsigned char*>(son) - b));
        if (a != Tamam)
            return a;
    }
    m_durum = Icerik;
    return Tamam;
}

// <?xml version="1.0" encoding="UTF-8" standalone="yes"?> and its shorter
// forms; son is the position of "?>".
Tarayici::Adim Tarayici::bildirim(size_t son)
{
    const std::string_view s(m_tampon.data() + m_bas + 5, son - m_bas - 5);
    size_t i = 0;
    auto bosluk_gec = [&] {
        const size_t bas = i;
        while (i < s.size() && bosluk_bayti(s[i]))
            ++i;
        return i > bas;
    };
    auto deger = [&](std::string_view ad, std::string& hedef) {
        if (s.substr(i, ad.size()) != ad)
            return false;
        i += ad.size();
        bosluk_gec();
        if (i >= s.size() || s[i] != '=')
            return false;
        ++i;
        bosluk_gec();
        if (i >= s.size() || (s[i] != '"' && s[i] != '\''))
            return false;
        const char q = s[i++];
        const size_t e = s.find(q, i);
        if (e == std::string_view::npos)
            return false;
        hedef.assign(s.substr(i, e - i));
        i = e + 1;
        return true;
    };
    std::string v;
    if (!bosluk_gec() || !deger("version", v) || v != "1.0")
        return Kotu;
    bool ara = bosluk_gec();
    if (ara && s.substr(i, 8) == "encoding") {
        if (!deger("encoding", v) || QByteArray(v.data(), qsizetype(v.size())).toLower() != "utf-8")
            return Kotu;
        ara = bosluk_gec();
    }
    if (ara && s.substr(i, 10) == "standalone") {
        if (!deger("standalone", v) || (v != "yes" && v != "no"))
            return Kotu;
        bosluk_gec();
    }
    if (i != s.size())
        return Kotu;
    m_bas = son + 2;
    return Tamam;
}

Tarayici::Adim Tarayici::ad_oku(size_t& p, size_t& iki_nokta) const
{
    const unsigned char* b = veri();
    iki_nokta = 0;
    if (p >= m_son)
        return Eksik;
    if (!ad_basi(b[p]))
        return Kotu;
    for (++p;; ++p) {
        if (p >= m_son)
            return Eksik;
        const unsigned char c = b[p];
        if (ad_ici(c))
            continue;
        if (c == ':') {
            if (iki_nokta || p + 1 >= m_son)
                return p + 1 >= m_son ? Eksik : Kotu;
            if (!ad_basi(b[p + 1]))
                return Kotu;
            iki_nokta = p;
            continue;
        }
        if (c >= 0x80)
            return Kotu; // names beyond ASCII are left to the reader
        break;
    }
    return Tamam;
}

Tarayici::Adim Tarayici::yorum_ya_da_yonerge(size_t p, size_t& bitis) const
{
    const unsigned char* b = veri();
    const size_t sinir = std::min(m_son, p + size_t(EN_BUYUK_ETIKET));
    if (b[p + 1] == '!') {
        if (b[p + 2] != '-' || b[p + 3] != '-')
            return Kotu; // CDATA, a document type: the reader's
        for (size_t i = p + 4; i + 1 < sinir; ++i)
            if (b[i] == '-' && b[i + 1] == '-') {
                if (i + 2 >= m_son)
                    return Eksik;
                if (b[i + 2] != '>' || !gecerli(b + p + 4, b + i))
                    return Kotu;
                bitis = i + 3;
                return Tamam;
            }
        return sinir < m_son || m_son - p > size_t(EN_BUYUK_ETIKET) ? Kotu : Eksik;
    }
    size_t q = p + 2, iki_nokta = 0;
    const Adim a = ad_oku(q, iki_nokta);
    if (a != Tamam)
        return a;
    if (iki_nokta || (q - p - 2 >= 3 && QByteArray(reinterpret_cast<const char*>(b + p + 2), 3).toLower() == "xml"))
        return Kotu;
    if (b[q] == '?') {
        // No data: "?>" straight after the target.
        if (q + 1 >= m_son)
            return Eksik;
        if (b[q + 1] != '>')
            return Kotu;
        bitis = q + 2;
        return Tamam;
    }
    if (!bosluk_bayti(char(b[q])))
        return Kotu;
    for (size_t i = q; i + 1 < sinir; ++i)
        if (b[i] == '?' && b[i + 1] == '>') {
            if (!gecerli(b + q, b + i))
                return Kotu;
            bitis = i + 2;
            return Tamam;
        }
    return sinir < m_son || m_son - p > size_t(EN_BUYUK_ETIKET) ? Kotu : Eksik;
}

bool Tarayici::onek_bildirilmis(std::string_view onek) const
{
    for (const auto& y : m_yeni_onekler)
        if (y.onek == onek)
            return true;
    for (auto it = m_onekler.rbegin(); it != m_onekler.rend(); ++it)
        if (it->onek == onek)
            return true;
    return false;
}

// A start or end tag at p, checked but not applied.
Tarayici::Adim Tarayici::etiket_oku(size_t p, Etiket& e)
{
    const Adim a = etiket_coz(p, e);
    // A tag that does not end within its bound is read again with every
    // chunk; past the bound it is the reader's.
    if (a == Eksik && m_son - p > size_t(EN_BUYUK_ETIKET))
        return Kotu;
    return a;
}

Tarayici::Adim Tarayici::etiket_coz(size_t p, Etiket& e)
{
    const unsigned char* b = veri();
    if (p + 1 >= m_son)
        return Eksik;
    e = Etiket{};
    size_t q = p + 1;
    if (b[q] == '/') {
        // An end tag can only name the open element: compared as bytes.
        e.son = true;
        ++q;
        if (m_acik.empty())
            return Kotu;
        const size_t ad = m_acik.back().ad, n = m_acik.back().n;
        const size_t var = m_son - q;
        const size_t k = std::min(var, n);
        const char* y = m_yigin.data() + ad;
        for (size_t i = 0; i < k; ++i)
            if (y[i] != char(b[q + i]))
                return Kotu;
        if (var <= n)
            return Eksik;
        e.ad = q;
        e.ad_n = n;
        q += n;
        if (b[q] != '>' && !bosluk_bayti(char(b[q])))
            return Kotu;
        while (q < m_son && bosluk_bayti(char(b[q])))
            ++q;
        if (q >= m_son)
            return Eksik;
        if (b[q] != '>')
            return Kotu;
        e.bitis = q + 1;
        return Tamam;
    }
    e.ad = q;
    Adim a = ad_oku(q, e.iki_nokta);
    if (a != Tamam)
        return a;
    e.ad_n = q - e.ad;
    m_ozler.clear();
    m_oz_metni.n = 0;
    m_yeni_onekler.clear();
    for (;;) {
        bool ara = false;
        while (q < m_son && bosluk_bayti(char(b[q]))) {
            ++q;
            ara = true;
        }
        if (q >= m_son)
            return Eksik;
        if (b[q] == '>') {
            e.bitis = q + 1;
            break;
        }
        if (b[q] == '/') {
            if (q + 1 >= m_son)
                return Eksik;
            if (b[q + 1] != '>')
                return Kotu;
            e.kendi_kapanan = true;
            e.bitis = q + 2;
            break;
        }
        if (!ara || m_ozler.size() >= 64)
            return Kotu;
        const size_t ad = q;
        size_t iki_nokta = 0;
        a = ad_oku(q, iki_nokta);
        if (a != Tamam)
            return a;
        const size_t ad_son = q;
        while (q < m_son && bosluk_bayti(char(b[q])))
            ++q;
        if (q >= m_son)
            return Eksik;
        if (b[q] != '=')
            return Kotu;
        ++q;
        while (q < m_son && bosluk_bayti(char(b[q])))
            ++q;
        if (q >= m_son)
            return Eksik;
        if (b[q] != '"' && b[q] != '\'')
            return Kotu;
        const unsigned char* kapanis = bul(b + q + 1, b + m_son, b[q]);
        if (!kapanis)
            return Eksik;
        const size_t d = q + 1;
        q = size_t(kapanis - b);
        Oz o;
        o.ad = qsizetype(m_oz_metni.n);
        o.ad_n = ad_son - ad;
        o.onek_n = iki_nokta ? iki_nokta - ad : 0;
        o.yerel_n = iki_nokta ? ad_son - iki_nokta - 1 : o.ad_n;
        o.b_ad = ad;
        m_oz_metni.latin1(reinterpret_cast<const char*>(b + ad), ad_son - ad);
        o.deger = qsizetype(m_oz_metni.n);
        if (!coz(b + d, b + q, m_oz_metni, true))
            return Kotu;
        o.deger_n = qsizetype(m_oz_metni.n) - o.deger;
        ++q;
        const std::string_view nitel(reinterpret_cast<const char*>(b + ad), ad_son - ad);
        const QStringView dv = m_oz_metni.gorunum(size_t(o.deger), size_t(o.deger_n));
        o.gorunur = true;
        if (nitel == "xmlns") {
            if (yasak_ad_alani(dv))
                return Kotu;
            o.gorunur = false;
        } else if (o.onek_n == 5 && nitel.substr(0, 5) == "xmlns") {
            const std::string_view yerel = nitel.substr(6);
            if (yerel == "xml" || yerel == "xmlns" || dv.isEmpty() || yasak_ad_alani(dv))
                return Kotu;
            m_yeni_onekler.push_back({std::string(yerel), m_derinlik + 1});
            o.gorunur = false;
        }
        m_ozler.push_back(o);
    }
    // Repeated names, and prefixes nobody declared, are errors of the reader.
    bool onekli = false;
    for (size_t i = 0; i < m_ozler.size(); ++i) {
        const Oz& x = m_ozler[i];
        onekli = onekli || x.onek_n || !x.gorunur;
        const unsigned char* xy = b + x.b_ad + x.ad_n - x.yerel_n;
        for (size_t j = i + 1; j < m_ozler.size(); ++j) {
            const Oz& y = m_ozler[j];
            const unsigned char* yy = b + y.b_ad + y.ad_n - y.yerel_n;
            if (x.yerel_n != y.yerel_n || *xy != *yy || std::memcmp(xy, yy, size_t(x.yerel_n)) != 0)
                continue;
            if ((x.gorunur && y.gorunur) ||
                (x.ad_n == y.ad_n && std::memcmp(b + x.b_ad, b + y.b_ad, size_t(x.ad_n)) == 0))
                return Kotu;
        }
    }
    if (onekli) {
        for (const Oz& o : m_ozler) {
            if (!o.gorunur || !o.onek_n)
                continue;
            const std::string_view onek(reinterpret_cast<const char*>(b + o.b_ad), size_t(o.onek_n));
            if (onek == "xml")
                continue;
            if (onek == "xmlns" || !onek_bildirilmis(onek))
                return Kotu;
        }
        // Only visible attributes stay, as the reader shows them.
        size_t k = 0;
        for (const Oz& o : m_ozler)
            if (o.gorunur)
                m_ozler[k++] = o;
        m_ozler.resize(k);
    }
    if (e.iki_nokta) {
        const std::string_view onek(reinterpret_cast<const char*>(b + e.ad), e.iki_nokta - e.ad);
        if (onek == "xml" || onek == "xmlns" || !onek_bildirilmis(onek))
            return Kotu;
    }
    return Tamam;
}

Tarayici::Sonuc Tarayici::uygula()
{
    const Etiket& e = m_etiket;
    const char* b = m_tampon.data();
    const size_t yerel = e.iki_nokta ? e.iki_nokta + 1 : e.ad;
    if (e.son)
        return kapat();
    // The local name is widened once, for the start and the end alike.
    m_ad_bas = m_yigin16.n;
    m_ad_n = e.ad + e.ad_n - yerel;
    m_yigin16.latin1(b + yerel, m_ad_n);
    m_acik.push_back({m_yigin.size(), e.ad_n, m_ad_bas, m_ad_n});
    m_yigin.append(b + e.ad, e.ad_n);
    ++m_derinlik;
    if (!m_yeni_onekler.empty()) {
        for (auto& y : m_yeni_onekler)
            m_onekler.push_back(std::move(y));
        m_yeni_onekler.clear();
    }
    m_bekleyen_son = e.kendi_kapanan;
    return Bas;
}

Tarayici::Sonuc Tarayici::kapat()
{
    const Acik a = m_acik.back();
    // The name stays readable behind the stack's end until the next start tag.
    m_ad_bas = a.ad16;
    m_ad_n = a.ad16_n;
    m_yigin16.n = a.ad16;
    m_yigin.resize(a.ad);
    m_acik.pop_back();
    while (!m_onekler.empty() && m_onekler.back().derinlik == m_derinlik)
        m_onekler.pop_back();
    if (--m_derinlik == 0)
        m_durum = Sonra;
    return Son;
}

// ---------------------------------------------------------------------------
// The stream over both.

TaramaAkisi::TaramaAkisi(const std::shared_ptr<Arsiv>& arsiv, const QString& ad) : m_arsiv(arsiv), m_ad(ad)
{
    if (tarama_acik())
        m_tarayici = std::make_unique<Tarayici>(arsiv, ad);
    else
        m_yedek = std::make_unique<XmlAkis>(arsiv, ad);
}

TaramaAkisi::~TaramaAkisi() = default;

bool TaramaAkisi::taranan(XmlAkis::Tur& t)
{
    switch (m_tarayici->ilerle()) {
    case Tarayici::Bas:
        ++m_etiketler;
        t = XmlAkis::Bas;
        return true;
    case Tarayici::Son:
        ++m_etiketler;
        t = XmlAkis::Son;
        return true;
    case Tarayici::Metin:
        t = XmlAkis::Metin;
        return true;
    case Tarayici::Bitti:
        t = XmlAkis::Bitti;
        return true;
    case Tarayici::Yedek:
    case Tarayici::Yok:
        break;
    }
    yedege_gec();
    return false;
}

XmlAkis::Tur TaramaAkisi::ilerle()
{
    XmlAkis::Tur t;
    if (!m_yedek && taranan(t))
        return t;
    return m_yedek->ilerle();
}

void TaramaAkisi::yedege_gec()
{
    yedek_sayisi.fetch_add(1, std::memory_order_relaxed);
    m_tarayici->butceden_dus();
    m_tarayici.reset();
    m_yedek = std::make_unique<XmlAkis>(m_arsiv, m_ad);
    for (qint64 n = 0; n < m_etiketler;) {
        const auto t = m_yedek->ilerle();
        if (t == XmlAkis::Bas || t == XmlAkis::Son)
            ++n;
        else if (t == XmlAkis::Bitti)
            return;
    }
}

void TaramaAkisi::kalanini_oku()
{
    if (m_yedek)
        m_yedek->kalanini_oku();
    else
        m_tarayici->kalanini_oku();
}

QStringView TaramaAkisi::ad() const
{
    return m_yedek ? m_yedek->ad() : m_tarayici->ad();
}

Ozler TaramaAkisi::ozler() const
{
    Ozler o;
    if (m_yedek) {
        o.m_qt = m_yedek->ozler();
        for (const auto& x : o.m_qt)
            o.m_liste.append({x.prefix(), x.name(), x.value()});
    } else {
        const qsizetype n = m_tarayici->oz_sayisi();
        for (qsizetype i = 0; i < n; ++i)
            o.m_liste.append(m_tarayici->oz(i));
    }
    return o;
}

QStringView TaramaAkisi::oz(QLatin1StringView ad) const
{
    if (m_yedek)
        return m_yedek->oz(ad);
    const qsizetype n = m_tarayici->oz_sayisi();
    for (qsizetype i = 0; i < n; ++i) {
        const OzGorunumu o = m_tarayici->oz(i);
        if (o.onek.isEmpty() && o.ad_ == ad)
            return o.deger;
    }
    return {};
}

void TaramaAkisi::oz_degerleri(const QLatin1StringView* adlar, QStringView* degerler, int n) const
{
    for (int j = 0; j < n; ++j)
        degerler[j] = {};
    auto al = [&](QStringView onek, QStringView ad, QStringView deger) {
        if (!onek.isEmpty())
            return;
        for (int j = 0; j < n; ++j)
            if (ayni_ad(ad, adlar[j])) {
                degerler[j] = deger;
                return;
            }
    };
    if (m_yedek) {
        const QXmlStreamAttributes ozler = m_yedek->ozler();
        for (const auto& o : ozler)
            al(o.prefix(), o.name(), o.value());
        return;
    }
    const qsizetype k = m_tarayici->oz_sayisi();
    for (qsizetype i = 0; i < k; ++i) {
        const OzGorunumu o = m_tarayici->oz(i);
        al(o.onek, o.ad_, o.deger);
    }
}

void TaramaAkisi::atla()
{
    if (m_yedek) {
        m_yedek->atla();
        return;
    }
    int derinlik = 1;
    while (derinlik > 0) {
        switch (ilerle()) {
        case XmlAkis::Bas:
            ++derinlik;
            break;
        case XmlAkis::Son:
            --derinlik;
            break;
        case XmlAkis::Bitti:
            return;
        case XmlAkis::Metin:
            break;
        }
    }
}

void TaramaAkisi::metin(QString& hedef)
{
    int derinlik = 1;
    while (derinlik > 0) {
        XmlAkis::Tur t;
        if (m_yedek) {
            // XmlAkis goes on from here with what it has of the element; text
            // below the first level is not taken anyway.
            if (derinlik == 1) {
                m_yedek->metin(hedef);
                return;
            }
            t = m_yedek->ilerle();
        } else if (!taranan(t)) {
            continue;
        }
        switch (t) {
        case XmlAkis::Bas:
            ++derinlik;
            break;
        case XmlAkis::Son:
            --derinlik;
            break;
        case XmlAkis::Metin:
            if (derinlik == 1 && !m_yedek) {
                const QStringView m = m_tarayici->metin();
                if (hedef.size() + m.size() > EN_BUYUK_OGE)
                    bicim_hatasi(bozuk(QStringLiteral("%1 okunamadı (XML hatası: %2).")
                                           .arg(m_ad, QStringLiteral("tek bir öğe çok büyük"))));
                hedef.append(m);
            }
            break;
        case XmlAkis::Bitti:
            return;
        }
    }
}

QString zengin_metin(TaramaAkisi& a)
{
    if (a.yedekte())
        return zengin_metin(*a.yedek());
    return zengin_metin<TaramaAkisi>(a);
}

} // namespace ic
} // namespace xlsx
} // namespace excel
