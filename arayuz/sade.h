// Labels that give way on a small screen and show stored texts (names, duties,
// paths) as the texts they are: a tooltip that never turns them into markup, a
// label that shortens its text and one that folds it, so that a long text never
// pushes its window off the screen.
#pragma once

#include <QLabel>
#include <QString>

class QEvent;
class QPaintEvent;

namespace sade {

// A tooltip of metin that Qt shows as plain text: a text that would pass for
// markup ("<b>Ali</b> &amp; …") is escaped; any other comes back unchanged.
QString ipucu(const QString& metin);

// A plain-text label on one line. Narrower than its text, it shows the text
// shortened with "…" where kip says and, unless a tooltip of its own was set,
// the whole text as its tooltip. text() is always the whole text; the label
// can shrink to a few characters, so a long text never widens its window.
class KisaEtiket : public QLabel
{
    Q_OBJECT
public:
    explicit KisaEtiket(Qt::TextElideMode kip = Qt::ElideRight, QWidget* ust = nullptr);
    explicit KisaEtiket(const QString& metin, Qt::TextElideMode kip = Qt::ElideRight, QWidget* ust = nullptr);

    // The text as it shows at the current width.
    QString gorunen() const;
    bool kisaldi() const { return gorunen() != text(); }

    QSize minimumSizeHint() const override;

protected:
    // The text shortened to genislik pixels.
    virtual QString kisalt(int genislik) const;
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    int genislik() const;
    const Qt::TextElideMode m_kip;
};

// A file path, shortened in its middle: the folders give way first, so that
// the file's own name stays whole while it fits.
class YolEtiketi : public KisaEtiket
{
    Q_OBJECT
public:
    explicit YolEtiketi(const QString& metin = {}, QWidget* ust = nullptr);

protected:
    QString kisalt(int genislik) const override;
};

// A plain-text label that folds onto further lines when it is given less width
// than its text needs, down to its longest word or to en_az average characters
// (never more than one line takes); given room, it asks for one line, as a
// label that does not fold.
class KatlananEtiket : public QLabel
{
    Q_OBJECT
public:
    explicit KatlananEtiket(const QString& metin = {}, int en_az = 0, QWidget* ust = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int tek_satir() const;
    const int m_en_az;
};

} // namespace sade
