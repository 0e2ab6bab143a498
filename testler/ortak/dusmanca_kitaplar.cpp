#include "dusmanca_kitaplar.h"

#include "akan_paket.h"
#include "xlsx_fikstur.h"

#include <zip.h>

#include <memory>
#include <stdexcept>

namespace test {

namespace {

QByteArray sutun(int n)
{
    QByteArray s;
    while (n > 0) {
        s.prepend(char('A' + (n - 1) % 26));
        n = (n - 1) / 26;
    }
    return s;
}

QByteArray adres(int satir, int sutun_no)
{
    return sutun(sutun_no) + QByteArray::number(satir);
}

QByteArray satir_ac(int satir)
{
    return "<row r=\"" + QByteArray::number(satir) + "\">";
}

QByteArray satici(int satir, int sutun_no, const QByteArray& metin)
{
    return "<c r=\"" + adres(satir, sutun_no) + "\" t=\"inlineStr\"><is><t>" + metin + "</t></is></c>";
}

QByteArray sayi(int satir, int sutun_no, int n)
{
    return "<c r=\"" + adres(satir, sutun_no) + "\"><v>" + QByteArray::number(n) + "</v></c>";
}

QByteArray paylasilan(int satir, int sutun_no, int no)
{
    return "<c r=\"" + adres(satir, sutun_no) + "\" t=\"s\"><v>" + QByteArray::number(no) + "</v></c>";
}

// Columns of a wage sheet: day 1 in C, then wage, date, amount, method.
constexpr int GUN1 = 3, YEV = 34, TAR = 35, ODE = 36, SEK = 37;

// Row 1: the headings; row 2: the days 1..31 from C; every other cell of rows
// 1 to 200 up to column son from hucre(satir, sutun), which may give nothing.
template <class F> QByteArray ucret_sayfasi(F&& hucre, int son = 60)
{
    QByteArray x;
    for (int r = 1; r <= 200; ++r) {
        x += satir_ac(r);
        for (int c = 1; c <= son; ++c) {
            if (r == 1 && c == YEV)
                x += satici(r, c, "GÜNLÜK YEVMİYE");
            else if (r == 1 && c == TAR)
                x += satici(r, c, "TARİH");
            else if (r == 1 && c == ODE)
                x += satici(r, c, "ÖDEME");
            else if (r == 1 && c == SEK)
                x += satici(r, c, "ÖDEME ŞEKLİ");
            else if (r == 2 && c >= GUN1 && c < GUN1 + 31)
                x += sayi(r, c, c - GUN1 + 1);
            else
                x += hucre(r, c);
        }
        x += "</row>";
    }
    return x;
}

// "A1+B1+C1+..." of about n characters.
QString uzun_formul(int n)
{
    QString f;
    for (int i = 0; f.size() < n; ++i)
        f += QString::fromLatin1(adres(1 + i / 60, 1 + i % 60)) + u'+';
    f.chop(1);
    return f;
}

const QByteArray WORKSHEET_BASI = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
                                  "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
const QByteArray WORKSHEET_SONU = "</sheetData></worksheet>";
const QByteArray SST_BASI = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst "
                            "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";

void le16(QByteArray& b, qsizetype i, quint16 d)
{
    b[i] = char(d & 0xFF);
    b[i + 1] = char(d >> 8);
}

void le32(QByteArray& b, qsizetype i, quint32 d)
{
    for (int k = 0; k < 4; ++k)
        b[i + k] = char((d >> (8 * k)) & 0xFF);
}

// Offsets of an entry's local and central headers (the name alone may also
// stand in a stored part's text).
qsizetype baslik(const QByteArray& b, const QByteArray& imza, int ad_yeri, const QByteArray& ad)
{
    for (qsizetype i = b.indexOf(imza); i >= 0; i = b.indexOf(imza, i + 1))
        if (b.mid(i + ad_yeri, ad.size()) == ad && quint8(b[i + ad_yeri - (ad_yeri == 30 ? 4 : 18)]) == ad.size())
            return i;
    throw std::runtime_error("girdi başlığı yok");
}
qsizetype yerel_baslik(const QByteArray& b, const QByteArray& ad)
{
    return baslik(b, QByteArray("PK\x03\x04", 4), 30, ad);
}
qsizetype merkez_baslik(const QByteArray& b, const QByteArray& ad)
{
    return baslik(b, QByteArray("PK\x01\x02", 4), 46, ad);
}

// A compound file (the container of .xls and of password-protected .xlsx):
// header, one FAT sector, one directory sector with a root and the named
// streams, and one data sector with the given bytes.
QByteArray bilesik_dosya(const std::vector<QString>& adlar, const QByteArray& veri = {})
{
    QByteArray b(512 * 4, '\0');
    const char imza[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    b.replace(0, 8, QByteArray(imza, 8));
    le16(b, 24, 0x3E);
    le16(b, 26, 3);
    le16(b, 28, 0xFFFE);
    le16(b, 30, 9);
    le16(b, 32, 6);
    le32(b, 44, 1);          // FAT sectors
    le32(b, 48, 1);          // first directory sector
    le32(b, 56, 4096);       // mini stream cut-off
    le32(b, 60, 0xFFFFFFFE); // no mini FAT
    le32(b, 68, 0xFFFFFFFE); // no further DIFAT
    le32(b, 76, 0);          // the FAT is sector 0
    for (int i = 1; i < 109; ++i)
        le32(b, 76 + 4 * i, 0xFFFFFFFF);
    const qsizetype fat = 512;
    for (int i = 0; i < 128; ++i)
        le32(b, fat + 4 * i, 0xFFFFFFFF);
    le32(b, fat + 0, 0xFFFFFFFD);
    le32(b, fat + 4, 0xFFFFFFFE);
    le32(b, fat + 8, 0xFFFFFFFE);
    const qsizetype dizin = 1024;
    std::vector<QString> hepsi{QStringLiteral("Root Entry")};
    hepsi.insert(hepsi.end(), adlar.begin(), adlar.end());
    for (size_t i = 0; i < hepsi.size() && i < 4; ++i) {
        const qsizetype e = dizin + qsizetype(i) * 128;
        const QString& ad = hepsi[i];
        for (qsizetype k = 0; k < ad.size(); ++k)
            le16(b, e + 2 * k, ad[k].unicode());
        le16(b, e + 64, quint16((ad.size() + 1) * 2));
        b[e + 66] = char(i == 0 ? 5 : 2);
        le32(b, e + 68, 0xFFFFFFFF);
        le32(b, e + 72, i + 1 < hepsi.size() ? quint32(i + 1) : 0xFFFFFFFF);
        le32(b, e + 76, i == 0 && hepsi.size() > 1 ? 1 : 0xFFFFFFFF);
        le32(b, e + 116, i == 0 ? 0xFFFFFFFE : 2);
        le32(b, e + 120, i == 0 ? 0 : quint32(veri.size()));
    }
    b.replace(1536, veri.size(), veri.left(512));
    return b;
}

QByteArray utf16(const char* s)
{
    QByteArray b;
    for (const char* p = s; *p; ++p) {
        b += *p;
        b += '\0';
    }
    return b;
}

ElKitap tek_sayfa(const QByteArray& xml, const QString& ad = QStringLiteral("Ali 2024"))
{
    ElKitap ek;
    ek.sayfalar.push_back({ad, xml, {}});
    return ek;
}

DusmancaKitap red(const QString& ad, const QByteArray& bayt, const QString& hata)
{
    DusmancaKitap k;
    k.ad = ad;
    k.bayt = bayt;
    k.hata = hata;
    return k;
}

} // namespace

std::vector<DusmancaKitap> dusmanca_kitaplar()
{
    std::vector<DusmancaKitap> liste;
    const QByteArray sayfa1 = "xl/worksheets/sheet1.xml";

    // A sound wage sheet, for comparison.
    {
        const auto ek = tek_sayfa(sayfa_xml(ucret_sayfasi([](int r, int c) -> QByteArray {
            if (c == 1 && r >= 3 && r <= 14)
                return satici(r, c, r == 3 ? "OCAK" : "ŞUBAT");
            if (r == 3 && c >= GUN1 && c < GUN1 + 31)
                return satici(r, c, "x");
            if (r == 3 && c == YEV)
                return sayi(r, c, 1500);
            return {};
        })));
        liste.push_back({QStringLiteral("olagan"), paketle(ek), {}, 1, 3, GUN1, QStringLiteral("x")});
    }

    // Shared formulas right of a wage sheet's columns, from AL1 on: a master
    // of a million characters with 20 000 dependents, many of them beyond the
    // delivered columns; one of Excel's greatest length with 40 000; one with
    // a single dependent cell written 200 000 times.
    constexpr int AL = 38;
    auto formuller = [&](const QString& master, int son, int tekrar) {
        return ucret_sayfasi(
            [&](int r, int c) -> QByteArray {
                if (c < AL)
                    return {};
                if (r == 1 && c == AL)
                    return "<c r=\"AL1\"><f t=\"shared\" ref=\"AL1:" + adres(200, son) + "\" si=\"0\">" +
                           master.toUtf8() + "</f><v>0</v></c>";
                const QByteArray bagimli = "<c r=\"" + adres(r, c) + "\"><f t=\"shared\" si=\"0\"/><v>0</v></c>";
                if (tekrar > 1)
                    return r == 3 && c == AL + 2 ? bagimli.repeated(tekrar) : QByteArray();
                return bagimli;
            },
            son);
    };
    {
        auto k = red(QStringLiteral("uzun_paylasilan_formul"),
                     paketle(tek_sayfa(sayfa_xml(formuller(uzun_formul(1 << 20), AL + 99, 1)))), {});
        k.taninan = 1;
        k.satir = 2;
        k.sutun = AL + 1;
        k.metin = QStringLiteral("=");
        liste.push_back(k);
    }
    {
        auto k = red(QStringLiteral("paylasilan_formul_8k"),
                     paketle(tek_sayfa(sayfa_xml(formuller(uzun_formul(8000), AL + 199, 1)))), {});
        k.taninan = 1;
        k.satir = 2;
        k.sutun = AL + 2;
        k.metin = QStringLiteral("=C2+D2+E2+F2+G2+H2+I2+J2+K2+L2+M2+N2+O2+P2+Q2+R2+S2+T2+U2+V2+W2+");
        liste.push_back(k);
    }
    {
        auto k = red(QStringLiteral("ayni_hucre_tekrari"),
                     paketle(tek_sayfa(sayfa_xml(formuller(uzun_formul(8000), 60, 200000)))), {});
        k.taninan = 1;
        k.satir = 3;
        k.sutun = AL + 2;
        k.metin = QStringLiteral("=C3+D3+E3+F3+G3+H3+I3+J3+K3+L3+M3+N3+O3+P3+Q3+R3+S3+T3+U3+V3+W3+");
        liste.push_back(k);
    }

    // 100 000 array formulas in BH1, each over one row further down than the
    // sheet goes.
    {
        QByteArray diziler;
        for (int i = 0; i < 100000; ++i)
            diziler += "<c r=\"BH1\"><f t=\"array\" ref=\"AL" + QByteArray::number(1000 + i) + ":BH" +
                       QByteArray::number(1000 + i) + "\">1</f></c>";
        const QByteArray x = ucret_sayfasi([&](int r, int c) -> QByteArray {
            if (r == 1 && c == 60)
                return diziler;
            return c >= AL ? sayi(r, c, r) : QByteArray();
        });
        auto k = red(QStringLiteral("dizi_formulleri"), paketle(tek_sayfa(sayfa_xml(x))), {});
        k.taninan = 1;
        k.satir = 5;
        k.sutun = AL + 2;
        k.metin = QStringLiteral("5");
        liste.push_back(k);
    }

    // One shared text of 30 million characters in every other cell of a wage
    // sheet; and one of 30 million blanks.
    for (const char harf : {'a', ' '}) {
        ElKitap ek = tek_sayfa(sayfa_xml(ucret_sayfasi([](int r, int c) { return paylasilan(r, c, 0); })));
        ek.paylasilan = "x"; // replaced below
        const qint64 n = 30'000'000;
        std::vector<AkisGirdisi> y{
            {QStringLiteral("xl/sharedStrings.xml"),
             {{SST_BASI + "<si><t xml:space=\"preserve\">"}, {QByteArray(1000, harf), n / 1000}, {"</t></si></sst>"}}}};
        liste.push_back({harf == ' ' ? QStringLiteral("dev_bosluk_metni") : QStringLiteral("dev_paylasilan_metin"),
                         paketle(ek, y),
                         {},
                         1,
                         3,
                         1,
                         QString(64, QChar::fromLatin1(harf))});
    }

    // Six texts of 30 million characters for eight sheets: every reading
    // thread must not get copies of its own.
    {
        ElKitap ek;
        for (int i = 0; i < 8; ++i)
            ek.sayfalar.push_back({QStringLiteral("S%1").arg(i + 1),
                                   sayfa_xml(satir_ac(1) + paylasilan(1, 1, i % 6) + "</row>", "A1:A1"),
                                   {}});
        ek.paylasilan = "x";
        Desen d{{SST_BASI}};
        for (int i = 0; i < 6; ++i) {
            d.push_back({"<si><t>"});
            d.push_back({QByteArray(1000, char('b' + i)), 30'000});
            d.push_back({"</t></si>"});
        }
        d.push_back({"</sst>"});
        liste.push_back({QStringLiteral("paylasilan_metin_bellegi"),
                         paketle(ek, {{QStringLiteral("xl/sharedStrings.xml"), d}}),
                         {},
                         0,
                         1,
                         1,
                         QString(64, u'b')});
    }

    // An element with 300 000 attributes.
    {
        QByteArray x = "<row r=\"1\"><c r=\"A1\"";
        for (int i = 0; i < 300000; ++i)
            x += " a" + QByteArray::number(i) + "=\"\"";
        x += "><v>1</v></c></row>";
        liste.push_back(red(QStringLiteral("cok_oznitelik"), paketle(tek_sayfa(sayfa_xml(x))),
                            QStringLiteral("Çalışma kitabı bozuk: xl/worksheets/sheet1.xml okunamadı (XML hatası: bir "
                                           "öğede çok fazla öznitelik var).")));
    }

    // Sixteen sheets naming one part of 64 MiB.
    {
        ElKitap ek;
        for (int i = 0; i < 16; ++i)
            ek.sayfalar.push_back({QStringLiteral("S%1").arg(i + 1), sayfa_xml(""), {}});
        auto girdiler = ek.girdiler();
        std::vector<AkisGirdisi> g;
        for (auto& [ad, veri] : girdiler) {
            if (ad.startsWith(u"xl/worksheets/"))
                continue;
            if (ad == u"xl/_rels/workbook.xml.rels")
                for (int i = 2; i <= 16; ++i)
                    veri.replace("worksheets/sheet" + QByteArray::number(i) + ".xml\"", "worksheets/sheet1.xml\"");
            g.push_back({ad, {{veri}}});
        }
        // A wage sheet without a declared end: the parser reads all of it.
        const QByteArray ust = ucret_sayfasi([](int, int) { return QByteArray(); });
        g.push_back({QString::fromLatin1(sayfa1),
                     {{WORKSHEET_BASI + ust.left(ust.indexOf("<row r=\"3\">"))},
                      {"<row><c><v>1</v></c></row>", (qint64(64) << 20) / 26},
                      {WORKSHEET_SONU}}});
        liste.push_back(red(QStringLiteral("ayni_parca_16_kez"), paketle(g),
                            QStringLiteral("Çalışma kitabı bozuk: xl/worksheets/sheet1.xml birden çok sayfada "
                                           "listelenmiş.")));
    }

    // A wage sheet that declares the range A1 (as R's openxlsx does) and
    // stores 2 MiB of rows: read to its last row like a sheet that declares
    // none, row by row.
    {
        const QByteArray ust = ucret_sayfasi([](int, int) { return QByteArray(); });
        const qint64 n = (qint64(2) << 20) / 26;
        ElKitap ek = tek_sayfa({});
        auto k = red(
            QStringLiteral("a1_bildiren_dev_sayfa"),
            paketle(ek, {{QStringLiteral("xl/worksheets/sheet1.xml"),
                          {{QByteArray(WORKSHEET_BASI).replace("<sheetData>", "<dimension ref=\"A1\"/><sheetData>") +
                            ust.left(ust.indexOf("<row r=\"3\">"))},
                           {"<row><c><v>1</v></c></row>", n},
                           {"<row><c><v>2</v></c></row>"},
                           {WORKSHEET_SONU}}}}),
            {});
        k.taninan = 1;
        k.satir = int(n) + 3;
        k.sutun = 1;
        k.metin = QStringLiteral("2");
        liste.push_back(k);
    }

    // Three sheets of 200 MiB each: more than a workbook may inflate to.
    {
        ElKitap ek;
        for (int i = 0; i < 3; ++i)
            ek.sayfalar.push_back({QStringLiteral("S%1").arg(i + 1), sayfa_xml(""), {}});
        std::vector<AkisGirdisi> y;
        for (int i = 0; i < 3; ++i)
            y.push_back({QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1),
                         {{WORKSHEET_BASI}, {"<!-- -->", (qint64(200) << 20) / 8}, {WORKSHEET_SONU}}});
        liste.push_back(red(QStringLiteral("butce_asimi"), paketle(ek, y),
                            QStringLiteral("Çalışma kitabı çok büyük: açılınca 512 MiB sınırını aşıyor; okunmadı.")));
    }

    // A shared-strings part that says it is 1 000 bytes and inflates to 240 MiB.
    {
        ElKitap ek = tek_sayfa(sayfa_xml(satir_ac(1) + sayi(1, 1, 1) + "</row>"));
        ek.paylasilan = "x";
        const QByteArray ad = "xl/sharedStrings.xml";
        QByteArray b =
            paketle(ek, {{QString::fromLatin1(ad), {{SST_BASI}, {"<!-- -->", (qint64(240) << 20) / 8}, {"</sst>"}}}});
        le32(b, yerel_baslik(b, ad) + 22, 1000);
        le32(b, merkez_baslik(b, ad) + 24, 1000);
        liste.push_back(red(QStringLiteral("yalanci_boyut"), b,
                            QStringLiteral("Çalışma kitabı bozuk: xl/sharedStrings.xml bildirdiği boyuttan büyük.")));
    }

    // A stored sheet with one byte changed after it was written: in its last
    // row, and in a row the parser never reaches (it gives a sheet without a
    // day row in its top rows up after row 8).
    for (const bool otede : {false, true}) {
        QByteArray satirlar;
        for (int r = 1; r <= (otede ? 12 : 1); ++r)
            satirlar += satir_ac(r) + sayi(r, 1, 1230 + r) + "</row>";
        const auto ek = tek_sayfa(sayfa_xml(satirlar, otede ? "A1:A12" : "A1:BH200"));
        QByteArray b = paketle(ek, {}, false);
        const auto i = b.indexOf(otede ? "<v>1242</v>" : "<v>1231</v>");
        b[i + 6] = '9';
        liste.push_back(
            red(otede ? QStringLiteral("saklanan_sayfa_crc_sinir_otesi") : QStringLiteral("saklanan_sayfa_crc"), b,
                QStringLiteral("Çalışma kitabı bozuk: xl/worksheets/sheet1.xml okunamadı (CRC hatası).")));
    }

    // What libzip says in English, as the reader must say it in Turkish.
    const auto ek = tek_sayfa(sayfa_xml(satir_ac(1) + sayi(1, 1, 1) + "</row>"));
    const QByteArray kitap = "xl/workbook.xml";
    {
        QByteArray b = paketle(ek, {}, false);
        for (const qsizetype i : {yerel_baslik(b, kitap) + 6, merkez_baslik(b, kitap) + 8})
            b[i] = char(b[i] | 1);
        liste.push_back(red(QStringLiteral("sifreli_girdi"), b,
                            QStringLiteral("Çalışma kitabındaki xl/workbook.xml parolayla şifrelenmiş; okunamadı.")));
    }
    {
        QByteArray b = paketle(ek, {}, false);
        le16(b, yerel_baslik(b, kitap) + 8, 6);
        le16(b, merkez_baslik(b, kitap) + 10, 6);
        liste.push_back(red(QStringLiteral("desteklenmeyen_sikistirma"), b,
                            QStringLiteral("Çalışma kitabındaki xl/workbook.xml desteklenmeyen bir yöntemle "
                                           "sıkıştırılmış; okunamadı.")));
    }
    {
        QByteArray b = paketle(ek);
        const auto yerel = yerel_baslik(b, kitap);
        const auto veri = yerel + 30 + kitap.size() + quint8(b[yerel + 28]) + 256 * quint8(b[yerel + 29]);
        for (int j = 10; j < 30; ++j)
            b[veri + j] = char(b[veri + j] ^ 0x5A);
        liste.push_back(red(QStringLiteral("bozuk_sikistirma"), b,
                            QStringLiteral("Çalışma kitabı bozuk: xl/workbook.xml okunamadı (sıkıştırılmış veri "
                                           "hasarlı).")));
    }
    {
        // The end record counts one entry more than the directory holds.
        QByteArray b = paketle(ek);
        const auto son = b.lastIndexOf(QByteArray("PK\x05\x06", 4));
        le16(b, son + 8, quint16(quint8(b[son + 8]) + 1));
        le16(b, son + 10, quint16(quint8(b[son + 10]) + 1));
        liste.push_back(red(QStringLiteral("tutarsiz_arsiv"), b,
                            QStringLiteral("Çalışma kitabı bozuk: dosyanın zip yapısı tutarsız.")));
    }

    // Compound files: a password-protected workbook and an old .xls (whose
    // data, not its directory, holds the word).
    liste.push_back(red(QStringLiteral("parolali_xlsx"),
                        bilesik_dosya({QStringLiteral("EncryptionInfo"), QStringLiteral("EncryptedPackage")}),
                        QStringLiteral("Bu çalışma kitabı parolalı; Excel'de parolayı kaldırıp yeniden kaydedin.")));
    liste.push_back(
        red(QStringLiteral("eski_xls"), bilesik_dosya({QStringLiteral("Workbook")}, utf16("EncryptedPackage")),
            QStringLiteral("Bu dosya eski Excel biçiminde (.xls); Excel'de .xlsx olarak kaydedip yeniden deneyin.")));
    liste.push_back(
        red(QStringLiteral("kesik_bilesik"), bilesik_dosya({QStringLiteral("EncryptedPackage")}).left(600),
            QStringLiteral("Bu dosya eski Excel biçiminde (.xls); Excel'de .xlsx olarak kaydedip yeniden deneyin.")));
    return liste;
}

} // namespace test
