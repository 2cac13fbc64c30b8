#include "model/naming.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace ravelin {
namespace {

TEST(AutomaticNames, TheFirstAreaOfAnEmptyModelIsG2)
{
    Model model;
    test::add_rect_area(model, 0, 0, 4, 4);
    EXPECT_EQ(model.gebieden[1].naam, QStringLiteral("G2"));
    test::add_rect_area(model, 10, 0, 4, 4, QStringLiteral("trappenhuis"));
    EXPECT_EQ(model.gebieden[2].naam, QStringLiteral("T3"));
}

TEST(AutomaticNames, SkipsNumbersThatEndAnExistingName)
{
    // Names G12 and T3: n = 3 is blocked by "T3 ", the next free n is 4;
    // with two names the count of the new record starts the search at 3.
    EXPECT_EQ(free_name_number({QStringLiteral("G12"), QStringLiteral("T3"), QString()}), 4);
    // n = 2 is blocked by G12 because "2 " ends it.
    EXPECT_EQ(free_name_number({QStringLiteral("G12"), QString()}), 3);
    EXPECT_EQ(free_name_number({QStringLiteral("Gang 3"), QStringLiteral("Hal"), QString()}), 4);
}

TEST(AutomaticNames, ConnectionsAndLabelsHaveTheirOwnPrefixes)
{
    Model model;
    test::add_connection(model, 0, 0, 1, 1);
    test::add_connection(model, 0, 0, 1, 1);
    EXPECT_EQ(model.verbindingen[1].naam, QStringLiteral("v2"));
    EXPECT_EQ(model.verbindingen[2].naam, QStringLiteral("v3"));
    EXPECT_EQ(automatic_label_name(7), QStringLiteral("teksten_7"));
}

} // namespace
} // namespace ravelin
