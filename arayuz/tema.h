// The program's look: palette, style sheet, control images, initials avatars,
// line icons, logo and application icon. Windows only set object names and read
// the palette; the sheet is applied once per run by uygula.
#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <optional>

class QApplication;
class QPainter;

namespace tema {

// Palette (#RRGGBB, upper case).
inline const QString VURGU = QStringLiteral("#4F63E8");
inline const QString VURGU_KOYU = QStringLiteral("#3B48C9");
inline const QString VURGU_ACIK = QStringLiteral("#EEF2FF");
inline const QString VURGU1 = QStringLiteral("#3B82F6");
inline const QString VURGU2 = QStringLiteral("#6366F1");
inline const QString LACIVERT = QStringLiteral("#1E2A5A");
inline const QString YAZI = QStringLiteral("#1E2433");
inline const QString SOLUK = QStringLiteral("#6B7488");
inline const QString CIZGI = QStringLiteral("#E3E8F0");
inline const QString ZEMIN = QStringLiteral("#FFFFFF");
inline const QString SAYFA = QStringLiteral("#EEF2F8");
inline const QString YESIL = QStringLiteral("#059669");
inline const QString YESIL_ACIK = QStringLiteral("#D1FAE5");
inline const QString KIRMIZI = QStringLiteral("#DC2626");
inline const QString KIRMIZI_ACIK = QStringLiteral("#FEE2E2");
inline const QString TURUNCU = QStringLiteral("#C2410C");
inline const QString TURUNCU_ACIK = QStringLiteral("#FFEDD5");

// Further colours of the style sheet that windows repeat in sheets of their own.
// The font the style sheet gives header sections.
inline const QString BASLIK_YAZI = QStringLiteral("font-weight: 600; font-size: 8.5pt;");
inline const QString KENARLIK = QStringLiteral("#DDE3EE");      // border of buttons and input fields
inline const QString DUGME_UZERI = QStringLiteral("#F5F7FC");   // ordinary button under the mouse
inline const QString KIRMIZI_KENAR = QStringLiteral("#F5B5B5"); // danger button's border under the mouse
inline const QString BASLIK_ZEMIN = QStringLiteral("#F7F9FC");  // header sections, table corner, read-only fields
inline const QString SECIM_ZEMIN = QStringLiteral("#E6EDFF");   // selected rows of lists and tables
inline const QString KAYDIRAC = QStringLiteral("#CBD3E1");      // scroll-bar handles

// The question window's own colours: the half-day and overtime answers (as on
// the sheets' day cells), an unanswered row's card, the holiday notice's border.
inline const QString KEHRIBAR = QStringLiteral("#B45309");
inline const QString KEHRIBAR_ACIK = QStringLiteral("#FEF3C7");
inline const QString MAVI = QStringLiteral("#1D4ED8");
inline const QString MAVI_ACIK = QStringLiteral("#DBEAFE");
inline const QString EKSIK_ZEMIN = QStringLiteral("#FFF7F7");
inline const QString TURUNCU_KENAR = QStringLiteral("#FBC99A");

inline const QString FONT_AILE = QStringLiteral("Segoe UI");

// Style classes: the object names the style sheet styles. Windows set these,
// never a bare text, so a typo cannot silently lose a look.
namespace sinif {
inline const QString MERKEZ = QStringLiteral("merkez");
inline const QString BASLIK = QStringLiteral("baslik");
inline const QString ALT_BASLIK = QStringLiteral("alt_baslik");
inline const QString BIRINCIL = QStringLiteral("birincil");
inline const QString YESIL = QStringLiteral("yesil");
inline const QString TEHLIKE = QStringLiteral("tehlike");
inline const QString DUZ = QStringLiteral("duz");
inline const QString KART_BASLIK = QStringLiteral("kart_baslik");
inline const QString KART_DEGER = QStringLiteral("kart_deger");
inline const QString KART_ALT = QStringLiteral("kart_alt");
inline const QString KART_RENKLI = QStringLiteral("kart_renkli");
inline const QString PANEL = QStringLiteral("panel");
inline const QString ETIKET = QStringLiteral("etiket");
inline const QString BOLUM = QStringLiteral("bolum");
inline const QString ROZET = QStringLiteral("rozet");
// Every class above; each must have a rule in QSS.
inline const QStringList TUMU = {MERKEZ,     BASLIK,   ALT_BASLIK,  BIRINCIL, YESIL,  TEHLIKE, DUZ,  KART_BASLIK,
                                 KART_DEGER, KART_ALT, KART_RENKLI, PANEL,    ETIKET, BOLUM,   ROZET};
} // namespace sinif

// Primary buttons: top-left to bottom-right.
inline const QString GECIS = QStringLiteral("qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 ") + VURGU1 +
                             QStringLiteral(", stop:1 ") + VURGU2 + QStringLiteral(")");
inline const QString GECIS_KOYU =
    QStringLiteral("qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #2F6FE0, stop:1 #5154D9)");

// Summary card colours, in order: name → gradient start and end.
struct KartRengi
{
    QString ad;
    QString bas;
    QString son;
};
inline const QList<KartRengi> KART_RENK = {
    {QStringLiteral("mavi"), QStringLiteral("#3B82F6"), QStringLiteral("#6366F1")},
    {QStringLiteral("kirmizi"), QStringLiteral("#F97316"), QStringLiteral("#EF4444")},
    {QStringLiteral("sari"), QStringLiteral("#F59E0B"), QStringLiteral("#EAB308")},
    {QStringLiteral("yesil"), QStringLiteral("#10B981"), QStringLiteral("#14B8A6")},
    {QStringLiteral("mor"), QStringLiteral("#8B5CF6"), QStringLiteral("#6366F1")},
    {QStringLiteral("camgobegi"), QStringLiteral("#0EA5E9"), QStringLiteral("#06B6D4")},
};

// Badge colours of the initials avatars; a name's colour is its code-point sum modulo 9.
inline const QStringList AVATAR_RENK = {
    QStringLiteral("#6366F1"), QStringLiteral("#0EA5E9"), QStringLiteral("#F59E0B"),
    QStringLiteral("#10B981"), QStringLiteral("#EC4899"), QStringLiteral("#8B5CF6"),
    QStringLiteral("#14B8A6"), QStringLiteral("#F97316"), QStringLiteral("#3B82F6"),
};

// The application style sheet without the control-image rules (uygula appends those).
extern const QString QSS;

// Fusion style, FONT_AILE at 10 pt, the control images and the whole sheet.
void uygula(QApplication& app);
// The rule of one coloured summary card; an unknown name gets "mavi".
QString kart_qss(const QString& renk_adi);

// Control images (24 × 24 PNG) for the sheet's url() rules: asagi, yukari, onay,
// takvim. Writes the file and returns its path with forward slashes; a failed
// write is not an error (the sub-control then shows no image).
QString _ok_resmi(const QString& yon);
// Where the control images go: a folder only this user can write into.
QString _resim_klasoru();

// Initials of a name ("?" when it has none), upper-cased the Turkish way.
QString bas_harf(const QString& metin);
// A round badge with the initials, in the name's colour; cached per
// (initials, colour, size), so the same arguments give the same icon.
QIcon avatar(const QString& metin, int boyut = 26);

// A line icon by name in one colour, boyut × boyut logical pixels (device pixel ratio 2).
QIcon ikon(const QString& ad, const QString& renk = YAZI, int boyut = 20);
// The pixmap behind ikon.
QPixmap _ikon_pixmap(const QString& ad, const QString& renk = YAZI, int boyut = 20);
// Draws icon ad with p's pen and brush at s device pixels per canvas unit (24 × 24 canvas).
void _yol_ciz(QPainter& p, const QString& ad, double s);

// Resource image kaynak/simge/<ad> scaled to gen (or fitted into gen × yuk) logical
// pixels at device pixel ratio 2; absent when missing or unreadable.
std::optional<QPixmap> _resim(const QString& ad, int gen, int yuk = 0);
// The full logo at the given width, else the square mark at 48.
QPixmap logo_tam_pixmap(int genislik = 320);
// The square mark, from logo_simge.png or drawn.
QPixmap logo_pixmap(int boyut = 36);
// zelvorant_rirevor.ico, else the square mark at 16, 24, 32, 48 and 64.
QIcon uygulama_ikonu();

// Data-entry dialogs: the border of the wage increase notice (on TURUNCU_ACIK).
inline const QString TURUNCU_CIZGI = QStringLiteral("#FBC99A");

} // namespace tema
