// Entry points: the selection of a block, in the order of selecting.
#include "api_support.h"
#include "error_channel.h"

#include <iterator>

using namespace planix;

PXBOOL pxBlockSelectEnt(PXHANDLE block, PXHANDLE entity, PXBOOL select)
{
    return guarded(__func__, PXBOOL{0}, [&]() -> PXBOOL {
        Block* b = engine().block(block);
        if (!b) return PX_FALSE;
        bool changed = false;
        // Handle 0 stands for the whole selection of the block, and select is then ignored.
        if (entity == 0) {
            changed = b->drawing->clear_selection(b);
        } else {
            Entity* e = entity_of(b, entity);
            // An erased entity cannot be selected, but it can still be unselected.
            if (!e || (select && e->erased)) return PX_FALSE;
            changed = select ? b->drawing->select(e) : b->drawing->unselect(e);
        }
        // Raised only on a real change, so selecting an entity twice notifies once. The call still
        // returns PX_TRUE, which means the request was valid, not that something changed.
        if (changed) engine().raise_selection_changed(b, PX_SEL_PROGRAM);
        return PX_TRUE;
    });
}

PXBOOL pxBlockUnselect(PXHANDLE block)
{
    return guarded(__func__, PXBOOL{0}, [&]() -> PXBOOL {
        return pxBlockSelectEnt(block, 0, PX_FALSE);
    });
}

PXHANDLE pxBlockGetFirstSel(PXHANDLE block)
{
    return guarded(__func__, PXHANDLE{0}, [&]() -> PXHANDLE {
        Block* b = engine().block(block);
        if (!b || b->selection.empty()) return 0;
        return b->selection.front()->handle;
    });
}

PXHANDLE pxBlockGetNextSel(PXHANDLE block, PXHANDLE entity)
{
    return guarded(__func__, PXHANDLE{0}, [&]() -> PXHANDLE {
        Block* b = engine().block(block);
        Entity* e = entity_of(b, entity);
        if (!e || !e->selected) return 0;
        // The entity keeps its own position in the list, so no search is needed. That position
        // counts only while it is selected; a loop that unselects entities must fetch the next one
        // first.
        const auto next = std::next(e->selection_position);
        return next == b->selection.end() ? 0 : (*next)->handle;
    });
}
