#pragma once

// The basic steps of the network preparation: persons and result arrays,
// the exit list, the neighbour lists and the connections' capacities and
// run budgets.

#include "calculation/calc_context.h"

namespace ravelin {

// Step 1: persons back to their input values, `totaal`, result arrays sized
// to one entry per possible scenario (unless `resultaten_bewaren` is off),
// passages cleared.
void reset_persons_and_results(CalcContext& ctx);

// Step 2: `uitganglijst`, one entry per exit that is not deleted, in
// connection order.
void build_exit_list(CalcContext& ctx);

// Step 3: `buren` of every area. A connection adds an entry to each of its
// two areas when both exist and neither is deleted; a connection from an
// area to itself joins nothing and adds none.
void build_neighbour_lists(Model& model);

// `type_words` of every connection and `area_kinds` of every area.
void read_type_flags(CalcContext& ctx);

// The persons a door against the escape direction lets through in a run:
// 60 for an existing door, 37 for a new one; 0 for any other type.
int door_against_escape_limit(const QString& type);

// Step 5: level difference, capacities, run budgets and closing flags of
// every connection that is not deleted.
void init_connections(CalcContext& ctx);

} // namespace ravelin
