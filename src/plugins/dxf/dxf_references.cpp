#include "plugins/dxf/dxf_drawing.h"
#include "plugins/dxf/dxf_sections.h"

namespace kestrel {

namespace {

const CDxfStyle* style_with_handle(const CDxfDrawing& d, std::uint64_t handle)
{
    for (const CDxfStyle* style : d.styles.items())
        if (style->handle == handle)
            return style;
    return nullptr;
}

} // namespace

void resolve_references(CDxfDrawing& drawing)
{
    for (CDxfLayer* layer : drawing.layers.items())
        layer->linetype = drawing.linetypes.find(layer->linetype_name);
    for (CDxfLtype* linetype : drawing.linetypes.items())
        for (DxfLtypeElem& element : linetype->elements)
            if (element.style_handle != 0)
                element.style = style_with_handle(drawing, element.style_handle);
    for (CDxfBlock* block : drawing.blocks.items())
        for (CDxfEntity* entity : block->entities.items<CDxfEntity>())
            if (entity->type() == kEntInsert) {
                auto* insert = static_cast<CDxfEntInsert*>(entity);
                insert->block = drawing.blocks.find(insert->block_name);
            }
}

} // namespace kestrel
