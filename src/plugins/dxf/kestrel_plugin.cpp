// The entry points of the Kestrel plug-in: interface 0 reads a DXF file into
// a drawing, interface 1 writes a drawing as an AutoCAD R12 DXF file.

#include "plugins/dxf/drawing_builder.h"
#include "plugins/dxf/dxf_drawing.h"
#include "plugins/dxf/dxf_writer.h"
#include "plugins/dxf/kestrel_options.h"

#include "planix.h"

#include <cstdio>
#include <memory>

PX_DECLARE_PLUGIN();

#define KESTREL_ENTRY extern "C" __attribute__((visibility("default")))

namespace {

constexpr int kImportInterface = 0;
constexpr int kExportInterface = 1;

bool known_interface(int index)
{
    return index == kImportInterface || index == kExportInterface;
}

void copy_text(char* buffer, const char* text)
{
    std::snprintf(buffer, PX_ADDIN_TEXT_MAX, "%s", text);
}

// Reads the file and builds the drawing; false, with the reason as the
// engine's last error, when the read fails.
bool import_file(PXHANDLE drawing, const char* file)
{
    // The document is large: it lives on the heap, for this import only.
    const auto document = std::make_unique<kestrel::CDxfDrawing>();
    if (!document->read_file(file)) {
        const bool memory = document->read_failure == kestrel::DxfReadFailure::OutOfMemory;
        pxSetLastError(memory ? PX_ERR_NO_MEMORY : PX_ERR_PLUGIN, describe(document->read_failure));
        return false;
    }
    return kestrel::build_drawing(*document, drawing);
}

} // namespace


KESTREL_ENTRY int Addin_CountIfaces()
{
    return 2;
}

KESTREL_ENTRY int Addin_GetIType(int index)
{
    if (index == kImportInterface)
        return PX_IFACE_IMPORT;
    if (index == kExportInterface)
        return PX_IFACE_EXPORT;
    return 0;
}

KESTREL_ENTRY void Addin_GetIName(int index, char* name, char* description, char* author)
{
    if (!known_interface(index))
        return;
    const bool reads = index == kImportInterface;
    copy_text(name, reads ? "Read AutoCAD drawing (DXF)" : "Write AutoCAD drawing (DXF)");
    copy_text(description, reads ? "Allows to read a drawing of AutoCAD DXF format"
                                 : "Allows to write a drawing of AutoCAD DXF format");
    copy_text(author, "Ravelin project");
}

KESTREL_ENTRY void Addin_GetFileExt(int index, char* extension, char* filter)
{
    if (!known_interface(index))
        return;
    copy_text(extension, "dxf");
    copy_text(filter, "AutoCAD Drawing eXchange Format (*.dxf)|*.dxf|");
}

KESTREL_ENTRY int Addin_GetPreview(int, int, int)
{
    return 0;
}

// The entry points return to C code: what the C++ inside throws (memory
// running out) is a failure, never an exception that leaves them.
KESTREL_ENTRY int Addin_Import(int index, PXHANDLE drawing, const char* file, int, int)
{
    if (index != kImportInterface || !file)
        return 0;
    try {
        return import_file(drawing, file) ? 1 : 0;
    } catch (...) {
        pxSetLastError(PX_ERR_NO_MEMORY, "memory ran out while importing");
        return 0;
    }
}

KESTREL_ENTRY int Addin_Export(int index, PXHANDLE drawing, const char* file, int, int, int, int)
{
    if (index != kExportInterface || !file)
        return 0;
    try {
        return kestrel::write_drawing(drawing, file, kestrel::options_state().values) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

KESTREL_ENTRY void Addin_LoadOptions(const char* folder)
{
    kestrel::OptionsState& state = kestrel::options_state();
    state.file = folder ? kestrel::options_file_in(folder) : std::string();
    kestrel::load_options(state.file, state.values);
}

KESTREL_ENTRY int Addin_SetOption(const char* key, const char* value)
{
    kestrel::OptionsState& state = kestrel::options_state();
    if (!key || !value || !kestrel::set_option(key, value, state.values))
        return 0;
    kestrel::save_options(state.file, state.values);
    return 1;
}
