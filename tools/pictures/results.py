"""The level result: its pictures, window and badge descriptions, rewards and terms."""

import os

import numpy as np
from PIL import Image

from .common import PALETTE, ROOT, TOOLS, Canvas, rounded_rect, save, shade, star, write_terms, write_text
from .board import caption_picture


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
    # The tilesets' colours in their order, so the picture matches the board.
    colours = [PALETTE[k] for k in ("accent", "calm", "leaf", "sun", "rose", "plum")]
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
    with open(os.path.join(TOOLS, "layouts", "level01.txt")) as f:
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
    """Adds the level result's rows to termins.xml."""
    write_terms(RESULT_TERMS, "level result")
