// The built-in commands of the drawing window: line, polyline, rectangle,
// copy, move and zoom to the whole drawing. A command runs in a nested event
// loop until the user ends it: Esc, Enter or a right click.
#include "drawing_window.h"

#include "entity_edit.h"

#include <QPainter>

#include <cmath>

namespace planix {

// Returns only once the command has ended, because loop.exec() goes on handling events in the
// meantime. Zooming to the whole drawing needs no picks, so it runs at once and never sets
// command_.
bool DrawingWindow::execute(int command)
{
    if (command_ || !view()) return false;
    switch (command) {
    case command_zoom_all: zoom_all(); return true;
    case command_line:
    case command_polyline:
    case command_rect: break;
    case command_copy:
    case command_move:
        if (block()->selection.empty()) return true;  // nothing to copy or move
        break;
    default: return false;
    }
    command_ = command;
    points_.clear();
    setFocus();
    // The window can be deleted while the loop runs, so alive is tested before the member loop_ is
    // written. loop_ points into this stack frame and has to be cleared before the frame goes.
    QPointer<DrawingWindow> alive(this);
    QEventLoop loop;
    loop_ = &loop;
    loop.exec();
    if (alive) loop_ = nullptr;
    return true;
}

void DrawingWindow::end_command()
{
    command_ = 0;
    points_.clear();
    // quit() only tells the loop to stop; the redraw below still runs before control returns to
    // execute().
    if (loop_) loop_->quit();
    redraw();
}

// A null entity leaves the command running. A veto ends it; otherwise it stays active and the next
// click begins another shape.
void DrawingWindow::add_and_announce(Entity* entity)
{
    if (!entity) return;
    QPointer<DrawingWindow> alive(this);
    const bool vetoed = announce_new_entity(Engine::instance(), entity);
    if (!alive) return;
    if (vetoed) end_command();
    redraw();
}

void DrawingWindow::command_click(QPointF point)
{
    Engine& engine = Engine::instance();
    const double close_distance = pick_distance();
    switch (command_) {
    case command_line:
        if (points_.empty()) {
            points_.push_back(point);
        } else if (point != points_[0]) {
            // The start is copied out and points_ emptied before handlers run and the window
            // repaints, so the finished line is no longer pending. The next line needs a new first
            // click.
            const QPointF from = points_[0];
            points_.clear();
            add_and_announce(new_line(engine, block(), from, point));
        }
        break;
    case command_rect:
        if (points_.empty()) {
            // A rectangle needs width and height: after a corner at (0, 0), a click at (5, 0) is
            // ignored and the corner stays.
            points_.push_back(point);
        } else if (point.x() != points_[0].x() && point.y() != points_[0].y()) {
            const QPointF corner = points_[0];
            points_.clear();
            add_and_announce(new_rect(engine, block(), corner, point));
        }
        break;
    case command_polyline: {
        // With vertices (0, 0), (10, 0), (10, 10) and a pick distance of 0.5, a click at (0.3, 0)
        // closes the triangle. With only two vertices the same click adds a third one.
        const bool on_first = points_.size() >= 3 && std::hypot(point.x() - points_[0].x(), point.y() - points_[0].y()) <= close_distance;
        if (on_first)
            finish_polyline();
        else if (points_.empty() || point != points_.back())
            points_.push_back(point);
        break;
    }
    case command_copy:
    case command_move:
        if (points_.empty())
            points_.push_back(point);
        else
            copy_or_move_selection(point - points_[0]);
        break;
    default: break;
    }
    refresh_overlay();
}

// A polyline with three or more vertices is kept and closed; with fewer, end_command() drops the
// points, as it does a half-picked line or rectangle.
void DrawingWindow::command_finish()
{
    if (command_ == command_polyline && points_.size() >= 3) {
        QPointer<DrawingWindow> alive(this);
        finish_polyline();
        if (!alive) return;
    }
    // A veto on the new polyline has already ended the command, leaving command_ at 0.
    if (command_) end_command();
}

void DrawingWindow::finish_polyline()
{
    // Closed by the first vertex: that point is not added a second time.
    const std::vector<QPointF> points = std::exchange(points_, {});
    add_and_announce(new_polyline(Engine::instance(), block(), points, true));
}

void DrawingWindow::copy_or_move_selection(QPointF offset)
{
    Engine& engine = Engine::instance();
    // Handlers may change the selection or delete entities during the loop, so it walks a copy of
    // handles and looks each one up again.
    std::vector<PXHANDLE> handles;
    for (Entity* e : block()->selection) handles.push_back(e->handle);
    const bool copying = command_ == command_copy;
    QPointer<DrawingWindow> alive(this);
    for (PXHANDLE h : handles) {
        Entity* e = engine.entity(h);
        if (!e || e->erased) continue;
        bool vetoed = false;
        if (copying) {
            vetoed = announce_new_entity(engine, copy_entity(engine, e, offset));
        } else {
            displace_entity(engine, e, offset);
            vetoed = engine.events.deliver(engine.events.ent_move, e->drawing->handle, h, offset.x(), offset.y());
        }
        if (!alive) return;
        // A veto stops the remaining entities; those handled earlier stay copied or moved.
        if (vetoed) break;
    }
    end_command();
}

void DrawingWindow::draw_command_preview(QPainter& painter, Renderer& renderer)
{
    if (!cursor_) return;
    const QPointF at = pick_point(*cursor_);
    QPen pen(drawing_colour(PX_PROP_DRW_CURSOR_COLOR, QColor(255, 255, 255)), 1, Qt::DashLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    if (points_.empty()) return;
    switch (command_) {
    case command_line: painter.drawLine(to_pixel(points_[0]), to_pixel(at)); break;
    // The second corner may lie left of or above the first: pixels (30, 40) to (10, 20) give a
    // width of -20, which normalized() turns into a 20 by 20 rectangle at (10, 20).
    case command_rect: painter.drawRect(QRectF(to_pixel(points_[0]), to_pixel(at)).normalized()); break;
    case command_polyline: {
        QPolygonF pixels;
        for (const QPointF& p : points_) pixels << to_pixel(p);
        pixels << to_pixel(at);
        painter.drawPolyline(pixels);
        break;
    }
    case command_copy:
    case command_move:
        painter.drawLine(to_pixel(points_[0]), to_pixel(at));
        // The outline offset is in drawing units, unlike the line above, which is converted to
        // pixels.
        for (Entity* e : block()->selection) renderer.draw_outline(e, pen, at - points_[0]);
        break;
    default: break;
    }
}

}  // namespace planix
