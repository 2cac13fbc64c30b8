#pragma once

#include "model/display_settings.h"
#include "model/model.h"
#include "workspace/view_state.h"

#include <QString>

#include <planix.h>

namespace ravelin {

// The redraw after nearly every change: brings the drawing in line with the
// records and the display settings. Every area and stair part gets its name
// and number label, every connection its label, arrows for the direction of
// flow and the line style of its kind; free labels get their text entity
// (made when missing); pictures follow the floor-plan settings. Labels and
// arrows come from the pools of `view`, so repeated refreshes reuse their
// entities. `window` is repainted at the end (0: no window).
void refresh_drawing(Model& model, PXHANDLE drawing, PXHANDLE window,
                     const DisplaySettings& settings, ViewState& view);

// Makes the text entity of a free label in the model space: text,
// colour, insertion point, angle (radians), alignment code and height,
// made smaller so that it is no wider than `width` (the rectangle the user
// drew; 0 or less: no limit). With "herhaal font size" the label takes the
// remembered height instead; otherwise its height is remembered. Returns
// the text entity, 0 when the engine refused it.
PXHANDLE get_tekst(PXHANDLE drawing, ViewState& view, const QString& text, const QString& colour,
                   double x, double y, double angle, int align, double height, double width);

} // namespace ravelin
