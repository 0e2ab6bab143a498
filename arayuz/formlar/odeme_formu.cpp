// The payment dialog: date, amount, method and note of one payment.
#include "arayuz/formlar/odeme_formu.h"

#include "arayuz/formlar/girdiler.h"
#include "cekirdek/hesap.h"
#include "cekirdek/odeme.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace formlar {

OdemeFormu::OdemeFormu(const std::optional<QString>& kisi_adi, QWidget* ust,
                       const std::optional<QList<personel::PersonelKaydi>>& kisiler, std::optional<qint64> kalan)
    : QDialog(ust)
{
    // An absent name and an empty one both give the general title, so the dash is never left
    // without a name after it.
    setWindowTitle(kisi_adi && !kisi_adi->isEmpty() ? QStringLiteral("Ödeme — ") + *kisi_adi
                                                    : QStringLiteral("Yeni ödeme"));
    QFormLayout* form = dialog_formu(this);

    if (kisiler) {
        k = new QComboBox(this);
        k->addItem(SECIN); // carries no data: an invalid QVariant
        for (const auto& p : *kisiler)
            k->addItem(p.ad, QVariant::fromValue(p.id));
        form->addRow(QStringLiteral("Personel *"), k);
    }
    if (kalan) {
        auto* l = new QLabel(QStringLiteral("Kalan alacak: <b>") + hesap::bicim(*kalan) + QStringLiteral("</b>"), this);
        l->setTextFormat(Qt::RichText);
        form->addRow(l);
    }

    t = tarih_kutusu();
    form->addRow(QStringLiteral("Tarih"), t);
    y = _tutar_kutusu();
    form->addRow(QStringLiteral("Tutar (₺) *"), y);
    s = new QComboBox(this);
    s->addItem(SECIN);
    // Each method is stored as both text and data, so _tamam reads back the exact entry of
    // odeme::SEKILLER. The first entry has no data, which is how an untouched list is recognised.
    for (const QString& sk : odeme::SEKILLER)
        s->addItem(sk, sk);
    form->addRow(QStringLiteral("Ödeme şekli *"), s);
    a = new QLineEdit(this);
    a->setPlaceholderText(QStringLiteral("örn. avans"));
    form->addRow(QStringLiteral("Açıklama"), a);

    QDialogButtonBox* kutu = dugme_kutusu(this, [this] { _tamam(); });
    form->addRow(kutu);
    // k is still null here when the dialog has no person row, so the list handed over can hold a
    // null entry.
    sekme_sirasi({k, t, y, s, a}, kutu);
    setMinimumWidth(380);
}

// pid and tutar are written as their checks pass, the other results only after the last check. A
// refused attempt can therefore leave some members filled; they belong together only once the
// dialog was accepted.
void OdemeFormu::_tamam()
{
    if (k) {
        const QVariant d = k->currentData();
        // The first entry yields an invalid QVariant and so no person; testing validity rather
        // than the number keeps a missing choice apart from an id.
        pid = d.isValid() ? std::optional<qint64>(d.value<qint64>()) : std::nullopt;
        if (!pid) {
            _hata(this, QStringLiteral("Personeli seçin."));
            return;
        }
    }
    // The parser's own text is not shown: the dialog's sentence says what to type.
    const auto kurus = tutar_al(this, y, TutarTuru::Pozitif, QStringLiteral("Tutarı yazın (örn. 5.000)."));
    // tutar_al has already shown the sentence given above, so the failure needs no second message.
    if (!kurus)
        return;
    tutar = *kurus;
    const QVariant sd = s->currentData();
    if (!sd.isValid()) {
        _hata(this, QStringLiteral("Ödeme şeklini seçin."));
        return;
    }
    tarih = tarih_al(t);
    sekil = sd.toString();
    aciklama = a->text().trimmed();
    accept();
}

} // namespace formlar
