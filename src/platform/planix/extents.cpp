/*
 * Gathers the positions of a block's visible entities into one axis-parallel box. block_extents
 * walks the listed entities, add_entity picks the points that stand for each type, and BoxBuilder
 * widens the box with them. Several types are covered by a rough outline instead of their exact
 * shape, which is enough for fitting a view.
 */
#include "extents.h"

#include <algorithm>
#include <cmath>

namespace planix {

namespace {

class BoxBuilder {
public:
    void add(double x, double y)
    {
        // One NaN or infinite coordinate would spoil the box, so the whole point is dropped.
        if (!std::isfinite(x) || !std::isfinite(y)) return;
        // The first point becomes the box itself; starting from a zero box would pull the origin
        // into each result.
        if (!box_) {
            box_ = Box{x, y, x, y};
            return;
        }
        box_->x0 = std::min(box_->x0, x);
        box_->y0 = std::min(box_->y0, y);
        box_->x1 = std::max(box_->x1, x);
        box_->y1 = std::max(box_->y1, y);
    }
    void add_square(double x, double y, double radius)
    {
        // Two opposite corners suffice, and since add takes minimum and maximum, a negative radius
        // gives the same square.
        add(x - radius, y - radius);
        add(x + radius, y + radius);
    }
    const std::optional<Box>& box() const { return box_; }

private:
    std::optional<Box> box_;
};

double number(Engine& engine, Entity* entity, int prop)
{
    // A property that is missing or is no number counts as 0.
    const auto value = get_entity_property(engine, entity, prop);
    return value ? value_as_float(*value).value_or(0) : 0;
}

void add_rotated_box(BoxBuilder& builder, double cx, double cy, double w, double h, double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    // Turns the corners, given as fractions of width and height, about the centre. With w = 4, h =
    // 2 and a quarter turn, corner (-0.5, -0.5) lands at (cx + 1, cy - 2), and the box becomes 2
    // wide and 4 high.
    for (const auto& [u, v] : {std::pair{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}})
        builder.add(cx + u * w * c - v * h * s, cy + u * w * s + v * h * c);
}

void add_entity(Engine& engine, BoxBuilder& builder, Entity* e)
{
    auto n = [&](int prop) { return number(engine, e, prop); };
    switch (e->type) {
    case PX_ENT_LINE:
        builder.add(n(PX_PROP_LINE_X0), n(PX_PROP_LINE_Y0));
        builder.add(n(PX_PROP_LINE_X1), n(PX_PROP_LINE_Y1));
        break;
    case PX_ENT_POLYLINE:
        for (const auto& vertex : e->vertices) builder.add(vertex->x, vertex->y);
        break;
    case PX_ENT_CIRCLE: builder.add_square(n(PX_PROP_CIRCLE_X), n(PX_PROP_CIRCLE_Y), n(PX_PROP_CIRCLE_R)); break;
    // The full circle counts, so the box can be larger than the arc drawn.
    case PX_ENT_ARC: builder.add_square(n(PX_PROP_ARC_X), n(PX_PROP_ARC_Y), n(PX_PROP_ARC_R)); break;
    case PX_ENT_ELLIPSE:
        // Takes R1 in both directions, which leaves the ellipse's rotation out of account.
        builder.add_square(n(PX_PROP_ELLIPSE_X), n(PX_PROP_ELLIPSE_Y), n(PX_PROP_ELLIPSE_R1));
        break;
    case PX_ENT_POINT: builder.add(n(PX_PROP_POINT_X), n(PX_PROP_POINT_Y)); break;
    // A construction line has no end, so only its base point counts.
    case PX_ENT_XLINE: builder.add(n(PX_PROP_XLINE_X), n(PX_PROP_XLINE_Y)); break;
    case PX_ENT_BLOCKREF: builder.add(n(PX_PROP_INSERT_X), n(PX_PROP_INSERT_Y)); break;
    case PX_ENT_RECT:
        add_rotated_box(builder, n(PX_PROP_RECT_X), n(PX_PROP_RECT_Y), n(PX_PROP_RECT_WIDTH),
                        n(PX_PROP_RECT_HEIGHT), n(PX_PROP_RECT_ROT));
        break;
    case PX_ENT_IMAGEREF:
        builder.add(n(PX_PROP_IMAGEREF_X), n(PX_PROP_IMAGEREF_Y));
        builder.add(n(PX_PROP_IMAGEREF_X) + n(PX_PROP_IMAGEREF_WIDTH),
                    n(PX_PROP_IMAGEREF_Y) + n(PX_PROP_IMAGEREF_HEIGHT));
        break;
    case PX_ENT_TEXT:
    case PX_ENT_TEXTWIN:
        builder.add(n(PX_PROP_TEXT_X), n(PX_PROP_TEXT_Y));
        builder.add(n(PX_PROP_TEXT_X) + n(PX_PROP_TEXT_EXTENT),
                    n(PX_PROP_TEXT_Y) + n(PX_PROP_TEXT_HEIGHT));
        break;
    case PX_ENT_MTEXT:
        builder.add(n(PX_PROP_MTEXT_X), n(PX_PROP_MTEXT_Y));
        builder.add(n(PX_PROP_MTEXT_X) + n(PX_PROP_MTEXT_WIDTH), n(PX_PROP_MTEXT_Y));
        break;
    default: break;
    }
}

}  // namespace

std::optional<Box> block_extents(Engine& engine, const Block* block)
{
    BoxBuilder builder;
    for (Entity* entity : block->order) {
        // An entity without this property is visible; a stored value has to be a bool, or std::get
        // throws.
        const Value* hidden = entity->props.find(PX_PROP_ENT_HIDDEN);
        if (!hidden || !std::get<bool>(*hidden)) add_entity(engine, builder, entity);
    }
    return builder.box();
}

}  // namespace planix
