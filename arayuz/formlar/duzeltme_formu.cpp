// The correction dialog: date, direction, amount and reason of one correction.
#include "arayuz/formlar/duzeltme_formu.h"

#include "arayuz/formlar/girdiler.h"
#include "cekirdek/hesap.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace formlar {

// Builds the correction form and turns its input into one signed amount: the sign is the data of
// the chosen direction entry, the size comes from the amount field. Pressing the accept button
// runs _tamam, which checks direction, amount and reason in turn and stops at the first failure.
// The result members are written only after all three have passed, so a cancelled dialog leaves
// them at their initial values.
DuzeltmeFormu::DuzeltmeFormu(const QString& ad, QWidget* ust) : QDialog(ust)
{
    setWindowTitle(QStringLiteral("Düzeltme — ") + ad);
    QVBoxLayout* lay = dikey_duzen(this);
    lay->addWidget(aciklama_etiketi(
        QStringLiteral("Hangi günlerin eksik ya da yanlış işlendiğini bilmiyorsanız farkı tutar olarak girin. "
                       "Çizelgedeki günler değişmez; düzeltme Düzeltmeler sekmesinde nedeniyle birlikte görünür."),
        this));

    QFormLayout* form = form_duzeni();
    t = tarih_kutusu();
    form->addRow(QStringLiteral("Tarih"), t);
    yon = new QComboBox(this);
    // Added without data and first, so it is the current entry at opening and currentData() stays
    // invalid until a direction is picked.
    yon->addItem(SECIN);
    yon->addItem(QStringLiteral("Alacağı artır (+)"), 1);
    yon->addItem(QStringLiteral("Alacağı azalt (−)"), -1);
    form->addRow(QStringLiteral("Yön *"), yon);
    y = _tutar_kutusu();
    form->addRow(QStringLiteral("Tutar (₺) *"), y);
    a = new QLineEdit(this);
    a->setPlaceholderText(QStringLiteral("örn. Eylül'de 2 gün eksik işlenmiş"));
    form->addRow(QStringLiteral("Açıklama (neden) *"), a);
    lay->addLayout(form);

    QDialogButtonBox* kutu = dugme_kutusu(this, [this] { _tamam(); });
    lay->addWidget(kutu);
    sekme_sirasi({t, yon, y, a}, kutu);
    setMinimumWidth(460);
}

void DuzeltmeFormu::_tamam()
{
    const QVariant isaret = yon->currentData();
    if (!isaret.isValid()) {
        _hata(this, QStringLiteral("Düzeltmenin yönünü seçin (alacağı artır / azalt)."));
        return;
    }
    // The dialog's own sentence says what to type, not the parser's.
    const auto kurus = tutar_al(this, y, TutarTuru::Pozitif, QStringLiteral("Tutarı yazın (örn. 4.000)."));
    if (!kurus)
        return;
    const QString neden = a->text().trimmed();
    if (neden.isEmpty()) {
        _hata(this, QStringLiteral("Düzeltmenin nedenini yazın."));
        return;
    }
    tarih = tarih_al(t);
    // 400000 kuruş with the decreasing entry gives 400000 * -1 = -400000. TutarTuru::Pozitif has
    // already turned 0 away.
    tutar = *kurus * isaret.toInt(); // within the limit: negating cannot overflow
    aciklama = neden;
    accept();
}

} // namespace formlar
