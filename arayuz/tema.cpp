/*
 * Gives the application its look: a style sheet assembled from colour constants, plus icons,
 * avatars and logos painted in code. The base sheet is a constant string ready before the
 * application object exists; uygula then draws the small arrow, tick and calendar images, saves
 * them as PNG files and appends the rules that point to them, because their paths are known only
 * at run time. Pixmaps are painted at twice the logical size and marked with a device pixel ratio
 * of 2, so they stay sharp on dense screens. Logos come from image files where these can be read
 * and are otherwise drawn or replaced by the drawn mark. Avatars are kept in a cache shared by all
 * callers, so they belong on the GUI thread like the other pixmap code.
 */
#include "arayuz/tema.h"

#include "cekirdek/yollar.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tema {

using namespace Qt::Literals::StringLiterals;

namespace {

// One rule per line: "QHeaderView" with "background: transparent;" becomes "QHeaderView {
// background: transparent; }". Nothing is added to the declarations, so each caller must end its
// own with a semicolon, or the next one joined to it is lost.
QString kural(const QString& secici, const QString& bildirim)
{
    return secici + QStringLiteral(" { ") + bildirim + QStringLiteral(" }\n");
}

// A selector of a style class: tur#sinif, then ek ("QPushButton#birincil:hover").
QString adli(QLatin1String tur, const QString& sinif, QLatin1String ek = {})
{
    // The suffix is glued on unchanged, so its first character matters: ":hover" stays on the same
    // widget, while " QLabel" with its leading space selects the labels inside it.
    return tur + u'#' + sinif + ek;
}

// Order counts here: between selectors of equal weight the later rule wins, and a rule with
// "#name" outweighs one by widget type wherever it stands. Move a rule only after checking which
// others match the same widget and set the same property.
QString sayfa_olustur()
{
    const QString S = SOLUK, C = CIZGI;
    QString q;
    // The weakest selector of the sheet: it sets family, size and text colour for every widget,
    // and any rule below that names a type or a style class overrides it.
    q += kural(QStringLiteral("*"), QStringLiteral("font-family: \"") + FONT_AILE +
                                        QStringLiteral("\"; font-size: 10pt; color: ") + YAZI + QStringLiteral(";"));
    q += kural(QStringLiteral("QMainWindow, QDialog"), QStringLiteral("background: ") + ZEMIN + QStringLiteral(";"));
    q += kural(adli("QWidget"_L1, sinif::MERKEZ), QStringLiteral("background: ") + SAYFA + QStringLiteral(";"));
    q += kural(QStringLiteral("QToolTip"), QStringLiteral("background: ") + LACIVERT +
                                               QStringLiteral("; color: white; border: none; padding: 5px 8px;"));
    q += kural(adli("QLabel"_L1, sinif::BASLIK), QStringLiteral("font-size: 17pt; font-weight: 700;"));
    q += kural(adli("QLabel"_L1, sinif::ALT_BASLIK), QStringLiteral("color: ") + S + QStringLiteral(";"));
    q += kural(QStringLiteral("QPushButton"),
               QStringLiteral("background: white; border: 1px solid ") + KENARLIK +
                   QStringLiteral("; border-radius: 8px; padding: 7px 13px; font-weight: 500;"));
    q += kural(QStringLiteral("QPushButton:hover"),
               QStringLiteral("background: ") + DUGME_UZERI + QStringLiteral("; border-color: #C5CEDF;"));
    q += kural(QStringLiteral("QPushButton:pressed"), QStringLiteral("background: #EBEFF7;"));
    q += kural(QStringLiteral("QPushButton:disabled"),
               QStringLiteral("color: #A3AAB3; background: #F7F8FA; border-color: #E8ECF2;"));
    q += kural(adli("QPushButton"_L1, sinif::BIRINCIL),
               QStringLiteral("background: ") + GECIS +
                   QStringLiteral("; color: white; border: none; font-weight: 600; padding: 8px 14px;"));
    q += kural(adli("QPushButton"_L1, sinif::BIRINCIL, ":hover"_L1),
               QStringLiteral("background: ") + GECIS_KOYU + QStringLiteral(";"));
    // The plain "QPushButton:disabled" rule cannot reach this button, since the "#name" rule above
    // outweighs it. Without a disabled rule of its own, the button would look enabled. The green
    // button needs one for the same reason.
    q += kural(adli("QPushButton"_L1, sinif::BIRINCIL, ":disabled"_L1),
               QStringLiteral("background: #B9C3EE; color: white;"));
    q += kural(adli("QPushButton"_L1, sinif::YESIL),
               QStringLiteral("background: ") + YESIL +
                   QStringLiteral("; color: white; border: none; font-weight: 600; padding: 8px 14px;"));
    q += kural(adli("QPushButton"_L1, sinif::YESIL, ":hover"_L1), QStringLiteral("background: #047857;"));
    q += kural(adli("QPushButton"_L1, sinif::YESIL, ":disabled"_L1),
               QStringLiteral("background: #A7D8C6; color: white;"));
    q += kural(adli("QPushButton"_L1, sinif::TEHLIKE), QStringLiteral("color: ") + KIRMIZI + QStringLiteral(";"));
    q += kural(adli("QPushButton"_L1, sinif::TEHLIKE, ":hover"_L1), QStringLiteral("background: ") + KIRMIZI_ACIK +
                                                                        QStringLiteral("; border-color: ") +
                                                                        KIRMIZI_KENAR + QStringLiteral(";"));
    q += kural(adli("QPushButton"_L1, sinif::DUZ), QStringLiteral("border: none; background: transparent; color: ") +
                                                       VURGU + QStringLiteral("; padding: 4px 6px;"));
    q += kural(adli("QPushButton"_L1, sinif::DUZ, ":hover"_L1),
               QStringLiteral("background: ") + VURGU_ACIK + QStringLiteral(";"));
    q += kural(QStringLiteral("QToolButton"), QStringLiteral("border: none; border-radius: 6px; padding: 4px;"));
    q += kural(QStringLiteral("QToolButton:hover"), QStringLiteral("background: #EEF1F7;"));
    // Time edits and decimal spin boxes look like every other input (their own
    // arrows too): left unstyled they showed Fusion's frame and broken buttons.
    q += kural(QStringLiteral(
                   "QLineEdit, QComboBox, QDateEdit, QTimeEdit, QSpinBox, QDoubleSpinBox, QPlainTextEdit, QTextEdit"),
               QStringLiteral("background: white; border: 1px solid ") + KENARLIK +
                   QStringLiteral("; border-radius: 8px; padding: 6px 8px; selection-background-color: ") + VURGU +
                   QStringLiteral("; selection-color: white;"));
    q += kural(
        QStringLiteral("QLineEdit:focus, QComboBox:focus, QDateEdit:focus, QTimeEdit:focus, QPlainTextEdit:focus, "
                       "QSpinBox:focus, QDoubleSpinBox:focus"),
        QStringLiteral("border: 1px solid ") + VURGU2 + QStringLiteral(";"));
    q += kural(QStringLiteral("QLineEdit:read-only"),
               QStringLiteral("background: ") + BASLIK_ZEMIN + QStringLiteral(";"));
    q += kural(QStringLiteral("QComboBox::drop-down, QDateEdit::drop-down"),
               QStringLiteral("border: none; width: 20px;"));
    q +=
        kural(QStringLiteral("QComboBox QAbstractItemView"),
              QStringLiteral("border: 1px solid ") + C + QStringLiteral("; selection-background-color: ") + VURGU_ACIK +
                  QStringLiteral("; selection-color: ") + YAZI + QStringLiteral("; outline: none; background: white;"));
    q += kural(QStringLiteral("QCheckBox"), QStringLiteral("background: transparent;"));
    q += kural(QStringLiteral("QCheckBox::indicator"),
               QStringLiteral("width: 16px; height: 16px; border: 1.5px solid #B8C2D6; border-radius: 4px; "
                              "background: white;"));
    q += kural(QStringLiteral("QCheckBox::indicator:hover"),
               QStringLiteral("border-color: ") + VURGU2 + QStringLiteral(";"));
    // Only the border changes here. The fill and the tick come from resim_kurallari, because the
    // tick is an image whose path is not known while this string is built.
    q += kural(QStringLiteral("QCheckBox::indicator:checked"),
               QStringLiteral("border-color: ") + VURGU2 + QStringLiteral(";"));
    q += kural(QStringLiteral("QRadioButton::indicator"), QStringLiteral("width: 16px; height: 16px;"));
    q += kural(QStringLiteral("QTableView, QTreeView, QListView, QTableWidget"),
               QStringLiteral("background: white; border: 1px solid ") + C +
                   QStringLiteral("; border-radius: 12px; gridline-color: transparent; alternate-background-color: "
                                  "#FAFBFE; selection-background-color: ") +
                   SECIM_ZEMIN + QStringLiteral("; selection-color: ") + YAZI + QStringLiteral("; outline: none;"));
    q += kural(QStringLiteral("QTableView::item, QTableWidget::item"),
               QStringLiteral("padding: 4px 8px; border-bottom: 1px solid #F1F3F8;"));
    q += kural(QStringLiteral("QHeaderView"), QStringLiteral("background: transparent;"));
    q += kural(QStringLiteral("QHeaderView::section"), QStringLiteral("background: ") + BASLIK_ZEMIN +
                                                           QStringLiteral("; color: #7A8499; ") + BASLIK_YAZI +
                                                           QStringLiteral(" border: none; border-bottom: 1px solid ") +
                                                           C + QStringLiteral("; padding: 8px 8px;"));
    q += kural(QStringLiteral("QHeaderView::section:first"), QStringLiteral("border-top-left-radius: 12px;"));
    q += kural(QStringLiteral("QHeaderView::section:last"), QStringLiteral("border-top-right-radius: 12px;"));
    q += kural(QStringLiteral("QTableCornerButton::section"),
               QStringLiteral("background: ") + BASLIK_ZEMIN + QStringLiteral("; border: none;"));
    // A calendar popup holds a table view of its own, which would otherwise take the rounded frame
    // and the cell padding of the table rules above. The two-part selector outweighs them.
    q += kural(QStringLiteral("QCalendarWidget QTableView"), QStringLiteral("border: none; border-radius: 0;"));
    q += kural(QStringLiteral("QCalendarWidget QTableView::item"), QStringLiteral("padding: 0; border: none;"));
    q += kural(QStringLiteral("QSplitter::handle"), QStringLiteral("background: transparent;"));
    q += kural(QStringLiteral("QTabWidget::pane"),
               QStringLiteral("border: none; border-top: 1px solid ") + C + QStringLiteral("; top: -1px;"));
    q += kural(QStringLiteral("QTabBar::tab"),
               QStringLiteral("background: transparent; border: none; padding: 8px 14px; "
                              "color: ") +
                   S + QStringLiteral("; font-weight: 500;"));
    q += kural(QStringLiteral("QTabBar::tab:selected"), QStringLiteral("color: ") + VURGU_KOYU +
                                                            QStringLiteral("; border-bottom: 2px solid ") + VURGU2 +
                                                            QStringLiteral("; font-weight: 600;"));
    q += kural(QStringLiteral("QTabBar::tab:hover"), QStringLiteral("color: ") + YAZI + QStringLiteral(";"));
    q += kural(adli("QLabel"_L1, sinif::KART_BASLIK),
               QStringLiteral("color: ") + S +
                   QStringLiteral("; font-size: 9pt; font-weight: 600; background: transparent;"));
    q += kural(adli("QLabel"_L1, sinif::KART_DEGER),
               QStringLiteral("font-size: 18pt; font-weight: 700; background: transparent;"));
    q += kural(adli("QLabel"_L1, sinif::KART_ALT),
               QStringLiteral("color: ") + S + QStringLiteral("; font-size: 8.5pt; background: transparent;"));
    // Weighs more than the rules of a single label class, so the grey of the card captions turns
    // white on a coloured card.
    q += kural(adli("QFrame"_L1, sinif::KART_RENKLI, " QLabel"_L1),
               QStringLiteral("color: white; background: transparent;"));
    // Two calls joined into one selector, a value label inside a coloured card. With two names it
    // beats the 18pt rule for value labels, so the figure is 19pt there.
    q += kural(adli("QFrame"_L1, sinif::KART_RENKLI, " "_L1) + adli("QLabel"_L1, sinif::KART_DEGER),
               QStringLiteral("font-size: 19pt; font-weight: 700;"));
    q += kural(adli("QFrame"_L1, sinif::PANEL),
               QStringLiteral("background: white; border: 1px solid ") + C + QStringLiteral("; border-radius: 14px;"));
    q += kural(adli("QLabel"_L1, sinif::ETIKET),
               QStringLiteral("color: ") + S + QStringLiteral("; font-size: 9pt; background: transparent;"));
    q += kural(adli("QLabel"_L1, sinif::BOLUM),
               QStringLiteral("font-weight: 700; font-size: 10.5pt; background: transparent;"));
    q += kural(adli("QLabel"_L1, sinif::ROZET),
               QStringLiteral("border-radius: 9px; padding: 2px 9px; font-size: 8.5pt; font-weight: 700;"));
    q += kural(QStringLiteral("QScrollBar:vertical"),
               QStringLiteral("background: transparent; width: 10px; margin: 2px;"));
    q += kural(QStringLiteral("QScrollBar::handle:vertical"),
               QStringLiteral("background: ") + KAYDIRAC + QStringLiteral("; border-radius: 4px; min-height: 30px;"));
    q += kural(QStringLiteral("QScrollBar::handle:vertical:hover"), QStringLiteral("background: #AEB8CB;"));
    q += kural(QStringLiteral("QScrollBar:horizontal"),
               QStringLiteral("background: transparent; height: 10px; margin: 2px;"));
    q += kural(QStringLiteral("QScrollBar::handle:horizontal"),
               QStringLiteral("background: ") + KAYDIRAC + QStringLiteral("; border-radius: 4px; min-width: 30px;"));
    // Takes away the buttons at both ends of the scroll bars, leaving just the handle.
    q += kural(QStringLiteral("QScrollBar::add-line, QScrollBar::sub-line"), QStringLiteral("width: 0; height: 0;"));
    q += kural(QStringLiteral("QStatusBar"), QStringLiteral("background: white; border-top: 1px solid ") + C +
                                                 QStringLiteral("; color: ") + S + QStringLiteral(";"));
    q +=
        kural(QStringLiteral("QStatusBar QLabel"), QStringLiteral("color: ") + S + QStringLiteral("; font-size: 9pt;"));
    q += kural(QStringLiteral("QMenu"), QStringLiteral("background: white; border: 1px solid ") + C +
                                            QStringLiteral("; border-radius: 10px; padding: 5px;"));
    q += kural(QStringLiteral("QMenu::item"), QStringLiteral("padding: 7px 22px 7px 10px; border-radius: 6px;"));
    q += kural(QStringLiteral("QMenu::item:selected"),
               QStringLiteral("background: ") + VURGU_ACIK + QStringLiteral("; color: ") + YAZI + QStringLiteral(";"));
    q += kural(QStringLiteral("QMenu::separator"),
               QStringLiteral("height: 1px; background: ") + C + QStringLiteral("; margin: 4px 6px;"));
    // Dialog and message-box buttons carry their words only, as on Windows;
    // some desktop styles would add a floppy disk to "Kaydet".
    q += kural(QStringLiteral("QDialogButtonBox"), QStringLiteral("dialogbuttonbox-buttons-have-icons: 0;"));
    return q;
}

// The path is quoted, so spaces or brackets in a folder name do not end the url early. It must use
// forward slashes, since a backslash starts an escape in a style sheet; _ok_resmi sees to that.
QString resim_bildirimi(const QString& yol)
{
    return QStringLiteral("image: url(\"") + yol + QStringLiteral("\");");
}

// Rules 68 to 77: the sub-controls that show the drawn images.
QString resim_kurallari(const QString& asagi, const QString& yukari, const QString& onay, const QString& takvim)
{
    // Must be appended after QSS, as several selectors are repeated on purpose and win only by
    // coming later: the drop-down of a date edit is 20px wide in the base sheet and 26px after
    // this, which leaves room for the 15px calendar image.
    QString q;
    q += kural(QStringLiteral("QComboBox::down-arrow"),
               resim_bildirimi(asagi) + QStringLiteral(" width: 10px; height: 10px;"));
    q += kural(QStringLiteral("QDateEdit::drop-down"), QStringLiteral("width: 26px;"));
    q += kural(QStringLiteral("QDateEdit::down-arrow"),
               resim_bildirimi(takvim) + QStringLiteral(" width: 15px; height: 15px;"));
    // Once a spin box is styled, its buttons need a place and a size of their own. This rule gives
    // the shared width, and the next two put one button in the top right corner and the other in
    // the bottom right.
    q += kural(QStringLiteral("QSpinBox::up-button, QSpinBox::down-button, QDoubleSpinBox::up-button, "
                              "QDoubleSpinBox::down-button, QTimeEdit::up-button, QTimeEdit::down-button"),
               QStringLiteral("subcontrol-origin: border; width: 18px; border: none; background: transparent;"));
    q += kural(QStringLiteral("QSpinBox::up-button, QDoubleSpinBox::up-button, QTimeEdit::up-button"),
               QStringLiteral("subcontrol-position: top right;"));
    q += kural(QStringLiteral("QSpinBox::down-button, QDoubleSpinBox::down-button, QTimeEdit::down-button"),
               QStringLiteral("subcontrol-position: bottom right;"));
    q += kural(QStringLiteral("QSpinBox::up-arrow, QDoubleSpinBox::up-arrow, QTimeEdit::up-arrow"),
               resim_bildirimi(yukari) + QStringLiteral(" width: 9px; height: 9px;"));
    q += kural(QStringLiteral("QSpinBox::down-arrow, QDoubleSpinBox::down-arrow, QTimeEdit::down-arrow"),
               resim_bildirimi(asagi) + QStringLiteral(" width: 9px; height: 9px;"));
    // The tick is white, so it shows only on the accent fill set in the same rule; keep the two
    // together.
    q += kural(QStringLiteral("QCheckBox::indicator:checked"),
               QStringLiteral("background: ") + VURGU2 + QStringLiteral("; ") + resim_bildirimi(onay));
    q +=
        kural(QStringLiteral("QPushButton::menu-indicator"),
              resim_bildirimi(asagi) + QStringLiteral(" subcontrol-origin: padding; subcontrol-position: right center; "
                                                      "width: 9px; height: 9px; right: 2px;"));
    return q;
}

// Round caps and joins let separate strokes that meet at a point look like one line. The width is
// in the painter's units, here device pixels.
QPen kalem(const QColor& renk, double genislik)
{
    return QPen(renk, genislik, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

#ifdef Q_OS_UNIX
// A real folder (not a link) of ours that nobody else can enter.
bool bize_ait(const QByteArray& yol)
{
    struct stat st;
    // lstat describes the link itself and not its target, so a link to a folder fails the S_ISDIR
    // test below. A missing path also gives false.
    if (::lstat(yol.constData(), &st) != 0)
        return false;
    // The mask 077 covers all rights of group and others: mode 0700 leaves 0 and passes, 0755
    // leaves 055 and fails.
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}
#endif

} // namespace

// Built during static initialisation, before main runs. sayfa_olustur may therefore join strings
// but must not create fonts, pixmaps or anything else that needs a running application.
const QString QSS = sayfa_olustur();

// Call it once the QApplication exists. The images are written before the sheet is set, so that
// the files are there when Qt resolves the urls.
void uygula(QApplication& app)
{
    QApplication::setStyle(QStringLiteral("Fusion"));
    // Same family and size as the "*" rule of the sheet, so text painted with the application font
    // matches the styled widgets.
    QApplication::setFont(QFont(FONT_AILE, 10));
    const QString asagi = _ok_resmi(QStringLiteral("asagi"));
    const QString yukari = _ok_resmi(QStringLiteral("yukari"));
    const QString onay = _ok_resmi(QStringLiteral("onay"));
    const QString takvim = _ok_resmi(QStringLiteral("takvim"));
    app.setStyleSheet(QSS + resim_kurallari(asagi, yukari, onay, takvim));
}

QString kart_qss(const QString& renk_adi)
{
    // The first colour pair is the answer for an unknown name, so the card always gets a
    // background. KART_RENK must not be empty, because front() has no value to give then.
    KartRengi r = KART_RENK.front();
    for (const KartRengi& k : KART_RENK)
        if (k.ad == renk_adi)
            r = k;
    // This local string hides the function kural for the rest of the body. The gradient runs from
    // the top left corner to the bottom right one, in fractions of the card's size, so it fits any
    // card.
    const QString kural = QStringLiteral(" { border: none; border-radius: 14px; background: "
                                         "qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 %1, stop:1 %2); }");
    // The two-argument arg() fills %1 and %2 in one pass, so text inserted for the first is not
    // searched again for the second.
    return adli("QFrame"_L1, sinif::KART_RENKLI) + kural.arg(r.bas, r.son);
}

QString _resim_klasoru()
{
#ifdef Q_OS_UNIX
    // The shared temporary folder is writable by everyone: a file or link planted
    // under our fixed names there must never be followed or shown. The runtime
    // folder is private; otherwise a private sub-folder of the temporary folder.
    const QByteArray calisma = qgetenv("XDG_RUNTIME_DIR");
    // An unset variable, or a folder that is not ours alone, is not an error; the search simply
    // moves on to the temporary folder.
    if (!calisma.isEmpty() && bize_ait(calisma))
        return QFile::decodeName(calisma);
    // The user id in the name gives each account its own folder: user 1000 gets a name ending in
    // "-1000".
    const QString alt = QDir::tempPath() + QStringLiteral("/zelvorant_rirevor-") + QString::number(::geteuid());
    const QByteArray a = QFile::encodeName(alt);
    // EEXIST is the normal case from the second run on. It says only that the name is taken, not
    // by whom, so bize_ait decides next.
    if (::mkdir(a.constData(), 0700) != 0 && errno != EEXIST)
        return alt; // no usable temporary folder: the writes below fail quietly
    if (bize_ait(a))
        return alt;
    // Covers a folder that is ours but too open, for example with mode 0755: its rights are cut to
    // 0700 and the whole test is run again before it is used.
    struct stat st;
    if (::lstat(a.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
        ::chmod(a.constData(), 0700) == 0 && bize_ait(a))
        return alt;
    // Someone else holds the name: take a fresh private folder instead.
    QByteArray kalip = QFile::encodeName(QDir::tempPath() + QStringLiteral("/zelvorant_rirevor-XXXXXX"));
    // mkdtemp writes the chosen name over the X characters in kalip and creates the folder with
    // mode 0700. Each call that gets this far makes another folder, so callers must keep the path
    // they were given and not ask again.
    if (::mkdtemp(kalip.data()))
        return QFile::decodeName(kalip);
    return alt;
#else
    // The temporary folder is the user's own on Windows.
    return QDir::fromNativeSeparators(QDir::tempPath());
#endif
}

// Draws one image, stores it and returns its full path. The path comes back even when the file
// could not be written; the style sheet then names an image that cannot be loaded, and the program
// still starts.
QString _ok_resmi(const QString& yon)
{
    QString yol = _resim_klasoru() + QStringLiteral("/zelvorant_rirevor_ok_") + yon + QStringLiteral(".png");
    yol.replace(u'\\', u'/');

    // Larger than any size the sheet shows it at (9 to 16 px), so Qt scales it down and not up.
    // The coordinates below are plain pixels of this 24 by 24 square, with y growing downwards.
    QImage resim(24, 24, QImage::Format_ARGB32_Premultiplied);
    resim.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is saved; an image should not be read
        // while a painter is still active on it.
        QPainter p(&resim);
        p.setRenderHint(QPainter::Antialiasing);
        QPen k = kalem(QColor(SOLUK), 2.6);
        QPainterPath yolu;
        if (yon == QLatin1String("onay")) {
            k = kalem(Qt::white, 3.2);
            yolu.moveTo(5, 12.5);
            yolu.lineTo(10, 17.5);
            yolu.lineTo(19, 7);
        } else if (yon == QLatin1String("takvim")) {
            k = kalem(QColor(VURGU2), 2.2);
            yolu.addRoundedRect(QRectF(3, 5, 18, 16), 3, 3);
            yolu.moveTo(3, 10);
            yolu.lineTo(21, 10);
            yolu.moveTo(8, 2.5);
            yolu.lineTo(8, 7);
            yolu.moveTo(16, 2.5);
            yolu.lineTo(16, 7);
        } else if (yon == QLatin1String("asagi")) {
            yolu.moveTo(5, 9);
            yolu.lineTo(12, 16);
            yolu.lineTo(19, 9);
        } else {
            // Serves "yukari" and also every unknown name, so a misspelt one yields an up arrow
            // and no error.
            yolu.moveTo(5, 15);
            yolu.lineTo(12, 8);
            yolu.lineTo(19, 15);
        }
        // strokePath draws the outline with the given pen alone, so neither the calendar nor the
        // arrows are filled.
        p.strokePath(yolu, k);
    }

    // Encoded in memory first, so that the full length is known and a short write can be told from
    // a complete one.
    QByteArray png;
    QBuffer tampon(&png);
    tampon.open(QIODevice::WriteOnly);
    resim.save(&tampon, "PNG");
#ifdef Q_OS_UNIX
    // Written under a fresh name beside it and renamed over the old file: a link
    // under the final name is replaced, never followed (QSaveFile would follow it).
    QTemporaryFile gecici(QFileInfo(yol).absolutePath() + QStringLiteral("/zelvorant_rirevor_ok_XXXXXX"));
    // Writes are buffered, so a full disk may show up only at the flush. Unless all three steps
    // succeed, the rename is skipped, an earlier image stays in place and the temporary file is
    // removed with its object.
    if (gecici.open() && gecici.write(png) == png.size() && gecici.flush()) {
        gecici.close();
        // Both names lie in the same folder, so the rename replaces the old image in one step and
        // a reader sees either the old or the new one. Afterwards the temporary name no longer
        // exists, hence no automatic removal.
        if (::rename(QFile::encodeName(gecici.fileName()).constData(), QFile::encodeName(yol).constData()) == 0)
            gecici.setAutoRemove(false);
    }
#else
    // QSaveFile puts the new content in place only at commit(). After a failed or short write it
    // is dropped, and an existing image stays as it was.
    QSaveFile dosya(yol);
    if (dosya.open(QIODevice::WriteOnly) && dosya.write(png) == png.size())
        dosya.commit();
#endif
    return yol;
}

// Up to two initials in capitals: "Ali Veli Can" gives "AV". Text without a usable word gives "?",
// so an avatar is never blank.
QString bas_harf(const QString& metin)
{
    QString t = metin;
    // Dots separate words too, so "A.Veli" gives "AV" and not just "A".
    t.replace(u'.', u' ');
    QString bas;
    int alinan = 0;
    // Words split at any Unicode white space.
    QStringList kelimeler;
    QString kelime;
    for (const QChar c : t) {
        if (c.isSpace()) {
            if (!kelime.isEmpty())
                kelimeler << kelime;
            kelime.clear();
        } else {
            kelime += c;
        }
    }
    if (!kelime.isEmpty())
        kelimeler << kelime;
    for (const QString& k : std::as_const(kelimeler)) {
        // Taken as a whole code point, so a character stored as two QChar units is not cut in
        // half.
        const char32_t ilk = k.toUcs4().value(0);
        // A word that starts with a sign is skipped entirely, not searched for its first letter:
        // "(Ali) Veli Can" gives "VC".
        if (!QChar::isLetterOrNumber(ilk))
            continue;
        bas += QString::fromUcs4(&ilk, 1);
        if (++alinan == 2)
            break;
    }
    if (bas.isEmpty())
        bas = QStringLiteral("?");
    // toUpper() follows no locale and would turn "i" into "I". Turkish needs "İ", so this must
    // come before the conversion: "ilker ışık" gives "İI".
    bas.replace(u'i', QStringLiteral("İ"));
    bas.replace(QStringLiteral("ı"), QStringLiteral("I"));
    return bas.toUpper();
}

QIcon avatar(const QString& metin, int boyut)
{
    // Lives until the program ends and is never emptied. It has no lock, so calls must come from
    // one thread.
    static std::map<std::tuple<QString, QString, int>, QIcon> _avatar_onbellek;

    const QString harf = bas_harf(metin);
    // The sum of the code points picks the colour, so the same text has the same colour in every
    // run: "Ali" is 65 + 108 + 105 = 278, taken modulo the number of colours. Empty text sums to 0
    // and gets the first one. AVATAR_RENK must not be empty, or the modulo divides by zero.
    qint64 toplam = 0;
    for (const char32_t c : metin.toUcs4())
        toplam += c;
    const QString renk = AVATAR_RENK.at(int(toplam % AVATAR_RENK.size()));
    // The key holds all that the picture depends on, not the name itself, so two people with equal
    // initials and colour share one icon.
    const auto anahtar = std::make_tuple(harf, renk, boyut);
    if (auto it = _avatar_onbellek.find(anahtar); it != _avatar_onbellek.end())
        return it->second;

    const int n = 2 * boyut;
    QPixmap pm(n, n);
    pm.fill(Qt::transparent);
    {
        QPainter p(&pm);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(renk));
        p.drawEllipse(QRect(0, 0, n, n));
        QFont f(FONT_AILE);
        // The text height is 38 percent of the circle: for size 32 the circle is 64 px and the
        // letters int(24.32) = 24 px. Two capitals fit inside at that size.
        f.setPixelSize(int(2 * boyut * 0.38));
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, n, n), Qt::AlignCenter, harf);
    }
    pm.setDevicePixelRatio(2);
    QIcon simge(pm);
    _avatar_onbellek.emplace(anahtar, simge);
    return simge;
}

// Shapes are given on a 24 by 24 grid and multiplied by s: with s = 1.5 the centre (12, 12) lands
// on (18, 18). Pen and brush are the caller's; the pen width is not scaled here, and a brush would
// fill the open lines as well.
void _yol_ciz(QPainter& p, const QString& ad, double s)
{
    // Takes x, y pairs and joins them into one line. At least one pair is required, since the
    // first two numbers are read unchecked; an odd number left at the end is ignored.
    auto cizgi = [&](std::initializer_list<double> n) {
        const auto* d = n.begin();
        QPainterPath yol(QPointF(d[0] * s, d[1] * s));
        for (size_t i = 2; i + 1 < n.size(); i += 2)
            yol.lineTo(d[i] * s, d[i + 1] * s);
        p.drawPath(yol);
    };
    auto dikdortgen = [&](double x, double y, double w, double h, double r) {
        p.drawRoundedRect(QRectF(x * s, y * s, w * s, h * s), r * s, r * s, Qt::AbsoluteSize);
    };
    auto daire = [&](double x, double y, double r) { p.drawEllipse(QPointF(x * s, y * s), r * s, r * s); };

    if (ad == QLatin1String("takvim")) {
        dikdortgen(3, 5, 18, 16, 2);
        cizgi({3, 10, 21, 10});
        cizgi({8, 3, 8, 7});
        cizgi({16, 3, 16, 7});
    } else if (ad == QLatin1String("tahsilat")) {
        dikdortgen(2.5, 6, 19, 13, 2);
        cizgi({2.5, 10, 21.5, 10});
        cizgi({6, 15, 9, 15});
        cizgi({16, 1.5, 16, 7});
        cizgi({13.5, 4.5, 16, 7, 18.5, 4.5});
    } else if (ad == QLatin1String("yukle")) {
        cizgi({12, 15, 12, 3});
        cizgi({7, 8, 12, 3, 17, 8});
        cizgi({4, 15, 4, 20, 20, 20, 20, 15});
    } else if (ad == QLatin1String("excel")) {
        dikdortgen(3.5, 3.5, 17, 17, 2);
        cizgi({3.5, 9, 20.5, 9});
        cizgi({3.5, 15, 20.5, 15});
        cizgi({10, 3.5, 10, 20.5});
    } else if (ad == QLatin1String("ayar")) {
        daire(12, 12, 3);
        for (int k = 0; k < 8; ++k) {
            // Eight teeth, 45 degrees apart, each a short stroke from radius 6 to radius 9: k = 0
            // runs from (18, 12) to (21, 12). The ring of radius 6.3 drawn afterwards joins their
            // inner ends.
            const double a = k * std::numbers::pi / 4;
            cizgi({12 + 6 * std::cos(a), 12 + 6 * std::sin(a), 12 + 9 * std::cos(a), 12 + 9 * std::sin(a)});
        }
        daire(12, 12, 6.3);
    } else if (ad == QLatin1String("arti")) {
        cizgi({12, 5, 12, 19});
        cizgi({5, 12, 19, 12});
    } else if (ad == QLatin1String("duzenle")) {
        // The last pair repeats the first, which closes the outline.
        cizgi({16, 4, 20, 8, 9, 19, 4, 20, 5, 15, 16, 4});
    } else if (ad == QLatin1String("sil")) {
        cizgi({4, 6, 20, 6});
        cizgi({9, 6, 9, 3.5, 15, 3.5, 15, 6});
        cizgi({6, 6, 7, 21, 17, 21, 18, 6});
        cizgi({10, 10, 10, 17});
        cizgi({14, 10, 14, 17});
    } else {
        // An unknown name gives a plain circle, so a misspelt icon shows up on screen and does not
        // fail.
        daire(12, 12, 8);
    }
}

QPixmap _ikon_pixmap(const QString& ad, const QString& renk, int boyut)
{
    QPixmap pm(2 * boyut, 2 * boyut);
    pm.fill(Qt::transparent);
    {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // The stroke grows with the icon: 3.4 device pixels at size 20, which is 1.7 logical ones,
        // and 6.8 at size 40.
        p.setPen(kalem(QColor(renk), 3.4 * boyut / 20));
        p.setBrush(Qt::NoBrush);
        // The divisor is 24.0 to keep the fraction: size 18 gives 36 / 24.0 = 1.5, where
        // whole-number division would give 1 and a drawing that is too small.
        _yol_ciz(p, ad, 2 * boyut / 24.0);
    }
    // Painted in device pixels above; the ratio only tells Qt the logical size.
    pm.setDevicePixelRatio(2);
    return pm;
}

QIcon ikon(const QString& ad, const QString& renk, int boyut)
{
    // Painted anew at each call, unlike the avatars; keep the icon if it is needed often.
    return QIcon(_ikon_pixmap(ad, renk, boyut));
}

// No value means the file is missing or cannot be decoded, and the caller then falls back to
// something drawn. A height of 0 means that only the width is fixed.
std::optional<QPixmap> _resim(const QString& ad, int gen, int yuk)
{
    const QString yol = yollar::kaynak(QStringLiteral("simge"), ad);
    if (!QFileInfo(yol).isFile())
        return std::nullopt;
    QPixmap pm(yol);
    if (pm.isNull())
        return std::nullopt;
    // With both sizes given, the image is fitted into the box and may be smaller on one side: 200
    // by 100 pixels asked for at 48 by 48 becomes 96 by 48 device pixels. With the width alone,
    // the height follows from the proportions.
    if (yuk)
        pm = pm.scaled(2 * gen, 2 * yuk, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    else
        pm = pm.scaledToWidth(2 * gen, Qt::SmoothTransformation);
    pm.setDevicePixelRatio(2);
    return pm;
}

QPixmap logo_tam_pixmap(int genislik)
{
    if (auto pm = _resim(QStringLiteral("logo_tam.png"), genislik))
        return *pm;
    // The replacement has a fixed size of 48 whatever width was asked for, so layouts should read
    // the size from the pixmap.
    return logo_pixmap(48);
}

// Prefers the image file and paints a similar tile without it: a gradient square with three text
// lines and a tick. It needs a running application, as every QPixmap does.
QPixmap logo_pixmap(int boyut)
{
    if (auto pm = _resim(QStringLiteral("logo_simge.png"), boyut, boyut))
        return *pm;
    const int n = 2 * boyut;
    QPixmap pm(n, n);
    pm.fill(Qt::transparent);
    {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        QLinearGradient g(QPointF(0, 0), QPointF(n, n));
        g.setColorAt(0, QColor(QStringLiteral("#60A5FA")));
        g.setColorAt(1, QColor(QStringLiteral("#A78BFA")));
        p.setBrush(g);
        // A fixed 20 px radius: small tiles come out round.
        p.drawRoundedRect(QRectF(0, 0, n, n), 20, 20, Qt::AbsoluteSize);

        // The same 24-unit grid as the icons: size 36 gives n = 72 and s = 3, with a pen of 4.2
        // device pixels. The tile's corner radius does not follow this scale.
        const double s = n / 24.0;
        p.setPen(kalem(Qt::white, 4.2 * boyut / 36));
        p.setBrush(Qt::NoBrush);
        auto cizgi = [&](std::initializer_list<QPointF> noktalar) {
            QPainterPath yol;
            bool ilk = true;
            for (const QPointF& k : noktalar) {
                if (ilk)
                    yol.moveTo(k * s);
                else
                    yol.lineTo(k * s);
                ilk = false;
            }
            p.drawPath(yol);
        };
        cizgi({{7, 6.5}, {17, 6.5}});
        cizgi({{7, 11}, {13, 11}});
        cizgi({{7, 15}, {13, 15}});
        cizgi({{14, 16}, {16, 18}, {19.5, 13}});
    }
    pm.setDevicePixelRatio(2);
    return pm;
}

QIcon uygulama_ikonu()
{
    const QString yol = yollar::kaynak(QStringLiteral("simge"), QStringLiteral("zelvorant_rirevor.ico"));
    if (QFileInfo(yol).isFile())
        return QIcon(yol);
    // Without the icon file, five sizes are supplied so that Qt can choose a near one for a title
    // bar or task switcher and need not shrink a single large image.
    QIcon simge;
    for (const int b : {16, 24, 32, 48, 64})
        simge.addPixmap(logo_pixmap(b));
    return simge;
}

} // namespace tema
