// The Qt side of the version check: the automatic checks and their timers, the
// notice of a newer version and the answer to the manual check.
#pragma once

#include "guncelleme.h"

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QTimer;
class QWidget;

namespace guncelleme_qt {

inline constexpr int GECIKME_MS = 15000;
inline constexpr double ARALIK_SAAT = 6;
inline constexpr int SURUM_UZUNLUK = 32; // a feed's version text on screen, in characters

// Picks the Turkish (first) or the English (second) text.
using Secici = std::function<QString(const QString& tr, const QString& en)>;
using Sonuc = std::optional<guncelleme::SurumBilgisi>;
using SonucGeri = std::function<void(const Sonuc&)>;

// Brings one check's outcome from the worker thread to the GUI thread. Made on
// the GUI thread; ulak() may be called from any thread, also after the bridge
// is gone (then the outcome is dropped).
class Kopru : public QObject
{
    Q_OBJECT
public:
    explicit Kopru(SonucGeri geri);
    ~Kopru() override;
    SonucGeri ulak() const;
    // Whether the outcome has been handed to the callback and the callback returned.
    bool bitti() const { return m_bitti; }
    // Delete itself once the outcome has been handled (for a bridge nobody holds).
    void teslimde_sil() { m_sil = true; }

signals:
    void geldi(const guncelleme_qt::Sonuc& b);

private slots:
    void _al(const guncelleme_qt::Sonuc& b);

private:
    struct Tutamak;
    SonucGeri _geri;
    std::shared_ptr<Tutamak> m_tutamak;
    bool m_bitti = false;
    bool m_sil = false;
};

// The automatic checks of one main window: the first gecikme_ms after
// construction, then every aralik_saat hours counted from construction.
class Denetleyici : public QObject
{
    Q_OBJECT
public:
    Denetleyici(QWidget* ust, Secici yaz, int gecikme_ms = GECIKME_MS, double aralik_saat = ARALIK_SAAT,
                const QString& adres = guncelleme::ADRES);

    void denetle();
    void _sonuc(const Sonuc& b);

    QWidget* ust;
    Secici yaz;
    QPointer<QMessageBox> _acik;   // the notice this controller showed last
    std::unique_ptr<Kopru> _kopru; // the latest automatic check
    QTimer* _zaman;

private:
    QString m_adres;
};

QString _dil(const Secici& yaz);
QString _ad();
// Starts one check (every outcome reaches geri on the GUI thread); hold the
// bridge until it has arrived.
std::unique_ptr<Kopru> _calistir(const Secici& yaz, SonucGeri geri, const QString& adres = guncelleme::ADRES);
// The non-modal notice of a newer version, already shown. Feed texts are plain text.
QMessageBox* bildirim(QWidget* ust, const Secici& yaz, const guncelleme::SurumBilgisi& b);

// Object names of what the main window holds.
inline const QString DENETLEYICI_ADI = QStringLiteral("_guncelleme_denetleyici");
inline const QString ELLE_KOPRU_ADI = QStringLiteral("_guncelleme_elle_kopru");
inline const QString ELLE_ADI = QStringLiteral("_guncelleme_elle");

// The automatic checks for ust; the controller is ust's child, named
// "_guncelleme_denetleyici". No network traffic during the call.
Denetleyici* baslat(QWidget* ust, Secici yaz, int gecikme_ms = GECIKME_MS, double aralik_saat = ARALIK_SAAT,
                    const QString& adres = guncelleme::ADRES);
// One check at once; its outcome is always shown over ust.
void elle_denetle(QWidget* ust, Secici yaz, const QString& adres = guncelleme::ADRES);

} // namespace guncelleme_qt
