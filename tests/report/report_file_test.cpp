// The report as a file: readable, encrypted against editing, with its
// layers, for every example project.

#include "report_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <map>

namespace ravelin::test {
namespace {

// The report of an example project with every option on, written once per
// example for all tests of this file.
QString example_report(const QString& name)
{
    // Static, because a QTemporaryDir deletes its files when it is destroyed and the paths in the
    // map must stay valid for later tests in the same run.
    static QTemporaryDir dir;
    static std::map<QString, QString> written;
    if (const auto it = written.find(name); it != written.end())
        return it->second;
    Model model = example(name);
    const ReportCalculation calculation = calculate(model);
    const QString file = dir.filePath(name + QStringLiteral(".pdf"));
    QuietReporter reporter;
    // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value.
    // After a failure the path is still stored, so the report is not written again and later tests
    // find the problem when they read the file.
    EXPECT_TRUE(write_report(model, calculation, all_options(calculation), DisplaySettings{}, fixed_header(), file, reporter, true)
                    .opgeslagen);
    written[name] = file;
    return file;
}

class ExampleReport : public ::testing::TestWithParam<const char*> {
protected:
    // The first test for an example pays for the calculation; the later ones get the stored path.
    // The tests share that file, so they must not change it.
    void SetUp() override { file_ = example_report(QString::fromLatin1(GetParam())); }

    QString file_;
};

TEST_P(ExampleReport, PassesQpdfCheck)
{
    // qpdf exits with 0 when it finds neither errors nor warnings, so a mere warning fails this
    // test as well.
    const auto check = run_program(QStringLiteral("qpdf"), {QStringLiteral("--check"), file_});
    EXPECT_EQ(check.exit_code, 0) << check.output.toStdString();
    EXPECT_TRUE(check.output.contains(QLatin1String("No syntax or stream encoding errors"))) << check.output.toStdString();
}

// Decrypted and uncompressed, one object per line of its dictionary.
QString plain_objects(const QString& file)
{
    // The plain copy keeps the file name of the report, so it needs a directory of its own to
    // avoid overwriting the source.
    static QTemporaryDir dir;
    const QString plain = dir.filePath(QFileInfo(file).fileName());
    // Disabling object streams matters for the searches below: dictionaries packed inside a stream
    // would not appear as readable text. The exit code is not looked at here; if no file can be
    // opened the result is an empty string.
    run_program(QStringLiteral("qpdf"), {QStringLiteral("--decrypt"), QStringLiteral("--qdf"),
                                         QStringLiteral("--object-streams=disable"), file, plain});
    QFile read(plain);
    // Latin-1 turns each byte into one character, so binary stream data passes through without
    // decoding errors.
    return read.open(QIODevice::ReadOnly) ? QString::fromLatin1(read.readAll()) : QString();
}

TEST_P(ExampleReport, HoldsTheFontOnce)
{
    const QString objects = plain_objects(file_);
    ASSERT_FALSE(objects.isEmpty());
    // The line end in the pattern is needed, because "/Type /FontDescriptor" starts with the same
    // characters and would be counted too.
    EXPECT_EQ(objects.count(QRegularExpression(QStringLiteral("/Type /Font\\n"))), 1);
}

// The tower's floors are alike: its labels repeat from one time layer and
// one scenario page to the next.
TEST(TowerReport, DrawsRepeatedLabelsAsSharedForms)
{
    const QString objects = plain_objects(example_report(QStringLiteral("toren12.rvl")));
    const qsizetype forms = objects.count(QLatin1String("/Subtype /Form"));
    // Counts the drawing commands in the page contents, where a name such as /Fm12 followed by Do
    // draws a form. More commands than forms means repetition: with 10 forms, an 11th command has
    // to reuse one of them.
    const qsizetype drawn = objects.count(QRegularExpression(QStringLiteral("/Fm\\d+ Do")));
    EXPECT_GT(forms, 0);
    EXPECT_GT(drawn, forms) << "each form is drawn more than once";
}

TEST_P(ExampleReport, IsEncryptedWithRc4Of128BitsAndOpensWithoutPassword)
{
    // No password option is given, so qpdf opens the file the way an ordinary reader does and
    // reports which password that amounted to.
    const QString out =
        run_program(QStringLiteral("qpdf"), {QStringLiteral("--show-encryption"), QStringLiteral("--show-encryption-key"), file_}).output;
    // Revision 3 of the standard security handler is RC4.
    EXPECT_TRUE(out.contains(QLatin1String("R = 3\n"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("User password = \n"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("Supplied password is user password"))) << out.toStdString();
    const QRegularExpressionMatch key = QRegularExpression(QStringLiteral("Encryption key = ([0-9a-f]+)\n")).match(out);
    ASSERT_TRUE(key.hasMatch()) << out.toStdString();
    // The key is printed in hexadecimal at 4 bits per digit, so 32 digits are 128 bits.
    EXPECT_EQ(key.captured(1).size(), 32) << "a 16-byte (128-bit) key";
}

TEST_P(ExampleReport, OpensAsOwnerWithTheDefaultOwnerPassword)
{
    const QString out = run_program(QStringLiteral("qpdf"), {QStringLiteral("--show-encryption"),
                                                             QStringLiteral("--password=") + kStandaardEigenaarWachtwoord, file_})
                            .output;
    EXPECT_TRUE(out.contains(QLatin1String("Supplied password is owner password"))) << out.toStdString();
}

TEST_P(ExampleReport, AllowsPrintingAndCopyingButNoChanges)
{
    const QString out = run_program(QStringLiteral("qpdf"), {QStringLiteral("--show-encryption"), file_}).output;
    // The permissions are a signed bit mask. -300 equals -1 - 299, and 299 = 256 + 32 + 8 + 2 + 1,
    // so the bits for filling in forms (256), annotations (32) and other changes (8) are cleared,
    // while those for printing, copying and assembly stay set. The lists below check the same
    // rights by name.
    EXPECT_TRUE(out.contains(QLatin1String("P = -300"))) << out.toStdString();
    for (const char* allowed : {"extract for accessibility: allowed", "extract for any purpose: allowed",
                                "print low resolution: allowed", "print high resolution: allowed",
                                "modify document assembly: allowed"})
        EXPECT_TRUE(out.contains(QLatin1String(allowed))) << allowed << "\n" << out.toStdString();
    for (const char* refused : {"modify forms: not allowed", "modify annotations: not allowed",
                                "modify other: not allowed", "modify anything: not allowed"})
        EXPECT_TRUE(out.contains(QLatin1String(refused))) << refused << "\n" << out.toStdString();
}

TEST_P(ExampleReport, RendersEveryPageWithPdftoppm)
{
    // A new directory for each test, because the files in it are counted and a leftover image
    // would spoil the count.
    QTemporaryDir dir;
    const auto run = run_program(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("10"), QStringLiteral("-png"), file_,
                                                             dir.filePath(QStringLiteral("pagina"))});
    EXPECT_EQ(run.exit_code, 0);
    // Messages about damaged content can appear while the program still exits with 0, so the
    // output has to be empty as well.
    EXPECT_TRUE(run.output.isEmpty()) << run.output.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), page_count(file_));
}

TEST_P(ExampleReport, HasTheLayersWithOnlyTheFirstTimeStepVisible)
{
    const QMap<QString, bool> layers = pdf::test::default_layers(file_);
    // This must come before the next check: looking up a missing key gives false, so a report
    // without the layer would otherwise pass as having it hidden.
    ASSERT_TRUE(layers.contains(QStringLiteral("Plattegrond")));
    EXPECT_FALSE(layers[QStringLiteral("Plattegrond")]);
    EXPECT_TRUE(layers.value(QStringLiteral("Labels")));
    EXPECT_TRUE(layers.value(QStringLiteral("tijd: 0.0 min")));
    EXPECT_TRUE(layers.contains(QStringLiteral("tijd: 0.5 min")));
    EXPECT_TRUE(layers.contains(QStringLiteral("tijd: 6.0 min")));
    // Counting the visible steps covers the whole calculation, however many steps it has. Together
    // with the check on 0.0 min it proves that the first step is the visible one.
    int visible_steps = 0;
    for (auto it = layers.begin(); it != layers.end(); ++it)
        if (it.key().startsWith(QLatin1String("tijd: ")) && it.value())
            ++visible_steps;
    EXPECT_EQ(visible_steps, 1);
}

TEST_F(ReportTest, UsesTheOwnerPasswordOfTheSettings)
{
    Model model = example(QStringLiteral("school.rvl"));
    const ReportCalculation calculation = calculate(model);
    ReportOptions options = all_options(calculation);
    options.figuren = false;
    options.eigenaarwachtwoord = QStringLiteral("eigen-sleutel");
    const QString file = write(model, calculation, options);
    // Returns what qpdf says about the file for one password, so the new and the default password
    // go through the same steps.
    const auto as = [&](const QString& password) {
        return run_program(QStringLiteral("qpdf"), {QStringLiteral("--show-encryption"), QStringLiteral("--password=") + password, file})
            .output;
    };
    EXPECT_TRUE(as(QStringLiteral("eigen-sleutel")).contains(QLatin1String("Supplied password is owner password")));
    // A password set in the options replaces the default one; it is not accepted beside it.
    EXPECT_FALSE(as(kStandaardEigenaarWachtwoord).contains(QLatin1String("Supplied password is owner password")));
}

// The first column of the rows of every page with this title, in page order.
QStringList first_column(const QString& file, const QString& title, const QString& header_start)
{
    QStringList names;
    for (int page = 1; page <= page_count(file); ++page) {
        // The title has to be the first line of the page. A table that runs over several pages
        // repeats it, and the names are then joined in page order.
        const QStringList lines = page_text(file, page).split(QLatin1Char('\n'));
        if (lines.isEmpty() || lines[0].trimmed() != title)
            continue;
        int rows = 0;
        bool in_rows = false;
        for (const QString& line : lines) {
            // Rows begin after the column header and end at the line that starts with "Ravelin ".
            // Blank lines between them are skipped and do not count as rows.
            if (line.trimmed().startsWith(header_start)) {
                in_rows = true;
            } else if (in_rows && line.trimmed().startsWith(QLatin1String("Ravelin "))) {
                break;
            } else if (in_rows && !line.trimmed().isEmpty()) {
                // Columns are at least two blanks apart, so a name with a single blank inside,
                // such as "kamer 0.1", stays whole.
                names << line.trimmed().split(QRegularExpression(QStringLiteral("\\s{2,}")))[0];
                ++rows;
            }
        }
        // A page holds at most 20 rows; the count starts again for each page.
        EXPECT_LE(rows, 20) << title.toStdString() << " page " << page;
    }
    return names;
}

TEST_P(ExampleReport, ListsTheAreasAndConnectionsInNameOrder)
{
    const Model model = example(QString::fromLatin1(GetParam()));
    QStringList areas;
    QStringList connections;
    for (const Tgebied& g : model.gebieden)
        if (!g.deleted && g.soort != QLatin1String("trappenhuis"))
            areas << g.naam;
    for (const TVerbinding& v : model.verbindingen)
        if (!v.deleted)
            connections << v.naam;
    // Sorted as stored (a trailing blank counts), shown without the blanks.
    const auto ordinal = [](QStringList list) {
        // QString::compare goes by character code and not by language rules, so capitals come
        // before small letters. Sorting has to happen before trimming, or names that differ in a
        // trailing blank could change places.
        std::sort(list.begin(), list.end(), [](const QString& a, const QString& b) { return a.compare(b) < 0; });
        for (QString& naam : list)
            naam = naam.trimmed();
        return list.join(QLatin1Char('|')).toStdString();
    };
    // Joining the names into one text compares content, order and number at once, and a failure
    // prints both lists in full.
    const auto shown = [&](const char* title) {
        return first_column(file_, QString::fromLatin1(title), QStringLiteral("Naam ")).join(QLatin1Char('|')).toStdString();
    };
    EXPECT_EQ(shown("GEBIEDEN"), ordinal(areas));
    EXPECT_EQ(shown("VERBINDINGEN"), ordinal(connections));
}

TEST_P(ExampleReport, NumbersEveryPageInItsFooter)
{
    const Model model = example(QString::fromLatin1(GetParam()));
    const int pages = page_count(file_);
    ASSERT_GT(pages, 4);
    for (int page = 1; page <= pages; ++page) {
        // The variant is free text, so it is escaped before it becomes part of the pattern. With
        // the multiline option $ matches at the end of any line, and it keeps page 1 from being
        // satisfied by a footer ending in 12.
        const QRegularExpression footer(QRegularExpression::escape(model.variant) + QStringLiteral(" %1\\s*$").arg(page),
                                        QRegularExpression::MultilineOption);
        EXPECT_TRUE(page_text(file_, page).contains(footer)) << "page " << page;
    }
}

TEST_P(ExampleReport, StatesTheCalculationAndItsVerdictOnTheMainPage)
{
    // simplified() turns line breaks and runs of blanks into single blanks, so a sentence that
    // wraps on the page can still be found whole.
    const QString main = page_text(file_, 1).simplified();
    EXPECT_TRUE(main.startsWith(QLatin1String("Rapportage ontruimingsberekening conform MR 2012")));
    EXPECT_TRUE(main.contains(QLatin1String("Status berekeningen:")));
    const bool passes = main.contains(QLatin1String("Gehele model voldoet aan de eisen aan opvang- en doorstroomcapaciteit"));
    const bool fails = main.contains(QLatin1String("Er kan NIET worden geconcludeerd dat wordt voldaan aan de eisen"));
    // Exactly one verdict must be there: a page with both sentences fails just as one with neither
    // does.
    EXPECT_NE(passes, fails) << main.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleReport,
                         ::testing::Values("kantoor.rvl", "kantoor4.rvl", "school.rvl", "toren12.rvl"),
                         [](const auto& info) {
                             // googletest does not accept a dot in a test name, so "school.rvl"
                             // becomes "school". The parts before the dot must differ between the
                             // examples, as the names have to be unique.
                             return QString::fromLatin1(info.param).section(QLatin1Char('.'), 0, 0).toStdString();
                         });

} // namespace
} // namespace ravelin::test
