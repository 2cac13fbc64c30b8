/*
 * Describes the properties of drawing entities and table objects: for each id its value type,
 * default and, for handles, the kind of object referred to. Short builder functions fill constant
 * tables keyed by entity type or object kind. entity_spec() and table_spec() search them and
 * return a pointer to the entry or null, and default_value() turns an entry into a typed value.
 * Window text shares the entries of plain text, which works because shared_text_id() translates
 * its ids before the search.
 */
#include "property_specs.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <vector>

namespace planix {

namespace {

using Specs = std::vector<PropSpec>;

// The builders fill PropSpec by position, so its field order matters here. A default is held as a
// double whatever the type, and default_value() converts it back.
constexpr PropSpec f(int id, double def = 0) { return {id, PropType::Float, def, 0, false}; }
// Differs from f() only in setting the last field to true.
constexpr PropSpec fpos(int id, double def = 0) { return {id, PropType::Float, def, 0, true}; }
constexpr PropSpec i(int id, double def = 0) { return {id, PropType::Int, def, 0, false}; }
constexpr PropSpec b(int id, bool def = false) { return {id, PropType::Bool, def ? 1.0 : 0.0, 0, false}; }
constexpr PropSpec s(int id) { return {id, PropType::Str, 0, 0, false}; }
// The kind is one of the PX_OBJ_ codes that also key object_tables(), so a layer property carries
// PX_OBJ_LAYER. The numeric default is not used for handles.
constexpr PropSpec h(int id, int kind) { return {id, PropType::Handle, 0, kind, false}; }

// entity_spec() searches these before the table of the type, so an id listed here hides the same
// id in entity_tables().
const Specs common_entity{h(PX_PROP_ENT_LAYER, PX_OBJ_LAYER),
                          h(PX_PROP_ENT_LINETYPE, PX_OBJ_LINETYPE),
                          fpos(PX_PROP_ENT_LTSCALE, 1.0),
                          i(PX_PROP_ENT_LINEWIDTH),
                          b(PX_PROP_ENT_NOSNAP),
                          b(PX_PROP_ENT_HIDDEN),
                          f(PX_PROP_ENT_ELEV)};

const Specs text_props{h(PX_PROP_TEXT_STYLE, PX_OBJ_TEXTSTYLE),
                       s(PX_PROP_TEXT_STRING),
                       i(PX_PROP_TEXT_ALIGN),
                       f(PX_PROP_TEXT_ALIGNX),
                       f(PX_PROP_TEXT_ALIGNY),
                       fpos(PX_PROP_TEXT_HEIGHT, 1.0),
                       fpos(PX_PROP_TEXT_WIDTH, 1.0),
                       f(PX_PROP_TEXT_ROT),
                       f(PX_PROP_TEXT_OBLIQUE),
                       f(PX_PROP_TEXT_X),
                       f(PX_PROP_TEXT_Y),
                       f(PX_PROP_TEXT_X2),
                       f(PX_PROP_TEXT_Y2),
                       b(PX_PROP_TEXT_UPSIDEDOWN),
                       b(PX_PROP_TEXT_BACKWARD)};

// Takes its argument by value and appends to that copy, leaving text_props unchanged. For
// PX_ENT_TEXTWIN this gives one entry of its own followed by the 15 shared ones.
Specs with_text(Specs extra)
{
    extra.insert(extra.end(), text_props.begin(), text_props.end());
    return extra;
}

const std::map<int, Specs>& entity_tables()
{
    // Built on the first call by copying text_props, so that call must not come from the
    // initialisation of a global in another source file, where text_props may still be empty. The
    // map does not change afterwards, which keeps the pointers handed out by entity_spec() valid.
    static const std::map<int, Specs> tables{
        {PX_ENT_LINE,
         {f(PX_PROP_LINE_X0), f(PX_PROP_LINE_Y0), f(PX_PROP_LINE_Z0), f(PX_PROP_LINE_X1),
          f(PX_PROP_LINE_Y1), f(PX_PROP_LINE_Z1)}},
        {PX_ENT_POLYLINE,
         {i(PX_PROP_PLINE_FIT), b(PX_PROP_PLINE_CLOSED), b(PX_PROP_PLINE_FILLED),
          b(PX_PROP_PLINE_WIPEOUT)}},
        {PX_ENT_CIRCLE,
         {f(PX_PROP_CIRCLE_X), f(PX_PROP_CIRCLE_Y), fpos(PX_PROP_CIRCLE_R),
          b(PX_PROP_CIRCLE_FILLED)}},
        {PX_ENT_ARC,
         {f(PX_PROP_ARC_X), f(PX_PROP_ARC_Y), fpos(PX_PROP_ARC_R), f(PX_PROP_ARC_START),
          f(PX_PROP_ARC_SWEEP)}},
        {PX_ENT_BLOCKREF,
         {h(PX_PROP_INSERT_BLOCK, PX_OBJ_BLOCK), f(PX_PROP_INSERT_X), f(PX_PROP_INSERT_Y),
          f(PX_PROP_INSERT_SX, 1.0), f(PX_PROP_INSERT_SY, 1.0), f(PX_PROP_INSERT_ROT)}},
        {PX_ENT_POINT, {f(PX_PROP_POINT_X), f(PX_PROP_POINT_Y)}},
        {PX_ENT_ELLIPSE,
         {f(PX_PROP_ELLIPSE_X), f(PX_PROP_ELLIPSE_Y), fpos(PX_PROP_ELLIPSE_R1),
          fpos(PX_PROP_ELLIPSE_R2), f(PX_PROP_ELLIPSE_ROT), f(PX_PROP_ELLIPSE_START),
          f(PX_PROP_ELLIPSE_SWEEP)}},
        {PX_ENT_TEXT, text_props},
        {PX_ENT_TEXTWIN, with_text({b(PX_PROP_TEXTB_SKIP)})},
        {PX_ENT_MTEXT,
         {h(PX_PROP_MTEXT_STYLE, PX_OBJ_TEXTSTYLE), s(PX_PROP_MTEXT_STRING),
          f(PX_PROP_MTEXT_X), f(PX_PROP_MTEXT_Y), fpos(PX_PROP_MTEXT_WIDTH),
          i(PX_PROP_MTEXT_ALIGN), f(PX_PROP_MTEXT_ROT), fpos(PX_PROP_MTEXT_HEIGHT, 1.0),
          fpos(PX_PROP_MTEXT_SPACING, 1.0)}},
        {PX_ENT_XLINE,
         {f(PX_PROP_XLINE_X), f(PX_PROP_XLINE_Y), f(PX_PROP_XLINE_ANGLE),
          i(PX_PROP_XLINE_FLAGS)}},
        {PX_ENT_IMAGEREF,
         {h(PX_PROP_IMAGEREF_IMAGE, PX_OBJ_IMAGE), f(PX_PROP_IMAGEREF_X),
          f(PX_PROP_IMAGEREF_Y), fpos(PX_PROP_IMAGEREF_WIDTH), fpos(PX_PROP_IMAGEREF_HEIGHT),
          f(PX_PROP_IMAGEREF_ROT)}},
        {PX_ENT_RECT,
         {f(PX_PROP_RECT_X), f(PX_PROP_RECT_Y), fpos(PX_PROP_RECT_WIDTH),
          fpos(PX_PROP_RECT_HEIGHT), f(PX_PROP_RECT_ROT)}},
    };
    return tables;
}

const std::map<int, Specs>& object_tables()
{
    // An empty list marks a kind that is known but has no properties here; table_spec() answers
    // null for it just as for an unknown kind.
    static const std::map<int, Specs> tables{
        {PX_OBJ_LAYER,
         {h(PX_PROP_LAYER_LINETYPE, PX_OBJ_LINETYPE), i(PX_PROP_LAYER_LINEWEIGHT),
          b(PX_PROP_LAYER_LOCKED), b(PX_PROP_LAYER_NOPRINT), b(PX_PROP_LAYER_VISIBLE, true)}},
        {PX_OBJ_LINETYPE, {s(PX_PROP_LT_DESCR), i(PX_PROP_LT_ELEMINDEX)}},
        {PX_OBJ_TEXTSTYLE,
         {s(PX_PROP_STYLE_FONT), s(PX_PROP_STYLE_FONTFILE), fpos(PX_PROP_STYLE_HEIGHT),
          fpos(PX_PROP_STYLE_WIDTH, 1.0), f(PX_PROP_STYLE_OBLIQUE),
          b(PX_PROP_STYLE_UPSIDEDOWN), b(PX_PROP_STYLE_BACKWARD)}},
        {PX_OBJ_DIMSTYLE, {}},
        {PX_OBJ_BLOCK,
         {s(PX_PROP_BLOCK_DESCR), f(PX_PROP_BLOCK_BASEX), f(PX_PROP_BLOCK_BASEY),
          f(PX_PROP_BLOCK_BASEZ)}},
        {PX_OBJ_IMAGE, {}},
        {PX_OBJ_VIEW,
         {f(PX_PROP_VIEW_GRID_X0), f(PX_PROP_VIEW_GRID_Y0), fpos(PX_PROP_VIEW_GRID_DX, 10.0),
          fpos(PX_PROP_VIEW_GRID_DY, 10.0), f(PX_PROP_VIEW_X0, -100.0),
          f(PX_PROP_VIEW_Y0, -100.0), f(PX_PROP_VIEW_X1, 100.0), f(PX_PROP_VIEW_Y1, 100.0)}},
    };
    return tables;
}

// Returns a pointer into the table itself, not a copy, so it must not be used on a temporary list.
// If an id were listed twice, the first entry would win.
const PropSpec* find_in(const Specs& specs, int id)
{
    const auto found =
        std::find_if(specs.begin(), specs.end(), [id](const PropSpec& p) { return p.id == id; });
    return found == specs.end() ? nullptr : &*found;
}

}  // namespace

// A common property is found even when the entity type is unknown; other ids then give null. For
// window text the returned entry carries the shared id: asking for PX_PROP_TEXTB_X yields the
// entry whose id is PX_PROP_TEXT_X.
const PropSpec* entity_spec(int entity_type, int id)
{
    if (const PropSpec* spec = find_in(common_entity, id)) return spec;
    const auto table = entity_tables().find(entity_type);
    if (table == entity_tables().end()) return nullptr;
    return find_in(table->second, shared_text_id(entity_type, id));
}

const PropSpec* table_spec(int kind, int id)
{
    const auto table = object_tables().find(kind);
    return table == object_tables().end() ? nullptr : find_in(table->second, id);
}

// Leaves ids of other entity types untouched. Two window-text ids, PX_PROP_TEXTB_TEXT and
// PX_PROP_TEXTB_STRING, lead to the same string property. An id without a counterpart, such as
// PX_PROP_TEXTB_SKIP, passes through and is found in the type's own entry.
int shared_text_id(int entity_type, int id)
{
    if (entity_type != PX_ENT_TEXTWIN) return id;
    switch (id) {
    case PX_PROP_TEXTB_STYLE: return PX_PROP_TEXT_STYLE;
    case PX_PROP_TEXTB_TEXT:
    case PX_PROP_TEXTB_STRING: return PX_PROP_TEXT_STRING;
    case PX_PROP_TEXTB_ALIGN: return PX_PROP_TEXT_ALIGN;
    case PX_PROP_TEXTB_X: return PX_PROP_TEXT_X;
    case PX_PROP_TEXTB_Y: return PX_PROP_TEXT_Y;
    case PX_PROP_TEXTB_HEIGHT: return PX_PROP_TEXT_HEIGHT;
    case PX_PROP_TEXTB_WIDTH: return PX_PROP_TEXT_WIDTH;
    case PX_PROP_TEXTB_ROT: return PX_PROP_TEXT_ROT;
    default: return id;
    }
}

// Accepts what multi-line text accepts and two codes more, so a code valid here may still be
// refused for PX_ENT_MTEXT.
bool valid_text_alignment(int64_t code)
{
    return valid_mtext_alignment(code) || code == PX_ALIGN_ALIGNED || code == PX_ALIGN_FIT;
}

// Relies on the codes from PX_ALIGN_BL to PX_ALIGN_TR being consecutive. The 64-bit parameter lets
// a huge value be refused as it is, before any narrowing could wrap it into the range.
bool valid_mtext_alignment(int64_t code) { return code >= PX_ALIGN_BL && code <= PX_ALIGN_TR; }

Value default_value(const PropSpec& spec)
{
    switch (spec.type) {
    // The cast makes the value an integer; without it the result would hold a double, as for
    // Float.
    case PropType::Int: return static_cast<int64_t>(spec.default_number);
    case PropType::Float: return spec.default_number;
    // Reverses b(): a default of true is stored as 1.0 and comes back as true, as for
    // PX_PROP_LAYER_VISIBLE.
    case PropType::Bool: return spec.default_number != 0;
    case PropType::Str: return std::string();
    case PropType::Handle: return HandleValue{};
    }
    // Reached only if the type holds a number outside the cases above.
    return {};
}

}  // namespace planix
