// The main window: the monthly sheet of everybody on its first tab, the
// personnel list beside the selected person's panel on its second, and the
// status line about the daily question. The background controller owns it.
#pragma once

#include <QFrame>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

class QCheckBox;
class QCloseEvent;
class QDialog;
class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QMouseEvent;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QTableWidget;
class QVBoxLayout;
class QWidget;

namespace veri {
class Veri;
}
namespace aylik {
class AylikGorunum;
}

namespace ana {

class Denetleyici;

// One coloured summary card: a title, a value and a sub-line. A press of the
// left mouse button emits basildi; nothing else reacts.
class Kart : public QFrame
{
    Q_OBJECT
public:
    Kart(const QString& baslik, const QString& renk, QWidget* ust = nullptr);

    QLabel* deger = nullptr; // "—" until filled
    QLabel* alt = nullptr;   // empty until filled

signals:
    void basildi();

protected:
    void mousePressEvent(QMouseEvent* e) override;
};

// A summary card in the theme's colour pair renk ("mavi", "yesil", ...).
Kart* _kart(const QString& baslik, const QString& renk);
// A read-only list table: whole rows, one at a time, alternating colours;
// column genis stretches, the others fit their contents.
QTableWidget* _tablo(const QStringList& basliklar, int genis);

// One decimal with a decimal comma, the tie going to the even digit of the
// exact double (2.25 → "2,2"); independent of every locale.
QString bir_ondalik(double x);

// The stylesheet of the personnel list.
inline const QString LISTE_QSS =
    QStringLiteral("QListWidget { border: none; } QListWidget::item { padding: 7px 6px; border-radius: 8px; } "
                   "QListWidget::item:selected { background: #E6EDFF; }");
// The person's name in the panel header: 15 pt bold.
inline const QString AD_QSS = QStringLiteral("font-size: 15pt; font-weight: 700;");
// Background of the yearly sheet's cells of dates a month lacks.
inline const QString OLMAYAN_GUN = QStringLiteral("#E9ECF2");
// The per-user settings store of the window geometry.
inline const QString AYAR_KURULUS = QStringLiteral("Zelvorant");
inline const QString AYAR_UYGULAMA = QStringLiteral("Zelvorant Vodeder");
inline const QString AYAR_PENCERE = QStringLiteral("pencere");

class AnaPencere : public QMainWindow
{
    Q_OBJECT
public:
    // Builds the whole window, hidden; denetleyici may be null (a window of its own).
    AnaPencere(veri::Veri& v, Denetleyici* denetleyici);
    ~AnaPencere() override;

    veri::Veri& v;
    Denetleyici* const denetleyici;
    bool cikiyor = false;
    std::optional<qint64> pid;

    // ---- frame ----
    QLabel* alt_baslik = nullptr;
    QPushButton* bugun_b = nullptr;
    QTabWidget* ana_sekme = nullptr;
    aylik::AylikGorunum* aylik = nullptr;
    QStatusBar* durum = nullptr;
    QLabel* durum_yazi = nullptr;

    // ---- personnel tab ----
    QListWidget* liste = nullptr;
    QLabel* sayac = nullptr;
    QCheckBox* pasif_goster = nullptr;
    QWidget* sag = nullptr;
    QLabel* bos = nullptr;
    QWidget* sag_yigin = nullptr;
    QLabel* kisi_ad = nullptr;
    QLabel* kisi_bilgi = nullptr;
    QPushButton* odeme_b = nullptr;
    QPushButton* duzenle_b = nullptr;
    QPushButton* diger_b = nullptr;
    QMenu* diger_menu = nullptr;
    Kart* k_yil = nullptr;
    Kart* k_odenen = nullptr;
    Kart* k_kalan = nullptr;
    QTabWidget* sekme = nullptr;
    QComboBox* yil = nullptr;
    QTableWidget* tablo = nullptr;
    QTableWidget* odemeler = nullptr;
    QTableWidget* yevmiyeler = nullptr;
    QTableWidget* duzeltmeler = nullptr;

    // ---- status line (ana_pencere.cpp) ----
    void durum_guncelle();
    // The same on the paths no user started (the first refresh, the
    // controller's timed checks): a value error of the stored settings shows
    // in the subtitle and is logged once per run instead of reaching the error
    // hook, which would otherwise open its window at every check.
    void durum_guncelle_sessiz();

    // ---- list and refresh (kisiler.cpp) ----
    // secili: the person to keep selected (default: the one shown);
    // aylik_da: rebuild the monthly sheet too; sessiz: the status line as
    // durum_guncelle_sessiz updates it.
    void yenile(std::optional<qint64> secili = std::nullopt, bool aylik_da = true, bool sessiz = false);
    void _goster();
    void kisiyi_ac(qint64 kisi);
    void _kisi_yenile();

    // ---- person panel (kisi_paneli.cpp) ----
    void _kisi_secildi(QListWidgetItem* it, QListWidgetItem* onceki = nullptr);
    void _kartlar();
    void _cizelge();
    void _odemeler();
    void _yevmiyeler();
    void _duzeltmeler();

    // ---- commands (komutlar.cpp) ----
    void bugunu_isaretle();
    void ayarlar();
    void tum_odemeler();
    void excel_aktar(std::optional<qint64> kisi = std::nullopt);
    void excel_cikti();
    void guncelleme_denetle();
    void yeni_personel();
    void personel_duzenle();
    void pasif_yap();
    void aktif_yap();
    void personel_sil();
    void odeme_ekle();
    void odeme_sil();
    void rirevor_artisi();
    void rirevor_sil();
    void alacak_esitle();
    void duzeltme_ekle();
    void duzeltme_sil();
    void _hucre_tik(int r, int c);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void _baslik_kur(QVBoxLayout* merkez);
    void _kisiler_kur(QSplitter* bol);
    QWidget* _kisi_paneli_kur();
    QWidget* _cizelge_sayfasi();
    void _geometri_oku();

    QSplitter* m_bol = nullptr;
    bool m_durum_hatasi_kaydedildi = false;
    // Today's question opened by hand, while it is open.
    QPointer<QDialog> m_bugun_sorusu;
};

} // namespace ana
