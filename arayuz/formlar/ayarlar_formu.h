// The settings dialog: question hour, working hours and break with a preview,
// start with Windows and the program password, all stored only on "Kaydet";
// backup now, the backup folder and a test question act at once.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTimeEdit;
namespace veri {
class Veri;
}

namespace formlar {

class AyarlarFormu : public QDialog
{
    Q_OBJECT
public:
    // Reads the settings once, here, and stores nothing. A stored time or
    // break it cannot show as it is starts as the default (a break above the
    // box's range as its maximum) and is named in okunamayan.
    explicit AyarlarFormu(veri::Veri& v, QWidget* ust = nullptr);
    ~AyarlarFormu() override;

    veri::Veri& v;
    // The red line above the columns: each stored value not shown as stored,
    // what is wrong with it and what is shown instead. Hidden when there is none.
    QLabel* okunamayan = nullptr;
    QTimeEdit* soru = nullptr;
    QTimeEdit* bas = nullptr;
    QTimeEdit* bit = nullptr;
    QSpinBox* mola = nullptr;
    QLabel* gunluk = nullptr;
    QLabel* ornek = nullptr;
    QCheckBox* otomatik = nullptr;
    QCheckBox* sifre_acik = nullptr;
    QPushButton* sifre_degistir = nullptr;
    QLabel* sifre_bilgi = nullptr;

    // What "Kaydet" does about the password: store a new one or remove it.
    struct SifreIslemi
    {
        enum class Tur { Belirle, Kapat };
        Tur tur = Tur::Belirle;
        QString sifre; // Belirle only; overwritten when dropped
    };
    // Absent: nothing to do about the password.
    std::optional<SifreIslemi> _sifre_islem;

    // A time edit ("HH:mm") showing the "H:M" text; "Saat hatalı: <metin>"
    // unless the text is two whole numbers around one ":".
    static QTimeEdit* _saat(const QString& metin);
    // The edit's time as "HH:mm".
    static QString _yaz(const QTimeEdit* k);

    // Refreshes the working-time preview; the day's working minutes, or
    // absent when start, end and break give none.
    std::optional<int> _hesapla();
    // "Kaydet": stores everything in order and accepts.
    void _kaydet();

    // The password section.
    void _sifre_yazi();
    void _geri_al(bool durum);
    void _sifre_degisti(bool acik);
    void _sifre_yenile();

    // "Şimdi yedek al", "Yedek klasörünü aç", "Soru penceresini şimdi dene".
    void _yedek_al();
    void _klasoru_ac();
    void _dene();

protected:
    void showEvent(QShowEvent* e) override;

private:
    // Replaces the pending password action, overwriting a password it held.
    void islem_ayarla(std::optional<SifreIslemi> yeni);
    // The time edit of a stored time: the stored one, or the default when
    // the stored text is no time of day.
    QTimeEdit* saat_kutusu(const QString& anahtar, const QString& alan);
    QTimeEdit* sahiplen(QTimeEdit* k);
    // Notes a stored value of the field alan that is shown as gosterilen.
    void okunamadi(const QString& alan, const QString& metin, const QString& sorun, const QString& gosterilen);
    QStringList m_okunamayan;
};

} // namespace formlar
