// A library with every entry point of a plug-in but without the marker:
// the engine must refuse it.
#include "planix.h"

extern "C" {

__attribute__((visibility("default"))) int Addin_CountIfaces() { return 1; }
__attribute__((visibility("default"))) int Addin_GetIType(int) { return PX_IFACE_IMPORT; }
__attribute__((visibility("default"))) void Addin_GetIName(int, char*, char*, char*) {}
__attribute__((visibility("default"))) void Addin_GetFileExt(int, char*, char*) {}
__attribute__((visibility("default"))) int Addin_Import(int, PXHANDLE, const char*, int, int) { return 1; }
__attribute__((visibility("default"))) int Addin_Export(int, PXHANDLE, const char*, int, int, int, int)
{
    return 1;
}
__attribute__((visibility("default"))) void Addin_LoadOptions(const char*) {}

}  // extern "C"
