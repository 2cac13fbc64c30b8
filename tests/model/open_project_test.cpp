/*
 * Checks what opening a project does beyond reading the records: deleted ones are dropped, the
 * rest are renumbered, and connections are attached again by where their ends lie. One test writes
 * its own file first, another opens an example project, and the last calls the polygon setter
 * directly.
 */
#include "model/open_project.h"

#include "model/area_geometry.h"
#include "test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ravelin {
namespace {

using test::add_connection;
using test::add_rect_area;

TEST(OpenProject, DeletedAreasAreDroppedAndConnectionsReattachedByPosition)
{
    Model model;
    add_rect_area(model, 5, 5, 10, 10);   // 1
    add_rect_area(model, 15, 5, 10, 10);  // 2, deleted below
    add_rect_area(model, 25, 5, 10, 10);  // 3, becomes 2
    const int both = add_connection(model, 8, 5, 18, 5);  // 1 -> 2
    const int into2 = add_connection(model, 28, 5, 15, 5); // 3 -> 2
    // This one is deleted below. Being last, it leaves the indices of the other two connections at
    // 1 and 2, so both and into2 still find them after opening.
    const int gone = add_connection(model, 1, 1, 2, 2);
    model.verbindingen[both].van_index = 1;
    // The index 2 set here must not survive: after renumbering it would point at the former area
    // 3.
    model.verbindingen[both].naar_index = 2;
    model.verbindingen[gone].deleted = true;
    model.gebieden[2].deleted = true;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.rvl"));
    test::RecordingReporter reporter;
    ASSERT_TRUE(write_inputfile(model, path, reporter));

    Model opened;
    ASSERT_TRUE(open_project(opened, path, reporter).ok);
    ASSERT_EQ(opened.gebieden.count(), 2);
    EXPECT_EQ(opened.gebieden[2].index, 2);
    EXPECT_DOUBLE_EQ(opened.gebieden[2].px_x, 25);
    ASSERT_EQ(opened.verbindingen.count(), 2);
    EXPECT_EQ(opened.verbindingen[2].index, 2);
    EXPECT_EQ(opened.verbindingen[both].van_index, 1);
    EXPECT_EQ(opened.verbindingen[both].naar_index, 0); // (18, 5) lay only in the deleted area
    // (28, 5) lies in the former area 3, which is now number 2.
    EXPECT_EQ(opened.verbindingen[into2].van_index, 2);
    EXPECT_EQ(opened.verbindingen[into2].naar_index, 0);
}

TEST(OpenProject, TakesTheGeometryOverWithTheSuctionTieBreak)
{
    test::RecordingReporter reporter;
    Model model;
    ASSERT_TRUE(open_project(model, QStringLiteral(RAVELIN_EXAMPLES "/kantoor.rvl"), reporter).ok);
    const Tgebied& gang = model.gebieden[3];
    EXPECT_DOUBLE_EQ(gang.px_x, 12);
    EXPECT_DOUBLE_EQ(gang.px_y, 9.5);
    // 1012 is 12 + 1000, so the squared distance is that from the point (-1000, 0) to (12, 9.5).
    EXPECT_DOUBLE_EQ(gang.afstandO2, 1012.0 * 1012.0 + 9.5 * 9.5);
    for (const TVerbinding& v : model.verbindingen)
        EXPECT_NE(v.van_index, 0) << v.naam.toStdString();
    EXPECT_EQ(model.verbindingen[3].naar_index, 4);
}

TEST(OpenProject, APolygonClosedOnItsFirstPointHasNoDuplicatedVertex)
{
    Tgebied g;
    g.pxtype = QStringLiteral("poly");
    // The last point is 0.01 off the first in x and y, close enough to count as closing the
    // outline, so it is dropped.
    set_polygon(g, {{0, 0}, {4, 0}, {4, 3}, {0.01, 0.01}});
    EXPECT_EQ(g.nr_vertex, 3);
    EXPECT_DOUBLE_EQ(g.px_breed, 4);
    // At 0.05 from the first point the last one is a vertex of its own, and the count rises to 4.
    set_polygon(g, {{0, 0}, {4, 0}, {4, 3}, {0.05, 0}});
    EXPECT_EQ(g.nr_vertex, 4);
}

} // namespace
} // namespace ravelin
