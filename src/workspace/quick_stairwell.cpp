/*
 * Generates one quick stairwell per add(): the records go into the model first, then their
 * entities into the drawing. nextOffset() belongs before each add(), which uses the offset as it
 * stands and keeps the stair count for the next move.
 */
#include "quick_stairwell.h"

#include "drawing_builder.h"
#include "drawing_capture.h"
#include "floorplans/engine_lookup.h"

namespace ravelin {

namespace {

// Horizontal room per stair of a quick stairwell.
constexpr double kOffsetPerStair = 50;

} // namespace

double QuickStairwells::nextOffset()
{
    // From offset 0 with 3 stairs in the previous run this gives 150.
    offset_ += kOffsetPerStair * previousStairs_;
    return offset_;
}

int QuickStairwells::add(Model& model, PXHANDLE drawing, const DisplaySettings& settings,
                         const SneltrapWaarden& waarden)
{
    // Taken before add_sneltrap() appends, so the loops below skip existing records.
    const int firstArea = model.gebieden.count() + 1;
    const int firstConnection = model.verbindingen.count() + 1;
    ++runs_;
    previousStairs_ = waarden.trappen;
    add_sneltrap(model, waarden, runs_, offset_);

    const PXHANDLE block = model_space(drawing);
    const int lineWidth = settings.areaEngineWidth();
    for (int i = firstArea; i <= model.gebieden.count(); ++i)
        add_area_entity(model, i, block, lineWidth);
    for (int i = firstConnection; i <= model.verbindingen.count(); ++i)
        add_connection_entity(model.verbindingen[i], block, lineWidth);
    for (int i = firstConnection; i <= model.verbindingen.count(); ++i)
        get_linecoords(model, drawing, i);
    return runs_;
}

} // namespace ravelin
