"""Particle and animation pictures with the descriptions that use them, and the hint sparks."""

import numpy as np
from PIL import Image

from .common import PALETTE, Canvas, disc, rounded_rect, save, shade, write_text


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
