// The built-in commands driven by real mouse clicks and keys while
// pxWndExeCommand runs its event loop.
#include "window_fixture.h"

using CommandTest = WindowTest;

TEST_F(CommandTest, a_polyline_closed_on_its_first_point_is_added_once_without_a_repeated_vertex)
{
    EventLog log;
    log.listen();
    // The actions run inside the command's event loop, so they have to bring the command to its
    // end; otherwise the call would not return.
    EXPECT_TRUE(run_command(PX_CMD_POLYLINE, [this] {
        click(10, 10);
        click(50, 10);
        click(50, 40);
        // This click hits the first vertex again. It closes the polyline instead of adding a
        // fourth vertex, so the count below stays 3.
        click(10, 10);
        // The polyline is already finished here, so Escape ends the command without dropping it.
        key(Qt::Key_Escape);
    }));
    ASSERT_EQ(log.added.size(), 1u);
    const PXHANDLE polyline = log.added[0];
    EXPECT_EQ(pxPropGetInt(polyline, PX_PROP_ENT_TYPE), PX_ENT_POLYLINE);
    EXPECT_TRUE(pxPropGetBool(polyline, PX_PROP_PLINE_CLOSED));
    ASSERT_EQ(pxPropGetInt(polyline, PX_PROP_PLINE_NVER), 3);
    // Vertices are numbered from 0, so number 2 is the third click, at (50, 40).
    EXPECT_EQ(pxPropGetFloat(pxPlineGetVer(polyline, 2), PX_PROP_VER_X), 50);
    EXPECT_EQ(pxPropGetFloat(pxPlineGetVer(polyline, 2), PX_PROP_VER_Y), 40);
}

TEST_F(CommandTest, enter_closes_the_polyline_and_ends_the_command)
{
    EventLog log;
    log.listen();
    run_command(PX_CMD_POLYLINE, [this] {
        click(10, 10);
        click(50, 10);
        click(50, 40);
        click(20, 40);
        // Return keeps all four clicked points and closes the shape itself, without a click on the
        // first vertex.
        key(Qt::Key_Return);
    });
    ASSERT_EQ(log.added.size(), 1u);
    EXPECT_EQ(pxPropGetInt(log.added[0], PX_PROP_PLINE_NVER), 4);
    EXPECT_TRUE(pxPropGetBool(log.added[0], PX_PROP_PLINE_CLOSED));
}

TEST_F(CommandTest, the_vertices_are_there_when_the_polyline_is_announced)
{
    // The callback is a plain function pointer, so its lambda cannot capture; a static variable
    // carries the count out. The -1 remains if no event was raised.
    static int vertices_seen = -1;
    pxOnEventAddEntity([](void*, PXHANDLE, PXHANDLE e) { vertices_seen = pxPropGetInt(e, PX_PROP_PLINE_NVER); },
                       nullptr);
    run_command(PX_CMD_POLYLINE, [this] {
        click(10, 10);
        click(50, 10);
        click(50, 40);
        // A right click finishes the polyline, and its own position does not become a vertex:
        // three clicks give three vertices.
        QTest::mouseClick(widget, Qt::RightButton, Qt::NoModifier, pixel(60, 60));
    });
    EXPECT_EQ(vertices_seen, 3);
}

TEST_F(CommandTest, escape_drops_an_unfinished_polyline)
{
    EventLog log;
    log.listen();
    run_command(PX_CMD_POLYLINE, [this] {
        click(10, 10);
        click(50, 10);
        click(50, 40);
        key(Qt::Key_Escape);
    });
    EXPECT_TRUE(log.added.empty());
    // The event log alone would not reveal an entity added silently, so the block is checked to be
    // empty as well.
    EXPECT_EQ(pxBlockGetFirstEnt(model), 0);
}

TEST_F(CommandTest, the_rectangle_command_adds_a_rectangle_between_two_corners)
{
    EventLog log;
    log.listen();
    run_command(PX_CMD_RECT, [this] {
        click(10, 20);
        click(40, 30);
        key(Qt::Key_Escape);
    });
    ASSERT_EQ(log.added.size(), 1u);
    const PXHANDLE rect = log.added[0];
    EXPECT_EQ(pxPropGetInt(rect, PX_PROP_ENT_TYPE), PX_ENT_RECT);
    // A rectangle is stored by its centre: the corners (10, 20) and (40, 30) give (10 + 40) / 2 =
    // 25 and (20 + 30) / 2 = 25, with width 30 and height 10.
    EXPECT_EQ(pxPropGetFloat(rect, PX_PROP_RECT_X), 25);
    EXPECT_EQ(pxPropGetFloat(rect, PX_PROP_RECT_Y), 25);
    EXPECT_EQ(pxPropGetFloat(rect, PX_PROP_RECT_WIDTH), 30);
    EXPECT_EQ(pxPropGetFloat(rect, PX_PROP_RECT_HEIGHT), 10);
}

TEST_F(CommandTest, the_line_command_adds_one_line_per_two_points_until_ended)
{
    EventLog log;
    log.listen();
    // Points are taken in pairs: the third click starts a new line at (50, 50) and does not
    // continue from (40, 30). The right click ends the command and adds no point.
    run_command(PX_CMD_LINE, [this] {
        click(10, 20);
        click(40, 30);
        click(50, 50);
        click(60, 70);
        QTest::mouseClick(widget, Qt::RightButton, Qt::NoModifier, pixel(1, 1));
    });
    ASSERT_EQ(log.added.size(), 2u);
    EXPECT_EQ(pxPropGetFloat(log.added[0], PX_PROP_LINE_X0), 10);
    EXPECT_EQ(pxPropGetFloat(log.added[0], PX_PROP_LINE_Y0), 20);
    EXPECT_EQ(pxPropGetFloat(log.added[0], PX_PROP_LINE_X1), 40);
    EXPECT_EQ(pxPropGetFloat(log.added[0], PX_PROP_LINE_Y1), 30);
    EXPECT_EQ(pxPropGetFloat(log.added[1], PX_PROP_LINE_X0), 50);
    EXPECT_EQ(pxPropGetFloat(log.added[1], PX_PROP_LINE_Y1), 70);
}

TEST_F(CommandTest, a_vetoed_new_entity_ends_the_command)
{
    EventLog log;
    // The log vetoes the first new entity. The two clicks after it would make a second line if the
    // command were still running.
    log.veto_added = 1;
    log.listen();
    run_command(PX_CMD_LINE, [this] {
        click(10, 20);
        click(40, 30);
        click(50, 50);
        click(60, 70);
        key(Qt::Key_Escape);  // reaches no command any more
    });
    EXPECT_EQ(log.added.size(), 1u);
}

TEST_F(CommandTest, copying_three_entities_announces_three_copies_in_selection_order)
{
    const PXHANDLE a = pxBlockAddLine(model, 10, 10, 20, 10);
    const PXHANDLE b = pxBlockAddLine(model, 10, 20, 20, 20);
    const PXHANDLE c = pxBlockAddLine(model, 10, 30, 20, 30);
    // Selected in another order than they were created, so the test can tell selection order from
    // block order.
    for (PXHANDLE e : {c, a, b}) pxBlockSelectEnt(model, e, PX_TRUE);
    EventLog log;
    log.listen();
    run_command(PX_CMD_COPY, [this] {
        // The first click is the base point and the second the target, which gives the
        // displacement (50, 5). The second click also ends the command, so no key is needed.
        click(10, 10);
        click(60, 15);
    });
    ASSERT_EQ(log.added.size(), 3u);
    const double expected_y[] = {35, 15, 25};  // c, a, b moved by (50, 5)
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(pxPropGetFloat(log.added[i], PX_PROP_LINE_X0), 60);
        EXPECT_EQ(pxPropGetFloat(log.added[i], PX_PROP_LINE_Y0), expected_y[i]);
    }
    EXPECT_EQ(pxPropGetFloat(a, PX_PROP_LINE_X0), 10);  // the originals stay
    // Three originals and three copies.
    EXPECT_EQ(pxPropGetInt(model, PX_PROP_BLOCK_NENT), 6);
}

TEST_F(CommandTest, moving_raises_entity_moved_with_the_displacement)
{
    const PXHANDLE rect = pxBlockAddRect(model, 20, 20, 10, 10, 0);
    const PXHANDLE polyline = pxBlockAddPolyline(model, PX_FIT_NONE, PX_FALSE, PX_FALSE);
    pxPlineAddVer(polyline, 0, 50, 50);
    pxPlineAddVer(polyline, 0, 60, 50);
    pxBlockSelectEnt(model, rect, PX_TRUE);
    pxBlockSelectEnt(model, polyline, PX_TRUE);
    EventLog log;
    log.listen();
    run_command(PX_CMD_MOVE, [this] {
        // From (20, 20) to (30, 15) the displacement is (10, -5), and each selected entity reports
        // it in an event of its own.
        click(20, 20);
        click(30, 15);
    });
    ASSERT_EQ(log.moved.size(), 2u);
    EXPECT_EQ(log.moved[0], std::make_tuple(rect, 10.0, -5.0));
    EXPECT_EQ(log.moved[1], std::make_tuple(polyline, 10.0, -5.0));
    EXPECT_EQ(pxPropGetFloat(rect, PX_PROP_RECT_X), 30);
    EXPECT_EQ(pxPropGetFloat(pxPlineGetVer(polyline, 1), PX_PROP_VER_Y), 45);
    // Moving changes the entities in place, so it must not announce new ones.
    EXPECT_TRUE(log.added.empty());
}

TEST_F(CommandTest, copy_and_move_without_a_selection_return_at_once)
{
    // With nothing selected the command must not enter its event loop: no clicks are coming, and
    // the test would hang.
    EXPECT_TRUE(pxWndExeCommand(window, PX_CMD_COPY));
    EXPECT_TRUE(pxWndExeCommand(window, PX_CMD_MOVE));
}

TEST_F(CommandTest, zoom_to_the_whole_drawing_shows_every_entity)
{
    pxBlockAddLine(model, 500, 500, 600, 520);
    ASSERT_TRUE(pxWndExeCommand(window, PX_CMD_ZOOM_ALL));
    // The point (550, 510) is the middle of the line, so it is found only if the view now covers
    // the line.
    EXPECT_EQ(pxWndGetEntByPoint(window, 550, 510), pxBlockGetFirstEnt(model));
    const QImage image = picture();
    int lit = 0;
    for (int x = 0; x < 400; ++x)
        for (int y = 0; y < 400; ++y) lit += image.pixelColor(x, y) == QColor(255, 255, 255);
    EXPECT_GT(lit, 300);  // the line spans the window
    // The view has to enclose the line from x 500 to x 600; the small margins allow for rounding.
    EXPECT_LT(pxPropGetFloat(view, PX_PROP_VIEW_X0), 500.0001);
    EXPECT_GT(pxPropGetFloat(view, PX_PROP_VIEW_X1), 599.9999);
}

TEST_F(CommandTest, an_unknown_command_is_refused)
{
    EXPECT_FALSE(pxWndExeCommand(window, 999));
    EXPECT_FALSE(pxWndExeCommand(0, PX_CMD_LINE));
}

TEST_F(CommandTest, a_running_command_shows_the_crosshair_and_a_rubber_band_to_the_cursor)
{
    QImage during;
    run_command(PX_CMD_LINE, [&] {
        click(10, 10);
        QTest::mouseMove(widget, pixel(50, 50));
        // Taken while the command still runs, because the crosshair and the band are drawn only
        // then.
        during = widget->grab().toImage();
        key(Qt::Key_Escape);
    });
    const QColor white(255, 255, 255);
    // With the cursor at (50, 50), these two points lie on its horizontal and vertical line, away
    // from the diagonal band.
    EXPECT_EQ(during.pixelColor(pixel(90, 50)), white);  // crosshair, horizontal
    EXPECT_EQ(during.pixelColor(pixel(50, 5)), white);   // crosshair, vertical
    int band = 0;
    // Samples 39 points on the diagonal between the first point and the cursor. The gaps between
    // the dashes stay dark, so only a part of them has to be lit.
    for (int i = 1; i < 40; ++i) band += during.pixelColor(pixel(10 + i, 10 + i)) == white;
    EXPECT_GT(band, 10);  // dashed from the first point to the cursor
    const QImage after = picture();
    EXPECT_NE(after.pixelColor(pixel(90, 50)), white);  // gone with the command
}
