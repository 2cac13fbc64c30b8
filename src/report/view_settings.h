#pragma once

// The display settings of the view settings form that the figures use,
// with the form's defaults.

namespace ravelin {

struct ViewSettings {
    bool gebiednamen = true;       // `cb_gebiednamen`: names of areas without protected route
    bool verbindingnamen = true;   // `cb_verbindingnamen`
    bool trapnamen = true;         // `cb_trapnamen`
    bool vr_namen = true;          // `cbVRnamen`: names of protected escape routes
    bool gebiedaantal = true;      // `cb_gebiedaantal`: persons present
    bool verbindingaantal = true;  // `cb_verbindingaantal`: cumulative passages
    bool stappass = false;         // `cb_stappass`: passages per step
    double lijndikte_gebied = 1.0;     // `edLijnDikteG` / 10
    double lijndikte_verbinding = 1.0; // `edLijnDikteV` / 10
    double fontsize_gebied = 12;       // `edfontsizeG`
    double fontsize_verbinding = 12;   // `edFontsizeV`
};

} // namespace ravelin
