/*
 * Turns an error text into a report folder with a text file and, when a window is given, a
 * screenshot, then offers to mail it. hata_penceresi drives this: rapor_olustur writes the files
 * and returns their paths and a summary, and eposta_baglantisi builds a mailto link from them.
 * Such a link carries no attachments, so the draft asks the user to add the files. The report root
 * and the log path are shared state behind a mutex, where an empty override means the default.
 */
#include "destek.h"

#include "arayuz/kutular.h"

#include "baslat/platform.h"
#include "cekirdek/hata.h"
#include "cekirdek/hesap.h"
#include "cekirdek/veri.h"
#include "surum.h"
#include "yapilandirma.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QMutex>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>
#include <QWidget>

namespace destek {

namespace {

QString ev_yolu(const QString& ad)
{
    return QDir::toNativeSeparators(QDir::homePath() + QLatin1Char('/') + ad);
}

// Guards both override paths. kok and kayit return copies made while the lock is still held, so a
// later yollari_ayarla cannot change a string in a caller's hands.
QMutex yol_kilidi;
// A local static is built at its first use, so it is ready even for a call made while other
// globals are still being initialised.
QString& kok_yolu()
{
    static QString y;
    return y;
}
QString& kayit_yolu()
{
    static QString y;
    return y;
}

QString kok()
{
    QMutexLocker k(&yol_kilidi);
    return kok_yolu().isEmpty() ? KLASOR : kok_yolu();
}

QString kayit()
{
    QMutexLocker k(&yol_kilidi);
    return kayit_yolu().isEmpty() ? HATA_KAYDI : kayit_yolu();
}

// The last KAYIT_SATIRI lines of the error log with all line ends made \n. A log that is missing
// or cannot be read gives an empty string, so the report is written without it.
QString kayit_kuyrugu()
{
    QFile f(kayit());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bayt = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return {};
    QString metin = QString::fromUtf8(bayt); // undecodable bytes become U+FFFD
    metin.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    metin.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList satirlar = metin.split(QLatin1Char('\n'));
    // "a\nb\n" splits into "a", "b" and "". Left in, the empty piece would take the place of a
    // real line in the count below.
    if (!satirlar.isEmpty() && satirlar.constLast().isEmpty())
        satirlar.removeLast(); // the end of the last line, not a line of its own
    if (satirlar.size() > KAYIT_SATIRI)
        satirlar = satirlar.mid(satirlar.size() - KAYIT_SATIRI);
    return satirlar.join(QLatin1Char('\n'));
}

// Walks back from the end to the last line that is not blank: "Error:\n  step\nno file" gives "no
// file". A text of nothing but white space gives "hata", so the mail subject has a summary even
// then.
QString ozet_cikar(const QString& metin)
{
    static const QRegularExpression ayirici(QStringLiteral("\r\n|[\n\r\v\f\x1c\x1d\x1e\u0085\u2028\u2029]"));
    const QStringList satirlar = metin.trimmed().split(ayirici);
    for (auto it = satirlar.crbegin(); it != satirlar.crend(); ++it)
        if (!it->trimmed().isEmpty())
            // Hide first: a cut inside the home path would leave part of the user's name.
            return hesap::ilk_karakterler(_gizle(*it), OZET_UZUNLUK);
    return QStringLiteral("hata");
}

// A new folder for every report, also for two in the same second.
QString klasor_ac(const QString& kok_klasor, const QString& ad)
{
    QDir kokd(kok_klasor);
    if (!kokd.mkpath(QStringLiteral(".")))
        throw hata::SistemHatasi(QStringLiteral("Rapor klasörü oluşturulamadı: ") + kok_klasor, kok_klasor);
    for (int n = 1; n <= 1000; ++n) {
        const QString aday = n == 1 ? ad : ad + QLatin1Char('_') + QString::number(n);
        // mkdir both tests and claims the name, so two processes cannot end up with the same
        // folder. It also fails when the name is taken; exists tells that case, where the next
        // number is tried (rapor_..., then rapor_..._2), from a real failure, which ends the loop
        // and throws.
        if (kokd.mkdir(aday))
            return QDir::toNativeSeparators(kokd.filePath(aday));
        if (!kokd.exists(aday))
            break;
    }
    throw hata::SistemHatasi(QStringLiteral("Rapor klasörü oluşturulamadı: ") + kokd.filePath(ad), kokd.filePath(ad));
}

// Asks the disk each time, so a picture removed since the report was made is not announced in the
// mail.
bool resimli(const HataRaporu& r)
{
    return r.resim_yolu && QFileInfo(*r.resim_yolu).isFile();
}

QString ekle_satiri(const HataRaporu& r)
{
    return resimli(r) ? QStringLiteral("(hata_raporu.txt ve ekran.png dosyalarını bu e-postaya ekleyin)")
                      : QStringLiteral("(hata_raporu.txt dosyasını bu e-postaya ekleyin)");
}

// Subject and body must pass through kodla: a bare & in the text would start a new field and a #
// would cut the link short.
QString mailto(const QString& adres, const QString& konu, const QString& govde)
{
    return QStringLiteral("mailto:") + adres + QStringLiteral("?subject=") + kodla(konu) + QStringLiteral("&body=") +
           kodla(govde);
}

} // namespace

const QString KLASOR = ev_yolu(QStringLiteral("Zelvorant_Rirevor_hata_raporlari"));
const QString HATA_KAYDI = ev_yolu(QStringLiteral(".zelvorant_rirevor_hata.log"));
const QString DESTEK_EPOSTA = QStringLiteral(ZELVORANT_DESTEK_EPOSTA);
const QMap<QString, QString> KITAP = {
    {QStringLiteral("tr"), QStringLiteral("Zelvorant_Rirevor_Kullanim_Kitapcigi.pdf")},
};

void yollari_ayarla(const QString& klasor, const QString& kayit_dosyasi)
{
    QMutexLocker k(&yol_kilidi);
    kok_yolu() = klasor;
    kayit_yolu() = kayit_dosyasi;
}

QString _gizle(const QString& metin)
{
    const QString ev = QDir::toNativeSeparators(QDir::homePath());
    // A home this short is a root such as "/" or "C:\"; replacing "/" would turn each slash in the
    // text into ~.
    if (ev.size() <= 3)
        return metin;
    QString s = metin;
    s.replace(ev, QStringLiteral("~"));
    // On Windows a path may also be written with forward slashes, so C:\Users\x\a and C:/Users/x/a
    // both need hiding. Elsewhere the two forms are equal and the second pass finds nothing.
    QString ileri = ev;
    ileri.replace(QLatin1Char('\\'), QLatin1Char('/'));
    s.replace(ileri, QStringLiteral("~"));
    return s;
}

QString _surum()
{
    try {
        return surum::SURUM.isEmpty() ? QStringLiteral("?") : surum::SURUM;
    } catch (...) {
        return QStringLiteral("?");
    }
}

// Throws when the folder or the text file cannot be written, while a failed screenshot only leaves
// resim_yolu unset. The text is written first, so it is already on disk when the window is
// grabbed.
HataRaporu rapor_olustur(const QString& metin, QWidget* pencere, const QString& klasor)
{
    const QString kok_klasor = klasor.isEmpty() ? kok() : klasor;
    // Read once, so the folder name and the time inside the report agree.
    const QDateTime an = veri::su_an();

    HataRaporu r;
    r.klasor = klasor_ac(kok_klasor, QStringLiteral("rapor_") + an.toString(QStringLiteral("yyyyMMdd_HHmmss")));
    r.metin_yolu = QDir::toNativeSeparators(QDir(r.klasor).filePath(QStringLiteral("hata_raporu.txt")));

    const platform::Sistem s = platform::sistem();
    // The error text and the log tail can both hold paths under the user's home, so each goes
    // through _gizle before it is joined in.
    const QStringList satirlar = {
        QStringLiteral("Zelvorant Vodeder ") + _surum() + QStringLiteral(" — hata raporu"),
        QStringLiteral("Zaman: ") + an.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
        QStringLiteral("Sistem: ") + s.ad + QLatin1Char(' ') + s.surum + QStringLiteral(" (") + s.tam_surum +
            QStringLiteral(") ") + s.makine,
        QStringLiteral("Qt: ") + QString::fromLatin1(qVersion()) + QStringLiteral("  ·  paketli: ") +
            (ZELVORANT_PAKETLI_DERLEME ? QStringLiteral("True") : QStringLiteral("False")) +
            QStringLiteral("  ·  dil: tr"),
        QString(),
        QStringLiteral("== Hata =="),
        _gizle(metin.trimmed()),
        QString(),
        QStringLiteral("== Son kayıtlar =="),
        _gizle(kayit_kuyrugu().trimmed()),
    };
    {
        QFile f(r.metin_yolu);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            throw hata::SistemHatasi(QStringLiteral("Hata raporu yazılamadı: ") + r.metin_yolu, r.metin_yolu);
        const QByteArray bayt = (satirlar.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
        // write may only fill a buffer, so a full disk can show as late as the flush or the close;
        // that is why the error is asked for again after close.
        if (f.write(bayt) != bayt.size() || !f.flush())
            throw hata::SistemHatasi(QStringLiteral("Hata raporu yazılamadı: ") + r.metin_yolu, r.metin_yolu);
        f.close();
        if (f.error() != QFileDevice::NoError)
            throw hata::SistemHatasi(QStringLiteral("Hata raporu yazılamadı: ") + r.metin_yolu, r.metin_yolu);
    }

    if (pencere) {
        try {
            const QString resim = QDir::toNativeSeparators(QDir(r.klasor).filePath(QStringLiteral("ekran.png")));
            // The path is set only after a successful save; resimli reads an unset path as no
            // picture, and the dialog and mail texts follow from that.
            if (pencere->grab().save(resim, "PNG"))
                r.resim_yolu = resim;
        } catch (...) {
            // A report without a picture is still a report.
        }
    }

    r.ozet = ozet_cikar(metin);
    return r;
}

// Returns the report whichever button closed the box, or nullopt when none could be written. elle
// changes just the icon, title and text.
std::optional<HataRaporu> hata_penceresi(QWidget* parent, const QString& metin, const QString& destek, bool elle)
{
    QWidget* resim_penceresi = parent ? parent->window() : nullptr;
    std::optional<HataRaporu> rapor;
    // Made before the message box exists, so the box does not cover the window in the picture. A
    // failure here must not hide the error being reported: the box is then shown with its close
    // button alone.
    try {
        rapor = rapor_olustur(metin, resim_penceresi);
    } catch (...) {
        rapor.reset();
    }

    QMessageBox kutu(parent);
    kutu.setIcon(elle ? QMessageBox::Information : QMessageBox::Critical);
    kutu.setWindowTitle(elle ? QStringLiteral("Zelvorant Vodeder — destek")
                             : QStringLiteral("Zelvorant Vodeder — hata"));
    kutu.setText(elle ? QStringLiteral("Destek için rapor hazırlandı.")
                      : QStringLiteral("Beklenmeyen bir hata oldu. Çalışmanızı kaydetmeniz önerilir."));
    if (rapor) {
        const QString hazir = resimli(*rapor) ? QStringLiteral("Hata raporu ve ekran görüntüsü hazırlandı. ")
                                              : QStringLiteral("Hata raporu hazırlandı. ");
        kutu.setInformativeText(hazir +
                                QStringLiteral("\"Destek'e gönder\" e-posta taslağı açar; rapor dosyalarını "
                                               "e-postaya ekleyip gönderin.\n\nRapor: ") +
                                _gizle(rapor->klasor));
    }
    kutu.setDetailedText(hesap::son_karakterler(metin, AYRINTI_UZUNLUK));
    kutular::duz_metin(kutu);

    // Both stay null without a report. The checks of basilan below keep a null clicked button from
    // comparing equal to them.
    QPushButton* gonder = nullptr;
    QPushButton* klasor = nullptr;
    if (rapor) {
        gonder = kutu.addButton(QStringLiteral("Destek'e gönder"), QMessageBox::AcceptRole);
        klasor = kutu.addButton(QStringLiteral("Klasörü aç"), QMessageBox::ActionRole);
    }
    kutu.addButton(QStringLiteral("Kapat"), QMessageBox::RejectRole);
    kutu.exec();

    QAbstractButton* basilan = kutu.clickedButton();
    if (rapor && basilan && basilan == gonder) {
        platform::ac(QUrl(eposta_baglantisi(*rapor, destek)));
        platform::ac(QUrl::fromLocalFile(rapor->klasor));
    } else if (rapor && basilan && basilan == klasor) {
        platform::ac(QUrl::fromLocalFile(rapor->klasor));
    }
    return rapor;
}

QString eposta_adresi(const QString& destek)
{
    return destek.isEmpty() ? DESTEK_EPOSTA : destek;
}

// Percent-encodes the UTF-8 bytes, leaving ASCII letters, digits and _ . - ~ / as they are. A
// space becomes %20, not +, which mail programs would show as a plus sign; a line feed becomes
// %0A.
QString kodla(const QString& metin)
{
    static const char onaltilik[] = "0123456789ABCDEF";
    const QByteArray bayt = metin.toUtf8();
    QString s;
    // The worst case is three characters for each byte, so the string does not grow again in the
    // loop.
    s.reserve(bayt.size() * 3);
    for (const char c : bayt) {
        // char may be signed; without the cast a byte above 0x7F would be negative and so would
        // the table index from b >> 4.
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '_' || b == '.' ||
            b == '-' || b == '~' || b == '/') {
            s += QLatin1Char(static_cast<char>(b));
        } else {
            s += QLatin1Char('%');
            // High half first: "ş" is the bytes C5 9F; for C5 the halves are 12 and 5, so the
            // result is %C5%9F.
            s += QLatin1Char(onaltilik[b >> 4]);
            s += QLatin1Char(onaltilik[b & 0xF]);
        }
    }
    return s;
}

// The link carries the summary and the folder path but not the report text, which is left to the
// attachment. The summary is cut once more to KONU_OZET_UZUNLUK for the subject.
QString eposta_baglantisi(const HataRaporu& rapor, const QString& destek)
{
    const QString konu = QStringLiteral("Zelvorant Vodeder ") + _surum() + QStringLiteral(" hata raporu: ") +
                         hesap::ilk_karakterler(rapor.ozet, KONU_OZET_UZUNLUK);
    const QStringList satirlar = {
        QStringLiteral("Merhaba,"),
        QString(),
        resimli(rapor) ? QStringLiteral("Zelvorant Vodeder'de bir hata oldu. Hata raporu ve ekran görüntüsü ektedir.")
                       : QStringLiteral("Zelvorant Vodeder'de bir hata oldu. Hata raporu ektedir."),
        QString(),
        QStringLiteral("Ne yapıyordum (kısaca):"),
        QString(),
        QString(),
        QStringLiteral("Rapor klasörü: ") + _gizle(rapor.klasor),
        ekle_satiri(rapor),
    };
    return mailto(eposta_adresi(destek), konu, satirlar.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

// A support request typed by the user, with or without a report. Without one the folder and
// attachment lines are left out; an empty eposta is shown as "-" and an empty adres means
// DESTEK_EPOSTA.
QString talep_baglantisi(const QString& konu, const QString& aciklama, const QString& eposta,
                         const std::optional<HataRaporu>& rapor, const QString& adres)
{
    const QString v = _surum();
    QStringList satirlar = {
        QStringLiteral("Konu: ") + konu,
        QStringLiteral("Dönüş e-postası: ") + (eposta.isEmpty() ? QStringLiteral("-") : eposta),
        QStringLiteral("Program: Zelvorant Vodeder ") + v,
        QString(),
        aciklama.trimmed(),
        QString(),
    };
    if (rapor) {
        satirlar << QStringLiteral("Rapor klasörü: ") + _gizle(rapor->klasor) << ekle_satiri(*rapor);
    }
    return mailto(eposta_adresi(adres), QStringLiteral("Zelvorant Vodeder ") + v + QStringLiteral(" — ") + konu,
                  satirlar.join(QLatin1Char('\n')));
}

std::optional<QString> kitapcik_yolu(const QString& dl, const std::optional<QStringList>& tabanlar)
{
    // A language without a booklet of its own gets the "tr" one, so ad is not empty for an unknown
    // code.
    const QString ad = KITAP.value(dl, KITAP.value(QStringLiteral("tr")));
    QStringList tabanlar_;
    if (tabanlar) {
        // A list that is given replaces the default places even when it is empty, and then nothing
        // is found.
        tabanlar_ = *tabanlar;
    } else {
        const QString program = QCoreApplication::applicationDirPath();
        tabanlar_ << program << QDir::cleanPath(program + QStringLiteral("/.."));
    }
    for (const QString& taban : tabanlar_) {
        // On a case-sensitive file system these are two different folders. Bases are tried in
        // their order and the first regular file wins.
        for (const QString& alt : {QStringLiteral("Kitapcik"), QStringLiteral("kitapcik")}) {
            const QString yol = QDir(taban).filePath(alt + QLatin1Char('/') + ad);
            if (QFileInfo(yol).isFile())
                return QDir::toNativeSeparators(yol);
        }
    }
    return std::nullopt;
}

} // namespace destek
