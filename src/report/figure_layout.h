#pragma once

// Where the model goes on a figure page: the extent of everything drawn,
// the page (A4, or A0 when the area labels would be too small on A4), the
// scale and the transform of a model point to the page (origin bottom left,
// millimetres).

#include "model/display_settings.h"
#include "model/model.h"

#include <QPointF>
#include <QString>

namespace ravelin {

struct FigureLayout {
    double minX = 9999999;
    double minY = 99999999;
    double maxX = -999999;
    double maxY = -99999999;
    QString pagina; // "A4", "A4 Landscape", "A0", "A0 Landscape"
    double W = 0;   // page width and height in whole millimetres
    double H = 0;
    double s = 0;   // millimetres on paper per drawing unit
    double cx = 0;
    double cy = 0;

    QPointF map(double x, double y) const { return {W / 2 + s * (x - cx), H / 2 + s * (y - cy)}; }
};

FigureLayout figure_layout(const Model& model, const DisplaySettings& view);

} // namespace ravelin
