/*
 * Exercises the undo history by drawing entities in a real engine drawing, storing matching
 * records in a Model and stepping between snapshots. Snapshots are taken from the model alone; the
 * drawing comes in only at undo and redo, where the restored records decide what its entities look
 * like. The tests that move something therefore change entity and record side by side, take a
 * snapshot after the change, and check both after the step. takeFirstSnapshot has to come before
 * the change under test, because it fixes the state that undo can go back to.
 */
#include "workspace/undo_history.h"

#include "model/new_records.h"
#include "model/value_domains.h"
#include "support/scripted_reporter.h"
#include "workspace/drawing_edits.h"
#include "workspace/drawing_refresh.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

using namespace ravelin;

namespace {

// Compared whole with what the reporter collected, so these must match the history's messages to
// the letter.
const QString kNoUndo = QStringLiteral("Geen undo-gegevens beschikbaar");
const QString kNoRedo = QStringLiteral("Geen redo-gegevens beschikbaar");

// A drawing whose entities and records are made as the drawing tools make
// them, with the undo history the main window keeps.
class UndoHistoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets a new drawing, so IDs and erased flags cannot carry over. The block
        // handle belongs to this drawing and is of no use after TearDown.
        drawing = pxCreateDrawing();
        block = pxPropGetHandle(drawing, PX_PROP_DRW_MODEL_BLOCK);
    }
    void TearDown() override { pxDeleteDrawing(drawing); }

    static int id(PXHANDLE entity) { return pxPropGetInt(entity, PX_PROP_ENT_ID); }
    static bool erased(PXHANDLE entity) { return pxPropGetBool(entity, PX_PROP_ENT_ERASED); }
    // Records store IDs, not handles. The erased checks need this lookup to find erased entities
    // too, as redo brings the same entity back under the same ID.
    PXHANDLE entity(int entityId) const { return pxDrwGetEntByID(drawing, entityId); }

    // A rectangle area with its name label.
    int addRectangleArea(double x, double y, double width, double height)
    {
        // x and y are the middle of the rectangle: 5, 5 with 10 by 4 spans 0 to 10 and 3 to 7. The
        // two IDs tie the record to its outline and its label.
        const PXHANDLE rectangle = pxBlockAddRect(block, x, y, width, height, 0);
        Tgebied area = new_gebied(kind::gebied);
        area.pxtype = QStringLiteral("rect");
        area.id = id(rectangle);
        area.textid = id(pxBlockAddText2(block, "G", x, y, PX_ALIGN_BC, 1, 1, 0, 0));
        area.px_x = x;
        area.px_y = y;
        area.px_breed = width;
        area.px_hoog = height;
        return model.gebieden.add(area);
    }

    int addConnection(double x0, double y0, double x1, double y1)
    {
        // The end points go into the line and into the record alike, so the two agree before the
        // first snapshot.
        TVerbinding connection = new_verbinding(false);
        connection.viewid = id(pxBlockAddLine(block, x0, y0, x1, y1));
        connection.px_X0 = x0;
        connection.px_Y0 = y0;
        connection.px_X1 = x1;
        connection.px_Y1 = y1;
        return model.verbindingen.add(connection);
    }

    int addLabel(const char* text, double x, double y)
    {
        // The entity gets height 2, width 1 and rotation 0. Of these only the height is copied
        // into the record here, yet the label test expects all three back after an undo.
        Ttekst label = new_tekst();
        label.tekst = QString::fromUtf8(text);
        label.id = id(pxBlockAddTextWin2(block, text, x, y, PX_ALIGN_ML, 2, 1, 0, 0));
        label.x = x;
        label.y = y;
        label.h = 2;
        return model.teksten.add(label);
    }

    Model model;
    // Must stay above history, which takes a reference to it when it is constructed; members are
    // built in the order they are declared.
    ScriptedReporter reporter = quiet_reporter();
    UndoHistory history{reporter};
    PXHANDLE drawing = 0;
    PXHANDLE block = 0;
};

TEST_F(UndoHistoryTest, ThreeAreasUndoneOneByOneAreDeletedAndErasedAndRedoBringsThemBack)
{
    // Taken while the model is still empty, so the third undo lands on a state without areas. Four
    // snapshots allow three steps back, and the fourth undo is refused.
    history.takeFirstSnapshot(model);
    for (int i = 0; i < 3; ++i) {
        addRectangleArea(20.0 * i, 0, 10, 5);
        history.takeSnapshot(model);
    }

    // After undo u the last u areas are gone from the drawing and the model;
    // after redo r the first r are back.
    auto expectShown = [&](int shownAreas) {
        // Undone areas stay in the list and are only marked deleted, so indices 1 to 3 can be read
        // at each step. A failing ASSERT leaves just this lambda; the loop that called it goes on.
        ASSERT_EQ(model.gebieden.count(), 3) << "a restore never drops records";
        for (int i = 1; i <= 3; ++i) {
            const Tgebied& area = model.gebieden[i];
            const bool shown = i <= shownAreas;
            EXPECT_EQ(area.deleted, !shown) << "area " << i;
            EXPECT_EQ(erased(entity(area.id)), !shown) << "outline of area " << i;
            EXPECT_EQ(erased(entity(area.textid)), !shown) << "label of area " << i;
        }
    };
    for (int u = 1; u <= 3; ++u) {
        SCOPED_TRACE(u);
        ASSERT_TRUE(history.undo(model, drawing));
        // After the first undo 3 - 1 = 2 areas are shown and area 3 is deleted; after the third
        // none is shown.
        expectShown(3 - u);
    }
    EXPECT_FALSE(history.undo(model, drawing));
    EXPECT_EQ(reporter.messages, QStringList{kNoUndo});

    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        ASSERT_TRUE(history.redo(model, drawing));
        expectShown(r);
    }
    EXPECT_FALSE(history.redo(model, drawing));
    // The messages add up over the test, so the refused undo still comes first.
    EXPECT_EQ(reporter.messages, (QStringList{kNoUndo, kNoRedo}));
    // The third area was added with i = 2, so at 20 * 2 = 40.
    EXPECT_EQ(model.gebieden[3].px_x, 40);
}

TEST_F(UndoHistoryTest, UndoingARectangleToPolygonConversionBringsTheRectangleBackAndRedoThePolygon)
{
    const int index = addRectangleArea(5, 5, 10, 4);
    const int rectangleId = model.gebieden[index].id;
    history.takeFirstSnapshot(model);
    pxBlockSelectEnt(block, entity(rectangleId), PX_TRUE);
    DisplaySettings settings;
    ViewState view;
    ASSERT_EQ(rectangles_to_polygons(model, drawing, settings, view), 1);
    // The conversion gives the record a new outline with an ID of its own. Both IDs are kept, to
    // check which of the two entities is erased after each step.
    const int polylineId = model.gebieden[index].id;
    history.takeSnapshot(model);

    ASSERT_TRUE(history.undo(model, drawing));
    // This reference is read again after the redo, so a restore has to write into the existing
    // record and not replace the storage of the list.
    const Tgebied& area = model.gebieden[index];
    EXPECT_EQ(area.pxtype, QStringLiteral("rect"));
    EXPECT_EQ(area.id, rectangleId);
    const PXHANDLE rectangle = entity(rectangleId);
    EXPECT_FALSE(erased(rectangle));
    EXPECT_DOUBLE_EQ(pxPropGetFloat(rectangle, PX_PROP_RECT_X), 5);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(rectangle, PX_PROP_RECT_WIDTH), 10);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(rectangle, PX_PROP_RECT_HEIGHT), 4);
    EXPECT_TRUE(erased(entity(polylineId)));

    ASSERT_TRUE(history.redo(model, drawing));
    EXPECT_EQ(area.pxtype, QStringLiteral("poly"));
    EXPECT_EQ(area.id, polylineId);
    const PXHANDLE polyline = entity(polylineId);
    EXPECT_FALSE(erased(polyline));
    ASSERT_EQ(pxPropGetInt(polyline, PX_PROP_PLINE_NVER), 4);
    // The rectangle lies around 5, 5 and is 10 by 4, so this corner is at x 5 + 10 / 2 = 10 and y
    // 5 - 4 / 2 = 3.
    const PXHANDLE corner = pxPlineGetVer(polyline, 2);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(corner, PX_PROP_VER_X), 10);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(corner, PX_PROP_VER_Y), 3);
    EXPECT_TRUE(erased(rectangle));
    EXPECT_FALSE(area.deleted);
}

TEST_F(UndoHistoryTest, AMovedConnectionLineGoesBackToItsEndPoints)
{
    const int index = addConnection(0, 0, 10, 0);
    history.takeFirstSnapshot(model);
    const PXHANDLE line = entity(model.verbindingen[index].viewid);
    // Both ends move from y 0 to 3. The record has to follow below, since the snapshot is given
    // the model and not the drawing.
    pxPropPutFloat(line, PX_PROP_LINE_Y0, 3);
    pxPropPutFloat(line, PX_PROP_LINE_Y1, 3);
    model.verbindingen[index].px_Y0 = 3;
    model.verbindingen[index].px_Y1 = 3;
    history.takeSnapshot(model);

    ASSERT_TRUE(history.undo(model, drawing));

    EXPECT_EQ(model.verbindingen[index].px_Y0, 0);
    const struct {
        int prop;
        double value;
    } expected[] = {{PX_PROP_LINE_X0, 0}, {PX_PROP_LINE_Y0, 0}, {PX_PROP_LINE_X1, 10}, {PX_PROP_LINE_Y1, 0}};
    for (const auto& [prop, value] : expected)
        EXPECT_DOUBLE_EQ(pxPropGetFloat(line, prop), value) << "property " << prop;
    EXPECT_FALSE(erased(line));
}

TEST_F(UndoHistoryTest, ALabelsTextAndPlaceComeBackAndALaterLabelIsHidden)
{
    const int index = addLabel("Trappenhuis A", 1, 2);
    history.takeFirstSnapshot(model);
    const int later = addLabel("Uitgang", 0, 0);
    // Bound after the last add, so the list does not grow while the reference is in use.
    Ttekst& label = model.teksten[index];
    const PXHANDLE text = entity(label.id);
    label.tekst = QStringLiteral("Hal");
    label.x = 30;
    label.h = 5;
    pxPropPutFloat(text, PX_PROP_TEXTB_X, 30);
    pxPropPutFloat(text, PX_PROP_TEXTB_HEIGHT, 5);
    // Width and rotation change on the entity alone. Undo must still put 1 and 0 back, so it
    // cannot limit itself to the record fields that differ between the snapshots.
    pxPropPutFloat(text, PX_PROP_TEXTB_WIDTH, 2);
    pxPropPutFloat(text, PX_PROP_TEXTB_ROT, 0.5);
    history.takeSnapshot(model);

    ASSERT_TRUE(history.undo(model, drawing));

    EXPECT_EQ(label.tekst, QStringLiteral("Trappenhuis A"));
    EXPECT_DOUBLE_EQ(pxPropGetFloat(text, PX_PROP_TEXTB_X), 1);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(text, PX_PROP_TEXTB_Y), 2);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(text, PX_PROP_TEXTB_HEIGHT), 2);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(text, PX_PROP_TEXTB_WIDTH), 1);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(text, PX_PROP_TEXTB_ROT), 0);
    EXPECT_FALSE(pxPropGetBool(text, PX_PROP_ENT_HIDDEN));
    EXPECT_FALSE(erased(text));
    // A label newer than the restored snapshot must be both hidden and erased, whereas the
    // restored label above must be neither.
    const PXHANDLE laterText = entity(model.teksten[later].id);
    EXPECT_TRUE(model.teksten[later].deleted);
    EXPECT_TRUE(pxPropGetBool(laterText, PX_PROP_ENT_HIDDEN));
    EXPECT_TRUE(erased(laterText));

    // The refresh that follows an undo gives the text entity its text back.
    DisplaySettings settings;
    ViewState view;
    refresh_drawing(model, drawing, 0, settings, view);
    // Zero-filled, so the buffer holds an empty string if nothing is written to it.
    char shown[64] = {};
    pxPropGetStr(text, PX_PROP_TEXTB_TEXT, shown, sizeof shown);
    EXPECT_STREQ(shown, "Trappenhuis A");
}

TEST_F(UndoHistoryTest, APictureGoesBackToItsPlaceAndALaterPictureIsErased)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("plan.png"));
    ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(file));
    const PXHANDLE image = pxDrwAddImage(drawing, "plan.png", file.toUtf8().constData());
    ASSERT_NE(image, 0);
    auto addPicture = [&](double x, double y) {
        Tfiguur picture;
        picture.refid = id(pxBlockAddImageRef(block, image, x, y, 40, 30));
        picture.x = x;
        picture.y = y;
        picture.w = 40;
        picture.h = 30;
        return model.figuren.add(picture);
    };
    const int first = addPicture(-250, -100);
    history.takeFirstSnapshot(model);
    const PXHANDLE reference = entity(model.figuren[first].refid);
    // Only x and width change; the y and height checked after the undo must come through as they
    // were.
    pxPropPutFloat(reference, PX_PROP_IMAGEREF_X, 0);
    pxPropPutFloat(reference, PX_PROP_IMAGEREF_WIDTH, 80);
    model.figuren[first].x = 0;
    model.figuren[first].w = 80;
    // Added after the first snapshot, so the older state has no record for it and undo has to mark
    // it deleted.
    const int later = addPicture(0, -200);
    history.takeSnapshot(model);

    ASSERT_TRUE(history.undo(model, drawing));

    EXPECT_FALSE(erased(reference));
    EXPECT_DOUBLE_EQ(pxPropGetFloat(reference, PX_PROP_IMAGEREF_X), -250);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(reference, PX_PROP_IMAGEREF_Y), -100);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(reference, PX_PROP_IMAGEREF_WIDTH), 40);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(reference, PX_PROP_IMAGEREF_HEIGHT), 30);
    EXPECT_TRUE(model.figuren[later].deleted);
    EXPECT_TRUE(erased(entity(model.figuren[later].refid)));
}

TEST_F(UndoHistoryTest, RightAfterTheFirstSnapshotThereIsNothingToUndoOrRedo)
{
    const int index = addRectangleArea(0, 0, 10, 10);
    history.takeSnapshot(model);
    history.takeSnapshot(model);
    history.takeFirstSnapshot(model);
    // Positions count on from 1: the two plain snapshots take 2 and 3, the first snapshot takes 4.
    // It does not wind the position back but draws both limits to it, which puts the earlier two
    // out of reach.
    EXPECT_EQ(reporter.statuses.last(), QStringLiteral("snapshot: 4  lastsnap: 4  firstsnap: 4"));

    EXPECT_FALSE(history.undo(model, drawing));
    EXPECT_FALSE(history.redo(model, drawing));

    EXPECT_EQ(reporter.messages, (QStringList{kNoUndo, kNoRedo}));
    EXPECT_FALSE(model.gebieden[index].deleted);
    EXPECT_FALSE(erased(entity(model.gebieden[index].id)));
    // A refused step must leave the position where it was.
    EXPECT_EQ(history.ring().currentPosition(), 4);
}

TEST_F(UndoHistoryTest, TheStatusLineShowsThePositionsBeforeAndAfterAStep)
{
    history.takeFirstSnapshot(model);
    addRectangleArea(0, 0, 10, 10);
    history.takeSnapshot(model);
    // Drops the lines written by the two snapshots, so only those of the undo remain.
    reporter.statuses.clear();

    ASSERT_TRUE(history.undo(model, drawing));

    // Despite the names, lastsnap is the oldest position undo can reach and firstsnap the newest
    // one redo can reach. The snapshots took positions 2 and 3, so the undo goes from 3 to 2 while
    // both limits stay.
    EXPECT_EQ(reporter.statuses, (QStringList{QStringLiteral("snapshot: 3  lastsnap: 2  firstsnap: 3"),
                                              QStringLiteral("snapshot: 2  lastsnap: 2  firstsnap: 3")}));
}

TEST_F(UndoHistoryTest, RecordsWhoseEntitiesAreGoneAreRestoredWithoutThem)
{
    const int area = addRectangleArea(0, 0, 10, 10);
    const int connection = addConnection(0, 0, 5, 5);
    const int label = addLabel("Hal", 0, 0);
    // None of the IDs set here leads to an entity. The outline, line and texts drawn above still
    // exist, but no record points to them any more.
    model.gebieden[area].id = 99990;
    model.gebieden[area].textid = 0;
    model.verbindingen[connection].viewid = 99991;
    model.gebieden[area].naam = QStringLiteral("G1");
    model.teksten[label].id = -1;
    Tfiguur picture;
    picture.refid = 99992;
    model.figuren.add(picture);
    history.takeFirstSnapshot(model);
    model.gebieden[area].naam = QStringLiteral("Hal");
    // The kind of outline differs between the snapshots as well, so undo has to switch from
    // polygon to rectangle with neither of them in the drawing.
    model.gebieden[area].pxtype = QStringLiteral("poly");
    model.gebieden[area].id = 99993;
    model.verbindingen[connection].px_X1 = 7;
    history.takeSnapshot(model);

    ASSERT_TRUE(history.undo(model, drawing));

    EXPECT_EQ(model.gebieden[area].naam, QStringLiteral("G1"));
    EXPECT_EQ(model.gebieden[area].pxtype, QStringLiteral("rect"));
    EXPECT_EQ(model.verbindingen[connection].px_X1, 5);
    // The picture was already in the first snapshot, so its missing entity alone must not mark it
    // deleted.
    EXPECT_FALSE(model.figuren[1].deleted);
}

} // namespace
