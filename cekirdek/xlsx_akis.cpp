// The archive and the XML stream over its entries.
#include "cekirdek/xlsx_ic.h"

#include <QFile>
#include <QFileInfo>

namespace excel {
namespace xlsx {
namespace ic {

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
    const QByteArray ad8 = ad.toUtf8();
    zip_int64_t sira = zip_name_locate(z, ad8.constData(), 0);
    if (sira < 0)
        sira = zip_name_locate(z, ad8.constData(), ZIP_FL_NOCASE);
    if (sira < 0)
        bicim_hatasi(bozuk(QStringLiteral("%1 bulunamadı.").arg(ad)));
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(z, zip_uint64_t(sira), 0, &st) != 0)
        bicim_hatasi(bozuk(QStringLiteral("%1 okunamadı (%2).").arg(ad, QString::fromUtf8(zip_strerror(z)))));
    if ((st.valid & ZIP_STAT_SIZE) && st.size > zip_uint64_t(EN_BUYUK_GIRDI))
        cok_buyuk();
    m_dosya = zip_fopen_index(z, zip_uint64_t(sira), 0);
    if (!m_dosya)
        bicim_hatasi(bozuk(QStringLiteral("%1 açılamadı (%2).").arg(ad, QString::fromUtf8(zip_strerror(z)))));
}

Girdi::~Girdi()
{
    if (m_dosya)
        zip_fclose(m_dosya);
}

qint64 Girdi::oku(char* hedef, qint64 n)
{
    const zip_int64_t okunan = zip_fread(m_dosya, hedef, zip_uint64_t(n));
    if (okunan < 0) {
        zip_error_t* h = zip_file_get_error(m_dosya);
        const bool crc = zip_error_code_zip(h) == ZIP_ER_CRC;
        bicim_hatasi(
            bozuk(crc ? QStringLiteral("%1 okunamadı (CRC hatası).").arg(m_ad)
                      : QStringLiteral("%1 okunamadı (%2).").arg(m_ad, QString::fromUtf8(zip_file_strerror(m_dosya)))));
    }
    m_toplam += okunan;
    if (m_toplam > EN_BUYUK_GIRDI)
        cok_buyuk();
    return okunan;
}

void Girdi::cok_buyuk() const
{
    bicim_hatasi(QStringLiteral("Çalışma kitabındaki %1 çok büyük (256 MiB sınırı aşılıyor); okunmadı.").arg(m_ad));
}

bool girdi_var(const Arsiv& a, const QString& ad)
{
    const QByteArray ad8 = ad.toUtf8();
    return zip_name_locate(a.zip.get(), ad8.constData(), 0) >= 0 ||
           zip_name_locate(a.zip.get(), ad8.constData(), ZIP_FL_NOCASE) >= 0;
}

std::shared_ptr<Arsiv> dosyadan_ac(const QString& yol)
{
    const QFileInfo bilgi(yol);
    if (!bilgi.exists())
        throw hata::SistemHatasi(QStringLiteral("Dosya bulunamadı: %1").arg(yol), yol);
    if (bilgi.isDir())
        throw hata::SistemHatasi(QStringLiteral("Bu bir klasör, dosya değil: %1").arg(yol), yol);
    int kod = 0;
    zip_t* z = zip_open(QFile::encodeName(yol).constData(), ZIP_RDONLY, &kod);
    if (!z) {
        zip_error_t h;
        zip_error_init_with_code(&h, kod);
        const QString neden = QString::fromUtf8(zip_error_strerror(&h));
        zip_error_fini(&h);
        if (kod == ZIP_ER_NOZIP)
            bicim_hatasi(QStringLiteral("Bu dosya bir Excel çalışma kitabı değil."));
        if (kod == ZIP_ER_OPEN || kod == ZIP_ER_READ || kod == ZIP_ER_NOENT || kod == ZIP_ER_MEMORY)
            throw hata::SistemHatasi(QStringLiteral("Dosya açılamadı: %1 (%2)").arg(yol, neden), yol, kod);
        bicim_hatasi(bozuk(neden));
    }
    auto arsiv = std::make_shared<Arsiv>();
    arsiv->zip.reset(z);
    return arsiv;
}

std::shared_ptr<Arsiv> bellekten_ac(const QByteArray& veri)
{
    auto arsiv = std::make_shared<Arsiv>();
    arsiv->bellek = veri;
    zip_error_t h;
    zip_error_init(&h);
    zip_source_t* kaynak =
        zip_source_buffer_create(arsiv->bellek.constData(), zip_uint64_t(arsiv->bellek.size()), 0, &h);
    zip_t* z = kaynak ? zip_open_from_source(kaynak, ZIP_RDONLY, &h) : nullptr;
    if (!z) {
        if (kaynak)
            zip_source_free(kaynak);
        const int kod = zip_error_code_zip(&h);
        const QString neden = QString::fromUtf8(zip_error_strerror(&h));
        zip_error_fini(&h);
        if (kod == ZIP_ER_NOZIP)
            bicim_hatasi(QStringLiteral("Bu dosya bir Excel çalışma kitabı değil."));
        bicim_hatasi(bozuk(neden));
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
    for (qsizetype i = 0; i < n; ++i) {
        if (s[i] == u'_' && i + 6 < n && s[i + 1] == u'x' && s[i + 6] == u'_') {
            bool tamam = false;
            const uint kod = QStringView(s).mid(i + 2, 4).toUInt(&tamam, 16);
            if (tamam) {
                sonuc += QChar(char16_t(kod));
                i += 6;
                continue;
            }
        }
        sonuc += s[i];
    }
    return sonuc;
}

QString zengin_metin(XmlAkis& a)
{
    QString s;
    int derinlik = 1;
    while (derinlik > 0) {
        switch (a.ilerle()) {
        case XmlAkis::Bas:
            if (a.ad() == u"t")
                a.metin(s);
            else if (a.ad() == u"rPh" || a.ad() == u"phoneticPr")
                a.atla();
            else
                ++derinlik;
            break;
        case XmlAkis::Son:
            --derinlik;
            break;
        case XmlAkis::Bitti:
            derinlik = 0;
            break;
        case XmlAkis::Metin:
            break;
        }
    }
    return kacislari_coz(std::move(s));
}

} // namespace ic
} // namespace xlsx
} // namespace excel
