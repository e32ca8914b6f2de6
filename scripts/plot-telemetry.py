#!/usr/bin/env python3
"""Plots a `redline --headless --telemetry FILE.csv` race: speed and engine-speed ratio over time,
each upshift marked with its rating and cost, each gear's ideal shift point as a dot.

  /usr/bin/python3 scripts/plot-telemetry.py FILE.csv OUT.png [--race 1] [--title TEXT]

Needs matplotlib (Debian: python3-matplotlib).
"""
import argparse
import csv

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

COLOURS = {"PERFECT": "#34C759", "GOOD": "#5AC8FA", "EARLY": "#FFC83D", "LATE": "#FF3B30"}


def read(path, race):
    steps, shifts = [], []
    with open(path) as f:
        for row in csv.DictReader(f):
            if int(row["race"]) != race:
                continue
            (steps if row["kind"] == "step" else shifts).append(row)
    return steps, shifts


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("csv")
    p.add_argument("out")
    p.add_argument("--race", type=int, default=1)
    p.add_argument("--title", default="")
    a = p.parse_args()
    steps, shifts = read(a.csv, a.race)
    t = [float(s["time"]) for s in steps]
    kmh = [float(s["kmh"]) for s in steps]
    ratio = [float(s["rpm"]) for s in steps]
    fig, speed = plt.subplots(figsize=(8, 4.2), dpi=90)
    speed.plot(t, kmh, color="#1f3b73", label="speed (km/h)")
    speed.set_xlabel("seconds from the green light")
    speed.set_ylabel("km/h")
    rev = speed.twinx()
    rev.plot(t, ratio, color="#FF5A1F", alpha=0.7, label="engine-speed ratio (1 = red line)")
    rev.set_ylabel("engine-speed ratio")
    rev.set_ylim(-0.8, 1.6)
    rev.axhline(1.0, color="#FF3B30", lw=0.6, ls=":")
    for s in shifts:
        x, v = float(s["time"]), float(s["kmh"])
        c = COLOURS.get(s["rating"], "black")
        speed.axvline(x, color=c, lw=1.2, alpha=0.8)
        speed.plot([x], [float(s["idealKmh"])], "o", color=c, ms=4)
        speed.annotate(f"{s['gear']}\u2192{int(s['gear']) + 1} {s['rating']}\n\u2212{float(s['timeLost']):.2f} s",
                       (x, v), xytext=(3, -28), textcoords="offset points", fontsize=7, color=c)
    speed.set_title(a.title or f"race {a.race}: speed, engine speed and rated upshifts (dot: ideal point)")
    lines = speed.get_lines()[:1] + rev.get_lines()[:1]
    speed.legend(lines, [l.get_label() for l in lines], loc="upper left", fontsize=8)
    fig.tight_layout()
    fig.savefig(a.out)


if __name__ == "__main__":
    main()
