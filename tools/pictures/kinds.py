"""The interactive kinds: the menu's walker and star, and the kinds' test pictures."""

import numpy as np

from .common import PALETTE, Canvas, disc, rounded_rect, save, save_kinds, star


def walker_frame(c, ox, phase):
    """A small round beetle seen from the side, legs at one step of eight."""
    body = ((c.x - ox - 32) / 22) ** 2 + ((c.y - 34) / 15) ** 2 <= 1
    c.paint(body, PALETTE["accent"])
    c.paint(body & (c.x - ox < 32) & (c.x - ox > 30), PALETTE["ink"])
    head = disc(c.x, c.y, ox + 52, 38, 8)
    c.paint(head, PALETTE["ink"])
    c.paint(disc(c.x, c.y, ox + 55, 36, 2), PALETTE["paper"])
    for spot in ((22, 28), (38, 26), (28, 40), (42, 38)):
        c.paint(disc(c.x, c.y, ox + spot[0], spot[1], 3), PALETTE["ink"], 0.8)
    for leg in range(3):
        swing = 5 * np.sin(2 * np.pi * (phase / 8.0 + leg / 3.0))
        x0 = ox + 20 + leg * 12
        foot = x0 + swing
        t = np.clip((c.y - 46) / 12, 0, 1)
        line = (c.y >= 46) & (c.y <= 58) & (np.abs(c.x - (x0 + (foot - x0) * t)) < 1.6)
        c.paint(line, PALETTE["ink"])


def kinds_pictures():
    """Pictures of the interactive kinds: the menu's walker and star in
    assets/, and the kinds' test pictures below tests/kinds/data."""
    # The walker's eight 64 x 64 frames in one strip (assets and tests).
    c = Canvas(512, 64)
    for i in range(8):
        walker_frame(c, i * 64, i)
    save(c.image(), "textures/scene/walker.png")
    save_kinds(c.image(), "textures/kinds/strip.png")
    # A five-pointed star, turned by its kind around its centre.
    c = Canvas(64, 64)
    c.paint(star(c.x, c.y, 32, 33, 30, 13), PALETTE["accentdark"])
    c.paint(star(c.x, c.y, 32, 33, 26, 11), PALETTE["sun"])
    c.paint(disc(c.x, c.y, 28, 27, 4), PALETTE["paper"], 0.7)
    save(c.image(), "textures/scene/star.png")
    save_kinds(c.image(), "textures/kinds/star.png")
    # Slider bar and thumb, both with transparent rounded corners. A slider
    # centres its bar on its corner, where the thumb's travel starts: the
    # visible bar is the right half (200 points of travel and the thumb).
    c = Canvas(440, 16)
    c.paint(rounded_rect(c.x, c.y, 208, 0, 432, 16, 8), PALETTE["stone"])
    c.paint(rounded_rect(c.x, c.y, 212, 5, 428, 11, 3), PALETTE["ink"], 0.6)
    save_kinds(c.image(), "textures/kinds/bar.png")
    c = Canvas(24, 32)
    c.paint(rounded_rect(c.x, c.y, 0, 0, 24, 32, 8), PALETTE["accentdark"])
    c.paint(rounded_rect(c.x, c.y, 3, 3, 21, 29, 6), PALETTE["accent"])
    save_kinds(c.image(), "textures/kinds/thumb.png")
    # A vertical track (its lower half shows: 120 points of travel) and the
    # knob of the launcher's springed handle.
    c = Canvas(16, 280)
    c.paint(rounded_rect(c.x, c.y, 0, 128, 16, 272, 8), PALETTE["stone"])
    save_kinds(c.image(), "textures/kinds/track.png")
    c = Canvas(40, 20)
    c.paint(rounded_rect(c.x, c.y, 0, 0, 40, 20, 7), PALETTE["calm"])
    save_kinds(c.image(), "textures/kinds/knob.png")
    # A clock hand 16 x 80 whose pivot is its ring at (8, 72).
    c = Canvas(16, 80)
    c.paint((np.abs(c.x - 8) < 3 - (72 - np.clip(c.y, 0, 72)) / 40) & (c.y > 4) & (c.y < 72), PALETTE["ink"])
    c.paint(star(c.x, c.y, 8, 8, 6, 3, points=3), PALETTE["ink"])
    c.paint(disc(c.x, c.y, 8, 72, 6), PALETTE["accentdark"])
    c.paint(disc(c.x, c.y, 8, 72, 2.5), PALETTE["paper"])
    save_kinds(c.image(), "textures/kinds/hand.png")
    # A dial face for the hand to turn over.
    c = Canvas(180, 180)
    c.paint(disc(c.x, c.y, 90, 90, 88), PALETTE["ink"])
    c.paint(disc(c.x, c.y, 90, 90, 84), PALETTE["paper"])
    ang = np.arctan2(c.y - 90, c.x - 90)
    r = np.hypot(c.x - 90, c.y - 90)
    c.paint((r > 70) & (r < 80) & (np.abs(((ang / (2 * np.pi / 12)) + 0.5) % 1 - 0.5) < 0.06), PALETTE["ink"])
    save_kinds(c.image(), "textures/kinds/dial.png")
    # A 20 x 100 coil spring.
    c = Canvas(20, 100)
    wave = 10 + 7 * np.sin(c.y / 100 * 2 * np.pi * 6)
    c.paint((np.abs(c.x - wave) < 2.2) & (c.y > 2) & (c.y < 98), PALETTE["calm"])
    c.paint((c.y < 4) | (c.y > 96), PALETTE["ink"])
    save_kinds(c.image(), "textures/kinds/spring.png")
    # Four 48 x 48 frames: one to four dots on coloured tiles.
    tiles = ["leaf", "sky", "sun", "rose"]
    for i in range(4):
        c = Canvas(48, 48)
        c.paint(rounded_rect(c.x, c.y, 0, 0, 48, 48, 8), PALETTE[tiles[i]])
        for k in range(i + 1):
            c.paint(disc(c.x, c.y, 10 + k * 9.5, 24, 4), PALETTE["ink"])
        save_kinds(c.image(), "textures/kinds/frame%d.png" % i)
    # Launcher parts: the ball, the moving bar and the stand behind them.
    c = Canvas(24, 24)
    c.paint(disc(c.x, c.y, 12, 12, 11.5), PALETTE["plum"])
    c.paint(disc(c.x, c.y, 9, 9, 3.5), PALETTE["paper"], 0.6)
    save_kinds(c.image(), "textures/kinds/ball.png")
    c = Canvas(120, 16)
    c.paint(rounded_rect(c.x, c.y, 0, 0, 120, 16, 5), PALETTE["leaf"])
    c.paint(rounded_rect(c.x, c.y, 0, 0, 120, 4, 2), PALETTE["ink"], 0.4)
    save_kinds(c.image(), "textures/kinds/runner.png")
    c = Canvas(60, 24)
    c.paint(rounded_rect(c.x, c.y, 0, 0, 60, 24, 6), PALETTE["ink"])
    save_kinds(c.image(), "textures/kinds/stand.png")
    # A shutter panel over a four-frame ball strip (32 x 32 frames).
    c = Canvas(80, 80)
    c.paint(rounded_rect(c.x, c.y, 0, 0, 80, 80, 6), PALETTE["stone"])
    for k in range(4):
        c.paint((np.abs(c.y - (12 + k * 19)) < 2) & (c.x > 6) & (c.x < 74), PALETTE["ink"], 0.5)
    save_kinds(c.image(), "textures/kinds/shutter.png")
    c = Canvas(128, 32)
    for k in range(4):
        c.paint(disc(c.x, c.y, k * 32 + 16, 16, 14), PALETTE["accent"])
        stripe = ((c.x - k * 32 - 16) * np.cos(k * np.pi / 4) + (c.y - 16) * np.sin(k * np.pi / 4)) ** 2 < 9
        c.paint(stripe & disc(c.x, c.y, k * 32 + 16, 16, 12), PALETTE["accentdark"])
    save_kinds(c.image(), "textures/kinds/ballstrip.png")
    # The two pictures of the switch: a closed and an open box.
    c = Canvas(48, 48)
    c.paint(rounded_rect(c.x, c.y, 2, 10, 46, 46, 4), PALETTE["calm"])
    c.paint(rounded_rect(c.x, c.y, 0, 4, 48, 14, 3), PALETTE["ink"])
    save_kinds(c.image(), "textures/kinds/switch0.png")
    c = Canvas(48, 48)
    c.paint(rounded_rect(c.x, c.y, 2, 10, 46, 46, 4), PALETTE["calm"])
    c.paint(rounded_rect(c.x, c.y, 6, 14, 42, 42, 3), PALETTE["sun"])
    c.paint(rounded_rect(c.x, c.y, 30, 0, 46, 8, 3), PALETTE["ink"])
    save_kinds(c.image(), "textures/kinds/switch1.png")
