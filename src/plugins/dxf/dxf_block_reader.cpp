#include "plugins/dxf/dxf_drawing.h"
#include "plugins/dxf/dxf_sections.h"
#include "plugins/dxf/dxf_values.h"

#include <optional>

namespace kestrel {

namespace {

// The groups of a BLOCK record, up to its first entity.
struct BlockHeader {
    std::u16string xref_path;   // 1
    std::u16string name;        // 2
    std::u16string description; // 4
    std::uint64_t handle = 0;   // 5
    DxfPoint base;              // 10, 20, 30
    int flags = 0;              // 70
    std::optional<std::uint64_t> owner; // 330
};

// Reads the header groups after (0, "BLOCK"); leaves the cursor on the next
// code-0 pair. False when the pairs run out.
bool read_block_header(CDxfDrawing& d, BlockHeader& header)
{
    for (d.cursor = DxfPairList::next(d.cursor); d.cursor && d.cursor->code != 0;
         d.cursor = DxfPairList::next(d.cursor)) {
        const DxfPair& p = *d.cursor;
        switch (p.code) {
        case 1: header.xref_path = name_text(d.text(p)); break;
        case 2: header.name = name_text(d.text(p)); break;
        case 4: header.description = name_text(d.text(p)); break;
        case 5: header.handle = p.handle(); break;
        case 10: header.base.x = p.real(); break;
        case 20: header.base.y = p.real(); break;
        case 30: header.base.z = p.real(); break;
        case 70: header.flags = p.integer(); break;
        case 330: header.owner = p.handle(); break;
        default: break; // 8, the layer, is not kept
        }
    }
    return d.cursor != nullptr;
}

// The block that a BLOCK record defines: the one its owner handle names, else
// the one of its name, else a new one.
CDxfBlock* block_of(CDxfDrawing& d, const BlockHeader& header)
{
    CDxfBlock* block = header.owner ? d.find_block(*header.owner) : nullptr;
    if (!block)
        block = d.blocks.find(header.name);
    if (block)
        return block;
    block = new CDxfBlock;
    block->set_name(header.name);
    d.blocks.append(block);
    if (header.handle == 0)
        d.set_block_handle(block, d.next_handle());
    return block;
}

void take_header(CDxfDrawing& d, CDxfBlock& block, const BlockHeader& header)
{
    if (header.handle != 0)
        d.set_block_handle(&block, header.handle);
    block.description = header.description;
    block.xref_path = header.xref_path;
    block.base = header.base;
    block.flags = header.flags;
}

// "$Paper_Space" (R12 and older) becomes the paper-space block.
void name_paper_space(CDxfDrawing& d)
{
    for (CDxfBlock* block : d.blocks.items()) {
        if (equal_ignoring_case(block->name, u"$Paper_Space"))
            d.blocks.rename(block, u"*Paper_Space");
    }
}

} // namespace

bool read_blocks_section(CDxfDrawing& drawing)
{
    while (drawing.cursor) {
        if (drawing.cursor->is(0, "ENDSEC")) {
            name_paper_space(drawing);
            return true;
        }
        if (!drawing.cursor->is(0, "BLOCK")) {
            drawing.cursor = DxfPairList::next(drawing.cursor);
            continue;
        }
        BlockHeader header;
        if (!read_block_header(drawing, header))
            return false;
        CDxfBlock* block = block_of(drawing, header);
        take_header(drawing, *block, header);
        drawing.current_block = block;
        const bool read = read_entities(drawing);
        drawing.current_block = nullptr;
        if (!read)
            return false;
        if (drawing.cursor->is(0, "ENDBLK"))
            drawing.cursor = DxfPairList::next(drawing.cursor);
    }
    return false;
}

} // namespace kestrel
