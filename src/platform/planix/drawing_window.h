// The drawing window: shows the current view of a drawing inside a parent
// widget, runs the built-in commands and handles mouse and keys. Every mouse
// and key event goes to the registered handlers first; a veto skips the
// window's own handling.
#pragma once

#include "engine.h"
#include "renderer.h"

#include <QEventLoop>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

namespace planix {

// Built-in command numbers of pxWndExeCommand.
enum BuiltInCommand {
    command_line = PX_CMD_LINE,
    command_polyline = PX_CMD_POLYLINE,
    command_rect = PX_CMD_RECT,
    command_copy = PX_CMD_COPY,
    command_move = PX_CMD_MOVE,
    command_zoom_all = PX_CMD_ZOOM_ALL,
};

class DrawingWindow : public QWidget {
public:
    explicit DrawingWindow(QWidget* parent);
    ~DrawingWindow() override;

    static DrawingWindow* from_handle(PXHANDLE handle);
    PXHANDLE handle() const { return record_.handle; }

    bool select_view(PXHANDLE view);
    // Paints everything again from the drawing.
    void redraw();
    // false without a view or for an area without width or height.
    bool zoom_to(const QRectF& area);
    // The whole content of the view's block; an empty block keeps the view.
    void zoom_all();
    // The topmost entity under a drawing point within the pick distance.
    Entity* entity_at_point(QPointF point);
    // Runs a built-in command until the user ends it; false for an unknown
    // number or while another command runs.
    bool execute(int command);
    int running_command() const { return command_; }

    QPointF to_drawing(QPointF pixel) const;
    QPointF to_pixel(QPointF point) const;

    bool ortho = false;         // F2
    bool snap_objects = false;  // F3
    bool grid_visible = false;  // F7
    bool snap_grid = false;     // F9

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Record : Object {
        DrawingWindow* window = nullptr;
    };
    enum class Drag { None, Pan, Select, Grip };

    View* view() const;
    Block* block() const;
    Drawing* drawing() const;
    QRectF view_area() const;
    void store_view_area(const QRectF& area);
    QTransform screen_transform() const;
    double pick_distance() const;
    QColor drawing_colour(int prop, QColor fallback) const;

    void render_scene();
    void draw_grid(QPainter& painter);
    void draw_selection(QPainter& painter, Renderer& renderer);
    void draw_overlay(QPainter& painter);
    void draw_command_preview(QPainter& painter, Renderer& renderer);
    void refresh_overlay();

    bool handlers_veto(const Registration<PXEVENT_MOUSE>& registration, QMouseEvent* event);
    QPointF pick_point(QPointF pixel) const;
    std::optional<QPointF> reference_point() const;

    void press_without_command(QMouseEvent* event);
    void release_selection(QMouseEvent* event);
    std::optional<std::pair<Entity*, int>> grip_at(QPointF pixel);
    // Replaces, extends (Shift) or toggles (Ctrl) the selection; `mode` goes
    // with the selection event (PX_SEL_PICK, PX_SEL_WINDOW, PX_SEL_PROGRAM).
    void select(const std::vector<Entity*>& picked, Qt::KeyboardModifiers modifiers, int mode);
    void erase_selection();
    void show_file_menu(QPoint at);

    // Commands (drawing_window_commands.cpp).
    void command_click(QPointF point);
    void command_finish();
    void end_command();
    void add_and_announce(Entity* entity);
    void finish_polyline();
    void copy_or_move_selection(QPointF offset);

    Record record_;
    PXHANDLE view_ = 0;
    QImage scene_;               // the drawing as last painted
    QColor scene_background_;
    QPointF pan_shift_;          // pixels the view moved since the picture was painted
    bool overlay_only_ = false;  // the next paint keeps the picture
    FontCache fonts_;

    std::optional<QPointF> cursor_;  // pixels
    Drag drag_ = Drag::None;
    QPointF drag_start_;             // pixels
    QPointF pan_last_;
    std::pair<PXHANDLE, int> grip_{0, -1};

    int command_ = 0;
    std::vector<QPointF> points_;    // drawing units, picked in the command
    QEventLoop* loop_ = nullptr;
};

}  // namespace planix
