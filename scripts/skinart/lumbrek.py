"""The slide show (Lumbrek): its panel, whose face shows a framed landscape until a picture covers
it, the resize grip (the note's) and the library icon."""
import os

from skinart.canvas import Canvas, capsule, circle, rgba, rounded_box
from skinart.chrome import PALETTES, save_chrome, widget_panel
from skinart.jorvel import grip

SHOW_W, SHOW_H = 240, 200
FACE_TOP, FACE_BOTTOM = 22, SHOW_H - 6


def landscape(c, x0, y0, x1, y1, p, alpha):
    """A frame holding a sun over two hills, scaled into the box."""
    w, h = x1 - x0, y1 - y0
    c.fill(rounded_box(x0, y0, x1, y1, 0.08 * h), rgba(p["glyph"], alpha))
    c.fill(rounded_box(x0 + 0.07 * w, y0 + 0.09 * h, x1 - 0.07 * w, y1 - 0.09 * h, 0.04 * h), rgba(p["face"]))
    c.fill(circle(x0 + 0.68 * w, y0 + 0.32 * h, 0.09 * h), rgba(p["glyph_on"], alpha))
    for (ax, ay), (bx, by) in (((0.18, 0.78), (0.42, 0.45)), ((0.42, 0.45), (0.62, 0.78)),
                               ((0.50, 0.78), (0.66, 0.58)), ((0.66, 0.58), (0.82, 0.78))):
        c.fill(capsule(x0 + ax * w, y0 + ay * h, x0 + bx * w, y0 + by * h, 0.035 * h), rgba(p["glyph"], alpha))


def panel(p):
    c = widget_panel(p, SHOW_W, SHOW_H, FACE_TOP, FACE_BOTTOM)
    landscape(c, 80, 66, 160, 130, p, 0.35)
    return c


def icon(size, p):
    c = Canvas(size, size)
    landscape(c, 1, size * 0.15, size - 1, size * 0.85, p, 1.0)
    return c


def make(app):
    folder = os.path.join(app, "PlugLix", "Lumbrek")
    p = PALETTES["Default"]
    icon(32, p).save(os.path.join(folder, "Lumbrek.png"))
    skin = os.path.join(folder, "Skin", "Default")
    os.makedirs(skin, exist_ok=True)
    panel(p).save(os.path.join(skin, "Background.png"))
    icon(14, p).save(os.path.join(skin, "Icon.png"))
    grip(p).save(os.path.join(skin, "Grip.png"))
    save_chrome(skin, p)
