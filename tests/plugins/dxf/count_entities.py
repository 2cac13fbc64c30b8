#!/usr/bin/python3
"""Counts the entities of a DXF file per kind, read by ezdxf.

Prints one line "KIND COUNT" for each kind that the Kestrel reader keeps,
summed over every block of the file (model space, paper space and the block
definitions). POLYLINE vertices are part of their polyline.

The file is read as it is; ezdxf's recover mode (which drops entities with
duplicate handles) only for a file that the normal mode refuses. ezdxf
upgrades R13 and R14 files to R2000 by adding every AutoCAD arrow block:
those blocks are not in the file and are not counted.
Then one line "PAPER KIND COUNT" for each kind in the paper-space block
"*Paper_Space", and one line "LAYER NAME" for each layer of the LAYER table
(UTF-8); ezdxf adds a layer "Defpoints" to a file without one, which is left
out then. Last one line "STRING TEXT" for each TEXT entity in the blocks.
Names and texts are printed with their "\\U+XXXX" escapes decoded (ezdxf
keeps them in files of release 2000 and later).

Exit status 2 when ezdxf cannot read the file, 3 when ezdxf is missing.
"""
import sys

try:
    import ezdxf
    from ezdxf import recover
    from ezdxf.filemanagement import dxf_file_info
    from ezdxf.lldxf.encoding import decode_dxf_unicode
    from ezdxf.render.arrows import ARROWS
except ImportError as missing:
    print(missing, file=sys.stderr)
    sys.exit(3)

KINDS = ("3DFACE", "ARC", "CIRCLE", "ELLIPSE", "INSERT", "LINE", "LWPOLYLINE", "MTEXT",
         "POINT", "POLYLINE", "RAY", "SOLID", "TEXT", "TRACE", "VIEWPORT", "XLINE", "WIPEOUT")


def read(path):
    try:
        return ezdxf.readfile(path)
    except ezdxf.DXFError:
        doc, _auditor = recover.readfile(path)
        return doc


def added_by_ezdxf(path):
    """Names (upper case) of the blocks that ezdxf adds on loading."""
    if dxf_file_info(path).version in ("AC1012", "AC1014"):
        return {ARROWS.block_name(name).upper() for name in ARROWS.__acad__}
    return set()


def added_layers(path, doc):
    """Names of the layers that ezdxf adds on loading."""
    with open(path, "rb") as file:
        mentioned = b"defpoints" in file.read().lower()
    return set() if mentioned else {"Defpoints"}


def count(entities):
    counts = dict.fromkeys(KINDS, 0)
    for entity in entities:
        kind = entity.dxftype()
        if kind in counts:
            counts[kind] += 1
    return counts


def main(path):
    try:
        doc = read(path)
    except (IOError, ezdxf.DXFStructureError) as error:
        print(error, file=sys.stderr)
        return 2
    added = added_by_ezdxf(path)
    blocks = [block for block in doc.blocks if block.name.upper() not in added]
    counts = count(entity for block in blocks for entity in block)
    for kind in KINDS:
        print(kind, counts[kind])
    paper = count(doc.blocks.get("*Paper_Space"))
    for kind in KINDS:
        print("PAPER", kind, paper[kind])
    left_out = added_layers(path, doc)
    for layer in doc.layers:
        if layer.dxf.name not in left_out:
            print("LAYER", decode_dxf_unicode(layer.dxf.name))
    for block in blocks:
        for entity in block.query("TEXT"):
            print("STRING", decode_dxf_unicode(entity.dxf.text))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
