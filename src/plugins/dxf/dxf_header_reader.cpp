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
        else if (name == "$ANGBASE") h_.angbase = real(v) * kDegreesToRadians;
        else if (name == "$ANGDIR") h_.angdir = integer(v) != 0;
        else if (name == "$AUNITS") keep(h_.aunits, integer(v), 0, 4);
        else if (name == "$AUPREC") keep(h_.auprec, integer(v), 0, 8);
        else if (name == "$CECOLOR") h_.cecolor = integer(v);
        else if (name == "$CELTSCALE") h_.celtscale = real(v);
        else if (name == "$CELTYPE") h_.celtype = d_.text(v);
        else if (name == "$CELWEIGHT") h_.celweight = integer(v);
        else if (name == "$CLAYER") h_.clayer = d_.text(v);
        else if (name == "$COMMENTS") comments(v);
        else if (name == "$DWGCODEPAGE") d_.set_code_page(code_page_index(d_.text(v)));
        else if (name == "$EXTMAX") return extents(h_.extmax);
        else if (name == "$EXTMIN") return extents(h_.extmin);
        else if (name == "$HANDSEED") h_.handseed = parse_handle(v.value());
        else if (name == "$INSBASE") return point3(h_.insbase);
        else if (name == "$INSUNITS") keep(h_.insunits, integer(v), 0, 20);
        else if (name == "$LTSCALE") ltscale(real(v));
        else if (name == "$LUNITS") keep(h_.lunits, integer(v), 0, 20);
        else if (name == "$LUPREC") keep(h_.luprec, integer(v), 0, 8);
        else if (name == "$LWDISPLAY") h_.lwdisplay = integer(v) != 0;
        else if (name == "$PDMODE") h_.pdmode = integer(v);
        else if (name == "$PDSIZE") h_.pdsize = real(v);
        else if (name == "$PEXTMAX") return point3(h_.pextmax);
        else if (name == "$PEXTMIN") return point3(h_.pextmin);
        else if (name == "$PINSBASE") return point3(h_.pinsbase);
        else if (name == "$PLIMCHECK") h_.plimcheck = integer(v);
        else if (name == "$PLIMMAX") return point2(h_.plimmax);
        else if (name == "$PLIMMIN") return point2(h_.plimmin);
        else if (name == "$PLINEGEN") h_.plinegen = integer(v);
        else if (name == "$PLINEWID") h_.plinewid = real(v);
        else if (name == "$TEXTSIZE") h_.textsize = real(v);
        else if (name == "$TEXTSTYLE") h_.textstyle = d_.text(v);
        return true;
    }

private:
    static int integer(const DxfPair& pair) { return parse_int(pair.value()); }
    static double real(const DxfPair& pair) { return parse_real(pair.value()); }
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
        for (const auto& [name, number] : kVersions)
            if (pair.value() == name)
                d_.set_version(number);
    }

    void comments(const DxfPair& pair)
    {
        h_.comments = d_.text(pair);
        if (h_.comments.size() <= 1)
            h_.comments.clear();
    }

    void ltscale(double value)
    {
        if (value > 0.0)
            h_.ltscale = value;
    }

    // The pair after the cursor, made current; null when the pairs ran out.
    const DxfPair* take()
    {
        const DxfPair* pair = DxfPairList::next(d_.cursor);
        if (pair)
            d_.cursor = pair;
        return pair;
    }

    bool point2(DxfPoint2d& point)
    {
        point.x = real(*d_.cursor);
        const DxfPair* y = take();
        if (!y)
            return false;
        point.y = real(*y);
        return true;
    }

    bool point3(DxfPoint& point)
    {
        DxfPoint2d xy;
        if (!point2(xy))
            return false;
        const DxfPair* z = take();
        if (!z)
            return false;
        point = {xy.x, xy.y, real(*z)};
        return true;
    }

    // x and y; z only from a third pair with code 30.
    bool extents(DxfPoint& point)
    {
        DxfPoint2d xy;
        if (!point2(xy))
            return false;
        point = {xy.x, xy.y, 0.0};
        const DxfPair* z = DxfPairList::next(d_.cursor);
        if (z && z->code == 30) {
            point.z = real(*z);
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
            drawing.cursor = DxfPairList::next(drawing.cursor);
            if (!drawing.cursor || !variables.read(pair.value()))
                return false;
        }
        drawing.cursor = DxfPairList::next(drawing.cursor);
    }
    return false;
}

} // namespace kestrel
