// The overtime prompt: its start value from the stored minutes, what it hands
// back, and every way of leaving it without a value.
#include "arayuz/formlar/mesai_suresi.h"
#include "arayuz/ortak/pencere_kiti.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// A ready heading for the tests that look only at the value; gorunum() passes its own.
const QString BASLIK = QStringLiteral("Ayşe Kaya — 25 Ekim 2026, Pazar");

// The prompt's parts, found the way a user sees them.
struct Istem
{
    // The pointers stay null when the widget is not a dialog or a part is absent, so callers
    // verify them before use.
    QDialog* d = nullptr;
    QDoubleSpinBox* saat = nullptr;
    QDialogButtonBox* dugmeler = nullptr;
};

Istem parcalar(QWidget* w)
{
    Istem i;
    i.d = qobject_cast<QDialog*>(w);
    if (i.d) {
        i.saat = i.d->findChild<QDoubleSpinBox*>();
        i.dugmeler = i.d->findChild<QDialogButtonBox*>();
    }
    return i;
}

} // namespace

// The prompt blocks its caller, so each test registers a handler that inspects and leaves it, then
// calls mesai_suresi_al and checks the optional it returns. The database is not consulted: the
// stored minutes arrive as an argument.
class MesaiSuresiTesti : public QObject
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

    // The start value is the stored minutes in hours, held in 0.5–16 and to
    // the nearest tenth; accepting hands back whole minutes of that value.
    void kabul_data()
    {
        QTest::addColumn<qint64>("onceki");
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("gorunen");
        QTest::addColumn<int>("sonuc");
        // Zero means no overtime yet and starts at a full hour; it is not raised to the 0.5
        // minimum like other small values.
        QTest::newRow("kayıt yok") << qint64(0) << QString() << "1,0 saat" << 60;
        // 20 minutes are a third of an hour, which is below the minimum, so 0,5 is shown and 30
        // comes back.
        QTest::newRow("20 dk") << qint64(20) << QString() << "0,5 saat" << 30;
        QTest::newRow("90 dk") << qint64(90) << QString() << "1,5 saat" << 90;
        // 100 / 60 is 1.67, shown as 1,7. Accepting it unchanged returns 1.7 × 60 = 102, not the
        // original 100.
        QTest::newRow("100 dk") << qint64(100) << QString() << "1,7 saat" << 102;
        // 1200 minutes would be 20 hours; the limit of 16 turns them into 960.
        QTest::newRow("1200 dk") << qint64(1200) << QString() << "16,0 saat" << 960;
        // A negative value is not treated as missing: it is raised to the minimum of half an hour.
        QTest::newRow("eksi") << qint64(-30) << QString() << "0,5 saat" << 30;
        // Typed values use the decimal comma, like the text shown. Here 7.3 × 60 gives 438,
        // whatever the start value was.
        QTest::newRow("7,3 yazıldı") << qint64(0) << "7,3"
                                     << "1,0 saat" << 438;
        QTest::newRow("1,3 yazıldı") << qint64(90) << "1,3"
                                     << "1,5 saat" << 78;
        // 4.1 × 60 is 245.99999999999997 in floating point: rounded, not cut.
        QTest::newRow("4,1 yazıldı") << qint64(0) << "4,1"
                                     << "1,0 saat" << 246;
        // The upper limit itself can be typed and is accepted: 16 × 60 = 960.
        QTest::newRow("16 yazıldı") << qint64(0) << "16"
                                    << "1,0 saat" << 960;
    }
    void kabul()
    {
        QFETCH(qint64, onceki);
        QFETCH(QString, yazilan);
        QFETCH(QString, gorunen);
        QFETCH(int, sonuc);
        QString ilk;
        test::sonraki_kutu([&](QWidget* w) {
            const Istem i = parcalar(w);
            QVERIFY(i.saat && i.dugmeler);
            // Read before typing, since it has to hold the start value and not the typed one.
            ilk = i.saat->text();
            if (!yazilan.isEmpty()) {
                // Selecting the text first makes the typed digits replace the start value instead
                // of being added to it.
                i.saat->selectAll();
                QTest::keyClicks(i.saat, yazilan);
            }
            i.dugmeler->button(QDialogButtonBox::Ok)->click();
        });
        const std::optional<int> dk = F::mesai_suresi_al(nullptr, BASLIK, onceki);
        QCOMPARE(ilk, gorunen);
        QCOMPARE(dk, std::optional<int>(sonuc));
    }

    // Whatever was typed: Cancel, Escape and the close button give no value.
    void vazgec_data()
    {
        QTest::addColumn<QString>("nasil");
        QTest::newRow("Vazgeç") << "vazgec";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("kapat") << "kapat";
    }
    void vazgec()
    {
        QFETCH(QString, nasil);
        test::sonraki_kutu([&](QWidget* w) {
            const Istem i = parcalar(w);
            QVERIFY(i.saat && i.dugmeler);
            i.saat->selectAll();
            QTest::keyClicks(i.saat, QStringLiteral("3"));
            // Proves that the typing reached the field, so the missing result below comes from how
            // the prompt was left.
            QCOMPARE(i.saat->value(), 3.0);
            if (nasil == QLatin1String("vazgec"))
                i.dugmeler->button(QDialogButtonBox::Cancel)->click();
            else if (nasil == QLatin1String("escape"))
                QTest::keyClick(w, Qt::Key_Escape);
            else
                w->close();
        });
        // Called with 90 stored, so handing back either the start value or the typed 3 hours would
        // fail.
        QCOMPARE(F::mesai_suresi_al(nullptr, BASLIK, 90), std::nullopt);
    }

    void gorunum()
    {
        QWidget ust;
        // Holds both a tag and an ampersand, so a label that interpreted its text would not show
        // the name as written.
        const QString ad = QStringLiteral("<b>Ali</b> & Veli — 4 Mart 2026, Çarşamba");
        test::sonraki_kutu([&](QWidget* w) {
            const Istem i = parcalar(w);
            QVERIFY(i.d && i.saat && i.dugmeler);
            QCOMPARE(i.d->parentWidget(), &ust);
            QCOMPARE(i.d->windowTitle(), QStringLiteral("Mesai süresi"));

            auto* form = qobject_cast<QFormLayout*>(i.d->layout());
            QVERIFY(form);
            QCOMPARE(form->contentsMargins(), QMargins(20, 16, 20, 14));
            // Three rows are expected: the heading across both columns, the label with its field,
            // and the buttons across both columns.
            QCOMPARE(form->rowCount(), 3);
            auto* aciklama = qobject_cast<QLabel*>(form->itemAt(0, QFormLayout::SpanningRole)->widget());
            QVERIFY(aciklama);
            QCOMPARE(aciklama->text(), ad);
            QCOMPARE(aciklama->textFormat(), Qt::PlainText); // a name is never markup
            QVERIFY(!aciklama->wordWrap());
            QCOMPARE(aciklama->objectName(), QString());
            auto* etiket = qobject_cast<QLabel*>(form->itemAt(1, QFormLayout::LabelRole)->widget());
            QVERIFY(etiket);
            QCOMPARE(etiket->text(), QStringLiteral("Mesai"));
            QCOMPARE(form->itemAt(1, QFormLayout::FieldRole)->widget(), i.saat);
            QCOMPARE(form->itemAt(2, QFormLayout::SpanningRole)->widget(), i.dugmeler);

            // The same limits that the rows of kabul_data() run into at 30 and 960 minutes.
            QCOMPARE(i.saat->minimum(), 0.5);
            QCOMPARE(i.saat->maximum(), 16.0);
            QCOMPARE(i.saat->singleStep(), 0.5);
            QCOMPARE(i.saat->decimals(), 1);
            QCOMPARE(i.saat->suffix(), QStringLiteral(" saat"));

            const auto butun = i.dugmeler->buttons();
            QCOMPARE(butun.size(), 2);
            QCOMPARE(i.dugmeler->button(QDialogButtonBox::Ok)->text(), QStringLiteral("Tamam"));
            QCOMPARE(i.dugmeler->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Vazgeç"));
            for (QAbstractButton* b : butun)
                QCOMPARE(b->objectName(), QString());

            // The lowest step is half an hour: the arrows never reach 0.
            i.saat->setValue(0.5);
            // One step down from 0.5 would be 0; the minimum holds the value where it is.
            QTest::keyClick(i.saat, Qt::Key_Down);
            QCOMPARE(i.saat->value(), 0.5);
            i.dugmeler->button(QDialogButtonBox::Ok)->click();
        });
        // Called without stored minutes. The handler left the field at 0.5, so 0.5 × 60 = 30 comes
        // back.
        QCOMPARE(F::mesai_suresi_al(&ust, ad), std::optional<int>(30));
    }
};

// As in any .cpp that declares a Q_OBJECT class, the moc output is included after the class.
ZELVORANT_PENCERE_TESTI(MesaiSuresiTesti)
#include "mesai_suresi_testi.moc"
