#!/usr/bin/env python3
"""Writes the sample provinces' maps (content/Provinces/<name> Map.json).

Each map is a hexagonal grid of nodes (rows offset by half a node), with a few cells left out so
the land has a coast. Node keys are stable: a key names its grid cell, so editing one province
never renames a node elsewhere; the saved runs match nodes by the ids the world map gives in key
order. Run from the repository's top: python3 tools/content/make_province_maps.py
"""
import json
import math
import os

COLS, ROWS = 9, 6
DX, DY = 132.0, 102.0


def neighbours(c, r):
    if r % 2 == 0:
        cells = [(c - 1, r), (c + 1, r), (c - 1, r - 1), (c, r - 1), (c - 1, r + 1), (c, r + 1)]
    else:
        cells = [(c - 1, r), (c + 1, r), (c, r - 1), (c + 1, r - 1), (c, r + 1), (c + 1, r + 1)]
    return cells


def make(province, prefix, holes, colors, stones, landmarks):
    cells = [(c, r) for r in range(ROWS) for c in range(COLS) if (c, r) not in holes]
    key = {cell: "%s%d%d" % (prefix, cell[1] + 1, cell[0] + 1) for cell in cells}
    capital = (COLS // 2, ROWS // 2)
    cx = (COLS - 1) * DX / 2 + DX / 4
    cy = (ROWS - 1) * DY / 2
    nodes = []
    for cell in cells:
        c, r = cell
        x = c * DX + (DX / 2 if r % 2 else 0) - cx
        y = cy - r * DY
        ns = [key[n] for n in neighbours(c, r) if n in key]
        nodes.append({"Key": key[cell], "Type": "None", "X": round(x, 1), "Y": round(y, 1), "Neighbors": ns})
    # Six neighbourhoods: the sectors around the capital.
    hoods = [[] for _ in range(6)]
    for cell in cells:
        if cell == capital:
            continue
        n = next(n for n in nodes if n["Key"] == key[cell])
        ang = math.atan2(n["Y"], n["X"]) % (2 * math.pi)
        hoods[int(ang / (math.pi / 3)) % 6].append(key[cell])
    return {
        "type": "ProvinceMapAsset",
        "Province": province,
        "Colors": colors,
        "StoneDrops": stones,
        "Capital": key[capital],
        "Landmarks": [key[l] for l in landmarks],
        "Neighborhoods": hoods,
        "Nodes": nodes,
    }


def island(province, nodes, capital, landmarks, neighborhoods):
    """A hand-placed island: nodes are (key, type, x, y, neighbour keys); the links are made both ways."""
    links = {key: [] for key, _, _, _, _ in nodes}
    for key, _, _, _, ns in nodes:
        for n in ns:
            for a, b in ((key, n), (n, key)):
                if b not in links[a]:
                    links[a].append(b)
    return {
        "type": "ProvinceMapAsset",
        "Province": province,
        "Colors": ["Elemental"],
        "StoneDrops": ["Elemental"],
        "Capital": capital,
        "Landmarks": landmarks,
        "Neighborhoods": neighborhoods,
        "Nodes": [{"Key": key, "Type": kind, "X": x, "Y": y, "Neighbors": links[key]} for key, kind, x, y, _ in nodes],
    }


# The tutorial island: a short road from the landing through three battles, with the town (the
# capital) between the first and the second.
TUTORIAL = island("Tutorial", [
    ("Landing", "Start", -480.0, -60.0, ["Shore"]),
    ("Shore", "Monster", -300.0, 30.0, ["Town"]),
    ("Town", "None", -120.0, -40.0, ["Ridge"]),
    ("Ridge", "Monster", 60.0, 50.0, ["Keep"]),
    ("Keep", "Monster", 240.0, -30.0, []),
], "Town", ["Shore", "Ridge", "Keep"], [["Landing"], ["Shore"], ["Town"], ["Ridge"], ["Keep"], ["Shore", "Ridge"]])

MAPS = {
    "Vaviru Map": make("Vaviru", "V", {(0, 0), (8, 5)}, ["Nature", "Void", "Elemental"], ["Nature", "Void"],
                       [(1, 1), (7, 1), (4, 5)]),
    "Uzir Map": make("Uzir", "U", {(8, 0), (0, 5)}, ["Elemental", "Light", "Arcana"], ["Light", "Elemental"],
                     [(1, 4), (7, 4), (4, 0)]),
    "Tutorial Map": TUTORIAL,
}

if __name__ == "__main__":
    out = os.path.join("content", "Provinces")
    for name, data in MAPS.items():
        with open(os.path.join(out, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(data, f, indent=1)
            f.write("\n")
        print("wrote", name, len(data["Nodes"]), "nodes")
