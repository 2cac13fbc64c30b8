#pragma once

#include "model/display_settings.h"
#include "model/model.h"

#include <planix.h>

namespace ravelin {

// "copie" and "verplaats": the engine copies and moves the selected entities
// with its own commands, and this class keeps the records in step. A copy
// lists the selected connections, areas and free labels (`kopieerlijst`);
// each copy that the engine announces while pasting becomes a new record
// with the attributes of the next list entry. A move takes the geometry
// over and, with the keep setting on, keeps the connections between a
// moved area and one that stays in place attached to both.
//
// The owner routes the engine's events here: the entity-added event while
// `pasting()` to `takePasted`, a mouse release in the drawing window to
// `restartPaste`; it ignores entity-moved events while `pasting()` and
// selection events while `pasting()` or `reselecting()`.
class CopyMove {
public:
    explicit CopyMove(Model& model);

    // The paste flag: set while the copy command runs.
    bool pasting() const;
    // True while this class changes the drawing's selection itself.
    bool reselecting() const;
    // The number of list entries taken since the copy began or the last
    // mouse release.
    int pasteCursor() const;

    // "copie": lists the selected connections, areas and stair parts and free
    // labels in selection order, selects exactly those again, and runs the
    // engine's copy command with the paste flag set; returns when the user
    // ends it. Afterwards the drawing is taken over, so a copied connection
    // is attached to the areas under its ends. The caller marks the model
    // modified, changes pending and the results not valid, and clears the
    // drawing tool, before.
    void copy(PXHANDLE drawing, PXHANDLE window);

    // "verplaats": takes the drawing over, lists the selection, runs the
    // engine's move command and takes the drawing over again. With
    // `keepConnections` on, a connection that is not moved itself has each
    // end that lies in a moved area moved with that area (same offset from
    // the area's reference point: a polyline's first vertex, a rectangle's
    // centre), and a connection with one end in a moved area and the other
    // in an area that stays has that other end put back where it was (an
    // exit's outer end excepted); with it off, connections that are not
    // moved themselves stay where they are. The caller marks the model
    // modified, changes pending and the results not valid before, and takes
    // an undo snapshot and refreshes the drawing after.
    void move(PXHANDLE drawing, PXHANDLE window, bool keepConnections);

    // The entity-added event while pasting: a new record copied from the next
    // list entry; returns its index, 0 when nothing was taken (the list is
    // used up, or the entity is not of the entry's kind: the entry waits for
    // the next copy).
    int takePasted(PXHANDLE entity, const DisplaySettings& settings);

    // A mouse release in the drawing window: the next copy takes the first
    // list entry again.
    void restartPaste();

private:
    void fillFromSelection(Collection<Tcopyitem>& list, PXHANDLE drawing) const;
    void reselect(PXHANDLE drawing);
    void markMoved(const Collection<Tcopyitem>& list);
    void rememberKeptEnds(bool keepConnections);
    void storeEndOffsets(PXHANDLE drawing);
    void followMovedAreas(PXHANDLE drawing);
    void putKeptEndsBack(PXHANDLE drawing);
    bool areaMoves(int index) const;

    Model& model_;
    Collection<Tcopyitem> kopieerlijst_;
    Collection<Tcopyitem> moveList_;
    int pasteCursor_ = 0;
    bool pasting_ = false;
    bool reselecting_ = false;
};

} // namespace ravelin
