/*
 * Supplies the DXF tests with input and expected values: paths and raw bytes of fixtures under the
 * test data folder, DXF text put together from group pairs, and UTF-16 strings decoded from UTF-8
 * literals.
 */
#include "dxf_test_support.h"

#include <fstream>
#include <sstream>

namespace kestrel::test {

std::filesystem::path fixture(const std::string& name)
{
    return std::filesystem::path(RAVELIN_TEST_DATA) / "dxf" / name;
}

std::string fixture_bytes(const std::string& name)
{
    std::ifstream in(fixture(name), std::ios::binary);
    std::ostringstream bytes;
    // A file that cannot be opened gives no characters, so the caller sees an empty string and no
    // error.
    bytes << in.rdbuf();
    return bytes.str();
}

std::string dxf(std::initializer_list<std::pair<int, std::string>> pairs)
{
    std::string text;
    for (const auto& [code, value] : pairs)
        text += std::to_string(code) + "\n" + value + "\n";
    return text;
}

std::u16string u16(const std::string& utf8)
{
    // The tests' texts are in the Basic Multilingual Plane.
    std::u16string out;
    // The input must be well-formed UTF-8. "Ж" is D0 96: 0x10 << 6 | 0x16 gives 0x0416.
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            out.push_back(b);
            i += 1;
        } else if ((b & 0xE0) == 0xC0) {
            out.push_back(static_cast<char16_t>((b & 0x1F) << 6 | (utf8[i + 1] & 0x3F)));
            i += 2;
        } else {
            out.push_back(static_cast<char16_t>((b & 0x0F) << 12 | (utf8[i + 1] & 0x3F) << 6
                                                | (utf8[i + 2] & 0x3F)));
            i += 3;
        }
    }
    return out;
}

} // namespace kestrel::test
