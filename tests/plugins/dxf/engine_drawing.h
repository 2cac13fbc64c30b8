#pragma once

// An engine drawing for the tests of the builder and the writer, and a
// DXF document read from DXF lines into it.

#include "plugins/dxf/dxf_drawing.h"

#include "planix.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kestrel::test {

class EngineDrawing {
public:
    EngineDrawing();
    ~EngineDrawing();
    EngineDrawing(const EngineDrawing&) = delete;
    EngineDrawing& operator=(const EngineDrawing&) = delete;

    // Reads DXF text and builds the drawing from it; false when the read fails.
    bool import(const std::string& dxf_text);
    // Reads a DXF file and builds the drawing from it.
    bool import_file(const std::filesystem::path& file);

    PXHANDLE model() const { return pxPropGetHandle(drawing, PX_PROP_DRW_MODEL_BLOCK); }
    // The listed entities of a block, bottom first.
    std::vector<PXHANDLE> entities(PXHANDLE block) const;
    std::vector<PXHANDLE> entities() const { return entities(model()); }
    // A text property (UTF-8).
    static std::string text(PXHANDLE object, int prop);
    // The vertices of a polyline as (x, y) pairs.
    static std::vector<std::pair<double, double>> vertices(PXHANDLE polyline);

    PXHANDLE drawing = 0;
};

// An ENTITIES section alone (a whole drawing for the reader) from DXF pairs.
std::string entities_section(const std::string& pairs);

} // namespace kestrel::test
