/*
 * Answers small questions about areas and connections for the other calculation steps, working on
 * the records alone and changing none. Questions by index go through `area_at`, so a bad index
 * gives an empty name, level 0 or false; the questions by record do the actual test.
 */
#include "model_queries.h"

#include "model/value_domains.h"

#include <cmath>

namespace ravelin {

bool is_area_index(const Model& model, int index)
{
    return model.gebieden.contains(index);
}

QString area_name(const Model& model, int index)
{
    const Tgebied* g = area_at(model, index);
    return g ? g->naam : QString();
}

bool is_stair_part(const Tgebied& g)
{
    return g.soort == kind::trappenhuis;
}

bool is_gebied(const Tgebied& g)
{
    return g.soort == kind::gebied;
}

bool is_stair_part(const Model& model, int index)
{
    const Tgebied* g = area_at(model, index);
    return g && is_stair_part(*g);
}

bool is_gebied(const Model& model, int index)
{
    const Tgebied* g = area_at(model, index);
    return g && is_gebied(*g);
}

bool is_stair_end(const Tgebied& g)
{
    return g.trapeinde == kJa;
}

double area_level(const Model& model, int index)
{
    const Tgebied* g = area_at(model, index);
    return g ? g->nivo : 0.0;
}

double level_difference(const Model& model, const TVerbinding& v)
{
    // A missing end counts as level 0: levels 6.0 and 2.5 give 3.5, but 6.0 and a missing area
    // give 6.0.
    return std::fabs(area_level(model, v.van_index) - area_level(model, v.naar_index));
}

bool heen_contains(const TVerbinding& v, const char* word)
{
    return v.typeheen.contains(QLatin1String(word));
}

bool terug_contains(const TVerbinding& v, const char* word)
{
    return v.typeterug.contains(QLatin1String(word));
}

bool types_contain(const TVerbinding& v, const char* word)
{
    // The blank keeps the end of one type and the start of the other from forming a word together.
    return (v.typeheen + QLatin1Char(' ') + v.typeterug).contains(QLatin1String(word));
}

bool both_types_contain(const TVerbinding& v, const char* word)
{
    return heen_contains(v, word) && terug_contains(v, word);
}

double outflow_width(const TVerbinding& v, bool entryHeen)
{
    // An entry with `heen` set stands in the list of `naar_index`, so leaving that area is the
    // "terug" direction.
    return entryHeen ? v.breedterug : v.breedheen;
}

} // namespace ravelin
