/*
 * Walks the connections once after a valid run and adds a line to the model's `fouten` for each
 * finding. One connection can give several lines, since its four tests are independent.
 */
#include "suggestions.h"

#include "calculation/issues.h"
#include "calculation/model_queries.h"
#include "calculation/network_basics.h"
#include "calculation/stair_remark.h"

namespace ravelin {

namespace {

// A `maxpersheen` of this value counts as no limit set, so it gives no suggestion.
constexpr int kNoLimit = 9999;

// A door against the escape direction whose run budget is used up.
bool door_against_escape_full(const QString& type, int passed)
{
    // The match is exact: a "nieuw" type counts as full at 37 passed and a "bestaand" type at 60,
    // while 36 or 59 gives nothing.
    return (type.contains(QLatin1String("nieuw")) && passed == 37) ||
           (type.contains(QLatin1String("bestaand")) && passed == 60);
}

} // namespace

int add_suggestions(CalcContext& ctx, bool resultatenGeldig)
{
    if (!resultatenGeldig)
        return 0;
    Model& model = ctx.model;
    const int before = model.fouten.count();
    for (int i = 1; i <= model.verbindingen.count(); ++i) {
        const TVerbinding& v = model.verbindingen[i];
        if (v.deleted)
            continue;
        const int a = v.van_index;
        const int b = v.naar_index;
        if (v.maxpersheen != kNoLimit)
            add_fout(model, i, a, b,
                     QStringLiteral("Verbinding ") + v.naam + QStringLiteral(" heeft bep. maxpers heen : ") +
                         QString::number(v.maxpersheen),
                     ctx.run.tijd);
        if (bridges_more_than_4m(v))
            add_fout(model, i, a, b, tall_stair_remark(v, ctx.network.decimaalteken));
        if (door_against_escape_full(v.typeheen, v.passheen))
            add_fout(model, i, a, b,
                     QStringLiteral("Verbinding ") + v.naam +
                         QStringLiteral(" heen: draait tegen de vluchtrichting in en is VOL"),
                     ctx.run.tijd);
        // The way back runs from `naar_index` to `van_index`, so the two areas are passed in
        // reverse.
        if (door_against_escape_full(v.typeterug, v.passterug))
            add_fout(model, i, b, a,
                     QStringLiteral("Verbinding ") + v.naam +
                         QStringLiteral(" terug: draait tegen de vluchtrichting in en is VOL"),
                     ctx.run.tijd);
    }
    // Taken as the growth of the list, before the "Geen suggesties" line goes in; that line
    // therefore leaves the result at 0.
    const int made = model.fouten.count() - before;
    if (made == 0)
        add_fout(model, 0, 0, 0, QStringLiteral("Geen suggesties"), -1);
    return made;
}

} // namespace ravelin
