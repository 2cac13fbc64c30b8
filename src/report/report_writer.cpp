/*
 * Builds the whole PDF around one ReportState: document settings first, then the sections in
 * reading order, then encryption and saving. The sections share the state's document and layer
 * numbers, so layers and floor plan images are registered before the figure pages are drawn. The
 * options choose the sections, while the issue pages depend on the model having issues and the
 * result tables also need valid results.
 */
#include "report_writer.h"

#include "calculation/result_step.h"
#include "model/number_format.h"
#include "report/figure_pages.h"
#include "report/main_page.h"
#include "report/report_state.h"
#include "report/result_tables.h"
#include "report/table_pages.h"

#include <algorithm>

namespace ravelin {

namespace {

// Step 12 is 6 minutes, so even a short scenario gets the layers for steps 0 to 12, thirteen in
// total.
constexpr int kMinimumTijdlagen = 12;

void set_up_document(ReportState& state)
{
    pdf::PdfDocument& pdf = state.pdf;
    pdf.SetMeasurementUnits(1);
    // The page code adds to y to move down a line, so its layout depends on the origin chosen
    // here.
    pdf.SetOrigin(1);
    pdf.SelectFont(pdf.AddTrueTypeFont(QStringLiteral("Arial "), false));
    pdf.SetTextSize(8);
    // Blanks the run of information fields from Author to Producer; it relies on the enum values
    // between them being consecutive.
    for (int key = static_cast<int>(pdf::InformationKey::Author); key <= static_cast<int>(pdf::InformationKey::Producer); ++key)
        pdf.SetInformation(key, QString());
    pdf.SetOpenActionDestinationFull(1, 0, 2, 0, 0, 0, 0);
    state.printdatum = state.header.printmoment.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss:zzz"));
}

// The last step of the checked scenarios, at least 12.
int last_time_layer(const ReportState& state)
{
    int last = kMinimumTijdlagen;
    for (const ScenarioKeuze& keuze : state.options.keuzelijst) {
        // A negative index means that no area matches the scenario's text; such an item cannot
        // lengthen the layer range.
        const int brandindex = scenario_gebied(state.model, keuze.tekst);
        if (keuze.gekozen && brandindex >= 0)
            last = std::max(last, scenario_lastcalc(state.model, brandindex));
    }
    return last;
}

void create_layers(ReportState& state)
{
    pdf::PdfDocument& pdf = state.pdf;
    state.laag_plattegrond = pdf.NewOptionalContentGroup(QStringLiteral("Plattegrond"));
    pdf.SetOptionalContentGroupVisible(state.laag_plattegrond, false);
    state.laag_labels = pdf.NewOptionalContentGroup(QStringLiteral("Labels"));
    const int last = last_time_layer(state);
    // Layers are added in step order, so the vector index is the step: step 5 is `tijdlagen[5]`,
    // named 2.5 min. The bound is inclusive because step 0 has a layer too.
    for (int k = 0; k <= last; ++k) {
        const QString naam = QStringLiteral("tijd: ") + format_fixed(k / 2.0, 1, state.calculation.decimaalteken) + QStringLiteral(" min");
        const int laag = pdf.NewOptionalContentGroup(naam);
        // Just the layer of time zero is visible at first, otherwise the labels of different steps
        // would show on top of each other.
        pdf.SetOptionalContentGroupVisible(laag, k == 0);
        state.tijdlagen.push_back(laag);
    }
}

void add_floor_plan_images(ReportState& state)
{
    // The image number is stored in the model's own figure records, so writing a report changes
    // the model.
    for (Tfiguur& figuur : state.model.figuren)
        if (!figuur.deleted)
            figuur.pdfImageNr = state.pdf.AddImageFromFile(figuur.naam);
}

void secure(ReportState& state)
{
    pdf::PdfDocument& pdf = state.pdf;
    const int permissions = pdf.EncodePermissions(true, true, false, false, false, true, true, true);
    pdf.CompressContent();
    pdf.Encrypt(state.options.eigenaarwachtwoord, QString(), 1, permissions);
}

} // namespace

ReportResult write_report(Model& model, const ReportCalculation& calculation, const ReportOptions& options,
                          const DisplaySettings& view, const ReportHeader& header, const QString& bestand,
                          Reporter& reporter, bool repeatable)
{
    // The state keeps its own copy of the options, while the conditions below test the caller's. A
    // switch changed in the state during drawing therefore does not affect which sections follow.
    ReportState state(model, calculation, options, view, header, reporter);
    set_up_document(state);
    model.brandindex = 0;
    if (options.figuren)
        create_layers(state);
    draw_main_page(state);
    if (model.fouten.count() > 0)
        draw_issue_pages(state);
    if (options.invoer)
        draw_input_tables(state);
    if (options.figuren) {
        if (options.plattegronden)
            add_floor_plan_images(state);
        draw_explanation_page(state);
        draw_figure_pages(state);
    }
    if (calculation.resultaten_geldig && options.rekenresultaten)
        draw_result_tables(state);
    // Encryption is set after the last page is drawn and before the file is saved.
    secure(state);
    state.pdf.SetRepeatableOutput(repeatable);
    ReportResult result;
    result.paginas = state.pdf.PageCount();
    result.opgeslagen = state.pdf.SaveToFile(bestand);
    // Read after SaveToFile, since the reason concerns that attempt.
    result.reden = state.pdf.SaveFailure();
    return result;
}

} // namespace ravelin
