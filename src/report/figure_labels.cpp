/*
 * Composes the label texts for times, connections and areas of a figure. Small helpers format the
 * single counts, and connection_label and area_label join them with names. Both take an optional
 * DisplaySettings: when given, its switches decide which parts appear; when null, a fixed layout
 * is used.
 */
#include "figure_labels.h"

#include "calculation/model_queries.h"
#include "model/value_domains.h"

#include <algorithm>

namespace ravelin {

namespace {

bool without_protected_route(const Tgebied& g)
{
    return g.beschermdVR.toUpper().contains(kNee);
}

bool name_shown(const Tgebied& g, const DisplaySettings& view)
{
    // Three independent switches: an area can match more than one, and any match shows its name.
    return (view.areaNames && is_gebied(g) && without_protected_route(g)) || (view.stairNames && is_stair_part(g)) ||
           (view.routeNames && !without_protected_route(g));
}

} // namespace

QString time_label(int k)
{
    // A step lasts 30 seconds: k = 5 gives 2 minutes and 150 - 120 = 30 seconds.
    const int minuten = k / 2;
    const int seconden = 30 * k - 60 * minuten;
    return QStringLiteral("        (") + QString::number(minuten) + QLatin1Char('\'') + QString::number(seconden) + QStringLiteral("'')");
}

QString cumulative_text(int c)
{
    return c >= 1 ? QLatin1Char('(') + QString::number(c) + QLatin1Char(')') : QString();
}

QString step_text(int d)
{
    // One-digit counts get a trailing space, so "[7 ]" has as many characters as "[12]". Counts
    // below 1 all show as 0.
    if (d < 1)
        return QStringLiteral("[0 ]");
    if (d < 10)
        return QLatin1Char('[') + QString::number(d) + QStringLiteral(" ]");
    return QLatin1Char('[') + QString::number(d) + QLatin1Char(']');
}

QString meer100_text(const TVerbinding& v)
{
    // Only directions above 100 are listed: 120 and 80 give "h:120". If neither is, the larger
    // number stands alone without a prefix.
    QStringList delen;
    if (v.LT100passheen >= 101)
        delen << QStringLiteral("h:") + QString::number(v.LT100passheen);
    if (v.LT100passterug >= 101)
        delen << QStringLiteral("t:") + QString::number(v.LT100passterug);
    if (delen.isEmpty())
        return QString::number(std::max(v.LT100passheen, v.LT100passterug));
    return delen.join(QLatin1Char(' '));
}

QString connection_label(const TVerbinding& v, const ConnectionCounts& counts, int k, FigureKind kind,
                         const DisplaySettings* view)
{
    const bool meer100 = kind == FigureKind::Meer100;
    if (view) {
        QString tekst = view->connectionNames ? v.naam : QString();
        if (view->passages)
            tekst += meer100 ? meer100_text(v) : cumulative_text(counts.cumulatief);
        if (view->passagesPerStep && !meer100)
            tekst += step_text(counts.stap);
        return tekst;
    }
    if (meer100)
        return v.naam + QLatin1Char('(') + meer100_text(v) + QLatin1Char(')');
    // Before the first step there are no counts to show, only the name.
    if (k >= 1)
        return v.naam + cumulative_text(counts.cumulatief) + step_text(counts.stap);
    return v.naam;
}

QString area_label(const Tgebied& g, int personen, bool leeg, const DisplaySettings* view)
{
    // A negative number means that there is no count; this is tested before leeg, so the name wins
    // over the blank label.
    if (personen < 0)
        return g.naam;
    if (leeg)
        return QString(10, QLatin1Char(' '));
    const QString getal = QString::number(personen);
    // One space per digit, at most three, goes on both sides of the label: 12 persons in area A
    // give "  A:12  ".
    const QString opvulling(std::min<qsizetype>(getal.size(), 3), QLatin1Char(' '));
    const QString aantal = getal + opvulling;
    if (view) {
        const QString naam = name_shown(g, *view) ? g.naam : QString();
        if (!view->personsPresent)
            return naam;
        // Without a name the colon is dropped too, leaving just the padded count.
        return naam.isEmpty() ? opvulling + aantal : opvulling + naam + QLatin1Char(':') + aantal;
    }
    if (is_gebied(g) && without_protected_route(g))
        return opvulling + g.naam + QLatin1Char(':') + aantal;
    return opvulling + aantal;
}

} // namespace ravelin
