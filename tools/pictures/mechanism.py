"""The pictures of the mechanism kinds' test rooms."""

import os

import numpy as np

from .common import PALETTE, TOOLS, Canvas, disc, rounded_rect, shade


MECH_DATA = os.path.join(TOOLS, "..", "tests", "kinds", "data")


def save_mech(img, name):
    """Writes a picture of the mechanism kinds' test rooms."""
    path = os.path.join(MECH_DATA, "textures", "mech", name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path)
    print("wrote tests/kinds/data/textures/mech/" + name, img.size)


def mechanism_pictures():
    """The pictures of the mechanism kinds' fixture rooms: a clock face with
    two hands whose pivots ("tcx"/"tcy") sit 6 points into their left ends,
    magnets and pans as slider bars and thumbs, mover, target, arc and ball
    pictures, a barrier, a four-frame strip, three dial faces and two lamps
    for the changers, and the buttons' up and down faces."""
    c = Canvas(200, 200)
    c.paint(disc(c.x, c.y, 100, 100, 98), PALETTE["ink"])
    c.paint(disc(c.x, c.y, 100, 100, 94), PALETTE["paper"])
    for hour in range(12):
        a = hour * np.pi / 6
        cx, cy = 100 + 82 * np.cos(a), 100 + 82 * np.sin(a)
        c.paint(disc(c.x, c.y, cx, cy, 5 if hour % 3 == 0 else 3), PALETTE["calm"])
    save_mech(c.image(), "face.png")
    for name, w, colour in (("hand.png", 80, PALETTE["accentdark"]), ("minute.png", 92, PALETTE["ink"])):
        c = Canvas(w, 12)
        c.paint(rounded_rect(c.x, c.y, 0.5, 3, w - 0.5, 9, 3), colour)
        c.paint(disc(c.x, c.y, 6, 6, 5.5), colour)
        c.paint(disc(c.x, c.y, 6, 6, 2), PALETTE["sun"])
        save_mech(c.image(), name)
    c = Canvas(120, 12)
    c.paint(rounded_rect(c.x, c.y, 1, 1, 119, 11, 4.5), PALETTE["stone"])
    save_mech(c.image(), "bar.png")
    c = Canvas(20, 20)
    c.paint(disc(c.x, c.y, 10, 10, 9.5), PALETTE["plum"])
    save_mech(c.image(), "magnet.png")
    c = Canvas(40, 12)
    c.paint(rounded_rect(c.x, c.y, 1, 1, 39, 11, 4), PALETTE["sun"])
    save_mech(c.image(), "pan.png")
    for name, size, colour in (("mover.png", 32, PALETTE["sun"]), ("arcball.png", 24, PALETTE["sky"]),
                               ("ball.png", 16, PALETTE["accent"])):
        c = Canvas(size, size)
        c.paint(disc(c.x, c.y, size / 2, size / 2, size / 2 - 0.5), colour)
        c.paint(disc(c.x, c.y, size / 2 - 2, size / 2 - 2, size / 6), PALETTE["panel"], 0.6)
        save_mech(c.image(), name)
    c = Canvas(40, 40)
    for r, colour in ((19.5, PALETTE["rose"]), (13, PALETTE["paper"]), (7, PALETTE["rose"])):
        c.paint(disc(c.x, c.y, 20, 20, r), colour)
    save_mech(c.image(), "target.png")
    c = Canvas(80, 16)
    c.paint(rounded_rect(c.x, c.y, 0.5, 0.5, 79.5, 15.5, 4), PALETTE["calm"])
    save_mech(c.image(), "barrier.png")
    c = Canvas(96, 24)
    for frame in range(4):
        c.paint(disc(c.x, c.y, frame * 24 + 12, 12, 5 + 2 * frame), PALETTE["leaf"])
    save_mech(c.image(), "strip.png")
    for index, colour in enumerate((PALETTE["accent"], PALETTE["leaf"], PALETTE["calm"])):
        c = Canvas(48, 48)
        c.paint(rounded_rect(c.x, c.y, 1, 1, 47, 47, 8), colour)
        c.paint(disc(c.x, c.y, 24, 24, 6 + 5 * index), PALETTE["paper"])
        save_mech(c.image(), "dial%d.png" % index)
    for index, colour in enumerate((PALETTE["stone"], PALETTE["sun"])):
        c = Canvas(32, 32)
        c.paint(disc(c.x, c.y, 16, 16, 15.5), colour)
        save_mech(c.image(), "lamp%d.png" % index)
    for name, colour in (("knob.png", PALETTE["accent"]), ("knobdown.png", PALETTE["accentdark"]),
                         ("up.png", PALETTE["leaf"]), ("down.png", shade(PALETTE["leaf"], 0.7))):
        c = Canvas(40, 40)
        c.paint(rounded_rect(c.x, c.y, 2, 2, 38, 38, 9), colour)
        save_mech(c.image(), name)
