// A small read-only XLSX reader: just what the old wage sheets need. The
// archive is read with libzip, the XML with QXmlStreamReader fed chunk by
// chunk; worksheets are streamed row by row, so a huge sheet is never held in
// memory.
#pragma once

#include "cekirdek/hata.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <array>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace excel {

// An elapsed time from a cell with an [h]-style format.
struct Sure
{
    qint64 ms = 0;
    bool operator==(const Sure&) const = default;
};

// One cell as stored: empty, text (a formula as "=" + its text), integer,
// real, truth value, date-time, date, time of day or duration.
using HucreDegeri = std::variant<std::monostate, QString, qint64, double, bool, QDateTime, QDate, QTime, Sure>;

inline bool bos_mu(const HucreDegeri& d)
{
    return std::holds_alternative<std::monostate>(d);
}

// Plain text form: text unchanged, integers in digits, reals in their shortest
// round-trip form with a fraction part, "True"/"False", "YYYY-MM-DD HH:MM:SS",
// "YYYY-MM-DD", "HH:MM:SS", durations as "H:MM:SS" (hours may pass 24, a
// negative one starts with "-"). Never depends on the locale.
QString duz_metin(const HucreDegeri& d);
// The real's part of the above: 2.0, 2.5, 1e+16, 1.5e-05.
QString gercek_metin(double x);

// Columns A..BH; cells further right are never delivered.
inline constexpr int SUTUN_SAYISI = 60;
using Satir = std::array<HucreDegeri, SUTUN_SAYISI>;

// Anything that hands out one worksheet's rows from row 1 on, gaps filled.
class SatirKaynagi
{
public:
    virtual ~SatirKaynagi() = default;
    virtual QString ad() const = 0;
    // The declared last row, absent when the sheet declares none. The
    // declaration is only advice: once a stored row past it is met (the reader
    // looks right after handing out the declared last row) it is absent too,
    // so a caller that reads to it asks again after each row.
    virtual std::optional<int> son_satir() const = 0;
    // The next row (1, 2, ...) into `satir`; false after the last stored row.
    virtual bool sonraki(Satir& satir) = 0;
};

namespace xlsx {

// No single archive entry is inflated beyond this; a larger one is refused.
inline constexpr qint64 EN_BUYUK_GIRDI = qint64(256) * 1024 * 1024;

class Kitap;
struct Arsiv;
struct KitapVerisi;

// A worksheet being streamed; it keeps the archive open while it lives.
class Sayfa final : public SatirKaynagi
{
public:
    ~Sayfa() override;
    Sayfa(Sayfa&&) noexcept;
    Sayfa& operator=(Sayfa&&) = delete;

    QString ad() const override;
    std::optional<int> son_satir() const override;
    bool sonraki(Satir& satir) override;
    // Reads the rest of the worksheet's entry without looking at it, so that
    // its checksum is tested; later calls to sonraki() give false. An error
    // met while looking past the declared last row is raised here.
    void sonuna_kadar_oku();

private:
    friend class Kitap;
    struct Ic;
    explicit Sayfa(std::unique_ptr<Ic> ic);
    std::unique_ptr<Ic> m;
};

struct SayfaBilgisi
{
    QString ad;
    QString girdi; // archive entry of the worksheet XML
    bool gizli = false;
};

// A workbook opened read-only; formulas are never evaluated. The constructor
// reads the package's relationships, the sheet list, the styles and the shared
// strings; errors are hata::SistemHatasi (the file) or hata::BicimHatasi (the
// content), with a Turkish text that can be shown to the user.
class Kitap
{
public:
    explicit Kitap(const QString& yol);
    // A package held in memory (the fuzz target and tests use it).
    static Kitap bellekten(const QByteArray& veri);
    ~Kitap();
    Kitap(Kitap&&) noexcept;
    Kitap& operator=(Kitap&&) = delete;

    // Worksheets in workbook order, hidden ones included; chart sheets and
    // other non-worksheets are left out.
    const std::vector<SayfaBilgisi>& sayfalar() const;
    bool tarih1904() const;
    Sayfa ac(int sira);
    // The same book opened once more (sharing what is already read), for a
    // worker thread of its own: one archive handle must not serve two threads.
    Kitap ikiz() const;
    // Lets go of the archive (closed once no open sheet needs it); later calls
    // to ac() are refused. The destructor does the same.
    void kapat();

private:
    struct Ic;
    Kitap();
    std::unique_ptr<Ic> m;
};

// Turns a formula written for (satir0, sutun0) into the one for (satir, sutun)
// by moving its relative references; used for shared formulas. References that
// would fall off the sheet become #REF!.
QString formul_kaydir(const QString& formul, int satir0, int sutun0, int satir, int sutun);

// Number format code → what it shows a number as.
enum class BicimTuru : quint8 { Sayi, Tarih, Sure };
BicimTuru bicim_turu(QStringView kod);
BicimTuru yerlesik_bicim_turu(int id);

} // namespace xlsx
} // namespace excel
