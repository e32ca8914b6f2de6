#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test: the unit tests, then the
# windowed smoke tests under a virtual display. Arguments go to the configure step (CI passes
# -DREDLINE_WERROR=ON).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" "$root/build" "$@"
cd "$root/build"
ctest -L unit --output-on-failure -j"$(nproc)"
if command -v xvfb-run >/dev/null 2>&1; then
  LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1080x2340x24" ctest -L window --output-on-failure
else
  echo "test: xvfb-run not found, windowed smoke tests skipped"
fi
