// The balance equalisation dialog: the real remaining balance typed in, the
// difference to the program's balance shown live and stored as a correction
// after a confirmation.
#pragma once

#include <QDialog>
#include <QString>

#include <optional>

class QLabel;
class QLineEdit;
namespace veri {
class Veri;
}

namespace formlar {

class TarihKutusu;

class EsitleFormu : public QDialog
{
    Q_OBJECT
public:
    // Reads the person's name and all-time balance once, here.
    EsitleFormu(veri::Veri& v, qint64 pid, QWidget* ust = nullptr);

    veri::Veri& v;
    const qint64 pid;
    const QString ad;
    const qint64 simdiki; // the program's remaining balance at opening, kuruş
    QLineEdit* g = nullptr;
    QLabel* fark = nullptr;
    TarihKutusu* t = nullptr;
    QLineEdit* a = nullptr;

    // The typed real balance, or absent when empty, unreadable or beyond the
    // limit on amounts.
    std::optional<qint64> _gercek() const;
    // Refreshes the difference line; the difference (real minus program), or
    // absent when there is none or it does not fit in 64 bits.
    std::optional<qint64> _fark();
    // "Eşitle": checks, asks, stores one correction and accepts.
    void _tamam();
};

} // namespace formlar
