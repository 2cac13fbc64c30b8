#!/usr/bin/env python3
"""Writes the project-file fixtures of the tests and the example projects.

Independent of the program's own writer: the layout and the check string are
written out here a second time, so that the reader is tested against files it
did not produce. Run it from anywhere; it rewrites tests/data/versions/*.rvl
and examples/*.rvl.
"""
import pathlib
import zlib

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent

FOLD = 500


def check_string(text):
    data = bytes(ord(c) & 0xFF for c in text)
    # zlib inverts before and after; the project file's CRC starts at 0 and
    # is not inverted.
    return "%08x" % (~zlib.crc32(data, 0xFFFFFFFF) & 0xFFFFFFFF)


class Writer:
    def __init__(self):
        self.lines = []
        self.running = ""

    def line(self, value):
        value = str(value)
        self.lines.append(value)
        self.running += value
        if len(self.running) > FOLD:
            self.running = check_string(self.running)

    def real(self, value):
        self.line("%.8f" % value)

    def check(self):
        value = check_string(self.running)
        self.running = value
        self.lines.append(value)

    def data(self):
        return "".join(l + "\r\n" for l in self.lines).encode("cp1252")


def at_least(version, boundary):
    return version >= boundary


def write_area(w, v, area):
    w.line(area["naam"])
    w.line(area["soort"])
    w.line(area["id"])
    w.line(area["index"])
    w.line(area["personen"])
    if "rect" in area:
        w.line("rect")
        x, y, b, h = area["rect"]
        for value in (x, y, b, h, h):
            w.real(value)
    else:
        w.line("poly")
        w.line(len(area["poly"]))
        for x, y in area["poly"]:
            w.real(x)
            w.real(y)
    if at_least(v, "2.0zz"):
        for value in area.get("label", (0.0, 0.0, 0.0)):
            w.real(value)
    w.real(area.get("oppervlakte", 25.0))
    w.real(area.get("nivo", 0.0))
    w.line(area.get("zone", "0"))
    w.real(100.0)
    for value in area.get("trap", (5.0, 5.0, 1.0, 1.0)):
        w.real(value)
    w.line(area.get("treden", 20))
    w.line("0")  # deleted
    w.line("0")  # moved
    w.line(area.get("bijeenkomst", "NEE"))
    if at_least(v, "X3.3zz"):
        w.line(area.get("vultijd", 90))
        w.line(area.get("hellend", "JA"))
    if at_least(v, "2.2zz"):
        w.line(area.get("uopv", 2))
    w.line(area.get("beschermd", "NEE"))
    w.line(area.get("vvr", "NEE"))
    if at_least(v, "1.9"):
        w.line(area.get("trapeinde", "JA"))  # never kept by the reader


def write_connection(w, v, c):
    w.line(c["naam"])
    w.line("verbinding")
    w.line(c["viewid"])
    w.line(c["index"])
    w.line(c["van"])
    w.line(c["naar"])
    x0, y0, x1, y1 = c["line"]
    for value in (x0, x1, y0, y1):
        w.real(value)
    if at_least(v, "X3.5"):
        for value in c.get("label", (0.5, -0.25, 0.0)):
            w.real(value)
    for value in (c.get("breed", 1.0), c.get("breed", 1.0), 0.0, 0.0):
        w.real(value)
    w.line(c.get("maxpers", 1234))  # read as 9999 whatever it says
    w.line(c.get("maxpers", 1234))
    w.line(c.get("brandwh", "B30"))
    w.line(c.get("type", "enkele deur (< 135°)"))
    w.line(c.get("type", "enkele deur (< 135°)"))
    w.line("")
    w.line("0")
    w.line("0")
    w.line("1" if c.get("uitgang") else "0")


def write_project(v, areas, connections, labels, pictures, description):
    w = Writer()
    w.line("versie:" + v)
    w.line("gebieden")
    w.line(len(areas))
    for area in areas:
        write_area(w, v, area)
    w.line("verbindingen")
    w.line(len(connections))
    for c in connections:
        write_connection(w, v, c)
    w.line("ja")
    w.line("Testproject")
    w.line("Variant A")
    w.line(len(description))
    for line in description:
        w.line(line)
    w.check()
    if v > "3.0g":
        w.line(len(labels))
        for text, x, y in labels:
            w.line(text)
            w.line("125,125,125")
            for value in (x, y, 4.0, 0.5, 0.0):
                w.real(value)
            if v > "X3.4a":
                w.line(3)
    if pictures is not None:
        w.line(len(pictures))
        for name, x, y in pictures:
            w.line(name)
            for value in (x, y, 10.0, 8.0, 0.0):
                w.real(value)
    return w.data()


def version_fixture(v):
    areas = [
        {"naam": "G2", "soort": "gebied", "id": 11, "index": 1, "personen": 40,
         "rect": (5.0, 5.0, 10.0, 10.0), "label": (1.0, 2.0, 0.5)},
        {"naam": "T3", "soort": "trappenhuis", "id": 12, "index": 2, "personen": 0,
         "poly": [(10.0, 0.0), (14.0, 0.0), (14.0, 6.0), (10.0, 6.0)],
         "trap": (6.0, 4.0, 1.2, 1.1), "treden": 18},
    ]
    connections = [
        {"naam": "v2", "viewid": 21, "index": 1, "van": 1, "naar": 2,
         "line": (9.0, 3.0, 11.0, 3.0)},
        {"naam": "v3", "viewid": 22, "index": 2, "van": 1, "naar": 0,
         "line": (1.0, 5.0, -1.0, 5.0), "uitgang": True, "type": "deur tegen vluchtri.(nieuw)"},
    ]
    labels = [("Begane grond", 5.0, 12.0)]
    pictures = [("plattegrond_p1.jpg", -20.0, -10.0)]
    return write_project(v, areas, connections, labels, pictures, ["Eerste regel", "Tweede regel"])


def canonical(records, **values):
    for record in records:
        record.update(values)
    return records


def office_example():
    """A storey of an office with a corridor, two rooms, a stairwell and two exits.

    Written exactly as the program writes it after reading it, so that reading
    and saving it again gives the same bytes."""
    areas = [
        {"naam": "Kantoor A", "soort": "gebied", "id": 101, "index": 1, "personen": 60,
         "poly": [(0.0, 0.0), (12.0, 0.0), (12.0, 8.0), (0.0, 8.0)], "oppervlakte": 20.0,
         "vultijd": 60, "hellend": "NEE", "uopv": 4},
        {"naam": "Kantoor B", "soort": "gebied", "id": 102, "index": 2, "personen": 45,
         "poly": [(12.0, 0.0), (24.0, 0.0), (24.0, 8.0), (12.0, 8.0)], "oppervlakte": 18.0,
         "vultijd": 60, "hellend": "NEE", "uopv": 4},
        {"naam": "Gang", "soort": "gebied", "id": 103, "index": 3, "personen": 0,
         "poly": [(0.0, 8.0), (24.0, 8.0), (24.0, 11.0), (0.0, 11.0)], "oppervlakte": 60.0,
         "vultijd": 60, "hellend": "NEE", "uopv": 4, "beschermd": "JA"},
        {"naam": "T4", "soort": "trappenhuis", "id": 104, "index": 4, "personen": 0,
         "poly": [(24.0, 8.0), (28.0, 8.0), (28.0, 14.0), (24.0, 14.0)],
         "trap": (6.0, 5.0, 1.2, 1.1), "treden": 18, "vultijd": 60, "hellend": "NEE", "uopv": 4},
    ]
    connections = [
        {"naam": "v1", "viewid": 201, "index": 1, "van": 1, "naar": 3, "line": (6.0, 7.0, 6.0, 9.0),
         "label": (0.0, 0.0, 0.0), "type": "enkele deur (< 135°)"},
        {"naam": "v2", "viewid": 202, "index": 2, "van": 2, "naar": 3, "line": (18.0, 7.0, 18.0, 9.0),
         "label": (0.0, 0.0, 0.0), "type": "dubbele deur (< 135°)", "breed": 1.6},
        {"naam": "v3", "viewid": 203, "index": 3, "van": 3, "naar": 4, "line": (23.0, 9.5, 25.0, 9.5),
         "label": (0.0, 0.0, 0.0), "type": "enkele deur (< 135°)", "breed": 1.1},
        {"naam": "v4", "viewid": 204, "index": 4, "van": 4, "naar": 0, "line": (27.0, 13.0, 27.0, 15.0),
         "label": (0.0, 0.0, 0.0), "type": "enkele deur (< 135°)", "uitgang": True, "breed": 1.1},
        {"naam": "v5", "viewid": 205, "index": 5, "van": 3, "naar": 0, "line": (1.0, 9.5, -1.0, 9.5),
         "label": (0.0, 0.0, 0.0), "type": "enkele deur (< 135°)", "uitgang": True},
    ]
    canonical(areas, trapeinde="NEE")
    canonical(connections, maxpers=9999)
    return write_project("X3.6", areas, connections, [("Kantoorverdieping", 12.0, 13.0)], [],
                         ["Voorbeeld: kantoorverdieping met gang, trappenhuis en twee uitgangen"])


def main():
    for v in ("1.9", "2.0zz", "2.2zz", "3.0g", "X3.3zz", "X3.4", "X3.4a", "X3.5", "X3.6"):
        (HERE / "versions" / ("v" + v + ".rvl")).write_bytes(version_fixture(v))
    (ROOT / "examples").mkdir(exist_ok=True)
    (ROOT / "examples" / "kantoor.rvl").write_bytes(office_example())


if __name__ == "__main__":
    main()
