#!/usr/bin/env python3
"""Works out the opponents' power by level (content/opponent_power.txt).

A loss pays nothing, so a level the player cannot win with what he has bought by then is a
wall he never gets past. The table keeps every level winnable for a player who shifts well and
spends his coins on the cheapest upgrade, with a margin:

1. Race a whole career against opponents at 1 % power (every race is won) and rebuild from the
   coin totals which upgrades the cheapest buyer owns at every level.
2. For each level, find the highest power (whole percent) at which the perfect driver still
   wins with the upgrades he owned LAG levels earlier, and take MARGIN points off it.

    scripts/balance/opponent_power.py build/redline [--jobs N] > content/opponent_power.txt
"""
import argparse
import json
import os
import subprocess
import tempfile
from concurrent.futures import ThreadPoolExecutor

LEVELS = 180
LAG = 2
MARGIN = 3
PRICES = {"engine": (50, 20, 20), "transmission": (550, 500, 3), "offline": (50, 50, 31)}
SLOTS = ["engine", "transmission", "offline"]


def run(redline, data, args, tuning):
    tuning_file = os.path.join(data, "tuning.json")
    with open(tuning_file, "w") as f:
        json.dump(tuning, f)
    # No adverts: the table must hold for a player who never watches one (the triple prize
    # only makes a career easier).
    out = subprocess.run([redline, "--headless", "--ads", "none", "--data-dir", data, "--tuning", tuning_file] + args,
                         capture_output=True, text=True, check=True).stdout
    return [json.loads(line) for line in out.splitlines() if line.startswith("{")]


def power_list(level, power):
    return "|".join(["100"] * (level - 1) + [str(power)])


def owned_by_level(rows):
    """The cheapest buyer's upgrades before each race, from the coins each race ends with."""
    levels = {k: 0 for k in SLOTS}
    coins = 0
    owned = {}
    for row in rows:
        while True:
            offers = []
            for i, k in enumerate(SLOTS):
                base, step, top = PRICES[k]
                price = base + step * levels[k]
                if levels[k] < top and price <= coins:
                    offers.append((price, i, k))
            if not offers:
                break
            price, _, k = min(offers)
            coins -= price
            levels[k] += 1
        owned[row["level"]] = (levels["engine"], levels["transmission"])
        coins += row["levelMoney"] or 0
        assert coins == row["coins"], "the buyer model lost track of the coins"
    return owned


def wins(redline, level, engine, transmission, power):
    with tempfile.TemporaryDirectory() as data:
        run(redline, data, ["--frames", "1"], {})
        subprocess.run(["sqlite3", os.path.join(data, "profile.db"),
                        f"UPDATE prefs SET value={engine} WHERE key='engineUpgrade';"
                        f"UPDATE prefs SET value={transmission} WHERE key='transmissionUpgrade';"], check=True)
        rows = run(redline, data, ["--races", "1", "--driver", "perfect", "--level", str(level)],
                   {"coefficientOfEnemyPower": power_list(level, power)})
        return rows[0]["won"]


def highest_power(redline, level, owned):
    engine, transmission = owned[max(1, level - LAG)]
    if wins(redline, level, engine, transmission, 100):
        return 100
    lo, hi = 0, 99
    while lo < hi:
        mid = (lo + hi + 1) // 2
        if wins(redline, level, engine, transmission, mid):
            lo = mid
        else:
            hi = mid - 1
    return lo


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("redline", nargs="?", default="build/redline")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() // 2 or 1)
    args = parser.parse_args()
    redline = os.path.abspath(args.redline)
    with tempfile.TemporaryDirectory() as data:
        rows = run(redline, data, ["--races", str(LEVELS), "--driver", "perfect", "--buy", "cheapest"],
                   {"coefficientOfEnemyPower": "|".join(["1"] * (LEVELS + 1))})
    assert all(r["won"] for r in rows), "a race against 1 % opponents was lost"
    owned = owned_by_level(rows)
    with ThreadPoolExecutor(args.jobs) as pool:
        found = list(pool.map(lambda level: highest_power(redline, level, owned), range(1, LEVELS + 1)))
    table = [100 if p == 100 else max(1, p - MARGIN) for p in found]
    print("|".join(str(p) for p in table))


if __name__ == "__main__":
    main()
