#include "entity_intake.h"

#include "drawing_builder.h"
#include "model/area_geometry.h"
#include "model/naming.h"
#include "model/new_records.h"
#include "model/value_domains.h"

#include <vector>

namespace ravelin {

namespace {

const QString kLabelTool = QStringLiteral("label");

const char* tool_colour(const ActiveTool& tool)
{
    if (tool.uitgangmodus)
        return colour::exit;
    if (tool.tekenmodus == kind::trappenhuis)
        return colour::stairPart;
    if (tool.tekenmodus == kind::verbinding)
        return colour::connection;
    if (tool.tekenmodus == kLabelTool)
        return "125,125,125";
    return colour::area;
}

int take_line(Model& model, PXHANDLE line, const ActiveTool& tool, const DisplaySettings& settings)
{
    TVerbinding connection = new_verbinding(tool.uitgangmodus);
    connection.viewid = pxPropGetInt(line, PX_PROP_ENT_ID);
    connection.px_X0 = pxPropGetFloat(line, PX_PROP_LINE_X0);
    connection.px_Y0 = pxPropGetFloat(line, PX_PROP_LINE_Y0);
    connection.px_X1 = pxPropGetFloat(line, PX_PROP_LINE_X1);
    connection.px_Y1 = pxPropGetFloat(line, PX_PROP_LINE_Y1);
    if (settings.connectionFontSize > 1)
        connection.text_dy = settings.connectionFontSize / 10.0;
    const int index = model.verbindingen.add(connection);
    model.verbindingen[index].index = index;
    model.verbindingen[index].naam = automatic_connection_name(model.verbindingen);
    pxPropPutInt(line, PX_PROP_ENT_LINEWIDTH, settings.connectionEngineWidth());
    pxPropPutStr(line, PX_PROP_ENT_COLOR, connection_colour(model.verbindingen[index]));
    return index;
}

std::vector<Tvertex> polyline_vertices(PXHANDLE polyline)
{
    std::vector<Tvertex> points;
    for (PXHANDLE v = pxPlineGetFirstVer(polyline); v != 0; v = pxPlineGetNextVer(polyline, v))
        points.push_back({pxPropGetFloat(v, PX_PROP_VER_X), pxPropGetFloat(v, PX_PROP_VER_Y)});
    return points;
}

void take_outline(Tgebied& area, PXHANDLE outline)
{
    if (pxPropGetInt(outline, PX_PROP_ENT_TYPE) == PX_ENT_POLYLINE) {
        area.pxtype = QStringLiteral("poly");
        pxPropPutBool(outline, PX_PROP_PLINE_CLOSED, PX_TRUE);
        set_polygon(area, polyline_vertices(outline));
        return;
    }
    area.pxtype = QStringLiteral("rect");
    area.px_x = pxPropGetFloat(outline, PX_PROP_RECT_X);
    area.px_y = pxPropGetFloat(outline, PX_PROP_RECT_Y);
    area.px_breed = pxPropGetFloat(outline, PX_PROP_RECT_WIDTH);
    area.px_hoog = pxPropGetFloat(outline, PX_PROP_RECT_HEIGHT);
}

int take_area(Model& model, PXHANDLE outline, const ActiveTool& tool, const DisplaySettings& settings)
{
    Tgebied area = new_gebied(tool.tekenmodus);
    area.id = pxPropGetInt(outline, PX_PROP_ENT_ID);
    take_outline(area, outline);
    const int index = model.gebieden.add(area);
    model.gebieden[index].index = index;
    model.gebieden[index].naam = automatic_area_name(model.gebieden, tool.tekenmodus);
    pxPropPutInt(outline, PX_PROP_ENT_LINEWIDTH, settings.areaEngineWidth());
    return index;
}

} // namespace

int take_drawn_entity(Model& model, PXHANDLE entity, const ActiveTool& tool,
                      const DisplaySettings& settings)
{
    if (tool.tekenmodus.isEmpty())
        return 0;
    pxPropPutStr(entity, PX_PROP_ENT_COLOR, tool_colour(tool));
    const int type = pxPropGetInt(entity, PX_PROP_ENT_TYPE);
    if (type == PX_ENT_POLYLINE && pxPropGetBool(entity, PX_PROP_PLINE_FILLED))
        return 0;
    if (type == PX_ENT_LINE)
        return take_line(model, entity, tool, settings);
    if (tool.tekenmodus == kLabelTool)
        return 0;
    if (type == PX_ENT_RECT || type == PX_ENT_POLYLINE)
        return take_area(model, entity, tool, settings);
    return 0;
}

} // namespace ravelin
