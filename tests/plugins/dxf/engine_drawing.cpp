/*
 * Owns one engine drawing for the length of a test and gives the tests short ways to fill and
 * inspect it. An import first reads the DXF input into a temporary document and then builds the
 * engine drawing from that; the queries walk the engine's lists by handle.
 */
#include "engine_drawing.h"

#include "plugins/dxf/drawing_builder.h"

namespace kestrel::test {

EngineDrawing::EngineDrawing() : drawing(pxCreateDrawing()) {}

EngineDrawing::~EngineDrawing()
{
    pxDeleteDrawing(drawing);
}

bool EngineDrawing::import(const std::string& dxf_text)
{
    CDxfDrawing document;
    // The builder runs only after a successful read, so input that fails to read leaves the engine
    // drawing as it was.
    return document.read_bytes(dxf_text) && build_drawing(document, drawing);
}

bool EngineDrawing::import_file(const std::filesystem::path& file)
{
    CDxfDrawing document;
    return document.read_file(file) && build_drawing(document, drawing);
}

std::vector<PXHANDLE> EngineDrawing::entities(PXHANDLE block) const
{
    std::vector<PXHANDLE> list;
    for (PXHANDLE e = pxBlockGetFirstEnt(block); e; e = pxBlockGetNextEnt(block, e))
        list.push_back(e);
    return list;
}

std::string EngineDrawing::text(PXHANDLE object, int prop)
{
    char buffer[4096] = {};
    const int size = pxPropGetStr(object, prop, buffer, sizeof buffer);
    // A size of zero or less gives an empty string.
    return size > 0 ? std::string(buffer) : std::string();
}

std::vector<std::pair<double, double>> EngineDrawing::vertices(PXHANDLE polyline)
{
    std::vector<std::pair<double, double>> list;
    for (PXHANDLE v = pxPlineGetFirstVer(polyline); v; v = pxPlineGetNextVer(polyline, v))
        list.emplace_back(pxPropGetFloat(v, PX_PROP_VER_X), pxPropGetFloat(v, PX_PROP_VER_Y));
    return list;
}

std::string entities_section(const std::string& pairs)
{
    // The pairs must end with a line break, or the closing 0 would join their last value.
    return "0\nSECTION\n2\nENTITIES\n" + pairs + "0\nENDSEC\n0\nEOF\n";
}

} // namespace kestrel::test
