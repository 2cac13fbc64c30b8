#pragma once

#include "entity_intake.h"
#include "file_chooser.h"
#include "model/model.h"
#include "model/reporter.h"

#include <planix.h>

#include <QMainWindow>
#include <memory>

namespace ravelin {

// The program's main window: it owns the model, the drawing engine with its
// one drawing window and the drawing of the open project, and runs the file
// commands with their questions whether to save changes.
class MainWindow : public QMainWindow {
public:
    // Without a reporter or file chooser the window uses message boxes and
    // file dialogs of its own.
    explicit MainWindow(Reporter* reporter = nullptr, FileChooser* chooser = nullptr);
    ~MainWindow() override;

    Model& model() { return model_; }
    PXHANDLE drawing() const { return drawing_; }
    PXHANDLE drawingWindow() const { return window_; }
    const QString& projectFile() const { return projectFile_; }
    bool isModified() const { return modified_; }
    void setModified(bool modified) { modified_ = modified; }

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
    enum class Tool { PolygonArea, RectangleArea, RectangleStair, PolygonStair, Connection, Exit };
    // Runs the tool's engine command until the user ends it; every entity
    // finished meanwhile becomes a record, and a connection tool takes the
    // drawing over afterwards.
    void runDrawingTool(Tool tool);
    // Enables or disables the drawing tools together.
    void showToolButtons(bool enabled);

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
    void createMenus();
    void createToolBar();
    void registerEventHandlers();
    void takeAddedEntity(PXHANDLE entity);
    void setDrawingLayer(const char* colourText, int lineWeight);
    void createDrawingWindow();
    void startEngine();
    void newDrawing();
    void applyDrawingSettings();
    void checkLayers();
    // Reads the project and draws it; false when it was not read completely.
    bool loadProject(const QString& path);
    void openStartupProject();
    // The save question; false when the user cancelled.
    bool askSaveChanges();
    void updateTitle();

    std::unique_ptr<Reporter> ownReporter_;
    std::unique_ptr<FileChooser> ownChooser_;
    Reporter* reporter_;
    FileChooser* chooser_;
    Model model_;
    QWidget* drawingPanel_ = nullptr;
    QList<QAction*> toolActions_;
    PXHANDLE window_ = 0;
    PXHANDLE drawing_ = 0;
    QString projectFile_;
    QString projectFolder_;
    QString startupProject_;
    bool modified_ = false;
    bool activatedOnce_ = false;
    bool loading_ = false;
    ActiveTool activeTool_;
    DisplaySettings display_;
};

} // namespace ravelin
