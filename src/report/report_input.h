#pragma once

// What the report reads besides the model: the state the last calculation
// left, and the texts of the page headers and footers.

#include "calculation/calc_context.h"
#include "calculation/scenario_driver.h"
#include "report/report_options.h"

#include <QChar>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace ravelin {

struct ReportCalculation {
    bool resultaten_geldig = false;
    QStringList scenarios;     // `combo_brand`: the computed scenarios
    int opmerkingen = 0;       // remarks among the issues
    bool gefaseerd = false;
    int nrtrappenhuizen = 0;
    int rekenmethode = 0;
    int aantalstappen = 60;
    QChar decimaalteken = QLatin1Char('.');

    // The number of computed scenarios as the report counts them: none while
    // the results are not up to date.
    int berekende_scenarios() const { return resultaten_geldig ? static_cast<int>(scenarios.size()) : 0; }
};

// The calculation state after `bereken` on this context.
ReportCalculation report_calculation(const CalcContext& ctx, const CalculationOutcome& outcome);

// The same scenarios, all checked: the dialog's list as it first opens.
std::vector<ScenarioKeuze> all_scenarios_checked(const ReportCalculation& calculation);

struct ReportHeader {
    QString projectbestand;  // full path of the project file, empty when unsaved
    QDateTime bestandsdatum; // last change of the project file; invalid when unknown
    QDateTime printmoment;
    QString programmaversie;
};

} // namespace ravelin
