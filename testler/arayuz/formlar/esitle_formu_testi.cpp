// The balance equalisation dialog: the live difference and its colours, the
// checks, the question and the one correction it stores.
#include "arayuz/formlar/esitle_formu.h"

#include "arayuz/formlar/girdiler.h"
#include "arayuz/ortak/pencere_kiti.h"
#include "arayuz/tema.h"
#include "cekirdek/duzeltme.h"
#include "cekirdek/odeme.h"
#include "cekirdek/personel.h"
#include "cekirdek/puantaj.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Whether some pixel of w is within a few steps of the colour.
bool renk_var(QWidget* w, const QString& renk)
{
    // Antialiasing blends the edges of letters into the background, so only part of the text has
    // the pure colour. One close pixel is enough, and an image without pixels gives false.
    const QImage r = test::resim(w);
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x)
            if (test::renk_yakin(r.pixel(x, y), renk, 12))
                return true;
    return false;
}

} // namespace

// Checks the dialog that brings a person's stored balance to a typed real one. Unlike the plain
// correction dialog it is given the database and a person, reads the balance itself and writes the
// correction itself, so the cases compare table snapshots taken before and after. The cases follow
// the user's path: typing updates the difference line, pressing the button runs the checks, and a
// question stands between passing them and storing. kisi supplies the starting balance, and fark
// confirms that the dialog really begins from it.
class EsitleFormuTesti : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::Fikstur> f;

    // A person whose program balance is bakiye kuruş (an opening balance only).
    qint64 kisi(qint64 bakiye)
    {
        // The balance goes in as the last argument, in kuruş and with its sign, so 1250000 stands
        // for 12.500,00 ₺. No days or payments are stored, which keeps the starting figure exact.
        return P::ekle(f->v(), QStringLiteral("Zeynep Kaya"), 150000, QStringLiteral("2026-03-01"), {}, {}, {}, bakiye);
    }

private slots:
    void init() { f = std::make_unique<test::Fikstur>(); }
    void cleanup()
    {
        f.reset();
        KANCA_BOS();
    }

    void yapi()
    {
        // No opening balance is given, and the start date lies one day after the day the date box
        // shows, so the dialog starts from a balance of exactly 0.
        const qint64 pid = P::ekle(f->v(), QStringLiteral("Zeynep Kaya"), 150000, QStringLiteral("2026-03-05"));
        F::EsitleFormu d(f->v(), pid);
        d.show();
        test::resim_kaydet(&d, QStringLiteral("acilis"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Alacağı eşitle — Zeynep Kaya"));
        QCOMPARE(d.simdiki, qint64(0));
        // Before anything is typed the line already shows the dash, the same as for an empty field
        // later.
        QCOMPARE(d.fark->text(), QStringLiteral("—"));
        // With AutoText the label decides for each text whether it is rich or plain, which lets
        // one label show both the bare dash and the coloured markup.
        QCOMPARE(d.fark->textFormat(), Qt::AutoText);
        auto* lay = qobject_cast<QVBoxLayout*>(d.layout());
        QCOMPARE(lay->contentsMargins(), QMargins(22, 18, 22, 16));
        auto* etiket = qobject_cast<QLabel*>(lay->itemAt(0)->widget());
        QCOMPARE(etiket->objectName(), tema::sinif::ETIKET);
        QCOMPARE(etiket->text(), QStringLiteral("Programdaki kalan alacak gerçekte olandan farklıysa gerçek tutarı "
                                                "yazın; program farkı hesaplar ve düzeltme olarak kaydeder."));
        auto* form = d.findChild<QFormLayout*>();
        QCOMPARE(form->verticalSpacing(), 9);
        QStringList etiketler;
        for (int i = 0; i < form->rowCount(); ++i)
            etiketler << qobject_cast<QLabel*>(form->itemAt(i, QFormLayout::LabelRole)->widget())->text();
        QCOMPARE(etiketler, (QStringList{"Programdaki kalan alacak", "Gerçek kalan alacak (₺) *",
                                         "Kaydedilecek düzeltme", "Tarih", "Açıklama (neden) *"}));
        // The current balance is a bold label in the field column, so it can be read but not
        // edited.
        QCOMPARE(qobject_cast<QLabel*>(form->itemAt(0, QFormLayout::FieldRole)->widget())->text(),
                 QStringLiteral("<b>0,00 ₺</b>"));
        QCOMPARE(d.g->placeholderText(), QStringLiteral("örn. 14.000"));
        QCOMPARE(d.a->placeholderText(), QStringLiteral("örn. birkaç gün unutulmuş, kendisiyle hesaplaşıldı"));
        QCOMPARE(F::tarih_al(d.t), QDate(2026, 3, 4));
        QCOMPARE(d.minimumWidth(), 480);
        auto* kutu = d.findChild<QDialogButtonBox*>();
        QCOMPARE(kutu->button(QDialogButtonBox::Save)->text(), QStringLiteral("Eşitle"));
        QCOMPARE(kutu->button(QDialogButtonBox::Save)->objectName(), tema::sinif::BIRINCIL);
        QCOMPARE(kutu->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Vazgeç"));
    }

    // The difference line: sign, colour and "(fark yok)"; "—" for anything unreadable.
    void fark_data()
    {
        QTest::addColumn<qint64>("bakiye");
        QTest::addColumn<QString>("gercek");
        QTest::addColumn<QString>("etiket");
        QTest::addColumn<QString>("renk"); // expected in the picture; empty: none checked
        // The difference is the typed amount minus the balance: 1400000 - 1250000 = 150000 kuruş,
        // shown with an explicit plus sign.
        QTest::newRow("artış yeşil") << qint64(1250000) << "14.000"
                                     << "<b style='color:#059669'>+1.500,00 ₺</b>" << tema::YESIL;
        QTest::newRow("azalış kırmızı") << qint64(1250000) << "11.000"
                                        << "<b style='color:#DC2626'>-1.500,00 ₺</b>" << tema::KIRMIZI;
        // A difference of zero has no sign and is the one result followed by a note.
        QTest::newRow("fark yok gri") << qint64(1250000) << "12.500"
                                      << "<b style='color:#6B7488'>0,00 ₺</b> (fark yok)" << tema::SOLUK;
        // A negative real balance is valid input here, unlike in the plain correction dialog:
        // -2.000 - 12.500 = -14.500.
        QTest::newRow("borçlu: eksi") << qint64(1250000) << "-2.000"
                                      << "<b style='color:#DC2626'>-14.500,00 ₺</b>"
                                      << "";
        QTest::newRow("borçlu: U+2212") << qint64(1250000) << "−2.000"
                                        << "<b style='color:#DC2626'>-14.500,00 ₺</b>"
                                        << "";
        QTest::newRow("artı işaretli") << qint64(0) << "+2.000"
                                       << "<b style='color:#059669'>+2.000,00 ₺</b>"
                                       << "";
        // Zero is a valid target as well. Against a balance of -500,00 it gives 0 - (-500) =
        // +500,00.
        QTest::newRow("eksi bakiyeye sıfır") << qint64(-50000) << "0"
                                             << "<b style='color:#059669'>+500,00 ₺</b>"
                                             << "";
        QTest::newRow("boş") << qint64(1250000) << ""
                             << "—"
                             << "";
        QTest::newRow("boşluklar") << qint64(1250000) << "   "
                                   << "—"
                                   << "";
        QTest::newRow("harf") << qint64(1250000) << "abc"
                              << "—"
                              << "";
        // One leading sign is accepted; a second one makes the text unreadable.
        QTest::newRow("iki eksi") << qint64(1250000) << "--2.000"
                                  << "—"
                                  << "";
        // The limit holds for the size of the amount on the negative side too, and one kuruş
        // beyond it already shows the dash.
        QTest::newRow("sınırı aşan") << qint64(1250000) << "-1.000.000.000,01"
                                     << "—"
                                     << "";
        // In kuruş this is -9223372036854775807, one above the smallest qint64. Taking another
        // 1250000 from it would leave 64 bits, so the dash has to appear without that subtraction
        // being relied on.
        QTest::newRow("64 biti aşan") << qint64(1250000) << "-92.233.720.368.547.758,07"
                                      << "—"
                                      << "";
        // A stored balance far beyond anything typed: the difference itself leaves 64 bits.
        QTest::newRow("farkı taşan") << std::numeric_limits<qint64>::min() + 5 << "1.000.000.000"
                                     << "—"
                                     << "";
    }
    void fark()
    {
        QFETCH(qint64, bakiye);
        QFETCH(QString, gercek);
        QFETCH(QString, etiket);
        QFETCH(QString, renk);
        F::EsitleFormu d(f->v(), kisi(bakiye));
        d.show();
        // Checking the starting balance first separates a wrong balance from a wrong subtraction
        // when a row fails.
        QCOMPARE(d.simdiki, bakiye);
        // Setting the text has to refresh the line by itself; no button is pressed and the focus
        // doesn't move.
        d.g->setText(gercek);
        QCOMPARE(d.fark->text(), etiket);
        // The label's text only proves that the markup is there. For rows that name a colour the
        // label is also painted, to show that the colour reaches the screen.
        if (!renk.isEmpty()) {
            test::resim_kaydet(&d, QStringLiteral("fark"));
            QVERIFY(renk_var(d.fark, renk));
        }
    }

    // The rows pin the order of the checks: first a usable amount, then a difference other than
    // zero, then the reason. Where several things are wrong, the earliest one is reported.
    void ret_data()
    {
        QTest::addColumn<qint64>("bakiye");
        QTest::addColumn<QString>("gercek");
        QTest::addColumn<QString>("neden");
        QTest::addColumn<QString>("ileti");
        const QString gercek = QStringLiteral("Gerçek kalan alacağı yazın.");
        const QString sinir = QStringLiteral("Tutar çok büyük: en çok 1.000.000.000,00 ₺ yazılabilir.");
        const qint64 b = 1250000;
        QTest::newRow("boş, neden de boş") << b << ""
                                           << "" << gercek;
        QTest::newRow("boşluklar") << b << "  "
                                   << "neden" << gercek;
        QTest::newRow("harf") << b << "on dört bin"
                              << "neden" << gercek;
        // Digits beyond the limit get the sentence that names the limit, whereas letters or blanks
        // get the request to type an amount.
        QTest::newRow("64 biti aşan") << b << "-92.233.720.368.547.758,07"
                                      << "neden" << sinir;
        // The typed amount is exactly at the limit and so is allowed, but 100000000000 minus a
        // balance near the qint64 minimum exceeds the maximum. The general request is shown,
        // because the typed amount itself is within bounds.
        QTest::newRow("farkı taşan") << std::numeric_limits<qint64>::min() + 5 << "1.000.000.000"
                                     << "neden" << gercek;
        // The reason is empty too, yet the missing difference is what gets reported. It also shows
        // that 12.500,00 and 12.500 count as the same amount.
        QTest::newRow("fark yok") << b << "12.500,00"
                                  << ""
                                  << "Programdaki alacak zaten bu tutar; düzeltme gerekmiyor.";
        QTest::newRow("neden boşluk") << b << "14.000"
                                      << "   "
                                      << "Düzeltmenin nedenini yazın.";
    }
    void ret()
    {
        QFETCH(qint64, bakiye);
        QFETCH(QString, gercek);
        QFETCH(QString, neden);
        QFETCH(QString, ileti);
        const qint64 pid = kisi(bakiye);
        // The snapshot is taken after the person is stored, so the comparison at the end covers
        // just what the dialog did.
        const QStringList once = test::tablolar(f->v());
        F::EsitleFormu d(f->v(), pid);
        d.show();
        d.g->setText(gercek);
        d.a->setText(neden);
        const auto b = test::bas_yanitla(&d, QStringLiteral("Eşitle"));
        QCOMPARE(b.metin, ileti);
        QCOMPARE(b.simge, QMessageBox::Warning);
        QVERIFY(d.isVisible());
        QCOMPARE(d.g->text(), gercek);
        QCOMPARE(d.a->text(), neden);
        QCOMPARE(test::tablolar(f->v()), once);
    }

    // The question; No keeps everything, Yes stores exactly one correction.
    void onay_data()
    {
        QTest::addColumn<qint64>("bakiye");
        QTest::addColumn<QString>("gercek");
        QTest::addColumn<QString>("soru");
        // This is the signed difference in kuruş that gets stored, not the typed target: 14.000
        // typed against 12.500,00 gives 150000.
        QTest::addColumn<qint64>("kayit");
        QTest::newRow("artış") << qint64(1250000) << "14.000"
                               << "Zeynep Kaya: kalan alacak 12.500,00 ₺ → 14.000,00 ₺.\n"
                                  "+1.500,00 ₺ düzeltme kaydedilsin mi?"
                               << qint64(150000);
        QTest::newRow("borçlu") << qint64(1250000) << "-2.000"
                                << "Zeynep Kaya: kalan alacak 12.500,00 ₺ → -2.000,00 ₺.\n"
                                   "-14.500,00 ₺ düzeltme kaydedilsin mi?"
                                << qint64(-1450000);
    }
    // The same dialog is answered twice, first with No and then with Yes. The second press works
    // on what the first one left behind, so No must neither close the dialog nor clear its fields.
    void onay()
    {
        QFETCH(qint64, bakiye);
        QFETCH(QString, gercek);
        QFETCH(QString, soru);
        QFETCH(qint64, kayit);
        const qint64 pid = kisi(bakiye);
        const QStringList once = test::tablolar(f->v());
        F::EsitleFormu d(f->v(), pid);
        d.show();
        d.g->setText(gercek);
        // The text has spaces at both ends and three between two words; the stored reason is
        // expected trimmed and with single spaces.
        d.a->setText(QStringLiteral("  birkaç gün   unutulmuş "));
        // This day lies before the person's start on 2026-03-01. The correction is still expected
        // to be stored under it.
        d.t->setDate(QDate(2026, 2, 27));

        test::KutuBilgisi b = test::bas_yanitla(&d, QStringLiteral("Eşitle"), QMessageBox::No);
        QCOMPARE(b.baslik, QStringLiteral("Alacağı eşitle"));
        QCOMPARE(b.metin, soru);
        QCOMPARE(b.simge, QMessageBox::Question);
        QVERIFY(d.isVisible());
        QCOMPARE(d.g->text(), gercek);
        QCOMPARE(test::tablolar(f->v()), once);

        b = test::bas_yanitla(&d, QStringLiteral("Eşitle"), QMessageBox::Yes);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QList<D::DuzeltmeKaydi> l = D::liste(f->v(), pid);
        QCOMPARE(l.size(), 2); // the opening balance and the new correction
        // The opening balance is itself kept as an entry of the kind "devir". Removing it by kind
        // leaves the new correction without relying on the order of the list.
        l.removeIf([](const D::DuzeltmeKaydi& k) { return k.tur == QStringLiteral("devir"); });
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].tutar, kayit);
        QCOMPARE(l[0].tarih, QStringLiteral("2026-02-27"));
        QCOMPARE(l[0].aciklama, QStringLiteral("birkaç gün unutulmuş"));
        // This is the purpose of the dialog: afterwards the computed balance equals the typed one.
        // In the second row 1250000 - 1450000 = -200000, which is what -2.000 reads as.
        QCOMPARE(PU::ozet(f->v(), pid).kalan, H::kurus_isaretli(gercek));
    }

    // The balance is read once: what is stored meanwhile does not move the difference.
    void bakiye_bir_kez()
    {
        const qint64 pid = kisi(1250000);
        F::EsitleFormu d(f->v(), pid);
        d.show();
        // The payment is stored while the dialog is open. The 14.000 typed next is still measured
        // against the 12.500,00 read earlier, which gives +1.500,00.
        O::ekle(f->v(), pid, QStringLiteral("2026-03-04"), 100000, QStringLiteral("Nakit"));
        d.g->setText(QStringLiteral("14.000"));
        QCOMPARE(d.fark->text(), QStringLiteral("<b style='color:#059669'>+1.500,00 ₺</b>"));
        d.a->setText(QStringLiteral("neden"));
        test::bas_yanitla(&d, QStringLiteral("Eşitle"), QMessageBox::Yes);
        // The list also holds the opening balance of 1250000, so this index depends on the new
        // correction coming first, whereas onay filters by kind.
        QCOMPARE(D::liste(f->v(), pid)[0].tutar, qint64(150000));
    }

    void vazgec()
    {
        const qint64 pid = kisi(1250000);
        const QStringList once = test::tablolar(f->v());
        F::EsitleFormu d(f->v(), pid);
        d.g->setText(QStringLiteral("14.000"));
        d.a->setText(QStringLiteral("neden"));
        // The amount and the reason would both pass the checks, so the unchanged tables are due to
        // the cancelling alone.
        test::sonraki_kutu([](QWidget* w) { test::bas_kutusuz(w, QStringLiteral("Vazgeç")); });
        QCOMPARE(d.exec(), int(QDialog::Rejected));
        QCOMPARE(test::tablolar(f->v()), once);
    }
};

ZELVORANT_PENCERE_TESTI(EsitleFormuTesti)
#include "esitle_formu_testi.moc"
