"""Headless races with telemetry, for the shifting scripts (shift-costs.py, shift-hints.py).

A race is raced from a fresh data folder whose profile holds the car and the upgrades asked
for, and read back from its telemetry: the physics steps (time, speed, needle, gear, z) and the
rated shifts (the first out of each gear; a stall sends the car up the gears again).
"""
import csv
import os
import sqlite3
import subprocess
import tempfile

# A race is timed where the car passes a point this far short of the shortest run's last step,
# so that every run compared passes it.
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


class Run:
    def __init__(self, rows):
        self.steps = [r for r in rows if r["kind"] == "step"]
        self.shifts = {}
        for r in rows:
            if r["kind"] == "shift":
                self.shifts.setdefault(int(r["gear"]), r)
        self.named = sum(float(r["timeLost"]) for r in rows if r["kind"] == "shift")
        gears = [int(r["gear"]) for r in self.steps]
        self.stalled = any(g == 1 and max(gears[:i + 1]) > 1 for i, g in enumerate(gears))
        # Physics steps spent in neutral between two gears, over the whole race.
        first = next((i for i, g in enumerate(gears) if g > 0), len(gears))
        self.neutral_steps = sum(1 for g in gears[first:] if g == 0)

    def last_z(self):
        return float(self.steps[-1]["z"])

    def seconds_to(self, z):
        """Race time at which the car passes z, between two physics steps."""
        for a, b in zip(self.steps, self.steps[1:]):
            z0, z1 = float(a["z"]), float(b["z"])
            if z0 <= z <= z1 and z1 > z0:
                t0, t1 = float(a["time"]), float(b["time"])
                return t0 + (t1 - t0) * (z - z0) / (z1 - z0)
        return None


def race(redline, driver, level, car=0, engine=0, transmission=0, mode=None, shift_at=None):
    with tempfile.TemporaryDirectory() as data:
        seed_profile(data, car, engine, transmission)
        telemetry = os.path.join(data, "t.csv")
        args = [redline, "--headless", "--races", "1", "--level", str(level), "--driver", driver,
                "--data-dir", data, "--telemetry", telemetry]
        if mode is not None:
            args += ["--drive-mode", str(mode)]
        if shift_at:
            args += ["--shift-at", f"{shift_at[0]}:{shift_at[1]:.2f}"]
        subprocess.run(args, check=True, capture_output=True, text=True)
        with open(telemetry) as f:
            return Run(list(csv.DictReader(f)))


def timing_mark(runs):
    return min(r.last_z() for r in runs) - SHORT_OF_LINE_M
