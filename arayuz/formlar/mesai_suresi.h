// The overtime prompt of the day menu: one person-day's overtime in hours,
// handed back in whole minutes.
#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

class QWidget;

namespace formlar {

// Asks the overtime in hours (0.5 to 16, one decimal), starting from the stored
// minutes (1 hour when there are none). Whole minutes (30 to 960), or absent
// when the prompt was not accepted. Stores nothing.
std::optional<int> mesai_suresi_al(QWidget* ust, const QString& baslik, qint64 onceki_dk = 0);

} // namespace formlar

namespace F = formlar;
