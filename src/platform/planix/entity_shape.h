// The outline of an entity in the coordinates of its block: what the window
// draws, picks, selects and snaps to.
#pragma once

#include "engine.h"

#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>

#include <string>
#include <vector>

namespace planix {

// Where a single-line text sits: its baseline starts at origin and runs along
// the rotation; height is the font's em size, length the drawn width.
struct TextPlacement {
    QPointF origin;
    double rotation = 0;
    double height = 0;
    double length = 0;
    double oblique = 0;
    bool upside_down = false;
    bool backward = false;
    std::string text;
    std::string font;
};

struct EntityShape {
    std::vector<QPolygonF> strokes;  // drawn lines, open
    std::vector<QPolygonF> areas;    // closed outlines
    bool filled = false;             // areas are filled with the entity colour
    bool wipeout = false;            // areas are filled with the background
    double width = 0;                // line width of polyline segments, drawing units
    std::vector<QPolygonF> bands;    // filled outlines of polyline segments of varying width
    QPolygonF vertices;              // true vertices: end points, corners, insertion points
    std::vector<std::pair<QPointF, QPointF>> segments;  // straight pieces (midpoints, crossings)
    QRectF bounds;
};

// step: the largest chord error of curves in drawing units.
EntityShape entity_shape(Engine& engine, Entity* entity, double step);

// Texts (110, 111) and each line of a multiline text.
std::vector<TextPlacement> text_placements(Engine& engine, Entity* entity);
// The four corners of a text's box, anticlockwise from the start of the baseline.
QPolygonF text_box(const TextPlacement& text);

// From the referenced block's coordinates into the coordinates of the
// reference's own block.
QTransform block_ref_transform(Engine& engine, Entity* reference);
// From the image's pixels (rows top first) into the block's coordinates.
QTransform image_ref_transform(Engine& engine, Entity* reference, const QImage& picture);

double entity_number(Engine& engine, Entity* entity, int prop);

}  // namespace planix
