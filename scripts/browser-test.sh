#!/usr/bin/env bash
# The browser smoke test: builds the page (scripts/web.sh --no-serve), installs the browser
# driver the test uses (puppeteer-core, from tests/web's lock file, into the web cache) and plays
# the page in headless Chromium. Needs the desktop build in build/ (or $1) to compare races with.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
desktop="${1:-$root/build}/redline"
cache="${REDLINE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/redline-web}"
out="${REDLINE_WEB_BUILD:-$root/build-web}"
bash "$root/scripts/web.sh" --no-serve
node_dir="$cache/node"
if ! cmp -s "$root/tests/web/package-lock.json" "$node_dir/package-lock.json"; then
  echo "browser-test: installing the browser driver"
  mkdir -p "$node_dir"
  cp "$root/tests/web/package.json" "$root/tests/web/package-lock.json" "$node_dir/"
  (cd "$node_dir" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi
REDLINE_WEB_NODE="$node_dir" node "$root/tests/web/browser_smoke.mjs" "$out" "$desktop" "$out/smoke"
