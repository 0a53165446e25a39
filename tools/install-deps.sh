#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the game
# need. Runs apt-get directly as root, through sudo otherwise.
set -euo pipefail
packages=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libtinyxml2-dev
  libopenal-dev libogg-dev libvorbis-dev libtheora-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  python3
  python3-pil python3-numpy fonts-dejavu-core
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
run=()
if [ "$(id -u)" != 0 ]; then
  run=(sudo)
fi
"${run[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${run[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
