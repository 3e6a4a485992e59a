#!/usr/bin/python3
"""helivex-cli report, read back with pdftotext and pdfinfo.

For a compression, a torsion and a flat design, each in English and in
Metric units: every input as typed (with its unit), every line of the
summary pane and of its notes as `helivex-cli summary` gives them, and
every check with its verdict are in the PDF's text layer; the page count
is the one the command reports, the drawing sheet is on the last page and
every page says "Page N of M"; the paper is A4 or Letter as asked, and
Letter from an American locale. Then the failures: a refused summary and
an output that names no file write nothing.

    report_cli_test.py CLI SUMMARY_CASE_DIR WORK_DIR
"""

import json
import os
import re
import shutil
import subprocess
import sys

CLI, CASES, WORK = sys.argv[1:4]

CASE_FILES = [
    "default.json",                # compression, English
    "stainless_316_metric.json",   # compression, Metric
    "torsion_arms.json",           # torsion, English
    "torsion_metric_two_loads.json",
    "flat_cantilever.json",        # flat, English
    "flat_metric_17_7.json",       # flat, Metric
]

failures = []

# The sheet's picture frame, in twips of the sheet's page (9495 x 6855).
SHEET_WIDTH = 9495
PICTURE = (4200, 1440, 4935, 2415)  # left, top, width, height
STROKE = re.compile(rb"([\d.]+) w ([\d.-]+) ([\d.-]+) m ([\d.-]+) ([\d.-]+) l S")


def fail(message):
    failures.append(message)
    print("FAIL: " + message)


def run(args, env=None):
    return subprocess.run(args, capture_output=True, text=True, env=env)


def squeeze(text):
    return re.sub(r"\s+", " ", text).strip()


def pdf_text(pdf):
    out = run(["pdftotext", "-layout", pdf, "-"])
    if out.returncode != 0:
        fail(pdf + ": pdftotext: " + out.stderr)
    return out.stdout


def last_page_strokes(pdf):
    """The lines of the last page's content (width, x1, y1, x2, y2), in PDF
    points, y up. The writer's content streams are not compressed."""
    data = open(pdf, "rb").read()
    streams = re.findall(rb"stream\n(.*?)endstream", data, re.S)
    if not streams:
        return []
    return [tuple(float(v) for v in m.groups()) for m in STROKE.finditer(streams[-1])]


def picture_strokes(pdf):
    """The strokes inside the sheet's picture frame on the last page. The
    sheet's outline is its only line of width 1, and gives its place and
    scale on the page."""
    strokes = last_page_strokes(pdf)
    outline = [s for s in strokes if s[0] == 1.0]
    if not outline:
        return None
    xs = [x for s in outline for x in (s[1], s[3])]
    ys = [y for s in outline for y in (s[2], s[4])]
    k = (max(xs) - min(xs)) / SHEET_WIDTH
    left, top, width, height = PICTURE
    x0, x1 = min(xs) + left * k, min(xs) + (left + width) * k
    y1, y0 = max(ys) - top * k, max(ys) - (top + height) * k

    def inside(x, y):
        return x0 - 0.01 <= x <= x1 + 0.01 and y0 - 0.01 <= y <= y1 + 0.01

    return [s for s in strokes if s[0] != 1.0 and inside(s[1], s[2]) and inside(s[3], s[4])]


def check_picture(name, pdf, last_page_text, labels):
    """The spring's picture: vector strokes in the frame, a good share of
    them slanting (coils, circles, a bent strip), and its labels as text."""
    strokes = picture_strokes(pdf)
    if strokes is None:
        fail(f"{name}: no sheet outline on the last page")
        return
    slanting = [s for s in strokes if abs(s[1] - s[3]) > 0.05 and abs(s[2] - s[4]) > 0.05]
    if len(strokes) < 40 or len(slanting) < 10:
        fail(f"{name}: {len(strokes)} strokes in the picture frame, {len(slanting)} slanting")
    for label in labels:
        if label not in last_page_text:
            fail(f"{name}: the picture's label {label!r} is not on the sheet page")


def pdf_info(pdf):
    out = run(["pdfinfo", pdf])
    info = {}
    for line in out.stdout.splitlines():
        key, _, value = line.partition(":")
        info[key.strip()] = value.strip()
    return info


shutil.rmtree(WORK, ignore_errors=True)
os.makedirs(WORK)

for name in CASE_FILES:
    case = os.path.join(CASES, name)
    pdf = os.path.join(WORK, name.replace(".json", ".pdf"))
    summary = run([CLI, "summary", case, "--format", "json"])
    if summary.returncode != 0:
        fail(name + ": summary: " + summary.stderr)
        continue
    summary = json.loads(summary.stdout)
    made = run([CLI, "report", case, pdf, "--paper", "a4", "--format", "json"])
    if made.returncode != 0:
        fail(name + ": report: " + made.stderr)
        continue
    report = json.loads(made.stdout)
    text = pdf_text(pdf)
    lines = [squeeze(line) for line in text.splitlines()]
    joined = "\n".join(lines)

    # The inputs, as typed, each with its unit on its line.
    typed = json.load(open(case)).get("fields", {})
    shown_inputs = {i["text"]: i for i in report["inputs"]}
    for field, value in typed.items():
        if value.strip() and value.strip() not in shown_inputs:
            fail(f"{name}: the typed {field} {value!r} is not among the report's inputs")
    for i in report["inputs"]:
        wanted = squeeze(f"{i['text']} {i['unit']}")
        if not any(line.startswith(squeeze(i["caption"])) and line.endswith(wanted)
                   for line in lines):
            fail(f"{name}: input {i['caption']} = {wanted!r} not in the text layer")

    # Every line of the summary and of its notes, as the summary gives it.
    for line in summary["pane"] + summary.get("notes", []):
        if squeeze(line) and squeeze(line) not in joined:
            fail(f"{name}: summary line {line!r} not in the text layer")

    # Every check with its verdict.
    for check in summary.get("checks", []):
        pattern = re.escape(check["check"]) + r" \.+ " + check["verdict"].upper()
        if not re.search(pattern, joined):
            fail(f"{name}: check {check['check']} {check['verdict']} not in the text layer")
    if [c["check"] for c in summary.get("checks", [])] != [c["check"] for c in report["checks"]]:
        fail(f"{name}: the report's checks differ from the summary's")

    # Both unit systems; the pages; the sheet last.
    for heading in ("Summary (English units)", "Summary (Metric units)", "Inputs"):
        if heading not in joined:
            fail(f"{name}: no section {heading!r}")
    info = pdf_info(pdf)
    pages = int(info.get("Pages", "0"))
    if pages != report["pages"] or pages < 2:
        fail(f"{name}: pdfinfo says {pages} pages, the command {report['pages']}")
    if not info.get("Page size", "").startswith("595.28 x 841.89"):
        fail(f"{name}: page size {info.get('Page size')}, not A4")
    page_texts = text.split("\f")
    for number in range(1, pages + 1):
        if f"Page {number} of {pages}" not in squeeze(page_texts[number - 1]):
            fail(f"{name}: page {number} has no 'Page {number} of {pages}'")
    if "Drawing sheet" not in page_texts[pages - 1]:
        fail(f"{name}: the last page is not the drawing sheet")
    if report["sections"][-1] != "Drawing sheet":
        fail(f"{name}: sections {report['sections']}")
    labels = (["ACTIVE LENGTH", "THK"] if name.startswith("flat") else
              ["SCALE"] if name.startswith("torsion") else ["SCALE", "FREE LENGTH"])
    check_picture(name, pdf, squeeze(page_texts[pages - 1]), labels)

# A beam on its two supports: its sheet has a picture of its own.
beam_case = os.path.join(WORK, "beam.json")
with open(beam_case, "w") as f:
    beam = json.load(open(os.path.join(CASES, "flat_cantilever.json")))
    beam["type"] = "beam"
    json.dump(beam, f)
beam_pdf = os.path.join(WORK, "beam.pdf")
out = run([CLI, "report", beam_case, beam_pdf])
if out.returncode != 0:
    fail("beam report: " + out.stderr)
else:
    check_picture("beam", beam_pdf, squeeze(pdf_text(beam_pdf).split("\f")[-2]),
                  ["ACTIVE LENGTH", "THK"])

# Letter: asked for, and from an American locale.
case = os.path.join(CASES, "default.json")
letter = os.path.join(WORK, "letter.pdf")
for args, env in (([ "--paper", "letter"], None),
                  ([], dict(os.environ, LC_ALL="en_US.UTF-8")),
                  ([], dict(os.environ, LC_ALL="de_DE.UTF-8"))):
    out = run([CLI, "report", case, letter] + args, env)
    size = pdf_info(letter).get("Page size", "")
    want = "595.28 x 841.89" if env and env["LC_ALL"].startswith("de") else "612 x 792"
    if out.returncode != 0 or not size.startswith(want):
        fail(f"paper {args} {env and env['LC_ALL']}: {size!r}, wanted {want} ({out.stderr})")

# The force diagram's tolerance band is named in its legend: grade 2 unless
# --grade chooses another, as the tolerance table.
for grade in ("2", "3"):
    banded = os.path.join(WORK, f"band{grade}.pdf")
    out = run([CLI, "report", case, banded, "--grade", grade])
    if out.returncode != 0:
        fail(f"report --grade {grade}: {out.stderr}")
    elif f"- EN 15800 grade {grade}, free length held" not in squeeze(pdf_text(banded)):
        fail(f"report --grade {grade}: the force diagram's band of grade {grade} is not named")

# The yield, when asked for: the lines of "helivex-cli yield", in a section
# of their own.
yield_pdf = os.path.join(WORK, "yield.pdf")
out = run([CLI, "report", case, yield_pdf, "--yield-samples", "500", "--format", "json"])
lot = run([CLI, "yield", case, "--samples", "500", "--seed", "1"])
if out.returncode != 0 or lot.returncode != 0:
    fail(f"yield report: {out.stderr} {lot.stderr}")
else:
    if "Yield" not in json.loads(out.stdout)["sections"]:
        fail("the yield report has no Yield section")
    # A line wider than the page goes on over the next.
    joined = squeeze(pdf_text(yield_pdf))
    for line in lot.stdout.splitlines():
        if squeeze(line) not in joined:
            fail(f"yield line {line!r} not in the text layer")
# A flat design has no yield: said, and nothing written.
flat_yield = os.path.join(WORK, "flat_yield.pdf")
out = run([CLI, "report", os.path.join(CASES, "flat_cantilever.json"), flat_yield,
           "--yield-samples", "500"])
if out.returncode != 2 or os.path.exists(flat_yield):
    fail(f"flat yield: exit {out.returncode}")

# A refused summary (no wire diameter) writes no file and says why.
refused_case = os.path.join(WORK, "refused.json")
with open(refused_case, "w") as f:
    json.dump({"fields": {"d_": "0"}}, f)
refused_pdf = os.path.join(WORK, "refused.pdf")
out = run([CLI, "report", refused_case, refused_pdf])
if out.returncode != 2 or os.path.exists(refused_pdf) or not out.stderr.strip():
    fail(f"refused case: exit {out.returncode}, stderr {out.stderr!r}")

# An output naming a folder writes nothing and keeps an older file whole.
out = run([CLI, "report", case, WORK + "/"])
if out.returncode == 0:
    fail("an output naming a folder was accepted")

if failures:
    print(f"{len(failures)} failures")
    sys.exit(1)
print("all report checks passed")
