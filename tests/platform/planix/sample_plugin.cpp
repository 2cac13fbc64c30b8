// A small file plug-in for the tests: interface 0 imports a "smp" file
// (one line per entity: x0 y0 x1 y1), interface 1 exports the model-space
// lines of a drawing in the same form.
#include "planix.h"

#include <cstdio>
#include <cstring>
#include <string>

PX_DECLARE_PLUGIN();

namespace {

// Set by Addin_LoadOptions and compared in Addin_SetOption; the echo option therefore answers
// correctly only after the folder was handed over.
std::string options_folder;
std::string last_option;

// Every buffer passed in must hold PX_ADDIN_TEXT_MAX bytes. A longer text is cut, and the result
// is always terminated.
void copy(char* buffer, const char* text)
{
    std::snprintf(buffer, PX_ADDIN_TEXT_MAX, "%s", text);
}

}  // namespace

extern "C" {

// C linkage keeps the name unmangled and default visibility exports it, so the engine can find the
// entry point by its plain name.
__attribute__((visibility("default"))) int Addin_CountIfaces() { return 2; }

__attribute__((visibility("default"))) int Addin_GetIType(int index)
{
    if (index == 0) return PX_IFACE_IMPORT;
    if (index == 1) return PX_IFACE_EXPORT;
    return 0;
}

__attribute__((visibility("default"))) void Addin_GetIName(int index, char* name, char* description,
                                                         char* author)
{
    // For an unknown number the buffers stay untouched, so the caller must not rely on their
    // content.
    if (index < 0 || index > 1) return;
    copy(name, index == 0 ? "Read sample lines" : "Write sample lines");
    copy(description, index == 0 ? "Reads lines" : "Writes lines");
    copy(author, "tests");
}

__attribute__((visibility("default"))) void Addin_GetFileExt(int index, char* extension, char* filter)
{
    if (index < 0 || index > 1) return;
    copy(extension, "smp");
    copy(filter, "Sample lines (*.smp)|*.smp|");
}

__attribute__((visibility("default"))) int Addin_Import(int index, PXHANDLE drawing, const char* file,
                                                      int, int)
{
    if (index != 0) return 0;
    std::FILE* input = std::fopen(file, "r");
    if (!input) return 0;
    const PXHANDLE model = pxPropGetHandle(drawing, PX_PROP_DRW_MODEL_BLOCK);
    double x0, y0, x1, y1;
    // Line breaks count as blanks to fscanf, so each group of four numbers makes one line entity.
    // Reading ends at the end of the file or at the first group that is incomplete.
    while (std::fscanf(input, "%lf %lf %lf %lf", &x0, &y0, &x1, &y1) == 4)
        pxBlockAddLine(model, x0, y0, x1, y1);
    std::fclose(input);
    return 1;
}

__attribute__((visibility("default"))) int Addin_Export(int index, PXHANDLE drawing, const char* file,
                                                      int, int, int, int)
{
    if (index != 1) return 0;
    std::FILE* output = std::fopen(file, "w");
    if (!output) return 0;
    const PXHANDLE model = pxPropGetHandle(drawing, PX_PROP_DRW_MODEL_BLOCK);
    for (PXHANDLE e = pxBlockGetFirstEnt(model); e; e = pxBlockGetNextEnt(model, e)) {
        // The format holds nothing but lines, so other entities are left out without making the
        // export fail.
        if (pxPropGetInt(e, PX_PROP_ENT_TYPE) != PX_ENT_LINE) continue;
        // The %g form drops trailing zeros, so 10.0 is written as "10", and it keeps six
        // significant digits.
        std::fprintf(output, "%g %g %g %g\n", pxPropGetFloat(e, PX_PROP_LINE_X0),
                     pxPropGetFloat(e, PX_PROP_LINE_Y0), pxPropGetFloat(e, PX_PROP_LINE_X1),
                     pxPropGetFloat(e, PX_PROP_LINE_Y1));
    }
    // Buffered output may reach the disk only on closing, so a failed write can first show here
    // and has to count as a failed export.
    return std::fclose(output) == 0 ? 1 : 0;
}

__attribute__((visibility("default"))) void Addin_LoadOptions(const char* folder)
{
    options_folder = folder;
}

// The tests read back what the engine handed over through this option.
__attribute__((visibility("default"))) int Addin_SetOption(const char* key, const char* value)
{
    if (std::strcmp(key, "ECHO_FOLDER") == 0) return options_folder == value ? 1 : 0;
    last_option = std::string(key) + "=" + value;
    return 1;
}

}  // extern "C"
