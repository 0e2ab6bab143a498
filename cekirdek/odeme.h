// Payments to personnel: record, list, delete, and the method of an old
// workbook's free text.
#pragma once

#include "cekirdek/hesap.h"
#include "cekirdek/veri.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace odeme {

// The offered payment methods, in this order.
extern const QStringList SEKILLER;

// One row of `odeme`; `ad` only from tum_liste.
struct OdemeKaydi
{
    qint64 id = 0;
    qint64 personel_id = 0;
    QString tarih; // ISO date
    qint64 tutar = 0;
    QString sekil;
    std::optional<QString> aciklama;
    std::optional<QString> olusturma;
    std::optional<QString> ad;

    static OdemeKaydi satirdan(const veri::SorguSatiri& s);
};

// Returns the new id. "Ödeme tutarı sıfırdan büyük olmalı." /
// "Ödeme şeklini seçin." are checked before the date is read.
qint64 ekle(veri::Veri& v, qint64 pid, const hesap::TarihGirdisi& tarih, qint64 tutar, const QString& sekil,
            const QString& aciklama = {});
void sil(veri::Veri& v, qint64 oid);
// One person's payments, newest first.
QList<OdemeKaydi> liste(veri::Veri& v, qint64 pid);
// Everybody's payments with names, newest first; filters apply when given.
QList<OdemeKaydi> tum_liste(veri::Veri& v, std::optional<qint64> pid = std::nullopt,
                            const hesap::TarihUcu& bas = std::nullopt, const hesap::TarihUcu& bit = std::nullopt);
// The earliest payment date of everybody; absent when no payment is recorded
// (or the earliest stored date is empty). An unreadable date raises as
// hesap::tarih does.
std::optional<QDate> ilk_tarih(veri::Veri& v);
// Same person, date and amount already recorded?
bool var_mi(veri::Veri& v, qint64 pid, const hesap::TarihGirdisi& tarih, qint64 tutar);
// Method of a free method text.
QString sekil_normal(const QString& metin);

} // namespace odeme

namespace O = odeme;
