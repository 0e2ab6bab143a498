#!/usr/bin/python3
"""Reads the sample export workbook with openpyxl, a reader that shares no code
with ours, and checks what a spreadsheet program would show.

Usage: openpyxl_oku.py <excel_ornegi program>. The program writes the
workbook of testler/yardimci/excel_ornek.h under the test environment's
Turkish locale, and with --denetim an export and a daily backup whose names
and texts hold control characters (see excel_ornegi.cpp)."""

import datetime
import glob
import math
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zipfile

import openpyxl

hatalar = []


def esit(ne, olan, beklenen):
    if olan != beklenen:
        hatalar.append(f"{ne}: {olan!r} != {beklenen!r}")


def yakin(ne, olan, beklenen):
    if not isinstance(olan, (int, float)) or abs(olan - beklenen) > 1e-9:
        hatalar.append(f"{ne}: {olan!r} != {beklenen!r}")


def yazar_genisligi(w):
    # libxlsxwriter takes widths in characters and stores them with the
    # cell padding added, in 1/256 steps.
    return math.floor((math.floor(w * 7 + 0.5) + 5) / 7 * 256) / 256


def main():
    with tempfile.TemporaryDirectory() as klasor:
        yol = os.path.join(klasor, "ornek.xlsx")
        subprocess.run([sys.argv[1], yol], check=True)
        wb = openpyxl.load_workbook(yol)

    esit("sayfalar", wb.sheetnames,
         ["Özet 2026", "Ayşe Yılmaz", "Bekir Boş", "Personel", "Personel (2)", "Zeki Çınar"])

    oz = wb["Özet 2026"]
    esit("özet A1", oz["A1"].value, "Zelvorant Vodeder — 2026 özeti")
    esit("özet A1 kalın", (oz["A1"].font.b, oz["A1"].font.sz), (True, 13))
    esit("özet 2. satır", [c.value for c in oz[2]][:6], [None] * 6)
    esit("özet başlıklar", [c.value for c in oz[3]],
         ["Ad soyad", "Çalışılan gün", "Mesai (saat)", "2026 hak ediş", "2026 ödenen",
          "Toplam kalan alacak (tüm yıllar)"])
    esit("özet başlıklar kalın", all(c.font.b for c in oz[3]), True)
    esit("özet ad", oz["A4"].value, "Ayşe Yılmaz")
    for hucre, deger in (("B4", 8), ("C4", 10.25), ("D4", 22337.67), ("E4", 1600.5), ("F4", 22687.17)):
        yakin("özet " + hucre, oz[hucre].value, deger)
    for hucre in ("D4", "E4", "F4", "D8"):
        esit("özet biçim " + hucre, oz[hucre].number_format, "#,##0.00")
    esit("özet B4 biçimsiz", oz["B4"].number_format, "General")
    esit("özet son satır", oz.max_row, 8)
    esit("özet adlar", [oz.cell(r, 1).value for r in range(4, 9)],
         ["Ayşe Yılmaz", "Bekir Boş", "' ? '", "[]:*?/\\", "Zeki Çınar"])
    for sutun, w in zip("ABCDEF", (26, 14, 13, 16, 16, 28)):
        yakin("özet genişlik " + sutun, oz.column_dimensions[sutun].width, yazar_genisligi(w))

    ws = wb["Ayşe Yılmaz"]
    esit("A1", ws["A1"].value, "Ayşe Yılmaz — 2026 puantajı")
    esit("A1 yazı", (ws["A1"].font.b, ws["A1"].font.sz), (True, 12))
    baslik = [c.value for c in ws[2]]
    esit("başlık", baslik, ["Ay"] + list(range(1, 32)) + ["Gün", "Mesai (saat)", "Vodeder", "Hak ediş"])
    esit("başlık biçimi", all(c.font.b and c.alignment.horizontal == "center" for c in ws[2]), True)
    esit("aylar", [ws.cell(r, 1).value for r in range(3, 15)],
         ["OCAK", "ŞUBAT", "MART", "NISAN", "MAYIS", "HAZIRAN", "TEMMUZ", "AĞUSTOS", "EYLÜL", "EKIM",
          "KASIM", "ARALIK"])

    for hucre, yazi, renk in (("C5", "x", "FFD1FAE5"), ("D5", "½", "FFFEF3C7"), ("E5", "x+1,5s", "FFDBEAFE"),
                              ("F5", "-", "FFFEE2E2"), ("G6", "x+45 dk", "FFDBEAFE"), ("E7", "x+8s", "FFDBEAFE"),
                              ("AC4", "x", "FFD1FAE5"), ("AF14", "½", "FFFEF3C7")):
        h = ws[hucre]
        esit("gün " + hucre, h.value, yazi)
        esit("dolgu " + hucre, (h.fill.patternType, h.fill.fgColor.rgb), ("solid", renk))
        esit("ortalı " + hucre, h.alignment.horizontal, "center")
    for hucre in ("B5", "AD4", "AE4", "AF4", "AF6", "B3"):
        esit("boş gün " + hucre, (ws[hucre].value, ws[hucre].fill.patternType, ws[hucre].alignment.horizontal),
             (None, None, None))

    for hucre, deger in (("AG5", 3.5), ("AH5", 1.5), ("AI5", 2000), ("AJ5", 7875.5), ("AI6", 2500.5),
                         ("AJ6", 2734.92), ("AH6", 0.75), ("AG3", 0), ("AJ3", 0), ("AI3", 2000)):
        yakin(hucre, ws[hucre].value, deger)
    esit("AJ5 biçim", ws["AJ5"].number_format, "#,##0.00")
    esit("AI14 biçim", ws["AI14"].number_format, "#,##0.00")
    esit("AG5 biçim", (ws["AG5"].number_format, ws["AH5"].number_format), ("General", "General"))

    esit("15. satır", [c.value for c in ws[15]], [None] * 36)
    esit("Toplam", (ws["A16"].value, ws["A16"].font.b), ("Toplam", True))
    yakin("AG16", ws["AG16"].value, 8)
    yakin("AH16", ws["AH16"].value, 10.25)
    esit("AI16", ws["AI16"].value, None)
    yakin("AJ16", ws["AJ16"].value, 22337.67)
    esit("AJ16 biçim ve yazı", (ws["AJ16"].number_format, ws["AJ16"].font.b), ("#,##0.00", False))

    esit("Ödemeler", (ws["A18"].value, ws["A18"].font.b), ("Ödemeler", True))
    esit("ödeme başlığı", [ws.cell(19, c).value for c in range(1, 5)], ["Tarih", "Tutar", "Şekil", "Açıklama"])
    esit("ödeme başlığı yazı", ws["A19"].font.b, False)
    esit("ödeme 1 tarih", ws["A20"].value, datetime.datetime(2026, 3, 6))
    esit("ödeme 1 tarih biçimi", (ws["A20"].is_date, ws["A20"].number_format), (True, "DD.MM.YYYY"))
    yakin("ödeme 1 tutar", ws["B20"].value, 1500.5)
    esit("ödeme 1 tutar biçimi", ws["B20"].number_format, "#,##0.00")
    esit("ödeme 1", (ws["C20"].value, ws["D20"].value), ("Nakit", "avans"))
    esit("ödeme 2", (ws["A21"].value, ws["B21"].value, ws["C21"].value, ws["D21"].value),
         (datetime.datetime(2026, 12, 31), 100, "EFT", None))
    esit("22. satır", ws["A22"].value, None)
    esit("Düzeltmeler", (ws["A23"].value, ws["A23"].font.b), ("Düzeltmeler", True))
    esit("düzeltme başlığı", [ws.cell(24, c).value for c in range(1, 5)], ["Tarih", "Tutar", "Tür", "Açıklama"])
    esit("devir", (ws["A25"].value, ws["B25"].value, ws["C25"].value),
         (datetime.datetime(2026, 1, 1), 1000.5, "Devreden alacak"))
    esit("düzeltme", (ws["A26"].value, ws["B26"].value, ws["C26"].value, ws["D26"].value),
         (datetime.datetime(2026, 6, 1), -25, "Düzeltme", "fazla ödeme"))
    esit("düzeltme biçimleri", (ws["A26"].number_format, ws["B26"].number_format), ("DD.MM.YYYY", "#,##0.00"))
    esit("son satır", ws.max_row, 26)
    for sutun, w in (("A", 12), ("B", 4.2), ("AF", 4.2), ("AG", 12), ("AJ", 12)):
        boyut = ws.column_dimensions[sutun]
        # openpyxl keeps one dimension per <col> range, under its first letter
        if boyut.width is None or boyut.min is None:
            boyut = next(d for d in ws.column_dimensions.values()
                         if d.min <= openpyxl.utils.column_index_from_string(sutun) <= d.max)
        yakin("genişlik " + sutun, boyut.width, yazar_genisligi(w))
    esit("birleşik hücre", list(ws.merged_cells.ranges), [])
    esit("donmuş bölme", ws.freeze_panes, None)

    bos = wb["Bekir Boş"]
    esit("boş kişi son satır", bos.max_row, 19)
    esit("boş kişi ödeme başlığı", (bos["A18"].value, bos["A19"].value), ("Ödemeler", "Tarih"))
    esit("boş kişi dolgu", any(c.fill.patternType for satir in bos.iter_rows(3, 14) for c in satir), False)
    yakin("boş kişi AI9", bos["AI9"].value, 1000)
    yakin("boş kişi AG16", bos["AG16"].value, 0)

    denetim_karakterleri(sys.argv[1])

    if hatalar:
        print("\n".join(hatalar))
        return 1
    print("openpyxl: tamam")
    return 0


SST = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"


def kacis_coz(s):
    # The format's own rule, left to right: _xHHHH_ is the character HHHH.
    return re.sub(r"_x([0-9A-Fa-f]{4})_", lambda m: chr(int(m.group(1), 16)), s)


def denetim_karakterleri(program):
    with tempfile.TemporaryDirectory() as klasor:
        subprocess.run([program, "--denetim", klasor], check=True)
        kitaplar = (sorted(glob.glob(os.path.join(klasor, "*.xlsx"))) +
                    sorted(glob.glob(os.path.join(klasor, "Yedekler", "*.xlsx"))))
        esit("denetim kitapları", [os.path.basename(k) for k in kitaplar],
             ["disa_aktarim.xlsx", "Rirevor_yedek_2026-12-20.xlsx", "Rirevor_yedek_2026-12-20_2025.xlsx"])
        for yol in kitaplar:
            ad = os.path.basename(yol)
            # every part is XML a strict parser takes
            metinler = []
            with zipfile.ZipFile(yol) as z:
                for girdi in z.namelist():
                    if not girdi.endswith((".xml", ".rels")):
                        continue
                    try:
                        kok = ET.fromstring(z.read(girdi))
                    except ET.ParseError as e:
                        hatalar.append(f"{ad} {girdi}: {e}")
                        continue
                    if girdi == "xl/sharedStrings.xml":
                        metinler = ["".join(t.text or "" for t in si.iter(SST + "t")) for si in kok]
            wb = openpyxl.load_workbook(yol)
            yil = "2025" if ad.endswith("_2025.xlsx") else "2026"
            esit(ad + " sayfalar", wb.sheetnames, ["Özet " + yil, "AliVeli", "AyşeKaya"])
            oz = wb["Özet " + yil]
            # openpyxl 3.0 leaves _xHHHH_ as it stands in the file
            esit(ad + " adlar", (oz["A4"].value, oz["A5"].value), ("Ali_x0001_Veli\x7f", "Ayşe_x0000_Kaya"))
            cozulen = [kacis_coz(m) for m in metinler]
            for metin in ("Ali\x01Veli\x7f", "Ayşe\x00Kaya", "Ali\x01Veli\x7f — " + yil + " puantajı"):
                esit(ad + " metin " + repr(metin), metin in cozulen, True)
            if yil == "2026":
                ws = wb["AliVeli"]
                esit(ad + " açıklamalar", [ws.cell(r, 4).value for r in range(20, 23)],
                     ["kod _x0041_", "a_x0002_b", "x_x0000_y"])
                esit(ad + " uzun açıklama", ws["D23"].value, "a" * 32767)
                for metin in ("kod _x0041_", "a\x02b", "x\x00y"):
                    esit(ad + " metin " + repr(metin), metin in cozulen, True)


if __name__ == "__main__":
    sys.exit(main())
