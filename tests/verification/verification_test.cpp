/*
 * Runs the cases of the verification folder through ravelin-calc and fails where results differ
 * from their expectation files. The document test runs them again and requires the table made from
 * those runs to be the one in the document, and the project files must equal a fresh output of
 * their generator. The comparison tests share one run of 01-deur and alter copies of its
 * expectation, so that each kind of difference is seen to be reported. The parser and summary
 * tests at the end work on text and rows made in place and start no tool.
 */
#include "verification_case.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

// Texts in failure messages as text rather than as bytes.
void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using namespace ravelin::verification;

const QString kCalc = QStringLiteral(RAVELIN_CALC);
const QString kCases = QStringLiteral(RAVELIN_VERIFICATION_CASES);

// A file that cannot be opened gives the same empty result as an empty file. The callers still
// fail on it: an empty document has no table markers, and an empty project differs from what the
// generator wrote.
QByteArray bytes_of(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ---- every case agrees with the derivation in the document ------------------

class VerificationCase : public testing::TestWithParam<QString> {};

TEST_P(VerificationCase, AgreesWithItsHandDerivation)
{
    // The differences serve as the failure message, one per line, so a failing case tells where it
    // deviates without a second run.
    const CaseResult result = verify_case(kCalc, kCases, GetParam());
    EXPECT_TRUE(result.differences.isEmpty()) << result.differences.join(QLatin1Char('\n')).toStdString();
}

// The case names are read from the folder when the test program starts, so a new expectation file
// becomes a test without a change here.
INSTANTIATE_TEST_SUITE_P(EveryCase, VerificationCase, testing::ValuesIn(case_names(kCases)),
                         [](const testing::TestParamInfo<QString>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a test
                             // name, so 01-deur becomes 01_deur. The parameter is const and
                             // replace works in place, hence the copy.
                             return QString(info.param).replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
                         });

TEST(VerificationDocument, ShowsTheTableThatThisVersionsRunProduces)
{
    QList<CaseResult> results;
    for (const QString& name : case_names(kCases))
        results << verify_case(kCalc, kCases, name);
    const QString document = QString::fromUtf8(bytes_of(QStringLiteral(RAVELIN_VERIFICATION_DOCUMENT)));
    const QString table = results_table(results);
    QString rewritten;
    ASSERT_TRUE(replace_table(document, table, rewritten)) << "the table markers are missing";
    // Putting the table into a document that already holds it changes nothing, so equality means
    // the document is up to date. EXPECT_TRUE keeps both whole documents out of the failure
    // message, which shows just the table.
    EXPECT_TRUE(rewritten == document) << "the run produces this table; run scripts/verification-table:\n"
                                       << table.toStdString();
}

TEST(VerificationProjects, AreTheFilesThatTheirGeneratorWrites)
{
    const QTemporaryDir folder;
    QProcess generator;
    generator.start(QStringLiteral(RAVELIN_PYTHON), {QDir(kCases).filePath(QStringLiteral("make_cases.py")), folder.path()});
    // Without a time limit, false means that the generator did not start or had already failed,
    // such as when the Python path is wrong.
    ASSERT_TRUE(generator.waitForFinished(-1));
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();
    const QStringList written = QDir(folder.path()).entryList({QStringLiteral("*.rvl")}, QDir::Files, QDir::Name);
    QStringList expected;
    for (const QString& name : case_names(kCases))
        expected << name + QStringLiteral(".rvl");
    // Both lists are sorted, so a project without an expectation and an expectation without a
    // project both fail here. The loop below relies on it: each name it reads belongs to a case.
    ASSERT_EQ(written, expected);
    for (const QString& file : written)
        EXPECT_EQ(bytes_of(QDir(folder.path()).filePath(file)), bytes_of(QDir(kCases).filePath(file)))
            << file.toStdString();
}

// ---- the comparison finds what differs --------------------------------------

class VerificationComparison : public testing::Test {
protected:
    // Runs once before the first test of the suite, so that the tool is not started again for each
    // test. No fixture object exists at that time, which is why the results are static.
    static void SetUpTestSuite()
    {
        QString error;
        QFile file(QDir(kCases).filePath(QStringLiteral("01-deur.expect")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ASSERT_TRUE(parse_expectation(QString::fromUtf8(file.readAll()), expected_, error)) << error.toStdString();
        run_ = run_case(kCalc, QDir(kCases).filePath(QStringLiteral("01-deur.rvl")), expected_.scenario);
        ASSERT_TRUE(run_.error.isEmpty()) << run_.error.toStdString();
    }

    // Shared by the tests of the suite, which must leave them unchanged and alter a copy instead.
    static Expectation expected_;
    static CaseRun run_;
};

Expectation VerificationComparison::expected_;
CaseRun VerificationComparison::run_;

// The row to alter, as a reference into the list. Looping over the non-const list detaches it from
// the implicitly shared data, so writing through the reference leaves expected_ as it was. A
// mistyped key throws rather than leaving the expectation unaltered.
ResultRow& row(Expectation& expectation, const QString& key)
{
    for (ResultRow& r : expectation.rows)
        if (r.key == key)
            return r;
    throw std::invalid_argument(key.toStdString());
}

TEST_F(VerificationComparison, FindsNoDifferenceInTheUnchangedCase)
{
    EXPECT_EQ(differences(expected_, run_), QStringList());
}

TEST_F(VerificationComparison, ReportsEachKindOfDifferenceWithWhereItIs)
{
    struct Change {
        std::function<void(Expectation&)> apply;
        QString reported;
    };
    const Change changes[] = {
        {[](Expectation& e) { row(e, QStringLiteral("area Zaal")).values[1] = 46; },
         QStringLiteral("area Zaal, step 1 (00'30): expected 46, got 45")},
        {[](Expectation& e) { row(e, QStringLiteral("connection Deur heen")).values << 100; },
         QStringLiteral("connection Deur heen: expected the run to end at step 3, it ended at step 2")},
        {[](Expectation& e) { e.rows.removeIf([](const ResultRow& r) { return r.key == QLatin1String("area Gang"); }); },
         QStringLiteral("area Gang is not in the expectation")},
        {[](Expectation& e) { e.rows << ResultRow{QStringLiteral("area Hal"), {0}}; },
         QStringLiteral("area Hal has no results")},
        {[](Expectation& e) { e.lines[2] = QStringLiteral("1: Iets anders"); },
         QStringLiteral("output line 3: expected \"1: Iets anders\", got \"Geen bijzonderheden geconstateerd\"")},
        {[](Expectation& e) { e.lines.removeLast(); },
         QStringLiteral("output line 3: expected \"(nothing)\", got \"Geen bijzonderheden geconstateerd\"")},
    };
    for (const Change& change : changes) {
        // A fresh copy per change, so that no earlier change adds a second message.
        Expectation changed = expected_;
        change.apply(changed);
        EXPECT_EQ(differences(changed, run_), QStringList{change.reported});
    }
}

TEST_F(VerificationComparison, ReportsARunOfAnotherScenarioOnly)
{
    const CaseRun other = run_case(kCalc, QDir(kCases).filePath(QStringLiteral("01-deur.rvl")), QStringLiteral("Zaal"));
    // The scenario message stands alone: rows of another scenario are not compared, as their
    // differences would say nothing about the case.
    EXPECT_EQ(differences(expected_, other), QStringList{QStringLiteral("the results are of scenario Zaal instead of ontruiming zonder brand")});
}

TEST(VerificationExpectation, WritesRepeatedValuesAsValueTimesCount)
{
    QList<int> values;
    ASSERT_TRUE(parse_values(QStringLiteral("0 55*2  7"), values));
    EXPECT_EQ(values, (QList<int>{0, 55, 55, 7}));
    // In order: no value, no count, no value before the star, a count of zero, two counts, a word
    // and a decimal comma.
    for (const char* bad : {"", "5*", "*3", "5*0", "5*2*2", "vijf", "5,5"})
        EXPECT_FALSE(parse_values(QLatin1String(bad), values)) << bad;
}

TEST(VerificationExpectation, RejectsUnknownKeysRepeatedRowsAndMissingParts)
{
    const QString complete = QStringLiteral("checks: x\nscenario: s\narea A: 1\nline: l\n");
    Expectation expectation;
    QString error;
    EXPECT_TRUE(parse_expectation(complete, expectation, error)) << error.toStdString();
    // In order: no output line, no row, the same area twice, a connection without a direction, an
    // unknown key and a row without its colon.
    const char* const broken[] = {"checks: x\nscenario: s\narea A: 1\n",
                                  "checks: x\nscenario: s\nline: l\n",
                                  "checks: x\nscenario: s\narea A: 1\narea A: 2\nline: l\n",
                                  "checks: x\nscenario: s\nconnection D: 1\nline: l\n",
                                  "checks: x\nscenario: s\narea A: 1\nregel: l\n",
                                  "checks: x\nscenario: s\narea A 1\nline: l\n"};
    for (const char* text : broken)
        EXPECT_FALSE(parse_expectation(QString::fromUtf8(text), expectation, error)) << text;
}

TEST(VerificationSummary, SaysWhoIsOutWhenAndHowManyIssuesAndRemarks)
{
    const QList<ResultRow> allOut = {{QStringLiteral("area buiten"), {0, 55, 100}}, {QStringLiteral("area Zaal"), {100, 45, 0}}};
    // The row "area buiten" ends at 100, everyone, in step 2, which is 01'00.
    EXPECT_EQ(outcome_summary(allOut, {QStringLiteral("Berekening afgelopen"), QString(),
                                       QStringLiteral("Geen bijzonderheden geconstateerd")}),
              QStringLiteral("all 100 out at 01'00; no issues"));
    const QList<ResultRow> stuck = {{QStringLiteral("area buiten"), {0, 55, 60}}, {QStringLiteral("area Zaal"), {100, 45, 40}}};
    // Of 100 persons 60 are outside at the last step, so 40 remain. The numbered line that begins
    // with "Opm:" counts as a remark, the other two as issues.
    EXPECT_EQ(outcome_summary(stuck, {QStringLiteral("1: Opm: hoog"), QStringLiteral("2: a"), QStringLiteral("3: b")}),
              QStringLiteral("40 of 100 still inside at 01'00; 2 issues, 1 remark"));
}

} // namespace
