/*
 * Copies a DXF document into an engine drawing, one kind of record after the other. The order
 * matters because records find each other in the engine by handle text: linetypes come before the
 * layers that look them up, and all blocks exist before the first entity is built. One
 * BuildContext goes through every step, turns handles into texts and keeps the first engine error.
 * The loops stop at that error, and build_drawing reports it at the end.
 */
#include "plugins/dxf/drawing_builder.h"

#include "plugins/dxf/build_context.h"
#include "plugins/dxf/engine_text.h"
#include "plugins/dxf/entity_builder.h"
#include "plugins/dxf/entity_geometry.h"
#include "plugins/dxf/linetype_pattern_text.h"
#include "plugins/dxf/dxf_text.h"

namespace kestrel {

namespace {

void put_text(PXHANDLE object, int prop, std::u16string_view text, BuildContext& c)
{
    c.checked(pxPropPutStr(object, prop, utf8_text(text).c_str()));
}

void put_handle_text(PXHANDLE object, int prop, std::uint64_t handle, BuildContext& c)
{
    c.checked(pxPropPutStr(object, prop, c.handle_text(handle).c_str()));
}

// The insertion base belongs to the model-space block in the engine, not to the drawing, so it is
// the one setting here that goes to another object.
void build_header(const CDxfHeader& h, BuildContext& c)
{
    const PXHANDLE drawing = c.drawing;
    const PXHANDLE model = c.checked(pxPropGetHandle(drawing, PX_PROP_DRW_MODEL_BLOCK));
    c.checked(pxPropPutFloat(model, PX_PROP_BLOCK_BASEX, h.insbase.x));
    c.checked(pxPropPutFloat(model, PX_PROP_BLOCK_BASEY, h.insbase.y));
    c.checked(pxPropPutFloat(model, PX_PROP_BLOCK_BASEZ, h.insbase.z));
    c.checked(pxPropPutInt(drawing, PX_PROP_DRW_LUNITS, h.lunits));
    c.checked(pxPropPutInt(drawing, PX_PROP_DRW_LUPREC, h.luprec));
    c.checked(pxPropPutInt(drawing, PX_PROP_DRW_INSUNITS, h.insunits));
    c.checked(pxPropPutBool(drawing, PX_PROP_DRW_LWDISPLAY, h.lwdisplay));
    c.checked(pxPropPutFloat(drawing, PX_PROP_DRW_LTSCALE, h.ltscale));
    c.checked(pxPropPutInt(drawing, PX_PROP_DRW_PDMODE, h.pdmode));
    c.checked(pxPropPutFloat(drawing, PX_PROP_DRW_PDSIZE, h.pdsize));
    c.checked(pxPropPutInt(drawing, PX_PROP_DRW_AUNITS, h.aunits));
    c.checked(pxPropPutInt(drawing, PX_PROP_DRW_AUPREC, h.auprec));
    c.checked(pxPropPutFloat(drawing, PX_PROP_DRW_ANGBASE, h.angbase));
    c.checked(pxPropPutInt(drawing, PX_PROP_DRW_ANGDIR, h.angdir ? 1 : 0));
    put_text(drawing, PX_PROP_DRW_COMMENT, h.comments, c);
}

// The engine's drawing brings these three linetypes along, so they are fetched instead of added.
// An ordinary linetype gives 0, and build_linetype then adds it.
PXHANDLE special_linetype(const CDxfLtype& l, BuildContext& c)
{
    const PXHANDLE drawing = c.drawing;
    switch (l.special) {
    case CDxfLtype::kContinuous: return c.checked(pxPropGetHandle(drawing, PX_PROP_DRW_LT_CONTINUOUS));
    case CDxfLtype::kByLayer: return c.checked(pxPropGetHandle(drawing, PX_PROP_DRW_LT_BYLAYER));
    case CDxfLtype::kByBlock: return c.checked(pxPropGetHandle(drawing, PX_PROP_DRW_LT_BYBLOCK));
    }
    return 0;
}

void build_linetype(const CDxfLtype& l, BuildContext& c)
{
    const PXHANDLE drawing = c.drawing;
    PXHANDLE linetype = special_linetype(l, c);
    if (l.special == CDxfLtype::kOrdinary) {
        linetype = c.checked(
            pxDrwAddLinetype(drawing, utf8_text(l.name).c_str(), utf8_text(linetype_pattern_text(l)).c_str()));
        put_text(linetype, PX_PROP_LT_DESCR, l.description, c);
    }
    // The engine's own linetypes get the document's handle too. Without it, a layer that refers to
    // Continuous by its DXF handle would not find it in build_layer.
    put_handle_text(linetype, PX_PROP_LT_HANDLE, l.handle, c);
}

void build_layer(const CDxfLayer& l, BuildContext& c)
{
    const PXHANDLE drawing = c.drawing;
    // Layer 0 is already part of the engine's drawing and is only filled in; every other layer is
    // added under its name.
    const PXHANDLE layer = l.is_layer0 ? c.checked(pxPropGetHandle(drawing, PX_PROP_DRW_LAYER0))
                                       : c.checked(pxDrwAddLayer(drawing, utf8_text(l.name).c_str(), "7", 0, 0));
    if (!layer)
        return;
    put_handle_text(layer, PX_PROP_LAYER_HANDLE, l.handle, c);
    // The look-up works by the handle text that build_linetype stored. When the engine has no such
    // linetype, the layer keeps the one it was created with.
    if (l.linetype) {
        if (const PXHANDLE linetype = c.object(PX_OBJ_LINETYPE, l.linetype->handle))
            c.checked(pxPropPutHandle(layer, PX_PROP_LAYER_LINETYPE, linetype));
    }
    c.checked(pxPropPutInt(layer, PX_PROP_LAYER_LINEWEIGHT, l.lineweight));
    // A negative true colour means that the layer has none, and its plain colour is used. Either
    // way both colour properties of the engine's layer get the same value.
    if (l.true_colour >= 0) {
        c.checked(pxPropPutInt(layer, PX_PROP_LAYER_COLOR_RGB, rgb_from_bgr(l.true_colour)));
        c.checked(pxPropPutInt(layer, PX_PROP_LAYER_COLOR2_RGB, rgb_from_bgr(l.true_colour)));
    } else {
        c.checked(pxPropPutInt(layer, PX_PROP_LAYER_COLOR, l.colour));
        c.checked(pxPropPutInt(layer, PX_PROP_LAYER_COLOR2, l.colour));
    }
    c.checked(pxPropPutBool(layer, PX_PROP_LAYER_LOCKED, l.locked));
    // The engine's single visibility flag stands for two DXF states: a layer that is frozen but
    // not off is hidden as well.
    c.checked(pxPropPutBool(layer, PX_PROP_LAYER_VISIBLE, !l.off && !l.frozen));
    c.checked(pxPropPutBool(layer, PX_PROP_LAYER_NOPRINT, !l.plot));
}

// Joins both font files for display: "txt.shx" with the big font "big.shx" gives "txt.shx +
// big.shx", and without a big font the first name stands alone.
std::u16string font_text(const CDxfStyle& s)
{
    return s.bigfont_file.empty() ? s.font_file : s.font_file + u" + " + s.bigfont_file;
}

void build_style(const CDxfStyle& s, BuildContext& c)
{
    const PXHANDLE drawing = c.drawing;
    // A style record that stands for a shape file is no text style and gets no counterpart in the
    // engine.
    if (s.shape_file)
        return;
    PXHANDLE style = 0;
    if (s.is_standard) {
        // The standard style exists already, so its font file is put afterwards; an added style
        // receives it on creation.
        style = c.checked(pxPropGetHandle(drawing, PX_PROP_DRW_STYLE_STANDARD));
        put_text(style, PX_PROP_STYLE_FONTFILE, s.font_file, c);
    } else {
        style = c.checked(pxDrwAddTextStyle(drawing, utf8_text(s.name).c_str(), utf8_text(s.font_file).c_str()));
    }
    if (!style)
        return;
    put_handle_text(style, PX_PROP_STYLE_HANDLE, s.handle, c);
    put_text(style, PX_PROP_STYLE_FONT, font_text(s), c);
}

// The engine block that stands for a DXF block. The engine's drawing has
// its own paper-space block, which takes the file's.
PXHANDLE engine_block(const CDxfBlock& b, BuildContext& c)
{
    const PXHANDLE drawing = c.drawing;
    if (b.space == CDxfBlock::kModelSpace)
        return c.checked(pxPropGetHandle(drawing, PX_PROP_DRW_MODEL_BLOCK));
    // Only this exact name, in any letter case, takes the engine's paper-space block. A name such
    // as "*Paper_Space0" falls through and becomes a block of its own.
    if (equal_ignoring_case(b.name, u"*Paper_Space"))
        return c.checked(pxPropGetHandle(drawing, PX_PROP_DRW_PAPER_BLOCK));
    return c.checked(pxDrwAddBlock(drawing, utf8_text(b.name).c_str(), 0.0, 0.0));
}

void build_block(const CDxfBlock& b, BuildContext& c)
{
    const PXHANDLE block = engine_block(b, c);
    if (!block)
        return;
    // build_block_entities finds the block again by this handle text, so a block without it would
    // stay empty.
    put_handle_text(block, PX_PROP_BLOCK_HANDLE, b.handle, c);
    put_text(block, PX_PROP_BLOCK_DESCR, b.description, c);
    // The model-space block keeps the drawing's insertion base ("$INSBASE").
    if (b.space == CDxfBlock::kModelSpace)
        return;
    c.checked(pxPropPutFloat(block, PX_PROP_BLOCK_BASEX, b.base.x));
    c.checked(pxPropPutFloat(block, PX_PROP_BLOCK_BASEY, b.base.y));
    c.checked(pxPropPutFloat(block, PX_PROP_BLOCK_BASEZ, b.base.z));
}

// Runs as a second pass over the blocks. A block that the engine refused in build_block is not
// found by its handle, and its entities are left out with it.
void build_block_entities(const CDxfBlock& b, BuildContext& c)
{
    const PXHANDLE block = c.object(PX_OBJ_BLOCK, b.handle);
    if (!block)
        return;
    for (const CDxfEntity* entity : b.entities.items<CDxfEntity>()) {
        if (c.failed())
            return;
        build_entity(*entity, c, block);
    }
}

// Builds each record in turn until the engine fails with an error.
template <class Records, class Build>
void build_each(const Records& records, BuildContext& c, Build build)
{
    for (const auto* record : records) {
        if (c.failed())
            return;
        build(*record, c);
    }
}

} // namespace

bool build_drawing(const CDxfDrawing& document, PXHANDLE drawing)
{
    BuildContext c(drawing, document.handle_max);
    // Nothing else is called in the engine after this failure, so its last error still stands and
    // needs no restoring.
    if (!c.checked(pxDrwNew(drawing, 0, 0)))
        return false;
    put_text(drawing, PX_PROP_DRW_FILENAME, document.file_name, c);
    build_header(document.header, c);
    build_each(document.linetypes.items(), c, build_linetype);
    build_each(document.layers.items(), c, build_layer);
    build_each(document.styles.items(), c, build_style);
    build_each(document.blocks.items(), c, build_block);
    build_each(document.blocks.items(), c, build_block_entities);
    const PXHANDLE view = c.checked(pxPropGetHandle(drawing, PX_PROP_DRW_MODEL_VIEW));
    c.checked(pxViewSetRect(view, 0.0, 0.0, 0.0, 0.0));
    c.checked(pxPropPutBool(view, PX_PROP_VIEW_1281, PX_FALSE));
    // The header and view calls run even after a failure and may have replaced the engine's last
    // error, so the first one is put back before returning.
    if (c.failed()) {
        c.pass_on_error();
        return false;
    }
    return true;
}

} // namespace kestrel
