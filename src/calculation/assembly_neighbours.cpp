/*
 * Marks areas by a depth-first search through their neighbours, passing over stair parts and
 * voids. Old marks are cleared first; then the areas are handled in index order, and marks already
 * set steer later searches: a JA ends one with success, a NEE ends the current level without it.
 * The order of areas and neighbours therefore matters.
 */
#include "assembly_neighbours.h"

#include "calculation/model_queries.h"
#include "model/value_domains.h"

namespace ravelin {

namespace {

bool is_assembly(const Tgebied& g)
{
    return g.bijeenkomstfunctie == kJa || g.bijeenkomstbuur == kJa;
}

class AssemblySearch {
public:
    explicit AssemblySearch(Model& model) : model_(model) {}

    bool reaches_assembly(int i)
    {
        // The result is ignored here: an area met in an earlier search still gets its own
        // neighbours examined.
        visited_.add(i);
        return search_from(i);
    }

private:
    // A neighbour already known to reach none ends the search at this level.
    bool search_from(int a)
    {
        for (const Tbuur& entry : neighbours(model_, a)) {
            const int n = entry.g_index;
            Tgebied& next = model_.gebieden[n];
            if (is_stair_part(next) || heen_contains(model_.verbindingen[entry.v_index], "vide"))
                continue;
            if (is_assembly(next)) {
                next.bijeenkomstbuur = kJa;
                return true;
            }
            if (next.bijeenkomstbuur == kNee)
                return false;
            // The visited test comes first and stops the recursion from going round in circles.
            if (visited_.add(n) && search_from(n))
                return true;
        }
        return false;
    }

    Model& model_;
    VisitedList visited_;
};

} // namespace

void mark_assembly_neighbours(Model& model)
{
    for (Tgebied& g : model.gebieden)
        g.bijeenkomstbuur.clear();
    AssemblySearch search(model);
    for (int i = 1; i <= model.gebieden.count(); ++i) {
        Tgebied& g = model.gebieden[i];
        if (g.deleted || is_stair_part(g))
            continue;
        if (is_assembly(g))
            g.bijeenkomstbuur = kJa;
        else
            g.bijeenkomstbuur = search.reaches_assembly(i) ? kJa : kNee;
    }
}

} // namespace ravelin
