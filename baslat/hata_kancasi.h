// The error hook and the error log. Every error nobody handled where it
// happened ends in _hata_kancasi: it is written to the log, echoed on standard
// error and shown in the error window. Windows include this header only.
#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <utility>

class QWidget;

namespace baslat {

// ---- the error log ----

// Opens the error log for appending (yol empty: destek::HATA_KAYDI) and sends
// Qt's records of level warning and above there. A log that cannot be opened
// drops its records.
void gunluk_kur(const QString& yol = {});
// Restores the previous message handler and closes the log (for the tests).
void gunluk_kapat();
// One ERROR record: "yyyy-MM-dd HH:mm:ss,zzz ERROR <ileti>".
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
