#!/usr/bin/env python3
"""Finds a winning shot list for one hand-made level by playing it in the built game.

Every try is a fresh headless run of `billiards --level MODE:ID --shots FILE`, so what it finds is exactly
what the game plays. The first shot is aimed at each goal ball's ghost-ball spot for each pocket (the cue
ball's start is known from the layout); later shots scan every yaw, as the cue ball's spot after a shot is
not reported. A shot that pots a goal ball without costing a shot is kept and searched on from, depth
first, with a few powers first and more powers, spins and finer yaws only when those find nothing; a
Normal level must end with a crown or three stars.

    content-src/solutions/find_solution.py 0:2 [--layouts content-src/levels] [--out FILE]

Run it from the repository root after a debug build. Extra layout folders (e.g. content-src/levels-handmade)
are built together with the shipped ones; a Normal group with gaps is filled with copies of level 3 for the
search only.
"""

import argparse
import concurrent.futures
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile

BALL_R = 0.028575
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
GAME = os.path.join(ROOT, "build/debug/apps/billiards")
LEVELC = os.path.join(ROOT, "build/debug/apps/levelc")


def build_levels(folders, work):
    src = os.path.join(work, "src")
    os.makedirs(src)
    for folder in folders:
        for name in os.listdir(folder):
            if name.startswith("level_") and name.endswith(".json"):
                shutil.copy(os.path.join(folder, name), src)
    normal = sorted(int(n[8:-5]) for n in os.listdir(src) if n.startswith("level_0_"))
    if normal:
        filler = json.load(open(os.path.join(src, "level_0_3.json")))
        for level in range(1, ((max(normal) + 39) // 40) * 40 + 1):
            if level not in normal and level <= max(normal):
                filler["levelId"] = level
                json.dump(filler, open(os.path.join(src, f"level_0_{level}.json"), "w"))
    out = os.path.join(work, "Level")
    subprocess.run([LEVELC, "build", "--src", src, "--out", out, "--settings",
                    os.path.join(ROOT, "content/settings.json")], check=True, capture_output=True)
    return work


class Runner:
    def __init__(self, level, levels_dir):
        self.level = level
        self.levels_dir = levels_dir
        self.runs = 0

    def play(self, shots):
        """Plays the shot list; answers (per-shot (potted, shotsLeft) list, result dict or None)."""
        self.runs += 1
        with tempfile.TemporaryDirectory(prefix="find-solution-") as data:
            path = os.path.join(data, "shots.jsonl")
            with open(path, "w") as f:
                for shot in shots:
                    f.write(json.dumps(shot) + "\n")
            done = subprocess.run([GAME, "--headless", "--level", self.level, "--shots", path,
                                   "--levels-dir", self.levels_dir, "--data-dir", os.path.join(data, "d")],
                                  capture_output=True, text=True, timeout=120)
        steps, result = [], None
        for line in done.stdout.splitlines():
            if not line.startswith("{"):
                continue
            record = json.loads(line)
            if "shot" in record:
                steps.append((record["potted"], record["shotsLeft"]))
            elif "result" in record:
                result = record
        return steps, result


def ghost_yaws(layout, table):
    """Yaws from the cue ball's start to every goal ball's ghost-ball spot for every pocket."""
    cx, _, cz = layout["cue"]["position"]
    yaws = []
    for group in layout["goals"][:1]:
        for ball in group["balls"]:
            bx, _, bz = ball["position"]
            for pocket in table["pockets"]:
                px, _, pz = pocket["position"]
                dx, dz = px - bx, pz - bz
                d = math.hypot(dx, dz)
                gx, gz = bx - dx / d * 2 * BALL_R, bz - dz / d * 2 * BALL_R
                yaws.append(math.degrees(math.atan2(gx - cx, gz - cz)))
    return yaws


def candidates(aimed, layout, table, wide):
    powers = [0.35, 0.55, 0.8] if not wide else [0.25, 0.45, 0.65, 0.9, 1.0]
    hits = [[0, 0]] if not wide else [[0, 0], [0, 0.5], [0, -0.5]]
    if aimed:
        yaws = []
        for yaw in ghost_yaws(layout, table):
            yaws += [yaw + d for d in ([0, -0.3, 0.3, -0.6, 0.6] if wide else [0, -0.3, 0.3])]
    else:
        step = 0.5 if wide else 1.0
        yaws = [i * step for i in range(int(360 / step))]
    return [{"yaw": round(y % 360, 2), "power": p, "hit": h} for y in yaws for p in powers for h in hits]


def search(runner, layout, table, jobs, normal, prefix, left, depth_tries, wide_too):
    passes = [(True, False), (False, False)] if not prefix else [(False, False)]
    if wide_too:
        passes += [(True, True), (False, True)] if not prefix else [(False, True)]
    for aimed, wide in passes:
        cands = candidates(aimed, layout, table, wide)
        scoring = []
        pool = concurrent.futures.ThreadPoolExecutor(jobs)
        futures = {pool.submit(runner.play, prefix + [c]): c for c in cands}
        try:
            for future in concurrent.futures.as_completed(futures):
                cand = futures[future]
                steps, result = future.result()
                if result and result["result"] == "success" and (not normal or result["stars"] >= 3):
                    return prefix + [cand], result
                if len(steps) == len(prefix) + 1:
                    potted, now = steps[-1]
                    if now >= left and potted:
                        scoring.append((-len(potted), cands.index(cand), cand, now))
        finally:
            pool.shutdown(wait=True, cancel_futures=True)
        print(f"  depth {len(prefix) + 1}: {len(scoring)} scoring shots of {len(cands)}"
              f" ({'aimed' if aimed else 'scan'}, {'wide' if wide else 'plain'})", file=sys.stderr)
        scoring.sort(key=lambda s: s[:2])
        for _, _, cand, now in scoring[:depth_tries]:
            found = search(runner, layout, table, jobs, normal, prefix + [cand], now, depth_tries, wide_too)
            if found:
                return found
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("level", help="MODE:ID")
    parser.add_argument("--layouts", action="append", default=None, help="layout folder (repeatable)")
    parser.add_argument("--out", help="where to write the shot list (default: print it)")
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--tries", type=int, default=2, help="scoring shots searched on at each depth")
    args = parser.parse_args()
    folders = args.layouts or [os.path.join(ROOT, "content-src/levels")]
    mode, level_id = (int(x) for x in args.level.split(":"))
    layout = None
    for folder in folders:
        path = os.path.join(folder, f"level_{mode}_{level_id}.json")
        if os.path.exists(path):
            layout = json.load(open(path))
    if layout is None:
        sys.exit(f"no layout level_{mode}_{level_id}.json in {folders}")
    table = json.load(open(os.path.join(ROOT, f"content/Table/table_{layout['tableId']}.json")))
    with tempfile.TemporaryDirectory(prefix="find-solution-levels-") as work:
        runner = Runner(args.level, build_levels(folders, work))
        # Plain candidates all the way down first; the wide ones (more powers, spins, finer yaws) only then.
        found = None
        for wide_too in (False, True):
            found = found or search(runner, layout, table, args.jobs, mode == 0, [], layout["cueNumber"],
                                    args.tries, wide_too)
        print(f"{runner.runs} runs", file=sys.stderr)
    if not found:
        sys.exit("no winning shot list found")
    shots, result = found
    text = "".join(json.dumps(s) + "\n" for s in shots)
    print(json.dumps(result), file=sys.stderr)
    if args.out:
        open(args.out, "w").write(text)
    else:
        sys.stdout.write(text)


if __name__ == "__main__":
    main()
