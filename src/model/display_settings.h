#pragma once

#include <cmath>

namespace ravelin {

// What the drawing and the report's figures show and how, as the view
// settings form sets it: which names and numbers the labels carry, line
// widths and text sizes, and how floor plans, label backgrounds and moved
// areas behave. The defaults are those of a fresh form.
struct DisplaySettings {
    bool areaNames = true;        // "Gebied": labels of areas without protected route
    bool connectionNames = true;  // "Verbindingen"
    bool stairNames = true;       // "Trappenhuis"
    bool routeNames = true;       // "Vluchtroute": labels of protected escape routes
    bool personsPresent = true;   // "Aanwezig"
    bool passages = true;         // "Passant": cumulative passages per connection
    bool passagesPerStep = false; // "Passant/tijdstap"
    bool floorPlansLocked = true; // floor plans on the layer "plattegronden", not selectable
    bool textBackground = true;   // opaque background behind labels
    bool keepConnections = true;  // connections follow a moved area
    double areaLineWidth = 1.0;       // the field's value / 10; 0.1 when that is 0 or less
    double connectionLineWidth = 1.0;
    int areaFontSize = 12;            // 1 when the field is 0 or less
    int connectionFontSize = 12;

    bool operator==(const DisplaySettings&) const = default;

    // Engine line widths (hundredths of a drawing unit): the whole part of
    // the width times 40. The small term keeps 0.7 x 40 at 28.
    int areaEngineWidth() const { return engine_width(areaLineWidth); }
    int connectionEngineWidth() const { return engine_width(connectionLineWidth); }

private:
    static int engine_width(double width) { return static_cast<int>(std::floor(width * 40 + 1e-9)); }
};

} // namespace ravelin
