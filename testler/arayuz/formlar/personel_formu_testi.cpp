// The personnel dialog: new person with the first wage and the carried-over
// balance question, the edit mode, the checks and what each stores.
#include "arayuz/formlar/personel_formu.h"

#include "arayuz/formlar/girdiler.h"
#include "arayuz/ortak/pencere_kiti.h"
#include "arayuz/tema.h"
#include "cekirdek/duzeltme.h"
#include "cekirdek/personel.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Gives the label texts in row order, passing over rows without a label item. The two modes of the
// dialog are told apart by this list: seven labels for a new person, five when editing.
QStringList etiketler(QFormLayout* form)
{
    QStringList l;
    for (int i = 0; i < form->rowCount(); ++i)
        if (auto* e = form->itemAt(i, QFormLayout::LabelRole))
            l << qobject_cast<QLabel*>(e->widget())->text();
    return l;
}

// Finds the hint texts by their objectName, the mark the theme uses for this kind of label. Order
// and number are part of the result, so an extra hint makes the comparisons fail as well.
QStringList aciklamalar(QWidget* w)
{
    QStringList l;
    for (QLabel* e : w->findChildren<QLabel*>())
        if (e->objectName() == tema::sinif::ETIKET)
            l << e->text();
    return l;
}

// Both modes show this sentence. For a new person the note on the carried-over balance follows in
// the same label, while in edit mode the sentence stands alone and the wage hint has its own
// label.
const QString BILGI = QStringLiteral("Soru penceresi bu kişiye işe giriş tarihinden itibaren sorulur.");

} // namespace

// The dialog gets the data handle and does the storing itself when Kaydet is pressed. The tests
// therefore look at what is in the tables afterwards: through P and D after an accepted save, and
// by comparing test::tablolar before and after a refused one.
class PersonelFormuTesti : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::Fikstur> f;

    // A filled new-person dialog, shown.
    void doldur(F::PersonelFormu& d, const QString& ad, const QString& yevmiye, const QString& devir)
    {
        // Shown before it is filled, because the refusal tests later take isVisible() as proof
        // that the dialog stayed open.
        d.show();
        d.ad->setText(ad);
        // The outer blanks are there to be trimmed; devir expects the stored text without them.
        d.gorev->setText(QStringLiteral(" Kaynakçı "));
        d.tel->setText(QStringLiteral("0555 111 22 33"));
        d.notlar->setText(QStringLiteral("gece vardiyası"));
        // Three days before the day the dialog opens on, 4 March. The stored hire date, the first
        // wage record and the carried-over balance can then be seen to take their date from this
        // box and not from today.
        d.giris->setDate(QDate(2026, 3, 1));
        d.rirevor->setText(yevmiye);
        d.devir->setText(devir);
    }

private slots:
    void init() { f = std::make_unique<test::Fikstur>(); }
    void cleanup()
    {
        f.reset();
        KANCA_BOS();
    }

    void yeni_kisi_yapisi()
    {
        F::PersonelFormu d(f->v());
        d.show();
        test::resim_kaydet(&d, QStringLiteral("yeni"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Yeni personel"));
        auto* lay = qobject_cast<QVBoxLayout*>(d.layout());
        QVERIFY(lay);
        QCOMPARE(lay->contentsMargins(), QMargins(22, 18, 22, 16));
        // The form is nested inside the vertical layout, so it is searched for and not taken from
        // layout().
        auto* form = d.findChild<QFormLayout*>();
        QCOMPARE(form->verticalSpacing(), 9);
        QCOMPARE(etiketler(form), (QStringList{"Ad soyad *", "Görevi", "Telefon", "İşe giriş *", "Günlük yevmiye (₺) *",
                                               "Devreden alacak (₺)", "Not"}));
        QCOMPARE(d.ad->placeholderText(), QStringLiteral("Ad soyad"));
        QCOMPARE(d.gorev->placeholderText(), QStringLiteral("örn. Kaynakçı"));
        QCOMPARE(d.tel->placeholderText(), QString());
        QCOMPARE(d.rirevor->placeholderText(), QStringLiteral("örn. 2.000"));
        QCOMPARE(d.devir->placeholderText(), QStringLiteral("yoksa boş bırakın"));
        // alignment() returns combined flags, so the right-hand bit is tested by itself.
        QVERIFY(d.devir->alignment() & Qt::AlignRight);
        QCOMPARE(
            d.devir->toolTip(),
            QStringLiteral("Programa başlamadan önceki alacağı. Personel borçluysa başına eksi yazın (örn. -2.000)."));
        QCOMPARE(F::tarih_al(d.giris), QDate(2026, 3, 4));
        QCOMPARE(aciklamalar(&d),
                 QStringList{BILGI + QStringLiteral(" Devreden alacak: programa başlamadan önce birikmiş alacağı "
                                                    "(Düzeltmeler sekmesinde görünür).")});
        QCOMPARE(d.minimumWidth(), 460);
        auto* kutu = d.findChild<QDialogButtonBox*>();
        QCOMPARE(kutu->button(QDialogButtonBox::Save)->text(), QStringLiteral("Kaydet"));
        QCOMPARE(kutu->button(QDialogButtonBox::Save)->objectName(), tema::sinif::BIRINCIL);
        QCOMPARE(kutu->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Vazgeç"));
        // A new person has no id until a save succeeds. The opener can tell by this whether
        // someone was added.
        QCOMPARE(d.pid, std::nullopt);
    }

    // The edit mode shows the stored details, no wage or balance rows, and the wage hint.
    void duzenleme_yapisi_data()
    {
        QTest::addColumn<bool>("dolu");
        QTest::newRow("bilgiler dolu") << true;
        QTest::newRow("görev, telefon, not boş") << false;
    }
    void duzenleme_yapisi()
    {
        QFETCH(bool, dolu);
        const qint64 pid = dolu ? P::ekle(f->v(), QStringLiteral("Zeynep Kaya"), 150000, QStringLiteral("2025-11-03"),
                                          QStringLiteral("0555"), QStringLiteral("Usta"), QStringLiteral("not"))
                                : P::ekle(f->v(), QStringLiteral("Zeynep Kaya"), 150000, QStringLiteral("2025-11-03"));
        // The short call above may leave these columns as empty texts, so they are set to NULL
        // directly. The boxes must come up empty for NULL too.
        if (!dolu) // missing, not only empty
            f->v().yaz(QStringLiteral("UPDATE personel SET gorev=NULL, tel=NULL, notlar=NULL WHERE id=?"), {pid});
        F::PersonelFormu d(f->v(), pid);
        d.show();
        test::resim_kaydet(&d, QStringLiteral("duzenle"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Personeli düzenle"));
        // The wage and balance boxes do not exist in edit mode and their pointers are null. Code
        // shared by both modes has to check them before use.
        QVERIFY(!d.rirevor);
        QVERIFY(!d.devir);
        QCOMPARE(etiketler(d.findChild<QFormLayout*>()),
                 (QStringList{"Ad soyad *", "Görevi", "Telefon", "İşe giriş *", "Not"}));
        QCOMPARE(d.ad->text(), QStringLiteral("Zeynep Kaya"));
        QCOMPARE(d.gorev->text(), dolu ? QStringLiteral("Usta") : QString());
        QCOMPARE(d.tel->text(), dolu ? QStringLiteral("0555") : QString());
        QCOMPARE(d.notlar->text(), dolu ? QStringLiteral("not") : QString());
        QCOMPARE(F::tarih_al(d.giris), QDate(2025, 11, 3));
        QCOMPARE(aciklamalar(&d),
                 (QStringList{BILGI, "Vodeder artışı için personel sayfasındaki <b>Vodeder</b> sekmesini kullanın."}));
        // A QLabel starts with Qt::AutoText, which guesses from the content. Labels with bold
        // marks must have their format set explicitly, or this comparison fails.
        for (QLabel* e : d.findChildren<QLabel*>())
            if (e->text().contains(QStringLiteral("<b>")))
                QCOMPARE(e->textFormat(), Qt::RichText);
        // Here pid is known from the start, unlike for a new person, where it is filled by saving.
        QCOMPARE(d.pid, pid);
    }

    // A new person: the refusals, each with nothing stored and the entries kept.
    void yeni_ret_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("yevmiye");
        QTest::addColumn<QString>("devir");
        QTest::addColumn<bool>("soru"); // the balance question comes first (answered Yes)
        QTest::addColumn<QString>("ileti");
        const QString yev = QStringLiteral("Günlük yevmiyeyi yazın (örn. 2.000).");
        const QString dev = QStringLiteral("Devreden alacak anlaşılamadı (örn. 14.000 ya da -2.000).");
        const QString sinir = QStringLiteral("Tutar çok büyük: en çok 1.000.000.000,00 ₺ yazılabilir.");
        // Name, wage and balance are all wrong, and the name's message comes alone: it is checked
        // before the other two.
        QTest::newRow("ad boş") << ""
                                << ""
                                << "abc" << false << "Ad soyad yazın.";
        QTest::newRow("ad yalnız boşluk") << "   "
                                          << "2.000"
                                          << "" << false << "Ad soyad yazın.";
        QTest::newRow("yevmiye boş") << "Ali Can"
                                     << ""
                                     << "" << false << yev;
        QTest::newRow("yevmiye harf") << "Ali Can"
                                      << "iki bin"
                                      << "" << false << yev;
        // A negative wage gets the message for an unreadable one. Zero is treated differently, see
        // the two last rows.
        QTest::newRow("yevmiye eksi") << "Ali Can"
                                      << "-5"
                                      << "" << false << yev;
        QTest::newRow("yevmiye taşan") << "Ali Can"
                                       << "99999999999999999999"
                                       << "" << false << sinir;
        QTest::newRow("devir harf") << "Ali Can"
                                    << "2.000"
                                    << "abc" << false << dev;
        // A single leading minus is a valid sign for the balance, a double one makes the text
        // unreadable.
        QTest::newRow("devir iki eksi") << "Ali Can"
                                        << "2.000"
                                        << "--2.000" << false << dev;
        // The limit holds for the size of the amount on both sides of zero, so a far too large
        // debt gets the limit message too.
        QTest::newRow("devir taşan") << "Ali Can"
                                     << "2.000"
                                     << "-99999999999999999999" << false << sinir;
        // Zero passes the dialog's own wage check and is refused later by the rule that stores the
        // person. As the balance box holds 500, the balance question appears first and must be
        // answered with Yes before the rule's message can come.
        QTest::newRow("yevmiye sıfır, kuralın iletisi") << "Ali Can"
                                                        << "0"
                                                        << "500" << true << "Günlük yevmiye sıfırdan büyük olmalı.";
        // The same refusal with an empty balance box: there is no question, so the warning is the
        // first box to open.
        QTest::newRow("yevmiye sıfır, soru yok") << "Ali Can"
                                                 << "0"
                                                 << "" << false << "Günlük yevmiye sıfırdan büyük olmalı.";
    }
    void yeni_ret()
    {
        QFETCH(QString, ad);
        QFETCH(QString, yevmiye);
        QFETCH(QString, devir);
        QFETCH(bool, soru);
        QFETCH(QString, ileti);
        // Taken before the dialog exists. The comparison at the end then also catches a
        // half-finished save, such as a person stored without a wage record.
        const QStringList once = test::tablolar(f->v());
        F::PersonelFormu d(f->v());
        doldur(d, ad, yevmiye, devir);
        test::KutuBilgisi b;
        if (soru) {
            // Answer the question, then the warning that follows it.
            test::sonraki_kutu([&](QWidget* w) {
                // The answer to the second box has to be set up before Yes is clicked. The click
                // carries the save on, and the warning opens and waits inside that same call, so
                // code after the click would run too late to answer it.
                test::sonraki_kutu_yanitla(QMessageBox::Ok, &b);
                qobject_cast<QMessageBox*>(w)->button(QMessageBox::Yes)->click();
            });
            QVERIFY(test::bas(&d, QStringLiteral("Kaydet")));
        } else {
            // With a single box, pressing and answering go in one step and the box's contents come
            // back as the result.
            b = test::bas_yanitla(&d, QStringLiteral("Kaydet"));
        }
        QCOMPARE(b.metin, ileti);
        QCOMPARE(b.simge, QMessageBox::Warning);
        QVERIFY(d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(d.pid, std::nullopt);
        // The boxes must still hold the text exactly as typed, so that the user can correct it and
        // press Kaydet again.
        QCOMPARE(d.ad->text(), ad);
        QCOMPARE(d.rirevor->text(), yevmiye);
        QCOMPARE(d.devir->text(), devir);
        QCOMPARE(test::tablolar(f->v()), once);
    }

    // The carried-over balance: asked whenever the box holds more than blanks.
    void devir_data()
    {
        QTest::addColumn<QString>("devir");
        QTest::addColumn<QString>("soru"); // empty: no question
        QTest::addColumn<qint64>("kayit"); // the stored correction; 0: none
        // The date is the hire date that doldur enters, 1 March 2026, and not today.
        const QString son = QStringLiteral(" devreden alacak 01.03.2026 tarihiyle kaydedilecek. Doğru mu?");
        QTest::newRow("boş") << ""
                             << "" << qint64(0);
        // Blanks count as an empty box, so there is neither a question nor a correction record.
        QTest::newRow("boşluklar") << "   "
                                   << "" << qint64(0);
        // A typed zero is still an entry and is asked about, but a correction of 0 is not stored.
        QTest::newRow("sıfır") << "0"
                               << "Ali   Can için 0,00 ₺" + son << qint64(0);
        QTest::newRow("eksi") << "-2.000"
                              << "Ali   Can için -2.000,00 ₺" + son << qint64(-200000);
        // The typographic minus sign, as text copied from elsewhere may contain, means the same as
        // the keyboard hyphen: -2.000 ₺ becomes -200000 kuruş.
        QTest::newRow("eksi işareti U+2212") << "−2.000"
                                             << "Ali   Can için -2.000,00 ₺" + son << qint64(-200000);
        // A leading plus is accepted, but the question shows the amount without it.
        QTest::newRow("artı") << "+2.000"
                              << "Ali   Can için 2.000,00 ₺" + son << qint64(200000);
        QTest::newRow("kuruşlu") << "14.000,50"
                                 << "Ali   Can için 14.000,50 ₺" + son << qint64(1400050);
    }
    void devir()
    {
        QFETCH(QString, devir);
        QFETCH(QString, soru);
        QFETCH(qint64, kayit);
        F::PersonelFormu d(f->v());
        // The name has outer and inner blanks on purpose. The question shows it with just the ends
        // trimmed, keeping the three spaces inside, while the stored name has a single space.
        doldur(d, QStringLiteral("  Ali   Can "), QStringLiteral("2.000,50"), devir);
        if (soru.isEmpty()) {
            QVERIFY(test::bas_kutusuz(&d, QStringLiteral("Kaydet")));
        } else {
            const test::KutuBilgisi b = test::bas_yanitla(&d, QStringLiteral("Kaydet"), QMessageBox::Yes);
            QCOMPARE(b.baslik, QStringLiteral("Devreden alacak"));
            QCOMPARE(b.metin, soru);
            QCOMPARE(b.simge, QMessageBox::Question);
            // Two buttons, so the question offers nothing besides Yes and No.
            QCOMPARE(b.dugmeler.size(), 2);
        }
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(d.pid);
        const auto p = P::getir(f->v(), *d.pid);
        QVERIFY(p);
        QCOMPARE(p->ad, QStringLiteral("Ali Can")); // inner runs cleaned by the rules
        QCOMPARE(p->gorev, QStringLiteral("Kaynakçı"));
        QCOMPARE(p->tel, QStringLiteral("0555 111 22 33"));
        QCOMPARE(p->notlar, QStringLiteral("gece vardiyası"));
        QCOMPARE(p->ise_giris, QStringLiteral("2026-03-01"));
        // Saving a person also writes the first wage record, which starts on the hire date:
        // 2.000,50 ₺ is 200050 kuruş.
        const auto u = P::ucretler(f->v(), *d.pid);
        QCOMPARE(u.size(), 1);
        QCOMPARE(u[0].baslangic, QStringLiteral("2026-03-01"));
        QCOMPARE(u[0].rirevor, qint64(200050));
        const auto dz = D::liste(f->v(), *d.pid);
        // The zero row accepts its question and still expects no record, so the count follows the
        // amount and not the answer.
        QCOMPARE(dz.size(), kayit ? 1 : 0);
        if (kayit) {
            QCOMPARE(dz[0].tutar, kayit);
            QCOMPARE(dz[0].tur, QStringLiteral("devir"));
            QCOMPARE(dz[0].tarih, QStringLiteral("2026-03-01"));
        }
    }

    // Anything but Yes stores nothing and keeps the dialog as it was; Vazgeç then stores nothing either.
    void devir_hayir_data()
    {
        QTest::addColumn<int>("yanit");
        QTest::newRow("hayır") << int(QMessageBox::No);
        // Escape is no button of the question but a marker for the test, which then closes the box
        // through reject().
        QTest::newRow("kapatıldı") << int(QMessageBox::Escape);
    }
    void devir_hayir()
    {
        QFETCH(int, yanit);
        const QStringList once = test::tablolar(f->v());
        F::PersonelFormu d(f->v());
        doldur(d, QStringLiteral("Ali Can"), QStringLiteral("2.000"), QStringLiteral("-2.000"));
        if (yanit == QMessageBox::Escape) {
            // reject() ends the box without any button being clicked, as when the user closes it.
            // The save must take this as a No.
            test::sonraki_kutu([](QWidget* w) { qobject_cast<QMessageBox*>(w)->reject(); });
            QVERIFY(test::bas(&d, QStringLiteral("Kaydet")));
        } else {
            test::bas_yanitla(&d, QStringLiteral("Kaydet"), QMessageBox::StandardButton(yanit));
        }
        QVERIFY(d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(d.devir->text(), QStringLiteral("-2.000"));
        QCOMPARE(test::tablolar(f->v()), once);
        // After the No the dialog is still usable, and leaving it with Vazgeç must not store the
        // entries that remain in its boxes.
        QVERIFY(test::bas_kutusuz(&d, QStringLiteral("Vazgeç")));
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(test::tablolar(f->v()), once);
    }

    // Editing: the details and the hire date change, the wage history does not; no question.
    void duzenleme_kaydi()
    {
        const qint64 pid = P::ekle(f->v(), QStringLiteral("Zeynep Kaya"), 150000, QStringLiteral("2025-11-03"),
                                   QStringLiteral("0555"), QStringLiteral("Usta"), QStringLiteral("not"));
        // Kept from before the edit, to show that moving the hire date leaves the wage history
        // alone.
        const auto ucret = P::ucretler(f->v(), pid);
        F::PersonelFormu d(f->v(), pid);
        d.show();
        d.ad->setText(QStringLiteral(" Zeynep   Kaya Demir "));
        // A job made of blanks is stored as an empty text. The value_or below would turn a missing
        // value into "?", so NULL does not pass for it.
        d.gorev->setText(QStringLiteral("   "));
        d.tel->setText(QStringLiteral(" 0532 "));
        // Moves the hire date from 3 November back to 1 October 2025. The wage record must go on
        // starting on 3 November.
        d.giris->setDate(QDate(2025, 10, 1));
        QVERIFY(test::bas_kutusuz(&d, QStringLiteral("Kaydet")));
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.pid, pid);
        const auto p = P::getir(f->v(), pid);
        QCOMPARE(p->ad, QStringLiteral("Zeynep Kaya Demir"));
        QCOMPARE(p->gorev.value_or(QStringLiteral("?")), QString());
        QCOMPARE(p->tel, QStringLiteral("0532"));
        // The note was not touched in the dialog and has to survive the save, since the details
        // are written back together.
        QCOMPARE(p->notlar, QStringLiteral("not"));
        QCOMPARE(p->ise_giris, QStringLiteral("2025-10-01"));
        QCOMPARE(P::ucretler(f->v(), pid).size(), ucret.size());
        QCOMPARE(P::ucretler(f->v(), pid)[0].baslangic, ucret[0].baslangic);
        // Editing has no balance box, so no correction may come into being.
        QCOMPARE(D::liste(f->v(), pid).size(), 0);
    }

    void duzenleme_ret_data()
    {
        QTest::addColumn<bool>("silinmis");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("ileti");
        QTest::newRow("ad boş") << false << "  "
                                << "Ad soyad yazın.";
        QTest::newRow("kişi silinmiş") << true << "Zeynep Kaya"
                                       << "Personel bulunamadı.";
    }
    void duzenleme_ret()
    {
        QFETCH(bool, silinmis);
        QFETCH(QString, ad);
        QFETCH(QString, ileti);
        qint64 pid = P::ekle(f->v(), QStringLiteral("Zeynep Kaya"), 150000, QStringLiteral("2025-11-03"));
        if (silinmis) {
            P::sil(f->v(), pid);
            // Someone else is stored after the deletion, and the id lies 100 beyond the one just
            // given out. A save that hit the wrong row would show up in the comparison of the
            // tables.
            pid = P::ekle(f->v(), QStringLiteral("Başkası"), 150000) + 100; // an id that no one has
        }
        const QStringList once = test::tablolar(f->v());
        // Opening with an id that no one has must not fail. The missing person is reported when
        // saving.
        F::PersonelFormu d(f->v(), pid);
        d.show();
        // The name is typed in both rows. For the deleted person it is a valid one, so the name
        // check passes and the message about the person is what comes.
        d.ad->setText(ad);
        QCOMPARE(test::bas_yanitla(&d, QStringLiteral("Kaydet")).metin, ileti);
        QVERIFY(d.isVisible());
        QCOMPARE(d.ad->text(), ad);
        QCOMPARE(test::tablolar(f->v()), once);
    }
};

// The moc output has to come after the class with Q_OBJECT, which is defined in this .cpp and not
// in a header.
ZELVORANT_PENCERE_TESTI(PersonelFormuTesti)
#include "personel_formu_testi.moc"
