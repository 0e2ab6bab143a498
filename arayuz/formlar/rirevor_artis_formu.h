// The wage increase dialog: a new daily wage from a chosen date, its effect on
// the recorded days shown live and confirmed before it is stored.
#pragma once

#include "cekirdek/personel.h"

#include <QDate>
#include <QDialog>
#include <QString>

#include <optional>
#include <utility>

class QLabel;
class QLineEdit;
namespace veri {
class Veri;
}

namespace formlar {

class TarihKutusu;

class RirevorArtisFormu : public QDialog
{
    Q_OBJECT
public:
    RirevorArtisFormu(veri::Veri& v, qint64 pid, QWidget* ust = nullptr);

    veri::Veri& v;
    const qint64 pid;
    const QString ad;
    TarihKutusu* t = nullptr; // starts without a date
    QLineEdit* y = nullptr;
    QLabel* etki = nullptr;

    // Set after the wage record was written, just before accept().
    QDate tarih;
    qint64 tutar = 0; // kuruş

    // The chosen date (absent while none is chosen) and the new wage (absent
    // unless it reads as more than 0 kuruş and within the limit on amounts).
    std::pair<std::optional<QDate>, std::optional<qint64>> _degerler() const;
    // Refreshes the effect line; the effect, or absent while the date or the
    // wage is missing or the wage is too large to price. Writes nothing.
    std::optional<personel::ZamEtkisi> _etki();
    // "Artışı kaydet": checks, asks, writes and accepts.
    void _tamam();
};

} // namespace formlar
