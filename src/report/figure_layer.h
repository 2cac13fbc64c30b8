#pragma once

// One layer of a figure page: at step 0 the page itself (title, footer,
// floor plans, area outlines, free texts), then for every step a content
// stream in the step's layer with the connections and the area labels.

#include "report/figure_labels.h"
#include "report/report_state.h"
#include "report/result_tables.h"

namespace ravelin {

struct FigurePage {
    int brandindex = 0;
    FigureKind kind = FigureKind::Scenario;
    FireZones zones;
};

// Steps of a fire scenario after this one draw nothing.
inline constexpr int kLaatsteBrandstap = 13;

void draw_figure_layer(ReportState& state, const FigurePage& page, int k);

} // namespace ravelin
