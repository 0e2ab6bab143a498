// The wage increase dialog: date, new wage, live effect, confirmation.
#include "arayuz/formlar/rirevor_artis_formu.h"

#include "arayuz/formlar/girdiler.h"
#include "arayuz/kutular.h"
#include "arayuz/tema.h"
#include "cekirdek/hesap.h"
#include "cekirdek/veri.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace formlar {

namespace {

// An id without a record gives an empty name instead of failing, so the dialog still opens, with
// nothing after the dash in its title.
QString kisi_adi(veri::Veri& v, qint64 pid)
{
    const auto p = personel::getir(v, pid);
    return p ? p->ad : QString();
}

QString gun_yazi(const QDate& t)
{
    return t.toString(QStringLiteral("dd.MM.yyyy"));
}

// Only a rise needs a sign added: 500 gets a plus in front, while 0 and -500 are left as
// hesap::bicim writes them.
QString isaretli(qint64 fark)
{
    return (fark > 0 ? QStringLiteral("+") : QString()) + hesap::bicim(fark);
}

} // namespace

// The name is read once, through the constructor's parameters, and serves both the title and the
// confirmation question.
RirevorArtisFormu::RirevorArtisFormu(veri::Veri& v_, qint64 pid_, QWidget* ust)
    : QDialog(ust), v(v_), pid(pid_), ad(kisi_adi(v_, pid_))
{
    setWindowTitle(QStringLiteral("Vodeder artışı — ") + ad);
    QVBoxLayout* lay = dikey_duzen(this);
    lay->setSpacing(10);

    auto* uyari = new QLabel(
        QStringLiteral("⚠ Yeni yevmiye <b>seçtiğiniz tarihten itibaren</b> çalışılan günlere uygulanır. Önceki günler "
                       "eski yevmiyeden hesaplanmaya devam eder. Geçmiş bir tarih seçerseniz o tarihten bugüne kayıtlı "
                       "günlerin hak edişi de yeni yevmiyeyle yeniden hesaplanır."),
        this);
    uyari->setTextFormat(Qt::RichText);
    uyari->setWordWrap(true);
    uyari->setStyleSheet(QStringLiteral("background:") + tema::TURUNCU_ACIK + QStringLiteral("; border:1px solid ") +
                         tema::TURUNCU_CIZGI + QStringLiteral("; border-radius:10px; padding:10px;"));
    lay->addWidget(uyari);

    QFormLayout* form = form_duzeni();
    // This is the wage valid today. The old wage in the effect line comes from zam_etkisi for the
    // chosen date, so the two can differ when the wage changed in between.
    auto* simdiki = new QLabel(QStringLiteral("<b>") + hesap::bicim(personel::rirevor(v, pid, veri::su_an().date())) +
                                   QStringLiteral("</b>"),
                               this);
    simdiki->setTextFormat(Qt::RichText);
    form->addRow(QStringLiteral("Şu anki yevmiye"), simdiki);
    // The box starts without a date, so the user has to choose from when the increase counts; no
    // default day can slip through unnoticed.
    t = bos_tarih_kutusu();
    form->addRow(QStringLiteral("Hangi tarihten itibaren? *"), t);
    y = _tutar_kutusu();
    y->setPlaceholderText(QStringLiteral("örn. 2.200"));
    form->addRow(QStringLiteral("Yeni günlük yevmiye (₺) *"), y);
    lay->addLayout(form);

    etki = aciklama_etiketi(QString(), this);
    etki->setTextFormat(Qt::RichText);
    lay->addWidget(etki);

    // Connected only now because _etki reads both t and y and writes to etki: all three must exist
    // before the first signal arrives.
    connect(t, &QDateEdit::dateChanged, this, [this] { _etki(); });
    connect(y, &QLineEdit::textChanged, this, [this] { _etki(); });

    QDialogButtonBox* kutu = dugme_kutusu(
        this, [this] { _tamam(); }, QStringLiteral("Artışı kaydet"));
    lay->addWidget(kutu);
    sekme_sirasi({t, y}, kutu);
    setMinimumWidth(500);
    // No signal has fired yet, so this call fills the line for the first time, with the request to
    // choose a date.
    _etki();
}

// Shared by _etki and _tamam, so the live line and the saving step judge the two boxes by the same
// rules.
std::pair<std::optional<QDate>, std::optional<qint64>> RirevorArtisFormu::_degerler() const
{
    // Unreadable, negative, empty, 0 or beyond the limit: no wage given.
    return {tarih_veya_none(t), tutar_oku(y, TutarTuru::Pozitif).kurus};
}

// Runs on each change of the date or the wage and once more from _tamam. Every path sets the
// label, so no text from an earlier entry remains beside new ones.
std::optional<personel::ZamEtkisi> RirevorArtisFormu::_etki()
{
    const auto [gun, yeni] = _degerler();
    // The date comes first: while both entries are missing, only the date is asked for.
    if (!gun) {
        etki->setText(QStringLiteral("<span style='color:") + tema::KIRMIZI +
                      QStringLiteral("'>Artışın geçerli olacağı tarihi seçin.</span>"));
        return std::nullopt;
    }
    const QString yevmiye_yok = QStringLiteral("Yeni yevmiyeyi yazın.");
    if (!yeni) {
        // A wage beyond the limit is told at once, not only when saving.
        etki->setText(tutar_oku(y, TutarTuru::Pozitif).cok_buyuk ? hesap::tutar_siniri_yazisi() : yevmiye_yok);
        return std::nullopt;
    }
    personel::ZamEtkisi e;
    try {
        e = personel::zam_etkisi(v, pid, *gun, *yeni);
    } catch (const DegerHatasi&) {
        // Repriced days that leave 64 bits (only stored days with absurd
        // overtime can, under the limit on wages) make the wage one the dialog
        // cannot take; any other fault lies in the stored days (pricing them
        // unchanged fails too) and goes on to the error hook.
        personel::zam_etkisi(v, pid, *gun, std::nullopt);
        // Reached only when the call with the unchanged wages succeeded, which shows that the new
        // wage is what cannot be priced.
        etki->setText(yevmiye_yok);
        return std::nullopt;
    }
    QString metin = gun_yazi(*gun) + QStringLiteral(" tarihinden itibaren: ") + hesap::bicim(e.eski) +
                    QStringLiteral(" → <b>") + hesap::bicim(*yeni) + QStringLiteral("</b>.");
    // The count of recorded days picks the sentence, not the difference: days whose pay comes out
    // unchanged are still mentioned.
    if (e.gun != 0)
        metin += QStringLiteral(" Bu tarihten bugüne kayıtlı <b>") + QString::number(e.gun) +
                 QStringLiteral(" gün</b> yeniden hesaplanacak; hak ediş <b>") + isaretli(e.fark) +
                 QStringLiteral("</b> değişecek.");
    else
        metin += QStringLiteral(" Bu tarihten sonra kayıtlı gün yok; artış bundan sonraki günlere uygulanır.");
    etki->setText(metin);
    return e;
}

// Checks the date, then the wage, then whether the effect can be computed; only after that is the
// question asked. Nothing is written before the answer is yes.
void RirevorArtisFormu::_tamam()
{
    const auto [gun, yeni] = _degerler();
    if (!gun) {
        _hata(this, QStringLiteral("Artışın hangi tarihten itibaren geçerli olacağını seçin."));
        return;
    }
    const QString yevmiye_yok = QStringLiteral("Yeni günlük yevmiyeyi yazın (örn. 2.200).");
    if (!yeni) {
        tutar_al(this, y, TutarTuru::Pozitif, yevmiye_yok); // only for its warning
        return;
    }
    // Computed afresh instead of taken from the label, so the question shows figures from the data
    // as it stands now. Date and wage are both present here, so an absent effect means the wage
    // could not be priced.
    const auto e = _etki();
    if (!e) {
        _hata(this, yevmiye_yok);
        return;
    }
    // Built apart from the effect line, without tags: the box shows plain text, where the bold
    // marks would appear as typed characters and the line breaks do the spacing.
    QString soru = ad + QStringLiteral(": ") + gun_yazi(*gun) + QStringLiteral(" tarihinden itibaren yevmiye ") +
                   hesap::bicim(e->eski) + QStringLiteral(" → ") + hesap::bicim(*yeni) + QStringLiteral(".\n\n");
    if (e->gun != 0)
        soru += QStringLiteral("Bu tarihten bugüne kayıtlı ") + QString::number(e->gun) +
                QStringLiteral(" günün hak edişi ") + isaretli(e->fark) + QStringLiteral(" değişecek.\n\n");
    soru += QStringLiteral("Onaylıyor musunuz?");
    if (!kutular::evet_mi(this, QStringLiteral("Vodeder artışını onaylayın"), soru))
        return;
    // The results are set after this call, so they never describe a wage that was not written. If
    // it throws, neither the members nor accept() are reached.
    personel::ucret_ekle(v, pid, *gun, *yeni);
    tarih = *gun;
    tutar = *yeni;
    accept();
}

} // namespace formlar
