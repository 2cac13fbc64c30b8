/*
 * Carries the print command from the options dialog to the opened PDF. `print` asks for the
 * options and then for a file name, turns that name into the one really written, confirms an
 * overwrite, writes the report and starts the viewer. Stopping at a question or failing to write
 * ends the run with an empty name; a viewer that does not start is only reported, since the file
 * exists by then.
 */
#include "report_printing.h"

#include "report/report_writer.h"
#include "workspace/report_dialog.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

namespace ravelin {

namespace {

const QString kOverschrijven = QStringLiteral("Bestand overschrijven ?");

// The wait cursor while the report is written; a large model takes seconds.
class WaitCursor {
public:
    // Qt stacks override cursors, so each set needs exactly one restore. A copy would restore a
    // second time, hence the deleted copy operations.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The report's name beside the project: the project file's name with ".pdf"
// for its extension; empty while the project is unsaved.
QString proposed_report_name(const QString& projectFile)
{
    if (projectFile.isEmpty())
        return {};
    // Only the last extension is dropped: "toren.v2.abc" proposes "toren.v2.pdf".
    return QFileInfo(projectFile).completeBaseName() + QStringLiteral(".pdf");
}

QString project_folder(const QString& projectFile)
{
    return projectFile.isEmpty() ? QString() : QFileInfo(projectFile).absolutePath();
}

ReportHeader report_header(const QString& projectFile)
{
    ReportHeader header;
    header.projectbestand = projectFile;
    // For an unsaved project `bestandsdatum` keeps its default value.
    if (!projectFile.isEmpty())
        header.bestandsdatum = QFileInfo(projectFile).lastModified();
    header.printmoment = QDateTime::currentDateTime();
    header.programmaversie = kVersie;
    return header;
}

QString not_saved_message(const QString& file, const QString& reason)
{
    return QStringLiteral("Het rapport kon niet worden opgeslagen als ") + file + QStringLiteral(".\nreden: ") + reason;
}

QString no_viewer_message(const QString& file)
{
    return QStringLiteral("Het rapport is opgeslagen als ") + file +
           QStringLiteral(", maar er is geen programma gevonden om het te openen.");
}

} // namespace

QString DialogReportFileChooser::reportToSave(const QString& folder, const QString& proposedName)
{
    QFileDialog dialog(parent_, QStringLiteral("Printen naar bestand (pdf)"), folder,
                       QStringLiteral("Uitvoer bestanden (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

bool open_with_desktop_viewer(const QString& pdf)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(pdf));
}

QString report_file_name(const QString& chosen)
{
    // A dot counts only after the last "/": "plan.b/rapport" becomes "plan.b/rapport.pdf", and
    // "plan/v1.2" becomes "plan/v1.pdf". Without a dot or a slash both positions are -1, and the
    // whole name is kept.
    const qsizetype dot = chosen.lastIndexOf(QLatin1Char('.'));
    const qsizetype folderEnd = chosen.lastIndexOf(QLatin1Char('/'));
    const QString base = dot > folderEnd ? chosen.left(dot) : chosen;
    return base + QStringLiteral(".pdf");
}

ReportPrinter::ReportPrinter(ReportDialog& dialog, ReportFileChooser& chooser, Reporter& reporter, Viewer openViewer)
    : dialog_(dialog), chooser_(chooser), reporter_(reporter), openViewer_(std::move(openViewer))
{
}

QString ReportPrinter::print(const PrintJob& job)
{
    std::optional<ReportOptions> options = dialog_.choose(job.calculation.scenarios, job.calculation.resultaten_geldig);
    if (!options)
        return {};
    options->eigenaarwachtwoord = job.eigenaarwachtwoord;
    const QString chosen = chooser_.reportToSave(project_folder(job.projectFile), proposed_report_name(job.projectFile));
    if (chosen.isEmpty())
        return {};
    const QString file = report_file_name(chosen);
    // Asks about the final name, which can differ from the one picked in the chooser:
    // "rapport.txt" is written as "rapport.pdf".
    if (QFileInfo::exists(file) && !reporter_.confirm(kOverschrijven))
        return {};
    ReportResult saved;
    {
        // The inner block ends the wait cursor before a message can appear. The header is made in
        // the call below, so its print time is that of writing and not of opening the dialog.
        const WaitCursor waiting;
        saved = write_report(job.model, job.calculation, *options, job.display, report_header(job.projectFile), file,
                             reporter_);
    }
    if (!saved.opgeslagen) {
        reporter_.message(not_saved_message(file, saved.reden));
        return {};
    }
    if (!openViewer_(file))
        reporter_.message(no_viewer_message(file));
    return file;
}

} // namespace ravelin
