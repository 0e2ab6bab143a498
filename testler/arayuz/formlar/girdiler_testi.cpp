// The dialogs' shared inputs: date boxes with and without a date, the amount
// box, the warning box.
#include "arayuz/formlar/girdiler.h"
#include "arayuz/ortak/pencere_kiti.h"

#include "arayuz/formlar/duzeltme_formu.h"
#include "arayuz/formlar/esitle_formu.h"
#include "arayuz/formlar/odeme_formu.h"
#include "arayuz/formlar/personel_formu.h"
#include "arayuz/formlar/rirevor_artis_formu.h"
#include "arayuz/tema.h"
#include "cekirdek/duzeltme.h"
#include "cekirdek/personel.h"
#include "cekirdek/puantaj.h"

#include <QApplication>
#include <QComboBox>

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

// Covers the building blocks the data-entry dialogs share, first on their own and then inside the
// dialogs that use them. The early cases take single widgets from the factory functions: date
// boxes, the amount box, the warning box, the frame with its buttons. The later ones build whole
// dialogs by name from a data row and check two rules that have to hold in all of them: the
// keyboard order and the upper limit on amounts. Stored results are read back through the core
// functions, with table snapshots guarding the refusals.
class GirdilerTesti : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::Fikstur> f;

private slots:
    // The fixture gets a fixed moment, 25 October 2026 at 09:00, and boxes created without a date
    // are expected to show that day.
    void init() { f = std::make_unique<test::Fikstur>(QDateTime(QDate(2026, 10, 25), QTime(9, 0))); }
    void cleanup()
    {
        f.reset();
        KANCA_BOS();
    }

    void tarih_kutusu_data()
    {
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("gorunen");
        // Without a date the box starts at the fixture's day.
        QTest::newRow("yok") << QString() << "25.10.2026";
        QTest::newRow("iso") << "2026-03-07"
                             << "07.03.2026";
        // A stored value with a time is accepted, and the time is dropped.
        QTest::newRow("saatli") << "2026-03-07 14:03:00"
                                << "07.03.2026";
    }
    void tarih_kutusu()
    {
        QFETCH(QString, girdi);
        QFETCH(QString, gorunen);
        // The factory returns a box without a parent, so the caller owns it; here the unique_ptr
        // deletes it.
        std::unique_ptr<F::TarihKutusu> k(F::tarih_kutusu(girdi));
        QCOMPARE(k->text(), gorunen);
        // The expected text is parsed back into a date, so one column checks both what is shown
        // and what is read.
        QCOMPARE(F::tarih_al(k.get()), QDate::fromString(gorunen, QStringLiteral("dd.MM.yyyy")));
        QVERIFY(k->calendarPopup());
        QCOMPARE(k->toolTip(), QStringLiteral("Tarih seçmek için tıklayın"));
        QCOMPARE(k->calendarWidget()->minimumSize(), QSize(300, 230));
    }

    // At its natural width the box holds its text beside the calendar button
    // (26 px) and the style sheet's padding (8 px each side).
    void dogal_genislik()
    {
        std::unique_ptr<F::TarihKutusu> k(F::tarih_kutusu(QDate(2026, 12, 28)));
        k->show();
        k->adjustSize();
        QVERIFY(QTest::qWaitForWindowExposed(k.get()));
        // The sum is the button's 26 px plus twice 8 px of padding. If the box is narrower than
        // its text plus these 42 px, the date would be cut off; the measured width is printed on
        // failure.
        QVERIFY2(k->width() >= k->fontMetrics().horizontalAdvance(k->text()) + 26 + 16,
                 qPrintable(QString::number(k->width())));
    }

    void tarih_kutusu_tarihle()
    {
        std::unique_ptr<F::TarihKutusu> k(F::tarih_kutusu(QDate(2024, 2, 29)));
        QCOMPARE(F::tarih_al(k.get()), QDate(2024, 2, 29));
        // The text overload reads the stored form, not the displayed one, so 25.10.2026 is an
        // error that quotes the input. The delete frees the box in case the call returns one after
        // all.
        QVERIFY(test::hata_metni([] { delete F::tarih_kutusu(QStringLiteral("25.10.2026")); },
                                 QStringLiteral("Tarih anlaşılamadı: 25.10.2026")));
    }

    void bos_tarih_kutusu()
    {
        std::unique_ptr<F::TarihKutusu> k(F::bos_tarih_kutusu());
        QCOMPARE(k->text(), QStringLiteral("— tarih seçin —"));
        QCOMPARE(F::tarih_veya_none(k.get()), std::nullopt);
        // An empty box is really a box standing at its minimum date, 1 January 2000, shown as a
        // prompt. tarih_al returns that date as it is, so a caller that has to tell "none" from a
        // date needs tarih_veya_none.
        QCOMPARE(F::tarih_al(k.get()), QDate(2000, 1, 1));
        // The calendar opens at the fixture's month; following the box's own value would put it in
        // January 2000, far from the dates a user wants.
        QCOMPARE(k->calendarWidget()->yearShown(), 2026);
        QCOMPARE(k->calendarWidget()->monthShown(), 10);
        // Comparing with a fresh QDateEdit shows that the upper end was left at Qt's default.
        QCOMPARE(k->maximumDate(), QDateEdit().maximumDate());

        k->setDate(QDate(2026, 10, 20));
        QCOMPARE(F::tarih_veya_none(k.get()), QDate(2026, 10, 20));
        k->setDate(QDate(1999, 12, 31)); // below the minimum: held at the minimum
        QCOMPARE(k->date(), F::BOS_TARIH);
        k->setDate(QDate(2026, 10, 20));
        // Setting the minimum again brings the prompt back, so a box can be emptied after a date
        // was chosen.
        k->setDate(F::BOS_TARIH);
        QCOMPARE(k->text(), QStringLiteral("— tarih seçin —"));
        QCOMPARE(F::tarih_veya_none(k.get()), std::nullopt);

        // A plain box showing 01.01.2000 reads as "no date" too.
        std::unique_ptr<F::TarihKutusu> d(F::tarih_kutusu(QDate(2000, 1, 1)));
        // The reading function goes by the date alone and not by how the box was made, so 1
        // January 2000 can't be used as a real date with it.
        QCOMPARE(F::tarih_veya_none(d.get()), std::nullopt);
    }

    // A left click anywhere on the box opens the calendar; a right click does not.
    void tiklama_data()
    {
        QTest::addColumn<int>("dugme");
        QTest::addColumn<int>("x");
        QTest::addColumn<bool>("acilir");
        // In a box 140 px wide, 10 and 60 both lie left of the 26 px calendar button, so these
        // clicks land on the text part, where a plain date edit would not open its calendar.
        QTest::newRow("sol, yazi") << int(Qt::LeftButton) << 10 << true;
        QTest::newRow("sol, orta") << int(Qt::LeftButton) << 60 << true;
        QTest::newRow("sag") << int(Qt::RightButton) << 10 << false;
    }
    void tiklama()
    {
        QFETCH(int, dugme);
        QFETCH(int, x);
        QFETCH(bool, acilir);
        std::unique_ptr<F::TarihKutusu> k(F::tarih_kutusu());
        // A fixed size keeps the x values of the rows meaningful whatever the font.
        k->resize(140, 30);
        k->show();
        QVERIFY(QTest::qWaitForWindowExposed(k.get()));
        QTest::mouseClick(k.get(), Qt::MouseButton(dugme), {}, QPoint(x, 15));
        if (acilir) {
            // The check is repeated for a while, because the popup may need further events before
            // it is visible.
            QTRY_VERIFY(k->calendarWidget()->isVisible());
            test::resim_kaydet(k->calendarWidget()->window(), QStringLiteral("takvim"));
            // The calendar is a window of its own; closing it keeps it from taking the input meant
            // for a later case.
            k->calendarWidget()->window()->close();
        } else {
            QVERIFY(!k->calendarWidget()->isVisible());
        }
    }

    // The re-sent press lands 10 pixels inside the right edge, half-way down
    // with the remainder dropped.
    void ok_noktasi_data()
    {
        QTest::addColumn<QSize>("boyut");
        QTest::addColumn<QPoint>("nokta");
        // 120 - 10 = 110 and 26 / 2 = 13.
        QTest::newRow("120 × 26") << QSize(120, 26) << QPoint(110, 13);
        // 25 / 2 is 12 in whole numbers, so an odd height rounds towards the top.
        QTest::newRow("120 × 25") << QSize(120, 25) << QPoint(110, 12);
        QTest::newRow("200 × 31") << QSize(200, 31) << QPoint(190, 15);
    }
    void ok_noktasi()
    {
        QFETCH(QSize, boyut);
        QFETCH(QPoint, nokta);
        QCOMPARE(F::TarihKutusu::_ok_noktasi(boyut), nokta);
        // And that point is the arrow: a box of that size opens its calendar there.
        std::unique_ptr<F::TarihKutusu> k(F::tarih_kutusu());
        k->resize(boyut);
        k->show();
        QVERIFY(QTest::qWaitForWindowExposed(k.get()));
        // The click is 3 px from the left edge, far from the arrow. The calendar can open here
        // only if the press passed on to the computed point really hits the button at this size.
        QTest::mouseClick(k.get(), Qt::LeftButton, {}, QPoint(3, boyut.height() / 2));
        QTRY_VERIFY(k->calendarWidget()->isVisible());
        k->calendarWidget()->window()->close();
    }

    void tutar_kutusu()
    {
        std::unique_ptr<QLineEdit> k(F::_tutar_kutusu());
        QCOMPARE(k->text(), QString());
        QCOMPARE(k->placeholderText(), QStringLiteral("örn. 2.000"));
        QVERIFY(k->alignment() & Qt::AlignRight);
        // Nothing restricts typing: there is no validator and the length is Qt's default. Wrong
        // text therefore reaches the form's check, which can name the problem in a warning instead
        // of silently swallowing keys.
        QVERIFY(!k->validator());
        QCOMPARE(k->maxLength(), QLineEdit().maxLength());
    }

    void hata()
    {
        QWidget ust;
        test::KutuBilgisi b;
        // The warning box is modal and blocks the call below, so its answer has to be arranged
        // first. By the time _hata returns, b holds what the box showed.
        test::sonraki_kutu_yanitla(QMessageBox::Ok, &b);
        F::_hata(&ust, QStringLiteral("Tutar anlaşılamadı: abc"));
        QCOMPARE(b.baslik, QStringLiteral("Zelvorant Vodeder"));
        QCOMPARE(b.metin, QStringLiteral("Tutar anlaşılamadı: abc"));
        QCOMPARE(b.simge, QMessageBox::Warning);
        // A warning offers no choice, so one button is expected.
        QCOMPARE(b.dugmeler.size(), 1);
    }

    // The dialog frame: the accepting button runs the dialog's check, which
    // alone decides; Cancel rejects. The primary button really gets its look.
    void cerceve_data()
    {
        // tur is the kind of button pair and yazi the caller's own caption for the accepting
        // button; an empty yazi leaves the caption that belongs to the kind.
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("yazi");
        QTest::addColumn<QString>("gorunen");
        QTest::addColumn<bool>("birincil");
        QTest::newRow("kaydet") << int(F::Dugmeler::KaydetVazgec) << ""
                                << "Kaydet" << true;
        QTest::newRow("kendi yazısı") << int(F::Dugmeler::KaydetVazgec) << "Eşitle"
                                      << "Eşitle" << true;
        QTest::newRow("tamam") << int(F::Dugmeler::TamamVazgec) << ""
                               << "Tamam" << true;
        // The same pair without emphasis: the button then has no object name and must not be
        // painted in the accent colour.
        QTest::newRow("tamam, düz") << int(F::Dugmeler::TamamVazgec) << ""
                                    << "Tamam" << false;
    }
    void cerceve()
    {
        QFETCH(int, tur);
        QFETCH(QString, yazi);
        QFETCH(QString, gorunen);
        QFETCH(bool, birincil);
        QDialog d;
        QVBoxLayout* lay = F::dikey_duzen(&d);
        QCOMPARE(d.layout(), lay);
        QCOMPARE(lay->contentsMargins(), QMargins(22, 18, 22, 16));
        QLabel* e = F::aciklama_etiketi(QStringLiteral("Uzun bir açıklama satırı"));
        QCOMPARE(e->objectName(), tema::sinif::ETIKET);
        QVERIFY(e->wordWrap());
        lay->addWidget(e);
        QFormLayout* form = F::form_duzeni();
        QCOMPARE(form->verticalSpacing(), 9);
        lay->addLayout(form);
        // denetim counts how often the check ran and gecer decides whether it accepts. The lambda
        // holds both by reference, so the test can change the outcome between two clicks.
        int denetim = 0;
        bool gecer = false;
        QDialogButtonBox* kutu = F::dugme_kutusu(
            &d,
            [&] {
                ++denetim;
                if (gecer)
                    d.accept();
            },
            yazi, F::Dugmeler(tur), birincil);
        lay->addWidget(kutu);
        // The two kinds use different standard buttons, so the one to look up follows from the
        // kind; asking for the wrong one would return null.
        const auto evet_turu =
            F::Dugmeler(tur) == F::Dugmeler::KaydetVazgec ? QDialogButtonBox::Save : QDialogButtonBox::Ok;
        QPushButton* evet = kutu->button(evet_turu);
        QVERIFY(evet);
        QCOMPARE(evet->text(), gorunen);
        QCOMPARE(kutu->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Vazgeç"));
        QCOMPARE(evet->objectName(), birincil ? tema::sinif::BIRINCIL : QString());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        test::resim_kaydet(&d, QStringLiteral("cerceve"));
        // The primary look is the accent gradient; a plain button is light grey or white.
        const QImage r = test::resim(evet);
        const QColor orta = r.pixelColor(r.width() / 2, 3);
        // Grey and white have nearly equal channels, so blue leads red by more than 60 only under
        // the accent colour. Comparing with birincil checks both directions: the look is there
        // when wanted and absent otherwise.
        QCOMPARE(orta.blue() > orta.red() + 60, birincil);

        evet->click();
        // The check ran once and didn't accept, so the dialog is still open; the button must not
        // close it by itself.
        QCOMPARE(denetim, 1);
        QVERIFY(d.isVisible());
        gecer = true;
        evet->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));

        // The accepted dialog was closed, so it is shown again in order to try Cancel on the same
        // object.
        d.show();
        kutu->button(QDialogButtonBox::Cancel)->click();
        // The count is still the 2 from the accepting clicks, so cancelling doesn't run the check.
        // The result changing from Accepted to Rejected shows that the click took effect.
        QCOMPARE(denetim, 2);
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }

    // The keyboard order of the data-entry dialogs: each opens in its first
    // input row, Tab walks the rows as the form lists them (a date box through
    // its day, month and year first), then the buttons as they stand, and
    // comes back to the first row.
    void sekme_sirasi_data()
    {
        QTest::addColumn<QString>("pencere");
        // The entries are the short names mapped in adlar below, not the captions on screen.
        QTest::addColumn<QStringList>("sira");
        QTest::newRow("yeni personel") << "personel"
                                       << QStringList{"ad", "gorev", "tel", "giris", "rirevor", "devir", "notlar"};
        // An existing person is edited without the rirevor and devir rows that a new one has, so
        // Tab goes from giris straight to notlar.
        QTest::newRow("personeli düzenle")
            << "personel düzenle" << QStringList{"ad", "gorev", "tel", "giris", "notlar"};
        QTest::newRow("ödeme") << "ödeme" << QStringList{"t", "y", "s", "a"};
        QTest::newRow("ödeme, kişi listeli") << "ödeme listeli" << QStringList{"k", "t", "y", "s", "a"};
        QTest::newRow("vodeder artışı") << "artış" << QStringList{"t", "y"};
        QTest::newRow("düzeltme") << "düzeltme" << QStringList{"t", "yon", "y", "a"};
        QTest::newRow("alacağı eşitle") << "eşitle" << QStringList{"g", "t", "a"};
    }
    void sekme_sirasi()
    {
        QFETCH(QString, pencere);
        QFETCH(QStringList, sira);
        const qint64 pid = P::ekle(f->v(), QStringLiteral("Zeynep Kaya"), 200000, QStringLiteral("2026-01-05"));
        std::unique_ptr<QDialog> d;
        QHash<const QWidget*, QString> adlar;
        // Each branch keeps a typed pointer for reaching the input widgets, while d owns the
        // dialog through its base class.
        if (pencere.startsWith(QStringLiteral("personel"))) {
            auto* p = new F::PersonelFormu(
                f->v(), pencere.endsWith(QStringLiteral("düzenle")) ? std::optional<qint64>(pid) : std::nullopt);
            d.reset(p);
            adlar = {{p->ad, "ad"},           {p->gorev, "gorev"}, {p->tel, "tel"},      {p->giris, "giris"},
                     {p->rirevor, "rirevor"}, {p->devir, "devir"}, {p->notlar, "notlar"}};
        } else if (pencere.startsWith(QStringLiteral("ödeme"))) {
            const auto kisiler = pencere.endsWith(QStringLiteral("listeli"))
                                     ? std::optional<QList<P::PersonelKaydi>>(P::liste(f->v()))
                                     : std::nullopt;
            auto* o = new F::OdemeFormu(QStringLiteral("Zeynep Kaya"), nullptr, kisiler, qint64(150000));
            d.reset(o);
            adlar = {{o->k, "k"}, {o->t, "t"}, {o->y, "y"}, {o->s, "s"}, {o->a, "a"}};
        } else if (pencere == QStringLiteral("artış")) {
            auto* r = new F::RirevorArtisFormu(f->v(), pid);
            d.reset(r);
            adlar = {{r->t, "t"}, {r->y, "y"}};
        } else if (pencere == QStringLiteral("düzeltme")) {
            auto* z = new F::DuzeltmeFormu(QStringLiteral("Zeynep Kaya"));
            d.reset(z);
            adlar = {{z->t, "t"}, {z->yon, "yon"}, {z->y, "y"}, {z->a, "a"}};
        } else {
            auto* e = new F::EsitleFormu(f->v(), pid);
            d.reset(e);
            adlar = {{e->g, "g"}, {e->t, "t"}, {e->a, "a"}};
        }
        // The buttons in the order they stand, left to right.
        QList<QAbstractButton*> dugmeler = d->findChild<QDialogButtonBox*>()->buttons();
        std::sort(dugmeler.begin(), dugmeler.end(),
                  [](const QAbstractButton* a, const QAbstractButton* b) { return a->x() < b->x(); });
        QStringList beklenen = sira;
        for (const QAbstractButton* b : dugmeler)
            beklenen << b->text();
        // The first row is appended once more to close the circle. Two rows and two buttons, for
        // example, would make five entries and four moves.
        beklenen << sira.first();
        // Turns the focused widget into something readable in a failed comparison: a button by its
        // caption, an input by its short name, another widget by its class, and "(yok)" when
        // nothing has the focus.
        auto ad = [&](const QWidget* w) {
            if (!w)
                return QStringLiteral("(yok)");
            if (const auto* b = qobject_cast<const QAbstractButton*>(w))
                return b->text();
            return adlar.value(w, QString::fromLatin1(w->metaObject()->className()));
        };

        d->show();
        // QApplication::focusWidget() belongs to the active window, so the walk can't start before
        // the dialog is active.
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        test::resim_kaydet(d.get(), QStringLiteral("acilis"));
        auto gez = [&](Qt::Key tus) {
            // The walk begins with the widget that has the focus already, before a key is pressed,
            // which also checks where the dialog opens.
            QStringList gezilen{ad(QApplication::focusWidget())};
            for (qsizetype i = 1; i < beklenen.size(); ++i) {
                // A date box takes Tab through its sections: at most three presses in one place.
                QWidget* once = QApplication::focusWidget();
                // The loop ends as soon as the focus has moved, so a plain field takes one press
                // and a date box up to three, for day, month and year. The cap also ends the walk
                // when the focus is stuck: the same name then appears twice in the list.
                for (int bas = 0; bas < 3 && QApplication::focusWidget() == once; ++bas)
                    QTest::keyClick(QApplication::focusWidget(), tus);
                gezilen << ad(QApplication::focusWidget());
            }
            return gezilen;
        };
        QCOMPARE(gez(Qt::Key_Tab), beklenen);
        // Shift+Tab walks the same way back.
        std::reverse(beklenen.begin(), beklenen.end());
        // The forward walk ended on the first row, which is also where the reversed list begins,
        // so the way back starts without setting the focus again.
        QCOMPARE(gez(Qt::Key_Backtab), beklenen);
        // Walking over the buttons must not have triggered one of them.
        QVERIFY(d->isVisible());
    }

    // The limit on amounts in every form and field that takes one: the limit
    // itself is taken, anything beyond it (after rounding to the kuruş) is
    // refused in the form's warning box with the sentence that names it, and
    // nothing is stored or left for the opener.
    void tutar_siniri_data()
    {
        QTest::addColumn<QString>("pencere");
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<qint64>("kurus"); // stored, or left for the opener; 0: refused
        const qint64 s = H::EN_BUYUK_TUTAR;
        QTest::newRow("yevmiye, sınırda") << "personel"
                                          << "yevmiye"
                                          << "1.000.000.000" << s;
        QTest::newRow("yevmiye, bir kuruş fazla") << "personel"
                                                  << "yevmiye"
                                                  << "1.000.000.000,01" << qint64(0);
        // The opening balance takes a sign, so the limit is tried at both ends for this field.
        QTest::newRow("devreden, eksi sınırda") << "personel"
                                                << "devir"
                                                << "-1.000.000.000" << -s;
        QTest::newRow("devreden, eksi bir kuruş fazla") << "personel"
                                                        << "devir"
                                                        << "−1.000.000.000,01" << qint64(0);
        QTest::newRow("devreden, artı bir kuruş fazla") << "personel"
                                                        << "devir"
                                                        << "+1.000.000.000,01" << qint64(0);
        QTest::newRow("ödeme, sınırda") << "ödeme"
                                        << "tutar"
                                        << "1.000.000.000,00 ₺" << s;
        // The extra 0,4 kuruş rounds down to exactly the limit, so the amount is taken.
        QTest::newRow("ödeme, yuvarlanınca sınırda") << "ödeme"
                                                     << "tutar"
                                                     << "1.000.000.000,004" << s;
        QTest::newRow("ödeme, yuvarlanınca fazla") << "ödeme"
                                                   << "tutar"
                                                   << "1.000.000.000,005" << qint64(0);
        QTest::newRow("vodeder artışı, sınırda") << "artış"
                                                 << "yevmiye"
                                                 << "1000000000" << s;
        QTest::newRow("vodeder artışı, bir kuruş fazla") << "artış"
                                                         << "yevmiye"
                                                         << "1000000000,01" << qint64(0);
        // The negative result comes from the direction the test selects further down, not from the
        // typed text.
        QTest::newRow("düzeltme, sınırda") << "düzeltme"
                                           << "tutar"
                                           << "1.000.000.000" << -s;
        QTest::newRow("düzeltme, bir lira fazla") << "düzeltme"
                                                  << "tutar"
                                                  << "1.000.000.001" << qint64(0);
        QTest::newRow("eşitle, eksi sınırda") << "eşitle"
                                              << "gercek"
                                              << "-1.000.000.000" << -s;
        QTest::newRow("eşitle, bir kuruş fazla") << "eşitle"
                                                 << "gercek"
                                                 << "1.000.000.000,01" << qint64(0);
        // Some 10^22 kuruş doesn't fit in 64 bits. The user must still see the sentence about the
        // limit, as for an amount that is one kuruş too large.
        QTest::newRow("eşitle, 64 biti aşan") << "eşitle"
                                              << "gercek"
                                              << "-99999999999999999999" << qint64(0);
    }
    // Builds the dialog named by the row, puts the text in the field under test and valid values
    // in the others, so the amount alone decides. The branches also record how to confirm and
    // where the result ends up, which lets the refusing and accepting halves below serve all the
    // dialogs.
    void tutar_siniri()
    {
        QFETCH(QString, pencere);
        QFETCH(QString, alan);
        QFETCH(QString, metin);
        QFETCH(qint64, kurus);
        const qint64 pid = P::ekle(f->v(), QStringLiteral("Zeynep Kaya"), 200000, QStringLiteral("2026-01-05"));
        const QStringList once = test::tablolar(f->v());
        std::unique_ptr<QDialog> d;
        QString dugme = QStringLiteral("Kaydet");
        bool soru = false;                 // asks before it stores
        std::function<qint64()> sonuc;     // what it stored or left, once accepted
        const qint64* birakilan = nullptr; // the result member of a dialog its opener stores from
        if (pencere == QStringLiteral("personel")) {
            auto* p = new F::PersonelFormu(f->v());
            d.reset(p);
            p->ad->setText(QStringLiteral("Ali Can"));
            // The field that isn't under test gets a harmless value: a valid wage, or an empty
            // opening balance.
            p->rirevor->setText(alan == QStringLiteral("yevmiye") ? metin : QStringLiteral("2.000"));
            p->devir->setText(alan == QStringLiteral("devir") ? metin : QString());
            // A new person is confirmed by a question just in the rows that fill in the opening
            // balance.
            soru = alan == QStringLiteral("devir");
            // The function runs after acceptance, when p->pid has been set; reading the id at this
            // point would be too early. soru is copied and tells which of the two fields to read
            // back. value(0) gives an empty record instead of failing on an empty list.
            sonuc = [this, p, soru] {
                return soru ? D::liste(f->v(), *p->pid).value(0).tutar
                            : P::rirevor(f->v(), *p->pid, QDate(2026, 10, 25));
            };
        } else if (pencere == QStringLiteral("ödeme")) {
            auto* o = new F::OdemeFormu(QStringLiteral("Zeynep Kaya"));
            d.reset(o);
            o->y->setText(metin);
            o->s->setCurrentIndex(1);
            // The pointer leads into the dialog and stays valid as long as d holds it.
            birakilan = &o->tutar;
        } else if (pencere == QStringLiteral("artış")) {
            auto* r = new F::RirevorArtisFormu(f->v(), pid);
            d.reset(r);
            r->t->setDate(QDate(2026, 3, 1));
            r->y->setText(metin);
            dugme = QStringLiteral("Artışı kaydet");
            soru = true;
            // The wage is asked for on the very day the raise starts, 2026-03-01; a day earlier
            // the 200000 stored at the beginning would still apply.
            sonuc = [this, pid] { return P::rirevor(f->v(), pid, QDate(2026, 3, 1)); };
        } else if (pencere == QStringLiteral("düzeltme")) {
            auto* z = new F::DuzeltmeFormu(QStringLiteral("Zeynep Kaya"));
            d.reset(z);
            z->yon->setCurrentIndex(2); // "Alacağı azalt (−)"
            z->y->setText(metin);
            z->a->setText(QStringLiteral("neden"));
            birakilan = &z->tutar;
        } else {
            auto* e = new F::EsitleFormu(f->v(), pid);
            d.reset(e);
            e->g->setText(metin);
            e->a->setText(QStringLiteral("neden"));
            dugme = QStringLiteral("Eşitle");
            soru = true;
            // The balance after the correction is read, not the correction itself, so the typed
            // amount is expected back whatever the balance was before.
            sonuc = [this, pid] { return PU::ozet(f->v(), pid).kalan; };
        }
        // For dialogs whose opener does the storing, the result is read from the member. This
        // gives the accepting half one way to ask for the amount, evaluated only when called.
        if (birakilan)
            sonuc = [birakilan] { return *birakilan; };
        d->show();

        // A refused row must show the warning, keep the dialog open and leave the tables alone,
        // even in the dialogs that normally ask a question first.
        if (kurus == 0) {
            const auto b = test::bas_yanitla(d.get(), dugme);
            QCOMPARE(b.metin, QStringLiteral("Tutar çok büyük: en çok 1.000.000.000,00 ₺ yazılabilir."));
            // The text is compared with the literal and with the shared function, so the wording
            // is pinned and the form can't drift from the common sentence.
            QCOMPARE(b.metin, H::tutar_siniri_yazisi());
            QCOMPARE(b.simge, QMessageBox::Warning);
            QVERIFY(d->isVisible());
            QCOMPARE(d->result(), int(QDialog::Rejected));
            QCOMPARE(test::tablolar(f->v()), once);
            // A dialog that stores nothing itself would pass the table check in any case, so its
            // result member is checked too.
            if (birakilan)
                QCOMPARE(*birakilan, qint64(0));
            return;
        }
        // Dialogs that ask must show a question, not a warning, and get Yes; the others have to
        // finish without a box.
        if (soru)
            QCOMPARE(test::bas_yanitla(d.get(), dugme, QMessageBox::Yes).simge, QMessageBox::Question);
        else
            QVERIFY(test::bas_kutusuz(d.get(), dugme));
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QCOMPARE(sonuc(), kurus);
    }

    void dialog_formu()
    {
        QDialog d;
        QFormLayout* form = F::dialog_formu(&d);
        // Here the form is the dialog's own layout, whereas the frame in cerceve nests a form in a
        // vertical layout. The margins are slightly smaller, and the row spacing of 9 is the same.
        QCOMPARE(d.layout(), form);
        QCOMPARE(form->contentsMargins(), QMargins(20, 16, 20, 14));
        QCOMPARE(form->verticalSpacing(), 9);
    }
};

ZELVORANT_PENCERE_TESTI(GirdilerTesti)
#include "girdiler_testi.moc"
