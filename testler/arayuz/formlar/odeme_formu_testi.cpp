// The payment dialog: its rows for a named person and for a chosen one, the
// checks in form order, and the values it leaves for the opener.
#include "arayuz/formlar/odeme_formu.h"

#include "arayuz/formlar/girdiler.h"
#include "arayuz/ortak/pencere_kiti.h"
#include "arayuz/tema.h"
#include "cekirdek/personel.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Stores two persons and returns the list as P::liste reads it back. The order is that call's own,
// so kisi_satiri compares the combo with the returned list and not with the order of adding.
QList<P::PersonelKaydi> kisiler(veri::Veri& v)
{
    P::ekle(v, QStringLiteral("Zeynep Kaya"), 150000, QStringLiteral("2026-01-05"));
    P::ekle(v, QStringLiteral("Ali Can"), 120000, QStringLiteral("2026-01-05"));
    return P::liste(v, true);
}

// The label texts of a form, top to bottom (rows without a label left out).
QStringList etiketler(QFormLayout* form)
{
    QStringList l;
    // itemAt gives null for a row with nothing in the label role, and such a row is skipped. A
    // label that is found must be a QLabel, which is what QFormLayout makes when a row is added
    // with a text.
    for (int i = 0; i < form->rowCount(); ++i)
        if (auto* e = form->itemAt(i, QFormLayout::LabelRole))
            l << qobject_cast<QLabel*>(e->widget())->text();
    return l;
}

} // namespace

// Qt Test runs init and cleanup around every data row, so a row starts on a fresh fixture. The
// dialogs are locals of the test functions and are gone before cleanup drops the fixture they were
// opened on.
class OdemeFormuTesti : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::Fikstur> f;

private slots:
    void init() { f = std::make_unique<test::Fikstur>(); }
    void cleanup()
    {
        f.reset();
        KANCA_BOS();
    }

    // The named use: title with the name, the balance as information, no person row.
    void adli_kullanim_data()
    {
        QTest::addColumn<QString>("ad");
        // Zero is a real balance, so whether one is passed at all needs a column of its own.
        QTest::addColumn<bool>("kalan_var");
        QTest::addColumn<qint64>("kalan");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("kalan_yazisi");
        // Balances are in kuruş: 1250000 / 100 = 12500, shown as 12.500,00 ₺.
        QTest::newRow("ad ve kalan") << "Zeynep Kaya" << true << qint64(1250000) << "Ödeme — Zeynep Kaya"
                                     << "Kalan alacak: <b>12.500,00 ₺</b>";
        QTest::newRow("kalan sıfır") << "Zeynep Kaya" << true << qint64(0) << "Ödeme — Zeynep Kaya"
                                     << "Kalan alacak: <b>0,00 ₺</b>";
        QTest::newRow("kalan eksi") << "Ali Can" << true << qint64(-150000) << "Ödeme — Ali Can"
                                    << "Kalan alacak: <b>-1.500,00 ₺</b>";
        QTest::newRow("ad boş, kalan yok") << "" << false << qint64(0) << "Yeni ödeme"
                                           << "";
    }
    void adli_kullanim()
    {
        QFETCH(QString, ad);
        QFETCH(bool, kalan_var);
        QFETCH(qint64, kalan);
        QFETCH(QString, baslik);
        QFETCH(QString, kalan_yazisi);
        F::OdemeFormu d(ad, nullptr, std::nullopt, kalan_var ? std::optional<qint64>(kalan) : std::nullopt);
        d.show();
        test::resim_kaydet(&d, QStringLiteral("odeme"));
        QCOMPARE(d.windowTitle(), baslik);
        QVERIFY(!d.k);
        auto* form = qobject_cast<QFormLayout*>(d.layout());
        QVERIFY(form);
        QCOMPARE(form->contentsMargins(), QMargins(20, 16, 20, 14));
        QCOMPARE(form->verticalSpacing(), 9);
        QCOMPARE(etiketler(form), (QStringList{"Tarih", "Tutar (₺) *", "Ödeme şekli *", "Açıklama"}));
        // The balance line has no entry in the label column, so it is looked for among all labels
        // by its opening words. Comparing whole lists also catches a second copy of it.
        QStringList bilgi;
        for (QLabel* l : d.findChildren<QLabel*>())
            if (l->text().startsWith(QStringLiteral("Kalan alacak")))
                bilgi << l->text();
        QCOMPARE(bilgi, kalan_var ? QStringList{kalan_yazisi} : QStringList{});
        QCOMPARE(d.minimumWidth(), 380);

        QCOMPARE(F::tarih_al(d.t), QDate(2026, 3, 4));
        QCOMPARE(d.y->text(), QString());
        QCOMPARE(d.y->placeholderText(), QStringLiteral("örn. 2.000"));
        QCOMPARE(d.a->placeholderText(), QStringLiteral("örn. avans"));
        QVERIFY(!d.s->isEditable());
        QStringList sekiller;
        for (int i = 0; i < d.s->count(); ++i)
            sekiller << d.s->itemText(i);
        QCOMPARE(sekiller, (QStringList{"— seçin —", "Nakit", "EFT", "Elden", "Diğer"}));
        // The prompt at index 0 carries no data, which sets it apart from the real methods. These
        // start at 1, so index 2 is EFT.
        QVERIFY(!d.s->itemData(0).isValid());
        QCOMPARE(d.s->itemData(2).toString(), QStringLiteral("EFT"));
        QCOMPARE(d.s->currentIndex(), 0);

        auto* kutu = d.findChild<QDialogButtonBox*>();
        // The test helpers press buttons by their visible text, so a changed caption also breaks
        // the tests that save or cancel.
        QCOMPARE(kutu->button(QDialogButtonBox::Save)->text(), QStringLiteral("Kaydet"));
        QCOMPARE(kutu->button(QDialogButtonBox::Save)->objectName(), tema::sinif::BIRINCIL);
        QCOMPARE(kutu->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Vazgeç"));
    }

    // The person row: "— seçin —" without data first, then the persons given.
    void kisi_satiri()
    {
        const auto liste = kisiler(f->v());
        F::OdemeFormu d(std::nullopt, nullptr, liste);
        d.show();
        test::resim_kaydet(&d, QStringLiteral("kisi_listesi"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Yeni ödeme"));
        QVERIFY(d.k);
        QVERIFY(!d.k->isEditable());
        // One prompt and two persons make 3, so the person at list position i sits at combo index
        // i + 1.
        QCOMPARE(d.k->count(), 3);
        QCOMPARE(d.k->itemText(0), QStringLiteral("— seçin —"));
        QVERIFY(!d.k->itemData(0).isValid());
        QCOMPARE(d.k->itemText(1), liste[0].ad);
        QCOMPARE(d.k->itemData(1).value<qint64>(), liste[0].id);
        QCOMPARE(d.k->currentIndex(), 0);
        QCOMPARE(etiketler(qobject_cast<QFormLayout*>(d.layout())).first(), QStringLiteral("Personel *"));
    }

    // The refusals users hit, each alone in form order, entries kept as typed.
    void ret_data()
    {
        QTest::addColumn<int>("liste"); // -1: no list; else number of persons listed
        QTest::addColumn<int>("kisi");  // index in k
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<int>("sekil"); // index in s
        QTest::addColumn<QString>("ileti");
        const QString kisi = QStringLiteral("Personeli seçin.");
        const QString tutar = QStringLiteral("Tutarı yazın (örn. 5.000).");
        const QString sekil = QStringLiteral("Ödeme şeklini seçin.");
        // Person, amount and method are all missing here, yet one message is expected: the checks
        // stop at the first failure.
        QTest::newRow("hepsi eksik: yalnız kişi") << 2 << 0 << "" << 0 << kisi;
        // A list that is given but empty still brings the person row, with nothing but the prompt
        // in it. Saving is refused although amount and method are filled.
        QTest::newRow("boş liste") << 0 << 0 << "5.000" << 1 << kisi;
        QTest::newRow("kişi var, tutar boş") << 2 << 1 << "" << 0 << tutar;
        // Without a list there is no person row, so the person check drops out and the amount
        // comes first.
        QTest::newRow("adlı, tutar boş") << -1 << 0 << "" << 0 << tutar;
        QTest::newRow("tutar sıfır") << -1 << 0 << "0" << 1 << tutar;
        QTest::newRow("tutar eksi") << -1 << 0 << "-5" << 1 << tutar;
        QTest::newRow("tutar harf") << -1 << 0 << "abc" << 1 << tutar;
        // 0,004 ₺ is 0,4 kuruş, less than half a kuruş, and is refused with the same message as
        // zero.
        QTest::newRow("yarım kuruştan az") << -1 << 0 << "0,004" << 1 << tutar;
        // Twenty digits do not fit in a signed 64-bit number, whose largest value is about 9,2 ×
        // 10^18. The user is told the limit and not asked to write an amount.
        QTest::newRow("kuruşu taşan") << -1 << 0 << "99999999999999999999" << 1
                                      << QStringLiteral("Tutar çok büyük: en çok 1.000.000.000,00 ₺ yazılabilir.");
        QTest::newRow("şekil yok") << 2 << 2 << "5.000" << 0 << sekil;
    }
    void ret()
    {
        QFETCH(int, liste);
        QFETCH(int, kisi);
        QFETCH(QString, tutar);
        QFETCH(int, sekil);
        QFETCH(QString, ileti);
        std::optional<QList<P::PersonelKaydi>> l;
        // The optional keeps "no list" apart from "empty list": -1 leaves it unset, while 0 cuts
        // the two stored persons down to none.
        if (liste >= 0)
            l = kisiler(f->v()).mid(0, liste);
        F::OdemeFormu d(QStringLiteral("Zeynep Kaya"), nullptr, l);
        d.show();
        if (d.k)
            d.k->setCurrentIndex(kisi);
        d.y->setText(tutar);
        d.s->setCurrentIndex(sekil);
        // The blanks around the text are deliberate: they show that a refused save does not trim
        // the box in place.
        d.a->setText(QStringLiteral(" not "));

        const test::KutuBilgisi b = test::bas_yanitla(&d, QStringLiteral("Kaydet"));
        QCOMPARE(b.metin, ileti);
        QCOMPARE(b.baslik, QStringLiteral("Zelvorant Vodeder"));
        QCOMPARE(b.simge, QMessageBox::Warning);
        // A QDialog's result is Rejected from the start, so the result alone would not show that
        // the dialog stayed open. Its visibility does.
        QVERIFY(d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(d.y->text(), tutar);
        QCOMPARE(d.s->currentIndex(), sekil);
        QCOMPARE(d.a->text(), QStringLiteral(" not "));
        if (d.k)
            QCOMPARE(d.k->currentIndex(), kisi);
    }

    // Each check in turn: after the person, the amount, then the method.
    void sirayla()
    {
        // One dialog goes through all the refusals, so each press also shows that the entries made
        // before it still count.
        F::OdemeFormu d(std::nullopt, nullptr, kisiler(f->v()));
        d.show();
        QCOMPARE(test::bas_yanitla(&d, QStringLiteral("Kaydet")).metin, QStringLiteral("Personeli seçin."));
        d.k->setCurrentIndex(2);
        QCOMPARE(test::bas_yanitla(&d, QStringLiteral("Kaydet")).metin, QStringLiteral("Tutarı yazın (örn. 5.000)."));
        d.y->setText(QStringLiteral("100"));
        QCOMPARE(test::bas_yanitla(&d, QStringLiteral("Kaydet")).metin, QStringLiteral("Ödeme şeklini seçin."));
        d.s->setCurrentIndex(4);
        QVERIFY(test::bas_kutusuz(&d, QStringLiteral("Kaydet")));
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.sekil, QStringLiteral("Diğer"));
    }

    // What an accepted dialog leaves for the opener.
    void kabul_data()
    {
        QTest::addColumn<bool>("liste");
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<QString>("aciklama");
        QTest::addColumn<qint64>("kurus");
        QTest::addColumn<QString>("temiz");
        // The dot groups thousands, the comma starts the kuruş and the currency sign is ignored:
        // 2000,50 × 100 = 200050. The note loses its outer blanks.
        QTest::newRow("adlı, binlik ve kuruş") << false << "2.000,50 ₺"
                                               << "  avans  " << qint64(200050) << "avans";
        // The balance handed over is 1000 kuruş, that is 10,00 ₺. Paying 1.000.000 ₺ against it is
        // accepted without a question.
        QTest::newRow("adlı, kalandan fazla") << false << "1.000.000"
                                              << "" << qint64(100000000) << "";
        QTest::newRow("listeden, boşluk açıklama") << true << "5.000"
                                                   << "   " << qint64(500000) << "";
    }
    void kabul()
    {
        QFETCH(bool, liste);
        QFETCH(QString, tutar);
        QFETCH(QString, aciklama);
        QFETCH(qint64, kurus);
        QFETCH(QString, temiz);
        std::optional<QList<P::PersonelKaydi>> l;
        if (liste)
            l = kisiler(f->v());
        F::OdemeFormu d(liste ? std::nullopt : std::optional<QString>(QStringLiteral("Ali Can")), nullptr, l,
                        qint64(1000));
        std::optional<qint64> secilen;
        if (liste) {
            // As the payments list does: its filter's person made current before exec().
            secilen = l->at(1).id;
            // findData compares variants, so the id goes in as qint64, the type the item data is
            // read with. An id that is not found would give -1 and leave the combo without a
            // selection.
            d.k->setCurrentIndex(d.k->findData(QVariant::fromValue(*secilen)));
        }
        d.t->setDate(QDate(2025, 12, 31));
        d.y->setText(tutar);
        d.s->setCurrentIndex(2);
        d.a->setText(aciklama);
        // exec() blocks in its own event loop, so the press on Kaydet has to be arranged before it
        // is called.
        test::sonraki_kutu([](QWidget* w) { test::bas_kutusuz(w, QStringLiteral("Kaydet")); });
        QCOMPARE(d.exec(), int(QDialog::Accepted));
        // For a named person secilen stays unset, and pid must be unset too.
        QCOMPARE(d.pid, secilen);
        QCOMPARE(d.tarih, QDate(2025, 12, 31));
        QCOMPARE(d.tutar, kurus);
        QCOMPARE(d.sekil, QStringLiteral("EFT"));
        QCOMPARE(d.aciklama, temiz);
    }

    void vazgec()
    {
        F::OdemeFormu d(QStringLiteral("Ali Can"));
        // Amount and method are valid, so the empty results below come from cancelling and not
        // from a refused entry.
        d.y->setText(QStringLiteral("5.000"));
        d.s->setCurrentIndex(1);
        test::sonraki_kutu([](QWidget* w) { test::bas_kutusuz(w, QStringLiteral("Vazgeç")); });
        QCOMPARE(d.exec(), int(QDialog::Rejected));
        QCOMPARE(d.tutar, qint64(0));
        QVERIFY(d.sekil.isEmpty());
    }
};

// A class with Q_OBJECT defined in a .cpp file needs its moc output included after the class, or
// its meta-object code is missing at link time.
ZELVORANT_PENCERE_TESTI(OdemeFormuTesti)
#include "odeme_formu_testi.moc"
