// The main window's part that reacts to the drawing: the engine's events,
// the keys pressed in the drawing window, the drawing tools and the actions
// that bring the drawing in line with the model.
#include "main_window.h"

#include "calculation_panel.h"
#include "command_table.h"
#include "drawing_builder.h"
#include "drawing_capture.h"
#include "drawing_edits.h"
#include "drawing_refresh.h"
#include "floorplans/engine_lookup.h"
#include "floorplans/floor_plan_import.h"
#include "floorplans/picture_inversion.h"
#include "issue_page.h"
#include "label_pool.h"
#include "model/number_format.h"
#include "model/value_domains.h"
#include "property_panel.h"
#include "quick_stairwell_dialog.h"
#include "record_lookup.h"
#include "results_browser.h"
#include "settings/about_box.h"
#include "settings/view_settings_form.h"
#include "text_entry_form.h"
#include "view_actions.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSlider>
#include <QUrl>

#include <cmath>

namespace ravelin {

namespace {

// The engine window's measure: a distance in the drawing times this factor.
constexpr double kMeasureFactor = 0.817429;

MainWindow* window_of(void* user)
{
    return static_cast<MainWindow*>(user);
}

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

QString tool_tekenmodus(MainWindow::Tool tool)
{
    switch (tool) {
    case MainWindow::Tool::PolygonStair:
    case MainWindow::Tool::RectangleStair:
        return kind::trappenhuis;
    case MainWindow::Tool::Connection:
    case MainWindow::Tool::Exit:
        return kind::verbinding;
    case MainWindow::Tool::Label:
        return QStringLiteral("label");
    default:
        return kind::gebied;
    }
}

int tool_command(MainWindow::Tool tool)
{
    switch (tool) {
    case MainWindow::Tool::PolygonArea:
    case MainWindow::Tool::PolygonStair:
        return PX_CMD_POLYLINE;
    case MainWindow::Tool::Connection:
    case MainWindow::Tool::Exit:
        return PX_CMD_LINE;
    default:
        return PX_CMD_RECT;
    }
}

// "dX = .. , dY = .. afstand = .. Opp = ..": the cursor's distance from the
// point of the last mouse press.
QString measurement_text(QPointF origin, QPointF cursor)
{
    const double dx = (cursor.x() - origin.x()) * kMeasureFactor;
    const double dy = (cursor.y() - origin.y()) * kMeasureFactor;
    return QStringLiteral("dX = ") + format_fixed(dx, 2) + QStringLiteral("   , ") + QStringLiteral("  dY = ")
        + format_fixed(dy, 2) + QStringLiteral("   afstand = ") + format_fixed(std::sqrt(dx * dx + dy * dy), 2)
        + QStringLiteral("   Opp = ") + format_fixed(std::fabs(dx * dy), 2);
}

// The area whose outline is `entity`; 0 when none.
int area_of_outline(const Model& model, PXHANDLE entity)
{
    const EntityOwner owner = entity_owner(model, pxPropGetInt(entity, PX_PROP_ENT_ID));
    return owner.kind == Owner::AreaOutline ? owner.index : 0;
}

} // namespace

void MainWindow::registerEventHandlers()
{
    pxOnEventAddEntity([](void* user, PXHANDLE, PXHANDLE entity) { window_of(user)->onEntityAdded(entity); }, this);
    pxOnEventEntMove([](void* user, PXHANDLE, PXHANDLE entity, double dx,
                        double dy) { window_of(user)->onEntityMoved(entity, dx, dy); },
                     this);
    pxOnEventEntProp([](void* user, PXHANDLE, PXHANDLE entity, int property) {
        window_of(user)->onEntityProperty(entity, property);
    },
                     this);
    pxOnEventGripMove([](void* user, PXHANDLE, PXHANDLE, int, double, double) { window_of(user)->onGripMoved(); },
                      this);
    pxOnEventSelection([](void* user, PXHANDLE, int mode, int) { window_of(user)->onSelection(mode); }, this);
    pxOnEventMouseDown([](void* user, PXHANDLE, int button, int, double x,
                          double y) { window_of(user)->onMouseDown(button, QPointF(x, y)); },
                       this);
    // A release starts the next paste from the first copied object again.
    pxOnEventMouseUp([](void* user, PXHANDLE, int, int, double, double) { window_of(user)->copyMove_.restartPaste(); },
                     this);
    pxOnEventMouseMove([](void* user, PXHANDLE, int, int, double x, double y) { window_of(user)->onMouseMove(QPointF(x, y)); },
                       this);
    pxOnEventMouseDblClk([](void* user, PXHANDLE, int, int, double x,
                            double y) { window_of(user)->onDoubleClick(QPointF(x, y)); },
                         this);
    pxOnEventKeyDown([](void* user, PXHANDLE, int key, int modifiers) { window_of(user)->onKeyDown(key, modifiers); },
                     this);
}

void MainWindow::markChanged()
{
    modified_ = true;
    view_.resultsValid = false;
    calculation_->showResultsOutdated(true);
}

void MainWindow::onEntityAdded(PXHANDLE entity)
{
    if (loading_ || activeTool_.tekenmodus == QStringLiteral("hulplijn"))
        return;
    if (copyMove_.pasting()) {
        takePastedEntity(entity);
        return;
    }
    if (take_drawn_entity(model_, entity, activeTool_, display_, view_) != 0)
        modified_ = true;
}

// A copy made by the engine's copy command becomes a record like its source.
void MainWindow::takePastedEntity(PXHANDLE entity)
{
    if (copyMove_.takePasted(entity, display_) == 0)
        return;
    modified_ = true;
    if (pxPropGetInt(entity, PX_PROP_ENT_TYPE) == PX_ENT_TEXTWIN)
        statusLine_->setText(QStringLiteral("teksten") + QString::number(copyMove_.pasteCursor()));
}

void MainWindow::onEntityMoved(PXHANDLE entity, double dx, double dy)
{
    if (copyMove_.pasting())
        return;
    entity_moved(model_, entity, dx, dy);
    view_.changesPending = true;
    markChanged();
}

void MainWindow::onEntityProperty(PXHANDLE entity, int property)
{
    if (changingMany_ || loading_)
        return;
    const PropertyChange change = entity_property_changed(model_, drawing_, entity, property, view_.floorPlansVisible);
    if (change.labelDrag == LabelDrag::Remember)
        draggedLabel_ = change.label.id;
    else if (change.labelDrag == LabelDrag::Forget)
        draggedLabel_ = 0;
    if (!change.changesPending)
        return;
    view_.changesPending = true;
    markChanged();
}

void MainWindow::onGripMoved()
{
    view_.changesPending = true;
    markChanged();
}

// The selection fills the property panel with whole objects; the panel's
// and the copy's own reselecting is no selection of the user.
void MainWindow::onSelection(int mode)
{
    if (copyMove_.pasting() || copyMove_.reselecting() || panel_->isReselecting() || listBusy_)
        return;
    panel_->onSelectionChanged(mode);
}

// With a selection it can be copied, moved and applied to; without one the
// drawing tools are available.
void MainWindow::showSelectionActions(bool hasSelection, bool rectangleArea)
{
    commands_->action(Command::RectanglesToPolygons)->setEnabled(rectangleArea);
    enableSelectionCommands(hasSelection);
    showToolButtons(!hasSelection);
}

PanelHooks MainWindow::panelHooks()
{
    PanelHooks hooks;
    hooks.selectionActions = [this](bool hasSelection, bool rectangleArea) {
        showSelectionActions(hasSelection, rectangleArea);
    };
    hooks.changed = [this] { markChanged(); };
    hooks.applied = [this] {
        refresh();
        regenerateAndRepaint();
        takeUndoSnapshot();
    };
    hooks.cancelled = [this] {
        refresh();
        regenerateAndRepaint();
    };
    hooks.queried = [this] {
        regenerateAndRepaint();
        pxWndSetFocus(window_);
    };
    hooks.labelTextSelected = [this](const QString& text) {
        if (textEntry_)
            textEntry_->remember(text);
    };
    hooks.labelHeightApplied = [this](double height) { view_.rememberedLabelHeight = height; };
    return hooks;
}

ResultsHooks MainWindow::resultsHooks()
{
    ResultsHooks hooks;
    hooks.refresh = [this] { refresh(); };
    hooks.recolourAreas = [this] { recolourAreas(); };
    hooks.beforeCalculation = [this] {
        panel_->tabs()->setCurrentIndex(0);
        issuePage_->endSearch();
        takeOverDrawing();
    };
    hooks.setBusy = [this](bool busy) { setBusy(busy); };
    hooks.title = [this](const QString& title) {
        if (title.isEmpty())
            updateTitle();
        else
            setWindowTitle(title);
    };
    hooks.showIssues = [this](const CalculationOutcome& outcome) { showCalculationIssues(outcome); };
    hooks.focusDrawing = [this] { pxWndSetFocus(window_); };
    return hooks;
}

// The issue list after a calculation, or the lines that say it found none.
void MainWindow::showCalculationIssues(const CalculationOutcome& outcome)
{
    if (model_.fouten.empty())
        issuePage_->showLines(outcome.foutlist);
    else
        issuePage_->rebuild();
    issuePage_->setSuggestionsVisible(outcome.suggesties_zichtbaar);
    panel_->tabs()->setCurrentWidget(issuePage_);
}

IssuePageHooks MainWindow::issuePageHooks()
{
    IssuePageHooks hooks;
    hooks.showScenarioStep = [this](int brandindex, int step) { results_->showScenarioStep(brandindex, step); };
    hooks.refresh = [this] { refresh(); };
    hooks.statusLine = [this](const QString& text) { statusLine_->setText(text); };
    hooks.progressText = [this](const QString& text) { calculation_->ed_progress->setText(text); };
    hooks.clearMeasuring = [this] { measuring_ = false; };
    hooks.listBusy = [this](bool busy) { listBusy_ = busy; };
    hooks.showIssuesTab = [this] { panel_->tabs()->setCurrentWidget(issuePage_); };
    hooks.showProjectTab = [this] { panel_->tabs()->setCurrentIndex(0); };
    hooks.searchMode = [this](bool on) { panel_->offerApply(on); };
    hooks.addSuggestions = [this] { results_->addSuggestions(); };
    hooks.focusDrawing = [this] { pxWndSetFocus(window_); };
    return hooks;
}

void MainWindow::onMouseDown(int button, QPointF point)
{
    measureOrigin_ = point;
    measuring_ = true;
    if (button != 1)
        return;
    statusLine_->setText(QStringLiteral("Linker muis klik: "));
    const PXHANDLE hit = pxWndGetEntByPoint(window_, point.x(), point.y());
    const int area = hit != 0 ? area_of_outline(model_, hit) : 0;
    if (area == 0)
        return;
    const bool polyline = pxPropGetInt(hit, PX_PROP_ENT_TYPE) == PX_ENT_POLYLINE;
    model_.gebieden[area].FigOpp = pxPropGetFloat(hit, polyline ? PX_PROP_PLINE_AREA : PX_PROP_RECT_AREA);
}

void MainWindow::onMouseMove(QPointF point)
{
    if (measuring_)
        statusLine_->setText(measurement_text(measureOrigin_, point));
}

void MainWindow::onDoubleClick(QPointF point)
{
    if (add_polygon_vertex(model_, drawing_, point.x(), point.y(), *reporter_, view_.changesPending))
        refresh();
}

void MainWindow::onKeyDown(int key, int modifiers)
{
    if (busy_)
        return;
    if (handleDrawingKey(key, Qt::KeyboardModifiers(modifiers)))
        pxEventReturnCode(1);
}

void MainWindow::unselectAll()
{
    pxBlockUnselect(model_space(drawing_));
}

void MainWindow::regenerateAndRepaint()
{
    pxDrwRegenViews(drawing_);
    pxWndRedraw(window_);
}

// Nothing selected, the views regenerated and the window repainted.
void MainWindow::repaintUnselected()
{
    unselectAll();
    regenerateAndRepaint();
}

// The view settings form opens at the top right of the drawing, over the
// part of it that is usually empty.
void MainWindow::toggleSettingsForm()
{
    if (!settingsForm_->isVisible()) {
        const QPoint corner = drawingPanel_->mapToGlobal(QPoint(drawingPanel_->width(), 0));
        settingsForm_->move(corner - QPoint(settingsForm_->sizeHint().width() + 20, -20));
    }
    settingsForm_->toggle();
}

void MainWindow::openHelpFile()
{
    if (!QFileInfo(helpFile_).isFile())
        reporter_->message(QStringLiteral("Helpbestand niet gevonden: installeer het programma opnieuw!"));
    else if (!desktop_(QUrl::fromLocalFile(helpFile_)))
        reporter_->message(QStringLiteral("Er is geen programma gevonden om het helpbestand te openen: ") + helpFile_);
}

void MainWindow::showAbout()
{
    AboutBox about(kVersie, programSettings_.instructievideo,
                   [this](const QString& address) { return desktop_(QUrl(address)); }, this);
    about.exec();
}

void MainWindow::quickStairwell()
{
    model_.brandindex = 0;
    view_.brandburenlijst.clear();
    showToolButtons(false);
    quickStairwells_.nextOffset();
    const std::optional<SneltrapWaarden> waarden = quickStairwellDialog_->choose();
    if (!waarden) {
        showToolButtons(true);
        return;
    }
    invalidateResults();
    modified_ = true;
    view_.changesPending = true;
    loading_ = true;
    quickStairwells_.add(model_, drawing_, display_, *waarden);
    loading_ = false;
    zoomToModel();
    takeUndoSnapshot();
    showToolButtons(true);
    regenerateAndRepaint();
    pxWndSetFocus(window_);
    view_.changesPending = false;
}

void MainWindow::openRecentFile(const QString& path)
{
    if (!QFileInfo(path).isFile()) {
        reporter_->message(QStringLiteral("Bestand ") + path + QStringLiteral("\n kan niet worden gevonden"));
        return;
    }
    openProject(path);
}

void MainWindow::setDrawingLayer(const char* colourText, int lineWeight)
{
    const PXHANDLE layer = pxDrwGetObjectByName(drawing_, PX_OBJ_LAYER, "tekenen");
    pxPropPutStr(layer, PX_PROP_LAYER_COLOR, colourText);
    pxPropPutInt(layer, PX_PROP_LAYER_LINEWEIGHT, lineWeight);
}

void MainWindow::runDrawingTool(Tool tool)
{
    if (busy_ || !activeTool_.tekenmodus.isEmpty())
        return;
    ActiveTool next;
    if (tool == Tool::Label) {
        const std::optional<QString> text = textEntry_->askText();
        if (!text)
            return;
        next.labelText = *text;
        view_.repeatLabelSize = textEntry_->repeatFontSize();
    }
    if (model_.gebieden.empty() && model_.verbindingen.empty() && model_.figuren.empty())
        pxWndZoomRect(window_, -250, -100, 250, 100);
    setDrawingLayer(tool_layer_colour(tool), tool_layer_weight(tool, display_.areaEngineWidth()));
    markChanged();
    view_.changesPending = true;
    showToolButtons(false);
    next.tekenmodus = tool_tekenmodus(tool);
    next.uitgangmodus = tool == Tool::Exit;
    activeTool_ = next;
    pxWndExeCommand(window_, tool_command(tool));
    if (tool == Tool::Connection || tool == Tool::Exit)
        takeOverDrawing();
    refresh();
    if (tool == Tool::PolygonArea)
        setDrawingLayer("0,0,0", 0);
    // Every tool is one step of undo, whatever it drew.
    takeUndoSnapshot();
    activeTool_ = ActiveTool{};
    showToolButtons(true);
    pxWndSetFocus(window_);
}

void MainWindow::takeOverDrawing()
{
    if (vastleggen_coords(model_, drawing_))
        markChanged();
}

// Esc: the geometry edited since the last Esc goes into the model.
// A tool running takes its own snapshot when its command ends.
void MainWindow::endTool()
{
    takeOverDrawing();
    showToolButtons(true);
    refresh();
    if (view_.changesPending && activeTool_.tekenmodus.isEmpty())
        takeUndoSnapshot();
    view_.changesPending = false;
    draggedLabel_ = 0;
}

// Delete: the engine erases the selection; the timer takes the result over.
void MainWindow::deleteSelection()
{
    editTimer_.start();
    markChanged();
}

void MainWindow::takeUndoSnapshot()
{
    undo_.takeSnapshot(model_);
}

void MainWindow::takeFirstUndoSnapshot()
{
    undo_.takeFirstSnapshot(model_);
}

// Ctrl+Z and Ctrl+Y. The restore erases, shows and moves entities; those
// are not edits of the user.
void MainWindow::undoOrRedo(bool undo)
{
    unselectAll();
    markChanged();
    const bool wasLoading = loading_;
    loading_ = true;
    changingMany_ = true;
    undo ? undo_.undo(model_, drawing_) : undo_.redo(model_, drawing_);
    changingMany_ = false;
    loading_ = wasLoading;
    refresh();
}

// "copie": the engine copies the selection; each copy becomes a record
// like its source.
void MainWindow::copySelection()
{
    markChanged();
    view_.changesPending = true;
    invalidateResults();
    calculation_->TrackBar1->setMaximum(0);
    enableSelectionCommands(false);
    commands_->action(Command::RectanglesToPolygons)->setEnabled(false);
    activeTool_ = ActiveTool{};
    copyMove_.copy(drawing_, window_);
    refresh();
    takeUndoSnapshot();
}

// "verplaats": the engine moves the selection; connections follow the
// moved areas as the view settings say.
void MainWindow::moveSelection()
{
    markChanged();
    view_.changesPending = true;
    enableSelectionCommands(false);
    copyMove_.move(drawing_, window_, display_.keepConnections);
    takeUndoSnapshot();
    refresh();
}

// The inverted pictures replace the old references; neither the new
// references nor the erased old ones are edits of the user.
void MainWindow::invertSelectedFloorPlans()
{
    takeOverDrawing();
    loading_ = true;
    changingMany_ = true;
    const FloorPlanInversion inversion = invert_selected_floor_plans(model_, drawing_, *reporter_);
    changingMany_ = false;
    loading_ = false;
    if (inversion.inverted > 0) {
        modified_ = true;
        view_.changesPending = false;
        takeUndoSnapshot();
    }
    pxWndRedraw(window_);
    pxWndSetFocus(window_);
}

// The pages and pictures become floor plans of the project, placed below
// everything; the engine's placement is then taken over into the model.
void MainWindow::importFloorPlan()
{
    if (!project_takes_floor_plans(projectFile_, *reporter_))
        return;
    const QString chosen = chooser_->floorPlanToOpen(projectFolder_);
    if (chosen.isEmpty())
        return;
    modified_ = true;
    loading_ = true;
    changingMany_ = true;
    const FloorPlanImport imported =
        import_floor_plan(model_, drawing_, projectFile_, chosen, display_.floorPlansLocked, *reporter_);
    changingMany_ = false;
    loading_ = false;
    calculation_->progressbar1->setValue(0);
    if (imported.placed == 0)
        return;
    takeOverDrawing();
    view_.floorPlansVisible = true;
    calculation_->ed_progress->clear();
    pxDrwRegenViews(drawing_);
    pxWndExeCommand(window_, PX_CMD_ZOOM_ALL);
    pxWndRedraw(window_);
    view_.changesPending = false;
    takeUndoSnapshot();
}

// The 10 ms after a deletion: the drawing as the engine left it becomes the model.
void MainWindow::finishEdit()
{
    takeOverDrawing();
    refresh();
    takeUndoSnapshot();
}

// The labels, backgrounds and arrows that the refresh creates are the
// program's own: they are not taken as drawn, also while a tool runs, and
// the many erasures and colour changes are not edits of the user.
void MainWindow::refresh()
{
    const bool wasLoading = loading_;
    loading_ = true;
    changingMany_ = true;
    refresh_drawing(model_, drawing_, window_, display_, view_);
    changingMany_ = false;
    loading_ = wasLoading;
    showModelSummary();
}

void MainWindow::recolourAreas()
{
    recolour_areas(model_, drawing_, display_.areaEngineWidth(), view_.brandburenlijst);
}

void MainWindow::zoomToModel()
{
    activeTool_.uitgangmodus = false;
    zoom_to_model(model_, window_);
    checkLayers();
    refresh();
    pxWndSetFocus(window_);
}

void MainWindow::redrawModel()
{
    newDrawing();
    pxPropPutStr(pxPropGetHandle(drawing_, PX_PROP_DRW_VIEW), PX_PROP_VIEW_1278, "yellow");
    updateTitle();
    pxWndZoomRect(window_, -100, -100, 100, 100);
    panel_->tabs()->setCurrentIndex(0);
    issuePage_->clear();
    showToolButtons(true);
    enableSelectionCommands(false);
    view_.timeStep = 0;
    calculation_->TrackBar1->setValue(0);
    checkLayers();
    view_.wholeRegeneration = true;
    loading_ = true;
    build_drawing(model_, drawing_, display_, view_.brandburenlijst, projectFolder_, *reporter_);
    loading_ = false;
    refresh();
    pxWndExeCommand(window_, PX_CMD_ZOOM_ALL);
    view_.changesPending = false;
    view_.resultsValid = false;
    calculation_->showResultsOutdated(true);
    takeFirstUndoSnapshot();
}

void MainWindow::showModelSummary()
{
    summary_->setPlainText(model_summary_lines(model_, view_).join(QLatin1Char('\n')));
}

void MainWindow::chooseFireArea()
{
    if (calculation_->combo_brand->count() < 2)
        invalidateResults();
    const FireAreaChoice choice = choose_fire_area(model_, drawing_, view_, *reporter_);
    if (choice.forgetDraggedLabel)
        draggedLabel_ = 0;
    calculation_->ed_result->setText(
        result_line(model_, view_, calculation_->lblTijd->text(), calculation_->lbl_uptodate->text()));
    recolourAreas();
    unselectAll();
    calculation_->TrackBar1->setValue(calculation_->TrackBar1->maximum());
    refresh();
    pxWndSetFocus(window_);
}

void MainWindow::rectanglesToPolygons()
{
    showToolButtons(false);
    markChanged();
    loading_ = true;
    const int converted = rectangles_to_polygons(model_, drawing_, display_, view_);
    takeUndoSnapshot();
    statusLine_->setText(QString::number(converted) + QStringLiteral(" rechthoeken omgezet in veelhoek"));
    loading_ = false;
    showToolButtons(true);
    repaintUnselected();
}

void MainWindow::switchAreaKinds()
{
    if (!reporter_->confirm(
            QStringLiteral("Alle gesecteerde gebieden omzetten naar trappenhuis en vise versa?")))
        return;
    switch_selected_area_kinds(model_, drawing_);
    markChanged();
    refresh();
    repaintUnselected();
}

// Key P: selected floor plans are hidden; without a selection all floor
// plans are shown or hidden, alternately.
void MainWindow::toggleFloorPlans()
{
    const PXHANDLE block = model_space(drawing_);
    bool hidSelected = false;
    // Hiding is not deleting: the erased-state events are not taken as deletions.
    changingMany_ = true;
    for (PXHANDLE e = pxBlockGetFirstSel(block); e != 0; e = pxBlockGetNextSel(block, e)) {
        if (pxPropGetInt(e, PX_PROP_ENT_TYPE) == PX_ENT_IMAGEREF) {
            pxEntErase(e, PX_TRUE);
            hidSelected = true;
        }
    }
    changingMany_ = false;
    if (hidSelected) {
        repaintUnselected();
        return;
    }
    view_.floorPlansVisible = !view_.floorPlansVisible;
    refresh();
}

} // namespace ravelin
