// Daily attendance: the records of every person and day, the answered days,
// the days still to be asked, the yearly and monthly sheets and the balance.
// Earnings are never stored; every figure is priced from the records here.
#pragma once

#include "cekirdek/hesap.h"
#include "cekirdek/personel.h"
#include "cekirdek/veri.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <exception>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace puantaj {

// ---------------------------------------------------------------------------
// Records

// One person's answer for a day: status code and overtime minutes.
struct Cevap
{
    QString durum;
    qint64 mesai_dk = 0;
    bool operator==(const Cevap&) const = default;
};

// Person id → answer; one day's answers for everybody on the roll.
using GunCevaplari = std::map<qint64, Cevap>;

// One stored row of `puantaj`, column by column.
struct PuantajKaydi
{
    qint64 personel_id = 0;
    QString tarih; // ISO date
    QString durum;
    qint64 mesai_dk = 0;
    qint64 gunluk_dk = 0;
    QString kaynak;
    std::optional<QString> kayit;

    bool operator==(const PuantajKaydi&) const = default;
};

// A day cell of the sheets: the stored row plus its earnings in kuruş.
struct GunKaydi : PuantajKaydi
{
    qint64 hak = 0;

    bool operator==(const GunKaydi&) const = default;
};

// One month of a person's yearly sheet.
struct AyOzeti
{
    double gun = 0.0;
    qint64 mesai_dk = 0;
    qint64 hak = 0;
    qint64 rirevor = 0; // wage in force on the 1st of the month

    bool operator==(const AyOzeti&) const = default;
};

// (month, day) of a yearly sheet's cell.
using AyGun = std::pair<int, int>;

struct YilCizelgesi
{
    std::map<AyGun, GunKaydi> hucre; // only days with a record
    std::array<AyOzeti, 12> aylar;   // [month - 1]

    bool operator==(const YilCizelgesi&) const = default;
};

// One person's month totals in the monthly sheet.
struct KisiToplami
{
    double gun = 0.0;
    qint64 mesai_dk = 0;
    qint64 hak = 0;

    bool operator==(const KisiToplami&) const = default;
};

// (person id, day of month) of a monthly sheet's cell.
using KisiGun = std::pair<qint64, int>;

struct AyCizelgesi
{
    QList<personel::PersonelKaydi> kisiler; // rows, in Turkish name order
    std::map<KisiGun, GunKaydi> hucre;      // only days with a record
    std::map<qint64, KisiToplami> toplam;   // every person of kisiler
    std::map<int, double> gelen;            // day → weights; no entry without records

    // How many came on that day (a half day counts one half); absent when
    // nothing was recorded that day, 0.0 when everybody stayed away.
    std::optional<double> gelen_sayisi(int gun) const
    {
        const auto it = gelen.find(gun);
        if (it == gelen.end())
            return std::nullopt;
        return it->second;
    }
};

// A person's money position over a range (all amounts kuruş).
struct AlacakOzeti
{
    double gun = 0.0;
    qint64 mesai_dk = 0;
    qint64 gun_hak = 0;
    qint64 duzeltme = 0;
    qint64 hak = 0;
    qint64 odenen = 0;
    qint64 kalan = 0;

    bool operator==(const AlacakOzeti&) const = default;
};

// ---------------------------------------------------------------------------
// Daily records

// Working minutes of one day under the current settings (is_baslangic,
// is_bitis, mola_dk); their value errors pass on.
int gunluk_dk(veri::Veri& v);

// "Bilinmeyen durum: <durum>" / "Mesai seçildiyse mesai süresi girilmeli.".
void _dogrula(const QString& durum, qint64 mesai_dk);

// Saves one day's answers and marks the day answered, in one transaction.
// "<N> personel işaretlenmedi." when someone on the roll has no answer.
void gunu_kaydet(veri::Veri& v, const hesap::TarihGirdisi& tarih, const GunCevaplari& cevaplar);

// Changes one person's day by hand; an absent status deletes the record.
void tek_degistir(veri::Veri& v, qint64 pid, const hesap::TarihGirdisi& tarih, const std::optional<QString>& durum,
                  qint64 mesai_dk = 0, const QString& kaynak = QStringLiteral("elle"));

// Every stored record of that date, whatever its origin.
GunCevaplari gun_cevaplari(veri::Veri& v, const hesap::TarihGirdisi& tarih);

// Whether the day's answers were saved (a `soru` row exists).
bool cevaplandi_mi(veri::Veri& v, const hesap::TarihGirdisi& tarih);

// The overtime minutes stored on the person's record of that day; 0 when the
// day has no record.
qint64 mesai_dakikasi(veri::Veri& v, qint64 pid, const hesap::TarihGirdisi& tarih);

// The person's records within the optional inclusive bounds, by date.
QList<PuantajKaydi> kayitlar(veri::Veri& v, qint64 pid, const hesap::TarihUcu& bas = std::nullopt,
                             const hesap::TarihUcu& bit = std::nullopt);

// The years of the person's attendance records and payments (the first four
// characters of each date), with ek_yillar added (the caller's today and hire
// year), each once, newest first. Corrections and wage records add no year.
// A date whose first four characters are no number raises hata::BicimHatasi.
QList<int> kayit_yillari(veri::Veri& v, qint64 pid, const QList<int>& ek_yillar = {});

// Earnings of one stored record with the person's wage table.
qint64 _hak(const PuantajKaydi& satir, const personel::UcretTablosu& tablo);
qint64 _hak(const veri::SorguSatiri& satir, const personel::UcretTablosu& tablo);

// ---------------------------------------------------------------------------
// Pending days, sheets, balance

// Unanswered days with someone on the roll, oldest first, from the meta
// `ilk_gun` up to today once the question time of `an` has come (else up to
// yesterday). `an` defaults to veri::su_an().
QList<QDate> bekleyen_gunler(veri::Veri& v, const std::optional<QDateTime>& an = std::nullopt);

YilCizelgesi yil_cizelgesi(veri::Veri& v, qint64 pid, int yil);

AyCizelgesi ay_cizelgesi(veri::Veri& v, int yil, int ay);

// Without bounds: all time.
AlacakOzeti ozet(veri::Veri& v, qint64 pid, const hesap::TarihUcu& bas = std::nullopt,
                 const hesap::TarihUcu& bit = std::nullopt);

// Every person's summary at once, keyed by id, with one pass over each table:
// the same figures as ozet person by person, for views and workbooks that
// list everybody.
std::map<qint64, AlacakOzeti> ozetler(veri::Veri& v, const hesap::TarihUcu& bas = std::nullopt,
                                      const hesap::TarihUcu& bit = std::nullopt);

// Tests and the benchmark: how ozetler reads the attendance table. 0 (the
// default) chooses by the table's size, 1 forces the single pass, more asks
// for that many slices (never more than the cores; still the single pass
// where the file gives no shared view, as inside a transaction).
void _ozetler_dilim_ayarla(int dilim);
// In how many slices this thread's last ozetler read the table (1: one pass).
int _ozetler_son_dilim();

// The yearly sheets of many persons, in the order listed (a person listed
// twice gets two equal sheets), from one read of the year's records by date
// and one of all wages: the same sheets as yil_cizelgesi person by person,
// and the error it would raise first. An empty list reads nothing.
std::vector<YilCizelgesi> yil_cizelgeleri(veri::Veri& v, int yil, const std::vector<qint64>& kisiler);

// One person's result of yil_cizelgeleri_ayri: the sheet, or the error
// yil_cizelgesi raises for that person (the sheet is then to be ignored).
struct YilCizelgesiSonucu
{
    YilCizelgesi cizelge;
    std::exception_ptr hata;
};

// As yil_cizelgeleri, each person's error kept in that person's place, for a
// caller that reads other things person by person and must raise the error
// where the person-by-person loop would. An unreadable year still raises at
// once (it fails every person alike), as do the database's own errors.
std::vector<YilCizelgesiSonucu> yil_cizelgeleri_ayri(veri::Veri& v, int yil, const std::vector<qint64>& kisiler);

} // namespace puantaj

namespace PU = puantaj;
