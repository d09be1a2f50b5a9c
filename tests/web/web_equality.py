#!/usr/bin/env python3
"""The browser build against the headless program, byte for byte.

    web_equality.py --cli STELVAR_CLI --writer WRITE_WALLS --web BUILD_WEB_DIR --node DIR [--walls N] [--seed S]
                    [--json-gap G] [--cli-page-math STELVAR_CLI_PAGE_MATH]

Random walls (both wall types, every load tab, ordinary and seismic, a share refused for
an absurd box, a few with the circular slip checked) are saved as design-conditions
files, run by `stelvar-cli FILE --json` and `stelvar-cli FILE --txt OUT`, and loaded
through the page's hook (index.html?dat=FILE&json=1) in headless Chromium. The
exit status, the messages, the text export's bytes and the PDF export's bytes (but for
its creation time) must be the same, and so must the
JSON line but for its figures' last bits: the browser's C library (musl) computes sin,
cos, tan, atan, exp, log and pow differently in the last bit from the desktop build's
glibc (whose own results differ between processors with and without FMA), and a figure
of the JSON, written to 17 digits, shows that. --json-gap bounds the difference of a
figure relative to its size (and to 1 at least; 0: byte for byte); the summary says how
many JSON lines are byte for byte the same. --cli-page-math names the headless program
linked with the page's own math functions (musl's, from the sources the page is built
from): the page's JSON line, exit status and messages must equal its byte for byte, every
wall.
Missing pieces (the page's build, Chromium, the driver) fail the test; they never skip it."""
import argparse
import base64
import functools
import hashlib
import http.server
import json
import os
import random
import re
import shutil
import subprocess
import struct
import sys
import tempfile
import threading

# The PDF's creation time, the one part of it that is not the calculation's.
CREATED = re.compile(rb"/CreationDate \(D:[0-9]{14}\)")
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "campaign"))
import random_walls  # noqa: E402


def gap_of(a, b):
    """How far apart two figures are, relative to their size and never to less than 1
    (a figure near zero from a difference of large ones carries their absolute error)."""
    if a == b:
        return 0.0
    return abs(a - b) / max(abs(a), abs(b), 1.0)


def json_gap(a, b, path="$"):
    """The largest gap (gap_of) between the figures of two JSON values of the same shape,
    the path of that figure, and the paths where they differ otherwise."""
    if isinstance(a, bool) or isinstance(b, bool) or a is None or b is None or isinstance(a, str):
        return 0, path, ([] if a == b and type(a) is type(b) else [path])
    if isinstance(a, (int, float)) and isinstance(b, (int, float)):
        if isinstance(a, int) and isinstance(b, int):
            return 0, path, ([] if a == b else [path])
        return gap_of(float(a), float(b)), path, ([] if type(a) is type(b) else [path])
    if isinstance(a, dict) and isinstance(b, dict):
        if list(a) != list(b):
            return 0, path, [path]
        items = [(a[k], b[k], f"{path}.{k}") for k in a]
    elif isinstance(a, list) and isinstance(b, list):
        if len(a) != len(b):
            return 0, path, [path]
        items = [(x, y, f"{path}[{i}]") for i, (x, y) in enumerate(zip(a, b))]
    else:
        return 0, path, [path]
    worst, where, other = 0, path, []
    for x, y, p in items:
        g, w, o = json_gap(x, y, p)
        if g > worst:
            worst, where = g, w
        other += o
    return worst, where, other


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def walls(count, seed):
    rng = random.Random(seed)
    out = []
    for i in range(count):
        s = random_walls.corner_wall(rng) if i % 10 == 9 else random_walls.random_wall(rng)
        if rng.random() < 0.12:
            unread = {"LabeledEdit2" if s.get("RadioGroup5") != 1 else "LabeledEdit1"}
            box = rng.choice(sorted(k for k, v in s.items() if isinstance(v, float) and k not in unread))
            s[box] = rng.choice(random_walls.EXTREMES)
        if rng.random() < 0.05:
            s["CheckSlip"] = "TRUE"
        out.append(s)
    return out


def ensure_driver(node_dir):
    """puppeteer-core from the committed lock, installed once per lock."""
    lock = os.path.join(HERE, "package-lock.json")
    stamp = os.path.join(node_dir, "lock.sha256")
    digest = hashlib.sha256(open(lock, "rb").read()).hexdigest()
    if os.path.exists(stamp) and open(stamp).read() == digest and \
            os.path.isdir(os.path.join(node_dir, "node_modules", "puppeteer-core")):
        return os.path.join(node_dir, "node_modules")
    os.makedirs(node_dir, exist_ok=True)
    for f in ("package.json", "package-lock.json"):
        shutil.copy(os.path.join(HERE, f), node_dir)
    env = dict(os.environ, PUPPETEER_SKIP_DOWNLOAD="1")
    p = subprocess.run(["npm", "ci", "--no-audit", "--no-fund"], cwd=node_dir, env=env,
                       capture_output=True, text=True)
    if p.returncode != 0:
        fail("npm ci of the page test's driver failed:\n" + p.stderr[-2000:])
    open(stamp, "w").write(digest)
    return os.path.join(node_dir, "node_modules")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--cli", required=True)
    ap.add_argument("--writer", required=True)
    ap.add_argument("--web", required=True)
    ap.add_argument("--node", required=True)
    ap.add_argument("--walls", type=int, default=300)
    ap.add_argument("--seed", type=int, default=2026)
    ap.add_argument("--json-gap", type=float, default=0.0,
                    help="the largest difference of a JSON figure relative to its size (and to 1 at least) "
                         "taken as the same (0: byte for byte)")
    ap.add_argument("--cli-page-math", help="the headless program with the page's math functions: "
                    "the page's JSON must equal its byte for byte")
    a = ap.parse_args()
    a.cli, a.writer, a.web, a.node = (os.path.abspath(x) for x in (a.cli, a.writer, a.web, a.node))
    if a.cli_page_math:
        a.cli_page_math = os.path.abspath(a.cli_page_math)

    if not os.path.exists(os.path.join(a.web, "stelvar.wasm")):
        fail(f"no browser build in {a.web}: build it with scripts/web.sh --build-only")
    chromium = os.environ.get("CHROMIUM", "/usr/bin/chromium")
    if not os.access(chromium, os.X_OK):
        fail(f"no Chromium at {chromium}: scripts/setup.sh installs it")
    modules = ensure_driver(a.node)

    with tempfile.TemporaryDirectory(prefix="stelvar-web-") as root:
        for f in os.listdir(a.web):
            shutil.copy(os.path.join(a.web, f), root)
        os.makedirs(os.path.join(root, "walls"))
        os.makedirs(os.path.join(root, "native"))
        names = []
        lines = []
        for i, s in enumerate(walls(a.walls, a.seed)):
            name = f"walls/w{i:03d}.dat"
            names.append(name)
            lines.append("\t".join([name] + [f"{k}={random_walls.fmt(v)}" for k, v in s.items()]))
        p = subprocess.run([a.writer], cwd=root, input="\n".join(lines) + "\n", capture_output=True, text=True)
        if p.returncode != 0:
            fail("writing the walls failed: " + p.stderr)

        native = []
        for i, name in enumerate(names):
            j = subprocess.run([a.cli, name, "--json"], cwd=root, capture_output=True)
            txt = os.path.join(root, "native", f"w{i:03d}.txt")
            pdf = os.path.join(root, "native", f"w{i:03d}.pdf")
            subprocess.run([a.cli, name, "--txt", txt, "--pdf", pdf], cwd=root, capture_output=True)
            read = lambda path: open(path, "rb").read() if os.path.exists(path) else None  # noqa: E731
            same_math = subprocess.run([a.cli_page_math, name, "--json"], cwd=root, capture_output=True) \
                if a.cli_page_math else None
            native.append({"json": j.stdout, "status": j.returncode, "stderr": j.stderr,
                           "txt": read(txt), "pdf": read(pdf), "same_math": same_math})

        manifest = os.path.join(root, "manifest.json")
        json.dump(names, open(manifest, "w"))
        results_file = os.path.join(root, "results.json")
        server = serve(root)
        try:
            base = f"http://127.0.0.1:{server.server_address[1]}"
            p = subprocess.run(["node", os.path.join(HERE, "driver.cjs"), modules, base, "run", manifest,
                                results_file], capture_output=True, text=True)
        finally:
            server.shutdown()
        if p.returncode != 0:
            fail("the browser driver failed:\n" + (p.stderr or p.stdout)[-3000:])
        web = json.load(open(results_file))

    mismatches = []
    gaps = []
    jsonDiffers = 0
    sameMath = 0
    ran = 0
    for name, n, w in zip(names, native, web):
        problems = []
        if w["state"] != "ready":
            problems.append(f"page state {w['state']}")
        if w["json"].encode("utf-8") != n["json"]:
            jsonDiffers += 1
            if w["json"] and n["json"]:
                gap, where, other = json_gap(json.loads(n["json"]), json.loads(w["json"]))
                gaps.append((gap, name, where))
                if other:
                    problems.append("JSON differs at " + ", ".join(other[:5]))
                if gap > a.json_gap:
                    problems.append(f"JSON figure {where} apart by {gap:.1e}")
            else:
                problems.append("JSON line differs")
        m = n["same_math"]
        if m is not None:
            if w["json"].encode("utf-8") != m.stdout:
                problems.append("JSON line differs from the program with the page's math")
            else:
                sameMath += 1
            if w["status"] != m.returncode or w["stderr"].encode("utf-8") != m.stderr:
                problems.append("status or messages differ from the program with the page's math")
        if w["status"] != n["status"]:
            problems.append(f"status {w['status']} in the page, {n['status']} native")
        if w["stderr"].encode("utf-8") != n["stderr"]:
            problems.append(f"messages differ: page {w['stderr']!r} native {n['stderr'].decode('utf-8', 'replace')!r}")
        page_txt = base64.b64decode(w["txt"]) if w["txt"] is not None else None
        if n["status"] == 0 and page_txt != n["txt"]:
            problems.append("text export differs" if page_txt is not None else
                            f"no text export in the page: {w['documentStderr']!r}")
        page_pdf = base64.b64decode(w["pdf"]) if w["pdf"] is not None else None
        if n["status"] == 0 and (page_pdf is None or n["pdf"] is None or
                                 CREATED.sub(b"", page_pdf) != CREATED.sub(b"", n["pdf"])):
            problems.append("PDF export differs")
        ran += n["status"] == 0
        if problems:
            mismatches.append((name, problems, n, w))
    for name, problems, n, w in mismatches[:10]:
        print(f"MISMATCH {name}: " + "; ".join(problems))
        if any(p.startswith("JSON") for p in problems):
            a_, b_ = n["json"].decode("utf-8", "replace"), w["json"]
            at = next((k for k in range(min(len(a_), len(b_))) if a_[k] != b_[k]), min(len(a_), len(b_)))
            print(f"  native …{a_[max(0, at - 80):at + 40]!r}\n  page   …{b_[max(0, at - 80):at + 40]!r}")
    kinds = {}
    for _, problems, _, _ in mismatches:
        for p in problems:
            kinds[p.split(":")[0][:40]] = kinds.get(p.split(":")[0][:40], 0) + 1
    for k, c in sorted(kinds.items(), key=lambda kc: -kc[1]):
        print(f"  {c:4d} x {k}")
    if gaps:
        gaps.sort(reverse=True)
        print("  largest gaps of a JSON figure: " + ", ".join(f"{g:.1e} ({n} {w})" for g, n, w in gaps[:5]))
    print(f"{len(names)} walls ({ran} ran, {len(names) - ran} refused): text export, messages or status "
          f"differ in {sum(1 for m in mismatches if any(not p.startswith('JSON') for p in m[1]))}; "
          f"JSON line byte for byte the same in {len(names) - jsonDiffers}, figures apart by at most "
          f"{max((g for g, _, _ in gaps), default=0):.1e} (allowed {a.json_gap:.0e}); "
          + (f"byte for byte the same as the program with the page's math in {sameMath}; " if a.cli_page_math else "")
          + f"{len(mismatches)} fail")
    return 1 if mismatches else 0


if __name__ == "__main__":
    sys.exit(main())
