#!/usr/bin/python3
"""helivex-cli sheet and dxf, end to end, with the shipped templates.

For every wire type in English and Metric units, a real design with the
sheet's title block, notes and revision rows typed at the part record's
widths: the exported file reads in ezdxf with no audit error; every TEXT of
it equals the template's TEXT, or, where the template held a tag, the
sheet's box as `helivex-cli sheet` prints it (the part name, notes and
revision rows included); the spring's outline (layer SPRING) spans the
design's free length and outside diameter at the scale the drawing states,
within a line width; and no entity, no text, lies outside the border.
A legacy template, without the newer tags, exports as it always did. Then
the failures: a missing template and a flat case.

    dxf_cli_test.py CLI TEMPLATE_DIR WORK_DIR [LEGACY_TEMPLATE]
Exits 77 (skipped) when ezdxf is not installed.
"""

import json
import os
import shutil
import subprocess
import sys

try:
    import ezdxf
    from ezdxf import bbox, recover
except ImportError:
    print("ezdxf is not installed: skipped")
    sys.exit(77)

CLI, TEMPLATES, WORK = sys.argv[1:4]
LEGACY = sys.argv[4] if len(sys.argv) > 4 else None

# The box of the sheet behind each tag; other tags have their own sources.
BOX_OF = {
    "WD": "d_", "OD": "od_", "ID": "idval", "ODS": "ods_", "ODL": "od_", "FL": "fl_", "FP": "fl_",
    "AC": "ac_", "TC": "tc_", "SH": "sh", "RATE": "rate_", "MAT": "mat", "IT": "init_",
    "G1": "GAP1", "G2": "GAP2", "LG1": "leg1", "LG2": "leg2", "M1": "LL1_", "M2": "LL2_",
    "LD1": "f1", "LT1": "lt1", "LH1": "lh1", "LD2": "f2", "LT2": "lt2", "LH2": "lh2",
    "CO": "co_name", "PART": "part_no", "REV": "rrev",
    "NAME": "pt_name", "REVLEVEL1": "level1", "REVTEXT1": "rev1", "REVDATE1": "date1",
    "REVLEVEL2": "level2", "REVTEXT2": "rev2", "REVDATE2": "date2",
}
SPRING_NAMES = {"compression": "COMPRESSION SPRING", "conical": "CONICAL SPRING",
                "extension": "EXTENSION SPRING", "torsion": "TORSION SPRING"}
# Designs a user would draw, by type and units (fields as typed, options).
DESIGNS = {
    ("compression", "english"): ({}, {}),
    ("compression", "metric"): ({"d_": "1.8", "od_": "22", "fl_": "32", "f1_": "30", "lh1_": "25",
                                 "lt1_": "3"}, {"loads": 0, "eo": 1}),
    ("conical", "english"): ({"od_s": ".5", "od_l": "1.5", "d_": ".072"}, {}),
    ("conical", "metric"): ({"od_s": "12", "od_l": "30", "d_": "1.8"}, {}),
    ("extension", "english"): ({"d_": ".072", "od_": ".872", "f1_": "5", "lh1_": "2", "f2_": "10",
                                "lh2_": "2.5", "lt1_": ".5", "lt2_": "1"},
                               {"d_c": 0, "looptyp": 1, "loads": 1}),
    ("extension", "metric"): ({"d_": "1.8", "od_": "22", "f1_": "50", "lh1_": "80", "f2_": "100",
                               "lh2_": "100", "lt1_": "5", "lt2_": "10"},
                              {"d_c": 0, "looptyp": 1, "loads": 1}),
    ("torsion", "english"): ({"d_": ".072", "od_": ".872", "fl_": "0", "f1_": "2", "lh1_": "90",
                              "lt1_": ".2", "LL1_": "1", "LL2_": "1", "shaft": ""}, {"loads": 0}),
    ("torsion", "metric"): ({"d_": "1.8", "od_": "22", "fl_": "10", "f1_": "200", "lh1_": "90",
                             "lt1_": "20", "f2_": "400", "lh2_": "170", "lt2_": "30", "LL1_": "25",
                             "LL2_": "25", "shaft": "15"}, {"loads": 1}),
}
# The title block, notes and revision rows at the part record's widths
# (company 24, part number 17, revision 3, part name 25, notes 90, levels 8,
# revision texts 23, dates 10), in the widest letters.
TITLE = {"co_name": "W" * 24, "part_no": "M" * 17, "rrev": "WWW", "pt_name": "W" * 25,
         "notes": " Notes: " + " ".join(["WWWWWWWW"] * 9) + " W",
         "level1": "A" * 8, "rev1": "First issue " + "W" * 11, "date1": "12-01-2026",
         "level2": "B" * 8, "rev2": "W" * 23, "date2": "12-16-2026"}
# A line's width on paper, 0.35 mm: what "within a line width" allows.
LINE_WIDTH_MM = 0.35
OWN_LAYERS = {"SPRING", "DIMENSION", "HIDDEN", "CENTER"}  # the drawn spring
TYPES = {
    "compression": ("comp", "COMP", "COMP.DXF"),
    "conical": ("conl", "COMP", "CONL.DXF"),
    "extension": ("extn", "EXTN", "EXTN.dxf"),
    "torsion": ("torn", "TORN", "TORN.DXF"),
}

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def run(*args):
    return subprocess.run([CLI, *args], capture_output=True, text=True, timeout=60)


def texts(path):
    """The document, its audit errors, and the TEXTs that are not the drawn
    spring's (its labels and the frame's marker are checked apart)."""
    doc, auditor = recover.readfile(path)
    audit = doc.audit()
    return doc, len(auditor.errors) + len(audit.errors), [
        e.dxf.text for e in doc.modelspace().query("TEXT") if e.dxf.layer not in OWN_LAYERS]


def number(text):
    return float(text.replace("^ Moment 1=", "").replace("^ Moment 2=", "").replace(" ", ""))


def check_drawing(label, doc, type_name, units, boxes):
    """The spring's outline against the design, and every entity inside the
    border. ezdxf, without a font library, takes a text one text height a
    character wide: wider than the usual CAD fonts, so a text found inside
    stays inside."""
    msp = doc.modelspace()
    border = bbox.extents(msp.query('*[layer=="OUTLINE"]'))
    for e in msp:
        box = bbox.extents([e])
        if not box.has_data:
            continue
        inside = (box.extmin.x >= border.extmin.x - 1e-6 and box.extmin.y >= border.extmin.y - 1e-6
                  and box.extmax.x <= border.extmax.x + 1e-6 and box.extmax.y <= border.extmax.y + 1e-6)
        what = e.dxf.text if e.dxftype() == "TEXT" else e.dxftype()
        check(inside, f"{label}: {what!r} on {e.dxf.layer} lies outside the border: {box}")
    scales = [t.dxf.text for t in msp.query("TEXT") if t.dxf.text.startswith("SCALE ")]
    check(len(scales) == 1, f"{label}: the scale note {scales}")
    if len(scales) != 1:
        return
    drawn, true = scales[0][len("SCALE "):].split(":")
    scale = float(drawn) / float(true)
    outline = bbox.extents(msp.query('*[layer=="SPRING"]'))
    check(outline.has_data, f"{label}: no outline")
    if not outline.has_data:
        return
    # Drawn size / scale = true size. Free length: the extension's is inside
    # its loops (the outline is a wire diameter longer at each); a torsion
    # body is close wound, (active coils + 1) wire diameters, between legs of
    # the moment arms.
    d = number(boxes["d_"])
    if type_name == "torsion":
        length = (number(boxes["ac_"]) + 1) * d + number(boxes["LL1_"]) + number(boxes["LL2_"])
    elif type_name == "extension":
        length = number(boxes["fl_"]) + 2 * d
    else:
        length = number(boxes["fl_"])
    diameter = number(boxes["od_"])
    line_width = LINE_WIDTH_MM / (25.4 if units == "english" else 1)
    # The boxes are rounded to their decimals: half their last place more.
    rounding = 0.0005 * (3 if type_name == "torsion" else 2)
    for what, measured, expected in (("length", outline.size.x, length),
                                     ("diameter", outline.size.y, diameter)):
        check(abs(measured / scale - expected) <= line_width / scale + rounding,
              f"{label}: the outline's {what} {measured / scale:.4f} at {scales[0]}, "
              f"the design's {expected:.4f}")


def notes_ok(label, notes, lines):
    """The notes lines hold the notes box's words, in order, none over 60."""
    check(" ".join(" ".join(lines).split()) == " ".join(notes.split()),
          f"{label}: notes {lines!r} for {notes!r}")
    check(all(len(line) <= 60 for line in lines), f"{label}: a notes line over 60")


shutil.rmtree(WORK, ignore_errors=True)
os.makedirs(WORK)
for name in os.listdir(TEMPLATES):
    if name.lower().endswith(".dxf"):
        shutil.copy(os.path.join(TEMPLATES, name), WORK)

for type_name, (short, prefix, output) in TYPES.items():
    for units, sep in (("english", "_"), ("metric", "-")):
        label = f"{type_name} {units}"
        sheet_edits = {"boxes": dict(TITLE)}
        if type_name == "extension":
            sheet_edits["gaps"] = ["0.25", "0.30"]
        if type_name == "torsion":
            sheet_edits["legs"] = ["1.5", "2.0"]
        fields, options = DESIGNS[(type_name, units)]
        case = {"type": type_name, "units": units, "info": {"dwg_name": "Acme"}, "sheet": sheet_edits,
                "fields": fields, "options": options, "date": "12-16-2026"}
        case_file = os.path.join(WORK, f"{short}-{units}.json")
        with open(case_file, "w") as f:
            json.dump(case, f)
        sheet = run("sheet", case_file, "--format", "json")
        check(sheet.returncode == 0, f"{label}: sheet exit {sheet.returncode} {sheet.stderr}")
        boxes = json.loads(sheet.stdout)["boxes"]
        result = run("dxf", case_file, "--workdir", WORK)
        check(result.returncode == 0, f"{label}: dxf exit {result.returncode} {result.stderr}")
        if result.returncode != 0:
            continue
        exported = json.loads(result.stdout)
        check(exported["message"] == f"{output}  SUCCESSFULLY CREATED IN   {WORK}",
              f"{label}: message {exported['message']!r}")
        template_path = os.path.join(WORK, f"arx{sep}{short}.DXF")
        check(exported["template"] == template_path, f"{label}: template {exported['template']}")
        values = exported["values"]
        for tag, value in values.items():
            key = tag.split("-", 1)[1]
            if key in BOX_OF:
                check(value == boxes[BOX_OF[key]], f"{label}: {tag} {value!r} is not the box {boxes[BOX_OF[key]]!r}")
        check(values[f"{prefix}-WIND"] == "OPTIONAL", f"{label}: wind")
        check(values[f"{prefix}-TYPE"] == SPRING_NAMES[type_name], f"{label}: type")
        check(f"{prefix}-COIL" not in values, f"{label}: the coil has a value")
        notes_ok(label, boxes["notes"], [values[f"{prefix}-NOTES{i}"] for i in range(1, 5)])
        _, template_errors, template_texts = texts(template_path)
        doc, errors, output_texts = texts(os.path.join(WORK, output))
        check_drawing(label, doc, type_name, units, boxes)
        check(template_errors == 0, f"{label}: template audit errors {template_errors}")
        check(errors == 0, f"{label}: output audit errors {errors}")
        check(len(template_texts) == len(output_texts), f"{label}: TEXT count")
        replaced = set()
        for t, o in zip(template_texts, output_texts):
            if t in values:
                replaced.add(t)
                check(o == values[t], f"{label}: {t} written as {o!r}, the sheet shows {values[t]!r}")
            else:
                check(o == t, f"{label}: template text {t!r} written as {o!r}")
        # Every tag is in our templates but the torsion end type, whose value
        # is the second leg's caption, a label the value column already has.
        missing = set(values) - replaced
        check(missing == ({"TORN-ENDS"} if prefix == "TORN" else set()),
              f"{label}: tags not in the template: {sorted(missing)}")
        with open(os.path.join(WORK, output), "rb") as f:
            raw = f.read()
        check(raw.count(b"\n") == raw.count(b"\r\n"), f"{label}: every line ends in CR LF")

# A legacy template, with the original tags only: the output is the
# template's fields, one a line with CR LF, blanks before them dropped and the
# tags replaced; nothing drawn, nothing else changed.
if LEGACY:
    legacy_dir = os.path.join(WORK, "legacy")
    os.makedirs(legacy_dir)
    shutil.copy(LEGACY, os.path.join(legacy_dir, "arx_comp.DXF"))
    case_file = os.path.join(WORK, "comp-english.json")
    result = run("dxf", case_file, "--workdir", legacy_dir)
    check(result.returncode == 0, f"legacy: dxf exit {result.returncode} {result.stderr}")
    if result.returncode == 0:
        values = json.loads(result.stdout)["values"]
        old_tags = [t for t in values if t.split("-", 1)[1] in
                    ("WD OD ID FL AC TC SH RATE ENDS WIND MAT LD1 LT1 LH1 LD2 LT2 LH2 CO PART REV").split()]
        check(len(old_tags) == 20, f"legacy: {old_tags}")
        with open(LEGACY, "rb") as f:
            lines = f.read().decode("ascii").split("\r\n")[:-1]
        expected = "".join((values[l.lstrip()] if l.lstrip() in old_tags else l.lstrip()) + "\r\n"
                           for l in lines).encode("cp1252")
        with open(os.path.join(legacy_dir, "COMP.DXF"), "rb") as f:
            check(f.read() == expected, "legacy: the output is not the template filled as before")
        result = run("template", "check", LEGACY, "--type", "compression")
        check(result.returncode == 0, f"legacy: template check {result.stdout}")

# A missing template: a message, exit 1, and the old output byte for byte.
case_file = os.path.join(WORK, "comp-english.json")
with open(os.path.join(WORK, "COMP.DXF"), "rb") as f:
    before = f.read()
os.rename(os.path.join(WORK, "arx_comp.DXF"), os.path.join(WORK, "kept.DXF"))
result = run("dxf", case_file, "--workdir", WORK)
check(result.returncode == 1, f"missing template: exit {result.returncode}")
check(result.stderr.strip() == f"The DXF template arx_comp.DXF was not found in {WORK}. No DXF file was written.",
      f"missing template: {result.stderr!r}")
with open(os.path.join(WORK, "COMP.DXF"), "rb") as f:
    check(f.read() == before, "missing template: the old output changed")
# The template and output named on the command line.
out = os.path.join(WORK, "named.dxf")
result = run("dxf", case_file, "--template", os.path.join(WORK, "kept.DXF"), "--out", out)
check(result.returncode == 0 and os.path.exists(out), f"--template/--out: {result.stderr}")

# A flat case has no export.
flat_file = os.path.join(WORK, "flat.json")
with open(flat_file, "w") as f:
    json.dump({"type": "cantilever"}, f)
result = run("dxf", flat_file, "--workdir", WORK)
check(result.returncode == 2, f"flat case: exit {result.returncode}")

# The flat sheets: the default strip (E 30,000,000 psi, t .008, b .5, L 2,
# f .2) gives P = E b t^3 f / (4 L^3) = 0.048 lb for the cantilever and four
# times that for the beam; the rate is P / f.
for type_name, sheet_name, rate, load in (("cantilever", "cant", "0.240", "0.048"),
                                          ("beam", "beam", "3.840", "0.768")):
    flat_sheet_file = os.path.join(WORK, f"flat_{type_name}.json")
    with open(flat_sheet_file, "w") as f:
        json.dump({"type": type_name, "info": {"dwg_name": "Flat Co", "part_no": "F-9", "rev2": "B"},
                   "sheet": {"boxes": {"co_name": "Flat Works"}}}, f)
    result = run("sheet", flat_sheet_file, "--format", "json")
    check(result.returncode == 0, f"flat {type_name} sheet: exit {result.returncode} {result.stderr}")
    if result.returncode == 0:
        out = json.loads(result.stdout)
        shown = {k: out["boxes"][k] for k in ("d_", "fl_", "rate_", "f1", "part_no", "rrev")}
        check(out["sheet"] == sheet_name, f"flat {type_name}: sheet {out['sheet']}")
        check(shown == {"d_": "0.008", "fl_": "0.200", "rate_": rate, "f1": load,
                        "part_no": "F-9", "rrev": "B"}, f"flat {type_name}: boxes {shown}")
        check(out["on_exit"]["company_f"] == "Flat Works", f"flat {type_name}: {out['on_exit']}")
# A flat case the input check refuses opens no sheet and says why.
with open(flat_file, "w") as f:
    json.dump({"type": "beam", "fields": {"thk_": "abc"}}, f)
result = run("sheet", flat_file)
check(result.returncode == 2 and "is not a number" in result.stderr,
      f"refused flat sheet: exit {result.returncode} {result.stderr}")

for name in sorted(os.listdir(TEMPLATES)):
    if not name.startswith("arx"):
        continue
    short = name[4:8]
    type_name = next(t for t, v in TYPES.items() if v[0] == short)
    result = run("template", "check", os.path.join(TEMPLATES, name), "--type", type_name)
    check(result.returncode == 0 and result.stdout == "", f"template check {name}: {result.stdout}")
    other = "torsion" if type_name != "torsion" else "compression"
    result = run("template", "check", os.path.join(TEMPLATES, name), "--type", other)
    check(result.returncode == 1 and "belongs to another type" in result.stdout,
          f"template check {name} as {other}: {result.returncode}")

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
