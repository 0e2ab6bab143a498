// The main window's personnel commands: add, edit, retire, reactivate, delete.
#include "arayuz/ana/ana_pencere.h"

#include "arayuz/formlar/girdiler.h"
#include "arayuz/formlar/personel_formu.h"
#include "arayuz/kutular.h"
#include "cekirdek/hesap.h"
#include "cekirdek/odeme.h"
#include "cekirdek/personel.h"
#include "cekirdek/puantaj.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>

namespace ana {

// Commands on an existing person take it from pid and return at once when it is empty. Marking
// someone as left and deleting both ask first and write only after acceptance, reactivating writes
// at once, and adding and editing leave their input to PersonelFormu. What was changed becomes
// visible through yenile, which rebuilds the list and refills the panel from the data.
void AnaPencere::yeni_personel()
{
    formlar::PersonelFormu f(v, std::nullopt, this);
    if (f.exec() == QDialog::Accepted)
        yenile(f.pid);
}

void AnaPencere::personel_duzenle()
{
    if (!pid)
        return;
    {
        formlar::PersonelFormu f(v, pid, this);
        f.exec();
    }
    // Also after a cancel.
    yenile(pid);
}

void AnaPencere::pasif_yap()
{
    if (!pid)
        return;
    // Read afresh for the name in the question; a person no longer in the data ends the command
    // before a dialog opens.
    const auto k = P::getir(v, *pid);
    if (!k)
        return;

    QDialog d(this);
    d.setWindowTitle(QStringLiteral("İşten ayrıldı"));
    auto* form = new QFormLayout(&d);
    auto* soru =
        new QLabel(k->ad + QStringLiteral(" hangi gün ayrıldı? Bu günden sonra soru sorulmaz; kayıtları silinmez."));
    soru->setTextFormat(Qt::PlainText); // a name is no markup
    form->addRow(soru);
    formlar::TarihKutusu* gun = formlar::tarih_kutusu();
    form->addRow(QStringLiteral("Son çalıştığı gün"), gun);
    form->addRow(formlar::dugme_kutusu(&d, {}, QStringLiteral("Pasif yap"), formlar::Dugmeler::TamamVazgec, false));
    if (d.exec() != QDialog::Accepted)
        return;

    P::pasif_yap(v, *pid, formlar::tarih_al(gun));
    // The person just marked stays listed; a first tick refreshes by itself.
    pasif_goster->setChecked(true);
    // setChecked emits toggled only on a change, so with the box already ticked this call is the
    // only refresh.
    yenile(pid);
}

void AnaPencere::aktif_yap()
{
    if (!pid)
        return;
    P::aktif_yap(v, *pid);
    yenile(pid);
}

void AnaPencere::personel_sil()
{
    if (!pid)
        return;
    const auto k = P::getir(v, *pid);
    if (!k)
        return;
    const PU::AlacakOzeti oz = PU::ozet(v, *pid);
    const QString metin =
        k->ad + QStringLiteral(" ve tüm kayıtları (puantaj, ") + QString::number(O::liste(v, *pid).size()) +
        QStringLiteral(" ödeme, yevmiye geçmişi) kalıcı olarak silinecek. Kalan alacak: ") + H::bicim(oz.kalan) +
        QStringLiteral(".\n\nİşten ayrılan personel için silmek yerine “İşten ayrıldı” seçeneğini "
                       "kullanın.\n\nYine de silinsin mi?");
    if (!kutular::evet_mi(this, QStringLiteral("Personeli sil"), metin, QMessageBox::No, QMessageBox::Warning))
        return;
    P::sil(v, *pid);
    // pid must be emptied first: yenile without a person falls back to pid and would look for the
    // deleted id. Emptied, it opens the first row, or the empty state when no one is left.
    pid.reset();
    yenile();
}

} // namespace ana
