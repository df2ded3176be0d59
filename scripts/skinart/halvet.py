"""The tray mirror (Halvet): its panel, icon cells, scroll bar, clock face, resize grip and icons."""
import os

from skinart.canvas import Canvas, capsule, circle, rgba, rounded_box
from skinart.chrome import PALETTES, save_chrome, widget_panel

TRAY_W, TRAY_H = 180, 80
BOX_TOP, BOX_BOTTOM = 24, 74
CELL = 20
TRACK_W, TRACK_H = 6, 42
CLOCK_W, CLOCK_H = 54, 42


def tray_icon(size, p):
    """A strip of three small icons with a clock at its end, as the notification area shows them."""
    c = Canvas(size, size)
    s = size / 32
    c.fill(rounded_box(1 * s, 8 * s, 31 * s, 24 * s, 4 * s), rgba(p["panel_edge"]))
    c.fill(rounded_box(2.5 * s, 9.5 * s, 29.5 * s, 22.5 * s, 3 * s), rgba(p["face"]))
    for x, colour in ((7, p["second"]), (14, p["glyph_on"]), (21, p["glyph"])):
        c.fill(rounded_box((x - 2.5) * s, 13.5 * s, (x + 2.5) * s, 18.5 * s, 1 * s), rgba(colour))
    c.fill(capsule(26.5 * s, 12.5 * s, 26.5 * s, 19.5 * s, 0.9 * s), rgba(p["hour"]))
    return c


def icon_cell(p):
    """The rounded square behind every mirrored icon."""
    c = Canvas(CELL, CELL)
    c.fill(rounded_box(0.5, 0.5, CELL - 0.5, CELL - 0.5, 4), rgba(p["panel_edge"], 0.35))
    c.fill(rounded_box(1.5, 1.5, CELL - 1.5, CELL - 1.5, 3), rgba(p["panel"], 0.9))
    return c


def unknown_icon(p):
    """The picture of an icon whose own picture cannot be had: a question mark on a disc."""
    c = Canvas(16, 16)
    c.fill(circle(8, 8, 7.5), rgba(p["glyph"]))
    c.fill(capsule(5.8, 5.6, 8, 3.8, 1.1), rgba(p["face"]))
    c.fill(capsule(8, 3.8, 10.2, 5.6, 1.1), rgba(p["face"]))
    c.fill(capsule(10.2, 5.6, 8, 8.4, 1.1), rgba(p["face"]))
    c.fill(capsule(8, 8.4, 8, 9.6, 1.1), rgba(p["face"]))
    c.fill(circle(8, 12.3, 1.2), rgba(p["face"]))
    return c


def track(p):
    c = Canvas(TRACK_W, TRACK_H)
    c.fill(capsule(3, 3, 3, TRACK_H - 3, 2.5), rgba(p["panel_edge"], 0.35))
    return c


def cursor(p):
    c = Canvas(TRACK_W, 14)
    c.fill(capsule(3, 3, 3, 11, 2.5), rgba(p["glyph_on"]))
    return c


def clock_face(p):
    c = Canvas(CLOCK_W, CLOCK_H)
    c.fill(rounded_box(0.5, 0.5, CLOCK_W - 0.5, CLOCK_H - 0.5, 7), rgba(p["panel_edge"]))
    c.fill(rounded_box(1.5, 1.5, CLOCK_W - 1.5, CLOCK_H - 1.5, 6), rgba(p["face"]))
    return c


def grip(p):
    c = Canvas(10, 10)
    for x, y in ((8, 2), (8, 5), (5, 5), (8, 8), (5, 8), (2, 8)):
        c.fill(circle(x, y, 1.0), rgba(p["glyph"]))
    return c


def make(app):
    folder = os.path.join(app, "PlugLix", "Halvet")
    p = PALETTES["Default"]
    tray_icon(32, p).save(os.path.join(folder, "Halvet.png"))
    skin = os.path.join(folder, "Skin", "Default")
    widget_panel(p, TRAY_W, TRAY_H, BOX_TOP, BOX_BOTTOM).save(os.path.join(skin, "Background.png"))
    icon_cell(p).save(os.path.join(skin, "IconCell.png"))
    unknown_icon(p).save(os.path.join(skin, "Unknown.png"))
    track(p).save(os.path.join(skin, "Track.png"))
    cursor(p).save(os.path.join(skin, "Cursor.png"))
    clock_face(p).save(os.path.join(skin, "Clock.png"))
    grip(p).save(os.path.join(skin, "Grip.png"))
    tray_icon(14, p).save(os.path.join(skin, "Icon.png"))
    save_chrome(skin, p)
