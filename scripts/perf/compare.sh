#!/usr/bin/env bash
# Measures two Redline builds side by side, runs interleaved, on the figures players and the
# simulator depend on:
#   - whether the 50 result lines of `--races 50 --driver perfect` differ;
#   - whole headless races per second on one core (hyperfine);
#   - the career simulator on one thread and on every core given (builds that have `sim`);
#   - windowed under software GL at each size and on each number of cores: launch to first
#     frame and to the first frame of the race scene, frame rate median and p10, resident
#     memory after 600 frames, and the ratio of each size's frame rate to the last size's.
#     Timed from outside by scripts/perf/swap-timer.c, which also sizes the window, so old
#     builds without `--window` are measured the same way; the race scene's first frame is
#     read from `--stats`, which both builds print.
# Every process is pinned to the cores given and to no other: the machine is shared, and the
# CI's own runs use its last two cores.
#
# Usage: scripts/perf/compare.sh [options] OLD_REDLINE NEW_REDLINE
#   --cores LIST          cores to use, as taskset takes them (default: all but the last two)
#   --window-cores N,...  windowed runs on the first N of those cores, for each N (default: all)
#   --sizes WxH,...       window sizes (default: 1080x2340,540x1170)
#   --runs N              windowed runs of each build at each size and core count (default 3)
set -euo pipefail
cores=""
windowCores=""
sizes="1080x2340,540x1170"
runs=3
while [[ $# -gt 0 && "$1" == --* ]]; do
    case "$1" in
        --cores) cores="$2"; shift 2 ;;
        --window-cores) windowCores="$2"; shift 2 ;;
        --sizes) sizes="$2"; shift 2 ;;
        --runs) runs="$2"; shift 2 ;;
        *) echo "compare.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
if [[ $# -ne 2 ]]; then
    echo "usage: compare.sh [--cores LIST] [--window-cores N,...] [--sizes WxH,...] [--runs N] OLD_REDLINE NEW_REDLINE" >&2
    exit 2
fi
old="$(realpath "$1")"
new="$(realpath "$2")"
here="$(cd "$(dirname "$0")" && pwd)"
# hyperfine times the headless races; the rest comes with the ordinary set-up.
bash "$here/../setup.sh" --perf
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The cores as a list of numbers, in the order given.
if [[ -z "$cores" ]]; then
    last=$(($(nproc) - 3))
    if [[ $last -lt 0 ]]; then last=0; fi
    cores="0-$last"
fi
mapfile -t coreList < <(python3 - "$cores" <<'PY'
import sys
for part in sys.argv[1].split(","):
    lo, _, hi = part.partition("-")
    for c in range(int(lo), int(hi or lo) + 1):
        print(c)
PY
)
if [[ ${#coreList[@]} -eq 0 ]]; then echo "compare.sh: no cores in '$cores'" >&2; exit 2; fi
firstCores() { local n="$1"; local IFS=,; echo "${coreList[*]:0:$n}"; }
allCores="$(firstCores "${#coreList[@]}")"
oneCore="${coreList[0]}"
[[ -n "$windowCores" ]] || windowCores="${#coreList[@]}"
for n in ${windowCores//,/ }; do
    if [[ $n -lt 1 || $n -gt ${#coreList[@]} ]]; then
        echo "compare.sh: --window-cores $n is more than the ${#coreList[@]} cores given" >&2
        exit 2
    fi
done
echo "cores given: $allCores"

echo "== result lines of --races 50 --driver perfect"
for b in old new; do
    bin="${!b}"
    taskset -c "$oneCore" "$bin" --headless --races 50 --driver perfect --data-dir "$work/lines-$b" >"$work/$b.lines" 2>/dev/null
done
if cmp -s "$work/old.lines" "$work/new.lines"; then
    echo "identical ($(wc -l <"$work/new.lines") lines, md5 $(md5sum <"$work/new.lines" | cut -c1-32))"
else
    # A build that adds fields to the lines is compared on the fields both builds write.
    python3 - "$work/old.lines" "$work/new.lines" <<'PY'
import json, sys
old = [json.loads(l) for l in open(sys.argv[1])]
new = [json.loads(l) for l in open(sys.argv[2])]
added = sorted({k for n in new for k in n} - {k for o in old for k in o})
differ = [i for i, (o, n) in enumerate(zip(old, new)) if o != {k: n.get(k) for k in o}]
if len(old) != len(new):
    print(f"old has {len(old)} lines, new {len(new)}")
if not differ:
    print(f"identical on the old build's fields ({len(new)} lines); new adds: {', '.join(added) or 'nothing'}")
else:
    i = differ[0]
    print(f"{len(differ)} of {len(new)} lines differ on the old build's fields; first, line {i + 1}:")
    print("old:", json.dumps(old[i]))
    print("new:", json.dumps({k: new[i].get(k) for k in old[i]}))
PY
fi

echo "== --races 50 on core $oneCore"
hyperfine -N -w 1 -r 10 --export-json "$work/races.json" \
    --prepare "rm -rf $work/races" \
    -n old "taskset -c $oneCore $old --headless --races 50 --driver perfect --data-dir $work/races" \
    -n new "taskset -c $oneCore $new --headless --races 50 --driver perfect --data-dir $work/races" >/dev/null
python3 - "$work/races.json" <<'PY'
import json, sys
r = {x["command"]: x for x in json.load(open(sys.argv[1]))["results"]}
for name in ("old", "new"):
    m = r[name]["median"]
    print(f"{name}: median {m:.3f} s = {50 / m:.1f} races/s")
print(f"new/old speed: {r['old']['median'] / r['new']['median']:.2f}x")
PY

echo "== career simulator (4 careers x 40 races per thread)"
threads="${#coreList[@]}"
for b in old new; do
    bin="${!b}"
    if ! "$bin" --help 2>/dev/null | grep -q "^  sim "; then
        echo "$b: has no sim"
        continue
    fi
    for jobs in 1 "$threads"; do
        pin="$oneCore"
        [[ $jobs -eq 1 ]] || pin="$allCores"
        start=$(date +%s.%N)
        taskset -c "$pin" "$bin" sim --careers $((4 * jobs)) --races 40 --driver perfect --buy cheapest --jobs "$jobs" \
            --csv "$work/sim.csv" >/dev/null 2>&1
        end=$(date +%s.%N)
        python3 -c "n=4*$jobs*40; s=$end-$start; print(f'$b: $jobs thread(s): {n} races in {s:.2f} s = {n/s:.1f} races/s')"
    done
done

cc -O2 -shared -fPIC -o "$work/swap-timer.so" "$here/swap-timer.c" -ldl
for n in ${windowCores//,/ }; do
    pin="$(firstCores "$n")"
    for size in ${sizes//,/ }; do
        echo "== windowed, software GL, $size, 600 frames, on $n core(s) ($pin), $runs runs each, interleaved"
        for i in $(seq "$runs"); do
            for b in old new; do
                bin="${!b}"
                dir="$work/win-$b-$n-$size-$i"
                # The X server is pinned with the game: on a phone the compositor shares the chip.
                LIBGL_ALWAYS_SOFTWARE=1 SWAP_TIMER_WINDOW="$size" taskset -c "$pin" \
                    xvfb-run -a -s "-screen 0 1080x2340x24" sh -c \
                    "SWAP_TIMER_T0_NS=\$(date +%s%N) LD_PRELOAD=$work/swap-timer.so $bin --driver perfect --frames 600 --stats --data-dir $dir" \
                    >"$work/run.txt" 2>&1 || true
                swap="$(grep '^swap-timer:' "$work/run.txt" || true)"
                scene="$(sed -n 's/^stats: .*first frame of the scene \([0-9.]*\) ms.*/\1/p' "$work/run.txt")"
                scale="$(sed -n 's/^stats: .*render scale \([0-9.]*\).*/\1/p' "$work/run.txt")"
                if [[ -z "$swap" ]]; then
                    echo "$b run $i: no frames shown" >&2
                    continue
                fi
                echo "$b $n $size $swap scene ${scene:-0} scale ${scale:-1}" >>"$work/windowed.txt"
            done
        done
        python3 - "$work/windowed.txt" "$n" "$size" <<'PY'
import statistics, sys
path, cores, size = sys.argv[1], sys.argv[2], sys.argv[3]
rows = {"old": [], "new": []}
for line in open(path):
    f = line.split()
    if f[1] != cores or f[2] != size:
        continue
    rows[f[0]].append({"first": float(f[5]), "fps": float(f[16]), "p10": float(f[18]), "mib": float(f[20]),
                       "scene": float(f[23]), "scale": float(f[25])})
med = {b: {k: statistics.median(r[k] for r in rows[b]) for k in rows[b][0]} for b in rows if rows[b]}
for b, m in med.items():
    scales = sorted({r["scale"] for r in rows[b]})
    print(f"{b}: first frame {m['first']:.0f} ms, race scene {m['scene']:.0f} ms, fps median {m['fps']:.1f} "
          f"p10 {m['p10']:.1f}, resident {m['mib']:.0f} MiB, render scale {'/'.join(f'{s:g}' for s in scales)} "
          f"(medians of {len(rows[b])})")
if len(med) == 2:
    o, n = med["old"], med["new"]
    print(f"new/old: first frame {n['first'] / o['first']:.2f}, race scene {n['scene'] / o['scene']:.2f}, "
          f"fps {n['fps'] / o['fps']:.2f}, p10 {n['p10'] / o['p10']:.2f}, resident {n['mib'] / o['mib']:.2f}")
PY
    done
    sizeList=(${sizes//,/ })
    if [[ ${#sizeList[@]} -ge 2 ]]; then
        python3 - "$work/windowed.txt" "$n" "${sizeList[@]}" <<'PY'
import statistics, sys
path, cores, sizes = sys.argv[1], sys.argv[2], sys.argv[3:]
fps = {}
for line in open(path):
    f = line.split()
    if f[1] == cores:
        fps.setdefault((f[0], f[2]), []).append(float(f[16]))
base = sizes[-1]
for size in sizes[:-1]:
    for b in ("old", "new"):
        if (b, size) in fps and (b, base) in fps:
            ratio = statistics.median(fps[(b, size)]) / statistics.median(fps[(b, base)])
            print(f"{b}: fps at {size} / fps at {base} on {cores} core(s): {ratio:.2f}")
PY
    fi
done
