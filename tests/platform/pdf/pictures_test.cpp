/*
 * Adds picture files to a one-page document, draws them in millimetre rectangles, and checks the
 * result by sampling single pixels of the rendered page. The fixture writes the test pictures into
 * a temporary directory and keeps one document per test. Its saved_page method saves that
 * document, has qpdf check the file and returns the rendering, so the drawing has to be complete
 * before it is called. Other tests compare the stored bytes or feed in damaged files.
 */
#include "pdf_test_support.h"

#include <QFile>
#include <QLoggingCategory>

#include <gmock/gmock.h>

namespace ravelin::pdf::test {
namespace {

// At 50 dpi a millimetre is just under two pixels, so the sample points stay several millimetres
// away from the edges of a picture.
constexpr double kDpi = 50;

class Pictures : public PdfTest {
protected:
    void SetUp() override
    {
        document_.SetMeasurementUnits(1);
        document_.InsertPages(1, 1);
    }

    QString picture(const QString& name, const QImage& image, const char* format)
    {
        EXPECT_TRUE(image.save(path(name), format));
        return path(name);
    }

    // The 40 by 20 pixels have the same 2:1 shape as the 80 by 40 mm and 40 by 20 mm rectangles
    // used below, so no picture is stretched out of proportion.
    static QImage filled(QImage::Format format, QColor colour)
    {
        QImage image(40, 20, format);
        image.fill(colour);
        return image;
    }

    QImage saved_page()
    {
        EXPECT_TRUE(document_.SaveToFile(path("pictures.pdf")));
        EXPECT_EQ(run_program("qpdf", {"--check", path("pictures.pdf")}).exit_code, 0);
        return render_page(path("pictures.pdf"), 1, kDpi);
    }

    // Takes millimetres from the lower left corner, while image rows count from the top. For
    // example, (60, 40) gives column int(118.1) = 118 and the row 78 above the last one.
    static QRgb pixel_at(const QImage& page, double x_mm, double y_mm)
    {
        return page.pixel(int(x_mm * kDpi / 25.4), page.height() - 1 - int(y_mm * kDpi / 25.4));
    }

    PdfDocument document_;
};

// Colour channels within JPEG's loss.
MATCHER_P(IsNear, colour, "")
{
    // Each channel may differ by at most 11. PNG pictures are lossless, so their tests compare
    // with EXPECT_EQ instead.
    return std::abs(qRed(arg) - qRed(colour)) < 12 && std::abs(qGreen(arg) - qGreen(colour)) < 12
           && std::abs(qBlue(arg) - qBlue(colour)) < 12;
}

TEST_F(Pictures, AJpegIsDrawnIntoItsRectangle)
{
    const int image = document_.AddImageFromFile(picture("red.jpg", filled(QImage::Format_RGB32, Qt::red), "JPEG"));
    ASSERT_GT(image, 0);
    // No SelectImage comes first: adding a picture has to make it the current one. The rectangle
    // covers x 20 to 100 and y 20 to 60 mm, so (60, 40) is its centre, (110, 40) lies to its right
    // and (60, 70) above it.
    ASSERT_TRUE(document_.DrawRotatedImage(20, 20, 80, 40, 0));
    const QImage page = saved_page();
    EXPECT_THAT(pixel_at(page, 60, 40), IsNear(qRgb(255, 0, 0)));
    EXPECT_EQ(pixel_at(page, 110, 40), qRgb(255, 255, 255));
    EXPECT_EQ(pixel_at(page, 60, 70), qRgb(255, 255, 255));
}

TEST_F(Pictures, AJpegGoesInUnchanged)
{
    const QString file = picture("grey.jpg", filled(QImage::Format_Grayscale8, QColor(90, 90, 90)), "JPEG");
    document_.AddImageFromFile(file);
    document_.DrawRotatedImage(20, 20, 80, 40, 0);
    ASSERT_TRUE(document_.SaveToFile(path("jpeg.pdf")));
    QFile jpeg(file);
    QFile pdf(path("jpeg.pdf"));
    ASSERT_TRUE(jpeg.open(QIODevice::ReadOnly) && pdf.open(QIODevice::ReadOnly));
    // The complete JPEG file must occur as one unbroken run of bytes in the PDF. Decoding and
    // encoding it again would break this even if the page looked the same.
    EXPECT_TRUE(pdf.readAll().contains(jpeg.readAll()));
    EXPECT_THAT(pixel_at(render_page(path("jpeg.pdf"), 1, kDpi), 60, 40), IsNear(qRgb(90, 90, 90)));
}

TEST_F(Pictures, PngDataUnderAJpgNameIsRecognisedByItsContents)
{
    const QString file = picture("plan_invert.jpg", filled(QImage::Format_RGB32, Qt::blue), "PNG");
    ASSERT_GT(document_.AddImageFromFile(file), 0);
    document_.DrawRotatedImage(20, 20, 80, 40, 0);
    EXPECT_EQ(pixel_at(saved_page(), 60, 40), qRgb(0, 0, 255));
}

TEST_F(Pictures, TransparentPartsOfAPictureShowThePageBelow)
{
    QImage image = filled(QImage::Format_ARGB32, Qt::transparent);
    // Only the left half becomes opaque, as qRgb() sets full alpha; the right half keeps its
    // transparent fill and must show the white page.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width() / 2; ++x)
            image.setPixel(x, y, qRgb(0, 128, 0));
    document_.AddImageFromFile(picture("half.png", image, "PNG"));
    document_.DrawRotatedImage(20, 20, 80, 40, 0);
    const QImage page = saved_page();
    EXPECT_EQ(pixel_at(page, 40, 40), qRgb(0, 128, 0));
    EXPECT_EQ(pixel_at(page, 80, 40), qRgb(255, 255, 255));
}

TEST_F(Pictures, ANegativeSizeExtendsTheRectangleTheOtherWayWithoutMirroring)
{
    QImage image = filled(QImage::Format_RGB32, Qt::red);
    for (int y = 0; y < image.height(); ++y)
        for (int x = image.width() / 2; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(0, 0, 255));
    document_.AddImageFromFile(picture("two.png", image, "PNG"));
    // From (100, 60) the negative sizes reach back to (20, 20), which is the same area as 20, 20,
    // 80, 40. Red must still be on the left, at x = 40, and blue on the right, at x = 80.
    document_.DrawRotatedImage(100, 60, -80, -40, 0);
    const QImage page = saved_page();
    EXPECT_EQ(pixel_at(page, 40, 40), qRgb(255, 0, 0));
    EXPECT_EQ(pixel_at(page, 80, 40), qRgb(0, 0, 255));
}

TEST_F(Pictures, EveryAddedPictureKeepsItsOwnId)
{
    const int red = document_.AddImageFromFile(picture("r.png", filled(QImage::Format_RGB32, Qt::red), "PNG"));
    const int blue = document_.AddImageFromFile(picture("b.png", filled(QImage::Format_RGB32, Qt::blue), "PNG"));
    EXPECT_NE(red, blue);
    // Blue was added last, so drawing red first proves that SelectImage really changes the current
    // picture.
    ASSERT_TRUE(document_.SelectImage(red));
    document_.DrawRotatedImage(20, 20, 40, 20, 0);
    ASSERT_TRUE(document_.SelectImage(blue));
    document_.DrawRotatedImage(100, 20, 40, 20, 0);
    const QImage page = saved_page();
    EXPECT_EQ(pixel_at(page, 40, 30), qRgb(255, 0, 0));
    EXPECT_EQ(pixel_at(page, 120, 30), qRgb(0, 0, 255));
}

TEST_F(Pictures, AFileThatIsNoPictureIsRefused)
{
    QFile text(path("notes.jpg"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // The text begins with the two bytes that open a JPEG, so a check of those bytes alone would
    // accept it.
    text.write("\xFF\xD8 not really a JPEG");
    text.close();
    EXPECT_EQ(document_.AddImageFromFile(path("notes.jpg")), 0);
    EXPECT_EQ(document_.AddImageFromFile(path("missing.png")), 0);
    // Refused files must use up no id and leave no current picture, so selecting 1 and drawing
    // both fail.
    EXPECT_FALSE(document_.SelectImage(1));
    EXPECT_FALSE(document_.DrawRotatedImage(0, 0, 10, 10, 0));
}

TEST_F(Pictures, AJpegCutAnywhereInItsHeadersNeverSpoilsTheFile)
{
    // Qt's JPEG reader logs every damaged file; the test needs no such noise.
    QLoggingCategory::setFilterRules("qt.gui.imageio.jpeg=false");
    QFile source(picture("whole.jpg", filled(QImage::Format_RGB32, Qt::red), "JPEG"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray whole = source.readAll();
    int drawn = 0;
    // Tries each shorter prefix, from an empty file up to 699 bytes or one byte less than the
    // whole file. All accepted prefixes go into the same document, so one damaged picture object
    // is enough to fail the qpdf check at the end.
    for (qsizetype length = 0; length < std::min<qsizetype>(whole.size(), 700); ++length) {
        QFile cut(path("cut.jpg"));
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        cut.write(whole.left(length));
        cut.close();
        if (document_.AddImageFromFile(path("cut.jpg")) > 0 && document_.DrawRotatedImage(20, 20, 80, 40, 0))
            ++drawn;
    }
    QLoggingCategory::setFilterRules({});
    // Without this the test would also pass if every cut file were refused and the PDF held no
    // picture at all.
    EXPECT_GT(drawn, 0);
    ASSERT_TRUE(document_.SaveToFile(path("cut.pdf")));
    const ProgramRun check = run_program("qpdf", {"--check", path("cut.pdf")});
    EXPECT_EQ(check.exit_code, 0) << check.output.toStdString();
}

} // namespace
} // namespace ravelin::pdf::test
