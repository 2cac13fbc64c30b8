#include "hinterland_estimate.h"

#include "calculation/flow_fields.h"
#include "calculation/model_queries.h"
#include "calculation/visit_marks.h"
#include "calculation/walk_shortcuts.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <span>
#include <vector>

namespace ravelin {

namespace {

// One area of the walk whose neighbours are being followed.
struct GatherFrame {
    std::span<const Tbuur> entries; // the area's neighbour entries
    int limit = 0;                  // what may still come from here
    std::size_t next = 0;           // the entry to look at next
};

// One area of a walk along a row.
struct RowArea {
    int key = 0;   // the direction through which the walk came in
    int limit = 0; // its limit there
    int taken = 0; // what the walk took of its persons
};

// The walk's buffers, kept per thread so that an estimate allocates nothing
// once they have grown to the building.
struct GatherScratch {
    VisitMarks visited;
    std::vector<GatherFrame> stack;
    std::vector<RowArea> row;
};

GatherScratch& gather_scratch()
{
    thread_local GatherScratch scratch;
    return scratch;
}

// Whether a walk goes on from an area with neighbour entries `entries`: not
// when it has none, nor when its one neighbour is where the walk came from,
// such as a room off a corridor.
template <typename CameFrom>
bool leads_further(std::span<const Tbuur> entries, CameFrom came_from)
{
    return entries.size() > 1 || (entries.size() == 1 && !came_from(entries[0].g_index));
}

// How a walk uses the rows of areas: only while no area holds a negative
// number of persons, for only then does a walk along a row find min(L, F).
enum class Rows { Used, Ignored };

// Whether a walk through direction `key` goes along a row of two areas or
// more; a row of one area is walked as quickly as it is looked up.
bool along_a_row(StepView ctx, Rows rows, int key)
{
    return rows == Rows::Used && ctx.network.row_next[static_cast<std::size_t>(key)] >= 0;
}

// A depth-first walk with its own stack: a chain of thousands of areas
// needs no deeper call stack than a single area.
class Gather {
public:
    // The walk stops once it has `enough` persons.
    Gather(StepView ctx, bool current, long long enough, Rows rows)
        : ctx_(ctx), model_(ctx.model), current_(current), enough_(enough), rows_(rows)
    {
    }

    // The walk through connection v in direction `heen` from its area
    // `first` with `limit`. A walk that ends in its first area, as most do,
    // takes no buffers; one that would go on into a region where nobody is
    // ends there too.
    int run(int v, bool heen, int first, int limit)
    {
        const TVerbinding& c = model_.verbindingen[v];
        const int left = take(first, limit);
        const std::span<const Tbuur> entries = neighbours(model_, first);
        if (left < 0 || !leads_further(entries, [&](int n) { return n == c.van_index || n == c.naar_index; }) ||
            walk_region_empty(ctx_, first, current_))
            return result();
        scratch_ = &gather_scratch();
        const int key = walk_key(v, heen);
        if (along_a_row(ctx_, rows_, key)) {
            // The one way further leads along a row.
            const int next = ctx_.network.row_next[static_cast<std::size_t>(key)];
            const int l2 = passage_limit(next / 2, next % 2 != 0, left);
            if (l2 > 0)
                total_ += along_row(next, l2);
            return result();
        }
        scratch_->visited.start(model_.gebieden.count() + 1);
        scratch_->visited.add(c.van_index);
        scratch_->visited.add(c.naar_index);
        scratch_->stack.assign(1, {entries, left, 0});
        walk();
        return result();
    }

    // Whether the walk went along a row of areas.
    bool went_along_a_row() const { return went_along_a_row_; }

private:
    int result() const { return static_cast<int>(std::clamp<long long>(total_, INT_MIN / 2, INT_MAX / 2)); }

    // Takes the persons of area a up to `limit`. Returns what may still come
    // from beyond a, or -1 when the walk does not go on from a.
    int take(int a, int limit)
    {
        const Tgebied* g = area_at(model_, a);
        if (!g)
            return -1;
        const int persons = current_ ? g->personen_act : g->s_personen_act;
        if (persons > limit) {
            total_ += limit;
            return -1;
        }
        total_ += persons;
        return stops_at(a, *g) ? -1 : limit - persons;
    }

    // Takes the persons of area a up to `limit`; pushes the area when the
    // walk goes on through its neighbours.
    void enter(int a, int limit)
    {
        const int left = take(a, limit);
        if (left < 0)
            return;
        const std::span<const Tbuur> entries = neighbours(model_, a);
        if (leads_further(entries, [&](int n) { return scratch_->visited.contains(n); }))
            scratch_->stack.push_back({entries, left, 0});
    }

    void walk()
    {
        std::vector<GatherFrame>& stack = scratch_->stack;
        while (!stack.empty() && total_ < enough_) {
            const std::size_t top = stack.size() - 1;
            bool entered = false;
            while (!entered && total_ < enough_ && stack[top].next < stack[top].entries.size()) {
                const Tbuur& entry = stack[top].entries[stack[top].next++];
                const int l2 = neighbour_limit(entry, stack[top].limit);
                if (l2 < 0)
                    continue;
                scratch_->visited.add(entry.g_index);
                if (l2 == 0)
                    continue;
                const int key = walk_key(entry.v_index, entry.heen);
                if (along_a_row(ctx_, rows_, key)) {
                    // Nothing else of the walk reaches the areas of a row:
                    // their one way in is this entry.
                    total_ += along_row(key, l2);
                    continue;
                }
                const std::size_t before = stack.size();
                enter(entry.g_index, l2);
                entered = stack.size() > before;
            }
            if (!entered)
                stack.pop_back();
        }
    }

    // What a walk finds along the row beyond direction `key` with `limit`:
    // min(limit, F). Answered from what the walks learnt since the last
    // change where that suffices; otherwise walked, area by area, until the
    // limit is used up, the row ends or an area answers from what was
    // learnt. Each area walked then teaches what it gave: F exactly when
    // that stayed below its limit, at least its limit when not.
    long long along_row(int key, int limit)
    {
        went_along_a_row_ = true;
        std::vector<RowArea>& row = scratch_->row;
        row.clear();
        long long beyond = 0;
        for (int k = key, l = limit;;) {
            const RowLearnt& learnt = learnt_for(k);
            if (learnt.change == ctx_.run.flow_changes && (learnt.exact || learnt.value >= l)) {
                beyond = learnt.exact ? std::min(l, learnt.value) : l;
                break;
            }
            const TVerbinding& c = model_.verbindingen[k / 2];
            const int a = k % 2 != 0 ? c.van_index : c.naar_index;
            const Tgebied& g = model_.gebieden[a];
            const int persons = current_ ? g.personen_act : g.s_personen_act;
            row.push_back({k, l, std::min(persons, l)});
            const int next = ctx_.network.row_next[static_cast<std::size_t>(k)];
            if (persons >= l || next == kRowEnd || stops_at(a, g))
                break;
            l = passage_limit(next / 2, next % 2 != 0, l - persons);
            if (l <= 0)
                break;
            k = next;
        }
        for (auto it = row.rbegin(); it != row.rend(); ++it) {
            beyond += it->taken;
            RowLearnt& learnt = learnt_for(it->key);
            learnt.change = ctx_.run.flow_changes;
            learnt.exact = beyond < it->limit;
            learnt.value = static_cast<int>(beyond);
        }
        return beyond;
    }

    RowLearnt& learnt_for(int key) const
    {
        std::vector<RowLearnt>& table = current_ ? ctx_.run.rows_learnt_now : ctx_.run.rows_learnt_start;
        if (table.size() != ctx_.network.row_next.size())
            table.assign(ctx_.network.row_next.size(), RowLearnt{});
        return table[static_cast<std::size_t>(key)];
    }

    // What may come through neighbour entry `entry` of an area with `limit`
    // left; -1 when the walk does not go there.
    int neighbour_limit(const Tbuur& entry, int limit) const
    {
        const int n = entry.g_index;
        if (scratch_->visited.contains(n) || ctx_.network.area_kind(n).trapdeel)
            return -1;
        return passage_limit(entry.v_index, entry.heen, limit);
    }

    // What may come through connection v in direction `heen` with `limit`
    // left; -1 when the walk does not go through it.
    int passage_limit(int v, bool heen, int limit) const
    {
        const TVerbinding& c = model_.verbindingen[v];
        if (maxpass_of(c, heen) <= 0)
            return -1;
        return current_ ? std::min({limit, maxpass_of(c, heen), dt_maxpass_of(c, heen)})
                        : std::min({limit, s_maxpass_of(c, heen), s_dt_maxpass_of(c, heen)});
    }

    bool stops_at(int a, const Tgebied& g) const
    {
        if (ctx_.network.area_kind(a).trapdeel)
            return true;
        if (!current_)
            return a == ctx_.run.brandindex;
        return g.vultijd < ctx_.run.tijd && ctx_.network.brandburenlijst.contains(a);
    }

    StepView ctx_;
    const Model& model_;
    bool current_;
    long long enough_;
    Rows rows_;
    bool went_along_a_row_ = false;
    GatherScratch* scratch_ = nullptr; // taken when the walk goes past its first area
    long long total_ = 0;
};

// Where a walk may stop. Past the first area it takes each area's persons
// up to a positive limit, so its total only grows while no area holds a
// negative number of persons. That holds for the whole step when it held
// at its start: every move of a step takes at most what an area holds.
long long enough_for(StepView ctx, int wanted)
{
    return ctx.run.start_persons_nonnegative ? wanted : LLONG_MAX;
}

// Whether two walks agree for a caller that bounds them by `enough`.
[[maybe_unused]] bool agree(int a, int b, long long enough)
{
    return std::min<long long>(a, enough) == std::min<long long>(b, enough);
}

int estimate(StepView ctx, int v, bool heen, bool current, long long enough)
{
    const TVerbinding& c = ctx.model.verbindingen[v];
    const int limit = current ? std::min(maxpass_of(c, heen), dt_maxpass_of(c, heen))
                              : std::min(s_maxpass_of(c, heen), s_dt_maxpass_of(c, heen));
    if (!current && limit <= 0)
        return 0;
    const int first = heen ? c.van_index : c.naar_index;
    const Rows rows = ctx.run.start_persons_nonnegative && !ctx.network.row_next.empty() ? Rows::Used : Rows::Ignored;
    Gather gather(ctx, current, enough, rows);
    const int found = gather.run(v, heen, first, limit);
    // Debug builds check every walk along a row against the whole walk.
    assert(!gather.went_along_a_row() ||
           agree(found, Gather(ctx, current, enough, Rows::Ignored).run(v, heen, first, limit), enough));
    return found;
}

} // namespace

int achterland_start(StepView ctx, int v, bool heen, int bound)
{
    return estimate(ctx, v, heen, false, enough_for(ctx, std::max(bound, 0)));
}

int achterland_nu(StepView ctx, int v, bool heen, int bound)
{
    // At least one person, so that a stopped walk is positive exactly when
    // the whole walk is.
    return estimate(ctx, v, heen, true, enough_for(ctx, std::max(bound, 1)));
}

} // namespace ravelin
