"""The Windows Media Player remote's skin: the remote's panel and buttons, a full-screen button and
the CD case drawn over the cover."""
import os

from skinart.canvas import Canvas, rgba, rounded_box
from skinart.chrome import PALETTES, save_chrome, widget_panel
from skinart.remote import button, glyphs

BRISEL_W, BRISEL_H = 340, 140
CASE = 64


def full_screen(c, s, g):
    for x0, y0, dx, dy in ((7, 7, 1, 1), (21, 7, -1, 1), (7, 21, 1, -1), (21, 21, -1, -1)):
        c.fill(rounded_box(min(x0, x0 + 6 * dx) * s, min(y0, y0 + 2 * dy) * s,
                           max(x0, x0 + 6 * dx) * s, max(y0, y0 + 2 * dy) * s, 0.5), g)
        c.fill(rounded_box(min(x0, x0 + 2 * dx) * s, min(y0, y0 + 6 * dy) * s,
                           max(x0, x0 + 2 * dx) * s, max(y0, y0 + 6 * dy) * s, 0.5), g)


def cd_case(p):
    """The case: an edged frame with a hinge band on the left, open in the middle for the cover."""
    c = Canvas(CASE, CASE)
    edge = rgba(p["panel_edge"])
    c.fill(rounded_box(0.5, 0.5, CASE - 0.5, 3.5, 1), edge)
    c.fill(rounded_box(0.5, CASE - 3.5, CASE - 0.5, CASE - 0.5, 1), edge)
    c.fill(rounded_box(CASE - 3.5, 0.5, CASE - 0.5, CASE - 0.5, 1), edge)
    c.fill(rounded_box(0.5, 0.5, 8.5, CASE - 0.5, 1), edge)
    c.fill(rounded_box(3, 3, 6, CASE - 3, 0.5), rgba(p["face"]))
    return c


def make(app):
    p = PALETTES["Default"]
    draw = glyphs()
    draw["FullScreen"] = full_screen
    folder = os.path.join(app, "PlugLix", "Brisel")
    skin = os.path.join(folder, "Skin", "Default")
    os.makedirs(skin, exist_ok=True)
    button(p, draw["Play"], 32).save(os.path.join(folder, "Brisel.png"))
    widget_panel(p, BRISEL_W, BRISEL_H, 25, 98).save(os.path.join(skin, "Background.png"))
    for name, glyph in draw.items():
        button(p, glyph).save(os.path.join(skin, name + ".png"))
    button(p, draw["Play"], 14).save(os.path.join(skin, "Icon.png"))
    cd_case(p).save(os.path.join(skin, "CDCase.png"))
    save_chrome(skin, p)
