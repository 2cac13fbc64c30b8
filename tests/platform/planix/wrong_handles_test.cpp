// Every entry point that takes a handle, called with handle 0, a stale
// handle and a handle of the wrong kind: each returns 0 or false.
#include "drawing_fixture.h"

#include <functional>
#include <vector>

namespace {

// Handles of every kind, taken from a drawing that is deleted afterwards
// (stale) or kept (live).
struct Handles {
    // Plain handle values: a copy neither keeps its drawing alive nor changes when the drawing is
    // deleted, which is how the stale set comes about.
    PXHANDLE drawing, model, view, layer, linetype, style, dim_style, block, line, polyline,
        vertex, text;

    // Fills the set in dependency order: model has to be known before the line, polyline and text
    // go into it, and polyline has to exist before its vertex. The caller keeps ownership of
    // drawing. Each add must succeed, since a field left at 0 would later be passed as a valid
    // argument and make a call return 0 whatever the handle under test.
    static Handles make(PXHANDLE drawing)
    {
        Handles h{};
        h.drawing = drawing;
        h.model = pxPropGetHandle(drawing, PX_PROP_DRW_MODEL_BLOCK);
        h.view = pxPropGetHandle(drawing, PX_PROP_DRW_VIEW);
        // The linetype argument is 0 here and the layer is still expected to be created, so 0
        // counts as a permitted value in that position. The entry "pxDrwAddLayer linetype" in
        // calls() allows for this.
        h.layer = pxDrwAddLayer(drawing, "walls", "7", 0, 0);
        h.linetype = pxDrwAddLinetype(drawing, "dash", "1,-1");
        h.style = pxDrwAddTextStyle(drawing, "New Style", "Times New Roman");
        h.dim_style = pxDrwAddDimStyle(drawing, "ISO");
        h.block = pxDrwAddBlock(drawing, "DOOR", 0, 0);
        h.line = pxBlockAddLine(h.model, 0, 0, 1, 1);
        h.polyline = pxBlockAddPolyline(h.model, 0, 0, 0);
        // The second argument is the vertex to insert after, and 0 is accepted there. This is the
        // only vertex added, so the polyline ends up with exactly one, the count the last test
        // checks.
        h.vertex = pxPlineAddVer(h.polyline, 0, 1, 1);
        h.text = pxBlockAddText2(h.model, "x", 0, 0, 0, 1, 1, 0, 0);
        return h;
    }
};

// One entry point with the handle under test in one argument and valid
// values (from live) in the others; wrong: a handle of another kind.
struct Call {
    // Used only in failure messages. Where a function takes several handles, a second word tells
    // which argument is under test, as in "pxBlockGetNextEnt entity".
    const char* name;
    // Returning double lets one signature cover entry points that return handles, integers,
    // booleans or floating-point values; each result converts implicitly and is then compared with
    // 0.
    std::function<double(PXHANDLE under_test, const Handles& live)> call;
    // Chosen for each entry because no single kind is wrong everywhere: a layer is wrong where a
    // drawing is expected, but it is a proper argument where a layer object is. It is a function
    // so that the handle is taken from the live set of the running test.
    std::function<PXHANDLE(const Handles& live)> wrong_kind;
};

// Builds the table anew on each call. The lambdas capture nothing and get all their handles as
// arguments, so the table holds no state from one test to the next. A new entry point needs one
// entry for each handle argument, with a wrong kind that the argument really rejects.
std::vector<Call> calls()
{
    using H = const Handles&;
    // Stands in where a block, a polyline, a vertex or a layer is expected. Entries that accept
    // entities use the vertex instead, because a line would be valid for them.
    auto line = [](H h) { return h.line; };
    auto layer = [](H h) { return h.layer; };
    auto vertex = [](H h) { return h.vertex; };
    // Two forms treat x == 0 specially. "x ? x : -1" replaces 0 with -1 where 0 is not to be
    // tested as a bad handle, such as the optional linetype or the vertex to insert after. "x ?
    // call : 0" in the property entries yields 0 without calling the library, so those reach it
    // only with non-zero handles.
    return {
        {"pxDeleteDrawing", [](PXHANDLE x, H) { return pxDeleteDrawing(x); }, layer},
        {"pxDrwNew", [](PXHANDLE x, H) { return pxDrwNew(x, 0, 0); }, layer},
        {"pxDrwAddLayer", [](PXHANDLE x, H) { return pxDrwAddLayer(x, "n", "7", 0, 0); }, layer},
        {"pxDrwAddLayer linetype", [](PXHANDLE x, H h) { return pxDrwAddLayer(h.drawing, "n", "7", x ? x : -1, 0); }, layer},
        {"pxDrwAddLinetype", [](PXHANDLE x, H) { return pxDrwAddLinetype(x, "n", "1"); }, layer},
        {"pxDrwAddTextStyle", [](PXHANDLE x, H) { return pxDrwAddTextStyle(x, "n", "Arial"); }, layer},
        {"pxDrwAddDimStyle", [](PXHANDLE x, H) { return pxDrwAddDimStyle(x, "n"); }, layer},
        {"pxDrwAddImage", [](PXHANDLE x, H) { return pxDrwAddImage(x, "n", "none.png"); }, layer},
        {"pxDrwAddBlock", [](PXHANDLE x, H) { return pxDrwAddBlock(x, "n", 0, 0); }, layer},
        {"pxDrwCountObjects", [](PXHANDLE x, H) { return pxDrwCountObjects(x, PX_OBJ_LAYER); }, layer},
        {"pxDrwGetFirstObject", [](PXHANDLE x, H) { return pxDrwGetFirstObject(x, PX_OBJ_LAYER); }, layer},
        {"pxDrwGetNextObject", [](PXHANDLE x, H h) { return pxDrwGetNextObject(x, PX_OBJ_LAYER, h.layer); }, layer},
        {"pxDrwGetNextObject object", [](PXHANDLE x, H h) { return pxDrwGetNextObject(h.drawing, PX_OBJ_LAYER, x); }, line},
        {"pxDrwGetObjectByName", [](PXHANDLE x, H) { return pxDrwGetObjectByName(x, PX_OBJ_LAYER, "0"); }, layer},
        {"pxDrwGetObjectByIDH", [](PXHANDLE x, H) { return pxDrwGetObjectByIDH(x, PX_OBJ_LAYER, "1"); }, layer},
        {"pxDrwGetViewByBlock", [](PXHANDLE x, H h) { return pxDrwGetViewByBlock(x, h.model); }, layer},
        {"pxDrwGetViewByBlock block", [](PXHANDLE x, H h) { return pxDrwGetViewByBlock(h.drawing, x); }, layer},
        {"pxDrwGetEntByID", [](PXHANDLE x, H h) { return pxDrwGetEntByID(x, pxPropGetInt(h.line, PX_PROP_ENT_ID)); }, layer},
        {"pxDrwRegenViews", [](PXHANDLE x, H) { return pxDrwRegenViews(x); }, layer},
        {"pxViewSetRect", [](PXHANDLE x, H) { return pxViewSetRect(x, 0, 0, 1, 1); }, layer},
        {"pxViewSetGrid", [](PXHANDLE x, H) { return pxViewSetGrid(x, 0, 0, 1, 1); }, layer},
        {"pxBlockAddPoint", [](PXHANDLE x, H) { return pxBlockAddPoint(x, 0, 0); }, layer},
        {"pxBlockAddLine", [](PXHANDLE x, H) { return pxBlockAddLine(x, 0, 0, 1, 1); }, layer},
        {"pxBlockAddPolyline", [](PXHANDLE x, H) { return pxBlockAddPolyline(x, 0, 0, 0); }, layer},
        {"pxBlockAddCircle", [](PXHANDLE x, H) { return pxBlockAddCircle(x, 0, 0, 1, 0); }, layer},
        {"pxBlockAddArc", [](PXHANDLE x, H) { return pxBlockAddArc(x, 0, 0, 1, 0, 1); }, layer},
        {"pxBlockAddEllipse", [](PXHANDLE x, H) { return pxBlockAddEllipse(x, 0, 0, 2, 1, 0, 0, 0); }, layer},
        {"pxBlockAddRect", [](PXHANDLE x, H) { return pxBlockAddRect(x, 0, 0, 1, 1, 0); }, layer},
        {"pxBlockAddText2", [](PXHANDLE x, H) { return pxBlockAddText2(x, "t", 0, 0, 0, 1, 1, 0, 0); }, layer},
        {"pxBlockAddTextWin2", [](PXHANDLE x, H) { return pxBlockAddTextWin2(x, "t", 0, 0, 0, 1, 1, 0, 0); }, layer},
        {"pxBlockAddMText", [](PXHANDLE x, H) { return pxBlockAddMText(x, "t", 0, 0, 1, 0, 0, 1, 1); }, layer},
        {"pxBlockAddBlockRef", [](PXHANDLE x, H h) { return pxBlockAddBlockRef(x, h.block, 0, 0, 1, 0); }, layer},
        {"pxBlockAddBlockRef referenced", [](PXHANDLE x, H h) { return pxBlockAddBlockRef(h.model, x, 0, 0, 1, 0); }, layer},
        {"pxBlockAddXline", [](PXHANDLE x, H) { return pxBlockAddXline(x, 0, 0, 0, 0); }, layer},
        {"pxBlockAddImageRef", [](PXHANDLE x, H) { return pxBlockAddImageRef(x, x, 0, 0, 0, 0); }, layer},
        {"pxBlockAddImageRef image", [](PXHANDLE x, H h) { return pxBlockAddImageRef(h.model, x, 0, 0, 0, 0); }, layer},
        {"pxPlineAddVer", [](PXHANDLE x, H) { return pxPlineAddVer(x, 0, 0, 0); }, line},
        {"pxPlineAddVer after", [](PXHANDLE x, H h) { return pxPlineAddVer(h.polyline, x ? x : -1, 0, 0); }, line},
        {"pxPlineGetFirstVer", [](PXHANDLE x, H) { return pxPlineGetFirstVer(x); }, line},
        {"pxPlineGetNextVer", [](PXHANDLE x, H h) { return pxPlineGetNextVer(h.polyline, x); }, line},
        {"pxPlineGetVer", [](PXHANDLE x, H) { return pxPlineGetVer(x, 0); }, line},
        {"pxPlineDeleteVer", [](PXHANDLE x, H h) { return pxPlineDeleteVer(h.polyline, x); }, line},
        {"pxPlineDeleteVer polyline", [](PXHANDLE x, H h) { return pxPlineDeleteVer(x, h.vertex); }, line},
        {"pxEntErase", [](PXHANDLE x, H) { return pxEntErase(x, PX_TRUE); }, vertex},
        {"pxEntToTop", [](PXHANDLE x, H) { return pxEntToTop(x); }, vertex},
        {"pxEntToBottom", [](PXHANDLE x, H) { return pxEntToBottom(x); }, vertex},
        {"pxBlockGetFirstEnt", [](PXHANDLE x, H) { return pxBlockGetFirstEnt(x); }, line},
        {"pxBlockGetNextEnt", [](PXHANDLE x, H h) { return pxBlockGetNextEnt(x, h.line); }, line},
        {"pxBlockGetNextEnt entity", [](PXHANDLE x, H h) { return pxBlockGetNextEnt(h.model, x); }, vertex},
        {"pxBlockSelectEnt", [](PXHANDLE x, H h) { return pxBlockSelectEnt(x, h.line, PX_TRUE); }, line},
        {"pxBlockSelectEnt entity", [](PXHANDLE x, H h) { return pxBlockSelectEnt(h.model, x ? x : -1, PX_TRUE); }, vertex},
        {"pxBlockUnselect", [](PXHANDLE x, H) { return pxBlockUnselect(x); }, line},
        {"pxBlockGetFirstSel", [](PXHANDLE x, H) { return pxBlockGetFirstSel(x); }, line},
        {"pxBlockGetNextSel", [](PXHANDLE x, H h) { return pxBlockGetNextSel(h.model, x); }, vertex},
        {"pxPropGetInt", [](PXHANDLE x, H) { return x ? pxPropGetInt(x, PX_PROP_LINE_X0) : 0; }, layer},
        {"pxPropGetFloat", [](PXHANDLE x, H) { return x ? pxPropGetFloat(x, PX_PROP_LINE_X0) : 0; }, layer},
        {"pxPropGetBool", [](PXHANDLE x, H) { return x ? pxPropGetBool(x, PX_PROP_ENT_HIDDEN) : 0; }, layer},
        {"pxPropGetStr", [](PXHANDLE x, H) { return x ? pxPropGetStr(x, PX_PROP_TEXT_STRING, nullptr, 0) : 0; }, layer},
        {"pxPropGetHandle", [](PXHANDLE x, H) { return x ? pxPropGetHandle(x, PX_PROP_ENT_LAYER) : 0; }, vertex},
        {"pxPropPutInt", [](PXHANDLE x, H) { return x ? pxPropPutInt(x, PX_PROP_ENT_LINEWIDTH, 1) : 0; }, layer},
        {"pxPropPutFloat", [](PXHANDLE x, H) { return x ? pxPropPutFloat(x, PX_PROP_LINE_X0, 1) : 0; }, layer},
        {"pxPropPutBool", [](PXHANDLE x, H) { return x ? pxPropPutBool(x, PX_PROP_ENT_HIDDEN, 1) : 0; }, layer},
        {"pxPropPutStr", [](PXHANDLE x, H) { return x ? pxPropPutStr(x, PX_PROP_TEXT_STRING, "s") : 0; }, layer},
        {"pxPropPutHandle", [](PXHANDLE x, H h) { return x ? pxPropPutHandle(x, PX_PROP_ENT_LAYER, h.layer) : 0; }, vertex},
        {"pxPropPutHandle value", [](PXHANDLE x, H h) { return pxPropPutHandle(h.line, PX_PROP_ENT_LAYER, x); }, line},
        {"pxIfaceImport", [](PXHANDLE x, H) { return pxIfaceImport(0, x, "f"); }, layer},
        {"pxIfaceExport", [](PXHANDLE x, H) { return pxIfaceExport(0, x, "f"); }, layer},
    };
}

// Googletest creates a new fixture object for each test, so every test starts with its own live
// and stale sets, and changes made by one test cannot reach the next.
class WrongHandles : public DrawingTest {
protected:
    void SetUp() override
    {
        // Has to run first, so that drawing is ready when make() fills it.
        DrawingTest::SetUp();
        live = Handles::make(drawing);
        // Created while the live drawing still exists and deleted last. In the opposite order, a
        // library that reuses handle numbers could give the stale ones to the live drawing, and
        // they would be valid again.
        const PXHANDLE doomed = pxCreateDrawing();
        stale = Handles::make(doomed);
        pxDeleteDrawing(doomed);
    }
    Handles live{};
    Handles stale{};
};

TEST_F(WrongHandles, HandleZeroGivesZero)
{
    // EXPECT_EQ carries on after a failure, so one run reports every entry point that gives
    // something other than 0.
    for (const Call& c : calls()) EXPECT_EQ(c.call(0, live), 0) << c.name;
}

TEST_F(WrongHandles, StaleHandleGivesZero)
{
    // Covers several kinds so that many calls get a handle of the very kind they expect, for
    // instance stale.line for pxEntErase. There, only the deletion of its drawing can be the
    // reason for rejection.
    const PXHANDLE stale_handles[] = {stale.drawing, stale.model, stale.view, stale.layer, stale.line,
                                      stale.polyline, stale.vertex, stale.text, stale.block};
    for (const Call& c : calls())
        for (PXHANDLE handle : stale_handles) EXPECT_EQ(c.call(handle, live), 0) << c.name << " with " << handle;
}

TEST_F(WrongHandles, HandleOfTheWrongKindGivesZero)
{
    // All entries share one live set, so a call that wrongly succeeded, such as pxDeleteDrawing on
    // a layer handle, could also upset the entries after it. The first failure reported is the one
    // to look at first.
    for (const Call& c : calls()) EXPECT_EQ(c.call(c.wrong_kind(live), live), 0) << c.name;
}

TEST_F(WrongHandles, HandleThatWasNeverIssuedGivesZero)
{
    // Being non-zero, the number reaches the library in every entry, including those that handle 0
    // themselves. The test relies on the library not issuing handles this high.
    for (const Call& c : calls()) EXPECT_EQ(c.call(2000000000, live), 0) << c.name;
}

TEST_F(WrongHandles, LiveDrawingIsUntouchedByTheWrongCalls)
{
    // Results are ignored here; the other tests check them. What counts is the state of the
    // drawing after both rounds.
    for (const Call& c : calls()) {
        c.call(0, live);
        c.call(c.wrong_kind(live), live);
    }
    EXPECT_EQ(pxPropGetInt(live.line, PX_PROP_ENT_TYPE), PX_ENT_LINE);
    // One vertex came from make(). A wrongly accepted insertion would give 2, and a wrongly
    // accepted deletion 0.
    EXPECT_EQ(pxPropGetInt(live.polyline, PX_PROP_PLINE_NVER), 1);
    // "walls" plus the one layer present before make() ran. If either pxDrwAddLayer entry had gone
    // through, layer "n" would raise the count to 3.
    EXPECT_EQ(pxDrwCountObjects(live.drawing, PX_OBJ_LAYER), 2);
}

}  // namespace
