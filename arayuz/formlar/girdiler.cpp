// The shared inputs of the dialogs: date boxes, the amount box, the warning box.
#include "arayuz/formlar/girdiler.h"

#include "arayuz/kutular.h"
#include "arayuz/tema.h"
#include "cekirdek/veri.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace formlar {

// Builds and reads the widgets the dialogs share, so dates, amounts, warnings and buttons behave
// alike. Values enter through a factory and leave through a reader: bos_tarih_kutusu marks "not
// chosen" with its minimum date, which tarih_veya_none turns into absent, while tutar_oku parses
// silently and tutar_al adds the warning. A dialog creates its layouts and fields, then the button
// box, and calls sekme_sirasi once they are in place.
TarihKutusu::TarihKutusu()
{
    setCalendarPopup(true);
    calendarWidget()->setMinimumSize(300, 230);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Tarih seçmek için tıklayın"));
    // The date edit's own size hint leaves out the style sheet's padding and
    // calendar button, which cut the year off wherever a box keeps its natural width.
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) + 64);
}

// A box of 160 by 30 gives the point (150, 15).
QPoint TarihKutusu::_ok_noktasi(const QSize& boyut)
{
    return QPoint(boyut.width() - 10, boyut.height() / 2);
}

// The press is rebuilt rather than passed on because its position moves; the global position is
// mapped from the same point so the two agree. Other buttons, and presses while the calendar is
// showing, go through where they fell.
void TarihKutusu::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && !calendarWidget()->isVisible()) {
        const QPoint p = _ok_noktasi(size());
        QMouseEvent yeni(e->type(), QPointF(p), QPointF(mapToGlobal(p)), e->button(), e->buttons(), e->modifiers());
        QDateEdit::mousePressEvent(&yeni);
        return;
    }
    QDateEdit::mousePressEvent(e);
}

bool TarihKutusu::focusNextPrevChild(bool sonraki)
{
    // Special text set and date at its minimum is the state in which Qt shows that text. Calling
    // QWidget's version directly skips the section stepping, which a box with a real date keeps.
    if (!specialValueText().isEmpty() && date() == minimumDate())
        return QWidget::focusNextPrevChild(sonraki);
    return QDateEdit::focusNextPrevChild(sonraki);
}

TarihKutusu* tarih_kutusu(const hesap::TarihGirdisi& t)
{
    // Read first: an unreadable text leaves here before a box exists.
    const QDate d = t.bos() ? veri::su_an().date() : hesap::tarih(t);
    auto* k = new TarihKutusu;
    k->setDisplayFormat(TARIH_BICIMI);
    k->setDate(d);
    return k;
}

QDate tarih_al(const QDateEdit* k)
{
    return k->date();
}

TarihKutusu* bos_tarih_kutusu()
{
    auto* k = new TarihKutusu;
    k->setDisplayFormat(TARIH_BICIMI);
    // The special text appears only while the date equals the minimum, so minimum and date must
    // both be BOS_TARIH.
    k->setMinimumDate(BOS_TARIH);
    k->setSpecialValueText(QStringLiteral("— tarih seçin —"));
    k->setDate(BOS_TARIH);
    const QDate bugun = veri::su_an().date();
    // Turns only the calendar page to the current month; the selected date stays the marker, whose
    // own page would be January 2000.
    k->calendarWidget()->setCurrentPage(bugun.year(), bugun.month());
    return k;
}

std::optional<QDate> tarih_veya_none(const QDateEdit* k)
{
    if (k->date() == BOS_TARIH)
        return std::nullopt;
    return tarih_al(k);
}

QLineEdit* _tutar_kutusu(const QString& metin)
{
    auto* k = new QLineEdit(metin);
    k->setPlaceholderText(QStringLiteral("örn. 2.000"));
    k->setAlignment(Qt::AlignRight);
    return k;
}

hesap::SinirliTutar tutar_oku(const QLineEdit* k, TutarTuru tur)
{
    if (tur == TutarTuru::Isaretli)
        return hesap::kurus_isaretli_sinirli(k->text());
    hesap::SinirliTutar t = hesap::kurus_sinirli(k->text());
    // Only the amount is dropped and cok_buyuk stays as parsed, so a typed 0 gets the caller's
    // yoksa sentence from tutar_al, not the limit sentence.
    if (tur == TutarTuru::Pozitif && t.kurus && *t.kurus <= 0)
        t.kurus.reset();
    return t;
}

std::optional<qint64> tutar_al(QWidget* ust, const QLineEdit* k, TutarTuru tur, const QString& yoksa)
{
    const hesap::SinirliTutar t = tutar_oku(k, tur);
    if (!t.kurus)
        _hata(ust, t.cok_buyuk ? hesap::tutar_siniri_yazisi() : yoksa);
    return t.kurus;
}

void _hata(QWidget* ust, const QString& metin)
{
    kutular::uyari(ust, kutular::BASLIK, metin);
}

// Call it after the form's layout is placed in the dialog: setTabOrder needs both widgets in the
// same window, and fields made without a parent join it only then.
void sekme_sirasi(std::initializer_list<QWidget*> girdiler, QDialogButtonBox* kutu)
{
    QList<QWidget*> sira;
    for (QWidget* w : girdiler)
        if (w)
            sira << w;
    // The box's own layout holds its buttons in the order the platform stands them.
    if (QLayout* l = kutu ? kutu->layout() : nullptr)
        for (int i = 0; i < l->count(); ++i)
            if (auto* b = qobject_cast<QAbstractButton*>(l->itemAt(i)->widget()))
                sira << b;
    // Links neighbours pairwise: fields A, B and buttons S, C give A to B, B to S, S to C.
    for (qsizetype i = 1; i < sira.size(); ++i)
        QWidget::setTabOrder(sira[i - 1], sira[i]);
    if (!sira.isEmpty())
        sira.first()->setFocus();
}

QVBoxLayout* dikey_duzen(QDialog* d)
{
    auto* lay = new QVBoxLayout(d);
    lay->setContentsMargins(22, 18, 22, 16);
    return lay;
}

QFormLayout* form_duzeni()
{
    auto* form = new QFormLayout;
    form->setVerticalSpacing(9);
    return form;
}

QFormLayout* dialog_formu(QDialog* d)
{
    auto* form = new QFormLayout(d);
    form->setContentsMargins(20, 16, 20, 14);
    form->setVerticalSpacing(9);
    return form;
}

QLabel* aciklama_etiketi(const QString& metin, QWidget* ust)
{
    auto* l = new QLabel(metin, ust);
    l->setObjectName(tema::sinif::ETIKET);
    l->setWordWrap(true);
    return l;
}

QDialogButtonBox* dugme_kutusu(QDialog* d, std::function<void()> kontrol, const QString& yazi, Dugmeler tur,
                               bool birincil)
{
    const bool kaydet = tur == Dugmeler::KaydetVazgec;
    auto* kutu =
        new QDialogButtonBox((kaydet ? QDialogButtonBox::Save : QDialogButtonBox::Ok) | QDialogButtonBox::Cancel, d);
    QPushButton* evet = kutu->button(kaydet ? QDialogButtonBox::Save : QDialogButtonBox::Ok);
    evet->setText(!yazi.isEmpty() ? yazi : kaydet ? QStringLiteral("Kaydet") : QStringLiteral("Tamam"));
    if (birincil) {
        evet->setObjectName(tema::sinif::BIRINCIL);
        // The box already sized (and so polished) its buttons: the new name
        // takes its style rule only when polished again.
        evet->style()->unpolish(evet);
        evet->style()->polish(evet);
    }
    kutu->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Vazgeç"));
    // The button box does not close the dialog by itself. With a kontrol, a check that returns
    // without calling accept() therefore keeps it open.
    if (kontrol)
        QObject::connect(kutu, &QDialogButtonBox::accepted, d, [k = std::move(kontrol)] { k(); });
    else
        QObject::connect(kutu, &QDialogButtonBox::accepted, d, [d] { d->accept(); });
    QObject::connect(kutu, &QDialogButtonBox::rejected, d, [d] { d->reject(); });
    return kutu;
}

void _sifre_sil(QString& s)
{
    // The fill has to come before clear(), which lets go of the buffer. On a shared QString,
    // fill() detaches first and the old characters survive in the other copy.
    if (!s.isEmpty())
        s.fill(QChar(u'\0'));
    s.clear();
}

} // namespace formlar
