// The day menu of the attendance sheets: one person's one day set by hand.
#pragma once

#include <QDate>
#include <QtGlobal>

class QWidget;
namespace veri {
class Veri;
}

namespace formlar {

// Çizelge hücresine tıklanınca: o kişinin o gününü düzelt. Döner: kayıt değişti mi.
//
// True whenever it wrote (a status set, also the one already stored, or the
// day cleared, also a day without a record); false for a future day, a day
// outside the person's employment, a dismissed menu or a cancelled overtime
// prompt. Catches nothing.
bool gun_menusu(QWidget* ust, veri::Veri& v, qint64 pid, const QDate& t);

} // namespace formlar

namespace F = formlar;
