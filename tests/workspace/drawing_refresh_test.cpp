/*
 * Checks how refresh_drawing brings a CAD drawing into line with the model's records, the display
 * settings and the view state. A test puts entities in the model block, adds records that hold
 * their ids, refreshes, and reads the outcome back from engine properties and from ids and texts
 * that the refresh wrote into the records. Labels and arrows come from pools kept in the view and
 * are taken up again by a later refresh, so several tests refresh twice or more on one drawing.
 * Two tests call get_tekst directly to check how a text is fitted to a width. Record indexes count
 * from 1.
 */
#include "workspace/drawing_refresh.h"

#include "calculation/result_step.h"
#include "model/new_records.h"
#include "model/value_domains.h"
#include "support/engine_suite.h"
#include "workspace/label_pool.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace ravelin;

namespace {

std::string text_property(PXHANDLE object, int prop)
{
    // Zeroed beforehand, so a property that writes nothing reads as an empty string and not as
    // stray bytes.
    char buffer[256] = {};
    pxPropGetStr(object, prop, buffer, sizeof buffer);
    return buffer;
}

bool erased(PXHANDLE entity)
{
    return pxPropGetBool(entity, PX_PROP_ENT_ERASED);
}

// An engine started on a folder of its own and a drawing set up as the
// program sets up a new one: its layers and linetypes. Areas are
// rectangles, connections lines, each with its record.
class DrawingRefreshTest : public EngineSuite {
protected:
    void SetUp() override
    {
        drawing = new_program_drawing();
        block = pxPropGetHandle(drawing, PX_PROP_DRW_MODEL_BLOCK);
        // Switched off so that label heights follow from the record or the call itself; the test
        // of the remembered height turns it on for itself.
        view.repeatLabelSize = false;
    }
    void TearDown() override { pxDeleteDrawing(drawing); }

    // Draws the outline first, because the record needs the id the engine gave it. Position and
    // size go into both entity and record, so the two agree before the first refresh. Returns the
    // record's index, which tests use to reach it in model.gebieden.
    int addArea(const QString& soort, const QString& naam, double x = 0, double y = 0)
    {
        const PXHANDLE rectangle = pxBlockAddRect(block, x, y, 10, 10, 0);
        Tgebied area = new_gebied(soort);
        area.naam = naam;
        area.pxtype = QStringLiteral("rect");
        area.id = pxPropGetInt(rectangle, PX_PROP_ENT_ID);
        area.px_x = x;
        area.px_y = y;
        area.px_breed = 10;
        area.px_hoog = 10;
        return model.gebieden.add(area);
    }

    // Works as addArea does, but the line's id goes into viewid. The default ends (0,0) and (10,0)
    // serve tests in which the position of the line plays no part.
    int addConnection(const QString& naam, double x0 = 0, double y0 = 0, double x1 = 10, double y1 = 0)
    {
        const PXHANDLE line = pxBlockAddLine(block, x0, y0, x1, y1);
        TVerbinding connection = new_verbinding(false);
        connection.naam = naam;
        connection.viewid = pxPropGetInt(line, PX_PROP_ENT_ID);
        connection.px_X0 = x0;
        connection.px_Y0 = y0;
        connection.px_X1 = x1;
        connection.px_Y1 = y1;
        return model.verbindingen.add(connection);
    }

    void refresh() { refresh_drawing(model, drawing, 0, settings, view); }

    // Looks the entity up by id at the moment of the call. The label helpers below go through
    // textid, which the refresh fills in, so they need a refresh() first; a handle that must
    // outlive a later refresh has to be stored by the test.
    PXHANDLE entity(int id) const { return entity_by_id(drawing, id); }
    PXHANDLE areaLabel(int i) const { return entity(model.gebieden[i].textid); }
    PXHANDLE connectionLabel(int i) const { return entity(model.verbindingen[i].textid); }
    std::string areaText(int i) const { return text_property(areaLabel(i), PX_PROP_TEXTB_TEXT); }
    std::string connectionText(int i) const { return text_property(connectionLabel(i), PX_PROP_TEXTB_TEXT); }

    // The width of a text of height 1 as the engine draws it.
    double textWidth(const char* text)
    {
        const PXHANDLE probe = pxBlockAddText2(block, text, 0, 0, PX_ALIGN_ML, 1, 1, 0, 0);
        const double width = pxPropGetFloat(probe, PX_PROP_TEXT_EXTENT);
        pxEntErase(probe, PX_TRUE);
        return width;
    }

    Model model;
    DisplaySettings settings;
    ViewState view;
    PXHANDLE drawing = 0;
    PXHANDLE block = 0;
};


// Uses the drawing's handle seed as the measure of new entities: if the second refresh made even
// one, the seed would move on. The ids in the records must stay as well, since a label swapped for
// another one would leave the seed alone.
TEST_F(DrawingRefreshTest, ASecondRefreshOfTheSameModelMakesNoNewEntities)
{
    addArea(kind::gebied, QStringLiteral("G1"));
    addArea(kind::trappenhuis, QStringLiteral("T1"), 20, 0);
    const int v = addConnection(QStringLiteral("v1"), 0, 0, 20, 0);
    model.verbindingen[v].passheen = 4;
    Ttekst label = new_tekst();
    label.tekst = QStringLiteral("Hal");
    label.h = 1;
    label.w = 10;
    model.teksten.add(label);
    refresh();
    const int handles = pxPropGetInt(drawing, PX_PROP_DRW_HANDSEED);
    const LabelPools pools = view.pools;
    // A full copy, because the second refresh writes into the same model and the ids from the
    // first would otherwise be lost to the comparison.
    const Model before = model;

    refresh();
    EXPECT_EQ(pxPropGetInt(drawing, PX_PROP_DRW_HANDSEED), handles);
    EXPECT_EQ(view.pools.maxlabellijst, pools.maxlabellijst);
    EXPECT_EQ(view.pools.maxpijllijst, pools.maxpijllijst);
    // Three labels are two areas plus one connection; the free text is not counted in this pool.
    // Two arrows belong to the single connection, though with 4 passages one way and none back
    // just one of them is visible.
    EXPECT_EQ(view.pools.maxlabellijst, 3);
    EXPECT_EQ(view.pools.maxpijllijst, 2);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(model.gebieden[i].textid, before.gebieden[i].textid);
        EXPECT_EQ(model.gebieden[i].blokid, before.gebieden[i].blokid);
    }
    EXPECT_EQ(model.verbindingen[v].textid, before.verbindingen[v].textid);
    EXPECT_EQ(model.verbindingen[v].pxPijlIndexheen, before.verbindingen[v].pxPijlIndexheen);
    EXPECT_EQ(model.verbindingen[v].pxPijlindexterug, before.verbindingen[v].pxPijlindexterug);
    EXPECT_EQ(model.teksten[1].id, before.teksten[1].id);
    EXPECT_FALSE(erased(areaLabel(1)));
}

// A label with nothing to show becomes a single space and is not erased, so its entity and its
// background stay in place. The third area is a protected route, so the names of areas, stairs and
// routes are each covered.
TEST_F(DrawingRefreshTest, WithEveryNameAndNumberOffEveryLabelIsABlankThatKeepsItsBackground)
{
    settings.areaNames = settings.connectionNames = settings.stairNames = settings.routeNames = false;
    settings.personsPresent = settings.passages = settings.passagesPerStep = false;
    addArea(kind::gebied, QStringLiteral("G1"));
    addArea(kind::trappenhuis, QStringLiteral("T1"), 20, 0);
    // addArea runs before the lookup, as its result is the index, so the record is fetched from
    // the list after it has grown.
    model.gebieden[addArea(kind::gebied, QStringLiteral("R1"), 40, 0)].beschermdVR = kJa;
    model.verbindingen[addConnection(QStringLiteral("v1"))].passheen = 7;
    refresh();
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(areaText(i), " ") << i;
        EXPECT_FALSE(erased(areaLabel(i)));
        // A missing background must stop the test here, because asking a zero handle whether it is
        // erased would say nothing about the drawing.
        ASSERT_NE(entity(model.gebieden[i].blokid), 0);
        EXPECT_FALSE(erased(entity(model.gebieden[i].blokid)));
    }
    EXPECT_EQ(connectionText(1), " ");
    EXPECT_FALSE(erased(connectionLabel(1)));
    ASSERT_NE(entity(model.verbindingen[1].blokId), 0);
    EXPECT_FALSE(erased(entity(model.verbindingen[1].blokId)));
}

TEST_F(DrawingRefreshTest, AnAreaLabelShowsTheNameThatItsKindAndRouteSettingAllow)
{
    // With the count of persons off, the label is either the bare name or a blank, which leaves
    // the name settings as the one thing that varies.
    settings.personsPresent = false;
    // The route setting goes before the kind. An area or stair marked "JA" or "EXTRA" follows
    // routeNames alone: row three has areaNames on and is still blank. With "NEE" the kind
    // decides, so an area follows areaNames and a stair follows stairNames.
    const struct {
        const QString& soort;
        const char* beschermdVR;
        bool areaNames;
        bool stairNames;
        bool routeNames;
        bool named;
    } cases[] = {
        {kind::gebied, "NEE", true, false, false, true},
        {kind::gebied, "NEE", false, true, true, false},
        {kind::gebied, "JA", true, false, false, false},
        {kind::gebied, "ja", false, false, true, true}, // compared in capitals
        {kind::gebied, "EXTRA", false, false, true, true},
        {kind::trappenhuis, "NEE", false, true, false, true},
        {kind::trappenhuis, "NEE", true, false, true, false},
        {kind::trappenhuis, "JA", false, false, true, true},
    };
    const int area = addArea(kind::gebied, QStringLiteral("G7"));
    for (const auto& c : cases) {
        // One record and one label go through the rows, so a name shown in one row has to
        // disappear again in the next row that forbids it.
        model.gebieden[area].soort = c.soort;
        model.gebieden[area].beschermdVR = QString::fromLatin1(c.beschermdVR);
        settings.areaNames = c.areaNames;
        settings.stairNames = c.stairNames;
        settings.routeNames = c.routeNames;
        refresh();
        EXPECT_EQ(areaText(area), c.named ? "G7" : " ") << c.soort.toStdString() << " " << c.beschermdVR;
    }
}

// Worked through: 3 present plus 2 in quarantine gives "G1:5"; the offsets (1,-2) move the label
// from (4,6) to (5,4); font size 15 gives a text height of 1.5, one tenth of the setting.
TEST_F(DrawingRefreshTest, AnAreaLabelCountsThePersonsPresentAndStandsAtItsOffset)
{
    settings.areaFontSize = 15;
    const int i = addArea(kind::gebied, QStringLiteral("G1"), 4, 6);
    // A reference to the live record, not a copy, so currTekst below is what the refresh wrote
    // into it.
    Tgebied& area = model.gebieden[i];
    area.personen_act = 3;
    area.quarantaine = 2;
    area.text_dx = 1;
    area.text_dy = -2;
    area.px_textangle = 0.25;
    refresh();
    const PXHANDLE label = areaLabel(i);
    EXPECT_EQ(areaText(i), "G1:5");
    EXPECT_EQ(area.currTekst, QStringLiteral("G1:5"));
    EXPECT_DOUBLE_EQ(pxPropGetFloat(label, PX_PROP_TEXTB_X), 5);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(label, PX_PROP_TEXTB_Y), 4);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(label, PX_PROP_TEXTB_ROT), 0.25);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(label, PX_PROP_TEXTB_HEIGHT), 1.5);
    EXPECT_EQ(pxPropGetInt(label, PX_PROP_TEXTB_ALIGN), PX_ALIGN_BC);
}

// Red starts when the number of persons reaches the capacity, not when it goes past it. With
// capacity 5, the sum 3 + 2 is already red and so is 6, while 4 keeps the colour of the kind:
// green for an area, light blue for a stair part.
TEST_F(DrawingRefreshTest, AnAreaHoldingAsManyPersonsAsItsCapacityShowsItsLabelInRed)
{
    const struct {
        const QString& soort;
        int personen_act;
        int quarantaine;
        const char* colour;
    } cases[] = {
        {kind::gebied, 3, 2, "255,0,0"},
        {kind::gebied, 6, 0, "255,0,0"},
        {kind::gebied, 4, 0, "0,175,0"},
        {kind::trappenhuis, 4, 0, "175,175,250"},
    };
    const int i = addArea(kind::gebied, QStringLiteral("G1"));
    model.gebieden[i].opvangcapaciteit = 5;
    // The rows with red come first on purpose of order: the same label must get its ordinary
    // colour back once the count drops below the capacity.
    for (const auto& c : cases) {
        model.gebieden[i].soort = c.soort;
        model.gebieden[i].personen_act = c.personen_act;
        model.gebieden[i].quarantaine = c.quarantaine;
        refresh();
        EXPECT_EQ(text_property(areaLabel(i), PX_PROP_ENT_COLOR), c.colour) << c.personen_act;
    }
}

TEST_F(DrawingRefreshTest, AConnectionLabelWithoutOffsetsStandsOneUnitRightOfTheMidpoint)
{
    // The line from (2,4) to (12,8) has its middle at (7,6). Offsets that are both smaller than
    // 0.01 in size count as none and give the extra unit: 0.009 puts x at 8.009. From 0.01 on, in
    // either direction, the offset is taken as it stands: 0.01 puts x at 7.01 and -0.02 at 6.98.
    // The extra unit never touches y.
    const struct {
        double dx;
        double dy;
        double shift;
    } cases[] = {
        {0, 0, 1}, {0.009, -0.009, 1}, {0.01, 0, 0}, {0, 0.01, 0}, {-0.02, 0, 0},
    };
    const int i = addConnection(QStringLiteral("v1"), 2, 4, 12, 8);
    for (const auto& c : cases) {
        model.verbindingen[i].text_dx = c.dx;
        model.verbindingen[i].text_dy = c.dy;
        refresh();
        EXPECT_DOUBLE_EQ(pxPropGetFloat(connectionLabel(i), PX_PROP_TEXTB_X), 7 + c.dx + c.shift) << c.dx;
        EXPECT_DOUBLE_EQ(pxPropGetFloat(connectionLabel(i), PX_PROP_TEXTB_Y), 6 + c.dy) << c.dy;
    }
}

TEST_F(DrawingRefreshTest, AConnectionLabelShowsItsPassagesInTheColourOfItsFlow)
{
    settings.connectionFontSize = 8;
    // The number in brackets is the size of the net flow without a sign, so 5 against 2 and 2
    // against 5 both read "v1(3)" and differ by colour alone. Equal flows give 0 in grey. The flag
    // gevuld overrides the colour of the flow, as the last row has the passages of the first.
    const struct {
        int passheen;
        int passterug;
        bool gevuld;
        const char* text;
        const char* colour;
    } cases[] = {
        {5, 2, false, "v1(3)", "100,100,255"},
        {2, 5, false, "v1(3)", "210"},
        {4, 4, false, "v1(0)", "150,150,150"},
        {5, 2, true, "v1(3)", "255,0,0"},
    };
    const int i = addConnection(QStringLiteral("v1"));
    for (const auto& c : cases) {
        TVerbinding& connection = model.verbindingen[i];
        connection.passheen = c.passheen;
        connection.passterug = c.passterug;
        connection.gevuld = c.gevuld;
        refresh();
        EXPECT_EQ(connectionText(i), c.text);
        EXPECT_EQ(connection.currTekst, QString::fromLatin1(c.text));
        EXPECT_EQ(text_property(connectionLabel(i), PX_PROP_ENT_COLOR), c.colour) << c.text;
        // The height is a tenth of the font size here too: 8 gives 0.8.
        EXPECT_DOUBLE_EQ(pxPropGetFloat(connectionLabel(i), PX_PROP_TEXTB_HEIGHT), 0.8);
        EXPECT_EQ(connection.textid2, -1);
    }
}

// The first refresh gives the connection a visible arrow; then its type becomes "vide". After that
// the passages and the passages per step stay out of the label although there are 5 passages to
// show, both arrow fields go back to 0, and the arrow that was drawn has to vanish.
TEST_F(DrawingRefreshTest, AVoidShowsItsNameOnlyAndHasNoArrows)
{
    settings.passagesPerStep = true;
    const int i = addConnection(QStringLiteral("v1"));
    model.verbindingen[i].passheen = 5;
    refresh();
    // Taken now, since the next refresh sets the field to 0 and the arrow could no longer be
    // reached through the record.
    const PXHANDLE heen = model.verbindingen[i].pxPijlIndexheen;
    ASSERT_FALSE(erased(heen));
    model.verbindingen[i].typeheen = QStringLiteral("vide");
    refresh();
    EXPECT_EQ(connectionText(i), "v1");
    EXPECT_EQ(model.verbindingen[i].pxPijlIndexheen, 0);
    EXPECT_EQ(model.verbindingen[i].pxPijlindexterug, 0);
    // The pool hands out no arrows in this refresh, which leaves the one from the first refresh
    // unused and therefore erased.
    EXPECT_EQ(view.pools.nrpijllijst, 0);
    EXPECT_TRUE(erased(heen));
}

// Cumulative passages of scenario 2: "heen" 0, 4, 10 and "terug" 0, 1, 2
// at steps 0, 1, 2.
TEST_F(DrawingRefreshTest, PassagesPerStepAreThoseOfTheStepOnDisplayInTheScenarioOnDisplay)
{
    // Leaves just the part in square brackets behind the name.
    settings.passages = false;
    settings.passagesPerStep = true;
    const int i = addConnection(QStringLiteral("v1"));
    TVerbinding& connection = model.verbindingen[i];
    // Results are kept per scenario and brandindex picks the scenario, so three places are needed
    // for index 2 to exist.
    connection.resultaten.resize(3);
    connection.resultaten[2].store(0, 0, 0);
    connection.resultaten[2].store(1, 4, 1);
    connection.resultaten[2].store(2, 10, 2);
    model.brandindex = 2;
    // A step's number is its cumulative value less that of the step before. At step 2 this gives
    // (10 - 4) - (2 - 1) = 5, at step 1 (4 - 0) - (1 - 0) = 3, and step 0, with no step before it,
    // gives 0. The sign is relative to the net flow in passheen and passterug: with 1 against 5
    // that flow runs back, and 5 becomes -5. Without valid results the number is 0.
    const struct {
        int timeStep;
        bool valid;
        int passheen;
        int passterug;
        const char* text;
    } cases[] = {
        {2, true, 10, 2, "v1[5]"},
        {2, true, 1, 5, "v1[-5]"}, // against the net flow
        {1, true, 4, 1, "v1[3]"},
        {0, true, 0, 0, "v1[0]"},
        {2, false, 10, 2, "v1[0]"},
    };
    for (const auto& c : cases) {
        view.timeStep = c.timeStep;
        view.resultsValid = c.valid;
        connection.passheen = c.passheen;
        connection.passterug = c.passterug;
        refresh();
        EXPECT_EQ(connectionText(i), c.text) << c.timeStep << " " << c.valid;
    }
}

// Scenario 0 ends at step 3, the fire in G1 at step 1; the third item
// names an area that is gone.
TEST_F(DrawingRefreshTest, TheOverviewShowsTheMostPassagesOfAnyScenarioAtItsLastStep)
{
    settings.passagesPerStep = true;
    const int area = addArea(kind::gebied, QStringLiteral("G1"));
    const int i = addConnection(QStringLiteral("v1"));
    // Place 0 of the list carries the results that tell where scenario 0 ends, here step 3; it is
    // not one of the areas added by the test. For a fire in an area the last step is read from
    // that area's own record, under its own index.
    model.gebieden[0].resultaten.resize(2);
    model.gebieden[0].resultaten[0].store(3, 0);
    model.gebieden[area].resultaten.resize(2);
    model.gebieden[area].resultaten[area].store(1, 0);
    TVerbinding& connection = model.verbindingen[i];
    connection.resultaten.resize(2);
    // At step 3 scenario 0 offers 40 and 7, at step 1 the fire in G1 offers 12 and 55. The largest
    // single direction wins, so the overview shows 55; the 99 at step 2 would win if the last step
    // were ignored.
    connection.resultaten[0].store(3, 40, 7);
    connection.resultaten[area].store(1, 12, 55);
    connection.resultaten[area].store(2, 99, 99); // after the area's last step
    // The connection's own count, which must stay out of sight during the overview and come back
    // when it is switched off.
    connection.passheen = 3;
    // The names are matched to scenarios: the first stands for scenario 0, "G1" for the area added
    // above, and "G9" matches nothing and must be passed over without harm to the other two.
    mark_passages_over_100(model, {QStringLiteral("Ontruiming zonder brand"), QStringLiteral("G1"),
                                   QStringLiteral("G9")});
    view.resultsValid = true;
    view.overzicht100 = true;
    refresh();
    EXPECT_EQ(connectionText(i), "v1(55)");

    // Ordinary display returns with the next refresh: the connection's own 3 passages and the
    // number per step in square brackets, a part that the overview leaves out.
    view.overzicht100 = false;
    refresh();
    EXPECT_EQ(connectionText(i), "v1(3)[0]");
}

TEST_F(DrawingRefreshTest, TheArrowsFollowTheDirectionOfTheNetFlow)
{
    // Equal flows show both arrows, otherwise the one along the net flow shows. The rows share one
    // connection, so the "heen" arrow erased in the second row has to be visible again in the
    // third.
    const struct {
        int passheen;
        int passterug;
        bool heen;
        bool terug;
    } cases[] = {
        {5, 2, true, false},
        {2, 5, false, true},
        {3, 3, true, true},
    };
    const int i = addConnection(QStringLiteral("v1"));
    for (const auto& c : cases) {
        model.verbindingen[i].passheen = c.passheen;
        model.verbindingen[i].passterug = c.passterug;
        refresh();
        EXPECT_EQ(!erased(model.verbindingen[i].pxPijlIndexheen), c.heen) << c.passheen;
        EXPECT_EQ(!erased(model.verbindingen[i].pxPijlindexterug), c.terug) << c.passheen;
    }
}

TEST_F(DrawingRefreshTest, ConnectionLinesTakeTheStyleOfTheirKindAndFireResistance)
{
    settings.connectionLineWidth = 0.7;
    // Being an exit goes first: the first row is dashed blue despite its "B60". A stair connection
    // comes next, with width 0 and its own grey. Only a door takes its colour from the fire
    // resistance, and its width from the setting: 0.7 times 40 is 28.
    const struct {
        bool uitgang;
        const QString typeheen;
        const char* brandwh;
        int width;
        const char* colour;
        const char* linetype;
    } cases[] = {
        {true, QString(), "B60", 55, "0,0,255", "dash"},
        {false, kTypeTrap, "B60", 0, "50,50,50", "continu"},
        {false, kTypeDeur, "B60", 28, "0,125,0", "continu"},
        {false, kTypeDeur, "B30", 28, "200,0,0", "continu"},
        {false, kTypeDeur, "B20", 28, "0,0,125", "continu"},
        {false, kTypeDeur, "geen", 28, "150,150,150", "continu"},
    };
    for (const auto& c : cases) {
        // The rows are added in order to an empty list, so record i belongs to row i - 1 in the
        // loop below.
        const int i = addConnection(QStringLiteral("v"));
        model.verbindingen[i].uitgang = c.uitgang;
        model.verbindingen[i].typeheen = c.typeheen;
        model.verbindingen[i].brandwh = QString::fromLatin1(c.brandwh);
    }
    refresh();
    for (int i = 1; i <= model.verbindingen.count(); ++i) {
        const auto& c = cases[i - 1];
        const PXHANDLE line = entity(model.verbindingen[i].viewid);
        EXPECT_EQ(pxPropGetInt(line, PX_PROP_ENT_LINEWIDTH), c.width) << i;
        EXPECT_EQ(text_property(line, PX_PROP_ENT_COLOR), c.colour) << i;
        EXPECT_EQ(text_property(line, PX_PROP_ENT_LINETYPE), c.linetype) << i;
    }
    // The exit has only its "heen" arrow, the others two each.
    EXPECT_EQ(model.verbindingen[1].pxPijlindexterug, 0);
    EXPECT_NE(model.verbindingen[1].pxPijlIndexheen, 0);
    EXPECT_EQ(view.pools.maxpijllijst, 1 + 2 * 5);
}

TEST_F(DrawingRefreshTest, OutlinesTakeTheAreaLineWidthAndLieBelowEverythingStairPartsAboveAreas)
{
    settings.areaLineWidth = 0.5;
    // The stair part is added before the area, so the order of creation would leave it at the
    // bottom. The expected order can only come from the refresh moving the outlines.
    const int stair = addArea(kind::trappenhuis, QStringLiteral("T1"), 20, 0);
    const int area = addArea(kind::gebied, QStringLiteral("G1"));
    addConnection(QStringLiteral("v1"));
    refresh();
    // The block lists its entities from the bottom up, so the first two are the lowest in the
    // drawing.
    const PXHANDLE first = pxBlockGetFirstEnt(block);
    const PXHANDLE second = pxBlockGetNextEnt(block, first);
    EXPECT_EQ(pxPropGetInt(first, PX_PROP_ENT_ID), model.gebieden[area].id);
    EXPECT_EQ(pxPropGetInt(second, PX_PROP_ENT_ID), model.gebieden[stair].id);
    // The same factor of 40 as for connection lines: 0.5 gives 20, for area and stair part alike.
    EXPECT_EQ(pxPropGetInt(first, PX_PROP_ENT_LINEWIDTH), 20);
    EXPECT_EQ(pxPropGetInt(second, PX_PROP_ENT_LINEWIDTH), 20);
}

TEST_F(DrawingRefreshTest, UnusedLabelsAndArrowsAreErased)
{
    addArea(kind::gebied, QStringLiteral("G1"));
    addConnection(QStringLiteral("v1"));
    addConnection(QStringLiteral("v2"));
    refresh();
    // These handles are stored before the record is marked deleted, because the test needs the
    // entities it had, whatever the record holds after the next refresh.
    const PXHANDLE label = connectionLabel(2);
    const PXHANDLE heen = model.verbindingen[2].pxPijlIndexheen;
    const PXHANDLE terug = model.verbindingen[2].pxPijlindexterug;
    model.verbindingen[2].deleted = true;
    refresh();
    // What remains in use is one label for the area and one for "v1", and the two arrows of "v1".
    // The deleted record keeps its place in the list; it just takes nothing from the pools.
    EXPECT_EQ(view.pools.nrlabellijst, 2);
    EXPECT_EQ(view.pools.nrpijllijst, 2);
    EXPECT_TRUE(erased(label));
    EXPECT_TRUE(erased(heen));
    EXPECT_TRUE(erased(terug));
    EXPECT_FALSE(erased(model.verbindingen[1].pxPijlIndexheen));
}

TEST_F(DrawingRefreshTest, WithTheOpaqueBackgroundOffEveryBackgroundIsErased)
{
    addArea(kind::gebied, QStringLiteral("G1"));
    addConnection(QStringLiteral("v1"));
    refresh();
    // Areas keep the id of the background in blokid, connections in blokId; the spelling differs
    // between the two record types. The handles are stored while the backgrounds are still
    // visible, so the check after the refresh is on the same entities.
    const PXHANDLE areaBackground = entity(model.gebieden[1].blokid);
    const PXHANDLE connectionBackground = entity(model.verbindingen[1].blokId);
    ASSERT_FALSE(erased(areaBackground));
    ASSERT_FALSE(erased(connectionBackground));
    settings.textBackground = false;
    refresh();
    EXPECT_TRUE(erased(areaBackground));
    EXPECT_TRUE(erased(connectionBackground));
    EXPECT_FALSE(erased(areaLabel(1)));
    EXPECT_FALSE(erased(connectionLabel(1)));
}

TEST_F(DrawingRefreshTest, ADrawnFreeLabelGetsItsTextAndLosesItsRectangle)
{
    const PXHANDLE rectangle = pxBlockAddRect(block, 5, 5, 40, 4, 0);
    // The record starts with the id of the drawn rectangle and no text entity. The first refresh
    // makes the text, puts its id into the record and erases the rectangle, whose work is then
    // done.
    Ttekst label = new_tekst();
    label.rectid = pxPropGetInt(rectangle, PX_PROP_ENT_ID);
    label.tekst = QStringLiteral("Hal");
    label.x = 5;
    label.y = 5;
    label.w = 40;
    label.h = 2;
    const int i = model.teksten.add(label);
    refresh();
    const PXHANDLE text = entity(model.teksten[i].id);
    ASSERT_NE(text, 0);
    // The alignment is written into the record by the first refresh; the test did not set it.
    EXPECT_EQ(model.teksten[i].align, PX_ALIGN_ML);
    EXPECT_EQ(pxPropGetInt(text, PX_PROP_TEXTB_ALIGN), PX_ALIGN_ML);
    EXPECT_EQ(text_property(text, PX_PROP_TEXTB_TEXT), "Hal");
    EXPECT_EQ(text_property(text, PX_PROP_ENT_COLOR), "125,125,125");
    EXPECT_DOUBLE_EQ(pxPropGetFloat(text, PX_PROP_TEXTB_HEIGHT), 2);
    EXPECT_TRUE(erased(rectangle));

    // Changes go through the record alone. The next refresh has to carry them over to the text
    // entity that is already there, as the unchanged id shows.
    Ttekst& record = model.teksten[i];
    record.tekst = QStringLiteral("Hal west");
    record.x = 8;
    record.y = 9;
    record.h = 3;
    record.angle = 0.5;
    record.align = PX_ALIGN_MC;
    refresh();
    EXPECT_EQ(entity(record.id), text);
    EXPECT_EQ(text_property(text, PX_PROP_TEXTB_TEXT), "Hal west");
    EXPECT_DOUBLE_EQ(pxPropGetFloat(text, PX_PROP_TEXTB_X), 8);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(text, PX_PROP_TEXTB_Y), 9);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(text, PX_PROP_TEXTB_HEIGHT), 3);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(text, PX_PROP_TEXTB_ROT), 0.5);
    EXPECT_EQ(pxPropGetInt(text, PX_PROP_TEXTB_ALIGN), PX_ALIGN_MC);

    // A deleted free label is hidden, where labels from the pool are erased when unused.
    record.deleted = true;
    refresh();
    EXPECT_TRUE(pxPropGetBool(text, PX_PROP_ENT_HIDDEN));
}

TEST_F(DrawingRefreshTest, ALabelRectangleNarrowerThanTheTextGivesASmallerHeight)
{
    const double width = textWidth("Trappenhuis");
    // The requested height is 1 and width is that of the text at this height. Half the width
    // therefore halves the height to 0.5, while double the width leaves it at 1: a text is made
    // smaller to fit, never larger.
    const struct {
        double rectangle;
        double height;
    } cases[] = {
        {width / 2, 0.5},
        {width * 2, 1},
        {0, 1}, // no rectangle recorded: no limit
    };
    for (const auto& c : cases) {
        const PXHANDLE text = get_tekst(drawing, view, QStringLiteral("Trappenhuis"), QStringLiteral("125,125,125"),
                                        3, 4, 0.2, PX_ALIGN_ML, 1, c.rectangle);
        ASSERT_NE(text, 0);
        EXPECT_NEAR(pxPropGetFloat(text, PX_PROP_TEXT_HEIGHT), c.height, 1e-9) << c.rectangle;
        EXPECT_NEAR(view.rememberedLabelHeight, c.height, 1e-9);
        EXPECT_EQ(pxPropGetInt(text, PX_PROP_ENT_TYPE), PX_ENT_TEXTWIN);
        EXPECT_EQ(text_property(text, PX_PROP_TEXT_STRING), "Trappenhuis");
        EXPECT_EQ(text_property(text, PX_PROP_ENT_COLOR), "125,125,125");
        EXPECT_DOUBLE_EQ(pxPropGetFloat(text, PX_PROP_TEXT_ROT), 0.2);
    }
    // Only the fitted texts stay; the trial texts are erased.
    EXPECT_EQ(pxPropGetInt(block, PX_PROP_BLOCK_NENT), 3);
}

// At height 2 the text is twice as wide as its rectangle, so the first call comes down to 1 and
// remembers that. The second asks for 3 with ample room and still gets 1. With repeating off the
// third gets its 3, which then becomes the remembered height.
TEST_F(DrawingRefreshTest, WithHerhaalFontSizeTheNextLabelsTakeTheRememberedHeight)
{
    const double width = textWidth("Hal");
    view.repeatLabelSize = true;
    const PXHANDLE first = get_tekst(drawing, view, QStringLiteral("Hal"), QStringLiteral("125,125,125"), 0, 0, 0,
                                     PX_ALIGN_ML, 2, width);
    EXPECT_NEAR(pxPropGetFloat(first, PX_PROP_TEXT_HEIGHT), 1, 1e-9);
    const PXHANDLE second = get_tekst(drawing, view, QStringLiteral("Hal"), QStringLiteral("125,125,125"), 0, 0, 0,
                                      PX_ALIGN_ML, 3, 100);
    EXPECT_NEAR(pxPropGetFloat(second, PX_PROP_TEXT_HEIGHT), 1, 1e-9);

    view.repeatLabelSize = false;
    const PXHANDLE third = get_tekst(drawing, view, QStringLiteral("Hal"), QStringLiteral("125,125,125"), 0, 0, 0,
                                     PX_ALIGN_ML, 3, 100);
    EXPECT_NEAR(pxPropGetFloat(third, PX_PROP_TEXT_HEIGHT), 3, 1e-9);
    EXPECT_NEAR(view.rememberedLabelHeight, 3, 1e-9);
}

TEST_F(DrawingRefreshTest, PicturesFollowTheFloorPlanSettings)
{
    // Removes the folder with the picture when it goes out of scope, so it has to live as long as
    // the drawing uses the file in this test.
    QTemporaryDir pictures;
    const QString file = pictures.filePath(QStringLiteral("plan.png"));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::gray);
    ASSERT_TRUE(image.save(file));
    const PXHANDLE image_ = pxDrwAddImage(drawing, "plan", file.toUtf8().constData());
    ASSERT_NE(image_, 0);
    // Added before the picture, which would therefore lie above the area; that the picture is
    // later the first entity in the block is the work of the refresh.
    addArea(kind::gebied, QStringLiteral("G1"));
    const PXHANDLE reference = pxBlockAddImageRef(block, image_, 0, 0, 4, 4);
    // The record differs from the reference in place and size, (1,2) and 30 by 20 against (0,0)
    // and 4 by 4, so the values read back must come from the record.
    Tfiguur picture;
    picture.refid = pxPropGetInt(reference, PX_PROP_ENT_ID);
    picture.x = 1;
    picture.y = 2;
    picture.w = 30;
    picture.h = 20;
    model.figuren.add(picture);

    refresh();
    EXPECT_FALSE(erased(reference));
    EXPECT_DOUBLE_EQ(pxPropGetFloat(reference, PX_PROP_IMAGEREF_X), 1);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(reference, PX_PROP_IMAGEREF_Y), 2);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(reference, PX_PROP_IMAGEREF_WIDTH), 30);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(reference, PX_PROP_IMAGEREF_HEIGHT), 20);
    EXPECT_EQ(text_property(reference, PX_PROP_ENT_LAYER), "plattegronden");
    EXPECT_EQ(pxBlockGetFirstEnt(block), reference);

    // Unlocked floor plans move to the layer the drawing tools use; locked ones have a layer of
    // their own.
    settings.floorPlansLocked = false;
    refresh();
    EXPECT_EQ(text_property(reference, PX_PROP_ENT_LAYER), "tekenen");

    view.floorPlansVisible = false;
    refresh();
    EXPECT_TRUE(erased(reference));

    // Hiding erases the reference but does not discard it: the same handle becomes visible again.
    view.floorPlansVisible = true;
    refresh();
    EXPECT_FALSE(erased(reference));
}

TEST_F(DrawingRefreshTest, OnlyAChangedLabelTextIsTakenOverAsDrawn)
{
    const int i = addArea(kind::gebied, QStringLiteral("G1"));
    // During a whole regeneration the label is drawn, but its text is not recorded in lastTekst.
    // The following ordinary refresh therefore still finds a difference and records "G1:0",
    // although nothing in the model has changed. A count of zero is written out, not left off.
    view.wholeRegeneration = true;
    refresh();
    EXPECT_TRUE(model.gebieden[i].lastTekst.isEmpty());

    view.wholeRegeneration = false;
    refresh();
    EXPECT_EQ(model.gebieden[i].lastTekst, QStringLiteral("G1:0"));
    model.gebieden[i].personen_act = 4;
    refresh();
    EXPECT_EQ(model.gebieden[i].lastTekst, QStringLiteral("G1:4"));
}

} // namespace
