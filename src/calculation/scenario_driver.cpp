#include "scenario_driver.h"

#include "calculation/exchange_sort.h"
#include "calculation/issue_list.h"
#include "calculation/model_checks.h"
#include "calculation/model_queries.h"
#include "calculation/precondition.h"
#include "calculation/scenario_results.h"
#include "calculation/scenario_run.h"
#include "calculation/stair_remark.h"
#include "calculation/verdicts.h"
#include "model/value_domains.h"

#include <QStringList>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace ravelin {

namespace {

constexpr int kVultijdStandaard = 60;
constexpr int kVultijdLijstLengte = 40;

bool can_burn(const Model& model, int i)
{
    if (i == 0)
        return true;
    const Tgebied& g = model.gebieden[i];
    return is_gebied(g) && g.beschermdVR != kJa && g.beschermdVR != kExtra && !g.dummy && !g.deleted;
}

QString combo_text(const Model& model, int i)
{
    return i == 0 ? QStringLiteral("ontruiming zonder brand") : model.gebieden[i].naam;
}

void finish_issue_list(CalculationOutcome& outcome, Model& model)
{
    const IssueList list = rebuild_issue_list(model);
    outcome.foutlist = list.lines;
    outcome.opmerkingen = list.opmerkingen;
}

// Steps the second run of the scenario in ctx.run.brandindex (`stap_run2`),
// storing and judging every step; false when the user stopped it.
bool drive_second_run(CalcContext& ctx)
{
    while (!ctx.run.klaar) {
        if (ctx.reporter.stopRequested())
            return false;
        ctx.reporter.status(scenario_status(ctx));
        ctx.reporter.processPendingMessages();
        stap_run2(ctx);
        bewaar_resultaten(ctx);
        ctx.reporter.processPendingMessages();
        const bool ends = ctx.run.klaar || scenario_end_time(ctx, ctx.run.tijd) ||
                          step_number(ctx.run.tijd) >= kResultSteps - 1;
        oordeel_stap(ctx, ends && ctx.run.brandindex > 0);
        if (ends)
            ctx.run.klaar = true;
    }
    return true;
}

void abort_calculation(CalcContext& ctx, CalculationOutcome& outcome)
{
    outcome.combo_brand.clear();
    outcome.afgebroken = true;
    ctx.reporter.status(QStringLiteral("Afgebroken door gebruiker"));
    ctx.reporter.progress(0);
}

// Scenario i on the context's model: the scenario run and the second run.
// False when the user stopped it.
bool compute_scenario(CalcContext& ctx, int i)
{
    ctx.run.brandindex = i;
    if (!run_scenario(ctx, Preparation::NextScenario))
        return true;
    bewaar_resultaten(ctx);
    ctx.run.klaar = false;
    const bool done = drive_second_run(ctx);
    trim_results(ctx);
    return done;
}

// The scenarios one after the other on the context's model, the progress
// counted against `maximum`; false when the user stopped one.
bool compute_in_turn(CalcContext& ctx, const std::vector<int>& scenarios, int maximum)
{
    int count = 0;
    for (int i : scenarios) {
        ++count;
        ctx.reporter.progress(count * 100 / maximum);
        ctx.reporter.processPendingMessages();
        if (!compute_scenario(ctx, i))
            return false;
    }
    return true;
}

// What one scenario computed on a model of its own leaves for the merge.
struct ScenarioShare {
    QStringList messages;      // in the order given
    std::vector<Tfout> fouten; // the issues it added, in order
    bool done = false;
    bool stopped = false;
};

// The reporter of a scenario on another thread: keeps its message boxes to
// be passed on in scenario order; status and progress are the driver's.
class ScenarioReporter final : public Reporter {
public:
    ScenarioReporter(Reporter& main, std::mutex& mainLock, const std::atomic<bool>& stop)
        : main_(main), mainLock_(mainLock), stop_(stop)
    {
    }
    void message(const QString& text) override { messages << text; }
    Answer ask(const QString& question, bool withCancel) override
    {
        const std::lock_guard lock(mainLock_);
        return main_.ask(question, withCancel);
    }
    bool stopRequested() override { return stop_; }

    QStringList messages;

private:
    Reporter& main_;
    std::mutex& mainLock_;
    const std::atomic<bool>& stop_;
};

// One thread's model and context, copies of the prepared ones with the
// same observer; `last` is the position in the scenario list of the last
// scenario it computed, -1 before the first.
struct ScenarioWorker {
    ScenarioWorker(const CalcContext& prepared, std::mutex& mainLock, const std::atomic<bool>& stop)
        : model(prepared.model), reporter(prepared.reporter, mainLock, stop), ctx(model, reporter)
    {
        ctx.network = prepared.network;
        ctx.run = prepared.run;
        ctx.na_stap = prepared.na_stap;
    }

    Model model;
    ScenarioReporter reporter;
    CalcContext ctx;
    int last = -1;
};

// The result arrays of every record of a model, held apart from it.
struct ResultArrays {
    std::vector<std::vector<Gresult>> gebieden; // areas 0..nrgebieden
    std::vector<std::vector<Vresult>> verbindingen; // connections 1..nrverbindingen
};

// Takes the result arrays out of the records, which are left without.
ResultArrays take_result_arrays(Model& model)
{
    ResultArrays arrays;
    for (int i = 0; i <= model.gebieden.count(); ++i)
        arrays.gebieden.push_back(std::move(model.gebieden[i].resultaten));
    for (int i = 1; i <= model.verbindingen.count(); ++i)
        arrays.verbindingen.push_back(std::move(model.verbindingen[i].resultaten));
    return arrays;
}

// Gives the records of a model of the same records the arrays.
void give_result_arrays(Model& model, ResultArrays&& arrays)
{
    for (int i = 0; i <= model.gebieden.count(); ++i)
        model.gebieden[i].resultaten = std::move(arrays.gebieden[static_cast<std::size_t>(i)]);
    for (int i = 1; i <= model.verbindingen.count(); ++i)
        model.verbindingen[i].resultaten = std::move(arrays.verbindingen[static_cast<std::size_t>(i) - 1]);
}

// Moves the results of scenario `scenario` from one model's records into
// another's; every thread moves its own scenarios' entries only.
void move_results(Model& from, Model& to, int scenario)
{
    const auto s = static_cast<std::size_t>(scenario);
    for (int i = 0; i <= from.gebieden.count(); ++i) {
        auto& source = from.gebieden[i].resultaten;
        if (s < source.size() && s < to.gebieden[i].resultaten.size())
            to.gebieden[i].resultaten[s] = std::move(source[s]);
    }
    for (int i = 1; i <= from.verbindingen.count(); ++i) {
        auto& source = from.verbindingen[i].resultaten;
        if (s < source.size() && s < to.verbindingen[i].resultaten.size())
            to.verbindingen[i].resultaten[s] = std::move(source[s]);
    }
}

// Scenarios side by side: every thread takes the next scenario of the list
// and computes it on its own copy of the prepared model. Afterwards the
// issues and messages follow in scenario order, and the model and context
// become those of the thread that computed the last scenario, with the
// results of all. False when the user stopped the calculation.
class ParallelScenarios {
public:
    ParallelScenarios(CalcContext& ctx, const std::vector<int>& scenarios, int threads)
        : ctx_(ctx), scenarios_(scenarios), shares_(scenarios.size()),
          threads_(std::min<std::size_t>(static_cast<std::size_t>(threads), scenarios.size()))
    {
    }

    bool run()
    {
        // The workers' copies leave the results out: every record holds one
        // for each possible scenario, and copying them for every worker, one
        // after the other, took longer than the scenarios of a large
        // building on many cores. A worker's preparation makes its own room.
        ResultArrays results = take_result_arrays(ctx_.model);
        for (std::size_t t = 0; t < threads_; ++t)
            workers_.emplace_back(ctx_, mainLock_, stop_);
        give_result_arrays(ctx_.model, std::move(results));
        std::vector<std::thread> threads;
        for (ScenarioWorker& worker : workers_)
            threads.emplace_back([this, &worker] { work(worker); });
        watch();
        for (std::thread& thread : threads)
            thread.join();
        return merge();
    }

private:
    void work(ScenarioWorker& worker)
    {
        for (;;) {
            const std::size_t position = next_++;
            if (position >= scenarios_.size() || stop_)
                return;
            const int before = worker.model.fouten.count();
            ScenarioShare& share = shares_[position];
            share.stopped = !compute_scenario(worker.ctx, scenarios_[position]);
            for (int f = before + 1; f <= worker.model.fouten.count(); ++f)
                share.fouten.push_back(worker.model.fouten[f]);
            worker.model.fouten.truncate(before);
            share.messages = std::exchange(worker.reporter.messages, {});
            move_results(worker.model, ctx_.model, scenarios_[position]);
            worker.last = static_cast<int>(position);
            const std::lock_guard lock(progressLock_);
            share.done = true;
            if (share.stopped)
                stop_ = true;
            progressed_.notify_one();
        }
    }

    // The driver's thread reports the progress and passes on a stop request,
    // also one that comes as the last scenario ends.
    void watch()
    {
        std::size_t reported = 0;
        for (;;) {
            ctx_.reporter.processPendingMessages();
            if (ctx_.reporter.stopRequested())
                stop_ = true;
            std::unique_lock lock(progressLock_);
            const std::size_t done = static_cast<std::size_t>(
                std::count_if(shares_.begin(), shares_.end(), [](const ScenarioShare& s) { return s.done; }));
            for (; reported < done; ++reported)
                ctx_.reporter.progress(static_cast<int>((reported + 1) * 100 / scenarios_.size()));
            if (done == scenarios_.size() || stop_)
                return;
            progressed_.wait_for(lock, std::chrono::milliseconds(50));
        }
    }

    bool merge()
    {
        Model& model = ctx_.model;
        bool complete = true;
        for (const ScenarioShare& share : shares_) {
            if (!share.done || share.stopped) {
                complete = false;
                break;
            }
            for (const Tfout& fout : share.fouten)
                model.fouten.add(fout);
            for (const QString& text : share.messages)
                ctx_.reporter.message(text);
        }
        if (!complete || stop_)
            return false;
        ScenarioWorker& last = *std::find_if(workers_.begin(), workers_.end(), [&](const ScenarioWorker& w) {
            return w.last == static_cast<int>(scenarios_.size()) - 1;
        });
        give_result_arrays(last.model, take_result_arrays(model));
        last.model.fouten = std::move(model.fouten);
        model = std::move(last.model);
        ctx_.network = std::move(last.ctx.network);
        ctx_.run = std::move(last.ctx.run);
        return true;
    }

    CalcContext& ctx_;
    const std::vector<int>& scenarios_;
    std::vector<ScenarioShare> shares_;
    std::size_t threads_;
    std::deque<ScenarioWorker> workers_; // a deque: a worker never moves
    std::atomic<std::size_t> next_{0};
    std::atomic<bool> stop_{false};
    std::mutex mainLock_;
    std::mutex progressLock_;
    std::condition_variable progressed_;
};

} // namespace

std::vector<int> scenario_list(const Model& model)
{
    std::vector<std::pair<QString, int>> names;
    for (int i = 0; i <= model.gebieden.count(); ++i)
        names.emplace_back(i == 0 ? QString() : model.gebieden[i].naam, i);
    exchange_sort(
        0, static_cast<int>(names.size()) - 1,
        [&](int i, int j) { return names[static_cast<std::size_t>(i)].first > names[static_cast<std::size_t>(j)].first; },
        [&](int i, int j) { std::swap(names[static_cast<std::size_t>(i)], names[static_cast<std::size_t>(j)]); });
    std::vector<int> list;
    for (const auto& [naam, i] : names)
        if (can_burn(model, i))
            list.push_back(i);
    return list;
}

bool scenario_end_time(const CalcContext& ctx, int tijd)
{
    if (ctx.run.brandindex > 0)
        return tijd == kBrandScenarioEinde;
    return tijd == ctx.network.regels.aantalstappen * 30;
}

int default_calculation_threads()
{
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

CalculationOutcome bereken(CalcContext& ctx, int gekozenScenario, int threads)
{
    Model& model = ctx.model;
    CalculationOutcome outcome;
    model.fouten.clear();
    ctx.run.tijd = 0;
    if (!check_precondition(ctx)) {
        ctx.run.klaar = true;
        finish_issue_list(outcome, model);
        return outcome;
    }
    model.fouten.clear();
    if (gekozenScenario == kAlleScenarios)
        ctx.run.brandindex = 0;
    else
        ctx.run.brandindex = gekozenScenario;
    if (prepare_and_check(ctx) > 0) {
        ctx.run.klaar = true;
        finish_issue_list(outcome, model);
        return outcome;
    }
    std::vector<int> scenarios;
    for (int i : scenario_list(model)) {
        if (gekozenScenario != kAlleScenarios && i != gekozenScenario)
            continue;
        scenarios.push_back(i);
        outcome.combo_brand.push_back({combo_text(model, i), i});
    }
    // One scenario counts as half of the bar, as it always has.
    const int maximum = gekozenScenario == kAlleScenarios ? static_cast<int>(scenarios.size()) : 2;
    const bool computed = threads > 1 && scenarios.size() > 1 ? ParallelScenarios(ctx, scenarios, threads).run()
                                                              : compute_in_turn(ctx, scenarios, maximum);
    if (!computed) {
        abort_calculation(ctx, outcome);
        return outcome;
    }
    outcome.resultaten_geldig = true;
    ctx.reporter.progress(100);
    ctx.reporter.progress(0);
    ctx.reporter.status(QStringLiteral("Berekeningen afgelopen"));
    add_stair_remarks(ctx);
    if (model.fouten.empty()) {
        outcome.foutlist = {QStringLiteral("Berekening afgelopen"), QString(),
                            QStringLiteral("Geen bijzonderheden geconstateerd")};
    } else {
        finish_issue_list(outcome, model);
    }
    outcome.suggesties_zichtbaar = model.fouten.count() > outcome.opmerkingen;
    return outcome;
}

int scenario_gebied(const Model& model, const QString& tekst)
{
    if (tekst.contains(QLatin1String("zonder brand")))
        return 0;
    for (int i = 1; i <= model.gebieden.count(); ++i) {
        const Tgebied& g = model.gebieden[i];
        if (!g.deleted && g.naam == tekst)
            return i;
    }
    return -1;
}

QString vultijdgebieden(const Model& model)
{
    QStringList names;
    for (const Tgebied& g : model.gebieden)
        if (!g.deleted && g.vultijd != kVultijdStandaard)
            names << g.naam;
    QString list = names.join(QLatin1Char(','));
    if (list.size() > kVultijdLijstLengte)
        list = list.left(kVultijdLijstLengte) + QStringLiteral("...");
    return list;
}

} // namespace ravelin
