// Which files the reader refuses, and that damaged input never takes it out
// of bounds.

#include "plugins/dxf/dxf_drawing.h"

#include "dxf_test_support.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace kestrel {
namespace {

namespace fs = std::filesystem;

using test::dxf;
using test::fixture;
using test::fixture_bytes;

TEST(DxfFailure, AMissingFileIsNotRead)
{
    CDxfDrawing d;
    EXPECT_FALSE(d.read_file(fixture("no_such_file.dxf")));
    EXPECT_TRUE(d.file_name.empty());
}

// A file that cannot be taken fails the read with the reason, and at once:
// neither an endless device nor a file beyond the size limit is read whole.
TEST(DxfFailure, InputsOutOfBoundsFailTheReadWithTheirReason)
{
    // The process id keeps two test runs at the same time from sharing, and then removing, each
    // other's folder.
    const fs::path folder = fs::temp_directory_path() / ("dxf_failure_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path huge = folder / "huge.dxf";
    // The unnamed stream closes at the end of this statement, so the text is written out before
    // resize_file sets the length.
    std::ofstream(huge) << "  0\nSECTION\n";
    // Sparse: one byte beyond the limit takes no room on the disk.
    fs::resize_file(huge, kMaxInputBytes + 1);
    const fs::path long_line = folder / "long_line.dxf";
    // The limit counts the line feed: kMaxLine letters and a line feed are one byte too many.
    std::ofstream(long_line) << "  0\nSECTION\n  2\nHEADER\n  9\n$COMMENTS\n  1\n" << std::string(kMaxLine, 'x') << "\n";
    // The device gives no line feed, so it fails on line length and not on total size. A directory
    // can be opened but not read, which sets it apart from the missing file.
    const struct {
        fs::path file;
        DxfReadFailure failure;
    } cases[] = {
        {fixture("no_such_file.dxf"), DxfReadFailure::CannotOpen},
        {"/dev/zero", DxfReadFailure::LineTooLong},
        {huge, DxfReadFailure::InputTooLarge},
        {long_line, DxfReadFailure::LineTooLong},
        {folder, DxfReadFailure::CannotRead},
        {fixture("blocks_not_closed.dxf"), DxfReadFailure::BrokenSection},
        {fixture("no_eof.dxf"), DxfReadFailure::None},
    };
    for (const auto& c : cases) {
        CDxfDrawing d;
        EXPECT_EQ(d.read_file(c.file), c.failure == DxfReadFailure::None) << c.file;
        EXPECT_EQ(d.read_failure, c.failure) << c.file << ": " << describe(d.read_failure);
    }
    // EXPECT lets the test go on after a failure, so the folder is removed then too; an ASSERT in
    // the loop would return before this line.
    fs::remove_all(folder);
}

TEST(DxfFailure, FilesSucceedOrFailAsTheirSectionsAreClosed)
{
    const struct {
        const char* name;
        bool ok;
    } cases[] = {
        {"no_eof.dxf", true},
        {"blocks_not_closed.dxf", false},
    };
    for (const auto& c : cases) {
        CDxfDrawing d;
        EXPECT_EQ(d.read_file(fixture(c.name)), c.ok) << c.name;
    }
}

// HEADER, CLASSES, OBJECTS and ENTITIES must be closed, while TABLES may run out of pairs once a
// table has its name. Unknown sections are skipped without an ENDSEC. That explains the row with
// "entities": in lower case it is an unknown section and succeeds, where "ENTITIES" with an open
// LINE fails.
TEST(DxfFailure, BrokenSectionStructuresFail)
{
    const struct {
        const char* what;
        std::string file;
        bool ok;
    } cases[] = {
        {"SECTION is the last pair", dxf({{0, "SECTION"}}), false},
        {"TABLE is the last pair", dxf({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}}), false},
        {"TABLES ends with the pairs", dxf({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}}), true},
        {"HEADER not closed", dxf({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1009"}}), false},
        {"a header variable without a value", dxf({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}}), false},
        {"CLASSES not closed", dxf({{0, "SECTION"}, {2, "CLASSES"}, {0, "CLASS"}}), false},
        {"OBJECTS not closed", dxf({{0, "SECTION"}, {2, "OBJECTS"}, {0, "DICTIONARY"}}), false},
        {"an unknown section is passed over", dxf({{0, "SECTION"}, {2, "THUMBNAILIMAGE"}, {90, "1"}}), true},
        {"an entity without a closing pair", dxf({{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {8, "0"}}), false},
        {"an unknown entity without a closing pair", dxf({{0, "SECTION"}, {2, "ENTITIES"}, {0, "HATCH"}}), false},
        {"section names keep their case", dxf({{0, "SECTION"}, {2, "entities"}, {0, "LINE"}}), true},
        {"no pairs at all", "", true},
    };
    for (const auto& c : cases) {
        CDxfDrawing d;
        EXPECT_EQ(d.read_bytes(c.file), c.ok) << c.what;
    }
}

// Every cut of a file ending in its ENTITIES section fails until the closing
// ENDSEC has been read, and succeeds from then on; no cut reads out of bounds
// (the sanitizer build checks that).
TEST(DxfFailure, AFileCutShortInsideItsEntitiesFails)
{
    const std::string file = fixture_bytes("r12_tables_blocks_entities.dxf");
    const std::size_t entities = file.find("ENTITIES\n");
    const std::size_t closed = file.rfind("ENDSEC") + 6;
    // Needed before the loop: npos + 9 wraps round to 8, and cuts far ahead of the section would
    // be judged as if they were inside it.
    ASSERT_NE(entities, std::string::npos);
    for (std::size_t length = 0; length <= file.size(); ++length) {
        CDxfDrawing d;
        const bool ok = d.read_bytes(std::string_view(file).substr(0, length));
        // Nine is the length of the section name with its line feed, so checking starts at the
        // first byte behind that line. Shorter cuts are still read, for the bounds, but their
        // result is left open.
        if (length > entities + 9 && length < closed) {
            ASSERT_FALSE(ok) << "cut at " << length;
        } else if (length >= closed) {
            ASSERT_TRUE(ok) << "cut at " << length;
        }
    }
}

// Group 73 announces two billion elements and a single group 49 follows. An element needs at least
// one pair of its own, so the number of pairs in the file bounds the array whatever the count
// says.
TEST(DxfFailure, ALinetypeCountBeyondTheFileAllocatesNothingUnreasonable)
{
    CDxfDrawing d;
    ASSERT_TRUE(d.read_bytes(dxf({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LTYPE"}, {0, "LTYPE"},
                                  {2, "HUGE"}, {73, "2000000000"}, {49, "1.5"}, {0, "ENDTAB"}, {0, "ENDSEC"}})));
    const CDxfLtype* huge = d.linetypes.find(u"HUGE");
    ASSERT_NE(huge, nullptr);
    EXPECT_LE(huge->elements.size(), d.pairs.size());
    EXPECT_DOUBLE_EQ(huge->elements.at(0).dash_length, 1.5);
}

// Values that come too early are dropped, not saved for later. Without a group 73 the linetype has
// no elements for 46 and 49. In the polyline 20 and 42 precede the first 10, so y is 2, not 5, and
// the bulge stays 0; in the wipeout the same holds for the 24 before the first 14.
TEST(DxfFailure, GroupsThatNeedACurrentVertexOrElementAreIgnoredWithoutOne)
{
    CDxfDrawing d;
    ASSERT_TRUE(d.read_bytes(dxf({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LTYPE"}, {0, "LTYPE"},
                                  {2, "A"}, {46, "2"}, {49, "1"}, {0, "ENDTAB"}, {0, "ENDSEC"},
                                  {0, "SECTION"}, {2, "ENTITIES"},
                                  {0, "LWPOLYLINE"}, {20, "5"}, {42, "1"}, {10, "1"}, {20, "2"},
                                  {0, "WIPEOUT"}, {24, "5"}, {14, "1"}, {24, "2"},
                                  {0, "ENDSEC"}})));
    EXPECT_TRUE(d.linetypes.find(u"A")->elements.empty());
    const auto* polyline = static_cast<const CDxfEntLWPolyline*>(d.model_space->entities.first());
    ASSERT_EQ(polyline->vertices.size(), 1u);
    EXPECT_DOUBLE_EQ(static_cast<const CVertex*>(polyline->vertices.first())->y, 2.0);
    EXPECT_DOUBLE_EQ(static_cast<const CVertex*>(polyline->vertices.first())->bulge, 0.0);
    const auto* wipeout = static_cast<const CDxfEntWipeout*>(polyline->next);
    ASSERT_EQ(wipeout->clip.size(), 1u);
    EXPECT_DOUBLE_EQ(wipeout->clip[0].y, 2.0);
}

// The first file leaves layers such as WALLS and the linetype DASHED behind. One layer and three
// linetypes after the second read show that both tables were emptied, not added to.
TEST(DxfFailure, ReadingAgainStartsFromAnEmptyDocument)
{
    CDxfDrawing d;
    ASSERT_TRUE(d.read_file(fixture("r12_tables_blocks_entities.dxf")));
    ASSERT_TRUE(d.read_file(fixture("no_eof.dxf")));
    EXPECT_EQ(d.layers.find(u"WALLS"), nullptr);
    EXPECT_EQ(d.model_space->entities.size(), 1u);
    EXPECT_EQ(d.layers.size(), 1u);
    EXPECT_EQ(d.linetypes.size(), 3u);
}

} // namespace
} // namespace kestrel
