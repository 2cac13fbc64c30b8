#pragma once

// The output of the R12 writer: lines written through printf-style formats,
// reals formatted by the precision option, texts in the system code page.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace kestrel {

// A real as the writer writes it: fixed-point with `decimals` places; when
// the text has a decimal point, trailing zeros go and a trailing point gets
// one "0" back (12.5 → "12.5", 3 → "3.0"; with 0 places 30 → "30").
std::string dxf_real(double value, int decimals);

// Maximum lengths, in bytes, of the texts written.
inline constexpr std::size_t kMaxNameBytes = 255;
inline constexpr std::size_t kMaxTextBytes = 499;
inline constexpr std::size_t kMaxHandleBytes = 31;

// A table name (layer, linetype, style, block …): in the system code page,
// upper-case letters a to z, every space an underscore. A character that
// the code page lacks is an underscore too: "?" is no character of a name.
std::string dxf_name(std::string_view utf8);
// A text value in the system code page; a line break, which would end the
// value line, is written as a space.
std::string dxf_text(std::string_view utf8, std::size_t max_bytes);

class DxfOutput {
public:
    // Creates or truncates the file; ok() tells whether it is open.
    DxfOutput(const std::string& file, int decimals);

    bool ok() const { return file_ && !std::ferror(file_.get()); }
    // Writes by a printf format (%d and %s only, so the locale plays no part).
    void put(const char* format, ...) __attribute__((format(printf, 2, 3)));
    std::string real(double value) const { return dxf_real(value, decimals_); }
    // Closes the file; false when anything could not be written.
    bool close();

private:
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
    int decimals_;
};

} // namespace kestrel
