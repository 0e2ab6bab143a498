// The import dialog: reads an old hand-kept wage workbook, previews its sheets
// and imports the checked ones into one existing or new person.
#pragma once

#include "cekirdek/excel_oku.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <optional>

class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace veri {
class Veri;
}

namespace aktar {

// A name read from a sheet in Turkish title case: words split at white space,
// each lower-cased the Turkish way with its first character capitalised
// ("ılık  İNCİR" → "Ilık İncir"); empty for an empty or blank text.
QString _tr_baslik(const QString& metin);

class AktarPenceresi : public QDialog
{
    Q_OBJECT
public:
    AktarPenceresi(veri::Veri& v, QWidget* ust = nullptr, std::optional<qint64> secili_pid = std::nullopt);

    veri::Veri& v;
    // The recognised sheets of the last workbook read; row i of liste is sheet i.
    QList<excel::OkunanSayfa> sayfalar;
    // The person who received the data, set only by a successful import.
    std::optional<qint64> pid;

    QLabel* dosya = nullptr;
    QListWidget* liste = nullptr;
    QPlainTextEdit* uyari = nullptr;
    // Item data: invalid for "— seçin —", the text "yeni", or a person id.
    QComboBox* kisi = nullptr;
    QPushButton* tamam_b = nullptr;

    // "Dosya seç…": choose and read a workbook.
    void _dosya();
    // The checked sheets, in row order.
    QList<excel::OkunanSayfa> _secili() const;
    // Rewrites the preview and enables "Aktar" while a row is checked.
    void _ozet();
    // "Aktar".
    void _aktar();

private:
    // Creates the person for "yeni" from the checked sheets; absent (after a
    // warning) when none of them has both a year and a wage.
    std::optional<qint64> _yeni_kisi(const QList<excel::OkunanSayfa>& secili);
};

// The combo's data for the new-person entry.
inline const QString YENI = QStringLiteral("yeni");

} // namespace aktar
