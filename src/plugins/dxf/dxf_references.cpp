/*
 * Turns the names and handles kept while reading into pointers between the drawing's objects. It
 * has to run once the tables and blocks are complete, because a record may name one that comes
 * later in the file. The pointers refer to objects held by the drawing's lists.
 */
#include "plugins/dxf/dxf_drawing.h"
#include "plugins/dxf/dxf_sections.h"

#include <unordered_map>

namespace kestrel {

namespace {

// The first text style of each handle, as a walk through the list finds it.
std::unordered_map<std::uint64_t, const CDxfStyle*> styles_by_handle(const CDxfDrawing& d)
{
    std::unordered_map<std::uint64_t, const CDxfStyle*> styles;
    for (const CDxfStyle* style : d.styles.items())
        styles.try_emplace(style->handle, style);
    return styles;
}

} // namespace

void resolve_references(CDxfDrawing& drawing)
{
    for (CDxfLayer* layer : drawing.layers.items())
        layer->linetype = drawing.linetypes.find(layer->linetype_name);
    const auto styles = styles_by_handle(drawing);
    for (CDxfLtype* linetype : drawing.linetypes.items())
        for (DxfLtypeElem& element : linetype->elements)
            if (element.style_handle != 0) {
                // A handle that no style has gives a null style; an element with handle 0 is not
                // touched at all.
                const auto found = styles.find(element.style_handle);
                element.style = found == styles.end() ? nullptr : found->second;
            }
    for (CDxfBlock* block : drawing.blocks.items())
        for (CDxfEntity* entity : block->entities.items<CDxfEntity>())
            if (entity->type() == kEntInsert) {
                // The type test above is what makes this cast valid.
                auto* insert = static_cast<CDxfEntInsert*>(entity);
                insert->block = drawing.blocks.find(insert->block_name);
            }
}

} // namespace kestrel
