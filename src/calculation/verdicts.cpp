/*
 * Judges the state of the building after each step of the second run and turns what it finds into
 * issues. Several verdicts share the area flag `tijdfout`: the first one to report an area sets
 * it, and the others that test it then pass the area over, so the order of the calls decides which
 * text appears. Times are in seconds, and most deadlines are tested for equality, so a verdict
 * speaks only in the step that lands exactly on its moment.
 */
#include "verdicts.h"

#include "calculation/flow_fields.h"
#include "calculation/issues.h"
#include "calculation/model_queries.h"
#include "model/number_format.h"
#include "model/value_domains.h"

namespace ravelin {

namespace {

// Six minutes, in seconds.
constexpr int kFireScenarioEnd = 360;

// Holds the verdicts of one step. The object is made anew each step, so whatever must last from
// one step to the next is kept in flags on the areas and connections, not here.
class Verdicts {
public:
    explicit Verdicts(StepContext ctx) : ctx_(ctx), model_(ctx.model) {}

    // 1: the fire has blocked the routes of the fire group.
    void blocked_by_fire()
    {
        if (ctx_.run.tijd < 60 || ctx_.run.brandindex <= 0)
            return;
        // The fire area is judged apart from its group; should it also be a member, `tijdfout`
        // keeps it from being reported twice.
        blocked_area(ctx_.run.brandindex);
        for (const Tbrandbuur& member : ctx_.network.brandburen0)
            blocked_area(member.g_index);
    }

    // 2: the first area still holding persons that never moved.
    void not_connected()
    {
        if (ctx_.run.brandindex <= 0)
            return;
        for (int i = 1; i <= model_.gebieden.count(); ++i) {
            Tgebied& g = model_.gebieden[i];
            if (g.deleted || i == ctx_.run.brandindex || is_stair_part(g))
                continue;
            // `doorstroom` excludes areas that have had movement, and `tijdfout` those already
            // explained by another verdict.
            if (g.tijdfout || g.doorstroom || g.personen_act <= 0)
                continue;
            issue(i, g.naam + QStringLiteral(" is niet verbonden met een uitgang. Geblokkeerd door brand?"));
            g.tijdfout = true;
            // One issue is enough for the whole scenario, so the search stops at the first area
            // found.
            return;
        }
    }

    // 3: areas separated from the fire by less than 30 minutes.
    void within_b30()
    {
        // 210 s is the 3.5 minutes named in the text.
        if (ctx_.run.tijd != 210 || ctx_.run.brandindex <= 0)
            return;
        for (const Tbrandbuur& member : ctx_.network.brandburen30) {
            Tgebied* g = area_at(model_, member.g_index);
            // The fire area is left out here, as `blocked_by_fire` judges it.
            if (!g || member.g_index == ctx_.run.brandindex || !is_gebied(*g) || g->personen_act <= 0 || g->tijdfout)
                continue;
            issue(member.g_index, QStringLiteral("minder dan B30 gescheiden gebied ") + g->naam +
                                      QStringLiteral(" is niet binnen 3,5 minuut ontruimd"));
            g->tijdfout = true;
        }
    }

    // 4: areas within the 60-minute fire zone.
    void within_fire_zone()
    {
        if (ctx_.run.tijd != kFireScenarioEnd || ctx_.run.brandindex <= 0)
            return;
        for (const Tbrandbuur& member : ctx_.network.brandburen60) {
            Tgebied* g = area_at(model_, member.g_index);
            if (!g || !is_gebied(*g) || g->personen_act <= 0 || g->tijdfout)
                continue;
            issue(member.g_index, QStringLiteral("Gebied ") + g->naam +
                                      QStringLiteral(" in de \"brandzone/verd\" is niet binnen 6 min ontruimd "));
            g->tijdfout = true;
        }
    }

    // 5: the standing time of a stairwell.
    void stairwell_standing_time()
    {
        for (const Ttrappenhuis& well : ctx_.network.trappenhuizen) {
            if (ctx_.run.tijd != well.standtijd || well.nrGDelen < 1)
                continue;
            // The parts are numbered from 1, and the first part lends its name to the whole
            // stairwell in the text.
            const QString wellName = area_name(model_, well.Gdelen[1]);
            // Bounded by the array as well as by the count, so a count larger than the array
            // cannot read past its end.
            for (int p = 1; p <= well.nrGDelen && static_cast<std::size_t>(p) < well.Gdelen.size(); ++p) {
                Tgebied* g = area_at(model_, well.Gdelen[static_cast<std::size_t>(p)]);
                if (!g || persons_present(*g) <= 0 || g->tijdfout)
                    continue;
                issue(well.Gdelen[static_cast<std::size_t>(p)],
                      g->naam + QStringLiteral(" is niet binnen de standtijd van het trappenhuis ") + wellName +
                          QStringLiteral("  (= ") + tijd_tekst(well.standtijd) + QStringLiteral("min) ontruimd"));
                g->tijdfout = true;
            }
        }
    }

    // 6: the standing times of the rule set.
    void rule_set_standing_time()
    {
        const RuleSet& r = ctx_.network.regels;
        // A quick filter: the moment must match one of the three times before any area is
        // examined. Which of them holds for an area is settled in `standing_time_of_area`.
        if (ctx_.run.tijd != r.standtijd1 && ctx_.run.tijd != r.standtijd2 && ctx_.run.tijd != r.standtijd3)
            return;
        for (int q = 1; q <= model_.gebieden.count(); ++q) {
            const Tgebied& g = model_.gebieden[q];
            if (g.deleted || is_stair_part(g))
                continue;
            standing_time_of_area(q, g);
        }
    }

    // 7: an area of an assembly zone with 4 persons per m² that held more
    // than 200 persons and is not empty after 3.5 minutes.
    void assembly_zone()
    {
        if (ctx_.run.tijd > 210)
            return;
        for (int i = 1; i <= model_.gebieden.count(); ++i) {
            Tgebied& g = model_.gebieden[i];
            if (g.deleted || g.bijeenkomstbuur != kJa || g.Uopvangcapaciteit != 4 ||
                !ctx_.network.brandburen60lijst.contains(i))
                continue;
            // The flag stays set once the area has held more than 200. An area with 201 persons at
            // 60 s and 5 at 210 s is reported; one that peaked at exactly 200 is not.
            if (persons_present(g) > 200)
                g.pers_GE200 = true;
            if (ctx_.run.tijd == 210 && g.pers_GE200 && persons_present(g) > 0)
                issue(i, g.naam + QStringLiteral(" ligt in een bijeenkomstzone,") +
                             QStringLiteral(" maar is na 3,5 min niet leeg: kies \"2 pers/m2\" opvangcapaciteit !"));
        }
    }

    // 8: a "37/min" door on which more than 37 persons depend.
    void door_37_per_minute()
    {
        if (ctx_.run.tijd <= 0 || ctx_.run.tijd % 60 != 0)
            return;
        // The threshold grows by 36 for each full minute: 36 at 60 s, 72 at 120 s, 108 at 180 s. A
        // door must have kept up this rate to count as running at its limit.
        const int reached = ctx_.run.tijd / 60 * 36;
        for (int i = 1; i <= model_.verbindingen.count(); ++i) {
            TVerbinding& v = model_.verbindingen[i];
            if (v.deleted || v.fout37pmin)
                continue;
            int area = -1;
            if (v.passheen >= reached && heen_contains(v, "37/min"))
                area = v.van_index;
            // The area is the one people leave: `van_index` on the way out, `naar_index` on the
            // way back. When both directions qualify, the way back wins.
            if (v.passterug >= reached && terug_contains(v, "37/min"))
                area = v.naar_index;
            const Tgebied* g = area >= 1 ? area_at(model_, area) : nullptr;
            if (!g || g->personen_act <= 37)
                continue;
            add_fout(model_, i, area, 0,
                     QStringLiteral("verbinding ") + v.naam + QStringLiteral(" is tvidd met 37 pers/min. In gebied ") +
                         g->naam +
                         QStringLiteral(" zijn meer dan 37 pers aangewezen op deze uitgang: kies ander verbindingstype!"),
                     ctx_.run.tijd, ctx_.run.brandindex);
            // Keeps the connection from being reported again at the next full minute.
            v.fout37pmin = true;
        }
    }

    // 9: more persons than the reception capacity, once the area had room.
    void overfilled()
    {
        // Runs at time 0 too, ahead of the time test, so room at the start is noticed. With a
        // capacity of 50, 49 persons set the flag and 51 later give an issue; an area overfull
        // from the start stays silent until it has dropped below 50.
        for (Tgebied& g : model_.gebieden)
            if (!g.deleted && persons_present(g) < g.opvangcapaciteit)
                g.plekvrij = true;
        if (ctx_.run.tijd <= 0)
            return;
        for (int i = 1; i <= model_.gebieden.count(); ++i) {
            const Tgebied& g = model_.gebieden[i];
            if (g.deleted || !(persons_present(g) > g.opvangcapaciteit) || !g.plekvrij)
                continue;
            issue(i, QStringLiteral("Meer aanwezigen in gebied ") + g.naam + QStringLiteral(" (=") +
                         QString::number(persons_present(g)) + QStringLiteral(") dan opvangcapaciteit (") +
                         format_fixed(g.opvangcapaciteit, 0, ctx_.network.decimaalteken) + QLatin1Char(')'));
        }
    }

private:
    void blocked_area(int index)
    {
        Tgebied* g = area_at(model_, index);
        // An area whose `vultijd` is still to come is not judged yet; it can be in a later step.
        if (!g || persons_present(*g) <= 0 || g->tijdfout || g->vultijd > ctx_.run.tijd)
            return;
        issue(index, QStringLiteral("De vluchtroutes in ") + g->naam +
                         QStringLiteral(" zijn geblokkeerd door brand voordat het gebied ontruimd is"));
        g->tijdfout = true;
    }

    // Chooses which of the three standing times holds for the area and reports it if persons are
    // left at that moment. A stairwell exit with `vvr` gives `standtijd3`; otherwise a passable
    // way into an ordinary unprotected area gives `standtijd1`; all else gives `standtijd2`. The
    // neighbours are examined only for `kExtra` areas, so other areas get `standtijd2`.
    void standing_time_of_area(int q, const Tgebied& g)
    {
        bool ok = true;
        bool vvr = false;
        int via = 0;
        if (g.beschermdVR == kExtra) {
            for (const Tbuur& entry : neighbours(model_, q)) {
                const TVerbinding& c = model_.verbindingen[entry.v_index];
                // Connections that let nobody through in this direction have no say in the choice.
                if (pass_of(c, entry.heen) <= 0)
                    continue;
                const Tgebied& n = model_.gebieden[entry.g_index];
                if (!is_stair_part(n) && n.beschermdVR == kNee) {
                    ok = false;
                    via = entry.g_index;
                } else if (is_stair_part(n) && n.trapnr > 0) {
                    // Assigned, not accumulated: with several numbered stair neighbours, the last
                    // one examined decides.
                    vvr = n.vvr == kJa;
                }
            }
        }
        const RuleSet& r = ctx_.network.regels;
        const int applies = vvr ? r.standtijd3 : ok ? r.standtijd2 : r.standtijd1;
        if (ctx_.run.tijd != applies || persons_present(g) <= 0 || g.tijdfout)
            return;
        QString text = g.naam + QStringLiteral(" is niet binnen ") +
                       format_fixed(ctx_.run.tijd / 60.0, 0, ctx_.network.decimaalteken) +
                       QStringLiteral(" min leeg (standtijd)");
        // Explains why the longer reasoning for a protected area failed, naming the last
        // unprotected neighbour found.
        if (g.beschermdVR != kNee && !ok)
            text += QStringLiteral(": niet ") + format_fixed(r.standtijd2 / 60.0, 0, ctx_.network.decimaalteken) +
                    QStringLiteral(", want in vluchtri bereikbaar via gewoon gebied ") + area_name(model_, via);
        issue(q, text);
    }

    void issue(int area, const QString& text)
    {
        // Connection 0 marks an issue that belongs to an area alone.
        add_fout(model_, 0, area, 0, text, ctx_.run.tijd, ctx_.run.brandindex);
    }

    StepContext ctx_;
    Model& model_;
};

} // namespace

void oordeel_stap(StepContext ctx, bool scenarioEnds)
{
    if (!ctx.run.tweede_run)
        return;
    Verdicts verdicts(ctx);
    verdicts.blocked_by_fire();
    verdicts.within_b30();
    verdicts.within_fire_zone();
    verdicts.stairwell_standing_time();
    verdicts.rule_set_standing_time();
    verdicts.assembly_zone();
    verdicts.door_37_per_minute();
    verdicts.overfilled();
    // Comes last, so areas flagged by the verdicts above are skipped and the single issue goes to
    // an area nothing else covers.
    if (scenarioEnds)
        verdicts.not_connected();
}

} // namespace ravelin
