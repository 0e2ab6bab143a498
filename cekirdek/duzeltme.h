// Signed amount corrections to what a person is owed ("devir" opening balance
// and "duzeltme" earnings corrections).
#pragma once

#include "cekirdek/hesap.h"
#include "cekirdek/veri.h"

#include <QList>
#include <QString>

#include <optional>

namespace duzeltme {

// Kind code → display name, in this order.
extern const hesap::AdTablosu TURLER;

// One row of `duzeltme`.
struct DuzeltmeKaydi
{
    qint64 id = 0;
    qint64 personel_id = 0;
    QString tarih; // ISO date
    qint64 tutar = 0;
    QString tur;
    QString aciklama;
    std::optional<QString> olusturma;

    static DuzeltmeKaydi satirdan(const veri::SorguSatiri& s);
};

// Returns the new id. Checks, in order: "Bilinmeyen düzeltme türü: <tur>",
// "Düzeltme tutarı sıfır olamaz.", "Düzeltmenin nedenini açıklama olarak
// yazın."; the date is read after them.
qint64 ekle(veri::Veri& v, qint64 pid, const hesap::TarihGirdisi& tarih, qint64 tutar,
            const std::optional<QString>& aciklama, const QString& tur = QStringLiteral("duzeltme"));
void sil(veri::Veri& v, qint64 did);
// Newest first.
QList<DuzeltmeKaydi> liste(veri::Veri& v, qint64 pid);
// Sum of both kinds within the optional inclusive range.
qint64 toplam(veri::Veri& v, qint64 pid, const hesap::TarihUcu& bas = std::nullopt,
              const hesap::TarihUcu& bit = std::nullopt);

// The correction that makes the all-time remaining balance equal gercek_kalan
// (implemented beside the balance summary, duzeltme_esitle.cpp).
qint64 esitle_farki(veri::Veri& v, qint64 pid, qint64 gercek_kalan);

} // namespace duzeltme

namespace D = duzeltme;
