/*
 * Reads the TABLES section into the drawing's lists of linetypes, layers, text styles and blocks.
 * The section loop finds each table and picks a record class by its name; read_table then builds
 * one record at a time, feeding it pair by pair to that class, and add() puts the finished record
 * into its list or merges it into the object that already has its name. All steps share the
 * drawing's cursor, and each leaves it on a pair the caller still has to look at, or null at the
 * end.
 */
#include "plugins/dxf/dxf_drawing.h"
#include "plugins/dxf/dxf_sections.h"
#include "plugins/dxf/dxf_values.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace kestrel {

namespace {

// ---- Records: the groups of each -------------------------------------------

class LtypeRecord {
public:
    using Record = CDxfLtype;

    explicit LtypeRecord(std::size_t most_elements) : most_elements_(most_elements) {}

    // The order of the groups matters: 73 sizes the element list, each 49 moves on to an element,
    // and the groups in the default branch belong to the element of the latest 49. Before the
    // first 49 they are dropped.
    void group(CDxfDrawing& d, CDxfLtype& r, const DxfPair& p)
    {
        switch (p.code) {
        case 2: r.set_name(d.text(p)); break;
        case 3: r.description = name_text(d.text(p)); break;
        case 5: r.handle = p.handle(); break;
        case 40: r.pattern_length = p.real(); break;
        case 70: r.flags = p.integer(); break;
        case 73: allocate(r, p.integer()); break;
        case 49: next_element(r, p.real()); break;
        default:
            if (DxfLtypeElem* e = current(r))
                element_group(d, *e, p);
        }
    }

private:
    // A damaged count never allocates more elements than the file has pairs.
    void allocate(CDxfLtype& r, int count)
    {
        // Cleared first, so a count of 0 or less leaves no elements and a repeated count starts
        // with fresh ones.
        r.elements.clear();
        if (count >= 1)
            r.elements.resize(std::min(static_cast<std::size_t>(count), most_elements_));
    }

    // The index starts at -1, so the first dash goes to element 0. More dashes than elements wrap
    // around: with a count of 2, the third dash overwrites the length in element 0. Without a
    // count before it, a dash is ignored.
    void next_element(CDxfLtype& r, double dash)
    {
        if (r.elements.empty())
            return;
        ++index_;
        if (index_ < 0 || static_cast<std::size_t>(index_) >= r.elements.size())
            index_ = 0;
        r.elements[static_cast<std::size_t>(index_)].dash_length = dash;
    }

    DxfLtypeElem* current(CDxfLtype& r)
    {
        // Checked again here because a later count can leave fewer elements than the index has
        // reached.
        if (index_ < 0 || static_cast<std::size_t>(index_) >= r.elements.size())
            return nullptr;
        return &r.elements[static_cast<std::size_t>(index_)];
    }

    static void element_group(CDxfDrawing& d, DxfLtypeElem& e, const DxfPair& p)
    {
        switch (p.code) {
        case 44: e.x_offset = p.real(); break;
        case 45: e.y_offset = p.real(); break;
        case 46: e.scale = p.real(); break;
        case 50: e.rotation = p.real(); break;
        case 74: e.absolute_rotation = (p.integer() & 1) != 0; break;
        case 75: e.shape_number = p.integer(); break;
        case 9: e.text = d.text(p); break;
        case 340: e.style_handle = p.handle(); break;
        default: break;
        }
    }

    std::size_t most_elements_;
    int index_ = -1;
};

class LayerRecord {
public:
    using Record = CDxfLayer;

    explicit LayerRecord(std::size_t) {}

    static void group(CDxfDrawing& d, CDxfLayer& r, const DxfPair& p)
    {
        switch (p.code) {
        case 2: r.set_name(d.text(p)); break;
        case 5: r.handle = p.handle(); break;
        case 6: r.linetype_name = name_text(d.text(p)); break;
        case 62: colour(r, p.integer()); break;
        case 70: flags(r, p.integer()); break;
        case 290: r.plot = p.integer() != 0; break;
        case 370: lineweight(r, p.integer()); break;
        case 420: r.true_colour = bgr_from_rgb(p.integer()); break;
        default: break;
        }
    }

private:
    // The sign carries the on/off state and the magnitude the colour: -7 gives colour 7 and a
    // layer that is off. A magnitude of 0 or above 255 keeps the colour the record had, but a
    // negative value still turns the layer off.
    static void colour(CDxfLayer& r, int value)
    {
        // Taken as long long, since the magnitude of the smallest int does not fit an int.
        const long long magnitude = std::llabs(value);
        if (magnitude >= 1 && magnitude <= 255)
            r.colour = static_cast<int>(magnitude);
        if (value < 0)
            r.off = true;
    }
    static void flags(CDxfLayer& r, int value)
    {
        // One bit for each property: 5 means frozen and locked, but not frozen in new viewports.
        r.frozen = (value & 1) != 0;
        r.frozen_in_new_viewports = (value & 2) != 0;
        r.locked = (value & 4) != 0;
    }
    static void lineweight(CDxfLayer& r, int value)
    {
        if (value == -3 || (value >= 0 && value <= 1000))
            r.lineweight = value;
    }
};

class StyleRecord {
public:
    using Record = CDxfStyle;

    explicit StyleRecord(std::size_t) {}

    static void group(CDxfDrawing& d, CDxfStyle& r, const DxfPair& p)
    {
        switch (p.code) {
        case 2: r.set_name(d.text(p)); break;
        case 3: r.font_file = name_text(d.text(p)); break;
        case 4: r.bigfont_file = name_text(d.text(p)); break;
        case 5: r.handle = p.handle(); break;
        case 40: r.fixed_height = p.real(); break;
        case 41: r.width_factor = p.real(); break;
        case 42: r.last_height = p.real(); break;
        case 50: r.oblique_angle = p.real(); break;
        case 70:
            r.shape_file = (p.integer() & 1) != 0;
            r.vertical = (p.integer() & 4) != 0;
            break;
        case 71:
            r.backward = (p.integer() & 2) != 0;
            r.upside_down = (p.integer() & 4) != 0;
            break;
        case 1071: r.font_flags = p.integer(); break;
        default: break;
        }
    }
};

class BlockRecord {
public:
    using Record = CDxfBlock;

    explicit BlockRecord(std::size_t) {}

    static void group(CDxfDrawing& d, CDxfBlock& r, const DxfPair& p)
    {
        switch (p.code) {
        case 2: r.set_name(d.text(p)); break;
        case 5: r.handle = p.handle(); break;
        case 70: r.flags = p.integer(); break;
        case 280: r.explodable = p.integer(); break;
        case 281: r.scalable = p.integer(); break;
        default: break;
        }
    }
};

// ---- Adding records ----------------------------------------------------------

// The handle of an object that takes a record: the record's, or the object's
// own, or a new one.
std::uint64_t handle_after(CDxfDrawing& d, std::uint64_t record, std::uint64_t object)
{
    if (record != 0)
        return record;
    // A new handle is drawn only when neither the record nor the object has one.
    return object != 0 ? object : d.next_handle();
}

// A record with a new name passes into the list, which holds it from then on. For a known name the
// existing object is overwritten in place, so pointers to it remain valid, and the record itself
// is destroyed on return.
template <class T>
void add_record(CDxfDrawing& d, DxfNamedList<T>& list, std::unique_ptr<T> record)
{
    T* existing = list.find(record->name);
    if (!existing) {
        record->handle = handle_after(d, record->handle, 0);
        list.append(record.release());
        return;
    }
    // Worked out before the assignment, which replaces the existing handle with the record's,
    // possibly 0.
    const std::uint64_t handle = handle_after(d, record->handle, existing->handle);
    *existing = *record; // the list links stay as they are
    existing->handle = handle;
}

void add(CDxfDrawing& d, std::unique_ptr<CDxfLtype> r) { add_record(d, d.linetypes, std::move(r)); }
void add(CDxfDrawing& d, std::unique_ptr<CDxfLayer> r) { add_record(d, d.layers, std::move(r)); }
void add(CDxfDrawing& d, std::unique_ptr<CDxfStyle> r) { add_record(d, d.styles, std::move(r)); }

// Blocks need their own version: a plain assignment would not spare the entities of an existing
// block, and the handle is set through the drawing, not directly on the block.
void add(CDxfDrawing& d, std::unique_ptr<CDxfBlock> record)
{
    CDxfBlock* existing = d.blocks.find(record->name);
    if (!existing) {
        // Read before release(), which leaves `record` null.
        const std::uint64_t handle = handle_after(d, record->handle, 0);
        CDxfBlock* block = record.release();
        d.blocks.append(block);
        d.set_block_record_handle(block, handle);
        return;
    }
    const std::uint64_t handle = handle_after(d, record->handle, existing->handle);
    existing->take_record(*record); // its entities stay
    d.set_block_record_handle(existing, handle);
}

// ---- Tables --------------------------------------------------------------------

bool ends_table(const DxfPair& pair)
{
    // The section's end counts too, so that a table without its ENDTAB does not run on into the
    // next section.
    return pair.is(0, "ENDTAB") || pair.is(0, "ENDSEC");
}

// Reads the records of one table up to its (0, "ENDTAB"), which stays under
// the cursor (so does a (0, "ENDSEC") that comes first).
template <class Reader>
void read_table(CDxfDrawing& d)
{
    using Record = typename Reader::Record;
    std::unique_ptr<Record> record;
    std::unique_ptr<Reader> reader;
    for (; d.cursor; d.cursor = DxfPairList::next(d.cursor)) {
        const DxfPair& pair = *d.cursor;
        // Every pair with code 0 finishes the record before it and, unless it ends the table,
        // starts another, whatever its text. Pairs ahead of the first one belong to the table
        // itself and are passed over, as there is no record yet.
        if (pair.code == 0) {
            if (record)
                add(d, std::move(record));
            if (ends_table(pair))
                return;
            record = std::make_unique<Record>();
            // A new reader for each record, so that a linetype's element index starts over. The
            // number of pairs in the file is its bound on the element count.
            reader = std::make_unique<Reader>(d.pairs.size());
        } else if (record) {
            reader->group(d, *record, pair);
        }
    }
    // The pairs ran out inside the table; the record read so far is still kept.
    if (record)
        add(d, std::move(record));
}

void skip_table(CDxfDrawing& d)
{
    while (d.cursor && !ends_table(*d.cursor))
        d.cursor = DxfPairList::next(d.cursor);
}

void read_table_named(CDxfDrawing& d, std::string_view name)
{
    if (name == "LTYPE")
        read_table<LtypeRecord>(d);
    else if (name == "LAYER")
        read_table<LayerRecord>(d);
    else if (name == "STYLE")
        read_table<StyleRecord>(d);
    else if (name == "BLOCK_RECORD")
        read_table<BlockRecord>(d);
    else
        skip_table(d);
}

} // namespace

bool read_tables_section(CDxfDrawing& drawing)
{
    while (drawing.cursor) {
        const DxfPair& pair = *drawing.cursor;
        if (pair.is(0, "ENDSEC"))
            return true;
        if (pair.is(0, "TABLE")) {
            const DxfPair* name = DxfPairList::next(drawing.cursor);
            if (!name)
                return false;
            drawing.cursor = name;
            // The cursor stays on this pair and the loop looks at it again, since it may be the
            // section's end or another table.
            if (name->code != 2)
                continue;
            drawing.cursor = DxfPairList::next(name);
            read_table_named(drawing, name->value());
            // No step forward here: the cursor may be on (0, "ENDSEC"), which the loop has to see.
            // An ENDTAB is passed over in the next round.
            continue;
        }
        drawing.cursor = DxfPairList::next(drawing.cursor);
    }
    // Running out of pairs between or inside tables is accepted, and the cursor is then null; only
    // a TABLE pair with nothing after it fails.
    return true;
}

} // namespace kestrel
