#include "plugins/dxf/drawing_builder.h"

#include "plugins/dxf/build_context.h"
#include "plugins/dxf/engine_text.h"
#include "plugins/dxf/entity_builder.h"
#include "plugins/dxf/entity_geometry.h"
#include "plugins/dxf/linetype_pattern_text.h"
#include "plugins/dxf/dxf_text.h"

namespace kestrel {

namespace {

void put_text(PXHANDLE object, int prop, std::u16string_view text)
{
    pxPropPutStr(object, prop, utf8_text(text).c_str());
}

void put_handle_text(PXHANDLE object, int prop, std::uint64_t handle, BuildContext& c)
{
    pxPropPutStr(object, prop, c.handle_text(handle).c_str());
}

void build_header(const CDxfHeader& h, PXHANDLE drawing)
{
    const PXHANDLE model = pxPropGetHandle(drawing, PX_PROP_DRW_MODEL_BLOCK);
    pxPropPutFloat(model, PX_PROP_BLOCK_BASEX, h.insbase.x);
    pxPropPutFloat(model, PX_PROP_BLOCK_BASEY, h.insbase.y);
    pxPropPutFloat(model, PX_PROP_BLOCK_BASEZ, h.insbase.z);
    pxPropPutInt(drawing, PX_PROP_DRW_LUNITS, h.lunits);
    pxPropPutInt(drawing, PX_PROP_DRW_LUPREC, h.luprec);
    pxPropPutInt(drawing, PX_PROP_DRW_INSUNITS, h.insunits);
    pxPropPutBool(drawing, PX_PROP_DRW_LWDISPLAY, h.lwdisplay);
    pxPropPutFloat(drawing, PX_PROP_DRW_LTSCALE, h.ltscale);
    pxPropPutInt(drawing, PX_PROP_DRW_PDMODE, h.pdmode);
    pxPropPutFloat(drawing, PX_PROP_DRW_PDSIZE, h.pdsize);
    pxPropPutInt(drawing, PX_PROP_DRW_AUNITS, h.aunits);
    pxPropPutInt(drawing, PX_PROP_DRW_AUPREC, h.auprec);
    pxPropPutFloat(drawing, PX_PROP_DRW_ANGBASE, h.angbase);
    pxPropPutInt(drawing, PX_PROP_DRW_ANGDIR, h.angdir ? 1 : 0);
    put_text(drawing, PX_PROP_DRW_COMMENT, h.comments);
}

PXHANDLE special_linetype(const CDxfLtype& l, PXHANDLE drawing)
{
    switch (l.special) {
    case CDxfLtype::kContinuous: return pxPropGetHandle(drawing, PX_PROP_DRW_LT_CONTINUOUS);
    case CDxfLtype::kByLayer: return pxPropGetHandle(drawing, PX_PROP_DRW_LT_BYLAYER);
    case CDxfLtype::kByBlock: return pxPropGetHandle(drawing, PX_PROP_DRW_LT_BYBLOCK);
    }
    return 0;
}

void build_linetype(const CDxfLtype& l, BuildContext& c)
{
    const PXHANDLE drawing = c.drawing;
    PXHANDLE linetype = special_linetype(l, drawing);
    if (l.special == CDxfLtype::kOrdinary) {
        linetype = pxDrwAddLinetype(drawing, utf8_text(l.name).c_str(), utf8_text(linetype_pattern_text(l)).c_str());
        put_text(linetype, PX_PROP_LT_DESCR, l.description);
    }
    put_handle_text(linetype, PX_PROP_LT_HANDLE, l.handle, c);
}

void build_layer(const CDxfLayer& l, BuildContext& c)
{
    const PXHANDLE drawing = c.drawing;
    const PXHANDLE layer = l.is_layer0 ? pxPropGetHandle(drawing, PX_PROP_DRW_LAYER0)
                                       : pxDrwAddLayer(drawing, utf8_text(l.name).c_str(), "7", 0, 0);
    if (!layer)
        return;
    put_handle_text(layer, PX_PROP_LAYER_HANDLE, l.handle, c);
    if (l.linetype) {
        if (const PXHANDLE linetype = c.object(PX_OBJ_LINETYPE, l.linetype->handle))
            pxPropPutHandle(layer, PX_PROP_LAYER_LINETYPE, linetype);
    }
    pxPropPutInt(layer, PX_PROP_LAYER_LINEWEIGHT, l.lineweight);
    if (l.true_colour >= 0) {
        pxPropPutInt(layer, PX_PROP_LAYER_COLOR_RGB, rgb_from_bgr(l.true_colour));
        pxPropPutInt(layer, PX_PROP_LAYER_COLOR2_RGB, rgb_from_bgr(l.true_colour));
    } else {
        pxPropPutInt(layer, PX_PROP_LAYER_COLOR, l.colour);
        pxPropPutInt(layer, PX_PROP_LAYER_COLOR2, l.colour);
    }
    pxPropPutBool(layer, PX_PROP_LAYER_LOCKED, l.locked);
    pxPropPutBool(layer, PX_PROP_LAYER_VISIBLE, !l.off && !l.frozen);
    pxPropPutBool(layer, PX_PROP_LAYER_NOPRINT, !l.plot);
}

std::u16string font_text(const CDxfStyle& s)
{
    return s.bigfont_file.empty() ? s.font_file : s.font_file + u" + " + s.bigfont_file;
}

void build_style(const CDxfStyle& s, BuildContext& c)
{
    const PXHANDLE drawing = c.drawing;
    if (s.shape_file)
        return;
    PXHANDLE style = 0;
    if (s.is_standard) {
        style = pxPropGetHandle(drawing, PX_PROP_DRW_STYLE_STANDARD);
        put_text(style, PX_PROP_STYLE_FONTFILE, s.font_file);
    } else {
        style = pxDrwAddTextStyle(drawing, utf8_text(s.name).c_str(), utf8_text(s.font_file).c_str());
    }
    if (!style)
        return;
    put_handle_text(style, PX_PROP_STYLE_HANDLE, s.handle, c);
    put_text(style, PX_PROP_STYLE_FONT, font_text(s));
}

// The engine block that stands for a DXF block. The engine's drawing has
// its own paper-space block, which takes the file's.
PXHANDLE engine_block(const CDxfBlock& b, PXHANDLE drawing)
{
    if (b.space == CDxfBlock::kModelSpace)
        return pxPropGetHandle(drawing, PX_PROP_DRW_MODEL_BLOCK);
    if (equal_ignoring_case(b.name, u"*Paper_Space"))
        return pxPropGetHandle(drawing, PX_PROP_DRW_PAPER_BLOCK);
    return pxDrwAddBlock(drawing, utf8_text(b.name).c_str(), 0.0, 0.0);
}

void build_block(const CDxfBlock& b, BuildContext& c)
{
    const PXHANDLE block = engine_block(b, c.drawing);
    if (!block)
        return;
    put_handle_text(block, PX_PROP_BLOCK_HANDLE, b.handle, c);
    put_text(block, PX_PROP_BLOCK_DESCR, b.description);
    // The model-space block keeps the drawing's insertion base ("$INSBASE").
    if (b.space == CDxfBlock::kModelSpace)
        return;
    pxPropPutFloat(block, PX_PROP_BLOCK_BASEX, b.base.x);
    pxPropPutFloat(block, PX_PROP_BLOCK_BASEY, b.base.y);
    pxPropPutFloat(block, PX_PROP_BLOCK_BASEZ, b.base.z);
}

void build_block_entities(const CDxfBlock& b, BuildContext& c)
{
    const PXHANDLE block = c.object(PX_OBJ_BLOCK, b.handle);
    if (!block)
        return;
    for (const CDxfEntity* entity : b.entities.items<CDxfEntity>())
        build_entity(*entity, c, block);
}

} // namespace

bool build_drawing(const CDxfDrawing& document, PXHANDLE drawing)
{
    if (!pxDrwNew(drawing, 0, 0))
        return false;
    put_text(drawing, PX_PROP_DRW_FILENAME, document.file_name);
    build_header(document.header, drawing);
    BuildContext c(drawing, document.handle_max);
    for (const CDxfLtype* linetype : document.linetypes.items())
        build_linetype(*linetype, c);
    for (const CDxfLayer* layer : document.layers.items())
        build_layer(*layer, c);
    for (const CDxfStyle* style : document.styles.items())
        build_style(*style, c);
    for (const CDxfBlock* block : document.blocks.items())
        build_block(*block, c);
    for (const CDxfBlock* block : document.blocks.items())
        build_block_entities(*block, c);
    const PXHANDLE view = pxPropGetHandle(drawing, PX_PROP_DRW_MODEL_VIEW);
    pxViewSetRect(view, 0.0, 0.0, 0.0, 0.0);
    pxPropPutBool(view, PX_PROP_VIEW_1281, PX_FALSE);
    return true;
}

} // namespace kestrel
