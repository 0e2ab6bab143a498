// Figures of the hostile workbooks (testler/ortak/dusmanca_kitaplar): per case
// the time dosya_oku takes and the peak memory it adds. Each case runs in a
// child process of its own, so one that never ends is stopped after a time
// limit and the peak is the case's alone (the child resets its high-water mark
// before it starts).
#include "olcum/olcum.h"

#include "cekirdek/excel_oku.h"
#include "ortak/dusmanca_kitaplar.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int SINIR_MS = 30000;

// A line of /proc/self/status in kB ("VmHWM", "VmRSS").
long durum_kb(const char* alan)
{
    // Returns the first number after the name, so "VmRSS:  2048 kB" gives 2048; -1 when the file
    // cannot be opened or has no such line.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray onek = QByteArray(alan) + ':';
    for (const QByteArray& satir : f.readAll().split('\n'))
        if (satir.startsWith(onek))
            return satir.mid(onek.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Crosses the pipe as raw bytes, so it must stay trivially copyable: the message is a fixed array,
// not a QString. It must also stay small enough for the pipe's buffer, because the parent reads
// only after the child has exited.
struct Sonuc
{
    double ms = 0;
    long tepe_kb = 0;
    int sayfa = -1; // -1: refused
    char ileti[240] = {};
};

Sonuc cocukta_oku(const QString& yol)
{
    {
        // Writing 5 resets the peak resident size to the current one. The block closes the file,
        // and so flushes the write, before the baseline is read.
        QFile f(QStringLiteral("/proc/self/clear_refs"));
        if (f.open(QIODevice::WriteOnly))
            f.write("5");
    }
    const long once = durum_kb("VmRSS");
    Sonuc s;
    QElapsedTimer t;
    t.start();
    try {
        s.sayfa = int(excel::dosya_oku(yol).size());
    } catch (const hata::Hata& h) {
        s.sayfa = -1;
        // At most 239 bytes are copied into a zeroed array, so the text always ends in a null
        // byte.
        std::strncpy(s.ileti, h.metin().toUtf8().left(sizeof s.ileti - 1).constData(), sizeof s.ileti - 1);
    }
    s.ms = double(t.nsecsElapsed()) / 1e6;
    s.tepe_kb = durum_kb("VmHWM") - once;
    return s;
}

void olc(olcum::Ortam& o)
{
    QElapsedTimer uretim;
    uretim.start();
    const auto kitaplar = test::dusmanca_kitaplar();
    olcum::yaz(QStringLiteral("dusmanca kitaplar üretildi"), double(uretim.nsecsElapsed()) / 1e6);
    for (const auto& k : kitaplar) {
        const QString yol = QDir(o.klasor).filePath(k.ad + QStringLiteral(".xlsx"));
        {
            QFile f(yol);
            if (!f.open(QIODevice::WriteOnly) || f.write(k.bayt) != k.bayt.size()) {
                std::printf("  uyarı: %s yazılamadı\n", qPrintable(k.ad));
                continue;
            }
        }
        int boru[2];
        if (pipe(boru) != 0)
            return;
        // The child inherits the stdio buffer; emptied first, it holds nothing that could be
        // printed twice.
        std::fflush(stdout);
        const pid_t cocuk = fork();
        if (cocuk == 0) {
            close(boru[0]);
            const Sonuc s = cocukta_oku(yol);
            [[maybe_unused]] const auto n = write(boru[1], &s, sizeof s);
            // Leaves without running the exit handlers and static destructors copied from the
            // parent, and never returns to the loop.
            _exit(0);
        }
        // With the parent's write end closed, read reports end of file when a child died without
        // writing, instead of blocking.
        close(boru[1]);
        QElapsedTimer t;
        t.start();
        int durum = 0;
        bool bitti = false;
        while (t.elapsed() < SINIR_MS) {
            // Polling every 2 ms does not blur the figure, since the child times itself.
            if (waitpid(cocuk, &durum, WNOHANG) == cocuk) {
                bitti = true;
                break;
            }
            usleep(2000);
        }
        // The size is rounded up: 1025 bytes show as 2 KiB.
        const QString ad = QStringLiteral("dusmanca %1 (%2 KiB)").arg(k.ad).arg((k.bayt.size() + 1023) / 1024);
        if (!bitti) {
            kill(cocuk, SIGKILL);
            // Collects the killed child so that it does not remain as a zombie.
            waitpid(cocuk, &durum, 0);
            std::printf("%s: > %d ms (durduruldu)\n", qPrintable(ad), SINIR_MS);
        } else {
            Sonuc s;
            if (read(boru[0], &s, sizeof s) != sizeof s) {
                std::printf("%s: çocuk süreç sonuç vermedi (durum %d)\n", qPrintable(ad), durum);
            } else {
                olcum::yaz(ad, s.ms);
                std::printf("  tepe bellek +%ld MiB; %s\n", s.tepe_kb / 1024,
                            s.sayfa < 0 ? s.ileti : qPrintable(QStringLiteral("%1 sayfa tanındı").arg(s.sayfa)));
            }
        }
        close(boru[0]);
        QFile::remove(yol);
        std::fflush(stdout);
    }
}

const int kayit = olcum::kaydet(90, "dusmanca", olc);

} // namespace
