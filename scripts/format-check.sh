#!/usr/bin/env bash
# Checks that every C++ file in git is formatted as .clang-format says, with Debian's
# clang-format (scripts/setup.sh installs it). Lists the files that differ and exits 1 if any
# does; changes nothing. Usage: scripts/format-check.sh [file ...] (default: the whole tree).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
if ! command -v clang-format >/dev/null 2>&1; then
  echo "format-check: clang-format not found; bash scripts/setup.sh installs it" >&2
  exit 2
fi
if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files '*.h' '*.cpp' '*.hpp')
fi
bad=()
for f in "${files[@]}"; do
  if ! clang-format --style=file --dry-run --Werror "$f" >/dev/null 2>&1; then bad+=("$f"); fi
done
if [ ${#bad[@]} -gt 0 ]; then
  printf '%s\n' "${bad[@]}"
  echo "format-check: ${#bad[@]} of ${#files[@]} files differ from .clang-format (clang-format -i FILE fixes one)" >&2
  exit 1
fi
echo "format-check: ${#files[@]} files formatted"
