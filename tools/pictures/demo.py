"""The demo pictures the graphics tests load: a PNG with alpha, an opaque quadrant picture, a frame
strip, a JPEG colour picture with its PNG mask and two colour-keyed PNGs.
"""

import numpy as np
from PIL import Image

from .common import PALETTE, Canvas, disc, rounded_rect, save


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
