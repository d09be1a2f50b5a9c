#!/usr/bin/env python3
"""Renders DXF sheets to PNG for a person to look at: python3 render_dxf.py OUT_DIR FILE.dxf...
A CAD program substitutes the sheets' font (MS Gothic) by a Japanese font it has; this does
the same with IPAGothic (fonts-ipafont-gothic) so that the texts can be read."""
import pathlib
import sys

import ezdxf
import matplotlib

matplotlib.use("Agg")
# A family the drawing add-on cannot find falls back to this one.
matplotlib.rcParams["font.sans-serif"] = ["IPAGothic", "DejaVu Sans"]
import matplotlib.pyplot as plt
from ezdxf.addons.drawing import Frontend, RenderContext
from ezdxf.addons.drawing.properties import LayoutProperties
from ezdxf.addons.drawing.matplotlib import MatplotlibBackend

out = pathlib.Path(sys.argv[1])
DPI = 500
out.mkdir(parents=True, exist_ok=True)
for name in sys.argv[2:]:
    doc = ezdxf.readfile(name)
    for style in doc.styles:
        style.dxf.font = ""
        style.discard_xdata("ACAD")
    fig = plt.figure(figsize=(16.54, 11.69))
    ax = fig.add_axes([0, 0, 1, 1])
    ctx = RenderContext(doc)
    msp = doc.modelspace()
    # Printed on white paper: the white lines (colour 7) come out black.
    properties = LayoutProperties.from_layout(msp)
    properties.set_colors("#ffffff")
    Frontend(ctx, MatplotlibBackend(ax)).draw_layout(msp, finalize=True, layout_properties=properties)
    target = out / (pathlib.Path(name).stem + ".png")
    fig.savefig(target, dpi=DPI)
    plt.close(fig)
    print(target)
