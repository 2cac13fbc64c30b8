/*
 * Runs the ravelin-calc program as a child process and checks its exit status, its two output
 * streams and the files it writes. The input is either an example project or a small model built
 * in memory, written with `write_inputfile` to a temporary folder and handed over by path. The
 * statuses expected are 0 for a run without issues, 1 when the calculation or the checks find
 * some, 2 for unusable input or arguments, 3 for output that cannot be written and 4 after an
 * interrupt. Results are looked for on standard output, messages on standard error. Reports are
 * read back with pdftotext and qpdf, which must be installed.
 */
#include "calculation/generated_buildings.h"
#include "model/area_geometry.h"
#include "model/display_settings_file.h"
#include "model/new_records.h"
#include "model/project_file.h"
#include "model/value_domains.h"
#include "support/address_sanitizer.h"
#include "support/process_run.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using namespace ravelin;

using CalcRun = ProcessRun;

// Runs the tool with `configuration` as the per-user configuration folder;
// without one it gets an empty folder, so no settings of the user's count.
CalcRun ravelin_calc(const QStringList& arguments, const QString& configuration = QString(), const QByteArray& input = {},
                     const ChildLimits& limits = {})
{
    // Lives until the function returns, so the folder still exists while the child runs and is
    // removed after its results are in.
    const QTemporaryDir empty;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The rest of the test's own environment is passed on; this one variable is replaced, because
    // it decides where per-user settings are looked for.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configuration.isEmpty() ? empty.path() : configuration);
    return run_process(QStringLiteral(RAVELIN_CALC), arguments, input, limits, environment);
}

// RAVELIN_EXAMPLES has to be defined as a string literal: it is joined to the file name at compile
// time.
const QString kExample = QStringLiteral(RAVELIN_EXAMPLES "/kantoor.rvl");

TEST(RavelinCalc, PrintsTheModelSummaryThenTheIssuesOfTheCalculation)
{
    const CalcRun run = ravelin_calc({kExample});
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    // The whole output is compared, so the layout counts too: a tab, then the number right-aligned
    // in four positions, as in "   3" and " 105".
    EXPECT_EQ(run.out, QStringLiteral("Aantal gebieden  : \t   3\n"
                                      "Aantal trapdelen : \t   1\n"
                                      "Aantal uitgangen : \t   2\n"
                                      "Aantal deuren    : \t   3\n"
                                      "..........\n"
                                      "Personen totaal  : \t 105\n"
                                      "1: Trap gebied T4 is niet verbonden met een andere verdieping  (tijd: 00'00 )\n"));
    EXPECT_TRUE(run.err.isEmpty());
}

TEST(RavelinCalc, SavesAnUnchangedProjectWithTheSameBytes)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("kopie.rvl"));
    const CalcRun run = ravelin_calc({kExample, QStringLiteral("--save"), out});
    // The same example ends with status 1 when it is calculated; with --save its stair issue does
    // not count, so a successful save gives 0.
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(file_bytes(out), file_bytes(kExample));
}

TEST(RavelinCalc, SavesThe2018FormatThatReadsBack)
{
    QTemporaryDir dir;
    const QString old = dir.filePath(QStringLiteral("oud.rvl"));
    // An ASSERT, because everything after it reads the file this run has to produce.
    ASSERT_EQ(ravelin_calc({kExample, QStringLiteral("--save"), old, QStringLiteral("--format"),
                            QStringLiteral("2018")}).exitCode, 0);
    // The version line comes first in the file and ends in a carriage return and a line feed, so a
    // change of line ends fails here as well.
    EXPECT_TRUE(file_bytes(old).startsWith("versie:X3.4\r\n"));
    const CalcRun back = ravelin_calc({old});
    EXPECT_EQ(back.exitCode, 1); // the calculation finds the example's issue
    EXPECT_TRUE(back.err.isEmpty()) << back.err.toStdString();
    EXPECT_TRUE(back.out.contains(QStringLiteral("Personen totaal  : \t 105")));
}

TEST(RavelinCalc, ReportsReaderMessagesOnStandardError)
{
    QTemporaryDir dir;
    QByteArray damaged = file_bytes(kExample);
    // Turns 60 persons into 61 and leaves the checksum in the file as it was. The neighbouring
    // lines are part of the pattern so that this 60 is the one found; if nothing matched, the file
    // would stay sound and the expectations below would fail.
    damaged.replace("\r\n101\r\n1\r\n60\r\n", "\r\n101\r\n1\r\n61\r\n"); // persons of area 1
    const QString path = dir.filePath(QStringLiteral("crc.rvl"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(damaged);
    // Closing writes out what QFile still buffers; the child would otherwise read an incomplete
    // file.
    file.close();
    const CalcRun run = ravelin_calc({path});
    // A wrong checksum is reported but does not stop the run: the status is that of the undamaged
    // example, and the total rises from 105 to 106 with the changed area.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, QStringLiteral("melding: foutje gevonden: CRC\n"));
    EXPECT_TRUE(run.out.contains(QStringLiteral("Personen totaal  : \t 106")));
}

TEST(RavelinCalc, FailsWithStatus2OnAnUnreadableFileOrWrongArguments)
{
    QTemporaryDir dir;
    const CalcRun missing = ravelin_calc({dir.filePath(QStringLiteral("weg.rvl"))});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.err, QStringLiteral("melding: openen van het bestand is mislukt; waarschijnlijk geen "
                                          "rechten of bestand in gebruik..\n"));
    EXPECT_TRUE(missing.out.isEmpty());

    // In turn: no arguments, an option without its value, an unknown option, and --format without
    // the --save it belongs to.
    for (const QStringList& wrong : {QStringList{}, QStringList{kExample, QStringLiteral("--save")},
                                     QStringList{kExample, QStringLiteral("--frobnicate")},
                                     QStringList{kExample, QStringLiteral("--format"), QStringLiteral("2018")}}) {
        const CalcRun run = ravelin_calc(wrong);
        EXPECT_EQ(run.exitCode, 2) << wrong.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("Usage: ravelin-calc")));
    }
}

TEST(RavelinCalc, HelpPrintsTheUsage)
{
    const CalcRun run = ravelin_calc({QStringLiteral("--help")});
    EXPECT_EQ(run.exitCode, 0);
    // Usage that was asked for goes to standard output with status 0; after wrong arguments the
    // same text is expected on standard error with status 2.
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("Usage: ravelin-calc PROJECT.rvl")));
}

// Stands in where `write_inputfile` wants a reporter: messages are dropped and questions are
// answered with No, so the callers judge success by the return value.
class SilentReporter final : public Reporter {
public:
    void message(const QString&) override {}
    Answer ask(const QString&, bool) override { return Answer::No; }
};

// Adds a 10 by 10 rectangle centred on (x, 5). Rooms at x = 5 and x = 15 therefore cover 0 to 10
// and 10 to 20 and share the wall at x = 10.
void add_room(Model& model, const QString& naam, double x, int personen)
{
    Tgebied g = new_gebied(kind::gebied);
    g.naam = naam;
    g.pxtype = QStringLiteral("rect");
    g.px_x = x;
    g.px_y = 5;
    g.px_breed = 10;
    g.px_hoog = 10;
    g.personen = personen;
    // Comes after the centre and the size are filled in, since the record is all it has to work
    // from.
    set_rect_corners(g);
    model.gebieden[model.gebieden.add(g)].index = model.gebieden.count();
}

// Adds a horizontal connection at y = 5 from x0 to x1, with the same type in both directions. No
// area is passed in, so the position of the two ends is what tells which areas it joins.
void add_line(Model& model, const QString& naam, double x0, double x1, bool uitgang, const QString& type = kTypeDeur)
{
    TVerbinding v = new_verbinding(uitgang);
    v.naam = naam;
    v.px_X0 = x0;
    v.px_Y0 = 5;
    v.px_X1 = x1;
    v.px_Y1 = 5;
    v.typeheen = type;
    v.typeterug = type;
    model.verbindingen[model.verbindingen.add(v)].index = model.verbindingen.count();
}

// A hall with an exit and a room behind a door of the given type, written as a project.
QString two_room_project(const QTemporaryDir& dir, const QString& doorType = kTypeDeur)
{
    Model model;
    add_room(model, QStringLiteral("Hal"), 5, 10);
    add_room(model, QStringLiteral("Kamer"), 15, 20);
    // From 8 to 12 the line crosses the shared wall at x = 10 and joins the two rooms; v2 runs
    // from 5 to -5, across the hall's outer wall at x = 0, and ends outside.
    add_line(model, QStringLiteral("v1"), 8, 12, false, doorType);
    add_line(model, QStringLiteral("v2"), 5, -5, true);
    const QString path = dir.filePath(QStringLiteral("twee.rvl"));
    SilentReporter reporter;
    // EXPECT and not ASSERT: the ASSERT macros return without a value, which a function that
    // returns a QString cannot do.
    EXPECT_TRUE(write_inputfile(model, path, reporter));
    return path;
}

TEST(RavelinCalcCheck, PrintsTheIssueListAndFailsWhenTheChecksFindIssues)
{
    const CalcRun run = ravelin_calc({QStringLiteral("--check"), kExample});
    EXPECT_EQ(run.exitCode, 1);
    // With --check the issue list is all there is on standard output; the counts of the model
    // summary are not printed.
    EXPECT_EQ(run.out,
              QStringLiteral("1: Trap gebied T4 is niet verbonden met een andere verdieping  (tijd: 00'00 )\n"));
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
}

TEST(RavelinCalcCheck, SaysGeenBijzonderhedenForASoundModel)
{
    QTemporaryDir dir;
    const CalcRun run = ravelin_calc({QStringLiteral("--check"), two_room_project(dir), QStringLiteral("--rekenmethode"),
                                      QStringLiteral("4")});
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("Geen bijzonderheden\n"));
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
}

TEST(RavelinCalcCheck, ReportsAConnectionTypeWithoutRuleOnStandardError)
{
    QTemporaryDir dir;
    const CalcRun run = ravelin_calc({QStringLiteral("--check"), two_room_project(dir, QStringLiteral("onbekend"))});
    // The messages about the type go to standard error and do not count as issues, so the status
    // stays 0.
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString();
    // The reader reports the type first; the calculation then finds no capacity for it.
    EXPECT_TRUE(run.err.endsWith(QStringLiteral("melding: geen correct deurtype gevonden bij verbinding 1 v1 onbekend "
                                                "onbekend\n"
                                                "melding: geen deurtype gevonden bij verbinding 1 v1\n")))
        << run.err.toStdString();
}

TEST(RavelinCalcCheck, FailsThePreconditionOfAModelWithoutPersons)
{
    QTemporaryDir dir;
    Model model;
    // The hall is there and has two exits but holds 0 persons, which is what the message on
    // standard error names.
    add_room(model, QStringLiteral("Hal"), 5, 0);
    add_line(model, QStringLiteral("v1"), 5, -5, true);
    add_line(model, QStringLiteral("v2"), 6, -5, true);
    const QString path = dir.filePath(QStringLiteral("leeg.rvl"));
    SilentReporter reporter;
    ASSERT_TRUE(write_inputfile(model, path, reporter));
    const CalcRun run = ravelin_calc({QStringLiteral("--check"), path});
    EXPECT_EQ(run.exitCode, 1);
    // The failed precondition shows up twice: as a numbered issue on standard output, which gives
    // status 1, and as a message on standard error.
    EXPECT_EQ(run.out, QStringLiteral("1: Te weinig gebieden, verbindingen of personen aanwezig (tijd: 00'00 )\n"));
    EXPECT_EQ(run.err, QStringLiteral("melding: Geen personen aanwezig in model: berekening afgebroken!\n"));
}

TEST(RavelinCalcCheck, RefusesAWrongRuleSetOrOptionsThatDoNotGoTogether)
{
    // The first three give --rekenmethode a number out of range, a value that is no number, and no
    // value. The others are --rekenmethode together with --save, --json without a file name, and
    // --check combined with --scenario or with --save.
    for (const QStringList& wrong :
         {QStringList{QStringLiteral("--check"), kExample, QStringLiteral("--rekenmethode"), QStringLiteral("6")},
          QStringList{QStringLiteral("--check"), kExample, QStringLiteral("--rekenmethode"), QStringLiteral("x")},
          QStringList{QStringLiteral("--check"), kExample, QStringLiteral("--rekenmethode")},
          QStringList{kExample, QStringLiteral("--rekenmethode"), QStringLiteral("1"), QStringLiteral("--save"),
                      QStringLiteral("x.rvl")},
          QStringList{kExample, QStringLiteral("--json")},
          QStringList{QStringLiteral("--check"), kExample, QStringLiteral("--scenario"), QStringLiteral("all")},
          QStringList{QStringLiteral("--check"), kExample, QStringLiteral("--save"), QStringLiteral("x.rvl")}}) {
        const CalcRun run = ravelin_calc(wrong);
        EXPECT_EQ(run.exitCode, 2) << wrong.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("Usage: ravelin-calc")));
    }
}

TEST(RavelinCalcSave, FailsWithStatus3WhenTheProjectCannotBeSaved)
{
    QTemporaryDir dir;
    // The folders geen/map do not exist, so no file can be created at this path.
    const CalcRun run = ravelin_calc({kExample, QStringLiteral("--save"), dir.filePath(QStringLiteral("geen/map/uit.rvl"))});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.err.contains(kMeldingOpslaanMislukt)) << run.err.toStdString();
}

TEST(RavelinCalcRun, SaysGeenBijzonderhedenGeconstateerdWhenAllScenariosPass)
{
    QTemporaryDir dir;
    const CalcRun run = ravelin_calc({two_room_project(dir)});
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString();
    // Only the end is compared, because the counts of the model come first. The total of 30 is the
    // 10 persons of the hall and the 20 of the room.
    EXPECT_TRUE(run.out.endsWith(QStringLiteral("Personen totaal  : \t  30\n"
                                                "Berekening afgelopen\n"
                                                "\n"
                                                "Geen bijzonderheden geconstateerd\n")))
        << run.out.toStdString();
}

TEST(RavelinCalcRun, CountsARemarkAsAnIssue)
{
    QTemporaryDir dir;
    Model model;
    add_room(model, QStringLiteral("Hal"), 5, 10);
    add_room(model, QStringLiteral("Boven"), 15, 20);
    // Areas are numbered from 1, so 2 is the room added second, Boven; Hal keeps the level that
    // `new_gebied` gave it.
    model.gebieden[2].nivo = 5; // a stair of 5 m: the stair remark
    add_line(model, QStringLiteral("v1"), 8, 12, false, kTypeTrap);
    add_line(model, QStringLiteral("v2"), 5, -5, true);
    model.verbindingen[1].brandwh = QStringLiteral("geen");
    const QString path = dir.filePath(QStringLiteral("trap.rvl"));
    SilentReporter reporter;
    ASSERT_TRUE(write_inputfile(model, path, reporter));
    const CalcRun run = ravelin_calc({path});
    EXPECT_EQ(run.exitCode, 1) << run.out.toStdString();
    // The remark names the height of 5 against a bound of 4 m. The text searched for stops after
    // the 5, which leaves open how the number goes on. A line that starts with "Opm:" still makes
    // the status 1.
    EXPECT_TRUE(run.out.contains(QStringLiteral("1: Opm: Verbinding v1 overbrugt meer dan 4m (5")))
        << run.out.toStdString();
}

TEST(RavelinCalcRun, ComputesOneNamedScenarioAndRefusesAnUnknownOne)
{
    QTemporaryDir dir;
    const QString project = two_room_project(dir);
    const QString json = dir.filePath(QStringLiteral("uit.json"));
    // A scenario is chosen by the name of the area that burns in it.
    const CalcRun run = ravelin_calc({project, QStringLiteral("--scenario"), QStringLiteral("Kamer"),
                                      QStringLiteral("--json"), json});
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString();
    QFile file(json);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonArray scenarios = QJsonDocument::fromJson(file.readAll()).object()[QStringLiteral("scenarios")].toArray();
    // The same project gives three scenarios when none is named, so a single entry shows that the
    // others were left out.
    ASSERT_EQ(scenarios.size(), 1);
    EXPECT_EQ(scenarios[0].toObject()[QStringLiteral("brandgebied")].toString(), QStringLiteral("Kamer"));

    const CalcRun unknown = ravelin_calc({project, QStringLiteral("--scenario"), QStringLiteral("Zolder")});
    // A name that matches no area is treated as a wrong argument, status 2, and not as an issue of
    // the model.
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("no scenario named Zolder")));
}

TEST(RavelinCalcRun, WritesEveryScenarioWithItsStepsAndIssuesAsJson)
{
    QTemporaryDir dir;
    const QString json = dir.filePath(QStringLiteral("uit.json"));
    const CalcRun run = ravelin_calc({two_room_project(dir), QStringLiteral("--json"), json});
    ASSERT_EQ(run.exitCode, 0) << run.out.toStdString();
    QFile file(json);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    // No --rekenmethode was given, so this is the rule set used by default.
    EXPECT_EQ(root[QStringLiteral("rekenmethode")].toInt(), 0);
    EXPECT_TRUE(root[QStringLiteral("issues")].toArray().isEmpty());
    const QJsonArray scenarios = root[QStringLiteral("scenarios")].toArray();
    ASSERT_EQ(scenarios.size(), 3); // no fire, "Hal", "Kamer": combo_brand order
    const QJsonObject none = scenarios[0].toObject();
    EXPECT_EQ(none[QStringLiteral("scenario")].toString(), QStringLiteral("ontruiming zonder brand"));
    EXPECT_EQ(none[QStringLiteral("brandindex")].toInt(), 0);
    EXPECT_EQ(scenarios[1].toObject()[QStringLiteral("brandgebied")].toString(), QStringLiteral("Hal"));
    const int lastcalc = none[QStringLiteral("lastcalc")].toInt();
    EXPECT_EQ(lastcalc, 1); // 30 persons through a 55-per-step exit
    // The first entry of the areas is the outside, with index 0; the rooms of the model come after
    // it.
    const QJsonObject outside = none[QStringLiteral("gebieden")].toArray()[0].toObject();
    EXPECT_EQ(outside[QStringLiteral("index")].toInt(), 0);
    // One value for each time step from 0 up to `lastcalc`: nobody is outside at step 0 and all 30
    // are at step 1.
    EXPECT_EQ(outside[QStringLiteral("personen")].toArray(), (QJsonArray{0, 30}));
    // The connections have no such entry for the outside, so position 0 holds v1 and position 1
    // holds v2.
    const QJsonObject exit = none[QStringLiteral("verbindingen")].toArray()[1].toObject();
    EXPECT_EQ(exit[QStringLiteral("naam")].toString(), QStringLiteral("v2"));
    // v2 is drawn from inside to outside, so the 30 persons who leave are counted in `passheen`
    // while `passterug` stays 0.
    EXPECT_EQ(exit[QStringLiteral("passheen")].toArray(), (QJsonArray{0, 30}));
    EXPECT_EQ(exit[QStringLiteral("passterug")].toArray(), (QJsonArray{0, 0}));
}

TEST(RavelinCalcRun, ComputesTheExamplesWithoutFindings)
{
    for (const char* name : {"kantoor4.rvl", "school.rvl", "toren12.rvl"}) {
        const CalcRun run = ravelin_calc({QStringLiteral(RAVELIN_EXAMPLES "/") + QLatin1String(name)});
        EXPECT_EQ(run.exitCode, 0) << name << run.out.toStdString();
        EXPECT_TRUE(run.out.endsWith(QStringLiteral("Geen bijzonderheden geconstateerd\n"))) << name;
        EXPECT_TRUE(run.err.isEmpty()) << name << run.err.toStdString();
    }
}

TEST(RavelinCalcRun, StopsBetweenTwoStepsOnCtrlC)
{
    QTemporaryDir dir;
    Model model;
    GebouwVorm vorm;
    vorm.bouwlagen = 60;
    vorm.kamers = 20;
    // 1,501 areas: on one thread all its scenarios take many seconds, also
    // on a fast machine, so the signal finds the calculation running.
    add_gebouw(model, vorm);
    const QString path = dir.filePath(QStringLiteral("groot.rvl"));
    SilentReporter reporter;
    ASSERT_TRUE(write_inputfile(model, path, reporter));
    QProcess process;
    // Started directly and not through `run_process`, which returns after the child has ended and
    // so leaves no moment to send it a signal.
    process.start(QStringLiteral(RAVELIN_CALC), {path, QStringLiteral("--threads"), QStringLiteral("1")});
    ASSERT_TRUE(process.waitForStarted());
    // Gives the child time to load the project and get into the calculation. An interrupt that
    // came before the program was ready for it would simply end the process.
    QThread::msleep(1500);
    ::kill(static_cast<pid_t>(process.processId()), SIGINT);
    ASSERT_TRUE(process.waitForFinished(60000));
    // QProcess reports a process killed by a signal as CrashExit. NormalExit therefore shows that
    // the program handled the interrupt and ended by itself, with its own status and closing line.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 4);
    EXPECT_TRUE(QString::fromUtf8(process.readAllStandardOutput()).endsWith(QStringLiteral("Afgebroken door gebruiker\n")));
}


// The text of a whole PDF. The layout option keeps the columns of a table side by side, and the
// dash sends the text to standard output. Pages are separated by form feeds, on which `page_with`
// relies.
QString pdf_text(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

int qpdf_check(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    process.waitForFinished(60000);
    // `exitCode` means something only after a normal end. A crash gives -1, which cannot be
    // mistaken for a status of qpdf itself, as those are not negative.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

const QString kSchool = QStringLiteral(RAVELIN_EXAMPLES "/school.rvl");

TEST(RavelinCalcReport, WritesTheReportWithFiguresAndResultTables)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("school.pdf"));
    const CalcRun run = ravelin_calc({kSchool, QStringLiteral("--report"), pdf});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.endsWith(QStringLiteral("Geen bijzonderheden geconstateerd\n")));
    EXPECT_EQ(qpdf_check(pdf), 0);
    const QString text = pdf_text(pdf);
    EXPECT_TRUE(text.contains(QLatin1String("Rapportage ontruimingsberekening conform MR 2012")));
    // The name follows the caption directly, so the report shows the file without its folder
    // although the tool was given a full path.
    EXPECT_TRUE(text.contains(QLatin1String("Bestand: school.rvl")));
    EXPECT_TRUE(text.contains(QLatin1String("Scenario zonder brand")));
    EXPECT_TRUE(text.contains(QLatin1String("Overzicht personen aantallen per gebied in alle gebieden")));
    EXPECT_TRUE(text.contains(QLatin1String("Weergave extra invoergegevens (annotatie)")));
}

TEST(RavelinCalcReport, LeavesOutTheFiguresOnRequest)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("school.pdf"));
    const CalcRun run = ravelin_calc({kSchool, QStringLiteral("--report"), pdf, QStringLiteral("--no-figures")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString text = pdf_text(pdf);
    // Proves that the text was read and still holds the input tables; without it the two checks
    // for absent text would also pass on an empty string.
    EXPECT_TRUE(text.contains(QLatin1String("GEBIEDEN")));
    EXPECT_FALSE(text.contains(QLatin1String("Scenario zonder brand")));
    EXPECT_FALSE(text.contains(QLatin1String("TOELICHTING FIGUUR BIJLAGE")));
}

TEST(RavelinCalcReport, LeavesOutTheExtraFiguresOnRequest)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("school.pdf"));
    const CalcRun run = ravelin_calc({kSchool, QStringLiteral("--report"), pdf, QStringLiteral("--no-100-figure"),
                                      QStringLiteral("--no-annotation-figure"), QStringLiteral("--no-floor-plans"),
                                      QStringLiteral("--no-view-settings")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString text = pdf_text(pdf);
    // The scenario figures have to stay while the two extra figures go. The flags for floor plans
    // and view settings are passed along to show that the four can be combined.
    EXPECT_TRUE(text.contains(QLatin1String("Scenario zonder brand")));
    EXPECT_FALSE(text.contains(QLatin1String("Maximaal aantal passanten per verbinding")));
    EXPECT_FALSE(text.contains(QLatin1String("Weergave extra invoergegevens")));
}

TEST(RavelinCalcReport, LabelsTheFiguresByTheViewSettingsUnlessTurnedOff)
{
    QTemporaryDir dir;
    const QString with = dir.filePath(QStringLiteral("met.pdf"));
    const QString without = dir.filePath(QStringLiteral("zonder.pdf"));
    ASSERT_EQ(ravelin_calc({kSchool, QStringLiteral("--report"), with}).exitCode, 0);
    ASSERT_EQ(ravelin_calc({kSchool, QStringLiteral("--report"), without, QStringLiteral("--no-view-settings")}).exitCode, 0);
    // The view settings show the names of protected escape routes with their
    // persons; without them such an area shows its number only.
    EXPECT_TRUE(pdf_text(with).contains(QLatin1String("sluis 0.1:0")));
    // The colon belongs to the search: a figure label joins name and count with it, while the bare
    // name may stand elsewhere in the report.
    EXPECT_FALSE(pdf_text(without).contains(QLatin1String("sluis 0.1:")));
}

// The text of the first page that holds `title`.
QString page_with(const QString& text, const QString& title)
{
    for (const QString& page : text.split(QLatin1Char('\f')))
        if (page.contains(title))
            return page;
    // An empty result makes a search for expected text fail, so a missing page is noticed as long
    // as the caller also looks for something that must be there.
    return QString();
}

TEST(RavelinCalcReport, LabelsTheFiguresByTheUsersSavedViewSettings)
{
    QTemporaryDir dir;
    DisplaySettings saved;
    // The one setting that differs from the defaults, so a difference between the two reports
    // comes from this choice.
    saved.connectionNames = false;
    // The folder has to exist before the settings are written. Its parent, config, is what the
    // second run gets as configuration folder, and the tool has to find the file below it by
    // itself.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("config/norvik")));
    ASSERT_TRUE(write_display_settings(dir.filePath(QStringLiteral("config/norvik/ravelin_settings.ini")), saved).ok);
    const QString standard = dir.filePath(QStringLiteral("standaard.pdf"));
    const QString users = dir.filePath(QStringLiteral("gebruiker.pdf"));

    const CalcRun standardRun = ravelin_calc({kSchool, QStringLiteral("--report"), standard});
    const CalcRun usersRun = ravelin_calc({kSchool, QStringLiteral("--report"), users}, dir.filePath(QStringLiteral("config")));

    ASSERT_EQ(standardRun.exitCode, 0);
    ASSERT_EQ(usersRun.exitCode, 0);
    EXPECT_TRUE(standardRun.err.isEmpty()) << "no settings file is no message: " << standardRun.err.toStdString();
    EXPECT_TRUE(usersRun.err.isEmpty()) << usersRun.err.toStdString();
    const QString title = QStringLiteral("Scenario zonder brand");
    // The search is narrowed to the page of the figure, because the names of the connections also
    // stand in the input tables.
    const QString standardFigure = page_with(pdf_text(standard), title);
    const QString usersFigure = page_with(pdf_text(users), title);
    // The area labels have to be in both figures. That also shows both pages were found, so the
    // absent connection names below are not the result of an empty page.
    for (const char* area : {"kamer 0.1:30", "zaal:250", "sluis 0.1:0"}) {
        EXPECT_TRUE(standardFigure.contains(QLatin1String(area))) << area;
        EXPECT_TRUE(usersFigure.contains(QLatin1String(area))) << area;
    }
    for (const char* connection : {"d16", "t24", "u15"}) {
        EXPECT_TRUE(standardFigure.contains(QLatin1String(connection))) << connection;
        EXPECT_FALSE(usersFigure.contains(QLatin1String(connection))) << connection;
    }
    EXPECT_TRUE(pdf_text(users).contains(QLatin1String("d16"))) << "the input tables still name the connections";
}

TEST(RavelinCalcReport, ReportsAModelWhoseChecksFailWithoutResults)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("kantoor.pdf"));
    const CalcRun run = ravelin_calc({kExample, QStringLiteral("--report"), pdf});
    // The status reports the issue, yet the PDF is still written; it carries the notice that the
    // results are not up to date.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(pdf_text(pdf).contains(QLatin1String("=Resultaten zijn niet up-to-date!!")));
}

TEST(RavelinCalcReport, FailsWithStatus3WhenTheReportCannotBeWritten)
{
    QTemporaryDir dir;
    const CalcRun run = ravelin_calc({kSchool, QStringLiteral("--report"), dir.filePath(QStringLiteral("geen/map/uit.pdf"))});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.err, QStringLiteral("melding: opslaan van ") + dir.filePath(QStringLiteral("geen/map/uit.pdf"))
                           + QStringLiteral(" is mislukt; reden: map bestaat niet\n"));
}

TEST(RavelinCalcReport, RefusesReportFlagsWithoutAReportOrWithSaveOrCheck)
{
    // A figure flag without --report, and --report together with --save and with --check.
    for (const QStringList& args : {QStringList{kSchool, QStringLiteral("--no-figures")},
                                    QStringList{kSchool, QStringLiteral("--report"), QStringLiteral("x.pdf"), QStringLiteral("--save"), QStringLiteral("y.rvl")},
                                    QStringList{QStringLiteral("--check"), kSchool, QStringLiteral("--report"), QStringLiteral("x.pdf")}}) {
        const CalcRun run = ravelin_calc(args);
        EXPECT_EQ(run.exitCode, 2) << args.join(QLatin1Char(' ')).toStdString();
    }
}

// ---- Files: full disks, pipes, memory limits, empty option values ----------

// The names in a folder, hidden ones included.
QStringList entries(const QTemporaryDir& dir)
{
    // Hidden and System bring out dot files and special files such as pipes, so a temporary file
    // left behind shows up. The names come back sorted, which the comparisons with a fixed list
    // count on.
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Writes a file that must be complete when the child opens it; the QFile closes as the function
// returns. A failed ASSERT leaves this function but not the test that called it.
void put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// One kind of output for the full-disk test: the option that asks for it, the name of the file,
// and which wording the failure message has.
struct OutputCase {
    const char* option;
    const char* file;
    bool projectMessage; // the project's own save message, else the tool's
};

// Adds nothing of its own; it gives the test body access to the case through `GetParam`.
class RavelinCalcFullDisk : public ::testing::TestWithParam<OutputCase> {};

TEST_P(RavelinCalcFullDisk, FailsWithStatus3AndADutchMessageAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString project = two_room_project(dir);
    const QString target = dir.filePath(QLatin1String(GetParam().file));
    // An earlier file with known bytes at the target, to see whether a failed write spares it.
    put(target, "oud");
    // A file-size limit of 64 bytes stands for a full disk. Unless the tool
    // ignores SIGXFSZ, the limit kills it before it can say anything.
    ChildLimits fullDisk;
    // The limit goes to the child alone; the project and the old file were written before it
    // applies.
    fullDisk.fileSize = 64;
    const CalcRun run = ravelin_calc({project, QLatin1String(GetParam().option), target}, QString(), {}, fullDisk);
    EXPECT_EQ(run.exitCode, 3) << run.err.toStdString();
    // With --save the project's own message comes first and the reason follows on a new line; for
    // the other outputs the message names the target and gives the reason on the same line.
    const QString message = GetParam().projectMessage
        ? kMeldingOpslaanMislukt + QStringLiteral("\nreden: bestand te groot")
        : QStringLiteral("opslaan van ") + target + QStringLiteral(" is mislukt; reden: bestand te groot");
    EXPECT_TRUE(run.err.endsWith(QStringLiteral("melding: ") + message + QLatin1Char('\n'))) << run.err.toStdString();
    // Opening the target for writing straight away would have emptied it before the limit was hit.
    EXPECT_EQ(file_bytes(target), QByteArray("oud"));
    // Nothing but the project and the old file may remain, so a half-written temporary file next
    // to the target fails here.
    EXPECT_EQ(entries(dir), (QStringList{QStringLiteral("twee.rvl"), QLatin1String(GetParam().file)}));
}

// Runs the test once for each of the three outputs; --save is the case with the project's own
// message.
INSTANTIATE_TEST_SUITE_P(Outputs, RavelinCalcFullDisk,
                         ::testing::Values(OutputCase{"--json", "uit.json", false}, OutputCase{"--report", "uit.pdf", false},
                                           OutputCase{"--save", "uit.rvl", true}));

TEST(RavelinCalcFiles, AnEmptyOptionValueIsAUsageError)
{
    QTemporaryDir dir;
    const QString project = two_room_project(dir);
    for (const char* option : {"--save", "--json", "--report", "--scenario"}) {
        // The empty string reaches the program as an argument of its own, so the option does have
        // a value and that value has to be refused.
        const CalcRun run = ravelin_calc({project, QLatin1String(option), QString()});
        EXPECT_EQ(run.exitCode, 2) << option;
        // The message is compared up to "needs a", which leaves open how it names the value for
        // each option.
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("ravelin-calc: ") + QLatin1String(option) + QStringLiteral(" needs a")))
            << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("Usage: ravelin-calc"))) << option;
        EXPECT_TRUE(run.out.isEmpty()) << option << ": nothing is read or computed";
    }
    EXPECT_EQ(entries(dir), QStringList{QStringLiteral("twee.rvl")});
}

TEST(RavelinCalcFiles, ReadsAProjectFromAPipe)
{
    const CalcRun fromFile = ravelin_calc({kExample});
    // The bytes of the project are fed to the child's standard input. A pipe cannot be rewound and
    // does not tell its size, so the reader has to manage without both.
    const CalcRun fromPipe = ravelin_calc({QStringLiteral("/dev/stdin")}, QString(), file_bytes(kExample));
    EXPECT_EQ(fromPipe.exitCode, 1) << fromPipe.err.toStdString();
    EXPECT_TRUE(fromPipe.err.isEmpty()) << fromPipe.err.toStdString();
    EXPECT_EQ(fromPipe.out, fromFile.out);
}

TEST(RavelinCalcFiles, ReadsAProjectFromAFifo)
{
    QTemporaryDir dir;
    // The POSIX calls take the name as bytes in the encoding of the file system.
    const QByteArray fifo = QFile::encodeName(dir.filePath(QStringLiteral("project.fifo")));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    // The test holds the writing end open from before the tool starts; the
    // project fits the pipe's buffer, and its last line ends the reading.
    const int writer = ::open(fifo.constData(), O_RDWR);
    // On Linux a FIFO opened for reading and writing opens at once; a write-only open would wait
    // for a reader, and the tool is started later.
    ASSERT_GE(writer, 0);
    const QByteArray project = file_bytes(kExample);
    // 65536 bytes is the usual capacity of a pipe on Linux. A larger project would block the write
    // below for good, as nothing reads until the tool starts.
    ASSERT_LT(project.size(), 65536);
    ASSERT_EQ(::write(writer, project.constData(), static_cast<size_t>(project.size())), project.size());
    const CalcRun run = ravelin_calc({QFile::decodeName(fifo)});
    ::close(writer);
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    // The tool runs again on the plain file, so the text expected follows the example and is not
    // repeated here.
    EXPECT_EQ(run.out, ravelin_calc({kExample}).out);
}

TEST(RavelinCalcFiles, AFifoWithoutWriterReadsAsEmptyInsteadOfWaitingForEver)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("project.fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // An ordinary open for reading waits until a writer appears, and here none does. The tool has
    // to come back with status 2 and the message for a file that cannot be opened.
    const CalcRun run = ravelin_calc({fifo});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, QStringLiteral("melding: ") + kMeldingOpenenMislukt + QLatin1Char('\n'));
}

// Room for the tool and its libraries (about 100 MB of address space), not
// for a 100 MB line held whole: reading it so took about five times its size.
constexpr rlim_t kToolAddressSpace = 256u << 20;

TEST(RavelinCalcFiles, AHundredMegabyteLineUnderAMemoryLimitIsAFailedReadNotAnAbort)
{
    if (kAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer cannot run under an address-space limit";
    QTemporaryDir dir;
    QByteArray bytes = file_bytes(kExample);
    // The line breaks on both sides make the pattern match a complete line, and the count makes
    // sure it is the one place that gets replaced.
    const QByteArray firstName = "\r\nKantoor A\r\n";
    ASSERT_EQ(bytes.count(firstName), 1);
    // 100 << 20 is 104,857,600 bytes. Together with the tool's own need, two copies of such a line
    // already exceed the limit of 268,435,456 bytes.
    bytes.replace(firstName, "\r\n" + QByteArray(100 << 20, 'x') + "\r\n");
    const QString project = dir.filePath(QStringLiteral("lang.rvl"));
    put(project, bytes);
    ChildLimits memory;
    memory.addressSpace = kToolAddressSpace;
    // A control run: the small example works under the same limit, so the failure further down
    // comes from the long line and not from the limit as such.
    const CalcRun sound = ravelin_calc({kExample}, QString(), {}, memory);
    ASSERT_EQ(sound.exitCode, 1) << "the tool runs under the limit: " << sound.err.toStdString();
    const CalcRun run = ravelin_calc({project}, QString(), {}, memory);
    // Running out of memory has to end like any other failed read, with status 2 and the usual
    // message; an abort would end the process by a signal and without this text.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, QStringLiteral("melding: ") + kMeldingOpenenMislukt + QLatin1Char('\n'));
    EXPECT_TRUE(run.out.isEmpty());
}

} // namespace
