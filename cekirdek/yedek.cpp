#include "cekirdek/yedek.h"

#include "cekirdek/excel_yaz.h"
#include "cekirdek/hata.h"
#include "cekirdek/yollar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutexLocker>

#include <sqlite3.h>

#include <filesystem>
#include <future>
#include <optional>
#include <system_error>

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

// The whole main database of kaynak into a new file, with SQLite's online
// backup; the second connection is closed on every path.
void veritabani_kopyala(sqlite3* kaynak, const QString& hedef)
{
    if (!kaynak)
        throw hata::VeritabaniHatasi(SQLITE_MISUSE, QStringLiteral("Veri dosyası kapalı; kopyası alınamaz."));
    sqlite3* db = nullptr;
    struct Kapat
    {
        sqlite3*& db;
        ~Kapat()
        {
            if (db)
                sqlite3_close_v2(db);
        }
    } kapat{db};

    int rc = sqlite3_open_v2(hedef.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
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
    QStringList sonuc;

    // Each workbook is read on this thread and written on a helper thread
    // while the next year is read; the files are still written one at a time
    // and moved in order, each once it is complete.
    struct Yazilan
    {
        QString gecici, yol;
        std::future<void> is;
    };
    std::optional<Yazilan> yazilan;
    const auto yerine_koy_bekleyeni = [&] {
        if (!yazilan)
            return;
        Yazilan y = std::move(*yazilan);
        yazilan.reset();
        y.is.get(); // the writer's own error
        tasi(y.gecici, y.yol);
        sonuc.append(y.yol);
    };

    const QString kopya = k.filePath(ON_EK + D + QStringLiteral(".zvrk"));
    const QString kopya_gecici = kopya + GECICI_EK;
    bool kopya_yazildi = false;
    bool kopya_hatasi = false;

    excel::YillarYazicisi yazici(v);
    try {
        for (const int yil : _yillar(v, gun)) {
            const QString ad = yil == gun.year()
                                   ? ON_EK + D + QStringLiteral(".xlsx")
                                   : ON_EK + D + QLatin1Char('_') + QString::number(yil) + QStringLiteral(".xlsx");
            const QString yol = k.filePath(ad);
            const QString gecici = yol + GECICI_EK;
            std::function<void()> is = yazici.hazirla(gecici, yil);
            yerine_koy_bekleyeni();
            artigi_sil(gecici);
            yazilan = Yazilan{gecici, yol, std::async(std::launch::async, [is = std::move(is), gecici] {
                                  is();
                                  diske_yaz(gecici);
                              })};
        }
        // The copy is taken while the last workbook is being written; it is
        // moved into place only after that workbook.
        for (const char* ek : {"-journal", "-wal", "-shm", ""})
            artigi_sil(kopya_gecici + QLatin1String(ek));
        kopya_yazildi = true;
        try {
            // The handle's lock keeps every other statement off the connection
            // for the length of the copy (the connection has no mutex of its own).
            QMutexLocker tutucu(&v.kilit());
            veritabani_kopyala(v.db(), kopya_gecici);
        } catch (...) {
            kopya_hatasi = true;
            throw;
        }
        yerine_koy_bekleyeni();
    } catch (...) {
        // What ran ahead is settled as a run without the helper would have
        // settled it: a workbook that came before the failing step is moved
        // into place, or its own error, which came first, is reported; a
        // copy taken after the failing step goes.
        try {
            yerine_koy_bekleyeni();
        } catch (...) {
            if (kopya_yazildi)
                QFile::remove(kopya_gecici);
            throw;
        }
        if (kopya_yazildi && !kopya_hatasi)
            QFile::remove(kopya_gecici);
        throw;
    }
    tasi(kopya_gecici, kopya);
    sonuc.append(kopya);

    temizle(gun);
    return sonuc;
}

void temizle(const QDate& bugun)
{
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
    for (const QString& ad : adlar) {
        const auto m = _DOSYA.match(ad);
        // A file held open, read-only, or a folder of that name stays and is
        // tried again at the next run.
        if (m.hasMatch() && m.captured(1) < sinir)
            QFile::remove(QDir(k).filePath(ad));
    }
}

} // namespace yedek
