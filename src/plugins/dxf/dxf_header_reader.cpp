/*
 * Fills the drawing's header from the HEADER section. The section loop looks for name pairs (code
 * 9), moves the cursor to the first value and hands the name to the variable reader, which stores
 * the value in the header or, for the version and the code page, passes it to the drawing. Both
 * work on the one cursor of the drawing: the variable reader leaves it on the last pair it took,
 * and the loop makes the step to the pair after that.
 */
#include "plugins/dxf/dxf_drawing.h"
#include "plugins/dxf/dxf_sections.h"
#include "plugins/dxf/dxf_values.h"

#include <array>
#include <utility>

namespace kestrel {

namespace {

// Reads the values of one header variable; each takes the pairs it needs
// from the cursor on. False when the pairs run out.
class HeaderVariableReader {
public:
    explicit HeaderVariableReader(CDxfDrawing& drawing) : d_(drawing), h_(drawing.header) {}

    // Reads variable `name`, whose first value pair is under the cursor; leaves
    // the cursor on the last pair it took.
    bool read(std::string_view name)
    {
        const DxfPair& v = *d_.cursor;
        if (name == "$ACADVER") version(v);
        else if (name == "$ANGBASE") h_.angbase = v.real() * kDegreesToRadians;
        else if (name == "$ANGDIR") h_.angdir = v.integer() != 0;
        else if (name == "$AUNITS") keep(h_.aunits, v.integer(), 0, 4);
        else if (name == "$AUPREC") keep(h_.auprec, v.integer(), 0, 8);
        else if (name == "$CECOLOR") h_.cecolor = v.integer();
        else if (name == "$CELTSCALE") h_.celtscale = v.real();
        else if (name == "$CELTYPE") h_.celtype = d_.text(v);
        else if (name == "$CELWEIGHT") h_.celweight = v.integer();
        else if (name == "$CLAYER") h_.clayer = d_.text(v);
        else if (name == "$COMMENTS") comments(v);
        else if (name == "$DWGCODEPAGE") d_.set_code_page(code_page_index(d_.text(v)));
        else if (name == "$EXTMAX") return extents(h_.extmax);
        else if (name == "$EXTMIN") return extents(h_.extmin);
        else if (name == "$HANDSEED") h_.handseed = v.handle();
        else if (name == "$INSBASE") return point3(h_.insbase);
        else if (name == "$INSUNITS") keep(h_.insunits, v.integer(), 0, 20);
        else if (name == "$LTSCALE") ltscale(v.real());
        else if (name == "$LUNITS") keep(h_.lunits, v.integer(), 0, 20);
        else if (name == "$LUPREC") keep(h_.luprec, v.integer(), 0, 8);
        else if (name == "$LWDISPLAY") h_.lwdisplay = v.integer() != 0;
        else if (name == "$PDMODE") h_.pdmode = v.integer();
        else if (name == "$PDSIZE") h_.pdsize = v.real();
        else if (name == "$PEXTMAX") return point3(h_.pextmax);
        else if (name == "$PEXTMIN") return point3(h_.pextmin);
        else if (name == "$PINSBASE") return point3(h_.pinsbase);
        else if (name == "$PLIMCHECK") h_.plimcheck = v.integer();
        else if (name == "$PLIMMAX") return point2(h_.plimmax);
        else if (name == "$PLIMMIN") return point2(h_.plimmin);
        else if (name == "$PLINEGEN") h_.plinegen = v.integer();
        else if (name == "$PLINEWID") h_.plinewid = v.real();
        else if (name == "$TEXTSIZE") h_.textsize = v.real();
        else if (name == "$TEXTSTYLE") h_.textstyle = d_.text(v);
        // A name that matches nothing above also ends here with nothing stored; the section loop
        // then steps over its values, as their code is not 9.
        return true;
    }

private:
    // Both bounds are allowed values. Anything outside leaves the field as it was, so an $AUNITS
    // of 5 keeps the default 0 unless an earlier one changed it.
    static void keep(int& field, int value, int low, int high)
    {
        if (value >= low && value <= high)
            field = value;
    }

    void version(const DxfPair& pair)
    {
        static constexpr std::array<std::pair<std::string_view, int>, 8> kVersions = {{
            {"AC1006", 1006}, {"AC1009", 1009}, {"AC1012", 1012}, {"AC1014", 1014},
            {"AC1015", 1015}, {"AC1018", 1018}, {"AC1021", 1021}, {"AC1024", 1024},
        }};
        for (const auto& [name, number] : kVersions) {
            if (pair.value() == name) {
                d_.set_version(number);
                return;
            }
        }
        // Reached only when the table has no match. A value that is no later release either, such
        // as "AC1010", leaves the drawing's version state untouched.
        if (later_release(pair.value()))
            d_.set_later_release();
    }

    // "AC1027", "AC1032" …: releases after the last one the reader knows.
    static bool later_release(std::string_view value)
    {
        if (value.size() != 6 || value.substr(0, 2) != "AC")
            return false;
        for (const char c : value.substr(2))
            if (c < '0' || c > '9')
                return false;
        // Both sides are four digits here, so the order of the texts is the order of the numbers:
        // "1027" is above "1024", "1010" is not.
        return value.substr(2) > "1024";
    }

    void comments(const DxfPair& pair)
    {
        h_.comments = d_.text(pair);
        if (h_.comments.size() <= 1)
            h_.comments.clear();
    }

    void ltscale(double value)
    {
        // Zero, negative values and a NaN all fail this test and leave the scale in place, which
        // keeps it greater than 0.
        if (value > 0.0)
            h_.ltscale = value;
    }

    // The pair after the cursor, made current; null when the pairs ran out.
    const DxfPair* take()
    {
        const DxfPair* pair = DxfPairList::next(d_.cursor);
        // The cursor moves only to a pair that exists, so after a failure it still stands on the
        // last pair and is not null.
        if (pair)
            d_.cursor = pair;
        return pair;
    }

    bool point2(DxfPoint2d& point)
    {
        point.x = d_.cursor->real();
        const DxfPair* y = take();
        if (!y)
            return false;
        point.y = y->real();
        return true;
    }

    bool point3(DxfPoint& point)
    {
        // Collected aside, so that a point whose pairs run out leaves the header's field
        // unchanged.
        DxfPoint2d xy;
        if (!point2(xy))
            return false;
        const DxfPair* z = take();
        if (!z)
            return false;
        point = {xy.x, xy.y, z->real()};
        return true;
    }

    // x and y; z only from a third pair with code 30.
    bool extents(DxfPoint& point)
    {
        DxfPoint2d xy;
        if (!point2(xy))
            return false;
        point = {xy.x, xy.y, 0.0};
        // Only looked at, not taken: without a z this is already the next variable's name or the
        // section's end, and the section loop has to find it there.
        const DxfPair* z = DxfPairList::next(d_.cursor);
        if (z && z->code == 30) {
            point.z = z->real();
            d_.cursor = z;
        }
        return true;
    }

    CDxfDrawing& d_;
    CDxfHeader& h_;
};

} // namespace

bool read_header_section(CDxfDrawing& drawing)
{
    HeaderVariableReader variables(drawing);
    while (drawing.cursor) {
        const DxfPair& pair = *drawing.cursor;
        if (pair.is(0, "ENDSEC"))
            return true;
        if (pair.code == 9) {
            // `pair` stays bound to the name pair while the cursor goes on to the value, so the
            // name can still be read below.
            drawing.cursor = DxfPairList::next(drawing.cursor);
            if (!drawing.cursor || !variables.read(pair.value()))
                return false;
        }
        drawing.cursor = DxfPairList::next(drawing.cursor);
    }
    // The pairs ran out before (0, "ENDSEC"), which makes the header section broken.
    return false;
}

} // namespace kestrel
