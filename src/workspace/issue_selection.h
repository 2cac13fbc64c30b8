#pragma once

// The drawing side of an issue or a search hit: selecting the objects it
// concerns and the square that a double click on it shows. The caller clears
// the selection first.

#include "model/model.h"
#include "workspace/view_actions.h"

#include <planix.h>

#include <optional>

namespace ravelin {

// Selects the objects of `fout` in the model space as a click on its line
// does: the connection `o1` without its labels (they are unselected
// explicitly), and the areas `o2` and `o3` with their labels. Objects
// without an entity in the drawing are skipped.
void select_issue_objects(const Model& model, PXHANDLE drawing, const Tfout& fout);

// Selects the objects of `fout` as a double click does (the connection
// `o1`, and the outlines of the areas `o2` and `o3` except the area
// `displayedFire` that burns in the scenario on display) and returns the box
// they span: the connection's first end counts as the box's minimum and its
// second end as its maximum, an area its centre plus and minus half its
// width and height. None when the issue names no object.
std::optional<ZoomBox> select_and_frame_issue(const Model& model, PXHANDLE drawing, const Tfout& fout,
                                              int displayedFire);

// The square the window shows for an issue's box: centred on the box, as
// far from the centre in each direction as the box's larger extent.
ZoomBox issue_zoom_square(const ZoomBox& box);

} // namespace ravelin
