#!/usr/bin/python3
"""Makes the two scene levels and what they show: the "mystery" tileset
(colour tiles, the unpainted cover as the last entry of group 0, covers for
marked and mistaken cells, colour swatches of group 10), the mystery-land
level "mystery01" (a hill by a lake under a sun, with its sky, clouds, water,
a turning windmill, a swinging lantern, sparks and a bird) and the labyrinth
level "labyrinth01" (a hedge maze with a rolling ball and start and end
markers), each a 10 x 10 picture of 40-point cells over a 400 x 400 picture, with
the back of its own frame, clear over its clues (tools/board_frames.py);
and the main menu's backdrop room "mainmenu.xml" (the menu picture stretched
over the screen, with the backdrop scene's objects and effectors on it).

Re-run from the repository root with Debian's Python (python3-pil and
python3-numpy):

    /usr/bin/python3 tools/make_scene_levels.py

The output is deterministic. tools/solve_layouts.py checks that each picture
has one solution; this tool checks that the maze's end can be reached.
"""
import os
import sys

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pictures.common import PALETTE, ROOT, Canvas, disc, rounded_rect, save, shade, write_text  # noqa: E402
from board_frames import centred_start, frame_id, level_back  # noqa: E402

CELL = 40
SIZE = 400
TILES = "textures/tilesets/mystery"
SCENE = "textures/scenes/mystery"
MAZE = "textures/scenes/labyrinth"

# One character a cell: the colour value, 0 empty.
MYSTERY = [
    "1111111221",
    "1111112222",
    "1111111221",
    "1133311111",
    "1333333111",
    "3333333331",
    "3355333333",
    "4455443344",
    "4444444444",
    "4444444444",
]
# 1 hedge (a wall of the maze), 2 path, 3 the goal.
LABYRINTH = [
    "2222122222",
    "1112121112",
    "2212221222",
    "2111121211",
    "2222122222",
    "1112111112",
    "2212222212",
    "2111111212",
    "2222221222",
    "1111121113",
]
MAZE_START = (0, 0)
MAZE_END = (9, 9)

MYSTERY_COLOURS = {1: PALETTE["sky"], 2: PALETTE["sun"], 3: PALETTE["leaf"], 4: PALETTE["calm"],
                   5: PALETTE["accent"]}
MAZE_COLOURS = {1: shade(PALETTE["leaf"], 0.7), 2: PALETTE["sun"], 3: PALETTE["rose"]}

# ---------------------------------------------------------------- tileset


def colour_tile(colour):
    c = Canvas(CELL, CELL)
    c.paint(rounded_rect(c.x, c.y, 1, 1, CELL - 1, CELL - 1, 4), shade(colour, 0.8))
    c.paint(rounded_rect(c.x, c.y, 3, 3, CELL - 3, CELL - 3, 3), colour)
    return c.image()


def cover(mark=None):
    """The mist over an unpainted cell: opaque, with a faint weave."""
    c = Canvas(CELL, CELL, background=shade(PALETTE["stone"], 0.9))
    weave = (np.sin(c.x * 0.6) * np.sin(c.y * 0.6)) > 0.55
    c.paint(weave, PALETTE["paper"], 0.18)
    c.paint(rounded_rect(c.x, c.y, 0, 0, CELL, CELL, 0) & ((c.x < 1) | (c.y < 1)), PALETTE["ink"], 0.35)
    if mark == "dot":
        c.paint(disc(c.x, c.y, 20, 20, 4), PALETTE["ink"])
    elif mark == "cross":
        d1 = np.abs((c.x - 20) - (c.y - 20)) < 2.2
        d2 = np.abs((c.x - 20) + (c.y - 20)) < 2.2
        box = (np.abs(c.x - 20) < 11) & (np.abs(c.y - 20) < 11)
        c.paint((d1 | d2) & box, PALETTE["accentdark"])
    return c.image()


def swatch(colour):
    c = Canvas(CELL, CELL)
    c.paint(disc(c.x, c.y, 20, 20, 17), PALETTE["ink"], 0.25)
    c.paint(disc(c.x, c.y, 20, 19, 16), colour)
    return c.image()


def mystery_tileset():
    colours = ["sky", "sun", "leaf", "calm", "accent", "plum"]
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- Made by tools/make_scene_levels.py. -->",
             '<tileset colors="%d" numbers="default">' % len(colours)]
    save(cover(), TILES + "/cover.png")
    lines.append('  <tile group="0" mast="0" sprite="%s/cover"/>' % TILES)
    for value, key in enumerate(colours, start=1):
        save(colour_tile(PALETTE[key]), "%s/g0_%d.png" % (TILES, value))
        lines.append('  <tile group="0" mast="%d" sprite="%s/g0_%d" overcolor="1"/>' % (value, TILES, value))
    # the last entry of group 0 covers every unpainted cell
    lines.append('  <tile group="0" sprite="%s/cover"/>' % TILES)
    save(cover("dot"), TILES + "/mark.png")
    save(cover("cross"), TILES + "/mistake.png")
    lines.append('  <tile group="-1" type="-1" sprite="%s/mark"/>' % TILES)
    lines.append('  <tile group="-2" type="-2" sprite="%s/mistake"/>' % TILES)
    for value, key in enumerate(colours, start=1):
        save(swatch(PALETTE[key]), "%s/swatch%d.png" % (TILES, value))
        lines.append('  <tile group="10" mast="%d" sprite="%s/swatch%d"/>' % (value, TILES, value))
    lines.append("</tileset>")
    write_text("tilesets/mystery.xml", "\n".join(lines) + "\n")
    preview = Image.new("RGBA", (120, 90), (0, 0, 0, 0))
    for row in range(3):
        for col in range(4):
            tile = cover() if (row + col) % 3 else colour_tile(PALETTE[colours[(row + col) % 6]])
            preview.alpha_composite(tile.resize((30, 30), Image.LANCZOS), (col * 30, row * 30))
    save(preview, TILES + "/preview.png")


# ---------------------------------------------------------------- mystery scene


def cells_mask(c, grid, values):
    """Coverage of the cells whose value is in values."""
    col = np.clip((c.x // CELL).astype(int), 0, 9)
    row = np.clip((c.y // CELL).astype(int), 0, 9)
    table = np.array([[int(ch) in values for ch in line] for line in grid])
    return table[row, col]


def mystery_pictures():
    # The picture: clear where the sky and the lake are, so the background,
    # the clouds and the water layer show through the painted cells.
    c = Canvas(SIZE, SIZE)
    sun = cells_mask(c, MYSTERY, {2})
    c.paint(sun, PALETTE["sun"], 0.55)
    c.paint(disc(c.x, c.y, 330, 60, 44), PALETTE["sun"])
    c.paint(disc(c.x, c.y, 320, 50, 18), PALETTE["paper"], 0.5)
    hill = cells_mask(c, MYSTERY, {3, 5})
    c.paint(hill, PALETTE["leaf"])
    c.paint(hill & ((np.sin(c.x * 0.09 + c.y * 0.05) > 0.7)), shade(PALETTE["leaf"], 1.15), 0.6)
    house = cells_mask(c, MYSTERY, {5})
    c.paint(house, PALETTE["accent"])
    c.paint(house & (np.abs(c.x - 120) < 10) & (c.y > 270), PALETTE["ink"], 0.7)
    lake = cells_mask(c, MYSTERY, {4})
    c.paint(lake, PALETTE["calm"], 0.55)
    save(c.image(), SCENE + "/picture.png")

    back = Canvas(100, 100)
    t = back.y / 100.0
    for i, col in enumerate(np.linspace(0, 1, 8)):
        band = (t >= i / 8) & (t < (i + 1) / 8)
        back.paint(band, tuple(a * (1 - col) + b * col for a, b in zip(PALETTE["sky"], PALETTE["paper"])))
    save(back.image(), SCENE + "/back.png")

    clouds = Canvas(256, 160)
    for cx, cy, r in ((40, 40, 22), (64, 34, 26), (90, 44, 20), (170, 100, 18), (192, 92, 24), (214, 104, 16)):
        clouds.paint(disc(clouds.x, clouds.y, cx, cy, r), PALETTE["panel"], 0.85)
    save(clouds.image(), SCENE + "/clouds.png")

    # the water layer covers the grid: the lake and its pulsing ripples below the shore
    lake = Canvas(SIZE, SIZE)
    shore = cells_mask(lake, MYSTERY, {4})
    lake.paint(shore, shade(PALETTE["calm"], 1.2))
    save(lake.image(), SCENE + "/lake.png")
    water = Canvas(SIZE, SIZE)
    ripple = np.abs(np.sin(water.x * 0.12 + np.sin(water.y * 0.2) * 2)) > 0.9
    water.paint(shore & ripple, PALETTE["panel"], 0.7)
    save(water.image(), SCENE + "/water.png")

    # a windmill of four frames, 48 x 48 each
    strip = Canvas(192, 48)
    for f in range(4):
        ox = f * 48
        strip.paint(rounded_rect(strip.x, strip.y, ox + 20, 22, ox + 28, 48, 2), PALETTE["paper"])
        for k in range(4):
            angle = f * np.pi / 8 + k * np.pi / 2
            dx, dy = np.cos(angle), np.sin(angle)
            px, py = strip.x - (ox + 24), strip.y - 22
            along = px * dx + py * dy
            across = -px * dy + py * dx
            strip.paint((along > 2) & (along < 20) & (np.abs(across) < 3.5) & (strip.x >= ox) &
                        (strip.x < ox + 48), PALETTE["ink"])
        strip.paint(disc(strip.x, strip.y, ox + 24, 22, 3), PALETTE["accentdark"])
    save(strip.image(), SCENE + "/windmill.png")

    lantern = Canvas(24, 36)
    lantern.paint(rounded_rect(lantern.x, lantern.y, 11, 0, 13, 8, 0), PALETTE["ink"])
    lantern.paint(rounded_rect(lantern.x, lantern.y, 4, 8, 20, 32, 4), PALETTE["ink"])
    lantern.paint(rounded_rect(lantern.x, lantern.y, 6, 10, 18, 30, 3), PALETTE["sun"])
    save(lantern.image(), SCENE + "/lantern.png")

    bird = Canvas(96, 16)
    for f in range(4):
        ox = f * 24
        lift = [0, 3, 6, 3][f]
        for side in (-1, 1):
            tip_x = ox + 12 + side * 10
            along = (bird.x - (ox + 12)) * side
            wing = (along > 0) & (along < 10) & (np.abs(bird.y - (8 - lift * along / 10)) < 1.3)
            bird.paint(wing & (bird.x >= ox) & (bird.x < ox + 24) & (np.abs(bird.x - tip_x) <= 11), PALETTE["ink"])
    save(bird.image(), SCENE + "/bird.png")


def mystery_layout():
    grid_x, grid_y = centred_start("wood", MYSTERY, CELL, 0)
    scene = [
        '  <object filename="%s/back" z="-1"/>' % SCENE,
        '  <object type="hiddenwater" name="scenes/mystery/lake" mname="%s/water" w="%d" h="%d" time="1.5"'
        ' min_alpha="0.2" max_alpha="0.9"/>' % (SCENE, SIZE, SIZE),
        '  <object type="cloud" rect="0,0,400,400" imgclouds="scenes/mystery/clouds" speed="14" up="0"/>',
        '  <object type="cadr" filename="%s/windmill" x="%d" y="%d" frames="4" speed="0.12" cadrw="48"'
        ' cadrh="48" tw="192" th="48"/>' % (SCENE, grid_x + 88, grid_y + 112),
        '  <object type="usual" name="scenes/mystery/lantern" x="206" y="196" effector="lanternswing"/>',
        '  <object type="particle" name="fx/particles" particle="particles/sparkle.ini" x="%d" y="%d" w="60"'
        ' h="20" active="1"/>' % (grid_x + 300, grid_y + 330),
        '  <object type="animation" id="7" filename="%s/bird" frames="4" speed="0.1" cadrw="24" cadrh="16"'
        ' tw="96" th="16" trtype="1" points="%d,%d;%d,%d" movetime="6" active="0"/>'
        % (SCENE, grid_x - 30, grid_y + 60, grid_x + 430, grid_y + 30),
        # the picture last of the plain images: it shows only through the painted cells
        '  <object filename="%s/picture" x="%d" y="%d" z="1"/>' % (SCENE, grid_x, grid_y),
        '  <gener id="7" time="7" duration="3" delay="1" count="-1"/>',
        '  <effector name="lanternswing" loop="-1">',
        '    <key id="a" time="0" value="-8"/>',
        '    <key id="a" time="1" value="8"/>',
        '    <key id="a" time="2" value="-8"/>',
        "  </effector>",
    ]
    write_layout("mystery01", "Lake", MYSTERY, grid_x, grid_y, 0, scene, MYSTERY_COLOURS)


# ---------------------------------------------------------------- labyrinth


def maze_reachable():
    walls = [[ch == "1" for ch in line] for line in LABYRINTH]
    seen, todo = {MAZE_START}, [MAZE_START]
    while todo:
        r, c = todo.pop()
        for dr, dc in ((0, 1), (0, -1), (1, 0), (-1, 0)):
            nr, nc = r + dr, c + dc
            while 0 <= nr < 10 and 0 <= nc < 10 and not walls[nr][nc]:
                if (nr, nc) not in seen:
                    seen.add((nr, nc))
                    todo.append((nr, nc))
                nr, nc = nr + dr, nc + dc
    return MAZE_END in seen


def labyrinth_pictures():
    c = Canvas(SIZE, SIZE)
    hedge = cells_mask(c, LABYRINTH, {1})
    c.paint(hedge, MAZE_COLOURS[1])
    c.paint(hedge & (np.sin(c.x * 0.5) * np.sin(c.y * 0.5) > 0.6), shade(PALETTE["leaf"], 1.1))
    path = cells_mask(c, LABYRINTH, {2, 3})
    c.paint(path, PALETTE["sun"], 0.35)
    goal = cells_mask(c, LABYRINTH, {3})
    c.paint(goal, PALETTE["rose"], 0.8)
    save(c.image(), MAZE + "/picture.png")
    back = Canvas(100, 100, background=shade(PALETTE["sun"], 0.95))
    back.paint((np.sin(back.x * 0.7) * np.sin(back.y * 0.9)) > 0.8, PALETTE["paper"], 0.5)
    save(back.image(), MAZE + "/back.png")

    ball = Canvas(128, 32)
    for f in range(4):
        ox = f * 32
        ball.paint(disc(ball.x, ball.y, ox + 16, 16, 13), PALETTE["accentdark"])
        ball.paint(disc(ball.x, ball.y, ox + 16, 16, 11), PALETTE["accent"])
        angle = f * np.pi / 2
        ball.paint(disc(ball.x, ball.y, ox + 16 + 6 * np.cos(angle), 16 + 6 * np.sin(angle), 3), PALETTE["paper"])
    save(ball.image(), MAZE + "/ball.png")
    for name, colour in (("start", PALETTE["calm"]), ("end", PALETTE["rose"])):
        m = Canvas(CELL, CELL)
        m.paint(disc(m.x, m.y, 20, 20, 17) & ~disc(m.x, m.y, 20, 20, 13), colour)
        save(m.image(), "%s/%s.png" % (MAZE, name))
    # a pond under the path to the right, its ripples the water layer
    pond = Canvas(SIZE, SIZE)
    pool = disc(pond.x, pond.y, 330, 180, 46)
    pond.paint(pool, PALETTE["calm"], 0.6)
    save(pond.image(), MAZE + "/pond.png")
    ripples = Canvas(SIZE, SIZE)
    ring = np.abs(np.sin(np.hypot(ripples.x - 330, ripples.y - 180) * 0.35)) > 0.85
    ripples.paint(pool & ring, PALETTE["panel"], 0.6)
    save(ripples.image(), MAZE + "/ripples.png")
    fountain = Canvas(36, 36)
    fountain.paint(disc(fountain.x, fountain.y, 18, 18, 16), PALETTE["stone"])
    fountain.paint(disc(fountain.x, fountain.y, 18, 18, 12), PALETTE["calm"])
    save(fountain.image(), MAZE + "/fountain.png")


def labyrinth_layout():
    assert maze_reachable(), "the maze's end cannot be reached"
    grid_x, grid_y = centred_start("wood", LABYRINTH, CELL, 2)
    rows = []
    for line in LABYRINTH:
        rows.append('      <map row="%s"/>' % " ".join("1" if ch == "1" else "0" for ch in line))
    scene = [
        '  <object filename="%s/back" z="-1"/>' % MAZE,
        '  <object type="cloud" rect="0,0,400,400" imgclouds="scenes/mystery/clouds" speed="8" up="0"/>',
        '  <object type="hiddenwater" name="scenes/labyrinth/pond" mname="%s/ripples" w="%d" h="%d" time="2"'
        ' min_alpha="0.1" max_alpha="0.8"/>' % (MAZE, SIZE, SIZE),
        '  <object type="cadr" filename="%s/windmill" x="%d" y="%d" frames="4" speed="0.2" cadrw="48"'
        ' cadrh="48" tw="192" th="48"/>' % (SCENE, grid_x + 4, grid_y + 324),
        '  <object type="usual" name="scenes/labyrinth/fountain" x="122" y="2" effector="fountainpulse"/>',
        '  <object type="particle" name="fx/particles" particle="particles/sparkle.ini" x="%d" y="%d" w="30"'
        ' h="30" active="1"/>' % (grid_x + 364, grid_y + 364),
        '  <object filename="%s/picture" x="%d" y="%d" z="1"/>' % (MAZE, grid_x, grid_y),
        '  <gener id="3" time="4" duration="2" count="-1"/>',
        '  <effector name="fountainpulse" loop="-1">',
        '    <key id="s" time="0" value="1"/>',
        '    <key id="s" time="1" value="1.1"/>',
        '    <key id="s" time="2" value="1"/>',
        "  </effector>",
        '  <objectlab id="maze" rows="10" cols="10" x="%d" y="%d" ballobj="ball">' % (grid_x, grid_y),
        '    <rect width="%d" height="%d"/>' % (CELL, CELL),
        '    <map_desc start_i="%d" start_j="%d" end_i="%d" end_j="%d">' % (MAZE_START + MAZE_END),
    ] + rows + [
        "    </map_desc>",
        '    <object type="cadrobj" id="ball" anim="%s/ball" udf="0" drawtype="1" frames="4" tw="128" th="32"'
        ' speed="0.08" w="32" h="32" loop="-1" active="0"/>' % MAZE,
        '    <object type="hidden" id="start" name="scenes/labyrinth/start" alpha="0" animtype="1" time="0.6"/>',
        '    <object type="hidden" id="end" name="scenes/labyrinth/end" alpha="0" animtype="1" time="0.6"/>',
        "  </objectlab>",
    ]
    write_layout("labyrinth01", "Garden maze", LABYRINTH, grid_x, grid_y, 2, scene, MAZE_COLOURS)


# ---------------------------------------------------------------- layout files


def write_layout(stem, name, lines, x, y, separator, scene, colours):
    xml = ['<?xml version="1.0" encoding="utf-8"?>',
           "<!-- Made by tools/make_scene_levels.py. -->",
           "<layout>",
           '  <info name="%s" rows="10" cols="10" collwidth="%d" collheight="%d" startx="%d" starty="%d"'
           ' mosaicseparator="5" mosaicseparatorsize="%d"/>' % (name, CELL, CELL, x, y, separator)]
    xml += ['  <line line="%s"/>' % l for l in lines]
    xml += scene
    xml.append("</layout>")
    write_text("layouts/%s.xml" % stem, "\n".join(xml) + "\n")
    # the back of the level's own frame, clear over its clues
    save(level_back(stem, lines, CELL, separator), "textures/frames/backs/%s.png" % frame_id(stem), optimize=True)
    preview = Image.new("RGB", (40, 40), PALETTE["paper"])
    for r, line in enumerate(lines):
        for c, ch in enumerate(line):
            if ch != "0":
                preview.paste(tuple(int(v) for v in colours[int(ch)]), (c * 4, r * 4, c * 4 + 4, r * 4 + 4))
    save(preview, "textures/layouts/%s.png" % stem, optimize=True)


def menu_room():
    # The menu keeps its own music playing: the room names none and stops
    # nothing. The scene file has no anim-file object to hold it, so its
    # objects join the room as they are, above the picture.
    width, height = 1366, 768
    picture = Image.open(os.path.join(ROOT, "textures/menu/backdrop.jpg"))
    xml = ['<?xml version="1.0" encoding="utf-8"?>',
           "<!-- Made by tools/make_scene_levels.py: the main menu's backdrop room. -->",
           "<room>",
           '  <Common name="mainmenu" StopPrevMusic="0" animfiles="scenes/backdrop.xml"/>',
           "  <Objects>",
           '    <object id="backdrop" name="menu/backdrop" udf="0" x="0" y="0" scalex="%.6g" scaley="%.6g"/>'
           % (width / picture.size[0], height / picture.size[1]),
           "  </Objects>",
           "</room>"]
    write_text("mainmenu.xml", "\n".join(xml) + "\n")


def main():
    menu_room()
    mystery_tileset()
    mystery_pictures()
    mystery_layout()
    labyrinth_pictures()
    labyrinth_layout()


if __name__ == "__main__":
    main()
