/*
 * Checks generated stairwells and buildings by the names, kinds and connections of their records,
 * and the example projects by the bytes of their files. The two helpers condense the tables into
 * name lists and counts, which the Sneltrap tests compare with the values expected for the default
 * and for changed dialog choices. The later tests compare a model with a copy whose connections
 * were attached again, and files on disk with freshly written ones.
 */
#include "calc_fixture.h"
#include "calculation/example_projects.h"
#include "calculation/generated_buildings.h"
#include "model/open_project.h"
#include "model/project_file.h"

#include <QFile>

#include <gtest/gtest.h>

namespace ravelin {
namespace {

using test::RecordingReporter;

// Keeps table order, so the exact list comparisons below also fix the order in which the records
// are added.
QStringList names_of_kind(const Model& model, const QString& soort, const QString& prefix)
{
    QStringList names;
    for (const Tgebied& g : model.gebieden)
        if (g.soort == soort && g.naam.startsWith(prefix))
            names << g.naam;
    return names;
}

// Counts only connections whose uitgang equals the argument, so exits and inner connections need
// separate calls.
int connections_named(const Model& model, const QString& prefix, bool uitgang)
{
    int count = 0;
    for (const TVerbinding& v : model.verbindingen)
        count += v.naam.startsWith(prefix) && v.uitgang == uitgang ? 1 : 0;
    return count;
}

TEST(Sneltrap, MakesTheDefaultStairwellOfFiveStoreys)
{
    Model model;
    add_sneltrap(model, SneltrapWaarden{});
    // The space at the end of the V names is part of the name and has to be matched.
    EXPECT_EQ(names_of_kind(model, kind::gebied, QStringLiteral("BG")) +
                  names_of_kind(model, kind::gebied, QStringLiteral("V")),
              (QStringList{QStringLiteral("BG1"), QStringLiteral("V1_1 "), QStringLiteral("V1_2 "),
                           QStringLiteral("V1_3 "), QStringLiteral("V1_4 ")}));
    EXPECT_EQ(names_of_kind(model, kind::trappenhuis, QStringLiteral("T")),
              (QStringList{QStringLiteral("T101"), QStringLiteral("T111"), QStringLiteral("T121"),
                           QStringLiteral("T131"), QStringLiteral("T141")}));
    EXPECT_EQ(names_of_kind(model, kind::gebied, QStringLiteral("S")).size(), 5);
    // The prefix "V" also matches the names starting with "Vt", so those are subtracted to leave
    // the other connections.
    EXPECT_EQ(connections_named(model, QStringLiteral("V"), false) - connections_named(model, QStringLiteral("Vt"), false),
              10);
    EXPECT_EQ(connections_named(model, QStringLiteral("Vt"), false), 4);
    EXPECT_EQ(connections_named(model, QStringLiteral("Vt"), true), 1);
    const Tgebied& bg = model.gebieden[1];
    EXPECT_EQ(bg.personen, 75);
    EXPECT_EQ(bg.opvangcapaciteit, 400);
    EXPECT_EQ(bg.pxtype, QStringLiteral("poly"));
    EXPECT_EQ(bg.nr_vertex, 4);
}

TEST(Sneltrap, FollowsTheDialogChoices)
{
    SneltrapWaarden w;
    w.trappen = 2;
    w.sluis = false;
    w.gefaseerd = true;
    w.bouwlagen = 3;
    Model model;
    // The 2 returns in the names, as in BG2 and the prefix T2, and the 50 is the horizontal
    // position of the first area.
    add_sneltrap(model, w, 2, 50);
    EXPECT_EQ(model.gebieden[1].naam, QStringLiteral("BG2"));
    EXPECT_EQ(model.gebieden[1].px_breed, 80);
    EXPECT_EQ(model.gebieden[1].px_x, 50);
    EXPECT_TRUE(names_of_kind(model, kind::gebied, QStringLiteral("S")).isEmpty());
    QStringList zones;
    // Stair parts are skipped, which leaves one zone for each of the three storeys.
    for (const Tgebied& g : model.gebieden)
        if (g.soort == kind::gebied)
            zones << g.ontruimingszone;
    EXPECT_EQ(zones, (QStringList{QStringLiteral("-1"), QStringLiteral("1"), QStringLiteral("2")}));
    // Two stairs over three storeys make six parts; the two exits below are one per stair.
    EXPECT_EQ(names_of_kind(model, kind::trappenhuis, QStringLiteral("T2")).size(), 6);
    EXPECT_EQ(connections_named(model, QStringLiteral("Vt"), true), 2);
}

// The connections join the same areas when they are attached again by the
// areas under their end points, as opening a written project does.
TEST(GeneratedBuildings, JoinTheAreasUnderTheirEndPoints)
{
    std::vector<Model> models(3);
    add_sneltrap(models[0], SneltrapWaarden{});
    SneltrapWaarden twee;
    twee.trappen = 2;
    twee.sluis = false;
    add_sneltrap(models[1], twee);
    add_gebouw(models[2], GebouwVorm{});
    for (Model& model : models) {
        // capture_geometry works on a copy, so the indices set by the generator remain for the
        // comparison.
        Model again = model;
        capture_geometry(again);
        // Has to stop the test on a difference, as the loop uses the same index in both tables.
        ASSERT_EQ(again.verbindingen.count(), model.verbindingen.count());
        for (int i = 1; i <= model.verbindingen.count(); ++i) {
            EXPECT_EQ(again.verbindingen[i].van_index, model.verbindingen[i].van_index) << model.verbindingen[i].naam.toStdString();
            EXPECT_EQ(again.verbindingen[i].naar_index, model.verbindingen[i].naar_index) << model.verbindingen[i].naam.toStdString();
        }
    }
}

TEST(ExampleProjects, AreTheBytesTheirModelFunctionsWrite)
{
    for (const ExampleProject& project : example_projects()) {
        // RAVELIN_EXAMPLES has to be a string literal, since it is joined with "/" at compile
        // time. The file is opened without text mode, so line ends are compared as they are
        // stored.
        QFile file(QStringLiteral(RAVELIN_EXAMPLES "/") + project.bestand);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << project.bestand.toStdString();
        RecordingReporter reporter;
        // A change to a model function or to the project format makes this fail until the example
        // files are written again.
        EXPECT_EQ(file.readAll(), project_bytes(project.model, reporter)) << project.bestand.toStdString();
    }
}

} // namespace
} // namespace ravelin
