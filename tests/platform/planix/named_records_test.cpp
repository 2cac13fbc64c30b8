// Table objects found by name and by handle text: names without regard to
// the case of A to Z, through renames, handle changes and an emptied
// drawing, with the listing order untouched.
#include "drawing_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using NamedRecords = DrawingTest;

// Describes one kind of table object by its property ids and the call that adds it, so one test
// body can run over all of them. The add functions return 0 when refused.
struct Kind {
    int kind;
    int name_prop;
    int handle_prop;
    std::function<PXHANDLE(PXHANDLE drawing, const char* name)> add;
};

const std::vector<Kind>& named_kinds()
{
    // Built once, on first use, and shared by the tests. Each lambda fills in fixed values for
    // what its kind needs besides a name, so the tests vary the name alone.
    static const std::vector<Kind> kinds{
        {PX_OBJ_LAYER, PX_PROP_LAYER_NAME, PX_PROP_LAYER_HANDLE,
         [](PXHANDLE d, const char* n) { return pxDrwAddLayer(d, n, "7", 0, 0); }},
        {PX_OBJ_LINETYPE, PX_PROP_LT_NAME, PX_PROP_LT_HANDLE,
         [](PXHANDLE d, const char* n) { return pxDrwAddLinetype(d, n, "1,-1"); }},
        {PX_OBJ_TEXTSTYLE, PX_PROP_STYLE_NAME, PX_PROP_STYLE_HANDLE,
         [](PXHANDLE d, const char* n) { return pxDrwAddTextStyle(d, n, "Arial"); }},
        {PX_OBJ_DIMSTYLE, PX_PROP_DIMSTYLE_NAME, PX_PROP_DIMSTYLE_HANDLE,
         [](PXHANDLE d, const char* n) { return pxDrwAddDimStyle(d, n); }},
        {PX_OBJ_BLOCK, PX_PROP_BLOCK_NAME, PX_PROP_BLOCK_HANDLE,
         [](PXHANDLE d, const char* n) { return pxDrwAddBlock(d, n, 0, 0); }},
    };
    return kinds;
}

// Collects the objects of one kind in listing order, including those the drawing had from the
// start.
std::vector<PXHANDLE> listed(PXHANDLE drawing, int kind)
{
    std::vector<PXHANDLE> objects;
    for (PXHANDLE o = pxDrwGetFirstObject(drawing, kind); o; o = pxDrwGetNextObject(drawing, kind, o))
        objects.push_back(o);
    return objects;
}

TEST_F(NamedRecords, NamesAreFoundWithoutRegardToTheCaseOfAToZOnly)
{
    struct Lookup {
        const char* name;
        bool found;
    };
    // "Gang_Ä" in UTF-8; "ä" differs from "Ä" in more than the case bit of
    // A to Z, so it names another object.
    const Lookup lookups[] = {{"Gang_\xC3\x84", true},
                              {"GANG_\xC3\x84", true},
                              {"gang_\xC3\x84", true},
                              {"gAnG_\xC3\x84", true},
                              {"gang_\xC3\xA4", false},
                              {"Gang_", false},
                              {"Gang_\xC3\x84 ", false}};
    for (const Kind& k : named_kinds()) {
        const PXHANDLE object = k.add(drawing, "Gang_\xC3\x84");
        ASSERT_NE(object, 0) << k.kind;
        // Runs before the second object is added below, so its name must still be unknown here.
        for (const Lookup& l : lookups)
            EXPECT_EQ(pxDrwGetObjectByName(drawing, k.kind, l.name), l.found ? object : 0)
                << "kind " << k.kind << ", name " << l.name;
        EXPECT_EQ(k.add(drawing, "GANG_\xC3\x84"), 0) << "a name differing in case only is taken, kind " << k.kind;
        // The same name that wasn't found is accepted as new, so adding and looking up follow one
        // rule for case.
        EXPECT_NE(k.add(drawing, "gang_\xC3\xA4"), 0) << "kind " << k.kind;
    }
}

// Each kind goes through a rename to a free name, to one that is taken and to its own in another
// case, and then the old name is used again. The lookup by name must follow each step.
TEST_F(NamedRecords, RenamedObjectIsFoundByItsNewNameOnly)
{
    for (const Kind& k : named_kinds()) {
        const PXHANDLE object = k.add(drawing, "oud");
        const PXHANDLE other = k.add(drawing, "ander");
        ASSERT_TRUE(pxPropPutStr(object, k.name_prop, "Nieuw")) << k.kind;
        EXPECT_EQ(pxDrwGetObjectByName(drawing, k.kind, "oud"), 0) << k.kind;
        EXPECT_EQ(pxDrwGetObjectByName(drawing, k.kind, "NIEUW"), object) << k.kind;

        // The clash is found although only the case differs, and the two lookups after it show
        // that both objects kept their names.
        EXPECT_FALSE(pxPropPutStr(object, k.name_prop, "ANDER")) << "taken by another, kind " << k.kind;
        EXPECT_EQ(pxDrwGetObjectByName(drawing, k.kind, "ander"), other) << k.kind;
        EXPECT_EQ(pxDrwGetObjectByName(drawing, k.kind, "nieuw"), object) << k.kind;

        // Must not count as a clash with itself. The new spelling is stored, so the name reads
        // back as "NIEUW" while the lookup still ignores case.
        EXPECT_TRUE(pxPropPutStr(object, k.name_prop, "NIEUW")) << "its own name in another case, kind " << k.kind;
        EXPECT_EQ(text_property(object, k.name_prop), "NIEUW") << k.kind;
        EXPECT_EQ(pxDrwGetObjectByName(drawing, k.kind, "Nieuw"), object) << k.kind;

        // Would be refused if the rename had left "oud" behind in the lookup.
        const PXHANDLE again = k.add(drawing, "OUD");
        EXPECT_NE(again, 0) << "the old name is free again, kind " << k.kind;
        EXPECT_EQ(pxDrwGetObjectByName(drawing, k.kind, "oud"), again) << k.kind;
    }
}

// The handle text is looked up without regard to case, like a name: "1a0" is found as "1A0". After
// each change the former text must find nothing.
TEST_F(NamedRecords, ChangedHandleTextFindsTheObjectByTheNewTextOnly)
{
    for (const Kind& k : named_kinds()) {
        const PXHANDLE object = k.add(drawing, "object");
        ASSERT_TRUE(pxPropPutStr(object, k.handle_prop, "1a0")) << k.kind;
        EXPECT_EQ(pxDrwGetObjectByIDH(drawing, k.kind, "1A0"), object) << k.kind;
        ASSERT_TRUE(pxPropPutStr(object, k.handle_prop, "1B0")) << k.kind;
        EXPECT_EQ(pxDrwGetObjectByIDH(drawing, k.kind, "1A0"), 0) << k.kind;
        EXPECT_EQ(pxDrwGetObjectByIDH(drawing, k.kind, "1b0"), object) << k.kind;
        ASSERT_TRUE(pxPropPutStr(object, k.handle_prop, "")) << k.kind;
        EXPECT_EQ(pxDrwGetObjectByIDH(drawing, k.kind, "1B0"), 0) << k.kind;
    }
}

// Unlike entity ids, a layer's handle text may be shared. The lookup then gives the holder that
// was created first, whatever the order in which the texts were put.
TEST_F(NamedRecords, SharedHandleTextFindsTheHolderListedFirst)
{
    const PXHANDLE first = pxDrwAddLayer(drawing, "first", "7", 0, 0);
    const PXHANDLE second = pxDrwAddLayer(drawing, "second", "7", 0, 0);
    const PXHANDLE third = pxDrwAddLayer(drawing, "third", "7", 0, 0);
    // Put on the third layer first, so that an answer based on who came first to the text would
    // differ from one based on the listing.
    ASSERT_TRUE(pxPropPutStr(third, PX_PROP_LAYER_HANDLE, "3C"));
    ASSERT_TRUE(pxPropPutStr(first, PX_PROP_LAYER_HANDLE, "3C"));
    ASSERT_TRUE(pxPropPutStr(second, PX_PROP_LAYER_HANDLE, "3C"));
    EXPECT_EQ(pxDrwGetObjectByIDH(drawing, PX_OBJ_LAYER, "3C"), first) << "listing order, not the order of putting";
    // With first gone to 3D, second answers for 3C, and once second gives it up, third does.
    ASSERT_TRUE(pxPropPutStr(first, PX_PROP_LAYER_HANDLE, "3D"));
    EXPECT_EQ(pxDrwGetObjectByIDH(drawing, PX_OBJ_LAYER, "3C"), second);
    ASSERT_TRUE(pxPropPutStr(second, PX_PROP_LAYER_HANDLE, ""));
    EXPECT_EQ(pxDrwGetObjectByIDH(drawing, PX_OBJ_LAYER, "3C"), third);
    // Coming back last to 3C still puts first in front of third, and 3D is left without a holder.
    ASSERT_TRUE(pxPropPutStr(first, PX_PROP_LAYER_HANDLE, "3C"));
    EXPECT_EQ(pxDrwGetObjectByIDH(drawing, PX_OBJ_LAYER, "3C"), first);
    EXPECT_EQ(pxDrwGetObjectByIDH(drawing, PX_OBJ_LAYER, "3D"), 0);
}

// pxDrwNew must clear the lookups along with the objects, or an old name would lead to a block
// that is gone. The drawing handle itself stays usable.
TEST_F(NamedRecords, EmptiedDrawingForgetsNamesAndHandles)
{
    const PXHANDLE block = pxDrwAddBlock(drawing, "deur", 0, 0);
    ASSERT_TRUE(pxPropPutStr(block, PX_PROP_BLOCK_HANDLE, "7F"));
    ASSERT_TRUE(pxDrwNew(drawing, 0, 0));
    EXPECT_EQ(pxDrwGetObjectByName(drawing, PX_OBJ_BLOCK, "deur"), 0);
    EXPECT_EQ(pxDrwGetObjectByIDH(drawing, PX_OBJ_BLOCK, "7F"), 0);
    // An emptied drawing still has its model space block.
    EXPECT_NE(pxDrwGetObjectByName(drawing, PX_OBJ_BLOCK, "*MODEL_SPACE"), 0);
    // The name is free again, and the lookup in lower case gives the new block.
    const PXHANDLE again = pxDrwAddBlock(drawing, "DEUR", 0, 0);
    EXPECT_NE(again, 0);
    EXPECT_EQ(pxDrwGetObjectByName(drawing, PX_OBJ_BLOCK, "deur"), again);
}

TEST_F(NamedRecords, RenamesAndHandleChangesKeepTheListingOrder)
{
    for (const Kind& k : named_kinds()) {
        // Taken before adding, because a kind may already have objects of its own; the three new
        // ones are expected after them.
        std::vector<PXHANDLE> expected = listed(drawing, k.kind);
        const PXHANDLE a = k.add(drawing, "a");
        const PXHANDLE b = k.add(drawing, "b");
        const PXHANDLE c = k.add(drawing, "c");
        expected.insert(expected.end(), {a, b, c});
        // The new name would sort b to the front, and the handles FFFF and 1 would put c before a.
        // A listing that followed names or handles would therefore differ from the expected one.
        ASSERT_TRUE(pxPropPutStr(b, k.name_prop, "0_first_by_name")) << k.kind;
        ASSERT_TRUE(pxPropPutStr(a, k.handle_prop, "FFFF")) << k.kind;
        ASSERT_TRUE(pxPropPutStr(c, k.handle_prop, "1")) << k.kind;
        EXPECT_EQ(listed(drawing, k.kind), expected) << k.kind;
        EXPECT_EQ(pxDrwGetNextObject(drawing, k.kind, c), 0) << k.kind;
    }
}

// Selecting 0 to 4 and taking out 0, 4 and 2 removes the first, the last and one in the middle,
// leaving 1 and 3. Selecting 0 again puts it at the end, so the walk gives 1, 3, 0.
TEST_F(NamedRecords, SelectionWalkFollowsUnselectingAndSelectingAgain)
{
    std::vector<PXHANDLE> lines;
    for (int i = 0; i < 5; ++i) lines.push_back(pxBlockAddLine(model, i, 0, i, 1));
    for (PXHANDLE line : lines) pxBlockSelectEnt(model, line, PX_TRUE);
    pxBlockSelectEnt(model, lines[0], PX_FALSE);
    pxBlockSelectEnt(model, lines[4], PX_FALSE);
    pxBlockSelectEnt(model, lines[2], PX_FALSE);
    pxBlockSelectEnt(model, lines[0], PX_TRUE);
    std::vector<PXHANDLE> walked;
    for (PXHANDLE e = pxBlockGetFirstSel(model); e; e = pxBlockGetNextSel(model, e)) walked.push_back(e);
    EXPECT_EQ(walked, (std::vector<PXHANDLE>{lines[1], lines[3], lines[0]}));
    EXPECT_EQ(pxBlockGetNextSel(model, lines[2]), 0) << "an unselected entity has no next";
}

}  // namespace
