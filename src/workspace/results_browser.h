#pragma once

#include "calculation_job.h"
#include "model/model.h"
#include "model/reporter.h"
#include "report/report_input.h"
#include "view_state.h"

#include <QObject>

#include <functional>

namespace ravelin {

class CalculationPanel;

// What the results browsing asks of the main window.
struct ResultsHooks {
    std::function<void()> refresh;             // the redraw action with the model summary
    std::function<void()> recolourAreas;
    std::function<void()> beforeCalculation;   // moved geometry taken over, search ended, project page shown
    std::function<void(bool)> setBusy;
    std::function<void(const QString&)> title; // the window title; empty: the project's own title
    std::function<void(const CalculationOutcome&)> showIssues; // the issue list after a calculation
    std::function<void()> focusDrawing;
};

// Computing the scenarios and browsing their results on the drawing: the
// buttons "Alle scenarios", "1 scenario" and "Stop" with the progress of a
// running calculation, the scenario list `combo_brand` and the time slider
// `TrackBar1` with the keys that move them, and the "> 100" overview. A
// time step on display is loaded from the stored results into the records
// (persons, passages, full doors) and drawn by the redraw action.
class ResultsBrowser : public QObject {
public:
    ResultsBrowser(Model& model, ViewState& view, CalculationPanel& panel, Reporter& reporter,
                   ResultsHooks hooks);
    ~ResultsBrowser() override;

    // "Alle scenarios" (T) and "1 scenario" (R): the scenario on display.
    void computeAll();
    void computeScenarioOnDisplay();
    // "Stop": the calculation ends before its next step.
    void stop();
    bool computing() const;

    // The keys of the time slider: A, D, S/Home, End; a beep at either end.
    void previousStep();
    void nextStep();
    void firstStep();
    void lastStep();
    // W: the next scenario of the list, after the last the first.
    void nextScenario();
    // "> 100": the doors passed by more than 100 persons in any scenario.
    void showPassagesOver100();

    // The scenario of fire area `brandindex` (the scenario without fire
    // when it was not computed) at time step `step`: an issue's place.
    void showScenarioStep(int brandindex, int step);

    // "Suggesties probleemoplossing": the suggestions join the issues.
    void addSuggestions();

    // What the report reads of the last calculation, as valid as the
    // results are now.
    ReportCalculation reportCalculation() const;

private:
    void compute(int gekozenScenario);
    void finishCalculation(CalculationResult& result);
    void endCalculation();
    void showProgress(int percent);
    void showScenarioList();
    void stepChanged(int position);
    void loadStep(int position);
    void refreshStep();
    void brandChange();
    bool eventFilter(QObject* watched, QEvent* event) override;

    Model& model_;
    ViewState& view_;
    CalculationPanel& panel_;
    Reporter& reporter_;
    ResultsHooks hooks_;
    CalculationJob job_;
    ReportCalculation calculation_;
    int lastTime_ = 0; // the simulated time at which the last calculation ended
};

} // namespace ravelin
