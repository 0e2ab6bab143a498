// The day menu.
#include "arayuz/formlar/gun_menusu.h"

#include "arayuz/formlar/mesai_suresi.h"
#include "arayuz/kutular.h"
#include "cekirdek/hesap.h"
#include "cekirdek/personel.h"
#include "cekirdek/puantaj.h"
#include "cekirdek/veri.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

#include <map>

namespace formlar {

namespace {

QString gun_yazisi(const QString& iso)
{
    return hesap::tarih(iso).toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

bool gun_menusu(QWidget* ust, veri::Veri& v, qint64 pid, const QDate& t)
{
    if (t > veri::su_an().date())
        return false;

    // A person that does not exist is the caller's fault: it goes to the error hook.
    const personel::PersonelKaydi kisi = personel::getir(v, pid).value();

    // Compared as ISO text, as stored; both bounds belong to the employment.
    const QString iso = t.toString(Qt::ISODate);
    const bool ayrildi = kisi.cikis && !kisi.cikis->isEmpty();
    if (iso < kisi.ise_giris || (ayrildi && iso > *kisi.cikis)) {
        QString metin = kisi.ad + QStringLiteral(" bu tarihte kadroda değil (işe giriş ") + gun_yazisi(kisi.ise_giris);
        if (ayrildi)
            metin += QStringLiteral(", ayrılış ") + gun_yazisi(*kisi.cikis);
        metin += QStringLiteral(").");
        kutular::bilgi(ust, QStringLiteral("Kadro dışı gün"), metin);
        return false;
    }

    const QString baslik = kisi.ad + QStringLiteral(" — ") + hesap::tarih_yazi(t);

    QMenu menu(ust);
    // A '&' in a name would otherwise turn into a shortcut mark.
    QAction* baslik_ogesi = menu.addAction(QString(baslik).replace(u'&', QStringLiteral("&&")));
    baslik_ogesi->setEnabled(false);
    menu.addSeparator();
    std::map<QAction*, QString> durumlar;
    for (const auto& [kod, ad] : hesap::DURUM_AD) {
        QString yazi = ad;
        if (kod == QLatin1String("mesai"))
            yazi += QStringLiteral("…"); // it opens the duration prompt
        durumlar.emplace(menu.addAction(yazi), kod);
    }
    menu.addSeparator();
    QAction* sil = menu.addAction(QStringLiteral("Kaydı sil (boş bırak)"));

    QAction* secilen = menu.exec(QCursor::pos());
    if (!secilen)
        return false;
    if (secilen == sil) {
        puantaj::tek_degistir(v, pid, t, std::nullopt);
        return true;
    }
    const auto it = durumlar.find(secilen);
    if (it == durumlar.end())
        return false;
    const QString& durum = it->second;
    if (durum != QLatin1String("mesai")) {
        puantaj::tek_degistir(v, pid, t, durum, 0);
        return true;
    }
    const std::optional<int> dk = mesai_suresi_al(ust, baslik, puantaj::mesai_dakikasi(v, pid, t));
    if (!dk)
        return false;
    puantaj::tek_degistir(v, pid, t, durum, *dk);
    return true;
}

} // namespace formlar
