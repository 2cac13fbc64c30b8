#pragma once

// Small buildings for the calculation tests, built straight into the
// records: areas with name and level, connections between them by index.

#include "calculation/calc_context.h"
#include "model/model.h"
#include "model/reporter.h"
#include "model/value_domains.h"

#include <QString>
#include <QStringList>

namespace ravelin::test {

// Keeps the message boxes of the code under test.
class RecordingReporter final : public Reporter {
public:
    void message(const QString& text) override { messages << text; }
    Answer ask(const QString& question, bool) override
    {
        questions << question;
        return Answer::No;
    }

    QStringList messages;
    QStringList questions;
};

inline const QString kTrap = QStringLiteral("trap (aantrede > 0.17m)");
inline const QString kVide = QStringLiteral("vide (open verbinding)");
inline const QString kGang = QStringLiteral("ruimte / gang");
inline const QString kHelling = QStringLiteral("hellingbaan (max 1:20)");
inline const QString kTegenNieuw = QStringLiteral("deur tegen vluchtri.(nieuw)");
inline const QString kTegenBestaand = QStringLiteral("deur tegen vluchtri.(bestaand)");

// A model with a calculation context on it.
struct Building {
    Model model;
    RecordingReporter reporter;
    CalcContext ctx{model, reporter};

    // An area of kind "gebied".
    int area(const QString& naam, double nivo = 0, int personen = 0);
    // A stair part.
    int stair(const QString& naam, double nivo = 0);
    // A connection from area a to area b with the given types in both directions.
    int connect(int a, int b, const QString& heen, const QString& terug, const QString& brandwh = QStringLiteral("B30"));
    // A single door ("enkele deur").
    int door(int a, int b, const QString& brandwh = QStringLiteral("B30"));
    // A stair connection, "trap" both ways, no fire resistance.
    int stairs(int a, int b);
    // An exit from area a with the given "heen" type.
    int exit(int a, const QString& type = kTypeDeur);

    Tgebied& g(int index) { return model.gebieden[index]; }
    TVerbinding& v(int index) { return model.verbindingen[index]; }
    // The texts of all issues in table order.
    QStringList issue_texts() const;
};

} // namespace ravelin::test
