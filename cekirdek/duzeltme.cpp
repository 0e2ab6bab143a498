/*
 * Stores, deletes, lists and sums signed corrections in the duzeltme table. ekle checks its input
 * before it writes, satirdan turns the rows that liste selects into records, and toplam leaves the
 * adding to the database. No state is held here; everything goes through the Veri passed in.
 */
#include "cekirdek/duzeltme.h"

namespace duzeltme {

const hesap::AdTablosu TURLER{{{QStringLiteral("devir"), QStringLiteral("Devreden alacak")},
                               {QStringLiteral("duzeltme"), QStringLiteral("Düzeltme")}}};

DuzeltmeKaydi DuzeltmeKaydi::satirdan(const veri::SorguSatiri& s)
{
    DuzeltmeKaydi d;
    d.id = s["id"].tamsayi();
    d.personel_id = s["personel_id"].tamsayi();
    d.tarih = s["tarih"].metin();
    d.tutar = s["tutar"].tamsayi();
    d.tur = s["tur"].metin();
    d.aciklama = s["aciklama"].metin();
    // The one column that may be null, so it stays absent instead of becoming an empty text.
    d.olusturma = s["olusturma"].metinVeyaYok();
    return d;
}

qint64 ekle(veri::Veri& v, qint64 pid, const hesap::TarihGirdisi& tarih, qint64 tutar,
            const std::optional<QString>& aciklama, const QString& tur)
{
    if (!TURLER.contains(tur))
        throw DegerHatasi(QStringLiteral("Bilinmeyen düzeltme türü: ") + tur);
    // Negative amounts are allowed, as a correction may lower what is owed.
    if (tutar == 0)
        throw DegerHatasi(QStringLiteral("Düzeltme tutarı sıfır olamaz."));
    // simplified trims the ends and joins inner white space: "  a   b " is stored as "a b", and a
    // text of spaces alone is refused like a missing one.
    const QString neden = aciklama.value_or(QString()).simplified();
    if (neden.isEmpty())
        throw DegerHatasi(QStringLiteral("Düzeltmenin nedenini açıklama olarak yazın."));
    const QString t = tarih.iso();
    return v.ekle(QStringLiteral("duzeltme"), {{QStringLiteral("personel_id"), pid},
                                               {QStringLiteral("tarih"), t},
                                               {QStringLiteral("tutar"), tutar},
                                               {QStringLiteral("tur"), tur},
                                               {QStringLiteral("aciklama"), neden},
                                               {QStringLiteral("olusturma"), veri::simdi()}});
}

void sil(veri::Veri& v, qint64 did)
{
    v.yaz(QStringLiteral("DELETE FROM duzeltme WHERE id=?"), {did});
}

QList<DuzeltmeKaydi> liste(veri::Veri& v, qint64 pid)
{
    // Corrections of the same day are ordered by id, the latest entry first.
    return veri::satirlardan<DuzeltmeKaydi>(
        v.q(QStringLiteral("SELECT * FROM duzeltme WHERE personel_id=? ORDER BY tarih DESC, id DESC"), {pid}));
}

qint64 toplam(veri::Veri& v, qint64 pid, const hesap::TarihUcu& bas, const hesap::TarihUcu& bit)
{
    // SUM over no rows is null in SQL; COALESCE turns it into 0.
    QString sql = QStringLiteral("SELECT COALESCE(SUM(tutar), 0) FROM duzeltme WHERE personel_id=?");
    veri::Parametreler p{pid};
    // An absent end adds no condition. Each one appends its placeholder and its parameter
    // together, so with both ends p holds pid, start and end in the order of the question marks.
    // The dates are ISO text, whose alphabetical order is the calendar order.
    if (const auto b = hesap::aralik_ucu(bas)) {
        sql += QStringLiteral(" AND tarih>=?");
        p.push_back(*b);
    }
    if (const auto s = hesap::aralik_ucu(bit)) {
        sql += QStringLiteral(" AND tarih<=?");
        p.push_back(*s);
    }
    const auto d = v.deger(sql, p);
    return d ? d->tamsayi() : 0;
}

} // namespace duzeltme
