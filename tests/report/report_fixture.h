#pragma once

// Reports of example projects and small built models, written to a
// temporary folder and read back with real readers.

#include "../platform/pdf/pdf_test_support.h"

#include "calculation/calc_context.h"
#include "calculation/scenario_driver.h"
#include "model/model.h"
#include "model/reporter.h"
#include "report/report_writer.h"

#include <QStringList>

namespace ravelin::test {

using pdf::test::run_program;
using pdf::test::text_of;

class QuietReporter final : public Reporter {
public:
    void message(const QString& text) override { messages << text; }
    Answer ask(const QString&, bool) override { return Answer::No; }
    QStringList messages;
};

// The calculation of every scenario (or one) on a model.
ReportCalculation calculate(Model& model, int scenario = kAlleScenarios);

// Every option on, the computed scenarios all checked.
ReportOptions all_options(const ReportCalculation& calculation);

// A fixed header: project file "kantoor.rvl", print moment 2026-03-01 10:20:30.
ReportHeader fixed_header();

// Reads an example project as "Open" does.
Model example(const QString& file_name);

class ReportTest : public pdf::test::PdfTest {
protected:
    // Writes the report and returns its path; fails the test when it is not saved.
    QString write(Model& model, const ReportCalculation& calculation, const ReportOptions& options,
                  const QString& name = QStringLiteral("rapport.pdf"), const DisplaySettings& view = {});
    QuietReporter reporter_;
};

} // namespace ravelin::test

namespace ravelin::test {

// The text of one page as pdftotext finds it (layout kept).
QString page_text(const QString& pdf, int page);

// Whether a text is drawn as one piece, blanks included, anywhere in the
// file (the content streams read back with qpdf, decrypted and expanded).
bool draws_text(const QString& pdf, const QString& text);

// The number of pages poppler finds.
int page_count(const QString& pdf);

// An area of kind "gebied" with a name and persons, drawn as a 4 x 3
// rectangle at (x, y); returns its index.
int add_area(Model& model, const QString& naam, int personen = 0, double x = 0, double y = 0);

// A connection between two areas (b = 0 and `uitgang` for an exit).
int add_connection(Model& model, const QString& naam, int a, int b, bool uitgang = false);

} // namespace ravelin::test
