#!/usr/bin/python3
"""Writes the puzzle's own content: the difficulty presets and over-number
colours ("settings.xml"), the level and stage catalogue ("stages.xml"), the
two tilesets with their 40 x 40 tile pictures and previews, the picture
frames and backgrounds, and the star texts in "termins.xml".

Re-run from the repository root with Debian's Python (python3-pil and
python3-numpy):

    /usr/bin/python3 tools/make_puzzle_content.py

The output is deterministic. The layout files the levels name are written by
the layout tool; this script names them only.
"""
import os
import sys

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pictures.common import PALETTE, ROOT, Canvas, disc, rounded_rect, save, shade, write_terms, write_text  # noqa: E402
from board_frames import BACK_ALPHA, BORDER, FRAMES, HERO_SPOT, back_colour, frame_id, frame_of  # noqa: E402

TILE = 40
# The six colours of a picture, in colour-value order (1..6).
COLOURS = ["accent", "calm", "leaf", "sun", "rose", "plum"]
# Every layout a shipped level or secret plays, each in a frame of its own.
LEVEL_STEMS = ["level%02d" % n for n in range(1, 8)] + ["mystery01", "labyrinth01", "usual01", "usual02",
                                                         "secrets/secret01", "secrets/secret02"]
# Every game type a shipped level plays: 0 plain, 1 three colours, 5 Roman
# numbers, 6 labyrinth, 7 mystery land, 8 mixed colours.
GAME_TYPES = (0, 1, 5, 6, 7, 8)

# ---------------------------------------------------------------- tiles


def tile_square(colour, inset=2, radius=5, edge=0.8):
    c = Canvas(TILE, TILE)
    c.paint(rounded_rect(c.x, c.y, inset, inset, TILE - inset, TILE - inset, radius), shade(colour, edge))
    c.paint(rounded_rect(c.x, c.y, inset + 2, inset + 2, TILE - inset - 2, TILE - inset - 2, radius - 1), colour)
    # a soft highlight along the top
    c.paint(rounded_rect(c.x, c.y, inset + 4, inset + 4, TILE - inset - 4, inset + 10, 3), PALETTE["panel"], 0.25)
    return c.image()


def tile_round(colour):
    c = Canvas(TILE, TILE)
    c.paint(disc(c.x, c.y, 20, 20, 18), shade(colour, 0.75))
    c.paint(disc(c.x, c.y, 20, 20, 16), colour)
    c.paint(disc(c.x, c.y, 15, 14, 5), PALETTE["panel"], 0.35)
    return c.image()


def tile_empty(style):
    c = Canvas(TILE, TILE)
    if style == "basic":
        c.paint(rounded_rect(c.x, c.y, 1, 1, TILE - 1, TILE - 1, 4), PALETTE["stone"], 0.6)
        c.paint(rounded_rect(c.x, c.y, 2, 2, TILE - 2, TILE - 2, 3.5), PALETTE["paper"])
    else:
        c.paint(disc(c.x, c.y, 20, 20, 18), PALETTE["stone"], 0.6)
        c.paint(disc(c.x, c.y, 20, 20, 17), PALETTE["paper"])
    return c.image()


def tile_mark(style):
    """The cell marked empty: the unpainted tile with a small dot."""
    img = tile_empty(style)
    c = Canvas(TILE, TILE)
    c.paint(disc(c.x, c.y, 20, 20, 4), PALETTE["stone"])
    img.alpha_composite(c.image())
    return img


def tile_mistake(style):
    """A wrong cell: the unpainted tile with a cross."""
    img = tile_empty(style)
    c = Canvas(TILE, TILE)
    d1 = np.abs((c.x - 20) - (c.y - 20)) < 2.2
    d2 = np.abs((c.x - 20) + (c.y - 20)) < 2.2
    box = (np.abs(c.x - 20) < 11) & (np.abs(c.y - 20) < 11)
    c.paint((d1 | d2) & box, PALETTE["accentdark"])
    img.alpha_composite(c.image())
    return img


def swatch(colour):
    c = Canvas(TILE, TILE)
    c.paint(disc(c.x, c.y, 20, 20, 17), PALETTE["ink"], 0.25)
    c.paint(disc(c.x, c.y, 20, 19, 16), colour)
    return c.image()


def tileset(name):
    """Pictures of one tileset and its description text."""
    folder = "textures/tilesets/" + name
    make = tile_square if name == "basic" else tile_round
    # group 1: the same colours, a lighter variant
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- Made by tools/make_puzzle_content.py. -->",
             '<tileset colors="%d" numbers="default">' % len(COLOURS)]
    save(tile_empty(name), folder + "/empty.png")
    lines.append('  <tile group="0" mast="0" sprite="%s/empty"/>' % folder)
    for group, factor in ((0, 1.0), (1, 1.18)):
        for value, key in enumerate(COLOURS, start=1):
            sprite = "%s/g%d_%d" % (folder, group, value)
            save(make(shade(PALETTE[key], factor)), sprite + ".png")
            # dark numbers on the light colours, light ones on the dark
            over = 0 if key in ("sun", "leaf") else 1
            lines.append('  <tile group="%d" mast="%d" sprite="%s" overcolor="%d"/>' % (group, value, sprite, over))
    for value, key in enumerate(COLOURS, start=1):
        sprite = "%s/swatch%d" % (folder, value)
        save(swatch(PALETTE[key]), sprite + ".png")
        lines.append('  <tile group="10" mast="%d" sprite="%s"/>' % (value, sprite))
    save(tile_mark(name), folder + "/mark.png")
    save(tile_mistake(name), folder + "/mistake.png")
    lines.append('  <tile type="-1" sprite="%s/mark"/>' % folder)
    lines.append('  <tile type="-2" sprite="%s/mistake"/>' % folder)
    lines.append("</tileset>")
    write_text("tilesets/%s.xml" % name, "\n".join(lines) + "\n")

    # preview: a 4 x 3 patch of its tiles, 120 x 90
    preview = Image.new("RGBA", (120, 90), (0, 0, 0, 0))
    pattern = [[1, 2, 2, 0], [3, 1, 0, 4], [5, 6, 3, 1]]
    for row, values in enumerate(pattern):
        for col, value in enumerate(values):
            tile = tile_empty(name) if value == 0 else make(PALETTE[COLOURS[value - 1]])
            preview.alpha_composite(tile.resize((30, 30), Image.LANCZOS), (col * 30, row * 30))
    save(preview, folder + "/preview.png")


# ---------------------------------------------------------------- frames, backs


def frame_picture(relative, w, h, border, colour):
    """A picture frame with a transparent middle, drawn at full size."""
    ys, xs = np.mgrid[0:h, 0:w].astype(np.float64) + 0.5
    edge = np.minimum(np.minimum(xs, w - xs), np.minimum(ys, h - ys))
    inside = edge > border
    rgb = np.zeros((h, w, 3))
    rgb[:] = colour
    # a bevel: lighter towards the outer edge, darker at the inner edge
    light = np.clip(1.15 - 0.35 * edge / border, 0.75, 1.15)[..., None]
    rgb = np.clip(rgb * light, 0, 255)
    alpha = np.where(inside, 0.0, 255.0)
    img = np.dstack([rgb, alpha]).round().astype(np.uint8)
    save(Image.fromarray(img, "RGBA"), relative)


def back_picture(relative, top, bottom, accent):
    w, h = 1366, 768
    ys, xs = np.mgrid[0:h, 0:w].astype(np.float64)
    t = (ys / h)[..., None]
    rgb = np.array(top) * (1 - t) + np.array(bottom) * t
    # broad soft bands
    wave = (np.sin(xs / 97.0 + ys / 181.0) * 0.5 + 0.5)[..., None]
    rgb = rgb * (0.94 + 0.06 * wave) + np.array(accent) * 0.04 * wave
    img = Image.fromarray(np.clip(rgb, 0, 255).round().astype(np.uint8), "RGB")
    save(img, relative, quality=85)


def hero_picture(relative, body, light):
    """The figure that stands on a back: a lantern on a post. The board draws
    it from the screen's top-left corner, so the picture reaches down to the
    free corner below the colour panel and left of every frame, where no
    control covers it; the lantern stands there on the screen's bottom."""
    x, y, w, h = HERO_SPOT
    k = 0.68  # the lantern of a 180 x 320 drawing, scaled down to the corner
    c = Canvas(w, h)

    def box(x0, y0, x1, y1, r):
        return rounded_rect(c.x, c.y, w / 2 + (x0 - 90) * k, h - 4 - (320 - y0) * k, w / 2 + (x1 - 90) * k,
                            h - 4 - (320 - y1) * k, r * k)

    c.paint(box(84, 120, 96, 318, 4), shade(body, 0.8))
    c.paint(box(50, 300, 130, 318, 6), shade(body, 0.7))
    c.paint(disc(c.x, c.y, w / 2, h - 4 - 240 * k, min(w / 2 - 2, 70 * k)), light, 0.18)
    c.paint(box(58, 40, 122, 126, 14), body)
    c.paint(box(66, 50, 114, 116, 10), light)
    c.paint(box(52, 28, 128, 44, 6), shade(body, 0.8))
    picture = Image.new("RGBA", (x + w, y + h), (0, 0, 0, 0))
    picture.paste(c.image(), (x, y))
    save(picture, relative)


def thin_back(relative, colour, w, h):
    """The back picture behind a frame: a pale panel of the frame's size.
    The shipped levels play in frames of their own, whose backs the layout
    tools draw clear over each level's clues; these plain ones are the
    stages' frames for any other level."""
    c = Image.new("RGBA", (w, h), tuple(int(v) for v in colour) + (BACK_ALPHA,))
    save(c, relative)


# ---------------------------------------------------------------- descriptions

STARS = ";".join([
    "complete,0error,85time",  # difficulty 0
    "complete,1error,80time",  # difficulty 1
    "complete,2error,75time",  # difficulty 2
    "complete,2hint,3error",   # custom difficulty
])


def settings_xml():
    def colour(c):
        return "%02X%02X%02X" % tuple(int(v) for v in c)

    presets = [
        # casual: no timer, quick hints, many errors
        ('hintrecharge="20" usetimer="0" showbonustime="1" setnumbersnow="1" maxerrorscount="5"',
         (4.0, 4.0, 5.0, 6.0, 6.0, 5.0)),
        ('hintrecharge="40" usetimer="1" showbonustime="1" setnumbersnow="1" maxerrorscount="3"',
         (3.0, 3.0, 4.0, 5.0, 5.0, 4.0)),
        ('hintrecharge="80" usetimer="1" showbonustime="0" setnumbersnow="0" maxerrorscount="1"',
         (2.0, 2.0, 3.0, 4.0, 4.0, 3.0)),
        # the custom defaults a player without a difficulty starts from
        ('hintrecharge="30" usetimer="0" showbonustime="1" showhvnumbers="1" setnumbersnow="1" maxerrorscount="3"',
         (4.0, 4.0, 5.0, 6.0, 6.0, 5.0)),
    ]
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- Made by tools/make_puzzle_content.py. Difficulty presets (seconds per",
             "     picture cell by game type; casual, normal, expert and the custom",
             "     defaults) and the colours of the cells' stroke counts. -->",
             '<settings hintmin="10" hintmax="120" errorsmin="1" errorsmax="5">']
    for attributes, times in presets:
        lines.append("  <settings %s>" % attributes)
        for game_type, seconds in zip(GAME_TYPES, times):
            lines.append('    <time time="%g" type="%d"/>' % (seconds, game_type))
        lines.append("  </settings>")
    lines.append('  <baseovercolor color="%s"/>' % colour(PALETTE["ink"]))
    lines.append('  <baseovercolor color="%s"/>' % colour(PALETTE["panel"]))
    for name in ("basic", "basic2"):
        for group in (0, 1):
            for value, key in enumerate(COLOURS, start=1):
                ink = PALETTE["ink"] if key in ("sun", "leaf") else PALETTE["panel"]
                lines.append('  <overcolor id="textures/tilesets/%s/g%d_%d" color="%s"/>'
                             % (name, group, value, colour(ink)))
    lines.append("</settings>")
    write_text("settings.xml", "\n".join(lines) + "\n")


def stages_xml():
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- Made by tools/make_puzzle_content.py. The layout files come with the",
             "     layout tool. -->",
             "<stages>",
             "  <frames>"]
    for frame, (x, y, _w, _h) in FRAMES.items():
        lines.append('    <frame id="%s" frame="textures/frames/%s" back="textures/frames/%sback"'
                     ' x="%d" y="%d" xback="%d" yback="%d"/>' % (frame, frame, frame, x, y, x, y))
    # Each layout's own frame: its stage's frame picture over a back that is
    # clear over the layout's clues (tools/board_frames.py).
    for stem in LEVEL_STEMS:
        frame = frame_of(stem)[0]
        x, y = FRAMES[frame][:2]
        lines.append('    <frame id="%s" frame="textures/frames/%s" back="textures/frames/backs/%s"'
                     ' x="%d" y="%d" xback="%d" yback="%d"/>' % (frame_id(stem), frame, frame_id(stem), x, y, x, y))
    lines += ["  </frames>",
              '  <stages folder="layouts/">']

    def sounds(indent):
        return [indent + '<sound id="levelcomplete" name="sounds/complete"/>',
                indent + '<sound id="cellpaint" name="sounds/cellpaint"/>']

    # stage 1: six levels; index 2 carries the secret record (a chain cell),
    # index 3 its own secrets, index 4 mixed colours on the plain layout,
    # index 5 Roman numbers. The level records show each preview type, a set
    # back, a mistake limit and the level's own sound.
    def attrs(n):
        return {1: ' backidx="-1"',
                2: ' previewtype="0"',
                3: ' previewtype="1" secretidx="0"',
                4: (' secrets="secrets/secret01.xml" secretpoints="2,3" secrettileset="basic2"'
                    ' framepocket="%s"' % frame_id("secrets/secret01")),
                6: ' previewtype="2" maxerrors="3" backidx="1"'}.get(n, "")

    lines.append('    <stage soundlist="stage1" frame="wood" slideshow="map/stage1slides.xml"'
                 ' templeinfo="map/stage1history.ini">')
    lines += sounds("      ")
    for n in range(1, 7):
        laytype = {5: 8, 6: 5}.get(n, 0)
        stem = "level%02d" % n
        lines.append('      <level filename="%s.xml" laytype="%d" tileset="%s" sound="levelcomplete"'
                     ' info="%s" stars="%s" frame="%s"%s/>'
                     % (stem, laytype, "basic" if n % 2 else "basic2", frame_of(stem)[1], STARS, frame_id(stem),
                        attrs(n)))
    lines.append("    </stage>")
    # stage 2: the largest picture
    lines.append('    <stage soundlist="stage2" frame="stone" slideshow="map/stage2slides.xml"'
                 ' templeinfo="map/stage2history.ini">')
    lines += sounds("      ")
    lines.append('      <level filename="level07.xml" tileset="basic" sound="levelcomplete" info="%s"'
                 ' stars="%s" frame="%s"/>' % (frame_of("level07")[1], STARS, frame_id("level07")))
    lines.append("    </stage>")
    # stage 3: the scene levels of tools/make_scene_levels.py, mystery land (7)
    # and the labyrinth (6) at level index 2, with three colours (1) between
    lines.append('    <stage soundlist="stage3" frame="wood" slideshow="map/stage3slides.xml"'
                 ' templeinfo="map/stage3history.ini">')
    lines += sounds("      ")
    for stem, laytype, tileset in (("mystery01", 7, "mystery"), ("level02", 1, "basic"),
                                   ("labyrinth01", 6, "mystery")):
        lines.append('      <level filename="%s.xml" laytype="%d" tileset="%s" sound="levelcomplete"'
                     ' info="default" stars="%s" frame="%s"/>' % (stem, laytype, tileset, STARS, frame_id(stem)))
    lines.append("    </stage>")
    lines.append('    <back back="textures/backs/meadow" hero="textures/backs/meadowhero"/>')
    lines.append('    <back back="textures/backs/dusk" hero="textures/backs/duskhero"/>')
    for game_type in (0, 1, 5):
        lines.append('    <tilesets gametype="%d" canchange="1" needreshuffle="0" tilesets="basic,basic2"/>'
                     % game_type)
    lines.append("  </stages>")
    lines.append('  <stagesusual folder="layouts/">')
    lines.append('    <stage soundlist="usual1" frame="wood" slideshow="map/stageu1slides.xml"'
                 ' templeinfo="map/stageu1history.ini">')
    lines += sounds("      ")
    for n in (1, 2):
        lines.append('      <level filename="usual%02d.xml" tileset="basic" sound="levelcomplete" stars="%s" frame="%s"/>'
                     % (n, STARS, frame_id("usual%02d" % n)))
    lines.append("    </stage>")
    lines.append("  </stagesusual>")
    lines.append('  <mosaicinfo id="default" hintfont="default" drawnumberhints="1"/>')
    # the default look with clue backgrounds for three runs, for the tall picture
    lines.append('  <mosaicinfo id="compact" hintfont="default" drawnumberhints="1"'
                 ' rowback="textures/gui/gamescreen/rowbacksmall" colback="textures/gui/gamescreen/colbacksmall"'
                 ' rowbackline="textures/gui/gamescreen/rowbacklinesmall"'
                 ' colbackline="textures/gui/gamescreen/colbacklinesmall"/>')
    # the look of the largest picture: clue backgrounds for three runs
    lines.append('  <mosaicinfo id="small" hintfont="default" collnumbersheight="20" rownumberswidth="28"'
                 ' hintx="8" hinty="18" rowback="textures/gui/gamescreen/rowbacksmall"'
                 ' colback="textures/gui/gamescreen/colbacksmall" rowbackline="textures/gui/gamescreen/rowbacklinesmall"'
                 ' colbackline="textures/gui/gamescreen/colbacklinesmall"/>')
    lines.append("  <secrets>")
    lines.append('    <level secrets="secrets/secret02.xml" secretpoints="4,4" secrettileset="basic2"'
                 ' framepocket="%s" info="%s"/>' % (frame_id("secrets/secret02"), frame_of("secrets/secret02")[1]))
    lines.append("  </secrets>")
    lines.append("</stages>")
    write_text("stages.xml", "\n".join(lines) + "\n")


def tilesets_xml():
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- Made by tools/make_puzzle_content.py. -->",
             "<tilesets>"]
    # "mystery" comes with tools/make_scene_levels.py
    for name in ("basic", "basic2", "mystery"):
        lines.append('  <tileset path="tilesets/%s.xml" name="%s" preview="textures/tilesets/%s/preview"/>'
                     % (name, name, name))
    lines.append("</tilesets>")
    write_text("tilesets/tilesets.xml", "\n".join(lines) + "\n")


# The texts of the star conditions; "3hint".."6hint" allow one hint less
# than their names, and "5error" shows the "4error" text.
STAR_TERMS = [
    ("star_completelevel", "Complete the picture"),
    ("star_0hint", "Use no hints"),
    ("star_1hint", "Use at most 1 hint"),
    ("star_2hint", "Use at most 2 hints"),
    ("star_3hint", "Use at most 2 hints"),
    ("star_4hint", "Use at most 3 hints"),
    ("star_5hint", "Use at most 4 hints"),
    ("star_6hint", "Use at most 5 hints"),
    ("star_0error", "Make no mistakes"),
    ("star_1error", "Make at most 1 mistake"),
    ("star_2error", "Make at most 2 mistakes"),
    ("star_3error", "Make at most 3 mistakes"),
    ("star_4error", "Make at most 4 mistakes"),
    ("star_time", "Finish within $$"),
]


def star_terms():
    """Adds the star rows to termins.xml."""
    write_terms(STAR_TERMS, "star")


def main():
    for name in ("basic", "basic2"):
        tileset(name)
    for frame, (_x, _y, w, h) in FRAMES.items():
        wood = frame.startswith("wood")
        frame_picture("textures/frames/%s.png" % frame, w, h, BORDER, (0x9C, 0x6B, 0x45) if wood else PALETTE["stone"])
        thin_back("textures/frames/%sback.png" % frame, back_colour(frame), w, h)
    back_picture("textures/backs/meadow.jpg", PALETTE["sky"], PALETTE["leaf"], PALETTE["sun"])
    # The board's labels (the game type, the clock, the guide lines' caption)
    # stand in ink on the backs' top band: the dusk is a light plum there
    # (5:1 and more against ink) and deepens to the calm blue below.
    dusk_top = tuple(0.3 * p + 0.7 * q for p, q in zip(PALETTE["plum"], PALETTE["paper"]))
    back_picture("textures/backs/dusk.jpg", dusk_top, PALETTE["calm"], PALETTE["rose"])
    hero_picture("textures/backs/meadowhero.png", PALETTE["calm"], PALETTE["sun"])
    hero_picture("textures/backs/duskhero.png", PALETTE["plum"], PALETTE["sun"])
    settings_xml()
    stages_xml()
    tilesets_xml()
    star_terms()


if __name__ == "__main__":
    main()
