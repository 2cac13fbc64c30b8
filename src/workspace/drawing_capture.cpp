/*
 * Carries geometry from the drawing back into the model. Records find their entities through the
 * ids stored in them, and a record whose entity is not found keeps the geometry it had.
 * vastleggen_coords takes over the whole drawing, while read_outline, read_area_outline and
 * get_linecoords each serve a single record. Areas have to be read before connections, because a
 * connection is attached to the areas under its end points.
 */
#include "drawing_capture.h"

#include "model/area_geometry.h"
#include "model/connection_rule.h"

#include <vector>

namespace ravelin {

namespace {

const QString kPoly = QStringLiteral("poly");
const QString kRect = QStringLiteral("rect");

std::vector<Tvertex> polyline_points(PXHANDLE polyline)
{
    std::vector<Tvertex> points;
    for (PXHANDLE v = pxPlineGetFirstVer(polyline); v != 0; v = pxPlineGetNextVer(polyline, v))
        points.push_back({pxPropGetFloat(v, PX_PROP_VER_X), pxPropGetFloat(v, PX_PROP_VER_Y)});
    return points;
}

void read_rectangle(Tgebied& area, PXHANDLE rectangle)
{
    area.pxtype = kRect;
    area.px_x = pxPropGetFloat(rectangle, PX_PROP_RECT_X);
    area.px_y = pxPropGetFloat(rectangle, PX_PROP_RECT_Y);
    area.px_breed = pxPropGetFloat(rectangle, PX_PROP_RECT_WIDTH);
    area.px_hoog = pxPropGetFloat(rectangle, PX_PROP_RECT_HEIGHT);
    // Comes last, since the corners follow from the centre and size just read.
    set_rect_corners(area);
}

// Stores `value` in `field`; true when it differed.
bool take_over(double& field, double value)
{
    // The comparison is exact, without tolerance: a coordinate going from 10 to 10.001 counts as a
    // change.
    if (field == value)
        return false;
    field = value;
    return true;
}

// Reads the line's end points into the connection; true when one differed.
bool read_line_ends(TVerbinding& connection, PXHANDLE line)
{
    bool changed = take_over(connection.px_X0, pxPropGetFloat(line, PX_PROP_LINE_X0));
    // `|=` evaluates its right side even when `changed` is already true; with `||` the remaining
    // coordinates would not be read after the first difference.
    changed |= take_over(connection.px_Y0, pxPropGetFloat(line, PX_PROP_LINE_Y0));
    changed |= take_over(connection.px_X1, pxPropGetFloat(line, PX_PROP_LINE_X1));
    changed |= take_over(connection.px_Y1, pxPropGetFloat(line, PX_PROP_LINE_Y1));
    return changed;
}

void read_label(Ttekst& label, PXHANDLE text)
{
    label.x = pxPropGetFloat(text, PX_PROP_TEXTB_X);
    label.y = pxPropGetFloat(text, PX_PROP_TEXTB_Y);
    label.h = pxPropGetFloat(text, PX_PROP_TEXTB_HEIGHT);
    label.angle = pxPropGetFloat(text, PX_PROP_TEXTB_ROT);
}

void read_picture(Tfiguur& picture, PXHANDLE reference)
{
    picture.x = pxPropGetFloat(reference, PX_PROP_IMAGEREF_X);
    picture.y = pxPropGetFloat(reference, PX_PROP_IMAGEREF_Y);
    picture.w = pxPropGetFloat(reference, PX_PROP_IMAGEREF_WIDTH);
    picture.h = pxPropGetFloat(reference, PX_PROP_IMAGEREF_HEIGHT);
    picture.angle = pxPropGetFloat(reference, PX_PROP_IMAGEREF_ROT);
}

void capture_labels(Model& model, PXHANDLE drawing)
{
    for (Ttekst& label : model.teksten) {
        // A handle of 0 stands for both a deleted label and a text that is not in the drawing, and
        // in both cases the record stays as it is.
        const PXHANDLE text = label.deleted ? 0 : pxDrwGetEntByID(drawing, label.id);
        if (text != 0)
            read_label(label, text);
    }
}

void capture_pictures(Model& model, PXHANDLE drawing)
{
    for (Tfiguur& picture : model.figuren) {
        const PXHANDLE reference = picture.deleted ? 0 : pxDrwGetEntByID(drawing, picture.refid);
        if (reference != 0)
            read_picture(picture, reference);
    }
}

} // namespace

void read_outline(Tgebied& area, PXHANDLE outline)
{
    if (pxPropGetInt(outline, PX_PROP_ENT_TYPE) == PX_ENT_POLYLINE) {
        area.pxtype = kPoly;
        set_polygon(area, polyline_points(outline));
    } else {
        read_rectangle(area, outline);
    }
    // Worked out after either branch, because it depends on the outline just read.
    area.afstandO2 = afstand_O2(area);
}

bool read_area_outline(Tgebied& area, PXHANDLE drawing)
{
    const PXHANDLE outline = pxDrwGetEntByID(drawing, area.id);
    if (outline == 0)
        return false;
    read_outline(area, outline);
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
    // Applied even when the line was not found, then with the stored end points, so that a change
    // in the areas still reaches the connection.
    apply_connection_rule(model, index);
}

bool vastleggen_coords(Model& model, PXHANDLE drawing)
{
    // The result of read_area_outline is not used: changed outlines, like changed labels and floor
    // plans, do not make the function return true.
    for (Tgebied& area : model.gebieden)
        if (!area.deleted)
            read_area_outline(area, drawing);
    capture_labels(model, drawing);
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
    capture_pictures(model, drawing);
    return changed;
}

} // namespace ravelin
