// The payments of all personnel in one list: person and date filters, the
// count and sum of what is listed, a new payment and the deletion of one.
#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QTableWidget;

namespace formlar {
class TarihKutusu;
}
namespace veri {
class Veri;
}

namespace odemeler {

class OdemelerPenceresi : public QDialog
{
    Q_OBJECT
public:
    // Built and filled once; the opener runs exec() and then reads degisti.
    explicit OdemelerPenceresi(veri::Veri& v, QWidget* ust = nullptr);

    veri::Veri& v;
    // Set by every stored add or delete; never reset.
    bool degisti = false;

    // Item data: invalid for "Tümü", else the person id.
    QComboBox* kisi = nullptr;
    formlar::TarihKutusu* bas = nullptr;
    formlar::TarihKutusu* bit = nullptr;
    // Column 0 holds the payment id under Qt::UserRole.
    QTableWidget* tablo = nullptr;
    QLabel* toplam = nullptr;

    // The table and the total from the current filter, with one read.
    void doldur();
    // Quick ranges "ay", "yil", anything else (the whole history); both dates
    // set without their change signals, then one refresh.
    void _aralik(const QString& gun);
    // "Yeni ödeme".
    void yeni();
    // "Seçili ödemeyi sil".
    void sil();
};

} // namespace odemeler
