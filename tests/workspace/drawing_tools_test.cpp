#include "workspace/main_window.h"

#include "model/value_domains.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QToolBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

using namespace ravelin;

namespace {

class QuietReporter : public Reporter {
public:
    void message(const QString&) override {}
    Answer ask(const QString&, bool) override { return Answer::No; }
};

class NoFiles : public FileChooser {
public:
    QString projectToOpen(const QString&) override { return {}; }
    QString projectToSave(const QString&) override { return {}; }
};

// The main window shown with the drawing zoomed to 0..100 in both
// directions; the user's clicks go to the drawing window in drawing units.
class DrawingToolsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "workspace_tests";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance())
            new QApplication(argc, argv);
        QStandardPaths::setTestModeEnabled(true);
    }

    void SetUp() override
    {
        window.resize(800, 600);
        window.show();
        QCoreApplication::processEvents();
        pxWndZoomRect(window.drawingWindow(), 0, 0, 100, 100);
        widget = window.drawingPanel()->findChild<QWidget*>();
    }

    // The pixel of a drawing point: the view's rectangle fitted into the window, centred.
    QPoint pixel(double x, double y) const
    {
        const PXHANDLE view = pxPropGetHandle(window.drawing(), PX_PROP_DRW_VIEW);
        const double x0 = pxPropGetFloat(view, PX_PROP_VIEW_X0);
        const double y0 = pxPropGetFloat(view, PX_PROP_VIEW_Y0);
        const double x1 = pxPropGetFloat(view, PX_PROP_VIEW_X1);
        const double y1 = pxPropGetFloat(view, PX_PROP_VIEW_Y1);
        const double scale = std::min(widget->width() / (x1 - x0), widget->height() / (y1 - y0));
        const double left = (widget->width() - scale * (x1 - x0)) / 2;
        const double top = (widget->height() - scale * (y1 - y0)) / 2;
        return QPoint(static_cast<int>(left + (x - x0) * scale), static_cast<int>(top + (y1 - y) * scale));
    }

    void click(double x, double y) { QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, pixel(x, y)); }
    void escape() { QTest::keyClick(widget, Qt::Key_Escape); }

    void draw(MainWindow::Tool tool, const std::function<void()>& user)
    {
        QTimer::singleShot(0, user);
        window.runDrawingTool(tool);
    }

    QuietReporter reporter;
    NoFiles chooser;
    MainWindow window{&reporter, &chooser};
    QWidget* widget = nullptr;
};

TEST_F(DrawingToolsTest, TwoDrawnRectanglesAndADoorBetweenThemBecomeAttachedRecords)
{
    draw(MainWindow::Tool::RectangleArea, [this] {
        click(10, 10);
        click(40, 40);
        click(40, 10);
        click(70, 40);
        escape();
    });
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
    EXPECT_NEAR(model.gebieden[1].px_breed, 30, 1);
    ASSERT_EQ(model.verbindingen.count(), 1);
    EXPECT_EQ(model.verbindingen[1].van_index, 1);
    EXPECT_EQ(model.verbindingen[1].naar_index, 2);
    EXPECT_TRUE(window.isModified());
}

TEST_F(DrawingToolsTest, APolygonStairPartAndAnExitAreDrawnWithTheirKinds)
{
    draw(MainWindow::Tool::PolygonStair, [this] {
        click(10, 10);
        click(50, 10);
        click(50, 40);
        click(10, 10);
        escape();
    });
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
    draw(MainWindow::Tool::Exit, [this] {
        click(20, 20);
        click(20, 5);
        escape();
    });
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
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(opened.gebieden[i].naam, drawn.gebieden[i].naam);
        EXPECT_EQ(opened.gebieden[i].soort, drawn.gebieden[i].soort);
        EXPECT_NEAR(opened.gebieden[i].px_x, drawn.gebieden[i].px_x, 1e-6);
        EXPECT_NEAR(opened.gebieden[i].px_hoog, drawn.gebieden[i].px_hoog, 1e-6);
    }
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(opened.verbindingen[i].naam, drawn.verbindingen[i].naam);
        EXPECT_EQ(opened.verbindingen[i].uitgang, drawn.verbindingen[i].uitgang);
        EXPECT_EQ(opened.verbindingen[i].van_index, drawn.verbindingen[i].van_index);
        EXPECT_EQ(opened.verbindingen[i].naar_index, drawn.verbindingen[i].naar_index);
        EXPECT_NEAR(opened.verbindingen[i].px_X1, drawn.verbindingen[i].px_X1, 1e-6);
    }
    // A rectangle is read back as its four-corner polygon.
    EXPECT_EQ(opened.gebieden[1].pxtype, QStringLiteral("poly"));
    EXPECT_EQ(opened.gebieden[1].nr_vertex, 4);
    EXPECT_EQ(opened.gebieden[3].nr_vertex, 3);
    EXPECT_EQ(opened.verbindingen[1].van_index, 1);
    EXPECT_EQ(opened.verbindingen[1].naar_index, 2);
    EXPECT_TRUE(opened.verbindingen[2].uitgang);
}

TEST_F(DrawingToolsTest, ToolsAreDisabledWhileOneDrawsAndTheLayerTakesTheToolsColour)
{
    const PXHANDLE layer = pxDrwGetObjectByName(window.drawing(), PX_OBJ_LAYER, "tekenen");
    QList<QAction*> tools;
    for (QAction* action : window.findChild<QToolBar*>()->actions()) {
        if (QStringList{"gebied", "trappenhuis", "verbinding", "uitgang", "text", "Sneltrap"}.contains(action->text()))
            tools << action;
    }
    ASSERT_EQ(tools.size(), 8);
    bool disabledMeanwhile = true;
    draw(MainWindow::Tool::RectangleStair, [&] {
        for (QAction* action : tools)
            disabledMeanwhile = disabledMeanwhile && !action->isEnabled();
        escape();
    });
    EXPECT_TRUE(disabledMeanwhile);
    for (QAction* action : tools)
        EXPECT_TRUE(action->isEnabled());
    EXPECT_EQ(pxPropGetInt(layer, PX_PROP_LAYER_COLOR_RGB), 0xAFAFFA);
    EXPECT_EQ(pxPropGetInt(layer, PX_PROP_LAYER_LINEWEIGHT), 40);

    draw(MainWindow::Tool::Exit, [this] { escape(); });
    EXPECT_EQ(pxPropGetInt(layer, PX_PROP_LAYER_COLOR_RGB), 0x0000FF);
    EXPECT_EQ(pxPropGetInt(layer, PX_PROP_LAYER_LINEWEIGHT), 55);
}

TEST_F(DrawingToolsTest, ThePolygonAreaToolSetsTheLayerBackToBlackAfterwards)
{
    const PXHANDLE layer = pxDrwGetObjectByName(window.drawing(), PX_OBJ_LAYER, "tekenen");
    int weightMeanwhile = 0;
    draw(MainWindow::Tool::PolygonArea, [&] {
        weightMeanwhile = pxPropGetInt(layer, PX_PROP_LAYER_LINEWEIGHT);
        escape();
    });
    EXPECT_EQ(weightMeanwhile, 75);
    EXPECT_EQ(pxPropGetInt(layer, PX_PROP_LAYER_COLOR_RGB), 0x000000);
    EXPECT_EQ(pxPropGetInt(layer, PX_PROP_LAYER_LINEWEIGHT), 0);
}

} // namespace
