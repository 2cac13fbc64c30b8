/*
 * Shows one view of a drawing in a widget and turns mouse and keys into selections, grip moves,
 * panning, zooming and command input. The drawing with its selection is painted into a kept
 * picture, scene_, and the cursor lines, drag box and command preview go over it; redraw asks for
 * both, refresh_overlay for the overlay alone. screen_transform links pixels and drawing units for
 * painting and picking alike. Button, move and key events go first to the registered handlers,
 * which may veto them, and drag_ carries an action from press to release.
 */
#include "drawing_window.h"

#include "colour_properties.h"
#include "entity_edit.h"
#include "extents.h"
#include "file_menu.h"
#include "picking.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace planix {

namespace {

constexpr double pick_pixels = 5;
constexpr double snap_pixels = 10;
constexpr double grip_pixels = 4;  // half the grip square
constexpr double drag_pixels = 3;  // a press that moves less is a click
constexpr double wheel_step = 1.25;
const QRectF default_area(QPointF(-100, -100), QPointF(100, 100));

int button_number(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 3;
    default: return 0;
    }
}

// A property that is missing or not a number reads as 0.
double view_number(Engine& engine, View* view, int prop)
{
    const auto value = get_object_property(engine, view, prop);
    return value ? value_as_float(*value).value_or(0) : 0;
}

// Every window of the process, for repainting the views of a drawing.
std::vector<DrawingWindow*>& all_windows()
{
    static std::vector<DrawingWindow*> windows;
    return windows;
}

}  // namespace

DrawingWindow::DrawingWindow(QWidget* parent) : QWidget(parent)
{
    record_.handle_kind = HandleKind::Window;
    record_.window = this;
    Engine::instance().registry.add(&record_);
    // Moves must arrive with no button held too, or the cursor lines of a command would not follow
    // the mouse.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::CrossCursor);
    // Qt then does not clear the window before a paint, so paintEvent has to cover every pixel
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    all_windows().push_back(this);
    // Each new window sets the same callback again. It captures no window and goes through the
    // list instead, so it stays valid when the window that set it is gone.
    Engine::instance().views_changed = [](PXHANDLE drawing) {
        for (DrawingWindow* window : all_windows())
            if (window->drawing() && window->drawing()->handle == drawing) window->redraw();
    };
}

DrawingWindow::~DrawingWindow()
{
    if (loop_) loop_->quit();
    // Leaving the list keeps views_changed from calling a destroyed window.
    std::erase(all_windows(), this);
    Engine::instance().registry.remove(record_.handle);
}

DrawingWindow* DrawingWindow::from_handle(PXHANDLE handle)
{
    auto* record = Engine::instance().registry.find_as<Record>(handle, HandleKind::Window);
    return record ? record->window : nullptr;
}

View* DrawingWindow::view() const
{
    // The window keeps a handle and looks the view up at each use, so callers must expect nullptr,
    // also after a handler has run.
    return static_cast<View*>(Engine::instance().table_object(view_, PX_OBJ_VIEW));
}

Block* DrawingWindow::block() const
{
    View* v = view();
    return v ? v->block : nullptr;
}

Drawing* DrawingWindow::drawing() const
{
    View* v = view();
    return v ? v->drawing : nullptr;
}

bool DrawingWindow::select_view(PXHANDLE view)
{
    if (!Engine::instance().table_object(view, PX_OBJ_VIEW)) return false;
    view_ = view;
    redraw();
    return true;
}

void DrawingWindow::redraw()
{
    overlay_only_ = false;
    update();
}

void DrawingWindow::refresh_overlay()
{
    overlay_only_ = true;
    update();
}

QRectF DrawingWindow::view_area() const
{
    View* v = view();
    if (!v) return default_area;
    Engine& engine = Engine::instance();
    const QRectF area = QRectF(QPointF(view_number(engine, v, PX_PROP_VIEW_X0), view_number(engine, v, PX_PROP_VIEW_Y0)),
                               QPointF(view_number(engine, v, PX_PROP_VIEW_X1), view_number(engine, v, PX_PROP_VIEW_Y1)))
                            .normalized();
    // An area flat in one direction is still usable, as screen_transform then scales by the other
    // side; only an area without any extent gives way to the default.
    return area.width() > 0 || area.height() > 0 ? area : default_area;
}

void DrawingWindow::store_view_area(const QRectF& area)
{
    if (View* v = view()) {
        // In a normalized QRectF top is the smaller y, which in the drawing is the lower edge, so
        // Y0 stays below Y1.
        v->props.put(PX_PROP_VIEW_X0, area.left());
        v->props.put(PX_PROP_VIEW_Y0, area.top());
        v->props.put(PX_PROP_VIEW_X1, area.right());
        v->props.put(PX_PROP_VIEW_Y1, area.bottom());
    }
}

QTransform DrawingWindow::screen_transform() const
{
    // The view's area fits the window, centred, the y axis upwards.
    const QRectF area = view_area();
    // At least one pixel each way, as a scale of 0 could not be inverted by to_drawing.
    const double w = std::max(1, width()), h = std::max(1, height());
    // The smaller scale lets the whole area fit. The default area of 200 by 200 in a window of 800
    // by 600 gives min(4, 3) = 3; its centre lands on pixel (400, 300) and the point (100, 100) on
    // (700, 0). A side of no length is left out by its infinite scale.
    const double scale = std::min(area.width() > 0 ? w / area.width() : HUGE_VAL,
                                  area.height() > 0 ? h / area.height() : HUGE_VAL);
    const QPointF c = area.center();
    return QTransform(scale, 0, 0, -scale, w / 2 - c.x() * scale, h / 2 + c.y() * scale);
}

QPointF DrawingWindow::to_drawing(QPointF pixel) const { return screen_transform().inverted().map(pixel); }

QPointF DrawingWindow::to_pixel(QPointF point) const { return screen_transform().map(point); }

// m11 is the scale in pixels per unit, so at scale 2 the 5 pixels are 2.5 units.
double DrawingWindow::pick_distance() const { return pick_pixels / screen_transform().m11(); }

bool DrawingWindow::zoom_to(const QRectF& area)
{
    const QRectF normal = area.normalized();
    if (!view() || normal.width() <= 0 || normal.height() <= 0) return false;
    store_view_area(normal);
    redraw();
    return true;
}

void DrawingWindow::zoom_all()
{
    const Block* b = block();
    const auto box = b ? block_extents(Engine::instance(), b) : std::nullopt;
    if (!box) return;
    QRectF area(QPointF(box->x0, box->y0), QPointF(box->x1, box->y1));
    // Two per cent of the longer side: a box of 100 by 50 grows by 2 on each side to 104 by 54.
    // The small minimum gives a single point or a level line some area, as zoom_to refuses a side
    // of zero.
    const double margin = std::max(0.02 * std::max(area.width(), area.height()), 1e-6);
    zoom_to(area.adjusted(-margin, -margin, margin, margin));
}

Entity* DrawingWindow::entity_at_point(QPointF point)
{
    const Block* b = block();
    return b ? entity_at(Engine::instance(), b, point, pick_distance()) : nullptr;
}

QColor DrawingWindow::drawing_colour(int prop, QColor fallback) const
{
    Drawing* d = drawing();
    const auto stored = d ? get_drawing_property(d, prop) : std::nullopt;
    const auto* text = stored ? std::get_if<std::string>(&*stored) : nullptr;
    const auto colour = text ? parse_colour(*text) : std::nullopt;
    // A window colour has no layer or block to take its colour from, so such a setting falls back
    // like a missing or unreadable one.
    return colour && is_plain_colour(*colour) ? colour_of(colour_rgb(*colour, 0)) : fallback;
}

// ---- Painting ---------------------------------------------------------------

void DrawingWindow::paintEvent(QPaintEvent*)
{
    // The kept picture is usable only at the present size and pixel ratio; moving the window to a
    // screen with another scale makes it anew.
    if (!overlay_only_ || scene_.deviceIndependentSize() != QSizeF(size())
        || scene_.devicePixelRatio() != devicePixelRatioF())
        render_scene();
    overlay_only_ = false;
    QPainter painter(this);
    // A picture shifted by panning leaves strips of the window bare, which would otherwise keep
    // old pixels.
    if (!pan_shift_.isNull()) painter.fillRect(rect(), scene_background_);
    painter.drawImage(pan_shift_, scene_);
    draw_overlay(painter);
}

void DrawingWindow::resizeEvent(QResizeEvent*) { redraw(); }

void DrawingWindow::render_scene()
{
    Engine& engine = Engine::instance();
    View* v = view();
    const QColor background =
        v ? colour_of(static_cast<uint32_t>(view_number(engine, v, PX_PROP_VIEW_BKCOLOR))) : QColor(Qt::black);
    // One picture pixel per screen pixel, so that a scaled screen (200 %)
    // shows the drawing sharp; the painter still works in window pixels.
    const qreal ratio = devicePixelRatioF();
    scene_ = QImage(size() * ratio, QImage::Format_RGB32);
    scene_.setDevicePixelRatio(ratio);
    scene_.fill(background);
    scene_background_ = background;
    // The new picture already shows the panned area, so keeping the shift would move it twice.
    pan_shift_ = QPointF();
    if (!v) return;
    QPainter painter(&scene_);
    const QTransform transform = screen_transform();
    // The window's rectangle in drawing units; mapRect also puts top and bottom in order after the
    // flip of the y axis.
    const QRectF visible = transform.inverted().mapRect(QRectF(rect()));
    if (grid_visible) draw_grid(painter);
    Renderer renderer(engine, painter, fonts_, transform, visible, background);
    renderer.draw_block(v->block);
    // The selection is part of the kept picture, so a change of selection needs redraw, not just
    // refresh_overlay.
    draw_selection(painter, renderer);
}

void DrawingWindow::draw_grid(QPainter& painter)
{
    Engine& engine = Engine::instance();
    View* v = view();
    const double dx = view_number(engine, v, PX_PROP_VIEW_GRID_DX), dy = view_number(engine, v, PX_PROP_VIEW_GRID_DY);
    const double scale = screen_transform().m11();
    // A spacing of 10 units at scale 0.3 is 3 pixels and is not drawn. Refusing spacings of 0 or
    // less also keeps the loops below from running forever.
    if (dx <= 0 || dy <= 0 || dx * scale < 4 || dy * scale < 4) return;  // too dense to help
    const double x0 = view_number(engine, v, PX_PROP_VIEW_GRID_X0), y0 = view_number(engine, v, PX_PROP_VIEW_GRID_Y0);
    const QRectF visible = screen_transform().inverted().mapRect(QRectF(rect()));
    painter.setPen(QColor(128, 128, 128));
    // Starts at the first grid line inside the window: with origin 0, spacing 10 and a left edge
    // at -23, ceil(-2.3) is -2 and the first line is at -20.
    for (double x = x0 + std::ceil((visible.left() - x0) / dx) * dx; x <= visible.right(); x += dx)
        for (double y = y0 + std::ceil((visible.top() - y0) / dy) * dy; y <= visible.bottom(); y += dy)
            painter.drawPoint(to_pixel(QPointF(x, y)));
}

void DrawingWindow::draw_selection(QPainter& painter, Renderer& renderer)
{
    QPen highlight(drawing_colour(PX_PROP_DRW_HIGHLIGHT_COLOR, QColor(255, 255, 0)), 1, Qt::DashLine);
    const QColor grip = drawing_colour(PX_PROP_DRW_GRIP_COLOR, QColor(0, 0, 255));
    for (Entity* e : block()->selection) {
        renderer.draw_outline(e, highlight);
        for (const QPointF& g : entity_grips(Engine::instance(), e)) {
            const QPointF p = to_pixel(g);
            // The square is 2 * 4 + 1 = 9 pixels wide, with the grip in its middle pixel.
            painter.fillRect(QRectF(p - QPointF(grip_pixels, grip_pixels), QSizeF(2 * grip_pixels + 1, 2 * grip_pixels + 1)), grip);
        }
    }
}

void DrawingWindow::draw_overlay(QPainter& painter)
{
    const QColor cursor_colour = drawing_colour(PX_PROP_DRW_CURSOR_COLOR, QColor(255, 255, 255));
    if (drag_ == Drag::Select && cursor_) {
        // Left to right: window (solid); right to left: crossing (dashed).
        const bool crossing = cursor_->x() < drag_start_.x();
        painter.setPen(QPen(cursor_colour, 1, crossing ? Qt::DashLine : Qt::SolidLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(drag_start_, *cursor_).normalized());
    }
    if (drag_ == Drag::Grip && cursor_) {
        painter.setPen(QPen(cursor_colour, 1, Qt::DashLine));
        // The line ends at the snapped point, where a release would put the grip.
        painter.drawLine(drag_start_, to_pixel(pick_point(*cursor_)));
    }
    if (command_ && view()) {
        const QTransform transform = screen_transform();
        Renderer renderer(Engine::instance(), painter, fonts_, transform,
                          transform.inverted().mapRect(QRectF(rect())), Qt::black);
        draw_command_preview(painter, renderer);
    }
    if (command_ && cursor_) {
        painter.setPen(QPen(cursor_colour, 1));
        painter.drawLine(QPointF(0, cursor_->y()), QPointF(width(), cursor_->y()));
        painter.drawLine(QPointF(cursor_->x(), 0), QPointF(cursor_->x(), height()));
    }
}

// ---- Points -------------------------------------------------------------------

std::optional<QPointF> DrawingWindow::reference_point() const
{
    // The last point of a command comes before a dragged grip; with neither there is nothing for
    // ortho to align with.
    if (!points_.empty()) return points_.back();
    if (drag_ == Drag::Grip) return to_drawing(drag_start_);
    return std::nullopt;
}

QPointF DrawingWindow::pick_point(QPointF pixel) const
{
    Engine& engine = Engine::instance();
    QPointF point = to_drawing(pixel);
    const double per_pixel = 1 / screen_transform().m11();
    // An object snap wins outright: its exact point is returned, and neither ortho nor the grid
    // moves it.
    if (snap_objects && block())
        if (auto snapped = object_snap(engine, block(), point, snap_pixels * per_pixel)) return *snapped;
    if (const auto from = reference_point(); ortho && from) {
        const QPointF d = point - *from;
        // The longer direction is kept: from (10, 10), a point at (25, 14) becomes (25, 10).
        point = std::fabs(d.x()) >= std::fabs(d.y()) ? QPointF(point.x(), from->y()) : QPointF(from->x(), point.y());
    }
    if (snap_grid && view()) {
        const double dx = view_number(engine, view(), PX_PROP_VIEW_GRID_DX), dy = view_number(engine, view(), PX_PROP_VIEW_GRID_DY);
        const double x0 = view_number(engine, view(), PX_PROP_VIEW_GRID_X0), y0 = view_number(engine, view(), PX_PROP_VIEW_GRID_Y0);
        // Rounds to the nearest grid line: with origin 0 and spacing 5, 12.4 becomes 10 and 12.6
        // becomes 15. A spacing of 0 leaves that coordinate free.
        if (dx > 0) point.setX(x0 + std::round((point.x() - x0) / dx) * dx);
        if (dy > 0) point.setY(y0 + std::round((point.y() - y0) / dy) * dy);
    }
    return point;
}

// ---- Mouse and keys -------------------------------------------------------------

bool DrawingWindow::handlers_veto(const Registration<PXEVENT_MOUSE>& registration, QMouseEvent* event)
{
    // Handlers get the plain drawing point under the mouse, before any snapping, and button 0 for
    // a move.
    const QPointF p = to_drawing(event->position());
    const Qt::MouseButton button = event->type() == QEvent::MouseMove ? Qt::NoButton : event->button();
    return Engine::instance().events.deliver(registration, handle(), button_number(button),
                                             static_cast<int>(event->modifiers()), p.x(), p.y());
}

void DrawingWindow::mousePressEvent(QMouseEvent* event)
{
    // A handler may destroy this window, so no member is touched after the call until alive has
    // been checked. The view is looked up afterwards, as a handler may also have removed it.
    QPointer<DrawingWindow> alive(this);
    const bool vetoed = handlers_veto(Engine::instance().events.mouse_down, event);
    if (!alive || vetoed || !view()) return;
    cursor_ = event->position();
    if (event->button() == Qt::MiddleButton) {
        drag_ = Drag::Pan;
        pan_last_ = event->position();
    } else if (event->button() == Qt::LeftButton) {
        if (command_)
            command_click(pick_point(event->position()));
        else
            press_without_command(event);
    } else if (event->button() == Qt::RightButton) {
        if (command_)
            command_finish();
        else
            show_file_menu(event->globalPosition().toPoint());
    }
}

void DrawingWindow::press_without_command(QMouseEvent* event)
{
    drag_start_ = event->position();
    // Grips lie on top of the drawing, so they are tried before a selection begins.
    if (const auto grip = grip_at(event->position())) {
        drag_ = Drag::Grip;
        // The handle is kept and not the pointer, because the entity may be gone by the time the
        // button is released.
        grip_ = {grip->first->handle, grip->second};
        // The drag starts at the grip itself, not at the pixel pressed, so that ortho and the drag
        // line start from the exact grip.
        drag_start_ = to_pixel(entity_grips(Engine::instance(), grip->first)[static_cast<size_t>(grip->second)]);
        return;
    }
    drag_ = Drag::Select;
}

std::optional<std::pair<Entity*, int>> DrawingWindow::grip_at(QPointF pixel)
{
    const Block* b = block();
    if (!b) return std::nullopt;
    for (Entity* e : b->selection) {
        const auto grips = entity_grips(Engine::instance(), e);
        for (size_t i = 0; i < grips.size(); ++i) {
            const QPointF d = to_pixel(grips[i]) - pixel;
            // One pixel more than the painted square counts on each side. Where grips overlap, the
            // entity selected first is taken.
            if (std::fabs(d.x()) <= grip_pixels + 1 && std::fabs(d.y()) <= grip_pixels + 1)
                return std::pair{e, static_cast<int>(i)};
        }
    }
    return std::nullopt;
}

void DrawingWindow::mouseMoveEvent(QMouseEvent* event)
{
    QPointer<DrawingWindow> alive(this);
    const bool vetoed = handlers_veto(Engine::instance().events.mouse_move, event);
    if (!alive || vetoed) return;
    cursor_ = event->position();
    if (drag_ == Drag::Pan) {
        // The area moves against the hand: at scale 2, a move of 10 pixels to the right shifts it
        // 5 units to the left. This is worked out before pan_last_ and the stored area change, as
        // both enter into it.
        const QPointF moved = to_drawing(pan_last_) - to_drawing(event->position());
        pan_shift_ += event->position() - pan_last_;
        pan_last_ = event->position();
        // Stores the whole visible rectangle, which has the window's proportions, so the scale
        // stays the same while panning.
        store_view_area(screen_transform().inverted().mapRect(QRectF(rect())).translated(moved));
        // The kept picture follows the hand; the drawing is painted anew on release.
        refresh_overlay();
        return;
    }
    refresh_overlay();
}

void DrawingWindow::mouseReleaseEvent(QMouseEvent* event)
{
    QPointer<DrawingWindow> alive(this);
    const bool vetoed = handlers_veto(Engine::instance().events.mouse_up, event);
    if (!alive) return;
    // The drag ends here even when a handler vetoes the release, so that no drag goes on without a
    // button held.
    const Drag drag = std::exchange(drag_, Drag::None);
    if (vetoed || !view()) {
        if (drag == Drag::Pan)
            redraw();  // a picture moved by the pan is painted anew
        else
            refresh_overlay();
        return;
    }
    if (drag == Drag::Select && event->button() == Qt::LeftButton) release_selection(event);
    if (drag == Drag::Grip && event->button() == Qt::LeftButton) {
        drag_ = Drag::Grip;  // the reference point of ortho is the grip's
        const QPointF to = pick_point(event->position());
        drag_ = Drag::None;
        // The entity is looked up again; if it has been removed during the drag, nothing moves.
        if (Entity* e = Engine::instance().entity(grip_.first)) move_grip(Engine::instance(), e, grip_.second, to);
        if (!alive) return;
    }
    redraw();
}

void DrawingWindow::release_selection(QMouseEvent* event)
{
    const QPointF moved = event->position() - drag_start_;
    Engine& engine = Engine::instance();
    // A move of (2, 2) pixels is 2.83 long and still a click; (2, 3) is 3.6 and selects by window.
    if (std::hypot(moved.x(), moved.y()) < drag_pixels) {
        Entity* hit = entity_at_point(to_drawing(event->position()));
        // A click on nothing passes an empty list, which clears the selection unless Shift or Ctrl
        // is held.
        select(hit ? std::vector<Entity*>{hit} : std::vector<Entity*>{}, event->modifiers(), PX_SEL_PICK);
        return;
    }
    const bool crossing = event->position().x() < drag_start_.x();
    const QRectF area(to_drawing(drag_start_), to_drawing(event->position()));
    select(entities_in(engine, block(), area, crossing), event->modifiers(), PX_SEL_WINDOW);
}

void DrawingWindow::select(const std::vector<Entity*>& picked, Qt::KeyboardModifiers modifiers, int mode)
{
    Engine& engine = Engine::instance();
    Block* b = block();
    bool changed = false;
    // A plain pick replaces the selection, Shift adds to it, and Ctrl turns each picked entity on
    // or off.
    if (!(modifiers & (Qt::ShiftModifier | Qt::ControlModifier))) changed = b->drawing->clear_selection(b);
    for (Entity* e : picked) {
        const bool unselect = (modifiers & Qt::ControlModifier) && e->selected;
        // The earlier result stands last so that the short circuit cannot skip the call for later
        // entities.
        changed = (unselect ? b->drawing->unselect(e) : b->drawing->select(e)) || changed;
    }
    // One event covers the whole pick, raised after the selection is complete and only if
    // something changed.
    if (changed) engine.raise_selection_changed(b, mode);
}

void DrawingWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The window has no action of its own for a double click.
    handlers_veto(Engine::instance().events.mouse_dbl_clk, event);
}

void DrawingWindow::wheelEvent(QWheelEvent* event)
{
    // A wheel notch is 120 units; smaller steps divide to 0 and are ignored. Two notches forward
    // give a factor of 1.25 * 1.25 = 1.5625, and backward notches give one below 1, which zooms
    // out.
    const int notches = event->angleDelta().y() / 120;
    if (notches == 0 || !view()) return;
    // The drawing point under the cursor stays where it is.
    const double factor = std::pow(wheel_step, notches);
    const QPointF fixed = to_drawing(event->position());
    const QRectF area = screen_transform().inverted().mapRect(QRectF(rect()));
    // Each corner's distance from the fixed point shrinks by the factor: with the cursor at x 10,
    // a left edge at 0 and factor 1.25, the new edge is 10 - 10 / 1.25 = 2.
    const QPointF top_left = fixed + (area.topLeft() - fixed) / factor;
    const QPointF bottom_right = fixed + (area.bottomRight() - fixed) / factor;
    store_view_area(QRectF(top_left, bottom_right));
    redraw();
}

void DrawingWindow::keyPressEvent(QKeyEvent* event)
{
    QPointer<DrawingWindow> alive(this);
    const bool vetoed = Engine::instance().events.deliver(Engine::instance().events.key_down, handle(),
                                                          event->key(), static_cast<int>(event->modifiers()));
    if (!alive || vetoed) return;
    switch (event->key()) {
    case Qt::Key_Escape:
        if (command_)
            end_command();
        else if (block())
            select({}, Qt::NoModifier, PX_SEL_PROGRAM);
        drag_ = Drag::None;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (command_) command_finish();
        break;
    case Qt::Key_Delete: erase_selection(); break;
    case Qt::Key_F2: ortho = !ortho; break;
    case Qt::Key_F3: snap_objects = !snap_objects; break;
    case Qt::Key_F7: grid_visible = !grid_visible; break;
    case Qt::Key_F9: snap_grid = !snap_grid; break;
    // Other keys go on to Qt's own handling and need no repaint.
    default: QWidget::keyPressEvent(event); return;
    }
    if (alive) redraw();
}

void DrawingWindow::leaveEvent(QEvent*)
{
    // Without a position the overlay leaves out the cursor lines and the drag box until the mouse
    // returns.
    cursor_.reset();
    refresh_overlay();
}

void DrawingWindow::erase_selection()
{
    Engine& engine = Engine::instance();
    Block* b = block();
    if (!b) return;
    // Handles are gathered first because Drawing::erase takes entities out of the selection, which
    // would break a walk over that list. Each is looked up again in case an earlier handler
    // removed its entity.
    std::vector<PXHANDLE> handles;
    for (Entity* e : b->selection) handles.push_back(e->handle);
    // Each erase raises its own event; a handler may change the drawing.
    for (PXHANDLE h : handles)
        if (Entity* e = engine.entity(h)) engine.set_erased(e, true);
}

void DrawingWindow::show_file_menu(QPoint at)
{
    if (Drawing* d = drawing()) popup_file_menu(this, d->handle, at);
}

}  // namespace planix
