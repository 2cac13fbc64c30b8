// A DXF import that runs out of memory fails with the cause, or gives the
// whole drawing: an engine call of the drawing builder that fails inside the
// engine fails the import instead of leaving its object out. Memory runs
// out on demand (see failing_allocator.h), in the plug-in too.
#include "planix.h"
#include "support/failing_allocator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using test::allocation_failed;
using test::allocations_left;

std::string text_of(PXHANDLE object, int prop)
{
    char text[256] = {};
    pxPropGetStr(object, prop, text, sizeof text);
    return text;
}

// The objects by kind and name, and the entities of the model space and of
// every block by kind and id.
std::string content_of(PXHANDLE drawing)
{
    std::ostringstream content;
    const std::pair<int, int> named[] = {{PX_OBJ_LAYER, PX_PROP_LAYER_NAME},
                                         {PX_OBJ_LINETYPE, PX_PROP_LT_NAME},
                                         {PX_OBJ_TEXTSTYLE, PX_PROP_STYLE_NAME},
                                         {PX_OBJ_BLOCK, PX_PROP_BLOCK_NAME}};
    for (const auto& [kind, name] : named) {
        content << "kind " << kind << ":";
        for (PXHANDLE o = pxDrwGetFirstObject(drawing, kind); o; o = pxDrwGetNextObject(drawing, kind, o)) {
            content << " " << text_of(o, name);
            if (kind != PX_OBJ_BLOCK)
                continue;
            content << "(";
            for (PXHANDLE e = pxBlockGetFirstEnt(o); e; e = pxBlockGetNextEnt(o, e))
                content << " " << pxPropGetInt(e, PX_PROP_ENT_TYPE) << "#" << text_of(e, PX_PROP_ENT_ID);
            content << ")";
        }
        content << "\n";
    }
    return content.str();
}

// Two layers, a text style, a block with a line and a circle, and in the
// model space a reference to it, a text and a polyline.
std::string drawing_text()
{
    const std::pair<int, const char*> pairs[] = {
        {0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"},
        {0, "LAYER"}, {5, "10"}, {2, "Walls"}, {62, "1"},
        {0, "LAYER"}, {5, "11"}, {2, "Doors"}, {62, "3"},
        {0, "ENDTAB"}, {0, "TABLE"}, {2, "STYLE"},
        {0, "STYLE"}, {5, "12"}, {2, "Labels"}, {3, "arial.ttf"},
        {0, "ENDTAB"}, {0, "ENDSEC"},
        {0, "SECTION"}, {2, "BLOCKS"},
        {0, "BLOCK"}, {5, "20"}, {2, "Door"}, {10, "0"}, {20, "0"},
        {0, "LINE"}, {5, "21"}, {8, "Doors"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"},
        {0, "CIRCLE"}, {5, "22"}, {8, "Doors"}, {10, "0"}, {20, "0"}, {40, "1"},
        {0, "ENDBLK"}, {0, "ENDSEC"},
        {0, "SECTION"}, {2, "ENTITIES"},
        {0, "INSERT"}, {5, "30"}, {8, "Doors"}, {2, "Door"}, {10, "5"}, {20, "5"},
        {0, "TEXT"}, {5, "31"}, {8, "Walls"}, {7, "Labels"}, {10, "1"}, {20, "1"}, {40, "0.5"}, {1, "Hall"},
        {0, "LWPOLYLINE"}, {5, "32"}, {8, "Walls"}, {90, "3"}, {70, "1"},
        {10, "0"}, {20, "0"}, {10, "4"}, {20, "0"}, {10, "4"}, {20, "3"},
        {0, "ENDSEC"}, {0, "EOF"}};
    std::string text;
    for (const auto& [code, value] : pairs)
        text += std::to_string(code) + "\n" + value + "\n";
    return text;
}

class ImportOutOfMemory : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("kestrel_out_of_memory_" + std::to_string(::getpid()));
        fs::create_directories(folder);
        file = (folder / "hall.dxf").string();
        std::ofstream(file, std::ios::binary) << drawing_text();
        ASSERT_TRUE(pxInitialize((folder / "config").c_str()));
        iface = pxIfaceFind(PX_IFACE_IMPORT, "DXF");
        ASSERT_GE(iface, 0);
    }
    void TearDown() override
    {
        pxUninitialize();
        fs::remove_all(folder);
    }

    fs::path folder;
    std::string file;
    int iface = -1;
};

TEST_F(ImportOutOfMemory, AnImportEitherFailsWithTheCauseOrIsWhole)
{
    const PXHANDLE whole = pxCreateDrawing();
    ASSERT_TRUE(pxIfaceImport(iface, whole, file.c_str()));
    const std::string expected = content_of(whole);
    pxDeleteDrawing(whole);
    ASSERT_NE(expected.find("Door( 101#21 103#22)"), std::string::npos) << expected;

    int engine_failures = 0; // failed runs whose cause an engine call named
    for (long n = 0;; ++n) {
        ASSERT_LT(n, 1000000) << "the import never runs through";
        const PXHANDLE drawing = pxCreateDrawing();
        allocation_failed = false;
        allocations_left = n;
        const PXBOOL imported = pxIfaceImport(iface, drawing, file.c_str());
        allocations_left = -1;
        char cause[256] = {};
        const int code = pxGetLastError(cause, sizeof cause);
        if (imported)
            EXPECT_EQ(content_of(drawing), expected) << "allocation " << n << " failing: imported, but not whole";
        else
            EXPECT_EQ(code, PX_ERR_NO_MEMORY) << "allocation " << n << " failing: " << cause;
        if (!imported && std::string(cause).rfind("px", 0) == 0)
            ++engine_failures;
        pxDeleteDrawing(drawing);
        if (!allocation_failed) {
            EXPECT_TRUE(imported);
            EXPECT_GT(engine_failures, 0) << "no run failed inside the engine while the drawing was built";
            return;
        }
    }
}

} // namespace
