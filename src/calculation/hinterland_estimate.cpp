#include "hinterland_estimate.h"

#include "calculation/flow_fields.h"
#include "calculation/model_queries.h"

#include <algorithm>
#include <climits>

namespace ravelin {

namespace {

class Gather {
public:
    Gather(const CalcContext& ctx, bool current) : ctx_(ctx), model_(ctx.model), current_(current) {}

    int run(int v, bool heen)
    {
        const TVerbinding& c = model_.verbindingen[v];
        visited_.add(c.van_index);
        visited_.add(c.naar_index);
        const int limit = current_ ? std::min(maxpass_of(c, heen), dt_maxpass_of(c, heen))
                                   : std::min(s_maxpass_of(c, heen), s_dt_maxpass_of(c, heen));
        if (!current_ && limit <= 0)
            return 0;
        gather(heen ? c.van_index : c.naar_index, limit);
        return static_cast<int>(std::clamp<long long>(total_, INT_MIN / 2, INT_MAX / 2));
    }

private:
    void gather(int a, int limit)
    {
        const Tgebied* g = area_at(model_, a);
        if (!g)
            return;
        const int persons = current_ ? g->personen_act : g->s_personen_act;
        if (persons > limit) {
            total_ += limit;
            return;
        }
        total_ += persons;
        limit -= persons;
        if (stops_at(a, *g))
            return;
        for (const Tbuur& entry : neighbours(model_, a)) {
            const int n = entry.g_index;
            if (visited_.contains(n) || is_stair_part(model_.gebieden[n]))
                continue;
            const TVerbinding& c = model_.verbindingen[entry.v_index];
            if (maxpass_of(c, entry.heen) <= 0)
                continue;
            const int l2 = current_ ? std::min({limit, maxpass_of(c, entry.heen), dt_maxpass_of(c, entry.heen)})
                                    : std::min({limit, s_maxpass_of(c, entry.heen), s_dt_maxpass_of(c, entry.heen)});
            visited_.add(n);
            if (l2 > 0)
                gather(n, l2);
        }
    }

    bool stops_at(int a, const Tgebied& g) const
    {
        if (is_stair_part(g))
            return true;
        if (!current_)
            return a == ctx_.brandindex;
        return ctx_.brandburenlijst.contains(a) && g.vultijd < ctx_.tijd;
    }

    const CalcContext& ctx_;
    const Model& model_;
    bool current_;
    VisitedList visited_;
    long long total_ = 0;
};

} // namespace

int achterland_start(const CalcContext& ctx, int v, bool heen)
{
    return Gather(ctx, false).run(v, heen);
}

int achterland_nu(const CalcContext& ctx, int v, bool heen)
{
    return Gather(ctx, true).run(v, heen);
}

} // namespace ravelin
