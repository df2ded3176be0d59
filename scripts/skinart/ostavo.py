"""The start menu (Ostavo): its panel, the Start and other object backgrounds, the Start icon, the
scroll bar, the unknown icon and its icons."""
import os

from skinart.canvas import Canvas, rgba, rounded_box
from skinart.cantrel import scroll_cursor, scroll_track, unknown_icon
from skinart.chrome import PALETTES, save_chrome, widget_panel

MENU_W, MENU_H = 180, 400
OBJECT_W, OBJECT_H = 148, 40


def object_background(p, strong):
    """A bar for each object; the Start object's stands out in the accent colour."""
    c = Canvas(OBJECT_W, OBJECT_H)
    edge = p["glyph_on"] if strong else p["panel_edge"]
    c.fill(rounded_box(0.5, 0.5, OBJECT_W - 0.5, OBJECT_H - 0.5, 7), rgba(edge, 0.45 if strong else 0.25))
    c.fill(rounded_box(1.5, 1.5, OBJECT_W - 1.5, OBJECT_H - 1.5, 6), rgba(p["panel"], 0.75 if strong else 0.6))
    return c


def start_icon(size, p):
    """Four tiles of the menu, one lit."""
    c = Canvas(size, size)
    s = size / 32
    for column in range(2):
        for row in range(2):
            x, y = (4 + column * 13) * s, (4 + row * 13) * s
            lit = column == 0 and row == 0
            c.fill(rounded_box(x, y, x + 11 * s, y + 11 * s, 2.5 * s), rgba(p["glyph_on"] if lit else p["glyph"], 0.9))
    return c


def make(app):
    ostavo = os.path.join(app, "PlugLix", "Ostavo")
    p = PALETTES["Default"]
    start_icon(32, p).save(os.path.join(ostavo, "Ostavo.png"))
    folder = os.path.join(ostavo, "Skin", "Default")
    widget_panel(p, MENU_W, MENU_H, 26, MENU_H - 6).save(os.path.join(folder, "Background.png"))
    object_background(p, True).save(os.path.join(folder, "StartButton.png"))
    object_background(p, False).save(os.path.join(folder, "Object.png"))
    start_icon(32, p).save(os.path.join(folder, "Start.png"))
    scroll_track(p).save(os.path.join(folder, "ScrollTrack.png"))
    scroll_cursor(p).save(os.path.join(folder, "ScrollCursor.png"))
    unknown_icon(p).save(os.path.join(folder, "Unknown.png"))
    save_chrome(folder, p)
    start_icon(14, p).save(os.path.join(folder, "Icon.png"))
