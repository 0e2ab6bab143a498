// The yearly export workbook: a summary sheet and one sheet per person, laid
// out like the old hand-kept wage sheets.
#pragma once

#include "cekirdek/personel.h"
#include "cekirdek/veri.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace excel {

// Writes one calendar year of the given persons (all personnel when absent,
// active first) to yol, replacing a file there. Nothing touches the file
// before every figure is read; a file that cannot be written raises
// hata::SistemHatasi with a Turkish sentence. Number text in the file never
// follows the process locale. A text longer than a cell holds is written cut
// to Excel's 32,767 characters (the data file keeps it whole); texts read
// back as stored, control characters and literal _xHHHH_ included. The data file is read on the caller's thread
// only; the workbook is laid out on a helper thread meanwhile.
void disa_aktar(veri::Veri& v, const QString& yol, int yil,
                const std::optional<QList<personel::PersonelKaydi>>& kisiler = std::nullopt);

// Several years of one data file in a row (the daily backup): what does not
// depend on the year — the person list, the all-time balances and the
// corrections — is read once, at the first year that needs it. Each workbook
// holds exactly what disa_aktar writes, as long as nothing is written to the
// data file in between.
class YillarYazicisi
{
public:
    explicit YillarYazicisi(veri::Veri& v, std::optional<QList<personel::PersonelKaydi>> kisiler = std::nullopt);
    ~YillarYazicisi();
    YillarYazicisi(const YillarYazicisi&) = delete;
    YillarYazicisi& operator=(const YillarYazicisi&) = delete;

    void yaz(const QString& yol, int yil);

    // Reads the year now, on the caller's thread, and returns the building
    // and saving of its workbook as a job that touches the data file no more:
    // the backup runs it on a helper thread while it reads the next years.
    // The job runs once: it lets go of the year's figures as it goes.
    std::function<void()> hazirla(const QString& yol, int yil);

private:
    friend void disa_aktar(veri::Veri&, const QString&, int, const std::optional<QList<personel::PersonelKaydi>>&);
    struct Ic;
    std::unique_ptr<Ic> m_ic;
};

// The sheet name of a person: what _oznitelik_metni drops goes first; the
// seven characters Excel refuses and an apostrophe at either end become
// blanks, cut to 25 characters, trimmed,
// "Personel" when nothing is left; a name already in verilenler (letter case
// ignored, as spreadsheet programs compare) or "History" (Excel keeps it for
// itself) takes " (2)", " (3)", ... The chosen name is added to verilenler;
// the export starts it with the summary sheet's title.
QString _sayfa_adi(const QString& ad, QStringList& verilenler);

// A text for an XML attribute or a document property of the workbook: the
// control characters (C0, DEL, C1), lone surrogates and U+FFFE/U+FFFF are
// dropped, tab and line breaks become blanks (an attribute would turn them
// into blanks anyway, a property would keep them).
QString _oznitelik_metni(const QString& s);

// A text cell's UTF-8 bytes as they go to libxlsxwriter: a NUL, U+FFFE and
// U+FFFF as _xHHHH_, the underscore of a literal _xHHHH_ as _x005F_, ill-formed
// UTF-8 as U+FFFD, cut to Excel's 32,767 UTF-16 units without splitting a
// character. The other control characters are left to libxlsxwriter, which
// writes them as _xHHHH_ itself.
QByteArray _hucre_metni(const QByteArray& utf8);

// The Turkish sentence for a libxlsxwriter error code (lxw_error) and the
// system error number seen with it; yer is the file or the sheet. The
// library's own English text goes only to the error log.
QString _yazici_hatasi_metni(int lxw_kodu, int sistem_kodu, const QString& yer);

// The mark of a day cell ("x", "½", "x+1,5s", "-").
QString _gun_yazisi(const QString& durum, qint64 mesai_dk);

} // namespace excel

namespace X = excel;
