// The main window's day, workbook and update commands: a day of the yearly sheet, export, imports, the version check.
#include "arayuz/ana/ana_pencere.h"

#include "arayuz/aktar.h"
#include "arayuz/aylik.h"
#include "arayuz/formlar/gun_menusu.h"
#include "arayuz/kutular.h"
#include "baslat/baslat_adimlari.h"
#include "cekirdek/excel_yaz.h"
#include "cekirdek/hata.h"
#include "cekirdek/personel.h"
#include "cekirdek/veri.h"
#include "guncelleme_qt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QStatusBar>

namespace ana {

void AnaPencere::_hucre_tik(int r, int c)
{
    // Columns 31 to 33 hold the month's totals.
    if (!pid || c < 0 || c > 30)
        return;
    // The 30th of February and the like are cells without a day.
    const QDate t(yil->currentData().toInt(), r + 1, c + 1);
    if (!t.isValid())
        return;
    if (!F::gun_menusu(this, v, *pid, t))
        return;
    _kartlar();
    _cizelge();
    aylik->doldur();
}

void AnaPencere::excel_cikti()
{
    const QVariant secilen = yil->currentData();
    const int y = secilen.isValid() ? secilen.toInt() : veri::su_an().date().year();
    const QString yol = kutular::dosya_kaydet(this, QStringLiteral("Excel'e çıktı"),
                                              QStringLiteral("Rirevor_") + QString::number(y) + QStringLiteral(".xlsx"),
                                              QStringLiteral("Excel (*.xlsx)"));
    if (yol.isEmpty())
        return;

    // The same people as the list shows.
    const QList<P::PersonelKaydi> kisiler = P::liste(v, !pasif_goster->isChecked());
    try {
        X::disa_aktar(v, yol, y, kisiler);
    } catch (const hata::SistemHatasi& e) {
        kutular::uyari(this, QStringLiteral("Kaydedilemedi"),
                       QStringLiteral("Dosya kaydedilemedi (Excel'de açık olabilir):\n") + e.metin());
        return;
    }
    durum->showMessage(QStringLiteral("Kaydedildi: ") + yol, 8000);
}

void AnaPencere::excel_aktar(std::optional<qint64> kisi)
{
    aktar::AktarPenceresi d(v, this, kisi);
    if (d.exec() != QDialog::Accepted)
        return;
    yenile(d.pid);
}

void AnaPencere::guncelleme_denetle()
{
    // The check reports its own outcome over this window, later.
    guncelleme_qt::elle_denetle(this, baslat::yaz);
}

} // namespace ana
