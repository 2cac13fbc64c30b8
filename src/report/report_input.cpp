/*
 * Takes over what the report needs from a finished calculation, so that drawing it does not depend
 * on the calculation context, and makes the selection list of scenarios from that.
 */
#include "report_input.h"

namespace ravelin {

ReportCalculation report_calculation(const CalcContext& ctx, const CalculationOutcome& outcome)
{
    ReportCalculation calculation;
    calculation.resultaten_geldig = outcome.resultaten_geldig;
    for (const ScenarioItem& item : outcome.combo_brand)
        calculation.scenarios << item.tekst;
    calculation.opmerkingen = outcome.opmerkingen;
    calculation.gefaseerd = ctx.network.gefaseerd;
    calculation.nrtrappenhuizen = ctx.network.trappenhuizen.count();
    calculation.rekenmethode = ctx.network.regels.rekenmethode;
    calculation.aantalstappen = ctx.network.regels.aantalstappen;
    calculation.decimaalteken = ctx.network.decimaalteken;
    return calculation;
}

std::vector<ScenarioKeuze> all_scenarios_checked(const ReportCalculation& calculation)
{
    std::vector<ScenarioKeuze> keuzes;
    // The count is 0 while the results are not valid, so the list is then empty even if scenarios
    // still holds texts.
    for (int i = 0; i < calculation.berekende_scenarios(); ++i)
        keuzes.push_back({calculation.scenarios[i], true});
    return keuzes;
}

} // namespace ravelin
