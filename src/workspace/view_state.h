#pragma once

#include "calculation/scenario_driver.h"
#include "calculation/visited_list.h"
#include "model/records.h"

#include <vector>

namespace ravelin {

// The pooled label and arrow entities of the drawing. Entries are 1-based;
// entry 0 holds nothing. The `max` counters count the entries that have
// entities, the `nr` counters those handed out since the refresh began.
struct LabelPools {
    std::vector<Tid> labellijst = std::vector<Tid>(1);
    int nrlabellijst = 0;
    int maxlabellijst = 0;
    std::vector<int> pijllijst = std::vector<int>(1);
    int nrpijllijst = 0;
    int maxpijllijst = 0;
};

// What the drawing shows besides the records and the display settings: the
// scenario's fire group, the time step on display, the results' validity
// and the state that lives as long as the drawing or the program.
struct ViewState {
    LabelPools pools;                  // emptied with every new drawing
    VisitedList brandburenlijst;       // areas burning with the fire of the scenario on display
    bool resultsValid = false;         // `resultaten_geldig`
    int timeStep = 0;                  // the time slider's position
    std::vector<ScenarioItem> scenarios; // the scenario list `combo_brand`, in list order
    bool overzicht100 = false;         // the "> 100" overview is on
    bool floorPlansVisible = true;     // key P
    bool wholeRegeneration = false;    // set by "Herteken model"
    double rememberedLabelHeight = 0;  // for the next label with "herhaal font size"
    bool repeatLabelSize = true;       // "herhaal font size"
    bool changesPending = false;       // geometry edited since the last Esc
};

} // namespace ravelin
