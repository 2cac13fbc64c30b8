/*
 * Steps through a ring of model snapshots and writes the chosen one back into the model and the
 * drawing. Undo and redo share one path: the ring moves first, then restore_snapshot() works on
 * the snapshot it has arrived at. For each record the model is put back first, because the record
 * then supplies the entity ids, the deleted flag and the geometry that the drawing gets. Entities
 * are erased or brought back by flag, so the same ids serve again when the user steps the other
 * way.
 */
#include "undo_history.h"

#include "drawing_builder.h"
#include "floorplans/engine_lookup.h"

namespace ravelin {

namespace {

const QString kNoUndo = QStringLiteral("Geen undo-gegevens beschikbaar");
const QString kNoRedo = QStringLiteral("Geen redo-gegevens beschikbaar");

PXBOOL px_bool(bool value)
{
    return value ? PX_TRUE : PX_FALSE;
}

// Erases or brings back the entity with that id, when it still exists.
void set_erased(PXHANDLE drawing, int id, bool erased)
{
    if (const PXHANDLE entity = entity_by_id(drawing, id))
        pxEntErase(entity, px_bool(erased));
}

// The snapshot's copy of record `index`, or, beyond the snapshot's count,
// the record itself marked deleted.
template <class Record>
void take_back(Record& record, const Collection<Record>& saved, int index)
{
    // With 3 records in the snapshot and 5 in the model, records 4 and 5 keep their data and
    // entity ids and only become deleted, so the code that follows can still find and erase their
    // entities.
    if (saved.contains(index))
        record = saved[index];
    else
        record.deleted = true;
}

// Any other value of pxtype is treated as a rectangle.
bool is_polygon(const Tgebied& area)
{
    return area.pxtype == QLatin1String("poly");
}

void remove_polyline_vertices(PXHANDLE polyline)
{
    // Asks for the first vertex anew each time, so no handle to a deleted vertex is used to find
    // the next one.
    while (const PXHANDLE vertex = pxPlineGetFirstVer(polyline))
        pxPlineDeleteVer(polyline, vertex);
}

void restore_connection(Model& model, PXHANDLE drawing, const Tsnapshot& snapshot, int index)
{
    TVerbinding& connection = model.verbindingen[index];
    take_back(connection, snapshot.verbindingen, index);
    // The labels come before the test on the line, so they follow the record even when the line
    // entity is gone.
    set_erased(drawing, connection.textid, connection.deleted);
    set_erased(drawing, connection.textid2, connection.deleted);
    const PXHANDLE line = entity_by_id(drawing, connection.viewid);
    if (line == 0)
        return;
    pxEntErase(line, px_bool(connection.deleted));
    pxPropPutFloat(line, PX_PROP_LINE_X0, connection.px_X0);
    pxPropPutFloat(line, PX_PROP_LINE_Y0, connection.px_Y0);
    pxPropPutFloat(line, PX_PROP_LINE_X1, connection.px_X1);
    pxPropPutFloat(line, PX_PROP_LINE_Y1, connection.px_Y1);
}

// The outline that an area had before the restore goes when the area turns
// from rectangle into polygon or back: it is another entity than the one
// the restored id names, and no record would own it any more.
void erase_outline_of_other_shape(PXHANDLE drawing, bool wasPolygon, int idBefore, const Tgebied& area)
{
    // Example: the area is now a rectangle with id 12 and the snapshot has a polygon with id 7.
    // The record already names 7 here, so 12 is erased through idBefore. With equal ids the entity
    // is still the record's own and must stay.
    if (wasPolygon == is_polygon(area) || idBefore == area.id)
        return;
    const PXHANDLE old = entity_by_id(drawing, idBefore);
    if (old == 0)
        return;
    // When a later step turns the area back into this polygon, restore_area() fills the outline
    // again from the record.
    if (wasPolygon)
        remove_polyline_vertices(old);
    pxEntErase(old, PX_TRUE);
}

// The position is the centre: px_x 100 with px_breed 40 spans 80 to 120.
void put_rectangle(PXHANDLE rectangle, const Tgebied& area)
{
    pxPropPutFloat(rectangle, PX_PROP_RECT_X, area.px_x);
    pxPropPutFloat(rectangle, PX_PROP_RECT_Y, area.px_y);
    pxPropPutFloat(rectangle, PX_PROP_RECT_WIDTH, area.px_breed);
    pxPropPutFloat(rectangle, PX_PROP_RECT_HEIGHT, area.px_hoog);
}

void restore_area(Model& model, PXHANDLE drawing, const Tsnapshot& snapshot, int index)
{
    Tgebied& area = model.gebieden[index];
    // Both values must be read before take_back(), which overwrites the record behind this
    // reference.
    const bool wasPolygon = is_polygon(area);
    const int idBefore = area.id;
    take_back(area, snapshot.gebieden, index);
    set_erased(drawing, area.textid, area.deleted);
    erase_outline_of_other_shape(drawing, wasPolygon, idBefore, area);
    const PXHANDLE outline = entity_by_id(drawing, area.id);
    if (outline == 0)
        return;
    // An erased outline keeps its old geometry; it is placed again from the record once a restore
    // brings the area back.
    pxEntErase(outline, px_bool(area.deleted));
    if (area.deleted)
        return;
    if (is_polygon(area))
        put_polyline_vertices(outline, area);
    else
        put_rectangle(outline, area);
}

void restore_label(Model& model, PXHANDLE drawing, const Tsnapshot& snapshot, int index)
{
    Ttekst& label = model.teksten[index];
    take_back(label, snapshot.teksten, index);
    const PXHANDLE text = entity_by_id(drawing, label.id);
    if (text == 0)
        return;
    pxEntErase(text, px_bool(label.deleted));
    // Erasing and hiding are separate states: a text brought back with its hidden flag still set
    // would stay out of sight.
    pxPropPutBool(text, PX_PROP_ENT_HIDDEN, px_bool(label.deleted));
    pxPropPutFloat(text, PX_PROP_TEXTB_X, label.x);
    pxPropPutFloat(text, PX_PROP_TEXTB_Y, label.y);
    pxPropPutFloat(text, PX_PROP_TEXTB_WIDTH, 1.0);
    pxPropPutFloat(text, PX_PROP_TEXTB_HEIGHT, label.h);
    pxPropPutFloat(text, PX_PROP_TEXTB_ROT, label.angle);
}

void restore_picture(Model& model, PXHANDLE drawing, const Tsnapshot& snapshot, int index)
{
    Tfiguur& picture = model.figuren[index];
    take_back(picture, snapshot.figuren, index);
    const PXHANDLE reference = entity_by_id(drawing, picture.refid);
    if (reference == 0)
        return;
    pxEntErase(reference, px_bool(picture.deleted));
    pxPropPutFloat(reference, PX_PROP_IMAGEREF_X, picture.x);
    pxPropPutFloat(reference, PX_PROP_IMAGEREF_Y, picture.y);
    pxPropPutFloat(reference, PX_PROP_IMAGEREF_WIDTH, picture.w);
    pxPropPutFloat(reference, PX_PROP_IMAGEREF_HEIGHT, picture.h);
}

// Every picture's reference is erased before any is restored, so that a
// reference the snapshot no longer names does not stay in sight.
void restore_pictures(Model& model, PXHANDLE drawing, const Tsnapshot& snapshot)
{
    for (const Tfiguur& picture : model.figuren)
        set_erased(drawing, picture.refid, true);
    // A second pass is needed because take_back() can change refid. In a single loop, erasing the
    // present reference of picture 2 could wipe out the one just restored for picture 1 if both
    // have the same id.
    for (int i = 1; i <= model.figuren.count(); ++i)
        restore_picture(model, drawing, snapshot, i);
}

} // namespace

// Records count from 1, and the loops run to the model's counts rather than the snapshot's, so
// that records added after the snapshot are reached and marked deleted.
void restore_snapshot(Model& model, PXHANDLE drawing, const Tsnapshot& snapshot)
{
    for (int i = 1; i <= model.verbindingen.count(); ++i)
        restore_connection(model, drawing, snapshot, i);
    for (int i = 1; i <= model.gebieden.count(); ++i)
        restore_area(model, drawing, snapshot, i);
    for (int i = 1; i <= model.teksten.count(); ++i)
        restore_label(model, drawing, snapshot, i);
    restore_pictures(model, drawing, snapshot);
}

UndoHistory::UndoHistory(Reporter& reporter) : reporter_(reporter) {}

void UndoHistory::takeSnapshot(const Model& model)
{
    ring_.take(model);
    showPositions();
}

void UndoHistory::takeFirstSnapshot(const Model& model)
{
    ring_.take(model);
    // Must follow take(), so that the mark falls on the snapshot just taken.
    ring_.makeOldest();
    showPositions();
}

bool UndoHistory::undo(Model& model, PXHANDLE drawing)
{
    return restore(model, drawing, &UndoRing::back, kNoUndo);
}

bool UndoHistory::redo(Model& model, PXHANDLE drawing)
{
    return restore(model, drawing, &UndoRing::forward, kNoRedo);
}

bool UndoHistory::restore(Model& model, PXHANDLE drawing, bool (UndoRing::*step)(), const QString& nothingLeft)
{
    showPositions();
    // The step both tests and moves: when it succeeds, current() is already the snapshot to
    // restore; when it fails, the method returns before model or drawing is touched.
    if (!(ring_.*step)()) {
        reporter_.message(nothingLeft);
        return false;
    }
    restore_snapshot(model, drawing, ring_.current());
    showPositions();
    return true;
}

void UndoHistory::showPositions()
{
    reporter_.status(ring_.statusText());
}

} // namespace ravelin
