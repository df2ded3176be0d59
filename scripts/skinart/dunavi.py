"""The system meter (Dunavi): its resizable panel, the meter's track, the resize grip and its
icons."""
import os

from skinart.canvas import Canvas, capsule, rgba, rounded_box
from skinart.chrome import PALETTES, save_chrome, widget_panel

METER_W, METER_H = 200, 72


def track(p):
    """The recess the bar fills; cut 6 on every side, so it stretches with the widget."""
    c = Canvas(40, 24)
    c.fill(rounded_box(0.5, 0.5, 39.5, 23.5, 6), rgba(p["panel_edge"], 0.55))
    c.fill(rounded_box(1.5, 1.5, 38.5, 22.5, 5), rgba(p["panel"]))
    return c


def grip(p):
    c = Canvas(10, 10)
    for k in range(3):
        offset = 3 * k
        c.fill(capsule(9 - offset, 9, 9, 9 - offset, 0.6), rgba(p["glyph"], 0.7))
    return c


def meter_icon(size, p):
    c = Canvas(size, size)
    s = size / 32
    c.fill(rounded_box(2 * s, 9 * s, 30 * s, 23 * s, 4 * s), rgba(p["panel_edge"]))
    c.fill(rounded_box(3.5 * s, 10.5 * s, 28.5 * s, 21.5 * s, 2.5 * s), rgba(p["face"]))
    c.fill(rounded_box(5 * s, 12 * s, 19 * s, 20 * s, 1.5 * s), rgba(p["glyph_on"]))
    return c


def make(app):
    folder = os.path.join(app, "PlugLix", "Dunavi")
    p = PALETTES["Default"]
    meter_icon(32, p).save(os.path.join(folder, "Dunavi.png"))
    skin = os.path.join(folder, "Skin", "Default")
    widget_panel(p, METER_W, METER_H, 26, METER_H - 8).save(os.path.join(skin, "Background.png"))
    track(p).save(os.path.join(skin, "MeterTrack.png"))
    grip(p).save(os.path.join(skin, "Grip.png"))
    meter_icon(14, p).save(os.path.join(skin, "Icon.png"))
    save_chrome(skin, p)
