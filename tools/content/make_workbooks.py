#!/usr/bin/env python3
"""Builds the localization workbooks (.xlsx) from a JSON source table, with the standard library only.

A workbook is a zip of XML parts; each one written here holds a single worksheet whose column A is the
key and column B the text, with the heading row first (the game stores that row like any other).

The source JSON has one of two shapes:
  {"languages": ["English", "Arabic"], "rows": [["Key", "English", "Arabic"], [key, text, text|null], ...]}
      one workbook per language column; a row whose text for that language is null is left out of it.
  {"workbooks": {"Name": [[cellA, cellB, ...], ...]}}
      rows written exactly as given (for test fixtures: duplicate keys, blank keys, short rows).

Usage: make_workbooks.py SOURCE.json OUTPUT_DIR
The output is byte-for-byte the same for the same source (fixed zip dates and order).
"""

import json
import os
import sys
import zipfile
from xml.sax.saxutils import escape

FIXED_DATE = (2020, 1, 1, 0, 0, 0)

CONTENT_TYPES = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>
<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>
<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>
</Types>
"""

ROOT_RELS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>
"""

WORKBOOK = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<sheets><sheet name="{name}" sheetId="1" r:id="rId1"/></sheets>
</workbook>
"""

WORKBOOK_RELS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>
<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>
</Relationships>
"""


def column_name(index):
    name = ""
    index += 1
    while index:
        index, rem = divmod(index - 1, 26)
        name = chr(ord("A") + rem) + name
    return name


def sheet_parts(rows):
    """Answers (sheet XML, shared strings XML) for rows of text cells (None or "" cells are left out)."""
    strings, lookup = [], {}
    out = ['<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
           '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>']
    for r, row in enumerate(rows, start=1):
        cells = []
        for c, text in enumerate(row):
            if text is None or text == "":
                continue
            text = str(text)
            if text not in lookup:
                lookup[text] = len(strings)
                strings.append(text)
            cells.append('<c r="%s%d" t="s"><v>%d</v></c>' % (column_name(c), r, lookup[text]))
        out.append('<row r="%d">%s</row>' % (r, "".join(cells)))
    out.append("</sheetData></worksheet>\n")
    shared = ['<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
              '<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="%d" uniqueCount="%d">'
              % (len(strings), len(strings))]
    for s in strings:
        space = ' xml:space="preserve"' if s != s.strip() else ""
        shared.append("<si><t%s>%s</t></si>" % (space, escape(s)))
    shared.append("</sst>\n")
    return "".join(out), "".join(shared)


def write_workbook(path, sheet_name, rows):
    sheet, shared = sheet_parts(rows)
    parts = [
        ("[Content_Types].xml", CONTENT_TYPES),
        ("_rels/.rels", ROOT_RELS),
        ("xl/workbook.xml", WORKBOOK.format(name=escape(sheet_name, {'"': "&quot;"}))),
        ("xl/_rels/workbook.xml.rels", WORKBOOK_RELS),
        ("xl/worksheets/sheet1.xml", sheet),
        ("xl/sharedStrings.xml", shared),
    ]
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, text in parts:
            info = zipfile.ZipInfo(name, FIXED_DATE)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            z.writestr(info, text.encode("utf-8"))


def workbooks_of(source):
    if "workbooks" in source:
        return {name: rows for name, rows in source["workbooks"].items()}
    languages = source["languages"]
    books = {}
    for i, lang in enumerate(languages, start=1):
        rows = []
        for row in source["rows"]:
            if len(row) <= i or row[i] is None:
                continue
            rows.append([row[0], row[i]])
        books[lang] = rows
    return books


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    with open(argv[1], encoding="utf-8") as f:
        source = json.load(f)
    os.makedirs(argv[2], exist_ok=True)
    keys_seen = {}
    for name, rows in workbooks_of(source).items():
        if "workbooks" not in source:
            # The shipped tables must not hold a key twice: the game would keep only the first.
            seen = set()
            for row in rows:
                if row[0] in seen:
                    sys.stderr.write("%s: key %r appears twice\n" % (name, row[0]))
                    return 1
                seen.add(row[0])
            keys_seen[name] = len(rows)
        write_workbook(os.path.join(argv[2], name + ".xlsx"), "Sheet1", rows)
        print("wrote %s (%d rows)" % (os.path.join(argv[2], name + ".xlsx"), len(rows)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
