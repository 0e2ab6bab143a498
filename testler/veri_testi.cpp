// The database handle: transactions, statements, the set-up of a file and the settings.
#include "ortak/yardimci.h"

#include "cekirdek/veri.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sqlite3.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <stdexcept>

using veri::Deger;
using veri::Veri;

// Tests the Veri handle on real SQLite files: nested islem blocks and their rollback, statements,
// shared read views, set-up and version check at opening, refusal to write once the file at its
// path has changed, error texts and settings. A test takes a GeciciVeri when a ready file will do,
// and a path in a QTemporaryDir when it must shape the file before the handle opens it or swap it
// afterwards. Iz records what the handle's connection runs, while Ham works from outside to build
// files, hold locks and read results. After a failure, kilit_bos, derinlik and the row counts show
// what state was left.
Q_DECLARE_METATYPE(veri::Deger)

namespace {

// Records every statement SQLite runs on a connection.
class Iz
{
public:
    // SQLite keeps the address of this object and hands it back to geri for each statement, so the
    // recorder has to stay where it was built.
    explicit Iz(sqlite3* db) : m_db(db) { sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &geri, this); }
    // An empty mask and a null callback stop the tracing; otherwise a connection that outlives the
    // recorder would go on calling geri with a dead pointer.
    ~Iz() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    QStringList ifadeler;
    // Counts entries equal to the whole text, not ones that merely contain it, so the SQL must be
    // spelled exactly as it was run.
    int say(const char* sql) const { return int(ifadeler.count(QString::fromUtf8(sql))); }

private:
    // For a statement event the last argument points to the SQL text before values are filled in.
    // Recorded statements therefore show question marks, which ekle_ve_guncelle relies on. The
    // text is copied because the pointer belongs to SQLite.
    static int geri(unsigned, void* ctx, void*, void* x)
    {
        static_cast<Iz*>(ctx)->ifadeler << QString::fromUtf8(static_cast<const char*>(x));
        return 0;
    }
    sqlite3* m_db;
};

// A second, plain connection to a file, for building odd files and holding locks.
class Ham
{
public:
    // Opening creates the file if there is none yet, which is how tests build a database without
    // going through the set-up in Veri.
    explicit Ham(const QString& yol)
    {
        if (sqlite3_open(yol.toUtf8().constData(), &m_db) != SQLITE_OK)
            throw std::runtime_error("açılamadı");
    }
    ~Ham() { sqlite3_close(m_db); }
    // Runs one or more statements separated by semicolons and discards their rows. A failure
    // becomes an exception, so a test cannot go on with a file that was only half built.
    void calistir(const char* sql)
    {
        char* e = nullptr;
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &e) != SQLITE_OK) {
            // The message is SQLite's own allocation: it is copied first, then freed before the
            // throw leaves the function.
            const std::string m = e ? e : "?";
            sqlite3_free(e);
            throw std::runtime_error(m);
        }
    }
    // Returns the first column of the first row as text. No row, a NULL and a statement that does
    // not compile all give an empty string, so callers compare with a text that is not empty.
    QString metin(const char* sql)
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr);
        QString s;
        if (sqlite3_step(st) == SQLITE_ROW)
            s = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return s;
    }

private:
    sqlite3* m_db = nullptr;
};

// A missing file reads as empty bytes, so a test can compare before and after even when nothing
// lies at the path.
QByteArray baytlar(const QString& yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

qint64 say(Veri& v, const QString& tablo)
{
    // A table name cannot be bound as a parameter, so it is joined into the SQL. count(*) yields
    // one row even for an empty table, which is why the result is used without a check.
    return v.deger(QStringLiteral("SELECT count(*) FROM ") + tablo)->tamsayi();
}

QStringList adlar(Veri& v, const char* tur)
{
    QStringList l;
    // The name filter drops SQLite's internal objects, such as the automatic key indexes, and
    // leaves what the schema creates by name.
    for (const auto& s : v.q(QStringLiteral("SELECT name FROM sqlite_master WHERE type=? AND name NOT LIKE 'sqlite_%' "
                                            "ORDER BY name"),
                             {tur}))
        l << s[0].metin();
    return l;
}

// In alphabetical order, as adlar returns them; a new table must be put in its place in the order,
// not at the end.
const QStringList TABLOLAR = {"ayar", "duzeltme", "meta", "odeme", "personel", "puantaj", "soru", "ucret"};
const QStringList DIZINLER = {"ix_duzeltme_personel", "ix_odeme_personel", "ix_puantaj_tarih"};

// Whether another thread can take the handle's lock right now.
bool kilit_bos(Veri& v)
{
    bool bos = false;
    // The attempt is made on a separate thread, because a try from the thread that may itself hold
    // the lock would not show whether others are shut out.
    std::unique_ptr<QThread> t(QThread::create([&] {
        bos = v.kilit().tryLock();
        // A lock that was obtained must be released by the same thread, or the check itself would
        // leave the handle locked.
        if (bos)
            v.kilit().unlock();
    }));
    t->start();
    // Waiting for the end makes it correct to read bos and keeps the captured references alive
    // while the thread runs.
    t->wait();
    return bos;
}

void kisi_ekle(Veri& v, qint64 id)
{
    // Foreign keys are switched on, so a person must exist before pay, attendance, payment or
    // correction rows can refer to one.
    v.yaz(QStringLiteral("INSERT INTO personel (id, ad, ise_giris) VALUES (?, 'Ayşe', '2026-01-01')"), {id});
}

// The files under the data file's names: the file and its companions.
QStringList veri_dosyalari(const QTemporaryDir& d)
{
    // The pattern also catches companions such as -wal, -shm and -journal, while yan.zvrk, which
    // tests place beside the data file, does not match.
    return QDir(d.path()).entryList({QStringLiteral("rirevor.zvrk*")}, QDir::Files, QDir::Name);
}

// What the refusal of a write to a file that is no longer the open one says.
QString degisti_metni(const QString& yol)
{
    return QStringLiteral("Veri dosyası program çalışırken taşındı, silindi ya da başka bir dosyayla değiştirildi; "
                          "hiçbir şey kaydedilmedi. Dosyayı yerine koyup programı yeniden başlatın: ") +
           QDir::toNativeSeparators(yol);
}

// Whether f was refused with exactly that error.
template <class F> bool reddedildi(F f, const QString& yol)
{
    // True needs the right type, the full sentence and the code SQLITE_READONLY_DBMOVED together.
    // Any other outcome is logged first, because a bare false would not tell the reader of a
    // failed test what happened instead.
    try {
        f();
    } catch (const hata::DosyaDegistiHatasi& e) {
        if (e.metin() == degisti_metni(yol) && e.kod() == SQLITE_READONLY_DBMOVED)
            return true;
        qWarning() << e.kod() << e.metin();
        return false;
    } catch (const std::exception& e) {
        qWarning() << "başka bir hata:" << e.what();
        return false;
    }
    // Reached only when f returned without throwing, so the write was accepted.
    qWarning() << "yazma reddedilmedi";
    return false;
}

// The soru days of a copy of the file at yol, read as a later start would.
QString kopyadaki_gunler(const QString& yol)
{
    QTemporaryDir d;
    const QString kopya = d.filePath(QStringLiteral("kopya.zvrk"));
    // Only the main file is copied, not its log. Days that are still in the -wal are missing from
    // the answer, which is what lets the caller see whether the file is complete by itself.
    if (!QFile::copy(yol, kopya))
        return QStringLiteral("kopyalanamadı");
    Ham h(kopya);
    // The rows are sorted in an inner query so that the joined text comes in date order and can be
    // compared as a whole.
    return h.metin("SELECT group_concat(tarih, ' ') FROM (SELECT tarih FROM soru ORDER BY tarih)");
}

} // namespace

class VeriTesti : public QObject
{
    Q_OBJECT

private slots:
    // ------------------------------------------------------------ transactions

    void ic_ice_bloklar_tek_islemdir()
    {
        test::GeciciVeri g;
        Veri& v = g.v();
        QList<int> derinlikler;
        // Set up after the handle has opened, so the list starts with the statements of the block
        // and not with those of the set-up.
        Iz iz(v.db());
        const QString sonuc = v.islem([&] {
            derinlikler << v.derinlik();
            v.yaz(QStringLiteral("INSERT INTO soru VALUES ('2026-01-01', 'a')"));
            // A block may take the handle as an argument or take nothing; both forms are used
            // here, and both work on the same connection and depth.
            v.islem([&](Veri& ic) {
                derinlikler << ic.derinlik();
                ic.islem([&] {
                    derinlikler << v.derinlik();
                    v.yaz(QStringLiteral("INSERT INTO soru VALUES ('2026-01-02', 'b')"));
                });
                derinlikler << v.derinlik();
            });
            derinlikler << v.derinlik();
            // A value that outlives the block: the result must be a copy, not a
            // reference into the block's own storage.
            return QStringLiteral("bu metin bloğun dışında da yaşamalı, kısa dize eniyilemesine sığmaz");
        });
        derinlikler << v.derinlik();
        // One entry on the way into each level, 1, 2 and 3, then 2 and 1 on the way out, and 0
        // after the outermost block has ended.
        QCOMPARE(derinlikler, (QList<int>{1, 2, 3, 2, 1, 0}));
        QCOMPARE(sonuc, QStringLiteral("bu metin bloğun dışında da yaşamalı, kısa dize eniyilemesine sığmaz"));
        // Inner blocks only raise the depth. The outermost one alone sends BEGIN IMMEDIATE and
        // COMMIT, and they are the first and last statements recorded.
        QCOMPARE(iz.say("BEGIN IMMEDIATE"), 1);
        QCOMPARE(iz.say("COMMIT"), 1);
        QCOMPARE(iz.say("ROLLBACK"), 0);
        QCOMPARE(iz.ifadeler.first(), QStringLiteral("BEGIN IMMEDIATE"));
        QCOMPARE(iz.ifadeler.last(), QStringLiteral("COMMIT"));
        QCOMPARE(say(v, "soru"), 2);
        QCOMPARE(v.islem([&] { return say(v, "soru"); }), 2);
    }

    void disari_cikan_hata_hepsini_geri_alir()
    {
        test::GeciciVeri g;
        Veri& v = g.v();
        Iz iz(v.db());
        try {
            v.islem([&] {
                v.yaz(QStringLiteral("INSERT INTO soru VALUES ('2026-01-01', 'a')"));
                v.islem([&] {
                    v.ayar_yaz(QStringLiteral("soru_saati"), QStringLiteral("19:00"));
                    v.islem([&] {
                        v.yaz(QStringLiteral("INSERT INTO soru VALUES ('2026-01-02', 'b')"));
                        // Thrown at depth 3. The two inner blocks let it pass without a statement,
                        // and the outermost one rolls back once and hands on the same error.
                        throw DegerHatasi(QStringLiteral("Tarih geçersiz."));
                    });
                });
            });
            QFAIL("hata dışarı çıkmadı");
        } catch (const DegerHatasi& e) {
            QCOMPARE(e.metin(), QStringLiteral("Tarih geçersiz."));
        }
        QCOMPARE(iz.say("BEGIN IMMEDIATE"), 1);
        QCOMPARE(iz.say("ROLLBACK"), 1);
        QCOMPARE(iz.say("COMMIT"), 0);
        QCOMPARE(iz.ifadeler.last(), QStringLiteral("ROLLBACK"));
        QCOMPARE(v.derinlik(), 0);
        QVERIFY(kilit_bos(v));
        QCOMPARE(say(v, "soru"), 0);
        // The setting was written one level down and is undone as well, so the value from the
        // set-up is back.
        QCOMPARE(v.ayar(QStringLiteral("soru_saati")), QStringLiteral("17:30"));
    }

    // Inner blocks are not savepoints. An error caught inside the outer block ends the inner one
    // but undoes nothing it wrote before, and the outer block can still commit.
    void yakalanan_ic_hata_islemi_bozmaz()
    {
        test::GeciciVeri g;
        Veri& v = g.v();
        Iz iz(v.db());
        v.islem([&] {
            v.yaz(QStringLiteral("INSERT INTO soru VALUES ('2026-01-01', 'a')"));
            try {
                v.islem([&] {
                    v.yaz(QStringLiteral("INSERT INTO soru VALUES ('2026-01-02', 'b')"));
                    // the same key again: SQLite refuses, the error leaves the inner block
                    v.yaz(QStringLiteral("INSERT INTO soru VALUES ('2026-01-02', 'c')"));
                });
            } catch (const hata::VeritabaniHatasi& e) {
                // kod gives SQLite's extended code, which names the kind of constraint; temelKod,
                // used elsewhere, gives the basic one.
                QCOMPARE(e.kod(), SQLITE_CONSTRAINT_PRIMARYKEY);
            }
            // The depth must come back to 1 when an error leaves an inner block. Left at 2, the
            // outer block would not see itself as the outermost and would not commit.
            QCOMPARE(v.derinlik(), 1);
            try {
                v.islem([] { throw DegerHatasi(QStringLiteral("iç")); });
            } catch (const DegerHatasi&) {
            }
            v.yaz(QStringLiteral("INSERT INTO soru VALUES ('2026-01-03', 'd')"));
        });
        QCOMPARE(iz.say("ROLLBACK"), 0);
        QCOMPARE(iz.say("COMMIT"), 1);
        // The row of 2 January stays although its block failed on the second insert, so 1, 2 and 3
        // January make three.
        QCOMPARE(v.q(QStringLiteral("SELECT tarih FROM soru ORDER BY tarih")).size(), 3);
        // and it is on disk, not only in this connection
        g.yeniden_ac();
        QCOMPARE(say(g.v(), "soru"), 3);
    }

    void baska_is_parcacigi_islemin_bitmesini_bekler()
    {
        test::GeciciVeri g;
        Veri& v = g.v();
        // Guards the event list only. It is separate from the handle's lock, so recording an event
        // does not decide which thread goes first.
        QMutex m;
        QStringList olaylar;
        auto kaydet = [&](const QString& s) {
            QMutexLocker l(&m);
            olaylar << s;
        };
        // Released by B just before it asks for its block. A waits for it inside its own block, so
        // B is certainly running while A holds the transaction.
        QSemaphore giriyor;
        // Starts at -1 so that a B that never read can be told from one that read zero rows.
        std::atomic<qint64> gordugu{-1};
        std::unique_ptr<QThread> b(QThread::create([&] {
            giriyor.release();
            v.islem([&] {
                kaydet(QStringLiteral("B girdi"));
                gordugu = say(v, "soru");
                v.yaz(QStringLiteral("INSERT INTO soru VALUES ('2026-01-09', 'b')"));
            });
        }));
        v.islem([&] {
            v.yaz(QStringLiteral("INSERT INTO soru VALUES ('2026-01-01', 'a')"));
            b->start();
            giriyor.acquire();
            // give B every chance to slip in between our statements
            QThread::msleep(50);
            v.yaz(QStringLiteral("INSERT INTO soru VALUES ('2026-01-02', 'a')"));
            kaydet(QStringLiteral("A bitiriyor"));
        });
        // The wait has a limit, so a deadlock between the two threads is reported as a failure
        // instead of hanging the run.
        QVERIFY(b->wait(10000));
        QCOMPARE(olaylar, (QStringList{"A bitiriyor", "B girdi"}));
        // B must see both of A's rows. One would mean it got in between A's statements, and zero
        // that it read before them.
        QCOMPARE(gordugu.load(), 2);
        QCOMPARE(say(v, "soru"), 3);
    }

    void basarisiz_commit_acik_islem_birakmaz()
    {
        test::GeciciVeri g;
        Veri& v = g.v();
        try {
            v.islem([&] {
                // Puts off the foreign key check until COMMIT. The pay row for the missing person
                // 999 is then accepted at first, and it is the COMMIT that fails, not the insert.
                v.yaz(QStringLiteral("PRAGMA defer_foreign_keys = ON"));
                v.yaz(QStringLiteral("INSERT INTO soru VALUES ('2026-01-01', 'a')"));
                v.yaz(QStringLiteral(
                    "INSERT INTO ucret (personel_id, baslangic, rirevor) VALUES (999, '2026-01-01', 1)"));
            });
            QFAIL("COMMIT başarılı sayıldı");
        } catch (const hata::VeritabaniHatasi& e) {
            QCOMPARE(e.kod(), SQLITE_CONSTRAINT_FOREIGNKEY);
        }
        // SQLite leaves the transaction open when COMMIT fails on a deferred key, so the handle
        // has to roll back itself. A value other than zero means that no transaction is open.
        QVERIFY(sqlite3_get_autocommit(v.db()) != 0);
        QCOMPARE(v.derinlik(), 0);
        QVERIFY(kilit_bos(v));
        // The soru row was valid by itself but belonged to the same block, so it is gone too.
        QCOMPARE(say(v, "soru"), 0);
        // The handle goes on normally: a single write commits, a block begins.
        v.yaz(QStringLiteral("INSERT INTO soru VALUES ('2026-01-05', 'b')"));
        v.islem([&] { v.yaz(QStringLiteral("INSERT INTO soru VALUES ('2026-01-06', 'c')")); });
        g.yeniden_ac();
        // Reopening shows that the writes of 5 and 6 January reached the file and were not left in
        // some unfinished transaction.
        QCOMPARE(say(g.v(), "soru"), 2);
    }

    void sqlite_islemi_kendisi_bitirdiyse_asil_hata_ulasir()
    {
        // An interrupted write makes SQLite roll the whole transaction back by
        // itself; the caller must see the interrupt, not a failed ROLLBACK.
        test::GeciciVeri g;
        Veri& v = g.v();
        try {
            v.islem([&] {
                v.yaz(QStringLiteral("INSERT INTO soru VALUES ('2026-01-01', 'a')"));
                // one interrupt only: a ROLLBACK that follows must not be cut short too
                static std::atomic<bool> kes;
                kes = true;
                // The handler is called about once per instruction. The first call finds kes set,
                // clears it and returns 1, which interrupts; later calls return 0. The flag is
                // static because a lambda handed to a C function cannot capture anything.
                sqlite3_progress_handler(
                    v.db(), 1, [](void*) { return kes.exchange(false) ? 1 : 0; }, nullptr);
                // personel is empty, so this insert would simply add nothing if left alone; an
                // error here can only come from the interrupt.
                v.yaz(QStringLiteral("INSERT INTO soru SELECT '2027-01-01', 'x' FROM personel"));
            });
            QFAIL("hata dışarı çıkmadı");
        } catch (const hata::VeritabaniHatasi& e) {
            // Taken off before the checks, so that the statements they run are not passed through
            // the handler.
            sqlite3_progress_handler(v.db(), 0, nullptr, nullptr);
            QCOMPARE(e.temelKod(), SQLITE_INTERRUPT);
        }
        sqlite3_progress_handler(v.db(), 0, nullptr, nullptr);
        QCOMPARE(v.derinlik(), 0);
        // The transaction that SQLite ended by itself must also count as ended in the handle:
        // depth 0, nothing open and no row kept.
        QVERIFY(sqlite3_get_autocommit(v.db()) != 0);
        QCOMPARE(say(v, "soru"), 0);
    }

    void baslatilamayan_islem_blogu_calistirmaz()
    {
        test::GeciciVeri g;
        Veri& v = g.v();
        Ham diger(g.yol());
        diger.calistir("PRAGMA busy_timeout = 0");
        diger.calistir("BEGIN IMMEDIATE");
        // Turns off the handle's waiting, so the refusal comes at once instead of after the busy
        // timeout.
        sqlite3_busy_timeout(v.db(), 0);
        bool calisti = false;
        try {
            v.islem([&] { calisti = true; });
            QFAIL("BEGIN IMMEDIATE başarılı sayıldı");
        } catch (const hata::VeritabaniHatasi& e) {
            QCOMPARE(e.temelKod(), SQLITE_BUSY);
        }
        // If BEGIN IMMEDIATE fails, the body must not run, since its writes would take effect one
        // by one outside a transaction. Depth and lock are put back as if the block had never been
        // entered.
        QVERIFY(!calisti);
        QCOMPARE(v.derinlik(), 0);
        QVERIFY(kilit_bos(v));
        diger.calistir("ROLLBACK");
        // The same handle works again as soon as the other connection lets go; a failed start
        // leaves nothing to repair.
        v.islem([&] { calisti = true; });
        QVERIFY(calisti);
    }

    // ------------------------------------------------------------ statements

    void deger_satirin_varligina_bakar_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("satir_var");
        QTest::addColumn<Deger>("beklenen");
        QTest::newRow("sıfır") << "SELECT 0" << true << Deger(0);
        QTest::newRow("boş metin") << "SELECT ''" << true << Deger("");
        // A row that holds NULL and no row at all are different answers: here the optional is
        // filled with an empty Deger, in the next row it has no value.
        QTest::newRow("NULL") << "SELECT NULL" << true << Deger();
        QTest::newRow("satır yok") << "SELECT 1 WHERE 0" << false << Deger();
        QTest::newRow("ilk satır") << "SELECT x FROM (SELECT 3 AS x UNION ALL SELECT 1) ORDER BY x" << true << Deger(1);
    }
    void deger_satirin_varligina_bakar()
    {
        QFETCH(QString, sql);
        QFETCH(bool, satir_var);
        QFETCH(Deger, beklenen);
        test::GeciciVeri g;
        const auto d = g->deger(sql);
        QCOMPARE(d.has_value(), satir_var);
        if (d) {
            // The type is compared as well as the value, so a zero, an empty text and a NULL
            // cannot stand in for one another.
            QCOMPARE(d->tur(), beklenen.tur());
            QVERIFY(*d == beklenen);
        }
    }

    void q_ve_q1()
    {
        test::GeciciVeri g;
        Veri& v = g.v();
        QVERIFY(v.q(QStringLiteral("SELECT * FROM soru")).isEmpty());
        QVERIFY(!v.q1(QStringLiteral("SELECT * FROM soru")));
        // The later date goes in first, so the earlier one can only come out on top through the
        // ORDER BY.
        v.yaz(QStringLiteral("INSERT INTO soru VALUES (?, ?)"), {"2026-02-02", "b"});
        v.yaz(QStringLiteral("INSERT INTO soru VALUES (?, ?)"), {"2026-02-01", "a"});
        const auto s = v.q1(QStringLiteral("SELECT tarih AS gun, cevap FROM soru ORDER BY tarih"));
        QVERIFY(s);
        QCOMPARE(s->size(), 2);
        // A column is found by the name the query gives it, here the alias gun, or by its position
        // counted from 0.
        QCOMPARE((*s)["gun"].metin(), QStringLiteral("2026-02-01"));
        QCOMPARE((*s)[1].metin(), QStringLiteral("a"));
        QCOMPARE(s->sutunlar(), (QStringList{"gun", "cevap"}));
        // SELECT * carries the columns in the schema's order
        const auto p = v.q1(QStringLiteral("SELECT * FROM puantaj"));
        QVERIFY(!p);
        kisi_ekle(v, 1);
        const auto kisi = v.q1(QStringLiteral("SELECT * FROM personel"));
        // SELECT * follows the order of the schema, so a column added anywhere but at the end
        // would shift the positions after it.
        QCOMPARE(kisi->sutunlar(),
                 (QStringList{"id", "ad", "tel", "gorev", "notlar", "ise_giris", "cikis", "aktif", "olusturma"}));
        QVERIFY((*kisi)["tel"].bos());
        QCOMPARE((*kisi)["aktif"].tamsayi(), 1);
    }

    void ekle_ve_guncelle()
    {
        test::GeciciVeri g;
        Veri& v = g.v();
        Iz iz(v.db());
        const qint64 id = v.ekle(QStringLiteral("personel"), {{"ad", "Ali"}, {"ise_giris", "2026-01-01"}});
        // The column list follows the order of the given pairs and the values are bound, not
        // written into the SQL. As the last recorded statement it also shows that a single insert
        // sends no COMMIT of its own.
        QCOMPARE(iz.ifadeler.last(), QStringLiteral("INSERT INTO personel (ad,ise_giris) VALUES (?,?)"));
        QCOMPARE(id, 1);
        QCOMPARE(v.ekle(QStringLiteral("personel"), {{"ad", "Veli"}, {"ise_giris", "2026-01-01"}}), 2);

        v.guncelle(QStringLiteral("personel"), id, {{"aktif", 0}, {"cikis", "2026-03-01"}});
        QCOMPARE(iz.ifadeler.last(), QStringLiteral("UPDATE personel SET aktif=?,cikis=? WHERE id=?"));
        QCOMPARE(v.deger(QStringLiteral("SELECT cikis FROM personel WHERE id=?"), {id})->metin(),
                 QStringLiteral("2026-03-01"));

        const int once = int(iz.ifadeler.size());
        v.guncelle(QStringLiteral("personel"), id, {});
        // An empty set of changes must send no statement, because an UPDATE without assignments is
        // not valid SQL.
        QCOMPARE(int(iz.ifadeler.size()), once);

        // An id that does not exist is neither an error nor a reason to insert: the update matches
        // no row.
        v.guncelle(QStringLiteral("personel"), 77, {{"ad", "Kimse"}});
        QCOMPARE(v.deger(QStringLiteral("SELECT count(*) FROM personel WHERE ad='Kimse'"))->tamsayi(), 0);

        QVERIFY_THROWS_EXCEPTION(hata::VeritabaniHatasi, v.ekle(QStringLiteral("personel"), {}));
        // an id is never given out twice, even after the highest row is gone
        v.yaz(QStringLiteral("DELETE FROM personel WHERE id=2"));
        // Rows 1 and 2 existed and 2 was deleted. A plain row id would be handed out as 2 again;
        // the schema makes it 3, so old references cannot end up pointing at a new person.
        QCOMPARE(v.ekle(QStringLiteral("personel"), {{"ad", "Can"}, {"ise_giris", "2026-01-01"}}), 3);
    }

    void kapat_iki_kez_sorunsuzdur()
    {
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("rirevor.zvrk"));
        Veri v(yol);
        v.yaz(QStringLiteral("INSERT INTO soru VALUES ('2026-01-01', 'a')"));
        // While the handle is open the row sits in the write-ahead log, so the check after closing
        // has something to prove.
        QVERIFY(QFile::exists(yol + QStringLiteral("-wal")));
        v.kapat();
        QVERIFY(!v.db());
        // A second close finds no connection and must do nothing, which lets an explicit close be
        // followed by the destructor's.
        v.kapat();
        // the log went into the file
        QVERIFY(!QFile::exists(yol + QStringLiteral("-wal")) || QFileInfo(yol + QStringLiteral("-wal")).size() == 0);
        // A closed handle answers with its own exception type, for statements and blocks alike,
        // and the failed block leaves the depth at 0.
        QVERIFY_THROWS_EXCEPTION(hata::VeritabaniHatasi, v.q(QStringLiteral("SELECT 1")));
        QVERIFY_THROWS_EXCEPTION(hata::VeritabaniHatasi, v.islem([] {}));
        QCOMPARE(v.derinlik(), 0);
        Ham h(yol);
        QCOMPARE(h.metin("SELECT count(*) FROM soru"), QStringLiteral("1"));
        // The journal mode is stored in the file itself, so a plain connection finds it; the
        // foreign key switch is not.
        QCOMPARE(h.metin("PRAGMA journal_mode"), QStringLiteral("wal"));
        QCOMPARE(h.metin("PRAGMA foreign_keys"), QStringLiteral("0")); // per connection; ours switches it on
    }

    // ------------------------------------------------------------ shared read views

    void ortak_okuma_tek_durumu_gorur()
    {
        test::GeciciVeri g;
        g->yaz(QStringLiteral("INSERT INTO soru VALUES ('2026-01-01', 'a')"));
        // A second handle on the same file plays the part of another program, because its commits
        // come from a different connection.
        Veri yazan(g.yol());
        auto yaz = [&](int gun) {
            yazan.yaz(QStringLiteral("INSERT INTO soru VALUES (?, 'b')"), {QDate(2026, 2, gun)});
        };
        // Another program commits once between the first connection's read
        // and the others': the view is taken again.
        int kez = 0;
        // The hook runs between the first connection's read and the others'. The first time it
        // commits a row, so the connections would disagree and the attempt is dropped; the second
        // time it does nothing and the view stands, hence two calls in all.
        Veri::_ortak_okuma_kancasi([&] {
            if (kez++ == 0)
                yaz(1);
        });
        const auto o = g->ortak_okuma(3);
        // The hook is shared by all handles and refers to local variables. It is cleared before
        // the checks, because a failed check returns from the test at once.
        Veri::_ortak_okuma_kancasi({});
        QVERIFY(o);
        QCOMPARE(o->size(), 3);
        QCOMPARE(kez, 2);
        // Asks each connection of the view separately; equal counts show that they all look at the
        // same state of the file.
        auto sayilar = [&] {
            QList<qint64> l;
            for (int i = 0; i < o->size(); ++i)
                o->her_satir(i, QStringLiteral("SELECT count(*) FROM soru"), {},
                             [&](const veri::SatirOkuyucu& s) { l.push_back(s.tamsayi(0)); });
            return l;
        };
        // The first row and the one committed by the hook make 2 on every connection.
        QCOMPARE(sayilar(), QList<qint64>({2, 2, 2}));
        // Later commits, ours included, stay out of the view.
        yaz(2);
        g->yaz(QStringLiteral("INSERT INTO soru VALUES ('2026-03-01', 'c')"));
        QCOMPARE(sayilar(), QList<qint64>({2, 2, 2}));
        // The handle itself sees everything: the 2 rows of the view, one more from the other
        // program and one of its own.
        QCOMPARE(g->deger(QStringLiteral("SELECT count(*) FROM soru"))->tamsayi(), 4);
        // Read-only, with the handle's own function and errors.
        QString kucuk;
        // The SQL function trl is registered per connection, so the view's connections need it as
        // well as the main one.
        o->her_satir(1, QStringLiteral("SELECT trl(?)"), {QStringLiteral("IŞIK")},
                     [&](const veri::SatirOkuyucu& s) { kucuk = s.metin(0); });
        QCOMPARE(kucuk, QStringLiteral("ışık"));
        // A write through the view is refused with the same error type as a faulty statement, so
        // callers need one handler for both.
        QVERIFY_THROWS_EXCEPTION(hata::VeritabaniHatasi,
                                 o->her_satir(2, QStringLiteral("INSERT INTO soru VALUES ('2026-04-01', 'd')"), {},
                                              [](const veri::SatirOkuyucu&) {}));
        QVERIFY_THROWS_EXCEPTION(hata::VeritabaniHatasi, o->her_satir(0, QStringLiteral("SELECT yok FROM soru"), {},
                                                                      [](const veri::SatirOkuyucu&) {}));
    }

    void ortak_okuma_olmayan_durumlar()
    {
        test::GeciciVeri g;
        {
            // Writers that never stop committing.
            Veri yazan(g.yol());
            // Moves the date on by one day per call, so each commit adds a new key and does not
            // fail on the one before.
            int kez = 0;
            Veri::_ortak_okuma_kancasi([&] {
                yazan.yaz(QStringLiteral("INSERT INTO soru VALUES (?, 'b')"), {QDate(2026, 1, 1).addDays(kez++)});
            });
            // The state changes during every attempt. After some tries the handle gives up and
            // returns nothing instead of looping without end, and callers must be ready for that.
            QVERIFY(!g->ortak_okuma(2));
            Veri::_ortak_okuma_kancasi({});
            QVERIFY(kez > 1);
        }
        // Our own open transaction: its rows are seen only by our connection.
        g->islem([&] { QVERIFY(!g->ortak_okuma(2)); });
        QVERIFY(g->ortak_okuma(2));
        // Outside write-ahead-log mode.
        g->q(QStringLiteral("PRAGMA journal_mode = DELETE"));
        QVERIFY(!g->ortak_okuma(2));
    }

    // ------------------------------------------------------------ Turkish lower case

    void tr_kucuk_data()
    {
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("İSTANBUL") << "İSTANBUL"
                                  << "istanbul";
        QTest::newRow("IŞIK") << "IŞIK"
                              << "ışık";
        QTest::newRow("Çağrı") << "Çağrı"
                               << "çağrı";
        QTest::newRow("I") << "I"
                           << "ı";
        // The general Unicode rule turns this letter into an i followed by a combining dot. The
        // expected result is the single letter, so that it equals an i typed on the keyboard.
        QTest::newRow("İ") << "İ"
                           << "i";
        QTest::newRow("küçük") << "zaten küçük"
                               << "zaten küçük";
        QTest::newRow("ÖĞÜŞÇ") << "ÖĞÜŞÇ"
                               << "öğüşç";
        QTest::newRow("boş") << ""
                             << "";
    }
    void tr_kucuk()
    {
        QFETCH(QString, girdi);
        QFETCH(QString, beklenen);
        QCOMPARE(veri::tr_kucuk(girdi), beklenen);
        // The same rule can be reached in three ways, for a text, for a Deger and as trl in SQL,
        // and they must agree; otherwise a search term lowered in the program would miss a column
        // lowered in the database.
        QCOMPARE(veri::tr_kucuk(Deger(girdi)), std::optional<QString>(beklenen));
        test::GeciciVeri g;
        QCOMPARE(g->deger(QStringLiteral("SELECT trl(?)"), {girdi})->metin(), beklenen);
    }

    void tr_kucuk_sayi_ve_yok()
    {
        // A number comes back as its text, while a missing value stays missing and does not turn
        // into an empty string.
        QCOMPARE(veri::tr_kucuk(Deger(12)), std::optional<QString>(QStringLiteral("12")));
        QCOMPARE(veri::tr_kucuk(Deger()), std::nullopt);
        test::GeciciVeri g;
        QVERIFY(g->deger(QStringLiteral("SELECT trl(NULL)"))->bos());
        const auto s = g->q1(QStringLiteral("SELECT trl(12), typeof(trl(12))"));
        QCOMPARE((*s)[0].metin(), QStringLiteral("12"));
        QCOMPARE((*s)[1].metin(), QStringLiteral("text"));
        // SQLite's own lower() leaves Turkish capitals alone; trl is why we have one
        QCOMPARE(
            g->deger(QStringLiteral("SELECT count(*) FROM (SELECT 'IŞIK' AS a) WHERE trl(a) = ?"), {"ışık"})->tamsayi(),
            1);
    }

    // ------------------------------------------------------------ set-up of a file

    void yeni_dosya_kurulur()
    {
        // Declared before the file, because the set-up stamps creation time and first day from
        // this clock.
        test::SabitSaat saat(QStringLiteral("2026-03-04 10:05:06"));
        test::GeciciVeri g;
        Veri& v = g.v();
        QCOMPARE(adlar(v, "table"), TABLOLAR);
        QCOMPARE(adlar(v, "index"), DIZINLER);
        QCOMPARE(say(v, "ayar"), 5);
        // The defaults are written as real rows, so they are read with SQL here. ayar would give
        // the same answers from the built-in values even if the rows were missing.
        for (const auto& [anahtar, deger] : veri::VARSAYILAN_AYAR)
            QCOMPARE(v.deger(QStringLiteral("SELECT deger FROM ayar WHERE anahtar=?"), {anahtar})->metin(), deger);
        QCOMPARE(say(v, "meta"), 3);
        QCOMPARE(v.meta(QStringLiteral("sema_surum")), QStringLiteral("2"));
        QCOMPARE(v.meta(QStringLiteral("olusturma")), QStringLiteral("2026-03-04 10:05:06"));
        QCOMPARE(v.meta(QStringLiteral("ilk_gun")), QStringLiteral("2026-03-04"));
        // Foreign keys are off by default in SQLite and apply per connection, so the handle has to
        // switch them on at every opening.
        QCOMPARE(v.deger(QStringLiteral("PRAGMA foreign_keys"))->tamsayi(), 1);
        QCOMPARE(v.deger(QStringLiteral("PRAGMA journal_mode"))->metin(), QStringLiteral("wal"));
        QCOMPARE(v.yol(), QDir::cleanPath(g.yol()));
    }

    void yeniden_acma_ilk_degerleri_korur()
    {
        test::SabitSaat saat(QStringLiteral("2026-03-04 10:00:00"));
        test::GeciciVeri g;
        g->ayar_yaz(QStringLiteral("soru_saati"), QStringLiteral("18:00"));
        g->ayar_yaz(QStringLiteral("is_bitis"), QString());
        // Three cases for the reopening: a changed value, an emptied value and a missing row. Only
        // the missing one may be filled in again.
        g->yaz(QStringLiteral("DELETE FROM ayar WHERE anahtar='mola_dk'"));
        // The clock moves on five days, so a creation stamp written anew at reopening would be
        // noticed.
        saat.ayarla(QDateTime(QDate(2026, 3, 9), QTime(8, 0)));
        g.yeniden_ac();
        Veri& v = g.v();
        QCOMPARE(v.meta(QStringLiteral("olusturma")), QStringLiteral("2026-03-04 10:00:00"));
        QCOMPARE(v.meta(QStringLiteral("ilk_gun")), QStringLiteral("2026-03-04"));
        QCOMPARE(v.ayar(QStringLiteral("soru_saati")), QStringLiteral("18:00"));
        // An empty string is a value the user can choose and must not be taken for a missing
        // setting.
        QCOMPARE(v.ayar(QStringLiteral("is_bitis")), QString(""));
        QCOMPARE(v.deger(QStringLiteral("SELECT deger FROM ayar WHERE anahtar='mola_dk'"))->metin(),
                 QStringLiteral("60"));
    }

    void silinen_meta_satirlari_yeniden_yazilir()
    {
        test::SabitSaat saat(QStringLiteral("2026-03-04 10:00:00"));
        test::GeciciVeri g;
        g->yaz(QStringLiteral("DELETE FROM meta WHERE anahtar IN ('ilk_gun', 'sema_surum')"));
        saat.ayarla(QDateTime(QDate(2026, 4, 1), QTime(9, 0)));
        g.yeniden_ac();
        // The first day is lost with its row, so it becomes the day of the reopening. olusturma
        // still has its row and keeps the old time.
        QCOMPARE(g->meta(QStringLiteral("ilk_gun")), QStringLiteral("2026-04-01"));
        QCOMPARE(g->meta(QStringLiteral("sema_surum")), QStringLiteral("2"));
        QCOMPARE(g->meta(QStringLiteral("olusturma")), QStringLiteral("2026-03-04 10:00:00"));
    }

    void eski_surumler_kabul_edilir_data()
    {
        QTest::addColumn<QString>("islem");
        QTest::newRow("2") << "UPDATE meta SET deger='2' WHERE anahtar='sema_surum'";
        QTest::newRow("1") << "UPDATE meta SET deger='1' WHERE anahtar='sema_surum'";
        QTest::newRow("0") << "UPDATE meta SET deger='0' WHERE anahtar='sema_surum'";
        // An empty text, a NULL, a missing row and a missing table all count as an old file, not
        // as a damaged one.
        QTest::newRow("boş") << "UPDATE meta SET deger='' WHERE anahtar='sema_surum'";
        QTest::newRow("NULL") << "UPDATE meta SET deger=NULL WHERE anahtar='sema_surum'";
        QTest::newRow("satır yok") << "DELETE FROM meta WHERE anahtar='sema_surum'";
        QTest::newRow("meta yok") << "DROP TABLE meta";
    }
    void eski_surumler_kabul_edilir()
    {
        QFETCH(QString, islem);
        test::GeciciVeri g;
        g->yaz(islem);
        g.yeniden_ac();
        // Whatever was found, the opening ends by writing the current version number.
        QCOMPARE(g->meta(QStringLiteral("sema_surum")), QStringLiteral("2"));
    }

    void yeni_surum_reddedilir_dosya_degismez_data()
    {
        QTest::addColumn<bool>("wal");
        QTest::addColumn<QString>("surum");
        QTest::addColumn<bool>("yeni_surum_hatasi");
        QTest::newRow("3, günlük dosyası") << false << "3" << true;
        QTest::newRow("3, WAL") << true << "3" << true;
        // Compared as text, "10" would sort before "2" and pass for an old version; the number has
        // to be compared.
        QTest::newRow("10") << false << "10" << true;
        // A version that is not a number is refused too, but as a format error: telling the user
        // to update the program would not help.
        QTest::newRow("sayı değil") << false << "iki" << false;
    }
    void yeni_surum_reddedilir_dosya_degismez()
    {
        QFETCH(bool, wal);
        QFETCH(QString, surum);
        QFETCH(bool, yeni_surum_hatasi);
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("rirevor.zvrk"));
        {
            // The connection lives in this inner scope, so it is closed and the file complete
            // before its bytes are taken for comparison.
            Ham h(yol);
            if (wal)
                h.calistir("PRAGMA journal_mode = WAL");
            h.calistir("CREATE TABLE meta (anahtar TEXT PRIMARY KEY, deger TEXT)");
            h.calistir(QStringLiteral("INSERT INTO meta VALUES ('sema_surum', '%1')").arg(surum).toUtf8().constData());
        }
        const QByteArray once = baytlar(yol);
        QVERIFY(!once.isEmpty());
        try {
            Veri v(yol);
            QFAIL("dosya kabul edildi");
        } catch (const hata::YeniSurumHatasi& e) {
            QVERIFY(yeni_surum_hatasi);
            QCOMPARE(e.metin(),
                     QStringLiteral(
                         "Bu veri dosyası programın daha yeni bir sürümüyle oluşturulmuş. Programı güncelleyin."));
            QCOMPARE(QString::fromUtf8(e.what()), e.metin());
        } catch (const hata::BicimHatasi&) {
            QVERIFY(!yeni_surum_hatasi);
        }
        // The version has to be read before anything is written. Even switching the journal mode
        // first would change bytes in a file that belongs to a newer program.
        QCOMPARE(baytlar(yol), once);
        QVERIFY(!QFile::exists(yol + QStringLiteral("-wal")));
        Ham h(yol);
        QCOMPARE(h.metin("SELECT count(*) FROM sqlite_master"), QStringLiteral("2")); // meta and its key index
        QCOMPARE(h.metin("PRAGMA journal_mode"), wal ? QStringLiteral("wal") : QStringLiteral("delete"));
    }

    void eksik_tablolar_eklenir_satirlar_kalir()
    {
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("rirevor.zvrk"));
        {
            Ham h(yol);
            h.calistir("CREATE TABLE meta (anahtar TEXT PRIMARY KEY, deger TEXT)");
            h.calistir("INSERT INTO meta VALUES ('sema_surum', '1'), ('ilk_gun', '2025-05-05')");
            // Runs just these schema statements, enough for the personel, ucret and puantaj rows
            // that follow. The remaining tables and indexes are left for Veri to add.
            for (int i : {2, 3, 4, 5})
                h.calistir(veri::SEMA.at(i).toUtf8().constData());
            h.calistir("INSERT INTO personel (id, ad, ise_giris) VALUES (7, 'Eski', '2025-05-05')");
            h.calistir("INSERT INTO ucret (personel_id, baslangic, rirevor) VALUES (7, '2025-05-05', 150000)");
            h.calistir("INSERT INTO puantaj (personel_id, tarih, durum, gunluk_dk) VALUES (7, '2025-05-06', "
                       "'geldi', 480)");
        }
        Veri v(yol);
        QCOMPARE(adlar(v, "table"), TABLOLAR);
        QCOMPARE(adlar(v, "index"), DIZINLER);
        QCOMPARE(v.deger(QStringLiteral("SELECT ad FROM personel WHERE id=7"))->metin(), QStringLiteral("Eski"));
        QCOMPARE(say(v, "ucret"), 1);
        QCOMPARE(say(v, "puantaj"), 1);
        QCOMPARE(say(v, "ayar"), 5);
        QCOMPARE(v.meta(QStringLiteral("sema_surum")), QStringLiteral("2"));
        // ilk_gun was in the old file and is kept, while olusturma was not and is filled in by the
        // opening.
        QCOMPARE(v.meta(QStringLiteral("ilk_gun")), QStringLiteral("2025-05-05"));
        QVERIFY(v.meta(QStringLiteral("olusturma")));
    }

    void kisi_silinince_kayitlari_gider()
    {
        test::GeciciVeri g;
        Veri& v = g.v();
        kisi_ekle(v, 1);
        kisi_ekle(v, 2);
        // Both persons get one row in each of the four tables, so one row per table must remain,
        // and it must be that of person 2.
        for (int id : {1, 2}) {
            v.yaz(QStringLiteral("INSERT INTO ucret (personel_id, baslangic, rirevor) VALUES (?, '2026-01-01', 100)"),
                  {id});
            v.yaz(QStringLiteral("INSERT INTO puantaj (personel_id, tarih, durum, gunluk_dk) VALUES (?, '2026-01-02', "
                                 "'geldi', 480)"),
                  {id});
            v.yaz(QStringLiteral("INSERT INTO odeme (personel_id, tarih, tutar, sekil) VALUES (?, '2026-01-03', 5, "
                                 "'Nakit')"),
                  {id});
            v.yaz(QStringLiteral("INSERT INTO duzeltme (personel_id, tarih, tutar, tur, aciklama) VALUES (?, "
                                 "'2026-01-04', -5, 'devir', 'açılış')"),
                  {id});
        }
        v.yaz(QStringLiteral("INSERT INTO soru VALUES ('2026-01-02', '2026-01-02 17:31:00')"));
        v.yaz(QStringLiteral("DELETE FROM personel WHERE id=1"));
        for (const char* t : {"ucret", "puantaj", "odeme", "duzeltme"}) {
            QCOMPARE(say(v, t), 1);
            QCOMPARE(v.deger(QStringLiteral("SELECT personel_id FROM ") + t)->tamsayi(), 2);
        }
        // soru rows belong to a day and not to a person, so the deletion leaves them alone.
        QCOMPARE(say(v, "soru"), 1);
    }

    void sema_kisitlari_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("kod");
        QTest::newRow("durum") << "INSERT INTO puantaj (personel_id, tarih, durum, gunluk_dk) VALUES (1, "
                                  "'2026-01-05', 'izinli', 480)"
                               << SQLITE_CONSTRAINT_CHECK;
        QTest::newRow("tur") << "INSERT INTO duzeltme (personel_id, tarih, tutar, tur, aciklama) VALUES (1, "
                                "'2026-01-05', 1, 'prim', 'x')"
                             << SQLITE_CONSTRAINT_CHECK;
        // The status differs from the row already stored, but person and day are the same: the key
        // allows one attendance row per person and day.
        QTest::newRow("aynı gün") << "INSERT INTO puantaj (personel_id, tarih, durum, gunluk_dk) VALUES (1, "
                                     "'2026-01-02', 'yarim', 480)"
                                  << SQLITE_CONSTRAINT_PRIMARYKEY;
        // Collides with the pay row that the test stores first; one person cannot have two rates
        // starting on the same day.
        QTest::newRow("aynı ücret") << "INSERT INTO ucret (personel_id, baslangic, rirevor) VALUES (1, '2026-01-01', 9)"
                                    << SQLITE_CONSTRAINT_UNIQUE;
        QTest::newRow("kişi yok") << "INSERT INTO odeme (personel_id, tarih, tutar, sekil) VALUES (42, "
                                     "'2026-01-05', 1, 'Nakit')"
                                  << SQLITE_CONSTRAINT_FOREIGNKEY;
        QTest::newRow("ad yok") << "INSERT INTO personel (ise_giris) VALUES ('2026-01-01')"
                                << SQLITE_CONSTRAINT_NOTNULL;
        QTest::newRow("açıklama yok") << "INSERT INTO duzeltme (personel_id, tarih, tutar, tur) VALUES (1, "
                                         "'2026-01-05', 1, 'devir')"
                                      << SQLITE_CONSTRAINT_NOTNULL;
    }
    void sema_kisitlari()
    {
        QFETCH(QString, sql);
        QFETCH(int, kod);
        test::GeciciVeri g;
        Veri& v = g.v();
        kisi_ekle(v, 1);
        // These rows are what the duplicate cases run into, and person 1 is there so that the
        // other cases fail on their own constraint and not on the foreign key.
        v.yaz(QStringLiteral("INSERT INTO ucret (personel_id, baslangic, rirevor) VALUES (1, '2026-01-01', 100)"));
        v.yaz(QStringLiteral(
            "INSERT INTO puantaj (personel_id, tarih, durum, gunluk_dk) VALUES (1, '2026-01-02', 'geldi', 480)"));
        try {
            v.yaz(sql);
            QFAIL("kısıt çalışmadı");
        } catch (const hata::VeritabaniHatasi& e) {
            QCOMPARE(e.kod(), kod);
        }
        // and the defaults of the columns
        const auto p = v.q1(QStringLiteral("SELECT mesai_dk, kaynak FROM puantaj"));
        QCOMPARE((*p)[0].tamsayi(), 0);
        QCOMPARE((*p)[1].metin(), QStringLiteral("soru"));
    }

    // ------------------------------------------------------------ files that cannot be opened

    void sqlite_olmayan_dosya()
    {
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("rirevor.zvrk"));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // About two kilobytes, well over SQLite's 100-byte header. An empty file would not do,
        // because SQLite accepts it as a new database.
        f.write(QByteArray("Bu bir veri dosyası değil, yalnızca düz bir metin.\n").repeated(40));
        f.close();
        const QByteArray once = baytlar(yol);
        try {
            Veri v(yol);
            QFAIL("dosya açıldı");
        } catch (const hata::VeritabaniHatasi& e) {
            QCOMPARE(e.temelKod(), SQLITE_NOTADB);
            QCOMPARE(e.metin(), QStringLiteral("Veri dosyası bozuk ya da bir veri dosyası değil; Yedekler klasöründeki "
                                               "son yedeği kullanın (file is not a database)"));
        }
        // A file picked by mistake must come through untouched, with no journal or log left beside
        // it.
        QCOMPARE(baytlar(yol), once);
        QCOMPARE(QDir(d.path()).entryList(QDir::Files), QStringList{"rirevor.zvrk"});
    }

    void kilitli_dosya_data()
    {
        QTest::addColumn<bool>("wal");
        QTest::newRow("günlük dosyası") << false;
        QTest::newRow("WAL") << true;
    }
    void kilitli_dosya()
    {
        QFETCH(bool, wal);
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("rirevor.zvrk"));
        if (wal) {
            // Opening and closing a handle leaves a finished file in write-ahead-log mode. The
            // other branch leaves one in the default mode with a single foreign table.
            Veri hazir(yol);
        } else {
            Ham h(yol);
            h.calistir("CREATE TABLE eski (x)");
        }
        const QByteArray once = baytlar(yol);
        {
            Ham diger(yol);
            // Unlike the immediate form, this keeps readers out as well in the default journal
            // mode, so the opening meets the lock early.
            diger.calistir("BEGIN EXCLUSIVE");
            try {
                Veri v(yol);
                QFAIL("kilitli dosya açıldı");
            } catch (const hata::VeritabaniHatasi& e) {
                QCOMPARE(e.temelKod(), SQLITE_BUSY);
                QCOMPARE(e.metin(), QStringLiteral("Veri dosyası başka bir program tarafından kullanılıyor; biraz "
                                                   "sonra yeniden deneyin (database is locked)"));
            }
            diger.calistir("ROLLBACK");
        }
        QCOMPARE(baytlar(yol), once);
        if (!wal) {
            Ham h(yol);
            // The refused opening must not have added part of the schema; only the table from the
            // start is there.
            QCOMPARE(h.metin("SELECT group_concat(name) FROM sqlite_master"), QStringLiteral("eski"));
        }
        Veri v(yol); // once the lock is gone the file opens
        QCOMPARE(v.meta(QStringLiteral("sema_surum")), QStringLiteral("2"));
    }

    void kisa_kilit_beklenir()
    {
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("rirevor.zvrk"));
        {
            Veri hazir(yol);
        }
        QSemaphore kilitlendi;
        std::unique_ptr<QThread> t(QThread::create([&] {
            Ham diger(yol);
            diger.calistir("BEGIN EXCLUSIVE");
            kilitlendi.release();
            // Holds the lock for a fraction of the time the handle is prepared to wait, so the
            // opening is delayed but must succeed.
            QThread::msleep(MESGUL_YARIM);
            diger.calistir("COMMIT");
        }));
        t->start();
        // Without this the handle might open the file before the other thread has its lock, and
        // the test would prove nothing.
        kilitlendi.acquire();
        Veri v(yol);
        QCOMPARE(v.meta(QStringLiteral("sema_surum")), QStringLiteral("2"));
        t->wait();
    }

    void klasor_olusturulamaz()
    {
        QTemporaryDir d;
        // A plain file stands where a folder is needed, so creating the folder below it fails
        // whatever the user's rights are.
        const QString engel = d.filePath(QStringLiteral("dosya"));
        QFile f(engel);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const QString klasor = engel + QStringLiteral("/alt");
        try {
            Veri v(klasor + QStringLiteral("/rirevor.zvrk"));
            QFAIL("klasör oluşturuldu sayıldı");
        } catch (const hata::SistemHatasi& e) {
            // The error names the folder that could not be made, not the data file, because that
            // is what the user has to look at.
            QCOMPARE(e.yol(), klasor);
            QVERIFY2(e.metin().contains(QDir::toNativeSeparators(klasor)), qPrintable(e.metin()));
        }
    }

    // ------------------------------------------------------------ the data file changed under the handle

    void degisen_dosyaya_yazilmaz_data()
    {
        QTest::addColumn<QString>("nasil");
        QTest::newRow("silindi") << "silindi";
        QTest::newRow("taşındı") << "tasindi";
        QTest::newRow("başka bir SQLite dosyası") << "baska";
        QTest::newRow("veri dosyası olmayan") << "metin";
        QTest::newRow("eski kopyası, yeniden adlandırılarak") << "eski";
        QTest::newRow("yerinde boşaltıldı") << "bos";
    }
    void degisen_dosyaya_yazilmaz()
    {
        QFETCH(QString, nasil);
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("rirevor.zvrk"));
        // Built beside the data file, then renamed onto it as a sync tool does.
        const QString yan = d.filePath(QStringLiteral("yan.zvrk"));
        auto v = std::make_unique<Veri>(yol);
        v->yaz(QStringLiteral("INSERT INTO soru VALUES ('2026-01-01', 'a')"));
        // Moves the first day into the main file and empties the log, so that a copy taken now is
        // complete. The second day, written afterwards, then stays in the log.
        v->q(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        if (nasil == QLatin1String("eski"))
            QVERIFY(QFile::copy(yol, yan)); // the first day only
        v->yaz(QStringLiteral("INSERT INTO soru VALUES ('2026-01-02', 'b')"));
        QVERIFY(QFileInfo(yol + QStringLiteral("-wal")).size() > 0); // the second day is in the log only

        if (nasil == QLatin1String("silindi")) {
            QVERIFY(QFile::remove(yol));
        } else if (nasil == QLatin1String("tasindi")) {
            QVERIFY(QFile::rename(yol, yan));
        } else if (nasil == QLatin1String("bos")) {
            QFile f(yol);
            // Empties the same file instead of putting another in its place, so comparing the
            // identity of the file would not notice it.
            QVERIFY(f.resize(0));
        } else {
            if (nasil == QLatin1String("baska")) {
                Ham h(yan);
                h.calistir("CREATE TABLE baska (x); INSERT INTO baska VALUES (7)");
            } else if (nasil == QLatin1String("metin")) {
                QFile f(yan);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(QByteArray("Bu bir veri dosyası değil.\n").repeated(300));
            }
            // QFile::rename refuses a target that exists. The C function replaces it in one step
            // on POSIX systems, which leaves the handle holding the old file while another lies at
            // the path.
            QCOMPARE(std::rename(QFile::encodeName(yan).constData(), QFile::encodeName(yol).constData()), 0);
        }
        // Taken after the change and before the refused writes: from here on, nothing the handle
        // does may alter what lies at the path.
        const QByteArray once = baytlar(yol);
        const bool yerinde_dosya = nasil != QLatin1String("silindi") && nasil != QLatin1String("tasindi");
        // After a deletion or a move, nothing may remain under the data file's names, not even a
        // log.
        const QStringList kalan = yerinde_dosya ? QStringList{"rirevor.zvrk"} : QStringList{};

        // A single write, a whole block, an insert: refused, and still refused later.
        QVERIFY(reddedildi([&] { v->ayar_yaz(QStringLiteral("soru_saati"), QStringLiteral("19:00")); }, yol));
        bool calisti = false;
        QVERIFY(reddedildi(
            [&] {
                v->islem([&] {
                    calisti = true;
                    v->yaz(QStringLiteral("INSERT INTO soru VALUES ('2026-01-03', 'c')"));
                });
            },
            yol));
        // The refusal comes before the body runs, so code inside a block does not have to undo
        // anything outside the database.
        QVERIFY(!calisti);
        QCOMPARE(v->derinlik(), 0);
        QVERIFY(kilit_bos(*v));
        QVERIFY(reddedildi([&] { v->ekle(QStringLiteral("soru"), {{"tarih", "2026-01-04"}, {"cevap", "d"}}); }, yol));
        QVERIFY(reddedildi([&] { v->dosya_denetle(); }, yol));
        // No view by name: it would open the other file.
        QVERIFY(!v->ortak_okuma(2));
        // Reads go on, from the file the handle has open.
        if (nasil != QLatin1String("bos")) {
            // The emptied file is left out here because the open file itself lost its contents. In
            // the other cases both days are read, the one in the log included.
            QCOMPARE(say(*v, "soru"), 2);
            QCOMPARE(v->ayar(QStringLiteral("soru_saati")), QStringLiteral("17:30"));
        }

        // Nothing was written at the path, and nothing of ours is left under its
        // names for the next opener to apply to another file.
        QCOMPARE(baytlar(yol), once);
        // A log left behind would be dangerous: the next program to open the path could apply it
        // to a file it does not belong to.
        QCOMPARE(veri_dosyalari(d), kalan);
        // A moved file holds everything already, before the program ends.
        if (nasil == QLatin1String("tasindi"))
            QCOMPARE(kopyadaki_gunler(yan), QStringLiteral("2026-01-01 2026-01-02"));

        // Closing normally moves the log into the file and tidies up by name; here it must neither
        // write at the path nor create anything there.
        v->kapat();
        QCOMPARE(baytlar(yol), once);
        QCOMPARE(veri_dosyalari(d), kalan);
        // What the next start meets is the file as it was put there.
        if (nasil == QLatin1String("eski") || nasil == QLatin1String("baska")) {
            Ham h(yol);
            // Checks that the file put in place is still whole. The old copy holds just the first
            // day, so the second was not carried into it from the log.
            QCOMPARE(h.metin("PRAGMA integrity_check"), QStringLiteral("ok"));
            if (nasil == QLatin1String("eski"))
                QCOMPARE(h.metin("SELECT group_concat(tarih) FROM soru"), QStringLiteral("2026-01-01"));
            else
                QCOMPARE(h.metin("SELECT group_concat(x) FROM baska"), QStringLiteral("7"));
        }
        // Asked again after closing: the moved file has kept both days and needed no log to show
        // them.
        if (nasil == QLatin1String("tasindi"))
            QCOMPARE(kopyadaki_gunler(yan), QStringLiteral("2026-01-01 2026-01-02"));
    }

    // Replaced while a transaction runs (a long import): its COMMIT is refused
    // and everything of it rolled back.
    void islem_sirasinda_degisen_dosya()
    {
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("rirevor.zvrk"));
        const QString yan = d.filePath(QStringLiteral("yan.zvrk"));
        {
            Ham h(yan);
            h.calistir("CREATE TABLE baska (x)");
        }
        // Taken while the file still has its side name; the same bytes are expected at the data
        // path after the swap and again after closing.
        const QByteArray once = baytlar(yan);
        Veri v(yol);
        v.yaz(QStringLiteral("INSERT INTO soru VALUES ('2026-01-01', 'a')"));
        QVERIFY(reddedildi(
            [&] {
                v.islem([&] {
                    v.yaz(QStringLiteral("INSERT INTO soru VALUES ('2026-01-02', 'b')"));
                    // The swap happens between two writes, after the block has passed its check at
                    // the start, so a check made only there would miss it.
                    QCOMPARE(std::rename(QFile::encodeName(yan).constData(), QFile::encodeName(yol).constData()), 0);
                    v.ayar_yaz(QStringLiteral("soru_saati"), QStringLiteral("19:00"));
                });
            },
            yol));
        QCOMPARE(v.derinlik(), 0);
        QVERIFY(kilit_bos(v));
        // Reads still go to the file the handle has open. It holds the day committed earlier and
        // nothing of the block, neither the row before the swap nor the setting after it.
        QCOMPARE(v.deger(QStringLiteral("SELECT group_concat(tarih) FROM soru"))->metin(),
                 QStringLiteral("2026-01-01"));
        QCOMPARE(v.ayar(QStringLiteral("soru_saati")), QStringLiteral("17:30"));
        QCOMPARE(baytlar(yol), once);
        QCOMPARE(veri_dosyalari(d), QStringList{"rirevor.zvrk"});
        v.kapat();
        QCOMPARE(baytlar(yol), once);
    }

    // ------------------------------------------------------------ errors the user can act on

    void hata_metinleri_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("cumle");
        const QString dolu = QStringLiteral("Diskte yer kalmadı; değişiklikler kaydedilemedi");
        const QString yazilamaz =
            QStringLiteral("Veri dosyasına yazılamıyor: dosya ya da klasörü salt okunur veya yazma izni yok");
        const QString disk = QStringLiteral(
            "Veri dosyası okunurken ya da yazılırken disk hatası oldu; disk arızalı ya da bağlantısı kopmuş olabilir");
        const QString mesgul =
            QStringLiteral("Veri dosyası başka bir program tarafından kullanılıyor; biraz sonra yeniden deneyin");
        const QString bozuk = QStringLiteral(
            "Veri dosyası bozuk ya da bir veri dosyası değil; Yedekler klasöründeki son yedeği kullanın");
        QTest::newRow("dolu") << SQLITE_FULL << dolu;
        QTest::newRow("salt okunur") << SQLITE_READONLY << yazilamaz;
        // Extended codes share the sentence of their basic code, so most need no entry of their
        // own.
        QTest::newRow("salt okunur klasör") << SQLITE_READONLY_DIRECTORY << yazilamaz;
        QTest::newRow("izin yok") << SQLITE_PERM << yazilamaz;
        // Also an extended form of SQLITE_READONLY, but with its own sentence. It has to be
        // recognised before the code is reduced to the basic one, or the user would be told about
        // missing write permission.
        QTest::newRow("taşınmış") << SQLITE_READONLY_DBMOVED
                                  << "Veri dosyası program çalışırken taşındı, silindi ya da başka bir dosyayla "
                                     "değiştirildi; hiçbir şey kaydedilmedi";
        QTest::newRow("açılamaz") << SQLITE_CANTOPEN << "Veri dosyası açılamıyor: klasörü yok ya da erişim izni yok";
        // The memory case further down belongs to the same family of codes but is no disk fault,
        // so it must not get this sentence.
        QTest::newRow("G/Ç") << SQLITE_IOERR << disk;
        QTest::newRow("G/Ç yazma") << SQLITE_IOERR_WRITE << disk;
        QTest::newRow("G/Ç fsync") << SQLITE_IOERR_FSYNC << disk;
        QTest::newRow("meşgul") << SQLITE_BUSY << mesgul;
        QTest::newRow("meşgul anlık görüntü") << SQLITE_BUSY_SNAPSHOT << mesgul;
        QTest::newRow("kilitli") << SQLITE_LOCKED << "Veri dosyası şu anda kilitli; biraz sonra yeniden deneyin";
        QTest::newRow("bozuk") << SQLITE_CORRUPT << bozuk;
        QTest::newRow("bozuk dizin") << SQLITE_CORRUPT_INDEX << bozuk;
        QTest::newRow("veritabanı değil") << SQLITE_NOTADB << bozuk;
        // Nothing the user can do about these: SQLite's text alone.
        QTest::newRow("bellek (G/Ç kodunda)") << SQLITE_IOERR_NOMEM << QString();
        QTest::newRow("kısıt") << SQLITE_CONSTRAINT_UNIQUE << QString();
        QTest::newRow("sözdizimi") << SQLITE_ERROR << QString();
        QTest::newRow("yanlış kullanım") << SQLITE_MISUSE << QString();
    }
    void hata_metinleri()
    {
        QFETCH(int, kod);
        QFETCH(QString, cumle);
        const QString sqlite = QString::fromUtf8(sqlite3_errstr(kod));
        // A known code gives the Turkish sentence followed by SQLite's text in brackets; an
        // unknown one gives SQLite's text unchanged, with no empty brackets.
        QCOMPARE(veri::sqlite_hata_metni(kod, sqlite),
                 cumle.isEmpty() ? sqlite : cumle + QStringLiteral(" (") + sqlite + QStringLiteral(")"));
    }

    // A file that may not grow: the write fails with the Turkish sentence and
    // SQLite's text, the code kept, nothing of the block stored.
    void dolu_disk_turkce_soylenir()
    {
        test::GeciciVeri g;
        Veri& v = g.v();
        v.q(QStringLiteral("PRAGMA max_page_count = ") + v.deger(QStringLiteral("PRAGMA page_count"))->metin());
        try {
            v.islem([&] {
                v.yaz(QStringLiteral("INSERT INTO soru VALUES ('2026-01-01', 'a')"));
                // 20000 characters need about five pages of SQLite's default 4096 bytes, and no
                // new page is allowed. The short row before it can still fit on a page that
                // exists.
                v.yaz(QStringLiteral("INSERT INTO soru VALUES ('2026-01-02', ?)"), {QString(20000, u'x')});
            });
            QFAIL("yazıldı");
        } catch (const hata::VeritabaniHatasi& e) {
            QCOMPARE(e.temelKod(), SQLITE_FULL);
            QCOMPARE(e.metin(),
                     QStringLiteral("Diskte yer kalmadı; değişiklikler kaydedilemedi (database or disk is full)"));
        }
        // The first row had been accepted and goes with the rest of its block.
        QCOMPARE(say(v, "soru"), 0);
    }

    // ------------------------------------------------------------ settings and metadata

    void varsayilan_ayarlar_data()
    {
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("soru_saati") << "soru_saati"
                                    << "17:30";
        QTest::newRow("is_baslangic") << "is_baslangic"
                                      << "08:00";
        QTest::newRow("is_bitis") << "is_bitis"
                                  << "17:00";
        QTest::newRow("mola_dk") << "mola_dk"
                                 << "60";
        QTest::newRow("windows_ile_baslat") << "windows_ile_baslat"
                                            << "1";
    }
    void varsayilan_ayarlar()
    {
        QFETCH(QString, anahtar);
        QFETCH(QString, beklenen);
        test::GeciciVeri g;
        QCOMPARE(g->ayar(anahtar), beklenen);
        // a NULL value falls back on the built-in default, not on the caller's
        g->yaz(QStringLiteral("UPDATE ayar SET deger=NULL WHERE anahtar=?"), {anahtar});
        // The row exists but holds NULL. The built-in value wins over the 18:00 offered by the
        // caller, which counts only for keys without a built-in value.
        QCOMPARE(g->ayar(anahtar, QStringLiteral("18:00")), beklenen);
        g->yaz(QStringLiteral("DELETE FROM ayar WHERE anahtar=?"), {anahtar});
        // With the row gone the answer is still the default, so it comes from the program and not
        // from the table.
        QCOMPARE(g->ayar(anahtar), beklenen);
    }

    void ayar_okuma_yazma()
    {
        test::GeciciVeri g;
        Veri& v = g.v();
        // This key has no built-in value, so before the first write it reads as missing and not as
        // an empty text.
        QCOMPARE(v.ayar(QStringLiteral("sifre_acik")), std::nullopt);
        QCOMPARE(v.ayar(QStringLiteral("bilinmeyen"), QStringLiteral("x")), QStringLiteral("x"));
        QCOMPARE(v.ayar(QStringLiteral("bilinmeyen")), std::nullopt);

        // A number is stored as text, so reading it back gives "45" and the column keeps a single
        // type.
        v.ayar_yaz(QStringLiteral("mola_dk"), 45);
        QCOMPARE(v.ayar(QStringLiteral("mola_dk")), QStringLiteral("45"));
        QCOMPARE(v.deger(QStringLiteral("SELECT typeof(deger) FROM ayar WHERE anahtar='mola_dk'"))->metin(),
                 QStringLiteral("text"));

        v.ayar_yaz(QStringLiteral("sifre_ozet"), QString());
        // A null string and, below, an empty Deger both read back as an empty text. Writing either
        // is therefore not a way to remove a setting.
        QCOMPARE(v.ayar(QStringLiteral("sifre_ozet")), QString(""));
        v.ayar_yaz(QStringLiteral("sifre_acik"), Deger());
        QCOMPARE(v.ayar(QStringLiteral("sifre_acik")), QString(""));

        v.ayar_yaz(QStringLiteral("soru_saati"), QStringLiteral("18:15"));
        QCOMPARE(v.ayar(QStringLiteral("soru_saati")), QStringLiteral("18:15"));
        // a write inside a block joins it
        try {
            v.islem([&] {
                v.ayar_yaz(QStringLiteral("soru_saati"), QStringLiteral("20:00"));
                throw DegerHatasi(QStringLiteral("vazgeç"));
            });
        } catch (const DegerHatasi&) {
        }
        // The write joined the block and was undone with it, back to 18:15, which had been
        // committed before, and not to the default of 17:30.
        QCOMPARE(v.ayar(QStringLiteral("soru_saati")), QStringLiteral("18:15"));
    }

    void meta_okuma_yazma()
    {
        test::SabitSaat saat(QStringLiteral("2026-07-08 12:00:00"));
        test::GeciciVeri g;
        QCOMPARE(g->meta(QStringLiteral("ilk_gun")), QStringLiteral("2026-07-08"));
        QCOMPARE(g->meta(QStringLiteral("yok")), std::nullopt);
        // Metadata has no built-in values in these cases: an unknown key gives the caller's value,
        // or nothing if none is offered.
        QCOMPARE(g->meta(QStringLiteral("yok"), QStringLiteral("v")), QStringLiteral("v"));
        g->meta_yaz(QStringLiteral("deneme"), 7);
        QCOMPARE(g->meta(QStringLiteral("deneme")), QStringLiteral("7"));
    }

private:
    // Derived from the handle's own waiting time, so the short lock stays well below it if that
    // time is changed.
    static constexpr int MESGUL_YARIM = veri::MESGUL_BEKLEME_MS / 10;
};

// Starts the tests with a core application and no windows, so they also run on a machine without a
// display. The generated file included after it is needed because the Q_OBJECT class is defined in
// this source file and not in a header.
QTEST_GUILESS_MAIN(VeriTesti)
#include "veri_testi.moc"
