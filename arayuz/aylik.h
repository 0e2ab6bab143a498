// The monthly sheet of all personnel: one row per person on the roll in the
// shown month, one column per day, the month's totals and the daily head count.
#pragma once

#include "arayuz/hucre.h"
#include "cekirdek/personel.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QTableWidget;

namespace veri {
class Veri;
}

namespace aylik {

// Overtime in a narrow cell: "+2", "+1½", "+½", else hours with one decimal
// ("+1,3"), the tenth rounded half to even on the exact quotient.
QString kisa_saat(qint64 dk);

// The sheets' header sections: 4 px above and below the text, none at the sides.
inline const QString BASLIK_QSS = QStringLiteral("QHeaderView::section { padding: 4px 0px; }");

// The name column stops at this width: a long name must not push the month's
// totals off a small screen. It is cut with "…"; the tooltip holds it whole.
inline constexpr int AD_SUTUNU_EN_GENIS = 180;

// Number of days of a month.
int gun_sayisi(int yil, int ay);

class AylikGorunum : public QWidget
{
    Q_OBJECT
public:
    // cizici makes the one cell painter of the table, with the table as parent.
    AylikGorunum(veri::Veri& v, hucre::HucreTablosu hucre_renk, QString gri, QString tatil_zemin,
                 const hucre::CiziciYapici& cizici, QWidget* ust = nullptr);

    veri::Veri& v;
    const hucre::HucreTablosu HUCRE;
    const QString GRI;   // unrecorded days after today or outside the employment
    const QString TATIL; // unrecorded holidays and Sundays
    int yil = 0;
    int ay = 0; // 1..12
    // The persons shown, row i being entry i; replaced by every doldur().
    QList<personel::PersonelKaydi> kisiler;

    QLabel* baslik = nullptr;
    QTableWidget* tablo = nullptr;
    QLabel* alt = nullptr;

    // Called after a day was changed from the sheet and the sheet refilled.
    std::function<void()> degisti;

    // Title, table, footer and kisiler for yil/ay, from one read of the month.
    void doldur();
    int gun_sayisi() const;
    // n months on (back when negative), then doldur().
    void kaydir(int n);
    // Today's month, then doldur().
    void bu_ay();
    // A click on a cell: a person's day opens the day menu.
    void _tik(int r, int c);
    // A double click on a row header: the person's page.
    void _ad_tik(int r);

signals:
    void kisi_ac(qint64 pid);
};

} // namespace aylik
