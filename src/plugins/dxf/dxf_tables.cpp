/*
 * Sets the names of the table records and, from the name after it is cut to kMaxNameLength, the
 * kind or flag that depends on it, so the derived field follows the name as long as it is changed
 * through set_name.
 */
#include "plugins/dxf/dxf_tables.h"

#include "plugins/dxf/dxf_text.h"

namespace kestrel {

std::u16string name_text(std::u16string text)
{
    if (text.size() > kMaxNameLength)
        text.resize(kMaxNameLength);
    return text;
}

void CDxfLtype::set_name(std::u16string value)
{
    name = name_text(std::move(value));
    if (equal_ignoring_case(name, u"Continuous"))
        special = kContinuous;
    else if (equal_ignoring_case(name, u"ByLayer"))
        special = kByLayer;
    else if (equal_ignoring_case(name, u"ByBlock"))
        special = kByBlock;
    else
        special = kOrdinary;
}

void CDxfLayer::set_name(std::u16string value)
{
    name = name_text(std::move(value));
    is_layer0 = name == u"0";
}

void CDxfStyle::set_name(std::u16string value)
{
    name = name_text(std::move(value));
    is_standard = equal_ignoring_case(name, u"Standard");
}

void CDxfBlock::set_name(std::u16string value)
{
    name = name_text(std::move(value));
    // Paper spaces are told by their first 12 characters alone, so "*Paper_Space0" counts as one
    // too, while the model space needs the whole name.
    if (equal_ignoring_case(name, u"*Model_Space"))
        space = kModelSpace;
    else if (equal_ignoring_case(std::u16string_view(name).substr(0, 12), u"*Paper_Space"))
        space = kPaperSpace;
    else
        space = kNoSpace;
}

void CDxfBlock::take_record(const CDxfBlock& record)
{
    name = record.name;
    description = record.description;
    xref_path = record.xref_path;
    base = record.base;
    flags = record.flags;
    explodable = record.explodable;
    scalable = record.scalable;
    // Copied along with the name, because assigning name directly skips the derivation in
    // set_name.
    space = record.space;
}

} // namespace kestrel
