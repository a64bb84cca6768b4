#!/usr/bin/env python3
"""Turns stroke descriptions in world units into replay files of pointer events.

A stroke file (content/solutions/strokes/level-N.json):
  {"level": N, "seed": 0, "screen": [540, 1170], "lasso": false,
   "strokes": [{"frame": 60, "stage": 0, "points": [[x, y], ...], "step": 0.4}],
   "taps": [{"frame": 400, "stage": 0, "point": [x, y]}],
   "screenTaps": [{"frame": 10, "x": 158, "y": 700}],
   "loops": [{"frame": 60, "centre": [x, y], "radius": r, "steps": 48, "hold": 240}]}
Loops are lasso loops in world coordinates under the lasso camera: a circle, or "points" for a closed
polygon drawn from its first corner; the finger lifts, then presses again and holds while the rope squeezes.
"endFrame" (default 3600) is the last frame a headless run plays. Screen taps are in pixels of the replay's screen (the SDK's dialogs, the UI).
Points are chunk-local coordinates of the border chunk of that stage (stage k = border chunk k); a
stroke with "world": true gives world coordinates and the camera height of its stage instead; a stroke
of stage "lasso" is drawn in world coordinates under the lasso camera. Each stroke presses at its first
point on its frame, moves along the polyline by "step" world units per frame and lifts one frame after
the last point. The camera is the game scene's: perspective, 40.5 units in front of the play plane,
33 degrees across on screens narrower than 9:16, widened until the play area (13.3 x 22.4 half extents)
fits between the HUD and the banner (8.5 % of the height each).

Usage: tools/make_replay.py STROKES.json [more.json ...] [-o OUTDIR]
Writes OUTDIR/level-N.json (default: the folder above the stroke file's folder).
"""
import argparse
import json
import math
import os

CAMERA_DISTANCE = 40.5
TARGET_FOV = 33.0
TARGET_ASPECT = 1080.0 / 1920.0
PLAY_AREA_HALF = (13.3, 22.4)
RESERVED_TOP = 0.085
RESERVED_BOTTOM = 0.085
LASSO_CAMERA_Y = 17.0
BORDER_ONLY_FIRST_Y = 12.0
LASSO_LEVEL_FIRST_Y = -31.0
STAGE_SPACING = -50.0
CHUNK_BELOW_STAGE = -9.7


def stage_camera_y(stage, has_lasso):
    if stage == "lasso":
        return LASSO_CAMERA_Y
    first = LASSO_LEVEL_FIRST_Y if has_lasso else BORDER_ONLY_FIRST_Y
    return first + STAGE_SPACING * stage


def world_to_screen(x, y, camera_y, width, height):
    aspect = width / height
    a = min(TARGET_ASPECT, aspect)
    vfov = 2.0 * math.degrees(math.atan(math.tan(math.radians(TARGET_FOV / 2)) / a))
    # The game widens the view so the play area clears the HUD and the banner.
    free = 1.0 - 2.0 * max(RESERVED_TOP, RESERVED_BOTTOM)
    half_h = max(CAMERA_DISTANCE * math.tan(math.radians(vfov / 2)), PLAY_AREA_HALF[1] / free,
                 PLAY_AREA_HALF[0] / aspect)
    half_w = half_h * aspect
    ndc_x = x / half_w
    ndc_y = (y - camera_y) / half_h
    return (ndc_x + 1) * 0.5 * width, (1 - ndc_y) * 0.5 * height


def resample(points, step):
    out = [points[0]]
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        length = math.hypot(bx - ax, by - ay)
        n = max(1, math.ceil(length / step))
        for i in range(1, n + 1):
            t = i / n
            out.append((ax + (bx - ax) * t, ay + (by - ay) * t))
    return out


def build(plan):
    width, height = plan.get("screen", [540, 1170])
    has_lasso = bool(plan.get("lasso", False))
    frames = {}

    def add(frame, phase, sx, sy):
        frames.setdefault(frame, []).append(
            {"phase": phase, "id": 0, "x": round(sx, 2), "y": round(sy, 2)})

    def to_screen(item, x, y):
        stage = item.get("stage", 0)
        if stage == "lasso":
            return world_to_screen(x, y, LASSO_CAMERA_Y, width, height)
        cam_y = stage_camera_y(stage, has_lasso)
        if stage != "lasso" and not item.get("world", False):
            y += cam_y + CHUNK_BELOW_STAGE
        return world_to_screen(x, y, cam_y, width, height)

    for loop in plan.get("loops", []):
        # A lasso loop: drawn from its lowest point, one event per frame, lifted, then pressed again and
        # held while the rope squeezes.
        frame = int(loop["frame"])
        if "points" in loop:
            corners = [tuple(p) for p in loop["points"]]
            ring = resample(corners + [corners[0]], float(loop.get("step", 0.5)))
        else:
            cx, cy = loop["centre"]
            radius, n = float(loop["radius"]), int(loop.get("steps", 48))
            ring = [(cx + radius * math.cos(-math.pi / 2 + 2 * math.pi * i / n),
                     cy + radius * math.sin(-math.pi / 2 + 2 * math.pi * i / n)) for i in range(n + 1)]
        item = {"stage": "lasso"}
        steps = len(ring) - 1
        for i, (x, y) in enumerate(ring):
            sx, sy = to_screen(item, x, y)
            add(frame + i, "down" if i == 0 else "move", sx, sy)
        add(frame + steps + 1, "up", sx, sy)
        add(frame + steps + 3, "down", sx, sy)
        add(frame + steps + 3 + int(loop.get("hold", 240)), "up", sx, sy)
    for stroke in plan.get("strokes", []):
        frame = int(stroke["frame"])
        path = resample([tuple(p) for p in stroke["points"]], float(stroke.get("step", 0.4)))
        for i, (x, y) in enumerate(path):
            sx, sy = to_screen(stroke, x, y)
            add(frame + i, "down" if i == 0 else "move", sx, sy)
        sx, sy = to_screen(stroke, *path[-1])
        add(frame + len(path), "up", sx, sy)
    for tap in plan.get("screenTaps", []):
        add(int(tap["frame"]), "down", tap["x"], tap["y"])
        add(int(tap["frame"]) + 2, "up", tap["x"], tap["y"])
    for tap in plan.get("taps", []):
        frame = int(tap["frame"])
        sx, sy = to_screen(tap, *tap["point"])
        add(frame, "down", sx, sy)
        add(frame + 2, "up", sx, sy)

    out_frames = [{"frame": frame, "events": frames[frame]} for frame in sorted(frames)]
    held = False
    for f in out_frames:
        for e in f["events"]:
            if e["phase"] == "down" and held:
                raise ValueError(f"level {plan['level']}: a press at frame {f['frame']} while another is held")
            held = e["phase"] in ("down", "move")
    # An empty last frame keeps a headless run going until the level is decided.
    end = int(plan.get("endFrame", 3600))
    if not out_frames or end > out_frames[-1]["frame"]:
        out_frames.append({"frame": end, "events": []})
    return {"seed": int(plan.get("seed", 0)), "level": int(plan["level"]), "screen": [width, height],
            "frames": out_frames}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("strokes", nargs="+")
    parser.add_argument("-o", "--out")
    args = parser.parse_args()
    for path in args.strokes:
        with open(path) as f:
            plan = json.load(f)
        replay = build(plan)
        out_dir = args.out or os.path.dirname(os.path.dirname(os.path.abspath(path)))
        out = os.path.join(out_dir, f"level-{replay['level']}.json")
        with open(out, "w") as f:
            json.dump(replay, f, separators=(",", ":"))
            f.write("\n")
        print(f"{out}: {sum(len(fr['events']) for fr in replay['frames'])} events")


if __name__ == "__main__":
    main()
