// The main window's frame: title, header bar, the two main tabs, the status
// bar with the status line, and the stored geometry.
#include "arayuz/ana/ana_pencere.h"

#include "arayuz/aylik.h"
#include "arayuz/hucre.h"
#include "arayuz/sade.h"
#include "arayuz/tema.h"
#include "baslat/hata_kancasi.h"
#include "cekirdek/hesap.h"
#include "cekirdek/personel.h"
#include "cekirdek/puantaj.h"
#include "cekirdek/veri.h"
#include "guncelleme.h"
#include "surum.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

namespace ana {

// The parts are built before the closing yenile call, which needs the list, the person panel, the
// monthly sheet and the status widgets to exist.
AnaPencere::AnaPencere(veri::Veri& v_, Denetleyici* d) : QMainWindow(nullptr), v(v_), denetleyici(d)
{
    setWindowTitle(QStringLiteral("Zelvorant Vodeder ") + surum::SURUM);
    setWindowIcon(tema::uygulama_ikonu());

    auto* merkez = new QWidget(this);
    merkez->setObjectName(tema::sinif::MERKEZ);
    setCentralWidget(merkez);
    auto* dikey = new QVBoxLayout(merkez);
    dikey->setContentsMargins(18, 14, 18, 10);
    dikey->setSpacing(12);

    _baslik_kur(dikey);

    ana_sekme = new QTabWidget(merkez);
    dikey->addWidget(ana_sekme, 1);

    aylik = new aylik::AylikGorunum(v, hucre::HUCRE, hucre::GRI, hucre::TATIL_ZEMIN, hucre::cizici_yapici());
    connect(aylik, &aylik::AylikGorunum::kisi_ac, this, [this](qint64 kisi) { kisiyi_ac(kisi); });
    // The sheet has refilled itself already; pid is read when the hook runs.
    aylik->degisti = [this] { yenile(pid, false); };
    // addTab takes over the parentless widget, so the tab widget deletes it; the same holds for
    // the splitter below.
    ana_sekme->addTab(aylik, QStringLiteral("Aylık puantaj (tüm personel)"));

    m_bol = new QSplitter(Qt::Horizontal);
    ana_sekme->addTab(m_bol, QStringLiteral("Personel"));
    _kisiler_kur(m_bol);

    durum = new QStatusBar(this);
    setStatusBar(durum);
    durum_yazi = new QLabel(QString(), durum);
    // Error messages are shown in this label too; as plain text, a "<" in one of them is not read
    // as markup.
    durum_yazi->setTextFormat(Qt::PlainText);
    durum->addWidget(durum_yazi, 1);

    _geometri_oku();
    // A damaged working-hour setting must not keep the program from starting:
    // the settings dialog is where it gets mended.
    yenile(std::nullopt, true, true);
}

AnaPencere::~AnaPencere() = default;

void AnaPencere::_baslik_kur(QVBoxLayout* merkez)
{
    // The layout is already installed on the central widget, so parentWidget() returns it and the
    // header's widgets can be made its children. Called with a layout not yet installed, this
    // would be null.
    QWidget* ust = merkez->parentWidget();
    auto* satir = new QHBoxLayout;

    auto* logo = new QLabel(ust);
    logo->setPixmap(tema::logo_pixmap(34));
    satir->addWidget(logo);

    auto* sutun = new QVBoxLayout;
    sutun->setSpacing(0);
    // Title and subtitle fold onto further lines in a narrow window rather
    // than push the buttons off a small screen.
    auto* baslik = new sade::KatlananEtiket(QStringLiteral("Zelvorant Vodeder"), 0, ust);
    baslik->setObjectName(tema::sinif::BASLIK);
    sutun->addWidget(baslik);
    alt_baslik = new sade::KatlananEtiket(QString(), 0, ust);
    alt_baslik->setObjectName(tema::sinif::ALT_BASLIK);
    sutun->addWidget(alt_baslik);
    // The stretch gives the titles the spare width and pushes the buttons, added after them, to
    // the right edge.
    satir->addLayout(sutun, 1);

    // Appends one button to the row, so the order of the calls is the order on screen. An empty
    // object name, icon or tooltip is skipped, leaving the button's default.
    auto dugme = [&](const QString& yazi, const QString& sinif, const QIcon& ikon, const QString& ipucu) {
        auto* b = new QPushButton(yazi, ust);
        if (!sinif.isEmpty())
            b->setObjectName(sinif);
        if (!ikon.isNull())
            b->setIcon(ikon);
        if (!ipucu.isEmpty())
            b->setToolTip(ipucu);
        satir->addWidget(b);
        return b;
    };
    const QString beyaz = QStringLiteral("white");
    bugun_b = dugme(QStringLiteral("Bugünü işaretle"), tema::sinif::BIRINCIL,
                    tema::ikon(QStringLiteral("takvim"), beyaz), {});
    connect(bugun_b, &QPushButton::clicked, this, [this] { bugunu_isaretle(); });
    auto* odemeler_b = dugme(QStringLiteral("Ödemeler"), {}, tema::ikon(QStringLiteral("tahsilat"), tema::YESIL),
                             QStringLiteral("Tüm personelin ödemeleri"));
    connect(odemeler_b, &QPushButton::clicked, this, [this] { tum_odemeler(); });
    auto* aktar_b = dugme(QStringLiteral("Excel'den aktar"), {}, tema::ikon(QStringLiteral("yukle"), tema::YESIL), {});
    // The lambda drops the bool that clicked() carries. Connected directly, false could convert to
    // the optional argument and arrive as person id 0.
    connect(aktar_b, &QPushButton::clicked, this, [this] { excel_aktar(); });
    auto* cikti_b = dugme(QStringLiteral("Excel'e çıktı"), {}, tema::ikon(QStringLiteral("excel"), tema::YESIL), {});
    connect(cikti_b, &QPushButton::clicked, this, [this] { excel_cikti(); });
    auto* ayar_b = dugme(QStringLiteral("Ayarlar"), {}, tema::ikon(QStringLiteral("ayar")), {});
    connect(ayar_b, &QPushButton::clicked, this, [this] { ayarlar(); });
    auto* surum_b = dugme(QStringLiteral("Güncellemeleri denetle…"), {}, {},
                          guncelleme::ALAN_ADI + QStringLiteral("'da yeni sürüm var mı bakar"));
    connect(surum_b, &QPushButton::clicked, this, [this] { guncelleme_denetle(); });

    merkez->addLayout(satir);
}

void AnaPencere::_geometri_oku()
{
    QSettings ayar(AYAR_KURULUS, AYAR_UYGULAMA);
    const QByteArray g = ayar.value(AYAR_PENCERE).toByteArray();
    // The value is empty until a geometry has been stored; the default size below is for that
    // case.
    if (!g.isEmpty()) {
        // A value that cannot be restored is not replaced by the default size.
        restoreGeometry(g);
        return;
    }
    const QRect alan = QGuiApplication::primaryScreen()->availableGeometry();
    // At most 1480 by 820, and 30 pixels short of the free screen area on a smaller one: 1366 by
    // 728 gives 1336 by 698, while 1920 by 1040 gives the full 1480 by 820.
    resize(std::min(1480, alan.width() - 30), std::min(820, alan.height() - 30));
}

// Writes the status line first and the subtitle last. A value error in the stored settings passes
// to the caller; durum_guncelle_sessiz is the variant that handles it.
void AnaPencere::durum_guncelle()
{
    const QDate bugun = veri::su_an().date();
    const QString saat = v.ayar(QStringLiteral("soru_saati")).value_or(QString());

    QString metin;
    if (P::aktif_sayisi(v) == 0) // nobody active: the list of them would be empty
        metin = QStringLiteral("Personel eklenince günlük soru başlar.");
    else if (PU::cevaplandi_mi(v, bugun))
        metin = QStringLiteral("✓ Bugün (") + bugun.toString(QStringLiteral("dd.MM.yyyy")) +
                QStringLiteral(") işaretlendi. Yarın ") + saat + QStringLiteral("'de tekrar sorulacak.");
    else
        metin = QStringLiteral("Bugünün sorusu ") + saat + QStringLiteral("'de açılacak.");

    // Pending days go in front of the sentence chosen above instead of replacing it: with three of
    // them the line starts "⚠ 3 gün cevap bekliyor." and then goes on about today.
    const QList<QDate> bek = PU::bekleyen_gunler(v);
    if (!bek.isEmpty())
        metin = QStringLiteral("⚠ ") + QString::number(bek.size()) + QStringLiteral(" gün cevap bekliyor. ") + metin;
    // Must stay ahead of the subtitle: gunluk_dk below can fail on a bad setting, and the status
    // line is then already up to date.
    durum_yazi->setText(metin);

    alt_baslik->setText(QStringLiteral("Günlük soru saati ") + saat + QStringLiteral(" · günlük çalışma ") +
                        H::sure_yazi(PU::gunluk_dk(v)));
}

void AnaPencere::durum_guncelle_sessiz()
{
    try {
        // Only DegerHatasi is caught below; a database error, for instance, still reaches the
        // caller unless it is of that type.
        durum_guncelle();
    } catch (const DegerHatasi& e) {
        // The status text got its new text before the working time failed (or
        // keeps the last one when the pending days failed); the subtitle names the fault.
        alt_baslik->setText(QStringLiteral("Günlük soru saati ") +
                            v.ayar(QStringLiteral("soru_saati")).value_or(QString()) + QStringLiteral(" · ") +
                            e.metin());
        // exchange returns the old flag and sets it in one step, so the first failure is logged
        // and later ones only refresh the subtitle.
        if (!std::exchange(m_durum_hatasi_kaydedildi, true)) {
            // current_exception() refers to the error being handled, so this has to stay inside
            // the catch block.
            const baslat::HataBilgisi b = baslat::hata_bilgisi(std::current_exception());
            baslat::kayit_yaz(QStringLiteral("durum satırı\n") + baslat::hata_metni(b.tur, b.ileti).chopped(1));
        }
    }
}

} // namespace ana
