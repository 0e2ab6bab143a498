// Error reports and support e-mail drafts: the report folder written when an
// unexpected error reaches the hook, the error window that offers the draft and
// the folder, and the manual's place on disk.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace destek {

// Fixed for the run: the report root and the error log, both in the home folder.
extern const QString KLASOR;     // <home>/Zelvorant_Rirevor_hata_raporlari
extern const QString HATA_KAYDI; // <home>/.zelvorant_rirevor_hata.log
// The support address of this build (a build setting).
extern const QString DESTEK_EPOSTA;
// Interface language code -> file name of the user manual PDF.
extern const QMap<QString, QString> KITAP;

inline constexpr int OZET_UZUNLUK = 160;
inline constexpr int KONU_OZET_UZUNLUK = 80;
inline constexpr int AYRINTI_UZUNLUK = 1500;
inline constexpr int KAYIT_SATIRI = 120;

struct HataRaporu
{
    QString klasor;                    // real path, home not hidden
    QString metin_yolu;                // .../hata_raporu.txt
    std::optional<QString> resim_yolu; // .../ekran.png, only when it was saved
    QString ozet;                      // home hidden, at most 160 characters; "hata" when nothing to say
};

// Writes a report folder (root: klasor, or KLASOR when empty) with hata_raporu.txt
// and, when pencere is given, ekran.png. Throws hata::SistemHatasi when the folder
// or the text file cannot be written; nothing else escapes.
HataRaporu rapor_olustur(const QString& metin, QWidget* pencere = nullptr, const QString& klasor = {});

// The text with the user's home folder written as "~" (both separator forms).
QString _gizle(const QString& metin);
// The program's version text, "?" when it cannot be read.
QString _surum();

// Tests only: the report root used when none is given and the log the reports
// copy. Empty texts restore KLASOR and HATA_KAYDI.
void yollari_ayarla(const QString& klasor, const QString& kayit);

// The modal error box (elle: the user asked for a support report). Writes the
// report first; returns it, or nothing when it could not be written.
std::optional<HataRaporu> hata_penceresi(QWidget* parent, const QString& metin, const QString& destek = {},
                                         bool elle = false);

// destek when it is not empty, else DESTEK_EPOSTA.
QString eposta_adresi(const QString& destek = {});
// "mailto:" draft of a report to support.
QString eposta_baglantisi(const HataRaporu& rapor, const QString& destek = {});
// "mailto:" draft of a free support request, with or without a report.
QString talep_baglantisi(const QString& konu, const QString& aciklama, const QString& eposta,
                         const std::optional<HataRaporu>& rapor = std::nullopt, const QString& adres = {});
// The percent form used in the drafts: UTF-8 bytes, only A-Z a-z 0-9 _ . - ~ / kept.
QString kodla(const QString& metin);

// Full path of the user manual for a language (unknown: Turkish), looked up
// under Kitapcik/ then kitapcik/ of each base (default: the program's folder,
// then its parent); nothing when it is not there.
std::optional<QString> kitapcik_yolu(const QString& dl, const std::optional<QStringList>& tabanlar = std::nullopt);

} // namespace destek
