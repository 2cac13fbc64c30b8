// The figure pages as poppler renders them: one layer per time step, the
// aligned footer and labels, and the pages a report without scenarios or
// with an unknown scenario gets.

#include "report_fixture.h"

#include "report/figure_pages.h"

#include <QImage>

#include <poppler-qt6.h>

namespace ravelin::test {
namespace {

using pdf::test::ink_box;
using pdf::test::render_page;

// Dots per inch for the measurements in AlignedFigure. The pixels helper depends on it, so its
// results do not fit images rendered at another resolution.
constexpr double kDpi = 100;

int pixels(double mm)
{
    // An inch is 25.4 mm, so 297 mm becomes 1169.3 and rounds to 1169 pixels. Rounding rather than
    // truncating keeps the error within half a pixel.
    return static_cast<int>(std::lround(mm * kDpi / 25.4));
}

// The first page whose text contains `text`; 0 when none does.
int page_with(const QString& file, const QString& text)
{
    // Pages count from 1, which leaves 0 free as the answer for text that was not found. Callers
    // that go on to render the page assert that the result is above 0 first.
    for (int page = 1; page <= page_count(file); ++page)
        if (page_text(file, page).contains(text))
            return page;
    return 0;
}

// Builds the layer switches for render_page: step k on, the other steps from 0 to last off. Steps
// after last are absent from the map, and a k outside the range, such as -1, turns every listed
// step off. Step 1 becomes "tijd: 0.5 min", since two steps make a minute; the name must match the
// layer name in the PDF exactly.
QMap<QString, bool> only_step(int k, int last)
{
    QMap<QString, bool> layers;
    for (int step = 0; step <= last; ++step)
        layers[QStringLiteral("tijd: %1 min").arg(step / 2.0, 0, 'f', 1)] = step == k;
    return layers;
}

TEST_F(ReportTest, SwitchingATimeLayerOnChangesTheFigure)
{
    Model model = example(QStringLiteral("school.rvl"));
    const ReportCalculation calculation = calculate(model);
    const QString file = write(model, calculation, all_options(calculation));
    const int page = page_with(file, QStringLiteral("Scenario zonder brand"));
    ASSERT_GT(page, 0);
    const QImage opened = render_page(file, page, 50);
    ASSERT_FALSE(opened.isNull());
    // Step 0 stays on and step 1 is added, so both sets of labels are drawn in this image.
    QMap<QString, bool> step1 = only_step(0, 0);
    step1[QStringLiteral("tijd: 0.5 min")] = true;
    const QImage later = render_page(file, page, 50, step1);
    EXPECT_NE(opened, later) << "the numbers of step 1 are drawn over those of step 0";
    QMap<QString, bool> none = only_step(-1, 0);
    EXPECT_NE(opened, render_page(file, page, 50, none)) << "step 0 has labels of its own";
    // Switching step 0 on explicitly must give the same image as opening the file without any
    // switches. This also shows that the differences above come from the layers and not from
    // rendering itself.
    EXPECT_EQ(opened, render_page(file, page, 50, only_step(0, 0)));
}

// One large area in the middle of the page, its label the only dark text
// near the centre.
class AlignedFigure : public ReportTest {
protected:
    // A failed ASSERT here returns from SetUp, and googletest then skips the test body, so the
    // tests below can use page_ and image_ without checking them again.
    void SetUp() override
    {
        const int a = add_area(model_, QStringLiteral("HAL"));
        // An extent of 100 by 60 is wider than it is high, which selects the landscape page that
        // the positions in these tests assume.
        model_.gebieden[a].px_breed = 100;
        model_.gebieden[a].px_hoog = 60;
        model_.variant = QStringLiteral("variant rechts");
        ReportOptions options; // nothing computed, no scenario: one page of names
        options.invoer = false;
        options.annotaties = false;
        // calculation_ is still default constructed at this point, so the figure has no results to
        // print and its labels carry names alone.
        file_ = write(model_, calculation_, options);
        page_ = page_with(file_, QStringLiteral("Scenario zonder brand"));
        ASSERT_GT(page_, 0);
        image_ = render_page(file_, page_, kDpi);
        ASSERT_FALSE(image_.isNull());
    }

    Model model_;
    ReportCalculation calculation_;
    QString file_;
    int page_ = 0;
    QImage image_;
};

TEST_F(AlignedFigure, IsALandscapePageForAWideModel)
{
    // At 100 dpi a landscape A4 page measures 1169 by 827 pixels.
    EXPECT_EQ(image_.width(), pixels(297));
    EXPECT_EQ(image_.height(), pixels(210));
}

TEST_F(AlignedFigure, CentresTheAreaLabelOnTheArea)
{
    // The area's centre is the page's centre.
    const QRect middle(pixels(297 / 2.0 - 40), pixels(210 / 2.0 - 10), pixels(80), pixels(20));
    // ink_box works on the cut-out, so its coordinates start at the corner of that rectangle and
    // the rectangle's left edge has to be added back for a position on the page.
    const QRect label = ink_box(image_.copy(middle));
    ASSERT_FALSE(label.isEmpty());
    // QRect::right() is the last pixel inside the box, hence the + 1. A label from 150 to 163 has
    // its centre at 157; with the left edge at 427 that is 584 on the page, within the 2 pixels
    // allowed around 585.
    const double centre = middle.left() + (label.left() + label.right() + 1) / 2.0;
    EXPECT_NEAR(centre, pixels(297 / 2.0), pixels(0.5));
}

TEST_F(AlignedFigure, AlignsThePageNumberToTheRightMargin)
{
    // The footer line at 10 mm from the bottom, right aligned at 10 mm from the right edge.
    const QRect strip(pixels(150), pixels(210 - 14), image_.width() - pixels(150), pixels(5));
    // The strip runs from 196 to about 201 mm, around the footer line, and from 150 mm to the
    // right edge of the page. Text beyond the margin would therefore still be seen and would move
    // the measured right side.
    const QRect footer = ink_box(image_.copy(strip));
    ASSERT_FALSE(footer.isEmpty());
    EXPECT_NEAR(strip.left() + footer.right() + 1, pixels(297 - 10), pixels(0.6));
    EXPECT_GT(footer.width(), pixels(10)) << "the variant text and the page number";
}

TEST_F(AlignedFigure, DrawsTheNameAloneWithoutScenarios)
{
    const QString text = page_text(file_, page_);
    EXPECT_TRUE(text.contains(QLatin1String("HAL")));
    // A colon would mean that a person count follows the name, which must not happen when nothing
    // was computed.
    EXPECT_FALSE(text.contains(QLatin1String("HAL:")));
    EXPECT_TRUE(text.contains(QLatin1String("variant rechts 3"))) << "main page, explanation page, figure";
}

TEST_F(ReportTest, StopsTheFigurePagesAtACheckedScenarioWithoutArea)
{
    Model model = example(QStringLiteral("school.rvl"));
    const ReportCalculation calculation = calculate(model);
    ReportOptions options = all_options(calculation);
    options.invoer = false;
    options.rekenresultaten = false;
    // The unknown scenario goes in second place, so the scenario without fire is printed before
    // the report meets it. Inserting at begin() + 1 needs a list with at least one entry.
    options.keuzelijst.insert(options.keuzelijst.begin() + 1, {QStringLiteral("verdwenen gebied"), true});
    const QString file = write(model, calculation, options);
    // Comparing the whole list also checks that the message is given once and that nothing else
    // was reported.
    EXPECT_EQ(reporter_.messages, QStringList{kFiguurNietGeprint});
    // The main page, the explanation page and the page of the scenario before it.
    EXPECT_EQ(page_count(file), 3);
    EXPECT_GT(page_with(file, QStringLiteral("Scenario zonder brand")), 0);
}

TEST_F(ReportTest, AddsThe100PersonsAndAnnotationPagesAfterTheScenarios)
{
    Model model = example(QStringLiteral("school.rvl"));
    const ReportCalculation calculation = calculate(model);
    ReportOptions options = all_options(calculation);
    options.invoer = false;
    options.rekenresultaten = false;
    // The loop starts at 1 so that the first scenario stays checked. Unchecking the others removes
    // their figures but not their results, and the 100 persons page still appears although a
    // single scenario is printed.
    for (std::size_t i = 1; i < options.keuzelijst.size(); ++i)
        options.keuzelijst[i].gekozen = false;
    const QString file = write(model, calculation, options);
    ASSERT_EQ(page_count(file), 5);
    EXPECT_TRUE(page_text(file, 4).contains(QLatin1String("Maximaal aantal passanten per verbinding")));
    EXPECT_TRUE(page_text(file, 5).contains(QLatin1String("Weergave extra invoergegevens (annotatie)")));
}

TEST_F(ReportTest, LeavesOutThe100PersonsPageWithOneScenario)
{
    Model model = example(QStringLiteral("school.rvl"));
    // With a second argument of 0 the calculation holds one scenario, which is the condition for
    // leaving the page out; the lt100 option itself is not switched off here.
    const ReportCalculation calculation = calculate(model, 0);
    ReportOptions options = all_options(calculation);
    options.invoer = false;
    options.rekenresultaten = false;
    const QString file = write(model, calculation, options);
    EXPECT_EQ(page_count(file), 4); // main, explanation, scenario, annotation
    EXPECT_EQ(page_with(file, QStringLiteral("Maximaal aantal passanten")), 0);
}

TEST_F(ReportTest, PutsTheFloorPlansInTheHiddenLayerPlattegrond)
{
    // The picture and the figure record below have the same size of 40 by 30, so the image keeps
    // its proportions when drawn.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::black);
    const QString png = path(QStringLiteral("plattegrond.png"));
    ASSERT_TRUE(picture.save(png));
    Model model;
    add_area(model, QStringLiteral("HAL"), 0, 20, 15);
    Tfiguur figuur;
    figuur.naam = png;
    figuur.w = 40;
    figuur.h = 30;
    model.figuren.add(figuur);
    ReportOptions options;
    options.invoer = false;
    options.annotaties = false;
    const QString file = write(model, ReportCalculation{}, options);
    // Writing the report changes the model: it stores the image number in the figure record, so
    // the model cannot be const here. The first figure added has index 1.
    EXPECT_GT(model.figuren[1].pdfImageNr, 0);
    const int page = page_count(file);
    // No switches are passed, so this is the page as a reader opens it, with the floor plan layer
    // off. The last page is the figure, because the annotation page is left out.
    const QImage hidden = render_page(file, page, 20);
    const QImage shown = render_page(file, page, 20, {{QStringLiteral("Plattegrond"), true}});
    // Gives the part of the pixels with a grey value below 64 on a scale of 0 to 255. The
    // conversion to double comes before the division, as whole numbers would give 0 for any share
    // below 1.
    const auto dark_share = [](const QImage& image) {
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 64;
        return double(dark) / (image.width() * image.height());
    };
    // The black picture fills the model's extent, most of the page; hidden,
    // only the texts are dark.
    EXPECT_GT(dark_share(shown), 0.5);
    EXPECT_LT(dark_share(hidden), 0.05);
}

TEST_F(ReportTest, ColoursTheFireZoneDarkRedOnTheFiresPage)
{
    Model model = example(QStringLiteral("school.rvl"));
    const ReportCalculation calculation = calculate(model);
    ReportOptions options = all_options(calculation);
    options.invoer = false;
    options.rekenresultaten = false;
    options.annotaties = false;
    // Both pages come from one file, so the page without fire serves as the comparison for the
    // page with it. The texts must equal the list entries exactly, otherwise the page is not
    // printed and page_with returns 0.
    for (ScenarioKeuze& keuze : options.keuzelijst)
        keuze.gekozen = keuze.tekst == QLatin1String("ontruiming zonder brand") || keuze.tekst == QLatin1String("kamer 0.1");
    const QString file = write(model, calculation, options);
    const auto dark_red = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // The range takes in a dark red such as (180, 0, 0) and leaves out pure red at
                // 255, black text and pale mixtures at the edges of shapes.
                count += c.red() > 150 && c.red() < 200 && c.green() < 40 && c.blue() < 40;
            }
        return count;
    };
    const int fire = page_with(file, QStringLiteral("Scenario brand in gebied : kamer 0.1"));
    const int none = page_with(file, QStringLiteral("Scenario zonder brand"));
    ASSERT_GT(fire, 0);
    ASSERT_GT(none, 0);
    // Step 0 is switched off, so the colour that remains belongs to the zone itself and not to the
    // labels of a time step.
    EXPECT_GT(dark_red(render_page(file, fire, 50, {{QStringLiteral("tijd: 0.0 min"), false}})), 100);
    EXPECT_EQ(dark_red(render_page(file, none, 50, {{QStringLiteral("tijd: 0.0 min"), false}})), 0);
}

TEST_F(ReportTest, AnnotationPageCarriesTheInputDataAsNotes)
{
    Model model = example(QStringLiteral("school.rvl"));
    const ReportCalculation calculation = calculate(model);
    ReportOptions options = all_options(calculation);
    options.invoer = false;
    options.rekenresultaten = false;
    options.lt100 = false;
    // No scenario is checked and the 100 persons page is off, which leaves the annotation page as
    // the single figure page.
    for (ScenarioKeuze& keuze : options.keuzelijst)
        keuze.gekozen = false;
    const QString file = write(model, calculation, options);
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(file);
    ASSERT_TRUE(document);
    const int page = page_with(file, QStringLiteral("Weergave extra invoergegevens (annotatie)"));
    ASSERT_GT(page, 0);
    QStringList contents;
    // Poppler numbers pages from 0 and page_with from 1. The subtype filter keeps the text notes,
    // so other kinds of annotation do not disturb the count below.
    for (const auto& annotation : document->page(page - 1)->annotations())
        if (annotation->subType() == Poppler::Annotation::AText)
            contents << annotation->contents();
    int areas = 0;
    int connections = 0;
    // Deleted records stay in the model with a flag, so the size of the list would count too many;
    // each remaining area and connection must have exactly one note.
    for (const Tgebied& g : model.gebieden)
        areas += !g.deleted;
    for (const TVerbinding& v : model.verbindingen)
        connections += !v.deleted;
    EXPECT_EQ(contents.size(), areas + connections);
    EXPECT_TRUE(contents.filter(QStringLiteral("Type: Gebied")).size() > 0);
    EXPECT_TRUE(contents.filter(QStringLiteral("Naar: Buiten")).size() > 0);
    EXPECT_TRUE(contents.filter(QStringLiteral("Trapbreedte: ")).size() > 0);
}

// Two areas side by side joined by a door whose passages at step 1 are set
// by hand, the scenario without fire computed up to step 1.
class ArrowFigure : public ReportTest {
protected:
    // `dc` persons per second there and back (30 x dc per step); B60 draws
    // the door's line green, so red is the label's colour.
    QImage step_one(int heen, int terug, double dc = 0)
    {
        Model model;
        const int a = add_area(model, QStringLiteral("A"), 0, 0, 0);
        const int b = add_area(model, QStringLiteral("B"), 0, 10, 0);
        const int deur = add_connection(model, QStringLiteral("d"), a, b);
        model.verbindingen[deur].brandwh = QStringLiteral("B60");
        model.verbindingen[deur].dc_heen = dc;
        model.verbindingen[deur].dc_terug = dc;
        model.verbindingen[deur].tviddheen = 9999;
        model.verbindingen[deur].tviddterug = 9999;
        model.verbindingen[deur].typeheen = QStringLiteral("enkele deur");
        // The loop starts at 0 because the model has an area with that index without add_area
        // being called. Each area gets one result, matching the single scenario named in the
        // calculation below.
        for (int i = 0; i <= b; ++i)
            model.gebieden[i].resultaten.resize(1);
        model.gebieden[0].resultaten[0].store(1, 0);
        model.verbindingen[deur].resultaten.resize(1);
        // Step 0 is stored with no passages, so the numbers passed to step_one belong to step 1
        // alone.
        model.verbindingen[deur].resultaten[0].store(0, 0, 0);
        model.verbindingen[deur].resultaten[0].store(1, heen, terug);
        ReportCalculation calculation;
        calculation.resultaten_geldig = true;
        calculation.scenarios = {QStringLiteral("ontruiming zonder brand")};
        ReportOptions options = all_options(calculation);
        options.invoer = false;
        options.rekenresultaten = false;
        options.annotaties = false;
        // The flows are part of the file name, so two calls in one test write separate files. The
        // page is rendered before the function returns, and a later call with the same flows does
        // not affect the image already returned.
        const QString file = write(model, calculation, options, QStringLiteral("pijl%1-%2.pdf").arg(heen).arg(terug));
        // Step 0 is switched off and step 1 on, so the colours counted come from step 1 and not
        // from labels underneath. The last page is the figure: annotations are off and one
        // scenario gives no 100 persons page.
        return render_page(file, page_count(file), 50, {{QStringLiteral("tijd: 0.0 min"), false}, {QStringLiteral("tijd: 0.5 min"), true}});
    }

    // Counts exact matches, so blended pixels along the edges of a shape are left out. The callers
    // ask for more than 10 and so need a solid patch of the colour.
    static int pixels_of(const QImage& image, QColor colour)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == colour;
        return count;
    }
};

TEST_F(ArrowFigure, PointsACyanHeadTheWayMostPersonsWent)
{
    // 20 persons there against 5 back must give one head in one colour; the second check rules out
    // a head for the smaller flow.
    const QImage image = step_one(20, 5);
    EXPECT_GT(pixels_of(image, Qt::cyan), 10);
    EXPECT_EQ(pixels_of(image, Qt::magenta), 0);
}

TEST_F(ArrowFigure, PointsAMagentaHeadBackWhenMorePersonsWentBack)
{
    const QImage image = step_one(5, 20);
    EXPECT_GT(pixels_of(image, Qt::magenta), 10);
    EXPECT_EQ(pixels_of(image, Qt::cyan), 0);
}

TEST_F(ArrowFigure, PrintsTheLabelRedWhenTheStepUsedTheWholeCapacity)
{
    // A dc of 1.0 gives 30 x 1.0 = 30 persons per step, which the first call reaches exactly. The
    // second uses the same door with 10 persons, so the flow is the only difference between red
    // and not red.
    EXPECT_GT(pixels_of(step_one(30, 0, 1.0), Qt::red), 10) << "30 persons through a door of 30 per step";
    EXPECT_EQ(pixels_of(step_one(10, 0, 1.0), Qt::red), 0);
}

TEST_F(ArrowFigure, DrawsNoHeadForEqualFlows)
{
    const QImage image = step_one(7, 7);
    EXPECT_EQ(pixels_of(image, Qt::cyan), 0);
    EXPECT_EQ(pixels_of(image, Qt::magenta), 0);
}

} // namespace
} // namespace ravelin::test
