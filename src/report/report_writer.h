#pragma once

// The PDF report of the model and its results ("Print rapport (pdf)"):
// the main page, the issue pages, the input tables, the figure pages with
// one layer per time step, and the result tables, in one file that opens
// without a password but cannot be edited.

#include "model/display_settings.h"
#include "model/model.h"
#include "model/reporter.h"
#include "report/report_input.h"
#include "report/report_options.h"

#include <QString>

namespace ravelin {

struct ReportResult {
    bool opgeslagen = false; // the file was written
    QString reden;           // why not, when it was not
    int paginas = 0;
};

// Builds the report and saves it to `bestand`. Messages go to the reporter
// (a checked scenario without an area of its name), progress to its status
// line. The model's `brandindex` is left at the scenario of the last
// figure or table drawn. `repeatable` gives the file a fixed identifier.
ReportResult write_report(Model& model, const ReportCalculation& calculation, const ReportOptions& options,
                          const DisplaySettings& view, const ReportHeader& header, const QString& bestand,
                          Reporter& reporter, bool repeatable = false);

} // namespace ravelin
