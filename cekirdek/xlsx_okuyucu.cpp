#include "cekirdek/xlsx_okuyucu.h"

#include "cekirdek/xlsx_ic.h"
#include "cekirdek/xlsx_tarama.h"

#include <QHash>
#include <QSet>
#include <QUrl>

#include <exception>
#include <map>
#include <utility>

namespace excel {

using namespace Qt::StringLiterals;

namespace xlsx {

using namespace ic;

// ---------------------------------------------------------------------------
// Package parts.

namespace {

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

// Excel's own limit for a formula's length. A longer master is delivered as it
// is but never moved: each dependent would cost its whole length again.
constexpr qsizetype EN_UZUN_FORMUL = 8192;
// Characters of shared formulas moved per workbook (under half a second's
// work; a wage sheet's formulas need a few hundred thousand); dependents past
// it read as "=", like those whose master is missing.
constexpr qint64 EN_COK_KAYDIRMA = qint64(32) * 1024 * 1024;
// Array formulas over several cells kept per sheet; the cells of any further
// one read as their cached values. Sheets have a handful.
constexpr int EN_COK_DIZI = 4096;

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

} // namespace

constexpr size_t EN_COK_METIN = size_t(1) << 20;

struct KitapVerisi
{
    std::vector<QString> metinler;
    qint64 karakter = 0;             // of all texts together
    std::vector<BicimTuru> bicimler; // per cellXfs entry
    bool tarih1904 = false;
};

struct Sayfa::Ic
{
    Ic(const std::shared_ptr<Arsiv>& arsiv, std::shared_ptr<const KitapVerisi> kv, SayfaBilgisi b)
        : akis(arsiv, b.girdi), butce(arsiv->butce), kitap(std::move(kv)), bilgi(std::move(b))
    {
    }

    TaramaAkisi akis;
    std::shared_ptr<KitapButcesi> butce;
    std::shared_ptr<const KitapVerisi> kitap;
    SayfaBilgisi bilgi;
    std::optional<int> son;
    bool bitti = false;
    bool acik = false; // a <row> start tag is read, its cells are not
    int acik_no = 0;   // number of that row
    int son_no = 0;    // number of the last <row> seen
    int sira = 1;      // number of the row sonraki() delivers next
    // </sheetData>, and an error for the next call, met while looking past
    // the declared last row.
    bool sheetdata_bitti = false;
    std::exception_ptr bekleyen;
    QHash<int, PaylasilanFormul> paylasilan;
    // The last dependent moved into each delivered column: a cell written
    // again and again in one row is moved once.
    struct Kaydirilan
    {
        int satir = 0, si = -1;
        QString master, metin;
    };
    std::array<Kaydirilan, SUTUN_SAYISI> kaydirilan;
    // Array ranges per delivered column, by first row; they never overlap in
    // a column (a range over cells another one holds is not taken there), so
    // finished ones are dropped from the front as the rows go by.
    std::array<std::map<int, DiziFormul>, SUTUN_SAYISI> diziler;
    int dizi_sayisi = 0;
    QString v, f, ref; // reused buffers
    QString is;

    void basla();
    bool satir_basi_bul();
    void ileriye_bak();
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
        if (t == XmlAkis::Son && ayni(akis.ad(), u"sheetData"))
            return false;
        if (t != XmlAkis::Bas)
            continue;
        if (!ayni(akis.ad(), u"row")) {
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
        // The declared range is only advice: a stored row past it makes the
        // sheet one that declares none.
        if (son && no > *son)
            son.reset();
        return true;
    }
}

// Right after the declared last row went out: whether a stored row follows,
// so that a reader that stops there learns it at once. An error met on the
// way belongs to the next row and waits for the next call.
void Sayfa::Ic::ileriye_bak()
{
    try {
        if (!satir_basi_bul())
            sheetdata_bitti = true;
    } catch (...) {
        bekleyen = std::current_exception();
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
        if (!ayni(akis.ad(), u"c")) {
            akis.atla();
            continue;
        }
        int sutun = onceki_sutun + 1;
        HucreTuru tur = HucreTuru::Sayi;
        int stil = 0;
        {
            static constexpr QLatin1StringView ADLAR[] = {"r"_L1, "s"_L1, "t"_L1};
            QStringView oz[3];
            akis.oz_degerleri(ADLAR, oz, 3);
            // An empty or absent attribute reads as the defaults either way.
            if (!oz[0].isEmpty()) {
                int rs = 0, rk = 0;
                adres_oku(oz[0], rs, rk);
                if (rk > 0)
                    sutun = rk;
            }
            if (!oz[1].isEmpty())
                stil = tamsayi_oku(oz[1], 0);
            if (const QStringView d = oz[2]; !d.isEmpty()) {
                if (ayni(d, u"s"))
                    tur = HucreTuru::Paylasilan;
                else if (ayni(d, u"inlineStr"))
                    tur = HucreTuru::Satirici;
                else if (ayni(d, u"str"))
                    tur = HucreTuru::Formul;
                else if (ayni(d, u"b"))
                    tur = HucreTuru::Dogruluk;
                else if (ayni(d, u"e"))
                    tur = HucreTuru::Hata;
                else if (ayni(d, u"d"))
                    tur = HucreTuru::Tarih;
            }
        }
        onceki_sutun = sutun;
        // resize(0) keeps the buffers' room for the next cell; on a buffer
        // never used it would allocate one.
        for (QString* b : {&v, &f, &ref})
            if (!b->isEmpty())
                b->resize(0);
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
            if (ayni(ad, u"v")) {
                akis.metin(v);
            } else if (ayni(ad, u"f")) {
                f_var = true;
                const Ozler ozler = akis.ozler();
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
            } else if (ayni(ad, u"is")) {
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
                if (ftext.size() <= EN_UZUN_FORMUL)
                    paylasilan.insert(si, PaylasilanFormul{satir, sutun, ftext});
                else
                    paylasilan.remove(si);
            } else if (sutun > SUTUN_SAYISI) {
                return {}; // never delivered
            } else if (auto it = paylasilan.constFind(si); it != paylasilan.cend()) {
                Kaydirilan& k = kaydirilan[size_t(sutun - 1)];
                if (k.satir == satir && k.si == si && k.master.constData() == it->metin.constData())
                    return k.metin;
                if (butce->kaydirilan.fetch_add(it->metin.size(), std::memory_order_relaxed) + it->metin.size() <=
                    EN_COK_KAYDIRMA) {
                    metin = QStringLiteral("=") + formul_kaydir(it->metin, it->satir, it->sutun, satir, sutun);
                    k = Kaydirilan{satir, si, it->metin, metin};
                }
            }
            // A dependent whose master was never seen stays "=": still a
            // formula, never its cached value.
        } else if (f_tur == FormulTuru::Dizi && !ref.isEmpty()) {
            const QStringView r(ref);
            const auto iki = r.indexOf(u':');
            int s1 = 0, k1 = 0, s2 = 0, k2 = 0;
            adres_oku(iki < 0 ? r : r.first(iki), s1, k1);
            adres_oku(iki < 0 ? r : r.sliced(iki + 1), s2, k2);
            if (s1 > 0 && k1 > 0 && s2 >= s1 && k2 >= k1 && (s2 > s1 || k2 > k1) && dizi_sayisi < EN_COK_DIZI) {
                bool alindi = false;
                for (int k = k1; k <= std::min(k2, SUTUN_SAYISI); ++k) {
                    auto& sutundakiler = diziler[size_t(k - 1)];
                    auto sonraki = sutundakiler.upper_bound(s2);
                    if (sonraki != sutundakiler.begin() && std::prev(sonraki)->second.satir2 >= s1)
                        continue;
                    sutundakiler.emplace_hint(sonraki, s1, DiziFormul{s1, k1, s2, k2, metin});
                    alindi = true;
                }
                dizi_sayisi += alindi;
            }
        }
        return metin;
    }
    if (sutun > SUTUN_SAYISI)
        return {}; // never delivered
    // The other cells of an array formula's range hold only cached results;
    // they read as the formula, like the master.
    if (dizi_sayisi > 0) {
        auto& sutundakiler = diziler[size_t(sutun - 1)];
        while (!sutundakiler.empty() && sutundakiler.begin()->second.satir2 < satir)
            sutundakiler.erase(sutundakiler.begin());
        auto sonraki = sutundakiler.upper_bound(satir);
        if (sonraki != sutundakiler.begin() && std::prev(sonraki)->second.satir2 >= satir)
            return std::prev(sonraki)->second.metin;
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
    if (m->bekleyen) {
        m->bitti = true;
        std::rethrow_exception(std::exchange(m->bekleyen, nullptr));
    }
    if (!m->acik && (m->sheetdata_bitti || !m->satir_basi_bul())) {
        m->bitti = true;
        m->akis.kalanini_oku();
        return false;
    }
    for (auto& h : satir)
        if (!bos_mu(h))
            h = std::monostate{};
    if (m->acik_no > m->sira) {
        ++m->sira;
    } else {
        m->hucreleri_oku(satir);
        m->acik = false;
        ++m->sira;
    }
    if (m->son && m->sira - 1 == *m->son && !m->acik)
        m->ileriye_bak();
    return true;
}

void Sayfa::sonuna_kadar_oku()
{
    m->bitti = true;
    if (m->bekleyen)
        std::rethrow_exception(std::exchange(m->bekleyen, nullptr));
    m->akis.kalanini_oku();
}

// ---------------------------------------------------------------------------
// The book.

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
    // One part under several sheets would be read once for each of them.
    {
        QHash<zip_int64_t, int> gorulen;
        for (const auto& b : *liste) {
            const zip_int64_t sira = girdi_sirasi(*arsiv, b.girdi);
            if (sira >= 0 && gorulen.contains(sira))
                bicim_hatasi(bozuk(QStringLiteral("%1 birden çok sayfada listelenmiş.").arg(b.girdi)));
            gorulen.insert(sira, 0);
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
    // No entry inflates past the size it declares, so what the book would
    // cost is known before its sheets, styles and texts are read.
    {
        QSet<zip_int64_t> sayilan;
        qint64 toplam = 0;
        auto say = [&](const QString& girdi) {
            const zip_int64_t sira = girdi_sirasi(*arsiv, girdi);
            if (sira >= 0 && !sayilan.contains(sira)) {
                sayilan.insert(sira);
                toplam = std::min(toplam + bildirilen_boyut(*arsiv, sira), EN_BUYUK_KITAP + 1);
            }
        };
        for (const auto& b : *sayfalar)
            say(b.girdi);
        say(stil);
        say(metin);
        if (arsiv->butce->sisen.load() + toplam > EN_BUYUK_KITAP)
            bicim_hatasi(QStringLiteral("Çalışma kitabı çok büyük: açılınca 512 MiB sınırını aşıyor; okunmadı."));
    }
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
    TaramaAkisi a(arsiv, girdi);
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
            veri->karakter += veri->metinler.back().size();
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
    k.m->arsiv->butce = m->arsiv->butce;
    // Texts of its own for the twin: threads that copy the same texts into
    // their rows would otherwise fight over one reference count each. Only
    // for a small table, so a few copies never cost much memory.
    if (m->veri->metinler.size() <= 100000 && m->veri->karakter <= (qint64(1) << 20)) {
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
