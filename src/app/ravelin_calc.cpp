// ravelin-calc: the headless face of Ravelin. Reads a project as "Open" does,
// prints the model summary and can write the project back.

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
constexpr int kExitUsage = 2;

const char* const kUsage =
    "Usage: ravelin-calc PROJECT.rvl [--save OUT.rvl [--format 2018]]\n"
    "\n"
    "Reads a Ravelin project, prints the model summary and optionally writes the\n"
    "project to OUT.rvl (in the 2018 layout with --format 2018).\n"
    "Messages of the reader are printed to standard error as \"melding: <text>\".\n"
    "\n"
    "Exit status: 0 success, 1 the project could not be saved,\n"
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
};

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
    return true;
}

QChar locale_decimal_separator()
{
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? QLatin1Char('.') : point.front();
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
