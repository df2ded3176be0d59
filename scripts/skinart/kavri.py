"""The host's own pictures: the logo (the control panel's icon) and the about box."""
import os

from skinart.canvas import Canvas, capsule, circle, rgba, rounded_box
from skinart.chrome import PALETTES

def kavri_logo():
    c = Canvas(64, 64)
    p = PALETTES["Default"]
    c.fill(rounded_box(1, 1, 63, 63, 14), rgba("#2f4f6f"))
    c.fill(rounded_box(9, 9, 37, 37, 6), rgba("#f4f1ea"))
    c.fill(rounded_box(41, 13, 55, 27, 4), rgba("#f39c12"))
    c.fill(rounded_box(13, 41, 55, 55, 5), rgba("#aab6cc"))
    c.fill(circle(23, 23, 9), rgba(p["face"]))
    c.fill(capsule(23, 23, 23, 16, 1.5), rgba(p["hour"]))
    c.fill(capsule(23, 23, 28, 25, 1.2), rgba(p["hour"]))
    return c


def kavri_about():
    """The host's about box: a panel whose bottom 70 pixels carry the logo under the text."""
    c = Canvas(230, 230)
    c.fill(rounded_box(0.5, 0.5, 229.5, 229.5, 14), rgba("#2f4f6f"))
    c.fill(rounded_box(2, 2, 228, 228, 12.5), rgba("#f4f1ea"))
    logo = kavri_logo()
    for y in range(logo.h):
        for x in range(logo.w):
            r, g, b, a = logo.px[y * logo.w + x]
            c.blend(83 + x, 160 + y, (r, g, b, 1.0), a)
    return c


def make(app):
    kavri_logo().save(os.path.join(app, "Kavri.png"))
    kavri_about().save(os.path.join(app, "KavriAbout.png"))
