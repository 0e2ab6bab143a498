// The equalisation difference lives beside the balance summary it reads.
#include "cekirdek/duzeltme.h"

#include "cekirdek/puantaj.h"

namespace duzeltme {

qint64 esitle_farki(veri::Veri& v, qint64 pid, qint64 gercek_kalan)
{
    return hesap::cikar(gercek_kalan, puantaj::ozet(v, pid).kalan);
}

} // namespace duzeltme
