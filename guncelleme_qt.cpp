/*
 * Runs version checks on a worker thread and shows their outcome in boxes on the GUI thread.
 * _calistir makes a Kopru and gives its ulak() to the worker; the outcome returns as the queued
 * signal geldi, and _al passes it to the callback. Denetleyici does this on timers and speaks up
 * only for a newer version, while elle_denetle answers every outcome; both announce a newer
 * version through bildirim. A bridge has to outlive its check, or the outcome is dropped without a
 * word.
 */
#include "guncelleme_qt.h"

#include "arayuz/kutular.h"
#include "baslat/platform.h"
#include "cekirdek/hesap.h"
#include "destek.h"
#include "surum.h"

#include <QLabel>
#include <QMutex>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <climits>
#include <cmath>

namespace guncelleme_qt {

namespace {

// One pass, so a value that itself looks like "{mevcut}" stays as it came.
QString doldur(const QString& sablon, const QList<std::pair<QString, QString>>& degerler)
{
    // At each position the first placeholder that matches wins; a "{x}" with no entry in the list
    // is copied as it stands. Placeholder names must not be empty, since i moves on by their
    // length.
    QString s;
    for (qsizetype i = 0; i < sablon.size();) {
        bool bulundu = false;
        for (const auto& [ad, deger] : degerler) {
            if (QStringView(sablon).mid(i).startsWith(ad)) {
                s += deger;
                i += ad.size();
                bulundu = true;
                break;
            }
        }
        if (!bulundu)
            s += sablon.at(i++);
    }
    return s;
}

void bilgi_kutusu(QWidget* ust, const QString& metin)
{
    kutular::bilgi(ust, _ad(), metin);
}

} // namespace

// The worker may finish after the bridge is gone: it reaches the bridge only
// through this, under the lock the destructor takes.
struct Kopru::Tutamak
{
    // Guards hedef. The sender holds it while emitting, so the destructor cannot finish in the
    // middle of a delivery.
    QMutex kilit;
    Kopru* hedef = nullptr;
};

Kopru::Kopru(SonucGeri geri) : _geri(std::move(geri)), m_tutamak(std::make_shared<Tutamak>())
{
    m_tutamak->hedef = this;
    // Always queued: the callback runs on this object's (the GUI) thread, never under the lock.
    connect(this, &Kopru::geldi, this, &Kopru::_al, Qt::QueuedConnection);
}

Kopru::~Kopru()
{
    // Waits for a sender that is just emitting; after that ulak() functions find a null hedef and
    // drop their outcome. Qt discards an event already queued for a destroyed receiver.
    QMutexLocker kilit(&m_tutamak->kilit);
    m_tutamak->hedef = nullptr;
}

SonucGeri Kopru::ulak() const
{
    // Captures the shared Tutamak and not this, so the function stays valid after the bridge is
    // gone. The emit only posts an event, so the lock is held briefly.
    return [t = m_tutamak](const Sonuc& b) {
        QMutexLocker kilit(&t->kilit);
        if (t->hedef)
            emit t->hedef->geldi(b);
    };
}

void Kopru::_al(const Sonuc& b)
{
    const SonucGeri geri = _geri; // the callback may open a modal box; keep our own copy
    if (geri)
        geri(b);
    // Set only after the callback returned: while its modal box is open, bitti() stays false and
    // elle_denetle does not delete the bridge whose _al is still running.
    m_bitti = true;
    if (m_sil)
        deleteLater(); // back in the loop that delivered us, after any modal box closed
}

Denetleyici::Denetleyici(QWidget* u, Secici y, int gecikme_ms, double aralik_saat, const QString& adres)
    : QObject(u), ust(u), yaz(std::move(y)), _zaman(new QTimer(this)), m_adres(adres)
{
    QTimer::singleShot(gecikme_ms, this, &Denetleyici::denetle);
    connect(_zaman, &QTimer::timeout, this, &Denetleyici::denetle);
    // QTimer takes an int of milliseconds. The default 6 hours give 21,600,000; from about 596.5
    // hours on the interval stays at INT_MAX, and anything below 1 ms becomes 1.
    const double ms = std::trunc(aralik_saat * 3600.0 * 1000.0);
    _zaman->start(ms >= INT_MAX ? INT_MAX : ms < 1 ? 1 : static_cast<int>(ms));
}

void Denetleyici::denetle()
{
    // Assigning destroys the previous bridge, so a late outcome of an earlier check is dropped and
    // only the latest reaches _sonuc.
    _kopru = _calistir(
        yaz, [this](const Sonuc& b) { _sonuc(b); }, m_adres);
}

void Denetleyici::_sonuc(const Sonuc& b)
{
    // A failed check and an up-to-date program are both silent here.
    if (!b || !b->yeni)
        return;
    // A notice still on screen stays, so repeated checks do not pile up boxes.
    if (_acik && _acik->isVisible())
        return;
    if (_acik)
        _acik->deleteLater(); // dismissed earlier; the new notice takes its place
    _acik = bildirim(ust, yaz, *b);
}

QString _dil(const Secici& yaz)
{
    // Learns the language by asking the selector to choose between the two codes; an empty
    // selector counts as Turkish.
    return yaz && yaz(QStringLiteral("tr"), QStringLiteral("en")) == QLatin1String("en") ? QStringLiteral("en")
                                                                                         : QStringLiteral("tr");
}

QString _ad()
{
    try {
        return surum::AD.isEmpty() ? QStringLiteral("Zelvorant") : surum::AD;
    } catch (...) {
        return QStringLiteral("Zelvorant");
    }
}

std::unique_ptr<Kopru> _calistir(const Secici& yaz, SonucGeri geri, const QString& adres)
{
    auto kopru = std::make_unique<Kopru>(std::move(geri));
    // No version and no product given means the installed ones. The final true asks for failures
    // and "no news" too, which the manual check has to answer.
    guncelleme::arka_planda(std::nullopt, _dil(yaz), kopru->ulak(), adres, std::nullopt, true);
    return kopru;
}

QMessageBox* bildirim(QWidget* ust, const Secici& yaz, const guncelleme::SurumBilgisi& b)
{
    auto* kutu = new QMessageBox(ust);
    kutu->setIcon(QMessageBox::Information);
    kutu->setWindowTitle(yaz(QStringLiteral("Yeni sürüm var"), QStringLiteral("Update available")));
    kutu->setText(doldur(yaz(QStringLiteral("{ad} {son} yayımlandı (kurulu: {mevcut})."),
                             QStringLiteral("{ad} {son} is available (installed: {mevcut}).")),
                         {{QStringLiteral("{ad}"), _ad()},
                          {QStringLiteral("{son}"), hesap::ilk_karakterler(b.son, SURUM_UZUNLUK)},
                          {QStringLiteral("{mevcut}"), hesap::ilk_karakterler(b.mevcut, SURUM_UZUNLUK)}}));
    const QString kurulum =
        yaz(QStringLiteral("Yeni kurulum eski sürümü kendiliğinden kaldırıp yerine kurar; ayarlarınız ve "
                           "kayıtlarınız olduğu gibi kalır."),
            QStringLiteral("The new installer removes the old version and installs the new one; your settings and "
                           "records stay as they are."));
    // The feed's notes come first, then the installer sentence; without notes the sentence stands
    // alone.
    kutu->setInformativeText(b.notlar.isEmpty() ? kurulum : b.notlar + QStringLiteral("\n\n") + kurulum);
    kutular::duz_metin(*kutu);

    QPushButton* indir =
        kutu->addButton(yaz(QStringLiteral("İndir"), QStringLiteral("Download")), QMessageBox::AcceptRole);
    kutu->addButton(yaz(QStringLiteral("Sonra hatırlat"), QStringLiteral("Remind me later")), QMessageBox::RejectRole);
    kutu->setDefaultButton(indir);
    kutu->setModal(false);

    // Open exactly the URL that passed the check; a record that somehow carries
    // another address gets the site root.
    std::optional<QUrl> adres = guncelleme::guvenli_url(b.indir);
    // The site root passes through the same rule. If that fails as well, adres stays empty and the
    // download button opens nothing.
    if (!adres)
        adres = guncelleme::guvenli_url(guncelleme::SITE_KOKU);
    QObject::connect(kutu, &QMessageBox::buttonClicked, kutu, [indir, adres](QAbstractButton* dugme) {
        if (dugme == indir && adres)
            platform::ac(*adres);
    });
    kutu->show();
    return kutu;
}

Denetleyici* baslat(QWidget* ust, Secici yaz, int gecikme_ms, double aralik_saat, const QString& adres)
{
    if (ust) {
        // Deleting the earlier controller first stops its timers and drops its pending check, so a
        // window has one controller at a time.
        if (auto* onceki = ust->findChild<Denetleyici*>(DENETLEYICI_ADI, Qt::FindDirectChildrenOnly))
            delete onceki;
    }
    auto* d = new Denetleyici(ust, std::move(yaz), gecikme_ms, aralik_saat, adres);
    d->setObjectName(DENETLEYICI_ADI);
    return d;
}

void elle_denetle(QWidget* ust, Secici yaz, const QString& adres)
{
    QPointer<QWidget> pencere(ust);
    const auto sonuc = [pencere, yaz](const Sonuc& b) {
        QWidget* u = pencere.data();
        if (!b) {
            bilgi_kutusu(u, yaz(QStringLiteral("Sürüm bilgisi alınamadı (internet bağlantısını denetleyin)."),
                                QStringLiteral("Could not check for updates (check the internet connection).")));
        } else if (b->yeni) {
            if (u) {
                if (auto* onceki = u->findChild<QMessageBox*>(ELLE_ADI, Qt::FindDirectChildrenOnly)) {
                    // The name moves to the new notice so that the next search finds that one. An
                    // older box still on screen stays open; a dismissed one is deleted.
                    onceki->setObjectName(QString());
                    if (!onceki->isVisible())
                        onceki->deleteLater();
                }
            }
            bildirim(u, yaz, *b)->setObjectName(ELLE_ADI);
        } else {
            bilgi_kutusu(u, doldur(yaz(QStringLiteral("En son sürümü kullanıyorsunuz ({s})."),
                                       QStringLiteral("You are using the latest version ({s}).")),
                                   {{QStringLiteral("{s}"), hesap::ilk_karakterler(b->mevcut, SURUM_UZUNLUK)}}));
        }
    };
    std::unique_ptr<Kopru> kopru = _calistir(yaz, sonuc, adres);
    if (ust) {
        // Earlier bridges that have delivered are done with; a running one keeps
        // its place until its outcome is shown.
        for (Kopru* k : ust->findChildren<Kopru*>(Qt::FindDirectChildrenOnly)) {
            if (k->objectName() == ELLE_KOPRU_ADI)
                k->setObjectName(QString());
            // Automatic checks are not touched here: their bridges have no parent and belong to
            // the controller.
            if (k->bitti())
                delete k;
        }
        // The window now owns the bridge, so closing it for good in mid-check also drops the
        // answer.
        kopru->setParent(ust);
        kopru->setObjectName(ELLE_KOPRU_ADI);
        kopru.release();
    } else {
        // Early enough although the check already runs: the outcome is queued and cannot be
        // handled before control returns to the event loop.
        kopru->teslimde_sil();
        kopru.release();
    }
}

} // namespace guncelleme_qt
