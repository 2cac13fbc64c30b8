/*
 * Turns reals, names and texts into the form the output takes, and owns the file they are printed
 * to. A file that could not be opened, or is already closed, is a null pointer: put() then does
 * nothing and close() returns false, so a caller may write throughout and ask for success once at
 * the end.
 */
#include "plugins/dxf/dxf_output.h"

#include "plugins/dxf/engine_text.h"

#include <charconv>
#include <cstdarg>

namespace kestrel {

std::string dxf_real(double value, int decimals)
{
    char digits[400];
    const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
    std::string text(digits, result.ptr);
    // Without a point the zeros at the end count: stripping them would turn 30 into 3.
    if (text.find('.') == std::string::npos)
        return text;
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text += '0';
    return text;
}

std::string dxf_name(std::string_view utf8)
{
    std::string name = code_page_text(utf8, kMaxNameBytes, '_');
    for (char& c : name) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (c == ' ')
            c = '_';
    }
    return name;
}

std::string dxf_text(std::string_view utf8, std::size_t max_bytes)
{
    std::string text = code_page_text(utf8, max_bytes);
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}

DxfOutput::DxfOutput(const std::string& file, int decimals)
    : file_(std::fopen(file.c_str(), "w"), [](std::FILE* f) { return f ? std::fclose(f) : 0; })
    , decimals_(decimals)
{
}

void DxfOutput::put(const char* format, ...)
{
    if (!file_)
        return;
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(file_.get(), format, arguments);
    va_end(arguments);
}

bool DxfOutput::close()
{
    if (!file_)
        return false;
    // Asked before fclose, which ends the stream; fclose can itself fail while flushing, so both
    // results count.
    const bool written = !std::ferror(file_.get());
    return std::fclose(file_.release()) == 0 && written;
}

} // namespace kestrel
