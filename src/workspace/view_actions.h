#pragma once

// The view actions of the main window: "zoom" (the whole model in the
// window), the model summary box, and the choice of the fire area with the
// key B. They work on the model, the drawing and the view state; what the
// main window's own controls show afterwards (the results label, the time
// slider, the scenario list, recolouring and the refresh) stays with it.

#include "model/model.h"
#include "model/reporter.h"
#include "workspace/view_state.h"

#include <planix.h>

#include <QString>
#include <QStringList>

#include <optional>

namespace ravelin {

// A rectangle of the drawing in drawing units.
struct ZoomBox {
    double xmin = 0;
    double ymin = 0;
    double xmax = 0;
    double ymax = 0;
};

// The box around everything of the model that is not deleted: the bounding
// box of every area and stair part, both ends of every connection, and the
// estimated extent of every label (half its height per character, turned by
// its angle and placed by its alignment). None when there is nothing.
std::optional<ZoomBox> model_extent(const Model& model);

// "zoom": with a floor-plan picture the engine shows the whole drawing
// (pictures are not in the model's extent); otherwise the window shows the
// model's extent with a margin of a twentieth of its size (half of it on
// the left, all of it on the other sides), or -250, -100 .. 250, 100 when
// the model holds nothing. The caller clears `uitgangmodus`, then runs the
// layer check and the refresh and gives the drawing window the focus.
void zoom_to_model(const Model& model, PXHANDLE window);

// The lines of the model summary box: the counts, then either the notice
// that the results are out of date or the persons at the time step on
// display in the scenario on display: in stair parts, threatened by the fire
// (the fire area and the areas within its 60-minute zone) or elsewhere in
// areas, and outside. Finding the fire's zone needs the model's neighbour
// lists, which it builds again.
QStringList model_summary_lines(Model& model, const ViewState& view);

// What the main window does after the fire-area choice besides recolouring,
// unselecting, setting the time slider to its end and refreshing.
struct FireAreaChoice {
    // A label was chosen: the label being dragged is forgotten.
    bool forgetDraggedLabel = false;
    // A protected route or a stair part was refused: the drawing window
    // takes the focus back from the message.
    bool focusDrawing = false;
};

// Key B: the first selected entity of the drawing (which is unselected)
// chooses the fire of the scenario on display (`Model::brandindex`): an area
// outline or its label puts the fire in that area, or out when it already
// burns there; a connection's label or an empty selection puts it out; any
// other entity leaves it. Protected routes, stair parts and dummies cannot
// burn: the reporter shows why and the fire is out. Afterwards
// `brandburenlijst` holds the fire area and the areas joined to it through
// connections without fire resistance, or nothing without a fire.
FireAreaChoice choose_fire_area(Model& model, PXHANDLE drawing, ViewState& view, Reporter& reporter);

// The areas that burn with a fire in `brandindex`: the fire area and those
// joined to it through connections without fire resistance, as the model is
// now; none without a fire (0).
VisitedList fire_group(Model& model, int brandindex);

// The result line `ed_result` after the fire-area choice: the scenario and
// the time caption while the results are valid, otherwise the caption of
// the up-to-date label.
QString result_line(const Model& model, const ViewState& view, const QString& timeCaption,
                    const QString& upToDateCaption);

} // namespace ravelin
