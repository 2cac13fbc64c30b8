// The result tables: persons per area at fixed times, per checked scenario.

#include "report_fixture.h"

#include "calculation/result_step.h"
#include "calculation/scenario_driver.h"
#include "report/result_tables.h"

#include <QRegularExpression>

namespace ravelin::test {
namespace {

// Drops blank lines and folds runs of blanks into one, so a table row compares as its cells joined
// by single blanks, whatever the column widths.
QStringList lines_of(const QString& text)
{
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            lines << line.simplified();
    return lines;
}

TEST(PersonsCell, PrintsADashForNobody)
{
    EXPECT_EQ(persons_cell(0), QStringLiteral("-"));
    EXPECT_EQ(persons_cell(7), QStringLiteral("7"));
    EXPECT_EQ(persons_cell(130), QStringLiteral("130"));
}

// Calculates all scenarios of the school example afresh for each test; results_of() then decides
// which of them get a table.
class SchoolResults : public ReportTest {
protected:
    void SetUp() override
    {
        model_ = example(QStringLiteral("school.rvl"));
        calculation_ = calculate(model_);
        ASSERT_TRUE(calculation_.resultaten_geldig);
    }

    // The report with only the result tables of the given scenarios checked.
    QString results_of(const QStringList& checked)
    {
        ReportOptions options = all_options(calculation_);
        options.figuren = false;
        options.invoer = false;
        // Compares the exact text of the list. A name that is not in it checks nothing and raises
        // no error here; it shows up later as a missing page.
        for (ScenarioKeuze& keuze : options.keuzelijst)
            keuze.gekozen = checked.contains(keuze.tekst);
        return write(model_, calculation_, options);
    }

    Model model_;
    ReportCalculation calculation_;
};

TEST_F(SchoolResults, ScenarioWithoutFireShowsEveryAreaAtAllTimesThenTheStairParts)
{
    const QString file = results_of({QStringLiteral("ontruiming zonder brand")});
    ASSERT_EQ(page_count(file), 2);
    const QStringList lines = lines_of(page_text(file, 2));
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("Overzicht personen aantallen per gebied in alle gebieden"));
    // Steps last half a minute, so a last step of 7 would print as 3.5 min.
    const int last = scenario_lastcalc(model_, 0);
    EXPECT_EQ(lines[1], QStringLiteral("SCENARIO: Ontruiming zonder brand Ontruimingstijd: ") +
                            QString::number(last / 2.0, 'f', 1) + QStringLiteral(" min"));
    EXPECT_EQ(lines[2], QStringLiteral("Gebied (bedreigd) Tijd[min]: 0 0.5 1 1.5 2 2.5 3 3.5 6 15 20 30"));
    // The rows: areas by name, each with its persons at the steps of the headers.
    const int zaal = scenario_gebied(model_, QStringLiteral("zaal"));
    const Gresult& r = model_.gebieden[zaal].resultaten[0];
    QString expected = QStringLiteral("zaal");
    // The steps behind the header times, two to a minute: 0.5 min is step 1, 6 min is step 12 and
    // 30 min is step 60.
    for (int stap : {0, 1, 2, 3, 4, 5, 6, 7, 12, 30, 40, 60})
        expected += QLatin1Char(' ') + persons_cell(r.personen_at(stap));
    EXPECT_TRUE(lines.contains(expected)) << expected.toStdString();
    // The list search matches whole lines, hence the ".*" for the cells. The blank after the name
    // keeps "kamer 0.1" from finding "kamer 0.10", and a name without a row gives -1.
    const auto row_of = [&](const QString& naam) { return lines.indexOf(QRegularExpression(QRegularExpression::escape(naam + ' ') + ".*")); };
    QString stair;
    // Takes the first stairwell part. If the model had none, the name would stay empty, row_of()
    // would give -1 and the last check would fail.
    for (const Tgebied& g : model_.gebieden)
        if (g.soort == QLatin1String("trappenhuis") && stair.isEmpty())
            stair = g.naam;
    // Needed before the order check: a missing row gives -1, which would pass as "earlier".
    EXPECT_GE(row_of(QStringLiteral("gang 0")), 0);
    EXPECT_LT(row_of(QStringLiteral("gang 0")), row_of(QStringLiteral("kamer 0.1")));
    EXPECT_LT(lines.indexOf(expected), row_of(stair)) << "stair parts follow the areas";
}

TEST_F(SchoolResults, FireScenarioShowsOnlyTheThreatenedZoneUpToSixMinutes)
{
    const QString file = results_of({QStringLiteral("kamer 0.1")});
    const QStringList lines = lines_of(page_text(file, 2));
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("Overzicht personen aantallen per gebied in de bedreigde zone"));
    EXPECT_EQ(lines[1], QStringLiteral("SCENARIO: Brand in gebied kamer 0.1"));
    EXPECT_EQ(lines[2], QStringLiteral("Gebied (bedreigd) Tijd[min]: 0 0.5 1 1.5 2 2.5 3 3.5 6"));
    EXPECT_TRUE(lines.contains(QRegularExpression(QStringLiteral("kamer 0\\.1 .*"))));
    EXPECT_FALSE(lines.contains(QRegularExpression(QStringLiteral("kamer 1\\.1 .*")))) << "another storey is not threatened";
}

TEST_F(SchoolResults, UncheckedScenariosGetNoTable)
{
    const QString file = results_of({});
    // Figures and input tables are switched off too, so the main page alone remains.
    EXPECT_EQ(page_count(file), 1);
}

} // namespace
} // namespace ravelin::test
