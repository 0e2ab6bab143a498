// The look: style sheet and its application, the fonts behind the windows'
// symbols, control images, avatars, line icons, logo and application icon.
#include "arayuz/ortak/pencere_kiti.h"
#include "arayuz/tema.h"
#include "cekirdek/yollar.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryDir>
#include <QTextLayout>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Pixel positions on the result are device pixels, not logical units: a 26-unit icon rendered at
// ratio 2 is indexed from 0 to 51.
QImage goruntu(const QPixmap& pm)
{
    return pm.toImage().convertToFormat(QImage::Format_ARGB32);
}

// Coordinates are truncated, not rounded, so a scaled canvas position such as 32.5 reads pixel 32.
int alfa(const QImage& r, double x, double y)
{
    return qAlpha(r.pixel(int(x), int(y)));
}

// Polishing comes first so that the size hint already includes the style sheet's padding and font.
// The minimum of 160×40 guarantees that the sample point (80, 4) used by the callers lies inside
// the widget, close to the top edge and clear of the text.
QImage cizilmis(QWidget& w)
{
    w.ensurePolished();
    w.resize(w.sizeHint().expandedTo(QSize(160, 40)));
    return w.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// The resource folder of the installed program is the test program's folder here.
class Kaynaklar
{
public:
    // The packaged mode has to be set before the path is asked for, because klasor is meant to be
    // the installed program's resource folder. Clearing it first means a test starts with no
    // resources, even if an earlier run was cut short, and adds only those it names.
    Kaynaklar()
    {
        yollar::paketli_ayarla(true);
        klasor = yollar::kaynak(QStringLiteral("simge"));
        QDir(klasor).removeRecursively();
        QDir().mkpath(klasor);
    }
    // Deletes the folder and then drops the forced mode again, so later tests resolve their paths
    // as they did before.
    ~Kaynaklar()
    {
        QDir(klasor).removeRecursively();
        yollar::paketli_ayarla(std::nullopt);
    }
    // Writes a plain red picture, so that a test can tell from the colour alone that the file was
    // used and not the drawn fallback. The data is PNG whatever the extension in ad says.
    void resim(const QString& ad, int w, int h)
    {
        QImage r(w, h, QImage::Format_ARGB32);
        r.fill(Qt::red);
        // QVERIFY returns only from this helper; the calling test is marked failed but runs on.
        QVERIFY(r.save(klasor + u'/' + ad, "PNG"));
    }
    // Public because a test also replaces one of the files with a folder.
    QString klasor;
};

} // namespace

// QtTest calls each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name without the suffix. The tests share one QApplication, so style sheet,
// environment and resource folder are global state between them.
class TemaTesti : public QObject
{
    Q_OBJECT

private slots:
    // The sheet belongs to the application and outlives a test; without this reset, widgets in
    // later tests would still be styled by an earlier call of tema::uygula.
    void init() { qApp->setStyleSheet(QString()); }
    void cleanup() { KANCA_BOS(); }

    void uygula_stil_yazi_tipi_ve_sayfa()
    {
        tema::uygula(*qApp);
        QCOMPARE(QApplication::font().family(), tema::FONT_AILE);
        QCOMPARE(QApplication::font().pointSize(), 10);
        // The sheet is copied before it is cleared two lines on, since the later checks still need
        // its text.
        const QString sayfa = qApp->styleSheet();
        // With a sheet set, the application's style is the sheet's wrapper around Fusion.
        qApp->setStyleSheet(QString());
        QCOMPARE(QApplication::style()->name().toLower(), QStringLiteral("fusion"));

        // The applied sheet starts with the constant QSS; the rules with image paths are checked
        // further down, at the end of the sheet.
        QVERIFY(sayfa.startsWith(tema::QSS));
        QVERIFY(
            sayfa.startsWith(QStringLiteral("* { font-family: \"Segoe UI\"; font-size: 10pt; color: #1E2433; }\n")));
        // Empty lines are dropped, so the indices below count rules from 0: with 78 lines, index
        // 76 is the last but one. Adding, removing or moving a rule shifts these numbers, and they
        // must then be adapted here.
        const QStringList satirlar = sayfa.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(satirlar.size(), 78);
        QCOMPARE(satirlar.at(67), QStringLiteral("QDialogButtonBox { dialogbuttonbox-buttons-have-icons: 0; }"));
        QCOMPARE(satirlar.at(10), QStringLiteral("QPushButton#birincil { background: qlineargradient(x1:0, y1:0, x2:1, "
                                                 "y2:1, stop:0 #3B82F6, stop:1 #6366F1); color: white; border: none; "
                                                 "font-weight: 600; padding: 8px 14px; }"));
        QVERIFY(satirlar.last().startsWith(QStringLiteral("QPushButton::menu-indicator { image: url(\"")));
        QVERIFY(satirlar.at(76).startsWith(QStringLiteral("QCheckBox::indicator:checked { background: #6366F1; image: "
                                                          "url(\"")));
        // Every image the sheet names is there.
        static const QRegularExpression url(QStringLiteral("url\\(\"([^\"]+)\"\\)"));
        int adet = 0;
        // The counter goes up once per url("...") match, so the total counts references, not
        // distinct files.
        for (auto it = url.globalMatch(sayfa); it.hasNext(); ++adet)
            QVERIFY2(QFileInfo(it.next().captured(1)).isFile(), "görüntü yok");
        QCOMPARE(adet, 6);
    }

    void stil_siniflari_cizimde()
    {
        tema::uygula(*qApp);
        QPushButton duz_dugme(QStringLiteral("Tamam"));
        QVERIFY(test::renk_yakin(cizilmis(duz_dugme).pixel(80, 4), Qt::white, 2));

        QPushButton birincil(QStringLiteral("Giriş"));
        birincil.setObjectName(QStringLiteral("birincil"));
        // The gradient runs from #3B82F6 to #6366F1, so red stays between 59 and 99 and blue
        // between 241 and 246. The limits therefore hold wherever on the gradient the sample
        // falls.
        const QRgb mavi = cizilmis(birincil).pixel(80, 4);
        QVERIFY(qBlue(mavi) > 200 && qRed(mavi) < 120);
        // The same button is grabbed again after the state change: the disabled rule has to win
        // over the gradient and give one flat colour.
        birincil.setEnabled(false);
        QVERIFY(test::renk_yakin(cizilmis(birincil).pixel(80, 4), QColor(QStringLiteral("#B9C3EE")), 3));

        QCheckBox kutu;
        kutu.setChecked(true);
        kutu.resize(40, 30);
        const QImage k = kutu.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        bool dolu = false;
        // Row 15 is the middle of the 30-pixel height. One matching pixel among the first 20 is
        // enough, so the check depends neither on the indicator's exact position nor on where the
        // tick covers the fill.
        for (int x = 0; x < 20; ++x)
            dolu = dolu || test::renk_yakin(k.pixel(x, 15), QColor(tema::VURGU2), 6);
        QVERIFY2(dolu, "işaretli kutu VURGU2 ile dolu değil");
    }

    // Every style class has a rule naming it, and every class a rule names is
    // one of them: a class added without a rule, or a rule renamed, fails here.
    // The fonts are the system's own, through fontconfig, also on the
    // offscreen platform: what the symbol check below finds is what a Linux
    // desktop shows.
    void yazi_tipleri_fontconfig_ile()
    {
#ifdef Q_OS_LINUX
        // Gives the program's standard output, or an empty string if it is not installed, does not
        // finish within 30 seconds or exits with an error. The callers need no error handling of
        // their own: an empty result fails their checks.
        const auto fc = [](const QString& program, const QStringList& argumanlar) {
            const QString yol = QStandardPaths::findExecutable(program);
            if (yol.isEmpty())
                return QString();
            QProcess p;
            p.start(yol, argumanlar);
            return p.waitForFinished(30000) && p.exitCode() == 0 ? QString::fromUtf8(p.readAllStandardOutput())
                                                                 : QString();
        };
        // The outline fonts Qt reads; a bitmap or Type 1 font a machine may have is no matter here.
        QStringList aileler;
        // The format prints one line per font, the file format and the first family name separated
        // by a tab, for instance "TrueType", tab, "DejaVu Sans".
        for (const QString& satir :
             fc(QStringLiteral("fc-list"), {QStringLiteral(":scalable=true"), QStringLiteral("--format"),
                                            QStringLiteral("%{fontformat}\t%{family[0]}\n")})
                 .split(u'\n', Qt::SkipEmptyParts)) {
            // A line that does not split into exactly two parts is skipped, which also keeps p[1]
            // within range.
            const QStringList p = satir.split(u'\t');
            if (p.size() == 2 && (p[0] == u"TrueType" || p[0] == u"CFF"))
                aileler << p[1];
        }
        QVERIFY2(!aileler.isEmpty(), "fc-list names no font");
        for (const QString& a : aileler)
            QVERIFY2(QFontDatabase::hasFamily(a), qPrintable(a));
        // The program's font is fontconfig's choice for it.
        QCOMPARE(QFontInfo(QFont(tema::FONT_AILE, 10)).family(),
                 fc(QStringLiteral("fc-match"),
                    {QStringLiteral("--format"), QStringLiteral("%{family[0]}"), tema::FONT_AILE}));
#else
        QSKIP("fontconfig serves Linux only");
#endif
    }

    // Every character of the windows' texts beyond ASCII and the Turkish
    // letters shows as itself in the program's font, plain and bold: some
    // installed font has it, none is drawn as an empty box.
    void simgeler_yazi_tipinde_data()
    {
        QTest::addColumn<QString>("simge");
        for (const char32_t c : {U'—', U'–', U'…', U'·', U'“', U'”', U'₺', U'×', U'÷', U'−', U'½', U'→', U'◀', U'▶',
                                 U'✓', U'✗', U'⚠', U'➕', U'î'}) {
            const QString s = QString::fromUcs4(&c, 1);
            // The code is padded to four hex digits and only that part is put in upper case: ½
            // becomes "U+00BD ½", and î keeps its own form behind "U+00EE".
            QTest::newRow(qPrintable(QStringLiteral("U+%1 ").arg(uint(c), 4, 16, QChar(u'0')).toUpper() + s)) << s;
        }
    }
    void simgeler_yazi_tipinde()
    {
        QFETCH(QString, simge);
        // toUcs4 yields the whole code point, which is what supportsCharacter expects, even where
        // UTF-16 would need two units.
        const char32_t kod = simge.toUcs4().at(0);
        for (const QFont::Weight kalinlik : {QFont::Normal, QFont::Bold}) {
            QFont f(tema::FONT_AILE, 10);
            f.setWeight(kalinlik);
            // QTextLayout applies the same font substitution as text in a window, so the runs show
            // which font really supplies the character. Asking FONT_AILE directly would miss the
            // fallback fonts.
            QTextLayout dizgi(simge, f);
            // Glyph runs exist only once a line has been laid out; without these three calls the
            // list would be empty.
            dizgi.beginLayout();
            dizgi.createLine();
            dizgi.endLayout();
            const QList<QGlyphRun> kosular = dizgi.glyphRuns();
            QVERIFY(!kosular.isEmpty());
            // A text can be split into several runs with different fonts, so each run is checked
            // with its own font, whose name appears in the failure message.
            for (const QGlyphRun& k : kosular) {
                const QString ad = k.rawFont().familyName();
                QVERIFY2(k.rawFont().supportsCharacter(kod), qPrintable(ad));
                for (const quint32 g : k.glyphIndexes())
                    QVERIFY2(g != 0, qPrintable(ad)); // glyph 0 is the empty box
            }
        }
    }

    void her_stil_sinifinin_kurali_var()
    {
        static const QRegularExpression adli(QStringLiteral("#([A-Za-z0-9_-]+)"));
        QSet<QString> kurallarda;
        for (const QString& satir : tema::QSS.split(u'\n', Qt::SkipEmptyParts)) {
            // Only the selector in front of " { " is searched. The rule bodies contain colours
            // such as #3B82F6, which the pattern would otherwise take for class names. From
            // "QPushButton#birincil { ..." it collects "birincil".
            const QString secici = satir.section(QStringLiteral(" { "), 0, 0);
            for (auto it = adli.globalMatch(secici); it.hasNext();)
                kurallarda << it.next().captured(1);
        }
        const QStringList& tumu = tema::sinif::TUMU;
        // A set drops duplicates, so equal sizes mean that no class is listed twice in TUMU.
        QCOMPARE(QSet<QString>(tumu.begin(), tumu.end()).size(), tumu.size());
        // Both directions are compared: first each class against the rules, then each name in the
        // rules against the classes.
        for (const QString& sinif : tumu)
            QVERIFY2(kurallarda.contains(sinif), qPrintable(QStringLiteral("kuralı yok: ") + sinif));
        for (const QString& ad : std::as_const(kurallarda))
            QVERIFY2(tumu.contains(ad), qPrintable(QStringLiteral("sınıf sabiti yok: ") + ad));
    }

    void kart_qss_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("bas");
        QTest::addColumn<QString>("son");
        QTest::newRow("mor") << "mor"
                             << "#8B5CF6"
                             << "#6366F1";
        QTest::newRow("camgobegi") << "camgobegi"
                                   << "#0EA5E9"
                                   << "#06B6D4";
        // An unknown name and an empty one are no error: both get the same default pair of
        // colours.
        QTest::newRow("bilinmeyen") << "turkuaz"
                                    << "#3B82F6"
                                    << "#6366F1";
        QTest::newRow("bos") << ""
                             << "#3B82F6"
                             << "#6366F1";
    }
    void kart_qss()
    {
        QFETCH(QString, ad);
        QFETCH(QString, bas);
        QFETCH(QString, son);
        // The two-argument arg replaces both place markers in one pass. The whole string is
        // compared, so even a changed space in the rule shows up.
        QCOMPARE(tema::kart_qss(ad), QStringLiteral("QFrame#kart_renkli { border: none; border-radius: 14px; "
                                                    "background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 %1, "
                                                    "stop:1 %2); }")
                                         .arg(bas, son));
    }

    // dolu is a point that must be painted and bos one that must stay transparent, both in pixels
    // of the 24×24 image. For the two arrows the points lie on opposite sides of the middle, so a
    // flipped arrow fails.
    void kontrol_resimleri_data()
    {
        QTest::addColumn<QString>("yon");
        QTest::addColumn<QPointF>("dolu");
        QTest::addColumn<QPointF>("bos");
        QTest::addColumn<QString>("renk");
        QTest::newRow("asagi") << "asagi" << QPointF(12, 16) << QPointF(12, 9) << tema::SOLUK;
        QTest::newRow("yukari") << "yukari" << QPointF(12, 8) << QPointF(12, 16) << tema::SOLUK;
        // Any name without a drawing of its own gives the upward arrow, yet the file is still
        // named after the request, here zelvorant_rirevor_ok_yan.png.
        QTest::newRow("baska ad yukari cizer") << "yan" << QPointF(12, 8) << QPointF(12, 16) << tema::SOLUK;
        QTest::newRow("onay") << "onay" << QPointF(10, 17) << QPointF(12, 9) << "#FFFFFF";
        QTest::newRow("takvim") << "takvim" << QPointF(3, 15) << QPointF(12, 15) << tema::VURGU2;
    }
    void kontrol_resimleri()
    {
        QFETCH(QString, yon);
        QFETCH(QPointF, dolu);
        QFETCH(QPointF, bos);
        QFETCH(QString, renk);
        const QString yol = tema::_ok_resmi(yon);
        // A backslash starts an escape sequence in a style sheet, so a path meant for url("...")
        // must use forward slashes on every platform.
        QVERIFY(!yol.contains(u'\\'));
        QCOMPARE(QFileInfo(yol).fileName(), QStringLiteral("zelvorant_rirevor_ok_%1.png").arg(yon));
        QImage r(yol);
        QCOMPARE(r.size(), QSize(24, 24));
        r = r.convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(alfa(r, 0, 0), 0);
        QCOMPARE(alfa(r, 23, 23), 0);
        QCOMPARE(alfa(r, bos.x(), bos.y()), 0);
        QVERIFY(alfa(r, dolu.x(), dolu.y()) > 200);
        QVERIFY(test::renk_yakin(r.pixel(int(dolu.x()), int(dolu.y())), QColor(renk), 8));
    }

#ifdef Q_OS_UNIX
    // The images' folder and names are fixed: a link planted there must never be written through.
    void kontrol_resmi_yerlestirilmis_bagi_izlemez()
    {
        // A folder of the test's own: every other program starting meanwhile
        // writes the same images into the shared one.
        QTemporaryDir ozel;
        const QByteArray eskiTmp = qgetenv("TMPDIR"), eskiXdg = qgetenv("XDG_RUNTIME_DIR");
        // Qt reads TMPDIR afresh when asked for the temporary folder, so the change takes effect
        // at once. XDG_RUNTIME_DIR is removed as well so that it cannot lead the image folder
        // elsewhere; the check of yol's beginning confirms this.
        qputenv("TMPDIR", QFile::encodeName(ozel.path()));
        qunsetenv("XDG_RUNTIME_DIR");
        // A failing QVERIFY returns in the middle of the function; the guard restores the
        // environment on that way out too.
        const auto geri = qScopeGuard([&] {
            qputenv("TMPDIR", eskiTmp);
            if (!eskiXdg.isEmpty())
                qputenv("XDG_RUNTIME_DIR", eskiXdg);
        });
        const QString yol = tema::_ok_resmi(QStringLiteral("asagi"));
        QVERIFY(yol.startsWith(ozel.path()));
        QTemporaryDir baska;
        const QString kurban = baska.filePath(QStringLiteral("kurban.txt"));
        {
            // The inner block closes the file, so its content is on disk before the link is made
            // and the file is read back.
            QFile f(kurban);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("dokunma");
        }
        // QFile::link fails if the name is already taken, so the image just written has to go
        // first.
        QFile::remove(yol);
        QVERIFY(QFile::link(kurban, yol));
        // The second call must return the same path but replace the link by a real file: the
        // checks below want the link's target unchanged, no link left at yol and a complete image
        // in its place.
        QCOMPARE(tema::_ok_resmi(QStringLiteral("asagi")), yol);
        QFile f(kurban);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("dokunma"));
        QVERIFY(!QFileInfo(yol).isSymLink());
        QCOMPARE(QImage(yol).size(), QSize(24, 24));
    }

    void resim_klasoru_yalniz_kullanicinin_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::newRow("yok") << "yok";
        QTest::newRow("bag") << "bag";
        QTest::newRow("herkese acik") << "acik";
        QTest::newRow("baskasinin") << "baska";
    }
    void resim_klasoru_yalniz_kullanicinin()
    {
        QFETCH(QString, durum);
        QTemporaryDir gecici;
        const QByteArray eskiTmp = qgetenv("TMPDIR"), eskiXdg = qgetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(gecici.path()));
        qunsetenv("XDG_RUNTIME_DIR");
        // The folder's name ends in the effective user id, so each user gets a separate one inside
        // a shared temporary folder.
        const QString beklenen = gecici.path() + QStringLiteral("/zelvorant_rirevor-") + QString::number(::geteuid());
        const QString hedef = gecici.filePath(QStringLiteral("hedef"));
        QDir().mkpath(hedef);
        // Says whether the expected folder itself must be returned. For "yok" it does not exist
        // yet and is to be created, for "acik" it is to be kept with tighter rights; in the other
        // two cases a different folder is wanted.
        bool ayniKalmali = true;
        if (durum == QLatin1String("bag")) {
            QVERIFY(QFile::link(hedef, beklenen));
            ayniKalmali = false;
        } else if (durum == QLatin1String("acik")) {
            QVERIFY(QDir().mkpath(beklenen));
            ::chmod(QFile::encodeName(beklenen).constData(), 0777);
        } else if (durum == QLatin1String("baska")) {
            if (::geteuid() != 0)
                QSKIP("başka bir kullanıcıya ait klasör yalnızca root ile kurulabilir");
            QVERIFY(QDir().mkpath(beklenen));
            QCOMPARE(::chown(QFile::encodeName(beklenen).constData(), 65534, 65534), 0);
            ayniKalmali = false;
        }
        const QString klasor = tema::_resim_klasoru();
        qputenv("TMPDIR", eskiTmp);
        if (!eskiXdg.isEmpty())
            qputenv("XDG_RUNTIME_DIR", eskiXdg);

        QCOMPARE(klasor == beklenen, ayniKalmali);
        struct stat st;
        // lstat looks at the entry itself and does not follow a link, so a returned link would
        // fail the directory check even if it pointed to a proper folder.
        QCOMPARE(::lstat(QFile::encodeName(klasor).constData(), &st), 0);
        QVERIFY(S_ISDIR(st.st_mode));
        QCOMPARE(st.st_uid, ::geteuid());
        // The mask leaves only the nine permission bits. They must be exactly 0700, also for the
        // folder that started out as 0777.
        QCOMPARE(int(st.st_mode & 0777), 0700);
        // In the "bag" case the link points here; an empty folder shows that nothing was created
        // through it.
        QVERIFY(QDir(hedef).isEmpty());
    }

#endif

    // The rows fix the rules: at most two initials, so three words give "UK"; a dot separates like
    // a space; "(eski)" contributes nothing; digits count; and "?" stands in when nothing usable
    // is left. Capitals follow Turkish, i to İ and ı to I, which a plain toUpper would not give.
    void bas_harf_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("harf");
        QTest::newRow("tek") << "abc"
                             << "A";
        QTest::newRow("bos") << ""
                             << "?";
        QTest::newRow("uc kelime") << "usta kalfa çırak"
                                   << "UK";
        QTest::newRow("parantez atlanir") << "(eski) kalfa"
                                          << "K";
        QTest::newRow("nokta ayirir") << "A.Ş."
                                      << "AŞ";
        QTest::newRow("noktasiz ı") << "ılgın şen"
                                    << "IŞ";
        QTest::newRow("noktali i") << "irem öz"
                                   << "İÖ";
        QTest::newRow("rakam") << "3 kardeş"
                               << "3K";
        QTest::newRow("yalniz isaret") << "-- ..."
                                       << "?";
    }
    void bas_harf()
    {
        QFETCH(QString, ad);
        QFETCH(QString, harf);
        QCOMPARE(tema::bas_harf(ad), harf);
    }

    void avatar_rengi_boyutu_onbellegi()
    {
        const QIcon a = tema::avatar(QStringLiteral("abc"));
        const QList<QSize> boyutlar = a.availableSizes();
        QCOMPARE(boyutlar.size(), 1);
        // The size is 26 logical units and the ratio 2.0, hence 52 device pixels.
        const QImage r = goruntu(a.pixmap(QSize(26, 26), 2.0));
        QCOMPARE(r.size(), QSize(52, 52));
        QCOMPARE(alfa(r, 0, 0), 0);
        // The sum is that of the character codes, 97 + 98 + 99 = 294, and the remainder picks one
        // of nine colours. The sample lies at half height just inside the left edge, beside the
        // letter.
        QVERIFY(test::renk_yakin(r.pixel(4, 26), QColor(QStringLiteral("#14B8A6")), 2)); // 294 % 9 = 6

        // Equal cache keys mean that the second call returned the stored icon instead of drawing a
        // new one. The size belongs to the lookup, so asking for 30 must give another icon.
        QCOMPARE(tema::avatar(QStringLiteral("abc")).cacheKey(), a.cacheKey());
        QVERIFY(tema::avatar(QStringLiteral("abc"), 30).cacheKey() != a.cacheKey());
        QCOMPARE(goruntu(tema::avatar(QStringLiteral("abc"), 30).pixmap(QSize(30, 30), 2.0)).size(), QSize(60, 60));
        // By the same rule an empty name sums to 0 and gets the colour at index 0.
        const QImage bos = goruntu(tema::avatar(QString()).pixmap(QSize(26, 26), 2.0));
        QVERIFY(test::renk_yakin(bos.pixel(4, 26), QColor(QStringLiteral("#6366F1")), 2));
    }

    void ikon_boyutu_ve_kenarlari()
    {
        // Without further arguments the icon is 20 logical units wide and drawn at ratio 2, which
        // gives 40 device pixels; 24 units give 48 below.
        const QPixmap pm = tema::_ikon_pixmap(QStringLiteral("takvim"));
        QCOMPARE(pm.size(), QSize(40, 40));
        QCOMPARE(pm.devicePixelRatio(), 2.0);
        const QImage r = goruntu(pm);
        for (const QPoint k : {QPoint(0, 0), QPoint(39, 0), QPoint(0, 39), QPoint(39, 39)})
            QCOMPARE(qAlpha(r.pixel(k)), 0);
        // The header line at canvas y 10 (device 16.7), in the default text colour.
        QVERIFY(test::renk_yakin(r.pixel(20, 16), QColor(tema::YAZI), 10));
        QCOMPARE(tema::_ikon_pixmap(QStringLiteral("takvim"), tema::YAZI, 24).size(), QSize(48, 48));
        QCOMPARE(tema::ikon(QStringLiteral("sil"), tema::KIRMIZI).availableSizes().size(), 1);
    }

    void ikon_cizimleri_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QPointF>("dolu"); // canvas units
        QTest::addColumn<QPointF>("bos");
        // Names without a drawing get a circle of radius 8 around (12, 12): it passes through (20,
        // 12), (4, 12) and (12, 4) and is empty in the middle.
        QTest::newRow("bilinmeyen daire") << "yok" << QPointF(20, 12) << QPointF(12, 12);
        QTest::newRow("bos ad daire") << "" << QPointF(4, 12) << QPointF(12, 12);
        // Names are case-sensitive. The empty point (12, 10) lies on the header line of the
        // "takvim" icon, so the row would fail if the calendar were drawn.
        QTest::newRow("buyuk harf daire") << "Takvim" << QPointF(12, 4) << QPointF(12, 10);
        QTest::newRow("ayar k=0 dis") << "ayar" << QPointF(19.5, 12) << QPointF(12, 7.5);
        // The angle grows by 45° per k, with y pointing down: k=0 lies 7.5 to the right of the
        // centre and k=2, at 90°, 7.5 below it. The empty point (16.2, 10.3) is at about 22°,
        // midway between two spokes.
        QTest::newRow("ayar k=2 alt") << "ayar" << QPointF(12, 19.5) << QPointF(16.2, 10.3);
        QTest::newRow("duzenle ici bos") << "duzenle" << QPointF(20, 8) << QPointF(11, 12);
        QTest::newRow("arti") << "arti" << QPointF(12, 6) << QPointF(7, 7);
        QTest::newRow("excel sol sutun") << "excel" << QPointF(10, 12) << QPointF(7, 12);
        QTest::newRow("yukle") << "yukle" << QPointF(12, 10) << QPointF(8, 14);
        QTest::newRow("tahsilat ok") << "tahsilat" << QPointF(16, 3) << QPointF(10, 13);
        QTest::newRow("sil cita") << "sil" << QPointF(10, 14) << QPointF(12, 14);
    }
    void ikon_cizimleri()
    {
        QFETCH(QString, ad);
        QFETCH(QPointF, dolu);
        QFETCH(QPointF, bos);
        // Converts the 24-unit canvas to the 40-pixel image: (20, 12) becomes (33.3, 20) and reads
        // pixel (33, 20).
        const double s = 40 / 24.0;
        const QImage r = goruntu(tema::_ikon_pixmap(ad, QStringLiteral("white")));
        // A threshold of 200 tolerates smoothed line edges, whereas the empty point must be fully
        // transparent.
        QVERIFY2(alfa(r, dolu.x() * s, dolu.y() * s) > 200, "çizgi eksik");
        QCOMPARE(alfa(r, bos.x() * s, bos.y() * s), 0);
    }

    void ikon_yalniz_renkte_ayrilir()
    {
        const QImage a = goruntu(tema::_ikon_pixmap(QStringLiteral("arti"), tema::VURGU));
        const QImage b = goruntu(tema::_ikon_pixmap(QStringLiteral("arti"), QStringLiteral("white")));
        // Alpha carries the shape of the lines, so equal alpha at each of the 1600 pixels means
        // that the colour has no influence on the geometry.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                QCOMPARE(qAlpha(a.pixel(x, y)), qAlpha(b.pixel(x, y)));
    }

    void logo_cizimi()
    {
        Kaynaklar k;
        // With an empty resource folder the requested 230 is not used: the drawn square logo
        // appears at 48 logical units, 96 device pixels.
        const QPixmap tam = tema::logo_tam_pixmap(230);
        QCOMPARE(tam.size(), QSize(96, 96));
        QCOMPARE(tam.devicePixelRatio(), 2.0);

        // Small tiles are round (radius 20 px ≥ half the side), the default one a rounded square.
        const QImage kucuk = goruntu(tema::logo_pixmap(16));
        QCOMPARE(kucuk.size(), QSize(32, 32));
        QCOMPARE(alfa(kucuk, 2, 2), 0);
        QVERIFY(alfa(kucuk, 16, 1) > 200);
        const QImage buyuk = goruntu(tema::logo_pixmap(36));
        QCOMPARE(buyuk.size(), QSize(72, 72));
        QCOMPARE(alfa(buyuk, 1, 1), 0);
        // The default tile is 72 pixels wide with a corner radius of 20. Pixel (8, 8) is about 16
        // from the corner's centre at (20, 20) and so inside, while (1, 1) is about 26 away and
        // outside.
        QVERIFY(alfa(buyuk, 8, 8) > 200);
        // Gradient from light blue to light violet, white lines over it.
        QVERIFY(test::renk_yakin(buyuk.pixel(10, 62), QColor(QStringLiteral("#84A0FA")), 30));
        // The canvas has 24 units, so one unit is 3 pixels here and y 6.5 falls on row 19. Row 27,
        // checked next, is y 9, between the lines, where the gradient must show.
        QVERIFY(test::renk_yakin(buyuk.pixel(36, 19), Qt::white, 10)); // the long line at y 6.5
        QVERIFY(!test::renk_yakin(buyuk.pixel(36, 27), Qt::white, 40));

        QList<QSize> boyutlar = tema::uygulama_ikonu().availableSizes();
        // Sorted by width so that the comparison does not depend on the order in which the icon
        // lists its sizes.
        std::sort(boyutlar.begin(), boyutlar.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
        QCOMPARE(boyutlar, (QList<QSize>{{32, 32}, {48, 48}, {64, 64}, {96, 96}, {128, 128}}));
    }

    void logo_dosyalari()
    {
        Kaynaklar k;
        k.resim(QStringLiteral("logo_tam.png"), 200, 100);
        k.resim(QStringLiteral("logo_simge.png"), 100, 50);
        const QPixmap tam = tema::logo_tam_pixmap(230);
        // The picture is fitted into a square of 2 × 230 = 460 pixels with its proportions kept,
        // and enlarged if need be: 200×100 becomes 460×230. Likewise 100×50 becomes 72×36 for the
        // logo at 36.
        QCOMPARE(tam.size(), QSize(460, 230));
        QCOMPARE(tam.devicePixelRatio(), 2.0);
        const QPixmap simge = tema::logo_pixmap(36);
        QCOMPARE(simge.size(), QSize(72, 36));
        QCOMPARE(simge.devicePixelRatio(), 2.0);
        QCOMPARE(tema::uygulama_ikonu().availableSizes().size(), 5);
        QVERIFY(test::renk_yakin(goruntu(simge).pixel(10, 10), Qt::red, 2));

        // A folder under a resource's name counts as missing.
        QFile::remove(k.klasor + QStringLiteral("/logo_tam.png"));
        QVERIFY(QDir().mkpath(k.klasor + QStringLiteral("/logo_tam.png")));
        QCOMPARE(tema::logo_tam_pixmap(230).size(), QSize(96, 48)); // the square logo at 48, fitted
    }

    void simge_dosyasi_varsa_o()
    {
        Kaynaklar k;
        k.resim(QStringLiteral("zelvorant_rirevor.ico"), 64, 64);
        const QIcon i = tema::uygulama_ikonu();
        QVERIFY(!i.isNull());
        // The drawn icon has five sizes; fewer show that the file was used instead.
        QVERIFY(i.availableSizes().size() < 5);
    }
};

// The moc file is included after the class because Q_OBJECT is used in a .cpp file, and the
// generated code needs the full class definition.
ZELVORANT_PENCERE_TESTI(TemaTesti)
#include "tema_testi.moc"
