#pragma once

#include "collection.h"
#include "records.h"

#include <QString>
#include <QStringList>

namespace ravelin {

// The format version of the project files this program writes.
inline const QString kVersie = QStringLiteral("X3.6");

// The building model: its records, the project texts and the scenario on
// display. One instance is owned by the main window; tests and the
// command-line tool make their own.
struct Model {
    Collection<Tgebied> gebieden;        // entry 0 is the outside
    Collection<TVerbinding> verbindingen;
    Collection<Ttekst> teksten;
    Collection<Tfiguur> figuren;
    Collection<Tfout> fouten;

    int brandindex = 0; // fire area of the scenario on display; 0 without fire

    QString project;          // "Project"
    QString variant;          // "Variant"
    QStringList omschrijving; // "Omschrijving", one entry per line

    // Empties every collection and the project texts, as "Nieuw" does.
    void clear();
};

} // namespace ravelin
