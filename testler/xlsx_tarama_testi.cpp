// The byte scanner against the XML stream reader: every workbook read both
// ways must give the same sheets, rows, cells, parsed wage sheets and error
// texts. The inputs come from a list of sources (hand-made edge cases, the
// writer library's workbooks, the fuzz corpus when it is there); a new table
// of workbooks only needs one more source in farklar_data().
#include "cekirdek/excel_oku.h"
#include "cekirdek/xlsx_okuyucu.h"
#include "cekirdek/xlsx_tarama.h"

#include "ortak/dusmanca_kitaplar.h"
#include "ortak/xlsx_fikstur.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <xlsxwriter.h>

using namespace excel;

namespace {

using Kaynak = std::vector<std::pair<QString, QByteArray>>; // name, package bytes

QString hucre_yazisi(const HucreDegeri& h)
{
    // Huge texts (the hostile books repeat one of many megabytes in every
    // cell) are compared by their length and both ends, so the dump stays small.
    QString t = duz_metin(h);
    // A text of 1000 characters becomes its first 64, then "…[1000]…", then its last 64. Because
    // the length is part of the dump, two long texts with the same ends but different sizes still
    // differ.
    if (t.size() > 256)
        t = t.left(64) + QStringLiteral("…[%1]…").arg(t.size()) + t.right(64);
    // The index of the alternative held by the cell goes in front, so a number and a text that
    // read the same in plain form still give different dumps.
    return QString::number(h.index()) + u':' + t;
}

// Everything a reader of the book can see, errors included, as one text.
QString dokum(const QByteArray& paket)
{
    // The try blocks are nested on purpose. An error inside a sheet is written after the rows
    // already dumped, so the two paths must fail after the same row, and the loop then goes on to
    // the next sheet. Only hata::Hata is turned into text; other exceptions leave this function.
    QString d;
    try {
        auto kitap = xlsx::Kitap::bellekten(paket);
        for (int i = 0; i < int(kitap.sayfalar().size()); ++i) {
            const auto& b = kitap.sayfalar()[size_t(i)];
            d += QStringLiteral("sayfa %1 %2 %3\n").arg(b.ad, b.girdi).arg(b.gizli);
            try {
                auto ws = kitap.ac(i);
                // Asked here before the first row and once more after the last, so an answer that
                // changes while the sheet is read has to change alike on both paths. -1 stands for
                // "no value".
                d += QStringLiteral("son %1\n").arg(ws.son_satir().value_or(-1));
                Satir satir;
                // The count is tested before sonraki(), so at most 20000 rows are pulled from a
                // sheet. The number written is the count of rows handed out, not the row number
                // stored in the sheet.
                for (int n = 0; n < 20000 && ws.sonraki(satir); ++n) {
                    d += QString::number(n + 1) + u'|';
                    for (const auto& h : satir)
                        if (!bos_mu(h))
                            d += hucre_yazisi(h) + u'|';
                    d += u'\n';
                }
                d += QStringLiteral("son %1\n").arg(ws.son_satir().value_or(-1));
            } catch (const hata::Hata& h) {
                d += QStringLiteral("HATA %1\n").arg(h.metin());
            }
        }
        // The parser runs on the same open book after its raw rows were dumped. It has its own try
        // block, so a refused wage sheet adds an error line and keeps the rows above it.
        try {
            for (const auto& s : dosya_oku(kitap)) {
                d += QStringLiteral("okunan %1|%2|%3\n").arg(s.ad, s.kisi).arg(s.yil.value_or(-1));
                for (const auto& g : s.gunler)
                    d += g.toString(Qt::ISODate) + u' ';
                for (const auto& [ay, u] : s.rirevor)
                    d += QStringLiteral("y%1=%2 ").arg(ay).arg(u);
                for (const auto& o : s.odemeler)
                    d += QStringLiteral("o%1=%2/%3/%4 ")
                             .arg(o.tarih.toString(Qt::ISODate))
                             .arg(o.tutar)
                             .arg(o.sekil, o.notu);
                d += s.uyarilar.join(u'|') + u'\n';
            }
        } catch (const hata::Hata& h) {
            d += QStringLiteral("HATA %1\n").arg(h.metin());
        }
    } catch (const hata::Hata& h) {
        d += QStringLiteral("HATA %1\n").arg(h.metin());
    }
    return d;
}

QString iki_yol(const QByteArray& paket, QString& kapali)
{
    // The reader choice is a global switch, not an argument of dokum(), so the two dumps must be
    // made one after the other. The scanner run comes last, which leaves the switch on; cleanup()
    // also turns it on after a test.
    xlsx::ic::tarama_ac(false);
    kapali = dokum(paket);
    xlsx::ic::tarama_ac(true);
    return dokum(paket);
}

QByteArray kolon(int n)
{
    // Column letters have no zero digit, so n is lowered by one before each division. For 34: 33 %
    // 26 = 7 gives H, 33 / 26 = 1 gives A, hence "AH"; 26 gives "Z". Columns count from 1, and 0
    // yields an empty name.
    QByteArray s;
    while (n) {
        const int k = (n - 1) % 26;
        s.prepend(char('A' + k));
        n = (n - 1) / 26;
    }
    return s;
}

// A wage sheet the parser recognises: headings, the day row, months with
// marks, wages and payments; `ek` goes into the month rows' last cell.
QByteArray yevmiye_satirlari(const QByteArray& ek = {}, int satir_sayisi = 14)
{
    // The values of t="s" cells are indexes into METINLER: 0 to 3 are the headings in AH to AK.
    // Changing the order of that list changes what every such cell says.
    QByteArray r = "<row r=\"1\"><c r=\"AH1\" t=\"s\"><v>0</v></c><c r=\"AI1\" t=\"s\"><v>1</v></c>"
                   "<c r=\"AJ1\" t=\"s\"><v>2</v></c><c r=\"AK1\" t=\"s\"><v>3</v></c></row><row r=\"2\">";
    // Day k stands in column 2 + k, so day 1 is in C and day 31 in AG, right before the wage
    // column AH.
    for (int k = 1; k <= 31; ++k)
        r += "<c r=\"" + kolon(2 + k) + "2\"><v>" + QByteArray::number(k) + "</v></c>";
    r += "</row>";
    for (int s = 3; s <= satir_sayisi; ++s) {
        const QByteArray no = QByteArray::number(s);
        // The x14ac prefix is used here but not declared, so these rows must be wrapped by
        // sayfa(), which adds the declaration to the root element.
        r += "<row r=\"" + no + "\" spans=\"1:60\" x14ac:dyDescent=\"0.25\">";
        // Row 3 takes index 4 (OCAK) and row 14 takes index 15 (ARALIK). Rows after 14 get no
        // month name.
        if (s <= 14)
            r += "<c r=\"A" + no + "\" t=\"s\"><v>" + QByteArray::number(4 + (s - 3) % 12) + "</v></c>";
        // Only odd days are marked. Index 16 is "x" and 17 is "-", so days 5, 15 and 25 get the
        // dash and the other odd days the x.
        for (int k = 1; k <= 31; k += 2)
            r += "<c r=\"" + kolon(2 + k) + no + "\" t=\"s\"><v>" + (k % 5 ? "16" : "17") + "</v></c>";
        r += "<c r=\"AH" + no + "\"><v>" + QByteArray::number(1500 + s) + "</v></c>";
        // Every third row carries a payment. Row 3 has the date serial 45303, which is 12 January
        // 2024, and the amount 253.5. Style s="1" counts from zero and so means the second format
        // in the list paket() gives to stiller_xml, 14, a built-in date format.
        if (s % 3 == 0)
            r += "<c r=\"AI" + no + "\" s=\"1\"><v>" + QByteArray::number(45300 + s) + "</v></c><c r=\"AJ" + no +
                 "\"><v>" + QByteArray::number(250.5 + s) + "</v></c><c r=\"AK" + no +
                 "\" t=\"inlineStr\"><is><t>havale</t></is></c>";
        // `ek` is put in unescaped, so markup, broken entities and invalid bytes reach the sheet
        // part exactly as the case wrote them. BH is column 60, the end of the declared spans.
        r += "<c r=\"BH" + no + "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" + ek + "</t></is></c></row>";
    }
    return r;
}

// The order is fixed by the indexes in yevmiye_satirlari(): 0 to 3 headings, 4 to 15 months, 16
// and 17 day marks. yazar_kitaplari() also counts its months from index 4.
const std::vector<QString> METINLER = {
    QStringLiteral("GÜNLÜK YEVMİYE"), QStringLiteral("TARİH"),  QStringLiteral("ÖDEME"),
    QStringLiteral("ÖDEME ŞEKLİ"),    QStringLiteral("OCAK"),   QStringLiteral("ŞUBAT"),
    QStringLiteral("MART"),           QStringLiteral("NİSAN"),  QStringLiteral("MAYIS"),
    QStringLiteral("HAZİRAN"),        QStringLiteral("TEMMUZ"), QStringLiteral("AĞUSTOS"),
    QStringLiteral("EYLÜL"),          QStringLiteral("EKİM"),   QStringLiteral("KASIM"),
    QStringLiteral("ARALIK"),         QStringLiteral("x"),      QStringLiteral("-")};

const QByteArray X14 = " xmlns:x14ac=\"http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac\"";

// The full sheet part around rows, with the x14ac prefix declared.
QByteArray sayfa(const QByteArray& satirlar)
{
    QByteArray x = test::sayfa_xml(satirlar);
    // The replacement needs the exact text "<worksheet xmlns=" from test::sayfa_xml. Without a
    // match nothing is inserted and x14ac stays undeclared.
    x.replace("<worksheet xmlns=", "<worksheet" + X14 + " xmlns=");
    return x;
}

QByteArray paket(const QByteArray& sayfa_xml, const QByteArray& paylasilan = {}, bool sikistir = true)
{
    test::ElKitap ek;
    // The test is for null, not for empty: a caller that leaves the argument out gets the METINLER
    // table, while an empty but non-null array goes into the package as it is.
    ek.paylasilan = paylasilan.isNull() ? test::metinler_xml(METINLER) : paylasilan;
    ek.stiller = test::stiller_xml({0, 14});
    ek.sayfalar.push_back({QStringLiteral("Ali Veli 2024"), sayfa_xml, {}});
    return test::zip_bayt(ek.girdiler(), sikistir);
}

// Hand-made cases: what the scanner takes itself, and each thing it must
// give to the XML reader.
Kaynak el_yapimi()
{
    Kaynak k;
    // The bytes land in the last cell of all twelve month rows, so a case that is refused is
    // already refused in row 3.
    auto hucre = [&](const char* ad, const QByteArray& ek) {
        k.emplace_back(QString::fromUtf8(ad), paket(sayfa(yevmiye_satirlari(ek))));
    };
    auto ham = [&](const char* ad, const QByteArray& xml) { k.emplace_back(QString::fromUtf8(ad), paket(xml)); };
    auto metin = [&](const char* ad, const QByteArray& sst) {
        k.emplace_back(QString::fromUtf8(ad), paket(sayfa(yevmiye_satirlari()), sst));
    };

    hucre("olagan", "a b");
    hucre("varliklar", "&lt;&gt;&amp;&quot;&apos;");
    // Covers decimal, hexadecimal, leading zeros and a character beyond 16 bits, which takes two
    // units in a QString. XML allows only a small x in such references, so &#X41; is there to see
    // that both paths judge it alike.
    hucre("sayisal basvurular", "&#65;&#x130;&#X41;&#x1F600;&#305;&#0065;");
    hucre("gecersiz basvuru 0", "&#0;");
    hucre("gecersiz basvuru vekil", "&#xD800;");
    hucre("gecersiz basvuru fffe", "&#xFFFE;");
    hucre("gecersiz basvuru buyuk", "&#x110000;");
    hucre("bos basvuru", "&#;&#x;");
    hucre("denetim basvurulari", "a&#9;b&#10;c&#13;d");
    hucre("fdd0", "&#xFDD0;");
    hucre("bilinmeyen varlik", "&nbsp;");
    hucre("yari varlik", "a & b");
    hucre("cdata", "<![CDATA[<x>]]>");
    hucre("metin sonrasi yorum", "a<!-- y -->b");
    hucre("yorum yalniz", "<!-- y -->");
    hucre("bozuk yorum", "<!-- a -- b -->");
    hucre("yonerge", "a<?pi x?>b");
    hucre("verisiz yonerge", "<?pi?>b");
    hucre("bosluksuz yonerge", "<?pi? x?>b");
    hucre("yanlis yerde bildirim", "<?xml version=\"1.0\"?>");
    // XML turns a raw "\r\n" or a lone "\r" into "\n", whereas a carriage return written as &#13;,
    // as in an earlier case, is kept.
    hucre("satir sonlari", "a\r\nb\rc\nd\te");
    hucre("kapanis dizisi", "a]]>b");
    hucre("denetim karakteri", "a\x01z");
    hucre("del ve c1", "a\x7f\xc2\x85z");
    hucre("del", "a\x7fz");
    // The literal is split because a hex escape takes every hex digit that follows, and "b" is
    // one: "\xa8b" would be read as a single escape.
    hucre("satir ayirici", "a\xe2\x80\xa8"
                           "b");
    // XML forbids "]]>" in text only when it is written out literally. Here at least one bracket
    // of each group is a reference, so the text is allowed although it decodes to the forbidden
    // sequence.
    hucre("basvurulu kapanis dizisi", "&#93;&#93;>&#93;]>]&#93;>");
    hucre("bozuk utf8", "a\xff\xfe");
    // C0 AF is an overlong form of "/", and ED A0 80 in the next case encodes a surrogate; UTF-8
    // permits neither. EF BF BE after them is well-formed UTF-8, but U+FFFE is not an XML
    // character.
    hucre("uzun utf8", "a\xc0\xaf");
    hucre("vekil utf8", "a\xed\xa0\x80");
    hucre("fffe utf8", "a\xef\xbf\xbe");
    hucre("dort bayt", "\xf0\x9f\x98\x80\xc5\x9e\xe2\x82\xac");
    hucre("ic ice oge", "a<b>c</b>d");
    hucre("ascii disi ad", "<\xc5\x9f/>");
    hucre("onekli oge bildirimsiz", "<q:b/>");
    hucre("onekli oge bildirimli", "<q:b xmlns:q=\"u\">c</q:b>");
    hucre("bos onek bildirimi", "<q:b xmlns:q=\"\"/>");
    hucre("xml oneki", "<b xml:lang=\"tr\"/>");
    hucre("bozuk kapanis", "<b></c>");
    hucre("kapanmayan", "<b>");
    hucre("tirnaksiz", "<b c=d/>");
    hucre("bitisik oznitelik", "<b c=\"1\"d=\"2\"/>");
    hucre("tekrar oznitelik", "<b c=\"1\" c=\"2\"/>");
    hucre("oznitelikte kucuktur", "<b c=\"<\"/>");
    hucre("oznitelikte buyuktur", "<b c='>\"'/>");
    hucre("oznitelik bosluklari", "<b c=\"1\t2\n3\r\n4\" d=\"&#10;&#9;\"/>");
    hucre("bosluklu etiket", "<b  c = '1' ></b >");
    hucre("oznitelikte basvurulu bosluklar", "<b c=\"1\t2\n3\" d=\"&#10;&#9;&#13;&#32;\"/>");
    hucre("basvurulu kapanis dizisi varlikla", "]]&gt;");
    hucre("kendi kapanan bosluk", "<b / >");
    // Both paths refuse a tag with too many attributes at the same chunk.
    const auto oznitelikler = [](int n) {
        // The names a0, a1 and so on all differ, so the rule against repeated attributes cannot be
        // what refuses the tag.
        QByteArray b = "<b";
        for (int i = 0; i < n; ++i)
            b += " a" + QByteArray::number(i) + "=\"1\"";
        return b + "/>";
    };
    hucre("512 oznitelik", oznitelikler(512));
    hucre("513 oznitelik", oznitelikler(513));

    // Attributes of the cells themselves.
    auto satir = [&](const char* ad, const QByteArray& row) {
        k.emplace_back(QString::fromUtf8(ad), paket(sayfa(yevmiye_satirlari() + row)));
    };
    satir("tek tirnak", "<row r='20'><c r='A20' t='inlineStr'><is><t>tek</t></is></c></row>");
    // The references decode to the addresses B21 and C21 and to the type "s", so the second cell
    // must read shared string 1, "TARİH". A reader comparing the raw attribute bytes would miss
    // all three.
    satir("adres varlikla",
          "<row r=\"21\"><c r=\"&#66;21\"><v>5</v></c><c r=\"C&#50;1\" t=\"&#115;\"><v>1</v></c></row>");
    // A prefixed attribute belongs to another namespace, so x14ac:t is not the cell's type and the
    // value stays a plain 1. The next cases do the same to r, then use a prefix that is not
    // declared.
    satir("onekli tur", "<row r=\"22\"><c r=\"A22\" x14ac:t=\"s\"><v>1</v></c></row>");
    satir("ayni yerel ad", "<row r=\"23\"><c r=\"A23\" x14ac:r=\"B23\"><v>1</v></c></row>");
    satir("bildirimsiz onek", "<row r=\"24\"><c r=\"A24\" zz:r=\"B24\"><v>1</v></c></row>");
    // p and q are bound to the same namespace, so p:x and q:x are one attribute given twice,
    // although their written names differ.
    satir("iki onek ayni ad alani",
          "<row r=\"25\" xmlns:p=\"u\" xmlns:q=\"u\"><c r=\"A25\" p:x=\"1\" q:x=\"2\"><v>1</v></c></row>");
    // B30 holds the text of a shared formula, and C30 and D31 refer to it only by si="0". The
    // array formula in E31 also covers F32, which carries nothing but a value.
    satir("formuller",
          "<row r=\"30\"><c r=\"B30\"><f t=\"shared\" ref=\"B30:D31\" si=\"0\">A30*2&amp;&quot;x&quot;</f><v>4</v></c>"
          "<c r=\"C30\"><f t=\"shared\" si=\"0\"/></c></row><row r=\"31\"><c r=\"D31\"><f t=\"shared\" si=\"0\"/></c>"
          "<c r=\"E31\"><f t=\"array\" ref=\"E31:F32\">A1:B2</f><v>1</v></c></row>"
          "<row r=\"32\"><c r=\"F32\"><v>2</v></c></row>");
    satir("bosluk metinleri", "<row r=\"40\"><c r=\"A40\" t=\"str\"><v> \n </v></c><c r=\"B40\"><v> 12 </v></c></row>");
    satir("sira disi satir",
          "<row r=\"50\"><c r=\"A50\"><v>1</v></c></row><row r=\"45\"><c r=\"A45\"><v>2</v></c></row>");

    // The part as a whole.
    const QByteArray govde = sayfa(yevmiye_satirlari());
    ham("bildirimsiz", govde.mid(govde.indexOf("<worksheet")));
    ham("bom", "\xef\xbb\xbf" + govde);
    ham("kucuk harf kodlama", QByteArray(govde).replace("UTF-8", "utf-8"));
    // 0xFD is the letter ı in ISO-8859-9 but never occurs in valid UTF-8, so the text comes out
    // right only if the declared encoding is followed.
    ham("latin5", QByteArray(govde).replace("UTF-8", "ISO-8859-9").replace("havale", "hav\xfd"));
    ham("surum 1.1", QByteArray(govde).replace("version=\"1.0\"", "version=\"1.1\""));
    ham("standalone belirsiz", QByteArray(govde).replace("standalone=\"yes\"", "standalone=\"belki\""));
    ham("bildirim onunde bosluk", " " + govde);
    ham("bildirimde esittir bosluklu", QByteArray(govde).replace("version=\"1.0\"", "version = '1.0' "));
    ham("bildirim tek tirnak", QByteArray(govde).replace("\"UTF-8\"", "'UTF-8'"));
    ham("bildirim kodlamasiz", QByteArray(govde).replace(" encoding=\"UTF-8\"", ""));
    ham("bildirim sirasi bozuk",
        QByteArray(govde).replace("version=\"1.0\" encoding=\"UTF-8\"", "encoding=\"UTF-8\" version=\"1.0\""));
    ham("dtd", "<!DOCTYPE worksheet [<!ENTITY a \"aaaa\">]>" + govde.mid(govde.indexOf("<worksheet")));
    ham("kok oncesi yorum ve yonerge",
        "<?xml version=\"1.0\"?><!-- a --><?pi b?>\n" + govde.mid(govde.indexOf("<worksheet")));
    ham("bosluksuz yonerge once", "<?xm? x?>" + govde.mid(govde.indexOf("<worksheet")));
    ham("kok sonrasi bosluk", govde + "\n  \n");
    ham("kok sonrasi yorum", govde + "<!-- son -->");
    ham("kok sonrasi cop", govde + "cop");
    ham("ikinci kok", govde + "<worksheet/>");
    ham("kok oncesi metin", "abc" + govde.mid(govde.indexOf("<worksheet")));
    ham("bos", "");
    ham("yalniz bosluk", "  \n");
    ham("onekli", QByteArray(govde)
                      .replace("<worksheet xmlns=", "<worksheet xmlns:x=")
                      .replace("<", "<x:")
                      .replace("<x:/", "</x:")
                      .replace("<x:?", "<?")
                      .replace("</x:x:", "</x:"));
    {
        QString s = QString::fromUtf8(govde);
        s.replace(QStringLiteral("UTF-8"), QStringLiteral("UTF-16"));
        // utf16() gives the units in the machine's own byte order, so the FF FE mark matches them
        // on a little-endian machine.
        ham("utf16", QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2));
    }
    for (int kes : {1, 5, 40, 57, 200, 1000, 2500, 4000})
        ham(qPrintable(QStringLiteral("kesik %1").arg(kes)), govde.left(kes));
    ham("kesik son", govde.chopped(3));
    // Declared ranges smaller than the rows, and what lies past a true one.
    for (const QByteArray boyut : {"A1", "A1:BH5", "A1:A14"})
        ham(qPrintable(QStringLiteral("bildirilen ") + QString::fromLatin1(boyut)),
            QByteArray(govde).replace("ref=\"A1:BH200\"", "ref=\"" + boyut + "\""));
    // The broken element stands after row 14, where the declared range ends. The case checks that
    // both paths treat content beyond the range alike.
    ham("bildirilenin otesi bozuk", sayfa(yevmiye_satirlari() + "<b></c>").replace("A1:BH200", "A1:BH14"));
    k.emplace_back(QStringLiteral("a1 kitabı"), test::zip_bayt(test::a1_kitabi().girdiler()));

    // Shared strings.
    metin("metinler cdata", "<sst xmlns=\"a\"><si><t>a<![CDATA[b]]></t></si></sst>");
    // The sheet still asks for indexes up to 17 while this table has two entries, so the case also
    // covers indexes past the end. The entry itself splits its text over runs and adds phonetic
    // text.
    metin("metinler zengin",
          "<sst xmlns=\"a\"><si><r><rPr><b/></rPr><t>GÜN</t></r><r><t xml:space=\"preserve\">LÜK _x000D_ </t></r>"
          "<rPh sb=\"0\"><t>x</t></rPh><phoneticPr fontId=\"1\"/></si><si><t>&amp;&#x130;</t></si></sst>");
    metin("metinler bos", "<sst/>");
    metin("metinler kesik", test::metinler_xml(METINLER).chopped(10));
    metin("metinler bozuk", "<sst><si><t>a</si></sst>");
    metin("metinler dtd", "<!DOCTYPE sst><sst/>");

    // Long parts: the scanner gives up midway (after many rows were handed
    // out), and characters and references fall on the chunk boundaries.
    for (const QByteArray& sorun : {QByteArray("<![CDATA[y]]>"), QByteArray("&bilinmez;"), QByteArray("</yanlis>")}) {
        // The problem sits in row 2500, far behind the first chunk. CDATA is valid XML, so that
        // book has to be read to its end, while the undeclared entity and the wrong end tag must
        // stop both paths after the same rows.
        QByteArray uzun = yevmiye_satirlari({}, 14);
        for (int s = 100; s < 3000; ++s)
            uzun += "<row r=\"" + QByteArray::number(s) + "\"><c r=\"A" + QByteArray::number(s) +
                    "\" t=\"inlineStr\"><is><t>Şük &amp; İı€" + (s == 2500 ? sorun : QByteArray()) +
                    "</t></is></c><c r=\"B" + QByteArray::number(s) + "\"><v>" + QByteArray::number(s * 0.5) +
                    "</v></c></row>";
        k.emplace_back(QStringLiteral("uzun, sonda ") + QString::fromUtf8(sorun), paket(sayfa(uzun)));
    }
    for (int kaydir = 0; kaydir < 8; ++kaydir) {
        // Each pass puts one more byte in front of the long run of rows, which shifts two-, three-
        // and four-byte characters and the references against the chunk edges.
        QByteArray uzun = yevmiye_satirlari({}, 14) + "<row r=\"99\"><c r=\"A99\" t=\"str\"><v>" +
                          QByteArray(kaydir, 'k') + "</v></c></row>";
        for (int s = 100; s < 1200; ++s)
            uzun += "<row r=\"" + QByteArray::number(s) + "\"><c r=\"A" + QByteArray::number(s) +
                    "\" t=\"inlineStr\"><is><t>&#x130;ş€😀&amp;</t></is></c></row>";
        k.emplace_back(QStringLiteral("parca siniri %1").arg(kaydir), paket(sayfa(uzun)));
    }

    // Broken archives around a good part.
    {
        // The package is stored uncompressed so that the text can be found in its bytes. Turning
        // one A into B leaves the XML well-formed, and only the recorded checksum no longer fits.
        QByteArray b = paket(sayfa(yevmiye_satirlari("İŞARET")), {}, false);
        const auto i = b.indexOf("ARET");
        b[i] = 'B';
        k.emplace_back(QStringLiteral("crc"), b);
    }
    {
        QByteArray b = paket(sayfa(yevmiye_satirlari()));
        // A local zip header has 30 fixed bytes, then the name, here 24 bytes, then an extra field
        // whose length is stored low byte first at offset 28. With no extra field the data starts
        // 54 bytes after the header. The loop below then alters 30 bytes inside the compressed
        // data.
        const auto yerel = b.indexOf("xl/worksheets/sheet1.xml") - 30;
        const auto veri = yerel + 30 + 24 + quint8(b[yerel + 28]) + 256 * quint8(b[yerel + 29]);
        for (int j = 200; j < 230; ++j)
            b[veri + j] = char(b[veri + j] ^ 0x5A);
        k.emplace_back(QStringLiteral("bozuk sikistirma"), b);
    }
    return k;
}

// Workbooks as the writer library makes them.
Kaynak yazar_kitaplari()
{
    Kaynak k;
    QTemporaryDir klasor;
    test::CSayilari c;
    const QString yol = klasor.filePath(QStringLiteral("y.xlsx"));
    lxw_workbook* wb = workbook_new(yol.toUtf8().constData());
    lxw_format* tarih = workbook_add_format(wb);
    format_set_num_format(tarih, "DD.MM.YYYY");
    // The library counts rows and columns from 0, so column 33 is AH and row 1 is the day row: the
    // same layout as in yevmiye_satirlari().
    for (int sayfa = 0; sayfa < 3; ++sayfa) {
        lxw_worksheet* ws = workbook_add_worksheet(wb, QStringLiteral("Kişi %1 2023").arg(sayfa).toUtf8().constData());
        worksheet_write_string(ws, 0, 33, "GÜNLÜK YEVMİYE", nullptr);
        worksheet_write_string(ws, 0, 34, "TARİH", nullptr);
        worksheet_write_string(ws, 0, 35, "ÖDEME", nullptr);
        for (int g = 1; g <= 31; ++g)
            worksheet_write_number(ws, 1, lxw_col_t(1 + g), g, nullptr);
        worksheet_write_string(ws, 2, 1, "Ayşe <&> \"Öz\"", nullptr);
        for (int r = 2; r < 14; ++r) {
            worksheet_write_string(ws, lxw_row_t(r), 0, METINLER[size_t(4 + r - 2)].toUtf8().constData(), nullptr);
            for (int g = 1; g <= 31; g += 3)
                worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(1 + g), g % 2 ? "x" : " X ", nullptr);
            worksheet_write_number(ws, lxw_row_t(r), 33, 1000 + r * 10.25, nullptr);
            // Row index 2 gives month 1 and row index 13 gives month 12, so the date always falls
            // in the month named in the row's first cell.
            lxw_datetime t = {2023, r - 1, 3, 0, 0, 0};
            worksheet_write_datetime(ws, lxw_row_t(r), 34, &t, tarih);
            worksheet_write_string(ws, lxw_row_t(r), 35, r % 2 ? "1.500,50" : "-", nullptr);
            worksheet_write_formula(ws, lxw_row_t(r), 40, "=SUM(A1:B2)&\"<x>\"", nullptr);
            worksheet_write_boolean(ws, lxw_row_t(r), 41, r % 2, nullptr);
            worksheet_write_string(ws, lxw_row_t(r), 42, "satır\nsonu\t ve _x000D_", nullptr);
        }
    }
    // Closing is what writes the file and frees the workbook, so it has to come before the file is
    // read back. The bytes are held in memory, since the temporary folder goes away on return.
    workbook_close(wb);
    QFile f(yol);
    f.open(QIODevice::ReadOnly);
    k.emplace_back(QStringLiteral("yazar kitabı"), f.readAll());
    return k;
}

// The fuzz corpus (fuzz/korpus, or ZELVORANT_KORPUS), read the way the fuzz
// target reads it: mode 0 is a package, mode 1 the XML parts of one.
// The hostile books the reader must bound or refuse.
Kaynak dusmanca()
{
    Kaynak k;
    for (const auto& d : test::dusmanca_kitaplar())
        k.emplace_back(QStringLiteral("düşmanca/") + d.ad, d.bayt);
    return k;
}

Kaynak korpus()
{
    Kaynak k;
    QString klasor = qEnvironmentVariable("ZELVORANT_KORPUS");
    if (klasor.isEmpty())
        klasor = QStringLiteral(ZELVORANT_KAYNAK "/fuzz/korpus");
    // A folder that does not exist simply yields no files, so the comparison then runs without
    // corpus rows.
    QDirIterator it(klasor, QDir::Files);
    QStringList dosyalar;
    while (it.hasNext())
        dosyalar << it.next();
    // The iterator promises no order; sorting keeps the test rows in the same order from run to
    // run.
    dosyalar.sort();
    for (const QString& d : dosyalar) {
        QFile f(d);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray v = f.readAll();
        if (v.isEmpty())
            continue;
        const QByteArray govde = v.mid(1);
        const QString ad = QStringLiteral("korpus ") + QFileInfo(d).fileName();
        // The first byte modulo 3 picks the mode, so a file starting with byte 4 is mode 1. Files
        // of mode 2 are left out.
        switch (quint8(v[0]) % 3) {
        case 0:
            k.emplace_back(ad, govde);
            break;
        case 1: {
            // Byte 0x1E separates the sheet, the shared strings and the styles. Missing later
            // parts get an empty root element, and pieces after the third are ignored.
            const QList<QByteArray> p = govde.split('\x1e');
            test::ElKitap ek;
            ek.sayfalar.push_back({QStringLiteral("Ali 2024"), p.value(0), {}});
            ek.paylasilan = p.size() > 1 ? p[1] : QByteArray("<sst/>");
            ek.stiller = p.size() > 2 ? p[2] : QByteArray("<styleSheet/>");
            k.emplace_back(ad, test::zip_bayt(ek.girdiler(), false));
            break;
        }
        default:
            break;
        }
    }
    return k;
}

} // namespace

// QtTest runs each slot once for every row that the slot with the same name plus "_data" has
// added.
class XlsxTaramaTesti : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { xlsx::ic::tarama_ac(true); }

    void farklar_data()
    {
        QTest::addColumn<QByteArray>("paket");
        for (const Kaynak& k : {el_yapimi(), yazar_kitaplari(), dusmanca(), korpus()})
            for (const auto& [ad, p] : k)
                QTest::newRow(qPrintable(ad)) << p;
    }
    void farklar()
    {
        QFETCH(QByteArray, paket);
        QString kapali;
        const QString acik = iki_yol(paket, kapali);
        if (acik != kapali) {
            // Finds the first differing character and prints up to 400 characters of each dump
            // around it: for a difference at 1000, characters 800 to 1199. If one dump is a prefix
            // of the other, i stops at the shorter length.
            qsizetype i = 0;
            while (i < acik.size() && i < kapali.size() && acik[i] == kapali[i])
                ++i;
            qWarning("ilk fark %lld:\ntarayıcı: %s\nXML okuyucu: %s", static_cast<long long>(i),
                     qPrintable(acik.mid(std::max<qsizetype>(0, i - 200), 400)),
                     qPrintable(kapali.mid(std::max<qsizetype>(0, i - 200), 400)));
        }
        QCOMPARE(acik, kapali);
    }

    // The attribute counter passes over runs of bytes; its verdict must not
    // depend on where the chunks are cut, nor count what is no attribute.
    void oznitelikSayaci_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<bool>("gecer");
        auto oznitelikler = [](int n, const QByteArray& deger) {
            QByteArray x = "<c";
            for (int i = 0; i < n; ++i)
                x += " a" + QByteArray::number(i) + "=" + deger;
            return x + "/>";
        };
        const int en_cok = xlsx::ic::OznitelikSayaci::EN_COK;
        QTest::newRow("sınırda") << oznitelikler(en_cok, "\"\"") << true;
        QTest::newRow("sınırın bir fazlası") << oznitelikler(en_cok + 1, "\"\"") << false;
        QTest::newRow("tek tırnak") << oznitelikler(en_cok + 1, "'x'") << false;
        QTest::newRow("değerdeki = ve >") << "<c a=\"" + QByteArray(2000, '=') + ">\" b='\"=>'/>" << true;
        // mid(2) cuts the "<c" off the generated tag, so its attributes follow the one already
        // there and make one more than the limit. A counter that took the quoted ">" for the end
        // of the tag would let this pass.
        QTest::newRow("değerden sonra sayılır") << "<c a=\">>\"" + oznitelikler(en_cok, "\"\"").mid(2) << false;
        QTest::newRow("yorum, yönerge, bitiş etiketi")
            << "<!--" + QByteArray(2000, '=') + "--><?p " + QByteArray(2000, '=') + "?></" + QByteArray(2000, '=') + ">"
            << true;
        // Each of the three tags is exactly at the limit, so this passes only if the count starts
        // again with every tag.
        QTest::newRow("etiketler ayrı sayılır") << oznitelikler(en_cok, "\"\"").repeated(3) << true;
    }
    void oznitelikSayaci()
    {
        QFETCH(QByteArray, xml);
        QFETCH(bool, gecer);
        for (const qsizetype parca : {xml.size(), qsizetype(1), qsizetype(3), qsizetype(17)}) {
            // The counter carries its state from chunk to chunk, so each chunk size needs a new
            // one. With size 1 every quote, name and tag end falls on a boundary. The loop stops
            // at the first refusal.
            xlsx::ic::OznitelikSayaci s;
            bool sonuc = true;
            for (qsizetype i = 0; sonuc && i < xml.size(); i += parca)
                sonuc = s.say(xml.constData() + i, xml.constData() + std::min(xml.size(), i + parca));
            QVERIFY2(sonuc == gecer, qPrintable(QStringLiteral("parça %1").arg(parca)));
        }
    }

    // Ordinary workbooks are read by the scanner alone: a scanner that gave
    // every part up would still agree, only slowly.
    void olaganKitaplarTaranir_data()
    {
        QTest::addColumn<QByteArray>("paket");
        QTest::newRow("el yapımı") << paket(sayfa(yevmiye_satirlari("Şük &amp; &#x130; _x000D_")));
        QTest::newRow("önekli") << [] {
            test::ElKitap ek;
            ek.onekli = true;
            ek.paylasilan = test::metinler_xml(METINLER);
            ek.sayfalar.push_back({QStringLiteral("Ali 2024"), sayfa(yevmiye_satirlari()), {}});
            return test::zip_bayt(ek.girdiler());
        }();
        QTest::newRow("yazar kitabı") << yazar_kitaplari().front().second;
    }
    void olaganKitaplarTaranir()
    {
        QFETCH(QByteArray, paket);
        // The fallback counter is compared with its value before the read, since earlier tests may
        // have raised it already.
        const qint64 once = xlsx::ic::tarama_yedekleri();
        const QString d = dokum(paket);
        // An unchanged counter alone would also fit a book that failed early. The dump must
        // therefore be free of errors and hold at least one parsed wage sheet.
        QVERIFY2(!d.contains(u"HATA"), qPrintable(d.left(2000)));
        QVERIFY(d.contains(u"okunan"));
        QCOMPARE(xlsx::ic::tarama_yedekleri(), once);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the generated moc code has to be included
// after it.
QTEST_GUILESS_MAIN(XlsxTaramaTesti)
#include "xlsx_tarama_testi.moc"
