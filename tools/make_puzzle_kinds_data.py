#!/usr/bin/python3
"""Pictures for the tests of the mini-puzzle kinds (spinners, lock wheel,
rotator, places, sliding tiles, scales, coupled weights).

Writes tests/kinds/data/textures/puzzles/*.png. Deterministic: every
picture is drawn from fixed numbers, no randomness, no time stamps.
Run: /usr/bin/python3 tools/make_puzzle_kinds_data.py
"""
import os
import sys

from PIL import Image, ImageDraw

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "tests", "kinds", "data", "textures", "puzzles")

# 3x5 digits, one string of 15 cells per digit, row by row.
DIGITS = {
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111",
    "3": "111001111001111", "4": "101101111001001", "5": "111100111001111",
    "6": "111100111101111", "7": "111001001001001", "8": "111101111101111",
    "9": "111101111001111",
}

COLOURS = [(200, 40, 40), (40, 160, 60), (40, 70, 200), (220, 180, 30), (150, 60, 170), (30, 170, 170)]


def draw_number(draw, text, x, y, scale, colour):
    for n, ch in enumerate(text):
        cells = DIGITS[ch]
        for i, bit in enumerate(cells):
            if bit == "1":
                cx = x + (n * 4 + i % 3) * scale
                cy = y + (i // 3) * scale
                draw.rectangle([cx, cy, cx + scale - 1, cy + scale - 1], fill=colour + (255,))


def number_tile(size, text, colour, border=2):
    image = Image.new("RGBA", (size, size), colour + (255,))
    draw = ImageDraw.Draw(image)
    draw.rectangle([0, 0, size - 1, size - 1], outline=(255, 255, 255, 255), width=border)
    scale = max(1, size // 12)
    width = (len(text) * 4 - 1) * scale
    draw_number(draw, text, (size - width) // 2, (size - 5 * scale) // 2, scale, (255, 255, 255))
    return image


def save(image, name):
    image.save(os.path.join(OUT, name + ".png"), optimize=False)


def main():
    os.makedirs(OUT, exist_ok=True)
    # Three spinner pictures, 32x32, numbered.
    for i in range(3):
        save(number_tile(32, str(i), COLOURS[i]), "spin%d" % i)
    # The echo's pictures: the same numbers on grey.
    for i in range(3):
        save(number_tile(16, str(i), (90, 90, 90), 1), "echo%d" % i)
    # The lock wheel's strip: four 40x40 bands, 0 to 3 from the top.
    strip = Image.new("RGBA", (40, 160), (0, 0, 0, 255))
    for band in range(4):
        strip.paste(number_tile(40, str(band), COLOURS[band]), (0, band * 40))
    save(strip, "lock_strip")
    # The rotator: a disc with an arrow pointing right.
    rotor = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
    draw = ImageDraw.Draw(rotor)
    draw.ellipse([1, 1, 30, 30], fill=(60, 60, 160, 255))
    draw.polygon([(8, 13), (20, 13), (20, 8), (29, 16), (20, 24), (20, 19), (8, 19)], fill=(250, 220, 60, 255))
    save(rotor, "rotator")
    # Picture places: three pictures and the placed overlay (a green frame).
    for n, name in enumerate(("place_a", "place_b", "place_c")):
        save(number_tile(32, str(n + 1), COLOURS[n + 3]), name)
    overlay = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
    ImageDraw.Draw(overlay).rectangle([0, 0, 31, 31], outline=(0, 255, 0, 255), width=3)
    save(overlay, "placed")
    # Indexed items.
    for i in range(3):
        save(number_tile(24, str(i), COLOURS[(i + 1) % len(COLOURS)]), "item%d" % i)
    # Fifteen numbered 48x48 tiles.
    for n in range(1, 16):
        save(number_tile(48, str(n), (150, 100, 50)), "tile%02d" % n)
    # The scales: beam, plates, pivot arrow, plate covers, weights.
    beam = Image.new("RGBA", (120, 8), (120, 80, 40, 255))
    save(beam, "beam")
    plate = Image.new("RGBA", (40, 10), (0, 0, 0, 0))
    ImageDraw.Draw(plate).rectangle([0, 6, 39, 9], fill=(180, 180, 190, 255))
    save(plate, "plate")
    arrow = Image.new("RGBA", (8, 30), (0, 0, 0, 0))
    ImageDraw.Draw(arrow).polygon([(4, 0), (7, 29), (0, 29)], fill=(220, 40, 40, 255))
    save(arrow, "arrow")
    cover = Image.new("RGBA", (40, 10), (0, 0, 0, 0))
    ImageDraw.Draw(cover).rectangle([0, 0, 39, 3], fill=(90, 90, 100, 255))
    save(cover, "cover")
    for value, size in ((1, 8), (5, 10), (7, 12), (12, 14)):
        save(number_tile(size, str(value % 10), (70, 70, 70), 1), "weight%d" % value)
    # Coupled weights: a rail of three stops and the weight.
    rail = Image.new("RGBA", (100, 6), (0, 0, 0, 0))
    draw = ImageDraw.Draw(rail)
    draw.rectangle([0, 2, 99, 3], fill=(140, 140, 140, 255))
    for x in (0, 48, 96):
        draw.rectangle([x, 0, x + 3, 5], fill=(200, 200, 200, 255))
    save(rail, "rail")
    save(number_tile(16, "0", (40, 120, 200), 1), "cweight")
    return 0


if __name__ == "__main__":
    sys.exit(main())
