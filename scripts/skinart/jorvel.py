"""The note (Jorvel): its yellow sheet, the link's strip, the image of a text link, the resize
grip and its icons."""
import os

from skinart.canvas import Canvas, capsule, rgba, rounded_box
from skinart.chrome import PALETTES, save_chrome

NOTE_W, NOTE_H = 240, 220
SHEET = dict(paper="#fbeea0", paper_edge="#b59a3c", ruled="#d9c35f")


def note_background(p):
    c = Canvas(NOTE_W, NOTE_H)
    c.fill(rounded_box(2, 3, NOTE_W - 1, NOTE_H, 10), (0, 0, 0, p["shadow"] * 0.5))
    c.fill(rounded_box(0.5, 0.5, NOTE_W - 1.5, NOTE_H - 1.5, 10), rgba(SHEET["paper_edge"]))
    c.fill(rounded_box(1.5, 1.5, NOTE_W - 2.5, NOTE_H - 2.5, 9), rgba(SHEET["paper"]))
    c.fill(capsule(12, 23, NOTE_W - 12, 23, 0.5), rgba(SHEET["ruled"], 0.9))
    return c


def link_strip():
    c = Canvas(40, 32)
    c.fill(rounded_box(0.5, 0.5, 39.5, 31.5, 6), rgba(SHEET["paper_edge"], 0.18))
    return c


def text_link_image(p):
    c = Canvas(32, 32)
    c.fill(rounded_box(7, 3, 25, 29, 2), rgba(p["panel_edge"]))
    c.fill(rounded_box(8, 4, 24, 28, 1.5), rgba(p["face"]))
    for row in range(4):
        y = 10 + row * 4.5
        c.fill(capsule(11, y, 21 - (row % 2) * 4, y, 0.7), rgba(p["glyph"], 0.8))
    return c


def grip(p):
    c = Canvas(10, 10)
    for d in (3, 6, 9):
        c.fill(capsule(9.5 - d, 9.5, 9.5, 9.5 - d, 0.6), rgba(p["glyph"], 0.7))
    return c


def note_icon(size, p):
    c = Canvas(size, size)
    s = size / 32
    c.fill(rounded_box(3 * s, 3 * s, 29 * s, 29 * s, 3 * s), rgba(SHEET["paper_edge"]))
    c.fill(rounded_box(4.5 * s, 4.5 * s, 27.5 * s, 27.5 * s, 2 * s), rgba(SHEET["paper"]))
    for row in range(3):
        y = (11 + row * 5.5) * s
        c.fill(capsule(8 * s, y, (24 - row * 4) * s, y, 0.9 * s), rgba(p["ticks"], 0.8))
    return c


def make(app):
    jorvel = os.path.join(app, "PlugLix", "Jorvel")
    p = PALETTES["Default"]
    note_icon(32, p).save(os.path.join(jorvel, "Jorvel.png"))
    folder = os.path.join(jorvel, "Skin", "Default")
    os.makedirs(folder, exist_ok=True)
    note_background(p).save(os.path.join(folder, "Background.png"))
    link_strip().save(os.path.join(folder, "Link.png"))
    text_link_image(p).save(os.path.join(folder, "TextLink.png"))
    grip(p).save(os.path.join(folder, "Grip.png"))
    save_chrome(folder, p)
    note_icon(14, p).save(os.path.join(folder, "Icon.png"))
