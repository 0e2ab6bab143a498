/*
 * Builds a zip archive in memory with libzip, pulling each entry's bytes from repeated pieces
 * through a callback instead of holding them whole. One paketle turns a book into such entries and
 * hands them to the other, which registers a callback source per entry and lets zip_close do the
 * reading. The callback's cursors and the caller's entries must therefore stay alive until
 * zip_close has returned.
 */
#include "akan_paket.h"

#include "xlsx_fikstur.h"

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace test {

namespace {

struct DesenDurumu
{
    const Desen* desen;
    size_t parca = 0;
    qint64 tekrar = 0;
    qsizetype konum = 0;
};

// Must equal the number of bytes desen_oku delivers, since it is reported to libzip as the entry's
// size.
qint64 desen_boyu(const Desen& d)
{
    qint64 n = 0;
    for (const auto& p : d)
        n += p.bayt.size() * p.kez;
    return n;
}

zip_int64_t desen_oku(void* ud, void* veri, zip_uint64_t n, zip_source_cmd_t komut)
{
    auto* d = static_cast<DesenDurumu*>(ud);
    switch (komut) {
    case ZIP_SOURCE_OPEN:
        // Opening rewinds to the first piece, so a source opened again delivers the same bytes.
        d->parca = 0;
        d->tekrar = 0;
        d->konum = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        char* c = static_cast<char*>(veri);
        zip_uint64_t verilen = 0;
        // The cursor survives between calls. With "ab" twice and then "c", a read of 3 bytes gives
        // "aba" and stops at tekrar 1, konum 1; the next gives "bc", and the one after returns 0
        // for the end.
        while (verilen < n && d->parca < d->desen->size()) {
            const Parca& p = (*d->desen)[d->parca];
            // An empty piece is passed over at once rather than stepped through kez times.
            if (d->tekrar >= p.kez || p.bayt.isEmpty()) {
                ++d->parca;
                d->tekrar = 0;
                d->konum = 0;
                continue;
            }
            const zip_uint64_t m = std::min(n - verilen, zip_uint64_t(p.bayt.size() - d->konum));
            memcpy(c + verilen, p.bayt.constData() + d->konum, m);
            verilen += m;
            d->konum += qsizetype(m);
            if (d->konum == p.bayt.size()) {
                d->konum = 0;
                ++d->tekrar;
            }
        }
        return zip_int64_t(verilen);
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(veri);
        zip_stat_init(st);
        st->size = zip_uint64_t(desen_boyu(*d->desen));
        st->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(nullptr, veri, n);
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        return -1;
    }
}

} // namespace

// The archive in memory; deflated at the fastest level, the bytes are what
// matters, not the ratio.
QByteArray paketle(const std::vector<AkisGirdisi>& girdiler)
{
    zip_error_t h;
    zip_error_init(&h);
    zip_source_t* kaynak = zip_source_buffer_create(nullptr, 0, 0, &h);
    // The archive takes over one reference to the source; this extra one keeps the buffer readable
    // after zip_close.
    zip_source_keep(kaynak);
    zip_t* z = zip_open_from_source(kaynak, ZIP_TRUNCATE, &h);
    if (!z)
        throw std::runtime_error("zip_open_from_source");
    std::vector<std::unique_ptr<DesenDurumu>> durumlar;
    for (const auto& g : girdiler) {
        // Held by pointer because libzip keeps the address, which must not move when the vector
        // grows.
        durumlar.push_back(std::make_unique<DesenDurumu>(DesenDurumu{&g.desen}));
        zip_source_t* k = zip_source_function(z, desen_oku, durumlar.back().get());
        const zip_int64_t i = zip_file_add(z, g.ad.toUtf8().constData(), k, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (i < 0)
            throw std::runtime_error("zip_file_add");
        zip_set_file_compression(z, zip_uint64_t(i), g.sikistir ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 1);
    }
    if (zip_close(z) != 0)
        throw std::runtime_error("zip_close");
    QByteArray sonuc;
    zip_stat_t st;
    if (zip_source_stat(kaynak, &st) == 0 && zip_source_open(kaynak) == 0) {
        sonuc.resize(qsizetype(st.size));
        zip_source_read(kaynak, sonuc.data(), st.size);
        zip_source_close(kaynak);
    }
    zip_source_free(kaynak);
    zip_error_fini(&h);
    return sonuc;
}

// The book's entries, with some of them replaced by streamed ones.
QByteArray paketle(const ElKitap& ek, const std::vector<AkisGirdisi>& yerine, bool sikistir)
{
    std::vector<AkisGirdisi> g;
    for (const auto& [ad, veri] : ek.girdiler()) {
        bool degisti = false;
        for (const auto& y : yerine)
            degisti = degisti || y.ad == ad;
        if (!degisti)
            g.push_back({ad, {{veri}}, sikistir});
    }
    // Replacements come last, and one whose name matches no entry of the book is simply added.
    for (const auto& y : yerine)
        g.push_back(y);
    return paketle(g);
}

} // namespace test
