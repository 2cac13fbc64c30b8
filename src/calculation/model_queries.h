#pragma once

// Small questions the calculation asks of the records, in one place, each
// safe for indices that a damaged project may hold.

#include "model/model.h"

#include <QString>

#include <span>

namespace ravelin {

// True for an existing area or stair part: 1..nrgebieden.
bool is_area_index(const Model& model, int index);

// The record of area `index` (0, the outside, included); null outside 0..nrgebieden.
// Inline, like `neighbours`: the flow asks them millions of times.
inline const Tgebied* area_at(const Model& model, int index)
{
    return index < 0 || index > model.gebieden.count() ? nullptr : &model.gebieden[index];
}
inline Tgebied* area_at(Model& model, int index)
{
    return index < 0 || index > model.gebieden.count() ? nullptr : &model.gebieden[index];
}

// The name of area `index`; empty when there is no such area.
QString area_name(const Model& model, int index);

bool is_stair_part(const Tgebied& g);       // kind "trappenhuis"
bool is_gebied(const Tgebied& g);           // kind "gebied"
bool is_stair_part(const Model& model, int index);
bool is_gebied(const Model& model, int index);

// A stair part whose persons leave through an adjoining area. Only "JA"
// counts; an ordinary area, whose field may still be empty, never is one.
bool is_stair_end(const Tgebied& g);

// The level of area `index`; 0 when there is no such area.
double area_level(const Model& model, int index);

// |level of van_index - level of naar_index|.
double level_difference(const Model& model, const TVerbinding& v);

// Whether the connection's "heen" or "terug" type contains `word`.
bool heen_contains(const TVerbinding& v, const char* word);
bool terug_contains(const TVerbinding& v, const char* word);
// `typeheen`, a blank and `typeterug` joined contain `word`.
bool types_contain(const TVerbinding& v, const char* word);
// Both `typeheen` and `typeterug` contain `word`.
bool both_types_contain(const TVerbinding& v, const char* word);

// The neighbour entries 1..nrburen of area `index`; none outside the areas.
inline std::span<const Tbuur> neighbours(const Model& model, int index)
{
    const Tgebied* g = area_at(model, index);
    if (!g || g->nrburen <= 0 || static_cast<int>(g->buren.size()) <= g->nrburen)
        return {};
    return std::span<const Tbuur>(g->buren).subspan(1, static_cast<std::size_t>(g->nrburen));
}

// The width of the flow that a neighbour entry describes in reverse: the flow
// out of the list's own area into the neighbour (`breedterug` when the
// entry's `heen` is set, else `breedheen`).
double outflow_width(const TVerbinding& v, bool entryHeen);

} // namespace ravelin
