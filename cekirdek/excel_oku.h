// Old hand-kept wage workbooks: what a cell says, how a person's year sheet is
// laid out, and taking such sheets over into one person's records.
//
// The layout the parser is built for (it finds the positions itself): headings
// such as "GÜNLÜK YEVMİYE", "TARİH", "ÖDEME", "ÖDEME ŞEKLİ" in the top rows;
// the day numbers 1 to 31 in 31 adjacent cells of one of rows 1 to 6; the month
// names "OCAK" .. "ARALIK" in column A below that row; the person's name left
// of day 1 in one of the two rows below it; an "x" in every worked day; the
// month's daily wage in the wage column of its row; payments with date, amount
// and method in their headed columns on any row below the day row. The year
// comes from the worksheet's name ("Ali Veli 2024"), never from the sheet.
#pragma once

#include "cekirdek/veri.h"
#include "cekirdek/xlsx_okuyucu.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

namespace excel {

// ---------------------------------------------------------------------------
// Cell readers. None of them throws for any cell value.

// Month-name key (Turkish lower case of a name of hesap::AYLAR) → month 1..12.
// Built on first use, so it never depends on the order of static start-up.
struct AyAdlari
{
    const QHash<QString, int>& tablo() const;
    std::optional<int> bul(const QString& anahtar) const;
};
inline constexpr AyAdlari AY_ADLARI{};

// Plain text with every run of white space made one blank, ends trimmed; ""
// for an empty cell.
QString _metin(const HucreDegeri& d);
// A month name alone (any letter case, Turkish letters right) → 1..12.
std::optional<int> _ay(const HucreDegeri& d);
// A date-time's or date's day; a text "5.3.2024" / "05/03/2024" or an ISO date.
std::optional<QDate> _tarih(const HucreDegeri& d);
// A positive amount in kuruş; absent for empty, formula, unreadable, negative,
// zero values and for those beyond hesap::EN_BUYUK_TUTAR.
std::optional<qint64> _tutar(const HucreDegeri& d);

// ---------------------------------------------------------------------------
// Sheet parser.

inline const QString NOT_ONCEKI_TARIH = QStringLiteral("Excel'de tarih yoktu; bir önceki ödemenin tarihi verildi.");

struct OkunanOdeme
{
    QDate tarih;
    qint64 tutar = 0; // kuruş, > 0
    QString sekil;    // as odeme::sekil_normal gives it
    QString notu;     // "" or NOT_ONCEKI_TARIH
    bool operator==(const OkunanOdeme&) const = default;
};

// One recognised worksheet. Holds nothing of the workbook.
struct OkunanSayfa
{
    QString ad;                    // the worksheet's name, unchanged
    QString kisi;                  // may be empty
    std::optional<int> yil;        // from the worksheet's name
    QList<QDate> gunler;           // worked days, in sheet order, repeats kept
    std::map<int, qint64> rirevor; // month → daily wage in kuruş
    QList<OkunanOdeme> odemeler;
    QStringList uyarilar;
};

// Parses one worksheet; absent when its layout is not recognised. Reads rows 1
// to the declared last row, at most 200 (all stored rows when none is
// declared), one at a time.
std::optional<OkunanSayfa> sayfa_oku(SatirKaynagi& ws);

// Every recognised worksheet of the workbook file, in workbook order. Reader
// errors (hata::SistemHatasi, hata::BicimHatasi) pass on; the workbook is
// closed before anything leaves.
QList<OkunanSayfa> dosya_oku(const QString& yol);
// The same for a book already open (sheets are read on a few worker threads,
// each with its own archive handle; the first error in sheet order wins).
QList<OkunanSayfa> dosya_oku(xlsx::Kitap& kitap);

// ---------------------------------------------------------------------------
// Import.

struct AktarimSonucu
{
    qint64 gun = 0;
    qint64 odeme = 0;
    qint64 atlanan_gun = 0;
    qint64 atlanan_odeme = 0;
    bool operator==(const AktarimSonucu&) const = default;
};

// Writes the sheets' wages, days and payments into person pid in one
// transaction; existing days and identical payments are left alone.
AktarimSonucu aktar(veri::Veri& v, qint64 pid, const QList<OkunanSayfa>& sayfalar);

} // namespace excel

namespace X = excel;
