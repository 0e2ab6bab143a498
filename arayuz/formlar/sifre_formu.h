// The password dialog: asks the current program password, a new one twice, or
// both, and hands the new one back; it stores nothing.
#pragma once

#include <QDialog>
#include <QString>

#include <optional>
#include <utility>

class QLineEdit;
namespace veri {
class Veri;
}

namespace formlar {

class SifreFormu : public QDialog
{
    Q_OBJECT
public:
    // v must be given with eski_sor: the current password is checked against
    // the stored digest.
    explicit SifreFormu(QWidget* ust = nullptr, bool eski_sor = false, bool yeni_sor = true, veri::Veri* v = nullptr);
    ~SifreFormu() override;

    veri::Veri* const v;
    QLineEdit* eski = nullptr;   // null unless eski_sor
    QLineEdit* yeni = nullptr;   // null unless yeni_sor
    QLineEdit* tekrar = nullptr; // null unless yeni_sor
    // Set only by _tamam, just before accept().
    std::optional<QString> _sonuc;

    // Runs the dialog: the new password (the empty text when none was asked)
    // when accepted, else absent. The boxes are emptied either way and the
    // dialog keeps no copy of the result.
    std::optional<QString> sonuc();
    // "Tamam": the checks in order; the first failure is shown and the dialog stays open.
    void _tamam();
    // One password box: hidden characters, no context menu.
    static QLineEdit* _kutu();
};

} // namespace formlar
