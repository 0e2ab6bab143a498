// The settings dialog: what it reads and shows, the working-time preview,
// saving only on "Kaydet", start with Windows, the password section's states
// and transitions, backup now, the backup folder and the test question.
#include "arayuz/formlar/ayarlar_formu.h"

#include "arayuz/formlar/girdiler.h"
#include "arayuz/formlar/sifre_formu.h"
#include "arayuz/ortak/pencere_kiti.h"
#include "arayuz/soru.h"
#include "arayuz/tema.h"
#include "baslat/platform.h"
#include "cekirdek/baslangic.h"
#include "cekirdek/odeme.h"
#include "cekirdek/personel.h"
#include "cekirdek/puantaj.h"
#include "cekirdek/sifre.h"
#include "cekirdek/yedek.h"
#include "cekirdek/yollar.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextDocument>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The letters name the states of the password section. A: none stored. B: none stored, a new one
// waiting for "Kaydet". C: one stored. D: one stored, a new one waiting. E: one stored, its
// removal waiting. B and D show the same text.
const QString DURUM_A = QStringLiteral("Şifre yok: program açılışta yalnız Giriş düğmesini gösterir.");
const QString DURUM_BD = QStringLiteral("Yeni şifre Kaydet'e basınca geçerli olur.");
const QString DURUM_C = QStringLiteral("Program her açılışta şifre sorar (günlük soru penceresi şifresiz açılır).");
const QString DURUM_E = QStringLiteral("Şifre Kaydet'e basınca kaldırılır.");
// The password in force before the dialog opens. tikla types it wherever the current password is
// asked, so it must match the digest in m_ozet.
const QString ESKI = QStringLiteral("gizli1");

// Labels are found by object name, which the theme uses as their style class. The search goes
// through all levels below w, and varsayilan compares the section titles in the order it returns
// them.
QStringList etiketler(QWidget* w, const QString& sinif)
{
    QStringList l;
    for (QLabel* e : w->findChildren<QLabel*>())
        if (e->objectName() == sinif)
            l << e->text();
    return l;
}

// The rows a password dialog asks: "e" current, "y" new, "t" repeat.
QString sorulan(F::SifreFormu* f)
{
    // The form leaves the pointer of a row it does not ask for null. Setting a first password
    // gives "yt", changing a stored one "eyt", removing it "e".
    return QString(f->eski ? "e" : "") + (f->yeni ? "y" : "") + (f->tekrar ? "t" : "");
}

// Clicks b. Each password dialog that opens meanwhile is recorded and handed to
// the next answer (true: filled in and confirmed, false: cancelled); one more
// than there are answers, or any other modal window, is closed and recorded as
// "fazla" so a missing signal block cannot hang the suite.
QStringList tikla(QAbstractButton* b, QList<bool> cevaplar, const QString& yeni_sifre)
{
    QStringList kayit;
    QSet<QWidget*> gorulen;
    // click() does not return while a dialog is open, so the answers have to come from inside the
    // dialog's own event loop. The timer fires there and looks for the window on top.
    QTimer bekci;
    bekci.setInterval(5);
    QObject::connect(&bekci, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || gorulen.contains(w))
            return;
        // Noted before anything is done with it, so a window that is still visible at the next
        // tick is not answered twice.
        gorulen.insert(w);
        auto* f = qobject_cast<F::SifreFormu*>(w);
        if (!f || cevaplar.isEmpty()) {
            kayit << QStringLiteral("fazla");
            // A box whose handler runs again when put back asks without end.
            if (kayit.count(QStringLiteral("fazla")) > 10)
                qFatal("Parola kutusu durmadan yeniden açılıyor: %s", qPrintable(kayit.join(u',')));
            // A dialog is rejected so that its exec() returns to the handler behind the button; a
            // window of another kind has no reject() and is just hidden.
            qobject_cast<QDialog*>(w) ? qobject_cast<QDialog*>(w)->reject() : w->hide();
            return;
        }
        kayit << sorulan(f);
        // Takes the answer off the list, so every password dialog uses up exactly one.
        if (!cevaplar.takeFirst()) {
            f->reject();
            return;
        }
        if (f->eski)
            f->eski->setText(ESKI);
        // The new password and its repeat are asked together, so one check covers both pointers.
        // They get the same text, as the form is meant to be confirmed here.
        if (f->yeni) {
            f->yeni->setText(yeni_sifre);
            f->tekrar->setText(yeni_sifre);
        }
        f->_tamam();
    });
    bekci.start();
    b->click();
    bekci.stop();
    return kayit;
}

} // namespace

// Each data row gets a fresh fixture from init(), so stored settings never carry over. The tests
// read and set the dialog's own widgets directly and compare whole table dumps to show what was or
// was not written.
class AyarlarFormuTesti : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::Fikstur> f;
    QString m_ozet; // the digest of ESKI, made once

    void sifre_kaydet() // state C at the next opening
    {
        f->v().ayar_yaz(QStringLiteral("sifre_ozet"), m_ozet);
        f->v().ayar_yaz(QStringLiteral("sifre_acik"), QStringLiteral("1"));
    }

    QString ayar(const char* anahtar)
    {
        // A missing key reads as "?", which no test expects, so it cannot pass for a stored value.
        return f->v().ayar(QString::fromLatin1(anahtar)).value_or(QStringLiteral("?"));
    }

private slots:
    void initTestCase()
    {
        // A fixture of its own, because init() has not run yet and f is still empty here. The
        // digest outlives it in m_ozet, and sifre_kaydet writes that text straight to the
        // settings.
        test::Fikstur fk;
        S::belirle(fk.v(), ESKI);
        m_ozet = *fk->ayar(QStringLiteral("sifre_ozet"));
    }
    void init() { f = std::make_unique<test::Fikstur>(); }
    // Runs after a failed test too. The registry, the packaged flag, the file mover and the opener
    // are set for the whole process, and some of them point at local variables of the test that
    // has just ended, so they have to be cleared before the next one. A wait cursor left behind
    // counts as a failure.
    void cleanup()
    {
        f.reset();
        B::kayit_defteri_ayarla(nullptr);
        yollar::paketli_ayarla(std::nullopt);
        Y::tasiyici_ayarla({});
        platform::acici_ayarla({});
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        KANCA_BOS();
    }

    // Default settings, not the installed program: what the window shows.
    void varsayilan()
    {
        F::AyarlarFormu d(f->v());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        test::resim_kaydet(&d, QStringLiteral("ayarlar"));
        // The wrapped lines get their height without squeezing the inputs.
        for (const QAbstractSpinBox* k : d.findChildren<QAbstractSpinBox*>())
            QVERIFY2(k->height() >= k->sizeHint().height(), k->metaObject()->className());
        QCOMPARE(d.windowTitle(), QStringLiteral("Ayarlar"));
        QCOMPARE(d.minimumWidth(), 900);
        QCOMPARE(d.layout()->contentsMargins(), QMargins(22, 18, 22, 16));
        QCOMPARE(F::AyarlarFormu::_yaz(d.soru), QStringLiteral("17:30"));
        QCOMPARE(F::AyarlarFormu::_yaz(d.bas), QStringLiteral("08:00"));
        QCOMPARE(F::AyarlarFormu::_yaz(d.bit), QStringLiteral("17:00"));
        QCOMPARE(d.soru->displayFormat(), QStringLiteral("HH:mm"));
        QCOMPARE(d.mola->value(), 60);
        QCOMPARE(d.mola->text(), QStringLiteral("60 dk"));
        QCOMPARE(d.mola->minimum(), 0);
        QCOMPARE(d.mola->maximum(), 600);
        QCOMPARE(d.mola->singleStep(), 15);
        // From 08:00 to 17:00 is 540 minutes; less the 60-minute break that leaves 480, or 8
        // hours. The example line divides by the same figure: 2 ÷ 8 of 2.000 is 500, so the total
        // is 2.500.
        QCOMPARE(d.gunluk->text(), QStringLiteral("<b>8 saat</b>"));
        QCOMPARE(d.ornek->text(), QStringLiteral("Örnek: yevmiye 2.000,00 ₺, 2 saat mesai → 2.000,00 ₺ + 2 ÷ 8 saat × "
                                                 "2.000,00 ₺ = <b>2.500,00 ₺</b>"));
        QVERIFY(d.otomatik->isChecked());
        QCOMPARE(d.otomatik->text(), QStringLiteral("Windows açılınca programı arka planda başlat (önerilir)"));
        QVERIFY(!d.sifre_acik->isChecked());
        QVERIFY(!d.sifre_degistir->isEnabled());
        QCOMPARE(d.sifre_degistir->text(), QStringLiteral("Şifreyi değiştir…"));
        QCOMPARE(d.sifre_bilgi->text(), DURUM_A);
        // No password change is pending in a dialog that has just been opened.
        QCOMPARE(d._sifre_islem.has_value(), false);

        QCOMPARE(etiketler(&d, tema::sinif::BOLUM), (QStringList{"Günlük soru", "Çalışma saatleri (mesai hesabı için)",
                                                                 "Başlangıç", "Program şifresi", "Yedek"}));
        const QStringList aciklama = etiketler(&d, tema::sinif::ETIKET);
        QVERIFY(aciklama.contains(QStringLiteral("Bu ayar yalnızca kurulu programda Windows açılışına yazılır.")));
        QVERIFY(aciklama.contains(QStringLiteral(
            "Bu saatte puantaj penceresi açılır ve cevaplanmadan kapanmaz. Bilgisayar o saatte kapalıysa açılınca "
            "kaçırılan günler sırayla sorulur.")));
        const QString yedek_satiri = QStringLiteral("Her gün kendiliğinden Excel yedeği alınır (son 30 gün "
                                                    "saklanır):<br><span style='color:#1E2433'>") +
                                     Y::klasor() + QStringLiteral("</span>");
        QVERIFY(aciklama.contains(yedek_satiri));
        // The folder can be selected with the mouse, so the user can copy it. The check above has
        // already made sure that this label exists, otherwise the loop could pass without
        // comparing anything.
        for (QLabel* e : d.findChildren<QLabel*>())
            if (e->text() == yedek_satiri)
                QCOMPARE(e->textInteractionFlags(), Qt::TextSelectableByMouse);
        QCOMPARE(test::dugme(&d, QStringLiteral("Soru penceresini şimdi dene"))->toolTip(),
                 QStringLiteral("Günlük soru penceresini deneme olarak açar; hiçbir şey kaydedilmez."));
        QVERIFY(test::dugme(&d, QStringLiteral("Şimdi yedek al")));
        QVERIFY(test::dugme(&d, QStringLiteral("Yedek klasörünü aç")));
        auto* kutu = d.findChildren<QDialogButtonBox*>().constFirst();
        QCOMPARE(kutu->button(QDialogButtonBox::Save)->text(), QStringLiteral("Kaydet"));
        QCOMPARE(kutu->button(QDialogButtonBox::Save)->objectName(), tema::sinif::BIRINCIL);
        QCOMPARE(kutu->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Vazgeç"));
        // The two columns share the width.
        const int sol = d.soru->mapTo(&d, QPoint(0, 0)).x();
        const int sag = d.otomatik->mapTo(&d, QPoint(0, 0)).x();
        QVERIFY2(sag > d.width() / 2 - 10 && sol < d.width() / 4,
                 qPrintable(QStringLiteral("%1 %2").arg(sol).arg(sag)));
    }

    // The preview follows start, end and break.
    void hesapla_data()
    {
        QTest::addColumn<QTime>("bas");
        QTest::addColumn<QTime>("bit");
        QTest::addColumn<int>("mola");
        QTest::addColumn<QString>("gunluk");
        QTest::addColumn<QString>("toplam"); // empty: no example
        QTest::addColumn<int>("dk");
        QTest::newRow("varsayılan") << QTime(8, 0) << QTime(17, 0) << 60 << "<b>8 saat</b>"
                                    << "2.500,00 ₺" << 480;
        QTest::newRow("yarım saat") << QTime(8, 0) << QTime(17, 30) << 60 << "<b>8,5 saat</b>"
                                    << "2.470,59 ₺" << 510;
        QTest::newRow("gece") << QTime(22, 0) << QTime(6, 0) << 30 << "<b>7,5 saat</b>"
                              << "2.533,33 ₺" << 450;
        // Equal times mean a full day and not an empty one: 1440 − 60 = 1380 minutes.
        QTest::newRow("bitiş başlangıca eşit") << QTime(8, 0) << QTime(8, 0) << 60 << "<b>23 saat</b>"
                                               << "2.173,91 ₺" << 1380;
        // Less than an hour is shown in minutes. The overtime is then worth more than the day
        // itself: 120 ÷ 45 × 2.000 = 5.333,33 on top of 2.000.
        QTest::newRow("mola sıfır") << QTime(8, 0) << QTime(8, 45) << 0 << "<b>45 dk</b>"
                                    << "7.333,33 ₺" << 45;
        // A break as long as the day leaves zero minutes, which is refused as well. The −1 stands
        // for no result from _hesapla, and no example is shown.
        QTest::newRow("mola süreyi yer")
            << QTime(8, 0) << QTime(9, 0) << 60
            << "<span style='color:#DC2626'>Mola süresi çalışma süresinden uzun olamaz.</span>"
            << "" << -1;
    }
    void hesapla()
    {
        QFETCH(QTime, bas);
        QFETCH(QTime, bit);
        QFETCH(int, mola);
        QFETCH(QString, gunluk);
        QFETCH(QString, toplam);
        QFETCH(int, dk);
        F::AyarlarFormu d(f->v());
        d.show();
        d.bas->setTime(bas);
        d.bit->setTime(bit);
        d.mola->setValue(mola);
        test::resim_kaydet(&d, QStringLiteral("onizleme"));
        QCOMPARE(d.gunluk->text(), gunluk);
        // Wrapped where the font leaves it no room on one line: never cut off.
        QVERIFY(d.gunluk->wordWrap());
        // Tells whether the label is large enough for its text. The markup is stripped first so
        // that tags are not measured, then the plain text is wrapped at the label's current width.
        // The 1000 is just more height than the text can need.
        const auto sigar = [&] {
            QTextDocument belge;
            belge.setHtml(d.gunluk->text());
            const QFontMetrics fm = d.gunluk->fontMetrics();
            const QRect gereken =
                fm.boundingRect(QRect(0, 0, d.gunluk->width(), 1000), Qt::TextWordWrap, belge.toPlainText());
            // The last line needs its own height, not a whole line spacing.
            const int satir = std::max(1, gereken.height() / fm.lineSpacing());
            return gereken.width() <= d.gunluk->width() &&
                   (satir - 1) * fm.lineSpacing() + fm.height() <= d.gunluk->height();
        };
        // The layout takes up a changed height in the event loop, so the check is repeated until
        // it holds or times out.
        QTRY_VERIFY(sigar());
        if (toplam.isEmpty())
            QCOMPARE(d.ornek->text(), QString());
        else
            QVERIFY2(d.ornek->text().endsWith(QStringLiteral(" = <b>") + toplam + QStringLiteral("</b>")),
                     qPrintable(d.ornek->text()));
        QCOMPARE(d._hesapla(), dk < 0 ? std::nullopt : std::optional<int>(dk));
    }

    void soru_saati_onizlemeyi_degistirmez()
    {
        F::AyarlarFormu d(f->v());
        // Marker texts that any recalculation would overwrite. If they are still there after the
        // question hour changed, the preview was not computed again.
        d.gunluk->setText(QStringLiteral("x"));
        d.ornek->setText(QStringLiteral("y"));
        d.soru->setTime(QTime(6, 0));
        QCOMPARE(d.gunluk->text(), QStringLiteral("x"));
        QCOMPARE(d.ornek->text(), QStringLiteral("y"));
    }

    void mola_sinirlari()
    {
        F::AyarlarFormu d(f->v());
        // One step is 15 minutes, so 60 becomes 75. Values outside 0 to 600 are pulled to the
        // nearer limit, and a step down from 0 stays at 0.
        d.mola->stepBy(1);
        QCOMPARE(d.mola->value(), 75);
        d.mola->setValue(-15);
        QCOMPARE(d.mola->value(), 0);
        d.mola->stepBy(-1);
        QCOMPARE(d.mola->value(), 0);
        d.mola->setValue(700);
        QCOMPARE(d.mola->value(), 600);
    }

    // Stored texts the dialog did not write: numbers read leniently; anything
    // it cannot show as stored starts as the default (a break above the box
    // as its maximum), named in the red line, and "Kaydet" stores what is shown.
    void kayitli_degerler_data()
    {
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QString>("deger");
        QTest::addColumn<QString>("gorunen"); // time or break shown
        QTest::addColumn<QString>("satir");   // the red line's line about it; empty: none
        const QString bicimsiz = QStringLiteral("SS:DD biçiminde bir saat değil");
        const QString aralik = QStringLiteral("geçerli bir saat değil (00:00–23:59 olmalı)");
        // Builds the expected red line from the field's label, the stored text in quotes, what is
        // wrong with it and what is shown instead.
        const auto satir = [](const char* alan, const QString& deger, const QString& sorun, const char* yerine) {
            return QString::fromUtf8(alan) + QStringLiteral(": kayıtlı “") + deger + QStringLiteral("” ") + sorun +
                   QStringLiteral("; yerine ") + QString::fromUtf8(yerine) + QStringLiteral(" gösteriliyor.");
        };
        const char* SORU = "Her gün sorulacak saat";
        const char* MOLA = "Mola (öğle arası vb.)";
        // The parts are read as numbers, so "8:5" is five minutes past eight and is stored again
        // as "08:05".
        QTest::newRow("8:5") << "is_baslangic"
                             << "8:5"
                             << "08:05" << QString();
        QTest::newRow("boşluklu") << "soru_saati"
                                  << " 06 : 07 "
                                  << "06:07" << QString();
        QTest::newRow("saat aralık dışı") << "is_bitis"
                                          << "25:00"
                                          << "17:00" << satir("İş bitişi", "25:00", aralik, "17:00");
        QTest::newRow("25:99") << "soru_saati"
                               << "25:99"
                               << "17:30" << satir(SORU, "25:99", aralik, "17:30");
        QTest::newRow("24:00") << "is_bitis"
                               << "24:00"
                               << "17:00" << satir("İş bitişi", "24:00", aralik, "17:00");
        // Both parts are numbers, so this counts as out of range and not as a wrong format.
        QTest::newRow("eksi saat") << "is_baslangic"
                                   << "-1:30"
                                   << "08:00" << satir("İşe başlama", "-1:30", aralik, "08:00");
        // The default happens to look like what the text meant, but it is still a replacement and
        // has to be named.
        QTest::newRow("noktalı") << "soru_saati"
                                 << "17.30"
                                 << "17:30" << satir(SORU, "17.30", bicimsiz, "17:30");
        QTest::newRow("akşam") << "soru_saati"
                               << "akşam"
                               << "17:30" << satir(SORU, "akşam", bicimsiz, "17:30");
        QTest::newRow("üç parça") << "soru_saati"
                                  << "17:30:00"
                                  << "17:30" << satir(SORU, "17:30:00", bicimsiz, "17:30");
        // Sixty nines do not fit an integer type, yet they still count as an hour out of range.
        // The message quotes the first 40 characters and an ellipsis, so a long text cannot fill
        // the dialog.
        QTest::newRow("uzun metin") << "soru_saati" << QString(60, u'9') + QStringLiteral(":00") << "17:30"
                                    << satir(SORU, QString(40, u'9') + u'…', aralik, "17:30");
        QTest::newRow("boş soru saati") << "soru_saati"
                                        << ""
                                        << "17:30" << satir(SORU, "", bicimsiz, "17:30");
        QTest::newRow("boş bitiş") << "is_bitis"
                                   << ""
                                   << "17:00" << satir("İş bitişi", "", bicimsiz, "17:00");
        QTest::newRow("mola boşluklu") << "mola_dk"
                                       << " 90 "
                                       << "90" << QString();
        // An empty break counts as no break and gives no red line, unlike an empty hour, which is
        // replaced by its default.
        QTest::newRow("mola boş") << "mola_dk"
                                  << ""
                                  << "0" << QString();
        QTest::newRow("mola büyük") << "mola_dk"
                                    << "9999"
                                    << "600"
                                    << satir(MOLA, "9999", QStringLiteral("burada en çok 600 dk girilebilir"),
                                             "600 dk");
        // Too large even for a 64-bit number, and still treated as above the maximum instead of as
        // unreadable.
        QTest::newRow("mola çok büyük") << "mola_dk"
                                        << "99999999999999999999"
                                        << "600"
                                        << satir(MOLA, "99999999999999999999",
                                                 QStringLiteral("burada en çok 600 dk girilebilir"), "600 dk");
        // A negative break falls back to the default of 60; it is not raised to 0.
        QTest::newRow("mola eksi") << "mola_dk"
                                   << "-30"
                                   << "60" << satir(MOLA, "-30", QStringLiteral("eksi olamaz"), "60 dk");
        QTest::newRow("mola harf") << "mola_dk"
                                   << "yarım saat"
                                   << "60" << satir(MOLA, "yarım saat", QStringLiteral("tam dakika değil"), "60 dk");
        QTest::newRow("mola kesirli") << "mola_dk"
                                      << "30.5"
                                      << "60" << satir(MOLA, "30.5", QStringLiteral("tam dakika değil"), "60 dk");
    }
    void kayitli_degerler()
    {
        QFETCH(QString, anahtar);
        QFETCH(QString, deger);
        QFETCH(QString, gorunen);
        QFETCH(QString, satir);
        // Written before the dialog is created, because the dialog takes its values from the
        // settings when it is built.
        f->v().ayar_yaz(anahtar, deger);
        F::AyarlarFormu d(f->v());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        if (!satir.isEmpty())
            test::resim_kaydet(&d, QStringLiteral("okunamayan"));
        const bool mola_mi = anahtar == u"mola_dk";
        // For the break rows this falls through to d.bit, which is then not used.
        QTimeEdit* k = anahtar == u"soru_saati" ? d.soru : anahtar == u"is_baslangic" ? d.bas : d.bit;
        QCOMPARE(mola_mi ? QString::number(d.mola->value()) : F::AyarlarFormu::_yaz(k), gorunen);
        QCOMPARE(d.okunamayan->isVisible(), !satir.isEmpty());
        QCOMPARE(d.okunamayan->text(),
                 satir.isEmpty() ? QString()
                                 : satir + QStringLiteral("\nKaydet'e basınca gösterilen değerler kaydedilir."));
        // The line quotes stored text, so it must not be read as markup: a tag in a setting would
        // otherwise vanish or change the look of the message.
        QCOMPARE(d.okunamayan->textFormat(), Qt::PlainText);
        QVERIFY(d.okunamayan->wordWrap());
        QVERIFY(d.okunamayan->styleSheet().contains(tema::KIRMIZI));
        // The line takes the height it needs: every line shows whole.
        QVERIFY(d.okunamayan->height() >= d.okunamayan->heightForWidth(d.okunamayan->width()));

        // This happens in the two rows where the break is shown as 600: the default day has 540
        // minutes from start to end. Shortened to 60 it can be saved, so 60 is also what must be
        // stored.
        if (!d._hesapla()) { // a break the day cannot hold: the user has to shorten it first
            QVERIFY(d.gunluk->text().contains(QStringLiteral("Mola süresi çalışma süresinden uzun olamaz.")));
            d.mola->setValue(60);
            gorunen = QStringLiteral("60");
        }
        QVERIFY(test::bas_kutusuz(&d, QStringLiteral("Kaydet")));
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // What it stored, the rules read again.
        QCOMPARE(*f->v().ayar(anahtar), gorunen);
        // The working-time and question-day rules have to accept the stored text too, not just the
        // dialog that wrote it.
        QVERIFY(PU::gunluk_dk(f->v()) > 0);
        QVERIFY(PU::bekleyen_gunler(f->v()).isEmpty());
    }

    // Nothing reaches the settings table before "Kaydet"; Kaydet writes the five keys as texts.
    void yalniz_kaydette()
    {
        // A dump of the tables before the dialog opens; an equal dump afterwards proves that
        // changing the inputs and then cancelling wrote nothing.
        const QStringList once = test::tablolar(f->v());
        {
            F::AyarlarFormu d(f->v());
            d.soru->setTime(QTime(6, 45));
            d.bas->setTime(QTime(7, 30));
            d.mola->setValue(45);
            d.otomatik->setChecked(false);
            // exec() blocks until the dialog closes, so the click has to be arranged beforehand.
            test::sonraki_kutu([](QWidget* w) { test::bas_kutusuz(w, QStringLiteral("Vazgeç")); });
            QCOMPARE(d.exec(), int(QDialog::Rejected));
        }
        QCOMPARE(test::tablolar(f->v()), once);

        // A new dialog that starts from the stored values again, so nothing of the cancelled
        // changes can help this part to pass.
        F::AyarlarFormu d(f->v());
        d.soru->setTime(QTime(6, 45));
        d.bas->setTime(QTime(7, 30));
        d.bit->setTime(QTime(16, 5));
        d.mola->setValue(45);
        d.otomatik->setChecked(false);
        test::sonraki_kutu([](QWidget* w) { test::bas_kutusuz(w, QStringLiteral("Kaydet")); });
        QCOMPARE(d.exec(), int(QDialog::Accepted));
        QCOMPARE(ayar("soru_saati"), QStringLiteral("06:45"));
        QCOMPARE(ayar("is_baslangic"), QStringLiteral("07:30"));
        QCOMPARE(ayar("is_bitis"), QStringLiteral("16:05"));
        QCOMPARE(ayar("mola_dk"), QStringLiteral("45"));
        QCOMPARE(ayar("windows_ile_baslat"), QStringLiteral("0"));
        // No password action: the password keys are untouched.
        QStringList sonra = test::tablolar(f->v());
        QCOMPARE(sonra.filter(QStringLiteral("sifre")), QStringList{});
        // From 07:30 to 16:05 is 8 hours 35 minutes, less the 45-minute break: 470 minutes.
        QCOMPARE(PU::gunluk_dk(f->v()), 8 * 60 + 35 - 45);
    }

    void calisma_saati_hatali()
    {
        const QStringList once = test::tablolar(f->v());
        F::AyarlarFormu d(f->v());
        d.show();
        // The new question hour is valid in itself. It is set to show that one wrong part holds
        // back the whole save, while the typed value stays in the dialog for the user to correct.
        d.soru->setTime(QTime(6, 0));
        d.bas->setTime(QTime(8, 0));
        // With the default break of 60 minutes, 08:00 to 09:00 leaves no working time.
        d.bit->setTime(QTime(9, 0));
        const auto b = test::bas_yanitla(&d, QStringLiteral("Kaydet"));
        QCOMPARE(b.metin, QStringLiteral("Çalışma saatlerini düzeltin."));
        QCOMPARE(b.simge, QMessageBox::Warning);
        QVERIFY(d.isVisible());
        QVERIFY(d.gunluk->text().contains(QStringLiteral("Mola süresi çalışma süresinden uzun olamaz.")));
        QCOMPARE(F::AyarlarFormu::_yaz(d.soru), QStringLiteral("06:00"));
        QCOMPARE(test::tablolar(f->v()), once);
    }

    // The notice when a new question hour cannot take effect today.
    void bugun_isaretli_data()
    {
        QTest::addColumn<bool>("isaretli");
        QTest::addColumn<QTime>("saat");
        QTest::addColumn<bool>("bildirim");
        QTest::newRow("yeni saat, bugün işaretli") << true << QTime(9, 15) << true;
        // 17:30 is the default, so the hour does not change and there is nothing to announce,
        // although today is already answered.
        QTest::newRow("aynı saat, bugün işaretli") << true << QTime(17, 30) << false;
        QTest::newRow("yeni saat, bugün işaretsiz") << false << QTime(9, 15) << false;
    }
    void bugun_isaretli()
    {
        QFETCH(bool, isaretli);
        QFETCH(QTime, saat);
        QFETCH(bool, bildirim);
        if (isaretli)
            PU::gunu_kaydet(f->v(), QDate(2026, 3, 4), {}); // nobody on the roll: the day counts answered
        F::AyarlarFormu d(f->v());
        d.show();
        d.soru->setTime(saat);
        if (bildirim) {
            const auto b = test::bas_yanitla(&d, QStringLiteral("Kaydet"));
            QCOMPARE(b.baslik, QStringLiteral("Günlük soru"));
            QCOMPARE(b.simge, QMessageBox::Information);
            // The notice names the new hour but moves it to tomorrow: today is answered and is not
            // asked again.
            QCOMPARE(b.metin, QStringLiteral("Bugün (04.03.2026) zaten işaretlendi; bugün tekrar sorulmaz.\nİlk soru "
                                             "yarın 09:15'de gelecek.\n\nPencereyi görmek için “Soru penceresini şimdi "
                                             "dene” düğmesini kullanabilirsiniz."));
        } else {
            QVERIFY(test::bas_kutusuz(&d, QStringLiteral("Kaydet")));
        }
        // With or without the notice the hour is stored and the dialog closes; the message just
        // informs.
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(ayar("soru_saati"), saat.toString(QStringLiteral("HH:mm")));
    }

    // Start with Windows through the registry layer (an in-memory stand-in here).
    void windows_baslangic_data()
    {
        QTest::addColumn<bool>("kayitli_once");
        QTest::addColumn<bool>("isaret");
        QTest::addColumn<bool>("yazma_hatasi");
        QTest::addColumn<bool>("kayitli_sonra");
        QTest::newRow("aç") << false << true << false << true;
        QTest::newRow("kapat") << true << false << false << false;
        QTest::newRow("yazılamadı") << false << true << true << false;
    }
    void windows_baslangic()
    {
        QFETCH(bool, kayitli_once);
        QFETCH(bool, isaret);
        QFETCH(bool, yazma_hatasi);
        QFETCH(bool, kayitli_sonra);
        B::BellekKayitDefteri defter;
        // The key exists but is empty at first, so the dialog has a place to write its entry.
        defter.anahtarlar[B::ANAHTAR] = {};
        if (kayitli_once)
            defter.anahtarlar[B::ANAHTAR].insert(B::AD, {QStringLiteral("REG_SZ"), QStringLiteral("eski")});
        if (yazma_hatasi)
            defter.yazma_hatasi = B::ERISIM_REDDEDILDI;
        B::kayit_defteri_ayarla(&defter);
        // Makes the dialog behave as in the installed program; otherwise it would leave the
        // registry alone and show the hint checked for below.
        yollar::paketli_ayarla(true);

        F::AyarlarFormu d(f->v());
        d.show();
        QVERIFY(!etiketler(&d, tema::sinif::ETIKET)
                     .contains(QStringLiteral("Bu ayar yalnızca kurulu programda Windows açılışına yazılır.")));
        d.otomatik->setChecked(isaret);
        d.mola->setValue(30);
        // Counts how often the key was opened, so building the dialog and changing the box must
        // not even read the registry.
        QCOMPARE(defter.acilis_sayisi, 0); // nothing before Kaydet
        if (yazma_hatasi) {
            const auto b = test::bas_yanitla(&d, QStringLiteral("Kaydet"));
            QVERIFY2(b.metin.startsWith(QStringLiteral("Windows başlangıç ayarı yapılamadı: Kayıt defteri")),
                     qPrintable(b.metin));
            QCOMPARE(b.simge, QMessageBox::Warning);
        } else {
            QVERIFY(test::bas_kutusuz(&d, QStringLiteral("Kaydet")));
        }
        // The other settings stay written and the dialog closes accepted even after a registry error.
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(ayar("mola_dk"), QStringLiteral("30"));
        // The choice is stored even when the registry refused it, so after the error row the
        // setting says "1" while the key holds no entry.
        QCOMPARE(ayar("windows_ile_baslat"), isaret ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(defter.anahtarlar[B::ANAHTAR].contains(B::AD), kayitli_sonra);
        if (kayitli_sonra)
            QCOMPARE(defter.anahtarlar[B::ANAHTAR][B::AD].veri, B::komut());
        // Every key that was opened has been closed again, also on the path where writing failed.
        QCOMPARE(defter.acik_anahtar, 0);
    }

    // Not the installed program: the box still changes and its state is stored; the system is not touched.
    void windows_desteksiz()
    {
        F::AyarlarFormu d(f->v());
        d.show();
        d.otomatik->setChecked(false);
        QVERIFY(d.otomatik->isEnabled());
        QVERIFY(test::bas_kutusuz(&d, QStringLiteral("Kaydet")));
        QCOMPARE(ayar("windows_ile_baslat"), QStringLiteral("0"));
        // No registry layer is set in this test, and saving must not have put one in place.
        QCOMPARE(B::kayit_defteri(), nullptr);
    }

    // Every transition of the password section, then "Kaydet" or "Vazgeç".
    void sifre_gecisleri_data()
    {
        QTest::addColumn<bool>("kayitli");
        // The index of a step names the password it would set: step 0 offers "yeni-0", step 1
        // "yeni-1". After "kutu+" and "degistir+" the password in force is therefore "yeni-1", and
        // after "kutu+" and "degistir-" it is still "yeni-0".
        QTest::addColumn<QStringList>("adimlar"); // kutu/degistir, then + confirm, - cancel, 0 nothing asked
        QTest::addColumn<QStringList>("sorulan"); // the rows of each password dialog, in order
        QTest::addColumn<bool>("isaretli");
        QTest::addColumn<QString>("durum");
        QTest::addColumn<bool>("kaydet");
        QTest::addColumn<QString>("gecerli"); // the password in force afterwards; empty: none
        QTest::newRow("A işaret → B") << false << QStringList{"kutu+"} << QStringList{"yt"} << true << DURUM_BD << true
                                      << "yeni-0";
        QTest::newRow("A işaret, vazgeç → A")
            << false << QStringList{"kutu-"} << QStringList{"yt"} << false << DURUM_A << true << "";
        // Nothing is stored yet, so dropping the waiting password needs no proof of knowing it.
        QTest::newRow("B kaldır → A, sormadan")
            << false << QStringList{"kutu+", "kutu0"} << QStringList{"yt"} << false << DURUM_A << true << "";
        QTest::newRow("B değiştir → B yenisiyle") << false << QStringList{"kutu+", "degistir+"}
                                                  << QStringList{"yt", "yt"} << true << DURUM_BD << true << "yeni-1";
        QTest::newRow("B değiştir, vazgeç → B") << false << QStringList{"kutu+", "degistir-"} << QStringList{"yt", "yt"}
                                                << true << DURUM_BD << true << "yeni-0";
        // Removing a stored password asks for it first, but it stays in force until "Kaydet".
        QTest::newRow("C kaldır → E") << true << QStringList{"kutu+"} << QStringList{"e"} << false << DURUM_E << true
                                      << "";
        QTest::newRow("C kaldır, vazgeç → C")
            << true << QStringList{"kutu-"} << QStringList{"e"} << true << DURUM_C << true << ESKI;
        QTest::newRow("C değiştir → D") << true << QStringList{"degistir+"} << QStringList{"eyt"} << true << DURUM_BD
                                        << true << "yeni-0";
        QTest::newRow("C değiştir, vazgeç → C")
            << true << QStringList{"degistir-"} << QStringList{"eyt"} << true << DURUM_C << true << ESKI;
        // The removal asks for the stored password, not the one waiting: tikla types ESKI in both
        // dialogs although a new one has already been entered.
        QTest::newRow("D kaldır → E") << true << QStringList{"degistir+", "kutu+"} << QStringList{"eyt", "e"} << false
                                      << DURUM_E << true << "";
        QTest::newRow("D kaldır, vazgeç → D") << true << QStringList{"degistir+", "kutu-"} << QStringList{"eyt", "e"}
                                              << true << DURUM_BD << true << "yeni-0";
        QTest::newRow("D değiştir → D yenisiyle") << true << QStringList{"degistir+", "degistir+"}
                                                  << QStringList{"eyt", "eyt"} << true << DURUM_BD << true << "yeni-1";
        // Ticking the box again just drops the waiting removal. The stored password was never
        // touched, so nothing is asked and it stays valid.
        QTest::newRow("E işaret → C, sormadan")
            << true << QStringList{"kutu+", "kutu0"} << QStringList{"e"} << true << DURUM_C << true << ESKI;
        QTest::newRow("E, sonra Vazgeç: şifre yerinde")
            << true << QStringList{"kutu+"} << QStringList{"e"} << false << DURUM_E << false << ESKI;
        QTest::newRow("B, sonra Vazgeç: şifre yok")
            << false << QStringList{"kutu+"} << QStringList{"yt"} << true << DURUM_BD << false << "";
    }
    void sifre_gecisleri()
    {
        QFETCH(bool, kayitli);
        QFETCH(QStringList, adimlar);
        QFETCH(QStringList, sorulan);
        QFETCH(bool, isaretli);
        QFETCH(QString, durum);
        QFETCH(bool, kaydet);
        QFETCH(QString, gecerli);
        if (kayitli)
            sifre_kaydet();
        const QStringList once = test::tablolar(f->v());
        F::AyarlarFormu d(f->v());
        d.show();
        QCOMPARE(d.sifre_bilgi->text(), kayitli ? DURUM_C : DURUM_A);
        QStringList goren;
        for (int i = 0; i < adimlar.size(); ++i) {
            const QString& a = adimlar[i];
            // The cast gives both branches one type; a check box pointer and a push button pointer
            // have no common type of their own.
            QAbstractButton* b =
                a.startsWith(QStringLiteral("kutu")) ? static_cast<QAbstractButton*>(d.sifre_acik) : d.sifre_degistir;
            QVERIFY(b->isEnabled());
            const QString onceki_durum = d.sifre_bilgi->text();
            // A step ending in "0" leaves the list empty, so a dialog that opens all the same is
            // recorded as "fazla" and the comparison of the asked rows fails.
            QList<bool> cevap;
            if (a.endsWith(u'+'))
                cevap << true;
            else if (a.endsWith(u'-'))
                cevap << false;
            goren << tikla(b, cevap, QStringLiteral("yeni-%1").arg(i));
            if (a == QStringLiteral("degistir-")) // a cancelled change leaves even the status line
                QCOMPARE(d.sifre_bilgi->text(), onceki_durum);
        }
        test::resim_kaydet(&d, QStringLiteral("sifre"));
        QCOMPARE(goren, sorulan);
        QCOMPARE(d.sifre_acik->isChecked(), isaretli);
        QCOMPARE(d.sifre_degistir->isEnabled(), isaretli);
        QCOMPARE(d.sifre_bilgi->text(), durum);
        // Nothing stored before "Kaydet".
        QCOMPARE(test::tablolar(f->v()), once);

        QVERIFY(test::bas_kutusuz(&d, kaydet ? QStringLiteral("Kaydet") : QStringLiteral("Vazgeç")));
        QCOMPARE(d._sifre_islem.has_value(), false); // the pending password is gone either way
        QCOMPARE(S::acik_mi(f->v()), !gecerli.isEmpty());
        if (!gecerli.isEmpty()) {
            QVERIFY(S::dogru_mu(f->v(), gecerli));
            // Where a new password took over, the old one must stop working; checking the new one
            // alone would not show that.
            if (gecerli != ESKI)
                QVERIFY(!S::dogru_mu(f->v(), ESKI));
        }
    }

    // The signals of the box are blocked while it is put back: no handler runs.
    void geri_al()
    {
        F::AyarlarFormu d(f->v());
        int sinyal = 0;
        // Counts the toggles an outside listener sees. The box changes twice below, so without the
        // block the count would be 2 and the dialog's own handler would ask for a password again
        // while the box is being put back.
        connect(d.sifre_acik, &QCheckBox::toggled, this, [&] { ++sinyal; });
        d._geri_al(true);
        QVERIFY(d.sifre_acik->isChecked());
        d._geri_al(false);
        QVERIFY(!d.sifre_acik->isChecked());
        QCOMPARE(sinyal, 0);
        QCOMPARE(d._sifre_islem.has_value(), false);
    }

    // Backup now: the files written, reported with their number; the wait cursor only meanwhile.
    void yedek_al_data()
    {
        QTest::addColumn<bool>("eski_yil");
        QTest::addColumn<int>("dosya");
        QTest::newRow("kayıt yok") << false << 2;
        // A payment from an earlier year raises the number of files from two to four, and the
        // message has to show the real count.
        QTest::newRow("2024'ten ödeme") << true << 4;
    }
    void yedek_al()
    {
        QFETCH(bool, eski_yil);
        QFETCH(int, dosya);
        if (eski_yil) {
            const qint64 pid = P::ekle(f->v(), QStringLiteral("Ali Can"), 150000, QStringLiteral("2024-05-06"));
            O::ekle(f->v(), pid, QStringLiteral("2024-06-01"), 10000, QStringLiteral("Nakit"));
        }
        QList<int> imlec;
        // The mover is called once for each file, so it is the place to see the cursor during the
        // backup. It records the shape, or −1 for no override, and then does the real move so that
        // the files appear.
        Y::tasiyici_ayarla([&](const QString& kaynak, const QString& hedef) {
            imlec << (QApplication::overrideCursor() ? int(QApplication::overrideCursor()->shape()) : -1);
            Y::yerine_koy(kaynak, hedef);
        });
        F::AyarlarFormu d(f->v());
        d.show();
        for (int kez = 0; kez < 2; ++kez) { // the second time replaces today's files
            const auto b = test::bas_yanitla(&d, QStringLiteral("Şimdi yedek al"));
            QCOMPARE(b.baslik, QStringLiteral("Yedek"));
            QCOMPARE(b.simge, QMessageBox::Information);
            QCOMPARE(b.metin, QStringLiteral("Yedek alındı (%1 dosya):\n").arg(dosya) + Y::klasor());
            QCOMPARE(QApplication::overrideCursor(), nullptr);
        }
        // Two backups of dosya files each: 4 entries in the first row, 8 in the second, all with
        // the wait cursor.
        QCOMPARE(imlec, QList<int>(2 * dosya, int(Qt::WaitCursor)));
        QVERIFY(QFileInfo::exists(QDir(Y::klasor()).filePath(QStringLiteral("Rirevor_yedek_2026-03-04.zvrk"))));
        QVERIFY(d.isVisible());
    }

    void yedek_alinamadi()
    {
        // Fails at the first file, the .xlsx, whose name therefore appears in the message. The
        // cursor must be back to normal although an exception ended the backup.
        Y::tasiyici_ayarla([](const QString&, const QString& hedef) {
            throw hata::SistemHatasi(QStringLiteral("Dosya taşınamadı: ") + QFileInfo(hedef).fileName(), hedef);
        });
        F::AyarlarFormu d(f->v());
        d.show();
        const auto b = test::bas_yanitla(&d, QStringLiteral("Şimdi yedek al"));
        QCOMPARE(b.simge, QMessageBox::Warning);
        QCOMPARE(b.baslik, QStringLiteral("Zelvorant Vodeder"));
        QCOMPARE(b.metin, QStringLiteral("Yedek alınamadı:\nDosya taşınamadı: Rirevor_yedek_2026-03-04.xlsx"));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QVERIFY(d.isVisible());
    }

    void klasoru_ac()
    {
        QList<QUrl> acilan;
        platform::acici_ayarla([&](const QUrl& u) {
            acilan << u;
            return true;
        });
        F::AyarlarFormu d(f->v());
        d.show();
        QVERIFY(test::bas_kutusuz(&d, QStringLiteral("Yedek klasörünü aç")));
        // The folder is handed over as a file URL, so spaces and other special characters in its
        // path are kept.
        QCOMPARE(acilan, QList<QUrl>{QUrl::fromLocalFile(Y::klasor())});
    }

    // The desktop could not open the folder: the error hook says so, the dialog stays.
    void klasor_acilamadi()
    {
        int deneme = 0;
        platform::acici_ayarla([&](const QUrl&) {
            ++deneme;
            // False tells the dialog that the desktop refused the address.
            return false;
        });
        F::AyarlarFormu d(f->v());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // As the button's click would, from the event loop (a click's own
        // frames would not survive the error crossing them).
        QVERIFY(test::dugme(&d, QStringLiteral("Yedek klasörünü aç")));
        QMetaObject::invokeMethod(
            &d, [&d] { d._klasoru_ac(); }, Qt::QueuedConnection);
        // The queued call runs in the event loop, so its error arrives some time after
        // invokeMethod has returned.
        QTRY_COMPARE(test::kanca_kaydi().size(), 1);
        // A refusal is reported and not tried again.
        QCOMPARE(deneme, 1);
        const QStringList kanca = test::kanca_al();
        QCOMPARE(kanca.size(), 1);
        QVERIFY2(kanca.first().contains(QStringLiteral("Yedek klasörü açılamadı: ") + Y::klasor()),
                 qPrintable(kanca.first()));
        QVERIFY(d.isVisible());
    }

    void dene_personelsiz()
    {
        // Somebody who left before today is not on today's roll.
        const qint64 pid = P::ekle(f->v(), QStringLiteral("Ali Can"), 150000, QStringLiteral("2025-05-06"));
        P::pasif_yap(f->v(), pid, QStringLiteral("2026-01-31"));
        const QStringList once = test::tablolar(f->v());
        F::AyarlarFormu d(f->v());
        d.show();
        const auto b = test::bas_yanitla(&d, QStringLiteral("Soru penceresini şimdi dene"));
        QCOMPARE(b.baslik, QStringLiteral("Personel yok"));
        QCOMPARE(b.metin, QStringLiteral("Denemek için önce personel ekleyin."));
        QCOMPARE(b.simge, QMessageBox::Information);
        QCOMPARE(test::tablolar(f->v()), once);
    }

    // With somebody on today's roll: the question window in test mode over the
    // dialog; completed, it writes nothing and the dialog is as it was.
    void dene()
    {
        P::ekle(f->v(), QStringLiteral("Zeynep Kaya"), 150000, QStringLiteral("2026-01-05"));
        // Starts on the very day of the test, which already counts for the roll: two rows are
        // expected in the question window.
        P::ekle(f->v(), QStringLiteral("Ali Can"), 120000, QStringLiteral("2026-03-04"));
        const QStringList once = test::tablolar(f->v());
        F::AyarlarFormu d(f->v());
        d.show();
        // A change not yet saved; the question window must leave it in the dialog.
        d.soru->setTime(QTime(6, 15));
        QString baslik;
        // Both start as the opposite of what is expected, so the checks fail if the window never
        // opened and the values were never copied.
        bool deneme = false, zorla = true;
        QWidget* ust = nullptr;
        QDate tarih;
        qsizetype satir = 0;
        test::KutuBilgisi bildirim;
        // The values are copied out here because the question window is no longer open when they
        // are compared.
        test::sonraki_kutu([&](QWidget* w) {
            auto* s = qobject_cast<soru::GunlukSoru*>(w);
            if (!s) {
                QFAIL("Soru penceresi açılmadı.");
                return;
            }
            baslik = s->windowTitle();
            deneme = s->deneme;
            zorla = s->zorla;
            ust = s->parentWidget();
            tarih = s->tarih;
            satir = s->satirlar.size();
            s->_hepsi(QStringLiteral("geldi"));
            // Saving in test mode ends with a notice that blocks the click, so its answer has to
            // be ready first.
            test::sonraki_kutu_yanitla(QMessageBox::Ok, &bildirim);
            s->kaydet_b->click();
        });
        QVERIFY(test::bas(&d, QStringLiteral("Soru penceresini şimdi dene")));
        QTRY_VERIFY(!test::bekleyen_kutu());
        QVERIFY(deneme);
        QVERIFY(!zorla);
        QCOMPARE(ust, &d);
        QCOMPARE(tarih, QDate(2026, 3, 4));
        QCOMPARE(satir, qsizetype(2));
        QVERIFY2(baslik.endsWith(QStringLiteral("(DENEME — kaydedilmez)")), qPrintable(baslik));
        QCOMPARE(bildirim.baslik, QStringLiteral("Deneme"));
        QCOMPARE(test::tablolar(f->v()), once);
        // Although every row was filled in and confirmed, today still counts as unanswered, so the
        // real question will come.
        QVERIFY(!PU::cevaplandi_mi(f->v(), QDate(2026, 3, 4)));
        QVERIFY(d.isVisible());
        QCOMPARE(F::AyarlarFormu::_yaz(d.soru), QStringLiteral("06:15"));
    }
};

ZELVORANT_PENCERE_TESTI(AyarlarFormuTesti)
#include "ayarlar_formu_testi.moc"
