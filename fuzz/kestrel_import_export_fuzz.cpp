// Feeds arbitrary bytes through Kestrel's import and R12 export: whatever
// the reader accepts is built into an engine drawing and written as R12,
// and the R12 file written must read back.

#include "plugins/dxf/drawing_builder.h"
#include "plugins/dxf/dxf_drawing.h"
#include "plugins/dxf/dxf_writer.h"

#include "planix.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

const std::string& output_file()
{
    static const std::string file = [] {
        const auto name = "kestrel_import_export_fuzz_" + std::to_string(::getpid()) + ".dxf";
        std::atexit([] { std::filesystem::remove(output_file()); });
        return (std::filesystem::temp_directory_path() / name).string();
    }();
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const PXHANDLE drawing = pxCreateDrawing();
    const std::string& file = output_file();
    kestrel::CDxfDrawing document;
    if (!document.read_bytes(std::string_view(reinterpret_cast<const char*>(data), size)))
        return 0;
    if (!kestrel::build_drawing(document, drawing))
        std::abort();
    if (!kestrel::write_drawing(drawing, file, kestrel::KestrelOptions{}))
        std::abort();
    kestrel::CDxfDrawing written;
    if (!written.read_file(file))
        std::abort();
    return 0;
}
