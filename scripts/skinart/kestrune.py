"""The calendar (Kestrune): its panel, the Previous and Next arrows and its icons."""
import os

from skinart.canvas import Canvas, capsule, rgba, rounded_box
from skinart.chrome import PALETTES, save_chrome

CALENDAR_W, CALENDAR_H = 240, 226
HEADER_RULE_Y = 73  # between the weekday letters and the first week row
GRID_X0, GRID_X1 = 13, 227


def calendar_background(p):
    c = Canvas(CALENDAR_W, CALENDAR_H)
    c.fill(rounded_box(2, 3, CALENDAR_W - 1, CALENDAR_H, 14), (0, 0, 0, p["shadow"] * 0.5))
    c.fill(rounded_box(0.5, 0.5, CALENDAR_W - 1.5, CALENDAR_H - 1.5, 14), rgba(p["panel_edge"]))
    c.fill(rounded_box(1.5, 1.5, CALENDAR_W - 2.5, CALENDAR_H - 2.5, 13), rgba(p["panel"]))
    c.fill(rounded_box(8, 47, CALENDAR_W - 8, CALENDAR_H - 7, 8), rgba(p["face"]))
    c.fill(capsule(GRID_X0 + 2, HEADER_RULE_Y, GRID_X1 - 2, HEADER_RULE_Y, 0.5), rgba(p["panel_edge"], 0.7))
    return c


def arrow(p, pointing_left):
    c = Canvas(18, 18)
    c.fill(rounded_box(0.5, 0.5, 17.5, 17.5, 5), rgba(p["glyph"], 0.18))
    tip, back = (6, 12) if pointing_left else (12, 6)
    c.fill(capsule(back, 4.5, tip, 9, 1.3), rgba(p["glyph_on"]))
    c.fill(capsule(tip, 9, back, 13.5, 1.3), rgba(p["glyph_on"]))
    return c


def calendar_icon(size, p):
    c = Canvas(size, size)
    s = size / 32
    c.fill(rounded_box(2 * s, 4 * s, 30 * s, 30 * s, 4 * s), rgba(p["panel_edge"]))
    c.fill(rounded_box(3.5 * s, 11 * s, 28.5 * s, 28.5 * s, 2.5 * s), rgba(p["face"]))
    c.fill(rounded_box(3.5 * s, 5.5 * s, 28.5 * s, 10 * s, 1.5 * s), rgba(p["glyph_on"]))
    for row in range(3):
        for column in range(4):
            x, y = (6.5 + column * 5.5) * s, (14 + row * 4.5) * s
            c.fill(rounded_box(x, y, x + 3.5 * s, y + 2.8 * s, 0.6 * s), rgba(p["ticks"], 0.8))
    return c


def make(app):
    kestrune = os.path.join(app, "PlugLix", "Kestrune")
    calendar_icon(32, PALETTES["Default"]).save(os.path.join(kestrune, "Kestrune.png"))
    p = PALETTES["Default"]
    folder = os.path.join(kestrune, "Skin", "Default")
    calendar_background(p).save(os.path.join(folder, "Background.png"))
    arrow(p, True).save(os.path.join(folder, "Previous.png"))
    arrow(p, False).save(os.path.join(folder, "Next.png"))
    save_chrome(folder, p)
    calendar_icon(14, p).save(os.path.join(folder, "Icon.png"))
