#!/usr/bin/env python3
"""The structure drawings as a CAD program reads them, checked with ezdxf (Debian's
python3-ezdxf) against arithmetic of their own:

- ezdxf's audit finds no error in any sheet;
- every DIMENSION is read, its measurement (group 42) is what ezdxf measures from its
  definition points, and it is a width or height of the drawn outline (to 0.5 mm); the
  overall width and height, the key's and the gravel's are among them;
- the layers are the ones docs/drawing.md names;
- the quantity table per metre equals the section's area (shoelace over the D-STR
  polyline), the formed faces' lengths and the gravel's width and area;
- the line's sheets: one per class with its station range in the title, and the
  summary sheet whose totals are the sums of its class columns.

Usage: check_dxf.py STELVAR_CLI SOURCE_DIR
"""
import itertools
import math
import pathlib
import re
import subprocess
import sys
import tempfile

try:
    import ezdxf
except ImportError:
    print("check_dxf.py: needs python3-ezdxf (scripts/setup.sh installs it)")
    sys.exit(1)

cli = sys.argv[1]
source = pathlib.Path(sys.argv[2])
failures = []


def fail(sheet, text):
    failures.append(f"{sheet}: {text}")


def documented_layers():
    text = (source / "docs" / "drawing.md").read_text(encoding="utf-8")
    # The layer table: rows "| `D-STR` | ..." .
    return set(re.findall(r"^\|\s*`(D-[A-Z0-9-]+|Defpoints)`", text, re.M))


LAYERS = documented_layers()


def polylines(msp, layer):
    return [[(v[0], v[1]) for v in e.get_points("xy")] for e in msp.query(f'LWPOLYLINE[layer=="{layer}"]')]


def shoelace(points):
    s = 0.0
    for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
        s += x1 * y2 - x2 * y1
    return abs(s) / 2


def inside(point, polygon):
    """Strictly inside (even-odd rule; points on an edge are not)."""
    x, y = point
    for (x1, y1), (x2, y2) in zip(polygon, polygon[1:] + polygon[:1]):
        if abs((x2 - x1) * (y - y1) - (y2 - y1) * (x - x1)) < 1e-6 and min(x1, x2) - 1e-6 <= x <= max(x1, x2) + 1e-6 \
                and min(y1, y2) - 1e-6 <= y <= max(y1, y2) + 1e-6:
            return False
    result = False
    for (x1, y1), (x2, y2) in zip(polygon, polygon[1:] + polygon[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            result = not result
    return result


def table_value(msp, label, unit=None):
    """The number in the quantity table's row whose first cell is `label` (and whose
    unit cell is `unit`)."""
    texts = [e for e in msp.query('TEXT[layer=="D-TXT"]')]
    rows = []
    for e in texts:
        if e.dxf.text != label:
            continue
        y = e.dxf.insert[1]
        same = [t for t in texts if abs(t.dxf.insert[1] - y) < 1e-6 and t is not e]
        if unit is not None and not any(t.dxf.text == unit for t in same):
            continue
        numbers = [t.dxf.text for t in same if re.fullmatch(r"-?\d+\.\d+", t.dxf.text)]
        if numbers:
            rows.append(float(numbers[0]))
    return rows


def check_sheet(path, expect_key=False, expect_embankment=False):
    name = path.name
    try:
        doc = ezdxf.readfile(str(path))
    except Exception as e:  # noqa: BLE001 - any reading failure is the finding
        fail(name, f"ezdxf cannot read it: {e}")
        return None
    if doc.dxfversion < "AC1024":
        fail(name, f"DXF version {doc.dxfversion}, expected AC1024 or later")
    auditor = doc.audit()
    if auditor.has_errors:
        fail(name, "audit errors: " + "; ".join(str(e.message) for e in auditor.errors))
    if auditor.has_fixes:
        fail(name, "audit had to fix: " + "; ".join(str(e.message) for e in auditor.fixes))
    msp = doc.modelspace()

    used = {e.dxf.layer for e in msp}
    table = {layer.dxf.name for layer in doc.layers} - {"0"}
    for layer in sorted((used | table) - {"0"}):
        if layer not in LAYERS:
            fail(name, f"layer {layer} is not one docs/drawing.md names")
    if "0" in used:
        fail(name, "an entity of the sheet on layer 0")

    outline = polylines(msp, "D-STR")
    if len(outline) != 1:
        fail(name, f"{len(outline)} outline polylines on D-STR, expected 1")
        return msp
    body = outline[0]
    gravel = polylines(msp, "D-STR-GRV")
    grounds = polylines(msp, "D-BGD")
    # The grounds run up to the wall, never into it.
    for g in grounds:
        for (x1, y1), (x2, y2) in zip(g, g[1:]):
            for k in range(1, 40):
                p = (x1 + (x2 - x1) * k / 40, y1 + (y2 - y1) * k / 40)
                if inside(p, body):
                    fail(name, f"the ground line from {(x1, y1)} to {(x2, y2)} runs through the concrete")
                    break
    xs = sorted({round(x, 6) for x, _ in body})
    ys = sorted({round(y, 6) for _, y in body})
    # Every horizontal or vertical distance between two points of the drawn outlines.
    points = body + [p for g in gravel for p in g] + [p for g in grounds for p in g]
    lengths = set()
    for (x1, y1), (x2, y2) in itertools.combinations(points, 2):
        lengths.add(abs(x2 - x1))
        lengths.add(abs(y2 - y1))
    lengths = sorted(lengths)

    dims = list(msp.query("DIMENSION"))
    if len(dims) < 6:
        fail(name, f"only {len(dims)} dimensions")
    measured = []
    for d in dims:
        if d.dxf.layer != "D-DIM":
            fail(name, f"a dimension on layer {d.dxf.layer}")
        if not d.dxf.hasattr("actual_measurement"):
            fail(name, "a dimension without its measurement (group 42)")
            continue
        value = d.dxf.actual_measurement
        own = d.get_measurement()
        if abs(own - value) > 0.5:
            fail(name, f"dimension {d.dxf.geometry}: group 42 {value} but its points measure {own}")
        block = d.get_geometry_block()
        if block is None or not d.dxf.geometry.startswith("*D"):
            fail(name, f"dimension without its anonymous block ({d.dxf.geometry})")
        if not any(abs(value - l) <= 0.5 for l in lengths):
            fail(name, f"dimension {value:.1f} mm is no width or height of the outline")
        measured.append(value)

    def has(value, what):
        if not any(abs(m - value) <= 0.5 for m in measured):
            fail(name, f"no dimension of the {what} ({value:.1f} mm)")

    # The base's underside: the level of the toe's front edge, the outline's leftmost points.
    left = min(xs)
    y0 = min(y for x, y in body if abs(x - left) < 1e-6)
    underside = [x for x, y in body if abs(y - y0) < 1e-6]
    base = max(underside) - min(underside)
    height = max(ys) - y0
    has(base, "base width B")
    has(height, "height H")
    key_points = [(x, y) for x, y in body if y < y0 - 1e-6]
    if expect_key:
        if not key_points:
            fail(name, "no key drawn")
        else:
            kx = sorted({x for x, _ in key_points})
            has(kx[-1] - kx[0], "key width")
            has(y0 - min(y for _, y in key_points), "key depth")
    if gravel:
        t = max(max(y for _, y in g) - min(y for _, y in g) for g in gravel)
        has(t, "gravel thickness")

    # Quantities per metre from the outline itself.
    area = shoelace(body) / 1e6
    formed = 0.0
    for (x1, y1), (x2, y2) in zip(body, body[1:] + body[:1]):
        # The faces the forms stand against: every edge that is not horizontal, except the
        # key's sides (below the underside, cast against the ground).
        if abs(y2 - y1) > 1e-6 and min(y1, y2) >= y0 - 1e-6:
            formed += math.hypot(x2 - x1, y2 - y1)
    formed /= 1000
    gravel_width = sum(max(x for x, _ in g) - min(x for x, _ in g) for g in gravel) / 1000
    gravel_area = sum(shoelace(g) for g in gravel) / 1e6
    for label, unit, expected in [("コンクリート", "m3/m", area), ("型枠", "m2/m", formed),
                                  ("基礎材", "m2/m", gravel_width), ("基礎材", "m3/m", gravel_area)]:
        values = table_value(msp, label, unit)
        if len(values) != 1:
            fail(name, f"quantity {label} ({unit}): {len(values)} rows")
        elif abs(values[0] - expected) > 0.0006:
            fail(name, f"quantity {label} ({unit}) {values[0]} but the outline gives {expected:.4f}")
    if expect_embankment and not any(len(g) >= 3 for g in grounds):
        fail(name, "no embankment surface")
    return msp


def run(args, cwd):
    result = subprocess.run([cli] + args, cwd=cwd, capture_output=True, text=True)
    if result.returncode != 0:
        failures.append(f"stelvar-cli {' '.join(args)}: exit {result.returncode}: {result.stderr.strip()}")
    return result


with tempfile.TemporaryDirectory() as tmp:
    work = pathlib.Path(tmp)
    cases = [
        ("gravity", [], {}),
        ("leaning", ["--set", "PageControl2=1"], {}),
        ("leaning-slope", ["--set", "PageControl2=1", "--set", "TabControl1=1", "--set", "ComboBox1=2.0",
                           "--dxf-scale", "100"], {}),
        ("key", ["--set", "RadioGroup2=1", "--set", "Edit35=800", "--set", "Edit40=400", "--set", "Edit41=400"],
         {"expect_key": True}),
        ("shallow-key", ["--set", "RadioGroup2=1", "--set", "Edit35=800", "--set", "Edit40=400", "--set",
                         "Edit41=100", "--gravel", "300"], {"expect_key": True}),
        ("water-embankment", ["--set", "TabControl1=2", "--set", "ComboBox1=1.5", "--set", "Edit28=1000",
                              "--set", "CheckBox3=1", "--set", "Edit62=1.5"], {"expect_embankment": True}),
        ("slope-1to30", ["--set", "TabControl1=1", "--set", "ComboBox1=2.0", "--dxf-scale", "30"], {}),
        ("seismic", ["--set", "RadioGroup5=1"], {}),
        ("both-cases", ["--set", "RadioGroup5=1", "--case", "both"], {}),
    ]
    for name, args, expect in cases:
        target = work / f"{name}.dxf"
        run(args + ["--dxf", str(target)], work)
        if target.exists():
            check_sheet(target, **expect)
        else:
            fail(name, "no drawing written")

    both = work / "both-cases.dxf"
    if both.exists():
        texts = [e.dxf.text for e in ezdxf.readfile(str(both)).modelspace().query("TEXT")]
        if "常時・地震時" not in texts or "常時 比率" not in texts or "地震時 比率" not in texts:
            fail("both-cases", "the sheet does not show both cases")

    # The default name beside nothing given: in the working folder.
    run(["--dxf"], work)
    if not (work / "擁壁構造図.dxf").exists():
        fail("default", "--dxf without a name did not write 擁壁構造図.dxf in the working folder")

    # A drawing that cannot be made (the sloping wall does not fit A3 at 1:20) or cannot
    # be written (its folder is a file) leaves the drawing there as it was.
    kept = work / "kept.dxf"
    kept.write_bytes(b"an earlier drawing")
    refused = subprocess.run([cli, "--set", "TabControl1=1", "--set", "ComboBox1=2.0", "--dxf-scale", "20",
                              "--dxf", str(kept)], cwd=work, capture_output=True, text=True)
    if refused.returncode == 0 or "縮尺1:20" not in refused.stderr or kept.read_bytes() != b"an earlier drawing":
        fail("refused", f"exit {refused.returncode}, {refused.stderr.strip()!r}, file {kept.read_bytes()[:20]!r}")
    bad = subprocess.run([cli, "--dxf", str(kept / "x.dxf")], cwd=work, capture_output=True, text=True)
    if bad.returncode == 0 or kept.read_bytes() != b"an earlier drawing":
        fail("bad path", f"exit {bad.returncode}, {bad.stderr.strip()!r}")

    # The line: one sheet per class and the summary sheet.
    stations = work / "stations.csv"
    stations.write_text("測点,追加距離,H\nNo.0,0,2.0\nNo.1,20,2.6\nNo.2,40,3.4\nNo.3,60,2.2\n", encoding="utf-8")
    line_dir = work / "line"
    template = source / "fuzz" / "corpus" / "gravity_default.dat"
    run(["line", str(stations), "--template", str(template), "--classes", "A=2.5,B=3.0,C=3.5", "--dxf",
         str(line_dir)], work)
    sheets = sorted(line_dir.glob("*.dxf")) if line_dir.exists() else []
    class_sheets = [s for s in sheets if "数量総括表" not in s.name]
    summary = [s for s in sheets if "数量総括表" in s.name]
    if len(class_sheets) != 3 or len(summary) != 1:
        fail("line", f"sheets {[s.name for s in sheets]}: expected 3 class sheets and one 数量総括表")
    for s in class_sheets:
        msp = check_sheet(s)
        if msp is not None and not any(re.match(r"No\.\d+(〜No\.\d+)? \(\d+測点", e.dxf.text)
                                       for e in msp.query('TEXT[layer=="D-TTL"]')):
            fail(s.name, "no station range in the title")
    for s in summary:
        doc = ezdxf.readfile(str(s))
        auditor = doc.audit()
        if auditor.has_errors:
            fail(s.name, "audit errors: " + "; ".join(str(e.message) for e in auditor.errors))
        msp = doc.modelspace()
        for layer in {e.dxf.layer for e in msp} - {"0"}:
            if layer not in LAYERS:
                fail(s.name, f"layer {layer} is not one docs/drawing.md names")
        # Each quantity row: the class columns add up to the total column.
        texts = list(msp.query('TEXT[layer=="D-TXT"]'))
        checked = 0
        for label in ("コンクリート", "型枠"):
            for e in texts:
                if e.dxf.text != label:
                    continue
                y = e.dxf.insert[1]
                row = sorted((t for t in texts if abs(t.dxf.insert[1] - y) < 1e-6 and
                              re.fullmatch(r"\d+\.\d+", t.dxf.text)), key=lambda t: t.dxf.insert[0])
                if len(row) < 2:
                    continue
                values = [float(t.dxf.text) for t in row]
                if abs(sum(values[:-1]) - values[-1]) > 0.002 * max(1, len(values)):
                    fail(s.name, f"{label}: classes {values[:-1]} do not add up to the total {values[-1]}")
                checked += 1
        if checked < 2:
            fail(s.name, "no quantity rows of concrete and formwork per class and total")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("structure drawings: all sheets read, audited and measured")
