/*
 * Runs the calculation program on stored cases and compares what it produces with written
 * expectations. For a case, the expectation is parsed first because it names the scenario, then
 * the program runs on the project of the same name. Both sides are brought to one form, rows of
 * numbers under a text key plus a list of output lines, so that they can be compared directly.
 * Failures travel as text in the run's error and surface as a single "not run" difference. The
 * results can then be written as a Markdown table between two markers in a document.
 */
#include "verification_case.h"

#include "model/number_format.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>

namespace ravelin::verification {

namespace {

const QString kTableBegin = QStringLiteral("<!-- verification table: begin -->");
const QString kTableEnd = QStringLiteral("<!-- verification table: end -->");

// The last line of the model summary that ravelin-calc prints first.
const QString kSummaryEnd = QStringLiteral("Personen totaal");

// Compared as a whole by issues_summary, so the blank middle line belongs to it.
const QStringList kNoIssues = {QStringLiteral("Berekening afgelopen"), QString(),
                               QStringLiteral("Geen bijzonderheden geconstateerd")};

constexpr int kStepSeconds = 30;

// An unreadable file gives empty text, which parse_expectation refuses because the required keys
// are missing.
QString read_text(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A connection key must name its direction, since read_run makes two rows for each connection, one
// "heen" and one "terug".
bool is_row_key(const QString& key)
{
    return key.startsWith(QLatin1String("area ")) ||
           (key.startsWith(QLatin1String("connection ")) &&
            (key.endsWith(QLatin1String(" heen")) || key.endsWith(QLatin1String(" terug"))));
}

// The pointer leads into `rows` and holds only while that list is unchanged; null when no row has
// the key.
const ResultRow* row_named(const QList<ResultRow>& rows, const QString& key)
{
    for (const ResultRow& row : rows)
        if (row.key == key)
            return &row;
    return nullptr;
}

QList<int> int_list(const QJsonArray& array)
{
    QList<int> values;
    for (const QJsonValue& value : array)
        values << value.toInt();
    return values;
}

// The time at the end of step k as the issue list writes it, without its trailing blank.
QString step_time(int step)
{
    return tijd_tekst(step * kStepSeconds).trimmed();
}

// Reports only the first step that differs, and a difference in length only when the common steps
// agree. With 5 3 0 expected and 5 4 0 got, it names step 1, at 30 seconds, with 3 against 4. An
// empty string means that the rows are equal.
QString row_difference(const ResultRow& expected, const ResultRow& got)
{
    const qsizetype common = std::min(expected.values.size(), got.values.size());
    for (qsizetype k = 0; k < common; ++k) {
        if (expected.values[k] != got.values[k])
            return expected.key + QStringLiteral(", step %1 (%2): expected %3, got %4")
                                      .arg(k)
                                      .arg(step_time(static_cast<int>(k)))
                                      .arg(expected.values[k])
                                      .arg(got.values[k]);
    }
    // Values start at step 0, so the last step is the size less one. The key is joined on after
    // arg() has run, so a percent sign in a name is left alone.
    if (expected.values.size() != got.values.size())
        return expected.key + QStringLiteral(": expected the run to end at step %1, it ended at step %2")
                                  .arg(expected.values.size() - 1)
                                  .arg(got.values.size() - 1);
    return QString();
}

// Lines are compared by position: one line missing near the top can make each line after it differ
// too.
QStringList line_differences(const QStringList& expected, const QStringList& got)
{
    QStringList found;
    for (qsizetype i = 0; i < std::max(expected.size(), got.size()); ++i) {
        const QString want = i < expected.size() ? expected[i] : QStringLiteral("(nothing)");
        const QString have = i < got.size() ? got[i] : QStringLiteral("(nothing)");
        // want and have are filled in by one arg() call, so that a "%3" inside an output line is
        // not taken for a placeholder.
        if (want != have)
            found << QStringLiteral("output line %1: expected \"%2\", got \"%3\"").arg(i + 1).arg(want, have);
    }
    return found;
}

QString count_of(qsizetype n, const char* one, const char* many)
{
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}

// Any line without "Opm:" counts as an issue: five lines of which two contain it give "3 issues, 2
// remarks". The comparison with kNoIssues has to come first, or its three lines would be counted
// as issues.
QString issues_summary(const QStringList& lines)
{
    if (lines == kNoIssues)
        return QStringLiteral("no issues");
    qsizetype remarks = 0;
    for (const QString& line : lines)
        remarks += line.contains(QLatin1String("Opm:")) ? 1 : 0;
    QStringList parts;
    if (lines.size() > remarks)
        parts << count_of(lines.size() - remarks, "issue", "issues");
    if (remarks > 0)
        parts << count_of(remarks, "remark", "remarks");
    return parts.join(QStringLiteral(", "));
}

// A bare bar would end the Markdown cell early and shift the columns after it.
QString table_cell(QString text)
{
    return text.replace(QLatin1Char('|'), QLatin1String("\\|"));
}

} // namespace

// Reads numbers separated by blanks, where value*count repeats a value: "12 5*3 0" becomes 12, 5,
// 5, 5, 0. A text without numbers is refused, so a row that was read has at least one value. After
// a failure `values` may hold the items before the bad one.
bool parse_values(const QString& text, QList<int>& values)
{
    values.clear();
    for (const QString& item : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(QLatin1Char('*'));
        bool valueOk = false;
        // Without a "*" there is no count to convert, so it counts as read; with one, toInt
        // decides, and "5*" fails.
        bool countOk = parts.size() == 1;
        const int value = parts[0].toInt(&valueOk);
        const int count = parts.size() == 2 ? parts[1].toInt(&countOk) : 1;
        if (!valueOk || !countOk || parts.size() > 2 || count < 1)
            return false;
        for (int i = 0; i < count; ++i)
            values << value;
    }
    return !values.isEmpty();
}

// Reads one "key: value" per line, skipping empty lines and those that start with "#". On failure
// `error` names the cause and `out` keeps what was read up to there. A second "checks" or
// "scenario" replaces the first, while a second row of the same key is an error.
bool parse_expectation(const QString& text, Expectation& out, QString& error)
{
    out = Expectation();
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // The first colon ends the key, so a value may contain colons but an area or connection
        // name here may not.
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        const QString where = QStringLiteral("line %1: ").arg(i + 1);
        if (colon < 0) {
            error = where + QStringLiteral("no key");
            return false;
        }
        const QString key = line.left(colon);
        QString value = line.mid(colon + 1);
        // Only one blank is taken off, so that an expected output line keeps its own indentation.
        if (value.startsWith(QLatin1Char(' ')))
            value.remove(0, 1);
        if (key == QLatin1String("checks")) {
            out.checks = value;
        } else if (key == QLatin1String("scenario")) {
            out.scenario = value;
        } else if (key == QLatin1String("line")) {
            // Order matters here, as the lines are compared by position; a "line:" with nothing
            // after it expects an empty line.
            out.lines << value;
        } else if (is_row_key(key)) {
            ResultRow row{key, {}};
            if (!parse_values(value, row.values)) {
                error = where + QStringLiteral("the values of ") + key + QStringLiteral(" cannot be read");
                return false;
            }
            if (row_named(out.rows, key)) {
                error = where + key + QStringLiteral(" is given twice");
                return false;
            }
            out.rows << row;
        } else {
            error = where + QStringLiteral("unknown key ") + key;
            return false;
        }
    }
    if (out.checks.isEmpty() || out.scenario.isEmpty() || out.rows.isEmpty() || out.lines.isEmpty()) {
        error = QStringLiteral("checks, scenario, result rows and output lines are all required");
        return false;
    }
    return true;
}

// Turns the JSON results and the printed output into the form of an expectation. The first error
// found is kept.
CaseRun read_run(const QByteArray& json, const QString& output, const QString& scenario)
{
    CaseRun run;
    // JSON that cannot be parsed gives an empty array here, and so is reported as 0 scenarios.
    const QJsonArray scenarios = QJsonDocument::fromJson(json).object().value(QStringLiteral("scenarios")).toArray();
    if (scenarios.size() != 1) {
        run.error = QStringLiteral("the results hold %1 scenarios instead of one").arg(scenarios.size());
        return run;
    }
    const QJsonObject results = scenarios[0].toObject();
    run.scenario = results.value(QStringLiteral("scenario")).toString();
    for (const QJsonValue& value : results.value(QStringLiteral("gebieden")).toArray()) {
        const QJsonObject area = value.toObject();
        // The area with index 0 gets the fixed name kOutside, whatever name the results give it;
        // outcome_summary looks it up by that key.
        const QString naam =
            area.value(QStringLiteral("index")).toInt() == 0 ? kOutside : area.value(QStringLiteral("naam")).toString();
        run.rows << ResultRow{QStringLiteral("area ") + naam, int_list(area.value(QStringLiteral("personen")).toArray())};
    }
    for (const QJsonValue& value : results.value(QStringLiteral("verbindingen")).toArray()) {
        const QJsonObject connection = value.toObject();
        const QString key = QStringLiteral("connection ") + connection.value(QStringLiteral("naam")).toString();
        run.rows << ResultRow{key + QStringLiteral(" heen"), int_list(connection.value(QStringLiteral("passheen")).toArray())};
        run.rows << ResultRow{key + QStringLiteral(" terug"), int_list(connection.value(QStringLiteral("passterug")).toArray())};
    }
    QStringList lines = output.split(QLatin1Char('\n'));
    // Output that ends in a newline splits into one empty item too many: "a\nb\n" gives "a", "b"
    // and "". Only that one is removed, so real blank lines at the end still count.
    if (lines.endsWith(QString()))
        lines.removeLast();
    qsizetype summaryEnd = -1;
    for (qsizetype i = 0; i < lines.size() && summaryEnd < 0; ++i)
        if (lines[i].startsWith(kSummaryEnd))
            summaryEnd = i;
    // Only the lines after the model summary are compared, so an expectation does not list the
    // summary.
    if (summaryEnd < 0)
        run.error = QStringLiteral("the output holds no model summary");
    else
        run.lines = lines.mid(summaryEnd + 1);
    if (run.scenario != scenario && run.error.isEmpty())
        run.error = QStringLiteral("the results are of scenario ") + run.scenario;
    return run;
}

CaseRun run_case(const QString& calc, const QString& project, const QString& scenario)
{
    const QTemporaryDir folder;
    const QString json = folder.filePath(QStringLiteral("resultaten.json"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The fixed locale and the empty configuration folder keep the settings of the user who runs
    // the tests out of the results.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.path());
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(calc, {project, QStringLiteral("--scenario"), scenario, QStringLiteral("--json"), json});
    // There is no time limit: a calculation that hangs also hangs the verification.
    process.waitForFinished(-1);
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    // Exit codes 0 and 1 both count as a completed run; a crash or a higher code does not.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() > 1) {
        CaseRun failed;
        failed.error = QStringLiteral("ravelin-calc ended with status %1: %2").arg(process.exitCode()).arg(errors.trimmed());
        return failed;
    }
    QFile results(json);
    // The file has to be read before returning, because the temporary folder is deleted with
    // `folder`. If it cannot be opened, the empty bytes make read_run report an error.
    CaseRun run = read_run(results.open(QIODevice::ReadOnly) ? results.readAll() : QByteArray(),
                           QString::fromUtf8(process.readAllStandardOutput()), scenario);
    // Anything on standard error fails the case, even when the results could be read.
    if (run.error.isEmpty() && !errors.isEmpty())
        run.error = QStringLiteral("ravelin-calc reported: ") + errors.trimmed();
    return run;
}

// An empty list means that the case agrees. A failed run or another scenario gives one entry and
// ends the comparison, as the rows would then tell nothing. Rows are matched by key, so their
// order is free.
QStringList differences(const Expectation& expected, const CaseRun& run)
{
    if (!run.error.isEmpty())
        return {QStringLiteral("not run: ") + run.error};
    if (run.scenario != expected.scenario)
        return {QStringLiteral("the results are of scenario ") + run.scenario + QStringLiteral(" instead of ") +
                expected.scenario};
    QStringList found;
    for (const ResultRow& row : expected.rows) {
        const ResultRow* got = row_named(run.rows, row.key);
        const QString difference = got ? row_difference(row, *got) : row.key + QStringLiteral(" has no results");
        if (!difference.isEmpty())
            found << difference;
    }
    // The other direction: an area or connection that the expectation leaves out is a difference
    // as well.
    for (const ResultRow& row : run.rows)
        if (!row_named(expected.rows, row.key))
            found << row.key + QStringLiteral(" is not in the expectation");
    found << line_differences(expected.lines, run.lines);
    return found;
}

// The names come sorted and without their ending, as verify_case wants them: "hall.expect" gives
// "hall".
QStringList case_names(const QString& folder)
{
    QStringList names;
    for (const QString& file : QDir(folder).entryList({QStringLiteral("*.expect")}, QDir::Files, QDir::Name))
        names << file.chopped(QStringLiteral(".expect").size());
    return names;
}

CaseResult verify_case(const QString& calc, const QString& folder, const QString& name)
{
    CaseResult result;
    result.name = name;
    const QDir dir(folder);
    QString error;
    if (!parse_expectation(read_text(dir.filePath(name + QStringLiteral(".expect"))), result.expected, error)) {
        // The parse error is stored as a run error, so differences() reports it like a program
        // that failed.
        result.run.error = QStringLiteral("the expectation cannot be read: ") + error;
    } else {
        result.run = run_case(calc, dir.filePath(name + QStringLiteral(".rvl")), result.expected.scenario);
    }
    result.differences = differences(result.expected, result.run);
    return result;
}

// The total is the sum of the persons in the areas at step 0, the outside included. With outside 0
// 4 10 and one room 10 6 0 it is 10, and the last step, 2, lies at 60 seconds, so all 10 are out;
// had outside ended at 7, 3 of 10 would still be inside.
QString outcome_summary(const QList<ResultRow>& rows, const QStringList& lines)
{
    long long total = 0;
    for (const ResultRow& row : rows)
        if (row.key.startsWith(QLatin1String("area ")))
            total += row.values.value(0);
    const ResultRow* outside = row_named(rows, QStringLiteral("area ") + kOutside);
    if (!outside)
        return QStringLiteral("no results");
    const int out = outside->values.constLast();
    const QString at = step_time(static_cast<int>(outside->values.size() - 1));
    const QString persons = out == total
                                ? QStringLiteral("all %1 out at %2").arg(total).arg(at)
                                : QStringLiteral("%1 of %2 still inside at %3").arg(total - out).arg(total).arg(at);
    return persons + QStringLiteral("; ") + issues_summary(lines);
}

QString results_table(const QList<CaseResult>& results)
{
    QString table = QStringLiteral("| Case | What it checks | Expected | This version |\n|---|---|---|---|\n");
    for (const CaseResult& result : results) {
        const QString expected = outcome_summary(result.expected.rows, result.expected.lines);
        const QString got = result.run.error.isEmpty()
                                ? outcome_summary(result.run.rows, result.run.lines) +
                                      (result.differences.isEmpty() ? QStringLiteral(": agrees")
                                                                    : QStringLiteral(": DIFFERS"))
                                : QStringLiteral("not run");
        // One arg() call fills the four cells together, so a "%3" in a description stays as text.
        table += QStringLiteral("| %1 | %2 | %3 | %4 |\n")
                     .arg(result.name, table_cell(result.expected.checks), table_cell(expected), table_cell(got));
    }
    return table;
}

// Both markers stay in the document, so the table can be replaced again later. `table` must end
// with a newline, as that of results_table does, to keep the end marker on its own line.
bool replace_table(const QString& document, const QString& table, QString& out)
{
    const qsizetype begin = document.indexOf(kTableBegin);
    const qsizetype end = document.indexOf(kTableEnd);
    // This also covers a missing end marker, whose -1 is below any valid begin; `out` is then left
    // untouched.
    if (begin < 0 || end < begin)
        return false;
    const qsizetype from = begin + kTableBegin.size();
    out = document.left(from) + QLatin1Char('\n') + table + document.mid(end);
    return true;
}

} // namespace ravelin::verification
