// The main window's payment and correction commands, and the payments list of everybody.
#include "arayuz/ana/ana_pencere.h"

namespace ana {

void AnaPencere::odeme_ekle() {}

void AnaPencere::odeme_sil() {}

void AnaPencere::duzeltme_ekle() {}

void AnaPencere::duzeltme_sil() {}

void AnaPencere::tum_odemeler() {}

} // namespace ana
