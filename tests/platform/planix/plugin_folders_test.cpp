#include "plugin_host.h"

#include <gtest/gtest.h>

namespace planix {
namespace {

TEST(PluginFolders, ProgramInTheBuildTreeAlsoSearchesTheBuildTreesFolder)
{
    EXPECT_EQ(plugin_folders("/src/build/tests/engine/engine_tests", "/src/build/plugins"),
              (std::vector<std::string>{"/src/build/tests/engine/plugins", "/src/build/plugins"}));
}

TEST(PluginFolders, InstalledProgramSearchesOnlyItsOwnFolder)
{
    for (const char* program : {"/usr/bin/ravelin", "/src/build-other/ravelin", "/src/buildx/ravelin"})
        EXPECT_EQ(plugin_folders(program, "/src/build/plugins"),
                  (std::vector<std::string>{std::string(program).substr(0, std::string(program).rfind('/'))
                                            + "/plugins"}))
            << program;
}

}  // namespace
}  // namespace planix
