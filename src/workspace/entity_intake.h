#pragma once

#include "drawing_builder.h"
#include "model/display_settings.h"
#include "model/model.h"
#include "view_state.h"

#include <planix.h>

namespace ravelin {

// The drawing tool that is running, as the entity-added event needs it.
struct ActiveTool {
    QString tekenmodus;        // "gebied", "trappenhuis", "verbinding", "label"; empty: none
    bool uitgangmodus = false; // the connection tool draws exits
    QString labelText;         // the label tool: the text entered for the label
};

// The entity-added step of a drawing tool: a finished line becomes a
// connection, a finished rectangle or polyline an area or stair part, named
// and given the defaults of a drawn record; the entity gets the tool's
// colour and line width. Returns the index of the new record, 0 when the
// entity is not taken (no tool, a filled polyline, another kind, or a
// polyline while the label tool runs).
// The label tool's placement rectangle becomes a label "teksten_" + n with the entered text, centred on the rectangle, as wide
// and as high as it; with "herhaal font size" on, a remembered label height
// of at least 1 replaces the rectangle's height. Its text entity comes with
// the next refresh (`id` -1). Afterwards "herhaal font size" is on until
// the text-entry form sets it again. Returns the label's index for a label.
int take_drawn_entity(Model& model, PXHANDLE entity, const ActiveTool& tool,
                      const DisplaySettings& settings, ViewState& view);

// Kind codes of the copy list (`Tcopyitem::soort`).
namespace copy_kind {
inline constexpr int connection = 1;
inline constexpr int area = 2; // an area or a stair part
inline constexpr int label = 4;
} // namespace copy_kind

// The entity-added step while pasting: `entity` is the copy that the copy
// command made of the record in `source`, and becomes a new record with the
// source's attributes. A line becomes a connection with the source's kind,
// types, widths, fire resistance, exit flag, flow and stored maxima and label
// offsets, named "v" + n, passages 0, with the connection line width and the
// colour of its fire resistance (exits blue). A rectangle or polyline becomes
// an area or stair part with the source's kind, level, persons, reception
// area and capacities, assembly function, protected route, zone, label
// offsets and angle, sloped floor and availability time (a stair part also
// its stair widths, landings, steps, safety route and stair end), named by
// its kind, with the area line width. A fitted text becomes a label with
// the source's text, height and alignment at the copy's insertion point,
// as wide as the copy's text, named "teksten_" + its index. Returns the
// index of the new record; 0 when the entity is not of the entry's kind (or
// the source is gone), so the entry is left for the next copy.
int take_pasted_entity(Model& model, PXHANDLE entity, const Tcopyitem& source,
                       const DisplaySettings& settings);

} // namespace ravelin
