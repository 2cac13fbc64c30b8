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

// The areas that may hold a point, found through a grid over their bounding
// boxes (widened by the lookup's tolerances), so that attaching every
// connection of a large model takes time in proportion to its size instead of
// its square. It holds indexes into the areas it was made from, whose outlines
// must not change while it is used.
class AreaGrid {
public:
    explicit AreaGrid(const Collection<Tgebied>& gebieden);

    // The areas that may contain (x, y), by increasing index: every area that
    // does, and some that do not.
    std::vector<int> candidates(double x, double y) const;

    struct Box {
        double left, bottom, right, top;
    };

private:
    void place(int index, const Box& box);
    int column(double x) const;
    int row(double y) const;

    double left_ = 0, bottom_ = 0, right_ = 0, top_ = 0, cellWidth_ = 1, cellHeight_ = 1;
    int columns_ = 0, rows_ = 0;
    std::vector<std::vector<int>> cells_; // row by row
    std::vector<int> everywhere_;         // areas checked for every point
};

// The areas that contain (x, y), in walk order (rectangles first, then the
// other outlines, each by index, deleted ones skipped), at most 10. A grid
// made from the same areas only makes the search faster.
std::vector<AreaCandidate> areas_containing(const Collection<Tgebied>& gebieden, double x, double y,
                                            const AreaGrid* grid = nullptr);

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
                                double x0, double y0, double x1, double y1, const AreaGrid* grid = nullptr);

} // namespace ravelin
