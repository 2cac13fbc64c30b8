#include "drawing_capture.h"

#include "model/area_geometry.h"
#include "model/connection_rule.h"

#include <vector>

namespace ravelin {

namespace {

const QString kPoly = QStringLiteral("poly");

std::vector<Tvertex> polyline_points(PXHANDLE polyline)
{
    std::vector<Tvertex> points;
    for (PXHANDLE v = pxPlineGetFirstVer(polyline); v != 0; v = pxPlineGetNextVer(polyline, v))
        points.push_back({pxPropGetFloat(v, PX_PROP_VER_X), pxPropGetFloat(v, PX_PROP_VER_Y)});
    return points;
}

void read_rectangle(Tgebied& area, PXHANDLE rectangle)
{
    area.px_x = pxPropGetFloat(rectangle, PX_PROP_RECT_X);
    area.px_y = pxPropGetFloat(rectangle, PX_PROP_RECT_Y);
    area.px_breed = pxPropGetFloat(rectangle, PX_PROP_RECT_WIDTH);
    area.px_hoog = pxPropGetFloat(rectangle, PX_PROP_RECT_HEIGHT);
    set_rect_corners(area);
}

// Stores `value` in `field`; true when it differed.
bool take_over(double& field, double value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

// Reads the line's end points into the connection; true when one differed.
bool read_line_ends(TVerbinding& connection, PXHANDLE line)
{
    bool changed = take_over(connection.px_X0, pxPropGetFloat(line, PX_PROP_LINE_X0));
    changed |= take_over(connection.px_Y0, pxPropGetFloat(line, PX_PROP_LINE_Y0));
    changed |= take_over(connection.px_X1, pxPropGetFloat(line, PX_PROP_LINE_X1));
    changed |= take_over(connection.px_Y1, pxPropGetFloat(line, PX_PROP_LINE_Y1));
    return changed;
}

} // namespace

bool read_area_outline(Tgebied& area, PXHANDLE drawing)
{
    const PXHANDLE outline = pxDrwGetEntByID(drawing, area.id);
    if (outline == 0)
        return false;
    if (pxPropGetInt(outline, PX_PROP_ENT_TYPE) == PX_ENT_POLYLINE) {
        area.pxtype = kPoly;
        set_polygon(area, polyline_points(outline));
    } else {
        read_rectangle(area, outline);
    }
    area.afstandO2 = afstand_O2(area);
    return true;
}

void get_linecoords(Model& model, PXHANDLE drawing, int index)
{
    TVerbinding& connection = model.verbindingen[index];
    if (connection.deleted)
        return;
    const PXHANDLE line = pxDrwGetEntByID(drawing, connection.viewid);
    if (line != 0)
        read_line_ends(connection, line);
    apply_connection_rule(model, index);
}

bool vastleggen_coords(Model& model, PXHANDLE drawing)
{
    for (Tgebied& area : model.gebieden)
        if (!area.deleted)
            read_area_outline(area, drawing);
    bool changed = false;
    for (int i = 1; i <= model.verbindingen.count(); ++i) {
        TVerbinding& connection = model.verbindingen[i];
        if (connection.deleted)
            continue;
        const PXHANDLE line = pxDrwGetEntByID(drawing, connection.viewid);
        if (line != 0)
            changed |= read_line_ends(connection, line);
        apply_connection_rule(model, i);
    }
    return changed;
}

} // namespace ravelin
