#!/usr/bin/env python3
"""Writes the eight DXF templates Helivex ships in templates/.

The drawings are our own: a B-size sheet (17 x 11 inches) laid out like the
program's drawing sheet, with the value column, the frame of the spring's
picture, the load lines, material, ends and wind lines,
the units note, empty frames for the revision table and the notes, and the
title block. English templates are drawn in inches, Metric ones in
millimetres. Every placeholder tag stands alone as the value of a TEXT; the
spring itself is drawn by the export in the frame of the coil tag.

The files are ASCII DXF R12 with CR LF line ends, no empty lines, no
trailing blanks, no commas and no double quotes. Run from the repository
root:  python3 scripts/make_dxf_templates.py
"""

import os

SHEET_W, SHEET_H = 17.0, 11.0  # inches


class Drawing:
    def __init__(self, scale):
        self.scale = scale  # drawing units per inch
        self.entities = []

    def n(self, v):
        text = f"{v * self.scale:.4f}".rstrip("0").rstrip(".")
        return "0.0" if text in ("", "-0") else (text if "." in text else text + ".0")

    def pair(self, code, value):
        self.entities.append((code, value))

    def line(self, x1, y1, x2, y2, layer="OUTLINE"):
        self.pair(0, "LINE")
        self.pair(8, layer)
        self.pair(10, self.n(x1))
        self.pair(20, self.n(y1))
        self.pair(30, "0.0")
        self.pair(11, self.n(x2))
        self.pair(21, self.n(y2))
        self.pair(31, "0.0")

    def rect(self, x, y, w, h, layer="OUTLINE"):
        self.line(x, y, x + w, y, layer)
        self.line(x + w, y, x + w, y + h, layer)
        self.line(x + w, y + h, x, y + h, layer)
        self.line(x, y + h, x, y, layer)

    def text(self, x, y, value, height=0.14, layer="TEXT"):
        assert "," not in value and '"' not in value and value == value.strip()
        assert all(ord(c) < 128 for c in value)
        self.pair(0, "TEXT")
        self.pair(8, layer)
        self.pair(10, self.n(x))
        self.pair(20, self.n(y))
        self.pair(30, "0.0")
        self.pair(40, self.n(height))
        self.pair(1, value)

    def coil_frame(self, tag, x0, y0, x1, y1, height=0.12, layer="SPRING"):
        self.pair(0, "TEXT")
        self.pair(8, layer)
        self.pair(10, self.n(x0))
        self.pair(20, self.n(y0))
        self.pair(30, "0.0")
        self.pair(40, self.n(height))
        self.pair(1, tag)
        self.pair(11, self.n(x1))
        self.pair(21, self.n(y1))
        self.pair(31, "0.0")


# The picture: a frame the export draws the spring in, to the design's
# proportions. The frame is a TEXT holding the coil tag: its insertion point
# is the lower left corner, its second alignment point (11, 21) the upper
# right corner, its height the height of the dimension texts.
PICTURE = (7.2, 4.6, 16.5, 8.2)


# What each template shows: its value rows (caption, tag), its picture and
# its load line names.
TYPES = {
    "comp": {
        "prefix": "COMP",
        "rows": [("Wire Diameter", "WD"), ("Outside Diameter", "OD"), ("Inside Diameter", "ID"),
                 ("Free Length", "FL"), ("Active Coils", "AC"), ("Total Coils", "TC"),
                 ("Max Solid Height", "SH"), ("Spring Rate", "RATE")],
        "loads": "Load",
    },
    "conl": {
        "prefix": "COMP",
        "rows": [("Wire Diameter", "WD"), ("Outside Dia. (Small End)", "ODS"),
                 ("Outside Dia. (Large End)", "ODL"), ("Free Length", "FL"), ("Active Coils", "AC"),
                 ("Total Coils", "TC"), ("Max Solid Height", "SH"), ("Spring Rate", "RATE")],
        "loads": "Load",
    },
    "extn": {
        "prefix": "EXTN",
        "rows": [("Wire Diameter", "WD"), ("Outside Diameter", "OD"), ("Inside Diameter", "ID"),
                 ("Free Length", "FL"), ("Active Coils", "AC"), ("Initial Tension", "IT"),
                 ("Hook 1", "HK1"), ("Hook 2", "HK2"), ("Loop Gap 1", "G1"), ("Loop Gap 2", "G2"),
                 ("Spring Rate", "RATE")],
        "loads": "Load",
    },
    "torn": {
        "prefix": "TORN",
        "rows": [("Wire Diameter", "WD"), ("Outside Diameter", "OD"), ("Inside Diameter", "ID"),
                 ("Free Position (Degrees)", "FP"), ("Active Coils", "AC"), ("Leg 1 Dimension", "LG1"),
                 ("Leg 2 Dimension", "LG2"), ("Moment Arm 1", "M1"), ("Moment Arm 2", "M2"),
                 ("Spring Rate", "RATE")],
        "loads": "Torque",
    },
}

UNITS = {
    "english": {
        "scale": 1.0,
        "rate": {"comp": "(Lbs/Inch)", "conl": "(Lbs/Inch)", "extn": "(Lbs/Inch)", "torn": "(Lbs/Degree)"},
        "load": "Lbs", "torque": "Inch-Lbs", "height": "Height (In)", "angle": "Degrees",
        "note": "Unless otherwise specified all dimensions are in inches and pounds",
        "sep": "_",
    },
    "metric": {
        "scale": 25.4,
        "rate": {"comp": "(N/mm)", "conl": "(N/mm)", "extn": "(N/mm)", "torn": "(N-mm/Degree)"},
        "load": "(N)", "torque": "(N-mm)", "height": "Height (mm)", "angle": "Degrees",
        "note": "Unless otherwise specified all dimensions are in millimeters and newtons",
        "sep": "-",
    },
}


def sheet(kind, units):
    t = TYPES[kind]
    u = UNITS[units]
    d = Drawing(u["scale"])
    p = t["prefix"]
    d.rect(0.25, 0.25, SHEET_W - 0.5, SHEET_H - 0.5)

    # Value column, top left.
    y = SHEET_H - 0.8
    for caption, tag in t["rows"]:
        if tag == "RATE":
            caption = "Spring Rate " + u["rate"][kind]
        d.text(0.6, y, caption)
        d.line(0.6 + 0.1 * len(caption) + 0.1, y, 4.2, y, "DOTS")
        d.text(4.4, y, f"{p}-{tag}")
        y -= 0.42
    # The end type (the torsion sheet has none: its end type box is the
    # caption of the second leg, which the value column already shows).
    if kind != "torn":
        d.text(0.6, y, "Type of Ends")
        d.text(2.4, y, f"{p}-ENDS")
        y -= 0.42
    d.text(0.6, y, "Wind")
    d.text(2.4, y, f"{p}-WIND")
    y -= 0.42
    # The material box brings its own caption ("MATERIAL:  ...").
    d.text(0.6, y, f"{p}-MAT")

    # Picture, right of the column, and the spring type under it.
    d.coil_frame(f"{p}-COIL", *PICTURE)
    d.text(10.2, 3.95, f"{p}-TYPE", 0.18)

    # Load lines.
    torsion = kind == "torn"
    unit = u["torque"] if torsion else u["load"]
    at = u["angle"] if torsion else u["height"]
    for i, ly in ((1, 3.2), (2, 2.75)):
        d.text(0.6, ly, f"{t['loads']} {i}")
        d.text(1.9, ly, f"{p}-LD{i}")
        d.text(3.2, ly, f"{unit} +/-")
        d.text(4.6, ly, f"{p}-LT{i}")
        d.text(5.9, ly, f"{unit} @")
        d.text(7.2, ly, f"{p}-LH{i}")
        d.text(8.5, ly, at)

    # Units note, notes frame, revision table and title block. Every box is
    # wide enough for its text at the part record's width (notes: four lines
    # of 60 characters) at one text height a character.
    d.text(0.6, 2.2, u["note"], 0.13)
    d.rect(0.5, 0.5, 8.6, 1.4)
    for i in range(4):
        d.text(0.65, 1.65 - 0.3 * i, f"{p}-NOTES{i + 1}", 0.12)
    d.rect(10.3, 9.6, 6.2, 1.0)
    d.line(10.3, 10.2, 16.5, 10.2)
    d.line(11.3, 9.6, 11.3, 10.6)
    d.line(15.2, 9.6, 15.2, 10.6)
    d.line(10.3, 9.9, 16.5, 9.9)
    d.text(10.45, 10.3, "Level", 0.13)
    d.text(12.8, 10.3, "Revisions", 0.13)
    d.text(15.45, 10.3, "date", 0.13)
    for i, ry in ((1, 9.99), (2, 9.69)):
        d.text(10.4, ry, f"{p}-REVLEVEL{i}", 0.1)
        d.text(11.4, ry, f"{p}-REVTEXT{i}", 0.1)
        d.text(15.3, ry, f"{p}-REVDATE{i}", 0.1)
    d.rect(10.3, 0.5, 6.2, 2.4)
    d.line(10.3, 2.3, 16.5, 2.3)
    d.line(10.3, 1.7, 16.5, 1.7)
    d.line(10.3, 1.1, 16.5, 1.1)
    d.line(14.9, 0.5, 14.9, 1.1)
    for caption, ly in (("Company", 2.8), ("Part name", 2.2), ("Spring", 1.6), ("Part No.", 1.0)):
        d.text(10.35, ly, caption, 0.07)
    d.text(14.95, 1.0, "Rev", 0.07)
    d.text(10.45, 2.4, f"{p}-CO", 0.2)
    d.text(10.45, 1.8, f"{p}-NAME", 0.18)
    d.text(10.45, 1.2, f"{p}-TYPE", 0.18)
    d.text(10.45, 0.6, f"{p}-PART", 0.18)
    d.text(15.7, 0.6, f"{p}-REV", 0.18)
    d.text(10.3, 0.3, "Drawings are Reference only", 0.1)
    return d


def table(out, name, entries):
    out += [("0", "TABLE"), ("2", name), ("70", str(len(entries)))]
    for e in entries:
        out += e
    out.append(("0", "ENDTAB"))


def write(kind, units, folder):
    d = sheet(kind, units)
    s = d.scale
    out = [("0", "SECTION"), ("2", "HEADER"),
           ("9", "$ACADVER"), ("1", "AC1009"),
           ("9", "$DWGCODEPAGE"), ("3", "ANSI_1252"),
           ("9", "$INSBASE"), ("10", "0.0"), ("20", "0.0"), ("30", "0.0"),
           ("9", "$EXTMIN"), ("10", "0.0"), ("20", "0.0"), ("30", "0.0"),
           ("9", "$EXTMAX"), ("10", d.n(SHEET_W)), ("20", d.n(SHEET_H)), ("30", "0.0"),
           ("9", "$LIMMIN"), ("10", "0.0"), ("20", "0.0"),
           ("9", "$LIMMAX"), ("10", d.n(SHEET_W)), ("20", d.n(SHEET_H)),
           ("9", "$TEXTSIZE"), ("40", d.n(0.14)),
           ("0", "ENDSEC"),
           ("0", "SECTION"), ("2", "TABLES")]
    table(out, "LTYPE", [[("0", "LTYPE"), ("2", "CONTINUOUS"), ("70", "0"), ("3", "Solid line"),
                          ("72", "65"), ("73", "0"), ("40", "0.0")],
                         [("0", "LTYPE"), ("2", "DASHED"), ("70", "0"), ("3", "Dashed"),
                          ("72", "65"), ("73", "2"), ("40", f"{0.375 * s:.4f}"),
                          ("49", f"{0.25 * s:.4f}"), ("49", f"{-0.125 * s:.4f}")],
                         [("0", "LTYPE"), ("2", "CENTER"), ("70", "0"), ("3", "Center"),
                          ("72", "65"), ("73", "4"), ("40", f"{1.0 * s:.4f}"),
                          ("49", f"{0.75 * s:.4f}"), ("49", f"{-0.125 * s:.4f}"),
                          ("49", f"{0.0:.4f}"), ("49", f"{-0.125 * s:.4f}")]])
    layers = [("0", 7, "CONTINUOUS"), ("OUTLINE", 7, "CONTINUOUS"), ("SPRING", 5, "CONTINUOUS"),
              ("HIDDEN", 8, "DASHED"), ("CENTER", 1, "CENTER"), ("DIMENSION", 3, "CONTINUOUS"),
              ("TEXT", 7, "CONTINUOUS"), ("DOTS", 8, "DASHED")]
    table(out, "LAYER", [[("0", "LAYER"), ("2", n), ("70", "0"), ("62", str(c)), ("6", lt)]
                         for n, c, lt in layers])
    table(out, "STYLE", [[("0", "STYLE"), ("2", "STANDARD"), ("70", "0"), ("40", "0.0"),
                          ("41", "1.0"), ("50", "0.0"), ("71", "0"), ("42", d.n(0.14)),
                          ("3", "txt")]])
    out += [("0", "ENDSEC"), ("0", "SECTION"), ("2", "BLOCKS"), ("0", "ENDSEC"),
            ("0", "SECTION"), ("2", "ENTITIES")]
    out += [(f"{c:>3}", str(v)) for c, v in d.entities]
    out += [("0", "ENDSEC"), ("0", "EOF")]
    lines = []
    for code, value in out:
        lines.append(code if code.strip() != code else f"{int(code):>3}")
        lines.append(value)
    name = f"arx{UNITS[units]['sep']}{kind}.DXF"
    with open(os.path.join(folder, name), "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("ascii"))


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "templates")
    os.makedirs(folder, exist_ok=True)
    for kind in TYPES:
        for units in UNITS:
            write(kind, units, folder)


if __name__ == "__main__":
    main()
