#pragma once

// The path of a demand: level L says through which connection the persons
// of level L are drawn, so that every person delivered can be booked along
// the way back to the area that asked.

#include "model/model.h"

#include <array>

namespace ravelin {

// The deepest level of a demand path.
inline constexpr int kMaxPathLevel = 125;

// The capacity recorded at level 1, where no connection is crossed.
inline constexpr double kNoCrossingDc = 1000.0;

struct PathLevel {
    // The connection crossed, signed: a negative index marks the first level
    // of a refill demand; 0 at level 1 of a demand an area makes for itself.
    int v = 0;
    bool heen = false;        // the crossing runs in the connection's "heen" direction
    bool stair_before = false; // the area of level L - 1 is a stair part
    double dc = 0;
    // The connection's `van_index` and `naar_index` when v is positive
    // (`crossing_level`), kept here so that `op_pad` reads the path alone.
    int van = 0;
    int naar = 0;
};

// Levels 1..kMaxPathLevel; entry 0 is unused.
using DemandPath = std::array<PathLevel, kMaxPathLevel + 1>;

// Level 1 of a demand that an area makes for itself: {v, heen, false,
// kNoCrossingDc}. A demand reads only the levels up to its depth, and each
// is written before the demand goes that deep.
inline PathLevel first_level(int v, bool heen) { return PathLevel{v, heen, false, kNoCrossingDc}; }

// A path whose level 1 is `first_level(v, heen)`, every other level empty.
inline DemandPath start_path(int v, bool heen)
{
    DemandPath path{};
    path[1] = first_level(v, heen);
    return path;
}

// The level that crosses connection v, an index of the model's connections.
PathLevel crossing_level(const Model& model, int v, bool heen, bool stairBefore, double dc);

// `op_pad`: area n is the `van_index` or `naar_index` of the connection of
// some level 1..depth whose index is positive (a connection of the model).
bool op_pad(const Model& model, int n, int depth, const DemandPath& path);

} // namespace ravelin
