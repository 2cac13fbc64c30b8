/*
 * Checks text measuring in PdfDocument against known advance widths. Measuring needs a selected
 * font and a text size but no page, so these documents never insert one. The text size stays in
 * points, while the results follow the measurement unit, where 1 means millimetres and 2 inches.
 */
#include "pdf_test_support.h"

namespace ravelin::pdf::test {
namespace {

// Advance widths of Arial (and of the metric-compatible Liberation Sans and
// Liberation Serif for Times New Roman) in 1/1000 em, as published in the
// fonts' metrics.
struct WidthCase {
    const char* family;
    const char16_t* text;
    double per_mille;
};

class TextWidth : public ::testing::TestWithParam<WidthCase> {};

TEST_P(TextWidth, AgreesWithTheFontMetrics)
{
    PdfDocument document;
    ASSERT_TRUE(document.SelectFont(document.AddTrueTypeFont(GetParam().family, false)));
    document.SetTextSize(10);
    // The widths are per mille of the text size: at 10 points, 667 gives 667 / 1000 * 10 = 6.67
    // points.
    EXPECT_NEAR(document.GetTextWidth(QString::fromUtf16(GetParam().text)), GetParam().per_mille / 100.0, 1e-9);
}

// The trailing space in the first family name must not matter. A string is as wide as the sum of
// its characters, so ten digits of 556 give 5560.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextWidth,
    ::testing::Values(WidthCase{"Arial ", u"A", 667}, WidthCase{"Arial", u"W", 944}, WidthCase{"Arial", u"i", 222},
                      WidthCase{"Arial", u"m", 833}, WidthCase{"Arial", u" ", 278},
                      WidthCase{"Arial", u"0123456789", 5560}, WidthCase{"Arial", u"\u00E9\u20AC", 1112},
                      WidthCase{"Arial", u"Gebied: G1", 5114},
                      WidthCase{"Times New Roman", u"A", 722}, WidthCase{"Times New Roman", u"m", 778}));

TEST(TextWidth, IsInTheMeasurementUnit)
{
    PdfDocument document;
    document.SelectFont(document.AddTrueTypeFont("Arial", false));
    document.SetTextSize(10);
    const double points = document.GetTextWidth("Ravelin");
    document.SetMeasurementUnits(1);
    EXPECT_NEAR(document.GetTextWidth("Ravelin"), points * 25.4 / 72.0, 1e-9);
    document.SetMeasurementUnits(2);
    EXPECT_NEAR(document.GetTextWidth("Ravelin"), points / 72.0, 1e-9);
}

TEST(TextWidth, CountsACharacterOutsideWinAnsiAsTheQuestionMarkDrawnForIt)
{
    PdfDocument document;
    document.SelectFont(document.AddTrueTypeFont("Arial", false));
    // The width must follow the glyph that is drawn, or text placed by its width would be off.
    EXPECT_DOUBLE_EQ(document.GetTextWidth(QString::fromUtf16(u"\u4E2D")), document.GetTextWidth("?"));
}

TEST(TextWidth, IsZeroWithoutASelectedFont)
{
    PdfDocument document;
    EXPECT_EQ(document.GetTextWidth("Naam"), 0.0);
}

TEST(TextHeight, IsTheTextSizeInTheMeasurementUnit)
{
    PdfDocument document;
    document.SetMeasurementUnits(1);
    // 72 points is one inch, thus 25.4 mm.
    document.SetTextSize(72);
    EXPECT_NEAR(document.GetTextHeight(), 25.4, 1e-9);
}

} // namespace
} // namespace ravelin::pdf::test
