/*
 * Builds sets of areas and connections in a model from a few measures. Small builders fill a
 * record with its values; `add_area` and `add_connection` store it and return its index.
 * Connections refer to areas by that index, so the areas they join must be added first. "Heen"
 * leads towards an exit in every connection made here, and area 0 stands for the outside.
 */
#include "generated_buildings.h"

#include "model/area_geometry.h"
#include "model/new_records.h"
#include "model/value_domains.h"

namespace ravelin {

namespace {

// `flow_capacity` picks its rule by a word in these texts: "enkele deur" gives 110 persons per
// metre and minute, "tegen" and "dubbele deur" 90, and "trap" the stair factor. A changed wording
// can therefore change the flow.
const QString kDeurHeen = QStringLiteral("enkele deur (< 135°)");
const QString kDeurTegen = QStringLiteral("deur tegen vluchtri.(nieuw)");
const QString kTrap = QStringLiteral("trap (aantrede > 0.17m)");
const QString kDubbeleDeur = QStringLiteral("dubbele deur");

struct Rect {
    double x; // centre
    double y;
    double breed;
    double hoog;
};

int add_area(Model& model, Tgebied g, const QString& naam, double nivo, const Rect& r, bool poly)
{
    g.naam = naam;
    g.nivo = nivo;
    g.px_x = r.x;
    g.px_y = r.y;
    g.px_breed = r.breed;
    g.px_hoog = r.hoog;
    g.pxtype = QStringLiteral("rect");
    if (poly)
        convert_rect_to_poly(g);
    // Captured after the conversion, so that the final shape is the one recorded.
    capture_area_geometry(g);
    const int index = model.gebieden.add(g);
    model.gebieden[index].index = index;
    return index;
}

struct Line {
    double x0;
    double y0;
    double x1;
    double y1;
};

// The number in the name is the index in the model, so it runs on across prefixes: "V7" may be
// followed by "Vt8".
int add_connection(Model& model, TVerbinding v, const QString& prefix, int van, int naar, const Line& line)
{
    v.van_index = van;
    v.naar_index = naar;
    v.px_X0 = line.x0;
    v.px_Y0 = line.y0;
    v.px_X1 = line.x1;
    v.px_Y1 = line.y1;
    const int index = model.verbindingen.add(v);
    model.verbindingen[index].index = index;
    model.verbindingen[index].naam = prefix + QString::number(index);
    return index;
}

// At 1.2 m this passes 1.2 x 110/60 = 2.2 persons per second "heen" but 1.2 x 90/60 = 1.8 "terug",
// where the type holds the word "tegen". Callers that want the same flow both ways overwrite
// `typeterug`.
TVerbinding door(double breedte, const QString& brandwh, int maxpass)
{
    TVerbinding v = new_verbinding(false);
    v.typeheen = kDeurHeen;
    v.typeterug = kDeurTegen;
    v.breedheen = breedte;
    v.breedterug = breedte;
    v.brandwh = brandwh;
    v.maxpassheen = maxpass;
    v.maxpassterug = maxpass;
    v.maxpersheen = 9999;
    v.maxpersterug = 9999;
    v.text_dx = 0;
    return v;
}

// Makes a stair flight or, with `uitgang`, an exit with a door type. `brandwh` is "geen", the
// value that `FireWalks::group` passes through, so a fire in one stair part can take in the parts
// linked to it by flights.
TVerbinding flight(double breedte, bool uitgang)
{
    TVerbinding v = new_verbinding(uitgang);
    v.typeheen = uitgang ? kDeurHeen : kTrap;
    v.typeterug = uitgang ? QString() : kTrap; // an exit of the quick stairwell has no "terug" type
    v.breedheen = breedte;
    v.breedterug = breedte;
    v.brandwh = QStringLiteral("geen");
    v.maxpassheen = 99999;
    v.maxpassterug = 99999;
    v.maxpersheen = 9999;
    v.maxpersterug = 9999;
    v.text_dy = 2;
    return v;
}

// An exit of a generated building: the same type both ways.
TVerbinding building_exit(double breedte, const QString& type)
{
    TVerbinding v = flight(breedte, true);
    v.typeheen = type;
    v.typeterug = type;
    return v;
}

// Capacity is four persons per square metre: 100 m2 takes 400. `personen_act` starts equal to
// `personen`, so the persons count as present at once.
Tgebied storey_area(const SneltrapWaarden& w, const QString& zone)
{
    Tgebied g = new_gebied(kind::gebied);
    g.personen = w.personen;
    g.personen_act = w.personen;
    g.ontruimingszone = zone;
    g.oppervlakte = w.oppervlakte;
    g.opvangcapaciteit = 4 * w.oppervlakte;
    g.trapeinde = kNee;
    g.text_dx = -15;
    g.text_dy = -11;
    return g;
}

Tgebied lobby(double oppervlakte, const QString& zone)
{
    Tgebied g = new_gebied(kind::gebied);
    g.beschermdVR = kJa;
    g.ontruimingszone = zone;
    g.oppervlakte = oppervlakte;
    g.opvangcapaciteit = 4 * oppervlakte;
    g.trapeinde = kNee;
    return g;
}

// Area and capacity are fixed values here; they do not follow from the landings, width or steps
// passed in.
Tgebied stair_part(double hoofdbordes, double tussenbordes, double breedte, int treden)
{
    Tgebied g = new_gebied(kind::trappenhuis);
    g.ToppBovenbordes = hoofdbordes;
    g.ToppTussenbordes = tussenbordes;
    g.Tbreed = breedte;
    g.Tbreed_corr = breedte;
    g.Treden = treden;
    g.oppervlakte = 5;
    g.opvangcapaciteit = 100;
    return g;
}

// When phased, storey 3 gets zone "2" and the ground floor "-1", which `neighbour_amount` accepts
// whatever zone the persons come from. Otherwise all storeys share "0".
QString storey_zone(const SneltrapWaarden& w, int q)
{
    if (!w.gefaseerd)
        return QStringLiteral("0");
    return q == 1 ? QStringLiteral("-1") : QString::number(q - 1);
}

} // namespace

// Adds all areas first and the connections after them, since a flight needs the stair parts of two
// storeys. There must be at least one storey, because the exits start from `parts[1]`. `run`
// appears only in names; `x0` shifts everything sideways.
void add_sneltrap(Model& model, const SneltrapWaarden& w, int run, double x0)
{
    const QString r = QString::number(run);
    const int m = w.trappen;
    // Storeys count from 1, so row 0 stays unused; stairs count from 0. Without lobbies, `lobbies`
    // keeps its zeros and is not read.
    std::vector<int> storeys(static_cast<std::size_t>(w.bouwlagen) + 1, 0);
    std::vector<std::vector<int>> parts(storeys.size(), std::vector<int>(static_cast<std::size_t>(m), 0));
    std::vector<std::vector<int>> lobbies = parts;
    for (int q = 1; q <= w.bouwlagen; ++q) {
        const double nivo = (q - 1) * 3.0;
        const QString zone = storey_zone(w, q);
        const QString naam = q == 1 ? QStringLiteral("BG") + r : QStringLiteral("V%1_%2 ").arg(r).arg(q - 1);
        // Each stair takes 40 of the width, starting at x0 - 40: with two stairs the centre is x0
        // and the storey runs to x0 + 40.
        storeys[q] = add_area(model, storey_area(w, zone), naam, nivo,
                              {x0 - 40 + 20.0 * m, 30.0 * q + 2, 40.0 * m, 25}, true);
        for (int s = 0; s < m; ++s) {
            // Run, storey above ground and stair number: run 1, `q` 3 and the first stair give
            // "T121".
            const QString suffix = r + QString::number(q - 1) + QString::number(s + 1);
            if (w.sluis)
                lobbies[q][s] = add_area(model, lobby(w.sluis_oppervlakte, zone), QStringLiteral("S") + suffix, nivo,
                                         {x0 - 15 + 40.0 * s, 30.0 * q + 7, 10, 10}, false);
            parts[q][s] = add_area(model, stair_part(w.hoofdbordes, w.tussenbordes, w.breedte_trap, w.treden),
                                   QStringLiteral("T") + suffix, nivo, {x0 - 25 + 40.0 * s, 30.0 * q + 7, 10, 10},
                                   false);
        }
    }
    for (int q = 1; q <= w.bouwlagen; ++q) {
        for (int s = 0; s < m; ++s) {
            const double dx = 40.0 * s;
            TVerbinding into = door(w.breedte_deur, w.brandwh, 9999);
            into.text_dy = 1.8;
            const int before = w.sluis ? lobbies[q][s] : storeys[q];
            add_connection(model, into, QStringLiteral("V"), before, parts[q][s],
                           {x0 - 13 + dx, 30.0 * q + 11, x0 - 23 + dx, 30.0 * q + 11});
            if (w.sluis) {
                TVerbinding lobbyDoor = door(w.sluis_breedte_deur, w.sluis_brandwh, 99999);
                lobbyDoor.text_dy = 2;
                add_connection(model, lobbyDoor, QStringLiteral("V"), storeys[q], lobbies[q][s],
                               {x0 - 2 + dx, 30.0 * q + 3, x0 - 12 + dx, 30.0 * q + 3});
            }
        }
    }
    // Each stair has one flight fewer than storeys: 5 storeys with 2 stairs make 8. The line
    // starts inside the upper part and ends inside the lower one.
    for (int q = 1; q < w.bouwlagen; ++q)
        for (int s = 0; s < m; ++s)
            add_connection(model, flight(w.breedte_trap, false), QStringLiteral("Vt"), parts[q + 1][s], parts[q][s],
                           {x0 - 25 + 40.0 * s, 30.0 * (q + 1) + 3, x0 - 25 + 40.0 * s, 30.0 * q + 11});
    // The line ends at y 15, outside the ground floor area, whose edge lies at 19.5.
    for (int s = 0; s < m; ++s)
        add_connection(model, flight(w.breedte_trap, true), QStringLiteral("Vt"), parts[1][s], 0,
                       {x0 - 25 + 40.0 * s, 33, x0 - 25 + 40.0 * s, 15});
}

// Works from the ground up and connects each storey before starting the next, so `below` can
// supply the stair part underneath.
void add_gebouw(Model& model, const GebouwVorm& vorm)
{
    constexpr double kPitch = 40;
    const double roomsWidth = 6.0 * vorm.kamers;
    // A stairwell takes 12, half for the lobby and half for the stair part: 6 rooms and 2
    // stairwells give 36 + 24 = 60.
    const double width = roomsWidth + 12.0 * vorm.trappenhuizen;
    std::vector<int> below(static_cast<std::size_t>(vorm.trappenhuizen), 0);
    for (int s = 0; s < vorm.bouwlagen; ++s) {
        const double y0 = kPitch * s;
        const double nivo = 3.0 * s;
        const QString storey = QString::number(s);
        Tgebied gang = new_gebied(kind::gebied);
        gang.oppervlakte = width * 2;
        const int corridor = add_area(model, gang, QStringLiteral("gang ") + storey, nivo,
                                      {width / 2, y0 - 2.5, width, 5}, false);
        for (int k = 0; k < vorm.kamers; ++k) {
            Tgebied kamer = new_gebied(kind::gebied);
            kamer.personen = vorm.personen_per_kamer;
            kamer.oppervlakte = 36;
            const int room = add_area(model, kamer, QStringLiteral("kamer %1.%2").arg(s).arg(k + 1), nivo,
                                      {6.0 * k + 3, y0 + 5, 6, 10}, false);
            TVerbinding d = door(0.9, QStringLiteral("B30"), 9999);
            // Room doors flow equally both ways: 0.9 x 110/60 = 1.65 persons per second.
            d.typeterug = kDeurHeen;
            add_connection(model, d, QStringLiteral("d"), room, corridor, {6.0 * k + 3, y0 + 2, 6.0 * k + 3, y0 - 2});
        }
        for (int w = 0; w < vorm.trappenhuizen; ++w) {
            const double lx = roomsWidth + 12.0 * w + 3;
            const int sluis = add_area(model, lobby(9, QStringLiteral("0")), QStringLiteral("sluis %1.%2").arg(s).arg(w + 1),
                                       nivo, {lx, y0 + 5, 6, 10}, false);
            const int part = add_area(model, stair_part(4, 2, 1.2, 18),
                                      QStringLiteral("trap %1.%2").arg(s).arg(w + 1), nivo,
                                      {lx + 6, y0 + 5, 6, 10}, false);
            add_connection(model, door(1.2, QStringLiteral("B30"), 9999), QStringLiteral("d"), corridor, sluis,
                           {lx, y0 - 2, lx, y0 + 2});
            add_connection(model, door(1.2, QStringLiteral("B30"), 9999), QStringLiteral("d"), sluis, part,
                           {lx, y0 + 8, lx + 6, y0 + 8});
            // A 0 means there is no part underneath, so the ground-floor part gets an exit instead
            // of a flight.
            if (below[static_cast<std::size_t>(w)] != 0)
                add_connection(model, flight(1.2, false), QStringLiteral("t"), part, below[static_cast<std::size_t>(w)],
                               {lx + 6, y0 + 3, lx + 6, y0 - kPitch + 7});
            else
                add_connection(model, building_exit(1.2, kDeurHeen), QStringLiteral("u"), part, 0,
                               {lx + 6, y0 + 3, lx + 6, -20});
            below[static_cast<std::size_t>(w)] = part;
        }
        if (s != 0)
            continue;
        add_connection(model, building_exit(1.8, kDubbeleDeur), QStringLiteral("u"), corridor, 0, {1, -3, 1, -20});
        if (!vorm.zaal)
            continue;
        Tgebied zaal = new_gebied(kind::gebied);
        zaal.personen = vorm.personen_zaal;
        zaal.oppervlakte = 150;
        zaal.bijeenkomstfunctie = kJa;
        // The hall spans x -30 to -2, left of the corridor that starts at 0, so its door line runs
        // from -3 to 2.
        const int hall = add_area(model, zaal, QStringLiteral("zaal"), 0, {-16, 2.5, 28, 15}, false);
        TVerbinding d = door(1.8, QStringLiteral("B30"), 9999);
        d.typeheen = kDubbeleDeur;
        d.typeterug = kDubbeleDeur;
        add_connection(model, d, QStringLiteral("d"), hall, corridor, {-3, -3, 2, -3});
        add_connection(model, building_exit(1.8, kDubbeleDeur), QStringLiteral("u"), hall, 0, {-20, 0, -20, -20});
    }
}

void add_kamerrij(Model& model, int kamers, int personen_per_kamer)
{
    constexpr double kBreed = 6;
    // 0 means no room yet: the first room gets no door, and a row without rooms gets no exit.
    int previous = 0;
    for (int k = 0; k < kamers; ++k) {
        Tgebied kamer = new_gebied(kind::gebied);
        kamer.personen = personen_per_kamer;
        kamer.oppervlakte = 36;
        const double x = kBreed * k + kBreed / 2;
        const int room = add_area(model, kamer, QStringLiteral("rij %1").arg(k + 1), 0, {x, 5, kBreed, 10}, false);
        if (previous != 0) {
            TVerbinding d = door(0.9, QStringLiteral("B30"), 9999);
            d.typeterug = kDeurHeen;
            add_connection(model, d, QStringLiteral("d"), previous, room, {x - kBreed, 8, x, 8});
        }
        previous = room;
    }
    if (previous != 0) {
        // This is the right edge of the last room: three rooms give 18, and the exit line ends at
        // 23.
        const double x = kBreed * kamers;
        add_connection(model, building_exit(0.9, kDeurHeen), QStringLiteral("u"), previous, 0, {x, 5, x + 5, 5});
    }
}

} // namespace ravelin
