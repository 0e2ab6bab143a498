#include "cekirdek/excel_yaz.h"

#include "cekirdek/duzeltme.h"
#include "cekirdek/hata.h"
#include "cekirdek/hesap.h"
#include "cekirdek/puantaj.h"
#include "cekirdek/utf8.h"

#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLoggingCategory>

#include <xlsxwriter.h>

#include <array>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <ctime>
#include <future>
#include <map>
#include <optional>
#include <vector>

#include <locale.h>

namespace excel {

namespace {

// Warnings of this category reach the error log.
Q_LOGGING_CATEGORY(excel_kaydi, "zelvorant.excel")

// ---------------------------------------------------------------------------
// libxlsxwriter fixes a cell's format when the cell is written, while the
// layout sets formats after values; so each sheet is built in memory first
// and written out once at the end.

struct Bicim
{
    bool kalin = false;
    double boyut = 0; // 0: the workbook's default size
    bool ortala = false;
    quint32 dolgu = 0; // RGB of a solid fill, with dolgulu
    bool dolgulu = false;
    const char* sayi = nullptr; // number format, static text

    bool operator==(const Bicim& o) const
    {
        return kalin == o.kalin && boyut == o.boyut && ortala == o.ortala && dolgulu == o.dolgulu &&
               (!dolgulu || dolgu == o.dolgu) &&
               ((sayi == nullptr && o.sayi == nullptr) || (sayi && o.sayi && std::strcmp(sayi, o.sayi) == 0));
    }
    bool bos() const { return !kalin && boyut == 0 && !ortala && !dolgulu && !sayi; }
};

constexpr const char* PARA = "#,##0.00";
constexpr const char* TARIH = "DD.MM.YYYY";

// The formats of one workbook; a cell holds an index into the table.
class Bicimler
{
public:
    qint16 no(const Bicim& b)
    {
        if (b.bos())
            return -1;
        for (size_t i = 0; i < m_liste.size(); ++i)
            if (m_liste[i] == b)
                return qint16(i);
        m_liste.push_back(b);
        return qint16(m_liste.size() - 1);
    }
    const Bicim& operator[](qint16 i) const { return m_liste[size_t(i)]; }
    size_t size() const { return m_liste.size(); }

private:
    std::vector<Bicim> m_liste;
};

struct Hucre
{
    enum class Tur : quint8 { Bos, Sayi, Metin };
    double sayi = 0;
    QByteArray metin; // UTF-8
    Tur tur = Tur::Bos;
    qint16 bicim = -1;
};

class Sayfa
{
public:
    explicit Sayfa(QString ad) : m_ad(std::move(ad)) {}

    const QString& ad() const { return m_ad; }
    // Number of the last row that holds a cell or was appended (1-based).
    int son_satir() const { return int(m_satirlar.size()); }

    // Appends a row below the last used one; returns its number.
    int satir_ekle() { return satir_ekle(0); }
    int satir_ekle(int sutun_sayisi)
    {
        m_satirlar.emplace_back(size_t(sutun_sayisi));
        return son_satir();
    }

    // The cell at (row, column), both 1-based; grows the sheet.
    Hucre& hucre(int satir, int sutun)
    {
        if (satir > son_satir())
            m_satirlar.resize(size_t(satir));
        auto& s = m_satirlar[size_t(satir - 1)];
        if (sutun > int(s.size()))
            s.resize(size_t(sutun));
        return s[size_t(sutun - 1)];
    }

    void metin(int satir, int sutun, const QByteArray& m) { yaz_(satir, sutun).metin = m; }
    void metin(int satir, int sutun, QByteArray&& m) { yaz_(satir, sutun).metin = std::move(m); }
    void metin(int satir, int sutun, const QString& m) { metin(satir, sutun, m.toUtf8()); }
    void sayi(int satir, int sutun, double d)
    {
        auto& h = hucre(satir, sutun);
        h.tur = Hucre::Tur::Sayi;
        h.sayi = d;
    }
    void bicim(int satir, int sutun, qint16 b) { hucre(satir, sutun).bicim = b; }

    // Width of columns ilk..son (1-based), in the writer's units.
    void genislik(int ilk, int son, double g) { m_genislikler.push_back({ilk, son, g}); }

    const std::vector<std::vector<Hucre>>& satirlar() const { return m_satirlar; }
    // Drops the cells once the writer holds them (its own copy).
    void hucreleri_birak() { std::vector<std::vector<Hucre>>().swap(m_satirlar); }
    struct Genislik
    {
        int ilk, son;
        double g;
    };
    const std::vector<Genislik>& genislikler() const { return m_genislikler; }

private:
    Hucre& yaz_(int satir, int sutun)
    {
        auto& h = hucre(satir, sutun);
        h.tur = Hucre::Tur::Metin;
        return h;
    }

    QString m_ad;
    std::vector<std::vector<Hucre>> m_satirlar;
    std::vector<Genislik> m_genislikler;
};

// One column of the first sheet, from a row down (both 0-based), whose
// numbers may reach the writer after everything else: the export lays out
// and hands over the workbook while the all-time balances are still read.
struct GecSutun
{
    size_t satir = 0, sutun = 0;
};

struct Kitap
{
    Bicimler bicimler;
    std::vector<Sayfa> sayfalar;
    std::optional<GecSutun> gec;
};

// The late column's numbers, in row order; its errors pass out of kaydet
// before the file is touched.
using GecSayilar = std::function<std::vector<double>()>;

// printf in libxlsxwriter follows LC_NUMERIC: under a Turkish locale 2000.5
// would be written "2000,5" and the file would be corrupt. The C locale holds
// for this thread while the workbook is written.
class CSayiYereli
{
public:
    CSayiYereli()
    {
#ifdef Q_OS_WIN
        m_onceki_mod = _configthreadlocale(_ENABLE_PER_THREAD_LOCALE);
        if (const char* eski = std::setlocale(LC_NUMERIC, nullptr))
            m_eski = eski;
        std::setlocale(LC_NUMERIC, "C");
#else
        locale_t kopya = duplocale(uselocale(locale_t(nullptr)));
        if (!kopya)
            throw hata::SistemHatasi(QStringLiteral("Sayı yereli kurulamadı."), {}, errno);
        m_c = newlocale(LC_NUMERIC_MASK, "C", kopya);
        if (!m_c) {
            freelocale(kopya);
            throw hata::SistemHatasi(QStringLiteral("Sayı yereli kurulamadı."), {}, errno);
        }
        m_onceki = uselocale(m_c);
#endif
    }
    ~CSayiYereli()
    {
#ifdef Q_OS_WIN
        std::setlocale(LC_NUMERIC, m_eski.c_str());
        _configthreadlocale(m_onceki_mod);
#else
        uselocale(m_onceki);
        freelocale(m_c);
#endif
    }
    CSayiYereli(const CSayiYereli&) = delete;
    CSayiYereli& operator=(const CSayiYereli&) = delete;

private:
#ifdef Q_OS_WIN
    int m_onceki_mod = 0;
    std::string m_eski = "C";
#else
    locale_t m_c = nullptr;
    locale_t m_onceki = nullptr;
#endif
};

// The library's own (English) text of an error, with the system's, for the
// error log; the user gets the Turkish sentence of _yazici_hatasi_metni.
void kayda_gec(lxw_error e, int sistem_kodu, const QString& yer)
{
    QString metin = QStringLiteral("libxlsxwriter, ") + yer + QStringLiteral(": ") + QString::fromUtf8(lxw_strerror(e));
    if (sistem_kodu != 0)
        metin += QStringLiteral(" [") + QString::fromLocal8Bit(std::strerror(sistem_kodu)) + QLatin1Char(']');
    qCWarning(excel_kaydi).noquote() << metin;
}

[[noreturn]] void yazici_hatasi(lxw_error e, const QString& yol, int sistem_kodu = 0)
{
    kayda_gec(e, sistem_kodu, yol);
    throw hata::SistemHatasi(_yazici_hatasi_metni(int(e), sistem_kodu, yol), yol, sistem_kodu);
}

// ---------------------------------------------------------------------------
// Texts as libxlsxwriter must get them. It takes C strings, writes the bytes
// as they are, and escapes only the control characters other than tab and
// line feed as _xHHHH_ (1.1.4); a NUL would end the text, a literal _xHHHH_
// would be read back as the character it names, and a text longer than a
// cell holds would make it refuse the whole workbook.

// Excel's limit for a cell's text, in UTF-16 units as Excel counts.
constexpr qsizetype EN_UZUN_HUCRE = 32767;

struct KodNoktasi
{
    char32_t c;
    int uzunluk;  // bytes
    bool gecerli; // well-formed UTF-8
};

// The code point at s[i] (i < son); an ill-formed sequence gives one byte of
// U+FFFD.
KodNoktasi kod_noktasi(const unsigned char* s, qsizetype i, qsizetype son)
{
    char32_t c = s[i];
    if (c < 0x80)
        return {c, 1, true};
    if (const int n = utf8::kodu(s + i, s + son, c))
        return {c, n, true};
    return {0xFFFD, 1, false};
}

// Written as _xHHHH_, by libxlsxwriter or here: the control characters but
// tab and line feed, and the two characters XML 1.0 cannot hold.
bool kacisla_yazilir(char32_t c)
{
    return (c < 0x20 && c != U'\t' && c != U'\n') || c == 0xFFFE || c == 0xFFFF;
}

bool onaltilik(unsigned char b)
{
    return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'F') || (b >= 'a' && b <= 'f');
}

// Whether the underscore at s[i] would open an escape for a reader: "_x" and
// four hexadecimal digits, then "_" or a character written as an escape
// (whose own "_" would close it).
bool kacis_acar(const unsigned char* s, qsizetype i, qsizetype son)
{
    if (i + 6 >= son || s[i + 1] != 'x')
        return false;
    for (qsizetype k = i + 2; k < i + 6; ++k)
        if (!onaltilik(s[k]))
            return false;
    return s[i + 6] == '_' || kacisla_yazilir(kod_noktasi(s, i + 6, son).c);
}

// The text of a cell (UTF-8) as libxlsxwriter is to get it: the NUL and the
// two characters XML cannot hold as _xHHHH_, an underscore that would open
// an escape as _x005F_ (so every reader gets the text back as stored),
// ill-formed UTF-8 as U+FFFD, and cut after 32,767 UTF-16 units, never inside
// a character; libxlsxwriter counts the code points of what it is given, the
// escapes added here included, and that count is kept within the limit too.
// Returns m's own bytes when nothing changes, else tampon's.
const char* hucre_metni(const QByteArray& m, QByteArray& tampon)
{
    const auto* s = reinterpret_cast<const unsigned char*>(m.constData());
    const qsizetype n = m.size();
    bool degisir = false;
    qsizetype birim = 0, nokta = 0, kes = n;
    for (qsizetype i = 0; i < n;) {
        const KodNoktasi k = kod_noktasi(s, i, n);
        const int b = k.c >= 0x10000 ? 2 : 1;
        int p = 1;
        if (!k.gecerli) {
            degisir = true;
        } else if (k.c == 0 || k.c == 0xFFFE || k.c == 0xFFFF || (k.c == U'_' && kacis_acar(s, i, n))) {
            degisir = true;
            p = 7;
        }
        if (birim + b > EN_UZUN_HUCRE || nokta + p > EN_UZUN_HUCRE) {
            degisir = true;
            kes = i;
            break;
        }
        birim += b;
        nokta += p;
        i += k.uzunluk;
    }
    if (!degisir)
        return m.constData();

    // The cut text on its own: what follows the cut opens no escape.
    tampon.resize(0);
    tampon.reserve(kes + 16);
    for (qsizetype i = 0; i < kes;) {
        const KodNoktasi k = kod_noktasi(s, i, kes);
        if (!k.gecerli)
            tampon.append("\xEF\xBF\xBD");
        else if (k.c == 0)
            tampon.append("_x0000_");
        else if (k.c == 0xFFFE)
            tampon.append("_xFFFE_");
        else if (k.c == 0xFFFF)
            tampon.append("_xFFFF_");
        else if (k.c == U'_' && kacis_acar(s, i, kes))
            tampon.append("_x005F_");
        else
            tampon.append(reinterpret_cast<const char*>(s + i), k.uzunluk);
        i += k.uzunluk;
    }
    return tampon.constData();
}

// Hands the cells to libxlsxwriter sheet by sheet and drops each sheet's
// copy as it goes, so that the two copies of a workbook are not held at once.
// `olusturma` is the workbook's creation time: one value for all workbooks
// written together, because libxlsxwriter turns it into text through gmtime(),
// whose one buffer the writer threads share; with the same input they all
// leave the same bytes there.
void kaydet(Kitap&& k, const QString& yol, std::time_t olusturma, const GecSayilar& gec_sayilar = {})
{
    CSayiYereli yerel;

#ifdef Q_OS_WIN
    const QByteArray dosya = QDir::toNativeSeparators(yol).toUtf8();
#else
    const QByteArray dosya = QFile::encodeName(yol);
#endif
    const QByteArray gecici = QFile::encodeName(QDir::tempPath());
    lxw_workbook_options secenek{};
    secenek.constant_memory = LXW_FALSE;
    secenek.tmpdir = const_cast<char*>(gecici.constData());
    secenek.use_zip64 = LXW_FALSE;

    lxw_workbook* kitap = workbook_new_opt(dosya.constData(), &secenek);
    if (!kitap) // nothing but memory can fail before the file is opened
        yazici_hatasi(LXW_ERROR_MEMORY_MALLOC_FAILED, yol, errno);

    std::vector<lxw_format*> bicimler(k.bicimler.size(), nullptr);
    try {
        lxw_doc_properties ozellikler{};
        ozellikler.created = olusturma;
        if (const lxw_error e = workbook_set_properties(kitap, &ozellikler); e != LXW_NO_ERROR)
            yazici_hatasi(e, yol, errno);
        for (size_t i = 0; i < k.bicimler.size(); ++i) {
            const Bicim& b = k.bicimler[qint16(i)];
            lxw_format* f = workbook_add_format(kitap);
            if (!f)
                throw hata::SistemHatasi(QStringLiteral("Çalışma kitabı biçimi oluşturulamadı."), yol);
            if (b.kalin)
                format_set_bold(f);
            if (b.boyut > 0)
                format_set_font_size(f, b.boyut);
            if (b.ortala)
                format_set_align(f, LXW_ALIGN_CENTER);
            if (b.dolgulu) {
                format_set_pattern(f, LXW_PATTERN_SOLID);
                format_set_fg_color(f, lxw_color_t(b.dolgu));
            }
            if (b.sayi)
                format_set_num_format(f, b.sayi);
            bicimler[i] = f;
        }

        const auto hucre_hatasi = [](lxw_error e, const QString& sayfa) {
            kayda_gec(e, 0, sayfa);
            const bool bilinen = e == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED ||
                                 e == LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE || e == LXW_ERROR_MEMORY_MALLOC_FAILED;
            throw hata::DegerHatasi(bilinen ? _yazici_hatasi_metni(int(e), 0, sayfa)
                                            : QStringLiteral("Hücre yazılamadı: ") + sayfa);
        };
        const bool gec_var = gec_sayilar && k.gec;
        const GecSutun gec = k.gec.value_or(GecSutun{});
        lxw_worksheet* ilk_sayfa = nullptr;
        std::vector<lxw_format*> gec_bicimler; // the late cells' formats, row by row
        QString ilk_ad;
        QByteArray tampon; // a text cell's bytes, when they must change

        for (Sayfa& s : k.sayfalar) {
            const bool ilk = &s == &k.sayfalar.front();
            const QByteArray ad = s.ad().toUtf8();
            lxw_worksheet* ws = workbook_add_worksheet(kitap, ad.constData());
            if (!ws) {
                const lxw_error e = workbook_validate_sheet_name(kitap, ad.constData());
                kayda_gec(e, 0, s.ad());
                throw hata::DegerHatasi(_yazici_hatasi_metni(int(e), 0, s.ad()));
            }
            if (ilk) {
                ilk_sayfa = ws;
                ilk_ad = s.ad();
            }
            const auto& satirlar = s.satirlar();
            for (size_t r = 0; r < satirlar.size(); ++r) {
                const auto& satir = satirlar[r];
                for (size_t c = 0; c < satir.size(); ++c) {
                    const Hucre& h = satir[c];
                    lxw_format* f = h.bicim >= 0 ? bicimler[size_t(h.bicim)] : nullptr;
                    if (ilk && gec_var && r >= gec.satir && c == gec.sutun) {
                        gec_bicimler.push_back(f);
                        continue;
                    }
                    lxw_error e = LXW_NO_ERROR;
                    switch (h.tur) {
                    case Hucre::Tur::Sayi:
                        e = worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), h.sayi, f);
                        break;
                    case Hucre::Tur::Metin:
                        if (h.metin.isEmpty()) {
                            if (f)
                                e = worksheet_write_blank(ws, lxw_row_t(r), lxw_col_t(c), f);
                        } else {
                            e = worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), hucre_metni(h.metin, tampon), f);
                        }
                        break;
                    case Hucre::Tur::Bos:
                        if (f)
                            e = worksheet_write_blank(ws, lxw_row_t(r), lxw_col_t(c), f);
                        break;
                    }
                    if (e != LXW_NO_ERROR)
                        hucre_hatasi(e, s.ad());
                }
            }
            for (const auto& g : s.genislikler()) {
                const lxw_error e = worksheet_set_column(ws, lxw_col_t(g.ilk - 1), lxw_col_t(g.son - 1), g.g, nullptr);
                if (e != LXW_NO_ERROR)
                    yazici_hatasi(e, yol);
            }
            s.hucreleri_birak();
        }

        // Numbers only: the shared strings keep the order of a workbook
        // written in one pass, and so does the file.
        if (gec_var) {
            const std::vector<double> sayilar = gec_sayilar();
            for (size_t i = 0; i < gec_bicimler.size() && i < sayilar.size(); ++i) {
                const lxw_error e = worksheet_write_number(ilk_sayfa, lxw_row_t(gec.satir + i), lxw_col_t(gec.sutun),
                                                           sayilar[i], gec_bicimler[i]);
                if (e != LXW_NO_ERROR)
                    hucre_hatasi(e, ilk_ad);
            }
        }
    } catch (...) {
        // Nothing was written yet: libxlsxwriter opens the file only when
        // closing, so freeing the workbook leaves the target untouched.
        lxw_workbook_free(kitap);
        throw;
    }

    errno = 0;
    const lxw_error e = workbook_close(kitap);
    if (e != LXW_NO_ERROR)
        yazici_hatasi(e, yol, errno);
}

// ---------------------------------------------------------------------------
// Cell values.

double lira(qint64 kurus)
{
    return double(kurus) / 100.0;
}

// Minutes as hours rounded to the hundredth; a whole number of minutes is
// never halfway (dk * 5 / 3 leaves a third or two).
double saat(qint64 dk)
{
    const qint64 yuzde = hesap::taban_bol(dk * 5 + 1, 3);
    return double(yuzde) / 100.0;
}

// Serial day of the 1900 date system, as spreadsheets store dates.
double tarih_sayisi(const QDate& t)
{
    return double(QDate(1899, 12, 30).daysTo(t));
}

quint32 gun_rengi(hesap::Durum d)
{
    switch (d) {
    case hesap::Durum::geldi:
        return 0xD1FAE5;
    case hesap::Durum::yarim:
        return 0xFEF3C7;
    case hesap::Durum::mesai:
        return 0xDBEAFE;
    case hesap::Durum::gelmedi:
        return 0xFEE2E2;
    }
    return 0;
}

QByteArray isaret(hesap::Durum d, qint64 mesai_dk)
{
    static const QByteArray geldi("x"), yarim = QStringLiteral("½").toUtf8(), gelmedi("-");
    switch (d) {
    case hesap::Durum::geldi:
        return geldi;
    case hesap::Durum::yarim:
        return yarim;
    case hesap::Durum::gelmedi:
        return gelmedi;
    case hesap::Durum::mesai:
        break;
    }
    // "x+" and the duration with " saat" shortened: x+45 dk, x+1,5s, x+8s.
    return QByteArray("x+") + hesap::sure_yazi(mesai_dk).replace(QStringLiteral(" saat"), QStringLiteral("s")).toUtf8();
}

hesap::Durum durum_coz(const QString& kod)
{
    const auto d = hesap::durum_oku(kod);
    if (!d)
        throw hata::BicimHatasi(QStringLiteral("Bilinmeyen durum: ") + kod);
    return *d;
}

// ---------------------------------------------------------------------------
// Everything a year's workbook shows, read from the data file before anything
// is laid out; building and saving the workbook then needs the data file no
// more.

// One payment row as the sheet shows it.
struct OdemeSatiri
{
    double tarih = 0; // spreadsheet serial day
    qint64 tutar = 0;
    QByteArray sekil;                   // UTF-8
    std::optional<QByteArray> aciklama; // UTF-8; absent for NULL
};

struct KisiYili
{
    QString ad;
    puantaj::YilCizelgesi cizelge;
    puantaj::AlacakOzeti yil;                         // the year's balance
    qint64 kalan = 0;                                 // all-time balance
    std::vector<OdemeSatiri> odemeler;                // the year's, oldest first
    std::vector<duzeltme::DuzeltmeKaydi> duzeltmeler; // the year's, oldest first
};

struct YilVerisi
{
    int yil = 0;
    std::vector<KisiYili> kisiler;
};

} // namespace

// ---------------------------------------------------------------------------

QString _yazici_hatasi_metni(int lxw_kodu, int sistem_kodu, const QString& yer)
{
    // What the system saw decides first: libxlsxwriter reports a full disk
    // as a generic zip error.
    if (sistem_kodu == ENOSPC
#ifdef EDQUOT
        || sistem_kodu == EDQUOT
#endif
    )
        return QStringLiteral("Diskte yer kalmadı; dosya kaydedilemedi: ") + yer;
    if (lxw_kodu == LXW_ERROR_MEMORY_MALLOC_FAILED || sistem_kodu == ENOMEM)
        return QStringLiteral("Bellek yetmedi; dosya kaydedilemedi: ") + yer;

    switch (lxw_kodu) {
    case LXW_ERROR_CREATING_XLSX_FILE:
        switch (sistem_kodu) {
        case EACCES:
        case EPERM:
        case EROFS:
            return QStringLiteral("Bu konuma yazma izni yok: ") + yer;
        case ENOENT:
        case ENOTDIR:
            return QStringLiteral("Klasör bulunamadı: ") + yer;
        case EISDIR:
            return QStringLiteral("Bu adda bir klasör var: ") + yer;
        default:
            return QStringLiteral("Dosya oluşturulamadı: ") + yer;
        }
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
        return QStringLiteral("Geçici dosya yazılamadı; dosya kaydedilemedi: ") + yer;
    case LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED:
        return QStringLiteral("Sayfa adı 31 karakterden uzun olamaz: ") + yer;
    case LXW_ERROR_INVALID_SHEETNAME_CHARACTER:
        return QStringLiteral("Sayfa adında kullanılamayan bir karakter var: ") + yer;
    case LXW_ERROR_SHEETNAME_START_END_APOSTROPHE:
        return QStringLiteral("Sayfa adı kesme işaretiyle başlayıp bitemez: ") + yer;
    case LXW_ERROR_SHEETNAME_ALREADY_USED:
        return QStringLiteral("Bu sayfa adı zaten kullanılıyor: ") + yer;
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        return QStringLiteral("Hücre metni 32.767 karakterden uzun olamaz: ") + yer;
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
        return QStringLiteral("Hücre sayfanın sınırları dışında: ") + yer;
    default:
        return QStringLiteral("Dosya yazılamadı: ") + yer;
    }
}

QByteArray _hucre_metni(const QByteArray& utf8)
{
    QByteArray tampon;
    const char* m = hucre_metni(utf8, tampon);
    return m == utf8.constData() ? utf8 : tampon;
}

QString _gun_yazisi(const QString& durum, qint64 mesai_dk)
{
    return QString::fromUtf8(isaret(durum_coz(durum), mesai_dk));
}

QString _oznitelik_metni(const QString& s)
{
    QString t;
    t.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        const char16_t k = c.unicode();
        if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            t.append(c);
            t.append(s[++i]);
        } else if (k == u'\t' || k == u'\n' || k == u'\r') {
            t.append(u' ');
        } else if (!(k < 0x20 || (k >= 0x7F && k <= 0x9F) || k == 0xFFFE || k == 0xFFFF || c.isSurrogate())) {
            t.append(c);
        }
    }
    return t;
}

QString _sayfa_adi(const QString& ad, QStringList& verilenler)
{
    static const QString YASAK = QStringLiteral("[]:*?/\\");
    // The name goes into an XML attribute of the workbook and into its
    // document properties: what XML cannot hold there (or would turn into a
    // blank) never reaches them.
    QString s = _oznitelik_metni(ad);
    for (QChar& c : s)
        if (YASAK.contains(c))
            c = u' ';

    s = hesap::ilk_karakterler(s, 25);

    // Excel refuses an apostrophe at either end: it goes like the characters
    // above, then the blanks at the ends.
    for (;;) {
        s = s.trimmed();
        if (s.startsWith(u'\''))
            s.remove(0, 1);
        else if (s.endsWith(u'\''))
            s.chop(1);
        else
            break;
    }
    if (s.isEmpty())
        s = QStringLiteral("Personel");

    const auto alinmis = [&](const QString& aday) {
        if (aday.compare(QStringLiteral("History"), Qt::CaseInsensitive) == 0)
            return true;
        for (const QString& v : verilenler)
            if (v.compare(aday, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    QString secilen = s;
    for (int n = 2; alinmis(secilen); ++n)
        secilen = s + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')');
    verilenler.append(secilen);
    return secilen;
}

namespace {

// The year's balance from the year's sheet and the person's payments and
// corrections of the year: the sheet holds exactly the records the balance
// would read (its months' earnings add up to the balance's), so the records
// are read once, not twice.
puantaj::AlacakOzeti yil_ozeti(const KisiYili& k)
{
    puantaj::AlacakOzeti o;
    for (const auto& ay : k.cizelge.aylar) {
        o.gun += ay.gun; // halves and ones: exact in any order
        o.mesai_dk = hesap::topla(o.mesai_dk, ay.mesai_dk);
        o.gun_hak = hesap::topla(o.gun_hak, ay.hak);
    }
    // The all-time balance may fit where one year's part of it does not.
    for (const auto& d : k.duzeltmeler)
        o.duzeltme = hesap::topla(o.duzeltme, d.tutar);
    for (const auto& od : k.odemeler)
        o.odenen = hesap::topla(o.odenen, od.tutar);
    o.hak = hesap::topla(o.gun_hak, o.duzeltme);
    o.kalan = hesap::cikar(o.hak, o.odenen);
    return o;
}

Kitap kitabi_kur(const YilVerisi& veri)
{
    const QString yil_yazi = QString::number(veri.yil);

    Kitap k;
    const qint16 kalin = k.bicimler.no({.kalin = true});
    const qint16 kalin_ortali = k.bicimler.no({.kalin = true, .ortala = true});
    const qint16 para = k.bicimler.no({.sayi = PARA});
    const qint16 tarih = k.bicimler.no({.sayi = TARIH});
    const qint16 baslik_kisi = k.bicimler.no({.kalin = true, .boyut = 12});
    std::array<qint16, 4> gun_bicimi{};
    for (int d = 0; d < 4; ++d)
        gun_bicimi[size_t(d)] = k.bicimler.no({.ortala = true, .dolgu = gun_rengi(hesap::Durum(d)), .dolgulu = true});

    const QString ozet_adi = QStringLiteral("Özet ") + yil_yazi;
    k.sayfalar.reserve(veri.kisiler.size() + 1);
    k.sayfalar.emplace_back(ozet_adi);
    {
        Sayfa& oz = k.sayfalar.back();
        oz.metin(oz.satir_ekle(), 1, QStringLiteral("Zelvorant Vodeder — ") + yil_yazi + QStringLiteral(" özeti"));
        oz.bicim(1, 1, k.bicimler.no({.kalin = true, .boyut = 13}));
        oz.satir_ekle();
        const int r = oz.satir_ekle();
        const QString basliklar[] = {
            QStringLiteral("Ad soyad"),           QStringLiteral("Çalışılan gün"),
            QStringLiteral("Mesai (saat)"),       yil_yazi + QStringLiteral(" hak ediş"),
            yil_yazi + QStringLiteral(" ödenen"), QStringLiteral("Toplam kalan alacak (tüm yıllar)")};
        for (int c = 0; c < 6; ++c) {
            oz.metin(r, c + 1, basliklar[c]);
            oz.bicim(r, c + 1, kalin);
        }
    }

    static const std::array<QByteArray, 12> aylar_buyuk = [] {
        std::array<QByteArray, 12> a;
        // The language-neutral mapping: "Nisan" gives NISAN, not NİSAN.
        for (int m = 0; m < 12; ++m)
            a[size_t(m)] = hesap::AYLAR[m].toUpper().toUtf8();
        return a;
    }();
    QStringList verilen{ozet_adi};

    for (const KisiYili& kisi : veri.kisiler) {
        {
            Sayfa& oz = k.sayfalar.front();
            const int r = oz.satir_ekle(6);
            oz.metin(r, 1, kisi.ad);
            oz.sayi(r, 2, kisi.yil.gun);
            oz.sayi(r, 3, saat(kisi.yil.mesai_dk));
            oz.sayi(r, 4, lira(kisi.yil.hak));
            oz.sayi(r, 5, lira(kisi.yil.odenen));
            oz.sayi(r, 6, lira(kisi.kalan));
        }

        k.sayfalar.emplace_back(_sayfa_adi(kisi.ad, verilen));
        Sayfa& s = k.sayfalar.back();
        s.metin(s.satir_ekle(), 1, kisi.ad + QStringLiteral(" — ") + yil_yazi + QStringLiteral(" puantajı"));
        s.bicim(1, 1, baslik_kisi);

        s.satir_ekle(36);
        s.metin(2, 1, QByteArray("Ay"));
        for (int d = 1; d <= 31; ++d)
            s.sayi(2, d + 1, d);
        s.metin(2, 33, QStringLiteral("Gün"));
        s.metin(2, 34, QByteArray("Mesai (saat)"));
        s.metin(2, 35, QByteArray("Vodeder"));
        s.metin(2, 36, QStringLiteral("Hak ediş"));
        for (int c = 1; c <= 36; ++c)
            s.bicim(2, c, kalin_ortali);

        for (int m = 1; m <= 12; ++m) {
            const int r = s.satir_ekle(36);
            s.metin(r, 1, aylar_buyuk[size_t(m - 1)]);
            const auto& ay = kisi.cizelge.aylar[size_t(m - 1)];
            s.sayi(r, 33, ay.gun);
            s.sayi(r, 34, saat(ay.mesai_dk));
            s.sayi(r, 35, lira(ay.rirevor));
            s.sayi(r, 36, lira(ay.hak));
            s.bicim(r, 35, para);
            s.bicim(r, 36, para);
        }
        for (const auto& [ay_gun, kayit] : kisi.cizelge.hucre) {
            const hesap::Durum d = durum_coz(kayit.durum);
            const int r = ay_gun.first + 2;
            const int c = ay_gun.second + 1;
            s.metin(r, c, isaret(d, kayit.mesai_dk));
            s.bicim(r, c, gun_bicimi[size_t(d)]);
        }

        const int toplam = s.son_satir() + 2;
        s.metin(toplam, 1, QByteArray("Toplam"));
        s.bicim(toplam, 1, kalin);
        s.sayi(toplam, 33, kisi.yil.gun);
        s.sayi(toplam, 34, saat(kisi.yil.mesai_dk));
        s.sayi(toplam, 36, lira(kisi.yil.hak));
        s.bicim(toplam, 36, para);

        // After a blank row: the title in bold, then the column headings.
        const auto bolum_basi = [&](const QString& baslik, const QString& ucuncu) {
            s.satir_ekle();
            const int b = s.satir_ekle();
            s.metin(b, 1, baslik);
            s.bicim(b, 1, kalin);
            const int h = s.satir_ekle();
            s.metin(h, 1, QByteArray("Tarih"));
            s.metin(h, 2, QByteArray("Tutar"));
            s.metin(h, 3, ucuncu);
            s.metin(h, 4, QStringLiteral("Açıklama"));
        };
        bolum_basi(QStringLiteral("Ödemeler"), QStringLiteral("Şekil"));
        for (const OdemeSatiri& o : kisi.odemeler) {
            const int r = s.satir_ekle(4);
            s.sayi(r, 1, o.tarih);
            s.bicim(r, 1, tarih);
            s.sayi(r, 2, lira(o.tutar));
            s.bicim(r, 2, para);
            s.metin(r, 3, o.sekil);
            if (o.aciklama)
                s.metin(r, 4, *o.aciklama);
        }

        if (!kisi.duzeltmeler.empty()) {
            bolum_basi(QStringLiteral("Düzeltmeler"), QStringLiteral("Tür"));
            for (const duzeltme::DuzeltmeKaydi& d : kisi.duzeltmeler) {
                if (!duzeltme::TURLER.contains(d.tur))
                    throw hata::BicimHatasi(QStringLiteral("Bilinmeyen düzeltme türü: ") + d.tur);
                const int r = s.satir_ekle(4);
                s.sayi(r, 1, tarih_sayisi(hesap::tarih(hesap::TarihGirdisi(d.tarih))));
                s.bicim(r, 1, tarih);
                s.sayi(r, 2, lira(d.tutar));
                s.bicim(r, 2, para);
                s.metin(r, 3, duzeltme::TURLER.value(d.tur));
                s.metin(r, 4, d.aciklama);
            }
        }

        s.genislik(1, 1, 12);
        s.genislik(2, 32, 4.2);
        s.genislik(33, 36, 12);
    }

    Sayfa& oz = k.sayfalar.front();
    const double genislik[6] = {26, 14, 13, 16, 16, 28};
    for (int c = 0; c < 6; ++c)
        oz.genislik(c + 1, c + 1, genislik[c]);
    for (int r = 4; r <= oz.son_satir(); ++r)
        for (int c = 4; c <= 6; ++c)
            oz.bicim(r, c, para);
    k.gec = GecSutun{3, 5}; // the all-time balances, F4 down
    return k;
}

} // namespace

struct YillarYazicisi::Ic
{
    veri::Veri& v;
    std::optional<QList<personel::PersonelKaydi>> kisiler;
    std::optional<std::map<qint64, puantaj::AlacakOzeti>> tum_zamanlar;
    // Corrections are few: each person's list is read once, newest first.
    QHash<qint64, QList<duzeltme::DuzeltmeKaydi>> duzeltmeler;
    std::time_t olusturma = std::time(nullptr);

    const QList<personel::PersonelKaydi>& kisi_listesi()
    {
        if (!kisiler)
            kisiler = personel::liste(v);
        return *kisiler;
    }

    // All-time balance; a person the data file does not know has none.
    qint64 kalan(qint64 pid)
    {
        if (!tum_zamanlar)
            tum_zamanlar = puantaj::ozetler(v);
        const auto it = tum_zamanlar->find(pid);
        return it == tum_zamanlar->end() ? 0 : it->second.kalan;
    }

    const QList<duzeltme::DuzeltmeKaydi>& duzeltme_listesi(qint64 pid)
    {
        auto it = duzeltmeler.find(pid);
        if (it == duzeltmeler.end())
            it = duzeltmeler.insert(pid, duzeltme::liste(v, pid));
        return *it;
    }

    // bakiyelerle false: the all-time balances are left 0, for the caller
    // to read after the year's own figures.
    std::shared_ptr<YilVerisi> oku(int yil, bool bakiyelerle = true);
};

std::shared_ptr<YilVerisi> YillarYazicisi::Ic::oku(int yil, bool bakiyelerle)
{
    const QString yil_yazi = QString::number(yil);
    auto veri = std::make_shared<YilVerisi>();
    veri->yil = yil;

    // The year's payments of everybody in one streamed read (odeme::liste
    // builds two copies of every row, and ten years of weekly payments are
    // many rows): each person's rows come in the order of that person's
    // odeme::liste reversed, oldest date first and on one date the lowest id
    // first.
    std::map<qint64, std::vector<OdemeSatiri>> kisinin_odemeleri;
    v.her_satir(QStringLiteral("SELECT personel_id, tarih, tutar, sekil, aciklama FROM odeme "
                               "WHERE tarih>=? AND tarih<=? ORDER BY tarih, id"),
                {yil_yazi + QStringLiteral("-01-01"), yil_yazi + QStringLiteral("-12-31")},
                [&](const veri::SatirOkuyucu& s) {
                    QDate t = hesap::iso_oku(s.utf8(1));
                    if (!t.isValid())
                        t = hesap::tarih(hesap::TarihGirdisi(s.metin(1))); // its error
                    OdemeSatiri o;
                    o.tarih = tarih_sayisi(t);
                    o.tutar = s.tamsayi(2);
                    o.sekil = s.utf8(3).toByteArray();
                    if (!s.bos(4))
                        o.aciklama = s.utf8(4).toByteArray();
                    kisinin_odemeleri[s.tamsayi(0)].push_back(std::move(o));
                });

    const auto& liste = kisi_listesi();
    // Everybody's sheet from one walk along the year's days; a person's error
    // is raised at that person's turn, as a read per person would raise it.
    std::vector<qint64> idler;
    idler.reserve(size_t(liste.size()));
    for (const personel::PersonelKaydi& kisi : liste)
        idler.push_back(kisi.id);
    std::vector<puantaj::YilCizelgesiSonucu> cizelgeler = puantaj::yil_cizelgeleri_ayri(v, yil, idler);

    veri->kisiler.reserve(size_t(liste.size()));
    for (qsizetype i = 0; i < liste.size(); ++i) {
        const personel::PersonelKaydi& kisi = liste[i];
        KisiYili& k = veri->kisiler.emplace_back();
        k.ad = kisi.ad;
        puantaj::YilCizelgesiSonucu& c = cizelgeler[size_t(i)];
        if (c.hata)
            std::rethrow_exception(c.hata);
        k.cizelge = std::move(c.cizelge);
        // copied, not moved: a person listed twice shows the payments twice
        if (auto it = kisinin_odemeleri.find(kisi.id); it != kisinin_odemeleri.end())
            k.odemeler = it->second;
        const auto& d = duzeltme_listesi(kisi.id);
        for (auto it = d.crbegin(); it != d.crend(); ++it)
            if (it->tarih.startsWith(yil_yazi))
                k.duzeltmeler.push_back(*it);
        k.yil = yil_ozeti(k);
        if (bakiyelerle)
            k.kalan = kalan(kisi.id);
    }
    return veri;
}

YillarYazicisi::YillarYazicisi(veri::Veri& v, std::optional<QList<personel::PersonelKaydi>> kisiler)
    : m_ic(std::make_unique<Ic>(Ic{v, std::move(kisiler), {}, {}}))
{
}

YillarYazicisi::~YillarYazicisi() = default;

std::function<void()> YillarYazicisi::hazirla(const QString& yol, int yil)
{
    std::shared_ptr<const YilVerisi> veri = m_ic->oku(yil);
    return [veri = std::move(veri), yol, olusturma = m_ic->olusturma]() mutable {
        Kitap k = kitabi_kur(*veri);
        veri.reset(); // the figures go before the writer takes its copy of the cells
        kaydet(std::move(k), yol, olusturma);
    };
}

void YillarYazicisi::yaz(const QString& yol, int yil)
{
    hazirla(yol, yil)();
}

void disa_aktar(veri::Veri& v, const QString& yol, int yil,
                const std::optional<QList<personel::PersonelKaydi>>& kisiler)
{
    YillarYazicisi yazici(v, kisiler);
    YillarYazicisi::Ic& ic = *yazici.m_ic;

    // The year's own figures first; the workbook is laid out and handed to
    // the writer on a helper thread while the all-time balances, the
    // longest read, are read here. Only the data file's connection reads,
    // and only on this thread.
    std::shared_ptr<YilVerisi> veri = ic.oku(yil, false);
    std::promise<std::vector<double>> bakiyeler;
    std::future<void> is = std::async(
        std::launch::async, [veri, yol, olusturma = ic.olusturma, gelecek = bakiyeler.get_future()]() mutable {
            Kitap k = kitabi_kur(*veri);
            veri.reset();
            kaydet(std::move(k), yol, olusturma, [&gelecek] { return gelecek.get(); });
        });

    std::exception_ptr okuma_hatasi;
    try {
        std::vector<double> b;
        b.reserve(ic.kisi_listesi().size());
        for (const personel::PersonelKaydi& kisi : ic.kisi_listesi())
            b.push_back(lira(ic.kalan(kisi.id)));
        bakiyeler.set_value(std::move(b));
    } catch (...) {
        okuma_hatasi = std::current_exception();
        bakiyeler.set_exception(okuma_hatasi);
    }
    if (okuma_hatasi) {
        // A read error comes first, as in a read before the writing; the
        // writer stops at it without touching the file.
        is.wait();
        std::rethrow_exception(okuma_hatasi);
    }
    is.get();
}

} // namespace excel
