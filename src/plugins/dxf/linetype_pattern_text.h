#pragma once

// The pattern text of a DXF linetype as the engine takes it: dash lengths,
// with text and shape elements in brackets.

#include "plugins/dxf/dxf_tables.h"

#include <string>

namespace kestrel {

// The most characters a pattern text holds.
inline constexpr std::size_t kMaxPatternLength = 1019;

// A number of a pattern: fixed-point with five decimals, trailing zeros and
// a trailing point removed.
std::string pattern_number(double value);

// The pattern of a linetype; empty for a linetype without elements and for
// a pattern of one character.
std::u16string linetype_pattern_text(const CDxfLtype& linetype);

} // namespace kestrel
