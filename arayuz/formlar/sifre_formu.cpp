// The password dialog: current password, new password twice.
#include "arayuz/formlar/sifre_formu.h"

#include "arayuz/formlar/girdiler.h"
#include "cekirdek/hesap.h"
#include "cekirdek/sifre.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace formlar {

namespace {

// Empties a password box and overwrites the text it held: once the box has let
// go of it, the copy taken here is the only holder of that buffer.
void kutuyu_sil(QLineEdit* k)
{
    if (!k)
        return;
    QString eski = k->text();
    k->clear(); // also drops the undo history
    _sifre_sil(eski);
}

} // namespace

SifreFormu::SifreFormu(QWidget* ust, bool eski_sor, bool yeni_sor, veri::Veri* v_) : QDialog(ust), v(v_)
{
    setWindowTitle(QStringLiteral("Program şifresi"));
    QVBoxLayout* lay = dikey_duzen(this);
    auto* form = new QFormLayout;
    if (eski_sor) {
        eski = _kutu();
        form->addRow(QStringLiteral("Şu anki şifre"), eski);
    }
    if (yeni_sor) {
        yeni = _kutu();
        form->addRow(QStringLiteral("Yeni şifre"), yeni);
        tekrar = _kutu();
        form->addRow(QStringLiteral("Yeni şifre (tekrar)"), tekrar);
    }
    lay->addLayout(form);
    if (yeni_sor)
        lay->addWidget(aciklama_etiketi(QStringLiteral("En az %1 karakter. Şifre unutulursa kurtarılamaz; bir yere "
                                                       "not edin.")
                                            .arg(sifre::EN_KISA),
                                        this));
    lay->addWidget(dugme_kutusu(
        this, [this] { _tamam(); }, {}, Dugmeler::TamamVazgec));
    setMinimumWidth(380);
}

SifreFormu::~SifreFormu()
{
    kutuyu_sil(eski);
    kutuyu_sil(yeni);
    kutuyu_sil(tekrar);
    if (_sonuc)
        _sifre_sil(*_sonuc);
}

QLineEdit* SifreFormu::_kutu()
{
    auto* k = new QLineEdit;
    k->setEchoMode(QLineEdit::Password);
    // Password mode already refuses copy and cut; without a menu there is
    // not even the offer.
    k->setContextMenuPolicy(Qt::NoContextMenu);
    return k;
}

std::optional<QString> SifreFormu::sonuc()
{
    const int r = exec();
    kutuyu_sil(eski);
    kutuyu_sil(yeni);
    kutuyu_sil(tekrar);
    if (r != QDialog::Accepted) {
        if (_sonuc)
            _sifre_sil(*_sonuc);
        _sonuc.reset();
        return std::nullopt;
    }
    // Moved out: the caller holds the only copy.
    return std::exchange(_sonuc, std::nullopt);
}

void SifreFormu::_tamam()
{
    if (eski && (!v || !sifre::dogru_mu(*v, eski->text()))) {
        _hata(this, QStringLiteral("Şu anki şifre yanlış."));
        kutuyu_sil(eski);
        return;
    }
    if (yeni) {
        const QString s = yeni->text(); // as typed: every blank counts
        if (hesap::karakter_sayisi(s) < sifre::EN_KISA) {
            _hata(this, QStringLiteral("Yeni şifre en az %1 karakter olmalı.").arg(sifre::EN_KISA));
            return;
        }
        if (s != tekrar->text()) {
            _hata(this, QStringLiteral("Yeni şifreler aynı değil."));
            kutuyu_sil(tekrar);
            return;
        }
        _sonuc = s;
    } else {
        _sonuc = QString();
    }
    accept();
}

} // namespace formlar
