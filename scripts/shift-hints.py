#!/usr/bin/env python3
"""Measures what the "GEAR UP!" hint's timing costs, from two telemetry files of one level:
one of a driver that holds each gear (`--driver late`) and one of `--driver ideal`.

  scripts/shift-hints.py LATE.csv IDEAL.csv [--delay 1.0]

The hint comes once the needle has stayed above 0.75 for the delay (1 s on levels 1 to 4,
the tuning's gearSupportGeneralDelayTime, 3 s, later). For each gear the held run gives the
speed the car has when the hint shows; the time lost by shifting then is the time the held
gear takes from the ideal speed to that speed, less the time the ideal driver's next gear
takes over the same speeds (its neutral gap left out).
"""
import argparse
import csv


def read(path):
    steps, shifts = [], []
    with open(path) as f:
        for row in csv.DictReader(f):
            (steps if row["kind"] == "step" else shifts).append(row)
    return steps, shifts


def time_at(steps, kmh, gear=None):
    for s in steps:
        if float(s["kmh"]) >= kmh and (gear is None or int(s["gear"]) == gear):
            return float(s["time"])
    return None


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("held")
    p.add_argument("ideal")
    p.add_argument("--delay", type=float, default=1.0)
    a = p.parse_args()
    held, _ = read(a.held)
    ideal_steps, ideal_shifts = read(a.ideal)
    print("| gear | ideal km/h (needle) | hint at km/h (needle) | lost if shifted at the hint s |")
    print("|---|---|---|---|")
    for shift in ideal_shifts:
        g = int(shift["gear"])
        v_star = float(shift["idealKmh"])
        in_gear = [s for s in held if int(s["gear"]) == g]
        over = next((s for s in in_gear if float(s["rpm"]) > 0.75), None)
        if not over:
            continue
        t_hint = float(over["time"]) + a.delay
        at_hint = next((s for s in in_gear if float(s["time"]) >= t_hint), in_gear[-1])
        v_hint, n_hint = float(at_hint["kmh"]), float(at_hint["rpm"])
        n_star = next((float(s["rpm"]) for s in in_gear if float(s["kmh"]) >= v_star), float("nan"))
        if v_hint <= v_star:
            lost = 0.0
        else:
            held_dt = time_at(in_gear, v_hint) - time_at(in_gear, v_star)
            t0, t1 = time_at(ideal_steps, v_star), time_at(ideal_steps, v_hint)
            gap = sum(0.02 for s in ideal_steps if t0 <= float(s["time"]) < t1 and int(s["gear"]) == 0)
            lost = held_dt - (t1 - t0 - gap)
        print(f"| {g}→{g + 1} | {v_star:.1f} ({n_star:.2f}) | {v_hint:.1f} ({n_hint:.2f}) | {lost:.2f} |")


if __name__ == "__main__":
    main()
