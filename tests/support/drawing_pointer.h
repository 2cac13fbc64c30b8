#pragma once

// Where a drawing point (drawing units) lies in a drawing window, and the
// mouse used there: the view's rectangle is fitted into the window, centred,
// with y upwards.

#include <QPoint>
#include <QTest>
#include <QWidget>

#include <algorithm>

#include <planix.h>

namespace ravelin {

class DrawingPointer {
public:
    // `window`: the drawing window's widget; `view`: the view it shows.
    DrawingPointer(QWidget* window, PXHANDLE view) : window_(window), view_(view) {}

    // Pixels per drawing unit.
    double scale() const
    {
        return std::min(window_->width() / (x1() - x0()), window_->height() / (y1() - y0()));
    }

    QPoint pixel(double x, double y) const
    {
        const double left = (window_->width() - scale() * (x1() - x0())) / 2;
        const double top = (window_->height() - scale() * (y1() - y0())) / 2;
        return QPoint(static_cast<int>(left + (x - x0()) * scale()), static_cast<int>(top + (y1() - y) * scale()));
    }

    void click(double x, double y, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::mouseClick(window_, Qt::LeftButton, modifiers, pixel(x, y));
    }

    // A drag with the left button: from left to right a window, from right
    // to left a crossing selection.
    void drag(double x0, double y0, double x1, double y1) const
    {
        QTest::mousePress(window_, Qt::LeftButton, Qt::NoModifier, pixel(x0, y0));
        QTest::mouseMove(window_, pixel(x1, y1));
        QTest::mouseRelease(window_, Qt::LeftButton, Qt::NoModifier, pixel(x1, y1));
    }

private:
    double x0() const { return pxPropGetFloat(view_, PX_PROP_VIEW_X0); }
    double y0() const { return pxPropGetFloat(view_, PX_PROP_VIEW_Y0); }
    double x1() const { return pxPropGetFloat(view_, PX_PROP_VIEW_X1); }
    double y1() const { return pxPropGetFloat(view_, PX_PROP_VIEW_Y1); }

    QWidget* window_;
    PXHANDLE view_;
};

} // namespace ravelin
