#!/usr/bin/env bash
# Whether two builds play the same races: every computer driver, every drive mode, every way of
# buying, long careers, and the replays the first build leaves behind played by both. Prints one
# line a case with the md5 of each build's output, and exits 1 if any case differs.
#
#   bash scripts/perf/same-results.sh OLD_REDLINE NEW_REDLINE
set -u
if [ $# -ne 2 ]; then
    echo "usage: $0 OLD_REDLINE NEW_REDLINE" >&2
    exit 2
fi
old=$1
new=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
differ=0

# Runs one case with both builds, each from an empty data folder of its own (the simulator
# keeps its profiles in memory and takes none; it runs on two threads).
compare() {
    local name=$1
    shift
    local sums=()
    for b in old new; do
        local bin=$old
        [ $b = new ] && bin=$new
        rm -rf "$work/data-$b"
        mkdir -p "$work/data-$b"
        if [ "$1" = sim ]; then
            "$bin" "$@" --jobs 2 >"$work/$b.out" 2>/dev/null
        else
            "$bin" "$@" --data-dir "$work/data-$b" >"$work/$b.out" 2>/dev/null
        fi
        echo "exit $?" >>"$work/$b.out"
        sums+=("$(md5sum <"$work/$b.out" | cut -c1-32)")
    done
    if [ "${sums[0]}" = "${sums[1]}" ]; then
        echo "same       ${sums[0]}  $name"
    else
        echo "DIFFERENT  ${sums[0]} ${sums[1]}  $name"
        diff "$work/old.out" "$work/new.out" | head -4
        differ=1
    fi
}

compare "50 races, perfect" --headless --races 50 --driver perfect
for driver in early late idle human ideal; do
    compare "30 races, $driver" --headless --races 30 --driver "$driver"
done
for mode in 0 1 2 3; do
    compare "20 races, perfect, drive mode $mode" --headless --races 20 --driver perfect --drive-mode "$mode"
    compare "20 races, human, drive mode $mode" --headless --races 20 --driver human --drive-mode "$mode"
done
for buy in none cheapest engine-first; do
    compare "40 races, perfect, buying $buy, seed 3" --headless --races 40 --driver perfect --buy "$buy" --seed 3
done
compare "level 31, late" --headless --races 3 --driver late --level 31
compare "ads fail" --headless --races 10 --driver perfect --ads fail
compare "ads skip" --headless --races 10 --driver early --ads skip

compare "sim 4 x 40, early, engine-first, seed 7" sim --careers 4 --races 40 --driver early --buy engine-first --seed 7
for buy in none cheapest engine-first; do
    compare "sim 2 x 300, perfect, $buy" sim --careers 2 --races 300 --driver perfect --buy "$buy"
done
compare "sim 2 x 300, late, cheapest, seed 11" sim --careers 2 --races 300 --driver late --buy cheapest --seed 11
compare "sim 3 x 100, human" sim --careers 3 --races 100 --driver human

# Replays recorded by the old build (its last race and its levels' best races), played by both.
rm -rf "$work/record"
"$old" --headless --races 12 --driver perfect --data-dir "$work/record" >/dev/null 2>&1
for replay in "$work/record/last-race.replay" "$work/record"/best-replays/*.replay; do
    [ -f "$replay" ] || continue
    compare "replay $(basename "$replay")" --replay "$replay"
done
exit $differ
