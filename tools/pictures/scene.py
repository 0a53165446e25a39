"""The pictures of the scene object kinds."""

import numpy as np

from .common import PALETTE, Canvas, disc, rounded_rect, save


def cloud_strip(relative, w, puffs):
    """A strip of soft puffs (w x 128) that tiles seamlessly left to right."""
    h = 128
    c = Canvas(w, h)
    soft = np.zeros(c.x.shape)
    for cx, cy, r in puffs:
        for shift in (-w, 0, w):
            d = np.hypot(c.x - cx - shift, (c.y - cy) * 1.25)
            soft = np.maximum(soft, np.clip((r - d) / 10.0, 0, 1))
    shade_y = np.clip((c.y - 40) / 70.0, 0, 1)[..., None]
    colour = np.array(PALETTE["panel"]) * (1 - shade_y) + np.array(PALETTE["sky"]) * shade_y * 0.6 + \
        np.array(PALETTE["panel"]) * shade_y * 0.4
    c.paint(soft > 0, colour, soft * 0.92)
    save(c.image(), relative)


def scene_pictures():
    """The pictures of the scene object kinds: a cloud strip that tiles
    seamlessly left to right (512 x 128), four 64 x 64 frames of a turning
    pinwheel side by side, a morph pair (a closed bud and the open flower,
    64 x 64 each), the little lantern that hidden objects fade in, and a
    16 x 16 spark."""
    cloud_strip("textures/scene/clouds.png", 512,
                [(40, 78, 30), (78, 64, 38), (122, 80, 28), (196, 70, 24), (228, 58, 32), (262, 76, 22),
                 (330, 84, 26), (366, 66, 34), (404, 80, 24), (470, 72, 28), (500, 84, 22)])
    # The menu's band is as wide as the screen, so the drifting copies always
    # meet and the band never ends in a cut puff on the right.
    cloud_strip("textures/scene/cloudband.png", 1366,
                [(40, 78, 30), (78, 64, 38), (122, 80, 28), (230, 70, 24), (262, 58, 32), (296, 76, 22),
                 (420, 84, 26), (456, 66, 34), (494, 80, 24), (640, 72, 28), (676, 60, 34), (712, 82, 22),
                 (850, 76, 26), (888, 62, 36), (930, 80, 24), (1060, 70, 28), (1096, 84, 22),
                 (1210, 74, 30), (1250, 60, 34), (1290, 80, 24), (1340, 84, 22)])

    c = Canvas(256, 64)
    for i in range(4):
        ox = i * 64
        c.paint(rounded_rect(c.x, c.y, ox + 2, 2, ox + 62, 62, 8), PALETTE["paper"])
        base = i * np.pi / 8
        for b, name in enumerate(("accent", "calm", "sun", "leaf")):
            a = base + b * np.pi / 2
            px, py = c.x - ox - 32, c.y - 32
            # A blade: the half-disc beside the ray at angle a.
            along = px * np.cos(a) + py * np.sin(a)
            side = -px * np.sin(a) + py * np.cos(a)
            c.paint((np.hypot(along - 11, side - 6) < 11) & (side > 0), PALETTE[name])
        c.paint(disc(c.x, c.y, ox + 32, 32, 4), PALETTE["ink"])
    save(c.image(), "textures/scene/pinwheel.png")

    for name, open_ in (("bud", False), ("bloom", True)):
        c = Canvas(64, 64)
        c.paint(rounded_rect(c.x, c.y, 30, 34, 34, 62, 2), PALETTE["leaf"])
        if open_:
            for k in range(6):
                a = k * np.pi / 3
                c.paint(disc(c.x, c.y, 32 + 13 * np.cos(a), 26 + 13 * np.sin(a), 9), PALETTE["rose"])
            c.paint(disc(c.x, c.y, 32, 26, 7), PALETTE["sun"])
        else:
            c.paint((np.hypot((c.x - 32) * 1.6, c.y - 28) < 14), PALETTE["plum"])
            c.paint((np.hypot((c.x - 32) * 3.0, c.y - 24) < 8), PALETTE["rose"])
        save(c.image(), "textures/scene/%s.png" % name)

    c = Canvas(64, 64)
    c.paint(rounded_rect(c.x, c.y, 26, 4, 38, 12, 3), PALETTE["ink"])
    c.paint(rounded_rect(c.x, c.y, 16, 12, 48, 56, 8), PALETTE["accentdark"])
    c.paint(rounded_rect(c.x, c.y, 21, 17, 43, 51, 6), PALETTE["sun"])
    c.paint(disc(c.x, c.y, 32, 34, 6), PALETTE["panel"], 0.8)
    c.paint(rounded_rect(c.x, c.y, 12, 55, 52, 60, 2), PALETTE["ink"])
    save(c.image(), "textures/scene/hidden.png")

    c = Canvas(16, 16)
    dx, dy = np.abs(c.x - 8), np.abs(c.y - 8)
    r = np.hypot(dx, dy)
    c.paint(np.ones(r.shape, dtype=bool), PALETTE["sun"], np.clip(1 - r / 7, 0, 1))
    c.paint((dx * dy < 2) & (dx + dy < 8), PALETTE["panel"])
    save(c.image(), "textures/scene/spark.png")
