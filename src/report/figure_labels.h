#pragma once

// The label texts of the figures: connection labels with their passages,
// area labels with the persons present, the time label of a step.

#include "model/display_settings.h"
#include "model/records.h"

#include <QString>

namespace ravelin {

// Which figure page a layer belongs to.
enum class FigureKind { Scenario, Meer100, Annotatie };

// "        (1'30'')" for step 3.
QString time_label(int k);

// "(C)" when C >= 1, else empty.
QString cumulative_text(int c);
// "[0 ]" below 1, "[5 ]" below 10, "[12]" from 10.
QString step_text(int d);
// The passages of the 100-persons page: "h:…" and/or "t:…" above 100,
// else the larger of the two.
QString meer100_text(const TVerbinding& v);

// What a connection's label shows at step k.
struct ConnectionCounts {
    int cumulatief = 0; // C: the larger cumulative direction
    int stap = 0;       // D: the step's passages of that direction
    bool terug = false; // the back direction has the larger cumulative value
};
QString connection_label(const TVerbinding& v, const ConnectionCounts& counts, int k, FigureKind kind,
                         const DisplaySettings* view);

// What an area's label shows; `personen` < 0 when there are no results.
// `leeg` clears the numbers (a fire scenario's step 13).
QString area_label(const Tgebied& g, int personen, bool leeg, const DisplaySettings* view);

} // namespace ravelin
