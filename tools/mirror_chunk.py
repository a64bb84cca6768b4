#!/usr/bin/env python3
"""Writes the left-right mirror image of a border chunk template under a new name.

Positions, collider points and offsets change the sign of x, rotations about z change sign, and the
chunk's input and output swap Left and Right. Instanced templates are placed mirrored but keep their own
inside (a saw or a laser keeps its facing); check such chunks in the game after mirroring.

Usage: tools/mirror_chunk.py SOURCE.json NAME [-o OUT.json]
"""
import argparse
import json

SIDES = {"Left": "Right", "Right": "Left"}
POINT_LISTS = ("points",)
VECTORS = ("offset", "center")


def mirror_node(node):
    transform = node.get("transform")
    if transform:
        if "pos" in transform:
            transform["pos"][0] = -transform["pos"][0]
        for key in ("rot", "angle", "rotation"):
            value = transform.get(key)
            if isinstance(value, (int, float)):
                transform[key] = -value
            elif isinstance(value, list) and len(value) == 3:
                value[1], value[2] = -value[1], -value[2]
    for component in node.get("components", []):
        fields = component.get("fields", {})
        for key in POINT_LISTS:
            if isinstance(fields.get(key), list):
                fields[key] = [[-p[0]] + p[1:] for p in fields[key]]
        if isinstance(fields.get("paths"), list):
            # Mirroring turns the winding over; reverse each outline to keep it.
            fields["paths"] = [[[-p[0]] + p[1:] for p in reversed(path)] for path in fields["paths"]]
        for key in VECTORS:
            if isinstance(fields.get(key), list) and fields[key]:
                fields[key][0] = -fields[key][0]
        if component.get("type") == "BorderChunk":
            for key in ("input", "output"):
                if key in fields:
                    fields[key] = SIDES.get(fields[key], fields[key])
    for child in node.get("children", []):
        mirror_node(child)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source")
    parser.add_argument("name")
    parser.add_argument("-o", "--out")
    args = parser.parse_args()
    with open(args.source) as f:
        chunk = json.load(f)
    mirror_node(chunk["root"])
    chunk["root"]["name"] = args.name
    text = json.dumps(chunk, indent=1) + "\n"
    if args.out:
        with open(args.out, "w") as f:
            f.write(text)
    else:
        print(text, end="")


if __name__ == "__main__":
    main()
