/*
 * Drives a real, shown MainWindow with synthetic clicks and keys and checks that editing keeps the
 * model records, the drawing entities and the reported messages in step. The fixture draws areas
 * and connections through the window's own tools, then looks up each record's entity by the id
 * stored in that record. Records are counted from 1 and stay in their list when undone or deleted;
 * only their flag changes and their entity is erased. Clicks for a tool or command are queued
 * before it is started, because it takes them while it runs. Clicks are given in drawing units, so
 * the view must be zoomed to the known area before them.
 */
#include "workspace/main_window.h"

#include "model/project_file.h"
#include "model/summary.h"
#include "settings/view_settings_form.h"
#include "support/drawing_pointer.h"
#include "support/no_files.h"
#include "support/scripted_reporter.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <vector>

using namespace ravelin;

namespace {

// Both texts are compared with the reporter's whole message list, so a test passes only if exactly
// one message with this wording arrived.
const QString kNoUndo = QStringLiteral("Geen undo-gegevens beschikbaar");
const QString kNoRedo = QStringLiteral("Geen redo-gegevens beschikbaar");

// An erased entity still answers property queries through its handle, which lets the tests follow
// one handle through undo and redo.
bool erased(PXHANDLE entity)
{
    return pxPropGetBool(entity, PX_PROP_ENT_ERASED) != PX_FALSE;
}

// The handle is tested first, so an id that yields no entity counts as not shown and the property
// is not queried on 0.
bool shown(PXHANDLE entity)
{
    return entity != 0 && !erased(entity);
}

QByteArray file_bytes(const Model& model)
{
    // A reporter of its own keeps anything said while writing the bytes out of the fixture's
    // message list, which the tests compare exactly.
    ScriptedReporter reporter;
    return project_bytes(model, reporter);
}

// The main window shown with the drawing at 0..100 in both directions; the
// user edits with real clicks and keys on the drawing window.
class EditingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(800, 600);
        window.show();
        // Lets the show and resize events be handled first, so the zoom is made on the window at
        // its settled size.
        QCoreApplication::processEvents();
        zoomToKnownArea();
    }

    // The first tool on an empty model zooms out; every drawing helper
    // zooms back here, so clicks land precisely.
    void zoomToKnownArea() { pxWndZoomRect(window.drawingWindow(), 0, 0, 100, 100); }

    QWidget* drawingWidget() const { return window.drawingPanel()->findChild<QWidget*>(); }
    DrawingPointer pointer() const
    {
        // Built anew for each call, so it works with the view handle the drawing has at that
        // moment, also after a new project or another zoom.
        return DrawingPointer(drawingWidget(), pxPropGetHandle(window.drawing(), PX_PROP_DRW_VIEW));
    }
    // One pixel in drawing units: how far a click may land from the point asked for.
    double pixelUnits() const { return 1 / pointer().scale(); }

    void click(double x, double y, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        pointer().click(x, y, modifiers);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(drawingWidget(), k, modifiers);
    }
    // Undo and redo go through the keyboard shortcuts on the drawing widget, so the key handling
    // is tested along with the undo data.
    void undo() { key(Qt::Key_Z, Qt::ControlModifier); }
    void redo() { key(Qt::Key_Y, Qt::ControlModifier); }

    // One run of a two-point tool from (x0, y0) to (x1, y1); returns the
    // index of the record it made in `records`.
    template <typename Records>
    int drawOne(MainWindow::Tool tool, const Records& records, double x0, double y0, double x1, double y1)
    {
        // Queued before the tool starts, because runDrawingTool returns only when the run is over;
        // the zero timer fires from the event loop while the tool waits for points. Escape follows
        // once both points are in.
        QTimer::singleShot(0, &window, [=, this] {
            click(x0, y0);
            click(x1, y1);
            key(Qt::Key_Escape);
        });
        window.runDrawingTool(tool);
        zoomToKnownArea();
        // A new record is appended and counting starts at 1, so the count after the run is the
        // index of the new record.
        return records.count();
    }
    int drawArea(double x0, double y0, double x1, double y1)
    {
        return drawOne(MainWindow::Tool::RectangleArea, model().gebieden, x0, y0, x1, y1);
    }
    int drawConnection(MainWindow::Tool tool, double x0, double y0, double x1, double y1)
    {
        return drawOne(tool, model().verbindingen, x0, y0, x1, y1);
    }

    const Model& model() { return window.model(); }
    PXHANDLE entity(int id) const { return pxDrwGetEntByID(window.drawing(), id); }
    // The id is read from the record on each call, so after a conversion or an undo this gives the
    // entity the record points to now.
    PXHANDLE outline(int area) { return entity(model().gebieden[area].id); }
    PXHANDLE line(int connection) { return entity(model().verbindingen[connection].viewid); }

    // Whether the drawing has `entity` selected (a click selects whole
    // objects: an outline or line with its label).
    bool selected(PXHANDLE entity) const
    {
        // Walks the selected entities of the model block until the engine returns 0, comparing
        // handles.
        const PXHANDLE block = pxPropGetHandle(window.drawing(), PX_PROP_DRW_MODEL_BLOCK);
        for (PXHANDLE e = pxBlockGetFirstSel(block); e != 0; e = pxBlockGetNextSel(block, e)) {
            if (e == entity)
                return true;
        }
        return false;
    }

    QAction* toolBarAction(const QString& text) const
    {
        // Matches the visible text of the action in the window's tool bar; the result is null when
        // no action has that text, so callers check it first.
        for (QAction* action : window.findChild<QToolBar*>()->actions()) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }

    // "copie" or "verplaats" with the user's base point and destination,
    // clicked once the engine's command waits for them.
    void displaceSelection(const QString& command, QPointF base, QPointF destination)
    {
        QAction* action = toolBarAction(command);
        ASSERT_NE(action, nullptr) << command.toStdString();
        ASSERT_TRUE(action->isEnabled()) << command.toStdString();
        // The clicks must be queued before the trigger, since the command asks for its points
        // while trigger() is still running.
        QTimer::singleShot(0, &window, [=, this] {
            click(base.x(), base.y());
            click(destination.x(), destination.y());
        });
        action->trigger();
    }

    void setKeepConnections(bool keep)
    {
        auto* box = window.settingsForm()->findChild<QCheckBox*>(QStringLiteral("cbVerbindingHandhaven"));
        ASSERT_NE(box, nullptr);
        // A click toggles the box, so it is clicked only when its state differs; the check below
        // confirms that the form passed the change on to the display settings.
        if (box->isChecked() != keep)
            box->click();
        ASSERT_EQ(window.display().keepConnections, keep);
    }

    // Compares whole lines, tabs and spaces included. A substring search would also find a line
    // ending in "1" inside one ending in "12".
    bool summaryHolds(const QString& line) const
    {
        return window.summaryText().split(QLatin1Char('\n')).contains(line);
    }

    // The window is given pointers to the reporter and the chooser, so both are declared before
    // it: they are constructed first and destroyed last.
    ScriptedReporter reporter = quiet_reporter();
    NoFiles chooser;
    MainWindow window{&reporter, &chooser};
};

// ---- Undo and redo --------------------------------------------------------------

TEST_F(EditingTest, ThreeDrawnAreasAreUndoneOneByOneAndRedoneInTheSameOrder)
{
    for (double x : {10.0, 40.0, 70.0})
        drawArea(x, 10, x + 20, 30);
    ASSERT_EQ(model().gebieden.count(), 3);
    // The first `drawn` areas present and shown, the others deleted and erased.
    const auto expectDrawn = [this](int drawn) {
        // Every area is checked after every step, so a step that touches the wrong record or
        // restores the wrong order shows up at once.
        for (int i = 1; i <= 3; ++i) {
            const bool present = i <= drawn;
            EXPECT_EQ(model().gebieden[i].deleted, !present) << "area " << i << ", " << drawn << " drawn";
            EXPECT_EQ(shown(outline(i)), present) << "area " << i << ", " << drawn << " drawn";
        }
    };

    // The first undo leaves two areas, the third none; the redo loop then climbs from one back to
    // three.
    for (int drawn = 2; drawn >= 0; --drawn) {
        undo();
        expectDrawn(drawn);
    }
    // Undone areas keep their place in the list with the deleted flag set, so the indices stay
    // valid for redo.
    EXPECT_EQ(model().gebieden.count(), 3);
    for (int drawn = 1; drawn <= 3; ++drawn) {
        redo();
        expectDrawn(drawn);
    }
    // No message so far means that all three undos and all three redos found data; only the fourth
    // redo may report.
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join(u'|').toStdString();

    redo();
    EXPECT_EQ(reporter.messages, QStringList{kNoRedo});
    expectDrawn(3);
}

TEST_F(EditingTest, AfterSixtyEditsOnlyTheLastFortyNineAreUndone)
{
    // Sixty small areas on a grid of ten by six cells, one tool run each.
    constexpr int kEdits = 60;
    // Cells are 10 units wide and the areas 6, so neighbours stay 4 apart. For k = 37 the area
    // runs from (72, 32) to (78, 38); the last one ends at (98, 58), still inside the zoomed view.
    for (int k = 0; k < kEdits; ++k) {
        const double x = (k % 10) * 10 + 2;
        const double y = (k / 10) * 10 + 2;
        drawArea(x, y, x + 6, y + 6);
    }
    ASSERT_EQ(model().gebieden.count(), kEdits);

    // Fifty states are kept, the current one included: those after areas 11 to 60. That allows 49
    // steps back, and 60 - 49 = 11 areas remain.
    for (int step = 1; step <= 49; ++step) {
        undo();
        ASSERT_TRUE(reporter.messages.isEmpty()) << "undo " << step;
    }
    // The oldest snapshot left is that after the eleventh area.
    const auto deletedFlags = [this] {
        std::vector<bool> flags;
        for (const Tgebied& area : model().gebieden)
            flags.push_back(area.deleted);
        return flags;
    };
    std::vector<bool> afterEleven(kEdits, true);
    // The vector counts from 0 and the records from 1, so elements 0 to 10 stand for areas 1 to
    // 11.
    std::fill_n(afterEleven.begin(), 11, false);
    EXPECT_EQ(deletedFlags(), afterEleven);

    undo();
    EXPECT_EQ(reporter.messages, QStringList{kNoUndo});
    // The refused undo must leave the flags as they were, and the drawing must agree: area 11 is
    // visible, area 12 is not.
    EXPECT_EQ(deletedFlags(), afterEleven);
    EXPECT_TRUE(shown(outline(11)));
    EXPECT_FALSE(shown(outline(12)));
}

TEST_F(EditingTest, UndoingARectangleToPolygonConversionBringsTheRectangleBackAndRedoThePolygon)
{
    const int area = drawArea(10, 10, 40, 40);
    const PXHANDLE rectangle = outline(area);
    const double centreX = model().gebieden[area].px_x;
    const double width = model().gebieden[area].px_breed;
    // The point lies on the left edge of the outline, halfway up, which selects the rectangle the
    // conversion works on.
    click(10, 25);
    ASSERT_TRUE(selected(rectangle));
    QAction* toPolygons = window.findChild<QAction*>(QStringLiteral("btRH2Poly"));
    ASSERT_TRUE(toPolygons->isEnabled());
    toPolygons->trigger();
    ASSERT_EQ(model().gebieden[area].pxtype, QStringLiteral("poly"));
    const PXHANDLE polyline = outline(area);
    // The conversion makes a new entity and erases the old one, so the record's id changes with
    // it; undo has to bring back that id as well as the type.
    ASSERT_NE(polyline, rectangle);
    ASSERT_TRUE(shown(polyline));
    ASSERT_TRUE(erased(rectangle));

    undo();

    const Tgebied& restored = model().gebieden[area];
    EXPECT_EQ(restored.pxtype, QStringLiteral("rect"));
    EXPECT_FALSE(restored.deleted);
    // The very same handle must return, unerased, rather than a newly drawn rectangle; its
    // position and width are then read from the entity itself.
    EXPECT_EQ(outline(area), rectangle);
    EXPECT_TRUE(shown(rectangle));
    EXPECT_TRUE(erased(polyline));
    EXPECT_DOUBLE_EQ(pxPropGetFloat(rectangle, PX_PROP_RECT_X), centreX);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(rectangle, PX_PROP_RECT_WIDTH), width);

    redo();

    EXPECT_EQ(model().gebieden[area].pxtype, QStringLiteral("poly"));
    EXPECT_EQ(outline(area), polyline);
    EXPECT_TRUE(shown(polyline));
    EXPECT_TRUE(erased(rectangle));
    // A converted rectangle has one vertex for each corner.
    EXPECT_EQ(pxPropGetInt(polyline, PX_PROP_PLINE_NVER), 4);
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join(u'|').toStdString();
}

TEST_F(EditingTest, UndoRightAfterOpeningAProjectHasNothingToUndoAndChangesNothing)
{
    ASSERT_TRUE(window.openProject(QStringLiteral(RAVELIN_EXAMPLES "/kantoor4.rvl")));
    ASSERT_GT(model().gebieden.count(), 0);
    // The serialized project serves as a fingerprint of the whole model, so a change in any saved
    // field is noticed.
    const QByteArray opened = file_bytes(model());
    // Drops whatever opening the project reported, so the list compared below holds only what the
    // undo says.
    reporter.messages.clear();

    undo();

    EXPECT_EQ(reporter.messages, QStringList{kNoUndo});
    EXPECT_EQ(file_bytes(model()), opened);
    for (int i = 1; i <= model().gebieden.count(); ++i)
        EXPECT_TRUE(shown(outline(i))) << model().gebieden[i].naam.toStdString();
    for (int i = 1; i <= model().verbindingen.count(); ++i)
        EXPECT_TRUE(shown(line(i))) << model().verbindingen[i].naam.toStdString();
}

// ---- Copy, move and delete ---------------------------------------------------------

TEST_F(EditingTest, CopyingAnAreaWithItsDoorMakesOneAreaAndOneDoorAttachedWhereTheyLie)
{
    // A room beside the upper part of a tall corridor, a door from the room into it.
    const int room = drawArea(10, 60, 30, 80);
    const int corridor = drawArea(30, 10, 70, 90);
    // The door crosses the shared wall at x = 30: it starts at x = 22 in the room and ends at x =
    // 38 in the corridor, which gives the two indices checked next.
    const int door = drawConnection(MainWindow::Tool::Connection, 22, 65, 38, 65);
    ASSERT_EQ(model().verbindingen[door].van_index, room);
    ASSERT_EQ(model().verbindingen[door].naar_index, corridor);
    click(10, 75);
    // Shift adds the door to the selection. The point lies on the part of the line inside the
    // room, between x = 22 and the wall at x = 30.
    click(27, 65, Qt::ShiftModifier);
    ASSERT_TRUE(selected(outline(room)));
    ASSERT_TRUE(selected(line(door)));
    ASSERT_FALSE(selected(outline(corridor)));
    const double roomY = model().gebieden[room].px_y;

    // Shifts the copies by 20 - 60 = -40 vertically. The copied room then lies at y 20 to 40,
    // still against the corridor, which spans y 10 to 90, and the copied door runs from (22, 25)
    // to (38, 25).
    displaceSelection(QStringLiteral("copie"), {85, 60}, {85, 20});

    ASSERT_EQ(model().gebieden.count(), 3);
    ASSERT_EQ(model().verbindingen.count(), 2);
    const Tgebied& copiedRoom = model().gebieden[3];
    EXPECT_FALSE(copiedRoom.deleted);
    // The shift comes from two clicks, each of which may land up to a pixel off, hence twice the
    // pixel size.
    EXPECT_NEAR(copiedRoom.px_y, roomY - 40, 2 * pixelUnits());
    EXPECT_TRUE(shown(outline(3)));
    const TVerbinding& copiedDoor = model().verbindingen[2];
    // The copied door must attach to what lies under its ends: the copied room at its start and
    // the original corridor at its end, not the original room.
    EXPECT_EQ(copiedDoor.van_index, 3);
    EXPECT_EQ(copiedDoor.naar_index, corridor);
    EXPECT_TRUE(shown(line(2)));
    // The source keeps its place and its areas.
    EXPECT_EQ(model().verbindingen[door].van_index, room);
    EXPECT_EQ(model().verbindingen[door].naar_index, corridor);
    EXPECT_DOUBLE_EQ(model().gebieden[room].px_y, roomY);
}

TEST_F(EditingTest, MovingOneOfTwoConnectedAreasMovesTheDoorEndsInItOnlyWhenConnectionsAreKept)
{
    struct Case {
        bool keep;
        bool endsFollow; // the door's and the exit's ends in the moved area
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.keep ? "connections kept" : "connections not kept");
        // Starts each case with an empty model, so the areas and connections of the previous case
        // do not count.
        ASSERT_TRUE(window.newProject());
        setKeepConnections(c.keep);
        const int moved = drawArea(10, 10, 40, 40);
        const int staying = drawArea(40, 10, 70, 40);
        const int door = drawConnection(MainWindow::Tool::Connection, 30, 25, 50, 25);
        // The exit starts inside the area to be moved and leaves it through the edge at y = 10, so
        // it has only one end in an area.
        const int exit = drawConnection(MainWindow::Tool::Exit, 20, 20, 20, 3);
        ASSERT_EQ(model().verbindingen[door].van_index, moved);
        ASSERT_EQ(model().verbindingen[door].naar_index, staying);
        ASSERT_EQ(model().verbindingen[exit].van_index, moved);
        // These are copies, not references, because the move changes the records they are compared
        // with.
        const TVerbinding doorBefore = model().verbindingen[door];
        const TVerbinding exitBefore = model().verbindingen[exit];
        const double areaY = model().gebieden[moved].px_y;
        // This point on the left edge keeps clear of the door and the exit, so only the area is
        // selected and the connections can move only by following it.
        click(10, 32);
        ASSERT_TRUE(selected(outline(moved)));
        ASSERT_FALSE(selected(outline(staying)));
        ASSERT_FALSE(selected(line(door)));

        displaceSelection(QStringLiteral("verplaats"), {85, 50}, {85, 80});

        // The measured shift, rather than the nominal 30, is used below, so the ends can be
        // compared exactly despite pixel rounding.
        const double shift = model().gebieden[moved].px_y - areaY;
        ASSERT_NEAR(shift, 30, 2 * pixelUnits());
        const double follow = c.endsFollow ? shift : 0;
        const TVerbinding& doorAfter = model().verbindingen[door];
        EXPECT_DOUBLE_EQ(doorAfter.px_Y0, doorBefore.px_Y0 + follow);
        // Both clicks share x = 85, so there is no horizontal shift. The far end lies in the area
        // that stays and must not move in either case.
        EXPECT_DOUBLE_EQ(doorAfter.px_X0, doorBefore.px_X0);
        EXPECT_DOUBLE_EQ(doorAfter.px_X1, doorBefore.px_X1);
        EXPECT_DOUBLE_EQ(doorAfter.px_Y1, doorBefore.px_Y1);
        // The line in the drawing is read as well, since the record and the entity must change
        // together.
        EXPECT_DOUBLE_EQ(pxPropGetFloat(line(door), PX_PROP_LINE_Y0), doorAfter.px_Y0);
        EXPECT_DOUBLE_EQ(pxPropGetFloat(line(door), PX_PROP_LINE_Y1), doorAfter.px_Y1);
        const TVerbinding& exitAfter = model().verbindingen[exit];
        EXPECT_DOUBLE_EQ(exitAfter.px_Y0, exitBefore.px_Y0 + follow);
        EXPECT_DOUBLE_EQ(exitAfter.px_Y1, exitBefore.px_Y1);
        EXPECT_DOUBLE_EQ(pxPropGetFloat(line(exit), PX_PROP_LINE_Y0), exitAfter.px_Y0);
        // Without following, the starts stay at y = 25 and y = 20 while the area now covers about
        // y 40 to 70, so the attachments are checked only when the ends moved along.
        if (c.endsFollow) {
            EXPECT_EQ(doorAfter.van_index, moved);
            EXPECT_EQ(doorAfter.naar_index, staying);
            EXPECT_EQ(exitAfter.van_index, moved);
        }
    }
}

TEST_F(EditingTest, DeletingAnAreaExcludesItAtOnceAndUndoBringsItBack)
{
    const int deleted = drawArea(10, 10, 40, 40);
    drawArea(50, 10, 80, 40);
    const QString twoAreas = QStringLiteral("Aantal gebieden  : \t   2");
    const QString oneArea = QStringLiteral("Aantal gebieden  : \t   1");
    ASSERT_TRUE(summaryHolds(twoAreas));
    click(10, 32);
    ASSERT_TRUE(selected(outline(deleted)));

    key(Qt::Key_Delete);

    EXPECT_TRUE(model().gebieden[deleted].deleted);
    EXPECT_TRUE(erased(outline(deleted)));
    // Every reader of the model skips it before the timer has run.
    EXPECT_TRUE(summary_count_lines(model()).contains(oneArea));
    // The summary text is refreshed by a timer, so this runs the event loop until the line appears
    // or the wait times out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return summaryHolds(oneArea); }));
    // The refresh must leave the deleted record in place, still flagged.
    EXPECT_TRUE(model().gebieden[deleted].deleted);

    undo();

    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join(u'|').toStdString();
    EXPECT_FALSE(model().gebieden[deleted].deleted);
    EXPECT_TRUE(shown(outline(deleted)));
    // Checked without waiting, so the summary text must be up to date as soon as the undo key has
    // been handled.
    EXPECT_TRUE(summaryHolds(twoAreas));
}

} // namespace
