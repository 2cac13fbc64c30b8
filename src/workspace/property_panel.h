#pragma once

#include "model/model.h"
#include "model/reporter.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

#include <planix.h>

class QComboBox;
class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace ravelin {

// What the property panel asks of its owner.
struct PanelHooks {
    std::function<void(bool hasSelection, bool rectangleArea)> selectionActions; // enable copie/verplaats, tools, "[] -> O"
    std::function<void()> changed;     // the model changed: modified, results not valid
    std::function<void()> applied;     // after "toepassen": refresh, regenerate, repaint, undo snapshot
    std::function<void()> cancelled;   // after "annuleer": refresh, regenerate, repaint
    std::function<void()> queried;     // after "selecteer": regenerate, repaint, focus the drawing
    std::function<void(const QString&)> labelTextSelected; // for the text-entry form's combo box
    std::function<void(double)> labelHeightApplied;        // the remembered label height
};

// The tabbed panel beside the drawing (`PageControl1`): the project texts,
// and the input values of the objects selected in the drawing, which the
// user changes for all of them at once ("toepassen"); with nothing selected
// the object tabs are a query form ("selecteer"). Selecting in the drawing
// always selects whole objects: an area with its label, a connection with
// its label.
//
// Tabs: "project", "gebied", "issues" (the page given), "trappenhuis",
// "verbinding", "label". Under them the bar with "selecteer", "toepassen"
// and "annuleer", shown by the first edit of a field.
class PropertyPanel : public QWidget {
public:
    PropertyPanel(Model& model, Reporter& reporter, QWidget* issuesPage, PanelHooks hooks,
                  QWidget* parent = nullptr);
    ~PropertyPanel() override;

    // The drawing changes with "Nieuw" and "Open".
    void setDrawing(PXHANDLE drawing);
    QTabWidget* tabs() const;

    // The engine's selection event; `mode` is PX_SEL_PICK, PX_SEL_WINDOW or
    // PX_SEL_PROGRAM. Rebuilds the selection by whole objects and fills the
    // panel. Ignored while the panel itself changes the selection.
    void onSelectionChanged(int mode);
    // True while the panel itself is changing the selection.
    bool isReselecting() const;

    // "toepassen" enabled and the default button, "selecteer" not; or the
    // other way round. A selection offers "toepassen", and so does the
    // search by name for the objects it finds.
    void offerApply(bool apply);

    void apply();  // "toepassen"
    void cancel(); // "annuleer"
    void query();  // "selecteer"

    // Refills the "project" tab from the model (after "Nieuw" and "Open").
    void showProjectTexts();

private:
    struct AreaTab;
    struct StairTab;
    struct ConnectionTab;
    struct LabelTab;

    QWidget* createProjectPage();
    QWidget* createAreaPage();
    QWidget* createStairPage();
    QWidget* createConnectionPage();
    QWidget* createLabelPage();
    QWidget* createButtonBar();
    QLineEdit* addEdit(QFormLayout* form, const char* objectName, const QString& caption);
    QComboBox* addChoice(QFormLayout* form, const char* objectName, const QString& caption,
                         const QStringList& choices);
    void watchEdits(QLineEdit* field);
    void watchEdits(QComboBox* field);
    void storeAtOnce(QComboBox* field);
    void mirrorLevels();

    // The selection event's steps.
    void clearSelectionFlags();
    void markSelectedRecords();
    int reselectWholeObjects(int mode, bool& rectangleArea);
    void selectEntity(int id);
    void showSelectionActions(bool hasSelection, bool rectangleArea);
    void fill();
    void showFirstSelectedKind();

    void applyLabels();
    void colourOutline(const Tgebied& area);
    void unselectAll();
    int selectMatches();
    void showBar(bool shown);

    Model& model_;
    Reporter& reporter_;
    PanelHooks hooks_;
    PXHANDLE drawing_ = 0;
    bool reselecting_ = false;

    QTabWidget* PageControl1 = nullptr;
    QLineEdit* ed_project = nullptr;
    QLineEdit* ed_variant = nullptr;
    QPlainTextEdit* memo_omschrijving = nullptr;
    std::unique_ptr<AreaTab> area_;
    std::unique_ptr<StairTab> stair_;
    std::unique_ptr<ConnectionTab> connection_;
    std::unique_ptr<LabelTab> label_;
    QWidget* pnl_knoppen = nullptr;
    QPushButton* btn_selecteer = nullptr;
    QPushButton* btn_toepassen = nullptr;
    QPushButton* btn_annuleer = nullptr;
};

} // namespace ravelin
