#pragma once

#include <planix.h>

namespace ravelin {

// The model-space block of a drawing, where the model's entities live.
inline PXHANDLE model_space(PXHANDLE drawing)
{
    return pxPropGetHandle(drawing, PX_PROP_DRW_MODEL_BLOCK);
}

// The entity with that id, erased or not; 0 for an id of 0 or less (a
// record without entity) or an entity that is gone.
inline PXHANDLE entity_by_id(PXHANDLE drawing, int id)
{
    return id > 0 ? pxDrwGetEntByID(drawing, id) : 0;
}

} // namespace ravelin
