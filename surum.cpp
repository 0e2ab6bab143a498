#include "surum.h"

namespace surum {

// Keep in step with the project version in CMakeLists.txt and the executable's version record (1.3.0.0).
const QString SURUM = QStringLiteral("1.3");
const QString AD = QStringLiteral("Zelvorant Vodeder");
const QString URUN = QStringLiteral("rirevor");

} // namespace surum
