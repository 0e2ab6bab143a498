/*
 * Shows the application's message boxes and file choosers. The message functions all end in kutu,
 * which forces plain text before the box opens, so names or error texts inside a message are never
 * read as markup. File requests are packed into a DosyaIstegi and go through one replaceable
 * chooser, which is Qt's own dialogs until secici_ayarla swaps it.
 */
#include "arayuz/kutular.h"

#include <QFileDialog>
#include <QLabel>

namespace kutular {

namespace {

QString qt_secici(const DosyaIstegi& i)
{
    if (i.tur == DosyaIstegi::Tur::Kaydet)
        return QFileDialog::getSaveFileName(i.ust, i.baslik, i.yol, i.suzgec);
    return QFileDialog::getOpenFileName(i.ust, i.baslik, i.yol, i.suzgec);
}

// Returns a reference to the one shared chooser, created on first use; secici_ayarla replaces it
// through this reference.
DosyaSecici& secici()
{
    static DosyaSecici s = qt_secici;
    return s;
}

QString sec(DosyaIstegi::Tur tur, QWidget* ust, const QString& baslik, const QString& yol, const QString& suzgec)
{
    // Copied: a chooser that replaces itself while it runs must not pull the rug.
    const DosyaSecici s = secici();
    return s(DosyaIstegi{tur, ust, baslik, yol, suzgec});
}

} // namespace

// Must run after the text is set and before the box is shown. The labels are found by the object
// names Qt gives them and set directly as well, with opening of links switched off.
void duz_metin(QMessageBox& kutu)
{
    kutu.setTextFormat(Qt::PlainText);
    for (QLabel* l : kutu.findChildren<QLabel*>()) {
        if (l->objectName() == QLatin1String("qt_msgbox_label") ||
            l->objectName() == QLatin1String("qt_msgbox_informativelabel")) {
            l->setTextFormat(Qt::PlainText);
            l->setOpenExternalLinks(false);
        }
    }
}

QMessageBox::StandardButton kutu(QWidget* ust, QMessageBox::Icon simge, const QString& baslik, const QString& metin,
                                 QMessageBox::StandardButtons dugmeler, QMessageBox::StandardButton varsayilan)
{
    QMessageBox k(simge, baslik, metin, dugmeler, ust);
    // NoButton leaves the choice of the default button to Qt.
    if (varsayilan != QMessageBox::NoButton)
        k.setDefaultButton(varsayilan);
    duz_metin(k);
    return QMessageBox::StandardButton(k.exec());
}

void uyari(QWidget* ust, const QString& baslik, const QString& metin)
{
    kutu(ust, QMessageBox::Warning, baslik, metin);
}

void bilgi(QWidget* ust, const QString& baslik, const QString& metin)
{
    kutu(ust, QMessageBox::Information, baslik, metin);
}

void kritik(QWidget* ust, const QString& baslik, const QString& metin)
{
    kutu(ust, QMessageBox::Critical, baslik, metin);
}

bool evet_mi(QWidget* ust, const QString& baslik, const QString& metin, QMessageBox::StandardButton varsayilan,
             QMessageBox::Icon simge)
{
    // Closing the box or pressing Escape counts as No, since Qt takes the No button as the escape
    // button here.
    return kutu(ust, simge, baslik, metin, QMessageBox::Yes | QMessageBox::No, varsayilan) == QMessageBox::Yes;
}

QString dosya_ac(QWidget* ust, const QString& baslik, const QString& klasor, const QString& suzgec)
{
    return sec(DosyaIstegi::Tur::Ac, ust, baslik, klasor, suzgec);
}

QString dosya_kaydet(QWidget* ust, const QString& baslik, const QString& onerilen, const QString& suzgec)
{
    return sec(DosyaIstegi::Tur::Kaydet, ust, baslik, onerilen, suzgec);
}

// An empty function brings back Qt's dialogs, so the stored chooser can always be called. The
// previous one is returned so that the caller can put it back later.
DosyaSecici secici_ayarla(DosyaSecici yeni)
{
    DosyaSecici onceki = std::exchange(secici(), yeni ? std::move(yeni) : DosyaSecici(qt_secici));
    return onceki;
}

} // namespace kutular
