// Where the program, the user's settings and the data live.
#include "cekirdek/hata.h"
#include "cekirdek/yollar.h"
#include "yapilandirma.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

// Checks how the yollar functions choose the data, settings and program folders, and that asking
// for a data or settings folder also creates it. Tests that depend on the environment point
// variables at a QTemporaryDir through Ortam, call yollar, then compare the path and look at the
// disk. Tests that depend on packaging switch a process-wide override with paketli_ayarla and
// finish by clearing it with nullopt, since later tests share it. The metatype declaration lets
// std::optional<QString> be a data column, so a row can tell an unset variable from an empty one.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Sets (or, with nullopt, unsets) an environment variable for one test.
class Ortam
{
public:
    // Saves the old value before changing anything. The name is kept as a bare pointer, so it must
    // outlive the object; string literals do.
    Ortam(const char* ad, const std::optional<QString>& deger) : m_ad(ad)
    {
        if (qEnvironmentVariableIsSet(ad))
            m_eski = qEnvironmentVariable(ad);
        if (deger)
            qputenv(ad, deger->toUtf8());
        else
            qunsetenv(ad);
    }
    ~Ortam()
    {
        // An empty m_eski means the variable did not exist before, so it is removed again rather
        // than left as an empty string.
        if (m_eski)
            qputenv(m_ad, m_eski->toUtf8());
        else
            qunsetenv(m_ad);
    }

private:
    const char* m_ad;
    std::optional<QString> m_eski;
};

QString yerel(const QString& s)
{
    return QDir::toNativeSeparators(s);
}

} // namespace

class YollarTesti : public QObject
{
    Q_OBJECT

private slots:
    void veri_degiskeni_klasorun_tamamidir()
    {
        QTemporaryDir d;
        const QString klasor = yerel(d.filePath(QStringLiteral("bir/iki/üç")));
        // Declared after d, so it is destroyed first: the variable is restored before the folder
        // it names is deleted. The path has three missing levels and a non-ASCII letter, so
        // creation must be recursive and the UTF-8 value must survive the round trip.
        Ortam o("ZELVORANT_RIREVOR_VERI", klasor);
        QCOMPARE(yollar::veri_klasoru(), klasor);
        QVERIFY(QFileInfo(klasor).isDir());
        QCOMPARE(yollar::veri_dosyasi(), klasor + QDir::separator() + QStringLiteral("rirevor.zvrk"));
        // deleted meanwhile: made again at the next call
        QVERIFY(QDir(klasor).removeRecursively());
        QCOMPARE(yollar::veri_dosyasi(), klasor + QDir::separator() + QStringLiteral("rirevor.zvrk"));
        QVERIFY(QFileInfo(klasor).isDir());
        QVERIFY(!QFile::exists(yollar::veri_dosyasi())); // the file is the handle's business
    }

    void varsayilan_veri_klasoru_data()
    {
        QTest::addColumn<std::optional<QString>>("degisken");
        QTest::addColumn<bool>("belgeler_var");
        QTest::addColumn<QString>("beklenen"); // under the home folder
        QTest::newRow("Documents var") << std::optional<QString>() << true << "Documents/Zelvorant Vodeder";
        QTest::newRow("Documents yok") << std::optional<QString>() << false << "Zelvorant Vodeder";
        // The optional holds a value, a null QString, so Ortam takes the qputenv branch with empty
        // bytes. The expected folder is the same as for an unset variable.
        QTest::newRow("değişken boş") << std::optional<QString>(QString()) << true << "Documents/Zelvorant Vodeder";
    }
    void varsayilan_veri_klasoru()
    {
        QFETCH(std::optional<QString>, degisken);
        QFETCH(bool, belgeler_var);
        QFETCH(QString, beklenen);
        QTemporaryDir ev;
        Ortam h("HOME", ev.path());
        Ortam o("ZELVORANT_RIREVOR_VERI", degisken);
        // The home folder starts empty, so without this step there is no Documents and the data
        // folder is expected directly under home.
        if (belgeler_var)
            QVERIFY(QDir(ev.path()).mkdir(QStringLiteral("Documents")));
        const QString klasor = yerel(ev.path() + u'/' + beklenen);
        QCOMPARE(yollar::veri_klasoru(), klasor);
        QVERIFY(QFileInfo(klasor).isDir());
        QCOMPARE(yollar::veri_dosyasi(), klasor + QDir::separator() + QStringLiteral("rirevor.zvrk"));
    }

    void kullanici_klasoru_data()
    {
        QTest::addColumn<std::optional<QString>>("ayar");
        QTest::addColumn<std::optional<QString>>("appdata");
        QTest::addColumn<QString>("beklenen"); // "~" is the home folder, "@" the temporary folder
        QTest::newRow("hiçbiri") << std::optional<QString>() << std::optional<QString>()
                                 << "~/.config/Zelvorant Vodeder";
        QTest::newRow("boşlar") << std::optional<QString>("") << std::optional<QString>("")
                                << "~/.config/Zelvorant Vodeder";
        QTest::newRow("APPDATA") << std::optional<QString>() << std::optional<QString>("@/Roaming")
                                 << "@/Roaming/Zelvorant Vodeder";
        // Both variables are set here, which fixes the precedence: the setting wins over APPDATA
        // and is used as it stands, with no program name appended.
        QTest::newRow("değişken") << std::optional<QString>("@/ayarlar") << std::optional<QString>("@/Roaming")
                                  << "@/ayarlar";
    }
    void kullanici_klasoru()
    {
        QFETCH(std::optional<QString>, ayar);
        QFETCH(std::optional<QString>, appdata);
        QFETCH(QString, beklenen);
        QTemporaryDir ev, gecici;
        // Takes its argument by value, so the fetched column stays unchanged; nullopt passes
        // through and still means "unset".
        auto coz = [&](std::optional<QString> s) {
            if (s)
                s->replace(u'@', gecici.path());
            return s;
        };
        Ortam h("HOME", ev.path());
        Ortam a("ZELVORANT_RIREVOR_AYAR", coz(ayar));
        Ortam p("APPDATA", coz(appdata));
        // "~" is replaced before "@", so a "~" inside the temporary path is left alone.
        // "@/Roaming/Zelvorant Vodeder" becomes the path of gecici followed by "/Roaming/Zelvorant
        // Vodeder".
        const QString klasor = yerel(beklenen.replace(u'~', ev.path()).replace(u'@', gecici.path()));
        QCOMPARE(yerel(yollar::kullanici_klasoru()), klasor);
        QVERIFY(QFileInfo(klasor).isDir());
    }

    void klasor_olusturulamazsa_sistem_hatasi_data()
    {
        QTest::addColumn<QString>("alt"); // below a plain file called "engel"
        // Here a parent of the wanted folder is a plain file; in the next row the wanted path
        // itself exists but is not a folder. Both must be reported as errors.
        QTest::newRow("dosyanın altında") << "engel/veri";
        QTest::newRow("dosyanın kendisi") << "engel";
    }
    void klasor_olusturulamazsa_sistem_hatasi()
    {
        QFETCH(QString, alt);
        QTemporaryDir d;
        QFile f(d.filePath(QStringLiteral("engel")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const QString klasor = yerel(d.filePath(alt));
        for (const char* degisken : {"ZELVORANT_RIREVOR_VERI", "ZELVORANT_RIREVOR_AYAR"}) {
            Ortam o(degisken, klasor);
            try {
                if (QByteArray(degisken).endsWith("VERI"))
                    yollar::veri_dosyasi();
                else
                    yollar::kullanici_klasoru();
                // Reached only if the call returned without throwing.
                QFAIL("klasör oluşturuldu sayıldı");
            } catch (const hata::SistemHatasi& e) {
                // The exception must carry the full folder path that was asked for, and its
                // message must show it too.
                QCOMPARE(e.yol(), klasor);
                QVERIFY2(e.metin().contains(klasor), qPrintable(e.metin()));
            }
        }
    }

    void paketli_ayari()
    {
        QCOMPARE(yollar::paketli(), ZELVORANT_PAKETLI_DERLEME != 0);
        yollar::paketli_ayarla(true);
        QVERIFY(yollar::paketli());
        yollar::paketli_ayarla(false);
        QVERIFY(!yollar::paketli());
        // nullopt drops the override, so the answer comes from the build-time macro again, as in
        // the first check.
        yollar::paketli_ayarla(std::nullopt);
        QCOMPARE(yollar::paketli(), ZELVORANT_PAKETLI_DERLEME != 0);
    }

    void program_klasoru()
    {
        yollar::paketli_ayarla(false);
        const QString kok = yollar::program_klasoru();
        QVERIFY(QFileInfo::exists(kok + QStringLiteral("/cekirdek/yollar.h")));
        QCOMPARE(kok, yerel(QDir::cleanPath(QStringLiteral(ZELVORANT_KAYNAK_KOKU))));

        yollar::paketli_ayarla(true);
        // When packaged, the folder comes from the path the program was started with, not from the
        // source root.
        QCOMPARE(yollar::program_klasoru(), yerel(QFileInfo(QCoreApplication::arguments().first()).absolutePath()));
        yollar::paketli_ayarla(std::nullopt);
    }

    void goreli_program_yolu_mutlak_olur()
    {
        QTemporaryDir d;
        QVERIFY(QDir(d.path()).mkpath(QStringLiteral("kurulum/bin")));
        const QString eski = QDir::currentPath();
        QVERIFY(QDir::setCurrent(d.filePath(QStringLiteral("kurulum"))));
        // Relative paths are resolved against the current folder, so all three results are taken
        // before it is switched back. Only the folders exist; no program file is needed.
        const QString a = yollar::_program_klasoru(QStringLiteral("bin/zelvorant_vodeder"));
        const QString b = yollar::_program_klasoru(QStringLiteral("./bin/../bin/zelvorant_vodeder"));
        const QString c = yollar::_program_klasoru(QStringLiteral("zelvorant_vodeder"));
        QDir::setCurrent(eski);
        // Canonical paths are compared because the temporary folder may be reached through a
        // symbolic link. canonicalFilePath gives an empty string for a missing path, which is why
        // kurulum/bin was created first.
        const QString kurulum = QFileInfo(d.filePath(QStringLiteral("kurulum"))).canonicalFilePath();
        QCOMPARE(QFileInfo(a).canonicalFilePath(), kurulum + QStringLiteral("/bin"));
        QVERIFY(QDir::isAbsolutePath(a));
        // The "./bin/../bin" detour must be cleaned away, since this compares plain strings.
        QCOMPARE(b, a);
        QCOMPARE(QFileInfo(c).canonicalFilePath(), kurulum);
    }

    void kaynak_parcalari()
    {
        yollar::paketli_ayarla(false);
        const QString p = yollar::program_klasoru();
        const QChar ay = QDir::separator();
        QCOMPARE(yollar::kaynak(), p + ay + QStringLiteral("kaynak"));
        QCOMPARE(yollar::kaynak("simge", QStringLiteral("logo_tam.png")),
                 p + ay + "kaynak" + ay + "simge" + ay + "logo_tam.png");
        QCOMPARE(yollar::kaynak(QStringList{"a", "b"}), p + ay + "kaynak" + ay + "a" + ay + "b");
        // A missing resource still yields a path and no exception; checking that it exists is left
        // to the caller.
        QVERIFY(!QFileInfo::exists(yollar::kaynak("yok", "hiç.png")));
        yollar::paketli_ayarla(std::nullopt);
    }
};

// Creates a QCoreApplication without a GUI, which the program_klasoru test needs for
// QCoreApplication::arguments().
QTEST_GUILESS_MAIN(YollarTesti)
#include "yollar_testi.moc"
