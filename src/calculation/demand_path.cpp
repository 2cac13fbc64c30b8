/*
 * Records a connection crossing as one path level and tests whether an area lies on such a path.
 */
#include "demand_path.h"

#include <algorithm>

namespace ravelin {

PathLevel crossing_level(const Model& model, int v, bool heen, bool stairBefore, double dc)
{
    const TVerbinding& c = model.verbindingen[v];
    return PathLevel{v, heen, stairBefore, dc, c.van_index, c.naar_index};
}

bool op_pad(const Model& model, int n, int depth, const DemandPath& path)
{
    const int last = std::min(depth, kMaxPathLevel);
    for (int level = 1; level <= last; ++level) {
        const PathLevel& step = path[static_cast<std::size_t>(level)];
        // Level 1 from first_level leaves van and naar at 0; without this test, area 0 could count
        // as on the path.
        if (step.v <= 0 || step.v > model.verbindingen.count())
            continue;
        if (step.van == n || step.naar == n)
            return true;
    }
    return false;
}

} // namespace ravelin
