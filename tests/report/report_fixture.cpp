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
    options.keuzelijst = all_scenarios_checked(calculation);
    return options;
}

ReportHeader fixed_header()
{
    ReportHeader header;
    header.projectbestand = QStringLiteral("/projecten/kantoor.rvl");
    header.printmoment = QDateTime(QDate(2026, 3, 1), QTime(10, 20, 30, 456));
    header.bestandsdatum = QDateTime(QDate(2026, 2, 27), QTime(8, 9, 10));
    header.programmaversie = QStringLiteral("X3.6");
    return header;
}

Model example(const QString& file_name)
{
    Model model;
    QuietReporter reporter;
    EXPECT_TRUE(open_project(model, QStringLiteral(RAVELIN_EXAMPLES "/") + file_name, reporter).ok) << file_name.toStdString();
    return model;
}

QString ReportTest::write(Model& model, const ReportCalculation& calculation, const ReportOptions& options,
                          const QString& name, const ViewSettings& view)
{
    const QString file = path(name);
    const ReportResult result = write_report(model, calculation, options, view, fixed_header(), file, reporter_, true);
    EXPECT_TRUE(result.opgeslagen) << file.toStdString();
    return file;
}

} // namespace ravelin::test
