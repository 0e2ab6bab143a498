// The look of a day cell, shared by the question window and both attendance
// sheets, and the item delegate that paints those cells.
#pragma once

#include <QString>
#include <QStringView>
#include <QStyledItemDelegate>

#include <functional>
#include <utility>
#include <vector>

namespace hucre {

// One status's look: symbol (may be empty), text colour and background ("#RRGGBB").
struct HucreStili
{
    QString yazi;
    QString renk;
    QString zemin;
};

// Status code → look, in the fixed order geldi, yarim, mesai, gelmedi; the
// legends list the statuses in this order, so it is a sequence, not a map.
using HucreTablosu = std::vector<std::pair<QString, HucreStili>>;
extern const HucreTablosu HUCRE;

// The entry of a status, or nullptr.
const HucreStili* stil(const HucreTablosu& tablo, QStringView durum);

inline const QString GRI = QStringLiteral("#F1F3F7");         // after today / outside employment
inline const QString TATIL_ZEMIN = QStringLiteral("#FFF7ED"); // holiday without an answer
inline const QString CIZGI = QStringLiteral("#EEF1F6");       // the painter's grid lines

// Paints background, grid lines and text itself: the application sheet's item
// rule would drop the cell colours and, in narrow day columns, the text.
class HucreCizici : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit HucreCizici(QObject* ust);
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override;
};

// How a sheet is handed the painter: it creates exactly one instance, parented to its table.
using CiziciYapici = std::function<QStyledItemDelegate*(QObject* ust)>;
CiziciYapici cizici_yapici(); // makes HucreCizici

} // namespace hucre
