// Entry points: the views of a drawing (visible rectangle, grid).
#include "api_support.h"
#include "error_channel.h"
#include "extents.h"

using namespace planix;

PXBOOL pxViewSetRect(PXHANDLE view, double x0, double y0, double x1, double y1)
{
    return guarded(__func__, PXBOOL{0}, [&]() -> PXBOOL {
        // The cast relies on table_object being asked for PX_OBJ_VIEW; a null result stays null.
        auto* v = static_cast<View*>(engine().table_object(view, PX_OBJ_VIEW));
        if (!v || !all_finite({x0, y0, x1, y1})) return PX_FALSE;
        // Four zeros ask for the extents of the view's block. Only exact zeros do so: 0, 0, 0, 1
        // is taken as a rectangle.
        if (x0 == 0 && y0 == 0 && x1 == 0 && y1 == 0) {
            const auto box = block_extents(engine(), v->block);
            if (!box) return PX_TRUE;  // nothing to show: the view stays
            x0 = box->x0, y0 = box->y0, x1 = box->x1, y1 = box->y1;
        }
        // The corners are stored as given, without sorting x0 and x1 or y0 and y1.
        v->props.put_all({{PX_PROP_VIEW_X0, x0}, {PX_PROP_VIEW_Y0, y0}, {PX_PROP_VIEW_X1, x1}, {PX_PROP_VIEW_Y1, y1}});
        return PX_TRUE;
    });
}

PXBOOL pxViewSetGrid(PXHANDLE view, double x0, double y0, double dx, double dy)
{
    return guarded(__func__, PXBOOL{0}, [&]() -> PXBOOL {
        auto* v = static_cast<View*>(engine().table_object(view, PX_OBJ_VIEW));
        // Finiteness is tested first because NaN <= 0 is false, so a NaN spacing would pass the
        // sign tests.
        if (!v || !all_finite({x0, y0, dx, dy}) || dx <= 0 || dy <= 0) return PX_FALSE;
        v->props.put_all({{PX_PROP_VIEW_GRID_X0, x0},
                          {PX_PROP_VIEW_GRID_Y0, y0},
                          {PX_PROP_VIEW_GRID_DX, dx},
                          {PX_PROP_VIEW_GRID_DY, dy}});
        return PX_TRUE;
    });
}
