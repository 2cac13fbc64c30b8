/*
 * Runs one calculation at a time on a thread of its own and hands the result to the finished hook
 * on the job's thread. start fills result_ and launches the thread, whose reporter sends
 * everything for the window through the job's event loop; deliver then passes the result on. That
 * event loop must keep running, since a message or question blocks the calculation until it is
 * handled.
 */
#include "calculation_job.h"

#include "calculation/calc_context.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <utility>

namespace ravelin {

// The reporter of the calculation's thread: progress and status are passed
// on queued; messages and questions wait for the window's reporter.
class CalculationJob::ThreadReporter final : public Reporter {
public:
    explicit ThreadReporter(CalculationJob& job) : job_(job) {}

    void message(const QString& text) override
    {
        QMetaObject::invokeMethod(
            &job_, [this, text] { job_.windowReporter_.message(text); }, Qt::BlockingQueuedConnection);
    }
    Answer ask(const QString& question, bool withCancel) override
    {
        Answer answer = Answer::Cancel;
        // Capturing by reference works because this call returns only after the lambda has run.
        QMetaObject::invokeMethod(
            &job_, [&] { answer = job_.windowReporter_.ask(question, withCancel); }, Qt::BlockingQueuedConnection);
        return answer;
    }
    // Queued calls may run after this reporter is gone: they hold the job.
    void status(const QString& text) override
    {
        QMetaObject::invokeMethod(&job_, [job = &job_, text] { job->hooks_.status(text); }, Qt::QueuedConnection);
    }
    void progress(int percent) override
    {
        QMetaObject::invokeMethod(&job_, [job = &job_, percent] { job->hooks_.progress(percent); },
                                  Qt::QueuedConnection);
    }
    bool stopRequested() override { return job_.stop_; }

private:
    CalculationJob& job_;
};

CalculationJob::CalculationJob(Reporter& windowReporter, Hooks hooks)
    : windowReporter_(windowReporter), hooks_(std::move(hooks))
{
}

CalculationJob::~CalculationJob()
{
    if (thread_ == nullptr)
        return;
    // The calculation learns of this through stopRequested, so the wait below lasts until it next
    // asks or finishes.
    stop_ = true;
    // Its result is no longer wanted; a message it waits for is still
    // answered while it ends.
    thread_->disconnect(this);
    // A plain wait could hang forever: the thread may be blocked on a message that only this event
    // loop can deliver.
    while (!thread_->wait(10))
        QCoreApplication::processEvents();
    delete thread_;
}

bool CalculationJob::start(const Model& model, int rekenmethode, QChar decimaalteken, int gekozenScenario)
{
    if (thread_ != nullptr)
        return false;
    stop_ = false;
    // Has to be filled before the thread starts, which calculates on the model held in here.
    result_ = std::make_unique<CalculationResult>(CalculationResult{model, {}, {}});
    thread_ = QThread::create([this, rekenmethode, decimaalteken, gekozenScenario] {
        ThreadReporter reporter(*this);
        CalcContext ctx(result_->model, reporter);
        ctx.set_rekenmethode(rekenmethode);
        ctx.network.decimaalteken = decimaalteken;
        result_->outcome = bereken(ctx, gekozenScenario, default_calculation_threads());
        result_->calculation = report_calculation(ctx, result_->outcome);
        result_->tijd = ctx.run.tijd;
    });
    // Connected before the start, so that even a very short run is delivered. With the job as
    // receiver, deliver runs on the job's thread.
    connect(thread_, &QThread::finished, this, [this] { deliver(); });
    thread_->start();
    return true;
}

void CalculationJob::deliver()
{
    // Deleted later because the thread's own finished signal led here. Both members are cleared
    // before the hook is called, so the hook can start the next calculation; the result it
    // receives lives only until the hook returns.
    thread_->deleteLater();
    thread_ = nullptr;
    const std::unique_ptr<CalculationResult> result = std::move(result_);
    hooks_.finished(*result);
}

} // namespace ravelin
