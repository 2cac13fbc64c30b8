#pragma once

// What the parts of the R12 writer share during one export.

#include "plugins/dxf/dxf_output.h"

#include "planix.h"

#include <cstdint>
#include <string>

namespace kestrel {

struct DxfWriterState {
    DxfOutput& out;
    PXHANDLE drawing = 0;
    std::uint64_t handle_counter = 0; // handles of VERTEX and SEQEND records
};

// A text property of an engine object (UTF-8); empty when it has none.
std::string engine_string(PXHANDLE object, int prop);
// The name of the object that a handle property refers to, as a table name.
std::string referenced_name(PXHANDLE object, int prop, int name_prop);

// Radians as the degrees written.
double degrees(double radians);

// The entities of an engine block, in the engine's order.
void write_block_entities(DxfWriterState& w, PXHANDLE block);

} // namespace kestrel
