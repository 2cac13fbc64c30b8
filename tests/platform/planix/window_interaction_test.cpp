// Selection, grips, keys, snapping, zoom and the handlers' veto, driven by
// real mouse and key events; and the plug-in menu.
#include "window_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QWheelEvent>

#include <cmath>

namespace {

// Walks the block's selection from handle to handle until a 0 ends it. The result keeps the order
// of the walk, which follows the order of selecting, so the tests compare whole vectors and not
// sets.
std::vector<PXHANDLE> selection_of(PXHANDLE block)
{
    std::vector<PXHANDLE> selected;
    for (PXHANDLE e = pxBlockGetFirstSel(block); e; e = pxBlockGetNextSel(block, e)) selected.push_back(e);
    return selected;
}

}  // namespace

using InteractionTest = WindowTest;

TEST_F(InteractionTest, a_click_selects_the_entity_under_the_cursor_and_replaces_the_selection)
{
    const PXHANDLE a = pxBlockAddLine(model, 10, 10, 90, 10);
    const PXHANDLE b = pxBlockAddLine(model, 10, 50, 90, 50);
    click(50, 10);
    EXPECT_EQ(selection_of(model), std::vector<PXHANDLE>{a});
    // Half a unit above the line is 2 pixels (row 198 against row 200), so this also needs the
    // pick to have some tolerance.
    click(50, 50.5);
    EXPECT_EQ(selection_of(model), std::vector<PXHANDLE>{b});
    // A click without a modifier replaces the selection even when it hits nothing, which leaves it
    // empty.
    click(50, 80);  // nothing there
    EXPECT_TRUE(selection_of(model).empty());
}

// Follows one selection through four clicks: a, then {a, b} with Shift, then {b} when Ctrl takes a
// out, then {b, a} when Ctrl puts it back. The last step shows that an entity selected again goes
// to the end, although a was drawn first.
TEST_F(InteractionTest, shift_adds_to_the_selection_and_ctrl_toggles)
{
    const PXHANDLE a = pxBlockAddLine(model, 10, 10, 90, 10);
    const PXHANDLE b = pxBlockAddLine(model, 10, 50, 90, 50);
    click(50, 10);
    click(50, 50, Qt::ShiftModifier);
    EXPECT_EQ(selection_of(model), (std::vector<PXHANDLE>{a, b}));
    click(50, 10, Qt::ControlModifier);
    EXPECT_EQ(selection_of(model), std::vector<PXHANDLE>{b});
    click(50, 10, Qt::ControlModifier);
    EXPECT_EQ(selection_of(model), (std::vector<PXHANDLE>{b, a}));
}

TEST_F(InteractionTest, a_window_selects_what_lies_inside_and_a_crossing_what_it_touches)
{
    const PXHANDLE inside = pxBlockAddLine(model, 20, 20, 40, 20);
    // Runs from x = 20 to 80, past the edge of the rectangle at x = 50: a window leaves it out, a
    // crossing takes it.
    const PXHANDLE across = pxBlockAddLine(model, 20, 40, 80, 40);
    pxBlockAddLine(model, 70, 70, 90, 70);  // outside both
    // Starts on an empty spot, so that the drag spans a rectangle. The second drag also starts
    // clear of the grips that the first line has by then, at (20, 20) and (40, 20).
    drag(10, 10, 50, 50);                   // left to right: window
    EXPECT_EQ(selection_of(model), std::vector<PXHANDLE>{inside});
    drag(50, 50, 10, 10);  // right to left: crossing
    EXPECT_EQ(selection_of(model), (std::vector<PXHANDLE>{inside, across}));
}

// The events come in the order of the calls below. Escape counts as a change by the program with
// nothing selected, both directions of the rectangle report the window mode, and a click on an
// empty spot is still a pick, with count 0.
TEST_F(InteractionTest, the_selection_event_tells_a_pick_from_a_window_and_from_the_program)
{
    const PXHANDLE line = pxBlockAddLine(model, 20, 20, 40, 20);
    // Static because the handler captures nothing and could not reach a local vector. It outlives
    // the test, hence the clear() before use, which matters when the test is repeated in one
    // process.
    static std::vector<std::pair<int, int>> events;  // mode, count
    events.clear();
    pxOnEventSelection([](void*, PXHANDLE, int mode, int count) { events.emplace_back(mode, count); }, nullptr);
    click(30, 20);
    key(Qt::Key_Escape);
    drag(50, 50, 10, 10);  // crossing
    // Selects the same line again; the event comes although the count stays at 1.
    drag(10, 10, 50, 50);  // window
    click(30, 80);         // nothing there
    pxBlockSelectEnt(model, line, PX_TRUE);
    EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{PX_SEL_PICK, 1},
                                                        {PX_SEL_PROGRAM, 0},
                                                        {PX_SEL_WINDOW, 1},
                                                        {PX_SEL_WINDOW, 1},
                                                        {PX_SEL_PICK, 0},
                                                        {PX_SEL_PROGRAM, 1}}));
}

TEST_F(InteractionTest, delete_erases_each_selected_entity_with_its_own_event)
{
    const PXHANDLE a = pxBlockAddLine(model, 10, 10, 90, 10);
    const PXHANDLE b = pxBlockAddLine(model, 10, 50, 90, 50);
    pxBlockSelectEnt(model, a, PX_TRUE);
    pxBlockSelectEnt(model, b, PX_TRUE);
    EventLog log;
    // Listening starts after the set-up, so the log holds what the key causes and nothing from the
    // lines above.
    log.listen();
    key(Qt::Key_Delete);
    EXPECT_EQ(log.properties, (std::vector<std::pair<PXHANDLE, int>>{{a, PX_PROP_ENT_ERASED}, {b, PX_PROP_ENT_ERASED}}));
    // An erased entity keeps its handle and still answers property calls; erasing sets a flag that
    // can be read back.
    EXPECT_TRUE(pxPropGetBool(a, PX_PROP_ENT_ERASED));
    EXPECT_TRUE(pxPropGetBool(b, PX_PROP_ENT_ERASED));
}

// The handler records the key and then returns code 1, which keeps the window from acting on it.
// The recorded key shows that the handler did run, so the line survived because of the veto and
// not because the key got lost.
TEST_F(InteractionTest, a_vetoed_key_does_nothing)
{
    const PXHANDLE a = pxBlockAddLine(model, 10, 10, 90, 10);
    pxBlockSelectEnt(model, a, PX_TRUE);
    static std::vector<int> keys;
    keys.clear();
    pxOnEventKeyDown(
        [](void*, PXHANDLE, int k, int) {
            keys.push_back(k);
            pxEventReturnCode(1);
        },
        nullptr);
    key(Qt::Key_Delete);
    EXPECT_EQ(keys, std::vector<int>{Qt::Key_Delete});
    EXPECT_FALSE(pxPropGetBool(a, PX_PROP_ENT_ERASED));
}

TEST_F(InteractionTest, a_vetoed_mouse_press_selects_nothing)
{
    pxBlockAddLine(model, 10, 10, 90, 10);
    // Code 1 from the press handler stops the selection that the same click makes in the first
    // test.
    pxOnEventMouseDown([](void*, PXHANDLE, int, int, double, double) { pxEventReturnCode(1); }, nullptr);
    click(50, 10);
    EXPECT_TRUE(selection_of(model).empty());
}

// Pixel (100, 100) has to come back as the drawing point (25, 75). The exact comparison holds
// because a whole pixel is a multiple of 0.25 units, which a double stores without rounding; a
// point such as 10.3 would not survive the trip. The left button is number 1.
TEST_F(InteractionTest, mouse_handlers_get_the_drawing_point_and_the_button)
{
    static std::vector<std::tuple<int, double, double>> presses;
    presses.clear();
    pxOnEventMouseDown([](void*, PXHANDLE, int button, int, double x, double y) { presses.emplace_back(button, x, y); },
                       nullptr);
    click(25, 75);
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0], std::make_tuple(1, 25.0, 75.0));
}

TEST_F(InteractionTest, object_snap_puts_a_new_line_exactly_on_an_end_point)
{
    // 10.3 and 20.7 fall between pixels (41.2 and 317.2), so no click can give these values by
    // itself; finding them exactly in the new line proves the snap.
    pxBlockAddLine(model, 10.3, 20.7, 60, 20.7);
    EventLog log;
    log.listen();
    // F3 turns object snap on, and it has to be on before the command asks for its first point.
    key(Qt::Key_F3);
    run_command(PX_CMD_LINE, [this] {
        click(11, 21);  // a few pixels off the end point
        click(40, 60);
        // After the second click the command goes on asking for points; Escape ends it and lets
        // run_command return, with the one line in the log.
        key(Qt::Key_Escape);
    });
    ASSERT_EQ(log.added.size(), 1u);
    EXPECT_EQ(pxPropGetFloat(log.added[0], PX_PROP_LINE_X0), 10.3);
    EXPECT_EQ(pxPropGetFloat(log.added[0], PX_PROP_LINE_Y0), 20.7);
}

// F9 and F2 switch the two modes on before the command starts. The first click at (21, 19) goes to
// the grid point (20, 20). The second at (58, 23) lies 38 across and 3 up from there, so it counts
// as horizontal and ends at (60, 20).
TEST_F(InteractionTest, grid_snap_and_ortho_shape_the_picked_points)
{
    pxViewSetGrid(view, 0, 0, 10, 10);
    EventLog log;
    log.listen();
    key(Qt::Key_F9);
    key(Qt::Key_F2);
    run_command(PX_CMD_LINE, [this] {
        click(21, 19);
        click(58, 23);  // ortho: horizontal from the first point, then on the grid
        key(Qt::Key_Escape);
    });
    ASSERT_EQ(log.added.size(), 1u);
    EXPECT_EQ(pxPropGetFloat(log.added[0], PX_PROP_LINE_X0), 20);
    EXPECT_EQ(pxPropGetFloat(log.added[0], PX_PROP_LINE_Y0), 20);
    EXPECT_EQ(pxPropGetFloat(log.added[0], PX_PROP_LINE_X1), 60);
    EXPECT_EQ(pxPropGetFloat(log.added[0], PX_PROP_LINE_Y1), 20);
}

TEST_F(InteractionTest, dragging_the_grip_of_a_line_end_moves_that_end)
{
    const PXHANDLE line = pxBlockAddLine(model, 10, 10, 50, 10);
    // Grips belong to selected entities; without this line the drag would span a selection
    // rectangle.
    pxBlockSelectEnt(model, line, PX_TRUE);
    EventLog log;
    log.listen();
    drag(50, 10, 60, 30);
    // Grips count from 0, so 1 is the second end. Press, move and release together give one event,
    // with the final position.
    EXPECT_EQ(log.grips, (std::vector<std::tuple<PXHANDLE, int, double, double>>{{line, 1, 60.0, 30.0}}));
    EXPECT_EQ(pxPropGetFloat(line, PX_PROP_LINE_X0), 10);
    EXPECT_EQ(pxPropGetFloat(line, PX_PROP_LINE_X1), 60);
    EXPECT_EQ(pxPropGetFloat(line, PX_PROP_LINE_Y1), 30);
}

// The corner (40, 40) goes to (60, 50) while (20, 20) stays. The new sides are 60 - 20 = 40 and 50
// - 20 = 30, and the new centre, which is what RECT_X and RECT_Y hold, is (40, 35).
TEST_F(InteractionTest, dragging_a_rectangle_corner_keeps_the_opposite_corner)
{
    const PXHANDLE rect = pxBlockAddRect(model, 30, 30, 20, 20, 0);  // corners 20..40
    pxBlockSelectEnt(model, rect, PX_TRUE);
    EventLog log;
    log.listen();
    drag(40, 40, 60, 50);
    EXPECT_EQ(pxPropGetFloat(rect, PX_PROP_RECT_X), 40);
    EXPECT_EQ(pxPropGetFloat(rect, PX_PROP_RECT_Y), 35);
    EXPECT_EQ(pxPropGetFloat(rect, PX_PROP_RECT_WIDTH), 40);
    EXPECT_EQ(pxPropGetFloat(rect, PX_PROP_RECT_HEIGHT), 30);
    ASSERT_EQ(log.grips.size(), 1u);
    // The move event carries the shift of the dragged corner, (20, 10), and not that of the
    // centre, which is (10, 5).
    EXPECT_EQ(log.moved, (std::vector<std::tuple<PXHANDLE, double, double>>{{rect, 20.0, 10.0}}));
}

TEST_F(InteractionTest, dragging_a_polyline_vertex_moves_only_that_vertex)
{
    const PXHANDLE polyline = pxBlockAddPolyline(model, PX_FIT_NONE, PX_TRUE, PX_FALSE);
    // A 0 as second argument appends the vertex, so the index used below follows the order of this
    // list, counted from 0: vertex 2 is (50, 50).
    for (auto [x, y] : {std::pair{10, 10}, {50, 10}, {50, 50}}) pxPlineAddVer(polyline, 0, x, y);
    pxBlockSelectEnt(model, polyline, PX_TRUE);
    drag(50, 50, 70, 80);
    EXPECT_EQ(pxPropGetFloat(pxPlineGetVer(polyline, 2), PX_PROP_VER_X), 70);
    EXPECT_EQ(pxPropGetFloat(pxPlineGetVer(polyline, 2), PX_PROP_VER_Y), 80);
    EXPECT_EQ(pxPropGetFloat(pxPlineGetVer(polyline, 1), PX_PROP_VER_X), 50);
}

TEST_F(InteractionTest, dragging_a_text_grip_moves_the_text_and_reports_its_position)
{
    const PXHANDLE text = pxBlockAddTextWin2(model, "label", 30, 30, PX_ALIGN_MC, 5, 1, 0, 0);
    pxBlockSelectEnt(model, text, PX_TRUE);
    EventLog log;
    log.listen();
    // The text is aligned on its middle, so its grip lies at (30, 30), the point it was placed
    // with.
    drag(30, 30, 40, 60);
    EXPECT_EQ(pxPropGetFloat(text, PX_PROP_TEXTB_X), 40);
    EXPECT_EQ(pxPropGetFloat(text, PX_PROP_TEXTB_Y), 60);
    // A text reports the change as one property event for its position. That event says what
    // changed but not by how much, so the new values are read from the entity.
    EXPECT_EQ(log.properties, (std::vector<std::pair<PXHANDLE, int>>{{text, PX_PROP_TEXTB_POS}}));
}

TEST_F(InteractionTest, the_wheel_zooms_about_the_point_under_the_cursor)
{
    const QPointF at = pixel(25, 75);
    // 120 is one notch of a common wheel, in eighths of a degree. The event is built by hand and
    // sendEvent handles it before returning, so the view can be read at once.
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
    const double width = pxPropGetFloat(view, PX_PROP_VIEW_X1) - pxPropGetFloat(view, PX_PROP_VIEW_X0);
    // 100 / 1.25 = 80. With (25, 75) held in place the view runs from x = 5 to 85 and from y = 15
    // to 95.
    EXPECT_NEAR(width, 80, 1e-9);  // one step in: 1.25 times larger
    const PXHANDLE line = pxBlockAddLine(model, 20, 75, 30, 75);
    EXPECT_EQ(pxWndGetEntByPoint(window, 25, 75), line);
    // pixel() still reckons with 4 pixels per unit, which is no longer the scale. It fits here
    // because (25, 75) is the one point that the zoom leaves at its old pixel, (100, 100).
    EXPECT_EQ(colour_at(25, 75), QColor(255, 255, 255));  // still under the same pixel
}

TEST_F(InteractionTest, the_middle_button_pans_the_view)
{
    QTest::mousePress(widget, Qt::MiddleButton, Qt::NoModifier, pixel(50, 50));
    QTest::mouseMove(widget, pixel(60, 50));
    QTest::mouseRelease(widget, Qt::MiddleButton, Qt::NoModifier, pixel(60, 50));
    // The drawing follows the cursor: dragged 10 units to the right, it shows 10 more units on the
    // left, so the left edge goes from 0 to -10.
    EXPECT_NEAR(pxPropGetFloat(view, PX_PROP_VIEW_X0), -10, 1e-9);
}

// The two lines cross at (50, 50), where both are within reach. The one added last is on top until
// pxEntToTop puts the other above it. At (80, 80) both are 30 units away and the answer is the
// null handle.
TEST_F(InteractionTest, the_entity_by_point_is_the_topmost_one)
{
    const PXHANDLE lower = pxBlockAddLine(model, 10, 50, 90, 50);
    const PXHANDLE upper = pxBlockAddLine(model, 50, 10, 50, 90);
    EXPECT_EQ(pxWndGetEntByPoint(window, 50, 50), upper);
    pxEntToTop(lower);
    EXPECT_EQ(pxWndGetEntByPoint(window, 50, 50), lower);
    EXPECT_EQ(pxWndGetEntByPoint(window, 80, 80), 0);
}

// A handle of the wrong kind makes a call return false, as do a rectangle without width and one
// with a coordinate that is not a number. Creating a window without a parent gives handle 0.
TEST_F(InteractionTest, window_calls_refuse_wrong_handles)
{
    EXPECT_FALSE(pxWndSelectView(window, drawing));
    EXPECT_FALSE(pxWndRedraw(drawing));
    int width = 0, height = 0;
    EXPECT_FALSE(pxGetClientSize(model, &width, &height));
    EXPECT_TRUE(pxGetClientSize(window, &width, &height));
    EXPECT_EQ(width, 400);
    EXPECT_EQ(height, 400);
    EXPECT_TRUE(pxWndResize(window, 300, 200));
    pxGetClientSize(window, &width, &height);
    EXPECT_EQ(width, 300);
    EXPECT_EQ(pxCreateWindow(nullptr, 0, 0, 10, 10), 0);
    EXPECT_FALSE(pxWndZoomRect(window, 0, 0, 0, 10));  // no area
    EXPECT_FALSE(pxWndZoomRect(window, 0, 0, 10, std::nan("")));
}

TEST_F(InteractionTest, a_window_without_a_view_zooms_nowhere_and_runs_no_command)
{
    // A second child of the same parent; widget still points to the first one, which SetUp looked
    // up before this existed.
    const PXHANDLE bare = pxCreateWindow(parent.get(), 0, 0, 50, 50);
    EXPECT_FALSE(pxWndZoomRect(bare, 0, 0, 10, 10));
    // Called directly and not through run_command: the command is refused, so there is nothing for
    // a user function to do.
    EXPECT_FALSE(pxWndExeCommand(bare, PX_CMD_LINE));
    EXPECT_EQ(pxWndGetEntByPoint(bare, 0, 0), 0);
}

TEST_F(InteractionTest, the_handle_of_a_deleted_window_goes_stale)
{
    // Deletes the window early while its handle stays in window. The calls below must notice that
    // and return false. TearDown then resets an empty pointer, which does nothing.
    parent.reset();
    EXPECT_FALSE(pxWndRedraw(window));
    EXPECT_FALSE(pxWndExeCommand(window, PX_CMD_ZOOM_ALL));
}

// ---- The plug-in menu ----------------------------------------------------------

class FileMenuTest : public WindowTest {
protected:
    void SetUp() override
    {
        // The library is started again with the test configuration before the base class makes the
        // drawing and the window. If that fails, the assertion leaves SetUp and the test body is
        // not run.
        pxUninitialize();
        ASSERT_TRUE(pxInitialize(PLANIX_TEST_FILES "/config"));
        WindowTest::SetUp();
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        pxUninitialize();
    }

    // Opens the menu with a right click and picks the entry whose text starts so.
    void choose(const QString& entry, const QString& file)
    {
        // Set before the click, so that it fires from the event loop once the menu is open. An
        // ASSERT in here leaves just the lambda; the test goes on and is marked as failed.
        QTimer::singleShot(0, [=] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            for (QAction* action : menu->actions())
                if (action->text().startsWith(entry)) {
                    // The menu is closed first, then the answer is queued, then the action runs.
                    // The order matters: trigger() opens a modal file dialog and comes back after
                    // it has closed, so an answer queued afterwards would come too late.
                    menu->close();
                    QTimer::singleShot(0, [file] { answer_file_dialog(file); });
                    action->trigger();
                    return;
                }
            ADD_FAILURE() << "no menu entry " << entry.toStdString();
            menu->close();
        });
        QTest::mouseClick(widget, Qt::RightButton, Qt::NoModifier, pixel(50, 50));
        // Keeps the event loop running for 50 ms, so that the timer above still gets its turn when
        // the click returns before it fired.
        QTest::qWait(50);
    }

    static void answer_file_dialog(const QString& file)
    {
        // The dialog has to be the active modal widget by now, which is why this runs from a timer
        // and not straight after the trigger.
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(file);
        // accept() is protected in QFileDialog, so it is called by name through the meta-object.
        // The direct connection makes the call finish before this returns.
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    }

    // Answers the next message box, keeping its text; "" when none came.
    QString message_after(const std::function<void()>& action)
    {
        QString text;
        // An interval of 0 looks for a box on each round of the event loop, including the loop of
        // the box itself. Accepting the box lets the action return. The timer is local, so it
        // stops before the captured text goes out of scope.
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                text = box->text();
                box->accept();
            }
        });
        watcher.start(0);
        action();
        return text;
    }

    static QString dxf_fixture(const char* name) { return QString(PLANIX_DXF_FIXTURES "/") + name; }
};

TEST_F(FileMenuTest, an_imported_file_becomes_one_block_reference_on_the_current_layer)
{
    QDir().mkpath(PLANIX_TEST_FILES);
    const QString file = QString(PLANIX_TEST_FILES) + "/plan.smp";
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // Two rows of four numbers, one line each; they account for the 2 entities expected in the
    // block.
    out.write("0 0 10 0\n0 0 0 10\n");
    // Closed before the import, so that the data has left the buffer when the plug-in reads the
    // file.
    out.close();
    const PXHANDLE own = pxBlockAddLine(model, 50, 50, 60, 60);
    const PXHANDLE layer = pxDrwAddLayer(drawing, "plattegronden", "255,255,255", 0, 0);
    pxPropPutHandle(drawing, PX_PROP_DRW_LAYER, layer);
    choose("Importeren als onderlegger", file);
    // The reference must come straight after the existing line and be the last entity: the
    // imported lines belong in the block, not loose in the model.
    const PXHANDLE reference = pxBlockGetNextEnt(model, own);
    ASSERT_NE(reference, 0);
    EXPECT_EQ(pxPropGetInt(reference, PX_PROP_ENT_TYPE), PX_ENT_BLOCKREF);
    EXPECT_EQ(pxPropGetHandle(reference, PX_PROP_ENT_LAYER), layer);
    EXPECT_EQ(pxBlockGetNextEnt(model, reference), 0);
    const PXHANDLE block = pxPropGetHandle(reference, PX_PROP_INSERT_BLOCK);
    EXPECT_EQ(pxPropGetInt(block, PX_PROP_BLOCK_NENT), 2);
    EXPECT_EQ(pxPropGetFloat(own, PX_PROP_LINE_X0), 50);  // the drawing's own entity stays
}

TEST_F(FileMenuTest, the_drawing_is_exported_through_the_chosen_interface)
{
    pxBlockAddLine(model, 1, 2, 3, 4);
    const QString file = QString(PLANIX_TEST_FILES) + "/out.smp";
    // Without this a file left by an earlier run could pass for the export.
    QFile::remove(file);
    choose("Exporteren", file);
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // trimmed() takes off the line end, so the comparison is about the coordinates x0 y0 x1 y1.
    EXPECT_EQ(in.readAll().trimmed(), QByteArray("1 2 3 4"));
}

TEST_F(FileMenuTest, a_file_the_plug_in_refuses_is_reported_and_adds_nothing)
{
    const PXHANDLE own = pxBlockAddLine(model, 50, 50, 60, 60);
    const QString file = dxf_fixture("blocks_not_closed.dxf");  // a BLOCKS section without its end
    // The longer text singles out the DXF reader, since choose() takes the first entry that starts
    // with it.
    const QString message = message_after([&] { choose("Importeren als onderlegger: Read AutoCAD", file); });
    EXPECT_TRUE(message.contains(file)) << message.toStdString();
    EXPECT_EQ(pxBlockGetNextEnt(model, own), 0);
    // The count of 1 is the test's own line, so the refused file left nothing in the model.
    EXPECT_EQ(pxPropGetInt(model, PX_PROP_BLOCK_NENT), 1);
}

TEST_F(FileMenuTest, a_file_that_cannot_be_written_is_reported)
{
    const QString file = QString(PLANIX_TEST_FILES) + "/no such folder/out.smp";
    const QString message = message_after([&] { choose("Exporteren", file); });
    EXPECT_TRUE(message.contains(file)) << message.toStdString();
}

TEST_F(FileMenuTest, a_dxf_file_is_imported_as_an_underlay_through_the_dxf_plug_in)
{
    const PXHANDLE own = pxBlockAddLine(model, 50, 50, 60, 60);
    const PXHANDLE layer = pxDrwAddLayer(drawing, "plattegronden", "255,255,255", 0, 0);
    pxPropPutHandle(drawing, PX_PROP_DRW_LAYER, layer);
    const QString message = message_after(
        [&] { choose("Importeren als onderlegger: Read AutoCAD", dxf_fixture("r12_tables_blocks_entities.dxf")); });
    // An empty text means that no message box came up during the import.
    EXPECT_EQ(message, QString());
    const PXHANDLE reference = pxBlockGetNextEnt(model, own);
    ASSERT_NE(reference, 0);
    EXPECT_EQ(pxPropGetInt(reference, PX_PROP_ENT_TYPE), PX_ENT_BLOCKREF);
    EXPECT_EQ(pxPropGetHandle(reference, PX_PROP_ENT_LAYER), layer);
    EXPECT_GT(pxPropGetInt(pxPropGetHandle(reference, PX_PROP_INSERT_BLOCK), PX_PROP_BLOCK_NENT), 0);
    // The file's green line from (1, 2) to (4, 5), seen at 40 pixels per unit.
    pxWndZoomRect(window, 0, 0, 10, 10);
    // pixel() does not fit this zoom, so the pixel is worked out here: column 100 is x = 2.5 and
    // row 260 is y = 3.5, a point of the line, on which y = x + 1.
    EXPECT_EQ(picture().pixelColor(100, 400 - 140), QColor(0, 255, 0));
}

// F7 is pressed twice to show that it toggles. With the grid on, the point is just required to
// differ from black, as the test leaves the grid's colour open.
TEST_F(InteractionTest, f7_shows_the_grid_of_the_view)
{
    pxViewSetGrid(view, 0, 0, 10, 10);
    EXPECT_EQ(colour_at(30, 30), QColor(0, 0, 0));
    key(Qt::Key_F7);
    EXPECT_NE(colour_at(30, 30), QColor(0, 0, 0));
    EXPECT_EQ(colour_at(35, 30), QColor(0, 0, 0));  // between grid points
    key(Qt::Key_F7);
    EXPECT_EQ(colour_at(30, 30), QColor(0, 0, 0));
}

TEST_F(InteractionTest, selected_entities_show_their_grips)
{
    const PXHANDLE line = pxBlockAddLine(model, 20, 20, 80, 20);
    // (80, 21) is 4 pixels above the line, so the line itself does not colour it. Black before the
    // selection and blue after it, the pixel can owe its colour to the grip alone.
    EXPECT_EQ(colour_at(80, 21), QColor(0, 0, 0));
    pxBlockSelectEnt(model, line, PX_TRUE);
    EXPECT_EQ(colour_at(80, 21), QColor(0, 0, 255));  // the end grip, 4 pixels around the end
    EXPECT_EQ(colour_at(20, 21), QColor(0, 0, 255));
}

TEST_F(InteractionTest, a_double_click_reaches_its_handler_with_the_drawing_point)
{
    // Static for the same reason as the other recorded lists: the handler captures nothing.
    static std::vector<std::pair<double, double>> double_clicks;
    double_clicks.clear();
    pxOnEventMouseDblClk([](void*, PXHANDLE, int, int, double x, double y) { double_clicks.emplace_back(x, y); },
                         nullptr);
    QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, pixel(30, 40));
    EXPECT_EQ(double_clicks, (std::vector<std::pair<double, double>>{{30, 40}}));
}

// The expected values are compared exactly, so they must be the coordinates of the geometry and
// not those of the clicked pixel.
struct SnapCase {
    const char* name;
    double click_x, click_y;  // a pixel or two off the snap point
    double expected_x, expected_y;
};

class ObjectSnapTest : public WindowTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(ObjectSnapTest, the_first_point_lands_on_the_nearest_snap_point)
{
    // (10 + 61) / 2 = 35.5. The odd length keeps the midpoint off the whole units.
    pxBlockAddLine(model, 10, 10, 61, 10);  // midpoint 35.5, 10
    pxBlockAddLine(model, 20.25, 0, 20.25, 40);  // crosses the first at 20.25, 10
    const PXHANDLE polyline = pxBlockAddPolyline(model, PX_FIT_NONE, PX_FALSE, PX_FALSE);
    // The first pair fixes the type of the list. With 70 for 70.0 it would hold int, which has no
    // room for 80.5.
    for (auto [x, y] : {std::pair{70.0, 70.0}, {80.5, 71.0}, {90.0, 60.0}}) pxPlineAddVer(polyline, 0, x, y);
    EventLog log;
    log.listen();
    key(Qt::Key_F3);
    const SnapCase c = GetParam();
    // Capturing by reference works because the lambda runs before run_command returns.
    run_command(PX_CMD_LINE, [&] {
        click(c.click_x, c.click_y);
        // Far from the snap points, so that it does nothing but complete the line.
        click(50, 90);
        key(Qt::Key_Escape);
    });
    ASSERT_EQ(log.added.size(), 1u);
    EXPECT_EQ(pxPropGetFloat(log.added[0], PX_PROP_LINE_X0), c.expected_x);
    EXPECT_EQ(pxPropGetFloat(log.added[0], PX_PROP_LINE_Y0), c.expected_y);
}

// The clicks lie at most 3 pixels off in x and 2 in y. For "crossing", (21, 10.5) is pixel (84,
// 358) and the crossing itself is (81, 360). The name of the case becomes the last part of the
// test's name.
INSTANTIATE_TEST_SUITE_P(Kinds, ObjectSnapTest,
                         ::testing::Values(SnapCase{"end_point", 61.5, 10.5, 61, 10},
                                           SnapCase{"midpoint", 35, 10.5, 35.5, 10},
                                           SnapCase{"crossing", 21, 10.5, 20.25, 10},
                                           SnapCase{"vertex", 80, 70.5, 80.5, 71}),
                         [](const auto& info) { return std::string(info.param.name); });
