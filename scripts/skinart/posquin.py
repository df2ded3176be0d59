"""The mail widget (Posquin): its panel, the mail and no-mail envelopes and its icons."""
import os

from skinart.canvas import Canvas, capsule, circle, rgba, rounded_box
from skinart.chrome import PALETTES, save_chrome, widget_panel

MAIL_W, MAIL_H = 170, 104
ENVELOPE = 56


def envelope(size, p, mail):
    """An envelope; with mail it is bright and carries a red badge."""
    c = Canvas(size, size)
    s = size / ENVELOPE
    body = rgba(p["face"] if mail else p["panel"])
    edge = rgba(p["hour"] if mail else p["panel_edge"])
    c.fill(rounded_box(4 * s, 14 * s, 52 * s, 46 * s, 3 * s), edge)
    c.fill(rounded_box(5.5 * s, 15.5 * s, 50.5 * s, 44.5 * s, 2 * s), body)
    for ax, bx in ((6, 28), (50, 28)):
        c.fill(capsule(ax * s, 16 * s, bx * s, 32 * s, 1.2 * s), edge)
    if mail:
        c.fill(circle(46 * s, 14 * s, 9 * s), rgba(p["second"]))
        c.fill(capsule(46 * s, 9.5 * s, 46 * s, 15 * s, 1.4 * s), rgba("#ffffff"))
        c.fill(circle(46 * s, 18.5 * s, 1.5 * s), rgba("#ffffff"))
    return c


def make(app):
    folder = os.path.join(app, "PlugLix", "Posquin")
    envelope(32, PALETTES["Default"], True).save(os.path.join(folder, "Posquin.png"))
    p = PALETTES["Default"]
    skin = os.path.join(folder, "Skin", "Default")
    widget_panel(p, MAIL_W, MAIL_H, 27, MAIL_H - 9).save(os.path.join(skin, "Background.png"))
    envelope(ENVELOPE, p, True).save(os.path.join(skin, "Mail.png"))
    envelope(ENVELOPE, p, False).save(os.path.join(skin, "NoMail.png"))
    envelope(14, p, True).save(os.path.join(skin, "Icon.png"))
    save_chrome(skin, p)
