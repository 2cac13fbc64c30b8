/*
 * Runs a calculation as a job on a copy of the model and browses the stored results on the
 * drawing. compute() starts the job, finishCalculation() moves the computed model back and fills
 * the scenario list, and brandChange() puts one scenario on display at its last step. From there
 * loadStep() copies a time step into the records and refreshStep() redraws. `model_.brandindex`
 * and `view_` carry the scenario and step on display between these methods, so brandindex must be
 * set before a step is loaded.
 */
#include "results_browser.h"

#include "calculation/calc_context.h"
#include "calculation/issues.h"
#include "calculation/result_step.h"
#include "calculation/suggestions.h"
#include "calculation_panel.h"
#include "model/number_format.h"
#include "view_actions.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>

namespace ravelin {

namespace {

constexpr int kSecondsPerStep = 30;

// The first area that is not deleted; 0 when there is none.
int first_area(const Model& model)
{
    // Records count from 1 up to and including count(), which leaves 0 free to mean "no area".
    for (int i = 1; i <= model.gebieden.count(); ++i)
        if (!model.gebieden[i].deleted)
            return i;
    return 0;
}

// `resultaten` is indexed by the scenario's brandindex, not by its position in the scenario list.
bool has_results_for(const Tgebied& area, int scenario)
{
    return scenario >= 0 && static_cast<std::size_t>(scenario) < area.resultaten.size();
}

// The item of the scenario list that shows the scenario of `brandindex`;
// the scenario without fire, item 0, when it was not computed.
int scenario_item(const std::vector<ScenarioItem>& scenarios, int brandindex)
{
    for (std::size_t k = 0; k < scenarios.size(); ++k)
        if (scenarios[k].brandindex == brandindex)
            return static_cast<int>(k);
    return 0;
}

} // namespace

// `job_` is built last because its callbacks use the panel and the hooks, which must exist by
// then.
ResultsBrowser::ResultsBrowser(Model& model, ViewState& view, CalculationPanel& panel, Reporter& reporter,
                               ResultsHooks hooks)
    : model_(model),
      view_(view),
      panel_(panel),
      reporter_(reporter),
      hooks_(std::move(hooks)),
      job_(reporter, {.progress = [this](int percent) { showProgress(percent); },
                      .status = [this](const QString& text) { panel_.ed_progress->setText(text); },
                      .finished = [this](CalculationResult& result) { finishCalculation(result); }})
{
    connect(panel_.btn_stop, &QPushButton::clicked, this, [this] { stop(); });
    connect(panel_.TrackBar1, &QSlider::valueChanged, this, [this](int position) { stepChanged(position); });
    // `activated` fires for a choice by the user but not for setCurrentIndex(), so code that
    // changes the item calls brandChange() itself. The slider's `valueChanged` does fire for
    // setValue(), which is why the step methods need no further call.
    connect(panel_.combo_brand, &QComboBox::activated, this, [this] { brandChange(); });
    panel_.TrackBar1->installEventFilter(this);
}

ResultsBrowser::~ResultsBrowser() = default;

void ResultsBrowser::computeAll()
{
    compute(kAlleScenarios);
}

void ResultsBrowser::computeScenarioOnDisplay()
{
    compute(model_.brandindex);
}

void ResultsBrowser::stop()
{
    // A request only: the panel and the busy state are restored in finishCalculation(), by its
    // `afgebroken` branch.
    job_.requestStop();
}

bool ResultsBrowser::computing() const
{
    return job_.running();
}

// The calculation works on a copy of the model taken now; the busy state
// keeps the model as it is until the copy with its results comes back.
void ResultsBrowser::compute(int gekozenScenario)
{
    if (job_.running())
        return;
    view_.overzicht100 = false;
    // Must come before job_.start(), which copies the model: geometry taken over later would be
    // missing from the calculation.
    hooks_.beforeCalculation();
    hooks_.setBusy(true);
    panel_.btn_stop->setVisible(true);
    // With the list empty stepChanged() returns at once, so moving the slider during the
    // calculation loads nothing.
    panel_.combo_brand->clear();
    view_.scenarios.clear();
    panel_.progressbar1->setValue(0);
    job_.start(model_, panel_.cbRekenmethode->currentIndex(), system_decimal_separator(), gekozenScenario);
}

void ResultsBrowser::showProgress(int percent)
{
    panel_.progressbar1->setValue(percent);
    if (percent > 0)
        hooks_.title(QString::number(percent) + QStringLiteral("% Ravelin"));
}

void ResultsBrowser::finishCalculation(CalculationResult& result)
{
    // Replaces the contents of the shared model, brandindex included; everything that holds a
    // reference to `model_` sees the computed one from here on. `result.model` is moved from and
    // must not be read below.
    model_ = std::move(result.model);
    calculation_ = result.calculation;
    lastTime_ = result.tijd;
    const CalculationOutcome& outcome = result.outcome;
    panel_.btn_stop->setVisible(false);
    panel_.progressbar1->setValue(0);
    if (outcome.afgebroken) {
        // Part of the stored results is from this calculation now.
        view_.resultsValid = false;
        panel_.showResultsOutdated(true);
        panel_.clearScenarios();
        panel_.ed_progress->setText(QStringLiteral("Afgebroken door gebruiker"));
        endCalculation();
        return;
    }
    if (outcome.resultaten_geldig) {
        view_.resultsValid = true;
        view_.scenarios = outcome.combo_brand;
        showScenarioList();
        panel_.showResultsOutdated(false);
    }
    // Reached with valid and invalid results alike, so that the issues that prevented a valid
    // result are shown too.
    hooks_.showIssues(outcome);
    if (!model_.fouten.empty())
        reporter_.beep();
    endCalculation();
}

void ResultsBrowser::endCalculation()
{
    hooks_.setBusy(false);
    hooks_.title(QString());
    hooks_.focusDrawing();
}

// The computed scenarios in the list, the first on display.
void ResultsBrowser::showScenarioList()
{
    {
        // The list is filled silently; brandChange() then runs once, when all items are in place.
        const QSignalBlocker blocker(panel_.combo_brand);
        panel_.combo_brand->clear();
        for (const ScenarioItem& item : view_.scenarios)
            panel_.combo_brand->addItem(item.tekst);
        panel_.combo_brand->setCurrentIndex(0);
    }
    brandChange();
}

// The time slider moved: the step is loaded and drawn.
void ResultsBrowser::stepChanged(int position)
{
    if (panel_.combo_brand->currentText().isEmpty())
        return;
    loadStep(position);
    refreshStep();
}

void ResultsBrowser::loadStep(int position)
{
    view_.timeStep = position;
    // Set before result_line(), which is given this label's text. Position 4 gives 4 * 30 = 120
    // seconds.
    panel_.lblTijd->setText(tijd_tekst(position * kSecondsPerStep));
    load_result_step(model_, model_.brandindex, position);
    panel_.ed_result->setText(result_line(model_, view_, panel_.lblTijd->text(), panel_.lbl_uptodate->text()));
}

// Stepping through time regenerates only the labels whose text changed.
void ResultsBrowser::refreshStep()
{
    // The old value is put back rather than true, so a caller that had already switched it off
    // keeps its setting.
    const bool whole = view_.wholeRegeneration;
    view_.wholeRegeneration = false;
    hooks_.refresh();
    view_.wholeRegeneration = whole;
}

// The scenario of the list's current item on display, at its last step,
// with the areas that burn with it coloured.
void ResultsBrowser::brandChange()
{
    const int item = panel_.combo_brand->currentIndex();
    // Item and brandindex can differ, since scenarios that were not computed are not listed. With
    // a single item brandindex stays as it is.
    if (panel_.combo_brand->count() > 1 && item >= 0 && item < static_cast<int>(view_.scenarios.size()))
        model_.brandindex = view_.scenarios[static_cast<std::size_t>(item)].brandindex;
    const int area = first_area(model_);
    if (area == 0) {
        reporter_.message(QStringLiteral("Aantal beschikbare gebieden is te klein =0"));
        return;
    }
    if (has_results_for(model_.gebieden[area], model_.brandindex)) {
        // The first area's `lastcalc` sets the slider's range for the whole model.
        const int last = model_.gebieden[area].resultaten[static_cast<std::size_t>(model_.brandindex)].lastcalc;
        {
            // Without the blocker, lowering the maximum from 80 to 50 with the slider at 80 would
            // move it to 50 and run stepChanged() before loadStep() below does the same work.
            const QSignalBlocker blocker(panel_.TrackBar1);
            panel_.TrackBar1->setMaximum(last);
            panel_.TrackBar1->setValue(last);
        }
        // Also when the slider stood there already: the step is another
        // scenario's now.
        loadStep(last);
    }
    // Derived from brandindex, so it follows the choice above and precedes the recolouring.
    view_.brandburenlijst = fire_group(model_, model_.brandindex);
    hooks_.recolourAreas();
    refreshStep();
}

void ResultsBrowser::previousStep()
{
    QSlider* slider = panel_.TrackBar1;
    if (slider->value() <= slider->minimum())
        reporter_.beep();
    else
        slider->setValue(slider->value() - 1);
}

void ResultsBrowser::nextStep()
{
    QSlider* slider = panel_.TrackBar1;
    if (slider->value() >= slider->maximum())
        reporter_.beep();
    else
        slider->setValue(slider->value() + 1);
}

void ResultsBrowser::firstStep()
{
    // A slider already at 0 emits nothing, so the step is then not loaded again.
    panel_.TrackBar1->setValue(0);
}

void ResultsBrowser::lastStep()
{
    panel_.TrackBar1->setValue(panel_.TrackBar1->maximum());
}

void ResultsBrowser::nextScenario()
{
    QComboBox* list = panel_.combo_brand;
    if (list->count() == 0)
        return;
    // Wraps round: with 3 items, item 2 gives (2 + 1) % 3 = 0. Without a current item (-1) it
    // gives 0 as well.
    list->setCurrentIndex((list->currentIndex() + 1) % list->count());
    brandChange();
}

void ResultsBrowser::showPassagesOver100()
{
    if (!view_.resultsValid) {
        reporter_.message(QStringLiteral("resultaten zijn niet up-to-date; bereken alle resultaten.."));
        return;
    }
    if (panel_.combo_brand->count() < 2) {
        reporter_.message(QStringLiteral("Bereken eerst alle scenarios.."));
        return;
    }
    if (!model_.fouten.empty())
        reporter_.message(QStringLiteral("Pas op, issues geconstateerd"));
    QStringList texts;
    for (const ScenarioItem& item : view_.scenarios)
        texts << item.tekst;
    mark_passages_over_100(model_, texts);
    view_.timeStep = 0;
    // Stays on for the redraws below and is cleared at the end, so later steps are drawn as usual.
    view_.overzicht100 = true;
    model_.brandindex = 0;
    view_.brandburenlijst.clear();
    panel_.combo_brand->setCurrentIndex(0);
    brandChange();
    // Leaves 0 first, so that firstStep() is a real change and triggers a redraw at step 0,
    // provided the maximum is above 0.
    lastStep();
    firstStep();
    view_.overzicht100 = false;
}

void ResultsBrowser::showScenarioStep(int brandindex, int step)
{
    QComboBox* list = panel_.combo_brand;
    const int item = scenario_item(view_.scenarios, brandindex);
    if (list->count() > 0 && item != list->currentIndex()) {
        list->setCurrentIndex(item);
        brandChange();
    }
    // Comes after brandChange(), which puts the slider at the last step. The slider limits a step
    // beyond its maximum to that maximum.
    panel_.TrackBar1->setValue(step);
}

void ResultsBrowser::addSuggestions()
{
    // A fresh context on the live model knows nothing of the finished run, so method, decimal
    // separator and end time are filled in here. `lastTime_` is 0 until a calculation has
    // finished.
    CalcContext ctx(model_, reporter_);
    ctx.set_rekenmethode(panel_.cbRekenmethode->currentIndex());
    ctx.network.decimaalteken = system_decimal_separator();
    ctx.run.tijd = lastTime_;
    add_suggestions(ctx, view_.resultsValid);
}

ReportCalculation ResultsBrowser::reportCalculation() const
{
    ReportCalculation calculation = calculation_;
    calculation.resultaten_geldig = view_.resultsValid;
    // The suggestions may have added remarks since.
    calculation.opmerkingen = static_cast<int>(
        std::count_if(model_.fouten.begin(), model_.fouten.end(), [](const Tfout& f) { return is_remark(f); }));
    return calculation;
}

// D, A and S move the slider while it has the focus and the results are
// valid; its own keys (arrows, Home, End) move it as well.
bool ResultsBrowser::eventFilter(QObject* watched, QEvent* event)
{
    // Returning false passes the event on to the slider, which keeps its own keys working; true
    // consumes the key.
    if (watched != panel_.TrackBar1 || event->type() != QEvent::KeyPress || !view_.resultsValid)
        return false;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_D:
        nextStep();
        return true;
    case Qt::Key_A:
        previousStep();
        return true;
    case Qt::Key_S:
        firstStep();
        return true;
    default:
        return false;
    }
}

} // namespace ravelin
