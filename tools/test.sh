#!/usr/bin/env bash
# Installs what is missing, builds everything (tests and benchmarks) and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/install-packages.sh"
cd "$root"
cmake --preset dev >/dev/null
cmake --build --preset dev
ctest --preset dev "$@"
