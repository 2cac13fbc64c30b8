/*
 * Tells whether area n touches a connection on the first levels of a demand path; a depth beyond
 * kMaxPathLevel is cut to the size of the array.
 */
#include "demand_path.h"

#include <algorithm>

namespace ravelin {

bool op_pad(const Model& model, int n, int depth, const DemandPath& path)
{
    const int last = std::min(depth, kMaxPathLevel);
    for (int level = 1; level <= last; ++level) {
        const int v = path[static_cast<std::size_t>(level)].v;
        if (v <= 0 || v > model.verbindingen.count())
            continue;
        const TVerbinding& c = model.verbindingen[v];
        if (c.van_index == n || c.naar_index == n)
            return true;
    }
    return false;
}

} // namespace ravelin
