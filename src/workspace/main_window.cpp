#include "main_window.h"

#include "drawing_builder.h"
#include "drawing_capture.h"
#include "gui_reporter.h"
#include "model/open_project.h"
#include "model/project_file.h"
#include "model/value_domains.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QResizeEvent>
#include <QStandardPaths>
#include <QToolBar>

namespace ravelin {

namespace {

const QString kProjectFilter = QStringLiteral("Reken files (*.rvl)");
const QString kSaveQuestion = QStringLiteral("Wijzigingen opslaan ?");
// The engine's drawing commands.
constexpr int kLineCommand = 202;
constexpr int kPolylineCommand = 205;
constexpr int kRectangleCommand = 207;
// The engine window leaves this margin free on the right of the drawing panel.
constexpr int kDrawingRightMargin = 10;

// Project files through the standard file dialogs.
class DialogFileChooser : public FileChooser {
public:
    explicit DialogFileChooser(QWidget* parent) : parent_(parent) {}

    QString projectToOpen(const QString& folder) override
    {
        QFileDialog dialog(parent_, QString(), folder, kProjectFilter);
        dialog.setDefaultSuffix(QStringLiteral("rvl"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    }

    QString projectToSave(const QString& folder) override
    {
        QFileDialog dialog(parent_, QString(), folder, kProjectFilter);
        dialog.setDefaultSuffix(QStringLiteral("rvl"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    }

private:
    QWidget* parent_;
};

// The panel that holds the engine's drawing window and keeps it sized to itself.
class DrawingPanel : public QWidget {
public:
    explicit DrawingPanel(const PXHANDLE* window) : window_(window) {}

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        pxWndResize(*window_, std::max(1, width() - kDrawingRightMargin), std::max(1, height()));
    }

private:
    const PXHANDLE* window_;
};

// The colour and line weight of the layer "tekenen" while a tool draws.
const char* tool_layer_colour(MainWindow::Tool tool)
{
    switch (tool) {
    case MainWindow::Tool::PolygonStair:
    case MainWindow::Tool::RectangleStair:
        return colour::stairPart;
    case MainWindow::Tool::Connection:
        return colour::connection;
    case MainWindow::Tool::Exit:
        return colour::exit;
    default:
        return colour::area;
    }
}

int tool_layer_weight(MainWindow::Tool tool, int areaLineWidth)
{
    switch (tool) {
    case MainWindow::Tool::PolygonArea:
        return 75;
    case MainWindow::Tool::Connection:
        return 40;
    case MainWindow::Tool::Exit:
        return 55;
    default:
        return areaLineWidth;
    }
}

QString application_data_folder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

void put_engine_settings()
{
    pxPropPutInt(0, 103, 3);
    pxPropPutBool(0, 101, PX_FALSE);
    for (int setting : {102, 113, 114, 115, 117, 119})
        pxPropPutBool(0, setting, PX_TRUE);
    pxPropPutBool(0, 123, PX_FALSE);
    pxPropPutBool(0, 143, PX_FALSE);
    pxPropPutInt(0, 124, 8036607);
}

} // namespace

MainWindow::MainWindow(Reporter* reporter, FileChooser* chooser)
    : ownReporter_(reporter ? nullptr : std::make_unique<GuiReporter>(this)),
      ownChooser_(chooser ? nullptr : std::make_unique<DialogFileChooser>(this)),
      reporter_(reporter ? reporter : ownReporter_.get()),
      chooser_(chooser ? chooser : ownChooser_.get())
{
    model_.clear();
    QDir().mkpath(dataFolder());
    createMenus();
    createToolBar();
    startEngine();
    createDrawingWindow();
    newProject();
}

MainWindow::~MainWindow()
{
    // The drawing window goes before the engine that draws in it.
    delete drawingPanel_;
    pxUninitialize();
}

QString MainWindow::engineConfigFolder()
{
    return application_data_folder() + QStringLiteral("/Planix_SDIMain");
}

QString MainWindow::dataFolder()
{
    return engineConfigFolder() + QStringLiteral("/norvik");
}

void MainWindow::createMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("Bestand"));
    file->addAction(QStringLiteral("Nieuw"), this, [this] { newProject(); });
    file->addAction(QStringLiteral("Open"), this, [this] { openProjectChosen(); });
    file->addAction(QStringLiteral("Opslaan"), QKeySequence(Qt::CTRL | Qt::Key_S), this,
                    [this] { saveProject(); });
    file->addAction(QStringLiteral("Opslaan als"), this, [this] { saveProjectAs(); });
    file->addAction(QStringLiteral("Opslaan als (2018 formaat)"), this, [this] { saveProjectAs(true); });
    file->addAction(QStringLiteral("Exit"), this, [this] { close(); });
}

void MainWindow::createToolBar()
{
    QToolBar* tools = addToolBar(QStringLiteral("tools"));
    const auto add = [this, tools](const QString& caption, Tool tool) {
        toolActions_ << tools->addAction(caption, this, [this, tool] { runDrawingTool(tool); });
    };
    add(QStringLiteral("gebied"), Tool::PolygonArea);
    add(QStringLiteral("gebied"), Tool::RectangleArea);
    add(QStringLiteral("trappenhuis"), Tool::PolygonStair);
    add(QStringLiteral("trappenhuis"), Tool::RectangleStair);
    add(QStringLiteral("verbinding"), Tool::Connection);
    add(QStringLiteral("uitgang"), Tool::Exit);
}

void MainWindow::showToolButtons(bool enabled)
{
    for (QAction* action : toolActions_)
        action->setEnabled(enabled);
}

void MainWindow::setDrawingLayer(const char* colourText, int lineWeight)
{
    const PXHANDLE layer = pxDrwGetObjectByName(drawing_, PX_OBJ_LAYER, "tekenen");
    pxPropPutStr(layer, PX_PROP_LAYER_COLOR, colourText);
    pxPropPutInt(layer, PX_PROP_LAYER_LINEWEIGHT, lineWeight);
}

void MainWindow::startEngine()
{
    pxPropPutBool(0, 155, PX_TRUE);
    registerEventHandlers();
    pxInitialize(engineConfigFolder().toUtf8().constData());
}

void MainWindow::registerEventHandlers()
{
    pxOnEventAddEntity(
        [](void* user, PXHANDLE, PXHANDLE entity) { static_cast<MainWindow*>(user)->takeAddedEntity(entity); },
        this);
}

void MainWindow::takeAddedEntity(PXHANDLE entity)
{
    if (loading_ || activeTool_.tekenmodus == QStringLiteral("hulplijn"))
        return;
    if (take_drawn_entity(model_, entity, activeTool_, display_) != 0)
        modified_ = true;
}

void MainWindow::runDrawingTool(Tool tool)
{
    const bool polygon = tool == Tool::PolygonArea || tool == Tool::PolygonStair;
    const bool line = tool == Tool::Connection || tool == Tool::Exit;
    const bool stair = tool == Tool::PolygonStair || tool == Tool::RectangleStair;
    if (model_.gebieden.empty() && model_.verbindingen.empty() && model_.figuren.empty())
        pxWndZoomRect(window_, -250, -100, 250, 100);
    setDrawingLayer(tool_layer_colour(tool), tool_layer_weight(tool, display_.areaEngineWidth()));
    activeTool_.tekenmodus = line ? kind::verbinding : stair ? kind::trappenhuis : kind::gebied;
    activeTool_.uitgangmodus = tool == Tool::Exit;
    modified_ = true;
    showToolButtons(false);
    pxWndExeCommand(window_, line ? kLineCommand : polygon ? kPolylineCommand : kRectangleCommand);
    if (line && vastleggen_coords(model_, drawing_))
        modified_ = true;
    if (tool == Tool::PolygonArea)
        setDrawingLayer("0,0,0", 0);
    activeTool_ = ActiveTool{};
    showToolButtons(true);
    pxWndSetFocus(window_);
}

void MainWindow::createDrawingWindow()
{
    drawingPanel_ = new DrawingPanel(&window_);
    setCentralWidget(drawingPanel_);
    window_ = pxCreateWindow(drawingPanel_, 0, 0,
                             std::max(1, drawingPanel_->width() - kDrawingRightMargin),
                             std::max(1, drawingPanel_->height()));
}

void MainWindow::newDrawing()
{
    if (drawing_ != 0)
        pxDeleteDrawing(drawing_);
    drawing_ = pxCreateDrawing();
    pxWndSelectView(window_, pxPropGetHandle(drawing_, PX_PROP_DRW_VIEW));
    applyDrawingSettings();
}

void MainWindow::applyDrawingSettings()
{
    pxPropPutStr(drawing_, PX_PROP_DRW_BKCOLOR, "0,0,0");
    pxPropPutStr(drawing_, PX_PROP_DRW_CURSOR_COLOR, "200,200,0");
    pxPropPutStr(drawing_, PX_PROP_DRW_GRIP_COLOR, "200,200,0");
    pxPropPutStr(drawing_, PX_PROP_DRW_HIGHLIGHT_COLOR, "200,200,0");
    pxPropPutInt(drawing_, 433, 1);
    pxPropPutBool(drawing_, PX_PROP_DRW_LWDISPLAY, PX_TRUE);
    pxViewSetGrid(pxPropGetHandle(drawing_, PX_PROP_DRW_VIEW), 0, 0, 10, 10);
    put_engine_settings();
    const PXHANDLE style = pxDrwAddTextStyle(drawing_, "New Style", "Times New Roman");
    pxPropPutHandle(drawing_, PX_PROP_DRW_TEXTSTYLE, style);
    pxDrwAddLinetype(drawing_, "dash", "1");
    pxDrwAddLinetype(drawing_, "continu", "1");
    checkLayers();
}

void MainWindow::checkLayers()
{
    for (const char* name : {"plattegronden", "tekenenlock", "tekenen"}) {
        if (pxDrwGetObjectByName(drawing_, PX_OBJ_LAYER, name) != 0)
            continue;
        const PXHANDLE layer = pxDrwAddLayer(drawing_, name, "255,255,255", 0, 0);
        pxPropPutHandle(drawing_, PX_PROP_DRW_LAYER, layer);
    }
}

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
        modified_ = false;
        return true;
    case Answer::Cancel:
        return false;
    }
    return false;
}

bool MainWindow::newProject()
{
    if (!askSaveChanges())
        return false;
    modified_ = false;
    projectFile_.clear();
    model_.clear();
    newDrawing();
    updateTitle();
    pxWndZoomRect(window_, -100, -100, 100, 100);
    return true;
}

void MainWindow::openProjectChosen()
{
    if (!askSaveChanges()) {
        pxWndSetFocus(window_);
        return;
    }
    modified_ = false;
    newProject();
    const QString path = chooser_->projectToOpen(projectFolder_);
    if (!path.isEmpty())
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

bool MainWindow::loadProject(const QString& path)
{
    const ReadResult read = open_project(model_, path, *reporter_);
    loading_ = true;
    build_drawing(model_, drawing_, display_.areaEngineWidth());
    loading_ = false;
    projectFile_ = path;
    projectFolder_ = QFileInfo(path).absolutePath();
    updateTitle();
    pxViewSetRect(pxPropGetHandle(drawing_, PX_PROP_DRW_VIEW), 0, 0, 0, 0);
    recolour_areas(model_, drawing_, display_.areaEngineWidth());
    if (vastleggen_coords(model_, drawing_))
        modified_ = true;
    checkLayers();
    pxDrwRegenViews(drawing_);
    pxWndRedraw(window_);
    pxWndSetFocus(window_);
    return read.ok;
}

bool MainWindow::saveProject()
{
    if (projectFile_.isEmpty())
        return saveProjectAs();
    return saveProjectTo(projectFile_);
}

bool MainWindow::saveProjectAs(bool format2018)
{
    const QString path = chooser_->projectToSave(projectFolder_);
    return !path.isEmpty() && saveProjectTo(path, format2018);
}

bool MainWindow::saveProjectTo(const QString& path, bool format2018)
{
    WriteOptions options;
    options.format2018 = format2018;
    if (!write_inputfile(model_, path, *reporter_, options))
        return false;
    modified_ = false;
    projectFile_ = path;
    projectFolder_ = QFileInfo(path).absolutePath();
    updateTitle();
    return true;
}

void MainWindow::updateTitle()
{
    QString title = QStringLiteral("Ravelin ") + kVersie;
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
    if (QFileInfo(path).isFile())
        loadProject(path);
    else
        reporter_->message(QStringLiteral("Bestand niet gevonden") + path + QStringLiteral("---")
                           + QStringLiteral("; open het bestand vanuit Ravelin"));
}

bool MainWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && !activatedOnce_) {
        activatedOnce_ = true;
        openStartupProject();
    }
    return QMainWindow::event(event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!askSaveChanges()) {
        event->ignore();
        return;
    }
    QDir().mkpath(application_data_folder() + QStringLiteral("/Ravelin"));
    event->accept();
}

} // namespace ravelin
