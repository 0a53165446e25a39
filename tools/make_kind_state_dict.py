#!/usr/bin/python3
"""Writes the dictionary of the kind_state fuzz target (fuzz/dict/kind_state.dict).

A kinds' room record holds strings as a 16-bit little-endian byte count and the
bytes, and numbers as little-endian int32 (times in thousandths) and int16.
The words are what the record's readers look names up by, from the fixture
rooms of tests/kinds/data/rooms: room and pocket names, the objects' ids and
names (with and without the room's picture folder), hint targets and picture
file names, each as the record stores a string; then the ends of the numbers
and the mark that opens the block of the places play gave objects.

Re-run from the source tree after changing the fixture rooms:
  /usr/bin/python3 tools/make_kind_state_dict.py
"""
import glob
import os
import struct
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ROOMS = os.path.join(ROOT, "tests", "kinds", "data", "rooms")
OUT = os.path.join(ROOT, "fuzz", "dict", "kind_state.dict")

# libFuzzer ignores dictionary words longer than this.
MAX_WORD = 64
# Attributes whose values a record may hold as a string.
NAMED = ("id", "name", "hint_on_show", "filename", "needed_image", "image", "tool")


def escape(data):
    out = []
    for b in data:
        if b in (0x22, 0x5C):
            out.append("\\" + chr(b))
        elif 0x20 <= b < 0x7F:
            out.append(chr(b))
        else:
            out.append("\\x%02x" % b)
    return '"' + "".join(out) + '"'


def record_string(text):
    data = text.encode("utf-8")
    return struct.pack("<H", len(data)) + data


def room_strings(path):
    root = ET.parse(path).getroot()
    common = root.find("Common")
    folder = common.get("folder", "") if common is not None else ""
    found = []
    if common is not None and common.get("name"):
        found.append(common.get("name"))
    for element in root.iter():
        for attribute in NAMED:
            value = element.get(attribute)
            if not value:
                continue
            found.append(value)
            # An object's picture is its name below the room's folder (or
            # textures/); the places' and tiles' pictures are below the folder.
            if attribute == "name" and element.tag == "object":
                found.append((folder or "textures/") + value)
            elif folder and attribute in ("filename", "needed_image", "image"):
                found.append(folder + value)
    return found


def numbers():
    rows = [
        ("int32 ends (also the uint32 counts of nested records), -1, 0 and 1; a time or"
         " coordinate past int is stored as an end", "<i", [-2147483648, 2147483647, -1, 0, 1]),
        ("int16 ends (string counts, small numbers)", "<h", [-32768, 32767, -1]),
        ("seconds and coordinates as thousandths: 1, -1, 0.5, 0.1, 360, 1366, 768, 3600",
         "<i", [1000, -1000, 500, 100, 360000, 1366000, 768000, 3600000]),
    ]
    lines = []
    for comment, form, values in rows:
        lines.append("# " + comment)
        lines += [escape(struct.pack(form, value)) for value in values]
    lines.append("# the block of the places play gave objects opens with int16 -1 and its version 1")
    lines.append(escape(struct.pack("<hh", -1, 1)))
    return lines


def main():
    words = []
    seen = set()
    for path in sorted(glob.glob(os.path.join(ROOMS, "*.xml"))):
        for text in room_strings(path):
            data = record_string(text)
            if data in seen or len(data) > MAX_WORD:
                continue
            seen.add(data)
            words.append(escape(data))
    lines = [
        "# Written by tools/make_kind_state_dict.py: the names in the kinds' fixture",
        "# rooms as a record stores a string (16-bit count, bytes), then numbers.",
    ]
    lines += words
    lines += numbers()
    with open(OUT, "w", encoding="ascii") as f:
        f.write("\n".join(lines) + "\n")
    print("%s: %d words" % (os.path.relpath(OUT, ROOT), sum(1 for l in lines if not l.startswith("#"))))


if __name__ == "__main__":
    main()
