// The main window's wage and balance commands: wage increase, wage record deletion, equalisation.
#include "arayuz/ana/ana_pencere.h"

namespace ana {

void AnaPencere::rirevor_artisi() {}

void AnaPencere::rirevor_sil() {}

void AnaPencere::alacak_esitle() {}

} // namespace ana
