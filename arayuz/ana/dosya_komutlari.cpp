// The main window's day, workbook and update commands: a day of the yearly sheet, export, imports, the version check.
#include "arayuz/ana/ana_pencere.h"

namespace ana {

void AnaPencere::_hucre_tik(int, int) {}

void AnaPencere::excel_cikti() {}

void AnaPencere::excel_aktar(std::optional<qint64>) {}

void AnaPencere::guncelleme_denetle() {}

} // namespace ana
