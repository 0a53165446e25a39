#!/usr/bin/python3
"""Draws Orvalle7's own small pictures by code: the interface pictures that
assets/resources.xml preloads, the board, effect, scene and cursor pictures,
the demo pictures the graphics tests load (a PNG with alpha, a frame strip,
an opaque quadrant picture, and a JPEG colour picture with its PNG mask), and
the scene kinds' test pictures below tests/kinds/data. Each family is a
module of tools/pictures/; the palette and the drawing helpers are in
tools/pictures/common.py.

Re-run from the repository root with Debian's Python (python3-pil and
python3-numpy):

    /usr/bin/python3 tools/make_pictures.py

It overwrites the files it makes; the output is deterministic, so an
unchanged tool gives unchanged files.
"""
from pictures import (board, collection, demo, effects, ghost_hunt, interface, kinds, mechanism, results, scene,
                      widgets)
from pictures.common import PALETTE, shade


def main():
    interface.panel()
    # Their captions are ink: at least 4.5:1 down to the face's bottom row.
    interface.button("button", shade(PALETTE["accent"], 1.1), shade(PALETTE["accent"], 1.02))
    interface.button("buttonlit", shade(PALETTE["accent"], 1.2), shade(PALETTE["accent"], 1.05))
    interface.star_icon("star", PALETTE["sun"], PALETTE["accentdark"])
    interface.star_icon("stargrey", PALETTE["paper"], PALETTE["stone"])
    interface.heart()
    interface.hint()
    interface.clock()
    interface.cross()
    interface.cell()
    interface.backdrop()
    interface.vignette()
    demo.demo_badge()
    demo.demo_quad()
    demo.demo_strip()
    demo.demo_pair()
    effects.fx_particles()
    effects.fx_sparkle_sheet()
    effects.fx_leaf_sequence()
    effects.fx_descriptions()
    demo.demo_keyed()
    widgets.shadow_and_cursors()
    widgets.dialogs_and_widgets()
    widgets.tool_lamp()
    effects.effect_pictures()
    scene.scene_pictures()
    board.board_pictures()
    board.pocket_pictures()
    ghost_hunt.ghost_hunt_pictures()
    kinds.kinds_pictures()
    results.level_result_content()
    mechanism.mechanism_pictures()
    collection.collection_kinds_pictures()


if __name__ == "__main__":
    main()
