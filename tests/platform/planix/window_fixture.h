// A drawing window of 400 x 400 pixels in a parent widget, showing drawing
// units 0..100 in both directions: 4 pixels per unit, so a drawing point
// (x, y) is the pixel (4x, 400 - 4y). Real mouse and key events go to it.
#pragma once

#include "drawing_fixture.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

// The parent widget owns the widget that pxCreateWindow puts into it, while window and view are
// handles for the px calls. A test sends its input to widget and reads the outcome through
// picture() or the px property calls.
class WindowTest : public DrawingTest {
protected:
    static void SetUpTestSuite()
    {
        // QApplication keeps references to argc and argv, so they are static and outlive this
        // call.
        static int argc = 1;
        static char name[] = "planix_window_tests";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
    }

    void SetUp() override
    {
        DrawingTest::SetUp();
        parent = std::make_unique<QWidget>();
        parent->resize(400, 400);
        window = pxCreateWindow(parent.get(), 0, 0, 400, 400);
        // The parent has no other child yet, so the first child found is the widget of the new
        // window.
        widget = parent->findChild<QWidget*>();
        parent->show();
        view = pxPropGetHandle(drawing, PX_PROP_DRW_MODEL_VIEW);
        // The view is selected before the zoom, since a window without a view refuses to zoom.
        pxWndSelectView(window, view);
        pxWndZoomRect(window, 0, 0, 100, 100);
    }

    void TearDown() override
    {
        // Deletes the child widget as well, so widget must not be used after this.
        parent.reset();
        DrawingTest::TearDown();
    }

    static QPoint pixel(double x, double y)
    {
        // The casts drop the fraction: (10.3, 20.7) becomes pixel (41, 317). Column 400 and row
        // 400 lie just outside the picture, so x = 100 and y = 0 cannot be probed.
        return QPoint(static_cast<int>(x * 4), static_cast<int>(400 - y * 4));
    }

    QImage picture()
    {
        pxWndRedraw(window);
        return widget->grab().toImage();
    }

    QColor colour_at(double x, double y) { return picture().pixelColor(pixel(x, y)); }

    void click(double x, double y, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(widget, Qt::LeftButton, modifiers, pixel(x, y));
    }

    void drag(double x0, double y0, double x1, double y1, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mousePress(widget, Qt::LeftButton, modifiers, pixel(x0, y0));
        QTest::mouseMove(widget, pixel(x1, y1));
        QTest::mouseRelease(widget, Qt::LeftButton, modifiers, pixel(x1, y1));
    }

    void key(Qt::Key k) { QTest::keyClick(widget, k); }

    // Runs the command; the user's actions happen once its event loop runs.
    bool run_command(int command, const std::function<void()>& user)
    {
        // Queued before the command starts, because pxWndExeCommand comes back after the command
        // has ended. The user function has to end it, which the tests do with Escape.
        QTimer::singleShot(0, user);
        return pxWndExeCommand(window, command) != 0;
    }

    std::unique_ptr<QWidget> parent;
    PXHANDLE window = 0;
    PXHANDLE view = 0;
    QWidget* widget = nullptr;
};

// Events recorded by the handlers, in order.
struct EventLog {
    std::vector<PXHANDLE> added;
    std::vector<std::tuple<PXHANDLE, double, double>> moved;
    std::vector<std::pair<PXHANDLE, int>> properties;
    std::vector<std::tuple<PXHANDLE, int, double, double>> grips;
    int veto_added = 0;  // veto the entity-added event from this count on (0: never)

    void listen()
    {
        // The handlers capture nothing and reach the log through the user pointer, so the log must
        // stay at its address while events can come.
        pxOnEventAddEntity(
            [](void* user, PXHANDLE, PXHANDLE entity) {
                auto* log = static_cast<EventLog*>(user);
                log->added.push_back(entity);
                // The entity is logged before the veto is decided, so refused ones count too: with
                // veto_added = 2 the first addition passes and the second and later ones are
                // refused.
                if (log->veto_added && static_cast<int>(log->added.size()) >= log->veto_added)
                    pxEventReturnCode(1);
            },
            this);
        pxOnEventEntMove(
            [](void* user, PXHANDLE, PXHANDLE entity, double dx, double dy) {
                static_cast<EventLog*>(user)->moved.emplace_back(entity, dx, dy);
            },
            this);
        pxOnEventEntProp(
            [](void* user, PXHANDLE, PXHANDLE entity, int prop) {
                static_cast<EventLog*>(user)->properties.emplace_back(entity, prop);
            },
            this);
        pxOnEventGripMove(
            [](void* user, PXHANDLE, PXHANDLE entity, int grip, double x, double y) {
                static_cast<EventLog*>(user)->grips.emplace_back(entity, grip, x, y);
            },
            this);
    }
};
