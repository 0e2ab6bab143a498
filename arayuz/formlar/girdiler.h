// The inputs every data-entry dialog shares: date boxes (with and without a
// chosen date), the amount box and the one warning box of the dialogs.
#pragma once

#include "cekirdek/hesap.h"

#include <QDate>
#include <QDateEdit>
#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>

class QLineEdit;
class QMouseEvent;
class QWidget;

namespace formlar {

// Marks a box of bos_tarih_kutusu whose date is not chosen yet; also its minimum.
inline const QDate BOS_TARIH{2000, 1, 1};

inline const QString TARIH_BICIMI = QStringLiteral("dd.MM.yyyy");

// Kutunun neresine tıklanırsa tıklansın takvim açılır (yalnız küçük oka değil).
class TarihKutusu : public QDateEdit
{
    Q_OBJECT
public:
    TarihKutusu();

    // Where a left press is re-sent in a box of that size: on the drop-down
    // arrow at the right edge.
    static QPoint _ok_noktasi(const QSize& boyut);

protected:
    void mousePressEvent(QMouseEvent* e) override;
};

// A date box showing t (a date, a date and time, or a text beginning with an
// ISO date), or today when t is absent or empty. An unreadable text raises the
// date reader's value error.
TarihKutusu* tarih_kutusu(const hesap::TarihGirdisi& t = {});
// The date the box shows.
QDate tarih_al(const QDateEdit* k);
// A date box without a date: shows "— tarih seçin —" until one is chosen.
TarihKutusu* bos_tarih_kutusu();
// The chosen date, or absent while the box holds BOS_TARIH.
std::optional<QDate> tarih_veya_none(const QDateEdit* k);

// A right-aligned amount field holding the text as typed; the dialog reads it.
QLineEdit* _tutar_kutusu(const QString& metin = {});

// The dialogs' warning box: title "Zelvorant Vodeder", one OK button, modal over ust.
void _hata(QWidget* ust, const QString& metin);

} // namespace formlar

namespace F = formlar;
