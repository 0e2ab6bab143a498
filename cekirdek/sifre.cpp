#include "cekirdek/sifre.h"

#include "cekirdek/hesap.h"

#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace sifre {

namespace {

constexpr int TUZ_BAYT = 16;
constexpr int OZET_BAYT = 32;
// Ten times our own count: a record may come from a later version with a
// higher count, but one far above would freeze the opening window for many
// seconds per attempt, so such a record simply does not verify.
constexpr qint64 EN_BUYUK_SAYI = qint64(TUR_SAYISI) * 10;

const QString ACIK = QStringLiteral("sifre_acik");
const QString OZET = QStringLiteral("sifre_ozet");

bool hex_mi(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Strict: an even number of hexadecimal digits and nothing else.
std::optional<QByteArray> hexten(const QString& s)
{
    if (s.size() % 2 != 0)
        return std::nullopt;
    for (const QChar c : s)
        if (!hex_mi(c))
            return std::nullopt;
    return QByteArray::fromHex(s.toLatin1());
}

std::optional<qint64> sayi_oku(const QString& s)
{
    if (s.isEmpty() || s.size() > 12)
        return std::nullopt;
    qint64 n = 0;
    for (const QChar c : s) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

} // namespace

QString _ozet(const QString& sifre, const QByteArray& tuz, int sayi)
{
    if (sayi < 1)
        throw hata::BicimHatasi(QStringLiteral("Geçersiz yineleme sayısı: %1").arg(sayi));
    QByteArray parola = sifre.toUtf8();
    unsigned char cikti[OZET_BAYT];
    const int tamam = PKCS5_PBKDF2_HMAC(parola.constData(), int(parola.size()),
                                        reinterpret_cast<const unsigned char*>(tuz.constData()), int(tuz.size()), sayi,
                                        EVP_sha256(), OZET_BAYT, cikti);
    OPENSSL_cleanse(parola.data(), size_t(parola.size()));
    if (tamam != 1)
        throw hata::BicimHatasi(QStringLiteral("Şifre özeti hesaplanamadı."));
    const QString sonuc = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(cikti), OZET_BAYT).toHex());
    OPENSSL_cleanse(cikti, sizeof cikti);
    return sonuc;
}

bool acik_mi(veri::Veri& v)
{
    const auto acik = v.ayar(ACIK);
    if (!acik || *acik != QStringLiteral("1"))
        return false;
    const auto ozet = v.ayar(OZET);
    return ozet && !ozet->isEmpty();
}

void belirle(veri::Veri& v, const std::optional<QString>& sifre)
{
    const QString parola = sifre.value_or(QString());
    if (hesap::karakter_sayisi(parola) < EN_KISA)
        throw DegerHatasi(QStringLiteral("Şifre en az %1 karakter olmalı.").arg(EN_KISA));
    unsigned char tuz[TUZ_BAYT];
    if (RAND_bytes(tuz, TUZ_BAYT) != 1)
        throw hata::SistemHatasi(QStringLiteral("Güvenli rastgele sayı üretilemedi."));
    const QByteArray tuzBayt(reinterpret_cast<const char*>(tuz), TUZ_BAYT);
    const QString kayit =
        QStringList{TUR, QString::number(TUR_SAYISI), QString::fromLatin1(tuzBayt.toHex()), _ozet(parola, tuzBayt)}
            .join(u'$');
    // Record first, switch second: a failure in between never turns on a
    // password that has no record.
    v.ayar_yaz(OZET, kayit);
    v.ayar_yaz(ACIK, QStringLiteral("1"));
}

bool dogru_mu(veri::Veri& v, const std::optional<QString>& sifre)
{
    const QString kayit = v.ayar(OZET).value_or(QString());
    const QStringList alan = kayit.split(u'$');
    if (alan.size() != 4 || alan[0] != TUR)
        return false;
    const auto tuz = hexten(alan[2]);
    const auto sayi = sayi_oku(alan[1]);
    if (!tuz || !sayi || *sayi < 1 || *sayi > EN_BUYUK_SAYI)
        return false;
    QString hesap;
    try {
        hesap = _ozet(sifre.value_or(QString()), *tuz, int(*sayi));
    } catch (const hata::BicimHatasi&) {
        return false;
    }
    const QByteArray a = hesap.toUtf8();
    const QByteArray b = alan[3].toUtf8();
    // Lengths are public (always 64 for a sound record); the contents are
    // compared in constant time.
    if (a.size() != b.size())
        return false;
    return CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

void kapat(veri::Veri& v)
{
    v.ayar_yaz(ACIK, QStringLiteral("0"));
    v.ayar_yaz(OZET, QString());
}

} // namespace sifre
