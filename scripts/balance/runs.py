"""Runs of the game for the balance scripts: whole simulated careers, and single headless races
from a profile set to a given level, upgrades and car."""
import csv
import io
import json
import os
import sqlite3
import subprocess
import tempfile

# Prices of the upgrade panel: (first price, added per step, last step).
PRICES = {"engine": (50, 20, 20), "transmission": (550, 500, 3), "offline": (50, 50, 31)}
# What a useful purchase can be: a step of one of these makes the car faster.
USEFUL = ("engine", "transmission")
# The shop's random car (tuning "shopRandomCarCost"): the buyer's next useful buy once the
# upgrades are maxed, while a shop car (1..5) is left to draw.
SHOP_CAR_PRICE = 1000
SHOP_CARS = 5


def sim(redline, jobs, careers, races, driver, seed=1, extra=(), tuning=None):
    """Rows of `redline sim` as dicts with ints and floats; `upgrades` split into its three parts, and the car."""
    with tempfile.TemporaryDirectory() as folder:
        args = [redline, "sim", "--careers", str(careers), "--races", str(races), "--driver", driver, "--buy",
                "cheapest", "--ads", "none", "--seed", str(seed), "--jobs", str(jobs)] + list(extra)
        if tuning is not None:
            path = os.path.join(folder, "tuning.json")
            with open(path, "w") as f:
                json.dump(tuning, f)
            args += ["--tuning", path]
        out = subprocess.run(args, capture_output=True, text=True, check=True).stdout
    rows = []
    for r in csv.DictReader(io.StringIO(out)):
        engine, transmission, cooler = (int(x) for x in r["upgrades"].split("/"))
        rows.append({"career": int(r["career"]), "race": int(r["race"]), "level": int(r["level"]),
                     "won": r["won"] == "1", "seconds": float(r["finish_time"]) if r["finish_time"] else None,
                     "coins": int(r["coins"]), "engine": engine, "transmission": transmission, "cooler": cooler,
                     "car": int(r["car"])})
    return rows


def by_career(rows):
    careers = {}
    for r in rows:
        careers.setdefault(r["career"], []).append(r)
    return [careers[c] for c in sorted(careers)]


def race(redline, level, engine=0, transmission=0, car=0, seed=1, races=1, driver="perfect", tuning=None, boost=0):
    """JSON result lines of headless races from a fresh profile set to this level, upgrades and car
    (and the retry boost, which holds for the first race only)."""
    with tempfile.TemporaryDirectory() as data:
        tuning_file = os.path.join(data, "tuning.json")
        with open(tuning_file, "w") as f:
            json.dump(tuning or {}, f)
        base = [redline, "--headless", "--ads", "none", "--data-dir", data, "--tuning", tuning_file]
        subprocess.run(base + ["--frames", "1"], capture_output=True, check=True)
        db = sqlite3.connect(os.path.join(data, "profile.db"))
        prefs = {"engineUpgrade": engine, "transmissionUpgrade": transmission, "selectedCarIndex": car,
                 f"carLocked_{car}": 1, "tryAgainBoost": boost}
        for key, value in prefs.items():
            db.execute("UPDATE prefs SET value = ? WHERE key = ?", (value, key))
        db.commit()
        db.close()
        out = subprocess.run(base + ["--races", str(races), "--driver", driver, "--level", str(level), "--seed",
                                     str(seed)], capture_output=True, text=True, check=True).stdout
    return [json.loads(line) for line in out.splitlines() if line.startswith("{")]


def one_step_behind(engine, transmission, car):
    """The last useful purchase undone: cars come after the upgrades, the engine's steps are the smallest."""
    if car > 0:
        return engine, transmission, car - 1
    if engine > 0:
        return engine - 1, transmission, car
    return engine, max(0, transmission - 1), car
