#!/usr/bin/env python3
"""The page's design-conditions form in headless Chromium, as a person uses it.

    web_form.py --cli STELVAR_CLI --writer WRITE_WALLS --web BUILD_WEB_DIR --node DIR

The page opens with the conditions the program starts with; 天端幅 of the gravity wall is
typed with real key events (then 背面勾配幅, so that the widths make the base again), and the live panel (照査状況) must change (the outline and the
ratios); the wall-type switch must bring out the leaning wall's boxes. 計算開始 then runs
the form as entered and PDF出力 downloads its PDF: qpdf --check accepts it, pdftotext reads
its title, the figures are drawn (SVG), and the PDF is, but for its creation time, the PDF `stelvar-cli --pdf` writes for the
same conditions saved by the core as the desktop saves them. 設計条件保存 must give those
saved bytes exactly. A file opened through the dialog fills the form (its boxes show its
values, (5)指定値 the derived values beside its boxes), saved again it gives the same bytes, and 一括計算 runs both its cases. A box left
with a text that is no number shows stelvar-cli's message for it, and the panel refuses.
Missing pieces fail the test; they never skip it."""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from web_equality import CREATED, ensure_driver, fail, serve  # noqa: E402

# The file opened through the dialog: a leaning wall, seismic, with water in front.
OPENED = {"PageControl2": "1", "RadioGroup5": "1", "Edit52": "500", "CheckBox3": "TRUE", "Edit62": "0.8",
          "ComboBox8": "9.8", "Title": "もたれ式擁壁 No.3"}


def main():
    ap = argparse.ArgumentParser()
    for option in ("--cli", "--writer", "--web", "--node"):
        ap.add_argument(option, required=True)
    a = ap.parse_args()
    a.cli, a.writer, a.web, a.node = (os.path.abspath(x) for x in (a.cli, a.writer, a.web, a.node))
    if not os.path.exists(os.path.join(a.web, "stelvar.wasm")):
        fail(f"no browser build in {a.web}: build it with scripts/web.sh --build-only")
    for tool in ("qpdf", "pdftotext"):
        if shutil.which(tool) is None:
            fail(f"{tool} is missing: scripts/setup.sh installs it")
    modules = ensure_driver(a.node)

    problems = []
    with tempfile.TemporaryDirectory(prefix="stelvar-form-") as root:
        site = os.path.join(root, "site")
        shutil.copytree(a.web, site)
        native = os.path.join(root, "native")
        os.makedirs(native)
        lines = ["native/設計条件.dat\tEdit37=650\tEdit2=750", "native/bad.dat\tEdit15=abc",
                 "opened.dat\t" + "\t".join(f"{k}={v}" for k, v in OPENED.items())]
        p = subprocess.run([a.writer], cwd=root, input="\n".join(lines) + "\n", capture_output=True, text=True)
        if p.returncode != 0:
            fail("writing the conditions failed: " + p.stderr)
        typed = os.path.join(native, "設計条件.dat")
        pdf = os.path.join(native, "設計条件.pdf")
        p = subprocess.run([a.cli, typed, "--pdf", pdf], cwd=native, capture_output=True, text=True)
        if p.returncode != 0:
            fail("stelvar-cli refused the typed conditions: " + p.stderr)
        bad = subprocess.run([a.cli, os.path.join(native, "bad.dat")], capture_output=True, text=True).stderr
        bad_message = bad.split("error: ", 1)[1].split("\n", 1)[0] if "error: " in bad else None
        downloads = os.path.join(root, "downloads")
        server = serve(site)
        try:
            base = f"http://127.0.0.1:{server.server_address[1]}"
            p = subprocess.run(["node", os.path.join(HERE, "driver.cjs"), modules, base, "form",
                                os.path.join(root, "opened.dat"), downloads],
                               capture_output=True, text=True, timeout=120)
        finally:
            server.shutdown()
        if p.returncode != 0:
            fail("the browser driver failed:\n" + (p.stderr or p.stdout)[-3000:])
        seen = json.load(open(os.path.join(downloads, "form.json")))

        if seen["errors"]:
            problems.append("errors in the page: " + "; ".join(seen["errors"]))
        if seen["crest"] != "650":
            problems.append(f"天端幅 shows {seen['crest']!r} after typing 650")
        if not seen["before"]["body"] or seen["before"]["body"] == seen["after"]["body"]:
            problems.append("the live outline did not change with 天端幅")
        if seen["before"]["cells"] == seen["after"]["cells"]:
            problems.append("the live rows did not change with 天端幅")
        if not (seen["leaning"]["leaning"] and not seen["leaning"]["gravity"]):
            problems.append(f"the wall-type switch did not bring out the leaning wall's boxes: {seen['leaning']}")
        if seen["leaningPanel"]["body"] == seen["after"]["body"]:
            problems.append("the live outline did not follow the wall type")
        if len(seen["questions"]) != 2 or "3.[常時・地震時]" not in seen["questions"][1]:
            problems.append(f"計算開始 and 一括計算 did not ask the desktop's questions: {seen['questions']}")
        figures = dict(seen["figures"])
        if not figures.get("図1：擁壁外形図") or not figures.get("図6：荷重図") or len(figures) < 7:
            problems.append(f"計算開始 drew no figures as SVG: {seen['figures']}")
        if "照査項目" not in seen["summary"]:
            problems.append("計算開始 showed no 照査結果一覧")

        page_pdf = os.path.join(downloads, "擁壁計算結果.pdf")
        check = subprocess.run(["qpdf", "--check", page_pdf], capture_output=True, text=True)
        if check.returncode != 0:
            problems.append("qpdf --check refuses the page's PDF: " + check.stdout[-500:])
        text = subprocess.run(["pdftotext", page_pdf, "-"], capture_output=True, text=True).stdout
        if "設計条件" not in text or "天端幅" not in text:
            problems.append("pdftotext does not read the title and the wall's boxes in the page's PDF")
        if CREATED.sub(b"", open(page_pdf, "rb").read()) != CREATED.sub(b"", open(pdf, "rb").read()):
            problems.append("the page's PDF of the typed conditions is not stelvar-cli's")
        if open(os.path.join(downloads, "設計条件.dat"), "rb").read() != open(typed, "rb").read():
            problems.append("設計条件保存 of the typed conditions is not the file the core saves")

        if seen["opened"].get("c-Edit52") != "500" or seen["opened"].get("c-Title") != OPENED["Title"]:
            problems.append("the opened file did not fill the form: 天端幅 "
                            f"{seen['opened'].get('c-Edit52')!r}, 件名 {seen['opened'].get('c-Title')!r}")
        if open(os.path.join(downloads, "opened.dat"), "rb").read() != open(os.path.join(root, "opened.dat"), "rb").read():
            problems.append("an opened file saved again is not the same bytes")
        numbers = [d for d in seen["derived"] if re.fullmatch(r"-?[0-9.]+(e[-+][0-9]+)?", d)]
        if len(seen["derived"]) < 20 or len(numbers) < 15:
            problems.append(f"(5)指定値 shows no derived values beside its boxes: {seen['derived']}")
        if "常時・地震時" not in seen["pairTitle"]:
            problems.append(f"一括計算 did not run both cases: {seen['status']}")

        if not bad_message or seen["boxMessage"] != bad_message or bad_message not in seen["liveMessages"]:
            problems.append(f"leaving γs with 'abc' shows {seen['boxMessage']!r} (panel {seen['liveMessages']!r}), "
                            f"stelvar-cli says {bad_message!r}")

    for problem in problems:
        print("FAIL:", problem)
    if not problems:
        print("form: typed, live panel, run, PDF, save and open round trip as expected")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
