// ravelin-calc: the headless face of Ravelin. Reads a project as "Open" does,
// prints the model summary and computes the scenarios as "Alle scenarios"
// and "1 scenario" do; can write the project back instead, or only check the
// model as a calculation does before its first scenario.

#include "calculation/calc_context.h"
#include "calculation/issue_list.h"
#include "calculation/model_checks.h"
#include "calculation/precondition.h"
#include "calculation/results_json.h"
#include "calculation/rule_set.h"
#include "calculation/scenario_driver.h"
#include "files/atomic_file.h"
#include "model/display_settings_file.h"
#include "model/number_format.h"
#include "model/open_project.h"
#include "model/project_file.h"
#include "model/summary.h"
#include "report/report_writer.h"

#include <QDateTime>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <csignal>
#include <utility>
#include <cstdio>
#include <unistd.h>

namespace {

using namespace ravelin;

// Runs one job per process and turns its outcome into an exit status that scripts can test. main
// converts the arguments, parse_arguments fills an Arguments record and refuses combinations that
// make no sense, and the opened Model then goes to check_model, to write_inputfile or to
// calculate. One StderrReporter is handed along that whole path: messages, questions and the
// progress bar go through it to standard error, while summaries and issue lists go to standard
// output. A Ctrl+C only sets g_stop, which the calculation sees when it asks the reporter whether
// to stop.
constexpr int kExitOk = 0;
constexpr int kExitIssuesFound = 1;
constexpr int kExitUsage = 2;
constexpr int kExitSaveFailed = 3;
constexpr int kExitStopped = 4;

const char* const kUsage =
    "Usage: ravelin-calc PROJECT.rvl [--rekenmethode N] [--scenario all|NAME] [--json FILE] [--threads N]\n"
    "                    [--report OUT.pdf [--no-figures] [--no-floor-plans] [--no-100-figure]\n"
    "                                      [--no-annotation-figure] [--no-view-settings]]\n"
    "       ravelin-calc PROJECT.rvl --save OUT.rvl [--format 2018]\n"
    "       ravelin-calc --check PROJECT.rvl [--rekenmethode N]\n"
    "\n"
    "Reads a Ravelin project, prints the model summary and computes every scenario\n"
    "(\"Alle scenarios\") or the one named with --scenario (\"1 scenario\"; the name of\n"
    "the fire area, or \"ontruiming zonder brand\"), then prints the issue list, or\n"
    "\"Berekening afgelopen\", an empty line and \"Geen bijzonderheden geconstateerd\".\n"
    "--json writes the scenarios with their results per step and the issues to FILE.\n"
    "--report writes the PDF report of the computed scenarios to OUT.pdf with every\n"
    "option of the report dialog on; the --no-... flags leave out the figure pages,\n"
    "the floor plans in them, the figure of connections with more than 100 persons,\n"
    "the annotation figure, or the use of the view settings for the figure labels.\n"
    "The figures take line widths, text sizes and the names and numbers shown from\n"
    "the view settings that the program saved (norvik/ravelin_settings.ini in the\n"
    "user's configuration folder), or the defaults when there are none.\n"
    "With --save the project is only written to OUT.rvl (in the 2018 layout with\n"
    "--format 2018), without a calculation.\n"
    "With --check it tests the model as a calculation does before its first\n"
    "scenario (precondition, network preparation and model checks, without fire)\n"
    "and prints the issue list, or \"Geen bijzonderheden\" when there are no issues.\n"
    "--rekenmethode chooses the rule set 0 to 5 (default 0).\n"
    "--threads computes that many scenarios side by side (default: one per core);\n"
    "the results are the same with any number.\n"
    "Messages are printed to standard error as \"melding: <text>\"; a progress bar\n"
    "is shown there when it is a terminal. Ctrl+C stops the calculation.\n"
    "\n"
    "Exit status: 0 success without issues, 1 issues found (remarks included),\n"
    "             2 the project could not be read or the arguments are wrong,\n"
    "             3 the project, the JSON file or the report could not be saved\n"
    "               (the file that was there stays as it was),\n"
    "             4 the calculation was stopped.\n";

// The text is passed as an argument and not as the format, so a percent sign in a file name or
// message is printed as it stands. The temporary byte array lives until the call ends, which is
// long enough for its pointer.
void print_line(std::FILE* stream, const QString& text)
{
    std::fprintf(stream, "%s\n", text.toLocal8Bit().constData());
}

// A signal handler may portably do little more than write a volatile sig_atomic_t, so the handler
// only stores here. Nothing sets it back to 0: once a stop is asked for, it holds until the
// process ends.
volatile std::sig_atomic_t g_stop = 0;

extern "C" void ask_stop(int)
{
    g_stop = 1;
}

class StderrReporter final : public Reporter {
public:
    void message(const QString& text) override
    {
        // The bar is drawn without a newline, so it has to be closed first or the message would
        // continue on the bar's line.
        end_bar();
        print_line(stderr, QStringLiteral("melding: ") + text);
    }
    Answer ask(const QString& question, bool) override
    {
        // Nobody can answer here, so the question is printed with the fixed answer No and the run
        // goes on without waiting for input.
        end_bar();
        print_line(stderr, QStringLiteral("vraag: ") + question + QStringLiteral(" -> Nee"));
        return Answer::No;
    }
    // The progress of the scenarios as a bar on a terminal.
    void progress(int percent) override
    {
        // When standard error is redirected nothing is drawn and shown_ stays false, so end_bar
        // adds no empty lines to a log file.
        if (!bar_)
            return;
        // The blanks have to cover the whole drawn line. At 100% that is 1 + 40 + 2 + 4 = 47
        // characters for bracket, bar, bracket with blank, and percentage; kBarWidth + 8 gives 48.
        // A longer bar text needs a larger number here.
        if (percent <= 0) {
            // The bar is taken away: the line is blanked.
            std::fprintf(stderr, "\r%s\r", QByteArray(kBarWidth + 8, ' ').constData());
            std::fflush(stderr);
            shown_ = false;
            return;
        }
        // Integer division rounds down: 37 percent gives 37 * 40 / 100 = 14 marks and leaves 26
        // blanks. The limit of 100 keeps the count of blanks from going negative.
        const int filled = std::min(percent, 100) * kBarWidth / 100;
        std::fprintf(stderr, "\r[%s%s] %3d%%", QByteArray(filled, '#').constData(),
                     QByteArray(kBarWidth - filled, ' ').constData(), percent);
        std::fflush(stderr);
        shown_ = true;
    }
    bool stopRequested() override { return g_stop != 0; }

    // Moves off the bar's line once; a second call prints nothing because shown_ is then false, so
    // callers need not know whether a bar is visible.
    void end_bar()
    {
        if (shown_)
            std::fputs("\n", stderr);
        shown_ = false;
    }

private:
    static constexpr int kBarWidth = 40;
    bool bar_ = isatty(STDERR_FILENO) != 0;
    bool shown_ = false;
};

// The report's options with every check box on, the view settings included.
ReportOptions every_report_option()
{
    // Only viewinstelling is set here; the other switches keep the defaults of ReportOptions. A
    // switch added there that is off by default needs its own line here to be on.
    ReportOptions options;
    options.viewinstelling = true;
    return options;
}

// The defaults double as "not given", which parse_arguments relies on to find options that
// conflict. Rule set 0 is a valid choice, so rekenmethode needs -1 for that purpose.
struct Arguments {
    QString project;
    QString saveTo;
    bool format2018 = false;
    bool help = false;
    bool check = false;
    int rekenmethode = -1; // -1: not given
    int threads = 0;       // 0: not given, one per core
    QString scenario;      // empty or "all": every scenario
    QString json;
    QString report;
    ReportOptions reportOptions = every_report_option();
    // Kept apart because reportOptions alone does not tell that a flag was typed, and such a flag
    // without --report is refused.
    bool reportFlags = false;    // a --no-... flag was given
};

// The --no-... flags of the report: each switches one option off.
bool report_flag(const QString& arg, ReportOptions& options)
{
    // Each flag is paired with a pointer to the member it clears, so a new flag takes one more
    // row. An argument that matches no row leaves the options untouched and returns false, and
    // parse_arguments goes on to its other cases.
    const std::pair<const char*, bool ReportOptions::*> flags[] = {
        {"--no-figures", &ReportOptions::figuren},
        {"--no-floor-plans", &ReportOptions::plattegronden},
        {"--no-100-figure", &ReportOptions::lt100},
        {"--no-annotation-figure", &ReportOptions::annotaties},
        {"--no-view-settings", &ReportOptions::viewinstelling}};
    for (const auto& [flag, option] : flags) {
        if (arg == QLatin1String(flag)) {
            options.*option = false;
            return true;
        }
    }
    return false;
}

// The value of --rekenmethode: a rule set 0..5.
bool parse_rekenmethode(const QString& text, int& out)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // The rules looked up are thrown away; rule_set serves here as the test of the range, so the
    // range is not written down a second time. The output is changed only on success.
    RuleSet rules;
    if (!ok || !rule_set(value, rules))
        return false;
    out = value;
    return true;
}

// Parses the arguments; returns false with a reason when they are wrong.
bool parse_arguments(const QStringList& args, Arguments& out, QString& error)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Tested before each look at args[i + 1]: with three arguments and i = 2 there is no next
        // one, and indexing it would run past the list.
        const bool hasValue = i + 1 < args.size();
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            out.help = true;
        } else if (arg == QLatin1String("--save")) {
            if (!hasValue || args[i + 1].isEmpty()) {
                error = QStringLiteral("--save needs a file name");
                return false;
            }
            out.saveTo = args[++i];
        } else if (arg == QLatin1String("--format")) {
            if (!hasValue || args[i + 1] != QLatin1String("2018")) {
                error = QStringLiteral("--format takes only the value 2018");
                return false;
            }
            ++i;
            out.format2018 = true;
        } else if (arg == QLatin1String("--check")) {
            out.check = true;
        } else if (arg == QLatin1String("--rekenmethode")) {
            if (!hasValue || !parse_rekenmethode(args[i + 1], out.rekenmethode)) {
                error = QStringLiteral("--rekenmethode takes a rule set from 0 to 5");
                return false;
            }
            ++i;
        } else if (arg == QLatin1String("--threads")) {
            // ok starts as false, so a missing value fails the same test as text that is no
            // number. A typed 0 is refused as well, since 0 stands for "not given" in Arguments.
            bool ok = false;
            out.threads = hasValue ? args[i + 1].toInt(&ok) : 0;
            if (!ok || out.threads < 1) {
                error = QStringLiteral("--threads takes a number of at least 1");
                return false;
            }
            ++i;
        } else if (arg == QLatin1String("--scenario") || arg == QLatin1String("--json") || arg == QLatin1String("--report")) {
            if (!hasValue || args[i + 1].isEmpty()) {
                error = arg + QStringLiteral(" needs a value");
                return false;
            }
            (arg == QLatin1String("--json") ? out.json : arg == QLatin1String("--report") ? out.report : out.scenario) = args[++i];
        } else if (report_flag(arg, out.reportOptions)) {
            // This case has to come before the general test for two dashes, which would otherwise
            // report the --no-... flags as unknown.
            out.reportFlags = true;
        } else if (arg.startsWith(QLatin1String("--"))) {
            error = QStringLiteral("unknown option ") + arg;
            return false;
        } else if (out.project.isEmpty()) {
            out.project = arg;
        } else {
            error = QStringLiteral("more than one project given");
            return false;
        }
    }
    // --help lifts only the need for a project; the combinations below are still tested, and an
    // error there wins over the help text.
    if (!out.help && out.project.isEmpty()) {
        error = QStringLiteral("no project given");
        return false;
    }
    if (out.format2018 && out.saveTo.isEmpty()) {
        error = QStringLiteral("--format needs --save");
        return false;
    }
    if (out.check && !out.saveTo.isEmpty()) {
        error = QStringLiteral("--check cannot be combined with --save");
        return false;
    }
    if (out.reportFlags && out.report.isEmpty()) {
        error = QStringLiteral("the --no-... flags need --report");
        return false;
    }
    // Gathers the options that only mean something to a calculation. The test is rekenmethode >=
    // 0, so that a typed "--rekenmethode 0" counts as given too.
    const bool calculates = !out.scenario.isEmpty() || !out.json.isEmpty() || !out.report.isEmpty() || out.rekenmethode >= 0 ||
                            out.threads > 0;
    if (!out.saveTo.isEmpty() && calculates) {
        error = QStringLiteral("--save writes the project only; it takes no calculation options");
        return false;
    }
    // Does not use calculates, because --rekenmethode is allowed with --check: the rule set is
    // passed on to the model check.
    if (out.check && (!out.scenario.isEmpty() || !out.json.isEmpty() || !out.report.isEmpty() || out.threads > 0)) {
        error = QStringLiteral("--check takes no --scenario, --json, --report or --threads");
        return false;
    }
    return true;
}

// The precondition, the full preparation and the model checks for the
// scenario without fire; prints the issue list as the program shows it.
int check_model(Model& model, const Arguments& arguments, Reporter& reporter)
{
    CalcContext ctx(model, reporter);
    ctx.set_rekenmethode(arguments.rekenmethode < 0 ? 0 : arguments.rekenmethode);
    ctx.network.decimaalteken = system_decimal_separator();
    ctx.run.brandindex = 0;
    ctx.network.resultaten_bewaren = false;
    // Emptied before the checks, so that the list and the exit status come from this check and not
    // from issues recorded earlier.
    model.fouten.clear();
    // When the precondition fails the preparation is skipped, but the issue list is still built
    // and printed from what was found so far.
    if (check_precondition(ctx))
        prepare_and_check(ctx);
    const IssueList list = rebuild_issue_list(model);
    if (model.fouten.empty()) {
        print_line(stdout, QStringLiteral("Geen bijzonderheden"));
        return kExitOk;
    }
    for (const QString& line : list.lines)
        print_line(stdout, line);
    return kExitIssuesFound;
}

WriteOutcome write_json(const Model& model, const CalculationOutcome& outcome, int rekenmethode, const QString& path)
{
    return write_file_atomically(path, results_json(model, outcome, rekenmethode));
}

// The message of an output file that could not be written.
QString output_failure(const QString& path, const QString& reason)
{
    return QStringLiteral("opslaan van ") + path + QStringLiteral(" is mislukt; reden: ") + reason;
}

// The report of the computed scenarios, all checked.
ReportResult write_pdf_report(Model& model, const CalcContext& ctx, const CalculationOutcome& outcome, const Arguments& arguments,
                      Reporter& reporter)
{
    const ReportCalculation calculation = report_calculation(ctx, outcome);
    ReportOptions options = arguments.reportOptions;
    // Set on a local copy, because the list of scenarios is known only after the calculation,
    // while the other options come from the command line.
    options.keuzelijst = all_scenarios_checked(calculation);
    ReportHeader header;
    header.projectbestand = QFileInfo(arguments.project).absoluteFilePath();
    header.bestandsdatum = QFileInfo(arguments.project).lastModified();
    header.printmoment = QDateTime::currentDateTime();
    header.programmaversie = kVersie;
    return write_report(model, calculation, options, user_display_settings(), header, arguments.report, reporter);
}

// The scenario of --scenario: kAlleScenarios, a fire area, 0 or -2 when unknown.
int chosen_scenario(const Model& model, const QString& name)
{
    if (name.isEmpty() || name == QLatin1String("all"))
        return kAlleScenarios;
    // Every negative answer of the lookup becomes -2, the one value calculate treats as unknown.
    // It therefore has to differ from kAlleScenarios and from 0, which is a valid scenario.
    const int index = scenario_gebied(model, name);
    return index < 0 ? -2 : index;
}

// The calculation of the two buttons; prints the issue list or the three
// closing lines.
int calculate(Model& model, const Arguments& arguments, StderrReporter& reporter)
{
    const int scenario = chosen_scenario(model, arguments.scenario);
    if (scenario == -2) {
        print_line(stderr, QStringLiteral("ravelin-calc: no scenario named ") + arguments.scenario);
        return kExitUsage;
    }
    CalcContext ctx(model, reporter);
    const int rekenmethode = arguments.rekenmethode < 0 ? 0 : arguments.rekenmethode;
    ctx.set_rekenmethode(rekenmethode);
    ctx.network.decimaalteken = system_decimal_separator();
    const int threads = arguments.threads > 0 ? arguments.threads : default_calculation_threads();
    const CalculationOutcome outcome = bereken(ctx, scenario, threads);
    // Closes the bar before anything goes to standard output, which is often the same terminal.
    reporter.end_bar();
    // Written before the test for a stop, so a stopped calculation still leaves its JSON file. If
    // that write fails the status is 3, also when the calculation was stopped.
    if (!arguments.json.isEmpty()) {
        const WriteOutcome json = write_json(model, outcome, rekenmethode, arguments.json);
        if (!json.ok) {
            reporter.message(output_failure(arguments.json, json.reason));
            return kExitSaveFailed;
        }
    }
    if (outcome.afgebroken) {
        print_line(stdout, QStringLiteral("Afgebroken door gebruiker"));
        return kExitStopped;
    }
    // Reached only by a calculation that ran to its end; a stopped one has returned above and gets
    // no report.
    if (!arguments.report.isEmpty()) {
        const ReportResult report = write_pdf_report(model, ctx, outcome, arguments, reporter);
        if (!report.opgeslagen) {
            reporter.message(output_failure(arguments.report, report.reden));
            return kExitSaveFailed;
        }
    }
    for (const QString& line : outcome.foutlist)
        print_line(stdout, line);
    // The status follows model.fouten and not the printed lines, because foutlist also holds the
    // closing lines when there are no issues.
    return model.fouten.empty() ? kExitOk : kExitIssuesFound;
}

} // namespace

int main(int argc, char* argv[])
{
    QStringList args;
    // Starts at 1 to skip the program's name. Arguments are decoded with the local encoding, the
    // same one print_line uses to write them out.
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);

    Arguments arguments;
    QString error;
    if (!parse_arguments(args, arguments, error)) {
        print_line(stderr, QStringLiteral("ravelin-calc: ") + error);
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    if (arguments.help) {
        std::fputs(kUsage, stdout);
        return kExitOk;
    }

    // Ctrl+C asks the calculation to stop between two steps.
    std::signal(SIGINT, ask_stop);
    // Done before the project is opened, so it is in place for each later write: JSON, report or
    // saved project.
    let_file_size_limit_fail_writes();
    StderrReporter reporter;
    Model model;
    if (!open_project(model, arguments.project, reporter).ok)
        return kExitUsage;
    // Comes before the summary, so that the output of --check holds the issue list alone.
    if (arguments.check)
        return check_model(model, arguments, reporter);

    for (const QString& line : summary_count_lines(model))
        print_line(stdout, line);

    // Without --save the calculation is the default job. With it no calculation option can be
    // present here, as parse_arguments has refused that combination.
    if (arguments.saveTo.isEmpty())
        return calculate(model, arguments, reporter);
    WriteOptions options;
    options.format2018 = arguments.format2018;
    options.decimalSeparator = system_decimal_separator();
    if (!write_inputfile(model, arguments.saveTo, reporter, options))
        return kExitSaveFailed;
    return kExitOk;
}
