// Entity ids: unique and stable, their handle texts, and the drawing's next
// free handle.
#include "drawing_fixture.h"

#include <set>

namespace {

using EntityIds = DrawingTest;

// Makes 50 lines and checks each id as it is given, so a clash or a failed lookup is reported at
// the first line that shows it.
TEST_F(EntityIds, IdsAreUniqueAndFindTheirEntity)
{
    // Holds the ids met so far; insert reports false in its second value when the id is already
    // there, which is how a duplicate is caught.
    std::set<int> ids;
    for (int i = 0; i < 50; ++i) {
        const PXHANDLE line = pxBlockAddLine(model, i, 0, i, 1);
        const int id = pxPropGetInt(line, PX_PROP_ENT_ID);
        EXPECT_GT(id, 0);
        EXPECT_TRUE(ids.insert(id).second) << "id " << id << " given twice";
        EXPECT_EQ(pxDrwGetEntByID(drawing, id), line);
    }
}

// The id belongs to the entity for life: a second line, a new place in the stack, a changed
// coordinate, erasing and bringing back all leave it alone. Erasing keeps the entity reachable by
// id, so a caller that stored the id can still bring the entity back.
TEST_F(EntityIds, IdStaysWhenTheEntityIsErasedMovedOrChanged)
{
    const PXHANDLE line = pxBlockAddLine(model, 0, 0, 1, 1);
    const int id = pxPropGetInt(line, PX_PROP_ENT_ID);
    pxBlockAddLine(model, 0, 0, 2, 2);
    pxEntToBottom(line);
    pxPropPutFloat(line, PX_PROP_LINE_X1, 5);
    pxEntErase(line, PX_TRUE);
    EXPECT_EQ(pxPropGetInt(line, PX_PROP_ENT_ID), id);
    EXPECT_EQ(pxDrwGetEntByID(drawing, id), line) << "an erased entity is still found";
    pxEntErase(line, PX_FALSE);
    EXPECT_EQ(pxPropGetInt(line, PX_PROP_ENT_ID), id);
}

// An id that nobody holds gives 0 and no failure. 12345 is far above what an empty drawing has
// handed out, while 0 and -1 can't be ids because ids are positive.
TEST_F(EntityIds, UnknownIdGivesNoEntity)
{
    EXPECT_EQ(pxDrwGetEntByID(drawing, 12345), 0);
    EXPECT_EQ(pxDrwGetEntByID(drawing, 0), 0);
    EXPECT_EQ(pxDrwGetEntByID(drawing, -1), 0);
}

// The number and the text are two views of one id: "1a" is 1 * 16 + 10 = 26. Lower case is
// accepted on input but reads back as "1A", and the lookup by number follows the change at once.
TEST_F(EntityIds, HandleTextIsTheIdInHexadecimal)
{
    const PXHANDLE line = pxBlockAddLine(model, 0, 0, 1, 1);
    EXPECT_TRUE(pxPropPutStr(line, PX_PROP_ENT_ID, "1a"));
    EXPECT_EQ(pxPropGetInt(line, PX_PROP_ENT_ID), 26);
    EXPECT_EQ(text_property(line, PX_PROP_ENT_ID), "1A");
    EXPECT_EQ(pxDrwGetEntByID(drawing, 26), line);
}

// A handle put from outside must not be handed out again, so the next free handle jumps to one
// past it: 4C4B40 gives 4C4B41. The next line takes that value and moves it on to 4C4B42.
TEST_F(EntityIds, PuttingAHandleTextMovesTheNextFreeHandlePastIt)
{
    const PXHANDLE line = pxBlockAddLine(model, 0, 0, 1, 1);
    EXPECT_TRUE(pxPropPutStr(line, PX_PROP_ENT_ID, "4C4B40"));
    EXPECT_EQ(text_property(drawing, PX_PROP_DRW_HANDSEED), "4C4B41");
    const PXHANDLE next = pxBlockAddLine(model, 0, 0, 1, 1);
    EXPECT_EQ(text_property(next, PX_PROP_ENT_ID), "4C4B41");
    EXPECT_EQ(text_property(drawing, PX_PROP_DRW_HANDSEED), "4C4B42");
}

TEST_F(EntityIds, LowerHandleTextKeepsTheNextFreeHandle)
{
    for (int i = 0; i < 40; ++i) pxBlockAddPoint(model, i, i);
    // Read before and after a single point to show that creating one entity uses up a handle.
    const std::string before = text_property(drawing, PX_PROP_DRW_HANDSEED);
    const PXHANDLE point = pxBlockAddPoint(model, 0, 0);
    const std::string after_one = text_property(drawing, PX_PROP_DRW_HANDSEED);
    EXPECT_NE(before, after_one);
    // FFFF pushes the next free handle to 10000. Going back to 100 must leave it there, since it
    // doesn't follow the entity down. The step needs hexadecimal 100 (256) to be unused, so the
    // points made above must not reach it.
    EXPECT_TRUE(pxPropPutStr(point, PX_PROP_ENT_ID, "FFFF"));
    EXPECT_TRUE(pxPropPutStr(point, PX_PROP_ENT_ID, "100")) << "a free lower id is allowed";
    EXPECT_EQ(text_property(drawing, PX_PROP_DRW_HANDSEED), "10000");
}

// A handle text names one entity at most. The refused put must leave both sides intact: the second
// line keeps its own id and the first is still the one found by the shared text.
TEST_F(EntityIds, HandleTextOfAnotherEntityIsRefused)
{
    const PXHANDLE first = pxBlockAddLine(model, 0, 0, 1, 1);
    const PXHANDLE second = pxBlockAddLine(model, 0, 0, 1, 1);
    const std::string taken = text_property(first, PX_PROP_ENT_ID);
    const int second_id = pxPropGetInt(second, PX_PROP_ENT_ID);
    EXPECT_FALSE(pxPropPutStr(second, PX_PROP_ENT_ID, taken.c_str()));
    EXPECT_EQ(pxPropGetInt(second, PX_PROP_ENT_ID), second_id);
    EXPECT_EQ(pxDrwGetEntByID(drawing, pxPropGetInt(first, PX_PROP_ENT_ID)), first);
}

TEST_F(EntityIds, BadHandleTextsAreRefused)
{
    const PXHANDLE line = pxBlockAddLine(model, 0, 0, 1, 1);
    const int id = pxPropGetInt(line, PX_PROP_ENT_ID);
    // Each text breaks a different rule: zero, letters outside the hexadecimal digits, a sign, a
    // space inside, and two that are too large. 80000000 is 2147483648, one more than a 32-bit int
    // can hold.
    for (const char* text : {"", "0", "xyz", "-5", "1 2", "FFFFFFFFFFFFFFFFFFFF", "80000000"})
        EXPECT_FALSE(pxPropPutStr(line, PX_PROP_ENT_ID, text)) << text;
    EXPECT_FALSE(pxPropPutInt(line, PX_PROP_ENT_ID, 99)) << "the id is put as a handle text";
    EXPECT_EQ(pxPropGetInt(line, PX_PROP_ENT_ID), id);
}

// The lookup must drop the old number when the handle text changes, or one entity would answer to
// two ids.
TEST_F(EntityIds, OldIdIsFreeAfterTheHandleTextChanged)
{
    const PXHANDLE line = pxBlockAddLine(model, 0, 0, 1, 1);
    const int old_id = pxPropGetInt(line, PX_PROP_ENT_ID);
    EXPECT_TRUE(pxPropPutStr(line, PX_PROP_ENT_ID, "ABC"));
    EXPECT_EQ(pxDrwGetEntByID(drawing, old_id), 0);
}

TEST_F(EntityIds, TableHandleTextsMoveTheNextFreeHandleToo)
{
    const PXHANDLE layer = pxDrwAddLayer(drawing, "walls", "7", 0, 0);
    EXPECT_TRUE(pxPropPutStr(layer, PX_PROP_LAYER_HANDLE, "500"));
    const PXHANDLE line = pxBlockAddLine(model, 0, 0, 1, 1);
    EXPECT_EQ(text_property(line, PX_PROP_ENT_ID), "501");
}

// Moving forward to 1A (26) is accepted because the one line made here has a lower id. Going back
// to 1 is refused, and the refused put leaves 1A in place.
TEST_F(EntityIds, NextFreeHandleMovesOnlyForward)
{
    pxBlockAddLine(model, 0, 0, 1, 1);
    EXPECT_TRUE(pxPropPutStr(drawing, PX_PROP_DRW_HANDSEED, "1A"));
    EXPECT_EQ(pxPropGetInt(drawing, PX_PROP_DRW_HANDSEED), 26);
    EXPECT_FALSE(pxPropPutStr(drawing, PX_PROP_DRW_HANDSEED, "1")) << "an id in use would come back";
    EXPECT_EQ(text_property(drawing, PX_PROP_DRW_HANDSEED), "1A");
}

// Each drawing resolves ids among its own entities, so both lines may carry the same number. The
// test therefore looks each one up in its own drawing and doesn't compare the two ids.
TEST_F(EntityIds, IdsOfTwoDrawingsAreIndependent)
{
    const PXHANDLE other = pxCreateDrawing();
    const PXHANDLE other_model = pxPropGetHandle(other, PX_PROP_DRW_MODEL_BLOCK);
    const PXHANDLE line = pxBlockAddLine(model, 0, 0, 1, 1);
    const PXHANDLE other_line = pxBlockAddLine(other_model, 0, 0, 1, 1);
    const int id = pxPropGetInt(line, PX_PROP_ENT_ID);
    EXPECT_EQ(pxDrwGetEntByID(drawing, id), line);
    EXPECT_EQ(pxDrwGetEntByID(other, pxPropGetInt(other_line, PX_PROP_ENT_ID)), other_line);
    pxDeleteDrawing(other);
}

}  // namespace
