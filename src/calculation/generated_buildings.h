#pragma once

// Buildings made by program: the quick stairwell ("Sneltrap") as records,
// and larger office-like buildings for tests, benchmarks and examples. The
// records carry their geometry, so a written project reads back with the
// same connections.

#include "model/model.h"

#include <QString>

namespace ravelin {

// The values of the quick stairwell dialog, with its defaults.
struct SneltrapWaarden {
    int bouwlagen = 5;              // "Aantal bouwlagen", 2..100
    int trappen = 1;                // "Aantal trappen per gebied"
    double hoofdbordes = 2.5;       // "Oppervlakte hoofdbordes  [m2] "
    double tussenbordes = 2.5;      // "Oppervlakte tussenbordes [m2] "
    double breedte_trap = 1.2;      // "Breedte trap [m]"
    int treden = 20;                // "Aantal treden []"
    double breedte_deur = 1.2;      // "Breedte toegangsdeur [m]"
    QString brandwh = QStringLiteral("B30"); // "Brandwerendheid"
    bool gefaseerd = false;         // "Gefaseerde ontruiming"
    double oppervlakte = 100;       // storey area, "Oppervlakte [m2] "
    int personen = 75;              // "Aantal personen" per storey
    bool sluis = true;              // "Voorsluis trappenhuis"
    double sluis_oppervlakte = 8;   // lobby "Oppervlakte [m2] "
    QString sluis_brandwh = QStringLiteral("B20"); // lobby "Brandwerendheid []"
    double sluis_breedte_deur = 1.2; // lobby "Breedte toegangsdeur [m]"
};

// Adds a quick stairwell to the model: per storey an area, per stair a
// stair part and optionally a lobby, the doors, the flights and the exits
// of the ground floor. `run` is the number in the names (the count of quick
// stairwells made so far, this one included) and x0 the horizontal offset.
void add_sneltrap(Model& model, const SneltrapWaarden& waarden, int run = 1, double x0 = 0);

// The shape of a generated building.
struct GebouwVorm {
    int bouwlagen = 4;         // storeys
    int trappenhuizen = 2;     // stairwells, each with a lobby per storey
    int kamers = 6;            // rooms off the corridor of every storey
    int personen_per_kamer = 12;
    bool zaal = true;          // an assembly hall with its own exit on the ground floor
    int personen_zaal = 150;
};

// Adds a building: per storey a corridor with rooms off it and per
// stairwell a lobby ("JA" protected route) and a stair part; stair flights
// between the storeys; exits from the ground-floor corridor, from every
// stairwell's ground-floor part and from the hall.
void add_gebouw(Model& model, const GebouwVorm& vorm);

// Adds `kamers` rooms in a row on the ground floor, each with
// `personen_per_kamer` persons and a door to the next; the last room has the
// exit. Everybody walks the whole row: the longest chain a building can have.
void add_kamerrij(Model& model, int kamers, int personen_per_kamer = 5);

} // namespace ravelin
