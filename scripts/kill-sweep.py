#!/usr/bin/env python3
"""Kills a headless career at every write to the profile in turn and checks what is left.

    python3 scripts/kill-sweep.py [--redline build/redline] [--races 3] [--buy cheapest] [--jobs N]

The career (perfect driver, computer buyer) is first played through under strace to count its
pwrite64 calls, the writes SQLite makes to profile.db and its -wal. Then, for every N from 1 to
that count, it is played again on a fresh data folder with strace killing the process (SIGKILL)
at write N, and the profile it leaves is read back. A state is consistent when the coins it holds
plus the price of every upgrade level it owns equal the prizes paid so far: those of the races
won before the current level, or all but the last one (the level rises before its prize is paid,
two moments apart, so a kill between them loses that prize but takes nothing). Anything else is
coins taken for nothing, or a payout counted twice. Prices are the tuning defaults, read from
game/publisher/TuningKeys.cpp; prizes come from the uninterrupted run's race lines.

Needs strace. Prints one line per kill that left an inconsistent state, then the figures.
"""

import argparse
import concurrent.futures
import json
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Profile key of each upgrade kind, with the tuning keys of its price (base + coefficient x level).
KINDS = {
    "engineUpgrade": ("baseOfSpeedCost", "coefficientOfSpeedCost"),
    "transmissionUpgrade": ("baseOfGearBoxCost", "coefficientOfGearBoxCost"),
    "offlineEarningUpgrade": ("baseOfOfflineEarningCost", "coefficientOfOflineEarningCost"),
    "coolerUpgrade": ("baseOfCoolerUpgradeCost", "coefficientOfCoolerUpgradeCost"),
}


def tuning_defaults():
    text = open(os.path.join(ROOT, "game/publisher/TuningKeys.cpp"), encoding="utf-8").read()
    return {key: int(value) for key, value in re.findall(r'TuningKey\{"(\w+)", Integer, "(-?\d+)"', text)}


def spent(levels, defaults):
    total = 0
    for key, (base, coefficient) in KINDS.items():
        for level in range(levels.get(key, 0)):
            total += defaults[base] + defaults[coefficient] * level
    return total


def run(redline, races, buy, folder, kill_at=None, trace=None):
    command = ["strace", "-f", "-qq", "-e", "trace=pwrite64", "-o", trace or os.devnull]
    if kill_at is not None:
        command += ["-e", f"inject=pwrite64:signal=KILL:when={kill_at}"]
    command += [redline, "--headless", "--races", str(races), "--driver", "perfect", "--buy", buy,
                "--data-dir", folder]
    return subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, check=False)


def read_profile(folder):
    """The profile as the next launch would find it; read from a copy, so the -wal is replayed there."""
    database = os.path.join(folder, "profile.db")
    if not os.path.exists(database):
        return None
    copy = tempfile.mkdtemp(prefix="redline-sweep-read-")
    try:
        for name in os.listdir(folder):
            if name.startswith("profile.db"):
                shutil.copy(os.path.join(folder, name), copy)
        connection = sqlite3.connect(os.path.join(copy, "profile.db"))
        try:
            rows = connection.execute("SELECT key, value FROM prefs").fetchall()
        except sqlite3.DatabaseError:
            return {}
        finally:
            connection.close()
        return dict(rows)
    finally:
        shutil.rmtree(copy, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--redline", default=os.path.join(ROOT, "build", "redline"))
    parser.add_argument("--races", type=int, default=3)
    parser.add_argument("--buy", default="cheapest")
    parser.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2))
    args = parser.parse_args()
    if shutil.which("strace") is None:
        sys.exit("kill-sweep: needs strace (apt-get install strace)")
    defaults = tuning_defaults()

    with tempfile.TemporaryDirectory(prefix="redline-sweep-") as scratch:
        reference = os.path.join(scratch, "reference")
        trace = os.path.join(scratch, "reference.trace")
        finished = run(args.redline, args.races, args.buy, reference, trace=trace)
        lines = [json.loads(line) for line in finished.stdout.splitlines() if line.startswith("{")]
        writes = sum(1 for line in open(trace, encoding="utf-8") if "pwrite64(" in line)
        if len(lines) != args.races or not all(line["won"] for line in lines):
            sys.exit(f"kill-sweep: the uninterrupted career did not win {args.races} races: {finished.stdout}")
        prizes = [line["levelMoney"] * (3 if line["tripled"] else 1) for line in lines]
        paid = [sum(prizes[:k]) for k in range(len(prizes) + 1)]
        final = read_profile(reference)
        if final["totalCoin"] + spent(final, defaults) != paid[-1]:
            sys.exit("kill-sweep: the uninterrupted career does not balance; the check itself is wrong")

        def sweep(n):
            folder = os.path.join(scratch, f"kill-{n}")
            run(args.redline, args.races, args.buy, folder, kill_at=n)
            profile = read_profile(folder)
            shutil.rmtree(folder, ignore_errors=True)
            if not profile:
                return n, "empty", None
            wins = profile.get("level", 1) - 1
            held = profile.get("totalCoin", 0) + spent(profile, defaults)
            allowed = {paid[wins]} | ({paid[wins - 1]} if wins >= 1 else set())
            state = (profile.get("level", 1), profile.get("totalCoin", 0),
                     tuple(profile.get(key, 0) for key in KINDS))
            return n, "ok" if held in allowed else f"coins+spent {held}, paid {sorted(allowed)}", state

        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            results = list(pool.map(sweep, range(1, writes + 1)))

    bad = [(n, verdict, state) for n, verdict, state in results if verdict not in ("ok", "empty")]
    for n, verdict, state in bad:
        print(f"kill at write {n}: level {state[0]}, coins {state[1]}, upgrades {state[2]}: {verdict}")
    empty = sum(1 for _, verdict, _ in results if verdict == "empty")
    states = {state for _, verdict, state in results if state is not None}
    print(f"kill-sweep: {args.races} races, buy {args.buy}: {writes} writes, {len(results)} kills, "
          f"{len(bad)} inconsistent, {empty} before the profile had a table, {len(states)} distinct states; "
          f"prizes {prizes}, final level {final['level']} coins {final['totalCoin']}")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
