#pragma once

// Engine entities from DXF entities, with their common properties.

#include "plugins/dxf/build_context.h"
#include "plugins/dxf/dxf_entities.h"

#include "planix.h"

namespace kestrel {

// Builds one entity into an engine block; nothing for the kinds the engine
// does not take (3DFACE, VIEWPORT, meshes) and when the engine refuses it.
void build_entity(const CDxfEntity& entity, BuildContext& context, PXHANDLE block);

} // namespace kestrel
