/*
 * Pins down how pdf_number turns a double into the bytes of a PDF number. A table of value and
 * text pairs covers rounding to four decimals, dropped trailing zeros, a clamp at ten digits and
 * "0" for NaN and infinity. A separate test repeats one conversion while the C++ global locale
 * writes decimals with a comma.
 */
#include "platform/pdf/pdf_number.h"

#include <gtest/gtest.h>

#include <limits>
#include <locale>
#include <string>

namespace ravelin::pdf {
namespace {

struct NumberCase {
    double value;
    const char* text;
};

class PdfNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(PdfNumber, IsWrittenInPlainCNotation)
{
    EXPECT_EQ(pdf_number(GetParam().value), QByteArray(GetParam().text));
}

// Tiny negatives must also lose their sign: -0.00004 gives "0", not "-0". The value 0.03125 is
// exact in binary, so it is a true tie at four decimals and goes away from zero to 0.0313;
// rounding half to even would give 0.0312.
INSTANTIATE_TEST_SUITE_P(
    Cases, PdfNumber,
    ::testing::Values(NumberCase{12.5, "12.5"}, NumberCase{-3.0, "-3"}, NumberCase{0.0, "0"},
                      NumberCase{595.2756, "595.2756"}, NumberCase{2.8346456, "2.8346"},
                      NumberCase{0.00004, "0"}, NumberCase{-0.00004, "0"}, NumberCase{1.0e-12, "0"},
                      NumberCase{1.0e20, "1000000000"},
                      NumberCase{0.03125, "0.0313"}, NumberCase{-0.03125, "-0.0313"},
                      NumberCase{1562.40625, "1562.4063"}, NumberCase{0.0625, "0.0625"}, NumberCase{-1.0e20, "-1000000000"},
                      NumberCase{std::numeric_limits<double>::quiet_NaN(), "0"},
                      NumberCase{std::numeric_limits<double>::infinity(), "0"}));

// A decimal comma in the C++ global locale must not reach the file.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(PdfNumberLocale, KeepsTheDecimalPointUnderADecimalCommaLocale)
{
    // The locale takes ownership of the facet, so nothing deletes it here. The global locale is
    // process-wide, so it is put back before the check and later tests keep their own.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    const QByteArray text = pdf_number(0.75);
    std::locale::global(previous);
    EXPECT_EQ(text, QByteArray("0.75"));
}

} // namespace
} // namespace ravelin::pdf
