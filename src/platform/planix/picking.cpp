/*
 * Answers three geometric questions about a block: which entity a point hits, which entities a
 * rectangle selects, and which point the cursor snaps to. Each public function walks the block's
 * stacking order, leaves out hidden entities and asks entity_shape for a fresh outline in strokes,
 * areas, vertices and segments. The tests then run on that outline with the small segment and
 * polygon helpers, so nothing is cached between calls. Hits and snaps first compare the point with
 * the bounds widened by the tolerance, which spares the piece-by-piece work for distant entities.
 */
#include "picking.h"

#include "entity_shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace planix {

namespace {

double distance(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

// Projects p onto the line through a and b and clamps the foot to the segment. With a (0,0), b
// (4,0) and p (5,3), t is 20/16 = 1.25, clamped to 1, so the distance is measured to b: about
// 3.16.
double segment_distance(QPointF p, QPointF a, QPointF b)
{
    const QPointF d = b - a;
    const double length2 = d.x() * d.x() + d.y() * d.y();
    // A segment without length has no direction; dividing by length2 would give no usable t.
    if (length2 == 0) return distance(p, a);
    const double t = std::clamp(((p.x() - a.x()) * d.x() + (p.y() - a.y()) * d.y()) / length2, 0.0, 1.0);
    return distance(p, a + d * t);
}

double polyline_distance(QPointF p, const QPolygonF& points, bool closed)
{
    // Infinity stays the result for an empty polygon, so no finite tolerance accepts it.
    double best = std::numeric_limits<double>::infinity();
    if (points.size() == 1) return distance(p, points[0]);
    for (qsizetype i = 0; i + 1 < points.size(); ++i)
        best = std::min(best, segment_distance(p, points[i], points[i + 1]));
    // With two points the closing piece would be the one already measured.
    if (closed && points.size() > 2) best = std::min(best, segment_distance(p, points.last(), points[0]));
    return best;
}

bool shown(Engine& engine, Entity* e)
{
    return entity_number(engine, e, PX_PROP_ENT_HIDDEN) == 0;
}

bool solid_inside(const Entity* e, const EntityShape& shape)
{
    // An outline that is not solid is hit on its edge only, which leaves entities stacked below it
    // pickable through its interior.
    return shape.filled || shape.wipeout || e->type == PX_ENT_TEXT || e->type == PX_ENT_TEXTWIN
           || e->type == PX_ENT_MTEXT || e->type == PX_ENT_IMAGEREF || e->type == PX_ENT_BLOCKREF;
}

bool hits(Engine& engine, Entity* e, QPointF p, double tolerance)
{
    const EntityShape shape = entity_shape(engine, e, tolerance / 4);
    if (!shape.bounds.adjusted(-tolerance, -tolerance, tolerance, tolerance).contains(p)) return false;
    for (const QPolygonF& s : shape.strokes)
        if (polyline_distance(p, s, false) <= tolerance) return true;
    for (const QPolygonF& a : shape.areas) {
        if (polyline_distance(p, a, true) <= tolerance) return true;
        if (solid_inside(e, shape) && a.containsPoint(p, Qt::OddEvenFill)) return true;
    }
    return false;
}

// Solves a + r*t = c + s*u. For (0,0)-(4,0) and (1,-1)-(1,3) the denominator is 16 and t and u are
// both 0.25, so they meet at (1,0). Touching ends count; parallel segments, even overlapping ones,
// do not. The point is written only on success.
bool segments_cross(QPointF a, QPointF b, QPointF c, QPointF d, QPointF* at = nullptr)
{
    const QPointF r = b - a, s = d - c;
    const double denominator = r.x() * s.y() - r.y() * s.x();
    if (denominator == 0) return false;
    const QPointF ac = c - a;
    const double t = (ac.x() * s.y() - ac.y() * s.x()) / denominator;
    const double u = (ac.x() * r.y() - ac.y() * r.x()) / denominator;
    if (t < 0 || t > 1 || u < 0 || u > 1) return false;
    if (at) *at = a + r * t;
    return true;
}

bool polygon_touches(const QPolygonF& points, bool closed, const QRectF& area)
{
    for (const QPointF& p : points)
        if (area.contains(p)) return true;
    // A piece can pass through the area with both ends outside, so each piece is also tested
    // against the four sides. The polygon made from a rectangle repeats its first corner at the
    // end, hence the modulo 4.
    const QPolygonF box(area);
    const qsizetype n = points.size();
    const qsizetype pieces = closed ? n : n - 1;
    for (qsizetype i = 0; i < pieces; ++i)
        for (int k = 0; k < 4; ++k)
            if (segments_cross(points[i], points[(i + 1) % n], box[k], box[(k + 1) % 4])) return true;
    return false;
}

// Also for bounds without width or height (horizontal and vertical lines).
bool encloses(const QRectF& outer, const QRectF& inner)
{
    // QRectF::contains refuses rectangles without width or height, so the edges are compared
    // directly; shared edges count as inside.
    return inner.left() >= outer.left() && inner.right() <= outer.right() && inner.top() >= outer.top()
           && inner.bottom() <= outer.bottom();
}

bool lies_in(Engine& engine, Entity* e, const QRectF& area, bool crossing)
{
    // The added 1e-9 keeps the value above zero when the area has no size.
    const EntityShape shape = entity_shape(engine, e, 0.01 * std::max(area.width(), area.height()) + 1e-9);
    // Points and construction lines count by their one position.
    if (shape.strokes.empty() && shape.areas.empty())
        return !shape.vertices.isEmpty() && area.contains(shape.vertices[0]);
    if (!crossing) return encloses(area, shape.bounds);
    for (const QPolygonF& s : shape.strokes)
        if (polygon_touches(s, false, area)) return true;
    for (const QPolygonF& a : shape.areas) {
        if (polygon_touches(a, true, area)) return true;
        // When no vertex lies inside and no edge crosses, the area is either wholly within the
        // outline or wholly apart from it, and its centre tells which.
        if (a.containsPoint(area.center(), Qt::OddEvenFill)) return true;
    }
    return false;
}

}  // namespace

Entity* entity_at(Engine& engine, const Block* block, QPointF point, double tolerance)
{
    // The order runs bottom first, so walking it backwards makes the first hit the topmost.
    for (auto it = block->order.rbegin(); it != block->order.rend(); ++it)
        if (shown(engine, *it) && hits(engine, *it, point, tolerance)) return *it;
    return nullptr;
}

std::vector<Entity*> entities_in(Engine& engine, const Block* block, const QRectF& area, bool crossing)
{
    std::vector<Entity*> found;
    // A rectangle dragged leftwards or upwards can have negative sizes, while encloses needs left
    // <= right and top <= bottom: x 10 with width -6 becomes 4 to 10.
    const QRectF normalised = area.normalized();
    for (Entity* e : block->order)
        if (shown(engine, e) && lies_in(engine, e, normalised, crossing)) found.push_back(e);
    return found;
}

std::optional<QPointF> object_snap(Engine& engine, const Block* block, QPointF point, double tolerance)
{
    std::optional<QPointF> best;
    double best_distance = tolerance;
    // Starting from the tolerance, the limit shrinks with each accepted candidate. Because of <=,
    // a later candidate at an equal distance replaces the earlier one.
    auto consider = [&](QPointF candidate) {
        const double d = distance(candidate, point);
        if (d <= best_distance) best = candidate, best_distance = d;
    };
    std::vector<std::pair<QPointF, QPointF>> near_segments;
    const QRectF around(point - QPointF(tolerance, tolerance), point + QPointF(tolerance, tolerance));
    for (Entity* e : block->order) {
        if (!shown(engine, e) || entity_number(engine, e, PX_PROP_ENT_NOSNAP) != 0) continue;
        const EntityShape shape = entity_shape(engine, e, tolerance / 4);
        if (!shape.bounds.adjusted(-tolerance, -tolerance, tolerance, tolerance).contains(point)) continue;
        for (const QPointF& v : shape.vertices) consider(v);
        for (const auto& [a, b] : shape.segments) {
            consider((a + b) / 2);
            if (segment_distance(point, a, b) <= tolerance) near_segments.push_back({a, b});
        }
    }
    // A crossing within tolerance lies on both its segments, so pairing only the near ones loses
    // none and keeps the quadratic loop small. The square around the point is just a first filter:
    // with tolerance 5, a crossing offset by (4,4) passes it, but consider refuses its distance of
    // 5.66.
    for (size_t i = 0; i < near_segments.size(); ++i)
        for (size_t k = i + 1; k < near_segments.size(); ++k) {
            QPointF at;
            if (segments_cross(near_segments[i].first, near_segments[i].second, near_segments[k].first,
                               near_segments[k].second, &at) && around.contains(at))
                consider(at);
        }
    return best;
}

}  // namespace planix
