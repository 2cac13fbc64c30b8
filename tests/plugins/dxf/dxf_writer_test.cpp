// The R12 writer: numbers, names, tables and entity records as written.

#include "plugins/dxf/dxf_output.h"
#include "plugins/dxf/dxf_values.h"
#include "plugins/dxf/dxf_writer.h"

#include "engine_drawing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kestrel {
namespace {

namespace fs = std::filesystem;
using test::EngineDrawing;

struct NumberCase {
    double value;
    int decimals;
    const char* text;
};

class DxfReal : public ::testing::TestWithParam<NumberCase> {};

// One zero stays after the point, so 2.0 is not cut to "2", but with 0 decimals there is no point
// at all. A negative value that rounds to zero keeps its sign: -0.0004 with 3 decimals gives
// "-0.0".
TEST_P(DxfReal, IsFixedPointWithoutTrailingZeros)
{
    EXPECT_EQ(dxf_real(GetParam().value, GetParam().decimals), GetParam().text);
}

const NumberCase kNumbers[] = {
    {2.0, 3, "2.0"},   {0.1234, 3, "0.123"}, {-0.0004, 3, "-0.0"}, {2.6, 0, "3"},
    {30.0, 0, "30"},   {12.5, 10, "12.5"},   {3.0, 10, "3.0"},     {0.0, 16, "0.0"},
    {1e20, 2, "100000000000000000000.0"},
};

INSTANTIATE_TEST_SUITE_P(Numbers, DxfReal, ::testing::ValuesIn(kNumbers));

TEST(DxfName, IsUpperCaseWithUnderscoresForSpaces)
{
    EXPECT_EQ(dxf_name("Ground floor"), "GROUND_FLOOR");
    // Only a to z change case; ä is the byte E4 of Windows-1252.
    EXPECT_EQ(dxf_name("b\xC3\xA4r"), "B\xE4R");
}

// "?" is no character of a DXF name: what the code page lacks becomes "_".
TEST(DxfName, TurnsCharactersThatTheCodePageLacksIntoUnderscores)
{
    // The two Cyrillic letters take four bytes in UTF-8 but give two underscores, one for each
    // character. The literal is split because the hex escape would otherwise take the e as a
    // further digit.
    EXPECT_EQ(dxf_name("\xD0\xA1\xD1\x82" "ena 1"), "__ENA_1");
}

TEST(DxfText, KeepsCaseAndTurnsLineBreaksIntoSpaces)
{
    EXPECT_EQ(dxf_text("Ground floor\nEast", kMaxTextBytes), "Ground floor East");
    // The euro sign has the byte 80 in Windows-1252. The Chinese character has none and becomes
    // "?", which a text may hold although a name may not.
    EXPECT_EQ(dxf_text("\xE2\x82\xAC and \xE4\xB8\x80", kMaxTextBytes), "\x80 and ?");
}

// Gives each test an empty engine drawing and its model block. A test fills the drawing through
// engine calls, then calls written() and looks for the expected groups in the file's text.
class DxfWriter : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time from writing to the same
        // file.
        file = fs::temp_directory_path() / ("kestrel_writer_" + std::to_string(::getpid()) + ".dxf");
        model = d.model();
    }
    // Removing a file that does not exist is no error, so tests that never write need no special
    // case.
    void TearDown() override { fs::remove(file); }

    // Writes the drawing and gives back the file's text.
    std::string written(int decimals = 10)
    {
        KestrelOptions options;
        options.exp_dxfprec = decimals;
        // An ASSERT macro returns without a value and so cannot stand in a function that returns a
        // string.
        EXPECT_TRUE(write_drawing(d.drawing, file.string(), options));
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    EngineDrawing d;
    PXHANDLE model = 0;
    fs::path file;
};

// The tests search for runs of whole groups, code line and value line. A match therefore also
// proves that the groups follow each other directly and in this order.
bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST_F(DxfWriter, WritesLayerNamesInUpperCaseAndTextsAsTheyAre)
{
    const PXHANDLE layer = pxDrwAddLayer(d.drawing, "Ground floor", "3", 0, 0);
    const PXHANDLE text = pxBlockAddText2(model, "Ground floor", 1, 2, 0, 2.5, 1.0, 0.0, 0.0);
    // The layer's name and the text are the same string, so the two expectations show that only
    // the name is changed.
    ASSERT_TRUE(pxPropPutHandle(text, PX_PROP_ENT_LAYER, layer));
    const std::string dxf = written();
    EXPECT_TRUE(contains(dxf, "  0\nLAYER\n  2\nGROUND_FLOOR\n 70\n0\n 62\n3\n  6\nCONTINUOUS\n"));
    EXPECT_TRUE(contains(dxf, "  8\nGROUND_FLOOR\n 10\n1.0\n 20\n2.0\n 30\n0.0\n 40\n2.5\n  1\nGround floor\n"));
}

TEST_F(DxfWriter, WritesAHiddenLayerWithANegativeColourAndALockedOneWithFlagFour)
{
    const PXHANDLE hidden = pxDrwAddLayer(d.drawing, "Hidden", "3", 0, 0);
    // Visibility shows in the sign of group 62, so colour 3 becomes -3, while the lock is the
    // value 4 in group 70.
    pxPropPutBool(hidden, PX_PROP_LAYER_VISIBLE, PX_FALSE);
    const PXHANDLE locked = pxDrwAddLayer(d.drawing, "Locked", "5", 0, 0);
    pxPropPutBool(locked, PX_PROP_LAYER_LOCKED, PX_TRUE);
    const std::string dxf = written();
    EXPECT_TRUE(contains(dxf, "  2\nHIDDEN\n 70\n0\n 62\n-3\n"));
    EXPECT_TRUE(contains(dxf, "  2\nLOCKED\n 70\n4\n 62\n5\n"));
}

TEST_F(DxfWriter, WritesAClockwiseArcFromItsEndToItsStart)
{
    // The arc starts at 90 degrees and sweeps by -90 to 0. DXF arcs run counter-clockwise, so the
    // ends are swapped: group 50 gets 0 and group 51 gets 90.
    pxBlockAddArc(model, 0, 0, 2, kPi / 2, -kPi / 2);
    EXPECT_TRUE(contains(written(3), " 40\n2.0\n 50\n0.0\n 51\n90.0\n"));
}

TEST_F(DxfWriter, WritesACounterClockwiseArcFromItsStartToItsEnd)
{
    pxBlockAddArc(model, 0, 0, 2, 0.0, kPi / 2);
    EXPECT_TRUE(contains(written(3), " 40\n2.0\n 50\n0.0\n 51\n90.0\n"));
}

TEST_F(DxfWriter, LeavesOutTheScaleAndRotationGroupsOfAPlainInsert)
{
    const PXHANDLE block = pxDrwAddBlock(d.drawing, "Door", 0, 0);
    pxBlockAddLine(block, 0, 0, 1, 0);
    const PXHANDLE ref = pxBlockAddBlockRef(model, block, 3, 4, 1.0, 0.0);
    // The id is written as the handle in group 5; setting it makes the whole record predictable.
    pxPropPutStr(ref, PX_PROP_ENT_ID, "A0");
    const std::string dxf = written();
    // The part ends with the 0 group of the next record, so a scale or rotation group after group
    // 30 would break the match.
    EXPECT_TRUE(contains(dxf, "  0\nINSERT\n  5\nA0\n  8\n0\n  2\nDOOR\n 10\n3.0\n 20\n4.0\n 30\n0.0\n  0\n"));
    EXPECT_TRUE(contains(dxf, "  0\nBLOCK\n  8\n0\n  2\nDOOR\n 70\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n  3\nDOOR\n  1\n\n  0\nLINE\n"));
}

TEST_F(DxfWriter, WritesTheFixedModelAndPaperSpaceBlocksOnce)
{
    // The names differ in case from the written ones, so the blocks must be recognised without
    // regard to case.
    pxDrwAddBlock(d.drawing, "$Model_Space", 0, 0);
    pxDrwAddBlock(d.drawing, "$PAPER_SPACE", 0, 0);
    const std::string dxf = written();
    // The first and the last occurrence are at the same position when the name is written just
    // once.
    EXPECT_EQ(dxf.find("  2\n$MODEL_SPACE\n"), dxf.rfind("  2\n$MODEL_SPACE\n"));
    EXPECT_EQ(dxf.find("  2\n$PAPER_SPACE\n"), dxf.rfind("  2\n$PAPER_SPACE\n"));
}

TEST_F(DxfWriter, WritesScalesAndRotationOfAnInsertWhenTheyAreSet)
{
    const PXHANDLE block = pxDrwAddBlock(d.drawing, "Door", 0, 0);
    const PXHANDLE ref = pxBlockAddBlockRef(model, block, 3, 4, 1.0, kPi / 2);
    // Each scale that differs from 1 gets its own group, the negative one with its sign, and the
    // rotation of π/2 is written in degrees as 90.
    pxPropPutFloat(ref, PX_PROP_INSERT_SX, 2.0);
    pxPropPutFloat(ref, PX_PROP_INSERT_SY, -1.0);
    EXPECT_TRUE(contains(written(3), " 30\n0.0\n 41\n2.0\n 42\n-1.0\n 50\n90.0\n"));
}

TEST_F(DxfWriter, NumbersVerticesAndTheSequenceEndAfterTheNextFreeHandle)
{
    const PXHANDLE polyline = pxBlockAddPolyline(model, 0, PX_FALSE, PX_FALSE);
    pxPropPutStr(polyline, PX_PROP_ENT_ID, "5");
    pxPlineAddVer(polyline, 0, 0, 0);
    pxPlineAddVer(polyline, 0, 1, 0);
    pxPlineAddVer(polyline, 0, 1, 1);
    // Numbering starts one past the seed: with 1A the three vertices get 1b, 1c and 1d and the
    // SEQEND gets 1e. The polyline keeps its own id 5. The header's $HANDSEED does not follow the
    // drawing's seed.
    ASSERT_TRUE(pxPropPutStr(d.drawing, PX_PROP_DRW_HANDSEED, "1A"));
    const std::string dxf = written();
    EXPECT_TRUE(contains(dxf, "  9\n$HANDSEED\n  5\n4c4b5b\n"));
    EXPECT_TRUE(contains(dxf, "  0\nPOLYLINE\n  5\n5\n  8\n0\n 66\n1\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 70\n0\n"
                              "  0\nVERTEX\n  5\n1b\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
                              "  0\nVERTEX\n  5\n1c\n  8\n0\n 10\n1.0\n 20\n0.0\n 30\n0.0\n"
                              "  0\nVERTEX\n  5\n1d\n  8\n0\n 10\n1.0\n 20\n1.0\n 30\n0.0\n"
                              "  0\nSEQEND\n  5\n1e\n  8\n0\n"));
}

TEST_F(DxfWriter, LeavesOutPolylinesWithFewerThanTwoVertices)
{
    const PXHANDLE polyline = pxBlockAddPolyline(model, 0, PX_FALSE, PX_FALSE);
    pxPlineAddVer(polyline, 0, 0, 0);
    EXPECT_FALSE(contains(written(), "POLYLINE"));
}

TEST_F(DxfWriter, LeavesOutKindsThatR12CannotHold)
{
    pxBlockAddRect(model, 0, 0, 2, 1, 0);
    pxBlockAddEllipse(model, 0, 0, 2, 1, 0, 0, 0);
    pxBlockAddMText(model, "note", 0, 0, 10, 0, 0, 1, 1);
    const std::string dxf = written();
    const std::size_t entities = dxf.find("ENTITIES\n");
    // substr throws when the position is npos, so a missing section has to end the test here.
    ASSERT_NE(entities, std::string::npos);
    // Comparing everything up to the end of the file shows that none of the three entities left a
    // record, not even a partial one.
    EXPECT_EQ(dxf.substr(entities), "ENTITIES\n  0\nENDSEC\n  0\nEOF\n");
}

struct TextAlignmentCase {
    int code;
    const char* groups; // after the text's rotation and flags
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one of DxfWriter.
class DxfWriterTextAlignment : public DxfWriter, public ::testing::WithParamInterface<TextAlignmentCase> {};

TEST_P(DxfWriterTextAlignment, WritesTheJustificationGroupsOfTheCode)
{
    const PXHANDLE text = pxBlockAddText2(model, "T", 1, 2, 0, 1.0, 1.0, 0.0, 0.0);
    pxPropPutInt(text, PX_PROP_TEXT_ALIGN, GetParam().code);
    // The alignment point is set for every code, so the rows without groups prove that the code
    // alone decides whether it is written.
    pxPropPutFloat(text, PX_PROP_TEXT_ALIGNX, 5.0);
    pxPropPutFloat(text, PX_PROP_TEXT_ALIGNY, 6.0);
    // The ENDSEC directly after the groups makes an empty expectation strict: nothing may follow
    // the text value.
    EXPECT_TRUE(contains(written(), std::string("  1\nT\n") + GetParam().groups + "  0\nENDSEC\n"));
}

// Up to code 8 the rows follow a grid of three columns: group 72 is code % 3, and group 73 is code
// / 3 + 1 from code 3 on. Code 8 gives 72 = 2 and 73 = 3. A group 72 of zero is left out, as in
// code 3. Code 11 is outside the grid and writes nothing.
const TextAlignmentCase kTextAlignments[] = {
    {0, ""},
    {1, " 72\n1\n 11\n5.0\n 21\n6.0\n 31\n0.0\n"},
    {2, " 72\n2\n 11\n5.0\n 21\n6.0\n 31\n0.0\n"},
    {3, " 11\n5.0\n 21\n6.0\n 31\n0.0\n 73\n2\n"},
    {4, " 72\n1\n 11\n5.0\n 21\n6.0\n 31\n0.0\n 73\n2\n"},
    {8, " 72\n2\n 11\n5.0\n 21\n6.0\n 31\n0.0\n 73\n3\n"},
    {11, ""},
};

INSTANTIATE_TEST_SUITE_P(Codes, DxfWriterTextAlignment, ::testing::ValuesIn(kTextAlignments),
                         [](const auto& info) { return "Code" + std::to_string(info.param.code); });

TEST_F(DxfWriter, WritesTheViewCentreHeightAndAspectRatio)
{
    const PXHANDLE view = pxPropGetHandle(d.drawing, PX_PROP_DRW_VIEW);
    // The corners are given in reverse order, and the size must still be positive: the centre is
    // (6, 6), the height 8 - 4 = 4 and the aspect ratio 8 / 4 = 2.
    ASSERT_TRUE(pxViewSetRect(view, 10, 8, 2, 4));
    const std::string dxf = written();
    EXPECT_TRUE(contains(dxf, " 12\n6.0\n 22\n6.0\n"));
    EXPECT_TRUE(contains(dxf, " 40\n4.0\n 41\n2.0\n 42\n50.0\n"));
}

TEST_F(DxfWriter, WritesAnAspectRatioOfOneForAViewWithoutHeight)
{
    const PXHANDLE view = pxPropGetHandle(d.drawing, PX_PROP_DRW_VIEW);
    // Both corners have y = 3, so width / height would divide by zero; the ratio falls back to 1.
    ASSERT_TRUE(pxViewSetRect(view, 0, 3, 10, 3));
    EXPECT_TRUE(contains(written(), " 40\n0.0\n 41\n1.0\n 42\n50.0\n"));
}

TEST_F(DxfWriter, FailsWithoutCreatingAFileInAMissingFolder)
{
    const fs::path nowhere = fs::temp_directory_path() / "kestrel_no_such_folder" / "out.dxf";
    EXPECT_FALSE(write_drawing(d.drawing, nowhere.string(), KestrelOptions{}));
    EXPECT_FALSE(fs::exists(nowhere));
}

TEST_F(DxfWriter, WritesColourAndLinetypeOnlyWhenTheyAreNotByLayer)
{
    // Group 73 counts the dashes and group 40 is the sum of their absolute lengths, 0.5 + 0.25 =
    // 0.75, while the 49 groups keep the sign that marks a gap.
    const PXHANDLE dashed = pxDrwAddLinetype(d.drawing, "Dashed", "0.5,-0.25");
    const PXHANDLE plain = pxBlockAddPoint(model, 1, 1);
    pxPropPutStr(plain, PX_PROP_ENT_ID, "B1");
    const PXHANDLE coloured = pxBlockAddPoint(model, 2, 2);
    pxPropPutStr(coloured, PX_PROP_ENT_ID, "B2");
    pxPropPutInt(coloured, PX_PROP_ENT_COLOR_ACI, 4);
    pxPropPutHandle(coloured, PX_PROP_ENT_LINETYPE, dashed);
    const std::string dxf = written();
    // Group 10 directly after group 8 shows that no linetype or colour was written for the plain
    // point.
    EXPECT_TRUE(contains(dxf, "  0\nPOINT\n  5\nB1\n  8\n0\n 10\n1.0\n"));
    EXPECT_TRUE(contains(dxf, "  0\nPOINT\n  5\nB2\n  8\n0\n  6\nDashed\n 62\n4\n 10\n2.0\n"));
    EXPECT_TRUE(contains(dxf, "  0\nLTYPE\n  2\nDASHED\n 70\n0\n  3\n\n 72\n65\n 73\n2\n 40\n0.75\n 49\n0.5\n 49\n-0.25\n"));
}

} // namespace
} // namespace kestrel
