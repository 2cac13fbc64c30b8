#pragma once

#include "plugins/dxf/dxf_drawing.h"

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace kestrel::test {

// A fixture of the reader tests.
std::filesystem::path fixture(const std::string& name);
std::string fixture_bytes(const std::string& name);

// DXF lines from (code, value) pairs.
std::string dxf(std::initializer_list<std::pair<int, std::string>> pairs);

// The entities of one kind in a block, in their order.
template <class E>
std::vector<const E*> entities_of(const CDxfBlock& block, DxfEntityType type)
{
    std::vector<const E*> found;
    for (const CDxfEntity* entity : block.entities.items<CDxfEntity>())
        if (entity->type() == type)
            found.push_back(static_cast<const E*>(entity));
    return found;
}

// Wide text from UTF-8, for expected values.
std::u16string u16(const std::string& utf8);

} // namespace kestrel::test
