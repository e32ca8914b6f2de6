#!/usr/bin/env python3
"""Works out the opponents' power by level (content/opponent_power.txt).

A loss pays nothing, so coins, and with them the upgrades a player owns on a level, depend only
on the levels won before it. The table is fitted to a person, not to a robot:

1. Play one career against opponents at 1 % power (every race is won), spending on the
   cheapest upgrade and, once the upgrades are maxed, on shop cars, and note the upgrades and
   the car on each level.
2. On each level, with those upgrades and that car, find for each of SEEDS human-like drivers (aiming
   error 10 % of the rev band, reaction 150-300 ms, each its own seed) the highest power
   (whole percent) it still beats, and for the perfect driver too.
3. The first FIRST_LEVELS levels take the power every human driver beats; later ordinary
   levels the power that a share WIN of them beat. A boss level is a gate: its power lies
   halfway between the highest the perfect driver beats with those upgrades and the highest it
   beats one useful purchase behind, so a player one upgrade behind loses to it and needs the
   upgrade (or the easing after losses, tuning key "enemyPowerEasingPerLoss"). Where the step
   behind is worth less than a point, BOSS_MARGIN points under the perfect driver's. Powers
   run up to MOST %: at full power the early opponents are no match for a player who shifts
   well.

From about level 133 the opponents stop growing and their maps (33 after the first nine) and
boss cars (6, every fifth level) come round every 330 levels, so the table runs to level
LEVELS and the game repeats its last 330 entries (tuning key "enemyPowerRepeatLast").

    scripts/balance/opponent_power.py build/redline [--jobs N] [--levels 10,60] [--dump FILE]
        > content/opponent_power.txt

--levels prints only those levels' entries (the balance check compares a sample with the
shipped table); --dump writes every level's thresholds as JSON, and --from-dump makes the
table from such a file in a moment (to try other WIN or BOSS_MARGIN values).
"""
import argparse
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import threading
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import runs  # noqa: E402

LEVELS = 510
SEEDS = 10
# The share of human drivers that beat an ordinary level, and the first levels, where every one does.
WIN = 0.7
FIRST_LEVELS = 10
# Points under the perfect driver's highest power on a boss level: at the very edge the same
# car wins or loses on a hundredth of a second.
BOSS_MARGIN = 1
# The early opponents at full power are no match for a player who shifts well.
MOST = 400
BOSS_DENSITY = 5
HUMAN = ["--driver", "human", "--aim-error", "10"]


class Racer:
    """Single races from a copy of one fresh profile, set to a level, upgrades and opponent power."""

    def __init__(self, redline, folder):
        self.redline = redline
        self.folder = folder
        self.template = os.path.join(folder, "template")
        os.makedirs(self.template)
        subprocess.run([redline, "--headless", "--frames", "1", "--ads", "none", "--data-dir", self.template],
                       capture_output=True, check=True)
        self.count = 0
        self.lock = threading.Lock()

    def wins(self, level, owned, power, driver, seed):
        engine, transmission, car = owned
        with self.lock:
            self.count += 1
            data = os.path.join(self.folder, f"race{self.count}")
        shutil.copytree(self.template, data)
        db = sqlite3.connect(os.path.join(data, "profile.db"))
        prefs = {"engineUpgrade": engine, "transmissionUpgrade": transmission, "selectedCarIndex": car,
                 f"carLocked_{car}": 1}
        for key, value in prefs.items():
            db.execute("UPDATE prefs SET value = ? WHERE key = ?", (value, key))
        db.commit()
        db.close()
        tuning = os.path.join(data, "tuning.json")
        with open(tuning, "w") as f:
            json.dump({"coefficientOfEnemyPower": "|".join(["100"] * (level - 1) + [str(power)])}, f)
        out = subprocess.run([self.redline, "--headless", "--ads", "none", "--data-dir", data, "--tuning", tuning,
                              "--races", "1", "--level", str(level), "--seed", str(seed)] + driver,
                             capture_output=True, text=True, check=True).stdout
        shutil.rmtree(data)
        return json.loads(next(line for line in out.splitlines() if line.startswith("{")))["won"]

    def threshold(self, level, owned, driver, seed):
        """The highest power (1..MOST) this driver beats; 0 when it loses even at 1 %."""
        lo, hi = (100, MOST) if self.wins(level, owned, 100, driver, seed) else (0, 99)
        while lo < hi:
            mid = (lo + hi + 1) // 2
            if self.wins(level, owned, mid, driver, seed):
                lo = mid
            else:
                hi = mid - 1
        return lo


def owned_by_level(redline, jobs):
    rows = runs.sim(redline, jobs, 1, LEVELS, "human", extra=HUMAN[2:],
                    tuning={"coefficientOfEnemyPower": "|".join(["1"] * LEVELS)})
    assert all(r["won"] for r in rows), "a race against 1 % opponents was lost"
    return {r["level"]: (r["engine"], r["transmission"], r["car"]) for r in rows}


def power_of(level, found):
    humans = sorted(found["humans"], reverse=True)
    if level <= FIRST_LEVELS:
        return max(1, humans[-1])
    if level % BOSS_DENSITY == 0:
        behind = found.get("behind")
        if behind is not None and behind < found["perfect"]:
            return max(1, (found["perfect"] + behind + 1) // 2)
        return max(1, found["perfect"] - BOSS_MARGIN)
    # The power that a share WIN of the drivers still beat, between two drivers' when it falls there.
    at = max(0.0, WIN * len(humans) - 1)
    low = int(at)
    high = min(low + 1, len(humans) - 1)
    return max(1, round(humans[low] + (humans[high] - humans[low]) * (at - low)))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("redline", nargs="?", default="build/redline")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() // 2 or 1)
    parser.add_argument("--levels", help="only these levels, comma-separated")
    parser.add_argument("--dump", help="write every level's thresholds to this JSON file")
    parser.add_argument("--from-dump", help="make the table from thresholds --dump wrote, racing nothing")
    args = parser.parse_args()
    if args.from_dump:
        with open(args.from_dump) as f:
            found = {int(level): v for level, v in json.load(f).items()}
        print("|".join(str(power_of(level, found[level])) for level in sorted(found)))
        return
    redline = os.path.abspath(args.redline)
    levels = [int(x) for x in args.levels.split(",")] if args.levels else list(range(1, LEVELS + 1))
    owned = owned_by_level(redline, args.jobs)
    with tempfile.TemporaryDirectory() as folder:
        racer = Racer(redline, folder)
        tasks = [(level, "perfect", 1) for level in levels]
        tasks += [(level, "behind", 1) for level in levels if level > FIRST_LEVELS and level % BOSS_DENSITY == 0]
        tasks += [(level, "human", seed) for level in levels for seed in range(1, SEEDS + 1)]

        def run(task):
            level, driver, seed = task
            args_of = HUMAN if driver == "human" else ["--driver", "perfect"]
            kit = runs.one_step_behind(*owned[level]) if driver == "behind" else owned[level]
            return task, racer.threshold(level, kit, args_of, seed)

        with ThreadPoolExecutor(args.jobs) as pool:
            results = list(pool.map(run, tasks))
    found = {level: {"owned": owned[level], "perfect": 0, "humans": []} for level in levels}
    for (level, driver, _), value in results:
        if driver in ("perfect", "behind"):
            found[level][driver] = value
        else:
            found[level]["humans"].append(value)
    if args.dump:
        with open(args.dump, "w") as f:
            json.dump(found, f)
    print("|".join(str(power_of(level, found[level])) for level in levels))


if __name__ == "__main__":
    main()
