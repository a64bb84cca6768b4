#!/usr/bin/env python3
"""Prints the level table: each level's stages, the mechanics its chunks hold and the stars its
reference solution earns when played headless.

Usage: tools/level_table.py [--game build/release/lassodrop] [--content content] [--jobs N]
"""
import argparse
import json
import os
import re
import subprocess
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def mechanic_types():
    folder = os.path.join(ROOT, "game", "mechanics")
    names = os.listdir(folder)
    return {name[:-2] for name in names if name.endswith(".h") and name[:-2] + ".cpp" in names}


def coverage(game, content):
    out = subprocess.run([game, "--validate-content", "--content-dir", content], capture_output=True, text=True).stdout
    levels_of = {}
    for line in out.splitlines():
        m = re.match(r"^  (\w+):((?: \d+)*)$", line)
        if m:
            levels_of[m.group(1)] = [int(x) for x in m.group(2).split()]
    return levels_of


def stars(game, content, number):
    solution = os.path.join(content, "solutions", f"level-{number}.json")
    with tempfile.TemporaryDirectory() as data:
        run = subprocess.run([game, "--headless", "--replay", solution, "--exit-on-result", "--content-dir", content,
                              "--data-dir", data], capture_output=True, text=True)
    m = re.search(r"level \d+ won, stars (\d)", run.stdout + run.stderr)
    return m.group(1) if m else "lost"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "release", "lassodrop"))
    parser.add_argument("--content", default=os.path.join(ROOT, "content"))
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = parser.parse_args()
    with open(os.path.join(args.content, "remote-config.json")) as f:
        levels = json.loads(json.load(f)["levelsConfig"])["levels"]
    mechanics = mechanic_types()
    per_level = {}
    for component, numbers in coverage(args.game, args.content).items():
        if component in mechanics:
            for n in numbers:
                per_level.setdefault(n, set()).add(component)
    with ThreadPoolExecutor(args.jobs) as pool:
        earned = list(pool.map(lambda n: stars(args.game, args.content, n), range(1, len(levels) + 1)))
    print("| level | stages | mechanics | stars |")
    print("|---|---|---|---|")
    for i, level in enumerate(levels):
        stages = ([level["lasso"]] if level.get("lasso") else []) + level.get("borders", [])
        print(f"| {i + 1} | {' → '.join(stages)} | {', '.join(sorted(per_level.get(i + 1, []))) or '—'} | {earned[i]} |")

    unused = sorted(mechanics - set().union(*per_level.values()) if per_level else mechanics)
    print("\nmechanics in no level (helpers, markers and components that are not placed count here too):")
    print("  " + (", ".join(unused) or "none"))


if __name__ == "__main__":
    main()
