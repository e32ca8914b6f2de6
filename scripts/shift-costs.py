#!/usr/bin/env python3
"""Checks the seconds the shift rating names against the seconds a shift really costs.

  scripts/shift-costs.py [--redline build/redline] [--setups 0:0:0:1:1,...] [--out FILE.csv]

For every set-up CAR:ENGINE:TRANSMISSION:LEVEL:DRIVEMODE the ideal driver races once headless
from a fresh profile with that car and those upgrades. Then, for every gear it shifts out of and a
range of speeds around its ideal point, it races again with that one shift moved
(`--shift-at G:K`), all else ideal. The measured cost is the race time lost against the plain
ideal run, read from the telemetry where the car passes a point just short of the line
(interpolated between physics steps, so finer than the race line's hundredths). The named
cost is what the rating said that shift cost. Prints one row per moved shift and, per set-up,
the worst disagreement within 1 s of loss; exits 1 if any is outside +-10 % or +-0.01 s.
A shift so early that it stalls the engine is listed but not checked: its cost is the stall's
recovery, which the rating does not name.
"""
import argparse
import concurrent.futures
import csv
import os
import sqlite3
import subprocess
import sys
import tempfile

# Shift speeds tried, as fractions of the gear's ideal speed.
FRACTIONS = [0.70, 0.80, 0.88, 0.94, 0.97, 1.03, 1.06, 1.10, 1.15, 1.22]
# Agreement asked for: 10 % of the measured cost or 10 ms, whichever is larger, up to 1 s.
RELATIVE = 0.10
ABSOLUTE = 0.01
RANGE = 1.0
# The timing point sits this far short of the shortest run's last step, so every run passes it.
SHORT_OF_LINE_M = 2.0


def seed_profile(folder, car, engine, transmission):
    db = sqlite3.connect(os.path.join(folder, "profile.db"))
    db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT, value)")
    rows = {"engineUpgrade": engine, "transmissionUpgrade": transmission, "myCarIndex": car,
            "selectedCarIndex": car, f"carLocked_{car}": 1, "isTutorialComplete": 1}
    for key, value in rows.items():
        db.execute("INSERT OR REPLACE INTO prefs VALUES (?, 'int', ?)", (key, value))
    db.commit()
    db.close()


def race(redline, setup, shift_at=None):
    car, engine, transmission, level, mode = setup
    with tempfile.TemporaryDirectory() as data:
        seed_profile(data, car, engine, transmission)
        telemetry = os.path.join(data, "t.csv")
        args = [redline, "--headless", "--races", "1", "--level", str(level), "--driver", "ideal",
                "--drive-mode", str(mode), "--data-dir", data, "--telemetry", telemetry]
        if shift_at:
            args += ["--shift-at", f"{shift_at[0]}:{shift_at[1]:.2f}"]
        subprocess.run(args, check=True, capture_output=True, text=True)
        with open(telemetry) as f:
            rows = list(csv.DictReader(f))
    steps = [(float(r["time"]), float(r["z"])) for r in rows if r["kind"] == "step"]
    # Only the first shift out of each gear: a stall sends the car up the gears again.
    shifts = {}
    for r in rows:
        if r["kind"] == "shift":
            shifts.setdefault(int(r["gear"]), (float(r["kmh"]), float(r["idealKmh"]), float(r["timeLost"])))
    named = sum(float(r["timeLost"]) for r in rows if r["kind"] == "shift")
    gears = [int(r["gear"]) for r in rows if r["kind"] == "step"]
    stalled = any(b == 1 and max(gears[:i + 1]) > 1 for i, b in enumerate(gears))
    return steps, shifts, named, stalled


def time_at(steps, z):
    for (t0, z0), (t1, z1) in zip(steps, steps[1:]):
        if z0 <= z <= z1 and z1 > z0:
            return t0 + (t1 - t0) * (z - z0) / (z1 - z0)
    return None


def check(redline, setup, pool):
    steps, shifts, base_named, _ = race(redline, setup)
    jobs = {}
    for gear, (_, ideal, _) in shifts.items():
        for fraction in FRACTIONS:
            jobs[(gear, fraction)] = pool.submit(race, redline, setup, (gear, ideal * fraction))
    runs = {key: job.result() for key, job in jobs.items()}
    z_ref = min([steps[-1][1]] + [run[0][-1][1] for run in runs.values()]) - SHORT_OF_LINE_M
    base = time_at(steps, z_ref)
    rows = []
    for (gear, fraction), (s, moved, named, stalled) in sorted(runs.items()):
        t = time_at(s, z_ref)
        # A speed the gear never reaches leaves the run without that shift.
        if t is None or gear not in moved:
            continue
        rows.append((setup, gear, moved[gear][0], moved[gear][1], t - base, named - base_named, stalled))
    return rows


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--redline", default="build/redline")
    p.add_argument("--setups", default="0:0:0:1:1,0:0:0:1:3,0:10:0:20:1,0:20:3:40:0,3:5:1:15:2,7:15:2:50:1",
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
            for row in rows:
                (car, engine, transmission, level, mode), gear, kmh, ideal, measured, named, stalled = row
                note = " (stalled)" if stalled else ""
                print(f"| {car} | {engine} | {transmission} | {level} | {mode} | {gear} | {kmh:.1f} | {ideal:.1f} | "
                      f"{measured:.3f} | {named:.3f} | {named - measured:+.3f}{note} |")
                if measured <= RANGE and not stalled:
                    excess = abs(named - measured) - max(ABSOLUTE, RELATIVE * abs(measured))
                    worst = max(worst, excess)
            all_rows += rows
            print(f"\nset-up {setup}: worst excess over the agreement within {RANGE} s: {worst:+.3f} s\n",
                  file=sys.stderr)
            failed |= worst > 0.0
    if args.out:
        with open(args.out, "w", newline="") as f:
            w = csv.writer(f)
            w.writerow(["car", "engine", "transmission", "level", "mode", "gear", "kmh", "idealKmh", "measured",
                        "named", "stalled"])
            for setup, gear, kmh, ideal, measured, named, stalled in all_rows:
                w.writerow(list(setup) + [gear, f"{kmh:.2f}", f"{ideal:.2f}", f"{measured:.4f}", f"{named:.4f}",
                                          int(stalled)])
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
