#pragma once

#include "model/model.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

#include <planix.h>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ravelin {

// What the issue page asks of its owner. Hooks left empty do nothing.
struct IssuePageHooks {
    // Shows the scenario of the fire in `brandindex` (0: no fire) in the
    // scenario list and moves the time slider to `step`.
    std::function<void(int brandindex, int step)> showScenarioStep;
    std::function<void()> refresh;                    // the redraw action
    std::function<void(const QString&)> statusLine;   // `ED_STATUS`
    std::function<void(const QString&)> progressText; // `ed_progress`
    std::function<void()> clearMeasuring;             // stop showing the distance measured
    // While true the selection that the page makes in the drawing must not
    // switch the side panel to an object's page.
    std::function<void(bool)> listBusy;
    std::function<void()> showIssuesTab;  // `panel_fout` becomes the active page
    std::function<void()> showProjectTab; // `panel_project` becomes the active page
    // Search mode on: "toepassen" enabled and default, "selecteer" disabled;
    // off: the other way round.
    std::function<void(bool)> searchMode;
    std::function<void()> addSuggestions; // adds the problem-solving suggestions to the issues
    std::function<void()> focusDrawing;
};

// The page `panel_fout` of the side panel: the issue list `foutlist`, in
// which line k belongs to issue k + 1 of `Model::fouten`. A click on a line
// selects the issue's objects in the drawing and shows its scenario and time
// step; a double click also frames the objects; Ctrl+C copies every line.
// The same list holds the hits of a search by name (`ed_find`), which
// replace the issues.
class IssuePage : public QWidget {
public:
    IssuePage(Model& model, IssuePageHooks hooks, QWidget* parent = nullptr);

    // The drawing changes with "Nieuw" and "Open"; the window stays.
    void setDrawing(PXHANDLE drawing, PXHANDLE window);

    // Sorts the issues by time, counts the remarks and shows one line per issue.
    void rebuild();
    // The number of remarks found by the last rebuild.
    int opmerkingen() const;
    // Shows lines that belong to no issue; the issues stay as they are.
    void showLines(const QStringList& lines);
    // A new project: the single line "Geen bijzonderheden" and no issues.
    void clear();

    // Opens search mode ("Zoeken").
    void openSearch();
    // Ends search mode fully, as starting a calculation does: the search
    // field emptied and hidden, single selection again. The list and the
    // issues stay as they are.
    void endSearch();

    void setSuggestionsVisible(bool visible);

    QListWidget* list() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class IssueListBox;

    void onLineClicked();
    void onLineDoubleClicked();
    void onListKey(int key, Qt::KeyboardModifiers modifiers);
    void onSearchChanged(const QString& term);
    void onSearchKey(int key);
    void onSuggestions();

    // Whether the list's lines stand for issues or hits (not for closing lines only).
    bool hasLinesOfObjects() const;
    const Tfout* issueOfLine(int row) const;
    void copyLines();
    void unselectAll();

    Model& model_;
    IssuePageHooks hooks_;
    PXHANDLE drawing_ = 0;
    PXHANDLE window_ = 0;
    int opmerkingen_ = 0;
    std::vector<Tfout> hits_; // the search's hits, line k is hit k
    bool showingHits_ = false;

    QLabel* lbl_find;
    QLineEdit* ed_find;
    IssueListBox* foutlist;
    QPushButton* btn_checkmodel;
};

} // namespace ravelin
