/*
 * Finds the areas whose outline contains a point and picks one area for each end of a connection.
 * areas_containing takes its candidate indexes from an AreaGrid, or from all areas without one,
 * tests each outline exactly and stores a size-like measure with each hit. areas_under_ends runs
 * that for both ends, sorts each list so the smallest measure comes first, and settles the case
 * where both ends pick the same area. The grid only narrows the search, so its boxes must be at
 * least as wide as the widest tolerance of the exact tests.
 */
#include "area_lookup.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <numeric>
#include <optional>

namespace ravelin {

namespace {

const QString kRect = QStringLiteral("rect");

constexpr double kRectTolerance = 0.00001;
constexpr double kVertexTolerance = 0.0001;  // Manhattan distance to a vertex
constexpr double kMidpointTolerance = 0.005; // Manhattan distance to an edge midpoint

bool rect_contains(const Tgebied& g, double x, double y)
{
    const double b2 = g.px_breed / 2;
    const double h2 = g.px_hoog / 2;
    return x >= g.px_x - b2 - kRectTolerance && x <= g.px_x + b2 + kRectTolerance
        && y >= g.px_y - h2 - kRectTolerance && y <= g.px_y + h2 + kRectTolerance;
}

double manhattan(double x, double y, double px, double py)
{
    return std::abs(x - px) + std::abs(y - py);
}

// Even-odd rule: each edge that crosses the horizontal line through y to the right of x flips the
// result. For the square (0,0), (0,4), (4,4), (4,0) and the point (1,2), only the edge at x = 4
// counts, so the point is inside.
bool crossing_rule_contains(const Tgebied& g, double x, double y)
{
    bool inside = false;
    const int n = g.nr_vertex;
    // j trails i and starts at the last vertex, so the closing edge is tested too.
    for (int i = 1, j = n; i <= n; j = i++) {
        const Tvertex& a = g.vertices[i];
        const Tvertex& b = g.vertices[j];
        // A vertex exactly at y counts as not above it, so two edges meeting there are not both
        // miscounted. The first test also skips horizontal edges, which would divide by zero.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// The crossing rule can give a point on a shared edge to just one of the two areas. This test
// gives both of them a point at a common vertex or edge midpoint; other points on the edge stay
// with the crossing rule.
bool near_vertex_or_midpoint(const Tgebied& g, double x, double y)
{
    const int n = g.nr_vertex;
    for (int i = 1; i <= n; ++i) {
        const Tvertex& a = g.vertices[i];
        const Tvertex& b = g.vertices[i == n ? 1 : i + 1];
        if (manhattan(x, y, a.x, a.y) < kVertexTolerance)
            return true;
        if (manhattan(x, y, (a.x + b.x) / 2, (a.y + b.y) / 2) < kMidpointTolerance)
            return true;
    }
    return false;
}

bool polygon_contains(const Tgebied& g, double x, double y)
{
    return crossing_rule_contains(g, x, y) || near_vertex_or_midpoint(g, x, y);
}

double chebyshev(double x, double y, double px, double py)
{
    return std::max(std::abs(x - px), std::abs(y - py));
}

// The largest distance grows with the outline, so a small area ranks before a larger one around
// it: from the shared centre, a 4 by 4 rectangle measures 2 and a 10 by 10 one measures 5.
double depth_measure(const Tgebied& g, double x, double y)
{
    double measure = 0;
    if (g.pxtype == kRect) {
        const double b2 = g.px_breed / 2;
        const double h2 = g.px_hoog / 2;
        for (double cx : {g.px_x - b2, g.px_x + b2})
            for (double cy : {g.px_y - h2, g.px_y + h2})
                measure = std::max(measure, chebyshev(x, y, cx, cy));
    } else {
        for (int i = 1; i <= g.nr_vertex; ++i)
            measure = std::max(measure, chebyshev(x, y, g.vertices[i].x, g.vertices[i].y));
    }
    return measure;
}

int second_of(const std::vector<AreaCandidate>& list)
{
    // at() throws on a shorter list, so callers check for two entries first.
    return list.at(1).index;
}

// The widest tolerance of the lookup: a point this far outside an outline's
// bounding box lies in no area.
constexpr double kBoxMargin = kMidpointTolerance;
// Grid cells per side at most, and the most cells one area is entered in;
// a larger area is checked for every point.
constexpr int kMostCellsPerSide = 4096;
constexpr int kMostCellsPerArea = 64;

// The bounding box of an outline, widened by the margin; none for an outline
// whose coordinates are not all finite or whose vertex list is short, which
// is then checked for every point as before.
std::optional<AreaGrid::Box> widened_box(const Tgebied& g)
{
    double left, bottom, right, top;
    if (g.pxtype == kRect) {
        // The absolute value keeps left <= right even for a negative size.
        const double b2 = std::abs(g.px_breed / 2);
        const double h2 = std::abs(g.px_hoog / 2);
        left = g.px_x - b2;
        right = g.px_x + b2;
        bottom = g.px_y - h2;
        top = g.px_y + h2;
    } else {
        // Vertices run from 1 to nr_vertex with entry 0 unused, so the list needs at least
        // nr_vertex + 1 entries.
        if (g.nr_vertex < 1 || static_cast<int>(g.vertices.size()) <= g.nr_vertex)
            return std::nullopt;
        left = right = g.vertices[1].x;
        bottom = top = g.vertices[1].y;
        for (int i = 1; i <= g.nr_vertex; ++i) {
            // Checked per vertex because std::min and std::max would silently skip a NaN here and
            // leave a box that looks valid.
            if (!std::isfinite(g.vertices[i].x) || !std::isfinite(g.vertices[i].y))
                return std::nullopt;
            left = std::min(left, g.vertices[i].x);
            right = std::max(right, g.vertices[i].x);
            bottom = std::min(bottom, g.vertices[i].y);
            top = std::max(top, g.vertices[i].y);
        }
    }
    for (const double value : {left, bottom, right, top})
        if (!std::isfinite(value))
            return std::nullopt;
    return AreaGrid::Box{left - kBoxMargin, bottom - kBoxMargin, right + kBoxMargin, top + kBoxMargin};
}

// A number of cells along one side of the grid.
int cells_along(double wanted)
{
    // Clamped before the cast, since converting a double outside the range of int is undefined.
    return static_cast<int>(std::clamp(std::ceil(wanted), 1.0, static_cast<double>(kMostCellsPerSide)));
}

// The side of a cell; a span of nothing still gets cells of a size.
double cell_size(double span, int cells)
{
    const double size = span / cells;
    return size > 0 ? size : 1.0;
}

// The cell that holds `offset` from the grid's edge, the outer cells taking
// everything beyond. Monotonic, so a box lies in the cells between those of
// its edges.
int cell_of(double offset, double size, int cells)
{
    // With 10 cells of size 2, an offset of 20 on the far edge gives 10 and is held to the last
    // cell, 9.
    return static_cast<int>(std::clamp(std::floor(offset / size), 0.0, static_cast<double>(cells - 1)));
}

} // namespace

// First collects the boxes and their total extent, then fixes the cell layout, and only then
// enters the areas, because column() and row() depend on that layout. Deleted areas are entered as
// well; areas_containing skips them.
AreaGrid::AreaGrid(const Collection<Tgebied>& gebieden)
{
    std::vector<std::pair<int, Box>> boxes;
    for (int i = 1; i <= gebieden.count(); ++i) {
        if (const auto box = widened_box(gebieden[i]))
            boxes.push_back({i, *box});
        else
            everywhere_.push_back(i);
    }
    // cells_ stays empty here, which makes candidates() answer with everywhere_ alone.
    if (boxes.empty())
        return;
    left_ = right_ = boxes.front().second.left;
    bottom_ = top_ = boxes.front().second.bottom;
    for (const auto& [index, box] : boxes) {
        left_ = std::min(left_, box.left);
        bottom_ = std::min(bottom_, box.bottom);
        right_ = std::max(right_, box.right);
        top_ = std::max(top_, box.top);
    }
    // About one cell per area, shaped like the drawing (a row of rooms gets
    // a row of cells).
    const double areas = static_cast<double>(boxes.size());
    const double width = right_ - left_, height = top_ - bottom_;
    const double aspect = width > 0 && height > 0 && std::isfinite(width / height) ? width / height : 1.0;
    // For 100 areas in a 40 by 10 extent the aspect is 4, giving sqrt(400) = 20 columns and 100 /
    // 20 = 5 rows.
    columns_ = cells_along(std::sqrt(areas * aspect));
    rows_ = cells_along(areas / columns_);
    cellWidth_ = cell_size(width, columns_);
    cellHeight_ = cell_size(height, rows_);
    cells_.resize(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_));
    std::vector<int> large;
    for (const auto& [index, box] : boxes) {
        const long long cells = static_cast<long long>(column(box.right) - column(box.left) + 1)
                              * (row(box.top) - row(box.bottom) + 1);
        // A box over 8 by 8 cells is still placed; one over 9 by 8, 72 cells, goes to the large
        // list.
        if (cells > kMostCellsPerArea)
            large.push_back(index);
        else
            place(index, box);
    }
    std::vector<int> merged;
    // Both lists are in increasing order, and the merge keeps that order, which candidates() needs
    // for its own merge.
    std::merge(everywhere_.begin(), everywhere_.end(), large.begin(), large.end(), std::back_inserter(merged));
    everywhere_ = std::move(merged);
}

// Called by increasing index, so every cell list stays sorted without a sort of its own.
void AreaGrid::place(int index, const Box& box)
{
    for (int r = row(box.bottom); r <= row(box.top); ++r)
        for (int c = column(box.left); c <= column(box.right); ++c)
            cells_[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(c)]
                .push_back(index);
}

int AreaGrid::column(double x) const
{
    return cell_of(x - left_, cellWidth_, columns_);
}

int AreaGrid::row(double y) const
{
    return cell_of(y - bottom_, cellHeight_, rows_);
}

std::vector<int> AreaGrid::candidates(double x, double y) const
{
    // Written as a negation so that a NaN coordinate also ends here instead of reaching the cell
    // lookup.
    if (cells_.empty() || !(x >= left_ && y >= bottom_ && x <= right_ && y <= top_))
        return everywhere_;
    const std::vector<int>& cell =
        cells_[static_cast<std::size_t>(row(y)) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column(x))];
    std::vector<int> merged;
    merged.reserve(cell.size() + everywhere_.size());
    // An area is either in cells or in everywhere_, so no index comes out twice.
    std::merge(cell.begin(), cell.end(), everywhere_.begin(), everywhere_.end(), std::back_inserter(merged));
    return merged;
}

bool area_contains(const Tgebied& g, double x, double y)
{
    return g.pxtype == kRect ? rect_contains(g, x, y) : polygon_contains(g, x, y);
}

std::vector<AreaCandidate> areas_containing(const Collection<Tgebied>& gebieden, double x, double y,
                                            const AreaGrid* grid)
{
    std::vector<int> indexes;
    if (grid != nullptr) {
        indexes = grid->candidates(x, y);
    } else {
        indexes.resize(static_cast<std::size_t>(gebieden.count()));
        // Starts at 1 because entry 0 is the outside.
        std::iota(indexes.begin(), indexes.end(), 1);
    }
    std::vector<AreaCandidate> found;
    // The order of the passes matters: it decides which areas are kept when the limit is reached,
    // and how equal measures end up after sort_by_measure.
    for (bool rectangles : {true, false}) {
        for (const int i : indexes) {
            const Tgebied& g = gebieden[i];
            if (g.deleted || (g.pxtype == kRect) != rectangles)
                continue;
            if (!area_contains(g, x, y))
                continue;
            found.push_back({i, depth_measure(g, x, y)});
            if (static_cast<int>(found.size()) == kMaxCandidateAreas)
                return found;
        }
    }
    return found;
}

// Not stable, so std::stable_sort is no replacement: A 5, B 5, C 3 becomes C, B, A, because
// swapping C to the front sends A to the back.
void sort_by_measure(std::vector<AreaCandidate>& candidates)
{
    const int n = static_cast<int>(candidates.size());
    for (int i = 0; i < n - 1; ++i)
        for (int j = n - 1; j > i; --j)
            if (candidates[j].measure < candidates[i].measure)
                std::swap(candidates[i], candidates[j]);
}

ConnectionEnds areas_under_ends(const Collection<Tgebied>& gebieden,
                                double x0, double y0, double x1, double y1, const AreaGrid* grid)
{
    std::vector<AreaCandidate> start = areas_containing(gebieden, x0, y0, grid);
    std::vector<AreaCandidate> end = areas_containing(gebieden, x1, y1, grid);
    sort_by_measure(start);
    sort_by_measure(end);

    ConnectionEnds ends{start.empty() ? 0 : start.front().index,
                        end.empty() ? 0 : end.front().index};
    // Both ends chose the same area. If neither has another, the end becomes 0; otherwise the
    // end's second choice goes first, then the start's. With start {3} and end {3, 5} the result
    // is 3 to 5; with start {3, 7} and end {3} it is 7 to 3.
    if (ends.van != 0 && ends.van == ends.naar) {
        if (start.size() == 1 && end.size() == 1)
            ends.naar = 0;
        else if (end.size() >= 2)
            ends.naar = second_of(end);
        else if (start.size() >= 2)
            ends.van = second_of(start);
    }
    // Done last, so a full list gives 0 whatever was chosen above.
    if (static_cast<int>(start.size()) >= kMaxCandidateAreas)
        ends.van = 0;
    if (static_cast<int>(end.size()) >= kMaxCandidateAreas)
        ends.naar = 0;
    return ends;
}

} // namespace ravelin
