#pragma once

// The section readers of CDxfDrawing. Each starts with the drawing's cursor
// on the first pair after the section's name and, on success, leaves it on
// the closing (0, "ENDSEC") pair, or null when the pairs ran out where that
// is allowed.

namespace kestrel {

class CDxfDrawing;

// The largest handle of the file (every group 5) and of the default objects.
void find_handle_maximum(CDxfDrawing& drawing);
// Walks the sections from the first pair; false when one is broken.
bool read_sections(CDxfDrawing& drawing);

bool read_header_section(CDxfDrawing& drawing);
bool read_tables_section(CDxfDrawing& drawing);
bool read_blocks_section(CDxfDrawing& drawing);
bool read_entities_section(CDxfDrawing& drawing);

// Reads entities from the cursor up to (0, "ENDBLK") or (0, "ENDSEC"), which
// is left under the cursor; false when the pairs run out first.
bool read_entities(CDxfDrawing& drawing);

// Ties layers to linetypes, linetype elements to text styles and block
// references to blocks.
void resolve_references(CDxfDrawing& drawing);

} // namespace kestrel
