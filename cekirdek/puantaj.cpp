#include "cekirdek/puantaj.h"

#include "cekirdek/duzeltme.h"

#include <QByteArrayView>
#include <QMutexLocker>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <set>
#include <thread>
#include <unordered_map>
#include <vector>

namespace puantaj {

namespace {

const QString KOD_GELDI = QStringLiteral("geldi");
const QString KOD_YARIM = QStringLiteral("yarim");
const QString KOD_MESAI = QStringLiteral("mesai");
const QString KOD_GELMEDI = QStringLiteral("gelmedi");
const QString KAYNAK_SORU = QStringLiteral("soru");
const QString KAYNAK_ELLE = QStringLiteral("elle");
const QString KAYNAK_EXCEL = QStringLiteral("excel");

// Known codes come back as the shared constants: a sheet of thousands of cells
// then allocates nothing for them.
QString durum_metni(QByteArrayView b)
{
    if (const auto d = hesap::durum_oku(b)) {
        switch (*d) {
        case hesap::Durum::geldi:
            return KOD_GELDI;
        case hesap::Durum::yarim:
            return KOD_YARIM;
        case hesap::Durum::mesai:
            return KOD_MESAI;
        case hesap::Durum::gelmedi:
            return KOD_GELMEDI;
        }
    }
    return QString::fromUtf8(b);
}

QString kaynak_metni(QByteArrayView b)
{
    if (b == "soru")
        return KAYNAK_SORU;
    if (b == "elle")
        return KAYNAK_ELLE;
    if (b == "excel")
        return KAYNAK_EXCEL;
    return QString::fromUtf8(b);
}

[[noreturn]] void tarih_okunamadi(const QString& metin)
{
    throw hata::BicimHatasi(QStringLiteral("Puantaj kaydının tarihi okunamadı: ") + metin);
}

// Earnings of a stored row; an unknown code raises the pay rule's own error.
qint64 fiyatla(QByteArrayView durum, std::optional<hesap::Durum> d, qint64 yevmiye, qint64 mesai_dk, qint64 gunluk_dk)
{
    if (d)
        return hesap::hak_edis(*d, yevmiye, mesai_dk, gunluk_dk);
    return hesap::hak_edis(QString::fromUtf8(durum), std::optional<qint64>(yevmiye), mesai_dk, gunluk_dk);
}

// The statement texts of one column list with the four combinations of
// bounds; fixed texts, so the handle's statement cache serves every call.
struct AralikliSorgu
{
    QString sorgu[4];

    AralikliSorgu(const QString& bas, const QString& son)
    {
        sorgu[0] = bas + son;
        sorgu[1] = bas + QStringLiteral(" AND tarih>=?") + son;
        sorgu[2] = bas + QStringLiteral(" AND tarih<=?") + son;
        sorgu[3] = bas + QStringLiteral(" AND tarih>=? AND tarih<=?") + son;
    }

    // Appends the bound values to p and returns the matching text.
    const QString& sec(const std::optional<QString>& b, const std::optional<QString>& e, veri::Parametreler& p) const
    {
        int i = 0;
        if (b) {
            p.emplace_back(*b);
            i |= 1;
        }
        if (e) {
            p.emplace_back(*e);
            i |= 2;
        }
        return sorgu[i];
    }
};

const AralikliSorgu& kayit_sorgusu()
{
    static const AralikliSorgu s(QStringLiteral("SELECT personel_id, tarih, durum, mesai_dk, gunluk_dk, kaynak, kayit "
                                                "FROM puantaj WHERE personel_id=?"),
                                 QStringLiteral(" ORDER BY tarih"));
    return s;
}

const AralikliSorgu& toplam_sorgusu()
{
    static const AralikliSorgu s(
        QStringLiteral("SELECT tarih, durum, mesai_dk, gunluk_dk FROM puantaj WHERE personel_id=?"), QString());
    return s;
}

const AralikliSorgu& odeme_sorgusu()
{
    static const AralikliSorgu s(QStringLiteral("SELECT COALESCE(SUM(tutar), 0) FROM odeme WHERE personel_id=?"),
                                 QString());
    return s;
}

// A full row in the column order of kayit_sorgusu.
PuantajKaydi kayit_oku(const veri::SatirOkuyucu& s)
{
    PuantajKaydi k;
    k.personel_id = s.tamsayi(0);
    k.tarih = s.metin(1);
    k.durum = durum_metni(s.utf8(2));
    k.mesai_dk = s.tamsayi(3);
    k.gunluk_dk = s.tamsayi(4);
    k.kaynak = kaynak_metni(s.utf8(5));
    if (!s.bos(6))
        k.kayit = s.metin(6);
    return k;
}

// Streams one person's full rows within the bounds, oldest first.
template <class F>
void her_kayit(veri::Veri& v, qint64 pid, const std::optional<QString>& bas, const std::optional<QString>& bit, F&& f)
{
    veri::Parametreler p{pid};
    const QString& sql = kayit_sorgusu().sec(bas, bit, p);
    v.her_satir(sql, p, [&](const veri::SatirOkuyucu& s) { f(kayit_oku(s)); });
}

// The day of a stored ISO date (first ten characters, as the date reader
// takes them) as a Julian day, straight from the column's bytes: the balance
// loops read a million of these. The bytes are read in order and never past a
// mismatch, so a shorter text stops at its NUL.
qint64 sutun_gunu(const veri::SatirOkuyucu& s, int i)
{
    if (const char* b = s.metin_basi(i)) {
        int sayi[8];
        int n = 0;
        bool tamam = true;
        for (int k = 0; k < 10 && tamam; ++k) {
            if (k == 4 || k == 7) {
                tamam = b[k] == '-';
            } else {
                sayi[n] = b[k] - '0';
                tamam = sayi[n] >= 0 && sayi[n] <= 9;
                ++n;
            }
        }
        if (tamam) {
            const int y = sayi[0] * 1000 + sayi[1] * 100 + sayi[2] * 10 + sayi[3];
            const int m = sayi[4] * 10 + sayi[5];
            const int d = sayi[6] * 10 + sayi[7];
            static constexpr int AY_SONU[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
            if (y >= 1 && m >= 1 && m <= 12 && d >= 1) {
                const bool artik = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
                if (d <= AY_SONU[m - 1] + (m == 2 && artik ? 1 : 0)) {
                    // Gregorian day number (Fliegel and Van Flandern), as QDate counts it.
                    const qint64 a = (14 - m) / 12;
                    const qint64 yy = y + 4800 - a;
                    const qint64 mm = m + 12 * a - 3;
                    return d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045;
                }
            }
        }
    }
    tarih_okunamadi(s.metin(i));
}

QDate sutun_tarihi(const veri::SatirOkuyucu& s, int i)
{
    return QDate::fromJulianDay(sutun_gunu(s, i));
}

// A reader of rows: the handle's own connection or one of a shared view's.
using SatirIslevi = std::function<void(const veri::SatirOkuyucu&)>;
using Okuyucu = std::function<void(const QString&, const veri::Parametreler&, const SatirIslevi&)>;

Okuyucu ana_baglanti(veri::Veri& v)
{
    return [&v](const QString& sql, const veri::Parametreler& p, const SatirIslevi& f) { v.her_satir(sql, p, f); };
}

// Wage tables of many persons from one pass over `ucret`; `sira` maps a person
// id to its place in the result.
template <class Sira>
std::vector<personel::UcretTablosu> ucret_tablolari(const Okuyucu& oku, const Sira& sira, size_t n)
{
    std::vector<QList<personel::UcretKaydi>> satirlar(n);
    oku(QStringLiteral("SELECT personel_id, id, baslangic, rirevor FROM ucret"), {}, [&](const veri::SatirOkuyucu& s) {
        const qint64 pid = s.tamsayi(0);
        const auto i = sira(pid);
        if (i)
            satirlar[*i].push_back({s.tamsayi(1), pid, s.metin(2), s.tamsayi(3)});
    });
    std::vector<personel::UcretTablosu> tablolar;
    tablolar.reserve(n);
    for (auto& l : satirlar) {
        std::stable_sort(l.begin(), l.end(), [](const personel::UcretKaydi& a, const personel::UcretKaydi& b) {
            return a.baslangic < b.baslangic;
        });
        tablolar.emplace_back(l);
    }
    return tablolar;
}

template <class Sira> std::vector<personel::UcretTablosu> ucret_tablolari(veri::Veri& v, const Sira& sira, size_t n)
{
    return ucret_tablolari(ana_baglanti(v), sira, n);
}

// Person id → dense index: a plain vector while ids are small, a hash otherwise.
class KisiSirasi
{
public:
    explicit KisiSirasi(const std::vector<qint64>& idler)
    {
        qint64 enbuyuk = 0;
        bool duz = true;
        for (qint64 id : idler) {
            duz = duz && id >= 0;
            enbuyuk = std::max(enbuyuk, id);
        }
        m_duz = duz && enbuyuk <= 4 * qint64(idler.size()) + 4096;
        if (m_duz)
            m_vektor.assign(size_t(enbuyuk) + 1, -1);
        for (size_t i = 0; i < idler.size(); ++i) {
            if (m_duz)
                m_vektor[size_t(idler[i])] = qint64(i);
            else
                m_hash.emplace(idler[i], i);
        }
    }
    std::optional<size_t> operator()(qint64 id) const
    {
        if (m_duz) {
            if (id < 0 || id >= qint64(m_vektor.size()) || m_vektor[size_t(id)] < 0)
                return std::nullopt;
            return size_t(m_vektor[size_t(id)]);
        }
        const auto it = m_hash.find(id);
        if (it == m_hash.end())
            return std::nullopt;
        return it->second;
    }

private:
    bool m_duz = true;
    std::vector<qint64> m_vektor;
    std::unordered_map<qint64, size_t> m_hash;
};

// A record's date and its earnings.
QDate kayit_tarihi(const PuantajKaydi& k)
{
    const QDate t = hesap::iso_oku(QStringView(k.tarih));
    if (!t.isValid())
        tarih_okunamadi(k.tarih);
    return t;
}

qint64 fiyatla(const PuantajKaydi& k, const QDate& t, const personel::UcretTablosu& tablo)
{
    const qint64 yevmiye = tablo.rirevor(t);
    if (const auto d = hesap::durum_oku(QStringView(k.durum)))
        return hesap::hak_edis(*d, yevmiye, k.mesai_dk, k.gunluk_dk);
    return hesap::hak_edis(k.durum, std::optional<qint64>(yevmiye), k.mesai_dk, k.gunluk_dk);
}

// Month and year arguments build their first day as text, so a bad one fails
// with the date reader's own message.
QDate ilk_gun(int yil, int ay)
{
    if (yil >= 1 && yil <= 9999 && ay >= 1 && ay <= 12)
        return QDate(yil, ay, 1);
    return hesap::tarih(QString::number(yil) + u'-' + QString::number(ay).rightJustified(2, u'0') +
                        QStringLiteral("-01"));
}

GunKaydi hucre_kaydi(PuantajKaydi&& k, qint64 hak)
{
    GunKaydi g;
    static_cast<PuantajKaydi&>(g) = std::move(k);
    g.hak = hak;
    return g;
}

// The last text read from a column, kept to share with the next row's equal text.
class PaylasilanMetin
{
public:
    const QString& al(QByteArrayView b)
    {
        if (!m_var || b != QByteArrayView(m_bayt)) {
            m_bayt = b.toByteArray();
            m_metin = QString::fromUtf8(b);
            m_var = true;
        }
        return m_metin;
    }

private:
    QByteArray m_bayt;
    QString m_metin;
    bool m_var = false;
};

// One record into a yearly sheet; rows must come in date order.
void yil_satiri(YilCizelgesi& c, PuantajKaydi&& k, const personel::UcretTablosu& tablo)
{
    const QDate t = kayit_tarihi(k);
    const qint64 hak = fiyatla(k, t, tablo);
    AyOzeti& o = c.aylar[size_t(t.month() - 1)];
    const auto d = hesap::durum_oku(QStringView(k.durum));
    if (d) {
        o.gun += hesap::gun_degeri(*d);
        if (*d == hesap::Durum::mesai)
            o.mesai_dk = hesap::topla(o.mesai_dk, k.mesai_dk);
    }
    o.hak = hesap::topla(o.hak, hak);
    // In date order every cell goes to the end of the map.
    c.hucre.insert_or_assign(c.hucre.end(), AyGun{t.month(), t.day()}, hucre_kaydi(std::move(k), hak));
}

void aylik_ucretler(YilCizelgesi& c, const personel::UcretTablosu& tablo, int yil)
{
    for (int ay = 1; ay <= 12; ++ay)
        c.aylar[size_t(ay - 1)].rirevor = tablo.rirevor(QDate(yil, ay, 1));
}

} // namespace

// ---------------------------------------------------------------------------
// Daily records

int gunluk_dk(veri::Veri& v)
{
    const QString bas = v.ayar(QStringLiteral("is_baslangic")).value_or(QStringLiteral("08:00"));
    const QString bit = v.ayar(QStringLiteral("is_bitis")).value_or(QStringLiteral("17:00"));
    const QString mola = v.ayar(QStringLiteral("mola_dk")).value_or(QStringLiteral("60"));
    return hesap::gunluk_dk(bas, bit, mola);
}

void _dogrula(const QString& durum, qint64 mesai_dk)
{
    const auto d = hesap::durum_oku(QStringView(durum));
    if (!d)
        throw DegerHatasi(QStringLiteral("Bilinmeyen durum: ") + durum);
    if (*d == hesap::Durum::mesai && mesai_dk <= 0)
        throw DegerHatasi(QStringLiteral("Mesai seçildiyse mesai süresi girilmeli."));
}

namespace {
qint64 saklanan_mesai(const QString& durum, qint64 mesai_dk)
{
    return durum == KOD_MESAI ? mesai_dk : 0;
}
} // namespace

void gunu_kaydet(veri::Veri& v, const hesap::TarihGirdisi& tarih, const GunCevaplari& cevaplar)
{
    const QString t = tarih.iso();
    qint64 eksik = 0;
    for (const auto& kisi : personel::o_gun_calisanlar(v, t))
        if (!cevaplar.contains(kisi.id))
            ++eksik;
    if (eksik > 0)
        throw DegerHatasi(QString::number(eksik) + QStringLiteral(" personel işaretlenmedi."));
    const int gdk = gunluk_dk(v);
    const QString zaman = veri::simdi();
    v.islem([&] {
        for (const auto& [pid, c] : cevaplar) {
            _dogrula(c.durum, c.mesai_dk);
            v.yaz(QStringLiteral("INSERT OR REPLACE INTO puantaj (personel_id, tarih, durum, mesai_dk, gunluk_dk, "
                                 "kaynak, kayit) VALUES (?, ?, ?, ?, ?, 'soru', ?)"),
                  {pid, t, c.durum, saklanan_mesai(c.durum, c.mesai_dk), gdk, zaman});
        }
        v.yaz(QStringLiteral("INSERT OR REPLACE INTO soru (tarih, cevap) VALUES (?, ?)"), {t, zaman});
    });
}

void tek_degistir(veri::Veri& v, qint64 pid, const hesap::TarihGirdisi& tarih, const std::optional<QString>& durum,
                  qint64 mesai_dk, const QString& kaynak)
{
    const QString t = tarih.iso();
    if (!durum) {
        v.yaz(QStringLiteral("DELETE FROM puantaj WHERE personel_id=? AND tarih=?"), {pid, t});
        return;
    }
    _dogrula(*durum, mesai_dk);
    const auto eski =
        v.deger(QStringLiteral("SELECT gunluk_dk FROM puantaj WHERE personel_id=? AND tarih=?"), {pid, t});
    qint64 gdk = 0;
    if (eski && !eski->bos())
        gdk = eski->tamsayi();
    if (gdk == 0) // no record, or one written before the minutes were kept
        gdk = gunluk_dk(v);
    v.yaz(QStringLiteral("INSERT OR REPLACE INTO puantaj (personel_id, tarih, durum, mesai_dk, gunluk_dk, kaynak, "
                         "kayit) VALUES (?, ?, ?, ?, ?, ?, ?)"),
          {pid, t, *durum, saklanan_mesai(*durum, mesai_dk), gdk, kaynak, veri::simdi()});
}

GunCevaplari gun_cevaplari(veri::Veri& v, const hesap::TarihGirdisi& tarih)
{
    GunCevaplari sonuc;
    v.her_satir(QStringLiteral("SELECT personel_id, durum, mesai_dk FROM puantaj WHERE tarih=?"), {tarih.iso()},
                [&](const veri::SatirOkuyucu& s) {
                    sonuc.insert_or_assign(s.tamsayi(0), Cevap{durum_metni(s.utf8(1)), s.tamsayi(2)});
                });
    return sonuc;
}

bool cevaplandi_mi(veri::Veri& v, const hesap::TarihGirdisi& tarih)
{
    return v.deger(QStringLiteral("SELECT 1 FROM soru WHERE tarih=?"), {tarih.iso()}).has_value();
}

qint64 mesai_dakikasi(veri::Veri& v, qint64 pid, const hesap::TarihGirdisi& tarih)
{
    const auto s =
        v.q1(QStringLiteral("SELECT mesai_dk FROM puantaj WHERE personel_id=? AND tarih=?"), {pid, tarih.iso()});
    return s ? (*s)[0].tamsayi() : 0;
}

QList<int> kayit_yillari(veri::Veri& v, qint64 pid, const QList<int>& ek_yillar)
{
    std::set<int> yillar(ek_yillar.cbegin(), ek_yillar.cend());
    for (const auto& s : v.q(QStringLiteral("SELECT tarih FROM puantaj WHERE personel_id=? "
                                            "UNION SELECT tarih FROM odeme WHERE personel_id=?"),
                             {pid, pid})) {
        const QString t = s[0].metin();
        bool tamam = false;
        const int yil = QStringView(t).left(4).toInt(&tamam);
        if (!tamam)
            throw hata::BicimHatasi(QStringLiteral("Kayıt tarihi okunamadı: ") + t);
        yillar.insert(yil);
    }
    return QList<int>(yillar.crbegin(), yillar.crend());
}

QList<PuantajKaydi> kayitlar(veri::Veri& v, qint64 pid, const hesap::TarihUcu& bas, const hesap::TarihUcu& bit)
{
    const auto b = hesap::aralik_ucu(bas);
    const auto e = hesap::aralik_ucu(bit);
    QList<PuantajKaydi> sonuc;
    her_kayit(v, pid, b, e, [&](PuantajKaydi&& k) { sonuc.push_back(std::move(k)); });
    return sonuc;
}

qint64 _hak(const PuantajKaydi& satir, const personel::UcretTablosu& tablo)
{
    return fiyatla(satir, kayit_tarihi(satir), tablo);
}

qint64 _hak(const veri::SorguSatiri& satir, const personel::UcretTablosu& tablo)
{
    PuantajKaydi k;
    k.tarih = satir["tarih"].metin();
    k.durum = satir["durum"].metin();
    k.mesai_dk = satir["mesai_dk"].tamsayi();
    k.gunluk_dk = satir["gunluk_dk"].tamsayi();
    return _hak(k, tablo);
}

// ---------------------------------------------------------------------------
// Pending days

QList<QDate> bekleyen_gunler(veri::Veri& v, const std::optional<QDateTime>& an_)
{
    const QDateTime an = an_ ? *an_ : veri::su_an();
    if (!an.isValid())
        throw DegerHatasi(QStringLiteral("Tarih anlaşılamadı: ") + an.toString(Qt::ISODate));
    const QDate bugun = an.date();

    QDate ilk = bugun;
    const auto ilk_metin = v.meta(QStringLiteral("ilk_gun"));
    if (ilk_metin && !ilk_metin->isEmpty())
        ilk = hesap::tarih(*ilk_metin);

    const int soru_dk = hesap::dakika(v.ayar(QStringLiteral("soru_saati")).value_or(QStringLiteral("17:30")));
    const QTime saat = an.time();
    const QDate son = saat.hour() * 60 + saat.minute() >= soru_dk ? bugun : bugun.addDays(-1);
    if (son < ilk)
        return {};

    const qint64 ilk_jd = ilk.toJulianDay();
    const qsizetype n = qsizetype(son.toJulianDay() - ilk_jd + 1);
    const QString ilk_iso = ilk.toString(Qt::ISODate);
    const QString son_iso = son.toString(Qt::ISODate);

    // Answered days of the span, by day index. Only a canonical ISO text can
    // equal a day's ISO text, so anything else in the column matches nothing.
    std::vector<char> cevapli(size_t(n), 0);
    v.her_satir(QStringLiteral("SELECT tarih FROM soru WHERE tarih>=? AND tarih<=?"), {ilk_iso, son_iso},
                [&](const veri::SatirOkuyucu& s) {
                    const QByteArrayView b = s.utf8(0);
                    if (b.size() != 10)
                        return;
                    const QDate t = hesap::iso_oku(b);
                    if (!t.isValid())
                        return;
                    const qint64 i = t.toJulianDay() - ilk_jd;
                    if (i >= 0 && i < n)
                        cevapli[size_t(i)] = 1;
                });

    // Days on which someone is on the roll: each person's span marked at its
    // ends, summed once over the days. A date text that is not plain ISO is
    // compared as text, day by day, as the roll query would.
    std::vector<int> fark(size_t(n) + 1, 0);
    struct Tuhaf
    {
        QString giris;
        std::optional<QString> cikis;
    };
    std::vector<Tuhaf> tuhaflar;
    auto duz_tarih = [](const QString& s) { return s.size() == 10 ? hesap::iso_oku(QStringView(s)) : QDate(); };
    for (const auto& k : personel::liste(v)) {
        if (!(k.aktif == 1 || k.cikis))
            continue;
        const QDate giris = duz_tarih(k.ise_giris);
        const QDate cikis = k.cikis ? duz_tarih(*k.cikis) : QDate();
        if (!giris.isValid() || (k.cikis && !cikis.isValid())) {
            tuhaflar.push_back({k.ise_giris, k.cikis});
            continue;
        }
        const qint64 bas = std::max<qint64>(giris.toJulianDay() - ilk_jd, 0);
        const qint64 bit = std::min<qint64>(k.cikis ? cikis.toJulianDay() - ilk_jd : n - 1, n - 1);
        if (bas > bit)
            continue;
        ++fark[size_t(bas)];
        --fark[size_t(bit) + 1];
    }

    QList<QDate> sonuc;
    int kadrolu = 0;
    for (qsizetype i = 0; i < n; ++i) {
        kadrolu += fark[size_t(i)];
        if (cevapli[size_t(i)])
            continue;
        const QDate g = QDate::fromJulianDay(ilk_jd + i);
        bool var = kadrolu > 0;
        if (!var && !tuhaflar.empty()) {
            const QString t = g.toString(Qt::ISODate);
            for (const auto& k : tuhaflar)
                if (k.giris <= t && (!k.cikis || *k.cikis >= t)) {
                    var = true;
                    break;
                }
        }
        if (var)
            sonuc.push_back(g);
    }
    return sonuc;
}

// ---------------------------------------------------------------------------
// Sheets

YilCizelgesi yil_cizelgesi(veri::Veri& v, qint64 pid, int yil)
{
    const QDate ocak = ilk_gun(yil, 1);
    const personel::UcretTablosu tablo = personel::ucret_tablosu(v, pid);
    YilCizelgesi c;
    aylik_ucretler(c, tablo, yil);
    her_kayit(v, pid, ocak.toString(Qt::ISODate), QDate(yil, 12, 31).toString(Qt::ISODate),
              [&](PuantajKaydi&& k) { yil_satiri(c, std::move(k), tablo); });
    return c;
}

std::vector<YilCizelgesiSonucu> yil_cizelgeleri_ayri(veri::Veri& v, int yil, const std::vector<qint64>& kisiler)
{
    std::vector<YilCizelgesiSonucu> sonuc;
    if (kisiler.empty())
        return sonuc;
    const QDate ocak = ilk_gun(yil, 1);

    // Each person once, in the order of first mention.
    std::vector<qint64> idler;
    std::vector<size_t> yer;
    yer.reserve(kisiler.size());
    {
        std::unordered_map<qint64, size_t> gorulen;
        for (qint64 id : kisiler) {
            const auto [it, yeni] = gorulen.emplace(id, idler.size());
            if (yeni)
                idler.push_back(id);
            yer.push_back(it->second);
        }
    }
    const KisiSirasi sira(idler);
    const size_t n = idler.size();

    // The wage rows in the order ucret_tablosu reads them, person by person.
    std::vector<QList<personel::UcretKaydi>> ucretler(n);
    v.her_satir(QStringLiteral("SELECT id, personel_id, baslangic, rirevor FROM ucret ORDER BY personel_id, baslangic"),
                {}, [&](const veri::SatirOkuyucu& s) {
                    const qint64 pid = s.tamsayi(1);
                    if (const auto i = sira(pid))
                        ucretler[*i].push_back({s.tamsayi(0), pid, s.metin(2), s.tamsayi(3)});
                });

    // A person's first error stops that person's sheet only; the others go on
    // as their own calls would.
    std::vector<YilCizelgesiSonucu> tek(n);
    std::vector<personel::UcretTablosu> tablolar(n);
    for (size_t i = 0; i < n; ++i) {
        try {
            tablolar[i] = personel::UcretTablosu(ucretler[i]);
            aylik_ucretler(tek[i].cizelge, tablolar[i], yil);
        } catch (...) {
            tek[i].hata = std::current_exception();
        }
    }
    ucretler.clear();

    // A day's rows share their date and, when saved together, their time:
    // consecutive equal texts share one string instead of a copy per cell.
    PaylasilanMetin tarih_metni, kayit_metni;
    std::vector<std::vector<PuantajKaydi>> satirlar(n);
    // The year's records along the date index: the days are stored day by
    // day, so this walks the table nearly in file order, where a read per
    // person would touch a page for every one of its days.
    v.her_satir(QStringLiteral("SELECT personel_id, tarih, durum, mesai_dk, gunluk_dk, kaynak, kayit FROM puantaj "
                               "WHERE tarih>=? AND tarih<=? ORDER BY tarih"),
                {ocak.toString(Qt::ISODate), QDate(yil, 12, 31).toString(Qt::ISODate)},
                [&](const veri::SatirOkuyucu& s) {
                    const auto i = sira(s.tamsayi(0));
                    if (!i || tek[*i].hata)
                        return; // not listed, or no sheet to build
                    // The columns as kayit_oku reads them.
                    PuantajKaydi& k = satirlar[*i].emplace_back();
                    k.personel_id = s.tamsayi(0);
                    k.tarih = tarih_metni.al(s.utf8(1));
                    k.durum = durum_metni(s.utf8(2));
                    k.mesai_dk = s.tamsayi(3);
                    k.gunluk_dk = s.tamsayi(4);
                    k.kaynak = kaynak_metni(s.utf8(5));
                    if (!s.bos(6))
                        k.kayit = kayit_metni.al(s.utf8(6));
                });
    // Each sheet is then built person by person, so that its cells lie
    // together in memory as a read per person would have left them: the
    // workbook walks them and frees them in that order.
    for (size_t i = 0; i < n; ++i) {
        YilCizelgesiSonucu& r = tek[i];
        if (r.hata)
            continue;
        try {
            for (PuantajKaydi& k : satirlar[i])
                yil_satiri(r.cizelge, std::move(k), tablolar[i]);
        } catch (...) {
            r.hata = std::current_exception();
        }
        satirlar[i] = {};
    }

    // Back to the listed order; a repeated person gets a copy.
    sonuc.reserve(kisiler.size());
    std::vector<size_t> son_yer(n, 0);
    for (size_t j = 0; j < yer.size(); ++j)
        son_yer[yer[j]] = j;
    for (size_t j = 0; j < yer.size(); ++j) {
        YilCizelgesiSonucu& r = tek[yer[j]];
        if (son_yer[yer[j]] == j)
            sonuc.push_back(std::move(r));
        else
            sonuc.push_back(r);
    }
    return sonuc;
}

std::vector<YilCizelgesi> yil_cizelgeleri(veri::Veri& v, int yil, const std::vector<qint64>& kisiler)
{
    std::vector<YilCizelgesiSonucu> ayri = yil_cizelgeleri_ayri(v, yil, kisiler);
    std::vector<YilCizelgesi> sonuc;
    sonuc.reserve(ayri.size());
    for (YilCizelgesiSonucu& r : ayri) {
        if (r.hata)
            std::rethrow_exception(r.hata);
        sonuc.push_back(std::move(r.cizelge));
    }
    return sonuc;
}

AyCizelgesi ay_cizelgesi(veri::Veri& v, int yil, int ay)
{
    const QDate bas = ilk_gun(yil, ay);
    const QDate bit = bas.addDays(bas.daysInMonth() - 1);

    AyCizelgesi c;
    c.kisiler = personel::donem_calisanlar(v, bas, bit);
    std::vector<qint64> idler;
    idler.reserve(size_t(c.kisiler.size()));
    for (const auto& k : c.kisiler)
        idler.push_back(k.id);
    const KisiSirasi sira(idler);

    // Three reads for the whole sheet (the roll above, every wage, the month's
    // records by date) instead of two per person: a month of 300 people is
    // then one walk along the date index.
    const std::vector<personel::UcretTablosu> tablolar = ucret_tablolari(v, sira, idler.size());
    std::vector<KisiToplami> toplamlar(idler.size());
    std::array<std::optional<double>, 32> gelen{};
    // Each person's cells in day order (the rows come by date), to go into
    // the map in key order at the end.
    std::vector<std::vector<std::pair<int, GunKaydi>>> hucreler(idler.size());
    for (auto& h : hucreler)
        h.reserve(size_t(bas.daysInMonth()));
    // A day's rows share their date and, when saved together, their time.
    PaylasilanMetin tarih_metni, kayit_metni;
    v.her_satir(QStringLiteral("SELECT personel_id, tarih, durum, mesai_dk, gunluk_dk, kaynak, kayit FROM puantaj "
                               "WHERE tarih>=? AND tarih<=? ORDER BY tarih"),
                {bas.toString(Qt::ISODate), bit.toString(Qt::ISODate)}, [&](const veri::SatirOkuyucu& s) {
                    const auto i = sira(s.tamsayi(0));
                    if (!i)
                        return; // not a row of this sheet
                    const QDate t = sutun_tarihi(s, 1);
                    const int g = t.day();
                    auto& kisinin = hucreler[*i];
                    // Texts with a tail after the date sort right behind it: a
                    // later one of the same day takes the cell.
                    if (kisinin.empty() || kisinin.back().first != g)
                        kisinin.emplace_back(g, GunKaydi());
                    GunKaydi& k = kisinin.back().second;
                    // The columns as kayit_oku reads them.
                    k.personel_id = s.tamsayi(0);
                    k.tarih = tarih_metni.al(s.utf8(1));
                    k.durum = durum_metni(s.utf8(2));
                    k.mesai_dk = s.tamsayi(3);
                    k.gunluk_dk = s.tamsayi(4);
                    k.kaynak = kaynak_metni(s.utf8(5));
                    if (s.bos(6))
                        k.kayit.reset();
                    else
                        k.kayit = kayit_metni.al(s.utf8(6));
                    k.hak = fiyatla(k, t, tablolar[*i]);
                    const auto d = hesap::durum_oku(QStringView(k.durum));
                    const double agirlik = d ? hesap::gun_degeri(*d) : 0.0;
                    KisiToplami& top = toplamlar[*i];
                    top.gun += agirlik;
                    if (d == hesap::Durum::mesai)
                        top.mesai_dk = hesap::topla(top.mesai_dk, k.mesai_dk);
                    top.hak = hesap::topla(top.hak, k.hak);
                    gelen[size_t(g)] = gelen[size_t(g)].value_or(0.0) + agirlik;
                });

    // Persons by id, each one's cells by day: every entry goes to the end.
    std::vector<size_t> id_sirasi(idler.size());
    for (size_t i = 0; i < id_sirasi.size(); ++i)
        id_sirasi[i] = i;
    std::sort(id_sirasi.begin(), id_sirasi.end(), [&](size_t a, size_t b) { return idler[a] < idler[b]; });
    for (const size_t i : id_sirasi) {
        c.toplam.emplace_hint(c.toplam.end(), idler[i], toplamlar[i]);
        for (auto& [g, k] : hucreler[i])
            c.hucre.emplace_hint(c.hucre.end(), KisiGun{idler[i], g}, std::move(k));
        hucreler[i] = {};
    }
    for (int g = 1; g <= 31; ++g)
        if (gelen[size_t(g)])
            c.gelen.emplace_hint(c.gelen.end(), g, *gelen[size_t(g)]);
    return c;
}

// ---------------------------------------------------------------------------
// Balance

namespace {

// Status code from the column's bytes; the same answer as hesap::durum_oku,
// without leaving this file for each of a million rows.
std::optional<hesap::Durum> durum_baytlari(QByteArrayView b)
{
    const auto esit = [&](const char(&kod)[6]) { return std::memcmp(b.data(), kod, 5) == 0; };
    if (b.size() == 5) {
        switch (b[0]) {
        case 'g':
            if (esit("geldi"))
                return hesap::Durum::geldi;
            break;
        case 'y':
            if (esit("yarim"))
                return hesap::Durum::yarim;
            break;
        case 'm':
            if (esit("mesai"))
                return hesap::Durum::mesai;
            break;
        }
    } else if (b.size() == 7 && std::memcmp(b.data(), "gelmedi", 7) == 0) {
        return hesap::Durum::gelmedi;
    }
    return std::nullopt;
}

// One person's balance days counted per wage period. A full or half day is
// worth its period's wage whatever the date, so only overtime (priced by its
// minutes) is priced row by row; the rest is a count times a wage at the end.
class GunSayaci
{
public:
    explicit GunSayaci(const personel::UcretTablosu& tablo) : m_tutar(tablo.tutarlar())
    {
        m_gun.reserve(m_tutar.size());
        for (const QString& t : tablo.tarihler())
            m_gun.push_back(hesap::iso_oku(QStringView(t)).toJulianDay());
        m_donem.resize(std::max<size_t>(m_tutar.size(), 1));
        donem_sec(0);
    }

    // One row of (tarih, durum, mesai_dk, gunluk_dk) from column c on.
    void say(const veri::SatirOkuyucu& s, int c)
    {
        const qint64 jd = sutun_gunu(s, c);
        const QByteArrayView durum = s.utf8(c + 1);
        const auto d = durum_baytlari(durum);
        if (d == hesap::Durum::gelmedi)
            return; // no pay, no weight
        if (jd < m_alt || jd >= m_ust)
            donem_sec(jd);
        Donem& don = m_donem[m_sira];
        if (d == hesap::Durum::geldi) {
            ++don.geldi;
            return;
        }
        if (d == hesap::Durum::yarim) {
            ++don.yarim;
            return;
        }
        // Overtime, or a code the pay rule refuses with its own message.
        const qint64 mesai = s.tamsayi(c + 2);
        const qint64 gdk = s.tamsayi(c + 3);
        const qint64 hak = fiyatla(durum, d, yevmiye(), mesai, gdk);
        don.mesai_hak = hesap::topla(don.mesai_hak, hak);
        ++don.mesai;
        m_mesai_dk = hesap::topla(m_mesai_dk, mesai);
        m_eksi = m_eksi || hak < 0 || mesai < 0;
    }

    // Adds the days another slice of the same person's rows counted. With no
    // negative amount anywhere the sums do not depend on the order of the
    // rows, so the result is the single pass's; false when a sum does not fit
    // (the single pass then tells where).
    bool birlestir(const GunSayaci& o)
    {
        for (size_t i = 0; i < m_donem.size(); ++i) {
            Donem& a = m_donem[i];
            const Donem& b = o.m_donem[i];
            const auto mesai_hak = hesap::topla_sigarsa(a.mesai_hak, b.mesai_hak);
            if (!mesai_hak)
                return false;
            a.geldi += b.geldi;
            a.yarim += b.yarim;
            a.mesai += b.mesai;
            a.mesai_hak = *mesai_hak;
        }
        const auto dk = hesap::topla_sigarsa(m_mesai_dk, o.m_mesai_dk);
        if (!dk)
            return false;
        m_mesai_dk = *dk;
        m_eksi = m_eksi || o.m_eksi;
        return true;
    }

    // Whether a negative amount was added: then only the single pass's order
    // says whether and where a sum overflows.
    bool eksi() const { return m_eksi; }

    // Adds the counted days to o (gun, mesai_dk, gun_hak).
    void ekle(AlacakOzeti& o) const
    {
        qint64 tam = 0, yarim = 0;
        for (size_t i = 0; i < m_donem.size(); ++i) {
            const Donem& don = m_donem[i];
            const qint64 y = i < m_tutar.size() ? m_tutar[i] : 0;
            o.gun_hak = hesap::topla(o.gun_hak, hesap::carp(don.geldi, y));
            o.gun_hak = hesap::topla(o.gun_hak, hesap::carp(don.yarim, hesap::hak_edis(hesap::Durum::yarim, y)));
            o.gun_hak = hesap::topla(o.gun_hak, don.mesai_hak);
            tam += don.geldi + don.mesai;
            yarim += don.yarim;
        }
        // Whole and half days add up exactly in a double, in any order.
        o.gun += double(tam) + 0.5 * double(yarim);
        o.mesai_dk = hesap::topla(o.mesai_dk, m_mesai_dk);
    }

private:
    struct Donem
    {
        qint64 geldi = 0;
        qint64 yarim = 0;
        qint64 mesai = 0;
        qint64 mesai_hak = 0;
    };

    qint64 yevmiye() const { return m_sira < m_tutar.size() ? m_tutar[m_sira] : 0; }

    // The wage in force: latest start on or before the day, else the first
    // (as UcretTablosu::rirevor); [m_alt, m_ust) is the span it covers.
    void donem_sec(qint64 jd)
    {
        const auto it = std::upper_bound(m_gun.begin(), m_gun.end(), jd);
        m_sira = it == m_gun.begin() ? 0 : size_t(it - m_gun.begin()) - 1;
        m_alt = m_sira == 0 ? std::numeric_limits<qint64>::min() : m_gun[m_sira];
        m_ust = m_sira + 1 < m_gun.size() ? m_gun[m_sira + 1] : std::numeric_limits<qint64>::max();
    }

    const std::vector<qint64>& m_tutar;
    std::vector<qint64> m_gun;
    std::vector<Donem> m_donem;
    size_t m_sira = 0;
    qint64 m_alt = 0;
    qint64 m_ust = 0;
    qint64 m_mesai_dk = 0;
    bool m_eksi = false;
};

} // namespace

AlacakOzeti ozet(veri::Veri& v, qint64 pid, const hesap::TarihUcu& bas, const hesap::TarihUcu& bit)
{
    const personel::UcretTablosu tablo = personel::ucret_tablosu(v, pid);
    const auto b = hesap::aralik_ucu(bas);
    const auto e = hesap::aralik_ucu(bit);

    AlacakOzeti o;
    {
        GunSayaci sayac(tablo);
        veri::Parametreler p{pid};
        const QString& sql = toplam_sorgusu().sec(b, e, p);
        v.her_satir(sql, p, [&](const veri::SatirOkuyucu& s) { sayac.say(s, 0); });
        sayac.ekle(o);
    }

    veri::Parametreler p{pid};
    const QString& sql = odeme_sorgusu().sec(b, e, p);
    const auto odenen = v.deger(sql, p);
    o.odenen = odenen ? odenen->tamsayi() : 0;
    o.duzeltme = duzeltme::toplam(v, pid, bas, bit);
    o.hak = hesap::topla(o.gun_hak, o.duzeltme);
    o.kalan = hesap::cikar(o.hak, o.odenen);
    return o;
}

namespace {

// How ozetler reads the attendance table: 0 by its size, 1 in one pass,
// more in that many slices (tests and the benchmark set it).
std::atomic<int> dilim_ayari{0};
thread_local int son_dilim = 1;

// Slices on a large file, each one a connection and a thread; the calling
// thread reads the other tables meanwhile on a connection of its own.
constexpr int EN_COK_DILIM = 4;
// Below this many rows one pass takes about 10 ms or less (measured: 2 ms for
// 11 000 rows, 14 ms for 66 000), too little to be worth threads.
constexpr qint64 DILIM_ESIGI = 50000;

int dilim_sayisi(veri::Veri& v, bool sinirli)
{
    const int ayar = dilim_ayari.load();
    if (ayar == 1)
        return 1;
    const int n = std::min(ayar > 1 ? ayar : EN_COK_DILIM, QThread::idealThreadCount() - 1);
    if (n <= 1)
        return 1;
    if (ayar == 0) {
        // A range of dates goes along the date index, which beats slices of
        // the whole table for a year (measured).
        if (sinirli)
            return 1;
        // Row ids as a cheap measure of the table's size: two index probes.
        const auto fark =
            v.deger(QStringLiteral("SELECT (SELECT max(rowid) FROM puantaj) - (SELECT min(rowid) FROM puantaj)"));
        if (!fark || fark->bos() || fark->gercek() < double(DILIM_ESIGI))
            return 1;
    }
    return n;
}

// Thrown inside the sliced read when only the single pass can say what the
// result is.
struct TekGecisGerekli
{
};

std::vector<GunSayaci> sayaclar_kur(const std::vector<personel::UcretTablosu>& tablolar)
{
    std::vector<GunSayaci> sayaclar;
    sayaclar.reserve(tablolar.size());
    for (const auto& t : tablolar)
        sayaclar.emplace_back(t);
    return sayaclar;
}

const QString PUANTAJ_SUTUNLARI = QStringLiteral("SELECT personel_id, tarih, durum, mesai_dk, gunluk_dk FROM puantaj");

// The whole table in one statement, in its stored order.
std::vector<GunSayaci> tek_gecis(veri::Veri& v, const std::optional<QString>& b, const std::optional<QString>& e,
                                 const KisiSirasi& sira, const std::vector<personel::UcretTablosu>& tablolar)
{
    static const AralikliSorgu kayit(PUANTAJ_SUTUNLARI + QStringLiteral(" WHERE 1"), QString());
    std::vector<GunSayaci> sayaclar = sayaclar_kur(tablolar);
    veri::Parametreler p;
    v.her_satir(kayit.sec(b, e, p), p, [&](const veri::SatirOkuyucu& s) {
        if (const auto i = sira(s.tamsayi(0)))
            sayaclar[*i].say(s, 1);
    });
    return sayaclar;
}

// The table in rowid slices, one per connection of the view after the first,
// each on a thread of its own, while the calling thread runs `arada` (the
// other tables, on the first connection); the slices' counts are then added
// up person by person.
std::vector<GunSayaci> dilimli_gecis(const veri::OrtakOkuma& g, const std::optional<QString>& b,
                                     const std::optional<QString>& e, const KisiSirasi& sira,
                                     const std::vector<personel::UcretTablosu>& tablolar,
                                     const std::function<void()>& arada)
{
    std::optional<qint64> alt, ust;
    g.her_satir(0, QStringLiteral("SELECT (SELECT min(rowid) FROM puantaj), (SELECT max(rowid) FROM puantaj)"), {},
                [&](const veri::SatirOkuyucu& s) {
                    if (!s.bos(0) && !s.bos(1)) {
                        alt = s.tamsayi(0);
                        ust = s.tamsayi(1);
                    }
                });
    if (!alt) {
        arada();
        return sayaclar_kur(tablolar); // no rows at all
    }

    const int n = g.size() - 1;
    // Unsigned: row ids may span the whole 64-bit range.
    const quint64 adim = (quint64(*ust) - quint64(*alt)) / quint64(n);
    struct Dilim
    {
        qint64 ilk = 0, son = 0; // [ilk, son); the last slice has no end
        std::vector<GunSayaci> sayaclar;
        std::exception_ptr hata;
    };
    std::vector<Dilim> dilimler(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        Dilim& d = dilimler[size_t(k)];
        d.ilk = qint64(quint64(*alt) + adim * quint64(k));
        d.son = qint64(quint64(*alt) + adim * quint64(k + 1));
        d.sayaclar = sayaclar_kur(tablolar);
    }

    // NOT INDEXED: the rowid range, never the date index, whatever the bounds.
    static const AralikliSorgu kayit(PUANTAJ_SUTUNLARI + QStringLiteral(" NOT INDEXED WHERE rowid>=? AND rowid<?"),
                                     QString());
    static const AralikliSorgu son_kayit(PUANTAJ_SUTUNLARI + QStringLiteral(" NOT INDEXED WHERE rowid>=?"), QString());
    const auto oku = [&](int k) {
        Dilim& d = dilimler[size_t(k)];
        try {
            const bool son = k + 1 == n;
            veri::Parametreler p{d.ilk};
            if (!son)
                p.emplace_back(d.son);
            g.her_satir(k + 1, (son ? son_kayit : kayit).sec(b, e, p), p, [&](const veri::SatirOkuyucu& s) {
                if (const auto i = sira(s.tamsayi(0)))
                    d.sayaclar[*i].say(s, 1);
            });
        } catch (...) {
            d.hata = std::current_exception();
        }
    };
    {
        std::vector<std::thread> isciler;
        struct Bekle
        {
            std::vector<std::thread>& t;
            ~Bekle()
            {
                for (auto& i : t)
                    i.join();
            }
        } bekle{isciler};
        isciler.reserve(size_t(n));
        for (int k = 0; k < n; ++k)
            isciler.emplace_back(oku, k);
        arada();
    }

    // Any error, an overflow or a negative amount: the single pass decides.
    std::vector<GunSayaci>& toplam = dilimler[0].sayaclar;
    for (const Dilim& d : dilimler)
        if (d.hata)
            throw TekGecisGerekli{};
    for (size_t k = 1; k < dilimler.size(); ++k)
        for (size_t i = 0; i < toplam.size(); ++i)
            if (!toplam[i].birlestir(dilimler[k].sayaclar[i]))
                throw TekGecisGerekli{};
    for (const GunSayaci& s : toplam)
        if (s.eksi())
            throw TekGecisGerekli{};
    return std::move(toplam);
}

// Everybody's summaries, every table read through `oku`, the attendance
// table through `gecis`.
template <class Gecis>
std::map<qint64, AlacakOzeti> ozetleri_kur(const Okuyucu& oku, const std::optional<QString>& b,
                                           const std::optional<QString>& e, Gecis&& gecis)
{
    std::vector<qint64> idler;
    oku(QStringLiteral("SELECT id FROM personel"), {},
        [&](const veri::SatirOkuyucu& s) { idler.push_back(s.tamsayi(0)); });
    const KisiSirasi sira(idler);
    const std::vector<personel::UcretTablosu> tablolar = ucret_tablolari(oku, sira, idler.size());
    std::vector<AlacakOzeti> o(idler.size());

    // Each table is read once in its stored order: a per-person read would
    // jump to one row in every few pages, as the days are stored day by day.
    const auto yan_tablolar = [&] {
        static const AralikliSorgu odeme(QStringLiteral("SELECT personel_id, tutar FROM odeme WHERE 1"), QString());
        veri::Parametreler p;
        oku(odeme.sec(b, e, p), p, [&](const veri::SatirOkuyucu& s) {
            if (const auto i = sira(s.tamsayi(0)))
                o[*i].odenen = hesap::topla(o[*i].odenen, s.tamsayi(1));
        });
        static const AralikliSorgu duzeltme(QStringLiteral("SELECT personel_id, tutar FROM duzeltme WHERE 1"),
                                            QString());
        p.clear();
        oku(duzeltme.sec(b, e, p), p, [&](const veri::SatirOkuyucu& s) {
            if (const auto i = sira(s.tamsayi(0)))
                o[*i].duzeltme = hesap::topla(o[*i].duzeltme, s.tamsayi(1));
        });
    };
    bool yan_okundu = false;
    {
        const std::vector<GunSayaci> sayaclar = gecis(sira, tablolar, [&] {
            yan_tablolar();
            yan_okundu = true;
        });
        for (size_t i = 0; i < idler.size(); ++i)
            sayaclar[i].ekle(o[i]);
    }
    if (!yan_okundu)
        yan_tablolar();

    std::map<qint64, AlacakOzeti> sonuc;
    for (size_t i = 0; i < idler.size(); ++i) {
        AlacakOzeti& oz = o[i];
        oz.hak = hesap::topla(oz.gun_hak, oz.duzeltme);
        oz.kalan = hesap::cikar(oz.hak, oz.odenen);
        sonuc.insert_or_assign(idler[i], oz);
    }
    return sonuc;
}

} // namespace

std::map<qint64, AlacakOzeti> ozetler(veri::Veri& v, const hesap::TarihUcu& bas, const hesap::TarihUcu& bit)
{
    const auto b = hesap::aralik_ucu(bas);
    const auto e = hesap::aralik_ucu(bit);

    if (const int n = dilim_sayisi(v, b || e); n > 1) {
        // One sliced read at a time: no more threads than the slices.
        QMutexLocker kilit(&v.kilit());
        if (const std::unique_ptr<veri::OrtakOkuma> g = v.ortak_okuma(n + 1)) {
            try {
                // The small tables from the view's first connection: one state for all.
                const veri::OrtakOkuma& gorunum = *g;
                const Okuyucu oku = [&gorunum](const QString& sql, const veri::Parametreler& p, const SatirIslevi& f) {
                    gorunum.her_satir(0, sql, p, f);
                };
                auto sonuc =
                    ozetleri_kur(oku, b, e, [&](const KisiSirasi& sira, const auto& tablolar, const auto& arada) {
                        return dilimli_gecis(gorunum, b, e, sira, tablolar, arada);
                    });
                son_dilim = n;
                return sonuc;
            } catch (...) {
                // Whatever went wrong, the single pass below gives exactly its
                // own figures or its own error.
            }
        }
    }
    son_dilim = 1;
    return ozetleri_kur(ana_baglanti(v), b, e, [&](const KisiSirasi& sira, const auto& tablolar, const auto&) {
        return tek_gecis(v, b, e, sira, tablolar);
    });
}

void _ozetler_dilim_ayarla(int dilim)
{
    dilim_ayari.store(std::max(dilim, 0));
}

int _ozetler_son_dilim()
{
    return son_dilim;
}

} // namespace puantaj
