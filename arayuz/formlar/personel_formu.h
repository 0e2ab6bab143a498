// The personnel dialog: adds a person (with the first wage and an optional
// carried-over balance) or edits one person's details, and stores it itself.
#pragma once

#include <QDialog>

#include <optional>

class QLineEdit;
namespace veri {
class Veri;
}

namespace formlar {

class TarihKutusu;

class PersonelFormu : public QDialog
{
    Q_OBJECT
public:
    // Without pid a new person; with pid that person's details. The mode is
    // fixed here.
    explicit PersonelFormu(veri::Veri& v, std::optional<qint64> pid = std::nullopt, QWidget* ust = nullptr);

    veri::Veri& v;
    // The edited person; after a new person was stored, the new id.
    std::optional<qint64> pid;

    QLineEdit* ad = nullptr;
    QLineEdit* gorev = nullptr;
    QLineEdit* tel = nullptr;
    QLineEdit* notlar = nullptr;
    TarihKutusu* giris = nullptr;
    QLineEdit* rirevor = nullptr; // new person only
    QLineEdit* devir = nullptr;   // new person only

    // "Kaydet": checks, asks for a carried-over balance, stores and accepts.
    void _kaydet();

private:
    // In the edit mode: whether the person was there when the dialog opened.
    bool m_kayit_var = false;
};

} // namespace formlar
