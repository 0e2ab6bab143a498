#include "ortak/yardimci.h"

#include "cekirdek/duzeltme.h"
#include "cekirdek/hata.h"
#include "cekirdek/odeme.h"
#include "cekirdek/personel.h"
#include "cekirdek/puantaj.h"
#include "cekirdek/veri.h"
#include "cekirdek/xlsx_okuyucu.h"
#include "cekirdek/yedek.h"
#include "cekirdek/yollar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>
#include <zip.h>

#include <clocale>
#include <memory>

namespace {

// Every entry of the archive read to its end, so that libzip checks its CRC.
QString zip_hatasi(const QString& yol)
{
    int kod = 0;
    zip_t* z = zip_open(QFile::encodeName(yol).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &kod);
    if (!z)
        return QStringLiteral("açılmadı (%1)").arg(kod);
    QString hata;
    bool kitap_var = false;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n && hata.isEmpty(); ++i) {
        if (QByteArray(zip_get_name(z, zip_uint64_t(i), 0)) == "xl/workbook.xml")
            kitap_var = true;
        zip_file_t* f = zip_fopen_index(z, zip_uint64_t(i), 0);
        if (!f) {
            hata = QStringLiteral("girdi açılmadı");
            break;
        }
        char tampon[65536];
        zip_int64_t okunan;
        while ((okunan = zip_fread(f, tampon, sizeof tampon)) > 0) {
        }
        if (okunan < 0)
            hata = QString::fromUtf8(zip_file_strerror(f));
        zip_fclose(f);
    }
    zip_discard(z);
    if (hata.isEmpty() && !kitap_var)
        hata = QStringLiteral("xl/workbook.xml yok");
    return hata;
}

// "ok" for a sound copy, else what SQLite found.
QString butunluk(const QString& yol, qint64* kisi = nullptr)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(yol.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return QStringLiteral("açılmadı");
    }
    QString sonuc;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        sonuc = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    else
        sonuc = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(st);
    st = nullptr;
    if (kisi && sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM personel", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        *kisi = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return sonuc;
}

void dosya_yaz(const QString& yol, const QByteArray& icerik)
{
    QFile f(yol);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(yol));
    f.write(icerik);
}

QByteArray dosya_oku(const QString& yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One value of a statement on the file, read past the handle.
QByteArray sqlite_degeri(const QString& yol, const char* sql)
{
    sqlite3* db = nullptr;
    QByteArray sonuc;
    if (sqlite3_open_v2(yol.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            sonuc = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return sonuc;
}

QStringList adlar(const QString& klasor)
{
    QStringList l = QDir(klasor).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    l.removeAll(QStringLiteral(".yedek.kilit"));
    l.sort();
    return l;
}

// The days of the backup sets in the folder, oldest first.
QStringList set_gunleri(const QString& klasor)
{
    QStringList g;
    for (const QString& ad : adlar(klasor))
        if (const auto m = yedek::_DOSYA.match(ad); m.hasMatch())
            g << m.captured(1);
    g.removeDuplicates();
    return g;
}

QStringList gunler(const QDate& ilk, const QDate& son)
{
    QStringList g;
    for (QDate d = ilk; d <= son; d = d.addDays(1))
        g << d.toString(Qt::ISODate);
    return g;
}

// A set of a day, as far as the clean-up sees one: a file of each kind.
void set_yaz(const QString& klasor, const QString& gun, const QStringList& ekler = {QStringLiteral(".zvrk")})
{
    for (const QString& ek : ekler)
        dosya_yaz(QDir(klasor).filePath(yedek::ON_EK + gun + ek), "eski");
}

// The 29 days before the fixture's day (2026-03-10) with a set each: with
// the day's own they are the 30 newest, so a clean-up of that day takes
// whatever is dated more than 30 days back.
QStringList onceki_setler(const QString& klasor)
{
    QStringList l;
    for (const QString& g : gunler(QDate(2026, 2, 9), QDate(2026, 3, 9))) {
        set_yaz(klasor, g);
        l << yedek::ON_EK + g + QStringLiteral(".zvrk");
    }
    return l;
}

} // namespace

class YedekTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_klasor;
    std::unique_ptr<veri::Veri> m_v;
    std::unique_ptr<test::SabitSaat> m_saat;

    veri::Veri& v() { return *m_v; }
    QString yedekler() const { return m_klasor->filePath(QStringLiteral("Yedekler")); }

    qint64 kisi_ekle(const QString& ad, const char* giris)
    {
        return personel::ekle(v(), ad, 100000, QString::fromLatin1(giris));
    }

private slots:
    void initTestCase() { std::setlocale(LC_ALL, ""); }

    void init()
    {
        m_saat = std::make_unique<test::SabitSaat>(QStringLiteral("2026-03-10 12:00:00"));
        m_klasor = std::make_unique<QTemporaryDir>();
        qputenv("ZELVORANT_RIREVOR_VERI", QFile::encodeName(m_klasor->path()));
        m_v = std::make_unique<veri::Veri>(yollar::veri_dosyasi());
    }

    void cleanup()
    {
        yedek::tasiyici_ayarla({});
        m_v.reset();
        m_klasor.reset();
        m_saat.reset();
        qunsetenv("ZELVORANT_RIREVOR_VERI");
    }

    void klasor_ve_adlar()
    {
        QCOMPARE(yedek::klasor(), yedekler());
        QVERIFY(QFileInfo(yedekler()).isDir());

        // an empty file: one workbook of the day's year, without a year part
        const QStringList l = yedek::al(v());
        QCOMPARE(l, (QStringList{yedekler() + QStringLiteral("/Rirevor_yedek_2026-03-10.xlsx"),
                                 yedekler() + QStringLiteral("/Rirevor_yedek_2026-03-10.zvrk")}));
        QVERIFY(yedek::bugun_alindi_mi());
        QVERIFY(yedek::bugun_alindi_mi(QDate(2026, 3, 10)));
        QVERIFY(!yedek::bugun_alindi_mi(QDate(2026, 3, 11)));
        QCOMPARE(adlar(yedekler()), (QStringList{QStringLiteral("Rirevor_yedek_2026-03-10.xlsx"),
                                                 QStringLiteral("Rirevor_yedek_2026-03-10.zvrk")}));

        // only the day's own workbook counts, not the copy
        QVERIFY(QFile::remove(l.first()));
        QVERIFY(!yedek::bugun_alindi_mi(QDate(2026, 3, 10)));
    }

    void yillar_data()
    {
        QTest::addColumn<QString>("puantaj");
        QTest::addColumn<QString>("odeme");
        QTest::addColumn<QString>("duzeltme");
        QTest::addColumn<QList<int>>("yillar");
        QTest::newRow("kayıt yok") << QString() << QString() << QString() << QList<int>{2026};
        QTest::newRow("2024'ten beri") << "2024-05-02" << QString() << QString() << QList<int>{2024, 2025, 2026};
        QTest::newRow("ödeme daha eski") << "2025-05-02"
                                         << "2023-12-31" << QString() << QList<int>{2023, 2024, 2025, 2026};
        QTest::newRow("düzeltme daha eski") << "2025-05-02"
                                            << "2025-01-01"
                                            << "2024-02-02" << QList<int>{2024, 2025, 2026};
        QTest::newRow("ödeme yalnız") << QString() << "2022-01-01" << QString()
                                      << QList<int>{2022, 2023, 2024, 2025, 2026};
        QTest::newRow("hepsi sonra") << "2027-01-04"
                                     << "2027-02-01" << QString() << QList<int>{};
        // without attendance the backup day itself is the first day
        QTest::newRow("puantaj yok, ödeme sonra") << QString() << "2027-02-01"
                                                  << "2028-01-01" << QList<int>{2026};
    }

    void yillar()
    {
        QFETCH(QString, puantaj);
        QFETCH(QString, odeme);
        QFETCH(QString, duzeltme);
        QFETCH(QList<int>, yillar);
        const qint64 p = kisi_ekle(QStringLiteral("Ali"), "2020-01-01");
        if (!puantaj.isEmpty())
            puantaj::tek_degistir(v(), p, puantaj, QStringLiteral("geldi"));
        if (!odeme.isEmpty())
            odeme::ekle(v(), p, odeme, 1000, QStringLiteral("Nakit"));
        if (!duzeltme.isEmpty())
            duzeltme::ekle(v(), p, duzeltme, 500, QStringLiteral("fark"));
        QCOMPARE(yedek::_yillar(v(), QDate(2026, 3, 10)), yillar);

        // the files follow the years: earlier years with their year, then the
        // day's year, then the copy
        QStringList beklenen;
        for (int y : yillar)
            beklenen << (y == 2026 ? QStringLiteral("Rirevor_yedek_2026-03-10.xlsx")
                                   : QStringLiteral("Rirevor_yedek_2026-03-10_%1.xlsx").arg(y));
        beklenen << QStringLiteral("Rirevor_yedek_2026-03-10.zvrk");
        QStringList l = yedek::al(v(), QDate(2026, 3, 10));
        for (QString& s : l)
            s = QFileInfo(s).fileName();
        QCOMPARE(l, beklenen);
        QCOMPARE(yedek::bugun_alindi_mi(QDate(2026, 3, 10)), yillar.contains(2026));
    }

    void temizle_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<bool>("silinir");
        QTest::newRow("sınırdan bir gün önce") << "Rirevor_yedek_2026-11-16.xlsx" << true;
        QTest::newRow("sınır günü") << "Rirevor_yedek_2026-11-17.xlsx" << false;
        QTest::newRow("yıl kitabı") << "Rirevor_yedek_2026-11-16_2025.xlsx" << true;
        QTest::newRow("kopya") << "Rirevor_yedek_2026-11-16.zvrk" << true;
        QTest::newRow("yıllı kopya") << "Rirevor_yedek_2026-11-16_2025.zvrk" << true;
        QTest::newRow("gerçek olmayan tarih") << "Rirevor_yedek_0000-00-00.xlsx" << true;
        QTest::newRow("büyük harf uzantı") << "Rirevor_yedek_2026-11-16.XLSX" << false;
        QTest::newRow("başka uzantı") << "Rirevor_yedek_2026-11-16.csv" << false;
        QTest::newRow("beş haneli yıl") << "Rirevor_yedek_2026-11-16_20255.xlsx" << false;
        QTest::newRow("geçici dosya") << "Rirevor_yedek_2026-11-16.xlsx.yaziliyor" << false;
        QTest::newRow("önünde bir harf") << "xRirevor_yedek_2026-11-16.xlsx" << false;
        QTest::newRow("sonunda satır sonu") << "Rirevor_yedek_2026-11-16.xlsx\n" << false;
    }

    void temizle()
    {
        QFETCH(QString, ad);
        QFETCH(bool, silinir);
        // the 30 newest sets: the days after the limit
        for (const QString& g : gunler(QDate(2026, 11, 18), QDate(2026, 12, 17)))
            set_yaz(yedek::klasor(), g);
        const QString yol = QDir(yedek::klasor()).filePath(ad);
        dosya_yaz(yol, "eski");
        yedek::temizle(QDate(2026, 12, 17));
        QCOMPARE(QFileInfo::exists(yol), !silinir);
        // the newer sets all stay
        QCOMPARE(set_gunleri(yedekler()).size(), 30 + (silinir ? 0 : int(yedek::_DOSYA.match(ad).hasMatch())));
    }

    // Whatever the days say, the 30 newest sets stay; a set is a day, however
    // many files it has.
    void en_yeni_setler_kalir_data()
    {
        QTest::addColumn<int>("sayi");
        QTest::addColumn<QStringList>("ekler");
        const QStringList kopya{QStringLiteral(".zvrk")};
        QTest::newRow("az ve eski") << 5 << kopya;
        QTest::newRow("çok ve eski") << 35 << kopya;
        QTest::newRow("setin dosyaları") << 31
                                         << QStringList{QStringLiteral(".xlsx"), QStringLiteral("_2019.xlsx"),
                                                        QStringLiteral(".zvrk")};
    }

    void en_yeni_setler_kalir()
    {
        QFETCH(int, sayi);
        QFETCH(QStringList, ekler);
        const QStringList hepsi = gunler(QDate(2020, 1, 1), QDate(2020, 1, 1).addDays(sayi - 1));
        for (const QString& g : hepsi)
            set_yaz(yedek::klasor(), g, ekler);
        yedek::temizle(QDate(2026, 12, 17));
        const QStringList kalan = hepsi.mid(std::max(0, sayi - yedek::EN_AZ_SET));
        QCOMPARE(set_gunleri(yedekler()), kalan);
        QCOMPARE(adlar(yedekler()).size(), kalan.size() * ekler.size());
    }

    // The system clock a year ahead for one start: that day's backup keeps the
    // 29 newest true sets beside its own. Back at the true date, each daily
    // run removes what it always removed; the future set stays.
    void ileri_giden_saat()
    {
        const qint64 p = kisi_ekle(QStringLiteral("Ali"), "2026-01-01");
        puantaj::tek_degistir(v(), p, QStringLiteral("2026-02-02"), QStringLiteral("geldi"));
        const QDate bugun(2026, 3, 10);
        for (const QString& g : gunler(bugun.addDays(-39), bugun))
            set_yaz(yedek::klasor(), g, {QStringLiteral(".xlsx"), QStringLiteral(".zvrk")});

        m_saat->ayarla(QDateTime(bugun.addYears(1), QTime(12, 0)));
        QCOMPARE(yedek::al(v()).size(), 3);
        QCOMPARE(set_gunleri(yedekler()), gunler(bugun.addDays(-28), bugun) << QStringLiteral("2027-03-10"));

        for (QDate g = bugun.addDays(1); g <= bugun.addDays(5); g = g.addDays(1)) {
            m_saat->ayarla(QDateTime(g, QTime(12, 0)));
            QCOMPARE(yedek::al(v()).size(), 2);
            QCOMPARE(set_gunleri(yedekler()), gunler(std::max(g.addDays(-yedek::SAKLA), bugun.addDays(-28)), g)
                                                  << QStringLiteral("2027-03-10"));
        }
    }

    void temizle_klasoru_birakir()
    {
        const QString klasor = QDir(yedek::klasor()).filePath(QStringLiteral("Rirevor_yedek_2020-01-01.xlsx"));
        QVERIFY(QDir().mkpath(klasor));
        dosya_yaz(QDir(yedek::klasor()).filePath(QStringLiteral("Rirevor_yedek_2020-01-02.zvrk")), "eski");
        for (const QString& g : gunler(QDate(2026, 11, 18), QDate(2026, 12, 17)))
            set_yaz(yedek::klasor(), g);
        yedek::temizle(QDate(2026, 12, 17));
        QVERIFY(QFileInfo(klasor).isDir());
        QVERIFY(!yedek::bugun_alindi_mi(QDate(2020, 1, 1))); // a folder is no workbook
        QVERIFY(!QFileInfo::exists(QDir(yedek::klasor()).filePath(QStringLiteral("Rirevor_yedek_2020-01-02.zvrk"))));
    }

    void ayni_gun_uzerine_yazar()
    {
        const qint64 p = kisi_ekle(QStringLiteral("Ali"), "2026-01-01");
        puantaj::tek_degistir(v(), p, QStringLiteral("2026-02-02"), QStringLiteral("geldi"));
        const QStringList ilk = yedek::al(v());
        QCOMPARE(ilk.size(), 2);
        const QByteArray eski = dosya_oku(ilk[0]);

        // a record of an earlier year adds that year's workbook; nothing of the
        // first run goes
        puantaj::tek_degistir(v(), p, QStringLiteral("2025-12-30"), QStringLiteral("yarim"));
        const QStringList ikinci = yedek::al(v());
        QCOMPARE(ikinci.size(), 3);
        QCOMPARE(ikinci[1], ilk[0]);
        QCOMPARE(ikinci[2], ilk[1]);
        QVERIFY(dosya_oku(ikinci[1]) != eski);
        for (const QString& f : ikinci.mid(0, 2))
            QCOMPARE(zip_hatasi(f), QString());
        qint64 kisi = 0;
        QCOMPARE(butunluk(ikinci[2], &kisi), QStringLiteral("ok"));
        QCOMPARE(kisi, 1);
        QCOMPARE(adlar(yedekler()).size(), 3);

        // 30 days later the set stays; a day after that too, as one of the
        // 30 newest sets
        m_saat->ayarla(QDateTime(QDate(2026, 4, 9), QTime(12, 0)));
        QCOMPARE(yedek::al(v()).size(), 3);
        QCOMPARE(adlar(yedekler()), (QStringList{QStringLiteral("Rirevor_yedek_2026-03-10.xlsx"),
                                                 QStringLiteral("Rirevor_yedek_2026-03-10.zvrk"),
                                                 QStringLiteral("Rirevor_yedek_2026-03-10_2025.xlsx"),
                                                 QStringLiteral("Rirevor_yedek_2026-04-09.xlsx"),
                                                 QStringLiteral("Rirevor_yedek_2026-04-09.zvrk"),
                                                 QStringLiteral("Rirevor_yedek_2026-04-09_2025.xlsx")}));
        m_saat->ayarla(QDateTime(QDate(2026, 4, 10), QTime(12, 0)));
        yedek::al(v());
        QCOMPARE(set_gunleri(yedekler()), (QStringList{QStringLiteral("2026-03-10"), QStringLiteral("2026-04-09"),
                                                       QStringLiteral("2026-04-10")}));
        QCOMPARE(adlar(yedekler()).size(), 9);
    }

    // A description longer than a cell holds (stored by another tool): every
    // file of the set is written, the workbook holds it cut to what a cell
    // holds, the copy of the data file whole.
    void uzun_aciklama()
    {
        const qint64 p = kisi_ekle(QStringLiteral("Ali"), "2025-01-01");
        const QString uzun(40000, u'a');
        odeme::ekle(v(), p, QDate(2025, 5, 5), 1000, QStringLiteral("Nakit"), uzun);
        duzeltme::ekle(v(), p, QDate(2026, 2, 2), 500, uzun);
        const QStringList l = yedek::al(v());
        QCOMPARE(l, (QStringList{yedekler() + QStringLiteral("/Rirevor_yedek_2026-03-10_2025.xlsx"),
                                 yedekler() + QStringLiteral("/Rirevor_yedek_2026-03-10.xlsx"),
                                 yedekler() + QStringLiteral("/Rirevor_yedek_2026-03-10.zvrk")}));
        for (int i : {0, 1}) {
            QCOMPARE(zip_hatasi(l[i]), QString());
            excel::xlsx::Kitap k(l[i]);
            excel::xlsx::Sayfa s = k.ac(1);
            excel::Satir satir;
            for (int r = 1; r <= (i == 0 ? 20 : 23); ++r)
                QVERIFY(s.sonraki(satir));
            QCOMPARE(excel::duz_metin(satir[3]), uzun.left(32767));
        }
        QCOMPARE(butunluk(l[2]), QStringLiteral("ok"));
        QCOMPARE(sqlite_degeri(l[2], "SELECT length(aciklama) FROM odeme"), QByteArray("40000"));
        QVERIFY(yedek::bugun_alindi_mi());
    }

    // A crashed run leaves a torn temporary copy and its journal; SQLite would
    // refuse the first as a destination and roll the second into the copy.
    void yarim_kalan_gecici_dosya()
    {
        kisi_ekle(QStringLiteral("Ali"), "2026-01-01");
        const QString gecici =
            QDir(yedek::klasor()).filePath(QStringLiteral("Rirevor_yedek_2026-03-10.zvrk.yaziliyor"));
        dosya_yaz(gecici, QByteArray(8192, '\x5a'));
        dosya_yaz(gecici + QStringLiteral("-journal"), QByteArray(4096, '\x33'));
        dosya_yaz(QDir(yedek::klasor()).filePath(QStringLiteral("Rirevor_yedek_2026-03-10.xlsx.yaziliyor")),
                  QByteArray("PK yarım"));
        const QStringList l = yedek::al(v());
        qint64 kisi = 0;
        QCOMPARE(butunluk(l.last(), &kisi), QStringLiteral("ok"));
        QCOMPARE(kisi, 1);
        QCOMPARE(zip_hatasi(l.first()), QString());
        QCOMPARE(adlar(yedekler()), (QStringList{QStringLiteral("Rirevor_yedek_2026-03-10.xlsx"),
                                                 QStringLiteral("Rirevor_yedek_2026-03-10.zvrk")}));
    }

    // A final file that cannot be replaced (held open on Windows): the earlier
    // years stay replaced, the temporary file stays, no copy, no clean-up.
    void yerine_konamayan_dosya()
    {
        const qint64 p = kisi_ekle(QStringLiteral("Ali"), "2024-01-01");
        puantaj::tek_degistir(v(), p, QStringLiteral("2024-06-03"), QStringLiteral("geldi"));
        const QDir k(yedek::klasor());
        const QString y2024 = k.filePath(QStringLiteral("Rirevor_yedek_2026-03-10_2024.xlsx"));
        const QString y2025 = k.filePath(QStringLiteral("Rirevor_yedek_2026-03-10_2025.xlsx"));
        const QString y2026 = k.filePath(QStringLiteral("Rirevor_yedek_2026-03-10.xlsx"));
        const QString kopya = k.filePath(QStringLiteral("Rirevor_yedek_2026-03-10.zvrk"));
        const QString eski = k.filePath(QStringLiteral("Rirevor_yedek_2026-01-01.xlsx"));
        for (const QString& f : {y2024, y2025, y2026, eski})
            dosya_yaz(f, "önceki");
        onceki_setler(k.path());

        QStringList tasinan;
        yedek::tasiyici_ayarla([&](const QString& kaynak, const QString& hedef) {
            if (hedef == y2025)
                throw hata::SistemHatasi(QStringLiteral("Dosya başka bir programda açık."), hedef, 32);
            yedek::yerine_koy(kaynak, hedef);
            tasinan << hedef;
        });
        try {
            yedek::al(v());
            QFAIL("al hatasız döndü");
        } catch (const hata::SistemHatasi& e) {
            QCOMPARE(e.metin(), QStringLiteral("Dosya başka bir programda açık."));
            QCOMPARE(e.yol(), y2025);
        }
        QCOMPARE(tasinan, QStringList{y2024});
        QCOMPARE(zip_hatasi(y2024), QString());
        QCOMPARE(dosya_oku(y2025), QByteArray("önceki"));
        QCOMPARE(zip_hatasi(y2025 + yedek::GECICI_EK), QString());
        QCOMPARE(dosya_oku(y2026), QByteArray("önceki"));
        QVERIFY(!QFileInfo::exists(kopya));
        QVERIFY(!QFileInfo::exists(kopya + yedek::GECICI_EK));
        QVERIFY(QFileInfo::exists(eski));

        // the next run writes over the leftover and finishes
        yedek::tasiyici_ayarla({});
        QCOMPARE(yedek::al(v()).size(), 4);
        QVERIFY(!QFileInfo::exists(y2025 + yedek::GECICI_EK));
        QCOMPARE(zip_hatasi(y2025), QString());
        QCOMPARE(butunluk(kopya), QStringLiteral("ok"));
        QVERIFY(!QFileInfo::exists(eski));
    }

    // A few bytes damaged on an index page: the file opens, reads work, a
    // new row fails as malformed. Its copy must not pass for a backup.
    void bozuk_veri_dosyasi()
    {
        const qint64 p = kisi_ekle(QStringLiteral("Ali"), "2025-01-01");
        for (const char* g : {"2025-06-02", "2026-02-02", "2026-02-03"})
            puantaj::tek_degistir(v(), p, QString::fromLatin1(g), QStringLiteral("geldi"));
        const QDir k(yedek::klasor());
        // an older set the clean-up would remove, and a workbook of an
        // earlier sound run of the day
        const QStringList onceki{QStringLiteral("Rirevor_yedek_2026-01-01.xlsx"),
                                 QStringLiteral("Rirevor_yedek_2026-01-01.zvrk"),
                                 QStringLiteral("Rirevor_yedek_2026-03-10_2025.xlsx")};
        for (const QString& ad : onceki)
            dosya_yaz(k.filePath(ad), "önceki");
        const QStringList aradakiler = onceki_setler(k.path());

        const QString dosya = v().yol();
        m_v->kapat();
        const qint64 sayfa = sqlite_degeri(dosya, "PRAGMA page_size").toLongLong();
        const qint64 kok =
            sqlite_degeri(dosya, "SELECT rootpage FROM sqlite_master WHERE name='ix_puantaj_tarih'").toLongLong();
        QVERIFY(sayfa > 0 && kok > 1);
        {
            QFile f(dosya);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.seek((kok - 1) * sayfa));
            QCOMPARE(f.read(1), QByteArray("\x0a")); // a leaf of an index b-tree
            // the first free block points into the cells, the fragment count lies
            QVERIFY(f.seek((kok - 1) * sayfa + 1));
            f.write("\x0f\xf0");
            QVERIFY(f.seek((kok - 1) * sayfa + 7));
            f.write("\x05");
        }
        QVERIFY(sqlite_degeri(dosya, "PRAGMA quick_check") != "ok");
        m_v = std::make_unique<veri::Veri>(dosya);
        QCOMPARE(puantaj::yil_cizelgesi(v(), p, 2026).hucre.size(), size_t(2));
        QVERIFY_THROWS_EXCEPTION(hata::VeritabaniHatasi,
                                 puantaj::tek_degistir(v(), p, QStringLiteral("2026-02-04"), QStringLiteral("geldi")));

        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("denetimden geçmedi: .*Page %1: ").arg(kok)));
        try {
            yedek::al(v());
            QFAIL("al hatasız döndü");
        } catch (const hata::VeritabaniHatasi& e) {
            QCOMPARE(e.metin(), yedek::BOZUK_VERI_DOSYASI);
            QCOMPARE(e.temelKod(), SQLITE_CORRUPT);
        }
        // no temporary file, nothing replaced, nothing removed, the day not taken
        QStringList beklenen = onceki + aradakiler;
        beklenen.sort();
        QCOMPARE(adlar(yedekler()), beklenen);
        QCOMPARE(dosya_oku(k.filePath(onceki[2])), QByteArray("önceki"));
        QVERIFY(!yedek::bugun_alindi_mi(QDate(2026, 3, 10)));
    }

    // A data file replaced while the program runs is not backed up in place
    // of the data the program holds: nothing is written, nothing removed.
    void degisen_veri_dosyasi()
    {
        kisi_ekle(QStringLiteral("Ali"), "2025-01-01");
        const QDir k(yedek::klasor());
        const QStringList onceki = onceki_setler(k.path());
        const QString dosya = v().yol();
        const QString baska = m_klasor->filePath(QStringLiteral("baska.zvrk"));
        veri::Veri(baska).kapat();
        QVERIFY(QFile::rename(dosya, dosya + QStringLiteral(".eski")));
        QVERIFY(QFile::rename(baska, dosya));
        const QByteArray yerine = dosya_oku(dosya);

        QVERIFY_THROWS_EXCEPTION(hata::DosyaDegistiHatasi, yedek::al(v()));
        QStringList beklenen = onceki;
        beklenen.sort();
        QCOMPARE(adlar(yedekler()), beklenen);
        QCOMPARE(dosya_oku(dosya), yerine);
        QVERIFY(!yedek::bugun_alindi_mi(QDate(2026, 3, 10)));
    }

    // One year failing mid-way while later years are already being written
    // leaves what a run one file at a time leaves: the years before it in
    // place, its own temporary file only when it was complete, nothing of the
    // later years or of the copy, no clean-up.
    void yil_yarida_kalir_data()
    {
        QTest::addColumn<QString>("adim");
        QTest::addColumn<int>("yil");
        for (const char* adim : {"okuma", "yazma", "tasima"})
            for (int yil : {2021, 2023, 2026})
                QTest::addRow("%s %d", adim, yil) << QString::fromLatin1(adim) << yil;
    }

    void yil_yarida_kalir()
    {
        QFETCH(QString, adim);
        QFETCH(int, yil);
        const qint64 p = kisi_ekle(QStringLiteral("Ali"), "2021-01-01");
        for (int y = 2021; y <= 2026; ++y) {
            puantaj::tek_degistir(v(), p, QDate(y, 2, 2), QStringLiteral("geldi"));
            odeme::ekle(v(), p, QDate(y, 2, 3), 1000, QStringLiteral("Nakit"));
        }
        const QDir k(yedek::klasor());
        const auto kitap = [&](int y) {
            return k.filePath(y == 2026 ? QStringLiteral("Rirevor_yedek_2026-03-10.xlsx")
                                        : QStringLiteral("Rirevor_yedek_2026-03-10_%1.xlsx").arg(y));
        };
        const QString kopya = k.filePath(QStringLiteral("Rirevor_yedek_2026-03-10.zvrk"));
        const QString eski = k.filePath(QStringLiteral("Rirevor_yedek_2026-01-01.xlsx"));
        for (int y = 2021; y <= 2026; ++y)
            dosya_yaz(kitap(y), "önceki");
        dosya_yaz(eski, "önceki");
        onceki_setler(k.path());

        QString beklenen_hata;
        if (adim == QLatin1String("okuma")) {
            // a date no calendar has, read only with that year's payments
            v().yaz(QStringLiteral("INSERT INTO odeme (personel_id, tarih, tutar, sekil, aciklama, olusturma) "
                                   "VALUES (?, ?, 100, 'Nakit', '', '2026-01-01 00:00:00')"),
                    {p, QStringLiteral("%1-02-30").arg(yil)});
        } else if (adim == QLatin1String("yazma")) {
            // a correction on a day no calendar has: read as text, turned into
            // a date only when the writer lays its sheet out
            v().yaz(QStringLiteral("INSERT INTO duzeltme (personel_id, tarih, tutar, tur, aciklama, olusturma) "
                                   "VALUES (?, ?, 100, 'duzeltme', '', '2026-01-01 00:00:00')"),
                    {p, QStringLiteral("%1-02-30").arg(yil)});
            beklenen_hata = QStringLiteral("Tarih anlaşılamadı: %1-02-30").arg(yil);
        } else {
            yedek::tasiyici_ayarla([&](const QString& kaynak, const QString& hedef) {
                if (hedef == kitap(yil))
                    throw hata::SistemHatasi(QStringLiteral("Dosya başka bir programda açık."), hedef, 32);
                yedek::yerine_koy(kaynak, hedef);
            });
            beklenen_hata = QStringLiteral("Dosya başka bir programda açık.");
        }
        try {
            yedek::al(v());
            QFAIL("al hatasız döndü");
        } catch (const hata::Hata& e) {
            if (!beklenen_hata.isEmpty())
                QCOMPARE(e.metin(), beklenen_hata);
        }
        for (int y = 2021; y <= 2026; ++y) {
            const QByteArray ad = QByteArray::number(y);
            if (y < yil)
                QVERIFY2(zip_hatasi(kitap(y)).isEmpty(), ad);
            else
                QVERIFY2(dosya_oku(kitap(y)) == "önceki", ad);
            // a workbook that was written whole and then could not be moved
            const bool gecici_kalir = y == yil && adim == QLatin1String("tasima");
            QVERIFY2(QFileInfo::exists(kitap(y) + yedek::GECICI_EK) == gecici_kalir, ad);
        }
        QVERIFY(!QFileInfo::exists(kopya));
        QVERIFY(!QFileInfo::exists(kopya + yedek::GECICI_EK));
        QVERIFY(QFileInfo::exists(eski));
    }

    void gercek_tasiyici_uzerine_yazar()
    {
        const QDir k(yedek::klasor());
        dosya_yaz(k.filePath(QStringLiteral("a")), "yeni");
        dosya_yaz(k.filePath(QStringLiteral("b")), "eski");
        yedek::yerine_koy(k.filePath(QStringLiteral("a")), k.filePath(QStringLiteral("b")));
        QCOMPARE(dosya_oku(k.filePath(QStringLiteral("b"))), QByteArray("yeni"));
        QVERIFY(!QFileInfo::exists(k.filePath(QStringLiteral("a"))));
        QVERIFY_THROWS_EXCEPTION(hata::SistemHatasi,
                                 yedek::yerine_koy(k.filePath(QStringLiteral("yok")), k.filePath(QStringLiteral("b"))));
    }

    // Another instance's backup of the same folder holds the lock.
    void baska_yedekleme_surerken()
    {
        QLockFile baskasi(QDir(yedek::klasor()).filePath(QStringLiteral(".yedek.kilit")));
        QVERIFY(baskasi.tryLock(0));
        try {
            yedek::al(v());
            QFAIL("al hatasız döndü");
        } catch (const hata::SistemHatasi& e) {
            QCOMPARE(e.metin(), QStringLiteral("Başka bir yedekleme sürüyor; biraz sonra yeniden deneyin."));
        }
        QCOMPARE(adlar(yedekler()), QStringList{});
        baskasi.unlock();
        QCOMPARE(yedek::al(v()).size(), 2);
    }

    // A process killed at random moments while it backs up in a loop never
    // leaves a torn file under a final name, and the next backup succeeds.
    void oldurulen_yedekleme()
    {
        // enough records that a run takes a while, so kills land mid-write
        v().islem([&] {
            for (int i = 0; i < 25; ++i) {
                const qint64 p = kisi_ekle(QStringLiteral("Kişi %1").arg(i), "2024-01-01");
                for (QDate t(2024, 1, 1); t <= QDate(2026, 3, 9); t = t.addDays(1))
                    puantaj::tek_degistir(v(), p, t, QStringLiteral("geldi"));
            }
        });
        QElapsedTimer sure;
        sure.start();
        const QStringList ilk = yedek::al(v());
        const int tur_ms = int(qMax<qint64>(sure.elapsed(), 20));

        QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
        ortam.insert(QStringLiteral("ZELVORANT_RIREVOR_VERI"), m_klasor->path());
        const quint32 tohum = QRandomGenerator::global()->generate();
        QRandomGenerator rastgele(tohum);
        int yarim_yakalanan = 0;
        for (int i = 0; i < 20; ++i) {
            QProcess p;
            p.setProcessEnvironment(ortam);
            p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p.start(QStringLiteral(YEDEK_DONGUSU), {QStringLiteral("2026-03-10")});
            QVERIFY(p.waitForStarted());
            QVERIFY(p.waitForReadyRead(10000));
            // the kill comes at a random moment of the first two runs
            QVERIFY2(!p.waitForFinished(int(rastgele.bounded(2 * tur_ms))),
                     qPrintable(QStringLiteral("yardımcı kendiliğinden bitti, tohum %1").arg(tohum)));
            p.kill();
            QVERIFY(p.waitForFinished());

            for (const QString& ad : adlar(yedekler())) {
                const QString yol = QDir(yedekler()).filePath(ad);
                if (ad.endsWith(yedek::GECICI_EK)) {
                    ++yarim_yakalanan;
                    continue;
                }
                if (ad.endsWith(QStringLiteral(".xlsx")))
                    QVERIFY2(zip_hatasi(yol).isEmpty(),
                             qPrintable(ad + QStringLiteral(": ") + zip_hatasi(yol) + QStringLiteral(", tohum ") +
                                        QString::number(tohum)));
                else if (ad.endsWith(QStringLiteral(".zvrk")))
                    QVERIFY2(butunluk(yol) == QStringLiteral("ok"),
                             qPrintable(ad + QStringLiteral(", tohum ") + QString::number(tohum)));
            }
        }
        qInfo("20 öldürmeden %d tanesi yazma sırasında geldi (bir tur %d ms, tohum %u)", yarim_yakalanan, tur_ms,
              tohum);

        const QStringList son = yedek::al(v());
        QCOMPARE(son, ilk);
        for (const QString& f : son.mid(0, son.size() - 1))
            QCOMPARE(zip_hatasi(f), QString());
        qint64 kisi = 0;
        QCOMPARE(butunluk(son.last(), &kisi), QStringLiteral("ok"));
        QCOMPARE(kisi, 25);
        for (const QString& ad : adlar(yedekler()))
            QVERIFY2(!ad.contains(yedek::GECICI_EK), qPrintable(ad));
    }
};

QTEST_GUILESS_MAIN(YedekTesti)
#include "yedek_testi.moc"
