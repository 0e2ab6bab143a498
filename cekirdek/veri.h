// The database handle: the program's only way to its data file.
#pragma once

#include "cekirdek/hata.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QRecursiveMutex>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace veri {

// One SQLite value: NULL, 64-bit integer, real or text.
class Deger
{
public:
    enum class Tur { Bos, Tamsayi, Gercek, Metin };

    Deger() = default;
    Deger(std::nullopt_t) {}
    Deger(int d) : m_d(qint64(d)) {}
    Deger(long d) : m_d(qint64(d)) {}
    Deger(long long d) : m_d(qint64(d)) {}
    Deger(unsigned d) : m_d(qint64(d)) {}
    Deger(double d) : m_d(d) {}
    Deger(const QString& d) : m_d(d) {}
    Deger(QString&& d) : m_d(std::move(d)) {}
    Deger(const char* d) : m_d(QString::fromUtf8(d)) {}
    // Dates travel as ISO text; an invalid date is bound as NULL.
    Deger(const QDate& d)
    {
        if (d.isValid())
            m_d = d.toString(Qt::ISODate);
    }
    template <class T> Deger(const std::optional<T>& d)
    {
        if (d)
            *this = Deger(*d);
    }
    Deger(bool) = delete; // a pointer or a bool slipping in is always a mistake

    Tur tur() const { return Tur(m_d.index()); }
    bool bos() const { return tur() == Tur::Bos; }
    bool tamsayiMi() const { return tur() == Tur::Tamsayi; }
    bool gercekMi() const { return tur() == Tur::Gercek; }
    bool metinMi() const { return tur() == Tur::Metin; }

    // Numeric value: an integer as is, a real truncated, a text read as SQLite
    // would read it (leading number, else 0), NULL as 0.
    qint64 tamsayi() const;
    double gercek() const;
    // Text form: a text unchanged, an integer in decimal digits, a real in its
    // shortest round-trip form, NULL as the empty text.
    QString metin() const;
    // The text, or absent for NULL.
    std::optional<QString> metinVeyaYok() const;
    std::optional<qint64> tamsayiVeyaYok() const;

    bool operator==(const Deger& o) const = default;

private:
    std::variant<std::monostate, qint64, double, QString> m_d;
};

using Parametreler = std::vector<Deger>;
// Column → value, in the order given; used by ekle and guncelle.
using Alanlar = std::vector<std::pair<QString, Deger>>;

// One result row: by position and by result-column name.
class SorguSatiri
{
public:
    SorguSatiri() = default;
    SorguSatiri(std::shared_ptr<const QStringList> sutunlar, std::vector<Deger> degerler)
        : m_sutunlar(std::move(sutunlar)), m_degerler(std::move(degerler))
    {
    }

    int size() const { return int(m_degerler.size()); }
    const Deger& operator[](int i) const { return m_degerler.at(size_t(i)); }
    // Throws std::out_of_range for a name the statement did not return.
    const Deger& operator[](QStringView ad) const;
    const Deger& operator[](const char* ad) const { return (*this)[QString::fromUtf8(ad)]; }
    bool icerir(QStringView ad) const { return sira(ad) >= 0; }
    int sira(QStringView ad) const;

    const QStringList& sutunlar() const;
    Alanlar harita() const;

    auto begin() const { return m_degerler.begin(); }
    auto end() const { return m_degerler.end(); }

private:
    std::shared_ptr<const QStringList> m_sutunlar;
    std::vector<Deger> m_degerler;
};

// Each row as a record K (through K::satirdan), in the rows' order.
template <class K> QList<K> satirlardan(const QList<SorguSatiri>& satirlar)
{
    QList<K> k;
    k.reserve(satirlar.size());
    for (const auto& s : satirlar)
        k.push_back(K::satirdan(s));
    return k;
}

// A view of the current row of a running statement, for hot loops that must not
// copy every value (see Veri::her_satir). Valid only inside the callback.
class SatirOkuyucu
{
public:
    explicit SatirOkuyucu(sqlite3_stmt* st) : m_st(st) {}
    int size() const;
    bool bos(int i) const;
    qint64 tamsayi(int i) const;
    double gercek(int i) const;
    QString metin(int i) const;
    // Raw UTF-8 bytes of a text column, without a copy.
    QByteArrayView utf8(int i) const;
    // The same bytes up to their terminating NUL, without asking for the
    // length: one library call less for loops that read a fixed-width prefix.
    // Null for NULL.
    const char* metin_basi(int i) const;
    // An ISO date column read without building a string; invalid when unreadable.
    QDate tarih(int i) const;
    Deger deger(int i) const;

private:
    sqlite3_stmt* m_st;
};

// Read-only connections to a handle's file that all see one committed state,
// for a read spread over threads (Veri::ortak_okuma). Each connection is used
// by one thread at a time; the view and the connections end with the object.
class OrtakOkuma
{
public:
    ~OrtakOkuma();
    OrtakOkuma(const OrtakOkuma&) = delete;
    OrtakOkuma& operator=(const OrtakOkuma&) = delete;

    int size() const { return int(m_baglantilar.size()); }
    // Streams the rows of sql on connection i, as Veri::her_satir does; the
    // statement is prepared for this call only.
    void her_satir(int i, const QString& sql, const Parametreler& p,
                   const std::function<void(const SatirOkuyucu&)>& f) const;

private:
    friend class Veri;
    OrtakOkuma() = default;
    std::vector<sqlite3*> m_baglantilar;
};

class Veri
{
public:
    // Opens (creating when missing) and sets up the data file at yol.
    explicit Veri(const QString& yol);
    ~Veri();
    Veri(const Veri&) = delete;
    Veri& operator=(const Veri&) = delete;

    const QString& yol() const { return m_yol; }
    // The raw connection; the backup copies from it. Null after kapat.
    sqlite3* db() const { return m_db; }
    QRecursiveMutex& kilit() { return m_kilit; }
    int derinlik() const { return m_derinlik; }

    QList<SorguSatiri> q(const QString& sql, const Parametreler& p = {});
    std::optional<SorguSatiri> q1(const QString& sql, const Parametreler& p = {});
    // Absent when no row came; a row's NULL comes back as a null Deger.
    std::optional<Deger> deger(const QString& sql, const Parametreler& p = {});
    qint64 yaz(const QString& sql, const Parametreler& p = {});
    qint64 ekle(const QString& tablo, const Alanlar& alanlar);
    void guncelle(const QString& tablo, const Deger& id, const Alanlar& alanlar);

    // Streams every row to f under the lock; the statement is prepared once per
    // SQL text and reused.
    void her_satir(const QString& sql, const Parametreler& p, const std::function<void(const SatirOkuyucu&)>& f);

    // n read-only connections (n >= 1), opened with this handle's settings,
    // each inside a read transaction, all of them on the same committed state.
    // Null when no such view can be had: a transaction is open on this handle
    // (its uncommitted rows are seen only here), the file is temporary, in
    // memory or not in write-ahead-log mode, a connection does not open, or
    // other writers keep committing while the view is taken.
    std::unique_ptr<OrtakOkuma> ortak_okuma(int n);

    // Tests only: called while a view is being taken, after its first
    // connection has its state and before the others take theirs.
    static void _ortak_okuma_kancasi(std::function<void()> f);

    // Runs f inside one transaction. Nested calls on the same thread join the
    // outermost one; only the outermost exit commits or rolls back. f may take
    // the handle as its argument. A failed COMMIT or ROLLBACK is thrown.
    template <class F> decltype(auto) islem(F&& f);

    // Checkpoints the write-ahead log and closes. A second call does nothing.
    void kapat();

    // Throws hata::DosyaDegistiHatasi when the file at yol() is no longer the
    // one the connection has open (moved, deleted, replaced or emptied while
    // the program runs; on Linux by device and inode). Every write outside a
    // transaction and every outermost transaction, at its start and before its
    // COMMIT, runs this first. Once the file is found changed the handle stays
    // so for the rest of its life: reads go on, every write is refused. On
    // Windows an open data file cannot be replaced and this does nothing.
    void dosya_denetle();

    // Settings and metadata, one statement each.
    std::optional<QString> ayar(const QString& anahtar, const std::optional<QString>& varsayilan = {});
    void ayar_yaz(const QString& anahtar, const Deger& deger);
    std::optional<QString> meta(const QString& anahtar, const std::optional<QString>& varsayilan = {});
    void meta_yaz(const QString& anahtar, const Deger& deger);

private:
    struct Ifade;
    class IfadeKullanimi;

    void islem_gir();
    void islem_cik(bool hataIle);
    void _kur();
    void yeni_surum_denetimi();
    void calistir(const char* sql);
    IfadeKullanimi hazirla(const QString& sql, const Parametreler& p);
    [[noreturn]] void hata_at(int kod) const;
    void ifadeleri_kapat();
    bool dosya_yerinde();
    void yabanci_dosyadan_ayril();

    QString m_yol;
    sqlite3* m_db = nullptr;
    QRecursiveMutex m_kilit;
    int m_derinlik = 0;
    QHash<QString, Ifade*> m_onbellek;

    // What the file and its write-ahead companions were when the handle was
    // opened (Linux); dosya_denetle compares the files at their paths with it.
    struct DosyaKimligi
    {
        bool var = false;
        quint64 aygit = 0, dugum = 0;
        qint64 boyut = 0;
        bool ayni(const DosyaKimligi& o) const { return var && o.var && aygit == o.aygit && dugum == o.dugum; }
    };
    static DosyaKimligi kimlik_oku(const QByteArray& yol);
    DosyaKimligi m_kimlik, m_wal_kimlik, m_shm_kimlik;
    bool m_denetim = false;       // on once the set-up has run
    bool m_dosya_degisti = false; // for good: the file at the path is not ours
    bool m_ayrildi = false;       // ... and yabanci_dosyadan_ayril has run
};

template <class F> decltype(auto) Veri::islem(F&& f)
{
    islem_gir();
    auto cagir = [&]() -> decltype(auto) {
        if constexpr (std::is_invocable_v<F, Veri&>)
            return std::forward<F>(f)(*this);
        else
            return std::forward<F>(f)();
    };
    using Sonuc = decltype(cagir());
    if constexpr (std::is_void_v<Sonuc>) {
        try {
            cagir();
        } catch (...) {
            islem_cik(true);
            throw;
        }
        islem_cik(false);
    } else {
        std::optional<std::remove_cvref_t<Sonuc>> sonuc;
        try {
            sonuc.emplace(cagir());
        } catch (...) {
            islem_cik(true);
            throw;
        }
        islem_cik(false);
        // A prvalue: returning std::move(*sonuc) through decltype(auto) would
        // hand out a reference to this local.
        return std::remove_cvref_t<Sonuc>(std::move(*sonuc));
    }
}

// Module constants.
inline constexpr int SEMA_SURUM = 2;
inline const QStringList DURUMLAR = {QStringLiteral("geldi"), QStringLiteral("yarim"), QStringLiteral("mesai"),
                                     QStringLiteral("gelmedi")};
extern const QStringList SEMA;
extern const std::vector<std::pair<QString, QString>> VARSAYILAN_AYAR;
// Busy timeout of the connection: a second instance or the backup may hold the
// file for a moment; waiting a few seconds beats failing at once.
inline constexpr int MESGUL_BEKLEME_MS = 5000;

// The text of a database error: for the codes a user can act on (a full disk,
// a file that cannot be written, a failing disk, a file in use, a damaged
// file) a Turkish sentence with SQLite's own text after it in parentheses;
// for any other code SQLite's text alone.
QString sqlite_hata_metni(int kod, const QString& sqlite_metni);

// Turkish lower case: İ→i, I→ı, then the default Unicode mapping.
QString tr_kucuk(const QString& s);
std::optional<QString> tr_kucuk(const Deger& s);

// The clock of the whole core. Tests set a fixed one; an empty function restores
// the system clock.
using Saat = std::function<QDateTime()>;
void saat_ayarla(Saat saat);
QDateTime su_an();
// Local timestamp "%Y-%m-%d %H:%M:%S" and today's ISO date.
QString simdi();
QString bugun();

} // namespace veri

namespace V = veri;
