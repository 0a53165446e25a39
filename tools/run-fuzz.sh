#!/usr/bin/env bash
# Builds the fuzz targets with clang (address, undefined and fuzzer
# sanitizers) and runs one of them for a while:
#   bash tools/run-fuzz.sh TARGET [SECONDS] [libFuzzer options...]
# TARGET is a file name of fuzz/targets/ without .cpp; SECONDS defaults to 600.
# The committed seeds of fuzz/corpus/TARGET are read, never written: new
# inputs go to build-fuzz/corpus/TARGET, findings to build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: tools/run-fuzz.sh TARGET [SECONDS] [libFuzzer options...]}
seconds=${2:-600}
shift $(($# < 2 ? $# : 2))
if [[ ! -f fuzz/targets/$target.cpp ]]; then
  echo "no such target: $target (see fuzz/targets/)" >&2
  exit 1
fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DORV_FUZZ=ON -DORV_TESTS=OFF > /dev/null
cmake --build build-fuzz -j 4 --target "orv_fuzz_$target"
# Absolute paths: the target works in a private folder of its own.
here=$(pwd)
mkdir -p "build-fuzz/corpus/$target" build-fuzz/findings
options=(-max_total_time="$seconds" -artifact_prefix="$here/build-fuzz/findings/$target-" -print_final_stats=1)
if [[ -f fuzz/dict/$target.dict ]]; then
  options+=(-dict="$here/fuzz/dict/$target.dict")
fi
exec "$here/build-fuzz/fuzz/orv_fuzz_$target" "${options[@]}" "$@" "$here/build-fuzz/corpus/$target" \
  "$here/fuzz/corpus/$target"
