// The engine's error channel: entry points whose inner C++ runs out of
// memory return their failure value, name the cause in pxGetLastError and
// leave the drawing as it was. Memory runs out on demand (see
// failing_allocator.h).
#include "drawing_fixture.h"
#include "support/failing_allocator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using test::allocation_failed;
using test::allocations_left;

// A text long enough to be kept on the heap.
std::string long_text(const char* start) { return std::string(start) + std::string(40, 'x'); }

// Code and text are read together, because the next entry point that runs through clears both.
struct LastError {
    int code;
    std::string text;
};

LastError last_error()
{
    // Far longer than the messages expected here, so the cut to the caller's buffer can't spoil a
    // comparison of the text.
    char text[512];
    const int code = pxGetLastError(text, sizeof text);
    return {code, text};
}

// What a call may change: the objects of every kind by name, the entities of
// the model space with their selection, ids and kinds, a view and a text.
// (Written to a stream: g++ 12 at -O3 takes " " + std::to_string(…) for an
// overlapping copy.)
std::string state_of(PXHANDLE drawing)
{
    std::ostringstream state;
    // 17 significant digits tell any two doubles apart; the stream's default of 6 would hide a
    // small change in the view.
    state.precision(17);
    // The loop relies on the object kinds being consecutive numbers from layer to view.
    for (int kind = PX_OBJ_LAYER; kind <= PX_OBJ_VIEW; ++kind) {
        state << "kind " << kind << " count " << pxDrwCountObjects(drawing, kind) << ":";
        for (PXHANDLE o = pxDrwGetFirstObject(drawing, kind); o; o = pxDrwGetNextObject(drawing, kind, o)) {
            // Kinds without a name property get 0 here; they are counted and walked, but their
            // names stay blank and the lookup by name is skipped.
            const int name_prop = kind == PX_OBJ_LAYER       ? PX_PROP_LAYER_NAME
                                  : kind == PX_OBJ_LINETYPE  ? PX_PROP_LT_NAME
                                  : kind == PX_OBJ_TEXTSTYLE ? PX_PROP_STYLE_NAME
                                  : kind == PX_OBJ_DIMSTYLE  ? PX_PROP_DIMSTYLE_NAME
                                  : kind == PX_OBJ_BLOCK     ? PX_PROP_BLOCK_NAME
                                                             : 0;
            const std::string name = name_prop ? text_property(o, name_prop) : std::string();
            state << " " << name;
            // Compares the list with the lookup by name. A failed call that updated one and not
            // the other would show up as this mark in the text, even with the count unchanged.
            if (name_prop && pxDrwGetObjectByName(drawing, kind, name.c_str()) != o) state << "(not found by name)";
        }
        state << "\n";
    }
    const PXHANDLE model = pxPropGetHandle(drawing, PX_PROP_DRW_MODEL_BLOCK);
    state << "entities " << pxPropGetInt(model, PX_PROP_BLOCK_NENT) << ":";
    // The walk follows the stacking order, so an entity that was moved changes the text as much as
    // one that was added or lost.
    for (PXHANDLE e = pxBlockGetFirstEnt(model); e; e = pxBlockGetNextEnt(model, e)) {
        const int id = pxPropGetInt(e, PX_PROP_ENT_ID);
        state << " " << pxPropGetInt(e, PX_PROP_ENT_TYPE) << "#" << id;
        // The same cross-check for ids: an entity that is listed but can't be found by its id
        // marks a half-finished change.
        if (pxDrwGetEntByID(drawing, id) != e) state << "(not found by id)";
        if (pxPropGetBool(e, PX_PROP_ENT_SELECTED)) state << "(selected)";
        if (pxPropGetInt(e, PX_PROP_ENT_TYPE) == PX_ENT_POLYLINE)
            state << "(" << pxPropGetInt(e, PX_PROP_PLINE_NVER) << " vertices)";
        if (pxPropGetInt(e, PX_PROP_ENT_TYPE) == PX_ENT_TEXT) state << "(" << text_property(e, PX_PROP_TEXT_STRING) << ")";
    }
    state << "\nselected:";
    // The selection is walked on its own as well as read from each entity's flag, so a flag and a
    // selection list that disagree are both on record.
    for (PXHANDLE e = pxBlockGetFirstSel(model); e; e = pxBlockGetNextSel(model, e))
        state << " " << pxPropGetInt(e, PX_PROP_ENT_ID);
    const PXHANDLE view = pxPropGetHandle(drawing, PX_PROP_DRW_VIEW);
    state << "\nview:";
    for (int prop : {PX_PROP_VIEW_X0, PX_PROP_VIEW_Y0, PX_PROP_VIEW_X1, PX_PROP_VIEW_Y1, PX_PROP_VIEW_GRID_DX})
        state << " " << pxPropGetFloat(view, prop);
    // The number of plug-ins lies outside the drawing; it is included because one of the swept
    // calls is pxInitialize.
    state << "\nplug-ins: " << pxPluginCount() << "\n";
    return state.str();
}

// One entry point to sweep. The function name must be spelled exactly as the engine reports it,
// since the expected error text is built from it, and failure is the value that a run without
// memory must return.
struct Row {
    const char* function;
    std::function<int()> call;  // the entry point's result as an int (reals: 1 for non-zero)
    int failure;
};

// Gives the swept calls something to work on: a named layer and block, a text, an empty polyline
// and an erased line. The long names make copies of them need the heap, so there is an allocation
// that can fail.
class ErrorChannel : public DrawingTest {
protected:
    void SetUp() override
    {
        // The base class comes first because the calls below need its drawing and model block.
        DrawingTest::SetUp();
        layer = pxDrwAddLayer(drawing, long_text("layer").c_str(), "7", 0, 0);
        block = pxDrwAddBlock(drawing, long_text("block").c_str(), 0, 0);
        text = pxBlockAddText2(model, long_text("text").c_str(), 0, 0, PX_ALIGN_BL, 1, 1, 0, 0);
        polyline = pxBlockAddPolyline(model, PX_FIT_NONE, PX_FALSE, PX_FALSE);
        erased = pxBlockAddLine(model, 0, 0, 1, 1);
        // Erased beforehand so that the pxEntErase row, which brings a line back, has a real
        // change to make.
        pxEntErase(erased, PX_TRUE);
        // The process id keeps test processes that run side by side out of each other's folder.
        config = std::filesystem::temp_directory_path() / ("error_channel_" + std::to_string(::getpid()));
    }
    void TearDown() override
    {
        // Undoes what the pxInitialize row set up before its folder is removed; the drawing of the
        // base class goes last.
        pxUninitialize();
        std::filesystem::remove_all(config);
        DrawingTest::TearDown();
    }

    // Runs the call with the first, second, ... allocation failing until it
    // runs through; each failed run must give the failure value and the cause
    // and leave the drawing as it was.
    void sweep(const Row& row)
    {
        // n is the number of allocations that succeed before one fails. A call that needs three
        // fails with n = 0, 1 and 2 and runs through with n = 3, which ends the loop.
        for (long n = 0;; ++n) {
            ASSERT_LT(n, 100000) << row.function << " never runs through";
            // Taken before the limit is set, because building this text allocates too.
            const std::string before = state_of(drawing);
            allocation_failed = false;
            allocations_left = n;
            const int result = row.call();
            // Lifts the limit straight after the call; last_error, state_of and the test messages
            // all allocate and would otherwise fail themselves.
            allocations_left = -1;
            const LastError error = last_error();
            // The flag, not the result, tells whether the limit was hit, so a call that returns
            // failure for another reason is caught by the check on the result.
            if (!allocation_failed) {
                EXPECT_NE(result, row.failure) << row.function << " runs through after " << n << " allocations";
                EXPECT_EQ(error.code, PX_ERR_NONE) << row.function;
                // The successful run isn't undone: its change stays in the drawing and is what the
                // next row starts from.
                return;
            }
            EXPECT_EQ(result, row.failure) << row.function << ", allocation " << n << " failing";
            EXPECT_EQ(error.code, PX_ERR_NO_MEMORY) << row.function << ", allocation " << n << " failing";
            EXPECT_EQ(error.text, std::string(row.function) + ": out of memory") << "allocation " << n << " failing";
            EXPECT_EQ(state_of(drawing), before) << row.function << ", allocation " << n << " failing";
        }
    }

    PXHANDLE layer = 0, block = 0, text = 0, polyline = 0, erased = 0;
    std::filesystem::path config;
};

TEST_F(ErrorChannel, EntryPointsThatRunOutOfMemoryFailWithTheCauseAndChangeNothing)
{
    // Keeps the handle from the one run of pxCreateDrawing that succeeds, so that drawing can be
    // deleted at the end; failed runs store 0.
    PXHANDLE created = 0;
    // Texts made beforehand: only the engine's allocations may fail.
    const std::string name = long_text("new"), font = long_text("font"), layer_name = long_text("layer"),
                      more = long_text("more"), changed = long_text("changed"), renamed = long_text("renamed"),
                      folder = config.string();
    // The order of the rows matters because each ends with one successful call. The lookup by
    // layer name must come before the row that renames that layer, and pxDrwNew must be last
    // because it empties the drawing the other rows use. One new name serves several kinds, since
    // each kind has its own names.
    const Row rows[] = {
        {"pxInitialize", [&] { return pxInitialize(folder.c_str()); }, PX_FALSE},
        {"pxCreateDrawing", [&] { return created = pxCreateDrawing(); }, 0},
        {"pxDrwAddLayer", [&] { return pxDrwAddLayer(drawing, name.c_str(), "1", 0, 0); }, 0},
        {"pxDrwAddLinetype", [&] { return pxDrwAddLinetype(drawing, name.c_str(), "1,-0.5"); }, 0},
        {"pxDrwAddTextStyle", [&] { return pxDrwAddTextStyle(drawing, name.c_str(), font.c_str()); }, 0},
        {"pxDrwAddDimStyle", [&] { return pxDrwAddDimStyle(drawing, name.c_str()); }, 0},
        {"pxDrwAddBlock", [&] { return pxDrwAddBlock(drawing, name.c_str(), 1, 2); }, 0},
        {"pxDrwGetObjectByName", [&] { return pxDrwGetObjectByName(drawing, PX_OBJ_LAYER, layer_name.c_str()); }, 0},
        {"pxBlockAddLine", [&] { return pxBlockAddLine(model, 0, 0, 5, 5); }, 0},
        {"pxBlockAddBlockRef", [&] { return pxBlockAddBlockRef(model, block, 0, 0, 1, 0); }, 0},
        {"pxPlineAddVer", [&] { return pxPlineAddVer(polyline, 0, 3, 4); }, 0},
        {"pxEntErase", [&] { return pxEntErase(erased, PX_FALSE); }, PX_FALSE},
        {"pxBlockSelectEnt", [&] { return pxBlockSelectEnt(model, text, PX_TRUE); }, PX_FALSE},
        {"pxPropPutStr", [&] { return pxPropPutStr(layer, PX_PROP_LAYER_HANDLE, "1F0"); }, PX_FALSE},
        {"pxViewSetRect", [&] { return pxViewSetRect(pxPropGetHandle(drawing, PX_PROP_DRW_VIEW), 1, 2, 3, 4); }, PX_FALSE},
        {"pxViewSetGrid", [&] { return pxViewSetGrid(pxPropGetHandle(drawing, PX_PROP_DRW_VIEW), 0, 0, 2, 2); }, PX_FALSE},
        {"pxBlockAddText2", [&] { return pxBlockAddText2(model, more.c_str(), 0, 0, PX_ALIGN_BL, 1, 1, 0, 0); }, 0},
        {"pxPropPutStr", [&] { return pxPropPutStr(text, PX_PROP_TEXT_STRING, changed.c_str()); }, PX_FALSE},
        {"pxPropPutStr", [&] { return pxPropPutStr(layer, PX_PROP_LAYER_NAME, renamed.c_str()); }, PX_FALSE},
        {"pxPropGetStr", [&] {
             // Room for the whole changed text, 7 + 40 characters, so the copy isn't cut.
             char buffer[128];
             return pxPropGetStr(text, PX_PROP_TEXT_STRING, buffer, sizeof buffer);
         }, 0},
        {"pxDrwNew", [&] { return pxDrwNew(drawing, 0, 0); }, PX_FALSE},
    };
    for (const Row& row : rows) sweep(row);
    pxDeleteDrawing(created);
}

// Two refusals both return 0, and only the last error tells them apart: the first ran out of
// memory, the second had a name that was taken. The second one clears the code of the first.
TEST_F(ErrorChannel, ACallThatRunsThroughClearsTheLastError)
{
    const std::string name = long_text("a");
    allocations_left = 0;
    // Kept in a variable so that the limit can be lifted before EXPECT_EQ, which may allocate.
    const PXHANDLE refused = pxDrwAddLayer(drawing, name.c_str(), "7", 0, 0);
    allocations_left = -1;
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(last_error().code, PX_ERR_NO_MEMORY);
    EXPECT_EQ(last_error().code, PX_ERR_NO_MEMORY) << "reading the last error keeps it";
    EXPECT_EQ(pxDrwAddLayer(drawing, "0", "7", 0, 0), 0) << "refused: the name is taken";
    EXPECT_EQ(last_error().code, PX_ERR_NONE) << "a refused argument is no error of the engine";
    EXPECT_EQ(last_error().text, "");
}

TEST_F(ErrorChannel, TheLastErrorTextIsCutToTheCallersBuffer)
{
    const std::string name = long_text("a");
    allocations_left = 0;
    pxDrwAddLayer(drawing, name.c_str(), "7", 0, 0);
    allocations_left = -1;
    // Six bytes leave room for five characters and the closing zero, so "pxDrwAddLayer: out of
    // memory" becomes "pxDrw". The question marks show that the buffer was really written.
    char small[6] = "?????";
    EXPECT_EQ(pxGetLastError(small, sizeof small), PX_ERR_NO_MEMORY);
    EXPECT_STREQ(small, "pxDrw");
    // A null buffer of size 0 asks for the code alone, and the cut text before it didn't use up
    // the error.
    EXPECT_EQ(pxGetLastError(nullptr, 0), PX_ERR_NO_MEMORY);
}

TEST_F(ErrorChannel, APluginsOwnTextIsTheLastError)
{
    // The text comes back word for word, without a function name in front as in the engine's own
    // messages.
    pxSetLastError(PX_ERR_PLUGIN, "regel 12 is te lang");
    EXPECT_EQ(last_error().code, PX_ERR_PLUGIN);
    EXPECT_EQ(last_error().text, "regel 12 is te lang");
}

TEST_F(ErrorChannel, TheLibraryHasTheVersionOfItsHeader)
{
    // Compares the library that was linked with the header that was compiled against; the two can
    // differ when only one is renewed.
    EXPECT_EQ(pxGetVersion(), PX_VERSION);
    // Version 1.2.3 would be 10203. Minor and patch need to stay below 100 for such numbers to
    // sort in version order.
    EXPECT_EQ(PX_VERSION, PX_VERSION_MAJOR * 10000 + PX_VERSION_MINOR * 100 + PX_VERSION_PATCH);
}

}  // namespace
