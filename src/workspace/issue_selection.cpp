#include "issue_selection.h"

#include "floorplans/engine_lookup.h"

#include <algorithm>
#include <cmath>

namespace ravelin {

namespace {

// Where the box starts before the first object widens it.
constexpr double kFar = 999999.0;

// Adds the entity with that id to the selection or takes it out; nothing
// when the entity is gone (entity 0 would clear the whole selection).
void mark_entity(PXHANDLE block, PXHANDLE drawing, int id, bool selected)
{
    const PXHANDLE entity = entity_by_id(drawing, id);
    if (entity > 0)
        pxBlockSelectEnt(block, entity, selected ? PX_TRUE : PX_FALSE);
}

const TVerbinding* connection_at(const Model& model, int index)
{
    return model.verbindingen.contains(index) ? &model.verbindingen[index] : nullptr;
}

const Tgebied* area_record(const Model& model, int index)
{
    return model.gebieden.contains(index) ? &model.gebieden[index] : nullptr;
}

// The box of a double click: every object moves the minimum down to its
// low corner and the maximum up to its high corner.
struct Frame {
    ZoomBox box{kFar, kFar, -kFar, -kFar};
    bool framed = false;

    void take(double xlow, double ylow, double xhigh, double yhigh)
    {
        box.xmin = std::min(box.xmin, xlow);
        box.ymin = std::min(box.ymin, ylow);
        box.xmax = std::max(box.xmax, xhigh);
        box.ymax = std::max(box.ymax, yhigh);
        framed = true;
    }
};

} // namespace

void select_issue_objects(const Model& model, PXHANDLE drawing, const Tfout& fout)
{
    const PXHANDLE block = model_space(drawing);
    if (const TVerbinding* v = connection_at(model, fout.o1)) {
        mark_entity(block, drawing, v->viewid, true);
        mark_entity(block, drawing, v->textid, false);
        mark_entity(block, drawing, v->textid2, false);
    }
    for (const int index : {fout.o2, fout.o3}) {
        if (const Tgebied* g = area_record(model, index)) {
            mark_entity(block, drawing, g->id, true);
            mark_entity(block, drawing, g->textid, true);
        }
    }
}

std::optional<ZoomBox> select_and_frame_issue(const Model& model, PXHANDLE drawing, const Tfout& fout,
                                              int displayedFire)
{
    if (fout.o1 + fout.o2 + fout.o3 < 1)
        return std::nullopt;
    const PXHANDLE block = model_space(drawing);
    Frame frame;
    if (const TVerbinding* v = connection_at(model, fout.o1)) {
        mark_entity(block, drawing, v->viewid, true);
        frame.take(v->px_X0, v->px_Y0, v->px_X1, v->px_Y1);
    }
    for (const int index : {fout.o2, fout.o3}) {
        const Tgebied* g = area_record(model, index);
        if (!g)
            continue;
        if (index != displayedFire)
            mark_entity(block, drawing, g->id, true);
        frame.take(g->px_x - g->px_breed / 2, g->px_y - g->px_hoog / 2, g->px_x + g->px_breed / 2,
                   g->px_y + g->px_hoog / 2);
    }
    if (!frame.framed)
        return std::nullopt;
    return frame.box;
}

ZoomBox issue_zoom_square(const ZoomBox& box)
{
    const double cx = (box.xmin + box.xmax) / 2;
    const double cy = (box.ymin + box.ymax) / 2;
    const double d = std::max(std::abs(box.xmax - box.xmin), std::abs(box.ymax - box.ymin));
    return {cx - d, cy - d, cx + d, cy + d};
}

} // namespace ravelin
