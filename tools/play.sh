#!/usr/bin/env bash
# Installs what is missing, builds the release game and runs it on its built-in
# content with the given options (--help lists them). What the installation and
# the build print goes to stderr, so stdout carries only the game's own output
# (a play's one line of JSON).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/install-packages.sh" >&2
cd "$root"
cmake --preset release -DVURN_BUILD_TESTS=OFF -DVURN_BUILD_BENCH=OFF >/dev/null
cmake --build --preset release --target vurn >&2
exec "$root/build/release/app/vurn" "$@"
