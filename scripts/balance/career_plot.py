#!/usr/bin/python3
"""Plays whole careers from a fresh profile and draws the progression: level and coins per race.

    scripts/balance/career_plot.py build/redline docs/balance

writes PREFIX.csv (one row per race and driver), PREFIX.png (the plot) and prints a table of
every tenth race. Each career buys the cheapest upgrade it can pay for before every race and
watches no advert.
"""
import csv
import json
import os
import subprocess
import sys
import tempfile
from collections import Counter

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

RACES = 150
DRIVERS = ["perfect", "early"]
# A player who watches no advert: the economy alone (with "ready" every win is tripled).
ADS = "none"


def career(redline, driver):
    with tempfile.TemporaryDirectory() as data:
        out = subprocess.run([redline, "--headless", "--races", str(RACES), "--driver", driver, "--buy", "cheapest",
                              "--ads", ADS, "--data-dir", data], capture_output=True, text=True, check=True).stdout
    return [json.loads(line) for line in out.splitlines() if line.startswith("{")]


def main():
    redline = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/redline")
    prefix = sys.argv[2] if len(sys.argv) > 2 else "docs/balance"
    runs = {driver: career(redline, driver) for driver in DRIVERS}

    with open(prefix + ".csv", "w", newline="") as f:
        out = csv.writer(f)
        out.writerow(["driver", "race", "level", "won", "prize", "finishKmh", "coins"])
        for driver, rows in runs.items():
            for i, r in enumerate(rows, 1):
                out.writerow([driver, i, r["level"], r["won"], r["levelMoney"] or 0, r.get("finishKmh"), r["coins"]])

    fig, (levels, coins) = plt.subplots(2, 1, figsize=(8, 7), sharex=True)
    for driver, rows in runs.items():
        races = range(1, len(rows) + 1)
        levels.plot(races, [r["level"] for r in rows], label=driver)
        coins.plot(races, [r["coins"] for r in rows], label=driver)
    levels.set_ylabel("level raced")
    levels.axhline(40, color="grey", linewidth=0.5, linestyle="--")
    coins.set_ylabel("coins after the race")
    coins.set_xlabel("race")
    levels.legend()
    levels.set_title(f"{RACES}-race careers from a fresh profile, buying the cheapest upgrade")
    fig.tight_layout()
    fig.savefig(prefix + ".png", dpi=100)

    print("| race | " + " | ".join(f"{d} level | {d} coins | {d} prize" for d in DRIVERS) + " |")
    print("|---" * (1 + 3 * len(DRIVERS)) + "|")
    for i in [1] + list(range(10, RACES + 1, 10)):
        cells = []
        for d in DRIVERS:
            r = runs[d][i - 1]
            cells += [str(r["level"]), str(r["coins"]), str(r["levelMoney"] or 0)]
        print(f"| {i} | " + " | ".join(cells) + " |")
    for d, rows in runs.items():
        per_level = Counter(r["level"] for r in rows)
        wins = [r["levelMoney"] for r in rows if r["won"]]
        print(f"{d}: last level {rows[-1]['level']}, {sum(1 for r in rows if not r['won'])} losses, "
              f"most races on one level {max(per_level.values())}, prizes {min(wins)}..{max(wins)}")


if __name__ == "__main__":
    main()
