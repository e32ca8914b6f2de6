#!/usr/bin/env bash
# Sets up the machine, builds the game and starts it in a window. Extra arguments go to
# the game (for example --headless --races 1 --driver perfect).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" "$root/build" >/dev/null
exec "$root/build/redline" "$@"
