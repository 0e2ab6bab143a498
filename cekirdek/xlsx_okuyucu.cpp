#include "cekirdek/xlsx_okuyucu.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUrl>
#include <QVarLengthArray>
#include <QXmlStreamReader>

#include <zip.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace excel {

using namespace Qt::StringLiterals;

// ---------------------------------------------------------------------------
// Plain text forms.

namespace {

void iki_hane(QString& s, int n)
{
    s += QChar(u'0' + n / 10);
    s += QChar(u'0' + n % 10);
}

void tarih_yaz(QString& s, const QDate& t)
{
    int y = t.year();
    if (y < 0) {
        s += u'-';
        y = -y;
    }
    QString yil = QString::number(y);
    if (yil.size() < 4)
        s += QString(4 - yil.size(), u'0');
    s += yil;
    s += u'-';
    iki_hane(s, t.month());
    s += u'-';
    iki_hane(s, t.day());
}

void saat_yaz(QString& s, const QTime& t)
{
    iki_hane(s, t.hour());
    s += u':';
    iki_hane(s, t.minute());
    s += u':';
    iki_hane(s, t.second());
}

} // namespace

QString gercek_metin(double x)
{
    if (std::isnan(x))
        return QStringLiteral("nan");
    if (std::isinf(x))
        return x < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    // Shortest digits first, then laid out the way the old sheets' tools print
    // a float: fixed for 1e-4 <= |x| < 1e16, otherwise d.ddde±XX.
    char tampon[64];
    auto [son, hata] = std::to_chars(tampon, tampon + sizeof tampon, x, std::chars_format::scientific);
    (void)hata;
    std::string bilimsel(tampon, son);
    const auto e = bilimsel.find('e');
    std::string mantis = bilimsel.substr(0, e);
    const int us = std::stoi(bilimsel.substr(e + 1));
    bool eksi = false;
    if (!mantis.empty() && mantis[0] == '-') {
        eksi = true;
        mantis.erase(0, 1);
    }
    std::string rakamlar;
    for (char c : mantis)
        if (c != '.')
            rakamlar += c;
    std::string sonuc;
    if (us >= -4 && us < 16) {
        if (us < 0) {
            sonuc = "0." + std::string(size_t(-us - 1), '0') + rakamlar;
        } else if (int(rakamlar.size()) <= us + 1) {
            sonuc = rakamlar + std::string(size_t(us + 1 - int(rakamlar.size())), '0') + ".0";
        } else {
            sonuc = rakamlar.substr(0, size_t(us + 1)) + "." + rakamlar.substr(size_t(us + 1));
        }
    } else {
        sonuc = rakamlar.substr(0, 1);
        if (rakamlar.size() > 1)
            sonuc += "." + rakamlar.substr(1);
        sonuc += us < 0 ? "e-" : "e+";
        const int mutlak = us < 0 ? -us : us;
        if (mutlak < 10)
            sonuc += '0';
        sonuc += std::to_string(mutlak);
    }
    if (eksi)
        sonuc.insert(0, 1, '-');
    return QString::fromLatin1(sonuc.data(), qsizetype(sonuc.size()));
}

QString duz_metin(const HucreDegeri& d)
{
    struct Ziyaretci
    {
        QString operator()(std::monostate) const { return {}; }
        QString operator()(const QString& s) const { return s; }
        QString operator()(qint64 n) const { return QString::number(n); }
        QString operator()(double x) const { return gercek_metin(x); }
        QString operator()(bool b) const { return b ? QStringLiteral("True") : QStringLiteral("False"); }
        QString operator()(const QDateTime& t) const
        {
            QString s;
            s.reserve(19);
            tarih_yaz(s, t.date());
            s += u' ';
            saat_yaz(s, t.time());
            return s;
        }
        QString operator()(const QDate& t) const
        {
            QString s;
            tarih_yaz(s, t);
            return s;
        }
        QString operator()(const QTime& t) const
        {
            QString s;
            saat_yaz(s, t);
            return s;
        }
        QString operator()(const Sure& sure) const
        {
            QString s;
            qint64 sn = sure.ms / 1000;
            if (sn < 0) {
                s += u'-';
                sn = -sn;
            }
            s += QString::number(sn / 3600);
            s += u':';
            iki_hane(s, int(sn / 60 % 60));
            s += u':';
            iki_hane(s, int(sn % 60));
            return s;
        }
    };
    return std::visit(Ziyaretci{}, d);
}

namespace xlsx {

namespace {

[[noreturn]] void bicim_hatasi(const QString& metin)
{
    throw hata::BicimHatasi(metin);
}

QString bozuk(const QString& neden)
{
    return QStringLiteral("Çalışma kitabı bozuk: ") + neden;
}

// ---------------------------------------------------------------------------
// The archive.

struct ZipKapat
{
    void operator()(zip_t* z) const
    {
        if (z)
            zip_discard(z);
    }
};

} // namespace

// Shared by the book and its open sheets, so the archive closes only after the
// last sheet reading from it is gone.
struct Arsiv
{
    QByteArray bellek; // the package's bytes when opened from memory
    std::unique_ptr<zip_t, ZipKapat> zip;
};

namespace {

class Girdi
{
public:
    Girdi(const std::shared_ptr<Arsiv>& arsiv, const QString& ad) : m_arsiv(arsiv), m_ad(ad)
    {
        zip_t* z = arsiv->zip.get();
        const QByteArray ad8 = ad.toUtf8();
        zip_int64_t sira = zip_name_locate(z, ad8.constData(), 0);
        if (sira < 0)
            sira = zip_name_locate(z, ad8.constData(), ZIP_FL_NOCASE);
        if (sira < 0)
            bicim_hatasi(bozuk(QStringLiteral("%1 bulunamadı.").arg(ad)));
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z, zip_uint64_t(sira), 0, &st) != 0)
            bicim_hatasi(bozuk(QStringLiteral("%1 okunamadı (%2).").arg(ad, QString::fromUtf8(zip_strerror(z)))));
        if ((st.valid & ZIP_STAT_SIZE) && st.size > zip_uint64_t(EN_BUYUK_GIRDI))
            cok_buyuk();
        m_dosya = zip_fopen_index(z, zip_uint64_t(sira), 0);
        if (!m_dosya)
            bicim_hatasi(bozuk(QStringLiteral("%1 açılamadı (%2).").arg(ad, QString::fromUtf8(zip_strerror(z)))));
    }
    ~Girdi()
    {
        if (m_dosya)
            zip_fclose(m_dosya);
    }
    Girdi(const Girdi&) = delete;
    Girdi& operator=(const Girdi&) = delete;

    const QString& ad() const { return m_ad; }

    // Up to n bytes; 0 at the end of the entry. The CRC is checked by libzip
    // when the end is reached.
    qint64 oku(char* hedef, qint64 n)
    {
        const zip_int64_t okunan = zip_fread(m_dosya, hedef, zip_uint64_t(n));
        if (okunan < 0) {
            zip_error_t* h = zip_file_get_error(m_dosya);
            const bool crc = zip_error_code_zip(h) == ZIP_ER_CRC;
            bicim_hatasi(bozuk(
                crc ? QStringLiteral("%1 okunamadı (CRC hatası).").arg(m_ad)
                    : QStringLiteral("%1 okunamadı (%2).").arg(m_ad, QString::fromUtf8(zip_file_strerror(m_dosya)))));
        }
        m_toplam += okunan;
        if (m_toplam > EN_BUYUK_GIRDI)
            cok_buyuk();
        return okunan;
    }

private:
    [[noreturn]] void cok_buyuk() const
    {
        bicim_hatasi(QStringLiteral("Çalışma kitabındaki %1 çok büyük (256 MiB sınırı aşılıyor); okunmadı.").arg(m_ad));
    }

    std::shared_ptr<Arsiv> m_arsiv;
    QString m_ad;
    zip_file_t* m_dosya = nullptr;
    qint64 m_toplam = 0;
};

bool girdi_var(const Arsiv& a, const QString& ad)
{
    const QByteArray ad8 = ad.toUtf8();
    return zip_name_locate(a.zip.get(), ad8.constData(), 0) >= 0 ||
           zip_name_locate(a.zip.get(), ad8.constData(), ZIP_FL_NOCASE) >= 0;
}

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
};

// r:id of a <sheet>: the attribute "id" in the relationships namespace
// (transitional or strict), which always comes with a prefix.
QString iliski_kimligi(const XmlAkis& a)
{
    const QXmlStreamAttributes ozler = a.ozler();
    for (const auto& o : ozler)
        if (o.name() == u"id" && !o.prefix().isEmpty())
            return o.value().toString();
    return {};
}

bool bosluk(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

QStringView kirp(QStringView s)
{
    while (!s.isEmpty() && bosluk(s.front()))
        s = s.sliced(1);
    while (!s.isEmpty() && bosluk(s.back()))
        s.chop(1);
    return s;
}

using Karakterler = QVarLengthArray<char, 64>;

// The text as bytes for std::from_chars; false when it is not ASCII.
bool ascii(QStringView s, Karakterler& hedef)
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

bool dogru_mu(QStringView s)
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

int tamsayi_oku(QStringView s, int yoksa)
{
    return tamsayi<int>(kirp(s)).value_or(yoksa);
}

// Text escapes of the spreadsheet XML: _x000D_ stands for a carriage return,
// _x005F_ for the underscore itself.
QString kacislari_coz(QString s)
{
    if (!s.contains(u"_x"))
        return s;
    QString sonuc;
    sonuc.reserve(s.size());
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (s[i] == u'_' && i + 6 < n && s[i + 1] == u'x' && s[i + 6] == u'_') {
            bool tamam = false;
            const uint kod = QStringView(s).mid(i + 2, 4).toUInt(&tamam, 16);
            if (tamam) {
                sonuc += QChar(char16_t(kod));
                i += 6;
                continue;
            }
        }
        sonuc += s[i];
    }
    return sonuc;
}

// Text of <si> or <is>: plain <t>, or the runs' <t> joined; phonetic runs
// (<rPh>) are the reading aid of East Asian text and are left out.
QString zengin_metin(XmlAkis& a)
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
// Package parts.

struct Iliski
{
    QString tur;
    QString hedef; // resolved entry name
};

// Resolves a relationship target against the folder of its source part.
QString yol_coz(const QString& klasor, const QString& hedef)
{
    QString h = QUrl::fromPercentEncoding(hedef.toUtf8());
    h.replace(u'\\', u'/');
    QString tam = h.startsWith(u'/') ? h.mid(1) : klasor + h;
    QStringList parcalar;
    for (const auto& p : tam.split(u'/')) {
        if (p.isEmpty() || p == u".")
            continue;
        if (p == u"..") {
            if (!parcalar.isEmpty())
                parcalar.removeLast();
            continue;
        }
        parcalar << p;
    }
    return parcalar.join(u'/');
}

QHash<QString, Iliski> iliskiler_oku(const std::shared_ptr<Arsiv>& arsiv, const QString& girdi, const QString& klasor)
{
    QHash<QString, Iliski> sonuc;
    XmlAkis a(arsiv, girdi);
    for (;;) {
        const auto t = a.ilerle();
        if (t == XmlAkis::Bitti)
            break;
        if (t != XmlAkis::Bas || a.ad() != u"Relationship")
            continue;
        if (a.oz("TargetMode"_L1).compare(u"External", Qt::CaseInsensitive) == 0)
            continue;
        sonuc.insert(a.oz_metin("Id"_L1), Iliski{a.oz_metin("Type"_L1), yol_coz(klasor, a.oz_metin("Target"_L1))});
    }
    return sonuc;
}

// Relationship types end the same in the transitional and the strict schema.
bool tur_mu(const QString& tur, QStringView son)
{
    return tur.endsWith(son, Qt::CaseInsensitive);
}

QString klasoru(const QString& girdi)
{
    const auto i = girdi.lastIndexOf(u'/');
    return i < 0 ? QString() : girdi.left(i + 1);
}

QString iliski_girdisi(const QString& girdi)
{
    const auto i = girdi.lastIndexOf(u'/');
    return girdi.left(i + 1) + QStringLiteral("_rels/") + girdi.mid(i + 1) + QStringLiteral(".rels");
}

} // namespace

// ---------------------------------------------------------------------------
// Number formats.

BicimTuru yerlesik_bicim_turu(int id)
{
    if ((id >= 14 && id <= 22) || id == 45 || id == 47)
        return BicimTuru::Tarih;
    if (id == 46)
        return BicimTuru::Sure;
    return BicimTuru::Sayi;
}

BicimTuru bicim_turu(QStringView kod)
{
    bool tarih = false;
    bool sure = false;
    const qsizetype n = kod.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = kod[i];
        switch (c.unicode()) {
        case u'"': {
            const auto j = kod.indexOf(u'"', i + 1);
            i = j < 0 ? n : j;
            break;
        }
        case u'\\':
        case u'_':
        case u'*':
            ++i; // the next character is literal (or a padding width)
            break;
        case u'[': {
            const auto j = kod.indexOf(u']', i + 1);
            const QStringView ic = kod.mid(i + 1, (j < 0 ? n : j) - i - 1);
            // [h], [mm], [ss]: elapsed time. Anything else in brackets is a
            // colour, a condition or a locale tag.
            if (!ic.isEmpty()) {
                const QChar ilk = ic[0].toLower();
                bool ayni = ilk == u'h' || ilk == u'm' || ilk == u's';
                for (QChar k : ic)
                    ayni = ayni && k.toLower() == ilk;
                if (ayni)
                    sure = true;
            }
            i = j < 0 ? n : j;
            break;
        }
        default:
            switch (c.toLower().unicode()) {
            case u'd':
            case u'y':
            case u'm':
            case u'h':
            case u's':
                tarih = true;
                break;
            default:
                break;
            }
        }
    }
    if (sure)
        return BicimTuru::Sure;
    return tarih ? BicimTuru::Tarih : BicimTuru::Sayi;
}

// ---------------------------------------------------------------------------
// Shared formulas.

namespace {

bool kelime_harfi(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'$' || c == u'\\' || c == u'?';
}

struct Baslangic
{
    bool sabit_sutun = false, sabit_satir = false;
    int sutun = 0, satir = 0;
    bool sutun_var = false, satir_var = false;
};

// Reads "$A$1", "A1", "A", "1" (with optional $) as a reference part.
std::optional<Baslangic> adres_parcasi(QStringView k)
{
    Baslangic b;
    qsizetype i = 0;
    const qsizetype n = k.size();
    const bool dolar = i < n && k[i] == u'$';
    if (dolar)
        ++i;
    const qsizetype harf_bas = i;
    while (i < n && k[i].unicode() < 128 && k[i].isLetter()) {
        b.sutun = b.sutun * 26 + (k[i].toUpper().unicode() - u'A' + 1);
        if (++i - harf_bas > 3)
            return std::nullopt;
    }
    b.sutun_var = i > harf_bas;
    if (b.sutun_var) {
        b.sabit_sutun = dolar;
        if (i < n && k[i] == u'$') {
            b.sabit_satir = true;
            ++i;
        }
    } else {
        b.sabit_satir = dolar;
    }
    const qsizetype rakam_bas = i;
    while (i < n && k[i].unicode() < 128 && k[i].isDigit()) {
        b.satir = b.satir * 10 + (k[i].unicode() - u'0');
        if (++i - rakam_bas > 7)
            return std::nullopt;
    }
    b.satir_var = i > rakam_bas;
    if (i != n || (!b.sutun_var && !b.satir_var))
        return std::nullopt;
    if (b.sutun_var && b.sutun > 16384)
        return std::nullopt;
    if (b.satir_var && (b.satir < 1 || b.satir > 1048576))
        return std::nullopt;
    if (!b.satir_var && b.sabit_satir)
        return std::nullopt; // "A$"
    return b;
}

QString sutun_harfi(int sutun)
{
    QString s;
    while (sutun > 0) {
        const int k = (sutun - 1) % 26;
        s.prepend(QChar(u'A' + k));
        sutun = (sutun - 1) / 26;
    }
    return s;
}

// The moved part, or empty when it falls off the sheet.
std::optional<QString> kaydirilmis(const Baslangic& b, int ds, int dk)
{
    QString s;
    if (b.sutun_var) {
        const int sutun = b.sabit_sutun ? b.sutun : b.sutun + dk;
        if (sutun < 1 || sutun > 16384)
            return std::nullopt;
        if (b.sabit_sutun)
            s += u'$';
        s += sutun_harfi(sutun);
    }
    if (b.satir_var) {
        const int satir = b.sabit_satir ? b.satir : b.satir + ds;
        if (satir < 1 || satir > 1048576)
            return std::nullopt;
        if (b.sabit_satir)
            s += u'$';
        s += QString::number(satir);
    }
    return s;
}

} // namespace

QString formul_kaydir(const QString& f, int satir0, int sutun0, int satir, int sutun)
{
    const int ds = satir - satir0;
    const int dk = sutun - sutun0;
    QString s;
    s.reserve(f.size() + 8);
    const qsizetype n = f.size();
    // Pieces: words (runs of name characters), quoted texts, bracketed parts
    // and single punctuation characters.
    qsizetype i = 0;
    auto kelime_mi_adres = [&](qsizetype bas, qsizetype son) -> std::optional<Baslangic> {
        return adres_parcasi(QStringView(f).mid(bas, son - bas));
    };
    while (i < n) {
        const QChar c = f[i];
        if (c == u'"' || c == u'\'') {
            qsizetype j = i + 1;
            while (j < n) {
                if (f[j] == c) {
                    if (j + 1 < n && f[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            j = qMin(j + 1, n);
            s += QStringView(f).mid(i, j - i);
            i = j;
            continue;
        }
        if (c == u'[') {
            int derinlik = 0;
            qsizetype j = i;
            while (j < n) {
                if (f[j] == u'[')
                    ++derinlik;
                else if (f[j] == u']' && --derinlik == 0)
                    break;
                ++j;
            }
            j = qMin(j + 1, n);
            s += QStringView(f).mid(i, j - i);
            i = j;
            continue;
        }
        if (!kelime_harfi(c)) {
            s += c;
            ++i;
            continue;
        }
        // A word; a range "X:Y" is taken as two words around the colon.
        qsizetype j = i;
        while (j < n && kelime_harfi(f[j]))
            ++j;
        const QChar sonraki = j < n ? f[j] : QChar();
        const QChar onceki = i > 0 ? f[i - 1] : QChar();
        std::optional<Baslangic> b;
        if (sonraki != u'(' && sonraki != u'!')
            b = kelime_mi_adres(i, j);
        if (b && !(b->sutun_var && b->satir_var)) {
            // A bare column or row counts only as one end of a range of its kind.
            bool uygun = false;
            auto ayni_tur = [&](qsizetype bas, qsizetype son) {
                auto o = kelime_mi_adres(bas, son);
                return o && o->sutun_var == b->sutun_var && o->satir_var == b->satir_var;
            };
            if (sonraki == u':') {
                qsizetype k = j + 1, m = k;
                while (m < n && kelime_harfi(f[m]))
                    ++m;
                uygun = m > k && ayni_tur(k, m);
            }
            if (!uygun && onceki == u':' && i >= 2) {
                qsizetype m = i - 1, k = m;
                while (k > 0 && kelime_harfi(f[k - 1]))
                    --k;
                uygun = m > k && ayni_tur(k, m);
            }
            if (!uygun)
                b.reset();
        }
        if (b) {
            const auto yeni = kaydirilmis(*b, ds, dk);
            s += yeni ? *yeni : QStringLiteral("#REF!");
        } else {
            s += QStringView(f).mid(i, j - i);
        }
        i = j;
    }
    return s;
}

// ---------------------------------------------------------------------------
// Worksheet streaming.

namespace {

enum class HucreTuru : quint8 { Sayi, Paylasilan, Satirici, Formul, Dogruluk, Hata, Tarih };
enum class FormulTuru : quint8 { Duz, Paylasilan, Dizi };

struct PaylasilanFormul
{
    int satir, sutun;
    QString metin;
};

struct DiziFormul
{
    int satir1, sutun1, satir2, sutun2;
    QString metin; // with the leading "="
};

// "B12" → (12, 2); zeros when unreadable.
void adres_oku(QStringView r, int& satir, int& sutun)
{
    satir = 0;
    sutun = 0;
    qsizetype i = 0;
    const qsizetype n = r.size();
    int k = 0;
    while (i < n && ((r[i] >= u'A' && r[i] <= u'Z') || (r[i] >= u'a' && r[i] <= u'z'))) {
        k = k * 26 + ((r[i].unicode() & ~0x20) - u'A' + 1);
        if (++i > 3)
            return;
    }
    int s = 0;
    const qsizetype rb = i;
    while (i < n && r[i] >= u'0' && r[i] <= u'9') {
        s = s * 10 + (r[i].unicode() - u'0');
        if (++i - rb > 7)
            return;
    }
    if (i != n || k > 16384 || s > 1048576)
        return;
    sutun = k;
    satir = s;
}

// Serial day number → a date-time (or a time of day for 0 <= x < 1), the way
// the old sheets' tools read them.
std::optional<HucreDegeri> seri_tarih(double x, bool tarih1904)
{
    if (!(x >= 0) || x >= 2958466.0)
        return std::nullopt;
    double gun = std::floor(x);
    qint64 ms = std::llround((x - gun) * 86400000.0);
    if (x < 1 && ms < 86400000)
        return QTime::fromMSecsSinceStartOfDay(int(ms));
    if (ms >= 86400000) {
        gun += 1;
        ms -= 86400000;
    }
    QDate t;
    if (tarih1904) {
        t = QDate(1904, 1, 1).addDays(qint64(gun));
    } else {
        // Day 60 is the 29 February 1900 that never was; the days before it
        // are one off from a plain count.
        if (x < 60)
            gun += 1;
        t = QDate(1899, 12, 30).addDays(qint64(gun));
    }
    return QDateTime(t, QTime::fromMSecsSinceStartOfDay(int(ms)), Qt::UTC);
}

std::optional<HucreDegeri> seri_sure(double x)
{
    if (!(std::fabs(x) < 1e11))
        return std::nullopt;
    return HucreDegeri(Sure{std::llround(x * 86400000.0)});
}

// The stored text of a number: an integer without point or exponent, else a
// real. Absent when it is no finite number.
std::optional<HucreDegeri> sayi_oku(QStringView s)
{
    s = kirp(s);
    if (s.isEmpty())
        return std::nullopt;
    bool gercek = false;
    for (const QChar c : s) {
        if (c >= u'0' && c <= u'9')
            continue;
        if (c == u'.' || c == u'e' || c == u'E')
            gercek = true;
        else if (c != u'-' && c != u'+')
            return std::nullopt;
    }
    Karakterler k;
    ascii(s, k);
    const char* bas = k.data();
    const char* son = k.data() + k.size();
    if (*bas == '+')
        ++bas;
    if (!gercek) {
        qint64 d = 0;
        auto [p, h] = std::from_chars(bas, son, d);
        if (h == std::errc() && p == son)
            return HucreDegeri(d);
        if (h != std::errc::result_out_of_range)
            return std::nullopt;
    }
    double x = 0;
    auto [p, h] = std::from_chars(bas, son, x);
    if (h != std::errc() || p != son || !std::isfinite(x))
        return std::nullopt;
    return HucreDegeri(x);
}

} // namespace

constexpr size_t EN_COK_METIN = size_t(1) << 20;

struct KitapVerisi
{
    std::vector<QString> metinler;
    std::vector<BicimTuru> bicimler; // per cellXfs entry
    bool tarih1904 = false;
};

struct Sayfa::Ic
{
    Ic(const std::shared_ptr<Arsiv>& arsiv, std::shared_ptr<const KitapVerisi> kv, SayfaBilgisi b)
        : akis(arsiv, b.girdi), kitap(std::move(kv)), bilgi(std::move(b))
    {
    }

    XmlAkis akis;
    std::shared_ptr<const KitapVerisi> kitap;
    SayfaBilgisi bilgi;
    std::optional<int> son;
    bool bitti = false;
    bool acik = false; // a <row> start tag is read, its cells are not
    int acik_no = 0;   // number of that row
    int son_no = 0;    // number of the last <row> seen
    int sira = 1;      // number of the row sonraki() delivers next
    QHash<int, PaylasilanFormul> paylasilan;
    std::vector<DiziFormul> diziler;
    QString v, f, ref; // reused buffers
    QString is;

    void basla();
    bool satir_basi_bul();
    void hucreleri_oku(Satir& satir);
    HucreDegeri deger(HucreTuru tur, int stil, bool f_var, FormulTuru f_tur, int si, bool is_var, int satir, int sutun);
};

void Sayfa::Ic::basla()
{
    // Everything before <sheetData>: only <dimension> matters.
    for (;;) {
        const auto t = akis.ilerle();
        if (t == XmlAkis::Bitti) {
            bitti = true;
            return;
        }
        if (t != XmlAkis::Bas)
            continue;
        const auto ad = akis.ad();
        if (ad == u"sheetData")
            return;
        if (ad == u"dimension") {
            const QStringView ref = akis.oz("ref"_L1);
            const auto iki = ref.lastIndexOf(u':');
            const QStringView sag = iki < 0 ? ref : ref.sliced(iki + 1);
            qsizetype i = sag.size();
            while (i > 0 && sag[i - 1] >= u'0' && sag[i - 1] <= u'9')
                --i;
            const int satir = tamsayi_oku(sag.sliced(i), 0);
            if (satir >= 1 && satir <= 1048576)
                son = satir;
            akis.atla();
        } else if (ad != u"worksheet") {
            akis.atla();
        }
    }
}

bool Sayfa::Ic::satir_basi_bul()
{
    for (;;) {
        const auto t = akis.ilerle();
        if (t == XmlAkis::Bitti)
            return false;
        if (t == XmlAkis::Son && akis.ad() == u"sheetData")
            return false;
        if (t != XmlAkis::Bas)
            continue;
        if (akis.ad() != u"row") {
            akis.atla();
            continue;
        }
        const QStringView r = akis.oz("r"_L1);
        const int no = r.isEmpty() ? son_no + 1 : tamsayi_oku(r, son_no + 1);
        // Rows past the sheet's end, and rows numbered at or before a row
        // already delivered, cannot be placed; they are passed over.
        if (no < sira || no > 1048576) {
            akis.atla();
            continue;
        }
        son_no = no;
        acik = true;
        acik_no = no;
        return true;
    }
}

void Sayfa::Ic::hucreleri_oku(Satir& satir)
{
    int onceki_sutun = 0;
    const int satir_no = acik_no;
    for (;;) {
        const auto t = akis.ilerle();
        if (t == XmlAkis::Bitti || t == XmlAkis::Son) // </row>
            return;
        if (t != XmlAkis::Bas)
            continue;
        if (akis.ad() != u"c") {
            akis.atla();
            continue;
        }
        int sutun = onceki_sutun + 1;
        HucreTuru tur = HucreTuru::Sayi;
        int stil = 0;
        {
            const QXmlStreamAttributes ozler = akis.ozler();
            for (const QXmlStreamAttribute& o : ozler) {
                if (!o.prefix().isEmpty())
                    continue;
                const QStringView ad = o.name();
                if (ad == u"r") {
                    int rs = 0, rk = 0;
                    adres_oku(o.value(), rs, rk);
                    if (rk > 0)
                        sutun = rk;
                } else if (ad == u"s") {
                    stil = tamsayi_oku(o.value(), 0);
                } else if (ad == u"t") {
                    const QStringView d = o.value();
                    if (d == u"s")
                        tur = HucreTuru::Paylasilan;
                    else if (d == u"inlineStr")
                        tur = HucreTuru::Satirici;
                    else if (d == u"str")
                        tur = HucreTuru::Formul;
                    else if (d == u"b")
                        tur = HucreTuru::Dogruluk;
                    else if (d == u"e")
                        tur = HucreTuru::Hata;
                    else if (d == u"d")
                        tur = HucreTuru::Tarih;
                }
            }
        }
        onceki_sutun = sutun;
        // resize(0) keeps the buffers' room for the next cell.
        v.resize(0);
        f.resize(0);
        ref.resize(0);
        bool f_var = false, is_var = false;
        FormulTuru f_tur = FormulTuru::Duz;
        int si = -1;
        for (;;) {
            const auto u = akis.ilerle();
            if (u == XmlAkis::Bitti || u == XmlAkis::Son) // </c>
                break;
            if (u != XmlAkis::Bas)
                continue;
            const auto ad = akis.ad();
            if (ad == u"v") {
                akis.metin(v);
            } else if (ad == u"f") {
                f_var = true;
                const QXmlStreamAttributes ozler = akis.ozler();
                if (!ozler.isEmpty()) {
                    const QStringView t = ozler.value("t"_L1);
                    if (t == u"shared")
                        f_tur = FormulTuru::Paylasilan;
                    else if (t == u"array")
                        f_tur = FormulTuru::Dizi;
                    ref.append(ozler.value("ref"_L1));
                    const QStringView s = ozler.value("si"_L1);
                    si = s.isEmpty() ? -1 : tamsayi_oku(s, -1);
                }
                akis.metin(f);
            } else if (ad == u"is") {
                is_var = true;
                is = zengin_metin(akis);
            } else {
                akis.atla();
            }
        }
        HucreDegeri d = deger(tur, stil, f_var, f_tur, si, is_var, satir_no, sutun);
        if (sutun <= SUTUN_SAYISI)
            satir[size_t(sutun - 1)] = std::move(d);
    }
}

HucreDegeri Sayfa::Ic::deger(HucreTuru tur, int stil, bool f_var, FormulTuru f_tur, int si, bool is_var, int satir,
                             int sutun)
{
    if (f_var) {
        const QString ftext = f;
        QString metin = QStringLiteral("=") + ftext;
        if (f_tur == FormulTuru::Paylasilan && si >= 0) {
            if (!ftext.isEmpty()) {
                paylasilan.insert(si, PaylasilanFormul{satir, sutun, ftext});
            } else if (auto it = paylasilan.constFind(si); it != paylasilan.cend()) {
                metin = QStringLiteral("=") + formul_kaydir(it->metin, it->satir, it->sutun, satir, sutun);
            }
            // A dependent whose master was never seen stays "=": still a
            // formula, never its cached value.
        } else if (f_tur == FormulTuru::Dizi && !ref.isEmpty()) {
            const QStringView r(ref);
            const auto iki = r.indexOf(u':');
            int s1 = 0, k1 = 0, s2 = 0, k2 = 0;
            adres_oku(iki < 0 ? r : r.first(iki), s1, k1);
            adres_oku(iki < 0 ? r : r.sliced(iki + 1), s2, k2);
            if (s1 > 0 && k1 > 0 && s2 >= s1 && k2 >= k1 && (s2 > s1 || k2 > k1))
                diziler.push_back(DiziFormul{s1, k1, s2, k2, metin});
        }
        return metin;
    }
    // The other cells of an array formula's range hold only cached results;
    // they read as the formula, like the master.
    if (!diziler.empty()) {
        for (auto it = diziler.begin(); it != diziler.end();) {
            if (it->satir2 < satir) {
                it = diziler.erase(it);
                continue;
            }
            if (satir >= it->satir1 && sutun >= it->sutun1 && sutun <= it->sutun2)
                return it->metin;
            ++it;
        }
    }
    switch (tur) {
    case HucreTuru::Paylasilan: {
        const auto t = kirp(v);
        if (t.isEmpty())
            return {};
        const qint64 no = tamsayi<qint64>(t).value_or(-1);
        if (no < 0 || no >= qint64(kitap->metinler.size()))
            bicim_hatasi(
                bozuk(QStringLiteral("%1 içinde olmayan bir paylaşılan metne başvuruluyor.").arg(bilgi.girdi)));
        return kitap->metinler[size_t(no)];
    }
    case HucreTuru::Satirici:
        if (!is_var)
            return {};
        return is;
    case HucreTuru::Formul:
    case HucreTuru::Hata:
        return kacislari_coz(v);
    case HucreTuru::Dogruluk: {
        const auto t = kirp(v);
        if (t.isEmpty())
            return {};
        return dogru_mu(t);
    }
    case HucreTuru::Tarih: {
        const auto t = kirp(v);
        if (t.isEmpty())
            return {};
        const QString s = t.toString();
        if (s.contains(u'T')) {
            const QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
            if (dt.isValid())
                return QDateTime(dt.date(), dt.time(), Qt::UTC);
        } else if (s.contains(u':')) {
            const QTime zt = QTime::fromString(s, Qt::ISODateWithMs);
            if (zt.isValid())
                return zt;
        } else {
            const QDate d = QDate::fromString(s, Qt::ISODate);
            if (d.isValid())
                return QDateTime(d, QTime(0, 0), Qt::UTC);
        }
        return s;
    }
    case HucreTuru::Sayi:
        break;
    }
    if (v.isEmpty())
        return {};
    auto sayi = sayi_oku(v);
    if (!sayi) {
        const auto t = kirp(v);
        if (t.isEmpty())
            return {};
        return t.toString();
    }
    const auto& bicimler = kitap->bicimler;
    const BicimTuru bt = stil >= 0 && size_t(stil) < bicimler.size() ? bicimler[size_t(stil)] : BicimTuru::Sayi;
    if (bt == BicimTuru::Sayi)
        return *sayi;
    const double x = std::holds_alternative<qint64>(*sayi) ? double(std::get<qint64>(*sayi)) : std::get<double>(*sayi);
    // A serial outside the calendar stays the number it is.
    auto zaman = bt == BicimTuru::Sure ? seri_sure(x) : seri_tarih(x, kitap->tarih1904);
    return zaman ? std::move(*zaman) : std::move(*sayi);
}

Sayfa::Sayfa(std::unique_ptr<Ic> ic) : m(std::move(ic)) {}
Sayfa::~Sayfa() = default;
Sayfa::Sayfa(Sayfa&&) noexcept = default;

QString Sayfa::ad() const
{
    return m->bilgi.ad;
}
std::optional<int> Sayfa::son_satir() const
{
    return m->son;
}

bool Sayfa::sonraki(Satir& satir)
{
    if (m->bitti)
        return false;
    if (!m->acik && !m->satir_basi_bul()) {
        m->bitti = true;
        return false;
    }
    for (auto& h : satir)
        if (!bos_mu(h))
            h = std::monostate{};
    if (m->acik_no > m->sira) {
        ++m->sira;
        return true;
    }
    m->hucreleri_oku(satir);
    m->acik = false;
    ++m->sira;
    return true;
}

// ---------------------------------------------------------------------------
// The book.

namespace {

std::shared_ptr<Arsiv> dosyadan_ac(const QString& yol)
{
    const QFileInfo bilgi(yol);
    if (!bilgi.exists())
        throw hata::SistemHatasi(QStringLiteral("Dosya bulunamadı: %1").arg(yol), yol);
    if (bilgi.isDir())
        throw hata::SistemHatasi(QStringLiteral("Bu bir klasör, dosya değil: %1").arg(yol), yol);
    int kod = 0;
    zip_t* z = zip_open(QFile::encodeName(yol).constData(), ZIP_RDONLY, &kod);
    if (!z) {
        zip_error_t h;
        zip_error_init_with_code(&h, kod);
        const QString neden = QString::fromUtf8(zip_error_strerror(&h));
        zip_error_fini(&h);
        if (kod == ZIP_ER_NOZIP)
            bicim_hatasi(QStringLiteral("Bu dosya bir Excel çalışma kitabı değil."));
        if (kod == ZIP_ER_OPEN || kod == ZIP_ER_READ || kod == ZIP_ER_NOENT || kod == ZIP_ER_MEMORY)
            throw hata::SistemHatasi(QStringLiteral("Dosya açılamadı: %1 (%2)").arg(yol, neden), yol, kod);
        bicim_hatasi(bozuk(neden));
    }
    auto arsiv = std::make_shared<Arsiv>();
    arsiv->zip.reset(z);
    return arsiv;
}

std::shared_ptr<Arsiv> bellekten_ac(const QByteArray& veri)
{
    auto arsiv = std::make_shared<Arsiv>();
    arsiv->bellek = veri;
    zip_error_t h;
    zip_error_init(&h);
    zip_source_t* kaynak =
        zip_source_buffer_create(arsiv->bellek.constData(), zip_uint64_t(arsiv->bellek.size()), 0, &h);
    zip_t* z = kaynak ? zip_open_from_source(kaynak, ZIP_RDONLY, &h) : nullptr;
    if (!z) {
        if (kaynak)
            zip_source_free(kaynak);
        const int kod = zip_error_code_zip(&h);
        const QString neden = QString::fromUtf8(zip_error_strerror(&h));
        zip_error_fini(&h);
        if (kod == ZIP_ER_NOZIP)
            bicim_hatasi(QStringLiteral("Bu dosya bir Excel çalışma kitabı değil."));
        bicim_hatasi(bozuk(neden));
    }
    zip_error_fini(&h);
    arsiv->zip.reset(z);
    return arsiv;
}

} // namespace

struct Kitap::Ic
{
    QString yol; // empty when opened from memory
    std::shared_ptr<Arsiv> arsiv;
    std::shared_ptr<KitapVerisi> veri = std::make_shared<KitapVerisi>();
    std::shared_ptr<const std::vector<SayfaBilgisi>> sayfalar;

    void yukle();
    void stiller_oku(const QString& girdi);
    void metinler_oku(const QString& girdi);
};

void Kitap::Ic::yukle()
{
    // The workbook is what the package's relationships call the office
    // document; odd writers are met at the usual place.
    QString kitap_girdisi;
    if (girdi_var(*arsiv, QStringLiteral("_rels/.rels"))) {
        const auto kok = iliskiler_oku(arsiv, QStringLiteral("_rels/.rels"), QString());
        for (const auto& i : kok)
            if (tur_mu(i.tur, u"/officeDocument") && girdi_var(*arsiv, i.hedef)) {
                kitap_girdisi = i.hedef;
                break;
            }
    }
    if (kitap_girdisi.isEmpty() && girdi_var(*arsiv, QStringLiteral("xl/workbook.xml")))
        kitap_girdisi = QStringLiteral("xl/workbook.xml");
    if (kitap_girdisi.isEmpty())
        bicim_hatasi(QStringLiteral("Bu dosyada bir Excel çalışma kitabı yok."));

    const QString klasor = klasoru(kitap_girdisi);
    QHash<QString, Iliski> iliski;
    const QString iliski_adi = iliski_girdisi(kitap_girdisi);
    if (girdi_var(*arsiv, iliski_adi))
        iliski = iliskiler_oku(arsiv, iliski_adi, klasor);

    auto liste = std::make_shared<std::vector<SayfaBilgisi>>();
    {
        XmlAkis a(arsiv, kitap_girdisi);
        bool sayfalar_ici = false;
        for (;;) {
            const auto t = a.ilerle();
            if (t == XmlAkis::Bitti)
                break;
            if (t == XmlAkis::Son && a.ad() == u"sheets")
                sayfalar_ici = false;
            if (t != XmlAkis::Bas)
                continue;
            const auto ad = a.ad();
            if (ad == u"workbookPr") {
                veri->tarih1904 = dogru_mu(a.oz("date1904"_L1));
            } else if (ad == u"sheets") {
                sayfalar_ici = true;
            } else if (ad == u"sheet" && sayfalar_ici) {
                const auto it = iliski.constFind(iliski_kimligi(a));
                // Chart, dialog and macro sheets are no worksheets; a sheet
                // without a relationship has no part to read.
                if (it == iliski.cend() || !tur_mu(it->tur, u"/worksheet"))
                    continue;
                const QStringView durum = a.oz("state"_L1);
                liste->push_back(
                    SayfaBilgisi{a.oz_metin("name"_L1), it->hedef, !durum.isEmpty() && durum != u"visible"});
            }
        }
    }
    sayfalar = std::move(liste);

    QString stil, metin;
    for (const auto& i : iliski) {
        if (tur_mu(i.tur, u"/styles") && girdi_var(*arsiv, i.hedef))
            stil = i.hedef;
        else if (tur_mu(i.tur, u"/sharedStrings") && girdi_var(*arsiv, i.hedef))
            metin = i.hedef;
    }
    // Some writers leave these parts out of the relationships.
    if (stil.isEmpty() && girdi_var(*arsiv, klasor + QStringLiteral("styles.xml")))
        stil = klasor + QStringLiteral("styles.xml");
    if (metin.isEmpty() && girdi_var(*arsiv, klasor + QStringLiteral("sharedStrings.xml")))
        metin = klasor + QStringLiteral("sharedStrings.xml");
    if (!stil.isEmpty())
        stiller_oku(stil);
    if (!metin.isEmpty())
        metinler_oku(metin);
}

void Kitap::Ic::stiller_oku(const QString& girdi)
{
    XmlAkis a(arsiv, girdi);
    QHash<int, BicimTuru> ozel;
    std::vector<int> xf_bicimleri;
    bool xf_ici = false;
    for (;;) {
        const auto t = a.ilerle();
        if (t == XmlAkis::Bitti)
            break;
        if (t == XmlAkis::Son && a.ad() == u"cellXfs")
            xf_ici = false;
        if (t != XmlAkis::Bas)
            continue;
        const auto ad = a.ad();
        if (ad == u"numFmt") {
            const int id = tamsayi_oku(a.oz("numFmtId"_L1), -1);
            if (id >= 0)
                ozel.insert(id, bicim_turu(a.oz("formatCode"_L1)));
        } else if (ad == u"cellXfs") {
            xf_ici = true;
        } else if (ad == u"xf" && xf_ici) {
            xf_bicimleri.push_back(tamsayi_oku(a.oz("numFmtId"_L1), 0));
            a.atla();
        }
    }
    veri->bicimler.reserve(xf_bicimleri.size());
    for (int id : xf_bicimleri) {
        const auto it = ozel.constFind(id);
        veri->bicimler.push_back(it != ozel.cend() ? *it : yerlesik_bicim_turu(id));
    }
}

void Kitap::Ic::metinler_oku(const QString& girdi)
{
    XmlAkis a(arsiv, girdi);
    for (;;) {
        const auto t = a.ilerle();
        if (t == XmlAkis::Bitti)
            break;
        if (t == XmlAkis::Bas && a.ad() == u"si") {
            // Each kept text costs several times its XML; a part of millions
            // of them is no wage sheet and must not fill the memory.
            if (veri->metinler.size() >= EN_COK_METIN)
                bicim_hatasi(bozuk(QStringLiteral("%1 içinde çok fazla paylaşılan metin var.").arg(girdi)));
            veri->metinler.push_back(zengin_metin(a));
        }
    }
}

Kitap::Kitap() : m(std::make_unique<Ic>()) {}

Kitap::Kitap(const QString& yol) : Kitap()
{
    m->yol = yol;
    m->arsiv = dosyadan_ac(yol);
    m->yukle();
}

Kitap Kitap::bellekten(const QByteArray& veri)
{
    Kitap k;
    k.m->arsiv = bellekten_ac(veri);
    k.m->yukle();
    return k;
}

Kitap Kitap::ikiz() const
{
    if (!m->arsiv)
        bicim_hatasi(QStringLiteral("Çalışma kitabı kapatıldı."));
    Kitap k;
    k.m->yol = m->yol;
    k.m->arsiv = m->yol.isEmpty() ? bellekten_ac(m->arsiv->bellek) : dosyadan_ac(m->yol);
    // Texts of its own for the twin: threads that copy the same texts into
    // their rows would otherwise fight over one reference count each.
    if (m->veri->metinler.size() <= 100000) {
        auto kopya = std::make_shared<KitapVerisi>(*m->veri);
        for (auto& s : kopya->metinler)
            s = QString(s.constData(), s.size());
        k.m->veri = std::move(kopya);
    } else {
        k.m->veri = m->veri;
    }
    k.m->sayfalar = m->sayfalar;
    return k;
}

Kitap::~Kitap() = default;
Kitap::Kitap(Kitap&&) noexcept = default;

const std::vector<SayfaBilgisi>& Kitap::sayfalar() const
{
    return *m->sayfalar;
}
bool Kitap::tarih1904() const
{
    return m->veri->tarih1904;
}

Sayfa Kitap::ac(int sira)
{
    if (!m->arsiv)
        bicim_hatasi(QStringLiteral("Çalışma kitabı kapatıldı."));
    auto ic = std::make_unique<Sayfa::Ic>(m->arsiv, m->veri, m->sayfalar->at(size_t(sira)));
    ic->basla();
    return Sayfa(std::move(ic));
}

void Kitap::kapat()
{
    m->arsiv.reset();
}

} // namespace xlsx
} // namespace excel
