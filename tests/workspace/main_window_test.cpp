/*
 * Drives the main window from outside, through its public calls, its menu actions and its child
 * widgets found by object name, and checks the outcome in the model, the drawing engine and the
 * files on disk. A test hands the window a scripted reporter and chooser, presets the answers,
 * acts, and then reads back which questions and messages came. Drawing tests open an example
 * project and follow the entity ids kept in the records to the entities in the drawing. State
 * outside the window matters too: the view settings and the recent files are written on closing
 * and read by later windows, so tests that disturb those files clean them up. Dialogs that block
 * are answered by a timer set before the action that opens them.
 */
#include "workspace/main_window.h"

#include "model/display_settings_file.h"
#include "model/project_file.h"
#include "support/drawing_pointer.h"
#include "support/scripted_chooser.h"
#include "support/scripted_reporter.h"
#include "model/value_domains.h"
#include "settings/view_settings_form.h"
#include "workspace/drawing_builder.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

using namespace ravelin;

namespace {

// The question that newProject, openProject and close ask when there are unsaved changes;
// askSaveCase has a text of its own.
const QString kSaveQuestion = QStringLiteral("Wijzigingen opslaan ?");

QString example(const char* name)
{
    // RAVELIN_EXAMPLES must be a string literal, because the compiler joins it to the slash before
    // QStringLiteral sees it.
    return QStringLiteral(RAVELIN_EXAMPLES "/") + QLatin1String(name);
}

// Walks the entity list of the model block until the engine returns handle 0, so an empty drawing
// gives 0.
int listed_entities(PXHANDLE drawing)
{
    const PXHANDLE block = pxPropGetHandle(drawing, PX_PROP_DRW_MODEL_BLOCK);
    int count = 0;
    for (PXHANDLE e = pxBlockGetFirstEnt(block); e != 0; e = pxBlockGetNextEnt(block, e))
        ++count;
    return count;
}

// Two models count as the same when they would be saved as the same bytes, which spares a
// comparison field by field. The local reporter keeps anything said during the writing out of the
// fixture's reporter, whose messages the tests compare exactly.
QByteArray file_bytes(const Model& model)
{
    ScriptedReporter reporter;
    return project_bytes(model, reporter);
}

// The colour the engine makes of a colour text, read from a point in a drawing of its own.
int engine_rgb(const char* colourText)
{
    // The text is resolved by the engine itself, so tests compare what the engine shows and need
    // no colour table here. The number is read before the scratch drawing is deleted, because the
    // point goes with it.
    const PXHANDLE scratch = pxCreateDrawing();
    const PXHANDLE point = pxBlockAddPoint(pxPropGetHandle(scratch, PX_PROP_DRW_MODEL_BLOCK), 0, 0);
    pxPropPutStr(point, PX_PROP_ENT_COLOR, colourText);
    const int rgb = pxPropGetInt(point, PX_PROP_ENT_COLOR_RGB);
    pxDeleteDrawing(scratch);
    return rgb;
}

// GoogleTest makes a new fixture for each test, so answers, questions and the temporary folder
// never carry over. The window receives plain pointers to the reporter and chooser; as a local of
// the test body it is destroyed before them.
class MainWindowTest : public ::testing::Test {
protected:
    ScriptedReporter reporter;
    ScriptedChooser chooser;
    QTemporaryDir folder;
};

TEST_F(MainWindowTest, OpeningAProjectDrawsOneEntityPerAreaAndConnectionWithTheirIdsInTheRecords)
{
    MainWindow window(&reporter, &chooser);
    ASSERT_TRUE(window.openProject(example("kantoor4.rvl")));
    const Model& model = window.model();
    ASSERT_GT(model.gebieden.count(), 0);
    ASSERT_GT(model.verbindingen.count(), 0);

    // Besides the outlines and lines only the pooled labels with their
    // backgrounds and the arrows.
    const LabelPools& pools = window.view().pools;
    // A pooled label takes two entities, its text and its background, and an arrow takes one. With
    // 4 areas, 3 connections, 10 labels and 2 arrows the drawing would hold 4 + 3 + 20 + 2 = 29.
    EXPECT_EQ(listed_entities(window.drawing()),
              model.gebieden.count() + model.verbindingen.count() + 2 * pools.maxlabellijst + pools.maxpijllijst);
    for (const Tgebied& area : model.gebieden) {
        // An area keeps the entity number of its outline in id; a connection keeps that of its
        // line in viewid.
        const PXHANDLE outline = pxDrwGetEntByID(window.drawing(), area.id);
        ASSERT_NE(outline, 0) << area.naam.toStdString();
        // Every pxtype other than "poly" is expected as a rectangle.
        const int expectedKind = area.pxtype == QStringLiteral("poly") ? PX_ENT_POLYLINE : PX_ENT_RECT;
        EXPECT_EQ(pxPropGetInt(outline, PX_PROP_ENT_TYPE), expectedKind);
    }
    for (const TVerbinding& connection : model.verbindingen) {
        const PXHANDLE line = pxDrwGetEntByID(window.drawing(), connection.viewid);
        ASSERT_NE(line, 0) << connection.naam.toStdString();
        EXPECT_EQ(pxPropGetInt(line, PX_PROP_ENT_TYPE), PX_ENT_LINE);
        EXPECT_DOUBLE_EQ(pxPropGetFloat(line, PX_PROP_LINE_X1), connection.px_X1);
    }
}

TEST_F(MainWindowTest, APolygonAreaIsDrawnThroughItsVertices)
{
    MainWindow window(&reporter, &chooser);
    ASSERT_TRUE(window.openProject(example("kantoor4.rvl")));
    for (const Tgebied& area : window.model().gebieden) {
        if (area.pxtype != QStringLiteral("poly"))
            continue;
        const PXHANDLE outline = pxDrwGetEntByID(window.drawing(), area.id);
        EXPECT_TRUE(pxPropGetBool(outline, PX_PROP_PLINE_CLOSED));
        ASSERT_EQ(pxPropGetInt(outline, PX_PROP_PLINE_NVER), area.nr_vertex);
        const PXHANDLE first = pxPlineGetFirstVer(outline);
        // The vertices of a record count from 1, so the first vertex of the polyline belongs to
        // vertices[1].
        EXPECT_DOUBLE_EQ(pxPropGetFloat(first, PX_PROP_VER_X), area.vertices[1].x);
        EXPECT_DOUBLE_EQ(pxPropGetFloat(first, PX_PROP_VER_Y), area.vertices[1].y);
    }
}

TEST_F(MainWindowTest, ASavedProjectOpensAgainAfterNieuwWithTheSameRecords)
{
    MainWindow window(&reporter, &chooser);
    ASSERT_TRUE(window.openProject(example("kantoor4.rvl")));
    // Taken before the save, so that the later comparison covers both the writing and the reading.
    const QByteArray opened = file_bytes(window.model());
    const QString copy = folder.filePath(QStringLiteral("kopie.rvl"));
    ASSERT_TRUE(window.saveProjectTo(copy));

    ASSERT_TRUE(window.newProject());
    EXPECT_TRUE(window.model().gebieden.empty());
    // An empty project has no pooled labels or arrows either; the drawing starts from nothing.
    EXPECT_EQ(listed_entities(window.drawing()), 0);

    ASSERT_TRUE(window.openProject(copy));
    EXPECT_EQ(file_bytes(window.model()), opened);
    // The project was never modified, so neither Nieuw nor the second opening may ask about
    // saving.
    EXPECT_TRUE(reporter.questions.isEmpty());
}

TEST_F(MainWindowTest, TheTitleNamesTheVersionAndTheOpenFile)
{
    MainWindow window(&reporter, &chooser);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Ravelin X3.6"));
    ASSERT_TRUE(window.openProject(example("kantoor4.rvl")));
    // The title shows the bare file name without its folder, four spaces after the version.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Ravelin X3.6    kantoor4.rvl"));
}

TEST_F(MainWindowTest, NieuwWithUnsavedChangesAsksAndCancelKeepsTheProject)
{
    MainWindow window(&reporter, &chooser);
    ASSERT_TRUE(window.openProject(example("kantoor4.rvl")));
    const int areas = window.model().gebieden.count();
    // Sets the flag without touching a record, which is enough to bring up the question.
    window.setModified(true);
    reporter.answers = {Answer::Cancel};

    // False tells the caller that nothing was replaced; the records and the modified flag must
    // both survive the cancel.
    EXPECT_FALSE(window.newProject());
    EXPECT_EQ(reporter.questions, QStringList{kSaveQuestion});
    EXPECT_EQ(window.model().gebieden.count(), areas);
    EXPECT_TRUE(window.isModified());
}

TEST_F(MainWindowTest, NieuwWithUnsavedChangesAnsweredNoDropsThem)
{
    MainWindow window(&reporter, &chooser);
    ASSERT_TRUE(window.openProject(example("kantoor4.rvl")));
    window.setModified(true);
    reporter.answers = {Answer::No};

    EXPECT_TRUE(window.newProject());
    EXPECT_EQ(reporter.questions, QStringList{kSaveQuestion});
    EXPECT_TRUE(window.model().gebieden.empty());
    EXPECT_FALSE(window.isModified());
    // The file name must go with the records, otherwise a later save would write the new project
    // over the old file.
    EXPECT_TRUE(window.projectFile().isEmpty());
}

TEST_F(MainWindowTest, OpenWithUnsavedChangesAnsweredYesSavesToTheChosenFileFirst)
{
    MainWindow window(&reporter, &chooser);
    ASSERT_TRUE(window.openProject(example("kantoor4.rvl")));
    // setModified changes no record, so these bytes are also what the save during the next opening
    // has to write.
    const QByteArray changed = file_bytes(window.model());
    window.setModified(true);
    // Yes leads to the chooser although the project already has a file name, so the changes land
    // in the temporary folder and the example file stays as it is.
    chooser.toSave = folder.filePath(QStringLiteral("gewijzigd.rvl"));
    reporter.answers = {Answer::Yes};

    ASSERT_TRUE(window.openProject(example("kantoor.rvl")));
    EXPECT_EQ(reporter.questions, QStringList{kSaveQuestion});
    // Opening the chosen file proves that the save came before the records were replaced: had
    // kantoor.rvl been loaded first, its records would be in this file.
    ASSERT_TRUE(window.openProject(chooser.toSave));
    EXPECT_EQ(file_bytes(window.model()), changed);
}

TEST_F(MainWindowTest, ClosingWithUnsavedChangesAnsweredCancelKeepsTheWindowOpen)
{
    MainWindow window(&reporter, &chooser);
    window.show();
    window.setModified(true);
    reporter.answers = {Answer::Cancel};

    // QWidget::close returns false when the close event is ignored, which is how the cancel shows
    // here.
    EXPECT_FALSE(window.close());
    EXPECT_EQ(reporter.questions, QStringList{kSaveQuestion});
    EXPECT_TRUE(window.isVisible());
}

TEST_F(MainWindowTest, ClosingWithUnsavedChangesAnsweredYesClosesAlsoWhenTheSaveIsCancelled)
{
    MainWindow window(&reporter, &chooser);
    window.show();
    window.setModified(true);
    // No file is set in the chooser, which plays the cancelled save dialog. Only Cancel on the
    // question itself keeps the window open.
    reporter.answers = {Answer::Yes};
    EXPECT_TRUE(window.close());
    EXPECT_EQ(reporter.questions, QStringList{kSaveQuestion});
}

TEST_F(MainWindowTest, ClosingWithoutChangesAsksNothing)
{
    MainWindow window(&reporter, &chooser);
    window.show();
    EXPECT_TRUE(window.close());
    EXPECT_TRUE(reporter.questions.isEmpty());
}

TEST_F(MainWindowTest, ClosingTellsWhichSettingsFilesCouldNotBeWrittenAndStillCloses)
{
    // A folder in the place of each file makes both writes fail.
    const QString recentFiles = QDir(MainWindow::dataFolder()).filePath(QLatin1String(kRecentFilesName));
    const QString settings = display_settings_path();
    for (const QString& path : {recentFiles, settings}) {
        // A file left at the path would make mkpath fail. The result of the removal is not
        // checked, since there may be no such file.
        QFile::remove(path);
        ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/blocked")));
    }
    {
        // The window lives in its own block, so it is gone before the folders that block its
        // writes are cleared away.
        MainWindow window(&reporter, &chooser);
        window.show();
        EXPECT_TRUE(window.close());
    }
    // Later windows use the same two paths, so the folders must not stay behind.
    for (const QString& path : {recentFiles, settings})
        ASSERT_TRUE(QDir(path).removeRecursively());

    // The order counts: the recent files are reported before the view settings, and the first
    // failure does not prevent the second write from being tried.
    ASSERT_EQ(reporter.messages.size(), 2);
    // Only the start is compared, because the reason at the end comes from the system and differs
    // between platforms.
    EXPECT_TRUE(reporter.messages[0].startsWith(QStringLiteral("De lijst van recente bestanden kon niet worden opgeslagen als ")
                                                + recentFiles + QStringLiteral(".\nreden: ")))
        << reporter.messages[0].toStdString();
    EXPECT_TRUE(reporter.messages[1].startsWith(QStringLiteral("De weergave-instellingen kon niet worden opgeslagen als ")
                                                + settings + QStringLiteral(".\nreden: ")))
        << reporter.messages[1].toStdString();
}

TEST_F(MainWindowTest, AreasAreColouredByKindAndDrawnWithTheAreaLineWidth)
{
    MainWindow window(&reporter, &chooser);
    ASSERT_TRUE(window.openProject(example("kantoor4.rvl")));
    const Model& model = window.model();
    // Pins the number behind the text once: "0,175,0" is green 175, which is AF in hexadecimal.
    // Without it the loop would also pass if the engine turned every colour text into the same
    // number.
    ASSERT_EQ(engine_rgb(colour::area), 0x00AF00);
    // Counts with an index from 1 because area_colour takes the position of the area in the model,
    // not the record.
    for (int i = 1; i <= model.gebieden.count(); ++i) {
        const PXHANDLE outline = pxDrwGetEntByID(window.drawing(), model.gebieden[i].id);
        EXPECT_EQ(pxPropGetInt(outline, PX_PROP_ENT_COLOR_RGB), engine_rgb(area_colour(model, i)))
            << model.gebieden[i].naam.toStdString();
        // Compared with default settings, so the test relies on no stored settings file with
        // another area line width.
        EXPECT_EQ(pxPropGetInt(outline, PX_PROP_ENT_LINEWIDTH), DisplaySettings().areaEngineWidth());
    }
}

// The later a rule stands in the test name, the stronger it is: fire wins over a stairwell, a
// stairwell over a protected route, and the route over the plain kind colour. It needs no window,
// since area_colour reads only the model.
TEST_F(MainWindowTest, AreaColoursFollowKindThenProtectedRouteThenStairPartThenFire)
{
    Model model;
    Tgebied area;
    area.soort = kind::gebied;
    area.beschermdVR = kNee;
    // Each variant is a copy that differs in one field from the record it is copied from, so a
    // changed colour can be put down to that field.
    Tgebied stair = area;
    stair.soort = kind::trappenhuis;
    Tgebied route = area;
    route.beschermdVR = kJa;
    Tgebied protectedStair = stair;
    protectedStair.beschermdVR = kJa;
    Tgebied unknown = area;
    unknown.soort = QStringLiteral("onbekend");
    model.gebieden.add(area);
    model.gebieden.add(stair);
    model.gebieden.add(route);
    model.gebieden.add(protectedStair);
    model.gebieden.add(unknown);
    EXPECT_STREQ(area_colour(model, 1), "0,175,0");
    EXPECT_STREQ(area_colour(model, 2), "175,175,250");
    EXPECT_STREQ(area_colour(model, 3), "green");
    // Area 4 is both stairwell and protected route; it gets the stairwell colour and not green.
    EXPECT_STREQ(area_colour(model, 4), "175,175,250");
    // A kind that is not recognised falls through to cyan.
    EXPECT_STREQ(area_colour(model, 5), "cyan");
    // brandindex is a position counted from 1. Area 1 turns red, then area 2 does, although it is
    // a stairwell.
    model.brandindex = 1;
    EXPECT_STREQ(area_colour(model, 1), "red");
    model.brandindex = 2;
    EXPECT_STREQ(area_colour(model, 2), "red");
}

TEST_F(MainWindowTest, TheCommandLineProjectIsOpenedAtTheFirstActivation)
{
    MainWindow window(&reporter, &chooser);
    // The spaces around the path check that it is trimmed before use.
    window.setStartupProject(QStringLiteral("  ") + example("kantoor4.rvl") + QStringLiteral(" "));
    window.show();
    // The project is opened on activation, not in setStartupProject. Showing the window does not
    // guarantee activation on every platform, so it is forced here, and processEvents delivers the
    // event.
    QApplication::setActiveWindow(&window);
    QCoreApplication::processEvents();
    EXPECT_GT(window.model().gebieden.count(), 0);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Ravelin X3.6    kantoor4.rvl"));
}

TEST_F(MainWindowTest, AMissingCommandLineProjectIsReportedWithItsName)
{
    MainWindow window(&reporter, &chooser);
    const QString missing = folder.filePath(QStringLiteral("weg.rvl"));
    window.setStartupProject(missing);
    window.show();
    QApplication::setActiveWindow(&window);
    QCoreApplication::processEvents();
    // The path follows the first words directly, without a space, and the comparison is exact.
    EXPECT_EQ(reporter.messages, QStringList{QStringLiteral("Bestand niet gevonden") + missing
                                             + QStringLiteral("---; open het bestand vanuit Ravelin")});
    EXPECT_TRUE(window.model().gebieden.empty());
}

TEST_F(MainWindowTest, TheMenusHaveTheirDutchCaptionsInOrderWithTheirShortcuts)
{
    MainWindow window(&reporter, &chooser);
    QStringList titles;
    QStringList items;
    for (QAction* menu : window.menuBar()->actions()) {
        titles << menu->text();
        // Goes one level deep, so "Open recent" counts as one item whatever files its submenu
        // lists. A separator would turn up as an empty text and fail the comparison.
        for (QAction* action : menu->menu()->actions()) {
            // Without an argument toString gives the portable form, so "Ctrl+S" is expected on
            // every platform and in every language.
            const QString shortcut = action->shortcut().toString();
            items << (shortcut.isEmpty() ? action->text() : action->text() + QStringLiteral(" | ") + shortcut);
        }
    }
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Bestand"), QStringLiteral("Bewerk"), QStringLiteral("Instellingen"),
                                   QStringLiteral("Extra")}));
    EXPECT_EQ(items, (QStringList{
                         QStringLiteral("Nieuw"), QStringLiteral("Open"), QStringLiteral("Open recent"),
                         QStringLiteral("Opslaan | Ctrl+S"), QStringLiteral("Opslaan als"),
                         QStringLiteral("Opslaan als (2018 formaat)"), QStringLiteral("Import pdf/bitmap"),
                         QStringLiteral("Print rapport (pdf)"), QStringLiteral("Exit"),
                         QStringLiteral("Zoeken | Ctrl+F"), QStringLiteral("Sneltrap (standaard model maken) | Ctrl+I"),
                         QStringLiteral("Tekst invoegen (label) | Ctrl+T"), QStringLiteral("Herteken model"),
                         QStringLiteral("Formulier openen | F5"), QStringLiteral("Help | F1"), QStringLiteral("About")}));
}

TEST_F(MainWindowTest, TheDataPanelHoldsTheTabsTheCalculationPanelAndTheSummary)
{
    MainWindow window(&reporter, &chooser);
    // The widgets are looked up by object name; renaming one in the window makes findChild return
    // null here.
    const auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    ASSERT_NE(tabs, nullptr);
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    EXPECT_EQ(captions, (QStringList{QStringLiteral("project"), QStringLiteral("gebied"), QStringLiteral("issues"),
                                     QStringLiteral("trappenhuis"), QStringLiteral("verbinding"),
                                     QStringLiteral("label")}));
    EXPECT_EQ(tabs->currentIndex(), 0);
    const auto* issues = window.findChild<QListWidget*>(QStringLiteral("foutlist"));
    // An assertion rather than an expectation, because item(0) is null when the list is empty. A
    // project without issues still shows one line saying so.
    ASSERT_EQ(issues->count(), 1);
    EXPECT_EQ(issues->item(0)->text(), QStringLiteral("Geen bijzonderheden"));
    const auto* types = window.findChild<QComboBox*>(QStringLiteral("combo_Vtypeheen"));
    EXPECT_EQ(types->count(), kPassageTypeCount);
    EXPECT_EQ(window.findChild<QComboBox*>(QStringLiteral("cbRekenmethode"))->currentText(),
              QStringLiteral("Regeling Bouwbesluit 2012"));
    EXPECT_EQ(window.findChild<QPushButton*>(QStringLiteral("all_btn_all"))->text(), QStringLiteral("Alle scenarios"));
    EXPECT_EQ(window.findChild<QPushButton*>(QStringLiteral("een_btn_all"))->text(), QStringLiteral("1 scenario"));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("lbl_uptodate"))->text(),
              QStringLiteral("Resultaten niet up-to-date"));
    EXPECT_EQ(window.summaryText().split(QLatin1Char('\n')).mid(0, 1),
              QStringList{QStringLiteral("Aantal gebieden  : \t   0")});
    EXPECT_TRUE(window.summaryText().contains(QStringLiteral("Resultaten niet actueel")));
}

// The same key is pressed during and after the busy state. Its effect afterwards proves that it
// was ignored for being busy, and not for lack of a selected area.
TEST_F(MainWindowTest, WhileBusyOnlyStopCanBePressedAndKeysAreIgnored)
{
    MainWindow window(&reporter, &chooser);
    ASSERT_TRUE(window.openProject(example("kantoor4.rvl")));
    // The view needs a real size before a point in the drawing can be turned into a place on the
    // widget, hence the resize, the show and the events handled before the click.
    window.resize(1200, 900);
    window.show();
    QCoreApplication::processEvents();
    // The user clicks the middle of the first area's first edge.
    const Tgebied& first = window.model().gebieden[1];
    ASSERT_GE(first.nr_vertex, 2);
    const DrawingPointer pointer(window.drawingPanel()->findChild<QWidget*>(),
                                 pxPropGetHandle(window.drawing(), PX_PROP_DRW_VIEW));
    // The average of both ends lies on the edge: vertices at (0,0) and (10,0) would give (5,0).
    pointer.click((first.vertices[1].x + first.vertices[2].x) / 2, (first.vertices[1].y + first.vertices[2].y) / 2);
    ASSERT_TRUE(first.selected);
    window.setBusy(true);
    EXPECT_FALSE(window.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->isEnabled());
    EXPECT_FALSE(window.drawingPanel()->isEnabled());
    EXPECT_FALSE(window.findChild<QToolBar*>()->isEnabled());
    EXPECT_FALSE(window.findChild<QPushButton*>(QStringLiteral("all_btn_all"))->isEnabled());
    EXPECT_TRUE(window.findChild<QPushButton*>(QStringLiteral("btn_stop"))->isEnabled());
    EXPECT_FALSE(window.handleDrawingKey(Qt::Key_B, Qt::NoModifier));
    // Index 0 means no area is on fire; after the busy state ends, the same key makes it 1, the
    // selected area.
    EXPECT_EQ(window.model().brandindex, 0);

    window.setBusy(false);
    EXPECT_TRUE(window.drawingPanel()->isEnabled());
    EXPECT_FALSE(window.findChild<QPushButton*>(QStringLiteral("btn_stop"))->isEnabled());
    window.handleDrawingKey(Qt::Key_B, Qt::NoModifier);
    EXPECT_EQ(window.model().brandindex, 1);
}

TEST_F(MainWindowTest, ClosingWritesTheViewSettingsThatTheNextWindowReads)
{
    const QString file = display_settings_path();
    // Without a stored file the window starts from the defaults, in which the connection names are
    // on.
    QFile::remove(file);
    {
        MainWindow window(&reporter, &chooser);
        EXPECT_TRUE(window.display().connectionNames);
        auto* names = window.settingsForm()->findChild<QCheckBox*>(QStringLiteral("cb_verbindingnamen"));
        // click() works as the user does and emits clicked as well as toggled; setChecked would
        // leave clicked out.
        names->click();
        EXPECT_FALSE(window.display().connectionNames);
        window.show();
        ASSERT_TRUE(window.close());
    }
    ASSERT_TRUE(QFileInfo(file).isFile());
    MainWindow next(&reporter, &chooser);
    EXPECT_FALSE(next.display().connectionNames);
    // A setting that was not touched must come back unchanged, so the file holds more than a
    // blanket off.
    EXPECT_TRUE(next.display().areaNames);
    // Otherwise later windows would start without connection names, and a second run would depend
    // on the first.
    QFile::remove(file);
}

TEST_F(MainWindowTest, ASecondRefreshReusesThePooledLabelsAndArrows)
{
    MainWindow window(&reporter, &chooser);
    ASSERT_TRUE(window.openProject(example("kantoor4.rvl")));
    // A copy, not a reference, because refresh works on the window's own pools and the old state
    // is needed for comparison.
    const LabelPools first = window.view().pools;
    const int entities = listed_entities(window.drawing());
    ASSERT_GE(first.maxlabellijst, window.model().gebieden.count() + window.model().verbindingen.count());
    window.refresh();
    EXPECT_EQ(window.view().pools.maxlabellijst, first.maxlabellijst);
    EXPECT_EQ(window.view().pools.maxpijllijst, first.maxpijllijst);
    EXPECT_EQ(listed_entities(window.drawing()), entities);
    // Equal counts would also result from deleting and making everything again; the same entity
    // number in slot 1 shows that the label was kept.
    EXPECT_EQ(window.view().pools.labellijst[1].Tid, first.labellijst[1].Tid);
}

TEST_F(MainWindowTest, HertekenModelBuildsANewDrawingOfTheSameRecords)
{
    MainWindow window(&reporter, &chooser);
    ASSERT_TRUE(window.openProject(example("kantoor4.rvl")));
    const PXHANDLE before = window.drawing();
    const int entities = listed_entities(window.drawing());
    window.redrawModel();
    EXPECT_NE(window.drawing(), before);
    EXPECT_EQ(listed_entities(window.drawing()), entities);
    // The ids in the records must lead to entities in the new drawing, otherwise selecting and
    // refreshing would miss them.
    for (const Tgebied& area : window.model().gebieden)
        EXPECT_NE(pxDrwGetEntByID(window.drawing(), area.id), 0) << area.naam.toStdString();
    // The window is never shown, so isVisible would be false anyway; isVisibleTo asks whether the
    // label would show along with the window.
    EXPECT_TRUE(window.findChild<QLabel*>(QStringLiteral("lbl_uptodate"))->isVisibleTo(&window));
}

TEST_F(MainWindowTest, SavingWithoutAFileNameSavesAsTheChosenFile)
{
    MainWindow window(&reporter, &chooser);
    // A new project has no file name, so saveProject falls back on the chooser, then keeps the
    // chosen path as the project file and clears the modified flag.
    chooser.toSave = folder.filePath(QStringLiteral("nieuw.rvl"));
    window.setModified(true);
    ASSERT_TRUE(window.saveProject());
    EXPECT_TRUE(QFileInfo(chooser.toSave).isFile());
    EXPECT_EQ(window.projectFile(), chooser.toSave);
    EXPECT_FALSE(window.isModified());
}

TEST_F(MainWindowTest, AsksaveAnsweredNoDropsTheChangesAndGoesOn)
{
    MainWindow window(&reporter, &chooser);
    window.setModified(true);
    reporter.answers = {Answer::No};
    // True means the caller may go on. After No the flag is cleared as well, so the same changes
    // are not asked about again.
    EXPECT_TRUE(window.askSaveCase());
    EXPECT_EQ(reporter.questions, QStringList{QStringLiteral("Huidige case opslaan ?")});
    EXPECT_FALSE(window.isModified());
}

TEST_F(MainWindowTest, AsksaveAnsweredCancelStops)
{
    MainWindow window(&reporter, &chooser);
    window.setModified(true);
    reporter.answers = {Answer::Cancel};
    EXPECT_FALSE(window.askSaveCase());
    EXPECT_TRUE(window.isModified());
}

TEST_F(MainWindowTest, AsksaveWithoutChangesAsksNothing)
{
    MainWindow window(&reporter, &chooser);
    EXPECT_TRUE(window.askSaveCase());
    EXPECT_TRUE(reporter.questions.isEmpty());
}

} // namespace

// ---- Sneltrap, open recent, help and about ---------------------------------

namespace {

QMenu* recent_menu(MainWindow& window)
{
    return window.findChild<QMenu*>(QStringLiteral("bestanden1"));
}

TEST_F(MainWindowTest, OpenRecentListsTheOpenedProjectsNewestFirstAndOpensTheChosenOne)
{
    MainWindow window(&reporter, &chooser);
    // The menu shows absolute paths, while the examples folder may be given as a relative one.
    const QString office = QFileInfo(example("kantoor4.rvl")).absoluteFilePath();
    const QString school = QFileInfo(example("school.rvl")).absoluteFilePath();
    ASSERT_TRUE(window.openProject(office));
    ASSERT_TRUE(window.openProject(school));
    const QList<QAction*> entries = recent_menu(window)->actions();
    // Older entries may follow these two, because the list is kept in a file between windows.
    ASSERT_GE(entries.size(), 2);
    EXPECT_EQ(entries[0]->text(), school);
    EXPECT_EQ(entries[1]->text(), office);

    entries[1]->trigger();
    EXPECT_EQ(window.projectFile(), office);
    // The menu is asked again, since the entries fetched earlier describe the list before this
    // opening. The reopened project moves to the front and school.rvl shifts to second place.
    EXPECT_EQ(recent_menu(window)->actions().at(0)->text(), office);
    EXPECT_EQ(recent_menu(window)->actions().at(1)->text(), school);
}

TEST_F(MainWindowTest, ARecentFileThatIsGoneIsReportedAndTheProjectStays)
{
    const QString gone = folder.filePath(QStringLiteral("weg.rvl"));
    // A copy in the temporary folder can be removed later without touching the example.
    ASSERT_TRUE(QFile::copy(example("kantoor4.rvl"), gone));
    MainWindow window(&reporter, &chooser);
    ASSERT_TRUE(window.openProject(gone));
    ASSERT_TRUE(window.openProject(example("school.rvl")));
    // Set after both openings, because opening with unsaved changes would already have asked a
    // question.
    window.setModified(true);
    ASSERT_TRUE(QFile::remove(gone));

    QAction* entry = recent_menu(window)->actions().at(1);
    ASSERT_EQ(entry->text(), QFileInfo(gone).absoluteFilePath());
    entry->trigger();
    // value() gives an empty text for index -1, so the test fails without crashing when there is
    // no message.
    EXPECT_EQ(reporter.messages.value(reporter.messages.size() - 1),
              QStringLiteral("Bestand ") + QFileInfo(gone).absoluteFilePath() + QStringLiteral("\n kan niet worden gevonden"));
    // Whether the file exists is checked before the question about saving, so a missing entry
    // costs the user nothing.
    EXPECT_TRUE(reporter.questions.isEmpty());
    EXPECT_EQ(window.projectFile(), example("school.rvl"));
    EXPECT_TRUE(window.isModified());
}

TEST_F(MainWindowTest, F1OpensTheManualOrSaysItIsMissing)
{
    MainWindow window(&reporter, &chooser);
    QList<QUrl> opened;
    // Takes the place of the desktop, so that no viewer starts and the address can be checked;
    // true reports that it was opened.
    window.setDesktopOpener([&](const QUrl& address) {
        opened << address;
        return true;
    });
    const QString manual = folder.filePath(QStringLiteral("helpfileRavelin.pdf"));
    // An empty file will do, since the window looks only at whether the manual is there.
    QFile file(manual);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    window.setHelpFile(manual);
    window.show();
    QApplication::setActiveWindow(&window);

    QTest::keyClick(&window, Qt::Key_F1);
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(manual)});
    EXPECT_TRUE(reporter.messages.isEmpty());

    // The file is looked for at each key press: the second press reports the loss and opens
    // nothing more.
    ASSERT_TRUE(QFile::remove(manual));
    QTest::keyClick(&window, Qt::Key_F1);
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(reporter.messages, QStringList{QStringLiteral("Helpbestand niet gevonden: installeer het programma opnieuw!")});
}

TEST_F(MainWindowTest, AboutShowsTheVersionAndClosesOnAKey)
{
    MainWindow window(&reporter, &chooser);
    QString version;
    // The dialog blocks inside trigger() until it is closed, so the timer is set first and fires
    // in the dialog's own event loop. A failed assertion in the lambda leaves only the lambda;
    // version then stays empty and the last check fails.
    QTimer::singleShot(0, &window, [&] {
        QWidget* about = QApplication::activeModalWidget();
        ASSERT_NE(about, nullptr);
        version = about->findChild<QLabel*>(QStringLiteral("Label5"))->text();
        QTest::keyClick(about, Qt::Key_Escape);
    });
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == QLatin1String("About"))
            action->trigger();
    EXPECT_EQ(version, "versie : X3.6");
}

TEST_F(MainWindowTest, SneltrapDrawsTheStairwellAsOneStepOfUndo)
{
    MainWindow window(&reporter, &chooser);
    window.show();
    // Presses the dialog's button with its fields left at their defaults; the counts of 15 below
    // belong to those defaults.
    QTimer::singleShot(0, &window, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    });
    QAction* sneltrap = window.findChild<QAction*>(QStringLiteral("btQuickTrap"));
    ASSERT_NE(sneltrap, nullptr);
    sneltrap->trigger();

    const Model& model = window.model();
    ASSERT_EQ(model.gebieden.count(), 15);
    EXPECT_EQ(model.gebieden[1].naam, "BG1");
    EXPECT_EQ(model.verbindingen.count(), 15);
    EXPECT_TRUE(window.isModified());
    for (const Tgebied& area : model.gebieden)
        EXPECT_NE(pxDrwGetEntByID(window.drawing(), area.id), 0) << area.naam.toStdString();

    // A single Ctrl+Z has to take back the whole stairwell, not just the last area drawn.
    window.handleDrawingKey(Qt::Key_Z, Qt::ControlModifier);
    int left = 0;
    // Undone areas stay in the list with their deleted flag set, so counting the records would
    // still give 15; only those without the flag are added up.
    for (const Tgebied& area : model.gebieden)
        left += area.deleted ? 0 : 1;
    EXPECT_EQ(left, 0);
}

} // namespace
