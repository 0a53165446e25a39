#!/usr/bin/python3
"""Draws Orvalle7's own small pictures by code: the interface pictures that
assets/resources.xml preloads, and the demo pictures the graphics tests load
(a PNG with alpha, a frame strip, an opaque quadrant picture, and a JPEG
colour picture with its PNG mask).

Re-run from the repository root with Debian's Python (python3-pil and
python3-numpy):

    /usr/bin/python3 tools/make_pictures.py

It overwrites the files under assets/textures/ it makes; the output is
deterministic, so an unchanged tool gives unchanged files. Colours come from
the game's palette below.
"""
import os

import numpy as np
from PIL import Image

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

PALETTE = {
    "ink": (0x2B, 0x2D, 0x42),
    "paper": (0xF4, 0xF1, 0xEA),
    "panel": (0xFF, 0xFF, 0xFF),
    "accent": (0xE0, 0x7A, 0x5F),
    "accentdark": (0xB8, 0x5C, 0x45),
    "calm": (0x3D, 0x5A, 0x80),
    "sky": (0x98, 0xC1, 0xD9),
    "leaf": (0x81, 0xB2, 0x9A),
    "sun": (0xF2, 0xCC, 0x8F),
    "rose": (0xD1, 0x6B, 0xA5),
    "plum": (0x6D, 0x59, 0x7A),
    "stone": (0x8D, 0x99, 0xAE),
}

SUPER = 4  # supersampling factor for soft edges


def grid(w, h):
    """Pixel-centre coordinates at SUPER x resolution, in output pixels."""
    ys, xs = np.mgrid[0 : h * SUPER, 0 : w * SUPER].astype(np.float64)
    return (xs + 0.5) / SUPER, (ys + 0.5) / SUPER


def down(a):
    """Averages SUPER x SUPER blocks back to output pixels."""
    h, w = a.shape[0] // SUPER, a.shape[1] // SUPER
    return a.reshape(h, SUPER, w, SUPER, *a.shape[2:]).mean(axis=(1, 3))


def rounded_rect(x, y, x0, y0, x1, y1, r):
    """Coverage (0/1) of a rounded rectangle at supersampled points."""
    cx = np.clip(x, x0 + r, x1 - r)
    cy = np.clip(y, y0 + r, y1 - r)
    return ((x - cx) ** 2 + (y - cy) ** 2 <= r * r) & (x >= x0) & (x <= x1) & (y >= y0) & (y <= y1)


def disc(x, y, cx, cy, r):
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def star(x, y, cx, cy, outer, inner, points=5):
    """Coverage of a star polygon (even-odd test on its outline)."""
    angles = np.arange(points * 2) * np.pi / points - np.pi / 2
    radii = np.where(np.arange(points * 2) % 2 == 0, outer, inner)
    px = cx + radii * np.cos(angles)
    py = cy + radii * np.sin(angles)
    inside = np.zeros(x.shape, dtype=bool)
    j = len(px) - 1
    for i in range(len(px)):
        cond = ((py[i] > y) != (py[j] > y)) & (x < (px[j] - px[i]) * (y - py[i]) / (py[j] - py[i] + 1e-12) + px[i])
        inside ^= cond
        j = i
    return inside


class Canvas:
    """A premultiplied-free RGBA layer stack at SUPER x resolution."""

    def __init__(self, w, h, background=None):
        self.w, self.h = w, h
        self.x, self.y = grid(w, h)
        self.rgb = np.zeros((h * SUPER, w * SUPER, 3))
        self.a = np.zeros((h * SUPER, w * SUPER))
        if background is not None:
            self.rgb[:] = background
            self.a[:] = 1.0

    def paint(self, mask, colour, alpha=1.0):
        """Source-over of a flat colour through a coverage mask."""
        src_a = mask.astype(np.float64) * alpha
        if np.ndim(colour) == 1 or isinstance(colour, tuple):
            colour = np.broadcast_to(np.array(colour, dtype=np.float64), self.rgb.shape)
        out_a = src_a + self.a * (1 - src_a)
        safe = np.where(out_a > 0, out_a, 1)
        self.rgb = (colour * src_a[..., None] + self.rgb * (self.a * (1 - src_a))[..., None]) / safe[..., None]
        self.a = out_a

    def image(self):
        rgb = down(self.rgb * self.a[..., None])
        a = down(self.a)
        safe = np.where(a > 0, a, 1)
        rgb = rgb / safe[..., None]
        out = np.dstack([rgb, a * 255.0])
        return Image.fromarray(np.clip(np.round(out), 0, 255).astype(np.uint8), "RGBA")


def save(img, relative, **options):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, **options)
    print("wrote", relative, img.size)


def shade(c, f):
    return tuple(min(255, max(0, v * f)) for v in c)


# ---------------------------------------------------------------- interface


def panel():
    w, h = 200, 120
    c = Canvas(w, h)
    c.paint(rounded_rect(c.x, c.y, 4, 6, w - 2, h - 1, 14), PALETTE["ink"], 0.18)  # drop shadow
    c.paint(rounded_rect(c.x, c.y, 1, 1, w - 5, h - 6, 14), PALETTE["panel"], 0.9)
    c.paint(rounded_rect(c.x, c.y, 1, 1, w - 5, 4, 2) & rounded_rect(c.x, c.y, 1, 1, w - 5, h - 6, 14),
            PALETTE["accent"], 0.9)
    save(c.image(), "textures/gui/panel.png")


def button(name, top, bottom):
    w, h = 160, 44
    c = Canvas(w, h)
    c.paint(rounded_rect(c.x, c.y, 1, 3, w - 1, h - 1, 12), PALETTE["ink"], 0.25)
    t = np.clip((c.y - 1) / (h - 5), 0, 1)[..., None]
    gradient = np.array(top) * (1 - t) + np.array(bottom) * t
    c.paint(rounded_rect(c.x, c.y, 1, 1, w - 1, h - 4, 12), gradient)
    c.paint(rounded_rect(c.x, c.y, 6, 4, w - 6, 9, 3), PALETTE["panel"], 0.25)
    save(c.image(), "textures/gui/%s.png" % name)


def star_icon(name, fill, edge):
    c = Canvas(32, 32)
    c.paint(star(c.x, c.y, 16, 17, 15, 6.5), edge)
    c.paint(star(c.x, c.y, 16, 17, 12, 5), fill)
    save(c.image(), "textures/gui/%s.png" % name)


def heart():
    c = Canvas(24, 24)
    x, y = c.x - 12, 13 - c.y
    shape = (x * x + y * y - 60) ** 3 - x * x * y ** 3 * 14 <= 0
    c.paint(shape, PALETTE["rose"])
    c.paint(disc(c.x, c.y, 8, 9, 2.2), PALETTE["panel"], 0.6)
    save(c.image(), "textures/gui/heart.png")


def hint():
    c = Canvas(32, 32)
    c.paint(disc(c.x, c.y, 16, 13, 10), PALETTE["sun"])
    c.paint(rounded_rect(c.x, c.y, 11, 20, 21, 28, 2), PALETTE["stone"])
    c.paint(rounded_rect(c.x, c.y, 11, 23, 21, 24, 0.4), PALETTE["ink"], 0.5)
    c.paint(disc(c.x, c.y, 12.5, 10, 2.5), PALETTE["panel"], 0.7)
    save(c.image(), "textures/gui/hint.png")


def clock():
    c = Canvas(32, 32)
    c.paint(disc(c.x, c.y, 16, 16, 15), PALETTE["calm"])
    c.paint(disc(c.x, c.y, 16, 16, 12.5), PALETTE["paper"])
    c.paint(rounded_rect(c.x, c.y, 15, 7, 17, 17, 1), PALETTE["ink"])
    c.paint(rounded_rect(c.x, c.y, 15, 15, 23, 17, 1), PALETTE["accent"])
    save(c.image(), "textures/gui/clock.png")


def cross():
    c = Canvas(16, 16)
    d1 = np.abs((c.x - 8) - (c.y - 8)) <= 1.6
    d2 = np.abs((c.x - 8) + (c.y - 8)) <= 1.6
    inside = rounded_rect(c.x, c.y, 2, 2, 14, 14, 1)
    c.paint((d1 | d2) & inside, PALETTE["ink"])
    save(c.image(), "textures/gui/cross.png")


def cell():
    c = Canvas(24, 24)
    c.paint(rounded_rect(c.x, c.y, 0, 0, 24, 24, 3), PALETTE["stone"])
    c.paint(rounded_rect(c.x, c.y, 1, 1, 23, 23, 2.5), PALETTE["paper"])
    save(c.image(), "textures/gui/cell.png")


def backdrop():
    """A calm landscape as JPEG colour picture, with a PNG mask whose red
    channel is the alpha (soft vignette with rounded corners)."""
    w, h = 320, 180
    x, y = grid(w, h)
    t = (y / h)[..., None]
    sky = np.array(PALETTE["sky"]) * (1 - t) + np.array(PALETTE["paper"]) * t
    c = Canvas(w, h, background=(0, 0, 0))
    c.rgb = sky.copy()
    c.paint(disc(x, y, 240, 60, 26), PALETTE["sun"])
    hills = y > 120 + 18 * np.sin(x / 37.0) + 8 * np.sin(x / 13.0 + 1.0)
    c.paint(hills, PALETTE["leaf"])
    far = y > 100 + 14 * np.sin(x / 51.0 + 2.0)
    c.paint(far & ~hills, shade(PALETTE["calm"], 1.15), 0.55)
    colour = c.image().convert("RGB")
    save(colour, "textures/menu/backdrop.jpg", quality=88, subsampling=0)
    edge = np.minimum(np.minimum(x, w - x), np.minimum(y, h - y))
    coverage = rounded_rect(x, y, 0, 0, w, h, 18).astype(np.float64) * np.clip(edge / 10.0, 0, 1)
    grey = down(coverage) * 255.0
    save(Image.fromarray(np.round(grey).astype(np.uint8), "L").convert("RGB"), "textures/menu/backdrop.png")


# ---------------------------------------------------------------- test pictures


def demo_badge():
    """32 x 32 PNG with alpha: a leaf disc with a soft edge and an accent
    notch at the top right, so flips and turns show."""
    c = Canvas(32, 32)
    c.paint(disc(c.x, c.y, 16, 16, 14), PALETTE["leaf"])
    c.paint(rounded_rect(c.x, c.y, 19, 4, 27, 12, 2), PALETTE["accent"])
    c.paint(disc(c.x, c.y, 12, 18, 4), PALETTE["paper"], 0.6)
    save(c.image(), "textures/demo/badge.png")


def demo_quad():
    """8 x 4 opaque picture of 2 x 2 texel blocks in eight colours, for exact
    pixel tests (every texel's colour is known)."""
    names = [["ink", "accent", "leaf", "sky"], ["sun", "rose", "plum", "calm"]]
    img = Image.new("RGBA", (8, 4))
    for by in range(2):
        for bx in range(4):
            for dy in range(2):
                for dx in range(2):
                    img.putpixel((bx * 2 + dx, by * 2 + dy), PALETTE[names[by][bx]] + (255,))
    save(img, "textures/demo/quad.png")


def demo_strip():
    """4 frames of 16 x 16 side by side: a dot walking round a ring, each
    frame on its own colour."""
    w, h = 64, 16
    c = Canvas(w, h)
    colours = ["calm", "leaf", "sun", "rose"]
    for i, name in enumerate(colours):
        ox = i * 16
        c.paint(rounded_rect(c.x, c.y, ox + 1, 1, ox + 15, 15, 3), PALETTE[name])
        angle = i * np.pi / 2 - np.pi / 2
        c.paint(disc(c.x, c.y, ox + 8 + 4 * np.cos(angle), 8 + 4 * np.sin(angle), 2.2), PALETTE["ink"])
    save(c.image(), "textures/demo/strip.png")


def demo_pair():
    """A JPEG colour picture with its PNG mask: a 24 x 16 plum-to-sun
    gradient; the mask's red is a horizontal ramp 0..255 (the alpha)."""
    w, h = 24, 16
    xs = np.arange(w)[None, :, None] / (w - 1)
    colour = np.array(PALETTE["plum"]) * (1 - xs) + np.array(PALETTE["sun"]) * xs
    colour = np.repeat(colour, h, axis=0)
    save(Image.fromarray(np.round(colour).astype(np.uint8), "RGB"), "textures/demo/pair.jpg", quality=95,
         subsampling=0)
    ramp = np.round(np.arange(w) * 255.0 / (w - 1)).astype(np.uint8)
    mask = np.zeros((h, w, 3), dtype=np.uint8)
    mask[..., 0] = ramp[None, :]
    # Green and blue carry a different pattern: only red may become alpha.
    mask[..., 1] = 255 - ramp[None, :]
    mask[..., 2] = 77
    save(Image.fromarray(mask, "RGB"), "textures/demo/pair.png")


# ---------------------------------------------------------------- effects


def write_text(relative, text):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="\n") as f:
        f.write(text)
    print("wrote", relative)


def fx_particles():
    """64 x 64 particle sheet, four 32 x 32 cells: a soft white disc, a
    four-point sparkle, a thin ring and a small square flake. White, so the
    emitters tint them."""
    c = Canvas(64, 64)
    r = np.hypot(c.x - 16, c.y - 16)
    c.paint(np.ones(r.shape, dtype=bool), PALETTE["panel"], np.clip(1 - r / 14, 0, 1) ** 1.5)
    dx, dy = np.abs(c.x - 48), np.abs(c.y - 16)
    c.paint((dx * dy < 6) & (dx + dy < 15), PALETTE["panel"])
    r = np.hypot(c.x - 16, c.y - 48)
    c.paint((r > 9) & (r < 12), PALETTE["panel"])
    c.paint(rounded_rect(c.x, c.y, 42, 42, 54, 54, 2), PALETTE["panel"])
    save(c.image(), "textures/fx/particles.png")


def fx_sparkle_sheet():
    """64 x 32 frame sheet, eight 16 x 16 frames in two rows: a sun-coloured
    sparkle that grows and turns, then fades."""
    c = Canvas(64, 32)
    for i in range(8):
        ox, oy = (i % 4) * 16 + 8, (i // 4) * 16 + 8
        size = 2 + 5 * np.sin(np.pi * (i + 0.5) / 8)
        turn = i * np.pi / 16
        u = (c.x - ox) * np.cos(turn) + (c.y - oy) * np.sin(turn)
        v = -(c.x - ox) * np.sin(turn) + (c.y - oy) * np.cos(turn)
        inside = (np.abs(u) * np.abs(v) < size * 0.6) & (np.abs(u) + np.abs(v) < size)
        c.paint(inside, PALETTE["sun"])
        c.paint(disc(c.x, c.y, ox, oy, size * 0.3), PALETTE["panel"])
    save(c.image(), "textures/fx/sparkle_sheet.png")


def fx_leaf_sequence():
    """Four separate 24 x 24 pictures of a leaf swaying, for the image
    sequence anims/leaf.xml."""
    for i in range(4):
        c = Canvas(24, 24)
        turn = (i - 1.5) * 0.25
        u = (c.x - 12) * np.cos(turn) + (c.y - 12) * np.sin(turn)
        v = -(c.x - 12) * np.sin(turn) + (c.y - 12) * np.cos(turn)
        c.paint((u / 5.0) ** 2 + (v / 10.0) ** 2 <= 1, PALETTE["leaf"])
        c.paint((np.abs(u) < 0.7) & (np.abs(v) < 9), shade(PALETTE["leaf"], 0.7))
        save(c.image(), "textures/fx/leaf%d.png" % i)


def fx_descriptions():
    """The text descriptions that use the pictures above."""
    write_text("particles/sparkle.ini", """; A soft golden burst that rises and fades
[Default]
nEmission=60
fLifetime=-1
fParticleLifeMin=0.6
fParticleLifeMax=1.2
fDirection=0
fSpread=1.2
fSpeedMin=0.8
fSpeedMax=1.6
fGravityMin=1.5
fGravityMax=2.5
fSizeStart=0.5
fSizeEnd=0.15
fSizeVar=0.3
colColorStartR=0.95
colColorStartG=0.8
colColorStartB=0.56
colColorStartA=1
colColorEndR=0.88
colColorEndG=0.48
colColorEndB=0.37
colColorEndA=0
fColorVar=0.2
fAlphaVar=0.1
iDrawMode=1
ImageFile=textures/fx/particles
bUseRandomRect=1
TextureRect0=0,0,32,32
TextureRect1=32,0,32,32
SrcAreaSizeX=12
SrcAreaSizeY=6
SrcAreaType=2
""")
    write_text("particles/trail.ini", """; A short blue trail behind a moving emitter
[Default]
nEmission=40
fLifetime=-1
fParticleLifeMin=0.4
fParticleLifeMax=0.8
fDirection=3.1415927
fSpread=6.2831853
fSpeedMin=0.1
fSpeedMax=0.4
fSizeStart=0.35
fSizeEnd=0.05
fSizeVar=0.2
colColorStartR=0.6
colColorStartG=0.76
colColorStartB=0.85
colColorStartA=0.9
colColorEndR=0.24
colColorEndG=0.35
colColorEndB=0.5
colColorEndA=0
iDrawMode=0
ImageFile=textures/fx/particles
bUseRandomRect=0
TextureRect0=0,0,32,32
TextureRect1=32,32,32,32
SrcAreaType=0
""")
    write_text("particles/burst.xml", """<?xml version="1.0" encoding="utf-8"?>
<!-- A particle group: a trail behind the carried picture, sparkles in front. -->
<particles>
  <object particle="particles/trail.ini" x="0" y="0" z="-1" active="1"/>
  <object particle="particles/sparkle.ini" x="0" y="-4" z="0" active="1"/>
</particles>
""")
    write_text("anims/leaf.xml", """<?xml version="1.0" encoding="utf-8"?>
<!-- An image sequence: four leaf pictures swaying, six frames a second. -->
<sequence time="0.16" x="0" y="0">
  <item name="textures/fx/leaf0" x="0" y="0"/>
  <item name="textures/fx/leaf1" x="1" y="0"/>
  <item name="textures/fx/leaf2" x="2" y="1"/>
  <item name="textures/fx/leaf3" x="1" y="1"/>
</sequence>
""")
    write_text("anims/sparkle.ini", """; A sprite animation: the eight sparkle frames, held on the last one
[Main]
Sprite=Sparkle
X=4
Y=-2
NeverEnding=0
StayOnLast=1
Frames=0,1,2,3,4,5,6,7
FrameDelay=60
Scales=1,1.1,1.2,1.3,1.2,1.1,1,0.9
UseDeltaAngle=1
Angle=0
DrawAdditive=1
StartColor=fff2cc8f
EndColor=00e07a5f
ColorDelay=400
StartFrame=0

[Sparkle]
Image=textures/fx/sparkle_sheet
FrameWidth=16
FrameHeight=16
""")
    write_text("anims/flyer.xml", """<?xml version="1.0" encoding="utf-8"?>
<!-- A sparkle strip flying along the wave path with its particle group. -->
<mover filename="textures/fx/sparkle_sheet" frames="8" speed="0.06" cadrw="16" cadrh="16" tw="64" th="32"
       tr="wave" movetime="240" enablerotate="0" offx="0" offy="0" startagaintime="1" active="1">
  <object particle="particles/trail.ini" x="8" y="8" z="-1" active="1"/>
</mover>
""")


def demo_keyed():
    """Two 8 x 4 pictures whose left half is a colour marked transparent in
    the PNG itself (no alpha channel): one with a palette and a transparent
    index, one RGB with a transparent colour. The right half is opaque."""
    pal = Image.new("P", (8, 4))
    pal.putpalette(list(PALETTE["rose"]) + list(PALETTE["calm"]))
    for y in range(4):
        for x in range(8):
            pal.putpixel((x, y), 0 if x < 4 else 1)
    save(pal, "textures/demo/keyed_palette.png", transparency=0)
    rgb = Image.new("RGB", (8, 4))
    for y in range(4):
        for x in range(8):
            rgb.putpixel((x, y), PALETTE["rose"] if x < 4 else PALETTE["calm"])
    save(rgb, "textures/demo/keyed_rgb.png", transparency=PALETTE["rose"])
# ---------------------------------------------------------------- shadow and cursors


def shadow_sheet():
    """The full-screen shadow the screen changes fade through: plain black."""
    save(Image.new("RGB", (1366, 768), (0, 0, 0)), "textures/gui/sh1.png", optimize=True)


def polygon(x, y, pts):
    """Coverage of a closed polygon (even-odd test)."""
    inside = np.zeros(x.shape, dtype=bool)
    j = len(pts) - 1
    for i in range(len(pts)):
        (xi, yi), (xj, yj) = pts[i], pts[j]
        inside ^= ((yi > y) != (yj > y)) & (x < (xj - xi) * (y - yi) / (yj - yi + 1e-12) + xi)
        j = i
    return inside


def outlined(c, shape_fn, fill, edge=PALETTE["ink"], grow=1.5):
    """Paints a shape with a dark rim: the shape grown, then the shape."""
    c.paint(shape_fn(grow), edge)
    c.paint(shape_fn(0.0), fill)


def cursor_arrow():
    c = Canvas(32, 32)
    pts = [(2, 2), (2, 24), (8, 18.5), (12.5, 28), (16, 26.5), (11.5, 17.5), (19, 17.5)]

    def shape(g):
        if g == 0:
            return polygon(c.x, c.y, pts)
        return polygon(c.x, c.y, pts) | polygon(c.x - g, c.y - g, pts) | polygon(c.x + g, c.y + g, pts) \
            | polygon(c.x - g, c.y + g, pts) | polygon(c.x + g, c.y - g, pts)

    outlined(c, shape, PALETTE["panel"])
    save(c.image(), "cursors/default.png")


def cursor_hand(name, spot):
    c = Canvas(32, 32)

    def shape(g):
        finger = rounded_rect(c.x, c.y, 10 - g, 2 - g, 15 + g, 18, 2.5 + g)
        palm = rounded_rect(c.x, c.y, 7 - g, 12 - g, 24 + g, 29 + g, 5 + g)
        return finger | palm

    outlined(c, shape, PALETTE["panel"])
    for k in range(3):  # knuckle lines
        c.paint(rounded_rect(c.x, c.y, 15.5 + 3 * k, 13, 16.5 + 3 * k, 19, 0.5), PALETTE["stone"])
    if spot:
        c.paint(disc(c.x, c.y, 12.5, 4.5, 3.2), PALETTE["accent"], 0.9)
    save(c.image(), "cursors/%s.png" % name)


def cursor_drag():
    c = Canvas(32, 32)
    arrow = [(16, 1), (21, 7), (18, 7), (18, 14), (25, 14), (25, 11), (31, 16), (25, 21), (25, 18), (18, 18),
             (18, 25), (21, 25), (16, 31), (11, 25), (14, 25), (14, 18), (7, 18), (7, 21), (1, 16), (7, 11),
             (7, 14), (14, 14), (14, 7), (11, 7)]

    def shape(g):
        if g == 0:
            return polygon(c.x, c.y, arrow)
        return polygon(c.x, c.y, arrow) | polygon(c.x - g, c.y, arrow) | polygon(c.x + g, c.y, arrow) \
            | polygon(c.x, c.y - g, arrow) | polygon(c.x, c.y + g, arrow)

    outlined(c, shape, PALETTE["panel"])
    save(c.image(), "cursors/drag.png")


def cursor_text():
    c = Canvas(32, 32)

    def shape(g):
        stem = rounded_rect(c.x, c.y, 14.5 - g, 5 - g, 17.5 + g, 27 + g, 0.5)
        top = rounded_rect(c.x, c.y, 10 - g, 3 - g, 22 + g, 6 + g, 1)
        bottom = rounded_rect(c.x, c.y, 10 - g, 26 - g, 22 + g, 29 + g, 1)
        return stem | top | bottom

    outlined(c, shape, PALETTE["panel"])
    save(c.image(), "cursors/text.png")


def cursor_active():
    """Eight 32 x 32 frames of a turning ring of dots, four to a row."""
    c = Canvas(128, 64)
    for frame in range(8):
        ox, oy = 32 * (frame % 4) + 16, 32 * (frame // 4) + 16
        for dot in range(8):
            a = dot * np.pi / 4
            strength = 0.25 + 0.75 * ((dot - frame) % 8 == 0) + 0.35 * ((dot - frame) % 8 == 7)
            cx, cy = ox + 10 * np.sin(a), oy - 10 * np.cos(a)
            c.paint(disc(c.x, c.y, cx, cy, 3.6), PALETTE["ink"], min(1.0, strength))
            c.paint(disc(c.x, c.y, cx, cy, 2.4), PALETTE["accent"], min(1.0, strength))
    save(c.image(), "cursors/active.png")


def slider_parts():
    """The track and thumb of the interface's slider style."""
    c = Canvas(240, 12)
    c.paint(rounded_rect(c.x, c.y, 1, 2, 239, 11, 4.5), PALETTE["ink"], 0.25)
    # A sunken groove that reads on the paper-coloured panels.
    c.paint(rounded_rect(c.x, c.y, 1, 1, 238, 10, 4.5), PALETTE["stone"])
    c.paint(rounded_rect(c.x, c.y, 2, 2, 237, 9, 3.5), PALETTE["sky"])
    save(c.image(), "textures/gui/slidertrack.png")
    c = Canvas(24, 24)
    c.paint(disc(c.x, c.y, 12.5, 13.5, 10.5), PALETTE["ink"], 0.3)
    c.paint(disc(c.x, c.y, 12, 12, 10.5), PALETTE["accentdark"])
    c.paint(disc(c.x, c.y, 12, 12, 8.5), PALETTE["accent"])
    save(c.image(), "textures/gui/sliderthumb.png")


def shadow_and_cursors():
    shadow_sheet()
    slider_parts()
    cursor_arrow()
    cursor_hand("hand", False)
    cursor_hand("handspot", True)
    cursor_drag()
    cursor_text()
    cursor_active()


# ---------------------------------------------------------------- dialogs and widgets


def dialog_panel(name, w, h):
    """The background of the message boxes and the tutorial window."""
    c = Canvas(w, h)
    c.paint(rounded_rect(c.x, c.y, 5, 7, w - 1, h - 1, 16), PALETTE["ink"], 0.22)
    c.paint(rounded_rect(c.x, c.y, 1, 1, w - 6, h - 7, 16), PALETTE["paper"])
    c.paint(rounded_rect(c.x, c.y, 1, 1, w - 6, 40, 16) & rounded_rect(c.x, c.y, 1, 1, w - 6, h - 7, 16),
            PALETTE["calm"])
    c.paint(rounded_rect(c.x, c.y, 1, 1, w - 6, h - 7, 16) & ~rounded_rect(c.x, c.y, 3, 3, w - 8, h - 9, 14),
            PALETTE["ink"], 0.6)
    save(c.image(), "textures/gui/%s.png" % name)


def state_strip_button():
    """A button strip of four frames: normal, under the pointer, pressed, disabled."""
    w, h = 140, 40
    faces = [
        (shade(PALETTE["calm"], 1.15), PALETTE["calm"], 0),
        (shade(PALETTE["sky"], 1.05), PALETTE["sky"], 0),
        (PALETTE["calm"], shade(PALETTE["calm"], 0.8), 2),
        (PALETTE["stone"], shade(PALETTE["stone"], 0.9), 0),
    ]
    strip = Image.new("RGBA", (w, h * 4))
    for i, (top, bottom, sink) in enumerate(faces):
        c = Canvas(w, h)
        c.paint(rounded_rect(c.x, c.y, 1, 3, w - 1, h - 1, 10), PALETTE["ink"], 0.25)
        t = np.clip((c.y - 1) / (h - 5), 0, 1)[..., None]
        c.paint(rounded_rect(c.x, c.y, 1, 1 + sink, w - 1, h - 4 + sink, 10), np.array(top) * (1 - t) + np.array(bottom) * t)
        strip.paste(c.image(), (0, i * h))
    save(strip, "textures/gui/dlgbutton.png")


def check_box():
    """Three frames: empty, under the pointer, ticked."""
    s = 28
    strip = Image.new("RGBA", (s, s * 3))
    for i in range(3):
        c = Canvas(s, s)
        c.paint(rounded_rect(c.x, c.y, 2, 2, s - 2, s - 2, 5), PALETTE["ink"])
        c.paint(rounded_rect(c.x, c.y, 4, 4, s - 4, s - 4, 3), PALETTE["sky"] if i == 1 else PALETTE["paper"])
        if i == 2:
            tick = (np.abs((c.y - 17) + (c.x - 11)) < 2.2) & (c.x > 7) & (c.x < 12.5)
            tick |= (np.abs((c.y - 17) - (c.x - 11) * 1.6) < 2.6) & (c.x > 10.5) & (c.x < 21)
            c.paint(tick, PALETTE["accentdark"])
        strip.paste(c.image(), (0, i * s))
    save(strip, "textures/gui/checkbox.png")


def tutorial_arrow():
    """A fat arrow pointing down; the tutorial turns it as it needs."""
    c = Canvas(40, 48)
    shaft = (c.x > 13) & (c.x < 27) & (c.y > 2) & (c.y < 28)
    head = (c.y >= 26) & (c.y < 46) & (np.abs(c.x - 20) < (46 - c.y))
    c.paint(shaft | head, PALETTE["ink"])
    inner = (c.x > 15.5) & (c.x < 24.5) & (c.y > 4.5) & (c.y < 30)
    inner |= (c.y >= 28.5) & (c.y < 43) & (np.abs(c.x - 20) < (43 - c.y) * 0.86)
    c.paint(inner, PALETTE["accent"])
    save(c.image(), "textures/gui/arrow.png")


def image_widget_pictures():
    """The image widget's main and checked pictures: a small framed tile and its lit form."""
    for name, fill in (("tile", PALETTE["leaf"]), ("tilechecked", PALETTE["sun"])):
        c = Canvas(48, 48)
        c.paint(rounded_rect(c.x, c.y, 1, 1, 47, 47, 8), PALETTE["ink"])
        c.paint(rounded_rect(c.x, c.y, 4, 4, 44, 44, 6), fill)
        save(c.image(), "textures/gui/%s.png" % name)


def dialogs_and_widgets():
    dialog_panel("dialog", 440, 240)
    dialog_panel("tutorialpanel", 400, 170)
    dialog_panel("demopanel", 640, 480)
    state_strip_button()
    check_box()
    tutorial_arrow()
    image_widget_pictures()


def tool_lamp():
    """The oil lamp tool: its window picture (96 x 96), inventory icon and
    held picture (64 x 64), and its wick part (32 x 32)."""
    def lamp(size, glow):
        c = Canvas(size, size)
        k = size / 64.0
        if glow:
            r = np.hypot(c.x - 32 * k, c.y - 22 * k)
            c.paint(r < 20 * k, PALETTE["sun"], np.clip(1 - r / (20 * k), 0, 1) * 0.6)
        c.paint(rounded_rect(c.x, c.y, 16 * k, 30 * k, 48 * k, 54 * k, 6 * k), PALETTE["accent"])
        c.paint(rounded_rect(c.x, c.y, 12 * k, 50 * k, 52 * k, 58 * k, 3 * k), PALETTE["accentdark"])
        c.paint(rounded_rect(c.x, c.y, 28 * k, 22 * k, 36 * k, 30 * k, 2 * k), PALETTE["stone"])
        c.paint(disc(c.x, c.y, 32 * k, 17 * k, 4 * k), PALETTE["sun"])
        return c.image()
    save(lamp(96, True), "textures/tools/lamp/wnd.png")
    save(lamp(64, False), "textures/tools/lamp/inv.png")
    save(lamp(64, True), "textures/tools/lamp/fly.png")
    c = Canvas(32, 32)
    c.paint(rounded_rect(c.x, c.y, 13, 6, 19, 28, 2), PALETTE["paper"])
    c.paint(disc(c.x, c.y, 16, 6, 4), PALETTE["sun"])
    save(c.image(), "textures/tools/lamp/part.png")


def effect_pictures():
    """The hint and glint sparks: a soft four-point glint (64 x 64), a sheet
    of 32 x 32 cells with the rising spark in the cell at (32, 64), and the
    rolling dot, whose four 8-pixel columns carry the alpha values 0, 62, 63
    and 255 (so it also serves the alpha hit tests)."""
    c = Canvas(64, 64)
    dx, dy = np.abs(c.x - 32), np.abs(c.y - 32)
    r = np.hypot(dx, dy)
    c.paint(np.ones(r.shape, dtype=bool), PALETTE["panel"], np.clip(1 - r / 12, 0, 1))
    c.paint((dx * dy < 10) & (dx + dy < 30), PALETTE["panel"], np.clip(1 - (dx + dy) / 30, 0, 1))
    save(c.image(), "textures/effect/single_particle.png")
    c = Canvas(96, 96)
    dx, dy = np.abs(c.x - 48), np.abs(c.y - 80)
    c.paint((dx * dy < 5) & (dx + dy < 14), PALETTE["sun"])
    c.paint(disc(c.x, c.y, 48, 80, 4), PALETTE["panel"])
    save(c.image(), "textures/effect/particles.png")
    a = np.zeros((32, 32), dtype=np.uint8)
    for i, v in enumerate((0, 62, 63, 255)):
        a[:, i * 8:(i + 1) * 8] = v
    rgba = np.dstack([np.full((32, 32), 255, np.uint8)] * 3 + [a])
    save(Image.fromarray(rgba, "RGBA"), "textures/effect/adot_alpha.png")


# ---------------------------------------------------------------- scene objects


def scene_pictures():
    """The pictures of the scene object kinds: a cloud strip that tiles
    seamlessly left to right (512 x 128), four 64 x 64 frames of a turning
    pinwheel side by side, a morph pair (a closed bud and the open flower,
    64 x 64 each), the little lantern that hidden objects fade in, and a
    16 x 16 spark."""
    w, h = 512, 128
    c = Canvas(w, h)
    puffs = [(40, 78, 30), (78, 64, 38), (122, 80, 28), (196, 70, 24), (228, 58, 32), (262, 76, 22),
             (330, 84, 26), (366, 66, 34), (404, 80, 24), (470, 72, 28), (500, 84, 22)]
    soft = np.zeros(c.x.shape)
    for cx, cy, r in puffs:
        for shift in (-w, 0, w):
            d = np.hypot(c.x - cx - shift, (c.y - cy) * 1.25)
            soft = np.maximum(soft, np.clip((r - d) / 10.0, 0, 1))
    shade_y = np.clip((c.y - 40) / 70.0, 0, 1)[..., None]
    colour = np.array(PALETTE["panel"]) * (1 - shade_y) + np.array(PALETTE["sky"]) * shade_y * 0.6 + \
        np.array(PALETTE["panel"]) * shade_y * 0.4
    c.paint(soft > 0, colour, soft * 0.92)
    save(c.image(), "textures/scene/clouds.png")

    c = Canvas(256, 64)
    for i in range(4):
        ox = i * 64
        c.paint(rounded_rect(c.x, c.y, ox + 2, 2, ox + 62, 62, 8), PALETTE["paper"])
        base = i * np.pi / 8
        for b, name in enumerate(("accent", "calm", "sun", "leaf")):
            a = base + b * np.pi / 2
            px, py = c.x - ox - 32, c.y - 32
            # A blade: the half-disc beside the ray at angle a.
            along = px * np.cos(a) + py * np.sin(a)
            side = -px * np.sin(a) + py * np.cos(a)
            c.paint((np.hypot(along - 11, side - 6) < 11) & (side > 0), PALETTE[name])
        c.paint(disc(c.x, c.y, ox + 32, 32, 4), PALETTE["ink"])
    save(c.image(), "textures/scene/pinwheel.png")

    for name, open_ in (("bud", False), ("bloom", True)):
        c = Canvas(64, 64)
        c.paint(rounded_rect(c.x, c.y, 30, 34, 34, 62, 2), PALETTE["leaf"])
        if open_:
            for k in range(6):
                a = k * np.pi / 3
                c.paint(disc(c.x, c.y, 32 + 13 * np.cos(a), 26 + 13 * np.sin(a), 9), PALETTE["rose"])
            c.paint(disc(c.x, c.y, 32, 26, 7), PALETTE["sun"])
        else:
            c.paint((np.hypot((c.x - 32) * 1.6, c.y - 28) < 14), PALETTE["plum"])
            c.paint((np.hypot((c.x - 32) * 3.0, c.y - 24) < 8), PALETTE["rose"])
        save(c.image(), "textures/scene/%s.png" % name)

    c = Canvas(64, 64)
    c.paint(rounded_rect(c.x, c.y, 26, 4, 38, 12, 3), PALETTE["ink"])
    c.paint(rounded_rect(c.x, c.y, 16, 12, 48, 56, 8), PALETTE["accentdark"])
    c.paint(rounded_rect(c.x, c.y, 21, 17, 43, 51, 6), PALETTE["sun"])
    c.paint(disc(c.x, c.y, 32, 34, 6), PALETTE["panel"], 0.8)
    c.paint(rounded_rect(c.x, c.y, 12, 55, 52, 60, 2), PALETTE["ink"])
    save(c.image(), "textures/scene/hidden.png")

    c = Canvas(16, 16)
    dx, dy = np.abs(c.x - 8), np.abs(c.y - 8)
    r = np.hypot(dx, dy)
    c.paint(np.ones(r.shape, dtype=bool), PALETTE["sun"], np.clip(1 - r / 7, 0, 1))
    c.paint((dx * dy < 2) & (dx + dy < 8), PALETTE["panel"])
    save(c.image(), "textures/scene/spark.png")


# ---------------------------------------------------------------- game board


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
# ---------------------------------------------------------------- pockets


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

# ---------------------------------------------------------------- level result


def level_complete_pictures():
    """The level complete window: its back, the star and its empty place, the
    frames and backs of the three picture sizes, and the caption."""
    caption_picture("textures/loc/levelcompletetext.png", "Level complete")

    w, h = 680, 620
    c = Canvas(w, h)
    c.paint(rounded_rect(c.x, c.y, 6, 8, w - 1, h - 1, 22), PALETTE["ink"], 0.25)
    c.paint(rounded_rect(c.x, c.y, 1, 1, w - 7, h - 9, 22), PALETTE["paper"])
    c.paint(rounded_rect(c.x, c.y, 1, 1, w - 7, 56, 22) & rounded_rect(c.x, c.y, 1, 1, w - 7, h - 9, 22),
            PALETTE["calm"])
    c.paint(rounded_rect(c.x, c.y, 1, 1, w - 7, h - 9, 22) & ~rounded_rect(c.x, c.y, 4, 4, w - 10, h - 12, 19),
            PALETTE["ink"], 0.6)
    c.paint(rounded_rect(c.x, c.y, 150, 410, w - 156, 500, 30), PALETTE["sky"], 0.35)
    save(c.image(), "textures/gui/levelcomplete/back.png")

    c = Canvas(64, 64)
    c.paint(star(c.x, c.y, 32, 34, 30, 13), PALETTE["accentdark"])
    c.paint(star(c.x, c.y, 32, 34, 25, 10.5), PALETTE["sun"])
    c.paint(star(c.x, c.y, 28, 28, 9, 4), PALETTE["panel"], 0.55)
    save(c.image(), "textures/gui/levelcomplete/star.png")

    c = Canvas(64, 64)
    c.paint(star(c.x, c.y, 32, 34, 30, 13), PALETTE["stone"], 0.9)
    c.paint(star(c.x, c.y, 32, 34, 26, 11), PALETTE["paper"], 0.9)
    save(c.image(), "textures/gui/levelcomplete/starshape.png")

    for suffix, fw, fh in (("", 300, 230), ("big", 420, 320), ("big15", 460, 340)):
        c = Canvas(fw, fh)
        c.paint(rounded_rect(c.x, c.y, 0, 0, fw, fh, 12), PALETTE["panel"])
        c.paint(rounded_rect(c.x, c.y, 8, 8, fw - 8, fh - 8, 6), shade(PALETTE["paper"], 0.96))
        save(c.image(), "textures/gui/levelcomplete/frameback%s.png" % suffix)
        c = Canvas(fw, fh)
        outer = rounded_rect(c.x, c.y, 0, 0, fw, fh, 12)
        c.paint(outer & ~rounded_rect(c.x, c.y, 10, 10, fw - 10, fh - 10, 6), PALETTE["accentdark"])
        c.paint(rounded_rect(c.x, c.y, 3, 3, fw - 3, fh - 3, 10) & ~rounded_rect(c.x, c.y, 7, 7, fw - 7, fh - 7, 8),
                PALETTE["sun"])
        save(c.image(), "textures/gui/levelcomplete/frame%s.png" % suffix)


def board_help_pictures():
    """The hint trail's lightning spark strip (19 frames of 20 x 20), the cell
    glint strip (9 frames of 40 x 40) and the four frames of the combo badge."""
    sheet = Image.new("RGBA", (19 * 20, 20))
    for i in range(19):
        c = Canvas(20, 20)
        r = np.hypot(c.x - 10, c.y - 10)
        a = np.arctan2(c.y - 10, c.x - 10) + i * 0.5
        life = 1.0 - i / 19.0
        c.paint(np.ones(r.shape, dtype=bool), PALETTE["panel"], np.clip(1 - r / (3 + 6 * life), 0, 1))
        bolt = (np.abs(np.sin(a * 2)) < 0.25) & (r < 9.5 * (0.4 + 0.6 * life))
        c.paint(bolt, PALETTE["panel"], 0.9 * life + 0.1)
        sheet.paste(c.image(), (i * 20, 0))
    save(sheet, "textures/effect/particle_lightning.png")

    sheet = Image.new("RGBA", (9 * 40, 40))
    for i in range(9):
        c = Canvas(40, 40)
        # A bright band crossing the cell from its top-left to its bottom-right.
        band = np.abs((c.x + c.y) / 2 - i * 5)
        c.paint(rounded_rect(c.x, c.y, 1, 1, 39, 39, 5), PALETTE["panel"], np.clip(1 - band / 7, 0, 1) * 0.8)
        sheet.paste(c.image(), (i * 40, 0))
    save(sheet, "textures/items/cellblink.png")

    for i in range(4):
        w, h = 110, 72
        c = Canvas(w, h)
        grow = i * 1.5
        c.paint(rounded_rect(c.x, c.y, 6 - grow, 8 - grow, w - 4 + grow, h - 2 + grow, 22), PALETTE["ink"], 0.25)
        c.paint(rounded_rect(c.x, c.y, 4 - grow, 4 - grow, w - 6 + grow, h - 6 + grow, 22), PALETTE["sun"])
        c.paint(rounded_rect(c.x, c.y, 9 - grow, 9 - grow, w - 11 + grow, h - 11 + grow, 17), PALETTE["paper"])
        for k in range(3):
            c.paint(star(c.x, c.y, 20 + k * 11, 36 + (k % 2) * 4, 8 - k, 3.5 - k * 0.4), PALETTE["accent"],
                    0.6 + 0.13 * ((i + k) % 4))
        save(c.image(), "textures/effect/combo%d.png" % (i + 1))


def big_layout_picture(stem, rows, w=400, h=300):
    """The finished picture of one level at the big size: its cells as soft
    tiles in the picture's colours, centred on paper."""
    colours = [PALETTE[k] for k in ("rose", "leaf", "sky", "sun", "calm", "plum", "accent", "stone")]
    n_rows, n_cols = len(rows), max(len(r) for r in rows)
    size = min((w - 20) // n_cols, (h - 20) // n_rows)
    ox, oy = (w - size * n_cols) // 2, (h - size * n_rows) // 2
    c = Canvas(w, h, PALETTE["paper"])
    for r, line in enumerate(rows):
        for col, ch in enumerate(line):
            if ch.isdigit() and ch != "0":
                x0, y0 = ox + col * size, oy + r * size
                c.paint(rounded_rect(c.x, c.y, x0 + 1, y0 + 1, x0 + size - 1, y0 + size - 1, size * 0.18),
                        colours[(int(ch) - 1) % len(colours)])
    save(c.image(), "textures/biglayouts/%s.png" % stem)


def level_result_content():
    """The level result's pictures, its window and badge descriptions, the
    rewards and the terms they use."""
    level_complete_pictures()
    board_help_pictures()
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "layouts", "level01.txt")) as f:
        rows = [line.rstrip("\n") for line in f if line.strip() and not line.startswith("#")]
    big_layout_picture("level01", rows)

    write_text("ui/levelcomplete.xml", """<?xml version="1.0" encoding="UTF-8"?>
<!-- The level complete window: it falls from above to the centre and stays
     until a button closes it with its id (1 repeat, 2 main menu, 3 next
     level). The picture children come in three sizes; the game shows the set
     of the level's preview type. Star1..Star3 place the stars (centres);
     positions are inside the window. -->
<ui>
  <style name="dlgbutton" type="button" image="textures/gui/dlgbutton" states="4" font="body" color="FFF4F1EA"
         downtextoff="2" soundmouseenter="btnmouseenter" soundmousedown="btnmousedown"/>
  <object name="window" type="flywindow" image="textures/gui/levelcomplete/back" x="683" y="384" x1="683"
          y1="-330" x2="683" y2="1100" time="0.8" stay="-1"/>
  <object name="caption" type="imagetext" font="title" x="12" y="10" w="650" h="40" flags="0" color="FFF4F1EA"
          text="LevelCompleteCaption"/>
  <object name="imageback" type="image" x="190" y="120" w="300" h="230"/>
  <object name="image" type="image" x="200" y="130" w="280" h="210"/>
  <object name="imageframe" type="image" x="190" y="120" w="300" h="230"/>
  <object name="imagebackbig" type="image" x="130" y="75" w="420" h="320"/>
  <object name="imagebig" type="image" x="140" y="85" w="400" h="300"/>
  <object name="imageframebig" type="image" x="130" y="75" w="420" h="320"/>
  <object name="imagebackbig15" type="image" x="110" y="65" w="460" h="340"/>
  <object name="imagebig15" type="image" x="120" y="75" w="440" h="320"/>
  <object name="imageframebig15" type="image" x="110" y="65" w="460" h="340"/>
  <object name="Star1" type="rect" x="250" y="460" create="0"/>
  <object name="Star2" type="rect" x="337" y="450" create="0"/>
  <object name="Star3" type="rect" x="424" y="460" create="0"/>
  <object name="repeat" type="button" style="dlgbutton" x="80" y="530" text="LevelRepeat" id="1"/>
  <object name="mainmenu" type="button" style="dlgbutton" x="268" y="530" text="LevelMainMenu" id="2"/>
  <object name="nextlevel" type="button" style="dlgbutton" x="456" y="530" text="LevelNext" id="3"/>
</ui>
""")

    write_text("ui/combo.xml", """<?xml version="1.0" encoding="UTF-8"?>
<!-- The combo badge: four key frames; the game sets the time per frame so
     that one run lasts the badge's life, and holds the last one. -->
<sequence time="1.25">
  <item name="textures/effect/combo1"/>
  <item name="textures/effect/combo2"/>
  <item name="textures/effect/combo3"/>
  <item name="textures/effect/combo4"/>
</sequence>
""")

    write_text("rewards.xml", """<?xml version="1.0" encoding="UTF-8"?>
<!-- Achievements, one of each kind. Each is earned once per run, the first
     finished level at which its counter reaches "value". -->
<rewards>
  <reward type="scores" value="1000" hint="RewardScoresHint" hintcomplete="RewardScoresDone"
          image="textures/gui/star" imagenotget="textures/gui/stargrey" small="textures/gui/star" x="100" y="100"
          tipx="100" tipy="160"/>
  <reward type="pairs10" value="10" hint="RewardPairsHint" hintcomplete="RewardPairsDone"
          image="textures/gui/star" imagenotget="textures/gui/stargrey" small="textures/gui/star" x="180" y="100"
          tipx="180" tipy="160"/>
  <reward type="percent" value="50" hint="RewardPercentHint" hintcomplete="RewardPercentDone"
          image="textures/gui/star" imagenotget="textures/gui/stargrey" small="textures/gui/star" x="260" y="100"
          tipx="260" tipy="160"/>
  <reward type="removecolls" value="5" hint="RewardCollsHint" hintcomplete="RewardCollsDone"
          image="textures/gui/star" imagenotget="textures/gui/stargrey" small="textures/gui/star" x="340" y="100"
          tipx="340" tipy="160"/>
  <reward type="3stars" value="3" hint="Reward3StarsHint" hintcomplete="Reward3StarsDone"
          image="textures/gui/star" imagenotget="textures/gui/stargrey" small="textures/gui/star" x="420" y="100"
          tipx="420" tipy="160"/>
  <reward type="hint" value="5" hint="RewardNoHintHint" hintcomplete="RewardNoHintDone"
          image="textures/gui/star" imagenotget="textures/gui/stargrey" small="textures/gui/star" x="500" y="100"
          tipx="500" tipy="160"/>
  <reward type="shuffle" value="3" hint="RewardShuffleHint" hintcomplete="RewardShuffleDone"
          image="textures/gui/star" imagenotget="textures/gui/stargrey" small="textures/gui/star" x="580" y="100"
          tipx="580" tipy="160"/>
</rewards>
""")
    result_terms()


RESULT_TERMS = [
    ("LevelCompleteCaption", "Level complete"),
    ("LevelRepeat", "Play again"),
    ("LevelMainMenu", "Main menu"),
    ("LevelNext", "Next level"),
    ("RewardScoresHint", "Score 1000 points"),
    ("RewardScoresDone", "You scored 1000 points"),
    ("RewardPairsHint", "Fill ten runs in ten seconds"),
    ("RewardPairsDone", "Ten runs in ten seconds"),
    ("RewardPercentHint", "Earn stars on half of the pictures"),
    ("RewardPercentDone", "Stars on half of the pictures"),
    ("RewardCollsHint", "Finish five columns at once"),
    ("RewardCollsDone", "Five columns at once"),
    ("Reward3StarsHint", "Earn three stars three times"),
    ("Reward3StarsDone", "Three stars three times"),
    ("RewardNoHintHint", "Finish five pictures without a hint"),
    ("RewardNoHintDone", "Five pictures without a hint"),
    ("RewardShuffleHint", "Finish three pictures"),
    ("RewardShuffleDone", "Three pictures finished"),
]


def result_terms():
    """Adds the level result's rows to termins.xml once, before the end of its table."""
    import re

    path = os.path.join(ROOT, "termins.xml")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    rows = ""
    for key, value in RESULT_TERMS:
        row = ('   <Row><Cell><Data ss:Type="String">%s</Data></Cell>'
               '<Cell><Data ss:Type="String">%s</Data></Cell></Row>\n' % (key, value))
        if re.search(r">%s</Data>" % re.escape(key), text):
            text = re.sub(r'   <Row><Cell><Data ss:Type="String">%s</Data>.*\n' % re.escape(key), row, text)
        else:
            rows += row
    text = text.replace("  </Table>", rows + "  </Table>", 1)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    print("wrote termins.xml level result rows")



def main():
    panel()
    button("button", shade(PALETTE["accent"], 1.08), PALETTE["accent"])
    button("buttonlit", shade(PALETTE["accent"], 1.2), shade(PALETTE["accent"], 1.05))
    star_icon("star", PALETTE["sun"], PALETTE["accentdark"])
    star_icon("stargrey", PALETTE["paper"], PALETTE["stone"])
    heart()
    hint()
    clock()
    cross()
    cell()
    backdrop()
    demo_badge()
    demo_quad()
    demo_strip()
    demo_pair()
    fx_particles()
    fx_sparkle_sheet()
    fx_leaf_sequence()
    fx_descriptions()
    demo_keyed()
    shadow_and_cursors()
    dialogs_and_widgets()
    tool_lamp()
    effect_pictures()
    scene_pictures()
    board_pictures()
    pocket_pictures()
    level_result_content()


if __name__ == "__main__":
    main()
