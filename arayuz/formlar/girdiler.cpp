// The shared inputs of the dialogs: date boxes, the amount box, the warning box.
#include "arayuz/formlar/girdiler.h"

#include "arayuz/kutular.h"
#include "cekirdek/veri.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QMouseEvent>

namespace formlar {

TarihKutusu::TarihKutusu()
{
    setCalendarPopup(true);
    calendarWidget()->setMinimumSize(300, 230);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Tarih seçmek için tıklayın"));
}

QPoint TarihKutusu::_ok_noktasi(const QSize& boyut)
{
    return QPoint(boyut.width() - 10, boyut.height() / 2);
}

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

TarihKutusu* tarih_kutusu(const hesap::TarihGirdisi& t)
{
    auto* k = new TarihKutusu;
    k->setDisplayFormat(TARIH_BICIMI);
    const QDate d = t.bos() ? veri::su_an().date() : hesap::tarih(t);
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
    k->setMinimumDate(BOS_TARIH);
    k->setSpecialValueText(QStringLiteral("— tarih seçin —"));
    k->setDate(BOS_TARIH);
    const QDate bugun = veri::su_an().date();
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

void _hata(QWidget* ust, const QString& metin)
{
    kutular::uyari(ust, kutular::BASLIK, metin);
}

} // namespace formlar
