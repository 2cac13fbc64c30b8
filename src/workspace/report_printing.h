#pragma once

// "Print rapport (pdf)": the options dialog, the file to write, the report
// and the viewer that shows it.

#include "model/display_settings.h"
#include "model/model.h"
#include "model/reporter.h"
#include "report/report_input.h"
#include "workspace/file_chooser.h"

#include <QString>

#include <functional>

class QWidget;

namespace ravelin {

class ReportDialog;

// The save dialog "Printen naar bestand (pdf)". It does not ask about an
// existing file: the print command asks about the file it will write.
class DialogReportFileChooser final : public ReportFileChooser {
public:
    explicit DialogReportFileChooser(QWidget* parent) : parent_(parent) {}
    QString reportToSave(const QString& folder, const QString& proposedName) override;

private:
    QWidget* parent_;
};

// What one report is made of.
struct PrintJob {
    Model& model;
    const ReportCalculation& calculation;
    const DisplaySettings& display;
    QString projectFile; // full path; empty while the project is unsaved
    QString eigenaarwachtwoord = kStandaardEigenaarWachtwoord;
};

// Opens the report with the desktop's default program for PDF files;
// false when none could be started.
bool open_with_desktop_viewer(const QString& pdf);

// The file the report is written to for a chosen name: the name up to the
// last "." of its file part, plus ".pdf".
QString report_file_name(const QString& chosen);

class ReportPrinter {
public:
    using Viewer = std::function<bool(const QString& pdf)>;

    ReportPrinter(ReportDialog& dialog, ReportFileChooser& chooser, Reporter& reporter,
                  Viewer openViewer = open_with_desktop_viewer);

    // The options dialog, the file name, the question before an existing
    // file is overwritten, the report and the viewer. The file written, or
    // empty when the user stopped or the file could not be written.
    QString print(const PrintJob& job);

private:
    ReportDialog& dialog_;
    ReportFileChooser& chooser_;
    Reporter& reporter_;
    Viewer openViewer_;
};

} // namespace ravelin
