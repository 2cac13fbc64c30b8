/*
 * Turns an entity into plain geometry in drawing coordinates: strokes, areas, width bands,
 * vertices, straight segments and a bounding box. entity_shape picks the work by entity type and
 * hands polylines, texts and references to helpers, which append to the one shape being built; the
 * bounds are taken at the end from all its points. Numbers are read through entity_number, so
 * defaults apply where nothing is stored. Curves become point lists whose fineness follows step,
 * the distance a chord may stray from the curve. Texts pass through text_placements, which sets
 * position, length and rotation for each line, and then text_box.
 */
#include "entity_shape.h"

#include "extents.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace planix {

namespace {

constexpr double two_pi = 2 * std::numbers::pi;

// Gives an empty string when the property is absent or holds something other than text.
std::string entity_text(Engine& engine, Entity* entity, int prop)
{
    const auto value = get_entity_property(engine, entity, prop);
    const auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
    return text ? *text : std::string();
}

bool entity_flag(Engine& engine, Entity* entity, int prop)
{
    const auto value = get_entity_property(engine, entity, prop);
    return value && value_as_bool(*value).value_or(false);
}

// Points of an elliptic arc; sweep 0 is the whole ellipse.
QPolygonF ellipse_points(QPointF centre, double r1, double r2, double rotation, double start,
                         double sweep, double step)
{
    // A sweep of a full turn or more, in either direction, is cut to one anticlockwise turn so
    // that the curve is not traced twice.
    const bool whole = sweep == 0 || std::fabs(sweep) >= two_pi;
    if (whole) sweep = two_pi;
    const double r = std::max({r1, r2, 1e-12});
    // A chord spanning angle t strays r * (1 - cos(t / 2)) from a circle, and this solves for t at
    // a distance of step. Radius 10 and step 0.1 give about 0.283 radians, so a whole circle takes
    // 23 pieces. A step as large as the radius uses 1 radian instead, which keeps the argument of
    // acos in range. The step must be above 0, since the angle divides the sweep below.
    const double chord = step >= r ? 1.0 : 2 * std::acos(1 - step / r);
    const int count = std::clamp(static_cast<int>(std::ceil(std::fabs(sweep) / chord)), 4, 720);
    const double c = std::cos(rotation), s = std::sin(rotation);
    QPolygonF points;
    // Both ends are included, so count pieces give count + 1 points and a whole ellipse ends where
    // it began. The angle is the ellipse's parameter, which equals the true direction from the
    // centre only on the axes or when r1 and r2 are equal.
    for (int i = 0; i <= count; ++i) {
        const double a = start + sweep * i / count;
        const double u = r1 * std::cos(a), v = r2 * std::sin(a);
        points << QPointF(centre.x() + u * c - v * s, centre.y() + u * s + v * c);
    }
    return points;
}

// The arc of a polyline segment with a bulge (tan of a quarter of its angle).
void add_bulge_points(QPolygonF& points, QPointF a, QPointF b, double bulge, double step)
{
    // Bulge 1 from (0,0) to (2,0) gives an angle of pi and radius 1 about (1,0), so the arc runs
    // as a half circle through (1,-1). The bulge must not be 0: the radius would divide by zero,
    // and ellipse_points reads sweep 0 as a whole ellipse. add_polyline sends such segments down
    // its straight branch.
    const double angle = 4 * std::atan(bulge);
    const double chord = std::hypot(b.x() - a.x(), b.y() - a.y());
    // Coinciding ends have no direction for the normal, so nothing is added.
    if (chord == 0) return;
    const double radius = chord / (2 * std::sin(std::fabs(angle) / 2));
    const QPointF mid = (a + b) / 2;
    // Centre on the left of a->b for a positive (anticlockwise) bulge.
    const double offset = radius * std::cos(angle / 2) * (bulge > 0 ? 1 : -1);
    const QPointF normal(-(b.y() - a.y()) / chord, (b.x() - a.x()) / chord);
    const QPointF centre = mid + normal * offset * (std::fabs(angle) > std::numbers::pi ? -1 : 1);
    const double start = std::atan2(a.y() - centre.y(), a.x() - centre.x());
    const QPolygonF arc = ellipse_points(centre, radius, radius, 0, start, angle, step);
    // Starts at 1 because the caller has already put a into points.
    for (qsizetype i = 1; i < arc.size(); ++i) points << arc[i];
    // Sets the last point to b itself, so rounding in the cosines leaves no gap before the next
    // segment.
    points.last() = b;
}

// A smooth curve that the vertices steer (fit types): quadratic pieces
// between the midpoints of the edges.
QPolygonF fitted_points(const QPolygonF& control, bool closed)
{
    QPolygonF in = control;
    // Repeating the first two vertices lets the loop run round the corner and finish on the
    // midpoint where it started.
    if (closed && in.size() > 2) in << in[0] << in[1];
    // Fewer than three points leave nothing to steer a curve, so they come back unchanged.
    if (in.size() < 3) return control;
    QPolygonF out;
    out << (closed ? (in[0] + in[1]) / 2 : in[0]);
    // Each inner vertex steers one piece that starts where the last one ended. Neighbouring pieces
    // meet at the middle of an edge and both run along it there, so the join has no kink. An open
    // curve begins and ends on its outer vertices: (0,0), (2,4), (4,0) make a single piece whose
    // middle point is (2,2).
    for (qsizetype i = 1; i + 1 < in.size(); ++i) {
        const QPointF from = out.last();
        const bool last = i + 2 == in.size();
        const QPointF to = last && !closed ? in[i + 1] : (in[i] + in[i + 1]) / 2;
        for (int k = 1; k <= 8; ++k) {
            const double t = k / 8.0;
            out << from * (1 - t) * (1 - t) + in[i] * 2 * t * (1 - t) + to * t * t;
        }
    }
    return out;
}

// Whether every segment has one and the same width from start to end; the
// window then draws the polyline with a pen of that width.
bool uniform_width(const std::vector<std::unique_ptr<Vertex>>& vertices, size_t edges)
{
    // Only vertices that start an edge count, because a vertex carries the widths of the segment
    // that leaves it. With no edges the answer is true.
    for (size_t i = 0; i < edges; ++i)
        if (vertices[i]->width0 != vertices[0]->width0 || vertices[i]->width1 != vertices[0]->width0)
            return false;
    return true;
}

// The outline of a polyline segment whose width runs from w0 at its first
// point to w1 at its last, along its length.
QPolygonF tapered_band(const QPolygonF& points, double w0, double w1)
{
    std::vector<double> along{0};
    for (qsizetype i = 1; i < points.size(); ++i) {
        const QPointF d = points[i] - points[i - 1];
        along.push_back(along.back() + std::hypot(d.x(), d.y()));
    }
    // A band without length has no direction and would divide by zero below.
    if (along.back() == 0) return {};
    QPolygonF left, right;
    for (qsizetype i = 0; i < points.size(); ++i) {
        // The direction at a point is taken from its two neighbours, or from the one it has at an
        // end, so the outline bends evenly along an arc.
        const QPointF d = points[std::min(i + 1, points.size() - 1)] - points[std::max<qsizetype>(i - 1, 0)];
        const double length = std::hypot(d.x(), d.y());
        const QPointF normal = length > 0 ? QPointF(-d.y(), d.x()) / length : QPointF();
        // The width grows with the distance covered, not with the point number. From (0,0) to
        // (10,0) with widths 2 and 4 the half widths are 1 and 2, and the outline is (0,1),
        // (10,2), (10,-2), (0,-1).
        const double half = (w0 + (w1 - w0) * along[static_cast<size_t>(i)] / along.back()) / 2;
        left << points[i] + normal * half;
        // Prepending turns the right side round, so that left followed by right goes once about
        // the outline.
        right.prepend(points[i] - normal * half);
    }
    return left << right;
}

// Fills the shape with the polyline's path, its bands and its flags. The vertices are listed
// first, one per entity vertex and in order, because move_grip uses their index as the grip
// number.
void add_polyline(Engine& engine, Entity* e, EntityShape& shape, double step)
{
    const bool closed = entity_flag(engine, e, PX_PROP_PLINE_CLOSED);
    const auto& vertices = e->vertices;
    QPolygonF control;
    for (const auto& v : vertices) {
        control << QPointF(v->x, v->y);
        shape.vertices << QPointF(v->x, v->y);
        shape.width = std::max({shape.width, v->width0, v->width1});
    }
    if (vertices.empty()) return;
    QPolygonF points;
    // A fitted curve leaves the vertices' bulges aside and adds neither segments nor bands.
    if (entity_number(engine, e, PX_PROP_PLINE_FIT) != PX_FIT_NONE) {
        points = fitted_points(control, closed);
    } else {
        points << control[0];
        const size_t edges = closed ? vertices.size() : vertices.size() - 1;
        const bool banded = !uniform_width(vertices, edges);
        // The bands carry the widths themselves, so a pen width on top would widen the drawing and
        // the bounds a second time.
        if (banded) shape.width = 0;
        for (size_t i = 0; i < edges; ++i) {
            const Vertex& from = *vertices[i];
            const Vertex& to = *vertices[(i + 1) % vertices.size()];
            const QPointF a(from.x, from.y), b(to.x, to.y);
            QPolygonF piece({a});
            if (from.bulge != 0) {
                add_bulge_points(piece, a, b, from.bulge, step);
            } else {
                piece << b;
                shape.segments.push_back({a, b});
            }
            // Point 0 of a piece is the end of the one before, already in points.
            for (qsizetype k = 1; k < piece.size(); ++k) points << piece[k];
            const QPolygonF band = banded && std::max(from.width0, from.width1) > 0
                                       ? tapered_band(piece, from.width0, from.width1)
                                       : QPolygonF();
            if (!band.isEmpty()) shape.bands.push_back(band);
        }
    }
    shape.wipeout = entity_flag(engine, e, PX_PROP_PLINE_WIPEOUT);
    // Wipeout wins when both flags are set.
    shape.filled = !shape.wipeout && entity_flag(engine, e, PX_PROP_PLINE_FILLED);
    // Filled and wipeout polylines need an area even when they are open, as both cover a surface.
    if (closed || shape.filled || shape.wipeout)
        shape.areas.push_back(points);
    else
        shape.strokes.push_back(points);
}

// Corners run anticlockwise from the lower left as seen without rotation: centre (5,3) with size 4
// by 2 gives (3,2), (7,2), (7,4), (3,4). put_rect_corner finds the opposite corner by adding 2, so
// this order must stay.
QPolygonF rect_corners(Engine& engine, Entity* e)
{
    auto n = [&](int prop) { return entity_number(engine, e, prop); };
    const double w = n(PX_PROP_RECT_WIDTH), h = n(PX_PROP_RECT_HEIGHT);
    const double c = std::cos(n(PX_PROP_RECT_ROT)), s = std::sin(n(PX_PROP_RECT_ROT));
    QPolygonF corners;
    for (const auto& [u, v] : {std::pair{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}})
        corners << QPointF(n(PX_PROP_RECT_X) + u * w * c - v * h * s,
                           n(PX_PROP_RECT_Y) + u * w * s + v * h * c);
    return corners;
}

void add_closed_segments(EntityShape& shape, const QPolygonF& corners)
{
    for (qsizetype i = 0; i < corners.size(); ++i)
        shape.segments.push_back({corners[i], corners[(i + 1) % corners.size()]});
}

void add_block_ref(Engine& engine, Entity* e, EntityShape& shape)
{
    const Value* stored = e->props.find(PX_PROP_INSERT_BLOCK);
    const Block* block = stored ? engine.block(std::get<HandleValue>(*stored).handle) : nullptr;
    const auto box = block ? block_extents(engine, block) : std::nullopt;
    // Despite its name it maps from block coordinates to the drawing. The box goes through as a
    // polygon, so a rotated reference gets a tilted area instead of a larger upright one.
    const QTransform to_block = block_ref_transform(engine, e);
    shape.vertices << QPointF(entity_number(engine, e, PX_PROP_INSERT_X),
                              entity_number(engine, e, PX_PROP_INSERT_Y));
    if (box) shape.areas.push_back(to_block.map(QPolygonF(QRectF(QPointF(box->x0, box->y0),
                                                                 QPointF(box->x1, box->y1)))));
}

void add_image_ref(Engine& engine, Entity* e, EntityShape& shape)
{
    const Value* stored = e->props.find(PX_PROP_IMAGEREF_IMAGE);
    const auto* image = stored ? static_cast<const Image*>(engine.table_object(
                                     std::get<HandleValue>(*stored).handle, PX_OBJ_IMAGE))
                               : nullptr;
    // Without a picture the shape stays empty, with neither area nor vertex.
    if (!image || image->picture.isNull()) return;
    const QRectF pixels(0, 0, image->picture.width(), image->picture.height());
    const QPolygonF corners = image_ref_transform(engine, e, image->picture).map(QPolygonF(pixels));
    shape.areas.push_back(corners);
    // Qt lists a rectangle's corners from the top left through the right side, so number 3 is the
    // pixel bottom left, which image_ref_transform places on the insertion point.
    shape.vertices << corners[3];
}

double object_number(Engine& engine, TableObject* object, int prop)
{
    const auto value = get_object_property(engine, object, prop);
    return value ? value_as_float(*value).value_or(0) : 0;
}

}  // namespace

// The effective value, stored or default, as a number; 0 when the kind lacks the property or the
// value is not numeric.
double entity_number(Engine& engine, Entity* entity, int prop)
{
    const auto value = get_entity_property(engine, entity, prop);
    return value ? value_as_float(*value).value_or(0) : 0;
}

QTransform block_ref_transform(Engine& engine, Entity* reference)
{
    auto n = [&](int prop) { return entity_number(engine, reference, prop); };
    const Value* stored = reference->props.find(PX_PROP_INSERT_BLOCK);
    Block* block = stored ? engine.block(std::get<HandleValue>(*stored).handle) : nullptr;
    const double base_x = block ? object_number(engine, block, PX_PROP_BLOCK_BASEX) : 0;
    const double base_y = block ? object_number(engine, block, PX_PROP_BLOCK_BASEY) : 0;
    // QTransform applies the call made last to a point first: subtract the base, scale, rotate,
    // then move. With base (1,0), scale 2, no rotation and insertion (10,5), the block point (3,0)
    // becomes (2,0), (4,0) and finally (14,5).
    QTransform t;
    t.translate(n(PX_PROP_INSERT_X), n(PX_PROP_INSERT_Y));
    t.rotateRadians(n(PX_PROP_INSERT_ROT));
    t.scale(n(PX_PROP_INSERT_SX), n(PX_PROP_INSERT_SY));
    t.translate(-base_x, -base_y);
    return t;
}

QTransform image_ref_transform(Engine& engine, Entity* reference, const QImage& picture)
{
    auto n = [&](int prop) { return entity_number(engine, reference, prop); };
    const double w = n(PX_PROP_IMAGEREF_WIDTH), h = n(PX_PROP_IMAGEREF_HEIGHT);
    // Pixel rows count downwards while the drawing's y goes up, hence the negative scale and the
    // shift by h. A 200 by 100 picture of size 4 by 2 has pixel (0,0) at (0,2) and pixel (200,100)
    // at (4,0).
    const QTransform pixels_to_local(w / std::max(1, picture.width()), 0, 0,
                                     -h / std::max(1, picture.height()), 0, h);
    QTransform place;
    place.translate(n(PX_PROP_IMAGEREF_X), n(PX_PROP_IMAGEREF_Y));
    place.rotateRadians(n(PX_PROP_IMAGEREF_ROT));
    // Qt applies the left factor first, so the size is set before the rotation and the move.
    return pixels_to_local * place;
}

// Gives one placement for a text and one per line for a multiline text, each with its origin at
// the left end of the baseline.
std::vector<TextPlacement> text_placements(Engine& engine, Entity* e)
{
    auto n = [&](int prop) { return entity_number(engine, e, prop); };
    const bool mtext = e->type == PX_ENT_MTEXT;
    const int align = static_cast<int>(n(mtext ? PX_PROP_MTEXT_ALIGN : PX_PROP_TEXT_ALIGN));
    const double height = n(mtext ? PX_PROP_MTEXT_HEIGHT : PX_PROP_TEXT_HEIGHT);
    double rotation = n(mtext ? PX_PROP_MTEXT_ROT : PX_PROP_TEXT_ROT);
    const QPointF anchor(n(mtext ? PX_PROP_MTEXT_X : PX_PROP_TEXT_X),
                         n(mtext ? PX_PROP_MTEXT_Y : PX_PROP_TEXT_Y));
    const Engine::TextLook look = engine.text_look(e);

    std::vector<TextPlacement> lines;
    if (!mtext) {
        TextPlacement t;
        t.text = entity_text(engine, e, PX_PROP_TEXT_STRING);
        t.length = engine.text_extent(e);
        t.upside_down = entity_flag(engine, e, PX_PROP_TEXT_UPSIDEDOWN);
        t.backward = entity_flag(engine, e, PX_PROP_TEXT_BACKWARD);
        if (align == PX_ALIGN_ALIGNED || align == PX_ALIGN_FIT) {
            // Along the line from the insertion point to the second point.
            const QPointF to(n(PX_PROP_TEXT_X2), n(PX_PROP_TEXT_Y2));
            // Two equal points give no direction, so the stored rotation and the measured length
            // stay.
            if (to != anchor) {
                rotation = std::atan2(to.y() - anchor.y(), to.x() - anchor.x());
                t.length = std::hypot(to.x() - anchor.x(), to.y() - anchor.y());
            }
        }
        lines.push_back(t);
    } else {
        const QString all = QString::fromStdString(entity_text(engine, e, PX_PROP_MTEXT_STRING))
                                .replace(QStringLiteral("\\P"), QStringLiteral("\n"));
        // Splitting an empty string still yields one empty line, so lines is not empty when its
        // size is reduced by one below.
        for (const QString& line : all.split(u'\n')) {
            TextPlacement t;
            t.text = line.toStdString();
            lines.push_back(t);
        }
    }
    // Baselines are five thirds of the height apart, times the spacing factor; a factor of 0 or
    // less counts as 1.
    const double pitch = height * 5.0 / 3.0 * (mtext && n(PX_PROP_MTEXT_SPACING) > 0
                                                    ? n(PX_PROP_MTEXT_SPACING)
                                                    : 1.0);
    const double c = std::cos(rotation), s = std::sin(rotation);
    // Other alignments count left, centre, right within a row, and rows from the bottom up: 4 is
    // column 1, row 1, the middle. Aligned and fit texts start at the anchor itself.
    const int column = align == PX_ALIGN_ALIGNED || align == PX_ALIGN_FIT ? 0 : align % 3;
    const int row = align == PX_ALIGN_ALIGNED || align == PX_ALIGN_FIT ? 0 : align / 3;
    // Baseline of the first line below the anchor: bottom, middle or top.
    const double block_height = height + pitch * static_cast<double>(lines.size() - 1);
    // Three lines of height 3 with pitch 5 make a block 13 high. In the middle row the first
    // baseline is at 3 - 6.5 = -3.5, above the anchor, and the others at 1.5 and 6.5 below it, so
    // the block reaches 6.5 both ways.
    const double first_drop = row == 0 ? -(block_height - height) : row == 1 ? height - block_height / 2
                                                                             : height;
    for (size_t i = 0; i < lines.size(); ++i) {
        TextPlacement& t = lines[i];
        t.font = look.font;
        t.oblique = look.oblique;
        t.height = height;
        t.rotation = rotation;
        // Single texts keep the length set earlier, which for aligned and fit is the distance
        // between their two points.
        if (mtext) t.length = engine.text_width(t.text, look, height);
        const double along = -t.length * column / 2.0;
        const double down = first_drop + pitch * static_cast<double>(i);
        // Along the line is (c, s) and down is (s, -c), so the whole block turns about the anchor.
        t.origin = anchor + QPointF(along * c + down * s, along * s - down * c);
    }
    return lines;
}

// From the baseline's left end along it, then up by the height: origin (1,1), length 5 and height
// 2 without rotation give (1,1), (6,1), (6,3), (1,3).
QPolygonF text_box(const TextPlacement& t)
{
    const double c = std::cos(t.rotation), s = std::sin(t.rotation);
    const QPointF along(t.length * c, t.length * s), up(-t.height * s, t.height * c);
    return QPolygonF({t.origin, t.origin + along, t.origin + along + up, t.origin + up});
}

EntityShape entity_shape(Engine& engine, Entity* e, double step)
{
    auto n = [&](int prop) { return entity_number(engine, e, prop); };
    EntityShape shape;
    switch (e->type) {
    case PX_ENT_LINE: {
        const QPointF a(n(PX_PROP_LINE_X0), n(PX_PROP_LINE_Y0)), b(n(PX_PROP_LINE_X1), n(PX_PROP_LINE_Y1));
        shape.strokes.push_back(QPolygonF({a, b}));
        shape.vertices << a << b;
        shape.segments.push_back({a, b});
        break;
    }
    case PX_ENT_POLYLINE: add_polyline(engine, e, shape, step); break;
    case PX_ENT_CIRCLE:
        shape.areas.push_back(ellipse_points(QPointF(n(PX_PROP_CIRCLE_X), n(PX_PROP_CIRCLE_Y)),
                                             n(PX_PROP_CIRCLE_R), n(PX_PROP_CIRCLE_R), 0, 0, 0, step));
        shape.filled = entity_flag(engine, e, PX_PROP_CIRCLE_FILLED);
        shape.vertices << QPointF(n(PX_PROP_CIRCLE_X), n(PX_PROP_CIRCLE_Y));
        break;
    case PX_ENT_ARC: {
        const QPolygonF arc = ellipse_points(QPointF(n(PX_PROP_ARC_X), n(PX_PROP_ARC_Y)), n(PX_PROP_ARC_R),
                                             n(PX_PROP_ARC_R), 0, n(PX_PROP_ARC_START),
                                             n(PX_PROP_ARC_SWEEP), step);
        shape.strokes.push_back(arc);
        shape.vertices << arc.first() << arc.last();
        break;
    }
    case PX_ENT_ELLIPSE: {
        const QPolygonF curve = ellipse_points(
            QPointF(n(PX_PROP_ELLIPSE_X), n(PX_PROP_ELLIPSE_Y)), n(PX_PROP_ELLIPSE_R1),
            n(PX_PROP_ELLIPSE_R2), n(PX_PROP_ELLIPSE_ROT), n(PX_PROP_ELLIPSE_START),
            n(PX_PROP_ELLIPSE_SWEEP), step);
        // Only a sweep of exactly 0 makes an area; a sweep given as a full turn is still a stroke.
        if (n(PX_PROP_ELLIPSE_SWEEP) == 0)
            shape.areas.push_back(curve);
        else
            shape.strokes.push_back(curve);
        break;
    }
    case PX_ENT_POINT:
        shape.vertices << QPointF(n(PX_PROP_POINT_X), n(PX_PROP_POINT_Y));
        shape.strokes.push_back(QPolygonF({shape.vertices[0]}));
        break;
    case PX_ENT_RECT: {
        const QPolygonF corners = rect_corners(engine, e);
        shape.areas.push_back(corners);
        shape.vertices = corners;
        add_closed_segments(shape, corners);
        break;
    }
    case PX_ENT_TEXT:
    case PX_ENT_TEXTWIN:
    case PX_ENT_MTEXT:
        for (const TextPlacement& t : text_placements(engine, e)) shape.areas.push_back(text_box(t));
        // The insertion point is the only vertex, which gives a text its single grip, number 0.
        shape.vertices << QPointF(n(e->type == PX_ENT_MTEXT ? PX_PROP_MTEXT_X : PX_PROP_TEXT_X),
                                  n(e->type == PX_ENT_MTEXT ? PX_PROP_MTEXT_Y : PX_PROP_TEXT_Y));
        break;
    case PX_ENT_BLOCKREF: add_block_ref(engine, e, shape); break;
    case PX_ENT_IMAGEREF: add_image_ref(engine, e, shape); break;
    case PX_ENT_XLINE:
        shape.vertices << QPointF(n(PX_PROP_XLINE_X), n(PX_PROP_XLINE_Y));
        break;
    default: break;
    }
    QPolygonF all = shape.vertices;
    for (const auto& list : {shape.strokes, shape.areas, shape.bands})
        for (const QPolygonF& p : list) all << p;
    // boundingRect of the points keeps lines of no width or height.
    const double half = shape.width / 2;
    shape.bounds = all.boundingRect().adjusted(-half, -half, half, half);
    return shape;
}

}  // namespace planix
