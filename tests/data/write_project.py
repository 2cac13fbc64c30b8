#!/usr/bin/env python3
"""Writes a current-version project file from a JSON description of a building.

    write_project.py OUT.rvl < building.json

The file is laid out by the independent second writer of the project format
(make_project_fixtures.py), so that tests can compare what the program stores
with a file it did not write. The description:

    {
      "areas": [
        {"naam": "G2", "soort": "gebied", "rect": [25, 30, 30, 40], "personen": 40, "nivo": 0.0}
      ],
      "connections": [
        {"naam": "v4", "line": [30, 20, 50, 20], "type": "enkele deur (< 135°)", "breed": 1.0},
        {"naam": "v5", "line": [70, 20, 90, 20], "uitgang": true}
      ]
    }

An area is a rectangle: "rect" holds its centre x and y, its width and its
height. A connection runs from its first to its second end point ("line":
x0, y0, x1, y1); "type" and "breed" hold for both directions. Every other
field of the records may be given under the name the fixture writer uses
("oppervlakte", "vultijd", "brandwh" ...); a field left out gets the value
a newly drawn record gets in the program. The areas under the end points are
found by containment in the rectangles, the first one listed winning; an
exit leads from its area to the outside.
"""
import json
import pathlib
import sys

import make_project_fixtures as fixtures

VERSION = "X3.6"

AREA_DEFAULTS = {
    "personen": 0,
    "oppervlakte": 25.0,
    "nivo": 0.0,
    "zone": "0",
    "bijeenkomst": "NEE",
    "vultijd": 60,
    "hellend": "NEE",
    "uopv": 4,
    "beschermd": "NEE",
    "label": (0.0, 0.0, 0.0),
}

# The stair fields: landing areas, stair width and corrected width, steps.
KIND_DEFAULTS = {
    "gebied": {"trap": (0.0, 0.0, 0.0, 0.0), "treden": 0, "vvr": "", "trapeinde": ""},
    "trappenhuis": {"trap": (5.0, 5.0, 1.0, 1.0), "treden": 20, "vvr": "NEE", "trapeinde": "NEE"},
}

# What a drawn door between two areas on one level, or a drawn exit, gets.
CONNECTION_DEFAULTS = {
    "type": "enkele deur (ohoek < 135°)",
    "breed": 1.0,
    "brandwh": "B30",
    "maxpers": 9999,
    "uitgang": False,
    "label": (0.0, 0.0, 0.0),
}

FIRST_AREA_ID = 101
FIRST_CONNECTION_ID = 201


def area_record(description, position):
    kind = description.get("soort", "gebied")
    if kind not in KIND_DEFAULTS:
        raise ValueError("unknown kind of area: %s" % kind)
    record = dict(AREA_DEFAULTS)
    record.update(KIND_DEFAULTS[kind])
    record.update(description)
    record["soort"] = kind
    record["rect"] = tuple(float(value) for value in description["rect"])
    record["id"] = FIRST_AREA_ID + position
    record["index"] = position + 1
    return record


def inside(rect, x, y):
    cx, cy, width, height = rect
    return abs(x - cx) < width / 2 and abs(y - cy) < height / 2


def area_under(areas, x, y):
    """The index of the first area whose rectangle holds the point; 0 outside."""
    for area in areas:
        if inside(area["rect"], x, y):
            return area["index"]
    return 0


def connection_record(description, position, areas):
    record = dict(CONNECTION_DEFAULTS)
    record.update(description)
    x0, y0, x1, y1 = (float(value) for value in description["line"])
    record["line"] = (x0, y0, x1, y1)
    record["viewid"] = FIRST_CONNECTION_ID + position
    record["index"] = position + 1
    record["van"] = area_under(areas, x0, y0)
    record["naar"] = 0 if record["uitgang"] else area_under(areas, x1, y1)
    return record


def project_file(building):
    areas = [area_record(a, i) for i, a in enumerate(building.get("areas", []))]
    connections = [connection_record(c, i, areas) for i, c in enumerate(building.get("connections", []))]
    return fixtures.write_project(VERSION, areas, connections, [], [], [])


def main(arguments):
    if len(arguments) != 1:
        sys.stderr.write("usage: write_project.py OUT.rvl < building.json\n")
        return 2
    building = json.loads(sys.stdin.buffer.read().decode("utf-8"))
    pathlib.Path(arguments[0]).write_bytes(project_file(building))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
