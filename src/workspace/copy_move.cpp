#include "copy_move.h"

#include "drawing_capture.h"
#include "floorplans/engine_lookup.h"
#include "entity_intake.h"
#include "model/connection_rule.h"
#include "record_lookup.h"

namespace ravelin {

namespace {


// The copy-list kind of an entity's owner: a connection's line, an area's
// outline or a free label's text; 0 for anything else.
int listed_kind(Owner owner)
{
    switch (owner) {
    case Owner::ConnectionLine:
        return copy_kind::connection;
    case Owner::AreaOutline:
        return copy_kind::area;
    case Owner::FreeLabel:
        return copy_kind::label;
    default:
        return 0;
    }
}

// The point an area's connections keep their offsets from: a polyline's
// first vertex, a rectangle's centre.
Tvertex reference_point(PXHANDLE outline)
{
    if (pxPropGetInt(outline, PX_PROP_ENT_TYPE) == PX_ENT_POLYLINE) {
        const PXHANDLE first = pxPlineGetFirstVer(outline);
        return {pxPropGetFloat(first, PX_PROP_VER_X), pxPropGetFloat(first, PX_PROP_VER_Y)};
    }
    return {pxPropGetFloat(outline, PX_PROP_RECT_X), pxPropGetFloat(outline, PX_PROP_RECT_Y)};
}

// Stores the reference point of the area's outline in `cx`, `cy`.
void store_reference_point(Tgebied& area, PXHANDLE drawing)
{
    const PXHANDLE outline = entity_by_id(drawing, area.id);
    if (outline == 0)
        return;
    const Tvertex point = reference_point(outline);
    area.cx = point.x;
    area.cy = point.y;
}

enum class LineEnd { Start, End };

// Puts one end of the connection's line at (x, y), in the drawing and in the record.
void put_line_end(TVerbinding& connection, PXHANDLE line, LineEnd end, double x, double y)
{
    const bool start = end == LineEnd::Start;
    (start ? connection.px_X0 : connection.px_X1) = x;
    (start ? connection.px_Y0 : connection.px_Y1) = y;
    pxPropPutFloat(line, start ? PX_PROP_LINE_X0 : PX_PROP_LINE_X1, x);
    pxPropPutFloat(line, start ? PX_PROP_LINE_Y0 : PX_PROP_LINE_Y1, y);
}

// A connection whose line stays where the user left it unless its areas move.
bool follows_areas(const TVerbinding& connection)
{
    return !connection.deleted && !connection.selected;
}

} // namespace

CopyMove::CopyMove(Model& model) : model_(model) {}

bool CopyMove::pasting() const
{
    return pasting_;
}

bool CopyMove::reselecting() const
{
    return reselecting_;
}

int CopyMove::pasteCursor() const
{
    return pasteCursor_;
}

void CopyMove::copy(PXHANDLE drawing, PXHANDLE window)
{
    pasting_ = true;
    fillFromSelection(kopieerlijst_, drawing);
    reselect(drawing);
    pxDrwRegenViews(drawing);
    pxWndRedraw(window);
    pasteCursor_ = 0;
    // The command's event loop runs the pending window messages first.
    pxWndExeCommand(window, PX_CMD_COPY);
    pasting_ = false;
    vastleggen_coords(model_, drawing);
}

void CopyMove::move(PXHANDLE drawing, PXHANDLE window, bool keepConnections)
{
    vastleggen_coords(model_, drawing);
    fillFromSelection(moveList_, drawing);
    markMoved(moveList_);
    rememberKeptEnds(keepConnections);
    if (keepConnections)
        storeEndOffsets(drawing);
    pxWndExeCommand(window, PX_CMD_MOVE);
    if (keepConnections)
        followMovedAreas(drawing);
    vastleggen_coords(model_, drawing);
    putKeptEndsBack(drawing);
}

int CopyMove::takePasted(PXHANDLE entity, const DisplaySettings& settings)
{
    if (pasteCursor_ >= kopieerlijst_.count())
        return 0;
    const int index = take_pasted_entity(model_, entity, kopieerlijst_[pasteCursor_ + 1], settings);
    if (index != 0)
        ++pasteCursor_;
    return index;
}

void CopyMove::restartPaste()
{
    pasteCursor_ = 0;
}

void CopyMove::fillFromSelection(Collection<Tcopyitem>& list, PXHANDLE drawing) const
{
    list.clear();
    const PXHANDLE block = model_space(drawing);
    for (PXHANDLE entity = pxBlockGetFirstSel(block); entity != 0; entity = pxBlockGetNextSel(block, entity)) {
        const EntityOwner owner = entity_owner(model_, pxPropGetInt(entity, PX_PROP_ENT_ID));
        const int kind = listed_kind(owner.kind);
        if (kind != 0)
            list.add(Tcopyitem{owner.index, entity, kind});
    }
}

// Selects exactly the listed entities, in list order, so that the engine
// copies them in that order.
void CopyMove::reselect(PXHANDLE drawing)
{
    const PXHANDLE block = model_space(drawing);
    reselecting_ = true;
    pxBlockUnselect(block);
    for (const Tcopyitem& item : kopieerlijst_)
        pxBlockSelectEnt(block, item.hEnt, PX_TRUE);
    reselecting_ = false;
}

// The areas and connections of the list are the selected (moving) ones;
// the connections' offsets start at 0.
void CopyMove::markMoved(const Collection<Tcopyitem>& list)
{
    for (Tgebied& area : model_.gebieden)
        area.selected = false;
    for (TVerbinding& connection : model_.verbindingen) {
        connection.selected = false;
        connection.dx0 = connection.dy0 = connection.dx1 = connection.dy1 = 0;
    }
    for (const Tcopyitem& item : list) {
        if (item.soort == copy_kind::area)
            model_.gebieden[item.index].selected = true;
        else if (item.soort == copy_kind::connection)
            model_.verbindingen[item.index].selected = true;
    }
}

// Which end of each connection stays in place: the end in an area that stays
// when the other end's area moves. An exit's outer end is never held.
void CopyMove::rememberKeptEnds(bool keepConnections)
{
    for (TVerbinding& connection : model_.verbindingen) {
        if (connection.deleted)
            continue;
        const bool vanMoves = areaMoves(connection.van_index);
        const bool naarMoves = areaMoves(connection.naar_index);
        connection.vanHouden = keepConnections && naarMoves && !vanMoves;
        connection.naarHouden = keepConnections && vanMoves && !naarMoves && !connection.uitgang;
        if (connection.vanHouden) {
            connection.houdenX = connection.px_X0;
            connection.houdenY = connection.px_Y0;
        } else if (connection.naarHouden) {
            connection.houdenX = connection.px_X1;
            connection.houdenY = connection.px_Y1;
        }
    }
}

// The offsets of the ends of connections that do not move themselves from
// the reference point of the moving area each end lies in.
void CopyMove::storeEndOffsets(PXHANDLE drawing)
{
    for (Tgebied& area : model_.gebieden)
        if (area.selected)
            store_reference_point(area, drawing);
    for (TVerbinding& connection : model_.verbindingen) {
        if (!follows_areas(connection))
            continue;
        if (areaMoves(connection.van_index)) {
            const Tgebied& van = model_.gebieden[connection.van_index];
            connection.dx0 = connection.px_X0 - van.cx;
            connection.dy0 = connection.px_Y0 - van.cy;
        }
        if (areaMoves(connection.naar_index)) {
            const Tgebied& naar = model_.gebieden[connection.naar_index];
            connection.dx1 = connection.px_X1 - naar.cx;
            connection.dy1 = connection.px_Y1 - naar.cy;
        }
    }
}

// Puts each end stored by storeEndOffsets at its offset from its area's new
// reference point.
void CopyMove::followMovedAreas(PXHANDLE drawing)
{
    for (Tgebied& area : model_.gebieden)
        if (area.selected)
            store_reference_point(area, drawing);
    for (TVerbinding& connection : model_.verbindingen) {
        const PXHANDLE line = follows_areas(connection) ? entity_by_id(drawing, connection.viewid) : 0;
        if (line == 0)
            continue;
        if (areaMoves(connection.van_index)) {
            const Tgebied& van = model_.gebieden[connection.van_index];
            put_line_end(connection, line, LineEnd::Start, van.cx + connection.dx0, van.cy + connection.dy0);
        }
        if (areaMoves(connection.naar_index)) {
            const Tgebied& naar = model_.gebieden[connection.naar_index];
            put_line_end(connection, line, LineEnd::End, naar.cx + connection.dx1, naar.cy + connection.dy1);
        }
    }
}

// Puts the held ends back where they were and attaches those connections
// again; clears the keep flags.
void CopyMove::putKeptEndsBack(PXHANDLE drawing)
{
    for (int i = 1; i <= model_.verbindingen.count(); ++i) {
        TVerbinding& connection = model_.verbindingen[i];
        if (connection.deleted)
            continue;
        const PXHANDLE line = entity_by_id(drawing, connection.viewid);
        if (line != 0 && (connection.vanHouden || connection.naarHouden)) {
            put_line_end(connection, line, connection.vanHouden ? LineEnd::Start : LineEnd::End,
                         connection.houdenX, connection.houdenY);
            apply_connection_rule(model_, i);
        }
        connection.vanHouden = false;
        connection.naarHouden = false;
    }
}

// True for an area (not the outside) that is being moved.
bool CopyMove::areaMoves(int index) const
{
    return model_.gebieden.contains(index) && model_.gebieden[index].selected;
}

} // namespace ravelin
