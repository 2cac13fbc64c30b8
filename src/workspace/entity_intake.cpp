/*
 * Turns entities that have appeared in the drawing into model records, along one route for drawn
 * entities and one for pasted copies. The drawn route chooses by running tool and entity type, the
 * pasted route by the kind of the copied record. Both prepare a record by value and meet in the
 * same add steps for connections and areas, which read the geometry from the entity, add the
 * record to its list and then finish it through the returned index. An index of 0 means that no
 * record was added.
 */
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
    // Tested first, because exits are drawn with the connection tool and would otherwise get the
    // ordinary connection colour.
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

// Adds the connection record for `line`: its entity id and end points, an
// automatic name, the connection line width and the colour of its kind.
int add_connection(Model& model, PXHANDLE line, TVerbinding connection, const DisplaySettings& settings)
{
    connection.viewid = pxPropGetInt(line, PX_PROP_ENT_ID);
    connection.px_X0 = pxPropGetFloat(line, PX_PROP_LINE_X0);
    connection.px_Y0 = pxPropGetFloat(line, PX_PROP_LINE_Y0);
    connection.px_X1 = pxPropGetFloat(line, PX_PROP_LINE_X1);
    connection.px_Y1 = pxPropGetFloat(line, PX_PROP_LINE_Y1);
    const int index = model.verbindingen.add(connection);
    model.verbindingen[index].index = index;
    // Named only after the add, so the list handed over already holds the new record with its
    // index set.
    model.verbindingen[index].naam = automatic_connection_name(model.verbindingen);
    pxPropPutInt(line, PX_PROP_ENT_LINEWIDTH, settings.connectionEngineWidth());
    // Replaces the tool colour that a drawn line was given earlier; a pasted line gets its colour
    // only here.
    pxPropPutStr(line, PX_PROP_ENT_COLOR, connection_colour(model.verbindingen[index]));
    return index;
}

int take_line(Model& model, PXHANDLE line, const ActiveTool& tool, const DisplaySettings& settings)
{
    TVerbinding connection = new_verbinding(tool.uitgangmodus);
    // The font size is in tenths of a drawing unit, so size 25 puts the label 2.5 above the line's
    // midpoint, one text height. With such an offset refresh_connection leaves out its sideways
    // shift. At size 1 or less the offset of a new record stays.
    if (settings.connectionFontSize > 1)
        connection.text_dy = settings.connectionFontSize / 10.0;
    return add_connection(model, line, connection, settings);
}

// Adds the area or stair part record for `outline` (a polyline is closed
// first): its entity id and outline, an automatic name by its kind and the
// area line width.
int add_area(Model& model, PXHANDLE outline, Tgebied area, const DisplaySettings& settings)
{
    area.id = pxPropGetInt(outline, PX_PROP_ENT_ID);
    // Only a polyline is given the closed flag; it must be set before read_outline takes over the
    // shape.
    if (pxPropGetInt(outline, PX_PROP_ENT_TYPE) == PX_ENT_POLYLINE)
        pxPropPutBool(outline, PX_PROP_PLINE_CLOSED, PX_TRUE);
    read_outline(area, outline);
    const int index = model.gebieden.add(area);
    model.gebieden[index].index = index;
    model.gebieden[index].naam = automatic_area_name(model.gebieden, area.soort);
    pxPropPutInt(outline, PX_PROP_ENT_LINEWIDTH, settings.areaEngineWidth());
    return index;
}

int take_area(Model& model, PXHANDLE outline, const ActiveTool& tool, const DisplaySettings& settings)
{
    // The tool's mode becomes the record's kind unchanged, so both must use the same strings.
    return add_area(model, outline, new_gebied(tool.tekenmodus), settings);
}

// The label height of a new label: the rectangle's, or with "herhaal font
// size" on the remembered height when there is one of at least 1.
double new_label_height(double rectangleHeight, const ViewState& view)
{
    // With repeating on, a remembered height of 2.5 wins over a rectangle 4 high; a remembered 0.8
    // is below the limit and gives 4.
    return view.repeatLabelSize && view.rememberedLabelHeight >= 1 ? view.rememberedLabelHeight
                                                                   : rectangleHeight;
}

int take_label(Model& model, PXHANDLE rectangle, const QString& text, ViewState& view)
{
    Ttekst label = new_tekst();
    // Kept so that make_free_label can erase the rectangle once the text entity exists.
    label.rectid = pxPropGetInt(rectangle, PX_PROP_ENT_ID);
    label.x = pxPropGetFloat(rectangle, PX_PROP_RECT_X);
    label.y = pxPropGetFloat(rectangle, PX_PROP_RECT_Y);
    label.w = pxPropGetFloat(rectangle, PX_PROP_RECT_WIDTH);
    label.h = new_label_height(pxPropGetFloat(rectangle, PX_PROP_RECT_HEIGHT), view);
    label.tekst = text;
    const int index = model.teksten.add(label);
    model.teksten[index].naam = automatic_label_name(index);
    // Set only after new_label_height has read the flag, so the record of this label still follows
    // the setting as it was before.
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
    // Leaves before the colour is set, so without a tool the entity stays as it is.
    if (tool.tekenmodus.isEmpty())
        return 0;
    // For an area this colour is final, as add_area sets only the line width. It is also applied
    // to entities that are turned down below.
    pxPropPutStr(entity, PX_PROP_ENT_COLOR, tool_colour(tool));
    const int type = pxPropGetInt(entity, PX_PROP_ENT_TYPE);
    if (type == PX_ENT_POLYLINE && pxPropGetBool(entity, PX_PROP_PLINE_FILLED))
        return 0;
    if (type == PX_ENT_LINE)
        return take_line(model, entity, tool, settings);
    // Rectangles of the label tool never get here; this stops a polyline from becoming an area
    // with the label tool's name as its kind.
    if (tool.tekenmodus == kLabelTool)
        return 0;
    if (type == PX_ENT_RECT || type == PX_ENT_POLYLINE)
        return take_area(model, entity, tool, settings);
    return 0;
}

// The attributes a pasted connection takes from its source; passages start at 0.
TVerbinding pasted_connection(const TVerbinding& source)
{
    // Starts from a fresh record, so whatever is not copied keeps its default. Entity id, end
    // points and name belong to the copy and are filled in by add_connection.
    TVerbinding connection = new_verbinding(source.uitgang);
    connection.soort = source.soort;
    connection.typeheen = source.typeheen;
    connection.typeterug = source.typeterug;
    connection.breedheen = source.breedheen;
    connection.breedterug = source.breedterug;
    connection.brandwh = source.brandwh;
    connection.maxpassheen = source.maxpassheen;
    connection.maxpassterug = source.maxpassterug;
    connection.maxpersheen = source.maxpersheen;
    connection.maxpersterug = source.maxpersterug;
    connection.text_dx = source.text_dx;
    connection.text_dy = source.text_dy;
    return connection;
}

void copy_stair_attributes(const Tgebied& source, Tgebied& area)
{
    area.Tbreed = source.Tbreed;
    area.Tbreed_corr = source.Tbreed_corr;
    area.ToppBovenbordes = source.ToppBovenbordes;
    area.ToppTussenbordes = source.ToppTussenbordes;
    area.Treden = source.Treden;
    area.vvr = source.vvr;
    area.trapeinde = source.trapeinde;
}

// The attributes a pasted area or stair part takes from its source.
Tgebied pasted_area(const Tgebied& source)
{
    // Id, outline and name are not copied: add_area takes the first two from the pasted entity and
    // makes a new name.
    Tgebied area = new_gebied(source.soort);
    area.nivo = source.nivo;
    area.personen = source.personen;
    area.personen_act = source.personen_act;
    area.oppervlakte = source.oppervlakte;
    area.bijeenkomstfunctie = source.bijeenkomstfunctie;
    area.Uopvangcapaciteit = source.Uopvangcapaciteit;
    area.beschermdVR = source.beschermdVR;
    area.opvangcapaciteit = source.opvangcapaciteit;
    area.ontruimingszone = source.ontruimingszone;
    area.text_dx = source.text_dx;
    area.text_dy = source.text_dy;
    area.px_textangle = source.px_textangle;
    area.hellend = source.hellend;
    area.vultijd = source.vultijd;
    // For other kinds the stair fields keep the defaults of a new record.
    if (source.soort == kind::trappenhuis)
        copy_stair_attributes(source, area);
    return area;
}

// A pasted label: the source's text, height and alignment at the copy's
// insertion point, as wide as the copy's text.
int take_pasted_label(Model& model, PXHANDLE text, const Ttekst& source)
{
    Ttekst label = new_tekst();
    // The copy already is a text entity, so with this id the next refresh updates it instead of
    // making a second one.
    label.id = pxPropGetInt(text, PX_PROP_ENT_ID);
    label.x = pxPropGetFloat(text, PX_PROP_TEXTB_X);
    label.y = pxPropGetFloat(text, PX_PROP_TEXTB_Y);
    label.w = pxPropGetFloat(text, PX_PROP_TEXT_EXTENT);
    label.h = source.h;
    label.tekst = source.tekst;
    label.align = source.align;
    // `source` may refer into this same list, so everything needed from it is read before the add.
    const int index = model.teksten.add(label);
    model.teksten[index].naam = automatic_label_name(index);
    return index;
}

bool source_exists(const Model& model, const Tcopyitem& source)
{
    // An index has meaning only together with its kind: 3 can be a connection, an area or a label,
    // each in its own list.
    switch (source.soort) {
    case copy_kind::connection:
        return model.verbindingen.contains(source.index);
    case copy_kind::area:
        return model.gebieden.contains(source.index);
    default:
        return model.teksten.contains(source.index);
    }
}

// The list kind that a copy of this entity kind comes from; 0 for none.
int pasted_kind(PXHANDLE entity)
{
    switch (pxPropGetInt(entity, PX_PROP_ENT_TYPE)) {
    case PX_ENT_LINE:
        return copy_kind::connection;
    case PX_ENT_RECT:
    case PX_ENT_POLYLINE:
        return copy_kind::area;
    case PX_ENT_TEXTWIN:
        return copy_kind::label;
    default:
        return 0;
    }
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

int take_pasted_entity(Model& model, PXHANDLE entity, const Tcopyitem& source,
                       const DisplaySettings& settings)
{
    // Both tests come before any change, so a refused copy leaves the model and the entity
    // untouched. The second one also guards the subscripts below.
    if (pasted_kind(entity) != source.soort || !source_exists(model, source))
        return 0;
    switch (source.soort) {
    case copy_kind::connection:
        return add_connection(model, entity, pasted_connection(model.verbindingen[source.index]), settings);
    case copy_kind::area:
        return add_area(model, entity, pasted_area(model.gebieden[source.index]), settings);
    default:
        return take_pasted_label(model, entity, model.teksten[source.index]);
    }
}

} // namespace ravelin
