#include "arayuz/hucre.h"

#include "arayuz/tema.h"

#include <QBrush>
#include <QFont>
#include <QPainter>

#include <QPen>
#include <algorithm>

namespace hucre {

const HucreTablosu HUCRE = {
    {QStringLiteral("geldi"), {QStringLiteral("✓"), tema::YESIL, tema::YESIL_ACIK}},
    {QStringLiteral("yarim"), {QStringLiteral("½"), QStringLiteral("#B45309"), QStringLiteral("#FEF3C7")}},
    // The sheets show the overtime ("+2") in place of a symbol.
    {QStringLiteral("mesai"), {QString(), QStringLiteral("#1D4ED8"), QStringLiteral("#DBEAFE")}},
    {QStringLiteral("gelmedi"), {QStringLiteral("✗"), tema::KIRMIZI, tema::KIRMIZI_ACIK}},
};

const HucreStili* stil(const HucreTablosu& tablo, QStringView durum)
{
    for (const auto& [kod, s] : tablo)
        if (kod == durum)
            return &s;
    return nullptr;
}

HucreCizici::HucreCizici(QObject* ust) : QStyledItemDelegate(ust) {}

void HucreCizici::paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const
{
    // Only the cell rectangle and five roles: no selection, focus, hover, check box or icon.
    const QRect r = o.rect;
    p->save();

    const QVariant zemin = i.data(Qt::BackgroundRole);
    if (zemin.isValid())
        p->fillRect(r.adjusted(1, 1, -1, -1), zemin.value<QBrush>());

    // The only grid: the last pixel row and column. With the next cell's unfilled
    // first row or column, filled neighbours stay two pixels apart.
    p->setPen(QPen(QColor(CIZGI), 1));
    p->drawLine(r.bottomLeft(), r.bottomRight());
    p->drawLine(r.topRight(), r.bottomRight());

    const QString metin = i.data(Qt::DisplayRole).toString();
    if (!metin.isEmpty()) {
        const QVariant on = i.data(Qt::ForegroundRole);
        p->setPen(on.isValid() ? on.value<QBrush>().color() : QColor(tema::YAZI));
        const QVariant yazi_tipi = i.data(Qt::FontRole);
        if (yazi_tipi.isValid())
            p->setFont(yazi_tipi.value<QFont>());
        // Stored as Qt::Alignment by QTableWidgetItem, as int by older models; toInt reads both.
        const QVariant h = i.data(Qt::TextAlignmentRole);
        const Qt::Alignment hiza =
            h.isValid() ? Qt::Alignment::fromInt(h.toInt() & (Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask))
                        : Qt::Alignment(Qt::AlignCenter);
        const QRect alan = r.adjusted(2, 0, hiza.testFlag(Qt::AlignRight) ? -6 : -2, 0);
        // Narrow day columns (a small screen) would cut "+1½" at both edges:
        // a text a little too wide is drawn smaller to fit whole; one far too
        // wide still gets no more than 60 % of its size and is cut.
        const int gen = p->fontMetrics().horizontalAdvance(metin);
        if (gen > alan.width() && alan.width() > 0) {
            QFont f = p->font();
            const double oran = std::max(0.6, double(alan.width()) / gen);
            if (f.pixelSize() > 0)
                f.setPixelSize(std::max(1, int(f.pixelSize() * oran)));
            else
                f.setPointSizeF(f.pointSizeF() * oran);
            p->setFont(f);
        }
        p->drawText(alan, int(hiza), metin);
    }

    p->restore();
}

CiziciYapici cizici_yapici()
{
    return [](QObject* ust) -> QStyledItemDelegate* { return new HucreCizici(ust); };
}

} // namespace hucre
