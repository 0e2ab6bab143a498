/*
 * Builds folder paths by joining names onto a base. The program side starts from the first
 * command-line argument or the source root, and creates nothing. The per-user side starts from an
 * environment variable or else the home folder, and creates its folder before handing the path
 * back. The one shared state is an atomic override of the packaged flag, which program_klasoru
 * asks for on each call.
 */
#include "cekirdek/yollar.h"

#include "cekirdek/hata.h"
#include "yapilandirma.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <atomic>
#include <filesystem>
#include <system_error>

namespace yollar {

namespace {

// -1: the build setting; 0/1: set by a test.
std::atomic<int> paketliZorla{-1};

QString birlestir(const QString& klasor, const QString& ad)
{
    // An empty folder gives the bare name; a separator in front would turn it into a path from the
    // root.
    if (klasor.isEmpty())
        return ad;
    // Windows accepts both slashes, and a value from the environment may end in either: "C:/x/"
    // and "a" give "C:/x/a".
    if (klasor.endsWith(u'/') || klasor.endsWith(QDir::separator()))
        return klasor + ad;
    return klasor + QDir::separator() + ad;
}

QString ortam(const QString& ad)
{
    return qEnvironmentVariable(ad.toUtf8().constData());
}

QString ev()
{
    return QDir::toNativeSeparators(QDir::homePath());
}

// Creates the folder with its parents; the OS error names the folder.
void olustur(const QString& klasor)
{
#ifdef Q_OS_WIN
    const std::filesystem::path p(klasor.toStdWString());
#else
    const std::filesystem::path p(klasor.toStdString());
#endif
    std::error_code ec;
    std::filesystem::create_directories(p, ec);
    // Another caller may have made it meanwhile; what counts is that it is a folder now.
    if (QFileInfo(klasor).isDir())
        return;
    const QString neden = ec ? QString::fromLocal8Bit(ec.message()) : QStringLiteral("klasör değil");
    throw hata::SistemHatasi(
        QStringLiteral("Klasör oluşturulamadı: %1 (%2)").arg(QDir::toNativeSeparators(klasor), neden), klasor,
        ec.value());
}

} // namespace

bool paketli()
{
    const int z = paketliZorla.load();
    if (z >= 0)
        return z == 1;
    return ZELVORANT_PAKETLI_DERLEME != 0;
}

void paketli_ayarla(std::optional<bool> deger)
{
    paketliZorla.store(deger ? int(*deger) : -1);
}

QString _program_klasoru(const QString& ilk_arguman)
{
    // An absolute argument stays as it is. With the current folder /a/b, "../bin/prog" is cleaned
    // to /a/bin/prog, and dropping the file name leaves /a/bin.
    const QString mutlak = QDir::current().absoluteFilePath(ilk_arguman);
    return QDir::toNativeSeparators(QFileInfo(QDir::cleanPath(mutlak)).absolutePath());
}

QString program_klasoru()
{
    if (!paketli())
        return QDir::toNativeSeparators(QDir::cleanPath(QStringLiteral(ZELVORANT_KAYNAK_KOKU)));
    QString ilk;
    // arguments() needs the application object; a call made before it exists falls through to the
    // current folder.
    if (QCoreApplication::instance()) {
        const QStringList arg = QCoreApplication::arguments();
        if (!arg.isEmpty())
            ilk = arg.first();
        if (ilk.isEmpty())
            ilk = QCoreApplication::applicationFilePath();
    }
    if (ilk.isEmpty())
        return QDir::toNativeSeparators(QDir::currentPath());
    return _program_klasoru(ilk);
}

QString kaynak(const QStringList& parcalar)
{
    QString yol = birlestir(program_klasoru(), QStringLiteral("kaynak"));
    for (const QString& p : parcalar)
        yol = birlestir(yol, p);
    return yol;
}

QString kullanici_klasoru()
{
    QString klasor = ortam(AYAR_DEGISKENI);
    if (klasor.isEmpty()) {
        QString taban = ortam(QStringLiteral("APPDATA"));
        if (taban.isEmpty())
            taban = birlestir(ev(), QStringLiteral(".config"));
        klasor = birlestir(taban, KLASOR_ADI);
    }
    olustur(klasor);
    return klasor;
}

QString veri_klasoru()
{
    QString klasor = ortam(VERI_DEGISKENI);
    if (klasor.isEmpty()) {
        // The literal folder, not the platform's localised documents location.
        QString taban = birlestir(ev(), QStringLiteral("Documents"));
        // Without this test olustur would create a Documents folder in a home that has none.
        if (!QFileInfo(taban).isDir())
            taban = ev();
        klasor = birlestir(taban, KLASOR_ADI);
    }
    olustur(klasor);
    return klasor;
}

QString veri_dosyasi()
{
    return birlestir(veri_klasoru(), DOSYA_ADI);
}

} // namespace yollar
