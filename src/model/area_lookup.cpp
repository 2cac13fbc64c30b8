#include "area_lookup.h"

#include <algorithm>
#include <cmath>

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

bool crossing_rule_contains(const Tgebied& g, double x, double y)
{
    bool inside = false;
    const int n = g.nr_vertex;
    for (int i = 1, j = n; i <= n; j = i++) {
        const Tvertex& a = g.vertices[i];
        const Tvertex& b = g.vertices[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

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
    return list.at(1).index;
}

} // namespace

bool area_contains(const Tgebied& g, double x, double y)
{
    return g.pxtype == kRect ? rect_contains(g, x, y) : polygon_contains(g, x, y);
}

std::vector<AreaCandidate> areas_containing(const Collection<Tgebied>& gebieden, double x, double y)
{
    std::vector<AreaCandidate> found;
    for (bool rectangles : {true, false}) {
        for (int i = 1; i <= gebieden.count(); ++i) {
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

void sort_by_measure(std::vector<AreaCandidate>& candidates)
{
    const int n = static_cast<int>(candidates.size());
    for (int i = 0; i < n - 1; ++i)
        for (int j = n - 1; j > i; --j)
            if (candidates[j].measure < candidates[i].measure)
                std::swap(candidates[i], candidates[j]);
}

ConnectionEnds areas_under_ends(const Collection<Tgebied>& gebieden,
                                double x0, double y0, double x1, double y1)
{
    std::vector<AreaCandidate> start = areas_containing(gebieden, x0, y0);
    std::vector<AreaCandidate> end = areas_containing(gebieden, x1, y1);
    sort_by_measure(start);
    sort_by_measure(end);

    ConnectionEnds ends{start.empty() ? 0 : start.front().index,
                        end.empty() ? 0 : end.front().index};
    if (ends.van != 0 && ends.van == ends.naar) {
        if (start.size() == 1 && end.size() == 1)
            ends.naar = 0;
        else if (end.size() >= 2)
            ends.naar = second_of(end);
        else if (start.size() >= 2)
            ends.van = second_of(start);
    }
    if (static_cast<int>(start.size()) >= kMaxCandidateAreas)
        ends.van = 0;
    if (static_cast<int>(end.size()) >= kMaxCandidateAreas)
        ends.naar = 0;
    return ends;
}

} // namespace ravelin
