/*
 * Turns the outcome of a calculation into one JSON document. `results_json` walks the computed
 * scenarios in the order of `combo_brand` and lets `scenario_json` gather the areas and
 * connections of each, then adds the issues of the whole model. Within a scenario each series runs
 * from step 0 to the same last step, so equal positions in different arrays mean the same time.
 * The model is only read.
 */
#include "results_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

namespace ravelin {

namespace {

// `last` is included, so a last step of 4 gives five values and 0 still gives one.
QJsonArray int_array(int last, const std::function<int(int)>& value)
{
    QJsonArray array;
    for (int k = 0; k <= last; ++k)
        array.append(value(k));
    return array;
}

QJsonObject scenario_json(const Model& model, const ScenarioItem& item)
{
    // The index must be 0 or that of an existing area, because it selects both the result entry
    // and, further down, the area whose name is written.
    const auto scenario = static_cast<std::size_t>(item.brandindex);
    // Area 0 supplies the last step for the whole scenario; without an entry there it is 0, and
    // the series hold step 0 only.
    const int lastcalc = model.gebieden[0].resultaten.size() > scenario ? model.gebieden[0].resultaten[scenario].lastcalc : 0;
    QJsonArray areas;
    // Areas start at 0, so the outside is written too, whereas connections start at 1.
    for (int i = 0; i <= model.gebieden.count(); ++i) {
        const Tgebied& g = model.gebieden[i];
        // The size test must come before the entry is taken, since a record may have fewer entries
        // than this scenario's index needs.
        if (g.deleted || g.resultaten.size() <= scenario)
            continue;
        const Gresult& r = g.resultaten[scenario];
        areas.append(QJsonObject{{QStringLiteral("index"), i},
                                 {QStringLiteral("naam"), g.naam},
                                 {QStringLiteral("personen"), int_array(lastcalc, [&](int k) { return r.personen_at(k); })}});
    }
    QJsonArray connections;
    for (int i = 1; i <= model.verbindingen.count(); ++i) {
        const TVerbinding& v = model.verbindingen[i];
        if (v.deleted || v.resultaten.size() <= scenario)
            continue;
        const Vresult& r = v.resultaten[scenario];
        connections.append(
            QJsonObject{{QStringLiteral("index"), i},
                        {QStringLiteral("naam"), v.naam},
                        {QStringLiteral("passheen"), int_array(lastcalc, [&](int k) { return r.passheen_at(k); })},
                        {QStringLiteral("passterug"), int_array(lastcalc, [&](int k) { return r.passterug_at(k); })}});
    }
    return QJsonObject{{QStringLiteral("scenario"), item.tekst},
                       {QStringLiteral("brandgebied"), item.brandindex == 0 ? QString() : model.gebieden[item.brandindex].naam},
                       {QStringLiteral("brandindex"), item.brandindex},
                       {QStringLiteral("lastcalc"), lastcalc},
                       {QStringLiteral("gebieden"), areas},
                       {QStringLiteral("verbindingen"), connections}};
}

QJsonArray issues_json(const Model& model)
{
    QJsonArray issues;
    for (const Tfout& f : model.fouten)
        issues.append(QJsonObject{{QStringLiteral("o1"), f.o1},
                                  {QStringLiteral("o2"), f.o2},
                                  {QStringLiteral("o3"), f.o3},
                                  {QStringLiteral("tijd"), f.tijd},
                                  {QStringLiteral("brandindex"), f.brandindex},
                                  {QStringLiteral("tekst"), f.foutstr}});
    return issues;
}

} // namespace

QByteArray results_json(const Model& model, const CalculationOutcome& outcome, int rekenmethode)
{
    QJsonArray scenarios;
    // A calculation that was stopped has an empty `combo_brand`, so its document has no scenarios,
    // but it still lists the issues found in the model.
    for (const ScenarioItem& item : outcome.combo_brand)
        scenarios.append(scenario_json(model, item));
    // QJsonObject sorts its keys, so the written order is alphabetical and not the order given
    // here.
    const QJsonObject root{{QStringLiteral("rekenmethode"), rekenmethode},
                           {QStringLiteral("resultaten_geldig"), outcome.resultaten_geldig},
                           {QStringLiteral("scenarios"), scenarios},
                           {QStringLiteral("issues"), issues_json(model)}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

} // namespace ravelin
