// The main window's wage and balance commands: wage increase, wage record deletion, equalisation.
#include "arayuz/ana/ana_pencere.h"

#include "arayuz/formlar/esitle_formu.h"
#include "arayuz/formlar/rirevor_artis_formu.h"
#include "arayuz/kutular.h"
#include "cekirdek/hata.h"
#include "cekirdek/hesap.h"
#include "cekirdek/personel.h"

#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>

namespace ana {

namespace {

// The sub-tabs of the person panel that show a change.
constexpr int VODEDER_SEKMESI = 2;
// Both numbers are positions inside sekme, so they have to follow the order of its tabs;
// setCurrentIndex below takes them as they are.
constexpr int DUZELTME_SEKMESI = 3;

} // namespace

// Nothing is written to the store here: the dialog gets v and the person's id, and after
// acceptance this method redraws the panel and reads f.tarih and f.tutar back for the status line.
void AnaPencere::rirevor_artisi()
{
    if (!pid)
        return;
    formlar::RirevorArtisFormu f(v, *pid, this);
    if (f.exec() != QDialog::Accepted)
        return;
    _kisi_yenile();
    sekme->setCurrentIndex(VODEDER_SEKMESI);
    durum->showMessage(QStringLiteral("Vodeder ") + f.tarih.toString(QStringLiteral("dd.MM.yyyy")) +
                           QStringLiteral(" tarihinden itibaren ") + H::bicim(f.tutar) + QStringLiteral(" oldu."),
                       8000);
}

// The table gives no more than the record's id. The record itself is looked up again, so the
// question quotes stored values and not cell texts that may be out of date.
void AnaPencere::rirevor_sil()
{
    if (!pid)
        return;
    // currentRow is -1 when no row is current, and a cell without an item gives null; both end the
    // command without a message.
    const int r = yevmiyeler->currentRow();
    const QTableWidgetItem* hucre = r < 0 ? nullptr : yevmiyeler->item(r, 0);
    if (!hucre)
        return;
    const qint64 uid = hucre->data(Qt::UserRole).toLongLong();
    std::optional<P::UcretKaydi> kayit;
    for (const P::UcretKaydi& u : P::ucretler(v, *pid))
        if (u.id == uid) {
            kayit = u;
            break;
        }
    if (!kayit) // gone since the table was filled
        return;

    // Worked out before anything is deleted, because the question has to state the effect.
    const P::ZamEtkisi etki = P::zam_etkisi(v, *pid, kayit->baslangic, std::nullopt, kayit->id);
    QString metin = H::tarih(kayit->baslangic).toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" tarihli ") +
                    H::bicim(kayit->rirevor) +
                    QStringLiteral(" yevmiye kaydı silinecek; bu tarihten sonraki günler bir önceki yevmiyeden "
                                   "hesaplanacak.");
    // With no day affected this sentence is left out. A positive difference gets its plus sign
    // here; otherwise the text is H::bicim's alone.
    if (etki.gun != 0)
        metin += QStringLiteral("\n\n") + QString::number(etki.gun) + QStringLiteral(" günün hak edişi ") +
                 (etki.fark > 0 ? QStringLiteral("+") : QString()) + H::bicim(etki.fark) +
                 QStringLiteral(" değişecek.");
    metin += QStringLiteral("\n\nSilinsin mi?");
    if (!kutular::evet_mi(this, QStringLiteral("Vodeder kaydını sil"), metin))
        return;

    // A refusal arrives as DegerHatasi. It is shown, and the method leaves before the refresh, so
    // the panel and the open tab stay as they were.
    try {
        P::ucret_sil(v, kayit->id);
    } catch (const DegerHatasi& e) {
        kutular::uyari(this, QStringLiteral("Silinemedi"), e.metin());
        return;
    }
    _kisi_yenile();
    sekme->setCurrentIndex(VODEDER_SEKMESI);
}

// Same course as rirevor_artisi, but it ends on the corrections tab and without a status message.
void AnaPencere::alacak_esitle()
{
    if (!pid)
        return;
    formlar::EsitleFormu f(v, *pid, this);
    if (f.exec() != QDialog::Accepted)
        return;
    _kisi_yenile();
    sekme->setCurrentIndex(DUZELTME_SEKMESI);
}

} // namespace ana
