// The balance equalisation dialog: real balance, live difference, confirmation.
#include "arayuz/formlar/esitle_formu.h"

#include "arayuz/formlar/girdiler.h"
#include "arayuz/kutular.h"
#include "arayuz/tema.h"
#include "cekirdek/duzeltme.h"
#include "cekirdek/hesap.h"
#include "cekirdek/personel.h"
#include "cekirdek/puantaj.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace formlar {

namespace {

// Turns a typed real balance into one stored correction, the difference between it and the
// program's balance. Each change of the balance field runs _fark, which recomputes and shows the
// difference; _tamam calls the same method, so what is stored is what the line shows. The
// program's balance is read at construction and not refreshed, so preview and confirmation both
// rest on the value at opening.
QString kisi_adi(veri::Veri& v, qint64 pid)
{
    const auto p = personel::getir(v, pid);
    return p ? p->ad : QString();
}

// Adds a plus to positive amounts only; zero stays bare and a negative amount is left to
// hesap::bicim.
QString isaretli(qint64 k)
{
    return (k > 0 ? QStringLiteral("+") : QString()) + hesap::bicim(k);
}

} // namespace

EsitleFormu::EsitleFormu(veri::Veri& v_, qint64 pid_, QWidget* ust)
    : QDialog(ust), v(v_), pid(pid_), ad(kisi_adi(v_, pid_)), simdiki(puantaj::ozet(v_, pid_).kalan)
{
    setWindowTitle(QStringLiteral("Alacağı eşitle — ") + ad);
    QVBoxLayout* lay = dikey_duzen(this);
    lay->addWidget(aciklama_etiketi(QStringLiteral("Programdaki kalan alacak gerçekte olandan farklıysa gerçek tutarı "
                                                   "yazın; program farkı hesaplar ve düzeltme olarak kaydeder."),
                                    this));

    QFormLayout* form = form_duzeni();
    auto* program = new QLabel(QStringLiteral("<b>") + hesap::bicim(simdiki) + QStringLiteral("</b>"), this);
    program->setTextFormat(Qt::RichText);
    form->addRow(QStringLiteral("Programdaki kalan alacak"), program);
    g = _tutar_kutusu();
    g->setPlaceholderText(QStringLiteral("örn. 14.000"));
    form->addRow(QStringLiteral("Gerçek kalan alacak (₺) *"), g);
    fark = new QLabel(this);
    form->addRow(QStringLiteral("Kaydedilecek düzeltme"), fark);
    t = tarih_kutusu();
    form->addRow(QStringLiteral("Tarih"), t);
    a = new QLineEdit(this);
    a->setPlaceholderText(QStringLiteral("örn. birkaç gün unutulmuş, kendisiyle hesaplaşıldı"));
    form->addRow(QStringLiteral("Açıklama (neden) *"), a);
    lay->addLayout(form);

    QDialogButtonBox* kutu = dugme_kutusu(
        this, [this] { _tamam(); }, QStringLiteral("Eşitle"));
    lay->addWidget(kutu);
    sekme_sirasi({g, t, a}, kutu);
    setMinimumWidth(480);
    connect(g, &QLineEdit::textChanged, this, [this] { _fark(); });
    // The field is still empty and textChanged has not fired yet, so this first call puts the dash
    // into the line.
    _fark();
}

std::optional<qint64> EsitleFormu::_gercek() const
{
    // Empty, unreadable or beyond the limit: none, and no message while typing.
    return tutar_oku(g, TutarTuru::Isaretli).kurus;
}

// With simdiki at 1200000 and a typed balance of 1400000 the result is +200000, shown in green.
// Equal balances give 0, which is a result and not absent: callers must tell the two apart.
std::optional<qint64> EsitleFormu::_fark()
{
    const auto gercek = _gercek();
    // A real balance so far from the program's that the difference leaves 64
    // bits counts as unreadable, like any other amount the dialog cannot take.
    const auto fark_ = gercek ? hesap::cikar_sigarsa(*gercek, simdiki) : std::nullopt;
    if (!fark_) {
        fark->setText(QStringLiteral("—"));
        return std::nullopt;
    }
    const qint64 d = *fark_;
    const QString renk = d > 0 ? tema::YESIL : d < 0 ? tema::KIRMIZI : tema::SOLUK;
    fark->setText(QStringLiteral("<b style='color:") + renk + QStringLiteral("'>") + isaretli(d) +
                  QStringLiteral("</b>") + (d == 0 ? QStringLiteral(" (fark yok)") : QString()));
    return d;
}

void EsitleFormu::_tamam()
{
    const QString gercek_yok = QStringLiteral("Gerçek kalan alacağı yazın.");
    const auto d = _fark();
    // The difference can be absent for two reasons, and either way one warning appears. If the
    // field holds no usable amount, tutar_al warns and returns absent, so the inner _hata is
    // skipped. If it does return an amount, only the subtraction failed, and _hata speaks instead.
    if (!d) {
        // A real balance beyond the limit names it; anything else asks for the balance.
        if (tutar_al(this, g, TutarTuru::Isaretli, gercek_yok))
            _hata(this, gercek_yok);
        return;
    }
    // A typed balance of 0 is valid and gets past this point; only a difference of 0 ends here.
    if (*d == 0) {
        _hata(this, QStringLiteral("Programdaki alacak zaten bu tutar; düzeltme gerekmiyor."));
        return;
    }
    const QString neden = a->text().trimmed();
    if (neden.isEmpty()) {
        _hata(this, QStringLiteral("Düzeltmenin nedenini yazın."));
        return;
    }
    // The sum simdiki + *d in the question is the typed balance again, so it cannot overflow.
    if (!kutular::evet_mi(this, QStringLiteral("Alacağı eşitle"),
                          ad + QStringLiteral(": kalan alacak ") + hesap::bicim(simdiki) + QStringLiteral(" → ") +
                              hesap::bicim(simdiki + *d) + QStringLiteral(".\n") + isaretli(*d) +
                              QStringLiteral(" düzeltme kaydedilsin mi?")))
        return;
    // Stored before accept(), so an exception thrown by the store leaves the dialog without an
    // accepted result.
    duzeltme::ekle(v, pid, tarih_al(t), *d, neden);
    accept();
}

} // namespace formlar
