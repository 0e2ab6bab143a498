#include "arayuz/ana/denetleyici.h"

#include "arayuz/acilis.h"
#include "arayuz/ana/ana_pencere.h"
#include "arayuz/ana/simge.h"
#include "arayuz/kutular.h"
#include "arayuz/soru.h"
#include "arayuz/tema.h"
#include "baslat/hata_kancasi.h"
#include "cekirdek/puantaj.h"
#include "cekirdek/sifre.h"
#include "cekirdek/veri.h"
#include "cekirdek/yedek.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QTimer>

#include <optional>
#include <utility>

namespace ana {

namespace {

// Holds a value for the life of a scope and puts the old one back on every
// way out, errors included.
template <class T> class Gecici
{
public:
    Gecici(T& yer, T deger) : m_yer(yer), m_eski(std::exchange(yer, std::move(deger))) {}
    ~Gecici() { m_yer = std::move(m_eski); }
    Gecici(const Gecici&) = delete;
    Gecici& operator=(const Gecici&) = delete;

private:
    T& m_yer;
    T m_eski;
};

void one_getir(QWidget* w)
{
    if (w->isMinimized())
        w->showNormal();
    w->raise();
    w->activateWindow();
}

} // namespace

Denetleyici::Denetleyici(veri::Veri& v_, bool arka, Araliklar a) : QObject(nullptr), v(v_), araliklar(a)
{
    pencere = std::make_unique<AnaPencere>(v, this);

    simge = simge_yap(this);
    simge->simge_ayarla(tema::uygulama_ikonu());
    simge->ipucu_ayarla(QStringLiteral("Zelvorant Vodeder"));

    _menu = std::make_unique<QMenu>();
    _menu->addAction(QStringLiteral("Programı aç"), this, [this] { goster(); });
    _menu->addAction(QStringLiteral("Bugünü şimdi işaretle"), this, [this] { _bugun(); });
    _menu->addSeparator();
    _menu->addAction(QStringLiteral("Çıkış"), this, [this] { cikis(); });
    simge->menu_ayarla(_menu.get());

    // The system's tray messages do not come as Qt events on every platform:
    // an error of goster must reach the hook, not unwind through them.
    connect(simge, &Simge::etkinlesti, this,
            baslat::korumali([this](QSystemTrayIcon::ActivationReason neden) { _simge_tiklandi(neden); },
                             QStringLiteral("Yakalanmayan hata (simge)")));
    simge->goster();

    zaman = new QTimer(this);
    connect(zaman, &QTimer::timeout, this, [this] { _kontrol(true); });
    zaman->start(araliklar.kontrol_ms);

    // Everything a timer callback touches exists by now: goster runs a nested loop.
    if (!arka && !goster()) {
        QTimer::singleShot(0, this, [this] { _cik(); });
        return;
    }
    QTimer::singleShot(araliklar.ek_kontrol_ms, this, [this] { _kontrol(true); });
}

Denetleyici::~Denetleyici() = default;

void Denetleyici::_simge_tiklandi(int neden)
{
    if (neden == QSystemTrayIcon::Trigger || neden == QSystemTrayIcon::DoubleClick)
        goster();
}

void Denetleyici::_soruyu_one_getir()
{
    if (_soru_penceresi)
        one_getir(_soru_penceresi);
}

bool Denetleyici::goster()
{
    // A forced question is always on top and application-modal: anything opened
    // now would sit behind it, unreachable. Bring the question up instead.
    if (soru_acik) {
        _soruyu_one_getir();
        return false;
    }
    if (_giris_penceresi) {
        _giris_penceresi->raise();
        _giris_penceresi->activateWindow();
        return false;
    }
    if (!_giris_yapildi) {
        acilis::GirisPenceresi giris(v);
        const Gecici<acilis::GirisPenceresi*> acik(_giris_penceresi, &giris);
        if (giris.exec() != QDialog::Accepted || _bitiyor)
            return false;
        _giris_yapildi = true;
    }
    if (std::exchange(_yenilenecek, false))
        pencere->yenile(pencere->pid);
    pencere->showNormal();
    pencere->raise();
    pencere->activateWindow();
    // A dialog the window is waiting on stays in front of it: a second start
    // while the settings are open must not bury them under the window.
    if (QWidget* m = QApplication::activeModalWidget(); m && m != pencere.get()) {
        m->raise();
        m->activateWindow();
    }
    return true;
}

void Denetleyici::kilitle()
{
    if (S::acik_mi(v))
        _giris_yapildi = false;
}

void Denetleyici::_bugun()
{
    if (goster())
        pencere->bugunu_isaretle();
}

void Denetleyici::_yedek(bool yeniden)
{
    const QDate bugun = veri::su_an().date();
    if (!yeniden && _yedek_gun == bugun)
        return;
    try {
        // The folder probe can fail like the backup itself (no backup folder can
        // be made): logged alike, and the day counts as done either way.
        if (yeniden || !Y::bugun_alindi_mi(bugun))
            Y::al(v, bugun);
    } catch (...) {
        const baslat::HataBilgisi b = baslat::hata_bilgisi(std::current_exception());
        baslat::kayit_yaz(QStringLiteral("yedek\n") + baslat::hata_metni(b.tur, b.ileti).chopped(1));
    }
    _yedek_gun = bugun;
}

void Denetleyici::arka_plan_bildir()
{
    if (_bildirildi)
        return;
    _bildirildi = true;
    simge->balon(QStringLiteral("Zelvorant Vodeder çalışıyor"),
                 QStringLiteral("Program saatin yanında açık kalır; her gün ") +
                     v.ayar(QStringLiteral("soru_saati")).value_or(QString()) +
                     QStringLiteral("'de puantajı soracak. Kapatmak için simgeye sağ tıklayıp Çıkış'ı seçin."),
                 QSystemTrayIcon::Information, 6000);
}

void Denetleyici::kontrol()
{
    _kontrol(false);
}

void Denetleyici::_kontrol(bool zamanli)
{
    // A rules call never runs a nested loop, so no check starts inside a
    // transaction; should one ever, the next tick asks instead.
    if (soru_acik || _bitiyor || v.derinlik() > 0)
        return;
    if (!_dosya_yerinde())
        return;
    _yedek();

    QList<QDate> bekleyen;
    try {
        bekleyen = PU::bekleyen_gunler(v);
    } catch (const DegerHatasi& e) {
        // A malformed question hour: no day can be found until it is mended.
        _ayar_hatasi(e.metin(), 0, zamanli);
        return;
    }
    if (bekleyen.isEmpty()) {
        if (zamanli)
            pencere->durum_guncelle_sessiz();
        else
            pencere->durum_guncelle();
        return;
    }

    const int toplam = int(bekleyen.size());
    std::optional<QString> ayar_hatasi;
    {
        const Gecici<bool> sira(soru_acik, true);
        for (int i = 0; i < toplam; ++i) {
            const QDate g = bekleyen.at(i);
            if (PU::cevaplandi_mi(v, g))
                continue;
            // The window reads the working time: stored hours that do not give
            // one leave every day unasked, and pending, until they are mended.
            std::optional<soru::GunlukSoru> s;
            try {
                s.emplace(v, g, i + 1, toplam, nullptr, true);
            } catch (const DegerHatasi& e) {
                ayar_hatasi = e.metin();
                break;
            }
            const Gecici<QPointer<QDialog>> acik(_soru_penceresi, &*s);
            s->exec();
            // The run is ending: no further window; the days left stay pending.
            if (_bitiyor)
                return;
        }
    }
    if (ayar_hatasi) {
        _ayar_hatasi(*ayar_hatasi, toplam, zamanli);
        return;
    }

    _yedek(true);
    if (pencere->isVisible())
        pencere->yenile(pencere->pid, true, zamanli);
    else
        _yenilenecek = true; // shown later, it must not show the days as unanswered
}

// The data file was moved, deleted or replaced while the program ran: nothing
// can be saved, so neither the backup nor the questions run. The error window
// says so once per run; at every later check the status line says it again.
bool Denetleyici::_dosya_yerinde()
{
    try {
        v.dosya_denetle();
        return true;
    } catch (const hata::DosyaDegistiHatasi& e) {
        pencere->durum_yazi->setText(QStringLiteral("⚠ ") + e.metin());
        if (std::exchange(_dosya_hatasi_gosterildi, true))
            return false;
        throw;
    }
}

void Denetleyici::_ayar_hatasi(const QString& metin, int bekleyen, bool zamanli)
{
    QString durum = QStringLiteral("⚠ ");
    if (bekleyen > 0)
        durum += QString::number(bekleyen) + QStringLiteral(" gün cevap bekliyor. ");
    durum += QStringLiteral("Günlük soru açılamıyor: ") + metin + QStringLiteral(" “Ayarlar”dan düzeltin.");
    pencere->durum_yazi->setText(durum);
    // Once per run from the timer, which would otherwise say it every 20 s;
    // a check the user asked for says it again.
    if (zamanli && std::exchange(_ayar_hatasi_bildirildi, true))
        return;
    _ayar_hatasi_bildirildi = true;
    const bool gorunur = pencere->isVisible();
    kutular::uyari(gorunur ? pencere.get() : nullptr, QStringLiteral("Günlük soru açılamadı"),
                   QStringLiteral("Kayıtlı ayarlar okunamadığı için günlük soru açılamıyor:\n") + metin +
                       QStringLiteral("\n\n") + (gorunur ? QString() : QStringLiteral("Programı açıp ")) +
                       QStringLiteral("“Ayarlar”da kırmızıyla gösterilenleri düzeltin ve Kaydet'e basın; bekleyen "
                                      "günler hemen ardından sorulur, hiçbiri kaybolmaz."));
}

void Denetleyici::cikis()
{
    // Over a forced question the box must be its child, or it opens behind it.
    QWidget* ust = soru_acik ? _soru_penceresi.data() : nullptr;
    if (ust)
        one_getir(ust);
    if (kutular::evet_mi(ust, kutular::BASLIK,
                         QStringLiteral("Program kapatılırsa günlük soru penceresi açılmaz.\nYine de çıkılsın mı?")))
        _cik();
}

void Denetleyici::_cik()
{
    _bitiyor = true;
    zaman->stop();
    pencere->cikiyor = true;
    pencere->close();
    simge->gizle();
    // Not quit(): Qt 6 first asks every window to close, and a forced question
    // refuses. exit ends every event loop, the nested ones included.
    QCoreApplication::exit(0);
}

} // namespace ana
