"""The box (Cantrel): its panel, the object background, the scroll bar, the unknown icon and its
icons."""
import os

from skinart.canvas import Canvas, capsule, circle, rgba, ring, rounded_box
from skinart.chrome import PALETTES, save_chrome, widget_panel

BOX_W, BOX_H = 200, 240
OBJECT_W, OBJECT_H = 84, 64


def object_background(p):
    c = Canvas(OBJECT_W, OBJECT_H)
    c.fill(rounded_box(0.5, 0.5, OBJECT_W - 0.5, OBJECT_H - 0.5, 7), rgba(p["panel_edge"], 0.25))
    c.fill(rounded_box(1.5, 1.5, OBJECT_W - 1.5, OBJECT_H - 1.5, 6), rgba(p["panel"], 0.6))
    return c


def scroll_track(p):
    c = Canvas(10, 40)
    c.fill(rounded_box(3, 1, 7, 39, 2), rgba(p["panel_edge"], 0.35))
    return c


def scroll_cursor(p):
    c = Canvas(10, 30)
    c.fill(rounded_box(1, 1, 9, 29, 4), rgba(p["glyph_on"]))
    return c


def unknown_icon(p):
    """A sheet with a question mark: a text object without an icon, an item that has gone."""
    c = Canvas(32, 32)
    c.fill(rounded_box(5, 2, 27, 30, 3), rgba(p["panel_edge"]))
    c.fill(rounded_box(6.5, 3.5, 25.5, 28.5, 2), rgba(p["face"]))
    mark = ring(16, 12, 4.5, 1.4)
    c.fill(lambda x, y: max(mark(x, y), -(y - 12) if x < 16 else mark(x, y)), rgba(p["glyph_on"]))
    c.fill(capsule(16, 16.5, 16, 19.5, 1.4), rgba(p["glyph_on"]))
    c.fill(circle(16, 24, 1.6), rgba(p["glyph_on"]))
    return c


def box_icon(size, p):
    c = Canvas(size, size)
    s = size / 32
    c.fill(rounded_box(2 * s, 6 * s, 30 * s, 29 * s, 4 * s), rgba(p["panel_edge"]))
    c.fill(rounded_box(4 * s, 8 * s, 28 * s, 27 * s, 2.5 * s), rgba(p["face"]))
    for column in range(2):
        for row in range(2):
            x, y = (6.5 + column * 11) * s, (10.5 + row * 8) * s
            c.fill(rounded_box(x, y, x + 8 * s, y + 6 * s, 1.2 * s), rgba(p["glyph_on"] if row == column else p["glyph"], 0.85))
    return c


def make(app):
    cantrel = os.path.join(app, "PlugLix", "Cantrel")
    p = PALETTES["Default"]
    box_icon(32, p).save(os.path.join(cantrel, "Cantrel.png"))
    folder = os.path.join(cantrel, "Skin", "Default")
    widget_panel(p, BOX_W, BOX_H, 26, BOX_H - 6).save(os.path.join(folder, "Background.png"))
    object_background(p).save(os.path.join(folder, "Object.png"))
    scroll_track(p).save(os.path.join(folder, "ScrollTrack.png"))
    scroll_cursor(p).save(os.path.join(folder, "ScrollCursor.png"))
    unknown_icon(p).save(os.path.join(folder, "Unknown.png"))
    save_chrome(folder, p)
    box_icon(14, p).save(os.path.join(folder, "Icon.png"))
