"""The ghost hunt: the catcher's sparkle strip and the catcher's test pictures."""

import os

import numpy as np

from .common import PALETTE, Canvas, disc, rounded_rect, save


GHOST_HUNT_DATA = os.path.join("..", "tests", "kinds", "data")


def ghost_hunt_pictures():
    """The catcher's sparkle strip (named by the code, so shipped), and for
    the tests and the sandbox the ghost catcher's pictures and an infrared
    picture. The catcher's shape is a transparent lens in an opaque rim that
    fills the rest of its square: ghosts show through the lens, infrared
    objects on the rim."""
    # Fourteen 10 x 10 frames of a turning four-point star, for additive drawing.
    c = Canvas(140, 10)
    for f in range(14):
        a = f * np.pi / 14
        cx = f * 10 + 5
        dx, dy = c.x - cx, c.y - 5
        u = dx * np.cos(a) + dy * np.sin(a)
        v = -dx * np.sin(a) + dy * np.cos(a)
        arms = (np.abs(u) * np.abs(v) < 1.2) & (np.hypot(u, v) < 4.8) & (np.abs(c.x - cx) < 5)
        c.paint(arms, PALETTE["leaf"])
        c.paint(disc(c.x, c.y, cx, 5, 1.6), PALETTE["panel"], 0.9)
    save(c.image(), "textures/effect/sparklegreen.png")

    folder = os.path.join(GHOST_HUNT_DATA, "textures", "tools", "catcher")
    c = Canvas(96, 96)
    r = np.hypot(c.x - 48, c.y - 48)
    c.paint(r > 34, PALETTE["plum"])
    c.paint((r > 34) & (r < 38), PALETTE["sun"])
    save(c.image(), os.path.join(folder, "shape.png"))
    # What the cursor shows: the rim's outline, the lens left clear.
    c = Canvas(96, 96)
    c.paint(np.abs(r - 36) <= 2.5, PALETTE["sun"])
    c.paint(np.abs(r - 45) <= 1.5, PALETTE["plum"])
    save(c.image(), os.path.join(folder, "fly.png"))
    c = Canvas(48, 48)
    ri = np.hypot(c.x - 24, c.y - 24)
    c.paint(ri < 20, PALETTE["plum"])
    c.paint(ri < 13, PALETTE["sky"])
    save(c.image(), os.path.join(folder, "inv.png"))
    c = Canvas(32, 32)
    rt = np.hypot(c.x - 16, c.y - 16)
    c.paint((np.abs(rt - 12) < 1.2) | ((np.abs(c.x - 16) < 1) & (rt < 15)) | ((np.abs(c.y - 16) < 1) & (rt < 15)),
            PALETTE["accent"])
    save(c.image(), os.path.join(folder, "target.png"))
    c = Canvas(24, 32)
    c.paint(rounded_rect(c.x, c.y, 8, 2, 16, 22, 4) | rounded_rect(c.x, c.y, 4, 14, 20, 30, 5), PALETTE["paper"])
    c.paint(rounded_rect(c.x, c.y, 9, 3, 15, 8, 2), PALETTE["rose"], 0.7)
    save(c.image(), os.path.join(folder, "finger.png"))
    c = Canvas(64, 64)
    rg = np.hypot(c.x - 32, c.y - 32)
    c.paint(rg < 31, PALETTE["leaf"], np.clip(1 - rg / 31, 0, 1) * 0.9)
    save(c.image(), os.path.join(folder, "glow.png"))
    for n in range(1, 4):
        c = Canvas(36, 12)
        for i in range(3):
            c.paint(disc(c.x, c.y, 6 + 12 * i, 6, 4.5), PALETTE["stone"])
            if i < n:
                c.paint(disc(c.x, c.y, 6 + 12 * i, 6, 3), PALETTE["leaf"])
        save(c.image(), os.path.join(folder, "eye%d.png" % n))

    # The infrared picture: warm bands and a cool spot, 64 x 48.
    c = Canvas(64, 48)
    c.paint(rounded_rect(c.x, c.y, 0, 0, 64, 48, 8), PALETTE["accent"])
    c.paint(rounded_rect(c.x, c.y, 0, 0, 64, 48, 8) & (((c.y // 8) % 2) == 1), PALETTE["sun"])
    c.paint(disc(c.x, c.y, 44, 20, 9), PALETTE["rose"])
    save(c.image(), os.path.join(GHOST_HUNT_DATA, "textures", "kinds", "infrared.png"))
