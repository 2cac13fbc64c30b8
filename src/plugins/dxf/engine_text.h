#pragma once

// Texts between the DXF document, the engine and the files written: the
// document keeps UTF-16, the engine takes UTF-8, the R12 file is written in
// the system's single-byte code page.

#include <cstdint>
#include <string>
#include <string_view>

namespace kestrel {

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf8_text(std::u16string_view text);

// UTF-8 to the system's single-byte code page, at most max_bytes bytes; a
// character that the code page lacks (or a broken sequence) becomes
// `missing`.
std::string code_page_text(std::string_view utf8, std::size_t max_bytes, char missing = '?');

// A DXF handle as the engine keeps it: lower-case hexadecimal without
// leading zeros, empty for handle 0.
std::string handle_text(std::uint64_t handle);

} // namespace kestrel
