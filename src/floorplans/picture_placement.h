#pragma once

// How a floor plan's picture is shown in the drawing: one engine image per
// picture file, named after the file's name, and one image reference per
// floor plan, below everything else. The drawing of an opened project, the
// import and the inversion all place their pictures through these rules.

#include "model/records.h"

#include <QString>

#include <vector>

#include <planix.h>

namespace ravelin {

// The file name of a stored picture path, which may come from either kind of
// file system.
QString picture_file_name(const QString& path);

// The engine image of a picture file: the drawing's image named after the
// file's name, or a new one loaded from the file. `reload` loads the file
// again into an image of that name (the file was made anew). 0 when the
// engine cannot read the file.
PXHANDLE picture_image(PXHANDLE drawing, const QString& file, bool reload = false);

// The layer of floor plans: "plattegronden" when they are locked (not
// selectable), else "tekenen"; 0 when the drawing has no such layer.
PXHANDLE floor_plan_layer(PXHANDLE drawing, bool floorPlansLocked);

// Makes the layer "tekenen" current, when the drawing has it.
void make_drawing_layer_current(PXHANDLE drawing);

// A reference to the image in the model space at the floor plan's place
// (`x`, `y`, `w`, `h`, `angle`; a width and height of 0 give the image's own
// size), on `layer` (the current layer when 0), sent below everything else.
// 0 when the engine refuses it.
// The image references among the selected entities, in the order of
// selection.
std::vector<PXHANDLE> selected_image_references(PXHANDLE drawing);

PXHANDLE place_floor_plan(PXHANDLE drawing, PXHANDLE image, const Tfiguur& picture, PXHANDLE layer);

} // namespace ravelin
