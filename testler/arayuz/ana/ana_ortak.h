// What the main window's tests share: the icon and its menu, the queue badge,
// the selected person's id, and marks that show which views a refresh rewrote.
#pragma once

#include "arayuz/ana/ana_pencere.h"
#include "arayuz/ana/denetleyici.h"
#include "arayuz/ana/simge.h"
#include "arayuz/aylik.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QStringList>
#include <QTableWidget>

namespace test {

// The controller's icon in the tests: the in-memory one.
inline ana::BellekSimgesi* simgesi(const ana::Denetleyici& d)
{
    return static_cast<ana::BellekSimgesi*>(d.simge);
}

// The icon menu's entry of that text, or null.
inline QAction* menu_girdisi(const ana::Denetleyici& d, const QString& yazi)
{
    for (QAction* a : d._menu->actions())
        if (a->text() == yazi)
            return a;
    return nullptr;
}

// The forced question's queue badge, or empty when it shows none.
inline QString rozet(QWidget* w)
{
    auto* l = w->findChild<QLabel*>(QStringLiteral("rozet"));
    return l ? l->text() : QString();
}

inline qint64 secili_id(const ana::AnaPencere& w)
{
    return w.liste->currentItem() ? w.liste->currentItem()->data(Qt::UserRole).toLongLong() : -1;
}

inline const QString ISARET = QStringLiteral("işaret");

// Marks what each refresh rewrites; isaretli() names the marks still there.
inline QStringList isaretle(ana::AnaPencere& w)
{
    QStringList s;
    w.k_odenen->deger->setText(ISARET);
    s << QStringLiteral("kartlar");
    auto hucre = [&](QTableWidget* t, int r, int c, const char* ad) {
        if (QTableWidgetItem* it = t->item(r, c)) {
            it->setText(ISARET);
            s << QString::fromLatin1(ad);
        }
    };
    hucre(w.tablo, 11, 30, "cizelge");
    hucre(w.odemeler, 0, 3, "odemeler");
    hucre(w.duzeltmeler, 0, 4, "duzeltmeler");
    w.aylik->baslik->setText(ISARET);
    s << QStringLiteral("aylik");
    if (w.liste->count() > 0) {
        w.liste->item(0)->setText(ISARET);
        s << QStringLiteral("liste");
    }
    return s;
}

inline QStringList isaretli(const ana::AnaPencere& w)
{
    QStringList s;
    auto hucre = [](const QTableWidget* t, int r, int c) { return t->item(r, c) && t->item(r, c)->text() == ISARET; };
    if (w.k_odenen->deger->text() == ISARET)
        s << QStringLiteral("kartlar");
    if (hucre(w.tablo, 11, 30))
        s << QStringLiteral("cizelge");
    if (hucre(w.odemeler, 0, 3))
        s << QStringLiteral("odemeler");
    if (hucre(w.duzeltmeler, 0, 4))
        s << QStringLiteral("duzeltmeler");
    if (w.aylik->baslik->text() == ISARET)
        s << QStringLiteral("aylik");
    if (w.liste->count() > 0 && w.liste->item(0)->text() == ISARET)
        s << QStringLiteral("liste");
    return s;
}

} // namespace test
