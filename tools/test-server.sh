#!/bin/sh
# Starts the loopback game server for the game: it listens on a free port of
# 127.0.0.1 and writes DIR/ServerSettings.json, which the game reads with
#   build/dev/app/vurn --server-settings DIR/ServerSettings.json
# Usage: tools/test-server.sh DIR [PLAYER_RECORD.json] (build tree: $VURN_BUILD, default build/dev)
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${VURN_BUILD:-$here/build/dev}
[ $# -ge 1 ] || { echo "usage: $0 DIR [PLAYER_RECORD.json]" >&2; exit 2; }
mkdir -p "$1"
program="$build/server/vurn_test_server"
[ -x "$program" ] || cmake --build "$build" --target vurn_test_server
if [ $# -ge 2 ]; then exec "$program" --folder "$1" --user-data "$2"; fi
exec "$program" --folder "$1"
