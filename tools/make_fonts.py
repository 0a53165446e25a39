#!/usr/bin/python3
"""Glyph sheets and font descriptions for the game's bitmap fonts.

Renders glyphs from the DejaVu fonts of Debian (fonts-dejavu-core) into a
white-on-transparent PNG sheet and writes the description that the game's
font reader runs: one main layer, a soft shadow layer made from it with
CreateLayerFrom (drawn below it through a lower base order), the advance
widths, glyph offsets and kerning pairs.

A description holding only characters below 256 is written as Latin-1, any
other as UTF-16 LE with a byte-order mark; never as UTF-8, since the reader
takes a file without a byte-order mark byte by byte.

Needs Debian's python3-pil and fonts-dejavu-core. Re-run from the source
tree to remake everything under assets/fonts/ and assets/fonts.xml:

    /usr/bin/python3 tools/make_fonts.py

One font of your own (any extra 256-character pages given by number):

    /usr/bin/python3 tools/make_fonts.py --one NAME FONT.ttf SIZE [PAGE ...]
"""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

DEJAVU = "/usr/share/fonts/truetype/dejavu/"
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
OUT = os.path.join(ROOT, "assets", "fonts")
SHEET_WIDTH = 512
PAD = 1

# Printable ASCII and the printable half of Latin-1 (the accented letters).
BASE_CHARS = [chr(c) for c in range(0x20, 0x7F)] + [chr(c) for c in range(0xA1, 0x100) if c != 0xAD]

# The letters a player's name may hold beyond Latin: the basic Cyrillic
# capitals and small letters with Yo. The rest of that page would make the
# line taller than the Latin glyphs do.
CYRILLIC = "cyrillic"


# (file stem, font file, pixel size, extra 256-character pages)
FONTS = [
    ("body", "DejaVuSans.ttf", 18, [1, CYRILLIC]),
    ("title", "DejaVuSans-Bold.ttf", 30, [CYRILLIC]),
    ("numbers", "DejaVuSans-Bold.ttf", 16, []),
    ("small", "DejaVuSans-Bold.ttf", 14, []),
    ("large", "DejaVuSans-Bold.ttf", 40, []),
]

# (id, description) of assets/fonts.xml; the text entry always uses "default".
REGISTRY = [
    ("default", "fonts/body.txt"),
    ("body", "fonts/body.txt"),
    ("title", "fonts/title.txt"),
    ("defaultnumbers", "fonts/numbers.txt"),
    ("default1", "fonts/small.txt"),
    ("large", "fonts/large.txt"),
]

KERN_FIRST = "ATVWYLPFKRXfkrvwy"
KERN_SECOND = "ACGOQTUVWYacdeogqsuvwy.,-"


def page_chars(page):
    """The printable characters of one 256-character page that the font has."""
    if page == CYRILLIC:
        return [chr(0x401)] + [chr(c) for c in range(0x410, 0x450)] + [chr(0x451)]
    out = []
    for code in range(page * 256, page * 256 + 256):
        ch = chr(code)
        if ch.isprintable() and not (0xD800 <= code <= 0xDFFF):
            out.append(ch)
    return out


def quoted(ch):
    """A character as a token of the description language."""
    if ch == "'":
        return '"\'"'
    if ch == "\\":
        return "'\\\\'"
    return "'" + ch + "'"


def rendered(font, ch):
    box = font.getbbox(ch, anchor="ls")
    im = Image.new("L", (box[2] - box[0] + 2, box[3] - box[1] + 2), 0)
    ImageDraw.Draw(im).text((1 - box[0], 1 - box[1]), ch, font=font, anchor="ls", fill=255)
    return box, im.tobytes()


def lines_of(items, per_line=16):
    rows = [", ".join(items[i:i + per_line]) for i in range(0, len(items), per_line)]
    return "(" + ",\n  ".join(rows) + ")"


def make_font(stem, font_file, size, pages):
    font = ImageFont.truetype(os.path.join(DEJAVU, font_file), size)
    ascent, descent = font.getmetrics()
    chars = list(BASE_CHARS)
    for page in pages:
        chars += [c for c in page_chars(page) if c not in chars]
    # Only characters the font really has (a missing one renders as the notdef box).
    notdef = rendered(font, "\uffff")
    glyphs = []
    for ch in chars:
        if ord(ch) > 0x7E and rendered(font, ch) == notdef:
            continue
        left, top, right, bottom = font.getbbox(ch, anchor="ls")
        glyphs.append((ch, left, top, max(0, right - left), max(0, bottom - top), round(font.getlength(ch))))

    # Shelf packing, row by row.
    x = y = row = 0
    boxes = []
    for ch, left, top, w, h, adv in glyphs:
        if x + w + PAD > SHEET_WIDTH:
            x, y, row = 0, y + row + PAD, 0
        boxes.append((x, y, w, h))
        x += w + PAD
        row = max(row, h)
    height = y + row
    mask = Image.new("L", (SHEET_WIDTH, height), 0)
    draw = ImageDraw.Draw(mask)
    for (ch, left, top, w, h, adv), (bx, by, bw, bh) in zip(glyphs, boxes):
        if bw and bh:
            draw.text((bx - left, by - top), ch, font=font, anchor="ls", fill=255)
    sheet = Image.merge("RGBA", [Image.new("L", mask.size, 255)] * 3 + [mask])
    sheet.save(os.path.join(OUT, stem + ".png"), optimize=True)

    present = {g[0] for g in glyphs}
    pairs = []
    for a in KERN_FIRST:
        for b in KERN_SECOND:
            if a in present and b in present:
                k = round(font.getlength(a + b) - font.getlength(a) - font.getlength(b))
                if k:
                    pairs.append((a + b, k))

    names = [quoted(g[0]) for g in glyphs]
    text = []
    text.append("# %s: DejaVu %s at %d px, made by tools/make_fonts.py; do not edit by hand." % (stem, font_file, size))
    text.append("SetDefaultPointSize %d;" % size)
    text.append("Define Chars %s;" % lines_of(names))
    text.append("Define Boxes %s;" % lines_of(["(%d %d %d %d)" % b for b in boxes], 8))
    text.append("Define Offsets %s;" % lines_of(["(%d %d)" % (g[1], ascent + g[2]) for g in glyphs], 12))
    text.append("Define Widths %s;" % lines_of([str(g[5]) for g in glyphs], 24))
    text.append("Define Pairs %s;" % lines_of(["'" + p + "'" for p, k in pairs], 16))
    text.append("Define Kerns %s;" % lines_of([str(k) for p, k in pairs], 24))
    text.append("")
    text.append("CreateLayer Main;")
    text.append("LayerSetImage Main '%s.png';" % stem)
    text.append("LayerSetAscent Main %d;" % ascent)
    # The empty band above the tallest glyph.
    text.append("LayerSetAscentPadding Main %d;" % max(0, ascent + min(g[2] for g in glyphs)))
    text.append("LayerSetLineSpacingOffset Main %d;" % max(1, size // 8))
    text.append("")
    text.append("# The shadow copies Main's settings, then gets its own glyph data.")
    text.append("CreateLayerFrom Shadow Main;")
    text.append("LayerSetOffset Shadow (1 %d);" % max(1, size // 12))
    text.append("LayerSetColorMult Shadow (0.17 0.18 0.26 0.45);")
    text.append("LayerSetBaseOrder Shadow -1;")
    text.append("")
    for layer in ("Main", "Shadow"):
        # Offsets first: the image map measures the layer's extent with them.
        text.append("LayerSetCharOffsets %s Chars Offsets;" % layer)
        text.append("LayerSetImageMap %s Chars Boxes;" % layer)
        text.append("LayerSetCharWidths %s Chars Widths;" % layer)
        text.append("LayerSetKerningPairs %s Pairs Kerns;" % layer)
    body = "\n".join(text) + "\n"
    if all(ord(c) < 256 for c in body):
        data = body.encode("latin-1")
    else:
        data = b"\xff\xfe" + body.encode("utf-16-le")
    with open(os.path.join(OUT, stem + ".txt"), "wb") as f:
        f.write(data)
    print("%s: %d glyphs, sheet %dx%d, %d kerning pairs, %s" % (
        stem, len(glyphs), SHEET_WIDTH, height, len(pairs), "UTF-16" if data[:2] == b"\xff\xfe" else "Latin-1"))


def write_registry():
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<!-- Made by tools/make_fonts.py. -->", "<fonts>"]
    for font_id, name in REGISTRY:
        lines.append('  <font id="%s" name="%s"/>' % (font_id, name))
    lines.append("</fonts>")
    with open(os.path.join(ROOT, "assets", "fonts.xml"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def main(argv):
    os.makedirs(OUT, exist_ok=True)
    if len(argv) >= 4 and argv[0] == "--one":
        make_font(argv[1], argv[2], int(argv[3]), [int(p) for p in argv[4:]])
        return 0
    if argv:
        print(__doc__)
        return 2
    for stem, font_file, size, pages in FONTS:
        make_font(stem, font_file, size, pages)
    write_registry()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
