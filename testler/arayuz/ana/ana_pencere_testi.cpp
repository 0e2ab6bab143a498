// The main window's frame, geometry and status line, the personnel list with
// its refresh (order, counter, selection kept, the empty state), and the
// window on small screens.
#include "ana_ortak.h"
#include "arayuz/ana/ana_pencere.h"
#include "arayuz/aylik.h"
#include "arayuz/hucre.h"
#include "arayuz/ortak/pencere_kiti.h"
#include "arayuz/sade.h"
#include "arayuz/tema.h"
#include "baslat/hata_kancasi.h"
#include "cekirdek/duzeltme.h"
#include "cekirdek/odeme.h"
#include "cekirdek/personel.h"
#include "cekirdek/puantaj.h"
#include "yapilandirma.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

using ana::AnaPencere;

using test::satirlar;
using test::secili_id;

namespace {

// Returns the new person's id. It takes the start date before rirevor, the reverse of P::ekle, so
// a test can change the date alone and keep 100000.
qint64 kisi(veri::Veri& v, const QString& ad, const QString& giris = QStringLiteral("2026-01-05"),
            qint64 rirevor = 100000)
{
    return P::ekle(v, ad, rirevor, giris);
}

// Looks at direct children only, so for the centre widget it gives the header's buttons and leaves
// out those nested in the tabs. The texts come in the order the buttons became children of kok,
// and the callers compare that order too.
QStringList dugme_yazilari(QWidget* kok)
{
    QStringList s;
    for (auto* b : kok->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        s << b->text();
    return s;
}

// Set in the copy of this program that runs a small-screen case.
constexpr char KUCUK_EKRAN[] = "ZELVORANT_KUCUK_EKRAN";

// The offscreen screen's size is fixed when a program starts: runs the current
// test function's current row in a copy of this program on a screen of that size.
bool ekranda_calistir(const QSize& ekran)
{
    // The directory and the screen file in it go away when this function returns, so both outlive
    // the child process, which reads the file as it starts.
    QTemporaryDir d;
    QFile ayar(d.filePath(QStringLiteral("ekran.json")));
    if (!ayar.open(QIODevice::WriteOnly))
        return false;
    ayar.write(QStringLiteral(R"({"screens": [{"name": "kucuk", "width": %1, "height": %2}]})")
                   .arg(ekran.width())
                   .arg(ekran.height())
                   .toUtf8());
    // Closing flushes the text to disk. The child opens the file by name, so this has to come
    // before the start.
    ayar.close();
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    // Marks the child. kucuk_ekran reads the variable to tell a wrong screen size in the child,
    // which is a failure, from one in the first process, which is the reason to start a copy.
    ortam.insert(QString::fromLatin1(KUCUK_EKRAN), QStringLiteral("1"));
    p.setProcessEnvironment(ortam);
    // The last argument picks one function and one data row, for example kucuk_ekran:1280x800, so
    // the child runs that case and not the whole class.
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("-platform"), QStringLiteral("offscreen:configfile=") + ayar.fileName(),
             QString::fromLatin1(QTest::currentTestFunction()) + u':' + QString::fromUtf8(QTest::currentDataTag())});
    // False when the program could not start or was still running after 120 seconds. In the second
    // case QProcess kills the child when p is destroyed.
    const bool bitti = p.waitForFinished(120000);
    const QString cikti = QString::fromLocal8Bit(p.readAll());
    // Exit code 0 is not enough: the output must hold a PASS line as well. In the other cases the
    // child's merged output goes to the log below, as the caller sees nothing but false.
    if (bitti && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 &&
        cikti.contains(QStringLiteral("PASS   : ")))
        return true;
    qWarning().noquote() << cikti;
    return false;
}

// What a user could not see or reach in kok as it stands: a control outside
// the window or outside a widget that holds it, a label whose text is cut, a
// button narrower than it may be. Scrolled content is left alone.
QStringList erisilemeyen(QWidget* kok)
{
    QStringList s;
    // Names a widget for the report by its class, with the text for labels and buttons, since many
    // of them carry no object name.
    const auto ad = [](QWidget* w) {
        QString a = QString::fromLatin1(w->metaObject()->className());
        if (auto* l = qobject_cast<QLabel*>(w))
            a += QStringLiteral(" “") + l->text() + QStringLiteral("”");
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            a += QStringLiteral(" “") + b->text() + QStringLiteral("”");
        return a;
    };
    // Separate windows such as menus have their own place on the screen and are passed over.
    // isVisibleTo also drops the pages of tabs not selected, so a caller has to select each tab in
    // turn and call again.
    for (QWidget* w : kok->findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisibleTo(kok))
            continue;
        // The walk starts at the parent, so a scroll area itself is still checked while what lies
        // inside it is skipped. Content there may rightly be larger than the part in view.
        bool kaydirilan = false;
        for (QWidget* u = w->parentWidget(); u && u != kok; u = u->parentWidget())
            if (qobject_cast<QAbstractScrollArea*>(u))
                kaydirilan = true;
        if (kaydirilan)
            continue;
        // Both rectangles are put in kok's coordinates, so a widget can be compared with each of
        // its ancestors, however deep it sits.
        const QRect yer(w->mapTo(kok, QPoint(0, 0)), w->size());
        // Goes up to and including kok and stops at the first ancestor that does not hold the
        // widget, so a widget is reported once. A button 60 wide at x 80 reaches 139; in a parent
        // covering 10 to 109 it is outside. A visible widget of size 0 by 0 is reported too,
        // because QRect::contains is false for a null rectangle.
        for (QWidget* u = w->parentWidget(); u; u = u->parentWidget()) {
            const QRect ust(u == kok ? QPoint(0, 0) : u->mapTo(kok, QPoint(0, 0)), u->size());
            if (!ust.contains(yer)) {
                s << ad(w) + QStringLiteral(" dışarıda");
                break;
            }
            if (u == kok)
                break;
        }
        // sade::KisaEtiket labels are exempt from the cut test. For a wrapped label the width is
        // given and the height must suffice for it; for a single line both sides must reach the
        // size hint.
        if (auto* l = qobject_cast<QLabel*>(w); l && !qobject_cast<sade::KisaEtiket*>(l)) {
            const bool kesik = l->wordWrap()
                                   ? l->height() < l->heightForWidth(l->width())
                                   : l->width() < l->sizeHint().width() || l->height() < l->sizeHint().height();
            if (kesik)
                s << ad(w) + QStringLiteral(" kesik");
        } else if (auto* b = qobject_cast<QAbstractButton*>(w);
                   b && b->width() < (b->minimumWidth() > 0 ? b->minimumWidth() : b->minimumSizeHint().width())) {
            // An explicit minimum width, such as the 130 of odeme_b, takes precedence; without one
            // the button is measured against its own minimum size hint.
            s << ad(w) + QStringLiteral(" dar");
        }
    }
    return s;
}

} // namespace

// Each test builds its own Fikstur and then a window on its data, acts on the window through its
// members and compares what the widgets hold. The fixture is declared before the window
// throughout, so the window is destroyed first and does not outlive the data it works on. Most
// tests never show the window; those that ask for visibility or laid-out sizes show it and wait
// for exposure.
class AnaPencereTesti : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and each data row. geometri stores a window geometry under these
    // settings, and without the clearing a later window would open at 640x480 instead of its first
    // size.
    void init() { QSettings(ana::AYAR_KURULUS, ana::AYAR_UYGULAMA).clear(); }
    void cleanup() { KANCA_BOS(); }

    // Checks the window as the constructor leaves it: not shown, with no controller and, as the
    // roll is empty, with no person selected.
    void cerceve()
    {
        test::Fikstur f;
        AnaPencere w(f.v(), nullptr);
        QVERIFY(!w.isVisible());
        QVERIFY(!w.parentWidget());
        QCOMPARE(w.windowTitle(), QStringLiteral("Zelvorant Vodeder 1.3"));
        QVERIFY(!w.cikiyor);
        QVERIFY(!w.pid);
        QVERIFY(!w.denetleyici);

        QWidget* merkez = w.centralWidget();
        QCOMPARE(merkez->objectName(), QStringLiteral("merkez"));
        auto* lay = qobject_cast<QVBoxLayout*>(merkez->layout());
        QVERIFY(lay);
        QCOMPARE(lay->contentsMargins(), QMargins(18, 14, 18, 10));
        QCOMPARE(lay->spacing(), 12);
        QCOMPARE(lay->stretch(lay->indexOf(w.ana_sekme)), 1);

        // Header: the logo, the title column and six buttons, in order.
        QCOMPARE(dugme_yazilari(merkez), (QStringList{"Bugünü işaretle", "Ödemeler", "Excel'den aktar", "Excel'e çıktı",
                                                      "Ayarlar", "Güncellemeleri denetle…"}));
        // The comparison above has settled the number and order of the buttons, and a failed
        // QCOMPARE leaves the test, so the indexes 0 to 5 used from here on are valid.
        const auto dugmeler = merkez->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
        QCOMPARE(dugmeler.at(0), w.bugun_b);
        QCOMPARE(w.bugun_b->objectName(), QStringLiteral("birincil"));
        // Only the first button carries a style name; the other five must keep the plain look.
        for (int i = 1; i < 6; ++i)
            QVERIFY2(dugmeler.at(i)->objectName().isEmpty(), qPrintable(dugmeler.at(i)->text()));
        for (int i = 0; i < 5; ++i)
            QVERIFY(!dugmeler.at(i)->icon().isNull());
        QVERIFY(dugmeler.at(5)->icon().isNull());
        QCOMPARE(dugmeler.at(1)->toolTip(), QStringLiteral("Tüm personelin ödemeleri"));
        QCOMPARE(dugmeler.at(5)->toolTip(), QStringLiteral(ZELVORANT_ALAN_ADI) + "'da yeni sürüm var mı bakar");
        auto* baslik = merkez->findChild<QLabel*>(QStringLiteral("baslik"));
        QVERIFY(baslik);
        QCOMPARE(baslik->text(), QStringLiteral("Zelvorant Vodeder"));
        QCOMPARE(w.alt_baslik->objectName(), QStringLiteral("alt_baslik"));

        // Tabs.
        QCOMPARE(w.ana_sekme->count(), 2);
        QCOMPARE(w.ana_sekme->tabText(0), QStringLiteral("Aylık puantaj (tüm personel)"));
        QCOMPARE(w.ana_sekme->tabText(1), QStringLiteral("Personel"));
        QVERIFY(qobject_cast<QSplitter*>(w.ana_sekme->widget(1)));
        QCOMPARE(w.sekme->count(), 4);
        QCOMPARE(w.sekme->tabText(0), QStringLiteral("Yıllık çizelge"));
        QCOMPARE(w.sekme->tabText(1), QStringLiteral("Ödemeler"));
        QCOMPARE(w.sekme->tabText(2), QStringLiteral("Vodeder"));
        QCOMPARE(w.sekme->tabText(3), QStringLiteral("Düzeltmeler"));

        // The status bar holds only the status text, stretched.
        QCOMPARE(w.statusBar(), w.durum);
        QCOMPARE(w.durum->findChildren<QLabel*>(Qt::FindDirectChildrenOnly).size(), 1);
        QCOMPARE(w.durum_yazi->parentWidget(), w.durum);
    }

    void kisiler_sekmesi()
    {
        test::Fikstur f;
        AnaPencere w(f.v(), nullptr);
        auto* bol = qobject_cast<QSplitter*>(w.ana_sekme->widget(1));
        QCOMPARE(bol->orientation(), Qt::Horizontal);
        QVERIFY(!bol->childrenCollapsible());
        QCOMPARE(bol->count(), 2);
        QCOMPARE(bol->widget(1), w.sag_yigin);
        auto* sol = qobject_cast<QFrame*>(bol->widget(0));
        QVERIFY(sol);
        QCOMPARE(sol->objectName(), QStringLiteral("panel"));
        QCOMPARE(sol->minimumWidth(), 230);
        QCOMPARE(w.sayac->objectName(), QStringLiteral("etiket"));
        QCOMPARE(w.liste->styleSheet(), ana::LISTE_QSS);
        QCOMPARE(w.pasif_goster->text(), QStringLiteral("Ayrılanları da göster"));
        QVERIFY(!w.pasif_goster->isChecked());
        QVERIFY(test::dugme(sol, QStringLiteral("Yeni personel")));

        QCOMPARE(w.sag->parentWidget(), w.sag_yigin);
        QCOMPARE(w.bos->parentWidget(), w.sag_yigin);
        QCOMPARE(w.bos->text(), QStringLiteral("Henüz personel yok.\n\n“Yeni personel” ile ekleyin ya da eski "
                                               "çizelgenizi\n“Excel'den aktar” ile getirin."));
        QCOMPARE(w.bos->alignment(), Qt::AlignCenter);
        QCOMPARE(w.bos->objectName(), QStringLiteral("alt_baslik"));

        QCOMPARE(w.kisi_bilgi->objectName(), QStringLiteral("alt_baslik"));
        // A font set by a style sheet is applied when the widget is polished, which normally
        // happens at the first show. This window is never shown, so the polishing is forced before
        // the font is read.
        w.kisi_ad->ensurePolished();
        QCOMPARE(w.kisi_ad->font().pointSize(), 15);
        QVERIFY(w.kisi_ad->font().bold());
        QCOMPARE(w.odeme_b->text(), QStringLiteral("Ödeme yap"));
        QCOMPARE(w.odeme_b->objectName(), QStringLiteral("yesil"));
        QCOMPARE(w.odeme_b->minimumWidth(), 130);
        QCOMPARE(w.duzenle_b->text(), QStringLiteral("Düzenle"));
        QCOMPARE(w.diger_b->text(), QStringLiteral("Diğer"));
        QCOMPARE(w.diger_b->menu(), w.diger_menu);
        // QPushButton::setMenu does not take ownership of the menu. With the window as parent, the
        // menu is destroyed along with it.
        QCOMPARE(w.diger_menu->parentWidget(), &w);

        QCOMPARE(w.k_kalan->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(w.k_kalan->toolTip(), QStringLiteral("Ödeme yapmak için tıklayın"));
        QCOMPARE(w.k_yil->findChild<QLabel*>(QStringLiteral("kart_baslik"))->text(), QStringLiteral("Bu yıl hak ediş"));
        QCOMPARE(w.k_odenen->findChild<QLabel*>(QStringLiteral("kart_baslik"))->text(),
                 QStringLiteral("Toplam ödenen"));
        QCOMPARE(w.k_kalan->findChild<QLabel*>(QStringLiteral("kart_baslik"))->text(), QStringLiteral("Kalan alacak"));
        QCOMPARE(w.k_yil->styleSheet(), tema::kart_qss(QStringLiteral("mavi")));
        QCOMPARE(w.k_odenen->styleSheet(), tema::kart_qss(QStringLiteral("yesil")));
        QCOMPARE(w.k_kalan->styleSheet(), tema::kart_qss(QStringLiteral("kirmizi")));

        // The buttons of the sub-tabs, in order, with their looks.
        QCOMPARE(dugme_yazilari(w.sekme->widget(1)), (QStringList{"Ödeme ekle", "Seçili ödemeyi sil"}));
        QCOMPARE(dugme_yazilari(w.sekme->widget(2)), (QStringList{"Vodeder artışı yap", "Seçili yevmiye kaydını sil"}));
        QCOMPARE(dugme_yazilari(w.sekme->widget(3)),
                 (QStringList{"Alacağı eşitle", "Düzeltme ekle", "Seçili düzeltmeyi sil"}));
        QCOMPARE(test::dugme(w.sekme->widget(1), "Seçili ödemeyi sil")->objectName(), QStringLiteral("tehlike"));
        QCOMPARE(test::dugme(w.sekme->widget(2), "Vodeder artışı yap")->objectName(), QStringLiteral("birincil"));
        QCOMPARE(test::dugme(w.sekme->widget(3), "Alacağı eşitle")->toolTip(),
                 QStringLiteral("Gerçek kalan alacağı yazın; fark düzeltme olarak kaydedilir"));

        // The three list tables.
        auto basliklar = [](QTableWidget* t) {
            QStringList s;
            for (int i = 0; i < t->columnCount(); ++i)
                s << t->horizontalHeaderItem(i)->text();
            return s;
        };
        QCOMPARE(basliklar(w.odemeler), (QStringList{"Tarih", "Tutar", "Şekil", "Açıklama"}));
        QCOMPARE(basliklar(w.yevmiyeler), (QStringList{"Geçerli olduğu tarih", "Günlük yevmiye", "Değişim", "Bitiş"}));
        QCOMPARE(basliklar(w.duzeltmeler), (QStringList{"Tarih", "Tür", "Tutar", "Açıklama", "Kaydedildi"}));
        QCOMPARE(w.odemeler->horizontalHeader()->sectionResizeMode(3), QHeaderView::Stretch);
        QCOMPARE(w.yevmiyeler->horizontalHeader()->sectionResizeMode(3), QHeaderView::Stretch);
        QCOMPARE(w.duzeltmeler->horizontalHeader()->sectionResizeMode(3), QHeaderView::Stretch);
        QCOMPARE(w.duzeltmeler->horizontalHeader()->sectionResizeMode(4), QHeaderView::ResizeToContents);
    }

    // The splitter has to respect the left panel's minimum of 230 in a narrow window and give all
    // extra width to the right side in a wide one.
    void dar_pencere()
    {
        test::Fikstur f;
        kisi(f.v(), QStringLiteral("Ali Kaya"));
        AnaPencere w(f.v(), nullptr);
        w.ana_sekme->setCurrentIndex(1);
        w.resize(600, 600);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* bol = qobject_cast<QSplitter*>(w.ana_sekme->widget(1));
        QVERIFY(bol->sizes().at(0) >= 230);
        QVERIFY(bol->sizes().at(1) > 0);
        const int sol = bol->sizes().at(0);
        w.resize(1400, 600);
        // The new sizes arrive through the event loop, hence the retrying check. Of 1400 pixels
        // the side margins of 18 leave 1364; with 230 on the left some 1130 remain, less the tab
        // frame and the handle, well above 700. If the left panel took a share of the gain, the
        // comparison after this would fail.
        QTRY_VERIFY(bol->sizes().at(1) > 700);
        QCOMPARE(bol->sizes().at(0), sol); // only the person side widens
    }

    void geometri_data()
    {
        QTest::addColumn<bool>("kayitli");
        QTest::newRow("ilk açılış") << false;
        QTest::newRow("kayıtlı boyut") << true;
    }
    void geometri()
    {
        QFETCH(bool, kayitli);
        test::Fikstur f;
        // Stores the geometry under the window's own key, then lets the first window go at the end
        // of the block, so the second one can get the size from the settings alone.
        if (kayitli) {
            AnaPencere once(f.v(), nullptr);
            once.setGeometry(40, 50, 640, 480);
            QSettings(ana::AYAR_KURULUS, ana::AYAR_UYGULAMA).setValue(ana::AYAR_PENCERE, once.saveGeometry());
        }
        AnaPencere w(f.v(), nullptr);
        if (kayitli) {
            QCOMPARE(w.size(), QSize(640, 480));
        } else {
            const QRect alan = QGuiApplication::primaryScreen()->availableGeometry();
            // The first size is 1480x820, cut to 30 less than the available area on each axis. An
            // area of 1280x800 gives 1250x770, while one of 1920x1080 leaves the full 1480x820.
            QCOMPARE(w.size(), QSize(std::min(1480, alan.width() - 30), std::min(820, alan.height() - 30)));
        }
    }

    // ---- small screens ----

    void kucuk_ekran_data()
    {
        QTest::addColumn<QSize>("ekran");
        QTest::newRow("1280x800") << QSize(1280, 800);
        QTest::newRow("1366x768") << QSize(1366, 768);
    }
    // At its first size the window lies on the screen, grows on no tab and
    // person, and has every control in sight, with a long name and duty, a
    // departed person and amounts of six figures on the roll.
    void kucuk_ekran()
    {
        QFETCH(QSize, ekran);
        // On a screen of another size the body is not run here; a child process runs this row and
        // its result becomes the result of this one. The variable is tested first, so a child that
        // did not get its size fails instead of starting yet another copy, and so on without end.
        if (QGuiApplication::primaryScreen()->size() != ekran) {
            QVERIFY2(!qEnvironmentVariableIsSet(KUCUK_EKRAN), "the screen was not given its size");
            QVERIFY(ekranda_calistir(ekran));
            return;
        }

        test::Fikstur f;
        const qint64 uzun = P::ekle(f.v(), QStringLiteral("Muhammed Mustafa Abdülkadir Karaosmanoğlu"), 245050,
                                    QStringLiteral("2025-01-06"), {}, QStringLiteral("Kalıp ve iskele ustabaşı"));
        // Two raises after the starting wage give the wage table several rows, so its columns are
        // laid out with real content.
        P::ucret_ekle(f.v(), uzun, QStringLiteral("2026-02-01"), 265000);
        P::ucret_ekle(f.v(), uzun, QStringLiteral("2026-04-01"), 285000);
        // February 2026 has 28 days, so every day of the month gets an entry and the year table
        // has one completely filled row.
        for (int g = 1; g <= 28; ++g)
            PU::tek_degistir(f.v(), uzun, QDate(2026, 2, g), QStringLiteral("mesai"), 150);
        PU::tek_degistir(f.v(), uzun, QDate(2026, 3, 2), QStringLiteral("yarim"));
        O::ekle(f.v(), uzun, QStringLiteral("2026-02-27"), 12000000, QStringLiteral("Havale"),
                QStringLiteral("şubat hak edişi ve geçmiş ayların farkı"));
        // One correction is negative and the next positive and of another kind, so the table has
        // to find room for a minus sign, long amounts and differing kinds.
        D::ekle(f.v(), uzun, QStringLiteral("2026-02-01"), -1234550, QStringLiteral("eksik yazılmış günler"));
        D::ekle(f.v(), uzun, QStringLiteral("2024-12-31"), 25000000, QStringLiteral("eski defter"),
                QStringLiteral("devir"));
        kisi(f.v(), QStringLiteral("Ali Kaya"));
        const qint64 ayrilan = kisi(f.v(), QStringLiteral("Zeynep Şahin"), QStringLiteral("2025-03-03"));
        P::pasif_yap(f.v(), ayrilan, QStringLiteral("2026-02-20"));

        AnaPencere w(f.v(), nullptr);
        const QRect alan = QGuiApplication::primaryScreen()->availableGeometry();
        // Both rows stay under the 1480x820 limit, so the available area alone decides. With the
        // whole screen available that is 1250x770 for 1280x800 and 1336x738 for 1366x768.
        const QSize ilk(alan.width() - 30, alan.height() - 30); // the designed first size, as it fits
        QCOMPARE(w.size(), ilk);
        // Brings Zeynep Şahin into the list, which then has three rows. With the four sub-tabs
        // that makes 12 views, and 13 with the monthly sheet.
        w.pasif_goster->setChecked(true);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        // Checks the window as it stands and returns an empty string when nothing is wrong,
        // otherwise the view's name followed by its faults. The name also serves for the saved
        // picture.
        const auto bak = [&](const QString& yer) {
            // Item views lay themselves out on a zero timer.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            // The pending layout requests were delivered just before, so the timers that run here
            // work with the new sizes. Measuring earlier would judge the geometry of the previous
            // tab.
            QCoreApplication::processEvents();
            test::resim_kaydet(&w, yer);
            QStringList s;
            // frameGeometry includes the window frame, so the frame must fit on the screen too.
            // The size is compared as well because a tab or person with a larger minimum size can
            // push the window wider or higher without any resize call.
            if (!alan.contains(w.frameGeometry()) || w.size() != ilk)
                s << QStringLiteral("pencere %1x%2").arg(w.width()).arg(w.height());
            s << erisilemeyen(&w);
            return s.isEmpty() ? QString() : yer + QStringLiteral(": ") + s.join(QStringLiteral("; "));
        };
        QStringList sorunlar;
        sorunlar << bak(QStringLiteral("aylik"));
        w.ana_sekme->setCurrentIndex(1);
        for (int r = 0; r < w.liste->count(); ++r) {
            w.liste->setCurrentRow(r);
            for (int s = 0; s < w.sekme->count(); ++s) {
                w.sekme->setCurrentIndex(s);
                sorunlar << bak(QStringLiteral("kisi%1_sekme%2").arg(r).arg(s));
            }
        }
        // Faults from all views are gathered before the test fails, so one run shows every bad
        // view. The empty strings of the good ones are removed first.
        sorunlar.removeAll(QString());
        QVERIFY2(sorunlar.isEmpty(), qPrintable(sorunlar.join(u'\n')));
    }

    void aylik_sekmesi()
    {
        test::Fikstur f;
        const qint64 ali = kisi(f.v(), QStringLiteral("Ali Kaya"));
        const qint64 veli = kisi(f.v(), QStringLiteral("Veli Can"));
        P::pasif_yap(f.v(), veli, QStringLiteral("2026-03-02"));
        AnaPencere w(f.v(), nullptr);
        QCOMPARE(w.ana_sekme->widget(0), w.aylik);
        QCOMPARE(w.ana_sekme->currentIndex(), 0);
        QCOMPARE(w.aylik->HUCRE.size(), hucre::HUCRE.size());
        QCOMPARE(w.aylik->GRI, hucre::GRI);
        QCOMPARE(w.aylik->TATIL, hucre::TATIL_ZEMIN);
        QVERIFY(qobject_cast<hucre::HucreCizici*>(w.aylik->tablo->itemDelegate()));
        QCOMPARE(w.aylik->yil, 2026);
        QCOMPARE(w.aylik->ay, 3);
        QVERIFY(w.aylik->degisti);

        // A double click on a departed person's name opens the person on tab 1.
        const int satir = int(std::find_if(w.aylik->kisiler.cbegin(), w.aylik->kisiler.cend(),
                                           [&](const P::PersonelKaydi& k) { return k.id == veli; }) -
                              w.aylik->kisiler.cbegin());
        QVERIFY(satir < w.aylik->kisiler.size());
        // Calls the handler of the double click directly, without a mouse event. Veli has left and
        // is hidden in the list, so opening him must also tick the checkbox.
        w.aylik->_ad_tik(satir);
        QCOMPARE(w.ana_sekme->currentIndex(), 1);
        QVERIFY(w.pasif_goster->isChecked());
        QCOMPARE(w.pid, veli);

        // The change hook refreshes the panel of the person shown at the moment,
        // and leaves the monthly sheet as the sheet itself left it.
        w.liste->setCurrentRow(0);
        QCOMPARE(w.pid, ali);
        // Finds Ali's row anew at each use, because a refresh of the sheet may rebuild kisiler.
        const auto ali_satiri = [&] {
            for (int r = 0; r < w.aylik->kisiler.size(); ++r)
                if (w.aylik->kisiler[r].id == ali)
                    return r;
            return -1;
        };
        // Written straight to the data, so no view knows of it yet. In the year table the row is
        // the month and the column the day, both from zero: 3 March is item(2, 2). The monthly
        // sheet has a person per row and the day as column, so there it is column 2 as well.
        PU::tek_degistir(f.v(), ali, QStringLiteral("2026-03-03"), QStringLiteral("geldi"));
        w.aylik->degisti();
        QCOMPARE(w.pid, ali);
        QCOMPARE(w.tablo->item(2, 2)->text(), QStringLiteral("✓"));
        QCOMPARE(w.aylik->tablo->item(ali_satiri(), 2)->text(), QString());
        // The false leaves the monthly sheet alone, so the mark is still missing there; the plain
        // yenile() that follows includes the sheet and brings it in.
        w.yenile(std::nullopt, false);
        QCOMPARE(w.aylik->tablo->item(ali_satiri(), 2)->text(), QString());
        w.yenile();
        QCOMPARE(w.aylik->tablo->item(ali_satiri(), 2)->text(), QStringLiteral("✓"));

        // _kisi_yenile: the panel and the monthly sheet, not the list.
        PU::tek_degistir(f.v(), ali, QStringLiteral("2026-03-02"), QStringLiteral("yarim"));
        // Adds a person the list does not know yet. Her absence after _kisi_yenile shows that the
        // list was not rebuilt, and her arrival after yenile that it was.
        kisi(f.v(), QStringLiteral("Ayşe Er"));
        w._kisi_yenile();
        QCOMPARE(w.tablo->item(2, 1)->text(), QStringLiteral("½"));
        QCOMPARE(w.aylik->tablo->item(ali_satiri(), 1)->text(), QStringLiteral("½"));
        QVERIFY(!satirlar(w.liste).contains(QStringLiteral("Ayşe Er")));
        w.yenile();
        QVERIFY(satirlar(w.liste).contains(QStringLiteral("Ayşe Er")));
        QCOMPARE(w.pid, ali);
    }

    // ---- status line ----

    void durum_satiri_data()
    {
        QTest::addColumn<QString>("kadro"); // "yok", "aktif", "ayrilan"
        QTest::addColumn<bool>("bugun_cevapli");
        QTest::addColumn<int>("bekleyen"); // unanswered days before today
        QTest::addColumn<QString>("an");
        QTest::addColumn<QString>("beklenen");
        const QString once = "Bugünün sorusu 17:30'de açılacak.";
        const QString isaretli = "✓ Bugün (04.03.2026) işaretlendi. Yarın 17:30'de tekrar sorulacak.";
        QTest::newRow("personel yok") << "yok" << false << 0 << "2026-03-04 10:00"
                                      << "Personel eklenince günlük soru başlar.";
        QTest::newRow("saatten önce") << "aktif" << false << 0 << "2026-03-04 10:00" << once;
        QTest::newRow("bugün işaretli") << "aktif" << true << 0 << "2026-03-04 10:00" << isaretli;
        // The first day is set to 3 March. At 10:00 the question of 17:30 has not come up yet, so
        // yesterday is the one pending day and today is not counted.
        QTest::newRow("dün bekliyor") << "aktif" << false << 1 << "2026-03-04 10:00"
                                      << "⚠ 1 gün cevap bekliyor. " + once;
        // The same data as the row before, but at 18:00. The question time of 17:30 has passed and
        // today has no answer, so 3 and 4 March make two days.
        QTest::newRow("saatten sonra bugün de") << "aktif" << false << 1 << "2026-03-04 18:00"
                                                << "⚠ 2 gün cevap bekliyor. " + once;
        // The first day is 2 March. Today is answered and drops out although 17:30 has passed,
        // which leaves 2 and 3 March.
        QTest::newRow("işaretli ve bekleyen") << "aktif" << true << 2 << "2026-03-04 18:00"
                                              << "⚠ 2 gün cevap bekliyor. " + isaretli;
        // The first test looks at active personnel only, the pending days at everybody on the roll.
        QTest::newRow("yalnız ayrılan") << "ayrilan" << false << 2 << "2026-03-04 10:00"
                                        << "⚠ 2 gün cevap bekliyor. Personel eklenince günlük soru başlar.";
    }
    void durum_satiri()
    {
        QFETCH(QString, kadro);
        QFETCH(bool, bugun_cevapli);
        QFETCH(int, bekleyen);
        QFETCH(QString, an);
        QFETCH(QString, beklenen);
        test::Fikstur f;
        // The clock, the first day and the entries must be in place before the window is built,
        // because the constructor writes the status line and the test calls no refresh afterwards.
        f.saat(an);
        const QDate bugun(2026, 3, 4);
        // Counting of pending days starts at this date, so moving it back by bekleyen days
        // produces that many unanswered days. Otherwise the days since the entry on 5 January
        // could count too.
        f->meta_yaz(QStringLiteral("ilk_gun"), bugun.addDays(-bekleyen));
        if (kadro != QStringLiteral("yok")) {
            const qint64 p = kisi(f.v(), QStringLiteral("Ali Kaya"), QStringLiteral("2026-01-05"));
            if (bugun_cevapli)
                PU::gunu_kaydet(f.v(), bugun, {{p, {QStringLiteral("geldi"), 0}}});
            // The last day is yesterday, 3 March. The person is therefore still on the roll on
            // both pending days, but no longer active today.
            if (kadro == QStringLiteral("ayrilan"))
                P::pasif_yap(f.v(), p, bugun.addDays(-1));
        }
        AnaPencere w(f.v(), nullptr);
        QCOMPARE(w.durum_yazi->text(), beklenen);
        QCOMPARE(w.alt_baslik->text(), QStringLiteral("Günlük soru saati 17:30 · günlük çalışma 8 saat"));
    }

    void alt_baslik_data()
    {
        QTest::addColumn<QString>("saat");
        QTest::addColumn<QString>("bas");
        QTest::addColumn<QString>("bit");
        QTest::addColumn<QString>("mola");
        QTest::addColumn<QString>("beklenen");
        // The daily hours are the end less the start less the break: 08:00 to 17:00 is 9 hours,
        // less 60 minutes gives 8. The next row gives 9.5 less 1, written 8,5 with a decimal
        // comma. In the last, 45 minutes without a break stay under an hour and are shown in
        // minutes.
        QTest::newRow("varsayılan") << "17:30"
                                    << "08:00"
                                    << "17:00"
                                    << "60"
                                    << "Günlük soru saati 17:30 · günlük çalışma 8 saat";
        QTest::newRow("buçuk") << "18:05"
                               << "08:00"
                               << "17:30"
                               << "60"
                               << "Günlük soru saati 18:05 · günlük çalışma 8,5 saat";
        QTest::newRow("dakika") << "09:05"
                                << "08:00"
                                << "08:45"
                                << "0"
                                << "Günlük soru saati 09:05 · günlük çalışma 45 dk";
    }
    void alt_baslik()
    {
        QFETCH(QString, saat);
        QFETCH(QString, bas);
        QFETCH(QString, bit);
        QFETCH(QString, mola);
        QFETCH(QString, beklenen);
        test::Fikstur f;
        f->ayar_yaz(QStringLiteral("soru_saati"), saat);
        f->ayar_yaz(QStringLiteral("is_baslangic"), bas);
        f->ayar_yaz(QStringLiteral("is_bitis"), bit);
        f->ayar_yaz(QStringLiteral("mola_dk"), mola);
        AnaPencere w(f.v(), nullptr);
        QCOMPARE(w.alt_baslik->text(), beklenen);
    }

    // Day and month both have one digit here, so the expected 05.01.2027 shows the padding with
    // zeros. The first day is set to the same date, so that 4 January, the day of entry, does not
    // add a warning about pending days.
    void durum_tarihi_iki_haneli()
    {
        test::Fikstur f(QDateTime(QDate(2027, 1, 5), QTime(9, 0)));
        const qint64 p = kisi(f.v(), QStringLiteral("Ali Kaya"), QStringLiteral("2027-01-04"));
        f->meta_yaz(QStringLiteral("ilk_gun"), QDate(2027, 1, 5));
        PU::gunu_kaydet(f.v(), QDate(2027, 1, 5), {{p, {QStringLiteral("geldi"), 0}}});
        AnaPencere w(f.v(), nullptr);
        QCOMPARE(w.durum_yazi->text(),
                 QStringLiteral("✓ Bugün (05.01.2027) işaretlendi. Yarın 17:30'de tekrar sorulacak."));
    }

    // A damaged working-hour setting: a user's call raises, the silent path
    // shows the fault in the subtitle and logs it once.
    void bozuk_calisma_saati()
    {
        test::Fikstur f;
        kisi(f.v(), QStringLiteral("Ali Kaya"));
        // The last character is the letter O, not a zero, so the text looks like a time but cannot
        // be read as one.
        f->ayar_yaz(QStringLiteral("is_bitis"), QStringLiteral("17:6O"));
        QTemporaryDir d;
        const QString gunluk = d.filePath(QStringLiteral("hata.log"));
        // The log has to be open before the window is built, since the constructor's refresh is
        // already the one expected to write the entry.
        baslat::gunluk_kur(gunluk);

        AnaPencere w(f.v(), nullptr); // the first refresh does not stop the start
        QCOMPARE(w.durum_yazi->text(), QStringLiteral("Bugünün sorusu 17:30'de açılacak."));
        QCOMPARE(w.alt_baslik->text(), QStringLiteral("Günlük soru saati 17:30 · Saat hatalı: 17:6O"));
        // Two more silent refreshes meet the same fault. The log is later expected to hold a
        // single entry, so they must not write it again.
        w.durum_guncelle_sessiz();
        w.yenile(std::nullopt, true, true);
        // The direct call does not swallow the fault. It raises an error with the same text that
        // the subtitle shows.
        QVERIFY(test::hata_metni([&] { w.durum_guncelle(); }, QStringLiteral("Saat hatalı: 17:6O")));

        // Closed before reading, so that what was logged is in the file.
        baslat::gunluk_kapat();
        QFile g(gunluk);
        QVERIFY(g.open(QIODevice::ReadOnly));
        const QString kayit = QString::fromUtf8(g.readAll());
        QCOMPARE(kayit.count(QStringLiteral("ERROR durum satırı")), 1);
        QVERIFY(kayit.contains(QStringLiteral("Saat hatalı: 17:6O")));
    }

    // ---- list and refresh ----

    void liste_sirasi()
    {
        test::Fikstur f;
        // Entered out of order on purpose, with Turkish letters. By plain character codes Ömer
        // would come after Zeynep, as Ö lies beyond Z; the expected list has him before her.
        const qint64 zeynep = kisi(f.v(), QStringLiteral("Zeynep Şahin"));
        const qint64 cagri = kisi(f.v(), QStringLiteral("Çağrı Demir"));
        const qint64 ali = kisi(f.v(), QStringLiteral("Ali Kaya"));
        const qint64 ismail = kisi(f.v(), QStringLiteral("İsmail Öz"));
        const qint64 omer = kisi(f.v(), QStringLiteral("Ömer Işık"));
        P::pasif_yap(f.v(), ismail, QStringLiteral("2026-02-01"));
        P::pasif_yap(f.v(), cagri, QStringLiteral("2026-02-10"));
        AnaPencere w(f.v(), nullptr);
        QCOMPARE(satirlar(w.liste), (QStringList{"Ali Kaya", "Ömer Işık", "Zeynep Şahin"}));
        QCOMPARE(w.sayac->text(), QStringLiteral("3 kişi"));
        QCOMPARE(secili_id(w), ali);
        QCOMPARE(w.pid, ali);

        w.pasif_goster->setChecked(true);
        // Those who have left follow the active people as a group of their own: Çağrı stands after
        // Zeynep. The counter stays at 3 because it counts active people only.
        QCOMPARE(satirlar(w.liste), (QStringList{"Ali Kaya", "Ömer Işık", "Zeynep Şahin", "Çağrı Demir  (ayrıldı)",
                                                 "İsmail Öz  (ayrıldı)"}));
        QCOMPARE(w.sayac->text(), QStringLiteral("3 kişi"));
        const QList<qint64> kimlik{ali, omer, zeynep, cagri, ismail};
        for (int i = 0; i < w.liste->count(); ++i) {
            const QListWidgetItem* it = w.liste->item(i);
            QCOMPARE(it->data(Qt::UserRole).toLongLong(), kimlik.at(i));
            QVERIFY(!it->icon().isNull());
            // An active row sets no colour of its own and takes the one from the style; rows of
            // departed people are given the faded colour.
            if (i < 3)
                QVERIFY(it->data(Qt::ForegroundRole).isNull());
            else
                QCOMPARE(it->foreground().color(), QColor(tema::SOLUK));
        }
    }

    void secim_korunur()
    {
        test::Fikstur f;
        const qint64 ali = kisi(f.v(), QStringLiteral("Ali Kaya"));
        const qint64 veli = kisi(f.v(), QStringLiteral("Veli Can"));
        AnaPencere w(f.v(), nullptr);
        QCOMPARE(w.pid, ali);
        w.liste->setCurrentRow(1);
        QCOMPARE(w.pid, veli);
        QCOMPARE(w.kisi_ad->text(), QStringLiteral("Veli Can"));

        w.yenile();
        QCOMPARE(w.pid, veli);
        QCOMPARE(secili_id(w), veli);

        // The checkbox's toggled(true) must not reach yenile as a person id (1 is Ali).
        QCOMPARE(ali, 1);
        w.pasif_goster->setChecked(true);
        QCOMPARE(w.pid, veli);
        w.pasif_goster->setChecked(false);
        QCOMPARE(w.pid, veli);

        // A person added meanwhile does not move the selection; a named one is selected.
        const qint64 ayse = kisi(f.v(), QStringLiteral("Ayşe Er"));
        // Ayşe sorts between Ali and Veli, so Veli moves from row 1 to row 2. He stays selected
        // because the selection is restored by id and not by row.
        w.yenile();
        QCOMPARE(w.pid, veli);
        w.yenile(ayse, false);
        QCOMPARE(w.pid, ayse);
        QCOMPARE(w.kisi_ad->text(), QStringLiteral("Ayşe Er"));

        // The shown person deleted: the first row.
        P::sil(f.v(), ayse);
        w.yenile();
        QCOMPARE(w.pid, ali);
    }

    void ayrilan_acilir()
    {
        test::Fikstur f;
        const qint64 ali = kisi(f.v(), QStringLiteral("Ali Kaya"));
        const qint64 veli = kisi(f.v(), QStringLiteral("Veli Can"));
        P::pasif_yap(f.v(), veli, QStringLiteral("2026-02-01"));
        AnaPencere w(f.v(), nullptr);

        // Hidden departed person: yenile cannot select it.
        w.yenile(veli);
        QCOMPARE(w.pid, ali);
        QVERIFY(!w.pasif_goster->isChecked());

        // Unlike yenile, kisiyi_ac ticks the checkbox for a departed person, so the row exists
        // before it is selected, and then switches to the person tab.
        w.kisiyi_ac(veli);
        QVERIFY(w.pasif_goster->isChecked());
        QCOMPARE(w.pid, veli);
        QCOMPARE(w.ana_sekme->currentIndex(), 1);

        // An id that names nobody: the checkbox stays, the first row, tab 1 all the same.
        w.pasif_goster->setChecked(false);
        w.ana_sekme->setCurrentIndex(0);
        w.kisiyi_ac(9999);
        QVERIFY(!w.pasif_goster->isChecked());
        QCOMPARE(w.pid, ali);
        QCOMPARE(w.ana_sekme->currentIndex(), 1);
    }

    // Two ways to an empty list: nobody on the roll at all, or one departed person hidden by the
    // unticked checkbox. Both must look the same at first.
    void bos_liste_data()
    {
        QTest::addColumn<bool>("ayrilan_var");
        QTest::newRow("kimse yok") << false;
        QTest::newRow("yalnız ayrılan") << true;
    }
    void bos_liste()
    {
        QFETCH(bool, ayrilan_var);
        test::Fikstur f;
        if (ayrilan_var)
            P::pasif_yap(f.v(), kisi(f.v(), QStringLiteral("Veli Can")), QStringLiteral("2026-02-01"));
        AnaPencere w(f.v(), nullptr);
        // isVisible is true only if the parents are visible too, so the person tab has to be
        // selected and the window shown before the placeholder and the panel are tested.
        w.ana_sekme->setCurrentIndex(1);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.liste->count(), 0);
        QCOMPARE(w.sayac->text(), QStringLiteral("0 kişi"));
        QVERIFY(!w.pid);
        QVERIFY(w.bos->isVisible());
        QVERIFY(!w.sag->isVisible());
        QVERIFY(!w.durum_yazi->text().isEmpty());
        test::resim_kaydet(&w, QStringLiteral("bos_liste"));

        // With no person selected this refresh has nothing to fill and must leave the placeholder
        // in place.
        w._kisi_yenile();
        QVERIFY(w.bos->isVisible());

        if (ayrilan_var) {
            // Ticking the checkbox alone refreshes the list: its one row is selected, pid is set,
            // and the panel takes the place of the placeholder.
            w.pasif_goster->setChecked(true);
            QCOMPARE(w.liste->count(), 1);
            QVERIFY(w.pid);
            QVERIFY(w.sag->isVisible());
            QVERIFY(!w.bos->isVisible());
        }
    }
};

// The class with Q_OBJECT is declared in a .cpp, so the moc output has to be included after it;
// without that include its meta-object code would be undefined at link time.
ZELVORANT_PENCERE_TESTI(AnaPencereTesti)

#include "ana_pencere_testi.moc"
