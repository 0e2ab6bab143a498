// The steps of the program's start, one function each so the tests can run
// them: the application object, the single-instance channel, the database
// opening and start with Windows. The error hook and the log are in
// hata_kancasi.h.
#pragma once

#include "baslat/hata_kancasi.h"
#include "cekirdek/veri.h"

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QLocalServer;

namespace baslat {

inline const QString UYGULAMA_KIMLIGI = QStringLiteral("Tovrekan.Zelvorant Vodeder");
inline const QString UYGULAMA_ADI = QStringLiteral("Zelvorant Vodeder");
inline const QString KURULUS_ADI = QStringLiteral("Zelvorant");
inline const QString ARKA = QStringLiteral("--arka");
// The whole message of a second start: no terminator, no answer.
inline const QByteArray GOSTER = QByteArrayLiteral("goster");
inline constexpr int BAGLANTI_MS = 400;
inline constexpr int YAZMA_MS = 400;

// ---- before main's steps ----

// Opens the standard descriptors 0 to 2 that the process was started without
// (a desktop launcher may close them) on the null device, so that the error
// log, opened next, can never become standard error: the hook's echo and Qt's
// console messages would land in it. Returns how many were opened.
int standart_akislari_onar();

// The explicit application user model id, so the task bar groups our windows.
// Windows only; false where the system has no such call or it fails.
bool uygulama_kimligini_ayarla();

// Step 3: the application object. Named, keeps running without windows, and no
// error thrown by an event handler, timer or slot crosses the event loop.
class Uygulama : public QApplication
{
    Q_OBJECT
public:
    Uygulama(int& argc, char** argv);
    bool notify(QObject* alici, QEvent* olay) override;
};

// ---- the steps ----

// After step 3, before the first window: Qt's own texts (standard buttons,
// "Show Details...", the file dialog) in the default locale's language, from
// qtbase_<language>.qm in "translations" beside the program (where the Windows
// package ships it), else in Qt's own translations folder. Without either,
// Qt's English stays. Loading again replaces the earlier catalogue. Returns
// the file loaded, empty when none.
inline const QString CEVIRI_KLASORU = QStringLiteral("translations");
QString ceviri_yukle(QCoreApplication& app);

// Whether "--arka" is among the arguments after the program path (exact match).
bool arka_mi(const QStringList& argumanlar);

// The single-instance channel of a data file: "ZelvorantRirevor-" and the first
// 12 hex digits of the SHA-1 of the case-normalised path.
QString _sunucu_adi(const QString& veri_yolu);

// Step 5: hands over to a running instance ("goster"); true when one accepted.
bool devret(const QString& ad, int baglanti_ms = BAGLANTI_MS, int yazma_ms = YAZMA_MS);

// Step 7: the database, or null after the critical box has been shown.
std::unique_ptr<veri::Veri> veriyi_ac(const QString& yol);

// Step 9: the start-with-Windows value in line with "windows_ile_baslat"; a
// registry error is logged as "baslangic" and the start goes on.
void windows_ile_baslat(veri::Veri& v);

// Step 10: removes a stale listener, listens (only this user may connect) and
// calls goster once for every arrival of data. A failure to listen is ignored.
std::unique_ptr<QLocalServer> dinlemeye_basla(const QString& ad, std::function<void()> goster);
// The server's new-connection handler.
void _yeni_baglanti(QLocalServer& sunucu, const std::function<void()>& goster);

// The version check's text chooser: always Turkish.
QString yaz(const QString& tr, const QString& en);

} // namespace baslat
