/*
 * Shows the start-up dialog and decides whether the program may be entered. The constructor reads
 * once whether a password is on and builds one of two layouts from that: with it, a password box,
 * an error label and a recovery button are added; without it those pointers stay null. The button
 * and the box lead to the same handler, which either accepts the dialog or clears the box, shows
 * an error and disables the button for a while.
 */
#include "arayuz/acilis.h"

#include "arayuz/kutular.h"
#include "arayuz/tema.h"
#include "cekirdek/sifre.h"
#include "cekirdek/yedek.h"
#include "surum.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace acilis {

// sifreli is set before the body runs and is const, so it keeps matching the widgets built below;
// _giris dereferences sifre on the strength of it.
GirisPenceresi::GirisPenceresi(veri::Veri& v_, QWidget* ust) : QDialog(ust), v(v_), sifreli(S::acik_mi(v_))
{
    setWindowTitle(QStringLiteral("Zelvorant Vodeder"));
    setWindowIcon(tema::uygulama_ikonu());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(36, 26, 36, 22);
    lay->setSpacing(8);

    auto* logo = new QLabel(this);
    logo->setPixmap(tema::logo_tam_pixmap(230));
    logo->setAlignment(Qt::AlignCenter);
    lay->addWidget(logo);

    auto* surum_etiketi = new QLabel(QStringLiteral("Sürüm ") + surum::SURUM, this);
    surum_etiketi->setObjectName(tema::sinif::ETIKET);
    surum_etiketi->setAlignment(Qt::AlignCenter);
    lay->addWidget(surum_etiketi);
    lay->addSpacing(10);

    if (sifreli) {
        auto* baslik = new QLabel(QStringLiteral("Program şifresi"), this);
        baslik->setObjectName(tema::sinif::BOLUM);
        lay->addWidget(baslik);

        sifre = new QLineEdit(this);
        sifre->setEchoMode(QLineEdit::Password);
        sifre->setPlaceholderText(QStringLiteral("Şifrenizi yazın"));
        connect(sifre, &QLineEdit::returnPressed, this, &GirisPenceresi::_giris);
        lay->addWidget(sifre);

        hata = new QLabel(QString(), this);
        hata->setStyleSheet(QStringLiteral("color:") + tema::KIRMIZI + QStringLiteral(";"));
        lay->addWidget(hata);

        auto* unuttum = new QPushButton(QStringLiteral("Şifremi unuttum"), this);
        unuttum->setObjectName(tema::sinif::DUZ);
        connect(unuttum, &QPushButton::clicked, this, &GirisPenceresi::_unuttum);
        lay->addWidget(unuttum, 0, Qt::AlignLeft);
    }

    lay->addSpacing(6);
    auto* satir = new QHBoxLayout;
    auto* cikis = new QPushButton(QStringLiteral("Çıkış"), this);
    // Esc and the title bar's close button end in the same reject(), so the caller has one kind of
    // refusal to handle.
    connect(cikis, &QPushButton::clicked, this, &QDialog::reject);
    satir->addWidget(cikis);
    satir->addStretch(1);
    giris_b = new QPushButton(QStringLiteral("Giriş"), this);
    giris_b->setObjectName(tema::sinif::BIRINCIL);
    giris_b->setMinimumWidth(150);
    giris_b->setDefault(true);
    connect(giris_b, &QPushButton::clicked, this, &GirisPenceresi::_giris);
    satir->addWidget(giris_b);
    lay->addLayout(satir);

    setMinimumWidth(400);
    if (sifre)
        sifre->setFocus();
    else
        giris_b->setFocus();
}

void GirisPenceresi::_giris()
{
    // The order of the operands matters: with no password the first one already decides, and the
    // null sifre is not touched.
    if (!sifreli || S::dogru_mu(v, sifre->text())) {
        accept();
        return;
    }
    sifre->clear();
    hata->setText(QStringLiteral("Şifre yanlış."));
    giris_b->setEnabled(false);
    // One timer per wrong attempt, owned by the window: each expiry enables the
    // button, and none fires once the window is gone.
    auto* zamanlayici = new QTimer(this);
    zamanlayici->setObjectName(YENIDEN_ETKIN);
    zamanlayici->setSingleShot(true);
    connect(zamanlayici, &QTimer::timeout, this, [this, zamanlayici] {
        giris_b->setEnabled(true);
        // Deleted through the event loop, because the timer is still emitting the signal that runs
        // this lambda.
        zamanlayici->deleteLater();
    });
    zamanlayici->start(BEKLEME_MS);
}

// Only informs: neither the stored password nor the dialog's state changes, and the user returns
// to the same box.
void GirisPenceresi::_unuttum()
{
    const QString klasor = Y::klasor();
    kutular::bilgi(this, QStringLiteral("Şifremi unuttum"),
                   QStringLiteral("Program şifresi kurtarılamaz (şifrenin kendisi hiçbir yerde saklanmaz).\n\n"
                                  "Verileriniz kaybolmaz: her gün alınan Excel yedekleri şu klasörde durur:\n") +
                       klasor + QStringLiteral("\n\nŞifreyi sıfırlatmak için Zelvorant destek ile iletişime geçin."));
}

} // namespace acilis
