#!/usr/bin/python3
"""Draws the pictures of the game's screens (main menu, map, game menu,
options, profiles, difficulty, help, pause, more games and the title card),
writes the two local pages the more-games screen links to, and adds the
screens' English texts to "termins.xml".

Re-run from the repository root with Debian's Python (python3-pil and
python3-numpy):

    /usr/bin/python3 tools/make_screens.py

The screen descriptions (assets/ui/*.xml), the help book (assets/help.xml)
and the map's slide shows and history pages (assets/map/) are text written by
hand; this tool makes what they name. The output is deterministic.
"""
import os
import re
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pictures.common import (PALETTE, ROOT, Canvas, disc, rounded_rect, save, shade, star,  # noqa: E402
                           write_terms, write_text)

DEJAVU = "/usr/share/fonts/truetype/dejavu/"


def font(size, bold=True):
    return ImageFont.truetype(DEJAVU + ("DejaVuSans-Bold.ttf" if bold else "DejaVuSans.ttf"), size)


def centred_text(img, text, size, colour, box=None, bold=True):
    """Draws a line of text centred in a box (the whole picture by default)."""
    draw = ImageDraw.Draw(img)
    f = font(size, bold)
    x0, y0, x1, y1 = box or (0, 0, img.size[0], img.size[1])
    bb = draw.textbbox((0, 0), text, font=f)
    tx = x0 + (x1 - x0 - (bb[2] - bb[0])) // 2 - bb[0]
    ty = y0 + (y1 - y0 - (bb[3] - bb[1])) // 2 - bb[1]
    draw.text((tx, ty), text, font=f, fill=tuple(colour) + (255,))


def flat_gradient(w, h, top, bottom, accent, seed_phase=0.0):
    """An opaque full-size backdrop at 1x (no supersampling needed)."""
    ys, xs = np.mgrid[0:h, 0:w].astype(np.float64)
    t = (ys / h)[..., None]
    rgb = np.array(top) * (1 - t) + np.array(bottom) * t
    wave = (np.sin(xs / 113.0 + ys / 157.0 + seed_phase) * 0.5 + 0.5)[..., None]
    rgb = rgb * (0.95 + 0.05 * wave) + np.array(accent) * 0.05 * wave
    return rgb


def to_image(rgb):
    return Image.fromarray(np.clip(rgb, 0, 255).round().astype(np.uint8), "RGB")


# ---------------------------------------------------------------- panels and buttons


def screen_panel(relative, w, h, header=50):
    """A dialog panel: paper with a calm header band and a soft drop shadow."""
    c = Canvas(w, h)
    c.paint(rounded_rect(c.x, c.y, 5, 7, w - 1, h - 1, 18), PALETTE["ink"], 0.22)
    body = rounded_rect(c.x, c.y, 1, 1, w - 6, h - 7, 18)
    c.paint(body, PALETTE["paper"])
    if header:
        c.paint(rounded_rect(c.x, c.y, 1, 1, w - 6, header + 12, 18) & (c.y < header + 1) & body, PALETTE["calm"])
    c.paint(body & ~rounded_rect(c.x, c.y, 3, 3, w - 8, h - 9, 16), PALETTE["ink"], 0.6)
    save(c.image(), relative)


def state_strip(relative, w, h, draw_face):
    """Four frames stacked: normal, under the pointer, pressed, disabled. What
    they carry is ink, so no face is darker than the accent: ink on each is
    at least 4.5:1 (pressed is the flattest, sunk)."""
    faces = [
        (shade(PALETTE["accent"], 1.12), shade(PALETTE["accent"], 1.02), 0),
        (shade(PALETTE["accent"], 1.22), shade(PALETTE["accent"], 1.08), 0),
        (shade(PALETTE["accent"], 1.02), PALETTE["accent"], 2),
        (shade(PALETTE["stone"], 1.15), shade(PALETTE["stone"], 1.05), 0),
    ]
    strip = Image.new("RGBA", (w, h * 4))
    for i, (top, bottom, sink) in enumerate(faces):
        c = Canvas(w, h)
        draw_face(c, top, bottom, sink)
        strip.paste(c.image(), (0, i * h))
    save(strip, relative)


def menu_button():
    w, h = 260, 52

    def face(c, top, bottom, sink):
        c.paint(rounded_rect(c.x, c.y, 1, 4, w - 1, h - 1, 16), PALETTE["ink"], 0.25)
        t = np.clip((c.y - 1) / (h - 6), 0, 1)[..., None]
        c.paint(rounded_rect(c.x, c.y, 1, 1 + sink, w - 1, h - 5 + sink, 16), np.array(top) * (1 - t) + np.array(bottom) * t)
        c.paint(rounded_rect(c.x, c.y, 10, 4 + sink, w - 10, 10 + sink, 3), PALETTE["panel"], 0.22)

    state_strip("textures/gui/screens/menubutton.png", w, h, face)


def arrow_buttons():
    s = 40

    def make(direction):
        def face(c, top, bottom, sink):
            c.paint(disc(c.x, c.y, 20, 21, 18.5), PALETTE["ink"], 0.25)
            t = np.clip((c.y - 1) / (s - 4), 0, 1)[..., None]
            c.paint(disc(c.x, c.y, 20, 19 + sink, 18), np.array(top) * (1 - t) + np.array(bottom) * t)
            dx = (c.x - 20) * direction
            tip = (np.abs(c.y - 19 - sink) < (7 - dx) * 0.75) & (dx < 7) & (dx > -8)
            c.paint(tip, PALETTE["ink"])
        return face

    state_strip("textures/gui/screens/arrowleft.png", s, s, make(-1))
    state_strip("textures/gui/screens/arrowright.png", s, s, make(1))


def title_card():
    """The game's name on the main menu: a soft plate with the title."""
    w, h = 500, 140
    c = Canvas(w, h)
    c.paint(rounded_rect(c.x, c.y, 6, 10, w - 2, h - 2, 30), PALETTE["ink"], 0.2)
    c.paint(rounded_rect(c.x, c.y, 2, 2, w - 8, h - 10, 30), PALETTE["paper"], 0.94)
    c.paint(rounded_rect(c.x, c.y, 2, 2, w - 8, h - 10, 30) & ~rounded_rect(c.x, c.y, 8, 8, w - 14, h - 16, 25),
            PALETTE["accent"])
    for i, colour in enumerate(("accent", "calm", "leaf", "sun", "rose")):
        c.paint(rounded_rect(c.x, c.y, 150 + i * 40, 104, 180 + i * 40, 112, 3), PALETTE[colour])
    img = c.image()
    centred_text(img, "Orvalle", 64, PALETTE["ink"], (0, 6, w - 6, 100))
    save(img, "textures/gui/screens/title.png")


def menu_panel():
    w, h = 320, 434
    c = Canvas(w, h)
    c.paint(rounded_rect(c.x, c.y, 6, 8, w - 1, h - 1, 22), PALETTE["ink"], 0.2)
    c.paint(rounded_rect(c.x, c.y, 1, 1, w - 6, h - 8, 22), PALETTE["panel"], 0.9)
    save(c.image(), "textures/gui/screens/menupanel.png")


def name_plate():
    w, h = 400, 84
    c = Canvas(w, h)
    c.paint(rounded_rect(c.x, c.y, 4, 6, w - 1, h - 1, 16), PALETTE["ink"], 0.18)
    c.paint(rounded_rect(c.x, c.y, 1, 1, w - 5, h - 6, 16), PALETTE["panel"], 0.9)
    c.paint(rounded_rect(c.x, c.y, 1, 1, 8, h - 6, 4) & rounded_rect(c.x, c.y, 1, 1, w - 5, h - 6, 16), PALETTE["accent"])
    save(c.image(), "textures/gui/screens/nameplate.png")


def pause_picture():
    """The pause cover: the whole screen dimmed, a plate in the middle."""
    w, h = 1366, 768
    rgba = np.zeros((h, w, 4))
    rgba[..., :3] = PALETTE["ink"]
    rgba[..., 3] = 150
    ys, xs = np.mgrid[0:h, 0:w].astype(np.float64)
    cx = np.clip(xs, 420, 946)
    cy = np.clip(ys, 330, 420)
    plate = (xs - cx) ** 2 + (ys - cy) ** 2 <= 30 * 30
    plate &= (xs >= 390) & (xs <= 976) & (ys >= 300) & (ys <= 450)
    rgba[plate, :3] = PALETTE["calm"]
    rgba[plate, 3] = 235
    save(Image.fromarray(rgba.round().astype(np.uint8), "RGBA"), "textures/gui/screens/pause.png", optimize=True)


def dialog_panels():
    screen_panel("textures/gui/screens/gamemenu.png", 400, 560)
    screen_panel("textures/gui/screens/options.png", 520, 460)
    screen_panel("textures/gui/screens/selectuser.png", 460, 460)
    screen_panel("textures/gui/screens/difficulty.png", 640, 420)
    screen_panel("textures/gui/screens/help.png", 760, 540)


# ---------------------------------------------------------------- map


def map_back():
    rgb = flat_gradient(1366, 768, shade(PALETTE["sky"], 1.12), PALETTE["paper"], PALETTE["leaf"])
    ys, xs = np.mgrid[0:768, 0:1366].astype(np.float64)
    # two pale panels: the level grid and the stage's pictures and pages
    for x0, y0, x1, y1 in ((40, 60, 894, 720), (900, 100, 1340, 720)):
        cx = np.clip(xs, x0 + 20, x1 - 20)
        cy = np.clip(ys, y0 + 20, y1 - 20)
        inside = ((xs - cx) ** 2 + (ys - cy) ** 2 <= 400) & (xs >= x0) & (xs <= x1) & (ys >= y0) & (ys <= y1)
        rgb[inside] = rgb[inside] * 0.45 + np.array(PALETTE["panel"]) * 0.55
    save(to_image(rgb), "textures/map/back.jpg", quality=85)


def map_level_frame():
    """The frame of a level on the map: normal, under the pointer, pressed,
    stacked (150 x 130 each)."""
    w, h = 150, 130
    strip = Image.new("RGBA", (w, h * 3))
    for i, rim in enumerate((PALETTE["stone"], PALETTE["accent"], PALETTE["accentdark"])):
        c = Canvas(w, h)
        c.paint(rounded_rect(c.x, c.y, 3, 5, w - 1, h - 1, 14), PALETTE["ink"], 0.2)
        c.paint(rounded_rect(c.x, c.y, 1, 1, w - 4, h - 4, 14), rim)
        c.paint(rounded_rect(c.x, c.y, 5, 5, w - 8, h - 8, 10), PALETTE["paper"])
        c.paint(rounded_rect(c.x, c.y, 20, 94, w - 23, 122, 8), shade(PALETTE["sky"], 1.1), 0.7)
        strip.paste(c.image(), (0, i * h))
    save(strip, "textures/map/level.png")


def map_stars():
    for name, fill, edge in (("goldstar", PALETTE["sun"], PALETTE["accentdark"]),
                             ("graystar", PALETTE["paper"], PALETTE["stone"])):
        c = Canvas(24, 24)
        c.paint(star(c.x, c.y, 12, 13, 11.5, 5), edge)
        c.paint(star(c.x, c.y, 12, 13, 9, 3.8), fill)
        save(c.image(), "textures/map/%s.png" % name)


def map_plate():
    w, h = 304, 30
    c = Canvas(w, h)
    c.paint(rounded_rect(c.x, c.y, 1, 2, w - 1, h - 1, 12), PALETTE["ink"], 0.2)
    c.paint(rounded_rect(c.x, c.y, 1, 1, w - 2, h - 3, 12), PALETTE["sun"])
    save(c.image(), "textures/map/plashka_mini.png")


def preview_grid(c, colours, pattern):
    """A tiny picture of cells: one colour index per cell, 0 for empty."""
    rows = len(pattern)
    cols = len(pattern[0])
    cell = min(60 / rows, 80 / cols)
    ox = (80 - cell * cols) / 2
    oy = (60 - cell * rows) / 2
    for r, line in enumerate(pattern):
        for k, ch in enumerate(line):
            if ch != ".":
                x0, y0 = ox + k * cell, oy + r * cell
                c.paint(rounded_rect(c.x, c.y, x0 + 1, y0 + 1, x0 + cell - 1, y0 + cell - 1, 2), colours[ch])


def map_previews():
    """The pictures a level shows on the map before it is solved, by game type."""
    kinds = {
        "prevtreecolor": ({"a": PALETTE["leaf"], "b": PALETTE["accent"], "c": shade(PALETTE["leaf"], 0.6)},
                          ["..aa..", ".aaaa.", "aabaab", ".aaaa.", "..cc..", "..cc.."]),
        "prevrome": ({"a": PALETTE["calm"], "b": PALETTE["sun"]},
                     ["b.b.b.", "a.a.a.", "a.a.a.", "a.a.a.", "a.a.a.", "bbbbbb"]),
        "prevlabyrinth": ({"a": PALETTE["plum"], "b": PALETTE["sun"]},
                          ["aaaaaa", "b...a.", "aaa.a.", "a...a.", "a.aaa.", "a....b"]),
        "prevshema": ({"a": PALETTE["sky"], "b": PALETTE["leaf"], "c": PALETTE["calm"]},
                      ["aaaaaa", "aabbaa", "abbbba", "bbccbb", "bccccb", "cccccc"]),
        "prevgorod": ({"a": PALETTE["stone"], "b": PALETTE["sun"], "c": PALETTE["rose"]},
                      ["..c...", ".aaa.a", ".aba.a", "aaaaaa", "abaaba", "aaaaaa"]),
    }
    for name, (colours, pattern) in kinds.items():
        c = Canvas(80, 60)
        c.paint(rounded_rect(c.x, c.y, 0, 0, 80, 60, 6), PALETTE["panel"])
        preview_grid(c, colours, pattern)
        save(c.image(), "textures/map/%s.png" % name)


SLIDE_SCHEMES = {
    "1": (PALETTE["sky"], PALETTE["leaf"], PALETTE["sun"]),
    "2": (PALETTE["stone"], PALETTE["calm"], PALETTE["paper"]),
    "3": (PALETTE["plum"], PALETTE["rose"], PALETTE["sun"]),
    "u1": (PALETTE["sun"], PALETTE["accent"], PALETTE["leaf"]),
}


def slide(relative, sky, ground, light, variant):
    """A calm landscape card (400 x 260): sky, a sun or moon, hills."""
    w, h = 400, 260
    ys, xs = np.mgrid[0:h, 0:w].astype(np.float64)
    rgb = np.array(shade(sky, 1.15)) * (1 - ys / h)[..., None] + np.array(sky) * (ys / h)[..., None]
    sx, sy = (90 + variant * 110, 70 + variant * 12)
    glow = np.clip(1 - np.hypot(xs - sx, ys - sy) / 80, 0, 1)[..., None]
    rgb = rgb * (1 - glow * 0.4) + np.array(light) * glow * 0.4
    rgb[np.hypot(xs - sx, ys - sy) <= 24] = light
    for k, f in enumerate((0.9, 0.75, 0.6)):
        crest = 150 + k * 30 + 18 * np.sin(xs / (50 + 17 * k) + variant * 1.7 + k)
        rgb[ys >= crest] = shade(ground, f + 0.1 * variant)
    # a rounded frame edge in the paper colour
    edge = (xs < 4) | (xs >= w - 4) | (ys < 4) | (ys >= h - 4)
    rgb[edge] = PALETTE["paper"]
    save(to_image(rgb), relative, quality=85)


def map_slides():
    for stage, (sky, ground, light) in SLIDE_SCHEMES.items():
        for variant, letter in enumerate("abc"):
            slide("textures/map/slides/stage%s%s.jpg" % (stage, letter), sky, ground, light, variant)


def history_pictures():
    """A small emblem beside each history page (72 x 72)."""
    for stage, (sky, ground, light) in SLIDE_SCHEMES.items():
        for k, letter in enumerate("ab"):
            c = Canvas(72, 72)
            c.paint(disc(c.x, c.y, 36, 37, 34), PALETTE["ink"], 0.2)
            c.paint(disc(c.x, c.y, 36, 35, 33), sky)
            c.paint(disc(c.x, c.y, 24 + k * 24, 26, 9), light)
            c.paint(disc(c.x, c.y, 36, 35, 33) & (c.y > 44 - 6 * np.sin(c.x / 9 + k)), ground)
            save(c.image(), "textures/map/history/stage%s%s.png" % (stage, letter))


# ---------------------------------------------------------------- help


def help_grid_picture(relative, colours, pattern, hints=True):
    """A help picture (260 x 260): a small puzzle with its clue numbers."""
    w = h = 260
    c = Canvas(w, h)
    c.paint(rounded_rect(c.x, c.y, 0, 0, w, h, 16), PALETTE["panel"])
    n = len(pattern)
    cell = 36
    # The clues take the top and left margins; without them the grid sits in the middle.
    ox = oy = 60 if hints else (w - n * cell) // 2
    for r, line in enumerate(pattern):
        for k, ch in enumerate(line):
            x0, y0 = ox + k * cell, oy + r * cell
            c.paint(rounded_rect(c.x, c.y, x0 + 1, y0 + 1, x0 + cell - 1, y0 + cell - 1, 4),
                    colours.get(ch, shade(PALETTE["paper"], 0.95)))
    img = c.image()
    if hints:
        draw = ImageDraw.Draw(img)
        f = font(16)
        for r, line in enumerate(pattern):
            runs = [len(m.group(0)) for m in re.finditer(r"([^.])\1*", line)]
            draw.text((8, oy + r * cell + 9), " ".join(str(v) for v in runs) or "0", font=f,
                      fill=PALETTE["ink"] + (255,))
        for k in range(n):
            column = "".join(line[k] for line in pattern)
            runs = [len(m.group(0)) for m in re.finditer(r"([^.])\1*", column)]
            draw.text((ox + k * cell + 12, 8), "\n".join(str(v) for v in runs) or "0", font=f,
                      fill=PALETTE["ink"] + (255,), spacing=0)
    save(img, relative)


def help_pictures():
    help_grid_picture("textures/help/clues.png", {"a": PALETTE["accent"], "b": PALETTE["leaf"]},
                      [".aa..", "aaaa.", ".aab.", "..bb.", "..b.."])
    help_grid_picture("textures/help/mystery.png", {"a": PALETTE["sky"], "b": PALETTE["leaf"], "c": PALETTE["calm"]},
                      ["aaaaa", "aabaa", "abbba", "bbcbb", "ccccc"], hints=False)
    help_grid_picture("textures/help/labyrinth.png", {"a": PALETTE["plum"], "b": PALETTE["sun"]},
                      ["aaaaa", "b..a.", "aa.a.", "a...a", "aaa.b"], hints=False)
    # four frames of a cell being painted: empty, a stroke, half, full
    s = 96
    strip = Image.new("RGBA", (s * 4, s))
    for i in range(4):
        c = Canvas(s, s)
        c.paint(rounded_rect(c.x, c.y, 4, 4, s - 4, s - 4, 12), PALETTE["ink"])
        c.paint(rounded_rect(c.x, c.y, 8, 8, s - 8, s - 8, 9), PALETTE["paper"])
        if i:
            c.paint(rounded_rect(c.x, c.y, 8, 8, 8 + (s - 16) * i / 3, s - 8, 9), PALETTE["accent"])
        strip.paste(c.image(), (i * s, 0))
    save(strip, "textures/help/paint.png")


# ---------------------------------------------------------------- more games and the title card


def more_games():
    rgb = flat_gradient(1366, 768, PALETTE["paper"], shade(PALETTE["sun"], 1.05), PALETTE["rose"], 1.0)
    save(to_image(rgb), "textures/gui/screens/moregames.jpg", quality=85)
    cards = (("moregames1", "Lanterns", PALETTE["calm"], PALETTE["sun"]),
             ("moregames2", "Tide Pools", PALETTE["leaf"], PALETTE["sky"]))
    for name, label, base, light in cards:
        w, h = 400, 300
        c = Canvas(w, h)
        c.paint(rounded_rect(c.x, c.y, 5, 7, w - 1, h - 1, 20), PALETTE["ink"], 0.2)
        c.paint(rounded_rect(c.x, c.y, 1, 1, w - 6, h - 7, 20), base)
        for k in range(5):
            c.paint(disc(c.x, c.y, 60 + k * 70, 120 + 30 * np.sin(k), 22 + 4 * (k % 2)), light, 0.85)
        img = c.image()
        centred_text(img, label, 40, PALETTE["paper"], (0, 200, w - 6, 280))
        save(img, "textures/gui/screens/%s.png" % name)


def splash():
    """Our title card, shown before the main menu (800 x 450)."""
    w, h = 800, 450
    rgb = flat_gradient(w, h, PALETTE["calm"], PALETTE["plum"], PALETTE["sky"], 0.5)
    ys, xs = np.mgrid[0:h, 0:w].astype(np.float64)
    colours = ("accent", "sun", "leaf", "sky", "rose")
    for i, name in enumerate(colours):
        x0 = 250 + i * 62
        inside = (xs >= x0) & (xs < x0 + 52) & (ys >= 300) & (ys < 352)
        rgb[inside] = PALETTE[name]
    img = to_image(rgb).convert("RGBA")
    centred_text(img, "Orvalle", 96, PALETTE["paper"], (0, 90, w, 230))
    centred_text(img, "a picture-logic puzzle", 26, PALETTE["sun"], (0, 230, w, 280), bold=False)
    save(img, "branding/splash1.png", optimize=True)


PAGE = """<!DOCTYPE html>
<html lang="en">
<head><meta charset="utf-8"><title>%(title)s</title></head>
<body style="background:#F4F1EA;color:#2B2D42;font-family:sans-serif;max-width:40em;margin:3em auto">
<h1 style="color:#3D5A80">%(title)s</h1>
<p>%(text)s</p>
<p>This page is part of Orvalle's demo content; it stays on this computer.</p>
</body>
</html>
"""


def local_pages():
    write_text("pages/lanterns.html", PAGE % {
        "title": "Lanterns",
        "text": "Light every lantern of the harbour by turning the mirrors on its roofs.",
    })
    write_text("pages/tidepools.html", PAGE % {
        "title": "Tide Pools",
        "text": "Sort the shells of the tide pools before the sea comes back.",
    })


# ---------------------------------------------------------------- texts


def history_terms():
    names = {"1": "The Green Valley", "2": "The Stone Bridge", "3": "The Misty Shore", "u1": "The Quiet Garden"}
    lines = {
        "1": (("A valley of orchards and rivers.", "Its people paint doors in spring.",
               "Each colour has its festival day."),
              ("The first mosaics were pebbles", "laid out on the village square.",
               "Solve them to light the lamps.")),
        "2": (("An old bridge of grey stone", "joins the two halves of the town.",
               "Its arches hold a thousand tiles."),
              ("Masons left puzzles in the walls", "for their apprentices to finish.",
               "The largest one is still unsolved.")),
        "3": (("Fog rolls in from the sea daily.", "Pictures hide under the mist",
               "until patient hands uncover them."),
              ("Paths wind through the dunes.", "Only the picture shows the way.",
               "Follow it to reach the lighthouse.")),
        "u1": (("A walled garden of small beds", "where every row has its own rule.",
                "Here puzzles are plain and calm."),
               ("Gardeners count plants in runs", "as the clue numbers count cells.",
                "Take your time: nothing hurries.")),
    }
    out = []
    for stage, title in names.items():
        out.append(("History%sTitle" % stage, title))
        for page in (0, 1):
            for k, text in enumerate(lines[stage][page], start=1):
                out.append(("History%sPage%dLine%d" % (stage, page, k), text))
    return out


SCREEN_TERMS = [
    # main menu
    ("MainPlay", "Play"), ("MainOptions", "Options"), ("MainHelp", "Help"), ("MainProfiles", "Players"),
    ("MainMoreGames", "More games"), ("MainExit", "Exit"), ("MainHello", "Hello,"),
    ("MainNotYou", "Not you? Choose your name here"),
    ("quit", "Leave the game"), ("sureexit", "Do you really want to leave the game?"),
    ("changedifficultytext", "You can change the difficulty at any time in the game menu."),
    # map
    ("MapTitle", "Choose a picture"), ("PrevCity", "Previous"), ("NextCity", "Next"),
    ("ModeMixed", "Campaign"), ("ModeUsual", "Plain pictures"),
    ("TipMapClickToPlay", "Click a picture to play it."),
    ("TipMapClickToNextStage", "Five pictures solved! Finish the first stage and Next opens the next one."),
    ("TipMapLockedCities", "Finish every picture of the first stage to open the next one."),
    # game menu and the quit question
    ("GameMenuTitle", "Menu"), ("GameMenuContinue", "Continue"), ("GameMenuReplay", "Start again"),
    ("GameMenuSelectLevel", "Map"), ("GameMenuDifficulty", "Difficulty"), ("GameMenuOptions", "Options"),
    ("GameMenuHelp", "Help"), ("GameMenuQuit", "Main menu"),
    ("QuitGameCaption", "Leave the picture"), ("QuitGameText", "Go back to the main menu? This picture starts again next time."),
    ("QuitGameConfirm", "Leave"),
    # options
    ("OptionsTitle", "Options"), ("OptionsFullscreen", "Full screen"), ("OptionsWidescreen", "Wide screen"),
    ("OptionsCustomCursor", "Game pointer"), ("OptionsMusic", "Music"), ("OptionsSound", "Sounds"),
    ("OptionsVoice", "Voice"), ("OptionsAmbient", "Ambience"), ("OptionsBack", "Back"),
    ("wrongresolution", "This screen is too small to leave full screen."),
    # players
    ("SelectUserTitle", "Players"), ("SelectUserCreate", "New"), ("SelectUserDelete", "Delete"),
    ("UserNameCaption", "Your name"), ("UserNameText", "Letters and digits, up to ten"),
    ("defaultname", "Player"),
    ("NoMorePlayersAvalible", "There is room for six players only. Delete one first."),
    ("DeleteWarning", "Delete this player and all of their progress?"),
    ("EnterCorrectName", "A player of that name exists already. Choose another name."),
    # difficulty
    ("DifficultyTitle", "Difficulty"), ("DifCasual", "Casual"), ("DifNormal", "Normal"), ("DifExpert", "Expert"),
    ("DifCustom", "Custom"), ("DifPresetCaption", "This difficulty means:"), ("DifHints", "Hints, every (s)"),
    ("DifMistakes", "Mistakes allowed"), ("DifTimer", "Play against the clock"),
    ("DifGuideLines", "Show guide lines"), ("DifBonusTime", "Show bonus time"),
    ("DifNumbersAdvanced", "Clues count strokes"), ("DifNumbersCasual", "Clues count cells"),
    ("off_txt", "off"),
    ("dif_casual1", "No clock: take all the time you like."),
    ("dif_casual2", "A hint every 20 seconds."),
    ("dif_casual3", "Five mistakes allowed in a picture."),
    ("dif_normal1", "A clock that leaves room to think."),
    ("dif_normal2", "A hint every 40 seconds."),
    ("dif_normal3", "Three mistakes allowed in a picture."),
    ("dif_expert1", "A tight clock and no bonus time."),
    ("dif_expert2", "A hint every 80 seconds."),
    ("dif_expert3", "One mistake ends the picture."),
    # help
    ("HelpClose", "Close"),
    ("HelpTitle0", "How to play"),
    ("HelpPage0Line1", "Each picture hides behind its clues."),
    ("HelpPage0Line2", "A clue counts the cells of one colour"),
    ("HelpPage0Line3", "that stand together in its row or column."),
    ("HelpPage0Line4", "Between runs of one colour lies a gap."),
    ("HelpPage0Line5", "Left button: paint with the chosen colour."),
    ("HelpPage0Line6", "Right button: mark a cell as empty."),
    ("HelpTitle1", "Mystery land"),
    ("HelpPage1Line1", "Here the picture is a landscape."),
    ("HelpPage1Line2", "Every cell you solve uncovers a piece of it"),
    ("HelpPage1Line3", "and wakes what lives in the scene."),
    ("HelpPage1Line4", "Finish it to see the whole land move."),
    ("HelpTitle2", "Labyrinth"),
    ("HelpPage2Line1", "The finished picture becomes a maze."),
    ("HelpPage2Line2", "Roll the ball along the light paths"),
    ("HelpPage2Line3", "from one gate to the other."),
    ("HelpPage2Line4", "Stuck? The skip button ends the maze."),
    # pause and more games
    ("PauseText", "Paused"), ("PauseHint", "Click the window to go on"),
    ("MoreGamesTitle", "More games"), ("MoreGamesOpen", "Read more"), ("MoreGamesBack", "Back"),
    ("MoreGames1Text", "Lanterns: light up a harbour, one mirror at a time."),
    ("MoreGames2Text", "Tide Pools: sort the shells before the sea returns."),
    # the board's tutorial tips
    ("TipHint", "Stuck? The hint button fills in a few cells for you."),
    ("TipChangeTileset", "The tiles button changes how the cells look."),
    ("TipShowVHLines", "Guide lines help you count: switch them on at the right."),
    ("TipLabirythmMode", "The picture is now a maze: lead the ball to the exit."),
    ("TipLabirythmModeMove", "Click next to the ball to roll it that way."),
    ("TipLabirythmModeSkip", "The skip button ends the maze if you would rather move on."),
    ("TipChainCell", "This cell holds a small secret picture: click it to open it."),
    ("TipChangeColor", "Pick a colour on the left before you paint."),
    ("TipMixColorsMode", "In this picture some cells mix two colours."),
    ("TipRomeMode", "The clues of this picture are written in Roman numbers."),
    ("TipLogicMode", "A secret picture! Solve it the same way as the big one."),
    ("TipClickToCloseBoard", "When you have finished, the secret closes by itself."),
    ("TipSecretSkip", "You can skip a secret with the skip button."),
    ("GameName", "Orvalle"),
] + history_terms()


def add_terms(terms):
    write_terms(terms, "screen")


def main():
    menu_button()
    arrow_buttons()
    title_card()
    menu_panel()
    name_plate()
    pause_picture()
    dialog_panels()
    map_back()
    map_level_frame()
    map_stars()
    map_plate()
    map_previews()
    map_slides()
    history_pictures()
    help_pictures()
    more_games()
    splash()
    local_pages()
    add_terms(SCREEN_TERMS)


if __name__ == "__main__":
    main()
