// The plug-in's options: the options file as read and written, and the setter.

#include "plugins/dxf/kestrel_options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kestrel {
namespace {

namespace fs = std::filesystem;

// Checks how options are read from text, written, saved, loaded and set one at a time. Each test
// starts from a default KestrelOptions: file version 1, precision 10 and both flags true. The two
// ways in follow different rules: the file text ignores the letter case of keys and passes over
// what it cannot use, while the setter wants the exact key and reports a refusal. The table rows
// give the complete expected state, in the order version, precision, dimensions, hatches, so an
// option changed by mistake is caught too.
struct FileCase {
    const char* name;
    const char* text;
    KestrelOptions expected;
};

class OptionsFileText : public ::testing::TestWithParam<FileCase> {};

TEST_P(OptionsFileText, SetsTheOptionsItHoldsAndAccepts)
{
    KestrelOptions options;
    apply_options_text(GetParam().text, options);
    const KestrelOptions& e = GetParam().expected;
    EXPECT_EQ(options.exp_filever, e.exp_filever);
    EXPECT_EQ(options.exp_dxfprec, e.exp_dxfprec);
    EXPECT_EQ(options.imp_dimblock, e.imp_dimblock);
    EXPECT_EQ(options.imp_hatchblock, e.imp_hatchblock);
}

// Values are read as leading numbers: "  +8 places" gives 8, and "no" gives 0 and so false. In the
// last row the 1 is the 29th character of the first value and is still read; in the second value
// it is the 30th and is cut off, which leaves 0 and turns the flag off.
const FileCase kFiles[] = {
    {"KeysIgnoreLetterCase", "exp_dxfprec=4\n", {1, 4, true, true}},
    {"PrecisionAboveSixteenIsIgnored", "EXP_DXFPREC=17\n", {1, 10, true, true}},
    {"NegativePrecisionIsIgnored", "EXP_DXFPREC=-1\n", {1, 10, true, true}},
    {"FileVersionOtherThanOneIsIgnored", "EXP_FILEVER=2\n", {1, 10, true, true}},
    {"ALastLineWithoutLineFeedIsIgnored", "EXP_DXFPREC=3\nIMP_DIMBLOCK=0", {1, 3, true, true}},
    {"TheFirstMatchingKeyWins", "EXP_DXFPREC=5\nexp_DXFprec=6\n", {1, 5, true, true}},
    {"BooleansAreTrueWhenNotZero", "IMP_DIMBLOCK=0\nIMP_HATCHBLOCK=7\n", {1, 10, false, true}},
    {"ValuesAreReadAsTheCDoes", "EXP_DXFPREC=  +8 places\nIMP_HATCHBLOCK=no\n", {1, 8, true, false}},
    {"LinesWithoutAnEqualsSignAreIgnored", "EXP_DXFPREC 2\n", {1, 10, true, true}},
    {"OnlyTwentyNineCharactersOfAValueAreRead", "EXP_DXFPREC=00000000000000000000000000001\n"
                                                "IMP_DIMBLOCK=000000000000000000000000000001\n",
     {1, 1, false, true}},
};

// A line of 309 bytes without its line feed is a piece of its own (and is
// ignored); the rest counts as the next line.
TEST(OptionsFileLines, ALineLongerThanTheLineBufferContinuesAsTheNextLine)
{
    KestrelOptions options;
    // The key and equals sign take 13 bytes, and 13 + 296 = 309. If that piece counted as a line,
    // its zeros would turn imp_dimblock off; it stays true, and the precision after it is read as
    // a line of its own.
    apply_options_text("IMP_DIMBLOCK=" + std::string(296, '0') + "EXP_DXFPREC=2\n", options);
    EXPECT_EQ(options.exp_dxfprec, 2);
    EXPECT_TRUE(options.imp_dimblock);
}

INSTANTIATE_TEST_SUITE_P(Lines, OptionsFileText, ::testing::ValuesIn(kFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OptionsFile, HoldsOneLinePerOptionInAFixedOrder)
{
    KestrelOptions options;
    options.exp_dxfprec = 3;
    options.imp_hatchblock = false;
    EXPECT_EQ(options_text(options), "EXP_FILEVER=1\nEXP_DXFPREC=3\nIMP_DIMBLOCK=1\nIMP_HATCHBLOCK=0\n");
}

TEST(OptionsFile, IsWrittenAndReadBack)
{
    const fs::path folder = fs::temp_directory_path() / ("kestrel_options_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string file = options_file_in(folder.string());
    EXPECT_EQ(fs::path(file).filename(), "dxf.cfg");
    KestrelOptions written;
    // 0 and false differ from the defaults that the second object starts with, so they can only
    // come from the file. The 0 also shows that the lowest precision is kept as a real value.
    written.exp_dxfprec = 0;
    written.imp_dimblock = false;
    ASSERT_TRUE(save_options(file, written));
    KestrelOptions read;
    load_options(file, read);
    EXPECT_EQ(read.exp_dxfprec, 0);
    EXPECT_FALSE(read.imp_dimblock);
    fs::remove_all(folder);
}

TEST(OptionsFile, AMissingFileKeepsTheValues)
{
    KestrelOptions options;
    // 7 is not the default, so a load that reset the options would be noticed.
    options.exp_dxfprec = 7;
    load_options((fs::temp_directory_path() / "kestrel_no_such_file.cfg").string(), options);
    EXPECT_EQ(options.exp_dxfprec, 7);
}

TEST(OptionsFile, IsNotKeptInAFolderWhosePathIsTooLong)
{
    // A folder path that is too long gives an empty file name, and save_options refuses an empty
    // name. Together they mean that nothing is written for such a folder.
    EXPECT_TRUE(options_file_in(std::string(250, 'a')).empty());
    EXPECT_FALSE(save_options("", KestrelOptions{}));
}

struct SetterCase {
    const char* name;
    const char* key;
    const char* value;
    bool accepted;
    KestrelOptions expected; // from a start with precision 10 and both flags true
};

class OptionSetter : public ::testing::TestWithParam<SetterCase> {};

TEST_P(OptionSetter, AcceptsOrRefusesTheKeyAndValue)
{
    KestrelOptions options;
    // The return value and the state are checked separately: a refused call must also leave all
    // four options as they were.
    EXPECT_EQ(set_option(GetParam().key, GetParam().value, options), GetParam().accepted);
    const KestrelOptions& e = GetParam().expected;
    EXPECT_EQ(options.exp_filever, e.exp_filever);
    EXPECT_EQ(options.exp_dxfprec, e.exp_dxfprec);
    EXPECT_EQ(options.imp_dimblock, e.imp_dimblock);
    EXPECT_EQ(options.imp_hatchblock, e.imp_hatchblock);
}

// Accepted does not mean true: "yes" is taken but sets the flag to false, and "abc" is taken as
// precision 0. For "t" the expected state equals the start, so that row shows only that the value
// is accepted and does not clear the flag. The version is the name AC12 here, not the 1 of the
// options file.
const SetterCase kSetters[] = {
    {"FileVersionAC12", "EXP_FILEVER", "AC12", true, {1, 10, true, true}},
    {"FileVersionInLowerCaseIsRefused", "EXP_FILEVER", "ac12", false, {1, 10, true, true}},
    {"KeyInOtherCaseIsRefused", "exp_fileVer", "AC12", false, {1, 10, true, true}},
    {"PrecisionInRange", "EXP_DXFPREC", "16", true, {1, 16, true, true}},
    {"PrecisionOutOfRangeIsRefused", "EXP_DXFPREC", "17", false, {1, 10, true, true}},
    {"PrecisionWithoutDigitsIsZero", "EXP_DXFPREC", "abc", true, {1, 0, true, true}},
    {"HatchesLowerCaseT", "IMP_HATCHBLOCK", "t", true, {1, 10, true, true}},
    {"HatchesYesIsFalse", "IMP_HATCHBLOCK", "yes", true, {1, 10, true, false}},
    {"DimensionsF", "IMP_DIMBLOCK", "F", true, {1, 10, false, true}},
    {"UnknownKey", "IMP_SOMETHING", "T", false, {1, 10, true, true}},
};

INSTANTIATE_TEST_SUITE_P(Keys, OptionSetter, ::testing::ValuesIn(kSetters),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kestrel
