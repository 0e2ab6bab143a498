// Payments: recording, lists, the duplicate check and method normalisation.
#include "cekirdek/odeme.h"
#include "cekirdek/personel.h"
#include "ortak/yardimci.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using test::hata_metni;

// Keeps the list's order, so one QCOMPARE on the ids checks both which rows came back and how they
// were sorted.
QList<qint64> kimlikler(const QList<O::OdemeKaydi>& l)
{
    QList<qint64> k;
    for (const auto& o : l)
        k << o.id;
    return k;
}

} // namespace

class OdemeTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::GeciciVeri> m_v;
    // Ids returned by P::ekle for the current database; init() replaces them together with m_v.
    qint64 m_ali = 0, m_veli = 0;

private slots:
    // Qt Test calls this before each test function and again before each data row, so no test sees
    // payments left by another. Both people must exist before a payment can refer to them.
    void init()
    {
        m_v = std::make_unique<test::GeciciVeri>();
        m_ali = P::ekle(m_v->v(), u"Ali"_s, 1000, H::TarihGirdisi(u"2026-01-01"_s));
        m_veli = P::ekle(m_v->v(), u"Veli"_s, 1000, H::TarihGirdisi(u"2026-01-01"_s));
    }

    void ekle_saklar()
    {
        // Pins the clock while it is in scope, so the creation time can be compared exactly below.
        test::SabitSaat saat(u"2026-03-04 10:00:00"_s);
        const qint64 id = O::ekle(m_v->v(), m_ali, u"2026-03-02 09:00:00"_s, 150000, u"  Nakit "_s);
        const auto l = O::liste(m_v->v(), m_ali);
        // QCOMPARE leaves the function on failure, so l[0] is not reached with an empty list.
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].id, id);
        QCOMPARE(l[0].personel_id, m_ali);
        // The 09:00:00 passed in is dropped; only the day is stored.
        QCOMPARE(l[0].tarih, u"2026-03-02"_s);
        QCOMPARE(l[0].tutar, 150000);
        QCOMPARE(l[0].sekil, u"Nakit"_s);
        QCOMPARE(l[0].aciklama, std::optional<QString>(u""_s)); // empty, not NULL
        QCOMPARE(l[0].olusturma, std::optional<QString>(u"2026-03-04 10:00:00"_s));
        QCOMPARE(l[0].ad, std::nullopt);
        // Same day as the first payment, so the higher id puts this one at index 0.
        O::ekle(m_v->v(), m_ali, QDate(2026, 3, 2), 5, u"EFT"_s, u"  avans "_s);
        QCOMPARE(O::liste(m_v->v(), m_ali)[0].aciklama, std::optional<QString>(u"  avans "_s)); // not trimmed
    }

    // Each row becomes one run of ekle_reddeder(); column names and types must match its QFETCH
    // lines. Rows with several bad inputs pin the order of the checks: amount, then method, then
    // date.
    void ekle_reddeder_data()
    {
        QTest::addColumn<qint64>("tutar");
        QTest::addColumn<QString>("sekil");
        QTest::addColumn<QString>("tarih");
        QTest::addColumn<QString>("hata");
        // All three inputs are bad, yet the amount's message is the one expected.
        QTest::newRow("sıfır tutar, şekil de yok")
            << 0LL << QString() << u"bozuk"_s << u"Ödeme tutarı sıfırdan büyük olmalı."_s;
        QTest::newRow("eksi tutar") << -100LL << u"Nakit"_s << u"2026-01-01"_s
                                    << u"Ödeme tutarı sıfırdan büyük olmalı."_s;
        // Blanks and tabs count as no method, and this is reported before the unreadable date.
        QTest::newRow("boşluk şekil") << 100LL << u"  \t "_s << u"bozuk"_s << u"Ödeme şeklini seçin."_s;
        QTest::newRow("boş şekil") << 100LL << QString() << u"2026-01-01"_s << u"Ödeme şeklini seçin."_s;
        QTest::newRow("bozuk tarih") << 100LL << u"Nakit"_s << u"01.02.2026"_s << u"Tarih anlaşılamadı: 01.02.2026"_s;
    }
    void ekle_reddeder()
    {
        QFETCH(qint64, tutar);
        QFETCH(QString, sekil);
        QFETCH(QString, tarih);
        QFETCH(QString, hata);
        QVERIFY(hata_metni([&] { O::ekle(m_v->v(), m_ali, tarih, tutar, sekil); }, hata));
        // A refused payment must leave no row behind; the table started empty for this data row.
        QCOMPARE(m_v->v().deger(u"SELECT COUNT(*) FROM odeme"_s)->tamsayi(), 0);
    }

    void ekle_bilinmeyen_kisi()
    {
        // An unknown person is not caught as an input error with a message for the user; it
        // surfaces as a database error.
        QVERIFY_THROWS_EXCEPTION(hata::VeritabaniHatasi, O::ekle(m_v->v(), 9999, u"2026-01-01"_s, 5, u"Nakit"_s));
    }

    void liste_sirasi()
    {
        const qint64 a = O::ekle(m_v->v(), m_ali, u"2026-02-01"_s, 100, u"Nakit"_s);
        const qint64 b = O::ekle(m_v->v(), m_ali, u"2026-03-01"_s, 100, u"Nakit"_s);
        const qint64 c = O::ekle(m_v->v(), m_ali, u"2026-03-01"_s, 100, u"Nakit"_s); // same day, same amount
        const qint64 d = O::ekle(m_v->v(), m_ali, u"2026-01-15"_s, 100, u"Nakit"_s);
        // The latest date of all, so it would come first if the list let in another person's
        // payments.
        O::ekle(m_v->v(), m_veli, u"2026-03-05"_s, 100, u"Nakit"_s);
        // Newest day first, and within a day the higher id first: b and c share 2026-03-01, so c
        // leads.
        QCOMPARE(kimlikler(O::liste(m_v->v(), m_ali)), (QList<qint64>{c, b, a, d}));
        O::sil(m_v->v(), b);
        O::sil(m_v->v(), 123456); // gone already: no error
        QCOMPARE(kimlikler(O::liste(m_v->v(), m_ali)), (QList<qint64>{c, a, d}));
    }

    void tum_liste_suzgecleri()
    {
        const qint64 a1 = O::ekle(m_v->v(), m_ali, u"2026-01-10"_s, 100, u"Nakit"_s);
        const qint64 v1 = O::ekle(m_v->v(), m_veli, u"2026-02-10"_s, 200, u"EFT"_s);
        const qint64 a2 = O::ekle(m_v->v(), m_ali, u"2026-03-10"_s, 300, u"Elden"_s);
        auto hepsi = O::tum_liste(m_v->v());
        QCOMPARE(kimlikler(hepsi), (QList<qint64>{a2, v1, a1}));
        QCOMPARE(hepsi[1].ad, std::optional<QString>(u"Veli"_s));
        QCOMPARE(kimlikler(O::tum_liste(m_v->v(), m_ali)), (QList<qint64>{a2, a1}));
        // The start day is included: v1 falls exactly on it.
        QCOMPARE(kimlikler(O::tum_liste(m_v->v(), std::nullopt, H::TarihGirdisi(u"2026-02-10"_s))),
                 (QList<qint64>{a2, v1}));
        // Limits may be a QDate or text with a time. Both ends fall on 2026-02-10 and that day's
        // payment is still found, so the end is included too.
        QCOMPARE(kimlikler(O::tum_liste(m_v->v(), std::nullopt, H::TarihGirdisi(QDate(2026, 2, 10)),
                                        H::TarihGirdisi(u"2026-02-10 23:59:00"_s))),
                 (QList<qint64>{v1}));
        // An empty start text means no lower limit; the end date alone removes a2.
        QCOMPARE(kimlikler(O::tum_liste(m_v->v(), m_ali, H::TarihGirdisi(u""_s), H::TarihGirdisi(u"2026-02-01"_s))),
                 (QList<qint64>{a1}));
        // A start after the end gives an empty list, not an error.
        QVERIFY(O::tum_liste(m_v->v(), std::nullopt, H::TarihGirdisi(u"2026-03-01"_s), H::TarihGirdisi(u"2026-02-01"_s))
                    .isEmpty());
    }

    // A duplicate is the same person, day and amount. Time of day is ignored, and method and note
    // are not part of the question.
    void var_mi()
    {
        O::ekle(m_v->v(), m_ali, u"2026-01-10"_s, 100, u"Nakit"_s, u"not"_s);
        QVERIFY(O::var_mi(m_v->v(), m_ali, u"2026-01-10 08:00:00"_s, 100));
        QVERIFY(O::var_mi(m_v->v(), m_ali, QDate(2026, 1, 10), 100));
        QVERIFY(!O::var_mi(m_v->v(), m_ali, u"2026-01-10"_s, 101));
        QVERIFY(!O::var_mi(m_v->v(), m_ali, u"2026-01-11"_s, 100));
        QVERIFY(!O::var_mi(m_v->v(), m_veli, u"2026-01-10"_s, 100));
    }

    void ilk_tarih()
    {
        veri::Veri& v = m_v->v();
        QCOMPARE(O::ilk_tarih(v), std::nullopt);
        O::ekle(v, m_ali, u"2026-03-02"_s, 100, u"Nakit"_s);
        O::ekle(v, m_veli, u"2025-11-30"_s, 100, u"EFT"_s);
        O::ekle(v, m_ali, u"2026-01-10"_s, 100, u"Nakit"_s);
        // The earliest day over all people, whatever the order of entry.
        QCOMPARE(O::ilk_tarih(v), std::optional<QDate>(QDate(2025, 11, 30)));
        // An empty stored date is the least text: the start is then unknown.
        v.yaz(u"INSERT INTO odeme (personel_id, tarih, tutar, sekil) VALUES (?, '', 100, 'Nakit')"_s, {m_ali});
        QCOMPARE(O::ilk_tarih(v), std::nullopt);
        // As text, '2025-00-01' sorts before '2025-11-30', so it becomes the earliest date; month
        // 00 cannot be read, and the call fails instead of returning nothing.
        v.yaz(u"UPDATE odeme SET tarih='2025-00-01' WHERE tarih=''"_s);
        QVERIFY(hata_metni([&] { O::ilk_tarih(v); }, u"Tarih anlaşılamadı: 2025-00-01"_s));
    }

    void sekil_normal_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("sonuc");
        QTest::newRow("havale") << u"Havale"_s << u"EFT"_s;
        // Outer and repeated inner spaces and letter case do not stop the match.
        QTest::newRow("banka eft") << u"  banka   EFT "_s << u"EFT"_s;
        QTest::newRow("nakit") << u"nakit"_s << u"Nakit"_s;
        QTest::newRow("NAKİT") << u"NAKİT"_s << u"Nakit"_s;
        QTest::newRow("NAKIT") << u"NAKIT"_s << u"Nakit"_s;
        QTest::newRow("elden ödendi") << u"elden ödendi"_s << u"Elden"_s;
        // When both words occur, EFT wins over Nakit.
        QTest::newRow("nakit eft") << u"nakit eft"_s << u"EFT"_s;
        // Unrecognised text is kept as typed, apart from collapsed spaces; only blank text becomes
        // Diğer.
        QTest::newRow("serbest metin") << u"Kredi   kartı"_s << u"Kredi kartı"_s;
        QTest::newRow("boş") << QString() << u"Diğer"_s;
        QTest::newRow("boşluklar") << u" \t "_s << u"Diğer"_s;
        // The match is on part of a word: "defter" contains "eft".
        QTest::newRow("defter") << u"defter"_s << u"EFT"_s;
    }
    void sekil_normal()
    {
        QFETCH(QString, metin);
        QFETCH(QString, sonuc);
        QCOMPARE(O::sekil_normal(metin), sonuc);
    }

    // The comparison covers order as well as content, so rearranging the list fails here.
    void sekiller() { QCOMPARE(O::SEKILLER, (QStringList{u"Nakit"_s, u"EFT"_s, u"Elden"_s, u"Diğer"_s})); }
};

// Runs the tests without a GUI application. The .moc include after it is needed because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(OdemeTesti)
#include "odeme_testi.moc"
