// Feeds arbitrary bytes to Kestrel's DXF reader. Whatever it makes of them,
// the document must hold together: every entity on a layer and with a
// linetype, every record and entity with a handle, every resolved reference
// pointing into the document.

#include "plugins/dxf/dxf_drawing.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using namespace kestrel;

void require(bool condition)
{
    if (!condition)
        std::abort();
}

template <class T>
bool holds(const DxfNamedList<T>& list, const T* record)
{
    for (const T* candidate : list.items())
        if (candidate == record)
            return true;
    return false;
}

void check_entity(const CDxfDrawing& d, const CDxfEntity& e)
{
    require(e.handle != 0);
    require(e.layer && holds(d.layers, e.layer));
    require(e.linetype && holds(d.linetypes, e.linetype));
    require(e.colour >= 0 && e.colour <= 256);
    if (e.type() == kEntInsert) {
        const auto& insert = static_cast<const CDxfEntInsert&>(e);
        require(!insert.block || holds(d.blocks, insert.block));
    }
    if (e.type() == kEntText) {
        const auto& text = static_cast<const CDxfEntText&>(e);
        require(text.text.size() <= kMaxTextLength);
        require(!text.style || holds(d.styles, text.style));
    }
}

void check_document(const CDxfDrawing& d)
{
    for (const CDxfLayer* layer : d.layers.items()) {
        require(layer->handle != 0 && layer->name.size() <= kMaxNameLength);
        require(!layer->linetype || holds(d.linetypes, layer->linetype));
    }
    for (const CDxfLtype* linetype : d.linetypes.items())
        for (const DxfLtypeElem& element : linetype->elements)
            require(!element.style || holds(d.styles, element.style));
    for (const CDxfBlock* block : d.blocks.items()) {
        require(block->handle != 0);
        for (const CDxfEntity* entity : block->entities.items<CDxfEntity>())
            check_entity(d, *entity);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CDxfDrawing drawing;
    if (drawing.read_bytes(std::string_view(reinterpret_cast<const char*>(data), size)))
        check_document(drawing);
    return 0;
}
