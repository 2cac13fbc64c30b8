#pragma once

// The rules of the property panel, without widgets: how a record's value is
// shown in a field, what a field shows for several records, how a field's
// text is stored back, and how a query compares.
//
// A field that shows "-" (the records differ) is never stored, nor is a
// numeric field whose text is not a number: the stored value stays.

#include "model/model.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace ravelin::panel {

// How a number is shown.
enum class Format {
    Decimals3, // "0.0##": levels, widths, label heights and angles
    Decimals1, // "0.0": reception areas and landings
    Integer,
};

QString shown(double value, Format format);

// The text of the caption line under the area fields: "f_opp: " + "0.0".
QString figopp_text(double figOpp);

// Levels are equal when they differ by at most this much.
inline constexpr double kLevelMargin = 0.000000001;

// What a field shows for the selected records: the text of the first, or
// "-" when a later one differs. Texts and numbers compare as their shown
// texts; none gives an empty field.
QString common_text(const QStringList& texts);
// The same for levels, which compare as numbers within kLevelMargin.
QString common_level(const std::vector<double>& levels);

// ---- Storing a field ------------------------------------------------------
// Each returns nothing when the field is not to be stored.

// The text as shown.
std::optional<QString> text_in(const QString& field);
// The text in capitals ("ja" stores "JA").
std::optional<QString> capitals_in(const QString& field);
// The number rounded to `decimals` decimals.
std::optional<double> rounded_in(const QString& field, int decimals);
// A whole number.
std::optional<int> integer_in(const QString& field);
// A whole number of at least 0 (persons, steps): a negative one is not stored.
std::optional<int> count_in(const QString& field);
// A width or area rounded to `decimals` decimals: a negative one is not stored.
std::optional<double> size_in(const QString& field, int decimals);
// A label's angle: degrees in the field, rounded to 3 decimals, as radians.
std::optional<double> angle_in(const QString& field);
// `vultijd`: the number when the trimmed text occurs within
// "60 90 120 150 180 210" (so "12" stores 12), else 60.
std::optional<int> vultijd_in(const QString& field);
// `hellend`: the trimmed text when it occurs within "JA NEE", else "NEE".
std::optional<QString> hellend_in(const QString& field);

// Decimals of the stored values.
inline constexpr int kLevelDecimals = 3;
inline constexpr int kAreaDecimals = 1;     // reception area, landings
inline constexpr int kWidthDecimals = 3;    // connection and stair widths
inline constexpr int kLabelDecimals = 3;    // label height and angle

// A label's angle in degrees, as the panel shows it.
double degrees(double radians);

// "links", "midden", "rechts" for the alignment codes 3, 4, 5; empty for others.
QString alignment_text(int align);
// The alignment code of a choice; nothing for "-" or anything else.
std::optional<int> alignment_in(const QString& field);
const QStringList& alignment_choices(); // "links", "midden", "rechts"

// ---- Querying ------------------------------------------------------------
// A field takes part in a query when it is filled in and does not show "-".
bool is_criterion(const QString& field);

// Margins of numeric criteria: areas, stair parts and connection widths;
// label heights and angles (in degrees).
inline constexpr double kQueryMargin = 0.00001;
inline constexpr double kLabelQueryMargin = 0.001;

// Whether `name` contains the field's text, letter case ignored.
bool name_matches(const QString& name, const QString& field);
// Whether the field's number lies within `margin` of `value`; a field that
// is not a number matches nothing.
bool number_matches(double value, const QString& field, double margin);
// Whether the field holds exactly the whole number `value`.
bool integer_matches(int value, const QString& field);

// ---- After applying -------------------------------------------------------

// The persons of every area that is not deleted start again (the outside,
// area 0, with none) and every connection's passages are zeroed.
void reset_persons_and_passages(Model& model);

} // namespace ravelin::panel
