/*
 * Drives the real main window with simulated mouse and keyboard input and checks what the drawing
 * tools, the selection and the keys do to the model and to the drawing. A tool runs inside a
 * blocking call, so the user's actions are queued on a timer beforehand and carried out by the
 * event loop while the tool waits for points; Esc ends it. The label tool needs a second stage, as
 * its text form comes before the drawing. Expected positions allow for rounding to whole pixels
 * where the input came from a click.
 */
#include "workspace/main_window.h"

#include "model/value_domains.h"
#include "support/drawing_pointer.h"
#include "support/no_files.h"
#include "support/scripted_reporter.h"
#include "workspace/text_entry_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

using namespace ravelin;

namespace {

bool erased(PXHANDLE entity)
{
    return pxPropGetBool(entity, PX_PROP_ENT_ERASED) != PX_FALSE;
}

std::string linetype_name(PXHANDLE entity)
{
    // The entity's property is a handle to a linetype object, whose name is then read from that
    // object.
    char name[64] = {};
    pxPropGetStr(pxPropGetHandle(entity, PX_PROP_ENT_LINETYPE), PX_PROP_LT_NAME, name, sizeof name);
    return name;
}

// The measure in the status line, as in
// "dX = 24.52   ,   dY = 32.70   afstand = 40.87   Opp = 801.83".
struct Measurement {
    double dx = 0;
    double dy = 0;
    double afstand = 0;
    double opp = 0;
};

// The numbers of a measure with two decimals each; none for any other text.
std::optional<Measurement> parse_measurement(const QString& status)
{
    // The anchors and the literal runs of spaces make the match exact, so a prompt such as "Linker
    // muis klik: " gives no measure. Only dX and dY may be negative. The groups stand in the order
    // of the fields of Measurement, which the aggregate below relies on.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^dX = (-?\d+\.\d\d)   ,   dY = (-?\d+\.\d\d)   afstand = (\d+\.\d\d)   Opp = (\d+\.\d\d)$)"));
    const QRegularExpressionMatch match = pattern.match(status);
    if (!match.hasMatch())
        return std::nullopt;
    return Measurement{match.captured(1).toDouble(), match.captured(2).toDouble(), match.captured(3).toDouble(),
                       match.captured(4).toDouble()};
}

// The main window shown with the drawing zoomed to 0..100 in both
// directions (the first tool on an empty model zooms out to -250..250); the
// user's clicks go to the drawing window in drawing units.
class DrawingToolsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(800, 600);
        window.show();
        // Lets the window handle the events of being shown and sized before the zoom is set and
        // the drawing widget looked up.
        QCoreApplication::processEvents();
        pxWndZoomRect(window.drawingWindow(), 0, 0, 100, 100);
        widget = window.drawingPanel()->findChild<QWidget*>();
    }

    // Built anew for each use, with the view the drawing has at that moment, so that clicks still
    // land on the right drawing units after a tool has changed the zoom.
    DrawingPointer pointer() const
    {
        return DrawingPointer(widget, pxPropGetHandle(window.drawing(), PX_PROP_DRW_VIEW));
    }
    double scale() const { return pointer().scale(); }
    QPoint pixel(double x, double y) const { return pointer().pixel(x, y); }

    void click(double x, double y) { pointer().click(x, y); }
    // What the window gets from a double click: a click, then the second
    // press as a double click, and its release.
    void doubleClick(double x, double y)
    {
        click(x, y);
        QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, pixel(x, y));
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, pixel(x, y));
    }

    // The mouse moved with no button held. (QTest would move the cursor
    // instead, which raises no event when it already stands there.)
    void hover(double x, double y)
    {
        QMouseEvent move(QEvent::MouseMove, pixel(x, y), widget->mapToGlobal(pixel(x, y)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        // Sent directly and not posted: the window has handled the move when this returns, and the
        // status line can be read at once.
        QApplication::sendEvent(widget, &move);
    }

    void key(Qt::Key k) { QTest::keyClick(widget, k); }
    void escape() { key(Qt::Key_Escape); }

    // A click on the edge of an outline (or on a line) outside a tool
    // selects it; returns what the drawing now has selected first.
    PXHANDLE selectAt(double x, double y)
    {
        // The point has to lie on an edge and not inside the outline: for a rectangle from (10,10)
        // to (40,40) the tests click (10,25). The result is 0 when nothing is selected.
        click(x, y);
        return pxBlockGetFirstSel(pxPropGetHandle(window.drawing(), PX_PROP_DRW_MODEL_BLOCK));
    }

    PXHANDLE entity(int id) const { return pxDrwGetEntByID(window.drawing(), id); }

    // The order matters: runDrawingTool returns only when the tool has ended, so the actions are
    // queued first and run from the event loop inside that call. They must finish with Esc, or the
    // tool goes on waiting. Because the call blocks, the actions may refer to local variables of
    // the test.
    void draw(MainWindow::Tool tool, const std::function<void()>& user)
    {
        QTimer::singleShot(0, &window, user);
        window.runDrawingTool(tool);
    }

    // One rectangle from corner to corner, or one line from end to end,
    // with a tool of two points.
    void drawOne(MainWindow::Tool tool, double x0, double y0, double x1, double y1)
    {
        draw(tool, [=, this] {
            click(x0, y0);
            click(x1, y1);
            escape();
        });
    }

    QList<QAction*> toolActions() const
    {
        QList<QAction*> tools;
        // Picks the tools by their text, which keeps out other buttons on the bar such as "[] ->
        // O". The six texts yield eight actions, as some tools share a text.
        for (QAction* action : window.findChild<QToolBar*>()->actions()) {
            if (QStringList{"gebied", "trappenhuis", "verbinding", "uitgang", "text", "Sneltrap"}.contains(action->text()))
                tools << action;
        }
        return tools;
    }

    // The label tool as the user works it: the text typed into the
    // text-entry form and the form closed with `button`; then, once the
    // tool's engine command runs, the user's actions. The tools are disabled
    // just before the command starts, so the check waits for that at every
    // turn of the event loop; it ends with this call, also when the form
    // was cancelled and no command runs.
    void runLabelTool(const QString& text, const char* button, const std::function<void()>& user)
    {
        // Polls with an interval of 0. The actions cannot be queued up front as in draw(), because
        // the form comes first and they would run while it is still open.
        QTimer toolRuns;
        toolRuns.setInterval(0);
        QObject::connect(&toolRuns, &QTimer::timeout, [&] {
            if (toolActions().front()->isEnabled())
                return;
            // Stopped before the user's actions, which run events themselves; otherwise a further
            // timeout could start the same actions again while they are under way.
            toolRuns.stop();
            user();
        });
        // Tied to the local timer, so it cannot outlive this call.
        QTimer::singleShot(0, &toolRuns, [&] {
            TextEntryForm* form = window.textEntryForm();
            QLineEdit* field = form->findChild<QComboBox*>(QStringLiteral("combo_tekst"))->lineEdit();
            // Emptied first, so that the typed text is all the field holds and an empty text
            // really leaves it empty.
            field->clear();
            QTest::keyClicks(field, text);
            // Started ahead of the click, since the click closes the form and the tool may go on
            // from there.
            toolRuns.start();
            QTest::mouseClick(form->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
        });
        window.runDrawingTool(MainWindow::Tool::Label);
    }

    // Declared before the window, which receives pointers to the reporter and the chooser. Members
    // are destroyed in reverse order, so both outlive it.
    ScriptedReporter reporter = quiet_reporter();
    NoFiles chooser;
    MainWindow window{&reporter, &chooser};
    QWidget* widget = nullptr;
};

TEST_F(DrawingToolsTest, TwoDrawnRectanglesAndADoorBetweenThemBecomeAttachedRecords)
{
    // One run of the tool draws two rectangles, each from two clicks, until Esc. They share the
    // edge at x = 40.
    draw(MainWindow::Tool::RectangleArea, [this] {
        click(10, 10);
        click(40, 40);
        click(40, 10);
        click(70, 40);
        escape();
    });
    // The line starts at (30,25) in the first area and ends at (50,25) in the second; the ends
    // decide van_index and naar_index, here 1 and 2.
    draw(MainWindow::Tool::Connection, [this] {
        click(30, 25);
        click(50, 25);
        escape();
    });

    const Model& model = window.model();
    ASSERT_EQ(model.gebieden.count(), 2);
    EXPECT_EQ(model.gebieden[1].naam, QStringLiteral("G2"));
    EXPECT_EQ(model.gebieden[2].naam, QStringLiteral("G3"));
    EXPECT_EQ(model.gebieden[1].soort, kind::gebied);
    // The corners were clicked on whole pixels, so the width is close to 30 and not exactly that.
    EXPECT_NEAR(model.gebieden[1].px_breed, 30, 1);
    ASSERT_EQ(model.verbindingen.count(), 1);
    EXPECT_EQ(model.verbindingen[1].van_index, 1);
    EXPECT_EQ(model.verbindingen[1].naar_index, 2);
    EXPECT_TRUE(window.isModified());
}

TEST_F(DrawingToolsTest, APolygonStairPartAndAnExitAreDrawnWithTheirKinds)
{
    // The fourth click falls on the first point and closes the outline. It adds no corner, hence
    // the three vertices expected below.
    draw(MainWindow::Tool::PolygonStair, [this] {
        click(10, 10);
        click(50, 10);
        click(50, 40);
        click(10, 10);
        escape();
    });
    // Starts inside the triangle, whose slanted side is at y = 32.5 above x = 40, and ends at x =
    // 80, outside any area. The open end gives naar_index 0.
    draw(MainWindow::Tool::Exit, [this] {
        click(40, 20);
        click(80, 20);
        escape();
    });

    const Model& model = window.model();
    ASSERT_EQ(model.gebieden.count(), 1);
    EXPECT_EQ(model.gebieden[1].soort, kind::trappenhuis);
    EXPECT_EQ(model.gebieden[1].naam, QStringLiteral("T2"));
    EXPECT_EQ(model.gebieden[1].nr_vertex, 3);
    ASSERT_EQ(model.verbindingen.count(), 1);
    EXPECT_TRUE(model.verbindingen[1].uitgang);
    EXPECT_EQ(model.verbindingen[1].van_index, 1);
    EXPECT_EQ(model.verbindingen[1].naar_index, 0);
}

// Draws one of each sort, saves, empties the project and opens the file, so whatever is found
// afterwards has come from the file. The coordinates are compared with those of the model before
// saving and not with the clicked points, which allows a tolerance of 1e-6 instead of a pixel.
TEST_F(DrawingToolsTest, DrawnRecordsAreFoundAgainAfterSavingNieuwAndOpening)
{
    draw(MainWindow::Tool::RectangleArea, [this] {
        click(10, 10);
        click(40, 40);
        click(40, 10);
        click(70, 40);
        escape();
    });
    draw(MainWindow::Tool::PolygonStair, [this] {
        click(70, 10);
        click(90, 10);
        click(90, 40);
        click(70, 10);
        escape();
    });
    draw(MainWindow::Tool::Connection, [this] {
        click(30, 25);
        click(50, 25);
        escape();
    });
    // Runs from inside the first area down to y = 5, below its lower edge at y = 10, and so leads
    // outside.
    draw(MainWindow::Tool::Exit, [this] {
        click(20, 20);
        click(20, 5);
        escape();
    });
    // A copy and not a reference: newProject empties the window's model, and this is what the
    // opened one is compared with.
    const Model drawn = window.model();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("getekend.rvl"));
    ASSERT_TRUE(window.saveProjectTo(path));
    ASSERT_TRUE(window.newProject());
    ASSERT_TRUE(window.model().gebieden.empty());

    ASSERT_TRUE(window.openProject(path));
    const Model& opened = window.model();
    ASSERT_EQ(opened.gebieden.count(), 3);
    ASSERT_EQ(opened.verbindingen.count(), 2);
    // An automatic name counts the records so far, the new one included: the
    // first area is "G" + 2; the stair part, third of the areas, "T" + 4; the
    // door and the exit are the first and second connection.
    const QStringList areaNames{"G2", "G3", "T4"};
    const QStringList connectionNames{"v2", "v3"};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(opened.gebieden[i].naam, areaNames[i - 1]);
        EXPECT_EQ(opened.gebieden[i].naam, drawn.gebieden[i].naam);
        EXPECT_EQ(opened.gebieden[i].soort, drawn.gebieden[i].soort);
        EXPECT_NEAR(opened.gebieden[i].px_x, drawn.gebieden[i].px_x, 1e-6);
        EXPECT_NEAR(opened.gebieden[i].px_hoog, drawn.gebieden[i].px_hoog, 1e-6);
    }
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(opened.verbindingen[i].naam, connectionNames[i - 1]);
        EXPECT_EQ(opened.verbindingen[i].naam, drawn.verbindingen[i].naam);
        EXPECT_EQ(opened.verbindingen[i].uitgang, drawn.verbindingen[i].uitgang);
        EXPECT_EQ(opened.verbindingen[i].van_index, drawn.verbindingen[i].van_index);
        EXPECT_EQ(opened.verbindingen[i].naar_index, drawn.verbindingen[i].naar_index);
        EXPECT_NEAR(opened.verbindingen[i].px_X1, drawn.verbindingen[i].px_X1, 1e-6);
    }
    // A rectangle is read back as its four-corner polygon.
    EXPECT_EQ(opened.gebieden[1].pxtype, QStringLiteral("poly"));
    // The rectangle counts four corners after reading, while the triangle keeps its three: the
    // corner that closed it on screen is not saved as one more.
    EXPECT_EQ(opened.gebieden[1].nr_vertex, 4);
    EXPECT_EQ(opened.gebieden[3].nr_vertex, 3);
    EXPECT_EQ(opened.verbindingen[1].van_index, 1);
    EXPECT_EQ(opened.verbindingen[1].naar_index, 2);
    EXPECT_TRUE(opened.verbindingen[2].uitgang);
}

TEST_F(DrawingToolsTest, ToolsAreDisabledWhileOneDrawsAndTheLayerTakesTheToolsColour)
{
    const PXHANDLE layer = pxDrwGetObjectByName(window.drawing(), PX_OBJ_LAYER, "tekenen");
    const QList<QAction*> tools = toolActions();
    // Checked first, because the loops over the tools would pass on an empty list without testing
    // anything.
    ASSERT_EQ(tools.size(), 8);
    bool disabledMeanwhile = true;
    // The enabled state is sampled in the middle of the tool's run; after draw() returns the tools
    // are available again, which the loop below confirms.
    draw(MainWindow::Tool::RectangleStair, [&] {
        for (QAction* action : tools)
            disabledMeanwhile = disabledMeanwhile && !action->isEnabled();
        escape();
    });
    EXPECT_TRUE(disabledMeanwhile);
    for (QAction* action : tools)
        EXPECT_TRUE(action->isEnabled());
    // 0xAFAFFA is 175,175,250, the colour that stair parts have in the drawing. The layer keeps
    // colour and line weight after the tool has ended.
    EXPECT_EQ(pxPropGetInt(layer, PX_PROP_LAYER_COLOR_RGB), 0xAFAFFA);
    EXPECT_EQ(pxPropGetInt(layer, PX_PROP_LAYER_LINEWEIGHT), 40);

    // Ended at once without a point: choosing the tool is enough to give the layer its colour and
    // weight.
    draw(MainWindow::Tool::Exit, [this] { escape(); });
    EXPECT_EQ(pxPropGetInt(layer, PX_PROP_LAYER_COLOR_RGB), 0x0000FF);
    EXPECT_EQ(pxPropGetInt(layer, PX_PROP_LAYER_LINEWEIGHT), 55);
}

TEST_F(DrawingToolsTest, ThePolygonAreaToolSetsTheLayerBackToBlackAfterwards)
{
    const PXHANDLE layer = pxDrwGetObjectByName(window.drawing(), PX_OBJ_LAYER, "tekenen");
    int weightMeanwhile = 0;
    draw(MainWindow::Tool::PolygonArea, [&] {
        // Read while the tool runs, since the weight is back at 0 when draw() returns. The
        // rectangle stair tool and the exit tool leave their values on the layer instead.
        weightMeanwhile = pxPropGetInt(layer, PX_PROP_LAYER_LINEWEIGHT);
        escape();
    });
    EXPECT_EQ(weightMeanwhile, 75);
    EXPECT_EQ(pxPropGetInt(layer, PX_PROP_LAYER_COLOR_RGB), 0x000000);
    EXPECT_EQ(pxPropGetInt(layer, PX_PROP_LAYER_LINEWEIGHT), 0);
}

TEST_F(DrawingToolsTest, TheLabelToolPutsTheEnteredTextWhereTheUserDrewItsRectangle)
{
    runLabelTool(QStringLiteral("Trappenhal oost"), "btn_ok", [this] {
        click(20, 60);
        click(80, 80);
        escape();
    });

    const Model& model = window.model();
    ASSERT_EQ(model.teksten.count(), 1);
    const Ttekst& label = model.teksten[1];
    EXPECT_EQ(label.tekst, QStringLiteral("Trappenhal oost"));
    EXPECT_EQ(label.naam, QStringLiteral("teksten_1"));
    // Two pixels in drawing units, as scale() is the number of pixels per unit. The two clicked
    // corners may each be off by a pixel, and in the width both errors can add up.
    const double pixelUnits = 2 / scale();
    // The label is placed by the middle of its rectangle: from (20,60) to (80,80) that is (50,70),
    // with a width of 60.
    EXPECT_NEAR(label.x, 50, pixelUnits);
    EXPECT_NEAR(label.y, 70, pixelUnits);
    EXPECT_NEAR(label.w, 60, pixelUnits);
    const PXHANDLE text = entity(label.id);
    ASSERT_NE(text, 0);
    EXPECT_EQ(pxPropGetInt(text, PX_PROP_ENT_TYPE), PX_ENT_TEXTWIN);
    char drawnText[64] = {};
    pxPropGetStr(text, PX_PROP_TEXTB_TEXT, drawnText, sizeof drawnText);
    EXPECT_STREQ(drawnText, "Trappenhal oost");
    // The guide rectangle is erased but can still be looked up by the id in the record; the first
    // check makes sure the second is about a real entity.
    ASSERT_NE(entity(label.rectid), 0);
    EXPECT_TRUE(erased(entity(label.rectid)));
    for (QAction* action : toolActions())
        EXPECT_TRUE(action->isEnabled());
}

TEST_F(DrawingToolsTest, TheLabelToolDrawsNothingWhenTheTextIsCancelledOrEmpty)
{
    struct Case {
        const char* text;
        const char* button;
    };
    const PXHANDLE block = pxPropGetHandle(window.drawing(), PX_PROP_DRW_MODEL_BLOCK);
    // Two ways to end up without a label: a text that is cancelled and an empty text that is
    // confirmed. Both go through the same window, so the first must leave no trace for the second
    // to start clean.
    for (const Case& c : {Case{"Hal", "btn_annuleer"}, Case{"", "btn_ok"}}) {
        const PXHANDLE topBefore = pxBlockGetFirstEnt(block);
        bool placed = false;
        // Were the tool to run regardless, this would place a label.
        runLabelTool(QString::fromLatin1(c.text), c.button, [&] {
            // Shows whether the engine command ever started: runLabelTool calls this only once it
            // sees the tools disabled.
            placed = true;
            click(20, 60);
            click(80, 80);
            escape();
        });

        EXPECT_FALSE(placed) << c.button;
        EXPECT_TRUE(window.model().teksten.empty()) << c.button;
        EXPECT_EQ(pxBlockGetFirstEnt(block), topBefore) << c.button;
        EXPECT_FALSE(window.isModified()) << c.button;
        for (QAction* action : toolActions())
            EXPECT_TRUE(action->isEnabled()) << c.button;
    }
}

TEST_F(DrawingToolsTest, DeleteOnTheDrawingWindowDeletesTheSelectedAreaAndTheTimerCountsItOut)
{
    drawOne(MainWindow::Tool::RectangleArea, 10, 10, 40, 40);
    // Compares whole lines of the summary, with the tab and the padding before the number, so a 1
    // inside a longer number cannot match.
    const auto summaryHolds = [this](const char* line) {
        return window.summaryText().split(QLatin1Char('\n')).contains(QLatin1String(line));
    };
    ASSERT_TRUE(summaryHolds("Aantal gebieden  : \t   1"));
    // Fetched before the deletion, so that the erased state is read from the very outline that was
    // selected.
    const PXHANDLE outline = entity(window.model().gebieden[1].id);
    ASSERT_EQ(selectAt(10, 25), outline);

    key(Qt::Key_Delete);

    EXPECT_TRUE(erased(outline));
    // The record stays in the list and is only marked, so index 1 remains valid after the
    // deletion.
    EXPECT_TRUE(window.model().gebieden[1].deleted);
    EXPECT_TRUE(window.isModified());
    // The 10 ms timer takes the drawing over, which leaves the area
    // deleted, and refreshes the summary.
    EXPECT_TRUE(QTest::qWaitFor([&] { return summaryHolds("Aantal gebieden  : \t   0"); }));
    EXPECT_TRUE(window.model().gebieden[1].deleted);
}

TEST_F(DrawingToolsTest, TheStatusLineMeasuresFromTheLastMousePressOnly)
{
    // Without a press there is no point to measure from, and the status line stays empty.
    hover(30, 30);
    EXPECT_EQ(window.statusText(), QString());

    click(20, 20);
    EXPECT_EQ(window.statusText(), QStringLiteral("Linker muis klik: "));

    hover(50, 60);
    const std::optional<Measurement> measured = parse_measurement(window.statusText());
    ASSERT_TRUE(measured) << window.statusText().toStdString();
    // The window's measure is the drawing distance times 0.817429; both
    // points may each lie a pixel off the drawing points asked for.
    constexpr double factor = 0.817429;
    const double dx = 30 * factor;
    const double dy = 40 * factor;
    // Two pixels converted to the window's measure, plus half of the last decimal shown. With the
    // factor, 30 and 40 units become about 24.52 and 32.70.
    const double tolerance = 2 / scale() * factor + 0.005;
    EXPECT_NEAR(measured->dx, dx, tolerance);
    EXPECT_NEAR(measured->dy, dy, tolerance);
    // Errors of one tolerance in both dx and dy change the distance by at most 1.41 tolerances, so
    // two are enough.
    EXPECT_NEAR(measured->afstand, std::hypot(dx, dy), 2 * tolerance);
    // The widest error of the product when both sides are off by t: (dx + t)(dy + t) - dx dy = (dx
    // + dy)t + t².
    EXPECT_NEAR(measured->opp, dx * dy, (dx + dy) * tolerance + tolerance * tolerance);
}

TEST_F(DrawingToolsTest, KeyBPutsTheFireInTheSelectedAreaOrOutButNeverInAStairPart)
{
    drawOne(MainWindow::Tool::RectangleArea, 10, 10, 40, 40);
    drawOne(MainWindow::Tool::RectangleStair, 60, 10, 90, 40);
    const Model& model = window.model();
    const PXHANDLE area = entity(model.gebieden[1].id);
    const PXHANDLE stair = entity(model.gebieden[2].id);
    const QString refused = QStringLiteral(
        "Een (extra) beschermde vluchtroute of trappenhuis kan niet als brand(sub)compartiment worden gekozen");

    // The key works on the selection and clears it afterwards, which is why the area is selected
    // again before each further press.
    ASSERT_EQ(selectAt(10, 25), area);
    key(Qt::Key_B);
    EXPECT_EQ(model.brandindex, 1);
    EXPECT_EQ(pxPropGetInt(area, PX_PROP_ENT_COLOR_RGB), 0xFF0000);
    EXPECT_EQ(pxBlockGetFirstSel(pxPropGetHandle(window.drawing(), PX_PROP_DRW_MODEL_BLOCK)), 0);

    // A second press on the burning area puts the fire out: brandindex returns to 0 and the
    // outline to the green of an area.
    ASSERT_EQ(selectAt(10, 25), area);
    key(Qt::Key_B);
    EXPECT_EQ(model.brandindex, 0);
    EXPECT_EQ(pxPropGetInt(area, PX_PROP_ENT_COLOR_RGB), 0x00AF00);

    // Sets the fire again, so that the press on the stair part starts from a burning area. That
    // press gives the message and also puts out the fire in the area; the stair part does not take
    // it over.
    ASSERT_EQ(selectAt(10, 25), area);
    key(Qt::Key_B);
    ASSERT_EQ(model.brandindex, 1);
    EXPECT_TRUE(reporter.messages.isEmpty());
    ASSERT_EQ(selectAt(60, 25), stair);
    key(Qt::Key_B);
    EXPECT_EQ(reporter.messages, QStringList{refused});
    EXPECT_EQ(model.brandindex, 0);
    EXPECT_EQ(pxPropGetInt(area, PX_PROP_ENT_COLOR_RGB), 0x00AF00);
}

TEST_F(DrawingToolsTest, ADoubleClickOnAnEdgeAddsAVertexOnlyAfterEscTookTheEditsOver)
{
    // The fifth click repeats the first point to close the outline, which leaves four vertices.
    draw(MainWindow::Tool::PolygonArea, [this] {
        click(10, 10);
        click(50, 10);
        click(50, 40);
        click(10, 40);
        click(10, 10);
        escape();
    });
    const Tgebied& area = window.model().gebieden[1];
    ASSERT_EQ(area.nr_vertex, 4);
    const PXHANDLE polyline = entity(area.id);
    ASSERT_EQ(selectAt(30, 10), polyline);
    // The Esc that ended the tool took the drawing over; dragging a corner
    // is an edit that is pending until the next Esc.
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, pixel(50, 40));
    QTest::mouseMove(widget, pixel(60, 40));
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, pixel(60, 40));
    ASSERT_TRUE(window.view().changesPending);

    // Refused while the dragged corner is pending: the message appears, and record and polyline
    // both keep four vertices, so they do not drift apart.
    doubleClick(30, 10);
    EXPECT_EQ(reporter.messages, QStringList{QStringLiteral(" Druk eerst op escape om wijzigingen te behouden")});
    EXPECT_EQ(area.nr_vertex, 4);
    EXPECT_EQ(pxPropGetInt(polyline, PX_PROP_PLINE_NVER), 4);

    escape();
    ASSERT_FALSE(window.view().changesPending);
    // Selected anew before the second attempt, which must succeed without a further message.
    ASSERT_EQ(selectAt(30, 10), polyline);
    doubleClick(30, 10);
    EXPECT_EQ(reporter.messages.size(), 1);
    ASSERT_EQ(area.nr_vertex, 5);
    ASSERT_EQ(pxPropGetInt(polyline, PX_PROP_PLINE_NVER), 5);
    // The new vertex is the middle of the first edge, in the record and in the polyline.
    const Tvertex& first = area.vertices[1];
    const Tvertex& added = area.vertices[2];
    const Tvertex& next = area.vertices[3];
    EXPECT_DOUBLE_EQ(added.x, (first.x + next.x) / 2);
    EXPECT_DOUBLE_EQ(added.y, (first.y + next.y) / 2);
    const PXHANDLE vertex = pxPlineGetVer(polyline, 1);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(vertex, PX_PROP_VER_X), added.x);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(vertex, PX_PROP_VER_Y), added.y);
}

TEST_F(DrawingToolsTest, RectanglesToPolygonsTurnsTheSelectedRectangleAreaIntoAClosedFourCornerPolyline)
{
    drawOne(MainWindow::Tool::RectangleArea, 10, 10, 40, 40);
    QAction* toPolygons = window.findChild<QAction*>(QStringLiteral("btRH2Poly"));
    ASSERT_NE(toPolygons, nullptr);
    EXPECT_TRUE(window.findChild<QToolBar*>()->actions().contains(toPolygons));
    EXPECT_EQ(toPolygons->text(), QStringLiteral("[] -> O"));
    // The button depends on the selection: off with nothing selected, on with the rectangle
    // selected. The state matters for the rest of the test, as triggering a disabled action does
    // nothing.
    EXPECT_FALSE(toPolygons->isEnabled());
    const Tgebied& area = window.model().gebieden[1];
    // Stored before the conversion, because the record's id afterwards leads to the new polyline
    // and the old rectangle could not be found through it.
    const PXHANDLE rectangle = entity(area.id);
    ASSERT_EQ(selectAt(10, 25), rectangle);
    ASSERT_TRUE(toPolygons->isEnabled());

    toPolygons->trigger();

    EXPECT_EQ(area.pxtype, QStringLiteral("poly"));
    ASSERT_EQ(area.nr_vertex, 4);
    EXPECT_FALSE(area.deleted);
    EXPECT_TRUE(erased(rectangle));
    const PXHANDLE polyline = entity(area.id);
    ASSERT_NE(polyline, 0);
    EXPECT_EQ(pxPropGetInt(polyline, PX_PROP_ENT_TYPE), PX_ENT_POLYLINE);
    EXPECT_TRUE(pxPropGetBool(polyline, PX_PROP_PLINE_CLOSED));
    ASSERT_EQ(pxPropGetInt(polyline, PX_PROP_PLINE_NVER), 4);
    for (int k = 1; k <= 4; ++k) {
        // Vertex k of the record is vertex k - 1 of the polyline; the two must agree exactly, as
        // neither is measured from the screen here.
        const PXHANDLE vertex = pxPlineGetVer(polyline, k - 1);
        EXPECT_DOUBLE_EQ(pxPropGetFloat(vertex, PX_PROP_VER_X), area.vertices[k].x) << k;
        EXPECT_DOUBLE_EQ(pxPropGetFloat(vertex, PX_PROP_VER_Y), area.vertices[k].y) << k;
    }
    // The record's px_x and px_y are the middle of the rectangle, so the first vertex is the upper
    // left corner: about 25 - 15 = 10 and 25 + 15 = 40.
    EXPECT_DOUBLE_EQ(area.vertices[1].x, area.px_x - area.px_breed / 2);
    EXPECT_DOUBLE_EQ(area.vertices[1].y, area.px_y + area.px_hoog / 2);
    EXPECT_EQ(window.statusText(), QStringLiteral("1 rechthoeken omgezet in veelhoek"));
}

TEST_F(DrawingToolsTest, ADrawnExitIsDashedBlueAndADrawnDoorTakesItsFireResistanceColour)
{
    struct Case {
        MainWindow::Tool tool;
        double y;
        std::string linetype;
        int rgb;
        int width;
    };
    const Case cases[] = {
        {MainWindow::Tool::Exit, 20, "dash", 0x0000FF, 55},
        {MainWindow::Tool::Connection, 60, "continu", 0xC80000, 40}, // "B30": 200,0,0
    };
    // Each line is drawn in a run of its own, the exit first, so record i belongs to row i - 1. No
    // areas are needed, since only the look of the lines is tested.
    for (const Case& c : cases)
        drawOne(c.tool, 10, c.y, 50, c.y);

    const Model& model = window.model();
    ASSERT_EQ(model.verbindingen.count(), 2);
    for (int i = 1; i <= 2; ++i) {
        const Case& c = cases[i - 1];
        const PXHANDLE line = entity(model.verbindingen[i].viewid);
        ASSERT_NE(line, 0) << i;
        EXPECT_EQ(linetype_name(line), c.linetype) << i;
        EXPECT_EQ(pxPropGetInt(line, PX_PROP_ENT_COLOR_RGB), c.rgb) << i;
        EXPECT_EQ(pxPropGetInt(line, PX_PROP_ENT_LINEWIDTH), c.width) << i;
    }
    // The test never sets a fire resistance; "B30" is what a newly drawn door has, and it explains
    // the red expected above.
    EXPECT_EQ(model.verbindingen[2].brandwh, QStringLiteral("B30"));
}

} // namespace
