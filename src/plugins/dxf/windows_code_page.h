#pragma once

// The Windows code pages that DXF files name, as tables taken from the
// system's iconv: single-byte pages (874, 1250 to 1258) and the double-byte
// pages 932, 936, 949 and 950.

#include <array>
#include <vector>

namespace kestrel {

class WindowsCodePage {
public:
    // The character of a byte of 128 or more that stands alone, or 0 when the
    // byte is a lead byte of a double-byte page.
    char16_t single(unsigned char byte) const { return single_[byte]; }
    bool is_lead(unsigned char byte) const { return lead_[byte]; }
    // The character of a lead byte and a trail byte, or 0 when the pair is not
    // in the table.
    char16_t pair(unsigned char lead, unsigned char trail) const
    {
        return pairs_.empty() ? u'\0' : pairs_[static_cast<unsigned>(lead) << 8 | trail];
    }

    // The table of Windows code page `number`; the tables are built once, on
    // first use. A number that iconv does not know gives a table in which every
    // byte stands for the character of the same number.
    static const WindowsCodePage& get(int number);

private:
    explicit WindowsCodePage(int number);

    std::array<char16_t, 256> single_{};
    std::array<bool, 256> lead_{};
    std::vector<char16_t> pairs_; // 256 × 256, only for double-byte pages
};

// The system's single-byte code page: Windows-1252, as for every other file
// that the program exchanges with Windows systems.
inline constexpr int kSystemCodePage = 1252;

} // namespace kestrel
