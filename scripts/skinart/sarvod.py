"""The weather widget (Sarvod): its panel, its rows and scroll bar, its icons and one weather
picture per condition code the provider sends (0 to 47, and "na")."""
import math
import os

from skinart.canvas import Canvas, capsule, circle, rgba, rounded_box
from skinart.chrome import PALETTES, save_chrome, widget_panel

WEATHER_W, WEATHER_H = 250, 285
ICON = 40
SUN, CLOUD, DARK, RAIN, SNOW, BOLT, FOG, MOON = ("#f5a623", "#dfe4ea", "#8d97a5", "#3a7bd5", "#a9c7ec",
                                                  "#f1c40f", "#aab1ba", "#f3d36b")


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def sun(c, cx, cy, r, colour=SUN):
    for k in range(8):
        a = k * math.pi / 4
        c.fill(capsule(cx + math.cos(a) * (r + 3), cy + math.sin(a) * (r + 3),
                       cx + math.cos(a) * (r + 6), cy + math.sin(a) * (r + 6), 1.1), rgba(colour))
    c.fill(circle(cx, cy, r), rgba(colour))


def moon(c, cx, cy, r):
    outer, inner = circle(cx, cy, r), circle(cx + r * 0.55, cy - r * 0.35, r * 0.85)
    c.fill(lambda x, y: max(outer(x, y), -inner(x, y)), rgba(MOON))


def cloud(c, x, y, s=1.0, colour=CLOUD):
    """A cloud whose bottom left corner is at (x, y), 28 * s wide."""
    shape = union(circle(x + 8 * s, y - 7 * s, 6 * s), circle(x + 16 * s, y - 11 * s, 8 * s),
                  circle(x + 23 * s, y - 6 * s, 5 * s), rounded_box(x + 2 * s, y - 8 * s, x + 28 * s, y, 4 * s))
    c.fill(lambda px, py: shape(px, py) - 1.0, rgba("#6b7380", 0.6))
    c.fill(shape, rgba(colour))


def drops(c, count=3, colour=RAIN, short=False):
    for k in range(count):
        x = 12 + k * 7
        c.fill(capsule(x + 2, 30, x - (0 if short else 1), 33 if short else 37, 1.1), rgba(colour))


def flakes(c, count=3):
    for k in range(count):
        x, y = 12 + k * 8, 33 + (k % 2) * 3
        for a in range(3):
            t = a * math.pi / 3
            c.fill(capsule(x - 2.5 * math.cos(t), y - 2.5 * math.sin(t), x + 2.5 * math.cos(t), y + 2.5 * math.sin(t),
                           0.7), rgba(SNOW))


def pellets(c, count=3):
    for k in range(count):
        c.fill(circle(13 + k * 7, 33 + (k % 2) * 2, 1.8), rgba("#d6e4f0"))


def bolt(c):
    for a, b in (((22, 24), (17, 31)), ((17, 31), (23, 31)), ((23, 31), (18, 39))):
        c.fill(capsule(a[0], a[1], b[0], b[1], 1.4), rgba(BOLT))


def bands(c, colour=FOG, rows=(14, 20, 26, 32)):
    for k, y in enumerate(rows):
        c.fill(capsule(7 + (k % 2) * 4, y, 33 - (k % 2) * 2, y, 1.5), rgba(colour))


def wind(c):
    for y, length in ((14, 26), (21, 30), (28, 20)):
        c.fill(capsule(6, y, 6 + length, y, 1.4), rgba("#7f8c9a"))
        c.fill(circle(6 + length, y - 2.5, 2.5), rgba("#7f8c9a"))
        c.fill(circle(6 + length, y - 2.5, 1.1), (0, 0, 0, 0))


def unknown(c):
    c.fill(circle(20, 20, 13), rgba("#c7ccd3"))
    c.fill(capsule(14, 20, 26, 20, 2), rgba("#ffffff"))


def picture(code):
    """What the picture of one condition code is made of."""
    c = Canvas(ICON, ICON)
    sky = {27: "moon", 29: "moon", 45: "moon", 46: "moon", 47: "moon", 28: "sun", 30: "sun", 37: "sun", 38: "sun",
           39: "sun"}.get(code)
    if code in (31, 33):
        moon(c, 20, 20, 12)
    elif code in (32, 34, 36):
        sun(c, 20, 20, 9, "#e8672a" if code == 36 else SUN)
    elif code in (19, 20, 21, 22):
        if code == 21:
            sun(c, 20, 14, 6)
        bands(c, "#c2a878" if code == 19 else FOG)
    elif code in (23, 24):
        wind(c)
    elif code == 25:
        for a in range(3):
            t = a * math.pi / 3
            c.fill(capsule(20 - 12 * math.cos(t), 20 - 12 * math.sin(t), 20 + 12 * math.cos(t), 20 + 12 * math.sin(t),
                           1.6), rgba(SNOW))
    elif code in (44,):
        unknown(c)
    else:
        if sky == "moon":
            moon(c, 29, 9, 7)
        elif sky == "sun":
            sun(c, 29, 9, 5)
        storm = code in (0, 1, 2, 3, 4, 37, 38, 47, 45)
        small = code in (29, 30)
        cloud(c, 5 if not small else 4, 28 if code in (26, 27, 28, 29, 30) else 26, 0.85 if small else 1.05,
              DARK if storm or code in (26, 40, 41, 43) else CLOUD)
        if code in (0, 1, 2):
            wind(c)
        elif code in (3, 4, 37, 38, 47):
            bolt(c)
        elif code in (5, 6, 7):
            drops(c, 2)
            flakes(c, 1)
        elif code in (8, 9):
            drops(c, 3, RAIN, short=True)
        elif code in (10, 11, 12, 39, 40, 45):
            drops(c, 3)
        elif code in (13, 14, 15, 16, 41, 42, 43, 46):
            flakes(c, 3)
        elif code in (17, 18, 35):
            pellets(c)
    return c


def provider_logo():
    c = Canvas(ICON, ICON)
    c.fill(rounded_box(3, 3, 37, 37, 5), rgba("#1c4f9c"))
    for y in (13, 20, 27):
        c.fill(capsule(10, y, 30, y, 2), rgba("#ffffff"))
    return c


def weather_icon(size, p):
    c = Canvas(size, size)
    s = size / 32
    sun_shape = circle(20 * s, 11 * s, 7 * s)
    c.fill(sun_shape, rgba(SUN))
    shape = union(circle(9 * s, 21 * s, 6 * s), circle(17 * s, 17 * s, 8 * s), circle(24 * s, 22 * s, 5 * s),
                  rounded_box(3 * s, 20 * s, 29 * s, 27 * s, 3.5 * s))
    c.fill(shape, rgba(p["panel_edge"]))
    c.fill(lambda x, y: shape(x, y) + 1.2 * s, rgba(p["face"]))
    return c


def track(p):
    c = Canvas(12, 40)
    c.fill(rounded_box(2.5, 0.5, 9.5, 39.5, 3.5), rgba(p["panel_edge"], 0.25))
    return c


def slider(p):
    c = Canvas(12, 30)
    c.fill(rounded_box(2, 0.5, 10, 29.5, 4), rgba(p["glyph_on"], 0.85))
    return c


def row(p):
    c = Canvas(40, 40)
    c.fill(rounded_box(0.5, 0.5, 39.5, 39.5, 7), rgba(p["panel_edge"], 0.35))
    c.fill(rounded_box(1.5, 1.5, 38.5, 38.5, 6), rgba(p["face"]))
    return c


def grip(p):
    c = Canvas(12, 12)
    for k in (4, 8, 12):
        c.fill(capsule(k - 0.5, 11.5, 11.5, k - 0.5, 0.7), rgba(p["glyph"], 0.7))
    return c


def make(app):
    folder = os.path.join(app, "PlugLix", "Sarvod")
    p = PALETTES["Default"]
    weather_icon(32, p).save(os.path.join(folder, "Sarvod.png"))
    skin = os.path.join(folder, "Skin", "Default")
    widget_panel(p, WEATHER_W, WEATHER_H, 24, WEATHER_H - 8).save(os.path.join(skin, "Background.png"))
    weather_icon(14, p).save(os.path.join(skin, "Icon.png"))
    track(p).save(os.path.join(skin, "Track.png"))
    slider(p).save(os.path.join(skin, "Cursor.png"))
    row(p).save(os.path.join(skin, "Row.png"))
    grip(p).save(os.path.join(skin, "Grip.png"))
    icons = os.path.join(skin, "WeatherIcons")
    for code in range(48):
        picture(code).save(os.path.join(icons, "%d.png" % code))
    picture(44).save(os.path.join(icons, "na.png"))
    provider_logo().save(os.path.join(icons, "TWCLogo.png"))
    save_chrome(skin, p)
