#pragma once

#include "calculation/scenario_driver.h"
#include "model/model.h"
#include "model/reporter.h"
#include "report/report_input.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>

class QThread;

namespace ravelin {

// What a finished calculation hands back: the model it worked on, with the
// stored results of its scenarios and its issues, what the window shows of
// it, and what the report reads of it.
struct CalculationResult {
    Model model;
    CalculationOutcome outcome;
    ReportCalculation calculation;
    int tijd = 0; // the simulated time at which the calculation ended
};

// The calculation of "Alle scenarios" and "1 scenario" on a thread of its
// own, on its own copy of the model, so the window keeps repainting and
// "Stop" takes effect between two steps. Progress and status reach the
// window's thread queued; a message box of the calculation is shown by the
// window's reporter while the calculation waits for it.
class CalculationJob : public QObject {
public:
    struct Hooks {
        std::function<void(int percent)> progress;
        std::function<void(const QString&)> status;
        std::function<void(CalculationResult&)> finished;
    };

    CalculationJob(Reporter& windowReporter, Hooks hooks);
    // A calculation still running is stopped and waited for.
    ~CalculationJob() override;

    // Starts computing `gekozenScenario` (kAlleScenarios for every scenario)
    // with rule set `rekenmethode` on a copy of `model`; false while a
    // calculation runs.
    bool start(const Model& model, int rekenmethode, QChar decimaalteken, int gekozenScenario);
    // Asks the running calculation to stop before its next step.
    void requestStop() { stop_ = true; }
    bool running() const { return thread_ != nullptr; }

private:
    class ThreadReporter;

    void deliver();

    Reporter& windowReporter_;
    Hooks hooks_;
    std::atomic<bool> stop_{false};
    QThread* thread_ = nullptr;
    std::unique_ptr<CalculationResult> result_;
};

} // namespace ravelin
