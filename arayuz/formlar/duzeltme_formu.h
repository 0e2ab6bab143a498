// The correction dialog: checks one signed amount correction with its reason
// and leaves it in members; the opener stores it.
#pragma once

#include <QDate>
#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;

namespace formlar {

class TarihKutusu;

class DuzeltmeFormu : public QDialog
{
    Q_OBJECT
public:
    // ad only names the person in the title.
    explicit DuzeltmeFormu(const QString& ad, QWidget* ust = nullptr);

    TarihKutusu* t = nullptr;
    QComboBox* yon = nullptr; // "— seçin —" (no data), +1, -1
    QLineEdit* y = nullptr;
    QLineEdit* a = nullptr;

    // Results, set just before accept().
    QDate tarih;
    qint64 tutar = 0; // kuruş, signed, never 0
    QString aciklama; // trimmed, never empty

    // "Kaydet": the checks in form order; the first failure is shown and the
    // dialog stays open.
    void _tamam();
};

} // namespace formlar
