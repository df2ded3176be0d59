"""The clock (Pellarn): its face, hands and icons in both looks."""
import math
import os

from skinart.canvas import Canvas, capsule, circle, rgba, ring, rounded_box
from skinart.chrome import PALETTES, save_chrome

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


def clock_icon(size, p):
    c = Canvas(size, size)
    m = size / 2
    c.fill(circle(m, m, m - 1), rgba(p["panel_edge"]))
    c.fill(circle(m, m, m - 2.5), rgba(p["face"]))
    c.fill(capsule(m, m, m, m - size * 0.3, size * 0.05), rgba(p["hour"]))
    c.fill(capsule(m, m, m + size * 0.22, m + size * 0.05, size * 0.04), rgba(p["hour"]))
    c.fill(circle(m, m, size * 0.06), rgba(p["second"]))
    return c


def make(app):
    pellarn = os.path.join(app, "PlugLix", "Pellarn")
    clock_icon(32, PALETTES["Default"]).save(os.path.join(pellarn, "Pellarn.png"))
    for skin, p in PALETTES.items():
        folder = os.path.join(pellarn, "Skin", skin)
        clock_background(p).save(os.path.join(folder, "Background.png"))
        hand(p["hour"], 34, 3.2, 8, 4.5).save(os.path.join(folder, "HourHand.png"))
        hand(p["minute"], 52, 2.2, 10, 4).save(os.path.join(folder, "MinuteHand.png"))
        hand(p["second"], 56, 0.9, 14, 2.6).save(os.path.join(folder, "SecondHand.png"))
        save_chrome(folder, p)
        clock_icon(14, p).save(os.path.join(folder, "Icon.png"))
