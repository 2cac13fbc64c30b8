// planix-convert IN OUT, run as a program: the conversion through the
// plug-ins, its messages and exit status.

#include "dxf_test_support.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ToolRun {
    int status = -1;
    std::string output; // stdout and stderr
};

class PlanixConvert : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("planix_convert_" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Runs the tool with its configuration in the test's folder, after the
    // shell commands of `before` (a limit of the shell's `ulimit`).
    ToolRun run(const std::string& arguments, const std::string& before = {}) const
    {
        const std::string command =
            before + "XDG_CONFIG_HOME='" + folder.string() + "' " + PLANIX_CONVERT + " " + arguments + " 2>&1";
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), &pclose);
        ToolRun result;
        char buffer[1024];
        while (std::fgets(buffer, sizeof buffer, pipe.get()))
            result.output += buffer;
        const int status = pclose(pipe.release());
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }

    fs::path folder;
};

TEST_F(PlanixConvert, WritesTheDrawingOfADxfFileAsR12)
{
    const fs::path out = folder / "out.dxf";
    const ToolRun r = run("'" + kestrel::test::fixture("r12_tables_blocks_entities.dxf").string() + "' '" + out.string() + "'");
    EXPECT_EQ(r.status, 0) << r.output;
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
    const ToolRun r = run("'" + kestrel::test::fixture("r12_tables_blocks_entities.dxf").string() + "' '" + out.string() + "'",
                          "ulimit -f 1; ");
    EXPECT_EQ(r.status, 3) << r.output;
    EXPECT_NE(r.output.find("cannot write " + out.string()), std::string::npos) << r.output;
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
    const ToolRun r = run("only-one.dxf");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("usage: planix-convert IN OUT"), std::string::npos);
}

TEST_F(PlanixConvert, FailsForAFileItCannotRead)
{
    const ToolRun r = run("'" + (folder / "missing.dxf").string() + "' '" + (folder / "out.dxf").string() + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("cannot read"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(folder / "out.dxf"));
}

TEST_F(PlanixConvert, FailsForAnExtensionThatNoPluginWrites)
{
    const ToolRun r = run("'" + kestrel::test::fixture("no_eof.dxf").string() + "' '" + (folder / "out.xyz").string() + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("no plug-in writes .xyz files"), std::string::npos) << r.output;
}

TEST_F(PlanixConvert, FailsForAnOutputWithoutExtension)
{
    const ToolRun r = run("'" + kestrel::test::fixture("no_eof.dxf").string() + "' '" + (folder / "out").string() + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("has no extension"), std::string::npos) << r.output;
}

} // namespace
