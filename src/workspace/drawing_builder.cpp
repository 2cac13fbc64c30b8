#include "drawing_builder.h"

#include "model/value_domains.h"

namespace ravelin {

namespace {

PXHANDLE model_space(PXHANDLE drawing)
{
    return pxPropGetHandle(drawing, PX_PROP_DRW_MODEL_BLOCK);
}

PXHANDLE add_polygon(PXHANDLE block, const Tgebied& area)
{
    const PXHANDLE outline = pxBlockAddPolyline(block, PX_FIT_NONE, PX_TRUE, PX_FALSE);
    for (int v = 1; v <= area.nr_vertex; ++v)
        pxPlineAddVer(outline, 0, area.vertices[static_cast<std::size_t>(v)].x,
                      area.vertices[static_cast<std::size_t>(v)].y);
    return outline;
}

PXHANDLE add_outline(PXHANDLE block, const Tgebied& area)
{
    if (area.pxtype == QStringLiteral("poly"))
        return add_polygon(block, area);
    return pxBlockAddRect(block, area.px_x, area.px_y, area.px_breed, area.px_hoog, 0.0);
}

bool is_stair_connection(const TVerbinding& connection)
{
    return connection.typeheen.contains(QStringLiteral("trap"));
}

void style_entity(PXHANDLE entity, const char* colourText, int lineWidth)
{
    pxPropPutStr(entity, PX_PROP_ENT_COLOR, colourText);
    pxPropPutInt(entity, PX_PROP_ENT_LINEWIDTH, lineWidth);
}

void draw_areas(Model& model, PXHANDLE block, int areaLineWidth)
{
    for (int i = 1; i <= model.gebieden.count(); ++i) {
        Tgebied& area = model.gebieden[i];
        const PXHANDLE outline = add_outline(block, area);
        area.id = pxPropGetInt(outline, PX_PROP_ENT_ID);
        style_entity(outline, area_colour(model, i), areaLineWidth);
    }
}

void draw_connections(Model& model, PXHANDLE block, int areaLineWidth)
{
    for (TVerbinding& connection : model.verbindingen) {
        const PXHANDLE line = pxBlockAddLine(block, connection.px_X0, connection.px_Y0,
                                             connection.px_X1, connection.px_Y1);
        connection.viewid = pxPropGetInt(line, PX_PROP_ENT_ID);
        pxPropPutStr(line, PX_PROP_ENT_COLOR, connection_colour(connection));
        if (!is_stair_connection(connection))
            pxPropPutInt(line, PX_PROP_ENT_LINEWIDTH, areaLineWidth);
    }
}

void bring_to_front_where(const Model& model, PXHANDLE drawing, bool (*wanted)(const Tgebied&))
{
    for (const Tgebied& area : model.gebieden)
        if (!area.deleted && wanted(area))
            pxEntToTop(pxDrwGetEntByID(drawing, area.id));
}

bool is_stair_part(const Tgebied& area)
{
    return area.soort == kind::trappenhuis;
}

bool is_protected_route(const Tgebied& area)
{
    return area.beschermdVR != kNee;
}

} // namespace

const char* area_colour(const Model& model, int index)
{
    const Tgebied& area = model.gebieden[index];
    const char* colourText = colour::unknownKind;
    if (area.soort == kind::gebied)
        colourText = colour::area;
    if (area.beschermdVR != kNee)
        colourText = colour::protectedRoute;
    if (area.soort == kind::trappenhuis)
        colourText = colour::stairPart;
    if (model.brandindex == index)
        colourText = colour::fireArea;
    return colourText;
}

const char* connection_colour(const TVerbinding& connection)
{
    if (connection.uitgang)
        return colour::exit;
    if (connection.brandwh == QStringLiteral("B60"))
        return "0,125,0";
    if (connection.brandwh == QStringLiteral("B30"))
        return "200,0,0";
    if (connection.brandwh == QStringLiteral("B20"))
        return "0,0,125";
    return colour::connection;
}

void build_drawing(Model& model, PXHANDLE drawing, int areaLineWidth)
{
    const PXHANDLE block = model_space(drawing);
    draw_areas(model, block, areaLineWidth);
    draw_connections(model, block, areaLineWidth);
}

void recolour_areas(Model& model, PXHANDLE drawing, int areaLineWidth)
{
    for (int i = 1; i <= model.gebieden.count(); ++i) {
        Tgebied& area = model.gebieden[i];
        if (area.deleted || (area.soort != kind::gebied && area.soort != kind::trappenhuis))
            continue;
        area.hEnt = pxDrwGetEntByID(drawing, area.id);
        style_entity(area.hEnt, area_colour(model, i), areaLineWidth);
    }
    bring_to_front_where(model, drawing, is_stair_part);
    bring_to_front_where(model, drawing, is_protected_route);
    pxBlockUnselect(model_space(drawing));
}

} // namespace ravelin
