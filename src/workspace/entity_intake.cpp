#include "entity_intake.h"

#include "drawing_builder.h"
#include "drawing_capture.h"
#include "model/naming.h"
#include "model/new_records.h"
#include "model/value_domains.h"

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
        return colour::label;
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

int take_area(Model& model, PXHANDLE outline, const ActiveTool& tool, const DisplaySettings& settings)
{
    Tgebied area = new_gebied(tool.tekenmodus);
    area.id = pxPropGetInt(outline, PX_PROP_ENT_ID);
    if (pxPropGetInt(outline, PX_PROP_ENT_TYPE) == PX_ENT_POLYLINE)
        pxPropPutBool(outline, PX_PROP_PLINE_CLOSED, PX_TRUE);
    read_outline(area, outline);
    const int index = model.gebieden.add(area);
    model.gebieden[index].index = index;
    model.gebieden[index].naam = automatic_area_name(model.gebieden, tool.tekenmodus);
    pxPropPutInt(outline, PX_PROP_ENT_LINEWIDTH, settings.areaEngineWidth());
    return index;
}

// The label height of a new label: the rectangle's, or with "herhaal font
// size" on the remembered height when there is one of at least 1.
double new_label_height(double rectangleHeight, const ViewState& view)
{
    return view.repeatLabelSize && view.rememberedLabelHeight >= 1 ? view.rememberedLabelHeight
                                                                   : rectangleHeight;
}

int take_label(Model& model, PXHANDLE rectangle, const QString& text, ViewState& view)
{
    Ttekst label = new_tekst();
    label.rectid = pxPropGetInt(rectangle, PX_PROP_ENT_ID);
    label.x = pxPropGetFloat(rectangle, PX_PROP_RECT_X);
    label.y = pxPropGetFloat(rectangle, PX_PROP_RECT_Y);
    label.w = pxPropGetFloat(rectangle, PX_PROP_RECT_WIDTH);
    label.h = new_label_height(pxPropGetFloat(rectangle, PX_PROP_RECT_HEIGHT), view);
    label.tekst = text;
    const int index = model.teksten.add(label);
    model.teksten[index].naam = automatic_label_name(index);
    view.repeatLabelSize = true;
    return index;
}

bool is_label_placement(PXHANDLE entity, const ActiveTool& tool)
{
    return tool.tekenmodus == kLabelTool && pxPropGetInt(entity, PX_PROP_ENT_TYPE) == PX_ENT_RECT;
}

// A line, rectangle or polyline of a drawing tool other than the label's rectangle.
int take_outline_or_line(Model& model, PXHANDLE entity, const ActiveTool& tool, const DisplaySettings& settings)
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

} // namespace

int take_drawn_entity(Model& model, PXHANDLE entity, const ActiveTool& tool,
                      const DisplaySettings& settings, ViewState& view)
{
    if (!is_label_placement(entity, tool))
        return take_outline_or_line(model, entity, tool, settings);
    pxPropPutStr(entity, PX_PROP_ENT_COLOR, tool_colour(tool));
    return take_label(model, entity, tool.labelText, view);
}

} // namespace ravelin
