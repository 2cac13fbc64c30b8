/*
 * Tests a building model against layout rules for exits, stairs, voids, ramps, widths, fire
 * resistance, levels and evacuation zones, and appends an issue with a Dutch text for each breach
 * it finds. The checks run one after another over the connections, and in one case over the areas,
 * and a breach does not end the run, so one connection can yield several issues. They share
 * nothing but the model and the context, and apart from the issue table they write only the areas'
 * dummy flag. The combined entry point prepares the network first and then hands back the size of
 * the issue table.
 */
#include "model_checks.h"

#include "calculation/issues.h"
#include "calculation/model_queries.h"
#include "calculation/network_preparation.h"
#include "model/number_format.h"
#include "model/value_domains.h"

#include <set>
#include <utility>

namespace ravelin {

namespace {

// Zones are compared as text, so "no zone" is a string here and not a number.
const QString kNoZone = QStringLiteral("-1");

// One connection as the checks see it: v its index, A and B its areas.
struct Checked {
    // A reference into the model's table, valid only while that table keeps its storage; the
    // checks add issues while holding it, but no connections.
    const TVerbinding& c;
    int v;
    int a;
    int b;

    QString name() const { return c.naam; }
};

// Loops over the connections that are not deleted.
template <class Check>
void for_each_connection(const Model& model, Check check)
{
    // Indices run from 1 up to and including count(), and a deleted connection keeps its index, so
    // v can be stored in an issue as it is.
    for (int v = 1; v <= model.verbindingen.count(); ++v) {
        const TVerbinding& c = model.verbindingen[v];
        if (!c.deleted)
            check(Checked{c, v, c.van_index, c.naar_index});
    }
}

// Loops over the connections that join two existing areas.
template <class Check>
void for_each_joining_connection(const Model& model, Check check)
{
    // Checks that read both areas by index depend on this filter. A connection from area 4 to area
    // 4 still passes it; attachment_and_widths reports that one.
    for_each_connection(model, [&](const Checked& k) {
        if (is_area_index(model, k.a) && is_area_index(model, k.b))
            check(k);
    });
}

// Holds references to the context and its model, so an object must not outlive them. Each numbered
// method is one group of rules, and the order in which run() calls them is the order in which
// their issues are appended.
class ModelChecks {
public:
    explicit ModelChecks(CalcContext& ctx) : ctx_(ctx), model_(ctx.model) {}

    void run()
    {
        exits_present();
        types_and_levels();
        stairs();
        voids();
        attachment_and_widths();
        isolated_areas();
        level_differences();
        evacuation_zones();
    }

private:
    // o1 takes a connection index, o2 and o3 take area indices, with 0 where there is none. Time
    // and fire index stay at their default of 0; checks that need them call add_fout directly.
    void add(int o1, int o2, int o3, const QString& text) { add_fout(model_, o1, o2, o3, text); }
    QString name(int area) const { return area_name(model_, area); }
    // Does no range test of its own, so call it only with indices that for_each_joining_connection
    // has let through.
    const Tgebied& area(int index) const { return model_.gebieden[index]; }

    // 1.
    void exits_present()
    {
        for (const TVerbinding& c : model_.verbindingen)
            if (!c.deleted && c.uitgang)
                return;
        // Reached only when the loop found no exit that is still in use, as the first one found
        // leaves the method.
        add_fout(model_, 0, 0, 0, QStringLiteral("Geen uitgangen aanwezig in het gebouw!"), ctx_.run.tijd,
                 ctx_.run.brandindex);
    }

    // 2.
    void types_and_levels()
    {
        for_each_joining_connection(model_, [&](const Checked& k) {
            const double delta = level_difference(model_, k.c);
            const bool trap = types_contain(k.c, "trap");
            const bool vide = types_contain(k.c, "vide");
            const bool stairA = is_stair_part(area(k.a));
            const bool stairB = is_stair_part(area(k.b));
            const QString& zoneA = area(k.a).ontruimingszone;
            const QString& zoneB = area(k.b).ontruimingszone;
            // Both sides must have a zone before a difference counts: "1" against "2" is reported,
            // "1" against "-1" is not.
            if ((trap || vide) && zoneA != zoneB && zoneA != kNoZone && zoneB != kNoZone)
                add(k.v, 0, 0, QStringLiteral("Open trap of vide ") + k.name() +
                                   QStringLiteral(" mag alleen twee gebieden in dezelfde ontruimingszone verbinden "));
            if (trap && !both_types_contain(k.c, "trap"))
                add(k.v, 0, 0, QStringLiteral("Verbinding type \"trap\" ") + k.name() +
                                   QStringLiteral(" moet in beide richtingen van het type \"trap\" zijn"));
            // The bounds lie about a millimetre outside the 2.1 m and 6 m of the texts, so that
            // rounding in the levels raises no issue: 2.0995 passes and 2.09 is reported, 6.0005
            // passes and 6.01 is reported.
            if (trap && (stairA || stairB) && delta < 2.099)
                add(k.v, k.a, k.b, QStringLiteral("Nivo verschil tussen trapdelen ") + name(k.a) +
                                       QStringLiteral(" en ") + name(k.b) + QStringLiteral("verbonden door ") +
                                       k.name() + QStringLiteral(" is kleiner dan 2,1m"));
            if (trap && (stairA || stairB) && delta > 6.00099)
                add(k.v, k.a, k.b, QStringLiteral("Nivo verschil tussen trapdelen ") + name(k.a) +
                                       QStringLiteral(" en ") + name(k.b) + QStringLiteral("verbonden door ") +
                                       k.name() + QStringLiteral(" is groter dan 6 m"));
            // Between areas that are both no stair parts only the upper bound holds here;
            // level_differences reports a stair that joins areas on the same level.
            if (trap && !stairA && !stairB && delta > 6.00099)
                add(k.v, k.a, k.b, QStringLiteral("Nivo verschil tussen ") + name(k.a) + QStringLiteral(" en ") +
                                       name(k.b) + QStringLiteral("verbonden door ") + k.name() +
                                       QStringLiteral(" is groter dan 6 m"));
            // The rules below are for connections without a stair type. Without this return, a
            // proper stair between two stair parts would be reported as having the wrong type.
            if (trap)
                return;
            if (vide && !both_types_contain(k.c, "vide"))
                add(k.v, 0, 0, QStringLiteral("Verbinding type \"vide\" ") + k.name() +
                                   QStringLiteral(" moet in beide richtingen van het type \"vide\" zijn"));
            // A void takes precedence: a connection with both types is judged as a void and skips
            // the ramp rules.
            const bool ramp = !vide && types_contain(k.c, "hellingbaan");
            if (ramp && !both_types_contain(k.c, "hellingbaan"))
                add(k.v, 0, 0, QStringLiteral("Verbinding type \"hellingbaan\" ") + k.name() +
                                   QStringLiteral(" moet in beide richtingen van het type \"hellingbaan\" zijn"));
            if (ramp && delta > 1)
                add(k.v, k.a, k.b, QStringLiteral("Nivo verschil tussen ") + name(k.a) + QStringLiteral(" en ") +
                                       name(k.b) + QStringLiteral("is > 1 m  : ") + k.name() +
                                       QStringLiteral(" mag geen type \"hellingbaan\" zijn"));
            // Stairs have already left the callback, so whatever joins two stair parts here has
            // the wrong type, a void included.
            if (stairA && stairB) {
                add(k.v, k.a, k.b, QStringLiteral("Verbindingstype van verbinding ") + k.name() +
                                       QStringLiteral(" tussen trappenhuis-delen ") + name(k.a) +
                                       QStringLiteral(" en ") + name(k.b) + QStringLiteral(" moet een trap zijn "));
                if (k.c.breedheen > area(k.a).Tbreed_corr || k.c.breedterug > area(k.b).Tbreed_corr)
                    add(k.v, 0, 0, QStringLiteral("Verbindingstrap ") + k.name() +
                                       QStringLiteral(" tussen trappenhuis-delen ") + name(k.a) +
                                       QStringLiteral(" en ") + name(k.b) +
                                       QStringLiteral(" is breder dan de trap in de trappehuisdelen "));
            }
        });
    }

    // 3.
    void stairs()
    {
        // Holds each pair of areas with the smaller index first, so a stair from 3 to 5 and one
        // from 5 to 3 both give (3, 5). The first is stored in silence; each later one fails to
        // insert and is reported.
        std::set<std::pair<int, int>> joined;
        for_each_connection(model_, [&](const Checked& k) {
            // Exits are left out because their second index may be 0 or less: two exit stairs of
            // area 3 would both give (0, 3) and look like duplicates.
            if (k.c.uitgang || !heen_contains(k.c, "trap"))
                return;
            if (!joined.insert(std::minmax(k.a, k.b)).second)
                add(k.v, 0, 0, QStringLiteral("Trap ") + k.name() +
                                   QStringLiteral(" is niet de enige (trap-)verbinding tussen  ") + name(k.a) +
                                   QStringLiteral(" en ") + name(k.b));
        });
        for_each_connection(model_, [&](const Checked& k) {
            // This loop also passes connections whose areas do not exist, hence the lookup by
            // pointer and the null test before the area is read.
            const Tgebied* g = area_at(model_, k.a);
            if (k.c.uitgang && k.a > 0 && g && is_stair_part(*g) && g->trapeinde == kJa)
                add(k.v, k.a, 0, QStringLiteral("Trap gedeelte ") + name(k.a) +
                                     QStringLiteral(" is een eindstuk, maar zit ook aan een uitgang "));
        });
    }

    // 4.
    void voids()
    {
        for_each_connection(model_, [&](const Checked& k) {
            // Only the exact text "geen" counts as no fire resistance; with any other value the
            // void is reported.
            if (heen_contains(k.c, "vide") && k.c.brandwh != QLatin1String("geen"))
                add(k.v, 0, 0, QStringLiteral("Open verbinding (vide) ") + k.name() + QStringLiteral("tussen ") +
                                   name(k.a) + QStringLiteral(" en ") + name(k.b) +
                                   QStringLiteral(" mag geen brandwerendheid hebben."));
        });
    }

    // Whether one side is a protected route of `level` and the other an
    // ordinary area without protection.
    bool protected_meets_unprotected(const Checked& k, const QString& level) const
    {
        // With an area missing on either side there is nothing to compare, so the answer is false
        // and no fire resistance is demanded.
        const Tgebied* a = area_at(model_, k.a);
        const Tgebied* b = area_at(model_, k.b);
        if (!a || !b)
            return false;
        // Requires the explicit value kNee, so two protected routes that meet, even of different
        // levels, do not match.
        const auto unprotected = [](const Tgebied& g) { return is_gebied(g) && g.beschermdVR == kNee; };
        return (a->beschermdVR == level && unprotected(*b)) || (b->beschermdVR == level && unprotected(*a));
    }

    // 5.
    void attachment_and_widths()
    {
        // Formatted once ahead of the loop, with the network's decimal sign, as both width
        // messages below use it.
        const QString halfMetre = format_fixed(0.5, 2, ctx_.network.decimaalteken);
        bool exitCounted = false;
        for_each_connection(model_, [&](const Checked& k) {
            exitCounted = exitCounted || k.c.uitgang;
            // Two shapes are accepted: two different existing areas, or an exit from an existing
            // area to an index of 0 or less. So 4 to 5 passes, and 4 to 0 passes only as an exit,
            // while 4 to 4 is reported even when it is an exit.
            const bool joinsTwo = is_area_index(model_, k.a) && is_area_index(model_, k.b) && k.a != k.b;
            const bool leavesOne = k.c.uitgang && is_area_index(model_, k.a) && k.b <= 0;
            if (!joinsTwo && !leavesOne)
                add(k.v, 0, 0, QStringLiteral("Verbinding ") + k.name() +
                                   QStringLiteral(" is niet (goed) aan verschillende gebieden gekoppeld "));
            const QString& brandwh = k.c.brandwh;
            if (brandwh == QLatin1String("geen") && protected_meets_unprotected(k, kJa))
                add(k.v, 0, 0, QStringLiteral("Verbinding ") + k.name() +
                                   QStringLiteral(" tussen (verblijfs)gebied en beschermde VR moet brandwerend zijn "));
            // The extra level asks for more than the ordinary one: B20 is enough beside a kJa
            // route but is reported beside a kExtra route.
            if ((brandwh == QLatin1String("geen") || brandwh == QLatin1String("B20")) &&
                protected_meets_unprotected(k, kExtra))
                add(k.v, 0, 0, QStringLiteral("Verbinding ") + k.name() +
                                   QStringLiteral(" tussen (verblijfs)gebied en extra beschermde VR moet minimaal B30 "
                                                  "brandwerend zijn "));
            if (k.c.uitgang && (heen_contains(k.c, "vide") || terug_contains(k.c, "vide")))
                add(k.v, 0, 0, QStringLiteral("Vide mag geen uitgang zijn (niet met buiten verbonden zijn): ") +
                                   k.name());
            // Widths within 0.00001 of zero count as zero and raise no issue, here or below. A
            // negative width is reported only here, because the minimum tests ask for a width
            // above 0.00001.
            if (k.c.breedheen < -0.00001 || k.c.breedterug < -0.00001)
                add(k.v, 0, 0, QStringLiteral("Negatieve breedte van verbinding ") + k.name() +
                                   QStringLiteral(" is niet toegestaan "));
            // The upper bound sits just under 0.5 so that a half metre with a rounding error
            // passes: 0.45 is reported, 0.499995 is not.
            if (k.c.breedheen > 0.00001 && k.c.breedheen < 0.49999)
                add(k.v, 0, 0, QStringLiteral("Breedte \"heen\" van verbinding ") + k.name() +
                                   QStringLiteral(" is kleiner dan ") + halfMetre);
            if (k.c.breedterug > 0.00001 && k.c.breedterug < 0.49999)
                add(k.v, 0, 0, QStringLiteral("Breedte \"terug\" van verbinding ") + k.name() +
                                   QStringLiteral(" is kleiner dan ") + halfMetre);
        });
        // The same condition as in exits_present, so a building without exits gets both issues.
        // This one carries no time or fire index.
        if (!exitCounted)
            add(0, 0, 0, QStringLiteral("Geen uitgangen aanwezig. Berekening afgebroken!"));
    }

    // 6.
    void isolated_areas()
    {
        // Both lists must be complete before the loop over the areas, since any connection, even
        // the last, may be the one that joins an area.
        VisitedList connected;
        VisitedList onStair;
        for_each_connection(model_, [&](const Checked& k) {
            // Exits count as well, so an area whose only connection is an exit is not isolated. An
            // index of 0 does no harm, as the loop below starts at 1.
            connected.add(k.a);
            connected.add(k.b);
            if (heen_contains(k.c, "trap")) {
                onStair.add(k.a);
                onStair.add(k.b);
            }
        });
        for (int i = 1; i <= model_.gebieden.count(); ++i) {
            Tgebied& g = model_.gebieden[i];
            if (g.deleted)
                continue;
            // Cleared on every run, so that an area that has been connected since an earlier run
            // does not stay marked.
            g.dummy = false;
            if (!connected.contains(i)) {
                // An isolated area without persons is only marked; one with persons is an issue,
                // because they have no way out.
                if (g.personen < 1)
                    g.dummy = true;
                else
                    add(0, i, 0, QStringLiteral("Gebied ") + g.naam +
                                     QStringLiteral(" is niet verbonden met een ander gebied/buiten, maar er zijn "
                                                    "wel pers. aanwezig "));
            }
            // Independent of the test above: an isolated stair part with persons gets both issues.
            if (is_stair_part(g) && !onStair.contains(i))
                add(0, i, 0, QStringLiteral("Trap gebied ") + g.naam +
                                 QStringLiteral(" is niet verbonden met een andere verdieping "));
        }
    }

    // 7. An area is flat unless its floor is marked sloped.
    void level_differences()
    {
        for_each_joining_connection(model_, [&](const Checked& k) {
            const double delta = level_difference(model_, k.c);
            const Tgebied& a = area(k.a);
            const Tgebied& b = area(k.b);
            // One sloped side is enough to lift the rules for flat areas.
            const bool flat = a.hellend != kJa && b.hellend != kJa;
            const bool noStairPart = !is_stair_part(a) && !is_stair_part(b);
            const QString between = QStringLiteral(" (") + a.naam + QStringLiteral(" en ") + b.naam;
            // Overlaps with the last rule of this method: a plain connection between two flat
            // ordinary areas is reported by both at a difference of 1.5 m, but only by the last at
            // 0.5 m.
            if (noStairPart && delta > 1 && flat && !heen_contains(k.c, "trap") && !heen_contains(k.c, "vide"))
                add(k.v, 0, 0, QStringLiteral("Verbinding ") + k.name() +
                                   QStringLiteral(" tussen vlakke gebieden met hoogteverschil groter dan 1 m") +
                                   between + QStringLiteral(") moet een trap of vide zijn"));
            // The small bound stands for "the same level", as computed levels need not be exactly
            // equal.
            if (noStairPart && delta < 0.00001 && (heen_contains(k.c, "trap") || terug_contains(k.c, "trap")))
                add(k.v, 0, 0, QStringLiteral("Verbindingstype van verbinding ") + k.name() +
                                   QStringLiteral(" tussen gebieden op hetzelfde nivo") + between +
                                   QStringLiteral(") mag geen (open) trap zijn"));
            const bool areaMeetsStair =
                (is_gebied(a) && is_stair_part(b)) || (is_stair_part(a) && is_gebied(b));
            // Neither the type of the connection nor a sloped floor makes an exception here,
            // unlike in the rule that follows.
            if (areaMeetsStair && delta > 0.21)
                add(k.v, k.a, k.b, QStringLiteral("Nivo verschil via verbinding ") + k.name() +
                                       QStringLiteral(" tussen een gebied en een trappenhuis is te groot (> 0,21 m)"));
            if (delta > 0.21 && !heen_contains(k.c, "trap") && !terug_contains(k.c, "hellingbaan") &&
                !terug_contains(k.c, "vide") && flat)
                add(k.v, k.a, k.b, QStringLiteral("Nivo verschil tussen vlakke gebieden via ") + k.name() +
                                       QStringLiteral(" (> 0.21 m) moet door een trap/hellingbaan/vide worden "
                                                      "overbrugd"));
        });
    }

    // 8.
    void evacuation_zones()
    {
        for_each_joining_connection(model_, [&](const Checked& k) {
            const Tgebied& a = area(k.a);
            const Tgebied& b = area(k.b);
            // Here "-1" is compared like any other zone, so an area with a zone next to one
            // without is reported, which the stair and void rule in types_and_levels lets pass.
            // The type of connection does not matter either.
            if (is_gebied(a) && is_gebied(b) && a.ontruimingszone != b.ontruimingszone)
                add_fout(model_, k.v, k.b, k.a,
                         QStringLiteral("Direct verbonden gebieden ") + a.naam + QStringLiteral(" en ") + b.naam +
                             QStringLiteral(" moeten deel uitmaken van dezelfde ontruimingszone!"),
                         ctx_.run.tijd, ctx_.run.brandindex);
        });
    }

    CalcContext& ctx_;
    Model& model_;
};

} // namespace

// Only appends issues and does not empty the table first, so what is already there stays.
void run_model_checks(CalcContext& ctx)
{
    ModelChecks(ctx).run();
}

int prepare_and_check(CalcContext& ctx)
{
    // Preparation comes first, so that the checks judge the network as it stands afterwards.
    prepare_network(ctx);
    run_model_checks(ctx);
    // Counts the whole table, remarks included, so a result above 0 does not by itself mean that
    // there is an error.
    return ctx.model.fouten.count();
}

} // namespace ravelin
