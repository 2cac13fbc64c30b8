/*
 * Decides whether evacuation is phased and which connections open late because of it.
 * `set_phasing_delays` first normalises the zones of stair parts, then asks `is_phased`, and only
 * with a fire in a real zone works out a delay per connection.
 */
#include "phasing.h"

#include "calculation/model_queries.h"

#include <optional>

namespace ravelin {

namespace {

// The zone text for "in no zone". An empty text is not the same and counts as a zone of its own.
const QString kNoZone = QStringLiteral("-1");

QString zone_of(const Model& model, int index)
{
    const Tgebied* g = area_at(model, index);
    return g ? g->ontruimingszone : QString();
}

// The delay of a connection in a phased model with a fire in `fireZone`.
int connection_delay(const Model& model, const TVerbinding& v, const QString& fireZone)
{
    if (v.uitgang)
        return 0;
    const int a = v.van_index;
    const int b = v.naar_index;
    const bool aGebied = is_gebied(model, a);
    const bool bGebied = is_gebied(model, b);
    // With the fire in zone "1", a connection between areas of zones "2" and "3" waits 150 s, and
    // so does one from zone "2" to a stair part. A stair part's own "-1" does not lift the delay,
    // since that test asks for an ordinary area.
    if (aGebied || bGebied) {
        const QString zoneA = zone_of(model, a);
        const QString zoneB = zone_of(model, b);
        if (zoneA == fireZone || zoneB == fireZone || (aGebied && zoneA == kNoZone) ||
            (bGebied && zoneB == kNoZone))
            return 0;
    }
    if (is_stair_part(model, a) && is_stair_part(model, b))
        return 0;
    return kFaseerTijd;
}

} // namespace

bool is_phased(const Model& model)
{
    // Zones "1", "-1", "1" leave this at "1" and give false; a following "2" differs and gives
    // true.
    std::optional<QString> remembered;
    for (const Tgebied& g : model.gebieden) {
        if (g.deleted || g.ontruimingszone == kNoZone)
            continue;
        if (remembered && *remembered != g.ontruimingszone)
            return true;
        remembered = g.ontruimingszone;
    }
    return false;
}

void set_phasing_delays(CalcContext& ctx)
{
    Model& model = ctx.model;
    // Must come before `is_phased`, or a zone left on a stair part could make the model phased.
    for (Tgebied& g : model.gebieden)
        if (!g.deleted && is_stair_part(g) && !is_stair_end(g))
            g.ontruimingszone = kNoZone;
    ctx.network.gefaseerd = is_phased(model);
    // No fire, or a fire area in zone "-1", switches all delays off.
    const QString fireZone = ctx.run.brandindex == 0 ? kNoZone : zone_of(model, ctx.run.brandindex);
    const bool delays = ctx.network.gefaseerd && fireZone != kNoZone;
    for (TVerbinding& v : model.verbindingen) {
        // Without delays deleted connections are zeroed too; with delays they keep their old
        // value.
        if (!delays)
            v.faseertijd = 0;
        else if (!v.deleted)
            v.faseertijd = connection_delay(model, v, fireZone);
    }
}

} // namespace ravelin
