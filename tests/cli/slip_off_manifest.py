#!/usr/bin/env python3
"""Prints a manifest of what stelvar-cli writes for a set of walls without the circular-slip
check: one line per output, "case<TAB>output<TAB>sha256". The dates that the PDF writers
put into their files are blanked first, so that two runs of the same program match.

    slip_off_manifest.py STELVAR_CLI SOURCE_DIR

tests/data/cli/circular_slip_off.manifest was written by this script with the program as
it was before the check existed; circular_slip_cli_test.cpp requires today's program to
print the same manifest, byte for byte of every output. When a later issue changes one
of these outputs on purpose, write the manifest again with the program of that change
(the cases never set the check, so it stays a record of the outputs without it).
"""
import hashlib
import shutil
import os
import re
import subprocess
import sys
import tempfile

cli, source = sys.argv[1], sys.argv[2]
corpus = os.path.join(source, "fuzz", "corpus")

CASES = [
    ("gravity", []),
    ("leaning", ["--set", "PageControl2=1"]),
    ("pair", ["--set", "RadioGroup5=1", "--set", "Edit61=0.2", "--case", "both"]),
    ("embankment", [os.path.join(corpus, "embankment.dat")]),
    ("seismic_key_water", [os.path.join(corpus, "seismic_key_water.dat")]),
    ("leaning_slope_cohesion", [os.path.join(corpus, "leaning_slope_cohesion.dat")]),
    ("own_values", [os.path.join(corpus, "gravity_default.dat"), "--set", "UserDelta=10"]),
]

DATE = re.compile(rb"D:\d{14}[^)]*")


def digest(data, pdf=False):
    if pdf:
        data = DATE.sub(b"", data)
    return hashlib.sha256(data).hexdigest()


def run(args, cwd):
    # A wall file is copied into the folder of the run and named relative to it: the JSON
    # names the file as given, and the manifest must not depend on where the source lies.
    local = []
    for a in args:
        if a.startswith(corpus + os.sep):
            os.makedirs(os.path.join(cwd, "in"), exist_ok=True)
            shutil.copy(a, os.path.join(cwd, "in"))
            a = "in/" + os.path.basename(a)
        local.append(a)
    p = subprocess.run([cli] + local, cwd=cwd, capture_output=True)
    return p.returncode, p.stdout + b"\0" + p.stderr


lines = []
for name, args in CASES:
    with tempfile.TemporaryDirectory() as d:
        for label, extra in (("json", ["--json"]), ("summary", [])):
            rc, out = run(args + extra, d)
            lines.append((name, f"{label} (exit {rc})", digest(out)))
        for extra in (["--txt", "t.txt"], ["--pdf", "p.pdf"], ["--wmf", "wmf"], ["--report-pdf", "r.pdf"]):
            rc, _ = run(args + extra, d)
            lines.append((name, f"{extra[0]} (exit {rc})", ""))
        wmf = os.path.join(d, "wmf")
        figures = sorted("wmf/" + w for w in os.listdir(wmf)) if os.path.isdir(wmf) else []
        for f in sorted(os.listdir(d)) + figures:
            path = os.path.join(d, f)
            if os.path.isdir(path):
                continue
            with open(path, "rb") as fh:
                lines.append((name, f, digest(fh.read(), f.endswith(".pdf"))))

with tempfile.TemporaryDirectory() as d:
    for name, args in (("size_gravity", ["size", "--vary", "Edit37", "--json"]),
                       ("size_seismic", ["size", os.path.join(corpus, "seismic_key_water.dat"), "--vary", "Edit37"])):
        rc, out = run(args, d)
        lines.append((name, f"stdout (exit {rc})", digest(out)))
    with open(os.path.join(d, "st.csv"), "w", encoding="utf-8") as fh:
        fh.write("測点,追加距離,H\nNo.1,0,2.6\nNo.2,20,3.2\nNo.3,40,3.9\n")
    rc, out = run(["line", "st.csv", "--template", os.path.join(corpus, "gravity_default.dat"), "--json"], d)
    lines.append(("line", f"stdout (exit {rc})", digest(out)))

for line in lines:
    print("\t".join(line))
