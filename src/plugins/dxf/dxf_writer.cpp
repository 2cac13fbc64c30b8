/*
 * Exports an engine drawing as an R12 (AC1009) DXF file, putting each group code and its value on
 * lines of their own through DxfOutput. write_drawing runs the sections in file order: header,
 * tables, blocks, entities and the end marker. They share a DxfWriterState with the output, the
 * drawing and the handle counter, which write_header sets before the other sections run. The
 * entities of user blocks and of the model block both go through write_block_entities. The export
 * fails if the output cannot be opened, the drawing has no view or the final close fails.
 */
#include "plugins/dxf/dxf_writer.h"

#include "plugins/dxf/dxf_values.h"
#include "plugins/dxf/dxf_writer_state.h"
#include "plugins/dxf/engine_text.h"

#include <algorithm>
#include <vector>

namespace kestrel {

namespace {

// Both names have to match those spelled out in write_fixed_blocks, since write_blocks uses them
// to leave out drawing blocks that would clash.
constexpr const char* kModelSpaceName = "$MODEL_SPACE";
constexpr const char* kPaperSpaceName = "$PAPER_SPACE";

// Handles written in "$HANDSEED" lie this far above the handle counter.
constexpr std::uint64_t kHandseedOffset = 5000000;

void write_header(DxfWriterState& w)
{
    DxfOutput& out = w.out;
    out.put("  0\nSECTION\n  2\nHEADER\n");
    out.put("  9\n$ACADVER\n  1\nAC1009\n");
    out.put("  9\n$PDMODE\n 70\n%d\n", pxPropGetInt(w.drawing, PX_PROP_DRW_PDMODE));
    // The temporary string lives until put returns, so its c_str pointer is valid for the whole
    // call; the same pattern is used throughout.
    out.put("  9\n$PDSIZE\n 40\n%s\n", out.real(pxPropGetFloat(w.drawing, PX_PROP_DRW_PDSIZE)).c_str());
    // The counter starts one above the drawing's own seed: "1F" is 31, so it starts at 32 and the
    // header gets the handle text of 5000032. An empty or unreadable seed counts as 0, and the
    // counter starts at 1.
    w.handle_counter = parse_handle(engine_string(w.drawing, PX_PROP_DRW_HANDSEED)) + 1;
    out.put("  9\n$HANDSEED\n  5\n%s\n", handle_text(w.handle_counter + kHandseedOffset).c_str());
    out.put("  0\nENDSEC\n");
}

bool write_vport_table(DxfWriterState& w)
{
    const PXHANDLE view = pxPropGetHandle(w.drawing, PX_PROP_DRW_VIEW);
    // Without a view there is no *ACTIVE viewport to write; the false travels through write_tables
    // and ends the export.
    if (!view)
        return false;
    const double x0 = pxPropGetFloat(view, PX_PROP_VIEW_X0);
    const double y0 = pxPropGetFloat(view, PX_PROP_VIEW_Y0);
    const double x1 = pxPropGetFloat(view, PX_PROP_VIEW_X1);
    const double y1 = pxPropGetFloat(view, PX_PROP_VIEW_Y1);
    // The view's corners may come in either order, so they are sorted to keep the height and the
    // aspect from turning negative.
    const double x_min = std::min(x0, x1), x_max = std::max(x0, x1);
    const double y_min = std::min(y0, y1), y_max = std::max(y0, y1);
    const double height = y_max - y_min;
    // A view without height has no aspect ratio: 1.0 stands in for it.
    const double aspect = height == 0.0 ? 1.0 : (x_max - x_min) / height;
    DxfOutput& out = w.out;
    out.put("  0\nTABLE\n  2\nVPORT\n 70\n1\n");
    out.put("  0\nVPORT\n  2\n*ACTIVE\n 70\n%d\n", 0);
    out.put(" 10\n0.0\n 20\n0.0\n 11\n1.0\n 21\n1.0\n");
    // The view is stored as centre, height and aspect ratio instead of corners: corners (0, 0) and
    // (200, 100) give centre (100, 50), height 100 and aspect 2.
    out.put(" 12\n%s\n 22\n%s\n", out.real((x_min + x_max) * 0.5).c_str(), out.real((y_min + y_max) * 0.5).c_str());
    out.put(" 13\n0.0\n 23\n0.0\n 14\n1.0\n 24\n1.0\n 15\n0.0\n 25\n0.0\n 16\n0.0\n 26\n0.0\n 36\n1.0\n"
            " 17\n0.0\n 27\n0.0\n 37\n0.0\n");
    out.put(" 40\n%s\n 41\n%s\n", out.real(height).c_str(), out.real(aspect).c_str());
    out.put(" 42\n50.0\n 43\n0.0\n 44\n0.0\n 50\n0.0\n 51\n0.0\n 71\n     0\n 72\n   100\n 73\n     1\n"
            " 74\n     1\n 75\n     0\n 76\n     0\n 77\n     0\n 78\n     0\n");
    out.put("  0\nENDTAB\n");
    return true;
}

// Gathers all handles of a kind before the caller's loop begins, so the work on one object does
// not fall between two steps of the engine's iteration.
std::vector<PXHANDLE> objects(PXHANDLE drawing, int kind)
{
    std::vector<PXHANDLE> list;
    for (PXHANDLE o = pxDrwGetFirstObject(drawing, kind); o; o = pxDrwGetNextObject(drawing, kind, o))
        list.push_back(o);
    return list;
}

void write_ltype_table(DxfWriterState& w)
{
    DxfOutput& out = w.out;
    out.put("  0\nTABLE\n  2\nLTYPE\n 70\n%d\n", pxDrwCountObjects(w.drawing, PX_OBJ_LINETYPE));
    for (const PXHANDLE l : objects(w.drawing, PX_OBJ_LINETYPE)) {
        // Serves both as the count in group 73 and as the bound of the loop below, so the record
        // announces as many dashes as it has 49 groups.
        const int dashes = pxPropGetInt(l, PX_PROP_LT_NELEM);
        out.put("  0\nLTYPE\n  2\n%s\n 70\n%d\n", dxf_name(engine_string(l, PX_PROP_LT_NAME)).c_str(), 0);
        out.put("  3\n%s\n 72\n65\n 73\n%d\n 40\n%s\n",
                dxf_text(engine_string(l, PX_PROP_LT_DESCR), kMaxTextBytes).c_str(), dashes,
                out.real(pxPropGetFloat(l, PX_PROP_LT_PATLEN)).c_str());
        for (int i = 0; i < dashes; ++i) {
            // Selects the element whose length is read next, so it has to come before the read. It
            // sets a property of the drawing's own linetype, which stays at the last element
            // afterwards.
            pxPropPutInt(l, PX_PROP_LT_ELEMINDEX, i);
            out.put(" 49\n%s\n", out.real(pxPropGetFloat(l, PX_PROP_LT_ELEMLEN)).c_str());
        }
    }
    out.put("  0\nENDTAB\n");
}

void write_layer_table(DxfWriterState& w)
{
    DxfOutput& out = w.out;
    out.put("  0\nTABLE\n  2\nLAYER\n 70\n%d\n", pxDrwCountObjects(w.drawing, PX_OBJ_LAYER));
    for (const PXHANDLE l : objects(w.drawing, PX_OBJ_LAYER)) {
        out.put("  0\nLAYER\n  2\n%s\n 70\n%d\n", dxf_name(engine_string(l, PX_PROP_LAYER_NAME)).c_str(),
                pxPropGetBool(l, PX_PROP_LAYER_LOCKED) ? 4 : 0);
        const int colour = pxPropGetInt(l, PX_PROP_LAYER_COLOR);
        // DXF marks a layer that is off by a negative colour, so colour 3 on an invisible layer is
        // written as -3.
        if (pxPropGetBool(l, PX_PROP_LAYER_VISIBLE))
            out.put(" 62\n%d\n", colour);
        else
            out.put(" 62\n-%d\n", colour);
        out.put("  6\n%s\n", dxf_name(engine_string(l, PX_PROP_LAYER_LINETYPE)).c_str());
    }
    out.put("  0\nENDTAB\n");
}

// A font file without its extension.
std::string font_name(std::string file)
{
    // Cuts at the last dot: "txt.shx" gives "txt" and "a.b.ttf" gives "a.b". A name without a dot
    // is left as it is.
    const std::size_t dot = file.rfind('.');
    if (dot != std::string::npos)
        file.erase(dot);
    return file;
}

void write_style_table(DxfWriterState& w)
{
    DxfOutput& out = w.out;
    out.put("  0\nTABLE\n  2\nSTYLE\n 70\n%d\n", pxDrwCountObjects(w.drawing, PX_OBJ_TEXTSTYLE));
    for (const PXHANDLE s : objects(w.drawing, PX_OBJ_TEXTSTYLE)) {
        // Bits of group 71: 2 for backward, 4 for upside down, so a style with both gets 6.
        const int generation =
            (pxPropGetBool(s, PX_PROP_STYLE_BACKWARD) ? 2 : 0) + (pxPropGetBool(s, PX_PROP_STYLE_UPSIDEDOWN) ? 4 : 0);
        out.put("  0\nSTYLE\n  2\n%s\n 70\n%d\n", dxf_name(engine_string(s, PX_PROP_STYLE_NAME)).c_str(), 0);
        // The fixed height in group 40 is written as 0.0, and the style's height goes to group 42,
        // the last height used. The oblique angle is converted from radians, as the file holds
        // degrees.
        out.put(" 40\n0.0\n 41\n%s\n 50\n%s\n 71\n%d\n 42\n%s\n",
                out.real(pxPropGetFloat(s, PX_PROP_STYLE_WIDTH)).c_str(),
                out.real(degrees(pxPropGetFloat(s, PX_PROP_STYLE_OBLIQUE))).c_str(), generation,
                out.real(pxPropGetFloat(s, PX_PROP_STYLE_HEIGHT)).c_str());
        // The empty line after group 4 is its value, no big font. Without it a reader would take
        // the next group code for the value and lose step with the pairs.
        out.put("  3\n%s\n  4\n\n",
                font_name(dxf_text(engine_string(s, PX_PROP_STYLE_FONTFILE), kMaxNameBytes)).c_str());
    }
    out.put("  0\nENDTAB\n");
}

void write_dimstyle_table(DxfWriterState& w)
{
    DxfOutput& out = w.out;
    out.put("  0\nTABLE\n  2\nDIMSTYLE\n 70\n%d\n", pxDrwCountObjects(w.drawing, PX_OBJ_DIMSTYLE));
    for (const PXHANDLE d : objects(w.drawing, PX_OBJ_DIMSTYLE)) {
        // Only the name comes from the drawing; the remaining groups are the same constants for
        // every dimension style, with empty value lines for the text groups 3 to 7.
        out.put("  0\nDIMSTYLE\n  2\n%s\n 70\n%d\n", dxf_name(engine_string(d, PX_PROP_DIMSTYLE_NAME)).c_str(), 0);
        out.put("  3\n\n  4\n\n  5\n\n  6\n\n  7\n\n");
        out.put(" 40\n1.0\n 41\n0.18\n 42\n0.0625\n 43\n0.38\n 44\n0.18\n 45\n0.0\n 46\n0.0\n 47\n0.0\n 48\n0.0\n");
        out.put("140\n0.18\n141\n0.09\n142\n0.0\n143\n25.4\n144\n1.0\n145\n0.0\n146\n1.0\n147\n0.09\n");
        out.put(" 71\n     0\n 72\n     0\n 73\n     1\n 74\n     1\n 75\n     0\n 76\n     0\n 77\n     0\n"
                " 78\n     0\n");
        out.put("170\n     0\n171\n     2\n172\n     0\n173\n     0\n174\n     0\n175\n     0\n176\n     0\n"
                "177\n     0\n178\n     0\n");
    }
    out.put("  0\nENDTAB\n");
}

bool write_tables(DxfWriterState& w)
{
    w.out.put("  0\nSECTION\n  2\nTABLES\n");
    if (!write_vport_table(w))
        return false;
    write_ltype_table(w);
    write_layer_table(w);
    write_style_table(w);
    write_dimstyle_table(w);
    w.out.put("  0\nENDSEC\n");
    return true;
}

// Defines model and paper space as blocks without entities; the model's contents follow in the
// ENTITIES section. Group 67 with value 1 marks the paper-space block and its end.
void write_fixed_blocks(DxfOutput& out)
{
    out.put("  0\nBLOCK\n  8\n0\n  2\n$MODEL_SPACE\n 70\n     0\n");
    out.put(" 10\n0.0\n 20\n0.0\n 30\n0.0\n  3\n$MODEL_SPACE\n  1\n\n");
    out.put("  0\nENDBLK\n  8\n0\n");
    out.put("  0\nBLOCK\n 67\n1\n  8\n0\n  2\n$PAPER_SPACE\n 70\n     0\n");
    out.put(" 10\n0.0\n 20\n0.0\n 30\n0.0\n  3\n$PAPER_SPACE\n  1\n\n");
    out.put("  0\nENDBLK\n 67\n1\n  8\n0\n");
}

void write_blocks(DxfWriterState& w)
{
    DxfOutput& out = w.out;
    out.put("  0\nSECTION\n  2\nBLOCKS\n");
    write_fixed_blocks(out);
    for (const PXHANDLE b : objects(w.drawing, PX_OBJ_BLOCK)) {
        if (!pxPropGetBool(b, PX_PROP_BLOCK_USER) || pxPropGetBool(b, PX_PROP_OBJ_DELETED))
            continue;
        // Taken in its written form, because the comparison below must see the name that would
        // stand in the file. The same text fills groups 2 and 3.
        const std::string name = dxf_name(engine_string(b, PX_PROP_BLOCK_NAME));
        // A block of that name (an R12 drawing's own, read back as a block
        // of the drawing) would define the fixed block a second time.
        if (name == kModelSpaceName || name == kPaperSpaceName)
            continue;
        out.put("  0\nBLOCK\n  8\n0\n  2\n%s\n 70\n%d\n", name.c_str(), 0);
        out.put(" 10\n%s\n 20\n%s\n 30\n%s\n  3\n%s\n  1\n\n", out.real(pxPropGetFloat(b, PX_PROP_BLOCK_BASEX)).c_str(),
                out.real(pxPropGetFloat(b, PX_PROP_BLOCK_BASEY)).c_str(),
                out.real(pxPropGetFloat(b, PX_PROP_BLOCK_BASEZ)).c_str(), name.c_str());
        // Has to stand between BLOCK and ENDBLK, which is what makes the entities part of this
        // block.
        write_block_entities(w, b);
        out.put("  0\nENDBLK\n  8\n0\n");
    }
    out.put("  0\nENDSEC\n");
}

void write_entities(DxfWriterState& w)
{
    w.out.put("  0\nSECTION\n  2\nENTITIES\n");
    write_block_entities(w, pxPropGetHandle(w.drawing, PX_PROP_DRW_MODEL_BLOCK));
    w.out.put("  0\nENDSEC\n");
}

} // namespace

// Reads a text property of any length, calling the engine a second time only if 256 bytes are too
// few. The returned size includes the terminating null: 300 characters report 301, the buffer
// grows to 301 and the result is cut to 300. A size of 0 or less gives an empty string.
std::string engine_string(PXHANDLE object, int prop)
{
    std::string text(256, '\0');
    int needed = pxPropGetStr(object, prop, text.data(), static_cast<int>(text.size()));
    if (needed > static_cast<int>(text.size())) {
        text.resize(static_cast<std::size_t>(needed));
        needed = pxPropGetStr(object, prop, text.data(), needed);
    }
    text.resize(needed > 0 ? static_cast<std::size_t>(needed) - 1 : 0);
    return text;
}

// Follows a handle property to another object and passes its name through dxf_name, as the table
// writers do, so the reference is spelled like the record it points to.
std::string referenced_name(PXHANDLE object, int prop, int name_prop)
{
    return dxf_name(engine_string(pxPropGetHandle(object, prop), name_prop));
}

double degrees(double radians)
{
    return radians * (180.0 / kPi);
}

bool write_drawing(PXHANDLE drawing, const std::string& file, const KestrelOptions& options)
{
    DxfOutput out(file, options.exp_dxfprec);
    if (!out.ok())
        return false;
    DxfWriterState w{out, drawing, 0};
    write_header(w);
    if (!write_tables(w)) {
        // Closed here without looking at the result, since the export has failed already.
        out.close();
        return false;
    }
    write_blocks(w);
    write_entities(w);
    out.put("  0\nEOF\n");
    // The put calls are not checked one by one, so the result of close decides what the caller is
    // told.
    return out.close();
}

} // namespace kestrel
