#pragma once

#include "report/report_state.h"

#include <QString>

namespace ravelin {

// The title of the main page for rule set `rekenmethode` (0..5).
QString main_page_title(int rekenmethode);

// The first page: title, project, description, model data, the status of
// the calculations and the verdict.
void draw_main_page(ReportState& state);

} // namespace ravelin
