/*
 * Runs the preparation steps for the scenario in `ctx.run.brandindex` in a fixed order, each
 * building on records and network data left by earlier ones. A next scenario skips the steps under
 * `full` and relies on their results still being in the same context, so its first preparation
 * must be a full one.
 */
#include "network_preparation.h"

#include "calculation/assembly_neighbours.h"
#include "calculation/fire_neighbours.h"
#include "calculation/hinterlands.h"
#include "calculation/network_basics.h"
#include "calculation/phasing.h"
#include "calculation/reception_capacity.h"
#include "calculation/stairwells.h"
#include "calculation/suction_route.h"
#include "calculation/suction_structure.h"
#include "calculation/suction_zones.h"
#include "calculation/walk_shortcuts.h"

namespace ravelin {

void prepare_network(CalcContext& ctx, Preparation preparation)
{
    const bool full = preparation == Preparation::Full;
    reset_persons_and_results(ctx);
    // Has to precede `init_connections`, which reads the type words.
    if (full)
        read_type_flags(ctx);
    build_exit_list(ctx);
    if (full) {
        build_neighbour_lists(ctx.model);
        find_walk_regions(ctx);
        find_walk_rows(ctx);
    }
    set_phasing_delays(ctx);
    init_connections(ctx);
    if (full)
        build_stairwells(ctx);
    build_fire_neighbours(ctx);
    build_suction_structure(ctx);
    build_hinterlands(ctx);
    build_suction_zones(ctx);
    if (full)
        mark_assembly_neighbours(ctx.model);
    mark_fire_group_suction(ctx);
    // Reads the suction zones and the suction links of each stair part, so it follows the suction
    // steps.
    set_reception_capacities(ctx);
}

} // namespace ravelin
