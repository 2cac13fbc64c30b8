/*
 * Checks the text lines that count the parts of a project, and the number format they use. Small
 * models are built with the test helpers, and the expected lines are compared as whole strings,
 * including the tab and the padding.
 */
#include "model/summary.h"

#include "model/value_domains.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace ravelin {
namespace {

TEST(ModelSummary, CountsWhatIsNotDeletedWithTabbedFourCharacterNumbers)
{
    Model model;
    test::add_rect_area(model, 0, 0, 2, 2);
    test::add_rect_area(model, 5, 0, 2, 2);
    test::add_rect_area(model, 10, 0, 2, 2, kind::trappenhuis);
    test::add_rect_area(model, 15, 0, 2, 2);
    model.gebieden[1].personen = 120;
    model.gebieden[2].personen = 5;
    model.gebieden[3].personen = 3;
    model.gebieden[4].personen = 1000;
    // The deleted area has the largest number, so counting it by mistake would change both the
    // area count and the total.
    model.gebieden[4].deleted = true;
    test::add_connection(model, 0, 0, 5, 0);
    test::add_connection(model, 0, 0, -5, 0, true);
    test::add_connection(model, 0, 0, -5, 0, true);
    model.verbindingen[3].deleted = true;

    // Of four areas one is deleted and one is a stair, which leaves 2. Persons on the stair do
    // count: 120 + 5 + 3 = 128. Exits are not counted as doors.
    EXPECT_EQ(summary_count_lines(model),
              (QStringList{QStringLiteral("Aantal gebieden  : \t   2"), QStringLiteral("Aantal trapdelen : \t   1"),
                           QStringLiteral("Aantal uitgangen : \t   1"), QStringLiteral("Aantal deuren    : \t   1"),
                           QStringLiteral(".........."), QStringLiteral("Personen totaal  : \t 128")}));
}

TEST(ModelSummary, ANumberIsWholeAndRightAlignedToAtLeastFourPlaces)
{
    EXPECT_EQ(summary_number(7), QStringLiteral("   7"));
    EXPECT_EQ(summary_number(1234), QStringLiteral("1234"));
    EXPECT_EQ(summary_number(12345), QStringLiteral("12345"));
    // The minus sign takes one of the four places, which leaves a single space.
    EXPECT_EQ(summary_number(-12), QStringLiteral(" -12"));
}

TEST(ModelSummary, TwelveThousandThreeHundredFortyFivePersonsAreShownWhole)
{
    Model model;
    test::add_rect_area(model, 0, 0, 2, 2);
    test::add_rect_area(model, 5, 0, 2, 2);
    model.gebieden[1].personen = 12000;
    model.gebieden[2].personen = 345;
    // Five digits exceed the minimum width, so the number follows the tab directly and is not cut
    // off.
    EXPECT_EQ(summary_count_lines(model).last(), QStringLiteral("Personen totaal  : \t12345"));
}

} // namespace
} // namespace ravelin
