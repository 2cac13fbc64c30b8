/*
 * Turns the bytes of DXF values into UTF-16 text and compares names without regard to case. A
 * DxfTextDecoder is set to UTF-8 or to an index from code_page_index; decode then widens plain
 * ASCII directly or takes the UTF-8 or code-page path, and replaces the escapes last. The text is
 * held to kMaxTextLength before that step, which can only shorten it. The comparisons rest on
 * fold_case, which maps one character to exactly one.
 */
#include "plugins/dxf/dxf_text.h"

#include "plugins/dxf/windows_code_page.h"

#include <array>

namespace kestrel {

namespace {

// The order matters: an entry's position plus one is the index that windows_code_page_of switches
// on. "ANSI_1250" stands at position 27, so its index is 28, which selects page 1250.
constexpr std::array<std::string_view, 44> kCodePageNames = {
    "ASCII",     "8859_1",    "8859_2",    "8859_3",    "8859_4",    "8859_5",    "8859_6",
    "8859_7",    "8859_8",    "8859_9",    "DOS437",    "DOS850",    "DOS852",    "DOS855",
    "DOS857",    "DOS860",    "DOS861",    "DOS863",    "DOS864",    "DOS865",    "DOS869",
    "DOS932",    "MACINTOSH", "BIG5",      "KSC5601",   "JOHAB",     "DOS866",    "ANSI_1250",
    "ANSI_1251", "ANSI_1252", "GB2312",    "ANSI_1253", "ANSI_1254", "ANSI_1255", "ANSI_1256",
    "ANSI_1257", "ANSI_874",  "ANSI_932",  "ANSI_936",  "ANSI_949",  "ANSI_950",  "ANSI_1361",
    "ANSI_1200", "ANSI_1258",
};

// The Windows code page that decodes a code-page index below version 1021.
int windows_code_page_of(int index)
{
    // Indexes without a case of their own, among them 0 for an unknown name, use kSystemCodePage.
    switch (index) {
    case 28: return 1250;
    case 29: return 1251;
    case 30: return 1252;
    case 32: return 1253;
    case 33: return 1254;
    case 34: return 1255;
    case 35: return 1256;
    case 36: return 1257;
    case 37: return 874;
    case 38: return 932;
    case 39: return 936;
    case 40: return 949;
    case 41: return 950;
    default: return kSystemCodePage;
    }
}

// The double-byte code page of the digit of a "\M+" escape, or 0.
int escape_code_page(char16_t digit)
{
    switch (digit) {
    case u'1': return 932;
    case u'2': return 950;
    case u'3':
    case u'4': return 949;
    case u'5': return 936;
    default: return 0;
    }
}

// Lower-case letters give -1, which is how hex4 turns down a "\M+" escape that contains them.
int upper_hex_digit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

int any_hex_digit(char16_t c)
{
    return c >= u'a' && c <= u'f' ? c - u'a' + 10 : upper_hex_digit(c);
}

// The value of four hexadecimal digits, or -1.
int hex4(std::u16string_view digits, int (*digit_of)(char16_t))
{
    int value = 0;
    // substr stops at the end of a short text, so nothing is read past it; the size check after
    // the loop then turns fewer than four digits into -1.
    for (const char16_t c : digits.substr(0, 4)) {
        const int digit = digit_of(c);
        if (digit < 0)
            return -1;
        value = value << 4 | digit;
    }
    return digits.size() >= 4 ? value : -1;
}

// The character of a "\M+nXXXX" or "\U+XXXX" escape at the start of `text`
// and the escape's length; 0 when there is none.
char16_t escaped_character(std::u16string_view text, std::size_t& length)
{
    if (text.substr(0, 3) == u"\\U+") {
        const int value = hex4(text.substr(3), &any_hex_digit);
        // A value of 0 is refused because u'\0' tells the caller that there is no escape, and
        // surrogates are refused because one escape would insert half a pair.
        if (value <= 0 || (value >= 0xD800 && value <= 0xDFFF))
            return u'\0';
        length = 7;
        return static_cast<char16_t>(value);
    }
    // Eight characters are the three of the prefix, the page digit and four hexadecimal digits, so
    // text[3] exists below.
    if (text.substr(0, 3) != u"\\M+" || text.size() < 8)
        return u'\0';
    const int page = escape_code_page(text[3]);
    const int value = hex4(text.substr(4), &upper_hex_digit);
    if (page == 0 || value < 0)
        return u'\0';
    length = 8;
    // For "\M+5B0A1" the page is 936, the lead byte 0xB0 and the trail byte 0xA1. When pair gives
    // u'\0', replace_escapes ignores the length set above and keeps the escape as text.
    return WindowsCodePage::get(page).pair(static_cast<unsigned char>(value >> 8),
                                           static_cast<unsigned char>(value & 0xFF));
}

bool is_continuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// UTF-8 with one-, two-, three- and four-byte sequences (the last as a
// surrogate pair). A lead byte without its continuation bytes, a stray
// continuation byte, an overlong form and an encoded surrogate are dropped.
void append_utf8(std::string_view bytes, std::u16string& out)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n && out.size() < kMaxTextLength) {
        const unsigned char lead = b[i];
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t code = 0;
        // The least code that needs a sequence of this length. It exposes overlong forms: C1 81
        // decodes to 0x41, which is below 0x80.
        char32_t smallest = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2, code = lead & 0x1F, smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, code = lead & 0x0F, smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, code = lead & 0x07, smallest = 0x10000;
        } else {
            ++i; // a stray continuation byte or an invalid lead byte
            continue;
        }
        // Tested before the loop so that no continuation byte is read beyond the end of the input.
        bool whole = i + length <= n;
        for (std::size_t k = 1; whole && k < length; ++k) {
            whole = is_continuation(b[i + k]);
            code = code << 6 | (b[i + k] & 0x3F);
        }
        const bool valid = whole && code >= smallest && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        // Skips the lead byte alone, so that a good character after a broken sequence survives: in
        // E2 82 41 the first two bytes are dropped one by one and the "A" is kept.
        if (!valid) {
            ++i;
            continue;
        }
        if (code < 0x10000) {
            out.push_back(static_cast<char16_t>(code));
        } else {
            // Stops rather than splitting a surrogate pair at the length limit.
            if (out.size() + 2 > kMaxTextLength)
                break;
            // Code 0x1F600 leaves 0xF600, whose upper bits 0x3D and lower ten bits 0x200 give the
            // pair D83D DE00.
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        }
        i += length;
    }
}

// A Windows code page: a byte below 128 as it is, a single byte by the table,
// a lead byte with its trail byte as one character; a lead byte without a
// valid trail byte ends the text.
void append_code_page(std::string_view bytes, const WindowsCodePage& page, std::u16string& out)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    for (std::size_t i = 0; i < n && out.size() < kMaxTextLength; ++i) {
        const unsigned char byte = b[i];
        if (byte < 0x80) {
            out.push_back(byte);
        } else if (!page.is_lead(byte)) {
            out.push_back(page.single(byte));
        } else {
            const char16_t c = i + 1 < n ? page.pair(byte, b[i + 1]) : u'\0';
            if (c == u'\0')
                return;
            out.push_back(c);
            // Steps over the trail byte; the loop's own increment steps over the lead byte.
            ++i;
        }
    }
}

bool all_ascii(std::string_view bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

} // namespace

int code_page_index(std::u16string_view name)
{
    for (std::size_t i = 0; i < kCodePageNames.size(); ++i) {
        const std::string_view candidate = kCodePageNames[i];
        if (candidate.size() != name.size())
            continue;
        bool same = true;
        for (std::size_t k = 0; same && k < name.size(); ++k)
            same = fold_case(name[k]) == fold_case(static_cast<char16_t>(candidate[k]));
        // One above the position, which leaves 0 free for a name that is not in the table.
        if (same)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

void DxfTextDecoder::set(bool utf8, int code_page_index)
{
    utf8_ = utf8;
    // The page is kept by address, so it has to outlive the decoder. It is set for UTF-8 as well,
    // and the constructor calls set, so page_ is not null when decode uses it.
    page_ = &WindowsCodePage::get(windows_code_page_of(code_page_index));
}

std::u16string DxfTextDecoder::decode(std::string_view bytes) const
{
    std::u16string text;
    if (bytes.empty())
        return text;
    if (all_ascii(bytes)) {
        text = widen(bytes.substr(0, kMaxTextLength));
    } else {
        text.reserve(std::min(bytes.size(), kMaxTextLength));
        if (utf8_)
            append_utf8(bytes, text);
        else
            append_code_page(bytes, *page_, text);
    }
    // Needed after the ASCII path too, as the escapes themselves are ASCII. Working on decoded
    // text keeps a trail byte with the value of a backslash, possible in page 932 for one, from
    // being taken for the start of an escape.
    replace_escapes(text);
    return text;
}

std::u16string widen(std::string_view bytes)
{
    std::u16string text(bytes.size(), u'\0');
    // The cast keeps byte 0xE9 as U+00E9; where char is signed, it would otherwise become 0xFFE9.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        text[i] = static_cast<unsigned char>(bytes[i]);
    return text;
}

void replace_escapes(std::u16string& text)
{
    if (text.find(u"\\M+") == std::u16string::npos && text.find(u"\\U+") == std::u16string::npos)
        return;
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t length = 0;
        const char16_t c = escaped_character(std::u16string_view(text).substr(i), length);
        if (c != u'\0') {
            out.push_back(c);
            // Goes on behind the escape, so its result is not scanned again: "\U+005CU+0041"
            // becomes the text "\U+0041" and not "A".
            i += length;
        } else {
            out.push_back(text[i]);
            ++i;
        }
    }
    text = std::move(out);
}

char16_t fold_case(char16_t c)
{
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 0x20) : c;
    // Latin-1, Greek and Cyrillic capitals lie 0x20 below their small letters, as 0x416 does below
    // 0x436. The gaps are the multiplication sign 0xD7 and the unassigned 0x3A2.
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2)
        || (c >= 0x410 && c <= 0x42F))
        return static_cast<char16_t>(c + 0x20);
    if (c >= 0x400 && c <= 0x40F)
        return static_cast<char16_t>(c + 0x50);
    // Here capitals and small letters alternate with the capital on the even code: 0x100 folds to
    // 0x101, and 0x101 stays.
    const bool even_upper = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)
        || (c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF);
    if (even_upper)
        return c % 2 == 0 ? static_cast<char16_t>(c + 1) : c;
    // In these ranges the capital has the odd code instead, so 0x139 folds to 0x13A.
    const bool odd_upper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (odd_upper)
        return c % 2 == 1 ? static_cast<char16_t>(c + 1) : c;
    if (c == 0x178)
        return 0xFF;
    return c;
}

std::u16string folded(std::u16string_view text)
{
    std::u16string out(text);
    for (char16_t& c : out)
        c = fold_case(c);
    return out;
}

bool equal_ignoring_case(std::u16string_view a, std::u16string_view b)
{
    // Folding does not change the length, so texts of different lengths cannot be equal.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fold_case(a[i]) != fold_case(b[i]))
            return false;
    return true;
}

} // namespace kestrel
