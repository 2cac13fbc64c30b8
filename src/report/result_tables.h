#pragma once

// The result tables: per checked scenario the persons present per area at
// fixed times, on portrait pages.

#include "report/report_state.h"

namespace ravelin {

// The fire zones of scenario `brandindex`, built on a context of its own:
// for a fire the threatened areas are `brandburen60lijst` and the fire zone
// `brandburenlijst`; without fire both are empty.
struct FireZones {
    VisitedList brandzone;    // `brandburenlijst`
    VisitedList bedreigd;     // `brandburen60lijst`
};
FireZones fire_zones(ReportState& state, int brandindex);

// A cell of the table: "-" for nobody, otherwise the number.
QString persons_cell(int personen);

void draw_result_tables(ReportState& state);

} // namespace ravelin
