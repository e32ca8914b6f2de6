#!/usr/bin/env python3
"""Compares the computer drivers' shifting, headless.

  scripts/shift-drivers.py levels [--redline build/redline] [--first 1] [--last 60]
      every level raced once by the ideal and the perfect driver, each from a fresh data
      folder: race time of both, the difference, the time the perfect driver's ratings say its
      shifts lost against the ideal points, and the ideal driver's ratings.
  scripts/shift-drivers.py ratings [--races 10]
      each driver's first N races from a fresh data folder: shifts by rating and time lost.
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


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("what", choices=["levels", "ratings"])
    p.add_argument("--redline", default="build/redline")
    p.add_argument("--first", type=int, default=1)
    p.add_argument("--last", type=int, default=60)
    p.add_argument("--races", type=int, default=10)
    args = p.parse_args()
    return levels(args) if args.what == "levels" else ratings(args)


if __name__ == "__main__":
    sys.exit(main())
