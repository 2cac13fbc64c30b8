/*
 * Builds the workspace around the drawing engine and carries a project from "Nieuw" or "Open" to
 * saving and closing. The constructor lays out the widgets first, then starts the engine, puts its
 * window in the drawing panel and begins an empty project. Opening runs as save question,
 * newProject, loadProject and finishOpen, so a file is read into a cleared model and a fresh
 * drawing. The flag modified_ decides whether the save questions appear, and projectFile_ decides
 * whether saving needs the file dialog. The panels share the engine window through the address of
 * window_, and newDrawing hands them each new drawing.
 */
#include "main_window.h"

#include "calculation_panel.h"
#include "command_table.h"
#include "drawing_builder.h"
#include "drawing_capture.h"
#include "drawing_refresh.h"
#include "gui_reporter.h"
#include "label_pool.h"
#include "model/display_settings_file.h"
#include "model/open_project.h"
#include "model/project_file.h"
#include "issue_page.h"
#include "property_panel.h"
#include "quick_stairwell_dialog.h"
#include "report_dialog.h"
#include "report_printing.h"
#include "settings/program_files.h"
#include "settings/recent_files_menu.h"
#include "results_browser.h"
#include "settings/view_settings_form.h"
#include "text_entry_form.h"
#include "view_actions.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QResizeEvent>
#include <QToolBar>
#include <QVBoxLayout>

namespace ravelin {

namespace {

const QString kProjectFilter = QStringLiteral("Reken files (*.rvl)");
const QString kSaveQuestion = QStringLiteral("Wijzigingen opslaan ?");
// The workspace's fixed measures in pixels.
constexpr int kDataPanelWidth = 249;
constexpr int kFocusStripWidth = 20;
constexpr int kRightMarginWidth = 10;
// The engine window leaves this margin free on the right of the drawing panel.
constexpr int kDrawingRightMargin = 10;

// Project files through the standard file dialogs.
class DialogFileChooser : public FileChooser {
public:
    explicit DialogFileChooser(QWidget* parent) : parent_(parent) {}

    // A cancelled dialog gives an empty string, which openProjectChosen takes as "no file".
    // ExistingFile mode keeps the dialog from accepting a name that does not exist.
    QString projectToOpen(const QString& folder) override
    {
        QFileDialog dialog(parent_, QString(), folder, kProjectFilter);
        dialog.setDefaultSuffix(QStringLiteral("rvl"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    }

    // A name typed without a suffix gets "rvl": "school" comes back as "school.rvl". Cancelling
    // gives an empty string, which saveProjectAs turns into false.
    QString projectToSave(const QString& folder) override
    {
        QFileDialog dialog(parent_, QString(), folder, kProjectFilter);
        dialog.setDefaultSuffix(QStringLiteral("rvl"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    }

    // Pictures and PDF files; the user may type any other name.
    QString floorPlanToOpen(const QString& folder) override
    {
        QFileDialog dialog(parent_, QString(), folder,
                           QStringLiteral("Figuren (*.jpg *.jpeg *.png *.bmp *.pdf);;Alle bestanden (*)"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    }

    QString reportToSave(const QString& folder, const QString& proposedName) override
    {
        return DialogReportFileChooser(parent_).reportToSave(folder, proposedName);
    }

private:
    QWidget* parent_;
};

// The panel that holds the engine's drawing window and keeps it sized to itself.
class DrawingPanel : public QWidget {
public:
    // Takes the address of the handle, not its value: createLayout makes this panel before
    // createDrawingWindow fills in window_. The handle's owner must outlive the panel.
    explicit DrawingPanel(const PXHANDLE* window) : window_(window) { setObjectName(QStringLiteral("drawpanel")); }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // Engine windows keep at least one pixel each way, however small the panel gets: a width
        // of 800 gives 790, a width of 8 would give -2 and becomes 1. createDrawingWindow uses the
        // same sum for the first size, so change both together.
        pxWndResize(*window_, std::max(1, width() - kDrawingRightMargin), std::max(1, height()));
    }

private:
    const PXHANDLE* window_;
};

// The strip right of the data panel: leaving it gives the drawing the focus,
// so that keys go to the drawing window again after working in the panel.
class FocusStrip : public QWidget {
public:
    // Holds the address for the same reason as DrawingPanel: the strip exists before the engine
    // window does.
    explicit FocusStrip(const PXHANDLE* window) : window_(window) { setFixedWidth(kFocusStripWidth); }

protected:
    void leaveEvent(QEvent* event) override
    {
        QWidget::leaveEvent(event);
        pxWndSetFocus(*window_);
    }

private:
    const PXHANDLE* window_;
};

// These settings go to handle 0, the engine itself, not to a drawing. applyDrawingSettings puts
// them again for each new drawing, so a value changed elsewhere in the meantime is overwritten
// here.
void put_engine_settings()
{
    pxPropPutInt(0, PX_PROP_ENG_103, 3);
    pxPropPutBool(0, PX_PROP_ENG_101, PX_FALSE);
    for (int setting : {PX_PROP_ENG_102, PX_PROP_ENG_113, PX_PROP_ENG_114, PX_PROP_ENG_115, PX_PROP_ENG_117,
                        PX_PROP_ENG_119})
        pxPropPutBool(0, setting, PX_TRUE);
    pxPropPutBool(0, PX_PROP_ENG_123, PX_FALSE);
    pxPropPutBool(0, PX_PROP_ENG_143, PX_FALSE);
    pxPropPutInt(0, PX_PROP_ENG_124, 8036607);
}

// The view comes with its drawing, so a new drawing needs these values again; applyDrawingSettings
// sees to that.
void put_view_settings(PXHANDLE view)
{
    pxPropPutInt(view, PX_PROP_VIEW_1284, 39);
    pxPropPutBool(view, PX_PROP_VIEW_1283, PX_TRUE);
    pxPropPutBool(view, PX_PROP_VIEW_1013, PX_TRUE);
    pxPropPutInt(view, PX_PROP_ENT_LINEWIDTH, 200);
    pxPropPutBool(view, PX_PROP_VIEW_1281, PX_FALSE);
    pxPropPutBool(view, PX_PROP_VIEW_1282, PX_FALSE);
}

} // namespace

// The initialisers lean on the order of the members in the class: ownReporter_ and ownChooser_
// stand before reporter_ and chooser_, which take their pointers, and reporter_ stands before
// undo_, which dereferences it. The two lambdas read statusLine_ and calculation_ when they are
// called, not here, so no status text or progress may be reported before createLayout has made
// those widgets.
MainWindow::MainWindow(Reporter* reporter, FileChooser* chooser)
    : ownReporter_(reporter ? nullptr
                            : std::make_unique<GuiReporter>(
                                  this, [this](const QString& text) { statusLine_->setText(text); },
                                  [this](int percent) { calculation_->progressbar1->setValue(percent); })),
      ownChooser_(chooser ? nullptr : std::make_unique<DialogFileChooser>(this)),
      reporter_(reporter ? reporter : ownReporter_.get()),
      chooser_(chooser ? chooser : ownChooser_.get()),
      undo_(*reporter_),
      copyMove_(model_),
      commands_(std::make_unique<CommandTable>(this))
{
    model_.clear();
    QDir().mkpath(dataFolder());
    createCommands();
    // From here the order is fixed: the layout makes the drawing panel, the engine must run before
    // its window is created in that panel, and newDrawing selects its view in that window.
    createLayout();
    createMenus();
    createToolBar();
    startEngine();
    createDrawingWindow();
    newDrawing();
    // A single shot of 10 ms: starting the timer again before it fires postpones it, so a burst of
    // starts ends in one finishEdit.
    editTimer_.setSingleShot(true);
    editTimer_.setInterval(10);
    connect(&editTimer_, &QTimer::timeout, this, [this] { finishEdit(); });
    recentFiles_.load(QDir(dataFolder()).filePath(QLatin1String(kRecentFilesName)));
    recentMenu_->rebuild();
    programSettings_ = read_program_settings(QDir(dataFolder()).filePath(QLatin1String(kProgramSettingsName)));
    helpFile_ = help_file(QCoreApplication::applicationDirPath());
    // Asks nothing, as modified_ is still false. It replaces the drawing made above and takes the
    // first undo snapshot.
    newProject();
    createForms();
}

MainWindow::~MainWindow()
{
    // The drawing window goes before the engine that draws in it.
    delete drawingPanel_;
    // Deleting a child widget also removes it from its parent, so the base class destructor does
    // not delete it a second time.
    drawingPanel_ = nullptr;
    pxUninitialize();
}

QString MainWindow::engineConfigFolder()
{
    return application_data_folder() + QStringLiteral("/Planix_SDIMain");
}

QString MainWindow::dataFolder()
{
    return user_data_folder();
}

QString MainWindow::statusText() const
{
    return statusLine_->text();
}

QString MainWindow::summaryText() const
{
    return summary_->toPlainText();
}

void MainWindow::createLayout()
{
    auto* central = new QWidget;
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(createDataPanel());
    row->addWidget(new FocusStrip(&window_));

    auto* drawingColumn = new QVBoxLayout;
    drawingColumn->setSpacing(0);
    drawingPanel_ = new DrawingPanel(&window_);
    drawingColumn->addWidget(drawingPanel_, 1);
    statusLine_ = new QLineEdit;
    statusLine_->setObjectName(QStringLiteral("ED_STATUS"));
    statusLine_->setReadOnly(true);
    QFont statusFont = statusLine_->font();
    statusFont.setPointSize(12);
    statusLine_->setFont(statusFont);
    drawingColumn->addWidget(statusLine_);
    row->addLayout(drawingColumn, 1);

    auto* margin = new QWidget;
    margin->setFixedWidth(kRightMarginWidth);
    row->addWidget(margin);
    setCentralWidget(central);
    // At this width the fixed columns take 249 + 20 + 10 = 279 pixels, which leaves 1192 for the
    // drawing column and, less its own margin of 10, 1182 for the engine window, as long as no
    // tool bar stands at the side.
    resize(1471, 910);
}

// The order follows the arguments: the property panel receives the issue page, and the results
// browser receives the calculation panel by reference. There is no drawing yet; newDrawing passes
// it to the property panel and the issue page later.
QWidget* MainWindow::createDataPanel()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("Panel3"));
    panel->setFixedWidth(kDataPanelWidth);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(2, 2, 2, 2);

    issuePage_ = new IssuePage(model_, issuePageHooks());
    panel_ = new PropertyPanel(model_, *reporter_, issuePage_, panelHooks());
    column->addWidget(panel_, 1);

    calculation_ = new CalculationPanel;
    results_ = std::make_unique<ResultsBrowser>(model_, view_, *calculation_, *reporter_, resultsHooks());
    connectCalculationButtons();
    column->addWidget(calculation_);

    summary_ = new QPlainTextEdit;
    summary_->setObjectName(QStringLiteral("Memo1"));
    summary_->setReadOnly(true);
    summary_->setFont(QFont(QStringLiteral("Courier New"), 9));
    summary_->setTabStopDistance(summary_->fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 2);
    // Eleven text lines high, frame included: with a line spacing of 14 pixels that is 154. Longer
    // summaries scroll.
    summary_->setFixedHeight(summary_->fontMetrics().lineSpacing() * 11);
    column->addWidget(summary_);
    return panel;
}

void MainWindow::createForms()
{
    settingsForm_ = new ViewSettingsForm(this);
    settingsForm_->setApplyHandler([this](const DisplaySettings& settings) { applyDisplaySettings(settings); });
    settingsForm_->setFocusHandler([this] { pxWndSetFocus(window_); });
    settingsForm_->setSettings(user_display_settings());
    textEntry_ = new TextEntryForm(this);
    reportDialog_ = new ReportDialog(this);
    quickStairwellDialog_ = new QuickStairwellDialog(*reporter_, this);
    // Comes after the report dialog is made, because setDesktopOpener dereferences reportDialog_
    // to build the printer.
    setDesktopOpener([](const QUrl& address) { return QDesktopServices::openUrl(address); });
}

// Replaces the printer as well as the opener. The printer's lambda looks up desktop_ at the moment
// a report is opened, and turns the file path into a local file URL for it. Call it only once
// createForms has made the report dialog.
void MainWindow::setDesktopOpener(DesktopOpener open)
{
    desktop_ = std::move(open);
    printer_ = std::make_unique<ReportPrinter>(*reportDialog_, *chooser_, *reporter_, [this](const QString& pdf) {
        return desktop_(QUrl::fromLocalFile(pdf));
    });
}

// The report leaves the fire of its last figure or table in the model: the
// scenario on display comes back afterwards.
void MainWindow::printReport()
{
    // Taken before printing starts, so the report works from the results as they stand now.
    const ReportCalculation calculation = results_->reportCalculation();
    const int shown = model_.brandindex;
    const QString written =
        printer_->print({model_, calculation, display_, projectFile_, programSettings_.eigenaarwachtwoord});
    model_.brandindex = shown;
    refresh();
    if (written.isEmpty())
        pxWndSetFocus(window_);
}

void MainWindow::applyDisplaySettings(const DisplaySettings& settings)
{
    display_ = settings;
    refresh();
}

void MainWindow::showToolButtons(bool enabled)
{
    for (QAction* action : toolActions_)
        action->setEnabled(enabled);
}

// The calculation panel is told about the busy state instead of being disabled, because its "Stop"
// must stay usable. Calls are not counted: one setBusy(false) ends the state, however many
// setBusy(true) came before.
void MainWindow::setBusy(bool busy)
{
    busy_ = busy;
    calculation_->setBusy(busy);
    panel_->setEnabled(!busy);
    drawingPanel_->setEnabled(!busy);
    toolBar_->setEnabled(!busy);
    // Also the menus' shortcuts: nothing may change the model or open
    // another project while a calculation works on its copy.
    menuBar()->setEnabled(!busy);
}

void MainWindow::startEngine()
{
    pxPropPutBool(0, PX_PROP_ENG_155, PX_TRUE);
    registerEventHandlers();
    // The UTF-8 bytes are a temporary that lives until this call returns.
    pxInitialize(engineConfigFolder().toUtf8().constData());
}

void MainWindow::createDrawingWindow()
{
    window_ = pxCreateWindow(drawingPanel_, 0, 0, std::max(1, drawingPanel_->width() - kDrawingRightMargin),
                             std::max(1, drawingPanel_->height()));
}

// Deleting the old drawing makes the handles into it worthless, so whatever keeps some must be
// renewed here: the property panel, the issue page and the label pools. Anything new that
// remembers entities across calls belongs in this list too. drawing_ is 0 on the first call, when
// there is nothing to delete.
void MainWindow::newDrawing()
{
    if (drawing_ != 0)
        pxDeleteDrawing(drawing_);
    drawing_ = pxCreateDrawing();
    panel_->setDrawing(drawing_);
    issuePage_->setDrawing(drawing_, window_);
    forget_pools(view_.pools);
    // A measurement belongs to the drawing it started in.
    measuring_ = false;
    pxWndSelectView(window_, pxPropGetHandle(drawing_, PX_PROP_DRW_VIEW));
    applyDrawingSettings();
}

void MainWindow::applyDrawingSettings()
{
    pxPropPutStr(drawing_, PX_PROP_DRW_BKCOLOR, "0,0,0");
    pxPropPutStr(drawing_, PX_PROP_DRW_CURSOR_COLOR, "200,200,0");
    pxPropPutStr(drawing_, PX_PROP_DRW_GRIP_COLOR, "200,200,0");
    pxPropPutStr(drawing_, PX_PROP_DRW_HIGHLIGHT_COLOR, "200,200,0");
    pxPropPutInt(drawing_, PX_PROP_DRW_433, 1);
    pxPropPutBool(drawing_, PX_PROP_DRW_LWDISPLAY, PX_TRUE);
    const PXHANDLE view = pxPropGetHandle(drawing_, PX_PROP_DRW_VIEW);
    put_view_settings(view);
    pxViewSetGrid(view, 0, 0, 10, 10);
    put_engine_settings();
    const PXHANDLE style = pxDrwAddTextStyle(drawing_, "New Style", "Times New Roman");
    pxPropPutHandle(drawing_, PX_PROP_DRW_TEXTSTYLE, style);
    // Exits are dashed: dashes of a metre with half a metre between them.
    pxDrwAddLinetype(drawing_, "dash", "1,-0.5");
    pxDrwAddLinetype(drawing_, "continu", "1");
    checkLayers();
}

// Adds the layers that are missing and can be called at any time. Each layer it adds also becomes
// the drawing's current one, so in a new drawing "tekenen", the last name, ends up current. When
// all three exist, the current layer stays as it was.
void MainWindow::checkLayers()
{
    for (const char* name : {"plattegronden", "tekenenlock", "tekenen"}) {
        if (pxDrwGetObjectByName(drawing_, PX_OBJ_LAYER, name) != 0)
            continue;
        const PXHANDLE layer = pxDrwAddLayer(drawing_, name, "255,255,255", 0, 0);
        pxPropPutHandle(drawing_, PX_PROP_DRW_LAYER, layer);
    }
}

// Empties the panel's scenario list and view_.scenarios together, so that the two stay in step.
void MainWindow::invalidateResults()
{
    view_.resultsValid = false;
    calculation_->showResultsOutdated(true);
    calculation_->clearScenarios();
    view_.scenarios.clear();
}

// "Nee" lets the caller go on but leaves modified_ set. A caller that then runs newProject has to
// clear the flag first, or the same question comes twice.
bool MainWindow::askSaveChanges()
{
    if (!modified_)
        return true;
    switch (reporter_->ask(kSaveQuestion, true)) {
    case Answer::Yes:
        saveProjectAs();
        return true;
    case Answer::No:
        return true;
    case Answer::Cancel:
        return false;
    }
    // Reached just by a value outside the three answers, which counts as cancelling.
    return false;
}

bool MainWindow::askSaveCase()
{
    if (!modified_)
        return true;
    switch (reporter_->ask(QStringLiteral("Huidige case opslaan ?"), true)) {
    case Answer::Yes:
        saveProjectAs();
        return true;
    case Answer::No:
        // Unlike askSaveChanges, "Nee" clears the flag here, so a following save question is
        // skipped.
        modified_ = false;
        return true;
    case Answer::Cancel:
        return false;
    }
    return false;
}

// Nothing is touched until the question is answered; cancelling leaves the project as it was.
// projectFile_ is cleared before updateTitle, so the title loses the file name and the next
// "Opslaan" asks for one. projectFolder_ is kept, so the file dialogs still start in the last
// folder used.
bool MainWindow::newProject()
{
    if (!askSaveChanges())
        return false;
    model_.brandindex = 0;
    view_.brandburenlijst.clear();
    modified_ = false;
    projectFile_.clear();
    model_.clear();
    newDrawing();
    updateTitle();
    // An empty drawing has no contents to zoom to, so it starts with 200 by 200 units around the
    // origin.
    pxWndZoomRect(window_, -100, -100, 100, 100);
    checkLayers();
    panel_->showProjectTexts();
    panel_->tabs()->setCurrentIndex(0);
    issuePage_->clear();
    showToolButtons(true);
    enableSelectionCommands(false);
    // Comes after the model is cleared, so undo cannot lead back into the previous project.
    takeFirstUndoSnapshot();
    showModelSummary();
    return true;
}

void MainWindow::openProjectChosen()
{
    if (!askSaveChanges()) {
        pxWndSetFocus(window_);
        return;
    }
    // The question has been answered, so the flag is cleared to keep newProject from asking again.
    // The project is already empty when the file dialog appears: cancelling that dialog leaves an
    // empty project, which finishOpen completes.
    modified_ = false;
    newProject();
    const QString path = chooser_->projectToOpen(projectFolder_);
    if (path.isEmpty())
        finishOpen();
    else
        loadProject(path);
}

bool MainWindow::openProject(const QString& path)
{
    if (!askSaveChanges())
        return false;
    modified_ = false;
    newProject();
    return loadProject(path);
}

// Relies on newProject having just emptied the model and the drawing, as its callers here see to.
// What could be read is drawn and stays open even when reading was incomplete; the result just
// tells the caller about it.
bool MainWindow::loadProject(const QString& path)
{
    // Added before reading, so a file that turns out to be incomplete is in the recent list as
    // well.
    recentFiles_.add(QFileInfo(path).absoluteFilePath());
    recentMenu_->rebuild();
    setBusy(true);
    // Stays set until the refresh is done, marking the time in which entities come from the file
    // and not from the user's tools.
    loading_ = true;
    const ReadResult read = open_project(model_, path, *reporter_);
    // Must be set before build_drawing, which receives this folder.
    projectFolder_ = QFileInfo(path).absolutePath();
    view_.floorPlansVisible = true;
    build_drawing(model_, drawing_, display_, view_.brandburenlijst, projectFolder_, *reporter_);
    pxWndExeCommand(window_, PX_CMD_ZOOM_ALL);
    refresh();
    loading_ = false;
    projectFile_ = path;
    updateTitle();
    // Busy ends before finishOpen, which gives the focus to the drawing window inside the panel
    // that setBusy disables.
    setBusy(false);
    zoomToModel();
    finishOpen();
    return read.ok;
}

// The end of every "Open", whether a file was read or not.
void MainWindow::finishOpen()
{
    invalidateResults();
    recolourAreas();
    // When this reports true, the project counts as changed straight after opening, and the save
    // question will come even if the user edits nothing.
    if (vastleggen_coords(model_, drawing_))
        modified_ = true;
    checkLayers();
    pxDrwRegenViews(drawing_);
    pxWndRedraw(window_);
    pxWndSetFocus(window_);
    panel_->showProjectTexts();
    // Taken last, so the state that undo stops at includes what the steps above did to the model.
    takeFirstUndoSnapshot();
}

bool MainWindow::saveProject()
{
    if (projectFile_.isEmpty())
        return saveProjectAs();
    return saveProjectTo(projectFile_);
}

// False stands for a cancelled dialog as well as for a failed write; with an empty path nothing is
// written.
bool MainWindow::saveProjectAs(bool format2018)
{
    const QString path = chooser_->projectToSave(projectFolder_);
    return !path.isEmpty() && saveProjectTo(path, format2018);
}

bool MainWindow::saveProjectTo(const QString& path, bool format2018)
{
    WriteOptions options;
    options.format2018 = format2018;
    // A failed write returns before any state changes: modified_ stays set, and the current file,
    // folder and title remain those from before.
    if (!write_inputfile(model_, path, *reporter_, options))
        return false;
    modified_ = false;
    // From saveProject, `path` is projectFile_ itself; assigning it to itself changes nothing.
    projectFile_ = path;
    projectFolder_ = QFileInfo(path).absolutePath();
    updateTitle();
    return true;
}

void MainWindow::updateTitle()
{
    QString title = QStringLiteral("Ravelin ") + kVersie;
    // For "/werk/school.rvl" this adds four blanks and "school.rvl", without the folder.
    if (!projectFile_.isEmpty())
        title += QStringLiteral("    ") + QFileInfo(projectFile_).fileName();
    setWindowTitle(title);
}

void MainWindow::openStartupProject()
{
    const QString path = startupProject_.trimmed();
    if (path.isEmpty())
        return;
    newProject();
    // A folder is not a file either, so its name gets the "not found" message too. The empty
    // project then stays open.
    if (QFileInfo(path).isFile())
        loadProject(path);
    else
        reporter_->message(QStringLiteral("Bestand niet gevonden") + path + QStringLiteral("---")
                           + QStringLiteral("; open het bestand vanuit Ravelin"));
    invalidateResults();
}

bool MainWindow::event(QEvent* event)
{
    // The command-line project is opened once the window is there: at its
    // first activation, or right after it first shows where no window
    // manager activates it.
    if (event->type() == QEvent::WindowActivate)
        display_ = settingsForm_->settings();
    if ((event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) && !activatedOnce_) {
        // Set before the opening is queued, so that a Show followed by an activation does not open
        // the project twice. The zero timer runs once the event loop is back, after this event has
        // been handled.
        activatedOnce_ = true;
        QTimer::singleShot(0, this, [this] { openStartupProject(); });
    }
    return QMainWindow::event(event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Comes first, so that cancelling keeps the window open and writes neither the recent files
    // nor the display settings.
    if (!askSaveChanges()) {
        event->ignore();
        return;
    }
    QDir().mkpath(application_data_folder() + QStringLiteral("/Ravelin"));
    const QString recentFilesPath = QDir(dataFolder()).filePath(QLatin1String(kRecentFilesName));
    reportFailedWrite(QStringLiteral("De lijst van recente bestanden"), recentFilesPath,
                      recentFiles_.save(recentFilesPath));
    reportFailedWrite(QStringLiteral("De weergave-instellingen"), display_settings_path(),
                      write_display_settings(display_settings_path(), settingsForm_->settings()));
    event->accept();
}

// The window still closes: what could not be kept is only lost for the next session.
void MainWindow::reportFailedWrite(const QString& what, const QString& file, const WriteOutcome& outcome)
{
    // For the recent files the message reads "De lijst van recente bestanden kon niet worden
    // opgeslagen als", then the path, with the reason on a second line. A successful write says
    // nothing.
    if (!outcome.ok)
        reporter_->message(what + QStringLiteral(" kon niet worden opgeslagen als ") + file
                           + QStringLiteral(".\nreden: ") + outcome.reason);
}

} // namespace ravelin
