"""Where the board's picture frames stand and where each level's grid goes in
them, shared by the layout, puzzle and scene-level tools.

A frame is a picture with an opaque border (BORDER points) around a
transparent opening; the grid with its clue area (the row clues left of the
grid, the column clues above it) is centred in that opening. The frames
stand in the board's free area: right of the colour panel, left of the
controls' column, below the menu button.

The board draws a level's clues first, then the frame's back (a pale panel
over the opening), then the cells and the frame. So each level plays in a
frame of its own whose back is clear wherever that level's clue backgrounds
lie: the clue numbers stay dark on their paper.
"""
import numpy as np
from PIL import Image

from pictures.common import PALETTE, shade

BORDER = 8
# id: x, y, width, height of the frame picture in design points
FRAMES = {
    "wood": (173, 110, 764, 548),
    "stone": (173, 110, 764, 548),
    # the 15-row pictures
    "woodtall": (184, 60, 764, 698),
    "stonewide": (92, 64, 934, 700),
}
# The board's free corner for the backdrop's hero picture (x, y, width,
# height): below the colour panel (ui/interface.xml: "imageback", 400 points
# tall at y 130) and left of every frame, down to the screen's bottom.
HERO_SPOT = (0, 536, min(x for x, _y, _w, _h in FRAMES.values()), 768 - 536)
# The clue numbers' sizes and the clue backgrounds (rows: width, columns:
# height) of the looks.
ROW_CLUE, COL_CLUE = 28, 20
BACKS = {"default": (4 * ROW_CLUE + 12, 5 * COL_CLUE + 12), "small": (3 * ROW_CLUE + 12, 3 * COL_CLUE + 12)}
# the default look with the small look's backgrounds, for the tall picture
BACKS["compact"] = BACKS["small"]

# The frame and look of each layout (by its stem under assets/layouts/) that
# does not play in "wood" with the default look; an open secret stands in
# its level's secret frame.
LEVEL_FRAMES = {"level05": ("woodtall", "compact"), "level07": ("stonewide", "small"),
                "secrets/secret01": ("stone", "default"), "secrets/secret02": ("stone", "small")}
# The back's panel: its alpha, and how far it reaches over the edges of the
# clue backgrounds, so that no rounding of a stretched screen shows the
# backdrop between the two.
BACK_ALPHA = 200
BACK_OVERLAP = 2
# The clue strips' glyphs (tools/make_layout_content.py): columns of each
# character, the scale they are drawn at and their five rows.
GLYPH_COLUMNS = {"I": 1, "V": 3, "X": 3}
NUMBER_SCALE, ROMAN_SCALE, ROMAN_HEIGHT = 3, 2, 20


def frame_of(stem):
    """The frame and look a layout plays in."""
    return LEVEL_FRAMES.get(stem, ("wood", "default"))


def frame_id(stem):
    """The id of the frame record a layout plays in: its own name."""
    return stem.split("/")[-1]


def back_colour(frame):
    """The pale panel of a frame's back: paper in wood, a light sky in stone."""
    return PALETTE["paper"] if frame.startswith("wood") else shade(PALETTE["sky"], 1.1)


def runs(line):
    """The number of runs of each colour in a line of digits."""
    count, prev = {}, None
    for ch in line:
        if ch != "0" and ch != prev:
            count[ch] = count.get(ch, 0) + 1
        prev = ch
    return max(count.values()) if count else 0


def colour_runs(line):
    """Each colour's run lengths in a line of digits."""
    out, prev = {}, None
    for i, ch in enumerate(line):
        if ch != "0":
            if ch != prev:
                out.setdefault(ch, []).append(0)
            out[ch][-1] += 1
        prev = ch
    return out


def grid_size(count, cell, separator, group):
    """The cells and the gaps after every full group, as the board draws them."""
    return count * cell + (separator * (count // group) if group > 0 else 0)


def centred_start(frame, lines, cell, separator, group=5, look="default", roman=False):
    """The grid's top-left corner that centres the grid with its clue area
    in the frame's opening. Roman row clues are a cell wide each."""
    x, y, w, h = FRAMES[frame]
    row_back, col_back = BACKS[look]
    rows, cols = len(lines), len(lines[0])
    left = max(row_back, 10 + max(runs(l) for l in lines) * (cell if roman else ROW_CLUE))
    top = max(col_back, 10 + max(runs("".join(l[c] for l in lines)) for c in range(cols)) * COL_CLUE)
    # the grid's last line image reaches one point past the grid
    width = left + grid_size(cols, cell, separator, group) + 1
    height = top + grid_size(rows, cell, separator, group) + 1
    ox, oy, ow, oh = x + BORDER, y + BORDER, w - 2 * BORDER, h - 2 * BORDER
    assert width <= ow and height <= oh, "a picture larger than its frame's opening"
    return ox + (ow - width) // 2 + left, oy + (oh - height) // 2 + top


def line_starts(gx, gy, rows, cols, cell, separator, group):
    """The top of each row and the left of each column, gaps included."""
    def starts(first, count):
        out, at = [], first
        for i in range(count):
            out.append(at)
            at += cell + (separator if group > 0 and (i + 1) % group == 0 else 0)
        return out
    return starts(gy, rows), starts(gx, cols)


def roman(n):
    out = ""
    for value, letters in ((10, "X"), (9, "IX"), (5, "V"), (4, "IV"), (1, "I")):
        while n >= value:
            out += letters
            n -= value
    return out


def glyph_box(text, scale, x, y, w, h):
    """Where a clue strip's frame at (x, y), w x h, draws its text: centred,
    the scale lowered until the text fits as the strip tool does."""
    def width(s):
        return sum(GLYPH_COLUMNS.get(ch, 3) * s + s for ch in text) - s
    while scale > 1 and width(scale) > w - 2:
        scale -= 1
    left = x + w // 2 - width(scale) // 2
    top = y + h // 2 - 5 * scale // 2
    return left, top, width(scale), 5 * scale


def clue_glyphs(gx, gy, lines, cell, separator, group, roman_clues):
    """The box of every clue number's glyphs, every colour's, as the board
    places the numbers (each strip drawn two points above its number)."""
    rows, cols = len(lines), len(lines[0])
    row_tops, col_lefts = line_starts(gx, gy, rows, cols, cell, separator, group)
    boxes = []
    for r, line in enumerate(lines):
        for lengths in colour_runs(line).values():
            n = len(lengths)
            for j, length in enumerate(lengths):
                if roman_clues:
                    top = row_tops[r] + (cell - ROMAN_HEIGHT) // 2
                    boxes.append(glyph_box(roman(length), ROMAN_SCALE, gx - 10 - (n - j) * cell, top - 2, cell,
                                           ROMAN_HEIGHT))
                else:
                    boxes.append(glyph_box(str(length), NUMBER_SCALE, gx - 10 - (n - j) * ROW_CLUE, row_tops[r] - 2,
                                           ROW_CLUE, cell))
    for c in range(cols):
        for lengths in colour_runs("".join(l[c] for l in lines)).values():
            n = len(lengths)
            for j, length in enumerate(lengths):
                if roman_clues:
                    boxes.append(glyph_box(roman(length), ROMAN_SCALE, col_lefts[c],
                                           gy - 15 + ROMAN_HEIGHT * (j - n) - 2, cell, ROMAN_HEIGHT))
                else:
                    boxes.append(glyph_box(str(length), NUMBER_SCALE, col_lefts[c], gy - (n - j) * COL_CLUE - 12,
                                           cell, COL_CLUE))
    return boxes


def level_back(stem, lines, cell, separator, group=5, roman_clues=False):
    """The back of a layout's own frame: the frame's pale panel, clear over
    the clue backgrounds but for a thin overlap along their outer edges, as
    large as the frame picture and drawn where it stands."""
    frame, look = frame_of(stem)
    fx, fy, w, h = FRAMES[frame]
    gx, gy = centred_start(frame, lines, cell, separator, group, look, roman_clues)
    rows, cols = len(lines), len(lines[0])
    row_back, col_back = BACKS[look]
    row_tops, col_lefts = line_starts(gx, gy, rows, cols, cell, separator, group)
    clue = np.zeros((h, w), dtype=bool)
    for top in row_tops:
        clue[top - fy:top - fy + cell, gx - row_back - fx:gx - fx] = True
    for left in col_lefts:
        clue[gy - col_back - fy:gy - fy, left - fx:left - fx + cell] = True
    # the panel reaches BACK_OVERLAP points into the clue backgrounds
    clear = clue.copy()
    for _ in range(BACK_OVERLAP):
        inner = clear.copy()
        inner[1:, :] &= clear[:-1, :]
        inner[:-1, :] &= clear[1:, :]
        inner[:, 1:] &= clear[:, :-1]
        inner[:, :-1] &= clear[:, 1:]
        clear = inner
    for x, y, bw, bh in clue_glyphs(gx, gy, lines, cell, separator, group, roman_clues):
        assert clear[y - fy:y - fy + bh, x - fx:x - fx + bw].all(), "%s: a clue number off its background" % stem
    rgba = np.zeros((h, w, 4), dtype=np.uint8)
    rgba[..., :3] = np.array(back_colour(frame)).round().astype(np.uint8)
    rgba[..., 3] = np.where(clear, 0, BACK_ALPHA)
    return Image.fromarray(rgba, "RGBA")
