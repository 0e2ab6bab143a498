#include "cekirdek/excel_oku.h"

#include "cekirdek/hesap.h"
#include "cekirdek/odeme.h"
#include "cekirdek/personel.h"
#include "cekirdek/puantaj.h"

#include <QSet>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <limits>
#include <thread>
#include <vector>

namespace excel {

namespace H = hesap;
namespace O = odeme;
namespace P = personel;
namespace PU = puantaj;

namespace {

// White space as the old sheets' tools split on it: Unicode spaces, line
// breaks, the no-break space and the four information separators.
bool bosluk(QChar c)
{
    return c.isSpace() || (c.unicode() >= 0x1C && c.unicode() <= 0x1F);
}

QString tek_bosluklu(const QString& s)
{
    bool temiz = !s.isEmpty() && !bosluk(s.front()) && !bosluk(s.back());
    if (temiz) {
        for (qsizetype i = 0; i < s.size(); ++i) {
            const QChar c = s[i];
            if (bosluk(c) && (c != u' ' || bosluk(s[i + 1]))) {
                temiz = false;
                break;
            }
        }
    }
    if (temiz || s.isEmpty())
        return s;
    QString sonuc;
    sonuc.reserve(s.size());
    bool ara = false;
    for (const QChar c : s) {
        if (bosluk(c)) {
            ara = true;
            continue;
        }
        if (ara && !sonuc.isEmpty())
            sonuc += u' ';
        ara = false;
        sonuc += c;
    }
    return sonuc;
}

QString kirp(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && bosluk(s[b]))
        ++b;
    while (e > b && bosluk(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

// Digits of any script, as the old tools' patterns matched them.
int rakam(QChar c)
{
    return c.isDigit() ? c.digitValue() : -1;
}

std::optional<QDate> gecerli(int y, int a, int g)
{
    if (y < 1 || !QDate::isValid(y, a, g))
        return std::nullopt;
    return QDate(y, a, g);
}

// d.m.yyyy with "." or "/" as either separator; absent when the text is not of
// that shape, an invalid QDate when it is but names no day.
std::optional<QDate> noktali_tarih(const QString& s)
{
    const qsizetype n = s.size();
    qsizetype i = 0;
    int parca[3] = {0, 0, 0};
    const int uzunluk_en_az[3] = {1, 1, 4};
    const int uzunluk_en_cok[3] = {2, 2, 4};
    for (int k = 0; k < 3; ++k) {
        const qsizetype bas = i;
        while (i < n && rakam(s[i]) >= 0 && i - bas < uzunluk_en_cok[k]) {
            parca[k] = parca[k] * 10 + rakam(s[i]);
            ++i;
        }
        if (i - bas < uzunluk_en_az[k])
            return std::nullopt;
        if (k < 2) {
            if (i >= n || (s[i] != u'.' && s[i] != u'/'))
                return std::nullopt;
            ++i;
        }
    }
    if (i != n)
        return std::nullopt;
    return gecerli(parca[2], parca[1], parca[0]).value_or(QDate());
}

bool ascii_rakamlar(QStringView s)
{
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return !s.isEmpty();
}

int sayi(QStringView s)
{
    return s.toInt();
}

std::optional<QDate> hafta_tarihi(int y, int h, int g)
{
    if (y < 1 || h < 1 || h > 53 || g < 1 || g > 7)
        return std::nullopt;
    const QDate dort(y, 1, 4);
    const QDate pazartesi = dort.addDays(1 - dort.dayOfWeek());
    const QDate t = pazartesi.addDays(qint64(h - 1) * 7 + (g - 1));
    int hafta_yili = 0;
    if (t.weekNumber(&hafta_yili) != h || hafta_yili != y)
        return std::nullopt;
    return t;
}

// ISO 8601 calendar dates: YYYY-MM-DD, YYYYMMDD, YYYY-Www-D, YYYYWwwD and the
// week alone (its Monday).
std::optional<QDate> iso_tarih(QStringView s)
{
    const auto n = s.size();
    if (n == 10 && s[4] == u'-' && s[7] == u'-' && ascii_rakamlar(s.left(4)) && ascii_rakamlar(s.mid(5, 2)) &&
        ascii_rakamlar(s.mid(8, 2)))
        return gecerli(sayi(s.left(4)), sayi(s.mid(5, 2)), sayi(s.mid(8, 2)));
    if (n == 8 && ascii_rakamlar(s))
        return gecerli(sayi(s.left(4)), sayi(s.mid(4, 2)), sayi(s.mid(6, 2)));
    if (n >= 7 && ascii_rakamlar(s.left(4))) {
        QStringView h = s.mid(4);
        const bool tireli = h.startsWith(u'-');
        if (tireli)
            h = h.mid(1);
        if (h.size() >= 3 && h[0] == u'W' && ascii_rakamlar(h.mid(1, 2))) {
            const int y = sayi(s.left(4));
            const int hafta = sayi(h.mid(1, 2));
            QStringView g = h.mid(3);
            if (g.isEmpty())
                return hafta_tarihi(y, hafta, 1);
            if (tireli) {
                if (!g.startsWith(u'-'))
                    return std::nullopt;
                g = g.mid(1);
            }
            if (g.size() == 1 && ascii_rakamlar(g))
                return hafta_tarihi(y, hafta, sayi(g));
        }
    }
    return std::nullopt;
}

QString iki_hane(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

QString nokta_tarih(const QDate& t)
{
    return iki_hane(t.day()) + u'.' + iki_hane(t.month()) + u'.' + QString::number(t.year()).rightJustified(4, u'0');
}

// Non-overlapping "20" + two digits, from the left.
template <class F> void yillari_tara(const QString& s, F&& f)
{
    const qsizetype n = s.size();
    for (qsizetype i = 0; i + 3 < n;) {
        if (s[i] == u'2' && s[i + 1] == u'0' && rakam(s[i + 2]) >= 0 && rakam(s[i + 3]) >= 0) {
            f(i, 2000 + rakam(s[i + 2]) * 10 + rakam(s[i + 3]));
            i += 4;
        } else {
            ++i;
        }
    }
}

QString addan_kisi(const QString& ad)
{
    QString s;
    qsizetype son = 0;
    yillari_tara(ad, [&](qsizetype i, int) {
        s += QStringView(ad).mid(son, i - son);
        son = i + 4;
    });
    s += QStringView(ad).mid(son);
    // A number in parentheses at the end ("Ali (2)", as copies of a sheet are named).
    qsizetype e = s.size();
    while (e > 0 && bosluk(s[e - 1]))
        --e;
    if (e > 0 && s[e - 1] == u')') {
        qsizetype k = e - 1;
        while (k > 0 && rakam(s[k - 1]) >= 0)
            --k;
        if (k < e - 1 && k > 0 && s[k - 1] == u'(') {
            qsizetype b = k - 1;
            while (b > 0 && bosluk(s[b - 1]))
                --b;
            s.truncate(b);
        }
    }
    return kirp(s);
}

// A number cell's value for the day-row test; absent for anything else.
std::optional<double> sayi_degeri(const HucreDegeri& d)
{
    if (const auto* n = std::get_if<qint64>(&d))
        return double(*n);
    if (const auto* x = std::get_if<double>(&d))
        return *x;
    if (const auto* b = std::get_if<bool>(&d))
        return *b ? 1.0 : 0.0;
    return std::nullopt;
}

bool gun_dizisi(const Satir& satir, int c)
{
    for (int k = 1; k <= 31; ++k) {
        const auto x = sayi_degeri(satir[size_t(c - 1 + k - 1)]);
        if (!x || std::trunc(*x) != double(k))
            return false;
    }
    return true;
}

// The text odeme::sekil_normal is given for a method cell: empty for an empty
// cell and for the number 0 (false included, as 0 == False there).
QString sekil_metni(const HucreDegeri& d)
{
    if (bos_mu(d))
        return {};
    if (const auto* n = std::get_if<qint64>(&d); n && *n == 0)
        return {};
    if (const auto* x = std::get_if<double>(&d); x && *x == 0.0)
        return {};
    if (const auto* b = std::get_if<bool>(&d); b && !*b)
        return {};
    return duz_metin(d);
}

constexpr int EN_COK_SATIR = 200;

// The parser tests a text's length before it normalises it: one huge shared
// text can stand in every cell of a sheet, and normalising it for each would
// take minutes. No month name, heading, date, amount or day mark of a hand-kept
// sheet comes near these lengths.
constexpr qsizetype EN_UZUN_AY = 64;
constexpr qsizetype EN_UZUN_BASLIK = 256;
constexpr qsizetype EN_UZUN_DEGER = 1024;

bool uzun_metin(const HucreDegeri& d, qsizetype sinir)
{
    const auto* s = std::get_if<QString>(&d);
    return s && s->size() > sinir;
}

enum class Isaret { Yok, X, Diger };

// What a day cell holds, as _metin + tr_kucuk would tell it, without building
// texts: only a lone "x" or "X" (white space around it aside) is an x mark,
// since no other letter lower-cases to "x"; any number, date or truth value
// is another mark.
Isaret isaret(const HucreDegeri& d)
{
    if (bos_mu(d))
        return Isaret::Yok;
    const auto* s = std::get_if<QString>(&d);
    if (!s || s->size() > EN_UZUN_DEGER)
        return Isaret::Diger;
    qsizetype b = 0, e = s->size();
    while (b < e && bosluk((*s)[b]))
        ++b;
    while (e > b && bosluk((*s)[e - 1]))
        --e;
    if (b == e)
        return Isaret::Yok;
    if (e - b == 1 && ((*s)[b] == u'x' || (*s)[b] == u'X'))
        return Isaret::X;
    return Isaret::Diger;
}

} // namespace

// ---------------------------------------------------------------------------
// Cell readers.

const QHash<QString, int>& AyAdlari::tablo() const
{
    static const QHash<QString, int> t = [] {
        QHash<QString, int> h;
        for (qsizetype i = 0; i < H::AYLAR.size(); ++i)
            h.insert(veri::tr_kucuk(H::AYLAR[i]), int(i) + 1);
        return h;
    }();
    return t;
}

std::optional<int> AyAdlari::bul(const QString& anahtar) const
{
    const auto& t = tablo();
    const auto it = t.constFind(anahtar);
    if (it == t.cend())
        return std::nullopt;
    return *it;
}

QString _metin(const HucreDegeri& d)
{
    if (bos_mu(d))
        return {};
    if (const auto* s = std::get_if<QString>(&d))
        return tek_bosluklu(*s);
    return tek_bosluklu(duz_metin(d));
}

std::optional<int> _ay(const HucreDegeri& d)
{
    if (uzun_metin(d, EN_UZUN_AY))
        return std::nullopt;
    const QString s = _metin(d);
    if (s.isEmpty() || s.size() > 12)
        return std::nullopt;
    return AY_ADLARI.bul(kirp(veri::tr_kucuk(s)));
}

std::optional<QDate> _tarih(const HucreDegeri& d)
{
    if (const auto* t = std::get_if<QDateTime>(&d))
        return t->date();
    if (const auto* t = std::get_if<QDate>(&d))
        return t->isValid() ? std::optional<QDate>(*t) : std::nullopt;
    if (uzun_metin(d, EN_UZUN_DEGER))
        return std::nullopt;
    const QString s = _metin(d);
    if (const auto t = noktali_tarih(s)) {
        if (!t->isValid())
            return std::nullopt;
        return *t;
    }
    return iso_tarih(QStringView(s).left(10));
}

namespace {

// A cell's amount as _tutar gives it, and whether the cell held a positive
// number beyond the program's limit on amounts: such a cell gives no amount
// like any unreadable one, but the sheet parser warns about it.
H::SinirliTutar tutar_hucresi(const HucreDegeri& d)
{
    if (bos_mu(d) || uzun_metin(d, EN_UZUN_DEGER))
        return {};
    // The readers that do not throw: a sheet can hold thousands of "-".
    H::SinirliTutar t;
    if (const auto* s = std::get_if<QString>(&d)) {
        if (kirp(*s).startsWith(u'='))
            return {};
        t = H::kurus_sinirli(*s);
    } else if (const auto* n = std::get_if<qint64>(&d)) {
        // A whole number has no sign test: a negative one is no amount, however large.
        if (*n <= 0)
            return {};
        t = H::kurus_sinirli_tamsayi(*n);
    } else if (const auto* x = std::get_if<double>(&d)) {
        t = H::kurus_sinirli(*x);
    } else if (const auto* b = std::get_if<bool>(&d)) {
        t = H::kurus_sinirli_tamsayi(*b ? 1 : 0);
    } else {
        t = H::kurus_sinirli(duz_metin(d));
    }
    if (t.kurus && *t.kurus <= 0)
        t.kurus.reset();
    return t;
}

} // namespace

std::optional<qint64> _tutar(const HucreDegeri& d)
{
    return tutar_hucresi(d).kurus;
}

// ---------------------------------------------------------------------------
// Sheet parser.

std::optional<OkunanSayfa> sayfa_oku(SatirKaynagi& ws)
{
    // Asked again after every row: the reader drops a declared last row that
    // the stored rows go past.
    const auto sinir = [&ws] {
        const auto bildirilen = ws.son_satir();
        return bildirilen ? std::min(*bildirilen, EN_COK_SATIR) : std::numeric_limits<int>::max();
    };

    // The top rows are kept: the day row lies in rows 1 to 6 and the name in
    // the two rows below it. Everything further down is handled row by row.
    std::vector<Satir> ust;
    ust.reserve(8);
    int okunan = 0;
    while (okunan < std::min(sinir(), 8)) {
        ust.emplace_back();
        if (!ws.sonraki(ust.back())) {
            ust.pop_back();
            break;
        }
        ++okunan;
    }
    if (okunan < 3)
        return std::nullopt;

    int gun_satir = 0, gun_sutun = 0;
    for (int r = 1; r <= std::min(6, okunan) && !gun_satir; ++r)
        for (int c = 1; c <= 30; ++c)
            if (gun_dizisi(ust[size_t(r - 1)], c)) {
                gun_satir = r;
                gun_sutun = c;
                break;
            }
    if (!gun_satir)
        return std::nullopt;

    int yev = 0, tar = 0, ode = 0, sek = 0;
    for (int r = 1; r <= gun_satir; ++r)
        for (int c = 1; c <= SUTUN_SAYISI; ++c) {
            if (uzun_metin(ust[size_t(r - 1)][size_t(c - 1)], EN_UZUN_BASLIK))
                continue;
            const QString s = veri::tr_kucuk(_metin(ust[size_t(r - 1)][size_t(c - 1)]));
            if (s.isEmpty())
                continue;
            // Hand-kept sheets head the wage column with either word.
            if ((s.contains(u"rirevor") || s.contains(u"yevmiye")) && !yev)
                yev = c;
            else if (s == u"tarih" && !tar)
                tar = c;
            else if (s.contains(u"şekl") && !sek)
                sek = c;
            else if (s == u"ödeme" && !ode)
                ode = c;
        }

    OkunanSayfa sayfa;
    sayfa.ad = ws.ad();
    yillari_tara(sayfa.ad, [&](qsizetype, int y) { sayfa.yil = y; });

    for (int r = gun_satir + 1; r <= std::min(gun_satir + 2, okunan) && sayfa.kisi.isEmpty(); ++r)
        if (gun_sutun != 1)
            sayfa.kisi = _metin(ust[size_t(r - 1)][size_t(gun_sutun - 2)]);
    if (sayfa.kisi.isEmpty())
        sayfa.kisi = addan_kisi(sayfa.ad);

    if (!sayfa.yil)
        sayfa.uyarilar << QStringLiteral("Sayfa adında yıl bulunamadı; günler aktarılamaz.");

    QList<int> x_gunler, diger;
    auto satir_isle = [&](const Satir& satir, int no) {
        const auto ay = _ay(satir[0]);
        x_gunler.clear();
        diger.clear();
        for (int k = 1; k <= 31; ++k) {
            switch (isaret(satir[size_t(gun_sutun - 1 + k - 1)])) {
            case Isaret::Yok:
                break;
            case Isaret::X:
                x_gunler << k;
                break;
            case Isaret::Diger:
                diger << k;
                break;
            }
        }
        if (!ay) {
            if (!x_gunler.isEmpty())
                sayfa.uyarilar << QStringLiteral("%1. satırda ay adı yok; %2 işaretli gün aktarılmadı.")
                                      .arg(QString::number(no), QString::number(x_gunler.size()));
        } else {
            const int a = *ay;
            const QString& ay_adi = H::AYLAR[a - 1];
            if (yev) {
                const auto t = tutar_hucresi(satir[size_t(yev - 1)]);
                if (t.kurus)
                    sayfa.rirevor[a] = *t.kurus;
                else if (t.cok_buyuk)
                    sayfa.uyarilar << QStringLiteral("%1. satırdaki %2 yevmiyesi %3 sınırını aşıyor; aktarılmadı.")
                                          .arg(QString::number(no), ay_adi, H::bicim(H::EN_BUYUK_TUTAR));
            }
            if (!diger.isEmpty())
                sayfa.uyarilar << QStringLiteral("%1: %2 hücrede 'x' dışında bir şey yazıyor, aktarılmadı.")
                                      .arg(ay_adi, QString::number(diger.size()));
            if (sayfa.yil)
                for (int k : x_gunler) {
                    if (QDate::isValid(*sayfa.yil, a, k))
                        sayfa.gunler << QDate(*sayfa.yil, a, k);
                    else
                        sayfa.uyarilar << QStringLiteral("%1 %2 %3 diye bir gün yok; atlandı.")
                                              .arg(QString::number(k), ay_adi, QString::number(*sayfa.yil));
                }
        }
        if (!ode)
            return;
        const auto okunan = tutar_hucresi(satir[size_t(ode - 1)]);
        if (okunan.cok_buyuk)
            sayfa.uyarilar << QStringLiteral("%1. satırdaki ödeme %2 sınırını aşıyor; aktarılmadı.")
                                  .arg(QString::number(no), H::bicim(H::EN_BUYUK_TUTAR));
        const auto& tutar = okunan.kurus;
        if (!tutar)
            return;
        std::optional<QDate> tarih = tar ? _tarih(satir[size_t(tar - 1)]) : std::nullopt;
        const QString sekil = O::sekil_normal(sek && !uzun_metin(satir[size_t(sek - 1)], EN_UZUN_DEGER)
                                                  ? sekil_metni(satir[size_t(sek - 1)])
                                                  : QString());
        QString notu;
        if (!tarih) {
            if (sayfa.odemeler.isEmpty()) {
                sayfa.uyarilar << QStringLiteral("%1. satırdaki %2 ödemenin tarihi yok; aktarılmadı.")
                                      .arg(QString::number(no), H::bicim(*tutar));
                return;
            }
            tarih = sayfa.odemeler.back().tarih;
            notu = NOT_ONCEKI_TARIH;
            sayfa.uyarilar << QStringLiteral("%1. satırdaki %2 ödemenin tarihi yok; %3 (önceki ödeme) yazıldı.")
                                  .arg(QString::number(no), H::bicim(*tutar), nokta_tarih(*tarih));
        }
        sayfa.odemeler << OkunanOdeme{*tarih, *tutar, sekil, notu};
    };

    for (int r = gun_satir + 1; r <= okunan; ++r)
        satir_isle(ust[size_t(r - 1)], r);
    if (okunan == 8) {
        Satir satir;
        for (int r = 9; r <= sinir() && ws.sonraki(satir); ++r)
            satir_isle(satir, r);
    }
    return sayfa;
}

QList<OkunanSayfa> dosya_oku(xlsx::Kitap& kitap)
{
    const int n = int(kitap.sayfalar().size());
    std::vector<std::optional<OkunanSayfa>> sonuclar(static_cast<size_t>(n));
    std::vector<std::exception_ptr> hatalar(static_cast<size_t>(n));
    std::atomic<int> sira{0};
    // Sheets after the first failing one need not be read; those before it
    // still are, so the error reported is the one met first in sheet order.
    std::atomic<int> sinir{n};

    auto calis = [&](xlsx::Kitap& k) {
        for (;;) {
            const int i = sira.fetch_add(1);
            if (i >= n || i > sinir.load())
                return;
            try {
                auto ws = k.ac(i);
                sonuclar[size_t(i)] = sayfa_oku(ws);
                // The parser stops at its last row; a damaged sheet is found
                // only at the end of its entry.
                ws.sonuna_kadar_oku();
            } catch (...) {
                hatalar[size_t(i)] = std::current_exception();
                int s = sinir.load();
                while (i < s && !sinir.compare_exchange_weak(s, i)) {
                }
            }
        }
    };

    // Each worker reads through an archive handle of its own; the one on the
    // calling thread uses the book itself. A worker that cannot start or open
    // the file leaves its share to the others.
    const unsigned cekirdek = std::max(1u, std::thread::hardware_concurrency());
    const int isci_sayisi = std::min({n, int(cekirdek), 8}) - 1;
    std::vector<std::thread> isciler;
    // Reserved first: a failed growth must not leave a started thread unjoined.
    isciler.reserve(size_t(std::max(isci_sayisi, 0)));
    for (int i = 0; i < isci_sayisi; ++i) {
        try {
            isciler.emplace_back([&] {
                std::optional<xlsx::Kitap> ikiz;
                try {
                    ikiz.emplace(kitap.ikiz());
                } catch (...) {
                    return;
                }
                calis(*ikiz);
            });
        } catch (const std::system_error&) {
            break;
        }
    }
    calis(kitap);
    for (auto& t : isciler)
        t.join();

    for (const auto& h : hatalar)
        if (h)
            std::rethrow_exception(h);
    QList<OkunanSayfa> liste;
    for (auto& s : sonuclar)
        if (s)
            liste << std::move(*s);
    return liste;
}

QList<OkunanSayfa> dosya_oku(const QString& yol)
{
    xlsx::Kitap kitap(yol);
    return dosya_oku(kitap);
}

// ---------------------------------------------------------------------------
// Import.

AktarimSonucu aktar(veri::Veri& v, qint64 pid, const QList<OkunanSayfa>& sayfalar)
{
    const int gunluk = PU::gunluk_dk(v);
    return v.islem([&] {
        AktarimSonucu sonuc;
        QSet<qint64> kayitli;
        std::vector<const OkunanSayfa*> sirali;
        sirali.reserve(size_t(sayfalar.size()));
        for (const auto& s : sayfalar)
            sirali.push_back(&s);
        std::stable_sort(sirali.begin(), sirali.end(), [](const OkunanSayfa* a, const OkunanSayfa* b) {
            return a->yil.value_or(0) < b->yil.value_or(0);
        });

        for (const OkunanSayfa* s : sirali) {
            if (s->yil)
                for (const auto& [ay, ucret] : s->rirevor) {
                    const QDate bas(*s->yil, ay, 1);
                    // Read afresh: earlier months of this import count.
                    if (P::ucret_tablosu(v, pid).rirevor(bas) != ucret)
                        P::ucret_ekle(v, pid, bas, ucret);
                }
            for (const QDate& t : s->gunler) {
                // A date met before in this call is recorded by now (found or
                // written): no need to ask the database again.
                if (kayitli.contains(t.toJulianDay())) {
                    ++sonuc.atlanan_gun;
                    continue;
                }
                kayitli.insert(t.toJulianDay());
                const QString iso = t.toString(Qt::ISODate);
                if (v.deger(QStringLiteral("SELECT 1 FROM puantaj WHERE personel_id=? AND tarih=?"), {pid, iso})) {
                    ++sonuc.atlanan_gun;
                    continue;
                }
                v.yaz(QStringLiteral(
                          "INSERT INTO puantaj (personel_id, tarih, durum, mesai_dk, gunluk_dk, kaynak, kayit) "
                          "VALUES (?, ?, 'geldi', 0, ?, 'excel', datetime('now', 'localtime'))"),
                      {pid, iso, gunluk});
                ++sonuc.gun;
            }
            for (const auto& o : s->odemeler) {
                if (O::var_mi(v, pid, o.tarih, o.tutar)) {
                    ++sonuc.atlanan_odeme;
                    continue;
                }
                O::ekle(v, pid, o.tarih, o.tutar, o.sekil, o.notu);
                ++sonuc.odeme;
            }
        }

        // Days before the start date move the start back to their month's first day.
        const auto en_erken = v.deger(QStringLiteral("SELECT MIN(tarih) FROM puantaj WHERE personel_id=?"), {pid});
        if (en_erken && !en_erken->bos()) {
            const QString ilk = en_erken->metin();
            const auto kayit = P::getir(v, pid);
            if (kayit && ilk < kayit->ise_giris) {
                const QString yeni = ilk.left(8) + QStringLiteral("01");
                P::PersonelAlanlari alanlar;
                alanlar.ise_giris = veri::Deger(yeni);
                P::guncelle(v, pid, alanlar);
                v.yaz(
                    QStringLiteral("UPDATE ucret SET baslangic=? WHERE personel_id=? AND "
                                   "baslangic=(SELECT MIN(baslangic) FROM ucret WHERE personel_id=?) AND baslangic>?"),
                    {yeni, pid, pid, yeni});
            }
        }
        return sonuc;
    });
}

} // namespace excel
