"""The media player remotes' skin (the Winamp remote ships it): panel, transport buttons and icons."""
import os

from skinart.canvas import Canvas, capsule, circle, rgba, rounded_box
from skinart.chrome import PALETTES, save_chrome, widget_panel

REMOTE_W, REMOTE_H = 340, 116
BUTTON = 28


def triangle(c, points, colour):
    """A filled triangle: inside where every edge has the opposite vertex's side."""
    def edge(p, q, x, y):
        nx, ny = q[1] - p[1], p[0] - q[0]
        length = (nx * nx + ny * ny) ** 0.5 or 1
        return ((x - p[0]) * nx + (y - p[1]) * ny) / length

    a, b, d = points
    edges = [(a, b, d), (b, d, a), (d, a, b)]
    signs = [-1 if edge(p, q, *opposite) > 0 else 1 for p, q, opposite in edges]
    c.fill(lambda x, y: max(sign * edge(p, q, x, y) for sign, (p, q, _) in zip(signs, edges)), colour)


def button(p, draw, size=BUTTON):
    c = Canvas(size, size)
    m = size / 2
    c.fill(circle(m, m, m - 1), rgba(p["panel_edge"]))
    c.fill(circle(m, m, m - 2), rgba(p["face"]))
    draw(c, size / BUTTON, rgba(p["hour"]))
    return c


def glyphs():
    def play(c, s, g): triangle(c, ((11 * s, 8 * s), (11 * s, 20 * s), (21 * s, 14 * s)), g)

    def pause(c, s, g):
        c.fill(rounded_box(9 * s, 8 * s, 12.5 * s, 20 * s, 1), g)
        c.fill(rounded_box(15.5 * s, 8 * s, 19 * s, 20 * s, 1), g)

    def stop(c, s, g): c.fill(rounded_box(9 * s, 9 * s, 19 * s, 19 * s, 1.5), g)

    def previous(c, s, g):
        c.fill(rounded_box(8 * s, 8 * s, 10.5 * s, 20 * s, 0.8), g)
        triangle(c, ((20 * s, 8 * s), (20 * s, 20 * s), (11 * s, 14 * s)), g)

    def next_(c, s, g):
        c.fill(rounded_box(17.5 * s, 8 * s, 20 * s, 20 * s, 0.8), g)
        triangle(c, ((8 * s, 8 * s), (8 * s, 20 * s), (17 * s, 14 * s)), g)

    def reverse(c, s, g):
        triangle(c, ((14 * s, 9 * s), (14 * s, 19 * s), (7 * s, 14 * s)), g)
        triangle(c, ((21 * s, 9 * s), (21 * s, 19 * s), (14 * s, 14 * s)), g)

    def forward(c, s, g):
        triangle(c, ((7 * s, 9 * s), (7 * s, 19 * s), (14 * s, 14 * s)), g)
        triangle(c, ((14 * s, 9 * s), (14 * s, 19 * s), (21 * s, 14 * s)), g)

    def load(c, s, g):
        triangle(c, ((8 * s, 15 * s), (20 * s, 15 * s), (14 * s, 8 * s)), g)
        c.fill(rounded_box(8 * s, 17 * s, 20 * s, 20 * s, 0.8), g)

    def show(c, s, g):
        c.fill(rounded_box(7 * s, 8 * s, 21 * s, 20 * s, 1.5), g)
        c.fill(rounded_box(8.5 * s, 11 * s, 19.5 * s, 18.5 * s, 0.5), rgba("#ffffff"))

    def speaker(c, s, g):
        c.fill(rounded_box(6 * s, 11 * s, 10 * s, 17 * s, 0.5), g)
        triangle(c, ((9 * s, 14 * s), (15 * s, 7.5 * s), (15 * s, 20.5 * s)), g)

    def volume_down(c, s, g):
        speaker(c, s, g)
        c.fill(capsule(17 * s, 14 * s, 22 * s, 14 * s, 1.1 * s), g)

    def volume_up(c, s, g):
        volume_down(c, s, g)
        c.fill(capsule(19.5 * s, 11.5 * s, 19.5 * s, 16.5 * s, 1.1 * s), g)

    return {"Play": play, "Pause": pause, "Stop": stop, "Previous": previous, "Next": next_,
            "Reverse": reverse, "Forward": forward, "Load": load, "Show": show,
            "MinVol": volume_down, "MaxVol": volume_up}


def make(app):
    p = PALETTES["Default"]
    draw = glyphs()
    folder = os.path.join(app, "PlugLix", "Grevanti")
    button(p, draw["Play"], 32).save(os.path.join(folder, "Grevanti.png"))
    skin = os.path.join(folder, "Skin", "Default")
    widget_panel(p, REMOTE_W, REMOTE_H, 25, 74).save(os.path.join(skin, "Background.png"))
    for name, glyph in draw.items():
        button(p, glyph).save(os.path.join(skin, name + ".png"))
    button(p, draw["Play"], 14).save(os.path.join(skin, "Icon.png"))
    save_chrome(skin, p)
