// The error hook and the error log. Every error nobody handled where it
// happened ends in _hata_kancasi: it is written to the log, echoed on standard
// error and shown in the error window. Windows include this header only.
#pragma once

#include <QLoggingCategory>
#include <QString>

#include <exception>
#include <functional>
#include <utility>

class QWidget;

namespace baslat {

// ---- the error log ----

// The log holds only the program's own records: the hook's, kayit_yaz's, and
// those of level warning and above sent through this category ("zelvorant",
// or a sub-category "zelvorant.<name>"), e.g. qCWarning(baslat::gunluk_kategorisi).
// Everything else that passes through Qt's message handler (qWarning() of the
// "default" category, Qt's own "qt.*" categories, other libraries) stays on
// the console.
inline constexpr char KATEGORI[] = "zelvorant";
Q_DECLARE_LOGGING_CATEGORY(gunluk_kategorisi)

// Opens the error log for appending (yol empty: destek::HATA_KAYDI) and puts
// the message handler in front of the previous one, which still gets every
// message. A log that cannot be opened drops its records.
void gunluk_kur(const QString& yol = {});
// Restores the previous message handler and closes the log (for the tests).
void gunluk_kapat();
// One ERROR record: "yyyy-MM-dd HH:mm:ss,zzz ERROR <ileti>". Written straight
// to the file: no logging rule or message handler can hold it back.
void kayit_yaz(const QString& ileti);

// ---- the error hook ----

// The demangled class of an error and its message.
struct HataBilgisi
{
    QString tur;
    QString ileti;
};
HataBilgisi hata_bilgisi(std::exception_ptr e);
// The error text: where it was caught, then "<tur>: <ileti>"; ends with a line break.
QString hata_metni(const QString& tur, const QString& ileti, const QString& iz = {});

// Logs the error, echoes it on standard error when there is one and shows the
// error window (unless one is already open: then it is only logged). Never throws.
void _hata_kancasi(const QString& tur, const QString& deger, const QString& iz);
void _hata_kancasi(std::exception_ptr e, const QString& iz = {});

// Step 1: what escapes everything else (a thread, a destructor) is logged before
// the process ends. The event loop's errors are caught by Uygulama::notify.
void kancayi_kur();

// The window the hook opens; tests put a stand-in there. An empty function
// restores destek::hata_penceresi.
using HataPenceresi = std::function<void(QWidget* ust, const QString& metin)>;
void hata_penceresi_ayarla(HataPenceresi pencere);

// For callbacks that may run outside Qt's event delivery: an escaping error
// goes to the hook instead of ending the process.
template <class F> auto korumali(F f, QString iz = {})
{
    return [f = std::move(f), iz = std::move(iz)](auto&&... a) {
        try {
            f(std::forward<decltype(a)>(a)...);
        } catch (...) {
            _hata_kancasi(std::current_exception(), iz);
        }
    };
}

} // namespace baslat
