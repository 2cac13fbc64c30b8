// Entry points: the drawing window.
#include "api_support.h"
#include "error_channel.h"
#include "drawing_window.h"

#include <QApplication>

using namespace planix;

namespace {

// The entry points below get their window here and must test for null before using it.
DrawingWindow* window_of(PXHANDLE window) { return DrawingWindow::from_handle(window); }

}  // namespace

PXHANDLE pxCreateWindow(void* parent, int x, int y, int width, int height)
{
    return guarded(__func__, PXHANDLE{0}, [&]() -> PXHANDLE {
        // Qt widgets need a QApplication. The cast gives null when there is no application object
        // or only a QCoreApplication, and then no window is created.
        if (!parent || !qobject_cast<QApplication*>(QCoreApplication::instance()) || width < 0 || height < 0)
            return 0;
        // The static_cast cannot check the type, so parent must have been a QWidget pointer when
        // it became void*.
        auto* window = new DrawingWindow(static_cast<QWidget*>(parent));
        window->setGeometry(x, y, width, height);
        // Qt keeps a child hidden when it is added to a parent that is already visible, so it must
        // be shown explicitly.
        window->show();
        return window->handle();
    });
}

PXBOOL pxWndSelectView(PXHANDLE window, PXHANDLE view)
{
    return guarded(__func__, PXBOOL{0}, [&]() -> PXBOOL {
        DrawingWindow* w = window_of(window);
        return w && w->select_view(view);
    });
}

PXBOOL pxWndResize(PXHANDLE window, int width, int height)
{
    return guarded(__func__, PXBOOL{0}, [&]() -> PXBOOL {
        DrawingWindow* w = window_of(window);
        // Negative sizes are refused as in pxCreateWindow, while 0 is accepted.
        if (!w || width < 0 || height < 0) return PX_FALSE;
        w->resize(width, height);
        return PX_TRUE;
    });
}

PXBOOL pxGetClientSize(PXHANDLE window, int* width, int* height)
{
    return guarded(__func__, PXBOOL{0}, [&]() -> PXBOOL {
        DrawingWindow* w = window_of(window);
        if (!w) return PX_FALSE;
        // Either pointer may be null when the caller wants only one of the sizes. On an unknown
        // window neither is written.
        if (width) *width = w->width();
        if (height) *height = w->height();
        return PX_TRUE;
    });
}

PXBOOL pxWndRedraw(PXHANDLE window)
{
    return guarded(__func__, PXBOOL{0}, [&]() -> PXBOOL {
        DrawingWindow* w = window_of(window);
        if (!w) return PX_FALSE;
        w->redraw();
        return PX_TRUE;
    });
}

PXBOOL pxWndSetFocus(PXHANDLE window)
{
    return guarded(__func__, PXBOOL{0}, [&]() -> PXBOOL {
        DrawingWindow* w = window_of(window);
        if (!w) return PX_FALSE;
        w->setFocus();
        return PX_TRUE;
    });
}

PXBOOL pxWndZoomRect(PXHANDLE window, double x0, double y0, double x1, double y1)
{
    return guarded(__func__, PXBOOL{0}, [&]() -> PXBOOL {
        DrawingWindow* w = window_of(window);
        if (!w || !all_finite({x0, y0, x1, y1})) return PX_FALSE;
        // The rectangle is built from two corners and not normalised: (10, 20) and (40, 60) give
        // width 30 and height 40, but swapped corners give negative sizes. PX_FALSE can also come
        // from zoom_to itself.
        return w->zoom_to(QRectF(QPointF(x0, y0), QPointF(x1, y1))) ? PX_TRUE : PX_FALSE;
    });
}

PXHANDLE pxWndGetEntByPoint(PXHANDLE window, double x, double y)
{
    return guarded(__func__, PXHANDLE{0}, [&]() -> PXHANDLE {
        DrawingWindow* w = window_of(window);
        if (!w || !all_finite({x, y})) return 0;
        Entity* e = w->entity_at_point(QPointF(x, y));
        // 0 means that no entity was found, but also that the window is unknown or the point is
        // not finite.
        return e ? e->handle : 0;
    });
}

PXBOOL pxWndExeCommand(PXHANDLE window, int command)
{
    return guarded(__func__, PXBOOL{0}, [&]() -> PXBOOL {
        DrawingWindow* w = window_of(window);
        // The window is tested first, so with an unknown handle the command does not run.
        return w && w->execute(command);
    });
}
