#!/usr/bin/python3
"""Makes the puzzle layouts and the pictures the puzzle's looks name.

The pictures of the puzzles are small text grids under tools/layouts/ (one
character a cell: "." empty, 1-6 a colour; a first line "# name=..."). For
each this writes assets/layouts/<stem>.xml (secrets under
assets/layouts/secrets/), a preview assets/textures/layouts/<stem>.png and
the back of the frame it plays in, clear over its clues,
assets/textures/frames/backs/<name>.png (tools/board_frames.py).
It also draws the clue strips, crosses, highlights, backgrounds and the
reward overlay, sized for 40x40 cells, 20-point column clues and 28-point
row clues, each strip as long as the longest run of any layout.

Re-run from the repository root:  /usr/bin/python3 tools/make_layout_content.py
The output is deterministic. tools/solve_layouts.py checks the layouts.
"""
import glob
import os

import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from board_frames import BACKS, centred_start, frame_id, frame_of, level_back, roman  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "assets")
CELL = 40
COL_CLUE = 20
ROW_CLUE = 28
# Levels played with Roman clues (tools/make_puzzle_content.py)
ROMAN = {"level06"}

INK = (0x2B, 0x2D, 0x42, 255)
PAPER = (0xF4, 0xF1, 0xEA, 255)
ACCENT = (0xE0, 0x7A, 0x5F, 255)
PREVIEW = [(0xF4, 0xF1, 0xEA), (0xE0, 0x7A, 0x5F), (0x3D, 0x5A, 0x80), (0x81, 0xB2, 0x9A),
           (0xF2, 0xCC, 0x8F), (0xD1, 0x6B, 0xA5), (0x6D, 0x59, 0x7A)]

# Our own 3x5 digits and Roman letters.
GLYPHS = {
    "0": ["111", "101", "101", "101", "111"], "1": ["010", "110", "010", "010", "111"],
    "2": ["111", "001", "111", "100", "111"], "3": ["111", "001", "011", "001", "111"],
    "4": ["101", "101", "111", "001", "001"], "5": ["111", "100", "111", "001", "111"],
    "6": ["111", "100", "111", "101", "111"], "7": ["111", "001", "010", "010", "010"],
    "8": ["111", "101", "111", "101", "111"], "9": ["111", "101", "111", "001", "111"],
    "I": ["1", "1", "1", "1", "1"], "V": ["101", "101", "101", "101", "010"],
    "X": ["101", "101", "010", "101", "101"],
}


def save(img, relative):
    path = os.path.join(ROOT, relative + ".png")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=True)


def text_width(text, scale):
    return sum(len(GLYPHS[ch][0]) * scale + scale for ch in text) - scale


def draw_text(draw, text, cx, cy, scale, colour):
    x = cx - text_width(text, scale) // 2
    y = cy - 5 * scale // 2
    for ch in text:
        rows = GLYPHS[ch]
        for j, row in enumerate(rows):
            for i, bit in enumerate(row):
                if bit == "1":
                    draw.rectangle([x + i * scale, y + j * scale, x + i * scale + scale - 1,
                                    y + j * scale + scale - 1], fill=colour)
        x += len(rows[0]) * scale + scale


def strip(w, h, count, label, scale):
    img = Image.new("RGBA", (w, h * count), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    for n in range(1, count + 1):
        text = label(n)
        s = scale
        while s > 1 and text_width(text, s) > w - 2:
            s -= 1
        draw_text(d, text, w // 2, h * (n - 1) + h // 2, s, INK)
    return img


def read_picture(path):
    name, lines = "", []
    for line in open(path, encoding="utf-8"):
        line = line.rstrip("\n")
        if line.startswith("# name="):
            name = line[len("# name="):]
        elif line and not line.startswith("#"):
            lines.append("".join(ch if ch in "123456" else "0" for ch in line))
    return name, lines


def write_layout(stem, name, lines):
    rows, cols = len(lines), len(lines[0])
    # Every picture is centred in the frame it is played in, whose back
    # leaves its clues clear.
    frame, look = frame_of(stem)
    start = ' startx="%d" starty="%d"' % centred_start(frame, lines, CELL, 2, 5, look, stem in ROMAN)
    save(level_back(stem, lines, CELL, 2, 5, stem in ROMAN), "textures/frames/backs/" + frame_id(stem))
    xml = ['<?xml version="1.0" encoding="utf-8"?>',
           "<!-- Made by tools/make_layout_content.py from tools/layouts/%s.txt -->" % stem,
           "<layout>",
           '  <info name="%s" rows="%d" cols="%d" collwidth="%d" collheight="%d"%s mosaicseparator="5"'
           ' mosaicseparatorsize="2"/>' % (name, rows, cols, CELL, CELL, start)]
    xml += ['  <line line="%s"/>' % l for l in lines]
    xml.append("</layout>")
    path = os.path.join(ROOT, "layouts", stem + ".xml")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(xml) + "\n")
    preview = Image.new("RGB", (cols * 4, rows * 4), PREVIEW[0])
    d = ImageDraw.Draw(preview)
    for r, line in enumerate(lines):
        for c, ch in enumerate(line):
            if ch != "0":
                d.rectangle([c * 4, r * 4, c * 4 + 3, r * 4 + 3], fill=PREVIEW[int(ch)])
    save(preview, "textures/layouts/" + os.path.basename(stem))


def unsolved_picture(stem, lines):
    """The level's picture on the map before it is solved: its empty grid, ruled
    in the blocks of five the board shows, over a bar of its colours in
    proportion to their cells. Size and colours tell levels apart; the picture
    itself stays hidden. 80 x 60, drawn at four times the size and reduced."""
    k = 4
    rows, cols = len(lines), len(lines[0])
    img = Image.new("RGBA", (80 * k, 60 * k), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([0, 0, 80 * k - 1, 60 * k - 1], radius=6 * k, fill=(0xFF, 0xFF, 0xFF, 255))
    cell = min(64 * k // cols, 40 * k // rows)
    gw, gh = cell * cols, cell * rows
    x0, y0 = (80 * k - gw) // 2, 4 * k + (40 * k - gh) // 2
    d.rectangle([x0, y0, x0 + gw - 1, y0 + gh - 1], fill=PAPER)
    if cell >= 3 * k:
        for i in range(1, cols):
            d.rectangle([x0 + i * cell, y0, x0 + i * cell + k // 2 - 1, y0 + gh - 1], fill=(0xD8, 0xD4, 0xCC, 255))
        for j in range(1, rows):
            d.rectangle([x0, y0 + j * cell, x0 + gw - 1, y0 + j * cell + k // 2 - 1], fill=(0xD8, 0xD4, 0xCC, 255))
    for i in range(5, cols, 5):
        d.rectangle([x0 + i * cell - k // 2, y0, x0 + i * cell + k // 2 - 1, y0 + gh - 1], fill=INK)
    for j in range(5, rows, 5):
        d.rectangle([x0, y0 + j * cell - k // 2, x0 + gw - 1, y0 + j * cell + k // 2 - 1], fill=INK)
    d.rectangle([x0 - k, y0 - k, x0 + gw + k - 1, y0 + gh + k - 1], outline=INK, width=k)
    counts = [sum(line.count(str(c)) for line in lines) for c in range(1, len(PREVIEW))]
    total = sum(counts)
    bx, bw, by = 8 * k, 64 * k, 50 * k
    at = bx
    for c, n in enumerate(counts, 1):
        if not n:
            continue
        width = round(bw * n / total)
        d.rounded_rectangle([at, by, min(at + width, bx + bw) - k - 1, by + 6 * k - 1], radius=k,
                            fill=PREVIEW[c] + (255,))
        at += width
    save(img.resize((80, 60), Image.BOX), "textures/layouts/unsolved/" + os.path.basename(stem))


def longest_run(lines):
    best = 0
    cols = list(zip(*lines))
    for line in list(lines) + ["".join(c) for c in cols]:
        run, prev = 0, None
        for ch in line:
            run = run + 1 if ch == prev and ch != "0" else (1 if ch != "0" else 0)
            prev = ch
            best = max(best, run)
    return best


def main():
    longest = 1
    for path in sorted(glob.glob(os.path.join(HERE, "layouts", "**", "*.txt"), recursive=True)):
        stem = os.path.relpath(path, os.path.join(HERE, "layouts"))[:-4]
        name, lines = read_picture(path)
        write_layout(stem, name, lines)
        if not os.path.dirname(stem):  # the secrets never show on the map
            unsolved_picture(stem, lines)
        longest = max(longest, longest_run(lines))

    save(strip(CELL, COL_CLUE, longest, str, 3), "textures/tilesets/basenumbers")
    save(strip(ROW_CLUE, CELL, longest, str, 3), "textures/tilesets/basenumberslines")
    save(strip(CELL, COL_CLUE, longest, roman, 2), "textures/tilesets/romannumbers")
    count = Image.new("RGBA", (CELL, CELL * longest), (0, 0, 0, 0))
    d = ImageDraw.Draw(count)
    for n in range(1, longest + 1):
        draw_text(d, str(n), CELL // 2, CELL * (n - 1) + CELL // 2, 3, (0x2B, 0x2D, 0x42, 200))
    save(count, "textures/tilesets/overnumbers")

    def cross(w, h):
        img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        d = ImageDraw.Draw(img)
        d.line([2, h - 3, w - 3, 2], fill=ACCENT, width=2)
        return img

    save(cross(CELL, COL_CLUE), "textures/tilesets/numbercrossvert")
    save(cross(ROW_CLUE, CELL), "textures/tilesets/numbercrosshorz")
    save(cross(CELL, COL_CLUE), "textures/tilesets/numbercrosshorzrome")

    over = Image.new("RGBA", (CELL, CELL), (0, 0, 0, 0))
    ImageDraw.Draw(over).rectangle([0, 0, CELL - 1, CELL - 1], outline=ACCENT, width=3)
    save(over, "textures/tilesets/over")
    save(Image.new("RGBA", (CELL, CELL), (0xF2, 0xCC, 0x8F, 255)), "textures/tilesets/highlight")
    chain = Image.new("RGBA", (CELL, CELL), (0, 0, 0, 0))
    d = ImageDraw.Draw(chain)
    d.ellipse([6, 12, 22, 28], outline=INK, width=3)
    d.ellipse([18, 12, 34, 28], outline=INK, width=3)
    save(chain, "textures/tilesets/chain")
    reward = Image.new("RGBA", (CELL, CELL), (0, 0, 0, 0))
    d = ImageDraw.Draw(reward)
    d.polygon([(20, 6), (24, 16), (34, 16), (26, 23), (29, 33), (20, 27), (11, 33), (14, 23), (6, 16), (16, 16)],
              fill=(0xF2, 0xCC, 0x8F, 230), outline=INK)
    save(reward, "textures/items/rewardover")

    # the clue backgrounds of the two looks, each as deep as the runs its
    # levels have
    for look, suffix in (("default", ""), ("small", "small")):
        row_back_w, col_back_h = BACKS[look]
        save(Image.new("RGBA", (row_back_w, CELL), PAPER), "textures/gui/gamescreen/rowback" + suffix)
        save(Image.new("RGBA", (CELL, col_back_h), PAPER), "textures/gui/gamescreen/colback" + suffix)
        save(Image.new("RGBA", (row_back_w, 2), (0x8D, 0x99, 0xAE, 255)), "textures/gui/gamescreen/rowbackline" + suffix)
        save(Image.new("RGBA", (2, col_back_h), (0x8D, 0x99, 0xAE, 255)), "textures/gui/gamescreen/colbackline" + suffix)


if __name__ == "__main__":
    main()
