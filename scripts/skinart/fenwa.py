"""The desktop icon (Fenwa): its panel, the icon cell, the empty cell, the missing-target picture,
the label plate and the library icon."""
import os

from skinart.canvas import Canvas, capsule, circle, rgba, rounded_box
from skinart.chrome import PALETTES, save_chrome, widget_panel

ICON_W, ICON_H = 100, 110
CELL = 52
LABEL_W, LABEL_H = 92, 32


def shortcut_icon(size, p):
    """A page with a folded corner and the shortcut arrow at its foot."""
    c = Canvas(size, size)
    s = size / 32
    c.fill(rounded_box(6 * s, 2 * s, 26 * s, 30 * s, 3 * s), rgba(p["panel_edge"]))
    c.fill(rounded_box(7.5 * s, 3.5 * s, 24.5 * s, 28.5 * s, 2 * s), rgba(p["face"]))
    c.fill(rounded_box(2 * s, 18 * s, 14 * s, 30 * s, 2 * s), rgba(p["glyph_on"]))
    c.fill(capsule(5 * s, 27 * s, 11 * s, 21 * s, 1.3 * s), rgba(p["face"]))
    c.fill(capsule(11 * s, 21 * s, 7 * s, 21 * s, 1.3 * s), rgba(p["face"]))
    c.fill(capsule(11 * s, 21 * s, 11 * s, 25 * s, 1.3 * s), rgba(p["face"]))
    return c


def cell(p, dashed):
    """The square behind the icon; the empty widget's is dashed, inviting a drop."""
    c = Canvas(CELL, CELL)
    if dashed:
        for i in range(4, CELL - 4, 8):
            for x0, y0, x1, y1 in ((i, 1.5, i + 4, 1.5), (i, CELL - 1.5, i + 4, CELL - 1.5),
                                   (1.5, i, 1.5, i + 4), (CELL - 1.5, i, CELL - 1.5, i + 4)):
                c.fill(capsule(x0, y0, x1, y1, 0.9), rgba(p["glyph"]))
        c.fill(capsule(CELL / 2, 16, CELL / 2, CELL - 16, 2), rgba(p["glyph"], 0.6))
        c.fill(capsule(16, CELL / 2, CELL - 16, CELL / 2, 2), rgba(p["glyph"], 0.6))
        return c
    c.fill(rounded_box(0.5, 0.5, CELL - 0.5, CELL - 0.5, 8), rgba(p["panel_edge"], 0.35))
    c.fill(rounded_box(1.5, 1.5, CELL - 1.5, CELL - 1.5, 7), rgba(p["face"]))
    return c


def missing(p):
    """The picture of a target that is gone: a question mark on a disc."""
    c = Canvas(32, 32)
    c.fill(circle(16, 16, 15), rgba(p["glyph"]))
    for a, b in (((11, 11), (16, 7)), ((16, 7), (21, 11)), ((21, 11), (16, 16)), ((16, 16), (16, 19))):
        c.fill(capsule(a[0], a[1], b[0], b[1], 2.0), rgba(p["face"]))
    c.fill(circle(16, 24.5, 2.2), rgba(p["face"]))
    return c


def label_plate(p):
    c = Canvas(LABEL_W, LABEL_H)
    c.fill(rounded_box(0.5, 0.5, LABEL_W - 0.5, LABEL_H - 0.5, 7), rgba(p["face"]))
    return c


def make(app):
    folder = os.path.join(app, "PlugLix", "Fenwa")
    p = PALETTES["Default"]
    shortcut_icon(32, p).save(os.path.join(folder, "Fenwa.png"))
    skin = os.path.join(folder, "Skin", "Default")
    os.makedirs(skin, exist_ok=True)
    widget_panel(p, ICON_W, ICON_H, 22, ICON_H - 6).save(os.path.join(skin, "Background.png"))
    cell(p, False).save(os.path.join(skin, "Cell.png"))
    cell(p, True).save(os.path.join(skin, "CellEmpty.png"))
    missing(p).save(os.path.join(skin, "Unknown.png"))
    label_plate(p).save(os.path.join(skin, "Label.png"))
    shortcut_icon(14, p).save(os.path.join(skin, "Icon.png"))
    save_chrome(skin, p)
