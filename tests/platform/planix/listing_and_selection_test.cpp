// Listing order (creation and stacking), erase and bring back, selection.
#include "drawing_fixture.h"

#include <vector>

namespace {

using Listing = DrawingTest;

// Walks a block from the first entity to the 0 that ends the list, giving the tests the
// bottom-to-top order as one value to compare.
std::vector<PXHANDLE> listed(PXHANDLE block)
{
    std::vector<PXHANDLE> entities;
    for (PXHANDLE e = pxBlockGetFirstEnt(block); e; e = pxBlockGetNextEnt(block, e)) entities.push_back(e);
    return entities;
}

// The same walk over the selection, whose order is separate from the listing.
std::vector<PXHANDLE> selected(PXHANDLE block)
{
    std::vector<PXHANDLE> entities;
    for (PXHANDLE e = pxBlockGetFirstSel(block); e; e = pxBlockGetNextSel(block, e)) entities.push_back(e);
    return entities;
}

// A new entity is put at the end, and the block's own count agrees with the walk.
TEST_F(Listing, EntitiesAreListedInCreationOrder)
{
    const PXHANDLE a = pxBlockAddLine(model, 0, 0, 1, 1);
    const PXHANDLE b = pxBlockAddPoint(model, 0, 0);
    const PXHANDLE c = pxBlockAddCircle(model, 0, 0, 1, 0);
    EXPECT_EQ(listed(model), (std::vector<PXHANDLE>{a, b, c}));
    EXPECT_EQ(pxPropGetInt(model, PX_PROP_BLOCK_NENT), 3);
}

// Starting from a, b, c, moving a to the top gives b, c, a; moving c to the bottom then gives c,
// b, a. The entities that aren't moved keep their order among themselves.
TEST_F(Listing, StackingMovesEntitiesToTheTopOrBottom)
{
    const PXHANDLE a = pxBlockAddLine(model, 0, 0, 1, 1);
    const PXHANDLE b = pxBlockAddPoint(model, 0, 0);
    const PXHANDLE c = pxBlockAddCircle(model, 0, 0, 1, 0);
    EXPECT_TRUE(pxEntToTop(a));
    EXPECT_EQ(listed(model), (std::vector<PXHANDLE>{b, c, a}));
    EXPECT_TRUE(pxEntToBottom(c));
    EXPECT_EQ(listed(model), (std::vector<PXHANDLE>{c, b, a}));
}

// The former place isn't remembered: a was first, and after erasing and bringing back it is last,
// as if it were new.
TEST_F(Listing, ErasedEntityLeavesTheListAndComesBackOnTop)
{
    const PXHANDLE a = pxBlockAddLine(model, 0, 0, 1, 1);
    const PXHANDLE b = pxBlockAddPoint(model, 0, 0);
    const PXHANDLE c = pxBlockAddCircle(model, 0, 0, 1, 0);
    EXPECT_TRUE(pxEntErase(a, PX_TRUE));
    EXPECT_TRUE(pxPropGetBool(a, PX_PROP_ENT_ERASED));
    EXPECT_EQ(listed(model), (std::vector<PXHANDLE>{b, c}));
    EXPECT_FALSE(pxEntToTop(a)) << "an erased entity has no place in the stack";
    EXPECT_TRUE(pxEntErase(a, PX_FALSE));
    EXPECT_EQ(listed(model), (std::vector<PXHANDLE>{b, c, a}));
}

// Hiding is unlike erasing: the entity only gets a flag and keeps its place in the list.
TEST_F(Listing, HiddenEntityStaysListed)
{
    const PXHANDLE a = pxBlockAddLine(model, 0, 0, 1, 1);
    EXPECT_TRUE(pxPropPutBool(a, PX_PROP_ENT_HIDDEN, PX_TRUE));
    EXPECT_TRUE(pxPropGetBool(a, PX_PROP_ENT_HIDDEN));
    EXPECT_EQ(listed(model), (std::vector<PXHANDLE>{a}));
}

TEST_F(Listing, BlocksListTheirOwnEntities)
{
    const PXHANDLE door = pxDrwAddBlock(drawing, "DOOR", 0, 0);
    const PXHANDLE in_door = pxBlockAddLine(door, 0, 0, 1, 1);
    const PXHANDLE in_model = pxBlockAddLine(model, 0, 0, 1, 1);
    EXPECT_EQ(listed(door), (std::vector<PXHANDLE>{in_door}));
    EXPECT_EQ(listed(model), (std::vector<PXHANDLE>{in_model}));
    // The walk checks that the entity belongs to the block it is given, and ends with 0 instead of
    // carrying on through the other block.
    EXPECT_EQ(pxBlockGetNextEnt(door, in_model), 0) << "an entity of another block";
}

// The order is c, a, b because they were selected that way, though they were created as a, b, c.
// Unselecting a closes the gap and keeps the other two in order.
TEST_F(Listing, SelectionFollowsTheOrderOfSelecting)
{
    const PXHANDLE a = pxBlockAddLine(model, 0, 0, 1, 1);
    const PXHANDLE b = pxBlockAddPoint(model, 0, 0);
    const PXHANDLE c = pxBlockAddCircle(model, 0, 0, 1, 0);
    pxBlockSelectEnt(model, c, PX_TRUE);
    pxBlockSelectEnt(model, a, PX_TRUE);
    pxBlockSelectEnt(model, b, PX_TRUE);
    EXPECT_EQ(selected(model), (std::vector<PXHANDLE>{c, a, b}));
    EXPECT_TRUE(pxPropGetBool(a, PX_PROP_ENT_SELECTED));
    pxBlockSelectEnt(model, a, PX_FALSE);
    EXPECT_EQ(selected(model), (std::vector<PXHANDLE>{c, b}));
    EXPECT_FALSE(pxPropGetBool(a, PX_PROP_ENT_SELECTED));
}

// Entity 0 stands for the whole selection here, so the call succeeds although it names no entity.
TEST_F(Listing, SelectingEntityZeroClearsTheSelection)
{
    const PXHANDLE a = pxBlockAddLine(model, 0, 0, 1, 1);
    pxBlockSelectEnt(model, a, PX_TRUE);
    EXPECT_TRUE(pxBlockSelectEnt(model, 0, PX_FALSE));
    EXPECT_EQ(pxBlockGetFirstSel(model), 0);
}

// Erasing takes a out of the selection without a call to unselect it, and a later try to select it
// is refused, so the selection holds no erased entity.
TEST_F(Listing, ErasedEntitiesLeaveTheSelectionAndCannotJoinIt)
{
    const PXHANDLE a = pxBlockAddLine(model, 0, 0, 1, 1);
    const PXHANDLE b = pxBlockAddLine(model, 0, 0, 1, 1);
    pxBlockSelectEnt(model, a, PX_TRUE);
    pxBlockSelectEnt(model, b, PX_TRUE);
    pxEntErase(a, PX_TRUE);
    EXPECT_EQ(selected(model), (std::vector<PXHANDLE>{b}));
    EXPECT_FALSE(pxBlockSelectEnt(model, a, PX_TRUE));
}

// A selection belongs to one block; a line of the door is refused and the model's selection stays
// empty.
TEST_F(Listing, EntityOfAnotherBlockCannotBeSelectedThere)
{
    const PXHANDLE door = pxDrwAddBlock(drawing, "DOOR", 0, 0);
    const PXHANDLE line = pxBlockAddLine(door, 0, 0, 1, 1);
    EXPECT_FALSE(pxBlockSelectEnt(model, line, PX_TRUE));
    EXPECT_EQ(pxBlockGetFirstSel(model), 0);
}

TEST_F(Listing, TableObjectsAreListedInCreationOrder)
{
    const PXHANDLE a = pxDrwAddLayer(drawing, "plattegronden", "7", 0, 0);
    const PXHANDLE b = pxDrwAddLayer(drawing, "tekenenlock", "7", 0, 0);
    // Layer 0 is already there in a new drawing, so it comes before the two layers added here.
    const PXHANDLE layer0 = pxDrwGetFirstObject(drawing, PX_OBJ_LAYER);
    EXPECT_EQ(layer0, pxPropGetHandle(drawing, PX_PROP_DRW_LAYER0));
    EXPECT_EQ(pxDrwGetNextObject(drawing, PX_OBJ_LAYER, layer0), a);
    EXPECT_EQ(pxDrwGetNextObject(drawing, PX_OBJ_LAYER, a), b);
    EXPECT_EQ(pxDrwGetNextObject(drawing, PX_OBJ_LAYER, b), 0);
    // The object must be of the kind asked for, otherwise the walk ends at once.
    EXPECT_EQ(pxDrwGetNextObject(drawing, PX_OBJ_LINETYPE, a), 0) << "a layer is no linetype";
}

}  // namespace
