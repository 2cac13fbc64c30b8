#pragma once

#include "copy_move.h"
#include "quick_stairwell.h"
#include "entity_intake.h"
#include "file_chooser.h"
#include "model/display_settings.h"
#include "model/model.h"
#include "model/reporter.h"
#include "settings/program_settings.h"
#include "settings/recent_files.h"
#include "undo_history.h"
#include "view_state.h"

#include <planix.h>

#include <QMainWindow>
#include <QPointF>
#include <QTimer>

#include <functional>
#include <memory>

class QLineEdit;
class QUrl;
class QPlainTextEdit;

namespace ravelin {

class CalculationPanel;
class CommandTable;
class IssuePage;
struct IssuePageHooks;
class PropertyPanel;
class QuickStairwellDialog;
class ReportDialog;
class RecentFilesMenu;
class ReportPrinter;
class ResultsBrowser;
struct ResultsHooks;
struct PanelHooks;
class TextEntryForm;
class ViewSettingsForm;

// The program's main window: it owns the model, the drawing engine with its
// one drawing window and the drawing of the open project, lays out the
// workspace, routes the engine's events and the keys to the tools, and runs
// the file commands with their questions whether to save changes.
class MainWindow : public QMainWindow {
public:
    // Without a reporter or file chooser the window uses message boxes and
    // file dialogs of its own.
    explicit MainWindow(Reporter* reporter = nullptr, FileChooser* chooser = nullptr);
    ~MainWindow() override;

    Model& model() { return model_; }
    PXHANDLE drawing() const { return drawing_; }
    PXHANDLE drawingWindow() const { return window_; }
    // The panel that holds the engine's drawing window.
    QWidget* drawingPanel() const { return drawingPanel_; }
    ViewSettingsForm* settingsForm() const { return settingsForm_; }
    TextEntryForm* textEntryForm() const { return textEntry_; }
    PropertyPanel* propertyPanel() const { return panel_; }
    ResultsBrowser* results() const { return results_.get(); }
    IssuePage* issuePage() const { return issuePage_; }
    const UndoHistory& undoHistory() const { return undo_; }
    const DisplaySettings& display() const { return display_; }
    ViewState& view() { return view_; }
    const QString& projectFile() const { return projectFile_; }
    bool isModified() const { return modified_; }
    void setModified(bool modified) { modified_ = modified; }
    bool isBusy() const { return busy_; }
    QString statusText() const;
    QString summaryText() const;

    // What opens the report, the manual and the instruction videos: the
    // desktop's viewer and browser unless set otherwise. False when nothing
    // could be started.
    using DesktopOpener = std::function<bool(const QUrl&)>;
    void setDesktopOpener(DesktopOpener open);
    // The manual that F1 and "Help" open: "helpfileRavelin.pdf" in the
    // program's folder unless set otherwise.
    void setHelpFile(const QString& path) { helpFile_ = path; }

    // The project named on the command line, opened at the first activation.
    void setStartupProject(const QString& path) { startupProject_ = path; }

    // "Nieuw": false when the user cancelled the save question.
    bool newProject();
    // "Open" with the file chooser.
    void openProjectChosen();
    // "Open" of a known file: the save question, "Nieuw", then reading the
    // project and drawing it. False when cancelled or the file was not read completely.
    bool openProject(const QString& path);
    // "Opslaan": the current file, or a chosen one when there is none.
    bool saveProject();
    // "Opslaan als" and "Opslaan als (2018 formaat)".
    bool saveProjectAs(bool format2018 = false);
    // Writes the project to `path` and makes it the current file.
    bool saveProjectTo(const QString& path, bool format2018 = false);

    // The drawing tools of the tool bar.
    enum class Tool { PolygonArea, RectangleArea, RectangleStair, PolygonStair, Connection, Exit, Label };
    // Runs the tool's engine command until the user ends it; every entity
    // finished meanwhile becomes a record. The label tool first asks for its text.
    void runDrawingTool(Tool tool);
    // Enables or disables the drawing tools together.
    void showToolButtons(bool enabled);
    // Busy: only "Stop" can be pressed and keys are ignored.
    void setBusy(bool busy);

    // The redraw action: names, numbers, colours and arrows from the model.
    void refresh();
    // Shows everything drawn.
    void zoomToModel();
    // "Herteken model": a new drawing built from the records.
    void redrawModel();
    // The model summary under the data panel.
    void showModelSummary();
    // Key B: the fire in the selected area on or off.
    void chooseFireArea();
    // "[] -> O": the selected rectangle areas become polygons.
    void rectanglesToPolygons();
    // A key pressed in the drawing window; true when the engine must not handle it further.
    bool handleDrawingKey(int key, Qt::KeyboardModifiers modifiers);

    // The hidden "asksave": with unsaved changes asks "Huidige case opslaan ?";
    // Yes saves as a chosen file, No drops the changes; false means "stop"
    // (Cancel). Without changes it asks nothing and goes on.
    bool askSaveCase();

    // The configuration folder of the engine and the data folder of the program.
    static QString engineConfigFolder();
    static QString dataFolder();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void reportFailedWrite(const QString& what, const QString& file, const WriteOutcome& outcome);
    void createLayout();
    QWidget* createDataPanel();
    void createCommands();
    void createMenus();
    void createToolBar();
    void connectCalculationButtons();
    void enableSelectionCommands(bool enabled);
    void createForms();
    void registerEventHandlers();
    void startEngine();
    void createDrawingWindow();
    void newDrawing();
    void applyDrawingSettings();
    void checkLayers();

    // Engine events.
    void onEntityAdded(PXHANDLE entity);
    void takePastedEntity(PXHANDLE entity);
    void onEntityMoved(PXHANDLE entity, double dx, double dy);
    void onEntityProperty(PXHANDLE entity, int property);
    void onGripMoved();
    void onSelection(int mode);
    PanelHooks panelHooks();
    ResultsHooks resultsHooks();
    IssuePageHooks issuePageHooks();
    // "Print rapport (pdf)" with the results of the last calculation.
    void printReport();
    void showCalculationIssues(const CalculationOutcome& outcome);
    void showSelectionActions(bool hasSelection, bool rectangleArea);
    void onMouseDown(int button, QPointF point);
    void onMouseMove(QPointF point);
    void onDoubleClick(QPointF point);
    void onKeyDown(int key, int modifiers);

    void setDrawingLayer(const char* colourText, int lineWeight);
    void markChanged();
    void unselectAll();
    void repaintUnselected();
    void takeOverDrawing();
    void endTool();
    void deleteSelection();
    void finishEdit();
    void undoOrRedo(bool undo);
    // "Import pdf/bitmap": a picture or every page of a PDF below the drawing.
    void importFloorPlan();
    // Key I: the selected floor plans inverted, or back to plain.
    void invertSelectedFloorPlans();
    void applyDisplaySettings(const DisplaySettings& settings);
    void toggleFloorPlans();
    void toggleSettingsForm();
    void switchAreaKinds();
    void openHelpFile();
    // "About".
    void showAbout();
    // "Sneltrap": a whole stairwell with its storeys from the dialog's values.
    void quickStairwell();
    // An entry of "Open recent": a file that is gone is reported and the
    // project stays; otherwise it opens as with "Open".
    void openRecentFile(const QString& path);
    void recolourAreas();

    // Reads the project and draws it; false when it was not read completely.
    bool loadProject(const QString& path);
    void openStartupProject();
    // The save question; false when the user cancelled.
    bool askSaveChanges();
    void updateTitle();
    void finishOpen();
    void invalidateResults();

    void takeUndoSnapshot();
    // A snapshot that nothing can be undone past: "Nieuw", "Open", "Herteken model".
    void takeFirstUndoSnapshot();
    void copySelection();
    void moveSelection();
    void regenerateAndRepaint();

    std::unique_ptr<Reporter> ownReporter_;
    std::unique_ptr<FileChooser> ownChooser_;
    Reporter* reporter_;
    FileChooser* chooser_;
    Model model_;
    UndoHistory undo_;
    CopyMove copyMove_;
    DisplaySettings display_;
    ViewState view_;
    ViewSettingsForm* settingsForm_ = nullptr;
    TextEntryForm* textEntry_ = nullptr;
    QuickStairwellDialog* quickStairwellDialog_ = nullptr;
    QuickStairwells quickStairwells_; // numbered and placed over the program's run
    QWidget* drawingPanel_ = nullptr;
    PropertyPanel* panel_ = nullptr;
    CalculationPanel* calculation_ = nullptr;
    std::unique_ptr<ResultsBrowser> results_;
    QPlainTextEdit* summary_ = nullptr; // `Memo1`
    IssuePage* issuePage_ = nullptr;    // `panel_fout`
    ReportDialog* reportDialog_ = nullptr;
    std::unique_ptr<ReportPrinter> printer_;
    QLineEdit* statusLine_ = nullptr;   // `ED_STATUS`
    QToolBar* toolBar_ = nullptr;
    std::unique_ptr<CommandTable> commands_;
    QList<QAction*> toolActions_;
    QTimer editTimer_;
    PXHANDLE window_ = 0;
    PXHANDLE drawing_ = 0;
    QString projectFile_;
    QString projectFolder_;
    QString startupProject_;
    RecentFiles recentFiles_;
    std::unique_ptr<RecentFilesMenu> recentMenu_;
    ProgramSettings programSettings_;
    DesktopOpener desktop_;
    QString helpFile_;
    QPointF measureOrigin_;
    bool measuring_ = false;
    bool modified_ = false;
    bool busy_ = false;
    bool activatedOnce_ = false;
    bool loading_ = false;
    bool changingMany_ = false;
    bool listBusy_ = false; // the issue page selects an issue's objects
    int draggedLabel_ = 0; // entity id of the label being dragged; 0: none
    ActiveTool activeTool_;
};

} // namespace ravelin
