/*
 * Picks out the connections whose level difference calls for a remark, words that remark and files
 * it as an issue with the connection and both its areas.
 */
#include "stair_remark.h"

#include "calculation/issues.h"
#include "calculation/model_queries.h"
#include "model/number_format.h"

namespace ravelin {

bool bridges_more_than_4m(const TVerbinding& v)
{
    // The margins settle the bounds: exactly 4 m gives no remark, exactly 6 m still does.
    return v.hoogteVerschil > 4.000001 && v.hoogteVerschil < 6.000001 && !v.uitgang && !heen_contains(v, "vide");
}

QString tall_stair_remark(const TVerbinding& v, QChar decimaalteken)
{
    // Each metre above 4 counts for 25 percent, so 5.2 m reports 30%.
    return QStringLiteral("Opm: Verbinding ") + v.naam + QStringLiteral(" overbrugt meer dan 4m (") +
           format_fixed(v.hoogteVerschil, 2, decimaalteken) +
           QStringLiteral(" m). De doorstroomcapaciteit is in de berekening met ") +
           format_fixed((v.hoogteVerschil - 4) * 25, 0, decimaalteken) + QStringLiteral("% gereduceerd.");
}

void add_stair_remarks(CalcContext& ctx)
{
    Model& model = ctx.model;
    for (int i = 1; i <= model.verbindingen.count(); ++i) {
        const TVerbinding& v = model.verbindingen[i];
        if (!v.deleted && bridges_more_than_4m(v))
            add_fout(model, i, v.van_index, v.naar_index, tall_stair_remark(v, ctx.network.decimaalteken));
    }
}

} // namespace ravelin
