// Changes the drawing window makes to entities: new entities of the drawing
// commands, copies, moves and grip edits, each with its events.
#pragma once

#include "engine.h"

#include <QPointF>

#include <vector>

namespace planix {

// Raises the entity-added event for an entity made by the window; true when
// a handler vetoed it (the command then stops).
bool announce_new_entity(Engine& engine, Entity* entity);

Entity* new_line(Engine& engine, Block* block, QPointF from, QPointF to);
Entity* new_rect(Engine& engine, Block* block, QPointF corner, QPointF opposite);
Entity* new_polyline(Engine& engine, Block* block, const std::vector<QPointF>& points, bool closed);

// A copy in the same block, displaced; not yet announced.
Entity* copy_entity(Engine& engine, Entity* source, QPointF offset);
// Shifts every position of the entity; raises no event.
void displace_entity(Engine& engine, Entity* entity, QPointF offset);

// The grips of an entity, by grip number: line ends, polyline vertices,
// rectangle corners, a text's insertion point. Other kinds have none.
std::vector<QPointF> entity_grips(Engine& engine, Entity* entity);
// Puts grip number grip at the point and raises the grip-moved event and,
// by kind, the entity-moved event (polylines and rectangles, with the grip's
// displacement) or the entity-property event (texts, PX_PROP_TEXTB_POS).
void move_grip(Engine& engine, Entity* entity, int grip, QPointF to);

}  // namespace planix
