#pragma once

// What lets a hinterland walk skip work, exactly.
//
// Regions: a walk never enters a stair part, so it covers only areas joined
// to its first area through ordinary areas: its region. When no area of that
// region holds anybody, the walk finds nobody wherever it goes, and it need
// not go. The counts that tell this are kept for the step-start values and
// for the current ones: counted at the step start and when a pass is undone,
// and kept by `add_persons` at every move of a step.
//
// Rows: beyond some connection directions the areas form a row, each with
// one way further at most. Along a row a walk with limit L finds min(L, F),
// F being what it finds without a limit, so what one walk finds teaches the
// next ones, until what the walks read changes (`RunState::flow_changes`).

#include "calculation/calc_context.h"

namespace ravelin {

// `walk_regions` of the network from the neighbour lists and the area kinds:
// areas joined by a neighbour entry share a region unless one of them is a
// stair part. A stair part, the outside and an area without neighbours are
// each a region of their own.
void find_walk_regions(CalcContext& ctx);

// `row_next` of the network from the neighbour lists and the area kinds.
// The areas beyond a direction form a row when, from its first area on,
// every area has at most one neighbour further that is no stair part, and
// the way further never comes back. A stair part as first area ends the row:
// a walk stops there.
void find_walk_rows(CalcContext& ctx);

// Both counts of occupied areas per region from the records: the areas whose
// `s_personen_act`, and those whose `personen_act`, is not 0. Counts a
// change of what the walks read.
void count_occupied_areas(StepContext ctx);

// Forgets the counts and what the walks learnt, so that no walk relies on
// them until the next count: for a run reset, which changes the persons and
// budgets of every area and connection.
void forget_walk_shortcuts(RunState& run);

// Moves `delta` persons into area `index` (out of it when negative), keeps
// the count of its region and counts a change of what the walks read. A
// move of nobody changes nothing.
void add_persons(StepContext ctx, int index, int delta);

// Whether nobody is in the walk region of area `index`, by the current
// values or by those of the step start. False when the counts were not taken
// or the index lies outside the areas. Inline: every walk asks it.
inline bool walk_region_empty(StepView ctx, int index, bool current)
{
    if (index < 0 || static_cast<std::size_t>(index) >= ctx.network.walk_regions.size())
        return false;
    const std::vector<int>& counts = current ? ctx.run.occupied_now : ctx.run.occupied_at_start;
    const std::size_t r = static_cast<std::size_t>(ctx.network.walk_regions[static_cast<std::size_t>(index)]);
    return r < counts.size() && counts[r] == 0;
}

} // namespace ravelin
