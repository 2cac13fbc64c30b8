/*
 * Supplies the property panel's fixed choice lists. Most are built on first use and handed out by
 * reference; the passage types come from a table, copied into a new list per call.
 */
#include "value_domains.h"

#include <array>

namespace ravelin {

namespace {

// The empty entry 0 makes positions match the 1-based numbering. Entry 7 equals kTypeTrap, but
// entry 6 differs from kTypeDeur, so a text comparison between those two fails.
const std::array<QString, kPassageTypeCount + 1> kPassageTypes = {
    QString(),
    QStringLiteral("deur tegen vluchtri.(bestaand)"),
    QStringLiteral("deur tegen vluchtri.(nieuw)"),
    QStringLiteral("deur tegen vluchtri.(37/min)"),
    QStringLiteral("ruimte / gang"),
    QStringLiteral("dubbele deur (< 135°)"),
    QStringLiteral("enkele deur (< 135°)"),
    QStringLiteral("trap (aantrede > 0.17m)"),
    QStringLiteral("hellingbaan (max 1:20)"),
    QStringLiteral("vide (open verbinding)"),
    QStringLiteral("doorgang (45 p/m.min)"),
    QStringLiteral("doorgang (90 p/m.min)"),
    QStringLiteral("andere doorgang"),
    QStringLiteral("opentrap"),
    QStringLiteral("-"),
    QString(),
};

} // namespace

const QString& passage_type(int entry)
{
    // Entry 0 gives an empty text; above 15, at() throws, and a negative entry does too because
    // the cast makes it huge.
    return kPassageTypes.at(static_cast<std::size_t>(entry));
}

QStringList passage_type_choices()
{
    QStringList choices;
    for (int entry = 1; entry <= kPassageTypeCount; ++entry)
        choices << passage_type(entry);
    return choices;
}

const QStringList& brandwh_values()
{
    static const QStringList values{QStringLiteral("geen"), QStringLiteral("B20"),
                                    QStringLiteral("B30"), QStringLiteral("B60")};
    return values;
}

const QStringList& ja_nee_values()
{
    static const QStringList values{kJa, kNee};
    return values;
}

const QStringList& beschermdVR_values()
{
    // "NEE" comes first here, unlike in ja_nee_values(), so a list position cannot be carried over
    // between them.
    static const QStringList values{kNee, kJa, kExtra};
    return values;
}

const QStringList& hellend_values()
{
    static const QStringList values{QString(), kJa, kNee};
    return values;
}

const QStringList& ontruimingszone_values()
{
    // Zone n sits at list position n + 1: "-1" at 0, "9" at 10.
    static const QStringList values = [] {
        QStringList zones{QStringLiteral("-1")};
        for (int zone = 0; zone <= 9; ++zone)
            zones << QString::number(zone);
        return zones;
    }();
    return values;
}

const QList<int>& vultijd_values()
{
    static const QList<int> values{60, 90, 120, 150, 180, 210};
    return values;
}

const QList<int>& Uopvangcapaciteit_values()
{
    static const QList<int> values{4, 2};
    return values;
}

} // namespace ravelin
