// Finding entities under the cursor, inside a selection window and the
// object snap points near the cursor.
#pragma once

#include "engine.h"

#include <QPointF>
#include <QRectF>

#include <optional>
#include <vector>

namespace planix {

// The topmost shown entity whose outline passes within tolerance of the
// point (texts, pictures, block references and filled shapes also when
// the point lies inside); nullptr when none.
Entity* entity_at(Engine& engine, const Block* block, QPointF point, double tolerance);

// Window selection (crossing false): entities lying wholly inside; crossing
// selection: entities with any part inside. In stacking order.
std::vector<Entity*> entities_in(Engine& engine, const Block* block, const QRectF& area, bool crossing);

// The nearest end point, vertex, midpoint of a straight piece or crossing
// of two straight pieces within tolerance; entities marked PX_PROP_ENT_NOSNAP
// are passed over.
std::optional<QPointF> object_snap(Engine& engine, const Block* block, QPointF point, double tolerance);

}  // namespace planix
