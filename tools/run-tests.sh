#!/usr/bin/env bash
# Builds the game twice (plain, and with the address and undefined-behaviour
# sanitizers) and runs every test in both builds.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
cmake -S . -B build -G Ninja -DORV_WERROR=ON -DORV_BENCH=ON
cmake --build build -j "$jobs"
cmake -S . -B build-asan -G Ninja -DORV_WERROR=ON -DORV_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
cmake --build build-asan -j "$jobs"
status=0
(cd build && ctest --output-on-failure -j "$jobs") || status=1
(cd build-asan && ctest --output-on-failure -j "$jobs") || status=1
exit $status
