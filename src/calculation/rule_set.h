#pragma once

#include <QStringList>

namespace ravelin {

// The time step of the calculation in seconds.
inline constexpr int kTijdstap = 30;

// The values of one rule set of `cbRekenmethode`.
struct RuleSet {
    int rekenmethode = 0;
    int standtijd1 = 900;  // stairwell entered from an area without protected route
    int standtijd2 = 1200; // entered from a protected or extra protected route
    int standtijd3 = 1800; // the stairwell is a safety escape route
    int aantalstappen = 60; // steps simulated for the scenario without fire
};

// Index 5 is a rule set without an item in the list; it is reached only by
// setting the index.
inline constexpr int kLastRekenmethode = 5;

// The rule set of item `index` (0..5); false when there is none.
bool rule_set(int index, RuleSet& out);

// The items of `cbRekenmethode` (indices 0..4).
const QStringList& rekenmethode_items();

} // namespace ravelin
