// Amount corrections: recording, refusals, lists and range sums.
#include "cekirdek/duzeltme.h"
#include "cekirdek/personel.h"
#include "ortak/yardimci.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using test::hata_metni;

} // namespace

// Exercises the correction functions of D on a temporary database. Qt Test runs init() before each
// slot and data row, so a test starts with one person, whose id is in m_pid, and no corrections.
// The tests then add corrections, read them back through D::liste or D::toplam, and use sayi() to
// see that a refused or deleted entry left nothing behind.
class DuzeltmeTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::GeciciVeri> m_v;
    qint64 m_pid = 0;

    // Counts the corrections of all persons, so a row stored under a wrong person would show up as
    // well.
    qint64 sayi() { return m_v->v().deger(u"SELECT COUNT(*) FROM duzeltme"_s)->tamsayi(); }

private slots:
    void init()
    {
        // The new database is built before the assignment destroys the old one, so for a moment
        // both exist.
        m_v = std::make_unique<test::GeciciVeri>();
        m_pid = P::ekle(m_v->v(), u"Ali"_s, 1000, H::TarihGirdisi(u"2026-01-01"_s));
    }

    void ekle_saklar()
    {
        // The clock is fixed so that olusturma can be compared exactly. It stays apart from the
        // correction's own date, which is a day later.
        test::SabitSaat saat(u"2026-03-04 10:00:00"_s);
        // The untidy reason shows that outer blanks go and inner runs, line breaks included,
        // shrink to one space.
        const qint64 id = D::ekle(m_v->v(), m_pid, u"2026-03-05"_s, -2500, u"  eski \n   borç  "_s, u"devir"_s);
        const auto l = D::liste(m_v->v(), m_pid);
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].id, id);
        QCOMPARE(l[0].tutar, -2500);
        QCOMPARE(l[0].tur, u"devir"_s);
        QCOMPARE(l[0].aciklama, u"eski borç"_s);
        QCOMPARE(l[0].olusturma, std::optional<QString>(u"2026-03-04 10:00:00"_s));
        // The same day is given as text, as a QDate and as text with a time; all three must be
        // stored as 2026-03-05.
        D::ekle(m_v->v(), m_pid, QDate(2026, 3, 5), 10, u"fark"_s);
        D::ekle(m_v->v(), m_pid, u"2026-03-05 14:10:00"_s, 10, u"fark"_s);
        const auto yeni = D::liste(m_v->v(), m_pid);
        QCOMPARE(yeni[0].tur, u"duzeltme"_s); // default kind
        for (const auto& d : yeni)
            QCOMPARE(d.tarih, u"2026-03-05"_s);
        QVERIFY(yeni[0].id > yeni[1].id); // same date: later first
        QCOMPARE(D::TURLER.value(u"devir"), u"Devreden alacak"_s);
        QCOMPARE(D::TURLER.keys(), (QStringList{u"devir"_s, u"duzeltme"_s}));
    }

    void ekle_reddeder_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<qint64>("tutar");
        QTest::addColumn<QString>("aciklama"); // "-" = absent
        QTest::addColumn<QString>("tarih");
        QTest::addColumn<QString>("hata");
        // Kind, amount, reason and date are all wrong here, so the expected message proves that
        // the kind is checked first.
        QTest::newRow("tür önce") << u"prim"_s << 0LL << u"-"_s << u"x"_s << u"Bilinmeyen düzeltme türü: prim"_s;
        QTest::newRow("sıfır tutar") << u"duzeltme"_s << 0LL << u"neden"_s << u"2026-01-01"_s
                                     << u"Düzeltme tutarı sıfır olamaz."_s;
        QTest::newRow("neden yok") << u"duzeltme"_s << 5LL << u"-"_s << u"2026-01-01"_s
                                   << u"Düzeltmenin nedenini açıklama olarak yazın."_s;
        QTest::newRow("neden boş") << u"duzeltme"_s << 5LL << u""_s << u"2026-01-01"_s
                                   << u"Düzeltmenin nedenini açıklama olarak yazın."_s;
        // The date is unreadable too, yet the complaint must be about the blank reason.
        QTest::newRow("neden boşluk") << u"devir"_s << -5LL << u" \t\n "_s << u"bozuk"_s
                                      << u"Düzeltmenin nedenini açıklama olarak yazın."_s;
        QTest::newRow("tarih en son") << u"duzeltme"_s << 5LL << u"neden"_s << u"2026-02-30"_s
                                      << u"Tarih anlaşılamadı: 2026-02-30"_s;
    }
    void ekle_reddeder()
    {
        QFETCH(QString, tur);
        QFETCH(qint64, tutar);
        QFETCH(QString, aciklama);
        QFETCH(QString, tarih);
        QFETCH(QString, hata);
        // The dash lets a text column express an absent reason, which must be refused just like an
        // empty one.
        const std::optional<QString> neden = aciklama == u"-" ? std::nullopt : std::optional<QString>(aciklama);
        QVERIFY(hata_metni([&] { D::ekle(m_v->v(), m_pid, tarih, tutar, neden, tur); }, hata));
        QCOMPARE(sayi(), 0);
    }

    void ekle_bilinmeyen_kisi()
    {
        // A person id that does not exist surfaces as a database error, and no row may remain.
        QVERIFY_THROWS_EXCEPTION(hata::VeritabaniHatasi, D::ekle(m_v->v(), 9999, u"2026-01-01"_s, 5, u"x"_s));
        QCOMPARE(sayi(), 0);
    }

    void sil()
    {
        const qint64 id = D::ekle(m_v->v(), m_pid, u"2026-01-01"_s, 5, u"x"_s, u"devir"_s);
        // Deleting an unknown id neither throws nor touches the existing row.
        D::sil(m_v->v(), 987654);
        QCOMPARE(sayi(), 1);
        D::sil(m_v->v(), id);
        QCOMPARE(sayi(), 0);
    }

    void toplam()
    {
        QCOMPARE(D::toplam(m_v->v(), m_pid), 0);
        // The second person's 99999 falls inside the ranges below and must not enter any of the
        // sums.
        const qint64 diger = P::ekle(m_v->v(), u"Veli"_s, 1000, H::TarihGirdisi(u"2026-01-01"_s));
        D::ekle(m_v->v(), m_pid, u"2026-01-01"_s, 10000, u"açılış"_s, u"devir"_s);
        D::ekle(m_v->v(), m_pid, u"2026-02-15"_s, -2500, u"fazla yazılmış"_s);
        D::ekle(m_v->v(), m_pid, u"2026-03-31"_s, 700, u"eksik gün"_s);
        D::ekle(m_v->v(), diger, u"2026-02-15"_s, 99999, u"başkası"_s);
        // 10000 - 2500 + 700 = 8200.
        QCOMPARE(D::toplam(m_v->v(), m_pid), 8200);
        // Both ends of the range are inclusive, so a one-day range still finds that day's -2500.
        QCOMPARE(D::toplam(m_v->v(), m_pid, H::TarihGirdisi(u"2026-02-15"_s), H::TarihGirdisi(u"2026-02-15"_s)), -2500);
        // A start after the end gives an empty sum, not an error.
        QCOMPARE(D::toplam(m_v->v(), m_pid, H::TarihGirdisi(u"2026-03-01"_s), H::TarihGirdisi(u"2026-02-01"_s)), 0);
        // An empty start text leaves the range open at that side: 10000 - 2500 = 7500.
        QCOMPARE(D::toplam(m_v->v(), m_pid, H::TarihGirdisi(u""_s), H::TarihGirdisi(QDate(2026, 2, 15))), 7500);
        QCOMPARE(D::toplam(m_v->v(), m_pid, H::TarihGirdisi(u"2026-02-16 00:00:00"_s)), 700);
        QCOMPARE(D::toplam(m_v->v(), m_pid, std::nullopt, H::TarihGirdisi(u"2026-03-31"_s)), 8200);
        QVERIFY(hata_metni([&] { D::toplam(m_v->v(), m_pid, H::TarihGirdisi(u"bozuk"_s)); },
                           u"Tarih anlaşılamadı: bozuk"_s));
    }
};

QTEST_GUILESS_MAIN(DuzeltmeTesti)
#include "duzeltme_testi.moc"
