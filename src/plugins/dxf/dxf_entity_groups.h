#pragma once

// The groups of each entity type, offered after the common groups.

#include "plugins/dxf/dxf_entities.h"

#include <string>

namespace kestrel {

class CDxfDrawing;
struct DxfPair;

// What an entity collects while it is read and turns into fields at its end.
struct EntityScratch {
    std::string mtext; // the raw bytes of the 3 groups and then the 1 group
};

void own_group(CDxfDrawing& d, CDxfEntPoint& e, const DxfPair& p, EntityScratch& s);
void own_group(CDxfDrawing& d, CDxfEntLine& e, const DxfPair& p, EntityScratch& s);
void own_group(CDxfDrawing& d, CDxfEntLWPolyline& e, const DxfPair& p, EntityScratch& s);
void own_group(CDxfDrawing& d, CDxfEntPolyline& e, const DxfPair& p, EntityScratch& s);
void own_group(CDxfDrawing& d, CDxfEntCircle& e, const DxfPair& p, EntityScratch& s);
void own_group(CDxfDrawing& d, CDxfEntArc& e, const DxfPair& p, EntityScratch& s);
void own_group(CDxfDrawing& d, CDxfEntEllipse& e, const DxfPair& p, EntityScratch& s);
void own_group(CDxfDrawing& d, CDxfEntText& e, const DxfPair& p, EntityScratch& s);
void own_group(CDxfDrawing& d, CDxfEntMText& e, const DxfPair& p, EntityScratch& s);
void own_group(CDxfDrawing& d, CDxfEntInsert& e, const DxfPair& p, EntityScratch& s);
void own_group(CDxfDrawing& d, CDxfEntFourCorners& e, const DxfPair& p, EntityScratch& s);
void own_group(CDxfDrawing& d, CDxfEnt3dFace& e, const DxfPair& p, EntityScratch& s);
void own_group(CDxfDrawing& d, CDxfEntDirected& e, const DxfPair& p, EntityScratch& s);
void own_group(CDxfDrawing& d, CDxfEntViewport& e, const DxfPair& p, EntityScratch& s);
void own_group(CDxfDrawing& d, CDxfEntWipeout& e, const DxfPair& p, EntityScratch& s);

// The groups of a VERTEX record (it takes no common groups).
void vertex_group(CVertex& v, const DxfPair& p);

// At the closing pair: the MTEXT text and rotation; nothing for the others.
void finish(CDxfDrawing& d, CDxfEntMText& e, EntityScratch& s);
inline void finish(CDxfDrawing&, CDxfEntity&, EntityScratch&) {}

} // namespace kestrel
