#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test: the unit tests, the windowed
# smoke tests under a virtual display, then the browser build played in headless Chromium.
# Arguments go to the native build's configure step (CI passes -DREDLINE_WERROR=ON).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh" --web
bash "$root/scripts/build.sh" "$root/build" "$@"
cd "$root/build"
ctest -L unit --output-on-failure -j"$(nproc)"
if command -v xvfb-run >/dev/null 2>&1; then
  LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1080x2340x24" ctest -L window --output-on-failure
else
  echo "test: xvfb-run not found, windowed smoke tests skipped"
fi
if command -v chromium >/dev/null 2>&1 && command -v emcc >/dev/null 2>&1; then
  bash "$root/scripts/browser-test.sh" "$root/build"
else
  echo "test: chromium or emscripten not found, browser smoke test skipped"
fi
