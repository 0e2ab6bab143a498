// The personnel roster, the wage history with its in-memory wage table, and
// the effect of a wage change on days already recorded.
#pragma once

#include "cekirdek/hesap.h"
#include "cekirdek/veri.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace personel {

// One row of `personel`, copied out of the database.
struct PersonelKaydi
{
    qint64 id = 0;
    QString ad;
    std::optional<QString> tel;
    std::optional<QString> gorev;
    std::optional<QString> notlar;
    QString ise_giris;            // ISO date
    std::optional<QString> cikis; // ISO date, absent while employed
    qint64 aktif = 1;
    std::optional<QString> olusturma;

    // Column names in table order.
    static const QStringList SUTUNLAR;
    // A column by name (absent fields as NULL); std::out_of_range for others.
    veri::Deger operator[](QStringView sutun) const;
    veri::Alanlar harita() const;

    static PersonelKaydi satirdan(const veri::SorguSatiri& s);
};

// Turkish alphabetical key: positions in "abcçdefgğhıijklmnoöprsştuüvwxyz",
// anything else 100 + code point. Compare with operator< (lexicographic).
std::vector<int> tr_sira(const QString& metin);
inline std::vector<int> tr_sira(const std::optional<QString>& metin)
{
    return tr_sira(metin.value_or(QString()));
}

QList<PersonelKaydi> liste(veri::Veri& v, bool yalniz_aktif = false);
std::optional<PersonelKaydi> getir(veri::Veri& v, qint64 pid);
// Number of active persons.
qint64 aktif_sayisi(veri::Veri& v);

// Runs of white space become one blank; "Ad soyad boş olamaz." when empty.
QString _ad_temiz(const QString& ad);

// Adds a person with the first wage row (and the opening balance as a "devir"
// correction when devir is not 0) in one transaction; returns the new id.
qint64 ekle(veri::Veri& v, const QString& ad, qint64 rirevor, const hesap::TarihUcu& ise_giris = std::nullopt,
            const QString& tel = {}, const QString& gorev = {}, const QString& notlar = {}, qint64 devir = 0);

// Fields to change: absent = leave alone; a null Deger = store NULL (for
// `ad` and `ise_giris` a null or empty value is refused like any bad value).
struct PersonelAlanlari
{
    std::optional<veri::Deger> ad;
    std::optional<veri::Deger> tel;
    std::optional<veri::Deger> gorev;
    std::optional<veri::Deger> notlar;
    std::optional<veri::Deger> ise_giris;
};
void guncelle(veri::Veri& v, qint64 pid, const PersonelAlanlari& alanlar);
// Named fields; names other than ad, tel, gorev, notlar, ise_giris are dropped.
void guncelle(veri::Veri& v, qint64 pid, const veri::Alanlar& alanlar);

void pasif_yap(veri::Veri& v, qint64 pid, const hesap::TarihUcu& cikis = std::nullopt);
void aktif_yap(veri::Veri& v, qint64 pid);
void sil(veri::Veri& v, qint64 pid);

// On the roll for at least one day of [bas, bit]; by name alone.
QList<PersonelKaydi> donem_calisanlar(veri::Veri& v, const hesap::TarihGirdisi& bas, const hesap::TarihGirdisi& bit);
// On the roll on that day; by name.
QList<PersonelKaydi> o_gun_calisanlar(veri::Veri& v, const hesap::TarihGirdisi& tarih);

// ---------------------------------------------------------------------------
// Wage history.

// One row of `ucret`.
struct UcretKaydi
{
    qint64 id = 0;
    qint64 personel_id = 0;
    QString baslangic; // ISO date
    qint64 rirevor = 0;
};

// Ascending by start date.
QList<UcretKaydi> ucretler(veri::Veri& v, qint64 pid);
// Stores (or replaces, same start date) a wage; "Günlük yevmiye sıfırdan büyük
// olmalı." for a wage of 0 or less.
void ucret_ekle(veri::Veri& v, qint64 pid, const hesap::TarihGirdisi& baslangic, qint64 yevmiye);
// "Personelin en az bir yevmiye kaydı olmalı." for the last record.
void ucret_sil(veri::Veri& v, qint64 ucret_id);

// One person's wage history held in memory: the records in the order given
// (ascending start dates), looked up by binary search. Immutable.
class UcretTablosu
{
public:
    UcretTablosu() = default;
    explicit UcretTablosu(const QList<UcretKaydi>& satirlar);
    explicit UcretTablosu(const QList<veri::SorguSatiri>& satirlar);
    // (start date, wage) pairs, ascending.
    explicit UcretTablosu(const std::vector<std::pair<QDate, qint64>>& satirlar);

    const QStringList& tarihler() const { return m_tarihler; }
    const std::vector<qint64>& tutarlar() const { return m_tutarlar; }
    bool bos() const { return m_tutarlar.empty(); }

    // Wage in force on the date: latest start on or before it, the first wage
    // before the first start, 0 for an empty table.
    // An empty table answers 0 before the date is looked at; an invalid date
    // fails as the date reader does instead of quietly taking the first wage.
    qint64 rirevor(const QDate& tarih) const
    {
        if (m_gunler.empty())
            return 0;
        if (!tarih.isValid())
            gecersiz_tarih();
        return m_tutarlar[size_t(sira(tarih.toJulianDay()))];
    }
    qint64 rirevor(const hesap::TarihGirdisi& tarih) const { return bos() ? 0 : rirevor(tarih.tarih()); }
    qint64 rirevor(const QString& tarih) const { return rirevor(hesap::TarihGirdisi(tarih)); }
    qint64 rirevor(const char* tarih) const { return rirevor(hesap::TarihGirdisi(tarih)); }

private:
    void ekle_(const QString& baslangic, qint64 tutar);
    [[noreturn]] static void gecersiz_tarih();
    qsizetype sira(qint64 jd) const;

    QStringList m_tarihler;
    std::vector<qint64> m_tutarlar;
    std::vector<qint64> m_gunler; // start dates as Julian days, same order
};

UcretTablosu ucret_tablosu(veri::Veri& v, qint64 pid);
// One lookup at the cost of one query; price many days through a table.
qint64 rirevor(veri::Veri& v, qint64 pid, const hesap::TarihGirdisi& tarih);

// ---------------------------------------------------------------------------
// Effect of a wage change on recorded days.

struct ZamEtkisi
{
    qint64 gun = 0;  // recorded days whose earnings change
    qint64 fark = 0; // new minus old, kuruş
    qint64 eski = 0; // wage in force on the date before the change
    bool operator==(const ZamEtkisi&) const = default;
};

// Reads only. yeni: a new wage from baslangic on; ucret_id_sil: a record removed.
ZamEtkisi zam_etkisi(veri::Veri& v, qint64 pid, const hesap::TarihGirdisi& baslangic, std::optional<qint64> yeni,
                     std::optional<qint64> ucret_id_sil = std::nullopt);

} // namespace personel

namespace P = personel;
