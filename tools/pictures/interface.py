"""The interface pictures: panel, buttons, icons, the board cell, the menu backdrop and its vignette."""

import numpy as np
from PIL import Image

from .common import PALETTE, Canvas, disc, rounded_rect, save, shade, star


def panel():
    w, h = 200, 120
    c = Canvas(w, h)
    c.paint(rounded_rect(c.x, c.y, 4, 6, w - 2, h - 1, 14), PALETTE["ink"], 0.18)  # drop shadow
    c.paint(rounded_rect(c.x, c.y, 1, 1, w - 5, h - 6, 14), PALETTE["panel"], 0.9)
    c.paint(rounded_rect(c.x, c.y, 1, 1, w - 5, 4, 2) & rounded_rect(c.x, c.y, 1, 1, w - 5, h - 6, 14),
            PALETTE["accent"], 0.9)
    save(c.image(), "textures/gui/panel.png")


def button(name, top, bottom):
    w, h = 160, 44
    c = Canvas(w, h)
    c.paint(rounded_rect(c.x, c.y, 1, 3, w - 1, h - 1, 12), PALETTE["ink"], 0.25)
    t = np.clip((c.y - 1) / (h - 5), 0, 1)[..., None]
    gradient = np.array(top) * (1 - t) + np.array(bottom) * t
    c.paint(rounded_rect(c.x, c.y, 1, 1, w - 1, h - 4, 12), gradient)
    c.paint(rounded_rect(c.x, c.y, 6, 4, w - 6, 9, 3), PALETTE["panel"], 0.25)
    save(c.image(), "textures/gui/%s.png" % name)


def star_icon(name, fill, edge):
    c = Canvas(32, 32)
    c.paint(star(c.x, c.y, 16, 17, 15, 6.5), edge)
    c.paint(star(c.x, c.y, 16, 17, 12, 5), fill)
    save(c.image(), "textures/gui/%s.png" % name)


def heart():
    c = Canvas(24, 24)
    x, y = c.x - 12, 13 - c.y
    shape = (x * x + y * y - 60) ** 3 - x * x * y ** 3 * 14 <= 0
    c.paint(shape, PALETTE["rose"])
    c.paint(disc(c.x, c.y, 8, 9, 2.2), PALETTE["panel"], 0.6)
    save(c.image(), "textures/gui/heart.png")


def hint():
    c = Canvas(32, 32)
    c.paint(disc(c.x, c.y, 16, 13, 10), PALETTE["sun"])
    c.paint(rounded_rect(c.x, c.y, 11, 20, 21, 28, 2), PALETTE["stone"])
    c.paint(rounded_rect(c.x, c.y, 11, 23, 21, 24, 0.4), PALETTE["ink"], 0.5)
    c.paint(disc(c.x, c.y, 12.5, 10, 2.5), PALETTE["panel"], 0.7)
    save(c.image(), "textures/gui/hint.png")


def clock():
    c = Canvas(32, 32)
    c.paint(disc(c.x, c.y, 16, 16, 15), PALETTE["calm"])
    c.paint(disc(c.x, c.y, 16, 16, 12.5), PALETTE["paper"])
    c.paint(rounded_rect(c.x, c.y, 15, 7, 17, 17, 1), PALETTE["ink"])
    c.paint(rounded_rect(c.x, c.y, 15, 15, 23, 17, 1), PALETTE["accent"])
    save(c.image(), "textures/gui/clock.png")


def cross():
    c = Canvas(16, 16)
    d1 = np.abs((c.x - 8) - (c.y - 8)) <= 1.6
    d2 = np.abs((c.x - 8) + (c.y - 8)) <= 1.6
    inside = rounded_rect(c.x, c.y, 2, 2, 14, 14, 1)
    c.paint((d1 | d2) & inside, PALETTE["ink"])
    save(c.image(), "textures/gui/cross.png")


def cell():
    c = Canvas(24, 24)
    c.paint(rounded_rect(c.x, c.y, 0, 0, 24, 24, 3), PALETTE["stone"])
    c.paint(rounded_rect(c.x, c.y, 1, 1, 23, 23, 2.5), PALETTE["paper"])
    save(c.image(), "textures/gui/cell.png")


# The menu's design screen, which the backdrop and its vignette fill.
MENU_W, MENU_H = 1366, 768
# The vignette's picture: four corners this many screen pixels square
# around a cross this many pixels wide, the straight edges' profile.
VIGNETTE_CORNER, VIGNETTE_CROSS = 77, 2


def backdrop():
    """A calm landscape as an opaque JPEG colour picture, made at a quarter
    of the size the menu draws it each way: its soft sky, sun and hills
    stretch smoothly and it costs no more memory than a vignette-masked
    picture of that size did. The shapes are laid out on a 320 x 180 plan and
    each edge is smoothed over one picture pixel."""
    w, h = 342, 192
    kx, ky = w / 320.0, h / 180.0
    ys, xs = np.mgrid[0:h, 0:w].astype(np.float64)
    xs += 0.5
    ys += 0.5
    u, v = xs / kx, ys / ky

    def below(curve, slope):
        """Coverage of the ground under a curve of the plan (v > curve(u))."""
        tilt = np.sqrt(1.0 + (slope * ky / kx) ** 2)
        return np.clip(0.5 + (v - curve) * ky / tilt, 0, 1)[..., None]

    t = (v / 180.0)[..., None]
    rgb = np.array(PALETTE["sky"]) * (1 - t) + np.array(PALETTE["paper"]) * t
    sun = np.clip(0.5 - (np.hypot(xs - 240 * kx, ys - 60 * ky) - 26 * kx), 0, 1)[..., None]
    rgb = rgb * (1 - sun) + np.array(PALETTE["sun"]) * sun
    hills = below(120 + 18 * np.sin(u / 37.0) + 8 * np.sin(u / 13.0 + 1.0),
                  18 / 37.0 * np.cos(u / 37.0) + 8 / 13.0 * np.cos(u / 13.0 + 1.0))
    far = below(100 + 14 * np.sin(u / 51.0 + 2.0), 14 / 51.0 * np.cos(u / 51.0 + 2.0))
    rgb = rgb * (1 - hills) + np.array(PALETTE["leaf"]) * hills
    cover = far * (1 - hills) * 0.55
    rgb = rgb * (1 - cover) + np.array(shade(PALETTE["calm"], 1.15)) * cover
    colour = Image.fromarray(np.clip(np.round(rgb), 0, 255).astype(np.uint8), "RGB")
    save(colour, "textures/menu/backdrop.jpg", quality=95, subsampling=0)


def vignette():
    """The menu's dark edge, drawn over the backdrop and its scene: black,
    clear from 10 plan units inward of the outline (a rectangle with corners
    rounded at 18 units), eased at both ends of the ramp so no line shows
    where it starts. Only the edge is kept, at screen pixels: the four
    corners of the design screen around a cross of its straight edges, which
    the menu stretches along the sides."""
    kx = MENU_W / 320.0
    side = 2 * VIGNETTE_CORNER + VIGNETTE_CROSS
    index = np.arange(side, dtype=np.float64)
    near = index < VIGNETTE_CORNER + VIGNETTE_CROSS

    def screen(length):
        """The screen pixel centre each picture pixel stands for."""
        return np.where(near, index, length - side + index) + 0.5

    xs = screen(MENU_W)[None, :]
    ys = screen(MENU_H)[:, None]
    r = 18 * kx
    qx = np.abs(xs - MENU_W / 2.0) - (MENU_W / 2.0 - r)
    qy = np.abs(ys - MENU_H / 2.0) - (MENU_H / 2.0 - r)
    outside = np.hypot(np.maximum(qx, 0), np.maximum(qy, 0)) + np.minimum(np.maximum(qx, qy), 0) - r
    ramp = np.clip((0.5 - outside) / (10 * kx), 0, 1)
    alpha = np.round((1 - ramp * ramp * (3 - 2 * ramp)) * 255.0).astype(np.uint8)
    rgba = np.zeros((side, side, 4), np.uint8)
    rgba[..., 3] = alpha
    save(Image.fromarray(rgba, "RGBA"), "textures/menu/vignette.png")
