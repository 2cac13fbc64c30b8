/*
 * Checks the pools that lend out label texts, their backgrounds and arrows, so that a refresh uses
 * the entities in the drawing again instead of adding more. A round starts with
 * hide_pooled_labels, which sets the counts in use back to 0; get_Atekst and get_pijl then hand
 * out entries from 1 upward, and erase_unused_arrows hides the arrows left over. The pools keep
 * entity ids, which are looked up in the drawing on use. The width estimate and the shape of
 * backgrounds and arrows are checked by calculation.
 */
#include "workspace/label_pool.h"

#include "model/value_domains.h"
#include "support/engine_suite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

using namespace ravelin;

namespace {

// The buffer starts zeroed, so the result is an empty string if the engine writes nothing.
std::string text_property(PXHANDLE object, int prop)
{
    char buffer[256] = {};
    pxPropGetStr(object, prop, buffer, sizeof buffer);
    return buffer;
}

// Vertices count from 0, unlike the pool entries and model records, which count from 1.
Tvertex vertex_of(PXHANDLE polyline, int index)
{
    const PXHANDLE vertex = pxPlineGetVer(polyline, index);
    return {pxPropGetFloat(vertex, PX_PROP_VER_X), pxPropGetFloat(vertex, PX_PROP_VER_Y)};
}

// An arrow has four corners, so its tip and its base are the middles of two opposite sides.
Tvertex midpoint(Tvertex a, Tvertex b)
{
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// An engine started on a folder of its own and a drawing with the layers
// of the program; one area and one connection from (0, 0) to (10, 0).
class LabelPoolTest : public EngineSuite {
protected:
    // Both records land at index 1, which is the number the tests pass for the area or the
    // connection.
    void SetUp() override
    {
        drawing = new_program_drawing();
        Tgebied area;
        area.soort = kind::gebied;
        model.gebieden.add(area);
        TVerbinding connection;
        connection.px_X1 = 10;
        model.verbindingen.add(connection);
    }
    void TearDown() override { pxDeleteDrawing(drawing); }

    PXHANDLE areaLabel(const QString& text, double x = 5, double y = 6, double angle = 0)
    {
        // Area 1 and connection 0: the index that is not 0 tells whose label it is.
        return get_Atekst(pools, model, drawing, settings, 1, 0, text, QStringLiteral("0,175,0"), x, y,
                          angle, PX_ALIGN_BC, 1.2);
    }

    // Looked up by id at the moment of asking, so it follows the entry even after the pool has put
    // another entity there.
    PXHANDLE background(int entry) const
    {
        return entity_by_id(drawing, pools.labellijst[static_cast<std::size_t>(entry)].Lid);
    }

    Model model;
    DisplaySettings settings;
    LabelPools pools;
    PXHANDLE drawing = 0;
};


TEST(TekstbreedteTest, EstimatesTheWidthOfATextInUnitsOfItsHeight)
{
    // Per character: a capital counts 1.5, the digit 1 counts 0.95, brackets, braces and the colon
    // 0.6, and the other signs in the table 1. The sum is multiplied by 0.7.
    const struct {
        const char* text;
        double width;
    } cases[] = {
        {"A1:", 0.7 * (1.5 + 0.95 + 0.6)},
        {"", 0.7},                 // counts as a blank
        {" ", 0.7},
        {"()[]{}:", 0.7 * 7 * 0.6},
        {"abc", 0.7 * 3},          // lower case counts as any other sign
        {"Z9", 0.7 * (1.5 + 1)},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(tekstbreedte(QString::fromLatin1(c.text)), c.width, 1e-12) << c.text;
    // The same first case as a plain number: 1.5 + 0.95 + 0.6 = 3.05, times 0.7 is 2.135.
    EXPECT_NEAR(tekstbreedte(QStringLiteral("A1:")), 2.135, 1e-12);
}

TEST_F(LabelPoolTest, ALabelGetsItsTextPlaceAndLookOnTheDrawingLayer)
{
    const PXHANDLE label = areaLabel(QStringLiteral("G1:12"), 5, 6, 0.5);
    ASSERT_NE(label, 0);
    EXPECT_EQ(pxPropGetInt(label, PX_PROP_ENT_TYPE), PX_ENT_TEXTWIN);
    EXPECT_EQ(text_property(label, PX_PROP_TEXTB_TEXT), "G1:12");
    EXPECT_EQ(text_property(label, PX_PROP_ENT_COLOR), "0,175,0");
    EXPECT_EQ(text_property(label, PX_PROP_ENT_LAYER), "tekenen");
    EXPECT_DOUBLE_EQ(pxPropGetFloat(label, PX_PROP_TEXTB_X), 5);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(label, PX_PROP_TEXTB_Y), 6);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(label, PX_PROP_TEXTB_ROT), 0.5);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(label, PX_PROP_TEXTB_HEIGHT), 1.2);
    EXPECT_TRUE(pxPropGetBool(label, PX_PROP_ENT_NOSNAP));
    // The first label sits in entry 1, and the pool remembers it by its entity id, not by its
    // handle.
    EXPECT_EQ(pools.labellijst[1].Tid, pxPropGetInt(label, PX_PROP_ENT_ID));
    EXPECT_EQ(pools.nrlabellijst, 1);
    EXPECT_EQ(pools.maxlabellijst, 1);
    EXPECT_EQ(pools.labellijst.size(), 26u); // grown to nrlabellijst + 25
}

// Corners of the background, in terms of the text's base line direction e
// and its upward direction n: P - e W/2 - n d, then up H, along W, down H.
TEST_F(LabelPoolTest, TheBackgroundIsABlackClosedRectangleTurnedWithTheText)
{
    // The text's owner sets how far the background reaches below the base line: a tenth of its
    // height for an area, a quarter for a connection.
    const struct {
        int area;
        int connection;
        double angle;
        double dropShare;
    } cases[] = {
        {1, 0, 0, 0.1},
        {1, 0, std::numbers::pi / 2, 0.1},
        {0, 1, 0.3, 0.25},
    };
    for (const auto& c : cases) {
        // A new pool for each case, so the background to check is in entry 1 every time.
        LabelPools fresh;
        const QString text = QStringLiteral("v1(3)");
        get_Atekst(fresh, model, drawing, settings, c.area, c.connection, text, QStringLiteral("210"), 4,
                   2, c.angle, PX_ALIGN_BC, 1.0);
        const PXHANDLE rectangle = entity_by_id(drawing, fresh.labellijst[1].Lid);
        ASSERT_NE(rectangle, 0);
        // The background is 1.4 high for a text height of 1. At angle 0 for the area that puts its
        // lower edge at y = 2 - 0.14 = 1.86 and its upper edge at 3.26.
        const double h = 1.4;
        const double w = 0.97 * 0.85 * tekstbreedte(text) * h;
        const double d = c.dropShare * h;
        const Tvertex e{std::cos(c.angle), std::sin(c.angle)};
        // The base line direction turned a quarter to the left. At a right angle e is (0, 1) and n
        // is (-1, 0), so the rectangle lies mostly to the left of the text point.
        const Tvertex n{-e.y, e.x};
        const Tvertex v0{4 - e.x * w / 2 - n.x * d, 2 - e.y * w / 2 - n.y * d};
        const Tvertex expected[] = {v0,
                                    {v0.x + n.x * h, v0.y + n.y * h},
                                    {v0.x + n.x * h + e.x * w, v0.y + n.y * h + e.y * w},
                                    {v0.x + e.x * w, v0.y + e.y * w}};
        ASSERT_EQ(pxPropGetInt(rectangle, PX_PROP_PLINE_NVER), 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(vertex_of(rectangle, i).x, expected[i].x, 1e-9) << c.angle << " vertex " << i;
            EXPECT_NEAR(vertex_of(rectangle, i).y, expected[i].y, 1e-9) << c.angle << " vertex " << i;
        }
        EXPECT_TRUE(pxPropGetBool(rectangle, PX_PROP_PLINE_CLOSED));
        EXPECT_FALSE(pxPropGetBool(rectangle, PX_PROP_PLINE_FILLED));
        EXPECT_TRUE(pxPropGetBool(rectangle, PX_PROP_ENT_NOSNAP));
        EXPECT_EQ(text_property(rectangle, PX_PROP_ENT_COLOR), "0,0,0");
        EXPECT_EQ(text_property(rectangle, PX_PROP_ENT_LAYER), "tekenenlock");
        // The background's id is also stored in the record that owns the label.
        const int owner = c.connection ? model.verbindingen[1].blokId : model.gebieden[1].blokid;
        EXPECT_EQ(owner, fresh.labellijst[1].Lid);
    }
}

TEST_F(LabelPoolTest, TheNextRefreshHandsOutTheSameEntitiesAgain)
{
    const PXHANDLE first = areaLabel(QStringLiteral("G1"));
    const PXHANDLE second = areaLabel(QStringLiteral("G2"));
    // Erases the two labels and sets the count in use to 0, but the highest entry made stays 2.
    // That is what lets the next requests find these entities again.
    hide_pooled_labels(pools, drawing);
    EXPECT_TRUE(pxPropGetBool(first, PX_PROP_ENT_ERASED));
    EXPECT_TRUE(pxPropGetBool(background(1), PX_PROP_ENT_ERASED));
    EXPECT_EQ(pools.nrlabellijst, 0);

    // Requests are matched by order, not by text: the first one gets entry 1 and overwrites G1
    // with G3.
    EXPECT_EQ(areaLabel(QStringLiteral("G3")), first);
    EXPECT_EQ(areaLabel(QStringLiteral("G4")), second);
    EXPECT_EQ(pools.maxlabellijst, 2);
    EXPECT_FALSE(pxPropGetBool(first, PX_PROP_ENT_ERASED));
    EXPECT_FALSE(pxPropGetBool(background(1), PX_PROP_ENT_ERASED));
    EXPECT_EQ(text_property(first, PX_PROP_TEXTB_TEXT), "G3");
}

TEST_F(LabelPoolTest, WithoutOpaqueBackgroundTheEntrysBackgroundIsErased)
{
    areaLabel(QStringLiteral("G1"));
    const PXHANDLE rectangle = background(1);
    settings.textBackground = false;
    hide_pooled_labels(pools, drawing);
    // Made visible by hand, because hiding has just erased it. The erased state seen afterwards
    // must therefore come from get_Atekst.
    pxEntErase(rectangle, PX_FALSE);
    areaLabel(QStringLiteral("G1"));
    EXPECT_TRUE(pxPropGetBool(rectangle, PX_PROP_ENT_ERASED));

    LabelPools fresh;
    get_Atekst(fresh, model, drawing, settings, 1, 0, QStringLiteral("G1"), QStringLiteral("0,175,0"), 0, 0, 0,
               PX_ALIGN_BC, 1);
    EXPECT_EQ(fresh.labellijst[1].Lid, 0); // none is made
}

TEST_F(LabelPoolTest, AForgottenPoolMakesNewEntities)
{
    const PXHANDLE label = areaLabel(QStringLiteral("G1"));
    get_pijl(pools, drawing);
    // Sets the stored ids and the highest entries to 0, so the next label is a new entity and
    // counting begins at 1 again.
    forget_pools(pools);
    EXPECT_EQ(pools.maxlabellijst, 0);
    EXPECT_EQ(pools.maxpijllijst, 0);
    EXPECT_EQ(pools.labellijst[1].Tid, 0);
    EXPECT_EQ(pools.labellijst[1].Lid, 0);
    EXPECT_NE(areaLabel(QStringLiteral("G1")), label);
    EXPECT_EQ(pools.maxlabellijst, 1);
}

TEST_F(LabelPoolTest, APooledEntityThatIsGoneIsMadeAgain)
{
    areaLabel(QStringLiteral("G1"));
    hide_pooled_labels(pools, drawing);
    // An id that no entity in the drawing has. The lookup fails, and the entry must get a new text
    // and its id instead of failing for good.
    pools.labellijst[1].Tid = 999999;
    const PXHANDLE label = areaLabel(QStringLiteral("G1"));
    ASSERT_NE(label, 0);
    EXPECT_EQ(pools.labellijst[1].Tid, pxPropGetInt(label, PX_PROP_ENT_ID));
}

TEST_F(LabelPoolTest, ArrowsArePooledFilledPolylines)
{
    const PXHANDLE arrow = get_pijl(pools, drawing);
    ASSERT_NE(arrow, 0);
    EXPECT_EQ(pxPropGetInt(arrow, PX_PROP_PLINE_NVER), 4);
    EXPECT_TRUE(pxPropGetBool(arrow, PX_PROP_PLINE_CLOSED));
    EXPECT_TRUE(pxPropGetBool(arrow, PX_PROP_PLINE_FILLED));
    EXPECT_EQ(pools.pijllijst.size(), 101u); // grown by 100
    EXPECT_EQ(pools.pijllijst[1], pxPropGetInt(arrow, PX_PROP_ENT_ID));

    // Erased by hand to show that handing out an arrow makes it visible again.
    pxEntErase(arrow, PX_TRUE);
    hide_pooled_labels(pools, drawing);
    EXPECT_EQ(get_pijl(pools, drawing), arrow);
    EXPECT_FALSE(pxPropGetBool(arrow, PX_PROP_ENT_ERASED));
    EXPECT_EQ(pools.maxpijllijst, 1);

    const PXHANDLE another = get_pijl(pools, drawing);
    // Both arrows are in use here, so neither is erased. After the next reset one is asked for,
    // and the second call erases just the other.
    erase_unused_arrows(pools, drawing);
    hide_pooled_labels(pools, drawing);
    get_pijl(pools, drawing);
    erase_unused_arrows(pools, drawing);
    EXPECT_FALSE(pxPropGetBool(arrow, PX_PROP_ENT_ERASED));
    EXPECT_TRUE(pxPropGetBool(another, PX_PROP_ENT_ERASED));
}

// The arrow's tip lies on the line end, its base one arrow length back.
TEST_F(LabelPoolTest, ArrowsAreOneFifthOfTheFontSizeLongButAtMostTheLengthOver2Point1)
{
    // The font size is 12, so an arrow is 2.4 long, unless the line is short: 3 / 2.1 = 1.43. In
    // the overview an arrow with its flag set is doubled to 4.8 and one without it has length 0.
    // That 4.8 is more than 10 / 2.1 = 4.76, so the limit does not cut the doubled length.
    const struct {
        double length;
        bool overview;
        bool over100;
        double arrow;
    } cases[] = {
        {3, false, false, 3 / 2.1},
        {10, false, false, 12 / 5.0},
        {10, true, true, 2 * 12 / 5.0},
        {10, true, false, 0},
    };
    for (const auto& c : cases) {
        LabelPools fresh;
        TVerbinding& connection = model.verbindingen[1];
        connection.px_X0 = 1;
        connection.px_Y0 = 2;
        // The shares 0.6 and 0.8 form a direction of length 1, so the line is exactly as long as
        // the case says while being neither level nor upright.
        connection.px_X1 = 1 + c.length * 0.6;
        connection.px_Y1 = 2 + c.length * 0.8;
        connection.LT100heen = c.over100;
        connection.LT100terug = c.over100;
        draw_pijlen(fresh, model, drawing, settings, c.overview, 1);
        const struct {
            PXHANDLE arrow;
            Tvertex end;
        } ends[] = {{connection.pxPijlIndexheen, {connection.px_X1, connection.px_Y1}},
                    {connection.pxPijlindexterug, {connection.px_X0, connection.px_Y0}}};
        // The first arrow has its tip at the line's second end and the other at its first end, so
        // they point opposite ways.
        for (const auto& end : ends) {
            ASSERT_NE(end.arrow, 0);
            // Corners 0 and 1 enclose the tip and corners 2 and 3 the base.
            const Tvertex tip = midpoint(vertex_of(end.arrow, 0), vertex_of(end.arrow, 1));
            const Tvertex base = midpoint(vertex_of(end.arrow, 2), vertex_of(end.arrow, 3));
            EXPECT_NEAR(tip.x, end.end.x, 1e-9);
            EXPECT_NEAR(tip.y, end.end.y, 1e-9);
            EXPECT_NEAR(std::hypot(tip.x - base.x, tip.y - base.y), c.arrow, 1e-9) << c.length;
        }
    }
}

TEST_F(LabelPoolTest, TheHeenArrowIsBlueOnTheLockedLayerAndTheTerugArrowOnTheFloorPlans)
{
    model.verbindingen[1].typeheen = QStringLiteral("enkele deur");
    draw_pijlen(pools, model, drawing, settings, false, 1);
    const PXHANDLE heen = model.verbindingen[1].pxPijlIndexheen;
    const PXHANDLE terug = model.verbindingen[1].pxPijlindexterug;
    EXPECT_EQ(text_property(heen, PX_PROP_ENT_COLOR), "50,50,255");
    EXPECT_EQ(text_property(heen, PX_PROP_ENT_LAYER), "tekenenlock");
    EXPECT_EQ(text_property(terug, PX_PROP_ENT_COLOR), "200");
    EXPECT_EQ(text_property(terug, PX_PROP_ENT_LAYER), "plattegronden");
    EXPECT_TRUE(pxPropGetBool(heen, PX_PROP_ENT_NOSNAP));
    EXPECT_TRUE(pxPropGetBool(terug, PX_PROP_ENT_NOSNAP));

    // Without this reset the second drawing would take two new arrows, and the handles kept above
    // would show the old state.
    hide_pooled_labels(pools, drawing);
    model.verbindingen[1].typeheen = kTypeTrap;
    draw_pijlen(pools, model, drawing, settings, false, 1);
    // For this connection type snapping is allowed again, so the setting has to be written on each
    // use; a reused arrow would otherwise keep the earlier one.
    EXPECT_FALSE(pxPropGetBool(heen, PX_PROP_ENT_NOSNAP));
    EXPECT_FALSE(pxPropGetBool(terug, PX_PROP_ENT_NOSNAP));
}

TEST_F(LabelPoolTest, AnExitGetsOnlyItsHeenArrow)
{
    model.verbindingen[1].uitgang = true;
    // A leftover value, to show that drawing an exit sets the field to 0 and does not merely skip
    // it.
    model.verbindingen[1].pxPijlindexterug = 12345;
    draw_pijlen(pools, model, drawing, settings, false, 1);
    EXPECT_EQ(pools.maxpijllijst, 1);
    const PXHANDLE heen = model.verbindingen[1].pxPijlIndexheen;
    ASSERT_NE(heen, 0);
    EXPECT_EQ(pxPropGetInt(heen, PX_PROP_ENT_ID), pools.pijllijst[1]);
    EXPECT_EQ(model.verbindingen[1].pxPijlindexterug, 0);
}

TEST_F(LabelPoolTest, AConnectionWithoutLengthGetsArrowsWithoutLength)
{
    // Both ends now lie at (0, 0). Dividing by the length to get a direction would give values
    // that are not numbers; the arrow must come out with its corners at x = 0 instead.
    model.verbindingen[1].px_X1 = 0;
    draw_pijlen(pools, model, drawing, settings, false, 1);
    const PXHANDLE heen = model.verbindingen[1].pxPijlIndexheen;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(std::isfinite(vertex_of(heen, i).x));
        EXPECT_DOUBLE_EQ(vertex_of(heen, i).x, 0);
    }
}

} // namespace
