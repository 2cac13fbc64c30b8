#pragma once

// Inverting floor plans (key I): dark plans on a light background become
// light on dark and back. Only grey pixels change, so coloured marks keep
// their colour. The inverted picture is a file of its own next to the plain
// one, named with "_invert"; inverting an inverted floor plan goes back to
// the plain picture.

#include "model/model.h"
#include "model/reporter.h"

#include <QImage>
#include <QString>

#include <planix.h>

namespace ravelin {

// The file of the other look of a picture: for a name that contains
// "_invert", the name with every "_invert" removed and ".jpg" as extension
// (the plain picture); for any other, the name with "_invert.jpg" in place
// of its extension ("plan.png" gives "plan_invert.jpg"). Only the file
// name's own extension counts, never a dot in a folder name.
QString inverted_picture_name(const QString& path);

// The picture with every grey pixel inverted, each channel becoming 255
// minus its value; a pixel is grey when |R - G| + |R - B| + |G - B| is below
// 50. Transparent parts are taken as white. The result has no alpha channel.
QImage invert_grey_pixels(const QImage& picture);

// The file of the other look of a picture (inverted_picture_name). An
// existing file is used unchanged; otherwise the picture is read, inverted
// and written in the format its name says (JPEG for ".jpg"). Empty when the
// picture cannot be read or the file cannot be written; a failed write
// leaves no file behind.
QString invert_picture_file(const QString& path);

// What the invert command did.
struct FloorPlanInversion {
    int inverted = 0; // floor plans that now show their other picture
};

// The invert command on the image references selected in the drawing's model
// space. With none selected it shows "selecteer één of meer plattegronden
// die u wilt inverteren..." and changes nothing. Otherwise each selected
// reference of a floor plan (found by `refid`) is replaced by a reference to
// the floor plan's other picture at the record's place (`x`, `y`, `w`, `h`,
// `angle`) on the old reference's layer, sent to the bottom; the record
// takes the new file as `naam` and the new reference as `refid` and
// `hImage`, and is no longer deleted. A picture that cannot be inverted is
// reported and its floor plan left as it was. Then the selection is
// cleared, the views are regenerated and "Importeren plattegrond gereed" is
// shown. Status texts: "Inverteren: " n ": " file name, "Laden: " index ": "
// file name.
//
// The caller has taken the drawing over into the model before (so that the
// records hold the places the user sees). When `inverted` is above 0 it
// takes an undo snapshot and marks the project modified; in every case it
// repaints the drawing window and gives it the focus.
FloorPlanInversion invert_selected_floor_plans(Model& model, PXHANDLE drawing, Reporter& reporter);

} // namespace ravelin
