#!/usr/bin/env bash
# Installs what is missing, builds the release game and runs it on its built-in content.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/install-packages.sh"
cd "$root"
cmake --preset release -DVURN_BUILD_TESTS=OFF -DVURN_BUILD_BENCH=OFF >/dev/null
cmake --build --preset release --target vurn
exec "$root/build/release/app/vurn" "$@"
