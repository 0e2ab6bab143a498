// Plain-text tooltips, the shortening and the folding label.
#include "arayuz/sade.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>

namespace sade {

// Fits label texts to the width they are given. KisaEtiket draws what kisalt returns and compares
// the same result with text() to decide on a tooltip, so the drawing and the tooltip agree;
// YolEtiketi replaces kisalt to favour the file name. KatlananEtiket wraps its text instead and
// only answers Qt's size questions. ipucu escapes texts that look like markup.
QString ipucu(const QString& metin)
{
    // Qt shows a tooltip as rich text when it looks like markup.
    return Qt::mightBeRichText(metin) ? Qt::convertFromPlainText(metin, Qt::WhiteSpacePre) : metin;
}

KisaEtiket::KisaEtiket(Qt::TextElideMode kip, QWidget* ust) : KisaEtiket(QString(), kip, ust) {}

KisaEtiket::KisaEtiket(const QString& metin, Qt::TextElideMode kip, QWidget* ust) : QLabel(metin, ust), m_kip(kip)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

// Must equal the width paintEvent draws into, or kisaldi would judge a different text from the one
// on screen.
int KisaEtiket::genislik() const
{
    return contentsRect().width() - 2 * margin();
}

QString KisaEtiket::kisalt(int genislik) const
{
    return fontMetrics().elidedText(text(), m_kip, genislik);
}

QString KisaEtiket::gorunen() const
{
    return kisalt(genislik());
}

QSize KisaEtiket::minimumSizeHint() const
{
    const QSize tam = QLabel::minimumSizeHint();
    // Enough to tell one text from another: about ten characters and the ellipsis.
    const int az =
        fontMetrics().averageCharWidth() * 10 + fontMetrics().horizontalAdvance(u'…') + 2 * margin() + frameWidth() * 2;
    // The smaller one wins, so a short text asks for no more than its own width.
    return {std::min(tam.width(), az), tam.height()};
}

bool KisaEtiket::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        if (kisaldi())
            QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), ipucu(text()), this);
        else
            QToolTip::hideText();
        // Handled even when nothing shows; otherwise the event would pass on to the parent's
        // tooltip.
        return true;
    }
    return QLabel::event(e);
}

void KisaEtiket::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    drawFrame(&p);
    const QRect r = contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
    style()->drawItemText(&p, r, int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(), isEnabled(),
                          kisalt(r.width()), foregroundRole());
}

YolEtiketi::YolEtiketi(const QString& metin, QWidget* ust) : KisaEtiket(metin, Qt::ElideMiddle, ust) {}

QString YolEtiketi::kisalt(int genislik) const
{
    const QFontMetrics fm = fontMetrics();
    const QString& yol = text();
    if (fm.horizontalAdvance(yol) <= genislik)
        return yol;
    const qsizetype ayrac = std::max(yol.lastIndexOf(u'/'), yol.lastIndexOf(u'\\'));
    // Without a separator (-1) or with only a leading one (0) there is no folder to shorten.
    if (ayrac > 0) {
        // The separator stays with the name: "C:/Rapor/mart.xlsx" gives "/mart.xlsx", and the
        // folder gets the width left over.
        const QString ad = yol.mid(ayrac);
        const QString klasor = fm.elidedText(yol.left(ayrac), Qt::ElideMiddle, genislik - fm.horizontalAdvance(ad));
        // Some of the folder must show: a lone "…" would not tell where the file is.
        if (klasor.size() > 4)
            return klasor + ad;
    }
    return fm.elidedText(yol, Qt::ElideMiddle, genislik);
}

KatlananEtiket::KatlananEtiket(const QString& metin, int en_az, QWidget* ust) : QLabel(metin, ust), m_en_az(en_az)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

int KatlananEtiket::tek_satir() const
{
    // Applies the style's font first; measured before that, the width could belong to another
    // font.
    ensurePolished();
    const QMargins m = contentsMargins();
    return fontMetrics().size(0, text()).width() + 2 * margin() + m.left() + m.right();
}

QSize KatlananEtiket::sizeHint() const
{
    const int gen = tek_satir();
    return {gen, heightForWidth(gen)};
}

QSize KatlananEtiket::minimumSizeHint() const
{
    const QSize kelime = QLabel::minimumSizeHint();
    // With en_az 20 and 7-pixel characters the floor is 140: a 90-pixel text asks for 90, a
    // 160-pixel word for 160.
    return {std::max(kelime.width(), std::min(tek_satir(), m_en_az * fontMetrics().averageCharWidth())),
            kelime.height()};
}

} // namespace sade
