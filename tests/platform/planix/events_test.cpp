// Events: raised synchronously inside the call that caused them, in order.
#include "drawing_fixture.h"

#include <string>
#include <vector>

namespace {

using Events = DrawingTest;

// What the handlers below write to. The tests pass its address as the user pointer, so it has to
// stay alive for as long as events can be raised.
struct Journal {
    std::vector<std::string> lines;
};

// Reads the type back through the entity's handle, which works only if the entity is already
// complete and reachable when the event is raised.
void on_added(void* user, PXHANDLE, PXHANDLE entity)
{
    static_cast<Journal*>(user)->lines.push_back("added " + std::to_string(pxPropGetInt(entity, PX_PROP_ENT_TYPE)));
}

void on_property(void* user, PXHANDLE, PXHANDLE entity, int prop)
{
    std::string line = "property " + std::to_string(prop);
    // The event carries only the property id, so the handler asks the entity for the state; it
    // sees the value after the change.
    if (prop == PX_PROP_ENT_ERASED) line += pxPropGetBool(entity, PX_PROP_ENT_ERASED) ? " erased" : " back";
    static_cast<Journal*>(user)->lines.push_back(line);
}

void on_selection(void* user, PXHANDLE, int mode, int count)
{
    static_cast<Journal*>(user)->lines.push_back("selection " + std::to_string(mode) + " "
                                                 + std::to_string(count));
}

TEST_F(Events, CreationRaisesEntityAddedWithTheFinishedEntity)
{
    Journal journal;
    pxOnEventAddEntity(on_added, &journal);
    pxBlockAddLine(model, 0, 0, 1, 1);
    pxBlockAddText2(model, "x", 0, 0, 0, 1, 1, 0, 0);
    pxBlockAddRect(model, 0, 0, 1, 1, 0);
    // 101, 110 and 118 are the types of the line, the text and the rectangle, in the order of the
    // calls.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"added 101", "added 110", "added 118"}));
}

// Stores one coordinate and then 1 or 0 for whether the id already leads back to the same entity;
// both are kept as doubles so that one vector can hold them.
void check_line_in_handler(void* user, PXHANDLE drawing, PXHANDLE entity)
{
    auto* seen = static_cast<std::vector<double>*>(user);
    seen->push_back(pxPropGetFloat(entity, PX_PROP_LINE_X1));
    seen->push_back(pxDrwGetEntByID(drawing, pxPropGetInt(entity, PX_PROP_ENT_ID)) == entity ? 1 : 0);
}

TEST_F(Events, EventsFollowTheOrderOfTheCalls)
{
    Journal journal;
    pxOnEventAddEntity(on_added, &journal);
    pxOnEventEntProp(on_property, &journal);
    pxOnEventSelection(on_selection, &journal);
    const PXHANDLE label = pxBlockAddTextWin2(model, "G1", 0, 0, 4, 1, 1, 0, 0);
    pxPropPutStr(label, PX_PROP_ENT_COLOR, "125,125,125");
    pxBlockSelectEnt(model, label, PX_TRUE);
    pxEntErase(label, PX_TRUE);
    pxEntErase(label, PX_FALSE);
    // Five calls give six events, because erasing a selected entity also changes the selection.
    // Bringing it back raises one event only: the entity doesn't return to the selection.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"added 111", "property 3003", "selection 0 1",
                                                       "property 3026 erased", "selection 0 0",
                                                       "property 3026 back"}))
        << "the erased state first, then the selection it left";
}

TEST_F(Events, EntityAddedHandlerSeesTheValuesAndTheId)
{
    std::vector<double> seen;
    pxOnEventAddEntity(check_line_in_handler, &seen);
    pxBlockAddLine(model, 0, 0, 7, 1);
    // 7 is the line's second x and 1 means it was found by its id, so both were in place before
    // the handler ran.
    EXPECT_EQ(seen, (std::vector<double>{7, 1}));
}

// Four calls give three events. The second erase finds the line already erased and still returns
// true, and the last step shows that putting the erased property raises the same event as
// pxEntErase.
TEST_F(Events, EraseAndBringBackRaiseTheErasedStateEvent)
{
    const PXHANDLE line = pxBlockAddLine(model, 0, 0, 1, 1);
    Journal journal;
    pxOnEventEntProp(on_property, &journal);
    EXPECT_TRUE(pxEntErase(line, PX_TRUE));
    EXPECT_TRUE(pxEntErase(line, PX_TRUE));
    EXPECT_TRUE(pxEntErase(line, PX_FALSE));
    EXPECT_TRUE(pxPropPutBool(line, PX_PROP_ENT_ERASED, PX_TRUE));
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"property 3026 erased", "property 3026 back",
                                                       "property 3026 erased"}))
        << "erasing twice changes the state once";
}

// Five puts give four events: the second put of 0.5 finds the same rotation and is silent. Reading
// the journal by number gives x, rotation, color and hidden.
TEST_F(Events, PropertyChangesRaiseTheEventWithTheirId)
{
    const PXHANDLE label = pxBlockAddTextWin2(model, "x", 0, 0, 4, 1, 1, 0, 0);
    Journal journal;
    pxOnEventEntProp(on_property, &journal);
    pxPropPutFloat(label, PX_PROP_TEXTB_X, 5);
    pxPropPutFloat(label, PX_PROP_TEXTB_ROT, 0.5);
    pxPropPutFloat(label, PX_PROP_TEXTB_ROT, 0.5);
    pxPropPutStr(label, PX_PROP_ENT_COLOR, "0,175,0");
    pxPropPutBool(label, PX_PROP_ENT_HIDDEN, PX_TRUE);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"property 3436", "property 3443",
                                                       "property 3003", "property 3023"}))
        << "an unchanged value raises nothing";
}

TEST_F(Events, RefusedPutRaisesNothing)
{
    const PXHANDLE circle = pxBlockAddCircle(model, 0, 0, 1, 0);
    Journal journal;
    pxOnEventEntProp(on_property, &journal);
    // Two ways to be refused: a value out of range for its own property, and a property that
    // belongs to another type of entity.
    EXPECT_FALSE(pxPropPutFloat(circle, PX_PROP_CIRCLE_R, -2));
    EXPECT_FALSE(pxPropPutFloat(circle, PX_PROP_LINE_X0, 1));
    EXPECT_TRUE(journal.lines.empty());
}

TEST_F(Events, SelectionChangesRaiseTheSelectionEventWithTheCount)
{
    const PXHANDLE a = pxBlockAddLine(model, 0, 0, 1, 1);
    const PXHANDLE b = pxBlockAddLine(model, 0, 0, 1, 1);
    Journal journal;
    pxOnEventSelection(on_selection, &journal);
    pxBlockSelectEnt(model, a, PX_TRUE);
    pxBlockSelectEnt(model, b, PX_TRUE);
    pxBlockSelectEnt(model, b, PX_TRUE);
    pxEntErase(a, PX_TRUE);
    pxBlockUnselect(model);
    pxBlockUnselect(model);
    // Six calls give four events. Selecting a and b gives counts 1 and 2, selecting b again is
    // silent, erasing a leaves 1, the first unselect gives 0 and the second has nothing left to
    // clear.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"selection 0 1", "selection 0 2",
                                                       "selection 0 1", "selection 0 0"}));
}

// Carries the block along with the record, because the handler needs somewhere to add its text.
struct Nested {
    PXHANDLE model = 0;
    std::vector<std::string> order;
};

void add_text_for_each_line(void* user, PXHANDLE, PXHANDLE entity)
{
    auto* nested = static_cast<Nested*>(user);
    const int type = pxPropGetInt(entity, PX_PROP_ENT_TYPE);
    nested->order.push_back("begin " + std::to_string(type));
    // The text raises the same event and enters this handler again. The check on the type ends it
    // there: without it, each text would add another one without end.
    if (type == PX_ENT_LINE) pxBlockAddText2(nested->model, "label", 0, 0, 0, 1, 1, 0, 0);
    nested->order.push_back("end " + std::to_string(type));
}

TEST_F(Events, HandlerMayCallTheEngineAndNestedEventsArriveAtOnce)
{
    Nested nested{model, {}};
    pxOnEventAddEntity(add_text_for_each_line, &nested);
    pxBlockAddLine(model, 0, 0, 1, 1);
    // The text's pair of entries lies inside the line's pair, so the inner event is delivered
    // during the outer one and isn't queued until it returns.
    EXPECT_EQ(nested.order, (std::vector<std::string>{"begin 101", "begin 110", "end 110", "end 101"}));
}

TEST_F(Events, UnregisteredHandlerIsNotCalled)
{
    Journal journal;
    pxOnEventAddEntity(on_added, &journal);
    // Registering null takes the handler away; the line added after it must leave the journal
    // empty.
    pxOnEventAddEntity(nullptr, nullptr);
    pxBlockAddLine(model, 0, 0, 1, 1);
    EXPECT_TRUE(journal.lines.empty());
}

void veto(void*, PXHANDLE, PXHANDLE, int) { pxEventReturnCode(1); }

// The return code is for whoever delivers the event. A put or an erase made through the API has
// already happened by then, so it returns true and the new values stay.
TEST_F(Events, VetoOfAnEventOfAnApiCallUndoesNothing)
{
    const PXHANDLE line = pxBlockAddLine(model, 0, 0, 1, 1);
    pxOnEventEntProp(veto, nullptr);
    EXPECT_TRUE(pxPropPutFloat(line, PX_PROP_LINE_X1, 4));
    EXPECT_TRUE(pxEntErase(line, PX_TRUE));
    EXPECT_DOUBLE_EQ(pxPropGetFloat(line, PX_PROP_LINE_X1), 4);
    EXPECT_TRUE(pxPropGetBool(line, PX_PROP_ENT_ERASED));
}

TEST_F(Events, ReturnCodeOutsideAHandlerIsHarmless)
{
    // Given with no event under way, so there is nothing to veto. It must not linger and stop the
    // line added below or its event.
    pxEventReturnCode(1);
    Journal journal;
    pxOnEventAddEntity(on_added, &journal);
    EXPECT_NE(pxBlockAddLine(model, 0, 0, 1, 1), 0);
    EXPECT_EQ(journal.lines.size(), 1u);
}

}  // namespace

namespace {

// Destroys the drawing while the engine is still inside the call that raised the event, which is
// the hardest case for the code after the handler.
void delete_the_drawing(void*, PXHANDLE drawing, PXHANDLE) { pxDeleteDrawing(drawing); }

void delete_the_drawing_on_property(void*, PXHANDLE drawing, PXHANDLE, int) { pxDeleteDrawing(drawing); }

// Makes its own drawing because the handler deletes it during the test.
TEST(EventsThatEndTheDrawing, HandlerMayDeleteTheDrawingOfTheNewEntity)
{
    const PXHANDLE drawing = pxCreateDrawing();
    const PXHANDLE model = pxPropGetHandle(drawing, PX_PROP_DRW_MODEL_BLOCK);
    pxOnEventAddEntity(delete_the_drawing, nullptr);
    const PXHANDLE line = pxBlockAddLine(model, 0, 0, 1, 1);
    // Taken off at once, or the next entity added by another test would delete that test's
    // drawing.
    pxOnEventAddEntity(nullptr, nullptr);
    // The call still returns the handle it made, but it no longer refers to a living entity, so
    // reading its type gives 0.
    EXPECT_NE(line, 0);
    EXPECT_EQ(pxPropGetInt(line, PX_PROP_ENT_TYPE), 0) << "the line went with its drawing";
}

TEST(EventsThatEndTheDrawing, HandlerMayDeleteTheDrawingOfAnErasedSelectedEntity)
{
    const PXHANDLE drawing = pxCreateDrawing();
    const PXHANDLE model = pxPropGetHandle(drawing, PX_PROP_DRW_MODEL_BLOCK);
    const PXHANDLE line = pxBlockAddLine(model, 0, 0, 1, 1);
    // Selected so that the erase has a second step, leaving the selection, still to do when the
    // handler deletes the drawing during the first event.
    pxBlockSelectEnt(model, line, PX_TRUE);
    pxOnEventEntProp(delete_the_drawing_on_property, nullptr);
    EXPECT_TRUE(pxEntErase(line, PX_TRUE));
    pxOnEventEntProp(nullptr, nullptr);
    // The block went with the drawing, and its old handle lists nothing.
    EXPECT_EQ(pxBlockGetFirstEnt(model), 0);
}

}  // namespace
