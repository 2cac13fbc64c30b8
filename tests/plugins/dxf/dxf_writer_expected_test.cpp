// The whole R12 file written from the drawing of a release-12 fixture,
// byte for byte. After a deliberate change of the output, write the
// expected file again with
//   KESTREL_WRITE_EXPECTED=1 kestrel_engine_io_tests --gtest_filter='DxfWriterExpected*'
// and review the difference.

#include "plugins/dxf/dxf_writer.h"

#include "dxf_test_support.h"
#include "engine_drawing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kestrel {
namespace {

namespace fs = std::filesystem;

std::string file_text(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DxfWriterExpected, WritesTheFixtureDrawingAsTheExpectedFile)
{
    test::EngineDrawing d;
    ASSERT_TRUE(d.import(test::fixture_bytes("r12_tables_blocks_entities.dxf")));
    const fs::path written = fs::temp_directory_path() / ("kestrel_expected_" + std::to_string(::getpid()) + ".dxf");
    ASSERT_TRUE(write_drawing(d.drawing, written.string(), KestrelOptions{}));
    const std::string text = file_text(written);
    fs::remove(written);
    const fs::path expected = test::fixture("r12_tables_blocks_entities.written.dxf");
    if (std::getenv("KESTREL_WRITE_EXPECTED")) {
        std::ofstream(expected, std::ios::binary) << text;
        GTEST_SKIP() << "wrote " << expected;
    }
    EXPECT_EQ(text, file_text(expected));
}

} // namespace
} // namespace kestrel
