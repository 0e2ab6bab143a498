// The optional program password. Only a salted PBKDF2-SHA256 record is kept,
// in the settings key sifre_ozet: "pbkdf2_sha256$<iterations>$<salt hex>$<digest hex>".
#pragma once

#include "cekirdek/veri.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace sifre {

inline const QString TUR = QStringLiteral("pbkdf2_sha256");
inline constexpr int TUR_SAYISI = 200000;
inline constexpr int EN_KISA = 4;

// Whether the opening window must ask for the password.
bool acik_mi(veri::Veri& v);
// Stores a new password (absent counts as empty) and switches it on; a
// password shorter than EN_KISA characters is a DegerHatasi.
void belirle(veri::Veri& v, const std::optional<QString>& sifre);
// Whether sifre is the stored password; false for a missing or malformed record.
bool dogru_mu(veri::Veri& v, const std::optional<QString>& sifre);
// Switches the password off and forgets the record.
void kapat(veri::Veri& v);

// Lower-case hex PBKDF2-HMAC-SHA256 (32 bytes) of sifre's UTF-8 bytes.
// Throws hata::BicimHatasi when the digest routine refuses (sayi < 1).
QString _ozet(const QString& sifre, const QByteArray& tuz, int sayi = TUR_SAYISI);

} // namespace sifre

namespace S = sifre;
