/*
 * Checks how recorded issues become numbered text lines, and what the remarks and suggestions
 * among them say. The tests record issues with add_fout, or let add_stair_remarks and
 * add_suggestions do so for a small building, and then read the records in model.fouten or the
 * lines that rebuild_issue_list makes of them. Records count from 1 and lines from 0. The rebuild
 * sorts the records in place, so a record number taken before it may point at another issue
 * afterwards.
 */
#include "calc_fixture.h"
#include "calculation/issue_list.h"
#include "calculation/issues.h"
#include "calculation/network_preparation.h"
#include "calculation/stair_remark.h"
#include "calculation/suggestions.h"
#include "model/number_format.h"

#include <gtest/gtest.h>

namespace ravelin {
namespace {

using test::Building;

// b is added before c with the same time 0, yet c comes out first; a stable sort would give b, c,
// a and fail here.
TEST(IssueList, SortsByTimeWithTheExchangeSortThatMayReorderEqualTimes)
{
    Model model;
    add_fout(model, 0, 0, 0, QStringLiteral("a"), 5);
    add_fout(model, 0, 0, 0, QStringLiteral("b"), 0);
    add_fout(model, 0, 0, 0, QStringLiteral("c"), 0);
    const IssueList list = rebuild_issue_list(model);
    EXPECT_EQ(list.lines, QStringList({QStringLiteral("1: c (tijd: 00'00 )"), QStringLiteral("2: b (tijd: 00'00 )"),
                                       QStringLiteral("3: a (tijd: 00'05 )")}));
    // c was the third record added and is now the first: the model itself is reordered, not a copy
    // of it.
    EXPECT_EQ(model.fouten[1].foutstr, QStringLiteral("c"));
}

TEST(IssueList, NumbersLinesWithTheirFirstTwoCharacters)
{
    Model model;
    for (int i = 1; i <= 100; ++i)
        add_fout(model, 0, 0, 0, QStringLiteral("x"), i);
    const IssueList list = rebuild_issue_list(model);
    ASSERT_EQ(list.lines.size(), 100);
    // The number with its colon is cut to two characters: 9 gives "9:", 10 gives "10" and 100
    // gives "10" again, so the prefix alone does not identify a line.
    EXPECT_TRUE(list.lines[8].startsWith(QStringLiteral("9: x")));
    EXPECT_TRUE(list.lines[9].startsWith(QStringLiteral("10 x")));
    EXPECT_TRUE(list.lines[11].startsWith(QStringLiteral("12 x")));
    EXPECT_TRUE(list.lines[99].startsWith(QStringLiteral("10 x")));
}

TEST(IssueList, ShowsTheFireAreaOfAScenarioAndNoTimeForARemark)
{
    Model model;
    model.gebieden.add(Tgebied{});
    model.gebieden[1].naam = QStringLiteral("Kantine");
    add_fout(model, 0, 1, 0, QStringLiteral("Gebied Kantine is te vol"), 90, 1);
    add_fout(model, 0, 0, 0, QStringLiteral("Opm: iets"), 120, 0);
    add_fout(model, 0, 0, 0, QString(), 150, 0);
    add_fout(model, 0, 0, 0, QStringLiteral("Geen uitgangen aanwezig in het gebouw!"), 3725, 0);
    const IssueList list = rebuild_issue_list(model);
    // 90 s reads 01'30 and 3725 s reads 62'05, as minutes do not carry over into hours. The record
    // with an empty text gives no line but still uses up number 3.
    EXPECT_EQ(list.lines,
              QStringList({QStringLiteral("1: Gebied Kantine is te vol (tijd: 01'30  brandgebied: Kantine)"),
                           QStringLiteral("2: Opm: iets"),
                           QStringLiteral("4: Geen uitgangen aanwezig in het gebouw! (tijd: 62'05 )")}));
    EXPECT_EQ(list.opmerkingen, 1);
}

TEST(IssueList, EndsASuggestionWithoutScenarioDifferently)
{
    Building b;
    b.door(b.area(QStringLiteral("G1"), 0, 5), b.area(QStringLiteral("G2"), 0, 5));
    // The record saying that there are no suggestions is added but not counted, hence 0 here and
    // one line below.
    EXPECT_EQ(add_suggestions(b.ctx, true), 0);
    const IssueList list = rebuild_issue_list(b.model);
    EXPECT_EQ(list.lines, QStringList({QStringLiteral("1: Geen suggesties (tijd: ") + tijd_tekst(-1) +
                                       QStringLiteral(":(")}));
    EXPECT_EQ(b.model.fouten[1].tijd, -1);
}

TEST(StairRemark, NotesEveryStairOfMoreThanFourMetresWithItsReduction)
{
    Building b;
    const int low = b.area(QStringLiteral("G1"), 0, 5);
    const int high = b.area(QStringLiteral("G2"), 4.5, 5);
    const int top = b.area(QStringLiteral("G3"), 10.5, 5);
    const int roof = b.area(QStringLiteral("G4"), 14.5, 5);
    const int remarked = b.stairs(high, low);
    b.stairs(high, top); // 6 m: still remarked
    b.stairs(top, roof); // 4 m: not
    // The void bridges the same 4.5 m as the first stair but gets no remark, so the count stays at
    // 2.
    b.connect(low, high, test::kVide, test::kVide, QStringLiteral("geen"));
    b.exit(low);
    prepare_network(b.ctx);
    add_stair_remarks(b.ctx);
    ASSERT_EQ(b.model.fouten.count(), 2);
    const Tfout& f = b.model.fouten[1];
    // The reductions in these tests follow 25% per metre above 4 m: 0.5 m gives 12.5, shown as 13,
    // 1 m gives 25 and 2 m gives 50.
    EXPECT_EQ(f.foutstr, QStringLiteral("Opm: Verbinding v1 overbrugt meer dan 4m (4.50 m). De doorstroomcapaciteit is "
                                        "in de berekening met 13% gereduceerd."));
    EXPECT_EQ(f.o1, remarked);
    EXPECT_EQ(f.o2, high);
    EXPECT_EQ(f.o3, low);
    EXPECT_TRUE(is_remark(f));
    EXPECT_TRUE(b.model.fouten[2].foutstr.contains(QStringLiteral("(6.00 m)")));
    EXPECT_TRUE(b.model.fouten[2].foutstr.contains(QStringLiteral("met 50% gereduceerd")));
}

TEST(Suggestions, RemarkOnAStairOfMoreThanFourMetresAtTimeZero)
{
    Building b;
    const int low = b.area(QStringLiteral("G1"), 0, 5);
    const int high = b.area(QStringLiteral("G2"), 5, 5);
    const int v = b.stairs(high, low);
    // This test does not call prepare_network, so the height difference is set by hand.
    b.v(v).hoogteVerschil = 5;
    b.ctx.run.tijd = 300;
    EXPECT_EQ(add_suggestions(b.ctx, true), 1);
    ASSERT_EQ(b.model.fouten.count(), 1);
    const Tfout& f = b.model.fouten[1];
    EXPECT_EQ(f.foutstr, QStringLiteral("Opm: Verbinding v1 overbrugt meer dan 4m (5.00 m). De doorstroomcapaciteit is "
                                        "in de berekening met 25% gereduceerd."));
    // The remark gets time 0 although the run stands at 300; the suggestion on a set maximum takes
    // the time of the run.
    EXPECT_EQ(f.tijd, 0);
    EXPECT_EQ(f.o2, high);
    EXPECT_EQ(rebuild_issue_list(b.model).opmerkingen, 1);
}

TEST(Suggestions, AreMadeOnlyForValidResults)
{
    Building b;
    const int a = b.area(QStringLiteral("G1"), 0, 5);
    const int v = b.exit(a);
    // Enough for a suggestion when the results are valid; here not even the record without
    // suggestions is added.
    b.v(v).maxpersheen = 50;
    EXPECT_EQ(add_suggestions(b.ctx, false), 0);
    EXPECT_TRUE(b.model.fouten.empty());
}

TEST(Suggestions, NameSetMaximaAndDoorsAgainstTheEscapeDirectionThatRanFull)
{
    Building b;
    const int a = b.area(QStringLiteral("G1"), 0, 5);
    const int c = b.area(QStringLiteral("G2"), 0, 5);
    const int limited = b.exit(a);
    b.v(limited).maxpersheen = 50;
    const int full = b.connect(a, c, test::kTegenNieuw, test::kTegenBestaand);
    // These counts are enough for both directions to be reported as VOL, which together with the
    // set maximum makes three suggestions.
    b.v(full).passheen = 37;
    b.v(full).passterug = 60;
    b.ctx.run.tijd = 240;
    EXPECT_EQ(add_suggestions(b.ctx, true), 3);
    ASSERT_EQ(b.model.fouten.count(), 3);
    EXPECT_EQ(b.model.fouten[1].foutstr, QStringLiteral("Verbinding v1 heeft bep. maxpers heen : 50"));
    EXPECT_EQ(b.model.fouten[1].tijd, 240);
    EXPECT_EQ(b.model.fouten[2].foutstr,
              QStringLiteral("Verbinding v2 heen: draait tegen de vluchtrichting in en is VOL"));
    EXPECT_EQ(b.model.fouten[2].o2, a);
    const Tfout& back = b.model.fouten[3];
    EXPECT_EQ(back.foutstr, QStringLiteral("Verbinding v2 terug: draait tegen de vluchtrichting in en is VOL"));
    // The way back starts in c, so o2 and o3 name the areas in the order in which persons pass
    // through them.
    EXPECT_EQ(back.o2, c);
    EXPECT_EQ(back.o3, a);
}

} // namespace
} // namespace ravelin
