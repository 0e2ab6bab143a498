// Program, user and data folders. Nothing is cached: every call looks at the
// command line, the environment and the disk afresh.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <type_traits>

namespace yollar {

// True for the installed program, false when run from the source tree.
bool paketli();
// Tests pretend to be the installed program (or not); nullopt restores the
// build setting.
void paketli_ayarla(std::optional<bool> deger);

// The installed program's folder (from the first command-line argument, made
// absolute), or the source root in a development run.
QString program_klasoru();
// The folder of the program file named by ilk_arguman, made absolute against
// the current folder.
QString _program_klasoru(const QString& ilk_arguman);

// program_klasoru()/kaynak/<parca>/...; nothing is tested or created.
QString kaynak(const QStringList& parcalar);
template <class... P>
requires(std::is_convertible_v<const P&, QString>&&...) QString kaynak(const P&... parca)
{
    return kaynak(QStringList{QString(parca)...});
}

// Per-user settings folder, created when missing (hata::SistemHatasi when it
// cannot be).
QString kullanici_klasoru();
// The data folder (ZELVORANT_RIREVOR_VERI, else Documents/Zelvorant Vodeder
// under the home folder), created when missing (hata::SistemHatasi when it
// cannot be).
QString veri_klasoru();
// veri_klasoru()/rirevor.zvrk; creates the data folder, not the file.
QString veri_dosyasi();

inline const QString VERI_DEGISKENI = QStringLiteral("ZELVORANT_RIREVOR_VERI");
inline const QString AYAR_DEGISKENI = QStringLiteral("ZELVORANT_RIREVOR_AYAR");
inline const QString KLASOR_ADI = QStringLiteral("Zelvorant Vodeder");
inline const QString DOSYA_ADI = QStringLiteral("rirevor.zvrk");

} // namespace yollar
