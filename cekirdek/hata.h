// The error types of the core. Windows catch DegerHatasi and show its text;
// everything else goes to the error hook.
#pragma once

#include <QDir>
#include <QString>
#include <stdexcept>

namespace hata {

// Base of every error the core raises on purpose; what() is UTF-8.
class Hata : public std::runtime_error
{
public:
    explicit Hata(const QString& metin) : std::runtime_error(metin.toStdString()), m_metin(metin) {}
    const QString& metin() const noexcept { return m_metin; }

private:
    QString m_metin;
};

// A value the user gave (or a stored setting) that the rules refuse; the Turkish
// text is shown to the user unchanged.
class DegerHatasi : public Hata
{
public:
    using Hata::Hata;
};

// An error SQLite reported: its extended result code and message.
class VeritabaniHatasi : public Hata
{
public:
    VeritabaniHatasi(int kod, const QString& metin) : Hata(metin), m_kod(kod) {}
    int kod() const noexcept { return m_kod; }
    int temelKod() const noexcept { return m_kod & 0xff; }

private:
    int m_kod;
};

// The file at the data file's path is no longer the file the handle has open:
// it was moved, deleted or replaced while the program ran. The write was
// refused and nothing was stored. A storage error like the others (the code is
// SQLite's own for this case, SQLITE_READONLY_DBMOVED), so it reaches the error
// hook, not a window's warning box.
class DosyaDegistiHatasi : public VeritabaniHatasi
{
public:
    static constexpr int KOD = 1032;
    static inline const QString CUMLE = QStringLiteral("Veri dosyası program çalışırken taşındı, silindi ya da başka "
                                                       "bir dosyayla değiştirildi; hiçbir şey kaydedilmedi");
    explicit DosyaDegistiHatasi(const QString& yol)
        : VeritabaniHatasi(KOD, CUMLE + QStringLiteral(". Dosyayı yerine koyup programı yeniden başlatın: ") +
                                    QDir::toNativeSeparators(yol))
    {
    }
};

// The data file was written by a newer version of the program.
class YeniSurumHatasi : public Hata
{
public:
    using Hata::Hata;
};

// A stored value that cannot be read as what it must be (e.g. sema_surum).
class BicimHatasi : public Hata
{
public:
    using Hata::Hata;
};

// An operating-system error: a folder, file or registry operation that failed.
class SistemHatasi : public Hata
{
public:
    SistemHatasi(const QString& metin, const QString& yol = {}, int kod = 0) : Hata(metin), m_yol(yol), m_kod(kod) {}
    const QString& yol() const noexcept { return m_yol; }
    int kod() const noexcept { return m_kod; }

private:
    QString m_yol;
    int m_kod;
};

} // namespace hata

using hata::DegerHatasi;
