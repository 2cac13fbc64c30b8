/*
 * Builds what the report tests share: calculated models, options with a constant header, small
 * hand-made models, and readers for the finished PDF. A test takes a model from example(), or
 * makes one with add_area() and add_connection(), may pass it through calculate(), and hands model
 * and calculation to ReportTest::write(). The path this returns goes to page_text(), draws_text()
 * or page_count(), which lean on pdftotext, qpdf and poppler.
 */
#include "report_fixture.h"

#include "model/open_project.h"

namespace ravelin::test {

ReportCalculation calculate(Model& model, int scenario)
{
    QuietReporter reporter;
    CalcContext ctx(model, reporter);
    const CalculationOutcome outcome = bereken(ctx, scenario);
    return report_calculation(ctx, outcome);
}

ReportOptions all_options(const ReportCalculation& calculation)
{
    ReportOptions options;
    options.viewinstelling = true;
    // Derived from this calculation, so make the options after calculating.
    options.keuzelijst = all_scenarios_checked(calculation);
    return options;
}

ReportHeader fixed_header()
{
    ReportHeader header;
    header.projectbestand = QStringLiteral("/projecten/kantoor.rvl");
    // The milliseconds matter: the main page prints them, as 10:20:30:456.
    header.printmoment = QDateTime(QDate(2026, 3, 1), QTime(10, 20, 30, 456));
    header.bestandsdatum = QDateTime(QDate(2026, 2, 27), QTime(8, 9, 10));
    header.programmaversie = QStringLiteral("X3.6");
    return header;
}

Model example(const QString& file_name)
{
    Model model;
    QuietReporter reporter;
    // A failed open is recorded without stopping the test, because ASSERT_TRUE cannot be used in a
    // function that returns a value. The caller goes on with the model as it then is.
    EXPECT_TRUE(open_project(model, QStringLiteral(RAVELIN_EXAMPLES "/") + file_name, reporter).ok) << file_name.toStdString();
    return model;
}

QString ReportTest::write(Model& model, const ReportCalculation& calculation, const ReportOptions& options,
                          const QString& name, const DisplaySettings& view)
{
    const QString file = path(name);
    const ReportResult result = write_report(model, calculation, options, view, fixed_header(), file, reporter_, true);
    EXPECT_TRUE(result.opgeslagen) << file.toStdString();
    return file;
}

} // namespace ravelin::test

#include "model/new_records.h"
#include "model/value_domains.h"

#include <QFile>

#include <poppler-qt6.h>

namespace ravelin::test {

QString page_text(const QString& pdf, int page)
{
    const QString number = QString::number(page);
    return run_program(QStringLiteral("pdftotext"),
                       {QStringLiteral("-layout"), QStringLiteral("-f"), number, QStringLiteral("-l"), number, pdf, QStringLiteral("-")})
        .output;
}

bool draws_text(const QString& pdf, const QString& text)
{
    const QString expanded = pdf + QStringLiteral(".qdf");
    run_program(QStringLiteral("qpdf"), {QStringLiteral("--password=") + kStandaardEigenaarWachtwoord, QStringLiteral("--decrypt"),
                                         QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"), pdf, expanded});
    QFile file(expanded);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // QDF writes the strings as literals, escaping parentheses and backslashes.
    QByteArray literal = text.toLatin1();
    // Backslashes go first. In the other order the backslash put before a parenthesis would be
    // doubled as well: "a(b" must become "a\(b", not "a\\(b".
    literal.replace('\\', "\\\\").replace('(', "\\(").replace(')', "\\)");
    // The parenthesis in front and the ") Tj" behind tie the match to one whole drawn string, so a
    // part of a longer string is not found.
    return file.readAll().contains('(' + literal + ") Tj");
}

int page_count(const QString& pdf)
{
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(pdf);
    return document ? document->numPages() : 0;
}

int add_area(Model& model, const QString& naam, int personen, double x, double y)
{
    Tgebied g = new_gebied(kind::gebied);
    g.naam = naam;
    g.personen = personen;
    g.oppervlakte = 12;
    g.pxtype = QStringLiteral("rect");
    g.px_x = x;
    g.px_y = y;
    g.px_breed = 4;
    g.px_hoog = 3;
    const int index = model.gebieden.add(g);
    // The index is known only after add(), so it is set on the record in the list.
    model.gebieden[index].index = index;
    return index;
}

int add_connection(Model& model, const QString& naam, int a, int b, bool uitgang)
{
    TVerbinding v = new_verbinding(uitgang);
    v.naam = naam;
    v.van_index = a;
    v.naar_index = b;
    v.uitgang = uitgang;
    const Tgebied& from = model.gebieden[a];
    v.px_X0 = from.px_x;
    v.px_Y0 = from.px_y;
    // Index 0 stands for outside and has no rectangle to end at. The line then stops 3 units from
    // its start: from (0, 0) to (0, -3).
    v.px_X1 = b > 0 ? model.gebieden[b].px_x : from.px_x;
    v.px_Y1 = b > 0 ? model.gebieden[b].px_y : from.px_y - 3;
    const int index = model.verbindingen.add(v);
    model.verbindingen[index].index = index;
    return index;
}

} // namespace ravelin::test
