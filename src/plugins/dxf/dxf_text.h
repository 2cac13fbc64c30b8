#pragma once

// Texts of a DXF file: the code page named by "$DWGCODEPAGE", the decoding of
// values into wide text, and names compared without regard to case.

#include <string>
#include <string_view>

namespace kestrel {

class WindowsCodePage;

// The index of a "$DWGCODEPAGE" value in the table of code-page names
// ("ASCII" 1 … "ANSI_1258" 44), compared without regard to case; 0 for any
// other value.
int code_page_index(std::u16string_view name);

// The most characters a decoded text holds; longer input is cut.
inline constexpr std::size_t kMaxTextLength = 8093;
// The first version whose texts are UTF-8.
inline constexpr int kFirstUtf8Version = 1021;

// Decodes values as UTF-8 or by the code-page index of the file.
class DxfTextDecoder {
public:
    DxfTextDecoder() { set(false, 0); }

    void set(bool utf8, int code_page_index);

    // Bytes below 128 stay as they are; the rest by UTF-8 or by the code
    // page; then the "\M+" and "\U+" escapes are replaced.
    std::u16string decode(std::string_view bytes) const;

private:
    bool utf8_ = false;
    const WindowsCodePage* page_ = nullptr;
};

// Every byte widened to one character (handle texts).
std::u16string widen(std::string_view bytes);

// Replaces every "\M+nXXXX" escape (n 1 to 5, XXXX four upper-case hexadecimal
// digits) by the double-byte character XXXX of the code page that n names,
// and every "\U+XXXX" escape (four hexadecimal digits, either case) by the
// character U+XXXX. An escape that gives no character stays as it is.
void replace_escapes(std::u16string& text);

// Comparison of names without regard to case (Latin, Greek and Cyrillic letters).
char16_t fold_case(char16_t c);
std::u16string folded(std::u16string_view text);
bool equal_ignoring_case(std::u16string_view a, std::u16string_view b);

} // namespace kestrel
