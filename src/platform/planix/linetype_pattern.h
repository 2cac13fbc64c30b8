// The dash lengths of a linetype pattern text.
#pragma once

#include <string>
#include <vector>

namespace planix {

// "0.5,-0.25,0" gives 0.5, -0.25, 0: a positive length is a dash, a negative
// one a gap, 0 a dot. Bracketed text or shape elements are passed over;
// a piece that is no number is left out.
std::vector<double> pattern_dashes(const std::string& pattern);

}  // namespace planix
