/*
 * Converts caller lengths to PDF points and mirrors a coordinate when the origin lies on the right
 * or top edge.
 */
#include "platform/pdf/coordinates.h"

namespace ravelin::pdf {

namespace {

double points_per(Units units)
{
    switch (units) {
    case Units::Millimetres:
        return 72.0 / 25.4;
    case Units::Inches:
        return 72.0;
    case Units::Points:
        break;
    }
    return 1.0;
}

} // namespace

void CoordinateSystem::set_units(Units units)
{
    points_per_unit_ = points_per(units);
}

bool CoordinateSystem::y_down() const
{
    return origin_ == Origin::TopLeft || origin_ == Origin::TopRight;
}

bool CoordinateSystem::x_left() const
{
    return origin_ == Origin::TopRight || origin_ == Origin::BottomRight;
}

QPointF CoordinateSystem::to_page(double x, double y, QSizeF page_size) const
{
    const double px = to_points(x);
    const double py = to_points(y);
    // With millimetres, a TopLeft origin and a page 842 points high, y = 25.4 becomes 72 points,
    // then 842 - 72 = 770.
    return {x_left() ? page_size.width() - px : px, y_down() ? page_size.height() - py : py};
}

} // namespace ravelin::pdf
