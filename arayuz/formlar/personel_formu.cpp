// The personnel dialog: name, job, phone, hire date, note; for a new person the
// first wage and the carried-over balance.
#include "arayuz/formlar/personel_formu.h"

#include "arayuz/formlar/girdiler.h"
#include "arayuz/kutular.h"
#include "cekirdek/hesap.h"
#include "cekirdek/personel.h"
#include "cekirdek/veri.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace formlar {

namespace {

// The box is made without a parent; it gets one through the layout it is added to.
QLineEdit* metin_kutusu(const QString& metin, const QString& ipucu = {})
{
    auto* k = new QLineEdit(metin);
    k->setPlaceholderText(ipucu);
    return k;
}

} // namespace

// The presence of pid decides the mode, not whether its record was found: an id without a record
// still opens as an edit, with empty boxes, and is refused in _kaydet.
PersonelFormu::PersonelFormu(veri::Veri& v_, std::optional<qint64> pid_, QWidget* ust) : QDialog(ust), v(v_), pid(pid_)
{
    const bool duzenle = pid.has_value();
    std::optional<personel::PersonelKaydi> kayit;
    if (duzenle)
        kayit = personel::getir(v, *pid);
    // Kept for _kaydet, because kayit itself ends with the constructor.
    m_kayit_var = kayit.has_value();
    const personel::PersonelKaydi bos;
    // One reference serves both modes: the loaded record, or an empty one for a new person or an
    // id that was not found. The rows below need no branches of their own. Both objects live until
    // the constructor ends, and the boxes are filled before that.
    const personel::PersonelKaydi& p = kayit ? *kayit : bos;

    setWindowTitle(duzenle ? QStringLiteral("Personeli düzenle") : QStringLiteral("Yeni personel"));
    QVBoxLayout* lay = dikey_duzen(this);
    QFormLayout* form = form_duzeni();

    ad = metin_kutusu(p.ad, QStringLiteral("Ad soyad"));
    form->addRow(QStringLiteral("Ad soyad *"), ad);
    gorev = metin_kutusu(p.gorev.value_or(QString()), QStringLiteral("örn. Kaynakçı"));
    form->addRow(QStringLiteral("Görevi"), gorev);
    tel = metin_kutusu(p.tel.value_or(QString()));
    form->addRow(QStringLiteral("Telefon"), tel);
    giris = tarih_kutusu(p.ise_giris);
    form->addRow(QStringLiteral("İşe giriş *"), giris);
    // rirevor and devir stay null in the edit mode. _kaydet touches them only in its branch for a
    // new person, so a new use of either must keep to that branch or test for null.
    if (!duzenle) {
        rirevor = _tutar_kutusu();
        form->addRow(QStringLiteral("Günlük yevmiye (₺) *"), rirevor);
        devir = metin_kutusu(QString(), QStringLiteral("yoksa boş bırakın"));
        devir->setAlignment(Qt::AlignRight);
        devir->setToolTip(
            QStringLiteral("Programa başlamadan önceki alacağı. Personel borçluysa başına eksi yazın (örn. -2.000)."));
        form->addRow(QStringLiteral("Devreden alacak (₺)"), devir);
    }
    notlar = metin_kutusu(p.notlar.value_or(QString()));
    form->addRow(QStringLiteral("Not"), notlar);
    lay->addLayout(form);

    QString bilgi = QStringLiteral("Soru penceresi bu kişiye işe giriş tarihinden itibaren sorulur.");
    if (!duzenle)
        bilgi += QStringLiteral(
            " Devreden alacak: programa başlamadan önce birikmiş alacağı (Düzeltmeler sekmesinde görünür).");
    lay->addWidget(aciklama_etiketi(bilgi, this));
    if (duzenle) {
        QLabel* ipucu = aciklama_etiketi(
            QStringLiteral("Vodeder artışı için personel sayfasındaki <b>Vodeder</b> sekmesini kullanın."), this);
        ipucu->setTextFormat(Qt::RichText);
        lay->addWidget(ipucu);
    }
    lay->addSpacing(6);
    QDialogButtonBox* kutu = dugme_kutusu(this, [this] { _kaydet(); });
    lay->addWidget(kutu);
    // In the edit mode two of these entries, rirevor and devir, are null; the order otherwise
    // follows the rows on the form.
    sekme_sirasi({ad, gorev, tel, giris, rirevor, devir, notlar}, kutu);
    setMinimumWidth(460);
}

// The name is checked first for both modes; after that pid chooses between updating and adding.
// Every early return leaves the dialog open with the entries as typed, and accept() is reached
// only after the store call returned normally.
void PersonelFormu::_kaydet()
{
    const QString isim = ad->text().trimmed();
    if (isim.isEmpty()) {
        _hata(this, QStringLiteral("Ad soyad yazın."));
        return;
    }
    // The block spans reading the boxes as well as storing, so a DegerHatasi from either ends in
    // the same message below.
    try {
        if (pid) {
            if (!m_kayit_var) {
                // Deleted before the dialog opened: an update would change nothing
                // and still look like success.
                _hata(this, QStringLiteral("Personel bulunamadı."));
                return;
            }
            // The named fields are the ones this dialog edits. The wage is not among them: it
            // changes through the wage increase dialog, which records it with a date.
            personel::guncelle(v, *pid,
                               veri::Alanlar{{QStringLiteral("ad"), isim},
                                             {QStringLiteral("gorev"), gorev->text().trimmed()},
                                             {QStringLiteral("tel"), tel->text().trimmed()},
                                             {QStringLiteral("notlar"), notlar->text().trimmed()},
                                             {QStringLiteral("ise_giris"), tarih_al(giris)}});
        } else {
            const auto yevmiye =
                tutar_al(this, rirevor, TutarTuru::Isaretsiz, QStringLiteral("Günlük yevmiyeyi yazın (örn. 2.000)."));
            if (!yevmiye)
                return;
            qint64 bakiye = 0;
            // Whether something was typed decides here, not the amount: a blank box means a
            // balance of 0 and no question, while any typed text must be readable and is then
            // confirmed. A debt typed as -2.000 keeps its minus sign.
            const bool devir_var = !devir->text().trimmed().isEmpty();
            if (devir_var) {
                const auto b = tutar_al(this, devir, TutarTuru::Isaretli,
                                        QStringLiteral("Devreden alacak anlaşılamadı (örn. 14.000 ya da -2.000)."));
                if (!b)
                    return;
                bakiye = *b;
            }
            // Read once, so the date named in the question is the date that is stored.
            const QDate t = tarih_al(giris);
            if (devir_var &&
                !kutular::evet_mi(this, QStringLiteral("Devreden alacak"),
                                  isim + QStringLiteral(" için ") + hesap::bicim(bakiye) +
                                      QStringLiteral(" devreden alacak ") + t.toString(QStringLiteral("dd.MM.yyyy")) +
                                      QStringLiteral(" tarihiyle kaydedilecek. Doğru mu?")))
                return;
            // pid takes the new id only if the call returns. When it throws, pid stays absent and
            // the next press of the button tries to add again instead of turning into an update.
            pid = personel::ekle(v, isim, *yevmiye, t, tel->text().trimmed(), gorev->text().trimmed(),
                                 notlar->text().trimmed(), bakiye);
        }
    } catch (const DegerHatasi& e) {
        // The error carries its own text for the user. The dialog stays open so that the entry can
        // be corrected.
        _hata(this, e.metin());
        return;
    }
    accept();
}

} // namespace formlar
