#pragma once

#include "model/model.h"
#include "model/reporter.h"
#include "model/undo_ring.h"

#include <planix.h>

namespace ravelin {

// Puts the model and the drawing back to `snapshot`. The counts of the
// collections never shrink: a record beyond the snapshot's count is marked
// deleted (so a redo can bring it back), every other record becomes the
// snapshot's copy and gets the snapshot's entity ids back. Each record's
// entities are then erased or shown by `deleted` and placed from the
// record: a connection's line (both end points) and its two labels; an
// area's label and outline (a polygon's vertices, a rectangle's centre and
// size; when the record turns from rectangle into polygon or back, the
// outline it had before the restore is erased); a free label's text (hidden
// flag, insertion point, height at width factor 1, angle); a floor plan's
// picture (position and size), after every picture was erased first. An
// entity that is gone is passed over.
//
// The labels of areas and connections are pooled: the refresh that follows
// gives them out again.
void restore_snapshot(Model& model, PXHANDLE drawing, const Tsnapshot& snapshot);

// Undo and redo over the ring of snapshots (Ctrl+Z, Ctrl+Y).
//
// The caller marks the model modified and the results not valid, unselects
// before undo or redo, holds its own engine event handlers back while they
// run (the restore erases, shows and moves entities, which raises the
// entity-property event) and refreshes the drawing afterwards; the status
// line shows the ring positions (`UndoRing::statusText`) before and after.
class UndoHistory {
public:
    explicit UndoHistory(Reporter& reporter);

    // Takes a snapshot after a completed edit; the status line shows the
    // positions.
    void takeSnapshot(const Model& model);
    // Takes a snapshot that nothing can be undone past: after "Open",
    // "Nieuw" and "Herteken model".
    void takeFirstSnapshot(const Model& model);
    // One snapshot back; false with "Geen undo-gegevens beschikbaar" when
    // there is none (the model and drawing are left alone).
    bool undo(Model& model, PXHANDLE drawing);
    // One snapshot forward; false with "Geen redo-gegevens beschikbaar"
    // when there is none.
    bool redo(Model& model, PXHANDLE drawing);

    const UndoRing& ring() const { return ring_; }

private:
    bool restore(Model& model, PXHANDLE drawing, bool (UndoRing::*step)(), const QString& nothingLeft);
    void showPositions();

    Reporter& reporter_;
    UndoRing ring_;
};

} // namespace ravelin
