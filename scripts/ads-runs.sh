#!/usr/bin/env bash
# Plays N headless races (30 by default) from a fresh profile under each advertising answer
# (ready, none, skip, fail) and prints, per answer: the wins, the triple prizes taken, whether
# the coins equal the printed prizes (tripled where taken), where interstitials were shown, the
# count of every event, and the events file checked against the register.
#   bash scripts/ads-runs.sh [BUILD_DIR] [RACES]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
redline="${1:-$root/build}/redline"
races="${2:-30}"
out="$(mktemp -d)"
for answer in ready none skip fail; do
  "$redline" --headless --races "$races" --driver perfect --ads "$answer" --data-dir "$out/$answer" \
    > "$out/$answer.jsonl" 2> "$out/$answer.log" &
done
wait
for answer in ready none skip fail; do
  python3 - "$out" "$answer" <<'PY'
import json, sys
from collections import Counter
out, answer = sys.argv[1], sys.argv[2]
races = [json.loads(line) for line in open(f"{out}/{answer}.jsonl")]
prizes = sum(r["levelMoney"] * (3 if r["tripled"] else 1) for r in races if r["won"])
events = [json.loads(line) for line in open(f"{out}/{answer}/events.jsonl")]
shown = [e["level"] for e in events if e["name"] == "int_ad_impression"]
print(f"{answer}: {len(races)} races, {sum(1 for r in races if r['won'])} won, "
      f"{sum(1 for r in races if r.get('tripled'))} tripled; prizes {prizes}, coins {races[-1]['coins']} "
      f"({'equal' if prizes == races[-1]['coins'] else 'DIFFERENT'}); interstitials after the races of levels {shown}")
print("  " + ", ".join(f"{name} {n}" for name, n in sorted(Counter(e["name"] for e in events).items())))
PY
  "$redline" --check-events "$out/$answer/events.jsonl" | tail -n 1 | sed 's/^/  /'
done
rm -rf "$out"
