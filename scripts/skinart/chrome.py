"""What every widget kind's skin shares: the two palettes, the chrome buttons, the tab and the
about box backgrounds."""
import os

from skinart.canvas import Canvas, capsule, circle, rgba, ring, rounded_box

# Two looks share every drawing; only the palette differs.
PALETTES = {
    "Default": dict(panel="#f4f1ea", panel_edge="#8a8170", face="#fffdf8", ticks="#3b362e",
                    hour="#2b2722", minute="#2b2722", second="#c0392b", glyph="#5b5346",
                    glyph_on="#b3541e", shadow=0.35),
    "Night": dict(panel="#1f2633", panel_edge="#5d6b85", face="#2a3345", ticks="#d7deea",
                  hour="#e8edf5", minute="#e8edf5", second="#f39c12", glyph="#aab6cc",
                  glyph_on="#f39c12", shadow=0.5),
}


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


def widget_panel(p, width, height, face_top, face_bottom):
    """A widget's shadowed, edged panel with a lighter face from face_top to face_bottom."""
    c = Canvas(width, height)
    c.fill(rounded_box(2, 3, width - 1, height, 14), (0, 0, 0, p["shadow"] * 0.5))
    c.fill(rounded_box(0.5, 0.5, width - 1.5, height - 1.5, 14), rgba(p["panel_edge"]))
    c.fill(rounded_box(1.5, 1.5, width - 2.5, height - 2.5, 13), rgba(p["panel"]))
    c.fill(rounded_box(10, face_top, width - 10, face_bottom, 8), rgba(p["face"]))
    return c


def save_chrome(folder, p):
    """The chrome buttons (locked, tab, top-most, alarm: unchecked U and checked C; delete, hide),
    the tab and the about backgrounds of one skin folder."""
    for name, draw in (("Lock", glyph_lock), ("Tab", glyph_tab), ("TopMost", glyph_topmost),
                       ("Alarm", glyph_alarm)):
        draw(p, False).save(os.path.join(folder, name + "U.png"))
        draw(p, True).save(os.path.join(folder, name + "C.png"))
    glyph_delete(p).save(os.path.join(folder, "Delete.png"))
    glyph_hide(p).save(os.path.join(folder, "Hide.png"))
    tab_background(p).save(os.path.join(folder, "Tab.png"))
    about_background(p).save(os.path.join(folder, "About.png"))
