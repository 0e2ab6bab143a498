// The main window's personnel commands: add, edit, retire, reactivate, delete.
#include "arayuz/ana/ana_pencere.h"

namespace ana {

void AnaPencere::yeni_personel() {}

void AnaPencere::personel_duzenle() {}

void AnaPencere::pasif_yap() {}

void AnaPencere::aktif_yap() {}

void AnaPencere::personel_sil() {}

} // namespace ana
