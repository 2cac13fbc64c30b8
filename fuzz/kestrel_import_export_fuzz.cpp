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

// The R12 file of the runs, removed when the fuzzer ends.
class OutputFile {
public:
    OutputFile()
        : path((std::filesystem::temp_directory_path()
                / ("kestrel_import_export_fuzz_" + std::to_string(::getpid()) + ".dxf"))
                   .string())
    {
    }
    ~OutputFile() { std::filesystem::remove(path); }
    const std::string path;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const PXHANDLE drawing = pxCreateDrawing();
    static const OutputFile output;
    const std::string& file = output.path;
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
