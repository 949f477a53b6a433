#!/usr/bin/env python3
"""Writes the sample provinces' maps (content/Provinces/<name> Map.json).

Each map is a hexagonal grid of nodes (rows offset by half a node), with a few cells left out so
the land has a coast. Node keys are stable: a key names its grid cell, so editing one province
never renames a node elsewhere; the saved runs match nodes by the ids the world map gives in key
order. Run from the repository's top: python3 tools/content/make_province_maps.py

A province's nodes are typed when a run loads it, except the few placed here by hand: its three
landmarks, and the waypoint and the harbour that lead to another province (each names the
province and the node of it where the squad lands).
"""
import json
import math
import os

COLS, ROWS = 11, 6
# The columns stand a little closer than the rows so eleven of them fit the view's width.
DX, DY = 108.0, 102.0


def neighbours(c, r):
    if r % 2 == 0:
        cells = [(c - 1, r), (c + 1, r), (c - 1, r - 1), (c, r - 1), (c - 1, r + 1), (c, r + 1)]
    else:
        cells = [(c - 1, r), (c + 1, r), (c, r - 1), (c + 1, r - 1), (c, r + 1), (c + 1, r + 1)]
    return cells


def cell_key(prefix, cell):
    return "%s%d%d" % (prefix, cell[1] + 1, cell[0] + 1)


def make(province, prefix, holes, colors, stones, landmarks, travel):
    """travel: {cell: (type, province, target key)} for the waypoint and the harbour."""
    cells = [(c, r) for r in range(ROWS) for c in range(COLS) if (c, r) not in holes]
    key = {cell: cell_key(prefix, cell) for cell in cells}
    capital = (COLS // 2, ROWS // 2)
    cx = (COLS - 1) * DX / 2 + DX / 4
    cy = (ROWS - 1) * DY / 2
    nodes = []
    for cell in cells:
        c, r = cell
        x = c * DX + (DX / 2 if r % 2 else 0) - cx
        y = cy - r * DY
        ns = [key[n] for n in neighbours(c, r) if n in key]
        node = {"Key": key[cell], "Type": "None", "X": round(x, 1), "Y": round(y, 1), "Neighbors": ns}
        if cell in landmarks:
            node["Type"] = "Landmark"
        if cell in travel:
            kind, to, target = travel[cell]
            node.update({"Type": kind, "LeadsTo": to, "LeadsToNode": target})
        nodes.append(node)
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


# The tutorial island: a road from the landing through three battles, with two events (each brings
# a companion), a shrine after the first battle and the town (the capital) between the first and
# the second.
TUTORIAL = island("Tutorial", [
    ("Landing", "Start", -440.0, -140.0, ["Grove"]),
    ("Grove", "Event", -280.0, -60.0, ["Shore"]),
    ("Shore", "Monster", -120.0, -140.0, ["Shrine"]),
    ("Shrine", "Shrine", 40.0, -60.0, ["Town"]),
    ("Town", "None", 200.0, 30.0, ["Ridge"]),
    ("Ridge", "Monster", 360.0, 110.0, ["Ford"]),
    ("Ford", "Event", 200.0, 190.0, ["Keep"]),
    ("Keep", "Monster", 30.0, 200.0, []),
], "Town", ["Shore", "Ridge", "Keep"],
    [["Landing", "Grove"], ["Shore", "Shrine"], ["Town"], ["Ridge", "Ford"], ["Keep"], ["Shore", "Ridge"]])

# Vaviru lies west of Uzir: Vaviru's waypoint on its eastern edge leads to the node on Uzir's
# western edge that is Uzir's waypoint back, and the two harbours on the southern coasts face each
# other across the water.
VAVIRU_WAYPOINT, VAVIRU_HARBOR = (10, 2), (7, 5)
UZIR_WAYPOINT, UZIR_HARBOR = (0, 2), (4, 5)

MAPS = {
    "Vaviru Map": make("Vaviru", "V", {(0, 0), (10, 5)}, ["Nature", "Void", "Elemental"], ["Nature", "Void"],
                       [(1, 1), (9, 1), (5, 5)],
                       {VAVIRU_WAYPOINT: ("Waypoint", "Uzir", cell_key("U", UZIR_WAYPOINT)),
                        VAVIRU_HARBOR: ("Harbor", "Uzir", cell_key("U", UZIR_HARBOR))}),
    "Uzir Map": make("Uzir", "U", {(10, 0), (0, 5)}, ["Elemental", "Light", "Arcana"], ["Light", "Elemental"],
                     [(1, 4), (9, 4), (5, 0)],
                     {UZIR_WAYPOINT: ("Waypoint", "Vaviru", cell_key("V", VAVIRU_WAYPOINT)),
                      UZIR_HARBOR: ("Harbor", "Vaviru", cell_key("V", VAVIRU_HARBOR))}),
    "Tutorial Map": TUTORIAL,
}

if __name__ == "__main__":
    out = os.path.join("content", "Provinces")
    for name, data in MAPS.items():
        with open(os.path.join(out, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(data, f, indent=1)
            f.write("\n")
        print("wrote", name, len(data["Nodes"]), "nodes")
