/*
 * Holds the fixed table of rule sets and the matching list of names, both addressed by the same
 * index.
 */
#include "rule_set.h"

#include <array>

namespace ravelin {

namespace {

// Columns follow the fields of `RuleSet`. A row's position must equal its first value, because
// `rule_set` looks it up by position.
const std::array<RuleSet, kLastRekenmethode + 1> kRuleSets = {{
    {0, 900, 1200, 1800, 60},
    {1, 900, 1200, 1800, 60},
    {2, 1380, 1680, 2280, 76},
    {3, 2700, 3000, 3600, 120},
    {4, 3180, 3480, 4080, 136},
    {5, 6000, 6000, 6000, 150},
}};

} // namespace

bool rule_set(int index, RuleSet& out)
{
    // On failure `out` keeps its old values.
    if (index < 0 || index > kLastRekenmethode)
        return false;
    out = kRuleSets[static_cast<std::size_t>(index)];
    return true;
}

const QStringList& rekenmethode_items()
{
    // The order must stay that of the rows in `kRuleSets`.
    static const QStringList items{
        QStringLiteral("Regeling Bouwbesluit 2012"),
        QStringLiteral("Hoogbouw richtlijn concept A"),
        QStringLiteral("Hoogbouw richtlijn concept A met BMI"),
        QStringLiteral("Hoogbouw richtlijn concept B"),
        QStringLiteral("Hoogbouw richtlijn concept B met BMI"),
    };
    return items;
}

} // namespace ravelin
