// The password dialog: which rows it asks, the checks in order, what it hands
// back, and that it stores and keeps nothing.
#include "arayuz/formlar/sifre_formu.h"

#include "arayuz/formlar/girdiler.h"
#include "arayuz/ortak/pencere_kiti.h"
#include "arayuz/tema.h"
#include "cekirdek/sifre.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Skips a null box, since the form leaves eski, yeni or tekrar null when that row is not asked.
// The tests can so fill all three without looking at the flags.
void yaz(QLineEdit* k, const QString& metin)
{
    if (k)
        k->setText(metin);
}

// "<yok>" keeps a row that was not asked apart from a box that is there but empty. The ret table
// depends on that difference.
QString metin(QLineEdit* k)
{
    return k ? k->text() : QStringLiteral("<yok>");
}

} // namespace

// The dialog tests share one pattern: a callback goes to sonraki_kutu first, then sonuc() runs the
// dialog and the callback works its boxes and buttons. Registering it after sonuc() would leave
// the dialog with nobody to answer it.
class SifreFormuTesti : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::Fikstur> f;

private slots:
    void initTestCase()
    {
        // One stored password for every test: the digest takes a moment.
        test::Fikstur fk;
        // The digest is made in a short-lived fixture and only its text is kept, so init can write
        // it into each test's own fixture without computing it again.
        S::belirle(fk.v(), QStringLiteral("gizli1"));
        m_ozet = *fk->ayar(QStringLiteral("sifre_ozet"));
    }
    void init()
    {
        f = std::make_unique<test::Fikstur>();
        f->v().ayar_yaz(QStringLiteral("sifre_ozet"), m_ozet);
        f->v().ayar_yaz(QStringLiteral("sifre_acik"), QStringLiteral("1"));
    }
    void cleanup()
    {
        // Ends the fixture before KANCA_BOS runs, so nothing stored by one test or data row
        // reaches the next.
        f.reset();
        KANCA_BOS();
    }

    void yapi_data()
    {
        // The four rows are the four combinations of the two flags. The last gives a form with no
        // rows, which must still build.
        QTest::addColumn<bool>("eski_sor");
        QTest::addColumn<bool>("yeni_sor");
        QTest::addColumn<QStringList>("satirlar");
        QTest::newRow("ilk şifre") << false << true << QStringList{"Yeni şifre", "Yeni şifre (tekrar)"};
        QTest::newRow("onay") << true << false << QStringList{"Şu anki şifre"};
        QTest::newRow("değiştir") << true << true << QStringList{"Şu anki şifre", "Yeni şifre", "Yeni şifre (tekrar)"};
        QTest::newRow("hiçbiri") << false << false << QStringList{};
    }
    void yapi()
    {
        QFETCH(bool, eski_sor);
        QFETCH(bool, yeni_sor);
        QFETCH(QStringList, satirlar);
        F::SifreFormu d(nullptr, eski_sor, yeni_sor, &f->v());
        d.show();
        test::resim_kaydet(&d, QStringLiteral("sifre"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Program şifresi"));
        QCOMPARE(d.minimumWidth(), 380);
        QCOMPARE(d.layout()->contentsMargins(), QMargins(22, 18, 22, 16));
        auto* form = d.findChild<QFormLayout*>();
        QStringList l;
        // Reads the row labels from top to bottom, so order counts as well as wording. Each row
        // needs a QLabel in the label column; a row spanning both columns would give a null item
        // here.
        for (int i = 0; i < form->rowCount(); ++i)
            l << qobject_cast<QLabel*>(form->itemAt(i, QFormLayout::LabelRole)->widget())->text();
        QCOMPARE(l, satirlar);
        // Boxes that were not asked are null pointers, not hidden widgets. tekrar has no flag of
        // its own and follows yeni_sor.
        QCOMPARE(bool(d.eski), eski_sor);
        QCOMPARE(bool(d.yeni), yeni_sor);
        QCOMPARE(bool(d.tekrar), yeni_sor);
        for (QLineEdit* k : d.findChildren<QLineEdit*>()) {
            QCOMPARE(k->echoMode(), QLineEdit::Password);
            QCOMPARE(k->contextMenuPolicy(), Qt::NoContextMenu);
            QCOMPARE(k->placeholderText(), QString());
            // Compared with a fresh QLineEdit, so the dialog sets no limit of its own. A lower
            // limit would cut a long pasted password without a word.
            QCOMPARE(k->maxLength(), QLineEdit().maxLength());
        }
        QStringList ipucu;
        // The row labels are QLabels too, so the hint is picked out by its object name. It is
        // expected only when a new password is asked.
        for (QLabel* e : d.findChildren<QLabel*>())
            if (e->objectName() == tema::sinif::ETIKET) {
                QVERIFY(e->wordWrap());
                ipucu << e->text();
            }
        QCOMPARE(ipucu, yeni_sor ? QStringList{"En az 4 karakter. Şifre unutulursa kurtarılamaz; bir yere not edin."}
                                 : QStringList{});
        auto* kutu = d.findChild<QDialogButtonBox*>();
        QCOMPARE(kutu->button(QDialogButtonBox::Ok)->text(), QStringLiteral("Tamam"));
        QCOMPARE(kutu->button(QDialogButtonBox::Ok)->objectName(), tema::sinif::BIRINCIL);
        QCOMPARE(kutu->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Vazgeç"));
    }

    // The refusals, the boxes each empties, then Vazgeç: no value and nothing stored.
    void ret_data()
    {
        QTest::addColumn<bool>("eski_sor");
        QTest::addColumn<bool>("yeni_sor");
        // False takes the stored password away before the dialog opens.
        QTest::addColumn<bool>("kayitli");
        QTest::addColumn<QString>("e");
        QTest::addColumn<QString>("y");
        QTest::addColumn<QString>("t");
        QTest::addColumn<QString>("ileti");
        QTest::addColumn<QStringList>("sonra"); // eski, yeni, tekrar after the refusal
        const QString kisa = QStringLiteral("Yeni şifre en az 4 karakter olmalı.");
        const QString farkli = QStringLiteral("Yeni şifreler aynı değil.");
        const QString yanlis = QStringLiteral("Şu anki şifre yanlış.");
        // Two empty boxes are equal, so only the length check can refuse them: 0 characters is
        // below 4.
        QTest::newRow("ikisi boş") << false << true << true << ""
                                   << ""
                                   << "" << kisa << QStringList{"<yok>", "", ""};
        QTest::newRow("üç harf aynı") << false << true << true << ""
                                      << "abc"
                                      << "abc" << kisa << QStringList{"<yok>", "abc", "abc"};
        // This pair fails both checks, and the length message shows which one comes first. A
        // length refusal leaves both boxes filled, while a mismatch empties only the repeat.
        QTest::newRow("kısa ve farklı: uzunluk önce") << false << true << true << ""
                                                      << "abc"
                                                      << "xyz" << kisa << QStringList{"<yok>", "abc", "xyz"};
        // Each emoji is one code point but two UTF-16 units. QString::size() would say 6 and let
        // it through; counted as code points it is 3 and refused.
        QTest::newRow("üç kod noktası, altı birim") << false << true << true << ""
                                                    << "😀😀😀"
                                                    << "😀😀😀" << kisa << QStringList{"<yok>", "😀😀😀", "😀😀😀"};
        QTest::newRow("farklı") << false << true << true << ""
                                << "abcd"
                                << "abcD" << farkli << QStringList{"<yok>", "abcd", ""};
        // A wrong current password empties its own box only, so the new one need not be typed
        // again.
        QTest::newRow("yanlış eski, doğru yeniler") << true << true << true << "gizli2"
                                                    << "yenisi"
                                                    << "yenisi" << yanlis << QStringList{"", "yenisi", "yenisi"};
        QTest::newRow("yanlış eski yalnız") << true << false << true << "GIZLI1"
                                            << ""
                                            << "" << yanlis << QStringList{"", "<yok>", "<yok>"};
        // The text is the usual correct password, but nothing is stored to match it. A missing
        // record must refuse, not let everything pass.
        QTest::newRow("kayıt yok") << true << false << false << "gizli1"
                                   << ""
                                   << "" << yanlis << QStringList{"", "<yok>", "<yok>"};
    }
    void ret()
    {
        QFETCH(bool, eski_sor);
        QFETCH(bool, yeni_sor);
        QFETCH(bool, kayitli);
        QFETCH(QString, e);
        QFETCH(QString, y);
        QFETCH(QString, t);
        QFETCH(QString, ileti);
        QFETCH(QStringList, sonra);
        // Comes before the snapshot below; otherwise the change made here would look like
        // something the dialog stored.
        if (!kayitli)
            S::kapat(f->v());
        const QStringList once = test::tablolar(f->v());
        F::SifreFormu d(nullptr, eski_sor, yeni_sor, &f->v());
        test::KutuBilgisi b;
        QStringList kutular;
        test::sonraki_kutu([&](QWidget* w) {
            yaz(d.eski, e);
            yaz(d.yeni, y);
            yaz(d.tekrar, t);
            // Tamam raises a warning, which the helper answers and describes in b. The dialog
            // stays open after it, so the boxes can still be read.
            b = test::bas_yanitla(w, QStringLiteral("Tamam"));
            // Read before Vazgeç, because closing the dialog may empty the boxes and hide what the
            // refusal itself did.
            kutular = QStringList{metin(d.eski), metin(d.yeni), metin(d.tekrar)};
            test::bas_kutusuz(w, QStringLiteral("Vazgeç"));
        });
        QCOMPARE(d.sonuc(), std::nullopt);
        QCOMPARE(b.metin, ileti);
        QCOMPARE(b.baslik, QStringLiteral("Zelvorant Vodeder"));
        QCOMPARE(b.simge, QMessageBox::Warning);
        QCOMPARE(kutular, sonra);
        QCOMPARE(test::tablolar(f->v()), once);
    }

    // Accepted: the new password exactly as typed, or the empty text; nothing stored, no copy kept.
    void kabul_data()
    {
        QTest::addColumn<bool>("eski_sor");
        QTest::addColumn<bool>("yeni_sor");
        QTest::addColumn<QString>("e");
        QTest::addColumn<QString>("y");
        QTest::addColumn<QString>("sonuc");
        QTest::newRow("dört harf") << false << true << ""
                                   << "abcd"
                                   << "abcd";
        // Nothing is trimmed: " ab " counts as 4 and comes back with both spaces. Trimmed, it
        // would be 2 characters and refused.
        QTest::newRow("boşluklar sayılır") << false << true << ""
                                           << " ab "
                                           << " ab ";
        QTest::newRow("dört kod noktası") << false << true << ""
                                          << "😀😀😀😀"
                                          << "😀😀😀😀";
        // With no new password asked, success is an optional holding the empty text. Callers must
        // test for a value and not for emptiness, since cancelling gives nullopt.
        QTest::newRow("doğru eski yalnız") << true << false << "gizli1"
                                           << ""
                                           << "";
        QTest::newRow("doğru eski ve yeni") << true << true << "gizli1"
                                            << "yeni şifre"
                                            << "yeni şifre";
        QTest::newRow("hiçbiri") << false << false << ""
                                 << ""
                                 << "";
    }
    void kabul()
    {
        QFETCH(bool, eski_sor);
        QFETCH(bool, yeni_sor);
        QFETCH(QString, e);
        QFETCH(QString, y);
        QFETCH(QString, sonuc);
        const QStringList once = test::tablolar(f->v());
        F::SifreFormu d(nullptr, eski_sor, yeni_sor, &f->v());
        test::sonraki_kutu([&](QWidget* w) {
            yaz(d.eski, e);
            yaz(d.yeni, y);
            yaz(d.tekrar, y);
            test::bas_kutusuz(w, QStringLiteral("Tamam"));
        });
        const std::optional<QString> s = d.sonuc();
        QCOMPARE(s, std::optional<QString>(sonuc));
        // Goes through whichever boxes this row has; with neither flag set there are none.
        for (QLineEdit* k : d.findChildren<QLineEdit*>())
            QCOMPARE(k->text(), QString());
        // sonuc() hands the value out and leaves the member empty, so the caller's copy is the one
        // that remains.
        QCOMPARE(d._sonuc, std::nullopt);
        QCOMPARE(test::tablolar(f->v()), once);
    }

    // A refused attempt can be followed at once by a good one.
    void tekrar_deneme()
    {
        // No data argument is passed; asking only for a new password has to work without one.
        F::SifreFormu d(nullptr, false, true);
        test::sonraki_kutu([&](QWidget* w) {
            yaz(d.yeni, QStringLiteral("abcd"));
            yaz(d.tekrar, QStringLiteral("abce"));
            test::bas_yanitla(w, QStringLiteral("Tamam"));
            // Only the repeat is typed again, because the mismatch left "abcd" in the first box.
            yaz(d.tekrar, QStringLiteral("abcd"));
            test::bas_kutusuz(w, QStringLiteral("Tamam"));
        });
        QCOMPARE(d.sonuc(), std::optional<QString>(QStringLiteral("abcd")));
    }

    void escape()
    {
        F::SifreFormu d(nullptr, false, true);
        test::sonraki_kutu([&](QWidget* w) {
            yaz(d.yeni, QStringLiteral("abcd"));
            yaz(d.tekrar, QStringLiteral("abcd"));
            // Both texts are valid and equal here, so Tamam would accept them. Escape must still
            // give no value and clear the boxes.
            QTest::keyClick(w, Qt::Key_Escape);
        });
        QCOMPARE(d.sonuc(), std::nullopt);
        QCOMPARE(d.yeni->text(), QString());
    }

private:
    // Set once in initTestCase and only read afterwards; init copies it into each new fixture.
    QString m_ozet;
};

ZELVORANT_PENCERE_TESTI(SifreFormuTesti)
#include "sifre_formu_testi.moc"
