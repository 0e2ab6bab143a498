// The main window's payment and correction commands, and the payments list of everybody.
#include "arayuz/ana/ana_pencere.h"

#include "arayuz/formlar/duzeltme_formu.h"
#include "arayuz/formlar/girdiler.h"
#include "arayuz/formlar/odeme_formu.h"
#include "arayuz/kutular.h"
#include "arayuz/odemeler.h"
#include "cekirdek/duzeltme.h"
#include "cekirdek/hesap.h"
#include "cekirdek/odeme.h"
#include "cekirdek/personel.h"
#include "cekirdek/puantaj.h"

#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>

namespace ana {

namespace {

constexpr int ODEMELER_SEKMESI = 1;
constexpr int DUZELTMELER_SEKMESI = 3;

// The stored id of a record table's current row, with that row; absent when
// no row is current.
std::optional<std::pair<int, qint64>> secili_kayit(const QTableWidget* t)
{
    const int r = t->currentRow();
    if (r < 0 || !t->item(r, 0))
        return std::nullopt;
    return std::pair{r, t->item(r, 0)->data(Qt::UserRole).toLongLong()};
}

QString hucre_yazisi(const QTableWidget* t, int r, int c)
{
    const QTableWidgetItem* it = t->item(r, c);
    return it ? it->text() : QString();
}

} // namespace

void AnaPencere::odeme_ekle()
{
    if (!pid)
        return;
    // A person gone since the panel was filled counts as none selected.
    const std::optional<P::PersonelKaydi> k = P::getir(v, *pid);
    if (!k)
        return;
    const PU::AlacakOzeti ozet = PU::ozet(v, *pid);

    F::OdemeFormu d(k->ad, this, std::nullopt, ozet.kalan);
    if (d.exec() != QDialog::Accepted)
        return;
    O::ekle(v, *pid, d.tarih, d.tutar, d.sekil, d.aciklama);

    // A payment changes neither sheet.
    _kartlar();
    _odemeler();
    sekme->setCurrentIndex(ODEMELER_SEKMESI);
    durum->showMessage(H::bicim(d.tutar) + QStringLiteral(" ödeme kaydedildi."), 6000);
}

void AnaPencere::odeme_sil()
{
    // The tables keep their rows while the panel is hidden without a person.
    const auto secili = secili_kayit(odemeler);
    if (!secili || !pid)
        return;
    const auto [r, oid] = *secili;
    if (!kutular::evet_mi(this, QStringLiteral("Ödemeyi sil"),
                          hucre_yazisi(odemeler, r, 0) + QStringLiteral(" tarihli ") + hucre_yazisi(odemeler, r, 1) +
                              QStringLiteral(" ödeme silinsin mi?")))
        return;
    O::sil(v, oid);
    _kartlar();
    _odemeler();
}

void AnaPencere::duzeltme_ekle()
{
    if (!pid)
        return;
    const std::optional<P::PersonelKaydi> k = P::getir(v, *pid);
    if (!k)
        return;

    F::DuzeltmeFormu d(k->ad, this);
    if (d.exec() != QDialog::Accepted)
        return;
    D::ekle(v, *pid, d.tarih, d.tutar, d.aciklama);

    _kisi_yenile();
    sekme->setCurrentIndex(DUZELTMELER_SEKMESI);
}

void AnaPencere::duzeltme_sil()
{
    const auto secili = secili_kayit(duzeltmeler);
    if (!secili || !pid)
        return;
    const auto [r, did] = *secili;
    if (!kutular::evet_mi(this, QStringLiteral("Düzeltmeyi sil"),
                          hucre_yazisi(duzeltmeler, r, 0) + QStringLiteral(" tarihli ") +
                              hucre_yazisi(duzeltmeler, r, 2) + QStringLiteral(" (") + hucre_yazisi(duzeltmeler, r, 3) +
                              QStringLiteral(") silinsin mi?")))
        return;
    D::sil(v, did);
    _kisi_yenile();
    sekme->setCurrentIndex(DUZELTMELER_SEKMESI);
}

void AnaPencere::tum_odemeler()
{
    ::odemeler::OdemelerPenceresi p(v, this);
    p.exec();
    if (p.degisti)
        yenile(pid);
}

} // namespace ana
