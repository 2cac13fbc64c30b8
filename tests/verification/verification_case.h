#pragma once

// The verification cases of docs/verification.md: each case is a project
// file <name>.rvl with an expectation file <name>.expect beside it. A case
// is run through ravelin-calc and its results are compared with the
// expectation; the table at the top of the document is made from the runs.

#include <QList>
#include <QString>
#include <QStringList>

namespace ravelin::verification {

// One row of results: persons of an area, or passages of a connection in
// one direction ("heen" or "terug"), per time step from step 0 on.
struct ResultRow {
    QString key; // "area Zaal" or "connection Deur heen"
    QList<int> values;
};

struct Expectation {
    QString checks;   // what the case checks, one line for the table
    QString scenario; // "ontruiming zonder brand" or the name of the fire area
    QList<ResultRow> rows;
    QStringList lines; // what ravelin-calc prints after the model summary
};

struct CaseRun {
    QString error; // empty when the tool ran and its results could be read
    QString scenario;
    QList<ResultRow> rows;
    QStringList lines;
};

struct CaseResult {
    QString name;
    Expectation expected;
    CaseRun run;
    QStringList differences;
};

// The name of the outside area in the rows: area 0 has no name of its own.
inline const QString kOutside = QStringLiteral("buiten");

// Values of a row: whole numbers separated by blanks, where "v*n" stands
// for n times the value v. Returns false on anything else.
bool parse_values(const QString& text, QList<int>& values);

// The expectation file: "#" comment lines, then "checks:", "scenario:",
// "area NAME:", "connection NAME heen:" / "terug:" rows and "line:" lines.
bool parse_expectation(const QString& text, Expectation& out, QString& error);

// Runs ravelin-calc on the project for the one scenario, with "." as
// decimal separator and without the user's settings.
CaseRun run_case(const QString& calc, const QString& project, const QString& scenario);

// The results of a run as read from the tool's JSON results and output.
CaseRun read_run(const QByteArray& json, const QString& output, const QString& scenario);

// Every way in which the run differs from the expectation; empty when they agree.
QStringList differences(const Expectation& expected, const CaseRun& run);

// The case names of a folder: the base names of its expectation files, sorted.
QStringList case_names(const QString& folder);

// Reads the expectation of a case and runs it.
CaseResult verify_case(const QString& calc, const QString& folder, const QString& name);

// The outcome in a few words: who is out at which time, and how many issues.
QString outcome_summary(const QList<ResultRow>& rows, const QStringList& lines);

// The Markdown table of the runs: case, what it checks, expected, this version.
QString results_table(const QList<CaseResult>& results);

// The document with the text between its two table markers replaced by the
// table; false when the markers are missing.
bool replace_table(const QString& document, const QString& table, QString& out);

} // namespace ravelin::verification
