/*
 * Keeps the registry that groups of figures enter during static initialisation, and runs them one
 * after another from main. main builds the large data file once in a temporary directory, then
 * hands each selected group the same Ortam, so what one group changes in the data is there for the
 * next. The helpers time a callable, take the median of its runs and print the result as a line.
 */
#include "olcum/olcum.h"

#include "arayuz/tema.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QTemporaryDir>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace olcum {

namespace {
struct Kayit
{
    const char* ad;
    Olcum olcum;
};
// A function-local static exists from its first use, so registrations from other files work
// whatever order their globals initialise in. Groups with an equal sira keep their insertion
// order.
std::multimap<int, Kayit>& kayitlar()
{
    static std::multimap<int, Kayit> k;
    return k;
}
} // namespace

int kaydet(int sira, const char* ad, Olcum o)
{
    kayitlar().emplace(sira, Kayit{ad, std::move(o)});
    return 0;
}

double medyan_ms(int tekrar, const std::function<void()>& f)
{
    std::vector<double> sureler;
    for (int i = 0; i < tekrar; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        sureler.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(sureler.begin(), sureler.end());
    // Five runs give index 2, the middle one; an even count gives the upper of the two middle
    // runs. tekrar must be at least 1.
    return sureler[sureler.size() / 2];
}

std::string sayi_yazi(double x, int hane)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, hane);
    return std::string(buf, r.ptr);
}

void yaz(const QString& ad, double ms, double hedef_ms)
{
    if (hedef_ms > 0)
        std::printf("%s: %s ms (hedef <= %s ms)\n", ad.toUtf8().constData(), sayi_yazi(ms).c_str(),
                    sayi_yazi(hedef_ms).c_str());
    else
        std::printf("%s: %s ms\n", ad.toUtf8().constData(), sayi_yazi(ms).c_str());
    std::fflush(stdout);
}

} // namespace olcum

// olcum [ad ...]: only the groups whose name contains one of the words.
int main(int argc, char** argv)
{
    // The window figures are taken offscreen, under the users' locale and theme.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    QApplication app(argc, argv);
    tema::uygula(app);
    const QStringList secilen = app.arguments().mid(1);
    // Declared before v, so v is destroyed first and the directory is removed after it.
    QTemporaryDir klasor;
    veri::Veri v(klasor.filePath(QStringLiteral("olcum.zvrk")));
    QDate ilk, son;
    QElapsedTimer t;
    t.start();
    olcum::buyuk_dosya_kur(v, ilk, son);
    olcum::yaz(QStringLiteral("dosya kurulumu"), double(t.nsecsElapsed()) / 1e6);
    olcum::Ortam ortam{v, klasor.path(), ilk, son};
    for (auto& [sira, kayit] : olcum::kayitlar()) {
        (void)sira;
        const QString ad = QString::fromUtf8(kayit.ad);
        if (!secilen.isEmpty() &&
            std::none_of(secilen.begin(), secilen.end(), [&](const QString& s) { return ad.contains(s); }))
            continue;
        kayit.olcum(ortam);
    }
    return 0;
}
