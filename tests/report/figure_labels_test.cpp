// The label texts and the page layout of the figures.

#include "report/figure_labels.h"
#include "report/figure_layout.h"

#include "model/new_records.h"
#include "model/value_domains.h"

#include <gtest/gtest.h>

namespace ravelin::test {
namespace {

// Negative steps are shown as 0, and the blank stands after the digit, so 5 gives "[5 ]" and keeps
// the width of "[10]". Two or more digits take no padding, so 123 makes the text one character
// longer.
TEST(StepText, PadsOneDigitWithABlank)
{
    const std::pair<int, const char*> cases[] = {{-3, "[0 ]"}, {0, "[0 ]"}, {1, "[1 ]"}, {5, "[5 ]"}, {9, "[9 ]"}, {10, "[10]"}, {12, "[12]"}, {123, "[123]"}};
    for (const auto& [d, text] : cases)
        EXPECT_EQ(step_text(d), QString::fromLatin1(text)) << d;
}

TEST(CumulativeText, IsEmptyBelowOne)
{
    // QString's comparison treats a null and an empty string as equal, so this accepts either one
    // for zero.
    EXPECT_EQ(cumulative_text(0), QString());
    EXPECT_EQ(cumulative_text(1), QStringLiteral("(1)"));
    EXPECT_EQ(cumulative_text(240), QStringLiteral("(240)"));
}

TEST(TimeLabel, GivesMinutesAndSecondsOfTheStep)
{
    // A step lasts 30 seconds: step 3 is 90 seconds, written as 1'30''. The eight leading blanks
    // are part of the label, and seconds are not padded to two digits.
    EXPECT_EQ(time_label(0), QStringLiteral("        (0'0'')"));
    EXPECT_EQ(time_label(3), QStringLiteral("        (1'30'')"));
    EXPECT_EQ(time_label(12), QStringLiteral("        (6'0'')"));
}

TEST(Meer100Text, NamesTheDirectionsAbove100)
{
    struct Case {
        int heen, terug;
        const char* text;
    };
    // The limit is strict: 100 itself does not count as above it, so {100, 150} names the way back
    // alone. With neither direction above 100 the larger number stands without a letter, as 80
    // does for {40, 80}.
    for (const Case& c : {Case{40, 80, "80"}, Case{101, 3, "h:101"}, Case{100, 150, "t:150"}, Case{120, 130, "h:120 t:130"}}) {
        TVerbinding v;
        v.LT100passheen = c.heen;
        v.LT100passterug = c.terug;
        EXPECT_EQ(meer100_text(v), QString::fromLatin1(c.text)) << c.heen << " " << c.terug;
    }
}

TEST(ConnectionLabel, WithoutViewSettingsShowsTheNameThenThePassagesFromStepOne)
{
    TVerbinding v;
    v.naam = QStringLiteral("d3");
    // The pair holds the cumulative count and the count of the step. At step 0 both are left out,
    // although the pair is filled.
    EXPECT_EQ(connection_label(v, {12, 5}, 0, FigureKind::Scenario, nullptr), QStringLiteral("d3"));
    EXPECT_EQ(connection_label(v, {12, 5}, 1, FigureKind::Scenario, nullptr), QStringLiteral("d3(12)[5 ]"));
    // A cumulative count of zero drops its brackets, while the step count is still written as "[0
    // ]".
    EXPECT_EQ(connection_label(v, {0, 0}, 4, FigureKind::Scenario, nullptr), QStringLiteral("d3[0 ]"));
    v.LT100passheen = 140;
    EXPECT_EQ(connection_label(v, {}, 0, FigureKind::Meer100, nullptr), QStringLiteral("d3(h:140)"));
}

TEST(ConnectionLabel, WithViewSettingsShowsWhatTheyShow)
{
    TVerbinding v;
    v.naam = QStringLiteral("d3");
    DisplaySettings view;
    // Default view settings show the name and the cumulative count but not the passages per step,
    // unlike passing a null pointer. The view is passed by address, so the changes below apply to
    // the next call.
    EXPECT_EQ(connection_label(v, {12, 5}, 3, FigureKind::Scenario, &view), QStringLiteral("d3(12)"));
    view.passagesPerStep = true;
    view.connectionNames = false;
    EXPECT_EQ(connection_label(v, {12, 5}, 3, FigureKind::Scenario, &view), QStringLiteral("(12)[5 ]"));
}

TEST(AreaLabel, ShowsNameAndPersonsOfAnOrdinaryAreaAndOnlyPersonsOfOthers)
{
    Tgebied kamer = new_gebied(kind::gebied);
    kamer.naam = QStringLiteral("kamer");
    kamer.beschermdVR = kNee;
    Tgebied sluis = kamer;
    sluis.naam = QStringLiteral("sluis");
    sluis.beschermdVR = kJa;
    EXPECT_EQ(area_label(kamer, -1, false, nullptr), QStringLiteral("kamer"));
    // The comparisons with a person count trim the text, so they check its content and leave the
    // blanks around it free. A count of -1 means there is no number to show, as in the line above.
    EXPECT_EQ(area_label(kamer, 30, false, nullptr).trimmed(), QStringLiteral("kamer:30"));
    EXPECT_EQ(area_label(sluis, 4, false, nullptr).trimmed(), QStringLiteral("4"));
    // The flag removes the name as well as the number when no view settings are given.
    EXPECT_EQ(area_label(kamer, 30, true, nullptr).trimmed(), QString()) << "a fire's step 13 clears the numbers";
    DisplaySettings view;
    // With view settings the name no longer depends on beschermdVR, so the same area that gave "4"
    // now gives "sluis:4".
    EXPECT_EQ(area_label(sluis, 4, false, &view).trimmed(), QStringLiteral("sluis:4"));
    view.personsPresent = false;
    EXPECT_EQ(area_label(kamer, 30, false, &view).trimmed(), QStringLiteral("kamer"));
}

// The single area determines the extent, so the two arguments are the width and height that the
// layout has to fit on the page.
Model model_with_extent(double breed, double hoog)
{
    Model model;
    Tgebied g = new_gebied(kind::gebied);
    g.px_breed = breed;
    g.px_hoog = hoog;
    model.gebieden.add(g);
    return model;
}

TEST(FigureLayout, ChoosesTheOrientationByTheModelsShape)
{
    const DisplaySettings view;
    const FigureLayout wide = figure_layout(model_with_extent(80, 30), view);
    EXPECT_EQ(wide.pagina, QStringLiteral("A4 Landscape"));
    EXPECT_EQ(wide.W, 297);
    // The layout keeps 50 mm of the page free in each direction. The width allows (297 - 50) / 80
    // = 3.09 and the height (210 - 50) / 30 = 5.33; the smaller scale is used so that both fit.
    EXPECT_DOUBLE_EQ(wide.s, 247.0 / 80);
    const FigureLayout tall = figure_layout(model_with_extent(30, 80), view);
    EXPECT_EQ(tall.pagina, QStringLiteral("A4"));
    EXPECT_DOUBLE_EQ(tall.s, 247.0 / 80);
}

TEST(FigureLayout, GoesToA0WhenAreaLabelsWouldBeSmallerThan4AndAHalfMillimetres)
{
    const DisplaySettings view; // area font size 12: A4 needs a scale of 0.375
    // 247 / 600 = 0.41 stays above the limit of 0.375, while 247 / 700 = 0.35 in the next case
    // falls below it. The two widths therefore lie on either side of the switch to A0.
    const FigureLayout a4 = figure_layout(model_with_extent(600, 100), view);
    EXPECT_EQ(a4.pagina, QStringLiteral("A4 Landscape")) << a4.s;
    const FigureLayout a0 = figure_layout(model_with_extent(700, 100), view);
    EXPECT_EQ(a0.pagina, QStringLiteral("A0 Landscape"));
    EXPECT_DOUBLE_EQ(a0.s, (1189.0 - 50) / 700);
}

TEST(FigureLayout, KeepsAFiniteScaleForAModelWithoutExtent)
{
    const FigureLayout empty = figure_layout(Model{}, DisplaySettings{});
    // Without an extent there is nothing to divide by, so the scale is 1 and the origin lands in
    // the middle of a portrait A4 page of 210 by 297 mm.
    EXPECT_EQ(empty.s, 1);
    EXPECT_EQ(empty.map(0, 0), QPointF(105, 148.5));
    // A zero width sets no limit of its own; the height alone gives (297 - 50) / 100 = 2.47.
    const FigureLayout line = figure_layout(model_with_extent(0, 100), DisplaySettings{});
    EXPECT_DOUBLE_EQ(line.s, 247.0 / 100);
}

} // namespace
} // namespace ravelin::test
