/*
 * Links a connection to the areas under its two ends and derives its types from them.
 * apply_connection_rule looks up both ends first and then turns an exit round if needed, because
 * the stair test and the choice of types read the resulting indexes.
 */
#include "connection_rule.h"

#include "area_lookup.h"
#include "value_domains.h"

#include <cmath>
#include <utility>

namespace ravelin {

namespace {

// Level differences are compared with a margin below any drawing precision so
// that 3.2 - 3.0 counts as 0.2.
constexpr double kLevelEpsilon = 1e-9;

void attach_exit(TVerbinding& v)
{
    if (v.van_index != 0 && v.naar_index != 0) {
        v.naar_index = 0;
    } else if (v.van_index == 0 && v.naar_index != 0) {
        // The coordinates swap along with the index, so that the start point still lies in the
        // start area. An exit with no area at either end is left as it is.
        std::swap(v.px_X0, v.px_X1);
        std::swap(v.px_Y0, v.px_Y1);
        v.van_index = v.naar_index;
        v.naar_index = 0;
    }
}

bool is_open_stair(const Model& model, const TVerbinding& v)
{
    return v.typeheen.contains(QStringLiteral("trap")) && v.van_index != 0 && v.naar_index != 0
        && model.gebieden[v.van_index].soort == kind::trappenhuis
        && model.gebieden[v.naar_index].soort == kind::trappenhuis;
}

void choose_types(TVerbinding& v, const Tgebied& van, const Tgebied& naar)
{
    const bool vanTrap = van.soort == kind::trappenhuis;
    const bool naarTrap = naar.soort == kind::trappenhuis;
    if (van.soort == kind::gebied && naar.soort == kind::gebied) {
        // Levels 0 and 0.2 give a door with B30; 0 and 0.5 give a stair with "geen".
        const bool door = std::abs(van.nivo - naar.nivo) <= kDoorLevelDifference + kLevelEpsilon;
        v.typeheen = door ? kTypeDeur : kTypeTrap;
        v.typeterug = v.typeheen;
        v.brandwh = door ? QStringLiteral("B30") : QStringLiteral("geen");
    } else if (vanTrap && naarTrap) {
        v.typeheen = kTypeTrap;
        v.typeterug = kTypeTrap;
        v.breedheen = van.Tbreed_corr;
        v.breedterug = naar.Tbreed_corr;
        v.brandwh = QStringLiteral("geen");
    } else if (vanTrap != naarTrap) {
        // Just one side is a stairwell: a door both ways, with brandwh left unchanged.
        v.typeheen = kTypeDeur;
        v.typeterug = kTypeDeur;
    }
}

} // namespace

void apply_connection_rule(Model& model, int index, const AreaGrid* grid)
{
    TVerbinding& v = model.verbindingen[index];
    const ConnectionEnds ends = areas_under_ends(model.gebieden, v.px_X0, v.px_Y0, v.px_X1, v.px_Y1, grid);
    v.van_index = ends.van;
    v.naar_index = ends.naar;
    if (v.uitgang)
        attach_exit(v);
    v.opentrap = is_open_stair(model, v);
    if (!v.typeheen.isEmpty() && !v.typeterug.isEmpty())
        return;
    if (v.van_index != 0 && v.naar_index != 0)
        choose_types(v, model.gebieden[v.van_index], model.gebieden[v.naar_index]);
    // Still empty when an end has no area or choose_types had no case for the two kinds.
    if (v.typeheen.isEmpty())
        v.typeheen = kTypeDeur;
    if (v.typeterug.isEmpty())
        v.typeterug = kTypeDeur;
}

} // namespace ravelin
