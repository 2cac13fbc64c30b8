/*
 * Draws paths, lines and boxes on one page and samples the rendered pixels to see where the paint
 * went. The fixture sets a blue line, a red fill and white is left for bare paper, so a pixel's
 * colour tells which operation reached it. Each test draws first and then calls saved_page, which
 * saves, has qpdf check the file and renders it.
 */
#include "pdf_test_support.h"

namespace ravelin::pdf::test {
namespace {

constexpr double kDpi = 50;

class Shapes : public PdfTest {
protected:
    void SetUp() override
    {
        document_.SetMeasurementUnits(1);
        document_.InsertPages(1, 1);
        document_.SetLineColor(0, 0, 1);
        document_.SetFillColor(1, 0, 0);
        document_.SetLineWidth(3);
    }

    QImage saved_page()
    {
        EXPECT_TRUE(document_.SaveToFile(path("shapes.pdf")));
        EXPECT_EQ(run_program("qpdf", {"--check", path("shapes.pdf")}).exit_code, 0);
        return render_page(path("shapes.pdf"), 1, kDpi);
    }

    // Measures from the lower left corner of the page, even in a test that moves the document's
    // origin to the top left.
    static QRgb pixel_at(const QImage& page, double x_mm, double y_mm)
    {
        return page.pixel(int(x_mm * kDpi / 25.4), page.height() - 1 - int(y_mm * kDpi / 25.4));
    }

    PdfDocument document_;
};

// Inside and on the edge of a square path, per paint option.
struct PaintCase {
    // Option 0 outlines, 1 fills and 2 does both. With 1 the edge sample is expected in the fill
    // colour, as no line covers it.
    int option;
    QRgb inside;
    QRgb edge;
};

class PathPainting : public Shapes, public ::testing::WithParamInterface<PaintCase> {};

TEST_P(PathPainting, FillsAndOutlinesAsTheOptionSays)
{
    document_.StartPath(50, 50);
    document_.AddLineToPath(150, 50);
    document_.AddLineToPath(150, 150);
    document_.AddLineToPath(50, 150);
    document_.ClosePath();
    ASSERT_TRUE(document_.DrawPath(GetParam().option));
    const QImage page = saved_page();
    EXPECT_EQ(pixel_at(page, 100, 100), GetParam().inside);
    // The closing edge, which only ClosePath draws.
    EXPECT_EQ(pixel_at(page, 50, 100), GetParam().edge);
}

INSTANTIATE_TEST_SUITE_P(Cases, PathPainting,
                         ::testing::Values(PaintCase{0, qRgb(255, 255, 255), qRgb(0, 0, 255)},
                                           PaintCase{1, qRgb(255, 0, 0), qRgb(255, 0, 0)},
                                           PaintCase{2, qRgb(255, 0, 0), qRgb(0, 0, 255)}));

// Same square as above without ClosePath. The side at x = 50 was never drawn and stays white,
// while the side at x = 150 has its line.
TEST_F(Shapes, AnOpenPathOutlineLeavesTheClosingEdgeOut)
{
    document_.StartPath(50, 50);
    document_.AddLineToPath(150, 50);
    document_.AddLineToPath(150, 150);
    document_.AddLineToPath(50, 150);
    document_.DrawPath(0);
    const QImage page = saved_page();
    EXPECT_EQ(pixel_at(page, 50, 100), qRgb(255, 255, 255));
    EXPECT_EQ(pixel_at(page, 150, 100), qRgb(0, 0, 255));
}

TEST_F(Shapes, APathIsGoneOnceDrawn)
{
    document_.StartPath(50, 50);
    document_.AddLineToPath(150, 50);
    EXPECT_TRUE(document_.DrawPath(0));
    // The first DrawPath used up the path, so drawing, extending and closing all have nothing to
    // work on until another StartPath.
    EXPECT_FALSE(document_.DrawPath(0));
    EXPECT_FALSE(document_.AddLineToPath(10, 10));
    EXPECT_FALSE(document_.ClosePath());
    EXPECT_FALSE(document_.DrawPath(3));
}

TEST_F(Shapes, ALineHasTheLineColourAndWidth)
{
    // A 3 mm line centred on y = 100 covers 98.5 to 101.5 mm, so 101 is still blue and 103 is
    // paper.
    document_.DrawLine(20, 100, 180, 100);
    const QImage page = saved_page();
    EXPECT_EQ(pixel_at(page, 100, 100), qRgb(0, 0, 255));
    EXPECT_EQ(pixel_at(page, 100, 101), qRgb(0, 0, 255));
    EXPECT_EQ(pixel_at(page, 100, 103), qRgb(255, 255, 255));
}

TEST_F(Shapes, ARotatedBoxTurnsAboutItsLowerLeftCorner)
{
    // The turned box covers x 80 to 100 and y 100 to 160. The point (130, 110) would be red if the
    // angle were ignored, and (90, 90) if the box turned the wrong way about its corner or hung
    // below it.
    ASSERT_TRUE(document_.DrawRotatedBox(100, 100, 60, 20, 90, 1));
    const QImage page = saved_page();
    // Turned a quarter counter-clockwise: it now stands above the corner, to its left.
    EXPECT_EQ(pixel_at(page, 90, 130), qRgb(255, 0, 0));
    EXPECT_EQ(pixel_at(page, 130, 110), qRgb(255, 255, 255));
    EXPECT_EQ(pixel_at(page, 90, 90), qRgb(255, 255, 255));
}

TEST_F(Shapes, ABoxWithTheOriginTopLeftStillRisesFromItsLowerLeftCorner)
{
    document_.SetOrigin(1);
    // The box rises from 197 to 217 mm above the bottom edge, so 207 is its middle. A box that
    // hung down from the corner would cover 187 instead.
    document_.DrawRotatedBox(100, 100, 60, 20, 0, 1);
    const QImage page = saved_page();
    // 100 mm from the top of a 297 mm page is 197 mm from the bottom.
    EXPECT_EQ(pixel_at(page, 130, 207), qRgb(255, 0, 0));
    EXPECT_EQ(pixel_at(page, 130, 187), qRgb(255, 255, 255));
}

} // namespace
} // namespace ravelin::pdf::test
