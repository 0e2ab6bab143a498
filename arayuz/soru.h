// The daily question: one day's attendance asked for everybody on the roll,
// one row per person, saved in one call. Forced, the window stays open and in
// front until its day is saved.
#pragma once

#include "arayuz/hucre.h"
#include "cekirdek/hesap.h"
#include "cekirdek/personel.h"
#include "cekirdek/puantaj.h"

#include <QDate>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QList>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QDoubleSpinBox;
class QPushButton;
class QTimer;
namespace sade {
class KisaEtiket;
}
namespace veri {
class Veri;
}

namespace soru {

// The four answers in status order: code, then button label, text colour and
// light background (the colours of the sheets' day cells).
extern const hucre::HucreTablosu SECENEK;

// Interval of the forced window's bring-to-front timer.
inline constexpr int ONE_GETIR_MS = 2500;

// The object names that STIL styles; it alone styles them, so they live here.
namespace sinif {
inline const QString SECENEK = QStringLiteral("secenek");         // an answer button
inline const QString EKSIK = QStringLiteral("eksik");             // the red "!" of a row
inline const QString SATIR = QStringLiteral("satir");             // a complete row
inline const QString SATIR_EKSIK = QStringLiteral("satir_eksik"); // an incomplete row
inline const QString TARIH = QStringLiteral("tarih");             // the long date
inline const QString TATIL = QStringLiteral("tatil");             // the holiday notice
} // namespace sinif

// The window's own style sheet: answer buttons, marker, row cards, date, holiday notice.
extern const QString STIL;

// One person's row: avatar, name, four exclusive answers, the overtime hours
// and the red "!" while the row is incomplete.
class Satir : public QFrame
{
    Q_OBJECT
public:
    // onceki: the answer already recorded for this person on the day.
    explicit Satir(const personel::PersonelKaydi& kisi, const std::optional<puantaj::Cevap>& onceki = std::nullopt,
                   QWidget* ust = nullptr);

    const personel::PersonelKaydi kisi;
    // Cut with "…" where the row has no room for the whole name, which its tooltip then shows.
    sade::KisaEtiket* ad = nullptr;
    QButtonGroup* grup = nullptr;
    // Status code → its button, in the order of SECENEK.
    std::vector<std::pair<QString, QPushButton*>> dugmeler;
    QDoubleSpinBox* mesai = nullptr; // hours
    QLabel* eksik = nullptr;

    // The button of a status code, or nullptr.
    QPushButton* dugme(QStringView durum) const;

    // The chosen status, or absent.
    std::optional<QString> durum() const;
    // The hours box in whole minutes, whatever the answer (0 to 960).
    int mesai_dk() const;
    // An answer is chosen and, for overtime, the duration is above 0.
    bool tamam() const;
    // Chooses that answer (std::out_of_range for an unknown code) and refreshes.
    void ayarla(const QString& durum);

    // The group's click: refresh; overtime without a duration takes the focus to the hours.
    void _secildi(QAbstractButton* dugme);
    // Shows the row's state and emits degisti.
    void _guncelle();

signals:
    // After every refresh, also when nothing visible changed.
    void degisti();
};

// The question window of one day. Forced (the default) it offers no way out
// but a successful save; not forced it can be cancelled; in test mode it saves
// nothing and is never forced. exec() gives Accepted once the day is saved (in
// test mode: once the test notice was shown) and Rejected otherwise.
class GunlukSoru : public QDialog
{
    Q_OBJECT
public:
    // Reads the roll, the earlier answers and the working-time settings here,
    // once; a value error of those settings leaves the constructor.
    GunlukSoru(veri::Veri& v, const hesap::TarihGirdisi& tarih, int sira = 1, int toplam = 1, QWidget* ust = nullptr,
               bool zorla = true, bool deneme = false);

    veri::Veri& v;
    const QDate tarih;
    const bool deneme;
    const QList<personel::PersonelKaydi> kisiler;
    // Forced in effect: asked forced, not a test, and somebody on the roll (a
    // forced window without rows could never be left).
    const bool zorla;
    // Finished: saved, tested, cancelled or let close. Never set back.
    bool _kaydedildi = false;
    std::vector<Satir*> satirlar;
    QLabel* mesaj = nullptr;
    QPushButton* kaydet_b = nullptr;
    QTimer* _one = nullptr;

    // Status line and "Kaydet" from the rows.
    void _durum();
    // One answer for every row.
    void _hepsi(const QString& durum);
    // "Kimse çalışmadı": after a Yes, everybody "gelmedi" and save.
    void _kimse();
    void _kaydet();
    void _vazgec();
    // Bring-to-front: raises the forced window unless another modal box is in front.
    void _one_getir();

    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
};

} // namespace soru
