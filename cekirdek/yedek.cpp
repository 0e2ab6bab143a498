#include "cekirdek/yedek.h"

#include "cekirdek/excel_yaz.h"
#include "cekirdek/hata.h"
#include "cekirdek/yollar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QLoggingCategory>

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <future>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace yedek {

const QRegularExpression _DOSYA(QStringLiteral("\\A") + QRegularExpression::escape(ON_EK) +
                                    QStringLiteral("(\\d{4}-\\d{2}-\\d{2})(?:_\\d{4})?\\.(xlsx|zvrk)\\z"),
                                QRegularExpression::UseUnicodePropertiesOption);

namespace {

// Warnings of this category reach the error log.
Q_LOGGING_CATEGORY(yedek_kaydi, "zelvorant.yedek")

// Workbooks written at the same time while the next years are read.
constexpr size_t AYNI_ANDA_YAZILAN = 3;

fs::path fs_yolu(const QString& yol)
{
#ifdef Q_OS_WIN
    return fs::path(yol.toStdWString());
#else
    return fs::path(QFile::encodeName(yol).toStdString());
#endif
}

QString q_yolu(const fs::path& yol)
{
#ifdef Q_OS_WIN
    return QString::fromStdWString(yol.wstring());
#else
    return QFile::decodeName(QByteArray::fromStdString(yol.string()));
#endif
}

QDate gun_ya_da_bugun(const QDate& bugun)
{
    return bugun.isValid() ? bugun : veri::su_an().date();
}

Tasiyici& tasiyici()
{
    static Tasiyici t;
    return t;
}

void tasi(const QString& kaynak, const QString& hedef)
{
    if (const Tasiyici& t = tasiyici())
        t(kaynak, hedef);
    else
        yerine_koy(kaynak, hedef);
}

// A leftover of a run that died half-way: SQLite may refuse a torn file as a
// backup destination, and a stale journal beside it would be rolled into the
// fresh copy.
void artigi_sil(const QString& yol)
{
    std::error_code e;
    const auto durum = fs::symlink_status(fs_yolu(yol), e);
    if (e || !fs::exists(durum))
        return;
    if (!fs::remove(fs_yolu(yol), e) || e)
        throw hata::SistemHatasi(QStringLiteral("Yarım kalmış yedek dosyası silinemedi: ") + yol +
                                     QStringLiteral(" (") + QString::fromLocal8Bit(e.message()) + QLatin1Char(')'),
                                 yol, e.value());
}

// Makes a written file durable before it is moved onto its final name, so that
// even a power cut cannot leave a torn file there.
void diske_yaz(const QString& yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadWrite))
        throw hata::SistemHatasi(QStringLiteral("Yedek dosyası açılamadı: ") + yol + QStringLiteral(" (") +
                                     f.errorString() + QLatin1Char(')'),
                                 yol);
#ifdef Q_OS_WIN
    const bool tamam = FlushFileBuffers(HANDLE(_get_osfhandle(f.handle())));
#else
    const bool tamam = ::fsync(f.handle()) == 0;
#endif
    if (!tamam)
        throw hata::SistemHatasi(QStringLiteral("Yedek dosyası diske yazılamadı: ") + yol, yol);
}

[[noreturn]] void sqlite_hatasi(sqlite3* db, int kod, const QString& yol)
{
    const QString metin = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(kod));
    throw hata::VeritabaniHatasi(kod, QStringLiteral("Veri dosyasının kopyası yazılamadı: ") + yol +
                                          QStringLiteral(" (") + metin + QLatin1Char(')'));
}

// The whole main database of the data file at kaynak into a new file, with
// SQLite's online backup, through a read-only connection of its own: it runs
// on a helper thread while the handle's connection reads the years (in WAL
// mode a reader sees every committed change). Both connections are closed on
// every path.
void veritabani_kopyala(const QString& kaynak_yol, const QString& hedef)
{
    sqlite3* kaynak = nullptr;
    sqlite3* db = nullptr;
    struct Kapat
    {
        sqlite3*& kaynak;
        sqlite3*& db;
        ~Kapat()
        {
            if (db)
                sqlite3_close_v2(db);
            sqlite3_close_v2(kaynak);
        }
    } kapat{kaynak, db};

    int rc = sqlite3_open_v2(kaynak_yol.toUtf8().constData(), &kaynak, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK)
        sqlite_hatasi(kaynak, rc, hedef);
    sqlite3_busy_timeout(kaynak, veri::MESGUL_BEKLEME_MS);

    rc = sqlite3_open_v2(hedef.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
        sqlite_hatasi(db, rc, hedef);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, veri::MESGUL_BEKLEME_MS);

    sqlite3_backup* b = sqlite3_backup_init(db, "main", kaynak, "main");
    if (!b)
        sqlite_hatasi(db, sqlite3_extended_errcode(db), hedef);
    const int adim = sqlite3_backup_step(b, -1);
    rc = sqlite3_backup_finish(b);
    if (adim != SQLITE_DONE)
        sqlite_hatasi(db, rc != SQLITE_OK ? rc : adim, hedef);
    if (rc != SQLITE_OK)
        sqlite_hatasi(db, rc, hedef);

    // The page copy carries the data file's WAL flag; a copy in rollback mode
    // is one self-contained file, and opening it later leaves no -wal or -shm
    // beside it that a newer copy moved onto the same name could inherit.
    rc = sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        sqlite_hatasi(db, rc, hedef);

    rc = sqlite3_close(db);
    if (rc != SQLITE_OK)
        sqlite_hatasi(db, rc, hedef);
    db = nullptr;
}

// What PRAGMA quick_check finds wrong with the finished copy, or absent when
// it says "ok". The copy is a page-for-page image of the data file, so a
// damaged data file shows here even where every read still works. Opens a
// connection of its own: it runs on a helper thread.
std::optional<QString> bozukluk(const QString& yol)
{
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    struct Kapat
    {
        sqlite3*& db;
        sqlite3_stmt*& st;
        ~Kapat()
        {
            sqlite3_finalize(st);
            sqlite3_close_v2(db);
        }
    } kapat{db, st};

    const auto denetlenemedi = [&](int kod) {
        const QString metin = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(kod));
        throw hata::VeritabaniHatasi(kod, QStringLiteral("Veri dosyasının kopyası denetlenemedi: ") + yol +
                                              QStringLiteral(" (") + metin + QLatin1Char(')'));
    };
    int rc = sqlite3_open_v2(yol.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(5)", -1, &st, nullptr);
    QStringList satirlar;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW)
            satirlar.append(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).replace(u'\n', u' '));
    }
    if ((rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB)
        return QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    if (rc != SQLITE_DONE)
        denetlenemedi(rc);
    if (satirlar == QStringList{QStringLiteral("ok")})
        return std::nullopt;
    return satirlar.isEmpty() ? QStringLiteral("(sonuç yok)") : satirlar.join(QStringLiteral("; "));
}

} // namespace

void yerine_koy(const QString& kaynak, const QString& hedef)
{
#ifdef Q_OS_WIN
    const std::wstring k = QDir::toNativeSeparators(kaynak).toStdWString();
    const std::wstring h = QDir::toNativeSeparators(hedef).toStdWString();
    if (!MoveFileExW(k.c_str(), h.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const int kod = int(GetLastError());
        throw hata::SistemHatasi(QStringLiteral("Yedek dosyası yerine konamadı: ") + hedef + QStringLiteral(" (") +
                                     qt_error_string(kod) + QLatin1Char(')'),
                                 hedef, kod);
    }
#else
    // rename(2) replaces an existing file in one step; QFile::rename would not.
    std::error_code e;
    fs::rename(fs_yolu(kaynak), fs_yolu(hedef), e);
    if (e)
        throw hata::SistemHatasi(QStringLiteral("Yedek dosyası yerine konamadı: ") + hedef + QStringLiteral(" (") +
                                     QString::fromLocal8Bit(e.message()) + QLatin1Char(')'),
                                 hedef, e.value());
#endif
}

void tasiyici_ayarla(Tasiyici t)
{
    tasiyici() = std::move(t);
}

QString klasor()
{
    const QString k = QDir(yollar::veri_klasoru()).filePath(QStringLiteral("Yedekler"));
    if (!QDir().mkpath(k))
        throw hata::SistemHatasi(QStringLiteral("Yedek klasörü oluşturulamadı: ") + k, k);
    return k;
}

bool bugun_alindi_mi(const QDate& bugun)
{
    const QDate gun = gun_ya_da_bugun(bugun);
    const QString yol = QDir(klasor()).filePath(ON_EK + gun.toString(Qt::ISODate) + QStringLiteral(".xlsx"));
    return QFileInfo(yol).isFile();
}

QList<int> _yillar(veri::Veri& v, const QDate& bugun)
{
    const auto en_eski = [&](const char* sql) {
        const auto d = v.deger(QString::fromUtf8(sql));
        return d ? d->metin() : QString();
    };
    const QString puantaj = en_eski("SELECT MIN(tarih) FROM puantaj");
    const QString odeme = en_eski("SELECT MIN(tarih) FROM odeme");
    const QString duzeltme = en_eski("SELECT MIN(tarih) FROM duzeltme");

    QString ilk = puantaj.isEmpty() ? bugun.toString(Qt::ISODate) : puantaj;
    for (const QString& t : {odeme, duzeltme})
        if (!t.isEmpty() && t < ilk)
            ilk = t;

    bool tamam = false;
    const int bas = ilk.left(4).trimmed().toInt(&tamam, 10);
    if (!tamam)
        throw hata::DegerHatasi(QStringLiteral("Yedeklenecek ilk yıl okunamadı: ") + ilk);
    QList<int> yillar;
    for (int y = bas; y <= bugun.year(); ++y)
        yillar.append(y);
    return yillar;
}

QStringList al(veri::Veri& v, const QDate& bugun)
{
    const QDate gun = gun_ya_da_bugun(bugun);
    // The copy is read from the file at the path: one put there while the
    // program ran is not the data the program holds, and must not become
    // today's backup.
    v.dosya_denetle();
    const QDir k(klasor());

    // Two instances on one data file would write the same temporary names.
    QLockFile kilit(k.filePath(QStringLiteral(".yedek.kilit")));
    // A backup may take longer than the default 30 s on a large file; only a
    // dead owner makes the lock stale.
    kilit.setStaleLockTime(0);
    bool kilitli = kilit.tryLock(KILIT_BEKLEME_MS);
    qint64 pid = 0;
    QString makine, program;
    if (!kilitli && kilit.error() == QLockFile::LockFailedError && !kilit.getLockInfo(&pid, &makine, &program)) {
        // An owner writes its details right after creating the file; none
        // after all that wait means it died in between, and Qt would never
        // call such a file stale.
        if (kilit.removeStaleLockFile())
            kilitli = kilit.tryLock(KILIT_BEKLEME_MS);
    }
    if (!kilitli) {
        if (kilit.error() == QLockFile::LockFailedError)
            throw hata::SistemHatasi(QStringLiteral("Başka bir yedekleme sürüyor; biraz sonra yeniden deneyin."),
                                     k.path());
        throw hata::SistemHatasi(QStringLiteral("Yedek klasörüne yazılamıyor: ") + k.path(), k.path());
    }

    const QString D = gun.toString(Qt::ISODate);
    const QList<int> yillar = _yillar(v, gun);

    // The copy and its check (a read of every page) run on a helper thread
    // beside the workbooks; the copy still comes last in the set and is moved
    // into place last. A failed copy is reported where a run in order would
    // report it: after the workbooks.
    const QString kopya = k.filePath(ON_EK + D + QStringLiteral(".zvrk"));
    const QString kopya_gecici = kopya + GECICI_EK;
    std::exception_ptr kopya_hatasi;
    std::future<std::optional<QString>> denetim;
    try {
        if (!v.db())
            throw hata::VeritabaniHatasi(SQLITE_MISUSE, QStringLiteral("Veri dosyası kapalı; kopyası alınamaz."));
        for (const char* ek : {"-journal", "-wal", "-shm", ""})
            artigi_sil(kopya_gecici + QLatin1String(ek));
        denetim = std::async(std::launch::async, [kaynak = v.yol(), kopya_gecici] {
            veritabani_kopyala(kaynak, kopya_gecici);
            return bozukluk(kopya_gecici);
        });
    } catch (...) {
        kopya_hatasi = std::current_exception();
    }

    // Each year is read on this thread and its workbook written on a helper
    // thread while the next years are read. The files are moved into place
    // only once everything is written and the copy passed its check, in
    // order, each once it is complete.
    struct Kitap
    {
        QString gecici, yol;
        std::future<void> is;
    };
    std::vector<Kitap> kitaplar;
    // A step that failed before its workbook was handed on: reading a year or
    // clearing its leftover.
    std::exception_ptr adim_hatasi;
    excel::YillarYazicisi yazici(v);
    try {
        for (const int yil : yillar) {
            const QString ad = yil == gun.year()
                                   ? ON_EK + D + QStringLiteral(".xlsx")
                                   : ON_EK + D + QLatin1Char('_') + QString::number(yil) + QStringLiteral(".xlsx");
            const QString yol = k.filePath(ad);
            const QString gecici = yol + GECICI_EK;
            std::function<void()> is = yazici.hazirla(gecici, yil);
            // bounded: the years read ahead wait for a writer to finish
            if (kitaplar.size() >= AYNI_ANDA_YAZILAN)
                kitaplar[kitaplar.size() - AYNI_ANDA_YAZILAN].is.wait();
            artigi_sil(gecici);
            kitaplar.push_back({gecici, yol, std::async(std::launch::async, [is = std::move(is), gecici]() mutable {
                                    {
                                        // the year's figures go as soon as the workbook is written
                                        const std::function<void()> yaz = std::move(is);
                                        yaz();
                                    }
                                    diske_yaz(gecici);
                                })});
        }
    } catch (...) {
        adim_hatasi = std::current_exception();
    }

    for (Kitap& kt : kitaplar)
        kt.is.wait();
    std::optional<QString> bozuk;
    if (denetim.valid()) {
        try {
            bozuk = denetim.get();
        } catch (...) {
            kopya_hatasi = std::current_exception();
        }
    }
    if (bozuk) {
        // Nothing of a damaged file takes the place of a sound backup, and the
        // clean-up does not run: the older sets are all that is sound.
        qCWarning(yedek_kaydi).noquote() << QStringLiteral("Veri dosyasının kopyası denetimden geçmedi: ") + *bozuk;
        for (const Kitap& kt : kitaplar)
            QFile::remove(kt.gecici);
        QFile::remove(kopya_gecici);
        throw hata::VeritabaniHatasi(SQLITE_CORRUPT, BOZUK_VERI_DOSYASI);
    }

    // Settled as a run in order would have left it: the workbooks before the
    // failing step are in place, the failing step's temporary file stays,
    // nothing after it is kept.
    const auto sonrakileri_sil = [&](size_t ilk) {
        for (size_t i = ilk; i < kitaplar.size(); ++i)
            QFile::remove(kitaplar[i].gecici);
        QFile::remove(kopya_gecici);
    };
    QStringList sonuc;
    for (size_t i = 0; i < kitaplar.size(); ++i) {
        try {
            kitaplar[i].is.get(); // the writer's own error
            tasi(kitaplar[i].gecici, kitaplar[i].yol);
        } catch (...) {
            sonrakileri_sil(i + 1);
            throw;
        }
        sonuc.append(kitaplar[i].yol);
    }
    if (adim_hatasi) {
        sonrakileri_sil(kitaplar.size());
        std::rethrow_exception(adim_hatasi);
    }
    if (kopya_hatasi)
        std::rethrow_exception(kopya_hatasi);
    tasi(kopya_gecici, kopya);
    sonuc.append(kopya);

    temizle(gun);
    return sonuc;
}

void temizle(const QDate& bugun)
{
    // A clock that ran ahead for one start dates a set far in the future;
    // measured from that day every sound set is old. The newest sets by the
    // dates in their names therefore always stay, whatever those dates are.
    const QString sinir = gun_ya_da_bugun(bugun).addDays(-SAKLA).toString(Qt::ISODate);
    const QString k = klasor();
    std::error_code e;
    fs::directory_iterator it(fs_yolu(k), e);
    if (e)
        throw hata::SistemHatasi(QStringLiteral("Yedek klasörü okunamadı: ") + k + QStringLiteral(" (") +
                                     QString::fromLocal8Bit(e.message()) + QLatin1Char(')'),
                                 k, e.value());
    QStringList adlar;
    for (; it != fs::directory_iterator(); it.increment(e)) {
        if (e)
            break;
        adlar.append(q_yolu(it->path().filename()));
    }
    if (e)
        throw hata::SistemHatasi(QStringLiteral("Yedek klasörü okunamadı: ") + k + QStringLiteral(" (") +
                                     QString::fromLocal8Bit(e.message()) + QLatin1Char(')'),
                                 k, e.value());
    std::vector<std::pair<QString, QString>> eslesen; // day, name
    for (const QString& ad : adlar) {
        const auto m = _DOSYA.match(ad);
        if (m.hasMatch())
            eslesen.emplace_back(m.captured(1), ad);
    }
    std::vector<QString> gunler;
    for (const auto& [gun, ad] : eslesen)
        gunler.push_back(gun);
    std::sort(gunler.begin(), gunler.end(), std::greater<>());
    gunler.erase(std::unique(gunler.begin(), gunler.end()), gunler.end());
    // The day of the oldest of the EN_AZ_SET newest sets; empty (nothing
    // goes) while there are no more sets than that.
    const QString en_eski_kalan = gunler.size() > size_t(EN_AZ_SET) ? gunler[size_t(EN_AZ_SET - 1)] : QString();
    for (const auto& [gun, ad] : eslesen) {
        // A file held open, read-only, or a folder of that name stays and is
        // tried again at the next run.
        if (gun < sinir && gun < en_eski_kalan)
            QFile::remove(QDir(k).filePath(ad));
    }
}

} // namespace yedek
