/*
 * Keeps an area's vertices and its bounding box (centre, width, height) in step. For a polygon the
 * vertices lead and the box is fitted to them; for other types the box leads and the corners are
 * computed from it. Vertices are numbered from 1 to nr_vertex.
 */
#include "area_geometry.h"

#include <algorithm>

namespace ravelin {

namespace {

const QString kPoly = QStringLiteral("poly");

void size_vertex_array(Tgebied& g)
{
    // Index 0 is unused, so the array needs at least nr_vertex + 1 places; four corners give a
    // size of 8.
    g.vertices.resize(static_cast<std::size_t>(g.nr_vertex) + 4);
}

} // namespace

void set_rect_corners(Tgebied& g)
{
    const double x = g.px_x;
    const double y = g.px_y;
    const double b2 = g.px_breed / 2;
    const double h2 = g.px_hoog / 2;
    g.nr_vertex = 4;
    size_vertex_array(g);
    g.vertices[1] = {x - b2, y - h2};
    g.vertices[2] = {x - b2, y + h2};
    g.vertices[3] = {x + b2, y + h2};
    g.vertices[4] = {x + b2, y - h2};
}

void convert_rect_to_poly(Tgebied& g)
{
    set_rect_corners(g);
    g.pxtype = kPoly;
}

void set_polygon(Tgebied& g, const std::vector<Tvertex>& points)
{
    g.nr_vertex = static_cast<int>(points.size());
    size_vertex_array(g);
    std::copy(points.begin(), points.end(), g.vertices.begin() + 1);
    drop_closing_vertex(g);
    fit_bounding_box(g);
}

void drop_closing_vertex(Tgebied& g)
{
    const int n = g.nr_vertex;
    // A single vertex would be compared with itself and dropped.
    if (n < 2)
        return;
    const double dx = g.vertices[n].x - g.vertices[1].x;
    const double dy = g.vertices[n].y - g.vertices[1].y;
    // The limit is on the squared distance: a gap of 0.03 (0.0009) closes the polygon, one of 0.04
    // (0.0016) does not.
    if (dx * dx + dy * dy < 0.001)
        g.nr_vertex = n - 1;
}

void fit_bounding_box(Tgebied& g)
{
    double xmin = 1e9, ymin = 1e9, xmax = -1e9, ymax = -1e9;
    for (int i = 1; i <= g.nr_vertex; ++i) {
        xmin = std::min(xmin, g.vertices[i].x);
        xmax = std::max(xmax, g.vertices[i].x);
        ymin = std::min(ymin, g.vertices[i].y);
        ymax = std::max(ymax, g.vertices[i].y);
    }
    g.px_breed = xmax - xmin;
    g.px_hoog = ymax - ymin;
    g.px_x = (xmin + xmax) / 2;
    g.px_y = (ymin + ymax) / 2;
}

double afstand_O2(const Tgebied& g)
{
    return (g.px_x + 1000) * (g.px_x + 1000) + g.px_y * g.px_y;
}

void capture_area_geometry(Tgebied& g)
{
    if (g.pxtype == kPoly) {
        drop_closing_vertex(g);
        fit_bounding_box(g);
    } else {
        set_rect_corners(g);
    }
    // Computed last, because fitting the box may move the centre it uses.
    g.afstandO2 = afstand_O2(g);
}

} // namespace ravelin
