/*
 * Checks optional content layers from drawing to rendered pixels. The fixture creates the layers
 * and a landscape A4 page; tests draw coloured boxes into layers, save, render with some layers
 * switched, and look at the colour inside a box. A layer is given to the current content stream,
 * so the stream has to be made or selected first. White at a sampled point means that nothing
 * visible was painted there.
 */
#include "pdf_test_support.h"

namespace ravelin::pdf::test {
namespace {

// Shared by the renderer and pixel_at(), which must agree for a position in mm to hit the right
// pixel.
constexpr double kDpi = 50;

// A figure page as the report builds it: a base stream, floor plan and
// labels layers, and one layer per time step with a box of its own colour.
class LayeredPage : public PdfTest {
protected:
    void SetUp() override
    {
        document_.SetMeasurementUnits(1);
        plattegrond_ = document_.NewOptionalContentGroup("Plattegrond");
        document_.SetOptionalContentGroupVisible(plattegrond_, false);
        labels_ = document_.NewOptionalContentGroup("Labels");
        // The steps are half a minute apart, 0.0, 0.5 and 1.0 min, and only the first is visible
        // by default.
        for (int step = 0; step < 3; ++step) {
            steps_.push_back(document_.NewOptionalContentGroup(QString("tijd: %1 min").arg(step / 2.0, 0, 'f', 1)));
            document_.SetOptionalContentGroupVisible(steps_.back(), step == 0);
        }
        document_.InsertPages(1, 1);
        document_.SetPageSize("A4 Landscape");
    }

    void box_in_layer(int group, double left, double red, double green, double blue)
    {
        // Each box gets a new stream, because a layer applies to a stream's whole content and
        // would take in earlier drawing.
        document_.NewContentStream();
        document_.SetContentStreamOptional(group);
        document_.SetFillColor(red, green, blue);
        // With left at 100 the box covers 100 to 140 mm across and 50 to 90 mm up, so (120, 70) is
        // its middle.
        document_.DrawRotatedBox(left, 50, 40, 40, 0, 1);
    }

    QRgb pixel_at(const QImage& page, double x_mm, double y_mm) const
    {
        // Image rows count from the top and page positions from the bottom, hence the flip. For
        // (120, 70) this gives column 236 and the row 137 above the last.
        return page.pixel(int(x_mm * kDpi / 25.4), page.height() - 1 - int(y_mm * kDpi / 25.4));
    }

    PdfDocument document_;
    int plattegrond_ = 0;
    int labels_ = 0;
    std::vector<int> steps_;
};

TEST_F(LayeredPage, LayersExistWithTheirDefaultVisibility)
{
    ASSERT_TRUE(document_.SaveToFile(path("layers.pdf")));
    const QMap<QString, bool> layers = default_layers(path("layers.pdf"));
    const QMap<QString, bool> expected{{"Plattegrond", false}, {"Labels", true}, {"tijd: 0.0 min", true},
                                       {"tijd: 0.5 min", false}, {"tijd: 1.0 min", false}};
    EXPECT_EQ(layers, expected);
}

TEST_F(LayeredPage, SwitchingALayerOnShowsItsContent)
{
    box_in_layer(steps_[1], 100, 1, 0, 0);
    ASSERT_TRUE(document_.SaveToFile(path("step.pdf")));
    const QImage hidden = render_page(path("step.pdf"), 1, kDpi);
    const QImage shown = render_page(path("step.pdf"), 1, kDpi, {{"tijd: 0.5 min", true}});
    EXPECT_EQ(pixel_at(hidden, 120, 70), qRgb(255, 255, 255));
    EXPECT_EQ(pixel_at(shown, 120, 70), qRgb(255, 0, 0));
}

TEST_F(LayeredPage, SwitchingAVisibleLayerOffHidesItsContent)
{
    box_in_layer(steps_[0], 100, 0, 0, 1);
    ASSERT_TRUE(document_.SaveToFile(path("off.pdf")));
    EXPECT_EQ(pixel_at(render_page(path("off.pdf"), 1, kDpi), 120, 70), qRgb(0, 0, 255));
    EXPECT_EQ(pixel_at(render_page(path("off.pdf"), 1, kDpi, {{"tijd: 0.0 min", false}}), 120, 70),
              qRgb(255, 255, 255));
}

TEST_F(LayeredPage, ContentOutsideLayersAlwaysShows)
{
    document_.SetFillColor(0, 1, 0);
    // Without a NewContentStream() call this goes to the stream the page starts with, which has no
    // layer.
    document_.DrawRotatedBox(10, 50, 40, 40, 0, 1);
    box_in_layer(labels_, 100, 0, 0, 1);
    ASSERT_TRUE(document_.SaveToFile(path("base.pdf")));
    const QImage all_off = render_page(path("base.pdf"), 1, kDpi,
                                       {{"Labels", false}, {"tijd: 0.0 min", false}});
    EXPECT_EQ(pixel_at(all_off, 30, 70), qRgb(0, 255, 0));
    EXPECT_EQ(pixel_at(all_off, 120, 70), qRgb(255, 255, 255));
}

TEST_F(LayeredPage, LaterStreamsPaintOverEarlierOnes)
{
    box_in_layer(steps_[0], 100, 1, 0, 0);
    box_in_layer(steps_[1], 110, 0, 0, 1);
    ASSERT_TRUE(document_.SaveToFile(path("order.pdf")));
    const QImage both = render_page(path("order.pdf"), 1, kDpi, {{"tijd: 0.5 min", true}});
    // The boxes overlap from 110 to 140 mm; 105 lies in the red one only, 120 in both.
    EXPECT_EQ(pixel_at(both, 105, 70), qRgb(255, 0, 0));
    EXPECT_EQ(pixel_at(both, 120, 70), qRgb(0, 0, 255));
}

TEST_F(LayeredPage, PdftoppmShowsOnlyTheLayersVisibleByDefault)
{
    box_in_layer(plattegrond_, 10, 0, 0, 0);
    box_in_layer(steps_[0], 100, 0, 0, 0);
    ASSERT_TRUE(document_.SaveToFile(path("default.pdf")));
    // The 50 must equal kDpi, as pixel_at() converts with it; -singlefile makes pdftoppm write
    // default.png without a page number.
    ASSERT_EQ(run_program("pdftoppm", {"-r", "50", "-png", "-singlefile", path("default.pdf"), path("default")}).exit_code, 0);
    const QImage page(path("default.png"));
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(pixel_at(page, 30, 70), qRgb(255, 255, 255));
    EXPECT_EQ(pixel_at(page, 120, 70), qRgb(0, 0, 0));
}

TEST_F(LayeredPage, DrawingReturnsToAnEarlierStreamWhenSelected)
{
    const int first = document_.NewContentStream();
    document_.SetContentStreamOptional(steps_[1]);
    document_.NewContentStream();
    ASSERT_TRUE(document_.SelectContentStream(first));
    document_.SetFillColor(1, 0, 0);
    document_.DrawRotatedBox(100, 50, 40, 40, 0, 1);
    ASSERT_TRUE(document_.SaveToFile(path("select.pdf")));
    // White fits a box on the hidden first stream; on the newer stream, which has no layer, it
    // would show red.
    EXPECT_EQ(pixel_at(render_page(path("select.pdf"), 1, kDpi), 120, 70), qRgb(255, 255, 255));
}

TEST_F(LayeredPage, UnknownLayersAndStreamsAreRefused)
{
    EXPECT_FALSE(document_.SetContentStreamOptional(99));
    EXPECT_FALSE(document_.SetOptionalContentGroupVisible(0, true));
    // A page starts with stream 1, so 2 exists only after the next NewContentStream().
    EXPECT_FALSE(document_.SelectContentStream(2));
    EXPECT_EQ(document_.NewContentStream(), 2);
    EXPECT_TRUE(document_.SelectContentStream(2));
}

} // namespace
} // namespace ravelin::pdf::test
