#pragma once

// The table records of a DXF document: linetypes, layers, text styles and
// blocks. Every record has a handle; a name holds at most kMaxNameLength
// characters.

#include "plugins/dxf/zu_object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kestrel {

inline constexpr std::size_t kMaxNameLength = 255;

struct DxfPoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

class CDxfStyle;

// One element of a linetype pattern: a dash, optionally with a shape or a text.
struct DxfLtypeElem {
    double dash_length = 0.0;        // 49
    double scale = 0.0;              // 46
    double rotation = 0.0;           // 50, degrees as stored
    bool absolute_rotation = false;  // bit 1 of 74
    int shape_number = 0;            // 75
    std::u16string text;             // 9
    double x_offset = 0.0;           // 44
    double y_offset = 0.0;           // 45
    std::uint64_t style_handle = 0;  // 340
    const CDxfStyle* style = nullptr; // resolved from style_handle
};

class CDxfLtype : public CZuObject {
public:
    static constexpr std::uint16_t kKind = 1003;
    enum Special { kOrdinary = 0, kContinuous = 1, kByLayer = 2, kByBlock = 3 };

    CDxfLtype() : CZuObject(kKind, kCategoryTableRecord) {}

    // Sets the name and the special kind that follows from it.
    void set_name(std::u16string value);

    std::uint64_t handle = 0;
    std::u16string name;
    std::u16string description;
    int special = kOrdinary;
    int flags = 0;
    double pattern_length = 0.0;
    std::vector<DxfLtypeElem> elements;
};

class CDxfLayer : public CZuObject {
public:
    static constexpr std::uint16_t kKind = 1002;

    CDxfLayer() : CZuObject(kKind, kCategoryTableRecord) {}

    // Sets the name and the layer-"0" flag that follows from it.
    void set_name(std::u16string value);

    std::uint64_t handle = 0;
    std::u16string name;
    std::u16string linetype_name = u"Continuous";
    bool is_layer0 = false;
    int colour = 7;
    std::int32_t true_colour = -1; // 0x00BBGGRR, or -1 for none
    bool off = false;
    bool frozen = false;
    bool frozen_in_new_viewports = false;
    bool locked = false;
    bool plot = true;
    int lineweight = -3;
    const CDxfLtype* linetype = nullptr; // resolved from linetype_name
};

class CDxfStyle : public CZuObject {
public:
    static constexpr std::uint16_t kKind = 1004;

    CDxfStyle() : CZuObject(kKind, kCategoryTableRecord) {}

    // Sets the name and the is-"Standard" flag that follows from it.
    void set_name(std::u16string value);

    std::uint64_t handle = 0;
    std::u16string name;
    std::u16string font_file;
    std::u16string bigfont_file;
    double fixed_height = 0.0;  // 40
    double last_height = 0.0;   // 42
    double width_factor = 1.0;  // 41
    double oblique_angle = 0.0; // 50, degrees as stored
    bool shape_file = false;    // bit 1 of 70
    bool vertical = false;      // bit 4 of 70
    bool backward = false;      // bit 2 of 71
    bool upside_down = false;   // bit 4 of 71
    int font_flags = 0;         // 1071
    bool is_standard = false;
};

class CDxfBlock : public CZuObject {
public:
    static constexpr std::uint16_t kKind = 1001;
    enum Space { kNoSpace = 0, kModelSpace = 1, kPaperSpace = 2 };

    CDxfBlock() : CZuObject(kKind, kCategoryTableRecord) {}

    // Sets the name and the space kind that follows from it.
    void set_name(std::u16string value);
    // Takes the values of a BLOCK_RECORD record but the handles; the entities stay.
    void take_record(const CDxfBlock& record);

    std::uint64_t handle = 0;
    std::uint64_t record_handle = 0; // of its BLOCK_RECORD, which entities name as their owner
    std::u16string name;
    std::u16string description;
    std::u16string xref_path;
    DxfPoint base;
    int flags = 0;
    int explodable = 0; // 280
    int scalable = 0;   // 281
    int space = kNoSpace;
    CZuList entities; // of CDxfEntity
};

// A name cut to kMaxNameLength characters.
std::u16string name_text(std::u16string text);

} // namespace kestrel
