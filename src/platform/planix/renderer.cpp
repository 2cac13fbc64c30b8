/*
 * Walks the entities of a block in their stored order and paints them through a QPainter,
 * descending recursively into block references. For each entity it settles the layer and colour
 * first, then hands over to the path for texts, pictures, xlines or general shapes. Two mappings
 * travel along: to_drawing leads from the current block to the drawing and gains a factor with
 * each nested reference, and to_screen_ leads from there to pixels. QTransform products apply the
 * left factor first, so every chain here reads from the innermost frame outwards. scale_ turns
 * lengths in drawing units into pixels.
 */
#include "renderer.h"

#include "colour_properties.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace planix {

namespace {

// Ends the descent when blocks refer to each other in a circle. References met at depth 0 to 31
// are opened, deeper ones draw nothing.
constexpr int max_block_depth = 32;

// The entity's own layer; inside a block reference, layer "0" stands for the
// layer that the reference itself is drawn on.
const Layer* layer_of(const Engine& engine, const Entity* entity, const Layer* layer_for_zero)
{
    const Value* stored = entity->props.find(PX_PROP_ENT_LAYER);
    const auto* own = stored ? static_cast<const Layer*>(engine.table_object(
                                   std::get<HandleValue>(*stored).handle, PX_OBJ_LAYER))
                             : nullptr;
    return own == entity->drawing->layer0 && layer_for_zero ? layer_for_zero : own;
}

bool layer_visible(Engine& engine, const Layer* layer)
{
    // An entity whose layer cannot be found is drawn rather than lost, and so is one whose layer
    // gives no readable value.
    if (!layer) return true;
    const auto value = get_object_property(engine, const_cast<Layer*>(layer), PX_PROP_LAYER_VISIBLE);
    return !value || value_as_bool(*value).value_or(true);
}

uint32_t entity_rgb(const Entity* entity, const Layer* layer, uint32_t by_block_rgb)
{
    // Palette entry 7 is the last resort, both for a missing layer and as the colour passed along
    // with the layer's own.
    if (entity->colour.mode == Colour::Mode::ByBlock) return by_block_rgb;
    return colour_rgb(entity->colour, layer ? colour_rgb(layer->colour, palette_rgb(7)) : palette_rgb(7));
}

const Linetype* linetype_of(const Engine& engine, const Entity* entity, const Layer* layer)
{
    auto find = [&engine](const Value* stored) {
        return stored ? static_cast<const Linetype*>(engine.table_object(
                            std::get<HandleValue>(*stored).handle, PX_OBJ_LINETYPE))
                      : nullptr;
    };
    const Linetype* own = find(entity->props.find(PX_PROP_ENT_LINETYPE));
    // Nullptr leaves the pen solid. A by-block linetype ends here too, because Inherited carries a
    // colour and a layer but no linetype.
    if (!own || own == entity->drawing->by_block) return nullptr;
    if (own != entity->drawing->by_layer) return own;
    return layer ? find(layer->props.find(PX_PROP_LAYER_LINETYPE)) : nullptr;
}

// Dashes of the pattern in pixels as Qt wants them: in pen widths, on and
// off alternating; empty for a solid line, which is also what a pattern
// without gaps draws.
QVector<qreal> dash_pattern(const std::vector<double>& dashes, double pixels_per_unit,
                            double pen_width)
{
    if (std::none_of(dashes.begin(), dashes.end(), [](double dash) { return dash < 0; })) return {};
    QVector<qreal> pattern;  // on, off, on, off ... in pixels
    double total = 0;
    for (double dash : dashes) {
        const bool on = dash >= 0;
        // A zero entry is a dot; one pixel keeps it visible at every zoom.
        const double pixels = dash == 0 ? 1.0 : std::fabs(dash) * pixels_per_unit;
        total += pixels;
        // An even count means that an "on" length comes next. Neighbours of the same sort are
        // added together to keep the alternation: 5, 3, -2 at 2 pixels per unit gives 10, then 16
        // on, then 4 off.
        const bool expecting_on = pattern.size() % 2 == 0;
        if (on == expecting_on)
            pattern << pixels;
        else if (!pattern.isEmpty())
            pattern.back() += pixels;
        else
            pattern << 0.0 << pixels;  // starts with a gap
    }
    // Qt wants an even number of entries, so a pattern ending in a dash gets an empty gap.
    if (pattern.size() % 2 == 1) pattern << 0.0;
    // Too fine to tell from a solid line, or nothing to dash.
    if (total < 3 || pattern.size() < 2) return {};
    // The floor of 0.01 pixel keeps zero lengths out of the pattern. With a pen 2 pixels wide, 16
    // on and 4 off become 8 and 2.
    for (qreal& length : pattern) length = std::max<qreal>(length, 0.01) / pen_width;
    return pattern;
}

// The determinant is the factor for areas, so its root is the one for lengths: stretching by 2 and
// 8 gives 4. Without fabs a mirroring transform would give NaN.
double transform_scale(const QTransform& t) { return std::sqrt(std::fabs(t.determinant())); }

// From the font's pixels (y down) to the text's own frame in drawing units
// (x along the baseline, y up), stretched to the engine's width of the text so
// that box, picking and letters agree.
QTransform glyphs_to_text(const TextPlacement& t, int pixels, double advance)
{
    const double unit = t.height / pixels;
    // A text 12 units long whose letters advance 60 pixels gets 0.2 unit per pixel along the
    // baseline, whatever its height. Without a usable length or advance both directions share one
    // scale.
    const double along = advance > 0 && t.length > 0 ? t.length / advance : unit;
    QTransform to_text(along, 0, 0, -unit, 0, 0);
    if (t.upside_down) to_text *= QTransform(1, 0, 0, -1, 0, 0);
    // Mirrors and then shifts by the length, so the letters stay in the same box. The slant comes
    // last and therefore leans the same way for mirrored texts.
    if (t.backward) to_text *= QTransform(-1, 0, 0, 1, t.length, 0);
    return to_text * QTransform(1, 0, std::tan(t.oblique), 1, 0, 0);
}

// From the text's own frame into its block's coordinates; a mirroring block
// reference then mirrors the letters with the geometry.
QTransform text_frame(const TextPlacement& t)
{
    // Turning comes before moving; the other way round, the origin itself would swing about the
    // block's zero point.
    return QTransform().rotateRadians(t.rotation) * QTransform::fromTranslate(t.origin.x(), t.origin.y());
}

}  // namespace

const QFont& FontCache::font(const std::string& family, int pixels)
{
    // An entry already present stays untouched, so each pair of family and size is set up once.
    // References handed out stay valid while the cache lives, since a std::map does not move its
    // elements.
    auto [found, added] = fonts_.try_emplace({family, pixels});
    if (added) {
        QString name = QString::fromStdString(family);
        const qsizetype dot = name.lastIndexOf(u'.');
        if (dot > 0) name.truncate(dot);  // "arial.ttf" is the family "arial"
        found->second = QFont(name);
        found->second.setPixelSize(pixels);
    }
    return found->second;
}

QColor colour_of(uint32_t rgb) { return QColor::fromRgb(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF); }

// Engine, painter and font cache are held by reference and must outlive the renderer. scale_ is
// derived here once, so another view needs a new Renderer.
Renderer::Renderer(Engine& engine, QPainter& painter, FontCache& fonts, const QTransform& to_screen,
                   const QRectF& visible, QColor background)
    : engine_(engine),
      painter_(painter),
      fonts_(fonts),
      to_screen_(to_screen),
      visible_(visible),
      background_(background),
      scale_(transform_scale(to_screen))
{
}

void Renderer::draw_block(const Block* block)
{
    // At the top level there is no reference to inherit from: by-block colours become palette
    // entry 7 and layer "0" stands for itself.
    draw_entities(block, QTransform(), Inherited{palette_rgb(7), nullptr}, 0);
}

void Renderer::draw_entities(const Block* block, const QTransform& to_drawing, const Inherited& inherited,
                             int depth)
{
    for (Entity* entity : block->order) draw_entity(entity, to_drawing, inherited, depth);
}

bool Renderer::on_screen(const QRectF& bounds, const QTransform& to_drawing) const
{
    // visible_ is in drawing units, so to_screen_ plays no part. mapRect gives the upright box
    // around a turned entity, which may let through too much but drops nothing visible. Touching
    // edges count, which keeps flat boxes such as that of a horizontal line; QRectF::intersects
    // would refuse those.
    const QRectF r = to_drawing.mapRect(bounds);
    return r.left() <= visible_.right() && r.right() >= visible_.left() && r.top() <= visible_.bottom()
           && r.bottom() >= visible_.top();
}

void Renderer::draw_entity(Entity* entity, const QTransform& to_drawing, const Inherited& inherited,
                           int depth)
{
    // This return and the layer test below come before the descent, so hiding a reference hides
    // its whole contents.
    if (entity->props.find(PX_PROP_ENT_HIDDEN) && entity_number(engine_, entity, PX_PROP_ENT_HIDDEN) != 0)
        return;
    const Layer* layer = layer_of(engine_, entity, inherited.layer);
    if (!layer_visible(engine_, layer)) return;
    const uint32_t rgb = entity_rgb(entity, layer, inherited.by_block_rgb);
    if (entity->type == PX_ENT_BLOCKREF) {
        const Value* stored = entity->props.find(PX_PROP_INSERT_BLOCK);
        const Block* block = stored ? engine_.block(std::get<HandleValue>(*stored).handle) : nullptr;
        // The reference's own transform goes first and the outer ones follow. The contents receive
        // the colour and layer settled above, so by-block colours and layer "0" carry through
        // several levels.
        if (block && depth < max_block_depth)
            draw_entities(block, block_ref_transform(engine_, entity) * to_drawing, Inherited{rgb, layer},
                          depth + 1);
        return;
    }
    const QColor colour = colour_of(rgb);
    // Texts skip the common bounds test, as draw_texts tests each line by itself.
    if (entity->type == PX_ENT_TEXT || entity->type == PX_ENT_TEXTWIN || entity->type == PX_ENT_MTEXT) {
        draw_texts(text_placements(engine_, entity), to_drawing, colour);
        return;
    }
    // The last argument is half a pixel in the entity's own units: at 10 pixels per unit inside a
    // reference scaled by 2 it is 0.5 / 20 = 0.025.
    const EntityShape shape = entity_shape(engine_, entity, 0.5 / (scale_ * transform_scale(to_drawing)));
    if (entity->type != PX_ENT_XLINE && !on_screen(shape.bounds, to_drawing)) return;
    switch (entity->type) {
    case PX_ENT_IMAGEREF: draw_image(entity, to_drawing); break;
    case PX_ENT_XLINE: draw_xline(entity, to_drawing, entity_pen(entity, layer, shape, to_drawing, colour)); break;
    default: draw_shape(entity, layer, shape, to_drawing, colour); break;
    }
}

QPen Renderer::entity_pen(Entity* entity, const Layer* layer, const EntityShape& shape,
                          const QTransform& to_drawing, QColor colour) const
{
    const double units_to_pixels = scale_ * transform_scale(to_drawing);
    double width = entity_number(engine_, entity, PX_PROP_ENT_LINEWIDTH);
    // Zero leaves the width to the layer. A width of 25 at 8 pixels per unit gives 25 / 100 * 8 =
    // 2 pixels; the widest of this, the shape's own width and one pixel wins.
    if (width == 0) {
        const Value* weight = layer ? layer->props.find(PX_PROP_LAYER_LINEWEIGHT) : nullptr;
        width = weight ? value_as_float(*weight).value_or(0) : 0;
    }
    // Line widths are hundredths of a drawing unit; polyline widths are units.
    const double pixels = std::max({1.0, width / 100 * units_to_pixels, shape.width * units_to_pixels});
    QPen pen(colour, pixels);
    // Other caps would lengthen every dash by the pen width and close short gaps.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    if (const Linetype* linetype = linetype_of(engine_, entity, layer)) {
        double ltscale = entity_number(engine_, entity, PX_PROP_ENT_LTSCALE);
        if (const Value* drawing_scale = entity->drawing->props.find(PX_PROP_DRW_LTSCALE))
            ltscale *= std::max(0.0, value_as_float(*drawing_scale).value_or(1));
        const auto pattern = dash_pattern(linetype->dashes, units_to_pixels * ltscale, pixels);
        if (!pattern.isEmpty()) pen.setDashPattern(pattern);
    }
    return pen;
}

void Renderer::draw_shape(Entity* entity, const Layer* layer, const EntityShape& shape,
                          const QTransform& to_drawing, QColor colour)
{
    const QTransform full = to_drawing * to_screen_;
    const QPen pen = entity_pen(entity, layer, shape, to_drawing, colour);
    // A point is a square of 3 by 3 pixels at every zoom. This needs at least one vertex in the
    // shape.
    if (entity->type == PX_ENT_POINT) {
        const QPointF p = full.map(shape.vertices[0]);
        painter_.fillRect(QRectF(p - QPointF(1, 1), QSizeF(3, 3)), colour);
        return;
    }
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
    for (const QPolygonF& stroke : shape.strokes) painter_.drawPolyline(full.map(stroke));
    for (const QPolygonF& area : shape.areas) {
        // Painting in the background colour hides what was drawn earlier, so it depends on the
        // entities coming in order.
        if (shape.wipeout) {
            painter_.setPen(Qt::NoPen);
            painter_.setBrush(background_);
        } else if (shape.filled) {
            painter_.setBrush(colour);
        }
        painter_.drawPolygon(full.map(area));
    }
    // Without a pen the bands keep their exact size; an outline would widen them by half the pen
    // width on each side.
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(colour);
    for (const QPolygonF& band : shape.bands) painter_.drawPolygon(full.map(band));
}

void Renderer::draw_texts(const std::vector<TextPlacement>& lines, const QTransform& to_drawing,
                          QColor colour)
{
    const QTransform full = to_drawing * to_screen_;
    const double units_to_pixels = scale_ * transform_scale(to_drawing);
    // restore brings back the painter's own transform. The shape and xline paths map their points
    // themselves and would otherwise be mapped twice.
    painter_.save();
    painter_.setPen(colour);
    for (const TextPlacement& t : lines) {
        if (t.text.empty() || !on_screen(text_box(t).boundingRect(), to_drawing)) continue;
        const double height = t.height * units_to_pixels;
        if (height < 1) continue;  // smaller than a pixel: nothing to read
        // Fonts come in whole pixels, but glyphs_to_text divides by the same number: a height of
        // 12.4 uses the 12 pixel font, enlarged by 12.4 / 12.
        const int pixels = std::max(1, static_cast<int>(std::lround(height)));
        const QFont& font = fonts_.font(t.font, pixels);
        const QString text = QString::fromStdString(t.text);
        const double advance = QFontMetricsF(font).horizontalAdvance(text);
        painter_.setTransform(glyphs_to_text(t, pixels, advance) * text_frame(t) * full);
        painter_.setFont(font);
        painter_.drawText(QPointF(0, 0), text);
    }
    painter_.restore();
}

void Renderer::draw_image(Entity* entity, const QTransform& to_drawing)
{
    const Value* stored = entity->props.find(PX_PROP_IMAGEREF_IMAGE);
    const auto* image = stored ? static_cast<const Image*>(engine_.table_object(
                                     std::get<HandleValue>(*stored).handle, PX_OBJ_IMAGE))
                               : nullptr;
    if (!image || image->picture.isNull()) return;
    painter_.save();
    painter_.setTransform(image_ref_transform(engine_, entity, image->picture) * to_drawing * to_screen_);
    painter_.drawImage(QPointF(0, 0), image->picture);
    painter_.restore();
}

void Renderer::draw_xline(Entity* entity, const QTransform& to_drawing, const QPen& pen)
{
    // Maps two points of the line instead of its angle, so that turned, mirrored or unevenly
    // scaled references give the right direction.
    const QPointF through = to_drawing.map(QPointF(entity_number(engine_, entity, PX_PROP_XLINE_X),
                                                   entity_number(engine_, entity, PX_PROP_XLINE_Y)));
    const double angle = entity_number(engine_, entity, PX_PROP_XLINE_ANGLE);
    const QPointF ahead = to_drawing.map(QPointF(entity_number(engine_, entity, PX_PROP_XLINE_X) + std::cos(angle),
                                                 entity_number(engine_, entity, PX_PROP_XLINE_Y) + std::sin(angle)));
    QPointF direction = ahead - through;
    const double norm = std::hypot(direction.x(), direction.y());
    // A reference that flattens the line to a point leaves no direction to divide by.
    if (norm == 0) return;
    direction /= norm;
    // Long enough to cross the whole visible area from wherever it passes.
    const QPointF centre = visible_.center();
    // The distance to the centre plus the diagonal reaches past every corner: a view of 30 by 40
    // with the point 100 away gives 50 + 100 = 150 units each way.
    const double reach = std::hypot(visible_.width(), visible_.height())
                         + std::hypot(centre.x() - through.x(), centre.y() - through.y());
    painter_.setPen(pen);
    painter_.drawLine(to_screen_.map(through - direction * reach), to_screen_.map(through + direction * reach));
}

// Ignores hidden state, layer and visible area, and takes the entity's coordinates as those of the
// drawing, with no reference around it. Areas get only their edge and bands are left out.
void Renderer::draw_outline(Entity* entity, const QPen& pen, QPointF offset)
{
    const QTransform full = QTransform::fromTranslate(offset.x(), offset.y()) * to_screen_;
    const EntityShape shape = entity_shape(engine_, entity, 0.5 / scale_);
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
    for (const QPolygonF& stroke : shape.strokes) painter_.drawPolyline(full.map(stroke));
    for (const QPolygonF& area : shape.areas) painter_.drawPolygon(full.map(area));
}

}  // namespace planix
