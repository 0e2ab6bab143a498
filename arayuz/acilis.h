// The opening window: logo, version and, when the program password is on, the
// password. exec() gives Accepted only for "Giriş" with the right password.
#pragma once

#include "cekirdek/veri.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace acilis {

class GirisPenceresi : public QDialog
{
    Q_OBJECT
public:
    // Reads whether the password is on once, here; a database error leaves the constructor.
    explicit GirisPenceresi(veri::Veri& v, QWidget* ust = nullptr);

    veri::Veri& v;
    const bool sifreli;
    QLineEdit* sifre = nullptr; // only with the password on
    QLabel* hata = nullptr;     // only with the password on
    QPushButton* giris_b = nullptr;

    // "Giriş" and Enter in the password box.
    void _giris();
    // "Şifremi unuttum": where the daily backups are.
    void _unuttum();
};

// Object name of the timers that enable "Giriş" again after a wrong password.
inline const QString YENIDEN_ETKIN = QStringLiteral("giris_yeniden_etkin");
inline constexpr int BEKLEME_MS = 1200;

} // namespace acilis
