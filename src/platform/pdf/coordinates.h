#pragma once

// Lengths and positions as the caller gives them (measurement unit and
// origin corner of the document) and as PDF files hold them (points, origin
// at the bottom left, y upwards).

#include <QPointF>
#include <QSizeF>

namespace ravelin::pdf {

// Codes of SetMeasurementUnits.
enum class Units { Points = 0, Millimetres = 1, Inches = 2 };

// Codes of SetOrigin: the page corner at which x and y are 0. Positions
// always grow away from that corner into the page.
enum class Origin { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };

class CoordinateSystem {
public:
    void set_units(Units units);
    void set_origin(Origin origin) { origin_ = origin; }

    double to_points(double length) const { return length * points_per_unit_; }
    double from_points(double points) const { return points / points_per_unit_; }

    // A position on a page of the given size (points) in PDF user space.
    QPointF to_page(double x, double y, QSizeF page_size) const;

private:
    bool y_down() const;
    bool x_left() const;

    double points_per_unit_ = 1.0;
    Origin origin_ = Origin::BottomLeft;
};

} // namespace ravelin::pdf
