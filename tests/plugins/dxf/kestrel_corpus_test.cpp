// Every readable file of the shared DXF corpus through the import and the
// R12 export: the import makes as many engine entities of each kind as the
// import's rules make of what ezdxf reads in the file; the R12 file written
// from that drawing passes ezdxf's audit, and reading it back gives the same
// entities, kind by kind and coordinate by coordinate, for every kind R12
// can hold.

#include "plugins/dxf/dxf_output.h"
#include "plugins/dxf/dxf_writer.h"

#include "dxf_corpus.h"
#include "engine_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

namespace kestrel {
namespace {

namespace fs = std::filesystem;
using test::CorpusFile;
using test::EngineDrawing;
using test::Helper;

using Counts = std::map<std::string, int>;

// Takes each readable corpus file through the import and checks the result in two ways. The first
// compares the entity counts by kind over all blocks with those a Python helper prints. The second
// writes the drawing as R12, audits the file, imports it again and compares both drawings block by
// block and entity by entity, in order. SetUp fills the original drawing that both tests start
// from. The kind names returned here are the map keys compared with the helper's words, so both
// sides must spell them alike; other kinds fall together under OTHER.
const char* kind_name(int kind)
{
    switch (kind) {
    case PX_ENT_LINE: return "LINE";
    case PX_ENT_POLYLINE: return "POLYLINE";
    case PX_ENT_CIRCLE: return "CIRCLE";
    case PX_ENT_ARC: return "ARC";
    case PX_ENT_BLOCKREF: return "BLOCKREF";
    case PX_ENT_POINT: return "POINT";
    case PX_ENT_ELLIPSE: return "ELLIPSE";
    case PX_ENT_TEXT: return "TEXT";
    case PX_ENT_MTEXT: return "MTEXT";
    case PX_ENT_XLINE: return "XLINE";
    default: return "OTHER";
    }
}

// Each step passes the previous handle back to the engine, and a null handle ends the walk.
std::vector<PXHANDLE> blocks_of(PXHANDLE drawing)
{
    std::vector<PXHANDLE> blocks;
    for (PXHANDLE b = pxDrwGetFirstObject(drawing, PX_OBJ_BLOCK); b; b = pxDrwGetNextObject(drawing, PX_OBJ_BLOCK, b))
        blocks.push_back(b);
    return blocks;
}

// Counts the entities of all blocks, not of model space alone, so the helper's numbers must cover
// block contents too.
Counts engine_counts(const EngineDrawing& d)
{
    Counts counts;
    for (const PXHANDLE block : blocks_of(d.drawing))
        for (const PXHANDLE e : d.entities(block))
            ++counts[kind_name(pxPropGetInt(e, PX_PROP_ENT_TYPE))];
    return counts;
}

// Takes lines of the form "ARC 3" and passes over lines that do not parse. A count of zero is
// dropped because engine_counts never makes a key for a kind it has not met: with "ARC 0" kept,
// {ARC: 0} would differ from an empty map.
Counts helper_counts(const std::vector<std::string>& lines)
{
    Counts counts;
    for (const std::string& line : lines) {
        std::istringstream words(line);
        std::string kind;
        int count = 0;
        if (words >> kind >> count && count != 0)
            counts[kind] = count;
    }
    return counts;
}

class KestrelCorpus : public ::testing::TestWithParam<CorpusFile> {
protected:
    void SetUp() override
    {
        file = test::corpus_folder() / GetParam().name;
        // A skip or a fatal failure in SetUp keeps the test body from running, so the bodies can
        // count on an imported original.
        if (!fs::exists(test::corpus_folder()))
            GTEST_SKIP() << "the shared DXF corpus is not at " << test::corpus_folder();
        if (!GetParam().readable)
            GTEST_SKIP() << "not readable: " << GetParam().why;
        ASSERT_TRUE(original.import_file(file));
    }

    // Runs a helper; the test skips when ezdxf is missing.
    std::vector<std::string> helper(const char* script, const fs::path& on)
    {
        std::vector<std::string> lines;
        std::string error;
        const Helper result = test::run_helper(script, on, lines, error);
        if (result == Helper::Missing)
            ADD_FAILURE() << "Debian's python3-ezdxf is needed: " << error;
        EXPECT_EQ(result, Helper::Ran) << error;
        return lines;
    }

    fs::path file;
    EngineDrawing original;
};

TEST_P(KestrelCorpus, ImportMakesTheEngineEntitiesThatEzdxfFindsInTheFile)
{
    EXPECT_EQ(engine_counts(original), helper_counts(helper("count_engine_entities.py", file)));
}

// What R12 keeps of an entity: its kind and the numbers that place it.
struct Shape {
    int kind = 0;
    // Order and length depend on the kind, as shape_of fills them, so two lists can be compared
    // only once the kinds are equal.
    std::vector<double> values;
};

// Stores an angle as its cosine and sine, so that directions a full turn apart compare equal: 0
// and 2π both give (1, 0), where the plain numbers would differ by 6.28.
void add_angle(std::vector<double>& values, double radians)
{
    values.push_back(std::cos(radians));
    values.push_back(std::sin(radians));
}

// Returns false for entities left out of the comparison: kinds without a case here and polylines
// of fewer than two vertices. The kind is set even then, so the caller must drop the shape.
bool shape_of(PXHANDLE e, Shape& shape)
{
    shape.kind = pxPropGetInt(e, PX_PROP_ENT_TYPE);
    auto get = [e](int prop) { return pxPropGetFloat(e, prop); };
    std::vector<double>& v = shape.values;
    switch (shape.kind) {
    case PX_ENT_LINE:
        v = {get(PX_PROP_LINE_X0), get(PX_PROP_LINE_Y0), get(PX_PROP_LINE_Z0),
             get(PX_PROP_LINE_X1), get(PX_PROP_LINE_Y1), get(PX_PROP_LINE_Z1)};
        return true;
    case PX_ENT_POINT:
        v = {get(PX_PROP_POINT_X), get(PX_PROP_POINT_Y), get(PX_PROP_ENT_ELEV)};
        return true;
    case PX_ENT_CIRCLE:
        v = {get(PX_PROP_CIRCLE_X), get(PX_PROP_CIRCLE_Y), get(PX_PROP_CIRCLE_R)};
        return true;
    case PX_ENT_ARC: {
        // A clockwise arc is written as the counter-clockwise one it covers.
        const double sweep = get(PX_PROP_ARC_SWEEP);
        v = {get(PX_PROP_ARC_X), get(PX_PROP_ARC_Y), get(PX_PROP_ARC_R), std::fabs(sweep)};
        // A negative sweep ends where the counter-clockwise arc begins. With start π/2 and sweep
        // -π/2 the values hold the sweep π/2 and the direction of angle 0, the same as for an arc
        // from 0 with sweep π/2.
        add_angle(v, sweep < 0 ? get(PX_PROP_ARC_START) + sweep : get(PX_PROP_ARC_START));
        return true;
    }
    case PX_ENT_TEXT:
        v = {get(PX_PROP_TEXT_X), get(PX_PROP_TEXT_Y), get(PX_PROP_TEXT_HEIGHT)};
        add_angle(v, get(PX_PROP_TEXT_ROT));
        return true;
    case PX_ENT_BLOCKREF:
        v = {get(PX_PROP_INSERT_X), get(PX_PROP_INSERT_Y), get(PX_PROP_INSERT_SX), get(PX_PROP_INSERT_SY)};
        add_angle(v, get(PX_PROP_INSERT_ROT));
        return true;
    case PX_ENT_POLYLINE:
        if (pxPropGetInt(e, PX_PROP_PLINE_NVER) < 2)
            return false;
        // The closed flag comes first as 0 or 1, then three numbers per vertex. Four vertices give
        // 1 + 4 * 3 = 13 values, so a lost vertex shows up as a different length.
        v = {static_cast<double>(pxPropGetBool(e, PX_PROP_PLINE_CLOSED))};
        for (PXHANDLE x = pxPlineGetFirstVer(e); x; x = pxPlineGetNextVer(e, x))
            v.insert(v.end(), {pxPropGetFloat(x, PX_PROP_VER_X), pxPropGetFloat(x, PX_PROP_VER_Y),
                               pxPropGetFloat(x, PX_PROP_VER_BULGE)});
        return true;
    default:
        return false;
    }
}

// The shapes of each written block: model space and the blocks of the
// drawing's own, by their name in the file.
std::map<std::string, std::vector<Shape>> written_shapes(const EngineDrawing& d)
{
    std::map<std::string, std::vector<Shape>> shapes;
    const PXHANDLE model = d.model();
    for (const PXHANDLE block : blocks_of(d.drawing)) {
        if (block != model && !pxPropGetBool(block, PX_PROP_BLOCK_USER))
            continue;
        // Model space gets the empty key. The original's names go through dxf_name to match the
        // names read from the file, so a name already converted must come out unchanged for the
        // copy. The entry is made even for a block without shapes, so an empty block must come
        // back as well.
        auto& list = shapes[block == model ? "" : dxf_name(EngineDrawing::text(block, PX_PROP_BLOCK_NAME))];
        for (const PXHANDLE e : d.entities(block)) {
            Shape shape;
            if (shape_of(e, shape))
                list.push_back(shape);
        }
    }
    return shapes;
}

// The tolerance is absolute up to a size of 1 and relative above it: 0.000001 for a = 0.5, but
// 0.002 for a = 2000. It is scaled by the first argument, the original's value.
bool close_enough(double a, double b)
{
    return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(a));
}

TEST_P(KestrelCorpus, WritingR12AndReadingItBackKeepsTheEntitiesR12CanHold)
{
    // Test name and process number keep tests that run at the same time from writing to the same
    // file.
    const fs::path r12 = fs::temp_directory_path() / ("kestrel_" + test::corpus_test_name(GetParam()) + "_"
                                                      + std::to_string(::getpid()) + ".dxf");
    ASSERT_TRUE(write_drawing(original.drawing, r12.string(), KestrelOptions{}));

    const std::vector<std::string> audit = helper("audit_dxf.py", r12);
    std::string errors;
    // Only lines that start with "ERROR " count. They are gathered in one string so that a failure
    // prints them all.
    for (const std::string& line : audit)
        if (line.rfind("ERROR ", 0) == 0)
            errors += line + "\n";
    EXPECT_EQ(errors, "") << "ezdxf's audit of the R12 file";
    // The empty check must come first, because front() on an empty vector is undefined.
    EXPECT_FALSE(audit.empty() || audit.front() != "RELEASE AC1009");

    EngineDrawing copy;
    ASSERT_TRUE(copy.import_file(r12));
    fs::remove(r12);
    const auto before = written_shapes(original);
    const auto after = written_shapes(copy);
    for (const auto& [block, shapes] : before) {
        const auto found = after.find(block);
        ASSERT_NE(found, after.end()) << "block " << block;
        // Sizes are compared before the loop, which indexes the copy's list without a check of its
        // own. The value lists below follow the same order: kind, length, then numbers.
        ASSERT_EQ(found->second.size(), shapes.size()) << "block " << block;
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            const Shape& a = shapes[i];
            const Shape& b = found->second[i];
            ASSERT_EQ(b.kind, a.kind) << "block " << block << ", entity " << i;
            ASSERT_EQ(b.values.size(), a.values.size()) << "block " << block << ", entity " << i;
            for (std::size_t k = 0; k < a.values.size(); ++k)
                ASSERT_PRED2(close_enough, a.values[k], b.values[k])
                    << "block " << block << ", entity " << i << " (" << kind_name(a.kind) << "), value " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SharedFiles, KestrelCorpus, ::testing::ValuesIn(test::corpus_files()),
                         [](const auto& info) { return test::corpus_test_name(info.param); });

} // namespace
} // namespace kestrel
