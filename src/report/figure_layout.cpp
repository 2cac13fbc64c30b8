/*
 * Finds the box around the areas, connections, images and texts that are not deleted, then picks
 * page, direction and scale to fit it. The box starts inverted, its minimum above its maximum, and
 * the points widen it; one still inverted at the end means an empty model. Fitting overwrites the
 * page fields, so it can run a second time for A0.
 */
#include "figure_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ravelin {

namespace {

constexpr double kRand = 50;             // 25 mm on each side
constexpr double kKleinsteLabel = 4.5;   // smallest area label on A4, in mm

void include(FigureLayout& layout, double x, double y)
{
    layout.minX = std::min(layout.minX, x);
    layout.maxX = std::max(layout.maxX, x);
    layout.minY = std::min(layout.minY, y);
    layout.maxY = std::max(layout.maxY, y);
}

// The width is an estimate without font metrics: 20 characters of height 2 count as 0.25 * 20 * 2
// = 10 units, so centred level text takes x - 5 to x + 5. The sign of the slope is dropped, hence
// the reach both up and down.
void include_text(FigureLayout& layout, const Ttekst& t)
{
    const double lengte = 0.25 * t.tekst.size() * t.h;
    const double dx = std::abs(std::cos(t.angle) * lengte);
    const double dy = std::abs(std::sin(t.angle) * lengte);
    if (t.align == 3) {
        include(layout, t.x, t.y);
        include(layout, t.x + dx, t.y);
    } else if (t.align == 4) {
        include(layout, t.x - dx / 2, t.y);
        include(layout, t.x + dx / 2, t.y);
    } else {
        include(layout, t.x - dx, t.y);
        include(layout, t.x, t.y);
    }
    include(layout, t.x, t.y - dy);
    include(layout, t.x, t.y + dy);
}

void extent(FigureLayout& layout, const Model& model)
{
    for (const Tgebied& g : model.gebieden) {
        if (g.deleted)
            continue;
        include(layout, g.px_x - g.px_breed / 2, g.px_y - g.px_hoog / 2);
        include(layout, g.px_x + g.px_breed / 2, g.px_y + g.px_hoog / 2);
    }
    for (const TVerbinding& v : model.verbindingen) {
        if (v.deleted)
            continue;
        include(layout, v.px_X0, v.px_Y0);
        include(layout, v.px_X1, v.px_Y1);
    }
    for (const Tfiguur& f : model.figuren) {
        if (f.deleted)
            continue;
        include(layout, f.x, f.y);
        include(layout, f.x + f.w, f.y + f.h);
    }
    for (const Ttekst& t : model.teksten)
        if (!t.deleted)
            include_text(layout, t);
}

void fit(FigureLayout& layout, bool a0)
{
    const double w = std::abs(layout.maxX - layout.minX);
    const double h = std::abs(layout.maxY - layout.minY);
    const bool liggend = w > h;
    layout.pagina = QString::fromLatin1(a0 ? "A0" : "A4") + (liggend ? QStringLiteral(" Landscape") : QString());
    const double kort = a0 ? 841 : 210;
    const double lang = a0 ? 1189 : 297;
    layout.W = liggend ? lang : kort;
    layout.H = liggend ? kort : lang;
    // A direction without extent does not limit the scale; an empty model
    // (or a single point) keeps a scale of 1.
    const double geen = std::numeric_limits<double>::infinity();
    // The tighter direction sets the scale: 100 by 50 units on A4 Landscape gives min(247 / 100,
    // 160 / 50) = 2.47.
    const double s = std::min(w > 0 ? (layout.W - kRand) / w : geen, h > 0 ? (layout.H - kRand) / h : geen);
    layout.s = std::isfinite(s) ? s : 1;
    layout.cx = (layout.minX + layout.maxX) / 2;
    layout.cy = (layout.minY + layout.maxY) / 2;
}

} // namespace

FigureLayout figure_layout(const Model& model, const DisplaySettings& view)
{
    FigureLayout layout;
    extent(layout, model);
    if (layout.minX > layout.maxX) {
        layout.minX = layout.maxX = 0;
        layout.minY = layout.maxY = 0;
    }
    fit(layout, false);
    // With s = 2.47 a font size of 1.5 gives 3.7 mm and moves the page to A0, while 2 gives 4.94
    // and stays on A4.
    if (view.areaFontSize * layout.s < kKleinsteLabel)
        fit(layout, true);
    return layout;
}

} // namespace ravelin
