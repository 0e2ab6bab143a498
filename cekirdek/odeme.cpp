/*
 * Writes, deletes and lists rows of the `odeme` table, and reduces free method text to a few fixed
 * names where it can. Input is checked in ekle, before anything is written; queries that return
 * whole rows hand them back as OdemeKaydi records. Dates are stored as ISO text, so plain text
 * comparison in the filters, ORDER BY and MIN is also date order. No state is kept between calls:
 * the database comes in as v.
 */
#include "cekirdek/odeme.h"

namespace odeme {

const QStringList SEKILLER = {QStringLiteral("Nakit"), QStringLiteral("EFT"), QStringLiteral("Elden"),
                              QStringLiteral("Diğer")};

OdemeKaydi OdemeKaydi::satirdan(const veri::SorguSatiri& s)
{
    OdemeKaydi o;
    o.id = s["id"].tamsayi();
    o.personel_id = s["personel_id"].tamsayi();
    o.tarih = s["tarih"].metin();
    o.tutar = s["tutar"].tamsayi();
    o.sekil = s["sekil"].metin();
    o.aciklama = s["aciklama"].metinVeyaYok();
    o.olusturma = s["olusturma"].metinVeyaYok();
    // liste selects from odeme alone, so its rows have no such column and the field stays absent.
    if (s.icerir(u"ad"))
        o.ad = s["ad"].metinVeyaYok();
    return o;
}

qint64 ekle(veri::Veri& v, qint64 pid, const hesap::TarihGirdisi& tarih, qint64 tutar, const QString& sekil,
            const QString& aciklama)
{
    if (tutar <= 0)
        throw DegerHatasi(QStringLiteral("Ödeme tutarı sıfırdan büyük olmalı."));
    // Trimmed before the test, so a text of blanks counts as no choice. Values outside SEKILLER
    // are accepted.
    const QString s = sekil.trimmed();
    if (s.isEmpty())
        throw DegerHatasi(QStringLiteral("Ödeme şeklini seçin."));
    const QString t = tarih.iso();
    // A null aciklama, the default argument, is stored as empty text.
    return v.ekle(QStringLiteral("odeme"),
                  {{QStringLiteral("personel_id"), pid},
                   {QStringLiteral("tarih"), t},
                   {QStringLiteral("tutar"), tutar},
                   {QStringLiteral("sekil"), s},
                   {QStringLiteral("aciklama"), aciklama.isNull() ? QStringLiteral("") : aciklama},
                   {QStringLiteral("olusturma"), veri::simdi()}});
}

void sil(veri::Veri& v, qint64 oid)
{
    v.yaz(QStringLiteral("DELETE FROM odeme WHERE id=?"), {oid});
}

QList<OdemeKaydi> liste(veri::Veri& v, qint64 pid)
{
    return veri::satirlardan<OdemeKaydi>(
        v.q(QStringLiteral("SELECT * FROM odeme WHERE personel_id=? ORDER BY tarih DESC, id DESC"), {pid}));
}

QList<OdemeKaydi> tum_liste(veri::Veri& v, std::optional<qint64> pid, const hesap::TarihUcu& bas,
                            const hesap::TarihUcu& bit)
{
    // The constant condition lets every filter start with AND. Each filter must push its value
    // right after adding its placeholder, since values are bound by position.
    QString sql = QStringLiteral("SELECT o.*, p.ad FROM odeme o JOIN personel p ON p.id = o.personel_id WHERE 1=1");
    veri::Parametreler p;
    // A zero id, like an empty date, means "no filter".
    if (pid && *pid != 0) {
        sql += QStringLiteral(" AND o.personel_id=?");
        p.push_back(*pid);
    }
    if (const auto b = hesap::aralik_ucu(bas)) {
        sql += QStringLiteral(" AND o.tarih>=?");
        p.push_back(*b);
    }
    // Both ends are inclusive: with 2024-01-31 as bit, payments of that day are listed.
    if (const auto s = hesap::aralik_ucu(bit)) {
        sql += QStringLiteral(" AND o.tarih<=?");
        p.push_back(*s);
    }
    sql += QStringLiteral(" ORDER BY o.tarih DESC, o.id DESC");
    return veri::satirlardan<OdemeKaydi>(v.q(sql, p));
}

std::optional<QDate> ilk_tarih(veri::Veri& v)
{
    // MIN yields one row holding NULL on an empty table, so the text is tested too, not just d.
    const auto d = v.deger(QStringLiteral("SELECT MIN(tarih) FROM odeme"));
    const QString t = d ? d->metin() : QString();
    if (t.isEmpty())
        return std::nullopt;
    return hesap::tarih(t);
}

bool var_mi(veri::Veri& v, qint64 pid, const hesap::TarihGirdisi& tarih, qint64 tutar)
{
    // The method is not compared: the same amount paid in cash and by EFT on one day counts as a
    // match.
    return v
        .deger(QStringLiteral("SELECT 1 FROM odeme WHERE personel_id=? AND tarih=? AND tutar=?"),
               {pid, tarih.iso(), tutar})
        .has_value();
}

QString sekil_normal(const QString& metin)
{
    const QString s = metin.simplified();
    QString k = s.toLower();
    k.replace(QChar(0x0131), u'i');
    // The order of tests decides mixed texts: "Elden havale" becomes EFT, and "Elden nakit"
    // becomes Elden because "nak" must come first.
    if (k.contains(u"eft") || k.contains(u"havale"))
        return QStringLiteral("EFT");
    if (k.startsWith(u"nak"))
        return QStringLiteral("Nakit");
    if (k.contains(u"elden"))
        return QStringLiteral("Elden");
    // Unmatched text keeps its own letter case, with inner blanks reduced to one.
    return s.isEmpty() ? QStringLiteral("Diğer") : s;
}

} // namespace odeme
