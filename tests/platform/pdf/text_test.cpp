/*
 * Draws text and checks it in three ways: the words that pdftotext finds, the place and colour of
 * the ink on a rendered page, and the fonts that pdffonts lists. Most tests start from
 * set_up_text_page, with millimetres from the top left and Arial selected; those that need another
 * origin or an embedded font do the setup themselves. Positions are compared in pixels through
 * to_pixels, with tolerances given in millimetres.
 */
#include "pdf_test_support.h"

#include <QRegularExpression>

namespace ravelin::pdf::test {
namespace {

// At 100 dpi a millimetre is about 3.9 pixels, fine enough for the half-millimetre tolerances
// below.
constexpr double kDpi = 100;

double to_pixels(double mm)
{
    return mm * kDpi / 25.4;
}

TEST_F(PdfTest, PdftotextFindsTheDrawnTexts)
{
    PdfDocument document;
    set_up_text_page(document);
    document.SetTextSize(8);
    document.DrawRotatedText(10, 25, 0, "Rapportage ontruimingsberekening conform MR 2012");
    // The euro sign and the dash have WinAnsi codes that differ from their Unicode numbers, so
    // they only come back intact if the text is converted and the font's encoding is declared to
    // match.
    document.DrawRotatedText(10, 35, 0, QString::fromUtf16(u"Caf\u00E9 \u20AC 12 \u2013 \"Q\""));
    ASSERT_TRUE(document.SaveToFile(path("text.pdf")));
    const QString text = text_of(path("text.pdf"));
    EXPECT_TRUE(text.contains("Rapportage ontruimingsberekening conform MR 2012")) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf16(u"Caf\u00E9 \u20AC 12 \u2013 \"Q\""))) << text.toStdString();
}

TEST_F(PdfTest, CharactersOutsideWinAnsiShowAsQuestionMarks)
{
    PdfDocument document;
    set_up_text_page(document);
    // Two of the characters take one UTF-16 unit each and the last takes two, yet three question
    // marks are expected, so replacement goes by whole character and not by unit. The brackets
    // matter too, as they delimit strings in PDF syntax.
    EXPECT_TRUE(document.DrawRotatedText(10, 25, 0, QString::fromUtf16(u"Gebied \u4E2D\u6587\U0001F525 (x)")));
    ASSERT_TRUE(document.SaveToFile(path("other.pdf")));
    EXPECT_EQ(run_program("qpdf", {"--check", path("other.pdf")}).exit_code, 0);
    EXPECT_TRUE(text_of(path("other.pdf")).contains("Gebied ??? (x)"));
}

// Each document lacks exactly one of the two things, and the drawing must report failure by
// returning false.
TEST(Text, IsNotDrawnWithoutAFontOrAPage)
{
    PdfDocument without_font;
    without_font.InsertPages(1, 1);
    EXPECT_FALSE(without_font.DrawRotatedText(10, 10, 0, "x"));
    PdfDocument without_page;
    without_page.SelectFont(without_page.AddTrueTypeFont("Arial", false));
    EXPECT_FALSE(without_page.DrawRotatedText(10, 10, 0, "x"));
}

// Where the ink of an aligned text lies, seen on the rendered page.
struct AlignCase {
    int align;
    const char* edge;
};

// GoogleTest finds this overload through the type's namespace and shows the edge name for a
// failing case instead of raw bytes.
void PrintTo(const AlignCase& c, std::ostream* out)
{
    *out << c.edge;
}

class TextAlignment : public PdfTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignment, PutsTheTextWhereTheAlignmentSays)
{
    // 105 mm is the middle of an A4 page, so the text has room on both sides whichever way it is
    // aligned.
    constexpr double x = 105;
    constexpr double y = 100;
    PdfDocument document;
    set_up_text_page(document);
    document.SetTextSize(20);
    ASSERT_TRUE(document.SetTextAlign(GetParam().align));
    document.DrawRotatedText(x, y, 0, "HHHHHH");
    ASSERT_TRUE(document.SaveToFile(path("align.pdf")));
    const QRect ink = ink_box(render_page(path("align.pdf"), 1, kDpi));
    ASSERT_FALSE(ink.isEmpty());

    // The side bearings of "H" are below 0.6 mm at this size.
    const double tolerance = to_pixels(1.0);
    const std::string edge = GetParam().edge;
    // QRect's right() is the last inked column, so 1 is added for the outer edge. Ink in columns
    // 100 to 199 has its right edge at 200 and its centre at (100 + 199 + 1) / 2 = 150.
    const double measured = edge == "left" ? ink.left() : edge == "right" ? ink.right() + 1.0
                                                                          : (ink.left() + ink.right() + 1.0) / 2.0;
    EXPECT_NEAR(measured, to_pixels(x), tolerance) << edge;
    // The base line is y mm below the top edge.
    EXPECT_NEAR(ink.bottom() + 1.0, to_pixels(y), to_pixels(0.5));
}

INSTANTIATE_TEST_SUITE_P(Cases, TextAlignment,
                         ::testing::Values(AlignCase{0, "left"}, AlignCase{1, "centre"}, AlignCase{2, "right"}));

TEST_F(PdfTest, RotatedTextRunsCounterClockwiseFromItsStart)
{
    PdfDocument document;
    set_up_text_page(document);
    document.SetTextSize(20);
    document.DrawRotatedText(100, 200, 90, "HHHHHH");
    ASSERT_TRUE(document.SaveToFile(path("rotated.pdf")));
    const QRect ink = ink_box(render_page(path("rotated.pdf"), 1, kDpi));
    ASSERT_FALSE(ink.isEmpty());
    // Level text of six letters is much wider than high. Turned by 90 degrees it must be more than
    // three times as high as wide, which rules out text drawn level.
    EXPECT_GT(ink.height(), 3 * ink.width());
    // Upwards from the start point, the letters' feet on the right of x.
    EXPECT_NEAR(ink.bottom() + 1.0, to_pixels(200), to_pixels(1.0));
    EXPECT_NEAR(ink.right() + 1.0, to_pixels(100), to_pixels(0.5));
}

TEST_F(PdfTest, TextColourAndOriginBottomLeftAreHonoured)
{
    // SetOrigin is left out on purpose of the test's name: the default origin is the bottom left
    // corner, so y = 30 counts upwards.
    PdfDocument document;
    document.SetMeasurementUnits(1);
    document.SelectFont(document.AddTrueTypeFont("Arial", false));
    document.InsertPages(1, 1);
    document.SetTextSize(40);
    document.SetTextColor(1, 0, 0);
    document.DrawRotatedText(20, 30, 0, "HHH");
    ASSERT_TRUE(document.SaveToFile(path("red.pdf")));
    const QImage page = render_page(path("red.pdf"), 1, kDpi);
    // An "H" stem starts just right of x = 20 mm, its foot is 30 mm above the bottom edge.
    const QRgb stem = page.pixel(int(to_pixels(21.5)), int(page.height() - to_pixels(33)));
    EXPECT_GT(qRed(stem), 200);
    EXPECT_LT(qGreen(stem), 60);
    EXPECT_LT(qBlue(stem), 60);
}

} // namespace
} // namespace ravelin::pdf::test

namespace ravelin::pdf::test {
namespace {

TEST_F(PdfTest, AnEmbeddedFontTravelsWithTheFile)
{
    PdfDocument document;
    document.SetMeasurementUnits(1);
    document.SetOrigin(1);
    const int font = document.AddTrueTypeFont("Arial", true);
    ASSERT_GT(font, 0);
    document.SelectFont(font);
    document.InsertPages(1, 1);
    document.DrawRotatedText(10, 20, 0, "Ingebedde letter");
    ASSERT_TRUE(document.SaveToFile(path("embedded.pdf")));
    EXPECT_EQ(run_program("qpdf", {"--check", path("embedded.pdf")}).exit_code, 0);
    const QString fonts = run_program("pdffonts", {path("embedded.pdf")}).output;
    // Asking for Arial is expected to embed Liberation Sans, so this test needs that font on the
    // machine. The "yes" is pdffonts' column for embedded fonts.
    EXPECT_TRUE(fonts.contains(QRegularExpression("LiberationSans\\s+TrueType\\s+WinAnsi\\s+yes"))) << fonts.toStdString();
    EXPECT_TRUE(text_of(path("embedded.pdf")).contains("Ingebedde letter"));
}

TEST_F(PdfTest, AReferencedFontIsNamedAfterTheFamily)
{
    PdfDocument document;
    set_up_text_page(document);
    document.DrawRotatedText(10, 20, 0, "Arial");
    ASSERT_TRUE(document.SaveToFile(path("arial.pdf")));
    const QString fonts = run_program("pdffonts", {path("arial.pdf")}).output;
    // The line break in the pattern ties the name to the start of its row, so a longer name that
    // merely ends in "Arial" does not match. The setup asks for the family with a trailing space,
    // which must not show up in the name; "no" means not embedded.
    EXPECT_TRUE(fonts.contains(QRegularExpression("\\nArial\\s+TrueType\\s+WinAnsi\\s+no"))) << fonts.toStdString();
}

TEST(Fonts, AnEmptyFamilyNameFindsNoFont)
{
    PdfDocument document;
    // A name of blanks alone counts as empty. It gives 0, the value for no font, and registers
    // nothing, so selecting font 1 fails as well.
    EXPECT_EQ(document.AddTrueTypeFont("  ", false), 0);
    EXPECT_FALSE(document.SelectFont(1));
}

} // namespace
} // namespace ravelin::pdf::test
