#pragma once

#include "collection.h"
#include "model.h"
#include "records.h"

#include <QString>

#include <vector>

namespace ravelin {

// The drawable part of the model at one moment: copies of the connections,
// areas, labels and pictures (entries 1..count, the counts with them). The
// copies hold no per-scenario results, so that a ring full of snapshots of
// a large computed model stays small.
struct Tsnapshot {
    Collection<TVerbinding> verbindingen;
    Collection<Tgebied> gebieden;
    Collection<Ttekst> teksten;
    Collection<Tfiguur> figuren;
};

// The snapshot of the model's four drawable collections.
Tsnapshot make_snapshot(const Model& model);

// The undo ring: 50 snapshots at positions 1..50. `current` is the
// snapshot the model was last put to or taken from, `oldest` the first one
// that can still be returned to, `newest` the last one that redo reaches.
// At start all three are 1 and entry 1 is the empty model.
class UndoRing {
public:
    static constexpr int kSize = 50;

    UndoRing();

    // Advances (the oldest gives way when the ring is full, and the newest
    // becomes current) and stores the model's snapshot there; snapshots
    // after the one undone to can no longer be reached.
    void take(const Model& model);
    // The current snapshot becomes the oldest as well (after "Open",
    // "Nieuw" and "Herteken model": nothing can be undone past it).
    void makeOldest();
    // One step back; false (nothing moves) at the oldest.
    bool back();
    // One step forward; false (nothing moves) at the newest.
    bool forward();

    const Tsnapshot& current() const;
    int currentPosition() const { return current_; }
    int oldestPosition() const { return oldest_; }
    int newestPosition() const { return newest_; }

    // "snapshot: " + current + "  lastsnap: " + oldest + "  firstsnap: " + newest.
    QString statusText() const;

private:
    static int next(int position);
    static int previous(int position);

    std::vector<Tsnapshot> snapshots_; // entry 0 is not used
    int current_ = 1;
    int oldest_ = 1;
    int newest_ = 1;
};

} // namespace ravelin
