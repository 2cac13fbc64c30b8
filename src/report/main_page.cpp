/*
 * Lays out the report's first page: title, project details and description, a block of model
 * counts at the right, and the calculation status with its verdict beneath the description. The
 * counts are taken from the model, while the stairwell count, the remarks and the validity flag
 * come from the calculation state. The y position returned by draw_description is handed to
 * draw_status, so a longer description pushes the status down; the other blocks stand at fixed
 * positions. begin_text_page comes first because the drawing calls after it write on the page it
 * opens.
 */
#include "main_page.h"

#include "calculation/model_queries.h"
#include "calculation/scenario_driver.h"
#include "report/text_page.h"

#include <QFileInfo>

namespace ravelin {

namespace {

constexpr int kOmschrijvingRegels = 11;
constexpr int kOmschrijvingBreedte = 80;

QString handreiking(const QString& rest)
{
    return QStringLiteral("Berekening conform \"Handreiking: Brandveiligheid in hoge gebouwen\", 2014") + rest;
}

void draw_project(ReportState& state)
{
    const ReportHeader& header = state.header;
    // A project file without a known date is shown with the print moment instead.
    const QDateTime bestandsdatum = header.bestandsdatum.isValid() ? header.bestandsdatum : header.printmoment;
    draw_text(state, 10, 35, QStringLiteral("Project :    ") + state.model.project);
    draw_text(state, 10, 41, QStringLiteral("Variant :    ") + state.model.variant);
    draw_text(state, 200, 35, QStringLiteral("Bestand: ") + QFileInfo(header.projectbestand).fileName());
    draw_text(state, 200, 41, QStringLiteral("Bestandsdatum: ") + bestandsdatum.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}

// Returns the position below the description.
double draw_description(ReportState& state)
{
    draw_text(state, 10, 50, QStringLiteral("Omschrijving"));
    double y = 50;
    const QStringList& lines = state.model.omschrijving;
    // An empty description returns 65, which puts the status heading at 75. A single line returns
    // 55 and puts it at 65.
    if (lines.isEmpty())
        return y + 15;
    for (int i = 0; i < lines.size() && i < kOmschrijvingRegels; ++i) {
        QString line = lines[i];
        // The dots come on top of the 80 kept characters, so a shortened line is 84 long; a line
        // of exactly 80 stays whole.
        if (line.size() > kOmschrijvingBreedte)
            line = line.left(kOmschrijvingBreedte) + QStringLiteral("....");
        y += 5;
        draw_text(state, 13, y, line);
    }
    return y;
}

void draw_model_data(ReportState& state)
{
    int aanwezigen = 0;
    int gebieden = 0;
    for (const Tgebied& g : state.model.gebieden) {
        if (g.deleted)
            continue;
        // Persons on stair parts belong to the total, although a stair part is not counted as an
        // area below.
        aanwezigen += g.personen;
        if (!is_stair_part(g))
            ++gebieden;
    }
    int uitgangen = 0;
    for (const TVerbinding& v : state.model.verbindingen)
        if (!v.deleted && v.uitgang)
            ++uitgangen;
    const ReportCalculation& calc = state.calculation;
    draw_text(state, 200, 50, QStringLiteral("MODELGEGEVENS:"));
    // The stairwell count is a result of the calculation, not a property of the model, so it is
    // shown as unknown once the results are out of date.
    const std::vector<std::pair<QString, QString>> rows = {
        {QStringLiteral("Aantal aanwezigen: "), QString::number(aanwezigen)},
        {QStringLiteral("Aantal gebieden: "), QString::number(gebieden)},
        {QStringLiteral("Aantal uitgangen: "), QString::number(uitgangen)},
        {QStringLiteral("Aantal trappenhuizen: "),
         calc.resultaten_geldig ? QString::number(calc.nrtrappenhuizen) : QStringLiteral("onbekend")}};
    double y = 50;
    for (const auto& [label, value] : rows) {
        y += 5;
        draw_text(state, 200, y, label);
        draw_text(state, 250, y, value);
    }
}

// The one line about an equivalent solution, or nothing.
QString equivalent_solution(const ReportState& state)
{
    // The order of the tests is the priority: phasing hides the filling-time line, and that line
    // hides the one about high stairs, even when several apply.
    if (state.calculation.gefaseerd)
        return QStringLiteral("=Gelijkwaardige oplossing: Ontruimingsfasering actief in rekenmodel! (faseringsvertraging = 2,5 min)");
    const QString vultijd = vultijdgebieden(state.model);
    if (!vultijd.isEmpty())
        return QStringLiteral("=Gelijkwaardige oplossing: Vultijdberekening nodig ter onderbouwing van gebieden: ") + vultijd;
    if (state.calculation.opmerkingen > 0)
        return QStringLiteral("=Gelijkwaardige oplossing hoge trappen (> 4 m) toegepast (reductie doorstroomcapaciteit)");
    return {};
}

QString scenario_count_line(int n)
{
    if (n > 1)
        return QStringLiteral("=Complete berekening van het model uitgevoerd (") + QString::number(n) + QStringLiteral(" scenarios)");
    return QStringLiteral("=Aantal berekende scenarios:   ") + QString::number(n);
}

QString passing_verdict(int n)
{
    if (n == 0)
        return QStringLiteral("Geen berekende scenarios");
    if (n == 1)
        return QStringLiteral("Berekende scenario voldoet aan de eisen aan opvang- en doorstroomcapaciteit in de toegepaste rekenmethode");
    return QStringLiteral("Gehele model voldoet aan de eisen aan opvang- en doorstroomcapaciteit in de toegepaste rekenmethode");
}

// Continues from the y that draw_description returned. The optional lines each add 5 before
// drawing, so the fixed lines after them move down and no gap is left when one is absent.
void draw_status(ReportState& state, double y)
{
    const ReportCalculation& calc = state.calculation;
    const int n = calc.berekende_scenarios();
    y += 10;
    draw_text(state, 10, y, QStringLiteral("Status berekeningen:"));
    if (const QString line = equivalent_solution(state); !line.isEmpty()) {
        y += 5;
        draw_text(state, 10, y, line);
    }
    if (!calc.resultaten_geldig) {
        y += 5;
        draw_text(state, 10, y, QStringLiteral("=Resultaten zijn niet up-to-date!!"));
    }
    y += 5;
    draw_text(state, 10, y, scenario_count_line(n));
    y += 10;
    const int issues = state.model.fouten.count();
    // Remarks are part of the issue total and do not block a passing verdict. With 3 issues of
    // which 3 are remarks the difference is 0 and the verdict is drawn; with 4 issues it is 1, and
    // the line below reports all 4, remarks included.
    if (issues - calc.opmerkingen > 0) {
        draw_text(state, 10, y, QStringLiteral("Er kan NIET worden geconcludeerd dat wordt voldaan aan de eisen in de toegepaste rekenmethode "));
        draw_text(state, 10, y + 10, QStringLiteral("=Aantal geconstateerde issues/opmerkingen: ") + QString::number(issues));
    } else {
        // Outdated results make n zero, so this then says that no scenarios were computed instead
        // of passing the model.
        draw_text(state, 10, y, passing_verdict(n));
    }
}

} // namespace

QString main_page_title(int rekenmethode)
{
    switch (rekenmethode) {
    case 0:
        return QStringLiteral("Rapportage ontruimingsberekening conform MR 2012");
    case 1:
        return handreiking(QStringLiteral(", concept A "));
    case 2:
        return handreiking(QStringLiteral(", concept A met BMI"));
    case 3:
        return handreiking(QStringLiteral(" \", concept B "));
    case 4:
        return handreiking(QStringLiteral(" \", concept B met BMI"));
    // Rule set 5 ends up here, as does a number outside 0..5.
    default:
        return QStringLiteral("Berekening freerun (conform Regeling Bouwbesluit 2012, maar check zelf de randvoorwaarden");
    }
}

void draw_main_page(ReportState& state)
{
    begin_text_page(state, PageShape::A4Landscape);
    draw_text(state, 10, 25, main_page_title(state.calculation.rekenmethode));
    draw_project(state);
    const double y = draw_description(state);
    draw_model_data(state);
    draw_status(state, y);
}

} // namespace ravelin
