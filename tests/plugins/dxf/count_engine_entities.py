#!/usr/bin/python3
"""Counts the engine entities that the Kestrel import makes of a DXF file,
from what ezdxf reads in it.

Prints one line "KIND COUNT" per engine kind (POINT, LINE, POLYLINE, CIRCLE,
ARC, ELLIPSE, TEXT, MTEXT, BLOCKREF, XLINE), summed over every block of the
file, by the import's rules:
- an ARC with equal start and end angles is a CIRCLE when its radius is
  above 0, else nothing;
- empty TEXT and MTEXT entities are left out;
- LWPOLYLINE, SOLID, TRACE, POLYLINE (but polygon and polyface meshes) and
  WIPEOUT with 3 or more clip vertices (group 91) are POLYLINEs;
- XLINE and RAY are XLINEs;
- an INSERT is a BLOCKREF when its block is defined in the file;
- 3DFACE, VIEWPORT and every other kind are left out.

Exit status 2 when ezdxf cannot read the file, 3 when ezdxf is missing.
"""
import sys

try:
    import ezdxf
    from count_entities import added_by_ezdxf, read
except ImportError as missing:
    print(missing, file=sys.stderr)
    sys.exit(3)

KINDS = ("POINT", "LINE", "POLYLINE", "CIRCLE", "ARC", "ELLIPSE", "TEXT", "MTEXT", "BLOCKREF", "XLINE")
DIRECT = {"POINT": "POINT", "LINE": "LINE", "CIRCLE": "CIRCLE", "ELLIPSE": "ELLIPSE",
          "LWPOLYLINE": "POLYLINE", "SOLID": "POLYLINE", "TRACE": "POLYLINE",
          "XLINE": "XLINE", "RAY": "XLINE"}
MESH = 16 | 64


def engine_kind(entity, block_names):
    kind = entity.dxftype()
    if kind in DIRECT:
        return DIRECT[kind]
    if kind == "ARC":
        if entity.dxf.start_angle == entity.dxf.end_angle:
            return "CIRCLE" if entity.dxf.radius > 0 else None
        return "ARC"
    if kind == "TEXT":
        return "TEXT" if entity.dxf.text else None
    if kind == "MTEXT":
        return "MTEXT" if entity.text else None
    if kind == "POLYLINE":
        return None if entity.dxf.flags & MESH else "POLYLINE"
    if kind == "WIPEOUT":
        return "POLYLINE" if entity.dxf.get("count_boundary_points", 0) >= 3 else None
    if kind == "INSERT":
        return "BLOCKREF" if entity.dxf.name.upper() in block_names else None
    return None


def main(path):
    try:
        doc = read(path)
    except (IOError, ezdxf.DXFStructureError) as error:
        print(error, file=sys.stderr)
        return 2
    added = added_by_ezdxf(path)
    blocks = [block for block in doc.blocks if block.name.upper() not in added]
    names = {block.name.upper() for block in blocks}
    counts = dict.fromkeys(KINDS, 0)
    for block in blocks:
        for entity in block:
            kind = engine_kind(entity, names)
            if kind:
                counts[kind] += 1
    for kind in KINDS:
        print(kind, counts[kind])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
