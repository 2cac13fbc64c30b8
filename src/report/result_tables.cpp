/*
 * Draws one table per checked scenario: areas down the page, time across, persons present in the
 * cells. The scenario's index decides everything: 0 stands for evacuation without fire, a positive
 * value is the area on fire, and the same number selects the entry in each area's resultaten.
 * draw_result_tables finds that index, and draw_scenario chooses the rows and feeds them to a
 * RowCursor, which calls draw_header for every new page.
 */
#include "result_tables.h"

#include "calculation/fire_neighbours.h"
#include "calculation/model_queries.h"
#include "calculation/result_step.h"
#include "calculation/scenario_driver.h"
#include "model/number_format.h"
#include "report/sorted_by_name.h"
#include "report/text_page.h"

#include <array>

namespace ravelin {

namespace {

// In millimetres; it has to stay below the column headings, which draw_header puts at 45.
constexpr double kEersteRij = 56;
constexpr int kGebiedRijen = 29;
constexpr int kTrapRijen = 30;

// A step is half a minute, so stap is twice the heading: the column headed 3.5 reads step 7 and
// the one headed 15 reads step 30.
struct TimeColumn {
    double x;
    const char* kop;
    int stap;
};

// The time columns; a fire scenario shows the first ten (up to six minutes).
constexpr std::array<TimeColumn, 12> kTijden = {{{81, "0", 0},
                                                 {91, "0.5", 1},
                                                 {101, "1", 2},
                                                 {111, "1.5", 3},
                                                 {121, "2", 4},
                                                 {131, "2.5", 5},
                                                 {141, "3", 6},
                                                 {151, "3.5", 7},
                                                 {161, "6", 12},
                                                 {171, "15", 30},
                                                 {181, "20", 40},
                                                 {191, "30", 60}}};
// Counts from the front of kTijden, so the last column of a fire table is step 12, headed 6.
// Inserting a column before that one shifts the cut.
constexpr std::size_t kBrandKolommen = 9;

std::size_t column_count(int brandindex)
{
    return brandindex > 0 ? kBrandKolommen : kTijden.size();
}

void draw_header(ReportState& state, int brandindex)
{
    begin_text_page(state, PageShape::A4Portrait);
    if (brandindex > 0) {
        draw_text(state, 10, 25, QStringLiteral("Overzicht personen aantallen per gebied in de bedreigde zone"));
        draw_text(state, 10, 35, QStringLiteral("SCENARIO: Brand in gebied ") + area_name(state.model, brandindex));
    } else {
        draw_text(state, 10, 25, QStringLiteral("Overzicht personen aantallen per gebied in alle gebieden"));
        draw_text(state, 10, 35, QStringLiteral("SCENARIO: Ontruiming zonder brand "));
        // Steps of half a minute to minutes: a last step of 7 is printed as 3.5.
        const double minuten = scenario_lastcalc(state.model, 0) / 2.0;
        draw_text(state, 100, 35, QStringLiteral("Ontruimingstijd: ") + format_fixed(minuten, 1, state.calculation.decimaalteken) + QStringLiteral(" min"));
    }
    std::vector<Column> koppen = {{10, QStringLiteral("Gebied (bedreigd)             Tijd[min]:")}};
    // Headings and cells both take their position and number from kTijden and column_count, which
    // keeps them in line.
    for (std::size_t c = 0; c < column_count(brandindex); ++c)
        koppen.push_back({kTijden[c].x, QString::fromLatin1(kTijden[c].kop)});
    draw_columns(state, 45, koppen);
}

std::vector<Column> result_row(const ReportState& state, int area, int brandindex)
{
    const Tgebied& g = state.model.gebieden[area];
    const auto scenario = static_cast<std::size_t>(brandindex);
    // An area without an entry for this scenario still gets its row, with "-" in every cell. The
    // index must not be negative, as the cast would make it a huge number; draw_result_tables
    // skips those.
    const Gresult* result = scenario < g.resultaten.size() ? &g.resultaten[scenario] : nullptr;
    std::vector<Column> rij = {{10, g.naam}};
    for (std::size_t c = 0; c < column_count(brandindex); ++c)
        rij.push_back({kTijden[c].x, persons_cell(result ? result->personen_at(kTijden[c].stap) : 0)});
    return rij;
}

void draw_scenario(ReportState& state, int brandindex)
{
    const FireZones zones = fire_zones(state, brandindex);
    const Model& model = state.model;
    RowCursor cursor([&] { draw_header(state, brandindex); }, kGebiedRijen, kEersteRij);
    cursor.start();
    // Stair parts are left out here, so a fire table has none at all. The test for 0 is needed
    // because without fire the threatened list is empty and would drop every row.
    for (int i : sorted_by_name(model.gebieden, [](const Tgebied& g) { return !g.deleted && !is_stair_part(g); }))
        if (brandindex == 0 || zones.bedreigd.contains(i))
            draw_columns(state, cursor.next_row(), result_row(state, i, brandindex));
    if (brandindex > 0)
        return;
    // The stair parts go on with the same cursor below the areas, in index order instead of by
    // name.
    cursor.set_per_page(kTrapRijen);
    for (int i = 1; i <= model.gebieden.count(); ++i)
        if (!model.gebieden[i].deleted && is_stair_part(model.gebieden[i]))
            draw_columns(state, cursor.next_row(), result_row(state, i, brandindex));
}

} // namespace

FireZones fire_zones(ReportState& state, int brandindex)
{
    FireZones zones;
    if (brandindex <= 0)
        return zones;
    // The separate context keeps this run's fire index and neighbour lists apart from any other
    // calculation. The index has to be set before the build, which receives nothing but the
    // context.
    CalcContext ctx(state.model, state.reporter);
    ctx.run.brandindex = brandindex;
    build_fire_neighbours(ctx);
    zones.brandzone = ctx.network.brandburenlijst;
    zones.bedreigd = ctx.network.brandburen60lijst;
    return zones;
}


QString persons_cell(int personen)
{
    return personen == 0 ? QStringLiteral("-") : QString::number(personen);
}

void draw_result_tables(ReportState& state)
{
    for (const ScenarioKeuze& keuze : state.options.keuzelijst) {
        if (!keuze.gekozen)
            continue;
        // A negative index means there is no table to draw; the scenario is passed over without a
        // message here.
        const int brandindex = scenario_gebied(state.model, keuze.tekst);
        if (brandindex < 0)
            continue;
        state.model.brandindex = brandindex;
        draw_scenario(state, brandindex);
    }
}

} // namespace ravelin
