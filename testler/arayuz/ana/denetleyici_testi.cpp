// The background controller on a fake clock and short intervals: start with
// and without "--arka", the opening-window gate, the daily backup, the
// question sequence, the icon and its menu, the balloon and the exit.
#include "ana_ortak.h"
#include "arayuz/acilis.h"
#include "arayuz/ana/ana_pencere.h"
#include "arayuz/ana/denetleyici.h"
#include "arayuz/ana/simge.h"
#include "arayuz/formlar/ayarlar_formu.h"
#include "arayuz/ortak/pencere_kiti.h"
#include "arayuz/soru.h"
#include "baslat/hata_kancasi.h"
#include "cekirdek/hata.h"
#include "cekirdek/personel.h"
#include "cekirdek/puantaj.h"
#include "cekirdek/sifre.h"
#include "cekirdek/yedek.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>

#include <cstdio>

using ana::Denetleyici;

using test::menu_girdisi;
using test::rozet;
using test::simgesi;

namespace {

// Fast enough for the tests, slow enough that a check never piles onto another.
const ana::Araliklar HIZLI{25, 10};

// Wednesday 4 March 2026, after the question hour.
const QDateTime AKSAM(QDate(2026, 3, 4), QTime(18, 0));

// Answers a question window: everybody came.
void yanitla(QWidget* w)
{
    auto* s = qobject_cast<soru::GunlukSoru*>(w);
    QVERIFY2(s, w->metaObject()->className());
    s->_hepsi(QStringLiteral("geldi"));
    s->_kaydet();
}

void giris(QWidget* w)
{
    QVERIFY2(qobject_cast<acilis::GirisPenceresi*>(w), w->metaObject()->className());
    test::bas(w, QStringLiteral("Giriş"));
}

void vazgec(QWidget* w)
{
    QVERIFY2(qobject_cast<acilis::GirisPenceresi*>(w), w->metaObject()->className());
    test::bas(w, QStringLiteral("Çıkış"));
}

// Counts the question windows that were shown.
struct SoruSayaci : QObject
{
    int sayi = 0;
    SoruSayaci() { qApp->installEventFilter(this); }
    ~SoruSayaci() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && qobject_cast<soru::GunlukSoru*>(o))
            ++sayi;
        return false;
    }
};

// Counts the daily backups: every database copy moved into place.
struct YedekSayaci
{
    int sayi = 0;
    bool bozuk = false;
    YedekSayaci()
    {
        Y::tasiyici_ayarla([this](const QString& kaynak, const QString& hedef) {
            if (bozuk)
                throw hata::SistemHatasi(QStringLiteral("Yedek yazılamadı (deneme)"), hedef);
            if (hedef.endsWith(QStringLiteral(".zvrk")))
                ++sayi;
            Y::yerine_koy(kaynak, hedef);
        });
    }
    ~YedekSayaci() { Y::tasiyici_ayarla({}); }
};

// Stands in for the user at every modal window of a run: passes the opening
// window, answers each question window (everybody came), hands the settings
// dialog to ayarlar, and records and closes every message box.
struct Kullanici : QObject
{
    QList<test::KutuBilgisi> kutular;
    QList<QDate> sorulan;
    std::function<void(formlar::AyarlarFormu*)> ayarlar;
    QTimer zaman;
    Kullanici()
    {
        connect(&zaman, &QTimer::timeout, this, [this] {
            QWidget* w = QApplication::activeModalWidget();
            // Marked on the window itself: a later one may get a freed one's address.
            if (!w || !w->isVisible() || w->property("gorulen").toBool())
                return;
            w->setProperty("gorulen", true);
            if (auto* k = qobject_cast<QMessageBox*>(w)) {
                kutular << test::kutu_bilgisi(k);
                test::resim_kaydet(k, QStringLiteral("kutu"));
                k->button(QMessageBox::Ok) ? k->button(QMessageBox::Ok)->click() : k->reject();
            } else if (auto* s = qobject_cast<soru::GunlukSoru*>(w)) {
                sorulan << s->tarih;
                yanitla(s);
            } else if (auto* a = qobject_cast<formlar::AyarlarFormu*>(w); a && ayarlar) {
                ayarlar(a);
            } else if (qobject_cast<acilis::GirisPenceresi*>(w)) {
                giris(w);
            } else {
                qobject_cast<QDialog*>(w) ? qobject_cast<QDialog*>(w)->reject() : w->hide();
                QFAIL(w->metaObject()->className());
            }
        });
        zaman.start(5);
    }
};

QString gunluk_oku(const QString& yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

int kayit_sayisi(const QString& yol, const QString& ne)
{
    return int(gunluk_oku(yol).count(ne));
}

// A top-level window that counts the presses reaching it.
class TiklamaSayaci : public QWidget
{
public:
    TiklamaSayaci() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) { resize(22, 22); }
    int basma = 0;

    // A left click in the middle, through the window system as a real one
    // comes: a modal window blocks it on the way. True when it got here.
    bool tiklanir()
    {
        const int once = basma;
        QTest::mouseClick(windowHandle(), Qt::LeftButton, {}, rect().center());
        return basma > once;
    }

protected:
    void mousePressEvent(QMouseEvent*) override { ++basma; }
};

// Stands in for the window Qt draws the icon in on an XEmbed tray; the icon
// knows that window by this class name.
class QSystemTrayIconSys : public TiklamaSayaci
{
    Q_OBJECT
};

} // namespace

class DenetleyiciTesti : public QObject
{
    Q_OBJECT

    QTemporaryDir m_gunluk_klasoru;
    QString m_gunluk;

private slots:
    void init()
    {
        ana::simge_yapici_ayarla([](QObject* ust) { return new ana::BellekSimgesi(ust); });
        m_gunluk = m_gunluk_klasoru.filePath(
            QStringLiteral("%1_%2.log")
                .arg(QString::fromLatin1(QTest::currentTestFunction()), QString::fromUtf8(QTest::currentDataTag())));
        baslat::gunluk_kur(m_gunluk);
    }
    void cleanup()
    {
        baslat::gunluk_kapat();
        ana::simge_yapici_ayarla({});
        KANCA_BOS();
    }

    // ---- construction and the opening window ----

    void kurulum_arka_planda()
    {
        test::Fikstur f;
        Denetleyici d(f.v(), true, HIZLI);
        QVERIFY(!d.pencere->isVisible());
        QCOMPARE(d.pencere->denetleyici, &d);
        QVERIFY(!d.soru_acik && !d._bildirildi && !d._giris_yapildi && !d._giris_penceresi);
        QVERIFY(!d._yedek_gun);
        auto* s = simgesi(d);
        QVERIFY(s->acik);
        QCOMPARE(s->ipucu, QStringLiteral("Zelvorant Vodeder"));
        QVERIFY(!s->ikon.isNull());
        QCOMPARE(s->menu, d._menu.get());
        QVERIFY(!d._menu->parent());
        QStringList girdiler;
        for (QAction* a : d._menu->actions())
            girdiler << (a->isSeparator() ? QStringLiteral("—") : a->text());
        QCOMPARE(girdiler, (QStringList{"Programı aç", "Bugünü şimdi işaretle", "—", "Çıkış"}));
        QCOMPARE(d.zaman->parent(), &d);
        QVERIFY(d.zaman->isActive());
        QCOMPARE(d.zaman->interval(), HIZLI.kontrol_ms);
        QCOMPARE(ana::KONTROL_MS, 20000);
        QCOMPARE(ana::Araliklar{}.ek_kontrol_ms, 1500);

        // The first check comes after the extra delay: the backup, then the status line.
        QTRY_VERIFY(d._yedek_gun);
        QCOMPARE(*d._yedek_gun, QDate(2026, 3, 4));
        QVERIFY(!d.pencere->durum_yazi->text().isEmpty());
        QVERIFY(!d.pencere->isVisible());

        // The first showing passes through the opening window even without a password.
        test::sonraki_kutu(giris);
        QVERIFY(d.goster());
        QVERIFY(d._giris_yapildi);
        QVERIFY(!d._giris_penceresi);
        QVERIFY(d.pencere->isVisible());
        // Later showings do not.
        d.pencere->hide();
        QVERIFY(d.goster());
        QVERIFY(d.pencere->isVisible());
    }

    void kurulum_pencereyle()
    {
        test::Fikstur f;
        bool giris_acikken_simge = false;
        test::sonraki_kutu([&](QWidget* w) {
            giris_acikken_simge = QApplication::activeModalWidget() == w && w->isVisible();
            giris(w);
        });
        Denetleyici d(f.v(), false, HIZLI);
        QVERIFY(giris_acikken_simge);
        QVERIFY(d._giris_yapildi);
        QVERIFY(d.pencere->isVisible());
        QVERIFY(simgesi(d)->acik);
        QTRY_VERIFY(d._yedek_gun); // the extra check after the showing
    }

    // The opening window of the start waits while the checks run: the controller
    // is complete by then, and a forced question opens on top of it.
    void giris_beklerken_soru_acilir()
    {
        test::Fikstur f(AKSAM);
        f->meta_yaz(QStringLiteral("ilk_gun"), QDate(2026, 3, 4));
        P::ekle(f.v(), QStringLiteral("Ali Kaya"), 100000, QStringLiteral("2026-01-05"));
        QWidget* soru_ustu = reinterpret_cast<QWidget*>(1);
        bool giris_bekliyordu = false;
        test::sonraki_kutu([&](QWidget* g) {
            test::sonraki_kutu(
                [&](QWidget* s) {
                    soru_ustu = s->parentWidget();
                    giris_bekliyordu = g->isVisible();
                    yanitla(s);
                },
                10000, g);
            // Back in the opening window once the question is saved.
            QTRY_VERIFY(PU::cevaplandi_mi(f.v(), QDate(2026, 3, 4)));
            giris(g);
        });
        Denetleyici d(f.v(), false, HIZLI);
        QVERIFY(!soru_ustu);
        QVERIFY(giris_bekliyordu);
        QVERIFY(d.pencere->isVisible());
        QCOMPARE(d.pencere->tablo->item(2, 3)->text(), QStringLiteral("✓"));
    }

    // Left without "Giriş": the run ends as soon as the event loop runs, no check.
    void giris_reddedilince_biter()
    {
        test::Fikstur f(AKSAM);
        f->meta_yaz(QStringLiteral("ilk_gun"), QDate(2026, 3, 3));
        P::ekle(f.v(), QStringLiteral("Ali Kaya"), 100000, QStringLiteral("2026-01-05"));
        std::unique_ptr<Denetleyici> d;
        bool simge_acikti = false;
        const int sonuc = test::olay_dongusu([&] {
            test::sonraki_kutu(vazgec);
            d = std::make_unique<Denetleyici>(f.v(), false, HIZLI);
            simge_acikti = simgesi(*d)->acik;
        });
        QCOMPARE(sonuc, 0);
        QVERIFY(simge_acikti);
        QVERIFY(!simgesi(*d)->acik);
        QVERIFY(!d->zaman->isActive());
        QVERIFY(d->pencere->cikiyor);
        QVERIFY(!d->pencere->isVisible());
        QVERIFY(!d->_giris_yapildi);
        QVERIFY(!d->_yedek_gun); // no check ran
        QCOMPARE(PU::bekleyen_gunler(f.v()).size(), 2);
    }

    void giris_beklerken_ikinci_istek()
    {
        test::Fikstur f;
        Denetleyici d(f.v(), true, HIZLI);
        bool ikinci = true, bugun_acmadi = false;
        QWidget* ilk = nullptr;
        test::sonraki_kutu([&](QWidget* w) {
            ilk = w;
            QCOMPARE(d._giris_penceresi, w);
            // A click, the menu, a second start: the waiting window comes up, nothing else opens.
            simgesi(d)->etkinlesti(QSystemTrayIcon::Trigger);
            ikinci = d.goster();
            menu_girdisi(d, QStringLiteral("Bugünü şimdi işaretle"))->trigger();
            bugun_acmadi = QApplication::activeModalWidget() == w;
            giris(w);
        });
        QVERIFY(d.goster());
        QVERIFY(ilk);
        QVERIFY(!ikinci);
        QVERIFY(bugun_acmadi);
        QVERIFY(!d._giris_penceresi);
    }

    void giris_hatasinda_bekci_temizlenir()
    {
        test::Fikstur f;
        Denetleyici d(f.v(), true, HIZLI);
        f->kapat(); // the opening window cannot read whether the password is on
        QVERIFY_THROWS_EXCEPTION(hata::VeritabaniHatasi, d.goster());
        QVERIFY(!d._giris_penceresi);
        QVERIFY(!d._giris_yapildi);
        d.zaman->stop();
    }

    void kilitle_data()
    {
        QTest::addColumn<bool>("sifreli");
        QTest::newRow("şifresiz") << false;
        QTest::newRow("şifreli") << true;
    }
    void kilitle()
    {
        QFETCH(bool, sifreli);
        test::Fikstur f;
        if (sifreli)
            S::belirle(f.v(), QStringLiteral("gizli1"));
        Denetleyici d(f.v(), true, HIZLI);
        d._giris_yapildi = true;
        d.kilitle();
        QCOMPARE(d._giris_yapildi, !sifreli);
        if (sifreli) {
            // The next showing asks for the password again; refused, the window stays hidden.
            test::sonraki_kutu(vazgec);
            QVERIFY(!d.goster());
            QVERIFY(!d.pencere->isVisible());
        } else {
            QVERIFY(d.goster());
            QVERIFY(d.pencere->isVisible());
        }
    }

    void simge_tiklamalari_data()
    {
        QTest::addColumn<int>("neden");
        QTest::addColumn<bool>("gosterir");
        QTest::newRow("tek tık") << int(QSystemTrayIcon::Trigger) << true;
        QTest::newRow("çift tık") << int(QSystemTrayIcon::DoubleClick) << true;
        QTest::newRow("sağ tık") << int(QSystemTrayIcon::Context) << false;
        QTest::newRow("orta tık") << int(QSystemTrayIcon::MiddleClick) << false;
    }
    void simge_tiklamalari()
    {
        QFETCH(int, neden);
        QFETCH(bool, gosterir);
        test::Fikstur f;
        Denetleyici d(f.v(), true, HIZLI);
        d._giris_yapildi = true;
        emit simgesi(d)->etkinlesti(QSystemTrayIcon::ActivationReason(neden));
        QCOMPARE(d.pencere->isVisible(), gosterir);

        d.pencere->hide();
        menu_girdisi(d, QStringLiteral("Programı aç"))->trigger();
        QVERIFY(d.pencere->isVisible());
    }

    void bugunu_isaretle_giris_reddinde()
    {
        test::Fikstur f;
        Denetleyici d(f.v(), true, HIZLI);
        test::sonraki_kutu(vazgec);
        menu_girdisi(d, QStringLiteral("Bugünü şimdi işaretle"))->trigger();
        QVERIFY(!test::bekleyen_kutu());
        QVERIFY(!d.pencere->isVisible());
    }

    void balon_bir_kez()
    {
        test::Fikstur f;
        f->ayar_yaz(QStringLiteral("soru_saati"), QStringLiteral("18:15"));
        Denetleyici d(f.v(), true, HIZLI);
        QVERIFY(simgesi(d)->balonlar.isEmpty());
        d.arka_plan_bildir();
        d.arka_plan_bildir();
        QVERIFY(d._bildirildi);
        QCOMPARE(simgesi(d)->balonlar.size(), 1);
        const auto b = simgesi(d)->balonlar.first();
        QCOMPARE(b.baslik, QStringLiteral("Zelvorant Vodeder çalışıyor"));
        QCOMPARE(b.metin, QStringLiteral("Program saatin yanında açık kalır; her gün 18:15'de puantajı soracak. "
                                         "Kapatmak için simgeye sağ tıklayıp Çıkış'ı seçin."));
        QCOMPARE(b.tur, QSystemTrayIcon::Information);
        QCOMPARE(b.sure_ms, 6000);
    }

    // ---- the daily backup ----

    void yedek_gunde_bir()
    {
        test::Fikstur f(AKSAM);
        YedekSayaci yedek;
        Denetleyici d(f.v(), true, HIZLI);
        QTRY_COMPARE(yedek.sayi, 1);
        // Several checks later the same day: still one.
        const QString durum = d.pencere->durum_yazi->text();
        d.pencere->durum_yazi->clear();
        QTRY_COMPARE(d.pencere->durum_yazi->text(), durum);
        d.pencere->durum_yazi->clear();
        QTRY_COMPARE(d.pencere->durum_yazi->text(), durum);
        QCOMPARE(yedek.sayi, 1);
        // The next day's first check takes the next one.
        f.saat(AKSAM.addDays(1).addSecs(-8 * 3600));
        QTRY_COMPARE(yedek.sayi, 2);
        QCOMPARE(*d._yedek_gun, QDate(2026, 3, 5));
    }

    void yedek_varsa_alinmaz()
    {
        test::Fikstur f(AKSAM);
        {
            QFile x(QDir(Y::klasor()).filePath(QStringLiteral("Rirevor_yedek_2026-03-04.xlsx")));
            QVERIFY(x.open(QIODevice::WriteOnly));
        }
        YedekSayaci yedek;
        Denetleyici d(f.v(), true, HIZLI);
        QTRY_VERIFY(d._yedek_gun);
        QCOMPARE(yedek.sayi, 0);
        QCOMPARE(QDir(Y::klasor()).entryList(QDir::Files), QStringList{"Rirevor_yedek_2026-03-04.xlsx"});
    }

    void yedek_hatasi_bir_kez_yazilir_data()
    {
        QTest::addColumn<bool>("klasor_yok");
        QTest::addColumn<QString>("neden");
        QTest::newRow("yazılamayan dosya") << false << "Yedek yazılamadı (deneme)";
        // The folder probe fails like the backup itself.
        QTest::newRow("yapılamayan klasör") << true << "hata::SistemHatasi";
    }
    void yedek_hatasi_bir_kez_yazilir()
    {
        QFETCH(bool, klasor_yok);
        QFETCH(QString, neden);
        test::Fikstur f(AKSAM);
        YedekSayaci yedek;
        yedek.bozuk = !klasor_yok;
        if (klasor_yok) {
            QFile engel(QDir(f.klasor()).filePath(QStringLiteral("Yedekler")));
            QVERIFY(engel.open(QIODevice::WriteOnly));
        }
        Denetleyici d(f.v(), true, HIZLI);
        QTRY_VERIFY(d._yedek_gun);
        for (int i = 0; i < 2; ++i) {
            d.pencere->durum_yazi->clear();
            QTRY_VERIFY(!d.pencere->durum_yazi->text().isEmpty());
        }
        const QString kayit = gunluk_oku(m_gunluk);
        QVERIFY2(kayit.count(QStringLiteral(" ERROR yedek\n")) == 1, qPrintable(kayit));
        QVERIFY2(kayit.contains(neden), qPrintable(kayit));
        QVERIFY(test::kanca_kaydi().isEmpty());
        // A new day tries again.
        f.saat(AKSAM.addDays(1));
        QTRY_COMPARE(kayit_sayisi(m_gunluk, QStringLiteral(" ERROR yedek\n")), 2);
    }

    // A check never runs inside an open transaction: the answers of a question
    // window would join it.
    void islem_icinde_sorulmaz()
    {
        test::Fikstur f(AKSAM);
        f->meta_yaz(QStringLiteral("ilk_gun"), QDate(2026, 3, 4));
        P::ekle(f.v(), QStringLiteral("Ali Kaya"), 100000, QStringLiteral("2026-01-05"));
        Denetleyici d(f.v(), true, HIZLI);
        d.zaman->stop();
        {
            test::BeklenmeyenKutu b(nullptr);
            f->islem([&] { d.kontrol(); });
            QCOMPARE(b.acilan, QStringList());
        }
        QVERIFY(!d._yedek_gun);
        // Outside it the day is asked.
        test::sonraki_kutu(yanitla);
        d.kontrol();
        QVERIFY(PU::cevaplandi_mi(f.v(), QDate(2026, 3, 4)));
    }

    // ---- the question sequence ----

    void bekleyen_gunler_sirayla()
    {
        test::Fikstur f(AKSAM);
        f->meta_yaz(QStringLiteral("ilk_gun"), QDate(2026, 3, 2));
        const qint64 ali = P::ekle(f.v(), QStringLiteral("Ali Kaya"), 100000, QStringLiteral("2026-01-05"));
        YedekSayaci yedek;
        QList<QPair<QDate, QString>> sorulan;
        bool acikti = false;
        std::unique_ptr<Denetleyici> d;

        const int sonuc = test::olay_dongusu([&] {
            test::sonraki_kutu([&](QWidget* w) {
                auto* s = qobject_cast<soru::GunlukSoru*>(w);
                QVERIFY(s);
                QVERIFY(!s->parentWidget());
                acikti = d->soru_acik;
                sorulan << qMakePair(s->tarih, rozet(w));
                // The second day is answered elsewhere meanwhile.
                PU::gunu_kaydet(f.v(), QDate(2026, 3, 3), {{ali, {QStringLiteral("gelmedi"), 0}}});
                test::sonraki_kutu(
                    [&](QWidget* w3) {
                        sorulan << qMakePair(qobject_cast<soru::GunlukSoru*>(w3)->tarih, rozet(w3));
                        yanitla(w3);
                        QTimer::singleShot(50, qApp, [] { QCoreApplication::exit(0); });
                    },
                    10000, w);
                yanitla(w);
            });
            d = std::make_unique<Denetleyici>(f.v(), true, HIZLI);
        });
        QCOMPARE(sonuc, 0);
        QVERIFY(acikti);
        QCOMPARE(sorulan.size(), 2);
        QCOMPARE(sorulan.at(0), qMakePair(QDate(2026, 3, 2), QStringLiteral("Bekleyen 3 günden 1.")));
        QCOMPARE(sorulan.at(1), qMakePair(QDate(2026, 3, 4), QStringLiteral("Bekleyen 3 günden 3.")));
        QVERIFY(!d->soru_acik);
        QVERIFY(PU::bekleyen_gunler(f.v()).isEmpty());
        // Today's backup once at the first check and again after the answers.
        QCOMPARE(yedek.sayi, 2);
        d->zaman->stop();
    }

    void pencere_gorunurse_yenilenir()
    {
        test::Fikstur f(AKSAM);
        f->meta_yaz(QStringLiteral("ilk_gun"), QDate(2026, 3, 4));
        P::ekle(f.v(), QStringLiteral("Ali Kaya"), 100000, QStringLiteral("2026-01-05"));
        const qint64 veli = P::ekle(f.v(), QStringLiteral("Veli Can"), 100000, QStringLiteral("2026-01-05"));
        test::sonraki_kutu(giris);
        Denetleyici d(f.v(), false, HIZLI);
        d.pencere->liste->setCurrentRow(1);
        QCOMPARE(d.pencere->pid, veli);
        test::sonraki_kutu(yanitla);
        QTRY_COMPARE(d.pencere->tablo->item(2, 3) ? d.pencere->tablo->item(2, 3)->text() : QString(),
                     QStringLiteral("✓"));
        QCOMPARE(d.pencere->pid, veli);
        QTRY_VERIFY(d.pencere->durum_yazi->text().startsWith(QStringLiteral("✓ Bugün (04.03.2026)")));
    }

    // Answered while the main window was hidden: shown later, it shows the answers.
    void gizliyken_cevaplanan_gosterilince_gorunur()
    {
        test::Fikstur f(AKSAM);
        f->meta_yaz(QStringLiteral("ilk_gun"), QDate(2026, 3, 4));
        P::ekle(f.v(), QStringLiteral("Ali Kaya"), 100000, QStringLiteral("2026-01-05"));
        Denetleyici d(f.v(), true, HIZLI);
        test::sonraki_kutu(yanitla);
        QTRY_VERIFY(PU::cevaplandi_mi(f.v(), QDate(2026, 3, 4)));
        QTRY_VERIFY(!d.soru_acik);
        QVERIFY(!d.pencere->isVisible());
        QCOMPARE(d.pencere->tablo->item(2, 3)->text(), QString()); // hidden: not refreshed
        d._giris_yapildi = true;
        QVERIFY(d.goster());
        QCOMPARE(d.pencere->tablo->item(2, 3)->text(), QStringLiteral("✓"));
        QVERIFY(d.pencere->durum_yazi->text().startsWith(QStringLiteral("✓ Bugün (04.03.2026)")));
    }

    void bekleyen_yoksa_yalniz_durum()
    {
        test::Fikstur f;
        P::ekle(f.v(), QStringLiteral("Ali Kaya"), 100000, QStringLiteral("2026-01-05"));
        f->meta_yaz(QStringLiteral("ilk_gun"), QDate(2026, 3, 4));
        Denetleyici d(f.v(), true, HIZLI);
        QTRY_COMPARE(d.pencere->durum_yazi->text(), QStringLiteral("Bugünün sorusu 17:30'de açılacak."));
        // Hidden window, a later check: the text comes back, no question window opens.
        d.pencere->durum_yazi->setText(QStringLiteral("eski"));
        QTRY_COMPARE(d.pencere->durum_yazi->text(), QStringLiteral("Bugünün sorusu 17:30'de açılacak."));
        QVERIFY(!QApplication::activeModalWidget());
        // The question hour comes: today is asked.
        test::sonraki_kutu(yanitla);
        f.saat(AKSAM);
        QTRY_VERIFY(!test::bekleyen_kutu());
        QVERIFY(PU::cevaplandi_mi(f.v(), QDate(2026, 3, 4)));
    }

    // A stored working hour that cannot be read: the timed checks neither open
    // the error window nor stop; the status line says why, the log says it once;
    // a check the user asks for still raises.
    void durum_hatasi_her_kontrolde_acilmaz()
    {
        test::Fikstur f;
        P::ekle(f.v(), QStringLiteral("Ali Kaya"), 100000, QStringLiteral("2026-01-05"));
        f->meta_yaz(QStringLiteral("ilk_gun"), QDate(2026, 3, 4));
        f->ayar_yaz(QStringLiteral("mola_dk"), QStringLiteral("600"));
        Denetleyici d(f.v(), true, HIZLI);
        for (int i = 0; i < 3; ++i) {
            d.pencere->durum_yazi->clear();
            QTRY_VERIFY(!d.pencere->durum_yazi->text().isEmpty());
        }
        QCOMPARE(d.pencere->alt_baslik->text(),
                 QStringLiteral("Günlük soru saati 17:30 · Mola süresi çalışma süresinden uzun olamaz."));
        QVERIFY(test::kanca_kaydi().isEmpty());
        QCOMPARE(gunluk_oku(m_gunluk).count(QStringLiteral(" ERROR durum satırı\n")), 1);
        QVERIFY(test::hata_metni([&] { d.kontrol(); }, QStringLiteral("Mola süresi çalışma süresinden uzun olamaz.")));
    }

    // Stored settings no window writes, with three days pending: the program
    // starts, twenty checks open one warning between them and no error window,
    // the status line names the fault and "Ayarlar"; the settings dialog opens
    // and names it, and after "Kaydet" every pending day is asked.
    void bozuk_ayar_gunleri_kaybettirmez_data()
    {
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QString>("deger");
        QTest::addColumn<QString>("hata");    // in the warning and the status line
        QTest::addColumn<QString>("pencere"); // in the settings dialog's red texts
        QTest::addColumn<int>("mola");        // the break the user sets before Kaydet; -1: none
        const QString uzun = QStringLiteral("Mola süresi çalışma süresinden uzun olamaz.");
        QTest::newRow("mola 600") << "mola_dk"
                                  << "600" << uzun << uzun << 60;
        QTest::newRow("mola günden uzun") << "mola_dk"
                                          << "1500" << uzun << "“1500”" << 60;
        QTest::newRow("mola yazı") << "mola_dk"
                                   << "yarım saat"
                                   << "Mola süresi hatalı: yarım saat"
                                   << "“yarım saat”" << -1;
        QTest::newRow("mola eksi") << "mola_dk"
                                   << "-30"
                                   << "Mola süresi hatalı: -30"
                                   << "“-30”" << -1;
        QTest::newRow("bitiş yazı") << "is_bitis"
                                    << "beş"
                                    << "Saat hatalı: beş"
                                    << "“beş”" << -1;
        QTest::newRow("başlangıç boş") << "is_baslangic"
                                       << ""
                                       << "Saat hatalı: "
                                       << "İşe başlama: kayıtlı “”" << -1;
        QTest::newRow("bitiş 24:00") << "is_bitis"
                                     << "24:00"
                                     << "Saat hatalı: 24:00"
                                     << "“24:00”" << -1;
        QTest::newRow("soru saati boş") << "soru_saati"
                                        << ""
                                        << "Saat hatalı: "
                                        << "Her gün sorulacak saat: kayıtlı “”" << -1;
        QTest::newRow("soru saati akşam") << "soru_saati"
                                          << "akşam"
                                          << "Saat hatalı: akşam"
                                          << "“akşam”" << -1;
        QTest::newRow("soru saati saniyeli") << "soru_saati"
                                             << "17:30:00"
                                             << "Saat hatalı: 17:30:00"
                                             << "“17:30:00”" << -1;
        QTest::newRow("soru saati 25:99") << "soru_saati"
                                          << "25:99"
                                          << "Saat hatalı: 25:99"
                                          << "“25:99”" << -1;
    }
    void bozuk_ayar_gunleri_kaybettirmez()
    {
        QFETCH(QString, anahtar);
        QFETCH(QString, deger);
        QFETCH(QString, hata);
        QFETCH(QString, pencere);
        QFETCH(int, mola);
        test::Fikstur f(AKSAM);
        f->meta_yaz(QStringLiteral("ilk_gun"), QDate(2026, 3, 2));
        P::ekle(f.v(), QStringLiteral("Ali Kaya"), 100000, QStringLiteral("2026-01-05"));
        f->ayar_yaz(anahtar, deger);
        const QList<QDate> bekleyen = {QDate(2026, 3, 2), QDate(2026, 3, 3), QDate(2026, 3, 4)};

        Kullanici k;
        Denetleyici d(f.v(), false, HIZLI);
        QVERIFY(d.pencere->isVisible());
        int kontrol = 0;
        connect(d.zaman, &QTimer::timeout, this, [&] { ++kontrol; });
        QTRY_VERIFY_WITH_TIMEOUT(kontrol >= 20, 20000);
        QTRY_VERIFY(!QApplication::activeModalWidget());

        QCOMPARE(k.kutular.size(), 1);
        QCOMPARE(k.kutular[0].baslik, QStringLiteral("Günlük soru açılamadı"));
        QCOMPARE(k.kutular[0].simge, QMessageBox::Warning);
        QVERIFY2(k.kutular[0].metin.contains(hata) && k.kutular[0].metin.contains(QStringLiteral("“Ayarlar”")),
                 qPrintable(k.kutular[0].metin));
        const QString durum = d.pencere->durum_yazi->text();
        QVERIFY2(durum.startsWith(QStringLiteral("⚠ ")) && durum.contains(hata) &&
                     durum.contains(QStringLiteral("“Ayarlar”")),
                 qPrintable(durum));
        QVERIFY(test::kanca_kaydi().isEmpty());
        QCOMPARE(k.sorulan, QList<QDate>());
        QVERIFY(!d.soru_acik);
        test::resim_kaydet(d.pencere.get(), QStringLiteral("durum"));

        // Mended from the program's own windows.
        QString kirmizi;
        k.ayarlar = [&](formlar::AyarlarFormu* a) {
            kirmizi = a->okunamayan->text() + u'\n' + a->gunluk->text();
            if (mola >= 0)
                a->mola->setValue(mola);
            test::bas(a, QStringLiteral("Kaydet"));
        };
        QVERIFY(test::bas(d.pencere.get(), QStringLiteral("Ayarlar")));
        QVERIFY2(kirmizi.contains(pencere), qPrintable(kirmizi));
        QCOMPARE(k.sorulan, bekleyen);
        QVERIFY(PU::bekleyen_gunler(f.v()).isEmpty());
        QCOMPARE(k.kutular.size(), 1);
        QVERIFY(test::kanca_kaydi().isEmpty());
        QTRY_VERIFY(d.pencere->durum_yazi->text().startsWith(QStringLiteral("✓ Bugün (04.03.2026)")));
        d.zaman->stop();
    }

    // A check the user asked for says it again; the timer's never do.
    void bozuk_ayar_kullanici_kontrolunde_yine_soylenir()
    {
        test::Fikstur f(AKSAM);
        f->meta_yaz(QStringLiteral("ilk_gun"), QDate(2026, 3, 4));
        P::ekle(f.v(), QStringLiteral("Ali Kaya"), 100000, QStringLiteral("2026-01-05"));
        f->ayar_yaz(QStringLiteral("is_bitis"), QStringLiteral("24:00"));
        Kullanici k;
        Denetleyici d(f.v(), true, HIZLI);
        QTRY_COMPARE(k.kutular.size(), 1);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        d.kontrol();
        QTRY_COMPARE(k.kutular.size(), 2);
        QCOMPARE(d.pencere->durum_yazi->text(),
                 QStringLiteral("⚠ 1 gün cevap bekliyor. Günlük soru açılamıyor: Saat hatalı: 24:00 “Ayarlar”dan "
                                "düzeltin."));
        QCOMPARE(k.sorulan, QList<QDate>());
        QVERIFY(PU::bekleyen_gunler(f.v()).size() == 1);
        d.zaman->stop();
    }

    // ---- a forced question on screen ----

    // Nothing opens beneath it: every showing request brings the question up.
    void zorunlu_soru_ustte_kalir()
    {
        test::Fikstur f(AKSAM);
        f->meta_yaz(QStringLiteral("ilk_gun"), QDate(2026, 3, 4));
        P::ekle(f.v(), QStringLiteral("Ali Kaya"), 100000, QStringLiteral("2026-01-05"));
        Denetleyici d(f.v(), true, HIZLI);
        bool sinandi = false;
        test::sonraki_kutu([&](QWidget* w) {
            QVERIFY(d.soru_acik);
            QCOMPARE(d._soru_penceresi.data(), w);
            {
                test::BeklenmeyenKutu b(w);
                emit simgesi(d)->etkinlesti(QSystemTrayIcon::Trigger);
                QCOMPARE(QApplication::activeModalWidget(), w);
                QVERIFY(!d.goster());
                menu_girdisi(d, QStringLiteral("Programı aç"))->trigger();
                menu_girdisi(d, QStringLiteral("Bugünü şimdi işaretle"))->trigger();
                QCOMPARE(b.acilan, QStringList());
            }
            QCOMPARE(QApplication::activeModalWidget(), w);
            QVERIFY(!d.pencere->isVisible());
            QVERIFY(!d._giris_penceresi);

            // "Çıkış" is still offered: its question sits on top of the question window.
            test::KutuBilgisi bilgi;
            QWidget* ust = nullptr;
            test::sonraki_kutu(
                [&](QWidget* k) {
                    ust = k->parentWidget();
                    bilgi = test::kutu_bilgisi(qobject_cast<QMessageBox*>(k));
                    qobject_cast<QMessageBox*>(k)->button(QMessageBox::No)->click();
                },
                10000, w);
            menu_girdisi(d, QStringLiteral("Çıkış"))->trigger();
            QCOMPARE(ust, w);
            QCOMPARE(bilgi.baslik, QStringLiteral("Zelvorant Vodeder"));
            QCOMPARE(bilgi.metin,
                     QStringLiteral("Program kapatılırsa günlük soru penceresi açılmaz.\nYine de çıkılsın mı?"));
            QCOMPARE(bilgi.simge, QMessageBox::Question);
            QCOMPARE(bilgi.varsayilan, QMessageBox::NoButton);
            QVERIFY(d.zaman->isActive());
            sinandi = true;
            yanitla(w);
        });
        QTRY_VERIFY(sinandi);
        QTRY_VERIFY(!d.soru_acik);
        QVERIFY(!d.pencere->isVisible());
        QVERIFY(PU::cevaplandi_mi(f.v(), QDate(2026, 3, 4)));
    }

    // "Çıkış" confirmed while a forced question is open: the program really ends,
    // no further question opens, the unanswered days stay pending.
    void zorunlu_soru_acikken_cikis()
    {
        test::Fikstur f(AKSAM);
        f->meta_yaz(QStringLiteral("ilk_gun"), QDate(2026, 3, 2));
        P::ekle(f.v(), QStringLiteral("Ali Kaya"), 100000, QStringLiteral("2026-01-05"));
        std::unique_ptr<Denetleyici> d;
        SoruSayaci sorular;
        const int sonuc = test::olay_dongusu([&] {
            test::sonraki_kutu([&](QWidget*) {
                test::sonraki_kutu_yanitla(QMessageBox::Yes);
                menu_girdisi(*d, QStringLiteral("Çıkış"))->trigger();
            });
            d = std::make_unique<Denetleyici>(f.v(), true, HIZLI);
        });
        QCOMPARE(sonuc, 0);
        QCOMPARE(sorular.sayi, 1);
        QVERIFY(!d->soru_acik);
        QVERIFY(!d->_soru_penceresi);
        QVERIFY(!d->zaman->isActive());
        QVERIFY(!simgesi(*d)->acik);
        QVERIFY(d->pencere->cikiyor);
        QCOMPARE(PU::bekleyen_gunler(f.v()).size(), 3);
        // The loop ended for good: no question window was left over.
        QVERIFY(!QApplication::activeModalWidget());
    }

    // ---- the icon under modal windows ----

    // On an XEmbed tray the icon is a top-level window of Qt's own: the modal
    // windows (the forced question, the opening window, a box over them) let
    // its clicks through, also after a box closed and in a window Qt made
    // afresh for a tray host that came back, and still block every other window.
    void tepsi_penceresi_kipli_pencerelerde_tiklanir()
    {
        const ana::TepsiSimgesi simge;
        QSystemTrayIconSys tepsi;
        TiklamaSayaci baska;
        for (QWidget* w : {static_cast<QWidget*>(&tepsi), static_cast<QWidget*>(&baska)}) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
        }
        QVERIFY(tepsi.tiklanir());
        QVERIFY(baska.tiklanir());

        QDialog soru;
        soru.setWindowModality(Qt::ApplicationModal);
        soru.show();
        QVERIFY(QTest::qWaitForWindowExposed(&soru));
        QTRY_VERIFY(tepsi.tiklanir());
        QVERIFY(!baska.tiklanir());

        auto kutu = std::make_unique<QDialog>(&soru);
        kutu->setWindowModality(Qt::ApplicationModal);
        kutu->show();
        QVERIFY(QTest::qWaitForWindowExposed(kutu.get()));
        QTRY_VERIFY(tepsi.tiklanir());
        QVERIFY(!baska.tiklanir());
        kutu.reset();
        QTRY_VERIFY(tepsi.tiklanir());
        QVERIFY(!baska.tiklanir());

        QSystemTrayIconSys yeni;
        yeni.show();
        QVERIFY(QTest::qWaitForWindowExposed(&yeni));
        QTRY_VERIFY(yeni.tiklanir());
        QVERIFY(!baska.tiklanir());

        soru.hide();
        QVERIFY(baska.tiklanir());
        QVERIFY(tepsi.tiklanir());
    }

    void cikis_sorusu_data()
    {
        QTest::addColumn<int>("yanit");
        QTest::newRow("Evet") << int(QMessageBox::Yes);
        QTest::newRow("Hayır") << int(QMessageBox::No);
    }
    void cikis_sorusu()
    {
        QFETCH(int, yanit);
        test::Fikstur f;
        std::unique_ptr<Denetleyici> d;
        test::KutuBilgisi bilgi;
        QWidget* ust = reinterpret_cast<QWidget*>(1);
        const int sonuc = test::olay_dongusu(
            [&] {
                d = std::make_unique<Denetleyici>(f.v(), true, HIZLI);
                test::sonraki_kutu([&](QWidget* k) {
                    ust = k->parentWidget();
                    bilgi = test::kutu_bilgisi(qobject_cast<QMessageBox*>(k));
                    qobject_cast<QMessageBox*>(k)->button(QMessageBox::StandardButton(yanit))->click();
                });
                d->cikis();
                if (yanit != QMessageBox::Yes)
                    QTimer::singleShot(100, qApp, [] { QCoreApplication::exit(7); });
            },
            10000);
        QVERIFY(!ust);
        QCOMPARE(bilgi.metin,
                 QStringLiteral("Program kapatılırsa günlük soru penceresi açılmaz.\nYine de çıkılsın mı?"));
        if (yanit == QMessageBox::Yes) {
            QCOMPARE(sonuc, 0);
            QVERIFY(!d->zaman->isActive());
            QVERIFY(!simgesi(*d)->acik);
            QVERIFY(d->pencere->cikiyor);
        } else {
            QCOMPARE(sonuc, 7); // still running until the test ended it
            QVERIFY(d->zaman->isActive());
            QVERIFY(simgesi(*d)->acik);
            QVERIFY(!d->pencere->cikiyor);
            d->zaman->stop();
        }
    }

    // ---- the data file replaced under the running program; storage errors ----

    void degisen_veri_dosyasi_bir_kez_soylenir_data()
    {
        QTest::addColumn<bool>("silindi");
        QTest::newRow("silindi") << true;
        QTest::newRow("eski kopyası, yeniden adlandırılarak") << false;
    }
    // Nothing can be saved: neither the backup nor a question runs; the error
    // window says so once however many checks run, the status line at each.
    void degisen_veri_dosyasi_bir_kez_soylenir()
    {
        QFETCH(bool, silindi);
        test::Fikstur f(AKSAM);
        f->meta_yaz(QStringLiteral("ilk_gun"), QDate(2026, 3, 4));
        const QString eski = QDir(f.klasor()).filePath(QStringLiteral("eski.zvrk"));
        f->q(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        QVERIFY(QFile::copy(f.yol(), eski));
        // Today is pending: a sound file would be asked at the first check.
        P::ekle(f.v(), QStringLiteral("Ali Kaya"), 100000, QStringLiteral("2026-01-05"));
        if (silindi)
            QVERIFY(QFile::remove(f.yol()));
        else
            QCOMPARE(std::rename(QFile::encodeName(eski).constData(), QFile::encodeName(f.yol()).constData()), 0);
        const auto baytlar = [&] {
            QFile x(f.yol());
            return x.open(QIODevice::ReadOnly) ? x.readAll() : QByteArray();
        };
        const QByteArray once = baytlar();
        const QString metin =
            QStringLiteral("Veri dosyası program çalışırken taşındı, silindi ya da başka bir dosyayla "
                           "değiştirildi; hiçbir şey kaydedilmedi. Dosyayı yerine koyup programı "
                           "yeniden başlatın: ") +
            QDir::toNativeSeparators(f.yol());
        YedekSayaci yedek;
        SoruSayaci sorular;
        Denetleyici d(f.v(), true, HIZLI);
        for (int i = 0; i < 20; ++i) {
            d.pencere->durum_yazi->clear();
            QTRY_COMPARE(d.pencere->durum_yazi->text(), QStringLiteral("⚠ ") + metin);
        }
        const QStringList kanca = test::kanca_al();
        QCOMPARE(kanca.size(), 1);
        QVERIFY2(kanca.first().endsWith(QStringLiteral("hata::DosyaDegistiHatasi: ") + metin + u'\n'),
                 qPrintable(kanca.first()));
        // The check the settings command asks for says it no louder.
        d.kontrol();
        QVERIFY(test::kanca_kaydi().isEmpty());
        QCOMPARE(sorular.sayi, 0);
        QCOMPARE(yedek.sayi, 0);
        QVERIFY(!d._yedek_gun);
        QCOMPARE(QDir(Y::klasor()).entryList(QDir::Files), QStringList());
        QCOMPARE(baytlar(), once);
        // Reads go on: the day is still pending, not lost.
        QCOMPARE(PU::bekleyen_gunler(f.v()), QList<QDate>{QDate(2026, 3, 4)});
        d.zaman->stop();
    }
};

ZELVORANT_PENCERE_TESTI(DenetleyiciTesti)

#include "denetleyici_testi.moc"
