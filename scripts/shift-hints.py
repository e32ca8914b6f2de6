#!/usr/bin/env python3
"""Measures what shifting when the "GEAR UP!" hint shows costs, in the full physics.

  scripts/shift-hints.py [--redline build/redline] [--levels 2,10] [--mode 3]

The hint comes once the needle (`rpm` in the telemetry) has stayed above 0.75 for a while: 1 s
on levels 1 to 4, the tuning's gearSupportGeneralDelayTime (3 s) later. For each gear, a run
of the ideal driver that never leaves it (`--shift-at G:1000`) gives the speed the car has when
the hint shows there.
The ideal driver then races the level with that one shift moved to the hint's speed
(`--shift-at`), all else ideal: the race time it loses against the plain ideal run is what
obeying the hint costs, beside what the rating names for that shift. Tap mode (3) by default,
as its knob has no pause in neutral to vary from run to run.
"""
import argparse
import sys

import shift_runs

HOT_NEEDLE = 0.75
LAST_TEACHING_LEVEL = 4
TEACHING_DELAY_S = 1.0
GENERAL_DELAY_S = 3.0


# A speed no gear reaches: the gear is held to the end.
NEVER_KMH = 1000


def hint_speed(run, gear, delay):
    """The speed (and needle) the car has in `gear` once the needle stayed hot for `delay`."""
    in_gear = [s for s in run.steps if int(s["gear"]) == gear]
    hot = next((s for s in in_gear if float(s["rpm"]) > HOT_NEEDLE), None)
    if not hot:
        return None
    due = float(hot["time"]) + delay
    at = next((s for s in in_gear if float(s["time"]) >= due), None)
    return (float(at["kmh"]), float(at["rpm"])) if at else None


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--redline", default="build/redline")
    p.add_argument("--levels", default="2,10")
    p.add_argument("--mode", type=int, default=3)
    a = p.parse_args()
    print("| level | gear | ideal km/h (needle) | hint at km/h (needle) | lost if shifted at the hint s | named s |")
    print("|---|---|---|---|---|---|")
    for level in (int(x) for x in a.levels.split(",")):
        delay = TEACHING_DELAY_S if level <= LAST_TEACHING_LEVEL else GENERAL_DELAY_S
        ideal = shift_runs.race(a.redline, "ideal", level, mode=a.mode)
        for gear, shift in sorted(ideal.shifts.items()):
            held = shift_runs.race(a.redline, "ideal", level, mode=a.mode, shift_at=(gear, NEVER_KMH))
            hint = hint_speed(held, gear, delay)
            if not hint:
                continue
            v_hint, n_hint = hint
            v_star = float(shift["idealKmh"])
            moved = shift_runs.race(a.redline, "ideal", level, mode=a.mode, shift_at=(gear, v_hint))
            if gear not in moved.shifts:
                continue
            mark = shift_runs.timing_mark([ideal, moved])
            lost = moved.seconds_to(mark) - ideal.seconds_to(mark)
            named = float(moved.shifts[gear]["timeLost"])
            print(f"| {level} | {gear}→{gear + 1} | {v_star:.1f} ({float(shift['rpm']):.2f}) | "
                  f"{v_hint:.1f} ({n_hint:.2f}) | {lost:.3f} | {named:.3f} |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
