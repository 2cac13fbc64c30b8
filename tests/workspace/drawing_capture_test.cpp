#include "workspace/drawing_capture.h"

#include "model/value_domains.h"

#include <gtest/gtest.h>

using namespace ravelin;

namespace {

// Two rectangle areas side by side and a polygon stair part above them, each
// with its outline in a drawing of its own, and a connection line between
// the rectangles.
class DrawingCaptureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        drawing = pxCreateDrawing();
        block = pxPropGetHandle(drawing, PX_PROP_DRW_MODEL_BLOCK);
        left = addRectangle(0, 0, 10, 10);
        right = addRectangle(10, 0, 10, 10);
        polygon = addPolygon({{-5, 5}, {15, 5}, {15, 25}, {-5, 25}, {-5, 5}});
        line = pxBlockAddLine(block, 2, 0, 8, 0);
        TVerbinding connection;
        connection.viewid = pxPropGetInt(line, PX_PROP_ENT_ID);
        connection.soort = kind::verbinding;
        connection.px_X0 = 2;
        connection.px_X1 = 8;
        model.verbindingen.add(connection);
    }

    void TearDown() override { pxDeleteDrawing(drawing); }

    PXHANDLE addRectangle(double x, double y, double width, double height)
    {
        const PXHANDLE rectangle = pxBlockAddRect(block, x, y, width, height, 0);
        Tgebied area;
        area.soort = kind::gebied;
        area.beschermdVR = kNee;
        area.pxtype = QStringLiteral("rect");
        area.id = pxPropGetInt(rectangle, PX_PROP_ENT_ID);
        area.px_x = x;
        area.px_y = y;
        area.px_breed = width;
        area.px_hoog = height;
        model.gebieden.add(area);
        return rectangle;
    }

    PXHANDLE addPolygon(const std::vector<Tvertex>& points)
    {
        const PXHANDLE polyline = pxBlockAddPolyline(block, PX_FIT_NONE, PX_TRUE, PX_FALSE);
        for (const Tvertex& p : points)
            pxPlineAddVer(polyline, 0, p.x, p.y);
        Tgebied area;
        area.soort = kind::trappenhuis;
        area.beschermdVR = kNee;
        area.pxtype = QStringLiteral("poly");
        area.id = pxPropGetInt(polyline, PX_PROP_ENT_ID);
        model.gebieden.add(area);
        return polyline;
    }

    Model model;
    PXHANDLE drawing = 0;
    PXHANDLE block = 0;
    PXHANDLE left = 0;
    PXHANDLE right = 0;
    PXHANDLE polygon = 0;
    PXHANDLE line = 0;
};

TEST_F(DrawingCaptureTest, AMovedRectangleGivesItsAreaTheNewCentreAndCorners)
{
    pxPropPutFloat(left, PX_PROP_RECT_X, -3);
    pxPropPutFloat(left, PX_PROP_RECT_HEIGHT, 4);
    ASSERT_TRUE(read_area_outline(model.gebieden[1], drawing));
    const Tgebied& area = model.gebieden[1];
    EXPECT_DOUBLE_EQ(area.px_x, -3);
    EXPECT_DOUBLE_EQ(area.px_hoog, 4);
    ASSERT_EQ(area.nr_vertex, 4);
    EXPECT_DOUBLE_EQ(area.vertices[1].x, -8);
    EXPECT_DOUBLE_EQ(area.vertices[1].y, -2);
    EXPECT_DOUBLE_EQ(area.vertices[3].x, 2);
    EXPECT_DOUBLE_EQ(area.vertices[3].y, 2);
    EXPECT_DOUBLE_EQ(area.afstandO2, 997.0 * 997.0);
}

TEST_F(DrawingCaptureTest, APolylineClosedOnItsFirstPointHasNoDuplicatedLastVertex)
{
    ASSERT_TRUE(read_area_outline(model.gebieden[3], drawing));
    const Tgebied& area = model.gebieden[3];
    EXPECT_EQ(area.nr_vertex, 4);
    EXPECT_DOUBLE_EQ(area.px_x, 5);
    EXPECT_DOUBLE_EQ(area.px_y, 15);
    EXPECT_DOUBLE_EQ(area.px_breed, 20);
    EXPECT_DOUBLE_EQ(area.px_hoog, 20);
}

TEST_F(DrawingCaptureTest, AnAreaWithoutItsEntityIsLeftAlone)
{
    Tgebied area;
    area.id = 999999;
    area.px_x = 7;
    EXPECT_FALSE(read_area_outline(area, drawing));
    EXPECT_DOUBLE_EQ(area.px_x, 7);
}

TEST_F(DrawingCaptureTest, GetLinecoordsReadsTheLineAndAttachesItsEnds)
{
    pxPropPutFloat(line, PX_PROP_LINE_Y1, 1);
    vastleggen_coords(model, drawing);
    get_linecoords(model, drawing, 1);
    const TVerbinding& connection = model.verbindingen[1];
    EXPECT_DOUBLE_EQ(connection.px_Y1, 1);
    EXPECT_EQ(connection.van_index, 1);
    EXPECT_EQ(connection.naar_index, 2);
}

TEST_F(DrawingCaptureTest, TakingOverAnUnchangedDrawingReportsNoChange)
{
    EXPECT_FALSE(vastleggen_coords(model, drawing));
    EXPECT_FALSE(vastleggen_coords(model, drawing));
}

TEST_F(DrawingCaptureTest, TakingOverAMovedLineEndReportsTheChangeAndReattaches)
{
    vastleggen_coords(model, drawing);
    pxPropPutFloat(line, PX_PROP_LINE_X1, 3);
    EXPECT_TRUE(vastleggen_coords(model, drawing));
    const TVerbinding& connection = model.verbindingen[1];
    EXPECT_DOUBLE_EQ(connection.px_X1, 3);
    EXPECT_EQ(connection.van_index, 1);
    EXPECT_EQ(connection.naar_index, 0);
}

TEST_F(DrawingCaptureTest, ADeletedConnectionIsNotRead)
{
    model.verbindingen[1].deleted = true;
    pxPropPutFloat(line, PX_PROP_LINE_X1, 3);
    EXPECT_FALSE(vastleggen_coords(model, drawing));
    EXPECT_DOUBLE_EQ(model.verbindingen[1].px_X1, 8);
}

} // namespace
