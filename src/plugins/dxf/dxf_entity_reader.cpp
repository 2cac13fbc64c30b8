/*
 * Reads the entity records of a block or of the ENTITIES section by moving the drawing's cursor
 * through the pairs. read_entities looks up a parser by the name in each code-0 pair; the parser
 * consumes the groups and stops on the next code-0 pair without consuming it. Each group is
 * offered to common_group first and to own_group only if refused. POLYLINE, VERTEX and SEQEND
 * records are tied together by current_polyline. A false result means that the pairs ran out
 * before the closing record.
 */
#include "plugins/dxf/dxf_drawing.h"
#include "plugins/dxf/dxf_entity_groups.h"
#include "plugins/dxf/dxf_sections.h"
#include "plugins/dxf/dxf_values.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

namespace kestrel {

namespace {

// The groups every entity shares; false for any other group.
bool common_group(CDxfDrawing& d, CDxfEntity& e, const DxfPair& p)
{
    switch (p.code) {
    case 5:
        e.handle = p.handle();
        // Tracks the highest handle read so far in the drawing.
        d.handle_max = std::max(d.handle_max, e.handle);
        break;
    case 6:
        // An unknown name keeps the linetype already set, which is ByLayer at the start.
        if (const CDxfLtype* linetype = d.linetypes.find(name_text(d.text(p))))
            e.linetype = linetype;
        break;
    case 8: e.layer = d.layer_for(name_text(d.text(p))); break;
    case 39: e.thickness = p.real(); break;
    case 48: {
        const double scale = p.real();
        // A scale of 0 or 1000 is ignored and the earlier value stays.
        if (scale > 0.0 && scale < 1000.0)
            e.linetype_scale = scale;
        break;
    }
    case 60: e.invisible = p.integer() != 0; break;
    case 62: {
        const int colour = p.integer();
        // Values outside 0 to 256, such as -7, are ignored.
        if (colour >= 0 && colour <= 256)
            e.colour = colour;
        break;
    }
    case 210: e.extrusion.x = p.real(); break;
    case 220: e.extrusion.y = p.real(); break;
    case 230: e.extrusion.z = p.real(); break;
    case 330: e.owner = d.find_block(p.handle()); break;
    case 370: {
        const int lineweight = p.integer();
        if (lineweight >= -3 && lineweight <= 9999)
            e.lineweight = lineweight;
        break;
    }
    case 420: e.true_colour = bgr_from_rgb(p.integer()); break;
    // Recognised but not stored; returning true keeps them away from own_group.
    case 67:
    case 430:
    case 440: break;
    default: return false;
    }
    return true;
}

// An entity is stored in the block being defined, else in the block that
// owns it, else in model space.
void store(CDxfDrawing& d, std::unique_ptr<CDxfEntity> e)
{
    // Covers a record without common groups or with a zero handle.
    if (e->handle == 0)
        e->handle = d.next_handle();
    CDxfBlock* block = d.current_block ? d.current_block : e->owner ? e->owner : d.model_space;
    block->entities.append(e.release());
}

// Overload resolution prefers the exact pointer type, so only a POLYLINE becomes current.
void after_store(CDxfDrawing&, CDxfEntity*) {}
void after_store(CDxfDrawing& d, CDxfEntPolyline* polyline)
{
    d.current_polyline = polyline;
}

// Moves the cursor to the next pair; false when it is a code-0 pair or the
// pairs ran out.
bool next_group(CDxfDrawing& d)
{
    // On entry the cursor is on the record's own code-0 pair, so the first call reaches its first
    // group.
    d.cursor = DxfPairList::next(d.cursor);
    return d.cursor && d.cursor->code != 0;
}

template <class E>
bool read_entity(CDxfDrawing& d)
{
    auto e = std::make_unique<E>();
    e->layer = d.layer0;
    e->linetype = d.ltype_bylayer;
    EntityScratch scratch;
    bool common_seen = false;
    while (next_group(d)) {
        const DxfPair& p = *d.cursor;
        if (common_group(d, *e, p)) {
            // If the first common group gave no handle, one is assigned now; a later group 5 still
            // replaces it.
            if (!common_seen && e->handle == 0)
                e->handle = d.next_handle();
            common_seen = true;
        } else {
            own_group(d, *e, p, scratch);
        }
    }
    // A record cut off by the end of the pairs is discarded with its unique_ptr.
    if (!d.cursor)
        return false;
    finish(d, *e, scratch);
    // Taken before the move, which leaves e empty.
    E* stored = e.get();
    store(d, std::move(e));
    after_store(d, stored);
    return true;
}

// A VERTEX belongs to the current polyline, or is dropped when there is none.
bool read_vertex(CDxfDrawing& d)
{
    auto vertex = std::make_unique<CVertex>();
    while (next_group(d))
        vertex_group(*vertex, *d.cursor);
    if (!d.cursor)
        return false;
    if (d.current_polyline)
        d.current_polyline->vertices.append(vertex.release());
    return true;
}

bool read_seqend(CDxfDrawing& d)
{
    // The groups of SEQEND carry nothing that is kept.
    while (next_group(d)) {
    }
    if (!d.cursor)
        return false;
    d.current_polyline = nullptr;
    return true;
}

// Entities that are not read: passed over up to the next code-0 pair.
bool skip_entity(CDxfDrawing& d)
{
    while (next_group(d)) {
    }
    return d.cursor != nullptr;
}

using EntityParser = bool (*)(CDxfDrawing&);

// The size must equal the number of rows. A spare element would pair an empty name with a null
// parser, which an empty record name would match.
constexpr std::array<std::pair<std::string_view, EntityParser>, 19> kEntityParsers = {{
    {"LINE", &read_entity<CDxfEntLine>},
    {"LWPOLYLINE", &read_entity<CDxfEntLWPolyline>},
    {"TEXT", &read_entity<CDxfEntText>},
    {"VERTEX", &read_vertex},
    {"INSERT", &read_entity<CDxfEntInsert>},
    {"ARC", &read_entity<CDxfEntArc>},
    {"CIRCLE", &read_entity<CDxfEntCircle>},
    {"POLYLINE", &read_entity<CDxfEntPolyline>},
    {"SEQEND", &read_seqend},
    {"MTEXT", &read_entity<CDxfEntMText>},
    {"POINT", &read_entity<CDxfEntPoint>},
    {"SOLID", &read_entity<CDxfEntSolid>},
    {"ELLIPSE", &read_entity<CDxfEntEllipse>},
    {"3DFACE", &read_entity<CDxfEnt3dFace>},
    {"TRACE", &read_entity<CDxfEntTrace>},
    {"XLINE", &read_entity<CDxfEntXline>},
    {"RAY", &read_entity<CDxfEntRay>},
    {"VIEWPORT", &read_entity<CDxfEntViewport>},
    {"WIPEOUT", &read_entity<CDxfEntWipeout>},
}};

EntityParser entity_parser(std::string_view name)
{
    for (const auto& [entity, parser] : kEntityParsers)
        if (entity == name)
            return parser;
    // Never null, so the caller can call the result directly.
    return &skip_entity;
}

} // namespace

bool read_entities(CDxfDrawing& drawing)
{
    while (drawing.cursor) {
        const DxfPair& pair = *drawing.cursor;
        // Groups ahead of the first record are passed over.
        if (pair.code != 0) {
            drawing.cursor = DxfPairList::next(drawing.cursor);
            continue;
        }
        const std::string_view name = pair.value();
        // The cursor stays on the closing pair for the caller to examine.
        if (name == "ENDBLK" || name == "ENDSEC")
            return true;
        if (!entity_parser(name)(drawing))
            return false;
    }
    return false;
}

bool read_entities_section(CDxfDrawing& drawing)
{
    // Outside a block definition, so that store() falls back to the owner or model space.
    drawing.current_block = nullptr;
    while (read_entities(drawing)) {
        if (drawing.cursor->is(0, "ENDSEC"))
            return true;
        drawing.cursor = DxfPairList::next(drawing.cursor); // a stray ENDBLK
    }
    return false;
}

} // namespace kestrel
