"""Everything the board window draws beyond the puzzle, and the pocket."""

import numpy as np

from .common import PALETTE, Canvas, disc, polygon, rounded_rect, save


def caption_picture(relative, text):
    """A flying caption: the text in the game's bold face on a soft paper
    panel with an accent rim (560 x 120)."""
    from PIL import ImageDraw, ImageFont

    w, h = 560, 120
    c = Canvas(w, h)
    c.paint(rounded_rect(c.x, c.y, 6, 10, w - 2, h - 2, 26), PALETTE["ink"], 0.25)
    c.paint(rounded_rect(c.x, c.y, 2, 2, w - 8, h - 10, 26), PALETTE["accent"])
    c.paint(rounded_rect(c.x, c.y, 7, 7, w - 13, h - 15, 21), PALETTE["paper"])
    img = c.image()
    font = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 52)
    draw = ImageDraw.Draw(img)
    box = draw.textbbox((0, 0), text, font=font)
    tx = (w - 6 - (box[2] - box[0])) // 2 - box[0]
    ty = (h - 8 - (box[3] - box[1])) // 2 - box[1]
    draw.text((tx, ty), text, font=font, fill=PALETTE["ink"] + (255,))
    save(img, relative)


def ring_picture(relative, colour):
    """A glowing ring (96 x 96) for additive drawing: bright rim, soft halo."""
    c = Canvas(96, 96)
    r = np.hypot(c.x - 48, c.y - 48)
    c.paint(np.ones(r.shape, dtype=bool), colour, np.clip(1 - np.abs(r - 36) / 11, 0, 1) * 0.55)
    c.paint(np.abs(r - 36) <= 3, colour)
    c.paint(np.abs(r - 36) <= 1.2, PALETTE["panel"], 0.6)
    save(c.image(), relative)


def board_pictures():
    """Everything the board window draws beyond the puzzle: the two
    captions, the bomb and mistake pulses, the rings, the plain tile of the
    cell mover, the change-colour and shape previews, the select-tileset
    panel, and the pictures of the colour, lamp and tileset controls."""
    caption_picture("textures/loc/timeisover.png", "Time is over")
    caption_picture("textures/loc/loselevel.png", "Level lost")

    c = Canvas(64, 64)
    c.paint(disc(c.x, c.y, 30, 36, 22), PALETTE["ink"])
    c.paint(disc(c.x, c.y, 23, 29, 6), PALETTE["stone"], 0.6)
    c.paint(rounded_rect(c.x, c.y, 38, 8, 44, 18, 2), PALETTE["stone"])
    c.paint(disc(c.x, c.y, 46, 8, 6), PALETTE["sun"])
    c.paint(disc(c.x, c.y, 46, 8, 3), PALETTE["panel"])
    save(c.image(), "textures/bomb.png")

    c = Canvas(48, 48)
    dx, dy = c.x - 24, c.y - 24
    c.paint(disc(c.x, c.y, 24, 24, 22), PALETTE["panel"], 0.85)
    c.paint((np.abs(dx - dy) < 4.5) & (np.abs(dx) < 13), PALETTE["rose"])
    c.paint((np.abs(dx + dy) < 4.5) & (np.abs(dx) < 13), PALETTE["rose"])
    save(c.image(), "textures/items/mistake.png")

    ring_picture("textures/rings/ringyellow.png", PALETTE["sun"])
    ring_picture("textures/rings/ringblue.png", PALETTE["sky"])
    ring_picture("textures/rings/ringgreen.png", PALETTE["leaf"])
    ring_picture("textures/effect/rings/ringwhite.png", PALETTE["panel"])

    c = Canvas(40, 40)
    c.paint(rounded_rect(c.x, c.y, 1, 1, 39, 39, 5), PALETTE["stone"])
    c.paint(rounded_rect(c.x, c.y, 3, 3, 37, 37, 4), PALETTE["paper"])
    save(c.image(), "textures/items/tilesets/empty.png")

    for name, colour in (("red", PALETTE["rose"]), ("blue", PALETTE["calm"]), ("green", PALETTE["leaf"])):
        c = Canvas(56, 56)
        c.paint(disc(c.x, c.y, 28, 28, 26), PALETTE["ink"], 0.3)
        c.paint(disc(c.x, c.y, 28, 28, 23), colour)
        c.paint(disc(c.x, c.y, 21, 20, 6), PALETTE["panel"], 0.5)
        save(c.image(), "textures/items/changecolor%s.png" % name)

    shapes = {
        "prevsquarebig": lambda c: rounded_rect(c.x, c.y, 8, 8, 48, 48, 4),
        "prevcirclebig": lambda c: disc(c.x, c.y, 28, 28, 21),
        "prev6big": lambda c: polygon(c.x, c.y, [(28 + 21 * np.cos(a), 28 + 21 * np.sin(a))
                                                 for a in np.arange(6) * np.pi / 3]),
    }
    for name, shape in shapes.items():
        c = Canvas(56, 56)
        c.paint(shape(c), PALETTE["calm"])
        save(c.image(), "textures/tilesets/%s.png" % name)

    w, h = 300, 130
    c = Canvas(w, h)
    c.paint(rounded_rect(c.x, c.y, 4, 6, w - 1, h - 1, 14), PALETTE["ink"], 0.2)
    c.paint(rounded_rect(c.x, c.y, 1, 1, w - 4, h - 5, 14), PALETTE["panel"], 0.92)
    c.paint(rounded_rect(c.x, c.y, 1, 1, w - 4, 5, 2) & rounded_rect(c.x, c.y, 1, 1, w - 4, h - 5, 14),
            PALETTE["accent"])
    save(c.image(), "textures/gui/gamescreen/selecttileset.png")

    c = Canvas(52, 52)
    c.paint(rounded_rect(c.x, c.y, 1, 1, 51, 51, 8) & ~rounded_rect(c.x, c.y, 5, 5, 47, 47, 5), PALETTE["accent"])
    save(c.image(), "textures/gui/gamescreen/colorchecked.png")

    c = Canvas(20, 20)
    c.paint(disc(c.x, c.y, 10, 10, 9.5), PALETTE["leaf"])
    tick = polygon(c.x, c.y, [(4.5, 10), (8.5, 14.5), (15.5, 5.5), (13.5, 4), (8.5, 11), (6, 8.5)])
    c.paint(tick, PALETTE["panel"])
    save(c.image(), "textures/gui/gamescreen/donemark.png")

    for name, fill, glow in (("lampoff", PALETTE["stone"], 0.0), ("lampon", PALETTE["accent"], 0.5)):
        c = Canvas(28, 28)
        r = np.hypot(c.x - 14, c.y - 14)
        if glow:
            c.paint(np.ones(r.shape, dtype=bool), PALETTE["accent"], np.clip(1 - r / 14, 0, 1) * glow)
        c.paint(disc(c.x, c.y, 14, 14, 9), PALETTE["ink"], 0.5)
        c.paint(disc(c.x, c.y, 14, 14, 7.5), fill)
        c.paint(disc(c.x, c.y, 11.5, 11.5, 2.5), PALETTE["panel"], 0.6)
        save(c.image(), "textures/gui/gamescreen/%s.png" % name)

    c = Canvas(128, 98)
    c.paint(rounded_rect(c.x, c.y, 1, 1, 127, 97, 8) & ~rounded_rect(c.x, c.y, 5, 5, 123, 93, 5), PALETTE["accent"])
    save(c.image(), "textures/gui/gamescreen/tilesetchecked.png")

    w, h = 260, 60
    c = Canvas(w, h)
    c.paint(rounded_rect(c.x, c.y, 3, 4, w - 1, h - 1, 12), PALETTE["ink"], 0.2)
    c.paint(rounded_rect(c.x, c.y, 1, 1, w - 3, h - 4, 12), PALETTE["paper"])
    save(c.image(), "textures/gui/gamescreen/mixhint.png")

    c = Canvas(76, 76)
    c.paint(rounded_rect(c.x, c.y, 1, 1, 75, 75, 14), PALETTE["panel"], 0.9)
    save(c.image(), "textures/gui/gamescreen/changeback.png")

    w, h = 70, 400
    c = Canvas(w, h)
    c.paint(rounded_rect(c.x, c.y, 4, 6, w - 1, h - 1, 16), PALETTE["ink"], 0.18)
    c.paint(rounded_rect(c.x, c.y, 1, 1, w - 4, h - 5, 16), PALETTE["panel"], 0.85)
    save(c.image(), "textures/gui/gamescreen/sidepanel.png")

    # Grounds under the board's own texts, like the side panel: the
    # countdown's, and one under the mistake lamps and the guide-lines box.
    # They lie above a secret's shade, so those texts read the same then.
    for name, w, h in (("timerground", 110, 44), ("statusground", 196, 104)):
        c = Canvas(w, h)
        c.paint(rounded_rect(c.x, c.y, 3, 4, w - 1, h - 1, 14), PALETTE["ink"], 0.18)
        c.paint(rounded_rect(c.x, c.y, 1, 1, w - 3, h - 4, 14), PALETTE["panel"], 0.9)
        save(c.image(), "textures/gui/gamescreen/%s.png" % name)


def pocket_pictures():
    """The back arrow a room's hint shows, and the frame drawn over a pocket."""
    c = Canvas(64, 48)
    head = (c.x > 4) & (c.x < 28) & (np.abs(c.y - 24) < (c.x - 4))
    shaft = (c.x >= 26) & (c.x < 60) & (np.abs(c.y - 24) < 8)
    c.paint(head | shaft, PALETTE["ink"])
    inner = (c.x > 8) & (c.x < 28) & (np.abs(c.y - 24) < (c.x - 8) * 0.8)
    inner |= (c.x >= 26) & (c.x < 57) & (np.abs(c.y - 24) < 5)
    c.paint(inner, PALETTE["sun"])
    save(c.image(), "textures/gui/backarrow.png")

    w, h = 220, 170
    c = Canvas(w, h)
    outer = rounded_rect(c.x, c.y, 0, 0, w, h, 14)
    hole = rounded_rect(c.x, c.y, 12, 12, w - 12, h - 12, 6)
    c.paint(outer & ~hole, PALETTE["plum"])
    c.paint(rounded_rect(c.x, c.y, 4, 4, w - 4, h - 4, 11) & ~rounded_rect(c.x, c.y, 8, 8, w - 8, h - 8, 8),
            PALETTE["sun"])
    save(c.image(), "textures/scene/pocketframe.png")
