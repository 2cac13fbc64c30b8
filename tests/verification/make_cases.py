#!/usr/bin/env python3
"""Writes the project files of the verification cases (docs/verification.md).

    make_cases.py [FOLDER]

Every case below is a small building: areas with their rectangle (centre x,
centre y, width, height) and their input fields, and connections between
them. Each case becomes FOLDER/<name>.rvl (FOLDER defaults to this script's
folder); the expected results of the case are in <name>.expect next to it,
written by hand from the derivation in the document.

A door runs from the centre of its "van" area to the centre of its "naar"
area, so that the program finds the two areas by position as it does for a
drawn line; an exit runs from just inside one wall of its area to just
outside it. Storeys on different levels are drawn side by side.
"""
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "data"))

import write_project  # noqa: E402  (the project writer of the test data)

SINGLE = "enkele deur (< 135°)"
DOUBLE = "dubbele deur (< 135°)"
STAIR = "trap (aantrede > 0.17m)"
AGAINST_37 = "deur tegen vluchtri.(37/min)"

# Stair parts: landings of 5 m² each, 20 steps, stair width 1.1 m.
STAIR_PART = {"soort": "trappenhuis", "trap": (5.0, 5.0, 1.1, 1.1), "treden": 20}


def area(naam, rect, **fields):
    return dict(naam=naam, rect=rect, **fields)


def stair_part(naam, rect, nivo, **fields):
    return dict(STAIR_PART, naam=naam, rect=rect, nivo=nivo, **fields)


def door(naam, van, naar, type=SINGLE, breed=1.0, **fields):
    return dict(naam=naam, van=van, naar=naar, type=type, breed=breed, **fields)


def stair(naam, van, naar, breed=1.1):
    return door(naam, van, naar, type=STAIR, breed=breed, brandwh="geen")


def exit_door(naam, van, side, type=SINGLE, breed=1.0):
    return dict(naam=naam, van=van, side=side, type=type, breed=breed, uitgang=True)


def storeys_with_stair(floors, stair_width=1.1):
    """A stairwell T0 (level 0, with the exit) and one storey per floor:
    (name, level, persons, extra fields); each storey has a floor area and a
    stair part T<n>, drawn 20 m to the right of the storey below."""
    areas = [stair_part("T0", (2.0, 3.0, 4.0, 6.0), 0.0)]
    connections = [exit_door("Uitgang", "T0", "zuid", breed=1.1)]
    for n, (name, nivo, personen, fields) in enumerate(floors, start=1):
        x = 20.0 * n
        areas.append(area(name, (x, 3.0, 10.0, 6.0), nivo=nivo, personen=personen, **fields))
        areas.append(stair_part("T%d" % n, (x + 7.0, 3.0, 4.0, 6.0), nivo))
        connections.append(door("Deur%d" % n, name, "T%d" % n, breed=1.1))
        connections.append(stair("Trap%d" % n, "T%d" % n, "T%d" % (n - 1), breed=stair_width))
    return areas, connections


def four_exit_hall(sides):
    """A hall of 30 x 20 m with 1000 persons and an exit of 1 m in each wall named."""
    return {
        "areas": [area("Zaal", (15.0, 10.0, 30.0, 20.0), personen=1000, oppervlakte=600.0)],
        "connections": [exit_door("Uitgang " + side, "Zaal", side) for side in sides],
    }


def stairwell_case(floors, stair_width=1.1):
    areas, connections = storeys_with_stair(floors, stair_width)
    return {"areas": areas, "connections": connections}


CASES = {
    "01-deur": {
        "areas": [
            area("Zaal", (4.0, 2.5, 8.0, 5.0), personen=100, oppervlakte=40.0),
            area("Gang", (4.0, 7.0, 8.0, 4.0), oppervlakte=25.0),
        ],
        "connections": [
            door("Deur", "Zaal", "Gang"),
            exit_door("Uitgang", "Gang", "noord", type=DOUBLE, breed=2.0),
        ],
    },
    "02-vier-uitgangen": four_exit_hall(["west", "oost", "noord", "zuid"]),
    "03-twee-uitgangen": four_exit_hall(["west", "oost"]),
    "04-toewijzing": {
        "areas": [area("Gang", (10.0, 1.5, 20.0, 3.0), oppervlakte=40.0)]
        + [area("K%d" % k, (5.0 * k - 2.5, 5.5, 5.0, 5.0), personen=40, oppervlakte=10.0) for k in range(1, 5)],
        "connections": [door("D%d" % k, "K%d" % k, "Gang", breed=0.8) for k in range(1, 5)]
        + [exit_door("Uitgang west", "Gang", "west"), exit_door("Uitgang oost", "Gang", "oost", type=DOUBLE, breed=2.0)],
    },
    "05-trap": stairwell_case([("Vloer1", 3.0, 50, {}), ("Vloer2", 6.0, 50, {})]),
    "06-samenvloeiing": {
        "areas": [
            area("A", (3.0, 6.0, 6.0, 6.0), personen=60),
            area("B", (9.0, 6.0, 6.0, 6.0), personen=60),
            area("Gang", (6.0, 1.5, 12.0, 3.0), oppervlakte=10.0),
        ],
        "connections": [door("DeurA", "A", "Gang"), door("DeurB", "B", "Gang"), exit_door("Uitgang", "Gang", "zuid")],
    },
    "07-brand-enige-route": {
        "areas": [
            area("Kamer", (5.0, 6.0, 10.0, 6.0), personen=200, oppervlakte=60.0),
            area("Gang", (5.0, 1.5, 10.0, 3.0), oppervlakte=25.0),
        ],
        "connections": [door("Deur", "Kamer", "Gang"), exit_door("Uitgang", "Gang", "zuid")],
    },
    "08-brand-naast-beschermde-route": {
        "areas": [
            area("Kantoor", (3.0, 6.0, 6.0, 6.0), personen=150, oppervlakte=50.0),
            area("Kamer", (9.0, 6.0, 6.0, 6.0), personen=100, oppervlakte=40.0),
            area("Gang", (6.0, 1.5, 12.0, 3.0), oppervlakte=25.0, beschermd="JA"),
        ],
        "connections": [door("Deur1", "Kantoor", "Gang"), door("Deur2", "Kamer", "Gang"), exit_door("Uitgang", "Gang", "zuid")],
    },
    "09-gefaseerd": stairwell_case([("Vloer1", 3.0, 50, {"zone": "1"}), ("Vloer2", 6.0, 50, {"zone": "2"})]),
    "10-standtijd": stairwell_case([("Vloer", 3.0, 800, {"oppervlakte": 200.0})]),
    "11-bijeenkomst": {
        "areas": [
            area("Zaal", (6.0, 5.0, 12.0, 10.0), personen=500, oppervlakte=125.0, bijeenkomst="JA"),
            area("Keuken", (15.0, 5.0, 6.0, 10.0), oppervlakte=20.0),
        ],
        "connections": [door("Deur", "Keuken", "Zaal"), exit_door("Uitgang", "Zaal", "west")],
    },
    "12-trapfactor": stairwell_case([("Vloer", 5.0, 100, {})]),
    "13-deur-37": {
        "areas": [
            area("Kamer", (4.0, 6.0, 8.0, 6.0), personen=76),
            area("Hal", (4.0, 1.5, 8.0, 3.0)),
        ],
        "connections": [
            door("Deur", "Kamer", "Hal", type=AGAINST_37),
            exit_door("Uitgang", "Hal", "zuid", type=DOUBLE, breed=2.0),
        ],
    },
}

SIDES = {"west": (-1, 0), "oost": (1, 0), "noord": (0, 1), "zuid": (0, -1)}


def centre(areas, naam):
    for a in areas:
        if a["naam"] == naam:
            return a["rect"][0], a["rect"][1]
    raise ValueError("no area named %s" % naam)


def exit_line(areas, naam, side):
    """From 0.5 m inside the wall to 0.5 m outside it."""
    for a in areas:
        if a["naam"] == naam:
            x, y, width, height = a["rect"]
            dx, dy = SIDES[side]
            wall_x, wall_y = x + dx * width / 2, y + dy * height / 2
            return [wall_x - dx * 0.5, wall_y - dy * 0.5, wall_x + dx * 0.5, wall_y + dy * 0.5]
    raise ValueError("no area named %s" % naam)


def building(case):
    areas = case["areas"]
    connections = []
    for c in case["connections"]:
        c = dict(c)
        if c.pop("uitgang", False):
            c["line"] = exit_line(areas, c.pop("van"), c.pop("side"))
            c["uitgang"] = True
        else:
            c["line"] = list(centre(areas, c.pop("van")) + centre(areas, c.pop("naar")))
        connections.append(c)
    return {"areas": areas, "connections": connections}


def main(arguments):
    folder = pathlib.Path(arguments[0]) if arguments else HERE
    for name, case in CASES.items():
        (folder / (name + ".rvl")).write_bytes(write_project.project_file(building(case)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
