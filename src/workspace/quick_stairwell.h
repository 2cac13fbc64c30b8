#pragma once

#include "calculation/generated_buildings.h"
#include "model/display_settings.h"
#include "model/model.h"

#include <planix.h>

namespace ravelin {

// The "Sneltrap" command's model and drawing side. The main window keeps one
// for the program's run ("Nieuw" does not reset it): successive quick
// stairwells get increasing run numbers in their names and move to the right,
// so they do not overlap.
//
// The command in the main window:
//   1. ends the fire scenario (`brandindex` 0, empty fire group), hides the
//      tool buttons and calls nextOffset();
//   2. shows the dialog; on Cancel it shows the tool buttons and stops;
//   3. shows "Resultaten niet up-to-date", marks the results not valid, sets
//      the modified and pending-change flags and the loading flag (so that
//      its entity-added handling ignores the new entities);
//   4. calls add();
//   5. clears the loading flag, zooms to the model, takes an undo snapshot,
//      shows the tool buttons, regenerates and repaints, gives the drawing
//      window the focus and clears the pending-change flag.
class QuickStairwells {
public:
    // Moves the offset right by 50 units per stair of the previous quick
    // stairwell (none before the first) and returns it. Runs before the
    // dialog shows, so the offset moves even when the dialog is cancelled.
    double nextOffset();

    // Adds the records of the next quick stairwell at the current offset,
    // creates their entities in the drawing's model space like "Open" does,
    // and attaches every new connection to the areas under its end points as
    // the drawing tools do. Returns the run number it took (1 for the first).
    int add(Model& model, PXHANDLE drawing, const DisplaySettings& settings, const SneltrapWaarden& waarden);

    double offset() const { return offset_; }

private:
    int runs_ = 0;
    double offset_ = 0;
    int previousStairs_ = 0;
};

} // namespace ravelin
