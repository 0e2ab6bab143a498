// The main window's commands: closing the window, marking today, the settings.
#include "arayuz/ana/ana_pencere.h"

#include "arayuz/ana/denetleyici.h"
#include "arayuz/formlar/ayarlar_formu.h"
#include "arayuz/kutular.h"
#include "arayuz/soru.h"
#include "cekirdek/personel.h"
#include "cekirdek/veri.h"

#include <QCloseEvent>
#include <QDialog>
#include <QSettings>

namespace ana {

void AnaPencere::closeEvent(QCloseEvent* e)
{
    // Saved at every close, the final one too, so the next run reopens here.
    QSettings(AYAR_KURULUS, AYAR_UYGULAMA).setValue(AYAR_PENCERE, saveGeometry());
    if (cikiyor || !denetleyici) {
        e->accept();
        return;
    }
    // The program goes on in the notification area; only the controller ends it.
    e->ignore();
    hide();
    denetleyici->kilitle();
    denetleyici->arka_plan_bildir();
}

void AnaPencere::bugunu_isaretle()
{
    // The forced question is on top and modal for the whole program: a box or
    // a second question opened now would sit behind it. Bring it up instead.
    // So too for today's question opened by hand: asked twice at once (the
    // button, then the icon's menu), the later save would overwrite the first.
    const bool zorunlu = denetleyici && denetleyici->soru_acik;
    if (zorunlu || m_bugun_sorusu) {
        QDialog* s = zorunlu ? denetleyici->_soru_penceresi.data() : m_bugun_sorusu.data();
        if (s) {
            if (s->isMinimized())
                s->showNormal();
            s->raise();
            s->activateWindow();
        }
        return;
    }
    const QDate bugun = veri::su_an().date();
    if (P::o_gun_calisanlar(v, bugun).isEmpty()) {
        kutular::bilgi(this, QStringLiteral("Personel yok"), QStringLiteral("Önce personel ekleyin."));
        return;
    }
    {
        soru::GunlukSoru s(v, bugun, 1, 1, this, false);
        m_bugun_sorusu = &s;
        s.exec();
    }
    // Saved or cancelled alike.
    yenile(pid);
}

void AnaPencere::ayarlar()
{
    formlar::AyarlarFormu f(v, this);
    if (f.exec() != QDialog::Accepted)
        return;
    durum_guncelle();
    // A new question hour takes effect at once, not at the next tick.
    if (denetleyici)
        denetleyici->kontrol();
}

} // namespace ana
