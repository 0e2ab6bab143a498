// Update notices: the notice box and its buttons, the automatic checks with
// short intervals, the manual check's answers and the bridge's hand-over.
#include "arayuz/ortak/pencere_kiti.h"
#include "baslat/platform.h"
#include "guncelleme_qt.h"
#include "yapilandirma.h"
#include "yerel_sunucu.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QThread>

using guncelleme::SurumBilgisi;
using guncelleme_qt::Secici;

namespace {

// A selector receives both wordings and returns one: the Turkish comes first, the English second.
const Secici TURKCE = [](const QString& tr, const QString&) { return tr; };
const Secici INGILIZCE = [](const QString&, const QString& en) { return en; };
const QString ALAN = QStringLiteral(ZELVORANT_ALAN_ADI);
const QString KURULUM = QStringLiteral("Yeni kurulum eski sürümü kendiliğinden kaldırıp yerine kurar; ayarlarınız ve "
                                       "kayıtlarınız olduğu gibi kalır.");

// The version is pasted into the JSON unescaped, so it must not hold quotes or backslashes.
QByteArray besleme(const QByteArray& surum)
{
    return "{\"rirevor\": {\"surum\": \"" + surum + "\", \"indir\": \"https://" + ALAN.toUtf8() + "/indir\"}}";
}

// A finding of 1.4 over an installed 1.3. The "?a=1" lets the button test see that the address is
// opened whole, query included.
SurumBilgisi kayit(const QString& notlar = {})
{
    SurumBilgisi b;
    b.mevcut = QStringLiteral("1.3");
    b.son = QStringLiteral("1.4");
    b.yeni = true;
    b.indir = QStringLiteral("https://") + ALAN + QStringLiteral("/indir?a=1");
    b.notlar = notlar;
    return b;
}

// Counts only boxes on screen, since a closed notice can remain a child of the window until it is
// deleted.
QList<QMessageBox*> gorunen_kutular(QWidget& w)
{
    QList<QMessageBox*> l;
    for (QMessageBox* k : w.findChildren<QMessageBox*>())
        if (k->isVisible())
            l << k;
    return l;
}

} // namespace

class GuncellemeQtTesti : public QObject
{
    Q_OBJECT

    YerelSunucu m_sunucu;
    // Addresses handed to the replaced opener, in order; init empties it for each test and data
    // row.
    QList<QUrl> m_acilan;
    quint16 m_kapali = 0;

private slots:
    void initTestCase()
    {
        // The tests expect the running program to take 1.4 as newer and 1.3 as its own version, so
        // these texts must move along when the program's version does.
        m_sunucu.ayarla("/yeni", {200, besleme("1.4"), {}, false, false});
        m_sunucu.ayarla("/ayni", {200, besleme("1.3"), {}, false, false});
        // Port 0 lets the system choose a free port. The number is read while the server listens;
        // k then closes at the end of this method, leaving a port that refuses connections for the
        // offline cases.
        QTcpServer k;
        QVERIFY(k.listen(QHostAddress::LocalHost, 0));
        m_kapali = k.serverPort();
        // Replaces the opener for the whole run, so no browser starts and the tests can compare
        // the exact addresses. Returning true reports each one as opened.
        platform::acici_ayarla([this](const QUrl& u) {
            m_acilan << u;
            return true;
        });
    }

    void init() { m_acilan.clear(); }
    void cleanup() { KANCA_BOS(); }

    void bildirim_metinleri_data()
    {
        QTest::addColumn<QString>("notlar");
        QTest::addColumn<QString>("bilgi");
        QTest::newRow("notsuz") << QString() << KURULUM;
        // The notes come first, then a blank line, then the fixed installation text, which is
        // there with or without notes.
        QTest::newRow("notlu") << QStringLiteral("Yenilikler") << QStringLiteral("Yenilikler\n\n") + KURULUM;
    }

    void bildirim_metinleri()
    {
        QFETCH(QString, notlar);
        QFETCH(QString, bilgi);
        QWidget ana;
        // The box comes back already shown and not modal, so the call does not wait for an answer.
        // Its parent is ana, which deletes it when the test ends.
        QMessageBox* k = guncelleme_qt::bildirim(&ana, TURKCE, kayit(notlar));
        QVERIFY(k->isVisible());
        QVERIFY(!k->isModal());
        QCOMPARE(k->parentWidget(), &ana);
        QCOMPARE(k->icon(), QMessageBox::Information);
        QCOMPARE(k->windowTitle(), QStringLiteral("Yeni sürüm var"));
        QCOMPARE(k->text(), QStringLiteral("Zelvorant Vodeder 1.4 yayımlandı (kurulu: 1.3)."));
        QCOMPARE(k->informativeText(), bilgi);
        QCOMPARE(k->defaultButton()->text(), QStringLiteral("İndir"));
        QVERIFY(test::dugme(k, QStringLiteral("Sonra hatırlat")));
    }

    void bildirim_ingilizce()
    {
        QWidget ana;
        QMessageBox* k = guncelleme_qt::bildirim(&ana, INGILIZCE, kayit());
        QCOMPARE(k->windowTitle(), QStringLiteral("Update available"));
        QCOMPARE(k->text(), QStringLiteral("Zelvorant Vodeder 1.4 is available (installed: 1.3)."));
        QVERIFY(test::dugme(k, QStringLiteral("Download")) && test::dugme(k, QStringLiteral("Remind me later")));
        // _dil receives only the selector and has to name its language from that: "en" when it
        // returns the second wording, "tr" for the first.
        QCOMPARE(guncelleme_qt::_dil(INGILIZCE), QStringLiteral("en"));
        QCOMPARE(guncelleme_qt::_dil(TURKCE), QStringLiteral("tr"));
    }

    void besleme_metni_duz_yazi()
    {
        // An altered feed must not put a link on screen.
        QWidget ana;
        SurumBilgisi b = kayit(QStringLiteral("<a href=\"https://kotu.example/\">Buraya tıklayın</a>"));
        // 8 characters of markup and 100 nines make 108, so the text shows both that tags stay
        // literal and that the version is cut to SURUM_UZUNLUK. The notes are expected uncut.
        b.son = QStringLiteral("<b>9</b>") + QString(100, QLatin1Char('9'));
        QMessageBox* k = guncelleme_qt::bildirim(&ana, TURKCE, b);
        // Counts the labels really checked; without it the loop would also pass if it found none.
        int yazili = 0;
        for (QLabel* l : k->findChildren<QLabel*>()) {
            // A message box also has labels without text, such as the one for its icon; their
            // format does not matter.
            if (l->text().isEmpty())
                continue;
            ++yazili;
            QCOMPARE(l->textFormat(), Qt::PlainText);
            QVERIFY(!l->openExternalLinks());
        }
        QCOMPARE(yazili, 2); // the text and the informative text
        QVERIFY(k->informativeText().startsWith(b.notlar));
        QCOMPARE(k->text(), QStringLiteral("Zelvorant Vodeder ") + b.son.left(guncelleme_qt::SURUM_UZUNLUK) +
                                QStringLiteral(" yayımlandı (kurulu: 1.3)."));
    }

    void bildirim_dugmeleri_data()
    {
        QTest::addColumn<int>("nasil"); // 0 İndir, 1 Sonra hatırlat, 2 Escape, 3 Enter, 4 close
        QTest::addColumn<bool>("acar");
        QTest::newRow("İndir") << 0 << true;
        QTest::newRow("Sonra hatırlat") << 1 << false;
        QTest::newRow("Escape") << 2 << false;
        QTest::newRow("Enter") << 3 << true;
        QTest::newRow("kapat") << 4 << false;
    }

    void bildirim_dugmeleri()
    {
        QFETCH(int, nasil);
        QFETCH(bool, acar);
        QWidget ana;
        const SurumBilgisi b = kayit();
        QMessageBox* k = guncelleme_qt::bildirim(&ana, TURKCE, b);
        QVERIFY(QTest::qWaitForWindowExposed(k));
        switch (nasil) {
        case 0:
            test::dugme(k, QStringLiteral("İndir"))->click();
            break;
        case 1:
            test::dugme(k, QStringLiteral("Sonra hatırlat"))->click();
            break;
        case 2:
            QTest::keyClick(k, Qt::Key_Escape);
            break;
        case 3:
            // Enter presses the default button, so it opens the address just like a click on
            // İndir.
            QTest::keyClick(k, Qt::Key_Return);
            break;
        default:
            // Closing the window counts as putting the notice off: nothing is opened.
            k->close();
            break;
        }
        QTRY_VERIFY(!k->isVisible());
        // Comparing the whole list also shows that the address was opened once and not twice.
        QCOMPARE(m_acilan, acar ? QList<QUrl>{QUrl(b.indir, QUrl::StrictMode)} : QList<QUrl>{});
    }

    void bildirim_guvensiz_adres()
    {
        QWidget ana;
        SurumBilgisi b = kayit();
        // An address outside the program's own domain is not opened. İndir still does something
        // useful: it opens SITE_KOKU instead.
        b.indir = QStringLiteral("https://kotu.example/");
        QMessageBox* k = guncelleme_qt::bildirim(&ana, TURKCE, b);
        test::dugme(k, QStringLiteral("İndir"))->click();
        QCOMPARE(m_acilan, QList<QUrl>{QUrl(guncelleme::SITE_KOKU)});
    }

    void zamanlayici_varsayilan()
    {
        QWidget ana;
        guncelleme_qt::Denetleyici* d = guncelleme_qt::baslat(&ana, TURKCE);
        QCOMPARE(d->parent(), &ana);
        QCOMPARE(ana.findChild<guncelleme_qt::Denetleyici*>(guncelleme_qt::DENETLEYICI_ADI), d);
        // 21600000 ms is 6 hours, the default pause between checks.
        QCOMPARE(d->_zaman->interval(), 21600000);
        QVERIFY(d->_zaman->isActive() && !d->_zaman->isSingleShot());
        QVERIFY(!d->_kopru); // nothing yet: the first check is 15 s away
        // Half an hour is 1800000 ms. A second start on the same window must leave one checker,
        // not two running side by side. The event loop does not run again in this test, so the
        // short first delay sets off no request.
        QCOMPARE(guncelleme_qt::baslat(&ana, TURKCE, 1, 0.5)->_zaman->interval(), 1800000);
        QCOMPARE(ana.findChildren<guncelleme_qt::Denetleyici*>().size(), 1);
    }

    void otomatik_bildirim()
    {
        QWidget ana; // hidden, as in the notification area: the notice still shows
        // The server and its counter are shared by the whole class, so requests are measured
        // against this starting value and not against zero.
        const int once = m_sunucu.istek_sayisi();
        // 0.0001 h = 360 ms between checks.
        guncelleme_qt::Denetleyici* d =
            guncelleme_qt::baslat(&ana, TURKCE, 20, 0.0001, m_sunucu.adres(QStringLiteral("/yeni")));
        QCOMPARE(d->_zaman->interval(), 360);
        QCOMPARE(m_sunucu.istek_sayisi(), once); // no traffic during the call
        QTRY_COMPARE(gorunen_kutular(ana).size(), 1);
        QMessageBox* ilk = d->_acik;
        QVERIFY(ilk);
        // Further findings while it is open change nothing.
        const int simdi = m_sunucu.istek_sayisi();
        // One request may already be under way when simdi is read, so two more are awaited. The
        // short wait after it gives the last answer time to reach the checker.
        QTRY_VERIFY(m_sunucu.istek_sayisi() >= simdi + 2);
        QTest::qWait(50);
        QCOMPARE(gorunen_kutular(ana).size(), 1);
        QCOMPARE(d->_acik.data(), ilk);
        // After "Sonra hatırlat" the next check shows it again.
        test::dugme(ilk, QStringLiteral("Sonra hatırlat"))->click();
        // The click hides the old notice, so a count of 1 is reached again only through a new box;
        // the next line confirms it is another one.
        QTRY_COMPARE(gorunen_kutular(ana).size(), 1);
        QVERIFY(d->_acik && d->_acik != ilk);
        QVERIFY(m_acilan.isEmpty());
    }

    void otomatik_sessiz_data()
    {
        QTest::addColumn<QString>("adres");
        QTest::newRow("güncel") << QStringLiteral("/ayni");
        QTest::newRow("çevrimdışı") << QString();
    }

    void otomatik_sessiz()
    {
        QFETCH(QString, adres);
        // An empty path stands for the offline case and leads to the closed port.
        const QString tam =
            adres.isEmpty() ? QStringLiteral("http://127.0.0.1:%1/surum.json").arg(m_kapali) : m_sunucu.adres(adres);
        QWidget ana;
        guncelleme_qt::Denetleyici* d = guncelleme_qt::baslat(&ana, TURKCE, 1, 1, tam);
        // The check must have finished before silence means anything; looked at earlier, the
        // window would be free of notices simply because no answer had come.
        QTRY_VERIFY(d->_kopru && d->_kopru->bitti());
        QVERIFY(gorunen_kutular(ana).isEmpty());
        // gorunen_kutular sees only message boxes under ana. This also catches a modal window with
        // another parent.
        QVERIFY(!QApplication::activeModalWidget());
    }

    void elle_cevaplar_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("yazi");
        QTest::newRow("çevrimdışı") << QString()
                                    << QStringLiteral("Sürüm bilgisi alınamadı (internet bağlantısını denetleyin).");
        QTest::newRow("güncel") << QStringLiteral("/ayni") << QStringLiteral("En son sürümü kullanıyorsunuz (1.3).");
    }

    void elle_cevaplar()
    {
        QFETCH(QString, yol);
        QFETCH(QString, yazi);
        const QString tam =
            yol.isEmpty() ? QStringLiteral("http://127.0.0.1:%1/surum.json").arg(m_kapali) : m_sunucu.adres(yol);
        QWidget ana;
        test::KutuBilgisi m;
        // Registered before the check starts, because the answer box appears later, from the event
        // loop. m is filled through the pointer and so has to live until the box is answered.
        test::sonraki_kutu_yanitla(QMessageBox::Ok, &m);
        guncelleme_qt::elle_denetle(&ana, TURKCE, tam);
        // The named bridge is found right after the call, which shows that elle_denetle returns
        // while the check is still running.
        QVERIFY(ana.findChild<guncelleme_qt::Kopru*>(guncelleme_qt::ELLE_KOPRU_ADI));
        QTRY_VERIFY(!test::bekleyen_kutu());
        QCOMPARE(m.baslik, QStringLiteral("Zelvorant Vodeder"));
        QCOMPARE(m.metin, yazi);
        QCOMPARE(m.ust, &ana);
    }

    void elle_iki_bildirim()
    {
        QWidget ana;
        const QString adres = m_sunucu.adres(QStringLiteral("/yeni"));
        guncelleme_qt::elle_denetle(&ana, TURKCE, adres);
        QTRY_COMPARE(gorunen_kutular(ana).size(), 1);
        QMessageBox* ilk = ana.findChild<QMessageBox*>(guncelleme_qt::ELLE_ADI);
        QVERIFY(ilk);
        guncelleme_qt::elle_denetle(&ana, TURKCE, adres);
        QTRY_COMPARE(gorunen_kutular(ana).size(), 2);
        // The same name now finds another box although the first is still open, so the name cannot
        // be used to reach an older notice.
        QMessageBox* ikinci = ana.findChild<QMessageBox*>(guncelleme_qt::ELLE_ADI);
        QVERIFY(ikinci && ikinci != ilk);
        // Delivered bridges are not kept: one per manual check still running, at most.
        guncelleme_qt::elle_denetle(&ana, TURKCE, adres);
        QTRY_COMPARE(gorunen_kutular(ana).size(), 3);
        QVERIFY(ana.findChildren<guncelleme_qt::Kopru*>().size() <= 2);
    }

    void kopru_yok_olunca()
    {
        // An outcome that arrives after its bridge is gone is dropped, not delivered to freed memory.
        int cagri = 0;
        auto* k = new guncelleme_qt::Kopru([&](const guncelleme_qt::Sonuc&) { ++cagri; });
        // Taken while the bridge lives. The worker keeps its own copy, which must remain callable
        // after the bridge is deleted.
        const guncelleme_qt::SonucGeri ulak = k->ulak();
        delete k;
        QThread* is = QThread::create([ulak] { ulak(kayit()); });
        is->start();
        // A QThread must not be destroyed while it runs, so the thread is waited for before it is
        // deleted.
        QVERIFY(is->wait(5000));
        delete is;
        // Runs the event loop for a moment so that a wrongly queued delivery would arrive. Without
        // this the count would be 0 whatever the bridge did.
        QTest::qWait(20);
        QCOMPARE(cagri, 0);

        // A live one hands the outcome over on its own thread.
        QThread* alan = nullptr;
        guncelleme_qt::Sonuc gelen;
        // alan and gelen are declared before canli, so they outlive the bridge whose callback
        // writes to them.
        guncelleme_qt::Kopru canli([&](const guncelleme_qt::Sonuc& b) {
            alan = QThread::currentThread();
            gelen = b;
        });
        const guncelleme_qt::SonucGeri ulak2 = canli.ulak();
        QThread* is2 = QThread::create([ulak2] { ulak2(kayit()); });
        is2->start();
        QVERIFY(is2->wait(5000));
        delete is2;
        // The worker has ended by now, but the outcome is handled on this thread, which needs its
        // event loop; QTRY_VERIFY runs it while waiting.
        QTRY_VERIFY(canli.bitti());
        QCOMPARE(alan, QThread::currentThread());
        QCOMPARE(gelen, guncelleme_qt::Sonuc(kayit()));
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the moc output has to be included after it, under
// this file's name.
ZELVORANT_PENCERE_TESTI(GuncellemeQtTesti)
#include "guncelleme_qt_testi.moc"
