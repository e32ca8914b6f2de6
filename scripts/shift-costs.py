#!/usr/bin/env python3
"""Checks the seconds the shift rating names against the seconds a shift really costs.

  scripts/shift-costs.py [--redline build/redline] [--setups 0:0:0:1:1,...] [--out FILE.csv]

For every set-up CAR:ENGINE:TRANSMISSION:LEVEL:DRIVEMODE the ideal driver races once headless
from a fresh profile with that car and those upgrades. Then, for every gear it shifts out of and
a range of speeds around its ideal point, it races again with that one shift moved
(`--shift-at G:K`), all else ideal. The measured cost is the race time lost against the plain
ideal run, read from the telemetry where the car passes a point just short of the line
(interpolated between physics steps, so finer than the race line's hundredths). The named
cost is what the ratings of the moved run said, less those of the ideal run. Prints one row
per moved shift and, per set-up, the worst disagreement within 1 s of loss; exits 1 if any is
outside +-10 % or +-0.01 s.

A shift so early that it stalls the engine is listed but not checked: its cost is the stall's
recovery, which the rating does not name. Nor is a run whose pauses in neutral add up to more or
fewer physics steps than the ideal run's: the easy-tap, drag and swipe knobs' pause varies by a
step with the frames it falls on, in every shift of a run, and a step of 0.02 s in neutral
moves the race time by up to 0.02 s whatever the moved shift did. Tap mode (3) has no pause.
"""
import argparse
import concurrent.futures
import csv
import os
import sys

import shift_runs

# Shift speeds tried, as fractions of the gear's ideal speed.
FRACTIONS = [0.70, 0.80, 0.88, 0.94, 0.97, 1.03, 1.06, 1.10, 1.15, 1.22]
# Agreement asked for: 10 % of the measured cost or 10 ms, whichever is larger, up to 1 s.
RELATIVE = 0.10
ABSOLUTE = 0.01
RANGE = 1.0


def check(redline, setup, pool):
    car, engine, transmission, level, mode = setup
    run = lambda shift_at=None: shift_runs.race(redline, "ideal", level, car, engine, transmission, mode, shift_at)
    base = run()
    jobs = {}
    for gear, shift in base.shifts.items():
        for fraction in FRACTIONS:
            jobs[(gear, fraction)] = pool.submit(run, (gear, float(shift["idealKmh"]) * fraction))
    runs = {key: job.result() for key, job in jobs.items()}
    mark = shift_runs.timing_mark([base] + list(runs.values()))
    base_seconds = base.seconds_to(mark)
    rows = []
    for (gear, fraction), moved in sorted(runs.items()):
        t = moved.seconds_to(mark)
        # A speed the gear never reaches leaves the run without that shift.
        if t is None or gear not in moved.shifts:
            continue
        shift = moved.shifts[gear]
        rows.append((setup, gear, float(shift["kmh"]), float(shift["idealKmh"]), t - base_seconds,
                     moved.named - base.named, moved.stalled, moved.neutral_steps - base.neutral_steps))
    return rows


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--redline", default="build/redline")
    p.add_argument("--setups", default="0:0:0:1:1,0:0:0:1:3,0:10:0:20:1,0:20:3:40:0,0:20:3:40:3,3:5:1:15:2,"
                                       "7:15:2:50:1,7:15:2:50:3,11:20:3:60:3",
                   help="CAR:ENGINE:TRANSMISSION:LEVEL:DRIVEMODE, comma-separated")
    p.add_argument("--out", help="also write the rows to this CSV file")
    args = p.parse_args()
    setups = [tuple(int(x) for x in s.split(":")) for s in args.setups.split(",")]
    failed = False
    all_rows = []
    print("| car | engine | gearbox | level | mode | gear | shift km/h | ideal km/h | measured s | named s "
          "| named − measured s |")
    print("|---|---|---|---|---|---|---|---|---|---|---|")
    with concurrent.futures.ThreadPoolExecutor(max(1, (os.cpu_count() or 2) // 2)) as pool:
        for setup in setups:
            rows = check(args.redline, setup, pool)
            worst = 0.0
            checked = 0
            for row in rows:
                (car, engine, transmission, level, mode), gear, kmh, ideal, measured, named, stalled, pauses = row
                note = " (stalled)" if stalled else f" (neutral {pauses:+d} steps)" if pauses else ""
                print(f"| {car} | {engine} | {transmission} | {level} | {mode} | {gear} | {kmh:.1f} | {ideal:.1f} | "
                      f"{measured:.3f} | {named:.3f} | {named - measured:+.3f}{note} |")
                if measured <= RANGE and not stalled and not pauses:
                    excess = abs(named - measured) - max(ABSOLUTE, RELATIVE * abs(measured))
                    worst = max(worst, excess)
                    checked += 1
            all_rows += rows
            print(f"set-up {setup}: {checked} of {len(rows)} moved shifts checked; worst excess over the agreement "
                  f"within {RANGE} s: {worst:+.3f} s", file=sys.stderr)
            failed |= worst > 0.0
    if args.out:
        with open(args.out, "w", newline="") as f:
            w = csv.writer(f)
            w.writerow(["car", "engine", "transmission", "level", "mode", "gear", "kmh", "idealKmh", "measured",
                        "named", "stalled", "neutralSteps"])
            for setup, gear, kmh, ideal, measured, named, stalled, pauses in all_rows:
                w.writerow(list(setup) + [gear, f"{kmh:.2f}", f"{ideal:.2f}", f"{measured:.4f}", f"{named:.4f}",
                                          int(stalled), pauses])
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
