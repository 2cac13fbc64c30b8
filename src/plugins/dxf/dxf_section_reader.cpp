#include "plugins/dxf/dxf_drawing.h"
#include "plugins/dxf/dxf_sections.h"
#include "plugins/dxf/dxf_values.h"

#include <algorithm>

namespace kestrel {

namespace {

// CLASSES and OBJECTS: passed over up to their (0, "ENDSEC").
bool skip_section(CDxfDrawing& drawing)
{
    for (; drawing.cursor; drawing.cursor = DxfPairList::next(drawing.cursor))
        if (drawing.cursor->is(0, "ENDSEC"))
            return true;
    return false;
}

// The parser of a section name; null for a section that is not read.
bool (*section_parser(std::string_view name))(CDxfDrawing&)
{
    if (name == "HEADER")
        return &read_header_section;
    if (name == "TABLES")
        return &read_tables_section;
    if (name == "BLOCKS")
        return &read_blocks_section;
    if (name == "ENTITIES")
        return &read_entities_section;
    if (name == "CLASSES" || name == "OBJECTS")
        return &skip_section;
    return nullptr;
}

} // namespace

void find_handle_maximum(CDxfDrawing& drawing)
{
    // The default objects' handles count too, so that a handle given to a
    // record of a file without handles never repeats one of theirs.
    std::uint64_t maximum = 0;
    for (const CDxfLtype* linetype : drawing.linetypes.items())
        maximum = std::max(maximum, linetype->handle);
    for (const CDxfLayer* layer : drawing.layers.items())
        maximum = std::max(maximum, layer->handle);
    for (const CDxfStyle* style : drawing.styles.items())
        maximum = std::max(maximum, style->handle);
    for (const CDxfBlock* block : drawing.blocks.items())
        maximum = std::max(maximum, block->handle);
    for (const DxfPair* pair = drawing.pairs.first(); pair; pair = DxfPairList::next(pair))
        if (pair->code == 5)
            maximum = std::max(maximum, parse_handle(pair->value()));
    drawing.handle_max = maximum;
}

bool read_sections(CDxfDrawing& drawing)
{
    drawing.cursor = drawing.pairs.first();
    while (drawing.cursor) {
        if (drawing.cursor->is(0, "SECTION")) {
            const DxfPair* name = DxfPairList::next(drawing.cursor);
            if (!name)
                return false;
            if (name->code == 2)
                drawing.cursor = name;
            const auto parser = name->code == 2 ? section_parser(name->value()) : nullptr;
            if (parser) {
                drawing.cursor = DxfPairList::next(name);
                if (!parser(drawing))
                    return false;
                if (!drawing.cursor)
                    return true;
            }
        }
        drawing.cursor = DxfPairList::next(drawing.cursor);
    }
    return true;
}

} // namespace kestrel
