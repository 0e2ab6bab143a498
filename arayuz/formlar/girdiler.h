// The inputs every data-entry dialog shares: date boxes (with and without a
// chosen date), the amount box and the one warning box of the dialogs.
#pragma once

#include "cekirdek/hesap.h"

#include <QDate>
#include <QDateEdit>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>

class QDialog;
class QDialogButtonBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QMouseEvent;
class QVBoxLayout;
class QWidget;

namespace formlar {

// Marks a box of bos_tarih_kutusu whose date is not chosen yet; also its minimum.
inline const QDate BOS_TARIH{2000, 1, 1};

inline const QString TARIH_BICIMI = QStringLiteral("dd.MM.yyyy");

// Kutunun neresine tıklanırsa tıklansın takvim açılır (yalnız küçük oka değil).
class TarihKutusu : public QDateEdit
{
    Q_OBJECT
public:
    TarihKutusu();

    // Where a left press is re-sent in a box of that size: on the drop-down
    // arrow at the right edge.
    static QPoint _ok_noktasi(const QSize& boyut);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    // While the box shows its "no date" text, Tab and Shift+Tab leave it:
    // QDateEdit keeps them there, stepping through sections it does not show.
    bool focusNextPrevChild(bool sonraki) override;
};

// A date box showing t (a date, a date and time, or a text beginning with an
// ISO date), or today when t is absent or empty. An unreadable text raises the
// date reader's value error.
TarihKutusu* tarih_kutusu(const hesap::TarihGirdisi& t = {});
// The date the box shows.
QDate tarih_al(const QDateEdit* k);
// A date box without a date: shows "— tarih seçin —" until one is chosen.
TarihKutusu* bos_tarih_kutusu();
// The chosen date, or absent while the box holds BOS_TARIH.
std::optional<QDate> tarih_veya_none(const QDateEdit* k);

// A right-aligned amount field holding the text as typed; the dialog reads it.
QLineEdit* _tutar_kutusu(const QString& metin = {});

// How a dialog reads an amount field: as hesap::kurus (no sign, 0 allowed),
// the same with 0 counting as no amount, or as hesap::kurus_isaretli.
enum class TutarTuru { Isaretsiz, Pozitif, Isaretli };

// The amount typed into k, under the program's limit (hesap::EN_BUYUK_TUTAR):
// no kuruş for text that is no amount of that kind, cok_buyuk for a number
// beyond the limit. Every amount a dialog takes is read here.
hesap::SinirliTutar tutar_oku(const QLineEdit* k, TutarTuru tur);
// The same for a dialog's check: the amount, or absent after the warning box
// over ust said what is wrong: the limit sentence for a number beyond the
// limit, yoksa for any other text that is no amount.
std::optional<qint64> tutar_al(QWidget* ust, const QLineEdit* k, TutarTuru tur, const QString& yoksa);

// The dialogs' warning box: title "Zelvorant Vodeder", one OK button, modal over ust.
void _hata(QWidget* ust, const QString& metin);

// The keyboard order of a dialog: the focus starts in the first of girdiler
// and Tab walks them in the given order (the form's rows), then the buttons
// of kutu as they stand, and comes back. Null entries (rows a mode leaves
// out) are passed over. Widgets made with the dialog as parent join the focus
// chain as they are made, the others only when their layout is placed, so the
// chain alone does not follow the rows.
void sekme_sirasi(std::initializer_list<QWidget*> girdiler, QDialogButtonBox* kutu);

// ---- the dialog frame ----
// One frame for every dialog: built here once so margins, spacing and button
// texts cannot drift apart between dialogs.

// The vertical layout set on d, contents margins 22, 18, 22, 16.
QVBoxLayout* dikey_duzen(QDialog* d);
// A form layout (not yet placed) with vertical spacing 9.
QFormLayout* form_duzeni();
// The form layout set on d itself, contents margins 20, 16, 20, 14, vertical spacing 9.
QFormLayout* dialog_formu(QDialog* d);
// An explanatory line: object name etiket, word wrap on.
QLabel* aciklama_etiketi(const QString& metin, QWidget* ust = nullptr);

// Which pair of standard buttons the box holds.
enum class Dugmeler { KaydetVazgec, TamamVazgec };

// The button box of d: Save (or OK) reads yazi ("Kaydet", or "Tamam" for OK,
// when empty), Cancel "Vazgeç". accepted runs kontrol (the dialog's own check,
// which accepts when it passes; an empty kontrol accepts at once); rejected
// rejects d. With birincil the accepting button gets the primary look.
QDialogButtonBox* dugme_kutusu(QDialog* d, std::function<void()> kontrol, const QString& yazi = {},
                               Dugmeler tur = Dugmeler::KaydetVazgec, bool birincil = true);

// The text of a "— seçin —" entry that carries no data.
inline const QString SECIN = QStringLiteral("— seçin —");

// Overwrites the characters of s, then empties it: a secret must not stay
// readable in freed memory. Only the copy s holds alone is overwritten, so
// callers drop every other copy first.
void _sifre_sil(QString& s);

} // namespace formlar

namespace F = formlar;
