/*
 * Checks the printing of a report from the options dialog to the PDF on disk, along with the
 * dialog and the file naming on their own. The printing tests work on a computed example project:
 * a script operates the dialog, a file chooser with a fixed answer supplies the name, a scripted
 * reporter answers questions and collects messages, and a callback records which PDF would be
 * viewed. The dialog belongs to the fixture, so its choices carry over between two prints in one
 * test. Scripts are registered before the call that opens the dialog and must close it themselves.
 */
#include "workspace/report_printing.h"

#include "calculation/scenario_driver.h"
#include "model/open_project.h"
#include "support/modal_dialog.h"
#include "support/scripted_reporter.h"
#include "workspace/report_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <ostream>
#include <set>

using namespace ravelin;

namespace {

// RAVELIN_EXAMPLES must expand to a string literal, since it is joined to the file name by literal
// concatenation. The base name returns in the tests as the proposed report name kantoor4.pdf.
const QString kProject = QStringLiteral(RAVELIN_EXAMPLES "/kantoor4.rvl");
const QString kOverschrijven = QStringLiteral("Bestand overschrijven ?");

// The project computed as "Alle scenarios" computes it, once for all tests.
struct ComputedProject {
    Model model;
    ReportCalculation calculation;
};

// Gives null when the project cannot be opened. SetUp() turns that into a failure of each test, so
// no test body sees a null project.
std::unique_ptr<ComputedProject> compute_project()
{
    auto project = std::make_unique<ComputedProject>();
    ScriptedReporter reporter = quiet_reporter();
    if (!open_project(project->model, kProject, reporter).ok)
        return nullptr;
    // The order is fixed: opening fills the model, the context works on that model, and the report
    // data is taken from the context after the calculation.
    CalcContext ctx(project->model, reporter);
    const CalculationOutcome outcome = bereken(ctx, kAlleScenarios);
    project->calculation = report_calculation(ctx, outcome);
    return project;
}

// Gives one file name and remembers what the program proposed.
class GivenName final : public ReportFileChooser {
public:
    explicit GivenName(QString name) : name_(std::move(name)) {}
    QString reportToSave(const QString& folder, const QString& proposedName) override
    {
        // Counting the calls lets a test show that no file name was asked for, as after Cancel.
        ++asked;
        // The parameter hides the member of the same name, so this-> is required here.
        this->folder = folder;
        proposed = proposedName;
        return name_;
    }
    int asked = 0;
    QString folder;
    QString proposed;

private:
    QString name_;
};

template <class Widget>
Widget* control(QWidget& dialog, const char* name)
{
    return dialog.findChild<Widget*>(QLatin1String(name));
}

void click(QWidget& dialog, const char* button)
{
    QTest::mouseClick(control<QPushButton>(dialog, button), Qt::LeftButton);
}

// A click on the box of a check box, wherever its caption ends.
void click_check_box(QWidget& dialog, const char* name)
{
    QCheckBox* box = control<QCheckBox>(dialog, name);
    // The middle of the widget, where a click goes by default, may lie outside the part that
    // reacts to the mouse. The indicator at the left edge does react.
    const int indicator = box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(indicator / 2 + 1, box->height() / 2));
}

QListWidget& scenario_list(QWidget& dialog)
{
    return *control<QListWidget>(dialog, "keuzelijst");
}

// A click on the check box of one scenario in the list.
void click_scenario(QWidget& dialog, int row)
{
    QListWidget& list = scenario_list(dialog);
    QListWidgetItem* item = list.item(row);
    // A row outside the visible part has no place in the viewport to click on, so it is scrolled
    // into view before its rectangle is read.
    list.scrollToItem(item);
    // The position of the check indicator is asked from the style, which needs the same facts the
    // view uses when drawing a row: its rectangle, that it has an indicator and text, and the text
    // itself. Clicking elsewhere on the row would select it without changing its check mark.
    QStyleOptionViewItem option;
    option.initFrom(list.viewport());
    option.rect = list.visualItemRect(item);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = item->text();
    option.checkState = item->checkState();
    const QRect box = list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &list);
    // The rectangle is in viewport coordinates, so the click must go to the viewport and not to
    // the list widget.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
}

// Reads the check marks from the widgets while the dialog is open; chosen_states() reads the same
// choices from the options it returns.
std::vector<bool> check_states(QWidget& dialog)
{
    QListWidget& list = scenario_list(dialog);
    std::vector<bool> states;
    for (int i = 0; i < list.count(); ++i)
        states.push_back(list.item(i)->checkState() == Qt::Checked);
    return states;
}

std::vector<bool> chosen_states(const ReportOptions& options)
{
    std::vector<bool> states;
    for (const ScenarioKeuze& keuze : options.keuzelijst)
        states.push_back(keuze.gekozen);
    return states;
}

// OK without the figure pages, which only make the file slower to write.
void ok_without_figures(ReportDialog& dialog)
{
    // A click toggles, so this relies on the box being checked at opening. The dialog remembers
    // its choices, so a second use on the same dialog would switch the figures on again; the tests
    // using it print once.
    click_check_box(dialog, "cb_figuur");
    click(dialog, "Button1");
}

QStringList scenario_names(int count)
{
    QStringList names{QStringLiteral("Ontruiming zonder brand")};
    for (int i = 1; i < count; ++i)
        names << QStringLiteral("G%1").arg(i);
    // The list starts with one name, so a count of 0 has to be cut back to an empty list here. A
    // count of 3 gives the scenario without fire, G1 and G2.
    return names.mid(0, count);
}

QString pdf_text(const QString& pdf)
{
    QProcess process;
    // Needs pdftotext on the search path; the last "-" sends the text to standard output. If the
    // program cannot start the result is an empty string, and the tests then miss the tables they
    // expect.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // -1 means waiting without a time limit.
    process.waitForFinished(-1);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Whether the report holds the result table of this scenario.
bool has_result_table(const QString& text, const QString& scenario)
{
    const QString header = scenario.contains(QLatin1String("zonder brand"))
        ? QStringLiteral("SCENARIO: Ontruiming zonder brand")
        : QStringLiteral("SCENARIO: Brand in gebied ") + scenario;
    // The name must be followed by white space or the end of a line; otherwise a search for G1
    // would also succeed on the header of G10. Escaping keeps characters in a name from acting as
    // pattern signs.
    const QRegularExpression line(QRegularExpression::escape(header) + QStringLiteral("(\\s|$)"),
                                  QRegularExpression::MultilineOption);
    return line.match(text).hasMatch();
}

class ReportPrinting : public ::testing::Test {
protected:
    // googletest calls this once per test suite. OverwritingReport inherits it and forms a suite
    // of its own, so the project is computed again for that one.
    static void SetUpTestSuite() { project = compute_project(); }
    static void TearDownTestSuite() { project.reset(); }

    void SetUp() override
    {
        // The order matters, as the next check dereferences the project. A fatal failure in
        // SetUp() makes googletest skip the test body.
        ASSERT_NE(project, nullptr);
        // The tests click rows up to index 5, which takes at least six scenarios.
        ASSERT_GE(project->calculation.scenarios.size(), 6);
        ASSERT_TRUE(folder.isValid());
    }

    // Prints through the dialog, with `user` working on it, into `chosen`.
    QString print(const QString& chosen, std::function<void(ReportDialog&)> user,
                  const QString& projectFile = kProject)
    {
        // A new chooser for each print means that asked, folder and proposed describe the latest
        // print only.
        chooser = std::make_unique<GivenName>(chosen);
        // Takes the place of starting a viewer: it records the path and reports success or failure
        // as viewerStarts says.
        ReportPrinter printer(dialog, *chooser, reporter, [this](const QString& pdf) {
            viewed << pdf;
            return viewerStarts;
        });
        // Has to come before print(), which opens the dialog and returns only after the script has
        // closed it. The result is the path written, or an empty string when there is no report.
        when_shown(dialog, std::move(user));
        const PrintJob job{project->model, project->calculation, display, projectFile};
        return printer.print(job);
    }

    QString inFolder(const QString& name) const { return folder.filePath(name); }

    static std::unique_ptr<ComputedProject> project;
    QTemporaryDir folder;
    ReportDialog dialog;
    DisplaySettings display;
    ScriptedReporter reporter;
    std::unique_ptr<GivenName> chooser;
    QStringList viewed;
    bool viewerStarts = true;
};

std::unique_ptr<ComputedProject> ReportPrinting::project;

TEST_F(ReportPrinting, APrintedReportHoldsTheResultTablesOfExactlyTheCheckedScenarios)
{
    // Rows in the dialog and entries in calculation.scenarios share the same index, so these
    // numbers serve both for clicking and for the check of the text.
    const std::set<int> unchecked{0, 2, 5};
    bool panelHidden = false;
    const QString written = print(inFolder(QStringLiteral("rapport")), [&](ReportDialog& shown) {
        click_check_box(shown, "cb_figuur");
        // Kept in a variable while the dialog is open and checked afterwards. Unchecking the
        // figures hides the panel with the figure options.
        panelHidden = control<QWidget>(shown, "Panel1")->isHidden();
        for (int row : unchecked)
            click_scenario(shown, row);
        click(shown, "Button1");
    });

    EXPECT_TRUE(panelHidden);
    ASSERT_EQ(written, inFolder(QStringLiteral("rapport.pdf")));
    EXPECT_EQ(chooser->folder, QFileInfo(kProject).absolutePath());
    EXPECT_EQ(chooser->proposed, QStringLiteral("kantoor4.pdf"));
    EXPECT_EQ(viewed, QStringList{written});
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join(QLatin1Char('\n')).toStdString();
    const QString text = pdf_text(written);
    // Both directions are checked: a table must be there for a checked scenario and absent for an
    // unchecked one.
    const QStringList& scenarios = project->calculation.scenarios;
    for (int i = 0; i < scenarios.size(); ++i)
        EXPECT_EQ(has_result_table(text, scenarios[i]), !unchecked.contains(i)) << scenarios[i].toStdString();
}

TEST_F(ReportPrinting, TheNextPrintShowsTheChoicesOfTheLastClosingEvenAfterCancel)
{
    const auto firstUser = [](ReportDialog& shown) {
        click_check_box(shown, "cb_invoer");
        click_scenario(shown, 1);
        click_scenario(shown, 3);
        // Closes with Cancel after three changes, so the second opening shows whether cancelled
        // choices are kept.
        click(shown, "Button2");
    };
    EXPECT_TRUE(print(inFolder(QStringLiteral("rapport.pdf")), firstUser).isEmpty());

    std::vector<bool> states;
    // Starts as true, so the false expected below can come only from the second script having read
    // the box.
    bool invoer = true;
    EXPECT_TRUE(print(inFolder(QStringLiteral("rapport.pdf")), [&](ReportDialog& shown) {
        states = check_states(shown);
        invoer = control<QCheckBox>(shown, "cb_invoer")->isChecked();
        click(shown, "Button2");
    }).isEmpty());

    std::vector<bool> expected(static_cast<std::size_t>(project->calculation.scenarios.size()), true);
    expected[1] = expected[3] = false;
    EXPECT_EQ(states, expected);
    EXPECT_FALSE(invoer);
    // Covers the second print, as each print gets its own chooser. For the first one the empty
    // result is checked above.
    EXPECT_EQ(chooser->asked, 0);
    EXPECT_FALSE(QFileInfo::exists(inFolder(QStringLiteral("rapport.pdf"))));
}

struct OverwriteCase {
    const char* chosen; // the report is "rapport.pdf" whatever the extension chosen
    Answer answer;
    bool rewritten;
};

// googletest finds this by argument-dependent lookup and uses it to describe a case, so it must
// stay in the namespace of the type. Without it the parameter would be printed as raw bytes.
void PrintTo(const OverwriteCase& c, std::ostream* out)
{
    *out << c.chosen << (c.rewritten ? " rewritten" : " kept");
}

class OverwritingReport : public ReportPrinting, public ::testing::WithParamInterface<OverwriteCase> {};

TEST_P(OverwritingReport, AnExistingReportIsWrittenOnlyAfterYes)
{
    const QString existing = inFolder(QStringLiteral("rapport.pdf"));
    {
        // The inner block closes the file, which also flushes its buffered content, before the
        // printer looks at it.
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("vorig rapport");
    }
    // Must be set before printing, because the question comes up inside print().
    reporter.answers = {GetParam().answer};

    const QString written = print(inFolder(QString::fromUtf8(GetParam().chosen)), ok_without_figures);

    // One question exactly, whichever way it is answered.
    EXPECT_EQ(reporter.questions, QStringList{kOverschrijven});
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    if (GetParam().rewritten) {
        EXPECT_EQ(written, existing);
        EXPECT_TRUE(content.startsWith("%PDF"));
        EXPECT_EQ(viewed, QStringList{existing});
    } else {
        EXPECT_TRUE(written.isEmpty());
        EXPECT_EQ(content, QByteArray("vorig rapport"));
        EXPECT_TRUE(viewed.isEmpty());
    }
}

// Yes is the one answer that replaces the file; No and Cancel both keep it. In the last case no
// rapport.txt exists, so the question can only come from looking for rapport.pdf, the name after
// the extension is replaced.
INSTANTIATE_TEST_SUITE_P(Answers, OverwritingReport,
                         ::testing::Values(OverwriteCase{"rapport.pdf", Answer::Yes, true},
                                           OverwriteCase{"rapport.pdf", Answer::Cancel, false},
                                           OverwriteCase{"rapport.pdf", Answer::No, false},
                                           OverwriteCase{"rapport.txt", Answer::Cancel, false}));

TEST_F(ReportPrinting, AnUnsavedProjectGetsNoProposedNameAndAFolderWithADotKeepsItsName)
{
    // The dot sits in the folder name. Taking the last dot of the whole path for the start of an
    // extension would turn map.v2/verslag into map.pdf.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("map.v2")));
    const QString written = print(inFolder(QStringLiteral("map.v2/verslag")), ok_without_figures, QString());

    EXPECT_TRUE(chooser->folder.isEmpty());
    EXPECT_TRUE(chooser->proposed.isEmpty());
    EXPECT_EQ(written, inFolder(QStringLiteral("map.v2/verslag.pdf")));
    EXPECT_TRUE(QFileInfo::exists(written));
}

TEST_F(ReportPrinting, AViewerThatCannotStartGivesAMessageAndTheReportStays)
{
    // The report is written before the viewer is tried, so a failing viewer costs a message but
    // neither the file nor the returned path.
    viewerStarts = false;
    const QString written = print(inFolder(QStringLiteral("rapport.pdf")), ok_without_figures);

    EXPECT_EQ(written, inFolder(QStringLiteral("rapport.pdf")));
    EXPECT_TRUE(QFileInfo::exists(written));
    EXPECT_EQ(reporter.messages, QStringList{QStringLiteral("Het rapport is opgeslagen als ") + written +
                                             QStringLiteral(", maar er is geen programma gevonden om het te openen.")});
}

TEST_F(ReportPrinting, AReportThatCannotBeWrittenGivesAMessageAndNoViewer)
{
    // The folder "geen map" is never created, so the file cannot be opened for writing. The
    // message then carries the reason, and the viewer is not called.
    const QString unreachable = inFolder(QStringLiteral("geen map/rapport.pdf"));
    const QString written = print(unreachable, ok_without_figures);

    EXPECT_TRUE(written.isEmpty());
    EXPECT_TRUE(viewed.isEmpty());
    EXPECT_EQ(reporter.messages, QStringList{QStringLiteral("Het rapport kon niet worden opgeslagen als ") + unreachable
                                             + QStringLiteral(".\nreden: map bestaat niet")});
}

// computed is the number of scenario names passed to choose(), listed the number that should
// appear. They differ when the results are not valid: 3 names then give an empty list.
struct ListCase {
    const char* name;
    bool resultsValid;
    int computed;
    int listed;
    bool lt100;
};

void PrintTo(const ListCase& c, std::ostream* out)
{
    *out << c.name;
}

class ScenarioList : public ::testing::TestWithParam<ListCase> {};

TEST_P(ScenarioList, TheListAndTheHundredPersonsFigureFollowTheComputedScenarios)
{
    ReportDialog dialog;
    // -1 is a count no list can have, so it would show that the script did not run.
    int listed = -1;
    bool lt100Enabled = true;
    when_shown(dialog, [&](ReportDialog& shown) {
        listed = scenario_list(shown).count();
        lt100Enabled = control<QCheckBox>(shown, "cb_LT100")->isEnabled();
        click(shown, "Button1");
    });
    const std::optional<ReportOptions> options = dialog.choose(scenario_names(GetParam().computed), GetParam().resultsValid);

    ASSERT_TRUE(options.has_value());
    EXPECT_EQ(listed, GetParam().listed);
    EXPECT_EQ(static_cast<int>(options->keuzelijst.size()), GetParam().listed);
    EXPECT_EQ(lt100Enabled, GetParam().lt100);
    EXPECT_EQ(options->lt100, GetParam().lt100);
}

// The paniekbeslag figure needs valid results and at least two scenarios: one scenario is listed
// but leaves its box disabled and the option false.
INSTANTIATE_TEST_SUITE_P(Cases, ScenarioList,
                         ::testing::Values(ListCase{"ResultsNotValid", false, 3, 0, false},
                                           ListCase{"OneScenario", true, 1, 1, false},
                                           ListCase{"TwoScenarios", true, 2, 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// uncheckedFirst holds the rows to switch off before Button3 is pressed, counted from 0; rows not
// named stay checked.
struct ToggleCase {
    const char* name;
    int computed;
    std::vector<int> uncheckedFirst;
    std::vector<bool> after;
};

void PrintTo(const ToggleCase& c, std::ostream* out)
{
    *out << c.name;
}

class SelectAllOrNone : public ::testing::TestWithParam<ToggleCase> {};

TEST_P(SelectAllOrNone, EveryScenarioTakesTheOppositeOfTheReferenceScenario)
{
    ReportDialog dialog;
    when_shown(dialog, [&](ReportDialog& shown) {
        for (int row : GetParam().uncheckedFirst)
            click_scenario(shown, row);
        // The second scenario decides, or the only one if there is just one. All rows take the
        // opposite of its state, whatever their own was.
        click(shown, "Button3");
        click(shown, "Button1");
    });
    const std::optional<ReportOptions> options = dialog.choose(scenario_names(GetParam().computed), true);

    ASSERT_TRUE(options.has_value());
    EXPECT_EQ(chosen_states(*options), GetParam().after);
}

// The first two cases set the second row against the others, so neither the first row nor a
// majority could give the same results. With no scenarios the button leaves an empty list.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectAllOrNone,
    ::testing::Values(ToggleCase{"SecondUncheckedChecksAll", 3, {1}, {true, true, true}},
                      ToggleCase{"SecondCheckedUnchecksAll", 3, {0, 2}, {false, false, false}},
                      ToggleCase{"OnlyScenarioChecked", 1, {}, {false}},
                      ToggleCase{"OnlyScenarioUnchecked", 1, {0}, {true}},
                      ToggleCase{"NoScenarios", 0, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ControlCase {
    const char* objectName;
    const char* caption;
    bool checked;
    bool enabled;
};

TEST(ReportDialogControls, EachCheckBoxHasItsCaptionAndDefault)
{
    const ControlCase cases[] = {
        {"CheckBox1", "Hoofdpagina", true, false},
        {"cb_invoer", "Invoer gegevens", true, true},
        {"cb_scenarios", "Rekenresultaten", true, true},
        {"cb_figuur", "Figuren rekenmodel", true, true},
        {"cbAnnotaties", "Model gegevens in extra figuur", true, true},
        {"cbPlattegronden", "Plattegronden (bitmaps)", true, true},
        {"cb_LT100", "Figuur hulpmiddel paniekbeslag", true, true},
        {"cb_viewinstelling", "Gebruik instellingen tekenscherm", false, true},
    };
    // The dialog is not shown here, so these are the states right after construction. That is why
    // cb_LT100 is enabled: choose() sets it later from the scenarios it receives.
    ReportDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("printformulier"));
    EXPECT_TRUE(dialog.isModal());
    for (const ControlCase& c : cases) {
        // Adds the object name to a failure inside the loop, which would otherwise not tell which
        // box it was about.
        SCOPED_TRACE(c.objectName);
        const QCheckBox* box = control<QCheckBox>(dialog, c.objectName);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(box->accessibleName(), QString::fromUtf8(c.caption));
        EXPECT_EQ(box->isChecked(), c.checked);
        EXPECT_EQ(box->isEnabled(), c.enabled);
    }
    EXPECT_TRUE(control<QPushButton>(dialog, "Button1")->isDefault());
    // As a child of Panel1 this box disappears together with it when the figures are switched off.
    EXPECT_EQ(control<QCheckBox>(dialog, "cb_viewinstelling")->parentWidget(), control<QWidget>(dialog, "Panel1"));
}

struct FileNameCase {
    const char* chosen;
    const char* written;
};

void PrintTo(const FileNameCase& c, std::ostream* out)
{
    *out << c.chosen;
}

class ReportFileName : public ::testing::TestWithParam<FileNameCase> {};

TEST_P(ReportFileName, TheChosenNameGetsThePdfExtensionInItsFilePart)
{
    EXPECT_EQ(report_file_name(QString::fromUtf8(GetParam().chosen)), QString::fromUtf8(GetParam().written));
}

// Just the last extension of the file part is replaced: r.v1.pdf keeps its .v1, a bare dot at the
// end does not become two, and the dot in the folder p.v2 is left alone.
INSTANTIATE_TEST_SUITE_P(Names, ReportFileName,
                         ::testing::Values(FileNameCase{"/p/rapport.pdf", "/p/rapport.pdf"},
                                           FileNameCase{"/p/rapport.txt", "/p/rapport.pdf"},
                                           FileNameCase{"/p/rapport", "/p/rapport.pdf"},
                                           FileNameCase{"/p/rapport.", "/p/rapport.pdf"},
                                           FileNameCase{"/p/r.v1.pdf", "/p/r.v1.pdf"},
                                           FileNameCase{"/p.v2/rapport", "/p.v2/rapport.pdf"}));

TEST(ReportSaveDialog, ProposesTheNameBesideTheProjectAndAddsThePdfExtension)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    DialogReportFileChooser chooser(nullptr);
    QString title;
    QStringList filters;
    QString proposed;
    // reportToSave() blocks in the dialog's own event loop, so the work on it is queued beforehand
    // and runs once that loop handles events.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // Leaving early avoids using a null dialog when something else, or nothing, is the active
        // modal widget.
        if (dialog == nullptr) {
            ADD_FAILURE() << "no save dialog";
            return;
        }
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        // fileNameEdit is the name Qt gives the input line in its own file dialog. A native
        // platform dialog has no such child, so this depends on the chooser using the Qt one.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        proposed = name->text();
        // Typed without an extension on purpose; the returned path must end in verslag.pdf.
        name->setText(QStringLiteral("verslag"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    const QString chosen = chooser.reportToSave(folder.path(), QStringLiteral("kantoor4.pdf"));

    EXPECT_EQ(title, QStringLiteral("Printen naar bestand (pdf)"));
    EXPECT_EQ(filters, QStringList{QStringLiteral("Uitvoer bestanden (*.pdf)")});
    EXPECT_EQ(proposed, QStringLiteral("kantoor4.pdf"));
    EXPECT_EQ(chosen, folder.filePath(QStringLiteral("verslag.pdf")));
}

} // namespace
