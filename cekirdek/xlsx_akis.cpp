// The archive and the XML stream over its entries.
#include "cekirdek/xlsx_ic.h"

#include <utility>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <limits>

namespace excel {
namespace xlsx {

// The library's own words go to the error log ("zelvorant.*" records of level
// warning and above), never to the user.
Q_LOGGING_CATEGORY(xlsx_kaydi, "zelvorant.xlsx")

namespace ic {

// Being noreturn lets callers use it as the last word of a branch: code after a failed check can
// rely on the check having held, with no return value to invent.
[[noreturn]] void bicim_hatasi(const QString& metin)
{
    throw hata::BicimHatasi(metin);
}

QString bozuk(const QString& neden)
{
    return QStringLiteral("Çalışma kitabı bozuk: ") + neden;
}

// ---------------------------------------------------------------------------
// The archive.

Girdi::Girdi(const std::shared_ptr<Arsiv>& arsiv, const QString& ad) : m_arsiv(arsiv), m_ad(ad)
{
    zip_t* z = arsiv->zip.get();
    // The declared size is checked before the entry is opened, so an oversized one is refused
    // without inflating a byte. Each throw here comes while no entry handle is open, which matters
    // because the destructor does not run for a constructor that throws.
    const zip_int64_t sira = girdi_sirasi(*arsiv, ad);
    if (sira < 0)
        bicim_hatasi(bozuk(QStringLiteral("%1 bulunamadı.").arg(ad)));
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(z, zip_uint64_t(sira), 0, &st) != 0)
        bicim_hatasi(zip_hatasi(zip_error_code_zip(zip_get_error(z)), ad, zip_strerror(z)));
    // The library marks which fields it could fill in. Without a known size the limits in oku
    // still apply, to the bytes that really arrive.
    if (st.valid & ZIP_STAT_SIZE) {
        if (st.size > zip_uint64_t(EN_BUYUK_GIRDI))
            cok_buyuk();
        m_bildirilen = qint64(st.size);
    }
    m_dosya = zip_fopen_index(z, zip_uint64_t(sira), 0);
    if (!m_dosya)
        bicim_hatasi(zip_hatasi(zip_error_code_zip(zip_get_error(z)), ad, zip_strerror(z)));
}

Girdi::~Girdi()
{
    if (m_dosya)
        zip_fclose(m_dosya);
}

qint64 Girdi::oku(char* hedef, qint64 n)
{
    // Never more than one byte past the declared size: an entry that lies
    // about it is caught at once, not after the size limit was inflated.
    if (m_bildirilen >= 0)
        n = std::min(n, m_bildirilen - m_toplam + 1);
    // With 100 bytes declared and 100 already read, this asks for one more: an honest entry
    // returns 0, its end, and a longer one returns 1 and is refused below as 101 > 100.
    const zip_int64_t okunan = zip_fread(m_dosya, hedef, zip_uint64_t(n));
    if (okunan < 0)
        bicim_hatasi(zip_hatasi(zip_error_code_zip(zip_file_get_error(m_dosya)), m_ad, zip_file_strerror(m_dosya)));
    m_toplam += okunan;
    if (m_bildirilen >= 0 && m_toplam > m_bildirilen)
        bicim_hatasi(bozuk(QStringLiteral("%1 bildirdiği boyuttan büyük.").arg(m_ad)));
    if (m_toplam > EN_BUYUK_GIRDI)
        cok_buyuk();
    // Recorded before the limit check that may throw, so butceden_dus can still give back exactly
    // what this entry added to the shared count.
    m_butcede += okunan;
    // fetch_add returns the count before the addition, hence the second okunan to compare the new
    // total. The counter is shared by the entries of the archive; relaxed order is enough because
    // no other data is published through it.
    if (m_arsiv->butce->sisen.fetch_add(okunan, std::memory_order_relaxed) + okunan > EN_BUYUK_KITAP)
        bicim_hatasi(QStringLiteral("Çalışma kitabı çok büyük: açılınca 512 MiB sınırını aşıyor; okunmadı."));
    return okunan;
}

// Takes this entry's bytes off the shared count. The exchange zeroes the entry's own share, so a
// second call subtracts 0. The destructor does not do this: without a call the bytes stay counted.
void Girdi::butceden_dus()
{
    m_arsiv->butce->sisen.fetch_sub(std::exchange(m_butcede, 0), std::memory_order_relaxed);
}

void Girdi::cok_buyuk() const
{
    bicim_hatasi(QStringLiteral("Çalışma kitabındaki %1 çok büyük (256 MiB sınırı aşılıyor); okunmadı.").arg(m_ad));
}

QString zip_hatasi(int kod, const QString& girdi, const char* kutuphane_metni)
{
    // ZIP_ER_NOZIP is left out of the log because dosyadan_ac and bellekten_ac answer it
    // themselves, by looking at the file's first bytes.
    if (kod != ZIP_ER_NOZIP)
        qCWarning(xlsx_kaydi).noquote() << "libzip" << kod << (girdi.isEmpty() ? QStringLiteral("(arşiv)") : girdi)
                                        << QString::fromUtf8(kutuphane_metni);
    // Carries its own trailing blank, so the texts below join "%1" directly to the verb and still
    // read well when the error concerns the whole archive and there is no entry name.
    const QString yer = girdi.isEmpty() ? QString() : QStringLiteral("%1 ").arg(girdi);
    switch (kod) {
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
    case ZIP_ER_ENCRNOTSUPP:
        return QStringLiteral("Çalışma kitabındaki %1 parolayla şifrelenmiş; okunamadı.").arg(girdi);
    case ZIP_ER_COMPNOTSUPP:
        return QStringLiteral("Çalışma kitabındaki %1 desteklenmeyen bir yöntemle sıkıştırılmış; okunamadı.")
            .arg(girdi);
    case ZIP_ER_CRC:
        return bozuk(QStringLiteral("%1okunamadı (CRC hatası).").arg(yer));
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
        return bozuk(QStringLiteral("%1okunamadı (sıkıştırılmış veri hasarlı).").arg(yer));
    case ZIP_ER_INCONS:
        return bozuk(QStringLiteral("dosyanın zip yapısı tutarsız."));
    case ZIP_ER_EOF:
        return bozuk(QStringLiteral("dosya yarıda kesilmiş."));
    case ZIP_ER_MULTIDISK:
        return QStringLiteral("Birden çok parçaya bölünmüş zip arşivleri okunamaz.");
    case ZIP_ER_MEMORY:
        return QStringLiteral("Çalışma kitabı okunurken bellek yetmedi.");
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
    case ZIP_ER_TELL:
        return QStringLiteral("Çalışma kitabı diskten okunamadı.");
    case ZIP_ER_OPNOTSUPP:
        return QStringLiteral("Çalışma kitabı okunamadı: bu tür bir dosyada bu işlem yapılamıyor.");
    default:
        return bozuk(QStringLiteral("%1okunamadı (zip hatası %2).").arg(yer).arg(kod));
    }
}

zip_int64_t girdi_sirasi(const Arsiv& a, const QString& ad)
{
    const QByteArray ad8 = ad.toUtf8();
    // An exact match wins; the search ignoring case runs only after it fails. When both fail the
    // result is negative, which callers test for.
    const zip_int64_t sira = zip_name_locate(a.zip.get(), ad8.constData(), 0);
    return sira >= 0 ? sira : zip_name_locate(a.zip.get(), ad8.constData(), ZIP_FL_NOCASE);
}

qint64 bildirilen_boyut(const Arsiv& a, zip_int64_t sira)
{
    zip_stat_t st;
    zip_stat_init(&st);
    // A negative index is accepted, so the result of girdi_sirasi can be passed in unchecked. An
    // unknown size comes back as 0, the same as an empty entry.
    if (sira < 0 || zip_stat_index(a.zip.get(), zip_uint64_t(sira), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return 0;
    // The cap keeps an absurd declared size positive as a qint64 and lets up to four such sizes be
    // added without overflow.
    return qint64(std::min(st.size, zip_uint64_t(std::numeric_limits<qint64>::max() / 4)));
}

bool girdi_var(const Arsiv& a, const QString& ad)
{
    return girdi_sirasi(a, ad) >= 0;
}

namespace {

quint32 le32(const QByteArray& b, qsizetype i)
{
    // Each byte goes through quint8 first, since a plain char of 0x80 or more may be negative and
    // would smear ones over the higher bits. The caller must ensure that i + 3 is inside b.
    return quint32(quint8(b[i])) | quint32(quint8(b[i + 1])) << 8 | quint32(quint8(b[i + 2])) << 16 |
           quint32(quint8(b[i + 3])) << 24;
}

// Whether a compound file (the container of old .xls files and of
// password-protected workbooks) has a stream "EncryptedPackage" in its
// directory. Damaged files give false.
bool sifreli_paket_mi(QIODevice& d)
{
    // Expects the device at position 0, where the 512-byte header lies; zip_degil rewinds for
    // this.
    const QByteArray bas = d.read(512);
    if (bas.size() < 512)
        return false;
    // The sector size is stored as a power of two: 9 gives 512 bytes, 12 gives 4096. Refusing
    // other values also keeps the shift below in range.
    const int kaydirma = quint8(bas[30]) | quint8(bas[31]) << 8;
    if (kaydirma != 9 && kaydirma != 12)
        return false;
    const qint64 sektor = qint64(1) << kaydirma;
    const qint64 sektor_sayisi = d.size() / sektor;
    auto sektor_oku = [&](quint32 no) {
        // The header takes the place of one sector, so sector 0 starts at one sector size into the
        // file. A number past the end, or a sector cut short, gives an empty array, which callers
        // treat as damage.
        if (qint64(no) + 1 > sektor_sayisi || !d.seek((qint64(no) + 1) * sektor))
            return QByteArray();
        QByteArray s = d.read(sektor);
        return s.size() == sektor ? s : QByteArray();
    };
    // The sectors of the allocation table: 109 in the header, the rest in a
    // chain of DIFAT sectors.
    std::vector<quint32> fat;
    const quint32 fat_sayisi = le32(bas, 44);
    // The last of the 109 entries starts at 76 + 4 * 108 = 508 and so ends exactly with the
    // header. The declared count may be any number, so it can shorten this loop but not lengthen
    // it.
    for (int i = 0; i < 109 && fat.size() < fat_sayisi; ++i)
        fat.push_back(le32(bas, 76 + 4 * i));
    quint32 difat = le32(bas, 68);
    // Numbers from 0xFFFFFFFA up are not ordinary sectors and end the chain. The step count stops
    // a damaged chain that runs in a circle.
    for (qint64 adim = 0; difat < 0xFFFFFFFA && fat.size() < fat_sayisi && adim < sektor_sayisi; ++adim) {
        const QByteArray s = sektor_oku(difat);
        if (s.isEmpty())
            return false;
        // The last four bytes of the sector are the link to the next one, not an entry: a 512-byte
        // sector yields 127 entries and the link at 508.
        for (qint64 i = 0; i + 4 < sektor && fat.size() < fat_sayisi; i += 4)
            fat.push_back(le32(s, i));
        difat = le32(s, sektor - 4);
    }
    const qint64 sektor_basina = sektor / 4;
    // The name as stored in the directory, in UTF-16 with the low byte first. The length is given
    // because the text contains zero bytes.
    const QByteArray ad = QByteArray("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32);
    quint32 no = le32(bas, 48);
    for (qint64 adim = 0; no < 0xFFFFFFFA && adim < sektor_sayisi; ++adim) {
        const QByteArray s = sektor_oku(no);
        if (s.isEmpty())
            return false;
        for (qint64 e = 0; e + 128 <= sektor; e += 128) {
            // The stored length counts bytes and includes the two-byte terminator, so the match
            // needs 32 + 2 = 34. This rules out longer names that merely begin the same way.
            const int uzunluk = quint8(s[e + 64]) | quint8(s[e + 65]) << 8;
            if (uzunluk == ad.size() + 2 && s.mid(e, ad.size()) == ad)
                return true;
        }
        // Finds the link to the next directory sector. With 512-byte sectors a table sector holds
        // 128 links, so sector 300 is looked up in table sector 2 at link 44, byte 176.
        const qint64 fat_sira = no / sektor_basina;
        if (size_t(fat_sira) >= fat.size())
            return false;
        const QByteArray f = sektor_oku(fat[size_t(fat_sira)]);
        if (f.isEmpty())
            return false;
        no = le32(f, (no % sektor_basina) * 4);
    }
    return false;
}

// What a file that is no zip archive is told: a compound file is either a
// password-protected workbook or an old .xls.
[[noreturn]] void zip_degil(QIODevice& d)
{
    // Needs the device at its start. Both kinds of compound file share this signature, so the
    // directory has to be searched to tell them apart; a damaged one gets the .xls message.
    if (d.read(8) == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) {
        d.seek(0);
        if (sifreli_paket_mi(d))
            bicim_hatasi(QStringLiteral("Bu çalışma kitabı parolalı; Excel'de parolayı kaldırıp yeniden kaydedin."));
        bicim_hatasi(
            QStringLiteral("Bu dosya eski Excel biçiminde (.xls); Excel'de .xlsx olarak kaydedip yeniden deneyin."));
    }
    bicim_hatasi(QStringLiteral("Bu dosya bir Excel çalışma kitabı değil."));
}

} // namespace

std::shared_ptr<Arsiv> dosyadan_ac(const QString& yol)
{
    const QFileInfo bilgi(yol);
    if (!bilgi.exists())
        throw hata::SistemHatasi(QStringLiteral("Dosya bulunamadı: %1").arg(yol), yol);
    if (bilgi.isDir())
        throw hata::SistemHatasi(QStringLiteral("Bu bir klasör, dosya değil: %1").arg(yol), yol);
    // A pipe or a device would block the reader or never end.
    if (!bilgi.isFile())
        throw hata::SistemHatasi(QStringLiteral("Bu sıradan bir dosya değil: %1").arg(yol), yol);
    int kod = 0;
    zip_t* z = zip_open(QFile::encodeName(yol).constData(), ZIP_RDONLY, &kod);
    if (!z) {
        zip_error_t h;
        // Must follow zip_open closely: for codes that come from a system call it picks up the
        // current errno, which later calls could overwrite.
        zip_error_init_with_code(&h, kod);
        const int sistem = zip_error_code_system(&h);
        const QString metin = zip_hatasi(kod, {}, zip_error_strerror(&h));
        zip_error_fini(&h);
        // The file is opened a second time to see what it is instead. zip_degil does not return,
        // so the general message below is for a file that cannot be reopened.
        if (kod == ZIP_ER_NOZIP) {
            QFile f(yol);
            if (f.open(QIODevice::ReadOnly))
                zip_degil(f);
            bicim_hatasi(QStringLiteral("Bu dosya bir Excel çalışma kitabı değil."));
        }
        if (kod == ZIP_ER_OPEN || kod == ZIP_ER_READ || kod == ZIP_ER_NOENT || kod == ZIP_ER_MEMORY) {
            // The order matters: the library's own code decides first for memory and a missing
            // file, then errno singles out a denied access, and what is left is an open or a read
            // failure.
            const QString neden = kod == ZIP_ER_MEMORY  ? QStringLiteral("bellek yetmedi")
                                  : kod == ZIP_ER_NOENT ? QStringLiteral("dosya bulunamadı")
                                  : sistem == EACCES    ? QStringLiteral("erişim izni yok")
                                  : kod == ZIP_ER_OPEN  ? QStringLiteral("dosya açılamadı")
                                                        : QStringLiteral("dosya okunamadı");
            throw hata::SistemHatasi(QStringLiteral("Dosya açılamadı: %1 (%2)").arg(yol, neden), yol, kod);
        }
        bicim_hatasi(metin);
    }
    auto arsiv = std::make_shared<Arsiv>();
    arsiv->zip.reset(z);
    return arsiv;
}

std::shared_ptr<Arsiv> bellekten_ac(const QByteArray& veri)
{
    auto arsiv = std::make_shared<Arsiv>();
    // The source below neither copies nor frees the bytes, so the archive object holds them for as
    // long as the zip handle reads from them.
    arsiv->bellek = veri;
    zip_error_t h;
    zip_error_init(&h);
    zip_source_t* kaynak =
        zip_source_buffer_create(arsiv->bellek.constData(), zip_uint64_t(arsiv->bellek.size()), 0, &h);
    zip_t* z = kaynak ? zip_open_from_source(kaynak, ZIP_RDONLY, &h) : nullptr;
    if (!z) {
        // A successful open takes over the source; after a failed one it is still ours to free. If
        // creating the source failed, h already holds the reason and the same branch reports it.
        if (kaynak)
            zip_source_free(kaynak);
        const int kod = zip_error_code_zip(&h);
        const QString metin = zip_hatasi(kod, {}, zip_error_strerror(&h));
        zip_error_fini(&h);
        if (kod == ZIP_ER_NOZIP) {
            QBuffer b(&arsiv->bellek);
            b.open(QIODevice::ReadOnly);
            zip_degil(b);
        }
        bicim_hatasi(metin);
    }
    zip_error_fini(&h);
    arsiv->zip.reset(z);
    return arsiv;
}

// ---------------------------------------------------------------------------
// Rich text.

QString kacislari_coz(QString s)
{
    if (!s.contains(u"_x"))
        return s;
    QString sonuc;
    sonuc.reserve(s.size());
    const qsizetype n = s.size();
    // Exactly four hexadecimal digits: QString::toUInt would also take a
    // sign, blanks or "0x", and "_x 41_" typed into a cell would come back "A".
    const auto hane = [](QChar c) {
        const char16_t k = c.unicode();
        return k >= u'0' && k <= u'9'   ? int(k - u'0')
               : k >= u'A' && k <= u'F' ? int(k - u'A' + 10)
               : k >= u'a' && k <= u'f' ? int(k - u'a' + 10)
                                        : -1;
    };
    for (qsizetype i = 0; i < n; ++i) {
        // An escape is seven characters long, so i + 6 must still be inside the text. "_x0041_"
        // becomes "A".
        if (s[i] == u'_' && i + 6 < n && s[i + 1] == u'x' && s[i + 6] == u'_') {
            int kod = 0;
            for (qsizetype j = i + 2; j < i + 6 && kod >= 0; ++j)
                kod = hane(s[j]) < 0 ? -1 : kod * 16 + hane(s[j]);
            if (kod >= 0) {
                sonuc += QChar(char16_t(kod));
                // Together with the loop's own step this skips all seven characters, and the
                // decoded one is not scanned again: "_x005F_x0041_" gives the literal text
                // "_x0041_", not "_A".
                i += 6;
                continue;
            }
        }
        // After a failed match only the underscore is copied, so an escape starting inside the
        // rejected stretch is still found: "_x_x0041_" gives "_xA".
        sonuc += s[i];
    }
    return sonuc;
}

} // namespace ic
} // namespace xlsx
} // namespace excel
