#!/usr/bin/env python3
"""Compares the computer drivers' shifting, headless.

  scripts/shift-drivers.py levels [--redline build/redline] [--first 1] [--last 60]
      every level raced once by the ideal and the perfect driver, each from a fresh data
      folder: race time of both, the difference, the time the perfect driver's ratings say its
      shifts lost against the ideal points, and the ideal driver's ratings.
  scripts/shift-drivers.py ratings [--races 10]
      each driver's first N races from a fresh data folder: shifts by rating and time lost.
  scripts/shift-drivers.py setups [--setups CAR:ENGINE:GEARBOX:LEVEL:MODE,...]
      one race of the ideal, perfect and human drivers for each car and upgrades: how much
      slower than the ideal driver the other two are, timed just short of the line between
      physics steps, beside what their ratings named.
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

RATINGS = ["PERFECT", "GOOD", "EARLY", "LATE"]


def race(redline, driver, extra):
    with tempfile.TemporaryDirectory() as data:
        out = subprocess.run([redline, "--headless", "--driver", driver, "--data-dir", data] + extra,
                             check=True, capture_output=True, text=True).stdout
    return [json.loads(line) for line in out.splitlines() if line.startswith("{")]


def levels(args):
    jobs = {}
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
        for level in range(args.first, args.last + 1):
            for driver in ("ideal", "perfect"):
                jobs[(level, driver)] = pool.submit(race, args.redline, driver, ["--races", "1", "--level", str(level)])
    print("| level | ideal s | perfect s | perfect − ideal s | perfect's time lost s | ideal ratings |")
    print("|---|---|---|---|---|---|")
    slower = 0
    worst = None
    gaps = []
    named = []
    for level in range(args.first, args.last + 1):
        ideal = jobs[(level, "ideal")].result()[0]
        perfect = jobs[(level, "perfect")].result()[0]
        gap = perfect["raceSeconds"] - ideal["raceSeconds"]
        worst = gap if worst is None else min(worst, gap)
        slower += gap < 0
        gaps.append(gap)
        named.append(perfect["timeLost"] - ideal["timeLost"])
        rated = " ".join(f"{r}:{ideal['shifts'][r]}" for r in RATINGS if ideal["shifts"][r])
        print(f"| {level} | {ideal['raceSeconds']:.2f} | {perfect['raceSeconds']:.2f} | {gap:+.2f} | "
              f"{perfect['timeLost']:.3f} | {rated} |")
    print(f"\nlevels where ideal is slower than perfect: {slower}; smallest gain {worst:+.2f} s")
    print(f"mean gain {sum(gaps) / len(gaps):.3f} s; mean of what the perfect driver's ratings named, less "
          f"the ideal driver's: {sum(named) / len(named):.3f} s")
    return 1 if slower else 0


def ratings(args):
    print(f"| driver | races | PERFECT | GOOD | EARLY | LATE | time lost s (sum) | race s (mean) |")
    print("|---|---|---|---|---|---|---|---|")
    with concurrent.futures.ThreadPoolExecutor(4) as pool:
        runs = {d: pool.submit(race, args.redline, d, ["--races", str(args.races)])
                for d in ("ideal", "perfect", "early", "late")}
    for driver, job in runs.items():
        lines = job.result()
        counts = [sum(l["shifts"][r] for l in lines) for r in RATINGS]
        lost = sum(l["timeLost"] for l in lines)
        times = [l["raceSeconds"] for l in lines if l["raceSeconds"] is not None]
        mean = sum(times) / len(times) if times else float("nan")
        print(f"| {driver} | {len(lines)} | " + " | ".join(map(str, counts)) + f" | {lost:.2f} | {mean:.2f} |")
    return 0


def setups(args):
    import shift_runs
    print("| car | engine | gearbox | level | mode | ideal s | perfect − ideal s | named | human − ideal s | named |")
    print("|---|---|---|---|---|---|---|---|---|---|")
    for setup in args.setups.split(","):
        car, engine, transmission, level, mode = (int(x) for x in setup.split(":"))
        runs = {d: shift_runs.race(args.redline, d, level, car, engine, transmission, mode)
                for d in ("ideal", "perfect", "human")}
        mark = shift_runs.timing_mark(list(runs.values()))
        t = {d: r.seconds_to(mark) for d, r in runs.items()}
        cells = [f"{t[d] - t['ideal']:+.3f} | {runs[d].named - runs['ideal'].named:.3f}" for d in ("perfect", "human")]
        print(f"| {car} | {engine} | {transmission} | {level} | {mode} | {t['ideal']:.3f} | " + " | ".join(cells) + " |")
    return 0


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("what", choices=["levels", "ratings", "setups"])
    p.add_argument("--redline", default="build/redline")
    p.add_argument("--first", type=int, default=1)
    p.add_argument("--last", type=int, default=60)
    p.add_argument("--races", type=int, default=10)
    p.add_argument("--setups", default="0:0:0:1:1,0:10:0:20:1,0:20:3:40:0,3:5:1:15:2,5:10:3:30:1,7:15:2:50:1,"
                                       "9:18:2:45:0,11:20:3:60:3")
    args = p.parse_args()
    return {"levels": levels, "ratings": ratings, "setups": setups}[args.what](args)


if __name__ == "__main__":
    sys.exit(main())
