// Properties of entities and polyline vertices.
#include "colour_properties.h"
#include "engine.h"
#include "property_specs.h"

#include <cmath>

namespace planix {

namespace {

// Which of an entity's two colours a property addresses, and in which form it reads or writes that
// colour.
struct ColourProp {
    bool second;
    ColourRole role;
};

// An empty result means the property is no colour, and the callers then go on to the entity's
// property spec.
std::optional<ColourProp> entity_colour_prop(int prop)
{
    switch (prop) {
    case PX_PROP_ENT_COLOR: return ColourProp{false, ColourRole::Text};
    case PX_PROP_ENT_COLOR_BYLAYER: return ColourProp{false, ColourRole::ByLayer};
    case PX_PROP_ENT_COLOR_BYBLOCK: return ColourProp{false, ColourRole::ByBlock};
    case PX_PROP_ENT_COLOR_ACI: return ColourProp{false, ColourRole::Index};
    case PX_PROP_ENT_COLOR_RGB: return ColourProp{false, ColourRole::Rgb};
    case PX_PROP_ENT_COLOR2_BYLAYER: return ColourProp{true, ColourRole::ByLayer};
    case PX_PROP_ENT_COLOR2_BYBLOCK: return ColourProp{true, ColourRole::ByBlock};
    case PX_PROP_ENT_COLOR2_ACI: return ColourProp{true, ColourRole::Index};
    case PX_PROP_ENT_COLOR2_RGB: return ColourProp{true, ColourRole::Rgb};
    default: return std::nullopt;
    }
}

// The colour a ByLayer entity takes from its layer. Palette entry 7 stands in when no layer is
// stored or the handle finds none, and it is also the fallback passed on for the layer's own
// colour.
uint32_t layer_rgb(const Engine& engine, const Entity* entity, bool second)
{
    const Value* stored = entity->props.find(PX_PROP_ENT_LAYER);
    const auto* layer = stored ? static_cast<const Layer*>(engine.table_object(
                                     std::get<HandleValue>(*stored).handle, PX_OBJ_LAYER))
                               : nullptr;
    if (!layer) return palette_rgb(7);
    return colour_rgb(second ? layer->colour2 : layer->colour, palette_rgb(7));
}

// Shoelace area of the vertices joined by straight segments.
double polyline_area(const Entity* polyline)
{
    const auto& vertices = polyline->vertices;
    double twice = 0;
    // The modulo joins the last vertex to the first whether or not the polyline is flagged closed.
    // For (0,0), (4,0), (4,3) the terms are 0, 12 and 0, so the area is 6; fabs drops the sign
    // that a clockwise order gives. Without vertices the loop does not run and the area is 0.
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& a = *vertices[i];
        const Vertex& b = *vertices[(i + 1) % vertices.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2;
}

// Looks only at what is stored and not at the spec's default, so the caller supplies the value for
// a missing or non-numeric entry.
double stored_float(const Entity* entity, int prop, double fallback)
{
    const Value* stored = entity->props.find(prop);
    return stored ? value_as_float(*stored).value_or(fallback) : fallback;
}

// Values worked out from the entity's fields and other properties instead of being looked up under
// prop. An empty result sends get_entity_property on to colours and stored values.
std::optional<Value> derived_property(Engine& engine, Entity* entity, int prop)
{
    const int type = entity->type;
    switch (prop) {
    case PX_PROP_ENT_ID: return Value(entity->id);
    case PX_PROP_ENT_TYPE: return Value(static_cast<int64_t>(type));
    case PX_PROP_ENT_ERASED: return Value(entity->erased);
    case PX_PROP_ENT_SELECTED: return Value(entity->selected);
    case PX_PROP_ENT_BLOCK: return Value(HandleValue{entity->block->handle});
    default: break;
    }
    if (type == PX_ENT_POLYLINE && prop == PX_PROP_PLINE_NVER)
        return Value(static_cast<int64_t>(entity->vertices.size()));
    if (type == PX_ENT_POLYLINE && prop == PX_PROP_PLINE_AREA) return Value(polyline_area(entity));
    if (type == PX_ENT_RECT && prop == PX_PROP_RECT_AREA)
        return Value(stored_float(entity, PX_PROP_RECT_WIDTH, 0)
                     * stored_float(entity, PX_PROP_RECT_HEIGHT, 0));
    // The sum is not wrapped to one turn: start 6 and sweep 1 give 7.
    if (type == PX_ENT_ARC && prop == PX_PROP_ARC_END)
        return Value(stored_float(entity, PX_PROP_ARC_START, 0)
                     + stored_float(entity, PX_PROP_ARC_SWEEP, 0));
    if ((type == PX_ENT_TEXT || type == PX_ENT_TEXTWIN) && prop == PX_PROP_TEXT_EXTENT)
        return Value(engine.text_extent(entity));
    return std::nullopt;
}

// Converts a value to the form the spec asks for, or returns nothing when it must be refused.
// Nothing is stored here, so a refused put leaves the entity as it was.
std::optional<Value> checked_value(Engine& engine, Entity* entity, const PropSpec& spec,
                                   const Value& value)
{
    if (spec.type == PropType::Handle) {
        auto reference = resolve_reference(engine, entity->drawing, spec.target_kind, value);
        // A block must not contain itself, directly or through others. If block A holds a
        // reference to B, a reference inside B may not be pointed at A.
        if (reference && spec.id == PX_PROP_INSERT_BLOCK
            && entity->drawing->block_reaches(engine.block(std::get<HandleValue>(*reference).handle),
                                              entity->block))
            return std::nullopt;
        return reference;
    }
    auto converted = value_for_type(value, spec.type);
    if (!converted) return std::nullopt;
    // The result of value_as_float is used unchecked, so non_negative belongs only on specs whose
    // type converts to a number.
    if (spec.non_negative && *value_as_float(*converted) < 0) return std::nullopt;
    if (spec.id == PX_PROP_TEXT_ALIGN && !valid_text_alignment(std::get<int64_t>(*converted)))
        return std::nullopt;
    if (spec.id == PX_PROP_MTEXT_ALIGN && !valid_mtext_alignment(std::get<int64_t>(*converted)))
        return std::nullopt;
    return converted;
}

// Takes the id only as hexadecimal text; other value types and unreadable text are refused before
// the drawing is asked to change it.
bool put_entity_id(Entity* entity, const Value& value)
{
    const auto* text = std::get_if<std::string>(&value);
    const auto id = text ? parse_hex(*text) : std::nullopt;
    return id && entity->drawing->change_entity_id(entity, *id);
}

}  // namespace

// Derived values come first, then colours, then the stored value, and last the spec's default. The
// result is empty when the entity's kind does not have the property.
std::optional<Value> get_entity_property(Engine& engine, Entity* entity, int prop)
{
    if (auto derived = derived_property(engine, entity, prop)) return derived;
    if (auto colour = entity_colour_prop(prop)) {
        return get_colour(colour->second ? entity->colour2 : entity->colour, colour->role,
                          layer_rgb(engine, entity, colour->second));
    }
    const PropSpec* spec = entity_spec(entity->type, prop);
    if (!spec) return std::nullopt;
    // put_entity_property stores under the same mapped id; the two must agree or a written value
    // would not be found again.
    const Value* stored = entity->props.find(shared_text_id(entity->type, prop));
    return stored ? *stored : default_value(*spec);
}

// Returns false when the value is refused. Writing the value already in force returns true but
// raises no event.
bool put_entity_property(Engine& engine, Entity* entity, int prop, const Value& value)
{
    if (prop == PX_PROP_ENT_ERASED) {
        const auto erased = value_for_type(value, PropType::Bool);
        return erased && engine.set_erased(entity, std::get<bool>(*erased));
    }
    if (prop == PX_PROP_ENT_ID) {
        const int64_t old_id = entity->id;
        if (!put_entity_id(entity, value)) return false;
        if (entity->id != old_id) engine.raise_property_changed(entity, prop);
        return true;
    }
    if (auto colour = entity_colour_prop(prop)) {
        Colour& target = colour->second ? entity->colour2 : entity->colour;
        const auto changed = put_colour(target, colour->role, value);
        if (!changed) return false;
        if (*changed == target) return true;
        target = *changed;
        engine.raise_property_changed(entity, prop);
        return true;
    }
    const PropSpec* spec = entity_spec(entity->type, prop);
    if (!spec) return false;
    const auto checked = checked_value(engine, entity, *spec, value);
    if (!checked) return false;
    // Compared with the effective value, so writing a default to an entity that stores nothing
    // leaves its props untouched.
    if (*checked == *get_entity_property(engine, entity, prop)) return true;
    entity->props.put(shared_text_id(entity->type, prop), *checked);
    engine.raise_property_changed(entity, prop);
    return true;
}

namespace {

// A template so that a const vertex yields a const pointer for reading and a plain one yields a
// pointer for writing, from one list of fields.
template <class V>
auto vertex_field(V* vertex, int prop) -> decltype(&vertex->x)
{
    switch (prop) {
    case PX_PROP_VER_X: return &vertex->x;
    case PX_PROP_VER_Y: return &vertex->y;
    case PX_PROP_VER_Z: return &vertex->z;
    case PX_PROP_VER_WIDTH0: return &vertex->width0;
    case PX_PROP_VER_WIDTH1: return &vertex->width1;
    case PX_PROP_VER_BULGE: return &vertex->bulge;
    default: return nullptr;
    }
}

}  // namespace

std::optional<Value> get_vertex_property(const Vertex* vertex, int prop)
{
    const double* field = vertex_field(vertex, prop);
    return field ? std::optional<Value>(*field) : std::nullopt;
}

// Raises no event itself. Negative widths are refused, while a negative bulge is valid and bends
// the segment clockwise.
bool put_vertex_property(Vertex* vertex, int prop, const Value& value)
{
    double* field = vertex_field(vertex, prop);
    const auto number = value_for_type(value, PropType::Float);
    if (!field || !number) return false;
    const double v = std::get<double>(*number);
    if ((prop == PX_PROP_VER_WIDTH0 || prop == PX_PROP_VER_WIDTH1) && v < 0) return false;
    *field = v;
    return true;
}

}  // namespace planix
