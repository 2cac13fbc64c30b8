// planix-convert IN OUT, run as a program: the conversion through the
// plug-ins, its messages and exit status.

#include "dxf_test_support.h"

#include "support/address_sanitizer.h"
#include "support/process_run.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ravelin::ChildLimits;
using ravelin::ProcessRun;

class PlanixConvert : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("planix_convert_" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Runs the tool on IN and OUT with its configuration in the test's folder.
    ProcessRun run(const fs::path& in, const fs::path& out, const ChildLimits& limits = {}) const
    {
        return run({QString::fromStdString(in.string()), QString::fromStdString(out.string())}, limits);
    }
    ProcessRun run(const QStringList& arguments, const ChildLimits& limits = {}) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(folder.string()));
        return ravelin::run_process(QStringLiteral(PLANIX_CONVERT), arguments, {}, limits, environment);
    }

    fs::path folder;
};

bool mentions(const ProcessRun& run, const std::string& text)
{
    return run.err.toStdString().find(text) != std::string::npos;
}

TEST_F(PlanixConvert, WritesTheDrawingOfADxfFileAsR12)
{
    const fs::path out = folder / "out.dxf";
    const ProcessRun r = run(kestrel::test::fixture("r12_tables_blocks_entities.dxf"), out);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    std::ifstream in(out);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().rfind("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n", 0), 0u);
    EXPECT_NE(text.str().find("  0\nLINE\n"), std::string::npos);
}

TEST_F(PlanixConvert, KeepsTheOldOutputAndFailsWithStatus3WhenTheDiskIsFull)
{
    const fs::path out = folder / "out.dxf";
    std::ofstream(out) << "oud";
    // A file-size limit of 512 bytes stands for a full disk; the R12 file is larger.
    ChildLimits full_disk;
    full_disk.fileSize = 512;
    const ProcessRun r = run(kestrel::test::fixture("r12_tables_blocks_entities.dxf"), out, full_disk);
    EXPECT_EQ(r.exitCode, 3) << r.err.toStdString();
    EXPECT_TRUE(mentions(r, "cannot write " + out.string())) << r.err.toStdString();
    std::ifstream in(out);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "oud");
    std::vector<fs::path> left;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().filename() != "Planix_SDIMain")
            left.push_back(entry.path().filename());
    EXPECT_EQ(left, std::vector<fs::path>{"out.dxf"}) << "no temporary file stays";
}

TEST_F(PlanixConvert, WithoutTwoArgumentsShowsItsUsage)
{
    const ProcessRun r = run(QStringList{QStringLiteral("only-one.dxf")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(mentions(r, "usage: planix-convert IN OUT")) << r.err.toStdString();
}

TEST_F(PlanixConvert, FailsForAFileItCannotRead)
{
    const ProcessRun r = run(folder / "missing.dxf", folder / "out.dxf");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(mentions(r, "cannot read " + (folder / "missing.dxf").string() + " (the file cannot be opened)"))
        << r.err.toStdString();
    EXPECT_FALSE(fs::exists(folder / "out.dxf"));
}

TEST_F(PlanixConvert, FailsForAnExtensionThatNoPluginWrites)
{
    const ProcessRun r = run(kestrel::test::fixture("no_eof.dxf"), folder / "out.xyz");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(mentions(r, "no plug-in writes .xyz files")) << r.err.toStdString();
}

TEST_F(PlanixConvert, FailsForAnOutputWithoutExtension)
{
    const ProcessRun r = run(kestrel::test::fixture("no_eof.dxf"), folder / "out");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(mentions(r, "has no extension")) << r.err.toStdString();
}

// Room for the tool, its libraries and a small drawing, not for reading
// endlessly nor for the pairs of a large file.
constexpr rlim_t kToolAddressSpace = 256u << 20;

// An endless input named as a DXF file: the read fails at its first line
// (longer than a line may be) instead of growing until memory runs out.
TEST_F(PlanixConvert, AnEndlessDeviceNamedAsDxfFailsTheRead)
{
    if (ravelin::kAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer cannot run under an address-space limit";
    const fs::path zero = folder / "zero.dxf";
    fs::create_symlink("/dev/zero", zero);
    ChildLimits memory;
    memory.addressSpace = kToolAddressSpace;
    const ProcessRun r = run(zero, folder / "out.dxf", memory);
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(mentions(r, "cannot read " + zero.string() + " (a line is longer than 2049 bytes)"))
        << r.err.toStdString();
    EXPECT_FALSE(fs::exists(folder / "out.dxf"));
}

// A valid file whose pairs need more memory than the tool may take: the read
// fails with the message, the tool does not abort.
TEST_F(PlanixConvert, MemoryRunningOutWhileReadingFailsTheRead)
{
    if (ravelin::kAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer cannot run under an address-space limit";
    ChildLimits memory;
    memory.addressSpace = kToolAddressSpace;
    const ProcessRun sound = run(kestrel::test::fixture("r12_tables_blocks_entities.dxf"), folder / "sound.dxf", memory);
    ASSERT_EQ(sound.exitCode, 0) << "the tool runs under the limit: " << sound.err.toStdString();
    // 8 million comment pairs: 7 bytes each in the file, over 60 in memory.
    const fs::path large = folder / "large.dxf";
    {
        std::ofstream out(large, std::ios::binary);
        const std::string block = [] {
            std::string pairs;
            for (int i = 0; i < 100000; ++i)
                pairs += "999\nab\n";
            return pairs;
        }();
        for (int i = 0; i < 80; ++i)
            out << block;
        out << "  0\nEOF\n";
    }
    const ProcessRun r = run(large, folder / "out.dxf", memory);
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(mentions(r, "cannot read " + large.string() + " (memory ran out while reading)"))
        << r.err.toStdString();
    EXPECT_FALSE(fs::exists(folder / "out.dxf"));
}

} // namespace
