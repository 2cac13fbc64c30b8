// Computing in the program and reading the results on the drawing, with
// real clicks and keys on the main window.

#include "workspace/main_window.h"

#include "calculation/generated_buildings.h"
#include "calculation/scenario_driver.h"
#include "model/number_format.h"
#include "model/project_file.h"
#include "model/summary.h"
#include "support/crowded_building.h"
#include "support/drawing_selection.h"
#include "support/process_run.h"
#include "support/scripted_chooser.h"
#include "support/scripted_reporter.h"
#include "floorplans/engine_lookup.h"
#include "workspace/issue_page.h"
#include "workspace/property_panel.h"
#include "workspace/results_browser.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <set>

using namespace ravelin;

namespace {

// RAVELIN_EXAMPLES has to be a string literal set by the build, because it is joined to "/" at
// compile time. With a folder of "ex", example("school.rvl") gives "ex/school.rvl".
QString example(const char* name)
{
    return QStringLiteral(RAVELIN_EXAMPLES "/") + QLatin1String(name);
}

// A generated building written as a project file in `folder`.
QString write_building(const QTemporaryDir& folder, const char* name, const GebouwVorm& vorm)
{
    Model model;
    add_gebouw(model, vorm);
    ScriptedReporter reporter;
    const QString path = folder.filePath(QLatin1String(name));
    // EXPECT rather than ASSERT, since ASSERT can only leave a function that returns void. The
    // path is returned after a failed write too, with the failure already recorded under the
    // file's name.
    EXPECT_TRUE(write_inputfile(model, path, reporter)) << name;
    return path;
}

// A hall of 80 persons whose only way out is a door of 1 m ("enkele deur",
// 55 persons in a step) into a corridor with a wide exit.
QByteArray hall_description()
{
    // The raw string needs its own delimiter: the type of the door ends in a bracket and a quote,
    // which would close a plain raw string. The escape for the degree sign stays as typed here and
    // becomes the character when the JSON is parsed.
    return QByteArray(R"json({"areas": [
        {"naam": "zaal", "rect": [50, 50, 40, 40], "personen": 80, "oppervlakte": 100},
        {"naam": "gang", "rect": [100, 50, 60, 40], "oppervlakte": 100}],
      "connections": [
        {"naam": "deur", "line": [60, 50, 90, 50], "type": "enkele deur (ohoek < 135\u00b0)", "breed": 1.0},
        {"naam": "u1", "line": [110, 50, 140, 50], "uitgang": true, "breed": 3.0}]})json");
}

// What `ravelin-calc` computes for a project: the issue lines (its standard
// output after the model summary) and the results per step (its JSON).
struct CommandLineRun {
    // Without the model summary and without the empty piece after the last newline, so the list
    // can be compared directly with the rows of the issue list.
    QStringList lines;
    QJsonObject results;
};

// Runs the calculator on the project file and lets it write its results to `json`. `opened` must
// be the model of that same project, because it tells how many summary lines to skip at the start
// of the output.
CommandLineRun command_line_run(const QString& project, const Model& opened, const QString& json)
{
    const ProcessRun run = run_process(QStringLiteral(RAVELIN_CALC), {project, QStringLiteral("--json"), json});
    // Exit codes 0 and 1 both count as a finished run here; another code fails the test and shows
    // the program's error output.
    EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 1) << project.toStdString() << run.err.toStdString();
    QStringList lines = run.out.split(QLatin1Char('\n'));
    // Splitting "a\nb\n" gives "a", "b" and an empty piece. One such piece is dropped at the end;
    // empty lines within the output stay, because the issue list can hold them too.
    if (lines.endsWith(QString()))
        lines.removeLast();
    QFile file(json);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << json.toStdString();
    // A file that could not be read or parsed gives an empty object. expect_same_results then
    // finds no scenarios and fails on the count.
    return {lines.mid(summary_count_lines(opened).size()), QJsonDocument::fromJson(file.readAll()).object()};
}

// Every step of every record in the command line's results equals what the
// window stored, scenario by scenario in the order of the scenario list.
void expect_same_results(const Model& model, const QComboBox& scenarios, const QJsonObject& results,
                         const QString& project)
{
    const QJsonArray computed = results.value(QLatin1String("scenarios")).toArray();
    // The loop below pairs scenarios by position, so the counts must agree first. ASSERT leaves
    // this helper and not the test that called it.
    ASSERT_EQ(computed.size(), scenarios.count()) << project.toStdString();
    // Turns a JSON array of counts per step into plain numbers, so that both sides are compared as
    // vectors and a failure prints both in full.
    const auto steps = [](const QJsonValue& values) {
        std::vector<int> out;
        for (const QJsonValue v : values.toArray())
            out.push_back(v.toInt());
        return out;
    };
    // Reads the steps 0 to count - 1 through the given accessor. The count comes from the command
    // line's array, so the comparison covers the steps written there and nothing after them.
    const auto stored = [](const auto& at, std::size_t count) {
        std::vector<int> out;
        for (std::size_t k = 0; k < count; ++k)
            out.push_back(at(static_cast<int>(k)));
        return out;
    };
    for (int item = 0; item < computed.size(); ++item) {
        const QJsonObject scenario = computed.at(item).toObject();
        EXPECT_EQ(scenario.value(QLatin1String("scenario")).toString(), scenarios.itemText(item));
        // The fire index picks the record within `resultaten`, for areas and connections alike; 0
        // is the evacuation without fire.
        const auto fire = static_cast<std::size_t>(scenario.value(QLatin1String("brandindex")).toInt());
        for (const QJsonValue area : scenario.value(QLatin1String("gebieden")).toArray()) {
            const QJsonObject a = area.toObject();
            const std::vector<int> expected = steps(a.value(QLatin1String("personen")));
            // The index in the JSON is used as it stands in the model's own numbering, so no
            // offset is added.
            const Gresult& r = model.gebieden[a.value(QLatin1String("index")).toInt()].resultaten[fire];
            EXPECT_EQ(stored([&](int k) { return r.personen_at(k); }, expected.size()), expected)
                << project.toStdString() << " " << a.value(QLatin1String("naam")).toString().toStdString();
        }
        for (const QJsonValue connection : scenario.value(QLatin1String("verbindingen")).toArray()) {
            const QJsonObject c = connection.toObject();
            const Vresult& r = model.verbindingen[c.value(QLatin1String("index")).toInt()].resultaten[fire];
            const std::vector<int> heen = steps(c.value(QLatin1String("passheen")));
            const std::vector<int> terug = steps(c.value(QLatin1String("passterug")));
            EXPECT_EQ(stored([&](int k) { return r.passheen_at(k); }, heen.size()), heen) << project.toStdString();
            EXPECT_EQ(stored([&](int k) { return r.passterug_at(k); }, terug.size()), terug) << project.toStdString();
        }
    }
}

// Drives a real main window by clicks and keys, with scripted objects in the place of message
// boxes and file choices. A test usually opens a project, starts a calculation, waits in
// calculated() and then compares the widgets with the model.
class ResultsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(1100, 760);
        window.show();
        // Lets the pending show and layout events run, so that the widgets have their places
        // before the first click.
        QCoreApplication::processEvents();
        // Connected after the window is shown, so `titles` holds the changes made during the test
        // and none from the start-up.
        QObject::connect(&window, &QWidget::windowTitleChanged, &window,
                [this](const QString& title) { titles << title; });
    }

    // The widget must exist under this name and type, since callers use the result directly. A
    // wrong name is recorded as a failure before the null pointer is returned.
    template <typename Widget>
    Widget* child(const char* name) const
    {
        auto* widget = window.findChild<Widget*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QSlider* slider() const { return child<QSlider>("TrackBar1"); }
    QComboBox* scenarios() const { return child<QComboBox>("combo_brand"); }
    QString progressText() const { return child<QLineEdit>("ed_progress")->text(); }
    QListWidget* issueList() const { return window.issuePage()->list(); }
    // Takes the first widget found inside the drawing panel; the step and compute keys are sent
    // there.
    QWidget* drawingWidget() const { return window.drawingPanel()->findChild<QWidget*>(); }

    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(drawingWidget(), k, modifiers);
    }
    void press(const char* button) { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }
    // The caption must match in full, and the first action that has it is returned.
    QAction* action(const QString& caption) const
    {
        for (QAction* a : window.findChildren<QAction*>())
            if (a->text() == caption)
                return a;
        ADD_FAILURE() << "no action " << caption.toStdString();
        return nullptr;
    }

    // Waits until the calculation started last has come back.
    ::testing::AssertionResult calculated()
    {
        // qWait keeps the event loop turning, which the window needs to take in progress and
        // results; a plain sleep would block it. The limit is 300000 ms, five minutes. When
        // nothing is being computed this succeeds at once, so a test that expects a running
        // calculation has to check that itself.
        QElapsedTimer clock;
        clock.start();
        while (window.results()->computing() && clock.elapsed() < 300000)
            QTest::qWait(20);
        if (window.results()->computing())
            return ::testing::AssertionFailure() << "the calculation did not end";
        return ::testing::AssertionSuccess();
    }
    // The failing ASSERTs leave only this helper; the calling test goes on with its next line.
    void openAndCompute(const QString& project)
    {
        ASSERT_TRUE(window.openProject(project)) << project.toStdString();
        key(Qt::Key_T);
        ASSERT_TRUE(calculated());
    }

    QStringList lines() const
    {
        QStringList shown;
        for (int row = 0; row < issueList()->count(); ++row)
            shown << issueList()->item(row)->text();
        return shown;
    }
    void clickLine(int row)
    {
        // The rectangle of an item is in the coordinates of the viewport, so the click goes to the
        // viewport and not to the list itself. Nothing is scrolled first: the row has to be in
        // view.
        QTest::mouseClick(issueList()->viewport(), Qt::LeftButton, {},
                          issueList()->visualItemRect(issueList()->item(row)).center());
    }
    // As the system delivers it: a click, then the double click and its release.
    void doubleClickLine(int row)
    {
        // The point is taken before the first click, so both clicks land on the same spot whatever
        // the first one changes.
        const QPoint centre = issueList()->visualItemRect(issueList()->item(row)).center();
        clickLine(row);
        QTest::mouseDClick(issueList()->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseRelease(issueList()->viewport(), Qt::LeftButton, {}, centre);
    }

    const Model& model() { return window.model(); }
    // Areas are counted from 1. Entry 0 exists as well and holds the results without fire, so the
    // 0 returned for an unknown name comes with a recorded failure. With duplicate names the first
    // one is returned.
    int areaNamed(const QString& naam)
    {
        for (int i = 1; i <= model().gebieden.count(); ++i)
            if (model().gebieden[i].naam == naam)
                return i;
        ADD_FAILURE() << "no area " << naam.toStdString();
        return 0;
    }
    // Counts from 1 like areaNamed, with the same 0 and recorded failure for an unknown name.
    int connectionNamed(const QString& naam)
    {
        for (int i = 1; i <= model().verbindingen.count(); ++i)
            if (model().verbindingen[i].naam == naam)
                return i;
        ADD_FAILURE() << "no connection " << naam.toStdString();
        return 0;
    }
    // A set, so tests compare which entities are selected and not the order in which that
    // happened.
    std::set<PXHANDLE> selection() const { return selected_entities(window.drawing()); }
    QString colour(int entityId) const
    {
        // The zeroed buffer gives an empty string if no colour is written. Colours read as three
        // numbers, for example "255,0,0" for red.
        char text[64] = {};
        pxPropGetStr(entity_by_id(window.drawing(), entityId), PX_PROP_ENT_COLOR, text, sizeof text);
        return QString::fromUtf8(text);
    }

    // The order of these members matters. The window takes the addresses of the reporter and the
    // chooser and its title signal writes to `titles`, so it is declared last: built after them
    // and destroyed before them. The folder goes last of all.
    QTemporaryDir folder;
    QStringList titles;
    ScriptedReporter reporter = quiet_reporter();
    ScriptedChooser chooser;
    MainWindow window{&reporter, &chooser};
};

// ---- Computing -------------------------------------------------------------

TEST_F(ResultsWindowTest, TheButtonComputesEveryScenarioOffTheWindowAndShowsTheFirstAtItsLastStep)
{
    ASSERT_TRUE(window.openProject(example("kantoor4.rvl")));
    // Counted from the opened model before anything is computed, so the length of the list is
    // checked against a separate source.
    const std::size_t expected = scenario_list(model()).size();

    press("all_btn_all");
    // The click returns while the calculation is still running, so the busy state can be seen
    // here, before calculated() waits for the end.
    EXPECT_TRUE(window.isBusy());
    EXPECT_TRUE(child<QPushButton>("btn_stop")->isVisible());
    EXPECT_FALSE(window.menuBar()->isEnabled());
    ASSERT_TRUE(calculated());

    EXPECT_FALSE(window.isBusy());
    EXPECT_TRUE(window.menuBar()->isEnabled());
    EXPECT_FALSE(child<QPushButton>("btn_stop")->isVisible());
    // Despite its name this label is shown when the results are not up to date, so it has to be
    // hidden after a full calculation.
    EXPECT_FALSE(child<QLabel>("lbl_uptodate")->isVisible());
    EXPECT_EQ(progressText(), "Berekeningen afgelopen");
    ASSERT_EQ(static_cast<std::size_t>(scenarios()->count()), expected);
    EXPECT_EQ(scenarios()->currentIndex(), 0);
    EXPECT_EQ(scenarios()->itemText(0), "ontruiming zonder brand");
    // Entry 0 of both lists is the evacuation without fire, and `lastcalc` is its last computed
    // step. A step counts for 30 in the time texts: step 4 is passed to tijd_tekst as 120.
    const int last = model().gebieden[0].resultaten[0].lastcalc;
    EXPECT_GT(last, 0);
    EXPECT_EQ(slider()->maximum(), last);
    EXPECT_EQ(slider()->value(), last);
    EXPECT_EQ(child<QLabel>("lblTijd")->text(), tijd_tekst(last * 30));
    EXPECT_EQ(child<QLineEdit>("ed_result")->text(),
              QStringLiteral("    Ontruiming zonder brand  tijd: ") + tijd_tekst(last * 30));
    // A calculation without issues still fills the list: a closing line, an empty line and the
    // remark that nothing was found.
    EXPECT_EQ(lines(), (QStringList{QStringLiteral("Berekening afgelopen"), QString(),
                                    QStringLiteral("Geen bijzonderheden geconstateerd")}));
    EXPECT_EQ(window.propertyPanel()->tabs()->currentWidget(), window.issuePage());
    // The title counts up while it runs and is the project's again at the end.
    const QRegularExpression percent(QStringLiteral("^\\d+% Ravelin$"));
    EXPECT_TRUE(std::any_of(titles.begin(), titles.end(), [&](const QString& t) { return percent.match(t).hasMatch(); }))
        << titles.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(titles.contains(QStringLiteral("100% Ravelin")));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Ravelin X3.6    kantoor4.rvl"));

    // T computes the same again.
    key(Qt::Key_T);
    ASSERT_TRUE(calculated());
    EXPECT_EQ(static_cast<std::size_t>(scenarios()->count()), expected);
    EXPECT_EQ(slider()->value(), last);
}

TEST_F(ResultsWindowTest, OneScenarioComputesTheScenarioOnDisplayOnly)
{
    ASSERT_TRUE(window.openProject(example("kantoor4.rvl")));
    press("een_btn_all");
    ASSERT_TRUE(calculated());
    ASSERT_EQ(scenarios()->count(), 1);
    EXPECT_EQ(scenarios()->itemText(0), "ontruiming zonder brand");
    // The progress in the title is also reported when a single scenario runs.
    EXPECT_TRUE(titles.contains(QStringLiteral("50% Ravelin"))) << titles.join(QLatin1Char('|')).toStdString();

    action(QStringLiteral("> 100"))->trigger();
    // With one scenario computed the overview is still refused, and with another message than
    // before any calculation. Only the last message is read, so earlier ones do not matter.
    EXPECT_EQ(reporter.messages.value(reporter.messages.size() - 1), "Bereken eerst alle scenarios..");
}

TEST_F(ResultsWindowTest, AnEmptyBuildingIsRefusedWithTheMessageAndTheIssueWithoutAnyScenario)
{
    // No project is opened: the key reaches a window that still has its empty model.
    key(Qt::Key_T);
    ASSERT_TRUE(calculated());
    EXPECT_EQ(reporter.messages, QStringList{QStringLiteral("Geen personen aanwezig in model: berekening afgebroken!")});
    // The refusal is also listed as issue 1 at time zero, so it stays readable after the message.
    EXPECT_EQ(lines(),
              QStringList{QStringLiteral("1: Te weinig gebieden, verbindingen of personen aanwezig (tijd: 00'00 )")});
    EXPECT_EQ(reporter.beeps, 1);
    EXPECT_EQ(scenarios()->count(), 0);
    EXPECT_TRUE(child<QLabel>("lbl_uptodate")->isVisible());
    EXPECT_EQ(window.propertyPanel()->tabs()->currentWidget(), window.issuePage());
    EXPECT_FALSE(window.isBusy());
}

TEST_F(ResultsWindowTest, StopEndsALongCalculationWithoutScenarios)
{
    GebouwVorm vorm;
    vorm.bouwlagen = 20;
    vorm.kamers = 12;
    ASSERT_TRUE(window.openProject(write_building(folder, "groot.rvl", vorm)));
    // Guards the size of the building: 20 storeys with 12 rooms must give more than 300 areas, so
    // that the calculation is still running when Stop is clicked.
    ASSERT_GT(model().gebieden.count(), 300);

    press("all_btn_all");
    ASSERT_TRUE(window.results()->computing());
    press("btn_stop");
    ASSERT_TRUE(calculated());

    EXPECT_EQ(progressText(), "Afgebroken door gebruiker");
    // The scenario list stays empty and the warning label stays visible: a stopped calculation
    // does not offer partial results.
    EXPECT_EQ(scenarios()->count(), 0);
    EXPECT_FALSE(child<QPushButton>("btn_stop")->isVisible());
    EXPECT_TRUE(child<QLabel>("lbl_uptodate")->isVisible());
    EXPECT_FALSE(window.isBusy());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Ravelin X3.6    groot.rvl"));
}

TEST_F(ResultsWindowTest, EveryControlOfTheCalculationPanelIsNamedForScreenReaders)
{
    const std::pair<const char*, const char*> controls[] = {
        {"cbRekenmethode", "Rekenmethode"}, {"all_btn_all", "Alle scenarios"}, {"een_btn_all", "1 scenario"},
        {"btn_stop", "Stop"},               {"ed_progress", "Voortgang"},      {"progressbar1", "Voortgang berekening"},
        {"combo_brand", "Scenario"},        {"TrackBar1", "Tijdstap"},         {"lblTijd", "Tijd"},
        {"lbl_uptodate", "Resultaten niet up-to-date"}, {"ed_result", "Resultaat"}};
    for (const auto& [name, caption] : controls) {
        // Looked up as a plain QWidget, because the table mixes buttons, fields, labels and a
        // slider.
        QWidget* control = child<QWidget>(name);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(accessible, nullptr) << name;
        // On Linux the accessibility layer names a choice list by its
        // current value; for those the name set on the widget is checked.
        const QString said =
            qobject_cast<QComboBox*>(control) ? control->accessibleName() : accessible->text(QAccessible::Name);
        EXPECT_EQ(said, QString::fromUtf8(caption)) << name;
    }
}

// ---- Time steps and scenarios ----------------------------------------------

TEST_F(ResultsWindowTest, TheStepKeysMoveThroughTimeAndBeepAtEitherEnd)
{
    openAndCompute(example("kantoor4.rvl"));
    const int last = slider()->maximum();
    // With at least 3 steps, last - 2 is still above 0, so the S key in the table below really has
    // to move the slider.
    ASSERT_GE(last, 3);
    const int room = areaNamed(QStringLiteral("kamer 0.1"));
    // A reference to the record without fire, the scenario on display throughout this test.
    const Gresult& stored = model().gebieden[room].resultaten[0];

    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int step;
        int beeps;
    };
    // The cases run in order and each starts where the one before it ended; `beeps` is the running
    // total. D and Space at the end bring it to 2, A at the start makes it 3, and moves that
    // succeed leave it alone.
    const Case cases[] = {
        {Qt::Key_D, {}, last, 1},          // at the end already
        {Qt::Key_Space, {}, last, 2},
        {Qt::Key_A, {}, last - 1, 2},
        {Qt::Key_Space, Qt::ControlModifier, last - 2, 2},
        {Qt::Key_S, {}, 0, 2},
        {Qt::Key_A, {}, 0, 3},             // at the start already
        {Qt::Key_D, {}, 1, 3},
        {Qt::Key_End, {}, last, 3},
        {Qt::Key_Home, {}, 0, 3},
    };
    for (const Case& c : cases) {
        key(c.key, c.modifiers);
        EXPECT_EQ(slider()->value(), c.step) << QKeySequence(c.key | c.modifiers).toString().toStdString();
        EXPECT_EQ(reporter.beeps, c.beeps) << QKeySequence(c.key | c.modifiers).toString().toStdString();
        // The count shown for the room must follow the slider, so it is compared with the stored
        // value of that step.
        EXPECT_EQ(model().gebieden[room].personen_act, stored.personen_at(c.step));
        EXPECT_EQ(child<QLabel>("lblTijd")->text(), tijd_tekst(c.step * 30));
    }
}

TEST_F(ResultsWindowTest, WAndTheListSwitchScenariosEachAtItsOwnLastStep)
{
    openAndCompute(example("kantoor4.rvl"));
    const int count = scenarios()->count();
    ASSERT_GE(count, 3);
    // Finds the area on fire by the scenario's name. The last step of a fire scenario is kept in
    // the record of the burning area itself, at [fire][fire]; without fire that is [0][0].
    const auto shows = [this](int item) {
        EXPECT_EQ(scenarios()->currentIndex(), item);
        const int fire = scenario_gebied(model(), scenarios()->itemText(item));
        EXPECT_EQ(model().brandindex, fire);
        EXPECT_EQ(slider()->value(), model().gebieden[fire].resultaten[static_cast<std::size_t>(fire)].lastcalc);
        if (fire > 0) {
            EXPECT_EQ(child<QLineEdit>("ed_result")->text(),
                      QStringLiteral("    Brandruimte: ") + model().gebieden[fire].naam + QStringLiteral("  tijd: ") +
                          tijd_tekst(slider()->value() * 30));
        }
    };

    key(Qt::Key_W);
    shows(1);
    QTest::keyClick(scenarios(), Qt::Key_Down);
    shows(2);
    // From item 2, count - 2 presses pass the end of the list and come back to the first. With 5
    // scenarios the three presses give 3, 4 and 0.
    for (int i = 2; i < count; ++i)
        key(Qt::Key_W);
    shows(0);
}

TEST_F(ResultsWindowTest, ADoorOfOneMetreThatPassedFiftyFivePersonsInTheStepOnDisplayIsFull)
{
    const QString project = folder.filePath(QStringLiteral("zaal.rvl"));
    const ProcessRun writer =
        run_process(QStringLiteral(RAVELIN_PYTHON), {QStringLiteral(RAVELIN_WRITE_PROJECT), project}, hall_description());
    ASSERT_EQ(writer.exitCode, 0) << writer.err.toStdString();
    openAndCompute(project);
    const int door = connectionNamed(QStringLiteral("deur"));
    const int exit = connectionNamed(QStringLiteral("u1"));

    // At step 0 nobody has passed the door yet, so it cannot be full.
    key(Qt::Key_S);
    EXPECT_FALSE(model().verbindingen[door].gevuld);
    key(Qt::Key_D);
    // `passheen` is a running total. The first step lets 55 of the 80 persons through, which is
    // what a door of this width can take, so the door is full and its text turns red.
    ASSERT_EQ(model().verbindingen[door].passheen, 55);
    EXPECT_TRUE(model().verbindingen[door].gevuld);
    EXPECT_EQ(colour(model().verbindingen[door].textid), "255,0,0");
    EXPECT_FALSE(model().verbindingen[exit].gevuld);
    key(Qt::Key_D);
    // The total is now 80, but this step added only 80 - 55 = 25. The door is judged by the step
    // on display and not by the total, so it is no longer full.
    EXPECT_EQ(model().verbindingen[door].passheen, 80);
    EXPECT_FALSE(model().verbindingen[door].gevuld);
    EXPECT_NE(colour(model().verbindingen[door].textid), "255,0,0");
}

TEST_F(ResultsWindowTest, TheOverviewShowsTheMostPassagesOfEveryScenarioAndWarnsAboutIssues)
{
    action(QStringLiteral("> 100"))->trigger();
    EXPECT_EQ(reporter.messages, QStringList{QStringLiteral("resultaten zijn niet up-to-date; bereken alle resultaten..")});

    openAndCompute(write_building(folder, "vol.rvl", crowded_building()));
    ASSERT_FALSE(model().fouten.empty());
    // Drops what the calculation reported, so the next comparison sees the overview's own message.
    reporter.messages.clear();
    action(QStringLiteral("> 100"))->trigger();
    EXPECT_EQ(reporter.messages, QStringList{QStringLiteral("Pas op, issues geconstateerd")});
    EXPECT_EQ(scenarios()->currentIndex(), 0);
    EXPECT_EQ(slider()->value(), 0);
    int over100 = 0;
    // Works out the expected figure apart from the window. The counts are running totals, so the
    // last step of a scenario has its highest; the larger of the two directions is taken over the
    // scenarios. With 120 one way and 30 back, a door "d" must read "d(120)".
    for (const TVerbinding& v : model().verbindingen) {
        int most = 0;
        for (int k = 0; k < scenarios()->count(); ++k) {
            const int fire = scenario_gebied(model(), scenarios()->itemText(k));
            const int last = model().gebieden[fire].resultaten[static_cast<std::size_t>(fire)].lastcalc;
            const Vresult& r = v.resultaten[static_cast<std::size_t>(fire)];
            most = std::max({most, r.passheen_at(last), r.passterug_at(last)});
        }
        over100 += most > 100;
        // Connections with "vide" in their type are left out of the check of the text, though they
        // do count for `over100`.
        if (!v.typeheen.contains(QLatin1String("vide"))) {
            EXPECT_EQ(v.currTekst, v.naam + QLatin1Char('(') + QString::number(most) + QLatin1Char(')'));
        }
    }
    // Makes sure the building has at least one connection above the limit the action is named
    // after.
    EXPECT_GT(over100, 0);
}

// ---- The issue list --------------------------------------------------------

TEST_F(ResultsWindowTest, ClickingAnIssueShowsItsScenarioAndStepAndADoubleClickFramesIt)
{
    openAndCompute(write_building(folder, "vol.rvl", crowded_building()));
    int row = -1;
    // Row k of the list belongs to issue k + 1. The issue looked for has a fire, a time of at
    // least 60 (step 2 or later) and a second area other than the burning one, so the click must
    // change the scenario and the step, and selecting the burning area would fail.
    for (int k = 0; k < issueList()->count() && row < 0; ++k) {
        const Tfout& f = model().fouten[k + 1];
        if (f.brandindex > 0 && f.tijd >= 60 && f.o2 > 0 && f.o2 != f.brandindex)
            row = k;
    }
    ASSERT_GE(row, 0) << lines().join(QLatin1Char('\n')).toStdString();
    const Tfout issue = model().fouten[row + 1];
    const Tgebied& area = model().gebieden[issue.o2];

    clickLine(row);
    EXPECT_EQ(scenarios()->currentText(), model().gebieden[issue.brandindex].naam);
    EXPECT_EQ(model().brandindex, issue.brandindex);
    // Issue times are multiples of the step of 30: a time of 90 belongs to step 3.
    EXPECT_EQ(slider()->value(), issue.tijd / 30);
    // The outline of the area and its text are separate entities, and both must be selected.
    EXPECT_EQ(selection(), (std::set<PXHANDLE>{entity_by_id(window.drawing(), area.id),
                                               entity_by_id(window.drawing(), area.textid)}));
    EXPECT_EQ(window.statusText(), issueList()->item(row)->text());
    EXPECT_EQ(window.propertyPanel()->tabs()->currentWidget(), window.issuePage());

    doubleClickLine(row);
    const PXHANDLE view = pxPropGetHandle(window.drawing(), PX_PROP_DRW_VIEW);
    // The centre of the view is the midpoint of its edges: with edges at 10 and 30 it is 20. It
    // must fall on the point stored with the area.
    const double cx = (pxPropGetFloat(view, PX_PROP_VIEW_X0) + pxPropGetFloat(view, PX_PROP_VIEW_X1)) / 2;
    const double cy = (pxPropGetFloat(view, PX_PROP_VIEW_Y0) + pxPropGetFloat(view, PX_PROP_VIEW_Y1)) / 2;
    EXPECT_NEAR(cx, area.px_x, 1e-6);
    EXPECT_NEAR(cy, area.px_y, 1e-6);
    EXPECT_EQ(progressText(), "Fout geselecteerd");
    EXPECT_EQ(slider()->value(), issue.tijd / 30);
}

TEST_F(ResultsWindowTest, CtrlCCopiesTheListWithACarriageReturnBeforeEveryLine)
{
    openAndCompute(write_building(folder, "vol.rvl", crowded_building()));
    // Two lines or more, so that the separator between lines is tested too. Lines A and B are
    // copied as a carriage return, A, a carriage return and B.
    ASSERT_GT(issueList()->count(), 1);
    issueList()->setFocus();
    QTest::keyClick(issueList(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QLatin1Char('\r') + lines().join(QLatin1Char('\r')));
    EXPECT_EQ(window.statusText(), "foutmeldingen naar klembord gecopieerd!!!!");
}

TEST_F(ResultsWindowTest, SearchingByNameListsTheHitsAndAClickSelectsOneWithoutFireAtTheFirstStep)
{
    openAndCompute(example("kantoor4.rvl"));
    // Leaves the first scenario on purpose; otherwise the return to it after the click would prove
    // nothing.
    key(Qt::Key_W);
    ASSERT_NE(scenarios()->currentIndex(), 0);

    // Qt delivers a shortcut only to the active window, so Ctrl+F needs the window to be made
    // active first.
    QApplication::setActiveWindow(&window);
    QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
    auto* field = child<QLineEdit>("ed_find");
    ASSERT_TRUE(field->isVisible());
    // Typed in capitals while the area is called "gang 1": the search ignores case.
    QTest::keyClicks(field, QStringLiteral("GANG 1"));
    ASSERT_EQ(lines(), QStringList{QStringLiteral("gang 1 gebied")});

    clickLine(0);
    const Tgebied& corridor = model().gebieden[areaNamed(QStringLiteral("gang 1"))];
    EXPECT_EQ(selection(), (std::set<PXHANDLE>{entity_by_id(window.drawing(), corridor.id),
                                               entity_by_id(window.drawing(), corridor.textid)}));
    EXPECT_EQ(scenarios()->currentIndex(), 0);
    EXPECT_EQ(slider()->value(), 0);

    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(field->isVisible());
    EXPECT_EQ(window.propertyPanel()->tabs()->currentIndex(), 0);
}

TEST_F(ResultsWindowTest, TheIssueListAndTheResultsEqualTheCommandLineForEveryExampleAndGeneratedBuilding)
{
    // The generated shapes differ in height, stairwells and crowding, so the two programs are
    // compared on more than the supplied examples.
    GebouwVorm small;
    small.bouwlagen = 3;
    small.trappenhuizen = 1;
    small.kamers = 4;
    GebouwVorm tall;
    tall.bouwlagen = 12;
    tall.kamers = 8;
    tall.personen_per_kamer = 25;
    tall.zaal = false;
    const QStringList projects{example("kantoor.rvl"),
                               example("kantoor4.rvl"),
                               example("school.rvl"),
                               example("toren12.rvl"),
                               write_building(folder, "klein.rvl", small),
                               write_building(folder, "vol.rvl", crowded_building()),
                               write_building(folder, "hoog.rvl", tall)};
    int withIssues = 0;
    for (const QString& project : projects) {
        openAndCompute(project);
        // The same results file is used for each project and overwritten; command_line_run reads
        // it before the next round starts.
        const CommandLineRun expected = command_line_run(project, model(), folder.filePath(QStringLiteral("uit.json")));
        EXPECT_EQ(lines(), expected.lines) << project.toStdString();
        expect_same_results(model(), *scenarios(), expected.results, project);
        withIssues += !model().fouten.empty();
    }
    // At least two projects must have issues, or the comparison of the lists would mostly cover
    // the text for a building without them.
    EXPECT_GE(withIssues, 2);
}

// ---- The report ------------------------------------------------------------

TEST_F(ResultsWindowTest, PrintRapportWritesTheComputedScenariosAndOpensTheViewer)
{
    openAndCompute(example("kantoor4.rvl"));
    chooser.report = folder.filePath(QStringLiteral("rapport.pdf"));
    QStringList shown;
    // Takes the place of the desktop's viewer: it notes the path and reports success, so no other
    // program is started.
    window.setDesktopOpener([&](const QUrl& pdf) {
        shown << pdf.toLocalFile();
        return true;
    });
    // The dialog is modal and holds up trigger() until it is closed. The click is therefore queued
    // beforehand and runs inside the dialog's own event loop; placed after trigger() it would come
    // too late.
    QTimer::singleShot(0, &window, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    });
    action(QStringLiteral("Print rapport (pdf)"))->trigger();

    EXPECT_EQ(shown, QStringList{chooser.report});
    // The "-" makes pdftotext write to standard output, where the text of the report can be
    // searched.
    const ProcessRun text = run_process(QStringLiteral("pdftotext"), {chooser.report, QStringLiteral("-")});
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    EXPECT_TRUE(text.out.contains(QStringLiteral("SCENARIO: Ontruiming zonder brand")));
    EXPECT_EQ(model().brandindex, 0);
}

} // namespace
