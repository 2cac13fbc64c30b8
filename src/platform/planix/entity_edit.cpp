/*
 * Creates and edits entities, writing geometry straight into props and vertices instead of through
 * put_entity_property, which would raise a property event for each value. The new_ functions and
 * copy_entity add an entity to a block, fill it in and return it, leaving announce_new_entity to
 * the caller. A grip edit has a fixed order: read the old grips, write the new geometry by kind,
 * then deliver the events. Grip numbers are indexes into the vertices that entity_shape returns,
 * so the order used there must stay in step with the edits here.
 */
#include "entity_edit.h"

#include "entity_shape.h"

#include <cmath>
#include <utility>

namespace planix {

namespace {

// The x and y properties of every position an entity kind has.
std::vector<std::pair<int, int>> position_props(int type)
{
    switch (type) {
    case PX_ENT_LINE: return {{PX_PROP_LINE_X0, PX_PROP_LINE_Y0}, {PX_PROP_LINE_X1, PX_PROP_LINE_Y1}};
    case PX_ENT_CIRCLE: return {{PX_PROP_CIRCLE_X, PX_PROP_CIRCLE_Y}};
    case PX_ENT_ARC: return {{PX_PROP_ARC_X, PX_PROP_ARC_Y}};
    case PX_ENT_ELLIPSE: return {{PX_PROP_ELLIPSE_X, PX_PROP_ELLIPSE_Y}};
    case PX_ENT_POINT: return {{PX_PROP_POINT_X, PX_PROP_POINT_Y}};
    case PX_ENT_XLINE: return {{PX_PROP_XLINE_X, PX_PROP_XLINE_Y}};
    case PX_ENT_RECT: return {{PX_PROP_RECT_X, PX_PROP_RECT_Y}};
    case PX_ENT_TEXT:
    case PX_ENT_TEXTWIN:
        return {{PX_PROP_TEXT_X, PX_PROP_TEXT_Y},
                {PX_PROP_TEXT_ALIGNX, PX_PROP_TEXT_ALIGNY},
                {PX_PROP_TEXT_X2, PX_PROP_TEXT_Y2}};
    case PX_ENT_MTEXT: return {{PX_PROP_MTEXT_X, PX_PROP_MTEXT_Y}};
    case PX_ENT_BLOCKREF: return {{PX_PROP_INSERT_X, PX_PROP_INSERT_Y}};
    case PX_ENT_IMAGEREF: return {{PX_PROP_IMAGEREF_X, PX_PROP_IMAGEREF_Y}};
    // Polylines land here too: their positions are in the vertices, which displace_entity moves in
    // a loop of its own.
    default: return {};
    }
}

// Reads through entity_number, so a coordinate that was never stored starts from its default, and
// the sum is stored from then on.
void shift(Engine& engine, Entity* entity, int prop, double by)
{
    entity->props.put(prop, entity_number(engine, entity, prop) + by);
}

void raise_moved(Engine& engine, Entity* entity, QPointF offset)
{
    engine.events.deliver(engine.events.ent_move, entity->drawing->handle, entity->handle, offset.x(),
                          offset.y());
}

// Resizes the rectangle so that corner grip lands on the point while the diagonally opposite one
// stays and the rotation is kept. Unrotated with corners (0,0), (4,0), (4,2), (0,2), moving grip 0
// to (-2,0) keeps (4,2) and gives centre (1,1), width 6 and height 2.
void put_rect_corner(Engine& engine, Entity* rect, int grip, QPointF to)
{
    auto n = [&](int prop) { return entity_number(engine, rect, prop); };
    const double c = std::cos(n(PX_PROP_RECT_ROT)), s = std::sin(n(PX_PROP_RECT_ROT));
    // The corners are worked out from the stored centre and size, so they must be read before the
    // puts below change those.
    const std::vector<QPointF> corners = entity_grips(engine, rect);
    const QPointF fixed = corners[static_cast<size_t>((grip + 2) % 4)];
    const QPointF d = to - fixed;
    // The size along the rectangle's own axes; the opposite corner stays.
    const double along = d.x() * c + d.y() * s, across = -d.x() * s + d.y() * c;
    const QPointF centre = (fixed + to) / 2;
    rect->props.put(PX_PROP_RECT_X, centre.x());
    rect->props.put(PX_PROP_RECT_Y, centre.y());
    // A corner dragged past the fixed one gives a negative extent; fabs keeps the stored size
    // non-negative.
    rect->props.put(PX_PROP_RECT_WIDTH, std::fabs(along));
    rect->props.put(PX_PROP_RECT_HEIGHT, std::fabs(across));
}

}  // namespace

bool announce_new_entity(Engine& engine, Entity* entity)
{
    return engine.events.deliver(engine.events.add_entity, entity->drawing->handle, entity->handle);
}

Entity* new_line(Engine& engine, Block* block, QPointF from, QPointF to)
{
    Entity* line = engine.add_entity(block->handle, PX_ENT_LINE);
    if (!line) return nullptr;
    line->props.put(PX_PROP_LINE_X0, from.x());
    line->props.put(PX_PROP_LINE_Y0, from.y());
    line->props.put(PX_PROP_LINE_X1, to.x());
    line->props.put(PX_PROP_LINE_Y1, to.y());
    return line;
}

// The corners may come in either order, since only their middle and the absolute differences are
// stored: (1,5) and (7,1) give centre (4,3), width 6, height 4.
Entity* new_rect(Engine& engine, Block* block, QPointF corner, QPointF opposite)
{
    Entity* rect = engine.add_entity(block->handle, PX_ENT_RECT);
    if (!rect) return nullptr;
    const QPointF centre = (corner + opposite) / 2;
    rect->props.put(PX_PROP_RECT_X, centre.x());
    rect->props.put(PX_PROP_RECT_Y, centre.y());
    rect->props.put(PX_PROP_RECT_WIDTH, std::fabs(opposite.x() - corner.x()));
    rect->props.put(PX_PROP_RECT_HEIGHT, std::fabs(opposite.y() - corner.y()));
    return rect;
}

Entity* new_polyline(Engine& engine, Block* block, const std::vector<QPointF>& points, bool closed)
{
    Entity* polyline = engine.add_entity(block->handle, PX_ENT_POLYLINE);
    if (!polyline) return nullptr;
    polyline->props.put(PX_PROP_PLINE_CLOSED, closed);
    for (const QPointF& p : points) polyline->drawing->add_vertex(polyline, nullptr, p.x(), p.y());
    return polyline;
}

// Carries over props, both colours and the vertices. Handle, id, selection and erased state are
// not taken from the source.
Entity* copy_entity(Engine& engine, Entity* source, QPointF offset)
{
    Entity* copy = engine.add_entity(source->block->handle, source->type);
    if (!copy) return nullptr;
    copy->props = source->props;
    copy->colour = source->colour;
    copy->colour2 = source->colour2;
    for (const auto& v : source->vertices) {
        Vertex* w = copy->drawing->add_vertex(copy, nullptr, v->x, v->y);
        if (!w) continue;
        w->z = v->z, w->width0 = v->width0, w->width1 = v->width1, w->bulge = v->bulge;
    }
    // Has to come last, because it shifts the positions copied above.
    displace_entity(engine, copy, offset);
    return copy;
}

void displace_entity(Engine& engine, Entity* entity, QPointF offset)
{
    for (const auto& [x, y] : position_props(entity->type)) {
        shift(engine, entity, x, offset.x());
        shift(engine, entity, y, offset.y());
    }
    for (const auto& v : entity->vertices) {
        v->x += offset.x();
        v->y += offset.y();
    }
}

std::vector<QPointF> entity_grips(Engine& engine, Entity* entity)
{
    switch (entity->type) {
    case PX_ENT_LINE:
    case PX_ENT_POLYLINE:
    case PX_ENT_RECT:
    case PX_ENT_TEXT:
    case PX_ENT_TEXTWIN: {
        // The step only sets how finely curves are divided; the vertices of these kinds do not
        // depend on it, so 1.0 serves at any zoom.
        const EntityShape shape = entity_shape(engine, entity, 1.0);
        return {shape.vertices.begin(), shape.vertices.end()};
    }
    default: return {};
    }
}

void move_grip(Engine& engine, Entity* entity, int grip, QPointF to)
{
    // Taken before the edit, as the offset is measured from the grip's old position. A grip number
    // out of range changes nothing and raises no event.
    const std::vector<QPointF> grips = entity_grips(engine, entity);
    if (grip < 0 || static_cast<size_t>(grip) >= grips.size()) return;
    const QPointF offset = to - grips[static_cast<size_t>(grip)];
    switch (entity->type) {
    case PX_ENT_LINE:
        entity->props.put(grip == 0 ? PX_PROP_LINE_X0 : PX_PROP_LINE_X1, to.x());
        entity->props.put(grip == 0 ? PX_PROP_LINE_Y0 : PX_PROP_LINE_Y1, to.y());
        break;
    case PX_ENT_POLYLINE: {
        // add_polyline lists one shape vertex per entity vertex in the same order, so the number
        // checked against grips also fits here.
        Vertex& v = *entity->vertices[static_cast<size_t>(grip)];
        v.x = to.x(), v.y = to.y();
        break;
    }
    case PX_ENT_RECT: put_rect_corner(engine, entity, grip, to); break;
    default: displace_entity(engine, entity, offset); break;  // texts: the whole text
    }
    // Kept in locals because a handler of the grip event may remove the entity; after delivery it
    // is looked up again by handle and the old pointer is not used.
    const PXHANDLE drawing = entity->drawing->handle, handle = entity->handle;
    const int type = entity->type;
    engine.events.deliver(engine.events.grip_move, drawing, handle, grip, to.x(), to.y());
    Entity* still_there = engine.entity(handle);
    if (!still_there) return;
    if (type == PX_ENT_POLYLINE || type == PX_ENT_RECT) raise_moved(engine, still_there, offset);
    if (type == PX_ENT_TEXT || type == PX_ENT_TEXTWIN)
        engine.raise_property_changed(still_there, PX_PROP_TEXTB_POS);
}

}  // namespace planix
