/*
 * Fetches a JSON version feed over the network, picks one product's entry and decides whether the
 * version it names is newer than the installed one. denetle runs the whole path: oku downloads and
 * parses, bilgi turns the parsed value into a SurumBilgisi, and the result is kept under a mutex
 * for son to return later. arka_planda does the same on a worker thread and hands the outcome to a
 * callback. Network, parse and content failures come back as an empty optional, not as an error.
 */
#include "guncelleme.h"

#include "cekirdek/hesap.h"
#include "surum.h"
#include "yapilandirma.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QThread>
#include <QTimer>

#include <charconv>
#include <cmath>

namespace guncelleme {

const QString ADRES = QStringLiteral(ZELVORANT_SURUM_ADRESI);
const QString ALAN_ADI = QStringLiteral(ZELVORANT_ALAN_ADI);
const QString SITE_KOKU = QStringLiteral(ZELVORANT_SITE_KOKU);
// Empty means no override: urun_kodu and kurulu_surum then use the values in surum. No lock guards
// these two, and a check started by arka_planda reads them on its worker thread, so set them
// before starting one.
QString URUN;
QString SURUM;

namespace {

// Never destroyed: a worker that is still running at exit may yet touch it.
struct SonKayit
{
    QMutex kilit;
    // Result of the last check that yielded a record, newer or not; read and written only with
    // kilit held.
    std::optional<SurumBilgisi> b;
};
SonKayit& son_kayit()
{
    static auto* s = new SonKayit;
    return *s;
}

// Treats null, a missing key, false, 0, empty text and empty containers alike as "not given", so a
// feed can blank a field in several ways. The text "0" still counts as given.
bool bos_mu(const QJsonValue& d)
{
    switch (d.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return true;
    case QJsonValue::Bool:
        return !d.toBool();
    case QJsonValue::Double:
        return d.toDouble() == 0.0;
    case QJsonValue::String:
        return d.toString().isEmpty();
    case QJsonValue::Array:
        return d.toArray().isEmpty();
    case QJsonValue::Object:
        return d.toObject().isEmpty();
    }
    return true;
}

QString ace_kucuk(const QString& ad)
{
    QString s = QString::fromLatin1(QUrl::toAce(ad)).toLower();
    // toAce yields an empty text for a name it cannot convert; the plain lowercase form is then
    // compared instead.
    if (s.isEmpty())
        s = ad.toLower();
    // A fully qualified name may end in a dot; without this the same host would compare as
    // different.
    while (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

// "[" + body + "]" lets a top-level text or number through, as any JSON value
// may be a feed; anything but exactly one value inside is refused.
std::optional<QJsonValue> json_coz(const QByteArray& govde)
{
    if (govde.startsWith("\xEF\xBB\xBF"))
        return std::nullopt; // a byte-order mark is not JSON
    QStringDecoder cozucu(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The text itself is not used: converting to QString is what runs the decoder, and only then
    // does hasError tell whether the bytes were valid UTF-8.
    const QString metin = cozucu(govde);
    if (cozucu.hasError())
        return std::nullopt;
    QJsonParseError hata;
    const QJsonDocument belge = QJsonDocument::fromJson(QByteArray("[") + govde + QByteArray("]"), &hata);
    if (hata.error != QJsonParseError::NoError || !belge.isArray() || belge.array().size() != 1)
        return std::nullopt;
    return belge.array().at(0);
}

} // namespace

// A key has at least one number, so a text without digits ranks as version 0.
SurumAnahtari::SurumAnahtari(std::vector<QString> sayilar) : m_sayilar(std::move(sayilar))
{
    if (m_sayilar.empty())
        m_sayilar.push_back(QStringLiteral("0"));
}

std::strong_ordering SurumAnahtari::operator<=>(const SurumAnahtari& o) const
{
    const size_t n = std::min(m_sayilar.size(), o.m_sayilar.size());
    for (size_t i = 0; i < n; ++i) {
        const QString& a = m_sayilar[i];
        const QString& b = o.m_sayilar[i];
        // Without leading zeros the longer number is the larger one.
        if (a.size() != b.size())
            return a.size() <=> b.size();
        if (const int k = a.compare(b); k != 0)
            return k <=> 0;
    }
    return m_sayilar.size() <=> o.m_sayilar.size();
}

QString urun_kodu()
{
    if (!URUN.isEmpty())
        return URUN;
    return surum::URUN;
}

QString kurulu_surum()
{
    if (!SURUM.isEmpty())
        return SURUM;
    return surum::SURUM;
}

QString metin_bicimi(const QJsonValue& d)
{
    switch (d.type()) {
    case QJsonValue::String:
        return d.toString();
    case QJsonValue::Double: {
        const double x = d.toDouble();
        // Below 2^53 whole doubles are exact, so they print without a fraction or exponent: 3.0
        // gives "3". Other values take the shortest form that reads back the same, so a feed
        // number 1.10 becomes "1.1"; versions with trailing zeros must be sent as text.
        if (std::isfinite(x) && x == std::trunc(x) && std::fabs(x) < 9007199254740992.0)
            return QString::number(static_cast<qint64>(x));
        char tampon[64];
        const auto r = std::to_chars(tampon, tampon + sizeof tampon, x);
        return QString::fromLatin1(tampon, r.ptr - tampon);
    }
    case QJsonValue::Bool:
        return d.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(d.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(d.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return {};
}

// Collects up to four runs of digits and treats everything else as a separator. "v2.010-b3" gives
// 2, 10, 3.
SurumAnahtari surum_anahtari(const QString& s)
{
    std::vector<QString> sayilar;
    QString sayi;
    bool icinde = false;
    const auto bitir = [&] {
        if (!icinde)
            return;
        qsizetype i = 0;
        // Drops leading zeros but keeps the last digit, so "00" becomes "0". The comparison by
        // length depends on this.
        while (i + 1 < sayi.size() && sayi.at(i) == QLatin1Char('0'))
            ++i;
        sayilar.push_back(sayi.mid(i));
        sayi.clear();
        icinde = false;
    };
    for (const QChar c : s) {
        if (sayilar.size() == 4)
            break;
        if (c.isDigit()) {
            // isDigit also accepts decimal digits of other scripts; they are stored as ASCII so
            // that equal numbers compare equal.
            sayi += QLatin1Char(static_cast<char>('0' + c.digitValue()));
            icinde = true;
        } else {
            bitir();
        }
    }
    // A number that runs to the end of the text has no separator after it to close it.
    if (sayilar.size() < 4)
        bitir();
    return SurumAnahtari(std::move(sayilar));
}

SurumAnahtari surum_anahtari(const QJsonValue& s)
{
    return surum_anahtari(bos_mu(s) ? QString() : metin_bicimi(s));
}

bool yeni_mi(const QString& mevcut, const QString& uzak)
{
    return surum_anahtari(uzak) > surum_anahtari(mevcut);
}

// Accepts only an absolute https address without user info whose host is ALAN_ADI or a subdomain
// of it. Backslashes and control characters are refused before parsing, since other URL readers
// may interpret them differently.
std::optional<QUrl> guvenli_url(const QString& adres)
{
    if (adres.isEmpty())
        return std::nullopt;
    for (const QChar c : adres)
        if (c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return std::nullopt;
    const QUrl url(adres, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().toLower() != QLatin1String("https") || !url.userInfo().isEmpty())
        return std::nullopt;
    const QString ana = ace_kucuk(url.host(QUrl::FullyEncoded));
    const QString alan = ace_kucuk(ALAN_ADI);
    if (ana.isEmpty() || alan.isEmpty())
        return std::nullopt;
    // The added dot makes the match end at a label boundary; a longer name that merely ends in the
    // same letters is refused.
    if (ana != alan && !ana.endsWith(QLatin1Char('.') + alan))
        return std::nullopt;
    return url;
}

bool guvenli_adres(const QString& adres)
{
    return guvenli_url(adres).has_value();
}

std::optional<SurumBilgisi> bilgi(const QJsonValue& veri, const std::optional<QString>& mevcut, const QString& dil,
                                  const std::optional<QString>& urun)
{
    if (!veri.isObject())
        return std::nullopt;
    const QJsonObject kok = veri.toObject();
    const QString anahtar = (urun && !urun->isEmpty()) ? *urun : urun_kodu();
    // Unlike urun, an empty mevcut is used as given and ranks as version 0.
    const QString kurulu = mevcut ? *mevcut : kurulu_surum();

    const QJsonValue giris_degeri = kok.value(anahtar);
    if (!giris_degeri.isObject())
        return std::nullopt;
    const QJsonObject giris = giris_degeri.toObject();
    const QJsonValue son_surum = giris.value(QStringLiteral("surum"));
    if (bos_mu(son_surum))
        return std::nullopt;

    const bool ingilizce = dil == QLatin1String("en");
    // The language's own key wins and the common key fills in when it is blank. Any dil other than
    // "en" reads the Turkish keys.
    const auto sec = [&](const QString& dilli, const QString& ortak) {
        QJsonValue d = giris.value(dilli);
        if (bos_mu(d))
            d = giris.value(ortak);
        return d;
    };

    const QJsonValue indir =
        sec(ingilizce ? QStringLiteral("indir_en") : QStringLiteral("indir_tr"), QStringLiteral("indir"));
    // A missing or refused download address falls back to SITE_KOKU, so the record itself is not
    // lost.
    QString adres = bos_mu(indir) ? SITE_KOKU : metin_bicimi(indir);
    if (!guvenli_adres(adres))
        adres = SITE_KOKU;

    const QJsonValue notlar =
        sec(ingilizce ? QStringLiteral("notlar_en") : QStringLiteral("notlar_tr"), QStringLiteral("notlar"));
    const QJsonValue destek = kok.value(QStringLiteral("destek"));

    SurumBilgisi b;
    b.mevcut = kurulu;
    b.son = metin_bicimi(son_surum);
    b.yeni = yeni_mi(kurulu, b.son);
    b.indir = adres;
    b.notlar = bos_mu(notlar) ? QString() : hesap::ilk_karakterler(metin_bicimi(notlar), NOT_UZUNLUK);
    b.destek = bos_mu(destek) ? QString() : metin_bicimi(destek);
    return b;
}

std::optional<SurumBilgisi> cozumle(const QJsonValue& veri, const std::optional<QString>& mevcut, const QString& dil,
                                    const std::optional<QString>& urun)
{
    std::optional<SurumBilgisi> b = bilgi(veri, mevcut, dil, urun);
    if (b && b->yeni)
        return b;
    return std::nullopt;
}

std::optional<QJsonValue> oku(const QString& adres, double zaman_asimi, int toplam_ms)
{
    try {
        const QUrl url(adres);
        if (!url.isValid() || url.isRelative())
            return std::nullopt;
        const QString urun = urun_kodu();

        QNetworkAccessManager ag;
        QNetworkRequest istek(url);
        istek.setRawHeader(
            "User-Agent",
            (QStringLiteral("Zelvorant-") + (urun.isEmpty() ? QStringLiteral("program") : urun)).toUtf8());
        istek.setRawHeader("Cache-Control", "no-cache");
        // Bounds the connection and every wait for data, not the exchange as a whole.
        istek.setTransferTimeout(std::max(1, static_cast<int>(zaman_asimi * 1000.0)));

        // Declared after ag, so the reply is destroyed before the manager that is its parent; the
        // other order would delete it twice.
        std::unique_ptr<QNetworkReply> cevap(ag.get(istek));
        QByteArray govde;
        bool dolu = false;
        QEventLoop dongu;
        const auto durum = [&] { return cevap->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); };
        QObject::connect(cevap.get(), &QNetworkReply::readyRead, &dongu, [&] {
            if (dolu)
                return;
            if (durum() != 200) {
                cevap->readAll(); // a redirect's or an error page's body is not the feed
                return;
            }
            // Reads at most what is left of the limit. Reaching it ends the loop at once without
            // waiting for the rest; a value cut in the middle then fails in json_coz.
            govde += cevap->read(EN_COK_BAYT - govde.size());
            if (govde.size() >= EN_COK_BAYT) {
                dolu = true;
                dongu.quit();
            }
        });
        QObject::connect(cevap.get(), &QNetworkReply::finished, &dongu, &QEventLoop::quit);
        // A server that drips a byte within every wait would otherwise keep the check alive for days.
        QTimer son_an;
        son_an.setSingleShot(true);
        // abort makes the reply emit finished with an error, which quits the loop and leads to the
        // empty return below.
        QObject::connect(&son_an, &QTimer::timeout, &dongu, [&] { cevap->abort(); });
        son_an.start(std::max(1, toplam_ms));

        if (!cevap->isFinished())
            dongu.exec();
        son_an.stop();

        if (dolu) {
            const int d = durum();
            // abort emits finished, and the handlers must not run again once the loop is over.
            cevap->disconnect();
            cevap->abort();
            if (d != 200)
                return std::nullopt;
        } else {
            if (cevap->error() != QNetworkReply::NoError || durum() != 200)
                return std::nullopt;
            // Picks up bytes that no readyRead handler has taken yet.
            govde += cevap->read(EN_COK_BAYT - govde.size());
        }
        return json_coz(govde.left(EN_COK_BAYT));
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<SurumBilgisi> denetle(const std::optional<QString>& mevcut, const QString& dil,
                                    const std::optional<QString>& urun, const QString& adres)
{
    const std::optional<QJsonValue> veri = oku(adres);
    if (!veri)
        return std::nullopt;
    std::optional<SurumBilgisi> b = bilgi(*veri, mevcut, dil, urun);
    // A failed check leaves the earlier record in place.
    if (b) {
        SonKayit& s = son_kayit();
        QMutexLocker kilit(&s.kilit);
        s.b = b;
    }
    return b;
}

std::optional<SurumBilgisi> son()
{
    SonKayit& s = son_kayit();
    QMutexLocker kilit(&s.kilit);
    return s.b;
}

// geri runs on the worker thread, so it must pass any widget work to the GUI thread. With hepsi it
// receives every outcome, even an empty one; otherwise a record arrives only when it is newer, and
// an empty optional in the other cases.
QThread* arka_planda(const std::optional<QString>& mevcut, const QString& dil, Geri geri, const QString& adres,
                     const std::optional<QString>& urun, bool hepsi)
{
    QThread* is_ = QThread::create([mevcut, dil, geri = std::move(geri), adres, urun, hepsi] {
        std::optional<SurumBilgisi> b;
        try {
            b = denetle(mevcut, dil, urun, adres);
        } catch (...) {
            return; // nothing reaches the user from a failed check
        }
        try {
            if (geri)
                geri(hepsi || (b && b->yeni) ? b : std::nullopt);
        } catch (...) {
        }
    });
    // The thread object deletes itself after finishing, so the returned pointer must not be used
    // beyond that. Connecting before start ensures the signal is not missed.
    QObject::connect(is_, &QThread::finished, is_, &QObject::deleteLater);
    is_->start();
    return is_;
}

} // namespace guncelleme
