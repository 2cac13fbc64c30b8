/*
 * Plays the edits a user makes in the drawing and checks that records and entities stay in step.
 * The fixture makes entities together with their records, linked by the stored entity id. For
 * moves and property changes the entity changes first, and entity_moved or entity_property_changed
 * then carries that into the record. Adding a polygon vertex, turning rectangles into polygons and
 * switching area kinds start from the engine's selection instead and change record and entity
 * together. Record vertices count from 1, engine vertices from 0.
 */
#include "workspace/drawing_edits.h"

#include "model/new_records.h"
#include "model/value_domains.h"
#include "support/scripted_reporter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

using namespace ravelin;

namespace {

// Both texts are compared in full with what the reporter received, so the leading space is part of
// the expected message.
const QString kEscapeFirst = QStringLiteral(" Druk eerst op escape om wijzigingen te behouden");
const QString kClickOnEdge = QStringLiteral("klik op een lijnstuk van de poly om een punt toe te voegen");

// A drawing with records made as the drawing tools make them.
class DrawingEditsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        drawing = pxCreateDrawing();
        block = pxPropGetHandle(drawing, PX_PROP_DRW_MODEL_BLOCK);
    }
    void TearDown() override
    {
        // The callback is registered without naming a drawing, and one test hands it a pointer to
        // its own model. Clearing it here, before the drawing is deleted, keeps later events from
        // reaching a model that no longer exists. TearDown also runs after a failed ASSERT.
        pxOnEventEntProp(nullptr, nullptr);
        pxDeleteDrawing(drawing);
    }

    static int id(PXHANDLE entity) { return pxPropGetInt(entity, PX_PROP_ENT_ID); }

    PXHANDLE addRectangleArea(double x, double y, double width, double height,
                              const QString& soort = kind::gebied)
    {
        // The engine takes the centre of the rectangle, not a corner, and the record stores the
        // same centre.
        const PXHANDLE rectangle = pxBlockAddRect(block, x, y, width, height, 0);
        Tgebied area = new_gebied(soort);
        area.pxtype = QStringLiteral("rect");
        area.id = id(rectangle);
        area.px_x = x;
        area.px_y = y;
        area.px_breed = width;
        area.px_hoog = height;
        model.gebieden.add(area);
        return rectangle;
    }

    PXHANDLE addPolygonArea(const std::vector<Tvertex>& points)
    {
        const PXHANDLE polyline = pxBlockAddPolyline(block, PX_FIT_NONE, PX_TRUE, PX_FALSE);
        for (const Tvertex& p : points)
            pxPlineAddVer(polyline, 0, p.x, p.y);
        Tgebied area = new_gebied(kind::gebied);
        area.pxtype = QStringLiteral("poly");
        area.id = id(polyline);
        area.nr_vertex = static_cast<int>(points.size());
        // Slot 0 stays unused because record vertices start at 1. Four points give eight slots, of
        // which 1 to 4 are filled and the rest are spare. No centre is stored, so a centre seen
        // later was computed from the outline.
        area.vertices.resize(points.size() + 4);
        std::copy(points.begin(), points.end(), area.vertices.begin() + 1);
        model.gebieden.add(area);
        return polyline;
    }

    // The corners run from the origin along the bottom edge, so edge 1 to 2 is the bottom, 2 to 3
    // the right side, 3 to 4 the top and 4 to 1 the closing left side.
    PXHANDLE addSquareArea() { return addPolygonArea({{0, 0}, {10, 0}, {10, 10}, {0, 10}}); }

    PXHANDLE addConnection(double x0, double y0, double x1, double y1)
    {
        const PXHANDLE line = pxBlockAddLine(block, x0, y0, x1, y1);
        TVerbinding connection = new_verbinding(false);
        connection.viewid = id(line);
        connection.px_X0 = x0;
        connection.px_Y0 = y0;
        connection.px_X1 = x1;
        connection.px_Y1 = y1;
        model.verbindingen.add(connection);
        return line;
    }

    // Selecting adds to the current selection, so a test can call this twice to select two
    // entities. Tests that loop must unselect between rounds.
    void select(PXHANDLE entity) { pxBlockSelectEnt(block, entity, PX_TRUE); }

    int vertexCount(PXHANDLE polyline) { return pxPropGetInt(polyline, PX_PROP_PLINE_NVER); }

    Tvertex engineVertex(PXHANDLE polyline, int index)
    {
        // The index counts from 0 here: vertex 1 of a record is engine vertex 0.
        const PXHANDLE v = pxPlineGetVer(polyline, index);
        return {pxPropGetFloat(v, PX_PROP_VER_X), pxPropGetFloat(v, PX_PROP_VER_Y)};
    }

    PropertyChange erase(PXHANDLE entity, bool erased, bool floorPlansVisible = true)
    {
        // The entity is erased first and the change is then reported by hand, because no event
        // callback is installed in the tests that use this helper. The record must be updated from
        // the entity's new state.
        pxEntErase(entity, erased ? PX_TRUE : PX_FALSE);
        return entity_property_changed(model, drawing, entity, PX_PROP_ENT_ERASED, floorPlansVisible);
    }

    Model model;
    ViewState view;
    DisplaySettings settings;
    ScriptedReporter reporter = quiet_reporter();
    PXHANDLE drawing = 0;
    PXHANDLE block = 0;
};

// ---- Entity moved -------------------------------------------------------------

// Moves an entity in the engine as the move command does, by (dx, dy).
void displace(PXHANDLE entity, double dx, double dy)
{
    // A single coordinate is read and written back with the offset added. Entities that are
    // neither line nor rectangle are treated as polylines, whose coordinates sit in their vertices
    // and must be shifted one by one.
    auto shift = [&](int prop, double by) { pxPropPutFloat(entity, prop, pxPropGetFloat(entity, prop) + by); };
    switch (pxPropGetInt(entity, PX_PROP_ENT_TYPE)) {
    case PX_ENT_LINE:
        shift(PX_PROP_LINE_X0, dx), shift(PX_PROP_LINE_X1, dx);
        shift(PX_PROP_LINE_Y0, dy), shift(PX_PROP_LINE_Y1, dy);
        break;
    case PX_ENT_RECT:
        shift(PX_PROP_RECT_X, dx), shift(PX_PROP_RECT_Y, dy);
        break;
    default:
        for (PXHANDLE v = pxPlineGetFirstVer(entity); v != 0; v = pxPlineGetNextVer(entity, v)) {
            pxPropPutFloat(v, PX_PROP_VER_X, pxPropGetFloat(v, PX_PROP_VER_X) + dx);
            pxPropPutFloat(v, PX_PROP_VER_Y, pxPropGetFloat(v, PX_PROP_VER_Y) + dy);
        }
    }
}

TEST_F(DrawingEditsTest, AMovedOutlineOrLineUpdatesItsRecord)
{
    struct Case {
        const char* what;
        // The cases hold functions and not values because the entity and its record are created
        // only when the loop reaches them. The readers look at index 1 again after each round.
        std::function<PXHANDLE()> add;
        // The record's point that follows the entity: an area's centre, a
        // connection's start; and whether the record is marked moved.
        std::function<Tvertex()> point;
        std::function<bool()> moved;
        Tvertex expected;
    };
    const Case cases[] = {
        {"rectangle", [&] { return addRectangleArea(5, 5, 10, 4); },
         [&] { return Tvertex{model.gebieden[1].px_x, model.gebieden[1].px_y}; },
         [&] { return model.gebieden[1].moved; }, {8, 1}},
        {"polyline", [&] { return addSquareArea(); },
         [&] { return Tvertex{model.gebieden[1].px_x, model.gebieden[1].px_y}; },
         [&] { return model.gebieden[1].moved; }, {8, 1}},
        {"line", [&] { return addConnection(0, 0, 4, 0); },
         [&] { return Tvertex{model.verbindingen[1].px_X0, model.verbindingen[1].px_Y0}; },
         [&] { return model.verbindingen[1].moved; }, {3, -4}},
    };
    for (const Case& c : cases) {
        // Emptying the lists makes the next record index 1 again. Entities of earlier rounds stay
        // in the drawing, but no record refers to their ids any more.
        model.gebieden.clear();
        model.verbindingen.clear();
        const PXHANDLE entity = c.add();
        // The engine has already moved the entity by the time the model hears of it, so the
        // displacement comes first and the same offset is passed along.
        displace(entity, 3, -4);
        entity_moved(model, entity, 3, -4);
        EXPECT_TRUE(c.moved()) << c.what;
        EXPECT_DOUBLE_EQ(c.point().x, c.expected.x) << c.what;
        EXPECT_DOUBLE_EQ(c.point().y, c.expected.y) << c.what;
    }
}

TEST_F(DrawingEditsTest, AMovedLineShiftsBothEndsAndIsTheObjectBeingDragged)
{
    const PXHANDLE line = addConnection(1, 2, 5, 6);
    displace(line, -1, 1);
    // A moved line is returned as the dragged object, whereas a moved polyline returns nothing.
    // The far end goes from (5, 6) to (4, 7), which shows that both ends are shifted.
    const std::optional<DraggedEntity> dragged = entity_moved(model, line, -1, 1);
    ASSERT_TRUE(dragged.has_value());
    EXPECT_EQ(dragged->handle, line);
    EXPECT_EQ(dragged->id, id(line));
    EXPECT_DOUBLE_EQ(model.verbindingen[1].px_X1, 4);
    EXPECT_DOUBLE_EQ(model.verbindingen[1].px_Y1, 7);
}

TEST_F(DrawingEditsTest, AMovedPolylineIsAClosedPolyWithItsVerticesAndItsBoxCentre)
{
    const PXHANDLE polyline = addPolygonArea({{0, 0}, {6, 0}, {6, 2}, {0, 0}});
    // The polyline is opened and its record is called a rectangle on purpose, so that the move has
    // both to put right.
    pxPropPutBool(polyline, PX_PROP_PLINE_CLOSED, PX_FALSE);
    model.gebieden[1].pxtype = QStringLiteral("rect");
    model.gebieden[1].text_dx = 2; // the label offset stays out of the centre
    displace(polyline, 1, 1);
    EXPECT_FALSE(entity_moved(model, polyline, 1, 1).has_value());
    const Tgebied& area = model.gebieden[1];
    EXPECT_EQ(area.pxtype, QStringLiteral("poly"));
    EXPECT_TRUE(pxPropGetBool(polyline, PX_PROP_PLINE_CLOSED));
    EXPECT_EQ(area.nr_vertex, 3); // the closing vertex is not kept
    EXPECT_DOUBLE_EQ(area.vertices[2].x, 7);
    // After the move the box runs from x 1 to 7 and from y 1 to 3, which gives centre (4, 2) and
    // width 6. Adding the label offset of 2 would have put the centre at x 6.
    EXPECT_DOUBLE_EQ(area.px_x, 4);
    EXPECT_DOUBLE_EQ(area.px_y, 2);
    EXPECT_DOUBLE_EQ(area.px_breed, 6);
    EXPECT_DOUBLE_EQ(area.text_dx, 2);
}

// ---- Entity property changed --------------------------------------------------

TEST_F(DrawingEditsTest, ErasingAConnectionOrAnOutlineDeletesItsRecordAndBringingItBackUndeletes)
{
    const PXHANDLE rectangle = addRectangleArea(0, 0, 4, 4);
    const PXHANDLE polyline = addSquareArea();
    const PXHANDLE line = addConnection(0, 0, 1, 1);
    const struct {
        PXHANDLE entity;
        std::function<bool()> deleted;
    } cases[] = {
        {rectangle, [&] { return model.gebieden[1].deleted; }},
        {polyline, [&] { return model.gebieden[2].deleted; }},
        {line, [&] { return model.verbindingen[1].deleted; }},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(erase(c.entity, true).changesPending);
        EXPECT_TRUE(c.deleted());
        // Erasing only marks the record, so it keeps its index and contents and the same report
        // with the entity restored can clear the mark.
        erase(c.entity, false);
        EXPECT_FALSE(c.deleted());
    }
}

TEST_F(DrawingEditsTest, ErasingALabelsTextDeletesTheLabelAndErasesItsPlacementRectangle)
{
    const PXHANDLE placement = pxBlockAddRect(block, 0, 0, 10, 2, 0);
    const PXHANDLE text = pxBlockAddTextWin2(block, "Kantine", 0, 0, PX_ALIGN_ML, 2, 1, 0, 0);
    Ttekst label = new_tekst();
    // The label knows two entities, its text and a placement rectangle. Only the text is erased by
    // the test, so the rectangle can have disappeared only through the handler.
    label.rectid = id(placement);
    label.id = id(text);
    model.teksten.add(label);

    EXPECT_TRUE(erase(text, true).changesPending);
    EXPECT_TRUE(model.teksten[1].deleted);
    EXPECT_TRUE(pxPropGetBool(placement, PX_PROP_ENT_ERASED));
}

TEST_F(DrawingEditsTest, AnErasedFloorPlanIsDeletedOnlyWhileFloorPlansAreVisible)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("plan.png"));
    ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(file));
    const PXHANDLE image = pxDrwAddImage(drawing, "plan.png", file.toUtf8().constData());
    ASSERT_NE(image, 0);
    for (const bool visible : {true, false}) {
        model.figuren.clear();
        const PXHANDLE reference = pxBlockAddImageRef(block, image, 0, 0, 10, 10);
        Tfiguur picture;
        picture.refid = id(reference);
        model.figuren.add(picture);
        // The change is pending in both rounds, but with floor plans hidden an erased reference
        // does not mean that the plan was removed, so the record must survive.
        EXPECT_TRUE(erase(reference, true, visible).changesPending);
        EXPECT_EQ(model.figuren[1].deleted, visible) << "floor plans visible: " << visible;
    }
}

TEST_F(DrawingEditsTest, AColourChangeIsNoEditAndOtherChangesDecideTheLabelBeingDragged)
{
    const PXHANDLE text = pxBlockAddTextWin2(block, "a", 0, 0, PX_ALIGN_ML, 2, 1, 0, 0);

    // The text has no label record in the model. What is remembered for the drag is therefore
    // taken from the entity itself, its handle and its id.
    const PropertyChange colour = entity_property_changed(model, drawing, text, PX_PROP_ENT_COLOR, true);
    EXPECT_FALSE(colour.changesPending);
    EXPECT_EQ(colour.labelDrag, LabelDrag::Keep);

    for (const int prop : {PX_PROP_TEXTB_POS, PX_PROP_TEXTB_ROT}) {
        const PropertyChange moved = entity_property_changed(model, drawing, text, prop, true);
        EXPECT_TRUE(moved.changesPending);
        EXPECT_EQ(moved.labelDrag, LabelDrag::Remember);
        EXPECT_EQ(moved.label.handle, text);
        EXPECT_EQ(moved.label.id, id(text));
    }

    // The three outcomes differ: a colour change leaves the remembered label alone, a move or a
    // rotation replaces it, and another edit such as the height drops it.
    const PropertyChange height = entity_property_changed(model, drawing, text, PX_PROP_TEXTB_HEIGHT, true);
    EXPECT_TRUE(height.changesPending);
    EXPECT_EQ(height.labelDrag, LabelDrag::Forget);
}

// ---- Adding a polygon vertex ---------------------------------------------------

TEST_F(DrawingEditsTest, WithPendingChangesADoubleClickOnlyAsksForEscape)
{
    const PXHANDLE square = addSquareArea();
    select(square);
    // The click lies exactly on the bottom edge and the square is selected, so the pending changes
    // are the only reason why no vertex is added.
    EXPECT_FALSE(add_polygon_vertex(model, drawing, 5, 0, reporter, true));
    EXPECT_EQ(reporter.messages, QStringList{kEscapeFirst});
    EXPECT_EQ(model.gebieden[1].nr_vertex, 4);
    EXPECT_EQ(vertexCount(square), 4);
}

TEST_F(DrawingEditsTest, ADoubleClickOnAnEdgeAddsItsMidpointAfterTheEdgesFirstVertex)
{
    struct Case {
        Tvertex click;
        int newVertex; // 1-based position of the new vertex
        Tvertex midpoint;
    };
    const Case cases[] = {
        {{5, 0.5}, 2, {5, 0}},    // the bottom edge, 1 -> 2
        {{3, 1.99}, 2, {5, 0}},   // just inside the band of a fifth of the edge's length
        {{10.5, 5}, 3, {10, 5}},  // a vertical edge: x and y exchanged
        {{-0.5, 8}, 5, {0, 5}},   // the closing edge, 4 -> 1
    };
    for (const Case& c : cases) {
        model.gebieden.clear();
        reporter.messages.clear();
        const PXHANDLE square = addSquareArea();
        select(square);
        ASSERT_TRUE(add_polygon_vertex(model, drawing, c.click.x, c.click.y, reporter, false))
            << c.click.x << ", " << c.click.y;
        const Tgebied& area = model.gebieden[1];
        ASSERT_EQ(area.nr_vertex, 5);
        EXPECT_DOUBLE_EQ(area.vertices[static_cast<std::size_t>(c.newVertex)].x, c.midpoint.x);
        EXPECT_DOUBLE_EQ(area.vertices[static_cast<std::size_t>(c.newVertex)].y, c.midpoint.y);
        ASSERT_EQ(vertexCount(square), 5);
        // The record's 1-based position is lowered by one for the engine. Checking both sides
        // proves that the vertex was inserted at the same place in each.
        const Tvertex drawn = engineVertex(square, c.newVertex - 1);
        EXPECT_DOUBLE_EQ(drawn.x, c.midpoint.x);
        EXPECT_DOUBLE_EQ(drawn.y, c.midpoint.y);
        EXPECT_TRUE(reporter.messages.isEmpty());
        // The old square remains in the drawing; left selected, it would compete with the square
        // of the next round.
        pxBlockUnselect(block);
    }
}

TEST_F(DrawingEditsTest, ADoubleClickOffEveryEdgeSaysWhereToClick)
{
    // The first click is 5 away from all four edges. The second is exactly 2 from the bottom edge,
    // where the band no longer applies. The third is level with the bottom edge but beyond its
    // end, and exactly 2 from the right side.
    for (const Tvertex click : {Tvertex{5, 5}, Tvertex{5, 2}, Tvertex{12, 0}}) {
        model.gebieden.clear();
        reporter.messages.clear();
        const PXHANDLE square = addSquareArea();
        select(square);
        EXPECT_FALSE(add_polygon_vertex(model, drawing, click.x, click.y, reporter, false));
        EXPECT_EQ(reporter.messages, QStringList{kClickOnEdge}) << click.x << ", " << click.y;
        EXPECT_EQ(vertexCount(square), 4);
        pxBlockUnselect(block);
    }
}

TEST_F(DrawingEditsTest, ADoubleClickWithoutASelectedPolygonAreaDoesNothing)
{
    const PXHANDLE square = addSquareArea();
    // The click falls on the unselected square's bottom edge. With a rectangle area selected
    // instead, the call must neither change the square nor show a message.
    select(addRectangleArea(5, 0, 10, 10));
    EXPECT_FALSE(add_polygon_vertex(model, drawing, 5, 0, reporter, false));
    EXPECT_TRUE(reporter.messages.isEmpty());
    EXPECT_EQ(vertexCount(square), 4);
}

// ---- Rectangles to polygons ----------------------------------------------------

// Takes the engine's property events as the main window does.
void forward_property_event(void* user, PXHANDLE drawing, PXHANDLE entity, int prop)
{
    // The engine hands back the pointer given at registration, here the model. The result is
    // dropped, since the test needs only the effect on the records.
    entity_property_changed(*static_cast<Model*>(user), drawing, entity, prop, true);
}

TEST_F(DrawingEditsTest, ASelectedRectangleAreaBecomesAClosedFourCornerPolygon)
{
    // With the callback installed, erasing the old rectangle during the conversion is reported at
    // once. If the area were still tied to the rectangle's id at that moment, that report would
    // mark it deleted.
    pxOnEventEntProp(forward_property_event, &model);
    const PXHANDLE rectangle = addRectangleArea(5, 5, 10, 4, kind::trappenhuis);
    const PXHANDLE other = addRectangleArea(30, 0, 2, 2);
    const PXHANDLE placement = pxBlockAddRect(block, 50, 0, 2, 2, 0); // no area
    select(rectangle);
    select(placement);
    // The fire is in area 2, which is not selected and not converted. The conversion still has to
    // clear both the fire and its group.
    model.brandindex = 2;
    view.brandburenlijst = VisitedList{2};
    settings.areaLineWidth = 0.5;

    // Of the two selected rectangles only one belongs to an area, so the count is 1 and the
    // placement rectangle must remain.
    EXPECT_EQ(rectangles_to_polygons(model, drawing, settings, view), 1);

    EXPECT_EQ(model.brandindex, 0);
    EXPECT_TRUE(view.brandburenlijst.members().empty());
    const Tgebied& area = model.gebieden[1];
    EXPECT_EQ(area.pxtype, QStringLiteral("poly"));
    EXPECT_FALSE(area.deleted); // erasing the rectangle does not delete the area
    ASSERT_EQ(area.nr_vertex, 4);
    // Centre (5, 5) with size 10 by 4 spans x 0 to 10 and y 3 to 7. The corners start at the low x
    // and high y, go down, across and up again; the fourth does not repeat the first, because the
    // polyline is closed.
    const Tvertex corners[] = {{0, 7}, {0, 3}, {10, 3}, {10, 7}};
    const PXHANDLE polyline = pxDrwGetEntByID(drawing, area.id);
    ASSERT_EQ(pxPropGetInt(polyline, PX_PROP_ENT_TYPE), PX_ENT_POLYLINE);
    EXPECT_TRUE(pxPropGetBool(polyline, PX_PROP_PLINE_CLOSED));
    ASSERT_EQ(vertexCount(polyline), 4);
    for (int v = 1; v <= 4; ++v) {
        EXPECT_DOUBLE_EQ(area.vertices[static_cast<std::size_t>(v)].x, corners[v - 1].x);
        EXPECT_DOUBLE_EQ(area.vertices[static_cast<std::size_t>(v)].y, corners[v - 1].y);
        EXPECT_DOUBLE_EQ(engineVertex(polyline, v - 1).x, corners[v - 1].x);
        EXPECT_DOUBLE_EQ(engineVertex(polyline, v - 1).y, corners[v - 1].y);
    }
    // The new outline takes the colour of a stair part, the kind given above, and the configured
    // width: 0.5 becomes 20.
    EXPECT_EQ(pxPropGetInt(polyline, PX_PROP_ENT_COLOR_RGB), 0xAFAFFA);
    EXPECT_EQ(pxPropGetInt(polyline, PX_PROP_ENT_LINEWIDTH), 20);
    EXPECT_TRUE(pxPropGetBool(rectangle, PX_PROP_ENT_ERASED));
    EXPECT_FALSE(pxPropGetBool(placement, PX_PROP_ENT_ERASED));
    EXPECT_FALSE(pxPropGetBool(other, PX_PROP_ENT_ERASED));
    EXPECT_EQ(model.gebieden[2].pxtype, QStringLiteral("rect"));
    EXPECT_EQ(pxBlockGetFirstSel(block), 0);
}

// ---- Switching areas and stair parts (Ctrl+F11) --------------------------------

TEST_F(DrawingEditsTest, SelectedAreasAndStairPartsSwitchKindAndLoseRouteAndPersons)
{
    const PXHANDLE route = addRectangleArea(0, 0, 4, 4);
    const PXHANDLE stair = addSquareArea();
    const PXHANDLE untouched = addRectangleArea(20, 0, 4, 4);
    // The selected areas start with values that the switch must reset, one as a protected route
    // with 12 persons and the other as a stair part with 3. The third is not selected and must
    // keep its 7.
    model.gebieden[1].beschermdVR = kJa;
    model.gebieden[1].personen_act = 12;
    model.gebieden[2].soort = kind::trappenhuis;
    model.gebieden[2].personen_act = 3;
    model.gebieden[3].personen_act = 7;
    select(route);
    select(stair);

    EXPECT_EQ(switch_selected_area_kinds(model, drawing), 2);

    const struct {
        int index;
        PXHANDLE outline;
        const QString& soort;
        // Each kind turns into the other, and the outline takes the colour of the new kind.
        int rgb;
    } expected[] = {{1, route, kind::trappenhuis, 0xAFAFFA}, {2, stair, kind::gebied, 0x00AF00}};
    for (const auto& e : expected) {
        const Tgebied& area = model.gebieden[e.index];
        EXPECT_EQ(area.soort, e.soort);
        EXPECT_EQ(area.beschermdVR, kNee);
        EXPECT_EQ(area.personen_act, 0);
        EXPECT_EQ(pxPropGetInt(e.outline, PX_PROP_ENT_COLOR_RGB), e.rgb);
    }
    EXPECT_EQ(model.gebieden[3].soort, kind::gebied);
    EXPECT_EQ(model.gebieden[3].personen_act, 7);
    // The outline's own colour was never set by the test, so it can only be checked for not having
    // taken the stair colour.
    EXPECT_NE(pxPropGetInt(untouched, PX_PROP_ENT_COLOR_RGB), 0xAFAFFA);
    // The selection is emptied, so repeating the command straight away would not switch the same
    // areas back.
    EXPECT_EQ(pxBlockGetFirstSel(block), 0);
}

} // namespace
