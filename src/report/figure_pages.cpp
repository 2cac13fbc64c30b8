/*
 * Puts the figure section of the report together: a page of explanation, one page per checked
 * scenario with a layer for each time step, and up to two extra pages. Pages are drawn through
 * draw_figure_layer, step 0 first because that step creates the page, with model.brandindex set
 * beforehand. The options are shared state: the explanation reads the lt100 and annotaties flags
 * that draw_figure_pages changes, so the order of the two calls affects its text.
 */
#include "figure_pages.h"

#include "calculation/result_step.h"
#include "calculation/scenario_driver.h"
#include "report/figure_layer.h"
#include "report/text_page.h"

#include <algorithm>

namespace ravelin {

namespace {

struct Line {
    double y;
    QString tekst;
};

// Some texts hold characters outside ASCII, so this source must stay in UTF-8.
QString q(const char* text)
{
    return QString::fromUtf8(text);
}

std::vector<Line> explanation_lines(const ReportOptions& options)
{
    std::vector<Line> lines = {
        {19, q("TOELICHTING FIGUUR BIJLAGE: Visualiseren van het verloop van de ontruiming")},
        {28, QString()},
        {37, q("Voor elk geselecteerde scenario is een aparte bladzijde aanwezig met het gehele rekenmodel.")},
        {46, q(" De figuur is opgebouwd uit lagen waarin de gegevens van een berekening/model geplot zijn.")},
        {55, q("-de eerste 2 lagen kunnen evt. plattegronden en teksten bevatten (ondergrond) die aan/uitgezet kunnen worden")},
        {64, q("-verdere lagen geven per laag voor de betreffende tijdstap aan hoeveel personen nog in de gebieden aanwezig zijn, "
               "en hoeveel personen in die tijdstap door alle verbindingen zijn gepasseerd")}};
    int a = 7;
    if (options.annotaties) {
        lines.push_back({73, q("- de laatste figuurbladzijde bevat extra gegevens van gebieden/verbindingern [deurbreedte, aantal treden etc] "
                               "als kleine driehoekjes bij objecten, die openvouwen na aanwijzen met de muis ")});
        a = 8;
    }
    int b = a;
    if (options.lt100) {
        lines.push_back({9.0 * a + 10, q("- op één bladzijde zijn alle verbindingern aangegeven waardoor in enig scenario meer dan 100 personen "
                                         "passeren [hulpmiddel paniekbeslag] ")});
        b = a + 1;
    }
    // The fixed rest starts two lines further down, leaving one line blank. Without optional lines
    // b is 7 and it runs from 82 to 235; with both, b is 9 and it runs from 100 to 253, still
    // above the footer at 280.
    const double o = 9.0 * b;
    const std::vector<Line> rest = {
        {o + 19, q("Middels het menu \"lagen\" in Acrobat Reader, kunnen de verschillende tijdstappen worden zichtbaar gemaakt, "
                   "door de betreffende laag te activeren.")},
        {o + 28, q("Het menu \"lagen\" kan in Acrobat Reader worden geactiveerd via het menu: Beeld | Tonen,verbergen | navigatievensters | lagen ")},
        {o + 37, q("Er verschijnt dan een formulier aan de zijkant van het scherm met alle lagen, die aan en uitgezet kunnen worden.")},
        {o + 46, q("Het handigst werkt het om eerst in te zoomen op het gewenste gebied in de pdf, en daarna met de muis de eerste "
                   "tijdstap in het lagenformulier te selecteren")},
        {o + 55, q("--Vervolgens kan met de spatiebalk de geselecteerde laag worden (de-)geactiveerd.")},
        {o + 64, q("--Met de cursorpijlen op het toetsenbord kunnen andere lagen worden geselecteerd die met een druk op de spatiebalk "
                   "worden geactiveerd")},
        {o + 73, QString()},
        {o + 82, q("De resultaten van elke tijdstap (dus de personenaantallen) worden in de plattegrond over de vorige tijdstap heengetekend, ")},
        {o + 91, q("zodat de hele berekening voor het betreffende scenario kan worden beoordeeld, door de opeenvolgende tijdstappen "
                   "(lagen) te activeren.")},
        {o + 109, q("--In de plattegronden zijn voor elk scenario met brand, de gebieden met brand rood gekleurd; de overige gebieden "
                    "groen en de trappenhuizen blauw gekleurd")},
        {o + 118, q("--In de gebieden is aangegeven hoeveel personen aan het einde van elke tijdstap nog aanwezig zijn in dat gebied")},
        {o + 127, q("--Bij de verbindingen is tussen rechte haken [xx] aangegeven hoeveel hoeveel personen in de beschouwde tijdstap "
                    "de verbinding (deur,uitgang) zijn gepasseerd")},
        {o + 136, q("--Bij de verbindingen is tussen ronde haken (xx) aangegeven hoeveel hoeveel personen totaal (t/m de beschouwde "
                    "tijdstap) de verbinding (deur,uitgang) zijn gepasseerd")},
        {o + 154, q("De personenaantallen worden in standaard in het zwart afgedrukt. De aantallen worden echter in rood afgedrukt als: ")},
        {o + 163, q("--- van een gebied in de betreffende tijdstap de gehele opvangcapaciteit benut is, of")},
        {o + 172, q("--- de capaciteit van een uitgang in de betreffende tijdstap maximaal benut is")}};
    lines.insert(lines.end(), rest.begin(), rest.end());
    return lines;
}

void draw_pages_of(ReportState& state, const FigurePage& page, int last)
{
    for (int k = 0; k <= last; ++k)
        draw_figure_layer(state, page, k);
}

// One page per checked scenario; false when a checked scenario has no area
// of its name (the figure pages stop there).
bool draw_scenario_pages(ReportState& state)
{
    bool any = false;
    for (const ScenarioKeuze& keuze : state.options.keuzelijst) {
        if (!keuze.gekozen)
            continue;
        const int brandindex = scenario_gebied(state.model, keuze.tekst);
        // Pages made so far stay in the document, and the caller skips the extra pages.
        if (brandindex < 0) {
            state.reporter.message(kFiguurNietGeprint);
            return false;
        }
        any = true;
        state.model.brandindex = brandindex;
        const FigurePage page{brandindex, FigureKind::Scenario, fire_zones(state, brandindex)};
        // The lower limit wins: with aantalstappen 20 and a scenario_lastcalc of 13, layers 0 to
        // 13 are drawn.
        draw_pages_of(state, page, std::min(state.calculation.aantalstappen, scenario_lastcalc(state.model, brandindex)));
    }
    // With nothing checked the model is still shown, as one page without fire at step 0. This
    // counts as success, so extra pages can follow.
    if (!any) {
        state.model.brandindex = 0;
        draw_figure_layer(state, FigurePage{}, 0);
    }
    return true;
}

// Draws step 0 alone with empty fire zones, so no outline is red. brandindex is reset because the
// scenario pages leave it at the last one drawn.
void draw_extra_page(ReportState& state, FigureKind kind)
{
    state.model.brandindex = 0;
    draw_figure_layer(state, FigurePage{0, kind, {}}, 0);
}

} // namespace

void draw_explanation_page(ReportState& state)
{
    pdf::PdfDocument& pdf = state.pdf;
    ++state.paginateller;
    // Origin 1 has y run down from the top, which the line positions count on; a figure layer sets
    // it back to 0.
    pdf.SetOrigin(1);
    pdf.SetTextColor(0, 0, 0);
    pdf.SetTextSize(kToelichtingTekstgrootte);
    pdf.InsertPages(pdf.PageCount() + 1, 1);
    pdf.SetPageSize(QStringLiteral("A3 Landscape"));
    pdf.SetTextAlign(static_cast<int>(pdf::TextAlign::Left));
    for (const Line& line : explanation_lines(state.options))
        draw_text(state, 10, line.y, line.tekst);
    pdf.SetTextAlign(static_cast<int>(pdf::TextAlign::Right));
    draw_text(state, 400, 280, state.model.variant + QLatin1Char(' ') + QString::number(state.paginateller));
    pdf.SetTextAlign(static_cast<int>(pdf::TextAlign::Left));
    draw_text(state, 10, 280, QStringLiteral("Ravelin ") + state.header.programmaversie);
    draw_text(state, 10, 285, QStringLiteral("Printdatum: ") + state.printdatum);
}

// Both flags are off while the scenario pages are drawn and are set again afterwards, lt100 only
// if at least two scenarios were calculated. When the scenario pages stop early, both stay off and
// no extra page follows.
void draw_figure_pages(ReportState& state)
{
    const bool meer100 = state.options.lt100 && state.calculation.berekende_scenarios() >= 2;
    const bool annotaties = state.options.annotaties;
    state.options.lt100 = false;
    state.options.annotaties = false;
    if (!draw_scenario_pages(state))
        return;
    state.options.lt100 = meer100;
    state.options.annotaties = annotaties;
    if (meer100) {
        // Must come before the page is drawn: head_scale reads the marks to choose which arrow
        // heads appear.
        mark_passages_over_100(state.model, state.calculation.scenarios);
        draw_extra_page(state, FigureKind::Meer100);
    }
    if (annotaties)
        draw_extra_page(state, FigureKind::Annotatie);
}

} // namespace ravelin
