"""The collection, map-marker, fading, texture-window and countdown kinds' pictures."""

import numpy as np

from .common import PALETTE, Canvas, disc, rounded_rect, save, save_kinds


def collection_kinds_pictures():
    """Pictures of the collection, map-marker, fading, texture-window and
    countdown kinds below tests/kinds/data, the tool cursor of the
    kinds' rooms, and the menu backdrop's glow in assets/."""
    # A shell to pick up and a pearl; the note card of their collection.
    c = Canvas(48, 48)
    for k in range(5):
        r = 20 - k * 3.6
        c.paint(disc(c.x, c.y, 24 + k * 1.5, 26 - k * 1.2, r), PALETTE["rose"] if k % 2 == 0 else PALETTE["paper"])
    c.paint(disc(c.x, c.y, 31, 21, 2.5), PALETTE["ink"], 0.7)
    save_kinds(c.image(), "textures/kinds/conch.png")
    c = Canvas(32, 32)
    c.paint(disc(c.x, c.y, 16, 16, 14), PALETTE["paper"])
    c.paint(disc(c.x, c.y, 16, 16, 14) & ~disc(c.x, c.y, 15, 15, 12.5), PALETTE["stone"], 0.6)
    c.paint(disc(c.x, c.y, 11, 11, 4), PALETTE["sky"], 0.8)
    save_kinds(c.image(), "textures/kinds/pearl.png")
    c = Canvas(96, 64)
    c.paint(rounded_rect(c.x, c.y, 0, 0, 96, 64, 8), PALETTE["ink"])
    c.paint(rounded_rect(c.x, c.y, 3, 3, 93, 61, 6), PALETTE["paper"])
    for k in range(3):
        c.paint(disc(c.x, c.y, 24 + k * 24, 32, 9), PALETTE["rose"], 0.9)
        c.paint(disc(c.x, c.y, 24 + k * 24, 32, 4), PALETTE["paper"])
    save_kinds(c.image(), "textures/kinds/shells.png")
    # The map marker's five pictures, 64 x 64: current, task, unavailable,
    # the out halo and the previous-room dot.
    c = Canvas(64, 64)
    c.paint(disc(c.x, c.y, 32, 32, 30) & ~disc(c.x, c.y, 32, 32, 24), PALETTE["accent"])
    c.paint(disc(c.x, c.y, 32, 32, 9), PALETTE["accentdark"])
    save_kinds(c.image(), "textures/kinds/mapcur.png")
    c = Canvas(64, 64)
    c.paint(disc(c.x, c.y, 48, 14, 12), PALETTE["sun"])
    c.paint(rounded_rect(c.x, c.y, 46, 5, 50, 17, 2), PALETTE["ink"])
    c.paint(disc(c.x, c.y, 48, 21, 2), PALETTE["ink"])
    save_kinds(c.image(), "textures/kinds/maptask.png")
    c = Canvas(64, 64)
    c.paint(disc(c.x, c.y, 32, 32, 26), PALETTE["stone"], 0.85)
    c.paint(rounded_rect(c.x, c.y, 22, 30, 42, 46, 3), PALETTE["ink"])
    c.paint(disc(c.x, c.y, 32, 30, 8) & ~disc(c.x, c.y, 32, 30, 5) & (c.y < 31), PALETTE["ink"])
    save_kinds(c.image(), "textures/kinds/mapunav.png")
    c = Canvas(64, 64)
    ring = np.hypot(c.x - 32, c.y - 32)
    c.paint(np.clip(1 - np.abs(ring - 27) / 5, 0, 1), PALETTE["sky"])
    save_kinds(c.image(), "textures/kinds/mapout.png")
    c = Canvas(64, 64)
    c.paint(disc(c.x, c.y, 32, 32, 10), PALETTE["leaf"])
    save_kinds(c.image(), "textures/kinds/mapprev.png")
    # A soft glow that fades to nothing at its edge (tests and the backdrop).
    c = Canvas(96, 96)
    r = np.hypot(c.x - 48, c.y - 48) / 47
    c.paint(np.clip(1 - r, 0, 1) ** 1.1, PALETTE["sun"])
    c.paint(np.clip(1 - r * 1.8, 0, 1) ** 1.5, PALETTE["paper"], 0.9)
    save_kinds(c.image(), "textures/kinds/glow.png")
    save(c.image(), "textures/scene/glow.png")
    # A texture that repeats without seams both ways: waves and dots whose
    # periods divide 64.
    c = Canvas(64, 64, background=PALETTE["calm"])
    wave = (c.y + 4 * np.sin(2 * np.pi * c.x / 64)) % 16
    c.paint(np.abs(wave - 8) < 1.6, PALETTE["sky"])
    c.paint(disc((c.x % 32), (c.y % 32), 8, 24, 2.2), PALETTE["paper"], 0.8)
    save_kinds(c.image(), "textures/kinds/tile64.png")
    # Four 48 x 48 frames of a clock face, its hand a quarter on each time.
    c = Canvas(192, 48)
    for k in range(4):
        cx = k * 48 + 24
        c.paint(disc(c.x, c.y, cx, 24, 22), PALETTE["ink"])
        c.paint(disc(c.x, c.y, cx, 24, 19), PALETTE["paper"])
        angle = k * np.pi / 2 - np.pi / 2
        t = (c.x - cx) * np.cos(angle) + (c.y - 24) * np.sin(angle)
        d = -(c.x - cx) * np.sin(angle) + (c.y - 24) * np.cos(angle)
        c.paint((t > 0) & (t < 16) & (np.abs(d) < 2), PALETTE["accentdark"])
        c.paint(disc(c.x, c.y, cx, 24, 3), PALETTE["ink"])
    save_kinds(c.image(), "textures/kinds/counter.png")
    # The cursor a group's children show when the group takes a tool.
    c = Canvas(32, 32)
    c.paint(disc(c.x, c.y, 11, 11, 9) & ~disc(c.x, c.y, 14, 8, 5), PALETTE["ink"])
    handle = np.abs((c.x - c.y)) < 3.5
    c.paint(handle & (c.x > 12) & (c.x < 29), PALETTE["ink"])
    c.paint((np.abs(c.x - c.y) < 1.8) & (c.x > 13) & (c.x < 28), PALETTE["accent"])
    save_kinds(c.image(), "cursors/tool.png")
