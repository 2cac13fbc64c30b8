// Properties of table objects (layers, linetypes, text styles, dimension
// styles, blocks, images, views) and of drawings.
#include "colour_properties.h"
#include "engine.h"
#include "property_specs.h"

#include <cmath>
#include <numeric>

namespace planix {

namespace {

// Images and views have no handle text property and yield 0.
int handle_text_prop(int kind)
{
    switch (kind) {
    case PX_OBJ_LAYER: return PX_PROP_LAYER_HANDLE;
    case PX_OBJ_LINETYPE: return PX_PROP_LT_HANDLE;
    case PX_OBJ_TEXTSTYLE: return PX_PROP_STYLE_HANDLE;
    case PX_OBJ_DIMSTYLE: return PX_PROP_DIMSTYLE_HANDLE;
    case PX_OBJ_BLOCK: return PX_PROP_BLOCK_HANDLE;
    default: return 0;
    }
}

// Views have no name property here and yield 0.
int name_prop(int kind)
{
    switch (kind) {
    case PX_OBJ_LAYER: return PX_PROP_LAYER_NAME;
    case PX_OBJ_LINETYPE: return PX_PROP_LT_NAME;
    case PX_OBJ_TEXTSTYLE: return PX_PROP_STYLE_NAME;
    case PX_OBJ_DIMSTYLE: return PX_PROP_DIMSTYLE_NAME;
    case PX_OBJ_BLOCK: return PX_PROP_BLOCK_NAME;
    case PX_OBJ_IMAGE: return PX_PROP_IMAGE_NAME;
    default: return 0;
    }
}

// Splits a layer colour property into two choices: which of the layer's two colours it addresses,
// and whether it is seen as a palette index or as RGB.
struct LayerColourProp {
    bool second;
    ColourRole role;
};

std::optional<LayerColourProp> layer_colour_prop(int prop)
{
    switch (prop) {
    case PX_PROP_LAYER_COLOR: return LayerColourProp{false, ColourRole::Index};
    case PX_PROP_LAYER_COLOR_RGB: return LayerColourProp{false, ColourRole::Rgb};
    case PX_PROP_LAYER_COLOR2: return LayerColourProp{true, ColourRole::Index};
    case PX_PROP_LAYER_COLOR2_RGB: return LayerColourProp{true, ColourRole::Rgb};
    default: return std::nullopt;
    }
}

std::optional<Value> linetype_property(const Linetype* linetype, int prop)
{
    const Drawing* drawing = linetype->drawing;
    switch (prop) {
    case PX_PROP_LT_PATTERN: return Value(linetype->pattern);
    // Compares with the drawing's own object, so the name plays no part.
    case PX_PROP_LT_ISBYLAYER: return Value(linetype == drawing->by_layer);
    case PX_PROP_LT_ISBYBLOCK: return Value(linetype == drawing->by_block);
    case PX_PROP_LT_NELEM: return Value(static_cast<int64_t>(linetype->dashes.size()));
    // Gaps are stored as negative lengths, so absolute values are summed: 0.5, -0.25, 0 gives
    // 0.75.
    case PX_PROP_LT_PATLEN:
        return Value(std::accumulate(linetype->dashes.begin(), linetype->dashes.end(), 0.0,
                                     [](double sum, double d) { return sum + std::fabs(d); }));
    // Reads the element that PX_PROP_LT_ELEMINDEX selects, so a caller puts the index first and
    // then asks for the length. Without a stored index it is element 0; an index outside the
    // dashes gives no value.
    case PX_PROP_LT_ELEMLEN: {
        const Value* index = linetype->props.find(PX_PROP_LT_ELEMINDEX);
        const int64_t i = index ? std::get<int64_t>(*index) : 0;
        if (i < 0 || static_cast<size_t>(i) >= linetype->dashes.size()) return std::nullopt;
        return Value(linetype->dashes[static_cast<size_t>(i)]);
    }
    default: return std::nullopt;
    }
}

// Gives 0 when the drawing has no background stored, when the stored value is no text, or when the
// text does not parse as a colour.
uint32_t background_rgb(const Drawing* drawing)
{
    const Value* stored = drawing->props.find(PX_PROP_DRW_BKCOLOR);
    const auto* text = stored ? std::get_if<std::string>(stored) : nullptr;
    const auto colour = text ? parse_colour(*text) : std::nullopt;
    return colour ? colour_rgb(*colour, palette_rgb(7)) : 0;
}

// Values that follow from the object itself rather than from a stored value.
std::optional<Value> derived_object_property(TableObject* object, int prop)
{
    const Drawing* drawing = object->drawing;
    if (prop == PX_PROP_OBJ_DELETED) return Value(false);
    if (prop == PX_PROP_OBJ_DRAWING) return Value(HandleValue{drawing->handle});
    // The number is kept as an integer and written as hexadecimal text only on reading; 0, meaning
    // none, reads as an empty text.
    if (prop == handle_text_prop(object->kind))
        return Value(object->handle_number ? hex_text(object->handle_number) : std::string());
    if (prop == name_prop(object->kind)) return Value(object->name);
    switch (object->kind) {
    case PX_OBJ_LINETYPE: return linetype_property(static_cast<Linetype*>(object), prop);
    case PX_OBJ_TEXTSTYLE:
        if (prop == PX_PROP_STYLE_ISSTANDARD) return Value(object == drawing->standard_style);
        return std::nullopt;
    case PX_OBJ_BLOCK: {
        const auto* block = static_cast<Block*>(object);
        if (prop == PX_PROP_BLOCK_USER) return Value(block->user);
        // Counts the listed entities only, since erased ones are no longer in order.
        if (prop == PX_PROP_BLOCK_NENT) return Value(static_cast<int64_t>(block->order.size()));
        return std::nullopt;
    }
    case PX_OBJ_IMAGE: {
        const auto* image = static_cast<Image*>(object);
        if (prop == PX_PROP_IMAGE_FILE) return Value(image->file);
        if (prop == PX_PROP_IMAGE_WIDTH) return Value(static_cast<int64_t>(image->picture.width()));
        if (prop == PX_PROP_IMAGE_HEIGHT)
            return Value(static_cast<int64_t>(image->picture.height()));
        return std::nullopt;
    }
    case PX_OBJ_VIEW: {
        const auto* view = static_cast<View*>(object);
        if (prop == PX_PROP_VIEW_BLOCK) return Value(HandleValue{view->block->handle});
        // The background belongs to the drawing, so each of its views reports the same colour.
        if (prop == PX_PROP_VIEW_BKCOLOR) return Value(static_cast<int64_t>(background_rgb(drawing)));
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

// Asks the getter whether it has a value, which spares a second list of read-only properties: a
// value added to derived_object_property is refused on writing without further work. Handle text,
// name and pattern are excepted because put_object_property has a way to write them.
bool is_derived(TableObject* object, int prop)
{
    return prop != handle_text_prop(object->kind) && prop != name_prop(object->kind)
           && prop != PX_PROP_LT_PATTERN && derived_object_property(object, prop).has_value();
}

bool put_handle_text(TableObject* object, const Value& value)
{
    const auto* text = std::get_if<std::string>(&value);
    if (!text) return false;
    // An empty text takes the handle number away, the reverse of how a number of 0 is read.
    if (text->empty()) {
        object->drawing->set_handle_number(object, 0);
        return true;
    }
    const auto number = parse_hex(*text);
    // 0 is reserved for "none", so the text "0" is refused and does not clear the number; "1F"
    // sets 31.
    if (!number || *number == 0) return false;
    object->drawing->set_handle_number(object, *number);
    object->drawing->note_handle(*number);
    return true;
}

bool put_name(TableObject* object, const Value& value)
{
    const auto* text = std::get_if<std::string>(&value);
    if (!text || text->empty()) return false;
    const TableObject* holder = object->drawing->find_by_name(object->kind, *text);
    // Names are unique within a kind. Finding the object itself is no clash, so putting the name
    // it already has succeeds.
    if (holder && holder != object) return false;
    object->drawing->rename(object, *text);
    return true;
}

// A negative palette number (files mark a switched-off layer so) counts as
// its absolute value: visibility is a property of its own.
Value without_sign(const Value& value)
{
    // -3 becomes 3; a value that is not an integer passes through unchanged.
    const auto* number = std::get_if<int64_t>(&value);
    return number && *number < 0 ? Value(-*number) : value;
}

bool put_layer_colour(Layer* layer, LayerColourProp prop, const Value& value)
{
    Colour& target = prop.second ? layer->colour2 : layer->colour;
    // Only the palette index loses its sign; an RGB value is handed on as given. The layer's
    // colour is assigned after the checks, so a refused value leaves the old one in place.
    const auto colour = put_colour(target, prop.role,
                                   prop.role == ColourRole::Index ? without_sign(value) : value);
    if (!colour || !is_plain_colour(*colour)) return false;
    target = *colour;
    return true;
}

bool put_pattern(Linetype* linetype, const Value& value)
{
    const auto* text = std::get_if<std::string>(&value);
    if (!text) return false;
    // Any text is accepted. One without numbers leaves no dashes, so the element count and the
    // pattern length both read as 0.
    linetype->set_pattern(*text);
    return true;
}

}  // namespace

// Looks in a fixed order: values derived from the object, the layer's colour members, the stored
// values, and last the default of the property's spec. Because derived values come first, a stored
// value with the same id would stay hidden. No value at all means that the kind does not know the
// property, or that nothing was ever put for it.
std::optional<Value> get_object_property(Engine&, TableObject* object, int prop)
{
    if (auto derived = derived_object_property(object, prop)) return derived;
    if (object->kind == PX_OBJ_LAYER) {
        if (auto colour = layer_colour_prop(prop)) {
            const auto* layer = static_cast<Layer*>(object);
            return get_colour(colour->second ? layer->colour2 : layer->colour, colour->role,
                              palette_rgb(7));
        }
    }
    const Value* stored = object->props.find(prop);
    if (stored) return *stored;
    const PropSpec* known = table_spec(object->kind, prop);
    if (known) return default_value(*known);
    return std::nullopt;
}

// The properties with their own rules come first, then read-only ones are refused, and what is
// left is checked against the spec of the object's kind. False means that the value was not taken.
bool put_object_property(Engine& engine, TableObject* object, int prop, const Value& value)
{
    if (prop == handle_text_prop(object->kind)) return put_handle_text(object, value);
    if (prop == name_prop(object->kind)) return put_name(object, value);
    if (object->kind == PX_OBJ_LINETYPE && prop == PX_PROP_LT_PATTERN)
        return put_pattern(static_cast<Linetype*>(object), value);
    // Has to precede the view's catch-all below, which would otherwise store a value that reading
    // never shows.
    if (is_derived(object, prop)) return false;
    if (object->kind == PX_OBJ_LAYER) {
        if (auto colour = layer_colour_prop(prop))
            return put_layer_colour(static_cast<Layer*>(object), *colour, value);
    }
    const PropSpec* spec = table_spec(object->kind, prop);
    if (!spec) {
        // A view keeps every further setting as it is put.
        if (object->kind != PX_OBJ_VIEW) return false;
        object->props.put(prop, value);
        return true;
    }
    // A handle must resolve to an object of the kind that the spec names; other values are
    // converted to the spec's type.
    std::optional<Value> checked =
        spec->type == PropType::Handle
            ? resolve_reference(engine, object->drawing, spec->target_kind, value)
            : value_for_type(value, spec->type);
    // The sign is tested on the converted value. The dereference relies on non_negative being set
    // only for types that value_as_float can read.
    if (!checked || (spec->non_negative && *value_as_float(*checked) < 0)) return false;
    // Stores the converted value, not the one passed in, so what is read back has the type of the
    // spec.
    object->props.put(prop, *checked);
    return true;
}

namespace {

// Serves two ends: reading turns the object into its handle, and writing refuses the properties
// listed here, apart from the current layer and text style. A new case therefore becomes readable
// and write-protected at once.
const Object* built_in_object(const Drawing* drawing, int prop)
{
    switch (prop) {
    case PX_PROP_DRW_LAYER: return drawing->current_layer;
    case PX_PROP_DRW_TEXTSTYLE: return drawing->current_style;
    case PX_PROP_DRW_VIEW:
    case PX_PROP_DRW_MODEL_VIEW: return drawing->model_view;
    case PX_PROP_DRW_LAYER0: return drawing->layer0;
    case PX_PROP_DRW_LT_CONTINUOUS: return drawing->continuous;
    case PX_PROP_DRW_LT_BYLAYER: return drawing->by_layer;
    case PX_PROP_DRW_LT_BYBLOCK: return drawing->by_block;
    case PX_PROP_DRW_STYLE_STANDARD: return drawing->standard_style;
    case PX_PROP_DRW_DIMSTYLE_STANDARD: return drawing->standard_dim_style;
    case PX_PROP_DRW_PAPER_BLOCK: return drawing->paper_block;
    case PX_PROP_DRW_MODEL_BLOCK: return drawing->model_block;
    default: return nullptr;
    }
}

}  // namespace

std::optional<Value> get_drawing_property(Drawing* drawing, int prop)
{
    if (const Object* object = built_in_object(drawing, prop))
        return Value(HandleValue{object->handle});
    // The next handle is asked of the drawing each time, so it is never looked up among the stored
    // values.
    if (prop == PX_PROP_DRW_HANDSEED) return Value(drawing->next_handle());
    const Value* stored = drawing->props.find(prop);
    // Unlike table objects, drawings have no defaults here: a property that was never put has no
    // value.
    return stored ? std::optional<Value>(*stored) : std::nullopt;
}

bool put_drawing_property(Engine& engine, Drawing* drawing, int prop, const Value& value)
{
    // Must stand before the built_in_object test, which knows these two as well and would refuse
    // them.
    if (prop == PX_PROP_DRW_LAYER || prop == PX_PROP_DRW_TEXTSTYLE) {
        const int kind = prop == PX_PROP_DRW_LAYER ? PX_OBJ_LAYER : PX_OBJ_TEXTSTYLE;
        const auto reference = resolve_reference(engine, drawing, kind, value);
        if (!reference) return false;
        // The reference was resolved for this same kind, so the object found can be cast to it
        // below.
        auto* object = engine.table_object(std::get<HandleValue>(*reference).handle, kind);
        if (kind == PX_OBJ_LAYER)
            drawing->current_layer = static_cast<Layer*>(object);
        else
            drawing->current_style = object;
        return true;
    }
    if (built_in_object(drawing, prop)) return false;
    if (prop == PX_PROP_DRW_HANDSEED) {
        const auto* text = std::get_if<std::string>(&value);
        const auto as_int = value_for_type(value, PropType::Int);
        // A text is read as hexadecimal and a number as it is: the text "10" means 16, the integer
        // 10 means 10.
        const std::optional<int64_t> number =
            text ? parse_hex(*text)
                 : (as_int ? std::optional<int64_t>(std::get<int64_t>(*as_int)) : std::nullopt);
        // The drawing has the last word and may turn the number down.
        return number && drawing->set_next_handle(*number);
    }
    // Other properties are kept without a check of id or type, which is why background_rgb has to
    // cope with a value that is no text.
    drawing->props.put(prop, value);
    return true;
}

}  // namespace planix
