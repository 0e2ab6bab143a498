// Small fixtures shared by the tests.
#pragma once

#include "cekirdek/veri.h"

#include <QDebug>

#include <QDateTime>
#include <QTemporaryDir>

#include <memory>

namespace test {

// Runs f, expecting a value error with exactly this text; says what came instead.
template <class F> bool hata_metni(F f, const QString& beklenen)
{
    try {
        f();
    } catch (const DegerHatasi& e) {
        if (e.metin() == beklenen)
            return true;
        qWarning() << "beklenen" << beklenen << "gelen" << e.metin();
        return false;
    }
    qWarning() << "hata gelmedi, beklenen" << beklenen;
    return false;
}

// Pins the core's clock for the lifetime of the object.
class SabitSaat
{
public:
    explicit SabitSaat(const QDateTime& an);
    explicit SabitSaat(const QString& iso); // "2026-03-04 10:00:00" or "2026-03-04T10:00:00"
    ~SabitSaat();
    void ayarla(const QDateTime& an);

private:
    std::shared_ptr<QDateTime> m_an;
};

// A fresh data file in a temporary folder.
class GeciciVeri
{
public:
    GeciciVeri();
    veri::Veri& v() { return *m_v; }
    veri::Veri* operator->() { return m_v.get(); }
    QString klasor() const { return m_klasor.path(); }
    QString yol() const;
    // Closes and opens the file again.
    void yeniden_ac();

private:
    QTemporaryDir m_klasor;
    std::unique_ptr<veri::Veri> m_v;
};

} // namespace test
