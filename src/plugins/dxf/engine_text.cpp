/*
 * Converts text one character at a time between UTF-16, UTF-8 and the single bytes of the system
 * code page, and prints handles in hexadecimal. Both text directions pass through a char32_t:
 * utf8_text joins surrogates before append_utf8 encodes them, and code_page_text decodes with
 * next_character before it looks the character up. The lookup map is the only state kept between
 * calls; it is built on first use.
 */
#include "plugins/dxf/engine_text.h"

#include "plugins/dxf/windows_code_page.h"

#include <charconv>
#include <unordered_map>

namespace kestrel {

namespace {

void append_utf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool is_high_surrogate(char32_t c) { return c >= 0xD800 && c < 0xDC00; }
bool is_low_surrogate(char32_t c) { return c >= 0xDC00 && c < 0xE000; }

constexpr char32_t kReplacement = 0xFFFD;

// The next character of UTF-8 text, or kReplacement for a broken sequence;
// `at` moves past what was read.
char32_t next_character(std::string_view text, std::size_t& at)
{
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80)
        return lead;
    // Continuation bytes (0x80 to 0xBF) cannot start a character and give −1; leads above 0xF4
    // would pass U+10FFFF.
    int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (more < 0 || lead > 0xF4)
        return kReplacement;
    // Keeps the lead's payload bits: 0xC3 with one byte to follow leaves 3, and 0xA9 then gives 3
    // << 6 | 0x29 = 0xE9.
    char32_t c = lead & (0x3F >> more);
    for (; more > 0; --more) {
        // The offending byte is not consumed, so it is read again as the start of the next
        // character.
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80)
            return kReplacement;
        c = c << 6 | (static_cast<unsigned char>(text[at++]) & 0x3F);
    }
    return c;
}

// Character → byte of the system code page, built from its table.
const std::unordered_map<char32_t, char>& code_page_bytes()
{
    static const std::unordered_map<char32_t, char> bytes = [] {
        std::unordered_map<char32_t, char> map;
        const WindowsCodePage& page = WindowsCodePage::get(kSystemCodePage);
        // try_emplace keeps the first entry, so of two bytes with the same character the lower one
        // is used.
        for (int byte = 0x80; byte < 0x100; ++byte)
            map.try_emplace(page.single(static_cast<unsigned char>(byte)), static_cast<char>(byte));
        return map;
    }();
    return bytes;
}

} // namespace

std::string utf8_text(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // Example: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600; ++i skips the low half.
        if (is_high_surrogate(c) && i + 1 < text.size() && is_low_surrogate(text[i + 1]))
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (is_high_surrogate(c) || is_low_surrogate(c))
            c = kReplacement;
        append_utf8(out, c);
    }
    return out;
}

std::string code_page_text(std::string_view utf8, std::size_t max_bytes, char missing)
{
    std::string out;
    std::size_t at = 0;
    // Each character adds exactly one byte, so the limit cannot cut one in half.
    while (at < utf8.size() && out.size() < max_bytes) {
        const char32_t c = next_character(utf8, at);
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        const auto& bytes = code_page_bytes();
        const auto found = bytes.find(c);
        out += found == bytes.end() ? missing : found->second;
    }
    return out;
}

std::string handle_text(std::uint64_t handle)
{
    if (handle == 0)
        return {};
    // 64 bits need at most 16 hexadecimal digits; to_chars adds no terminator, so result.ptr marks
    // the end.
    char digits[17];
    const auto result = std::to_chars(digits, digits + sizeof digits, handle, 16);
    return std::string(digits, result.ptr);
}

} // namespace kestrel
