// The plug-in host: loads the test plug-ins next to the test program, lists
// their interfaces, refuses libraries without the marker, imports and exports.
#include "planix.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <string>

namespace {

// Turns the buffer-filling getters into strings. A getter that returns 0 gives an empty string, so
// a refused index can be compared with "".
std::string name_of(int (*get)(int, char*, int), int index)
{
    char buffer[512];
    return get(index, buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

std::string file_name(const std::string& path) { return QFileInfo(QString::fromStdString(path)).fileName().toStdString(); }

// Each test gets a configuration folder of its own and a freshly initialised engine, so neither
// drawings nor settings carry over from one test to the next.
class PluginHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(config.isValid());
        // The subfolder does not exist yet at this point; only its temporary parent does.
        // CreatesTheConfigurationFolder depends on that.
        ASSERT_TRUE(pxInitialize(config_folder().c_str()));
    }
    void TearDown() override { pxUninitialize(); }

    std::string config_folder() const { return config.filePath("Planix_SDIMain").toStdString(); }

    // Looks the plug-in up by file name, because its number depends on what else is loaded. The
    // result is -1 when it was not loaded, so callers check it before use.
    int sample_plugin() const
    {
        for (int i = 0; i < pxPluginCount(); ++i)
            if (file_name(name_of(pxPluginGetFile, i)) == "sample_plugin.pxplug") return i;
        return -1;
    }

    // As a member it outlives TearDown: the engine is shut down before the folder is removed.
    QTemporaryDir config;
};

TEST_F(PluginHost, LoadsTheMarkedPluginFromTheProgramsPluginFolder)
{
    EXPECT_GE(sample_plugin(), 0);
}

TEST_F(PluginHost, CreatesTheConfigurationFolder)
{
    EXPECT_TRUE(QDir(QString::fromStdString(config_folder())).exists());
}

TEST_F(PluginHost, HandsTheConfigurationFolderToThePlugin)
{
    const int plugin = sample_plugin();
    ASSERT_GE(plugin, 0);
    // The sample plug-in compares this value with the folder it received in Addin_LoadOptions and
    // answers 1 only when they are equal. The second call shows that the answer is not a constant.
    EXPECT_EQ(pxPluginSetOption(plugin, "ECHO_FOLDER", config_folder().c_str()), 1);
    EXPECT_EQ(pxPluginSetOption(plugin, "ECHO_FOLDER", "elsewhere"), 0);
}

TEST_F(PluginHost, ListsThePluginsInterfaces)
{
    const int plugin = sample_plugin();
    // The plug-in declares its extension as "smp", so finding it as "SMP" proves that the lookup
    // ignores case.
    const int import = pxIfaceFind(PX_IFACE_IMPORT, "SMP");
    const int export_ = pxIfaceFind(PX_IFACE_EXPORT, "smp");
    ASSERT_GE(import, 0);
    ASSERT_GE(export_, 0);
    EXPECT_EQ(pxIfaceGetPlugin(import), plugin);
    EXPECT_EQ(pxIfaceGetType(import), PX_IFACE_IMPORT);
    EXPECT_EQ(pxIfaceGetType(export_), PX_IFACE_EXPORT);
    EXPECT_EQ(name_of(pxIfaceGetName, import), "Read sample lines");
    EXPECT_EQ(name_of(pxIfaceGetDescription, export_), "Writes lines");
    EXPECT_EQ(name_of(pxIfaceGetFileExt, import), "smp");
    EXPECT_EQ(name_of(pxIfaceGetFilter, import), "Sample lines (*.smp)|*.smp|");
    EXPECT_EQ(pxIfaceFind(PX_IFACE_IMPORT, "dwg"), -1);
}

TEST_F(PluginHost, RefusesALibraryWithoutTheMarkerWithAReason)
{
    bool refused = false;
    // Other files may be skipped as well, so the loop searches by name, and the flag makes the
    // test fail when the file is missing from the list.
    for (int i = 0; i < pxPluginSkippedCount(); ++i) {
        if (file_name(name_of(pxPluginSkippedFile, i)) != "unmarked_plugin.pxplug") continue;
        refused = true;
        EXPECT_NE(name_of(pxPluginSkippedReason, i).find("marker"), std::string::npos);
    }
    EXPECT_TRUE(refused);
    // A refused library must not turn up among the loaded ones too.
    for (int i = 0; i < pxPluginCount(); ++i)
        EXPECT_NE(file_name(name_of(pxPluginGetFile, i)), "unmarked_plugin.pxplug");
}

TEST_F(PluginHost, SkipsAFileThatIsNoLibraryWithAReason)
{
    bool skipped = false;
    for (int i = 0; i < pxPluginSkippedCount(); ++i) {
        if (file_name(name_of(pxPluginSkippedFile, i)) != "not_a_library.pxplug") continue;
        skipped = true;
        EXPECT_NE(name_of(pxPluginSkippedReason, i).find("cannot be loaded"), std::string::npos);
    }
    EXPECT_TRUE(skipped);
}

TEST_F(PluginHost, ImportsAFileIntoADrawingAndExportsItAgain)
{
    QTemporaryDir folder;
    const std::string input = folder.filePath("in.smp").toStdString();
    const std::string output = folder.filePath("out.smp").toStdString();
    QFile file(QString::fromStdString(input));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("0 0 10 0\n10 0 10 5\n");
    file.close();

    const PXHANDLE drawing = pxCreateDrawing();
    ASSERT_TRUE(pxIfaceImport(pxIfaceFind(PX_IFACE_IMPORT, "smp"), drawing, input.c_str()));
    const PXHANDLE model = pxPropGetHandle(drawing, PX_PROP_DRW_MODEL_BLOCK);
    EXPECT_EQ(pxPropGetInt(model, PX_PROP_BLOCK_NENT), 2);
    ASSERT_TRUE(pxIfaceExport(pxIfaceFind(PX_IFACE_EXPORT, "smp"), drawing, output.c_str()));
    QFile written(QString::fromStdString(output));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The text matches exactly because the plug-in writes whole numbers without decimals and the
    // lines come back in the order they were added.
    EXPECT_EQ(written.readAll().toStdString(), "0 0 10 0\n10 0 10 5\n");
}

TEST_F(PluginHost, ReportsAFailedImport)
{
    const PXHANDLE drawing = pxCreateDrawing();
    // The plug-in returns 0 when it cannot open the file, and the engine has to pass that on as a
    // failure.
    EXPECT_FALSE(pxIfaceImport(pxIfaceFind(PX_IFACE_IMPORT, "smp"), drawing, "/nonexistent/in.smp"));
}

TEST_F(PluginHost, InterfaceOfTheWrongTypeOrNumberIsRefused)
{
    const PXHANDLE drawing = pxCreateDrawing();
    const int import = pxIfaceFind(PX_IFACE_IMPORT, "smp");
    QTemporaryDir folder;
    const std::string output = folder.filePath("out.smp").toStdString();
    EXPECT_FALSE(pxIfaceExport(import, drawing, output.c_str()));
    // Refusal must come before any output: an import interface asked to export may not leave even
    // an empty file behind.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(output)));
    EXPECT_FALSE(pxIfaceImport(-1, drawing, output.c_str()));
    // Valid numbers run from 0 to the count minus one, so the count itself is the first number
    // past the end.
    EXPECT_FALSE(pxIfaceImport(pxIfaceCount(), drawing, output.c_str()));
    EXPECT_FALSE(pxIfaceImport(import, 0, output.c_str()));
    EXPECT_EQ(pxIfaceGetType(pxIfaceCount()), 0);
    EXPECT_EQ(name_of(pxIfaceGetName, -1), "");
    EXPECT_EQ(name_of(pxPluginGetFile, pxPluginCount()), "");
    EXPECT_EQ(pxPluginShowOptions(-1, nullptr), 0);
}

TEST_F(PluginHost, SecondInitialisationIsRefusedUntilUninitialised)
{
    EXPECT_FALSE(pxInitialize(config_folder().c_str()));
    pxUninitialize();
    // The refused second call must leave the running engine usable; the plug-ins disappear only
    // through pxUninitialize.
    EXPECT_EQ(pxPluginCount(), 0);
    EXPECT_TRUE(pxInitialize(config_folder().c_str()));
}

TEST_F(PluginHost, UninitialiseFreesEveryDrawing)
{
    const PXHANDLE drawing = pxCreateDrawing();
    pxUninitialize();
    EXPECT_EQ(pxPropGetHandle(drawing, PX_PROP_DRW_MODEL_BLOCK), 0);
    // Starts the engine again so that TearDown has one to shut down.
    EXPECT_TRUE(pxInitialize(config_folder().c_str()));
}

}  // namespace
