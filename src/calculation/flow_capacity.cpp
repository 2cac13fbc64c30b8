#include "flow_capacity.h"

#include "calculation/model_queries.h"

#include <QHash>

#include <array>

namespace ravelin {

namespace {

enum class WidthRule { Fixed, PerMetre, Stair };

struct CapacityRule {
    const char* word;
    WidthRule kind;
    double value; // persons per second (Fixed) or per metre and second (PerMetre)
};

// In the order in which the words are tested.
const std::array<CapacityRule, 11> kRules = {{
    {"37/min", WidthRule::Fixed, 37.0 / 60},
    {"tegen", WidthRule::PerMetre, 90.0 / 60},
    {"trap", WidthRule::Stair, 0},
    {"ruimte", WidthRule::PerMetre, 90.0 / 60},
    {"dubbele deur", WidthRule::PerMetre, 90.0 / 60},
    {"enkele deur", WidthRule::PerMetre, 110.0 / 60},
    {"doorgang (45 p/m.min)", WidthRule::PerMetre, 45.0 / 60},
    {"doorgang (90 p/m.min)", WidthRule::PerMetre, 90.0 / 60},
    {"andere doorgang", WidthRule::PerMetre, 135.0 / 60},
    {"vide", WidthRule::Fixed, 0},
    {"hellingbaan", WidthRule::PerMetre, 90.0 / 60},
}};

// The rule of a connection type: the first whose word the text contains.
// The calculation asks for every connection in every run, and a building
// has few type texts, so each thread remembers the answers for a bounded
// number of texts.
const CapacityRule* capacity_rule(const QString& type)
{
    constexpr qsizetype kRememberedTypes = 256;
    thread_local QHash<QString, int> remembered; // type text → rule index; -1: none
    if (const auto found = remembered.constFind(type); found != remembered.cend())
        return found.value() < 0 ? nullptr : &kRules[static_cast<std::size_t>(found.value())];
    int index = -1;
    for (std::size_t r = 0; r < kRules.size() && index < 0; ++r)
        if (type.contains(QLatin1String(kRules[r].word)))
            index = static_cast<int>(r);
    if (remembered.size() < kRememberedTypes)
        remembered.insert(type, index);
    return index < 0 ? nullptr : &kRules[static_cast<std::size_t>(index)];
}

QString no_rule_message(const TVerbinding& v, int index, bool heen)
{
    if (heen)
        return QStringLiteral("geen correct deurtype gevonden bij verbinding ") + QString::number(index) +
               QLatin1Char(' ') + v.naam + QLatin1Char(' ') + v.typeheen + QLatin1Char(' ') + v.typeterug;
    return QStringLiteral("geen deurtype gevonden bij verbinding ") + QString::number(index) + QLatin1Char(' ') +
           v.naam;
}

} // namespace

double stair_factor(double levelDifference)
{
    if (levelDifference < 1.00001)
        return 1.5;
    if (levelDifference < 4.00001)
        return 0.75;
    return std::max((8 - levelDifference) * 0.25 * 45 / 60, 0.034);
}

double stair_factor(const Model& model, const TVerbinding& v)
{
    if (!area_at(model, v.van_index) || !area_at(model, v.naar_index))
        return 0.75;
    return stair_factor(level_difference(model, v));
}

double flow_capacity(const Model& model, int index, bool heen, Reporter* reporter)
{
    const TVerbinding& v = model.verbindingen[index];
    if (v.deleted)
        return 0;
    const double width = heen ? v.breedheen : v.breedterug;
    if (const CapacityRule* rule = capacity_rule(heen ? v.typeheen : v.typeterug)) {
        switch (rule->kind) {
        case WidthRule::Fixed:
            return rule->value;
        case WidthRule::PerMetre:
            return width * rule->value;
        case WidthRule::Stair:
            return width * stair_factor(model, v);
        }
    }
    if (reporter)
        reporter->message(no_rule_message(v, index, heen));
    return 0;
}

} // namespace ravelin
