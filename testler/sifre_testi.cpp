// The program password: the stored record and its check.
#include "ortak/yardimci.h"

#include "cekirdek/sifre.h"

#include <QRegularExpression>
#include <QTest>

// Tests how the program password is set, checked and forgotten. Most tests make a fresh
// test::GeciciVeri, drive belirle, kapat, dogru_mu and acik_mi on it, then read the two settings
// behind them, sifre_acik and sifre_ozet, to see what was stored. The stored record is four fields
// joined by a dollar sign: type, round count, salt in hex and digest in hex. Tests of damaged or
// unusual records bypass belirle and write the settings directly, with records built by kayit. The
// metatype lets an optional password travel through a QTest data column.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

const QString ACIK = QStringLiteral("sifre_acik");
// Holds the whole record. kapat leaves it as an empty string instead of removing the row, so the
// tests keep nullopt and "" apart.
const QString OZET = QStringLiteral("sifre_ozet");
const QString KISA = QStringLiteral("Şifre en az 4 karakter olmalı.");

// A record as the program would write it, with a salt and count of our choice.
QString kayit(const QString& sifre, const QByteArray& tuz, int sayi)
{
    // The same sayi goes into the text and into the digest, so the record is consistent in itself
    // whatever count a test picks. The three-argument arg fills the places in one pass, so
    // inserted text is not searched for place markers again.
    return QStringLiteral("pbkdf2_sha256$%1$%2$%3")
        .arg(QString::number(sayi), QString::fromLatin1(tuz.toHex()), S::_ozet(sifre, tuz, sayi));
}

} // namespace

class SifreTesti : public QObject
{
    Q_OBJECT

private slots:
    // With no record stored, no password may match: not an empty one, not a missing one, not a
    // real one. The two last comparisons also show that asking left no rows behind.
    void yeni_dosyada_sifre_yoktur()
    {
        test::GeciciVeri g;
        QVERIFY(!S::acik_mi(g.v()));
        QVERIFY(!S::dogru_mu(g.v(), QString()));
        QVERIFY(!S::dogru_mu(g.v(), std::nullopt));
        QVERIFY(!S::dogru_mu(g.v(), QStringLiteral("abcd")));
        QCOMPARE(g->ayar(ACIK), std::nullopt);
        QCOMPARE(g->ayar(OZET), std::nullopt);
    }

    void belirle_ve_dogrula()
    {
        test::GeciciVeri g;
        S::belirle(g.v(), QStringLiteral("abcd"));
        QVERIFY(S::acik_mi(g.v()));
        QCOMPARE(g->ayar(ACIK), QStringLiteral("1"));
        QVERIFY(S::dogru_mu(g.v(), QStringLiteral("abcd")));
        QVERIFY(!S::dogru_mu(g.v(), QStringLiteral("ABCD")));
        QVERIFY(!S::dogru_mu(g.v(), QStringLiteral("abcde")));
        QVERIFY(!S::dogru_mu(g.v(), std::nullopt));

        const QString k = *g->ayar(OZET);
        // 13 characters of type, 6 of count, 32 of salt and 64 of digest make 115; the three
        // separators bring it to 118.
        QCOMPARE(k.size(), 118);
        const QStringList alan = k.split(u'$');
        QCOMPARE(alan.size(), 4);
        QCOMPARE(alan[0], QStringLiteral("pbkdf2_sha256"));
        QCOMPARE(alan[1], QStringLiteral("200000"));
        // 32 lower-case hex digits are a 16-byte salt.
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(alan[2]).hasMatch());
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(alan[3]).hasMatch());
        // _ozet is called without a count here, so a match also proves that its default count is
        // the 200000 written in field 1.
        QCOMPARE(alan[3], S::_ozet(QStringLiteral("abcd"), QByteArray::fromHex(alan[2].toLatin1())));
    }

    void uzunluk_karakter_sayisidir_data()
    {
        QTest::addColumn<std::optional<QString>>("sifre");
        QTest::addColumn<bool>("kabul");
        // Four letters but eight UTF-8 bytes; together with the emoji rows this rules out counting
        // either bytes or UTF-16 units.
        QTest::newRow("dört Türkçe harf") << std::optional<QString>(QStringLiteral("çğış")) << true;
        QTest::newRow("dört emoji") << std::optional<QString>(QStringLiteral("😀😀😀😀")) << true;
        // four UTF-16 units, but only two characters
        QTest::newRow("iki emoji") << std::optional<QString>(QStringLiteral("😀😀")) << false;
        QTest::newRow("üç harf") << std::optional<QString>(QStringLiteral("abc")) << false;
        // An empty password inside the optional and, in the next row, no password at all must both
        // end in the same refusal as a short one.
        QTest::newRow("boş") << std::optional<QString>(QString()) << false;
        QTest::newRow("yok") << std::optional<QString>() << false;
    }
    void uzunluk_karakter_sayisidir()
    {
        QFETCH(std::optional<QString>, sifre);
        QFETCH(bool, kabul);
        test::GeciciVeri g;
        if (kabul) {
            S::belirle(g.v(), sifre);
            QVERIFY(S::dogru_mu(g.v(), sifre));
            return;
        }
        try {
            S::belirle(g.v(), sifre);
            // QFAIL records the failure and returns without throwing, so the handler below sees
            // nothing but errors from belirle.
            QFAIL("kısa şifre kabul edildi");
        } catch (const DegerHatasi& e) {
            QCOMPARE(e.metin(), KISA);
        }
        // The length must be checked before anything is stored: a refused password leaves neither
        // the flag nor a record.
        QCOMPARE(g->ayar(ACIK), std::nullopt);
        QCOMPARE(g->ayar(OZET), std::nullopt);
    }

    void kisa_sifre_eskisini_korur()
    {
        test::GeciciVeri g;
        S::belirle(g.v(), QStringLiteral("eski şifre"));
        // The record carries a random salt, so an unchanged text proves that belirle did not write
        // at all, not merely that the same password was stored again.
        const auto once = g->ayar(OZET);
        QVERIFY_THROWS_EXCEPTION(DegerHatasi, S::belirle(g.v(), QStringLiteral("yen")));
        QCOMPARE(g->ayar(OZET), once);
        QVERIFY(S::dogru_mu(g.v(), QStringLiteral("eski şifre")));
    }

    void her_belirlemede_yeni_tuz()
    {
        test::GeciciVeri g;
        S::belirle(g.v(), QStringLiteral("parola"));
        const QStringList a = g->ayar(OZET)->split(u'$');
        QVERIFY(S::dogru_mu(g.v(), QStringLiteral("parola")));
        S::belirle(g.v(), QStringLiteral("parola"));
        const QStringList b = g->ayar(OZET)->split(u'$');
        QVERIFY(S::dogru_mu(g.v(), QStringLiteral("parola")));
        // The same password set twice must differ in the salt and therefore in the digest; equal
        // records would reveal equal passwords.
        QVERIFY(a[2] != b[2]);
        QVERIFY(a[3] != b[3]);
    }

    void kapat_sifreyi_unutur()
    {
        test::GeciciVeri g;
        S::belirle(g.v(), QStringLiteral("abcd"));
        S::kapat(g.v());
        QVERIFY(!S::acik_mi(g.v()));
        QCOMPARE(g->ayar(ACIK), QStringLiteral("0"));
        // The flag alone would switch the password off, but the digest must go too. The empty
        // record must then not match an empty password, which is checked below.
        QCOMPARE(g->ayar(OZET), QString(""));
        QVERIFY(!S::dogru_mu(g.v(), QStringLiteral("abcd")));
        QVERIFY(!S::dogru_mu(g.v(), QString()));
        // and on again from the off state
        S::belirle(g.v(), QStringLiteral("wxyz"));
        QVERIFY(S::acik_mi(g.v()));
    }

    void acik_mi_iki_anahtara_bakar_data()
    {
        QTest::addColumn<QString>("acik");
        QTest::addColumn<QString>("ozet");
        QTest::addColumn<bool>("beklenen");
        // acik_mi wants the exact flag "1" and a record that is not empty. It does not parse the
        // record: this text has no fields and still counts as on.
        QTest::newRow("açık") << "1"
                              << "herhangi bir metin" << true;
        QTest::newRow("özet boş") << "1"
                                  << "" << false;
        QTest::newRow("sonda boşluk") << "1 "
                                      << "herhangi bir metin" << false;
        QTest::newRow("evet") << "evet"
                              << "herhangi bir metin" << false;
        QTest::newRow("kapalı") << "0"
                                << "herhangi bir metin" << false;
    }
    void acik_mi_iki_anahtara_bakar()
    {
        QFETCH(QString, acik);
        QFETCH(QString, ozet);
        QFETCH(bool, beklenen);
        test::GeciciVeri g;
        // Written directly because belirle and kapat keep the two settings in step and could not
        // produce these combinations.
        g->ayar_yaz(ACIK, acik);
        g->ayar_yaz(OZET, ozet);
        QCOMPARE(S::acik_mi(g.v()), beklenen);
    }

    void bozuk_kayit_yanlis_sayilir_data()
    {
        const QByteArray tuz = QByteArray::fromHex("00112233445566778899aabbccddeeff");
        // A low count of 1000 keeps the many rows quick; the check uses the count found in the
        // record.
        const QString iyi = kayit(QStringLiteral("abcd"), tuz, 1000);
        const QStringList a = iyi.split(u'$');
        auto birlestir = [](QStringList l) { return l.join(u'$'); };
        // Replaces one field on a copy of the sound record: 0 is the type, 1 the count, 2 the salt
        // and 3 the digest. A refusal can thus come from that field alone.
        auto degistir = [&](int i, const QString& s) {
            QStringList l = a;
            l[i] = s;
            return birlestir(l);
        };
        QTest::addColumn<QString>("kayit");
        QTest::addColumn<bool>("beklenen");
        QTest::newRow("sağlam") << iyi << true;
        // Upper-case hex decodes to the same salt bytes, so the digest still matches. The digest
        // field gets no such freedom, as a later row shows.
        QTest::newRow("büyük harfli tuz") << degistir(2, a[2].toUpper()) << true;
        QTest::newRow("üç alan") << birlestir(a.mid(0, 3)) << false;
        QTest::newRow("beş alan") << iyi + QStringLiteral("$ek") << false;
        QTest::newRow("başka tür") << degistir(0, QStringLiteral("pbkdf2_sha1")) << false;
        QTest::newRow("tür büyük harf") << degistir(0, QStringLiteral("PBKDF2_SHA256")) << false;
        // a lenient hex reader would skip these characters and accept the record
        QTest::newRow("tuzda boşluk") << degistir(2, a[2].left(4) + u' ' + a[2].mid(4)) << false;
        QTest::newRow("tuzda x") << degistir(2, a[2].left(4) + u'x' + a[2].mid(4)) << false;
        QTest::newRow("tuz tek hane") << degistir(2, a[2] + u'0') << false;
        // The letter takes two UTF-8 bytes, so 30 digits plus it make 32 bytes but only 31
        // characters. A length check on bytes would be fooled; the digest row with 62 digits does
        // the same for 64.
        QTest::newRow("tuzda Türkçe harf") << degistir(2, a[2].left(30) + QStringLiteral("ğ")) << false;
        QTest::newRow("sayı harf") << degistir(1, QStringLiteral("bin")) << false;
        QTest::newRow("sayı boş") << degistir(1, QString()) << false;
        QTest::newRow("sayı sıfır") << degistir(1, QStringLiteral("0")) << false;
        QTest::newRow("sayı eksi") << degistir(1, QStringLiteral("-1000")) << false;
        QTest::newRow("sayı boşluklu") << degistir(1, QStringLiteral(" 1000")) << false;
        // Twenty digits exceed even an unsigned 64-bit integer, so the conversion must report
        // overflow and not wrap to some usable count.
        QTest::newRow("sayı devasa") << degistir(1, QStringLiteral("99999999999999999999")) << false;
        QTest::newRow("özet büyük harf") << degistir(3, a[3].toUpper()) << false;
        QTest::newRow("özet kısa") << degistir(3, a[3].left(63)) << false;
        QTest::newRow("özet ASCII değil") << degistir(3, a[3].left(62) + QStringLiteral("ğ")) << false;
        QTest::newRow("boş") << QString() << false;
    }
    void bozuk_kayit_yanlis_sayilir()
    {
        QFETCH(QString, kayit);
        QFETCH(bool, beklenen);
        test::GeciciVeri g;
        // Only the record is written, not the flag, and the sound row still expects true: dogru_mu
        // does not consult sifre_acik. The fetched variable hides the helper function kayit in
        // this scope.
        g->ayar_yaz(OZET, kayit);
        QCOMPARE(S::dogru_mu(g.v(), QStringLiteral("abcd")), beklenen);
    }

    void cok_yuksek_sayi_dogrulanmaz()
    {
        // A sound record whose count would take seconds per attempt: refused
        // before any digest is computed, even with the right password.
        const QByteArray tuz("0123456789abcdef");
        const int sinir = S::TUR_SAYISI * 10;
        test::GeciciVeri g;
        // One round over the limit, with a digest that really belongs to the password, so the
        // count is the one possible reason for refusal. Building the record does run the full
        // count once.
        g->ayar_yaz(OZET, kayit(QStringLiteral("gizli"), tuz, sinir + 1));
        QVERIFY(!S::dogru_mu(g.v(), QStringLiteral("gizli")));
    }

    void kaydin_kendi_sayisi_kullanilir()
    {
        test::GeciciVeri g;
        // Half the count belirle writes. The check must take the count from the record, or records
        // made with another count would stop working.
        g->ayar_yaz(OZET, kayit(QStringLiteral("gizli"), QByteArray("0123456789abcdef"), 100000));
        QVERIFY(S::dogru_mu(g.v(), QStringLiteral("gizli")));
        QVERIFY(!S::dogru_mu(g.v(), QStringLiteral("Gizli")));
    }

    // The other tests compare _ozet with itself and would pass if it were wrong in a consistent
    // way; these fixed answers tie it to the standard.
    void ozet_bilinen_degerler()
    {
        // PBKDF2-HMAC-SHA256 test vectors (RFC 7914, first 32 bytes)
        QCOMPARE(S::_ozet(QStringLiteral("passwd"), QByteArray("salt"), 1),
                 QStringLiteral("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"));
        QCOMPARE(S::_ozet(QStringLiteral("Password"), QByteArray("NaCl"), 80000),
                 QStringLiteral("4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"));
        QVERIFY_THROWS_EXCEPTION(hata::BicimHatasi, S::_ozet(QStringLiteral("x"), QByteArray("salt"), 0));
    }
};

QTEST_GUILESS_MAIN(SifreTesti)
#include "sifre_testi.moc"
