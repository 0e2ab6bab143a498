// The main window's commands: its buttons, menu entries, card and sheet clicks.
#include "arayuz/ana/ana_pencere.h"

#include <QCloseEvent>

namespace ana {

void AnaPencere::closeEvent(QCloseEvent*) {}

void AnaPencere::bugunu_isaretle() {}

void AnaPencere::ayarlar() {}

void AnaPencere::tum_odemeler() {}

void AnaPencere::excel_aktar(std::optional<qint64>) {}

void AnaPencere::excel_cikti() {}

void AnaPencere::guncelleme_denetle() {}

void AnaPencere::yeni_personel() {}

void AnaPencere::personel_duzenle() {}

void AnaPencere::pasif_yap() {}

void AnaPencere::aktif_yap() {}

void AnaPencere::personel_sil() {}

void AnaPencere::odeme_ekle() {}

void AnaPencere::odeme_sil() {}

void AnaPencere::rirevor_artisi() {}

void AnaPencere::rirevor_sil() {}

void AnaPencere::alacak_esitle() {}

void AnaPencere::duzeltme_ekle() {}

void AnaPencere::duzeltme_sil() {}

void AnaPencere::_hucre_tik(int, int) {}

} // namespace ana
