// Roster, wage history with its lookup, and the effect of a wage change.
#include "cekirdek/duzeltme.h"
#include "cekirdek/personel.h"
#include "ortak/yardimci.h"

#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

using test::hata_metni;

// The table name is pasted into the SQL because parameters bind values, not names; callers pass
// literals. COUNT(*) returns one row even for an empty table, so the result can be dereferenced.
qint64 say(veri::Veri& v, const QString& tablo)
{
    return v.deger(u"SELECT COUNT(*) FROM "_s + tablo)->tamsayi();
}

// Keeps the order of the list, so a comparison with it checks the sorting along with who is in it.
QStringList adlar(const QList<P::PersonelKaydi>& l)
{
    QStringList a;
    for (const auto& p : l)
        a << p.ad;
    return a;
}

// An attendance row written directly: the module under test only reads them.
void gun_yaz(veri::Veri& v, qint64 pid, const QString& tarih, const QString& durum, qint64 mesai = 0,
             qint64 gunluk = 480)
{
    v.yaz(u"INSERT INTO puantaj (personel_id, tarih, durum, mesai_dk, gunluk_dk, kaynak, kayit) "
          "VALUES (?, ?, ?, ?, ?, 'soru', '2026-01-01 00:00:00')"_s,
          {pid, tarih, durum, mesai, gunluk});
}

} // namespace

class PersonelTesti : public QObject
{
    Q_OBJECT

private slots:
    // In each row once must sort strictly before sonra, so a pair with equal keys fails as well.
    void tr_sira_data()
    {
        QTest::addColumn<QString>("once");
        QTest::addColumn<QString>("sonra");
        QTest::newRow("c < ç") << u"Cemal"_s << u"Çağla"_s;
        QTest::newRow("ç < d") << u"Çağla"_s << u"Davut"_s;
        QTest::newRow("ı < i") << u"Irmak"_s << u"İlker"_s;
        QTest::newRow("küçük ı < i") << u"ılgın"_s << u"ilgin"_s;
        // Q is not in the Turkish alphabet and comes after its last letter, where plain code order
        // would put it before Z.
        QTest::newRow("z < q") << u"Zeynep"_s << u"Quentin"_s;
        QTest::newRow("boş en önde") << QString() << u"Ali"_s;
        // The replace makes AlibCan, so the fourth character is a letter against a space. The key
        // of b is 1 and that of a space 132, which puts the letter first.
        QTest::newRow("harf boşluktan önce") << u"Ali Can"_s.replace(u' ', u'b') << u"Ali Can"_s;
        QTest::newRow("kısa önce") << u"Ali"_s << u"Alim"_s;
        QTest::newRow("g < ğ < h") << u"Gül"_s << u"Ğani"_s;
        QTest::newRow("ğ < h") << u"Ğani"_s << u"Hakan"_s;
        QTest::newRow("o < ö < p") << u"Ozan"_s << u"Öykü"_s;
        QTest::newRow("s < ş < t") << u"Sude"_s << u"Şule"_s;
        QTest::newRow("u < ü < v") << u"Umut"_s << u"Ümit"_s;
        QTest::newRow("z < â") << u"zz"_s << u"âa"_s;
        QTest::newRow("harf < rakam") << u"a z"_s.replace(u' ', u'x') << u"a1"_s;
        // With İ folded to i, ALİ reads as the first three letters of alim, and the shorter key
        // comes first.
        QTest::newRow("büyük küçük aynı, sonraki harf karar") << u"ALİ"_s << u"alim"_s;
    }
    void tr_sira()
    {
        QFETCH(QString, once);
        QFETCH(QString, sonra);
        QVERIFY(P::tr_sira(once) < P::tr_sira(sonra));
        QVERIFY(!(P::tr_sira(sonra) < P::tr_sira(once)));
    }

    void tr_sira_anahtari()
    {
        // Positions in the 29 letter Turkish alphabet, counted from 0: ç is 3, ı is 10, ğ is 8.
        QCOMPARE(P::tr_sira(u"Çığ"_s), (std::vector<int>{3, 10, 8}));
        QCOMPARE(P::tr_sira(u"İI"_s), (std::vector<int>{11, 10}));
        // Characters outside the alphabet get 100 plus their code: q is 113, so 213; the space is
        // 32, so 132; the digit 1 is 49, so 149. The offset keeps them behind the letters.
        QCOMPARE(P::tr_sira(u"q 1"_s), (std::vector<int>{213, 132, 149}));
        // A missing name gives an empty key, which a vector comparison puts before a non-empty
        // one.
        QCOMPARE(P::tr_sira(std::optional<QString>()), std::vector<int>{});
        // A letter outside the basic plane counts as one character.
        QCOMPARE(P::tr_sira(u"a\U0001F600"_s), (std::vector<int>{0, 100 + 0x1F600}));
    }

    void liste_ve_siralama()
    {
        test::SabitSaat saat(u"2026-03-04 10:00:00"_s);
        test::GeciciVeri v;
        const qint64 zeki = P::ekle(v.v(), u"Zeki"_s, 1000);
        P::ekle(v.v(), u"Şule"_s, 1000);
        P::ekle(v.v(), u"Ali"_s, 1000);
        const qint64 ayse = P::ekle(v.v(), u"Ayşe"_s, 1000);
        P::ekle(v.v(), u"Ali"_s, 2000);
        P::pasif_yap(v.v(), zeki);
        P::pasif_yap(v.v(), ayse);
        const auto hepsi = P::liste(v.v());
        // Active people come first and the passive ones after them, each group in Turkish order.
        // That is why Ayşe stands behind Şule although the name sorts earlier.
        QCOMPARE(adlar(hepsi), (QStringList{u"Ali"_s, u"Ali"_s, u"Şule"_s, u"Ayşe"_s, u"Zeki"_s}));
        // Equal keys keep the order the rows came in.
        QVERIFY(hepsi[0].id < hepsi[1].id);
        // The flag drops the passive group and leaves the order of the rest as it was.
        QCOMPARE(adlar(P::liste(v.v(), true)), (QStringList{u"Ali"_s, u"Ali"_s, u"Şule"_s}));
        QCOMPARE(P::aktif_sayisi(v.v()), 3);
    }

    void ekle_saklar()
    {
        test::SabitSaat saat(u"2026-03-04 10:00:00"_s);
        test::GeciciVeri v;
        // Outer white space goes and inner runs, tabs included, shrink to one space. The missing
        // hire date falls back to the pinned clock's day.
        const qint64 pid = P::ekle(v.v(), u"  Ayşe \t  Yılmaz\n "_s, 150000, std::nullopt, u" 0555 "_s, u"Usta"_s);
        const auto p = P::getir(v.v(), pid);
        QVERIFY(p);
        QCOMPARE(p->ad, u"Ayşe Yılmaz"_s);
        QCOMPARE(p->tel, std::optional<QString>(u" 0555 "_s)); // stored unchanged
        QCOMPARE(p->gorev, std::optional<QString>(u"Usta"_s));
        QCOMPARE(p->notlar, std::optional<QString>(u""_s)); // empty, not NULL
        QCOMPARE(p->ise_giris, u"2026-03-04"_s);            // today
        QCOMPARE(p->cikis, std::nullopt);
        QCOMPARE(p->aktif, 1);
        QCOMPARE(p->olusturma, std::optional<QString>(u"2026-03-04 10:00:00"_s));
        // The record also answers by column name, as a database row does, and the unset leaving
        // date reads as NULL there.
        QCOMPARE((*p)[u"ad"].metin(), u"Ayşe Yılmaz"_s);
        QVERIFY((*p)[u"cikis"].bos());
        const auto u = P::ucretler(v.v(), pid);
        // Adding a person also writes the first wage record, starting on the hire date.
        QCOMPARE(u.size(), 1);
        QCOMPARE(u[0].baslangic, u"2026-03-04"_s);
        QCOMPARE(u[0].rirevor, 150000);
        QCOMPARE(say(v.v(), u"duzeltme"_s), 0); // devir 0 adds none
        QCOMPARE(P::getir(v.v(), pid + 100), std::nullopt);
    }

    void ekle_devir()
    {
        test::SabitSaat saat(u"2026-03-04 10:00:00"_s);
        test::GeciciVeri v;
        // A non-zero opening balance becomes a correction of type devir, dated on the hire date
        // 2025-06-01 and not today, with its sign kept.
        const qint64 pid = P::ekle(v.v(), u"Ali"_s, 1000, H::TarihGirdisi(QDate(2025, 6, 1)), {}, {}, {}, -2500);
        const auto d = D::liste(v.v(), pid);
        QCOMPARE(d.size(), 1);
        QCOMPARE(d[0].tur, u"devir"_s);
        QCOMPARE(d[0].tutar, -2500);
        QCOMPARE(d[0].tarih, u"2025-06-01"_s);
        QCOMPARE(d[0].aciklama, u"Devreden alacak (programa başlamadan önceki)"_s);
        QCOMPARE(P::ucretler(v.v(), pid)[0].baslangic, u"2025-06-01"_s);
    }

    void ekle_reddeder_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<qint64>("yevmiye");
        QTest::addColumn<QString>("giris");
        QTest::addColumn<QString>("hata");
        QTest::newRow("boş ad") << u"   "_s << 1000LL << QString() << u"Ad soyad boş olamaz."_s;
        QTest::newRow("sekmeli boş ad") << u"\t\n"_s << 1000LL << QString() << u"Ad soyad boş olamaz."_s;
        QTest::newRow("sıfır yevmiye") << u"Ali"_s << 0LL << QString() << u"Günlük yevmiye sıfırdan büyük olmalı."_s;
        QTest::newRow("eksi yevmiye") << u"Ali"_s << -5LL << QString() << u"Günlük yevmiye sıfırdan büyük olmalı."_s;
        // Both values are bad here; the name is checked first and gives the message.
        QTest::newRow("ad önce gelir") << u""_s << 0LL << QString() << u"Ad soyad boş olamaz."_s;
        // Month 13 has the right shape but is no date, and the message repeats the text as given.
        QTest::newRow("bozuk tarih") << u"Ali"_s << 1000LL << u"2026-13-01"_s << u"Tarih anlaşılamadı: 2026-13-01"_s;
    }
    void ekle_reddeder()
    {
        QFETCH(QString, ad);
        QFETCH(qint64, yevmiye);
        QFETCH(QString, giris);
        QFETCH(QString, hata);
        test::GeciciVeri v;
        // With an opening balance of 500 a successful call would write to personel, ucret and
        // duzeltme, so the zero counts below show that a refusal leaves none of the three touched.
        QVERIFY(hata_metni([&] { P::ekle(v.v(), ad, yevmiye, H::TarihGirdisi(giris), {}, {}, {}, 500); }, hata));
        QCOMPARE(say(v.v(), u"personel"_s), 0);
        QCOMPARE(say(v.v(), u"ucret"_s), 0);
        QCOMPARE(say(v.v(), u"duzeltme"_s), 0);
    }

    void ekle_geri_alir()
    {
        // The opening balance is the last write; when it fails, nothing stays.
        test::GeciciVeri v;
        // The trigger makes SQLite refuse the insert into duzeltme. Being TEMP, it belongs to this
        // connection and is gone with it.
        v->yaz(u"CREATE TEMP TRIGGER engel BEFORE INSERT ON duzeltme BEGIN SELECT RAISE(ABORT, 'engel'); END"_s);
        QVERIFY_THROWS_EXCEPTION(hata::VeritabaniHatasi, P::ekle(v.v(), u"Ali"_s, 1000, {}, {}, {}, {}, 700));
        QCOMPARE(say(v.v(), u"personel"_s), 0);
        QCOMPARE(say(v.v(), u"ucret"_s), 0);
        // The nesting depth is back at 0: the failed addition has closed its transaction, so the
        // next one starts afresh.
        QCOMPARE(v->derinlik(), 0);
        // Without an opening balance the same addition goes through.
        QVERIFY(P::ekle(v.v(), u"Ali"_s, 1000) > 0);
    }

    void ekle_dis_isleme_katilir()
    {
        test::GeciciVeri v;
        try {
            // The exception has to leave islem for the rollback, so it is caught outside. Had ekle
            // committed on its own, Ali would still be counted.
            v->islem([&] {
                P::ekle(v.v(), u"Ali"_s, 1000);
                throw DegerHatasi(u"vazgeç"_s);
            });
        } catch (const DegerHatasi&) {
        }
        QCOMPARE(say(v.v(), u"personel"_s), 0);
    }

    void guncelle()
    {
        test::GeciciVeri v;
        const qint64 pid = P::ekle(v.v(), u"Ali"_s, 1000, H::TarihGirdisi(u"2026-01-10"_s), u"1"_s, u"Usta"_s);
        // Names outside the five fields are dropped without a word.
        P::guncelle(v.v(), pid, veri::Alanlar{{u"aktif"_s, 0}, {u"cikis"_s, u"2026-02-01"_s}, {u"id"_s, 99}});
        auto p = *P::getir(v.v(), pid);
        QCOMPARE(p.aktif, 1);
        QCOMPARE(p.cikis, std::nullopt);
        QCOMPARE(p.id, pid);

        // Fields have three states: unset leaves the column alone, an empty Deger writes NULL, and
        // a value is stored, the name with its spaces tidied and the hire date cut to its day.
        P::PersonelAlanlari a;
        a.ad = veri::Deger(u"  Ali   Veli "_s);
        a.tel = veri::Deger(); // set to NULL
        a.ise_giris = veri::Deger(u"2025-12-01 08:00:00"_s);
        P::guncelle(v.v(), pid, a);
        p = *P::getir(v.v(), pid);
        QCOMPARE(p.ad, u"Ali Veli"_s);
        QCOMPARE(p.tel, std::nullopt);
        QCOMPARE(p.gorev, std::optional<QString>(u"Usta"_s)); // not given: untouched
        QCOMPARE(p.ise_giris, u"2025-12-01"_s);
        // Only the person row moves: the first wage keeps its date.
        QCOMPARE(P::ucretler(v.v(), pid)[0].baslangic, u"2026-01-10"_s);

        // gorev is sound in both refused updates. If it were written before the name or the date
        // is checked, Usta would have turned into Şef below.
        P::PersonelAlanlari bos_ad;
        bos_ad.ad = veri::Deger(u"   "_s);
        bos_ad.gorev = veri::Deger(u"Şef"_s);
        QVERIFY(hata_metni([&] { P::guncelle(v.v(), pid, bos_ad); }, u"Ad soyad boş olamaz."_s));
        P::PersonelAlanlari bos_tarih;
        bos_tarih.ise_giris = veri::Deger(u""_s);
        bos_tarih.gorev = veri::Deger(u"Şef"_s);
        QVERIFY(hata_metni([&] { P::guncelle(v.v(), pid, bos_tarih); }, u"Tarih anlaşılamadı: "_s));
        QCOMPARE(P::getir(v.v(), pid)->gorev, std::optional<QString>(u"Usta"_s)); // nothing written
        P::guncelle(v.v(), pid + 50, a);                                          // no such person: no error
    }

    void pasif_aktif_ve_yoklama()
    {
        test::SabitSaat saat(u"2026-03-04 10:00:00"_s);
        test::GeciciVeri v;
        const qint64 pid = P::ekle(v.v(), u"Ali"_s, 1000, H::TarihGirdisi(u"2026-01-01"_s));
        // Without a date the leaving day is the clock's today.
        P::pasif_yap(v.v(), pid);
        QCOMPARE(P::getir(v.v(), pid)->cikis, std::optional<QString>(u"2026-03-04"_s));
        // The leaving day still counts as a day on the roll; the day after does not.
        QCOMPARE(P::o_gun_calisanlar(v.v(), u"2026-03-04"_s).size(), 1);
        QCOMPARE(P::o_gun_calisanlar(v.v(), QDate(2026, 3, 5)).size(), 0);
        // Reactivation clears the leaving date, so the roll is open towards the future again; the
        // hire date still bounds it from below.
        P::aktif_yap(v.v(), pid);
        const auto p = *P::getir(v.v(), pid);
        QCOMPARE(p.cikis, std::nullopt);
        QCOMPARE(p.aktif, 1);
        QCOMPARE(P::o_gun_calisanlar(v.v(), QDate(2030, 1, 1)).size(), 1);
        QCOMPARE(P::o_gun_calisanlar(v.v(), QDate(2025, 12, 31)).size(), 0);
        // Inactive without a leaving date: on no day's roll.
        v->yaz(u"UPDATE personel SET aktif=0 WHERE id=?"_s, {pid});
        QCOMPARE(P::o_gun_calisanlar(v.v(), QDate(2026, 2, 1)).size(), 0);
        // Leaving before the hire date: never on the roll.
        P::pasif_yap(v.v(), pid, H::TarihGirdisi(u"2025-06-01"_s));
        // No day lies both after the hire on 2026-01-01 and before the leaving on 2025-06-01, so
        // not even these two dates themselves count.
        QCOMPARE(P::o_gun_calisanlar(v.v(), QDate(2025, 6, 1)).size(), 0);
        QCOMPARE(P::o_gun_calisanlar(v.v(), QDate(2026, 1, 1)).size(), 0);
    }

    // A person belongs to the period when hire and leaving dates overlap it, both ends included.
    // Cengiz left on its first day and Bora starts on its last, so they are in; Deniz left a day
    // before and Ece starts a day after, so they are out.
    void donem_calisanlar()
    {
        test::GeciciVeri v;
        const qint64 ilk_gun_cikan = P::ekle(v.v(), u"Cengiz"_s, 1, H::TarihGirdisi(u"2025-01-01"_s));
        P::pasif_yap(v.v(), ilk_gun_cikan, H::TarihGirdisi(u"2026-03-01"_s));
        const qint64 onceki_gun_cikan = P::ekle(v.v(), u"Deniz"_s, 1, H::TarihGirdisi(u"2025-01-01"_s));
        P::pasif_yap(v.v(), onceki_gun_cikan, H::TarihGirdisi(u"2026-02-28"_s));
        P::ekle(v.v(), u"Bora"_s, 1, H::TarihGirdisi(u"2026-03-31"_s));
        P::ekle(v.v(), u"Ece"_s, 1, H::TarihGirdisi(u"2026-04-01"_s));
        P::ekle(v.v(), u"Çınar"_s, 1, H::TarihGirdisi(u"2026-01-01"_s));
        // Cengiz is passive and still stands between two active people: unlike liste, this order
        // goes by name alone.
        QCOMPARE(adlar(P::donem_calisanlar(v.v(), u"2026-03-01"_s, QDate(2026, 3, 31))),
                 (QStringList{u"Bora"_s, u"Cengiz"_s, u"Çınar"_s}));
    }

    void sil_hepsini_goturur()
    {
        test::GeciciVeri v;
        // The opening balance of 100 gives Ali a row in duzeltme, so the loop below has something
        // to find gone in each of its four tables.
        const qint64 pid = P::ekle(v.v(), u"Ali"_s, 1000, H::TarihGirdisi(u"2026-01-01"_s), {}, {}, {}, 100);
        const qint64 kalan = P::ekle(v.v(), u"Veli"_s, 1000, H::TarihGirdisi(u"2026-01-01"_s));
        gun_yaz(v.v(), pid, u"2026-01-02"_s, u"geldi"_s);
        v->yaz(u"INSERT INTO odeme (personel_id, tarih, tutar, sekil) VALUES (?, '2026-01-03', 5, 'Nakit')"_s, {pid});
        v->yaz(u"INSERT INTO soru (tarih, cevap) VALUES ('2026-01-02', 'x')"_s);
        P::sil(v.v(), pid);
        QCOMPARE(P::getir(v.v(), pid), std::nullopt);
        for (const QString& t : {u"ucret"_s, u"puantaj"_s, u"odeme"_s, u"duzeltme"_s})
            QCOMPARE(v->deger(u"SELECT COUNT(*) FROM "_s + t + u" WHERE personel_id=?"_s, {pid})->tamsayi(), 0);
        // soru belongs to the day and not to a person, so it outlives the deletion.
        QCOMPARE(say(v.v(), u"soru"_s), 1);
        QCOMPARE(P::ucretler(v.v(), kalan).size(), 1);
    }

    // -- wage history --------------------------------------------------------

    void ucret_tablosu_data()
    {
        QTest::addColumn<QString>("tarih");
        QTest::addColumn<qint64>("rirevor");
        QTest::newRow("ilk kayıttan önce") << u"2025-12-31"_s << 100000LL;
        QTest::newRow("ilk gün") << u"2026-01-01"_s << 100000LL;
        QTest::newRow("arada") << u"2026-02-28"_s << 100000LL;
        QTest::newRow("ikinci gün") << u"2026-03-01"_s << 120000LL;
        QTest::newRow("saatli metin") << u"2026-03-01 08:15:00"_s << 120000LL;
        QTest::newRow("sonra") << u"2030-06-15"_s << 120000LL;
    }
    // The wage of a day is that of the latest record starting on or before it; a day before the
    // first record takes the first wage. Thus 2026-02-28 gets 100000 and 2026-03-01 gets 120000.
    void ucret_tablosu()
    {
        QFETCH(QString, tarih);
        QFETCH(qint64, rirevor);
        const P::UcretTablosu t(QList<P::UcretKaydi>{{1, 1, u"2026-01-01"_s, 100000}, {2, 1, u"2026-03-01"_s, 120000}});
        QCOMPARE(t.rirevor(tarih), rirevor);
        // The text and the QDate overload have to agree.
        QCOMPARE(t.rirevor(H::tarih(tarih)), rirevor);
        QCOMPARE(t.tarihler(), (QStringList{u"2026-01-01"_s, u"2026-03-01"_s}));
        QCOMPARE(t.tutarlar(), (std::vector<qint64>{100000, 120000}));
    }

    void bos_tablo_sifir()
    {
        const P::UcretTablosu t;
        QCOMPARE(t.rirevor(QDate(2026, 1, 1)), 0);
        QCOMPARE(P::UcretTablosu(QList<P::UcretKaydi>{}).rirevor(u"1990-01-01"_s), 0);
        // An unreadable start date is refused when the table is built, not at the first lookup.
        QVERIFY_THROWS_EXCEPTION(hata::BicimHatasi, P::UcretTablosu(QList<P::UcretKaydi>{{1, 1, u"bozuk"_s, 5}}));
        // An empty table answers before the date is read.
        QCOMPARE(t.rirevor(u"bozuk"_s), 0);
        QCOMPARE(t.rirevor(QDate()), 0);
    }

    void gecersiz_tarih_reddedilir()
    {
        // A bad date is an error, never the first wage.
        const P::UcretTablosu t(QList<P::UcretKaydi>{{1, 1, u"2026-01-01"_s, 100000}});
        // An invalid QDate has no text to show, so the message ends after the colon; a bad text is
        // quoted.
        QVERIFY(hata_metni([&] { t.rirevor(QDate()); }, u"Tarih anlaşılamadı: "_s));
        QVERIFY(hata_metni([&] { t.rirevor(QDate(2026, 2, 30)); }, u"Tarih anlaşılamadı: "_s));
        QVERIFY(hata_metni([&] { t.rirevor(u"2026-02-30"_s); }, u"Tarih anlaşılamadı: 2026-02-30"_s));
        test::GeciciVeri v;
        const qint64 pid = P::ekle(v.v(), u"Ali"_s, 1000, H::TarihGirdisi(u"2026-01-01"_s));
        QVERIFY(hata_metni([&] { P::rirevor(v.v(), pid, u"x"_s); }, u"Tarih anlaşılamadı: x"_s));
        // A person without wage records earns 0 whatever the date says.
        QCOMPARE(P::rirevor(v.v(), pid + 1, u"x"_s), 0);
    }

    void ucret_ekle_ve_sil()
    {
        test::GeciciVeri v;
        const qint64 pid = P::ekle(v.v(), u"Ali"_s, 100000, H::TarihGirdisi(u"2026-01-01"_s));
        const qint64 diger = P::ekle(v.v(), u"Veli"_s, 100000, H::TarihGirdisi(u"2026-01-01"_s));
        P::ucret_ekle(v.v(), pid, QDate(2026, 3, 1), 110000);
        const qint64 id = P::ucretler(v.v(), pid)[1].id;
        // The same start date again, its time cut off, overwrites the record: the id stays and
        // 110000 becomes 120000. Two records with one date would leave the wage of that day open.
        P::ucret_ekle(v.v(), pid, u"2026-03-01 12:00:00"_s, 120000);
        auto u = P::ucretler(v.v(), pid);
        QCOMPARE(u.size(), 2);
        QCOMPARE(u[1].id, id);
        QCOMPARE(u[1].rirevor, 120000);
        // One record per date holds within a person: Veli gets a separate one for the same day.
        P::ucret_ekle(v.v(), diger, u"2026-03-01"_s, 130000);
        QCOMPARE(P::ucretler(v.v(), diger).size(), 2);
        QCOMPARE(P::ucretler(v.v(), pid).size(), 2);
        // Stored out of order, listed in order.
        P::ucret_ekle(v.v(), pid, u"2025-06-01"_s, 90000);
        u = P::ucretler(v.v(), pid);
        QCOMPARE(u[0].baslangic, u"2025-06-01"_s);
        QCOMPARE(u[2].baslangic, u"2026-03-01"_s);
        QCOMPARE(P::rirevor(v.v(), pid, u"2026-02-15"_s), 100000);

        for (qint64 kotu : {0LL, -1LL})
            QVERIFY(hata_metni([&] { P::ucret_ekle(v.v(), pid, u"2026-04-01"_s, kotu); },
                               u"Günlük yevmiye sıfırdan büyük olmalı."_s));
        // The wage is checked before the date.
        QVERIFY(
            hata_metni([&] { P::ucret_ekle(v.v(), pid, u"bozuk"_s, 0); }, u"Günlük yevmiye sıfırdan büyük olmalı."_s));
        QVERIFY(hata_metni([&] { P::ucret_ekle(v.v(), pid, u"bozuk"_s, 5); }, u"Tarih anlaşılamadı: bozuk"_s));
        // Still the three from before: the refused calls stored nothing.
        QCOMPARE(P::ucretler(v.v(), pid).size(), 3);
        // Whether the person exists is left to the database, hence the other error class.
        QVERIFY_THROWS_EXCEPTION(hata::VeritabaniHatasi, P::ucret_ekle(v.v(), 9999, u"2026-01-01"_s, 5));

        // Deleting the first record: earlier days take the new first wage.
        P::ucret_sil(v.v(), P::ucretler(v.v(), pid)[0].id);
        QCOMPARE(P::rirevor(v.v(), pid, u"2020-01-01"_s), 100000);
        // Two records are left; index 1 is that of 2026-03-01.
        P::ucret_sil(v.v(), P::ucretler(v.v(), pid)[1].id);
        QCOMPARE(P::ucretler(v.v(), pid).size(), 1);
        // The last record is protected, because a person without one would be priced at 0.
        QVERIFY(hata_metni([&] { P::ucret_sil(v.v(), P::ucretler(v.v(), pid)[0].id); },
                           u"Personelin en az bir yevmiye kaydı olmalı."_s));
        QCOMPARE(P::ucretler(v.v(), pid).size(), 1);
        P::ucret_sil(v.v(), 987654); // no such record: nothing, no error
        // One record of Ali and two of Veli.
        QCOMPARE(say(v.v(), u"ucret"_s), 3);
    }

    // -- effect of a wage change ---------------------------------------------

    void zam_etkisi_yeni_ucret()
    {
        // Further down, a wage of 90000 from the first day costs 10000, 5000 and 10000, so -25000
        // over three days. With -3 the half day's new pay rounds up to -1, a change of -50001, and
        // the full day loses 100003: together -150004.
        test::GeciciVeri v;
        const qint64 pid = P::ekle(v.v(), u"Ali"_s, 100000, H::TarihGirdisi(u"2026-01-01"_s));
        gun_yaz(v.v(), pid, u"2026-01-10"_s, u"geldi"_s);
        gun_yaz(v.v(), pid, u"2026-01-11"_s, u"yarim"_s);
        gun_yaz(v.v(), pid, u"2026-01-12"_s, u"gelmedi"_s);
        gun_yaz(v.v(), pid, u"2026-01-13"_s, u"geldi"_s);
        // The result holds the number of days whose pay changes, the sum of the changes and the
        // wage now in force on the date. From 2026-01-11 on, the half day gains 10000, the absence
        // 0 and the full day 20000: two days, 30000.
        QCOMPARE(P::zam_etkisi(v.v(), pid, u"2026-01-11"_s, 120000), (P::ZamEtkisi{2, 30000, 100000}));
        // Same wage: nothing changes.
        QCOMPARE(P::zam_etkisi(v.v(), pid, u"2026-01-11"_s, 100000), (P::ZamEtkisi{0, 0, 100000}));
        // Neither given.
        QCOMPARE(P::zam_etkisi(v.v(), pid, QDate(2026, 1, 11), std::nullopt), (P::ZamEtkisi{0, 0, 100000}));
        // Replaces the record of the same date rather than adding a second one.
        QCOMPARE(P::zam_etkisi(v.v(), pid, u"2026-01-01"_s, 90000), (P::ZamEtkisi{3, -25000, 100000}));
        // A cut priced by the preview (not stored) keeps floor rounding.
        QCOMPARE(P::zam_etkisi(v.v(), pid, u"2026-01-11"_s, -3), (P::ZamEtkisi{2, -150004, 100000}));
        // Nothing recorded from the date on.
        QCOMPARE(P::zam_etkisi(v.v(), pid, u"2026-02-01"_s, 150000), (P::ZamEtkisi{0, 0, 100000}));
        QCOMPARE(say(v.v(), u"ucret"_s), 1); // read only
    }

    // Each day's difference fits; their sum does not.
    void zam_etkisi_tasmaz()
    {
        test::GeciciVeri v;
        // Half of the largest value is 2^62 - 1. Turning it into its negative changes a day by
        // 2^63 - 2, which just fits; the second day doubles that, and the sum has to be refused
        // rather than wrap.
        const qint64 yarim = std::numeric_limits<qint64>::max() / 2;
        const qint64 pid = P::ekle(v.v(), u"Ali"_s, yarim, H::TarihGirdisi(u"2026-01-01"_s));
        gun_yaz(v.v(), pid, u"2026-01-10"_s, u"geldi"_s);
        QCOMPARE(P::zam_etkisi(v.v(), pid, u"2026-01-01"_s, -yarim), (P::ZamEtkisi{1, -2 * yarim, yarim}));
        gun_yaz(v.v(), pid, u"2026-01-11"_s, u"geldi"_s);
        QVERIFY(hata_metni([&] { P::zam_etkisi(v.v(), pid, u"2026-01-01"_s, -yarim); },
                           u"Hak ediş hesaplanamadı: tutar çok büyük."_s));
    }

    // Days before the given date stay out of the count. In the third call dropping the 120000
    // record would also touch 2 February, but the date is the 3rd, so one day and -10000 are
    // reported.
    void zam_etkisi_silme()
    {
        test::GeciciVeri v;
        const qint64 pid = P::ekle(v.v(), u"Ali"_s, 100000, H::TarihGirdisi(u"2026-01-01"_s));
        P::ucret_ekle(v.v(), pid, u"2026-02-01"_s, 120000);
        const auto u = P::ucretler(v.v(), pid);
        gun_yaz(v.v(), pid, u"2026-01-05"_s, u"geldi"_s);
        gun_yaz(v.v(), pid, u"2026-02-02"_s, u"geldi"_s);
        gun_yaz(v.v(), pid, u"2026-02-03"_s, u"geldi"_s);
        // The last argument names a record to leave out. Without the second one both February days
        // fall from 120000 to 100000: two days, -40000.
        QCOMPARE(P::zam_etkisi(v.v(), pid, u"2026-02-01"_s, std::nullopt, u[1].id), (P::ZamEtkisi{2, -40000, 120000}));
        // Deleting the first: the 5th of January now takes 120000.
        QCOMPARE(P::zam_etkisi(v.v(), pid, u"2026-01-01"_s, std::nullopt, u[0].id), (P::ZamEtkisi{1, 20000, 100000}));
        // Both: the record goes and the new wage comes in.
        QCOMPARE(P::zam_etkisi(v.v(), pid, u"2026-02-03"_s, 110000, u[1].id), (P::ZamEtkisi{1, -10000, 120000}));
        // Mesai days are priced with the minutes stored on the row.
        gun_yaz(v.v(), pid, u"2026-03-01"_s, u"mesai"_s, 45, 450);
        // The 45 minutes are a tenth of the stored 450, so the day pays 1.1 wages: 132000 at
        // 120000 and 264000 at 240000. With 480 minutes the difference would be another figure.
        QCOMPARE(P::zam_etkisi(v.v(), pid, u"2026-03-01"_s, 240000), (P::ZamEtkisi{1, 132000, 120000}));
    }

    void zam_etkisi_yarim_gun_ve_bos()
    {
        test::GeciciVeri v;
        // An odd half rounds up: 99999 gives 50000, the same as 100000, so a raise by 1 changes no
        // pay and the day is not counted.
        const qint64 pid = P::ekle(v.v(), u"Ali"_s, 99999, H::TarihGirdisi(u"2026-01-01"_s));
        gun_yaz(v.v(), pid, u"2026-01-02"_s, u"yarim"_s);
        QCOMPARE(P::zam_etkisi(v.v(), pid, u"2026-01-01"_s, 100000), (P::ZamEtkisi{0, 0, 99999}));
        // A person without wage records and no new wage.
        v->yaz(u"DELETE FROM ucret WHERE personel_id=?"_s, {pid});
        // With no record and no new wage, the wage in force is 0 as well.
        QCOMPARE(P::zam_etkisi(v.v(), pid, u"2026-01-01"_s, std::nullopt), (P::ZamEtkisi{0, 0, 0}));
        // Unlike rirevor, which answers 0 for such a person without reading the date, this call
        // refuses a bad one.
        QVERIFY(hata_metni([&] { P::zam_etkisi(v.v(), pid, u"x"_s, 5); }, u"Tarih anlaşılamadı: x"_s));
    }
};

// Builds a main with a QCoreApplication, so the tests run without a display. The moc file is
// included because the Q_OBJECT class lives in this source file.
QTEST_GUILESS_MAIN(PersonelTesti)
#include "personel_testi.moc"
