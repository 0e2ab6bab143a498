// The overtime prompt.
#include "arayuz/formlar/mesai_suresi.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace formlar {

// Asks for an overtime duration in a modal dialog and returns it in whole minutes, or absent when
// it is not accepted. The previous minutes are shown as hours, with 0 starting at one hour, and
// the chosen hours are turned back into minutes at the end.
std::optional<int> mesai_suresi_al(QWidget* ust, const QString& baslik, qint64 onceki_dk)
{
    QDialog d(ust);
    d.setWindowTitle(QStringLiteral("Mesai süresi"));

    auto* form = new QFormLayout(&d);
    form->setContentsMargins(20, 16, 20, 14);

    // The line carries a person's name: never read as markup.
    auto* aciklama = new QLabel(baslik, &d);
    aciklama->setTextFormat(Qt::PlainText);
    form->addRow(aciklama);

    auto* saat = new QDoubleSpinBox(&d);
    saat->setRange(0.5, 16);
    saat->setSingleStep(0.5);
    // One decimal admits typed values between the half-hour steps, such as 1.3, which returns 78
    // minutes.
    saat->setDecimals(1);
    saat->setSuffix(QStringLiteral(" saat"));
    // The box brings the value into range and to the nearest tenth itself.
    saat->setValue(onceki_dk != 0 ? std::max(double(onceki_dk) / 60.0, 0.5) : 1.0);
    form->addRow(QStringLiteral("Mesai"), saat);

    auto* dugmeler = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    dugmeler->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Tamam"));
    dugmeler->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Vazgeç"));
    QObject::connect(dugmeler, &QDialogButtonBox::accepted, &d, [&d] { d.accept(); });
    QObject::connect(dugmeler, &QDialogButtonBox::rejected, &d, [&d] { d.reject(); });
    form->addRow(dugmeler);

    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    // A tenth of an hour is 6 minutes, so rounding only removes floating-point error. Minutes come
    // back in multiples of 6: a previous 100 shows as 1.7 and is returned as 102.
    return qRound(saat->value() * 60);
}

} // namespace formlar
