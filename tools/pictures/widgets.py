"""The screen-change shadow, the cursors, the slider, the dialogs and widgets, and the lamp tool."""

import numpy as np
from PIL import Image

from .common import PALETTE, Canvas, disc, polygon, rounded_rect, save, shade


def shadow_sheet():
    """The full-screen shadow the screen changes fade through: plain black,
    kept small (the game stretches it over the screen)."""
    save(Image.new("RGB", (8, 8), (0, 0, 0)), "textures/gui/sh1.png", optimize=True)


def outlined(c, shape_fn, fill, edge=PALETTE["ink"], grow=1.5):
    """Paints a shape with a dark rim: the shape grown, then the shape."""
    c.paint(shape_fn(grow), edge)
    c.paint(shape_fn(0.0), fill)


def cursor_arrow():
    c = Canvas(32, 32)
    pts = [(2, 2), (2, 24), (8, 18.5), (12.5, 28), (16, 26.5), (11.5, 17.5), (19, 17.5)]

    def shape(g):
        if g == 0:
            return polygon(c.x, c.y, pts)
        return polygon(c.x, c.y, pts) | polygon(c.x - g, c.y - g, pts) | polygon(c.x + g, c.y + g, pts) \
            | polygon(c.x - g, c.y + g, pts) | polygon(c.x + g, c.y - g, pts)

    outlined(c, shape, PALETTE["panel"])
    save(c.image(), "cursors/default.png")


def cursor_hand(name, spot):
    c = Canvas(32, 32)

    def shape(g):
        finger = rounded_rect(c.x, c.y, 10 - g, 2 - g, 15 + g, 18, 2.5 + g)
        palm = rounded_rect(c.x, c.y, 7 - g, 12 - g, 24 + g, 29 + g, 5 + g)
        return finger | palm

    outlined(c, shape, PALETTE["panel"])
    for k in range(3):  # knuckle lines
        c.paint(rounded_rect(c.x, c.y, 15.5 + 3 * k, 13, 16.5 + 3 * k, 19, 0.5), PALETTE["stone"])
    if spot:
        c.paint(disc(c.x, c.y, 12.5, 4.5, 3.2), PALETTE["accent"], 0.9)
    save(c.image(), "cursors/%s.png" % name)


def cursor_drag():
    c = Canvas(32, 32)
    arrow = [(16, 1), (21, 7), (18, 7), (18, 14), (25, 14), (25, 11), (31, 16), (25, 21), (25, 18), (18, 18),
             (18, 25), (21, 25), (16, 31), (11, 25), (14, 25), (14, 18), (7, 18), (7, 21), (1, 16), (7, 11),
             (7, 14), (14, 14), (14, 7), (11, 7)]

    def shape(g):
        if g == 0:
            return polygon(c.x, c.y, arrow)
        return polygon(c.x, c.y, arrow) | polygon(c.x - g, c.y, arrow) | polygon(c.x + g, c.y, arrow) \
            | polygon(c.x, c.y - g, arrow) | polygon(c.x, c.y + g, arrow)

    outlined(c, shape, PALETTE["panel"])
    save(c.image(), "cursors/drag.png")


def cursor_text():
    c = Canvas(32, 32)

    def shape(g):
        stem = rounded_rect(c.x, c.y, 14.5 - g, 5 - g, 17.5 + g, 27 + g, 0.5)
        top = rounded_rect(c.x, c.y, 10 - g, 3 - g, 22 + g, 6 + g, 1)
        bottom = rounded_rect(c.x, c.y, 10 - g, 26 - g, 22 + g, 29 + g, 1)
        return stem | top | bottom

    outlined(c, shape, PALETTE["panel"])
    save(c.image(), "cursors/text.png")


def cursor_active():
    """Eight 32 x 32 frames of a turning ring of dots, four to a row."""
    c = Canvas(128, 64)
    for frame in range(8):
        ox, oy = 32 * (frame % 4) + 16, 32 * (frame // 4) + 16
        for dot in range(8):
            a = dot * np.pi / 4
            strength = 0.25 + 0.75 * ((dot - frame) % 8 == 0) + 0.35 * ((dot - frame) % 8 == 7)
            cx, cy = ox + 10 * np.sin(a), oy - 10 * np.cos(a)
            c.paint(disc(c.x, c.y, cx, cy, 3.6), PALETTE["ink"], min(1.0, strength))
            c.paint(disc(c.x, c.y, cx, cy, 2.4), PALETTE["accent"], min(1.0, strength))
    save(c.image(), "cursors/active.png")


def slider_parts():
    """The track and thumb of the interface's slider style."""
    c = Canvas(240, 12)
    c.paint(rounded_rect(c.x, c.y, 1, 2, 239, 11, 4.5), PALETTE["ink"], 0.25)
    # A sunken groove that reads on the paper-coloured panels.
    c.paint(rounded_rect(c.x, c.y, 1, 1, 238, 10, 4.5), PALETTE["stone"])
    c.paint(rounded_rect(c.x, c.y, 2, 2, 237, 9, 3.5), PALETTE["sky"])
    save(c.image(), "textures/gui/slidertrack.png")
    c = Canvas(24, 24)
    c.paint(disc(c.x, c.y, 12.5, 13.5, 10.5), PALETTE["ink"], 0.3)
    c.paint(disc(c.x, c.y, 12, 12, 10.5), PALETTE["accentdark"])
    c.paint(disc(c.x, c.y, 12, 12, 8.5), PALETTE["accent"])
    save(c.image(), "textures/gui/sliderthumb.png")


def shadow_and_cursors():
    shadow_sheet()
    slider_parts()
    cursor_arrow()
    cursor_hand("hand", False)
    cursor_hand("handspot", True)
    cursor_drag()
    cursor_text()
    cursor_active()


def dialog_panel(name, w, h, header=True):
    """The background of the message boxes and the tutorial window. Panels whose
    caption may be empty get no header band: an empty band looks like a fault."""
    c = Canvas(w, h)
    c.paint(rounded_rect(c.x, c.y, 5, 7, w - 1, h - 1, 16), PALETTE["ink"], 0.22)
    c.paint(rounded_rect(c.x, c.y, 1, 1, w - 6, h - 7, 16), PALETTE["paper"])
    if header:
        c.paint(rounded_rect(c.x, c.y, 1, 1, w - 6, 40, 16) & rounded_rect(c.x, c.y, 1, 1, w - 6, h - 7, 16),
                PALETTE["calm"])
    c.paint(rounded_rect(c.x, c.y, 1, 1, w - 6, h - 7, 16) & ~rounded_rect(c.x, c.y, 3, 3, w - 8, h - 9, 14),
            PALETTE["ink"], 0.6)
    save(c.image(), "textures/gui/%s.png" % name)


def state_strip_button():
    """A button strip of four frames: normal, under the pointer, pressed,
    disabled. Each face is dark enough for the paper caption (4.5:1 and
    more): the pointer lightens the calm a little, disabled is a dark stone."""
    w, h = 140, 40
    faces = [
        (shade(PALETTE["calm"], 1.15), PALETTE["calm"], 0),
        (shade(PALETTE["calm"], 1.22), shade(PALETTE["calm"], 1.1), 0),
        (PALETTE["calm"], shade(PALETTE["calm"], 0.8), 2),
        (shade(PALETTE["stone"], 0.72), shade(PALETTE["stone"], 0.65), 0),
    ]
    strip = Image.new("RGBA", (w, h * 4))
    for i, (top, bottom, sink) in enumerate(faces):
        c = Canvas(w, h)
        c.paint(rounded_rect(c.x, c.y, 1, 3, w - 1, h - 1, 10), PALETTE["ink"], 0.25)
        t = np.clip((c.y - 1) / (h - 5), 0, 1)[..., None]
        c.paint(rounded_rect(c.x, c.y, 1, 1 + sink, w - 1, h - 4 + sink, 10), np.array(top) * (1 - t) + np.array(bottom) * t)
        strip.paste(c.image(), (0, i * h))
    save(strip, "textures/gui/dlgbutton.png")


def check_box():
    """Three frames: empty, under the pointer, ticked."""
    s = 28
    strip = Image.new("RGBA", (s, s * 3))
    for i in range(3):
        c = Canvas(s, s)
        c.paint(rounded_rect(c.x, c.y, 2, 2, s - 2, s - 2, 5), PALETTE["ink"])
        c.paint(rounded_rect(c.x, c.y, 4, 4, s - 4, s - 4, 3), PALETTE["sky"] if i == 1 else PALETTE["paper"])
        if i == 2:
            # y grows downwards: the short stroke falls to the corner at (12, 19), the long one rises from it.
            tick = (np.abs((c.y - 19) - (c.x - 12)) < 2.6) & (c.x > 6.5) & (c.x < 13.2)
            tick |= (np.abs((c.y - 19) + (c.x - 12) * 1.2) < 2.8) & (c.x > 10.8) & (c.x < 21.5)
            c.paint(tick, PALETTE["accentdark"])
        strip.paste(c.image(), (0, i * s))
    save(strip, "textures/gui/checkbox.png")


def tutorial_arrow():
    """A fat arrow pointing down; the tutorial turns it as it needs."""
    c = Canvas(40, 48)
    shaft = (c.x > 13) & (c.x < 27) & (c.y > 2) & (c.y < 28)
    head = (c.y >= 26) & (c.y < 46) & (np.abs(c.x - 20) < (46 - c.y))
    c.paint(shaft | head, PALETTE["ink"])
    inner = (c.x > 15.5) & (c.x < 24.5) & (c.y > 4.5) & (c.y < 30)
    inner |= (c.y >= 28.5) & (c.y < 43) & (np.abs(c.x - 20) < (43 - c.y) * 0.86)
    c.paint(inner, PALETTE["accent"])
    save(c.image(), "textures/gui/arrow.png")


def image_widget_pictures():
    """The image widget's main and checked pictures: a small framed tile and its lit form."""
    for name, fill in (("tile", PALETTE["leaf"]), ("tilechecked", PALETTE["sun"])):
        c = Canvas(48, 48)
        c.paint(rounded_rect(c.x, c.y, 1, 1, 47, 47, 8), PALETTE["ink"])
        c.paint(rounded_rect(c.x, c.y, 4, 4, 44, 44, 6), fill)
        save(c.image(), "textures/gui/%s.png" % name)


def dialogs_and_widgets():
    dialog_panel("dialog", 440, 240, header=False)
    dialog_panel("tutorialpanel", 400, 170, header=False)
    dialog_panel("demopanel", 640, 480)
    state_strip_button()
    check_box()
    tutorial_arrow()
    image_widget_pictures()


def tool_lamp():
    """The oil lamp tool: its window picture (96 x 96), inventory icon and
    held picture (64 x 64), and its wick part (32 x 32)."""
    def lamp(size, glow):
        c = Canvas(size, size)
        k = size / 64.0
        if glow:
            r = np.hypot(c.x - 32 * k, c.y - 22 * k)
            c.paint(r < 20 * k, PALETTE["sun"], np.clip(1 - r / (20 * k), 0, 1) * 0.6)
        c.paint(rounded_rect(c.x, c.y, 16 * k, 30 * k, 48 * k, 54 * k, 6 * k), PALETTE["accent"])
        c.paint(rounded_rect(c.x, c.y, 12 * k, 50 * k, 52 * k, 58 * k, 3 * k), PALETTE["accentdark"])
        c.paint(rounded_rect(c.x, c.y, 28 * k, 22 * k, 36 * k, 30 * k, 2 * k), PALETTE["stone"])
        c.paint(disc(c.x, c.y, 32 * k, 17 * k, 4 * k), PALETTE["sun"])
        return c.image()
    save(lamp(96, True), "textures/tools/lamp/wnd.png")
    save(lamp(64, False), "textures/tools/lamp/inv.png")
    save(lamp(64, True), "textures/tools/lamp/fly.png")
    c = Canvas(32, 32)
    c.paint(rounded_rect(c.x, c.y, 13, 6, 19, 28, 2), PALETTE["paper"])
    c.paint(disc(c.x, c.y, 16, 6, 4), PALETTE["sun"])
    save(c.image(), "textures/tools/lamp/part.png")
