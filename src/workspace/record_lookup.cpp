/*
 * Finds the record behind a drawing entity's id by scanning the model's collections in turn, each
 * from index 1, and stops at the first match.
 */
#include "record_lookup.h"

namespace ravelin {

EntityOwner entity_owner(const Model& model, int entityId)
{
    // No entity has an id of 0 or less, so record fields holding 0 never match.
    if (entityId <= 0)
        return {};
    for (int i = 1; i <= model.gebieden.count(); ++i) {
        const Tgebied& area = model.gebieden[i];
        if (area.deleted)
            continue;
        if (area.id == entityId)
            return {Owner::AreaOutline, i};
        if (area.textid == entityId)
            return {Owner::AreaLabel, i};
    }
    for (int i = 1; i <= model.verbindingen.count(); ++i) {
        const TVerbinding& connection = model.verbindingen[i];
        if (connection.deleted)
            continue;
        if (connection.viewid == entityId)
            return {Owner::ConnectionLine, i};
        // Both labels give the same kind and index; a caller that must know which one was hit
        // compares the ids itself.
        if (connection.textid == entityId || connection.textid2 == entityId)
            return {Owner::ConnectionLabel, i};
    }
    for (int i = 1; i <= model.teksten.count(); ++i)
        if (!model.teksten[i].deleted && model.teksten[i].id == entityId)
            return {Owner::FreeLabel, i};
    for (int i = 1; i <= model.figuren.count(); ++i)
        if (!model.figuren[i].deleted && model.figuren[i].refid == entityId)
            return {Owner::FloorPlan, i};
    return {};
}

} // namespace ravelin
