/*
 * Checks both directions of the traffic between the model's records and the vector drawing:
 * reading entities back into records, and building a drawing out of records. The first fixture
 * draws the entities by hand and stores their ids, because the id is how a record finds its
 * entity; its tests change entities and take them over. The second fixture starts with records
 * alone, runs build_drawing and looks the results up by the ids stored during the build. Records
 * are addressed from 1, which leaves index 0 free to mean no area or no fire.
 */
#include "workspace/drawing_capture.h"

#include "model/new_records.h"
#include "model/value_domains.h"
#include "support/scripted_reporter.h"
#include "workspace/drawing_builder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>


using namespace ravelin;

namespace {

// Two rectangle areas side by side and a polygon stair part above them, each
// with its outline in a drawing of its own, and a connection line between
// the rectangles.
class DrawingCaptureTest : public ::testing::Test {
protected:
    // The order of adding fixes the indices used below: left is area 1, right is area 2, the
    // polygon is area 3. Rectangles are given by their centre, so left covers x -5 to 5 and right
    // covers 5 to 15. The line from x 2 to x 8 therefore starts in area 1 and ends in area 2.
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
        // The record must agree with the drawn line from the start, or the first take-over of an
        // untouched drawing would report a change. Only the x values are set; the y values rely on
        // defaults that match the line's y of 0.
        connection.px_X0 = 2;
        connection.px_X1 = 8;
        model.verbindingen.add(connection);
    }

    void TearDown() override { pxDeleteDrawing(drawing); }

    PXHANDLE addRectangle(double x, double y, double width, double height)
    {
        const PXHANDLE rectangle = pxBlockAddRect(block, x, y, width, height, 0);
        // The record gets a centre and a size but no vertices, so corners that a test finds in it
        // must have been read or derived from the drawing.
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
        // No centre, size or vertices are stored here. Whatever a test sees of the polygon's
        // geometry has come from the polyline.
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
    // The centre moves to (-3, 0) and the size becomes 10 by 4. Corner 1 is the centre minus half
    // the size, (-8, -2), and corner 3 lies diagonally opposite at (2, 2).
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
    // The fixture added five points, the last equal to the first, and only four may be counted.
    // The centre is that of the bounding box: x from -5 to 15 and y from 5 to 25 give (5, 15). An
    // average over all five points would give (3, 13) instead.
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
    // No entity in this small drawing has the id, so the read fails. The 7 shows that a failed
    // read leaves the values already in the record as they were.
    area.id = 999999;
    area.px_x = 7;
    EXPECT_FALSE(read_area_outline(area, drawing));
    EXPECT_DOUBLE_EQ(area.px_x, 7);
}

TEST_F(DrawingCaptureTest, GetLinecoordsReadsTheLineAndAttachesItsEnds)
{
    // The end moves to (8, 1), still inside the right rectangle. The whole drawing is taken over
    // first because the area records have no vertices yet; get_linecoords then reads the single
    // connection with index 1.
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
    // Even the first call returns false, although the area records still lack their vertices and
    // the polygon its centre. Filling those in does not count as a change; a second call confirms
    // that nothing drifts.
    EXPECT_FALSE(vastleggen_coords(model, drawing));
    EXPECT_FALSE(vastleggen_coords(model, drawing));
}

TEST_F(DrawingCaptureTest, TakingOverAMovedLineEndReportsTheChangeAndReattaches)
{
    // This first take-over sets the baseline, so the true result below can only come from the
    // moved end.
    vastleggen_coords(model, drawing);
    pxPropPutFloat(line, PX_PROP_LINE_X1, 3);
    EXPECT_TRUE(vastleggen_coords(model, drawing));
    const TVerbinding& connection = model.verbindingen[1];
    EXPECT_DOUBLE_EQ(connection.px_X1, 3);
    // With its end at x 3 the line lies wholly inside area 1, which reaches to x 5. The start
    // keeps area 1, but the end gets 0 and not 1: a connection is not attached to the same area at
    // both ends.
    EXPECT_EQ(connection.van_index, 1);
    EXPECT_EQ(connection.naar_index, 0);
}

TEST_F(DrawingCaptureTest, ADeletedConnectionIsNotRead)
{
    model.verbindingen[1].deleted = true;
    // The entity really differs from the record here, so without the deleted mark this would be
    // reported as a change and 3 would replace the 8.
    pxPropPutFloat(line, PX_PROP_LINE_X1, 3);
    EXPECT_FALSE(vastleggen_coords(model, drawing));
    EXPECT_DOUBLE_EQ(model.verbindingen[1].px_X1, 8);
}

TEST_F(DrawingCaptureTest, TakingOverReadsEveryLabelsTextAndEveryFloorPlansReference)
{
    const PXHANDLE text = pxBlockAddTextWin2(block, "Hal", 1, 2, PX_ALIGN_MC, 3, 1, 0, 0);
    // The new record is given nothing but the id of its text. The y of 2, which is not altered
    // afterwards, therefore also has to be read from the drawing.
    Ttekst label = new_tekst();
    label.id = pxPropGetInt(text, PX_PROP_ENT_ID);
    model.teksten.add(label);
    pxPropPutFloat(text, PX_PROP_TEXTB_X, 7);
    pxPropPutFloat(text, PX_PROP_TEXTB_HEIGHT, 1.5);
    pxPropPutFloat(text, PX_PROP_TEXTB_ROT, 0.25);

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("plan.png"));
    ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(file));
    const PXHANDLE image = pxDrwAddImage(drawing, "plan.png", file.toUtf8().constData());
    const PXHANDLE reference = pxBlockAddImageRef(block, image, -250, -100, 40, 30);
    Tfiguur picture;
    picture.refid = pxPropGetInt(reference, PX_PROP_ENT_ID);
    // The reference id is the only link to the image, and position, size and angle are left out of
    // the record. The test changes y and the angle, while x, width and height must arrive as they
    // were drawn.
    model.figuren.add(picture);
    pxPropPutFloat(reference, PX_PROP_IMAGEREF_Y, -120);
    pxPropPutFloat(reference, PX_PROP_IMAGEREF_ROT, 0.5);

    vastleggen_coords(model, drawing);

    EXPECT_DOUBLE_EQ(model.teksten[1].x, 7);
    EXPECT_DOUBLE_EQ(model.teksten[1].y, 2);
    EXPECT_DOUBLE_EQ(model.teksten[1].h, 1.5);
    EXPECT_DOUBLE_EQ(model.teksten[1].angle, 0.25);
    const Tfiguur& taken = model.figuren[1];
    EXPECT_DOUBLE_EQ(taken.x, -250);
    EXPECT_DOUBLE_EQ(taken.y, -120);
    EXPECT_DOUBLE_EQ(taken.w, 40);
    EXPECT_DOUBLE_EQ(taken.h, 30);
    EXPECT_DOUBLE_EQ(taken.angle, 0.5);
}

// ---- Building the drawing after "Open" -----------------------------------------

// A model as "Open" leaves it, built into a drawing of its own.
class DrawingBuilderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        drawing = pxCreateDrawing();
        block = pxPropGetHandle(drawing, PX_PROP_DRW_MODEL_BLOCK);
        // Both layers must exist before the build, since floor plans go on one or the other
        // depending on whether they are locked.
        pxDrwAddLayer(drawing, "plattegronden", "255,255,255", 0, 0);
        pxDrwAddLayer(drawing, "tekenen", "255,255,255", 0, 0);
    }
    void TearDown() override { pxDeleteDrawing(drawing); }

    int addArea(const QString& soort, double x)
    {
        // The area has no entity yet. The build draws the rectangle and stores its id, which is
        // why tests look up a colour only after build().
        Tgebied area = new_gebied(soort);
        area.pxtype = QStringLiteral("rect");
        area.px_x = x;
        area.px_breed = 4;
        area.px_hoog = 4;
        return model.gebieden.add(area);
    }

    int addPicture(const QString& naam)
    {
        Tfiguur picture;
        picture.naam = naam;
        picture.x = -250;
        picture.y = -100;
        picture.w = 40;
        picture.h = 30;
        picture.angle = 0.5;
        return model.figuren.add(picture);
    }

    // A picture file written into the project folder.
    QString writePicture(const QString& name)
    {
        const QString file = project.filePath(name);
        // The format is forced to PNG whatever the name says, so a file called .jpg holds PNG data
        // and loading cannot go by the suffix. EXPECT is used because the ASSERT macros cannot be
        // used in a function that returns a value.
        EXPECT_TRUE(QImage(8, 6, QImage::Format_RGB32).save(file, "PNG"));
        return file;
    }

    // Settings, fire list and reporter are passed as they stand at the time of the call, so a test
    // has to set them up first.
    void build() { build_drawing(model, drawing, settings, brandburenlijst, project.path(), reporter); }

    PXHANDLE entity(int id) { return pxDrwGetEntByID(drawing, id); }
    int rgb(int id) { return pxPropGetInt(entity(id), PX_PROP_ENT_COLOR_RGB); }

    Model model;
    DisplaySettings settings;
    VisitedList brandburenlijst;
    ScriptedReporter reporter = quiet_reporter();
    QTemporaryDir project;
    PXHANDLE drawing = 0;
    PXHANDLE block = 0;
};

TEST_F(DrawingBuilderTest, EveryLabelGetsAGreyCentredTextWhoseIdIsStored)
{
    Ttekst label = new_tekst();
    label.tekst = QStringLiteral("Kantine");
    label.x = 3;
    label.y = 4;
    label.h = 1.5;
    label.angle = 0.3;
    label.align = 3;
    model.teksten.add(label);
    // The same record is reused as a second, deleted label. It keeps its place in the list as
    // index 2, and the build must skip it without shifting the first one.
    label.tekst = QStringLiteral("Weg");
    label.deleted = true;
    model.teksten.add(label);

    build();

    const PXHANDLE text = entity(model.teksten[1].id);
    ASSERT_NE(text, 0);
    EXPECT_EQ(pxPropGetInt(text, PX_PROP_ENT_TYPE), PX_ENT_TEXTWIN);
    char buffer[64] = {};
    pxPropGetStr(text, PX_PROP_TEXTB_TEXT, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "Kantine");
    EXPECT_EQ(pxPropGetInt(text, PX_PROP_TEXTB_ALIGN), PX_ALIGN_MC);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(text, PX_PROP_TEXTB_X), 3);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(text, PX_PROP_TEXTB_Y), 4);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(text, PX_PROP_TEXTB_HEIGHT), 1.5);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(text, PX_PROP_TEXTB_ROT), 0.3);
    EXPECT_EQ(rgb(model.teksten[1].id), 0x7D7D7D);
    EXPECT_EQ(model.teksten[2].id, -1); // a deleted label gets no text
}

TEST_F(DrawingBuilderTest, TheFireGroupIsColouredDarkRedOnlyWhileAFireBurns)
{
    addArea(kind::gebied, 0);
    addArea(kind::gebied, 10);
    addArea(kind::trappenhuis, 20);
    addArea(kind::gebied, 30);
    // Area 1 is in the group and is also the fire area, and the fire colour wins. Area 4 is
    // outside the group and keeps the ordinary colour of its kind.
    brandburenlijst = VisitedList{1, 2, 3};
    model.brandindex = 1;
    settings.areaLineWidth = 0.5;

    build();

    EXPECT_EQ(rgb(model.gebieden[1].id), 0xFF0000); // the fire area itself
    EXPECT_EQ(rgb(model.gebieden[2].id), 0x9B0000);
    EXPECT_EQ(rgb(model.gebieden[3].id), 0x9B0000);
    EXPECT_EQ(rgb(model.gebieden[4].id), 0x00AF00);
    // A line width of 0.5 in the settings becomes 20 in the engine, a factor of 40.
    EXPECT_EQ(pxPropGetInt(entity(model.gebieden[2].id), PX_PROP_ENT_LINEWIDTH), 20);

    // The group list still holds areas 1, 2 and 3. Without a fire index it has no effect, and each
    // area falls back to the colour of its kind.
    model.brandindex = 0;
    recolour_areas(model, drawing, settings.areaEngineWidth(), brandburenlijst);
    EXPECT_EQ(rgb(model.gebieden[2].id), 0x00AF00);
    EXPECT_EQ(rgb(model.gebieden[3].id), 0xAFAFFA);
}

TEST_F(DrawingBuilderTest, RecolouringBringsTheFireGroupToTheFrontLast)
{
    addArea(kind::gebied, 0);
    addArea(kind::gebied, 10);
    addArea(kind::trappenhuis, 20);
    build();
    model.brandindex = 1;
    // Area 3 was drawn last and would normally be on top, so finding area 2 there proves that
    // recolouring changed the drawing order.
    brandburenlijst = VisitedList{2};

    recolour_areas(model, drawing, settings.areaEngineWidth(), brandburenlijst);

    PXHANDLE top = 0;
    // Entities are walked from bottom to top, so the last one visited lies in front of the others.
    for (PXHANDLE e = pxBlockGetFirstEnt(block); e != 0; e = pxBlockGetNextEnt(block, e))
        top = e;
    EXPECT_EQ(top, entity(model.gebieden[2].id));
    EXPECT_EQ(rgb(model.gebieden[2].id), 0x9B0000);
}

TEST_F(DrawingBuilderTest, ConnectionsTakeTheAreaLineWidthExceptStairs)
{
    TVerbinding door = new_verbinding(false);
    door.px_X1 = 5;
    model.verbindingen.add(door);
    // The copy differs from the door in its type alone, so that type must be what keeps the area
    // line width away from it. For the door, 2.0 times 40 gives 80.
    TVerbinding stair = door;
    stair.typeheen = kTypeTrap;
    model.verbindingen.add(stair);
    settings.areaLineWidth = 2.0;

    build();

    EXPECT_EQ(pxPropGetInt(entity(model.verbindingen[1].viewid), PX_PROP_ENT_LINEWIDTH), 80);
    EXPECT_NE(pxPropGetInt(entity(model.verbindingen[2].viewid), PX_PROP_ENT_LINEWIDTH), 80);
}

TEST_F(DrawingBuilderTest, AFloorPlanFoundInTheProjectFolderLiesAtTheBottomOnItsLayer)
{
    // The area gives the floor plan something to lie beneath; in an otherwise empty block the
    // check for the first entity would prove nothing.
    addArea(kind::gebied, 0);
    const QString file = writePicture(QStringLiteral("plan_p1.jpg"));
    // This stored path does not exist here. The build has to take the bare file name out of it,
    // backslashes included, find that in the project folder and write the new path back into the
    // record.
    addPicture(QStringLiteral("C:\\plannen\\plan_p1.jpg")); // saved on another machine

    build();

    EXPECT_TRUE(reporter.questions.isEmpty());
    const Tfiguur& picture = model.figuren[1];
    EXPECT_TRUE(picture.found);
    EXPECT_FALSE(picture.deleted);
    EXPECT_EQ(picture.naam, file);
    const PXHANDLE reference = entity(picture.refid);
    ASSERT_NE(reference, 0);
    EXPECT_EQ(picture.hImage, reference);
    EXPECT_EQ(pxPropGetInt(reference, PX_PROP_ENT_TYPE), PX_ENT_IMAGEREF);
    EXPECT_EQ(pxBlockGetFirstEnt(block), reference);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(reference, PX_PROP_IMAGEREF_X), -250);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(reference, PX_PROP_IMAGEREF_Y), -100);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(reference, PX_PROP_IMAGEREF_WIDTH), 40);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(reference, PX_PROP_IMAGEREF_HEIGHT), 30);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(reference, PX_PROP_IMAGEREF_ROT), 0.5);
    EXPECT_EQ(pxPropGetHandle(reference, PX_PROP_ENT_LAYER),
              pxDrwGetObjectByName(drawing, PX_OBJ_LAYER, "plattegronden"));
    EXPECT_EQ(reporter.statuses, QStringList{QStringLiteral("Import plattegrond 1")});
}

TEST_F(DrawingBuilderTest, UnlockedFloorPlansLieOnTheDrawingLayerAndAStoredPathIsTheSecondPlaceToLook)
{
    QTemporaryDir elsewhere;
    const QString file = elsewhere.filePath(QStringLiteral("scan.png"));
    ASSERT_TRUE(QImage(8, 6, QImage::Format_RGB32).save(file));
    // The project folder holds no scan.png, so the search falls through to the stored path, which
    // then stays unchanged in the record.
    addPicture(file);
    settings.floorPlansLocked = false;

    build();

    const PXHANDLE reference = entity(model.figuren[1].refid);
    ASSERT_NE(reference, 0);
    EXPECT_EQ(model.figuren[1].naam, file);
    EXPECT_EQ(pxPropGetHandle(reference, PX_PROP_ENT_LAYER), pxDrwGetObjectByName(drawing, PX_OBJ_LAYER, "tekenen"));
}

TEST_F(DrawingBuilderTest, MissingFloorPlansAreListedInOneQuestionAndYesRemovesThem)
{
    // Only b.png can be found, by its name in the project folder, so the question must list a and
    // c, in model order, and leave b out.
    writePicture(QStringLiteral("b.png"));
    addPicture(QStringLiteral("/nergens/a.png"));
    addPicture(QStringLiteral("/nergens/b.png"));
    addPicture(QStringLiteral("/nergens/c.png"));
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        // Both rounds use the same model and drawing. The deleted marks and the recorded questions
        // are cleared so that the second round starts like the first.
        for (Tfiguur& picture : model.figuren)
            picture.deleted = false;
        reporter.questions.clear();
        reporter.answers = {answer};

        build();

        EXPECT_EQ(reporter.questions,
                  QStringList{QStringLiteral("De volgende bestanden konden niet worden gevonden: \n"
                                             "/nergens/a.png\n/nergens/c.png\n\nVerwijzigingen verwijderen?")});
        const bool removed = answer == Answer::Yes;
        EXPECT_EQ(model.figuren[1].deleted, removed);
        EXPECT_FALSE(model.figuren[2].deleted);
        EXPECT_EQ(model.figuren[3].deleted, removed);
        // A missing plan has no reference after either answer; the answer decides only whether its
        // record is marked deleted.
        EXPECT_EQ(model.figuren[1].refid, 0);
        EXPECT_NE(entity(model.figuren[2].refid), 0);
    }
}

TEST_F(DrawingBuilderTest, AFloorPlanFileThatIsNoPictureCountsAsMissing)
{
    QFile damaged(project.filePath(QStringLiteral("kapot.png")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The file exists but holds plain text, so finding it is not enough: it must also load as an
    // image. Closing it makes sure the text is on disk before the build reads it.
    damaged.write("geen plaatje");
    damaged.close();
    addPicture(damaged.fileName());
    reporter.answers = {Answer::Yes};

    build();

    ASSERT_EQ(reporter.questions.size(), 1);
    EXPECT_TRUE(reporter.questions[0].contains(damaged.fileName()));
    EXPECT_TRUE(model.figuren[1].deleted);
    EXPECT_EQ(model.figuren[1].refid, 0);
}

TEST_F(DrawingBuilderTest, ADeletedFloorPlanIsNotPlacedNorAskedFor)
{
    addPicture(QStringLiteral("/nergens/a.png"));
    // The path cannot be found either, so a build that ignored the mark would ask about this
    // picture.
    model.figuren[1].deleted = true;
    build();
    EXPECT_TRUE(reporter.questions.isEmpty());
    EXPECT_TRUE(model.figuren[1].deleted);
    EXPECT_EQ(model.figuren[1].refid, 0);
}

} // namespace
