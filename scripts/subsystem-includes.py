#!/usr/bin/env python3
# The include edges between the subsystems of game/ (one folder each) and any circle among
# them; exits 1 on a circle. Usage: scripts/subsystem-includes.py [repository root]
import re, pathlib, sys, collections
root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else '.')
edges = collections.defaultdict(set)
for p in (root / 'game').rglob('*'):
    if p.suffix not in ('.h', '.cpp', '.in'): continue
    a = p.relative_to(root / 'game').parts[0]
    for m in re.finditer(r'#include "game/([a-z_]+)/', p.read_text(encoding='utf-8')):
        if m.group(1) != a: edges[a].add(m.group(1))
for a in sorted(edges): print(f'{a:9} -> {", ".join(sorted(edges[a]))}')
state, stack, cycles = {}, [], []
def visit(n):
    state[n] = 1; stack.append(n)
    for m in sorted(edges.get(n, ())):
        if state.get(m) == 1: cycles.append(stack[stack.index(m):] + [m])
        elif m not in state: visit(m)
    stack.pop(); state[n] = 2
for n in sorted(edges):
    if n not in state: visit(n)
print('circles:', cycles if cycles else 'none')
sys.exit(1 if cycles else 0)
