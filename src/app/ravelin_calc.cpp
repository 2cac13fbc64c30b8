// ravelin-calc: the headless face of Ravelin. Reads a project as "Open" does,
// prints the model summary and can write the project back, or checks the
// model as a calculation does before its first scenario.

#include "calculation/calc_context.h"
#include "calculation/issue_list.h"
#include "calculation/model_checks.h"
#include "calculation/precondition.h"
#include "calculation/rule_set.h"
#include "model/open_project.h"
#include "model/project_file.h"
#include "model/summary.h"

#include <QLocale>
#include <QStringList>

#include <cstdio>

namespace {

using namespace ravelin;

constexpr int kExitOk = 0;
constexpr int kExitSaveFailed = 1;
constexpr int kExitIssuesFound = 1;
constexpr int kExitUsage = 2;

const char* const kUsage =
    "Usage: ravelin-calc PROJECT.rvl [--save OUT.rvl [--format 2018]]\n"
    "       ravelin-calc --check PROJECT.rvl [--rekenmethode N]\n"
    "\n"
    "Reads a Ravelin project, prints the model summary and optionally writes the\n"
    "project to OUT.rvl (in the 2018 layout with --format 2018).\n"
    "With --check it tests the model as a calculation does before its first\n"
    "scenario (precondition, network preparation and model checks, without fire)\n"
    "and prints the issue list, or \"Geen bijzonderheden\" when there are no issues.\n"
    "--rekenmethode chooses the rule set 0 to 5 (default 0).\n"
    "Messages are printed to standard error as \"melding: <text>\".\n"
    "\n"
    "Exit status: 0 success, 1 the project could not be saved or --check found\n"
    "             issues (remarks included),\n"
    "             2 the project could not be read or the arguments are wrong.\n";

void print_line(std::FILE* stream, const QString& text)
{
    std::fprintf(stream, "%s\n", text.toLocal8Bit().constData());
}

class StderrReporter final : public Reporter {
public:
    void message(const QString& text) override { print_line(stderr, QStringLiteral("melding: ") + text); }
    Answer ask(const QString& question, bool) override
    {
        print_line(stderr, QStringLiteral("vraag: ") + question + QStringLiteral(" -> Nee"));
        return Answer::No;
    }
};

struct Arguments {
    QString project;
    QString saveTo;
    bool format2018 = false;
    bool help = false;
    bool check = false;
    int rekenmethode = -1; // -1: not given
};

// The value of --rekenmethode: a rule set 0..5.
bool parse_rekenmethode(const QString& text, int& out)
{
    bool ok = false;
    const int value = text.toInt(&ok);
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
        const bool hasValue = i + 1 < args.size();
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            out.help = true;
        } else if (arg == QLatin1String("--save")) {
            if (!hasValue) {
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
    if (out.rekenmethode >= 0 && !out.check) {
        error = QStringLiteral("--rekenmethode needs --check");
        return false;
    }
    return true;
}

QChar locale_decimal_separator()
{
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? QLatin1Char('.') : point.front();
}

// The precondition, the full preparation and the model checks for the
// scenario without fire; prints the issue list as the program shows it.
int check_model(Model& model, const Arguments& arguments, Reporter& reporter)
{
    CalcContext ctx(model, reporter);
    ctx.set_rekenmethode(arguments.rekenmethode < 0 ? 0 : arguments.rekenmethode);
    ctx.decimaalteken = locale_decimal_separator();
    ctx.brandindex = 0;
    model.fouten.clear();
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

} // namespace

int main(int argc, char* argv[])
{
    QStringList args;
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

    StderrReporter reporter;
    Model model;
    if (!open_project(model, arguments.project, reporter).ok)
        return kExitUsage;
    if (arguments.check)
        return check_model(model, arguments, reporter);

    for (const QString& line : summary_count_lines(model))
        print_line(stdout, line);

    if (!arguments.saveTo.isEmpty()) {
        WriteOptions options;
        options.format2018 = arguments.format2018;
        options.decimalSeparator = locale_decimal_separator();
        if (!write_inputfile(model, arguments.saveTo, reporter, options))
            return kExitSaveFailed;
    }
    return kExitOk;
}
