// The entity records of the R12 writer.

#include "plugins/dxf/dxf_writer_state.h"
#include "plugins/dxf/engine_text.h"

namespace kestrel {

namespace {

// (horizontal, vertical) TEXT alignment of the engine's codes 1 to 8.
struct TextJustification {
    // Group 72: 0 left, 1 centre, 2 right.
    int horizontal;
    // Group 73: 0 baseline, 2 middle, 3 top.
    int vertical;
};
// Indexed directly by the engine's code: 5 gives {2, 2}, right and middle. Entry 0 only keeps the
// indices aligned, as write_alignment() returns before using it.
constexpr TextJustification kJustification[] = {{0, 0}, {1, 0}, {2, 0}, {0, 2}, {1, 2},
                                                 {2, 2}, {0, 3}, {1, 3}, {2, 3}};

// Must come first in a record, because its group 0 starts the record and ends the previous one.
// Linetype and colour are written only when they are not taken from the layer; leaving the group
// out is how DXF says "by layer".
void write_common(DxfWriterState& w, PXHANDLE e, const char* record)
{
    DxfOutput& out = w.out;
    out.put("  0\n%s\n  5\n%s\n  8\n%s\n", record, dxf_text(engine_string(e, PX_PROP_ENT_ID), kMaxHandleBytes).c_str(),
            referenced_name(e, PX_PROP_ENT_LAYER, PX_PROP_LAYER_NAME).c_str());
    const PXHANDLE linetype = pxPropGetHandle(e, PX_PROP_ENT_LINETYPE);
    if (!pxPropGetBool(linetype, PX_PROP_LT_ISBYLAYER))
        out.put("  6\n%s\n", dxf_text(engine_string(linetype, PX_PROP_LT_NAME), kMaxNameBytes).c_str());
    if (!pxPropGetBool(e, PX_PROP_ENT_COLOR_BYLAYER))
        out.put(" 62\n%d\n", pxPropGetInt(e, PX_PROP_ENT_COLOR_ACI));
}

void write_point3(DxfWriterState& w, int code, double x, double y, double z)
{
    // Codes are padded to three columns. For code 11 the groups are 11, 21 and 31, the same
    // spacing by 10 that the reader expects.
    DxfOutput& out = w.out;
    out.put("%3d\n%s\n%3d\n%s\n%3d\n%s\n", code, out.real(x).c_str(), code + 10, out.real(y).c_str(), code + 20,
            out.real(z).c_str());
}

// The single height of a flat entity, used as z for its points. Lines and polyline vertices have z
// values of their own.
double elevation(PXHANDLE e)
{
    return pxPropGetFloat(e, PX_PROP_ENT_ELEV);
}

void write_line(DxfWriterState& w, PXHANDLE e)
{
    write_common(w, e, "LINE");
    write_point3(w, 10, pxPropGetFloat(e, PX_PROP_LINE_X0), pxPropGetFloat(e, PX_PROP_LINE_Y0),
                 pxPropGetFloat(e, PX_PROP_LINE_Z0));
    write_point3(w, 11, pxPropGetFloat(e, PX_PROP_LINE_X1), pxPropGetFloat(e, PX_PROP_LINE_Y1),
                 pxPropGetFloat(e, PX_PROP_LINE_Z1));
}

void write_point(DxfWriterState& w, PXHANDLE e)
{
    write_common(w, e, "POINT");
    write_point3(w, 10, pxPropGetFloat(e, PX_PROP_POINT_X), pxPropGetFloat(e, PX_PROP_POINT_Y), elevation(e));
}

void write_circle(DxfWriterState& w, PXHANDLE e)
{
    write_common(w, e, "CIRCLE");
    write_point3(w, 10, pxPropGetFloat(e, PX_PROP_CIRCLE_X), pxPropGetFloat(e, PX_PROP_CIRCLE_Y), elevation(e));
    w.out.put(" 40\n%s\n", w.out.real(pxPropGetFloat(e, PX_PROP_CIRCLE_R)).c_str());
}

// An arc drawn clockwise is written from its end to its start.
void write_arc(DxfWriterState& w, PXHANDLE e)
{
    DxfOutput& out = w.out;
    write_common(w, e, "ARC");
    write_point3(w, 10, pxPropGetFloat(e, PX_PROP_ARC_X), pxPropGetFloat(e, PX_PROP_ARC_Y), elevation(e));
    const double start = degrees(pxPropGetFloat(e, PX_PROP_ARC_START));
    const double end = degrees(pxPropGetFloat(e, PX_PROP_ARC_END));
    // DXF arcs always run counter-clockwise. An arc swept clockwise from 90 to 0 degrees is
    // written with 50 = 0 and 51 = 90, which covers the same curve. A sweep of exactly 0 takes the
    // swapped order too.
    const bool counter_clockwise = pxPropGetFloat(e, PX_PROP_ARC_SWEEP) > 0.0;
    out.put(" 40\n%s\n 50\n%s\n 51\n%s\n", out.real(pxPropGetFloat(e, PX_PROP_ARC_R)).c_str(),
            out.real(counter_clockwise ? start : end).c_str(), out.real(counter_clockwise ? end : start).c_str());
}

void write_style_group(DxfWriterState& w, PXHANDLE style)
{
    // A text without group 7 uses the standard style, so that name need not be written.
    if (!pxPropGetBool(style, PX_PROP_STYLE_ISSTANDARD))
        w.out.put("  7\n%s\n", dxf_name(engine_string(style, PX_PROP_STYLE_NAME)).c_str());
}

void write_alignment(DxfWriterState& w, int code, double x, double y, double z)
{
    // Other codes, 0 included, write no alignment groups, and the text is placed by its first
    // point alone.
    if (code < 1 || code > 8)
        return;
    const TextJustification j = kJustification[code];
    // Zero is the default and is left out. Code 3, {0, 2}, therefore gives the point in group 11
    // and then 73 = 2, without a group 72.
    if (j.horizontal != 0)
        w.out.put(" 72\n%d\n", j.horizontal);
    write_point3(w, 11, x, y, z);
    if (j.vertical != 0)
        w.out.put(" 73\n%d\n", j.vertical);
}

void write_width_factor(DxfWriterState& w, double width)
{
    // 1 is the DXF default. 0 is left out as well, so such a text is also read back with a factor
    // of 1.
    if (width != 0.0 && width != 1.0)
        w.out.put(" 41\n%s\n", w.out.real(width).c_str());
}

void write_rotation(DxfWriterState& w, double radians)
{
    // The engine's angle is in radians and the file's in degrees; no group means 0.
    if (radians != 0.0)
        w.out.put(" 50\n%s\n", w.out.real(degrees(radians)).c_str());
}

void write_text(DxfWriterState& w, PXHANDLE e)
{
    DxfOutput& out = w.out;
    write_common(w, e, "TEXT");
    write_style_group(w, pxPropGetHandle(e, PX_PROP_TEXT_STYLE));
    const double z = elevation(e);
    write_point3(w, 10, pxPropGetFloat(e, PX_PROP_TEXT_X), pxPropGetFloat(e, PX_PROP_TEXT_Y), z);
    out.put(" 40\n%s\n  1\n%s\n", out.real(pxPropGetFloat(e, PX_PROP_TEXT_HEIGHT)).c_str(),
            dxf_text(engine_string(e, PX_PROP_TEXT_STRING), kMaxTextBytes).c_str());
    write_rotation(w, pxPropGetFloat(e, PX_PROP_TEXT_ROT));
    write_width_factor(w, pxPropGetFloat(e, PX_PROP_TEXT_WIDTH));
    const double oblique = pxPropGetFloat(e, PX_PROP_TEXT_OBLIQUE);
    if (oblique != 0.0)
        out.put(" 51\n%s\n", out.real(degrees(oblique)).c_str());
    // Uses the same bits as the reader: backward alone gives 2, upside down alone 4, both 6.
    const int generation = (pxPropGetBool(e, PX_PROP_TEXT_BACKWARD) ? 2 : 0)
        + (pxPropGetBool(e, PX_PROP_TEXT_UPSIDEDOWN) ? 4 : 0);
    if (generation != 0)
        out.put(" 71\n%d\n", generation);
    // The alignment point has its own x and y but shares the elevation of the first point.
    write_alignment(w, pxPropGetInt(e, PX_PROP_TEXT_ALIGN), pxPropGetFloat(e, PX_PROP_TEXT_ALIGNX),
                    pxPropGetFloat(e, PX_PROP_TEXT_ALIGNY), z);
}

// A fitted text, unless it is marked to stay out of exports.
void write_fitted_text(DxfWriterState& w, PXHANDLE e)
{
    // Tested before anything is written, so a skipped text leaves no partial record.
    if (pxPropGetBool(e, PX_PROP_TEXTB_SKIP))
        return;
    DxfOutput& out = w.out;
    write_common(w, e, "TEXT");
    write_style_group(w, pxPropGetHandle(e, PX_PROP_TEXTB_STYLE));
    const double x = pxPropGetFloat(e, PX_PROP_TEXTB_X);
    const double y = pxPropGetFloat(e, PX_PROP_TEXTB_Y);
    const double z = elevation(e);
    write_point3(w, 10, x, y, z);
    out.put(" 40\n%s\n  1\n%s\n", out.real(pxPropGetFloat(e, PX_PROP_TEXTB_HEIGHT)).c_str(),
            dxf_text(engine_string(e, PX_PROP_TEXTB_STRING), kMaxTextBytes).c_str());
    write_rotation(w, pxPropGetFloat(e, PX_PROP_TEXTB_ROT));
    write_width_factor(w, pxPropGetFloat(e, PX_PROP_TEXTB_WIDTH));
    // A fitted text has one position, which serves as both the first point and the alignment
    // point.
    write_alignment(w, pxPropGetInt(e, PX_PROP_TEXTB_ALIGN), x, y, z);
}

void write_insert(DxfWriterState& w, PXHANDLE e)
{
    DxfOutput& out = w.out;
    write_common(w, e, "INSERT");
    // The INSERT refers to its block by name, so this must be the name under which the block
    // itself is written.
    out.put("  2\n%s\n", referenced_name(e, PX_PROP_INSERT_BLOCK, PX_PROP_BLOCK_NAME).c_str());
    write_point3(w, 10, pxPropGetFloat(e, PX_PROP_INSERT_X), pxPropGetFloat(e, PX_PROP_INSERT_Y), elevation(e));
    const double sx = pxPropGetFloat(e, PX_PROP_INSERT_SX);
    const double sy = pxPropGetFloat(e, PX_PROP_INSERT_SY);
    // A factor of 1 is the default and is omitted. No z factor is written, so a reader takes 1 for
    // it.
    if (sx != 1.0)
        out.put(" 41\n%s\n", out.real(sx).c_str());
    if (sy != 1.0)
        out.put(" 42\n%s\n", out.real(sy).c_str());
    write_rotation(w, pxPropGetFloat(e, PX_PROP_INSERT_ROT));
}

void write_optional_real(DxfWriterState& w, int code, double value)
{
    // For vertex widths and bulges 0 is the default, so leaving the group out loses nothing.
    if (value != 0.0)
        w.out.put("%3d\n%s\n", code, w.out.real(value).c_str());
}

void write_polyline(DxfWriterState& w, PXHANDLE e)
{
    // With fewer than two vertices nothing is written and no handle is used up.
    if (pxPropGetInt(e, PX_PROP_PLINE_NVER) < 2)
        return;
    DxfOutput& out = w.out;
    write_common(w, e, "POLYLINE");
    const std::string layer = referenced_name(e, PX_PROP_ENT_LAYER, PX_PROP_LAYER_NAME);
    // Announces that VERTEX records follow, up to SEQEND.
    out.put(" 66\n1\n");
    // Groups 10 and 20 are fixed at zero; only the elevation in group 30 carries information.
    out.put(" 10\n0.0\n 20\n0.0\n 30\n%s\n", out.real(elevation(e)).c_str());
    out.put(" 70\n%d\n", pxPropGetBool(e, PX_PROP_PLINE_CLOSED) ? 1 : 0);
    for (PXHANDLE v = pxPlineGetFirstVer(e); v; v = pxPlineGetNextVer(e, v)) {
        // The polyline uses the engine's own id, but its vertices take fresh handles from the
        // writer's counter. With three vertices and a counter of 100, they get 100 to 102, SEQEND
        // gets 103 and the counter ends at 104.
        out.put("  0\nVERTEX\n  5\n%s\n  8\n%s\n", handle_text(w.handle_counter++).c_str(), layer.c_str());
        write_point3(w, 10, pxPropGetFloat(v, PX_PROP_VER_X), pxPropGetFloat(v, PX_PROP_VER_Y),
                     pxPropGetFloat(v, PX_PROP_VER_Z));
        write_optional_real(w, 40, pxPropGetFloat(v, PX_PROP_VER_WIDTH0));
        write_optional_real(w, 41, pxPropGetFloat(v, PX_PROP_VER_WIDTH1));
        write_optional_real(w, 42, pxPropGetFloat(v, PX_PROP_VER_BULGE));
    }
    // Closes the vertex list. Without it a reader would not know where the polyline ends.
    out.put("  0\nSEQEND\n  5\n%s\n  8\n%s\n", handle_text(w.handle_counter++).c_str(), layer.c_str());
}

void write_entity(DxfWriterState& w, PXHANDLE e)
{
    // An entity type that has no case here is passed over without output.
    switch (pxPropGetInt(e, PX_PROP_ENT_TYPE)) {
    case PX_ENT_LINE: write_line(w, e); break;
    case PX_ENT_POINT: write_point(w, e); break;
    case PX_ENT_CIRCLE: write_circle(w, e); break;
    case PX_ENT_ARC: write_arc(w, e); break;
    case PX_ENT_TEXT: write_text(w, e); break;
    case PX_ENT_TEXTWIN: write_fitted_text(w, e); break;
    case PX_ENT_BLOCKREF: write_insert(w, e); break;
    case PX_ENT_POLYLINE: write_polyline(w, e); break;
    default: break; // the kinds R12 has no record for
    }
}

} // namespace

void write_block_entities(DxfWriterState& w, PXHANDLE block)
{
    // Entities are written in the order of the block's list; an empty block writes nothing.
    for (PXHANDLE e = pxBlockGetFirstEnt(block); e; e = pxBlockGetNextEnt(block, e))
        write_entity(w, e);
}

} // namespace kestrel
