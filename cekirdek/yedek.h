// The daily backup: a workbook per year and a full copy of the database in
// the folder "Yedekler" of the data folder, and the removal of old sets.
#pragma once

#include "cekirdek/veri.h"

#include <QDate>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <functional>

namespace yedek {

// Days before the backup day whose files stay.
inline constexpr int SAKLA = 30;
// The newest sets (by the day in their names) that stay whatever the days
// say, so a clock that once ran ahead cannot take every sound set away.
inline constexpr int EN_AZ_SET = 30;
// Prefix of every backup file name.
inline const QString ON_EK = QStringLiteral("Rirevor_yedek_");
// Files are written under their final name plus this, then moved into place.
inline const QString GECICI_EK = QStringLiteral(".yaziliyor");
// A backup file's name: group 1 the day, the optional year of a year workbook,
// the extension. Matched against the whole name.
extern const QRegularExpression _DOSYA;

// The backup folder, created (with its parents) when missing;
// hata::SistemHatasi when it cannot be.
QString klasor();

// Whether the workbook of the day's own year for that day exists as a regular
// file. A null date means today.
bool bugun_alindi_mi(const QDate& bugun = QDate());

// The years to back up, ascending: from the year of the earliest attendance,
// payment or correction (the backup day when there is no attendance at all)
// up to the backup day's year.
QList<int> _yillar(veri::Veri& v, const QDate& bugun);

// Bugünün yedeğini alır (varsa üzerine yazar). Döner: yazılan dosyalar.
// A null date means today. Every file is complete under its final name: it is
// written under a temporary name and moved onto the final one in one atomic
// replace. Files moved before an error stay; the failing step's temporary
// file stays; the error reaches the caller. The copy of the data file must
// pass SQLite's quick check: when it does not, nothing of the run is kept,
// the clean-up does not run and hata::VeritabaniHatasi(BOZUK_VERI_DOSYASI)
// is raised. A second backup of the same
// folder running at that moment (another instance) makes it fail after a few
// seconds with hata::SistemHatasi.
QStringList al(veri::Veri& v, const QDate& bugun = QDate());

// SAKLA günden eski yedekleri siler.
// A null date means today. A file goes when its day is more than SAKLA days
// before that day and it belongs to none of the EN_AZ_SET newest sets.
void temizle(const QDate& bugun = QDate());

// The atomic replace onto an existing file; hata::SistemHatasi on failure.
void yerine_koy(const QString& kaynak, const QString& hedef);
// Tests put another mover in place to make a move fail; an empty function
// restores yerine_koy.
using Tasiyici = std::function<void(const QString& kaynak, const QString& hedef)>;
void tasiyici_ayarla(Tasiyici t);

// The error al raises (as hata::VeritabaniHatasi) when the copy of the data
// file fails its check: nothing of that run is kept and no older backup goes.
inline const QString BOZUK_VERI_DOSYASI = QStringLiteral("Veri dosyası bozuk; yedek alınmadı, eski yedekler korundu.");

// How long al waits for another backup of the same folder to finish.
inline constexpr int KILIT_BEKLEME_MS = 5000;

} // namespace yedek

namespace Y = yedek;
