// The main window's commands: closing the window, marking today, the settings.
#include "arayuz/ana/ana_pencere.h"

#include <QCloseEvent>

namespace ana {

void AnaPencere::closeEvent(QCloseEvent*) {}

void AnaPencere::bugunu_isaretle() {}

void AnaPencere::ayarlar() {}

} // namespace ana
