// Paints the entities of a block with their colours, line widths, linetypes,
// fills, texts and pictures; what lies outside the visible area is skipped.
#pragma once

#include "engine.h"
#include "entity_shape.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QTransform>

#include <map>
#include <utility>

namespace planix {

// Fonts by family and pixel size, kept between frames.
class FontCache {
public:
    const QFont& font(const std::string& family, int pixels);

private:
    std::map<std::pair<std::string, int>, QFont> fonts_;
};

// A colour of the palette or RGB as 0xRRGGBB.
QColor colour_of(uint32_t rgb);

class Renderer {
public:
    // to_screen maps drawing units to pixels; visible is the drawing area shown.
    Renderer(Engine& engine, QPainter& painter, FontCache& fonts, const QTransform& to_screen,
             const QRectF& visible, QColor background);

    // Listed, shown entities of the block, bottom first.
    void draw_block(const Block* block);
    // The outlines of an entity in one pen (highlight, previews); offset in drawing units.
    void draw_outline(Entity* entity, const QPen& pen, QPointF offset = {});
    double pixels_per_unit() const { return scale_; }

private:
    // What the entities of a block reference take from the reference.
    struct Inherited {
        uint32_t by_block_rgb;
        const Layer* layer;  // stands for layer "0"; nullptr outside references
    };

    void draw_entities(const Block* block, const QTransform& to_drawing, const Inherited& inherited,
                       int depth);
    void draw_entity(Entity* entity, const QTransform& to_drawing, const Inherited& inherited, int depth);
    void draw_shape(Entity* entity, const Layer* layer, const EntityShape& shape,
                    const QTransform& to_drawing, QColor colour);
    void draw_texts(const std::vector<TextPlacement>& lines, const QTransform& to_drawing, QColor colour);
    void draw_image(Entity* entity, const QTransform& to_drawing);
    void draw_xline(Entity* entity, const QTransform& to_drawing, const QPen& pen);
    QPen entity_pen(Entity* entity, const Layer* layer, const EntityShape& shape,
                    const QTransform& to_drawing, QColor colour) const;
    bool on_screen(const QRectF& bounds, const QTransform& to_drawing) const;

    Engine& engine_;
    QPainter& painter_;
    FontCache& fonts_;
    QTransform to_screen_;
    QRectF visible_;
    QColor background_;
    double scale_;
};

}  // namespace planix
