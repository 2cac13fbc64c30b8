/*
 * Checks what the program shows and says about a model: the rectangle it zooms to, the summary
 * lines, the choice of the fire area and the result line. Small builders put records straight into
 * a Model, filling in little more than a case needs. The zoom and fire area tests add a real
 * engine drawing and read the outcome back from the view's corners or the entities' selection
 * state. The summary and fire area tests share one small building, FireModel, whose connections
 * settle which areas burn, which are threatened and which are neither.
 */
#include "workspace/view_actions.h"

#include "model/value_domains.h"
#include "support/scripted_reporter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <cmath>
#include <memory>
#include <numbers>

using namespace ravelin;

namespace {

// Returns the index of the new area, counting from 1. The position keeps its default of 0, 0. kNee
// makes the area an ordinary one; with kJa it would be refused as fire area.
int add_area(Model& model, const QString& naam, const QString& soort, int personen)
{
    Tgebied g;
    g.naam = naam;
    g.soort = soort;
    g.personen = personen;
    g.beschermdVR = kNee;
    return model.gebieden.add(g);
}

// van and naar are area indices. In these tests "geen" lets a fire through and "B30" holds it
// back; type and width are the same in both directions.
int add_connection(Model& model, int van, int naar, const QString& brandwh)
{
    TVerbinding v;
    v.van_index = van;
    v.naar_index = naar;
    v.brandwh = brandwh;
    v.typeheen = v.typeterug = QStringLiteral("ruimte / gang");
    v.breedheen = v.breedterug = 1;
    return model.verbindingen.add(v);
}

// Makes the record only, without a text entity, because the extent of a label is estimated from
// the fields set here and not measured in the drawing.
Ttekst label(const QString& tekst, double x, double y, double h, double angle, int align)
{
    Ttekst t;
    t.tekst = tekst;
    t.x = x;
    t.y = y;
    t.h = h;
    t.angle = angle;
    t.align = align;
    return t;
}

// ---- Zoom ------------------------------------------------------------------

// A drawing window over a drawing of its own; the rectangle the window shows
// is read back from the drawing's view.
class ZoomTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        parent = std::make_unique<QWidget>();
        window = pxCreateWindow(parent.get(), 0, 0, 400, 300);
        drawing = pxCreateDrawing();
        view = pxPropGetHandle(drawing, PX_PROP_DRW_MODEL_VIEW);
        pxWndSelectView(window, view);
        // Starts from a view that none of the tests expects, so a zoom that does nothing cannot
        // pass.
        pxWndZoomRect(window, 0, 0, 1, 1);
    }
    void TearDown() override
    {
        // The widget goes before the drawing, so the window made inside it does not outlive the
        // drawing it shows.
        parent.reset();
        pxDeleteDrawing(drawing);
    }

    void expectShown(double x0, double y0, double x1, double y1) const
    {
        // The corners are sums of margins in floating point, hence the tolerance instead of an
        // exact comparison.
        EXPECT_NEAR(pxPropGetFloat(view, PX_PROP_VIEW_X0), x0, 1e-9);
        EXPECT_NEAR(pxPropGetFloat(view, PX_PROP_VIEW_Y0), y0, 1e-9);
        EXPECT_NEAR(pxPropGetFloat(view, PX_PROP_VIEW_X1), x1, 1e-9);
        EXPECT_NEAR(pxPropGetFloat(view, PX_PROP_VIEW_Y1), y1, 1e-9);
    }

    std::unique_ptr<QWidget> parent;
    PXHANDLE window = 0;
    PXHANDLE drawing = 0;
    PXHANDLE view = 0;
    Model model;
};

TEST_F(ZoomTest, AnEmptyModelShowsTheStartingArea)
{
    // With nothing to measure, the zoom falls back on a fixed area of 500 by 200 around 0, 0.
    zoom_to_model(model, window);
    expectShown(-250, -100, 250, 100);
}

TEST_F(ZoomTest, AModelWhoseRecordsAreAllDeletedShowsTheStartingArea)
{
    add_area(model, QStringLiteral("G1"), kind::gebied, 0);
    model.gebieden[1].deleted = true;
    // Deleted records are skipped, which leaves no extent at all rather than an empty box at 0, 0.
    // That is how the zoom knows to show the starting area.
    EXPECT_FALSE(model_extent(model).has_value());
    zoom_to_model(model, window);
    expectShown(-250, -100, 250, 100);
}

TEST_F(ZoomTest, AreasAndConnectionEndsGiveTheBoxWithHalfAMarginOnTheLeft)
{
    const int area = add_area(model, QStringLiteral("G1"), kind::gebied, 0);
    // Lying around 0, 0, the area covers -10 to 10 by -5 to 5. The connection below stretches this
    // to 30 on the right and to -15 at the low end of y.
    model.gebieden[area].px_breed = 20;
    model.gebieden[area].px_hoog = 10;
    const int gone = add_area(model, QStringLiteral("G2"), kind::gebied, 0);
    // If the deleted area counted, the box would run to 1000 or beyond.
    model.gebieden[gone].px_x = 1000;
    model.gebieden[gone].deleted = true;
    TVerbinding& v = model.verbindingen[add_connection(model, area, 0, QStringLiteral("geen"))];
    v.px_X0 = 5;
    v.px_Y0 = 5;
    v.px_X1 = 30;
    v.px_Y1 = -15;

    // The box -10, -15 .. 30, 5 is 40 wide and 20 high: margins 2 and 1.
    zoom_to_model(model, window);
    // A margin is a twentieth of the size in its direction. The left side gets half of it, -10 - 1
    // = -11, and the right side all of it, 30 + 2 = 32. In y both sides get the whole 1: -16 and
    // 6.
    expectShown(-11, -16, 32, 6);
}

TEST_F(ZoomTest, OneLabelOnlyShowsItsEstimatedExtentWithTheMargins)
{
    // "ABCD" at 2 high counts 4 long; turned 30 degrees and centred:
    // x 10 -/+ 1.732, y 18 .. 22.
    model.teksten.add(label(QStringLiteral("ABCD"), 10, 20, 2, std::numbers::pi / 6, 4));
    // The estimated length is 4 characters * 2 high / 2 = 4, and its cosine part, about 3.464, is
    // the width. The sine part, 4 * 0.5 = 2, is taken both up and down from y 20 although the text
    // is centred, so the box is 4 high.
    const double hx = 4 * std::cos(std::numbers::pi / 6);
    zoom_to_model(model, window);
    // The margins are hx / 20 on the right, half of that on the left, and 4 / 20 = 0.2 in y.
    expectShown(10 - hx / 2 - hx / 40, 18 - 0.2, 10 + hx / 2 + hx / 20, 22 + 0.2);
}

TEST_F(ZoomTest, AStraightExtentBorrowsTheOtherDirectionsMargin)
{
    // One unturned label has no height, one vertical connection no width.
    model.teksten.add(label(QStringLiteral("ABCD"), 10, 20, 2, 0, 3));
    zoom_to_model(model, window);
    // x runs from 10 to 14 and gives a margin of 0.2, halved on the left: 9.9 and 14.2. The extent
    // in y is 0 and would give no margin, so it takes the 0.2 of x; otherwise the rectangle would
    // have no height.
    expectShown(9.9, 19.8, 14.2, 20.2);

    // A model of its own, so the label above does not widen the box.
    Model vertical;
    TVerbinding& v = vertical.verbindingen[add_connection(vertical, 0, 0, QStringLiteral("geen"))];
    v.px_X0 = v.px_X1 = 3;
    v.px_Y1 = 10;
    zoom_to_model(vertical, window);
    // y runs from 0 to 10 and gives 0.5, which x borrows: 3 - 0.25 = 2.75 and 3 + 0.5 = 3.5.
    expectShown(2.75, -0.5, 3.5, 10.5);
}

TEST_F(ZoomTest, APictureMakesTheWindowShowTheWholeDrawing)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("plattegrond.png"));
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ASSERT_TRUE(picture.save(file));
    const PXHANDLE image = pxDrwAddImage(drawing, "plattegrond", file.toUtf8().constData());
    ASSERT_NE(image, 0);
    pxBlockAddImageRef(pxPropGetHandle(drawing, PX_PROP_DRW_MODEL_BLOCK), image, 0, 0, 40, 20);
    // The record is left at its defaults and does not refer to the entity just drawn. Its presence
    // in the model is enough to switch the zoom to the drawing's extents.
    model.figuren.add(Tfiguur{});
    // The model's own extent lies elsewhere; the drawing decides.
    model.gebieden[add_area(model, QStringLiteral("G1"), kind::gebied, 0)].px_x = -500;

    // The drawing holds only the picture, 0 to 40 by 0 to 20, so the border is 0.02 * 40 = 0.8 on
    // all four sides. The area at -500 has no entity and cannot pull the view towards it.
    zoom_to_model(model, window);
    // The engine shows the drawing's extents with 2 % of their larger side around them.
    expectShown(-0.8, -0.8, 40.8, 20.8);
}

TEST(ModelExtentTest, ALabelLiesRightOfCentredOnOrLeftOfItsPointByItsAlignment)
{
    const double hx = 4 * std::cos(std::numbers::pi / 6);
    // Alignment 3 starts at the point, 4 is centred on it and 5 ends at it; 0 counts like 5. With
    // hx about 3.464, alignment 5 gives 6.536 to 10.
    const struct {
        int align;
        double xmin;
        double xmax;
    } cases[] = {{3, 10, 10 + hx}, {4, 10 - hx / 2, 10 + hx / 2}, {5, 10 - hx, 10}, {0, 10 - hx, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.align);
        Model model;
        // Turned the other way the sine is negative, yet y must still span 18 to 22, so only its
        // size may count.
        model.teksten.add(label(QStringLiteral("ABCD"), 10, 20, 2, -std::numbers::pi / 6, c.align));
        const std::optional<ZoomBox> box = model_extent(model);
        ASSERT_TRUE(box.has_value());
        EXPECT_NEAR(box->xmin, c.xmin, 1e-9);
        EXPECT_NEAR(box->xmax, c.xmax, 1e-9);
        EXPECT_NEAR(box->ymin, 18, 1e-9);
        EXPECT_NEAR(box->ymax, 22, 1e-9);
    }
}

// ---- The fire's model --------------------------------------------------------

// G1 -geen- G2 -B30- G3 -B30- G4, and the stair part T5 next to G1: a fire
// in G1 burns in G2 as well, threatens G3 (one separation of 30 minutes)
// but not G4 behind a second one.
class FireModel {
protected:
    FireModel()
    {
        // Added to an empty list, the areas get indices 1 to 5 in this order, which storePersons
        // relies on. Their persons add up to 150, the total in the summaries.
        g1 = add_area(model, QStringLiteral("G1"), kind::gebied, 10);
        g2 = add_area(model, QStringLiteral("G2"), kind::gebied, 20);
        g3 = add_area(model, QStringLiteral("G3"), kind::gebied, 30);
        g4 = add_area(model, QStringLiteral("G4"), kind::gebied, 40);
        t5 = add_area(model, QStringLiteral("T5"), kind::trappenhuis, 50);
        add_connection(model, g1, g2, QStringLiteral("geen"));
        add_connection(model, g2, g3, QStringLiteral("B30"));
        add_connection(model, g3, g4, QStringLiteral("B30"));
        add_connection(model, g1, t5, QStringLiteral("geen"));
    }

    // Stores the persons of areas 1..5 at `step` of scenario `scenario`.
    void storePersons(int scenario, int step, std::initializer_list<int> persons)
    {
        int area = 1;
        for (int p : persons) {
            // Slot 0 is the evacuation without a fire, slot n the one with the fire in area n, so
            // five areas need six slots. A second call resizes to the same size and keeps the
            // steps already stored. The list may not hold more values than the model has areas.
            auto& resultaten = model.gebieden[area++].resultaten;
            resultaten.resize(static_cast<std::size_t>(model.gebieden.count()) + 1);
            resultaten[static_cast<std::size_t>(scenario)].store(step, p);
        }
    }

    Model model;
    ViewState view;
    int g1 = 0, g2 = 0, g3 = 0, g4 = 0, t5 = 0;
};

// ---- Model summary ------------------------------------------------------------

class ModelSummaryTest : public FireModel, public ::testing::Test {};

TEST_F(ModelSummaryTest, OutOfDateResultsFollowTheCountsWithTheNotice)
{
    // The stair part is counted apart from the four areas, but its 50 persons are in the total.
    // resultsValid is not set, so the notice takes the place of the persons per location. Counts
    // are right-aligned in four characters.
    const QStringList expected = {QStringLiteral("Aantal gebieden  : \t   4"),
                                  QStringLiteral("Aantal trapdelen : \t   1"),
                                  QStringLiteral("Aantal uitgangen : \t   0"),
                                  QStringLiteral("Aantal deuren    : \t   4"),
                                  QStringLiteral(".........."),
                                  QStringLiteral("Personen totaal  : \t 150"),
                                  QStringLiteral(".........."),
                                  QStringLiteral("Resultaten niet actueel"),
                                  QStringLiteral("Voer nieuwe berekening uit")};
    EXPECT_EQ(model_summary_lines(model, view), expected);
}

TEST_F(ModelSummaryTest, WithAFireThePersonsAtTheStepOnDisplayAreCountedInStairsThreatenedAndOutside)
{
    // The nines at step 2 would give other sums if the summary read the wrong step.
    storePersons(g1, 2, {9, 9, 9, 9, 9});
    storePersons(g1, 3, {1, 2, 3, 4, 5});
    model.brandindex = g1;
    view.resultsValid = true;
    view.timeStep = 3;

    const QStringList lines = model_summary_lines(model, view);
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[5], QStringLiteral("Personen totaal  : \t 150"));
    // T5 holds 5 persons. G1, G2 and G3 are threatened: 1 + 2 + 3 = 6. The 4 in G4 appear on no
    // line but still count as inside, so 150 - 15 = 135 are outside.
    EXPECT_EQ(lines.mid(6), (QStringList{QStringLiteral(".........."), QStringLiteral("Personen in trap : \t   5"),
                                         QStringLiteral("Personen bedreigd: \t   6"),
                                         QStringLiteral("Personen buiten  : \t 135")}));
}

TEST_F(ModelSummaryTest, WithoutAFireThePersonsInAllAreasAreCounted)
{
    storePersons(0, 1, {1, 2, 3, 4, 5});
    // These belong to the scenario with a fire in G1 and must stay out of the sums while
    // brandindex is 0.
    storePersons(g1, 1, {9, 9, 9, 9, 9});
    view.resultsValid = true;
    view.timeStep = 1;
    const QStringList lines = model_summary_lines(model, view);
    // Without a fire nobody is threatened, so G4 is included with the others: 1 + 2 + 3 + 4 = 10.
    EXPECT_EQ(lines.mid(7), (QStringList{QStringLiteral("Personen in trap : \t   5"),
                                         QStringLiteral("Personen overig  : \t  10"),
                                         QStringLiteral("Personen buiten  : \t 135")}));
}

TEST_F(ModelSummaryTest, ACountOfFiveDigitsIsShownWhole)
{
    // The other areas hold 140 persons, which brings the total to 12345. That is one digit wider
    // than the column, so the column has to grow rather than cut the number.
    model.gebieden[g1].personen = 12345 - 140;
    EXPECT_EQ(model_summary_lines(model, view)[5], QStringLiteral("Personen totaal  : \t12345"));
}

// ---- Fire area --------------------------------------------------------------------

// The fire's model drawn: an outline per area, a label for G1 and one for the
// first connection, and a line that belongs to no record.
class FireAreaTest : public FireModel, public ::testing::Test {
protected:
    enum class Selected { Nothing, OutlineG2, LabelG1, ConnectionLabel, Stranger, StairPart, ProtectedRoute, Dummy };

    void SetUp() override
    {
        drawing = pxCreateDrawing();
        block = pxPropGetHandle(drawing, PX_PROP_DRW_MODEL_BLOCK);
        // The FireModel constructor has already run, so these three areas get indices 6, 7 and 8.
        // The table of cases uses 8 as a plain number for the deleted area, so the order matters.
        route = add_area(model, QStringLiteral("G6"), kind::gebied, 0);
        model.gebieden[route].beschermdVR = kJa;
        dummy = add_area(model, QStringLiteral("G7"), kind::gebied, 0);
        model.gebieden[dummy].dummy = true;
        gone = add_area(model, QStringLiteral("G8"), kind::gebied, 0);
        model.gebieden[gone].deleted = true;
        for (Tgebied& g : model.gebieden)
            g.id = id_of(pxBlockAddRect(block, 0, 0, 1, 1, 0));
        model.gebieden[g1].textid = id_of(pxBlockAddText2(block, "G1", 0, 0, 1, 1, 1, 0, 0));
        model.verbindingen[1].textid = id_of(pxBlockAddText2(block, "v1", 0, 0, 1, 1, 1, 0, 0));
        stranger = pxBlockAddLine(block, 0, 0, 1, 1);
    }
    void TearDown() override { pxDeleteDrawing(drawing); }

    static int id_of(PXHANDLE entity) { return pxPropGetInt(entity, PX_PROP_ENT_ID); }

    PXHANDLE entity(Selected selected) const
    {
        // Goes through the ID in the record on each call, the way the choice has to find its way
        // from entity to record. 0 stands for no entity.
        switch (selected) {
        case Selected::Nothing: return 0;
        case Selected::OutlineG2: return pxDrwGetEntByID(drawing, model.gebieden[g2].id);
        case Selected::LabelG1: return pxDrwGetEntByID(drawing, model.gebieden[g1].textid);
        case Selected::ConnectionLabel: return pxDrwGetEntByID(drawing, model.verbindingen[1].textid);
        case Selected::Stranger: return stranger;
        case Selected::StairPart: return pxDrwGetEntByID(drawing, model.gebieden[t5].id);
        case Selected::ProtectedRoute: return pxDrwGetEntByID(drawing, model.gebieden[route].id);
        case Selected::Dummy: return pxDrwGetEntByID(drawing, model.gebieden[dummy].id);
        }
        return 0;
    }

    // Selects the entity, and after it a second one that does not count.
    FireAreaChoice press_b(Selected selected)
    {
        // Clears what the previous case left selected, G4 above all. G4 is then selected second,
        // so a choice that took the wrong entity would set brandindex to 4.
        pxBlockUnselect(block);
        if (const PXHANDLE chosen = entity(selected)) {
            pxBlockSelectEnt(block, chosen, PX_TRUE);
            pxBlockSelectEnt(block, pxDrwGetEntByID(drawing, model.gebieden[g4].id), PX_TRUE);
        }
        return choose_fire_area(model, drawing, view, reporter);
    }

    PXHANDLE drawing = 0;
    PXHANDLE block = 0;
    PXHANDLE stranger = 0;
    int route = 0, dummy = 0, gone = 0;
    ScriptedReporter reporter;
};

// Also decides in the table test which refusals must ask for the focus to go to the drawing.
const QString kRouteOrStair = QStringLiteral(
    "Een (extra) beschermde vluchtroute of trappenhuis kan niet als brand(sub)compartiment worden gekozen");
const QString kDummy = QStringLiteral(
    "Een gebied zonder verbindingen en personen (dummy) kan niet als brand(sub)compartiment worden gekozen");

TEST_F(FireAreaTest, TheFirstSelectedEntityChoosesTheFireArea)
{
    // before and after are values of brandindex. Choosing the burning area again puts the fire
    // out: 2 becomes 0 for the outline of G2. A connection's label and a refused area end at 0
    // too. An entity of no record leaves the fire where it is, unless that area is deleted: 8
    // becomes 0.
    const struct {
        const char* what;
        Selected selected;
        int before;
        int after;
        bool label;
        QString message;
    } cases[] = {
        {"nothing selected", Selected::Nothing, 2, 0, false, {}},
        {"an outline", Selected::OutlineG2, 0, 2, false, {}},
        {"the outline of the fire area", Selected::OutlineG2, 2, 0, false, {}},
        {"an area's label", Selected::LabelG1, 2, 1, true, {}},
        {"the fire area's label", Selected::LabelG1, 1, 0, true, {}},
        {"a connection's label", Selected::ConnectionLabel, 2, 0, true, {}},
        {"an entity of no record", Selected::Stranger, 2, 2, false, {}},
        {"an entity of no record, the fire in a deleted area", Selected::Stranger, 8, 0, false, {}},
        {"a stair part", Selected::StairPart, 0, 0, false, kRouteOrStair},
        {"a protected route", Selected::ProtectedRoute, 2, 0, false, kRouteOrStair},
        {"a dummy", Selected::Dummy, 2, 0, false, kDummy},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        model.brandindex = c.before;
        reporter.messages.clear();
        const PXHANDLE chosen = entity(c.selected);

        const FireAreaChoice choice = press_b(c.selected);
        EXPECT_EQ(model.brandindex, c.after);
        EXPECT_EQ(choice.forgetDraggedLabel, c.label);
        // Refusing a dummy gives a message as well, but does not ask for the focus.
        EXPECT_EQ(choice.focusDrawing, c.message == kRouteOrStair);
        EXPECT_EQ(reporter.messages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        // The entity loses its selection whatever the outcome, also when it is refused or belongs
        // to no record.
        if (chosen != 0) {
            EXPECT_FALSE(pxPropGetBool(chosen, PX_PROP_ENT_SELECTED));
        }
    }
}

TEST_F(FireAreaTest, TheFireGroupReachesThroughConnectionsWithoutFireResistanceOnly)
{
    press_b(Selected::LabelG1);
    ASSERT_EQ(model.brandindex, g1);
    // G2 and T5 are reached from G1 over "geen", while the B30 connection keeps G3 out. The group
    // is thus narrower than the threatened areas of the summary, which include G3.
    EXPECT_EQ(view.brandburenlijst.members(), (std::vector<int>{g1, g2, t5}));

    // The second press on the same label removes the fire, and the group has to be emptied with
    // it.
    press_b(Selected::LabelG1);
    EXPECT_EQ(model.brandindex, 0);
    EXPECT_TRUE(view.brandburenlijst.members().empty());
}

// ---- Result line -------------------------------------------------------------------

TEST(ResultLineTest, ShowsTheScenarioAndTimeWhileResultsAreValid)
{
    Model model;
    add_area(model, QStringLiteral("Kantine"), kind::gebied, 0);
    ViewState view;
    const QString tijd = QStringLiteral("01'30 ");
    const QString uptodate = QStringLiteral("Resultaten niet up-to-date");

    // resultsValid starts out false, and the text passed in comes back unchanged, without the four
    // leading spaces of the other lines.
    EXPECT_EQ(result_line(model, view, tijd, uptodate), uptodate);
    view.resultsValid = true;
    EXPECT_EQ(result_line(model, view, tijd, uptodate), QStringLiteral("    Ontruiming zonder brand  tijd: 01'30 "));
    // Index 1 is the Kantine. A brandindex other than 0 replaces the wording for no fire with the
    // name of that area.
    model.brandindex = 1;
    EXPECT_EQ(result_line(model, view, tijd, uptodate), QStringLiteral("    Brandruimte: Kantine  tijd: 01'30 "));
}

} // namespace
