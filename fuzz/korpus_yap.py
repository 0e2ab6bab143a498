#!/usr/bin/python3
"""Writes the fuzz target's seed inputs into korpus/ (see xlsx_fuzz.cpp for the
modes). Run once before fuzzing; the seeds are not kept in git."""

import io
import os
import zipfile

ANA = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
ILISKI = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
TUR = ILISKI + "/"


def sayfa(satirlar, boyut='<dimension ref="A1:BH20"/>'):
    return (f'<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="{ANA}" xmlns:r="{ILISKI}">{boyut}'
            f'<sheetData>{satirlar}</sheetData></worksheet>')


def olagan_satirlar():
    r = ('<row r="1"><c r="AH1" t="s"><v>0</v></c><c r="AI1" t="inlineStr"><is><t>TARİH</t></is></c>'
         '<c r="AJ1" t="inlineStr"><is><r><t>ÖDE</t></r><r><t>ME</t></r></is></c>'
         '<c r="AK1" t="inlineStr"><is><t>ÖDEME ŞEKLİ</t></is></c></row><row r="2">')
    for k in range(1, 32):
        r += f'<c r="{kolon(2 + k)}2"><v>{k}</v></c>'
    r += ('</row><row r="3"><c r="A3" t="s"><v>1</v></c><c r="B3" t="str"><v>Ali</v></c>'
          '<c r="C3" t="s"><v>2</v></c><c r="D3"><f t="shared" ref="D3:E4" si="0">C3&amp;"x"</f><v>0</v></c>'
          '<c r="E3"><f t="shared" si="0"/></c><c r="AH3"><v>1500.5</v></c>'
          '<c r="AI3" s="1"><v>45356</v></c><c r="AJ3"><v>2000</v></c><c r="AK3" t="s"><v>3</v></c></row>'
          '<row><c t="s"><v>4</v></c><c r="AI4" t="d"><v>2024-03-05T10:00:00</v></c><c r="AJ4" t="b"><v>1</v></c>'
          '<c r="AK4" t="e"><v>#N/A</v></c></row>'
          '<row r="6"><c r="A6" t="inlineStr"><is><t>ŞUBAT</t></is></c><c r="AF6" t="s"><v>2</v></c>'
          '<c r="AH6" s="2"><v>1.25</v></c><c r="AJ6" s="3"><v>0.5</v></c></row>')
    return r


def kolon(n):
    s = ""
    while n:
        n, k = divmod(n - 1, 26)
        s = chr(65 + k) + s
    return s


METINLER = (f'<sst xmlns="{ANA}"><si><t>GÜNLÜK YEVMİYE</t></si><si><t>OCAK</t></si><si><t>x</t></si>'
            '<si><t>havale</t></si><si><r><t>MA</t></r><r><t>RT</t></r><rPh><t>m</t></rPh></si></sst>')
STILLER = (f'<styleSheet xmlns="{ANA}"><numFmts><numFmt numFmtId="164" formatCode="[h]:mm"/>'
           '<numFmt numFmtId="165" formatCode="dd.mm.yyyy hh:mm"/></numFmts><cellXfs>'
           '<xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/><xf numFmtId="165"/></cellXfs></styleSheet>')


def paket(satirlar, boyut='<dimension ref="A1:BH20"/>'):
    b = io.BytesIO()
    with zipfile.ZipFile(b, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("[Content_Types].xml", '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>')
        z.writestr("_rels/.rels", '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                   f'<Relationship Id="rId1" Type="{TUR}officeDocument" Target="xl/workbook.xml"/></Relationships>')
        z.writestr("xl/workbook.xml", f'<workbook xmlns="{ANA}" xmlns:r="{ILISKI}"><workbookPr date1904="0"/><sheets>'
                   '<sheet name="Ali 2024" sheetId="1" r:id="rId1"/><sheet name="Gizli (2)" sheetId="2" state="hidden" r:id="rId2"/>'
                   '<sheet name="Grafik" sheetId="3" r:id="rId3"/></sheets></workbook>')
        z.writestr("xl/_rels/workbook.xml.rels",
                   '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                   f'<Relationship Id="rId1" Type="{TUR}worksheet" Target="worksheets/sheet1.xml"/>'
                   f'<Relationship Id="rId2" Type="{TUR}worksheet" Target="/xl/worksheets/sheet2.xml"/>'
                   f'<Relationship Id="rId3" Type="{TUR}chartsheet" Target="chartsheets/sheet1.xml"/>'
                   f'<Relationship Id="rId4" Type="{TUR}sharedStrings" Target="sharedStrings.xml"/>'
                   f'<Relationship Id="rId5" Type="{TUR}styles" Target="styles.xml"/></Relationships>')
        z.writestr("xl/worksheets/sheet1.xml", sayfa(satirlar, boyut))
        z.writestr("xl/worksheets/sheet2.xml", sayfa(satirlar, ""))
        z.writestr("xl/chartsheets/sheet1.xml", "<chartsheet/>")
        z.writestr("xl/sharedStrings.xml", METINLER)
        z.writestr("xl/styles.xml", STILLER)
    return b.getvalue()


def main():
    klasor = os.path.join(os.path.dirname(os.path.abspath(__file__)), "korpus")
    os.makedirs(klasor, exist_ok=True)
    tohumlar = {
        "paket_olagan": b"\x00" + paket(olagan_satirlar()),
        # R's openxlsx declares A1 on every sheet, whatever it stores.
        "paket_a1": b"\x00" + paket(olagan_satirlar(), '<dimension ref="A1"/>'),
        "parca_olagan": b"\x01" + "\x1e".join([sayfa(olagan_satirlar()), METINLER, STILLER]).encode(),
        "parca_bos": b"\x01" + sayfa("", "").encode(),
        "metin_formul": b"\x02" + "SUM($A$1:B2)+'Eski Yıl'!C3*LOG10(A:A)".encode(),
        # A shared formula with dependents inside and beyond the delivered
        # columns, an array range, and a cell written twice.
        "parca_formuller": b"\x01" + "\x1e".join([sayfa(
            '<row r="1"><c r="A1"><f t="shared" ref="A1:BJ3" si="0">B1+$C$1+D:D+2:2</f></c>'
            '<c r="B1"><f t="array" ref="B1:C3">A1*2</f></c><c r="BI1"><f t="shared" si="0"/></c></row>'
            '<row r="2"><c r="A2"><f t="shared" si="0"/></c><c r="A2"><f t="shared" si="0"/></c>'
            '<c r="C2" t="s"><v>1</v></c><c r="BJ2"><f t="shared" si="0"/></c></row>'
            '<row r="3"><c r="B3"><v>1</v></c><c r="D3" t="s"><v>0</v></c></row>'), METINLER, STILLER]).encode(),
        "metin_bicim": b"\x02" + '[$-41F]dd.mm.yyyy;[Red]"x"0'.encode(),
        "metin_tarih": b"\x02" + "5/3.2024".encode(),
        "metin_tutar": b"\x02" + "1.500,50 TL".encode(),
    }
    for ad, veri in tohumlar.items():
        with open(os.path.join(klasor, ad), "wb") as f:
            f.write(veri)


main()
