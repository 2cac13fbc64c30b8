/*
 * Runs the issue page over an engine drawing of the office example and checks what clicks, keys,
 * searching and the suggestion button do to the selection, the view and the list. Issues enter the
 * model through add_fout and get their rows when rebuild() is called; mouse events then go to the
 * list's viewport. The page reaches its owner through hooks, most of which just record into Calls,
 * while the refresh hook really redraws. Results are read back from the engine, the list and the
 * recorded calls.
 */
#include "workspace/issue_page.h"

#include "calculation/issues.h"
#include "model/open_project.h"
#include "support/drawing_selection.h"
#include "support/engine_suite.h"
#include "support/scripted_reporter.h"
#include "workspace/drawing_builder.h"
#include "workspace/drawing_refresh.h"
#include "floorplans/engine_lookup.h"
#include "workspace/issue_selection.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

using namespace ravelin;

namespace {

// What the page asked of its owner.
struct Calls {
    // The index of the burning area, 0 for none, and the step, in the order in which the page
    // asked for them.
    std::vector<std::pair<int, int>> scenarioSteps;
    QStringList statusLines;
    QStringList progressTexts;
    // The values are kept in order instead of counted, so a busy state that is not ended, or is
    // ended twice, shows up.
    std::vector<bool> busy;
    std::vector<bool> searchModes;
    int measuringCleared = 0;
    int issuesTab = 0;
    int projectTab = 0;
    int drawingFocused = 0;
};

// The office example read and drawn as "Open" does, with its labels, in a
// drawing window; the issue page over it, its hooks recorded.
class IssuePageTest : public EngineSuite {
protected:
    void SetUp() override
    {
        // The engine window is created inside this widget, so the widget comes first.
        host = std::make_unique<QWidget>();
        window = pxCreateWindow(host.get(), 0, 0, 400, 300);
        drawing = new_program_drawing();
        view = pxPropGetHandle(drawing, PX_PROP_DRW_MODEL_VIEW);
        pxWndSelectView(window, view);
        ScriptedReporter reporter = quiet_reporter();
        open_project(model, QStringLiteral(RAVELIN_EXAMPLES "/kantoor4.rvl"), reporter);
        build_drawing(model, drawing, settings, VisitedList(), QStringLiteral(RAVELIN_EXAMPLES), reporter);
        // Labels come from the refresh, not from the build; without it the text ids that the
        // selection tests look up would not be filled.
        refresh_drawing(model, drawing, 0, settings, state);

        page = std::make_unique<IssuePage>(model, hooks());
        page->setDrawing(drawing, window);
        page->resize(300, 400);
        page->show();
    }
    // Goes from user to used: the page first, then the widget holding the engine window, and the
    // drawing last.
    void TearDown() override
    {
        page.reset();
        host.reset();
        pxDeleteDrawing(drawing);
    }

    IssuePageHooks hooks()
    {
        IssuePageHooks h;
        h.showScenarioStep = [this](int brandindex, int step) { calls.scenarioSteps.emplace_back(brandindex, step); };
        // Does the real work, because a refresh can hand out other label entities, and the
        // selection is compared with the entities as they are afterwards.
        h.refresh = [this] { refresh_drawing(model, drawing, 0, settings, state); };
        h.statusLine = [this](const QString& text) { calls.statusLines << text; };
        h.progressText = [this](const QString& text) { calls.progressTexts << text; };
        h.clearMeasuring = [this] { ++calls.measuringCleared; };
        h.listBusy = [this](bool busy) { calls.busy.push_back(busy); };
        h.showIssuesTab = [this] { ++calls.issuesTab; };
        h.showProjectTab = [this] { ++calls.projectTab; };
        h.searchMode = [this](bool on) { calls.searchModes.push_back(on); };
        // Stands for the owner's model check with one fixed result, so the button test knows the
        // exact line to expect.
        h.addSuggestions = [this] {
            add_fout(model, 1, 0, 0, QStringLiteral("Verbinding d1 heeft bep. maxpers heen : 5"), 120);
        };
        h.focusDrawing = [this] { ++calls.drawingFocused; };
        return h;
    }

    // Indices run from 1. A missing name marks the test as failed but does not stop it, and the 0
    // returned is what an issue holds for "no object".
    int areaNamed(const char* naam) const
    {
        for (int i = 1; i <= model.gebieden.count(); ++i)
            if (model.gebieden[i].naam == QLatin1String(naam))
                return i;
        ADD_FAILURE() << "no area " << naam;
        return 0;
    }
    int connectionNamed(const char* naam) const
    {
        for (int i = 1; i <= model.verbindingen.count(); ++i)
            if (model.verbindingen[i].naam == QLatin1String(naam))
                return i;
        ADD_FAILURE() << "no connection " << naam;
        return 0;
    }

    QListWidget* list() const { return page->list(); }
    QLineEdit* findField() const { return page->findChild<QLineEdit*>(QStringLiteral("ed_find")); }
    // The rectangle is in viewport coordinates, which is why clicks are sent to the viewport and
    // not to the list itself.
    QPoint lineCentre(int row) const { return list()->visualItemRect(list()->item(row)).center(); }
    void click(int row, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, modifiers, lineCentre(row));
    }
    // As the system delivers it: a click, then the double click and its release.
    void doubleClick(int row)
    {
        // This click runs the page's click handling in full, so after a double click the recorded
        // calls include one scenario step and one busy pair from it.
        click(row);
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, lineCentre(row));
        QTest::mouseRelease(list()->viewport(), Qt::LeftButton, {}, lineCentre(row));
    }

    PXHANDLE entity(int id) const { return entity_by_id(drawing, id); }
    std::set<PXHANDLE> selection() const { return selected_entities(drawing); }
    // A click selects an area together with its label; for a connection the label is left out.
    std::set<PXHANDLE> areaWithLabel(int i) const
    {
        return {entity(model.gebieden[i].id), entity(model.gebieden[i].textid)};
    }
    QStringList lines() const
    {
        QStringList shown;
        for (int row = 0; row < list()->count(); ++row)
            shown << list()->item(row)->text();
        return shown;
    }
    ZoomBox shown() const
    {
        return {pxPropGetFloat(view, PX_PROP_VIEW_X0), pxPropGetFloat(view, PX_PROP_VIEW_Y0),
                pxPropGetFloat(view, PX_PROP_VIEW_X1), pxPropGetFloat(view, PX_PROP_VIEW_Y1)};
    }

    std::unique_ptr<QWidget> host;
    PXHANDLE window = 0;
    PXHANDLE drawing = 0;
    PXHANDLE view = 0;
    Model model;
    DisplaySettings settings;
    ViewState state;
    Calls calls;
    // Held by pointer so that SetUp can make it after the drawing and TearDown can remove it
    // before.
    std::unique_ptr<IssuePage> page;
};

// ---- Click ------------------------------------------------------------------

TEST_F(IssuePageTest, ClickingAnIssueSelectsItsObjectsAndShowsItsScenarioStep)
{
    const int door = connectionNamed("d2");
    const int room = areaNamed("kamer 0.1");
    const int other = areaNamed("kamer 0.2");
    // The time and the fire decide the step: 95 s holds three whole steps of 30 s, so step 3 with
    // this room burning.
    add_fout(model, door, room, other, QStringLiteral("Verbinding d2 is VOL"), 95, room);
    page->rebuild();
    // Makes sure that the door has a label, since otherwise its absence from the selection below
    // would prove nothing.
    ASSERT_NE(entity(model.verbindingen[door].textid), 0);

    click(0);

    ASSERT_EQ(calls.scenarioSteps.size(), 1u);
    EXPECT_EQ(calls.scenarioSteps[0], std::make_pair(room, 3));
    EXPECT_EQ(calls.statusLines, QStringList{list()->item(0)->text()});
    // Five entities in the end: two areas, their two labels and the door's line.
    std::set<PXHANDLE> expected = areaWithLabel(room);
    expected.merge(areaWithLabel(other));
    expected.insert(entity(model.verbindingen[door].viewid));
    EXPECT_EQ(selection(), expected);
    EXPECT_EQ(selection().count(entity(model.verbindingen[door].textid)), 0u);
    // One click switches the busy state on and off again exactly once.
    EXPECT_EQ(calls.busy, (std::vector<bool>{true, false}));
    EXPECT_EQ(calls.issuesTab, 1);
    EXPECT_EQ(calls.measuringCleared, 1);
}

TEST_F(IssuePageTest, TheStepOfAnIssueIsItsTimeInWholeStepsOfThirtySecondsAndARemarkHasNone)
{
    // Sorted by time: a remark at 0 s, which moves nothing, then 89, 90 and 95 s.
    for (const int tijd : {95, 0, 90, 89})
        add_fout(model, 0, areaNamed("gang 1"), 0, tijd == 0 ? QStringLiteral("Opm: trap") : QStringLiteral("fout"),
                 tijd, 0);
    page->rebuild();

    for (int row = 0; row < 4; ++row)
        click(row);

    // Four clicks give three steps. 89 s gives 2 because the division cuts off (89 / 30 = 2.97),
    // and 90 s and 95 s both give 3.
    EXPECT_EQ(calls.scenarioSteps,
              (std::vector<std::pair<int, int>>{{0, 2}, {0, 3}, {0, 3}}));
}

TEST_F(IssuePageTest, WithoutIssuesClickAndDoubleClickDoNothing)
{
    // These lines have no issue behind them, so a row number must not be used as an issue index.
    page->showLines({QStringLiteral("Berekening afgelopen"), QString(),
                     QStringLiteral("Geen bijzonderheden geconstateerd")});
    const PXHANDLE kept = entity(model.gebieden[areaNamed("gang 0")].id);
    // Something is selected beforehand, because an empty selection would look the same whether the
    // click cleared it or left it alone.
    pxBlockSelectEnt(model_space(drawing), kept, PX_TRUE);
    const ZoomBox before = shown();

    click(0);
    doubleClick(2);

    EXPECT_TRUE(calls.scenarioSteps.empty());
    EXPECT_TRUE(calls.statusLines.isEmpty());
    EXPECT_TRUE(calls.busy.empty());
    EXPECT_EQ(selection(), std::set<PXHANDLE>{kept});
    EXPECT_EQ(shown().xmin, before.xmin);
    EXPECT_EQ(shown().ymax, before.ymax);
}

// ---- Double click ------------------------------------------------------------

TEST_F(IssuePageTest, DoubleClickingFramesTheObjectsInASquareWithoutSelectingTheFireOnDisplay)
{
    const int door = connectionNamed("d2");
    const int burning = areaNamed("kamer 0.1"); // centre 3, 5; 6 by 10
    const int other = areaNamed("kamer 0.2");   // centre 9, 5; 6 by 10
    // Names the fire on display; the double click leaves this area out of the selection, though it
    // still counts for the frame.
    model.brandindex = burning;
    add_fout(model, door, burning, other, QStringLiteral("Verbinding d2 is VOL"), 60, burning);
    page->rebuild();

    doubleClick(0);

    // The areas span 0, 0 .. 12, 10 and the door's ends lie within: the
    // square around 6, 5 reaches 12 each way.
    const ZoomBox square = shown();
    // The box is 12 by 10 and the larger side counts in both directions: x from 6 - 12 to 6 + 12,
    // y from 5 - 12 to 5 + 12.
    EXPECT_NEAR(square.xmin, -6, 1e-9);
    EXPECT_NEAR(square.ymin, -7, 1e-9);
    EXPECT_NEAR(square.xmax, 18, 1e-9);
    EXPECT_NEAR(square.ymax, 17, 1e-9);
    // The click before it had selected areas with their labels. The double click replaces that by
    // the bare objects, without the burning area.
    EXPECT_EQ(selection(), (std::set<PXHANDLE>{entity(model.verbindingen[door].viewid),
                                                entity(model.gebieden[other].id)}));
    EXPECT_EQ(calls.scenarioSteps.size(), 1u); // by the click before it
    EXPECT_EQ(calls.progressTexts, QStringList{QStringLiteral("Fout geselecteerd")});
    // One pair from the click and one from the double click.
    EXPECT_EQ(calls.busy, (std::vector<bool>{true, false, true, false}));
}

TEST_F(IssuePageTest, AnIssueWithoutObjectsSelectsNothingAndKeepsTheView)
{
    add_fout(model, 0, 0, 0, QStringLiteral("Geen uitgangen aanwezig in het gebouw!"));
    page->rebuild();
    // A view that is easy to recognise, so that any zoom by the double click would show in the
    // corners.
    pxWndZoomRect(window, 1, 2, 3, 4);

    doubleClick(0);

    EXPECT_TRUE(selection().empty());
    EXPECT_EQ(shown().xmin, 1);
    EXPECT_EQ(shown().ymax, 4);
}

TEST(IssueZoomSquare, TheSquareReachesTheLargerExtentFromTheCentreEvenForAReversedBox)
{
    struct Case {
        ZoomBox box;
        ZoomBox square;
    };
    // The reach is the larger side without its sign, taken from the centre. The second box has
    // width 0 and height -4 around (3, 0), so it reaches 4 each way: -1 to 7 and -4 to 4. The
    // third is 8 wide and flat around (0, 1), which gives -8 to 8 and -7 to 9.
    const Case cases[] = {
        {{0, 0, 6, 10}, {-7, -5, 13, 15}},
        {{3, 2, 3, -2}, {-1, -4, 7, 4}}, // a line drawn downwards: its first end is the "minimum"
        {{-4, 1, 4, 1}, {-8, -7, 8, 9}},
    };
    for (const Case& c : cases) {
        const ZoomBox square = issue_zoom_square(c.box);
        EXPECT_DOUBLE_EQ(square.xmin, c.square.xmin);
        EXPECT_DOUBLE_EQ(square.ymin, c.square.ymin);
        EXPECT_DOUBLE_EQ(square.xmax, c.square.xmax);
        EXPECT_DOUBLE_EQ(square.ymax, c.square.ymax);
    }
}

// ---- Keys ------------------------------------------------------------------------

TEST_F(IssuePageTest, CtrlCCopiesEveryLineAfterACarriageReturn)
{
    add_fout(model, 0, 0, 0, QStringLiteral("Opm: eerste"));
    add_fout(model, 0, 0, 0, QStringLiteral("tweede"), 30);
    page->rebuild();
    list()->setFocus();

    QTest::keyClick(list(), Qt::Key_C, Qt::ControlModifier);

    // The carriage return stands before each line, the first included, and none follows the last.
    // The remark has time 0 and shows no time; 30 s is written as 00'30.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("\r1: Opm: eerste\r2: tweede (tijd: 00'30 )"));
    EXPECT_EQ(calls.statusLines, QStringList{QStringLiteral("foutmeldingen naar klembord gecopieerd!!!!")});
    EXPECT_EQ(calls.measuringCleared, 2); // Ctrl, then C
}

// ---- Search ----------------------------------------------------------------------

TEST_F(IssuePageTest, OpeningTheSearchShowsTheFieldAndAllowsSeveralLines)
{
    page->openSearch();

    EXPECT_TRUE(findField()->isVisible());
    EXPECT_TRUE(page->findChild<QLabel*>(QStringLiteral("lbl_find"))->isVisible());
    // Outside the search one line can be selected; several are needed here so that Ctrl can add
    // hits.
    EXPECT_EQ(list()->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(calls.searchModes, std::vector<bool>{true});
    EXPECT_EQ(calls.issuesTab, 1);
}

TEST_F(IssuePageTest, TheSearchListsConnectionsFirstThenAreasAndStairPartsByNameAndKeepsTheIssues)
{
    // The hits replace the issues in the list but not in the model, and this issue is counted
    // after each term to show that.
    add_fout(model, 0, 0, 0, QStringLiteral("fout"), 30, 0);
    // Gives the term 1.1 a connection to find, so a single term covers the three kinds and their
    // order.
    model.verbindingen[connectionNamed("d2")].naam = QStringLiteral("deur 1.1");
    // Would otherwise match "U1", as the deleted area below would match "1.1": deleted objects are
    // not found.
    model.verbindingen[connectionNamed("u14")].deleted = true;
    model.gebieden[areaNamed("sluis 1.1")].deleted = true;
    struct Case {
        const char* term;
        QStringList hits;
    };
    // The second case matters by its place: it follows one with three hits and types nothing, so
    // clearing the field alone has to empty the list. "U1" finds u11, so case is ignored.
    const Case cases[] = {
        {"1.1", {"deur 1.1 verbinding", "kamer 1.1 gebied", "trap 1.1 trappenhuis"}},
        {"", {}},
        {"U1", {"u11 verbinding", "u15 verbinding"}},
        {"xyz", {}},
    };
    page->openSearch();
    for (const Case& c : cases) {
        findField()->clear();
        QTest::keyClicks(findField(), QLatin1String(c.term));
        EXPECT_EQ(lines(), c.hits) << c.term;
        EXPECT_EQ(model.fouten.count(), 1) << c.term;
    }
}

TEST_F(IssuePageTest, ClickingSearchHitsSelectsEachHitAtTheFirstStepWithoutFire)
{
    // If row 0 were still taken for this issue, the click would ask for step 10 (300 / 30) with
    // gang 0 burning, not for step 0 without fire.
    add_fout(model, 0, 0, 0, QStringLiteral("oud"), 300, areaNamed("gang 0"));
    page->openSearch();
    QTest::keyClicks(findField(), QStringLiteral("sluis 2"));
    ASSERT_EQ(lines(), (QStringList{QStringLiteral("sluis 2.1 gebied"), QStringLiteral("sluis 2.2 gebied")}));

    click(0);
    // Ctrl keeps the first hit selected, so both areas and their labels must be in the selection,
    // while the step is asked for once per click.
    click(1, Qt::ControlModifier);

    EXPECT_EQ(calls.scenarioSteps, (std::vector<std::pair<int, int>>{{0, 0}, {0, 0}}));
    std::set<PXHANDLE> both = areaWithLabel(areaNamed("sluis 2.1"));
    both.merge(areaWithLabel(areaNamed("sluis 2.2")));
    EXPECT_EQ(selection(), both);
}

TEST_F(IssuePageTest, EscInTheSearchFieldHidesItAndShowsTheProjectPage)
{
    page->openSearch();
    QTest::keyClick(findField(), Qt::Key_Escape);

    EXPECT_FALSE(findField()->isVisible());
    EXPECT_FALSE(page->findChild<QLabel*>(QStringLiteral("lbl_find"))->isVisible());
    EXPECT_EQ(calls.projectTab, 1);
    EXPECT_EQ(calls.searchModes, (std::vector<bool>{true, false}));
}

TEST_F(IssuePageTest, EndingTheSearchKeepsTheHitsAndGoesBackToSingleSelection)
{
    page->openSearch();
    QTest::keyClicks(findField(), QStringLiteral("gang"));
    // Empties the field without running a search for nothing, which would have emptied the list as
    // well.
    page->endSearch();

    EXPECT_FALSE(findField()->isVisible());
    EXPECT_TRUE(findField()->text().isEmpty());
    EXPECT_EQ(list()->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(list()->count(), 4);
    // The rows left behind are still hits, not issues: the click selects the area that the row
    // names.
    click(0);
    EXPECT_EQ(selection(), areaWithLabel(areaNamed("gang 0")));
}

// ---- Lines without issues and suggestions -----------------------------------------

TEST_F(IssuePageTest, ShortLinesStillScrollSidewaysToNineHundredPixels)
{
    page->showLines({QStringLiteral("kort")});
    // The scroll range is worked out when the layout events are handled, so it is not yet valid
    // straight after showLines().
    QCoreApplication::processEvents();

    // A scroll bar's range is the content width less the visible width, so content 900 wide leaves
    // this much.
    EXPECT_EQ(list()->horizontalScrollBar()->maximum(), 900 - list()->viewport()->width());
}

TEST_F(IssuePageTest, ClearingShowsNoParticularsAndDropsTheIssues)
{
    add_fout(model, 0, 0, 0, QStringLiteral("fout"));
    page->clear();

    EXPECT_EQ(lines(), QStringList{QStringLiteral("Geen bijzonderheden")});
    // The issues must leave the model too, or the next rebuild() would list them again.
    EXPECT_TRUE(model.fouten.empty());
}

TEST_F(IssuePageTest, TheSuggestionButtonAddsTheSuggestionsAndRebuildsTheList)
{
    add_fout(model, 0, 0, 0, QStringLiteral("Opm: eerste"));
    page->rebuild();
    // Counts the issue whose text begins with "Opm:".
    EXPECT_EQ(page->opmerkingen(), 1);
    // A hidden button is still found by name; it has to be made visible before the click below.
    auto* button = page->findChild<QPushButton*>(QStringLiteral("btn_checkmodel"));
    EXPECT_FALSE(button->isVisible());
    page->setSuggestionsVisible(true);

    QTest::mouseClick(button, Qt::LeftButton);

    // The list is rebuilt and numbered in order of time: the remark at 0 s stays first and the
    // suggestion at 120 s follows as 02'00.
    EXPECT_EQ(lines(), (QStringList{QStringLiteral("1: Opm: eerste"),
                                    QStringLiteral("2: Verbinding d1 heeft bep. maxpers heen : 5 (tijd: 02'00 )")}));
    EXPECT_EQ(calls.drawingFocused, 1);
}

} // namespace
