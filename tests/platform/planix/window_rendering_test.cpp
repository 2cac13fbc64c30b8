// What the drawing window paints, probed at known pixels of a grabbed
// picture: colours of each entity kind and colour notation, widths,
// linetypes, fills, pictures, block references, hidden entities and the
// stacking order.
#include "window_fixture.h"

#include <QDir>

#include <cmath>
#include <numbers>

namespace {

QColor rgb(int r, int g, int b) { return QColor(r, g, b); }
// The colour of the background where nothing is painted, as long as a test does not set another
// one.
const QColor black = rgb(0, 0, 0);

// Counts exact matches, so a blended edge pixel does not count. bottom() and right() belong to the
// area, hence <=. Give the corners as top left and bottom right, which in drawing units means the
// larger y first: with swapped corners the area is empty and the count 0, and a check for "no ink"
// would pass without looking at a pixel.
int count_pixels(const QImage& image, const QRect& area, QColor colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == colour) ++count;
    return count;
}

}  // namespace

using RenderingTest = WindowTest;

struct ColourCase {
    const char* name;
    const char* text;
    QColor expected;
};

class ColourNotationTest : public WindowTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ColourNotationTest, a_line_is_drawn_in_its_colour_text)
{
    const PXHANDLE line = pxBlockAddLine(model, 10, 50, 90, 50);
    // Stops here when the text is refused, so that a notation that is not understood does not show
    // up as a wrong pixel.
    ASSERT_TRUE(pxPropPutStr(line, PX_PROP_ENT_COLOR, GetParam().text));
    EXPECT_EQ(colour_at(50, 50), GetParam().expected);
    // 40 pixels above the line: the colour must be on the line and not all over the window.
    EXPECT_EQ(colour_at(50, 60), black);
}

INSTANTIATE_TEST_SUITE_P(ThreeNotations, ColourNotationTest,
                         ::testing::Values(ColourCase{"components", "0,175,0", rgb(0, 175, 0)},
                                           ColourCase{"name", "cyan", rgb(0, 255, 255)},
                                           ColourCase{"palette_red", "1", rgb(255, 0, 0)},
                                           ColourCase{"palette_blue", "5", rgb(0, 0, 255)}),
                         [](const auto& info) { return std::string(info.param.name); });

// The line is given no colour of its own, so it shows the layer's. Moving it to the layer after it
// was made is enough.
TEST_F(RenderingTest, an_entity_by_layer_takes_the_colour_of_its_layer)
{
    const PXHANDLE layer = pxDrwAddLayer(drawing, "walls", "200,0,200", 0, 0);
    const PXHANDLE line = pxBlockAddLine(model, 10, 50, 90, 50);
    pxPropPutHandle(line, PX_PROP_ENT_LAYER, layer);
    EXPECT_EQ(colour_at(50, 50), rgb(200, 0, 200));
}

TEST_F(RenderingTest, entities_on_a_hidden_layer_are_not_drawn)
{
    // White on purpose: if the line were drawn it would stand out against the black background.
    const PXHANDLE layer = pxDrwAddLayer(drawing, "off", "255,255,255", 0, 0);
    pxPropPutBool(layer, PX_PROP_LAYER_VISIBLE, PX_FALSE);
    const PXHANDLE line = pxBlockAddLine(model, 10, 50, 90, 50);
    pxPropPutHandle(line, PX_PROP_ENT_LAYER, layer);
    EXPECT_EQ(colour_at(50, 50), black);
}

TEST_F(RenderingTest, the_background_is_the_drawing_background_colour)
{
    pxPropPutStr(drawing, PX_PROP_DRW_BKCOLOR, "0,0,120");
    // Probes an empty drawing, so the pixel shows the background itself. picture() redraws first,
    // which brings the new colour in.
    EXPECT_EQ(colour_at(50, 50), rgb(0, 0, 120));
}

TEST_F(RenderingTest, a_filled_polyline_is_filled_and_an_open_outline_is_not)
{
    // The last two arguments say closed and filled, in that order; the outline below is closed but
    // not filled.
    const PXHANDLE filled = pxBlockAddPolyline(model, PX_FIT_NONE, PX_TRUE, PX_TRUE);
    for (auto [x, y] : {std::pair{10, 10}, {40, 10}, {40, 40}, {10, 40}}) pxPlineAddVer(filled, 0, x, y);
    pxPropPutStr(filled, PX_PROP_ENT_COLOR, "255,0,0");
    const PXHANDLE outline = pxBlockAddPolyline(model, PX_FIT_NONE, PX_TRUE, PX_FALSE);
    for (auto [x, y] : {std::pair{60, 60}, {90, 60}, {90, 90}, {60, 90}}) pxPlineAddVer(outline, 0, x, y);
    pxPropPutStr(outline, PX_PROP_ENT_COLOR, "0,255,0");
    // One picture serves the four probes, as colour_at() would redraw and grab the window for each
    // of them.
    const QImage image = picture();
    EXPECT_EQ(image.pixelColor(pixel(25, 25)), rgb(255, 0, 0));
    EXPECT_EQ(image.pixelColor(pixel(75, 75)), black);
    EXPECT_EQ(image.pixelColor(pixel(75, 60)), rgb(0, 255, 0));  // its bottom edge
    // No vertex pair in the list gives this edge: it runs from the last vertex (60, 90) back to
    // the first (60, 60), because the polyline is closed.
    EXPECT_EQ(image.pixelColor(pixel(60, 75)), rgb(0, 255, 0));  // the closing edge
}

TEST_F(RenderingTest, a_bulge_bends_the_segment_into_an_arc)
{
    // A half circle above the chord from (30,50) to (70,50), radius 20.
    const PXHANDLE arc = pxBlockAddPolyline(model, PX_FIT_NONE, PX_FALSE, PX_FALSE);
    // The bulge sits on the vertex where its segment starts. It is the tangent of a quarter of the
    // arc's angle, so 1 is a half circle, and a positive one runs anticlockwise. From the right
    // end that leads over the top through (50, 70); with the two vertices swapped the arc would
    // pass through (50, 30).
    const PXHANDLE first = pxPlineAddVer(arc, 0, 70, 50);
    pxPlineAddVer(arc, 0, 30, 50);
    pxPropPutFloat(first, PX_PROP_VER_BULGE, 1.0);
    const QImage image = picture();
    EXPECT_EQ(image.pixelColor(pixel(50, 70)), rgb(255, 255, 255));
    EXPECT_EQ(image.pixelColor(pixel(50, 30)), black);
    EXPECT_EQ(image.pixelColor(pixel(50, 50)), black);  // no straight chord
}

TEST_F(RenderingTest, arcs_ellipses_and_circles_pass_through_their_points)
{
    pxBlockAddArc(model, 25, 25, 10, 0, std::numbers::pi / 2);  // first quarter
    const PXHANDLE circle = pxBlockAddCircle(model, 75, 25, 10, PX_TRUE);
    pxPropPutStr(circle, PX_PROP_ENT_COLOR, "255,0,0");
    // A sweep of 0 stands for the whole ellipse: its top at (50, 85) is a quarter turn away from
    // the start angle and still has to be painted.
    pxBlockAddEllipse(model, 50, 75, 20, 10, 0, 0, 0);
    const QImage image = picture();
    const QColor white = rgb(255, 255, 255);
    // The point at angle 0.7 lies inside the quarter from 0 to 1.57; it is about (32.6, 31.4).
    EXPECT_EQ(image.pixelColor(pixel(25 + 10 * std::cos(0.7), 25 + 10 * std::sin(0.7))), white);
    EXPECT_EQ(image.pixelColor(pixel(15, 25)), black);  // the far side of the arc
    EXPECT_EQ(image.pixelColor(pixel(75, 25)), rgb(255, 0, 0));
    // Looks at 3 x 3 pixels, since the curve may fall one pixel beside the computed point.
    EXPECT_GT(count_pixels(image, QRect(pixel(50, 85) - QPoint(1, 1), QSize(3, 3)), white), 0);  // its top
    EXPECT_EQ(image.pixelColor(pixel(50, 75)), black);
}

TEST_F(RenderingTest, a_rectangle_is_drawn_as_its_outline)
{
    // The first two numbers are the centre, so the sides are at x = 30 and 70 and at y = 40 and
    // 60. The probes take the middle of the bottom side, the middle of the left side, and the
    // empty inside.
    pxBlockAddRect(model, 50, 50, 40, 20, 0);
    const QImage image = picture();
    EXPECT_EQ(image.pixelColor(pixel(50, 40)), rgb(255, 255, 255));
    EXPECT_EQ(image.pixelColor(pixel(30, 50)), rgb(255, 255, 255));
    EXPECT_EQ(image.pixelColor(pixel(50, 50)), black);
}

TEST_F(RenderingTest, line_width_is_hundredths_of_a_drawing_unit)
{
    const PXHANDLE wide = pxBlockAddLine(model, 10, 30, 90, 30);
    pxPropPutInt(wide, PX_PROP_ENT_LINEWIDTH, 400);  // 4 units = 16 pixels
    pxBlockAddLine(model, 10, 70, 90, 70);
    const QImage image = picture();
    // The wide line covers 2 units on either side, from y = 28 to 32, so 31.5 is inside. The same
    // offset from the line without a width is 6 pixels away and stays black.
    EXPECT_EQ(image.pixelColor(pixel(50, 31.5)), rgb(255, 255, 255));
    EXPECT_EQ(image.pixelColor(pixel(50, 71.5)), black);
}

TEST_F(RenderingTest, a_dashed_linetype_leaves_gaps_along_the_line)
{
    // A positive number is a dash and a negative one a gap, in drawing units. The pattern repeats
    // after 10 units: 2.5 lies in the first dash, 7.5 in the gap, and 12.5 in the second dash,
    // which runs from 10 to 15.
    const PXHANDLE dashed = pxDrwAddLinetype(drawing, "dashed", "5,-5");
    const PXHANDLE line = pxBlockAddLine(model, 0, 50, 100, 50);
    pxPropPutHandle(line, PX_PROP_ENT_LINETYPE, dashed);
    const QImage image = picture();
    EXPECT_EQ(image.pixelColor(pixel(2.5, 50)), rgb(255, 255, 255));
    EXPECT_EQ(image.pixelColor(pixel(7.5, 50)), black);
    EXPECT_EQ(image.pixelColor(pixel(12.5, 50)), rgb(255, 255, 255));
}

TEST_F(RenderingTest, a_linetype_without_gaps_draws_a_solid_line)
{
    const PXHANDLE dashes = pxDrwAddLinetype(drawing, "dashes only", "1");
    const PXHANDLE line = pxBlockAddLine(model, 0, 50, 100, 50);
    pxPropPutHandle(line, PX_PROP_ENT_LINETYPE, dashes);
    const QImage image = picture();
    // One row of pixels from column 20 up to column 379. All 360 have to be white, so a single
    // missing pixel between two dashes fails the test.
    const QRect along(pixel(5, 50).x(), pixel(5, 50).y(), pixel(95, 50).x() - pixel(5, 50).x(), 1);
    EXPECT_EQ(count_pixels(image, along, rgb(255, 255, 255)), along.width());
}

// Compares areas and not single pixels, because the shape of the letters depends on the font. The
// letter H has no part below the baseline, so the area under the insertion point must be empty.
// The turned text has its own colour, which keeps the two counts apart.
TEST_F(RenderingTest, text_is_drawn_from_its_insertion_point_along_its_rotation)
{
    pxBlockAddText2(model, "HHHH", 20, 20, PX_ALIGN_BL, 10, 1, 0, 0);
    const PXHANDLE upright = pxBlockAddText2(model, "HHHH", 80, 50, PX_ALIGN_BL, 10, 1, std::numbers::pi / 2, 0);
    pxPropPutStr(upright, PX_PROP_ENT_COLOR, "255,0,0");
    const QImage image = picture();
    const QColor white = rgb(255, 255, 255);
    // Horizontal text: ink right of and above the insertion point, none below.
    EXPECT_GT(count_pixels(image, QRect(pixel(20, 28), pixel(40, 21)), white), 50);
    EXPECT_EQ(count_pixels(image, QRect(pixel(20, 18), pixel(40, 10)), white), 0);
    // Turned a quarter: ink above and left of the insertion point.
    EXPECT_GT(count_pixels(image, QRect(pixel(72, 70), pixel(79, 52)), rgb(255, 0, 0)), 50);
    EXPECT_EQ(count_pixels(image, QRect(pixel(81, 70), pixel(90, 52)), rgb(255, 0, 0)), 0);
}

TEST_F(RenderingTest, centred_text_lies_around_its_alignment_point)
{
    pxBlockAddTextWin2(model, "HHHH", 50, 50, PX_ALIGN_MC, 10, 1, 0, 0);
    // The width of the text is asked from the library, so the areas follow the font that is in
    // use.
    const double extent = pxPropGetFloat(pxBlockGetFirstEnt(model), PX_PROP_TEXT_EXTENT);
    const QImage image = picture();
    const QColor white = rgb(255, 255, 255);
    EXPECT_GT(count_pixels(image, QRect(pixel(50 - extent / 2, 54), pixel(49, 46)), white), 20);
    EXPECT_GT(count_pixels(image, QRect(pixel(51, 54), pixel(50 + extent / 2, 46)), white), 20);
    // Starts 2 units past the computed end, which leaves room for rounding.
    EXPECT_EQ(count_pixels(image, QRect(pixel(50 + extent / 2 + 2, 54), pixel(95, 46)), white), 0);
    EXPECT_EQ(count_pixels(image, QRect(pixel(30, 44), pixel(70, 30)), white), 0);
}

TEST_F(RenderingTest, a_width_factor_stretches_the_text)
{
    const PXHANDLE narrow = pxBlockAddText2(model, "HHHH", 10, 20, PX_ALIGN_BL, 10, 1, 0, 0);
    const PXHANDLE wide = pxBlockAddText2(model, "HHHH", 10, 60, PX_ALIGN_BL, 10, 2, 0, 0);
    const double extent = pxPropGetFloat(narrow, PX_PROP_TEXT_EXTENT);
    ASSERT_NEAR(pxPropGetFloat(wide, PX_PROP_TEXT_EXTENT), 2 * extent, 0.01 * extent);
    const QImage image = picture();
    const QColor white = rgb(255, 255, 255);
    // A column between the two ends: the narrow text stops at 10 + extent, the wide one at 10 + 2
    // * extent. In the 10 units after this point the first has no ink and the second has.
    const double beyond = 10 + extent * 1.2;
    EXPECT_EQ(count_pixels(image, QRect(pixel(beyond, 28), pixel(beyond + 10, 20)), white), 0);
    EXPECT_GT(count_pixels(image, QRect(pixel(beyond, 68), pixel(beyond + 10, 60)), white), 20);
}

TEST_F(RenderingTest, a_picture_fills_its_reference_rectangle)
{
    QDir().mkpath(PLANIX_TEST_FILES);
    const QString file = QString(PLANIX_TEST_FILES) + "/orange.png";
    QImage orange(8, 4, QImage::Format_RGB32);
    orange.fill(rgb(255, 128, 0));
    ASSERT_TRUE(orange.save(file));
    const PXHANDLE image = pxDrwAddImage(drawing, "orange", file.toUtf8().constData());
    // The rectangle runs from (20, 20) to (60, 40), so the 8 x 4 picture is enlarged to 160 x 80
    // pixels. (58, 38) lies close to the far corner and shows that the picture is stretched over
    // the whole rectangle and not drawn at its own size.
    pxBlockAddImageRef(model, image, 20, 20, 40, 20);
    const QImage shown = picture();
    EXPECT_EQ(shown.pixelColor(pixel(40, 30)), rgb(255, 128, 0));
    EXPECT_EQ(shown.pixelColor(pixel(58, 38)), rgb(255, 128, 0));
    EXPECT_EQ(shown.pixelColor(pixel(65, 30)), black);
    EXPECT_EQ(shown.pixelColor(pixel(40, 45)), black);
}

TEST_F(RenderingTest, a_block_reference_draws_its_block_moved_and_in_its_colour_by_block)
{
    const PXHANDLE block = pxDrwAddBlock(drawing, "dot", 0, 0);
    const PXHANDLE disc = pxBlockAddCircle(block, 0, 0, 5, PX_TRUE);
    // ByBlock leaves the colour to the reference, which sets blue below.
    pxPropPutStr(disc, PX_PROP_ENT_COLOR, "ByBlock");
    const PXHANDLE reference = pxBlockAddBlockRef(model, block, 60, 40, 2, 0);
    pxPropPutStr(reference, PX_PROP_ENT_COLOR, "0,0,255");
    const QImage image = picture();
    EXPECT_EQ(image.pixelColor(pixel(60, 40)), rgb(0, 0, 255));
    // 8 units from the centre: outside the disc's own radius of 5, inside the doubled radius of
    // 10.
    EXPECT_EQ(image.pixelColor(pixel(68, 40)), rgb(0, 0, 255));  // scaled by 2
    EXPECT_EQ(image.pixelColor(pixel(0.5, 0.5)), black);         // not at the block's own place
}

TEST_F(RenderingTest, a_wipeout_hides_what_lies_below_it)
{
    pxBlockAddLine(model, 10, 50, 90, 50);
    // Added after the line, so it lies above it. It covers x = 40 to 60; at x = 20 the line must
    // still show, which proves that the wipeout hides no more than its own area.
    const PXHANDLE wipeout = pxBlockAddPolyline(model, PX_FIT_NONE, PX_TRUE, PX_FALSE);
    for (auto [x, y] : {std::pair{40, 40}, {60, 40}, {60, 60}, {40, 60}}) pxPlineAddVer(wipeout, 0, x, y);
    pxPropPutBool(wipeout, PX_PROP_PLINE_WIPEOUT, PX_TRUE);
    const QImage image = picture();
    EXPECT_EQ(image.pixelColor(pixel(50, 50)), black);
    EXPECT_EQ(image.pixelColor(pixel(20, 50)), rgb(255, 255, 255));
}

TEST_F(RenderingTest, hidden_and_erased_entities_are_not_drawn)
{
    const PXHANDLE hidden = pxBlockAddLine(model, 10, 30, 90, 30);
    const PXHANDLE erased = pxBlockAddLine(model, 10, 70, 90, 70);
    pxPropPutBool(hidden, PX_PROP_ENT_HIDDEN, PX_TRUE);
    // Hiding and erasing are separate flags, set through different calls. Each is tried on a line
    // of its own, far enough apart for one not to cover for the other.
    pxEntErase(erased, PX_TRUE);
    const QImage image = picture();
    EXPECT_EQ(image.pixelColor(pixel(50, 30)), black);
    EXPECT_EQ(image.pixelColor(pixel(50, 70)), black);
}

TEST_F(RenderingTest, the_entity_on_top_of_the_stack_is_seen)
{
    // The squares cover the same area, so the pixel at (50, 50) shows which one is painted last.
    auto square = [this](const char* colour) {
        const PXHANDLE p = pxBlockAddPolyline(model, PX_FIT_NONE, PX_TRUE, PX_TRUE);
        for (auto [x, y] : {std::pair{30, 30}, {70, 30}, {70, 70}, {30, 70}}) pxPlineAddVer(p, 0, x, y);
        pxPropPutStr(p, PX_PROP_ENT_COLOR, colour);
        return p;
    };
    const PXHANDLE red = square("255,0,0");
    square("0,255,0");
    EXPECT_EQ(colour_at(50, 50), rgb(0, 255, 0));
    pxEntToTop(red);
    EXPECT_EQ(colour_at(50, 50), rgb(255, 0, 0));
}

TEST_F(RenderingTest, zooming_to_a_rectangle_shows_it_across_the_window)
{
    pxBlockAddLine(model, 1000, 1000, 1010, 1000);
    // The line lies far outside the first view, so the whole window must be without white.
    EXPECT_EQ(count_pixels(picture(), widget->rect(), rgb(255, 255, 255)), 0);
    // 10 units across 400 pixels is 40 pixels per unit, and y = 1000 is halfway up, so the line
    // fills row 200. The probes use raw pixels, because pixel() holds for the view of 0 to 100
    // alone.
    ASSERT_TRUE(pxWndZoomRect(window, 1000, 995, 1010, 1005));
    const QImage image = picture();
    EXPECT_EQ(image.pixelColor(200, 200), rgb(255, 255, 255));
    EXPECT_EQ(image.pixelColor(10, 200), rgb(255, 255, 255));
}

TEST_F(RenderingTest, a_construction_line_crosses_the_whole_window_and_a_point_shows_as_a_dot)
{
    pxBlockAddXline(model, 50, 50, 0, 0);
    pxBlockAddPoint(model, 25, 80);
    const QImage image = picture();
    // Columns 1 and 398 are next to the window's edges. The line was given just the point (50, 50)
    // and its direction, so reaching both edges shows that it has no ends.
    EXPECT_EQ(image.pixelColor(1, pixel(0, 50).y()), rgb(255, 255, 255));
    EXPECT_EQ(image.pixelColor(398, pixel(0, 50).y()), rgb(255, 255, 255));
    EXPECT_EQ(image.pixelColor(pixel(25, 80)), rgb(255, 255, 255));
    // 8 pixels below the point; the dot must be smaller than that.
    EXPECT_EQ(image.pixelColor(pixel(25, 78)), black);
}

TEST_F(RenderingTest, the_lines_of_a_multiline_text_stack_downwards)
{
    // In the C++ string "\\P" is the two characters \P, the mark for a new line in a multiline
    // text. With the top left alignment the text hangs down from y = 80, so the second line has
    // the smaller y.
    pxBlockAddMText(model, "HHH\\PHHH", 10, 80, 60, PX_ALIGN_TL, 0, 8, 1);
    const QImage image = picture();
    const QColor white = rgb(255, 255, 255);
    EXPECT_GT(count_pixels(image, QRect(pixel(10, 79), pixel(40, 73)), white), 20);  // first line
    EXPECT_GT(count_pixels(image, QRect(pixel(10, 66), pixel(40, 60)), white), 20);  // second line
    EXPECT_EQ(count_pixels(image, QRect(pixel(10, 55), pixel(40, 40)), white), 0);
}

// A ByLayer entity in a block has two layers to choose from, its own and that of the reference. On
// layer zero it takes the colour of the reference's layer; on another layer it keeps that one's.
struct BlockLayerCase {
    const char* name;
    bool on_layer_zero;  // else on a layer of its own
    QColor expected;
};

class BlockLayerTest : public WindowTest, public ::testing::WithParamInterface<BlockLayerCase> {};

TEST_P(BlockLayerTest, an_entity_by_layer_in_a_block_is_drawn_on_the_reference_layer_only_from_layer_zero)
{
    const PXHANDLE walls = pxDrwAddLayer(drawing, "walls", "200,0,200", 0, 0);
    const PXHANDLE own = pxDrwAddLayer(drawing, "own", "0,200,0", 0, 0);
    const PXHANDLE block = pxDrwAddBlock(drawing, "bar", 0, 0);
    const PXHANDLE line = pxBlockAddLine(block, 0, 0, 40, 0);
    // Without this call the line stays on the layer it was made on, which is the layer zero case.
    if (!GetParam().on_layer_zero) pxPropPutHandle(line, PX_PROP_ENT_LAYER, own);
    // The line of 40 units starts at (30, 50), so (50, 50) is its middle.
    const PXHANDLE reference = pxBlockAddBlockRef(model, block, 30, 50, 1, 0);
    pxPropPutHandle(reference, PX_PROP_ENT_LAYER, walls);
    EXPECT_EQ(colour_at(50, 50), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Layers, BlockLayerTest,
                         ::testing::Values(BlockLayerCase{"layer_zero", true, rgb(200, 0, 200)},
                                           BlockLayerCase{"own_layer", false, rgb(0, 200, 0)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderingTest, the_style_width_factor_stretches_the_drawn_text_to_the_extent)
{
    const PXHANDLE plain = pxBlockAddText2(model, "HHHH", 10, 20, PX_ALIGN_BL, 10, 1, 0, 0);
    // Both texts get an Arial style, so the style's width factor is the one thing that differs.
    // The extents are read after the style has been set, since they depend on it.
    pxPropPutHandle(plain, PX_PROP_TEXT_STYLE, pxDrwAddTextStyle(drawing, "Plain", "Arial"));
    const double extent = pxPropGetFloat(plain, PX_PROP_TEXT_EXTENT);
    const PXHANDLE wide = pxDrwAddTextStyle(drawing, "Wide", "Arial");
    pxPropPutFloat(wide, PX_PROP_STYLE_WIDTH, 2);
    const PXHANDLE stretched = pxBlockAddText2(model, "HHHH", 10, 60, PX_ALIGN_BL, 10, 1, 0, 0);
    pxPropPutHandle(stretched, PX_PROP_TEXT_STYLE, wide);
    ASSERT_NEAR(pxPropGetFloat(stretched, PX_PROP_TEXT_EXTENT), 2 * extent, 0.01 * extent);
    const QImage image = picture();
    const QColor white = rgb(255, 255, 255);
    // As in the test of the text's own width factor: past the end of the plain text, well inside
    // the stretched one.
    const double beyond = 10 + extent * 1.2;
    EXPECT_EQ(count_pixels(image, QRect(pixel(beyond, 28), pixel(beyond + 10, 20)), white), 0);
    EXPECT_GT(count_pixels(image, QRect(pixel(beyond, 68), pixel(beyond + 10, 60)), white), 20);
}

namespace {

// The mean column of the pixels of a colour in a band of rows.
double mean_column(const QImage& image, int top, int bottom, QColor colour)
{
    double sum = 0;
    int count = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour) sum += x, ++count;
    // A column is 0 or more, so -1 cannot be mistaken for a result. The caller has to check for it
    // before taking a difference.
    return count ? sum / count : -1;
}

}  // namespace

TEST_F(RenderingTest, the_style_oblique_angle_leans_the_letters)
{
    const PXHANDLE leaning = pxDrwAddTextStyle(drawing, "Leaning", "Arial");
    pxPropPutFloat(leaning, PX_PROP_STYLE_OBLIQUE, std::numbers::pi / 6);
    const PXHANDLE text = pxBlockAddText2(model, "I", 40, 40, PX_ALIGN_BL, 20, 1, 0, 0);
    pxPropPutHandle(text, PX_PROP_TEXT_STYLE, leaning);
    const QImage image = picture();
    const QColor white = rgb(255, 255, 255);
    // A capital I about 14 units high leans 14 * tan 30 degrees, about 8 units, to the right.
    const double top = mean_column(image, pixel(0, 53).y(), pixel(0, 52).y(), white);
    // The bands lie about 12.5 and 0.75 units above the baseline at y = 40. Over those 11.75 units
    // an angle of 30 degrees gives a shift of about 6.8 units, or 27 pixels; the test asks for
    // more than 5 units, or 20 pixels.
    const double bottom = mean_column(image, pixel(0, 41).y(), pixel(0, 40.5).y(), white);
    ASSERT_GE(top, 0);
    ASSERT_GE(bottom, 0);
    EXPECT_GT(top - bottom, 4 * 5);
}

// The rectangles count y upwards, so their top() is the lower edge in the drawing.
// MirroredTextTest turns them over when it converts them to pixels.
struct MirrorCase {
    const char* name;
    double sx, sy;
    QRect inked;  // in drawing units from the insertion point (60, 50)
    QRect blank;
};

class MirroredTextTest : public WindowTest, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(MirroredTextTest, a_text_in_a_mirrored_block_reference_is_mirrored_with_it)
{
    const PXHANDLE block = pxDrwAddBlock(drawing, "label", 0, 0);
    pxBlockAddText2(block, "HHHH", 0, 0, PX_ALIGN_BL, 10, 1, 0, 0);
    pxBlockAddBlockRef(model, block, 60, 50, GetParam().sx, 0);
    // The text is in the block and not in the model, so the reference is the model's first entity.
    const PXHANDLE reference = pxBlockGetFirstEnt(model);
    // The y scale is set apart from the scale given at insertion, which is what makes mirroring in
    // one direction possible.
    pxPropPutFloat(reference, PX_PROP_INSERT_SY, GetParam().sy);
    const QImage image = picture();
    const QColor white = rgb(255, 255, 255);
    auto area = [](const QRect& r) {
        // For "in_x" the offsets -20..-1 and 1..8 become the corners pixel(40, 58) and pixel(59,
        // 51). Taking bottom() first puts the higher edge first, as count_pixels needs.
        return QRect(pixel(60 + r.left(), 50 + r.bottom()), pixel(60 + r.right(), 50 + r.top()));
    };
    EXPECT_GT(count_pixels(image, area(GetParam().inked), white), 50);
    EXPECT_EQ(count_pixels(image, area(GetParam().blank), white), 0);
}

// Mirrored in x the letters run to the left of the insertion point; mirrored in y they hang below
// it. The blank area lies where the text would be if the y scale had the other sign.
INSTANTIATE_TEST_SUITE_P(
    Mirrors, MirroredTextTest,
    ::testing::Values(
        MirrorCase{"in_x", -1, 1, QRect(QPoint(-20, 1), QPoint(-1, 8)), QRect(QPoint(-20, -9), QPoint(-1, -2))},
        MirrorCase{"in_y", 1, -1, QRect(QPoint(1, -8), QPoint(20, -1)), QRect(QPoint(1, 2), QPoint(20, 9))}),
    [](const auto& info) { return std::string(info.param.name); });

// The widths of a vertex belong to the segment that starts there. The last vertex of an open
// polyline starts none, so the cases give it 0.
struct WidthCase {
    const char* name;
    std::vector<std::tuple<double, double, double, double>> vertices;  // x, y, start width, end width
    std::vector<QPointF> inked;
    std::vector<QPointF> blank;
};

class PolylineWidthTest : public WindowTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(PolylineWidthTest, each_polyline_segment_runs_from_its_start_width_to_its_end_width)
{
    const PXHANDLE polyline = pxBlockAddPolyline(model, PX_FIT_NONE, PX_FALSE, PX_FALSE);
    // For "tapered" the width at x is 20 * (x - 10) / 80. At x = 80 that is 8.75 units to either
    // side, so (80, 57) is inside; at x = 20 it is 1.25, so (20, 57) and (20, 43) are outside. For
    // "two_widths" the upright segment covers x = 45 to 55.
    for (const auto& [x, y, w0, w1] : GetParam().vertices) {
        const PXHANDLE vertex = pxPlineAddVer(polyline, 0, x, y);
        pxPropPutFloat(vertex, PX_PROP_VER_WIDTH0, w0);
        pxPropPutFloat(vertex, PX_PROP_VER_WIDTH1, w1);
    }
    const QImage image = picture();
    for (const QPointF& p : GetParam().inked)
        EXPECT_EQ(image.pixelColor(pixel(p.x(), p.y())), rgb(255, 255, 255)) << p.x() << ", " << p.y();
    for (const QPointF& p : GetParam().blank)
        EXPECT_EQ(image.pixelColor(pixel(p.x(), p.y())), black) << p.x() << ", " << p.y();
}

INSTANTIATE_TEST_SUITE_P(
    Widths, PolylineWidthTest,
    ::testing::Values(
        // From 0 to 20 units wide: 17.5 wide near its end, 2.5 near its start.
        WidthCase{"tapered", {{10, 50, 0, 20}, {90, 50, 0, 0}}, {{80, 57}, {20, 50}}, {{20, 57}, {20, 43}}},
        // A narrow segment of 2 units, then a wide one of 10.
        WidthCase{"two_widths", {{10, 30, 2, 2}, {50, 30, 10, 10}, {50, 90, 0, 0}}, {{50.5, 70}, {54, 70}, {30, 30}},
                  {{30, 33}, {30, 27}}}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// Whether the colour is among the 3 x 3 pixels around a pixel: curves are
// drawn as chords within half a pixel.
bool ink_near(const QImage& image, QPoint at, QColor colour)
{
    // The area is centred on the pixel, reaching one to each side. For a check that there is no
    // ink this is the stricter form, as nine pixels have to be free of it.
    return count_pixels(image, QRect(at - QPoint(1, 1), QSize(3, 3)), colour) > 0;
}

}  // namespace

TEST_F(RenderingTest, a_fitted_polyline_is_a_smooth_curve_that_its_vertices_steer)
{
    const PXHANDLE fitted = pxBlockAddPolyline(model, PX_FIT_QUADRATIC, PX_FALSE, PX_FALSE);
    for (auto [x, y] : {std::pair{10, 10}, {50, 90}, {90, 10}}) pxPlineAddVer(fitted, 0, x, y);
    const QImage image = picture();
    const QColor white = rgb(255, 255, 255);
    // With three vertices the curve is one quadratic piece. Halfway, y = 10 / 4 + 90 / 2 + 10 / 4
    // = 50. A quarter along, the weights 9/16, 6/16 and 1/16 give the point (30, 40) that is
    // checked next.
    EXPECT_TRUE(ink_near(image, pixel(50, 50), white));  // halfway between the ends and the middle vertex
    EXPECT_TRUE(ink_near(image, pixel(30, 40), white));
    EXPECT_FALSE(ink_near(image, pixel(30, 50), white));  // where the straight edge would run
    EXPECT_FALSE(ink_near(image, pixel(50, 88), white));  // the middle vertex is not reached
}

TEST_F(RenderingTest, a_rotated_picture_turns_about_its_insertion_point)
{
    // Makes the folder when it is missing, so the test does not depend on another one having run
    // before it.
    QDir().mkpath(PLANIX_TEST_FILES);
    const QString file = QString(PLANIX_TEST_FILES) + "/orange_turned.png";
    QImage orange(8, 4, QImage::Format_RGB32);
    orange.fill(rgb(255, 128, 0));
    ASSERT_TRUE(orange.save(file));
    const PXHANDLE image = pxDrwAddImage(drawing, "orange", file.toUtf8().constData());
    const PXHANDLE reference = pxBlockAddImageRef(model, image, 50, 50, 40, 20);
    // A quarter turn about (50, 50) takes the rectangle from x = 50..90, y = 50..70 to x = 30..50,
    // y = 50..90. (40, 70) is its new centre, and (70, 60) was its centre before the turn.
    pxPropPutFloat(reference, PX_PROP_IMAGEREF_ROT, std::numbers::pi / 2);
    const QImage shown = picture();
    EXPECT_EQ(shown.pixelColor(pixel(40, 70)), rgb(255, 128, 0));  // turned a quarter anticlockwise
    EXPECT_EQ(shown.pixelColor(pixel(32, 88)), rgb(255, 128, 0));
    EXPECT_EQ(shown.pixelColor(pixel(70, 60)), black);  // where it would lie unturned
}

// Run by the "scaled_" tests on a screen scaled to 200 % (QT_SCALE_FACTOR=2):
// a drawing enlarged from window pixels is made of 2 x 2 blocks of equal
// pixels; one painted at the screen's pixels steps a slanted line at each of them.
TEST_F(RenderingTest, on_a_scaled_screen_the_drawing_is_painted_at_the_screens_own_pixels)
{
    // At another scale a window pixel need not be 2 x 2 screen pixels, so the test is skipped
    // rather than failed.
    if (qEnvironmentVariable("QT_SCALE_FACTOR") != QStringLiteral("2"))
        GTEST_SKIP() << "needs a screen scaled to 200 %, as the scaled_ tests have";
    ASSERT_EQ(widget->devicePixelRatioF(), 2.0);
    pxBlockAddLine(model, 10, 10, 90, 37);
    const QImage image = picture();
    // The grabbed picture is in screen pixels, twice the 400 of the window in both directions.
    ASSERT_EQ(image.size(), QSize(800, 800));
    int mixedBlocks = 0;
    // Steps by 2 so that each block begins on a window pixel. One block with differing pixels is
    // enough, since an enlarged drawing has none.
    for (int y = 0; y + 1 < image.height(); y += 2) {
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb first = image.pixel(x, y);
            if (image.pixel(x + 1, y) != first || image.pixel(x, y + 1) != first || image.pixel(x + 1, y + 1) != first)
                ++mixedBlocks;
        }
    }
    EXPECT_GT(mixedBlocks, 0);
}

// Angles are in radians, and a negative sweep runs clockwise: from the top (50, 65) with a sweep
// of minus a quarter turn the arc ends at (80, 50). In the turned case the start (80, 50) moves to
// (50, 80), the arc goes through (35, 50) to (50, 20), and (65, 50) on the other side must stay
// empty.
struct EllipseArcCase {
    const char* name;
    double rotation, start, sweep;
    std::vector<QPointF> on;  // points of the arc
    std::vector<QPointF> off;  // points of the rest of the ellipse
};

class EllipseArcTest : public WindowTest, public ::testing::WithParamInterface<EllipseArcCase> {};

TEST_P(EllipseArcTest, an_ellipse_arc_runs_from_its_start_through_its_sweep)
{
    const EllipseArcCase& c = GetParam();
    pxBlockAddEllipse(model, 50, 50, 30, 15, c.rotation, c.start, c.sweep);
    const QImage image = picture();
    const QColor white = rgb(255, 255, 255);
    for (const QPointF& p : c.on) EXPECT_TRUE(ink_near(image, pixel(p.x(), p.y()), white)) << p.x() << ", " << p.y();
    // The points of the rest guard against an arc drawn as the whole ellipse or in the wrong
    // direction, either of which could still pass through the points in on.
    for (const QPointF& p : c.off) EXPECT_FALSE(ink_near(image, pixel(p.x(), p.y()), white)) << p.x() << ", " << p.y();
}

// Ellipse points at parameter a: (50 + 30 cos a, 50 + 15 sin a), turned by the rotation.
INSTANTIATE_TEST_SUITE_P(
    Arcs, EllipseArcTest,
    ::testing::Values(
        EllipseArcCase{"first_quarter", 0, 0, std::numbers::pi / 2,
                       {{50 + 30 * std::cos(0.7), 50 + 15 * std::sin(0.7)}},
                       {{20, 50}, {50, 35}, {50 + 30 * std::cos(2.4), 50 + 15 * std::sin(2.4)}}},
        EllipseArcCase{"clockwise_from_the_top", 0, std::numbers::pi / 2, -std::numbers::pi / 2, {{80, 50}, {50, 65}},
                       {{20, 50}, {50, 35}}},
        EllipseArcCase{"turned_a_quarter", std::numbers::pi / 2, 0, std::numbers::pi, {{50, 80}, {35, 50}, {50, 20}},
                       {{65, 50}}}),
    [](const auto& info) { return std::string(info.param.name); });
