// Message boxes and file choosers. Every box shows its texts as plain text:
// they carry names, paths and error messages, never markup. The file choosers
// go through one replaceable function so tests hand a path instead of a dialog.
#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

namespace kutular {

// The title of the boxes that have no title of their own.
inline const QString BASLIK = QStringLiteral("Zelvorant Vodeder");

// Plain text with links off for the box's text and informative text.
void duz_metin(QMessageBox& kutu);

// A modal box with plain text; returns the button that closed it.
QMessageBox::StandardButton kutu(QWidget* ust, QMessageBox::Icon simge, const QString& baslik, const QString& metin,
                                 QMessageBox::StandardButtons dugmeler = QMessageBox::Ok,
                                 QMessageBox::StandardButton varsayilan = QMessageBox::NoButton);

void uyari(QWidget* ust, const QString& baslik, const QString& metin);
void bilgi(QWidget* ust, const QString& baslik, const QString& metin);
void kritik(QWidget* ust, const QString& baslik, const QString& metin);

// A Yes/No question; anything but Yes (No, Escape, the close button) is false.
bool evet_mi(QWidget* ust, const QString& baslik, const QString& metin,
             QMessageBox::StandardButton varsayilan = QMessageBox::NoButton,
             QMessageBox::Icon simge = QMessageBox::Question);

// ---- file choosers ----

struct DosyaIstegi
{
    enum class Tur { Ac, Kaydet };
    Tur tur = Tur::Ac;
    QWidget* ust = nullptr;
    QString baslik;
    QString yol;    // start folder (Ac) or proposed name (Kaydet); may be empty
    QString suzgec; // "Excel (*.xlsx)"
};
// Answers one request with the chosen path, or the empty text when cancelled.
using DosyaSecici = std::function<QString(const DosyaIstegi&)>;

// An existing file to open; empty when cancelled.
QString dosya_ac(QWidget* ust, const QString& baslik, const QString& klasor, const QString& suzgec);
// A file to write; empty when cancelled.
QString dosya_kaydet(QWidget* ust, const QString& baslik, const QString& onerilen, const QString& suzgec);

// Replaces the chooser and returns the previous one; an empty function
// restores QFileDialog's own.
DosyaSecici secici_ayarla(DosyaSecici yeni);

} // namespace kutular
