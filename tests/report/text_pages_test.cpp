// The text pages as pdftotext reads them: the main page, the issue pages,
// the input tables with their page break, and the result tables.

#include "report_fixture.h"

#include "model/number_format.h"
#include "report/main_page.h"
#include "report/table_pages.h"

#include <QRegularExpression>

namespace ravelin::test {
namespace {

// Text pages only: the report's figure pages are tested on rendered pixels.
ReportOptions text_options(const ReportCalculation& calculation)
{
    ReportOptions options = all_options(calculation);
    options.figuren = false;
    return options;
}

// The lines of a page that start (after blanks) with `start`, in order.
QStringList lines_starting(const QString& text, const QString& start)
{
    QStringList found;
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (line.trimmed().startsWith(start))
            found << line.simplified();
    return found;
}

TEST_F(ReportTest, MainPageShowsProjectModelDataAndThePassingVerdict)
{
    Model model = example(QStringLiteral("school.rvl"));
    const ReportCalculation calculation = calculate(model);
    ASSERT_TRUE(calculation.resultaten_geldig);
    // Folding blanks and line breaks lets the texts below match however far a label and its value
    // are set apart.
    const QString page = page_text(write(model, calculation, text_options(calculation)), 1).simplified();
    for (const QString& expected :
         {QStringLiteral("Rapportage ontruimingsberekening conform MR 2012"), QStringLiteral("Project : Basisschool De Wilg"),
          QStringLiteral("Bestand: kantoor.rvl"), QStringLiteral("Bestandsdatum: 2026-02-27 08:09:10"),
          QStringLiteral("MODELGEGEVENS:"), QStringLiteral("Aantal aanwezigen: 610"), QStringLiteral("Aantal gebieden: 19"),
          QStringLiteral("Aantal uitgangen: 4"), QStringLiteral("Aantal trappenhuizen: 2"), QStringLiteral("Status berekeningen:"),
          QStringLiteral("=Complete berekening van het model uitgevoerd (16 scenarios)"),
          QStringLiteral("Gehele model voldoet aan de eisen aan opvang- en doorstroomcapaciteit in de toegepaste rekenmethode"),
          QStringLiteral("Ravelin X3.6"), QStringLiteral("Printdatum: 2026-03-01 10:20:30:456")})
        EXPECT_TRUE(page.contains(expected)) << expected.toStdString() << "\n" << page.toStdString();
    // This wording belongs to the report without valid results, tested next.
    EXPECT_FALSE(page.contains(QLatin1String("up-to-date")));
}

TEST_F(ReportTest, ReportWithoutResultsSaysSoAndHasNoResultTables)
{
    Model model = example(QStringLiteral("school.rvl"));
    ReportCalculation calculation; // nothing computed
    ReportOptions options = text_options(calculation);
    // The result tables are asked for explicitly, so their absence below comes from the empty
    // calculation and not from an option that is off.
    options.rekenresultaten = true;
    const QString file = write(model, calculation, options);
    const QString page = page_text(file, 1).simplified();
    EXPECT_TRUE(page.contains(QLatin1String("=Resultaten zijn niet up-to-date!!"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QLatin1String("=Aantal berekende scenarios: 0")));
    EXPECT_TRUE(page.contains(QLatin1String("Geen berekende scenarios")));
    // The same model shows 2 once it is calculated.
    EXPECT_TRUE(page.contains(QLatin1String("Aantal trappenhuizen: onbekend")));
    EXPECT_FALSE(text_of(file).contains(QLatin1String("Overzicht personen aantallen")));
}

TEST_F(ReportTest, ReportOfOneScenarioSaysThatOneScenarioWasComputed)
{
    Model model = example(QStringLiteral("school.rvl"));
    // Computes scenario 0 alone, the evacuation without fire.
    const ReportCalculation calculation = calculate(model, 0);
    ASSERT_EQ(calculation.berekende_scenarios(), 1);
    const QString file = write(model, calculation, text_options(calculation));
    // pdftotext shows the blanks as one; the file holds all three.
    EXPECT_TRUE(page_text(file, 1).contains(QLatin1String("=Aantal berekende scenarios: 1")));
    // This check needs exactly three blanks, since draws_text() matches a whole string. The next
    // one rules out a copy with two blanks elsewhere in the file.
    EXPECT_TRUE(draws_text(file, QStringLiteral("=Aantal berekende scenarios:   1")));
    EXPECT_FALSE(draws_text(file, QStringLiteral("=Aantal berekende scenarios:  1")));
    EXPECT_TRUE(page_text(file, 1).contains(QLatin1String(
        "Berekende scenario voldoet aan de eisen aan opvang- en doorstroomcapaciteit in de toegepaste rekenmethode")));
}

// A single issue is enough to replace the passing verdict, although the calculation was run. The
// list of issues takes page 2, where the TableReport model has its first table of areas.
TEST_F(ReportTest, ModelWithIssuesCannotBeConcludedToPassAndListsTheIssues)
{
    Model model = example(QStringLiteral("kantoor.rvl"));
    const ReportCalculation calculation = calculate(model);
    // The count on the main page and the numbering on page 2 both rest on this one issue, so the
    // test stops here if the example gives another number.
    ASSERT_EQ(model.fouten.count(), 1);
    const QString file = write(model, calculation, text_options(calculation));
    const QString main = page_text(file, 1).simplified();
    EXPECT_TRUE(main.contains(QLatin1String(
        "Er kan NIET worden geconcludeerd dat wordt voldaan aan de eisen in de toegepaste rekenmethode")));
    EXPECT_TRUE(main.contains(QLatin1String("=Aantal geconstateerde issues/opmerkingen: 1")));
    const QString issues = page_text(file, 2).simplified();
    EXPECT_TRUE(issues.contains(QLatin1String("Fouten/Opmerkingen")));
    EXPECT_TRUE(issues.contains(QLatin1String("1: Trap gebied T4 is niet verbonden met een andere verdieping (tijd: 00'00 )")))
        << issues.toStdString();
}

// The titles are compared character for character, including the blank that ends those of codes 1
// and 3. Codes 2 and 4 are the same two concepts with "met BMI".
TEST(MainPageTitle, NamesTheRuleSet)
{
    const QString handreiking = QStringLiteral("Berekening conform \"Handreiking: Brandveiligheid in hoge gebouwen\", 2014");
    EXPECT_EQ(main_page_title(0), QStringLiteral("Rapportage ontruimingsberekening conform MR 2012"));
    EXPECT_EQ(main_page_title(1), handreiking + QStringLiteral(", concept A "));
    EXPECT_EQ(main_page_title(2), handreiking + QStringLiteral(", concept A met BMI"));
    EXPECT_EQ(main_page_title(3), handreiking + QStringLiteral(" \", concept B "));
    EXPECT_EQ(main_page_title(4), handreiking + QStringLiteral(" \", concept B met BMI"));
    EXPECT_EQ(main_page_title(5),
              QStringLiteral("Berekening freerun (conform Regeling Bouwbesluit 2012, maar check zelf de randvoorwaarden"));
}

// A model of 21 areas whose names are added out of order, one exit and a
// door: no calculation.
class TableReport : public ReportTest {
protected:
    void SetUp() override
    {
        // Area n has n persons, so each row shows which area it came from. The two-digit names
        // make name order equal to number order; without the zero, G10 would sort before G2.
        for (int n : {7, 21, 3, 14, 1, 19, 10, 5, 16, 12, 2, 20, 8, 17, 4, 11, 13, 6, 18, 9, 15})
            add_area(model_, QStringLiteral("G%1").arg(n, 2, 10, QLatin1Char('0')), n);
        // Indexes follow the order of adding and start at 1, so 1 is G07 and 2 is G21.
        add_connection(model_, QStringLiteral("deur"), 1, 2);
        add_connection(model_, QStringLiteral("uitgang"), 1, 0, true);
        // The first line is one character over the limit of 80; the second is short and must come
        // through whole.
        model_.omschrijving = {QString(81, QLatin1Char('x')), QStringLiteral("tweede regel")};
        model_.variant = QStringLiteral("variant B");
        ReportOptions options = text_options(calculation_);
        file_ = write(model_, calculation_, options);
    }

    // SetUp() fills these for each test. The model stays at hand so that a test can compare the
    // printed cells with the records.
    Model model_;
    ReportCalculation calculation_;
    QString file_;
};

TEST_F(TableReport, CutsALongDescriptionLineAfter80Characters)
{
    const QString main = page_text(file_, 1);
    // The cut line keeps 80 characters and gets four dots; the next check makes sure that the 81st
    // is really gone.
    EXPECT_TRUE(main.contains(QString(80, QLatin1Char('x')) + QStringLiteral("....")));
    EXPECT_FALSE(main.contains(QString(81, QLatin1Char('x'))));
    EXPECT_TRUE(main.contains(QLatin1String("tweede regel")));
}

TEST_F(TableReport, ListsTwentyAreasInNameOrderThenTheTwentyFirstOnANewPage)
{
    const QString first = page_text(file_, 2);
    const QString second = page_text(file_, 3);
    ASSERT_TRUE(first.contains(QLatin1String("GEBIEDEN")));
    ASSERT_TRUE(second.contains(QLatin1String("GEBIEDEN")));
    // The title also starts with "G" and is therefore found along with the rows.
    const QStringList rows = lines_starting(first, QStringLiteral("G"));
    ASSERT_EQ(rows.size(), 21) << first.toStdString(); // the title and 20 rows
    EXPECT_EQ(rows[0], QStringLiteral("GEBIEDEN"));
    // With the title at 0, n is both the row and the area number. Row 7 starts with "G07 0.0 12.0
    // 7 ": name, level, the surface set by add_area() and the persons. The blank at the end keeps
    // 1 from matching 10.
    for (int n = 1; n <= 20; ++n)
        EXPECT_TRUE(rows[n].startsWith(QStringLiteral("G%1 0.0 12.0 %2 ").arg(n, 2, 10, QLatin1Char('0')).arg(n)))
            << rows[n].toStdString();
    const QStringList more = lines_starting(second, QStringLiteral("G"));
    // The title is printed again above the single row that is left over; the column headings are
    // repeated too, as checked below.
    ASSERT_EQ(more.size(), 2) << second.toStdString();
    EXPECT_TRUE(more[1].startsWith(QLatin1String("G21 ")));
    EXPECT_TRUE(second.simplified().contains(QLatin1String(
        "Naam Nivo[m] Opvangcap.[m2] Personen[-] Bijeenkomstfunctie Beschermde VR Ontruimzone Vultijd Hellend")));
}

TEST_F(TableReport, CountsEveryPageInTheFooters)
{
    const int pages = page_count(file_);
    // Stops the test on another count, as the loop below takes its range from it.
    ASSERT_EQ(pages, 5); // main page, two of areas, stair parts, connections
    for (int page = 1; page <= pages; ++page) {
        const QString text = page_text(file_, page);
        // The page number must follow the variant name and end its line, so a footer with more
        // text behind the number fails.
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("variant B %1\\s*\\n").arg(page)))) << page << "\n"
                                                                                                        << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String("Ravelin X3.6")));
    }
}

TEST_F(TableReport, ShowsAnExitGoingOutsideWithoutAReturnType)
{
    const QString connections = page_text(file_, 5);
    ASSERT_TRUE(connections.contains(QLatin1String("VERBINDINGEN")));
    const QStringList deur = lines_starting(connections, QStringLiteral("deur"));
    const QStringList uitgang = lines_starting(connections, QStringLiteral("uitgang"));
    ASSERT_EQ(deur.size(), 1);
    ASSERT_EQ(uitgang.size(), 1);
    // G07 comes first because it is the "from" area, not because of its name.
    EXPECT_TRUE(deur[0].startsWith(QLatin1String("deur G07 G21 "))) << deur[0].toStdString();
    // The exit was added second, after the door, and so has index 2.
    const TVerbinding& exit = model_.verbindingen[2];
    // Name, from, "buiten", resistance, type there and width: no return type or width.
    const QString expected = QStringLiteral("uitgang G07 buiten ") + exit.brandwh + QLatin1Char(' ') + exit.typeheen +
                             QLatin1Char(' ') + format_trimmed(exit.breedheen, 1, 3);
    // The whole row is compared, so an extra cell after the width would fail. The expected text is
    // simplified like the row, because an empty cell would leave two blanks in a row.
    EXPECT_EQ(uitgang[0], expected.simplified());
}

TEST(IssuePageLine, AddsTimeAndFireAreaToAnIssueButNotToARemark)
{
    Model model;
    add_area(model, QStringLiteral("zaal"));
    // The fifth value is a time in seconds and the sixth the index of the fire area: 90 gives
    // 01'30 and 1 gives "zaal". The next record has 900 seconds, shown as 15'00, and 0 for no fire
    // area.
    model.fouten.add(Tfout{0, 1, 0, QStringLiteral("Gebied zaal is te vol"), 90, 1});
    model.fouten.add(Tfout{0, 1, 0, QStringLiteral("Gebied zaal is niet leeg"), 900, 0});
    // A remark has neither time nor fire area, and its line must end with its text instead of
    // showing 00'00.
    model.fouten.add(Tfout{0, 0, 0, QStringLiteral("Opm: trap hoger dan 4 m"), 0, 0});
    model.fouten.add(Tfout{0, 0, 0, QString(200, QLatin1Char('x')), 0, 0});
    EXPECT_EQ(issue_page_line(model, 1), QStringLiteral("1: Gebied zaal is te vol (tijd: 01'30  brandgebied: zaal)"));
    EXPECT_EQ(issue_page_line(model, 2), QStringLiteral("2: Gebied zaal is niet leeg (tijd: 15'00 )"));
    EXPECT_EQ(issue_page_line(model, 3), QStringLiteral("3: Opm: trap hoger dan 4 m"));
    // The text alone has 200 characters; the whole line is held to 145.
    EXPECT_EQ(issue_page_line(model, 4).size(), 145);
}

} // namespace
} // namespace ravelin::test
