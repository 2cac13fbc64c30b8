#!/usr/bin/env python3
"""Writes the small DXF fixtures of the reader tests into this folder.

Each fixture shows one behaviour of the reader; run again after changing one.
"""
import pathlib

HERE = pathlib.Path(__file__).resolve().parent


def dxf(*pairs):
    """Pairs (code, value) as DXF lines; values are str (UTF-8) or bytes."""
    out = bytearray()
    for code, value in pairs:
        out += b"%3d\n" % code
        out += (value if isinstance(value, bytes) else str(value).encode("utf-8")) + b"\n"
    return bytes(out)


def section(name, *pairs):
    return ((0, "SECTION"), (2, name)) + pairs + ((0, "ENDSEC"),)


def header(version, *variables):
    pairs = ((9, "$ACADVER"), (1, version)) + variables
    return section("HEADER", *pairs)


def write(name, *parts, eof=True):
    pairs = tuple(p for part in parts for p in part)
    if eof:
        pairs += ((0, "EOF"),)
    (HERE / name).write_bytes(dxf(*pairs))


# A drawing of release 12 with tables, a block and one entity of most kinds.
write(
    "r12_tables_blocks_entities.dxf",
    header("AC1009",
           (9, "$HANDSEED"), (5, "4C4B5B"),
           (9, "$LTSCALE"), (40, "0"),
           (9, "$LUNITS"), (70, "21"),
           (9, "$INSUNITS"), (70, "6"),
           (9, "$EXTMIN"), (10, "-1.5"), (20, "-2.5"), (30, "0.5"),
           (9, "$EXTMAX"), (10, "100"), (20, "50"),
           (9, "$INSBASE"), (10, "1"), (20, "2"), (30, "3"),
           (9, "$COMMENTS"), (1, "x"),
           (9, "$ANGBASE"), (50, "90")),
    section("TABLES",
            (0, "TABLE"), (2, "LTYPE"), (70, "2"),
            (0, "LTYPE"), (2, "DASHED"), (70, "0"), (3, "__ __ __"), (72, "65"),
            (73, "2"), (40, "0.75"), (49, "0.5"), (74, "0"), (49, "-0.25"), (74, "0"),
            (0, "LTYPE"), (2, "CONTINUOUS"), (70, "0"), (3, "Solid line"), (72, "65"),
            (73, "0"), (40, "0.0"),
            (0, "ENDTAB"),
            (0, "TABLE"), (2, "LAYER"), (70, "5"),
            (0, "LAYER"), (2, "Walls"), (70, "0"), (62, "1"), (6, "CONTINUOUS"),
            (0, "LAYER"), (2, "WALLS"), (70, "4"), (62, "-5"), (6, "DASHED"),
            (0, "LAYER"), (2, "Zero"), (70, "1"), (62, "0"), (6, "CONTINUOUS"),
            (0, "LAYER"), (2, "Wide"), (70, "0"), (62, "300"), (6, "NOSUCHTYPE"),
            (0, "ENDTAB"),
            (0, "TABLE"), (2, "STYLE"), (70, "1"),
            (0, "STYLE"), (2, "NOTES"), (70, "0"), (40, "0"), (41, "0.8"), (50, "0"),
            (71, "6"), (42, "2.5"), (3, "romans.shx"), (4, ""),
            (0, "ENDTAB"),
            (0, "TABLE"), (2, "VPORT"), (70, "1"),
            (0, "VPORT"), (2, "*ACTIVE"), (70, "0"),
            (0, "ENDTAB")),
    section("BLOCKS",
            (0, "BLOCK"), (8, "0"), (2, "$MODEL_SPACE"), (70, "0"),
            (10, "0"), (20, "0"), (30, "0"), (3, "$MODEL_SPACE"),
            (0, "ENDBLK"), (8, "0"),
            (0, "BLOCK"), (8, "0"), (2, "$PAPER_SPACE"), (70, "0"),
            (10, "0"), (20, "0"), (30, "0"), (3, "$PAPER_SPACE"),
            (0, "ENDBLK"), (8, "0"),
            (0, "BLOCK"), (8, "0"), (2, "DOOR"), (70, "0"),
            (10, "5"), (20, "6"), (30, "0"), (3, "DOOR"),
            (0, "LINE"), (8, "0"), (10, "0"), (20, "0"), (30, "0"), (11, "1"), (21, "0"), (31, "0"),
            (0, "ARC"), (8, "0"), (10, "0"), (20, "0"), (30, "0"), (40, "1"), (50, "0"), (51, "90"),
            (0, "ENDBLK"), (8, "0")),
    section("ENTITIES",
            (0, "LINE"), (8, "NEW"), (62, "3"), (10, "1"), (20, "2"), (30, "3"),
            (11, "4"), (21, "5"), (31, "6"),
            (0, "CIRCLE"), (5, "2A"), (8, "walls"), (62, "300"), (6, "dashed"),
            (10, "7"), (20, "8"), (30, "0"), (40, "2.5"),
            (0, "POLYLINE"), (8, "0"), (66, "1"), (10, "0"), (20, "0"), (30, "1.5"), (70, "1"),
            (0, "VERTEX"), (8, "0"), (10, "0"), (20, "0"), (30, "1.5"), (42, "0.5"),
            (0, "VERTEX"), (8, "0"), (10, "10"), (20, "0"), (30, "1.5"), (40, "0.1"), (41, "0.2"),
            (0, "VERTEX"), (8, "0"), (10, "10"), (20, "10"), (30, "1.5"),
            (0, "SEQEND"), (8, "0"),
            (0, "VERTEX"), (8, "0"), (10, "99"), (20, "99"), (30, "0"),
            (0, "INSERT"), (8, "0"), (2, "door"), (10, "20"), (20, "30"), (30, "0"), (50, "90"),
            (0, "INSERT"), (8, "0"), (2, "NOT_THERE"), (10, "0"), (20, "0"), (30, "0"),
            (0, "TEXT"), (8, "0"), (7, "notes"), (10, "1"), (20, "1"), (30, "0"), (40, "2.5"),
            (1, "Ground floor"), (50, "30"), (71, "2"), (72, "1"), (11, "5"), (21, "1"), (31, "0"),
            (0, "HATCH"), (8, "0"), (10, "0"), (20, "0"),
            (0, "SOLID"), (8, "0"), (10, "0"), (20, "0"), (11, "1"), (21, "0"),
            (12, "0"), (22, "1"), (13, "1"), (23, "1")),
)

# The same bytes of a layer name, code page 1251 in release 2000 and UTF-8 in 2007.
WALL = "Стена"
for version, name, encoding in (("AC1015", "codepage_1251_r2000.dxf", "cp1251"),
                                ("AC1021", "codepage_1251_r2007.dxf", "utf-8")):
    write(name,
          header(version, (9, "$DWGCODEPAGE"), (3, "ansi_1251")),
          section("TABLES",
                  (0, "TABLE"), (2, "LAYER"),
                  (0, "LAYER"), (2, WALL.encode(encoding)), (62, "2"),
                  (0, "ENDTAB")),
          section("ENTITIES",
                  (0, "LINE"), (8, WALL.encode(encoding)), (10, "0"), (20, "0"), (11, "1"), (21, "1"))
          )

# A text with a "\M+" escape for the Shift-JIS bytes 0x81 0x40, release 2000.
write("mbcs_escape_r2000.dxf",
      header("AC1015"),
      section("ENTITIES",
              (0, "TEXT"), (8, "0"), (10, "0"), (20, "0"), (40, "1"), (1, r"A\M+18140B")))

# Release 2013 is not a version the reader knows, but its texts are UTF-8.
write("acadver_ac1027.dxf",
      header("AC1027"),
      section("ENTITIES",
              (0, "TEXT"), (8, "0"), (10, "0"), (20, "0"), (40, "1"), (1, "é")))

# "\U+" escapes in a layer name (beside a Windows-1252 byte) and in a text;
# escapes that give no character stay as they are.
write("unicode_escape_r12.dxf",
      header("AC1009"),
      section("ENTITIES",
              (0, "LINE"), (8, b"\\U+039B\\U+0391\\U+0393\\U+0395\\U+03a1\xC4"),
              (10, "0"), (20, "0"), (11, "1"), (21, "1"),
              (0, "TEXT"), (8, "0"), (10, "0"), (20, "0"), (40, "1"),
              (1, r"\U+2205 5 \U+12 \U+D800")))

# Every section closed, but no EOF pair.
write("no_eof.dxf",
      header("AC1009"),
      section("ENTITIES", (0, "LINE"), (8, "0"), (10, "0"), (20, "0"), (11, "1"), (21, "1")),
      eof=False)

# A BLOCKS section that the file ends in.
(HERE / "blocks_not_closed.dxf").write_bytes(dxf(
    *header("AC1009"),
    (0, "SECTION"), (2, "BLOCKS"),
    (0, "BLOCK"), (8, "0"), (2, "B"), (70, "0"), (10, "0"), (20, "0"), (30, "0"),
    (0, "LINE"), (8, "0"), (10, "0"), (20, "0"), (11, "1"), (21, "1"),
    (0, "ENDBLK")))

# A release 2000 drawing with owner handles. Entities name their block by the
# handle of its BLOCK_RECORD, which differs from the handle of its BLOCK.
write("r2000_owners.dxf",
      header("AC1015", (9, "$HANDSEED"), (5, "FF")),
      section("TABLES",
              (0, "TABLE"), (2, "BLOCK_RECORD"), (5, "1"), (70, "2"),
              (0, "BLOCK_RECORD"), (5, "1F"), (2, "*Model_Space"),
              (0, "BLOCK_RECORD"), (5, "1B"), (2, "*Paper_Space"),
              (0, "BLOCK_RECORD"), (5, "40"), (2, "Chair"), (70, "0"),
              (0, "ENDTAB")),
      section("BLOCKS",
              (0, "BLOCK"), (5, "20"), (330, "1F"), (8, "0"), (2, "*Model_Space"), (70, "0"),
              (10, "0"), (20, "0"), (30, "0"), (3, "*Model_Space"), (1, ""),
              (0, "ENDBLK"), (5, "21"), (330, "1F"), (8, "0"),
              (0, "BLOCK"), (5, "1C"), (330, "1B"), (67, "1"), (8, "0"), (2, "*Paper_Space"), (70, "0"),
              (10, "0"), (20, "0"), (30, "0"), (3, "*Paper_Space"), (1, ""),
              (0, "ENDBLK"), (5, "1D"), (330, "1B"), (67, "1"), (8, "0"),
              (0, "BLOCK"), (5, "41"), (330, "40"), (8, "0"), (2, "CHAIR"), (70, "0"),
              (10, "1"), (20, "2"), (30, "0"), (3, "CHAIR"), (1, ""),
              (0, "LWPOLYLINE"), (5, "42"), (330, "40"), (8, "0"), (90, "3"), (70, "1"),
              (43, "0"), (10, "0"), (20, "0"), (10, "1"), (20, "0"), (42, "1"), (10, "1"), (20, "1"),
              (0, "ENDBLK"), (5, "43"), (330, "40"), (8, "0")),
      section("ENTITIES",
              (0, "LINE"), (5, "50"), (330, "1B"), (8, "0"), (10, "0"), (20, "0"), (11, "1"), (21, "1"),
              (0, "MTEXT"), (5, "51"), (330, "1F"), (8, "0"), (10, "1"), (20, "2"), (40, "2.5"),
              (71, "5"), (11, "0"), (21, "1"), (3, "first part, "), (1, "last part")),
      section("OBJECTS", (0, "DICTIONARY"), (5, "C")))
