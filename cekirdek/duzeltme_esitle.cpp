// The equalisation difference lives beside the balance summary it reads.
#include "cekirdek/duzeltme.h"

#include "cekirdek/puantaj.h"

namespace duzeltme {

qint64 esitle_farki(veri::Veri& v, qint64 pid, qint64 gercek_kalan)
{
    const qint64 kalan = puantaj::ozet(v, pid).kalan;
    qint64 fark;
    if (__builtin_sub_overflow(gercek_kalan, kalan, &fark))
        throw DegerHatasi(QStringLiteral("Hak ediş hesaplanamadı: tutar çok büyük."));
    return fark;
}

} // namespace duzeltme
