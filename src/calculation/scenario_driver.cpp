#include "scenario_driver.h"

#include "calculation/exchange_sort.h"
#include "calculation/issue_list.h"
#include "calculation/model_checks.h"
#include "calculation/model_queries.h"
#include "calculation/precondition.h"
#include "calculation/scenario_results.h"
#include "calculation/scenario_run.h"
#include "calculation/stair_remark.h"
#include "calculation/verdicts.h"
#include "model/value_domains.h"

#include <utility>

namespace ravelin {

namespace {

constexpr int kVultijdStandaard = 60;
constexpr int kVultijdLijstLengte = 40;

bool can_burn(const Model& model, int i)
{
    if (i == 0)
        return true;
    const Tgebied& g = model.gebieden[i];
    return is_gebied(g) && g.beschermdVR != kJa && g.beschermdVR != kExtra && !g.dummy && !g.deleted;
}

QString combo_text(const Model& model, int i)
{
    return i == 0 ? QStringLiteral("ontruiming zonder brand") : model.gebieden[i].naam;
}

void finish_issue_list(CalculationOutcome& outcome, Model& model)
{
    const IssueList list = rebuild_issue_list(model);
    outcome.foutlist = list.lines;
    outcome.opmerkingen = list.opmerkingen;
}

// The second run of the scenario in ctx.brandindex; false when the user
// stopped it.
bool second_run(CalcContext& ctx)
{
    while (!ctx.klaar) {
        if (ctx.reporter.stopRequested())
            return false;
        ctx.reporter.status(scenario_status(ctx));
        ctx.reporter.processPendingMessages();
        stap_run2(ctx);
        bewaar_resultaten(ctx);
        ctx.reporter.processPendingMessages();
        const bool ends = ctx.klaar || scenario_end_time(ctx, ctx.tijd) ||
                          step_number(ctx.tijd) >= kResultSteps - 1;
        oordeel_stap(ctx, ends && ctx.brandindex > 0);
        if (ends)
            ctx.klaar = true;
    }
    return true;
}

void abort_calculation(CalcContext& ctx, CalculationOutcome& outcome)
{
    outcome.combo_brand.clear();
    outcome.afgebroken = true;
    ctx.reporter.status(QStringLiteral("Afgebroken door gebruiker"));
    ctx.reporter.progress(0);
}

} // namespace

std::vector<int> scenario_list(const Model& model)
{
    std::vector<std::pair<QString, int>> names;
    for (int i = 0; i <= model.gebieden.count(); ++i)
        names.emplace_back(i == 0 ? QString() : model.gebieden[i].naam, i);
    exchange_sort(
        0, static_cast<int>(names.size()) - 1,
        [&](int i, int j) { return names[static_cast<std::size_t>(i)].first > names[static_cast<std::size_t>(j)].first; },
        [&](int i, int j) { std::swap(names[static_cast<std::size_t>(i)], names[static_cast<std::size_t>(j)]); });
    std::vector<int> list;
    for (const auto& [naam, i] : names)
        if (can_burn(model, i))
            list.push_back(i);
    return list;
}

bool scenario_end_time(const CalcContext& ctx, int tijd)
{
    if (ctx.brandindex > 0)
        return tijd == kBrandScenarioEinde;
    return tijd == ctx.regels.aantalstappen * 30;
}

CalculationOutcome bereken(CalcContext& ctx, int gekozenScenario)
{
    Model& model = ctx.model;
    CalculationOutcome outcome;
    model.fouten.clear();
    ctx.tijd = 0;
    if (!check_precondition(ctx)) {
        ctx.klaar = true;
        finish_issue_list(outcome, model);
        return outcome;
    }
    model.fouten.clear();
    if (gekozenScenario == kAlleScenarios)
        ctx.brandindex = 0;
    else
        ctx.brandindex = gekozenScenario;
    if (prepare_and_check(ctx) > 0) {
        ctx.klaar = true;
        finish_issue_list(outcome, model);
        return outcome;
    }
    const std::vector<int> scenarios = scenario_list(model);
    const int maximum = gekozenScenario == kAlleScenarios ? static_cast<int>(scenarios.size()) : 2;
    int count = 0;
    for (int i : scenarios) {
        if (gekozenScenario != kAlleScenarios && i != gekozenScenario)
            continue;
        ++count;
        ctx.reporter.progress(count * 100 / maximum);
        ctx.reporter.processPendingMessages();
        ctx.brandindex = i;
        outcome.combo_brand.push_back({combo_text(model, i), i});
        if (!run_scenario(ctx))
            continue;
        bewaar_resultaten(ctx);
        ctx.klaar = false;
        if (!second_run(ctx)) {
            abort_calculation(ctx, outcome);
            return outcome;
        }
    }
    outcome.resultaten_geldig = true;
    ctx.reporter.progress(100);
    ctx.reporter.progress(0);
    ctx.reporter.status(QStringLiteral("Berekeningen afgelopen"));
    add_stair_remarks(ctx);
    if (model.fouten.empty()) {
        outcome.foutlist = {QStringLiteral("Berekening afgelopen"), QString(),
                            QStringLiteral("Geen bijzonderheden geconstateerd")};
    } else {
        finish_issue_list(outcome, model);
    }
    outcome.suggesties_zichtbaar = model.fouten.count() > outcome.opmerkingen;
    return outcome;
}

int scenario_gebied(const Model& model, const QString& tekst)
{
    if (tekst.contains(QLatin1String("zonder brand")))
        return 0;
    for (int i = 1; i <= model.gebieden.count(); ++i) {
        const Tgebied& g = model.gebieden[i];
        if (!g.deleted && g.naam == tekst)
            return i;
    }
    return -1;
}

QString vultijdgebieden(const Model& model)
{
    QStringList names;
    for (const Tgebied& g : model.gebieden)
        if (!g.deleted && g.vultijd != kVultijdStandaard)
            names << g.naam;
    QString list = names.join(QLatin1Char(','));
    if (list.size() > kVultijdLijstLengte)
        list = list.left(kVultijdLijstLengte) + QStringLiteral("...");
    return list;
}

} // namespace ravelin
