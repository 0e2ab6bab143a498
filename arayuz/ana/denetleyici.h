// The background controller: keeps the program in the notification area,
// decides every showing of the main window, runs the periodic check that takes
// the daily backup and asks every pending day, and alone ends the run.
#pragma once

#include <QDate>
#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

class QDialog;
class QMenu;
class QTimer;

namespace veri {
class Veri;
}
namespace acilis {
class GirisPenceresi;
}

namespace ana {

class AnaPencere;
class Simge;

// The check interval.
inline constexpr int KONTROL_MS = 20000;
// The one extra check after the first showing (or after a start in the background).
inline constexpr int EK_KONTROL_MS = 1500;

// The controller's timings; tests shorten them to run the daily cycle quickly.
struct Araliklar
{
    int kontrol_ms = KONTROL_MS;
    int ek_kontrol_ms = EK_KONTROL_MS;
};

class Denetleyici : public QObject
{
    Q_OBJECT
public:
    // Builds everything; unless arka, shows the main window through the opening
    // window before it returns (a nested modal loop, with the timer running).
    explicit Denetleyici(veri::Veri& v, bool arka = false, Araliklar araliklar = {});
    ~Denetleyici() override;

    veri::Veri& v;
    bool soru_acik = false;
    bool _bildirildi = false;
    bool _giris_yapildi = false;
    acilis::GirisPenceresi* _giris_penceresi = nullptr;
    std::optional<QDate> _yedek_gun;
    const Araliklar araliklar;
    std::unique_ptr<AnaPencere> pencere;
    Simge* simge = nullptr;
    std::unique_ptr<QMenu> _menu;
    QTimer* zaman = nullptr;
    // The question window on screen while the sequence runs.
    QPointer<QDialog> _soru_penceresi;
    // Set by _cik: the run is ending.
    bool _bitiyor = false;
    // Days were answered while the main window was hidden: refresh it when shown.
    bool _yenilenecek = false;
    // The data file was found replaced and the error window has said so.
    bool _dosya_hatasi_gosterildi = false;
    // The stored settings kept a check from asking, and the user was told so.
    bool _ayar_hatasi_bildirildi = false;

    // Shows the main window, through the opening window when required; true
    // when the main window was shown.
    bool goster();
    // With a program password set, the next showing asks for it again.
    void kilitle();
    // The balloon that the program keeps running; once per run.
    void arka_plan_bildir();
    // One check: the daily backup, then every pending day (or the status line).
    void kontrol();

    // The icon menu's entries and the run's end.
    void _bugun();
    void cikis();
    void _yedek(bool yeniden = false);
    void _cik();

private:
    // zamanli: started by a timer, not by the user; the status line's value
    // errors then stay out of the error hook.
    void _kontrol(bool zamanli);
    void _simge_tiklandi(int neden);
    // Whether the data file at its path is still the open one; see the .cpp.
    bool _dosya_yerinde();
    // Brings the question window of the running sequence to the front.
    void _soruyu_one_getir();
    // Stored settings that keep the pending days from being asked (bekleyen of
    // them, 0 when not even those are known): the status line says so at every
    // check, a warning box once per run (and at every check the user asked for).
    void _ayar_hatasi(const QString& metin, int bekleyen, bool zamanli);
};

} // namespace ana
