/*
 * Groups stair parts and the areas reachable from them into stairwells, and gives each stairwell a
 * standing time. Every stair part not yet taken starts a depth-first walk over the neighbours,
 * which collects the areas and lowers the standing time as it goes. The parts are then sorted by
 * level, and only after that are the numbers written back to the areas, since they follow the
 * sorted positions.
 */
#include "stairwells.h"

#include "calculation/exchange_sort.h"
#include "calculation/model_queries.h"
#include "model/value_domains.h"

#include <algorithm>
#include <utility>

namespace ravelin {

namespace {

class StairwellGrowth {
public:
    StairwellGrowth(CalcContext& ctx, Ttrappenhuis& well, VisitedList& stairPartsSeen)
        : ctx_(ctx), model_(ctx.model), well_(well), seen_(stairPartsSeen)
    {
    }

    void grow_from(int c)
    {
        const Tgebied& from = model_.gebieden[c];
        for (const Tbuur& entry : neighbours(model_, c)) {
            const int n = entry.g_index;
            const TVerbinding& v = model_.verbindingen[entry.v_index];
            const Tgebied& next = model_.gebieden[n];
            // Only the capacity in the walking direction counts, so a one-way connection can be
            // followed from one side and not from the other.
            if ((entry.heen ? v.dc_heen : v.dc_terug) < 0.001)
                continue;
            const TypeWords& type = ctx_.network.words(entry.v_index);
            if (type.trap && !is_stair_part(next))
                continue;
            if (type.vide)
                continue;
            // Marked before the checks below, so a neighbour they turn down is not tried again for
            // this stairwell by another route.
            if (!catchment_.add(n))
                continue;
            // A stair part is not entered from a "gebied": with stair 3, area 5 and stair 8 in a
            // row, the walk from 3 takes 5 and leaves 8 to start its own stairwell.
            if (next.deleted || (is_stair_part(next) && is_gebied(from)))
                continue;
            if (is_stair_part(from))
                lower_standing_time(from, next);
            // Keeps build_stairwells from starting another stairwell at a stair part collected
            // here.
            seen_.add(n);
            well_.Gdelen.push_back(n);
            if (is_stair_part(next))
                well_.Tdelen.push_back(n);
            grow_from(n);
        }
    }

    void start(int j)
    {
        catchment_.add(j);
        seen_.add(j);
        // Slot 0 is a filler so that parts count from 1; {0, 7, 4} therefore holds 2 parts.
        well_.Gdelen = {0, j};
        well_.Tdelen = {0, j};
        grow_from(j);
        well_.nrGDelen = static_cast<int>(well_.Gdelen.size()) - 1;
        well_.nrTDelen = static_cast<int>(well_.Tdelen.size()) - 1;
    }

private:
    void lower_standing_time(const Tgebied& stairPart, const Tgebied& next)
    {
        // Starting from the current value means that a neighbour to which neither case applies
        // changes nothing.
        int limit = well_.standtijd;
        if (stairPart.vvr == kJa)
            limit = ctx_.network.regels.standtijd3;
        else if (is_gebied(next))
            limit = next.beschermdVR == kNee ? ctx_.network.regels.standtijd1 : ctx_.network.regels.standtijd2;
        well_.standtijd = std::min(well_.standtijd, limit);
    }

    CalcContext& ctx_;
    Model& model_;
    Ttrappenhuis& well_;
    VisitedList& seen_;
    VisitedList catchment_; // Gdelenstr
};

void sort_parts_by_level(const Model& model, Ttrappenhuis& well)
{
    std::vector<int>& parts = well.Tdelen;
    exchange_sort(
        1, well.nrTDelen,
        [&](int i, int j) {
            return model.gebieden[parts[static_cast<std::size_t>(i)]].nivo >
                   model.gebieden[parts[static_cast<std::size_t>(j)]].nivo;
        },
        [&](int i, int j) { std::swap(parts[static_cast<std::size_t>(i)], parts[static_cast<std::size_t>(j)]); });
}

} // namespace

void build_stairwells(CalcContext& ctx)
{
    Model& model = ctx.model;
    ctx.network.trappenhuizen.clear();
    // Clears the numbers of an earlier build, which an area that is no longer a stair part would
    // otherwise keep.
    for (Tgebied& g : model.gebieden) {
        g.trapnr = 0;
        g.trapdeelnr = 0;
    }
    VisitedList stairPartsSeen;
    for (int j = 1; j <= model.gebieden.count(); ++j) {
        const Tgebied& g = model.gebieden[j];
        if (g.deleted || !is_stair_part(g) || stairPartsSeen.contains(j))
            continue;
        Ttrappenhuis well;
        well.standtijd = kStandtijdStart;
        well.active = false;
        StairwellGrowth(ctx, well, stairPartsSeen).start(j);
        ctx.network.trappenhuizen.add(std::move(well));
    }
    for (int k = 1; k <= ctx.network.trappenhuizen.count(); ++k) {
        Ttrappenhuis& well = ctx.network.trappenhuizen[k];
        sort_parts_by_level(model, well);
        for (int l = 1; l <= well.nrTDelen; ++l) {
            Tgebied& part = model.gebieden[well.Tdelen[static_cast<std::size_t>(l)]];
            part.trapnr = k;
            part.trapdeelnr = l;
        }
    }
}

} // namespace ravelin
