/*
 * Keeps the personnel roster and the wage history of each person, and previews what a wage change
 * does to earned pay. Roster rows come from SQL unsorted and are ordered here by the keys of
 * tr_sira. ekle gives a new person a first wage row, and ucret_sil refuses to remove the last one,
 * so a wage can be looked up for any day. Lookups load the rows in date order into an UcretTablosu
 * and search it by day number; zam_etkisi builds two such tables, before and after, and compares
 * them over the recorded days.
 */
#include "cekirdek/personel.h"

#include "cekirdek/duzeltme.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

namespace personel {

namespace {

const QString SQL_TUMU = QStringLiteral("SELECT * FROM personel");
const QString SQL_AKTIF = QStringLiteral("SELECT * FROM personel WHERE aktif=1");
const QString SQL_GETIR = QStringLiteral("SELECT * FROM personel WHERE id=?");
// Finds employment that overlaps a period: begun by its end and not ended before its start. The
// end is therefore bound first. Someone employed from 10 to 20 March is found for 15 March to 15
// April.
const QString SQL_DONEM = QStringLiteral("SELECT * FROM personel WHERE ise_giris<=? AND (cikis IS NULL OR cikis>=?)");
// The last condition drops people who are passive without an exit date, as nothing tells when they
// left. Those with one still appear up to and including that day.
const QString SQL_O_GUN = QStringLiteral(
    "SELECT * FROM personel WHERE ise_giris<=? AND (cikis IS NULL OR cikis>=?) AND (aktif=1 OR cikis IS NOT NULL)");
// UcretTablosu does not sort, so its binary search depends on this ORDER BY.
const QString SQL_UCRETLER = QStringLiteral("SELECT * FROM ucret WHERE personel_id=? ORDER BY baslangic");
// A person has one wage per start date: entering the same date again overwrites the amount and
// keeps the row and its id.
const QString SQL_UCRET_EKLE =
    QStringLiteral("INSERT INTO ucret (personel_id, baslangic, rirevor) VALUES (?, ?, ?) "
                   "ON CONFLICT(personel_id, baslangic) DO UPDATE SET rirevor=excluded.rirevor");

const QString YEVMIYE_HATASI = QStringLiteral("Günlük yevmiye sıfırdan büyük olmalı.");

// Position of each letter of "abcçdefgğhıijklmnoöprsştuüvwxyz"; -1 elsewhere.
// Every letter lies below U+0180, so a flat table does.
const std::array<qint16, 0x180>& alfabe()
{
    // Filled on the first call and shared by later ones.
    static const std::array<qint16, 0x180> tablo = [] {
        std::array<qint16, 0x180> t;
        t.fill(-1);
        const char32_t harfler[] = U"abcçdefgğhıijklmnoöprsştuüvwxyz";
        // The index becomes the rank: c is 2, ç is 3 and d is 4, whereas by code point ç would
        // come after z.
        for (int i = 0; harfler[i]; ++i)
            t[harfler[i]] = qint16(i);
        return t;
    }();
    return tablo;
}

std::optional<QString> metin_veya_yok(const veri::Deger& d)
{
    return d.metinVeyaYok();
}

// Sorts by a key computed once per person; equal keys keep the query's order.
template <class Anahtar> QList<PersonelKaydi> sirala(QList<PersonelKaydi> kisiler, Anahtar anahtar)
{
    using K = decltype(anahtar(kisiler.front()));
    // Sorting pairs of key and index avoids building a key for each comparison, and each record is
    // moved just once, at the end.
    std::vector<std::pair<K, qsizetype>> anahtarlar;
    anahtarlar.reserve(size_t(kisiler.size()));
    for (qsizetype i = 0; i < kisiler.size(); ++i)
        anahtarlar.emplace_back(anahtar(kisiler[i]), i);
    std::stable_sort(anahtarlar.begin(), anahtarlar.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<PersonelKaydi> sonuc;
    sonuc.reserve(kisiler.size());
    for (const auto& [k, i] : anahtarlar)
        sonuc.push_back(std::move(kisiler[i]));
    return sonuc;
}

// Orders by name alone, while liste puts active people first.
QList<PersonelKaydi> ada_gore(const QList<veri::SorguSatiri>& satirlar)
{
    return sirala(veri::satirlardan<PersonelKaydi>(satirlar), [](const PersonelKaydi& p) { return tr_sira(p.ad); });
}

} // namespace

// ---------------------------------------------------------------------------
// Records

const QStringList PersonelKaydi::SUTUNLAR = {
    QStringLiteral("id"),    QStringLiteral("ad"),     QStringLiteral("tel"),
    QStringLiteral("gorev"), QStringLiteral("notlar"), QStringLiteral("ise_giris"),
    QStringLiteral("cikis"), QStringLiteral("aktif"),  QStringLiteral("olusturma")};

// Column names must match exactly; an unknown one throws instead of passing for an empty value.
veri::Deger PersonelKaydi::operator[](QStringView sutun) const
{
    if (sutun == u"id")
        return id;
    if (sutun == u"ad")
        return ad;
    if (sutun == u"tel")
        return tel;
    if (sutun == u"gorev")
        return gorev;
    if (sutun == u"notlar")
        return notlar;
    if (sutun == u"ise_giris")
        return ise_giris;
    if (sutun == u"cikis")
        return cikis;
    if (sutun == u"aktif")
        return aktif;
    if (sutun == u"olusturma")
        return olusturma;
    throw std::out_of_range("PersonelKaydi: bilinmeyen sütun " + sutun.toString().toStdString());
}

veri::Alanlar PersonelKaydi::harita() const
{
    veri::Alanlar a;
    // A name added to SUTUNLAR needs a branch in operator[], or this loop throws.
    for (const auto& s : SUTUNLAR)
        a.emplace_back(s, (*this)[s]);
    return a;
}

PersonelKaydi PersonelKaydi::satirdan(const veri::SorguSatiri& s)
{
    PersonelKaydi p;
    p.id = s["id"].tamsayi();
    p.ad = s["ad"].metin();
    p.tel = metin_veya_yok(s["tel"]);
    p.gorev = metin_veya_yok(s["gorev"]);
    p.notlar = metin_veya_yok(s["notlar"]);
    p.ise_giris = s["ise_giris"].metin();
    p.cikis = metin_veya_yok(s["cikis"]);
    p.aktif = s["aktif"].tamsayi();
    p.olusturma = metin_veya_yok(s["olusturma"]);
    return p;
}

// ---------------------------------------------------------------------------
// Roster

std::vector<int> tr_sira(const QString& metin)
{
    // The table holds lower-case letters only, so the text has to be lowered before the lookup.
    const QString k = veri::tr_kucuk(metin);
    const auto& tablo = alfabe();
    std::vector<int> anahtar;
    anahtar.reserve(size_t(k.size()));
    for (qsizetype i = 0; i < k.size(); ++i) {
        char32_t c = k[i].unicode();
        // A surrogate pair is one character and gives one key entry; a lone surrogate is ranked by
        // its own code.
        if (k[i].isHighSurrogate() && i + 1 < k.size() && k[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(k[i], k[i + 1]);
            ++i;
        }
        const int yer = c < tablo.size() ? tablo[c] : -1;
        // Adding 100 puts everything outside the alphabet after its letters: a blank gets 132 and
        // q gets 213. "çam" gives 3, 0, 15. Keys compare element by element and a prefix comes
        // first, so "Ali" precedes "Ali Can".
        anahtar.push_back(yer >= 0 ? yer : 100 + int(c));
    }
    return anahtar;
}

QList<PersonelKaydi> liste(veri::Veri& v, bool yalniz_aktif)
{
    // The minus sign turns aktif 1 into -1, which sorts before 0; names decide within each group.
    return sirala(veri::satirlardan<PersonelKaydi>(v.q(yalniz_aktif ? SQL_AKTIF : SQL_TUMU)),
                  [](const PersonelKaydi& p) { return std::make_pair(-p.aktif, tr_sira(p.ad)); });
}

std::optional<PersonelKaydi> getir(veri::Veri& v, qint64 pid)
{
    const auto s = v.q1(SQL_GETIR, {pid});
    if (!s)
        return std::nullopt;
    return PersonelKaydi::satirdan(*s);
}

qint64 aktif_sayisi(veri::Veri& v)
{
    const auto d = v.deger(QStringLiteral("SELECT COUNT(*) FROM personel WHERE aktif=1"));
    return d ? d->tamsayi() : 0;
}

QString _ad_temiz(const QString& ad)
{
    // simplified() splits at every Unicode white space, tabs and line breaks too.
    const QString s = ad.simplified();
    if (s.isEmpty())
        throw DegerHatasi(QStringLiteral("Ad soyad boş olamaz."));
    return s;
}

qint64 ekle(veri::Veri& v, const QString& ad, qint64 rirevor, const hesap::TarihUcu& ise_giris, const QString& tel,
            const QString& gorev, const QString& notlar, qint64 devir)
{
    // Name, wage and date are all checked before the first insert, so bad input leaves nothing
    // behind.
    const QString temiz = _ad_temiz(ad);
    if (rirevor <= 0)
        throw DegerHatasi(YEVMIYE_HATASI);
    const QString giris =
        (ise_giris && !ise_giris->bos()) ? ise_giris->iso() : hesap::TarihGirdisi(veri::bugun()).iso();

    // The inserts belong together: a person stored without a wage row would break the wage
    // lookups.
    return v.islem([&] {
        const qint64 pid = v.ekle(QStringLiteral("personel"), {{QStringLiteral("ad"), temiz},
                                                               {QStringLiteral("tel"), tel},
                                                               {QStringLiteral("gorev"), gorev},
                                                               {QStringLiteral("notlar"), notlar},
                                                               {QStringLiteral("ise_giris"), giris},
                                                               {QStringLiteral("aktif"), 1},
                                                               {QStringLiteral("olusturma"), veri::simdi()}});
        // The first wage starts on the entry date, so it covers the first day of work.
        v.ekle(QStringLiteral("ucret"), {{QStringLiteral("personel_id"), pid},
                                         {QStringLiteral("baslangic"), giris},
                                         {QStringLiteral("rirevor"), rirevor}});
        // Zero means no carried balance and adds no record; a negative balance is passed on like a
        // positive one.
        if (devir != 0)
            duzeltme::ekle(v, pid, giris, devir, QStringLiteral("Devreden alacak (programa başlamadan önceki)"),
                           QStringLiteral("devir"));
        return pid;
    });
}

void guncelle(veri::Veri& v, qint64 pid, const PersonelAlanlari& alanlar)
{
    // Every check runs before the one UPDATE.
    veri::Alanlar yaz;
    if (alanlar.ad)
        yaz.emplace_back(QStringLiteral("ad"), _ad_temiz(alanlar.ad->metin()));
    if (alanlar.tel)
        yaz.emplace_back(QStringLiteral("tel"), *alanlar.tel);
    if (alanlar.gorev)
        yaz.emplace_back(QStringLiteral("gorev"), *alanlar.gorev);
    if (alanlar.notlar)
        yaz.emplace_back(QStringLiteral("notlar"), *alanlar.notlar);
    // Only the personel row changes here; the first wage keeps its start date. If entry moves
    // earlier, sira still gives the added days that first wage.
    if (alanlar.ise_giris)
        yaz.emplace_back(QStringLiteral("ise_giris"), hesap::TarihGirdisi(alanlar.ise_giris->metin()).iso());
    // Without any field there would be no column to set.
    if (yaz.empty())
        return;
    v.guncelle(QStringLiteral("personel"), pid, yaz);
}

void guncelle(veri::Veri& v, qint64 pid, const veri::Alanlar& alanlar)
{
    PersonelAlanlari a;
    for (const auto& [ad, deger] : alanlar) {
        // Other names are silently ignored, so aktif and cikis cannot be changed this way;
        // pasif_yap and aktif_yap set those two together. If a name occurs twice, the last value
        // wins.
        if (ad == u"ad")
            a.ad = deger;
        else if (ad == u"tel")
            a.tel = deger;
        else if (ad == u"gorev")
            a.gorev = deger;
        else if (ad == u"notlar")
            a.notlar = deger;
        else if (ad == u"ise_giris")
            a.ise_giris = deger;
    }
    guncelle(v, pid, a);
}

void pasif_yap(veri::Veri& v, qint64 pid, const hesap::TarihUcu& cikis)
{
    const QString t = (cikis && !cikis->bos()) ? cikis->iso() : hesap::TarihGirdisi(veri::bugun()).iso();
    // The exit day still counts as employed, because the queries test cikis>=?.
    v.guncelle(QStringLiteral("personel"), pid, {{QStringLiteral("aktif"), 0}, {QStringLiteral("cikis"), t}});
}

void aktif_yap(veri::Veri& v, qint64 pid)
{
    // The old exit date is lost, so the person then counts as employed without a break since
    // ise_giris.
    v.guncelle(QStringLiteral("personel"), pid,
               {{QStringLiteral("aktif"), 1}, {QStringLiteral("cikis"), veri::Deger()}});
}

void sil(veri::Veri& v, qint64 pid)
{
    v.yaz(QStringLiteral("DELETE FROM personel WHERE id=?"), {pid});
}

QList<PersonelKaydi> donem_calisanlar(veri::Veri& v, const hesap::TarihGirdisi& bas, const hesap::TarihGirdisi& bit)
{
    const QString b = bas.iso();
    const QString s = bit.iso();
    // End before start, in the order of the placeholders in SQL_DONEM.
    return ada_gore(v.q(SQL_DONEM, {s, b}));
}

QList<PersonelKaydi> o_gun_calisanlar(veri::Veri& v, const hesap::TarihGirdisi& tarih)
{
    const QString t = tarih.iso();
    return ada_gore(v.q(SQL_O_GUN, {t, t}));
}

// ---------------------------------------------------------------------------
// Wage history

QList<UcretKaydi> ucretler(veri::Veri& v, qint64 pid)
{
    QList<UcretKaydi> k;
    for (const auto& s : v.q(SQL_UCRETLER, {pid}))
        k.push_back({s["id"].tamsayi(), s["personel_id"].tamsayi(), s["baslangic"].metin(), s["rirevor"].tamsayi()});
    return k;
}

void ucret_ekle(veri::Veri& v, qint64 pid, const hesap::TarihGirdisi& baslangic, qint64 yevmiye)
{
    if (yevmiye <= 0)
        throw DegerHatasi(YEVMIYE_HATASI);
    v.yaz(SQL_UCRET_EKLE, {pid, baslangic.iso(), yevmiye});
}

void ucret_sil(veri::Veri& v, qint64 ucret_id)
{
    // For an unknown id there is no person to count for, and the DELETE below matches nothing.
    const auto kisi = v.deger(QStringLiteral("SELECT personel_id FROM ucret WHERE id=?"), {ucret_id});
    if (kisi) {
        const auto sayi = v.deger(QStringLiteral("SELECT COUNT(*) FROM ucret WHERE personel_id=?"), {*kisi});
        // A count of 1 means the row to be deleted is the last one; with 2 the deletion goes
        // ahead.
        if (!sayi || sayi->tamsayi() <= 1)
            throw DegerHatasi(QStringLiteral("Personelin en az bir yevmiye kaydı olmalı."));
    }
    v.yaz(QStringLiteral("DELETE FROM ucret WHERE id=?"), {ucret_id});
}

void UcretTablosu::ekle_(const QString& baslangic, qint64 tutar)
{
    // Parsed before anything is stored, so a bad date cannot leave the three vectors with
    // different lengths. One index means the same wage row in all of them.
    const QDate t = hesap::iso_oku(QStringView(baslangic));
    if (!t.isValid())
        throw hata::BicimHatasi(QStringLiteral("Yevmiye kaydının tarihi okunamadı: ") + baslangic);
    m_tarihler.push_back(baslangic);
    m_tutarlar.push_back(tutar);
    m_gunler.push_back(t.toJulianDay());
}

// Rows must come in ascending date order, as ucretler returns them; nothing here sorts or checks
// that.
UcretTablosu::UcretTablosu(const QList<UcretKaydi>& satirlar)
{
    m_tutarlar.reserve(size_t(satirlar.size()));
    m_gunler.reserve(size_t(satirlar.size()));
    for (const auto& s : satirlar)
        ekle_(s.baslangic, s.rirevor);
}

UcretTablosu::UcretTablosu(const QList<veri::SorguSatiri>& satirlar)
{
    for (const auto& s : satirlar)
        ekle_(s["baslangic"].metin(), s["rirevor"].tamsayi());
}

UcretTablosu::UcretTablosu(const std::vector<std::pair<QDate, qint64>>& satirlar)
{
    // These dates are already parsed, so only validity is tested. Ascending order is required here
    // too.
    for (const auto& [t, tutar] : satirlar) {
        if (!t.isValid())
            throw hata::BicimHatasi(QStringLiteral("Yevmiye kaydının tarihi okunamadı: ") + t.toString(Qt::ISODate));
        m_tarihler.push_back(t.toString(Qt::ISODate));
        m_tutarlar.push_back(tutar);
        m_gunler.push_back(t.toJulianDay());
    }
}

void UcretTablosu::gecersiz_tarih()
{
    // The call has to throw for an invalid date, since control must not reach the next line.
    hesap::tarih(QDate()); // the date reader's own error
    Q_UNREACHABLE();
}

qsizetype UcretTablosu::sira(qint64 jd) const
{
    // Finds the first wage that starts after the day, then steps back one. With starts on 1
    // January and 1 March, 1 March gives 2 - 1 = 1 and 15 February gives 1 - 1 = 0. A day before 1
    // January gives -1, raised to 0, so the earliest wage also covers earlier days.
    const auto it = std::upper_bound(m_gunler.begin(), m_gunler.end(), jd);
    return std::max<qsizetype>(qsizetype(it - m_gunler.begin()) - 1, 0);
}

UcretTablosu ucret_tablosu(veri::Veri& v, qint64 pid)
{
    return UcretTablosu(ucretler(v, pid));
}

qint64 rirevor(veri::Veri& v, qint64 pid, const hesap::TarihGirdisi& tarih)
{
    // Reads the whole wage history on each call; for many days, build one ucret_tablosu and query
    // that.
    return ucret_tablosu(v, pid).rirevor(tarih);
}

// ---------------------------------------------------------------------------
// Effect of a wage change

ZamEtkisi zam_etkisi(veri::Veri& v, qint64 pid, const hesap::TarihGirdisi& baslangic, std::optional<qint64> yeni,
                     std::optional<qint64> ucret_id_sil)
{
    const QList<UcretKaydi> simdiki = ucretler(v, pid);
    QList<UcretKaydi> degisik;
    // Works on a copy in memory, so the preview writes nothing. The removal comes before the new
    // wage is added, so both can be tried at once.
    for (const auto& u : simdiki)
        if (!ucret_id_sil || u.id != *ucret_id_sil)
            degisik.push_back(u);
    const QDate t = baslangic.tarih();
    const QString ti = t.toString(Qt::ISODate);
    if (yeni) {
        degisik.removeIf([&](const UcretKaydi& u) { return u.baslangic == ti; });
        degisik.push_back({0, pid, ti, *yeni});
    }
    // The new wage was appended at the end, but may belong earlier, and the table needs date
    // order.
    std::stable_sort(degisik.begin(), degisik.end(),
                     [](const UcretKaydi& a, const UcretKaydi& b) { return a.baslangic < b.baslangic; });
    const UcretTablosu once(simdiki);
    const UcretTablosu sonra(degisik);

    qint64 gun = 0;
    qint64 fark = 0;
    // Only days from baslangic on are compared, also for a removal, so the caller's date sets
    // where counting begins. The callback reads columns by position, which ties it to the SELECT
    // order.
    v.her_satir(QStringLiteral("SELECT tarih, durum, mesai_dk, gunluk_dk FROM puantaj "
                               "WHERE personel_id=? AND tarih>=? ORDER BY tarih"),
                {pid, ti}, [&](const veri::SatirOkuyucu& s) {
                    const QDate gun_t = s.tarih(0);
                    if (!gun_t.isValid())
                        throw hata::BicimHatasi(QStringLiteral("Puantaj kaydının tarihi okunamadı: ") + s.metin(0));
                    const auto d = hesap::durum_oku(s.utf8(1));
                    const qint64 m = s.tamsayi(2);
                    const qint64 g = s.tamsayi(3);
                    qint64 a, b;
                    // Status, overtime and daily minutes are the same in both calls, so any
                    // difference comes from the wage alone.
                    if (d) {
                        a = hesap::hak_edis(*d, once.rirevor(gun_t), m, g);
                        b = hesap::hak_edis(*d, sonra.rirevor(gun_t), m, g);
                    } else { // raises the unknown-status error with the stored text
                        a = hesap::hak_edis(s.metin(1), once.rirevor(gun_t), m, g);
                        b = a;
                    }
                    // Days that earn the same under both tables are not counted. If five days earn
                    // 1000 before and 1200 after, gun is 5 and fark is 1000; a wage cut makes fark
                    // negative.
                    if (a != b) {
                        ++gun;
                        fark = hesap::topla(fark, hesap::cikar(b, a));
                    }
                });
    // The last value is the wage in force on the start date before the change.
    return {gun, fark, once.rirevor(t)};
}

} // namespace personel
