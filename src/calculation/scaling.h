#pragma once

#include <span>

namespace ravelin {

// `schaal`: scales whole numbers down to a total. When their sum S is 0 all
// become 0; when S is at most the total nothing changes; otherwise each value
// becomes trunc(w x (total / S + 1e-9)) and the remainder is handed out one
// person at a time, visiting the values cyclically from the first, at most
// 100 visits, where a value stays at most what it was before scaling.
void schaal(std::span<int> values, int total);

} // namespace ravelin
