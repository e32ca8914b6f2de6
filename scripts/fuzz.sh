#!/usr/bin/env bash
# Fuzzes the tuning reader and the profile loader with clang's libFuzzer under AddressSanitizer
# and UndefinedBehaviorSanitizer, each for a bounded time, starting from tests/fuzz/corpus.
# CI runs it for 20 s a target; a campaign is a longer run by hand, or nightly.
#
#   bash scripts/fuzz.sh [seconds per target, default 60] [runs per target, default unbounded]
#
# A crash, a hang (an input over 1 s) or a sanitizer report stops that target and leaves the
# input as build-fuzz/crash-* (or timeout-*, oom-*); the script then exits non-zero.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
runs="${2:--1}"
build="$root/build-fuzz"

# The fuzzer's own tools; the game's build needs none of them, so they stay out of setup.sh.
packages=(clang libclang-rt-14-dev libsqlite3-dev nlohmann-json3-dev cmake)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# The game's own project, so the targets compile the very files the game does; only they are built.
# Warnings fail it, as in CI's other builds: clang sees some that gcc does not.
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DREDLINE_FUZZ=ON -DREDLINE_TESTS=OFF -DREDLINE_BENCH=OFF \
  -DREDLINE_WERROR=ON "${launcher[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzz_tuning fuzz_profile >/dev/null

# The profile target writes a database per input; on a memory file system the syncs cost
# nothing, which makes it about ten times faster.
scratch="${TMPDIR:-/tmp}"
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch=/dev/shm

status=0
for target in tuning profile; do
  # Inputs the fuzzer finds go to a working copy, so the seed corpus in the tree stays small.
  work="$build/corpus-$target"
  mkdir -p "$work"
  cp -n "$root/tests/fuzz/corpus/$target/"* "$work/"
  log="$build/fuzz-$target.log"
  echo "fuzz: $target for ${seconds}s"
  if ! (cd "$build" && TMPDIR="$scratch" "./fuzz_$target" -max_total_time="$seconds" -runs="$runs" -timeout=1 -rss_limit_mb=2048 \
        -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$build/$target-" "$work" >"$log" 2>&1); then
    status=1
    echo "fuzz: $target FOUND A PROBLEM, see $log and $build/$target-*"
  fi
  # The figures of the run: inputs executed, their rate, the slowest one, the corpus reached.
  grep -E "stat::number_of_executed_units|stat::average_exec_per_sec|stat::slowest_unit_time_sec|stat::peak_rss_mb" "$log" || true
  grep -E "^#[0-9]+.*DONE" "$log" | tail -1 || true
done
# The profile target's scratch folders, one per fuzzing process.
rm -rf "$scratch"/redline-profile-fuzz-*
exit "$status"
