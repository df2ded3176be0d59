"""The shell browser's shipped look: its panel, header strip, row, button and scroll-bar art.

Widgets that browse name App/Orlimb/Orlimb.Skin from their own skin folder."""
import os

from skinart.canvas import Canvas, rgba, rounded_box
from skinart.chrome import PALETTES

WIDTH, HEIGHT = 250, 420


def box(w, h, r, edge, fill, inset=1.0):
    c = Canvas(w, h)
    c.fill(rounded_box(0.5, 0.5, w - 0.5, h - 0.5, r), rgba(edge))
    c.fill(rounded_box(0.5 + inset, 0.5 + inset, w - 0.5 - inset, h - 0.5 - inset, r - inset), rgba(fill))
    return c


def panel(p):
    c = Canvas(WIDTH, HEIGHT)
    c.fill(rounded_box(0.5, 0.5, WIDTH - 0.5, HEIGHT - 0.5, 12), rgba(p["panel_edge"]))
    c.fill(rounded_box(1.5, 1.5, WIDTH - 1.5, HEIGHT - 1.5, 11), rgba(p["panel"]))
    c.fill(rounded_box(6, 84, WIDTH - 6, 378, 6), rgba(p["face"]))
    return c


def make(app):
    p = PALETTES["Default"]
    folder = os.path.join(app, "Orlimb")
    panel(p).save(os.path.join(folder, "Background.png"))
    box(60, 28, 6, p["panel_edge"], p["face"]).save(os.path.join(folder, "Header.png"))
    box(60, 36, 5, p["panel"], p["face"], inset=0.8).save(os.path.join(folder, "Row.png"))
    box(60, 30, 8, p["glyph"], p["face"]).save(os.path.join(folder, "Button.png"))
    box(12, 60, 6, p["panel_edge"], p["panel"]).save(os.path.join(folder, "ScrollTrack.png"))
    box(12, 30, 6, p["glyph"], p["glyph_on"]).save(os.path.join(folder, "ScrollCursor.png"))
