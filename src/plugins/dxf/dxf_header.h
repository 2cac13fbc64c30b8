#pragma once

// The header variables that the reader keeps.

#include "plugins/dxf/dxf_tables.h"

#include <cstdint>
#include <string>

namespace kestrel {

struct DxfPoint2d {
    double x = 0.0;
    double y = 0.0;
};

class CDxfHeader {
public:
    double angbase = 0.0;    // radians
    bool angdir = false;
    int aunits = 0;          // 0 to 4
    int auprec = 0;          // 0 to 8
    int cecolor = 0;
    double celtscale = 0.0;
    std::u16string celtype;
    int celweight = 0;
    std::u16string clayer;
    std::u16string comments; // empty when one character or less
    DxfPoint extmax;
    DxfPoint extmin;
    std::uint64_t handseed = 0;
    DxfPoint insbase;
    int insunits = 0;        // 0 to 20
    double ltscale = 1.0;    // greater than 0
    int lunits = 0;          // 0 to 20
    int luprec = 0;          // 0 to 8
    bool lwdisplay = false;
    int pdmode = 0;
    double pdsize = 0.0;
    DxfPoint pextmax;
    DxfPoint pextmin;
    DxfPoint pinsbase;
    int plimcheck = 0;
    DxfPoint2d plimmax;
    DxfPoint2d plimmin;
    int plinegen = 0;
    double plinewid = 0.0;
    double textsize = 0.0;
    std::u16string textstyle;
};

} // namespace kestrel
