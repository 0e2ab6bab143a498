// Daily records, pending days, the sheets and the balance.
#include "cekirdek/duzeltme.h"
#include "cekirdek/hesap.h"
#include "cekirdek/odeme.h"
#include "cekirdek/personel.h"
#include "cekirdek/puantaj.h"

#include "ortak/yardimci.h"

#include <QTest>
#include <QThread>

#include <typeinfo>

using namespace Qt::StringLiterals;

namespace {

using test::hata_metni;

// For queries that yield a row, such as a COUNT; the result is dereferenced without a check.
qint64 sayi(veri::Veri& v, const QString& sql, const veri::Parametreler& p = {})
{
    return v.deger(sql, p)->tamsayi();
}

// Empty when the day has no record. The date is compared as stored text, so it has to be given in
// the form it was written in.
std::optional<veri::SorguSatiri> kayit(veri::Veri& v, qint64 pid, const QString& tarih)
{
    return v.q1(u"SELECT * FROM puantaj WHERE personel_id=? AND tarih=?"_s, {pid, tarih});
}

// A record written as the workbook import or an old version would leave it.
void ham_kayit(veri::Veri& v, qint64 pid, const QString& tarih, const QString& durum, qint64 mesai_dk = 0,
               qint64 gunluk_dk = 480, const QString& kaynak = u"excel"_s)
{
    // REPLACE drops an existing record of the same person and day and inserts a new row, so a
    // repeated call overwrites instead of failing. It goes past the checks of PU and can therefore
    // leave dates and minutes that the module would refuse.
    v.yaz(u"INSERT OR REPLACE INTO puantaj (personel_id, tarih, durum, mesai_dk, gunluk_dk, kaynak, kayit) "
          "VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
          {pid, tarih, durum, mesai_dk, gunluk_dk, kaynak, u"2026-01-01 00:00:00"_s});
}

// Lets the tests write expected dates as literals. They must be plain ISO dates, as an unreadable
// one turns into an invalid QDate and not into an error.
QList<QDate> gunler(std::initializer_list<const char*> l)
{
    QList<QDate> s;
    for (const char* t : l)
        s.push_back(QDate::fromString(QString::fromLatin1(t), Qt::ISODate));
    return s;
}

// The space becomes the T of the ISO form before the text is parsed.
QDateTime an(const char* t)
{
    return QDateTime::fromString(QString::fromLatin1(t).replace(' ', 'T'), Qt::ISODate);
}

// Ali: three wage changes, one of them in the next year; Berk joins in
// July; Cem has no records; Deniz has records but no wage rows. The rows go
// in out of date order and across persons, unlike the daily saving.
struct YilFiksturu
{
    // Filled in by yil_fiksturu with the ids the database gives out.
    qint64 ali = 0, berk = 0, cem = 0, deniz = 0;
};
YilFiksturu yil_fiksturu(veri::Veri& v)
{
    YilFiksturu f;
    f.ali = P::ekle(v, u"Ali"_s, 100000, H::TarihGirdisi(u"2026-01-01"_s));
    P::ucret_ekle(v, f.ali, u"2026-03-15"_s, 120000);
    P::ucret_ekle(v, f.ali, u"2026-09-01"_s, 90000);
    P::ucret_ekle(v, f.ali, u"2027-01-01"_s, 130000);
    f.berk = P::ekle(v, u"Berk"_s, 80000, H::TarihGirdisi(u"2026-07-10"_s));
    P::ucret_ekle(v, f.berk, u"2026-10-10"_s, 85000);
    f.cem = P::ekle(v, u"Cem"_s, 100000, H::TarihGirdisi(u"2026-01-01"_s));
    f.deniz = P::ekle(v, u"Deniz"_s, 100000, H::TarihGirdisi(u"2026-01-01"_s));
    // P::ekle has just written a first wage, which has to go again to get a person with days but
    // no wage.
    v.yaz(u"DELETE FROM ucret WHERE personel_id=?"_s, {f.deniz});

    const QStringList durumlar = {u"geldi"_s, u"yarim"_s, u"mesai"_s, u"gelmedi"_s};
    const QStringList kaynaklar = {u"soru"_s, u"elle"_s, u"excel"_s};
    QList<QDate> takvim;
    for (const QDate& g : H::gunler(u"2025-12-20"_s, u"2027-01-10"_s))
        takvim.push_back(g);
    for (qsizetype j = 0; j < takvim.size(); ++j) {
        // Stepping by 97 through 387 days visits each once: the indexes run 0, 97, 194, 291, then
        // 388 wraps to 1. A common factor would repeat some days and miss others.
        const qsizetype i = (j * 97) % takvim.size(); // 97 is prime to the day count
        const QDate& g = takvim[i];
        const QString t = g.toString(Qt::ISODate);
        const QString& d = durumlar[i % 4];
        // Overtime runs from 15 to 165 minutes in steps of 15. The other statuses carry 30 minutes
        // on each fifth day, minutes that are stored but not paid.
        const qint64 dk = d == u"mesai" ? 15 * (1 + i % 11) : (i % 5 == 0 ? 30 : 0);
        // Ali has a record on two days out of three, with stored day lengths from 450 to 480
        // minutes.
        if (i % 3 != 1)
            ham_kayit(v, f.ali, t, d, dk, 450 + 10 * (i % 4), kaynaklar[i % 3]);
        // i is even here, so i % 4 would reach just two statuses; halving it first brings all four
        // back.
        if (g >= QDate(2026, 7, 10) && i % 2 == 0)
            ham_kayit(v, f.berk, t, durumlar[(i / 2) % 4], 45, 480, kaynaklar[(i + 1) % 3]);
        if (i % 7 == 0)
            ham_kayit(v, f.deniz, t, u"geldi"_s);
    }
    // A date text with a tail reads as its first ten characters: the later
    // text in date order takes the cell, as in the sheet of one person.
    ham_kayit(v, f.ali, u"2026-04-07"_s, u"geldi"_s);
    ham_kayit(v, f.ali, u"2026-04-08"_s, u"yarim"_s);
    // As text this date sorts behind 2026-04-07 and is a second row in the table, yet both read as
    // the same day. This is the one the sheet has to show.
    ham_kayit(v, f.ali, u"2026-04-07 öğle"_s, u"mesai"_s, 90);
    // A record with no saving time, to see that NULL comes through as no value.
    v.yaz(u"UPDATE puantaj SET kayit=NULL WHERE personel_id=? AND tarih=?"_s, {f.ali, u"2026-04-08"_s});
    return f;
}

// A file as years of use leave it: wage changes, every status with varied
// minutes and stored day lengths, days saved again (their rows move to new
// row ids), deleted days, payments and corrections, from a fixed seed.
void uretilmis_veri(veri::Veri& v, int kisi, int gun)
{
    // The state is unsigned, so the multiplication wraps in a defined way and the sequence repeats
    // from run to run.
    quint64 durum = 0x2545F4914F6CDD1Dull;
    auto zar = [&](int n) {
        durum = durum * 6364136223846793005ull + 1442695040888963407ull;
        // The upper bits are used because the low bits of such a generator repeat after short
        // periods. The result lies in 0 to n - 1, so n must not be 0.
        return int((durum >> 33) % quint64(n));
    };
    const QStringList durumlar = {u"geldi"_s, u"yarim"_s, u"mesai"_s, u"gelmedi"_s};
    const QDate ilk(2024, 1, 1);
    // One transaction around the whole load saves a commit per row.
    v.islem([&] {
        std::vector<qint64> idler;
        for (int k = 0; k < kisi; ++k) {
            // Each third person gets an opening balance between -5000 and 5000; it can also come
            // out as 0, which adds no correction.
            const qint64 id = P::ekle(v, u"Kişi %1"_s.arg(k), 50000 + 100 * zar(500), H::TarihGirdisi(ilk), {}, {}, {},
                                      k % 3 == 0 ? 1000 * (zar(11) - 5) : 0);
            // The bound is drawn anew in each round, so the loop ends at the first draw that is
            // not above z, after three wage changes at the latest. std::max keeps zar from being
            // called with 0 when there are no days.
            for (int z = 0; z < zar(4); ++z)
                P::ucret_ekle(v, id, ilk.addDays(zar(std::max(gun, 1))), 40000 + 100 * zar(900));
            idler.push_back(id);
        }
        for (int g = 0; g < gun; ++g) {
            const QString t = ilk.addDays(g).toString(Qt::ISODate);
            for (const qint64 id : idler) {
                const QString& d = durumlar[zar(4)];
                // Overtime is 15 to 240 minutes, other days store 0, 30 or 60; the day length is
                // 420, 450 or 480.
                ham_kayit(v, id, t, d, d == u"mesai"_s ? 15 * (1 + zar(16)) : zar(3) * 30, 420 + 30 * zar(3));
            }
            // Payments fall on each sixth day, one per person.
            if (g % 6 == 5)
                for (const qint64 id : idler)
                    O::ekle(v, id, t, 1000 * (1 + zar(300)), u"Nakit"_s);
        }
        // Some days saved again, some deleted, in no order.
        for (int i = 0; i < kisi * gun / 10; ++i) {
            // There are a tenth as many draws as person days, and the same day can come up twice.
            // About a third of them delete. With no days or no people the loop does not run, so
            // zar never gets 0 here.
            const qint64 id = idler[size_t(zar(kisi))];
            const QString t = ilk.addDays(zar(gun)).toString(Qt::ISODate);
            if (zar(3) == 0)
                PU::tek_degistir(v, id, t, std::nullopt);
            else
                ham_kayit(v, id, t, durumlar[zar(4)], 45, 480);
        }
        // A multiple of 100 plus 1 cannot be 0, so each correction has an amount, from -9999 to
        // 9901.
        for (int i = 0; i < kisi; ++i)
            D::ekle(v, idler[size_t(zar(kisi))], ilk.addDays(zar(std::max(gun, 1))), 100 * (zar(200) - 100) + 1,
                    u"Düzeltme"_s);
    });
}

// The balances through one path: 1 the single pass, more in that many slices.
std::map<qint64, PU::AlacakOzeti> ozetler_yolu(veri::Veri& v, int dilim, const H::TarihUcu& bas = std::nullopt,
                                               const H::TarihUcu& bit = std::nullopt)
{
    // The slice count is a setting of the module that outlives the call, so it has to be taken
    // back.
    PU::_ozetler_dilim_ayarla(dilim);
    struct Geri
    {
        // Runs after the return value is built and also when ozetler throws, so a forced count
        // does not carry over into the next test.
        ~Geri() { PU::_ozetler_dilim_ayarla(0); }
    } geri;
    return PU::ozetler(v, bas, bit);
}

// Whether this machine can run slices at all (one core stays for the caller).
bool dilimlenebilir()
{
    // More than two threads, so that at least two remain beside the caller's. On smaller machines
    // the tests still compare the figures but skip the check that slices were used.
    return QThread::idealThreadCount() > 2;
}

} // namespace

// Lets the struct travel through a QTest data column and QFETCH.
Q_DECLARE_METATYPE(PU::AlacakOzeti)

class PuantajTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::SabitSaat> saat;
    // Declared after the clock and so destroyed before it, the same order as in cleanup.
    std::unique_ptr<test::GeciciVeri> dosya;

    veri::Veri& v() { return dosya->v(); }
    // The default of 100000 a day is the round wage that many expected amounts below build on.
    qint64 kisi(const QString& ad, qint64 yevmiye = 100000, const QString& giris = u"2026-01-01"_s)
    {
        return P::ekle(v(), ad, yevmiye, H::TarihGirdisi(giris));
    }

private slots:
    void init()
    {
        // QTest calls init before each test and each data row, so none sees another's file. 18:00
        // is past the default question time of 17:30, hence the day itself is already due when a
        // test asks for pending days without naming a moment.
        saat = std::make_unique<test::SabitSaat>(u"2026-03-04 18:00:00"_s);
        dosya = std::make_unique<test::GeciciVeri>();
    }
    void cleanup()
    {
        // The file closes while the clock is still pinned.
        dosya.reset();
        saat.reset();
    }

    // ------------------------------------------------------------ daily records

    void gunluk_dk_ayarlardan()
    {
        // The defaults give 540 minutes at work less a 60 minute break.
        QCOMPARE(PU::gunluk_dk(v()), 480);
        // The shift crosses midnight: 22:00 to 06:00 is 8 hours and not minus 16, so 480 less 30
        // gives 450.
        v().ayar_yaz(u"is_baslangic"_s, u"22:00"_s);
        v().ayar_yaz(u"is_bitis"_s, u"06:00"_s);
        v().ayar_yaz(u"mola_dk"_s, u"30"_s);
        QCOMPARE(PU::gunluk_dk(v()), 450); // read afresh every call
    }

    void okunamayan_ayarlar_data()
    {
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QString>("deger");
        QTest::addColumn<QString>("hata");
        QTest::newRow("bitiş") << u"is_bitis"_s << u"25:00"_s << u"Saat hatalı: 25:00"_s;
        QTest::newRow("başlangıç") << u"is_baslangic"_s << u"sekiz"_s << u"Saat hatalı: sekiz"_s;
        // 540 is the whole default working time. A break that leaves no minute is refused too,
        // since overtime is later divided by the day length.
        QTest::newRow("mola uzun") << u"mola_dk"_s << u"540"_s << u"Mola süresi çalışma süresinden uzun olamaz."_s;
        QTest::newRow("mola yazı") << u"mola_dk"_s << u"abc"_s << u"Mola süresi hatalı: abc"_s;
        QTest::newRow("mola eksi") << u"mola_dk"_s << u"-30"_s << u"Mola süresi hatalı: -30"_s;
        // The last valid time is 23:59; 24:00 is not taken as midnight.
        QTest::newRow("bitiş 24:00") << u"is_bitis"_s << u"24:00"_s << u"Saat hatalı: 24:00"_s;
        QTest::newRow("başlangıç boş") << u"is_baslangic"_s << u""_s << u"Saat hatalı: "_s;
    }
    void okunamayan_ayarlar()
    {
        QFETCH(QString, anahtar);
        QFETCH(QString, deger);
        QFETCH(QString, hata);
        const qint64 a = kisi(u"Ali"_s);
        v().ayar_yaz(anahtar, deger);
        QVERIFY(hata_metni([&] { PU::gunluk_dk(v()); }, hata));
        // The day length goes into the rows, so a failed reading stops the whole save: no record,
        // and the day stays unanswered.
        QVERIFY(hata_metni([&] { PU::gunu_kaydet(v(), u"2026-03-02"_s, {{a, {u"geldi"_s, 0}}}); }, hata));
        QCOMPARE(sayi(v(), u"SELECT COUNT(*) FROM puantaj"_s), 0);
        QVERIFY(!PU::cevaplandi_mi(v(), u"2026-03-02"_s));
        // A hand change needs the minutes only for a day without them.
        ham_kayit(v(), a, u"2026-03-03"_s, u"geldi"_s);
        // This record has its own 480 minutes, so the broken setting does not matter; the call
        // after it has no record to take them from and fails.
        PU::tek_degistir(v(), a, u"2026-03-03"_s, u"yarim"_s);
        QVERIFY(hata_metni([&] { PU::tek_degistir(v(), a, u"2026-03-02"_s, u"geldi"_s); }, hata));
    }

    void dogrula_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<qint64>("mesai");
        QTest::addColumn<QString>("hata");
        QTest::newRow("geldi") << u"geldi"_s << qint64(0) << QString();
        // Minutes on a status other than mesai are no error; gunu_kaydet stores them as 0.
        QTest::newRow("geldi dakikalı") << u"geldi"_s << qint64(90) << QString();
        // One minute is the smallest overtime accepted.
        QTest::newRow("mesai") << u"mesai"_s << qint64(1) << QString();
        QTest::newRow("mesai sıfır") << u"mesai"_s << qint64(0) << u"Mesai seçildiyse mesai süresi girilmeli."_s;
        QTest::newRow("mesai eksi") << u"mesai"_s << qint64(-30) << u"Mesai seçildiyse mesai süresi girilmeli."_s;
        QTest::newRow("bilinmeyen") << u"izinli"_s << qint64(0) << u"Bilinmeyen durum: izinli"_s;
        // Statuses are matched letter for letter, without folding case.
        QTest::newRow("büyük harf") << u"Geldi"_s << qint64(0) << u"Bilinmeyen durum: Geldi"_s;
        QTest::newRow("boş") << QString() << qint64(0) << u"Bilinmeyen durum: "_s;
    }
    void dogrula()
    {
        QFETCH(QString, durum);
        QFETCH(qint64, mesai);
        QFETCH(QString, hata);
        // For a valid pair the call just has to return; an exception would fail the test.
        if (hata.isEmpty())
            PU::_dogrula(durum, mesai);
        else
            QVERIFY(hata_metni([&] { PU::_dogrula(durum, mesai); }, hata));
    }

    void eksik_cevap_hicbir_sey_yazmaz()
    {
        const qint64 a = kisi(u"Ali"_s), b = kisi(u"Berk"_s);
        kisi(u"Cem"_s);
        // Three people are on the roll and two are answered, so one is missing. The two given
        // answers are not kept either: a day is saved whole or not at all.
        QVERIFY(hata_metni(
            [&] {
                PU::gunu_kaydet(v(), u"2026-03-02"_s, {{a, {u"geldi"_s, 0}}, {b, {u"yarim"_s, 0}}});
            },
            u"1 personel işaretlenmedi."_s));
        // With no answers the count is the whole roll.
        QVERIFY(hata_metni([&] { PU::gunu_kaydet(v(), u"2026-03-02"_s, {}); }, u"3 personel işaretlenmedi."_s));
        QCOMPARE(sayi(v(), u"SELECT COUNT(*) FROM puantaj"_s), 0);
        QCOMPARE(sayi(v(), u"SELECT COUNT(*) FROM soru"_s), 0);
    }

    void hatali_cevap_gunun_hepsini_geri_alir_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<qint64>("mesai");
        QTest::addColumn<QString>("hata");
        QTest::newRow("bilinmeyen") << u"tatil"_s << qint64(0) << u"Bilinmeyen durum: tatil"_s;
        QTest::newRow("mesai süresiz") << u"mesai"_s << qint64(0) << u"Mesai seçildiyse mesai süresi girilmeli."_s;
    }
    void hatali_cevap_gunun_hepsini_geri_alir()
    {
        QFETCH(QString, durum);
        QFETCH(qint64, mesai);
        QFETCH(QString, hata);
        v().meta_yaz(u"ilk_gun"_s, u"2026-03-02"_s);
        const qint64 a = kisi(u"Ali"_s), b = kisi(u"Berk"_s), c = kisi(u"Cem"_s);
        // An earlier answer of the same person and day stays as it was.
        ham_kayit(v(), a, u"2026-03-02"_s, u"gelmedi"_s);
        // The faulty answer stands between two sound ones, so whichever end saving starts from, a
        // sound one comes before it and must be undone.
        const PU::GunCevaplari cevap{{a, {u"geldi"_s, 0}}, {b, {durum, mesai}}, {c, {u"geldi"_s, 0}}};
        QVERIFY(hata_metni([&] { PU::gunu_kaydet(v(), u"2026-03-02"_s, cevap); }, hata));
        // The one row is the earlier answer, still gelmedi and not the geldi of the failed save.
        QCOMPARE(sayi(v(), u"SELECT COUNT(*) FROM puantaj"_s), 1);
        QCOMPARE((*kayit(v(), a, u"2026-03-02"_s))["durum"].metin(), u"gelmedi"_s);
        QVERIFY(!PU::cevaplandi_mi(v(), u"2026-03-02"_s));
        // The day got no mark, so it stays pending with the two after it.
        QCOMPARE(PU::bekleyen_gunler(v()), gunler({"2026-03-02", "2026-03-03", "2026-03-04"}));
    }

    void olmayan_kisi_veritabanindan_doner()
    {
        const qint64 a = kisi(u"Ali"_s);
        // The unknown id is not held against the roll, so it gets as far as the insert and the
        // database refuses it. Ali's sound answer is rolled back along with it.
        QVERIFY_THROWS_EXCEPTION(
            hata::VeritabaniHatasi,
            PU::gunu_kaydet(v(), u"2026-03-02"_s, {{a, {u"geldi"_s, 0}}, {a + 100, {u"geldi"_s, 0}}}));
        QCOMPARE(sayi(v(), u"SELECT COUNT(*) FROM puantaj"_s), 0);
        QVERIFY(!PU::cevaplandi_mi(v(), u"2026-03-02"_s));
    }

    void gunu_kaydet_yazar()
    {
        const qint64 a = kisi(u"Ali"_s), b = kisi(u"Berk"_s), c = kisi(u"Cem"_s);
        const qint64 sonra = kisi(u"Deniz"_s, 100000, u"2026-06-01"_s); // not on the roll yet
        // Nobody has to answer for Deniz before June, but an answer given for someone outside the
        // roll is stored as well.
        PU::gunu_kaydet(
            v(), H::TarihGirdisi(QDate(2026, 3, 2)),
            {{a, {u"geldi"_s, 90}}, {b, {u"mesai"_s, 90}}, {c, {u"gelmedi"_s, 0}}, {sonra, {u"yarim"_s, 5}}});
        const auto ka = *kayit(v(), a, u"2026-03-02"_s);
        // The 90 minutes given with geldi are dropped; Berk's stay, because mesai is the status
        // that uses them.
        QCOMPARE(ka["mesai_dk"].tamsayi(), 0);
        QCOMPARE(ka["gunluk_dk"].tamsayi(), 480);
        QCOMPARE(ka["kaynak"].metin(), u"soru"_s);
        QCOMPARE(ka["kayit"].metin(), u"2026-03-04 18:00:00"_s);
        QCOMPARE((*kayit(v(), b, u"2026-03-02"_s))["mesai_dk"].tamsayi(), 90);
        const auto kd = *kayit(v(), sonra, u"2026-03-02"_s);
        QCOMPARE(kd["durum"].metin(), u"yarim"_s);
        QCOMPARE(kd["mesai_dk"].tamsayi(), 0);
        // The day's mark holds the moment of the answer, the same stamp as on the records.
        QCOMPARE(v().deger(u"SELECT cevap FROM soru WHERE tarih='2026-03-02'"_s)->metin(), u"2026-03-04 18:00:00"_s);
        QVERIFY(PU::cevaplandi_mi(v(), u"2026-03-02 09:00:00"_s));

        // Read back, the answers differ from the ones sent in the dropped minutes: Ali's 90 and
        // Deniz's 5 became 0.
        const PU::GunCevaplari beklenen{
            {a, {u"geldi"_s, 0}}, {b, {u"mesai"_s, 90}}, {c, {u"gelmedi"_s, 0}}, {sonra, {u"yarim"_s, 0}}};
        QCOMPARE(PU::gun_cevaplari(v(), u"2026-03-02"_s), beklenen);
        QVERIFY(PU::gun_cevaplari(v(), u"2026-03-03"_s).empty());
    }

    void gunu_yeniden_kaydet_yeniler()
    {
        const qint64 a = kisi(u"Ali"_s), b = kisi(u"Berk"_s);
        PU::gunu_kaydet(v(), u"2026-03-02"_s, {{a, {u"geldi"_s, 0}}, {b, {u"geldi"_s, 0}}});
        // With the leaving date on 2026-03-01, the second save is complete with Ali alone.
        P::pasif_yap(v(), b, u"2026-03-01"_s); // b is no longer asked about that day
        v().ayar_yaz(u"mola_dk"_s, u"30"_s);
        saat->ayarla(an("2026-03-05 08:00:00"));
        // Saving again replaces the records of the people given and leaves the others alone. Ali
        // gets the new status, day length (540 - 30) and stamp; Berk's row stays as the first save
        // wrote it.
        PU::gunu_kaydet(v(), u"2026-03-02"_s, {{a, {u"mesai"_s, 60}}});
        const auto ka = *kayit(v(), a, u"2026-03-02"_s);
        QCOMPARE(ka["durum"].metin(), u"mesai"_s);
        QCOMPARE(ka["gunluk_dk"].tamsayi(), 510);
        QCOMPARE(ka["kayit"].metin(), u"2026-03-05 08:00:00"_s);
        const auto kb = *kayit(v(), b, u"2026-03-02"_s);
        QCOMPARE(kb["durum"].metin(), u"geldi"_s);
        QCOMPARE(kb["kayit"].metin(), u"2026-03-04 18:00:00"_s);
        // The mark moves to the time of the second answer.
        QCOMPARE(v().deger(u"SELECT cevap FROM soru WHERE tarih='2026-03-02'"_s)->metin(), u"2026-03-05 08:00:00"_s);
    }

    void kimsesiz_gun_isaretlenir()
    {
        kisi(u"Ali"_s, 100000, u"2026-05-01"_s);
        // Nobody is on the roll in March, so an empty answer is complete. It leaves a mark and no
        // records.
        PU::gunu_kaydet(v(), u"2026-03-02"_s, {});
        QVERIFY(PU::cevaplandi_mi(v(), u"2026-03-02"_s));
        QCOMPARE(sayi(v(), u"SELECT COUNT(*) FROM puantaj"_s), 0);
    }

    void tek_degistir_gunluk_dakikayi_korur()
    {
        const qint64 a = kisi(u"Ali"_s);
        PU::gunu_kaydet(v(), u"2026-03-02"_s, {{a, {u"geldi"_s, 0}}});
        // A stored day length of 0, which cannot price overtime.
        ham_kayit(v(), a, u"2026-03-03"_s, u"geldi"_s, 0, 0);
        v().ayar_yaz(u"mola_dk"_s, u"0"_s); // 540 minutes from now on

        // The setting now gives 540, yet the record keeps the 480 it was saved with. The day
        // length decides what overtime is worth, so a later setting must not reprice an old day.
        PU::tek_degistir(v(), a, u"2026-03-02"_s, u"mesai"_s, 45);
        auto k = *kayit(v(), a, u"2026-03-02"_s);
        QCOMPARE(k["durum"].metin(), u"mesai"_s);
        QCOMPARE(k["mesai_dk"].tamsayi(), 45);
        QCOMPARE(k["gunluk_dk"].tamsayi(), 480);
        QCOMPARE(k["kaynak"].metin(), u"elle"_s);

        PU::tek_degistir(v(), a, u"2026-03-03"_s, u"geldi"_s); // a stored 0 is replaced
        QCOMPARE((*kayit(v(), a, u"2026-03-03"_s))["gunluk_dk"].tamsayi(), 540);

        // No record exists on this day, so the length comes from the settings. The 120 minutes
        // vanish with gelmedi, and the source is the one passed instead of the default elle.
        PU::tek_degistir(v(), a, QDate(2026, 3, 9), u"gelmedi"_s, 120, u"excel"_s);
        k = *kayit(v(), a, u"2026-03-09"_s);
        QCOMPARE(k["gunluk_dk"].tamsayi(), 540);
        QCOMPARE(k["mesai_dk"].tamsayi(), 0);
        QCOMPARE(k["kaynak"].metin(), u"excel"_s);

        // A refused change leaves the earlier 45 minutes in place.
        QVERIFY(hata_metni([&] { PU::tek_degistir(v(), a, u"2026-03-02"_s, u"mesai"_s, 0); },
                           u"Mesai seçildiyse mesai süresi girilmeli."_s));
        QCOMPARE((*kayit(v(), a, u"2026-03-02"_s))["mesai_dk"].tamsayi(), 45);
    }

    void tek_degistir_siler_soru_tablosuna_dokunmaz()
    {
        const qint64 a = kisi(u"Ali"_s);
        PU::gunu_kaydet(v(), u"2026-03-02"_s, {{a, {u"geldi"_s, 0}}});
        // An empty status deletes the record of that person and day.
        PU::tek_degistir(v(), a, u"2026-03-02"_s, std::nullopt);
        QVERIFY(!kayit(v(), a, u"2026-03-02"_s));
        QVERIFY(PU::cevaplandi_mi(v(), u"2026-03-02"_s));        // still answered
        PU::tek_degistir(v(), a, u"2026-03-03"_s, std::nullopt); // nothing to delete: no error
        PU::tek_degistir(v(), a, u"2026-03-03"_s, u"geldi"_s);
        QVERIFY(!PU::cevaplandi_mi(v(), u"2026-03-03"_s)); // a day filled by hand stays unanswered
        // Dates are read in ISO form; the dotted one is refused and not guessed at.
        QVERIFY(hata_metni([&] { PU::tek_degistir(v(), a, u"03.03.2026"_s, u"geldi"_s); },
                           u"Tarih anlaşılamadı: 03.03.2026"_s));
    }

    void kayitlar_sinirlari()
    {
        const qint64 a = kisi(u"Ali"_s), b = kisi(u"Berk"_s);
        // Stored out of order, with a day just outside each end of March.
        for (const char* t : {"2026-03-31", "2026-02-28", "2026-03-01", "2026-04-01", "2026-03-15"})
            ham_kayit(v(), a, QString::fromLatin1(t), u"geldi"_s);
        ham_kayit(v(), b, u"2026-03-10"_s, u"geldi"_s);
        auto tarihler = [](const QList<PU::PuantajKaydi>& l) {
            QStringList s;
            for (const auto& k : l)
                s << k.tarih;
            return s;
        };
        // Both ends belong to the range, and the result is in date order.
        QCOMPARE(tarihler(PU::kayitlar(v(), a, QDate(2026, 3, 1), QDate(2026, 3, 31))),
                 QStringList({u"2026-03-01"_s, u"2026-03-15"_s, u"2026-03-31"_s}));
        // An empty text leaves that end open, and a time behind the end date is cut off, so
        // 2026-03-01 itself is in.
        QCOMPARE(tarihler(PU::kayitlar(v(), a, H::TarihGirdisi(QString()), u"2026-03-01 23:59:00"_s)),
                 QStringList({u"2026-02-28"_s, u"2026-03-01"_s}));
        QCOMPARE(PU::kayitlar(v(), a).size(), 5);
        const auto k = PU::kayitlar(v(), b).at(0);
        QCOMPARE(k.personel_id, b);
        QCOMPARE(k.durum, u"geldi"_s);
        QCOMPARE(k.gunluk_dk, 480);
        QCOMPARE(k.kaynak, u"excel"_s);
        QCOMPARE(k.kayit, std::optional<QString>(u"2026-01-01 00:00:00"_s));
        // An unset saving time comes back as no value and not as an empty text.
        v().yaz(u"UPDATE puantaj SET kayit=NULL"_s);
        QCOMPARE(PU::kayitlar(v(), b).at(0).kayit, std::nullopt);
    }

    // The lookup gives 0 both for a day without a record and for one without overtime, so a caller
    // cannot tell the two apart by it.
    void mesai_dakikasi()
    {
        const qint64 a = kisi(u"Ali"_s), b = kisi(u"Berk"_s);
        ham_kayit(v(), a, u"2026-03-02"_s, u"mesai"_s, 90);
        ham_kayit(v(), a, u"2026-03-03"_s, u"geldi"_s);
        ham_kayit(v(), b, u"2026-03-04"_s, u"mesai"_s, 45);
        QCOMPARE(PU::mesai_dakikasi(v(), a, QDate(2026, 3, 2)), 90);
        QCOMPARE(PU::mesai_dakikasi(v(), a, u"2026-03-02 17:30:00"_s), 90);
        QCOMPARE(PU::mesai_dakikasi(v(), a, u"2026-03-03"_s), 0);
        QCOMPARE(PU::mesai_dakikasi(v(), a, u"2026-03-04"_s), 0); // Berk's day, not Ali's
        QCOMPARE(PU::mesai_dakikasi(v(), b, u"2026-03-04"_s), 45);
        QVERIFY(hata_metni([&] { PU::mesai_dakikasi(v(), a, u"2.3.2026"_s); }, u"Tarih anlaşılamadı: 2.3.2026"_s));
    }

    // Attendance and payments give years; corrections, wages and other
    // persons do not.
    void kayit_yillari()
    {
        // The hire in 2020, the wage of 2018 and the correction of 2019 are here to be left out.
        const qint64 a = kisi(u"Ali"_s, 100000, u"2020-05-01"_s), b = kisi(u"Berk"_s);
        QCOMPARE(PU::kayit_yillari(v(), a), QList<int>{});
        ham_kayit(v(), a, u"2024-12-31"_s, u"geldi"_s);
        ham_kayit(v(), a, u"2026-01-05"_s, u"geldi"_s);
        ham_kayit(v(), a, u"2026-02-05"_s, u"yarim"_s);
        O::ekle(v(), a, u"2025-06-01"_s, 100, u"Nakit"_s);
        O::ekle(v(), a, u"2026-01-05"_s, 100, u"Nakit"_s); // the same date as a record
        D::ekle(v(), a, u"2019-01-01"_s, 100, u"eski"_s);
        P::ucret_ekle(v(), a, u"2018-01-01"_s, 90000);
        ham_kayit(v(), b, u"2023-03-03"_s, u"geldi"_s);
        O::ekle(v(), b, u"2022-03-03"_s, 100, u"Nakit"_s);
        // Newest first, and 2026 once although two records and a payment fall in it.
        QCOMPARE(PU::kayit_yillari(v(), a), (QList<int>{2026, 2025, 2024}));
        // Years passed in are merged: 2026 is there already, 2020 joins at its place in the order.
        QCOMPARE(PU::kayit_yillari(v(), a, {2026, 2020}), (QList<int>{2026, 2025, 2024, 2020}));
        QCOMPARE(PU::kayit_yillari(v(), b, {2027}), (QList<int>{2027, 2023, 2022}));
        // An unreadable payment date stops the list instead of silently dropping a year.
        v().yaz(u"UPDATE odeme SET tarih='yok' WHERE personel_id=?"_s, {b});
        QVERIFY_THROWS_EXCEPTION(hata::BicimHatasi, PU::kayit_yillari(v(), b));
    }

    void hak_kaydi_fiyatlar()
    {
        const qint64 a = kisi(u"Ali"_s, 60000);
        P::ucret_ekle(v(), a, u"2026-03-01"_s, 90000);
        const auto tablo = P::ucret_tablosu(v(), a);
        PU::PuantajKaydi k{a, u"2026-02-27"_s, u"geldi"_s, 0, 480, u"soru"_s, {}};
        QCOMPARE(PU::_hak(k, tablo), 60000); // the wage of the day, not today's
        k.tarih = u"2026-03-02"_s;
        QCOMPARE(PU::_hak(k, tablo), 90000);
        k.durum = u"gelmedi"_s;
        QCOMPARE(PU::_hak(k, tablo), 0);
        k.durum = u"mesai"_s;
        k.mesai_dk = 90;
        k.gunluk_dk = 540; // the stored minutes price it, not the settings
        // 90 of 540 minutes is a sixth of 90000, so 15000 on top. With the 480 of the settings it
        // would be 16875.
        QCOMPARE(PU::_hak(k, tablo), 90000 + 15000);
        k.gunluk_dk = 0;
        // The day length divides the overtime, so 0 is an error with a text of its own.
        QVERIFY(hata_metni([&] { PU::_hak(k, tablo); }, u"Günlük çalışma süresi sıfır olamaz."_s));
        ham_kayit(v(), a, u"2026-03-05"_s, u"yarim"_s);
        // The second overload prices a raw database row: half of 90000.
        QCOMPARE(PU::_hak(*kayit(v(), a, u"2026-03-05"_s), tablo), 45000);
    }

    // ------------------------------------------------------------ pending days

    void bekleyen_soru_saati_data()
    {
        QTest::addColumn<QDateTime>("an");
        QTest::addColumn<QList<QDate>>("beklenen");
        // The default question time is 17:30. One second earlier the day is not yet due.
        QTest::newRow("saatten önce") << an("2026-03-04 17:29:59") << QList<QDate>();
        QTest::newRow("tam saatinde") << an("2026-03-04 17:30:00") << gunler({"2026-03-04"});
        QTest::newRow("saniyeler sayılmaz") << an("2026-03-04 17:30:59") << gunler({"2026-03-04"});
        QTest::newRow("gece yarısı") << an("2026-03-04 00:00:00") << QList<QDate>();
        // The moment lies before ilk_gun, so there is no day to ask about.
        QTest::newRow("ilk günden önce") << an("2026-03-02 20:00:00") << QList<QDate>();
    }
    void bekleyen_soru_saati()
    {
        // The fetched value hides the helper an in this function.
        QFETCH(QDateTime, an);
        QFETCH(QList<QDate>, beklenen);
        // Pending days start at ilk_gun; setting it to 2026-03-04 leaves that one day to decide
        // on.
        v().meta_yaz(u"ilk_gun"_s, u"2026-03-04"_s);
        kisi(u"Ali"_s);
        QCOMPARE(PU::bekleyen_gunler(v(), an), beklenen);
    }

    void bekleyen_bes_gun()
    {
        v().meta_yaz(u"ilk_gun"_s, u"2026-02-20"_s);
        const qint64 a = kisi(u"Ali"_s, 100000, u"2026-02-20"_s);
        // Eight days are answered, which leaves 2026-02-28 to 2026-03-04, five days across the end
        // of a month.
        for (const QDate& g : H::gunler(u"2026-02-20"_s, u"2026-02-27"_s))
            PU::gunu_kaydet(v(), g, {{a, {u"geldi"_s, 0}}});
        ham_kayit(v(), a, u"2026-03-01"_s, u"geldi"_s); // records alone do not answer a day
        const auto bes = gunler({"2026-02-28", "2026-03-01", "2026-03-02", "2026-03-03", "2026-03-04"});
        QCOMPARE(PU::bekleyen_gunler(v()), bes); // the pinned clock: 18:00
        // In the morning the current day is not due yet; the four before it are.
        QCOMPARE(PU::bekleyen_gunler(v(), an("2026-03-04 09:00:00")), bes.mid(0, 4));
        // Answering a day in the middle takes out that day alone, so the pending days cannot be
        // kept as a single date that moves on.
        PU::gunu_kaydet(v(), u"2026-03-02"_s, {{a, {u"geldi"_s, 0}}}); // answered out of order
        QCOMPARE(PU::bekleyen_gunler(v()), gunler({"2026-02-28", "2026-03-01", "2026-03-03", "2026-03-04"}));
    }

    void bekleyen_kadroya_gore()
    {
        v().meta_yaz(u"ilk_gun"_s, u"2026-02-01"_s);
        QVERIFY(PU::bekleyen_gunler(v()).isEmpty()); // nobody at all
        const qint64 a = kisi(u"Ali"_s, 100000, u"2026-02-10"_s);
        P::pasif_yap(v(), a, u"2026-02-12"_s);
        // A day is pending when somebody was on the roll: here from Ali's hire to the leaving day,
        // both included. The days before and after have nobody to ask about.
        QCOMPARE(PU::bekleyen_gunler(v()), gunler({"2026-02-10", "2026-02-11", "2026-02-12"}));
        // Passive without a leaving date: on no day's roll.
        v().yaz(u"UPDATE personel SET cikis=NULL WHERE id=?"_s, {a});
        QVERIFY(PU::bekleyen_gunler(v()).isEmpty());
        // Active with a leaving date: on the roll up to it.
        v().yaz(u"UPDATE personel SET aktif=1, cikis='2026-02-11' WHERE id=?"_s, {a});
        QCOMPARE(PU::bekleyen_gunler(v()), gunler({"2026-02-10", "2026-02-11"}));
        const qint64 b = kisi(u"Berk"_s, 100000, u"2026-03-03"_s);
        // Berk adds the days from 3 March to today, and the gap between the two people stays out.
        QCOMPARE(PU::bekleyen_gunler(v()), gunler({"2026-02-10", "2026-02-11", "2026-03-03", "2026-03-04"}));
        P::guncelle(v(), b, veri::Alanlar{{u"ise_giris"_s, u"2026-03-05"_s}}); // hire date moved on
        // The new start lies after today, so Berk's two days disappear again.
        QCOMPARE(PU::bekleyen_gunler(v()), gunler({"2026-02-10", "2026-02-11"}));
        // Leaving before the hire date: never on the roll.
        v().yaz(u"UPDATE personel SET cikis='2026-02-01' WHERE id=?"_s, {a});
        QVERIFY(PU::bekleyen_gunler(v()).isEmpty());
    }

    void bekleyen_ilk_gun_yoksa_bugun()
    {
        kisi(u"Ali"_s, 100000, u"2025-01-01"_s);
        v().yaz(u"DELETE FROM meta WHERE anahtar='ilk_gun'"_s);
        // Without a first day the pending days start today, though Ali has been on the roll since
        // 2025; otherwise more than a year of days would come up.
        QCOMPARE(PU::bekleyen_gunler(v()), gunler({"2026-03-04"}));
        v().meta_yaz(u"ilk_gun"_s, QString());
        // An empty value is treated as a missing one.
        QCOMPARE(PU::bekleyen_gunler(v()), gunler({"2026-03-04"}));
    }

    void bekleyen_okunamayan_ayar_data()
    {
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QString>("deger");
        QTest::addColumn<QString>("hata");
        QTest::newRow("saat dışı") << u"soru_saati"_s << u"24:00"_s << u"Saat hatalı: 24:00"_s;
        QTest::newRow("dakika dışı") << u"soru_saati"_s << u"17:60"_s << u"Saat hatalı: 17:60"_s;
        QTest::newRow("yazı") << u"soru_saati"_s << u"akşam"_s << u"Saat hatalı: akşam"_s;
        // The setting takes hours and minutes; seconds make it unreadable.
        QTest::newRow("saniyeli") << u"soru_saati"_s << u"17:30:00"_s << u"Saat hatalı: 17:30:00"_s;
        QTest::newRow("ilk gün") << u"ilk_gun"_s << u"dün"_s << u"Tarih anlaşılamadı: dün"_s;
    }
    void bekleyen_okunamayan_ayar()
    {
        QFETCH(QString, anahtar);
        QFETCH(QString, deger);
        QFETCH(QString, hata);
        kisi(u"Ali"_s);
        // ilk_gun lives in meta and soru_saati in the settings, and each has its own writer.
        if (anahtar == u"ilk_gun")
            v().meta_yaz(anahtar, deger);
        else
            v().ayar_yaz(anahtar, deger);
        // The error reaches the caller; there is no quiet fallback to the default time or to
        // today.
        QVERIFY(hata_metni([&] { PU::bekleyen_gunler(v()); }, hata));
    }

    void bekleyen_soru_saati_ayari()
    {
        v().meta_yaz(u"ilk_gun"_s, u"2026-03-04"_s);
        kisi(u"Ali"_s);
        // Blanks around the time and a one digit hour are accepted: this reads as 09:05.
        v().ayar_yaz(u"soru_saati"_s, u" 9:05 "_s);
        QCOMPARE(PU::bekleyen_gunler(v(), an("2026-03-04 09:05:00")), gunler({"2026-03-04"}));
        QVERIFY(PU::bekleyen_gunler(v(), an("2026-03-04 09:04:00")).isEmpty());
    }

    // ------------------------------------------------------------ yearly sheet

    void yil_cizelgesi_ucret_degisimi()
    {
        const qint64 a = kisi(u"Ali"_s, 100000);
        // The raise falls in the middle of March, so the month holds days at both wages.
        P::ucret_ekle(v(), a, u"2026-03-15"_s, 120000);
        ham_kayit(v(), a, u"2026-03-14"_s, u"geldi"_s);
        ham_kayit(v(), a, u"2026-03-16"_s, u"geldi"_s);
        ham_kayit(v(), a, u"2026-03-17"_s, u"mesai"_s, 120, 480);
        ham_kayit(v(), a, u"2026-03-18"_s, u"geldi"_s, 30); // stored minutes on a full day
        const PU::YilCizelgesi c = PU::yil_cizelgesi(v(), a, 2026);
        QCOMPARE(c.hucre.size(), size_t(4));
        QCOMPARE(c.hucre.at({3, 14}).hak, 100000);
        QCOMPARE(c.hucre.at({3, 16}).hak, 120000);
        // 120 of 480 minutes is a quarter of 120000: 120000 + 30000.
        QCOMPARE(c.hucre.at({3, 17}).hak, 150000);
        QCOMPARE(c.hucre.at({3, 18}).mesai_dk, 30);
        QCOMPARE(c.hucre.at({3, 18}).kaynak, u"excel"_s);
        // Index 0 is January, so this is February; a month without records still shows its wage.
        QCOMPARE(c.aylar[1], (PU::AyOzeti{0.0, 0, 0, 100000}));
        // March adds up to 100000 + 120000 + 150000 + 120000 = 490000. Its overtime is the 120 of
        // the mesai day; the 30 stored on the full day show in the cell and not in the sum. The
        // month's wage is that of its first day, so 100000 despite the raise on the 15th.
        QCOMPARE(c.aylar[2], (PU::AyOzeti{4.0, 120, 490000, 100000}));
        QCOMPARE(c.aylar[3].rirevor, 120000);
        QCOMPARE(c.aylar[11].rirevor, 120000);
        // The twelve months add up to the year's balance figure.
        qint64 hak = 0;
        for (const auto& ay : c.aylar)
            hak += ay.hak;
        QCOMPARE(hak, PU::ozet(v(), a, u"2026-01-01"_s, u"2026-12-31"_s).gun_hak);
    }

    void yil_cizelgesi_sinirlar()
    {
        const qint64 a = kisi(u"Ali"_s, 100000, u"2026-05-10"_s);
        // A day on each side of both year ends; the inner two belong to 2026.
        for (const char* t : {"2025-12-31", "2026-01-01", "2026-12-31", "2027-01-01"})
            ham_kayit(v(), a, QString::fromLatin1(t), u"geldi"_s);
        ham_kayit(v(), a, u"2026-06-01"_s, u"yarim"_s);
        ham_kayit(v(), a, u"2026-06-02"_s, u"gelmedi"_s);
        const PU::YilCizelgesi c = PU::yil_cizelgesi(v(), a, 2026);
        // 1 January, 1 and 2 June and 31 December. The absence has a cell too, though it adds no
        // day and no pay.
        QCOMPARE(c.hucre.size(), size_t(4));
        QVERIFY(c.hucre.contains({1, 1}) && c.hucre.contains({12, 31}));
        QCOMPARE(c.aylar[0].rirevor, 100000); // before the first wage: the first wage
        QCOMPARE(c.aylar[5].gun, 0.5);
        QCOMPARE(c.aylar[5].hak, 50000);

        // 2028 is a leap year, so the sheet needs a cell for 29 February.
        ham_kayit(v(), a, u"2028-02-29"_s, u"geldi"_s);
        const auto artik = PU::yil_cizelgesi(v(), a, 2028);
        QCOMPARE(artik.hucre.at({2, 29}).tarih, u"2028-02-29"_s);

        // A year without records gives no cells, but twelve months with the wage in force.
        const auto bos = PU::yil_cizelgesi(v(), a, 2030);
        QVERIFY(bos.hucre.empty());
        for (const auto& ay : bos.aylar)
            QCOMPARE(ay, (PU::AyOzeti{0.0, 0, 0, 100000}));
        // No wage rows at all: zeros everywhere.
        v().yaz(u"DELETE FROM ucret WHERE personel_id=?"_s, {a});
        const auto ucretsiz = PU::yil_cizelgesi(v(), a, 2026);
        QCOMPARE(ucretsiz.aylar[0].rirevor, 0);
        QCOMPARE(ucretsiz.hucre.at({1, 1}).hak, 0);
        // The message shows the first day of the year asked for, so year 0 appears as 0-01-01.
        QVERIFY(hata_metni([&] { PU::yil_cizelgesi(v(), a, 0); }, u"Tarih anlaşılamadı: 0-01-01"_s));
    }

    void bozuk_kayit_tarihi_bicim_hatasi()
    {
        const qint64 a = kisi(u"Ali"_s);
        // As text it sorts between 2026-02-01 and 2026-02-28, so the date range lets it in and the
        // reading has to fail. The four calls below report it rather than skip the day.
        ham_kayit(v(), a, u"2026-02-1x"_s, u"geldi"_s);
        QVERIFY_THROWS_EXCEPTION(hata::BicimHatasi, PU::yil_cizelgesi(v(), a, 2026));
        QVERIFY_THROWS_EXCEPTION(hata::BicimHatasi, PU::ay_cizelgesi(v(), 2026, 2));
        QVERIFY_THROWS_EXCEPTION(hata::BicimHatasi, PU::ozet(v(), a));
        QVERIFY_THROWS_EXCEPTION(hata::BicimHatasi, PU::ozetler(v()));
    }

    // ------------------------------------------------------------ yearly sheets of many

    void yil_cizelgeleri_kisi_kisi_ile_ayni()
    {
        const YilFiksturu f = yil_fiksturu(v());
        // For an id without a person the batch must do just what the single call does.
        const qint64 bilinmeyen = f.deniz + 100;
        // Repeats and a person the file does not know, in no particular order.
        const std::vector<qint64> liste = {f.berk, f.ali, f.cem, bilinmeyen, f.ali, f.deniz};
        // 2025 holds the last twelve days of December, 2027 the first ten of January and 2030
        // nothing.
        for (int yil : {2025, 2026, 2027, 2030}) {
            const std::vector<PU::YilCizelgesi> hepsi = PU::yil_cizelgeleri(v(), yil, liste);
            // One sheet per entry of the list and in its order, so Ali, named twice, gets two.
            QCOMPARE(hepsi.size(), liste.size());
            for (size_t i = 0; i < liste.size(); ++i) {
                const PU::YilCizelgesi tek = PU::yil_cizelgesi(v(), liste[i], yil);
                // The parts are compared before the whole, so a failure shows which of them
                // differs.
                QCOMPARE(hepsi[i].aylar, tek.aylar);
                QCOMPARE(hepsi[i].hucre.size(), tek.hucre.size());
                for (const auto& [gun, kayit] : tek.hucre)
                    QCOMPARE(hepsi[i].hucre.at(gun), kayit);
                QVERIFY(hepsi[i] == tek);
            }
        }
        // The fixture reaches what it is meant to.
        const auto c = PU::yil_cizelgeleri(v(), 2026, {f.ali, f.berk, f.cem, f.deniz});
        // The record with the tail won the cell over the plain 2026-04-07.
        QCOMPARE(c[0].hucre.at({4, 7}).tarih, u"2026-04-07 öğle"_s);
        QCOMPARE(c[0].hucre.at({4, 8}).kayit, std::nullopt);
        // The wage of a month is that of its first day: the raise of 15 March shows from April on,
        // and the cut of 1 September is still in force in December.
        QCOMPARE(c[0].aylar[2].rirevor, 100000);
        QCOMPARE(c[0].aylar[3].rirevor, 120000);
        QCOMPARE(c[0].aylar[11].rirevor, 90000);
        // Berk starts in July; the months before take the first wage.
        QCOMPARE(c[1].aylar[0].rirevor, 80000);
        QVERIFY(c[1].hucre.begin()->first >= (PU::AyGun{7, 10}));
        QCOMPARE(c[1].aylar[11].rirevor, 85000);
        QVERIFY(c[2].hucre.empty());
        QVERIFY(!c[3].hucre.empty());
        // Deniz has days but no wages, so the days are counted and the rest is 0. The day count is
        // taken from the result itself and is therefore not checked here.
        QCOMPARE(c[3].aylar[5], (PU::AyOzeti{c[3].aylar[5].gun, 0, 0, 0}));
        // Nothing listed, nothing read: not even the year is looked at.
        QVERIFY(PU::yil_cizelgeleri(v(), 0, {}).empty());
    }

    void yil_cizelgeleri_hatalari_data()
    {
        QTest::addColumn<QStringList>("adlar");
        QTest::addColumn<int>("yil");
        QTest::addColumn<QString>("hata");
        // Berk's bad date comes late in the year, Cem's overflow early: the
        // first person listed decides, not the first row read.
        QTest::newRow("tarih önce") << QStringList{u"Ali"_s, u"Berk"_s, u"Cem"_s} << 2026
                                    << u"Puantaj kaydının tarihi okunamadı: 2026-11-1x"_s;
        QTest::newRow("taşma önce") << QStringList{u"Ali"_s, u"Cem"_s, u"Berk"_s} << 2026
                                    << u"Hak ediş hesaplanamadı: tutar çok büyük."_s;
        // Deniz is listed first, so the bad wage date is reported and not Berk's bad day.
        QTest::newRow("ücret tarihi") << QStringList{u"Deniz"_s, u"Berk"_s} << 2026
                                      << u"Yevmiye kaydının tarihi okunamadı: 2026-13-01"_s;
        QTest::newRow("yıl") << QStringList{u"Ali"_s} << 0 << u"Tarih anlaşılamadı: 0-01-01"_s;
    }
    void yil_cizelgeleri_hatalari()
    {
        QFETCH(QStringList, adlar);
        QFETCH(int, yil);
        QFETCH(QString, hata);
        std::map<QString, qint64> kim;
        kim[u"Ali"_s] = kisi(u"Ali"_s);
        kim[u"Berk"_s] = kisi(u"Berk"_s);
        ham_kayit(v(), kim[u"Berk"_s], u"2026-03-02"_s, u"geldi"_s);
        ham_kayit(v(), kim[u"Berk"_s], u"2026-11-1x"_s, u"geldi"_s);
        // Two days at this wage come to 2^63 - 2 and still fit; the third overflows.
        kim[u"Cem"_s] = kisi(u"Cem"_s, std::numeric_limits<qint64>::max() / 2);
        for (const char* t : {"2026-01-05", "2026-01-06", "2026-01-07", "2026-01-08"})
            ham_kayit(v(), kim[u"Cem"_s], QString::fromLatin1(t), u"geldi"_s);
        kim[u"Deniz"_s] = kisi(u"Deniz"_s);
        // Written directly, as P::ucret_ekle refuses a date it cannot read.
        v().yaz(u"INSERT INTO ucret (personel_id, baslangic, rirevor) VALUES (?, '2026-13-01', 5)"_s,
                {kim[u"Deniz"_s]});
        for (const char* t : {"2026-02-02", "2026-02-03"})
            ham_kayit(v(), kim[u"Ali"_s], QString::fromLatin1(t), u"geldi"_s);

        // Error class and text, or empty when nothing was raised.
        const auto hata_yazisi = [](auto&& f) -> QString {
            try {
                f();
            } catch (const hata::BicimHatasi& e) {
                // The class name goes into the text, so errors with the same message but of
                // different classes do not compare as equal.
                return u"BicimHatasi: "_s + e.metin();
            } catch (const DegerHatasi& e) {
                return u"DegerHatasi: "_s + e.metin();
            }
            return {};
        };
        std::vector<qint64> liste;
        for (const QString& ad : adlar)
            liste.push_back(kim.at(ad));
        // The reference: single calls in list order, stopping at the first that fails. The batch
        // must raise the same error.
        const QString tek = hata_yazisi([&] {
            for (qint64 p : liste)
                PU::yil_cizelgesi(v(), p, yil);
        });
        QVERIFY(tek.endsWith(u": "_s + hata));
        QCOMPARE(hata_yazisi([&] { PU::yil_cizelgeleri(v(), yil, liste); }), tek);
        // A bad year concerns the whole call, so yil_cizelgeleri_ayri raises it as well instead of
        // handing it out per person.
        if (yil == 0) {
            QCOMPARE(hata_yazisi([&] { PU::yil_cizelgeleri_ayri(v(), yil, liste); }), tek);
            return;
        }
        // Each person's own outcome, the sound ones' sheets included.
        const auto ayri = PU::yil_cizelgeleri_ayri(v(), yil, liste);
        QCOMPARE(ayri.size(), liste.size());
        for (size_t i = 0; i < liste.size(); ++i) {
            PU::YilCizelgesi c;
            const QString kendi = hata_yazisi([&] { c = PU::yil_cizelgesi(v(), liste[i], yil); });
            // The stored exception is raised again to get its class and text. Without one the text
            // is empty, as it is when the single call succeeds.
            QCOMPARE(hata_yazisi([&] {
                         if (ayri[i].hata)
                             std::rethrow_exception(ayri[i].hata);
                     }),
                     kendi);
            // Sheets are compared just where the single call gave one.
            if (kendi.isEmpty())
                QVERIFY(ayri[i].cizelge == c);
        }
    }

    // ------------------------------------------------------------ monthly sheet

    void ay_sonu_data()
    {
        QTest::addColumn<int>("yil");
        QTest::addColumn<int>("ay");
        QTest::addColumn<QString>("son");
        QTest::newRow("şubat 2024") << 2024 << 2 << u"2024-02-29"_s;
        QTest::newRow("şubat 2026") << 2026 << 2 << u"2026-02-28"_s;
        QTest::newRow("nisan") << 2026 << 4 << u"2026-04-30"_s;
        QTest::newRow("aralık") << 2026 << 12 << u"2026-12-31"_s;
    }
    void ay_sonu()
    {
        QFETCH(int, yil);
        QFETCH(int, ay);
        QFETCH(QString, son);
        const QDate bit = QDate::fromString(son, Qt::ISODate);
        const QString ilk = QDate(yil, ay, 1).toString(Qt::ISODate);
        const qint64 a = kisi(u"Ali"_s, 100000, ilk);
        // Berk is hired the day after the month ends and must not get a row.
        const qint64 sonra = kisi(u"Berk"_s, 100000, bit.addDays(1).toString(Qt::ISODate));
        // One record on the last day and one on each side of the month; just the first may be
        // counted.
        ham_kayit(v(), a, son, u"geldi"_s);
        ham_kayit(v(), a, bit.addDays(1).toString(Qt::ISODate), u"geldi"_s);
        ham_kayit(v(), a, QDate(yil, ay, 1).addDays(-1).toString(Qt::ISODate), u"geldi"_s);
        const auto c = PU::ay_cizelgesi(v(), yil, ay);
        QCOMPARE(c.kisiler.size(), 1);
        QCOMPARE(c.kisiler.at(0).id, a);
        QVERIFY(!c.toplam.contains(sonra));
        QCOMPARE(c.hucre.size(), size_t(1));
        QCOMPARE(c.hucre.at({a, bit.day()}).tarih, son);
        // Days without a record have no entry at all, so the map holds the last day alone.
        QCOMPARE(c.gelen, (std::map<int, double>{{bit.day(), 1.0}}));
    }

    void ay_cizelgesi_satirlar_ve_gelen()
    {
        const qint64 a = kisi(u"Ayşe"_s), b = kisi(u"Berk"_s), c = kisi(u"Cem"_s), d = kisi(u"Çağla"_s),
                     e = kisi(u"Deniz"_s);
        // Ece leaves within March and Gül starts on its last day, so both get a row; Fırat left on
        // the last day of February.
        const qint64 ayrilan = kisi(u"Ece"_s), eski = kisi(u"Fırat"_s), yeni = kisi(u"Gül"_s, 100000, u"2026-03-31"_s);
        const qint64 tasinan = kisi(u"Hale"_s);
        P::pasif_yap(v(), ayrilan, u"2026-03-10"_s);
        P::pasif_yap(v(), eski, u"2026-02-28"_s);
        PU::gunu_kaydet(v(), u"2026-03-02"_s,
                        {{a, {u"geldi"_s, 0}},
                         {b, {u"geldi"_s, 0}},
                         {c, {u"mesai"_s, 60}},
                         {d, {u"yarim"_s, 0}},
                         {e, {u"gelmedi"_s, 0}},
                         {ayrilan, {u"gelmedi"_s, 0}},
                         {tasinan, {u"geldi"_s, 0}},
                         {eski, {u"geldi"_s, 0}}});
        ham_kayit(v(), a, u"2026-03-03"_s, u"gelmedi"_s);
        ham_kayit(v(), b, u"2026-03-03"_s, u"gelmedi"_s);
        ham_kayit(v(), tasinan, u"2026-03-05"_s, u"geldi"_s);
        // Moving the hire date leaves the records in place, so Hale has days in March but no row
        // on its sheet. It comes after the save because Hale was on the roll then.
        P::guncelle(v(), tasinan, veri::Alanlar{{u"ise_giris"_s, u"2026-04-01"_s}});

        const auto s = PU::ay_cizelgesi(v(), 2026, 3);
        QStringList adlar;
        for (const auto& k : s.kisiler)
            adlar << k.ad;
        // Turkish order: Çağla follows Cem and precedes Deniz.
        QCOMPARE(adlar, QStringList({u"Ayşe"_s, u"Berk"_s, u"Cem"_s, u"Çağla"_s, u"Deniz"_s, u"Ece"_s, u"Gül"_s}));
        // Hale's hire moved past the month and Fırat left before it: neither counts.
        QCOMPARE(s.gelen, (std::map<int, double>{{2, 3.5}, {3, 0.0}}));
        QCOMPARE(s.gelen_sayisi(3), std::optional<double>(0.0));
        QCOMPARE(s.gelen_sayisi(4), std::nullopt);
        QCOMPARE(s.toplam.size(), size_t(7));
        // Gül has no records yet and still gets a total, of zeros.
        QCOMPARE(s.toplam.at(yeni), (PU::KisiToplami{0.0, 0, 0}));
        // 60 of 480 minutes is an eighth of 100000, so 12500 on top.
        QCOMPARE(s.toplam.at(c), (PU::KisiToplami{1.0, 60, 112500}));
        QCOMPARE(s.toplam.at(d), (PU::KisiToplami{0.5, 0, 50000}));
        QCOMPARE(s.toplam.at(a), (PU::KisiToplami{1.0, 0, 100000}));
        // Six people on the 2nd and two on the 3rd; Hale's two records and Fırat's one are left
        // out.
        QCOMPARE(s.hucre.size(), size_t(8));
        QCOMPARE(s.hucre.at({c, 2}).hak, 112500);
        QCOMPARE(s.hucre.at({c, 2}).kaynak, u"soru"_s);
        QVERIFY(!s.hucre.contains({tasinan, 2}));
    }

    void ay_cizelgesi_yil_cizelgesiyle_tutarli()
    {
        // Several people, wage changes in the middle of the month, every status:
        // the month sheet must agree with each person's yearly sheet.
        std::vector<qint64> kimler;
        for (int i = 0; i < 6; ++i) {
            const qint64 p = kisi(u"Kişi "_s + QString::number(i), 50000 + 1001 * i);
            // The raises fall on 5, 8, 11, 14, 17 and 20 March, one per person.
            P::ucret_ekle(v(), p, QDate(2026, 3, 5 + 3 * i), 70000 + 333 * i);
            kimler.push_back(p);
        }
        const QStringList durumlar = {u"geldi"_s, u"yarim"_s, u"mesai"_s, u"gelmedi"_s};
        int n = 0;
        // A few days beyond March on both sides, so a wrong month bound would show in the sums.
        for (const QDate& g : H::gunler(u"2026-02-25"_s, u"2026-04-03"_s)) {
            PU::GunCevaplari c;
            for (qint64 p : kimler) {
                // n runs on across people and days, which mixes the statuses; overtime lies
                // between 15 and 135 minutes.
                const QString& d = durumlar[(n++ * 7 + int(p)) % 4];
                c[p] = {d, d == u"mesai" ? 15 * (1 + n % 9) : 0};
            }
            PU::gunu_kaydet(v(), g, c);
        }
        const auto s = PU::ay_cizelgesi(v(), 2026, 3);
        for (qint64 p : kimler) {
            const auto y = PU::yil_cizelgesi(v(), p, 2026);
            const PU::AyOzeti& mart = y.aylar[2];
            QCOMPARE(s.toplam.at(p), (PU::KisiToplami{mart.gun, mart.mesai_dk, mart.hak}));
            // at() throws on a missing cell, so a gap in either sheet fails the test too.
            for (int g = 1; g <= 31; ++g)
                QCOMPARE(s.hucre.at({p, g}), y.hucre.at({3, g}));
        }
        // Six people times 31 days: there are no cells beyond those just compared.
        QCOMPARE(s.hucre.size(), size_t(6 * 31));
    }

    void ay_cizelgesi_gecersiz_ay()
    {
        QVERIFY(hata_metni([&] { PU::ay_cizelgesi(v(), 2026, 13); }, u"Tarih anlaşılamadı: 2026-13-01"_s));
        // The month is padded to two digits in the message.
        QVERIFY(hata_metni([&] { PU::ay_cizelgesi(v(), 2026, 0); }, u"Tarih anlaşılamadı: 2026-00-01"_s));
        // With nobody on file the four parts are empty, and that is no error.
        const auto bos = PU::ay_cizelgesi(v(), 2026, 3);
        QVERIFY(bos.kisiler.isEmpty() && bos.hucre.empty() && bos.toplam.empty() && bos.gelen.empty());
    }

    // ------------------------------------------------------------ balance

    void ozet_ornegi_data()
    {
        QTest::addColumn<QString>("bas");
        QTest::addColumn<QString>("bit");
        QTest::addColumn<PU::AlacakOzeti>("beklenen");
        // The figures are days, overtime minutes, pay, corrections, those two together, payments
        // and what is left. Pay is 200 + 100 + 225, the last with 60 of 480 minutes at 200 as 25;
        // 525 + 100 - 300 = 325.
        QTest::newRow("tüm zamanlar") << QString() << QString() << PU::AlacakOzeti{2.5, 60, 525, 100, 625, 300, 325};
        // The opening balance is dated 2026-01-01 and the payment 2026-03-06, so the range misses
        // both: 100 + 225.
        QTest::newRow("aralık") << u"2026-03-03"_s << u"2026-03-05"_s << PU::AlacakOzeti{1.5, 60, 325, 0, 325, 0, 325};
        // An open start takes the opening balance in: 200 + 100.
        QTest::newRow("yalnız son") << QString() << u"2026-03-02"_s << PU::AlacakOzeti{1.0, 0, 200, 100, 300, 0, 300};
        // An open end takes in the payment but not the opening balance: 225 - 300 = -75. What is
        // left can be negative.
        QTest::newRow("yalnız baş") << u"2026-03-04"_s << QString() << PU::AlacakOzeti{1.0, 60, 225, 0, 225, 300, -75};
        QTest::newRow("yıl") << u"2026-01-01"_s << u"2026-12-31"_s << PU::AlacakOzeti{2.5, 60, 525, 100, 625, 300, 325};
        QTest::newRow("önceki yıl") << u"2025-01-01"_s << u"2025-12-31"_s << PU::AlacakOzeti{};
    }
    void ozet_ornegi()
    {
        QFETCH(QString, bas);
        QFETCH(QString, bit);
        QFETCH(PU::AlacakOzeti, beklenen);
        const qint64 a = P::ekle(v(), u"Ali"_s, 200, H::TarihGirdisi(u"2026-01-01"_s), {}, {}, {}, 100);
        // Berk's amounts are unlike Ali's, so a sum that mixed the two would stand out.
        const qint64 b = P::ekle(v(), u"Berk"_s, 999, H::TarihGirdisi(u"2026-01-01"_s), {}, {}, {}, 5000);
        PU::gunu_kaydet(v(), u"2026-03-02"_s, {{a, {u"geldi"_s, 0}}, {b, {u"geldi"_s, 0}}});
        PU::gunu_kaydet(v(), u"2026-03-03"_s, {{a, {u"yarim"_s, 0}}, {b, {u"geldi"_s, 0}}});
        PU::gunu_kaydet(v(), u"2026-03-04"_s, {{a, {u"mesai"_s, 60}}, {b, {u"geldi"_s, 0}}});
        PU::gunu_kaydet(v(), u"2026-03-05"_s, {{a, {u"gelmedi"_s, 0}}, {b, {u"geldi"_s, 0}}});
        O::ekle(v(), a, u"2026-03-06"_s, 300, u"Nakit"_s);
        O::ekle(v(), b, u"2026-03-06"_s, 777, u"Nakit"_s);

        // An empty text in the data stands for no bound.
        auto uc = [](const QString& t) { return t.isEmpty() ? H::TarihUcu() : H::TarihUcu(t); };
        QCOMPARE(PU::ozet(v(), a, uc(bas), uc(bit)), beklenen);
        // The batch gives the same figures for everybody.
        const auto hepsi = PU::ozetler(v(), uc(bas), uc(bit));
        QCOMPARE(hepsi.size(), size_t(2));
        QCOMPARE(hepsi.at(a), beklenen);
        QCOMPARE(hepsi.at(b), PU::ozet(v(), b, uc(bas), uc(bit)));
    }

    void ozet_ucler_ve_bos_kisi()
    {
        const qint64 a = kisi(u"Ali"_s, 1000);
        ham_kayit(v(), a, u"2026-03-02"_s, u"geldi"_s, 30);
        O::ekle(v(), a, u"2026-03-02"_s, 5000, u"EFT"_s);
        // A range of a single day takes in what happened on it. The 30 minutes stored with geldi
        // count neither as overtime nor as pay, and 1000 - 5000 leaves -4000.
        const PU::AlacakOzeti o = PU::ozet(v(), a, H::TarihGirdisi(QDate(2026, 3, 2)), u"2026-03-02 23:00:00"_s);
        QCOMPARE(o, (PU::AlacakOzeti{1.0, 0, 1000, 0, 1000, 5000, -4000}));
        QCOMPARE(PU::ozet(v(), a, H::TarihGirdisi(QString()), H::TarihGirdisi(QString())), PU::ozet(v(), a));
        // For an unknown id the single call gives zeros, while the batch has no entry; code that
        // looks ids up in the batch must expect that.
        QCOMPARE(PU::ozet(v(), a + 50), PU::AlacakOzeti{});
        QVERIFY(!PU::ozetler(v()).contains(a + 50));
        QVERIFY(hata_metni([&] { PU::ozet(v(), a, u"2026/03/01"_s); }, u"Tarih anlaşılamadı: 2026/03/01"_s));
        // No wage rows: the days still count, at no pay.
        v().yaz(u"DELETE FROM ucret WHERE personel_id=?"_s, {a});
        QCOMPARE(PU::ozet(v(), a).gun_hak, 0);
        QCOMPARE(PU::ozet(v(), a).gun, 1.0);
        QCOMPARE(PU::ozetler(v()).at(a), PU::ozet(v(), a));
    }

    // Days counted per wage period must price exactly like day by day, also when
    // rows are stored out of date order and wages change on neighbouring days.
    void ozet_ucret_donemleri_karisik_sirada_data()
    {
        QTest::addColumn<QString>("bas");
        QTest::addColumn<QString>("bit");
        QTest::newRow("tüm zamanlar") << QString() << QString();
        QTest::newRow("zam ortasından") << u"2026-02-10"_s << u"2026-04-20"_s;
        // Two days with different wages, 2001 and 2999.
        QTest::newRow("bitişik zamlar") << u"2026-03-01"_s << u"2026-03-02"_s;
        QTest::newRow("ilk ücretten önce") << u"2025-12-01"_s << u"2026-01-15"_s;
    }
    void ozet_ucret_donemleri_karisik_sirada()
    {
        QFETCH(QString, bas);
        QFETCH(QString, bit);
        // The records begin on 2025-12-20, before this first wage, which then has to cover the
        // days ahead of its start as well.
        const qint64 a = kisi(u"Ali"_s, 1001, u"2026-01-10"_s);
        const qint64 b = kisi(u"Berk"_s, 777, u"2026-01-01"_s);
        // With odd wages half days round up one by one: two at 1001 are 501 + 501 = 1002. Halving
        // their sum would give 1001.
        P::ucret_ekle(v(), a, u"2026-02-15"_s, 1503);
        P::ucret_ekle(v(), a, u"2026-03-01"_s, 2001);
        P::ucret_ekle(v(), a, u"2026-03-02"_s, 2999);
        const QStringList durumlar = {u"geldi"_s, u"yarim"_s, u"mesai"_s, u"gelmedi"_s};
        // A fixed shuffle of 150 days (7 is coprime with 150).
        for (int i = 0; i < 150; ++i) {
            const int k = (i * 7) % 150;
            const QString t = QDate(2025, 12, 20).addDays(k).toString(Qt::ISODate);
            const QString d = durumlar[k % 4];
            // Minutes and day length vary from day to day, so overtime cannot be added up first
            // and priced once.
            ham_kayit(v(), a, t, d, d == u"mesai"_s ? 37 + k : 0, 450 + k % 3);
            // Berk's status is shifted by one, and the 90 minutes fall where the index is 2,
            // mesai.
            ham_kayit(v(), b, t, durumlar[(k + 1) % 4], (k + 1) % 4 == 2 ? 90 : 0);
        }
        auto uc = [](const QString& t) { return t.isEmpty() ? H::TarihUcu() : H::TarihUcu(t); };
        const auto hepsi = PU::ozetler(v(), uc(bas), uc(bit));
        for (const qint64 pid : {a, b}) {
            const P::UcretTablosu tablo = P::ucret_tablosu(v(), pid);
            qint64 hak = 0;
            // The reference prices each record on its own and adds up the results.
            for (const PU::PuantajKaydi& k : PU::kayitlar(v(), pid, uc(bas), uc(bit)))
                hak += PU::_hak(k, tablo);
            const PU::AlacakOzeti o = PU::ozet(v(), pid, uc(bas), uc(bit));
            QCOMPARE(o.gun_hak, hak);
            QCOMPARE(hepsi.at(pid), o);
        }
    }

    void ozet_devir_yalniz_kendi_yilinda()
    {
        // The opening balance is dated on the hire date in 2025. The range of the following year
        // leaves it out, and the balance over all time keeps it.
        const qint64 a = P::ekle(v(), u"Ali"_s, 1000, H::TarihGirdisi(u"2025-06-01"_s), {}, {}, {}, -2500);
        QCOMPARE(PU::ozet(v(), a, u"2025-01-01"_s, u"2025-12-31"_s).duzeltme, -2500);
        QCOMPARE(PU::ozet(v(), a, u"2026-01-01"_s, u"2026-12-31"_s).duzeltme, 0);
        QCOMPARE(PU::ozet(v(), a).kalan, -2500);
    }

    void ozet_tasmaz()
    {
        // Three days at half the largest value pass it; two would still fit. The three calls below
        // end in the same message instead of a wrapped amount.
        const qint64 a = kisi(u"Ali"_s, std::numeric_limits<qint64>::max() / 2);
        ham_kayit(v(), a, u"2026-03-02"_s, u"geldi"_s);
        ham_kayit(v(), a, u"2026-03-03"_s, u"geldi"_s);
        ham_kayit(v(), a, u"2026-03-04"_s, u"geldi"_s);
        QVERIFY(hata_metni([&] { PU::ozet(v(), a); }, u"Hak ediş hesaplanamadı: tutar çok büyük."_s));
        QVERIFY(hata_metni([&] { PU::ozetler(v()); }, u"Hak ediş hesaplanamadı: tutar çok büyük."_s));
        QVERIFY(hata_metni([&] { PU::yil_cizelgesi(v(), a, 2026); }, u"Hak ediş hesaplanamadı: tutar çok büyük."_s));
    }

    // The sliced read must give exactly the single pass's figures: files of
    // several sizes (fewer rows than slices, rows moved and deleted), with
    // and without date bounds.
    void ozetler_dilimli_tek_gecisle_ayni_data()
    {
        QTest::addColumn<int>("kisi");
        QTest::addColumn<int>("gun");
        QTest::newRow("boş dosya") << 0 << 0;
        QTest::newRow("kayıtsız kişiler") << 3 << 0;
        QTest::newRow("tek kayıt") << 1 << 1;
        // Three rows against up to four slices, so a slice can come out empty.
        QTest::newRow("dilimden az kayıt") << 3 << 1;
        QTest::newRow("küçük") << 7 << 120;
        QTest::newRow("büyük") << 40 << 400;
    }
    void ozetler_dilimli_tek_gecisle_ayni()
    {
        // The fetched kisi hides the member function of that name.
        QFETCH(int, kisi);
        QFETCH(int, gun);
        uretilmis_veri(v(), kisi, gun);
        // No bounds, both, a start alone and an end alone. The last takes in just the first day,
        // on which the opening balances are dated.
        const std::vector<std::pair<H::TarihUcu, H::TarihUcu>> araliklar = {{std::nullopt, std::nullopt},
                                                                            {u"2024-02-01"_s, u"2024-09-30"_s},
                                                                            {u"2024-03-15"_s, std::nullopt},
                                                                            {std::nullopt, u"2024-01-01"_s}};
        for (const auto& [bas, bit] : araliklar) {
            // The single pass is the reference, and the next line makes sure that it really was
            // one.
            const auto tek = ozetler_yolu(v(), 1, bas, bit);
            QCOMPARE(PU::_ozetler_son_dilim(), 1);
            // People without records get an entry too.
            QCOMPARE(tek.size(), size_t(kisi));
            for (const int dilim : {2, 3, 4}) {
                QCOMPARE(ozetler_yolu(v(), dilim, bas, bit), tek);
                // Without this the test could pass with the slicing never used.
                if (dilimlenebilir())
                    QCOMPARE_GT(PU::_ozetler_son_dilim(), 1);
            }
            // Person by person as well, on the largest ranges.
            if (!bas && !bit)
                for (const auto& [pid, o] : tek)
                    QCOMPARE(o, PU::ozet(v(), pid));
        }
    }

    void ozetler_dilimli_kurallarin_verisinde()
    {
        // This data has a person without wages, a date with a tail and rows stored out of order,
        // which the slices have to treat as the single pass does.
        const YilFiksturu f = yil_fiksturu(v());
        O::ekle(v(), f.ali, u"2026-05-01"_s, 250000, u"Nakit"_s);
        D::ekle(v(), f.berk, u"2026-08-01"_s, -3000, u"Eksik"_s);
        // The second range starts and ends on days when Ali's wage changes.
        for (const auto& [bas, bit] : std::vector<std::pair<H::TarihUcu, H::TarihUcu>>{
                 {std::nullopt, std::nullopt}, {u"2026-03-15"_s, u"2026-09-01"_s}, {u"2026-12-01"_s, std::nullopt}}) {
            const auto tek = ozetler_yolu(v(), 1, bas, bit);
            QCOMPARE(tek.at(f.ali), PU::ozet(v(), f.ali, bas, bit));
            QCOMPARE(ozetler_yolu(v(), 4, bas, bit), tek);
        }
    }

    // Rows at row ids far apart, so that two slices split them; every error
    // must be the single pass's, also where a sum overflows only when the
    // slices are added up or a negative amount would hide an overflow.
    void ozetler_dilimli_hatalari_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<qint64>("ucret");
        QTest::addColumn<QList<qint64>>("dakikalar");
        QTest::addColumn<QString>("tarih");
        QTest::addColumn<QString>("hata");
        const QString tasma = u"Hak ediş hesaplanamadı: tutar çok büyük."_s;
        const qint64 en_buyuk = std::numeric_limits<qint64>::max();
        // Three days at half the largest value: the day count times the wage overflows.
        QTest::newRow("gün çarpımı") << u"geldi"_s << en_buyuk / 2 << QList<qint64>{0, 0, 0} << QString() << tasma;
        // With a wage of 0 it is the minutes that overflow: the largest value less 5, and 10, fit
        // on their own and fail when added.
        QTest::newRow("dilimler toplanırken")
            << u"mesai"_s << qint64(0) << QList<qint64>{en_buyuk - 5, 10} << QString() << tasma;
        // The full sum is the largest value again and would fit, but the running sum goes over it
        // on the way. A slice that adds 1 and -1 first must not hide that.
        QTest::newRow("eksi dakika taşmayı saklar")
            << u"mesai"_s << qint64(0) << QList<qint64>{en_buyuk, 1, -1} << QString() << tasma;
        // The bad date goes to the last row, so the first one reads well before the error comes
        // up.
        QTest::newRow("okunamayan tarih") << u"geldi"_s << qint64(1000) << QList<qint64>{0, 0} << u"2026-02-1x"_s
                                          << u"Puantaj kaydının tarihi okunamadı: 2026-02-1x"_s;
    }
    void ozetler_dilimli_hatalari()
    {
        QFETCH(QString, durum);
        QFETCH(qint64, ucret);
        QFETCH(QList<qint64>, dakikalar);
        QFETCH(QString, tarih);
        QFETCH(QString, hata);
        const qint64 a = kisi(u"Ali"_s, 1000);
        // Set directly, because P::ekle refuses a wage of 0.
        v().yaz(u"UPDATE ucret SET rirevor=? WHERE personel_id=?"_s, {ucret, a});
        for (qsizetype i = 0; i < dakikalar.size(); ++i) {
            // Days from 2026-03-02 on, padded to two digits; the bad date, where the data row has
            // one, takes the place of the last.
            const QString t =
                i == dakikalar.size() - 1 && !tarih.isEmpty() ? tarih : u"2026-03-%1"_s.arg(i + 2, 2, 10, QChar('0'));
            // The row ids are given by hand: 1, 1001 and 2001.
            v().yaz(u"INSERT INTO puantaj (rowid, personel_id, tarih, durum, mesai_dk, gunluk_dk) "
                    "VALUES (?, ?, ?, ?, ?, 480)"_s,
                    {1 + 1000 * i, a, t, durum, dakikalar[i]});
        }
        // The error's kind and text, as a caller would tell them apart.
        auto hatasi = [&](int dilim) -> QString {
            try {
                ozetler_yolu(v(), dilim);
            } catch (const hata::Hata& e) {
                // typeid on the caught reference gives the class that was thrown and not the base
                // class, so another kind with the same text is noticed.
                return QString::fromLatin1(typeid(e).name()) + u": "_s + e.metin();
            }
            return u"hata yok"_s;
        };
        // The single pass sets the expected error. It is checked against the data first, so that
        // two equally wrong answers do not pass.
        const QString tek = hatasi(1);
        QVERIFY2(tek.endsWith(u": "_s + hata), qPrintable(tek));
        QCOMPARE(hatasi(2), tek);
        QCOMPARE(hatasi(4), tek);
    }

    // Row ids at both ends of their range: the slices' bounds must neither
    // wrap nor leave a row out or count one twice.
    void ozetler_dilimli_uc_satir_kimlikleri()
    {
        const qint64 a = kisi(u"Ali"_s, 1000);
        const qint64 en_buyuk = std::numeric_limits<qint64>::max();
        // The smallest id is written as -max - 1, since its positive counterpart does not fit the
        // type. The distance between the first and the last id does not fit either, so a plain
        // subtraction of the two would overflow.
        const QList<qint64> kimlikler = {-en_buyuk - 1, -1, 0, 5, en_buyuk};
        for (qsizetype i = 0; i < kimlikler.size(); ++i)
            v().yaz(u"INSERT INTO puantaj (rowid, personel_id, tarih, durum, mesai_dk, gunluk_dk) "
                    "VALUES (?, ?, ?, 'yarim', 0, 480)"_s,
                    {kimlikler[i], a, QDate(2026, 3, 2).addDays(i)});
        const auto tek = ozetler_yolu(v(), 1);
        // Five half days; a row left out or read twice would shift this by 0.5.
        QCOMPARE(tek.at(a).gun, 2.5);
        for (const int dilim : {2, 3, 4})
            QCOMPARE(ozetler_yolu(v(), dilim), tek);
    }

    // Inside a transaction only the handle's own connection sees its rows.
    void ozetler_islem_icinde_yazilmamisi_gorur()
    {
        uretilmis_veri(v(), 5, 30);
        const qint64 a = kisi(u"Yeni"_s, 2000);
        v().islem([&] {
            ham_kayit(v(), a, u"2026-03-02"_s, u"geldi"_s);
            // Four slices are asked for and one pass is made. Another connection would not see the
            // row just written, and the new person's 2000 would be missing.
            const auto hepsi = ozetler_yolu(v(), 4);
            QCOMPARE(PU::_ozetler_son_dilim(), 1);
            QCOMPARE(hepsi.at(a).gun_hak, 2000);
        });
    }

    void esitle_farki()
    {
        const qint64 a = P::ekle(v(), u"Ali"_s, 200, H::TarihGirdisi(u"2026-01-01"_s), {}, {}, {}, 100);
        PU::gunu_kaydet(v(), u"2026-03-02"_s, {{a, {u"geldi"_s, 0}}});
        PU::gunu_kaydet(v(), u"2026-03-03"_s, {{a, {u"yarim"_s, 0}}});
        PU::gunu_kaydet(v(), u"2026-03-04"_s, {{a, {u"mesai"_s, 60}}});
        O::ekle(v(), a, u"2026-03-06"_s, 300, u"Nakit"_s);
        // The same days as in ozet_ornegi: 525 earned, 100 carried over, 300 paid.
        QCOMPARE(PU::ozet(v(), a).kalan, 325);
        // The result is the wanted balance less the present one: 400 - 325 = 75. A negative one,
        // as for 0, lowers the balance.
        QCOMPARE(D::esitle_farki(v(), a, 400), 75);
        QCOMPARE(D::esitle_farki(v(), a, 0), -325);
        QCOMPARE(D::esitle_farki(v(), a, 325), 0);
        // Recording the difference makes the balance the real one.
        D::ekle(v(), a, u"2026-03-10"_s, D::esitle_farki(v(), a, -1000), u"Sayım"_s);
        // The recorded correction was -1000 - 325 = -1325.
        QCOMPARE(PU::ozet(v(), a).kalan, -1000);
        // The balance is -1000 now, so the difference would be the largest value plus 1000 and is
        // refused.
        QVERIFY(hata_metni([&] { D::esitle_farki(v(), a, std::numeric_limits<qint64>::max()); },
                           u"Hak ediş hesaplanamadı: tutar çok büyük."_s));
    }
};

// QTest finds init, cleanup and the _data functions by name through the moc output included below,
// so a renamed one would no longer be run in its role.
QTEST_GUILESS_MAIN(PuantajTesti)
#include "puantaj_testi.moc"
