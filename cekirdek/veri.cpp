/*
 * Implements access to the program's SQLite data file: value conversions, statement execution,
 * transactions, set-up and the check that the open file is still the one at its path. A statement
 * goes from q, q1, yaz or her_satir through hazirla, which takes it from a cache or prepares it,
 * checks the file before a lone write and binds the parameters; the borrowed statement is reset
 * when the call ends. The recursive lock m_kilit guards the connection, the cache and the
 * transaction depth, and islem_gir keeps it until the matching islem_cik. ortak_okuma opens
 * separate read-only connections that see one committed state, so that reading can go on outside
 * that lock. Opening must refuse a newer schema before the journal mode is switched and the tables
 * are set up.
 */
#include "cekirdek/veri.h"

#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <mutex>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace veri {

// ---------------------------------------------------------------- Deger

namespace {

// The number a text starts with (after blanks), else 0.
template <class T> T bastaki_sayi(const QString& s)
{
    // from_chars stops at the first character that does not fit and leaves n alone when nothing
    // fits or the value overflows, so both of those cases yield 0. The type decides how far it
    // reads: "12.9" gives 12 as qint64 and 12.9 as double, and "1e3" gives 1 and 1000. Unlike the
    // stream functions it does not depend on the locale.
    const QByteArray b = s.trimmed().toUtf8();
    T n = 0;
    std::from_chars(b.constData(), b.constData() + b.size(), n);
    return n;
}

} // namespace

// Converts without failing: text goes through bastaki_sayi, null becomes 0 and a real loses its
// fraction, so -2.7 becomes -2. Callers that must tell null from 0 use tamsayiVeyaYok.
qint64 Deger::tamsayi() const
{
    switch (tur()) {
    case Tur::Tamsayi:
        return std::get<qint64>(m_d);
    case Tur::Gercek: {
        const double d = std::get<double>(m_d);
        // NaN and the infinities have no integer value; they must leave here because converting
        // them below would be undefined behaviour.
        if (!std::isfinite(d))
            return 0;
        // The bound is 2^63. The largest qint64, 2^63 - 1, has no exact double, so the test has to
        // be >= : a double equal to 2^63 is already one too large for the cast.
        if (d >= 9.2233720368547758e18)
            return std::numeric_limits<qint64>::max();
        if (d <= -9.2233720368547758e18)
            return std::numeric_limits<qint64>::min();
        return qint64(d);
    }
    case Tur::Metin:
        return bastaki_sayi<qint64>(std::get<QString>(m_d));
    case Tur::Bos:
        break;
    }
    return 0;
}

// Integers beyond 2^53 in size may be rounded here, as a double cannot hold them all exactly.
double Deger::gercek() const
{
    switch (tur()) {
    case Tur::Tamsayi:
        return double(std::get<qint64>(m_d));
    case Tur::Gercek:
        return std::get<double>(m_d);
    case Tur::Metin:
        return bastaki_sayi<double>(std::get<QString>(m_d));
    case Tur::Bos:
        break;
    }
    return 0;
}

QString Deger::metin() const
{
    switch (tur()) {
    case Tur::Tamsayi:
        return QString::number(std::get<qint64>(m_d));
    case Tur::Gercek: {
        // to_chars writes the shortest text that reads back as the same double, for example 0.1 as
        // "0.1" and 3.0 as "3". That form fits well within 64 bytes. No terminating zero is
        // written, so the length has to come from r.ptr.
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, std::get<double>(m_d));
        return QString::fromLatin1(buf, int(r.ptr - buf));
    }
    case Tur::Metin:
        return std::get<QString>(m_d);
    case Tur::Bos:
        break;
    }
    return {};
}

// Keeps null apart from an empty text, which metin alone would make look the same.
std::optional<QString> Deger::metinVeyaYok() const
{
    if (bos())
        return std::nullopt;
    return metin();
}

std::optional<qint64> Deger::tamsayiVeyaYok() const
{
    if (bos())
        return std::nullopt;
    return tamsayi();
}

// ---------------------------------------------------------------- SorguSatiri

int SorguSatiri::sira(QStringView ad) const
{
    if (!m_sutunlar)
        return -1;
    // The comparison is case-sensitive and runs from the left, so when a query returns two columns
    // of the same name the first one is found. Selecting with an alias is the way to reach the
    // other by name.
    for (int i = 0; i < m_sutunlar->size(); ++i)
        if (m_sutunlar->at(i) == ad)
            return i;
    return -1;
}

// An unknown column name is a mistake in the caller's query, so it throws instead of passing for a
// null value. The reference points into this row and lasts no longer than it.
const Deger& SorguSatiri::operator[](QStringView ad) const
{
    const int i = sira(ad);
    if (i < 0)
        throw std::out_of_range("SorguSatiri: no column " + ad.toString().toStdString());
    return m_degerler[size_t(i)];
}

const QStringList& SorguSatiri::sutunlar() const
{
    // The function returns a reference, so a row without a column list needs an object that
    // outlives the call.
    static const QStringList bos;
    return m_sutunlar ? *m_sutunlar : bos;
}

// Pairs names and values in column order. Duplicate column names stay as separate entries, since
// nothing here merges them.
Alanlar SorguSatiri::harita() const
{
    Alanlar a;
    a.reserve(m_degerler.size());
    for (int i = 0; i < size(); ++i)
        a.emplace_back(sutunlar().at(i), m_degerler[size_t(i)]);
    return a;
}

// ---------------------------------------------------------------- SatirOkuyucu

int SatirOkuyucu::size() const
{
    return sqlite3_column_count(m_st);
}
// Ask this before reading a number: SQLite turns a null column into 0 or 0.0, which tamsayi and
// gercek cannot tell from a stored zero.
bool SatirOkuyucu::bos(int i) const
{
    return sqlite3_column_type(m_st, i) == SQLITE_NULL;
}
qint64 SatirOkuyucu::tamsayi(int i) const
{
    return sqlite3_column_int64(m_st, i);
}
double SatirOkuyucu::gercek(int i) const
{
    return sqlite3_column_double(m_st, i);
}

// The view points into SQLite's own buffer for the current row. It ends with the next step or
// reset, or with a conversion of the same column, so text to be kept has to be copied, as metin
// does.
QByteArrayView SatirOkuyucu::utf8(int i) const
{
    // The text is requested before the length because this call may convert the value to UTF-8,
    // and sqlite3_column_bytes then reports the size of the converted form.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_st, i));
    if (!p)
        return {};
    return QByteArrayView(p, sqlite3_column_bytes(m_st, i));
}

// A zero-terminated pointer for callers that do not need the length; it is null for a null column
// and has the same short life as the view from utf8.
const char* SatirOkuyucu::metin_basi(int i) const
{
    return reinterpret_cast<const char*>(sqlite3_column_text(m_st, i));
}

QString SatirOkuyucu::metin(int i) const
{
    const QByteArrayView b = utf8(i);
    return QString::fromUtf8(b);
}

// Reads the date straight from the UTF-8 bytes without building a QString. Only the first ten
// bytes count, so "2024-03-05 09:00:00" gives 5 March 2024. Null, short or differently shaped text
// gives a null date.
QDate SatirOkuyucu::tarih(int i) const
{
    const QByteArrayView b = utf8(i);
    if (b.size() < 10 || b[4] != '-' || b[7] != '-')
        return {};
    // Reads n decimal digits from position from, so "2024" grows as 2, 20, 202, 2024. It reports a
    // non-digit instead of skipping it; out is then unfinished and must not be used.
    auto rakam = [&](int from, int n, int& out) {
        out = 0;
        for (int k = from; k < from + n; ++k) {
            if (b[k] < '0' || b[k] > '9')
                return false;
            out = out * 10 + (b[k] - '0');
        }
        return true;
    };
    int y, m, d;
    if (!rakam(0, 4, y) || !rakam(5, 2, m) || !rakam(8, 2, d))
        return {};
    // The digits may still name a day that does not exist, such as 2024-02-30; QDate then yields
    // an invalid date.
    return QDate(y, m, d);
}

static Deger sutun_degeri(sqlite3_stmt* st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
        return Deger(qint64(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT:
        return Deger(sqlite3_column_double(st, i));
    case SQLITE_NULL:
        return Deger();
    // Text and blobs both end up here, so a blob is read as if it were UTF-8 text.
    default: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        return Deger(QString::fromUtf8(p, sqlite3_column_bytes(st, i)));
    }
    }
}

// The result holds its own copy of the value and may outlive the row, unlike what utf8 and
// metin_basi return.
Deger SatirOkuyucu::deger(int i) const
{
    return sutun_degeri(m_st, i);
}

// ---------------------------------------------------------------- statements

// Binds p to the statement's placeholders in order; SQLite's code of the first
// failure, or SQLITE_OK.
static int bagla(sqlite3_stmt* st, const Parametreler& p)
{
    const int beklenen = sqlite3_bind_parameter_count(st);
    // SQLite itself would leave a missing parameter as null and run the statement, so the count is
    // compared first: "WHERE id=?" with an empty list is 1 against 0 and throws.
    if (beklenen != int(p.size()))
        throw hata::VeritabaniHatasi(SQLITE_RANGE, QStringLiteral("Incorrect number of bindings supplied. The current "
                                                                  "statement uses %1, and there are %2 supplied.")
                                                       .arg(beklenen)
                                                       .arg(p.size()));
    for (int i = 0; i < int(p.size()); ++i) {
        // The list counts from 0 and SQLite's placeholders from 1, hence i + 1 in the calls below.
        const Deger& d = p[size_t(i)];
        int rc = SQLITE_OK;
        switch (d.tur()) {
        case Deger::Tur::Bos:
            rc = sqlite3_bind_null(st, i + 1);
            break;
        case Deger::Tur::Tamsayi:
            rc = sqlite3_bind_int64(st, i + 1, d.tamsayi());
            break;
        case Deger::Tur::Gercek:
            rc = sqlite3_bind_double(st, i + 1, d.gercek());
            break;
        case Deger::Tur::Metin: {
            const QByteArray b = d.metin().toUtf8();
            // b is destroyed at the end of this case, before the statement runs, so
            // SQLITE_TRANSIENT is required to make SQLite take its own copy. An empty text is
            // bound as empty text and not as null, because constData does not return a null
            // pointer.
            rc = sqlite3_bind_text64(st, i + 1, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        }
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

// sqlite_hata_metni picks the moved-file sentence by SQLite's constant while the exception carries
// KOD; the build stops if the two numbers ever part.
static_assert(hata::DosyaDegistiHatasi::KOD == SQLITE_READONLY_DBMOVED);

// Puts a sentence for the user in front of SQLite's own message. Codes without a sentence keep
// SQLite's text alone.
QString sqlite_hata_metni(int kod, const QString& sqlite_metni)
{
    QString cumle;
    // An extended code carries its primary code in the low byte. SQLITE_READONLY_DBMOVED is 1032,
    // and 1032 & 0xff is 8, SQLITE_READONLY, so the whole code has to be looked at again inside
    // that case.
    switch (kod & 0xff) {
    case SQLITE_FULL:
        cumle = QStringLiteral("Diskte yer kalmadı; değişiklikler kaydedilemedi");
        break;
    case SQLITE_READONLY:
        if (kod == SQLITE_READONLY_DBMOVED) {
            cumle = hata::DosyaDegistiHatasi::CUMLE;
            break;
        }
        [[fallthrough]];
    case SQLITE_PERM:
        cumle = QStringLiteral("Veri dosyasına yazılamıyor: dosya ya da klasörü salt okunur veya yazma izni yok");
        break;
    case SQLITE_CANTOPEN:
        cumle = QStringLiteral("Veri dosyası açılamıyor: klasörü yok ya da erişim izni yok");
        break;
    case SQLITE_IOERR:
        if (kod == SQLITE_IOERR_NOMEM) // memory, not the disk
            break;
        cumle = QStringLiteral(
            "Veri dosyası okunurken ya da yazılırken disk hatası oldu; disk arızalı ya da bağlantısı kopmuş olabilir");
        break;
    case SQLITE_BUSY:
        cumle = QStringLiteral("Veri dosyası başka bir program tarafından kullanılıyor; biraz sonra yeniden deneyin");
        break;
    case SQLITE_LOCKED:
        cumle = QStringLiteral("Veri dosyası şu anda kilitli; biraz sonra yeniden deneyin");
        break;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        cumle = QStringLiteral("Veri dosyası bozuk ya da bir veri dosyası değil; Yedekler klasöründeki son yedeği "
                               "kullanın");
        break;
    default:
        break;
    }
    if (cumle.isEmpty())
        return sqlite_metni;
    // SQLite's text is kept in brackets for diagnosis, so a full disk gives the Turkish sentence
    // followed by "(database or disk is full)".
    return cumle + QStringLiteral(" (") + sqlite_metni + QLatin1Char(')');
}

// SQLite's error on db as the handle reports it.
[[noreturn]] static void baglanti_hatasi(sqlite3* db, int kod)
{
    // The handle remembers only its latest error, so this must run before another call on db
    // replaces it. The code passed in serves when the handle reports none.
    const int genis = sqlite3_extended_errcode(db);
    const int k = genis ? genis : kod;
    throw hata::VeritabaniHatasi(k, sqlite_hata_metni(k, QString::fromUtf8(sqlite3_errmsg(db))));
}

// Owns one prepared statement. It belongs either to the cache or to the single IfadeKullanimi that
// runs a private copy.
struct Veri::Ifade
{
    sqlite3_stmt* st = nullptr;
    // Set while a cached statement is being run. Stepping or rebinding it from a nested call would
    // disturb the outer loop, so hazirla prepares a second one when it finds this set.
    bool kullanimda = false;
    // Filled at the first row that needs the names, then shared by the rows made from this
    // statement, so that a long result does not hold the list once per row.
    std::shared_ptr<const QStringList> sutunlar;
    ~Ifade() { sqlite3_finalize(st); }
};

// Borrows a prepared statement for one run and resets it afterwards. A statement
// already in use (the same SQL run again from inside a callback) gets a private
// copy that is finalized at the end.
class Veri::IfadeKullanimi
{
public:
    IfadeKullanimi(Ifade* ifade, bool kendi) : m_ifade(ifade), m_kendi(kendi) {}
    // The source is left with a null pointer so that its destructor does nothing; otherwise the
    // statement would be handed back, or deleted, while the new owner still runs it.
    IfadeKullanimi(IfadeKullanimi&& o) noexcept : m_ifade(std::exchange(o.m_ifade, nullptr)), m_kendi(o.m_kendi) {}
    ~IfadeKullanimi()
    {
        if (!m_ifade)
            return;
        if (m_kendi) {
            delete m_ifade;
        } else {
            // A statement left halfway, as q1 does after its first row, would hold its read
            // transaction open and get in the way of checkpoints and of closing. The reset ends
            // that also when the caller leaves by an exception.
            sqlite3_reset(m_ifade->st);
            // A reset keeps the bound values; clearing them frees the copied texts instead of
            // keeping them for as long as the statement stays cached.
            sqlite3_clear_bindings(m_ifade->st);
            m_ifade->kullanimda = false;
        }
    }
    sqlite3_stmt* st() const { return m_ifade->st; }
    const std::shared_ptr<const QStringList>& sutunlar()
    {
        if (!m_ifade->sutunlar) {
            auto l = std::make_shared<QStringList>();
            const int n = sqlite3_column_count(m_ifade->st);
            for (int i = 0; i < n; ++i)
                l->append(QString::fromUtf8(sqlite3_column_name(m_ifade->st, i)));
            m_ifade->sutunlar = std::move(l);
        }
        return m_ifade->sutunlar;
    }

private:
    Ifade* m_ifade;
    bool m_kendi;
};

void Veri::hata_at(int kod) const
{
    // After kapat there is no handle to ask for a message, so use of a closed Veri is reported
    // with SQLite's general misuse text.
    if (!m_db)
        throw hata::VeritabaniHatasi(SQLITE_MISUSE, QString::fromUtf8(sqlite3_errstr(SQLITE_MISUSE)));
    baglanti_hatasi(m_db, kod);
}

// Returns a bound statement ready for its first step. It takes no lock itself: the caller must
// hold m_kilit until the returned object is gone, because the cache and the kullanimda flag are
// shared.
Veri::IfadeKullanimi Veri::hazirla(const QString& sql, const Parametreler& p)
{
    if (!m_db)
        hata_at(SQLITE_MISUSE);
    // The SQL text itself is the key, so statements that differ only in spacing are prepared and
    // kept separately. Values belong in parameters, or the cache would gain an entry for each
    // value.
    Ifade* ifade = m_onbellek.value(sql, nullptr);
    bool kendi = false;
    if (!ifade || ifade->kullanimda) {
        const QByteArray metin = sql.toUtf8();
        sqlite3_stmt* st = nullptr;
        const char* kalan = nullptr;
        const int rc = sqlite3_prepare_v2(m_db, metin.constData(), int(metin.size()), &st, &kalan);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(st);
            hata_at(rc);
        }
        if (!st) // only blanks or a comment
            throw hata::VeritabaniHatasi(SQLITE_MISUSE, QStringLiteral("boş SQL ifadesi"));
        auto yeni = std::make_unique<Ifade>();
        yeni->st = st;
        if (!ifade) {
            // The unique_ptr still owns the statement during the insertion, so nothing leaks if
            // that throws; it lets go only after the cache has the pointer.
            m_onbellek.insert(sql, yeni.get());
        } else {
            kendi = true;
        }
        ifade = yeni.release();
    }
    if (!kendi)
        ifade->kullanimda = true;
    // From here on k gives the statement back, so that a failed file check or binding below does
    // not leave a cached statement marked as in use.
    IfadeKullanimi k(ifade, kendi);

    // A write outside a transaction commits at once: it must not land in a
    // file that is no longer the one at the path.
    if (!sqlite3_stmt_readonly(k.st()) && sqlite3_get_autocommit(m_db))
        dosya_denetle();

    if (const int rc = bagla(k.st(), p); rc != SQLITE_OK)
        hata_at(rc);
    return k;
}

// Collects the whole result while holding the lock. The locker is declared before k, so the
// statement is reset before the lock is released; the other runners depend on the same order.
QList<SorguSatiri> Veri::q(const QString& sql, const Parametreler& p)
{
    QMutexLocker kilit(&m_kilit);
    IfadeKullanimi k = hazirla(sql, p);
    QList<SorguSatiri> satirlar;
    const int n = sqlite3_column_count(k.st());
    for (;;) {
        const int rc = sqlite3_step(k.st());
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            hata_at(rc);
        std::vector<Deger> d;
        d.reserve(size_t(n));
        for (int i = 0; i < n; ++i)
            d.push_back(sutun_degeri(k.st(), i));
        satirlar.append(SorguSatiri(k.sutunlar(), std::move(d)));
    }
    return satirlar;
}

// Takes a single step and leaves the remaining rows unread, so a query that can match several
// needs an ORDER BY to make the choice definite.
std::optional<SorguSatiri> Veri::q1(const QString& sql, const Parametreler& p)
{
    QMutexLocker kilit(&m_kilit);
    IfadeKullanimi k = hazirla(sql, p);
    const int rc = sqlite3_step(k.st());
    if (rc == SQLITE_DONE)
        return std::nullopt;
    if (rc != SQLITE_ROW)
        hata_at(rc);
    const int n = sqlite3_column_count(k.st());
    std::vector<Deger> d;
    d.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        d.push_back(sutun_degeri(k.st(), i));
    return SorguSatiri(k.sutunlar(), std::move(d));
}

// No row gives nullopt, while a row whose first column is null gives a null Deger; callers such as
// ayar test for both.
std::optional<Deger> Veri::deger(const QString& sql, const Parametreler& p)
{
    const auto satir = q1(sql, p);
    if (!satir)
        return std::nullopt;
    if (satir->size() == 0)
        return Deger();
    return (*satir)[0];
}

// Rows the statement may return are stepped over, because it is finished only at SQLITE_DONE. The
// id is read under the same lock so that another thread's insert cannot slip in between. After an
// UPDATE or DELETE it is still that of an earlier insert on this connection.
qint64 Veri::yaz(const QString& sql, const Parametreler& p)
{
    QMutexLocker kilit(&m_kilit);
    IfadeKullanimi k = hazirla(sql, p);
    for (;;) {
        const int rc = sqlite3_step(k.st());
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            hata_at(rc);
    }
    return sqlite3_last_insert_rowid(m_db);
}

// Hands over rows one at a time without collecting them. f runs with the lock held and the
// statement in mid-run, so long work there holds up other threads; running the same SQL again from
// f works, as hazirla then makes a private copy. The reader is good only for the duration of the
// call.
void Veri::her_satir(const QString& sql, const Parametreler& p, const std::function<void(const SatirOkuyucu&)>& f)
{
    QMutexLocker kilit(&m_kilit);
    IfadeKullanimi k = hazirla(sql, p);
    const SatirOkuyucu okuyucu(k.st());
    for (;;) {
        const int rc = sqlite3_step(k.st());
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            hata_at(rc);
        f(okuyucu);
    }
}

// Only the values are bound. The table and column names go into the SQL text as they stand, so
// they must be fixed identifiers from the program. Fields ad and tel of personel give "INSERT INTO
// personel (ad,tel) VALUES (?,?)". At least one field is needed.
qint64 Veri::ekle(const QString& tablo, const Alanlar& alanlar)
{
    QStringList adlar, yerler;
    Parametreler p;
    for (const auto& [ad, deger] : alanlar) {
        adlar << ad;
        yerler << QStringLiteral("?");
        p.push_back(deger);
    }
    return yaz(QStringLiteral("INSERT INTO ") + tablo + QStringLiteral(" (") + adlar.join(',') +
                   QStringLiteral(") VALUES (") + yerler.join(',') + QStringLiteral(")"),
               p);
}

void Veri::guncelle(const QString& tablo, const Deger& id, const Alanlar& alanlar)
{
    // Without fields the text would be "SET  WHERE", a syntax error; there is nothing to change,
    // so no statement is run.
    if (alanlar.empty())
        return;
    QStringList parcalar;
    Parametreler p;
    for (const auto& [ad, deger] : alanlar) {
        parcalar << ad + QStringLiteral("=?");
        p.push_back(deger);
    }
    // The id has to come last because its placeholder stands after those of the SET list.
    p.push_back(id);
    yaz(QStringLiteral("UPDATE ") + tablo + QStringLiteral(" SET ") + parcalar.join(',') +
            QStringLiteral(" WHERE id=?"),
        p);
}

// ---------------------------------------------------------------- transactions

void Veri::calistir(const char* sql)
{
    if (!m_db)
        hata_at(SQLITE_MISUSE);
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        hata_at(rc);
}

// Enters a transaction or joins the one already open on this thread. The lock stays held after the
// return, so another thread's statements cannot fall into this transaction. If this throws, the
// lock is already released and the depth unchanged, and islem_cik must not be called.
void Veri::islem_gir()
{
    m_kilit.lock();
    if (m_derinlik == 0) {
        try {
            dosya_denetle();
            // IMMEDIATE takes the write lock at the start. Another writer then shows up here,
            // before any work is done, and not at the first write in the middle of it.
            calistir("BEGIN IMMEDIATE");
        } catch (...) {
            m_kilit.unlock();
            throw;
        }
    }
    ++m_derinlik;
}

void Veri::islem_cik(bool hataIle)
{
    // The lock is released on every path, also when COMMIT or ROLLBACK fails.
    struct Birak
    {
        QRecursiveMutex& k;
        ~Birak() { k.unlock(); }
    } birak{m_kilit};

    // Only the outermost exit ends the transaction. With two levels the depth goes from 2 to 1 and
    // returns here, then from 1 to 0 and goes on to COMMIT or ROLLBACK; hataIle is looked at only
    // then.
    --m_derinlik;
    if (m_derinlik != 0)
        return;
    if (hataIle) {
        // SQLite may have ended the transaction itself (an interrupt, a full
        // disk, an I/O error); ROLLBACK would then fail with "no transaction is
        // active" and that error would hide the one that matters.
        if (m_db && sqlite3_get_autocommit(m_db))
            return;
        calistir("ROLLBACK");
        return;
    }
    try {
        // A long transaction (an import) may outlive the file it began on.
        dosya_denetle();
        calistir("COMMIT");
    } catch (...) {
        // A failed COMMIT can leave the transaction open; every later single
        // write would then "succeed" inside it and be lost at close.
        if (m_db && !sqlite3_get_autocommit(m_db))
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        // A change found at the COMMIT is dealt with now that no transaction is open.
        dosya_yerinde();
        throw;
    }
}

// ---------------------------------------------------------------- lifecycle

static void trl_islevi(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* a = argv[0];
    if (sqlite3_value_type(a) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(a));
    const QString s = QString::fromUtf8(p, sqlite3_value_bytes(a));
    const QByteArray sonuc = tr_kucuk(s).toUtf8();
    sqlite3_result_text64(ctx, sonuc.constData(), sqlite3_uint64(sonuc.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// The settings of every connection to the data file, the read-only ones too.
static int baglantiyi_ayarla(sqlite3* db)
{
    // Without extended codes SQLite would report a moved file as plain SQLITE_READONLY, and
    // sqlite_hata_metni could not tell it from a missing write permission.
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, MESGUL_BEKLEME_MS);
    if (sqlite3_create_function_v2(db, "trl", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, trl_islevi, nullptr,
                                   nullptr, nullptr) != SQLITE_OK)
        return SQLITE_ERROR;
    // SQLite keeps this setting per connection, not in the file. The ON DELETE CASCADE clauses of
    // the schema have no effect on a connection where it is off.
    return sqlite3_exec(db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
}

Veri::Veri(const QString& yol)
{
    // Made absolute once, so that a later change of the working directory cannot make the file
    // checks look at another place.
    m_yol = QDir::cleanPath(QDir::current().absoluteFilePath(yol));

    const QString klasor = QFileInfo(m_yol).absolutePath();
    if (!QDir().mkpath(klasor))
        throw hata::SistemHatasi(QStringLiteral("Klasör oluşturulamadı: %1").arg(QDir::toNativeSeparators(klasor)),
                                 klasor);

    const QByteArray yolUtf8 = m_yol.toUtf8();
    // Every use of the connection goes through kilit, so SQLite's own per-call
    // mutex (serialized mode) would only cost time on the hot reads.
    const int rc = sqlite3_open_v2(yolUtf8.constData(), &m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    try {
        if (rc != SQLITE_OK) {
            // SQLite normally hands out a handle even when opening fails, and the error is read
            // from it. Without one, as when memory runs out, only the code is left to go by.
            if (!m_db)
                throw hata::VeritabaniHatasi(rc, sqlite_hata_metni(rc, QString::fromUtf8(sqlite3_errstr(rc))));
            hata_at(rc);
        }
        m_kimlik = kimlik_oku(yolUtf8);
        if (const int ayar = baglantiyi_ayarla(m_db); ayar != SQLITE_OK)
            hata_at(ayar);
        // Refuse a newer file before anything can touch it: switching the journal
        // mode alone would rewrite its header.
        yeni_surum_denetimi();
        // The journal mode cannot be changed to WAL inside a transaction, so this has to come
        // before _kur opens one.
        q(QStringLiteral("PRAGMA journal_mode = WAL"));
        m_derinlik = 0;
        _kur();
        // The write-ahead companions exist once the set-up has read and written.
        const QByteArray ana(sqlite3_db_filename(m_db, "main"));
        m_wal_kimlik = kimlik_oku(ana + "-wal");
        m_shm_kimlik = kimlik_oku(ana + "-shm");
        // Switched on last: until now dosya_yerinde reports the file as in place, since the
        // identities it and the clean-up compare with were not complete.
        m_denetim = true;
    } catch (...) {
        // A constructor that throws gets no destructor call, so the statements and the handle are
        // released here.
        ifadeleri_kapat();
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw;
    }
}

// kapat may throw, and an exception must not leave a destructor. The fallback uses
// sqlite3_close_v2, which accepts a connection that still has unfinished work and frees it once
// that ends.
Veri::~Veri()
{
    if (!m_db)
        return;
    try {
        kapat();
    } catch (...) {
        ifadeleri_kapat();
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

void Veri::ifadeleri_kapat()
{
    // Deletes the statements whether or not they are marked as in use, so no IfadeKullanimi of a
    // cached statement may be alive at this point.
    qDeleteAll(m_onbellek);
    m_onbellek.clear();
}

void Veri::kapat()
{
    QMutexLocker kilit(&m_kilit);
    // A second call, or the destructor after an explicit close, finds no handle and does nothing.
    if (!m_db)
        return;
    try {
        q(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    } catch (const hata::VeritabaniHatasi&) {
        // busy or locked: the log stays and SQLite replays it next time
    }
    // sqlite3_close refuses with SQLITE_BUSY while prepared statements exist, so the cache has to
    // be emptied first.
    ifadeleri_kapat();
    const int rc = sqlite3_close(m_db);
    if (rc != SQLITE_OK)
        hata_at(rc);
    m_db = nullptr;
}

// ---------------------------------------------------------------- the file at the path

Veri::DosyaKimligi Veri::kimlik_oku(const QByteArray& yol)
{
    DosyaKimligi k;
#ifndef Q_OS_WIN
    // The same bytes SQLite opened the file with.
    struct stat s;
    // If stat fails, k keeps its initial state, so a missing file is reported through the result
    // and not as an exception.
    if (::stat(yol.constData(), &s) == 0) {
        k.var = true;
        k.aygit = quint64(s.st_dev);
        k.dugum = quint64(s.st_ino);
        k.boyut = qint64(s.st_size);
    }
#else
    Q_UNUSED(yol);
#endif
    return k;
}

// The throwing form of dosya_yerinde, used before a lone write, at BEGIN and at COMMIT. Plain
// reads do not come through here and go on reading the file that is open.
void Veri::dosya_denetle()
{
    QMutexLocker kilit(&m_kilit);
    if (!dosya_yerinde())
        throw hata::DosyaDegistiHatasi(m_yol);
}

bool Veri::dosya_yerinde()
{
#ifdef Q_OS_WIN
    // Windows does not let an open file be deleted, renamed or replaced.
    return true;
#else
    QMutexLocker kilit(&m_kilit);
    // Closed: the statement itself reports it.
    if (!m_denetim || !m_db)
        return true;
    // The finding is final: once another or an emptied file has been seen at the path, the file
    // system is not asked again, and putting the old file back does not lift the block on writing.
    if (!m_dosya_degisti) {
        // An emptied file is no more ours than another one: the pages our
        // connection knows are gone from it.
        const DosyaKimligi k = kimlik_oku(m_yol.toUtf8());
        if (k.ayni(m_kimlik) && k.boyut > 0)
            return true;
        m_dosya_degisti = true;
    }
    // Detaching happens once and outside a transaction, since a checkpoint cannot run on a
    // connection with one open. A change found in the middle of a transaction is therefore left
    // until islem_cik calls again after its rollback.
    if (!m_ayrildi && sqlite3_get_autocommit(m_db)) {
        m_ayrildi = true;
        yabanci_dosyadan_ayril();
    }
    return false;
#endif
}

void Veri::yabanci_dosyadan_ayril()
{
#ifndef Q_OS_WIN
    if (kimlik_oku(m_yol.toUtf8()).ayni(m_kimlik)) {
        // Emptied in place (a copy being written over it, say): the file we
        // have open is the one at the path, so not even closing may copy our
        // log into it. (For a file that moved SQLite itself neither
        // checkpoints nor deletes anything by name when it closes.)
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    } else {
        // What our log holds goes into the file we have open (it may live on
        // under another name) and the log is emptied: frames left under the
        // log's name would be applied by the next opener to the file now at
        // the path.
        sqlite3_wal_checkpoint_v2(m_db, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
    // Our companions still under their names would pass for the new file's.
    // The connection keeps them open; only the names go.
    const QByteArray ana(sqlite3_db_filename(m_db, "main"));
    const std::pair<const char*, const DosyaKimligi*> eslikciler[] = {{"-wal", &m_wal_kimlik}, {"-shm", &m_shm_kimlik}};
    for (const auto& [ek, kimlik] : eslikciler) {
        const QByteArray yol = ana + ek;
        // The name may already belong to the new file's own companion; it is removed only if it
        // still leads to the one this connection created or opened.
        if (kimlik_oku(yol).ayni(*kimlik))
            ::unlink(yol.constData());
    }
#endif
}

// ---------------------------------------------------------------- shared read views

namespace {
// Guards the hook below, which is shared by the whole process and not tied to one Veri.
std::mutex kancaKilidi;
std::function<void()>& ortak_okuma_kancasi()
{
    static std::function<void()> k;
    return k;
}
} // namespace

void Veri::_ortak_okuma_kancasi(std::function<void()> f)
{
    std::lock_guard<std::mutex> k(kancaKilidi);
    ortak_okuma_kancasi() = std::move(f);
}

// Owns the connections. ortak_okuma relies on this when it gives up halfway: the ones opened so
// far are closed here.
OrtakOkuma::~OrtakOkuma()
{
    for (sqlite3* db : m_baglantilar) {
        // Only reads ran: ending the transaction either way changes nothing.
        if (!sqlite3_get_autocommit(db))
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db);
    }
}

// Like Veri::her_satir, but without lock or cache. The connections are opened without SQLite's
// mutex, so one index must not be used by two threads at once, while different indexes may run
// side by side. A bad index throws from at().
void OrtakOkuma::her_satir(int i, const QString& sql, const Parametreler& p,
                           const std::function<void(const SatirOkuyucu&)>& f) const
{
    sqlite3* db = m_baglantilar.at(size_t(i));
    const QByteArray metin = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare_v2(db, metin.constData(), int(metin.size()), &st, nullptr);
    // Finalizes the statement also when f throws. For a failed preparation st is null, which
    // sqlite3_finalize accepts.
    struct Bitir
    {
        sqlite3_stmt* st;
        ~Bitir() { sqlite3_finalize(st); }
    } bitir{st};
    if (rc != SQLITE_OK)
        baglanti_hatasi(db, rc);
    if (!st)
        throw hata::VeritabaniHatasi(SQLITE_MISUSE, QStringLiteral("boş SQL ifadesi"));
    if (const int b = bagla(st, p); b != SQLITE_OK)
        baglanti_hatasi(db, b);
    const SatirOkuyucu okuyucu(st);
    for (;;) {
        const int adim = sqlite3_step(st);
        if (adim == SQLITE_DONE)
            break;
        if (adim != SQLITE_ROW)
            baglanti_hatasi(db, adim);
        f(okuyucu);
    }
}

// Opens n read-only connections that all show the same committed state, or returns null when that
// cannot be had. It refuses inside a transaction, because the new connections would not see its
// uncommitted changes.
std::unique_ptr<OrtakOkuma> Veri::ortak_okuma(int n)
{
    QMutexLocker kilit(&m_kilit);
    if (!m_db || n < 1 || !sqlite3_get_autocommit(m_db))
        return nullptr;
    // Connections opened by name now would open another file.
    if (!dosya_yerinde())
        return nullptr;
    const char* dosya = sqlite3_db_filename(m_db, "main");
    // An in-memory or temporary database has no file name, so a second connection could not reach
    // it.
    if (!dosya || !*dosya)
        return nullptr;
    // Outside WAL a reader's lock would hold off writers, and a second
    // connection could not share the state anyway.
    const auto kip = deger(QStringLiteral("PRAGMA journal_mode"));
    if (!kip || kip->metin().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        return nullptr;

    std::unique_ptr<OrtakOkuma> g(new OrtakOkuma);
    for (int i = 0; i < n; ++i) {
        sqlite3* db = nullptr;
        const int rc = sqlite3_open_v2(dosya, &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        // Stored before the result is checked, because SQLite may return a handle that has to be
        // closed even though opening failed.
        if (db)
            g->m_baglantilar.push_back(db);
        if (rc != SQLITE_OK || baglantiyi_ayarla(db) != SQLITE_OK)
            return nullptr;
    }
    std::function<void()> kanca;
    {
        std::lock_guard<std::mutex> k(kancaKilidi);
        // The hook is copied under its mutex and called later without it, so a hook that itself
        // sets a new hook does not lock up.
        kanca = ortak_okuma_kancasi();
    }

    // Each connection takes its state at its first read. PRAGMA data_version of
    // this connection changes when anyone else commits, so an equal value
    // before and after all of them have read means they all hold the state
    // that was last committed before the first one read.
    const QString surum = QStringLiteral("PRAGMA data_version");
    // Example with n = 2: data_version is 5, connection 0 reads, another program commits,
    // connection 1 reads the newer state, and data_version is now 6. The two differ, so both
    // transactions are rolled back and the next attempt starts. After three attempts the function
    // gives up and returns null. This connection's own commits do not change the number; the lock
    // held throughout keeps other threads from making any.
    for (int deneme = 0; deneme < 3; ++deneme) {
        const auto once = deger(surum);
        bool tamam = once.has_value();
        for (int i = 0; tamam && i < n; ++i) {
            sqlite3* db = g->m_baglantilar[size_t(i)];
            // A plain BEGIN takes no state yet; the SELECT after it is what fixes what the
            // connection will see until its transaction ends.
            tamam = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK &&
                    sqlite3_exec(db, "SELECT 1 FROM sqlite_master LIMIT 1", nullptr, nullptr, nullptr) == SQLITE_OK;
            if (i == 0 && kanca)
                kanca();
        }
        const auto sonra = deger(surum);
        // tamam starts false when the first number could not be read, so *once is looked at only
        // if it exists.
        if (tamam && sonra && *sonra == *once)
            return g;
        // Open transactions would keep their old state and make the next BEGIN fail, so they have
        // to end before another attempt.
        for (sqlite3* db : g->m_baglantilar)
            if (!sqlite3_get_autocommit(db))
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return nullptr;
}

// ---------------------------------------------------------------- schema

const QStringList SEMA = {
    QStringLiteral("CREATE TABLE IF NOT EXISTS meta (anahtar TEXT PRIMARY KEY, deger TEXT)"),
    QStringLiteral("CREATE TABLE IF NOT EXISTS ayar (anahtar TEXT PRIMARY KEY, deger TEXT)"),
    QStringLiteral("CREATE TABLE IF NOT EXISTS personel ("
                   "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                   "ad TEXT NOT NULL, "
                   "tel TEXT, "
                   "gorev TEXT, "
                   "notlar TEXT, "
                   "ise_giris TEXT NOT NULL, "
                   "cikis TEXT, "
                   "aktif INTEGER NOT NULL DEFAULT 1, "
                   "olusturma TEXT)"),
    QStringLiteral("CREATE TABLE IF NOT EXISTS ucret ("
                   "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                   "personel_id INTEGER NOT NULL REFERENCES personel(id) ON DELETE CASCADE, "
                   "baslangic TEXT NOT NULL, "
                   "rirevor INTEGER NOT NULL, "
                   "UNIQUE (personel_id, baslangic))"),
    QStringLiteral("CREATE TABLE IF NOT EXISTS puantaj ("
                   "personel_id INTEGER NOT NULL REFERENCES personel(id) ON DELETE CASCADE, "
                   "tarih TEXT NOT NULL, "
                   "durum TEXT NOT NULL CHECK (durum IN ('geldi', 'yarim', 'mesai', 'gelmedi')), "
                   "mesai_dk INTEGER NOT NULL DEFAULT 0, "
                   "gunluk_dk INTEGER NOT NULL, "
                   "kaynak TEXT NOT NULL DEFAULT 'soru', "
                   "kayit TEXT, "
                   "PRIMARY KEY (personel_id, tarih))"),
    QStringLiteral("CREATE INDEX IF NOT EXISTS ix_puantaj_tarih ON puantaj(tarih)"),
    QStringLiteral("CREATE TABLE IF NOT EXISTS soru (tarih TEXT PRIMARY KEY, cevap TEXT NOT NULL)"),
    QStringLiteral("CREATE TABLE IF NOT EXISTS odeme ("
                   "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                   "personel_id INTEGER NOT NULL REFERENCES personel(id) ON DELETE CASCADE, "
                   "tarih TEXT NOT NULL, "
                   "tutar INTEGER NOT NULL, "
                   "sekil TEXT NOT NULL, "
                   "aciklama TEXT, "
                   "olusturma TEXT)"),
    QStringLiteral("CREATE INDEX IF NOT EXISTS ix_odeme_personel ON odeme(personel_id, tarih)"),
    QStringLiteral("CREATE TABLE IF NOT EXISTS duzeltme ("
                   "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                   "personel_id INTEGER NOT NULL REFERENCES personel(id) ON DELETE CASCADE, "
                   "tarih TEXT NOT NULL, "
                   "tutar INTEGER NOT NULL, "
                   "tur TEXT NOT NULL CHECK (tur IN ('devir', 'duzeltme')), "
                   "aciklama TEXT NOT NULL, "
                   "olusturma TEXT)"),
    QStringLiteral("CREATE INDEX IF NOT EXISTS ix_duzeltme_personel ON duzeltme(personel_id, tarih)"),
};

// These serve twice: _kur inserts them where the key is missing, and ayar falls back on them when
// a row is absent or null. Values are text, numbers and switches included.
const std::vector<std::pair<QString, QString>> VARSAYILAN_AYAR = {
    {QStringLiteral("soru_saati"), QStringLiteral("17:30")},
    {QStringLiteral("is_baslangic"), QStringLiteral("08:00")},
    {QStringLiteral("is_bitis"), QStringLiteral("17:00")},
    {QStringLiteral("mola_dk"), QStringLiteral("60")},
    {QStringLiteral("windows_ile_baslat"), QStringLiteral("1")},
};

// Reads the stored schema version as a whole number; an absent or empty value is 0.
static qint64 surum_oku(const std::optional<Deger>& satir)
{
    if (!satir || satir->bos())
        return 0;
    if (satir->tamsayiMi())
        return satir->tamsayi();
    const QString metin = satir->metin().trimmed();
    // Tested on the untrimmed text, so only a truly empty value counts as 0; one made of blanks
    // goes on and is rejected below for having no digits.
    if (satir->metin().isEmpty())
        return 0;
    QString rakamlar = metin;
    if (rakamlar.startsWith('+') || rakamlar.startsWith('-'))
        rakamlar.remove(0, 1);
    bool tamam = !rakamlar.isEmpty();
    // One sign and ASCII digits are accepted, so " 7 " and "+7" read as 7 while "7.0" is refused.
    // An unreadable version must not pass for 0, as the file would then be taken for an old one.
    for (const QChar c : rakamlar)
        tamam = tamam && c >= '0' && c <= '9';
    // toLongLong clears tamam again when the digits do not fit into 64 bits, so an overlong number
    // throws as well.
    const qint64 n = tamam ? metin.toLongLong(&tamam) : 0;
    if (!tamam)
        throw hata::BicimHatasi(QStringLiteral("Şema sürümü okunamadı: %1").arg(satir->metin()));
    return n;
}

// Throws when the file carries a higher schema version than this program knows. A new file has no
// meta table, so satir stays empty, counts as 0 and passes; querying meta directly would fail
// there.
void Veri::yeni_surum_denetimi()
{
    std::optional<Deger> satir;
    if (q1(QStringLiteral("SELECT name FROM sqlite_master WHERE name='meta'")))
        satir = deger(QStringLiteral("SELECT deger FROM meta WHERE anahtar='sema_surum'"));
    if (surum_oku(satir) > SEMA_SURUM)
        throw hata::YeniSurumHatasi(
            QStringLiteral("Bu veri dosyası programın daha yeni bir sürümüyle oluşturulmuş. Programı güncelleyin."));
}

void Veri::_kur()
{
    islem([this] {
        // Checked again inside the transaction: another program could have upgraded the file
        // between the constructor's check and the moment this one got the write lock.
        yeni_surum_denetimi();
        // Runs at each opening, so the statements must be repeatable, as IF NOT EXISTS makes them.
        // They do not alter a table that exists: a column added to SEMA would not reach older
        // files without a step of its own.
        for (const QString& ifade : SEMA)
            yaz(ifade);
        // OR IGNORE leaves a setting that already has a row as it is, so reopening does not undo
        // the user's choices.
        for (const auto& [anahtar, deger] : VARSAYILAN_AYAR)
            yaz(QStringLiteral("INSERT OR IGNORE INTO ayar (anahtar, deger) VALUES (?, ?)"), {anahtar, deger});
        yaz(QStringLiteral("INSERT OR REPLACE INTO meta (anahtar, deger) VALUES ('sema_surum', ?)"),
            {QString::number(SEMA_SURUM)});
        // Creation time and first day are written only when their rows are missing, so later
        // openings keep the original values; sema_surum above is rewritten each time.
        if (!q1(QStringLiteral("SELECT deger FROM meta WHERE anahtar='olusturma'")))
            yaz(QStringLiteral("INSERT INTO meta (anahtar, deger) VALUES ('olusturma', ?)"), {simdi()});
        if (!q1(QStringLiteral("SELECT deger FROM meta WHERE anahtar='ilk_gun'")))
            yaz(QStringLiteral("INSERT INTO meta (anahtar, deger) VALUES ('ilk_gun', ?)"), {bugun()});
    });
    // The set-up's statements run once; keep the cache for the statements that repeat.
    ifadeleri_kapat();
}

// ---------------------------------------------------------------- settings and metadata

std::optional<QString> Veri::ayar(const QString& anahtar, const std::optional<QString>& varsayilan)
{
    const auto d = deger(QStringLiteral("SELECT deger FROM ayar WHERE anahtar=?"), {anahtar});
    if (d && !d->bos())
        return d->metin();
    for (const auto& [k, v] : VARSAYILAN_AYAR)
        if (k == anahtar)
            return v;
    return varsayilan;
}

// Replaces the row if the key exists. The value is stored in its text form, so the number 60 is
// kept as "60" and ayar returns text.
void Veri::ayar_yaz(const QString& anahtar, const Deger& deger)
{
    yaz(QStringLiteral("INSERT OR REPLACE INTO ayar (anahtar, deger) VALUES (?, ?)"), {anahtar, deger.metin()});
}

// Unlike ayar, this has no built-in defaults: a missing or null value gives the caller's
// varsayilan.
std::optional<QString> Veri::meta(const QString& anahtar, const std::optional<QString>& varsayilan)
{
    const auto d = deger(QStringLiteral("SELECT deger FROM meta WHERE anahtar=?"), {anahtar});
    if (d && !d->bos())
        return d->metin();
    return varsayilan;
}

void Veri::meta_yaz(const QString& anahtar, const Deger& deger)
{
    yaz(QStringLiteral("INSERT OR REPLACE INTO meta (anahtar, deger) VALUES (?, ?)"), {anahtar, deger.metin()});
}

// ---------------------------------------------------------------- helpers

QString tr_kucuk(const QString& s)
{
    QString t = s;
    t.replace(QChar(0x0130), QChar('i'));
    t.replace(QChar('I'), QChar(0x0131));
    return t.toLower();
}

// Null stays null instead of becoming an empty text, matching what trl does in SQL.
std::optional<QString> tr_kucuk(const Deger& s)
{
    if (s.bos())
        return std::nullopt;
    return tr_kucuk(s.metin());
}

namespace {
std::mutex saatKilidi;
Saat& saat()
{
    static Saat s;
    return s;
}
} // namespace

// Replaces the clock for the whole process; an empty Saat brings the system clock back.
void saat_ayarla(Saat s)
{
    std::lock_guard<std::mutex> k(saatKilidi);
    saat() = std::move(s);
}

QDateTime su_an()
{
    Saat s;
    {
        // The clock is copied under the mutex and called after its release, so one that takes
        // long, or calls saat_ayarla itself, does not block on it.
        std::lock_guard<std::mutex> k(saatKilidi);
        s = saat();
    }
    return s ? s() : QDateTime::currentDateTime();
}

// Fixed-width fields from year down to second, as in "2024-03-05 09:07:00", make the text order
// the same as the time order.
QString simdi()
{
    return su_an().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
// Gives the form "2024-03-05", the ten characters that SatirOkuyucu::tarih reads back.
QString bugun()
{
    return su_an().date().toString(Qt::ISODate);
}

} // namespace veri
