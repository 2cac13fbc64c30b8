#pragma once

// The choice lists of the property panel. Stored values are these literal
// texts and are compared as texts.

#include <QString>
#include <QStringList>

namespace ravelin {

namespace kind {
inline const QString gebied = QStringLiteral("gebied");
inline const QString trappenhuis = QStringLiteral("trappenhuis");
inline const QString verbinding = QStringLiteral("verbinding");
} // namespace kind

inline const QString kJa = QStringLiteral("JA");
inline const QString kNee = QStringLiteral("NEE");
inline const QString kExtra = QStringLiteral("EXTRA");
// Shown in a list when a multiple selection holds different values; never stored.
inline const QString kMixed = QStringLiteral("-");

// The types the connection rule writes. They differ from the table entries on
// purpose: the calculation recognises types by the words they contain.
inline const QString kTypeDeur = QStringLiteral("enkele deur (ohoek < 135°)");
inline const QString kTypeTrap = QStringLiteral("trap (aantrede > 0.17m)");

// Number of entries of the passage-type table; entry 15 is empty.
inline constexpr int kPassageTypeCount = 15;

// Entry 1..15 of the passage-type table.
const QString& passage_type(int entry);

// The choice lists of the connection panel: table entries 1 to 15 in order.
QStringList passage_type_choices();

const QStringList& brandwh_values();           // "geen", "B20", "B30", "B60"
const QStringList& ja_nee_values();            // "JA", "NEE"
const QStringList& beschermdVR_values();       // "NEE", "JA", "EXTRA"
const QStringList& hellend_values();           // "", "JA", "NEE"
const QStringList& ontruimingszone_values();   // "-1", "0" .. "9"
const QList<int>& vultijd_values();            // 60, 90, .., 210
const QList<int>& Uopvangcapaciteit_values();  // 4, 2

} // namespace ravelin
