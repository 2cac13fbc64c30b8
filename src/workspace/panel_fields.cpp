/*
 * Converts between the text of a panel field and the value kept in a record, and compares the two
 * for a query. The storing functions return an empty optional when a field shows kMixed or breaks
 * their rule, and the caller then leaves the record as it was. Numbers with decimals go through
 * one parser and one rounding step, on which the level, size and angle rules build; whole numbers
 * have a parser of their own. Only the reset of persons and passages at the end changes a model.
 */
#include "panel_fields.h"

#include "model/number_format.h"
#include "model/value_domains.h"

#include <cmath>
#include <numbers>

namespace ravelin::panel {

namespace {

// The texts that `vultijd` and `hellend` accept when the typed text occurs within them.
const QString kVultijdTexts = QStringLiteral("60 90 120 150 180 210");
const QString kHellendTexts = QStringLiteral("JA NEE");
constexpr int kDefaultVultijd = 60;

// A number typed with a point or a comma; nothing for anything else.
std::optional<double> number_in(const QString& field)
{
    if (field.trimmed() == kMixed)
        return std::nullopt;
    bool ok = false;
    // The comma becomes a point before parsing, so "1,5" and "1.5" both give 1.5. A text with both
    // marks, such as "1.000,5", becomes "1.000.5" and is refused.
    const double value = QString(field.trimmed()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Rounds by way of the formatted text, so that the stored number is the one that text reads back
// as.
double rounded(double value, int decimals)
{
    return format_fixed(value, decimals).toDouble();
}

} // namespace

QString shown(double value, Format format)
{
    switch (format) {
    case Format::Decimals3:
        return format_trimmed(value, 1, 3);
    case Format::Decimals1:
        return format_fixed(value, 1);
    case Format::Integer:
        return format_fixed(value, 0);
    }
    return {};
}

QString figopp_text(double figOpp)
{
    return QStringLiteral("f_opp: ") + shown(figOpp, Format::Decimals1);
}

QString common_text(const QStringList& texts)
{
    if (texts.isEmpty())
        return {};
    for (const QString& text : texts)
        if (text != texts.front())
            return kMixed;
    return texts.front();
}

// Each level is compared with the first one, not with its neighbour, so small differences cannot
// add up along the list.
QString common_level(const std::vector<double>& levels)
{
    if (levels.empty())
        return {};
    for (double level : levels)
        if (std::fabs(level - levels.front()) > kLevelMargin)
            return kMixed;
    return shown(levels.front(), Format::Decimals3);
}

std::optional<QString> text_in(const QString& field)
{
    if (field == kMixed)
        return std::nullopt;
    return field;
}

std::optional<QString> capitals_in(const QString& field)
{
    const std::optional<QString> text = text_in(field);
    return text ? std::optional<QString>(text->toUpper()) : std::nullopt;
}

std::optional<double> rounded_in(const QString& field, int decimals)
{
    const std::optional<double> value = number_in(field);
    return value ? std::optional<double>(rounded(*value, decimals)) : std::nullopt;
}

// The mixed mark needs no test here: "-" is no whole number, so toInt refuses it, as it does
// "12.0" and an empty field.
std::optional<int> integer_in(const QString& field)
{
    bool ok = false;
    const int value = field.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<int> count_in(const QString& field)
{
    const std::optional<int> value = integer_in(field);
    return value && *value >= 0 ? value : std::nullopt;
}

std::optional<double> size_in(const QString& field, int decimals)
{
    const std::optional<double> value = rounded_in(field, decimals);
    // + 0.0 turns a -0.0 (a tiny negative rounded away) into 0.
    return value && *value >= 0 ? std::optional<double>(*value + 0.0) : std::nullopt;
}

// Rounding happens in degrees, before the conversion: "90,0004" becomes 90 and is stored as pi /
// 2.
std::optional<double> angle_in(const QString& field)
{
    const std::optional<double> value = rounded_in(field, kLabelDecimals);
    return value ? std::optional<double>(*value * std::numbers::pi / 180) : std::nullopt;
}

std::optional<int> vultijd_in(const QString& field)
{
    if (field.trimmed() == kMixed)
        return std::nullopt;
    if (!kVultijdTexts.contains(field.trimmed()))
        return kDefaultVultijd;
    // A text can occur in the list without being a number: an empty field or "0 9" gets this far
    // and then falls back to 60.
    return integer_in(field).value_or(kDefaultVultijd);
}

std::optional<QString> hellend_in(const QString& field)
{
    const QString text = field.trimmed();
    if (text == kMixed)
        return std::nullopt;
    return kHellendTexts.contains(text) ? text : kNee;
}

double degrees(double radians)
{
    return radians * 180 / std::numbers::pi;
}

const QStringList& alignment_choices()
{
    static const QStringList choices{QStringLiteral("links"), QStringLiteral("midden"), QStringLiteral("rechts")};
    return choices;
}

// The codes 3, 4, 5 follow the order of the choices.
constexpr int kFirstAlignment = 3;

QString alignment_text(int align)
{
    // Code 4 gives choice 1, "midden"; code 2 gives -1 and code 6 gives 3, both outside the list,
    // so the text stays empty.
    const int choice = align - kFirstAlignment;
    return choice >= 0 && choice < alignment_choices().size() ? alignment_choices()[choice] : QString();
}

std::optional<int> alignment_in(const QString& field)
{
    const int choice = static_cast<int>(alignment_choices().indexOf(field.trimmed()));
    return choice >= 0 ? std::optional<int>(kFirstAlignment + choice) : std::nullopt;
}

bool is_criterion(const QString& field)
{
    return !field.trimmed().isEmpty() && field.trimmed() != kMixed;
}

bool name_matches(const QString& name, const QString& field)
{
    return name.contains(field.trimmed(), Qt::CaseInsensitive);
}

bool number_matches(double value, const QString& field, double margin)
{
    const std::optional<double> number = number_in(field);
    return number && std::fabs(*number - value) <= margin;
}

bool integer_matches(int value, const QString& field)
{
    // An empty optional never equals an int, so a field without a whole number matches no record.
    return integer_in(field) == value;
}

void reset_persons_and_passages(Model& model)
{
    // Area 0 is emptied first, because the loop starts at 0 and copies `personen` into both
    // current counts.
    model.gebieden[0].personen = 0;
    // The bound is inclusive: the areas are numbered from 1 up to count(), with the outside at 0
    // in front of them.
    for (int i = 0; i <= model.gebieden.count(); ++i) {
        Tgebied& area = model.gebieden[i];
        if (area.deleted)
            continue;
        area.personen_act = area.personen;
        area.quarantaine = 0;
        area.doorstroom = false;
        area.s_personen_act = area.personen;
        area.s_quarantaine = 0;
    }
    for (TVerbinding& connection : model.verbindingen) {
        connection.passheen = 0;
        connection.passterug = 0;
        connection.s_passheen = 0;
        connection.s_passterug = 0;
    }
}

} // namespace ravelin::panel
