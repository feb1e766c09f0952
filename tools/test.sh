#!/usr/bin/env bash
# Installs what is missing, builds everything (tests and benchmarks) and runs every
# test, then builds the fuzz targets (clang, fuzz preset) so they keep compiling;
# tools/fuzz.sh runs them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/install-packages.sh"
cd "$root"
cmake --preset dev >/dev/null
cmake --build --preset dev
ctest --preset dev "$@"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
