// The payment dialog: checks one payment's entries and leaves them in members;
// the opener stores the payment.
#pragma once

#include "cekirdek/personel.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>

#include <optional>

class QComboBox;
class QLineEdit;

namespace formlar {

class TarihKutusu;

class OdemeFormu : public QDialog
{
    Q_OBJECT
public:
    // kisiler (also an empty list) adds the person row; kalan (also 0) shows the
    // remaining balance as information.
    explicit OdemeFormu(const std::optional<QString>& kisi_adi = std::nullopt, QWidget* ust = nullptr,
                        const std::optional<QList<personel::PersonelKaydi>>& kisiler = std::nullopt,
                        std::optional<qint64> kalan = std::nullopt);

    QComboBox* k = nullptr; // the person list; null without kisiler. The opener may make an entry current.
    TarihKutusu* t = nullptr;
    QLineEdit* y = nullptr;
    QComboBox* s = nullptr;
    QLineEdit* a = nullptr;

    // Results, set just before accept().
    std::optional<qint64> pid; // the chosen person; absent without kisiler
    QDate tarih;
    qint64 tutar = 0; // kuruş, above 0
    QString sekil;    // one of odeme::SEKILLER
    QString aciklama; // trimmed, possibly empty

    // "Kaydet": the checks in form order; the first failure is shown and the
    // dialog stays open.
    void _tamam();
};

} // namespace formlar
