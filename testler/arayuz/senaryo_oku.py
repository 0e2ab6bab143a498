#!/usr/bin/python3
"""Reads a workbook with openpyxl, a reader that shares no code with ours,
and prints what a spreadsheet program would show as JSON: the sheet names
in order and, per sheet, every cell that holds a value, by its reference
("A1"). Numbers stay numbers, date cells become "YYYY-MM-DD" texts.

Usage: senaryo_oku.py <workbook>. The scenario test compares the result with
the figures of the program's own rules."""

import datetime
import json
import sys

import openpyxl


def deger(hucre):
    v = hucre.value
    if isinstance(v, datetime.datetime):
        return v.date().isoformat()
    if isinstance(v, datetime.date):
        return v.isoformat()
    return v


def main():
    wb = openpyxl.load_workbook(sys.argv[1])
    sonuc = {"sayfalar": wb.sheetnames, "hucreler": {}}
    for ws in wb.worksheets:
        hucreler = {}
        for satir in ws.iter_rows():
            for h in satir:
                if h.value is not None:
                    hucreler[h.coordinate] = deger(h)
        sonuc["hucreler"][ws.title] = hucreler
    # UTF-8 whatever the locale of the run.
    sys.stdout.buffer.write(json.dumps(sonuc, ensure_ascii=False).encode("utf-8"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
