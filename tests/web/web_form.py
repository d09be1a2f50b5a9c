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
On (5)指定値 the check box before a box fills it from the derived value, empties it and
brings it back, and the run is stelvar-cli's of the saved file. With ６．設計基準 = 道路土工
and its boxes filled, the panel and 計算開始 show every case, and the text export is
`stelvar-cli FILE --standard stored --txt` of the page's saved file, byte for byte.
Missing pieces fail the test; they never skip it."""
import argparse
import base64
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

# A profile of the engineer's own, read through ファイルから読み込む...: the road profile
# under another name.
OWN_PROFILE = "当社基準（道路土工準拠）"

# The file opened through the dialog: a leaning wall, seismic, with water in front.
OPENED = {"PageControl2": "1", "RadioGroup5": "1", "Edit52": "500", "CheckBox3": "TRUE", "Edit62": "0.8",
          "ComboBox8": "9.8", "Title": "もたれ式擁壁 No.3"}


def cli_text(cli, root, folder, data, *options):
    """stelvar-cli's text export of `data` saved as opened.dat (the page's run name) in
    `folder`, with `options`: the bytes, or None and its messages."""
    where = os.path.join(root, folder)
    os.makedirs(where, exist_ok=True)
    dat = os.path.join(where, "opened.dat")
    open(dat, "wb").write(data)
    out = os.path.join(where, "out.txt")
    p = subprocess.run([cli, dat, *options, "--txt", out], cwd=where, capture_output=True, text=True)
    if p.returncode != 0:
        return None, p.stderr
    return open(out, "rb").read(), ""


def user_values(cli, root, user, opened):
    """(5)指定値's check box before 地震時 δ: checked, the box holds the derived value beside
    it and the run is stelvar-cli's of the saved file; cleared, the file is the opened one;
    checked again, the value comes back; typed into, the check box is checked."""
    problems = []
    before, on, off, again, typed = (user[k] for k in ("before", "on", "off", "again", "typed"))
    if before["checked"] is not False or before["text"] != "":
        problems.append(f"(5)指定値: the empty box's check box is not shown cleared: {before}")
    if not (on["checked"] and on["text"] and on["text"] == (on["derived"] if on["derived"] != "－" else "0")):
        problems.append(f"(5)指定値: the check box did not fill the box from the derived value: {on}")
    if not (on["enabled"] and off["enabled"]):
        problems.append(f"(5)指定値: the box is not enabled as on the desktop: {on} {off}")
    if off["checked"] or off["text"] != "":
        problems.append(f"(5)指定値: clearing the check box did not empty the box: {off}")
    if base64.b64decode(user["offBytes"]) != opened:
        problems.append("(5)指定値: with the check box cleared again the saved file is not the opened one")
    if not (again["checked"] and again["text"] == on["text"]):
        problems.append(f"(5)指定値: checked again, the box did not get its value back: {again}")
    if not (typed["checked"] and typed["text"] == "12.5"):
        problems.append(f"(5)指定値: typing into the emptied box did not check its check box: {typed}")
    on_bytes = base64.b64decode(user["onBytes"])
    native, why = cli_text(cli, root, "user-on", on_bytes)
    plain, _ = cli_text(cli, root, "user-off", opened)
    if native is None:
        problems.append("(5)指定値: stelvar-cli refused the page's saved file: " + why)
    elif base64.b64decode(user["onTxt"]) != native:
        problems.append("(5)指定値: 計算開始 with the check box checked is not stelvar-cli's text of the saved file")
    elif native == plain:
        problems.append("(5)指定値: the checked value did not reach the run (the text is the one without it)")
    typed_bytes = base64.b64decode(user["typedBytes"])
    if typed_bytes == opened or typed_bytes == on_bytes:
        problems.append("(5)指定値: the typed value is not in the saved file")
    return problems


def standard(cli, root, seen):
    """６．設計基準 = 道路土工 with 地盤種別 II種 and 地域区分 A: the boxes it asks for enabled,
    the live panel with its cases, 計算開始 running every case with the summary's case column,
    and the text export stelvar-cli --standard stored --txt writes of the page's saved file."""
    problems = []
    name = "道路土工"
    if seen["before"]["factor"] or seen["before"]["ground"] or seen["before"]["zone"]:
        problems.append(f"設計基準: 従来の照査 asks for boxes: {seen['before']}")
    if not (seen["chosen"]["ground"] and seen["chosen"]["zone"]):
        problems.append(f"設計基準: 道路土工 did not enable 地盤種別 and 地域区分: {seen['chosen']}")
    refusal = seen["refusal"]
    if "地盤種別" not in refusal["status"] or refusal["results"]:
        problems.append(f"設計基準: 計算開始 without 地盤種別 was not refused with the desktop's message: {refusal}")
    if name not in seen["filled"]["caption"] or seen["filled"]["cases"][:2] != ["常時", "レベル1地震時"]:
        problems.append(f"設計基準: the live panel does not show the standard's cases: {seen['filled']}")
    if name not in seen["question"] or "の各荷重ケース" not in seen["question"]:
        problems.append(f"設計基準: 計算開始 did not ask the desktop's question: {seen['question']!r}")
    rows = seen["summary"]
    cases = {r[0] for r in rows[1:]}
    if not {"常時", "レベル1地震時"} <= cases:
        problems.append(f"設計基準: the summary does not show 常時 and レベル1地震時: {sorted(cases)}")
    if not any(r[-1].strip() == "＊" or "＊" in "".join(r) for r in rows[1:]):
        problems.append("設計基準: the summary marks no governing check")
    if not any("照査" in n for n in seen["notes"]):
        problems.append(f"設計基準: the standard's lines are not under the summary: {seen['notes']}")
    if not any(f.startswith("レベル1地震時") for f in seen["figures"]):
        problems.append(f"設計基準: no figures of the case レベル1地震時: {seen['figures'][:4]}")
    saved = base64.b64decode(seen["bytes"])
    native, why = cli_text(cli, root, "standard", saved, "--standard", "stored")
    if native is None:
        problems.append("設計基準: stelvar-cli --standard stored refused the page's saved file: " + why)
    elif base64.b64decode(seen["txt"]) != native:
        problems.append("設計基準: the page's text export is not stelvar-cli --standard stored --txt of its saved file")
    if "設計基準を読み込めません" not in seen["badProfile"]["status"] or name not in seen["badProfile"]["chosen"]:
        problems.append(f"設計基準: a refused profile file was not refused as on the desktop: {seen['badProfile']}")
    own = seen["profile"]
    if own["chosen"] != OWN_PROFILE or OWN_PROFILE not in own["caption"]:
        problems.append(f"設計基準: the profile file read was not chosen: {own['chosen']!r}, {own['caption']!r}")
    else:
        stored, why = cli_text(cli, root, "own-profile", base64.b64decode(own["bytes"]), "--standard", "stored")
        if stored is None or OWN_PROFILE.encode("cp932") not in stored:
            problems.append("設計基準: the profile file read is not kept in the saved file as --standard stored reads it: "
                            + why)
    json_line = json.loads(seen["json"])
    if [c["Name"] for c in json_line["Cases"]][:2] != ["常時", "レベル1地震時"]:
        problems.append(f"設計基準: the JSON's cases are {[c['Name'] for c in json_line['Cases']]}")
    return problems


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
        profile = json.load(open(os.path.join(os.path.dirname(HERE), "..", "standards", "road-h24.json"), encoding="utf-8"))
        profile["id"], profile["name"] = "own-road", OWN_PROFILE
        json.dump(profile, open(os.path.join(root, "profile.json"), "w", encoding="utf-8"), ensure_ascii=False)
        open(os.path.join(root, "bad-profile.json"), "w").write('{"name": "壊れた基準", "cases": 3}')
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
        if len(seen["questions"]) < 2 or "3.[常時・地震時]" not in seen["questions"][1]:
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

        problems += user_values(a.cli, root, seen["user"], open(os.path.join(root, "opened.dat"), "rb").read())
        problems += standard(a.cli, root, seen["standard"])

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
