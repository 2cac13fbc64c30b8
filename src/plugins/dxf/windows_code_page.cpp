/*
 * Builds lookup tables from Windows code pages to UTF-16 by probing iconv, so that later lookups
 * are plain array reads. The constructor first tries every high byte alone, which also reveals the
 * lead bytes, and only if there are some does it try the byte pairs. get() keeps one finished
 * table per page number for the life of the process.
 */
#include "plugins/dxf/windows_code_page.h"

#include <iconv.h>

#include <cerrno>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace kestrel {

namespace {

enum class Outcome { Character, Incomplete, Invalid };

// One conversion from a code page to UTF-16 through iconv.
class Converter {
public:
    explicit Converter(int number)
        : handle_(iconv_open("UTF-16LE", ("CP" + std::to_string(number)).c_str()))
    {
    }
    ~Converter()
    {
        if (ok())
            iconv_close(handle_);
    }
    // A copy would close the same iconv handle twice.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool ok() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    // Converts `length` bytes that must give exactly one UTF-16 unit.
    Outcome convert(const unsigned char* bytes, std::size_t length, char16_t& out)
    {
        // Returns the descriptor to its initial state, so that an earlier incomplete or invalid
        // probe cannot affect this one.
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        char in_buffer[2] = {static_cast<char>(bytes[0]), static_cast<char>(length > 1 ? bytes[1] : 0)};
        char out_buffer[8];
        char* in = in_buffer;
        char* to = out_buffer;
        std::size_t in_left = length;
        std::size_t out_left = sizeof out_buffer;
        const std::size_t result = iconv(handle_, &in, &in_left, &to, &out_left);
        // EINVAL means that the input ended inside a character; for a single byte this marks it as
        // a lead byte.
        if (result == static_cast<std::size_t>(-1))
            return errno == EINVAL ? Outcome::Incomplete : Outcome::Invalid;
        // A character that needs a surrogate pair gives four bytes and is refused, since a table
        // entry holds one unit.
        if (in_left != 0 || sizeof out_buffer - out_left != 2)
            return Outcome::Invalid;
        // The low byte comes first: AC 20 becomes 0x20AC.
        out = static_cast<char16_t>(static_cast<unsigned char>(out_buffer[0])
                                    | static_cast<unsigned char>(out_buffer[1]) << 8);
        return Outcome::Character;
    }

private:
    iconv_t handle_;
};

} // namespace

WindowsCodePage::WindowsCodePage(int number)
{
    // Bytes that iconv rejects, and whole pages it does not know, keep this identity mapping.
    for (unsigned byte = 0; byte < 256; ++byte)
        single_[byte] = static_cast<char16_t>(byte);
    Converter converter(number);
    if (!converter.ok())
        return;
    bool double_byte = false;
    for (unsigned byte = 0x80; byte < 256; ++byte) {
        const auto b = static_cast<unsigned char>(byte);
        char16_t c = 0;
        switch (converter.convert(&b, 1, c)) {
        case Outcome::Character:
            single_[byte] = c;
            break;
        case Outcome::Incomplete:
            single_[byte] = 0;
            lead_[byte] = true;
            double_byte = true;
            break;
        case Outcome::Invalid:
            break;
        }
    }
    if (!double_byte)
        return;
    // The index is lead * 256 + trail, so the pair 81 40 is entry 0x8140; entries left at 0 mean
    // no character.
    pairs_.assign(256 * 256, u'\0');
    for (unsigned lead = 0x80; lead < 256; ++lead) {
        if (!lead_[lead])
            continue;
        for (unsigned trail = 0x20; trail < 256; ++trail) {
            const unsigned char bytes[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
            char16_t c = 0;
            if (converter.convert(bytes, 2, c) == Outcome::Character)
                pairs_[lead << 8 | trail] = c;
        }
    }
}

const WindowsCodePage& WindowsCodePage::get(int number)
{
    static std::mutex mutex;
    static std::map<int, std::unique_ptr<WindowsCodePage>> pages;
    // Held while a table is built, so each page is built once. The returned reference stays valid
    // because pages are never removed.
    const std::lock_guard lock(mutex);
    auto& page = pages[number];
    if (!page)
        page.reset(new WindowsCodePage(number));
    return *page;
}

} // namespace kestrel
