/*
 * Draws the issue list and the three input tables on landscape pages. Each table is first
 * collected as rows of positioned cells, after which draw_table places them 20 to a page and
 * repeats the title and headings. Areas, stair parts and connections leave out deleted records and
 * are sorted by name; issues keep the order of the model. Since rows are complete before drawing
 * starts, the page breaks do not depend on how a row was made.
 */
#include "table_pages.h"

#include "calculation/model_queries.h"
#include "model/number_format.h"
#include "report/sorted_by_name.h"
#include "report/text_page.h"

namespace ravelin {

namespace {

constexpr int kRijenPerPagina = 20;
constexpr double kEersteRij = 50;
// Counted in characters of the finished line, including its number and the time suffix.
constexpr int kIssueBreedte = 145;

// The x positions are repeated as literals in area_rows, so moving a column means changing both
// places. The same goes for the stair and connection headings.
const std::vector<Column> kGebiedKoppen = {
    {10, QStringLiteral("Naam")},           {60, QStringLiteral("Nivo[m]")},
    {80, QStringLiteral("Opvangcap.[m2]")}, {115, QStringLiteral("Personen[-]")},
    {143, QStringLiteral("Bijeenkomstfunctie")}, {185, QStringLiteral("Beschermde VR")},
    {220, QStringLiteral("Ontruimzone")},   {250, QStringLiteral("Vultijd")},
    {265, QStringLiteral("Hellend")}};

const std::vector<Column> kTrapKoppen = {
    {10, QStringLiteral("Naam")},           {60, QStringLiteral("Nivo[m]")},
    {80, QStringLiteral("Breedte[m]")},     {103, QStringLiteral("Gecorr. breedte[m]")},
    {140, QStringLiteral("Hoofdbordes[m2]")}, {175, QStringLiteral("Tussenbordes[m2]")},
    {217, QStringLiteral("Aantal treden")}, {252, QStringLiteral("Veiligh. VR")}};

// The forward width has its heading at 210 and its value at 213, so these two positions are meant
// to be adjusted together.
const std::vector<Column> kVerbindingKoppen = {
    {10, QStringLiteral("Naam")},      {50, QStringLiteral("Van")},   {95, QStringLiteral("Naar")},
    {140, QStringLiteral("Bxx")},      {152, QStringLiteral("Type heen")}, {210, QStringLiteral("Breed")},
    {199, QString()},                  {225, QStringLiteral("Type terug")}, {282, QStringLiteral("Breed")},
    {283, QString()}};

// A table over landscape pages: title and column headers on every page.
void draw_table(ReportState& state, const QString& titel, const std::vector<Column>& koppen,
                const std::vector<std::vector<Column>>& rijen)
{
    RowCursor cursor(
        [&] {
            begin_text_page(state, PageShape::A4Landscape);
            draw_text(state, 10, 35, titel);
            draw_columns(state, 40, koppen);
        },
        kRijenPerPagina, kEersteRij);
    // Called outside the loop, so it also runs for a table without rows.
    cursor.start();
    for (const std::vector<Column>& rij : rijen)
        draw_columns(state, cursor.next_row(), rij);
}

QString name_or_dash(const Model& model, int index)
{
    // Area indices start at 1; anything lower means that no area is linked and must not be looked
    // up.
    return index < 1 ? QStringLiteral("-") : area_name(model, index);
}

std::vector<std::vector<Column>> area_rows(const ReportState& state)
{
    std::vector<std::vector<Column>> rijen;
    const Model& model = state.model;
    // The filter here and the one in stair_rows are opposites, so a record that is not deleted
    // appears in exactly one of the two tables.
    for (int i : sorted_by_name(model.gebieden, [](const Tgebied& g) { return !g.deleted && !is_stair_part(g); })) {
        const Tgebied& g = model.gebieden[i];
        rijen.push_back({{10, g.naam},
                         {60, report_number(state, g.nivo, 1, 3)},
                         {80, report_number(state, g.oppervlakte, 1, 1)},
                         {115, QString::number(g.personen)},
                         {143, g.bijeenkomstfunctie},
                         {185, g.beschermdVR},
                         {220, g.ontruimingszone},
                         {250, QString::number(g.vultijd)},
                         {265, g.hellend}});
    }
    return rijen;
}

std::vector<std::vector<Column>> stair_rows(const ReportState& state)
{
    std::vector<std::vector<Column>> rijen;
    const Model& model = state.model;
    for (int i : sorted_by_name(model.gebieden, [](const Tgebied& g) { return !g.deleted && is_stair_part(g); })) {
        const Tgebied& g = model.gebieden[i];
        rijen.push_back({{10, g.naam},
                         {60, report_number(state, g.nivo, 1, 3)},
                         {80, report_number(state, g.Tbreed, 1, 3)},
                         {103, report_number(state, g.Tbreed_corr, 1, 3)},
                         {140, report_number(state, g.ToppBovenbordes, 1, 1)},
                         {175, report_number(state, g.ToppTussenbordes, 1, 1)},
                         {217, QString::number(g.Treden)},
                         {252, g.beschermdVR}});
    }
    return rijen;
}

std::vector<std::vector<Column>> connection_rows(const ReportState& state)
{
    std::vector<std::vector<Column>> rijen;
    const Model& model = state.model;
    for (int i : sorted_by_name(model.verbindingen, [](const TVerbinding& v) { return !v.deleted; })) {
        const TVerbinding& v = model.verbindingen[i];
        // A linked area takes precedence over the exit flag: an exit with a valid target shows
        // that area's name, one without a target shows "buiten", and a connection that is neither
        // gets a dash.
        const QString naar = v.naar_index >= 1 ? area_name(model, v.naar_index)
                                               : (v.uitgang ? QStringLiteral("buiten") : QStringLiteral("-"));
        std::vector<Column> rij = {{10, v.naam},
                                   {50, name_or_dash(model, v.van_index)},
                                   {95, naar},
                                   {140, v.brandwh},
                                   {152, v.typeheen},
                                   {213, report_number(state, v.breedheen, 1, 3)}};
        // An exit has no way back, so its return type and width are left blank rather than dashed.
        if (!v.uitgang) {
            rij.push_back({225, v.typeterug});
            rij.push_back({282, report_number(state, v.breedterug, 1, 3)});
        }
        rijen.push_back(std::move(rij));
    }
    return rijen;
}

} // namespace

QString issue_page_line(const Model& model, int i)
{
    // The number at the start of the line is the issue's index in the model, counted from 1.
    const Tfout& fout = model.fouten[i];
    QString line = QString::number(i) + QStringLiteral(": ") + fout.foutstr;
    // The marker may stand anywhere in the text. Remarks get no time or fire area.
    if (!fout.foutstr.contains(QLatin1String("Opm:"))) {
        line += QStringLiteral(" (tijd: ") + tijd_tekst(fout.tijd);
        // Without a fire area the bracket is closed straight after the time; the index must be at
        // least 1 before the name is looked up.
        line += fout.brandindex >= 1 ? QStringLiteral(" brandgebied: ") + area_name(model, fout.brandindex) + QLatin1Char(')')
                                     : QStringLiteral(")");
    }
    // The cut comes last, so a long message loses its time and fire area first. Issue 1 with a
    // text of 140 characters reaches 143 with its number, which leaves room for two characters of
    // the suffix.
    return line.left(kIssueBreedte);
}

void draw_issue_pages(ReportState& state)
{
    std::vector<std::vector<Column>> rijen;
    for (int i = 1; i <= state.model.fouten.count(); ++i)
        rijen.push_back({{13, issue_page_line(state.model, i)}});
    // The empty heading list leaves just the title above the rows; each issue is a row with a
    // single cell.
    draw_table(state, QStringLiteral("Fouten/Opmerkingen"), {}, rijen);
}

void draw_input_tables(ReportState& state)
{
    // Each call makes its own cursor, so row counting starts again for every table.
    draw_table(state, QStringLiteral("GEBIEDEN"), kGebiedKoppen, area_rows(state));
    draw_table(state, QStringLiteral("TRAPPENHUIZEN"), kTrapKoppen, stair_rows(state));
    draw_table(state, QStringLiteral("VERBINDINGEN"), kVerbindingKoppen, connection_rows(state));
}

} // namespace ravelin
