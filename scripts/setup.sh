#!/usr/bin/env bash
# Installs every Debian package Redline needs to build, test and play; with --web also what
# the browser build and its test need (Emscripten, the tools that unpack and generate the
# libraries' sources, Chromium); with --perf what scripts/perf/compare.sh needs (hyperfine).
# Idempotent: when everything is present it only checks, which takes well under a second.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libepoxy-dev libgl-dev libbullet-dev libglm-dev libopenal-dev
  libsqlite3-dev sqlite3 libimgui-dev nlohmann-json3-dev libcli11-dev zlib1g-dev libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-inter fonts-font-awesome
  xvfb xauth libgl1-mesa-dri
  glslang-tools
  clang-format
)
case "${1:-}" in
  --web) packages+=(emscripten node-acorn nodejs tcl dpkg-dev xz-utils chromium) ;;
  --perf) packages+=(hyperfine) ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
