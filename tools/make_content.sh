#!/usr/bin/env bash
# Re-makes every generated file of the bundled content, in order: pictures,
# puzzle layouts and catalogue, scene levels, screens and their texts, fonts,
# sounds and videos, the path table, the fuzz seeds and the kinds' record
# dictionary. Each tool writes the same bytes for the same input, so on a
# clean clone `git status` stays clean. Needs Debian's python3-pil, python3-numpy, fonts-dejavu-core and,
# for the sound and video tool, libogg-dev, libvorbis-dev and libtheora-dev.
set -euo pipefail
cd "$(dirname "$0")/.."
py=/usr/bin/python3
tools_build=${ORV_TOOLS_BUILD:-build-tools}

$py tools/make_pictures.py
$py tools/make_layout_content.py
$py tools/make_puzzle_content.py
$py tools/make_scene_levels.py
$py tools/make_screens.py
$py tools/make_fonts.py

# The C++ tools: the sound and video maker (built only on request) and the
# path table writer (built with the game).
cmake -S . -B "$tools_build" -G Ninja -DORV_TOOLS=ON > /dev/null
cmake --build "$tools_build" -j3 --target make_media make_trajectories
"$tools_build"/tools/make_media .
"$tools_build"/make_trajectories tools/trajectories.txt assets/trajectories.dat

# The fuzz seeds copy bundled files, so they come last; the save readers'
# seeds come from the game's own save code.
$py tools/make_fuzz_inputs.py
$py tools/make_kind_state_dict.py
cmake --build "$tools_build" -j3 --target orv_fuzz_seeds
"$tools_build"/fuzz/orv_fuzz_seeds fuzz/corpus
