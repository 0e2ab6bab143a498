/*
 * Installs a clock callback that shares one QDateTime with its owner, so ayarla moves the core's
 * time at once; the data file is built inside the temporary folder declared before it.
 */
#include "yardimci.h"

namespace test {

SabitSaat::SabitSaat(const QDateTime& an) : m_an(std::make_shared<QDateTime>(an))
{
    auto p = m_an;
    veri::saat_ayarla([p] { return *p; });
}

SabitSaat::SabitSaat(const QString& iso) : SabitSaat(QDateTime::fromString(QString(iso).replace(' ', 'T'), Qt::ISODate))
{
}

SabitSaat::~SabitSaat()
{
    veri::saat_ayarla({});
}

void SabitSaat::ayarla(const QDateTime& an)
{
    *m_an = an;
}

GeciciVeri::GeciciVeri() : m_v(std::make_unique<veri::Veri>(m_klasor.filePath(QStringLiteral("rirevor.zvrk")))) {}

QString GeciciVeri::yol() const
{
    return m_klasor.filePath(QStringLiteral("rirevor.zvrk"));
}

void GeciciVeri::yeniden_ac()
{
    // Closing first keeps two handles off the same file.
    m_v.reset();
    m_v = std::make_unique<veri::Veri>(yol());
}

} // namespace test
