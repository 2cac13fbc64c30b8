/*
 * Keeps copies of the model's drawable collections in a ring and moves three positions through it.
 * Taking a snapshot advances the current position and overwrites the entry there; stepping back or
 * forward only moves the position, after which the caller reads the entry through current().
 */
#include "undo_ring.h"

#include <cstddef>

namespace ravelin {

namespace {

// Entries 1..count of `records`; areas and connections leave their
// per-scenario results behind (each record's copy holds them only briefly).
template <class Record>
Collection<Record> copy_records(const Collection<Record>& records)
{
    Collection<Record> copy;
    for (const Record& record : records) {
        Record& kept = copy[copy.add(record)];
        // Labels and pictures have no such member, so for them this branch is not compiled.
        if constexpr (requires(Record& r) { r.resultaten; })
            kept.resultaten = {};
    }
    return copy;
}

} // namespace

Tsnapshot make_snapshot(const Model& model)
{
    Tsnapshot snapshot;
    snapshot.verbindingen = copy_records(model.verbindingen);
    snapshot.gebieden = copy_records(model.gebieden);
    snapshot.teksten = copy_records(model.teksten);
    snapshot.figuren = copy_records(model.figuren);
    return snapshot;
}

UndoRing::UndoRing() : snapshots_(static_cast<std::size_t>(kSize) + 1) {}

void UndoRing::take(const Model& model)
{
    // When full with current at 50 and oldest at 1, current wraps to 1 and oldest moves to 2,
    // leaving 49 steps back.
    current_ = next(current_);
    if (current_ == oldest_)
        oldest_ = next(oldest_);
    newest_ = current_;
    snapshots_[static_cast<std::size_t>(current_)] = make_snapshot(model);
}

void UndoRing::makeOldest()
{
    oldest_ = current_;
    newest_ = current_;
}

bool UndoRing::back()
{
    // Test for equality, not order: after a wrap, oldest can be 2 while current is 1.
    if (current_ == oldest_)
        return false;
    current_ = previous(current_);
    return true;
}

bool UndoRing::forward()
{
    if (current_ == newest_)
        return false;
    current_ = next(current_);
    return true;
}

const Tsnapshot& UndoRing::current() const
{
    return snapshots_[static_cast<std::size_t>(current_)];
}

QString UndoRing::statusText() const
{
    return QStringLiteral("snapshot: ") + QString::number(current_) + QStringLiteral("  lastsnap: ")
        + QString::number(oldest_) + QStringLiteral("  firstsnap: ") + QString::number(newest_);
}

int UndoRing::next(int position)
{
    return position == kSize ? 1 : position + 1;
}

int UndoRing::previous(int position)
{
    return position == 1 ? kSize : position - 1;
}

} // namespace ravelin
