#pragma once

// The buildings of the calculation's benchmarks, shared by the benchmark and
// by calculation_bench_projects, which writes them as projects so that the
// whole program can be timed on them.

#include "calculation/generated_buildings.h"

#include <QString>

#include <vector>

namespace ravelin::bench {

// Storeys of a corridor, 20 rooms and two stairwells with lobbies (25 areas
// a storey) and a hall: 4 storeys give 101 areas, 8 give 201, 20 give 501
// and 40 give 1,001.
inline Model office_building(int storeys)
{
    GebouwVorm vorm;
    vorm.bouwlagen = storeys;
    vorm.kamers = 20;
    vorm.trappenhuizen = 2;
    vorm.personen_per_kamer = 10;
    Model model;
    add_gebouw(model, vorm);
    return model;
}

inline Model quick_stairwell(int storeys)
{
    SneltrapWaarden w;
    w.bouwlagen = storeys;
    Model model;
    add_sneltrap(model, w);
    return model;
}

inline Model room_row(int rooms)
{
    Model model;
    add_kamerrij(model, rooms);
    return model;
}

struct BenchProject {
    QString bestand;
    Model model;
};

// The projects timed as a whole process.
inline std::vector<BenchProject> bench_projects()
{
    std::vector<BenchProject> projects;
    for (int storeys : {4, 8, 20, 40})
        projects.push_back({QStringLiteral("gebouw%1.rvl").arg(office_building(storeys).gebieden.count()),
                            office_building(storeys)});
    projects.push_back({QStringLiteral("sneltrap100.rvl"), quick_stairwell(100)});
    for (int rooms : {50, 100, 300, 1000, 2000, 5000})
        projects.push_back({QStringLiteral("kamerrij%1.rvl").arg(rooms), room_row(rooms)});
    return projects;
}

} // namespace ravelin::bench
