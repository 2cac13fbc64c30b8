#!/usr/bin/python3
"""Counts the entities of a DXF file per kind, read by ezdxf.

Prints one line "KIND COUNT" for each kind that the Kestrel reader keeps,
summed over every block of the drawing (model space, paper space and the
block definitions). POLYLINE vertices are part of their polyline.
Exit status 2 when ezdxf cannot read the file.
"""
import sys

import ezdxf
from ezdxf import recover

KINDS = ("3DFACE", "ARC", "CIRCLE", "ELLIPSE", "INSERT", "LINE", "LWPOLYLINE", "MTEXT",
         "POINT", "POLYLINE", "RAY", "SOLID", "TEXT", "TRACE", "VIEWPORT", "XLINE", "WIPEOUT")


def main(path):
    try:
        doc, _auditor = recover.readfile(path)
    except (IOError, ezdxf.DXFStructureError) as error:
        print(error, file=sys.stderr)
        return 2
    counts = dict.fromkeys(KINDS, 0)
    for block in doc.blocks:
        for entity in block:
            kind = entity.dxftype()
            if kind in counts:
                counts[kind] += 1
    for kind in KINDS:
        print(kind, counts[kind])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
