// Entry points: entity creation, polyline vertices, erase, stacking and
// listing.
#include "api_support.h"
#include "error_channel.h"
#include "property_specs.h"

#include <cmath>
#include <initializer_list>
#include <utility>

using namespace planix;

namespace {

using Field = std::pair<int, Value>;


// Makes the entity with its first values and raises the entity-added event.
PXHANDLE create(PXHANDLE block, int type, std::initializer_list<Field> fields)
{
    Entity* entity = engine().add_entity(block, type, fields);
    if (!entity) return 0;
    // The handler may delete the drawing; only handles are used afterwards.
    const PXHANDLE handle = entity->handle;
    // The arguments are evaluated before the call, so the entity is last read before a handler can
    // run.
    engine().events.deliver(engine().events.add_entity, entity->drawing->handle, handle);
    // The handle may already name nothing if a handler deleted the entity or its drawing, so a
    // nonzero result means "was created".
    return handle;
}

// Serves both kinds of single-line text, which differ only in the type passed in. Heights and
// width factors of 0 are accepted, negative ones are not.
PXHANDLE create_text(PXHANDLE block, int type, const char* text, double x, double y, int align,
                     double height, double width_factor, double rotation, double oblique)
{
    if (!valid_text_alignment(align) || !all_finite({x, y, height, width_factor, rotation, oblique})
        || height < 0 || width_factor < 0)
        return 0;
    // The insertion point and the alignment point both start at the given position. The alignment
    // goes in as int64_t, the integer type these property values use.
    return create(block, type,
                  {{PX_PROP_TEXT_STRING, text_arg(text)}, {PX_PROP_TEXT_X, x},
                   {PX_PROP_TEXT_Y, y}, {PX_PROP_TEXT_ALIGNX, x}, {PX_PROP_TEXT_ALIGNY, y},
                   {PX_PROP_TEXT_ALIGN, int64_t{align}}, {PX_PROP_TEXT_HEIGHT, height},
                   {PX_PROP_TEXT_WIDTH, width_factor}, {PX_PROP_TEXT_ROT, rotation},
                   {PX_PROP_TEXT_OBLIQUE, oblique}});
}

// An entity that is not erased, for stacking and selection.
Entity* listed_entity(PXHANDLE entity)
{
    // The engine's lookup can return an erased entity as well, hence the second test.
    Entity* e = engine().entity(entity);
    return e && !e->erased ? e : nullptr;
}


}  // namespace

// Like the other creation calls, it checks its numbers first, so a refused call neither adds an
// entity nor raises an event.
PXHANDLE pxBlockAddPoint(PXHANDLE block, double x, double y)
{
    return guarded(__func__, PXHANDLE{0}, [&]() -> PXHANDLE {
        if (!all_finite({x, y})) return 0;
        return create(block, PX_ENT_POINT, {{PX_PROP_POINT_X, x}, {PX_PROP_POINT_Y, y}});
    });
}

// Only finiteness is checked; equal end points are accepted and make a line of length zero.
PXHANDLE pxBlockAddLine(PXHANDLE block, double x0, double y0, double x1, double y1)
{
    return guarded(__func__, PXHANDLE{0}, [&]() -> PXHANDLE {
        if (!all_finite({x0, y0, x1, y1})) return 0;
        return create(block, PX_ENT_LINE,
                      {{PX_PROP_LINE_X0, x0}, {PX_PROP_LINE_Y0, y0}, {PX_PROP_LINE_X1, x1},
                       {PX_PROP_LINE_Y1, y1}});
    });
}

// Creates the polyline without vertices; pxPlineAddVer() adds them afterwards. Handlers of the
// entity-added event therefore run before the caller has the handle to add the first vertex.
PXHANDLE pxBlockAddPolyline(PXHANDLE block, int fit_type, PXBOOL closed, PXBOOL filled)
{
    return guarded(__func__, PXHANDLE{0}, [&]() -> PXHANDLE {
        // Comparing with 0 turns each flag into a real bool, so any nonzero number is stored as
        // true and not as an integer.
        return create(block, PX_ENT_POLYLINE,
                      {{PX_PROP_PLINE_FIT, int64_t{fit_type}}, {PX_PROP_PLINE_CLOSED, closed != 0},
                       {PX_PROP_PLINE_FILLED, filled != 0}});
    });
}

PXHANDLE pxBlockAddCircle(PXHANDLE block, double x, double y, double radius, PXBOOL filled)
{
    return guarded(__func__, PXHANDLE{0}, [&]() -> PXHANDLE {
        // NaN < 0 is false, so the sign test alone would let NaN through; the test for finite
        // values has to go with it.
        if (!all_finite({x, y, radius}) || radius < 0) return 0;
        return create(block, PX_ENT_CIRCLE,
                      {{PX_PROP_CIRCLE_X, x}, {PX_PROP_CIRCLE_Y, y}, {PX_PROP_CIRCLE_R, radius},
                       {PX_PROP_CIRCLE_FILLED, filled != 0}});
    });
}

// The arc is given by a start and a sweep, not by two end angles. Both may be negative; only the
// radius has a lower limit of 0.
PXHANDLE pxBlockAddArc(PXHANDLE block, double x, double y, double radius, double start,
                       double sweep)
{
    return guarded(__func__, PXHANDLE{0}, [&]() -> PXHANDLE {
        if (!all_finite({x, y, radius, start, sweep}) || radius < 0) return 0;
        return create(block, PX_ENT_ARC,
                      {{PX_PROP_ARC_X, x}, {PX_PROP_ARC_Y, y}, {PX_PROP_ARC_R, radius},
                       {PX_PROP_ARC_START, start}, {PX_PROP_ARC_SWEEP, sweep}});
    });
}

// The two radii are checked one by one and not against each other, so a "major" radius smaller
// than the minor one is stored as given.
PXHANDLE pxBlockAddEllipse(PXHANDLE block, double x, double y, double major_radius,
                           double minor_radius, double rotation, double start, double sweep)
{
    return guarded(__func__, PXHANDLE{0}, [&]() -> PXHANDLE {
        if (!all_finite({x, y, major_radius, minor_radius, rotation, start, sweep})
            || major_radius < 0 || minor_radius < 0)
            return 0;
        return create(block, PX_ENT_ELLIPSE,
                      {{PX_PROP_ELLIPSE_X, x}, {PX_PROP_ELLIPSE_Y, y},
                       {PX_PROP_ELLIPSE_R1, major_radius}, {PX_PROP_ELLIPSE_R2, minor_radius},
                       {PX_PROP_ELLIPSE_ROT, rotation}, {PX_PROP_ELLIPSE_START, start},
                       {PX_PROP_ELLIPSE_SWEEP, sweep}});
    });
}

// The stored position is the centre of the rectangle. A caller that has the corner (0, 0) and a
// size of 4 by 2 without rotation must pass (2, 1).
PXHANDLE pxBlockAddRect(PXHANDLE block, double center_x, double center_y, double width,
                        double height, double rotation)
{
    return guarded(__func__, PXHANDLE{0}, [&]() -> PXHANDLE {
        if (!all_finite({center_x, center_y, width, height, rotation}) || width < 0 || height < 0)
            return 0;
        return create(block, PX_ENT_RECT,
                      {{PX_PROP_RECT_X, center_x}, {PX_PROP_RECT_Y, center_y},
                       {PX_PROP_RECT_WIDTH, width}, {PX_PROP_RECT_HEIGHT, height},
                       {PX_PROP_RECT_ROT, rotation}});
    });
}

PXHANDLE pxBlockAddText2(PXHANDLE block, const char* text, double x, double y, int align,
                         double height, double width_factor, double rotation, double oblique)
{
    return guarded(__func__, PXHANDLE{0}, [&]() -> PXHANDLE {
        return create_text(block, PX_ENT_TEXT, text, x, y, align, height, width_factor, rotation,
                           oblique);
    });
}

// Takes the same arguments and checks as pxBlockAddText2(); only the entity type differs.
PXHANDLE pxBlockAddTextWin2(PXHANDLE block, const char* text, double x, double y, int align,
                            double height, double width_factor, double rotation, double oblique)
{
    return guarded(__func__, PXHANDLE{0}, [&]() -> PXHANDLE {
        return create_text(block, PX_ENT_TEXTWIN, text, x, y, align, height, width_factor, rotation,
                           oblique);
    });
}

// The parameter order differs from the single-line text calls: width and alignment come before
// rotation, and height follows it. The alignment also has its own check, so a value that is valid
// for single-line text need not be valid here.
PXHANDLE pxBlockAddMText(PXHANDLE block, const char* text, double x, double y, double width,
                         int align, double rotation, double height, double line_spacing)
{
    return guarded(__func__, PXHANDLE{0}, [&]() -> PXHANDLE {
        if (!all_finite({x, y, width, rotation, height, line_spacing}) || width < 0 || height < 0
            || line_spacing < 0 || !valid_mtext_alignment(align))
            return 0;
        return create(block, PX_ENT_MTEXT,
                      {{PX_PROP_MTEXT_STRING, text_arg(text)}, {PX_PROP_MTEXT_X, x},
                       {PX_PROP_MTEXT_Y, y}, {PX_PROP_MTEXT_WIDTH, width},
                       {PX_PROP_MTEXT_ALIGN, int64_t{align}}, {PX_PROP_MTEXT_ROT, rotation},
                       {PX_PROP_MTEXT_HEIGHT, height}, {PX_PROP_MTEXT_SPACING, line_spacing}});
    });
}

// Places one block inside another of the same drawing. The single scale is stored for both axes,
// which remain separate properties.
PXHANDLE pxBlockAddBlockRef(PXHANDLE block, PXHANDLE referenced, double x, double y,
                            double scale, double rotation)
{
    return guarded(__func__, PXHANDLE{0}, [&]() -> PXHANDLE {
        Block* target = engine().block(block);
        Block* source = engine().block(referenced);
        // The reference must not close a loop. If block A already holds a reference to B, placing
        // A into B is refused, because drawing either one would then never end. The owners are
        // compared first, as the search runs within one drawing.
        if (!target || !source || source->drawing != target->drawing
            || target->drawing->block_reaches(source, target) || !all_finite({x, y, scale, rotation}))
            return 0;
        return create(block, PX_ENT_BLOCKREF,
                      {{PX_PROP_INSERT_BLOCK, HandleValue{referenced}}, {PX_PROP_INSERT_X, x},
                       {PX_PROP_INSERT_Y, y}, {PX_PROP_INSERT_SX, scale}, {PX_PROP_INSERT_SY, scale},
                       {PX_PROP_INSERT_ROT, rotation}});
    });
}

// The flags are stored as passed in; only the position and the angle are checked.
PXHANDLE pxBlockAddXline(PXHANDLE block, double x, double y, double angle, int flags)
{
    return guarded(__func__, PXHANDLE{0}, [&]() -> PXHANDLE {
        if (!all_finite({x, y, angle})) return 0;
        return create(block, PX_ENT_XLINE,
                      {{PX_PROP_XLINE_X, x}, {PX_PROP_XLINE_Y, y}, {PX_PROP_XLINE_ANGLE, angle},
                       {PX_PROP_XLINE_FLAGS, int64_t{flags}}});
    });
}

// Places an image of the same drawing, and a size of 0 is worked out from the picture. For a
// picture of 200 by 100 pixels, a width of 0 and a height of 5 give 10 by 5, a width of 10 and a
// height of 0 also give 10 by 5, and two zeros give 200 by 100.
PXHANDLE pxBlockAddImageRef(PXHANDLE block, PXHANDLE image, double x, double y, double width,
                            double height)
{
    return guarded(__func__, PXHANDLE{0}, [&]() -> PXHANDLE {
        Block* target = engine().block(block);
        auto* picture = static_cast<Image*>(engine().table_object(image, PX_OBJ_IMAGE));
        if (!target || !picture || picture->drawing != target->drawing
            || !all_finite({x, y, width, height}) || width < 0 || height < 0)
            return 0;
        // Held as double, so the ratios below are not cut to whole numbers. pxDrwAddImage()
        // refuses a null picture, so for its images neither divisor is 0.
        const double pixel_width = picture->picture.width();
        const double pixel_height = picture->picture.height();
        // This case must come first: with both sizes 0, either of the ratios below would give 0
        // again.
        if (width == 0 && height == 0) {
            width = pixel_width;
            height = pixel_height;
        } else if (width == 0) {
            width = height * pixel_width / pixel_height;
        } else if (height == 0) {
            height = width * pixel_height / pixel_width;
        }
        return create(block, PX_ENT_IMAGEREF,
                      {{PX_PROP_IMAGEREF_IMAGE, HandleValue{image}}, {PX_PROP_IMAGEREF_X, x},
                       {PX_PROP_IMAGEREF_Y, y}, {PX_PROP_IMAGEREF_WIDTH, width},
                       {PX_PROP_IMAGEREF_HEIGHT, height}});
    });
}

// Adds a vertex in relation to `after`, or with no previous vertex when `after` is 0.
PXHANDLE pxPlineAddVer(PXHANDLE polyline, PXHANDLE after, double x, double y)
{
    return guarded(__func__, PXHANDLE{0}, [&]() -> PXHANDLE {
        Entity* e = engine().entity(polyline);
        Vertex* previous = engine().vertex(after);
        if (!e || e->type != PX_ENT_POLYLINE || !all_finite({x, y})) return 0;
        // Separates "no previous vertex" from a handle that is wrong: a nonzero `after` must
        // resolve to a vertex of this very polyline, or the call fails without adding anything.
        if (after && (!previous || previous->polyline != e)) return 0;
        Vertex* vertex = e->drawing->add_vertex(e, previous, x, y);
        return vertex ? vertex->handle : 0;
    });
}

PXHANDLE pxPlineGetFirstVer(PXHANDLE polyline)
{
    return guarded(__func__, PXHANDLE{0}, [&]() -> PXHANDLE {
        Entity* e = engine().entity(polyline);
        if (!e || e->vertices.empty()) return 0;
        // The index is known here and is noted on the vertex. pxPlineGetNextVer() does the same
        // for the vertex it returns, so a walk carries the positions along.
        e->vertices.front()->position_hint = 0;
        return e->vertices.front()->handle;
    });
}

// The vertex passed in must still belong to the polyline, so a caller that deletes while walking
// has to fetch the next handle first.
PXHANDLE pxPlineGetNextVer(PXHANDLE polyline, PXHANDLE vertex)
{
    return guarded(__func__, PXHANDLE{0}, [&]() -> PXHANDLE {
        Entity* e = engine().entity(polyline);
        Vertex* v = engine().vertex(vertex);
        if (!e || !v || v->polyline != e) return 0;
        // For the last vertex this equals the number of vertices, which ends the walk with 0.
        const size_t next = Drawing::vertex_position(v) + 1;
        if (next >= e->vertices.size()) return 0;
        Vertex* following = e->vertices[next].get();
        following->position_hint = next;
        return following->handle;
    });
}

// The index counts from 0. Negative values are sorted out before the conversion to size_t, which
// would turn them into huge numbers.
PXHANDLE pxPlineGetVer(PXHANDLE polyline, int index)
{
    return guarded(__func__, PXHANDLE{0}, [&]() -> PXHANDLE {
        Entity* e = engine().entity(polyline);
        if (!e || index < 0 || static_cast<size_t>(index) >= e->vertices.size()) return 0;
        Vertex* vertex = e->vertices[static_cast<size_t>(index)].get();
        vertex->position_hint = static_cast<size_t>(index);
        return vertex->handle;
    });
}

PXBOOL pxPlineDeleteVer(PXHANDLE polyline, PXHANDLE vertex)
{
    return guarded(__func__, PXBOOL{0}, [&]() -> PXBOOL {
        Entity* e = engine().entity(polyline);
        Vertex* v = engine().vertex(vertex);
        if (!e || !v || v->polyline != e) return PX_FALSE;
        // The vertex pointer must not be used after this call. The owner test above guarantees
        // that the vertex is removed from the polyline the caller named.
        e->drawing->delete_vertex(v);
        return PX_TRUE;
    });
}

// Works in both directions: nonzero erases the entity, 0 brings it back. It therefore uses the
// plain lookup and not listed_entity(), which would hide the erased entity that is to be restored.
PXBOOL pxEntErase(PXHANDLE entity, PXBOOL erase)
{
    return guarded(__func__, PXBOOL{0}, [&]() -> PXBOOL {
        Entity* e = engine().entity(entity);
        return e && engine().set_erased(e, erase != 0);
    });
}

// Changes only the place in the stacking order. An erased entity is refused, so it has to be
// restored before it can be moved.
PXBOOL pxEntToTop(PXHANDLE entity)
{
    return guarded(__func__, PXBOOL{0}, [&]() -> PXBOOL {
        Entity* e = listed_entity(entity);
        if (!e) return PX_FALSE;
        e->drawing->to_top(e);
        return PX_TRUE;
    });
}

// Counterpart of pxEntToTop(), with the same refusal of erased entities.
PXBOOL pxEntToBottom(PXHANDLE entity)
{
    return guarded(__func__, PXBOOL{0}, [&]() -> PXBOOL {
        Entity* e = listed_entity(entity);
        if (!e) return PX_FALSE;
        e->drawing->to_bottom(e);
        return PX_TRUE;
    });
}

// Starts a walk through the block's order list, which pxBlockGetNextEnt() continues. An unknown
// block and an empty one both give 0.
PXHANDLE pxBlockGetFirstEnt(PXHANDLE block)
{
    return guarded(__func__, PXHANDLE{0}, [&]() -> PXHANDLE {
        Block* b = engine().block(block);
        if (!b || b->order.empty()) return 0;
        return b->order.front()->handle;
    });
}

PXHANDLE pxBlockGetNextEnt(PXHANDLE block, PXHANDLE entity)
{
    return guarded(__func__, PXHANDLE{0}, [&]() -> PXHANDLE {
        Entity* e = entity_of(engine().block(block), entity);
        // Erased entities are turned away before their position is used. A caller that erases
        // while walking must therefore fetch the next handle before erasing the current entity, or
        // the walk ends early.
        if (!e || e->erased) return 0;
        // The entity keeps its own iterator into the order list, so the step takes no search. It
        // follows the current order: moving an entity to the top or bottom during a walk changes
        // what comes next.
        const auto next = std::next(e->position);
        return next == e->block->order.end() ? 0 : (*next)->handle;
    });
}
