/*
 * Tallies the model's areas and connections that are not marked deleted, then returns the totals
 * as caption, tab and padded number.
 */
#include "summary.h"

#include "value_domains.h"

namespace ravelin {

QString summary_number(long long value)
{
    // Padding never shortens here: 7 gets three blanks in front, 12345 keeps its five digits.
    return QString::number(value).rightJustified(4, QLatin1Char(' '));
}

QStringList summary_count_lines(const Model& model)
{
    int gebieden = 0, trapdelen = 0;
    long long personen = 0;
    for (const Tgebied& g : model.gebieden) {
        if (g.deleted)
            continue;
        (g.soort == kind::trappenhuis ? trapdelen : gebieden) += 1;
        // Persons on stair parts are added too, so this total covers both counts above.
        personen += g.personen;
    }
    int uitgangen = 0, deuren = 0;
    for (const TVerbinding& v : model.verbindingen)
        if (!v.deleted)
            (v.uitgang ? uitgangen : deuren) += 1;

    const auto line = [](const char* caption, long long value) {
        return QLatin1String(caption) + QLatin1Char('\t') + summary_number(value);
    };
    return {line("Aantal gebieden  : ", gebieden), line("Aantal trapdelen : ", trapdelen),
            line("Aantal uitgangen : ", uitgangen), line("Aantal deuren    : ", deuren),
            QStringLiteral(".........."), line("Personen totaal  : ", personen)};
}

} // namespace ravelin
