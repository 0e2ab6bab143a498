// The main window's close handling (hide, geometry, lock, balloon), marking
// today by hand and the settings command with its immediate check.
#include "arayuz/acilis.h"
#include "arayuz/ana/ana_pencere.h"
#include "arayuz/ana/denetleyici.h"
#include "arayuz/ana/simge.h"
#include "arayuz/aylik.h"
#include "arayuz/formlar/ayarlar_formu.h"
#include "arayuz/ortak/pencere_kiti.h"
#include "arayuz/soru.h"
#include "cekirdek/personel.h"
#include "cekirdek/puantaj.h"
#include "cekirdek/sifre.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSettings>
#include <QTableWidget>
#include <QTimeEdit>
#include <QTimer>

using ana::AnaPencere;
using ana::Denetleyici;

namespace {

// No timed check, no extra check: the test alone decides when one runs.
const ana::Araliklar SESSIZ{1000000000, 1000000000};
// Fast checks, for a forced question that comes by itself.
const ana::Araliklar HIZLI{25, 10};

// Wednesday 4 March 2026, after the question hour.
const QDateTime AKSAM(QDate(2026, 3, 4), QTime(18, 0));
// The date the fixture's clock starts on, at 10:00, when no other time is given. AKSAM is the same
// day at 18:00, past the default question hour of 17:30. Expected texts such as "04.03.2026" and
// the stored dates around it depend on this value, so they have to move with it.
const QDate BUGUN(2026, 3, 4);

// The cast is unchecked. It holds because init() installs a factory that builds a BellekSimgesi
// before a test creates its controller.
ana::BellekSimgesi* simgesi(const Denetleyici& d)
{
    return static_cast<ana::BellekSimgesi*>(d.simge);
}

// Finds the entry by its exact text and returns null when there is none. The callers trigger the
// result at once, so the texts they pass must follow any change in the menu's wording.
QAction* menu_girdisi(const Denetleyici& d, const QString& yazi)
{
    for (QAction* a : d._menu->actions())
        if (a->text() == yazi)
            return a;
    return nullptr;
}

// Reads through a fresh QSettings object at each call, so it sees what the window has stored by
// then. An absent key gives an empty array, which cikista_geometri_kaydedilir() uses to tell "not
// stored" from "stored".
QByteArray kayitli_geometri()
{
    return QSettings(ana::AYAR_KURULUS, ana::AYAR_UYGULAMA).value(ana::AYAR_PENCERE).toByteArray();
}

// Selects through the list widget instead of writing w.pid, so the selection takes the same path
// as a user's. An id that is not in the list leaves the current row as it was.
void sec(AnaPencere& w, qint64 kisi)
{
    for (int i = 0; i < w.liste->count(); ++i)
        if (w.liste->item(i)->data(Qt::UserRole).toLongLong() == kisi)
            w.liste->setCurrentRow(i);
}

// The month's earnings of the person on the monthly sheet.
QString aylik_hak(const AnaPencere& w, qint64 kisi)
{
    // The index in kisiler is used as the table row, so both must keep the same order. The column
    // is counted from gun_sayisi() because the columns after the days shift with the length of the
    // month. The "<yok>" result makes a missing person readable in a failed comparison.
    const aylik::AylikGorunum* a = w.aylik;
    for (int r = 0; r < a->kisiler.size(); ++r)
        if (a->kisiler.at(r).id == kisi)
            return a->tablo->item(r, a->gun_sayisi() + 2)->text();
    return QStringLiteral("<yok>");
}

// Answers a question window: everybody came.
void yanitla(QWidget* w)
{
    auto* s = qobject_cast<soru::GunlukSoru*>(w);
    // A failing QVERIFY2 returns from this helper only: the failure is recorded but the calling
    // test runs on. The class name in the message tells which window came instead.
    QVERIFY2(s, w->metaObject()->className());
    s->_hepsi(QStringLiteral("geldi"));
    s->_kaydet();
}

// Shows the controller's main window without the opening window.
AnaPencere* ac(Denetleyici& d)
{
    // Set before goster(), which otherwise opens the password window when a password is set. The
    // returned pointer stays owned by the controller and is valid only as long as d lives.
    d._giris_yapildi = true;
    d.goster();
    return d.pencere.get();
}

} // namespace

class KomutlarTesti : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Must be in place before a controller is built. The in-memory icon keeps its balloons in
        // a list, which is how the tests count them.
        ana::simge_yapici_ayarla([](QObject* ust) { return new ana::BellekSimgesi(ust); });
        // Removes every key under this organisation and application, not only the geometry. A
        // leftover geometry would otherwise decide the size of a window that is meant to open for
        // the first time.
        QSettings(ana::AYAR_KURULUS, ana::AYAR_UYGULAMA).clear();
    }
    void cleanup()
    {
        ana::simge_yapici_ayarla({});
        KANCA_BOS();
    }

    // ---- closing ----

    void kapatma_data()
    {
        // Expected results by row: without a controller the close is real; while running it only
        // hides, with one balloon and the login kept; with a password it hides, with one balloon
        // and the login dropped; while exiting it is real again, with no balloon and the login
        // kept.
        QTest::addColumn<bool>("denetleyicili");
        QTest::addColumn<bool>("sifreli");
        QTest::addColumn<bool>("cikiyor");
        QTest::newRow("denetleyicisiz") << false << false << false;
        QTest::newRow("çalışırken") << true << false << false;
        QTest::newRow("çalışırken, şifreli") << true << true << false;
        QTest::newRow("çıkarken") << true << true << true;
    }
    void kapatma()
    {
        QFETCH(bool, denetleyicili);
        QFETCH(bool, sifreli);
        QFETCH(bool, cikiyor);
        test::Fikstur f;
        if (sifreli)
            S::belirle(f.v(), QStringLiteral("gizli1"));
        // Only one of the two gets filled, and w points into it. Both are declared after the
        // fixture, so they are destroyed before it.
        std::unique_ptr<Denetleyici> d;
        std::unique_ptr<AnaPencere> kendi;
        AnaPencere* w = nullptr;
        if (denetleyicili) {
            d = std::make_unique<Denetleyici>(f.v(), true, SESSIZ);
            w = ac(*d);
        } else {
            kendi = std::make_unique<AnaPencere>(f.v(), nullptr);
            w = kendi.get();
            w->show();
        }
        // The geometry is compared byte for byte further down, so the window must really be on
        // screen before it is resized and saved.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->setGeometry(40, 50, 1400, 700);
        // Read back instead of assuming 1400x700, because the window system may adjust the
        // requested size.
        const QSize boyut = w->size();
        QVERIFY(boyut != AnaPencere(f.v(), nullptr).size()); // not the size a first opening takes
        const QByteArray g = w->saveGeometry();
        // Set by hand to put the window into the exiting state without going through the menu and
        // its confirmation.
        w->cikiyor = cikiyor;

        const bool kapandi = w->close();
        // QWidget::close() returns false when the close event is refused. With a controller and no
        // exit under way the expression is !true || false, so false: the window disappears but is
        // not closed.
        QCOMPARE(kapandi, !denetleyicili || cikiyor);
        QVERIFY(!w->isVisible());
        QCOMPARE(kayitli_geometri(), g);
        // The next window of the program opens where this one was.
        QCOMPARE(AnaPencere(f.v(), nullptr).size(), boyut);
        // The rest looks at the icon and the login state, which exist only with a controller.
        if (!d)
            return;

        QCOMPARE(simgesi(*d)->balonlar.size(), cikiyor ? 0 : 1);
        if (!cikiyor)
            QCOMPARE(simgesi(*d)->balonlar.first().baslik, QStringLiteral("Zelvorant Vodeder çalışıyor"));
        // Locked only when the window went to the notification area with a password set.
        QCOMPARE(d->_giris_yapildi, !sifreli || cikiyor);
        if (cikiyor)
            return;

        // Shown and closed again in the same run: hidden again, no second balloon.
        ac(*d);
        // ac() has set the login flag again, so the locked row is shown without a password window
        // too. That w itself is visible proves the controller kept the hidden window instead of
        // building a new one.
        QVERIFY(w->isVisible());
        QVERIFY(!w->close());
        QVERIFY(!w->isVisible());
        QCOMPARE(simgesi(*d)->balonlar.size(), 1);
        if (sifreli) {
            // The next showing asks for the password again.
            test::sonraki_kutu([](QWidget* k) {
                QVERIFY(qobject_cast<acilis::GirisPenceresi*>(k));
                test::bas(k, QStringLiteral("Çıkış"));
            });
            // Set explicitly so that this step checks goster() alone, whatever the second close
            // left in the flag. Leaving the password window with "Çıkış" makes goster() return
            // false and keeps the main window hidden.
            d->_giris_yapildi = false;
            QVERIFY(!d->goster());
            QVERIFY(!w->isVisible());
        }
    }

    // The exit through the icon menu closes the hidden window for real and
    // stores its geometry once more.
    void cikista_geometri_kaydedilir()
    {
        test::Fikstur f;
        // Declared outside the event loop so that the controller and its window outlive it and can
        // still be examined after the exit.
        std::unique_ptr<Denetleyici> d;
        bool gizlendi = false;
        QSize boyut;
        const int sonuc = test::olay_dongusu([&] {
            d = std::make_unique<Denetleyici>(f.v(), true, SESSIZ);
            AnaPencere* w = ac(*d);
            w->setGeometry(40, 50, 1400, 700);
            boyut = w->size();
            w->close();
            gizlendi = !w->isVisible();
            // The first close has already stored the geometry. With the key removed, a non-empty
            // value at the end can only come from the exit.
            QSettings(ana::AYAR_KURULUS, ana::AYAR_UYGULAMA).remove(ana::AYAR_PENCERE);
            // Armed before the trigger, since the exit asks for confirmation in a box and waits
            // for the answer.
            test::sonraki_kutu_yanitla(QMessageBox::Yes);
            menu_girdisi(*d, QStringLiteral("Çıkış"))->trigger();
        });
        QCOMPARE(sonuc, 0);
        QVERIFY(gizlendi);
        QVERIFY(d->pencere->cikiyor);
        QVERIFY(!d->pencere->isVisible());
        QVERIFY(!kayitli_geometri().isEmpty());
        QCOMPARE(AnaPencere(f.v(), nullptr).size(), boyut);
        // The one balloon belongs to the first hiding; the exit adds none.
        QCOMPARE(simgesi(*d)->balonlar.size(), 1);
    }

    // ---- marking today ----

    // Nobody on today's roll: the box, no question window, nothing stored.
    void bugun_personel_yok_data()
    {
        // Today is 2026-03-04. One person starts a day later and the other's last day is a day
        // earlier, so both are recorded but neither is on today's roll. They must lead to the same
        // box as an empty personnel list.
        QTest::addColumn<QString>("giris"); // empty: no personnel
        QTest::addColumn<QString>("cikis");
        QTest::newRow("personel yok") << ""
                                      << "";
        QTest::newRow("yarın işe girecek") << "2026-03-05"
                                           << "";
        QTest::newRow("dün ayrıldı") << "2026-01-05"
                                     << "2026-03-03";
    }
    void bugun_personel_yok()
    {
        QFETCH(QString, giris);
        QFETCH(QString, cikis);
        test::Fikstur f;
        if (!giris.isEmpty()) {
            const qint64 p = P::ekle(f.v(), QStringLiteral("Ali Kaya"), 100000, giris);
            if (!cikis.isEmpty())
                P::pasif_yap(f.v(), p, cikis);
        }
        AnaPencere w(f.v(), nullptr);
        // Taken after the window is built, so the comparison at the end covers only what the
        // command itself writes.
        const QStringList once = test::tablolar(f.v());
        const test::KutuBilgisi b = test::bas_yanitla(&w, QStringLiteral("Bugünü işaretle"), QMessageBox::Ok);
        QCOMPARE(b.baslik, QStringLiteral("Personel yok"));
        QCOMPARE(b.metin, QStringLiteral("Önce personel ekleyin."));
        QCOMPARE(b.simge, QMessageBox::Information);
        QCOMPARE(b.ust, &w);
        QCOMPARE(b.dugmeler, QStringList{QStringLiteral("Tamam")});
        QVERIFY(!test::bekleyen_kutu());
        QCOMPARE(test::tablolar(f.v()), once);
    }

    // Saved or cancelled, the window is refreshed with the selected person kept.
    void bugunu_isaretle_data()
    {
        // "kapat" is not a button text: it falls through to the last branch of the handler, which
        // calls close() on the question.
        QTest::addColumn<QString>("nasil");
        QTest::addColumn<bool>("kaydedilir");
        QTest::newRow("Kaydet") << "Kaydet" << true;
        QTest::newRow("Vazgeç") << "Vazgeç" << false;
        QTest::newRow("Esc") << "Esc" << false;
        QTest::newRow("kapatma düğmesi") << "kapat" << false;
    }
    void bugunu_isaretle()
    {
        QFETCH(QString, nasil);
        QFETCH(bool, kaydedilir);
        test::Fikstur f; // 10:00, before the question hour
        // Days before this one do not count as waiting for an answer, although both people started
        // in January. Without it the status line would not show the plain text about today's
        // question.
        f->meta_yaz(QStringLiteral("ilk_gun"), BUGUN);
        P::ekle(f.v(), QStringLiteral("Ali Kaya"), 100000, QStringLiteral("2026-01-05"));
        const qint64 veli = P::ekle(f.v(), QStringLiteral("Veli Can"), 100000, QStringLiteral("2026-01-05"));
        AnaPencere w(f.v(), nullptr);
        w.show();
        // Veli is the second person added, so a refresh that fell back to the first row would be
        // noticed.
        sec(w, veli);
        QCOMPARE(w.durum_yazi->text(), QStringLiteral("Bugünün sorusu 17:30'de açılacak."));

        QWidget* ust = nullptr;
        QDate tarih;
        // Each start value is the opposite of what is expected later, so the checks fail if the
        // handler never ran.
        bool zorla = true, rozet = true, vazgec = false;
        // The question's properties are copied out while it is open and compared afterwards. A
        // failed check inside the lambda would only leave the lambda, and the window would stay
        // open.
        test::sonraki_kutu([&](QWidget* k) {
            auto* s = qobject_cast<soru::GunlukSoru*>(k);
            QVERIFY2(s, k->metaObject()->className());
            ust = s->parentWidget();
            tarih = s->tarih;
            zorla = s->zorla;
            rozet = s->findChild<QLabel*>(QStringLiteral("rozet")) != nullptr;
            vazgec = test::dugme(s, QStringLiteral("Vazgeç")) != nullptr;
            // Stored while the question is open: seen only when the window refreshes afterwards.
            PU::tek_degistir(f.v(), veli, QStringLiteral("2026-03-03"), QStringLiteral("yarim"));
            if (nasil == QStringLiteral("Kaydet")) {
                s->_hepsi(QStringLiteral("geldi"));
                test::bas(s, QStringLiteral("Kaydet"));
            } else if (nasil == QStringLiteral("Vazgeç")) {
                test::bas(s, QStringLiteral("Vazgeç"));
            } else if (nasil == QStringLiteral("Esc")) {
                QTest::keyClick(s, Qt::Key_Escape);
            } else {
                s->close();
            }
        });
        QVERIFY(test::bas(&w, QStringLiteral("Bugünü işaretle")));
        QVERIFY(!test::bekleyen_kutu());
        QCOMPARE(ust, &w);
        QCOMPARE(tarih, BUGUN);
        QVERIFY(!zorla);
        QVERIFY(!rozet);
        QVERIFY(vazgec);

        QCOMPARE(PU::cevaplandi_mi(f.v(), BUGUN), kaydedilir);
        // Saving stores one answer for each of the two people; the other ways of leaving store
        // none.
        QCOMPARE(PU::gun_cevaplari(f.v(), BUGUN).size(), kaydedilir ? 2 : 0);
        QCOMPARE(w.pid, veli);
        QCOMPARE(w.liste->currentItem()->data(Qt::UserRole).toLongLong(), veli);
        // This cell is 3 March, changed while the question was open; the next column is 4 March.
        QCOMPARE(w.tablo->item(2, 2)->text(), QStringLiteral("½"));
        QCOMPARE(w.tablo->item(2, 3)->text(), kaydedilir ? QStringLiteral("✓") : QString());
        // A daily wage of 100000 is shown as 1.000,00 ₺. The half day on 3 March gives 500,00 ₺,
        // and the full day on 4 March, present only after saving, brings it to 1.500,00 ₺.
        QCOMPARE(aylik_hak(w, veli), kaydedilir ? QStringLiteral("1.500,00 ₺") : QStringLiteral("500,00 ₺"));
        QCOMPARE(w.durum_yazi->text(),
                 kaydedilir ? QStringLiteral("✓ Bugün (04.03.2026) işaretlendi. Yarın 17:30'de tekrar sorulacak.")
                            : QStringLiteral("Bugünün sorusu 17:30'de açılacak."));
        test::resim_kaydet(&w, QStringLiteral("sonra"));
    }

    // Marked by hand before the question hour: the hour comes and nothing is asked.
    void elle_isaretlenen_gun_sorulmaz()
    {
        test::Fikstur f;
        f->meta_yaz(QStringLiteral("ilk_gun"), BUGUN);
        P::ekle(f.v(), QStringLiteral("Ali Kaya"), 100000, QStringLiteral("2026-01-05"));
        Denetleyici d(f.v(), true, SESSIZ);
        AnaPencere* w = ac(d);
        test::sonraki_kutu(yanitla);
        QVERIFY(test::bas(w, QStringLiteral("Bugünü işaretle")));
        QVERIFY(!test::bekleyen_kutu());
        QVERIFY(PU::cevaplandi_mi(f.v(), BUGUN));

        // Moves the clock from 10:00 to 18:00, past 17:30. SESSIZ keeps the timer quiet, so the
        // check has to be called by hand on the next line.
        f.saat(AKSAM);
        QVERIFY(test::kutusuz([&] { d.kontrol(); }));
        QCOMPARE(w->durum_yazi->text(),
                 QStringLiteral("✓ Bugün (04.03.2026) işaretlendi. Yarın 17:30'de tekrar sorulacak."));
    }

    // While the controller's forced sequence runs, the command does nothing,
    // whoever is on today's roll: no box and no second question beneath the
    // forced one, which stays in front.
    void zorunlu_soru_acikken_data()
    {
        // Both rows leave exactly one day waiting. In the first, 3 March is answered beforehand
        // and 4 March remains; in the second, Ali's last day is 3 March, so that day is asked and
        // nobody is on the roll on the 4th.
        QTest::addColumn<QString>("cikis"); // the person's last working day, or none
        QTest::addColumn<QDate>("sorulan");
        QTest::newRow("bugün kadroda") << "" << BUGUN;
        QTest::newRow("bugün kimse yok") << "2026-03-03" << QDate(2026, 3, 3);
    }
    void zorunlu_soru_acikken()
    {
        QFETCH(QString, cikis);
        QFETCH(QDate, sorulan);
        test::Fikstur f(AKSAM);
        f->meta_yaz(QStringLiteral("ilk_gun"), QDate(2026, 3, 3));
        const qint64 ali = P::ekle(f.v(), QStringLiteral("Ali Kaya"), 100000, QStringLiteral("2026-01-05"));
        if (cikis.isEmpty())
            PU::gunu_kaydet(f.v(), QDate(2026, 3, 3), {{ali, {QStringLiteral("geldi"), 0}}});
        else
            P::pasif_yap(f.v(), ali, cikis);
        // The fast intervals let the controller start the forced question itself. The handler can
        // still be armed after this line because timers fire only once the event loop runs, in
        // QTRY_VERIFY below.
        Denetleyici d(f.v(), true, HIZLI);
        bool sinandi = false;
        test::sonraki_kutu([&](QWidget* s) {
            QVERIFY(d.soru_acik);
            QCOMPARE(qobject_cast<soru::GunlukSoru*>(s)->tarih, sorulan);
            const QStringList once = test::tablolar(f.v());
            QVERIFY(test::kutusuz([&] { d.pencere->bugunu_isaretle(); }));
            QCOMPARE(QApplication::activeModalWidget(), s);
            QCOMPARE(test::tablolar(f.v()), once);
            // Set after the checks: a failed one returns from the lambda early, and the wait below
            // then fails as well.
            sinandi = true;
            yanitla(s);
        });
        QTRY_VERIFY(sinandi);
        QTRY_VERIFY(!d.soru_acik);
        QVERIFY(PU::bekleyen_gunler(f.v()).isEmpty());
        // The timer would otherwise go on firing every few milliseconds while the test is torn
        // down.
        d.zaman->stop();
    }

    // Today's question already open by hand: the icon's entry brings it up
    // instead of asking the same day a second time.
    void elle_acik_soru_one_gelir()
    {
        test::Fikstur f;
        f->meta_yaz(QStringLiteral("ilk_gun"), BUGUN);
        P::ekle(f.v(), QStringLiteral("Ali Kaya"), 100000, QStringLiteral("2026-01-05"));
        Denetleyici d(f.v(), true, SESSIZ);
        AnaPencere* w = ac(d);
        bool sinandi = false;
        test::sonraki_kutu([&](QWidget* s) {
            // Minimised first, so that being brought to the front has an effect that can be
            // checked. All this happens while the button press at the end of the test is still
            // waiting for the question to close.
            s->showMinimized();
            QVERIFY(test::kutusuz([&] { menu_girdisi(d, QStringLiteral("Bugünü şimdi işaretle"))->trigger(); }));
            QCOMPARE(QApplication::activeModalWidget(), s);
            QVERIFY(!s->isMinimized());
            sinandi = true;
            yanitla(s);
        });
        QVERIFY(test::bas(w, QStringLiteral("Bugünü işaretle")));
        QTRY_VERIFY(sinandi);
        QVERIFY(!test::bekleyen_kutu());
        QVERIFY(PU::cevaplandi_mi(f.v(), BUGUN));
    }

    // The icon menu's entry passes through the opening window when a password is set.
    void simge_menusunden_data()
    {
        QTest::addColumn<QString>("sifre"); // typed into the opening window; empty: "Çıkış"
        QTest::addColumn<bool>("sorulur");
        QTest::newRow("doğru şifre") << "gizli1" << true;
        QTest::newRow("çıkış") << "" << false;
    }
    void simge_menusunden()
    {
        QFETCH(QString, sifre);
        QFETCH(bool, sorulur);
        test::Fikstur f;
        P::ekle(f.v(), QStringLiteral("Ali Kaya"), 100000, QStringLiteral("2026-01-05"));
        S::belirle(f.v(), QStringLiteral("gizli1"));
        // ac() is not called here, so the login flag is untouched and the menu entry has to pass
        // the password window.
        Denetleyici d(f.v(), true, SESSIZ);
        QWidget* soru_ustu = nullptr;
        test::sonraki_kutu([&](QWidget* k) {
            auto* g = qobject_cast<acilis::GirisPenceresi*>(k);
            QVERIFY2(g, k->metaObject()->className());
            if (sifre.isEmpty()) {
                test::bas(g, QStringLiteral("Çıkış"));
                return;
            }
            // The handler for the question is armed from inside the first one, before the password
            // is submitted, because a correct password leads straight to the question.
            test::sonraki_kutu(
                [&](QWidget* s) {
                    soru_ustu = s->parentWidget();
                    yanitla(s);
                },
                10000, g);
            g->sifre->setText(sifre);
            test::bas(g, QStringLiteral("Giriş"));
        });
        menu_girdisi(d, QStringLiteral("Bugünü şimdi işaretle"))->trigger();
        QTRY_VERIFY(!test::bekleyen_kutu());
        QCOMPARE(d.pencere->isVisible(), sorulur);
        // After "Çıkış" no question came, so the pointer keeps its initial null. Otherwise the
        // question must belong to the main window, which the login has made visible.
        QCOMPARE(soru_ustu, sorulur ? d.pencere.get() : nullptr);
        QCOMPARE(PU::cevaplandi_mi(f.v(), BUGUN), sorulur);
    }

    // ---- settings ----

    // Saved: status line and subtitle at once, then the controller's check
    // (which asks today at once, the new hour having passed). Cancelled: nothing.
    void ayarlar_data()
    {
        // The clock stands at 10:00, so the new hour 09:15 has already passed. With a controller
        // today is asked and answered at once, and the status speaks of tomorrow. Without one
        // nobody asks, and today is counted as the one waiting day. After cancelling, "eski" must
        // still be there.
        QTest::addColumn<bool>("denetleyicili");
        QTest::addColumn<bool>("kaydet");
        QTest::addColumn<QString>("alt_baslik");
        QTest::addColumn<QString>("durum");
        QTest::newRow("kaydedilir") << true << true << "Günlük soru saati 09:15 · günlük çalışma 8 saat"
                                    << "✓ Bugün (04.03.2026) işaretlendi. Yarın 09:15'de tekrar sorulacak.";
        QTest::newRow("vazgeçilir") << true << false << "Günlük soru saati 17:30 · günlük çalışma 8 saat"
                                    << "eski";
        QTest::newRow("denetleyicisiz") << false << true << "Günlük soru saati 09:15 · günlük çalışma 8 saat"
                                        << "⚠ 1 gün cevap bekliyor. Bugünün sorusu 09:15'de açılacak.";
    }
    void ayarlar()
    {
        QFETCH(bool, denetleyicili);
        QFETCH(bool, kaydet);
        QFETCH(QString, alt_baslik);
        QFETCH(QString, durum);
        test::Fikstur f; // 10:00
        f->meta_yaz(QStringLiteral("ilk_gun"), BUGUN);
        P::ekle(f.v(), QStringLiteral("Ali Kaya"), 100000, QStringLiteral("2026-01-05"));
        std::unique_ptr<Denetleyici> d;
        std::unique_ptr<AnaPencere> kendi;
        AnaPencere* w = nullptr;
        if (denetleyicili) {
            d = std::make_unique<Denetleyici>(f.v(), true, SESSIZ);
            w = ac(*d);
        } else {
            kendi = std::make_unique<AnaPencere>(f.v(), nullptr);
            w = kendi.get();
            w->show();
        }
        QCOMPARE(w->alt_baslik->text(), QStringLiteral("Günlük soru saati 17:30 · günlük çalışma 8 saat"));
        // A marker text: if it survives, the status line was not rewritten.
        w->durum_yazi->setText(QStringLiteral("eski"));

        const bool sorulur = denetleyicili && kaydet;
        QWidget* ust = nullptr;
        // A non-null marker that is never dereferenced. The forced question is expected to have no
        // parent, so starting from null could not tell "no parent" from "handler never ran".
        QWidget* soru_ustu = reinterpret_cast<QWidget*>(1);
        bool zorla = false;
        test::sonraki_kutu([&](QWidget* k) {
            auto* a = qobject_cast<formlar::AyarlarFormu*>(k);
            QVERIFY2(a, k->metaObject()->className());
            ust = a->parentWidget();
            a->soru->setTime(QTime(9, 15)); // already passed at 10:00
            if (!kaydet) {
                test::bas(a, QStringLiteral("Vazgeç"));
                return;
            }
            if (sorulur)
                test::sonraki_kutu(
                    [&](QWidget* s) {
                        soru_ustu = s->parentWidget();
                        zorla = qobject_cast<soru::GunlukSoru*>(s)->zorla;
                        yanitla(s);
                    },
                    10000, a);
            test::bas(a, QStringLiteral("Kaydet"));
        });
        {
            // Lets the settings form through, and the question only in the row that expects one;
            // any other window ends up in acilan. The block limits the watch to this one command.
            test::BeklenmeyenKutu b([&](QWidget* m) {
                return qobject_cast<formlar::AyarlarFormu*>(m) || (sorulur && qobject_cast<soru::GunlukSoru*>(m));
            });
            QVERIFY(test::bas(w, QStringLiteral("Ayarlar")));
            QCOMPARE(b.acilan, QStringList());
        }
        QVERIFY(!test::bekleyen_kutu());
        QCOMPARE(ust, w);
        if (sorulur) {
            // Unlike the question opened by hand, which has the main window as its parent, the one
            // from the controller's check has none and is forced.
            QVERIFY(!soru_ustu);
            QVERIFY(zorla);
        }
        QCOMPARE(*f->ayar(QStringLiteral("soru_saati")), kaydet ? QStringLiteral("09:15") : QStringLiteral("17:30"));
        QCOMPARE(PU::cevaplandi_mi(f.v(), BUGUN), sorulur);
        QCOMPARE(w->alt_baslik->text(), alt_baslik);
        QCOMPARE(w->durum_yazi->text(), durum);
    }
};

ZELVORANT_PENCERE_TESTI(KomutlarTesti)

#include "komutlar_testi.moc"
