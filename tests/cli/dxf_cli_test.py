#!/usr/bin/python3
"""helivex-cli sheet and dxf, end to end, with the shipped templates.

For every wire type in English and Metric units: the exported file reads in
ezdxf with no audit error, and every TEXT of it equals the template's TEXT,
or, where the template held a tag, the sheet's box as `helivex-cli sheet`
prints it. Then the failures: a missing template and a flat case.

    dxf_cli_test.py CLI TEMPLATE_DIR WORK_DIR
Exits 77 (skipped) when ezdxf is not installed.
"""

import json
import os
import shutil
import subprocess
import sys

try:
    import ezdxf
    from ezdxf import recover
except ImportError:
    print("ezdxf is not installed: skipped")
    sys.exit(77)

CLI, TEMPLATES, WORK = sys.argv[1:4]

# The box of the sheet behind each tag; other tags have their own sources.
BOX_OF = {
    "WD": "d_", "OD": "od_", "ID": "idval", "ODS": "ods_", "ODL": "od_", "FL": "fl_", "FP": "fl_",
    "AC": "ac_", "TC": "tc_", "SH": "sh", "RATE": "rate_", "MAT": "mat", "IT": "init_",
    "G1": "GAP1", "G2": "GAP2", "LG1": "leg1", "LG2": "leg2", "M1": "LL1_", "M2": "LL2_",
    "LD1": "f1", "LT1": "lt1", "LH1": "lh1", "LD2": "f2", "LT2": "lt2", "LH2": "lh2",
    "CO": "co_name", "PART": "part_no", "REV": "rrev",
}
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
    doc, auditor = recover.readfile(path)
    audit = doc.audit()
    return doc, len(auditor.errors) + len(audit.errors), [e.dxf.text for e in doc.modelspace().query("TEXT")]


shutil.rmtree(WORK, ignore_errors=True)
os.makedirs(WORK)
for name in os.listdir(TEMPLATES):
    if name.lower().endswith(".dxf"):
        shutil.copy(os.path.join(TEMPLATES, name), WORK)

for type_name, (short, prefix, output) in TYPES.items():
    for units, sep in (("english", "_"), ("metric", "-")):
        label = f"{type_name} {units}"
        sheet_edits = {"boxes": {"co_name": "Acme Springs", "part_no": "8572345", "rrev": "B"}}
        if type_name == "extension":
            sheet_edits["gaps"] = ["0.25", "0.30"]
        if type_name == "torsion":
            sheet_edits["legs"] = ["1.5", "2.0"]
        case = {"type": type_name, "units": units, "info": {"dwg_name": "Acme"}, "sheet": sheet_edits}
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
        _, template_errors, template_texts = texts(template_path)
        _, errors, output_texts = texts(os.path.join(WORK, output))
        check(template_errors == 0, f"{label}: template audit errors {template_errors}")
        check(errors == 0, f"{label}: output audit errors {errors}")
        check(len(template_texts) == len(output_texts), f"{label}: TEXT count")
        replaced = 0
        for t, o in zip(template_texts, output_texts):
            if t in values:
                replaced += 1
                check(o == values[t], f"{label}: {t} written as {o!r}, the sheet shows {values[t]!r}")
            else:
                check(o == t, f"{label}: template text {t!r} written as {o!r}")
        check(replaced == len(values), f"{label}: {replaced} tags of {len(values)} in the template")
        with open(os.path.join(WORK, output), "rb") as f:
            raw = f.read()
        check(raw.count(b"\n") == raw.count(b"\r\n"), f"{label}: every line ends in CR LF")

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
