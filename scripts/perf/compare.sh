#!/usr/bin/env bash
# Measures two Redline builds side by side, runs interleaved, on the figures players and the
# simulator depend on:
#   - whole headless races per second on one core (`--races 50 --driver perfect`, hyperfine);
#   - the career simulator on one thread and on every core (builds that have `sim`);
#   - windowed under software GL at 540×1170: launch to first frame, frame rate median and p10,
#     resident memory after 600 frames, timed from outside by scripts/perf/swap-timer.c so old
#     builds without `--stats` are measured the same way;
#   - whether the 50 result lines differ.
# Usage: scripts/perf/compare.sh OLD_REDLINE NEW_REDLINE [WINDOWED_RUNS]
set -euo pipefail
old="$(realpath "$1")"
new="$(realpath "$2")"
runs="${3:-5}"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
core="${CORE:-$(($(nproc) - 1))}"

echo "== result lines of --races 50 --driver perfect"
for b in old new; do
    bin="${!b}"
    "$bin" --headless --races 50 --driver perfect --data-dir "$work/lines-$b" >"$work/$b.lines" 2>/dev/null
done
if cmp -s "$work/old.lines" "$work/new.lines"; then
    echo "identical ($(wc -l <"$work/new.lines") lines)"
else
    echo "$(diff "$work/old.lines" "$work/new.lines" | grep -c '^>') of $(wc -l <"$work/new.lines") lines differ; first difference:"
    diff "$work/old.lines" "$work/new.lines" | head -4 || true
fi

echo "== --races 50 on core $core"
hyperfine -N -w 1 -r 10 --export-json "$work/races.json" \
    --prepare "rm -rf $work/races" \
    -n old "taskset -c $core $old --headless --races 50 --driver perfect --data-dir $work/races" \
    -n new "taskset -c $core $new --headless --races 50 --driver perfect --data-dir $work/races" >/dev/null
python3 - "$work/races.json" <<'PY'
import json, sys
r = {x["command"]: x for x in json.load(open(sys.argv[1]))["results"]}
for name in ("old", "new"):
    m = r[name]["median"]
    print(f"{name}: median {m:.3f} s = {50 / m:.1f} races/s")
print(f"new/old speed: {r['old']['median'] / r['new']['median']:.2f}x")
PY

echo "== career simulator (4 careers x 40 races per thread)"
threads="$(nproc)"
for b in old new; do
    bin="${!b}"
    if ! "$bin" --help 2>/dev/null | grep -q "^  sim "; then
        echo "$b: has no sim"
        continue
    fi
    for jobs in 1 "$threads"; do
        start=$(date +%s.%N)
        "$bin" sim --careers $((4 * jobs)) --races 40 --driver perfect --buy cheapest --jobs "$jobs" --csv "$work/sim.csv" >/dev/null 2>&1
        end=$(date +%s.%N)
        python3 -c "import sys; n=4*$jobs*40; s=$end-$start; print(f'$b: $jobs thread(s): {n} races in {s:.2f} s = {n/s:.1f} races/s')"
    done
done

echo "== windowed, software GL, 540x1170, 600 frames, $runs runs each, interleaved"
cc -O2 -shared -fPIC -o "$work/swap-timer.so" "$here/swap-timer.c" -ldl
for i in $(seq "$runs"); do
    for b in old new; do
        bin="${!b}"
        LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1080x2340x24" sh -c \
            "SWAP_TIMER_T0_NS=\$(date +%s%N) LD_PRELOAD=$work/swap-timer.so $bin --driver perfect --frames 600 --data-dir $work/win-$b-$i" \
            2>&1 | grep '^swap-timer:' | sed "s/^/$b /" >>"$work/windowed.txt"
    done
done
python3 - "$work/windowed.txt" <<'PY'
import statistics, sys
rows = {"old": [], "new": []}
for line in open(sys.argv[1]):
    f = line.split()
    rows[f[0]].append({"first": float(f[3]), "fps": float(f[14]), "p10": float(f[16]), "mib": float(f[18])})
med = {b: {k: statistics.median(r[k] for r in rows[b]) for k in ("first", "fps", "p10", "mib")} for b in rows if rows[b]}
for b, m in med.items():
    print(f"{b}: first frame {m['first']:.0f} ms, fps median {m['fps']:.1f} p10 {m['p10']:.1f}, resident {m['mib']:.0f} MiB (medians of {len(rows[b])})")
if len(med) == 2:
    o, n = med["old"], med["new"]
    print(f"new/old: first frame {n['first'] / o['first']:.2f}, fps {n['fps'] / o['fps']:.2f}, p10 {n['p10'] / o['p10']:.2f}, resident {n['mib'] / o['mib']:.2f}")
PY
