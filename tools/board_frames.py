"""Where the board's picture frames stand and where each level's grid goes in
them, shared by the layout, puzzle and scene-level tools.

A frame is a picture with an opaque border (BORDER points) around a
transparent opening; the grid with its clue area (the row clues left of the
grid, the column clues above it) is centred in that opening. The frames
stand in the board's free area: right of the colour panel, left of the
controls' column, below the menu button.
"""

BORDER = 8
# id: x, y, width, height of the frame picture in design points
FRAMES = {
    "wood": (173, 110, 764, 548),
    "stone": (173, 110, 764, 548),
    # the 15-row pictures
    "woodtall": (184, 60, 764, 698),
    "stonewide": (92, 64, 934, 700),
}
# The clue numbers' sizes and the clue backgrounds (rows: width, columns:
# height) of the looks.
ROW_CLUE, COL_CLUE = 28, 20
BACKS = {"default": (4 * ROW_CLUE + 12, 5 * COL_CLUE + 12), "small": (3 * ROW_CLUE + 12, 3 * COL_CLUE + 12)}
# the default look with the small look's backgrounds, for the tall picture
BACKS["compact"] = BACKS["small"]


def runs(line):
    """The number of runs of each colour in a line of digits."""
    count, prev = {}, None
    for ch in line:
        if ch != "0" and ch != prev:
            count[ch] = count.get(ch, 0) + 1
        prev = ch
    return max(count.values()) if count else 0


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
