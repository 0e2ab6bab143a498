// The notification icon on an XEmbed tray, as on a Linux desktop without a
// StatusNotifierItem host: the real program under a private X server (Xvfb)
// with a window manager (openbox) and a tray host (trayer), driven with real
// clicks and key presses (xdotool). While the forced question window or the
// opening window waits, the icon's menu and clicks still reach the program,
// and "Çıkış" ends the run with the unanswered days still pending.
//
// The programs come with betikler/bagimliliklar.sh; without them the test is
// skipped. With ZELVORANT_EKRAN_KLASORU set, the screen is saved at each step.
#include "arayuz/ortak/pencere_kiti.h"
#include "cekirdek/personel.h"
#include "cekirdek/puantaj.h"
#include "cekirdek/veri.h"

#include <QDir>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtEndian>
#include <QtTest>

#include <memory>

namespace {

QString program()
{
    return QStringLiteral(ZELVORANT_PROGRAM);
}

const QString SORU_BASLIGI = QStringLiteral("Zelvorant Vodeder — günlük puantaj");
const QString PENCERE_ADI = QStringLiteral("Zelvorant Vodeder");

// One X window as `xwininfo -root -tree` lists it.
struct XPencere
{
    quint32 id = 0;
    QString ad;
    QString sinif;
    QRect alan;              // on the screen
    bool kok_cocugu = false; // a child of the root window: not framed by the window manager
    bool tepside = false;    // inside the tray host's panel
};

// A picture of the screen (or of one window's place on it) from xwd's dump.
QImage xwd_resmi(const QByteArray& d)
{
    if (d.size() < 100)
        return {};
    const auto alan = [&](int i) { return qFromBigEndian<quint32>(d.constData() + 4 * i); };
    const quint32 baslik = alan(0), bicim = alan(2), en = alan(4), boy = alan(5), sira = alan(7), bit = alan(11),
                  satir = alan(12), renk = alan(19);
    const qint64 bas = qint64(baslik) + qint64(renk) * 12;
    // ZPixmap, least significant byte first: B, G, R (and a pad byte at 32 bits).
    if (bicim != 2 || sira != 0 || (bit != 24 && bit != 32) || bas + qint64(boy) * satir > d.size())
        return {};
    const auto* p = reinterpret_cast<const uchar*>(d.constData() + bas);
    return QImage(p, int(en), int(boy), int(satir), bit == 32 ? QImage::Format_RGB32 : QImage::Format_BGR888).copy();
}

// The test's own X desktop: the server, a window manager and a tray host, on
// a display number the server chose itself.
class Masaustu
{
public:
    // Empty when everything runs, else why not.
    QString baslat()
    {
        m_ev.reset(new QTemporaryDir);
        m_xvfb.setProcessEnvironment(ortam());
        m_xvfb.start(QStringLiteral("Xvfb"),
                     {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                      QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!m_xvfb.waitForStarted(10000))
            return QStringLiteral("Xvfb başlamadı");
        QByteArray no;
        while (!no.contains('\n') && m_xvfb.waitForReadyRead(10000))
            no += m_xvfb.readAllStandardOutput();
        bool tamam = false;
        no.trimmed().toInt(&tamam);
        if (!tamam)
            return QStringLiteral("Xvfb ekran numarası vermedi: ") +
                   QString::fromLocal8Bit(m_xvfb.readAllStandardError());
        m_ekran = QStringLiteral(":") + QString::fromLatin1(no.trimmed());

        m_wm.setProcessEnvironment(ortam());
        m_wm.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        QElapsedTimer t;
        t.start();
        while (!calistir({QStringLiteral("xprop"), QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                    .contains("window id"))
            if (t.hasExpired(15000))
                return QStringLiteral("openbox başlamadı");
            else
                QTest::qWait(50);
        return tepsi_baslat() ? QString() : QStringLiteral("trayer başlamadı");
    }

    ~Masaustu()
    {
        for (QProcess* p : {&m_tepsi, &m_wm, &m_xvfb}) {
            p->terminate();
            if (!p->waitForFinished(5000))
                p->kill();
            p->waitForFinished(5000);
        }
    }

    // A tray host restarted, as when a panel is restarted: Qt gives the icon a
    // new window in it.
    bool tepsi_baslat()
    {
        if (m_tepsi.state() != QProcess::NotRunning) {
            m_tepsi.terminate();
            if (!m_tepsi.waitForFinished(5000))
                return false;
        }
        m_tepsi.setProcessEnvironment(ortam());
        m_tepsi.start(QStringLiteral("trayer"),
                      {QStringLiteral("--edge"), QStringLiteral("bottom"), QStringLiteral("--align"),
                       QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("request"),
                       QStringLiteral("--height"), QStringLiteral("28"), QStringLiteral("--SetDockType"),
                       QStringLiteral("true")});
        QElapsedTimer t;
        t.start();
        while (!panel_var())
            if (t.hasExpired(15000))
                return false;
            else
                QTest::qWait(50);
        return true;
    }

    // The environment of every program on this desktop. No session bus: Qt
    // must not find a StatusNotifierItem host and falls back to XEmbed.
    QProcessEnvironment ortam() const
    {
        QProcessEnvironment o = QProcessEnvironment::systemEnvironment();
        o.insert(QStringLiteral("DISPLAY"), m_ekran);
        o.insert(QStringLiteral("HOME"), m_ev->path());
        o.insert(QStringLiteral("XDG_CONFIG_HOME"), m_ev->filePath(QStringLiteral(".config")));
        o.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
        o.remove(QStringLiteral("XAUTHORITY"));
        o.remove(QStringLiteral("QT_QPA_PLATFORMTHEME"));
        o.remove(QStringLiteral("SESSION_MANAGER"));
        return o;
    }

    QByteArray calistir(const QStringList& komut) const
    {
        QProcess p;
        p.setProcessEnvironment(ortam());
        p.start(komut.first(), komut.mid(1));
        if (!p.waitForFinished(10000)) {
            p.kill();
            p.waitForFinished();
        }
        return p.readAllStandardOutput();
    }

    void xdotool(const QStringList& a) const { calistir(QStringList{QStringLiteral("xdotool")} + a); }

    QList<XPencere> pencereler() const
    {
        static const QRegularExpression satir(QStringLiteral(
            R"re(^(\s*)0x([0-9a-f]+) (?:"(.*)"|\(has no name\)): \((?:"([^"]*)" "([^"]*)")?\)\s+(\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+)$)re"));
        QList<XPencere> l;
        QList<QPair<int, bool>> atalar; // indentation, and whether inside the tray panel
        int kok = -1;
        const QList<QByteArray> satirlar =
            calistir({QStringLiteral("xwininfo"), QStringLiteral("-root"), QStringLiteral("-tree")}).split('\n');
        for (const QByteArray& s : satirlar) {
            const QRegularExpressionMatch m = satir.match(QString::fromUtf8(s));
            if (!m.hasMatch())
                continue;
            const int girinti = int(m.capturedLength(1));
            if (kok < 0)
                kok = girinti;
            while (!atalar.isEmpty() && atalar.last().first >= girinti)
                atalar.removeLast();
            XPencere p;
            p.id = m.captured(2).toUInt(nullptr, 16);
            p.ad = m.captured(3);
            p.sinif = m.captured(5);
            p.alan = QRect(m.captured(8).toInt(), m.captured(9).toInt(), m.captured(6).toInt(), m.captured(7).toInt());
            p.kok_cocugu = girinti == kok;
            p.tepside = !atalar.isEmpty() && atalar.last().second;
            const bool panel = m.captured(4) == u"panel" && p.sinif == u"trayer";
            atalar.append({girinti, p.tepside || panel});
            l.append(p);
        }
        return l;
    }

    bool panel_var() const
    {
        const QList<XPencere> l = pencereler();
        return std::any_of(l.begin(), l.end(),
                           [](const XPencere& p) { return p.ad == u"panel" && p.sinif == u"trayer"; });
    }

    // The program's windows that are on the screen (mapped), in listing order.
    QList<XPencere> programinkiler() const
    {
        QList<quint32> gorunen;
        const QList<QByteArray> idler =
            calistir({QStringLiteral("xdotool"), QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                      QStringLiteral("--classname"), QStringLiteral("^zelvorant_vodeder$")})
                .split('\n');
        for (const QByteArray& i : idler)
            if (!i.trimmed().isEmpty())
                gorunen.append(i.trimmed().toUInt());
        QList<XPencere> l = pencereler();
        l.removeIf([&](const XPencere& p) { return !gorunen.contains(p.id); });
        return l;
    }

    // A shown window of another program by its class, 0 while there is none.
    quint32 gorunen(const QString& sinif) const
    {
        const QList<QByteArray> idler =
            calistir({QStringLiteral("xdotool"), QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                      QStringLiteral("--class"), u'^' + sinif + u'$'})
                .trimmed()
                .split('\n');
        return idler.last().toUInt();
    }

    // The icon's window in the tray, 0 while there is none.
    quint32 simge() const
    {
        for (const XPencere& p : programinkiler())
            if (p.tepside)
                return p.id;
        return 0;
    }

    // The one shown framed window of the program titled baslik, other than haric.
    quint32 pencere(const QString& baslik, quint32 haric = 0) const
    {
        for (const XPencere& p : programinkiler())
            if (!p.kok_cocugu && !p.tepside && p.ad == baslik && p.id != haric)
                return p.id;
        return 0;
    }

    // The context menu: an unframed window of the program, taller than a tooltip.
    quint32 menu() const
    {
        for (const XPencere& p : programinkiler())
            if (p.kok_cocugu && p.alan.height() > 40)
                return p.id;
        return 0;
    }

    quint32 etkin() const
    {
        return calistir({QStringLiteral("xdotool"), QStringLiteral("getactivewindow")}).trimmed().toUInt();
    }

    // The managed windows, bottom to top.
    QList<quint32> yigin() const
    {
        QList<quint32> l;
        const QByteArray s =
            calistir({QStringLiteral("xprop"), QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
        static const QRegularExpression no(QStringLiteral("0x([0-9a-f]+)"));
        for (const QRegularExpressionMatch& m : no.globalMatch(QString::fromLatin1(s)))
            l.append(m.captured(1).toUInt(nullptr, 16));
        return l;
    }

    QByteArray durum(quint32 id) const
    {
        return calistir(
            {QStringLiteral("xprop"), QStringLiteral("-id"), QString::number(id), QStringLiteral("_NET_WM_STATE")});
    }

    // Clicks the middle of a window with a mouse button (1 left, 3 right).
    void tikla(quint32 id, int dugme) const
    {
        for (const XPencere& p : pencereler())
            if (p.id == id)
                xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(id),
                         QString::number(p.alan.width() / 2), QString::number(p.alan.height() / 2),
                         QStringLiteral("click"), QString::number(dugme)});
    }

    // The screen (or where one window is on it) for a person to look at.
    void resim(const QString& ad, quint32 id = 0) const
    {
        if (qEnvironmentVariableIsEmpty("ZELVORANT_EKRAN_KLASORU") ||
            QStandardPaths::findExecutable(QStringLiteral("xwd")).isEmpty())
            return;
        const QStringList hedef =
            id ? QStringList{QStringLiteral("-id"), QString::number(id), QStringLiteral("-screen")}
               : QStringList{QStringLiteral("-root")};
        test::resim_kaydet(xwd_resmi(calistir(QStringList{QStringLiteral("xwd"), QStringLiteral("-silent")} + hedef)),
                           ad);
    }

private:
    std::unique_ptr<QTemporaryDir> m_ev;
    QString m_ekran;
    QProcess m_xvfb;
    QProcess m_wm;
    QProcess m_tepsi;
};

// A data file whose first day lies three days back, with one person on the
// roll since before: those days are pending.
struct Veriler
{
    QTemporaryDir kok;
    QString klasor() const { return kok.filePath(QStringLiteral("veri")); }
    QString dosya() const { return klasor() + QStringLiteral("/rirevor.zvrk"); }

    QList<QDate> hazirla()
    {
        QDir().mkpath(klasor());
        const QDate bugun = QDate::currentDate();
        veri::Veri v(dosya());
        v.meta_yaz(QStringLiteral("ilk_gun"), bugun.addDays(-3).toString(Qt::ISODate));
        P::ekle(v, QStringLiteral("Ali Yılmaz"), 150000, bugun.addDays(-10));
        return PU::bekleyen_gunler(v);
    }

    QList<QDate> bekleyen() const
    {
        veri::Veri v(dosya());
        return PU::bekleyen_gunler(v);
    }
};

} // namespace

class TepsiTesti : public QObject
{
    Q_OBJECT

    std::unique_ptr<Masaustu> m;
    std::unique_ptr<Veriler> veriler;
    QList<QDate> bekleyen;
    QProcess p;
    QProcess baska; // a window of another program

    // Starts the program on a data file with pending days (kept in bekleyen).
    void programi_baslat(const QStringList& argumanlar)
    {
        veriler = std::make_unique<Veriler>();
        bekleyen = veriler->hazirla();
        QVERIFY2(bekleyen.size() >= 3, qPrintable(QString::number(bekleyen.size())));
        QProcessEnvironment o = m->ortam();
        const QString kok = veriler->kok.path();
        o.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        o.insert(QStringLiteral("ZELVORANT_RIREVOR_VERI"), veriler->klasor());
        o.insert(QStringLiteral("ZELVORANT_RIREVOR_AYAR"), kok + QStringLiteral("/ayar"));
        const QString calisma = kok + QStringLiteral("/calisma");
        QDir().mkpath(calisma);
        QFile::setPermissions(calisma, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        o.insert(QStringLiteral("XDG_RUNTIME_DIR"), calisma);
        p.setProcessEnvironment(o);
        p.start(program(), argumanlar);
        QVERIFY(p.waitForStarted(30000));
        QTRY_VERIFY_WITH_TIMEOUT(m->simge(), 30000);
    }

    // Right click on the icon, then the last entry of its menu ("Çıkış") by
    // the keyboard; *kutu is the confirmation box that comes, active and above
    // the window alttaki.
    void cikisi_sec(quint32 alttaki, quint32* kutu)
    {
        m->tikla(m->simge(), 3);
        QTRY_VERIFY2_WITH_TIMEOUT(m->menu(), "simgenin menüsü açılmadı", 5000);
        m->resim(QStringLiteral("menu"));
        m->xdotool({QStringLiteral("key"), QStringLiteral("Up"), QStringLiteral("Return")});
        QTRY_VERIFY_WITH_TIMEOUT((*kutu = m->pencere(PENCERE_ADI, alttaki)), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(m->etkin(), *kutu, 5000);
        const QList<quint32> y = m->yigin();
        QVERIFY2(y.indexOf(*kutu) > y.indexOf(alttaki), "kutu öndeki pencerenin altında");
        m->resim(QStringLiteral("kutu"), *kutu);
    }

    void bittigini_dogrula()
    {
        QTRY_COMPARE_WITH_TIMEOUT(p.state(), QProcess::NotRunning, 15000);
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(veriler->bekleyen(), bekleyen);
    }

private slots:
    void initTestCase()
    {
        QStringList eksik;
        for (const char* arac : {"Xvfb", "openbox", "trayer", "xdotool", "xwininfo", "xprop", "xmessage"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(arac)).isEmpty())
                eksik << QString::fromLatin1(arac);
        if (!eksik.isEmpty())
            QSKIP(qPrintable(QStringLiteral("X masaüstü kurulamıyor, eksik programlar: ") + eksik.join(u", ") +
                             QStringLiteral(" (betikler/bagimliliklar.sh kurar)")));
        QVERIFY2(QFileInfo(program()).isExecutable(), qPrintable(program()));
        // The boxes are answered with their Turkish mnemonics ("&Evet", "&Hayır").
        QVERIFY2(
            QFileInfo(QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).filePath(QStringLiteral("qtbase_tr.qm")))
                .isFile(),
            "qt6-translations-l10n yok");
        m = std::make_unique<Masaustu>();
        const QString neden = m->baslat();
        QVERIFY2(neden.isEmpty(), qPrintable(neden));
    }

    void cleanup()
    {
        for (QProcess* s : {&p, &baska})
            if (s->state() != QProcess::NotRunning) {
                s->kill();
                s->waitForFinished(10000);
            }
        if (QTest::currentTestFailed())
            qWarning().noquote() << QString::fromLocal8Bit(p.readAllStandardError());
        veriler.reset();
    }

    void cleanupTestCase() { m.reset(); }

    // The forced question window is open (application-modal, on top, refusing
    // to close): the icon's menu opens, "Çıkış" asks over the question window,
    // "Hayır" leaves everything as it was, also after the tray host came back
    // with a new icon window; "Evet" ends the run with 0, nothing answered.
    void soru_acikken_cikis()
    {
        programi_baslat({QStringLiteral("--arka")});
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(m->pencere(SORU_BASLIGI), 30000);
        const quint32 soru = m->pencere(SORU_BASLIGI);
        m->resim(QStringLiteral("soru"));

        // The tray host restarts while the question waits.
        const quint32 eski = m->simge();
        QVERIFY(m->tepsi_baslat());
        QTRY_VERIFY_WITH_TIMEOUT(m->simge() && m->simge() != eski, 10000);

        quint32 kutu = 0;
        cikisi_sec(soru, &kutu);
        if (QTest::currentTestFailed())
            return;
        m->xdotool({QStringLiteral("key"), QStringLiteral("alt+h")});
        QTRY_VERIFY_WITH_TIMEOUT(!m->pencere(PENCERE_ADI), 5000);
        // The question window is untouched: still shown, on top and modal.
        QCOMPARE(p.state(), QProcess::Running);
        QCOMPARE(m->pencere(SORU_BASLIGI), soru);
        const QByteArray durum = m->durum(soru);
        QVERIFY2(durum.contains("_NET_WM_STATE_ABOVE") && durum.contains("_NET_WM_STATE_MODAL"), durum.constData());

        // Once more, now that the first box is gone.
        cikisi_sec(soru, &kutu);
        if (QTest::currentTestFailed())
            return;
        m->xdotool({QStringLiteral("key"), QStringLiteral("alt+e")});
        bittigini_dogrula();
    }

    // Started without "--arka", the program waits at the opening window: a
    // click on the icon brings it back in front of another program's window,
    // and "Çıkış" from the menu ends the run.
    void giris_beklerken()
    {
        programi_baslat({});
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(m->pencere(PENCERE_ADI), 30000);
        const quint32 giris = m->pencere(PENCERE_ADI);

        baska.setProcessEnvironment(m->ortam());
        baska.start(QStringLiteral("xmessage"), {QStringLiteral("-geometry"), QStringLiteral("700x500+250+150"),
                                                 QStringLiteral("baska bir program")});
        QVERIFY(baska.waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(m->gorunen(QStringLiteral("Xmessage")), 10000);
        const quint32 diger = m->gorunen(QStringLiteral("Xmessage"));
        m->xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(diger)});
        QTRY_COMPARE_WITH_TIMEOUT(m->etkin(), diger, 5000);
        m->resim(QStringLiteral("baska_onde"));

        m->tikla(m->simge(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(m->etkin(), giris, 5000);
        const QList<quint32> y = m->yigin();
        QVERIFY(y.indexOf(giris) > y.indexOf(diger));
        m->resim(QStringLiteral("giris_onde"));

        quint32 kutu = 0;
        cikisi_sec(giris, &kutu);
        if (QTest::currentTestFailed())
            return;
        m->xdotool({QStringLiteral("key"), QStringLiteral("alt+e")});
        bittigini_dogrula();
    }
};

ZELVORANT_PENCERE_TESTI(TepsiTesti)

#include "tepsi_testi.moc"
