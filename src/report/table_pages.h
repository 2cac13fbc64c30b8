#pragma once

// The landscape table pages: the issue pages and the three input tables
// ("GEBIEDEN", "TRAPPENHUIZEN", "VERBINDINGEN"), 20 rows per page.

#include "report/report_state.h"

#include <QString>

namespace ravelin {

// The issue pages: one numbered line per issue, in the order of `fouten`.
void draw_issue_pages(ReportState& state);

// The three input tables, rows in order of name.
void draw_input_tables(ReportState& state);

// The text of issue `i` as its line on the issue pages (at most 145
// characters).
QString issue_page_line(const Model& model, int i);

} // namespace ravelin
