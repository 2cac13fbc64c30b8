/*
 * Checks which folders plugin_folders lists for a program path, an engine library path and the
 * build tree's plug-in folder. The expected order is fixed: the plugins folder beside the program,
 * then the one beside the engine, then the build tree's folder. An empty engine or build tree
 * argument adds no entry, and the last folder appears only for a program inside that build tree.
 */
#include "plugin_host.h"

#include <gtest/gtest.h>

namespace planix {
namespace {

TEST(PluginFolders, ProgramInTheBuildTreeAlsoSearchesTheBuildTreesFolder)
{
    EXPECT_EQ(plugin_folders("/src/build/tests/engine/engine_tests", "", "/src/build/plugins"),
              (std::vector<std::string>{"/src/build/tests/engine/plugins", "/src/build/plugins"}));
}

TEST(PluginFolders, InstalledProgramSearchesOnlyItsOwnFolder)
{
    // Two of these paths begin with the same text as the build tree, "/src/build", yet lie outside
    // it. A bare prefix comparison would accept them, so the match has to end at a path separator.
    for (const char* program : {"/usr/bin/ravelin", "/src/build-other/ravelin", "/src/buildx/ravelin"})
        EXPECT_EQ(plugin_folders(program, "", "/src/build/plugins"),
                  (std::vector<std::string>{std::string(program).substr(0, std::string(program).rfind('/'))
                                            + "/plugins"}))
            << program;
}

TEST(PluginFolders, AnInstalledEngineAlsoSearchesTheFolderBesideItselfAfterThePrograms)
{
    EXPECT_EQ(plugin_folders("/opt/r/bin/planix-convert", "/opt/r/lib/ravelin/libplanix.so", "/src/build/plugins"),
              (std::vector<std::string>{"/opt/r/bin/plugins", "/opt/r/lib/ravelin/plugins"}));
    EXPECT_EQ(plugin_folders("/src/build/src/app/ravelin", "/src/build/src/platform/planix/libplanix.so",
                             "/src/build/plugins"),
              (std::vector<std::string>{"/src/build/src/app/plugins", "/src/build/src/platform/planix/plugins",
                                        "/src/build/plugins"}));
}

TEST(PluginFolders, WithoutABuildTreeFolderOnlyTheProgramsAndTheEnginesFoldersAreSearched)
{
    EXPECT_EQ(plugin_folders("/src/build/src/app/ravelin", "/opt/r/lib/libplanix.so", ""),
              (std::vector<std::string>{"/src/build/src/app/plugins", "/opt/r/lib/plugins"}));
}

}  // namespace
}  // namespace planix
