#include "suction_flow.h"

#include "calculation/flow_fields.h"
#include "calculation/hinterland_estimate.h"
#include "calculation/model_queries.h"
#include "calculation/scaling.h"
#include "calculation/walk_shortcuts.h"

#include <algorithm>
#include <cstdlib>
#include <deque>

namespace ravelin {

namespace {

// A buffer of one demand in progress. A demand's neighbours make demands of
// their own, and a refill starts a new demand while others are still
// asking, so every demand in progress holds its own: leased from a pool per
// thread, in stack order, and reused by the next demand once returned.
template <typename T>
class PoolLease {
public:
    PoolLease() : pool_(pool())
    {
        if (pool_.used == pool_.items.size())
            pool_.items.emplace_back();
        item_ = &pool_.items[pool_.used++];
    }
    ~PoolLease() { --pool_.used; }
    PoolLease(const PoolLease&) = delete;
    PoolLease& operator=(const PoolLease&) = delete;

    T& get() { return *item_; }

private:
    struct Pool {
        std::deque<T> items; // a deque keeps the leased items in place as it grows
        std::size_t used = 0;
    };
    static Pool& pool()
    {
        thread_local Pool pool;
        return pool;
    }

    Pool& pool_;
    T* item_ = nullptr;
};

// The copy of the neighbour entries and the shares of a demand that asks its
// neighbours.
struct NeighbourWork {
    std::vector<Tbuur> copy;
    std::vector<int> shares;
};

// A demand that area x makes for itself, through v at level 1 (signed as in
// a path; 0: none). Its path comes from the pool, so that starting a demand
// clears no path of its own.
int own_demand(StepContext ctx, int amount, int x, int v, bool heen)
{
    PoolLease<DemandPath> path;
    path.get()[1] = first_level(v, heen);
    return vraag(ctx, amount, x, x, v, 1, path.get());
}

// The fire area and the areas joined to it without fire resistance lose
// their connections once their buffer time has run out (up to 210 s of
// the second run).
void block_fire_group(StepContext ctx)
{
    if (ctx.run.brandindex <= 0 || ctx.run.tijd > 210 || !ctx.run.tweede_run)
        return;
    ctx.run.flow_changed();
    Model& model = ctx.model;
    auto burnt = [&](int a) {
        const Tgebied* g = area_at(model, a);
        return g && ctx.network.brandburenlijst.contains(a) && g->vultijd < ctx.run.tijd;
    };
    for (TVerbinding& v : model.verbindingen) {
        if (v.deleted || !(burnt(v.van_index) || burnt(v.naar_index)))
            continue;
        v.maxpassheen = 0;
        v.maxpassterug = 0;
        v.dt_maxpassheen = 0;
        v.dt_maxpassterug = 0;
    }
}

// The areas of the fire group draw persons out of the dead-end areas that
// have no other way out.
void dead_end_pass(StepContext ctx)
{
    for (int i = 1; i <= ctx.network.brandburen0.count(); ++i) {
        const int l = ctx.network.brandburen0[i].g_index;
        const Tgebied* g = area_at(ctx.model, l);
        if (!g)
            continue;
        const int f = free_space(*g);
        if (f <= 0)
            continue;
        own_demand(ctx, f, l, 0, true);
    }
}

struct LinkFlow {
    int v = 0;        // the connection
    bool heen = false; // direction of the flow out of the suction area
    int r = 0;        // the receiving area
    int a = 0;        // persons pushed through it in this pass
};

// The links of suction area g with what each can take: at most the run and
// step budgets of its direction and the free space of the receiving area
// (an overfilled receiving area takes nothing).
void link_flows(StepView ctx, const Tgebied& g, std::vector<LinkFlow>& flows)
{
    const Model& model = ctx.model;
    flows.clear();
    const int links = std::min(g.nrzuigverbindingen, kMaxSuctionLinks);
    for (int i = 1; i <= links && static_cast<std::size_t>(i) < g.zuigverbindingen.size(); ++i) {
        const Tzuigverbinding& link = g.zuigverbindingen[static_cast<std::size_t>(i)];
        const TVerbinding& c = model.verbindingen[link.V_index];
        LinkFlow flow;
        flow.v = link.V_index;
        flow.heen = link.heen;
        flow.r = c.uitgang ? 0 : receiving_area(c, link.heen);
        const Tgebied* r = area_at(model, flow.r);
        const int room = r ? free_space(*r) : 0;
        flow.a = std::max(0, std::min({maxpass_of(c, link.heen), dt_maxpass_of(c, link.heen), room}));
        flows.push_back(flow);
    }
}

// What suction area `area` asks of its hinterland, given the persons o that
// leave it through its links.
int suction_demand(StepView ctx, int area, int o)
{
    const Tgebied& g = ctx.model.gebieden[area];
    if (ctx.network.area_kind(area).trapdeel || (ctx.run.tweede_run && g.uitgang))
        return free_space(g) + o;
    return std::max(o - g.personen_act, 0);
}

// The buffers of the pass of one suction area, kept per thread: a step
// allocates nothing once they have grown to the building. A pass never
// starts another, so one set per thread is enough.
struct SuctionScratch {
    std::vector<LinkFlow> flows;
    std::vector<int> amounts;
};

SuctionScratch& suction_scratch()
{
    thread_local SuctionScratch scratch;
    return scratch;
}

void suction_area_pass(StepContext ctx, int area)
{
    Model& model = ctx.model;
    std::vector<LinkFlow>& flows = suction_scratch().flows;
    link_flows(ctx, model.gebieden[area], flows);
    int o = 0;
    for (const LinkFlow& flow : flows)
        o += flow.a;
    const int d = suction_demand(ctx, area, o);
    if (d > 0)
        own_demand(ctx, d, area, 0, false);
    const Tgebied& g = model.gebieden[area];
    if (o > 0 && o <= g.personen_act) {
        add_persons(ctx, area, -o);
    } else if (o > g.personen_act) {
        // The links share the persons present; the area loses exactly what
        // they carry, which is all of them.
        std::vector<int>& amounts = suction_scratch().amounts;
        amounts.clear();
        for (const LinkFlow& flow : flows)
            amounts.push_back(flow.a);
        schaal(amounts, std::max(g.personen_act, 0));
        for (std::size_t i = 0; i < flows.size(); ++i) {
            flows[i].a = amounts[i];
            add_persons(ctx, area, -amounts[i]);
        }
    }
    for (const LinkFlow& flow : flows) {
        if (flow.a != 0)
            ctx.run.flow_changed();
        TVerbinding& c = model.verbindingen[flow.v];
        pass_of(c, flow.heen) += flow.a;
        dt_maxpass_of(c, flow.heen) -= flow.a;
        maxpass_of(c, flow.heen) -= flow.a;
        add_persons(ctx, flow.r, flow.a);
    }
}

void suction_pass(StepContext ctx, bool exitAreasOnly)
{
    for (const Tzuiggebied& suction : ctx.network.zuiggebieden) {
        if (!suction.actief || !is_area_index(ctx.model, suction.G_index))
            continue;
        if (exitAreasOnly && !ctx.model.gebieden[suction.G_index].uitgang)
            continue;
        suction_area_pass(ctx, suction.G_index);
    }
}

// The receiving area of a path level: the side to which its persons move,
// reversed for the negative index of a refill.
int level_receiver(const Model& model, const PathLevel& level)
{
    const TVerbinding& c = model.verbindingen[std::abs(level.v)];
    const bool towardsNaar = level.v > 0 ? level.heen : !level.heen;
    return towardsNaar ? c.naar_index : c.van_index;
}

// Persons coming down a stair of more than 1 m into an ordinary area stop
// at its foot. Returns the level at which booking starts and sets `foot`
// (-1: no boundary).
int stair_boundary(StepContext ctx, int x, int depth, const DemandPath& path, int& foot)
{
    const Model& model = ctx.model;
    foot = -1;
    int first = 1;
    for (int level = depth; level >= 1; --level) {
        const PathLevel& step = path[static_cast<std::size_t>(level)];
        // A refill level marks the area asked, wherever the boundary lies.
        if (step.v < 0)
            ctx.model.gebieden[x].vulgevraagd = true;
        if (foot >= 0 || step.v == 0 || std::abs(step.v) > model.verbindingen.count())
            continue;
        const TypeWords& type = ctx.network.words(std::abs(step.v));
        if (!type.trap || type.opentrap)
            continue;
        const int receiver = level_receiver(model, step);
        if (!is_stair_part(model, receiver) && model.verbindingen[std::abs(step.v)].hoogteVerschil > 1) {
            foot = receiver;
            first = step.v < 0 ? level + 1 : level;
        }
    }
    return first;
}

// Closes a direction of a connection for the rest of the run.
void close_for_run(StepContext ctx, bool& leeg, int& maxpass)
{
    leeg = true;
    if (maxpass != 0)
        ctx.run.flow_changed();
    maxpass = 0;
}

// Books amt persons on the connection of one level.
void book_level(StepContext ctx, const PathLevel& step, int amt)
{
    TVerbinding& c = ctx.model.verbindingen[std::abs(step.v)];
    if (amt != 0)
        ctx.run.flow_changed();
    const bool dir = step.heen;
    int& opp = pass_of(c, !dir);
    if (opp > 0) {
        const int former = opp;
        opp = std::max(former - amt, 0);
        maxpass_of(c, !dir) += amt;
        pass_of(c, dir) += std::max(amt - former, 0);
    } else {
        pass_of(c, dir) += amt;
    }
    maxpass_of(c, dir) -= amt;
    dt_maxpass_of(c, dir) -= amt;
    if (!ctx.run.tweede_run || step.v <= 0)
        return;
    if (c.passheen > c.passterug)
        close_for_run(ctx, c.terugleeg, c.maxpassterug);
    else if (c.passterug > c.passheen)
        close_for_run(ctx, c.heenleeg, c.maxpassheen);
}

// Steps 3 to 5 of a demand: amt persons leave area x along the path.
void move_along_path(StepContext ctx, int amt, int requester, int x, int depth, const DemandPath& path)
{
    Model& model = ctx.model;
    int foot = -1;
    const int first = stair_boundary(ctx, x, depth, path, foot);
    const bool boundary = foot >= 0;
    for (int level = depth; level >= first; --level) {
        const PathLevel& step = path[static_cast<std::size_t>(level)];
        if (step.v == 0 || (step.v < 0 && !boundary))
            continue;
        book_level(ctx, step, amt);
    }
    if (boundary && !model.gebieden[foot].uitgang)
        model.gebieden[foot].quarantaine += amt;
    else
        add_persons(ctx, boundary ? foot : requester, amt);
    add_persons(ctx, x, -amt);
}

// What area x can give of its own through the connection of level `depth`.
int own_supply(StepView ctx, int x, int depth, const DemandPath& path, int amount)
{
    const PathLevel& step = path[static_cast<std::size_t>(depth)];
    const TVerbinding& c = ctx.model.verbindingen[step.v];
    int cap = ctx.network.persons_in_step(step.v, step.heen);
    if (pass_of(c, step.heen) >= maxpers_of(c, step.heen))
        cap = 0;
    cap = std::max(std::min(cap, maxpass_of(c, step.heen)), 0);
    return std::min({ctx.model.gebieden[x].personen_act, cap, amount});
}

// Step 6: the rest is asked of the neighbours of x, pass after pass, until
// nothing is left or a pass changes nothing.
int ask_neighbours(StepContext ctx, int rest, int requester, int x, int via, int depth, DemandPath& path)
{
    Model& model = ctx.model;
    PoolLease<NeighbourWork> work;
    std::vector<Tbuur>& copy = work.get().copy;
    std::vector<int>& shares = work.get().shares;
    copy = model.gebieden[x].buren;
    shares.assign(copy.size(), 0);
    const int entries = static_cast<int>(copy.size()) - 1;
    verdeel(ctx, rest, via, x, copy, shares, path, depth);
    int previous = rest;
    int delivered = 0;
    const bool xIsStair = ctx.network.area_kind(x).trapdeel;
    const bool skipAll = xIsStair && path[static_cast<std::size_t>(depth)].stair_before;
    while (rest > 0) {
        int passDelivered = 0;
        for (int e = 1; e <= entries && !skipAll; ++e) {
            const Tbuur& entry = copy[static_cast<std::size_t>(e)];
            if (entry.v_index == std::abs(via) || depth + 1 > kMaxPathLevel)
                continue;
            int share = shares[static_cast<std::size_t>(e)];
            if (ctx.network.words(entry.v_index).trap && !xIsStair)
                share = std::min(share, free_space(model.gebieden[x]));
            if (share <= 0)
                continue;
            path[static_cast<std::size_t>(depth + 1)] =
                crossing_level(model, entry.v_index, entry.heen, xIsStair, entry.dc);
            const int got = vraag(ctx, share, requester, entry.g_index, entry.v_index, depth + 1, path);
            passDelivered += got;
            if (got < share) {
                TVerbinding& c = model.verbindingen[entry.v_index];
                (entry.heen ? c.dtheenleeg : c.dtterugleeg) = true;
            }
        }
        delivered += passDelivered;
        rest -= passDelivered;
        if (rest > 0)
            verdeel(ctx, rest, via, x, copy, shares, path, depth);
        if (rest <= 0 || rest == previous)
            break;
        previous = rest;
    }
    return delivered;
}

// Step 7: in the second run x asks its other neighbours to fill the room
// it has just freed; what they deliver stays in x.
void refill(StepContext ctx, int x, int via)
{
    const Tgebied& g = ctx.model.gebieden[x];
    const int f = free_space(g);
    if (!ctx.run.tweede_run || f <= 0 || via <= 0 || x == ctx.run.brandindex)
        return;
    const int v = std::abs(via);
    own_demand(ctx, f, x, -v, x == ctx.model.verbindingen[v].van_index);
}

// Rules 1 to 14 of eligibility for one entry (neighbour n through c).
bool eligible(StepView ctx, int via, int x, const Tbuur& entry, const DemandPath& path, int depth)
{
    const Model& model = ctx.model;
    const TVerbinding& c = model.verbindingen[entry.v_index];
    const int n = entry.g_index;
    const Tgebied& gx = model.gebieden[x];
    const Tgebied& gn = model.gebieden[n];
    const bool xStair = ctx.network.area_kind(x).trapdeel;
    const bool nStair = ctx.network.area_kind(n).trapdeel;
    const bool xListed = ctx.network.brandburenlijst.contains(x);
    if (entry.v_index == via)
        return false;
    if (!c.actief && !c.doodeinde)
        return false;
    if (ctx.network.words(entry.v_index).vide || c.zuig_V_index > 0)
        return false;
    if (op_pad(model, n, depth, path))
        return false;
    if (closed_or_exhausted(c, entry.heen) || entry.maxpass <= 0)
        return false;
    if (xListed && !gx.B0zuiger && gx.nruitgangen <= 0)
        return false;
    if (xListed && !ctx.network.brandburenlijst.contains(n) && !c.doodeinde)
        return false;
    if (ctx.network.area_kind(n).gebied && !gn.actief)
        return false;
    if (xStair && nStair && gx.Zrank > gn.Zrank)
        return false;
    if (!xStair && nStair && !is_stair_end(gn))
        return false;
    if (xStair && is_stair_end(gx) && !nStair && gx.zuigzone != ctx.network.brandzuigzone)
        return false;
    if (!xStair && nStair && is_stair_end(gn) && gx.zuigzone == ctx.network.brandzuigzone)
        return false;
    if (xStair && depth > 1)
        return false;
    return true;
}

// The buffers of `splits`, kept per thread; `splits` never runs inside itself.
struct SplitScratch {
    std::vector<int> trap_entries;
    std::vector<int> other_entries;
    std::vector<int> values;
};

SplitScratch& split_scratch()
{
    thread_local SplitScratch scratch;
    return scratch;
}

} // namespace

void stroom_stap(StepContext ctx, bool exitAreasOnly)
{
    block_fire_group(ctx);
    if (ctx.run.klaar)
        return;
    if (!exitAreasOnly && ctx.network.doodlopend && ctx.run.tijd < 90)
        dead_end_pass(ctx);
    suction_pass(ctx, exitAreasOnly);
}

int vraag(StepContext ctx, int amount, int requester, int asked, int via, int depth, DemandPath& path)
{
    if (!is_area_index(ctx.model, asked) && asked != 0)
        return 0;
    int amt = 0;
    int p0 = 0;
    if (via > 0) {
        amt = own_supply(ctx, asked, depth, path, amount);
        p0 = ctx.model.gebieden[asked].personen_act;
        move_along_path(ctx, amt, requester, asked, depth, path);
    }
    int result = amt;
    if (amount > p0)
        result += ask_neighbours(ctx, amount - amt, requester, asked, via, depth, path);
    if (amount > 0)
        refill(ctx, asked, via);
    return result;
}

void verdeel(StepContext ctx, int& rest, int via, int x, std::vector<Tbuur>& copy, std::vector<int>& shares,
             const DemandPath& path, int depth)
{
    if (rest == 0)
        return;
    Model& model = ctx.model;
    const int entries = static_cast<int>(copy.size()) - 1;
    for (int e = 1; e <= entries; ++e) {
        Tbuur& entry = copy[static_cast<std::size_t>(e)];
        const TVerbinding& c = model.verbindingen[entry.v_index];
        entry.dt_maxpass = dt_maxpass_of(c, entry.heen);
        entry.maxpass = maxpass_of(c, entry.heen);
        entry.dcap = std::min(entry.dt_maxpass, entry.maxpass);
        entry.echt = eligible(ctx, via, x, entry, path, depth);
    }
    if (x == ctx.run.brandindex && !ctx.network.doodlopend)
        for (Tbuur& entry : copy)
            entry.echt = false;
    // Only what an eligible entry can take is shared out.
    for (int e = 1; e <= entries && !ctx.run.tweede_run; ++e) {
        Tbuur& entry = copy[static_cast<std::size_t>(e)];
        if (entry.echt)
            entry.dcap = std::min(entry.dcap, achterland_start(ctx, entry.v_index, entry.heen, entry.dcap));
    }
    splits(copy, shares, rest);
    for (int e = 1; e <= entries; ++e) {
        const Tbuur& entry = copy[static_cast<std::size_t>(e)];
        TVerbinding& c = model.verbindingen[entry.v_index];
        if (entry.echt && !ctx.network.words(entry.v_index).trap)
            c.dt_vraag = std::max(c.dt_vraag, shares[static_cast<std::size_t>(e)]);
    }
    for (int e = 1; e <= entries; ++e) {
        Tbuur& entry = copy[static_cast<std::size_t>(e)];
        if (!entry.echt || ctx.network.words(entry.v_index).trap)
            continue;
        const int h = achterland_nu(ctx, entry.v_index, entry.heen, entry.dcap);
        entry.dcap = std::min(h, entry.dcap);
        if (h <= 0)
            entry.echt = false;
    }
    splits(copy, shares, rest);
    long long sum = 0;
    for (int e = 1; e <= entries; ++e)
        if (copy[static_cast<std::size_t>(e)].echt)
            sum += shares[static_cast<std::size_t>(e)];
    rest = static_cast<int>(sum);
}

void splits(const std::vector<Tbuur>& copy, std::vector<int>& shares, int rest)
{
    const int entries = static_cast<int>(copy.size()) - 1;
    std::fill(shares.begin(), shares.end(), 0);
    SplitScratch& scratch = split_scratch();
    std::vector<int>& trapEntries = scratch.trap_entries;
    std::vector<int>& otherEntries = scratch.other_entries;
    trapEntries.clear();
    otherEntries.clear();
    long long sTrap = 0;
    long long sOther = 0;
    for (int e = 1; e <= entries; ++e) {
        const Tbuur& entry = copy[static_cast<std::size_t>(e)];
        if (!entry.echt)
            continue;
        (entry.trappenhuis ? trapEntries : otherEntries).push_back(e);
        (entry.trappenhuis ? sTrap : sOther) += entry.dcap;
    }
    if (sTrap + sOther <= 0 || (trapEntries.empty() && otherEntries.empty()))
        return;
    const double h = !trapEntries.empty() && !otherEntries.empty() ? rest / 2.0 : rest;
    const long long t = static_cast<long long>(std::trunc(h + 0.00001));
    long long aOther = t;
    long long aTrap = t < h ? t + 1 : t;
    if (sTrap < aTrap && sOther < aOther) {
        aTrap = sTrap;
        aOther = sOther;
    } else if (sTrap < aTrap) {
        aOther = std::min<long long>(aOther + aTrap - sTrap, rest);
        aTrap = sTrap;
    } else if (sOther < aOther) {
        aTrap = std::min<long long>(aTrap + aOther - sOther, rest);
        aOther = sOther;
    }
    auto share_out = [&](const std::vector<int>& group, long long amount) {
        std::vector<int>& values = scratch.values;
        values.clear();
        for (int e : group)
            values.push_back(copy[static_cast<std::size_t>(e)].dcap);
        schaal(values, static_cast<int>(amount));
        for (std::size_t i = 0; i < group.size(); ++i)
            shares[static_cast<std::size_t>(group[i])] = values[i];
    };
    share_out(trapEntries, aTrap);
    share_out(otherEntries, aOther);
}

} // namespace ravelin
