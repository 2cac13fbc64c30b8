/*
 * Copies and moves entities in a real engine window and checks what becomes of the model's
 * records. A test draws entities with records that hold their ids, selects some and starts a copy
 * or move, for which simulated clicks give the base point and destination. The engine's callbacks
 * lead back to the fixture, where a pasted entity becomes a new record and a moved one updates its
 * own. Areas and connections are tied together by position, through vastleggen_coords before the
 * command, so the expected ends follow from where the lines lie afterwards.
 */
#include "workspace/copy_move.h"

#include "model/new_records.h"
#include "model/value_domains.h"
#include "workspace/drawing_capture.h"
#include "workspace/drawing_edits.h"
#include "floorplans/engine_lookup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>

using namespace ravelin;

namespace {

// Allows for rounding only. A window of 600 pixels showing 0..100 has 6 pixels to a unit, so
// clicks on whole coordinates fall on whole pixels and give the exact displacement.
constexpr double kTolerance = 1e-9;

// A drawing window in a host widget, showing 0..100 in both directions, and
// the engine's events routed as the main window routes them: while pasting,
// added entities become copies of the list's records and moves are ignored;
// otherwise moved entities are taken over; a mouse release restarts the paste.
class CopyMoveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_unique<QWidget>();
        host->resize(600, 600);
        window = pxCreateWindow(host.get(), 0, 0, 600, 600);
        drawing = pxCreateDrawing();
        block = model_space(drawing);
        pxWndSelectView(window, pxPropGetHandle(drawing, PX_PROP_DRW_MODEL_VIEW));
        host->show();
        // The host's show is handled before the zoom and before the first click, so both meet a
        // window that is on the screen.
        QCoreApplication::processEvents();
        pxWndZoomRect(window, 0, 0, 100, 100);
        // The engine's own widget inside the host, which has to receive the clicks. The host owns
        // it.
        widget = host->findChild<QWidget*>();
        // The callbacks are plain functions, so the fixture travels along as the user pointer. The
        // entities that tests draw themselves may come through here too; pasting() is false then,
        // and they get no second record.
        pxOnEventAddEntity(
            [](void* user, PXHANDLE, PXHANDLE entity) {
                auto* test = static_cast<CopyMoveTest*>(user);
                if (test->copyMove.pasting())
                    test->copyMove.takePasted(entity, test->settings);
            },
            this);
        pxOnEventEntMove(
            [](void* user, PXHANDLE, PXHANDLE entity, double dx, double dy) {
                auto* test = static_cast<CopyMoveTest*>(user);
                if (!test->copyMove.pasting())
                    entity_moved(test->model, entity, dx, dy);
            },
            this);
        pxOnEventMouseUp(
            [](void* user, PXHANDLE, int, int, double, double) {
                static_cast<CopyMoveTest*>(user)->copyMove.restartPaste();
            },
            this);
    }

    // The callbacks go first, because they hold a pointer to this fixture and closing the window
    // or deleting the drawing must not call into it. The window goes before the drawing that it
    // shows.
    void TearDown() override
    {
        pxOnEventAddEntity(nullptr, nullptr);
        pxOnEventEntMove(nullptr, nullptr);
        pxOnEventMouseUp(nullptr, nullptr);
        host.reset();
        pxDeleteDrawing(drawing);
    }

    static int id(PXHANDLE entity) { return pxPropGetInt(entity, PX_PROP_ENT_ID); }

    // An area or stair part drawn as a rectangle around its centre (x, y).
    int addArea(const QString& naam, double x, double y, double width, double height,
                const QString& soort = kind::gebied)
    {
        Tgebied area = new_gebied(soort);
        area.naam = naam;
        // The entity is drawn first, because its id is what ties the record to it.
        area.id = id(pxBlockAddRect(block, x, y, width, height, 0));
        // Records count from 1, so index 0 is free to stand for outside or no area. The record
        // keeps its own index as well.
        const int index = model.gebieden.add(area);
        model.gebieden[index].index = index;
        return index;
    }

    // Draws the line and makes its record, without tying the ends to areas: vastleggen_coords does
    // that from the positions, so a test calls it once everything is drawn.
    int addConnection(const QString& naam, double x0, double y0, double x1, double y1, bool uitgang = false)
    {
        TVerbinding connection = new_verbinding(uitgang);
        connection.naam = naam;
        connection.viewid = id(pxBlockAddLine(block, x0, y0, x1, y1));
        const int index = model.verbindingen.add(connection);
        model.verbindingen[index].index = index;
        return index;
    }

    int addLabel(const QString& tekst, double x, double y, double h, int align)
    {
        // Position and width are not filled in, so those found in a pasted label cannot have been
        // taken over from this record.
        Ttekst label = new_tekst();
        label.tekst = tekst;
        label.h = h;
        label.align = align;
        label.id = id(pxBlockAddTextWin2(block, tekst.toUtf8().constData(), x, y, align, h, 1.0, 0.0, 0.0));
        return model.teksten.add(label);
    }

    // Takes the id of the entity, not the index of the record.
    void select(int entityId) { pxBlockSelectEnt(block, entity_by_id(drawing, entityId), PX_TRUE); }

    // The pixel of a drawing point: the view's rectangle fitted into the window, centred.
    QPoint pixel(double x, double y) const
    {
        const PXHANDLE view = pxPropGetHandle(drawing, PX_PROP_DRW_VIEW);
        const double x0 = pxPropGetFloat(view, PX_PROP_VIEW_X0);
        const double y0 = pxPropGetFloat(view, PX_PROP_VIEW_Y0);
        const double x1 = pxPropGetFloat(view, PX_PROP_VIEW_X1);
        const double y1 = pxPropGetFloat(view, PX_PROP_VIEW_Y1);
        // The smaller scale makes the whole view fit; the other direction gets equal margins on
        // both sides. Pixel rows count downwards and drawing coordinates upwards, so y is measured
        // from y1: in a 600 by 600 window showing 0..100, (50, 10) becomes pixel (300, 540).
        const double scale = std::min(widget->width() / (x1 - x0), widget->height() / (y1 - y0));
        const double left = (widget->width() - scale * (x1 - x0)) / 2;
        const double top = (widget->height() - scale * (y1 - y0)) / 2;
        return QPoint(static_cast<int>(left + (x - x0) * scale), static_cast<int>(top + (y1 - y) * scale));
    }

    void click(double x, double y) { QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, pixel(x, y)); }

    // The user's base point and destination, clicked once the engine
    // command that `run` starts is waiting for them.
    void withDisplacement(double baseX, double baseY, double toX, double toY, const std::function<void()>& run)
    {
        // The engine command waits for its points inside run(), so the clicks must be queued
        // beforehand. The timer fires once the command's wait handles events; clicks sent directly
        // would arrive before the command asks for them. The order matters too: first the base
        // point, then the destination.
        QTimer::singleShot(0, host.get(), [=, this] {
            click(baseX, baseY);
            click(toX, toY);
        });
        run();
    }

    void copy(double dx, double dy)
    {
        // Only the difference between the two points counts. With the base in the middle of the
        // view, displacements up to 50 either way keep the destination inside the window.
        withDisplacement(50, 50, 50 + dx, 50 + dy, [this] { copyMove.copy(drawing, window); });
    }

    void move(double dx, double dy)
    {
        // The keep setting is read when the move starts, so a test sets it before calling this.
        withDisplacement(50, 50, 50 + dx, 50 + dy,
                         [this] { copyMove.move(drawing, window, settings.keepConnections); });
    }

    // Counts what is in the drawing, including entities without a record, which the model's lists
    // cannot show.
    int entityCount() const
    {
        int count = 0;
        for (PXHANDLE e = pxBlockGetFirstEnt(block); e != 0; e = pxBlockGetNextEnt(block, e))
            ++count;
        return count;
    }

    PXHANDLE line(int connection) const { return entity_by_id(drawing, model.verbindingen[connection].viewid); }

    std::unique_ptr<QWidget> host;
    QWidget* widget = nullptr;
    PXHANDLE window = 0;
    PXHANDLE drawing = 0;
    PXHANDLE block = 0;
    // The model comes before copyMove, which is constructed from it and works on it.
    Model model;
    DisplaySettings settings;
    CopyMove copyMove{model};
};

void expect_point(double x, double y, double expectedX, double expectedY)
{
    EXPECT_NEAR(x, expectedX, kTolerance);
    EXPECT_NEAR(y, expectedY, kTolerance);
}

// ---- Copy ---------------------------------------------------------------------

TEST_F(CopyMoveTest, CopyingAnAreaWithItsDoorToASecondAreaMakesOneAreaAndOneDoorAttachedWhereTheyLie)
{
    // A room above the left end of a tall corridor, a door from the room into it.
    const int room = addArea(QStringLiteral("G1"), 20, 70, 20, 20);
    // The room covers [10,30]x[60,80] and the corridor [30,70]x[10,90], so the door runs from one
    // into the other. Moved down by 40 its end is (35, 30), still in the tall corridor, which is
    // not copied itself.
    const int corridor = addArea(QStringLiteral("G2"), 50, 50, 40, 80);
    const int door = addConnection(QStringLiteral("v1"), 25, 70, 35, 70);
    Tgebied& source = model.gebieden[room];
    source.personen = source.personen_act = 37;
    source.nivo = 3.2;
    source.oppervlakte = 44.5;
    source.bijeenkomstfunctie = kJa;
    source.Uopvangcapaciteit = 2;
    source.beschermdVR = QStringLiteral("EXTRA");
    source.ontruimingszone = QStringLiteral("3");
    source.vultijd = 120;
    source.hellend = kJa;
    source.text_dx = 1.5;
    const QString typeheen = QStringLiteral("deur (bestaand)");
    const QString typeterug = QStringLiteral("deur tegen vluchtrichting in (bestaand)");
    TVerbinding& sourceDoor = model.verbindingen[door];
    sourceDoor.typeheen = typeheen;
    sourceDoor.typeterug = typeterug;
    sourceDoor.brandwh = QStringLiteral("B60");
    sourceDoor.breedheen = 1.2;
    sourceDoor.breedterug = 0.9;
    sourceDoor.maxpersheen = 80;
    vastleggen_coords(model, drawing);
    // Checks the starting point: the door's first end is attached to the source room, so an
    // attachment to the copy later on is a real change.
    ASSERT_EQ(model.verbindingen[door].van_index, room);
    select(model.gebieden[room].id);
    select(model.verbindingen[door].viewid);

    copy(0, -40);

    EXPECT_FALSE(copyMove.pasting());
    ASSERT_EQ(model.gebieden.count(), 3);
    ASSERT_EQ(model.verbindingen.count(), 2);
    // The third area, after room and corridor. Its name is made anew with a number one above its
    // index, G4, and is not the source's G1; the copied door at index 2 is likewise v3.
    const Tgebied& area = model.gebieden[3];
    EXPECT_EQ(area.naam, QStringLiteral("G4"));
    EXPECT_EQ(area.soort, kind::gebied);
    EXPECT_EQ(area.personen, 37);
    EXPECT_DOUBLE_EQ(area.nivo, 3.2);
    EXPECT_DOUBLE_EQ(area.oppervlakte, 44.5);
    EXPECT_EQ(area.bijeenkomstfunctie, kJa);
    EXPECT_EQ(area.Uopvangcapaciteit, 2);
    EXPECT_EQ(area.beschermdVR, QStringLiteral("EXTRA"));
    EXPECT_EQ(area.ontruimingszone, QStringLiteral("3"));
    EXPECT_EQ(area.vultijd, 120);
    EXPECT_EQ(area.hellend, kJa);
    EXPECT_DOUBLE_EQ(area.text_dx, 1.5);
    EXPECT_NE(area.id, model.gebieden[room].id);
    expect_point(area.px_x, area.px_y, 20, 30);

    const TVerbinding& copied = model.verbindingen[2];
    EXPECT_EQ(copied.naam, QStringLiteral("v3"));
    EXPECT_EQ(copied.typeheen, typeheen);
    EXPECT_EQ(copied.typeterug, typeterug);
    EXPECT_EQ(copied.brandwh, QStringLiteral("B60"));
    EXPECT_DOUBLE_EQ(copied.breedheen, 1.2);
    EXPECT_DOUBLE_EQ(copied.breedterug, 0.9);
    EXPECT_EQ(copied.maxpersheen, 80);
    // The first end lies in the copied room and is attached to that, not to the source's room. The
    // second end keeps the original corridor, as there is no copy of it.
    EXPECT_EQ(copied.van_index, 3);
    EXPECT_EQ(copied.naar_index, corridor);
    expect_point(copied.px_X0, copied.px_Y0, 25, 30);
    // The width of the pasted line comes from the display settings handed to takePasted.
    EXPECT_EQ(pxPropGetInt(line(2), PX_PROP_ENT_LINEWIDTH), settings.connectionEngineWidth());
}

TEST_F(CopyMoveTest, APastedStairPartTakesItsStairDataAndIsNamedAsANewStairPart)
{
    const int stair = addArea(QStringLiteral("T1"), 20, 20, 10, 10, kind::trappenhuis);
    model.gebieden[stair].Tbreed = 1.4;
    model.gebieden[stair].Treden = 16;
    model.gebieden[stair].vvr = kJa;
    vastleggen_coords(model, drawing);
    select(model.gebieden[stair].id);

    copy(30, 0);

    ASSERT_EQ(model.gebieden.count(), 2);
    const Tgebied& copied = model.gebieden[2];
    // The letter follows the kind of the source: a stair part at index 2 becomes T3, where an area
    // would get a G.
    EXPECT_EQ(copied.naam, QStringLiteral("T3"));
    EXPECT_EQ(copied.soort, kind::trappenhuis);
    EXPECT_DOUBLE_EQ(copied.Tbreed, 1.4);
    EXPECT_EQ(copied.Treden, 16);
    EXPECT_EQ(copied.vvr, kJa);
    expect_point(copied.px_x, copied.px_y, 50, 20);
}

TEST_F(CopyMoveTest, APastedLabelTakesItsSourcesTextHeightAndAlignmentAndItsCopysPosition)
{
    const int source = addLabel(QStringLiteral("Trap A"), 20, 80, 2.5, PX_ALIGN_MR);
    select(model.teksten[source].id);

    copy(40, -10);

    ASSERT_EQ(model.teksten.count(), 2);
    const Ttekst& label = model.teksten[2];
    const PXHANDLE text = entity_by_id(drawing, label.id);
    ASSERT_NE(text, 0);
    EXPECT_NE(label.id, model.teksten[source].id);
    // Labels are numbered by the index itself, unlike areas and connections.
    EXPECT_EQ(label.naam, QStringLiteral("teksten_2"));
    EXPECT_EQ(label.tekst, QStringLiteral("Trap A"));
    EXPECT_DOUBLE_EQ(label.h, 2.5);
    EXPECT_EQ(label.align, PX_ALIGN_MR);
    // The source stands at (20, 80), displaced by (40, -10).
    expect_point(label.x, label.y, 60, 70);
    EXPECT_GT(label.w, 0);
    // The width is the extent that the engine measures for the pasted text.
    EXPECT_DOUBLE_EQ(label.w, pxPropGetFloat(text, PX_PROP_TEXT_EXTENT));
}

TEST_F(CopyMoveTest, OnlyListedEntitiesAreCopiedAndAReleaseRestartsThePasteAtTheFirstEntry)
{
    const int area = addArea(QStringLiteral("G1"), 20, 20, 10, 10);
    const PXHANDLE stray = pxBlockAddLine(block, 60, 60, 70, 70); // no record of ours
    vastleggen_coords(model, drawing);
    select(model.gebieden[area].id);
    // The stray line is selected in the engine just like the area, so what keeps it out of the
    // copy is the absence of a record.
    pxBlockSelectEnt(block, stray, PX_TRUE);

    copy(0, 30);

    EXPECT_EQ(model.gebieden.count(), 2);
    EXPECT_EQ(model.verbindingen.count(), 0);
    EXPECT_EQ(entityCount(), 3); // the two outlines and the stray line, not a copy of it
    EXPECT_EQ(copyMove.pasteCursor(), 0); // the destination click's release came after the copy
}

// ---- Move ---------------------------------------------------------------------

// Which entities are selected for the move, and where the connection looked
// at ends up.
struct MoveCase {
    // Also the name of the test, so it must consist of letters, digits and underscores and be
    // unique.
    const char* name;
    bool keep;            // "Verbinding handhaven bij verschuiven gebied"
    bool exit;            // look at the exit instead of the door
    bool connectionMoves; // the connection is selected with the room
    bool corridorMoves;   // the second area is selected too
    // The expected ends after the move, for the record as well as for the line in the drawing.
    Tvertex start, end;
    int van, naar;        // 1 room, 2 corridor, 0 none or outside
};

// Failure messages then show the case's name instead of the bytes of the struct.
void PrintTo(const MoveCase& c, std::ostream* os)
{
    *os << c.name;
}

// CopyMoveTest is already a Test, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second Test base.
class MoveTest : public CopyMoveTest, public ::testing::WithParamInterface<MoveCase> {};

// A room [10,30]x[40,60] next to a corridor [30,60]x[40,60], a door from
// (25,50) in the room to (35,50) in the corridor and an exit from (15,50) in
// the room to (15,30) outside; the room moves up by 20.
TEST_P(MoveTest, ConnectionsOfAMovedAreaFollowAsTheKeepSettingSays)
{
    const MoveCase& c = GetParam();
    settings.keepConnections = c.keep;
    const int room = addArea(QStringLiteral("G1"), 20, 50, 20, 20);
    const int corridor = addArea(QStringLiteral("G2"), 45, 50, 30, 20);
    const int door = addConnection(QStringLiteral("v1"), 25, 50, 35, 50);
    const int exit = addConnection(QStringLiteral("v2"), 15, 50, 15, 30, true);
    vastleggen_coords(model, drawing);
    // Door and exit are both present in every case, but just this one is selected and checked.
    const int looked = c.exit ? exit : door;
    select(model.gebieden[room].id);
    if (c.corridorMoves)
        select(model.gebieden[corridor].id);
    if (c.connectionMoves)
        select(model.verbindingen[looked].viewid);

    move(0, 20);

    const TVerbinding& connection = model.verbindingen[looked];
    expect_point(connection.px_X0, connection.px_Y0, c.start.x, c.start.y);
    expect_point(connection.px_X1, connection.px_Y1, c.end.x, c.end.y);
    // Record and drawn line each hold the ends, so a move that updates one and forgets the other
    // fails here.
    expect_point(pxPropGetFloat(line(looked), PX_PROP_LINE_X0), pxPropGetFloat(line(looked), PX_PROP_LINE_Y0),
                 c.start.x, c.start.y);
    expect_point(pxPropGetFloat(line(looked), PX_PROP_LINE_X1), pxPropGetFloat(line(looked), PX_PROP_LINE_Y1),
                 c.end.x, c.end.y);
    EXPECT_EQ(connection.van_index, c.van);
    EXPECT_EQ(connection.naar_index, c.naar);
    // The marks for ends to be held must not outlast the move, whichever case it was.
    EXPECT_FALSE(connection.vanHouden || connection.naarHouden);
    // The room itself goes from y 50 to 70 in every case, also when a connection stays behind.
    expect_point(model.gebieden[room].px_x, model.gebieden[room].px_y, 20, 70);
}

// The moved room covers [10,30]x[60,80]. With the setting on, the door's end in it goes from
// (25,50) to (25,70) while the end in the corridor stays at (35,50), even when the door itself is
// selected; if both areas move, both ends go up. With the setting off the door stays, and (25,50)
// then lies in no area, hence van 0. The exit's outer end belongs to no area: it stays at (15,30)
// unless the exit is selected too, and then reaches (15,50), still below the room, so naar remains
// 0.
INSTANTIATE_TEST_SUITE_P(
    KeepSetting, MoveTest,
    ::testing::Values(
        MoveCase{"DoorEndInTheMovedAreaFollows", true, false, false, false, {25, 70}, {35, 50}, 1, 2},
        MoveCase{"DoorStaysWithTheSettingOff", false, false, false, false, {25, 50}, {35, 50}, 0, 2},
        MoveCase{"MovedDoorKeepsItsEndInTheAreaThatStays", true, false, true, false, {25, 70}, {35, 50}, 1, 2},
        MoveCase{"DoorBetweenTwoMovedAreasMovesWhole", true, false, false, true, {25, 70}, {35, 70}, 1, 2},
        MoveCase{"ExitFollowsItsArea", true, true, false, false, {15, 70}, {15, 30}, 1, 0},
        MoveCase{"ExitMovedWithItsAreaMovesWhole", true, true, true, false, {15, 70}, {15, 50}, 1, 0}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

} // namespace
