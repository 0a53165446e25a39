#!/usr/bin/python3
"""Writes the seed corpora of the fuzz targets (fuzz/corpus/<target>/) that do
not come from the save code: copies of bundled assets, small well-formed
examples, and the small hostile files that once broke a reader.

Re-run from the source tree:  /usr/bin/python3 tools/make_fuzz_inputs.py
The seeds of the save readers are written by the game's own save code:
  cmake --build build --target orv_fuzz_seeds && build/fuzz/orv_fuzz_seeds fuzz/corpus
"""
import os
import shutil
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CORPUS = os.path.join(ROOT, "fuzz", "corpus")


def write(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def asset(relative):
    with open(os.path.join(ROOT, "assets", relative), "rb") as f:
        return f.read()


def utf16(text):
    return b"\xff\xfe" + text.encode("utf-16-le")


# PNG pieces ----------------------------------------------------------------

def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def png_claiming(width, height, idat=b""):
    head = b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    if idat:
        head += png_chunk(b"IDAT", idat)
    return head + png_chunk(b"IEND", b"")


def jpeg_claiming(width, height):
    return (b"\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00"
            + b"\xff\xc0\x00\x0b\x08" + struct.pack(">HH", height, width) + b"\x01\x01\x11\x00\xff\xd9")


def bmp_claiming(width, height):
    out = bytearray(179)
    out[0:2] = b"BM"
    struct.pack_into("<I", out, 2, 179)
    struct.pack_into("<I", out, 10, 54)
    struct.pack_into("<IiiHH", out, 14, 40, width, height, 1, 24)
    return bytes(out)


def pair(colour, mask, require_both):
    return bytes([1 if require_both else 0]) + struct.pack(">H", len(colour)) + colour + mask


# Font descriptions -----------------------------------------------------------

def font_corpus():
    t = "font_description"
    write(t, "body.txt", asset("fonts/body.txt"))
    write(t, "title.txt", asset("fonts/title.txt"))
    write(t, "worked_example.txt",
          "CreateLayer Main;\nLayerSetImage Main 'body.png';\nDefine Chars ('A', 'B', 'C');\n"
          "CreateHorzSpanRectList Boxes (0 0 0 20) (10 12 11);\nLayerSetImageMap Main Chars Boxes;\n"
          "LayerSetCharWidths Main Chars (10 12 11);\nLayerSetAscent Main 16;\nSetDefaultPointSize 20;\n"
          "CreateLayerFrom Shadow Main;\nLayerSetOffset Shadow (1 1);\nLayerSetColorMult Shadow (0 0 0 0.5);\n"
          "LayerSetBaseOrder Shadow -1;\nLayerRequireTags Shadow ('bold');\nLayerPointRange Main 10 30;\n"
          "LayerSetKerningPairs Main ('AB' 'BC') (-1 2);\nSetCharMap ('a') ('A');\n"
          "LayerSetCharOffsets Main ('A') ((0 -2));\nLayerSetCharOrders Main ('A' 'B') (3 4);\n"
          "LayerSetPointSize Shadow 20;\nLayerSetSpacing Main 1;\nLayerSetDrawMode Main 1;\n")
    # Once a stack overflow: 28,000 nested lists.
    write(t, "deep_nesting.txt", "CreateLayer L;\nDefine A " + "(" * 28000 + ";\n")
    # Once 2^24 elements from 516 bytes: each definition doubles the last.
    lines = ["Define A0 (1 1);"] + ["Define A%d (A%d A%d);" % (i, i - 1, i - 1) for i in range(1, 25)]
    write(t, "doubling.txt", "\n".join(lines) + "\n")
    # Once 500 MB from 12 KB: layers touching one character in each page.
    text = ""
    for layer in range(8):
        chars = " ".join("'%s'" % chr(page << 8 | 0x41) for page in range(1, 256, 2)
                         if not 0xD8 <= page <= 0xDF)
        text += "CreateLayer L%d;\nLayerSetCharWidths L%d (%s) (%s);\n" % (
            layer, layer, chars, " ".join("1" for _ in chars.split()))
    write(t, "pages_and_layers.txt", utf16(text))
    # Kerning pairs into many pages from many first characters.
    firsts = [chr(c) for c in range(0x100, 0x120)]
    pairs = ["'%s%s'" % (f, chr(p << 8 | 0x30)) for f in firsts for p in range(1, 256, 8) if not 0xD8 <= p <= 0xDF]
    write(t, "kerning_tables.txt", utf16(
        "CreateLayer L;\nLayerSetCharWidths L (%s) (%s);\nLayerSetKerningPairs L (%s) (%s);\n" % (
            " ".join("'%s'" % f for f in firsts), " ".join("1" for _ in firsts),
            " ".join(pairs), " ".join("1" for _ in pairs))))


# XML readers -----------------------------------------------------------------

def xml_corpus():
    write("termins_xml", "termins.xml", asset("termins.xml"))
    write("termins_xml", "formatted.xml",
          '<?xml version="1.0"?>\n<Workbook><Worksheet><Table>\n'
          '<Row><Cell><Data>Hello</Data></Cell><Cell><Data>Hi#there</Data></Cell></Row>\n'
          '<Row><Cell><Data>Rich</Data></Cell><Cell><ss:Data><Font>bold</Font></ss:Data></Cell></Row>\n'
          '<Row><Cell><Data>Lonely</Data></Cell></Row>\n<Row/>\n</Table></Worksheet></Workbook>\n')
    write("preload_xml", "resources.xml", asset("resources.xml"))
    write("preload_xml", "odd_names.xml",
          '<resources><item name="textures/demo/pair.jpg"/><item name="textures/demo/pair"/>'
          '<item name=""/><item/><item name="/"/><item name="textures/missing"/></resources>\n')
    write("font_registry_xml", "fonts.xml", asset("fonts.xml"))
    write("font_registry_xml", "repeated_ids.xml",
          '<fonts><font id="a" name="fonts/body.txt"/><font id="a" name="fonts/title.txt"/>'
          '<font name="fonts/missing.txt"/><font id="b"/></fonts>\n')
    write("xml_attributes", "main.xml", asset("main.xml"))
    # Once signed overflow in the sum parser behind every integer attribute.
    write("xml_attributes", "int_overflow.xml",
          '<e x="2147483647+1" y="-2147483647-2" angle="99999999999" tcx="-2147483648-1" tcy="1+2+3">'
          '<p v="2147483647+1,-2147483647-2; 1,2" c="80FF0000" q="1.2.3.4" f="0.25" l="0.5;2"/></e>\n')
    write("xml_attributes", "image.xml",
          '<image filename="textures/demo/badge" x="10-3" y="0.5" angle="90" alpha="0.5" visible="1" '
          'trancex="2" trancey="-2" scx="2" scy="1.5" tcx="4" tcy="4" additive="true" color="255.0.0.128"/>\n')


# INI files -------------------------------------------------------------------

def ini_corpus():
    write("ini_file", "emitter.ini",
          "; particles of the hint button\r\n[emitter]\r\nrate=30\r\nlife = 1.5\r\ncolor=FF8800\r\n"
          "[sprite]\r\nframes=8\r\nimage=textures/demo/strip\r\n; last\r\nflag\r\n")
    write("ini_file", "odd_lines.ini",
          "before=ignored\n[ fx ]\nkey = value\na=b=c\n[a=b]\nx=;not a comment\n[fx]\nkey=again\n"
          "hex=zz\nint=12abc\n[unclosed\nv=[x\n")


# Pictures --------------------------------------------------------------------

def picture_corpus():
    for name in ("textures/demo/badge.png", "textures/demo/quad.png", "textures/demo/pair.png",
                 "textures/gui/cell.png"):
        write("picture_png", os.path.basename(name), asset(name))
    # Once 13.6 s and 3.5 GB in the decoder: 69 bytes claiming 30000 x 30000.
    write("picture_png", "claims_30000x30000.png", png_claiming(30000, 30000, zlib.compress(b"\0" * 4)))
    write("picture_png", "claims_16385x1.png", png_claiming(16385, 1))
    write("picture_png", "header_only.png", png_claiming(2, 2)[:20])
    write("picture_png", "bmp_named_png.png", bmp_claiming(50, 3811349))
    write("picture_jpeg", "pair.jpg", asset("textures/demo/pair.jpg"))
    write("picture_jpeg", "backdrop.jpg", asset("textures/menu/backdrop.jpg"))
    write("picture_jpeg", "claims_60000x60000.jpg", jpeg_claiming(60000, 60000))
    write("picture_jpeg", "no_frame_header.jpg", b"\xff\xd8\xff\xda\x00\x02\xff\xd9")
    colour = asset("textures/demo/pair.jpg")
    mask = asset("textures/demo/pair.png")
    write("mask_pair", "pair_both.bin", pair(colour, mask, True))
    write("mask_pair", "mask_only.bin", pair(b"", mask, False))
    # Once 5.7 s and 1.1 GB: a 179-byte BMP given as the mask.
    write("mask_pair", "bmp_mask.bin", pair(colour, bmp_claiming(50, 3811349), False))
    write("mask_pair", "sizes_differ.bin", pair(colour, asset("textures/demo/quad.png"), True))


def puzzle_corpus():
    """The puzzle's description readers: the bundled files and a few odd ones."""
    write("puzzle_settings_xml", "bundled_settings.xml", asset("settings.xml"))
    write("puzzle_settings_xml", "odd_values.xml",
          '<s hintmin="x"><settings hintrecharge="-5"><time time="1e40" type="-1"/></settings><settings/>'
          '<baseovercolor color="zz"/><overcolor color="1.2.3.4"/></s>')
    write("stages_xml", "bundled_stages.xml", asset("stages.xml"))
    write("stages_xml", "odd_levels.xml",
          '<r><frames><frame/></frames><stages folder="/"><stage><level filename="   " stars=";;;;;; ,;a"'
          ' secretidx="2147483647" backidx="-2147483648"/><level type="m3"/><level type="??"/></stage><back/>'
          '</stages><stagesusual><stage/></stagesusual><secrets><level secretpoints="1;;2,3;x,y"/></secrets></r>')
    write("tileset_xml", "bundled_basic.xml", asset("tilesets/basic.xml"))
    write("tileset_xml", "bundled_list.xml", asset("tilesets/tilesets.xml"))
    write("tileset_xml", "self_naming.xml",
          '<t colors="-1" numbers=",,,"><tile type="-9" sprite="tilesets/basic"/>'
          '<tileset path="tilesets/basic.xml" name="basic" preview=""/><numbershapes/></t>')
# Animations and motion paths -------------------------------------------------

# The first byte of an anim_xml input chooses the reader (see its target).
STRIP, TIMED_STRIP, SEQUENCE, PARTICLES, MOVER, GENERATOR = range(6)


def anim_corpus():
    write("trajectories_dat", "trajectories.dat", asset("trajectories.dat"))
    one_path = struct.pack("<i", 1) + struct.pack("<i", 3) + b"arc".ljust(20, b"\0")
    for x, y in ((0, 0), (40, -20), (80, 0)):
        one_path += struct.pack("<ii5f", x, y, 1.0, 0.0, 1.0, 1.0, 0.0)
    write("trajectories_dat", "one_arc.dat", one_path)
    write("trajectories_dat", "count_beyond_data.dat", struct.pack("<ii", 1000000, 2000000000) + b"x" * 20)
    write("trajectories_dat", "single_knot.dat",
          struct.pack("<ii", 1, 1) + b"dot".ljust(20, b"\0") + struct.pack("<ii5f", 5, 5, 1, 0, 1, 1, 0))

    # Once signed overflow when the path was shifted: knots at both ends of the int range.
    extreme = struct.pack("<ii", 1, 2) + b"far".ljust(20, b"\0")
    for x, y in ((-2147483648, 384), (2147483647, 2147483647)):
        extreme += struct.pack("<ii5f", x, y, 1.0, 0.0, 1.0, 1.0, 0.0)
    write("trajectories_dat", "knot_at_int_min.dat", extreme)

    write("particle_ini", "sparkle.ini", asset("particles/sparkle.ini"))
    write("particle_ini", "trail.ini", asset("particles/trail.ini"))
    write("particle_ini", "areas.ini",
          "[Default]\nnEmission=100000\nfLifetime=0.5\nSrcAreaType=4\nSrcAreaSizeX=20\nSrcAreaSizeY=10\n"
          "fRadialAccelMin=-3\nfTangentialAccelMax=2\nfSpinStart=1\nfSpinVar=1\nbRelative=1\n"
          "TextureRect0=0,0,0,0\nTextureRect1=-5,-5,999999,999999\nbUseRandomRect=0\n")
    write("sprite_ini", "sparkle.ini", asset("anims/sparkle.ini"))
    write("sprite_ini", "lists.ini",
          "[Main]\nSprite=S\nFrames=3,2,1,-1,99999\nFrameDelays=10,0,-5\nAngles=1,2\nColors=ff00ff00,zz\n"
          "RandomAngle=1\nNeverEnding=1\nStartFrame=-7\n[S]\nImage=textures/fx/sparkle_sheet\n"
          "FrameWidth=0\nFrameHeight=-3\n")

    flyer, leaf, burst = asset("anims/flyer.xml"), asset("anims/leaf.xml"), asset("particles/burst.xml")
    for name, kind, data in (("flyer", MOVER, flyer), ("flyer", STRIP, flyer), ("leaf", SEQUENCE, leaf),
                             ("leaf", MOVER, leaf), ("burst", PARTICLES, burst)):
        write("anim_xml", "%s_%d.xml" % (name, kind), bytes([kind]) + data)
    # Once a float-to-int overflow: a sequence placed beyond the int range.
    write("anim_xml", "sequence_at_int_max.xml", bytes([SEQUENCE]) +
          b'<sequence time="0.1" x="99999999999999" y="0"><item name="textures/fx/leaf0" x="2147483647" '
          b'y="-2147483648"/></sequence>')
    # A strip counting fewer than no frames.
    write("anim_xml", "strip_of_int_min_frames.xml", bytes([STRIP]) +
          b'<strip frames="-5555555555555" speed="0" cadrw="16" cadrh="16"/>')
    write("anim_xml", "timed_strip.xml", bytes([TIMED_STRIP]) +
          b'<strip filename="textures/fx/sparkle_sheet" frames="8" cadrw="16" cadrh="16" tw="64" th="32" '
          b'ctime="0.1,0.2,0,-1,0.05" startcadr="3" additive="1" centerx="8" centery="8"/>')
    write("anim_xml", "straight_mover.xml", bytes([MOVER]) +
          b'<mover filename="textures/fx/sparkle_sheet" frames="0" cadrw="0" cadrh="16" trtype="1" '
          b'points="0,0;10,10;10,10;30,0;5,5" movetime="0.2,0.3" delayafter="0.1" startagaintime="0.5"/>')
    write("anim_xml", "generator.xml", bytes([GENERATOR]) +
          b'<gen time="0.5" duration="0.2" delay="0.1" delayduration="0.4" count="-1" play="1" id="3"/>')


# Sounds and video --------------------------------------------------------------

def media_corpus():
    def media(name):
        with open(os.path.join(ROOT, "tests", "media", "data", name), "rb") as f:
            return f.read()
    for name in ("short.ogg", "stereo.ogg", "empty.ogg"):
        write("vorbis_ogg", name, media(name))
    write("vorbis_ogg", "truncated.ogg", media("short.ogg")[:1500])
    # The stream manager's reading: whole files (looped, so their end
    # rewinds them), one without samples, and one cut inside its audio.
    for name in ("short.ogg", "stereo.ogg", "empty.ogg"):
        write("stream_ogg", name, media(name))
    write("stream_ogg", "cut_in_audio.ogg", media("stereo.ogg")[:4000])
    for name in ("clip.ogv", "alpha.ogv", "headers.ogv"):
        write("theora_ogv", name, media(name))
    write("theora_ogv", "truncated.ogv", media("clip.ogv")[:2000])
    # Once a picture read before the decoder had given a frame: headers, then
    # a data page whose packets all fail to decode.
    clip = media("clip.ogv")
    write("theora_ogv", "no_frame_decoded.ogv", media("headers.ogv") + clip[len(clip) // 2:len(clip) // 2 + 200])
    write("sounds_xml", "sounds.xml", asset("sounds.xml"))
    write("sounds_xml", "odd_entries.xml",
          '<sounds><music id="m" name="sounds/none" loop="-1" volume="9"/><music1/>'
          '<sound id="" name=""/><sound id="a" name="sounds/mistake" volume="-1"/>'
          '<sound id="a" name="sounds/complete"/><voice id="v" name="../sounds/voicehello"/></sounds>')


# Ui descriptions and cursors -------------------------------------------------

def ui_corpus():
    write("ui_xml", "interface.xml", asset("ui/interface.xml"))
    write("ui_xml", "every_type.xml",
          "<ui><style name=\"t\" type=\"text\" font=\"body\" color=\"zz\"/>"
          "<style name=\"b\" type=\"button\" states=\"-4\"/><style name=\"s\" type=\"slider\"/>"
          "<style name=\"t\" type=\"text\"/><style type=\"unknown\"/>"
          + "".join("<object name=\"o%d\" type=\"%s\" style=\"%s\" rect=\"0.5.0.5.-1.2147483647\"/>"
                    % (i, kind, style) for i, (kind, style) in enumerate((
                        ("image", ""), ("button", "b"), ("hintbox", ""), ("backbox", ""), ("taskbox", ""),
                        ("listbox", ""), ("toolholder", ""), ("regenerbutton2", "b"), ("text", "t"),
                        ("imagetext", "t"), ("tutorialwindow", ""), ("tutorial", ""), ("window", ""),
                        ("flywindow", ""), ("slider", "s"), ("edit", "t"), ("rect", ""), ("", "missing"),
                        ("regenervideobutton2", "b"), ("lockinterfbtn", ""), ("textselectuser", "t"),
                        ("nosuchtype", "")))) + "</ui>")
    write("cursors_xml", "cursors.xml", asset("cursors.xml"))
    write("cursors_xml", "odd_cursors.xml",
          '<set><cursors><cursor name="default" filename="cursors/active.png" rect="0,0,32,32" hotspot="-5,99" '
          'frames="100000" speed="0"/><cursor name="x" filename="cursors/none.png" system="1"/>'
          '<cursor filename="cursors/hand.png" rect="30,30,-4,0" frames="-1"/></cursors><cursors/></set>')


def room_corpus():
    # The menu's room and rooms like the ones the room tests read: shared
    # effectors, anim files with and without their objects, pockets inside
    # pockets, action lists, global tools and damaged keys.
    write("room_xml", "mainmenu.xml", asset("mainmenu.xml"))
    write("room_xml", "shared_effector.xml",
          '<room><Common name="hall"/><Objects><object id="a" effector="e1"><object id="b" effector="e1"/>'
          '</object><object id="c" effector="e1"/></Objects><effector name="e1"><key id="x" time="0" value="1"/>'
          '<key id="x" time="1" value="2"/></effector><effector type="cadr" name="e1"/></room>')
    write("room_xml", "anim_files.xml",
          '<room><Common name="hall" animfiles="scenes/backdrop.xml,missing.xml,scenes/backdrop.xml"/><Objects>'
          '<object type="animfile" id="f1"/><object type="nosuchword" id="gone"/><object id="plain"/></Objects>'
          '</room>')
    write("room_xml", "pockets.xml",
          '<room><Common name="hall" folder="f/" settoolstoopenpocketauto="1" cliprect="0.0.100.-5"/><Objects>'
          '<object id="door" pocket="box" x="10" y="10" w="50" h="50" checkonlybounds="1"/></Objects><pockets>'
          '<pocket name="box" boxobj="nothere" effector="nosuch" frame="x"><object id="lid" x="40" y="50" w="60" '
          'h="70" tool="key"/><pocket name="inner"><object id="gem"/><pocket name="box"/></pocket></pocket>'
          '</pockets></room>')
    write("room_xml", "lists.xml",
          '<room><Common name="hall" unlockshow="a;b;;c" lockshide="x.y.z.w" statesshow="s.1;s" '
          'flagsshow="f.500.t;g.-1;h.99999999999" tasksshow="t1,t2" taskshide="t3" freeze="1" music="m" '
          'AnywayStartMusicAfterShowCount="-3" connectedroomsformap="hall,hall"/><Objects><object id="a" '
          'unlockafterclick="k;w" room="hall" tools="lamp"/></Objects><globaltools><tools><tool id="lamp"/>'
          '</tools></globaltools><tools><tool id="key"/></tools><itemtofind id="i" name="x"/></room>')
    write("room_xml", "empty.xml", "<room/>")


def rewards_corpus():
    """The rewards: the bundled file, and kinds, values and pictures that are
    odd, missing or unknown."""
    write("rewards_xml", "bundled_rewards.xml", asset("rewards.xml"))
    write("rewards_xml", "odd_rewards.xml",
          '<r><reward type="Scores" value="1"/><reward value="2"/><reward type="percent" value="-5"/>'
          '<reward type="percent" value="99999999999999"/><reward type="pairs10" value="0" x="a" y=""/>'
          '<reward type="hint" image="nosuch" imagenotget="" small="../../x"/><other type="scores"/>'
          '<reward type="3stars" value="2147483647"><reward type="shuffle"/></reward></r>')
    write("rewards_xml", "no_root.xml", '<?xml version="1.0"?>')


def map_slides_corpus():
    """The map's slide shows: every bundled list, and lists that are empty,
    too long, or odd in their pictures and places."""
    shutil.rmtree(os.path.join(CORPUS, "map_slides_xml"), ignore_errors=True)
    folder = os.path.join(ROOT, "assets", "map")
    for name in sorted(os.listdir(folder)):
        if name.endswith("slides.xml"):
            write("map_slides_xml", "bundled_" + name, asset("map/" + name))
    write("map_slides_xml", "one_slide.xml", '<slides><image image="textures/map/slides/stage1a"/></slides>')
    write("map_slides_xml", "odd_slides.xml",
          '<slides><image/><image image="" x="1e40" y="-2147483649" centered="maybe"/>'
          '<image image="nosuch" x="2147483647" y="-2147483648" centered="1"/><picture image="x"/>'
          '<image image="../../slides"><image image="textures/map/slides/stage2a"/></image></slides>')
    write("map_slides_xml", "too_many.xml",
          "<slides>" + '<image image="textures/map/slides/stage3b" x="9" y="9"/>' * 70 + "</slides>")
    write("map_slides_xml", "no_root.xml", '<?xml version="1.0"?>')


def main():
    map_slides_corpus()
    room_corpus()
    for target in ("font_description", "termins_xml", "preload_xml", "font_registry_xml", "xml_attributes",
                   "ini_file", "picture_png", "picture_jpeg", "mask_pair", "puzzle_settings_xml", "stages_xml",
                   "tileset_xml", "trajectories_dat", "particle_ini", "sprite_ini", "anim_xml", "vorbis_ogg", "stream_ogg",
                   "theora_ogv", "sounds_xml", "ui_xml", "cursors_xml", "rewards_xml"):
        shutil.rmtree(os.path.join(CORPUS, target), ignore_errors=True)
    rewards_corpus()
    font_corpus()
    xml_corpus()
    ini_corpus()
    picture_corpus()
    puzzle_corpus()
    anim_corpus()
    media_corpus()
    ui_corpus()


if __name__ == "__main__":
    main()
