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

// The record that the entity with id `entityId` shows, looked for among the
// records that are not deleted (a deleted record's label may by now be
// handed to another owner): area outlines and labels first, then
// connection lines and labels, free labels and floor plans.
EntityOwner entity_owner(const Model& model, int entityId);

} // namespace ravelin
