#pragma once

// The suction flow of one time step: every active suction area pushes
// persons out through its suction links and asks its hinterland for persons
// to take their place. A demand travels backwards from area to area through
// connections with capacity left, is split over the neighbours, and every
// person delivered moves along the path of the demand towards the area that
// asked. Persons only move: the persons of all areas, the outside included,
// always add up to `totaal`.

#include "calculation/calc_context.h"
#include "calculation/demand_path.h"

#include <span>
#include <vector>

namespace ravelin {

// The most suction links of one area that take part in a pass.
inline constexpr int kMaxSuctionLinks = 50;

// `stroom_stap`: one flow pass of the step; with exitAreasOnly only the
// suction areas that have an exit of their own take part.
void stroom_stap(StepContext ctx, bool exitAreasOnly);

// `vraag`: draws up to `amount` persons out of area `asked` and the areas
// behind it towards area `requester`, area `asked` being reached through
// level `depth` of the path (connection `via`, signed); returns the number
// delivered.
int vraag(StepContext ctx, int amount, int requester, int asked, int via, int depth, DemandPath& path);

// `verdeel`: chooses the eligible neighbours of area `x` (entries 1..n of
// `copy`, a copy of its `buren`) and fills `shares` (indexed like the
// entries) with what each is asked of `rest`; `rest` becomes the sum of
// the shares.
void verdeel(StepContext ctx, int& rest, int via, int x, std::vector<Tbuur>& copy, std::vector<int>& shares,
             const DemandPath& path, int depth);

// `splits`: the split of `rest` over the eligible entries 1..n of `copy`:
// half to the neighbours that are stair parts (the larger half when it is
// odd), half to the others, each half handed over to the other group where
// one group has too little capacity, and within a group in proportion to
// `dcap`. Ineligible entries get 0.
void splits(const std::vector<Tbuur>& copy, std::vector<int>& shares, int rest);

} // namespace ravelin
