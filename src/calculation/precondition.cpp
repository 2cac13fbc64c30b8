/*
 * Refuses a calculation on a model too small or empty to simulate, counting only persons in areas
 * that are not deleted. The caller needs only the result: on refusal the user has been told, the
 * run ended and an issue added.
 */
#include "precondition.h"

#include "calculation/issues.h"

namespace ravelin {

namespace {

long long persons_present(const Model& model)
{
    // Wider than the `int` counts it adds, so a large sum does not overflow.
    long long sum = 0;
    for (const Tgebied& g : model.gebieden)
        if (!g.deleted)
            sum += g.personen;
    return sum;
}

} // namespace

bool check_precondition(CalcContext& ctx)
{
    const Model& model = ctx.model;
    const long long persons = persons_present(model);
    if (model.verbindingen.count() > 1 && model.gebieden.count() > 0 && persons > 0)
        return true;
    // The box tells the two cases apart, persons first; the issue below has one text for both.
    ctx.reporter.message(persons > 0
                             ? QStringLiteral("Te weinig gebieden/verbindingen/uitgangen aanwezig: berekening afgebroken!")
                             : QStringLiteral("Geen personen aanwezig in model: berekening afgebroken!"));
    ctx.run.klaar = true;
    add_fout(ctx.model, 0, 0, 0, QStringLiteral("Te weinig gebieden, verbindingen of personen aanwezig"), 0,
             ctx.run.brandindex);
    return false;
}

} // namespace ravelin
