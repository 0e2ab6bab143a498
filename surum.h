// Program sürümü: the version, the display name and the product key, in one place.
#pragma once

#include <QString>

namespace surum {

// Decimal numbers separated by "."; the version check compares them run by run.
extern const QString SURUM;
extern const QString AD;
// The program's entry in the version feed and the product part of its User-Agent.
extern const QString URUN;

} // namespace surum
