/*
 * Checks that display settings survive the trip to their text file and back, and that damaged or
 * foreign files are handled predictably. The file is a header line followed by fourteen values,
 * one per line, whose position alone says which setting they are. The fixture gives each test its
 * own temporary folder, with helpers that write crafted bytes, fetch raw bytes or read settings.
 * Further tests cover the conversion between field texts and numbers, and the lookup of the user's
 * own file, for which the configuration folder is redirected through the environment.
 */
#include "model/display_settings_file.h"

#include "support/display_settings_print.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

using namespace ravelin;

namespace {

// After the header come seven switches, two font sizes, three switches and two line widths. Widths
// are stored in tenths, so 10 stands for 1.0.
const char kDefaultFile[] = "bestandsversie : 2022\ntrue\ntrue\ntrue\ntrue\ntrue\ntrue\nfalse\n12\n12\ntrue\ntrue\ntrue\n10\n10\n";

class DisplaySettingsFileTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return QDir(folder.path()).filePath(QString::fromUtf8(name)); }
    // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper, not
    // the calling test. The file is opened without text translation, so line ends arrive on disk
    // exactly as given.
    void writeFile(const char* name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray bytesOf(const char* name) const
    {
        QFile file(path(name));
        // EXPECT_TRUE is used because an ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    // Reads a file that must read.
    DisplaySettings read(const char* name) const
    {
        const std::optional<DisplaySettings> settings = read_display_settings(path(name));
        EXPECT_TRUE(settings.has_value()) << name;
        // The fallback lets a failed read be reported without taking a value from an empty
        // optional.
        return settings.value_or(DisplaySettings());
    }

    QTemporaryDir folder;
};

// Every setting away from its default.
DisplaySettings changed_settings()
{
    // A setting left at its default here would hide a line lost in writing or reading.
    // passagesPerStep is the one switch that is off by default, so it alone is turned on.
    DisplaySettings s;
    s.areaNames = s.connectionNames = s.stairNames = s.routeNames = false;
    s.personsPresent = s.passages = false;
    s.passagesPerStep = true;
    s.floorPlansLocked = s.textBackground = s.keepConnections = false;
    s.areaLineWidth = 2.5;
    s.connectionLineWidth = 0.7;
    s.areaFontSize = 14;
    s.connectionFontSize = 9;
    return s;
}

TEST_F(DisplaySettingsFileTest, TheDefaultSettingsWriteTheFileOfAFreshForm)
{
    ASSERT_TRUE(write_display_settings(path(kSettingsFileName), DisplaySettings()).ok);

    EXPECT_EQ(bytesOf(kSettingsFileName), QByteArray(kDefaultFile));
}

TEST_F(DisplaySettingsFileTest, TheFileHoldsItsHeaderAndTheSettingsInTheFileOrder)
{
    DisplaySettings settings;
    settings.passages = settings.connectionNames = settings.stairNames = settings.textBackground = false;
    settings.passagesPerStep = true;
    settings.connectionFontSize = 9;
    settings.areaFontSize = 14;
    settings.connectionLineWidth = 0.7;
    settings.areaLineWidth = 2.5;

    ASSERT_TRUE(write_display_settings(path(kSettingsFileName), settings).ok);

    // In both number pairs the connection's value precedes the area's: 9 before 14, and 7 (0.7)
    // before 25 (2.5).
    EXPECT_EQ(bytesOf(kSettingsFileName), QByteArray("bestandsversie : 2022\nfalse\ntrue\nfalse\ntrue\nfalse\ntrue\ntrue\n9\n"
                                                     "14\ntrue\nfalse\ntrue\n7\n25\n"));
}

TEST_F(DisplaySettingsFileTest, WritingAndReadingTheFileRestoresEverySetting)
{
    for (const DisplaySettings& written : {DisplaySettings(), changed_settings()}) {
        // The second round writes over the file of the first, so nothing of the older contents may
        // remain.
        ASSERT_TRUE(write_display_settings(path(kSettingsFileName), written).ok);

        EXPECT_EQ(read(kSettingsFileName), written);
    }
}

// A short file is not an error. The four values go by position to passages, personsPresent,
// connectionNames and areaNames.
TEST_F(DisplaySettingsFileTest, AFileOfFiveLinesSetsTheFirstFourSettingsAndLeavesTheRest)
{
    writeFile("short.ini", "bestandsversie : 2022\nfalse\nfalse\nfalse\nfalse\n");

    DisplaySettings expected;
    expected.passages = false;
    expected.personsPresent = false;
    expected.connectionNames = false;
    expected.areaNames = false;
    EXPECT_EQ(read("short.ini"), expected);
}

TEST_F(DisplaySettingsFileTest, ASwitchIsOnExactlyWhenItsLineContainsTrue)
{
    // The match is case-sensitive and may sit anywhere in the line: "True" is off, while "istrue?"
    // and the padded "true" are on. The empty line still takes up a position, and the header is
    // accepted without a version number.
    writeFile("words.ini", "bestandsversie\r\nTrue\r\nistrue?\r\n1\r\n  true  \r\n\r\nwaar\r\nfalse\r\n");

    const DisplaySettings settings = read("words.ini");

    EXPECT_FALSE(settings.passages);
    EXPECT_TRUE(settings.personsPresent);
    EXPECT_FALSE(settings.connectionNames);
    EXPECT_TRUE(settings.areaNames);
    EXPECT_FALSE(settings.stairNames);
    EXPECT_FALSE(settings.routeNames);
    EXPECT_FALSE(settings.passagesPerStep);
    EXPECT_TRUE(settings.floorPlansLocked) << "beyond the file's end the default stays";
}

TEST_F(DisplaySettingsFileTest, FieldLinesWithWindowsLineEndsAreTakenWithoutTheLineEnd)
{
    // The one-digit values 9 and 7 leave room in a two-character field, where a carriage return
    // could slip in.
    writeFile("crlf.ini", "bestandsversie : 2022\r\ntrue\r\ntrue\r\ntrue\r\ntrue\r\ntrue\r\ntrue\r\nfalse\r\n"
                          "9\r\n14\r\ntrue\r\ntrue\r\ntrue\r\n7\r\n25\r\n");

    const DisplaySettings settings = read("crlf.ini");

    EXPECT_EQ(settings.connectionFontSize, 9);
    EXPECT_EQ(settings.areaFontSize, 14);
    EXPECT_DOUBLE_EQ(settings.connectionLineWidth, 0.7);
    EXPECT_DOUBLE_EQ(settings.areaLineWidth, 2.5);
}

TEST_F(DisplaySettingsFileTest, AFieldLineIsTakenAsFarAsAFieldHoldsIt)
{
    // A field holds two characters, so 140 is cut to 14 and 125 to 12, which is a width of 1.2.
    // "9x" and "ab" are not numbers and fall to the lowest values, font size 1 and width 0.1.
    writeFile("long.ini", "bestandsversie : 2022\ntrue\ntrue\ntrue\ntrue\ntrue\ntrue\nfalse\n"
                          "140\n9x\ntrue\ntrue\ntrue\n125\nab\n");

    const DisplaySettings settings = read("long.ini");

    EXPECT_EQ(settings.connectionFontSize, 14);
    EXPECT_EQ(settings.areaFontSize, 1);
    EXPECT_DOUBLE_EQ(settings.connectionLineWidth, 1.2);
    EXPECT_DOUBLE_EQ(settings.areaLineWidth, 0.1);
}

// An empty result, rather than default settings, lets a caller tell an unusable file from one that
// holds the defaults.
TEST_F(DisplaySettingsFileTest, AFileWithoutItsHeaderOrNoFileReadsAsNothing)
{
    writeFile("old.ini", "versie 2021\nfalse\nfalse\nfalse\nfalse\nfalse\nfalse\ntrue\n5\n5\n");
    writeFile("empty.ini", "");
    for (const char* name : {"old.ini", "missing.ini", "empty.ini"})
        EXPECT_EQ(read_display_settings(path(name)), std::nullopt) << name;
}

// Writing reports the failure and does not create the folder, so the caller has to make it first.
TEST_F(DisplaySettingsFileTest, WritingIntoAMissingFolderFails)
{
    EXPECT_FALSE(write_display_settings(path("nowhere/ravelin_settings.ini"), DisplaySettings()).ok);
    EXPECT_FALSE(QFileInfo::exists(path("nowhere")));
}

// A field's text with the line width, engine width and font size it must lead to.
struct FieldRule {
    const char* text;
    double lineWidth;
    int engineWidth;
    int fontSize;
};

TEST(DisplaySettingsFields, FieldsBecomeLineWidthsAndFontSizesByTheirRules)
{
    // The number counts tenths of line width, the engine width is forty times the line width, and
    // the font size is the number itself: "12" gives 1.2, 48 and 12. Zero, negative, empty and
    // non-numeric texts all count as 1.
    const FieldRule rules[] = {
        {"0", 0.1, 4, 1},    {"", 0.1, 4, 1},    {"x", 0.1, 4, 1},    {"-5", 0.1, 4, 1},
        {"10", 1.0, 40, 10}, {"7", 0.7, 28, 7}, {"12", 1.2, 48, 12}, {"1", 0.1, 4, 1},
    };
    for (const FieldRule& rule : rules) {
        SCOPED_TRACE(rule.text);
        DisplaySettings settings;
        settings.areaLineWidth = line_width_from_field(QString::fromUtf8(rule.text));
        settings.connectionLineWidth = settings.areaLineWidth;

        EXPECT_DOUBLE_EQ(settings.areaLineWidth, rule.lineWidth);
        EXPECT_EQ(settings.areaEngineWidth(), rule.engineWidth);
        EXPECT_EQ(settings.connectionEngineWidth(), rule.engineWidth);
        EXPECT_EQ(font_size_from_field(QString::fromUtf8(rule.text)), rule.fontSize);
    }
}

TEST(DisplaySettingsFields, AFieldShowsAWidthInWholeTenthsThatReadBackToIt)
{
    // The widths stay between 0.1 and 9.9, the range that one or two digits of tenths can show.
    const std::pair<double, const char*> widths[] = {{0.1, "1"}, {0.7, "7"}, {1.0, "10"}, {2.5, "25"}, {9.9, "99"}};
    for (const auto& [width, text] : widths) {
        EXPECT_EQ(line_width_field(width), QString::fromUtf8(text)) << width;
        EXPECT_DOUBLE_EQ(line_width_from_field(line_width_field(width)), width) << width;
    }
    EXPECT_EQ(font_size_field(12), QStringLiteral("12"));
    EXPECT_EQ(font_size_field(1), QStringLiteral("1"));
}

// The per-user configuration folder of this process, for one test.
class ConfigurationFolder {
public:
    // The old value is taken in the initialiser list, before the body overwrites the variable.
    explicit ConfigurationFolder(const QString& folder)
        : before_(qgetenv("XDG_CONFIG_HOME")), had_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", folder.toLocal8Bit());
    }
    ~ConfigurationFolder()
    {
        // qgetenv returns an empty array both for an unset and for an empty variable, so had_ is
        // needed to put back the right one of the two. Without this step later tests in the
        // process would look in a deleted folder.
        if (had_)
            qputenv("XDG_CONFIG_HOME", before_);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

private:
    QByteArray before_;
    bool had_;
};

TEST_F(DisplaySettingsFileTest, TheUsersFileLivesInTheNorvikFolderOfTheConfigurationFolder)
{
    // The object needs a name: an unnamed temporary would restore the variable at the end of this
    // statement.
    const ConfigurationFolder configuration(folder.path());

    EXPECT_EQ(user_data_folder(), path("norvik"));
    EXPECT_EQ(display_settings_path(), path("norvik/ravelin_settings.ini"));
}

TEST_F(DisplaySettingsFileTest, TheUsersSettingsAreThoseOfTheirFileOrTheDefaults)
{
    const ConfigurationFolder configuration(folder.path());
    EXPECT_EQ(user_display_settings(), DisplaySettings()) << "no file yet";

    // The folder must exist before the write, which would otherwise fail.
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("norvik")));
    ASSERT_TRUE(write_display_settings(display_settings_path(), changed_settings()).ok);
    EXPECT_EQ(user_display_settings(), changed_settings());

    // The header does not match, so the whole file is set aside and its "false" line changes
    // nothing.
    writeFile("norvik/ravelin_settings.ini", "geen instellingen\nfalse\n");
    EXPECT_EQ(user_display_settings(), DisplaySettings()) << "a file of another kind";
}

} // namespace
