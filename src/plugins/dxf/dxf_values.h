#pragma once

// Numbers in DXF values, read by the C conversion rules in the "C" locale:
// what cannot be read gives 0.

#include <cstdint>
#include <string_view>

namespace kestrel {

// Leading white space, a sign, then decimal digits (the atoi rule); values
// beyond the range of int are clamped.
int parse_int(std::string_view text);

// Leading white space, then a decimal number as strtod reads it. Numbers
// beyond the range of double, infinities and NaN give 0 as well, so that no
// coordinate of the document is ever non-finite.
double parse_real(std::string_view text);

// A handle: 1 to 16 hexadecimal digits in either letter case, after leading
// white space, up to the first other character; anything else gives 0.
std::uint64_t parse_handle(std::string_view text);

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kDegreesToRadians = 0.0174532925199433;

// A true colour 0xRRGGBB (group 420) as 0x00BBGGRR.
std::int32_t bgr_from_rgb(int rgb);

// The direction angle of (x, y) in 0 to 2π; 0 for the zero vector.
double direction_angle(double x, double y);

} // namespace kestrel
