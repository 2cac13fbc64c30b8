#pragma once

// The state of one report while it is built: the PDF document, the page
// counter, the print timestamp, the layers, and what the figures remember
// from one layer to the next.

#include "model/display_settings.h"
#include "model/model.h"
#include "model/reporter.h"
#include "platform/pdf/pdf_document.h"
#include "report/report_input.h"
#include "report/report_options.h"

#include <QString>

#include <vector>

namespace ravelin {

struct ReportState {
    ReportState(Model& model, const ReportCalculation& calculation, const ReportOptions& options,
                const DisplaySettings& view, const ReportHeader& header, Reporter& reporter)
        : model(model), calculation(calculation), options(options), view(view), header(header), reporter(reporter)
    {
    }

    Model& model;
    const ReportCalculation& calculation;
    ReportOptions options; // the figures switch the two extra pages on and off
    const DisplaySettings& view;
    const ReportHeader& header;
    Reporter& reporter;

    pdf::PdfDocument pdf;
    int paginateller = 0;
    QString printdatum; // "yyyy-MM-dd hh:mm:ss:zzz" of the print moment

    int laag_plattegrond = 0;
    int laag_labels = 0;
    std::vector<int> tijdlagen; // layer of step k at [k]

    // The last label text drawn per area and per connection (`pdfTekst`):
    // the next label's box covers it.
    std::vector<QString> gebied_labels;
    std::vector<QString> verbinding_labels;
};

// A number as the report writes it ("0.0##", "0.0", "0.00") with the
// calculation's decimal separator.
QString report_number(const ReportState& state, double value, int min_decimals, int max_decimals);

} // namespace ravelin
