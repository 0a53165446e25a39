"""The drawing helpers every picture tool shares: the palette, a supersampled canvas, coverage
shapes, and the writers that put pictures and texts below assets/ (or the kinds' test data).
"""
import os

import numpy as np
from PIL import Image

# The tools folder: the content lies beside it.
TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

ROOT = os.path.join(TOOLS, "..", "assets")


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


def write_text(relative, text):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="\n") as f:
        f.write(text)
    print("wrote", relative)


def polygon(x, y, pts):
    """Coverage of a closed polygon (even-odd test)."""
    inside = np.zeros(x.shape, dtype=bool)
    j = len(pts) - 1
    for i in range(len(pts)):
        (xi, yi), (xj, yj) = pts[i], pts[j]
        inside ^= ((yi > y) != (yj > y)) & (x < (xj - xi) * (y - yi) / (yj - yi + 1e-12) + xi)
        j = i
    return inside


KINDS_DATA = os.path.join(TOOLS, "..", "tests", "kinds", "data")


def save_kinds(img, relative):
    """The interactive kinds' test pictures go below tests/kinds/data."""
    path = os.path.join(KINDS_DATA, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path)
    print("wrote", os.path.join("tests/kinds/data", relative), img.size)


def write_terms(terms, what):
    """Writes each key's row into termins.xml: replaced where the key is
    already there, appended before the end of the table otherwise."""
    import re

    path = os.path.join(ROOT, "termins.xml")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    rows = ""
    for key, value in terms:
        value = value.replace("&", "&amp;").replace("<", "&lt;")
        row = ('   <Row><Cell><Data ss:Type="String">%s</Data></Cell>'
               '<Cell><Data ss:Type="String">%s</Data></Cell></Row>\n' % (key, value))
        pattern = r'   <Row><Cell><Data ss:Type="String">%s</Data>.*\n' % re.escape(key)
        if re.search(pattern, text):
            text = re.sub(pattern, lambda _m: row, text)
        else:
            rows += row
    text = text.replace("  </Table>", rows + "  </Table>", 1)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    print("wrote termins.xml %s rows" % what)
