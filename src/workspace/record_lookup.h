#pragma once

#include "model/model.h"

namespace ravelin {

// Which records a drawing entity can belong to.
enum class Owner {
    None,
    AreaOutline,     // `Tgebied::id`
    AreaLabel,       // `Tgebied::textid`
    ConnectionLine,  // `TVerbinding::viewid`
    ConnectionLabel, // `TVerbinding::textid`, `textid2`
    FreeLabel,       // `Ttekst::id`
    FloorPlan,       // `Tfiguur::refid`
};

struct EntityOwner {
    Owner kind = Owner::None;
    int index = 0; // the record's index in its collection; 0 with Owner::None

    bool isArea() const { return kind == Owner::AreaOutline || kind == Owner::AreaLabel; }
    bool isConnection() const { return kind == Owner::ConnectionLine || kind == Owner::ConnectionLabel; }
};

// The index of the first record whose entity id (`field`) is `id`; 0 when
// none. Deleted records count: an erased entity that comes back must find
// its record again.
template <class Record>
int record_with_id(const Collection<Record>& records, int Record::*field, int id)
{
    if (id <= 0)
        return 0;
    for (int i = 1; i <= records.count(); ++i)
        if (records[i].*field == id)
            return i;
    return 0;
}

// The record that the entity with id `entityId` shows, looked for among the
// records that are not deleted (a deleted record's label may by now be
// handed to another owner): area outlines and labels first, then
// connection lines and labels, free labels and floor plans.
EntityOwner entity_owner(const Model& model, int entityId);

} // namespace ravelin
