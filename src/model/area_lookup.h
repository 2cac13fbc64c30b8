#pragma once

#include "collection.h"
#include "records.h"

#include <vector>

namespace ravelin {

// At most this many areas are gathered under one point; a point under that
// many areas lies in none.
inline constexpr int kMaxCandidateAreas = 10;

struct AreaCandidate {
    int index = 0;      // area index in gebieden
    double measure = 0; // Chebyshev distance to the farthest corner or vertex
};

// The areas that contain (x, y), in walk order (rectangles first, then the
// other outlines, each by index, deleted ones skipped), at most 10.
std::vector<AreaCandidate> areas_containing(const Collection<Tgebied>& gebieden, double x, double y);

// Orders candidates by increasing measure with the exchange sort whose tie
// behaviour decides which area wins.
void sort_by_measure(std::vector<AreaCandidate>& candidates);

// True when the area's outline contains the point, with the tolerances of
// the lookup.
bool area_contains(const Tgebied& g, double x, double y);

struct ConnectionEnds {
    int van = 0;  // area under the start point, 0 for none
    int naar = 0; // area under the end point, 0 for none
};

// The areas under a connection's start and end point.
ConnectionEnds areas_under_ends(const Collection<Tgebied>& gebieden,
                                double x0, double y0, double x1, double y1);

} // namespace ravelin
