// The entry points of the plug-in module, called as the engine calls them.
// Each test runs in a process of its own, so the module starts with the
// default options every time.

#include "planix.h"

#include "dxf_test_support.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Loads the built module with dlopen, looks up its exported functions by name and checks their
// return values, the text buffers they fill and the files they leave. Each test has a temporary
// folder that serves both as the options folder and as the place for exports. The options live
// inside the module between calls, so the order of Addin_SetOption, Addin_LoadOptions and
// Addin_Export matters in the option tests. The last test comes from the other side: it starts the
// engine and finds the interfaces by file extension.
class KestrelModule : public ::testing::Test {
protected:
    void SetUp() override
    {
        // RTLD_NOW resolves the module's functions at once, so an unresolved one fails here and
        // not in the middle of a later call. RTLD_LOCAL keeps its symbols out of the global
        // lookup, which is why entry() searches through the handle.
        module = dlopen(KESTREL_MODULE, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(module, nullptr) << dlerror();
        folder = fs::temp_directory_path() / ("kestrel_module_" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override
    {
        fs::remove_all(folder);
        // TearDown also runs after a failed SetUp, when there may be no handle to close.
        if (module)
            dlclose(module);
    }

    // The cast checks nothing: F must be the exact signature of the exported function. An unknown
    // name gives a null pointer, which must not be called.
    template <class F>
    F entry(const char* name)
    {
        return reinterpret_cast<F>(dlsym(module, name));
    }

    // Reads the bytes as they are, so the tests compare line feeds too. A file that does not exist
    // gives an empty string.
    std::string options_file_text() const
    {
        std::ifstream in(folder / "dxf.cfg", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    void* module = nullptr;
    fs::path folder;
};

TEST_F(KestrelModule, CarriesThePluginMarker)
{
    // The marker is data, not a function: the symbol's address is itself the start of the text.
    const auto* marker = static_cast<const char*>(dlsym(module, PX_PLUGIN_MARKER_SYMBOL));
    ASSERT_NE(marker, nullptr);
    EXPECT_STREQ(marker, PX_PLUGIN_MARKER_TEXT);
}

TEST_F(KestrelModule, OffersAnImportAndAnExportInterface)
{
    EXPECT_EQ(entry<PX_ADDIN_COUNTIFACES>("Addin_CountIfaces")(), 2);
    const auto type = entry<PX_ADDIN_GETITYPE>("Addin_GetIType");
    EXPECT_EQ(type(0), PX_IFACE_IMPORT);
    EXPECT_EQ(type(1), PX_IFACE_EXPORT);
    // 2 and -1 are the nearest indexes outside the valid 0 and 1, and both must answer 0.
    EXPECT_EQ(type(2), 0);
    EXPECT_EQ(type(-1), 0);
}

TEST_F(KestrelModule, NamesItsInterfaces)
{
    // The call takes no buffer length, so each text with its closing zero must fit in
    // PX_ADDIN_TEXT_MAX characters.
    char name[PX_ADDIN_TEXT_MAX], description[PX_ADDIN_TEXT_MAX], author[PX_ADDIN_TEXT_MAX];
    const auto get = entry<PX_ADDIN_GETINAME>("Addin_GetIName");
    get(0, name, description, author);
    EXPECT_STREQ(name, "Read AutoCAD drawing (DXF)");
    EXPECT_STREQ(description, "Allows to read a drawing of AutoCAD DXF format");
    get(1, name, description, author);
    EXPECT_STREQ(name, "Write AutoCAD drawing (DXF)");
    EXPECT_STREQ(description, "Allows to write a drawing of AutoCAD DXF format");
    EXPECT_GT(std::strlen(author), 0u);
}

TEST_F(KestrelModule, GivesTheExtensionAndFilterOfBothInterfacesAndLeavesOtherIndexesAlone)
{
    // The known text shows whether index 5 writes anything. That call has to come before the valid
    // one, which overwrites both buffers.
    char extension[PX_ADDIN_TEXT_MAX] = "untouched";
    char filter[PX_ADDIN_TEXT_MAX] = "untouched";
    const auto get = entry<PX_ADDIN_GETFILEEXT>("Addin_GetFileExt");
    get(5, extension, filter);
    EXPECT_STREQ(extension, "untouched");
    EXPECT_STREQ(filter, "untouched");
    get(1, extension, filter);
    EXPECT_STREQ(extension, "dxf");
    EXPECT_STREQ(filter, "AutoCAD Drawing eXchange Format (*.dxf)|*.dxf|");
}

TEST_F(KestrelModule, OffersNoPreview)
{
    using Preview = int (*)(int, int, int);
    EXPECT_EQ(entry<Preview>("Addin_GetPreview")(0, 0, 0), 0);
}

TEST_F(KestrelModule, ImportsOnlyThroughInterfaceZero)
{
    const PXHANDLE drawing = pxCreateDrawing();
    const std::string file = kestrel::test::fixture("r12_tables_blocks_entities.dxf").string();
    const auto import = entry<PX_ADDIN_IMPORT>("Addin_Import");
    // The refused call comes first, while the drawing is still empty, so a count of 0 shows that
    // it added nothing.
    EXPECT_EQ(import(1, drawing, file.c_str(), 0, 0), 0);
    EXPECT_EQ(pxPropGetInt(pxPropGetHandle(drawing, PX_PROP_DRW_MODEL_BLOCK), PX_PROP_BLOCK_NENT), 0);
    EXPECT_EQ(import(0, drawing, file.c_str(), 0, 0), 1);
    EXPECT_GT(pxPropGetInt(pxPropGetHandle(drawing, PX_PROP_DRW_MODEL_BLOCK), PX_PROP_BLOCK_NENT), 0);
    pxDeleteDrawing(drawing);
}

TEST_F(KestrelModule, AFailedImportLeavesTheDrawingAsItWas)
{
    const PXHANDLE drawing = pxCreateDrawing();
    const PXHANDLE model = pxPropGetHandle(drawing, PX_PROP_DRW_MODEL_BLOCK);
    // The line gives the drawing something to lose: a count of exactly 1 afterwards rules out both
    // leftovers of the failed import and a cleared model space.
    pxBlockAddLine(model, 0, 0, 1, 1);
    const std::string file = kestrel::test::fixture("blocks_not_closed.dxf").string();
    EXPECT_EQ(entry<PX_ADDIN_IMPORT>("Addin_Import")(0, drawing, file.c_str(), 0, 0), 0);
    EXPECT_EQ(pxPropGetInt(model, PX_PROP_BLOCK_NENT), 1);
    pxDeleteDrawing(drawing);
}

TEST_F(KestrelModule, ExportsOnlyThroughInterfaceOne)
{
    const PXHANDLE drawing = pxCreateDrawing();
    const fs::path file = folder / "out.dxf";
    // The underscore is needed because export is a C++ keyword.
    const auto export_ = entry<PX_ADDIN_EXPORT>("Addin_Export");
    EXPECT_EQ(export_(0, drawing, file.c_str(), 0, 0, 0, 0), 0);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(export_(1, drawing, file.c_str(), 0, 0, 0, 0), 1);
    EXPECT_TRUE(fs::exists(file));
    pxDeleteDrawing(drawing);
}

// Before Addin_LoadOptions the module has no folder to save in, so the first call leaves the
// folder empty. Loading from a folder without an options file keeps the 3 in memory. The next
// accepted option then writes all four lines, with EXP_DXFPREC=3 among them.
TEST_F(KestrelModule, SetOptionBeforeLoadOptionsChangesTheOptionInMemoryOnly)
{
    const auto set = entry<PX_ADDIN_SETOPTION>("Addin_SetOption");
    EXPECT_EQ(set("EXP_DXFPREC", "3"), 1);
    EXPECT_TRUE(fs::is_empty(folder));
    entry<PX_ADDIN_LOADOPTIONS>("Addin_LoadOptions")(folder.c_str());
    EXPECT_EQ(set("IMP_DIMBLOCK", "F"), 1);
    EXPECT_EQ(options_file_text(), "EXP_FILEVER=1\nEXP_DXFPREC=3\nIMP_DIMBLOCK=0\nIMP_HATCHBLOCK=1\n");
}

TEST_F(KestrelModule, ARefusedOptionSavesNothing)
{
    // The folder is made known first, so a missing file can only come from the refusal of 25,
    // which is above the limit of 16.
    entry<PX_ADDIN_LOADOPTIONS>("Addin_LoadOptions")(folder.c_str());
    EXPECT_EQ(entry<PX_ADDIN_SETOPTION>("Addin_SetOption")("EXP_DXFPREC", "25"), 0);
    EXPECT_FALSE(fs::exists(folder / "dxf.cfg"));
}

TEST_F(KestrelModule, LoadOptionsReadsTheOptionsFileOfTheFolder)
{
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the options are loaded.
    std::ofstream(folder / "dxf.cfg") << "EXP_DXFPREC=2\n";
    entry<PX_ADDIN_LOADOPTIONS>("Addin_LoadOptions")(folder.c_str());
    // The precision shows in the next export.
    const PXHANDLE drawing = pxCreateDrawing();
    pxBlockAddPoint(pxPropGetHandle(drawing, PX_PROP_DRW_MODEL_BLOCK), 1.0 / 3.0, 0);
    const fs::path file = folder / "out.dxf";
    ASSERT_EQ(entry<PX_ADDIN_EXPORT>("Addin_Export")(1, drawing, file.c_str(), 0, 0, 0, 0), 1);
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    // With two decimals 1/3 becomes 0.33. The line feed in the searched text matters: without it
    // 0.3333333333, from the default precision of 10, would match too.
    EXPECT_NE(text.str().find(" 10\n0.33\n"), std::string::npos);
    pxDeleteDrawing(drawing);
}

#ifdef KESTREL_WITH_DIALOG
TEST_F(KestrelModule, TheOptionsDialogCannotBeCreatedWithoutAnApplication)
{
    // -1 stands apart from the 1 and 0 that run_options_dialog returns for OK and Cancel.
    EXPECT_EQ(entry<PX_ADDIN_DLGOPTIONS>("Addin_DlgOptions")(nullptr), -1);
}
#else
TEST_F(KestrelModule, ABuildWithoutDisplayHasNoOptionsDialog)
{
    EXPECT_EQ(dlsym(module, "Addin_DlgOptions"), nullptr);
}
#endif

// The engine finds the module in the build tree's plug-in folder and
// reaches it through the extension.
TEST(KestrelInEngine, IsFoundByTheEngineForDxfFiles)
{
    const fs::path config = fs::temp_directory_path() / ("kestrel_engine_" + std::to_string(::getpid()));
    ASSERT_TRUE(pxInitialize(config.c_str()));
    // The extension is given once in capitals and once in small letters, so the search must ignore
    // letter case.
    const int import = pxIfaceFind(PX_IFACE_IMPORT, "DXF");
    const int export_ = pxIfaceFind(PX_IFACE_EXPORT, "dxf");
    EXPECT_GE(import, 0);
    EXPECT_GE(export_, 0);
    const int plugin = pxIfaceGetPlugin(export_);
    EXPECT_EQ(pxPluginSetOption(plugin, "EXP_DXFPREC", "4"), 1);
    // The saved file shows that the engine gave the module its configuration folder at the start,
    // since an option set without a folder stays in memory.
    EXPECT_TRUE(fs::exists(config / "dxf.cfg"));
    pxUninitialize();
    fs::remove_all(config);
}

} // namespace
