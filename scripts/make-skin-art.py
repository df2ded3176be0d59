#!/usr/bin/env python3
"""Draws the shipped skin art of Kavri (PNG files with alpha) from simple shapes.

Run from anywhere: `python3 scripts/make-skin-art.py`. Only the standard library is used, so the
art can be regenerated on any machine; the results are committed under App/.
Shapes are signed-distance functions with one-pixel anti-aliasing.
"""
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "App")


class Canvas:
    def __init__(self, width, height):
        self.w, self.h = width, height
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]  # straight RGBA 0..1

    def blend(self, x, y, rgba, coverage):
        a = rgba[3] * coverage
        if a <= 0:
            return
        p = self.px[y * self.w + x]
        out_a = a + p[3] * (1 - a)
        for i in range(3):
            p[i] = (rgba[i] * a + p[i] * p[3] * (1 - a)) / out_a if out_a > 0 else 0
        p[3] = out_a

    def fill(self, sdf, rgba, box=None):
        """Paints where the signed distance is negative; box limits the pixels visited."""
        x0, y0, x1, y1 = box if box else (0, 0, self.w, self.h)
        x0, y0 = max(0, int(x0) - 1), max(0, int(y0) - 1)
        x1, y1 = min(self.w, int(x1) + 2), min(self.h, int(y1) + 2)
        for y in range(y0, y1):
            for x in range(x0, x1):
                d = sdf(x + 0.5, y + 0.5)
                coverage = min(1.0, max(0.0, 0.5 - d))
                if coverage > 0:
                    self.blend(x, y, rgba, coverage)

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                r, g, b, a = self.px[y * self.w + x]
                raw += bytes(int(round(max(0.0, min(1.0, c)) * 255)) for c in (r, g, b, a))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n"
        png += chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
        png += chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, half_width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - half_width


def capsule(ax, ay, bx, by, r):
    def sdf(x, y):
        px, py, dx, dy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy or 1)))
        return math.hypot(px - dx * t, py - dy * t) - r
    return sdf


def rounded_box(x0, y0, x1, y1, r):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def sdf(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(qx, 0), max(qy, 0))
        return outside + min(max(qx, qy), 0) - r
    return sdf


def rgba(hex_colour, alpha=1.0):
    v = int(hex_colour.lstrip("#"), 16)
    return ((v >> 16 & 255) / 255, (v >> 8 & 255) / 255, (v & 255) / 255, alpha)


# Two looks share every drawing; only the palette differs.
PALETTES = {
    "Default": dict(panel="#f4f1ea", panel_edge="#8a8170", face="#fffdf8", ticks="#3b362e",
                    hour="#2b2722", minute="#2b2722", second="#c0392b", glyph="#5b5346",
                    glyph_on="#b3541e", shadow=0.35),
    "Night": dict(panel="#1f2633", panel_edge="#5d6b85", face="#2a3345", ticks="#d7deea",
                  hour="#e8edf5", minute="#e8edf5", second="#f39c12", glyph="#aab6cc",
                  glyph_on="#f39c12", shadow=0.5),
}

CLOCK_W, CLOCK_H = 150, 172
PIVOT_X, PIVOT_Y, FACE_R = 75, 97, 62
HAND_BOX = 124  # hand images are square, the hand pointing up from the centre


def clock_background(p):
    c = Canvas(CLOCK_W, CLOCK_H)
    c.fill(rounded_box(2, 3, CLOCK_W - 1, CLOCK_H, 14), (0, 0, 0, p["shadow"] * 0.5))
    c.fill(rounded_box(0.5, 0.5, CLOCK_W - 1.5, CLOCK_H - 1.5, 14), rgba(p["panel_edge"]))
    c.fill(rounded_box(1.5, 1.5, CLOCK_W - 2.5, CLOCK_H - 2.5, 13), rgba(p["panel"]))
    box = (PIVOT_X - FACE_R - 4, PIVOT_Y - FACE_R - 4, PIVOT_X + FACE_R + 4, PIVOT_Y + FACE_R + 4)
    c.fill(circle(PIVOT_X + 1, PIVOT_Y + 2, FACE_R + 1), (0, 0, 0, p["shadow"] * 0.4), box)
    c.fill(circle(PIVOT_X, PIVOT_Y, FACE_R), rgba(p["face"]), box)
    c.fill(ring(PIVOT_X, PIVOT_Y, FACE_R, 1.2), rgba(p["panel_edge"]), box)
    for tick in range(60):
        angle = math.radians(tick * 6)
        long_tick = tick % 5 == 0
        inner = FACE_R - (10 if long_tick else 5)
        outer = FACE_R - 4
        sx, sy = math.sin(angle), -math.cos(angle)
        c.fill(capsule(PIVOT_X + sx * inner, PIVOT_Y + sy * inner, PIVOT_X + sx * outer, PIVOT_Y + sy * outer,
                       1.3 if long_tick else 0.6), rgba(p["ticks"]), box)
    return c


def hand(colour, length, width, tail, pin):
    c = Canvas(HAND_BOX, HAND_BOX)
    m = HAND_BOX / 2
    c.fill(capsule(m + 1, m + tail + 1.5, m + 1, m - length + 1.5, width), (0, 0, 0, 0.25))
    c.fill(capsule(m, m + tail, m, m - length, width), rgba(colour))
    c.fill(circle(m, m, pin), rgba(colour))
    return c


def button_base(c, colour):
    c.fill(rounded_box(0.5, 0.5, 13.5, 13.5, 3.5), rgba(colour, 0.18))


def glyph_lock(p, on):
    c = Canvas(14, 14)
    colour = rgba(p["glyph_on"] if on else p["glyph"])
    button_base(c, p["glyph"])
    c.fill(rounded_box(3, 6.5, 11, 12, 1.2), colour)
    shackle = ring(7, 6 if on else 5, 2.6, 0.8)
    c.fill(lambda x, y: max(shackle(x, y), y - 6.5), colour)
    return c


def glyph_tab(p, on):
    c = Canvas(14, 14)
    colour = rgba(p["glyph_on"] if on else p["glyph"])
    button_base(c, p["glyph"])
    c.fill(rounded_box(2.5, 3, 11.5, 11, 1.2), colour)
    c.fill(rounded_box(4, 4.5, 10, 9.5, 0.5), rgba(p["panel"]))
    c.fill(rounded_box(4, 4.5, 6.5 if on else 10, 9.5, 0.5), colour)
    return c


def glyph_topmost(p, on):
    c = Canvas(14, 14)
    colour = rgba(p["glyph_on"] if on else p["glyph"])
    button_base(c, p["glyph"])
    c.fill(capsule(7, 11, 7, 4, 1.0), colour)
    c.fill(capsule(7, 3, 4, 6.5, 1.0), colour)
    c.fill(capsule(7, 3, 10, 6.5, 1.0), colour)
    return c


def glyph_alarm(p, on):
    c = Canvas(14, 14)
    colour = rgba(p["glyph_on"] if on else p["glyph"])
    button_base(c, p["glyph"])
    bell = circle(7, 7, 4)
    c.fill(lambda x, y: max(bell(x, y), y - 9.5), colour)
    c.fill(rounded_box(2.5, 8.5, 11.5, 10.5, 1), colour)
    c.fill(circle(7, 11.5, 1.3), colour)
    return c


def glyph_delete(p):
    c = Canvas(14, 14)
    button_base(c, p["glyph"])
    c.fill(capsule(4, 4, 10, 10, 1.0), rgba(p["glyph"]))
    c.fill(capsule(10, 4, 4, 10, 1.0), rgba(p["glyph"]))
    return c


def glyph_hide(p):
    c = Canvas(14, 14)
    button_base(c, p["glyph"])
    c.fill(capsule(4, 9.5, 10, 9.5, 1.0), rgba(p["glyph"]))
    return c


def clock_icon(size, p):
    c = Canvas(size, size)
    m = size / 2
    c.fill(circle(m, m, m - 1), rgba(p["panel_edge"]))
    c.fill(circle(m, m, m - 2.5), rgba(p["face"]))
    c.fill(capsule(m, m, m, m - size * 0.3, size * 0.05), rgba(p["hour"]))
    c.fill(capsule(m, m, m + size * 0.22, m + size * 0.05, size * 0.04), rgba(p["hour"]))
    c.fill(circle(m, m, size * 0.06), rgba(p["second"]))
    return c


def tab_background(p):
    c = Canvas(40, 30)
    c.fill(rounded_box(0.5, 0.5, 39.5, 29.5, 8), rgba(p["panel_edge"]))
    c.fill(rounded_box(1.5, 1.5, 38.5, 28.5, 7), rgba(p["panel"]))
    return c


def about_background(p):
    c = Canvas(60, 60)
    c.fill(rounded_box(0.5, 0.5, 59.5, 59.5, 12), rgba(p["panel_edge"]))
    c.fill(rounded_box(2, 2, 58, 58, 10.5), rgba(p["panel"]))
    return c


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


def main():
    pellarn = os.path.join(ROOT, "PlugLix", "Pellarn")
    clock_icon(32, PALETTES["Default"]).save(os.path.join(pellarn, "Pellarn.png"))
    for skin, p in PALETTES.items():
        folder = os.path.join(pellarn, "Skin", skin)
        clock_background(p).save(os.path.join(folder, "Background.png"))
        hand(p["hour"], 34, 3.2, 8, 4.5).save(os.path.join(folder, "HourHand.png"))
        hand(p["minute"], 52, 2.2, 10, 4).save(os.path.join(folder, "MinuteHand.png"))
        hand(p["second"], 56, 0.9, 14, 2.6).save(os.path.join(folder, "SecondHand.png"))
        for name, draw in (("Lock", glyph_lock), ("Tab", glyph_tab), ("TopMost", glyph_topmost),
                           ("Alarm", glyph_alarm)):
            draw(p, False).save(os.path.join(folder, name + "U.png"))
            draw(p, True).save(os.path.join(folder, name + "C.png"))
        glyph_delete(p).save(os.path.join(folder, "Delete.png"))
        glyph_hide(p).save(os.path.join(folder, "Hide.png"))
        clock_icon(14, p).save(os.path.join(folder, "Icon.png"))
        tab_background(p).save(os.path.join(folder, "Tab.png"))
        about_background(p).save(os.path.join(folder, "About.png"))
    kavri_logo().save(os.path.join(ROOT, "Kavri.png"))
    kavri_about().save(os.path.join(ROOT, "KavriAbout.png"))


if __name__ == "__main__":
    main()
